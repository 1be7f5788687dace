#pragma once
// One digital input of the input editor (DIEdit): a titled field set with the input's name,
// "Keep original camera settings", the normal state ("Open circuit" 0, "Grounded circuit" 1) and
// the trigger state the page polls ("Inactive" 0, "Active" 1, "Unknown" otherwise). Its edit
// state is keep, the normal-state choice index and the name, with the keep rule of the outputs
// (DOFieldSet) and the editor's input-setting capability. The keep, name and normal-state rows,
// the name's check and the edit state are CamIoPortFieldSet's. GUI thread only.

#include "apps/camera/editor/ioport/CamIoPortFieldSet.h"

class DIEdit;
class QGridLayout;
class QLabel;

enum DI_STATE : int
{
    DI_STATE_OPEN_CIRCUIT = 0,
    DI_STATE_GROUNDED_CIRCUIT = 1,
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
    DI_STATE GetNormalStateBackupValue() const { return m_normalBackup; }
    void SetNormalStateBackupValue(DI_STATE state) { m_normalBackup = state; }

    void SetNormalState(int state);
    void UpdateNormalStateEnable();
    void SetTriggerState(int state);
    // The trigger state shown, as polled: 1, 0 or -1.
    int GetShownTriggerState() const { return m_shownTrigger; }
    void Revert() override;

public slots:
    void SlotKeepToggled(bool blChecked);

private:
    DIEdit *m_owner;
    DI_STATE m_normalBackup = DI_STATE_OPEN_CIRCUIT;
    int m_shownTrigger = DI_TRIGGER_UNKNOWN;
    QWidget *m_content = nullptr;
    QGridLayout *m_grid = nullptr;
    QLabel *m_triggerLabel = nullptr;
    QLabel *m_triggerState = nullptr;
};
