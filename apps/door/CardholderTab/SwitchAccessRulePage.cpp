/*
 * Turns one pair of radio buttons into two answers: the id of the next page and a bool in the
 * wizard's field. The id decides which pages follow, and the bool later tells
 * DoorCardholderWizard::DoFinish which path to send.
 */
#include "apps/door/CardholderTab/SwitchAccessRulePage.h"

#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/button/BorvRadioButton.h"

const char *const SwitchAccessRulePage::szWizardFieldKey = "UseExistingRule";

SwitchAccessRulePage::SwitchAccessRulePage()
{
    SetPageTitle(StrTable::LoadStr(StrTable::axis_access_controller_access_rule));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // One parent: the two exclude each other.
    m_existing = new BorvRadioButton(StrTable::LoadStr(StrTable::axis_access_controller_choose_exist_rule), content);
    m_new = new BorvRadioButton(StrTable::LoadStr(StrTable::axis_access_controller_create_new_rule), content);
    // The page opens on a choice, the one Next then takes: the server's own rules first.
    m_existing->setChecked(true);
    layout->addWidget(m_existing);
    layout->addWidget(m_new);
    layout->addStretch();
    SetPageContent(content);
}

// The ids 3 and 4 must stay equal to kExistingRulePage and kRuleInfoPage in DoorCardholderWizard,
// which declares them separately; a change on one side alone would lead Next to the wrong page.
int SwitchAccessRulePage::NextId()
{
    return m_existing->isChecked() ? kExistingRuleId : kNewRuleId;
}

WIZARD_VALIDATE_RESULT SwitchAccessRulePage::ValidatePage()
{
    emit SigFieldChanged(QString::fromLatin1(szWizardFieldKey), m_existing->isChecked());
    return VALIDATE_PASS;
}
