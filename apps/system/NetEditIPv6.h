#pragma once
// The interface editor's "IPv6" page: the interface's IPv6 setup type (off, automatic, manual,
// the 6in4 and 6to4 tunnels and DHCPv6 prefix delegation), the address, prefix length, gateway
// and DNS server of a manual setup, the tunnel's local address, prefix and remote IPv4 address,
// and whether the interface is the default IPv6 gateway.
//
// - Loaded with "BORV.Core.Network.IPv6" "get" (by "ifname") and
//   "BORV.Core.Network.IPv6.Router" "get" (by "wan"); the router's type is shown when its
//   configuration names this interface and is not "off". A reply member of another type counts
//   as missing; texts are cut to the longest address a field takes.
// - Switching from a plain type into a router type asks first; No selects the previous type
//   again. Fields a type does not use are hidden or disabled and never make the page dirty nor
//   refuse it; the ones in use refuse a bad address or a prefix length outside 1 to 128, each
//   with its reason.
// - Saved with the router call alone for a router type, else with the IPv6 call and a router
//   call that turns router mode off for this interface.
// - While the session says the server runs in a high-availability cluster every row is read-only.
// GUI thread only.

#include <QMap>
#include <QVariant>

#include "apps/system/NetEditTabBase.h"
#include "widget/mixin/BorvLockable.h"

class BorvComboBox;
class BorvInfoIcon;
class BorvLineEdit;

class NetEditIPv6 : public NetEditTabBase, public BorvLockable
{
    Q_OBJECT
public:
    enum FormEntry : int
    {
        ENTRY_TYPE = 0,
        ENTRY_IP,
        ENTRY_PREFIX_LENGTH,
        ENTRY_ROUTER,
        ENTRY_DNS,
        ENTRY_LOCAL_ADDR,
        ENTRY_LOCAL_PREFIX_LENGTH,
        ENTRY_PREFIX,
        ENTRY_REMOTE_IPV4,
        ENTRY_DEFAULT_GATEWAY,
        ENTRY_COUNT,
    };

    NetEditIPv6(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper);

    // The type to show: the router's when its configuration names ifname and it is not "off".
    static QString getIPv6Type(const QString &ipv6Type, const QString &routerType,
                               const Json::Value &routerConfig, const QString &ifname);
    static bool IsRouterType(const QString &type);
    static bool IsTunnelType(const QString &type);
    static BorvComboBox *CreateTypeComboBox(QWidget *parent);

    QList<int> SendGetWebapi() override;
    QList<int> SendSaveWebapi() override;
    QString PageName() const override { return QStringLiteral("IPv6"); }
    // Every line edit that is shown and enabled holds a valid text (an address, a prefix length
    // from 1 to 128).
    bool IsLegal() override;
    // An invalid field keeps the page: a tab change or Save goes to it and names it.
    bool IsLocked() override { return !IsLegal(); }
    // Only fields that are shown and enabled count.
    bool IsDirty() override;

    QVariant GetData(FormEntry entry) const;
    void SetData(const QMap<FormEntry, QVariant> &data);
    void SetFieldVisible(const QList<FormEntry> &entries, bool visible);
    void SetFieldEnable(const QList<FormEntry> &entries, bool enable);
    void ClearFieldInvalid(const QList<FormEntry> &entries);
    bool IsDefaultGateWay(const QString &type) const;
    void ConfigFormByHA();

    // The parameters of the save's calls, in the order they are sent.
    QList<std::pair<QString, Json::Value>> SaveCalls() const;
    // Shows the two "get" replies as the loaded values (null for a call that failed).
    void ApplyReply(const Json::Value &ipv6, const Json::Value &router = Json::Value());

    // For tests.
    BorvComboBox *GetTypeCombo() const;
    BorvLineEdit *GetAddressEdit() const { return GetLineEdit(ENTRY_IP); }
    BorvLineEdit *GetLineEdit(FormEntry entry) const;
    QWidget *GetField(FormEntry entry) const;

public slots:
    void SlotProcessData();
    void SlotTypeChanged();
    void SlotRevertTypeCmb();
    void SlotFillPrefixLenInitData();
    void SlotConfigureFormByType();

private:
    void InitForm();
    void InitReveratble();
    void IPV6CallBack(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void RouterCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

    QList<QList<QWidget *>> m_rows;
    QList<std::pair<QWidget *, BorvRevertable *>> m_revertables;
    BorvInfoIcon *m_infoIcon = nullptr;
    Json::Value m_ipv6Data;
    Json::Value m_routerData;
    bool m_isDefGwIPv6 = false;
    bool m_isDefGwRouter = false;
    QString m_type = QStringLiteral("off");
};
