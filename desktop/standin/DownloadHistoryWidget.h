#pragma once
// Stand-in: the download list window (file downloads and exports layer). Replaced by that
// layer's window; until then ShowAndRaise opens an empty top-level widget that deletes itself
// when closed. GUI thread only.

#include <QPointer>
#include <QWidget>

class DownloadHistoryWidget
{
public:
    static QWidget *ShowAndRaise()
    {
        static QPointer<QWidget> s_window;
        if (!s_window) {
            s_window = new QWidget();
            s_window->setAttribute(Qt::WA_DeleteOnClose);
            s_window->setObjectName(QStringLiteral("DownloadHistoryWidget"));
        }
        s_window->show();
        s_window->raise();
        return s_window.data();
    }
};
