/*
 * Hosts the manager's information page in the add wizard and lets the slave mode decide both the
 * next page and what the connection test leads to.
 */
#include "apps/cms/CMSWizardPageInfo.h"

#include "apps/cms/CMSPageInfo.h"
#include "apps/cms/CMSPageMgr.h"
#include "strings/StrTable.h"

CMSWizardPageInfo::CMSWizardPageInfo(QWidget *parent, CMSPageMgr *mgr) : BorvWizardPage(nullptr), m_mgr(mgr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::cms_information));
    m_page = mgr->GetInfoPage(this);
    SetPageContent(m_page);
    setParent(parent);
}

int CMSWizardPageInfo::NextId()
{
    // Slave mode 0 goes on to page 1; another mode, or a null manager, gives -1.
    return m_mgr && m_mgr->GetSlaveMode() == 0 ? 1 : -1;
}

WIZARD_VALIDATE_RESULT CMSWizardPageInfo::ValidatePage()
{
    m_page->ValidateLineEdit();
    // Illegal input stops here, before the mask goes up and a request is sent.
    if (!m_page->IsLegal()) {
        return VALIDATE_INVALID;
    }
    MaskWithStatus(STATUS_LOADING);
    m_page->SendTestWebapi(m_mgr->GetSlaveMode() == 0 ? CMSPageInfo::TEST_GO_NEXT
                                                      : CMSPageInfo::TEST_THEN_SAVE);
    return VALIDATE_PENDING;
}
