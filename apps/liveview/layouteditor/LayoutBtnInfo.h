#pragma once
// What a layout type needs of the layout form: which of the form's three displays serves it
// (0 the grid, 1 the sequence list, 2 the camera group) and which mode the source tree takes
// with it (the sequence mode for sequence and alert layouts, the group mode for camera-group
// layouts, the app's own mode otherwise). A value type.

#include "store/sMediaInfo.h"
#include "storeutil/LayoutType.h"

class LayoutBtnInfo
{
public:
    enum DISPLAY_INDEX : int
    {
        DISPLAY_NORMAL = 0,
        DISPLAY_SEQUENCE = 1,
        DISPLAY_CAM_GROUP = 2,
    };

    LayoutBtnInfo(LAYOUT_TYPE type, LAYOUT_APP_TYPE app);

    LAYOUT_TYPE GetLayoutType() const { return m_type; }
    int GetDisplayIndex() const { return m_displayIndex; }
    int GetSrcListMode() const { return m_srcListMode; }
    // Whether type is served by another display than this record's.
    bool NeedChangeStack(LAYOUT_TYPE type) const;

private:
    LAYOUT_TYPE m_type;
    int m_displayIndex;
    int m_srcListMode;
};
