/*
 * Turns the state of ServerLinkState into a line of text and shows or hides the strip accordingly.
 * SlotUpdate is the single path for this: the constructor, the link's change signal and the
 * one-second timer all lead to it, and it takes its words from Text. The constructor decides once
 * between a place in the host's layout and floating over the host; only the floating form uses
 * Place and the event filter.
 */
#include "widget/window/ServerLinkBanner.h"

#include <QBoxLayout>
#include <QEvent>

#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/ServerLinkState.h"
#include "strings/StrTable.h"

ServerLinkBanner::ServerLinkBanner(QWidget *host, int serverId)
    : QLabel(host), m_host(host), m_serverId(serverId)
{
    // Its look is the application style sheet's, by this name.
    setObjectName(QStringLiteral("ServerLinkBanner"));
    setAttribute(Qt::WA_StyledBackground);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    hide();
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &ServerLinkBanner::SlotUpdate);
    connect(ServerLinkState::GetInstance(), &ServerLinkState::SigLinkChanged, this,
            &ServerLinkBanner::SlotUpdate);
    if (m_host) {
        // The cast gives null for a host without a layout or with a layout of another kind, such
        // as a grid; those hosts get the floating form, which has to watch the host's events.
        auto *column = qobject_cast<QBoxLayout *>(m_host->layout());
        if (column && column->direction() == QBoxLayout::TopToBottom) {
            column->insertWidget(0, this);
            m_inLayout = true;
        } else {
            m_host->installEventFilter(this);
        }
    }
    // Comes last because Place, called from here, depends on m_inLayout.
    SlotUpdate();
}

QString ServerLinkBanner::Duration(qint64 ms)
{
    // Rounds to the nearest second and turns negative spans into 0: 1499 ms gives 1 s, 1500 ms
    // gives 2 s. Rounding before the unit is chosen makes 59500 ms "1 min 0 s" rather than "60 s".
    const qint64 seconds = qMax<qint64>(0, (ms + 500) / 1000);
    if (seconds < 60) {
        return QStringLiteral("%1 s").arg(seconds);
    }
    if (seconds < 3600) {
        return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    }
    return QStringLiteral("%1 h %2 min").arg(seconds / 3600).arg(seconds % 3600 / 60);
}

QString ServerLinkBanner::Text(const QString &serverName)
{
    const ServerLinkState *state = ServerLinkState::GetInstance();
    const ServerLinkState::Link link = state->GetLink();
    switch (link.state) {
        case ServerLinkState::STATE_LOST: {
            const QString since = Duration(ServerLinkState::Clock() - link.lostSinceMs);
            // With an attempt running or none scheduled there is no time to count down to, so the
            // text names only the server and the length of the outage.
            if (link.probing || link.nextAttemptMs <= 0) {
                return StrTable::LoadStr(StrTable::vtry_client_link_lost_reconnecting)
                    .replace(QStringLiteral("{0}"), serverName)
                    .replace(QStringLiteral("{1}"), since);
            }
            return StrTable::LoadStr(StrTable::vtry_client_link_lost_retry)
                .replace(QStringLiteral("{0}"), serverName)
                .replace(QStringLiteral("{1}"), since)
                .replace(QStringLiteral("{2}"), Duration(state->MsToNextAttempt()))
                .replace(QStringLiteral("{3}"), QString::number(link.attempt + 1));
        }
        case ServerLinkState::STATE_EXPIRED:
            return StrTable::LoadStr(StrTable::vtry_client_link_expired)
                .replace(QStringLiteral("{0}"), serverName);
        case ServerLinkState::STATE_ONLINE:
            break;
    }
    // The empty string is the signal for SlotUpdate to stop the timer and hide the strip.
    return QString();
}

void ServerLinkBanner::SlotUpdate()
{
    const QString text = Text(GlobalStore::GetGlobalInfo()->GetServName());
    if (text.isEmpty()) {
        m_tick.stop();
        hide();
        return;
    }
    setText(text);
    // Only the lost state has times that change by themselves; the expired text is fixed and needs
    // no tick. A running timer is left alone, since starting it again would restart its interval.
    if (ServerLinkState::GetInstance()->IsLost(m_serverId)) {
        if (!m_tick.isActive()) {
            m_tick.start();
        }
    } else {
        m_tick.stop();
    }
    Place();
    show();
    raise();
}

void ServerLinkBanner::Place()
{
    if (!m_host || m_inLayout) {
        return;
    }
    // The label wraps its words, so its height depends on the host's width and on the current
    // text; SlotUpdate therefore sets the text before it calls Place.
    const int width = m_host->width();
    setGeometry(0, 0, width, heightForWidth(width));
}

bool ServerLinkBanner::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden strip needs no care here, because SlotUpdate places and raises it whenever it
    // shows.
    if (watched == m_host && isVisible()) {
        if (event->type() == QEvent::Resize) {
            Place();
        } else if (event->type() == QEvent::ChildAdded) {
            // Stays above what the host adds later.
            QMetaObject::invokeMethod(this, "raise", Qt::QueuedConnection);
        }
    }
    return QLabel::eventFilter(watched, event);
}
