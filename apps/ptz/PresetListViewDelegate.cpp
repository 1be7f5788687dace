/*
 * Sets the base delegate's spacing and icon, and chains its click signal straight to SigRemove.
 */
#include "apps/ptz/PresetListViewDelegate.h"

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

PresetListViewDelegate::PresetListViewDelegate(QObject *parent) : BorvAddDelListViewDelegate(parent)
{
    m_NameIconSpacing = 18;
    m_IconSize = 8;
    const QString path =
        GetSkinInstance()->GetPath(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_DELETE_ICON_PATH);
    m_IconPixmaps.clear();
    // One path pattern serves all four pixmaps: its placeholder becomes 1, 2, 3, then 4.
    for (int i = 1; i <= 4; ++i) {
        m_IconPixmaps << LoadSkinPixmap(path.arg(i));
    }
    connect(this, &BorvAddDelListViewDelegate::SigIconClicked, this, &PresetListViewDelegate::SigRemove);
}
