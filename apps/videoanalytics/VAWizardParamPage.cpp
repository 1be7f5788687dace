/*
 * Passes calls and signals between the wizard and a VAParamPage: camera and analyze type come in
 * from the wizard's fields, preview clicks and mask requests go out. Commits set what ValidatePage
 * compares against, so InitializePage ends with one and a later edit is needed to pass.
 */
#include "apps/videoanalytics/VAWizardParamPage.h"

#include "apps/videoanalytics/VAAddWizard.h"
#include "apps/videoanalytics/VAParamPage.h"
#include "strings/StrTable.h"

VAWizardParamPage::VAWizardParamPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_common_parameter));
    m_page = new VAParamPage(this, true);
    SetPageContent(m_page);
    connect(m_page, &VAParamPage::SigBtnPreviewClicked, this, &VAWizardParamPage::SigBtnPreviewClicked);
    // The signal's bool is dropped: the wizard is masked with true whichever value arrives.
    connect(m_page, &VAParamPage::SigMask, this, [this](bool) {
        if (BorvWizard *wizard = GetWizard()) {
            wizard->SlotMask(true);
        }
    });
    connect(m_page, &VAParamPage::SigUnmask, this, [this]() {
        if (BorvWizard *wizard = GetWizard()) {
            wizard->SlotUnmask();
        }
    });
}

void VAWizardParamPage::InitializePage()
{
    m_page->SetCameraId(Field(QStringLiteral("camera_id")).toInt());
    m_page->SetAnalyzeType(Field(QStringLiteral("analyze_type")).toInt());
    // Comes after both setters, so the values they put in do not count as a change by the user.
    m_page->CommitChange();
}

WIZARD_VALIDATE_RESULT VAWizardParamPage::ValidatePage()
{
    if (!m_page->IsValid()) {
        return VALIDATE_INVALID;
    }
    if (!m_page->IsSavable()) {
        return VALIDATE_ERROR_SHOWN;
    }
    if (m_page->IsDirty()) {
        return VALIDATE_PASS;
    }
    // The status needs a VAAddWizard; under another wizard the page still stays, but without it.
    if (auto *wizard = qobject_cast<VAAddWizard *>(GetWizard())) {
        wizard->ShowDirtyStatus();
    }
    return VALIDATE_STAY;
}

Json::Value VAWizardParamPage::Export()
{
    return m_page->Export();
}

void VAWizardParamPage::Import(const Json::Value &task)
{
    m_page->Import(task, true);
}

void VAWizardParamPage::CommitChange()
{
    m_page->CommitChange();
}

BorvToggleButton *VAWizardParamPage::GetBtnPreview() const
{
    return m_page->GetBtnPreview();
}

void VAWizardParamPage::UpdateBtnPreview()
{
    m_page->UpdateBtnPreview();
}

void VAWizardParamPage::ToggleAnlysViewMode()
{
    m_page->ToggleAnlysViewMode();
}
