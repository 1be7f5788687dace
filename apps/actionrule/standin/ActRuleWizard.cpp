/*
 * Passes the add-rule title and the rule array to the base window.
 */
#include "apps/actionrule/standin/ActRuleWizard.h"

#include "strings/StrTable.h"

ActRuleWizard::ActRuleWizard(const Json::Value &listData)
    : ActRuleStandInWindow(StrTable::LoadStr(StrTable::action_rule_add_rule_wizard), listData)
{
}
