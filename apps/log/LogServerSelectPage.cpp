#include "apps/log/LogServerSelectPage.h"

#include "apps/log/LogServerMultiSelectForm.h"
#include "strings/StrTable.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvTable.h"

LogServerSelectPage::LogServerSelectPage(QWidget *parent) : BorvWizardPage(parent)
{
    m_form = new LogServerMultiSelectForm(this);
    SetPageTitle(StrTable::LoadStr(StrTable::log_batch_servers_title));
    SetPageContent(m_form);
}

void LogServerSelectPage::InitializePage()
{
    if (!m_validated) {
        m_form->UpdateServerTable();
        return;
    }
    m_validated = false;
}

WIZARD_VALIDATE_RESULT LogServerSelectPage::ValidatePage()
{
    const QString ids = m_form->GetSelectedCrvIds();
    if (ids.isEmpty()) {
        // Said in the status line and beside the table, ready for a tick: a box would cover it.
        BorvInvalidField::RefuseChoice(m_form->GetTable(),
                                       StrTable::LoadStr(StrTable::log_batch_select_server));
        return VALIDATE_STAY;
    }
    if (m_form->HasHiddenSelection()) {
        // Settings must not go to servers the user cannot see: show them all first.
        m_form->ClearKeyword();
        return VALIDATE_STAY;
    }
    emit SigFieldChanged(QStringLiteral("crvIds"), ids);
    m_validated = true;
    return VALIDATE_PASS;
}
