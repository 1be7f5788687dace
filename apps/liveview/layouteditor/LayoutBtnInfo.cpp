/*
 * Maps a layout type to the display page and the source list mode it needs.
 */
#include "apps/liveview/layouteditor/LayoutBtnInfo.h"

#include "storeutil/LayoutUtils.h"
#include "widget/srctree/BorvSrcTreeWidget.h"

LayoutBtnInfo::LayoutBtnInfo(LAYOUT_TYPE type, LAYOUT_APP_TYPE app) : m_type(type)
{
    if (type == LAYOUT_TYPE_SEQUENCE || type == LAYOUT_TYPE_ALERT) {
        m_displayIndex = DISPLAY_SEQUENCE;
        m_srcListMode = SRC_LIST_MODE_SEQUENCE;
    } else if (type == LAYOUT_TYPE_CAM_GROUP) {
        m_displayIndex = DISPLAY_CAM_GROUP;
        m_srcListMode = SRC_LIST_MODE_LIVEVIEW;
    } else {
        m_displayIndex = DISPLAY_NORMAL;
        m_srcListMode = LayoutUtils::GetDefaultSrcListMode(app);
    }
}

bool LayoutBtnInfo::NeedChangeStack(LAYOUT_TYPE type) const
{
    // Sequence and alert layouts share a page, so switching between them gives false. The app type
    // passed here affects the source list mode, not the index compared.
    return m_displayIndex != LayoutBtnInfo(type, LAYOUT_APP_LIVEVIEW).GetDisplayIndex();
}
