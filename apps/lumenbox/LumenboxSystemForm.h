#pragma once
// The form of a decoder device's system settings, on the add wizard's system page and the device
// editor's system tab: how the device gets its address (DHCP, or a manual IPv4 address, subnet
// mask, default gateway and DNS server: the address not the subnet's broadcast address, the
// gateway in the address's subnet, the DNS server optional), its time zone (the server's zones
// of the controller, the server's own selected at first) and its display language. The DNS row
// shows only for firmware that reports one (build above 2056, or no version) on a server whose
// build is above 4083. The address fields count, for IsDirty, IsLocked and the commit, only while
// the manual address is chosen; GetJsonData writes them always.
//
// A time zone that is not in the server's list (none selected) locks the form and marks the
// time-zone box with "Please select a time zone.", rather than letting an empty zone be sent.
// The controller may be gone: then no time zone is offered. GUI thread only.

#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButtonGroup;
class BorvComboBox;
class BorvFieldSet;
class BorvLangComboBox;
class BorvLineEdit;
class BorvRadioButton;
class BorvWrapLabel;
class LumenboxController;
class QAbstractButton;

class LumenboxSystemForm : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    LumenboxSystemForm(QWidget *parent, LumenboxController *controller);

    // Editor mode, from a row of the device list (LMX_ITEM_ROLE roles); the baseline of IsDirty.
    void InitData(const QPersistentModelIndex &index);
    // The add wizard's hidden fields of its information page ("dhcp", "ip", "mask", "gateway",
    // "dns", "version"); nothing committed.
    void InitByHiddenField(const QMap<QString, QVariant> &fields);
    // Sets "dhcp" ("DHCP" or "manual"), "newIP", "subnet", "gateway", "dns", "timezone" and
    // "language" on out.
    void GetJsonData(Json::Value &out);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;
    bool IsLocked() override;

    BorvRadioButton *GetDhcpRadio() const { return m_dhcp; }
    BorvRadioButton *GetManualRadio() const { return m_manual; }
    BorvLineEdit *GetIpEdit() const { return m_ip; }
    BorvLineEdit *GetMaskEdit() const { return m_mask; }
    BorvLineEdit *GetGatewayEdit() const { return m_gateway; }
    BorvLineEdit *GetDnsEdit() const { return m_dns; }
    BorvComboBox *GetTimezoneCombo() const { return m_timezone; }
    BorvLangComboBox *GetLangCombo() const { return m_lang; }
    // Whether the DNS row is shown (the form itself may not be).
    bool IsDnsShown() const;

public slots:
    void SlotUpdateNetworkRdoGrp(QAbstractButton *pBtn, bool blChecked);

private:
    QWidget *InitNetworkFieldSet();
    QWidget *InitTimezoneFieldSet();
    QWidget *InitLangFieldSet();
    BorvFieldSet *CreateFieldSet(int titleStringId, QWidget *content);
    void InitTimezone();
    void EnableNetworkManualFields(bool enable);
    void CheckDnsFieldVisible(const QString &deviceVersion);
    QList<BorvLineEdit *> AddressFields() const;

    QPointer<LumenboxController> m_controller;
    BorvButtonGroup *m_group = nullptr;
    BorvRadioButton *m_dhcp = nullptr;
    BorvRadioButton *m_manual = nullptr;
    BorvLineEdit *m_ip = nullptr;
    BorvLineEdit *m_mask = nullptr;
    BorvLineEdit *m_gateway = nullptr;
    BorvLineEdit *m_dns = nullptr;
    BorvWrapLabel *m_dnsLabel = nullptr;
    BorvComboBox *m_timezone = nullptr;
    BorvLangComboBox *m_lang = nullptr;
    bool m_dnsShown = true;
};
