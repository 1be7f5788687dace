#include "apps/system/NetEditIPv6.h"

#include <QGridLayout>

#include "apps/system/Ipv6PrefixLenField.h"
#include "apps/system/NetSettingHelper.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCompounder.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/mixin/BorvListener.h"
#include "widget/window/BorvMsgWidget.h"

namespace NetEditIPv6File {

constexpr int kPrefixMin = 1;
constexpr int kPrefixMax = 128;
// The longest text a field of the page takes (an IPv6 address is at most 39 characters).
constexpr int kMaxFieldText = 64;

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, "")).left(kMaxFieldText);
}

// The part before the first "/", and the part after it (the whole text for both without one).
std::pair<QString, QString> SplitAtSlash(const QString &text)
{
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        return {text, text};
    }
    return {text.left(slash), text.mid(slash + 1)};
}

const QList<NetEditIPv6::FormEntry> kAddressFields = {NetEditIPv6::ENTRY_IP, NetEditIPv6::ENTRY_PREFIX_LENGTH,
                                                      NetEditIPv6::ENTRY_ROUTER, NetEditIPv6::ENTRY_DNS};
const QList<NetEditIPv6::FormEntry> kTunnelFields = {
    NetEditIPv6::ENTRY_LOCAL_ADDR, NetEditIPv6::ENTRY_LOCAL_PREFIX_LENGTH, NetEditIPv6::ENTRY_PREFIX,
    NetEditIPv6::ENTRY_REMOTE_IPV4};

QList<NetEditIPv6::FormEntry> AllEntries()
{
    QList<NetEditIPv6::FormEntry> entries;
    for (int entry = 0; entry < NetEditIPv6::ENTRY_COUNT; ++entry) {
        entries << NetEditIPv6::FormEntry(entry);
    }
    return entries;
}
}  // namespace NetEditIPv6File

NetEditIPv6::NetEditIPv6(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper)
    : NetEditTabBase(parent, info, helper)
{
    InitForm();
    InitReveratble();
}

QString NetEditIPv6::getIPv6Type(const QString &ipv6Type, const QString &routerType,
                                 const Json::Value &routerConfig, const QString &ifname)
{
    if (QString::fromStdString(JsonIn(routerConfig, "wan", "")) == ifname) {
        return routerType == QLatin1String("off") ? ipv6Type : routerType;
    }
    return ipv6Type;
}

bool NetEditIPv6::IsRouterType(const QString &type)
{
    return type == QLatin1String("6in4") || type == QLatin1String("6to4") || type == QLatin1String("native");
}

bool NetEditIPv6::IsTunnelType(const QString &type)
{
    return type == QLatin1String("6in4") || type == QLatin1String("6to4");
}

BorvComboBox *NetEditIPv6::CreateTypeComboBox(QWidget *parent)
{
    auto *combo = new BorvComboBox(parent);
    const std::pair<const char *, StrTable::StringID> types[] = {
        {"off", StrTable::system_ipv6_off},       {"auto", StrTable::system_ipv6_auto},
        {"static", StrTable::system_ipv6_static}, {"6in4", StrTable::system_ipv6_6in4},
        {"6to4", StrTable::system_ipv6_6to4},     {"native", StrTable::system_ipv6_dhcp_pd},
    };
    for (const auto &type : types) {
        combo->addItem(StrTable::LoadStr(type.second), QString::fromLatin1(type.first));
    }
    return combo;
}

void NetEditIPv6::InitForm()
{
    Skin *skin = GetSkinInstance();
    const int labelWidth = skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_EDIT_IPV6_LABEL_WIDTH);
    const int fieldWidth = skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_EDIT_IPV6_FIELD_WIDTH);
    auto edit = [this](LineEditVType type, bool blank) { return new BorvLineEdit(this, type, blank); };
    const std::pair<StrTable::StringID, QWidget *> table[] = {
        {StrTable::system_ipv6_setup, CreateTypeComboBox(this)},
        {StrTable::system_status_ipv6addr, edit(VTYPE_IPV6, false)},
        {StrTable::system_ipv6_prefixleng, edit(VTYPE_NUMBER, false)},
        {StrTable::system_ipv6_router, edit(VTYPE_IPV6, true)},
        {StrTable::system_primary_dns, edit(VTYPE_IPV6, true)},
        {StrTable::system_status_ipv6addr, edit(VTYPE_IPV6, false)},
        {StrTable::system_ipv6_prefixleng, edit(VTYPE_NUMBER, false)},
        {StrTable::system_ipv6_prefix, new Ipv6PrefixLenField(this)},
        {StrTable::system_remote_ipv4_address, edit(VTYPE_IPV4_HOST, false)},
        {StrTable::system_usbmodem_set_as_default_gw,
         new BorvCheckBox(StrTable::LoadStr(StrTable::system_usbmodem_set_as_default_gw), this)},
    };
    // The label column is as wide as the skin asks, or as its longest text needs.
    QList<BorvElideLabel *> labels;
    int labelColumn = labelWidth;
    for (const auto &row : table) {
        if (qobject_cast<BorvCheckBox *>(row.second)) {
            m_rows.append({row.second});
            continue;
        }
        auto *label = new BorvElideLabel(LoadStrColon(row.first), this);
        label->ensurePolished();
        labelColumn = qMax(labelColumn, label->sizeHint().width());
        label->setBuddy(row.second);
        row.second->setFixedWidth(fieldWidth);
        labels << label;
        m_rows.append({label, row.second});
    }
    for (BorvElideLabel *label : qAsConst(labels)) {
        label->setFixedWidth(labelColumn);
    }
    GetField(ENTRY_DEFAULT_GATEWAY)->setFixedWidth(labelColumn + fieldWidth);
    // An IPv6 prefix is 1 to 128 bits long; the range is the fields' reason.
    for (FormEntry entry : {ENTRY_PREFIX_LENGTH, ENTRY_LOCAL_PREFIX_LENGTH}) {
        GetLineEdit(entry)->SetIntRange(NetEditIPv6File::kPrefixMin, NetEditIPv6File::kPrefixMax);
    }
    connect(GetTypeCombo(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NetEditIPv6::SlotTypeChanged);
    auto *listener = new BorvListener(GetLineEdit(ENTRY_PREFIX_LENGTH));
    connect(listener, &BorvListener::SigFocusInListened, this, &NetEditIPv6::SlotFillPrefixLenInitData);
    m_infoIcon = new BorvInfoIcon(this);
    m_infoIcon->setToolTip(
        QStringLiteral("<a>%1</a>")
            .arg(StrTable::LoadStr(StrTable::system_route_gateway_warning).toHtmlEscaped()));
    m_rows[ENTRY_ROUTER].append(m_infoIcon);

    auto *grid = new QGridLayout(this);
    grid->setSpacing(4);
    // The rows start at the skin's left padding, as the IPv4 page's do, not at the tab's edge.
    grid->setContentsMargins(skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_LEFT_PADDING), 0, 0, 0);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(ENTRY_COUNT, 1);
    for (int row = 0; row < m_rows.size(); ++row) {
        const QList<QWidget *> &widgets = m_rows[row];
        if (widgets.size() == 1) {
            grid->addWidget(widgets[0], row, 0, 1, 2);
            continue;
        }
        for (int column = 0; column < widgets.size(); ++column) {
            grid->addWidget(widgets[column], row, column);
        }
    }
    // Until a type is applied the form shows the plain fields, read-only.
    SetFieldVisible(NetEditIPv6File::kTunnelFields, false);
    SetFieldEnable(NetEditIPv6File::kAddressFields + NetEditIPv6File::kTunnelFields, false);
}

void NetEditIPv6::InitReveratble()
{
    for (const QList<QWidget *> &row : m_rows) {
        for (QWidget *widget : row) {
            if (auto *revertable = dynamic_cast<BorvRevertable *>(widget)) {
                AddRevertable(revertable);
                m_revertables.append({widget, revertable});
            }
        }
    }
}

QWidget *NetEditIPv6::GetField(FormEntry entry) const
{
    if (entry < 0 || entry >= m_rows.size() || m_rows[entry].isEmpty()) {
        return nullptr;
    }
    const QList<QWidget *> &row = m_rows[entry];
    return row.size() == 1 ? row[0] : row[1];
}

BorvComboBox *NetEditIPv6::GetTypeCombo() const
{
    return qobject_cast<BorvComboBox *>(GetField(ENTRY_TYPE));
}

BorvLineEdit *NetEditIPv6::GetLineEdit(FormEntry entry) const
{
    QWidget *field = GetField(entry);
    if (auto *prefix = qobject_cast<Ipv6PrefixLenField *>(field)) {
        return prefix->GetLineEdit();
    }
    return qobject_cast<BorvLineEdit *>(field);
}

QVariant NetEditIPv6::GetData(FormEntry entry) const
{
    QWidget *field = GetField(entry);
    if (auto *combo = qobject_cast<BorvComboBox *>(field)) {
        return combo->currentData();
    }
    if (auto *box = qobject_cast<BorvCheckBox *>(field)) {
        return box->isChecked();
    }
    if (BorvLineEdit *edit = GetLineEdit(entry)) {
        return edit->text();
    }
    return QVariant();
}

void NetEditIPv6::SetData(const QMap<FormEntry, QVariant> &data)
{
    for (int entry = 0; entry < m_rows.size(); ++entry) {
        const QVariant value = data.value(FormEntry(entry));
        QWidget *field = GetField(FormEntry(entry));
        if (auto *combo = qobject_cast<BorvComboBox *>(field)) {
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(combo->findData(value.toString()));
        } else if (auto *box = qobject_cast<BorvCheckBox *>(field)) {
            box->setChecked(value.toBool());
        } else if (BorvLineEdit *edit = GetLineEdit(FormEntry(entry))) {
            edit->setText(value.toString());
        }
    }
    SlotConfigureFormByType();
    ConfigFormByHA();
    CommitChange();
}

void NetEditIPv6::SetFieldVisible(const QList<FormEntry> &entries, bool visible)
{
    for (FormEntry entry : entries) {
        for (QWidget *widget : m_rows.value(entry)) {
            widget->setVisible(visible);
        }
    }
}

void NetEditIPv6::SetFieldEnable(const QList<FormEntry> &entries, bool enable)
{
    for (FormEntry entry : entries) {
        const QList<QWidget *> row = m_rows.value(entry);
        for (int i = row.size() == 1 ? 0 : 1; i < row.size(); ++i) {
            row[i]->setEnabled(enable);
        }
    }
}

void NetEditIPv6::ClearFieldInvalid(const QList<FormEntry> &entries)
{
    for (FormEntry entry : entries) {
        if (BorvLineEdit *edit = GetLineEdit(entry)) {
            edit->SetStatus(true, QString(), true);
        } else if (auto *combo = qobject_cast<BorvComboBox *>(GetField(entry))) {
            combo->SetStatus(true);
        }
    }
}

bool NetEditIPv6::IsDefaultGateWay(const QString &type) const
{
    return IsTunnelType(type) ? m_isDefGwRouter : m_isDefGwIPv6;
}

void NetEditIPv6::ConfigFormByHA()
{
    const BorvSessionData *session = GlobalStore::GetSession();
    if (session && session->GetBoolData(QStringLiteral("IS_HA_RUNNING"), false)) {
        SetFieldEnable(NetEditIPv6File::AllEntries(), false);
    }
}

bool NetEditIPv6::IsLegal()
{
    bool legal = true;
    for (int entry = 0; entry < ENTRY_COUNT; ++entry) {
        BorvLineEdit *edit = GetLineEdit(FormEntry(entry));
        // Every field in use is checked, so that each shows its state; the first invalid one is
        // what the editor names.
        if (edit && edit->isEnabled() && edit->isVisibleTo(this) && edit->Validate() != REASON_NONE) {
            legal = false;
        }
    }
    return legal;
}

bool NetEditIPv6::IsDirty()
{
    for (const auto &member : m_revertables) {
        if (member.first->isEnabled() && member.first->isVisibleTo(this) && member.second->IsDirty()) {
            return true;
        }
    }
    return false;
}

QList<int> NetEditIPv6::SendGetWebapi()
{
    using Handler = void (NetEditTabBase::*)(bool, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>);
    Json::Value ipv6(Json::objectValue);
    ipv6["ifname"] = m_info.strIfName.toStdString();
    Json::Value router(Json::objectValue);
    router["wan"] = m_info.strIfName.toStdString();
    const QList<int> ids = {
        Send(QStringLiteral("BORV.Core.Network.IPv6"), QStringLiteral("get"), ipv6,
             static_cast<Handler>(&NetEditIPv6::IPV6CallBack)),
        Send(QStringLiteral("BORV.Core.Network.IPv6.Router"), QStringLiteral("get"), router,
             static_cast<Handler>(&NetEditIPv6::RouterCallBack)),
    };
    BorvWebApiCompounder *group =
        BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotProcessData()), false);
    group->AddReq(ids);
    return ids;
}

void NetEditIPv6::IPV6CallBack(bool, const Json::Value &data, const Json::Value &,
                               QSharedPointer<Destructible>)
{
    m_ipv6Data = data;
}

void NetEditIPv6::RouterCallBack(bool, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    m_routerData = data;
}

void NetEditIPv6::ApplyReply(const Json::Value &ipv6, const Json::Value &router)
{
    m_ipv6Data = ipv6;
    m_routerData = router;
    SlotProcessData();
}

void NetEditIPv6::SlotProcessData()
{
    using namespace NetEditIPv6File;
    m_isDefGwIPv6 = JsonIn(m_ipv6Data, "is_default_gateway", false);
    m_isDefGwRouter = JsonIn(m_routerData, "is_default_gateway", false);
    static const Json::Value kNone(Json::objectValue);
    const Json::Value &config =
        m_routerData.isObject() && m_routerData["config"].isObject() ? m_routerData["config"] : kNone;
    const QString type =
        getIPv6Type(Text(m_ipv6Data, "type"), Text(m_routerData, "type"), config, m_info.strIfName);
    QMap<FormEntry, QVariant> data;
    data[ENTRY_DEFAULT_GATEWAY] = IsDefaultGateWay(type);
    data[ENTRY_TYPE] = type;
    data[ENTRY_IP] = Text(m_ipv6Data, "ip");
    data[ENTRY_PREFIX_LENGTH] = QString::number(JsonIn(m_ipv6Data, "prefix_length", 0));
    data[ENTRY_ROUTER] = Text(m_ipv6Data, "router");
    data[ENTRY_DNS] = Text(m_ipv6Data, "dns");
    if (IsTunnelType(type)) {
        const auto local = SplitAtSlash(Text(config, "local_addr_v6"));
        data[ENTRY_LOCAL_ADDR] = local.first;
        data[ENTRY_LOCAL_PREFIX_LENGTH] = local.second;
        data[ENTRY_PREFIX] = SplitAtSlash(Text(config, "prefix")).first;
        data[ENTRY_REMOTE_IPV4] = Text(config, "remote_addr_v4");
    } else if (type == QLatin1String("native") && config.isMember("prefix")) {
        data[ENTRY_PREFIX] = SplitAtSlash(Text(config, "prefix")).first;
    }
    SetData(data);
}

void NetEditIPv6::SlotConfigureFormByType()
{
    using namespace NetEditIPv6File;
    const QString type = GetData(ENTRY_TYPE).toString();
    m_type = type;
    auto *box = qobject_cast<BorvCheckBox *>(GetField(ENTRY_DEFAULT_GATEWAY));
    if (!box) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "pChkDefGw is null");
        return;
    }
    box->setChecked(IsDefaultGateWay(type));
    const bool router = IsRouterType(type);
    SetFieldVisible(kAddressFields, !router);
    SetFieldVisible(kTunnelFields, router);
    SetFieldEnable(router ? kAddressFields : kTunnelFields, false);
    if (type == QLatin1String("static")) {
        SetFieldEnable(kAddressFields, true);
    } else if (type == QLatin1String("off") || type == QLatin1String("auto")) {
        SetFieldEnable(kAddressFields, false);
        ClearFieldInvalid(AllEntries());
    } else if (type == QLatin1String("6in4")) {
        SetFieldEnable(kTunnelFields, true);
    } else if (type == QLatin1String("6to4") || type == QLatin1String("native")) {
        SetFieldEnable(kTunnelFields, false);
        ClearFieldInvalid(AllEntries());
    } else {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_DEBUG, "Unknown type: %s",
                 qUtf8Printable(type.left(kMaxFieldText)));
    }
}

void NetEditIPv6::SlotTypeChanged()
{
    BorvComboBox *combo = GetTypeCombo();
    if (!combo) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "pCmbType is null");
        return;
    }
    const QString type = combo->currentData().toString();
    if (!IsRouterType(m_type) && IsRouterType(type)) {
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::system_ipv6_tunnel_warning),
                                      ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        connect(box, &BorvMsgWidget::SigYesClicked, this, &NetEditIPv6::SlotConfigureFormByType);
        connect(box, &BorvMsgWidget::SigNoClicked, this, &NetEditIPv6::SlotRevertTypeCmb);
        return;
    }
    SlotConfigureFormByType();
}

void NetEditIPv6::SlotRevertTypeCmb()
{
    BorvComboBox *combo = GetTypeCombo();
    if (!combo) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "pCmbType is null");
        return;
    }
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(combo->findData(m_type));
}

void NetEditIPv6::SlotFillPrefixLenInitData()
{
    BorvLineEdit *edit = GetLineEdit(ENTRY_PREFIX_LENGTH);
    if (!edit) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "pEditPrefixLen is null");
        return;
    }
    if (edit->text().isEmpty()) {
        edit->setText(QStringLiteral("64"));
        edit->Validate();
    }
}

QList<std::pair<QString, Json::Value>> NetEditIPv6::SaveCalls() const
{
    const QString type = GetData(ENTRY_TYPE).toString();
    const std::string ifname = m_info.strIfName.toStdString();
    const bool defaultGateway = GetData(ENTRY_DEFAULT_GATEWAY).toBool();
    QList<std::pair<QString, Json::Value>> calls;
    if (!IsRouterType(type)) {
        Json::Value ipv6(Json::objectValue);
        ipv6["ifname"] = ifname;
        ipv6["type"] = type.toStdString();
        ipv6["is_default_gateway"] = defaultGateway;
        ipv6["force"] = true;
        if (type == QLatin1String("static")) {
            ipv6["ip"] = GetData(ENTRY_IP).toString().toStdString();
            ipv6["prefix_length"] = GetData(ENTRY_PREFIX_LENGTH).toString().toInt();
            ipv6["router"] = GetData(ENTRY_ROUTER).toString().toStdString();
            ipv6["dns"] = GetData(ENTRY_DNS).toString().toStdString();
        }
        calls.append({QStringLiteral("BORV.Core.Network.IPv6"), ipv6});
    }
    Json::Value router(Json::objectValue);
    Json::Value config(Json::objectValue);
    config["wan"] = ifname;
    if (IsRouterType(type)) {
        router["type"] = type.toStdString();
        config["is_default_gateway"] = defaultGateway;
        if (type == QLatin1String("6in4")) {
            config["prefix"] = (GetData(ENTRY_PREFIX).toString() + QStringLiteral("/64")).toStdString();
            config["remote_addr_v4"] = GetData(ENTRY_REMOTE_IPV4).toString().toStdString();
            config["local_addr_v6"] =
                QStringLiteral("%1/%2")
                    .arg(GetData(ENTRY_LOCAL_ADDR).toString(), GetData(ENTRY_LOCAL_PREFIX_LENGTH).toString())
                    .toStdString();
        }
    } else {
        router["type"] = "off";
    }
    router["config"] = config;
    calls.append({QStringLiteral("BORV.Core.Network.IPv6.Router"), router});
    return calls;
}

QList<int> NetEditIPv6::SendSaveWebapi()
{
    m_error.clear();
    QList<int> ids;
    for (const auto &call : SaveCalls()) {
        ids << Send(call.first, QStringLiteral("set"), call.second, &NetEditTabBase::SaveCallBack);
    }
    return ids;
}
