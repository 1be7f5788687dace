#pragma once
// What the field set of one port shares, a digital input's (DIFieldSet) or output's
// (DOFieldSet), and the I/O module's port sets after them: its position on the page, its body (a
// grid with the kind's column proportions from the skin, whose first three rows are "Keep the
// original camera settings" with its hint, "Name" and "Normal state"; BuildBody makes it, the kind
// adds its rows from row 3, EndBody installs it), the keep rule (the normal-state choice shows the
// kept normal state and can be chosen only while keep is off and the page may set the kind's
// normal state; otherwise it shows nothing and is disabled), a port loaded from the server, the
// name's check (a name the page set counts as legal until the user edits it), the snapshots of
// keep, normal state and name that tell whether the set holds a change, and Revert. Each kind adds
// the state it reads from the camera. GUI thread only.

#include <QList>
#include <QString>
#include <QVariant>

#include <json/forwards.h>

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
    // The normal-state choice's entries ("Open circuit", "Grounded circuit").
    static constexpr int kOpenCircuit = 0;
    static constexpr int kGroundedCircuit = 1;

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
    // Selects state's entry where the keep rule lets it be chosen; clears the choice otherwise,
    // and for a state that is neither entry.
    void SetNormalState(int state);
    void UpdateNormalStateEnable();
    // A port as the server sent it, with the signals of keep and normal state blocked: keep, the
    // normal state (kept as grounded or else open for keep turned off later) and the name; then
    // the keep rule's enabling.
    void LoadPort(bool keep, int normal, const QString &name);
    // After a save: the chosen normal state is the one shown again when keep is turned off.
    void KeepChosenNormalState();
    // The port's part of a save: "idx", keep under keepKey, "name" (UTF-8) and, while keep is off
    // and the page may set the normal state, the chosen one under normalKey.
    Json::Value SaveItem(const char *keepKey, const char *normalKey) const;
    // Shows what the kind reads from the camera as unknown.
    virtual void ClearReadState() = 0;

    void SaveCurrentState();
    void SaveOriginalState();
    bool IsDirty();
    // Back to the last snapshot (nothing before one): keep with its signals live, the normal
    // state where the saved keep was off, the name.
    virtual void Revert();
    QList<QVariant> GetOriginalStateList() const { return m_original; }

public slots:
    void SlotKeepToggled(bool blChecked);

protected:
    // The skin keys (module CAMERA) of the kind's grid.
    struct GridKeys
    {
        int labelStretch;
        int editStretch;
        int spaceStretch;
        int labelMinWidth;
        int editMinWidth;
    };

    // The body widget and its grid with the keep row (row 0, two columns), the name row (1) and
    // the normal state row (2); rows 0 to 3 at the ports' row height.
    QGridLayout *BuildBody(const GridKeys &keys);
    QWidget *GetContent() const { return m_content; }
    // The body installed, keep checked (the normal-state choice cleared and disabled).
    void EndBody();
    // Whether the page may set this kind's normal state.
    virtual bool CanSetNormalState() const = 0;
    // The chosen normal state as the kind's requests carry it.
    virtual int ChosenNormalValue() const = 0;

    int m_index = 0;
    int m_normalBackup = kOpenCircuit;
    QList<QVariant> m_original;
    BorvCheckBox *m_keep = nullptr;
    BorvComboBox *m_normalState = nullptr;

private:
    void FillStateList(QList<QVariant> &list) const;

    // The name the page last set: legal by rule until it is changed.
    QString m_pageName;
    QList<QVariant> m_current;
    QWidget *m_content = nullptr;
    QGridLayout *m_grid = nullptr;
    BorvInfoIcon *m_keepInfo = nullptr;
    QLabel *m_nameLabel = nullptr;
    BorvLineEdit *m_portName = nullptr;
    QLabel *m_normalLabel = nullptr;
};
