/*
 * Builds the time bar's widgets and redraws them whenever the zoom level, the scroll position or
 * the day's data changes. A zoom goes through UpdateTimespan, which draws numbers, ticks and bars
 * and then moves the scroll bar; a scroll goes through OnScrollBarChanged, which redraws what
 * depends on the first visible hour. Both end in SyncSliderToFocus, so the slider is placed after
 * the window of hours is known. Pointer moves run separately, through PointerMovedTo or the
 * slider's own hit signal into ShowTimeTip, with m_blOnHandle deciding which of the two drives the
 * tip.
 */
#include "apps/timeline/TlTimelinePanel.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVector>

#include <algorithm>

#include "apps/timeline/TlCellGrid.h"
#include "apps/timeline/TlDayLoader.h"
#include "apps/timeline/TlFilterPanel.h"
#include "apps/timeline/TlHourDigits.h"
#include "apps/timeline/TlPlaybackController.h"
#include "apps/timeline/TlPlaybackRules.h"
#include "apps/timeline/TlScaleTicks.h"
#include "apps/timeline/TlSkinImage.h"
#include "apps/timeline/TlTimeScale.h"
#include "core/DpiUtils.h"
#include "player/BorvTimelineBar.h"
#include "player/BorvTimelineSlider.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvStateImagePainter.h"
#include "widget/scroll/BorvScrollBar.h"

namespace TlTimelinePanelFile {

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::TIMELINE, key);
}

QString Dpr(const QString &sheet)
{
    return DpiUtils::GetImageDprReplacedPath(sheet, 0);
}

// The bars' range of the visible hours, as seconds since the day's start.
QPair<int, int> VisibleRange(int firstHour, int spanHours)
{
    // Computed in 64 bits and narrowed at the end, because the bars take their limits as int.
    // First hour 10 with a span of 2 gives 36000 to 43200.
    const qint64 start = static_cast<qint64>(firstHour) * 3600;
    const qint64 end = start + static_cast<qint64>(spanHours) * 3600;
    return {TlPlaybackRules::ClampToInt(start), TlPlaybackRules::ClampToInt(end)};
}

}  // namespace TlTimelinePanelFile

TlTimelinePanel::TlTimelinePanel(QWidget *content, TlCellGrid *cells, const TlDayLoader *day,
                                 const TlFilterPanel *filter)
    : QWidget(content), m_Cells(cells), m_Day(day), m_Filter(filter), m_Content(content)
{
    setObjectName(QStringLiteral("TimelinePanel"));
    setFixedWidth(100);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setMouseTracking(true);
    // The scale's minute labels and hour numbers take their looks from one sheet here, set before
    // they exist: a sheet of each label's own is parsed and matched label by label.
    setStyleSheet(
        QStringLiteral("QLabel#TimelineMinuteLabel{color: #A1A5A8; font: 9px;}"
                       "TlHourDigits{color: #676C70; font: 11px;}"
                       "TlScaleTicks{qproperty-TickColor: #A1A1A1; qproperty-TickEdgeColor: #AFAFAF;}"));

    // The icons, dash line, separator and shadow paint their images or colour themselves, in
    // place of a style sheet each.
    auto icon = [](const char *which) {
        // QString::arg fills numbered markers such as %1 and leaves %x in the path, which is then
        // passed through Dpr.
        return TlTimelinePanelFile::Dpr(
            QStringLiteral(":/ux/images/%x/timelinepanel/icon_camera_%1.png").arg(QLatin1String(which)));
    };
    m_AllCamIcon = new TlSkinImage(this, icon("all"));
    m_AllCamIcon->setFixedSize(18, 18);
    m_OneCamIcon = new TlSkinImage(this, icon("one"));
    m_OneCamIcon->setFixedSize(18, 18);

    m_MasterBar = new BorvTimelineBar(this);
    m_MasterBar->setFixedWidth(14);
    m_MasterBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    m_MasterBar->setMouseTracking(true);

    // All kTickCount slots must exist from the start, because DrawScale indexes the list directly,
    // without a bounds check.
    for (int i = 0; i < TlTimeScale::kTickCount; ++i) {
        m_MinuteLabels << nullptr;
    }
    m_ScaleTicks = new TlScaleTicks(this);
    m_HourDigits = new TlHourDigits(this);

    m_Slider = new BorvTimelineSlider(this);
    m_Slider->setOrientation(Qt::Vertical);
    m_Slider->setMouseTracking(true);
    // Seconds of a 24-hour day until SetDayHours gives another maximum. The zero steps below make
    // the inherited step actions move the value by nothing.
    m_Slider->setRange(0, 86400);
    m_Slider->setSingleStep(0);
    m_Slider->setPageStep(0);
    // A vertical QSlider has its minimum at the bottom; inverted, the earliest time is at the top,
    // as on the hour scale.
    m_Slider->setInvertedAppearance(true);

    // Painted with their images ("enabled; :hover; :pressed; :disabled") in place of a style
    // sheet each; the application sheet's border and corners of a plain push button are the
    // images' cuts and clip, as they were the sheet's.
    auto *zoomPainter = new BorvStateImagePainter(this, false, 1, 2);
    zoomPainter->SetHoverOutranked(true);
    auto addZoom = [zoomPainter](QPushButton *button, const char *which) {
        auto image = [which](const char *state) {
            return TlTimelinePanelFile::Dpr(
                QStringLiteral(":/ux/images/%x/timelinepanel/icon_btn_zoom_%1_s_%2.png")
                    .arg(QLatin1String(which), QLatin1String(state)));
        };
        const QString paths[BorvStateImagePainter::LOOK_COUNT] = {image("normal"), image("hover"),
                                                                  image("pressed"), image("disabled")};
        zoomPainter->AddButton(button, paths);
    };
    m_ZoomOutBtn = new QPushButton(this);
    addZoom(m_ZoomOutBtn, "out");
    m_ZoomInBtn = new QPushButton(this);
    addZoom(m_ZoomInBtn, "in");
    for (QPushButton *button : {m_ZoomOutBtn, m_ZoomInBtn}) {
        button->setFixedSize(20, 20);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto *separator = new TlSkinImage(this, QColor(0xBE, 0xBE, 0xBE));
    separator->setFixedSize(1, 20);
    separator->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *shadow = new TlSkinImage(
        this, TlTimelinePanelFile::Dpr(QStringLiteral(":/ux/images/%x/shadow/shadow_left.png")));
    shadow->setFixedWidth(TlTimelinePanelFile::SkinInt(SKIN_TIMELINE::SHADOW_W));

    m_Grid = new QGridLayout(this);
    m_Grid->setContentsMargins(0, 0, 0, 0);
    m_Grid->setSpacing(0);
    // Rows 1, 3 and 5 hold the icons, the bars and the zoom buttons; the even rows are gaps, and
    // row 3 takes the spare height. The bars start at 1 + 18 (icon height) + 10 = 29, the value of
    // TlTimeScale::kBarTop, so a change to these heights has to be matched there or the ticks
    // leave the bars.
    m_Grid->setRowMinimumHeight(0, 1);
    m_Grid->setRowMinimumHeight(2, 10);
    m_Grid->setRowMinimumHeight(4, 10);
    m_Grid->setRowMinimumHeight(6, 7);
    m_Grid->setRowStretch(3, 1);
    m_Grid->setColumnMinimumWidth(0, 36);
    m_Grid->setColumnMinimumWidth(1, 14);
    m_Grid->setColumnMinimumWidth(2, 12);
    m_Grid->setColumnMinimumWidth(3, 14);
    m_Grid->setColumnStretch(4, 1);
    m_Grid->addWidget(shadow, 0, 6, -1, 1);
    auto *icons = new QHBoxLayout;
    icons->setContentsMargins(14, 0, 0, 0);
    icons->setSpacing(0);
    icons->addStretch(1);
    icons->addWidget(m_AllCamIcon);
    icons->addSpacing(8);
    icons->addWidget(m_OneCamIcon);
    icons->addStretch(1);
    m_Grid->addLayout(icons, 1, 0, 1, 6);
    m_Grid->addWidget(m_MasterBar, 3, 1, Qt::AlignHCenter);
    // Column 3 holds the channels' bars (AddChannelBar), column 5 the scroll bar, made when a
    // finer level first shows it.
    auto *zoom = new QHBoxLayout;
    zoom->setContentsMargins(0, 0, 0, 0);
    zoom->setSpacing(0);
    zoom->addStretch(1);
    zoom->addWidget(m_ZoomOutBtn, 0, Qt::AlignCenter);
    zoom->addStretch(1);
    zoom->addWidget(separator, 0, Qt::AlignCenter);
    zoom->addStretch(1);
    zoom->addWidget(m_ZoomInBtn, 0, Qt::AlignCenter);
    zoom->addStretch(1);
    m_Grid->addLayout(zoom, 5, 0, 1, 6);

    connect(m_ZoomOutBtn, &QPushButton::clicked, this, &TlTimelinePanel::ZoomOut);
    connect(m_ZoomInBtn, &QPushButton::clicked, this, &TlTimelinePanel::ZoomIn);
    // A press starts the drag state, but nothing in this class ends it on release: it lasts until
    // SetSliderDragged(false) or ResetState.
    connect(m_Slider, &QSlider::sliderPressed, this, [this] { m_blSliderDragged = true; });
    connect(m_Slider, &BorvTimelineSlider::SigSliderHitAtPoint, this, &TlTimelinePanel::OnSliderHitAtPoint);
    connect(m_Slider, &BorvTimelineSlider::SigSliderLeaveHit, this, [this] {
        // Cleared before the signal, so that a handler calling PointerMovedTo gets past its early
        // return and the tip is judged by the pointer's place again.
        m_blOnHandle = false;
        emit SigHandleLeft();
    });
}

void TlTimelinePanel::RetranslateUi()
{
    m_AllCamIcon->setToolTip(StrTable::LoadStr(StrTable::vtry_privilege_all_cameras));
    m_ZoomOutBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_timespan_increase));
    m_ZoomInBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_timespan_decrease));
}

BorvTimelineBar *TlTimelinePanel::AddChannelBar()
{
    auto *bar = new BorvTimelineBar(this);
    bar->setMouseTracking(true);
    bar->setFixedWidth(14);
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    // A new child goes on top of its siblings and would cover the slider. The channel bars share
    // one grid cell; a layout skips hidden widgets, so a hidden bar gets its geometry from
    // ResetTimelineBar instead.
    bar->stackUnder(m_Slider);
    bar->hide();
    m_Grid->addWidget(bar, 3, 3, Qt::AlignHCenter);
    return bar;
}

void TlTimelinePanel::ShowFocusBar(int focus)
{
    const QList<TlViewData> &channels = m_Cells->GetChannels();
    // Runs over the whole list, including entries at or beyond GetCount, so that bars of channels
    // no longer counted are hidden too. A focus of -1 hides them all.
    for (int i = 0; i < channels.size(); ++i) {
        channels[i].timelineBar->setVisible(i == focus && i < m_Cells->GetCount());
    }
}

void TlTimelinePanel::SetFocusTitle(const QString &title)
{
    m_OneCamIcon->setToolTip(title);
}

void TlTimelinePanel::Reset()
{
    // A scroll bar made already stays quiet throughout, as the rest of the window resets.
    BorvScrollBar *quiet = m_ScrollBar;
    // blockSignals returns the earlier state, and restoring that rather than false keeps an outer
    // block intact. UpdateTimespan does the same inside this block, so its own restore does not
    // switch the signals back on early.
    const bool was = quiet && quiet->blockSignals(true);
    ShowFocusBar(m_Cells->GetFocus());
    // Comes before UpdateTimespan, which syncs the slider: with m_blSliderWanted cleared and the
    // playback stopped, that sync leaves the slider hidden. The zoom level is not touched here;
    // ResetState sets it to 0 and has to run first if the whole day is to be drawn.
    HideSlider();
    m_Slider->setValue(0);
    HideTimeTip();
    UpdateTimespan();
    if (quiet) {
        quiet->blockSignals(was);
    }
}

void TlTimelinePanel::ResetState()
{
    // Sets the fields and redraws nothing, so the panel shows the old level until Reset or
    // UpdateTimespan runs. m_blSliderWanted is left to HideSlider.
    m_blTipActive = false;
    m_blOnHandle = false;
    m_blSliderDragged = false;
    m_SpanLevel = 0;
}

void TlTimelinePanel::MakeHoverParts()
{
    // The tip stands for both parts: they are made together, so a non-null m_TimeTip means that
    // m_DashLine exists too. HideTimeTip relies on this.
    if (m_TimeTip) {
        return;
    }
    // Above every part of the panel, and the tip above the window's content, as when they were
    // made with the window and raised last.
    m_DashLine = new TlSkinImage(
        this, TlTimelinePanelFile::Dpr(QStringLiteral(":/ux/images/%x/timelinepanel/tooltips_dashline.png")));
    m_DashLine->setFixedSize(68, 2);
    m_DashLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_DashLine->hide();
    m_DashLine->raise();
    // A child of the content and not of the panel, because a widget is clipped to its parent and
    // the tip is placed mostly beyond the panel's right edge.
    m_TimeTip = new QLabel(m_Content);
    m_TimeTip->setFixedSize(101, 27);
    m_TimeTip->setAlignment(Qt::AlignCenter);
    m_TimeTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_TimeTip->setStyleSheet(TlTimelinePanelFile::Dpr(QStringLiteral(
        "QLabel {color: #F2F2F2; font-size: 12px; background: none; padding-left: 6px; padding-bottom: 2px;"
        "border-image: url(:/ux/images/%x/timelinepanel/time_stamp.png);}")));
    m_TimeTip->hide();
    // UpdateTimetipText may have run before the label existed, for instance on a scroll; the text
    // it kept is taken over here.
    m_TimeTip->setText(m_TimeTipText);
    m_TimeTip->raise();
}

BorvScrollBar *TlTimelinePanel::GetScrollBar()
{
    if (m_ScrollBar) {
        return m_ScrollBar;
    }
    m_ScrollBar = new BorvScrollBar(this);
    m_ScrollBar->setOrientation(Qt::Vertical);
    m_ScrollBar->setMouseTracking(true);
    m_ScrollBar->setFixedWidth(8);
    // As the whole day leaves it: nothing to scroll.
    m_ScrollBar->setRange(0, 0);
    m_ScrollBar->hide();
    m_Grid->addWidget(m_ScrollBar, 3, 5);
    // Above the slider and under the dash line, as when it was raised at construction.
    if (m_DashLine) {
        m_ScrollBar->stackUnder(m_DashLine);
    }
    // Connected after the range is set, so that making the bar does not itself run
    // OnScrollBarChanged.
    connect(m_ScrollBar, &QScrollBar::valueChanged, this, &TlTimelinePanel::OnScrollBarChanged);
    return m_ScrollBar;
}

QLabel *TlTimelinePanel::GetTimeTip()
{
    MakeHoverParts();
    return m_TimeTip;
}

QWidget *TlTimelinePanel::GetDashLine()
{
    MakeHoverParts();
    return m_DashLine;
}

QLabel *TlTimelinePanel::GetMinuteLabel(int i)
{
    if (i < 0 || i >= m_MinuteLabels.size()) {
        return nullptr;
    }
    // Made hidden and without text or place; DrawScale fills it in and shows it. An index outside
    // the list has returned null above.
    if (!m_MinuteLabels[i]) {
        // The minutes beside the small ticks of the fine zoom levels, lighter than the hours; the
        // panel's sheet styles them by their object name.
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("TimelineMinuteLabel"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAlignment(Qt::AlignCenter);
        label->hide();
        label->stackUnder(m_Slider);
        m_MinuteLabels[i] = label;
    }
    return m_MinuteLabels[i];
}

// ---- zoom, scale and bars -----------------------------------------------------------------------

int TlTimelinePanel::GetFirstVisibleHour() const
{
    // Level 0 starts at hour 0 whatever the scroll bar still holds, so a zoom out to the whole day
    // does not depend on the bar being cleared first.
    return m_SpanLevel == 0 || !m_ScrollBar ? 0 : m_ScrollBar->value();
}

int TlTimelinePanel::GetSpanHours() const
{
    return TlTimeScale::Level(m_SpanLevel, m_Day->GetHours()).spanHours;
}

bool TlTimelinePanel::IsPositionFollowed() const
{
    // SetPlayback must have been called by the time a focused channel exists, since the pointer is
    // used here unchecked.
    return m_Playback->GetStatus() != TL_STATUS_STOPPED || m_blSliderWanted;
}

void TlTimelinePanel::SyncSliderToFocus()
{
    TlViewData *focus = m_Cells->Focused();
    if (focus && IsPositionFollowed()) {
        // Hands the current wish back in, so a redraw moves the slider without changing whether a
        // recorded channel's position is shown.
        TimeSliderSync(*focus, m_blSliderWanted);
    }
}

void TlTimelinePanel::UpdateTimespan()
{
    if (m_SpanLevel == 0 && m_ScrollBar) {
        // Signals are held back because a value falling to 0 would run OnScrollBarChanged, which
        // redraws the numbers and bars that are drawn just below anyway.
        const bool was = m_ScrollBar->blockSignals(true);
        m_ScrollBar->setRange(0, 0);
        m_ScrollBar->setValue(0);
        m_ScrollBar->blockSignals(was);
    }
    DrawNumber();
    DrawScale();
    DrawTimelineBar();
    m_ZoomOutBtn->setEnabled(m_SpanLevel > TlTimeScale::kMinLevel);
    m_ZoomInBtn->setEnabled(m_SpanLevel < TlTimeScale::kMaxLevel);
    if (m_SpanLevel > 0) {
        GetScrollBar();
        const bool was = m_ScrollBar->blockSignals(true);
        m_ScrollBar->setPageStep(GetSpanHours());
        // The range has to be set before MoveTimeScrollPage: a new bar has the range 0 to 0 and
        // would bound any hour to 0. At level 2 on a 24-hour day the range becomes 0 to 24 - 8 =
        // 16, with a page step of 8.
        m_ScrollBar->setRange(0, TlTimeScale::ScrollMaximum(m_SpanLevel, m_Day->GetHours()));
        m_ScrollBar->blockSignals(was);
        m_ScrollBar->show();
        MoveTimeScrollPage(false);
    } else {
        if (m_ScrollBar) {
            m_ScrollBar->hide();
        }
        SyncSliderToFocus();
    }
}

void TlTimelinePanel::ZoomOut()
{
    if (m_SpanLevel > TlTimeScale::kMinLevel) {
        --m_SpanLevel;
        UpdateTimespan();
    }
}

void TlTimelinePanel::ZoomIn()
{
    if (m_SpanLevel < TlTimeScale::kMaxLevel) {
        ++m_SpanLevel;
        UpdateTimespan();
    }
}

void TlTimelinePanel::DrawScale()
{
    const TlZoomLevel level = TlTimeScale::Level(m_SpanLevel, m_Day->GetHours());
    const int barHeight = m_MasterBar->height();
    QVector<TlScaleTicks::Tick> ticks;
    // Both ends of the scale get a tick, hence <=. Level 2 with its 32 divisions uses all 33
    // ticks; level 1 stops at 25.
    for (int i = 0; i < TlTimeScale::kTickCount && i <= level.divisions; ++i) {
        ticks.append({TlTimeScale::TickY(i, level.divisions, barHeight),
                      TlTimeScale::IsLargeTick(i, level.largeStep)});
    }
    // Over the whole bar, though the panel is not laid out yet (its parent cuts it at its edge).
    m_ScaleTicks->Place(qMax(height(), barHeight + 64));
    m_ScaleTicks->SetTicks(ticks);
    // Covers all slots, not just the level's divisions, so that labels left from a finer level are
    // hidden.
    for (int i = 0; i < TlTimeScale::kTickCount; ++i) {
        const int minute = TlTimeScale::MinuteMark(i, level);
        if (minute < 0) {
            // Reads the slot itself, since GetMinuteLabel would make a label merely to hide it.
            if (QLabel *label = m_MinuteLabels[i]) {
                label->hide();
            }
            continue;
        }
        QLabel *label = GetMinuteLabel(i);
        const int y = TlTimeScale::TickY(i, level.divisions, barHeight);
        label->setText(QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')));
        // Five rows above the tick for a label ten rows high, so the text is centred on its tick.
        label->setGeometry(12, y - 5, 16, 10);
        label->show();
    }
}

void TlTimelinePanel::DrawNumber()
{
    const int first = GetFirstVisibleHour();
    const int span = GetSpanHours();
    const int barHeight = m_MasterBar->height();
    QVector<TlHourDigits::Hour> hours;
    for (int i = 0; i < TlTimeScale::kDigitCount; ++i) {
        // Both ends are included: first hour 16 with a span of 8 shows the nine digits 16 to 24.
        // The 26 digits reach index 25, the closing hour of a 25-hour day.
        if (TlTimeScale::IsDigitVisible(i, first, span)) {
            hours.append({i, TlTimeScale::HourDigit(i, m_Day->GetHours(), m_Day->GetDstHour()),
                          TlTimeScale::DigitOffset(i, first, span, barHeight)});
        }
    }
    // Over the whole bar, though the panel is not laid out yet (its parent cuts it at its edge).
    m_HourDigits->Place(qMax(height(), barHeight + 64));
    m_HourDigits->SetHours(hours);
}

void TlTimelinePanel::ResetTimelineBar()
{
    const QPair<int, int> range = TlTimelinePanelFile::VisibleRange(GetFirstVisibleHour(), GetSpanHours());
    m_MasterBar->Reset();
    m_MasterBar->SetMinMaxTime(range.first, range.second);
    const int focus = m_Cells->GetFocus();
    const TlViewData *focused = m_Cells->Focused();
    const QRect focusGeometry = focused ? focused->timelineBar->geometry() : m_MasterBar->geometry();
    const int count = m_Cells->GetPlayableCount();
    for (int i = 0; i < count; ++i) {
        BorvTimelineBar *bar = m_Cells->GetChannels()[i].timelineBar;
        bar->Reset();
        bar->SetMinMaxTime(range.first, range.second);
        // Hidden bars are not laid out by the grid, so they take the focused bar's rectangle, or
        // the master bar's without a focus. An invalid rectangle, one without width or height, is
        // not copied.
        if (i != focus && focusGeometry.isValid()) {
            bar->setGeometry(focusGeometry);
        }
    }
}

void TlTimelinePanel::DrawTimelineBar()
{
    // Clears the old spans first; without this a redraw would add the new ones to those of the
    // previous window or filter.
    ResetTimelineBar();
    const qint64 start = static_cast<qint64>(GetFirstVisibleHour()) * 3600;
    const qint64 end = start + static_cast<qint64>(GetSpanHours()) * 3600;
    const bool onlyIntersect = !m_Filter->IsAllClipsChecked();
    const int count = m_Cells->GetPlayableCount();
    for (int i = 0; i < count; ++i) {
        if (m_Cells->ChannelConf(i).itemType != LAYOUT_ITEM_CAMERA) {
            continue;
        }
        const TlViewData &data = m_Cells->GetChannels()[i];
        BorvTimelineBar *bar = data.timelineBar;
        const TlBarSpans spans =
            TlTimeScale::BarSpans(data.recList, data.eventList, m_Day->GetStart(), start, end,
                                  [this](int mode) { return m_Filter->IsRecModeChecked(mode); });
        // Recordings go in before the events, because the test in the next loop asks the channel's
        // bar about the regions entered here.
        for (const auto &rec : spans.recordings) {
            const int from = TlPlaybackRules::ClampToInt(rec.first);
            const int to = TlPlaybackRules::ClampToInt(rec.second);
            m_MasterBar->SetEventInfo(EVENT_REC_CONT, from, to, false);
            bar->SetEventInfo(EVENT_REC_CONT, from, to, false);
        }
        for (const RecordingMap &e : spans.events) {
            // Asked of the channel's own bar, as the master bar holds the recordings of all drawn
            // cameras: an event of one camera would otherwise match a recording of another. The
            // channel's bar receives the event either way.
            if (bar->IsIntersetectWithContinuesRegion(e.startOffset, e.endOffset)) {
                m_MasterBar->SetEventInfo(EVENT_REC_MD, e.startOffset, e.endOffset, true);
            }
            bar->SetEventInfo(EVENT_REC_MD, e.startOffset, e.endOffset, true);
        }
        bar->SetOnlyDrawIntersect(onlyIntersect);
        m_MasterBar->SetOnlyDrawIntersect(onlyIntersect);
        bar->update();
    }
    m_MasterBar->update();
}

void TlTimelinePanel::MoveTimeScrollPage(bool toFirstRecording)
{
    // Leaves before GetScrollBar is called below, which would make a scroll bar that the whole day
    // has no use for.
    if (m_SpanLevel == 0) {
        return;
    }
    qint64 reference = m_Day->GetStart();
    if (const TlViewData *data = m_Cells->Focused()) {
        if (toFirstRecording) {
            // An empty filtered list falls back to the day's start, as does a panel without a
            // focused channel.
            reference =
                data->filteredRecList.isEmpty() ? m_Day->GetStart() : data->filteredRecList.first().startTime;
        } else {
            reference = data->curTime;
        }
    }
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const int hour =
        info ? info->GetDateTimeFromUtc(reference, true).toString(QStringLiteral("hh")).toInt() : 0;
    // setValue emits valueChanged only when the value changes, so an equal hour needs the direct
    // call; otherwise the slider and tip would not follow a new span. An hour past the maximum is
    // bounded by the scroll bar: hour 20 at level 2 becomes 16, whose window still holds it.
    if (GetScrollBar()->value() == hour) {
        OnScrollBarChanged();
    } else {
        m_ScrollBar->setValue(hour);
    }
}

void TlTimelinePanel::OnScrollBarChanged()
{
    // The ticks are not redrawn, since their rows depend on the level and the bar's height and not
    // on the first hour.
    DrawNumber();
    DrawTimelineBar();
    // Also while stopped: a seek shows its target before the players open, and the slider follows
    // the hours shown, hidden while the target lies out of them.
    SyncSliderToFocus();
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    // The pointer may have stayed still while the hours moved under it, so the same row now means
    // another time.
    UpdateTimetipText(GetTimeValue(cursor.y()));
}

void TlTimelinePanel::ScrollByWheel(int delta)
{
    // A bar not made yet has nothing to scroll (the whole day).
    if (!m_ScrollBar) {
        return;
    }
    int value = m_ScrollBar->value();
    // Qt reports 120 per wheel notch, so smaller deltas do nothing, and a large one such as 360
    // still moves a single hour. A positive delta goes to earlier hours.
    if (delta > 119) {
        --value;
    } else if (delta < -119) {
        ++value;
    }
    if (value != m_ScrollBar->value() && value >= m_ScrollBar->minimum() && value <= m_ScrollBar->maximum()) {
        m_ScrollBar->setValue(value);
    }
}

// ---- the slider ---------------------------------------------------------------------------------

void TlTimelinePanel::PlaceSlider(int contentHeight)
{
    const int half = m_Slider->GetSliderHeight() / 2;
    // Half a handle is added at both ends so that the handle's centre can reach the first and last
    // row. With a handle of 20 and a content height of 538, the slider covers rows 20 to 510, 491
    // in all; TimeAtY then takes 471 usable rows, from 30 to 501.
    m_Slider->setGeometry(QRect(QPoint(37, 30 - half), QPoint(95, contentHeight - 38 + half)));
    if (TlViewData *focus = m_Cells->Focused()) {
        TimeSliderSync(*focus, m_blSliderWanted);
    }
}

void TlTimelinePanel::SetDayHours(int hours)
{
    // GetSliderValue scales by this maximum, so the slider's value is out of date until the next
    // TimeSliderSync.
    m_Slider->setMaximum(hours * 3600);
}

qint64 TlTimelinePanel::GetTimeValue(int y) const
{
    const QRect slider = m_Slider->geometry();
    // With 471 usable rows from row 30, first hour 10 and a span of 2, row 31 gives 7200 / 471 =
    // 15 seconds, which is 10:00:15 on a day without a clock change.
    return TlTimeScale::TimeAtY(y, m_Day->GetStart(), GetFirstVisibleHour(), GetSpanHours(), slider.top(),
                                slider.height(), m_Slider->GetSliderHeight());
}

int TlTimelinePanel::GetSliderValue(qint64 time) const
{
    // The slider's full range stands for the visible span, not for the day. With a maximum of
    // 86400, first hour 10 and a span of 2, a position one hour into the window gives 43200, and
    // one an hour before it gives -43200.
    return TlTimeScale::SliderValueOf(time, m_Day->GetStart(), GetFirstVisibleHour(), GetSpanHours(),
                                      m_Slider->maximum());
}

void TlTimelinePanel::TimeSliderSync(TlViewData &channel, bool visible)
{
    m_blSliderWanted = visible || channel.isLive;
    // Visibility is set before the value, so that what the slider itself decides for a position
    // outside the visible hours is not overridden here.
    m_Slider->setVisible(m_blSliderWanted);
    m_Slider->SetValue(GetSliderValue(channel.curTime));
}

void TlTimelinePanel::HideSlider()
{
    // Hiding the widget alone would not last: the next scroll or zoom would bring it back through
    // SyncSliderToFocus.
    m_blSliderWanted = false;
    m_Slider->hide();
}

// ---- the time tip ---------------------------------------------------------------------------------

void TlTimelinePanel::UpdateTimetipText(qint64 time)
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    // Kept in the field even while no label exists, for MakeHoverParts to pick up. Without a
    // TimeInfo the text is empty.
    m_TimeTipText =
        info ? info->GetDateTimeFromUtc(time, true).toString(QStringLiteral("hh:mm:ss")) : QString();
    if (m_TimeTip) {
        m_TimeTip->setText(m_TimeTipText);
    }
}

QRect TlTimelinePanel::SenseArea() const
{
    const int focus = m_Cells->GetFocus();
    QRect area = m_MasterBar->geometry();
    if (focus >= 0 && focus < m_Cells->GetCount() && m_Cells->Has(focus)) {
        area = area.united(m_Cells->GetChannels()[focus].timelineBar->geometry());
    }
    // Widens the area to the left and right only, so rows above or below the bars do not raise the
    // tip.
    return area.adjusted(-TlTimelinePanelFile::SkinInt(SKIN_TIMELINE::TIMELINE_SENSE_AREA_EXPAND_X), 0,
                         TlTimelinePanelFile::SkinInt(SKIN_TIMELINE::TIMELINE_SENSE_AREA_EXPAND_W), 0);
}

void TlTimelinePanel::PointerMovedTo(const QPoint &at)
{
    // Off the handle, or over the scroll bar, the handle state ends and the place decides. While
    // it holds, the method returns, because OnSliderHitAtPoint drives the tip then and a second
    // update here would compete with it.
    if (!m_Slider->IsMouseInSliderHandle() || (m_ScrollBar && m_ScrollBar->underMouse())) {
        m_blOnHandle = false;
    } else if (m_blOnHandle) {
        return;
    }
    if (rect().contains(at) && SenseArea().contains(at)) {
        ShowTimeTip(at.y());
        m_blTipActive = true;
    } else {
        m_blTipActive = false;
        HideTimeTip();
    }
}

void TlTimelinePanel::ShowTimeTip(int y)
{
    MakeHoverParts();
    // The tip belongs to the content, so the panel's corner is mapped there first. The dash line
    // is the panel's own child and takes y as it is.
    const QPoint panelTopLeft = mapTo(m_Content, QPoint(0, 0));
    m_TimeTip->move(panelTopLeft.x() + width() - 3, panelTopLeft.y() + y - m_TimeTip->height() / 2);
    m_DashLine->move(37, y);
    m_DashLine->setVisible(!m_blOnHandle);
    const qint64 t = GetTimeValue(y);
    // A resting handle shows the channel's position; during a drag the tip shows the time under
    // the pointer, where the position has not followed yet.
    if (m_blOnHandle && !m_blSliderDragged) {
        UpdateSliderToolTip();
    } else {
        UpdateTimetipText(t);
    }
    m_TimeTip->show();
    m_TimeTip->raise();
    const int focus = m_Cells->GetFocus();
    QList<TlViewData> &channels = m_Cells->Channels();
    for (int i = 0; i < channels.size(); ++i) {
        // In sync mode all channels get the pointer's time, otherwise just the focused one. It is
        // the time of row y, even when the tip's text shows the channel's position.
        if (m_Playback->IsSyncMode() || i == focus) {
            channels[i].pointerTime = t;
        }
    }
}

void TlTimelinePanel::HideTimeTip()
{
    if (m_TimeTip) {
        // Leaves m_blTipActive as it is; EndTimeTip clears that as well.
        m_TimeTip->hide();
        m_DashLine->hide();
    }
}

void TlTimelinePanel::EndTimeTip()
{
    HideTimeTip();
    m_blTipActive = false;
}

void TlTimelinePanel::UpdateSliderToolTip()
{
    const TlViewData *focus = m_Cells->Focused();
    if (!focus) {
        return;
    }
    const qint64 cur = focus->curTime;
    // While the position lies within the handle, its exact time is shown. A time worked out from
    // the row would be coarser: 24 hours over 471 rows is about 183 seconds a row.
    if (m_Slider->InSliderHandle(GetSliderValue(cur))) {
        UpdateTimetipText(cur);
    } else {
        UpdateTimetipText(GetTimeValue(m_Slider->GetSliderPos()));
    }
}

void TlTimelinePanel::OnSliderHitAtPoint(int y)
{
    if (m_Slider->isVisible()) {
        // Set before ShowTimeTip, which reads it to hide the dash line and to choose the text.
        // With a hidden slider the flag stays as it was and the tip is still shown.
        m_blOnHandle = true;
    }
    ShowTimeTip(y);
}
