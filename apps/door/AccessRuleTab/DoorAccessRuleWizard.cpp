#include "apps/door/AccessRuleTab/DoorAccessRuleWizard.h"

#include <QGuiApplication>
#include <QScreen>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditDoor.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditInfo.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditOneTime.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRecurrence.h"
#include "apps/door/AccessRuleTab/DoorAccessRulePageContent.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleWizardPage.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "core/JsonQtModel.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

DoorAccessRuleWizard::DoorAccessRuleWizard()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // As large as the window is meant to be, or as the desktop allows.
    QSize size(kWidth, kHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    setFixedSize(size);
    SetWizardTitle(StrTable::LoadStr(StrTable::axis_access_controller_add_access_rule));
    setWindowTitle(StrTable::LoadStr(StrTable::axis_access_controller_add_access_rule));
    SetStartId(kInfoPage);
}

void DoorAccessRuleWizard::CreatePage(int id)
{
    if (GetPage(id)) {
        return;
    }
    switch (id) {
        case kInfoPage:
            // The door list is asked for while the operator names the rule.
            CreatePage(kDoorPage);
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditInfo>(
                            StrTable::vtry_common_device_info, kDoorPage));
            break;
        case kDoorPage: {
            DoorAccessRuleWizardPage *page = DoorAccessRuleWizardPage::Make<DoorAccessRuleEditDoor>(
                StrTable::axis_access_controller_door, kRecurrencePage);
            SetPage(id, page);
            page->InitializePage();
            break;
        }
        case kRecurrencePage:
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditRecurrence>(
                            StrTable::axis_access_controller_recurrence, kOneTimePage));
            break;
        case kOneTimePage:
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditOneTime>(
                            StrTable::axis_access_controller_one_time, -1));
            break;
        default:
            break;
    }
}

DoorAccessRuleWizardPage *DoorAccessRuleWizard::GetRulePage(int id) const
{
    return qobject_cast<DoorAccessRuleWizardPage *>(GetPage(id));
}

void DoorAccessRuleWizard::DoFinish()
{
    if (m_saving) {
        return;
    }
    const QVariantMap rule = Field(QString::fromLatin1(DoorAccessRuleWizardPage::szWizardFieldKey)).toMap();
    Json::Value params(Json::objectValue);
    params["data"] = VTRYJson::FromQVariant(rule);
    if (!params["data"].isObject()) {
        params["data"] = Json::Value(Json::objectValue);
    }
    m_saving = true;
    MaskWithStatus(STATUS_SAVING);
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("AddAccessRule"),
               DoorCardholder::kVersion, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DoorAccessRuleWizard>(
                   this, &DoorAccessRuleWizard::SaveCallback)));
}

void DoorAccessRuleWizard::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_saving = false;
    UnmaskWithClear();
    if (ok) {
        emit SigFinished();
        SlotClose();
        return;
    }
    // As the editor says it: the controller's text for a controller not reached.
    const QString text = DoorRules::ErrorCode(data) == DoorRules::kCodeControllerConnection
                             ? DoorRules::FailureText(data)
                             : GetErrorMsg(data);
    m_box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}
