/*
 * Follows detections frame by frame with three values: whether a clip is open, where it began and
 * the last frame time counted. Update is fed the frames of one recording and answers with at most
 * one step, an opening or a closing, which the caller applies. Reset must come between recordings,
 * or times of the old one would be compared with the new.
 */
#include "apps/smartsearch/SSHitTracker.h"

#include <QDateTime>

#include <algorithm>

#include "core/DateTimeFormatter.h"
#include "strings/StrTable.h"

int SSHitTracker::Margin(bool hasLength, int type)
{
    // The two parts add up independently: type 3 gives 15000 with a length and 5000 without.
    return (hasLength ? kMarginMs : 0) + (type == kForeignObject ? kForeignExtraMs : 0);
}

QString SSHitTracker::Title(const QDateTime &clipStart, const QDate &today)
{
    const QDate day = clipStart.date();
    if (day == today || day == today.addDays(-1)) {
        const QString when =
            StrTable::LoadStr(day == today ? StrTable::common_today : StrTable::common_yesterday);
        return QStringLiteral("%1 %2").arg(when, DateTimeFormatter::DateTime2TimeSecStr(clipStart, true));
    }
    return DateTimeFormatter::DateTime2DateTimeSecStr(clipStart, true);
}

SSHitTracker::Step SSHitTracker::Update(qint64 frameMs, bool detected, bool force, int marginMs,
                                        qint64 positionMs, qint64 durationMs)
{
    // A forced close carries no frame of its own, so it is never taken for a repeated one.
    if (!force && frameMs == m_lastFrame) {
        return {};
    }
    // Tested before the forced close, so a forced call has to pass detected as false to close
    // anything.
    if (detected) {
        Step step;
        if (!m_inHit) {
            m_inHit = true;
            // With a margin of 10000, a hit at 25000 opens at 15000 and one at 4000 opens at 0.
            m_clipStart = std::max<qint64>(frameMs - marginMs, 0);
            step = {OPEN, m_clipStart};
        }
        m_lastFrame = frameMs;
        return step;
    }
    qint64 end = 0;
    // For the clip from 15000 the limit is 25000, its first hit, so the next empty frame closes
    // it. For the one cut to 0 it is 10000, so an empty frame at 9000 leaves it open.
    if (m_inHit && frameMs >= m_clipStart + marginMs) {
        m_inHit = false;
        m_lastFrame += marginMs;
        // A last hit at 27000 ends the clip at 37000, however late the empty frame comes.
        end = m_lastFrame;
    } else if (!force) {
        return {};
    } else {
        m_inHit = false;
        m_lastFrame += marginMs;
    }
    if (force) {
        // Replaces any end worked out above: position 62000 gives 52000.
        end = std::max<qint64>(positionMs - marginMs, 0);
        m_lastFrame = end;
    }
    if (end > durationMs) {
        end = std::max<qint64>(durationMs, 0);
        m_lastFrame = end;
    }
    return {CLOSE, end};
}

void SSHitTracker::Reset()
{
    m_inHit = false;
    // No frame has the time -1, so a first frame at 0 is not mistaken for a repeat.
    m_clipStart = -1;
    m_lastFrame = -1;
}
