#include "apps/help/HelpWebPage.h"

#include <QDesktopServices>
#include <QWebEngineCertificateError>

#include "apps/help/HelpWebView.h"
#include "core/JournalSender.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "webapi/SslCertificatePack.h"

namespace HelpWebPageFile {

// The page a new-window request gets: it never shows anything; its first navigation goes to
// the desktop's browser and the page goes with it.
class ExternalPage : public QWebEnginePage
{
public:
    ExternalPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && !m_done) {
            m_done = true;
            VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Open link in external browser, url = [%s]",
                     url.toString().toUtf8().constData());
            QDesktopServices::openUrl(url);
            deleteLater();
        }
        return false;
    }

private:
    bool m_done = false;
};

}  // namespace HelpWebPageFile

HelpWebPage::HelpWebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
}

bool HelpWebPage::certificateError(const QWebEngineCertificateError &error)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "%s", error.errorDescription().toUtf8().constData());
    const QList<QSslCertificate> chain = error.certificateChain();
    const QSslCertificate presented = chain.isEmpty() ? QSslCertificate() : chain.first();
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    const bool accepted =
        info && HelpWebView::IsCertificateAccepted(error.url(), presented, info->GetCertificate());
    if (!accepted) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_WARNING, "Help page certificate of %s refused (%d)",
                 error.url().host().toUtf8().constData(), int(error.error()));
    }
    return accepted;
}

QWebEnginePage *HelpWebPage::createWindow(WebWindowType)
{
    return new HelpWebPageFile::ExternalPage(profile(), this);
}

void HelpWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                           const QString &)
{
}
