#pragma once
// STAND-IN: the add-rule wizard, titled as it will be ("Add Action Rule Wizard"), opened by the
// list's Add and the empty list's link. Replaced by the action-rule wizard.

#include "apps/actionrule/standin/ActRuleStandInWindow.h"

class ActRuleWizard : public ActRuleStandInWindow
{
    Q_OBJECT
public:
    explicit ActRuleWizard(const Json::Value &listData);
};
