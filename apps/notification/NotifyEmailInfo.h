#pragma once
// The e-mail sender settings of the notification app, as one plain record that both of the
// server's sources fill: the product's own ("BORV.Vantory.Notification.Email") and the storage
// server's operating system's ("BORV.Core.Notification.Mail.Conf"). The readers take the two
// reply formats (a member that is missing or of another type gives the default; strings are
// UTF-8 and trimmed, the password is not); the builders make the records and parameters of a save
// from what the e-mail tab's fields hold (NotifyEmailForm).
//
// Secrets: the SMTP password (for a Gmail sign-in the access token) and the refresh token go out
// only by name among the encrypted parameters (SecretParamNames); the operating system never
// returns its password, so its record holds the placeholder "########" until the user retypes
// it, and a save that still sends the placeholder leaves the stored password as it is. None of
// them is written to the journal. Any thread (no UI).

#include <QList>
#include <QString>

#include <string>

#include "storeutil/NotifySmtpInfo.h"

namespace Json {
class Value;
}

// The provider index of the e-mail tab's provider list.
enum NotifySmtpServerType : int
{
    SMTP_SERVER_GMAIL = 0,
    SMTP_SERVER_YAHOO = 1,
    SMTP_SERVER_OUTLOOK = 2,
    SMTP_SERVER_QQ = 3,
    SMTP_SERVER_CUSTOM = 4,
};

// What the e-mail tab's fields hold at a save (texts as typed).
struct NotifyEmailForm
{
    QString strRecipients;
    bool blEnable = false;
    QString strSubjectPrefix;
    QString strServer;
    QString strPort;
    bool blAuth = true;
    bool blSsl = true;
    QString strUser;
    QString strPassword;
    QString strSenderName;
    QString strSenderMail;
    int provider = SMTP_SERVER_GMAIL;
    bool blAttachSnapshot = true;
    bool blEnableInterval = false;
    QString strInterval;
    // The authentication box, the user name or the password differs from its loaded value.
    bool blAuthChanged = false;
};

// The three product-only controls that the product's reply carries besides the record.
struct NotifyEmailExtras
{
    bool blAttachSnapshot = true;
    bool blEnableInterval = false;
    int msgInterval = 1;
};

class NotifyEmailInfo
{
public:
    static constexpr const char *kPasswordPlaceholder = "########";

    bool blOauth = false;
    bool blEnable = false;
    qint64 expiresIn = 0;
    QString strPrimaryEmail;
    QString strSecondaryEmail;
    QString strSubjectPrefix;
    NotifySmtpInfo smtpInfo;
    QString strUser;
    QString strPassword;
    QString strSenderName;
    QString strSenderMail;
    QString strRefreshToken;

    // An empty first recipient takes the second, which becomes empty.
    void NormaliseRecipients();

    // "GetSetting" of the product's API.
    static NotifyEmailInfo FromVntReply(const Json::Value &data, NotifyEmailExtras *extras);
    // "get" of the operating system's API; the password becomes the placeholder.
    static NotifyEmailInfo FromCrvmReply(const Json::Value &data, bool *sendWelcomeMail);

    // The outgoing record from the form; blOauth, expiresIn and strRefreshToken stay as in base.
    static NotifyEmailInfo FromForm(const NotifyEmailForm &form, const NotifyEmailInfo &base);

    // "smtpServerProvider" of a provider index: "GMAIL" ... "CUSTOM"; empty for no choice.
    static QString ProviderName(int provider);
    // The form's interval or port text as a decimal number, 0 when it is none.
    static int DecimalOf(const QString &text);

    // "SetSetting" of the product's API. With syncCrvm only the product-only options and the
    // two recipients go there (the rest goes to the operating system).
    static Json::Value VntSaveParams(const NotifyEmailForm &form, const NotifyEmailInfo &save, bool syncCrvm);
    // "set" of the operating system's API.
    static Json::Value CrvmSaveParams(const NotifyEmailForm &form, const NotifyEmailInfo &save,
                                      bool sendWelcomeMail);
    // The names among params that travel encrypted.
    static QList<std::string> SecretParamNames(const Json::Value &params);
};
