#pragma once
// The timeline window's time bar: the camera icons, the hour scale (hour numbers, ticks and the
// minute labels of the finer zoom levels), the master bar of every channel's recordings beside
// the focused channel's own bar, the position slider, the zoom buttons, the scroll bar of the
// finer levels, and under the pointer a dash line and a time tip (shown above the window's
// content).
//
// It draws what the channels (TlCellGrid), the day (TlDayLoader), the filter (TlFilterPanel) and
// the playback (TlPlaybackController) hold, and seeks nothing itself: a click or a release of the
// slider is the window's to handle, at GetTimeValue of the place or at the channels' pointer
// times, which the tip sets while it follows the pointer. The slider shows a channel's position
// (TimeSliderSync) while that position lies in the visible hours and comes back when a scroll or
// zoom brings it in again. The minute labels, the hover parts and the scroll bar are made when
// first shown or asked for. GUI thread only.

#include <QList>
#include <QString>
#include <QWidget>

class BorvScrollBar;
class BorvTimelineBar;
class BorvTimelineSlider;
class QGridLayout;
class QLabel;
class QPushButton;
class TlCellGrid;
class TlDayLoader;
class TlFilterPanel;
class TlHourDigits;
class TlPlaybackController;
class TlScaleTicks;
struct TlViewData;

class TlTimelinePanel : public QWidget
{
    Q_OBJECT
public:
    // content: the window's content, which the panel sits in and the time tip above.
    TlTimelinePanel(QWidget *content, TlCellGrid *cells, const TlDayLoader *day, const TlFilterPanel *filter);
    void SetPlayback(const TlPlaybackController *playback) { m_Playback = playback; }

    void RetranslateUi();
    // A new channel's bar, hidden under the slider in the bars' place.
    BorvTimelineBar *AddChannelBar();
    // Only the bar of channel `focus` shows.
    void ShowFocusBar(int focus);
    // The one-camera icon's tip: the focused channel's title.
    void SetFocusTitle(const QString &title);
    // As a reset window shows it: no position, no tip.
    void Reset();
    // As a reset window has it: the whole day, no drag, no tip following the pointer.
    void ResetState();

    // The zoom level's scale, numbers, bars and scroll range (the slider follows).
    void UpdateTimespan();
    void ZoomOut();
    void ZoomIn();
    void DrawScale();
    void DrawNumber();
    void DrawTimelineBar();
    void ResetTimelineBar();
    // At a finer level, the hours that hold the focused channel's position (or its first
    // recording) come into view.
    void MoveTimeScrollPage(bool toFirstRecording);
    // One step of the scroll bar per notch of the wheel.
    void ScrollByWheel(int delta);
    int GetFirstVisibleHour() const;
    int GetSpanHours() const;
    int GetSpanLevel() const { return m_SpanLevel; }

    // The slider over the bars in a content of this height (its handle reaching past both ends).
    void PlaceSlider(int contentHeight);
    void SetDayHours(int hours);
    qint64 GetTimeValue(int y) const;
    int GetSliderValue(qint64 time) const;
    // Places the slider at the channel's position; `visible` says whether the position is shown
    // at all (a live channel's always is).
    void TimeSliderSync(TlViewData &channel, bool visible);
    // The position is not shown (stopped, reset).
    void HideSlider();
    bool IsSliderWanted() const { return m_blSliderWanted; }
    bool IsSliderDragged() const { return m_blSliderDragged; }
    void SetSliderDragged(bool dragged) { m_blSliderDragged = dragged; }

    // The pointer moved to `at` (in the panel's coordinates): the tip follows it over the bars.
    void PointerMovedTo(const QPoint &at);
    void ShowTimeTip(int y);
    void HideTimeTip();
    // The tip is hidden and stops following the pointer until it moves again.
    void EndTimeTip();
    // The tip at the focused channel's position while the pointer is on the slider's handle.
    void UpdateSliderToolTip();
    bool IsTipActive() const { return m_blTipActive; }

    QWidget *GetAllCamIcon() const { return m_AllCamIcon; }
    BorvTimelineBar *GetMasterBar() const { return m_MasterBar; }
    BorvTimelineSlider *GetSlider() const { return m_Slider; }
    BorvScrollBar *GetScrollBar();
    bool IsScrollBarMade() const { return m_ScrollBar != nullptr; }
    QLabel *GetTimeTip();
    QWidget *GetDashLine();
    bool AreHoverPartsMade() const { return m_TimeTip != nullptr; }
    // Made when a zoom level first shows it (or it is asked for here); null outside
    // 0 .. TlTimeScale::kTickCount - 1.
    QLabel *GetMinuteLabel(int i);
    TlHourDigits *GetHourDigits() const { return m_HourDigits; }
    TlScaleTicks *GetScaleTicks() const { return m_ScaleTicks; }
    QPushButton *GetZoomOutBtn() const { return m_ZoomOutBtn; }
    QPushButton *GetZoomInBtn() const { return m_ZoomInBtn; }

signals:
    // The pointer left the slider's handle: the window looks at where it is now.
    void SigHandleLeft();

private:
    void OnScrollBarChanged();
    void OnSliderHitAtPoint(int y);
    void UpdateTimetipText(qint64 time);
    void MakeHoverParts();
    QRect SenseArea() const;
    // Whether the slider follows the hours shown: while a position plays or is shown.
    bool IsPositionFollowed() const;
    void SyncSliderToFocus();

    TlCellGrid *m_Cells;
    const TlDayLoader *m_Day;
    const TlFilterPanel *m_Filter;
    const TlPlaybackController *m_Playback = nullptr;
    QWidget *m_Content;

    int m_SpanLevel = 0;
    bool m_blTipActive = false;
    bool m_blOnHandle = false;
    // What TimeSliderSync was last told (HideSlider clears it): the slider itself also hides while
    // the position lies outside the visible hours.
    bool m_blSliderWanted = false;
    bool m_blSliderDragged = false;

    QGridLayout *m_Grid = nullptr;
    QWidget *m_AllCamIcon = nullptr;
    QWidget *m_OneCamIcon = nullptr;
    BorvTimelineBar *m_MasterBar = nullptr;
    // One slot per minute, null until the label is made: the coarse levels show none, so a
    // window that opens at the whole day makes no minute label.
    QList<QLabel *> m_MinuteLabels;
    TlScaleTicks *m_ScaleTicks = nullptr;
    TlHourDigits *m_HourDigits = nullptr;
    QWidget *m_DashLine = nullptr;
    QLabel *m_TimeTip = nullptr;
    QString m_TimeTipText;
    BorvTimelineSlider *m_Slider = nullptr;
    QPushButton *m_ZoomOutBtn = nullptr;
    QPushButton *m_ZoomInBtn = nullptr;
    BorvScrollBar *m_ScrollBar = nullptr;
};
