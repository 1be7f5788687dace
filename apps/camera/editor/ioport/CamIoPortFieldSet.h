#pragma once
// What the field set of one port shares, a digital input's (DIFieldSet) or output's
// (DOFieldSet), and the I/O module's port sets after them: its position on the page, the rows
// "Keep the original camera settings" (with its hint), "Name" and "Normal state" that
// BuildCommonRows puts in the first three rows of the set's grid, the name's check (a name the
// page set counts as legal until the user edits it) and the snapshots of keep, normal state and
// name that tell whether the set holds a change. Each kind adds its own rows and Revert. GUI
// thread only.

#include <QList>
#include <QString>
#include <QVariant>

#include "widget/input/BorvFieldSet.h"

class BorvCheckBox;
class BorvComboBox;
class BorvInfoIcon;
class BorvLineEdit;
class QGridLayout;
class QLabel;

class CamIoPortFieldSet : public BorvFieldSet
{
    Q_OBJECT
public:
    explicit CamIoPortFieldSet(QWidget *parent);

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    BorvCheckBox *GetKeep() const { return m_keep; }
    BorvComboBox *GetNormalState() const { return m_normalState; }
    BorvLineEdit *GetPortNameEdit() const { return m_portName; }
    QString GetPortName() const;
    // Set by the page (from the server): legal until the user edits it.
    void SetPortName(const QString &name);
    void SetKeepChecked(bool checked);
    // Validates a field the user edited; a name the page set counts as legal.
    bool IsPortNameLegal() const;

    void SaveCurrentState();
    void SaveOriginalState();
    bool IsDirty();
    virtual void Revert() = 0;
    QList<QVariant> GetOriginalStateList() const { return m_original; }

protected:
    // The keep row (row 0, two columns), the name row (1) and the normal state row (2) in grid,
    // their widgets children of content.
    void BuildCommonRows(QGridLayout *grid, QWidget *content);

    int m_index = 0;
    QList<QVariant> m_original;
    BorvCheckBox *m_keep = nullptr;
    BorvComboBox *m_normalState = nullptr;

private:
    void FillStateList(QList<QVariant> &list) const;

    // The name the page last set: legal by rule until it is changed.
    QString m_pageName;
    QList<QVariant> m_current;
    BorvInfoIcon *m_keepInfo = nullptr;
    QLabel *m_nameLabel = nullptr;
    BorvLineEdit *m_portName = nullptr;
    QLabel *m_normalLabel = nullptr;
};
