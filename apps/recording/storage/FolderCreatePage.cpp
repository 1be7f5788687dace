#include "apps/recording/storage/FolderCreatePage.h"

#include "apps/recording/storage/StorageInfoForm.h"
#include "strings/StrTable.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvWizard.h"

FolderCreatePage::FolderCreatePage(RecStorageController *controller, QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_device_info));
    setFocusPolicy(Qt::StrongFocus);
    m_form = new StorageInfoForm(STORAGE_INFO_FORM_CREATE, FolderSetting(), this, controller);
    SetPageContent(m_form);
    connect(m_form, &StorageInfoForm::SigStartLoad, this, &FolderCreatePage::SlotMask);
    connect(m_form, &StorageInfoForm::SigClearMask, this, &FolderCreatePage::SlotUnMask);
}

WIZARD_VALIDATE_RESULT FolderCreatePage::ValidatePage()
{
    if (m_form->Validate()) {
        return VALIDATE_PASS;
    }
    if (!m_form->IsNameInUse() || !GetWizard()) {
        return VALIDATE_INVALID;
    }
    BorvInvalidField::Reveal(m_form->GetNameEdit());
    GetWizard()->GetBottomBar()->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_common_name_repetition),
                                                 BorvStatusWidget::kStatusShowMs);
    return VALIDATE_STAY;
}

FolderSetting FolderCreatePage::GetFolderSetting() const
{
    return m_form->GenFolderSetting();
}

void FolderCreatePage::Export(Json::Value &params) const
{
    m_form->Export(params);
}

void FolderCreatePage::SlotMask()
{
    MaskWithStatus(STATUS_LOADING);
}

void FolderCreatePage::SlotUnMask()
{
    UnmaskWithClear();
}
