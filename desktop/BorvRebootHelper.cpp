#include "desktop/BorvRebootHelper.h"

#include <QLabel>
#include <QTimer>

#include "core/CommonUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace BorvRebootHelperFile {
const char *const kErrorsRule =
    "{type: object, required: {error: {type: object, required: {errors: {type: object}}}}}";

QString ModelName()
{
    return QString::fromUtf8(GetLocalDevModelName()).toHtmlEscaped();
}

QLabel *WrapLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}
}  // namespace BorvRebootHelperFile

BorvRebootHelper::BorvRebootHelper(QObject *parent) : QObject(parent)
{
}

void BorvRebootHelper::BeforeShutDown(QObject *receiver, const char *slot)
{
    if (MainDialogBase *dialog = GetMainDialog()) {
        dialog->BeforeShutdown(receiver, slot);
    } else if (receiver && slot) {
        QTimer::singleShot(0, receiver, slot);
    }
}

void BorvRebootHelper::SlotConfirmReboot()
{
    Confirm(OPERATION_REBOOT);
}

void BorvRebootHelper::SlotConfirmShutdown()
{
    Confirm(OPERATION_SHUTDOWN);
}

void BorvRebootHelper::Confirm(OperationType type)
{
    emit SigHide();
    const bool reboot = type == OPERATION_REBOOT;
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMaskMsgBox(GetMainDialog(),
                                      StrTable::LoadStr(reboot ? StrTable::localdisplay_reboot_confirm
                                                               : StrTable::localdisplay_shutdown_confirm),
                                      ICON_TYPE_QUESTION, MSG_BTNS_YES_NO, SCREEN_MASK_PRIORITY_SYSTEM);
    connect(box, &BorvMsgWidget::SigYesClicked, this,
            reboot ? &BorvRebootHelper::SlotLogoutBeforeReboot : &BorvRebootHelper::SlotLogoutBeforeShutdown);
}

void BorvRebootHelper::SlotLogoutBeforeReboot()
{
    BeforeShutDown(this, SLOT(SlotReboot()));
}

void BorvRebootHelper::SlotLogoutBeforeShutdown()
{
    BeforeShutDown(this, SLOT(SlotShutdown()));
}

// The halt itself belongs to the local-display targets; the desktop client never halts its host.
void BorvRebootHelper::SlotReboot()
{
}

void BorvRebootHelper::SlotShutdown()
{
}

int BorvRebootHelper::SendHaltWebApi(OperationType type, bool force)
{
    Json::Value params;
    params["force"] = force;
    params["local"] = true;
    return SendWebApi(QStringLiteral("BORV.Core.System"),
                      type == OPERATION_REBOOT ? QStringLiteral("reboot") : QStringLiteral("shutdown"), 1, 0,
                      params, QSharedPointer<Destructible>(new IdHolder(type)),
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvRebootHelper>(
                          this, &BorvRebootHelper::OperationBack)),
                      nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void BorvRebootHelper::ShowMsg(OperationType type, int priority)
{
    const QString text = StrTable::LoadStr(type == OPERATION_REBOOT ? StrTable::localdisplay_reboot_soon
                                                                    : StrTable::localdisplay_poweroff_soon)
                             .replace(QStringLiteral("{0}"), BorvRebootHelperFile::ModelName());
    BorvMsgWidget::ShowMaskMsgBox(GetMainDialog(), text, ICON_TYPE_EXCLAMATION, MSG_BTNS_NONE,
                                  SCREEN_MASK_PRIORITY(priority));
}

void BorvRebootHelper::OperationBack(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible> owner)
{
    if (success) {
        return;
    }
    auto holder = owner.dynamicCast<IdHolder>();
    if (!holder) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "DestructiblePtr contain no Method info, quit");
        return;
    }
    const OperationType type = holder->GetId() == OPERATION_REBOOT ? OPERATION_REBOOT : OPERATION_SHUTDOWN;
    QString message = StrTable::LoadStr(StrTable::common_error_system);
    BORV_BOTTOM_BTN_TYPE buttons = MSG_BTNS_OK;
    if (VTRYJson::Validate(BorvRebootHelperFile::kErrorsRule, data) == 0) {
        const Json::Value &errors = data["error"]["errors"];
        if (errors.isMember("blockingTasks")) {
            message = StrTable::LoadStr(StrTable::localdisplay_crvm_blocking_tasks_warning);
        } else if (errors.isMember("runningTasks")) {
            message = StrTable::LoadStr(type == OPERATION_REBOOT
                                            ? StrTable::localdisplay_crvm_running_tasks_reboot
                                            : StrTable::localdisplay_crvm_running_tasks_shutdown);
            buttons = MSG_BTNS_YES_NO;
        }
    }
    if (buttons == MSG_BTNS_OK) {
        if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
            masks->FilterMaskWidget(SCREEN_MASK_PRIORITY_SYSTEM);
        }
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMaskMsgBox(GetMainDialog(), message, ICON_TYPE_EXCLAMATION,
                                                       buttons, SCREEN_MASK_PRIORITY_SYSTEM);
    box->AddCustomWidget(BorvRebootHelperFile::WrapLabel(QString(), box), MSG_LAYOUT_BELOW_TEXT);
    box->AddCustomWidget(
        BorvRebootHelperFile::WrapLabel(StrTable::LoadStr(StrTable::localdisplay_crvm_more_details), box),
        MSG_LAYOUT_BELOW_TEXT);
    box->UpdateUI();
    if (buttons == MSG_BTNS_YES_NO) {
        box->SetCustomData(int(type));
        connect(box, &BorvMsgWidget::SigYesClicked, this, &BorvRebootHelper::SlotForceOperation);
    }
}

void BorvRebootHelper::SlotForceOperation()
{
    auto *box = qobject_cast<BorvMsgWidget *>(sender());
    if (!box || !box->GetCustomData().isValid()) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "fail to get operation info, quit");
        return;
    }
    const OperationType type =
        box->GetCustomData().toInt() == OPERATION_REBOOT ? OPERATION_REBOOT : OPERATION_SHUTDOWN;
    ShowMsg(type, 4);
    SendHaltWebApi(type, true);
}
