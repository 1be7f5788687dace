#pragma once
// Options with which the camera list opens the batch editor, taken from the current list
// entry: the camera the batch edit copies from, the recording server that owns it and its
// status. A plain value.

class CamEditorParams
{
public:
    virtual ~CamEditorParams() = default;

    int camId = 0;       // sent as "goldCamId"
    int ownerCrvId = 0;  // "ownerCrvId" of the list; sent as "camOwnerCrvId"
    int camStatus = 1;   // the camera status (1 normal)
};
