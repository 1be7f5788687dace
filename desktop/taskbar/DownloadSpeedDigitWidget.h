#pragma once
// The resource monitor's download rate (bytes the server received): a rate row titled
// "Download" with the "download" images. GUI thread only.

#include "desktop/taskbar/NetworkSpeedDigitWidget.h"

class DownloadSpeedDigitWidget : public NetworkSpeedDigitWidget
{
    Q_OBJECT
public:
    explicit DownloadSpeedDigitWidget(QWidget *parent);
};
