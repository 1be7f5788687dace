#pragma once
// The page of the help view: decides on certificates that do not verify
// (HelpWebView::IsCertificateAccepted against the certificate accepted at sign-in), hands a page
// that asks for a new window to the desktop's browser, and keeps the pages' console messages out
// of the journal. Part of the help web view module. GUI thread only.

#include <QWebEnginePage>

class HelpWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    HelpWebPage(QWebEngineProfile *profile, QObject *parent);

protected:
    bool certificateError(const QWebEngineCertificateError &error) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
};
