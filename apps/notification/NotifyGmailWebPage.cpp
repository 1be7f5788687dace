/*
 * Collects a host and port key for each certificate error and answers from that set whether a
 * URL's origin has had one. No key is taken out again, so an origin stays marked for the life of
 * the page.
 */
#include "apps/notification/NotifyGmailWebPage.h"

#include <QWebEngineCertificateError>

#include "core/JournalSender.h"

NotifyGmailWebPage::NotifyGmailWebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

QString NotifyGmailWebPage::Origin(const QUrl &url)
{
    // Host "Mail" over https without a port gives "mail:443", the same key as with 443 written
    // out.
    return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

bool NotifyGmailWebPage::IsCertificateOk(const QUrl &url) const
{
    return !m_badOrigins.contains(Origin(url));
}

bool NotifyGmailWebPage::certificateError(const QWebEngineCertificateError &error)
{
    m_badOrigins.insert(Origin(error.url()));
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_WARNING, "Gmail sign-in: certificate of %s refused (%d)",
             error.url().host().toUtf8().constData(), int(error.error()));
    return false;
}

void NotifyGmailWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                                  const QString &)
{
}
