/*
 * Sets up the layout list for one editor app and decides when its Add and Delete buttons work. The
 * constructor passes the base class a module name and a sort menu, both from static methods, then
 * installs the row delegate and the proxy model. SlotUpdateBtnStatus works out the button states
 * afresh from the privilege, the selection and the app type.
 */
#include "apps/liveview/layouteditor/LayoutEditorLayoutPanel.h"

#include "apps/liveview/layouteditor/LayoutEditorLayoutListDelegate.h"
#include "apps/liveview/layouteditor/LayoutListProxyModel.h"
#include "desktop/Privilege.h"
#include "store/BorvSortInfo.h"
#include "store/PrivUtils.h"
#include "widget/itemview/BorvAddDelListView.h"

namespace LayoutEditorLayoutPanelFile {

const int kPrivOperAddLayout = Privilege::PRIV_OPER_ADD_DEL_LAYOUT;

}  // namespace LayoutEditorLayoutPanelFile

// GetModuleName takes the app type as an argument because m_AppType is not yet set while the base
// class is being constructed.
LayoutEditorLayoutPanel::LayoutEditorLayoutPanel(QWidget *parent, LAYOUT_APP_TYPE appType)
    : BorvAddDelGridPanel(parent, false, GetModuleName(appType), GetSortMenuConfig(), false), m_AppType(appType)
{
    setContentsMargins(12, 0, 12, 0);
    RetranslateUi();
    SetListViewDelegate(new LayoutEditorLayoutListDelegate(this));
    SetProxyModel(new LayoutListProxyModel(GetListView()));
}

BorvAddDelGridPanel::SortMenuConfig LayoutEditorLayoutPanel::GetSortMenuConfig()
{
    SortMenuConfig config;
    config.insert(0, qMakePair(StrTable::camera_camera_attr_name, int(BORV_SORT_ROLE_NAME)));
    config.insert(1, qMakePair(StrTable::vtry_common_common_type, int(BORV_SORT_ROLE_TYPE)));
    config.insert(2, qMakePair(StrTable::vtry_common_time_order, int(BORV_SORT_ROLE_ID)));
    return config;
}

QString LayoutEditorLayoutPanel::GetModuleName(LAYOUT_APP_TYPE appType)
{
    switch (appType) {
    case LAYOUT_APP_TIMELINE:
        return QStringLiteral("timeline_layout");
    case LAYOUT_APP_LMX:
        return QStringLiteral("lmx_layout");
    // Every app type without a case of its own shares the live view name.
    default:
        return QStringLiteral("liveview_layout");
    }
}

void LayoutEditorLayoutPanel::SlotUpdateBtnStatus()
{
    const bool allowed =
        PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(LayoutEditorLayoutPanelFile::kPrivOperAddLayout));
    const QModelIndexList selected = GetSelectionIndexList();
    bool topRowSelected = false;
    for (const QModelIndex &index : selected) {
        topRowSelected = topRowSelected || index.row() == 0;
    }
    // Every row selected: Delete stays usable, so that it can say one layout must be kept.
    const bool all = !selected.isEmpty() && selected.size() >= GetRowCnt();
    // With five rows, selecting rows 0 and 2 turns Delete off, since 2 is less than 5. Selecting
    // all five turns it on, and so does selecting the single row of a one-row list.
    const bool del =
        allowed && !selected.isEmpty() && (m_AppType == LAYOUT_APP_LMX || !topRowSelected || all);
    SetBtnEnabled(allowed, del, true);
}
