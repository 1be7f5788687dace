#pragma once
// Stand-in: the interface editor's "IPv6" page until the IPv6 page of the network-setting issue
// replaces it. It shows the interface's IPv6 setup type (off, automatic, manual) and, for a
// manual setup, the address, loaded with "BORV.Core.Network.IPv6" "get" and saved with "set"
// (both by "ifname"). A reply member of another type counts as missing. GUI thread only.

#include "apps/system/NetEditTabBase.h"

class BorvLineEdit;
class QComboBox;
class QLabel;

class NetEditIPv6 : public NetEditTabBase
{
    Q_OBJECT
public:
    NetEditIPv6(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper);

    QList<int> SendGetWebapi() override;
    QList<int> SendSaveWebapi() override;
    QString PageName() const override { return QStringLiteral("IPv6"); }
    bool IsLegal() override { return true; }
    bool IsDirty() override;
    void Revert() override;
    void CommitChange() override;

    // For tests.
    QComboBox *GetTypeCombo() const { return m_type; }
    BorvLineEdit *GetAddressEdit() const { return m_address; }
    // Shows a "get" reply's values as the loaded ones.
    void ApplyReply(const Json::Value &data);

private:
    void GetCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    QComboBox *m_type = nullptr;
    BorvLineEdit *m_address = nullptr;
    QString m_loadedType;
    QString m_loadedAddress;
};
