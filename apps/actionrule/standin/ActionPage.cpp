/*
 * Carries the rule's action array; Export yields an array even when the member is missing or of
 * another type.
 */
#include "apps/actionrule/standin/ActionPage.h"

#include "core/VTRYJson.h"
#include "strings/StrTable.h"

ActionPage::ActionPage(QWidget *parent, ActRulePageMgr *mgr)
    : ActRuleLeastPage(parent, mgr, StrTable::LoadStr(StrTable::action_rule_action), {QStringLiteral("actions")})
{
}

Json::Value ActionPage::Export() const
{
    Json::Value out(Json::objectValue);
    const Json::Value *actions = VTRYJson::FindMember(m_values, "actions");
    out["actions"] = actions && actions->isArray() ? *actions : Json::Value(Json::arrayValue);
    return out;
}

void ActionPage::ResetLensAction()
{
    const Json::Value *actions = VTRYJson::FindMember(m_values, "actions");
    if (!actions || !actions->isArray()) {
        return;
    }
    Json::Value kept(Json::arrayValue);
    for (const Json::Value &action : *actions) {
        const int id = JsonIn(action, "actId", 0);
        // Both conditions have to hold: with source 0 the ids 5 to 8 go while 4 and 9 stay, and id
        // 6 of another source stays too. A missing actSrc reads as -1, so that action is kept.
        if (JsonIn(action, "actSrc", -1) == 0 && id >= 5 && id <= 8) {
            continue;
        }
        kept.append(action);
    }
    m_values["actions"] = kept;
    emit SigActionChanged();
}
