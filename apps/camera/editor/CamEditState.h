#pragma once
// The state the full camera editor's parts share: its mode, the camera it edits, the phase of a
// (re)load and the data sources the commands read. FullCameraEdit owns it and hands it to its
// page builder, page fill, capability flow, field changes and save flow; each part reads it and
// writes the flags its role changes. A plain value; GUI thread only.

class CamInfo;

struct CamEditState
{
    explicit CamEditState(int editorMode) : mode(editorMode) {}

    // A FullCameraEdit::MODE.
    const int mode;
    bool IsEdit() const;
    bool IsAdd() const;
    bool IsBatchAdd() const;
    // The saved camera's record is loaded (MODE_EDIT; made with the first load).
    bool IsCamLoaded() const;
    // Loaded, and no (re)load under way.
    bool IsSaved() const { return IsCamLoaded() && !refreshing; }

    int camId = 0;
    CamInfo *camInfo = nullptr;
    bool uiInited = false;
    // From Refresh until the pages hold the loaded data.
    bool refreshing = true;
    // The current capability record was fetched (or nothing was due).
    bool capReady = true;
    // Never set: the capability batch fills a picked model's defaults only when it is.
    bool newModel = false;
    // MODE_ADD: the video and recording pages do not hold the current record's values yet.
    bool videoStale = true;
    bool recordStale = true;
    // CAMERA_EDIT_COMMAND_DATA_SOURCE of the capability and of the rule engine's data.
    int capSource = 0;
    int dpSource = 0;
    bool leavingPage = false;
    bool renewCap = false;
    // The reload after a save runs: the saved values stay and become every page's baseline.
    bool postSaveRefresh = false;
};
