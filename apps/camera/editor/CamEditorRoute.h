#pragma once
// Which page of the full camera editor holds the field of an editor index, for GetEditor and for
// SetEditorVisible. Pages of the edit mode only (edge storage and retrieval, live view and its
// advanced page, both optimisation pages, external digital input) answer only while a saved
// camera is edited; the others in every mode. The video format (10) is the device page's own
// field while a user-defined camera is being added, else the video page's; visibility requests
// for it always go to the video page. Every other visibility request goes to the page GetEditor
// answers from, so that a field always follows a request where its widget is handed out.
// Stateless; any thread.

enum CAM_EDITOR_PAGE : int
{
    CAM_PAGE_INVALID = -1,  // not an index at all (below 0, 190 and above)
    CAM_PAGE_NONE = 0,      // an index that names no field, or none in this mode
    CAM_PAGE_DEVICE,
    CAM_PAGE_VIDEO,
    CAM_PAGE_RECORD,
    CAM_PAGE_RECORD_PROFILE,
    CAM_PAGE_SCHEDULE,
    CAM_PAGE_EDGE_STORAGE,
    CAM_PAGE_EDGE_RETRIEVE,
    CAM_PAGE_DEV_ADV,
    CAM_PAGE_REC_ADV,
    CAM_PAGE_LIVEVIEW,
    CAM_PAGE_LIVEVIEW_ADVANCE,
    CAM_PAGE_INTERCOM,
    CAM_PAGE_OPT_GENERAL,
    CAM_PAGE_OPT_ADVANCED,
    CAM_PAGE_EXT_DI,
};

class CamEditorRoute
{
public:
    // editMode: a saved camera is edited; userDefinedAdd: a user-defined camera is being added.
    static CAM_EDITOR_PAGE EditorPage(int index, bool editMode, bool userDefinedAdd);
    static CAM_EDITOR_PAGE VisibilityPage(int index, bool editMode);
};
