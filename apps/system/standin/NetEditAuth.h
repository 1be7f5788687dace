#pragma once
// Stand-in: the interface editor's "802.1X" page until the port-authentication page of the
// network-setting issue replaces it. It shows whether IEEE 802.1X authentication is on for the
// interface and its EAP method, loaded with "BORV.Core.Network.Authentication" "get" and saved
// with "set" (both by "ifname"). A reply member of another type counts as missing. GUI thread
// only.

#include "apps/system/NetEditTabBase.h"

class QCheckBox;
class QComboBox;

class NetEditAuth : public NetEditTabBase
{
    Q_OBJECT
public:
    NetEditAuth(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper);

    QList<int> SendGetWebapi() override;
    QList<int> SendSaveWebapi() override;
    QString PageName() const override { return QStringLiteral("802.1X"); }
    bool IsLegal() override { return true; }
    bool IsDirty() override;
    void Revert() override;
    void CommitChange() override;

    // For tests.
    QCheckBox *GetEnableBox() const { return m_enable; }
    QComboBox *GetEapCombo() const { return m_eap; }
    void ApplyReply(const Json::Value &data);

private:
    void GetCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    QCheckBox *m_enable = nullptr;
    QComboBox *m_eap = nullptr;
    bool m_loadedEnable = false;
    QString m_loadedEap;
};
