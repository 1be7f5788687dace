#pragma once
// One digital output of the output editor (DOEdit): a titled field set with the output's name,
// "Keep original camera settings", the normal state ("Open circuit" 0, "Grounded circuit" 1), the
// current state read back through the server (with a syncing indicator beside it) and the
// checkable "Activate Output" button. Trigger and current state are not part of the edit state;
// the normal state can be chosen with the editor's output-setting capability. A click on the
// button disables it and emits SigTrigger(index). The body, the keep rule, the name's check, the
// edit state (keep, the normal-state choice index, -1 when nothing is chosen, the name) and
// Revert are CamIoPortFieldSet's. GUI thread only.

#include "apps/camera/editor/ioport/CamIoPortFieldSet.h"

class BorvButton;
class BorvSyncingWidget;
class DOEdit;
class QLabel;

enum DO_STATE : int
{
    DO_STATE_UNREADABLE = -2,
    DO_STATE_UNKNOWN = -1,
    DO_STATE_OPEN_CIRCUIT = CamIoPortFieldSet::kOpenCircuit,
    DO_STATE_GROUNDED_CIRCUIT = CamIoPortFieldSet::kGroundedCircuit,
};

class DOFieldSet : public CamIoPortFieldSet
{
    Q_OBJECT
public:
    explicit DOFieldSet(DOEdit *owner);

    BorvButton *GetTrigger() const { return m_trigger; }
    QLabel *GetCurrentState() const { return m_currentState; }
    BorvSyncingWidget *GetSyncingWidget() const { return m_syncing; }
    DO_STATE GetNormalStateBackupValue() const { return static_cast<DO_STATE>(m_normalBackup); }
    void SetNormalStateBackupValue(DO_STATE state) { m_normalBackup = state; }

    // Signals live: the usual slots run (a changed trigger state starts a trigger).
    void SetTriggerState(bool checked);
    void SetCurrentState(int state);
    void ClearReadState() override { SetCurrentState(DO_STATE_UNKNOWN); }
    // Writes the journal line, then as every port.
    void Revert() override;

signals:
    void SigTrigger(int index);

public slots:
    void SlotBtnToggled(bool blChecked);

protected:
    bool CanSetNormalState() const override;
    int ChosenNormalValue() const override;

private:
    DOEdit *m_owner;
    QLabel *m_currentLabel = nullptr;
    QLabel *m_currentState = nullptr;
    BorvSyncingWidget *m_syncing = nullptr;
    BorvButton *m_trigger = nullptr;
};
