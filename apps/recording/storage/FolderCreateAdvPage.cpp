#include "apps/recording/storage/FolderCreateAdvPage.h"

#include "apps/recording/storage/StorageAdvForm.h"
#include "strings/StrTable.h"

FolderCreateAdvPage::FolderCreateAdvPage(StorageFormHelper *helper, QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_advanced));
    setFocusPolicy(Qt::StrongFocus);
    m_form = new StorageAdvForm(STORAGE_INFO_FORM_CREATE, FolderSetting(), this, helper);
    SetPageContent(m_form);
}

WIZARD_VALIDATE_RESULT FolderCreateAdvPage::ValidatePage()
{
    return m_form->IsLegal() ? VALIDATE_PASS : VALIDATE_INVALID;
}

void FolderCreateAdvPage::Export(Json::Value &params) const
{
    m_form->Export(params);
}
