/*
 * Builds the form for one interface's IPv4 settings, fills it from the record and hands back an
 * edited copy. The constructor connects the two toggled signals before it calls LoadRecord, so
 * loading also enables the right fields, and the commit at its end makes the loaded values the
 * clean state. IsLegal asks the cluster's rules first and the field checks second, remembering the
 * refused field between calls. GetSetting reads the widgets without checking them, so IsLegal has
 * to come before it.
 */
#include "apps/system/NetworkIPv4.h"

#include <QGridLayout>
#include <QHostAddress>
#include <QLabel>
#include <QTextDocumentFragment>

#include "apps/system/BroadcastAddrValidator.h"
#include "apps/system/GatewayAddrValidator.h"
#include "apps/system/NetSettingHelper.h"
#include "apps/system/SubnetValidator.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"

namespace NetworkIPv4File {
// 802.1Q reserves 0 and 4095; the record uses 0 for "no ID", which LoadRecord shows as an empty
// field.
constexpr int kVlanMin = 1;
constexpr int kVlanMax = 4094;

// An IPv6 text parses in QHostAddress but fails on its protocol. The result is in host byte order,
// ready for plain bit operations with a mask; on failure out keeps its old value.
bool ReadV4(const QString &text, quint32 &out)
{
    QHostAddress address;
    if (!address.setAddress(text.trimmed()) || address.protocol() != QAbstractSocket::IPv4Protocol) {
        return false;
    }
    out = address.toIPv4Address();
    return true;
}

QString LinkTip(StrTable::StringID id)
{
    return QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(id).toHtmlEscaped());
}
}  // namespace NetworkIPv4File

NetworkIPv4::NetworkIPv4(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper)
    : QWidget(parent), m_info(info), m_helper(helper)
{
    using namespace NetworkIPv4File;
    const bool cluster = IsClusterInUse();
    m_auto = new BorvRadioButton(
        StrTable::LoadStr(cluster ? StrTable::system_ha_network_disable : StrTable::system_network_dhcp_auto),
        this);
    m_manual = new BorvRadioButton(StrTable::LoadStr(cluster ? StrTable::system_ha_network_manual
                                                             : StrTable::system_network_manual_config),
                                   this);
    m_ip = new BorvLineEdit(this, VTYPE_IPV4_HOST, false);
    m_mask = new BorvLineEdit(this, VTYPE_NETMASK, false);
    m_gateway = new BorvLineEdit(this, VTYPE_IPV4_HOST, true);
    m_dns = new BorvLineEdit(this, VTYPE_IPV4_HOST, true);
    m_defaultGateway = new BorvCheckBox(StrTable::LoadStr(StrTable::system_usbmodem_set_as_default_gw), this);
    m_vlan = new BorvCheckBox(StrTable::LoadStr(StrTable::system_enable_vlan), this);
    m_vlanId = new BorvLineEdit(this, VTYPE_NUMBER, false);
    m_vlanId->SetIntRange(kVlanMin, kVlanMax);
    // They start disabled because toggled fires only on a change: a record with DHCP and without
    // VLAN calls neither slot, and the fields would stay open.
    for (BorvLineEdit *edit : {m_ip, m_mask, m_gateway, m_dns, m_vlanId}) {
        edit->setEnabled(false);
    }
    auto *broadcast = new BroadcastAddrValidator(m_ip);
    broadcast->SetNetmaskEdit(m_mask);
    m_ip->AddValidator(broadcast);
    auto *gateway = new GatewayAddrValidator(m_gateway);
    gateway->SetIpAndNetmaskEdit(m_ip, m_mask);
    m_gateway->AddValidator(gateway);

    auto *gatewayIcon = new BorvInfoIcon(this);
    gatewayIcon->setToolTip(LinkTip(StrTable::system_route_gateway_warning));
    m_vlanIcon = new BorvInfoIcon(this);
    m_vlanIcon->setToolTip(LinkTip(StrTable::system_vlan_notify));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(0);
    Skin *skin = GetSkinInstance();
    const int widths[] = {
        skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_LEFT_PADDING),
        skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_BTN_WIDTH),
        skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::LABEL_WIDTH),
        skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_EDIT_LINE_WIDTH),
        skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_INFO_ICON_WIDTH),
    };
    for (int column = 0; column < 5; ++column) {
        grid->setColumnMinimumWidth(column, widths[column]);
    }
    grid->addWidget(m_auto, 0, 1, 1, 4);
    grid->addWidget(m_manual, 1, 1, 1, 4);
    const std::pair<StrTable::StringID, BorvLineEdit *> rows[] = {
        {cluster ? StrTable::system_ha_ip : StrTable::camera_camera_attr_ip, m_ip},
        {cluster ? StrTable::system_ha_ip_mask : StrTable::system_network_subnet_mask, m_mask},
        {StrTable::system_route_gateway, m_gateway},
        {StrTable::localdisplay_DNS_server, m_dns},
    };
    // The radio buttons hold rows 0 and 1, so the four entries land on rows 2 to 5. The gateway,
    // as the third, falls on row 4, where its icon is placed by a fixed number; reordering the
    // entries means moving the icon too.
    int row = 2;
    for (const auto &entry : rows) {
        auto *label = new QLabel(LoadStrColon(entry.first), this);
        label->setBuddy(entry.second);
        grid->addWidget(label, row, 2);
        grid->addWidget(entry.second, row, 3);
        ++row;
    }
    grid->addWidget(gatewayIcon, 4, 4, Qt::AlignCenter);
    grid->addWidget(m_defaultGateway, 6, 1, 1, 3);
    grid->addWidget(m_vlan, 7, 1, 1, 3);
    grid->addWidget(m_vlanIcon, 7, 4, Qt::AlignCenter);
    m_vlanIdLabel = new QLabel(LoadStrColon(StrTable::system_vlan_id), this);
    m_vlanIdLabel->setBuddy(m_vlanId);
    grid->addWidget(m_vlanIdLabel, 8, 2);
    grid->addWidget(m_vlanId, 8, 3);
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(5, 1);

    // The VLAN ID joins neither group, because it counts as changed only while VLAN is on, and the
    // addresses only with the second button; IsDirty applies both conditions.
    for (BorvRevertable *member :
         std::initializer_list<BorvRevertable *>{m_auto, m_manual, m_defaultGateway, m_vlan}) {
        m_choices.AddRevertable(member);
    }
    for (BorvLineEdit *edit : {m_ip, m_mask, m_gateway, m_dns}) {
        m_addresses.AddRevertable(edit);
    }
    connect(m_manual, &QAbstractButton::toggled, this, &NetworkIPv4::SlotRdoManualChecked);
    connect(m_vlan, &QAbstractButton::toggled, this, &NetworkIPv4::SlotChkVlanChecked);
    // The hidden widgets still get the record's values in LoadRecord and are read by GetSetting,
    // so these settings go back as they came.
    if (m_helper && m_helper->IsBasicEdit()) {
        for (QWidget *widget : {static_cast<QWidget *>(m_defaultGateway), static_cast<QWidget *>(m_vlan),
                                static_cast<QWidget *>(m_vlanIcon), static_cast<QWidget *>(m_vlanIdLabel),
                                static_cast<QWidget *>(m_vlanId)}) {
            widget->hide();
        }
    }
    LoadRecord();
}

void NetworkIPv4::LoadRecord()
{
    // The two record flags point in opposite directions: the second button stands for a cluster
    // address switched on, or else for DHCP switched off. Outside a cluster, blUseDhcp true gives
    // second = false and checks m_auto.
    const bool second = IsClusterInUse() ? m_info.blEnableHaIp : !m_info.blUseDhcp;
    m_auto->setChecked(!second);
    m_manual->setChecked(second);
    m_ip->setText(m_info.strIp);
    m_mask->setText(m_info.strMask);
    m_gateway->setText(m_info.strGateway);
    m_dns->setText(m_info.strDns);
    m_defaultGateway->setChecked(m_info.blDefaultGateway);
    m_vlan->setChecked(m_info.blEnableVlan);
    // GetSetting's toInt turns the empty text back into 0, so a record without an ID survives
    // unchanged.
    m_vlanId->setText(m_info.vlanId == 0 ? QString() : QString::number(m_info.vlanId));
    CommitChange();
}

// Leaving the second choice also clears error marks from an earlier check, because IsFieldsLegal
// passes over these fields from then on and would not clear them. The texts stay for a switch
// back.
void NetworkIPv4::SlotRdoManualChecked(bool blChecked)
{
    for (BorvLineEdit *edit : {m_ip, m_mask, m_gateway, m_dns}) {
        edit->setEnabled(blChecked);
        if (!blChecked) {
            edit->SetStatus(true, QString(), true);
        }
    }
}

void NetworkIPv4::SlotChkVlanChecked(bool blChecked)
{
    m_vlanId->setEnabled(blChecked);
    if (!blChecked) {
        m_vlanId->SetStatus(true, QString(), true);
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

// The subnet address is set anew at each call. The validator is not handed to AddValidator here;
// HaRefusalList calls its Validate directly and turns a failure into a refusal.
SubnetValidator *NetworkIPv4::GetHaSubnetIpValidator(const QString &address)
{
    if (!m_haSubnet) {
        m_haSubnet = new SubnetValidator(m_ip, m_mask);
    }
    m_haSubnet->SetSubnetIp(address);
    return m_haSubnet;
}

// The order of the checks is a ranking, because IsLegal marks just the first entry. The texts are
// rich text, so the interface name, the field names and the validator's error are escaped on the
// way in.
QList<NetworkIPv4::HaRefusal> NetworkIPv4::HaRefusalList()
{
    QList<HaRefusal> refusals;
    if (!IsClusterInUse()) {
        return refusals;
    }
    const QString name = m_info.strIfName.toHtmlEscaped();
    if (m_info.blUseDhcp) {
        const std::pair<BorvLineEdit *, QString> fields[] = {
            {m_gateway, StrTable::LoadStr(StrTable::system_route_gateway)},
            {m_dns, StrTable::LoadStr(StrTable::localdisplay_DNS_server)},
        };
        for (const auto &field : fields) {
            if (field.first->IsDirty()) {
                refusals.append({field.first, StrTable::LoadStr(StrTable::system_cannot_change_setting_dhcp)
                                                  .replace(QStringLiteral("{0}"), name)
                                                  .replace(QStringLiteral("{1}"), field.second.toHtmlEscaped())});
            }
        }
    }
    if (m_info.blMainHaIp && m_auto->IsDirty()) {
        refusals.append(
            {m_auto, StrTable::LoadStr(StrTable::system_cannot_disable_main_if).replace(QStringLiteral("{0}"), name)});
    }
    if (m_vlan->IsDirty() || m_vlanId->IsDirty()) {
        refusals.append({m_vlan->IsDirty() ? static_cast<QWidget *>(m_vlan) : m_vlanId,
                         StrTable::LoadStr(StrTable::system_not_allow_vlan_setting)});
    }
    if (!m_auto->isChecked()) {
        QString error;
        if (!GetHaSubnetIpValidator(m_info.strHaLocalIp)->Validate(m_ip->text(), error)) {
            refusals.append({m_ip, error.toHtmlEscaped()});
        }
    }
    return refusals;
}

QStringList NetworkIPv4::HaRefusals()
{
    QStringList messages;
    for (const HaRefusal &refusal : HaRefusalList()) {
        messages << refusal.text;
    }
    return messages;
}

bool NetworkIPv4::IsFieldsLegal()
{
    // A bad ID already settles the result; the address fields are validated all the same, so their
    // marks appear in the same pass.
    if (m_vlan->isChecked() && m_vlanId->Validate() != REASON_NONE) {
        if (m_manual->isChecked()) {
            for (BorvLineEdit *edit : {m_ip, m_mask, m_gateway, m_dns}) {
                edit->Validate();
            }
        }
        return false;
    }
    if (!m_manual->isChecked()) {
        return true;
    }
    bool legal = true;
    for (BorvLineEdit *edit : {m_ip, m_mask, m_gateway, m_dns}) {
        // Validate stands left of the && so that it runs for all four fields; the other way round,
        // the first bad field would leave the rest unchecked.
        legal = edit->Validate() == REASON_NONE && legal;
    }
    // Waits until the fields have passed on their own, since it compares three of them and then
    // overwrites the gateway's state. An empty gateway is allowed.
    if (legal && !m_gateway->text().trimmed().isEmpty() &&
        !IsGatewayInNetwork(m_ip->text(), m_mask->text(), m_gateway->text())) {
        m_gateway->SetStatus(false, StrTable::LoadStr(StrTable::common_error_notmatch), false);
        legal = false;
    }
    return legal;
}

// Keeps at most one field marked: the old mark comes off before the new one goes on. Null only
// clears.
void NetworkIPv4::MarkHaRefusal(const HaRefusal *refusal)
{
    // The field of the last refusal is judged anew: its own checks, or no mark at all.
    if (QWidget *before = m_haRefused.data()) {
        before->setProperty("RefusalText", QVariant());
        before->setProperty("InvalidText", QVariant());
        if (auto *edit = qobject_cast<BorvLineEdit *>(before)) {
            edit->Validate();
        } else {
            before->setProperty("Legal", QVariant());
        }
    }
    m_haRefused = refusal ? refusal->field : nullptr;
    if (!refusal) {
        return;
    }
    const QString text = QTextDocumentFragment::fromHtml(refusal->text).toPlainText();
    refusal->field->setProperty("RefusalText", text);
    refusal->field->setProperty("InvalidText", text);
    if (auto *edit = qobject_cast<BorvLineEdit *>(refusal->field)) {
        edit->SetStatus(false, text, false);
    } else {
        refusal->field->setProperty("Legal", false);
    }
}

// MarkHaRefusal gets a pointer into the local list but stores only the field, so nothing dangles
// afterwards. With a refusal present, the && skips IsFieldsLegal, whose checks could overwrite the
// mark just set.
bool NetworkIPv4::IsLegal()
{
    const QList<HaRefusal> refusals = HaRefusalList();
    MarkHaRefusal(refusals.isEmpty() ? nullptr : &refusals.first());
    return refusals.isEmpty() && IsFieldsLegal();
}

NetInterfaceInfo NetworkIPv4::GetSetting() const
{
    NetInterfaceInfo edited = m_info;
    edited.blDefaultGateway = m_defaultGateway->isChecked();
    edited.strIp = m_ip->text().trimmed();
    edited.strMask = m_mask->text().trimmed();
    edited.strGateway = m_gateway->text().trimmed();
    edited.strDns = m_dns->text().trimmed();
    edited.blEnableVlan = m_vlan->isChecked();
    edited.vlanId = m_vlanId->text().toInt();
    // Only the flag the radio buttons stand for is written; in a cluster blUseDhcp keeps its
    // loaded value, and outside one blEnableHaIp does.
    if (IsClusterInUse()) {
        edited.blEnableHaIp = m_manual->isChecked();
    } else {
        edited.blUseDhcp = m_auto->isChecked();
    }
    return edited;
}

void NetworkIPv4::Reset()
{
    Revert();
}

void NetworkIPv4::Revert()
{
    // The choices go back first, so a button that flips has already set the state of its fields
    // when their texts return.
    m_choices.Revert();
    m_addresses.Revert();
    m_vlanId->Revert();
}

// With DHCP loaded, choosing manual and typing an address makes the page dirty; going back to DHCP
// makes it clean again, although the typed text still differs.
bool NetworkIPv4::IsDirty()
{
    return m_choices.IsDirty() || (m_manual->isChecked() && m_addresses.IsDirty()) ||
           (m_vlan->isChecked() && m_vlanId->IsDirty());
}

// m_info stays as it was, so GetSetting and the cluster's rules go on working from the record
// given at construction.
void NetworkIPv4::CommitChange()
{
    m_choices.CommitChange();
    m_addresses.CommitChange();
    m_vlanId->CommitChange();
}
