#pragma once
// The interface editor's "802.1X" page: whether IEEE 802.1X port authentication is on for the
// interface, its EAP method and inner method, the identities and passwords, the authentication
// status, and the three certificate files the server holds for it (user certificate, private
// key, CA certificate), each imported through an AuthUploadWin or removed at once.
//
// - Loaded with "BORV.Core.Network.Authentication" "get" (by "ifname"); saved with "set" and
//   tried with "test", both with the whole form (GetWebApiSetParam) whatever rows the method
//   shows. The two passwords travel only as encrypted parameters, are never written to the
//   journal, show masked, and are cleared from the fields when the page goes.
// - A password the server holds is never shown nor put back into its field: the empty field
//   says "Saved" with a "Remove" link beside it. Left empty, the save and the test leave the
//   member out and the server keeps what it holds; typed, the text replaces it; removed, an
//   empty text clears it.
// - The method decides the rows shown (MethodFields); the enable box switches the rows off or
//   on. Only the rows that are shown and enabled make the page dirty; the EAP method alone
//   does not (its combo box sits inside the composite row and is not in the revertable group).
// - A certificate row shows "Imported on <time>" with a "Remove" link when the server holds
//   one, else an "Import file" link. Removals, imports and tests go to the server at once and
//   are not part of the save.
// - A reply member of another type counts as missing; texts are bounded (kMaxText).
// The host window shows the page's masks, statuses and errors (NetEditTabBase's signals). A save
// that fails keeps its error text for the host (NetEditTabBase::GetErrorString), so the editor
// stays open and names the page. GUI thread only; replies reach the page through the callback
// adapter, which drops them once the page is gone.

#include <QMap>
#include <QVariant>

#include <string>

#include "apps/system/NetEditTabBase.h"
#include "widget/mixin/BorvLockable.h"

class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvLineEdit;
class DisplayField;
class QLabel;

class NetEditAuth : public NetEditTabBase, public BorvLockable
{
    Q_OBJECT
public:
    enum FormEntry : int
    {
        AUTH_ENTRY_ENABLE = 0,
        AUTH_ENTRY_EAP,
        AUTH_ENTRY_PHASE2,
        AUTH_ENTRY_IDENTITY,
        AUTH_ENTRY_USER_CERT,
        AUTH_ENTRY_KEY,
        AUTH_ENTRY_PASSWORD,
        AUTH_ENTRY_KEY_PASSWORD,
        AUTH_ENTRY_CA_CERT,
        AUTH_ENTRY_ANONYMOUS_IDENTITY,
        AUTH_ENTRY_STATUS,
        AUTH_ENTRY_COUNT,
    };

    // The longest text a reply member gives a field.
    static constexpr int kMaxText = 256;

    NetEditAuth(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper);
    ~NetEditAuth() override;

    // A settings reply as the form's entries (every entry of the reply table; "eap" empty
    // becomes "auto"); anything but an object gives the defaults. A password entry carries
    // only whether the server holds one (a bool), never its text.
    static QMap<FormEntry, QVariant> GetEntryDataFromJson(const Json::Value &reply);
    // The rows a method shows ("auto", "peap", "ttls", "tls"; any other: none).
    static QList<FormEntry> MethodFields(const QString &eap);
    // The server's upload type of a certificate row ("user_cert", "key", "ca_cert"); empty for
    // any other row.
    static QString UploadType(int entry);
    // The label text of a certificate kind (an upload type); empty for an unknown one.
    static QString KindText(const QString &uploadType);
    // The names of the parameters that travel encrypted.
    static QList<std::string> SecretNames();

    QList<int> SendGetWebapi() override;
    QList<int> SendSaveWebapi() override;
    QString PageName() const override;
    // Every line edit that is shown and enabled holds a valid text.
    bool IsLegal() override;
    // An invalid field keeps the page: a tab change or Save goes to it and names it.
    bool IsLocked() override { return !IsLegal(); }
    bool IsDirty() override;
    void Revert() override;
    void CommitChange() override;

    QVariant GetData(FormEntry entry) const;
    void SetData(const QList<QWidget *> &widgets, const QVariant &value);
    void SetData(const QMap<FormEntry, QVariant> &data);
    void SetFieldVisible(const QList<FormEntry> &entries, bool visible);
    void SetFieldEnable(const QList<FormEntry> &entries, bool enable);
    void ClearFieldInvalid(const QList<FormEntry> &entries);
    void UpdateField(DisplayField *field, const QVariant &value, FormEntry entry);
    // The parameters of "set" and "test".
    Json::Value GetWebApiSetParam() const;
    // Shows a settings reply as the loaded state.
    void ApplyReply(const Json::Value &reply);
    // Empties both password fields.
    void ClearSecrets();
    // Whether the server holds the password of a password entry (as last loaded or saved), and
    // whether the user has asked to remove it.
    bool IsSecretStored(FormEntry entry) const;
    bool IsSecretRemoved(FormEntry entry) const;
    // The "Remove" link beside a password field (null for other entries).
    QLabel *GetSecretLink(FormEntry entry) const;
    // Removes the password the server holds, at the next save.
    void RemoveSecret(FormEntry entry);

    // For tests.
    BorvCheckBox *GetEnableBox() const;
    BorvComboBox *GetEapCombo() const { return m_eapCombo; }
    BorvComboBox *GetPhaseTwoCombo() const;
    BorvLineEdit *GetLineEdit(FormEntry entry) const;
    DisplayField *GetCertField(FormEntry entry) const;
    DisplayField *GetStatusField() const { return m_statusField; }
    BorvButton *GetTestButton() const { return m_testBtn; }
    QList<QWidget *> GetRow(FormEntry entry) const { return m_rows.value(entry); }

public slots:
    void SlotTypeChanged();
    void SlotEnable();
    void SlotTest();
    void SlotLinkActivated(QString strLink);
    void SlotUploadDone(Json::Value jsonResp);

private:
    struct Secret
    {
        FormEntry entry;
        bool stored = false;
        bool removed = false;
        QLabel *link = nullptr;
    };

    void InitForm();
    Secret *SecretOf(FormEntry entry);
    const Secret *SecretOf(FormEntry entry) const;
    // The placeholder, tooltip and link of a password field from its state.
    void UpdateSecret(Secret &secret);
    void UpdateSecrets();
    QWidget *Field(FormEntry entry) const;
    int SendAuth(const QString &method, void (NetEditTabBase::*handler)(bool, const Json::Value &,
                                                                        const Json::Value &,
                                                                        QSharedPointer<Destructible>));
    void SendDeleteCertWebApi(int entry, const QString &uploadType);
    void AuthGetCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void AuthTestBack(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void AuthSaveBack(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void DeleteAuthBack(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

    QList<QList<QWidget *>> m_rows;
    QList<std::pair<QWidget *, BorvRevertable *>> m_revertables;
    BorvComboBox *m_eapCombo = nullptr;
    BorvButton *m_testBtn = nullptr;
    DisplayField *m_userCertField = nullptr;
    DisplayField *m_keyField = nullptr;
    DisplayField *m_caCertField = nullptr;
    DisplayField *m_statusField = nullptr;
    Secret m_secrets[2] = {{AUTH_ENTRY_PASSWORD}, {AUTH_ENTRY_KEY_PASSWORD}};
};

// The EAP methods and the inner methods as combo boxes (item data: the server's value).
BorvComboBox *CreateAuthTypeComboBox(QWidget *parent);
BorvComboBox *CreatePhaseTwoTypeComboBox(QWidget *parent);
// The text shown for the server's authentication status (rich text for the coloured ones).
QString GetTransferStatus(const QString &status);
