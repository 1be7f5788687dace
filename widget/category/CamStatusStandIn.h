#pragma once
// Stand-in for the camera status helpers of the camera data model, which replaces this file
// when it lands (its IsCamDisconnectSts). Only the test that the category names need: which
// camera status codes mean "disconnected".

inline bool IsCamDisconnectSts(int status)
{
    return status == 3 || (status >= 15 && status <= 18);
}
