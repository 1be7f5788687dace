#pragma once
// The interface editor's "IPv4" page. Two radio buttons choose between DHCP and a fixed address
// (on a server whose Ethernet ports carry a high-availability cluster address: between no and a
// manual cluster address), then the address, subnet mask, gateway and DNS server, the
// default-gateway flag and VLAN (802.1Q) with its ID from 1 to 4094. Its save goes through the
// network-setting helper (GetSetting), not through requests of its own.
//
// - The address fields are enabled only with the second choice, the VLAN ID only with VLAN on;
//   a field that is disabled or hidden never makes the page dirty, and disabling marks it legal.
// - A fixed address must be valid and no broadcast address (BroadcastAddrValidator); a gateway,
//   when given, lies in the address's subnet (GatewayAddrValidator) and is neither the network's
//   nor the broadcast address nor the address itself. While that does not hold the page is
//   locked and its first invalid field names itself (BorvInvalidField).
// - In a cluster, IsLegal also refuses changes the cluster does not allow (gateway or DNS of an
//   interface made a DHCP client at the cluster's creation, disabling its main interface, any
//   VLAN change, an address outside the subnet of the server's own local address): the first
//   such change's field is refused with the cluster's words (no box).
// - With the helper editing the basic settings only, the default-gateway and VLAN rows are hidden.
// GUI thread only.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "apps/system/NetInterfaceInfo.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvCheckBox;
class BorvInfoIcon;
class BorvLineEdit;
class BorvRadioButton;
class NetSettingHelper;
class QLabel;
class SubnetValidator;

class NetworkIPv4 : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    NetworkIPv4(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper);

    // The field checks and, in a cluster, the cluster's rules: the field of the first change the
    // cluster refuses is marked invalid, its refusal as its reason and as the status text
    // (GetHaRefusedField), and the field checks wait until the cluster allows the change.
    bool IsLegal();
    // The field the cluster's rules refused at the last IsLegal, null when none.
    QWidget *GetHaRefusedField() const { return m_haRefused.data(); }
    // The field checks only: a tab switch or a refused save goes to the first invalid field.
    bool IsLocked() override { return !IsFieldsLegal(); }
    // The record with the edited IPv4 values.
    NetInterfaceInfo GetSetting() const;
    // Whether gateway lies inside the network of address and mask and is neither its network
    // nor its broadcast address nor the address itself; false for any text that is no address.
    static bool IsGatewayInNetwork(const QString &address, const QString &mask, const QString &gateway);
    // The cluster's check of the address against the server's local cluster address (made once,
    // on the address field).
    SubnetValidator *GetHaSubnetIpValidator(const QString &address);
    // The cluster's refusals of the present entries, empty when it allows them.
    QStringList HaRefusals();

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    // For tests.
    BorvRadioButton *GetDhcpBox() const { return m_auto; }
    BorvRadioButton *GetManualButton() const { return m_manual; }
    BorvLineEdit *GetAddressEdit() const { return m_ip; }
    BorvLineEdit *GetMaskEdit() const { return m_mask; }
    BorvLineEdit *GetGatewayEdit() const { return m_gateway; }
    BorvLineEdit *GetDnsEdit() const { return m_dns; }
    BorvCheckBox *GetDefaultGatewayBox() const { return m_defaultGateway; }
    BorvCheckBox *GetVlanBox() const { return m_vlan; }
    BorvLineEdit *GetVlanIdEdit() const { return m_vlanId; }

public slots:
    void SlotRdoManualChecked(bool blChecked);
    void SlotChkVlanChecked(bool blChecked);

private:
    struct HaRefusal
    {
        QWidget *field;
        QString text;  // rich text
    };

    bool IsClusterInUse() const { return m_info.blHaIpMode; }
    bool IsFieldsLegal();
    QList<HaRefusal> HaRefusalList();
    void MarkHaRefusal(const HaRefusal *refusal);
    void LoadRecord();

    NetInterfaceInfo m_info;
    QPointer<QWidget> m_haRefused;
    NetSettingHelper *m_helper;
    BorvRadioButton *m_auto = nullptr;
    BorvRadioButton *m_manual = nullptr;
    BorvLineEdit *m_ip = nullptr;
    BorvLineEdit *m_mask = nullptr;
    BorvLineEdit *m_gateway = nullptr;
    BorvLineEdit *m_dns = nullptr;
    BorvCheckBox *m_defaultGateway = nullptr;
    BorvCheckBox *m_vlan = nullptr;
    BorvInfoIcon *m_vlanIcon = nullptr;
    QLabel *m_vlanIdLabel = nullptr;
    BorvLineEdit *m_vlanId = nullptr;
    BorvRevertableGroup m_choices;
    BorvRevertableGroup m_addresses;
    SubnetValidator *m_haSubnet = nullptr;
};
