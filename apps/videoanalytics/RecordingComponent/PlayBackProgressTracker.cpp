/*
 * Reads the player's position, turns it into a slider value in milliseconds and a coloured text in
 * seconds, and pushes both out. The timer and direct calls share UpdateProgress, so a single
 * refresh gives the same result as a tick. UpdateTime must set the duration first, because both
 * outputs are limited by it.
 */
#include "apps/videoanalytics/RecordingComponent/PlayBackProgressTracker.h"

#include <QTime>
#include <QTimer>

#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"
#include "apps/videoanalytics/RecordingComponent/RecordingSlider.h"
#include "apps/videoanalytics/RecordingComponent/TrimTimestampLeadingZero.h"
#include "media/MediaUtils.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "skin/Skin.h"
#include "widget/slider/BorvProgressSlider.h"

namespace PlayBackProgressTrackerFile {

QString Span(const QColor &colour, int fontSize, const QString &text)
{
    // The three values are filled in by one arg call, so a percent sign in the text is not taken
    // for a marker.
    return QStringLiteral("<span style=\"color:%1; font-size:%2px;\">%3</span>")
        .arg(colour.name(QColor::HexRgb), QString::number(fontSize), text);
}

QString Clock(int seconds)
{
    // 3725 seconds becomes "01:02:05" before the leading zero is handled.
    return TrimTimestampLeadingZero(QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss")));
}

}  // namespace PlayBackProgressTrackerFile

PlayBackProgressTracker::PlayBackProgressTracker(QObject *parent, BorvBaseView *view, RecordingSlider *slider,
                                                 PlayBackControlPanel *panel)
    : QObject(parent), m_view(view), m_slider(slider), m_panel(panel), m_timer(new QTimer(this))
{
    // Just prepares the timer; ticking begins with EnableTrack.
    m_timer->setInterval(kRefreshMs);
    connect(m_timer, &QTimer::timeout, this, &PlayBackProgressTracker::UpdateProgress);
}

void PlayBackProgressTracker::UpdateTime(int seconds)
{
    m_duration = seconds;
    if (m_slider) {
        // The bar counts milliseconds, so its value can be used directly as a seek position: 90
        // seconds gives 0 to 90000.
        m_slider->GetSlider()->setRange(0, seconds * 1000);
    }
}

void PlayBackProgressTracker::EnableTrack(bool enable)
{
    if (enable) {
        // Starting an active QTimer restarts its interval. The controller calls this on each of
        // its checks, so the test keeps the refresh rhythm undisturbed.
        if (!m_timer->isActive()) {
            m_timer->start();
        }
    } else {
        m_timer->stop();
    }
}

bool PlayBackProgressTracker::IsTracking() const
{
    return m_timer->isActive();
}

void PlayBackProgressTracker::UpdateProgress()
{
    // UpdateSliderTime uses the view without testing it, so the test belongs here.
    if (m_view) {
        UpdateSliderTime();
    }
}

QString PlayBackProgressTracker::TimeText(int seconds, int duration)
{
    Skin *skin = GetSkinInstance();
    const int fontSize = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    const QColor text = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    // A negative time stands for no time, which keeps it apart from 0, the start of the recording.
    if (seconds < 0) {
        return PlayBackProgressTrackerFile::Span(text, fontSize, QStringLiteral("--:--:-- / --:--:--"));
    }
    const QColor elapsed =
        skin->GetColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMESTAMP_ELAPSE_COLOR);
    return PlayBackProgressTrackerFile::Span(elapsed, fontSize, PlayBackProgressTrackerFile::Clock(seconds)) +
           PlayBackProgressTrackerFile::Span(
               text, fontSize, QStringLiteral(" / ") + PlayBackProgressTrackerFile::Clock(duration));
}

void PlayBackProgressTracker::UpdateSliderTime()
{
    BorvPlayer *player = m_view->GetPlayer();
    // Stays -1 without a running player, which leads to the dashes and a bar at 0.
    qint64 position = -1;
    if (player && !player->IsMediaPlayerStop()) {
        const qint64 pts = player->GetLastVideoOutPts();
        // A picture time of 0 or less is not used, and the player's clock stands in for it.
        position = pts > 0 ? pts : player->GetPlayerCurrentTime(UTIL_GetCurrentTimeMS());
    }
    int seconds = -1;
    int value = 0;
    if (position >= 0) {
        // With a duration of 60, a position of 12999 ms shows 12 seconds while the bar stands at
        // 12999; 65000 ms shows 60 and the bar stands at 60000.
        seconds = static_cast<int>(qBound<qint64>(0, position / 1000, m_duration));
        // Past the end the bar stands at its end.
        value = static_cast<int>(qMin<qint64>(position, qint64(m_duration) * 1000));
    }
    if (m_panel) {
        m_panel->UpdateProgress(TimeText(seconds, m_duration));
    }
    if (m_slider) {
        // Setting the value from code emits neither sliderPressed nor sliderReleased, so the
        // controller does not mistake it for a seek.
        m_slider->GetSlider()->setValue(value);
    }
}
