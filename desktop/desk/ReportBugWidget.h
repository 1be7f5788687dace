#pragma once
// The small button the desktop shows during a beta session; a click opens the server's
// bug-report page in the system's web browser. The desktop decides when it is visible and sets
// the page's address.
//
// Contract: only http and https addresses are handed to the system (the address comes from the
// server); anything else, and an empty address, opens nothing. GUI thread only.

#include <QPushButton>

class ReportBugWidget : public QPushButton
{
    Q_OBJECT
public:
    explicit ReportBugWidget(QWidget *parent);

    void SetReportUrl(const QString &url) { m_reportUrl = url; }
    QString GetReportUrl() const { return m_reportUrl; }
    // The address a click would open, or an empty URL when it must not be opened.
    static QUrl CheckedUrl(const QString &text);

private slots:
    void SlotOpen();

private:
    QString m_reportUrl;
};
