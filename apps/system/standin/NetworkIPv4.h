#pragma once
// Stand-in: the interface editor's "IPv4" page until the IPv4 page of the network-setting issue
// (with its address validators) replaces it. It edits the interface's DHCP flag, address, mask,
// gateway, DNS server and default-gateway flag. A fixed address needs a valid address and mask,
// the address no broadcast address (BroadcastAddrValidator), and a gateway (when given) in the
// address's subnet (GatewayAddrValidator) that is neither the network's nor the broadcast
// address nor the address itself; while that does not hold the page is locked and
// its first invalid field names itself (BorvInvalidField). GUI thread only.

#include <QWidget>

#include "apps/system/NetInterfaceInfo.h"
#include "widget/BorvLockable.h"
#include "widget/BorvRevertableGroup.h"

class BorvCheckBox;
class BorvLineEdit;
class NetSettingHelper;

class NetworkIPv4 : public QWidget, public BorvRevertableGroup, public BorvLockable
{
    Q_OBJECT
public:
    NetworkIPv4(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper);

    bool IsLegal();
    bool IsLocked() override { return !IsLegal(); }
    // The record with the edited IPv4 values.
    NetInterfaceInfo GetSetting() const;
    // Whether gateway lies inside the network of address and mask and is neither its network
    // nor its broadcast address nor the address itself; false for any text that is no address.
    static bool IsGatewayInNetwork(const QString &address, const QString &mask, const QString &gateway);

    // For tests.
    BorvCheckBox *GetDhcpBox() const { return m_dhcp; }
    BorvLineEdit *GetAddressEdit() const { return m_ip; }
    BorvLineEdit *GetMaskEdit() const { return m_mask; }
    BorvLineEdit *GetGatewayEdit() const { return m_gateway; }
    BorvLineEdit *GetDnsEdit() const { return m_dns; }
    BorvCheckBox *GetDefaultGatewayBox() const { return m_defaultGateway; }

private:
    void UpdateEnabled();

    NetInterfaceInfo m_info;
    BorvCheckBox *m_dhcp = nullptr;
    BorvLineEdit *m_ip = nullptr;
    BorvLineEdit *m_mask = nullptr;
    BorvLineEdit *m_gateway = nullptr;
    BorvLineEdit *m_dns = nullptr;
    BorvCheckBox *m_defaultGateway = nullptr;
};
