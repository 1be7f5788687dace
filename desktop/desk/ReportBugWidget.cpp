/*
 * A button whose click passes the stored address through CheckedUrl and hands it to the system
 * only if a non-empty URL comes back.
 */
#include "desktop/desk/ReportBugWidget.h"

#include <QDesktopServices>
#include <QUrl>

#include "skin/CursorMgr.h"
#include "strings/StrTable.h"

ReportBugWidget::ReportBugWidget(QWidget *parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("ReportBugWidget"));
    setCursor(GetCursor(CURSOR_POINTING_HAND));
    setText(StrTable::LoadStr(StrTable::desktop_report_bug));
    connect(this, &QPushButton::clicked, this, &ReportBugWidget::SlotOpen);
}

QUrl ReportBugWidget::CheckedUrl(const QString &text)
{
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // The scheme must be written out: "server/bug" parses as a relative path without a host and is
    // refused.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return QUrl();
    }
    return url;
}

void ReportBugWidget::SlotOpen()
{
    const QUrl url = CheckedUrl(m_reportUrl);
    if (!url.isEmpty()) {
        QDesktopServices::openUrl(url);
    }
}
