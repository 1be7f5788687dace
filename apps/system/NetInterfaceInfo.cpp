/*
 * Fills the editable record of one interface from the item roles of its list row.
 */
#include "apps/system/NetInterfaceInfo.h"

// An invalid index, or a role the row does not hold, gives an empty QVariant, which converts to an
// empty text, false or 0. The member defaults do not survive that: strStatus becomes empty instead
// of "connected".
void NetInterfaceInfo::SetDataByIndex(const QModelIndex &index)
{
    strIfName = index.data(NET_ROLE_IFNAME).toString();
    strIp = index.data(NET_ROLE_IP).toString();
    strHaLocalIp = index.data(NET_ROLE_HA_LOCAL_IP).toString();
    strMask = index.data(NET_ROLE_MASK).toString();
    strGateway = index.data(NET_ROLE_GATEWAY).toString();
    strDns = index.data(NET_ROLE_DNS).toString();
    strStatus = index.data(NET_ROLE_STATUS).toString();
    blUseDhcp = index.data(NET_ROLE_USE_DHCP).toBool();
    blDefaultGateway = index.data(NET_ROLE_DEFAULT_GATEWAY).toBool();
    blEnableVlan = index.data(NET_ROLE_ENABLE_VLAN).toBool();
    blEnableHaIp = index.data(NET_ROLE_ENABLE_HA_IP).toBool();
    blHaIpMode = index.data(NET_ROLE_HA_IP_MODE).toBool();
    blMainHaIp = index.data(NET_ROLE_MAIN_HA_IP).toBool();
    vlanId = index.data(NET_ROLE_VLAN_ID).toInt();
    mtu = index.data(NET_ROLE_MTU).toInt();
    ifType = index.data(NET_ROLE_TYPE).toInt();
}
