#pragma once
// STAND-IN: the rule editor, titled as it will be ("Edit Action Rule"), opened by the list's
// Edit and a double click on a row, for the rule of that name. Replaced by the action-rule editor.

#include <QString>

#include "apps/actionrule/standin/ActRuleStandInWindow.h"

class ActRuleEditor : public ActRuleStandInWindow
{
    Q_OBJECT
public:
    ActRuleEditor(const Json::Value &listData, const QString &ruleName);

    const QString &GetRuleName() const { return m_ruleName; }

private:
    QString m_ruleName;
};
