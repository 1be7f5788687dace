#include "apps/cms/AddBatchListWizardPage.h"

#include "apps/cms/AddBatchListPage.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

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
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cms_select_one_server), ICON_TYPE_NONE, MSG_BTNS_OK);
    return VALIDATE_ERROR_SHOWN;
}
