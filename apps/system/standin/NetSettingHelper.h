#pragma once
// Stand-in: the network-setting helper of the network tab until the network-setting helper
// (with the address follow-up after a save, the IPv4, IPv6 and 802.1X pages and the address
// validators) replaces it. It does what the tab, the service-order window and the interface
// editor use, on the window's server: the interface rows from "BORV.Core.Network.Ethernet" and
// "BORV.Core.Network.Bond" "list" (ReadRows, written into the model in place: row i is
// rewritten, surplus rows removed, so selection and expanded flags stay), the service order
// ("BORV.Core.Network.Router.Gateway.List" "get") and an interface's IPv4 save ("set" of its
// family). A failed list request leaves the rows and emits SigLoadNetworkFailed with the
// server's text instead of SigLoadNetworkDone. Every record member typed; at most kMaxRows
// interfaces, kMaxSlaves members and kMaxIpv6 addresses, texts cut at kMaxTextBytes.
// GUI thread only; replies reach it through the callback adapter.

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QVariant>

#include <json/json.h>

#include "apps/system/NetInterfaceInfo.h"

class BorvComboBox;
class Destructible;
class QStandardItemModel;

struct NetOrderData
{
    QString strIfName;
    QString strGateway;
    int priority = 0;
};
Q_DECLARE_METATYPE(NetOrderData)

class NetSettingHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 64;
    static constexpr int kMaxSlaves = 16;
    static constexpr int kMaxIpv6 = 16;
    static constexpr int kMaxTextBytes = 256;

    using Row = QMap<int, QVariant>;

    NetSettingHelper(QWidget *tab, QStandardItemModel *model, SysNetwork::PageMode mode);

    // The rows of two list replies (anything but arrays gives none): bonds first, then the
    // Ethernet ports.
    static QList<Row> ReadRows(const Json::Value &ethernet, const Json::Value &bonds);
    // "LAN 1", "Bond 2", the bare "LAN" for a type "lan" when count < 2, "(unknown) <name>".
    static QString IfNameToDisplayText(const QString &ifname, const QString &type, int count);
    // "1000 Mbps, Full duplex, MTU 1500" (and ", Failed to establish IEEE 802.3ad connection."
    // when "error" is true), or "--" when a member is missing, of another type, or speed is -1.
    static QString LinkText(const Json::Value &record);
    // The records' "configs" of a service-order reply.
    static QList<NetOrderData> ReadOrder(const Json::Value &data);
    // Writes the rows into the model in place.
    static void ApplyRows(QStandardItemModel *model, const QList<Row> &rows);

    // True for a helper that edits an interface's basic settings only: the editor shows the IPv4
    // page alone and loads nothing.
    bool IsBasicEdit() const { return m_basicEdit; }
    SysNetwork::PageMode GetPageMode() const { return m_mode; }
    QStandardItemModel *GetModel() const { return m_model; }
    QWidget *GetTab() const { return m_tab; }
    void SetupNetworkOrderCmb(BorvComboBox *combo) const;
    void LoadNetworkOrder(const QString &ipType);
    void SaveNetworkSetting(const NetInterfaceInfo &edited, const NetInterfaceInfo &old);
    QString GetSaveErrorMsg() const { return m_saveError; }

    void EthernetCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void BondCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void OrderCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SaveCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

signals:
    void SigLoadNetworkDone();
    void SigLoadNetworkFailed(QString strErrMsg);
    void SigLoadNetworkOrderDone(QList<NetOrderData> NetOrderList, QString strErrMsg);
    void SigSaveNetworkDone(NetInterfaceInfo info);
    void SigSaveNetworkFailed();

public slots:
    void SlotLoadNetWork();

protected:
    bool m_basicEdit = false;

private:
    void ListReplied(bool ok, const Json::Value &data, bool ethernet);
    int Send(const QString &api, const QString &method, const Json::Value &params,
             void (NetSettingHelper::*handler)(bool, const Json::Value &, const Json::Value &,
                                               QSharedPointer<Destructible>));

    QWidget *m_tab;
    QStandardItemModel *m_model;
    SysNetwork::PageMode m_mode;
    int m_ethernetReq = -1;
    int m_bondReq = -1;
    bool m_haveEthernet = false;
    bool m_haveBond = false;
    Json::Value m_ethernet;
    Json::Value m_bond;
    QString m_saveError;
    NetInterfaceInfo m_saving;
};
