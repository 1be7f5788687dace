#pragma once
// One digital output of the output editor (DOEdit): a titled field set with the output's name,
// "Keep original camera settings", the normal state ("Open circuit" 0, "Grounded circuit" 1), the
// current state read back through the server (with a syncing indicator beside it) and the
// checkable "Activate Output" button. Its edit state is three values: keep, the normal-state
// choice index (-1 when nothing is chosen) and the name; trigger and current state are not part
// of it. The normal state can be chosen only while keep is off and the editor's output-setting
// capability is on; otherwise the choice shows nothing and is disabled. A click on the button
// disables it and emits SigTrigger(index). The keep, name and normal-state rows, the name's
// check and the edit state are CamIoPortFieldSet's. GUI thread only.

#include "apps/camera/editor/ioport/CamIoPortFieldSet.h"

class BorvButton;
class BorvSyncingWidget;
class DOEdit;
class QGridLayout;
class QLabel;

enum DO_STATE : int
{
    DO_STATE_UNREADABLE = -2,
    DO_STATE_UNKNOWN = -1,
    DO_STATE_OPEN_CIRCUIT = 0,
    DO_STATE_GROUNDED_CIRCUIT = 1,
};

class DOFieldSet : public CamIoPortFieldSet
{
    Q_OBJECT
public:
    explicit DOFieldSet(DOEdit *owner);

    BorvButton *GetTrigger() const { return m_trigger; }
    QLabel *GetCurrentState() const { return m_currentState; }
    BorvSyncingWidget *GetSyncingWidget() const { return m_syncing; }
    DO_STATE GetNormalStateBackupValue() const { return m_normalBackup; }
    void SetNormalStateBackupValue(DO_STATE state) { m_normalBackup = state; }

    // Signals live: the usual slots run (a changed trigger state starts a trigger).
    void SetTriggerState(bool checked);
    void SetNormalState(int state);
    void UpdateNormalStateEnable();
    void SetCurrentState(int state);
    void Revert() override;

signals:
    void SigTrigger(int index);

public slots:
    void SlotBtnToggled(bool blChecked);
    void SlotKeepToggled(bool blChecked);

private:
    DOEdit *m_owner;
    DO_STATE m_normalBackup = DO_STATE_OPEN_CIRCUIT;
    QWidget *m_content = nullptr;
    QGridLayout *m_grid = nullptr;
    QLabel *m_currentLabel = nullptr;
    QLabel *m_currentState = nullptr;
    BorvSyncingWidget *m_syncing = nullptr;
    BorvButton *m_trigger = nullptr;
};
