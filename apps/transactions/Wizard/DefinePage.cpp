#include "apps/transactions/Wizard/DefinePage.h"

#include <QModelIndex>

#include <json/json.h>

#include "apps/transactions/Wizard/EmitJsonField.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "strings/StrTable.h"
#include "widget/input/BorvInvalidField.h"

DefinePage::DefinePage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::transactions_def_tab));
    m_page = new TransWizardDefinitionPage(this);
    SetPageContent(m_page);
}

void DefinePage::InitializePage()
{
    if (!m_initialised) {
        m_page->InitItem(QModelIndex());
        m_initialised = true;
    }
    m_page->StartConnection();
}

void DefinePage::CleanupPage()
{
    m_page->StopConnection();
}

WIZARD_VALIDATE_RESULT DefinePage::ValidatePage()
{
    if (!m_page->ValidateValue()) {
        // Named here rather than by the wizard's first marked field of the step: the encoding
        // marked after a collection error stands before the table and does not hold it back.
        QWidget *field = m_page->GetInvalidField();
        if (!field) {
            return VALIDATE_INVALID;
        }
        BorvInvalidField::Reveal(field);
        BorvInvalidField::ShowStatus(field, BorvInvalidField::Message(field));
        return VALIDATE_STAY;
    }
    Json::Value object(Json::objectValue);
    m_page->FillParams(object);
    EmitJsonField(this, object);
    return VALIDATE_PASS;
}
