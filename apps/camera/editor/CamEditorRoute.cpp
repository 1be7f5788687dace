/*
 * Finds the page of an editor index by searching a table of index ranges; both public entries end
 * in PageOf, and EditorPage takes out one case first.
 */
#include "apps/camera/editor/CamEditorRoute.h"

#include "apps/camera/editor/AbstractCameraEdit.h"

namespace CamEditorRouteFile {

// Both ends belong to the range. The ranges do not overlap, so their order does not matter.
struct Range
{
    int first;
    int last;
    CAM_EDITOR_PAGE page;
    bool editOnly;
};

const Range kRanges[] = {
    {0, 20, CAM_PAGE_DEVICE, false},
    {22, 36, CAM_PAGE_VIDEO, false},
    {39, 51, CAM_PAGE_RECORD, false},
    {54, 62, CAM_PAGE_RECORD_PROFILE, false},
    {65, 70, CAM_PAGE_SCHEDULE, false},
    {73, 83, CAM_PAGE_EDGE_STORAGE, true},
    {86, 88, CAM_PAGE_EDGE_RETRIEVE, true},
    {91, 105, CAM_PAGE_DEV_ADV, false},
    {108, 114, CAM_PAGE_REC_ADV, false},
    {117, 126, CAM_PAGE_LIVEVIEW, true},
    {129, 141, CAM_PAGE_LIVEVIEW_ADVANCE, true},
    {144, 150, CAM_PAGE_INTERCOM, false},
    {153, 168, CAM_PAGE_OPT_GENERAL, true},
    {171, 183, CAM_PAGE_OPT_ADVANCED, true},
    {186, 188, CAM_PAGE_EXT_DI, true},
};

CAM_EDITOR_PAGE PageOf(int index, bool editMode)
{
    if (index < 0 || index >= EDITOR_IDX_INVALID)
        return CAM_PAGE_INVALID;
    // Tested before the table, because the video format's index 10 lies in the device range 0 to
    // 20.
    if (index == EDITOR_IDX_VIDEO_FORMAT || index == EDITOR_IDX_AUDIO_FORMAT)
        return CAM_PAGE_VIDEO;
    for (const Range &range : kRanges) {
        // Index 75 gives CAM_PAGE_EDGE_STORAGE in the edit mode and CAM_PAGE_NONE otherwise; index
        // 21 lies in a gap and falls through to CAM_PAGE_NONE.
        if (index >= range.first && index <= range.last)
            return range.editOnly && !editMode ? CAM_PAGE_NONE : range.page;
    }
    return CAM_PAGE_NONE;
}

}  // namespace CamEditorRouteFile

using namespace CamEditorRouteFile;

CAM_EDITOR_PAGE CamEditorRoute::EditorPage(int index, bool editMode, bool userDefinedAdd)
{
    if (index == EDITOR_IDX_VIDEO_FORMAT && userDefinedAdd)
        return CAM_PAGE_DEVICE;
    return PageOf(index, editMode);
}

CAM_EDITOR_PAGE CamEditorRoute::VisibilityPage(int index, bool editMode)
{
    return PageOf(index, editMode);
}
