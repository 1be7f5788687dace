#pragma once
// The notification app's "Email" tab: whether and how the recording server sends notification
// mails (recipients, subject prefix, outgoing server from four provider presets or entered
// freely, authentication, sender, snapshot attachment, minimum interval), with a test mail.
//
// Contract:
// - Both sources are always loaded (NotifyEmailInfo: the product's own and the storage server's
//   operating system's); SlotUpdateSyncCrvm chooses the one shown and saved, refilling the form
//   from the other record without a request. One request slot per source: a newer request in a
//   slot aborts the older (the test mail shares the product slot).
// - SlotSave sends nothing without changes (257) or with invalid fields (259); a Gmail sender
//   that is switched on is saved only after the server confirms the sign-in is applied. A good
//   save reloads; a failed one keeps the edits and says "The operation failed.".
// - Passwords and tokens travel only as encrypted parameters and are never logged or shown (the
//   password field shows dots). The test mail times out after 120 s (SetTestMailTimeout).
// - Gmail's sign-in opens NotifyGmailLogin (one window at a time, top level, closed with the
//   tab); its result is saved at once (SlotSaveGmailAuthInfo). Where the web view module cannot be
//   loaded the row says to sign in on the web client instead (the hint text).
// - The server, account and sender rows, shown only for a provider other than Gmail (the one
//   chosen at opening), wait out of the window until a provider needs them (PlaceServerRows):
//   their fields hold, take and give values as ever, and stand, show and tab in the form's order
//   from then on.
// GUI thread only.

#include <QMap>
#include <QPointer>
#include <QSharedPointer>

#include "apps/notification/NotifyEmailInfo.h"
#include "apps/notification/NotifyGmailLogin.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/scroll/BorvScrollArea.h"

namespace Json {
class Value;
}
class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvInfoIcon;
class BorvLineEdit;
class Destructible;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTimer;

class NotifyEmailWidget : public BorvScrollArea, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit NotifyEmailWidget(QWidget *parent);
    ~NotifyEmailWidget() override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;
    void RetranslateUi();
    void Validate();
    bool IsValid();
    // "Attach an event snapshot" enabled and ticked.
    bool IsChkSnapshot() const;

    // The preset of a provider index (settings "Notification/SmtpHost<Name>" for the hosts);
    // an index without one gives server "", port 25, both switches on.
    NotifySmtpInfo GetPreset(int provider) const;
    static QString DefaultPresetHost(int provider);
    NotifyEmailForm GetForm() const;
    QString GetServerProviderName() const;
    void UpdateSaveEmailInfo();
    void ConfirmSave();
    void SetTestMailTimeout(int ms);

    // For tests, the gallery and screenshots.
    const NotifyEmailInfo &GetVntInfo() const { return m_vntInfo; }
    const NotifyEmailInfo &GetCrvmInfo() const { return m_crvmInfo; }
    const NotifyEmailInfo &GetSaveInfo() const { return m_saveInfo; }
    bool IsCrvmSource() const { return m_curInfo == &m_crvmInfo; }
    BorvCheckBox *GetEnableBox() const { return m_enableBox; }
    BorvLineEdit *GetRecipientsField() const { return m_recipients; }
    BorvLineEdit *GetSubjectField() const { return m_subject; }
    BorvComboBox *GetProviderBox() const { return m_provider; }
    BorvLineEdit *GetServerField() const { return m_server; }
    BorvLineEdit *GetPortField() const { return m_port; }
    BorvCheckBox *GetAuthBox() const { return m_authBox; }
    BorvButton *GetGmailButton() const { return m_gmailBtn; }
    // The hint standing for the sign-in, made when first asked for if the row has not shown it.
    QLabel *GetGmailHint() const;
    BorvInfoIcon *GetGmailHintIcon() const { return (GetGmailHint(), m_gmailHint); }
    // The web view module is missing: the Gmail row says where to sign in instead.
    void SetNoWebView();
    NotifyGmailLogin *GetGmailLogin() const { return m_gmailLogin; }
    BorvLineEdit *GetUserField() const { return m_user; }
    BorvLineEdit *GetPasswordField() const { return m_password; }
    BorvCheckBox *GetSslBox() const { return m_sslBox; }
    BorvLineEdit *GetSenderNameField() const { return m_senderName; }
    BorvLineEdit *GetSenderMailField() const { return m_senderMail; }
    BorvCheckBox *GetSnapshotBox() const { return m_snapshotBox; }
    BorvCheckBox *GetIntervalBox() const { return m_intervalBox; }
    BorvLineEdit *GetIntervalField() const { return m_interval; }
    BorvButton *GetTestButton() const { return m_testBtn; }
    bool IsTestMailPending() const;
    // The server, account and sender rows stand in the form (a provider other than Gmail places
    // them; until then they wait out of the window, keeping and giving their values as ever).
    void PlaceServerRows();
    bool AreServerRowsPlaced() const { return m_rowHolder == nullptr; }

    void LoadVntBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    void LoadCrvmBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void SaveVntBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    void SaveCrvmBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void RequestAuthBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void SendTestEmailBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();
    void SigShowStatus(WIDGET_STATUS_ID StatusId);
    void SigClearStatus();

public slots:
    void SlotUpdateSyncCrvm(bool blSyncCrvm);
    void SlotUpdateCompactMsg(bool blCompactMsg);
    void SlotLoad();
    void SlotSave();
    void SlotLoadDone(bool blClearStatus = true);
    void SlotSaveDone();
    void SlotEnableEmailChanged();
    void SlotEnableEmailValidate();
    void SlotProviderChanged();
    void SlotAuthChanged();
    void SlotAuthValidate();
    void SlotIntervalChanged();
    void SlotIntervalValidate();
    void SlotUpdateBtnTest();
    void SlotSendTestEmail();
    void SlotSendTestMailTimeout();
    void SlotLoginLogoutGmail();
    void SlotSaveGmailAuthInfo(QString strEmail, QString strAccessToken, qint64 ExpiresIn,
                               QString strRefreshToken);

private:
    void InitUi();
    void InitSignal();
    void AbortSlots();
    void ShowMsg(const QString &text);
    void UpdateGmailRow();
    void EnsureGmailHint();
    void RetranslateGmailHint();
    int SendEmailApi(bool crvm, const char *method, const Json::Value &params,
                     void (NotifyEmailWidget::*handler)(bool, const Json::Value &, const Json::Value &,
                                                        QSharedPointer<Destructible>));
    QList<BorvRevertable *> Revertables() const;

    QWidget *m_inner = nullptr;
    QGridLayout *m_grid = nullptr;
    // The hidden parent of the rows not placed yet (PlaceServerRows); owned.
    QWidget *m_rowHolder = nullptr;
    QLabel *m_desc = nullptr;
    BorvCheckBox *m_enableBox = nullptr;
    QLabel *m_recipientsLabel = nullptr;
    BorvLineEdit *m_recipients = nullptr;
    BorvInfoIcon *m_recipientsIcon = nullptr;
    QLabel *m_subjectLabel = nullptr;
    BorvLineEdit *m_subject = nullptr;
    QLabel *m_serverSection = nullptr;
    QLabel *m_providerLabel = nullptr;
    BorvComboBox *m_provider = nullptr;
    QLabel *m_serverLabel = nullptr;
    BorvLineEdit *m_server = nullptr;
    QLabel *m_portLabel = nullptr;
    BorvLineEdit *m_port = nullptr;
    BorvCheckBox *m_authBox = nullptr;
    BorvButton *m_gmailBtn = nullptr;
    QHBoxLayout *m_gmailRow = nullptr;
    BorvInfoIcon *m_gmailHint = nullptr;
    QLabel *m_gmailHintText = nullptr;
    QPointer<NotifyGmailLogin> m_gmailLogin;
    // The web view module could not be loaded: signing in is for the web client.
    bool m_noWebView = false;
    QLabel *m_userLabel = nullptr;
    BorvLineEdit *m_user = nullptr;
    QLabel *m_passwordLabel = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvCheckBox *m_sslBox = nullptr;
    QLabel *m_senderNameLabel = nullptr;
    BorvLineEdit *m_senderName = nullptr;
    QLabel *m_senderMailLabel = nullptr;
    BorvLineEdit *m_senderMail = nullptr;
    BorvInfoIcon *m_senderMailIcon = nullptr;
    BorvCheckBox *m_snapshotBox = nullptr;
    BorvInfoIcon *m_snapshotIcon = nullptr;
    BorvCheckBox *m_intervalBox = nullptr;
    QLabel *m_intervalLabel = nullptr;
    BorvLineEdit *m_interval = nullptr;
    BorvInfoIcon *m_intervalIcon = nullptr;
    BorvButton *m_testBtn = nullptr;

    QMap<int, NotifySmtpInfo> m_smtpPresets;
    NotifyEmailInfo m_vntInfo;
    NotifyEmailInfo m_crvmInfo;
    NotifyEmailInfo m_saveInfo;
    NotifyEmailInfo *m_curInfo = &m_vntInfo;
    bool m_blSendWelcomeMail = false;
    int m_vntReqId = 0;
    int m_crvmReqId = 0;
    bool m_blLoadOk = true;
    bool m_blCompactMsg = false;
    QTimer *m_testMailTimer = nullptr;
};
