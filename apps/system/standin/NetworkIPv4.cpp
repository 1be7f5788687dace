/*
 * Edits one interface's IPv4 values in a form and hands them back as a changed copy of the record
 * it was opened with. The constructor builds the fields, fills them from the record and commits
 * them as the unchanged state. IsLegal first runs each field's validators and then the check
 * across address, mask and gateway. GetSetting copies the fields without checking them, so call
 * IsLegal before using its result.
 */
#include "apps/system/standin/NetworkIPv4.h"

#include <QFormLayout>
#include <QVBoxLayout>
#include <QHostAddress>
#include <QLabel>

#include "apps/system/BroadcastAddrValidator.h"
#include "apps/system/GatewayAddrValidator.h"
#include "strings/StrTable.h"
#include "widget/BorvCheckBox.h"
#include "widget/BorvLineEdit.h"

namespace NetworkIPv4File {
// Leaves out untouched on failure. The protocol test is needed because QHostAddress also accepts
// IPv6 text. The result is in host byte order, which the mask arithmetic below relies on.
bool ReadV4(const QString &text, quint32 &out)
{
    QHostAddress address;
    if (!address.setAddress(text.trimmed()) || address.protocol() != QAbstractSocket::IPv4Protocol) {
        return false;
    }
    out = address.toIPv4Address();
    return true;
}
}  // namespace NetworkIPv4File

NetworkIPv4::NetworkIPv4(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *)
    : QWidget(parent), m_info(info)
{
    m_dhcp = new BorvCheckBox(StrTable::LoadStr(StrTable::system_network_use_dhcp), this);
    m_ip = new BorvLineEdit(this, VTYPE_IPV4_HOST, false);
    m_mask = new BorvLineEdit(this, VTYPE_NETMASK, false);
    m_gateway = new BorvLineEdit(this, VTYPE_IPV4, true);
    m_dns = new BorvLineEdit(this, VTYPE_IPV4, true);
    m_defaultGateway = new BorvCheckBox(StrTable::LoadStr(StrTable::system_usbmodem_set_as_default_gw), this);
    // These validators read other fields as well as their own, so they can only be set up once the
    // address and mask edits exist.
    auto *broadcast = new BroadcastAddrValidator(m_ip);
    broadcast->SetNetmaskEdit(m_mask);
    m_ip->AddValidator(broadcast);
    auto *gateway = new GatewayAddrValidator(m_gateway);
    gateway->SetIpAndNetmaskEdit(m_ip, m_mask);
    m_gateway->AddValidator(gateway);
    auto *outer = new QVBoxLayout(this);
    auto *layout = new QFormLayout;
    outer->addLayout(layout);
    outer->addStretch(1);
    layout->addRow(m_dhcp);
    const std::pair<QString, BorvLineEdit *> rows[] = {
        {StrTable::LoadStr(StrTable::camera_camera_attr_ip), m_ip},
        {StrTable::LoadStr(StrTable::system_network_subnet_mask), m_mask},
        {StrTable::LoadStr(StrTable::system_route_gateway), m_gateway},
        {QStringLiteral("DNS server"), m_dns},
    };
    for (const auto &row : rows) {
        auto *label = new QLabel(row.first, this);
        label->setBuddy(row.second);
        layout->addRow(label, row.second);
        AddRevertable(row.second);
    }
    layout->addRow(m_defaultGateway);
    AddRevertable(m_dhcp);
    AddRevertable(m_defaultGateway);

    m_dhcp->setChecked(info.blUseDhcp);
    m_ip->setText(info.strIp);
    m_mask->setText(info.strMask);
    m_gateway->setText(info.strGateway);
    m_dns->setText(info.strDns);
    m_defaultGateway->setChecked(info.blDefaultGateway);
    // Connected after the box is filled, so the first enabling is done by the direct call below.
    // CommitChange comes last because it takes the values shown at that moment as the ones to
    // compare with and revert to.
    connect(m_dhcp, &QCheckBox::toggled, this, &NetworkIPv4::UpdateEnabled);
    UpdateEnabled();
    CommitChange();
}

// The default-gateway box is not in this list, so it stays editable with DHCP on.
void NetworkIPv4::UpdateEnabled()
{
    const bool fixed = !m_dhcp->isChecked();
    for (BorvLineEdit *edit : {m_ip, m_mask, m_gateway, m_dns}) {
        edit->setEnabled(fixed);
    }
}

bool NetworkIPv4::IsGatewayInNetwork(const QString &address, const QString &mask, const QString &gateway)
{
    using namespace NetworkIPv4File;
    quint32 ip = 0;
    quint32 bits = 0;
    quint32 gw = 0;
    if (!ReadV4(address, ip) || !ReadV4(mask, bits) || !ReadV4(gateway, gw)) {
        return false;
    }
    const quint32 network = ip & bits;
    const quint32 broadcast = network | ~bits;
    return (gw & bits) == network && gw != network && gw != broadcast && gw != ip;
}

bool NetworkIPv4::IsLegal()
{
    if (m_dhcp->isChecked()) {
        return true;
    }
    bool legal = true;
    for (BorvLineEdit *edit : {m_ip, m_mask, m_gateway, m_dns}) {
        // Validate stands before && so that it runs for every field even after one has failed, and
        // each can show its own status.
        legal = edit->Validate() == 0 && legal;
    }
    // Runs only when the single fields hold, since it needs a readable address and mask. An empty
    // gateway is allowed and skips the test.
    if (legal && !m_gateway->text().trimmed().isEmpty() &&
        !IsGatewayInNetwork(m_ip->text(), m_mask->text(), m_gateway->text())) {
        m_gateway->SetStatus(false, QStringLiteral("The gateway must be inside the network of the IP address."), false);
        legal = false;
    }
    return legal;
}

NetInterfaceInfo NetworkIPv4::GetSetting() const
{
    // Starts from the original record so that members this page does not edit keep their values.
    NetInterfaceInfo edited = m_info;
    edited.blUseDhcp = m_dhcp->isChecked();
    edited.strIp = m_ip->text().trimmed();
    edited.strMask = m_mask->text().trimmed();
    edited.strGateway = m_gateway->text().trimmed();
    edited.strDns = m_dns->text().trimmed();
    edited.blDefaultGateway = m_defaultGateway->isChecked();
    return edited;
}
