/*
 * Loads the interface lists, saves one interface and, when a save moves the server to another
 * address, follows it there. A load sends two list requests and joins their replies into one set
 * of model rows; a save sends one "set" and reads from the reply whether the address moves. During
 * a move NetAddressMove picks the next step, RunMoveStep carries it out, and poll replies and
 * timeouts ask for the step after it. A null m_move means that no move is under way, and
 * m_pollSerial makes timers left over from an earlier step do nothing.
 */
#include "apps/system/NetSettingHelper.h"

#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>

#include "apps/system/NetAddressMove.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "login/LoginController.h"
#include "login/connect/ConnectionMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "webapi/Destructible.h"
#include "strings/StrTable.h"
#include "webapi/BorvNetworkCertRelay.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace NetSettingHelperFile {

// One scheduler for the whole process, shared by the helpers and built at first use. While it is
// empty, Schedule falls back to QTimer.
CrvmNetSettingHelper::Scheduler &SchedulerRef()
{
    static CrvmNetSettingHelper::Scheduler scheduler;
    return scheduler;
}

// Integer division drops the rest: 1500 gives "1".
QString Seconds(int ms)
{
    return QString::number(ms / 1000);
}

// At most kMaxTextBytes of a server's text, never ending inside a character.
QString Cut(const std::string &text)
{
    return QString::fromStdString(
        VTRYJson::Utf8Prefix(text.data(), text.data() + text.size(), size_t(NetSettingHelper::kMaxTextBytes)));
}

QString Text(const Json::Value &record, const char *key)
{
    return Cut(JsonIn(record, key, ""));
}

// The object test comes first because jsoncpp refuses a lookup by key on an array, a number or a
// text.
bool IsInt(const Json::Value &record, const char *key)
{
    return record.isObject() && record[key].isInt() && !record[key].isBool();
}

// An empty or unknown type counts as other, for which GetInterfaceHandleMethod has no API name to
// save with.
int TypeOf(const QString &type)
{
    if (type == QLatin1String("lan")) {
        return NET_IF_LAN;
    }
    if (type == QLatin1String("bond")) {
        return NET_IF_BOND;
    }
    return NET_IF_OTHER;
}

// The LAN ports of a list: its "lan" records and the "lan" members of its bonds.
int CountLan(const Json::Value &list, bool withMembers)
{
    int count = 0;
    for (Json::ArrayIndex i = 0; i < list.size() && i < Json::ArrayIndex(NetSettingHelper::kMaxRows); ++i) {
        const Json::Value &record = list[i];
        if (Text(record, "type") == QLatin1String("lan")) {
            ++count;
        }
        // Ports inside a bond count too. With both ports of a two-port server in one bond the
        // count is 2, so the members read "LAN 1" and "LAN 2" and not both plain "LAN".
        if (withMembers && record.isObject() && record["slaves"].isArray()) {
            for (Json::ArrayIndex j = 0; j < record["slaves"].size() && j < Json::ArrayIndex(NetSettingHelper::kMaxSlaves);
                 ++j) {
                if (Text(record["slaves"][j], "type") == QLatin1String("lan")) {
                    ++count;
                }
            }
        }
    }
    return count;
}

// The record must be a JSON object, as its members are looked up here without a test; ReadRows
// skips the others. count is the number of LAN ports over both lists and goes into the display
// names.
NetSettingHelper::Row RowOf(const Json::Value &record, int count, bool ethernet, bool haMode)
{
    NetSettingHelper::Row row;
    const QString ifname = Text(record, "ifname");
    const QString type = Text(record, "type");
    row[NET_ROLE_DNS] = Text(record, "dns");
    row[NET_ROLE_ENABLE_HA_IP] = JsonIn(record, "enable_ha_ip", false);
    row[NET_ROLE_ENABLE_VLAN] = JsonIn(record, "enable_vlan", false);
    row[NET_ROLE_GATEWAY] = Text(record, "gateway");
    row[NET_ROLE_IFNAME] = ifname;
    row[NET_ROLE_IP] = Text(record, "ip");
    QStringList ipv6;
    // An empty array gives an empty list, while "--" stands for a missing member or one that is no
    // array. Entries that are not texts are passed over without using up the kMaxIpv6 limit.
    if (record["ipv6"].isArray()) {
        for (const Json::Value &address : record["ipv6"]) {
            if (address.isString() && ipv6.size() < NetSettingHelper::kMaxIpv6) {
                ipv6 << Cut(address.asString());
            }
        }
    } else {
        ipv6 << QStringLiteral("--");
    }
    row[NET_ROLE_IPV6] = ipv6;
    row[NET_ROLE_DEFAULT_GATEWAY] = JsonIn(record, "is_default_gateway", false);
    row[NET_ROLE_MASK] = Text(record, "mask");
    row[NET_ROLE_MTU] = JsonIn(record, "mtu", 1500);
    row[NET_ROLE_STATUS] = Text(record, "status");
    row[NET_ROLE_DISPLAY_NAME] = NetSettingHelper::IfNameToDisplayText(ifname, type, count);
    row[NET_ROLE_USE_DHCP] = JsonIn(record, "use_dhcp", true);
    row[NET_ROLE_VLAN_ID] = JsonIn(record, "vlan_id", 0);
    row[NET_ROLE_LINK_TEXT] = NetSettingHelper::LinkText(record);
    row[NET_ROLE_TYPE] = TypeOf(type);
    // Other rows get no NET_ROLE_SLAVES entry at all; ApplyRows relies on that to clear the
    // members of a reused item.
    if (TypeOf(type) == NET_IF_BOND && record["slaves"].isArray()) {
        QVariantList slaves;
        for (const Json::Value &member : record["slaves"]) {
            if (!member.isObject() || slaves.size() >= NetSettingHelper::kMaxSlaves) {
                continue;
            }
            BondSlave slave;
            slave.strName = NetSettingHelper::IfNameToDisplayText(Text(member, "ifname"), Text(member, "type"), count);
            slave.strLinkStatus = NetSettingHelper::LinkText(member);
            slaves << QVariant::fromValue(slave);
        }
        row[NET_ROLE_SLAVES] = slaves;
    }
    row[NET_ROLE_HA_IP_MODE] = ethernet && haMode;
    row[NET_ROLE_MAIN_HA_IP] = JsonIn(record, "is_main_ha_ip", false);
    row[NET_ROLE_HA_LOCAL_IP] = Text(record, "ha_local_ip");
    return row;
}

}  // namespace NetSettingHelperFile

NetSettingHelper::NetSettingHelper(QWidget *parent, QStandardItemModel *model)
    : QObject(parent), m_tab(parent), m_model(model)
{
    // Registered by name so that both types can travel as arguments of queued signals.
    qRegisterMetaType<NetInterfaceInfo>("NetInterfaceInfo");
    qRegisterMetaType<QList<NetOrderData>>("QList<NetOrderData>");
    // Whatever failed, the list shows what the server holds now.
    connect(this, &NetSettingHelper::SigSaveNetworkFailed, this, &NetSettingHelper::SlotLoadNetWork);
}

void CrvmNetSettingHelper::SetScheduler(Scheduler scheduler)
{
    // Replaces the scheduler for all helpers of the process, not for one object; an empty function
    // brings the QTimer fallback back.
    NetSettingHelperFile::SchedulerRef() = std::move(scheduler);
}

CrvmNetSettingHelper::CrvmNetSettingHelper(QWidget *parent, QStandardItemModel *model, SysNetwork::PageMode mode)
    : NetSettingHelper(parent, model), m_mode(mode)
{
    m_lmxSetting = mode == SysNetwork::PAGE_MODE_LMX;
}

CrvmNetSettingHelper::~CrvmNetSettingHelper()
{
    // A helper that goes away in mid-move takes its mask down, since no later step will run to do
    // it.
    CloseMask();
}

// Builds the name from the number at the end of ifname plus one, as interfaces count from 0 and
// names from 1. With an empty type the part before the number decides: "eth1.20" loses ".20",
// leaves "eth" and 1, and becomes "LAN 2" when there are at least two ports; "bond0" becomes "Bond
// 1".
QString NetSettingHelper::IfNameToDisplayText(const QString &ifname, const QString &type, int count)
{
    static const QRegularExpression vlanSuffix(QStringLiteral("\\.\\d+$"));
    static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
    QString name = ifname;
    // The VLAN suffix has to go before the number is read, or "eth0.20" would count as number 20
    // and show as 21.
    name.remove(vlanSuffix);
    const QRegularExpressionMatch match = digits.match(name);
    const QString prefix = match.hasMatch() ? name.left(match.capturedStart(1)) : name;
    QString kind = type;
    if (kind.isEmpty()) {
        kind = prefix == QLatin1String("eth") ? QStringLiteral("lan") : prefix;
    }
    // Six digits at most keep toInt within range, so the highest number is 1000000. A name without
    // digits gets number 1.
    const int number = match.hasMatch() ? match.captured(1).left(6).toInt() + 1 : 1;
    if (kind == QLatin1String("lan")) {
        // A single LAN port needs no number to tell it apart, so it is shown as plain "LAN".
        if (count < 2) {
            return StrTable::LoadStr(StrTable::system_network_lan);
        }
        return StrTable::LoadStr(StrTable::system_network_lan) + QLatin1Char(' ') + QString::number(number);
    }
    if (kind == QLatin1String("bond")) {
        return StrTable::LoadStr(StrTable::system_if_bond) + QLatin1Char(' ') + QString::number(number);
    }
    // An unknown kind shows the full interface name, VLAN suffix included, because the number
    // alone would not identify it.
    return StrTable::LoadStr(StrTable::system_network_unknown) + QLatin1Char(' ') + ifname;
}

QString NetSettingHelper::LinkText(const Json::Value &record)
{
    using namespace NetSettingHelperFile;
    // Speed and MTU as integers and duplex as a boolean, or the link is unknown.
    if (!IsInt(record, "speed") || !IsInt(record, "mtu") || !record["duplex"].isBool()) {
        return QStringLiteral("--");
    }
    const int speed = JsonIn(record, "speed", -1);
    // A speed of -1 passes the integer test above and still means that there is no link to
    // describe.
    if (speed == -1) {
        return QStringLiteral("--");
    }
    const bool fullDuplex = JsonIn(record, "duplex", false);
    const int mtu = JsonIn(record, "mtu", 0);
    QString text = StrTable::LoadStr(StrTable::system_if_speed).replace(QStringLiteral("{0}"), QString::number(speed)) +
                   QStringLiteral(", ") +
                   StrTable::LoadStr(fullDuplex ? StrTable::system_full_duplex : StrTable::system_half_duplex) +
                   QStringLiteral(", ") +
                   StrTable::LoadStr(StrTable::system_MTU_value).replace(QStringLiteral("{0}"), QString::number(mtu));
    // The aggregation error is added after the link values, and only for a boolean true; a text or
    // number under "error" is ignored.
    if (record["error"].isBool() && JsonIn(record, "error", false)) {
        text += QStringLiteral(", ") + StrTable::LoadStr(StrTable::system_linkaggr_8023ad_error);
    }
    return text;
}

// Bonds go first, so when the two lists together exceed kMaxRows it is Ethernet rows that are left
// out. With a limit of n and b bonds, at most n - b Ethernet rows follow.
QList<NetSettingHelper::Row> NetSettingHelper::ReadRows(const Json::Value &ethernet, const Json::Value &bonds)
{
    using namespace NetSettingHelperFile;
    QList<Row> rows;
    // Stands in for a reply that is no array, so the loops below see a size of 0. It has to
    // outlive eth and bond, which are references and copy nothing.
    const Json::Value none(Json::arrayValue);
    const Json::Value &eth = ethernet.isArray() ? ethernet : none;
    const Json::Value &bond = bonds.isArray() ? bonds : none;
    // Counted over both lists before the first row is built, because each LAN name depends on the
    // total.
    const int count = CountLan(eth, true) + CountLan(bond, true);
    bool haMode = false;
    for (Json::ArrayIndex i = 0; i < eth.size() && i < Json::ArrayIndex(kMaxRows); ++i) {
        // One Ethernet record with HA on is enough to set the mode for all Ethernet rows; bond
        // rows get false below.
        haMode = haMode || JsonIn(eth[i], "enable_ha_ip", false);
    }
    for (Json::ArrayIndex i = 0; i < bond.size() && rows.size() < kMaxRows; ++i) {
        if (bond[i].isObject()) {
            rows << RowOf(bond[i], count, false, false);
        }
    }
    for (Json::ArrayIndex i = 0; i < eth.size() && rows.size() < kMaxRows; ++i) {
        if (eth[i].isObject()) {
            rows << RowOf(eth[i], count, true, haMode);
        }
    }
    return rows;
}

// Updates the model in place, row i of the list into item i, and adds or removes only the
// difference. Clearing and refilling the model instead would lose the expanded state and the
// items' identity on each load.
void NetSettingHelper::ApplyRows(QStandardItemModel *model, const QList<Row> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        QStandardItem *item = model->item(i);
        if (!item) {
            item = new QStandardItem;
            item->setEditable(false);
            model->appendRow(item);
        }
        // The server's rows carry no expanded state, so it is read back from the item and written
        // again with the rest; a new item reads as false.
        const bool expanded = item->data(NET_ROLE_EXPANDED).toBool();
        QMap<int, QVariant> roles = rows.at(i);
        roles[NET_ROLE_EXPANDED] = expanded;
        roles[Qt::DisplayRole] = rows.at(i).value(NET_ROLE_DISPLAY_NAME);
        // setItemData leaves roles that are not in the map as they are. An item that showed a bond
        // and now shows a LAN port would keep the old members without this empty value.
        if (!roles.contains(NET_ROLE_SLAVES)) {
            roles[NET_ROLE_SLAVES] = QVariant();
        }
        model->setItemData(model->indexFromItem(item), roles);
    }
    // With five items and three rows this removes two, starting at index 3.
    if (model->rowCount() > rows.size()) {
        model->removeRows(rows.size(), model->rowCount() - rows.size());
    }
}

// Keeps the order of the reply and does not sort by priority. A reply without a "configs" array
// gives an empty list, and entries that are no objects are skipped.
QList<NetOrderData> NetSettingHelper::ReadOrder(const Json::Value &data)
{
    using namespace NetSettingHelperFile;
    QList<NetOrderData> list;
    if (!data.isObject() || !data["configs"].isArray()) {
        return list;
    }
    for (const Json::Value &config : data["configs"]) {
        if (!config.isObject() || list.size() >= kMaxRows) {
            continue;
        }
        NetOrderData entry;
        entry.strIfName = Text(config, "ifname");
        entry.strGateway = Text(config, "gateway");
        entry.priority = JsonIn(config, "priority", 0);
        list << entry;
    }
    return list;
}

// Returns the request's id, which callers keep when they may have to abort it. The owner comes
// back to the handler with the reply, so it can carry what the handler needs to know about the
// call.
int CrvmNetSettingHelper::Send(const QString &api, const QString &method, const Json::Value &params,
                               void (CrvmNetSettingHelper::*handler)(bool, const Json::Value &, const Json::Value &,
                                                                     QSharedPointer<Destructible>),
                               QSharedPointer<Destructible> owner)
{
    return SendWebApi(
        api, method, 1, GetAppCrvId(m_tab), params, std::move(owner),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CrvmNetSettingHelper>(this, handler)), {},
        nullptr, BorvWebApi::REDIRECT_NONE, IsLmxSetting(), false);
}

void CrvmNetSettingHelper::SlotLoadNetWork()
{
    // A new load replaces one still under way. Aborting both requests and lowering both flags
    // keeps a fresh list of one kind from being joined with a stale list of the other.
    if (m_ethernetReq >= 0) {
        AbortReq(m_ethernetReq);
    }
    if (m_bondReq >= 0) {
        AbortReq(m_bondReq);
    }
    m_haveEthernet = false;
    m_haveBond = false;
    ++m_listLoads;
    const Json::Value params(Json::objectValue);
    m_ethernetReq = Send(QStringLiteral("BORV.Core.Network.Ethernet"), QStringLiteral("list"), params,
                         &CrvmNetSettingHelper::EthernetCallBack);
    m_bondReq =
        Send(QStringLiteral("BORV.Core.Network.Bond"), QStringLiteral("list"), params, &CrvmNetSettingHelper::BondCallBack);
}

void CrvmNetSettingHelper::EthernetCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // Cleared before the reply is handled, so neither a new load nor a failure of the bond list
    // aborts a request that is already finished.
    m_ethernetReq = -1;
    ListReplied(ok, data, true);
}

void CrvmNetSettingHelper::BondCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_bondReq = -1;
    ListReplied(ok, data, false);
}

void CrvmNetSettingHelper::ListReplied(bool ok, const Json::Value &data, bool ethernet)
{
    // Either list failing fails the whole load and leaves the model as it was. As the other
    // request is aborted too, one failed load reports one error.
    if (!ok || !data.isArray()) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Load network interfaces failed");
        // The other request of the group is of no use now.
        const int other = ethernet ? m_bondReq : m_ethernetReq;
        m_ethernetReq = -1;
        m_bondReq = -1;
        if (other >= 0) {
            AbortReq(other);
        }
        // A call that succeeded with something other than an array has no error of the server to
        // show, so it gets the general text.
        emit SigLoadNetworkFailed(ok ? StrTable::LoadStr(StrTable::vtry_common_error_system) : GetErrorMsg(data));
        return;
    }
    if (ethernet) {
        m_ethernet = data;
        m_haveEthernet = true;
    } else {
        m_bond = data;
        m_haveBond = true;
    }
    // The replies may come in either order, and the second one builds the rows. Neither list can
    // be shown by itself, because the LAN count and thus the names need both.
    if (m_haveEthernet && m_haveBond) {
        m_haveEthernet = false;
        m_haveBond = false;
        ApplyRows(m_model, ReadRows(m_ethernet, m_bond));
        emit SigLoadNetworkDone();
    }
}

void CrvmNetSettingHelper::SetupNetworkOrderCmb(BorvComboBox *combo) const
{
    combo->addItem(StrTable::LoadStr(StrTable::system_network_ipv4), QStringLiteral("ipv4"));
    combo->addItem(StrTable::LoadStr(StrTable::system_network_ipv6), QStringLiteral("ipv6"));
}

void CrvmNetSettingHelper::LoadNetworkOrder(const QString &ipType)
{
    Json::Value params(Json::objectValue);
    params["iptype"] = ipType.toStdString();
    params["type"] = "wan";
    Send(QStringLiteral("BORV.Core.Network.Router.Gateway.List"), QStringLiteral("get"), params,
         &CrvmNetSettingHelper::OrderCallBack);
}

void CrvmNetSettingHelper::OrderCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Send webapi failed");
        // Success and failure use the same signal. A receiver has to look at the error text, since
        // an empty list is also what a successful reply without entries gives.
        emit SigLoadNetworkOrderDone({}, GetErrorMsg(data));
        return;
    }
    emit SigLoadNetworkOrderDone(ReadOrder(data), QString());
}

// Returns the name of the API that takes the "set" call, not a method name, and an empty text for
// a type that is neither LAN nor bond.
QString NetSettingHelper::GetInterfaceHandleMethod(const NetInterfaceInfo &info)
{
    switch (info.ifType) {
    case NET_IF_LAN:
        return QStringLiteral("BORV.Core.Network.Ethernet");
    case NET_IF_BOND:
        return QStringLiteral("BORV.Core.Network.Bond");
    default:
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Unkown type");
        return QString();
    }
}

// Builds a "configs" array with one entry. Values that do not apply are left out and not sent
// empty: an interface on DHCP without VLAN sends six members, with no address, mask, gateway, DNS
// or VLAN id.
Json::Value NetSettingHelper::GenerateParam(const NetInterfaceInfo &info)
{
    Json::Value entry(Json::objectValue);
    entry["ifname"] = info.strIfName.toStdString();
    entry["is_default_gateway"] = info.blDefaultGateway;
    entry["enable_ha_ip"] = info.blEnableHaIp;
    entry["mtu"] = info.mtu;
    entry["use_dhcp"] = info.blUseDhcp;
    if (!info.blUseDhcp) {
        entry["ip"] = info.strIp.toStdString();
        entry["mask"] = info.strMask.toStdString();
        entry["gateway"] = info.strGateway.toStdString();
        entry["dns"] = info.strDns.toStdString();
    }
    entry["enable_vlan"] = info.blEnableVlan;
    if (info.blEnableVlan) {
        entry["vlan_id"] = info.vlanId;
    }
    Json::Value params(Json::objectValue);
    // append turns the member, still missing at this point, into an array.
    params["configs"].append(entry);
    return params;
}

QString NetSettingHelper::NameAfterSave(const NetInterfaceInfo &info)
{
    if (!info.blEnableVlan) {
        return info.strIfName;
    }
    // Puts the VLAN id in place of an earlier suffix: "eth0" and "eth0.5" both become "eth0.20"
    // for id 20.
    return info.strIfName.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') + QString::number(info.vlanId);
}

// Sorts a save reply into three outcomes: failed, saved in place, or saved with a move to new
// addresses. A redirect without a usable address or port ends as failed although the call itself
// succeeded, so callers must test failed before redirect.
NetSaveReply NetSettingHelper::ReadSaveReply(bool ok, const Json::Value &data)
{
    using namespace NetSettingHelperFile;
    NetSaveReply reply;
    reply.failed = !ok;
    if (!ok || !data.isObject() || !JsonIn(data, "redirect", false)) {
        return reply;
    }
    reply.redirect = true;
    if (data["ip_list"].isArray()) {
        for (const Json::Value &address : data["ip_list"]) {
            // Empty entries and entries that are no texts are dropped here, so a list made up of
            // them counts as empty below.
            if (address.isString() && !address.asString().empty() && reply.addresses.size() < kMaxRows) {
                reply.addresses << Cut(address.asString());
            }
        }
    }
    // The port may come as a text or as a number. Eight characters at most keep the conversion
    // within int; a text that is no number gives 0.
    const Json::Value &port = data["port"];
    int value = 0;
    if (port.isString()) {
        value = QString::fromStdString(port.asString().substr(0, 8)).toInt();
    } else if (port.isInt() && !port.isBool()) {
        value = port.asInt();
    }
    // 0 stands for no usable port: "5001" gives 5001, while "70000", "-1" and "abc" give 0.
    reply.port = value > 0 && value <= 65535 ? value : 0;
    // Nowhere to go, or no port to go to: the move cannot be followed.
    reply.failed = reply.addresses.isEmpty() || reply.port == 0;
    return reply;
}

// A reply that is no object gives an empty status, which the poll handler passes on to the move
// like other states it does not know.
QString NetSettingHelper::ReadPackageStatus(const Json::Value &data)
{
    if (!data.isObject()) {
        return QString();
    }
    return NetSettingHelperFile::Text(data["additional"], "status");
}

namespace NetSettingHelperFile {

// The owner guard of a save: the new setting, then the setting as it was.
class NetIfInfoHolder : public Destructible
{
public:
    // Holds copies, so the reply can be handled after the caller's own records are gone.
    NetIfInfoHolder(const NetInterfaceInfo &newInfo, const NetInterfaceInfo &oldInfo)
        : m_new(newInfo), m_old(oldInfo)
    {
    }
    NetInterfaceInfo m_new;
    NetInterfaceInfo m_old;
};

}  // namespace NetSettingHelperFile

void CrvmNetSettingHelper::SaveNetworkSetting(const NetInterfaceInfo &newInfo, const NetInterfaceInfo &oldInfo)
{
    // The text of an earlier failure must not outlive the start of a new save.
    m_saveError.clear();
    // The new setting goes out as parameters and also travels in the holder, from which
    // SaveNetworkCallBack builds the record it announces.
    Send(GetInterfaceHandleMethod(newInfo), QStringLiteral("set"), GenerateParam(newInfo),
         &CrvmNetSettingHelper::SaveNetworkCallBack,
         QSharedPointer<Destructible>(new NetSettingHelperFile::NetIfInfoHolder(newInfo, oldInfo)));
}

void CrvmNetSettingHelper::SaveNetworkCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible> owner)
{
    // The cast gives null for an empty owner as well as for one of another type; the reply is then
    // dropped without a signal.
    const auto *holder = dynamic_cast<const NetSettingHelperFile::NetIfInfoHolder *>(owner.data());
    if (!holder) {
        return;
    }
    NetInterfaceInfo saved = holder->m_new;
    const NetSaveReply reply = ReadSaveReply(ok, data);
    if (reply.failed) {
        // ok can still be true here, when the redirect could not be read. The server has then sent
        // no error, hence the general text. It is stored before the signal so that receivers can
        // already read it; the constructor's connection also reloads the list on that signal.
        m_saveError = ok ? StrTable::LoadStr(StrTable::vtry_common_error_system) : GetErrorMsg(data);
        emit SigSaveNetworkFailed();
        return;
    }
    NetAddressMove::Plan plan;
    if (reply.redirect) {
        const BorvConnectionInfo connection = GlobalStore::GetGlobalInfo()->GetConnectionInfo();
        NetAddressMove::Where where;
        where.crvId = GetAppCrvId(m_tab);
        where.localDevice = m_mode == SysNetwork::PAGE_MODE_LMX || IsNvr();
        where.host = connection.connection.host;
        where.farlinkId = connection.connection.farlinkId;
        plan = NetAddressMove::Decide(saved, reply, where);
    }
    switch (plan.verdict) {
    case NetAddressMove::FOLLOW:
        // The list is not reloaded here, as the server may be unreachable at its old address.
        // SlotNetworkConfigured does it once the move has reached its sign-in step.
        BeginMove(plan.addresses, plan.port, plan.keepRoute);
        break;
    case NetAddressMove::REFUSED:
    case NetAddressMove::REFUSED_DHCP: {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_NOTICE, "Not following the move of %s to [%s]",
                 saved.strIfName.toUtf8().constData(), plan.reported.join(QStringLiteral(", ")).toUtf8().constData());
        // The save itself went through, so the list is reloaded and the done signal below still
        // goes out; it is just the move that the client does not follow.
        SlotLoadNetWork();
        const StrTable::StringID id = plan.verdict == NetAddressMove::REFUSED ? StrTable::system_network_move_refused
                                                                              : StrTable::system_network_move_dhcp;
        // The interface as the list names it ("LAN 1"), or by its own name when it is not listed.
        QString name = saved.strIfName;
        // SlotLoadNetWork has only sent its requests, so the model still holds the rows, and the
        // names, from before the save.
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex index = m_model->index(row, 0);
            if (index.data(NET_ROLE_IFNAME).toString() == saved.strIfName) {
                name = index.data(NET_ROLE_DISPLAY_NAME).toString();
                break;
            }
        }
        ShowMoveMessage(StrTable::LoadStr(id)
                            .replace(QStringLiteral("{0}"), name)
                            .replace(QStringLiteral("{1}"), plan.reported.join(QStringLiteral(", "))),
                        false);
        break;
    }
    case NetAddressMove::STAY:
        SlotLoadNetWork();
        break;
    }
    // Renamed after the switch because the search above compares with the old name. Receivers get
    // the name the interface has from now on.
    saved.strIfName = NameAfterSave(saved);
    emit SigSaveNetworkDone(saved);
}

// Points the session at another address in up to three places: the accepted certificate, the
// connection info and, if there is a login controller, its connect result. Requests and a later
// sign-in would disagree about the server if one of them were left behind.
void CrvmNetSettingHelper::SetHostInfo(const QString &address, int port)
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    BorvConnectionInfo connection = info->GetConnectionInfo();
    // The certificate accepted at sign-in is the one the server must present at its new address.
    SslCertificatePack pack = info->GetCertificate();
    // Compared with the host still in use, so this has to come before the connection gets the new
    // address. When a move tries address B and then C, the certificate goes along both times, as
    // its host was set to B in the first step.
    if (pack.IsValid() && pack.host == connection.connection.host) {
        pack.host = address;
        info->SetCertificate(pack);
    }
    connection.connection.host = address;
    connection.connection.port = port;
    info->SetConnectionInfo(connection);
    if (LoginController *login = LoginController::GetInstance()) {
        AutoConnectResult result = login->GetConnectionMgr()->GetConnectResult();
        result.ip = address;
        result.port = port;
        login->GetConnectionMgr()->UpdateConnectResult(result);
    }
}

// The helper is the context object, so with QTimer a step still waiting is dropped when the helper
// is destroyed. A scheduler that was set gets the same object and has to watch for that itself.
void CrvmNetSettingHelper::Schedule(int ms, std::function<void()> step)
{
    const Scheduler &scheduler = NetSettingHelperFile::SchedulerRef();
    if (scheduler) {
        scheduler(ms, this, std::move(step));
    } else {
        QTimer::singleShot(ms, this, std::move(step));
    }
}

void CrvmNetSettingHelper::BeginMove(const QStringList &addresses, int port, bool keepRoute)
{
    // Ends a move still under way, with its poll, its timers and its mask, before the new one
    // takes over m_move.
    EndMove();
    m_move.reset(new NetAddressMove(addresses));
    m_keepRoute = keepRoute;
    // With keepRoute the session's address stays as it is throughout the move. Otherwise the first
    // address is set here, which needs a list that is not empty, and RunMoveStep sets the later
    // ones.
    if (!keepRoute) {
        SetHostInfo(addresses.constFirst(), port);
    }
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        tasks->SlotStop();
    }
    CloseMask();
    BorvProgressWidget *mask = BorvProgressWidget::ShowMask(StrTable::LoadStr(StrTable::system_connect_new_ip),
                                                            BorvProgressWidget::AUTO_UPDATE, SCREEN_MASK_PRIORITY_SESSION);
    mask->show();
    m_mask = mask;
    // The connection is made at each move and stays afterwards. Without the unique flag a second
    // move would have the slot called twice for one signal.
    connect(BorvNetworkMgr::CertRelay(), &BorvNetworkCertRelay::SigSslCertChanged, this,
            &CrvmNetSettingHelper::SlotCertChanged, Qt::UniqueConnection);
    const NetAddressMove::Action first = m_move->Start();
    RunMoveStep(first.step, first.delayMs, first.index);
}

// Carries out one step of the move; delayMs and index matter for a poll alone. The other steps end
// the move, after which m_move is null.
void CrvmNetSettingHelper::RunMoveStep(int step, int delayMs, int index)
{
    switch (step) {
    case NetAddressMove::STEP_POLL: {
        // Index 0 was set by BeginMove. For a later address the port stays the one already in the
        // connection info.
        if (index > 0 && !m_keepRoute) {
            SetHostInfo(m_move->Addresses().value(index), GlobalStore::GetGlobalInfo()->GetConnectionInfo().connection.port);
        }
        // The step runs only if no newer number has been given out by then. If this poll gets 7
        // and EndMove raises the counter to 8, the waiting step finds 7 out of date and does
        // nothing, even when another move has begun meanwhile.
        const int serial = ++m_pollSerial;
        Schedule(delayMs, [this, serial] {
            if (m_move && serial == m_pollSerial) {
                SlotPollingVntStatus();
            }
        });
        break;
    }
    case NetAddressMove::STEP_SIGN_IN:
        // The move is over before the sign-in starts, so no timer or mask of it reaches into the
        // new session.
        EndMove();
        SlotNetworkConfigured();
        break;
    case NetAddressMove::STEP_SILENT: {
        // Read before EndMove, which destroys m_move together with its addresses.
        const QString addresses = m_move->Addresses().join(QStringLiteral(", "));
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Polling VNT status failed [no answer from %s]",
                 addresses.toUtf8().constData());
        EndMove();
        ShowMoveMessage(StrTable::LoadStr(StrTable::system_network_move_silent)
                            .replace(QStringLiteral("{0}"), addresses)
                            .replace(QStringLiteral("{1}"), NetSettingHelperFile::Seconds(NetAddressMove::kAnswerMs)),
                        true);
        break;
    }
    case NetAddressMove::STEP_NOT_RUNNING: {
        // One address is named here, not the whole list as for silence. It too has to be read
        // before EndMove.
        const QString address = m_move->Current();
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "VNT not running at %s", address.toUtf8().constData());
        EndMove();
        ShowMoveMessage(
            StrTable::LoadStr(StrTable::system_network_move_not_running)
                .replace(QStringLiteral("{0}"), address)
                .replace(QStringLiteral("{1}"), NetSettingHelperFile::Seconds(NetAddressMove::kStartLimitMs)),
            true);
        break;
    }
    default:
        break;
    }
}

void CrvmNetSettingHelper::SlotPollingVntStatus()
{
    if (!m_move) {
        return;
    }
    // At most one poll is out at a time, so an answer belongs to the address asked last.
    if (m_pollReq >= 0) {
        AbortReq(m_pollReq);
    }
    Json::Value params(Json::objectValue);
    params["id"] = "Vantory";
    params["additional"].append("status");
    m_pollReq = Send(QStringLiteral("BORV.Core.Package"), QStringLiteral("get"), params,
                     &CrvmNetSettingHelper::PollingVntCallback);
    // An address that takes the request and never answers is as silent as one that refuses it.
    const int serial = ++m_pollSerial;
    Schedule(NetAddressMove::kAnswerMs, [this, serial] {
        if (!m_move || serial != m_pollSerial) {
            return;
        }
        // Aborted before the next step is chosen, so a late answer from this address is not taken
        // for one from the next.
        if (m_pollReq >= 0) {
            AbortReq(m_pollReq);
            m_pollReq = -1;
        }
        const NetAddressMove::Action next = m_move->OnSilence();
        RunMoveStep(next.step, next.delayMs, next.index);
    });
}

void CrvmNetSettingHelper::PollingVntCallback(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    m_pollReq = -1;
    if (!m_move) {
        return;
    }
    // Retires the deadline that SlotPollingVntStatus set for this poll; it would otherwise count
    // an answered request as silence.
    ++m_pollSerial;
    NetAddressMove::Action next;
    if (ok) {
        const QString status = ReadPackageStatus(data);
        // These tests affect the log alone. The status goes to OnStatus in each case, and the
        // decision is made there.
        if (status != QLatin1String("running") && status != QLatin1String("starting") &&
            status != QLatin1String("stopping")) {
            VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_NOTICE, "VNT status is [%s], not running, stopping, and starting",
                     status.toUtf8().constData());
        }
        next = m_move->OnStatus(status);
    } else if (data.isNull()) {
        next = m_move->OnSilence();
    } else {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Polling VNT status failed [%s]",
                 VTRYJson::WriteRedacted(data).c_str());
        next = m_move->OnFailure();
    }
    // Nothing may use m_move after this call, since the step can end the move and delete it.
    RunMoveStep(next.step, next.delayMs, next.index);
}

void CrvmNetSettingHelper::SlotCertChanged()
{
    // The connection from BeginMove outlasts the move, so a certificate change at another time
    // arrives here too and is ignored.
    if (!m_move) {
        return;
    }
    // The new address is not the server signed in to: no sign-in there. The request path has
    // already signed out with its own message.
    VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Another certificate at %s: the move is not followed",
             m_move->Current().toUtf8().constData());
    // Stops the polls and takes the mask down without a message box from here.
    EndMove();
}

// May be called with no move under way, as BeginMove does. Raising the serial first puts waiting
// polls and deadlines out of date, including those that would find a later move in m_move.
void CrvmNetSettingHelper::EndMove()
{
    ++m_pollSerial;
    if (m_pollReq >= 0) {
        AbortReq(m_pollReq);
        m_pollReq = -1;
    }
    m_move.reset();
    CloseMask();
}

void CrvmNetSettingHelper::CloseMask()
{
    // The mask may already have been destroyed elsewhere, in which case the pointer is null and
    // nothing happens. Hiding takes it off the screen at once, while deleteLater leaves the
    // deletion to the event loop.
    if (auto *mask = qobject_cast<QWidget *>(m_mask.data())) {
        mask->hide();
        mask->deleteLater();
    }
    m_mask = nullptr;
}

void CrvmNetSettingHelper::SlotNetworkConfigured()
{
    SlotLoadNetWork();
    // With a server id other than 0 the reload of the list is enough, and the session is left as
    // it is.
    if (GetAppCrvId(m_tab) != 0) {
        return;
    }
    // The session goes on at the new address: signed in again there with the same account.
    QPointer<MainDialogBase> dialog = GetMainDialog();
    if (dialog) {
        // Queued, so the sign-in starts after the poll callback that led here has returned. The
        // dialog can go away in between, hence the guarded pointer and the second test.
        QMetaObject::invokeMethod(
            dialog,
            [dialog] {
                if (dialog) {
                    dialog->FakeReSignIn(false);
                }
            },
            Qt::QueuedConnection);
    }
}

void CrvmNetSettingHelper::ShowMoveMessage(const QString &text, bool signOut)
{
    // The text contains interface names and addresses taken from the server; escaped, they are
    // shown as written and not read as markup.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(m_tab, text.toHtmlEscaped(), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
    // Without signOut the box merely informs, as for a move that was refused. Otherwise its OK
    // signs out; the box itself is the context of that connection, so it works even if this helper
    // is gone by then.
    if (!signOut) {
        return;
    }
    // The server is not where the client can follow it: the sign-in window, once read.
    connect(box, &BorvMsgWidget::SigOkClicked, box, [] {
        // Looked up when OK is clicked, not when the box is shown, because the main window may
        // have changed or closed while the box was open.
        if (MainDialogBase *dialog = GetMainDialog()) {
            dialog->RequestSignOut(false);
        }
    });
}

// Gives the certificate errors 5510 to 5518 their own texts and leaves other codes to GetErrorMsg.
// A reply with 5514, for example, matches the fifth entry and says that the key does not match.
QString SysNetwork::GetErrorStr(const Json::Value &reply)
{
    static const std::pair<int, StrTable::StringID> kTexts[] = {
        {5510, StrTable::system_service_illegel_crt},        {5511, StrTable::system_service_illegel_key},
        {5512, StrTable::system_service_illegal_inter_crt},  {5513, StrTable::system_service_unknown_cypher},
        {5514, StrTable::system_service_key_not_match},      {5515, StrTable::system_service_ca_copy_failed},
        {5516, StrTable::system_service_ca_not_utf8},        {5517, StrTable::system_inter_and_crt_verify_error},
        {5518, StrTable::system_not_support_dsa},
    };
    const int code = GetErrorCodeInt(reply);
    for (const auto &entry : kTexts) {
        if (entry.first == code) {
            return StrTable::LoadStr(entry.second);
        }
    }
    return GetErrorMsg(reply);
}
