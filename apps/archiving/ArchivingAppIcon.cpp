#include "apps/archiving/ArchivingAppIcon.h"

ArchivingAppIcon::ArchivingAppIcon(QWidget *parent, const QString &imagePath, const QString &caption)
    : CamAppIcon(parent, PicturePath{imagePath}, caption)
{
    show();
}
