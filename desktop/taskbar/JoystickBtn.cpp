/*
 * Joins the joystick worker's signals to a set of product names, and that set decides what a click
 * does: one name leads to the setting window, several to the menu. Each plug or unplug first
 * updates the set, then goes on to the notice and the server log. Visibility is separate: it
 * follows the worker's own plugged signal, not the size of the set.
 */
#include "desktop/taskbar/JoystickBtn.h"

#include <QSharedPointer>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/JoystickLink.h"
#include "desktop/ScreenBase.h"
#include "desktop/notify/NotificationCenter.h"
#include "desktop/taskqueue/TaskBaseInfo.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace JoystickBtnFile {
constexpr int kNotifyMs = 5000;
constexpr int kNotifyTaskKind = 15;
}  // namespace JoystickBtnFile

JoystickBtn::JoystickBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::joystick_joystick_control, QStringLiteral("joystick"),
                     BTN_TYPE_JOYSTICK)
{
    JoystickLink::Control *joystick = JoystickLink::GetControl();
    m_popup = joystick ? joystick->MakeMenu(this, FindScreen(parent)) : nullptr;
    if (!m_popup) {
        // Without the joystick layer the menu has nothing to list.
        auto *empty = new BorvFloatMenu(nullptr);
        // The empty menu has no parent to delete it, so its life is tied to the button's.
        connect(this, &QObject::destroyed, empty, &QObject::deleteLater);
        m_popup = empty;
    }
    // These connections are matched by text at run time; renaming the slot or changing its
    // parameter types breaks them without a compile error.
    JoystickLink::ConnectToWorker(SIGNAL(SigUpdateJoystickNotify(bool, QString)), this,
                                  SLOT(SlotUpdateJoystickList(bool, QString)));
    JoystickLink::ConnectToWorker(SIGNAL(SigShowJoystickPlugged(bool)), this, SLOT(setVisible(bool)));
    setVisible(JoystickLink::GetInstance()->IsJoystickPlugged());
}

void JoystickBtn::SlotUpdateJoystickList(bool blPlugged, QString trProductName)
{
    if (blPlugged) {
        // Being a set, it holds a name once, however often it is reported.
        m_products.insert(trProductName);
    } else {
        m_products.remove(trProductName);
        // Going from two names to one, the menu no longer has a choice to offer; it closes, and
        // the next click goes to the setting window.
        if (m_products.size() <= 1) {
            m_popup->hide();
            setChecked(false);
        }
    }
    UpdateTaskQueueMsg(blPlugged, trProductName);
}

void JoystickBtn::UpdateTaskQueueMsg(bool blPlugged, QString strProductName)
{
    const QString title = GetJoystickTitleByProductName(strProductName);
    // A product without a known title is neither announced nor logged, though its name stays in
    // the set.
    if (title.isEmpty()) {
        return;
    }
    const QString text =
        StrTable::LoadStr(blPlugged ? StrTable::joystick_plugged_in : StrTable::joystick_plugged_out)
            .replace(QLatin1String("{0}"), title);
    MainDialogBase *dialog = GetMainDialog();
    // Sign-in matters just for the notice; the log request below is sent either way.
    if (dialog && dialog->IsUserSignIn()) {
        TaskBaseInfo notice;
        notice.Type = JoystickBtnFile::kNotifyTaskKind;
        notice.Msg = text;
        NotificationCenter::NotifyAnimatedPanel(&notice, JoystickBtnFile::kNotifyMs);
    }
    Json::Value params(Json::objectValue);
    params["logType"] = blPlugged ? kLogPlugged : kLogUnplugged;
    params["itemId"] = 0;
    params["param1"] = title.toStdString();
    SendWebApi(QStringLiteral("BORV.Vantory.Log"), QStringLiteral("AddLogFromPlugin"), 3, 0, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<JoystickBtn>(this, &JoystickBtn::OnLogReply)));
}

void JoystickBtn::OnLogReply(bool ok, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
{
    if (!ok) {
        return;
    }
    // The log entry has been accepted, so the task queue is asked to refresh now; a failed request
    // is dropped without a retry.
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        queue->SlotForceQuery();
    }
}

void JoystickBtn::SlotClicked(bool checked)
{
    QWidget *menu = m_popup;
    if (!checked) {
        menu->hide();
        // The click has already unchecked the button. While a setting window is open it is checked
        // again, so it stays lit until that window is gone.
        if (JoystickLink::Control *joystick = JoystickLink::GetControl(); joystick && joystick->GetCurSettingWidget()) {
            setChecked(true);
        }
        return;
    }
    if (m_products.isEmpty()) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Joystick icon should be hidden");
        return;
    }
    if (m_products.size() > 1) {
        menu->show();
        menu->raise();
        return;
    }
    JoystickLink::Control *joystick = JoystickLink::GetControl();
    if (!joystick) {
        setChecked(false);
        return;
    }
    // Exactly one name is left at this point. An open setting window is brought to the front
    // rather than a second one being made.
    if (QWidget *open = joystick->GetCurSettingWidget()) {
        open->show();
        open->raise();
        return;
    }
    if (QWidget *window = joystick->ShowSettingWidget(*m_products.constBegin())) {
        // Closing the window by destroying it is what unchecks the button on this path.
        connect(window, &QObject::destroyed, this, &JoystickBtn::SlotUnChecked);
    }
}

void JoystickBtn::SlotUnChecked()
{
    setChecked(false);
}
