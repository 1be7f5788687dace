#pragma once
// The page of the Gmail sign-in window: refuses every certificate error (the page is then not
// loaded) and remembers the host and port it was seen for, so that a page of that origin is never
// taken for the redirect page. The pages' console messages stay out of the journal (a sign-in
// page may print what it carries). Part of the web view module. GUI thread only.

#include <QSet>
#include <QWebEnginePage>

class NotifyGmailWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    NotifyGmailWebPage(QWebEngineProfile *profile, QObject *parent);

    bool IsCertificateOk(const QUrl &url) const;

protected:
    bool certificateError(const QWebEngineCertificateError &error) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    static QString Origin(const QUrl &url);

    QSet<QString> m_badOrigins;
};
