#pragma once
// The resource monitor's upload rate (bytes the server sent): a rate row titled
// "Upload" with the "upload" images. GUI thread only.

#include "desktop/taskbar/NetworkSpeedDigitWidget.h"

class UploadSpeedDigitWidget : public NetworkSpeedDigitWidget
{
    Q_OBJECT
public:
    explicit UploadSpeedDigitWidget(QWidget *parent);
};
