/*
 * Carries the three event members and exports them all every time, so a rule that lacks them gives
 * an empty array and two zeros.
 */
#include "apps/actionrule/standin/EventPage.h"

#include "core/VTRYJson.h"
#include "strings/StrTable.h"

EventPage::EventPage(QWidget *parent, ActRulePageMgr *mgr)
    : ActRuleLeastPage(parent, mgr, StrTable::LoadStr(StrTable::action_rule_event),
                       {QStringLiteral("events"), QStringLiteral("multiEvtSetting"), QStringLiteral("evtMinIntvl")})
{
}

Json::Value EventPage::Export() const
{
    Json::Value out(Json::objectValue);
    const Json::Value *events = VTRYJson::FindMember(m_values, "events");
    // An "events" member that is not an array is replaced by an empty one.
    out["events"] = events && events->isArray() ? *events : Json::Value(Json::arrayValue);
    out["multiEvtSetting"] = JsonIn(m_values, "multiEvtSetting", 0);
    out["evtMinIntvl"] = JsonIn(m_values, "evtMinIntvl", 0);
    return out;
}
