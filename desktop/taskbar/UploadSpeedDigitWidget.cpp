/*
 * Supplies the shared network rate row with the upload title, image name and digit, dot and unit
 * styles, adding no behaviour of its own.
 */
#include "desktop/taskbar/UploadSpeedDigitWidget.h"

#include "skin/Skin.h"
#include "strings/StrTable.h"

UploadSpeedDigitWidget::UploadSpeedDigitWidget(QWidget *parent)
    : NetworkSpeedDigitWidget(parent, StrTable::vtry_common_common_upload, QStringLiteral("upload"),
                              SKIN_RESOURCE_MONITOR::STYLE_NETWORK_UPLOAD_DIGIT,
                              SKIN_RESOURCE_MONITOR::STYLE_NETWORK_UPLOAD_SPEEDDOT,
                              SKIN_RESOURCE_MONITOR::STYLE_NETWORK_UPLOAD_UNIT)
{
}
