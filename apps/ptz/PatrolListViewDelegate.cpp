/*
 * Configures the base delegate's icon size, margin and pixmaps, and chains its SigIconClicked
 * straight to SigPlay.
 */
#include "apps/ptz/PatrolListViewDelegate.h"

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

PatrolListViewDelegate::PatrolListViewDelegate(QObject *parent) : BorvAddDelListViewDelegate(parent)
{
    m_IconRightMargin = 10;
    m_IconSize = 20;
    const Skin *skin = GetSkinInstance();
    // Emptied first, so that the pixmaps appended below are normal, hover, pressed and disabled,
    // in that order from index 0.
    m_IconPixmaps.clear();
    for (int key : {SKIN_CAMERA::ICON_LIST_PLAY_NORMAL, SKIN_CAMERA::ICON_LIST_PLAY_HOVER,
                    SKIN_CAMERA::ICON_LIST_PLAY_PRESSED, SKIN_CAMERA::ICON_LIST_PLAY_DISABLED}) {
        m_IconPixmaps << LoadSkinPixmap(skin->GetPath(SKIN_MODULE::CAMERA, key));
    }
    connect(this, &BorvAddDelListViewDelegate::SigIconClicked, this, &PatrolListViewDelegate::SigPlay);
}
