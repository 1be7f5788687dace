#pragma once
// One digital input of the input editor (DIEdit): a titled field set with the input's name,
// "Keep original camera settings", the normal state ("Open circuit" 0, "Grounded circuit" 1) and
// the trigger state the page polls ("Inactive" 0, "Active" 1, "Unknown" otherwise). The normal
// state can be chosen with the editor's input-setting capability. The body, the keep rule, the
// name's check, the edit state (keep, the normal-state choice index, the name) and Revert are
// CamIoPortFieldSet's. GUI thread only.

#include "apps/camera/editor/ioport/CamIoPortFieldSet.h"

class DIEdit;
class QLabel;

enum DI_STATE : int
{
    DI_STATE_OPEN_CIRCUIT = CamIoPortFieldSet::kOpenCircuit,
    DI_STATE_GROUNDED_CIRCUIT = CamIoPortFieldSet::kGroundedCircuit,
};

enum DI_TRIGGER_STATE : int
{
    DI_TRIGGER_UNKNOWN = -1,
    DI_TRIGGER_INACTIVE = 0,
    DI_TRIGGER_ACTIVE = 1,
};

class DIFieldSet : public CamIoPortFieldSet
{
    Q_OBJECT
public:
    explicit DIFieldSet(DIEdit *owner);

    QLabel *GetTriggerState() const { return m_triggerState; }
    DI_STATE GetNormalStateBackupValue() const { return static_cast<DI_STATE>(m_normalBackup); }
    void SetNormalStateBackupValue(DI_STATE state) { m_normalBackup = state; }

    void SetTriggerState(int state);
    // The trigger state shown, as polled: 1, 0 or -1.
    int GetShownTriggerState() const { return m_shownTrigger; }
    void ClearReadState() override { SetTriggerState(DI_TRIGGER_UNKNOWN); }

protected:
    bool CanSetNormalState() const override;
    int ChosenNormalValue() const override;

private:
    DIEdit *m_owner;
    int m_shownTrigger = DI_TRIGGER_UNKNOWN;
    QLabel *m_triggerLabel = nullptr;
    QLabel *m_triggerState = nullptr;
};
