#pragma once
// One digital output of the output editor (DOEdit): a titled field set with the output's name,
// "Keep original camera settings", the normal state ("Open circuit" 0, "Grounded circuit" 1), the
// current state read back through the server (with a syncing indicator beside it) and the
// checkable "Activate Output" button. Its edit state is three values: keep, the normal-state
// choice index (-1 when nothing is chosen) and the name; trigger and current state are not part
// of it. The normal state can be chosen only while keep is off and the editor's output-setting
// capability is on; otherwise the choice shows nothing and is disabled. A click on the button
// disables it and emits SigTrigger(index). GUI thread only.

#include <QList>
#include <QVariant>

#include "widget/BorvFieldSet.h"

class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvInfoIcon;
class BorvLineEdit;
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

class DOFieldSet : public BorvFieldSet
{
    Q_OBJECT
public:
    explicit DOFieldSet(DOEdit *owner);

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    BorvCheckBox *GetKeep() const { return m_keep; }
    BorvButton *GetTrigger() const { return m_trigger; }
    BorvComboBox *GetNormalState() const { return m_normalState; }
    QLabel *GetCurrentState() const { return m_currentState; }
    BorvSyncingWidget *GetSyncingWidget() const { return m_syncing; }
    BorvLineEdit *GetPortNameEdit() const { return m_portName; }
    QString GetPortName() const;
    // Set by the page (from the server): legal until the user edits it.
    void SetPortName(const QString &name);
    DO_STATE GetNormalStateBackupValue() const { return m_normalBackup; }
    void SetNormalStateBackupValue(DO_STATE state) { m_normalBackup = state; }
    // Validates a field the user edited; a name the page set counts as legal.
    bool IsPortNameLegal() const;

    // Signals live: the usual slots run (a changed trigger state starts a trigger).
    void SetKeepChecked(bool checked);
    void SetTriggerState(bool checked);
    void SetNormalState(int state);
    void UpdateNormalStateEnable();
    void SetCurrentState(int state);
    void SaveCurrentState();
    void SaveOriginalState();
    bool IsDirty();
    void Revert();
    QList<QVariant> GetOriginalStateList() const { return m_original; }

signals:
    void SigTrigger(int index);

public slots:
    void SlotBtnToggled(bool blChecked);
    void SlotKeepToggled(bool blChecked);

private:
    void FillStateList(QList<QVariant> &list) const;

    int m_index = 0;
    DOEdit *m_owner;
    // The name the page last set: legal by rule until it is changed.
    QString m_pageName;
    QList<QVariant> m_current;
    QList<QVariant> m_original;
    DO_STATE m_normalBackup = DO_STATE_OPEN_CIRCUIT;
    QWidget *m_content = nullptr;
    QGridLayout *m_grid = nullptr;
    QLabel *m_nameLabel = nullptr;
    BorvLineEdit *m_portName = nullptr;
    BorvCheckBox *m_keep = nullptr;
    BorvInfoIcon *m_keepInfo = nullptr;
    QLabel *m_normalLabel = nullptr;
    BorvComboBox *m_normalState = nullptr;
    QLabel *m_currentLabel = nullptr;
    QLabel *m_currentState = nullptr;
    BorvSyncingWidget *m_syncing = nullptr;
    BorvButton *m_trigger = nullptr;
};
