/*
 * Shows the page manager's advanced page as this wizard page's content.
 */
#include "apps/cms/CMSWizardPageAdv.h"

#include "apps/cms/CMSPageAdv.h"
#include "apps/cms/CMSPageMgr.h"
#include "strings/StrTable.h"

CMSWizardPageAdv::CMSWizardPageAdv(QWidget *parent, CMSPageMgr *mgr) : BorvWizardPage(nullptr)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_advanced));
    m_page = mgr->GetAdvPage(this);
    SetPageContent(m_page);
    // The base starts without a parent and gets it only once the content is set.
    setParent(parent);
}
