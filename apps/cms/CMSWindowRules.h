#pragma once
// The window-free rules of the central-management app window (CMSWidget), for its table tests:
// which tabs the signed-in server's role and the failover add-on call for, in order, and which
// list a desktop shortcut belongs to. Static functions; GUI thread.

#include <QStringList>

#include <json/json.h>

class CMSWindowRules
{
public:
    CMSWindowRules() = delete;

    enum Tab : int
    {
        TAB_SERVER = 0,     // recording-server side settings (not a host)
        TAB_REC_SERVER,     // recording-server list
        TAB_FAILOVER_SERVER,
        TAB_FAILOVER_SETTING,
        TAB_MIGRATION,
        TAB_ADVANCED,
    };

    // A host whose model is not the compact "Quillet" one.
    static bool IsHost(bool cmsHost, bool quillet) { return cmsHost && !quillet; }
    static QList<Tab> Tabs(bool host, bool failoverAddon);
    // True: the recording-server tab; false: the failover-server tab. slaveModeOf gives the
    // slave mode of a server id from its own record (a failover does not change it).
    template <typename SlaveModeOf>
    static bool IsRecserverTabShortcut(const Json::Value &param, SlaveModeOf slaveModeOf);
    static int ShortcutItemId(const Json::Value &param);
    static int ShortcutTabInfo(const Json::Value &param);
};

template <typename SlaveModeOf>
bool CMSWindowRules::IsRecserverTabShortcut(const Json::Value &param, SlaveModeOf slaveModeOf)
{
    const int itemId = ShortcutItemId(param);
    if (itemId == -1) {
        const int tab = ShortcutTabInfo(param);
        return tab == -1 || tab == 0;
    }
    return slaveModeOf(itemId) == 0;
}
