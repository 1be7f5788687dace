#include "apps/cms/AddBatchListWizardPage.h"

#include "apps/cms/AddBatchListPage.h"
#include "apps/cms/AddBatchListTable.h"
#include "strings/StrTable.h"
#include "widget/input/BorvInvalidField.h"

AddBatchListWizardPage::AddBatchListWizardPage(QWidget *parent, QList<CrvRecord> records) : BorvWizardPage(parent)
{
    m_page = new AddBatchListPage(this, records);
    SetPageContent(m_page);
}

QList<CrvRecord> AddBatchListWizardPage::GetCheckedCrv() const
{
    return m_page->GetCheckedCrv();
}

WIZARD_VALIDATE_RESULT AddBatchListWizardPage::ValidatePage()
{
    if (!m_page->GetCheckedCrv().isEmpty()) {
        return VALIDATE_PASS;
    }
    // Said in the status line and beside the list, ready for a tick: a box would cover it.
    BorvInvalidField::RefuseChoice(m_page->GetTable(), StrTable::LoadStr(StrTable::cms_select_one_server));
    return VALIDATE_STAY;
}
