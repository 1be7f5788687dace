#pragma once
// A strip across the top of a window (or of the desktop) that says in words that the server is
// out of reach, since when, and when the client tries again, or that the session has expired;
// hidden while the link is online. It follows ServerLinkState, counts down once a second while
// it shows, and stands over the top of its host without changing the host's layout (the host's
// contents are stale while it shows). GUI thread only.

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
    QTimer m_tick;
};
