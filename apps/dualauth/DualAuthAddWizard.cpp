/*
 * Passes one DualAuth::RuleInfo through the wizard as a QVariant under a single field name. The
 * wizard stores a default rule there first; a page loads its tab from the field, and on leaving
 * overlays the tab's values on the stored rule and emits the whole rule back. DoFinish reads the
 * field rather than the tabs, so a page has to write back before the wizard can save what it
 * shows.
 */
#include "apps/dualauth/DualAuthAddWizard.h"

#include "apps/dualauth/DualAuthGeneralTab.h"
#include "apps/dualauth/DualAuthSupervisorTab.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace DualAuthAddWizardFile {

const QString kField = QStringLiteral("RuleInfo");

}  // namespace DualAuthAddWizardFile



DualAuth::RuleInfo RuleInfoFromField(const QVariant &field)
{
    // An unset field or one of another type gives a default-constructed rule, so callers need no
    // check of their own.
    if (field.canConvert<DualAuth::RuleInfo>()) {
        return field.value<DualAuth::RuleInfo>();
    }
    return DualAuth::RuleInfo();
}

// ---- General page ---------------------------------------------------------------------------

DualAuthGeneralPage::DualAuthGeneralPage(QWidget *parent, DualAuthStore *store) : BorvWizardPage(parent)
{
    m_tab = new DualAuthGeneralTab(this, store, false);
    SetPageContent(m_tab);
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_general));
}

void DualAuthGeneralPage::InitializePage()
{
    m_tab->FromData(RuleInfoFromField(Field(DualAuthAddWizardFile::kField)));
}

void DualAuthGeneralPage::CleanupPage()
{
    // Starts from the stored rule, not a blank one: FillData changes this tab's part, and the
    // supervisor page's part has to survive the write.
    DualAuth::RuleInfo rule = RuleInfoFromField(Field(DualAuthAddWizardFile::kField));
    m_tab->FillData(rule);
    emit SigFieldChanged(DualAuthAddWizardFile::kField, QVariant::fromValue(rule));
}

WIZARD_VALIDATE_RESULT DualAuthGeneralPage::ValidatePage()
{
    // A locked tab keeps the wizard on this page, and nothing is written to the field.
    if (m_tab->IsLocked()) {
        return VALIDATE_INVALID;
    }
    CleanupPage();
    return VALIDATE_PASS;
}

// ---- Supervisor page ------------------------------------------------------------------------

DualAuthSupervisorPage::DualAuthSupervisorPage(QWidget *parent, DualAuthStore *store) : BorvWizardPage(parent)
{
    m_tab = new DualAuthSupervisorTab(this, store);
    SetPageContent(m_tab);
    SetPageTitle(StrTable::LoadStr(StrTable::dual_auth_supervisor));
}

void DualAuthSupervisorPage::InitializePage()
{
    m_tab->FromData(RuleInfoFromField(Field(DualAuthAddWizardFile::kField)));
}

void DualAuthSupervisorPage::CleanupPage()
{
    // Reads the field again at this moment, so the account and schedule written by the general
    // page are carried along when the whole rule is emitted.
    DualAuth::RuleInfo rule = RuleInfoFromField(Field(DualAuthAddWizardFile::kField));
    m_tab->FillData(rule);
    emit SigFieldChanged(DualAuthAddWizardFile::kField, QVariant::fromValue(rule));
}

WIZARD_VALIDATE_RESULT DualAuthSupervisorPage::ValidatePage()
{
    if (m_tab->IsLocked()) {
        return VALIDATE_INVALID;
    }
    // The write-back must come before the pass result, since DoFinish takes the rule from the
    // field.
    CleanupPage();
    return VALIDATE_PASS;
}

// ---- The wizard -----------------------------------------------------------------------------

DualAuthAddWizard::DualAuthAddWizard(DualAuthStore *store, int serverId) : m_store(store), m_serverId(serverId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::dual_auth_add_wizard));
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::DUAL_AUTH, SKIN_DUAL_AUTH::WIZARD_SIZE));
    InitSteps();
}

void DualAuthAddWizard::InitSteps()
{
    // The defaults go into the field before the pages are created and the start page is set; a
    // page reading the field earlier would show an empty rule.
    DualAuth::RuleInfo rule;
    DualAuth::FillDefaultRule(rule, m_store);
    OnFieldChanged(DualAuthAddWizardFile::kField, QVariant::fromValue(rule));
    m_generalPage = new DualAuthGeneralPage(nullptr, m_store);
    m_supervisorPage = new DualAuthSupervisorPage(nullptr, m_store);
    SetPage(0, m_generalPage);
    SetPage(1, m_supervisorPage);
    SetStartId(0);
}

void DualAuthAddWizard::DoFinish()
{
    const DualAuth::RuleInfo rule = RuleInfoFromField(Field(DualAuthAddWizardFile::kField));
    MaskWithStatus(STATUS_SAVING);
    SendWebApi(QStringLiteral("BORV.Vantory.DualAuth"), QStringLiteral("Save"), 1, m_serverId,
               DualAuth::GetSaveParam(rule), QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<DualAuthAddWizard>(this, &DualAuthAddWizard::SaveCallback)),
               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void DualAuthAddWizard::SaveCallback(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    UnmaskWithClear();
    if (ok) {
        // Reported before closing: the window has WA_DeleteOnClose, so the signal should be out
        // before SlotClose begins to take the wizard down.
        emit SigFinished();
        SlotClose();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
}
