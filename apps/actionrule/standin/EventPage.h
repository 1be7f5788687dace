#pragma once
// STAND-IN: the event page of the rule editor, kept least until it is built: it carries the
// rule's "events", "multiEvtSetting" and "evtMinIntvl" through as imported (empty events, AND
// and 0 for a new rule).

#include "apps/actionrule/standin/ActRuleLeastPage.h"

class EventPage : public ActRuleLeastPage
{
    Q_OBJECT
public:
    EventPage(QWidget *parent, ActRulePageMgr *mgr);
    Json::Value Export() const;

signals:
    void SigEventChanged();
};
