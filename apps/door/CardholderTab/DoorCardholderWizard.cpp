/*
 * Builds the add-cardholder steps on demand and turns what they left in the wizard's fields into
 * one request. CreatePage makes the page for the id asked for and gives the first two pages one
 * shared store to check against. DoFinish gathers three fields, each written by a different kind
 * of page, and the base class's SendNew sends the result. A failed reply comes back through
 * ShowRefusal, which can reload that store and check those two pages again.
 */
#include "apps/door/CardholderTab/DoorCardholderWizard.h"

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
#include "webapi/BorvWebApiStore.h"
#include "widget/window/WindowLookups.h"

namespace DoorCardholderWizardFile {

// The reply code on which ShowRefusal also reloads the store and checks the pages again, instead
// of only showing a box.
constexpr int kDuplicateCard = 519;

// Makes a wizard page around a new T and hands T back through `widget` too, because the page knows
// it only as an abstract content and callers need T's own methods, such as SetStore. T gets the
// page as its parent and dies with it, so the pointer handed back must not be used after that.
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
    : DoorAddWizard(kWidth, kHeight, StrTable::axis_access_controller_add_cardholder)
{
}

void DoorCardholderWizard::CreatePage(int id)
{
    using namespace DoorCardholderWizardFile;
    // A page made earlier is kept, which is what preserves its input and keeps m_info and
    // m_credential pointing at live widgets.
    if (GetPage(id)) {
        return;
    }
    // Made before the switch because the first two cases hand it on; later pages find it set and
    // do not load the list again.
    if (!m_store) {
        m_store = DoorCardholder::CreateTakenStore(GetAppCrvId(this));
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
            // A local pointer is enough here: the page's values travel through the shared field,
            // and nothing calls this widget directly afterwards.
            DoorCardholderEditRule *rule = nullptr;
            SetPage(id, CardholderPage(StrTable::axis_access_controller_access_rule, -1, &rule));
            break;
        }
        default:
            // The rule pages have ids 4 to 7 and CreateRulePage counts from the first of them, so
            // id 6 becomes its step 2, the recurrence page.
            CreateRulePage(id, kRuleInfoPage);
            break;
    }
}

void DoorCardholderWizard::DoFinish()
{
    // A second Finish while the first request is still out is dropped; otherwise the same
    // cardholder could be sent twice.
    if (IsSaving()) {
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
    // The user may have filled in both paths by going back, so this flag travels with both inputs
    // and tells AddParams which one counts.
    const bool useExisting =
        Field(QString::fromLatin1(SwitchAccessRulePage::szWizardFieldKey), false).toBool();
    const QVariantMap rule = Field(QString::fromLatin1(DoorAccessRuleWizardPage::szWizardFieldKey)).toMap();
    SendNew("AddCardHolder", DoorCardholderEditRules::AddParams(cardholder, useExisting, rule));
}

void DoorCardholderWizard::ShowRefusal(const Json::Value &data)
{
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
