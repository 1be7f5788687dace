/*
 * Hosts the page manager's cameras page as a wizard step and lets that page's own check decide
 * whether Next may go on.
 */
#include "apps/archiving/ArchivingCamerasWizardPage.h"

#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingCamerasPage.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

ArchivingCamerasWizardPage::ArchivingCamerasWizardPage(QWidget *parent, ArchivingPageMgr *mgr) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_cameras));
    m_page = mgr->GetCamerasPage(this);
    SetPageContent(m_page);
    setParent(parent);
}

void ArchivingCamerasWizardPage::InitializePage()
{
    // The list comes from the source page's sign-in.
}

WIZARD_VALIDATE_RESULT ArchivingCamerasWizardPage::ValidatePage()
{
    // This also fails when the table holds no camera at all, so an empty list stops here even with
    // "All Cameras" ticked.
    if (m_page->IsLegal()) {
        return VALIDATE_PASS;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::archive_select_one_camera), ICON_TYPE_NONE, MSG_BTNS_OK);
    return VALIDATE_INVALID;
}
