#pragma once
// One digital input of the input editor (DIEdit): a titled field set with the input's name,
// "Keep original camera settings", the normal state ("Open circuit" 0, "Grounded circuit" 1) and
// the trigger state the page polls ("Inactive" 0, "Active" 1, "Unknown" otherwise). Its edit
// state is keep, the normal-state choice index and the name, with the keep rule of the outputs
// (DOFieldSet) and the editor's input-setting capability. GUI thread only.

#include <QList>
#include <QVariant>

#include "widget/BorvFieldSet.h"

class BorvCheckBox;
class BorvComboBox;
class BorvInfoIcon;
class BorvLineEdit;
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

class DIFieldSet : public BorvFieldSet
{
    Q_OBJECT
public:
    explicit DIFieldSet(DIEdit *owner);

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    BorvCheckBox *GetKeep() const { return m_keep; }
    BorvComboBox *GetNormalState() const { return m_normalState; }
    QLabel *GetTriggerState() const { return m_triggerState; }
    BorvLineEdit *GetPortNameEdit() const { return m_portName; }
    QString GetPortName() const;
    void SetPortName(const QString &name);
    void SetKeepChecked(bool checked);
    DI_STATE GetNormalStateBackupValue() const { return m_normalBackup; }
    void SetNormalStateBackupValue(DI_STATE state) { m_normalBackup = state; }
    bool IsPortNameLegal() const;

    void SetNormalState(int state);
    void UpdateNormalStateEnable();
    void SetTriggerState(int state);
    // The trigger state shown, as polled: 1, 0 or -1.
    int GetShownTriggerState() const { return m_shownTrigger; }
    void SaveCurrentState();
    void SaveOriginalState();
    bool IsDirty();
    void Revert();
    QList<QVariant> GetOriginalStateList() const { return m_original; }

public slots:
    void SlotKeepToggled(bool blChecked);

private:
    void FillStateList(QList<QVariant> &list) const;

    int m_index = 0;
    DIEdit *m_owner;
    // The name the page last set: legal by rule until it is changed.
    QString m_pageName;
    QList<QVariant> m_current;
    QList<QVariant> m_original;
    DI_STATE m_normalBackup = DI_STATE_OPEN_CIRCUIT;
    int m_shownTrigger = DI_TRIGGER_UNKNOWN;
    QWidget *m_content = nullptr;
    QGridLayout *m_grid = nullptr;
    QLabel *m_nameLabel = nullptr;
    BorvLineEdit *m_portName = nullptr;
    BorvCheckBox *m_keep = nullptr;
    BorvInfoIcon *m_keepInfo = nullptr;
    QLabel *m_normalLabel = nullptr;
    BorvComboBox *m_normalState = nullptr;
    QLabel *m_triggerLabel = nullptr;
    QLabel *m_triggerState = nullptr;
};
