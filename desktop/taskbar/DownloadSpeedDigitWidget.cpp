/*
 * Supplies the base rate row with its title id, image name and the three skin styles for digits,
 * speed dot and unit; it adds no behaviour.
 */
#include "desktop/taskbar/DownloadSpeedDigitWidget.h"

#include "skin/Skin.h"
#include "strings/StrTable.h"

DownloadSpeedDigitWidget::DownloadSpeedDigitWidget(QWidget *parent)
    : NetworkSpeedDigitWidget(parent, StrTable::vtry_common_common_download, QStringLiteral("download"),
                              SKIN_RESOURCE_MONITOR::STYLE_NETWORK_DOWNLOAD_DIGIT,
                              SKIN_RESOURCE_MONITOR::STYLE_NETWORK_DOWNLOAD_SPEEDDOT,
                              SKIN_RESOURCE_MONITOR::STYLE_NETWORK_DOWNLOAD_UNIT)
{
}
