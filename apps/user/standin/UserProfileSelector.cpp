/*
 * Lets one profile be picked for the accounts in m_ids. The box is filled once, on construction,
 * so profiles loaded later do not appear in it. OK runs SlotSave, which masks the window and sends
 * the request; SigChangeUserProfileDone then runs SaveDone, which unmasks it and either closes it
 * or shows the error.
 */
#include "apps/user/standin/UserProfileSelector.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvMsgWidget.h"

UserProfileSelector::UserProfileSelector(UserController *controller) : m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(420, 200);
    SetTitle(StrTable::LoadStr(StrTable::user_edit_privilege));
    m_box = new QComboBox(this);
    m_box->setObjectName(QStringLiteral("ProfileBox"));
    for (const ProfileData &profile : controller->GetProfileList(false)) {
        m_box->addItem(profile.Name(), profile.Id());
    }
    auto *row = new QWidget(this);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(12, 16, 12, 0);
    layout->addWidget(m_box);
    AddContent(row);
    AddStretch();
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &UserProfileSelector::SlotSave);
    connect(controller, &UserController::SigChangeUserProfileDone, this, &UserProfileSelector::SaveDone);
}

void UserProfileSelector::SlotSave()
{
    // With no accounts or an empty box there is nothing to send, so the window just closes.
    if (m_ids.isEmpty() || m_box->currentIndex() < 0) {
        close();
        return;
    }
    SlotMask(false);
    // The box holds only ids; the profile itself is fetched from the controller at the moment of
    // saving.
    m_controller->ChangeUserProfile(m_ids, m_controller->GetProfileById(m_box->currentData().toInt()), false, false);
}

void UserProfileSelector::SaveDone(bool ok, const Json::Value &reply)
{
    SlotUnmask();
    if (ok) {
        close();
        return;
    }
    // The window stays open with the choice kept, so the user can try again or cancel.
    BorvMsgWidget::ShowErrorMsgBox(this, reply);
}
