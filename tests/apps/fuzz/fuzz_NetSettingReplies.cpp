// The network tab's readers on arbitrary JSON: the value as the Ethernet list, as the bond list
// and, when it is an object, its "ethernet" and "bond" members as the two lists; the rows written
// into a model twice (the second time in place), their texts as the row painter reads them, and
// the value as a service-order reply, as a save's reply (a move to new addresses bounded, and
// followed only with an address and a port), and as the interface editor's IPv6 and 802.1X "get"
// replies (the 802.1X one also as the settings an upload reads back, and its "status" as a test's
// answer), as a refused certificate call, as the recording package's status and, for a move, the
// addresses the client would follow for a saved fixed address. Whatever the records hold, rows,
// members, addresses and texts stay within their bounds, every row has a display name and a link
// text, and every 802.1X status is one the status table gives.
#include <QApplication>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/system/NetAddressMove.h"
#include "apps/system/NetInterfaceInfo.h"
#include "apps/system/NetworkListDelegate.h"
#include "apps/system/NetEditAuth.h"
#include "apps/system/NetEditIPv6.h"
#include "apps/system/DisplayField.h"
#include "apps/system/NetSettingHelper.h"
#include "widget/input/BorvLineEdit.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"

namespace {

using FuzzSupport::Require;

QStandardItemModel *Model()
{
    static QStandardItemModel *model = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        return new QStandardItemModel();
    }();
    return model;
}

void Check(const Json::Value &ethernet, const Json::Value &bonds)
{
    const QList<NetSettingHelper::Row> rows = NetSettingHelper::ReadRows(ethernet, bonds);
    Require(rows.size() <= NetSettingHelper::kMaxRows);
    QStandardItemModel *model = Model();
    for (int pass = 0; pass < 2; ++pass) {
        NetSettingHelper::ApplyRows(model, rows);
        Require(model->rowCount() == rows.size());
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        Require(!index.data(NET_ROLE_DISPLAY_NAME).toString().isEmpty());
        Require(!index.data(NET_ROLE_LINK_TEXT).toString().isEmpty());
        Require(index.data(NET_ROLE_IFNAME).toString().toUtf8().size() <= NetSettingHelper::kMaxTextBytes);
        Require(index.data(NET_ROLE_IPV6).toStringList().size() <= NetSettingHelper::kMaxIpv6);
        Require(NetworkListDelegate::GetInterfaceWithinBond(index) <= NetSettingHelper::kMaxSlaves);
        Require(NetworkListDelegate::DetailValues(index).size() == 5);
        Require(!NetworkListDelegate::GetStatusString(index.data(NET_ROLE_STATUS).toString()).isEmpty());
        NetInterfaceInfo info;
        info.SetDataByIndex(index);
        Require(info.ifType >= NET_IF_LAN && info.ifType <= NET_IF_OTHER);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Model();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    Check(value, Json::Value(Json::arrayValue));
    Check(Json::Value(Json::arrayValue), value);
    if (value.isObject())
        Check(value["ethernet"], value["bond"]);
    Require(NetSettingHelper::ReadOrder(value).size() <= NetSettingHelper::kMaxRows);
    for (bool ok : {true, false}) {
        const NetSaveReply save = NetSettingHelper::ReadSaveReply(ok, value);
        Require(ok || save.failed);
        Require(save.addresses.size() <= NetSettingHelper::kMaxRows);
        Require(save.failed || !save.redirect || (!save.addresses.isEmpty() && save.port > 0 && save.port <= 65535));
        for (const QString &address : save.addresses)
            Require(!address.isEmpty() && address.toUtf8().size() <= NetSettingHelper::kMaxTextBytes);
        // Only the saved addresses are followed, each once.
        NetInterfaceInfo saved;
        saved.strIp = QStringLiteral("127.0.0.2");
        saved.blEnableHaIp = true;
        saved.strHaLocalIp = QStringLiteral("192.168.1.11");
        const NetAddressMove::Plan plan = NetAddressMove::Decide(saved, save, NetAddressMove::Where());
        Require(plan.addresses.size() <= 2);
        for (const QString &address : plan.addresses)
            Require(address == saved.strIp || address == saved.strHaLocalIp);
    }
    Require(NetSettingHelper::ReadPackageStatus(value).toUtf8().size() <= NetSettingHelper::kMaxTextBytes);
    // The editor's pages take the value as what the server holds: nothing reads as changed.
    static NetEditIPv6 *ipv6 = new NetEditIPv6(nullptr, NetInterfaceInfo(), nullptr);
    static NetEditAuth *auth = new NetEditAuth(nullptr, NetInterfaceInfo(), nullptr);
    // As the IPv6 reply, as the router's reply, and as both.
    const Json::Value none;
    using Replies = std::pair<const Json::Value *, const Json::Value *>;
    for (const Replies &replies : {Replies(&value, &none), Replies(&none, &value), Replies(&value, &value)}) {
        ipv6->ApplyReply(*replies.first, *replies.second);
        Require(!ipv6->IsDirty());
        for (int entry = NetEditIPv6::ENTRY_IP; entry <= NetEditIPv6::ENTRY_REMOTE_IPV4; ++entry)
            Require(ipv6->GetData(NetEditIPv6::FormEntry(entry)).toString().size() <= 64);
    }
    auth->ApplyReply(value);
    Require(!auth->IsDirty());
    const QMap<NetEditAuth::FormEntry, QVariant> entries = NetEditAuth::GetEntryDataFromJson(value);
    Require(entries.size() == NetEditAuth::AUTH_ENTRY_COUNT);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        Require(it.value().toString().size() <= NetEditAuth::kMaxText);
    Require(!entries.value(NetEditAuth::AUTH_ENTRY_EAP).toString().isEmpty());
    // The status text is one of the five the table gives.
    const QString status = entries.value(NetEditAuth::AUTH_ENTRY_STATUS).toString();
    const QString shown = GetTransferStatus(status);
    Require(shown == GetTransferStatus(QStringLiteral("authenticated")) ||
            shown == GetTransferStatus(QStringLiteral("authenticating")) ||
            shown == GetTransferStatus(QStringLiteral("unauthenticated")) || shown == GetTransferStatus(QString()) ||
            shown == GetTransferStatus(QStringLiteral("other")));
    for (NetEditAuth::FormEntry entry :
         {NetEditAuth::AUTH_ENTRY_USER_CERT, NetEditAuth::AUTH_ENTRY_KEY, NetEditAuth::AUTH_ENTRY_CA_CERT})
        Require(auth->GetCertField(entry)->GetData().isValid() == !entries.value(entry).toString().isEmpty());
    auth->SlotUploadDone(value);
    // Every member but a saved password left as it was (its empty field keeps it on the server).
    const Json::Value sent = auth->GetWebApiSetParam();
    Require(sent.size() >= 6 && sent.size() <= 8);
    Require(sent.isMember("enable") && sent.isMember("ifname") && sent.isMember("eap") && sent.isMember("phase2"));
    SysNetwork::GetErrorStr(value);
    return 0;
}
