#pragma once
// The confirmation before accounts or groups are deleted: how far the deletion goes, from the
// recording server only or also from the storage server (only its local accounts can go there;
// the names list says which). The names the chosen extent deletes are shown sorted, joined by
// commas: everything selected, or, for the storage server, its local names only. The box is as
// wide as its red acknowledgement, which is never cut. When the storage server removes home folders with its accounts, choosing the storage
// server asks a red acknowledgement first and keeps OK disabled until it is ticked; while that
// is still unknown (the question to the server is pending) the storage-server choice keeps OK
// disabled, and the answer is applied to the choice of that moment. OK hides the box and hands
// the deletion to the controller; the box reports the controller's answer once and closes.
// Cancel and the close button send nothing. Deletes itself when closed. GUI thread only.

#include <QStringList>

#include "widget/window/BorvWindow.h"

class BorvCheckBox;
class BorvElideLabel;
class BorvInfoIcon;
class BorvRadioButton;
class UserController;

class PrivilegeDeleteMsgBox : public BorvWindow
{
    Q_OBJECT
public:
    explicit PrivilegeDeleteMsgBox(UserController *controller);

    QStringList Names() const { return m_names; }
    QStringList StorageNames() const { return m_storageNames; }
    bool IsHomeEnabled() const { return m_homeEnabled; }
    BorvElideLabel *GetNameLabel() const { return m_nameLabel; }
    BorvCheckBox *GetConfirmBox() const { return m_confirm; }
    BorvRadioButton *GetLocalButton() const { return m_localBtn; }
    BorvRadioButton *GetStorageButton() const { return m_storageBtn; }
    BorvInfoIcon *GetInfoIcon() const { return m_infoIcon; }
    // The text the name label holds: the names the chosen extent deletes (the storage server's
    // names when that is chosen), sorted by character code, joined by ",".
    QString NamesText() const;

protected:
    virtual void RetranslateUi() = 0;
    void InitState();
    void FitSize();
    // The home-folder answer (or a failed question, which counts as home folders on) arrived.
    void ApplyHomeStatus(bool enabled);

protected slots:
    virtual void SlotDeleteConfirmed() {}
    virtual void SlotDeleteDone(bool) {}
    void SlotShowConfirmPanel(bool blVisible);

protected:
    UserController *m_controller;
    BorvElideLabel *m_nameLabel = nullptr;
    BorvCheckBox *m_confirm = nullptr;
    BorvRadioButton *m_localBtn = nullptr;
    BorvRadioButton *m_storageBtn = nullptr;
    BorvInfoIcon *m_infoIcon = nullptr;
    QStringList m_names;
    QStringList m_storageNames;
    QWidget *m_content = nullptr;
    bool m_homeEnabled = false;
    bool m_homePending = false;
    // OK was clicked: only then is a deletion's answer this box's.
    bool m_sent = false;
};
