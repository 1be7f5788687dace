#pragma once
// The network tab's settings helper: the tab never talks to the server about its interfaces
// itself. NetSettingHelper is the base the tab, the service-order window and the interface
// editor use: the two flags the editor reads (basic edit: the IPv4 page alone; decoder-device
// setting: the helper configures the device the client runs on), the text of the last failed
// save, the readers of the servers' replies, and the operations its variants give.
// CrvmNetSettingHelper works on the window's server: the interface rows from
// "BORV.Core.Network.Ethernet" and "BORV.Core.Network.Bond" "list" (ReadRows, written into the
// model in place: row i is rewritten, surplus rows removed, so selection and expanded flags stay),
// the service order ("BORV.Core.Network.Router.Gateway.List" "get") and an interface's save
// ("set" of its family, GenerateParam's body). A failed list request leaves the rows and emits
// SigLoadNetworkFailed with the server's text instead of SigLoadNetworkDone; a failed save keeps
// the server's text, emits SigSaveNetworkFailed and reloads the list. Every record member typed;
// at most kMaxRows interfaces, kMaxSlaves members and kMaxIpv6 addresses, texts cut at
// kMaxTextBytes. GUI thread only; replies reach it through the callback adapter, and a reply
// whose helper is gone is dropped.
// A kept save whose reply moves the signed-in server to new addresses is followed as
// NetAddressMove decides: the login connection moved to the saved address, the task-queue timers
// stopped, "Applying network settings..." over the screens, the recording package polled there,
// then the list loaded again and a silent sign-in asked of the main dialog. A move it refuses, a
// server that stays silent and a package that does not start are told in words; the last two
// end at the sign-in window (nothing is saved on the client side that could be lost). A changed
// certificate at the new address ends the wait without a sign-in (the request path signs out).
// The waits run on a scheduler that tests may replace (SetScheduler).

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

#include <json/json.h>

#include "apps/system/NetInterfaceInfo.h"

namespace SysNetwork {
// The text of a failed certificate call of the 802.1X page: the server's certificate error codes
// (5510 to 5518) by their own texts, any other failure by the server's text.
QString GetErrorStr(const Json::Value &reply);
}  // namespace SysNetwork

class BorvComboBox;
class Destructible;
class NetAddressMove;
class QStandardItemModel;

// What a save's reply says: failed, kept, or kept with a move to new addresses (at most
// NetSettingHelper::kMaxRows of them, each a text of at most kMaxTextBytes) on a port.
struct NetSaveReply
{
    bool failed = false;
    bool redirect = false;
    QStringList addresses;
    int port = 0;
};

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
    // The API an interface of this kind is saved through: the Ethernet or the bond family, or
    // empty for any other kind.
    static QString GetInterfaceHandleMethod(const NetInterfaceInfo &info);
    // The body of an interface's "set": {"configs": [entry]}, the address fields only without
    // DHCP, the VLAN ID only with VLAN on.
    static Json::Value GenerateParam(const NetInterfaceInfo &info);
    // A save's reply: a move to new addresses needs at least one address and a port (a text or
    // a number from 1 to 65535), else the save counts as failed.
    static NetSaveReply ReadSaveReply(bool ok, const Json::Value &data);
    // The recording package's status in a "BORV.Core.Package" "get" reply ("additional"
    // "status"), empty when missing or of another type; at most kMaxTextBytes.
    static QString ReadPackageStatus(const Json::Value &data);
    // The interface's name once saved: with VLAN on, its base name (before the first ".") and
    // the VLAN ID, "eth0.10".
    static QString NameAfterSave(const NetInterfaceInfo &info);

    NetSettingHelper(QWidget *parent, QStandardItemModel *model);

    bool IsBasicEdit() const { return m_basicEdit; }
    bool IsLmxSetting() const { return m_lmxSetting; }
    QStandardItemModel *GetModel() const { return m_model; }
    QWidget *GetTab() const { return m_tab; }
    // The server's text of the last failed save; empty after a successful one.
    QString GetSaveErrorMsg() const { return m_saveError; }

    virtual void SaveNetworkSetting(const NetInterfaceInfo &newInfo, const NetInterfaceInfo &oldInfo) = 0;
    virtual void LoadNetworkOrder(const QString &ipType) = 0;
    virtual void SetupNetworkOrderCmb(BorvComboBox *combo) const = 0;

signals:
    void SigLoadNetworkDone();
    void SigLoadNetworkFailed(QString strErrMsg);
    void SigLoadNetworkOrderDone(QList<NetOrderData> NetOrderList, QString strErrMsg);
    void SigSaveNetworkFailed();
    void SigSaveNetworkDone(NetInterfaceInfo info);

public slots:
    virtual void SlotLoadNetWork() = 0;

protected:
    QWidget *m_tab;
    QStandardItemModel *m_model;
    bool m_basicEdit = false;
    bool m_lmxSetting = false;
    QString m_saveError;
};

// The helper of the window's server (page mode 0) or of a decoder device's own network (1).
class CrvmNetSettingHelper : public NetSettingHelper
{
    Q_OBJECT
public:
    // Runs step on receiver after ms milliseconds (unless receiver is gone by then).
    using Scheduler = std::function<void(int ms, QObject *receiver, std::function<void()> step)>;
    // An empty scheduler restores the single-shot timers.
    static void SetScheduler(Scheduler scheduler);

    CrvmNetSettingHelper(QWidget *parent, QStandardItemModel *model, SysNetwork::PageMode mode);
    ~CrvmNetSettingHelper() override;

    SysNetwork::PageMode GetPageMode() const { return m_mode; }
    // How many list loads were started (for tests).
    int GetListLoadCount() const { return m_listLoads; }
    void SaveNetworkSetting(const NetInterfaceInfo &newInfo, const NetInterfaceInfo &oldInfo) override;
    void LoadNetworkOrder(const QString &ipType) override;
    void SetupNetworkOrderCmb(BorvComboBox *combo) const override;

    void EthernetCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void BondCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void OrderCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SaveNetworkCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void PollingVntCallback(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

    // While the client follows the server to a new address: the wait, and its mask.
    bool IsFollowing() const { return m_move != nullptr; }
    const NetAddressMove *GetMove() const { return m_move.get(); }
    QObject *GetMask() const { return m_mask; }
    // The login connection and the accepted certificate moved to address and port.
    static void SetHostInfo(const QString &address, int port);

public slots:
    void SlotLoadNetWork() override;
    void SlotPollingVntStatus();
    void SlotNetworkConfigured();

private slots:
    void SlotCertChanged();

private:
    void BeginMove(const QStringList &addresses, int port, bool keepRoute);
    void RunMoveStep(int step, int delayMs, int index);
    void EndMove();
    void CloseMask();
    void Schedule(int ms, std::function<void()> step);
    void ShowMoveMessage(const QString &text, bool signOut);
    void ListReplied(bool ok, const Json::Value &data, bool ethernet);
    int Send(const QString &api, const QString &method, const Json::Value &params,
             void (CrvmNetSettingHelper::*handler)(bool, const Json::Value &, const Json::Value &,
                                                   QSharedPointer<Destructible>),
             QSharedPointer<Destructible> owner = QSharedPointer<Destructible>());

    SysNetwork::PageMode m_mode;
    int m_ethernetReq = -1;
    int m_listLoads = 0;
    int m_bondReq = -1;
    bool m_haveEthernet = false;
    bool m_haveBond = false;
    Json::Value m_ethernet;
    Json::Value m_bond;
    std::unique_ptr<NetAddressMove> m_move;
    bool m_keepRoute = false;
    int m_pollReq = -1;
    int m_pollSerial = 0;
    QPointer<QObject> m_mask;
};
