/*
 * Holds what an add wizard of the door app needs besides its own pages: window size and title, the
 * four access-rule pages, and the sending of one request. SendNew marks the wizard as saving and
 * masks it; SaveCallback undoes both, then closes the wizard on success or passes the reply to
 * ShowRefusal. A subclass picks the method and parameters and words the refusal.
 */
#include "apps/door/DoorAddWizard.h"

#include <QGuiApplication>
#include <QScreen>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditDoor.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditInfo.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditOneTime.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRecurrence.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleWizardPage.h"
#include "apps/door/DoorCardholder.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

DoorAddWizard::DoorAddWizard(int width, int height, int titleId)
{
    // Closing deletes the wizard, so whoever opened it must not keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    // As large as the window is meant to be, or as the desktop allows.
    QSize size(width, height);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Each side is limited separately: 825 by 540 on a desktop with 800 by 600 available
        // becomes 800 by 540. With no screen the size stays as asked.
        size = size.boundedTo(screen->availableGeometry().size());
    }
    setFixedSize(size);
    const QString title = StrTable::LoadStr(StrTable::StringID(titleId));
    SetWizardTitle(title);
    setWindowTitle(title);
    SetStartId(0);
}

void DoorAddWizard::CreateRulePage(int id, int firstId)
{
    // The four pages follow one another from firstId, wherever the wizard places them. With
    // firstId 4, page 4 leads to 5, and page 7, at offset 3, gets -1 and is the last step.
    const int next = id - firstId == 3 ? -1 : id + 1;
    switch (id - firstId) {
        case 0:
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditInfo>(StrTable::vtry_common_device_info, next));
            break;
        case 1:
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditDoor>(StrTable::axis_access_controller_door,
                                                                               next));
            break;
        case 2:
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditRecurrence>(
                            StrTable::axis_access_controller_recurrence, next));
            break;
        case 3:
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditOneTime>(
                            StrTable::axis_access_controller_one_time, next));
            break;
        // An id outside the four makes no page.
        default:
            break;
    }
}

void DoorAddWizard::SendNew(const char *method, const Json::Value &params)
{
    // Set before the request goes out, so that the wizard already counts as saving whenever the
    // reply arrives.
    m_saving = true;
    MaskWithStatus(STATUS_SAVING);
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QString::fromLatin1(method), DoorCardholder::kVersion,
               GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<DoorAddWizard>(this, &DoorAddWizard::SaveCallback)));
}

void DoorAddWizard::SaveCallback(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // Cleared on success and failure alike; if it stayed set after a refusal, the user could not
    // press Finish again with corrected input.
    m_saving = false;
    UnmaskWithClear();
    if (ok) {
        // Emitted before closing, while the wizard is still whole for its listeners, because
        // SlotClose starts its deletion.
        emit SigFinished();
        SlotClose();
        return;
    }
    ShowRefusal(data);
}

void DoorAddWizard::ShowBox(const QString &text)
{
    m_box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}
