/*
 * Feeds a label from a repeating timer: starting puts up a zero reading at once, ticks replace it
 * with the player's current figure, and stopping empties the label.
 */
#include "player/view/BitrateIndicator.h"

#include <QTimer>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"

BitrateIndicator::BitrateIndicator(QWidget *parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_refresh = new QTimer(this);
    m_refresh->setInterval(kRefreshMs);
    connect(m_refresh, &QTimer::timeout, this, &BitrateIndicator::SlotUpdateBitrate);
}

void BitrateIndicator::StartBitrateMeasurement()
{
    setText(QStringLiteral("%1 %2/s").arg(0).arg(QStringLiteral("KB")));
    m_refresh->start();
}

void BitrateIndicator::StopBitrateMeasurement()
{
    m_refresh->stop();
    clear();
}

bool BitrateIndicator::IsMeasuring() const
{
    return m_refresh->isActive();
}

void BitrateIndicator::SlotUpdateBitrate()
{
    // The view is set apart from construction, so a tick can come without one; the text on show is
    // then left as it is.
    if (!m_view) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Base view is null, failed to get bitrate");
        return;
    }
    setText(QStringLiteral("%1 %2").arg(m_view->GetPlayer()->GetBitRate()).arg(QStringLiteral("Kbps")));
}
