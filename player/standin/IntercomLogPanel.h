#pragma once
// Stand-in: the log panel of an intercom cell (IntercomLogPanel of the door access controllers,
// data models and logs), which replaces this file when the intercom app lands: that panel polls
// the intercom's call log and door status and runs its door commands. Until then it is the bare
// side panel: EnableLock enables the door buttons by the permitted operations (0x1 lock, 0x2
// unlock, 0x4 access), StartPolling only keeps what it is given (no request is sent),
// UpdateCamStatus shows the camera's connection status in the status light (1 Normal, 7
// Disabled, any other Error) with the status as tooltip, and ResetPanel empties the panel.
// GUI thread only.

#include "widget/logpanel/BorvLogPanel.h"

class IntercomLogPanel : public BorvLogPanel
{
    Q_OBJECT
public:
    IntercomLogPanel(QWidget *parent, PANEL_TYPE type);

    void EnableLock(int operationPriv);
    void StartPolling(int serverId, int cameraId, const QString &cameraName);
    void ResetPanel() override;
    // connStatus: the camera connection status of the status stream.
    void UpdateCamStatus(int connStatus);

    int GetServerId() const { return m_serverId; }
    int GetCameraId() const { return m_cameraId; }
    QString GetCameraName() const { return m_cameraName; }
    int GetCamStatus() const { return m_camStatus; }

public slots:
    void SlotOperation();
    void SlotOpenLogWindow();
    void SlotPlayRec();

private:
    int m_serverId = 0;
    int m_cameraId = 0;
    QString m_cameraName;
    int m_camStatus = -1;
};
