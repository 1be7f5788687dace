#pragma once
// The resource monitor of the desktop widget panel: the name of the signed-in server, its CPU and
// memory use as levelled bars with percentages, the send and receive rates of the chosen
// interface, and their chart over the last 180 s. Every figure comes from the measuring worker, which the widget starts on
// each load; every measurement and every change of interface refresh the widget. The maximise
// button shows or hides the chart; the minimise button hides the widget and asks the taskbar to
// show its own monitor instead (whose click brings the widget back). GUI thread only.

#include "desktop/miniwidget/DesktopMiniWidget.h"

class BorvElideLabel;
class NetIfMenuButton;
class NetIoChart;
class QLabel;
class ResourceProgressBar;

class ResourceMonitorMiniWidget : public DesktopMiniWidget
{
    Q_OBJECT
public:
    explicit ResourceMonitorMiniWidget(QWidget *parent);

    MINI_WIDGET_INDEX GetWidgetIndex() override { return MINI_WIDGET_RESOURCE_MONITOR; }
    void RetranslateUi() override;
    void Load() override;

    bool IsMaximized() const;
    bool IsMediumSize() const;
    bool IsMinimized() const;
    void SetMaximized(bool maximized);
    void SetMinimized(bool minimized);
    QString GetCurNetIfName() const;

    // "0 KB/s", "1023 KB/s", "1.5 MB/s" ... for a rate in KB/s.
    static QString NetIoText(int kbPerSec);
    static void SetNetIoText(QLabel *label, int kbPerSec);

    // The row naming the server whose figures these are (hidden while its name is unknown).
    QLabel *GetServerLabel() const { return m_serverLabel; }
    BorvElideLabel *GetServerName() const { return m_serverName; }
    ResourceProgressBar *GetCpuBar() const { return m_cpuBar; }
    ResourceProgressBar *GetRamBar() const { return m_ramBar; }
    QLabel *GetCpuPercentLabel() const { return m_cpuPercent; }
    QLabel *GetRamPercentLabel() const { return m_ramPercent; }
    QLabel *GetSendLabel() const { return m_sendLabel; }
    QLabel *GetReceiveLabel() const { return m_receiveLabel; }
    NetIfMenuButton *GetNetIfButton() const { return m_netIf; }
    NetIoChart *GetChart() const { return m_chart; }

public slots:
    void SlotResourceUsageMeasured();
    void SlotBtnTogged(int BtnFlag);

private:
    QLabel *m_serverLabel = nullptr;
    BorvElideLabel *m_serverName = nullptr;
    QLabel *m_cpuLabel = nullptr;
    ResourceProgressBar *m_cpuBar = nullptr;
    QLabel *m_cpuPercent = nullptr;
    QLabel *m_ramLabel = nullptr;
    ResourceProgressBar *m_ramBar = nullptr;
    QLabel *m_ramPercent = nullptr;
    NetIfMenuButton *m_netIf = nullptr;
    QLabel *m_sendLabel = nullptr;
    QLabel *m_receiveLabel = nullptr;
    NetIoChart *m_chart = nullptr;
};
