/*
 * Keeps the schedule text with its marks in m_values and clears the marks only in the exported
 * copy.
 */
#include "apps/actionrule/standin/SchedulePage.h"

#include "core/VTRYJson.h"
#include "strings/StrTable.h"

SchedulePage::SchedulePage(QWidget *parent, ActRulePageMgr *mgr)
    : ActRuleLeastPage(parent, mgr, StrTable::LoadStr(StrTable::action_rule_schedule), {QStringLiteral("actSchedule")})
{
}

QString SchedulePage::GetMarkedSchedule() const
{
    const std::string text = JsonIn(m_values, "actSchedule", "");
    // A missing or empty schedule counts as 336 slots, all on.
    return text.empty() ? QString(336, QLatin1Char('1')) : QString::fromStdString(text);
}

Json::Value SchedulePage::Export() const
{
    QString text = GetMarkedSchedule();
    // For example "1501" is exported as "1001".
    text.replace(QLatin1Char('5'), QLatin1Char('0'));
    Json::Value out(Json::objectValue);
    out["actSchedule"] = text.toStdString();
    return out;
}
