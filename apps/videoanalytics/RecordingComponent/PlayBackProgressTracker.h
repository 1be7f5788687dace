#pragma once
// Keeps the adjuster's progress bar and time text in step with its view's player: every 200 ms
// while tracking (the controller tracks only while playing), and once when asked. The time shown
// is the last shown picture's (else the player's current time), in whole seconds clamped to the
// recording's duration, as "elapsed / duration"; a stopped player or one without a time shows
// "--:--:-- / --:--:--" and the bar at 0. GUI thread only.

#include <QObject>
#include <QString>

class BorvBaseView;
class PlayBackControlPanel;
class QTimer;
class RecordingSlider;

class PlayBackProgressTracker : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 200;

    PlayBackProgressTracker(QObject *parent, BorvBaseView *view, RecordingSlider *slider,
                            PlayBackControlPanel *panel);

    // The panel's rich text of a shown time and a duration (seconds); a negative shown time: no
    // time ("--:--:-- / --:--:--").
    static QString TimeText(int seconds, int duration);
    // The recording's duration in seconds; the bar runs 0 .. seconds * 1000.
    void UpdateTime(int seconds);
    int GetDuration() const { return m_duration; }
    void EnableTrack(bool enable);
    bool IsTracking() const;
    QTimer *GetTimer() const { return m_timer; }

public slots:
    void UpdateProgress();

private:
    void UpdateSliderTime();

    BorvBaseView *m_view = nullptr;
    RecordingSlider *m_slider = nullptr;
    PlayBackControlPanel *m_panel = nullptr;
    int m_duration = 0;
    QTimer *m_timer = nullptr;
};
