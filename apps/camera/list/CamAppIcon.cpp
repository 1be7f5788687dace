/*
 * Fills the file name into the skin's path pattern with QString::arg, so the picture follows the
 * skin.
 */
#include "apps/camera/list/CamAppIcon.h"

#include "skin/Skin.h"

CamAppIcon::CamAppIcon(QWidget *parent, const QString &iconName, const QString &text)
    : AppPanelIcon(parent, SubAppLayout(),
                   GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAMLIST_APP_ICON_PATH).arg(iconName), text)
{
    SetTooltip(text);
    hide();
}
