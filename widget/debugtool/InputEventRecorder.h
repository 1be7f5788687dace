#pragma once
// Records the key, mouse and wheel input of the whole client (an application-wide event filter)
// with millisecond offsets from the start of the recording, and replays the mouse part of it on
// the main dialog's window through Qt Test's mouse simulation: presses, releases and moves, at
// the recorded screen positions, with the recorded gaps times a speed factor.
//
// The filter never changes an event's way. Key presses aimed at a password field (a line edit
// that does not show its text) are not recorded: a recording never holds a password. Events are
// kept in memory only. Replay runs one event per timeout of a single-shot timer; SigReplayDone
// ends every replay, also one of an empty recording. GUI thread only.

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QObject>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

class QEvent;

struct EventDelivery
{
    int offset = 0;                  // ms from the start of the recording
    QSharedPointer<QEvent> event;    // the recorder's own copy
};

class InputEventRecorder : public QObject
{
    Q_OBJECT
public:
    InputEventRecorder();
    ~InputEventRecorder() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    static QEvent *CloneEvent(QEvent *event);
    // The offset of now from start: whole days between the dates times 86400000 plus the
    // difference of the times of day, so that a recording that passes midnight keeps rising.
    static int OffsetFrom(const QDateTime &start, const QDateTime &now);
    // The wait before the next event: 0 below 1 ms, else the gap times the factor.
    static int NextInterval(int previousOffset, int nextOffset, float speedFactor);

    void Save(const QString &path);
    void Load(const QString &path);

    const std::vector<EventDelivery> &GetRecording() const { return m_recording; }
    int GetReplayIndex() const { return m_replayIndex; }
    bool IsReplayPending() const { return m_timer.isActive(); }
    // The window replays go to; the main dialog's window when none is set.
    void SetTargetWindow(QWindow *window) { m_target = window; }
    // Tests place the start time and the clock read for offsets; without one, offsets come from
    // a monotonic timer started with the recording (the same milliseconds, read far cheaper).
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    void SigReplayDone();

public slots:
    void SlotRecord();
    void SlotStop();
    void SlotReplay(float speedFactor);
    void SlotReplay();

private:
    QWindow *TargetWindow() const;
    static bool IsSecretInput(QObject *watched);

    std::vector<EventDelivery> m_recording;
    int m_replayIndex = 0;
    QTimer m_timer;
    QDateTime m_startTime;
    float m_speedFactor = 0.0f;
    Qt::MouseButtons m_heldButtons;  // pressed by the replay so far
    QPointer<QWindow> m_target;
    std::function<QDateTime()> m_clock;
    QElapsedTimer m_elapsed;
    const QEvent *m_secretEvent = nullptr;  // the key event last seen on a password field
    QPointer<QWidget> m_secretWidget;       // that field
};
