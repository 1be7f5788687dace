#pragma once
// Shared helpers of the desktop mini widgets and their panel: the kinds of mini widget and the
// persistent keys under which the panel stores them, the display name of a server network
// interface (eth1 -> "LAN 2", ppp150 -> "Mobile", 6in4-eth0 -> "LAN 1(Tunnel)"), and two
// questions about the host's open widget panel asked by the taskbar: the interface chosen in
// its resource monitor and whether that monitor is minimised.
//
// Keys are compared case-sensitively; an unknown index or key is logged (category taskbar) and
// gives the home-mode entry. NetId2String never fails: an id no rule knows reads
// "(unknown) <id>". The LAN port count comes from the session data ("MAX_LAN_PORT", 0 when
// absent). Static functions only; GUI thread only.

#include <QString>

enum MINI_WIDGET_INDEX : int
{
    MINI_WIDGET_HOME_MODE = 0,
    MINI_WIDGET_CLIENT_STATUS = 1,
    MINI_WIDGET_RESOURCE_MONITOR = 2,
};

class MiniWidgetUtils
{
public:
    MiniWidgetUtils() = delete;

    static QString MapIndexToKey(const MINI_WIDGET_INDEX &index);
    static MINI_WIDGET_INDEX MapKeyToIndex(const QString &key);
    static QString NetId2String(const QString &netId);
    // The same rules with an explicit LAN port count (NetId2String reads the session's).
    static QString NetId2String(const QString &netId, int maxLanPort);
    static QString GetCurNetIfName();
    static bool IsShowTaskbarResourceMonitor();
};
