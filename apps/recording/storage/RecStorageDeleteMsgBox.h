#pragma once
// The box that confirms deleting a recording folder and asks what becomes of the folder on its
// server: kept (the default), or removed: a local shared folder deleted, a remote folder
// unmounted. Removing a local shared folder, which cannot be undone, needs the confirmation box
// ticked and then the account's password (RecStorageAuthWidget, over this box; cancelling it
// leaves the box open); every other choice deletes at once. OK hands the deletion to the
// controller (which masks the storage page and reloads) and closes the box. Deleted when closed.
// GUI thread only.

#include <QPointer>

#include "widget/window/BorvWindow.h"

class BorvRadioButton;
class BorvWordWrapCheckBox;
class QLabel;
class RecStorageController;

class RecStorageDeleteMsgBox : public BorvWindow
{
    Q_OBJECT
public:
    RecStorageDeleteMsgBox(int shareId, RecStorageController *controller);

    bool IsLocalShare() const;
    BorvRadioButton *GetKeepRadio() const { return m_keep; }
    BorvRadioButton *GetRemoveRadio() const { return m_remove; }
    BorvWordWrapCheckBox *GetConfirmBox() const { return m_confirm; }
    QLabel *GetQuestion() const { return m_question; }

public slots:
    void SlotDeleteConfirmed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SlotRemoveToggled(bool checked);
    void SlotConfirmToggled(bool checked);
    void Delete();

    int m_shareId;
    QPointer<RecStorageController> m_controller;
    QLabel *m_question = nullptr;
    BorvRadioButton *m_keep = nullptr;
    BorvRadioButton *m_remove = nullptr;
    BorvWordWrapCheckBox *m_confirm = nullptr;
};
