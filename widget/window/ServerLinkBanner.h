#pragma once
// A strip across the top of a window (or of the desktop) that says in words that the server is
// out of reach, since when, and when the client tries again, or that the session has expired;
// hidden while the link is online. It follows ServerLinkState and counts down once a second while
// it shows. In a host laid out top to bottom (an app window's body) it takes its room at the top
// of the host's layout, so that it covers nothing of what the window shows (the top row of a
// grid's cell titles, say); over any other host (the desktop) it stands over the host's top
// without changing the host's layout. GUI thread only.

#include <QLabel>
#include <QTimer>

class ServerLinkBanner : public QLabel
{
    Q_OBJECT
public:
    // Over the top of host, for the windows of the server (0: the host).
    ServerLinkBanner(QWidget *host, int serverId);

    // The words for the current state ("" while online).
    static QString Text(const QString &serverName);
    // "12 s", "3 min 5 s", "2 h 4 min".
    static QString Duration(qint64 ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void SlotUpdate();

private:
    void Place();

    QWidget *m_host;
    int m_serverId;
    // Laid out at the top of the host's layout rather than placed over it.
    bool m_inLayout = false;
    QTimer m_tick;
};
