#include "apps/notification/NotifyGmailLogin.h"

#include <QDateTime>
#include <QPointer>

#include <mutex>

#include "apps/notification/NotifyGmailAuth.h"
#include "core/JournalSender.h"
#include "platform/PrivateModule.h"

extern "C" {
// The web view module makes its windows with this (NotifyGmailWebLogin).
typedef NotifyGmailLogin *(*VantoryCreateNotifyGmailLoginFn)(QWidget *parent);
#ifdef VANTORY_GMAILLOGIN_BUILTIN
NotifyGmailLogin *VantoryCreateNotifyGmailLogin(QWidget *parent);
#endif
}

namespace NotifyGmailLoginFile {

const char kModuleName[] = "libvantory_apps_gmaillogin.so";
const char kFactoryName[] = "VantoryCreateNotifyGmailLogin";

// Where the apps layer sits: the module is built beside its library; the client, which holds the
// layer itself, finds the module through its run path.
void Anchor()
{
}

VantoryCreateNotifyGmailLoginFn LoadFactory()
{
#ifdef VANTORY_GMAILLOGIN_BUILTIN
    return &VantoryCreateNotifyGmailLogin;
#else
    const PrivateModule::Entry module =
        PrivateModule::Resolve(kModuleName, kFactoryName, reinterpret_cast<const void *>(&Anchor));
    if (module.status != PrivateModule::LOADED) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ALARM, "Web view module not loaded: %s",
                 module.error.toLocal8Bit().constData());
        return nullptr;
    }
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_NOTICE, "Web view module loaded: %s",
             module.path.toLocal8Bit().constData());
    return reinterpret_cast<VantoryCreateNotifyGmailLoginFn>(module.symbol);
#endif
}

VantoryCreateNotifyGmailLoginFn Factory()
{
    static std::once_flag once;
    static VantoryCreateNotifyGmailLoginFn factory = nullptr;
    std::call_once(once, [] { factory = LoadFactory(); });
    return factory;
}

}  // namespace NotifyGmailLoginFile

NotifyGmailLogin *NotifyGmailLogin::Create(QWidget *parent)
{
    VantoryCreateNotifyGmailLoginFn make = NotifyGmailLoginFile::Factory();
    return make ? make(parent) : nullptr;
}

bool NotifyGmailLogin::IsAvailable()
{
    return NotifyGmailLoginFile::Factory() != nullptr;
}

NotifyGmailLogin::NotifyGmailLogin(QWidget *parent)
    : QWidget(parent, Qt::Window), m_nowSecs([] { return QDateTime::currentMSecsSinceEpoch() / 1000; })
{
    setAttribute(Qt::WA_DeleteOnClose);
    setContextMenuPolicy(Qt::NoContextMenu);
}

NotifyGmailLogin::~NotifyGmailLogin() = default;

void NotifyGmailLogin::SetClock(std::function<qint64()> nowSecs)
{
    m_nowSecs = std::move(nowSecs);
}

bool NotifyGmailLogin::IsRedirect(const QUrl &url) const
{
    return NotifyGmailAuth::IsRedirectPage(url, NotifyGmailAuth::RedirectPageUrl(), IsCertificateOk(url));
}

void NotifyGmailLogin::SlotHideRedirectPage(const QUrl &Url)
{
    if (IsRedirect(Url)) {
        hide();
    }
}

void NotifyGmailLogin::SlotGetAuthInfo()
{
    const QUrl url = CurrentUrl();
    if (!IsRedirect(url)) {
        return;
    }
    QPointer<NotifyGmailLogin> self(this);
    EvaluateData([self, url](const QVariant &result) {
        // Read only what the redirect page gave: a page that has moved on since is not it.
        if (self && self->CurrentUrl() == url) {
            self->ExtractAndSendAuthInfo(result);
        }
    });
}

bool NotifyGmailLogin::ExtractAndSendAuthInfo(const QVariant &result)
{
    if (result.type() != QVariant::String) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_WARNING, "Gmail sign-in: the redirect page has no data");
        return false;
    }
    NotifyGmailAuthInfo info;
    if (!NotifyGmailAuth::ReadAuthInfo(result.toString().toUtf8(), m_nowSecs(), &info)) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_WARNING, "Gmail sign-in: the redirect page's data is incomplete");
        return false;
    }
    emit SigLoggedIn(info.strEmail, info.strAccessToken, info.expiresAt, info.strRefreshToken);
    return true;
}
