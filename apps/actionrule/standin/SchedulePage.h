#pragma once
// STAND-IN: the schedule page of the rule editor, kept least until it is built: it carries the
// rule's "actSchedule" through (every slot on for a new rule), exporting each slot marked "5"
// (taken by another rule) as "0", and shows or hides the note on taken slots.

#include "apps/actionrule/standin/ActRuleLeastPage.h"

class SchedulePage : public ActRuleLeastPage
{
    Q_OBJECT
public:
    SchedulePage(QWidget *parent, ActRulePageMgr *mgr);
    Json::Value Export() const;
    void SetNoteVisible(bool visible) { m_noteVisible = visible; }
    bool IsNoteVisible() const { return m_noteVisible; }
    // The schedule as imported last, marks included.
    QString GetMarkedSchedule() const;

private:
    bool m_noteVisible = false;
};
