#include "apps/cms/CMSAddWizard.h"

#include "apps/cms/CMSPageInfo.h"
#include "apps/cms/CMSPageMgr.h"
#include "strings/StrTable.h"

CMSAddWizard::CMSAddWizard(int slaveMode, const Json::Value &listData)
    : m_slaveMode(slaveMode), m_listData(listData)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(729, 475);
    SetWizardTitle(StrTable::LoadStr(StrTable::cms_add_wizard));
    m_mgr = new CMSPageMgr(this, slaveMode, m_listData, 0, QString());
    SetPage(CMS_PAGE_INFO, m_mgr->GetWizardPage(CMS_PAGE_INFO, this));
    SetPage(CMS_PAGE_ADV, m_mgr->GetWizardPage(CMS_PAGE_ADV, this));
    connect(m_mgr->InfoPage(), &CMSPageInfo::SigTestGoNextDone, this, &CMSAddWizard::SlotTestGoNextDone);
    connect(m_mgr, &CMSPageMgr::SigSaveDone, this, &CMSAddWizard::SlotSaveDone);
}

void CMSAddWizard::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    m_mgr->DoSaveProcess();
}

void CMSAddWizard::SlotTestGoNextDone(bool blSuccess)
{
    UnmaskWithClear();
    if (blSuccess) {
        GoNext();
    }
}

void CMSAddWizard::SlotSaveDone(bool blSuccess)
{
    UnmaskWithClear();
    if (blSuccess) {
        emit SigSaveSuccess();
        SlotClose();
    }
}
