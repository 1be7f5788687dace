/*
 * Picks the window's tabs from two flags and reads a shortcut's two numeric fields, with -1
 * standing for an absent one.
 */
#include "apps/cms/CMSWindowRules.h"

#include "core/VTRYJson.h"

QList<CMSWindowRules::Tab> CMSWindowRules::Tabs(bool host, bool failoverAddon)
{
    // Tested first, so failoverAddon has no effect when host is false.
    if (!host) {
        return {TAB_SERVER, TAB_ADVANCED};
    }
    if (failoverAddon) {
        return {TAB_REC_SERVER, TAB_FAILOVER_SERVER, TAB_FAILOVER_SETTING, TAB_MIGRATION, TAB_ADVANCED};
    }
    return {TAB_REC_SERVER, TAB_MIGRATION, TAB_ADVANCED};
}

int CMSWindowRules::ShortcutItemId(const Json::Value &param)
{
    return JsonIn(param, "itemId", -1);
}

int CMSWindowRules::ShortcutTabInfo(const Json::Value &param)
{
    return JsonIn(param, "tabInfo", -1);
}
