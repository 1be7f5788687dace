#pragma once
// When a player cell takes a live stream up again: a failed play is tried again after the retry
// time (SigRetryDue, once per StartRetry); while a live stream plays, its engine is checked
// every replay-check time for having stopped by itself (SigReplayCheckDue); a stream that ended
// by itself is taken up at once, unless it had ended less than the retry time before, when it
// waits for the retry (EndedAgainSoon). What a retry or check does is the widget's: this class
// holds the timers and the time of the last end. GUI thread only.

#include <QElapsedTimer>
#include <QObject>

class QTimer;

class PlayerReconnect : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRetryMs = 5000;
    static constexpr int kReplayCheckMs = 5000;

    explicit PlayerReconnect(QObject *parent);

    void StartRetry();
    void StopRetry();
    bool IsRetryActive() const;
    void StartReplayCheck();
    bool IsReplayCheckActive() const;
    // Stops the retry and the replay check.
    void StopAll();
    // Notes that the stream ended by itself: true when it had ended less than kRetryMs before.
    bool EndedAgainSoon();

signals:
    void SigRetryDue();
    void SigReplayCheckDue();

private:
    QTimer *m_retry = nullptr;
    QTimer *m_replay = nullptr;
    QElapsedTimer m_lastEnd;
};
