#pragma once
// Stand-in: the log panel of a door cell (DoorLogPanel of the door access controllers, data
// models and logs), which replaces this file when the door-access app's controller and door-log
// windows are built: that panel polls the door's status and log, fills the list with its own
// delegate and runs the lock, unlock and access commands. Until then it is the bare side panel: EnableLock enables the three door
// buttons by the permitted operations (0x1 lock, 0x2 unlock, 0x4 access), StartPolling only keeps
// the door id it is given (no request is sent), ResetPanel forgets it and empties the panel, and
// the buttons do nothing. Its status light follows the link to the server the door is reached
// through: while the server cannot be reached the door's state is not known, and the light says
// "Disconnected" (Error) as the cells beside it do, instead of the normal look. GUI thread only.

#include "widget/logpanel/BorvLogPanel.h"

class DoorLogPanel : public BorvLogPanel
{
    Q_OBJECT
public:
    DoorLogPanel(QWidget *parent, PANEL_TYPE type);

    void EnableLock(int operationPriv);
    void StartPolling(int doorId);
    void ResetPanel() override;

    int GetDoorId() const { return m_doorId; }
    int GetOperationPriv() const { return m_operationPriv; }

public slots:
    void SlotOperation();
    void SlotOpenLogWindow();
    void SlotPlayRec();

private slots:
    void SlotFollowServerLink();

private:
    int m_doorId = 0;
    int m_operationPriv = 0;
};
