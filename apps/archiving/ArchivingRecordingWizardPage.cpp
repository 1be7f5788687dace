#include "apps/archiving/ArchivingRecordingWizardPage.h"

#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingRecordingPage.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

ArchivingRecordingWizardPage::ArchivingRecordingWizardPage(QWidget *parent, ArchivingPageMgr *mgr) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_recording));
    m_page = mgr->GetRecordingPage(this);
    SetPageContent(m_page);
    setParent(parent);
}

void ArchivingRecordingWizardPage::InitializePage()
{
    m_page->UpdateRangeFldSet();
    m_page->UpdateSchedule();
}

WIZARD_VALIDATE_RESULT ArchivingRecordingWizardPage::ValidatePage()
{
    if (m_page->IsRangeValid()) {
        return VALIDATE_PASS;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_export_msg_invalid_range), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    return VALIDATE_STAY;
}
