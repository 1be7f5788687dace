/*
 * Passes the edit title and the rule array to the base window and keeps the rule's name.
 */
#include "apps/actionrule/standin/ActRuleEditor.h"

#include "strings/StrTable.h"

ActRuleEditor::ActRuleEditor(const Json::Value &listData, const QString &ruleName)
    : ActRuleStandInWindow(StrTable::LoadStr(StrTable::action_rule_edit_rule), listData), m_ruleName(ruleName)
{
}
