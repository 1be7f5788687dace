/*
 * Converts mail settings between the two server formats, the form and one common record.
 * FromVntReply and FromCrvmReply read a reply into a record, FromForm lays the typed fields over a
 * base record, and VntSaveParams and CrvmSaveParams turn the result into request parameters.
 * Readers and FromForm all pass through NormaliseRecipients, so a lone recipient stands first.
 * SecretParamNames then picks the parameters to encrypt, so it has to know the name of each secret
 * the builders add.
 */
#include "apps/notification/NotifyEmailInfo.h"

#include <QStringList>

#include <json/json.h>

#include "core/VTRYJson.h"

namespace NotifyEmailInfoFile {

// Reads a string member untrimmed, which is why the password goes through here and not through
// Trimmed.
QString Text(const Json::Value &data, const char *key)
{
    const std::string text = JsonIn(data, key, "");
    return QString::fromUtf8(text.data(), int(text.size()));
}

QString Trimmed(const Json::Value &data, const char *key)
{
    return Text(data, key).trimmed();
}

// Returns a reference and copies nothing, so the result lives only as long as data does, or for
// the program when it is the shared null.
const Json::Value &Member(const Json::Value &data, const char *key)
{
    // Static because it is returned by reference; a local value would be gone by the time the
    // caller reads it.
    static const Json::Value kNull;
    // jsoncpp's find takes only an object or null, so a list or a string is turned away before the
    // lookup.
    if (!data.isObject()) {
        return kNull;
    }
    const Json::Value *member = data.find(key, key + strlen(key));
    return member ? *member : kNull;
}

std::string Utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

}  // namespace NotifyEmailInfoFile

void NotifyEmailInfo::NormaliseRecipients()
{
    // With "" and "B" the record becomes "B" and "". With both empty nothing changes in effect.
    if (strPrimaryEmail.isEmpty()) {
        strPrimaryEmail = strSecondaryEmail;
        strSecondaryEmail.clear();
    }
}

NotifyEmailInfo NotifyEmailInfo::FromVntReply(const Json::Value &data, NotifyEmailExtras *extras)
{
    using namespace NotifyEmailInfoFile;
    NotifyEmailInfo info;
    info.blEnable = JsonIn(data, "mailEnable", false);
    info.strPrimaryEmail = Trimmed(data, "primaryEmail");
    info.strSecondaryEmail = Trimmed(data, "secondaryEmail");
    info.strSubjectPrefix = Trimmed(data, "subjectPrefix");
    info.smtpInfo.server = Trimmed(data, "smtpServer");
    info.smtpInfo.port = JsonIn(data, "smtpServerPort", 25);
    info.smtpInfo.blAuth = JsonIn(data, "auth", true);
    info.strUser = Trimmed(data, "authUserName");
    info.strPassword = Text(data, "authPassword");
    info.smtpInfo.blSsl = JsonIn(data, "ssl", true);
    info.strSenderName = Trimmed(data, "senderName");
    info.strSenderMail = Trimmed(data, "senderMail");
    info.blOauth = JsonIn(data, "oauthApply", false);
    // A caller that has no use for the three extra controls passes null.
    if (extras) {
        extras->blAttachSnapshot = JsonIn(data, "attachSnapshot", true);
        extras->blEnableInterval = JsonIn(data, "enableInterval", false);
        extras->msgInterval = JsonIn(data, "msgInterval", 1);
    }
    // Runs after both addresses are read, since it may move the second into the first.
    info.NormaliseRecipients();
    return info;
}

NotifyEmailInfo NotifyEmailInfo::FromCrvmReply(const Json::Value &data, bool *sendWelcomeMail)
{
    using namespace NotifyEmailInfoFile;
    NotifyEmailInfo info;
    info.blEnable = JsonIn(data, "enable_mail", false);
    const Json::Value &mail = Member(data, "mail");
    if (mail.isArray()) {
        // Reads two entries at most and ignores later ones. An entry that is not a string gives an
        // empty address, so a list of a number and "B" ends as "B" and "" after
        // NormaliseRecipients.
        for (Json::ArrayIndex i = 0; i < mail.size() && i < 2; ++i) {
            const QString address =
                mail[i].isString() ? QString::fromUtf8(mail[i].asCString()).trimmed() : QString();
            (i == 0 ? info.strPrimaryEmail : info.strSecondaryEmail) = address;
        }
    }
    info.strSubjectPrefix = Trimmed(data, "subject_prefix");
    const Json::Value &smtp = Member(data, "smtp_info");
    info.smtpInfo.server = Trimmed(smtp, "server");
    info.smtpInfo.port = JsonIn(smtp, "port", 25);
    info.smtpInfo.blSsl = JsonIn(smtp, "ssl", true);
    const Json::Value &auth = Member(data, "smtp_auth");
    info.smtpInfo.blAuth = JsonIn(auth, "enable", true);
    info.strUser = Trimmed(auth, "user");
    // The placeholder fills the password field, so an untouched field does not differ from its
    // loaded value and CrvmSaveParams leaves smtp_auth out.
    info.strPassword = QString::fromLatin1(kPasswordPlaceholder);
    info.strSenderName = Trimmed(data, "sender_name");
    info.strSenderMail = Trimmed(data, "sender_mail");
    info.blOauth = JsonIn(data, "enable_oauth", false);
    if (sendWelcomeMail) {
        *sendWelcomeMail = JsonIn(data, "send_welcome_mail", false);
    }
    info.NormaliseRecipients();
    return info;
}

NotifyEmailInfo NotifyEmailInfo::FromForm(const NotifyEmailForm &form, const NotifyEmailInfo &base)
{
    NotifyEmailInfo info = base;
    // Empty parts are kept so that positions hold: ";B" splits into "" and "B", and
    // NormaliseRecipients then moves "B" to the front. Parts after the second are dropped, and
    // value() gives an empty string for a missing one.
    const QStringList parts = form.strRecipients.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    info.strPrimaryEmail = parts.value(0).trimmed();
    info.strSecondaryEmail = parts.value(1).trimmed();
    info.blEnable = form.blEnable;
    info.strSubjectPrefix = form.strSubjectPrefix.trimmed();
    info.smtpInfo.server = form.strServer.trimmed();
    info.smtpInfo.port = DecimalOf(form.strPort);
    info.smtpInfo.blAuth = form.blAuth;
    info.smtpInfo.blSsl = form.blSsl;
    info.strUser = form.strUser.trimmed();
    // Not trimmed, since a blank at either end may belong to the password.
    info.strPassword = form.strPassword;
    info.NormaliseRecipients();
    // Only the custom provider has sender fields of its own. For the others the account is the
    // sender, so the name is emptied and the mail address follows the user name.
    if (form.provider == SMTP_SERVER_CUSTOM) {
        info.strSenderName = form.strSenderName.trimmed();
        info.strSenderMail = form.strSenderMail.trimmed();
    } else {
        info.strSenderName.clear();
        info.strSenderMail = info.strUser;
    }
    return info;
}

QString NotifyEmailInfo::ProviderName(int provider)
{
    switch (provider) {
        case SMTP_SERVER_GMAIL:
            return QStringLiteral("GMAIL");
        case SMTP_SERVER_YAHOO:
            return QStringLiteral("YAHOO");
        case SMTP_SERVER_OUTLOOK:
            return QStringLiteral("OUTLOOK");
        case SMTP_SERVER_QQ:
            return QStringLiteral("QQ");
        case SMTP_SERVER_CUSTOM:
            return QStringLiteral("CUSTOM");
        default:
            return QString();
    }
}

// "587" gives 587; an empty text, "58x" or a number too large for int gives 0. Callers therefore
// cannot tell a typed 0 from a bad text.
int NotifyEmailInfo::DecimalOf(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

Json::Value NotifyEmailInfo::VntSaveParams(const NotifyEmailForm &form, const NotifyEmailInfo &save,
                                           bool syncCrvm)
{
    using NotifyEmailInfoFile::Utf8;
    Json::Value params(Json::objectValue);
    params["attachSnapshot"] = form.blAttachSnapshot;
    params["enableInterval"] = form.blEnableInterval;
    params["msgInterval"] = DecimalOf(form.strInterval);
    params["primaryEmail"] = Utf8(save.strPrimaryEmail);
    params["secondaryEmail"] = Utf8(save.strSecondaryEmail);
    // What follows belongs to the other API in this mode, so the function stops with the five
    // parameters set so far.
    if (syncCrvm) {
        return params;
    }
    params["mailMethod"] = save.blEnable ? 2 : 0;
    params["mailEnable"] = save.blEnable;
    params["subjectPrefix"] = Utf8(save.strSubjectPrefix);
    params["smtpServer"] = Utf8(save.smtpInfo.server);
    params["smtpServerPort"] = save.smtpInfo.port;
    params["auth"] = save.smtpInfo.blAuth;
    params["authUserName"] = Utf8(save.strUser);
    params["authPassword"] = Utf8(save.strPassword);
    params["ssl"] = save.smtpInfo.blSsl;
    params["senderName"] = Utf8(save.strSenderName);
    params["senderMail"] = Utf8(save.strSenderMail);
    params["smtpServerProvider"] = Utf8(ProviderName(form.provider));
    // The recipients text goes out as typed, next to the two trimmed addresses above.
    params["mail_recipient"] = Utf8(form.strRecipients);
    const bool oauth = save.blEnable && form.provider == SMTP_SERVER_GMAIL;
    // Sent as false too, so saving another provider or a switched-off sender tells the server that
    // no sign-in applies. The token and its lifetime go along only when it is true.
    params["oauthApply"] = oauth;
    if (oauth) {
        params["expiresIn"] = Json::Int64(save.expiresIn);
        params["refreshToken"] = Utf8(save.strRefreshToken);
    }
    return params;
}

Json::Value NotifyEmailInfo::CrvmSaveParams(const NotifyEmailForm &form, const NotifyEmailInfo &save,
                                            bool sendWelcomeMail)
{
    using NotifyEmailInfoFile::Utf8;
    Json::Value params(Json::objectValue);
    params["enable_mail"] = save.blEnable;
    Json::Value mail(Json::arrayValue);
    // The list has two entries even when the second address is empty, matching the positions
    // FromCrvmReply reads.
    mail.append(Utf8(save.strPrimaryEmail));
    mail.append(Utf8(save.strSecondaryEmail));
    params["mail"] = mail;
    params["subject_prefix"] = Utf8(save.strSubjectPrefix);
    Json::Value smtp(Json::objectValue);
    smtp["server"] = Utf8(save.smtpInfo.server);
    smtp["port"] = save.smtpInfo.port;
    smtp["ssl"] = save.smtpInfo.blSsl;
    if (form.provider == SMTP_SERVER_CUSTOM) {
        smtp["oauth"] = false;
    }
    params["smtp_info"] = smtp;
    if (form.provider == SMTP_SERVER_GMAIL && save.blEnable) {
        params["enable_oauth"] = true;
        params["oauthApply"] = true;
        Json::Value oauth(Json::objectValue);
        // The token sits inside smtp_oauth, and SecretParamNames lists that outer name, so the
        // whole object is named for encryption.
        oauth["refresh_token"] = Utf8(save.strRefreshToken);
        // qint64 and jsoncpp's Int64 can be different types of the same width; the cast picks the
        // constructor plainly.
        oauth["expires_in"] = Json::Int64(save.expiresIn);
        params["smtp_oauth"] = oauth;
    }
    // Left out when the box, user name and password are as loaded, so the placeholder is not sent
    // back for a mere change of, say, the subject prefix.
    if (form.blAuthChanged) {
        Json::Value auth(Json::objectValue);
        auth["enable"] = save.smtpInfo.blAuth;
        auth["user"] = Utf8(save.strUser);
        auth["pass"] = Utf8(save.strPassword);
        params["smtp_auth"] = auth;
    }
    params["sender_name"] = Utf8(save.strSenderName);
    params["sender_mail"] = Utf8(save.strSenderMail);
    params["send_welcome_mail"] = sendWelcomeMail;
    return params;
}

QList<std::string> NotifyEmailInfo::SecretParamNames(const Json::Value &params)
{
    QList<std::string> names;
    for (const char *name : {"authPassword", "refreshToken", "smtp_auth", "smtp_oauth"}) {
        // A load passes null parameters, and isMember may be asked only of an object or null, so
        // the type is checked first. The result is then an empty list.
        if (params.isObject() && params.isMember(name)) {
            names << name;
        }
    }
    return names;
}
