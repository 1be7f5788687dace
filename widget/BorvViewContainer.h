#pragma once
// A window that holds video views (the player layer's view containers). The base window tells
// it when it gains or loses the focus, so that the focused view can show its frame.

class BorvViewContainer
{
public:
    virtual ~BorvViewContainer() = default;
    virtual void UpdateViewFocus(bool focus) = 0;
};
