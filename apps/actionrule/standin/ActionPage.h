#pragma once
// STAND-IN: the action page of the rule editor, kept least until it is built: it carries the
// rule's "actions" through as imported (none for a new rule).

#include "apps/actionrule/standin/ActRuleLeastPage.h"

class ActionPage : public ActRuleLeastPage
{
    Q_OBJECT
public:
    ActionPage(QWidget *parent, ActRulePageMgr *mgr);
    Json::Value Export() const;
    // Drops the camera movement actions that caused a schedule conflict.
    void ResetLensAction();

signals:
    void SigActionChanged();

public slots:
    void SlotRuleTypeChanged() {}
    void SlotEvtTypeChanged() {}
    void SlotResetInvalidCmbAdoPattern() {}
};
