#include "login/ui/LoginHelperVtryc.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsUtils.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/settings/ClientSettingManager.h"
#include "login/ui/LoginFormData.h"
#include "login/ui/LoginHelperUtils.h"

void LoginHelperVtryc::FillInitialLoginInfo(LoginFormData &form, bool &pwdSaved, bool &autoLoginOption,
                                            bool &helperAutoLogin)
{
    if (FillInitialLoginInfoUnread(form, pwdSaved, autoLoginOption, helperAutoLogin) >= 0)
        form.password = ReadInitialPassword(pwdSaved);
}

int LoginHelperVtryc::FillInitialLoginInfoUnread(LoginFormData &form, bool &pwdSaved, bool &autoLoginOption,
                                                 bool &helperAutoLogin)
{
    pwdSaved = false;
    m_passwordUnread = false;
    int unreadLength = -1;
    if (HistoryManager *history = HistoryManager::GetInstance()) {
        const BorvLoginInfo last = history->PeekLastLoginHistory(unreadLength);
        if (!last.GetFarlinkId().isEmpty())
            form.address = last.GetFarlinkId();
        else if (!last.GetHost().isEmpty() && last.GetPort() > 0)
            form.address = QStringLiteral("%1:%2").arg(last.GetHost()).arg(last.GetPort());
        else
            form.address = last.GetHost();
        form.user = last.GetUsername();
        form.password = last.GetPassword();
        form.https = last.IsHttps();
        m_passwordUnread = unreadLength >= 0;
        m_unreadLogin = m_passwordUnread ? last : BorvLoginInfo();
        pwdSaved = m_passwordUnread || history->IsLastPasswordSaved();
    }
    ClientSettingManager *settings = ClientSettingManager::GetInstance();
    autoLoginOption = settings && settings->GetLoginSettings().IsAutoLogin;
    helperAutoLogin = false;
    return unreadLength;
}

QString LoginHelperVtryc::ReadInitialPassword(bool &pwdSaved)
{
    pwdSaved = false;
    HistoryManager *history = HistoryManager::GetInstance();
    if (!m_passwordUnread || !history)
        return QString();
    const QString password =
        history->GetPasswd(pwdSaved, m_unreadLogin.GetFarlinkId(), m_unreadLogin.GetHost(),
                           m_unreadLogin.GetPort(), m_unreadLogin.GetUsername());
    return pwdSaved ? password : QString();
}

int LoginHelperVtryc::CheckVersionCompatible(QString &message)
{
    if (!LoginHelperUtils::CheckDeviceMinVersionSatisfy(message)) {
        return 2;
    }
    if (!LoginHelperUtils::CheckVntMinVersionSatisfy(message)) {
        return 1;
    }
    return 0;
}

void LoginHelperVtryc::FillFakeSignedInInfo(LoginFormData &form)
{
    LoginHelperUtils::StoreLoginPanelLoginInfo(form);
}

void LoginHelperVtryc::FillPreviousCookie(QString &sid, QString &dualAuthCookie)
{
    const Json::Value cookie = ClientSettingsUtils::GetCookieJson();
    sid = ClientSettingsUtils::DecryptString(QString::fromStdString(JsonIn(cookie, "sid", "")), false);
    dualAuthCookie = ClientSettingsUtils::DecryptString(
        QString::fromStdString(JsonIn(cookie, "DualAuthCookie", "")), false);
}

void LoginHelperVtryc::UpdateCookie(const QString &sid, const QString &dualAuthCookie)
{
    ClientSettings settings;
    QJsonObject cookie;
    cookie.insert(QStringLiteral("sid"), ClientSettingsUtils::EncryptString(sid));
    cookie.insert(QStringLiteral("DualAuthCookie"), ClientSettingsUtils::EncryptString(dualAuthCookie));
    settings.SetSessionCookie(QString::fromUtf8(QJsonDocument(cookie).toJson(QJsonDocument::Compact)));
    settings.Save();
}
