#include "apps/cms/AddBatchEditWizardPage.h"

#include "apps/cms/AddBatchEditPage.h"

AddBatchEditWizardPage::AddBatchEditWizardPage(QWidget *parent, const QList<CrvRecord> &records,
                                               const QStringList &usedNames)
    : BorvWizardPage(parent)
{
    m_page = new AddBatchEditPage(this, records, usedNames, false);
    SetPageContent(m_page);
}

QString AddBatchEditWizardPage::GetAccount() const
{
    return m_page->GetAccount();
}

QString AddBatchEditWizardPage::GetPasswd() const
{
    return m_page->GetPasswd();
}

QString AddBatchEditWizardPage::GetNewCrvName(const QString &name, const QString &model, bool record)
{
    return m_page->GetNewCrvName(name, model, record);
}

WIZARD_VALIDATE_RESULT AddBatchEditWizardPage::ValidatePage()
{
    return m_page->IsValid() ? VALIDATE_PASS : VALIDATE_INVALID;
}
