#pragma once
// The values of the network interface rows of the system-settings window: the page mode of the
// network tab, the item roles of an interface row (one column, one row per interface, bonds
// first), a bond member (BondSlave, carried in a QVariantList under NET_ROLE_SLAVES) and the
// editable record of one interface (NetInterfaceInfo), which the interface editor's pages and the
// network-setting helper exchange by value. Any thread (the model itself is the GUI thread's).

#include <QMetaType>
#include <QModelIndex>
#include <QString>

namespace SysNetwork {
// 0 the network of the server the window works on, 1 a decoder device's own network.
enum PageMode : int
{
    PAGE_MODE_CRVM = 0,
    PAGE_MODE_LMX = 1,
};
}  // namespace SysNetwork

// Item roles of an interface row (the record's JSON key in brackets).
enum NET_ROLE : int
{
    NET_ROLE_DNS = Qt::UserRole + 1,   // text ("dns")
    NET_ROLE_ENABLE_HA_IP,             // bool ("enable_ha_ip")
    NET_ROLE_ENABLE_VLAN,              // bool ("enable_vlan")
    NET_ROLE_GATEWAY,                  // text ("gateway")
    NET_ROLE_IFNAME,                   // text ("ifname")
    NET_ROLE_IP,                       // text ("ip")
    NET_ROLE_IPV6,                     // QStringList ("ipv6"; {"--"} when the record has none)
    NET_ROLE_DEFAULT_GATEWAY,          // bool ("is_default_gateway")
    NET_ROLE_MASK,                     // text ("mask")
    NET_ROLE_MTU,                      // int ("mtu", 1500)
    NET_ROLE_EXPANDED,                 // bool, toggled by the tab
    NET_ROLE_STATUS,                   // text ("status"), the link state key
    NET_ROLE_DISPLAY_NAME,             // text: "LAN 1", "Bond 1" ...
    NET_ROLE_USE_DHCP,                 // bool ("use_dhcp", true)
    NET_ROLE_VLAN_ID,                  // int ("vlan_id")
    NET_ROLE_LINK_TEXT,                // text: "1000 Mbps, Full duplex, MTU 1500" or "--"
    NET_ROLE_TYPE,                     // int: 0 LAN port, 1 bond, 2 other ("type")
    NET_ROLE_SLAVES,                   // QVariantList of BondSlave ("slaves", bonds only)
    NET_ROLE_HA_IP_MODE,               // bool: on Ethernet rows, some Ethernet record has HA on
    NET_ROLE_MAIN_HA_IP,               // bool ("is_main_ha_ip")
    NET_ROLE_HA_LOCAL_IP,              // text ("ha_local_ip")
};

enum NET_IF_TYPE : int
{
    NET_IF_LAN = 0,
    NET_IF_BOND = 1,
    NET_IF_OTHER = 2,
};

struct BondSlave
{
    QString strName;        // the member's display name
    QString strLinkStatus;  // the member's link text
};
Q_DECLARE_METATYPE(BondSlave)

struct NetInterfaceInfo
{
    QString strIfName;
    QString strIp;
    QString strHaLocalIp;
    QString strMask;
    QString strGateway;
    QString strDns;
    QString strStatus = QStringLiteral("connected");
    bool blUseDhcp = false;
    bool blDefaultGateway = false;
    bool blEnableVlan = false;
    bool blEnableHaIp = false;
    bool blHaIpMode = false;
    bool blMainHaIp = false;
    int vlanId = 0;
    int mtu = 0;
    int ifType = 0;

    // Copies the sixteen fields from an interface row.
    void SetDataByIndex(const QModelIndex &index);
};
