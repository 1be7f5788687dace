#pragma once
// The server's load on the primary screen's taskbar, left of the button panel: CPU and memory
// bars and the upload and download rates of the network interface chosen in the desktop's
// resource-monitor mini widget. It is that mini widget's minimised form: it shows while the mini
// widget is minimised (AppSignaler::SigShowTaskbarResMonitor), and a click hides it and asks for
// the mini widget back (AppSignaler::NotifyTaskbarResMonitorClicked). The taskbar also hides it at
// sign-out and while the main menu is open.
//
// Contract: its figures come from the resource measuring worker on each measurement, and at once
// when it is shown; while hidden it ignores measurements, and it keeps showing the last figures
// it was given. The button draws nothing of its own, only its parts. GUI thread only.

#include <QAbstractButton>

class CpuProgressBarWidget;
class DownloadSpeedDigitWidget;
class QHBoxLayout;
class RamProgressBarWidget;
class UploadSpeedDigitWidget;

class ResourceMonitor : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ResourceMonitor(QWidget *parent);

    CpuProgressBarWidget *GetCpuBar() const { return m_cpuBar; }
    RamProgressBarWidget *GetRamBar() const { return m_ramBar; }
    UploadSpeedDigitWidget *GetUploadRate() const { return m_upload; }
    DownloadSpeedDigitWidget *GetDownloadRate() const { return m_download; }

public slots:
    void SlotResourceUsageMeasured();
    void RetranslateUi();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SlotShow(bool show);
    void SlotClicked();

    QHBoxLayout *m_layout = nullptr;
    QWidget *m_cpuRamColumn = nullptr;
    QWidget *m_network = nullptr;
    QWidget *m_iconColumn = nullptr;
    QWidget *m_rateColumn = nullptr;
    QWidget *m_uploadIcon = nullptr;
    QWidget *m_downloadIcon = nullptr;
    CpuProgressBarWidget *m_cpuBar = nullptr;
    RamProgressBarWidget *m_ramBar = nullptr;
    UploadSpeedDigitWidget *m_upload = nullptr;
    DownloadSpeedDigitWidget *m_download = nullptr;
};
