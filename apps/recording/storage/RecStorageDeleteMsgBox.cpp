/*
 * Confirms the removal of a recording folder from the list and settles whether its share is kept
 * or removed. The constructor picks texts and connections by whether the folder is local; only a
 * local one gets the tick box logic. OK leads to SlotDeleteConfirmed, which either goes straight
 * to Delete or puts the password window in between, and Delete hands the choice to the controller
 * and closes. Delete reads m_keep while the slots read m_remove, so the two radio buttons must
 * stay mutually exclusive.
 */
#include "apps/recording/storage/RecStorageDeleteMsgBox.h"

#include <QGridLayout>
#include <QLabel>

#include "apps/recording/storage/RecStorageAuthWidget.h"
#include "apps/recording/storage/RecStorageController.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/label/BorvWordWrapLabel.h"
#include "widget/window/WindowLookups.h"

RecStorageDeleteMsgBox::RecStorageDeleteMsgBox(int shareId, RecStorageController *controller)
    : m_shareId(shareId), m_controller(controller)
{
    const Skin *skin = GetSkinInstance();
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    const int width = skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::STORAGE_DELETE_MSG_WIDTH);
    const int spacing = skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING);
    const int side = skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::STORAGE_SIDE_MARGIN);
    auto *content = new QWidget(GetContent());
    content->setMinimumWidth(width);
    content->setContentsMargins(side, side, side, side);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0,
                             skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::STORAGE_MSG_BOX_BOTTOM_SPACING));
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    grid->setColumnMinimumWidth(0, 24);
    grid->setColumnMinimumWidth(1, 280);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    // Taken once for the texts and the connections below; SlotDeleteConfirmed asks again when OK
    // is pressed.
    const bool local = IsLocalShare();
    m_question = new QLabel(StrTable::LoadStr(StrTable::rec_storage_delete_confirm), content);
    m_question->setWordWrap(true);
    m_keep = new BorvRadioButton(
        StrTable::LoadStr(local ? StrTable::rec_storage_keep_share : StrTable::rec_storage_keep_remote), content);
    m_remove = new BorvRadioButton(
        StrTable::LoadStr(local ? StrTable::rec_storage_delete_share : StrTable::rec_storage_unmount_remote), content);
    m_keep->setChecked(true);
    m_confirm = new BorvWordWrapCheckBox(content);
    m_confirm->SetText(StrTable::LoadStr(StrTable::rec_storage_delete_understand));
    m_confirm->setFixedWidth(width);
    m_confirm->setStyleSheet(QStringLiteral("color: %1;").arg(
        skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR).name()));
    // Hidden, the box takes no room in the layout, which is why SlotRemoveToggled resizes the
    // window whenever it appears or goes.
    m_confirm->hide();
    grid->addWidget(m_question, 0, 0, 1, -1);
    grid->addWidget(m_keep, 1, 0, 1, -1);
    grid->addWidget(m_remove, 2, 0, 1, -1);
    grid->addWidget(m_confirm, 3, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &RecStorageDeleteMsgBox::SlotDeleteConfirmed);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // For a remote folder neither slot is connected, so choosing to unmount leaves OK enabled and
    // shows no tick box.
    if (local) {
        connect(m_remove, &QAbstractButton::toggled, this, &RecStorageDeleteMsgBox::SlotRemoveToggled);
        connect(m_confirm, &BorvWordWrapCheckBox::SigToggled, this, &RecStorageDeleteMsgBox::SlotConfirmToggled);
    }
}

void RecStorageDeleteMsgBox::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    // The content's size is known once the window is laid out: as wide as it asks, about the
    // same centre (the window's first size would cut the texts off).
    const QSize hint = sizeHint();
    // The window only grows: expandedTo takes the larger value of each dimension, so 300x200 with
    // a hint of 420x180 becomes 420x200.
    if (width() < hint.width() || height() < hint.height()) {
        // Read before the resize, which would shift it. With the centre at (500, 400) and a new
        // size of 420x200, rect().center() is (209, 99) and the window moves to (291, 301).
        const QPoint centre = geometry().center();
        resize(size().expandedTo(hint));
        move(centre - rect().center());
    }
}

bool RecStorageDeleteMsgBox::IsLocalShare() const
{
    // A mountType of 0 counts as local. Without a controller the answer is false, so the box then
    // takes the remote texts.
    return m_controller && m_controller->GetFolderSetting(m_shareId).mountType == 0;
}

void RecStorageDeleteMsgBox::SlotRemoveToggled(bool checked)
{
    const BorvWordWrapLabel *label = m_confirm->Label();
    if (checked) {
        m_confirm->show();
        // OK waits for the tick, which is not set at this point because the other branch clears it
        // whenever the choice goes back to keeping.
        GetButton(BOTTOM_BTN_OK)->setEnabled(false);
        const int grow = label->LineHeight() * label->LineNum();
        resize(width(), height() + grow);
    } else {
        // Measured while the box is still visible, as it was when the height was added, so that
        // the same amount comes off: two lines of 18 pixels add 36 and later remove 36.
        const int grow = label->LineHeight() * label->LineNum();
        m_confirm->SetChecked(false);
        m_confirm->hide();
        GetButton(BOTTOM_BTN_OK)->setEnabled(true);
        resize(width(), height() - grow);
    }
}

void RecStorageDeleteMsgBox::SlotConfirmToggled(bool checked)
{
    // Clearing the tick in SlotRemoveToggled can lead here after m_remove is already unchecked;
    // the test keeps that from disabling OK for the keep choice.
    if (m_remove->isChecked())
        GetButton(BOTTOM_BTN_OK)->setEnabled(checked);
}

void RecStorageDeleteMsgBox::SlotDeleteConfirmed()
{
    if (!m_controller)
        return;
    if (IsLocalShare() && m_remove->isChecked()) {
        auto *auth = new RecStorageAuthWidget(m_controller->GetFolderSetting(m_shareId).crvId);
        // The box is the connection's context, so a success arriving after the box is destroyed
        // calls nothing.
        connect(auth, &RecStorageAuthWidget::SigAuthSuccess, this, [this](bool ok) {
            if (ok)
                Delete();
        });
        OpenModalWin(this, auth);
        // Without this return the deletion would go ahead before the password is confirmed.
        return;
    }
    Delete();
}

void RecStorageDeleteMsgBox::Delete()
{
    // The radio button is read only now, after any password step, and before close(), which lets
    // the box be destroyed.
    if (m_controller)
        m_controller->DeleteFolder(m_shareId, m_keep->isChecked());
    close();
}
