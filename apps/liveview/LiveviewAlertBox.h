#pragma once
// The alert panel of the live view's control panel: the button that opens the alert window and
// the toggle that shows the alert side panel, one column as wide as the panels' combo boxes. The
// window connects both. GUI thread only.

#include "apps/liveview/LiveviewPanel.h"

class QPushButton;

class LiveviewAlertBox : public LiveviewPanel
{
    Q_OBJECT
public:
    explicit LiveviewAlertBox(QWidget *parent);

    QPushButton *ManagementButton() const { return m_ManagementBtn; }
    QPushButton *SidePanelToggle() const { return m_ToggleBtn; }
    // Alerts are offered or not (a layout that switches by itself shows none).
    void SetAlertsEnabled(bool enabled);
    void RetranslateUi();

private:
    QPushButton *m_ManagementBtn = nullptr;
    QPushButton *m_ToggleBtn = nullptr;
};
