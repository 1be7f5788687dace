#include "apps/door/CardholderTab/DoorCardholderWizard.h"

#include <QGuiApplication>
#include <QScreen>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditDoor.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditInfo.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditOneTime.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRecurrence.h"
#include "apps/door/AccessRuleTab/DoorAccessRulePageContent.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleWizardPage.h"
#include "apps/door/CardholderTab/BorvPhotoWidget.h"
#include "apps/door/CardholderTab/DoorCardholderEditCredential.h"
#include "apps/door/CardholderTab/DoorCardholderEditInfo.h"
#include "apps/door/CardholderTab/DoorCardholderEditRule.h"
#include "apps/door/CardholderTab/DoorCardholderEditRules.h"
#include "apps/door/CardholderTab/DoorCardholderPageContent.h"
#include "apps/door/CardholderTab/DoorCardholderWizardPage.h"
#include "apps/door/CardholderTab/SwitchAccessRulePage.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace DoorCardholderWizardFile {

constexpr int kDuplicateCard = 519;

template <typename T>
DoorCardholderWizardPage *CardholderPage(StrTable::StringID title, int nextId, T **widget)
{
    auto *page = new DoorCardholderWizardPage(StrTable::LoadStr(title));
    *widget = new T(page);
    page->SetContent(
        QSharedPointer<AbstractDoorCardholderPageContent>(new DoorCardholderPageContent<T>(*widget)));
    page->SetNextId(nextId);
    return page;
}

}  // namespace DoorCardholderWizardFile

DoorCardholderWizard::DoorCardholderWizard()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // As large as the window is meant to be, or as the desktop allows.
    QSize size(kWidth, kHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    setFixedSize(size);
    SetWizardTitle(StrTable::LoadStr(StrTable::axis_access_controller_add_cardholder));
    setWindowTitle(StrTable::LoadStr(StrTable::axis_access_controller_add_cardholder));
    SetStartId(kInfoPage);
}

void DoorCardholderWizard::CreatePage(int id)
{
    using namespace DoorCardholderWizardFile;
    if (GetPage(id)) {
        return;
    }
    if (!m_store) {
        m_store = DoorCardholder::CreateStore(GetAppCrvId(this), 0);
        m_store->Load(Json::Value(), nullptr);
    }
    switch (id) {
        case kInfoPage:
            SetPage(id, CardholderPage(StrTable::vtry_common_device_info, kCredentialPage, &m_info));
            m_info->SetStore(m_store);
            break;
        case kCredentialPage:
            SetPage(id, CardholderPage(StrTable::vtry_common_credential, kSwitchPage, &m_credential));
            m_credential->SetStore(m_store);
            break;
        case kSwitchPage:
            SetPage(id, new SwitchAccessRulePage);
            break;
        case kExistingRulePage: {
            DoorCardholderEditRule *rule = nullptr;
            SetPage(id, CardholderPage(StrTable::axis_access_controller_access_rule, -1, &rule));
            break;
        }
        case kRuleInfoPage:
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditInfo>(
                            StrTable::vtry_common_device_info, kRuleDoorPage));
            break;
        case kRuleDoorPage:
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditDoor>(
                            StrTable::axis_access_controller_door, kRuleRecurrencePage));
            break;
        case kRuleRecurrencePage:
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditRecurrence>(
                            StrTable::axis_access_controller_recurrence, kRuleOneTimePage));
            break;
        case kRuleOneTimePage:
            SetPage(id, DoorAccessRuleWizardPage::Make<DoorAccessRuleEditOneTime>(
                            StrTable::axis_access_controller_one_time, -1));
            break;
        default:
            break;
    }
}

void DoorCardholderWizard::DoFinish()
{
    if (m_saving) {
        return;
    }
    QVariantMap cardholder = Field(QString::fromLatin1(DoorCardholderWizardPage::szWizardFieldKey)).toMap();
    // The photo the first page shows now: a page keeps the keys of an earlier visit, so a photo
    // chosen, passed and removed on coming back would still be sent.
    if (m_info && m_info->GetPhoto()->IsDefault()) {
        for (const char *key : {"photo", "photo_width", "photo_height"}) {
            cardholder.remove(QString::fromLatin1(key));
        }
    }
    const bool useExisting =
        Field(QString::fromLatin1(SwitchAccessRulePage::szWizardFieldKey), false).toBool();
    const QVariantMap rule = Field(QString::fromLatin1(DoorAccessRuleWizardPage::szWizardFieldKey)).toMap();
    const Json::Value params = DoorCardholderEditRules::AddParams(cardholder, useExisting, rule);
    m_saving = true;
    MaskWithStatus(STATUS_SAVING);
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("AddCardHolder"),
               DoorCardholder::kVersion, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DoorCardholderWizard>(
                   this, &DoorCardholderWizard::SaveCallback)));
}

void DoorCardholderWizard::ShowBox(const QString &text)
{
    m_box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void DoorCardholderWizard::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_saving = false;
    UnmaskWithClear();
    if (ok) {
        emit SigFinished();
        SlotClose();
        return;
    }
    const int code = DoorRules::ErrorCode(data);
    if (code == DoorRules::kCodeControllerConnection) {
        ShowBox(StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg));
        return;
    }
    if (code == DoorCardholderWizardFile::kDuplicateCard) {
        ShowBox(StrTable::LoadStr(StrTable::axis_access_controller_duplicate_card_info));
        if (m_store) {
            m_store->Load(Json::Value(), nullptr);
        }
        if (m_info) {
            m_info->Validate();
        }
        if (m_credential) {
            m_credential->Validate();
        }
        emit SigRefresh();
        return;
    }
    ShowBox(StrTable::LoadStr(StrTable::vtry_common_error_system));
}
