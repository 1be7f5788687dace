/*
 * Maps mini widget indexes to string keys and back, turns network interface ids into display text,
 * and answers queries about the resource monitor in the open panel. An id is named in stages:
 * NetId2String cuts off tunnel marks, WholeIdText tries the names that stand for a whole id, and
 * PortText splits what is left into prefix and port number. Two static maps lead from prefix to
 * kind and from kind to text. The monitor is looked up again at each query and no pointer to it is
 * kept.
 */
#include "desktop/miniwidget/MiniWidgetUtils.h"

#include <QMap>
#include <QRegularExpression>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/window/BorvAppWindow.h"

namespace MiniWidgetUtilsLocal {
// The position of a key is its MINI_WIDGET_INDEX value. A new widget needs its key at the matching
// place, and the range ends in both mapping functions must move with it.
const char *const kKeys[] = {"BORV.VTRY.App.HomeMode.Widget", "BORV.VTRY.App.Client.Widget",
                             "BORV.VTRY.App.ResourceMonitor.Widget"};

// The key is the id without VLAN suffix and trailing digits, compared whole: "ovs_eth0" is looked
// up as "ovs_eth" and so cannot be taken for "eth". Each kind on the right needs an entry in
// TypeLangMapmap.
const QMap<QString, QString> &PrefixTypeMap()
{
    static const QMap<QString, QString> map{
        {QStringLiteral("eth"), QStringLiteral("lan")},
        {QStringLiteral("br"), QStringLiteral("bridge")},
        {QStringLiteral("ovs_eth"), QStringLiteral("ovseth")},
        {QStringLiteral("ovs_bond"), QStringLiteral("ovsbond")},
        {QStringLiteral("wlan"), QStringLiteral("wificlient")},
        {QStringLiteral("gwlan"), QStringLiteral("wifiguest")},
        {QStringLiteral("bond"), QStringLiteral("bond")},
        {QStringLiteral("ppp"), QStringLiteral("pppoe")},
        {QStringLiteral("lbr"), QStringLiteral("local_bridge")},
        {QStringLiteral("gbr"), QStringLiteral("guest_bridge")},
        {QStringLiteral("ap"), QStringLiteral("wifiap")},
        {QStringLiteral("usbmodem"), QStringLiteral("usbmodem")},
    };
    return map;
}

const QMap<QString, StrTable::StringID> &TypeLangMapmap()
{
    static const QMap<QString, StrTable::StringID> map{
        {QStringLiteral("lan"), StrTable::rsrcmonitor_tcpip_lan_port},
        {QStringLiteral("wan"), StrTable::rsrcmonitor_if_internet},
        {QStringLiteral("ovseth"), StrTable::rsrcmonitor_tcpip_lan_port},
        {QStringLiteral("ovsbond"), StrTable::rsrcmonitor_if_bond},
        {QStringLiteral("wificlient"), StrTable::rsrcmonitor_if_wireless},
        {QStringLiteral("wifiguest"), StrTable::rsrcmonitor_ap_guest_network},
        {QStringLiteral("bond"), StrTable::rsrcmonitor_if_bond},
        {QStringLiteral("pppoe"), StrTable::rsrcmonitor_leaf_pppoe},
        {QStringLiteral("bridge"), StrTable::rsrcmonitor_tcpip_lan_port},
        {QStringLiteral("local_bridge"), StrTable::rsrcmonitor_if_wireless_lan},
        {QStringLiteral("guest_bridge"), StrTable::rsrcmonitor_ap_guest_network},
        {QStringLiteral("wifiap"), StrTable::rsrcmonitor_if_hotspot},
        {QStringLiteral("usbmodem"), StrTable::rsrcmonitor_usbmodem_name},
        {QStringLiteral("vpn"), StrTable::rsrcmonitor_app_name},
        {QStringLiteral("docker"), StrTable::rsrcmonitor_docker},
    };
    return map;
}

QString TypeText(const QString &type)
{
    // value() does not report a missing kind but yields a default-constructed StringID, so pass
    // only kinds that the map holds.
    return StrTable::LoadStr(TypeLangMapmap().value(type));
}

// The kinds an id names whole, before any tunnel is looked for: the kind's text in text, false
// for none. hasDcrvm: the id contains "dcrvm".
bool WholeIdText(const QStringRef &id, bool hasDcrvm, QString &text)
{
    // ppp200 to ppp399 are VPN links and ppp100 to ppp199 USB modems. Other ids such as "ppp0"
    // match neither, and PortText then names them as PPPoE by their prefix.
    static const QRegularExpression vpnPpp(QStringLiteral("^ppp[2-3][0-9]{2}$"));
    static const QRegularExpression mobilePpp(QStringLiteral("^ppp1[0-9]{2}$"));
    // The PPP patterns are six characters long: longer ids are not handed to the expressions,
    // which would check the whole text first.
    const bool pppLength = id.size() == 6;
    const char *type = nullptr;
    if (id == QLatin1String("tun0") || (pppLength && vpnPpp.match(id).hasMatch())) {
        type = "vpn";
    } else if (id == QLatin1String("docker0") || hasDcrvm) {
        type = "docker";
    } else if (pppLength && mobilePpp.match(id).hasMatch()) {
        type = "usbmodem";
    } else if (id == QLatin1String("pppoe")) {
        type = "pppoe";
    }
    // On false the caller's text is left untouched.
    if (!type) {
        return false;
    }
    text = TypeText(QString::fromLatin1(type));
    return true;
}

// An id by its prefix and port number ("eth1": the second LAN port); "(unknown) <id>" for an
// unknown prefix.
QString PortText(const QString &id, int maxLanPort)
{
    static const QRegularExpression vlan(QStringLiteral("\\.\\d+$"));
    static const QRegularExpression trailingDigits(QStringLiteral("\\d+$"));
    static const QRegularExpression nonDigits(QStringLiteral("\\D+"));
    // The VLAN suffix must go first. "eth1.20" becomes "eth1", then prefix "eth" and port "1";
    // with the suffix still there, the prefix would be "eth1." and the port "120".
    QString withoutVlan = id;
    withoutVlan.remove(vlan);
    QString prefix = withoutVlan;
    prefix.remove(trailingDigits);
    QString port = withoutVlan;
    port.remove(nonDigits);

    const auto type = PrefixTypeMap().constFind(prefix);
    if (type == PrefixTypeMap().constEnd()) {
        return QStringLiteral("(unknown) ") + id;
    }
    const QString text = TypeText(type.value());
    // With at most one LAN port, or an unknown count passed as 0, a number would tell nothing, so
    // "eth0" gets the bare text. With two ports it gets the text followed by 1.
    if ((type.value() == QLatin1String("lan") || type.value() == QLatin1String("wan")) && maxLanPort <= 1) {
        return text;
    }
    // These kinds are shown without a number, whatever digits the id carries.
    static const QStringList alone{QStringLiteral("pppoe"), QStringLiteral("bridge"), QStringLiteral("local_bridge"),
                                   QStringLiteral("guest_bridge"), QStringLiteral("usbmodem")};
    if (alone.contains(type.value())) {
        return text;
    }
    bool ok = false;
    // Ports count from 0 in the id and from 1 on screen, so "bond1" is shown as 2. An id without
    // digits, such as "bond", fails the conversion and is shown as 1.
    const int number = port.toInt(&ok, 10);
    return QStringLiteral("%1 %2").arg(text).arg((ok ? number : 0) + 1);
}

// Null without a window manager, an open panel or a monitor in it. Only the first panel is
// searched, through all its nested children. The panel's widget tree owns the result, so use it at
// once and do not store it.
ResourceMonitorMiniWidget *FindResourceMonitor()
{
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return nullptr;
    }
    const QList<BorvAppWindow *> panels = windows->RetrieveAppListByType(APP_DESKTOP_WIDGET_PANEL, 0);
    if (panels.isEmpty()) {
        return nullptr;
    }
    return panels.first()->findChild<ResourceMonitorMiniWidget *>();
}
}  // namespace MiniWidgetUtilsLocal

using namespace MiniWidgetUtilsLocal;

// An index out of range is logged and answered with the home mode key, so the caller cannot tell
// the failure from the result.
QString MiniWidgetUtils::MapIndexToKey(const MINI_WIDGET_INDEX &index)
{
    if (index < MINI_WIDGET_HOME_MODE || index > MINI_WIDGET_RESOURCE_MONITOR) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Mini widget index [%d] can not be mapped to mini widget key",
                 static_cast<int>(index));
        return QString::fromLatin1(kKeys[MINI_WIDGET_HOME_MODE]);
    }
    return QString::fromLatin1(kKeys[index]);
}

// The match is exact, including case. An unknown or empty key is logged and becomes the home mode
// index, so a caller that must reject such keys has to check them beforehand.
MINI_WIDGET_INDEX MiniWidgetUtils::MapKeyToIndex(const QString &key)
{
    for (int i = MINI_WIDGET_HOME_MODE; i <= MINI_WIDGET_RESOURCE_MONITOR; ++i) {
        if (key == QLatin1String(kKeys[i])) {
            return static_cast<MINI_WIDGET_INDEX>(i);
        }
    }
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Mini widget key [%s] can not be mapped to mini widget index",
             key.toUtf8().constData());
    return MINI_WIDGET_HOME_MODE;
}

QString MiniWidgetUtils::NetId2String(const QString &netId)
{
    BorvSessionData *session = GlobalStore::GetSession();
    // Without a session the count is 0, which makes PortText leave LAN ports unnumbered.
    return NetId2String(netId, session ? session->GetIntData(QStringLiteral("MAX_LAN_PORT"), 0) : 0);
}

QString MiniWidgetUtils::NetId2String(const QString &netId, int maxLanPort)
{
    // "6in4-" anywhere in an id makes it a tunnel over the id after its first five characters,
    // named by the same rules and followed by "(Tunnel)". An id from a server may nest that to
    // any depth: the levels are unwrapped in a loop over one copy of the id, and the next "6in4-"
    // and the last "dcrvm" are each searched for once, so a long id costs linear time.
    const QLatin1String tunnelMark("6in4-");
    // The rest of the id from offset on contains "dcrvm" exactly when the last occurrence starts
    // at or after offset. This one search therefore serves every level, and -1 never passes the
    // test.
    const int lastDcrvm = netId.lastIndexOf(QLatin1String("dcrvm"));
    int offset = 0;
    int markAt = netId.indexOf(tunnelMark);
    int tunnels = 0;
    QString text;
    bool named = WholeIdText(netId.midRef(offset), lastDcrvm >= offset, text);
    // "6in4-eth0" has its mark at 0: offset becomes 5, tunnels 1, and no further mark is found.
    // "eth0" is no whole name, so the loop ends and PortText names it. A whole name found at any
    // level stops the unwrapping, even with marks still ahead.
    while (!named && markAt >= 0) {
        offset = qMin(offset + 5, netId.size());
        ++tunnels;
        // A mark still ahead of offset stays valid and is not searched for again. Five characters
        // are cut per level wherever the mark stands, so offset may need several turns to reach
        // it.
        if (markAt < offset) {
            markAt = netId.indexOf(tunnelMark, offset);
        }
        named = WholeIdText(netId.midRef(offset), lastDcrvm >= offset, text);
    }
    if (!named) {
        text = PortText(netId.mid(offset), maxLanPort);
    }
    // One suffix is added for each level unwrapped, so two nested tunnels end in
    // "(Tunnel)(Tunnel)". Reserving the full length first avoids growing the string again and
    // again.
    if (tunnels > 0) {
        const QString tunnel = QLatin1Char('(') + StrTable::LoadStr(StrTable::rsrcmonitor_leaf_tunnel) + QLatin1Char(')');
        text.reserve(text.size() + tunnels * tunnel.size());
        for (int i = 0; i < tunnels; ++i) {
            text += tunnel;
        }
    }
    return text;
}

// Empty when no resource monitor is open.
QString MiniWidgetUtils::GetCurNetIfName()
{
    ResourceMonitorMiniWidget *monitor = FindResourceMonitor();
    return monitor ? monitor->GetCurNetIfName() : QString();
}

// True only for a monitor that exists and is minimised; a closed panel or a removed monitor gives
// false.
bool MiniWidgetUtils::IsShowTaskbarResourceMonitor()
{
    ResourceMonitorMiniWidget *monitor = FindResourceMonitor();
    return monitor && monitor->IsMinimized();
}
