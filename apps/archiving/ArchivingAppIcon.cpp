/*
 * Hands the sub-app layout, picture and caption to AppPanelIcon, which paints them.
 */
#include "apps/archiving/ArchivingAppIcon.h"

ArchivingAppIcon::ArchivingAppIcon(QWidget *parent, const QString &imagePath, const QString &caption)
    : AppPanelIcon(parent, SubAppLayout(), imagePath, caption)
{
    SetTooltip(caption);
    show();
}
