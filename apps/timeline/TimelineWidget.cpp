#include "apps/timeline/TimelineWidget.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCursor>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QVector>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>

#include "apps/liveview/PersonalLayoutUtils.h"
#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RatePanelWidget.h"
#include "apps/smartsearch/SmartSearchWidget.h"
#include "apps/timeline/FilterRecEAField.h"
#include "apps/timeline/FilterRecModeField.h"
#include "apps/timeline/TimelineLayoutEditor.h"
#include "apps/timeline/TlDayRead.h"
#include "apps/timeline/TlHourDigits.h"
#include "apps/timeline/TlLayoutList.h"
#include "apps/timeline/TlRecData.h"
#include "apps/timeline/TlScaleTicks.h"
#include "apps/timeline/TlSkinImage.h"
#include "apps/timeline/TlTimeScale.h"
#include "core/DateTimeFormatter.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/Shortcut/CustomShortcutLauncher.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "media/gpu/Common/GpuUtils.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvTimelineBar.h"
#include "player/BorvTimelineSlider.h"
#include "player/LayoutLocationInfo.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvDewarpInteractor.h"
#include "player/view/BorvPlaybackView.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "skin/Skin.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvDevInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/ServerLinkState.h"
#include "store/TimeInfo.h"
#include "storeutil/ArchLayoutInfo.h"
#include "storeutil/ChannelUtils.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/LiveviewUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/UserLogger.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvStateImagePainter.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/menu/BorvAction.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/panel/BorvPanel.h"
#include "widget/scroll/BorvScrollBar.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace TimelineWidgetFile {

const char *const kPickerApi = "BORV.Vantory.RecordingPicker";
// The seek requests kept for the seek pipeline's tests.
const int kSeekLogSize = 16;
// The gap under the date picker.
const int kDatePickerSpacing = 8;

TimelineWidget::WallClock &Clock()
{
    static TimelineWidget::WallClock clock;
    return clock;
}
// Zoom tooltips and icon names of the layout panel's option buttons.
const char *const kOptionIcons[] = {"icon_btn_info", "icon_btn_video_label", "icon_btn_fix_ratio",
                                    "icon_btn_fullscreen"};

int SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

QString Dpr(const QString &sheet)
{
    return DpiUtils::GetImageDprReplacedPath(sheet, 0);
}

// The player's control images of one button by look, as its rules gave them ("enabled; :hover;
// :pressed; :checked; :disabled", a checked button looking pressed).
void AddControlButton(BorvStateImagePainter *painter, QPushButton *button, const QString &key)
{
    Skin *skin = GetSkinInstance();
    auto path = [skin, &key](int id) { return skin->GetPath(SKIN_MODULE::RECORDING_PLAYER, id).arg(key); };
    const QString paths[BorvStateImagePainter::LOOK_COUNT] = {
        path(SKIN_RECORDING_PLAYER::BTN_CTRL_NORMAL), path(SKIN_RECORDING_PLAYER::BTN_CTRL_HOVER),
        path(SKIN_RECORDING_PLAYER::BTN_CTRL_PRESSED), path(SKIN_RECORDING_PLAYER::BTN_CTRL_DISABLED)};
    painter->AddButton(button, paths);
}

// The playback buttons' image keys, by PLAYBACK_BTN.
const char *const kPlaybackKeys[TimelineWidget::BTN_COUNT] = {
    "prev_frame_s", "play", "next_frame_s", "prev_s", "prev_s", "pause", "next_s", "next_s", "slow_s", "fast_s"};

// Made with the window: the buttons shown while stopped. The others are made when first shown
// or asked for.
bool IsMadeAtOnce(int which)
{
    return which == TimelineWidget::BTN_PREV_FRAME || which == TimelineWidget::BTN_PLAY ||
           which == TimelineWidget::BTN_NEXT_FRAME || which == TimelineWidget::BTN_PREV_REC ||
           which == TimelineWidget::BTN_NEXT_REC;
}

// One pixel wide, it is all border: its colour fills it.
QWidget *Divider(QWidget *parent)
{
    auto *divider = new TlSkinImage(parent, QColor(0xCC, 0xCC, 0xCC));
    divider->setFixedSize(1, 32);
    return divider;
}

int ClampToInt(qint64 v)
{
    return static_cast<int>(qBound<qint64>(-2147483647LL, v, 2147483647LL));
}

// The day reads of every timeline window, one at a time (a read given up ends at its next
// element, so a later one hardly waits).
QThreadPool *DayReadPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

// Frees a value on the day-read pool: a day's lists, or a parsed reply, hold tens of thousands
// of records that take the GUI thread milliseconds to free.
template <typename T>
void FreeOffGuiThread(T &value)
{
    auto held = std::make_shared<T>(std::move(value));
    value = T();
    // Moved into the task: its reference is the last one, dropped there.
    DayReadPool()->start(std::function<void()>([held = std::move(held)]() mutable { held.reset(); }));
}

// Hands the parsed day reply itself (shared, never copied) to the window.
class DayReplyCallback : public BorvWebApiCallback
{
public:
    explicit DayReplyCallback(TimelineWidget *target) : m_target(target) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        TimelineWidget *target = m_target.data();
        // Requesters live on the GUI thread and are only called there.
        if (!target || !info || target->thread() != QThread::currentThread()) {
            return;
        }
        target->LoadDayBack(ok, info->GetReplyJson(), info->GetOwner());
    }

private:
    QPointer<TimelineWidget> m_target;
};

}  // namespace TimelineWidgetFile

// The day reply being read: the serial of the read whose result is awaited (0 for none), which
// a running read also sees (it gives up when the serial moves on), the result it fills, and what
// the read was started with (its owner, the filter, the channel numbers, the reduced channel
// configurations and the day), so that the lists can be filtered again when the filter changed
// before they were taken. The reply itself is held by the read alone, which lets it go when done.
struct TimelineWidget::DayRead
{
    int lastSerial = 0;
    int serial = 0;
    std::shared_ptr<std::atomic<int>> current = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<TlDayRead::Result> result;
    QSharedPointer<Destructible> owner;
    QList<int> modes;
    bool eventsOnly = false;
    int size = 0;
    int count = 0;
    QMap<int, LayoutChnConf> confs;
    qint64 dayStart = 0;
};

// ---- construction ------------------------------------------------------------------------------

TimelineWidget::TimelineWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_TIMELINE, id, screen, WINDOW_MARGIN_NONE), BorvViewContainer(this)
{
    setObjectName(BorvAppFactory::GetAppMainWinName(APP_TIMELINE));
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    m_DewarpInteractor = new BorvDewarpInteractor(this);
    m_DayRead.reset(new DayRead);
    m_PausedSeekTimer = new QTimer(this);
    m_PausedSeekTimer->setSingleShot(true);
    connect(m_PausedSeekTimer, &QTimer::timeout, this, &TimelineWidget::SlotBtnPauseClicked);
    InitUi();
    InitSignal();
    RetranslateUi();
    ResetVariable();
    ResetUi();
}

TimelineWidget::~TimelineWidget()
{
    if (m_blActivated) {
        m_blActivated = false;
        InstanceCleanUp();
    }
}

void TimelineWidget::InitUi()
{
    const QSize least =
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_LARGE);
    setMinimumSize(least);
    InitLeftPanel();
    InitPlayerPanel();
    InitTimelinePanel();
    // The left column keeps the height it has in a window of the least size: a window fitted to
    // a smaller desktop (scale 2 on a full-HD screen) scrolls it, so its panels still open.
    m_LeftScroll = new QScrollArea(GetContent());
    m_LeftScroll->setObjectName(QStringLiteral("TimelineLeftScroll"));
    m_LeftScroll->setFrameShape(QFrame::NoFrame);
    m_LeftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_LeftScroll->setWidgetResizable(true);
    m_LeftScroll->setFixedWidth(m_LeftPanel->width());
    m_LeftScroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_LeftPanel->setMinimumHeight(least.height() - GetHeader()->minimumHeight());
    m_LeftScroll->setWidget(m_LeftPanel);
    // Wider by the scroll bar while it shows, so that it covers none of the column.
    QScrollBar *bar = m_LeftScroll->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        m_LeftScroll->setFixedWidth(m_LeftPanel->width() + (max > 0 ? bar->sizeHint().width() : 0));
    });
    QBoxLayout *box = GetContentLayout(QBoxLayout::LeftToRight);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_LeftScroll, 0);
    box->addWidget(m_TimelinePanel, 0);
    box->addWidget(m_PlayerLayoutPanel, 1);
    m_Slider->raise();
}

void TimelineWidget::InitLeftPanel()
{
    m_LeftPanel = new QWidget(GetContent());
    m_LeftPanel->setObjectName(QStringLiteral("TimelineLeftPanel"));
    m_LeftPanel->setFixedWidth(
        TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::LEFT_PANEL_W));
    m_LeftPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    auto *grid = new QGridLayout(m_LeftPanel);
    grid->setContentsMargins(12, 0, 0, 0);
    grid->setSpacing(4);
    grid->setAlignment(Qt::AlignTop);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    m_ControlPanel = new BorvControlPanel(m_LeftPanel);
    InitControlPanel();
    // The column's edge keeps its width and shows nothing (its shadow sheet never drew, as a
    // translucent widget paints no styled background): room in the layout, not a widget to style.
    grid->addWidget(m_PlaybackWidget, 0, 0);
    grid->addItem(new QSpacerItem(TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SHADOW_W),
                                  0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  0, 2, -1, 1);
    grid->addWidget(m_ControlPanel, 1, 0);
}

void TimelineWidget::InitControlPanel()
{
    InitPlaybackPanel();
    InitLayoutPanel();
    InitEvtFilterPanel();
    InitSeekPanel();
    for (BorvPanel *panel : {m_LayoutPanel, m_FilterPanel, m_SeekPanel}) {
        panel->EnableAutoWidth(true);
        m_ControlPanel->AddPanel(panel);
    }
    m_ControlPanel->AddStretch();
}

void TimelineWidget::InitPlaybackPanel()
{
    m_PlaybackWidget = new QWidget(m_LeftPanel);
    const int panelWidth = TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::CONTROL_PANEL_W);
    m_PlaybackWidget->setFixedWidth(panelWidth);
    auto *column = new QVBoxLayout(m_PlaybackWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_DatePicker = new BorvDatePicker(m_PlaybackWidget, false, false, BorvDatePicker::Placement::Embedded);
    // Made in the panel and placed in its column before it is shown, so that it is styled once,
    // where it stays.
    column->addWidget(m_DatePicker, 0, Qt::AlignHCenter);
    m_DatePicker->SetFloat(false);
    // Only the days the month reply marks can be chosen.
    m_DatePicker->SetDefaultDisableAllDates(true);
    column->addSpacing(TimelineWidgetFile::kDatePickerSpacing);

    // Painted with their images in place of a style sheet each, which every window parsed and
    // matched again for each button.
    m_PlaybackPainter = new BorvStateImagePainter(m_PlaybackWidget, true);
    m_PlaybackPainter->SetHoverOutranked(true);
    m_DirectionGroup = new QButtonGroup(m_PlaybackWidget);
    m_DirectionGroup->setExclusive(true);
    // The row's order (-1 a stretch); a button made later goes beside its neighbour there.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeft);
    m_PlaybackRow = row;
    const int order[] = {BTN_PREV_REC, -1, BTN_PREV_FRAME, -1, BTN_PLAY, -1, BTN_NEXT_FRAME, -1, BTN_NEXT_REC};
    for (int i : order) {
        if (i < 0) {
            row->addStretch(1);
        } else {
            PlaybackButton(i);
        }
    }
    column->addLayout(row);
    column->addSpacing(8);
    m_RatePanel = new RatePanelWidget(m_PlaybackWidget, false);
    column->addWidget(m_RatePanel);
    column->addSpacing(10);
    m_SyncBtn = new BorvToggleButton(m_PlaybackWidget);
    m_SyncBtn->setObjectName(QStringLiteral("SyncMode"));
    m_SyncBtn->setCheckable(true);
    m_SyncBtn->setFixedWidth(panelWidth);
    column->addWidget(m_SyncBtn);
}

QPushButton *TimelineWidget::PlaybackButton(int which)
{
    if (m_PlaybackBtns[which]) {
        return m_PlaybackBtns[which];
    }
    auto *button = new BorvBaseButton(m_PlaybackWidget);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(which == BTN_PLAY || which == BTN_PAUSE ? QSize(32, 32) : QSize(22, 22));
    TimelineWidgetFile::AddControlButton(m_PlaybackPainter, button,
                                         QLatin1String(TimelineWidgetFile::kPlaybackKeys[which]));
    m_PlaybackBtns[which] = button;
    // Beside its neighbour in the row: the skips at the ends, pause after play, each direction
    // after its frame step.
    const QPair<int, int> after[] = {{BTN_REVERSE, BTN_PREV_FRAME},
                                     {BTN_PAUSE, BTN_PLAY},
                                     {BTN_FORWARD, BTN_NEXT_FRAME},
                                     {BTN_SEEK_FORWARD, BTN_NEXT_REC}};
    int at = which == BTN_SEEK_BACKWARD ? 0 : -1;
    for (const auto &pair : after) {
        if (pair.first == which) {
            at = m_PlaybackRow->indexOf(m_PlaybackBtns[pair.second]) + 1;
        }
    }
    m_PlaybackRow->insertWidget(at, button, 0, Qt::AlignVCenter);
    if (which == BTN_REVERSE || which == BTN_FORWARD) {
        button->setCheckable(true);
        button->setChecked(m_blReverseChecked == (which == BTN_REVERSE));
        m_DirectionGroup->addButton(button);
    }
    RetranslatePlaybackButton(which);
    const QPair<int, void (TimelineWidget::*)()> actions[] = {
        {BTN_PREV_FRAME, &TimelineWidget::SlotBtnPrevFrameClicked},
        {BTN_PLAY, &TimelineWidget::SlotBtnPlayClicked},
        {BTN_NEXT_FRAME, &TimelineWidget::SlotBtnNextFrameClicked},
        {BTN_PREV_REC, &TimelineWidget::SlotBtnPrevRecClicked},
        {BTN_SEEK_BACKWARD, &TimelineWidget::SlotBtnSeekBackward},
        {BTN_PAUSE, &TimelineWidget::SlotBtnPauseClicked},
        {BTN_NEXT_REC, &TimelineWidget::SlotBtnNextRecClicked},
        {BTN_SEEK_FORWARD, &TimelineWidget::SlotBtnSeekForward},
        {BTN_REVERSE, &TimelineWidget::SlotBtnPlayReverseClicked},
        {BTN_FORWARD, &TimelineWidget::SlotBtnPlayPositiveClicked}};
    for (const auto &action : actions) {
        if (action.first == which) {
            connect(button, &QPushButton::clicked, this, action.second);
        }
    }
    if (!TimelineWidgetFile::IsMadeAtOnce(which)) {
        // The skips are never shown; pause and the directions while playing.
        const bool shown = which != BTN_SEEK_BACKWARD && which != BTN_SEEK_FORWARD && m_Status == TL_STATUS_PLAYING;
        button->setVisible(shown);
    }
    return button;
}

BorvToggleButton *TimelineWidget::LiveModeButton()
{
    if (!m_LiveModeBtn) {
        m_LiveModeBtn = new BorvToggleButton(m_PlaybackWidget);
        m_LiveModeBtn->setObjectName(QStringLiteral("SyncMode"));
        m_LiveModeBtn->setCheckable(true);
        m_LiveModeBtn->setChecked(m_blLiveModeChecked);
        m_LiveModeBtn->hide();
        // The text last: a text that fits clears the tip, as the first resize of a toggle made
        // with the window did.
        m_LiveModeBtn->setToolTip(QStringLiteral("liveview Mode"));
        m_LiveModeBtn->setText(QStringLiteral("LiveMode"));
        connect(m_LiveModeBtn, &QPushButton::toggled, this, &TimelineWidget::SlotBtnLiveModeChecked);
    }
    return m_LiveModeBtn;
}

BorvToggleButton *TimelineWidget::GetLiveModeBtn() const
{
    return const_cast<TimelineWidget *>(this)->LiveModeButton();
}

void TimelineWidget::SetDirectionChecked(bool reverse)
{
    m_blReverseChecked = reverse;
    for (int i : {BTN_REVERSE, BTN_FORWARD}) {
        if (m_PlaybackBtns[i]) {
            SetButtonChecked(m_PlaybackBtns[i], reverse == (i == BTN_REVERSE), true);
        }
    }
}

void TimelineWidget::SetLiveModeChecked(bool live)
{
    m_blLiveModeChecked = live;
    if (m_LiveModeBtn) {
        SetButtonChecked(m_LiveModeBtn, live, true);
    }
}

void TimelineWidget::InitLayoutPanel()
{
    m_LayoutPanel = new BorvPanel(m_ControlPanel);
    m_LayoutBody = new QWidget(m_LayoutPanel->GetBodyWidget());
    m_LayoutBody->setFixedWidth(
        TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::CONTROL_PANEL_W));
    const int buttonWidth = TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SK_BTN_W);
    m_LayoutEditorBtn = new BorvButton(m_LayoutBody);
    m_LayoutEditorBtn->setFixedWidth(buttonWidth);
    m_LayoutCmb = new BorvTreeComboBox(m_LayoutBody);
    m_LayoutCmb->setFixedWidth(buttonWidth);
    m_LayoutCmb->SetUsedTree(true, true);

    auto *options = new QHBoxLayout;
    options->setContentsMargins(0, 0, 0, 3);
    options->setSpacing(0);
    QPushButton **targets[] = {&m_InfoBtn, &m_VideoLabelBtn, &m_FixRatioBtn, &m_FullScreenBtn};
    // Painted with their images ("normal; :hover:!pressed; :pressed; :disabled; :checked" as
    // pressed) in place of a style sheet each.
    auto *painter = new BorvStateImagePainter(m_LayoutBody, true);
    for (int i = 0; i < 4; ++i) {
        auto *button = new BorvBaseButton(m_LayoutBody);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(32, 32);
        const QString icon = QLatin1String(TimelineWidgetFile::kOptionIcons[i]);
        auto image = [&icon](const char *state) {
            return TimelineWidgetFile::Dpr(
                QStringLiteral(":/skin/%x/layoutpanel/%1_%2.png").arg(icon, QLatin1String(state)));
        };
        const QString paths[BorvStateImagePainter::LOOK_COUNT] = {image("normal"), image("hover"),
                                                                  image("pressed"), image("disabled")};
        painter->AddButton(button, paths);
        options->addWidget(button);
        if (i < 3) {
            options->addWidget(TimelineWidgetFile::Divider(m_LayoutBody));
        }
        *targets[i] = button;
    }
    options->addStretch(1);
    auto *column = new QVBoxLayout(m_LayoutBody);
    column->setContentsMargins(0, 10, 0, 1);
    column->setSpacing(10);
    column->addWidget(m_LayoutEditorBtn, 0, Qt::AlignHCenter);
    column->addWidget(m_LayoutCmb, 0, Qt::AlignHCenter);
    column->addLayout(options);
    m_LayoutBody->adjustSize();
    m_LayoutPanel->SetContentWidget(m_LayoutBody);
}

void TimelineWidget::InitEvtFilterPanel()
{
    m_FilterPanel = new BorvPanel(m_ControlPanel);
    m_FilterBody = new QWidget(m_FilterPanel->GetBodyWidget());
    m_FilterBody->setFixedWidth(TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::CONTROL_PANEL_W));
    const int width = TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SK_BTN_W);
    m_RecModeField = new FilterRecModeField(m_FilterBody);
    m_RecModeField->setFixedWidth(width);
    m_EvtFilterField = new FilterRecEAField(m_FilterBody);
    m_EvtFilterField->setFixedWidth(width);
    m_SelRecModeList = m_RecModeField->GetSelectedActionList();
    m_SelEvtFilterList = m_EvtFilterField->GetSelectedActionList();
    m_CheckedRecModes = m_SelRecModeList;
    m_CheckedEvtFilters = m_SelEvtFilterList;
    auto *column = new QVBoxLayout(m_FilterBody);
    column->setContentsMargins(0, TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::PANEL_PADDING_Y),
                               0, 0);
    column->setSpacing(12);
    column->addWidget(m_RecModeField, 0, Qt::AlignHCenter);
    column->addWidget(m_EvtFilterField, 0, Qt::AlignHCenter);
    m_FilterPanel->SetContentWidget(m_FilterBody);
}

void TimelineWidget::InitSeekPanel()
{
    m_SeekPanel = new BorvPanel(m_ControlPanel);
    m_SeekBody = new QWidget(m_SeekPanel->GetBodyWidget());
    m_SeekBody->setFixedWidth(
        TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::CONTROL_PANEL_W));
    auto *column = new QVBoxLayout(m_SeekBody);
    column->setContentsMargins(0, 10, 0, 6);
    column->setSpacing(8);
    auto *fields = new QHBoxLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(4);
    const QPair<BorvTimeField **, const char *> parts[] = {
        {&m_HourField, "H"}, {&m_MinuteField, "i"}, {&m_SecondField, "s"}};
    for (const auto &part : parts) {
        auto *field = new BorvTimeField(m_SeekBody);
        field->SetTimeFormat(part.second);
        field->setFixedWidth(54);
        fields->addWidget(field);
        *part.first = field;
    }
    column->addLayout(fields);
    m_GotoBtn = new BorvButton(m_SeekBody);
    m_SmartSearchBtn = new BorvButton(m_SeekBody);
    for (BorvButton *button : {m_GotoBtn, m_SmartSearchBtn}) {
        button->setFixedWidth(TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SK_BTN_W));
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    m_SeekBody->adjustSize();
    m_SeekPanel->SetContentWidget(m_SeekBody);
}

void TimelineWidget::InitTimelinePanel()
{
    m_TimelinePanel = new QWidget(GetContent());
    m_TimelinePanel->setObjectName(QStringLiteral("TimelinePanel"));
    m_TimelinePanel->setFixedWidth(100);
    m_TimelinePanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_TimelinePanel->setMouseTracking(true);
    // The scale's minute labels and hour numbers take their looks from one sheet here, set before
    // they exist: a sheet of each label's own is parsed and matched label by label.
    m_TimelinePanel->setStyleSheet(
        QStringLiteral("QLabel#TimelineMinuteLabel{color: #A1A5A8; font: 9px;}"
                       "TlHourDigits{color: #676C70; font: 11px;}"
                       "TlScaleTicks{qproperty-TickColor: #A1A1A1; qproperty-TickEdgeColor: #AFAFAF;}"));

    // The icons, dash line, separator and shadow paint their images or colour themselves, in
    // place of a style sheet each.
    auto icon = [](const char *which) {
        return TimelineWidgetFile::Dpr(
            QStringLiteral(":/ux/images/%x/timelinepanel/icon_camera_%1.png").arg(QLatin1String(which)));
    };
    m_AllCamIcon = new TlSkinImage(m_TimelinePanel, icon("all"));
    m_AllCamIcon->setFixedSize(18, 18);
    m_OneCamIcon = new TlSkinImage(m_TimelinePanel, icon("one"));
    m_OneCamIcon->setFixedSize(18, 18);

    m_MasterBar = new BorvTimelineBar(m_TimelinePanel);
    m_MasterBar->setFixedWidth(14);
    m_MasterBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    m_MasterBar->setMouseTracking(true);

    for (int i = 0; i < TlTimeScale::kTickCount; ++i) {
        m_MinuteLabels << nullptr;
    }
    m_ScaleTicks = new TlScaleTicks(m_TimelinePanel);
    m_HourDigits = new TlHourDigits(m_TimelinePanel);

    m_Slider = new BorvTimelineSlider(m_TimelinePanel);
    m_Slider->setOrientation(Qt::Vertical);
    m_Slider->setMouseTracking(true);
    m_Slider->setRange(0, 86400);
    m_Slider->setSingleStep(0);
    m_Slider->setPageStep(0);
    m_Slider->setInvertedAppearance(true);

    // Painted with their images ("enabled; :hover; :pressed; :disabled") in place of a style
    // sheet each; the application sheet's border and corners of a plain push button are the
    // images' cuts and clip, as they were the sheet's.
    auto *zoomPainter = new BorvStateImagePainter(m_TimelinePanel, false, 1, 2);
    zoomPainter->SetHoverOutranked(true);
    auto addZoom = [zoomPainter](QPushButton *button, const char *which) {
        auto image = [which](const char *state) {
            return TimelineWidgetFile::Dpr(
                QStringLiteral(":/ux/images/%x/timelinepanel/icon_btn_zoom_%1_s_%2.png")
                    .arg(QLatin1String(which), QLatin1String(state)));
        };
        const QString paths[BorvStateImagePainter::LOOK_COUNT] = {image("normal"), image("hover"),
                                                                  image("pressed"), image("disabled")};
        zoomPainter->AddButton(button, paths);
    };
    m_ZoomOutBtn = new QPushButton(m_TimelinePanel);
    addZoom(m_ZoomOutBtn, "out");
    m_ZoomInBtn = new QPushButton(m_TimelinePanel);
    addZoom(m_ZoomInBtn, "in");
    for (QPushButton *button : {m_ZoomOutBtn, m_ZoomInBtn}) {
        button->setFixedSize(20, 20);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto *separator = new TlSkinImage(m_TimelinePanel, QColor(0xBE, 0xBE, 0xBE));
    separator->setFixedSize(1, 20);
    separator->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *shadow = new TlSkinImage(
        m_TimelinePanel, TimelineWidgetFile::Dpr(QStringLiteral(":/ux/images/%x/shadow/shadow_left.png")));
    shadow->setFixedWidth(TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SHADOW_W));

    m_TimelineGrid = new QGridLayout(m_TimelinePanel);
    m_TimelineGrid->setContentsMargins(0, 0, 0, 0);
    m_TimelineGrid->setSpacing(0);
    m_TimelineGrid->setRowMinimumHeight(0, 1);
    m_TimelineGrid->setRowMinimumHeight(2, 10);
    m_TimelineGrid->setRowMinimumHeight(4, 10);
    m_TimelineGrid->setRowMinimumHeight(6, 7);
    m_TimelineGrid->setRowStretch(3, 1);
    m_TimelineGrid->setColumnMinimumWidth(0, 36);
    m_TimelineGrid->setColumnMinimumWidth(1, 14);
    m_TimelineGrid->setColumnMinimumWidth(2, 12);
    m_TimelineGrid->setColumnMinimumWidth(3, 14);
    m_TimelineGrid->setColumnStretch(4, 1);
    m_TimelineGrid->addWidget(shadow, 0, 6, -1, 1);
    auto *icons = new QHBoxLayout;
    icons->setContentsMargins(14, 0, 0, 0);
    icons->setSpacing(0);
    icons->addStretch(1);
    icons->addWidget(m_AllCamIcon);
    icons->addSpacing(8);
    icons->addWidget(m_OneCamIcon);
    icons->addStretch(1);
    m_TimelineGrid->addLayout(icons, 1, 0, 1, 6);
    m_TimelineGrid->addWidget(m_MasterBar, 3, 1, Qt::AlignHCenter);
    // The channel bars of the records made before the panel, under the slider.
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        data.timelineBar->setParent(m_TimelinePanel);
        m_TimelineGrid->addWidget(data.timelineBar, 3, 3, Qt::AlignHCenter);
        data.timelineBar->stackUnder(m_Slider);
        data.timelineBar->hide();
    }
    // Column 5 holds the scroll bar, made when a finer level first shows it.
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
    m_TimelineGrid->addLayout(zoom, 5, 0, 1, 6);
}

void TimelineWidget::MakeHoverParts()
{
    if (m_TimeTip) {
        return;
    }
    // Above every part of the panel, and the tip above the window's content, as when they were
    // made with the window and raised last.
    m_DashLine = new TlSkinImage(
        m_TimelinePanel,
        TimelineWidgetFile::Dpr(QStringLiteral(":/ux/images/%x/timelinepanel/tooltips_dashline.png")));
    m_DashLine->setFixedSize(68, 2);
    m_DashLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_DashLine->hide();
    m_DashLine->raise();
    m_TimeTip = new QLabel(GetContent());
    m_TimeTip->setFixedSize(101, 27);
    m_TimeTip->setAlignment(Qt::AlignCenter);
    m_TimeTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_TimeTip->setStyleSheet(TimelineWidgetFile::Dpr(QStringLiteral(
        "QLabel {color: #F2F2F2; font-size: 12px; background: none; padding-left: 6px; padding-bottom: 2px;"
        "border-image: url(:/ux/images/%x/timelinepanel/time_stamp.png);}")));
    m_TimeTip->hide();
    m_TimeTip->setText(m_TimeTipText);
    m_TimeTip->raise();
}

BorvScrollBar *TimelineWidget::ScrollBar()
{
    if (m_ScrollBar) {
        return m_ScrollBar;
    }
    m_ScrollBar = new BorvScrollBar(m_TimelinePanel);
    m_ScrollBar->setOrientation(Qt::Vertical);
    m_ScrollBar->setMouseTracking(true);
    m_ScrollBar->setFixedWidth(8);
    // As the whole day leaves it: nothing to scroll.
    m_ScrollBar->setRange(0, 0);
    m_ScrollBar->hide();
    m_TimelineGrid->addWidget(m_ScrollBar, 3, 5);
    // Above the slider and under the dash line, as when it was raised at construction.
    if (m_DashLine) {
        m_ScrollBar->stackUnder(m_DashLine);
    }
    connect(m_ScrollBar, &QScrollBar::valueChanged, this, &TimelineWidget::SlotScrollBarChanged);
    return m_ScrollBar;
}

BorvScrollBar *TimelineWidget::GetScrollBar() const
{
    return const_cast<TimelineWidget *>(this)->ScrollBar();
}

QLabel *TimelineWidget::GetTimeTip() const
{
    const_cast<TimelineWidget *>(this)->MakeHoverParts();
    return m_TimeTip;
}

QWidget *TimelineWidget::GetDashLine() const
{
    const_cast<TimelineWidget *>(this)->MakeHoverParts();
    return m_DashLine;
}

QLabel *TimelineWidget::ScaleLabel(QList<QLabel *> &labels, int i, const char *name)
{
    if (i < 0 || i >= labels.size()) {
        return nullptr;
    }
    if (!labels[i]) {
        // The panel's sheet styles it by its object name.
        auto *label = new QLabel(m_TimelinePanel);
        label->setObjectName(QLatin1String(name));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAlignment(Qt::AlignCenter);
        label->hide();
        label->stackUnder(m_Slider);
        labels[i] = label;
    }
    return labels[i];
}

QLabel *TimelineWidget::GetMinuteLabel(int i) const
{
    // The minutes beside the small ticks of the fine zoom levels, lighter than the hours.
    auto *self = const_cast<TimelineWidget *>(this);
    return self->ScaleLabel(self->m_MinuteLabels, i, "TimelineMinuteLabel");
}

void TimelineWidget::InitPlayerPanel()
{
    // No cell before a layout asks for it (SetLayout): a window built in advance and waiting
    // hidden in the pool holds no players.
    m_PlayerLayoutPanel = new BorvPlayerLayoutPanel(GetContent(), m_Views);
}

void TimelineWidget::InitLayoutEditor()
{
    if (m_LayoutEditor) {
        return;
    }
    m_LayoutEditor = new TimelineLayoutEditor(this);
    connect(m_LayoutEditor, &TimelineLayoutEditor::SigClose, this, &TimelineWidget::SlotFinishLayoutEdit);
    m_LayoutEditor->hide();
}

TlViewData TimelineWidget::CreateViewData()
{
    TlViewData data;
    data.view = BorvBaseView::CreateView(VIEW_TYPE_TIMELINE, m_PlayerLayoutPanel);
    data.view->hide();
    if (auto *playback = qobject_cast<BorvPlaybackView *>(data.view)) {
        playback->SetTimelineWidget(this);
    }
    data.player = data.view->GetPlayer();
    data.infoBarIcon = data.view->CreateInfoBarLeftWidget();
    if (data.infoBarIcon) {
        data.infoBarIcon->setFixedSize(
            GetSkinInstance()->GetSize(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::INFO_BAR_ICON_SIZE));
        data.infoBarIcon->hide();
    }
    data.timelineBar = new BorvTimelineBar(m_TimelinePanel ? m_TimelinePanel : this);
    data.timelineBar->setMouseTracking(true);
    data.timelineBar->setFixedWidth(14);
    data.timelineBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    if (m_Slider) {
        data.timelineBar->stackUnder(m_Slider);
    }
    data.timelineBar->hide();
    if (data.player) {
        connect(data.player, &BorvPlayer::SigPlayVideoDone, this, &TimelineWidget::SlotPlayVideoDone);
        connect(data.player, &BorvPlayer::SigDownload, this, &TimelineWidget::SlotDownload);
        data.player->UpdateSyncInfo(m_SyncInfo);
    }
    data.curTime = m_DayStartTs;
    m_ViewDataList.append(data);
    return data;
}

void TimelineWidget::InitSignal()
{
    connect(m_LayoutEditorBtn, &QPushButton::clicked, this, &TimelineWidget::SlotShowLayoutEditor);
    connect(m_LayoutCmb, &BorvTreeComboBox::SigActive, this, &TimelineWidget::SlotLayoutChange);
    connect(m_InfoBtn, &QPushButton::toggled, this, &TimelineWidget::SlotShowInfoBar);
    connect(m_VideoLabelBtn, &QPushButton::toggled, this, &TimelineWidget::SlotShowVideoLabel);
    connect(m_FixRatioBtn, &QPushButton::toggled, this, &TimelineWidget::SlotSetFixedAspectRatio);
    connect(m_FullScreenBtn, &QPushButton::toggled, this, &TimelineWidget::SlotSetFullScreen);
    connect(m_SmartSearchBtn, &QPushButton::clicked, this, &TimelineWidget::SlotRunSmartSearch);
    connect(m_SyncBtn, &QPushButton::toggled, this, &TimelineWidget::SlotBtnSyncChecked);
    connect(m_SyncBtn, &QPushButton::toggled, this, &TimelineWidget::SaveSyncPreference);
    connect(m_RatePanel, &RatePanelWidget::SigValChanged, this, &TimelineWidget::SlotRateChanged);
    connect(m_GotoBtn, &QPushButton::clicked, this, &TimelineWidget::SlotBtnGotoClicked);
    for (BorvMenuField *field : {static_cast<BorvMenuField *>(m_RecModeField),
                                 static_cast<BorvMenuField *>(m_EvtFilterField)}) {
        connect(field, &BorvMenuField::SigActionToggled, this, &TimelineWidget::SlotFilterToggled);
        connect(field, &BorvMenuField::SigMenuHiden, this, &TimelineWidget::SlotFilterApplied);
    }
    connect(m_ZoomOutBtn, &QPushButton::clicked, this, &TimelineWidget::SlotDecreaseTimespan);
    connect(m_ZoomInBtn, &QPushButton::clicked, this, &TimelineWidget::SlotIncreaseTimespan);
    connect(m_Slider, &QSlider::sliderPressed, this, &TimelineWidget::SlotSliderPressed);
    connect(m_Slider, &QSlider::sliderReleased, this, &TimelineWidget::SlotSliderReleased);
    connect(m_Slider, &BorvTimelineSlider::SigSliderHitAtPoint, this, &TimelineWidget::SlotSliderHitAtPoint);
    connect(m_Slider, &BorvTimelineSlider::SigSliderLeaveHit, this, &TimelineWidget::SlotSliderLeaveHit);
    connect(m_PlayerLayoutPanel, &BorvPlayerLayoutPanel::SigChangeFocusView, this,
            &TimelineWidget::SlotChangeFocusView);
    connect(m_PlayerLayoutPanel, &BorvPlayerLayoutPanel::SigOneScreenModeChanged, this,
            &BorvAppWindow::SlotUpdateAppState);
    connect(m_DatePicker, &BorvDatePicker::SigDateSelected, this, &TimelineWidget::SlotDateSelected);
    connect(m_DatePicker, &BorvDatePicker::SigPageChanged, this, &TimelineWidget::SlotLoadMonth);
}

QPushButton *TimelineWidget::GetPlaybackButton(int which) const
{
    return which >= 0 && which < BTN_COUNT ? const_cast<TimelineWidget *>(this)->PlaybackButton(which) : nullptr;
}

// ---- texts -------------------------------------------------------------------------------------

void TimelineWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::event_event_timeline));
    m_LayoutPanel->SetTitle(StrTable::LoadStr(StrTable::liveview_liveview_layout));
    m_SeekPanel->SetTitle(StrTable::LoadStr(StrTable::liveview_liveview_search));
    m_FilterPanel->SetTitle(StrTable::LoadStr(StrTable::vtry_common_filter));
    m_DatePicker->RetranslateUi();
    m_DatePicker->SetDisalbedDateToolTip(StrTable::LoadStr(StrTable::event_no_event_to_play));
    for (int i = 0; i < BTN_COUNT; ++i) {
        if (m_PlaybackBtns[i]) {
            RetranslatePlaybackButton(i);
        }
    }
    m_SyncBtn->setText(StrTable::LoadStr(StrTable::event_sync_mode));
    m_SyncBtn->setToolTip(StrTable::LoadStr(m_SyncInfo.blSyncMode ? StrTable::event_non_sync_mode
                                                                  : StrTable::event_switch_to_sync_mode));
    if (m_LiveModeBtn) {
        m_LiveModeBtn->setText(QStringLiteral("LiveMode"));
        m_LiveModeBtn->setToolTip(QStringLiteral("liveview Mode"));
    }
    m_RatePanel->GetBtn(RatePanelWidget::BTN_FASTER)
        ->setToolTip(StrTable::LoadStr(StrTable::event_fast_forward));
    m_RatePanel->GetBtn(RatePanelWidget::BTN_SLOWER)
        ->setToolTip(StrTable::LoadStr(StrTable::event_slow_down));
    m_RatePanel->GetBtn(RatePanelWidget::BTN_RATE)
        ->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_reset));
    m_LayoutEditorBtn->setText(StrTable::LoadStr(StrTable::event_event_management));
    if (m_LayoutEditor) {
        m_LayoutEditor->RetranslateUi();
    }
    m_InfoBtn->setToolTip(StrTable::LoadStr(StrTable::lumenbox_detail_info));
    m_VideoLabelBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_camera_info));
    m_FixRatioBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_fix_aspect_ratio));
    m_FullScreenBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_liveview_full_screen));
    for (int row = 0; row < m_LayoutCmb->GetCount(); ++row) {
        const QString text = m_LayoutCmb->GetItemTextByIdx(row);
        const int mark = text.indexOf(QStringLiteral(" ("));
        if (mark >= 0) {
            m_LayoutCmb->SetItemText(row, text.left(mark) + QStringLiteral(" (") +
                                              StrTable::LoadStr(StrTable::vtry_common_default) +
                                              QLatin1Char(')'));
        }
    }
    m_GotoBtn->setText(StrTable::LoadStr(StrTable::liveview_seek));
    m_SmartSearchBtn->setText(StrTable::LoadStr(StrTable::liveview_liveview_smartsearch));
    m_AllCamIcon->setToolTip(StrTable::LoadStr(StrTable::vtry_privilege_all_cameras));
    m_ZoomOutBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_timespan_increase));
    m_ZoomInBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_timespan_decrease));
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        data.view->RetranslateUi();
    }
}

void TimelineWidget::RetranslatePlaybackButton(int which)
{
    const QPair<int, StrTable::StringID> tips[] = {
        {BTN_PREV_FRAME, StrTable::event_event_pre_frame},  {BTN_PLAY, StrTable::event_event_play},
        {BTN_NEXT_FRAME, StrTable::event_event_next_frame}, {BTN_PREV_REC, StrTable::event_previous_event},
        {BTN_REVERSE, StrTable::event_play_reverse},        {BTN_PAUSE, StrTable::event_event_pause},
        {BTN_FORWARD, StrTable::event_play_positive},       {BTN_NEXT_REC, StrTable::event_next_event}};
    for (const auto &tip : tips) {
        if (tip.first == which) {
            m_PlaybackBtns[which]->setToolTip(StrTable::LoadStr(tip.second));
        }
    }
    if (which == BTN_SEEK_BACKWARD) {
        m_PlaybackBtns[which]->setToolTip(QStringLiteral("Seek backward 10 sec"));
    } else if (which == BTN_SEEK_FORWARD) {
        m_PlaybackBtns[which]->setToolTip(QStringLiteral("Seek forward 10 sec"));
    }
}

// ---- activation, reset and clean-up ----------------------------------------------------------

void TimelineWidget::Activate()
{
    if (m_blActivated) {
        return;
    }
    m_blActivated = true;
    const TimeInfo *time = GlobalStore::GetTimeInfo();
    const QDateTime now = time ? time->CurrentDateTime() : QDateTime::currentDateTime();
    m_DatePicker->SetSelectedDate(now.date());
    m_DayStartTs = now.toSecsSinceEpoch();
    m_DayEndTs = m_DayStartTs + 86400;
    for (TlViewData &data : m_ViewDataList) {
        data.curTime = m_DayStartTs;
    }
    const int remembered = m_blRestorePending ? m_CurLayoutId : -1;
    SlotRefreshLayout();
    // A remembered layout that is gone gives way to the default one (key 0 of the combo box is
    // also the live-view header, which is no layout).
    const int select = (remembered == -1 || !IsLayoutExist(remembered)) ? GetDefaultLayoutId() : remembered;
    m_LayoutCmb->SetCurIdxByKey(select, false);

    m_LayoutSettingReqId = PersonalLayoutUtils::LoadSetting(QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<TimelineWidget>(this, &TimelineWidget::LoadSettingBack)));
    SetTimelineGeometry();
    UpdateTimespan();
    m_SmartSearchBtn->setVisible(m_ArchId == 0);

    KillTimerId(m_TickTimerId);
    m_TickTimerId = startTimer(kTickMs, Qt::CoarseTimer);
    for (int id : {m_TickTimerId, m_MonthTimerId, m_DayTimerId}) {
        QTimerEvent event(id);
        timerEvent(&event);
    }

    auto &c = m_ActiveConnections;
    if (BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo()) {
        c << connect(layouts, &BorvLayoutInfo::SigTlLayoutUpdated, this, &TimelineWidget::SlotRefreshLayout);
    }
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        c << connect(tasks, &TaskQueueMgr::SigUpdateCrv, this, &TimelineWidget::SlotCRVUpdated);
        c << connect(tasks, &TaskQueueMgr::SigUpdateCamera, this,
                     [this](QString ids, int) { SlotCamUpdated(ids); });
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        c << connect(signaler, &AppSignaler::SigArchivingDeleted, this,
                     &TimelineWidget::SlotArchivingDeleted);
    }
    c << connect(ServerLinkState::GetInstance(), &ServerLinkState::SigLinkChanged, this,
                 [this](int) { SlotServerLinkChanged(); });
    RestoreUserPreference();
}

void TimelineWidget::RestoreUserPreference()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    const Json::Value app = settings->GetAppJsonSetting(this);
    const Json::Value &filter = VTRYJson::MemberOrNull(app, "filter");
    if (filter.isObject()) {
        const Json::Value &modes = VTRYJson::MemberOrNull(filter, "recModeList");
        const Json::Value &events = VTRYJson::MemberOrNull(filter, "eventList");
        m_SelRecModeList.clear();
        m_SelEvtFilterList.clear();
        if (!modes.isArray() || !events.isArray()) {
            // A missing list restores "Show All Clips" and every mode.
            m_EvtFilterField->SetSelectedActionList({FilterRecEAField::FILTER_ALL_CLIPS});
            m_RecModeField->SelectAllActions();
        } else {
            QList<int> modeList;
            QList<int> eventList;
            for (const Json::Value &mode : modes) {
                if (mode.isInt() && m_RecModeField->HasAction(mode.asInt())) {
                    modeList << mode.asInt();
                }
            }
            for (const Json::Value &event : events) {
                if (event.isInt() && m_EvtFilterField->HasAction(event.asInt())) {
                    eventList << event.asInt();
                }
            }
            if (!modeList.isEmpty()) {
                m_RecModeField->SetSelectedActionList(modeList);
            }
            m_EvtFilterField->SetSelectedActionList(eventList.isEmpty() ? QList<int>{0} : eventList.mid(0, 1));
        }
        m_SelRecModeList = m_RecModeField->GetSelectedActionList();
        m_SelEvtFilterList = m_EvtFilterField->GetSelectedActionList();
        m_CheckedRecModes = m_SelRecModeList;
        m_CheckedEvtFilters = m_SelEvtFilterList;
    }
    const Json::Value &panel = VTRYJson::MemberOrNull(app, "panel");
    if (panel.isObject()) {
        m_SyncBtn->setChecked(JsonIn(panel, "isSyncMode", true));
    }
}

void TimelineWidget::SaveSyncPreference(bool sync)
{
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        Json::Value panel(Json::objectValue);
        panel["isSyncMode"] = sync;
        settings->UpdateAppSetting(this, QStringLiteral("panel"), panel);
    }
}

void TimelineWidget::LoadSettingBack(bool ok, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_LayoutSettingReqId = 0;
    if (!ok) {
        return;
    }
    m_blFixedRatio = JsonIn(data, "timeline_fixed_ratio", false);
    m_blShowVideoLabel = JsonIn(data, "timeline_showvideolabel", false);
    m_blShowInfoBar = JsonIn(data, "timeline_info", true);
    m_FixRatioBtn->setChecked(m_blFixedRatio);
    m_VideoLabelBtn->setChecked(m_blShowVideoLabel);
    m_InfoBtn->setChecked(m_blShowInfoBar);
}

void TimelineWidget::ResetDefault()
{
    if (!m_blActivated) {
        return;
    }
    m_blActivated = false;
    InstanceCleanUp();
    ReleaseCells();
}

void TimelineWidget::ReleaseCells()
{
    m_DewarpInteractor->ConnectOriginalPlayer(nullptr);
    m_PlayVideoSet.clear();
    m_Views.clear();
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        delete data.timelineBar;
        delete data.view;
    }
    m_ViewDataList.clear();
}

void TimelineWidget::InstanceCleanUp()
{
    for (int *id :
         {&m_MonthReqId, &m_DayReqId, &m_LatestDateReqId, &m_LayoutSettingReqId, &m_CheckLayoutReqId}) {
        if (*id > 0) {
            AbortReq(*id);
        }
        *id = 0;
    }
    DropDayRead();
    StopRec();
    ResetVariable();
    ResetUi();
    BorvAppWindow::ResetDefault();
    for (int *id : {&m_TickTimerId, &m_MonthTimerId, &m_DayTimerId}) {
        KillTimerId(*id);
    }
    for (const QMetaObject::Connection &c : qAsConst(m_ActiveConnections)) {
        disconnect(c);
    }
    m_ActiveConnections.clear();
    disconnect(m_PushConnection);
    disconnect(m_SrcReadyConnection);
    // Nothing of this use is listed for the next taker of the pooled window.
    m_LayoutCmb->HideListWidget();
    m_LayoutCmb->ClearItem();
    m_CurLayoutConf.Clear();
    m_PlayerLayoutPanel->UpdateLayout(QList<LayoutLocationInfo>());
    for (TlViewData &data : m_ViewDataList) {
        data.recList.clear();
        data.filteredRecList.clear();
        data.eventList.clear();
        data.view->SetInfoBarTitle(QString(), QString());
    }
    ResetTimelineBar();
    if (m_LayoutEditor && m_LayoutEditor->isVisible()) {
        m_LayoutEditor->SlotClose();
    }
}

void TimelineWidget::ResetVariable()
{
    m_blActivated = false;
    m_SrcCrvId = 0;
    m_SrcId = 0;
    m_Status = TL_STATUS_STOPPED;
    m_SeekStatus = TL_STATUS_STOPPED;
    m_RateIdx = 3;
    m_SyncInfo = SyncInfo();
    m_SyncInfo.blSyncMode = true;
    m_PauseWallMs = 0;
    m_PausedSeekTimer->stop();
    m_blHeldForLink = false;
    m_TickIntervalMs = kTickMs;
    m_blTipActive = false;
    m_blOnHandle = false;
    m_blSliderDragged = false;
    m_blShowInfoBar = true;
    m_blFixedRatio = false;
    m_blShowVideoLabel = false;
    m_IsReverse = false;
    m_SpanLevel = 0;
    m_CurLayoutId = -1;
    m_VisibleChnList.clear();
    m_CurLayoutList = Json::Value();
    m_blDayLoaded = false;
    m_blRefreshPending = false;
    for (TlViewData &data : m_ViewDataList) {
        data.pointerTime = 0;
        data.isLive = false;
        if (data.player) {
            data.player->ResetZoomAudioWhenPlay();
            data.player->UpdateSyncInfo(m_SyncInfo);
            data.player->SetRate(m_RateIdx);
            data.player->SetReverse(false);
        }
    }
    m_DayHours = 24;
    m_DstHour = 0;
    m_blRestorePending = false;
    m_blArchLayoutLoaded = false;
    m_ArchId = 0;
    delete m_pArchLayoutInfo;
    m_pArchLayoutInfo = nullptr;
    m_SeekLog.clear();
    SetTitle(StrTable::LoadStr(StrTable::event_event_timeline));
}

void TimelineWidget::ResetUi()
{
    ShowMask(-2, false);
    UpdatePlayerStatus(TL_STATUS_STOPPED);
    QList<QObject *> quiet{m_SyncBtn, m_InfoBtn, m_VideoLabelBtn};
    if (m_ScrollBar) {
        quiet << m_ScrollBar;
    }
    QList<bool> was;
    for (QObject *object : quiet) {
        was << object->blockSignals(true);
    }
    const bool pickerWas = m_DatePicker->blockSignals(true);
    m_DatePicker->DisableAllDates();
    const TimeInfo *time = GlobalStore::GetTimeInfo();
    m_DatePicker->SetSelectedDate(time ? time->CurrentDateTime().date() : QDate::currentDate());
    m_DatePicker->blockSignals(pickerWas);
    m_SyncBtn->setChecked(m_SyncInfo.blSyncMode);
    SetLiveModeChecked(false);
    SetDirectionChecked(m_IsReverse);
    m_RatePanel->UpdateCurIndex(RatePanelWidget::kDefaultIndex, true);
    m_RatePanel->SetReverse(m_IsReverse);
    m_InfoBtn->setChecked(m_blShowInfoBar);
    m_VideoLabelBtn->setChecked(m_blShowVideoLabel);
    SetButtonChecked(m_FixRatioBtn, m_blFixedRatio, true);
    m_GotoBtn->setEnabled(false);
    m_SmartSearchBtn->setEnabled(false);
    UpdateSeekTimeField(0, true);
    m_ControlPanel->Revert();
    const int focus = GetFocusConfIdx();
    for (int i = 0; i < m_ViewDataList.size(); ++i) {
        m_ViewDataList[i].timelineBar->setVisible(i == focus && i < GetChannelCount());
    }
    HideSlider();
    m_Slider->setValue(0);
    HideTimeTip();
    UpdateTimespan();
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        data.view->ShowInfoBar(m_blShowInfoBar);
        data.view->SetFixedAspectRatio(m_blFixedRatio);
        data.view->ShowVideoLabel(m_blShowVideoLabel);
    }
    for (int i = 0; i < quiet.size(); ++i) {
        quiet[i]->blockSignals(was[i]);
    }
}

void TimelineWidget::SetButtonChecked(QAbstractButton *button, bool checked, bool silent)
{
    const bool was = button->blockSignals(silent);
    button->setChecked(checked);
    button->blockSignals(was);
}

void TimelineWidget::KillTimerId(int &id)
{
    if (id != 0) {
        killTimer(id);
        id = 0;
    }
}

// ---- restore record and launch -----------------------------------------------------------------

Json::Value TimelineWidget::GetRestoreParam()
{
    Json::Value params(Json::objectValue);
    params["layoutId"] = m_CurLayoutId;
    params["srcCrvId"] = m_SrcCrvId;
    params["srcId"] = m_SrcId;
    params["selDate"] = m_DatePicker->GetSelectedDate().toString(Qt::TextDate).toStdString();
    params["focusView"] = m_PlayerLayoutPanel->GetFocusIdx();
    params["fullscreen"] = IsFullScreen();
    params["singleViewMode"] = m_PlayerLayoutPanel->IsOneScreenMode();
    params["fixAspectRatio"] = m_blFixedRatio;
    params["videoLabel"] = m_blShowVideoLabel;
    params["showInfoBar"] = m_blShowInfoBar;
    params["syncMode"] = m_SyncInfo.blSyncMode;
    return params;
}

void TimelineWidget::Restore(const Json::Value &params)
{
    m_CurLayoutId = JsonIn(params, "layoutId", 0);
    m_SrcCrvId = JsonIn(params, "srcCrvId", 0);
    m_SrcId = JsonIn(params, "srcId", -1);
    const QDate date = QDate::fromString(QString::fromStdString(JsonIn(params, "selDate", "")), Qt::TextDate);
    m_PendingFocusView = JsonIn(params, "focusView", 0);
    m_blPendingFullScreen = JsonIn(params, "fullscreen", false);
    m_blPendingSingleView = JsonIn(params, "singleViewMode", false);
    m_blPendingFixedRatio = JsonIn(params, "fixAspectRatio", false);
    m_blPendingVideoLabel = JsonIn(params, "videoLabel", false);
    // An older record without the member shows the info bars, as a reset window does.
    m_blShowInfoBar = JsonIn(params, "showInfoBar", true);
    m_blRestorePending = true;
    m_SyncBtn->setChecked(JsonIn(params, "syncMode", true));
    if (date.isValid()) {
        const bool was = m_DatePicker->blockSignals(true);
        m_DatePicker->SetSelectedDate(date);
        m_DatePicker->blockSignals(was);
    }
}

void TimelineWidget::LaunchCustom(const Json::Value &launch)
{
    CheckLayoutValid(JsonIn(VTRYJson::MemberOrNull(launch, "param"), "itemId", -100));
}

// ---- keys, wheel, resize, full screen ---------------------------------------------------------

void TimelineWidget::KeyPress(int key)
{
    switch (key) {
        case Qt::Key_F:
            m_FixRatioBtn->toggle();
            break;
        case Qt::Key_I:
            m_InfoBtn->toggle();
            break;
        case Qt::Key_R:
            m_RatePanel->ResetIndexToDefault();
            break;
        case Qt::Key_Escape:
            m_FullScreenBtn->setChecked(false);
            break;
        default:
            m_PlayerLayoutPanel->MoveFocus(key);
            break;
    }
}

void TimelineWidget::wheelEvent(QWheelEvent *event)
{
    const QPoint pos = GetContent()->mapFrom(this, event->position().toPoint());
    // A bar not made yet has nothing to scroll (the whole day).
    if (m_ScrollBar && m_TimelinePanel->geometry().contains(pos)) {
        const int delta = event->angleDelta().y();
        int value = m_ScrollBar->value();
        if (delta > 119) {
            --value;
        } else if (delta < -119) {
            ++value;
        }
        if (value != m_ScrollBar->value() && value >= m_ScrollBar->minimum() &&
            value <= m_ScrollBar->maximum()) {
            m_ScrollBar->setValue(value);
        }
    }
    BorvAppWindow::wheelEvent(event);
}

void TimelineWidget::resizeEvent(QResizeEvent *event)
{
    SetTimelineGeometry();
    UpdateTimespan();
    BorvAppWindow::resizeEvent(event);
}

void TimelineWidget::SetTimelineGeometry()
{
    const int half = m_Slider->GetSliderHeight() / 2;
    const int height = GetContent()->height();
    m_Slider->setGeometry(QRect(QPoint(37, 30 - half), QPoint(95, height - 38 + half)));
    const int focus = GetFocusConfIdx();
    if (focus >= 0 && focus < m_ViewDataList.size()) {
        TimeSliderSync(m_ViewDataList[focus], m_blSliderWanted);
    }
    SendMouseMoveAtCursor();
}

void TimelineWidget::SendMouseMoveAtCursor()
{
    const QPoint local = mapFromGlobal(QCursor::pos());
    QMouseEvent move(QEvent::MouseMove, local, QCursor::pos(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    mouseMoveEvent(&move);
}

void TimelineWidget::SlotSetFullScreen(bool blFullScreen)
{
    if (MainDialogBase *main = GetMainDialog()) {
        main->ShowFullScreen(blFullScreen);
    }
    SetFullScreenStyle(blFullScreen);
}

void TimelineWidget::SetFullScreenStyle(bool on)
{
    if (on == IsFullScreen()) {
        return;
    }
    BorvAppWindow::SetFullScreenStyle(on);
    m_LeftScroll->setVisible(!on);
    SetTimelineGeometry();
    UpdateTimespan();
    SetButtonChecked(m_FullScreenBtn, IsFullScreen(), true);
}

void TimelineWidget::Abort()
{
    m_FullScreenBtn->setChecked(false);
}

void TimelineWidget::UpdateViewZOrder(int zorder)
{
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        data.view->UpdateZOrder(zorder);
    }
}

void TimelineWidget::UpdateViewFocus(bool focus)
{
    if (BorvBaseView *view = m_PlayerLayoutPanel->GetFocusView()) {
        view->SetFocus(focus, false);
    }
}

void TimelineWidget::SetFocusVisible(bool visible)
{
    m_PlayerLayoutPanel->SetFocusWidgetVisible(visible);
}

QRect TimelineWidget::MouseHideRegion() const
{
    const QRect panel(m_TimelinePanel->mapToGlobal(QPoint(0, 0)), m_TimelinePanel->size());
    const QRect grid(m_PlayerLayoutPanel->mapToGlobal(QPoint(0, 0)), m_PlayerLayoutPanel->size());
    return panel.united(grid);
}

void TimelineWidget::MaskCamPlaybackPanel(bool masked)
{
    m_PlaybackWidget->setEnabled(!masked);
}

bool TimelineWidget::IsCurChnSupportSmartSearch() const
{
    const LayoutChnConf conf = ChannelConf(GetFocusConfIdx());
    return conf.cameraId > 0 && conf.archId == 0;
}

void TimelineWidget::LogTimeline()
{
    if (m_ArchId != 0) {
        return;
    }
    UserLogger::SendLog(kTimelineLogType, 0, m_LayoutCmb->GetCurrentText().trimmed(),
                        DateTimeFormatter::Date2String(m_DatePicker->GetSelectedDate()), QString(),
                        QString());
}

void TimelineWidget::SlotRunSmartSearch()
{
    const int focus = GetFocusConfIdx();
    const LayoutChnConf conf = ChannelConf(focus);
    BorvDevInfo device;
    device.crvId = conf.serverId;
    device.idOnRec = conf.cameraId;
    device.mountId = conf.mountId;
    device.auxId = conf.fisheyeRegion.id;
    device.name = conf.cameraName;
    const qint64 time =
        focus >= 0 && focus < m_ViewDataList.size() ? m_ViewDataList[focus].curTime : m_DayStartTs;
    SmartSearchWidget::OpenSamrtSearchApp(GetAppWindow(this), device, time);
}

// ---- display options ---------------------------------------------------------------------------

void TimelineWidget::SlotShowInfoBar(bool blShow)
{
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        data.view->ShowInfoBar(blShow);
    }
    if (blShow != m_blShowInfoBar) {
        PersonalLayoutUtils::SaveShowInfo(LAYOUT_APP_TIMELINE, blShow);
        m_blShowInfoBar = blShow;
    }
    SlotUpdateAppState();
}

void TimelineWidget::SlotSetFixedAspectRatio(bool blFixed)
{
    m_PlayerLayoutPanel->SetFixedRatio(blFixed);
    if (blFixed != m_blFixedRatio) {
        PersonalLayoutUtils::SaveFixedRatio(LAYOUT_APP_TIMELINE, blFixed);
        m_blFixedRatio = blFixed;
    }
    SlotUpdateAppState();
}

void TimelineWidget::SlotShowVideoLabel(bool blShow)
{
    m_PlayerLayoutPanel->ShowVideoLabel(blShow);
    if (blShow != m_blShowVideoLabel) {
        PersonalLayoutUtils::SaveShowVideoLabel(LAYOUT_APP_TIMELINE, blShow);
        m_blShowVideoLabel = blShow;
    }
}

void TimelineWidget::SlotBtnSyncChecked(bool blChecked)
{
    m_SyncInfo.blSyncMode = blChecked;
    m_SyncBtn->setToolTip(
        StrTable::LoadStr(blChecked ? StrTable::event_non_sync_mode : StrTable::event_switch_to_sync_mode));
    if (m_Status == TL_STATUS_PLAYING) {
        m_PlaybackBtns[BTN_PREV_REC]->setEnabled(!blChecked);
        m_PlaybackBtns[BTN_NEXT_REC]->setEnabled(!blChecked);
    }
    const int focus = GetFocusConfIdx();
    const bool haveFocus = focus >= 0 && focus < m_ViewDataList.size();
    if (blChecked) {
        if (haveFocus) {
            SlotBtnLiveModeChecked(m_ViewDataList[focus].isLive);
        }
        if (m_Status != TL_STATUS_STOPPED) {
            const bool focusPlays = haveFocus && m_ViewDataList[focus].player &&
                                    m_ViewDataList[focus].player->GetPlayerStatus() != PLAYER_STATUS_STOP;
            SliderTotalSeek(focusPlays ? m_ViewDataList[focus].curTime : m_DayStartTs, TL_STATUS_PLAYING, true);
        }
        if (haveFocus) {
            m_DewarpInteractor->ConnectOriginalPlayer(m_ViewDataList[focus].player);
        }
    } else {
        m_DewarpInteractor->ConnectOriginalPlayer(nullptr);
        if (m_Status != TL_STATUS_STOPPED && haveFocus) {
            const qint64 time = m_ViewDataList[focus].curTime;
            QMap<int, TlSeekInfo> seeks;
            for (int i = 0; i < GetChannelCount(); ++i) {
                seeks.insert(i, TlSeekInfo{time, true});
            }
            SliderSeek(seeks, TL_STATUS_PLAYING, true);
        }
    }
    SlotUpdateAppState();
}

void TimelineWidget::SlotChangeFocusView(BorvBaseView *pFocusView, BorvBaseView *)
{
    int focus = -1;
    for (int i = 0; i < m_ViewDataList.size() && pFocusView; ++i) {
        if (m_ViewDataList[i].view == pFocusView) {
            focus = i;
            break;
        }
    }
    if (focus < 0) {
        focus = GetFocusConfIdx();
    }
    const bool known = focus >= 0 && focus < m_ViewDataList.size();
    for (int i = 0; i < m_ViewDataList.size(); ++i) {
        m_ViewDataList[i].timelineBar->setVisible(i == focus && i < GetChannelCount());
    }
    if (!known) {
        m_DewarpInteractor->ConnectOriginalPlayer(nullptr);
        m_OneCamIcon->setToolTip(QString());
        m_SmartSearchBtn->setEnabled(false);
        DrawTimelineBar();
        SlotUpdateAppState();
        return;
    }
    TlViewData &data = m_ViewDataList[focus];
    if (m_SyncInfo.blSyncMode) {
        m_DewarpInteractor->ConnectOriginalPlayer(data.player);
    } else {
        TimeSliderSync(data, data.player && data.player->GetPlayerStatus() != PLAYER_STATUS_STOP);
    }
    SetLiveModeChecked(data.isLive);
    m_OneCamIcon->setToolTip(data.view->GetInfoBarTitle());
    UpdateSeekTimeField(data.curTime, false);
    UpdateGotoBtnStatus();
    m_SmartSearchBtn->setEnabled(m_GotoBtn->isEnabled() && IsCurChnSupportSmartSearch());
    MoveTimeScrollPage(false);
    DrawTimelineBar();
    SlotUpdateAppState();
}

// ---- layouts ------------------------------------------------------------------------------------

int TimelineWidget::GetDefaultLayoutId() const
{
    return TlLayoutList::GetDefaultLayoutId(m_CurLayoutList);
}

bool TimelineWidget::IsLayoutExist(int id) const
{
    return TlLayoutList::IsLayoutExist(m_CurLayoutList, id);
}

int TimelineWidget::GetCurLayoutIdx() const
{
    return TlLayoutList::GetLayoutIdx(m_CurLayoutList, m_CurLayoutId);
}

Json::Value TimelineWidget::GetCurLayoutJsonData() const
{
    return TlLayoutList::GetLayoutAt(m_CurLayoutList, m_CurLayoutId);
}

int TimelineWidget::GetCurLayoutId() const
{
    return m_LayoutCmb->GetCurrentKey().toInt();
}

void TimelineWidget::SlotRefreshLayout()
{
    if (m_ArchId > 0) {
        return;
    }
    BorvLayoutInfo *store = GlobalStore::GetLayoutInfo();
    const Json::Value fresh = store ? store->GetTimelineLayoutData() : Json::Value();
    const Json::Value list = fresh.isArray() ? fresh : Json::Value(Json::arrayValue);
    const bool changed =
        TlLayoutList::IsShownLayoutChanged(m_blRestorePending, m_CurLayoutId, m_CurLayoutList, list);
    m_CurLayoutList = list;
    if (store) {
        m_LayoutSortInfo = store->GetTlLayoutSortInfo();
    }
    UpdateLayoutCmb(changed);
    emit SigUnmask();
}

void TimelineWidget::SortLayoutList(Json::Value &list)
{
    TlLayoutList::SortLayoutList(list, &LayoutUtils::LayoutCmbCompare);
}

void TimelineWidget::UpdateLayoutCmb(bool changed)
{
    m_LayoutCmb->ClearItem();
    SortLayoutList(m_CurLayoutList);
    QList<int> timeline;
    QList<int> others;
    TlLayoutList::SplitByAppType(m_CurLayoutList, timeline, others);
    InsertLayoutListToComboBox(m_CurLayoutList, timeline);
    if (m_ArchId <= 0 && !others.isEmpty()) {
        m_LayoutCmb->AddItem(StrTable::LoadStr(StrTable::vtry_common_common_liveview), 0, false, true);
        InsertLayoutListToComboBox(m_CurLayoutList, others);
    }
    const int chosen = TlLayoutList::ChooseLayout(m_CurLayoutList, m_CurLayoutId);
    if (chosen == -1 || m_LayoutCmb->GetCount() == 0) {
        return;
    }
    if (changed && !isHidden()) {
        m_CurLayoutId = -1;
        m_LayoutCmb->SetCurIdxByKey(chosen, false);
    } else {
        m_LayoutCmb->SetCurIdxByKey(chosen, true);
    }
}

void TimelineWidget::InsertLayoutListToComboBox(const Json::Value &list, const QList<int> &indices)
{
    const int defaultId = TlLayoutList::GetDefaultLayoutId(list);
    for (int index : indices) {
        const Json::Value &layout = list[static_cast<Json::ArrayIndex>(index)];
        if (!TlLayoutList::IsListable(layout)) {
            continue;
        }
        const int id = JsonIn(layout, "id", -1);
        QString text = QString::fromStdString(JsonIn(layout, "name", ""));
        if (id == defaultId && JsonIn(layout, "isDefault", false)) {
            text +=
                QStringLiteral(" (") + StrTable::LoadStr(StrTable::vtry_common_default) + QLatin1Char(')');
        }
        m_LayoutCmb->AddItem(text, id, true, true);
        if (id == 0) {
            m_LayoutCmb->AddSeparator();
        }
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_DEBUG3, "Push #[%d] layout into list: id=[%d] name=[%s]",
                 index, id, text.toUtf8().constData());
    }
}

void TimelineWidget::SlotLayoutChange(int index)
{
    const int key = m_LayoutCmb->GetItemKeyByIdx(index).toInt();
    if (key != -1 && key != m_CurLayoutId) {
        ChangeLayout(key);
    }
}

void TimelineWidget::ChangeLayout(int id)
{
    if (id == -1) {
        return;
    }
    if (BorvBaseView *focused = m_PlayerLayoutPanel->GetFocusView()) {
        focused->SetFocus(false, true);
    }
    for (TlViewData &data : m_ViewDataList) {
        data.isLive = false;
    }
    m_CurLayoutId = id;
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "ChangeLayout: LayoutId=[%d]", id);
    SlotUpdateAppState();
    StopRec();
    DoNewLayoutConfig();
    UpdateViewInfoBarIcon();
    LogTimeline();
}

void TimelineWidget::DoNewLayoutConfig()
{
    Json::Value layout = GetCurLayoutJsonData();
    LayoutConf conf;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (sources && !sources->IsAllSrcReady() && !m_SrcReadyConnection) {
        m_SrcReadyConnection = connect(sources, &BorvSrcList::SigAllSrcReady, this,
                                       &TimelineWidget::SlotReloadLayoutOnGblStoreReady);
    }
    PrepareNewLayoutConf(layout, conf);
    m_CurLayoutConf = conf;
    const bool supported = LayoutUtils::IsLayoutTypeSupported(conf.type, false, false);
    // No GPU here: the budget leaves every channel on software decoding.
    GpuUtils::EvaluateForLayoutChannel(m_CurLayoutConf.channels);
    SetLayout(conf.type);
    for (QPushButton *button : {m_InfoBtn, m_VideoLabelBtn, m_FullScreenBtn, m_FixRatioBtn}) {
        button->setEnabled(supported);
    }
    m_InfoBtn->setChecked(m_blShowInfoBar);
    m_VideoLabelBtn->setChecked(m_blShowVideoLabel);
    m_FixRatioBtn->setChecked(m_blFixedRatio);
    if (m_blRestorePending) {
        m_blRestorePending = false;
        m_PlayerLayoutPanel->SetFocusView(m_PendingFocusView, false);
        m_PlayerLayoutPanel->SetOneScreenMode(m_blPendingSingleView, m_PendingFocusView);
        m_FixRatioBtn->setChecked(m_blPendingFixedRatio);
        m_InfoBtn->setChecked(m_blShowInfoBar);
        m_VideoLabelBtn->setChecked(m_blPendingVideoLabel);
        m_FullScreenBtn->setChecked(m_blPendingFullScreen);
    }
    emit SigUnmask();
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "DoNewLayoutConfig end.");
}

void TimelineWidget::SlotReloadLayoutOnGblStoreReady()
{
    disconnect(m_SrcReadyConnection);
    m_SrcReadyConnection = QMetaObject::Connection();
    SlotRefreshLayout();
}

void TimelineWidget::ResetInvalidCameraGroup(Json::Value &layout)
{
    const int group = JsonIn(layout, "camGrpId", -1);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (group >= 0 && layout.isObject() && !(sources && sources->GetGroupSrcMap().contains(group))) {
        layout["Channels"] = Json::Value(Json::arrayValue);
        layout["type"] = 1;
    }
}

void TimelineWidget::PrepareNewLayoutConf(Json::Value &layout, LayoutConf &conf)
{
    if (!layout.isObject()) {
        return;
    }
    ResetInvalidCameraGroup(layout);
    conf.type = JsonIn(layout, "type", -1);
    conf.chnPosList =
        QString::fromStdString(GetChnPosListStr(conf.type, VTRYJson::MemberOrNull(layout, "customPosList")));
    const Json::Value &channels = VTRYJson::MemberOrNull(layout, "Channels");
    if (LayoutUtils::IsLayoutTypeSupported(conf.type, false, false) && channels.isArray()) {
        for (const Json::Value &channel : channels) {
            LayoutChnConf chn;
            if (FillChannelInfoByJson(JsonIn(channel, "crvId", 0), chn, channel)) {
                conf.channels.insert(JsonIn(channel, "location", 0), chn);
            }
        }
    }
    for (int i = 0; i < conf.type; ++i) {
        if (!conf.channels.contains(i)) {
            conf.channels.insert(i, LayoutChnConf());
        }
    }
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_DEBUG3, "PrepareLayout: Type=[%d] PostList=[%s]", conf.type,
             conf.chnPosList.toUtf8().constData());
}

void TimelineWidget::SetLayout(int type)
{
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        data.view->hide();
    }
    m_VisibleChnList.clear();
    const QList<QRect> cells = TlLayoutList::CellsOf(m_CurLayoutConf.chnPosList);
    const bool supported = LayoutUtils::IsLayoutTypeSupported(type, false, false);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    QList<LayoutLocationInfo> placements;
    for (int i = 0; i < cells.size(); ++i) {
        LayoutChnConf &c = m_CurLayoutConf.channels[i];
        const QRect &cell = cells[i];
        if (cell.width() == 0 && cell.height() == 0) {
            c.placed = false;
        } else {
            m_VisibleChnList.append(i);
        }
        if (!supported) {
            c.itemType = LAYOUT_ITEM_NONE;
        }
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_DEBUG3, "%d. [%d]", i, static_cast<int>(c.itemType));
        while (m_ViewDataList.size() <= i) {
            const TlViewData made = CreateViewData();
            m_TimelineGrid->addWidget(made.timelineBar, 3, 3, Qt::AlignHCenter);
        }
        TlViewData &data = m_ViewDataList[i];
        BorvBaseView *view = data.view;
        view->setVisible(c.placed);
        view->UpdateZOrder(GetZorder());
        view->ShowInfoBar(m_blShowInfoBar);
        view->SetFixedAspectRatio(m_blFixedRatio);
        view->ShowVideoLabel(m_blShowVideoLabel);
        if (data.player) {
            data.player->SetRate(m_RateIdx);
            data.player->SetReverse(m_IsReverse);
        }
        const bool camera = c.itemType == LAYOUT_ITEM_CAMERA && c.cameraId >= 1;
        if (auto *label = qobject_cast<BorvPlayerTimeLabel *>(view->GetTimeLabel())) {
            camera ? label->ShowDefaultText() : label->ShowEmptyText();
        }
        BorvSrcInfo source;
        if (sources) {
            if (c.mountId > 0) {
                source = sources->GetMountSrcMap().value(c.mountId);
            } else if (c.serverId != 0) {
                source = sources->GetRecSrcMap().value(c.serverId);
            } else {
                source = sources->GetLocalSrc();
            }
        }
        QString title = c.itemName;
        if (c.itemType == LAYOUT_ITEM_CAMERA) {
            title = c.cameraName;
            if (c.fisheyeRegion.id > 0) {
                title += QStringLiteral(" - ") + c.fisheyeRegion.name;
            }
        }
        view->SetInfoBarTitle(title, title.isEmpty()
                                         ? QString()
                                         : title + QStringLiteral(" [") + source.name + QLatin1Char(']'));
        view->SetFocus(false, true);
        if (data.player) {
            data.player->ResetOsdStatus();
            if (camera) {
                data.player->HideMask();
            } else if (c.itemType == LAYOUT_ITEM_UNSET) {
                // An empty cell says so in words, as the live view's does.
                data.player->ShowMask(MASK_NO_CAM_AVAILABLE);
            } else {
                data.player->ShowMask(MASK_UNSUPPORTED_ITEM);
            }
        }
        LayoutLocationInfo placement;
        placement.column = cell.x();
        placement.row = cell.y();
        placement.columnSpan = cell.width();
        placement.rowSpan = cell.height();
        placement.view = view;
        placements.append(placement);
    }
    m_PlayerLayoutPanel->UpdateLayout(placements);
    m_blCheckLatestDate = true;
    SlotLoadMonth();
    LoadDay(CCF_CHANGE_LAYOUT);
}

void TimelineWidget::CheckLayoutValid(int id)
{
    emit SigMask();
    if (m_CheckLayoutReqId > 0) {
        AbortReq(m_CheckLayoutReqId);
    }
    Json::Value params(Json::objectValue);
    params["layoutId"] = id;
    m_CheckLayoutReqId =
        SendWebApi(QStringLiteral("BORV.Vantory.Layout"), QStringLiteral("CheckLayoutValid"), 2, 0, params,
                   QSharedPointer<Destructible>(new IdHolder(id)),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TimelineWidget>(
                       this, &TimelineWidget::CheckLayoutValidCallback)),
                   nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void TimelineWidget::CheckLayoutValidCallback(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible> owner)
{
    m_CheckLayoutReqId = 0;
    const bool accepted = CustomShortcutLauncher::ShowMsgIfShortcutInvalid(this, ok, data);
    emit SigUnmask();
    int id = GetDefaultLayoutId();
    if (accepted) {
        auto *holder = dynamic_cast<IdHolder *>(owner.data());
        id = holder ? holder->GetId() : 0;
    }
    if (id >= 0) {
        m_LayoutCmb->SetCurIdxByKey(id, true);
        ChangeLayout(id);
    }
}

void TimelineWidget::SlotShowLayoutEditor()
{
    InitLayoutEditor();
    m_LayoutEditor->SetArchMode(m_ArchId, m_pArchLayoutInfo);
    m_LayoutEditor->SetInitSelectLayoutId(GetCurLayoutId());
    m_LayoutEditor->LoadLayout(true);
    m_LayoutEditor->ShowAsModalWindow(this);
    m_LayoutEditor->SetAppFixedRatio(m_blFixedRatio);
    m_LayoutEditor->SetAutoUpdate();
}

void TimelineWidget::SlotFinishLayoutEdit()
{
    if (m_LayoutEditor->IsCurLayoutChanged()) {
        UpdateLayoutCmb(true);
        return;
    }
    BorvLayoutInfo *store = GlobalStore::GetLayoutInfo();
    if (store && !(store->GetTlLayoutSortInfo() == m_LayoutSortInfo)) {
        m_LayoutSortInfo = store->GetTlLayoutSortInfo();
        UpdateLayoutCmb(false);
    }
}

void TimelineWidget::SlotArchivingDeleted(int ArchId)
{
    if (m_ArchId > 0 && ArchId == m_ArchId) {
        SlotClose();
    }
}

// ---- archive mode ---------------------------------------------------------------------------------

TimelineWidget *TimelineWidget::OpenArchTimelineApp(QWidget *parent, int archId)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows || archId <= 0) {
        return nullptr;
    }
    for (BorvAppWindow *app : windows->RetrieveAppListByType(APP_TIMELINE, 0)) {
        auto *timeline = qobject_cast<TimelineWidget *>(app);
        if (timeline && timeline->m_ArchId == archId) {
            timeline->Show(nullptr);
            return timeline;
        }
    }
    MainDialogBase *main = MainDialogBase::GetInstance();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    auto *timeline = qobject_cast<TimelineWidget *>(windows->CreateApp(screen, APP_TIMELINE, 0, parent));
    if (!timeline) {
        return nullptr;
    }
    timeline->SetArchMode(archId);
    timeline->Show(nullptr);
    return timeline;
}

void TimelineWidget::SetArchMode(int archId)
{
    const BorvArchivingInfo *tasks = GlobalStore::GetArchInfo();
    const QString title = StrTable::LoadStr(StrTable::event_event_timeline) + QStringLiteral(" - ") +
                          (tasks ? tasks->GetTaskName(archId) : QString());
    m_ArchId = archId;
    SetTitle(title);
    SetIconTooltip(title);
    m_SmartSearchBtn->setVisible(false);
    delete m_pArchLayoutInfo;
    m_blArchLayoutLoaded = false;
    m_pArchLayoutInfo = new ArchLayoutInfo(this, archId);
    connect(m_pArchLayoutInfo, &ArchLayoutInfo::SigLoadArchLayoutDone, this, &TimelineWidget::SlotArchLayoutLoaded);
}

void TimelineWidget::SlotArchLayoutLoaded()
{
    if (!m_pArchLayoutInfo) {
        return;
    }
    const Json::Value fetched = m_pArchLayoutInfo->GetFetchedLayoutList();
    m_CurLayoutList = fetched.isArray() ? fetched : Json::Value(Json::arrayValue);
    if (m_blArchLayoutLoaded) {
        return;
    }
    m_blArchLayoutLoaded = true;
    m_CurLayoutId = -1;
    UpdateLayoutCmb(true);
    const Json::Value layout = GetCurLayoutJsonData();
    const long long last = JsonIn(layout, "lastRecTm", 0LL);
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    QDate date;
    if (last != 0) {
        date = info ? info->GetDateTimeFromUtc(last, true).date() : QDateTime::fromSecsSinceEpoch(last).date();
    } else {
        date = info ? info->CurrentDateTime().date() : QDate::currentDate();
    }
    m_DatePicker->SetSelectedDate(date);
    SlotDateSelected(date);
}

// ---- channels -----------------------------------------------------------------------------------

const LayoutChnConf &TimelineWidget::ChannelConf(int channel) const
{
    // Read for every channel at each playback tick and seek: a copy carries the channel's texts
    // and descriptions.
    static const LayoutChnConf none;
    const auto it = m_CurLayoutConf.channels.constFind(channel);
    return it != m_CurLayoutConf.channels.constEnd() ? it.value() : none;
}

void TimelineWidget::ShowNoRecording(int channel)
{
    // A camera cell with nothing to play at the time says so, not only its time placeholder.
    if (channel >= 0 && channel < m_ViewDataList.size() && IsCameraChannel(channel) &&
        m_ViewDataList[channel].player) {
        m_ViewDataList[channel].player->ShowMask(MASK_NO_REC);
    }
}

bool TimelineWidget::IsCameraChannel(int channel) const
{
    const LayoutChnConf &c = ChannelConf(channel);
    return c.itemType == LAYOUT_ITEM_CAMERA && c.cameraId > 0;
}

int TimelineWidget::GetFocusConfIdx() const
{
    const int focus = m_PlayerLayoutPanel->GetFocusIdx();
    return focus >= 0 && focus < m_VisibleChnList.size() ? m_VisibleChnList[focus] : focus;
}

bool TimelineWidget::IsReadyPlay(int channel) const
{
    if (channel == -2) {
        const int count = std::min(GetChannelCount(), static_cast<int>(m_ViewDataList.size()));
        for (int i = 0; i < count; ++i) {
            if (!m_ViewDataList[i].filteredRecList.isEmpty()) {
                return true;
            }
        }
        return false;
    }
    return channel >= 0 && channel < m_ViewDataList.size() &&
           !m_ViewDataList[channel].filteredRecList.isEmpty();
}

qint64 TimelineWidget::GetTargetSeekTime(const TlSeekInfo &seek, int channel, bool nextOnly) const
{
    return TlRecData::GetTargetSeekTime(m_ViewDataList, GetChannelCount(), seek, channel, nextOnly,
                                        m_IsReverse, m_DayStartTs, m_DayEndTs);
}

void TimelineWidget::SliderSeek(const QMap<int, TlSeekInfo> &seeks, TIMELINE_STATUS status,
                                bool updateSeekField)
{
    if (!IsSeekable()) {
        // Players are opening or the day loads: the last seek of each channel waits its turn.
        for (auto it = seeks.constBegin(); it != seeks.constEnd(); ++it) {
            m_PendingSeekMap.insert(it.key(), it.value());
        }
        return;
    }
    if (seeks.isEmpty()) {
        UpdatePlayerStatus(m_Status);
        return;
    }
    m_SeekLog.append(seeks);
    while (m_SeekLog.size() > TimelineWidgetFile::kSeekLogSize) {
        m_SeekLog.removeFirst();
    }
    const int focus = GetFocusConfIdx();
    const bool sync = m_SyncInfo.blSyncMode;
    const qint64 none = m_IsReverse ? m_DayStartTs : m_DayEndTs;
    const qint64 common = GetTargetSeekTime(seeks.first(), -2, false);
    m_ViewSeekMap.clear();
    for (auto it = seeks.constBegin(); it != seeks.constEnd(); ++it) {
        const int channel = it.key();
        if (channel < 0 || channel >= m_ViewDataList.size()) {
            continue;
        }
        qint64 target = sync ? common : GetTargetSeekTime(it.value(), channel, false);
        qint64 shown = it.value().seekTime;
        const bool isNone = target == none;
        if (isNone) {
            target = it.value().seekTime;
            shown = 0;
        }
        TlViewData &data = m_ViewDataList[channel];
        if (sync) {
            for (TlViewData &each : m_ViewDataList) {
                each.curTime = target;
            }
        } else {
            data.curTime = target;
        }
        if (sync || channel == focus) {
            TimeSliderSync(data, !isNone && !data.isLive);
            UpdateSeekTimeField(shown, updateSeekField);
        }
        if (IsCameraChannel(channel) && !data.isLive) {
            m_ViewSeekMap.insert(channel, target);
        }
    }
    m_SeekStatus = status;
    SeekVideo();
}

void TimelineWidget::SliderTotalSeek(qint64 time, TIMELINE_STATUS status, bool updateSeekField)
{
    QMap<int, TlSeekInfo> seeks;
    for (int i = 0; i < GetChannelCount(); ++i) {
        seeks.insert(i, TlSeekInfo{time, true});
    }
    SliderSeek(seeks, status, updateSeekField);
}

void TimelineWidget::SeekRec(qint64 time, bool focusOnly, bool updateSeekField)
{
    if (m_SyncInfo.blSyncMode) {
        SliderTotalSeek(time, TL_STATUS_PLAYING, updateSeekField);
        return;
    }
    QMap<int, TlSeekInfo> seeks;
    if (focusOnly) {
        seeks.insert(GetFocusConfIdx(), TlSeekInfo{time, true});
    } else {
        for (int i = 0; i < GetChannelCount(); ++i) {
            seeks.insert(i, TlSeekInfo{time, true});
        }
    }
    SliderSeek(seeks, TL_STATUS_PLAYING, updateSeekField);
}

void TimelineWidget::SeekVideo()
{
    const bool sync = m_SyncInfo.blSyncMode;
    if (sync && !m_ViewSeekMap.isEmpty()) {
        SetClockRef(m_ViewSeekMap.first() * 1000);
    }
    m_PlayVideoSet.clear();
    bool anyPlaying = false;
    for (auto it = m_ViewSeekMap.constBegin(); it != m_ViewSeekMap.constEnd(); ++it) {
        const int channel = it.key();
        if (channel < 0 || channel >= m_ViewDataList.size()) {
            continue;
        }
        TlViewData &data = m_ViewDataList[channel];
        if (data.isLive) {
            SwitchPlayerMode(data, channel, true);
            anyPlaying = true;
            continue;
        }
        const TlRecSearchResult found = SearchRec(data.filteredRecList, it.value());
        BorvPlayer *player = data.player;
        if (found.curIndex >= 0 && player) {
            player->SetPlayerMode(MEDIA_PLAYER_MODE_PLAYBACK);
            if (!sync) {
                player->UpdateSyncInfo(m_SyncInfo);
            }
            const bool open = found.curIndex == data.curRecIdx &&
                              player->GetPlayerStatus() != PLAYER_STATUS_STOP && !player->IsMediaPlayerStop();
            if (open) {
                player->Seek(static_cast<int>(found.offsetMs));
                player->SendMaskPic();
                anyPlaying = true;
                if (sync) {
                    player->Pause();
                }
            } else {
                sMediaInfo info =
                    CreateMediaInfo(data.filteredRecList.at(found.curIndex), found.offsetMs, channel);
                if (player->UpdateWsParam(info, MEDIA_PLAYER_MODE_PLAYBACK)) {
                    player->ShowMask(MASK_LOADING_HIDDEN);
                    anyPlaying = true;
                } else {
                    StopVideo(channel, false);
                    GpuUtils::Occupy(data.view, info, true, 1);
                    if (data.view->PlayVideo(info)) {
                        m_DewarpInteractor->InsertOriginalPlayerMap(player);
                        m_PlayVideoSet.insert(player);
                        if (sync) {
                            player->Pause();
                        }
                    }
                }
            }
        } else {
            StopVideo(channel, false);
            ShowNoRecording(channel);
        }
        data.curRecIdx = found.curIndex;
        data.nextRecIdx = found.nextIndex;
    }
    if (sync) {
        const int focus = GetFocusConfIdx();
        if (focus >= 0 && focus < m_ViewDataList.size()) {
            m_DewarpInteractor->ConnectOriginalPlayer(m_ViewDataList[focus].player);
        }
    }
    if (m_PlayVideoSet.isEmpty()) {
        PostSeekVideo(anyPlaying);
    }
}

void TimelineWidget::SlotPlayVideoDone()
{
    auto *player = qobject_cast<BorvPlayer *>(sender());
    if (!player || !m_PlayVideoSet.contains(player)) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "Player %p is not in m_PlayVideoSet",
                 static_cast<void *>(player));
        return;
    }
    m_PlayVideoSet.remove(player);
    if (!m_PlayVideoSet.isEmpty()) {
        if (m_SyncInfo.blSyncMode) {
            // It waits for the others, so that they all start together.
            player->Pause();
        }
        return;
    }
    bool anyPlaying = false;
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        if (data.player && data.player->GetPlayerStatus() != PLAYER_STATUS_STOP && !data.player->IsMediaPlayerStop()) {
            anyPlaying = true;
            break;
        }
    }
    PostSeekVideo(anyPlaying);
}

void TimelineWidget::PostSeekVideo(bool anyPlaying)
{
    if (!m_PendingSeekMap.isEmpty()) {
        const QMap<int, TlSeekInfo> taken = m_PendingSeekMap;
        m_PendingSeekMap.clear();
        SliderSeek(taken, m_SeekStatus, true);
        CheckNeedShowMsgBox();
        return;
    }
    if (anyPlaying) {
        if (m_SeekStatus == TL_STATUS_PLAYING) {
            for (const TlViewData &data : qAsConst(m_ViewDataList)) {
                if (data.player) {
                    data.player->Resume();
                }
            }
            UpdatePlayerStatus(TL_STATUS_PLAYING);
        } else if (m_SeekStatus == TL_STATUS_PAUSED) {
            m_PausedSeekTimer->start(kPausedSeekDelayMs);
        }
        if (m_SyncInfo.blSyncMode && !m_ViewSeekMap.isEmpty()) {
            SetClockRef(m_ViewSeekMap.first() * 1000);
        }
    }
    MaskCamPlaybackPanel(false);
}

bool TimelineWidget::IsPausedSeekDelayActive() const
{
    return m_PausedSeekTimer && m_PausedSeekTimer->isActive();
}

void TimelineWidget::StopVideo(int channel, bool finishSeek)
{
    if (channel < 0 || channel >= m_ViewDataList.size()) {
        return;
    }
    TlViewData &data = m_ViewDataList[channel];
    const bool awaited = m_PlayVideoSet.remove(data.player);
    GpuUtils::Release(data.view);
    data.view->StopVideo();
    data.curRecIdx = -1;
    const LayoutChnConf c = ChannelConf(channel);
    auto *label = qobject_cast<BorvPlayerTimeLabel *>(data.view->GetTimeLabel());
    if (c.itemType == LAYOUT_ITEM_UNSET) {
        // The stopped view's blank mask would leave the empty cell black.
        if (data.player) {
            data.player->ShowMask(MASK_NO_CAM_AVAILABLE);
        }
        if (label) {
            label->ShowEmptyText();
        }
    } else if (c.itemType != LAYOUT_ITEM_CAMERA || c.cameraId < 1) {
        if (data.player) {
            data.player->ShowMask(MASK_UNSUPPORTED_ITEM);
        }
        if (label) {
            label->ShowEmptyText();
        }
    } else if (label) {
        label->ShowDefaultText();
    }
    if (finishSeek && awaited && m_PlayVideoSet.isEmpty()) {
        PostSeekVideo(false);
    }
}

void TimelineWidget::StopRec()
{
    m_PausedSeekTimer->stop();
    m_DewarpInteractor->Clear();
    HideTimeTip();
    m_blTipActive = false;
    m_PendingSeekMap.clear();
    ShowMask(-2, false);
    for (int i = 0; i < m_ViewDataList.size(); ++i) {
        StopVideo(i, true);
        TlViewData &data = m_ViewDataList[i];
        data.curRecIdx = -1;
        data.nextRecIdx = -1;
        data.curTime = m_DayEndTs;
    }
    UpdatePlayerStatus(TL_STATUS_STOPPED);
}

bool TimelineWidget::IsAllPlayersStopped() const
{
    for (const TlViewData &data : m_ViewDataList) {
        if (data.player && data.player->GetPlayerStatus() != PLAYER_STATUS_STOP) {
            return false;
        }
    }
    return true;
}

// ---- the shared clock, rate and direction -------------------------------------------------------

void TimelineWidget::SetWallClock(WallClock clock)
{
    TimelineWidgetFile::Clock() = std::move(clock);
}

qint64 TimelineWidget::WallNowMs()
{
    const WallClock &clock = TimelineWidgetFile::Clock();
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

int TimelineWidget::RateFactor(int rateIdx)
{
    static const int factors[] = {-8, -4, -2, 1, 2, 4, 8, 16, 32, 64, 100};
    return factors[std::max(0, std::min(10, rateIdx))];
}

int TimelineWidget::TickIntervalMs(int rateIdx)
{
    const int factor = RateFactor(rateIdx);
    return factor <= 1 ? kTickMs : std::min(kTickMs, 1000 / factor);
}

void TimelineWidget::SetClockRef(qint64 ms)
{
    m_SyncInfo.sysRefTime = WallNowMs();
    m_SyncInfo.streamRefTime = ms;
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        if (data.player) {
            data.player->UpdateSyncInfo(m_SyncInfo);
        }
    }
}

void TimelineWidget::AddDiffScr()
{
    m_SyncInfo.sysRefTime += WallNowMs() - m_PauseWallMs;
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        if (data.player) {
            data.player->UpdateSyncInfo(m_SyncInfo);
        }
    }
}

qint64 TimelineWidget::SharedPosition(qint64 nowMs) const
{
    for (int i = 0; i < m_ViewDataList.size(); ++i) {
        const qint64 position = GetPlayerCurrentTime(i, nowMs);
        if (position != 0) {
            return position;
        }
    }
    return 0;
}

void TimelineWidget::ReanchorClockRef(qint64 position)
{
    if (position == 0) {
        return;
    }
    SetClockRef(position);
    // Paused, the reference starts at the pause: the resume adds the whole paused span to it.
    if (m_Status == TL_STATUS_PAUSED && m_PauseWallMs > 0) {
        m_SyncInfo.sysRefTime = m_PauseWallMs;
        for (const TlViewData &data : qAsConst(m_ViewDataList)) {
            if (data.player) {
                data.player->UpdateSyncInfo(m_SyncInfo);
            }
        }
    }
}

void TimelineWidget::SetRate()
{
    ReanchorClockRef(SharedPosition(WallNowMs()));
    m_RateIdx = std::max(0, std::min(10, m_RateIdx));
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        if (data.player) {
            data.player->SetRate(m_RateIdx);
        }
    }
    KillTimerId(m_TickTimerId);
    m_TickIntervalMs = TickIntervalMs(m_RateIdx);
    m_TickTimerId = startTimer(m_TickIntervalMs, Qt::CoarseTimer);
}

void TimelineWidget::SetReverse(bool reverse)
{
    if (reverse == m_IsReverse) {
        return;
    }
    // The shared reference runs the other way from here on: it starts again at the position of
    // now, taken before the players turn (a turned player reads its position the other way off
    // the old reference, as far before it as it has played since).
    const qint64 position = SharedPosition(WallNowMs());
    m_IsReverse = reverse;
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        if (data.player) {
            data.player->SetReverse(reverse);
        }
    }
    SetDirectionChecked(reverse);
    m_RatePanel->SetReverse(reverse);
    m_RatePanel->ResetIndexToDefault();
    if (m_SyncInfo.blSyncMode) {
        ReanchorClockRef(position);
    }
}

void TimelineWidget::SlotBtnPlayReverseClicked()
{
    SetReverse(true);
}

void TimelineWidget::SlotBtnPlayPositiveClicked()
{
    SetReverse(false);
}

void TimelineWidget::SlotRateChanged(int Rate)
{
    m_RateIdx = Rate;
    SetRate();
}

void TimelineWidget::SlotBtnDefaultRateClicked()
{
    m_RatePanel->ResetIndexToDefault();
}

void TimelineWidget::SlotBtnPlayClicked()
{
    const bool ready = IsReadyPlay(m_SyncInfo.blSyncMode ? -2 : GetFocusConfIdx());
    if (!ready) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_no_event_to_play), ICON_TYPE_EXCLAMATION,
                                  MSG_BTNS_OK);
        return;
    }
    if (m_Status == TL_STATUS_PAUSED) {
        for (const TlViewData &data : qAsConst(m_ViewDataList)) {
            if (data.player) {
                data.player->Resume();
            }
        }
        AddDiffScr();
        UpdatePlayerStatus(TL_STATUS_PLAYING);
        return;
    }
    if (m_Status == TL_STATUS_STOPPED) {
        SeekRec(m_DayStartTs, false, true);
    }
}

void TimelineWidget::SlotBtnPauseClicked()
{
    m_PausedSeekTimer->stop();
    for (const TlViewData &data : qAsConst(m_ViewDataList)) {
        if (data.player) {
            data.player->Pause();
        }
    }
    m_PauseWallMs = WallNowMs();
    UpdatePlayerStatus(TL_STATUS_PAUSED);
}

// ---- positions and the tick ----------------------------------------------------------------------

qint64 TimelineWidget::GetPlayerCurrentTime(int channel, qint64 nowMs) const
{
    if (channel < 0 || channel >= m_ViewDataList.size()) {
        return nowMs;
    }
    const TlViewData &data = m_ViewDataList[channel];
    const BorvPlayer *player = data.player;
    if (!player || player->GetPlayerStatus() == PLAYER_STATUS_STOP) {
        return 0;
    }
    if (player->GetMediaPlayerMode() == MEDIA_PLAYER_MODE_LIVEVIEW) {
        if (data.filteredRecList.isEmpty()) {
            return 0;
        }
        return std::max(data.filteredRecList.last().stopTime, m_DayStartTs) * 1000;
    }
    // A stream that ended (the server went away, say) has no position: the engine reads 0, which
    // would put the channel at its file's start, and the playback would go on from there.
    if (player->GetMediaPlayerMode() == MEDIA_PLAYER_MODE_PLAYBACK && !player->IsMediaPlayerStop() &&
        TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList)) {
        const qint64 ms =
            player->GetPlayerCurrentTime(nowMs) + data.filteredRecList.at(data.curRecIdx).fileStartTime * 1000;
        return std::max(ms, m_DayStartTs * 1000);
    }
    return 0;
}

void TimelineWidget::UpdateSliderTime()
{
    const qint64 now = WallNowMs();
    const int focus = GetFocusConfIdx();
    if (m_SyncInfo.blSyncMode) {
        for (int i = 0; i < m_ViewDataList.size(); ++i) {
            const qint64 position = GetPlayerCurrentTime(i, now) / 1000;
            if (position < m_DayStartTs) {
                continue;
            }
            const qint64 capped = std::min(position, m_DayEndTs);
            for (TlViewData &data : m_ViewDataList) {
                data.curTime = capped;
            }
            if (!m_blSliderDragged && focus >= 0 && focus < m_ViewDataList.size()) {
                TimeSliderSync(m_ViewDataList[focus], position <= m_DayEndTs);
            }
            break;
        }
        return;
    }
    for (int i = 0; i < m_ViewDataList.size(); ++i) {
        const qint64 position = GetPlayerCurrentTime(i, now) / 1000;
        if (position < m_DayStartTs) {
            continue;
        }
        m_ViewDataList[i].curTime = std::min(position, m_DayEndTs);
        if (i == focus && !m_blSliderDragged) {
            TimeSliderSync(m_ViewDataList[i], position <= m_DayEndTs);
        }
    }
}

qint64 TimelineWidget::GetNextRecSeekTime(int channel) const
{
    const qint64 none = m_IsReverse ? m_DayStartTs : m_DayEndTs;
    if (channel < 0 || channel >= m_ViewDataList.size()) {
        return none;
    }
    return TlRecData::GetNextRecSeekTime(m_ViewDataList[channel], m_SyncInfo.blSyncMode, m_IsReverse, none);
}

void TimelineWidget::PlaybackTick()
{
    if (!IsSeekable()) {
        return;
    }
    UpdateSliderTime();
    if (m_Status != TL_STATUS_PLAYING) {
        UpdatePlayerTimeText();
        if (m_blTipActive) {
            UpdateSliderToolTip();
        }
        if (m_Status == TL_STATUS_STOPPED) {
            HideSlider();
        }
        return;
    }
    // A server that went away ends every stream: no recording ended, nothing is chained or
    // asked; the playback goes on from here when the link is back.
    if (IsServerLinkDown()) {
        m_blHeldForLink = true;
        UpdatePlayerTimeText();
        return;
    }
    const qint64 nowMs = WallNowMs();
    const int count = std::min(GetChannelCount(), static_cast<int>(m_ViewDataList.size()));
    bool someEnded = false;
    bool edgeStopped = false;
    QMap<int, TlSeekInfo> seeks;
    for (int i = 0; i < count; ++i) {
        TlViewData &data = m_ViewDataList[i];
        BorvPlayer *player = data.player;
        const bool active = player && player->GetPlayerStatus() != PLAYER_STATUS_STOP;
        const bool validRec = TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList);
        if (!active || !player->IsMediaPlayerStop()) {
            data.brokenSinceMs = 0;
        }
        bool ended = false;
        if (active && (data.isLive || validRec)) {
            if (player->IsMediaPlayerStop()) {
                if (!data.isLive && validRec) {
                    // Ended with time left in its recording: the server may have gone away,
                    // which the link monitor finds out within its probe time.
                    const TlRecInfo &rec = data.filteredRecList.at(data.curRecIdx);
                    const bool early = m_IsReverse ? data.curTime > rec.startTime + 1 : data.curTime < rec.stopTime - 1;
                    if (early && data.brokenSinceMs == 0) {
                        data.brokenSinceMs = nowMs;
                        ServerLinkState::GetInstance()->ReportTrouble(data.serverId, "playback stream");
                    }
                    if (early && nowMs - data.brokenSinceMs < kBrokenStreamHoldMs) {
                        continue;
                    }
                }
                ended = true;
            } else if (!data.isLive) {
                const TlRecInfo &rec = data.filteredRecList.at(data.curRecIdx);
                ended = m_IsReverse ? data.curTime <= rec.startTime : data.curTime >= rec.stopTime;
            } else {
                continue;
            }
        } else if (!data.isLive) {
            const bool outside = m_IsReverse ? data.curTime <= m_DayStartTs : data.curTime >= m_DayEndTs;
            if (outside) {
                data.curRecIdx = -1;
                StopVideo(i, false);
                edgeStopped = true;
            }
        }
        someEnded = someEnded || ended;
        const bool stopped = !player || player->GetPlayerStatus() == PLAYER_STATUS_STOP;
        if (!IsCameraChannel(i) || (!stopped && !ended)) {
            continue;
        }
        const qint64 next = GetNextRecSeekTime(i);
        const bool within = m_IsReverse ? (next > m_DayStartTs && next <= m_DayEndTs)
                                        : (next >= m_DayStartTs && next < m_DayEndTs);
        if (within) {
            seeks.insert(i, TlSeekInfo{next, false});
        } else if (ended) {
            StopVideo(i, false);
            ShowNoRecording(i);
        }
    }
    if (someEnded || edgeStopped) {
        CheckNeedShowMsgBox();
    }
    if (!seeks.isEmpty()) {
        SliderSeek(seeks, TL_STATUS_PLAYING, true);
        return;
    }
    if (IsAllPlayersStopped()) {
        if (m_SyncInfo.blSyncMode) {
            const int focus = GetFocusConfIdx();
            const qint64 from = focus >= 0 && focus < m_ViewDataList.size() ? m_ViewDataList[focus].curTime : m_DayStartTs;
            const qint64 next = GetTargetSeekTime(TlSeekInfo{from, true}, -2, true);
            if (next != (m_IsReverse ? m_DayStartTs : m_DayEndTs)) {
                SliderTotalSeek(next, TL_STATUS_PLAYING, true);
            } else {
                StopRec();
            }
        } else {
            StopRec();
        }
        // Asked once the timeline is stopped: in sync mode the question needs that state.
        CheckNeedShowMsgBox();
        return;
    }
    if (someEnded) {
        UpdateGotoBtnStatus();
    }
    UpdatePlayerTimeText();
    if (m_blTipActive) {
        UpdateSliderToolTip();
    }
}

// ---- live mode of a channel ------------------------------------------------------------------------

void TimelineWidget::SlotBtnLiveModeChecked(bool blChecked)
{
    LiveModeButton()->setToolTip(blChecked ? QStringLiteral("Timeline Mode") : QStringLiteral("Liveview Mode"));
    if (m_SyncInfo.blSyncMode) {
        for (int channel : qAsConst(m_VisibleChnList)) {
            if (channel >= 0 && channel < m_ViewDataList.size()) {
                SwitchPlayerMode(m_ViewDataList[channel], channel, blChecked);
            }
        }
        return;
    }
    const int focus = GetFocusConfIdx();
    if (focus >= 0 && focus < m_ViewDataList.size()) {
        SwitchPlayerMode(m_ViewDataList[focus], focus, blChecked);
    }
}

void TimelineWidget::SwitchPlayerMode(TlViewData &data, int channel, bool live)
{
    data.isLive = live;
    const bool isLiveNow = data.player && data.player->GetMediaPlayerMode() == MEDIA_PLAYER_MODE_LIVEVIEW;
    if (isLiveNow != live) {
        SwitchLiveview(data, channel);
    }
}

void TimelineWidget::SwitchLiveview(TlViewData &data, int channel)
{
    if (!data.isLive) {
        m_ViewSeekMap.clear();
        m_ViewSeekMap.insert(channel, data.pointerTime);
        SeekVideo();
        return;
    }
    if (data.camId <= 0 || !data.player) {
        return;
    }
    Json::Value camera(Json::objectValue);
    camera["idOnHost"] = data.camId;
    camera["id"] = data.camId;
    camera["itemType"] = 0;
    LiveviewUtils::FillCamObjByGblStore(camera);
    sMediaInfo info;
    FillMediaInfoByJson(data.serverId, info, camera);
    data.curRecIdx = -1;
    data.nextRecIdx = -1;
    data.pointerTime = data.curTime;
    if (data.player->GetPlayerStatus() != PLAYER_STATUS_STOP) {
        if (data.player->UpdateWsParam(info, MEDIA_PLAYER_MODE_LIVEVIEW)) {
            data.player->ShowMask(MASK_LOADING_HIDDEN);
            return;
        }
        StopVideo(channel, false);
    }
    data.player->SetPlayerMode(MEDIA_PLAYER_MODE_LIVEVIEW);
    data.view->PlayVideo(info);
}

// ---- playback controls ------------------------------------------------------------------------------

void TimelineWidget::StepFrame(int channel, bool forward)
{
    if (channel < 0 || channel >= m_ViewDataList.size()) {
        PostStepFrame();
        return;
    }
    TlViewData &data = m_ViewDataList[channel];
    const qint64 now = WallNowMs();
    const qint64 t = GetPlayerCurrentTime(channel, now) / 1000;
    if (t <= m_DayStartTs || t >= m_DayEndTs || !TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList)) {
        StopVideo(channel, false);
        PostStepFrame();
        return;
    }
    const TlRecInfo r = data.filteredRecList.at(data.curRecIdx);
    TlSeekInfo seek;
    bool haveTarget = false;
    if (forward) {
        if (t < r.stopTime - 1 && data.player->NextFrame(now)) {
            PostStepFrame();
            return;
        }
        if (TlRecData::IsValidRecInfoIdx(data.nextRecIdx, data.filteredRecList)) {
            seek = TlSeekInfo{data.filteredRecList.at(data.nextRecIdx).stopTime + 1, true};
            haveTarget = true;
        }
    } else {
        if (r.startTime < t && data.player->PreviousFrame(now)) {
            PostStepFrame();
            return;
        }
        if (data.curRecIdx > 0) {
            seek = TlSeekInfo{data.filteredRecList.at(data.curRecIdx - 1).stopTime - 6, false};
            haveTarget = true;
        }
    }
    StopVideo(channel, false);
    if (haveTarget && seek.seekTime > 0) {
        QMap<int, TlSeekInfo> seeks;
        seeks.insert(channel, seek);
        SliderSeek(seeks, TL_STATUS_PLAYING, true);
    }
    PostStepFrame();
}

void TimelineWidget::StepFrameAll(bool forward)
{
    const qint64 now = WallNowMs();
    const int count = std::min(GetChannelCount(), static_cast<int>(m_ViewDataList.size()));
    QVector<qint64> positions(count, 0);
    bool haveRef = false;
    qint64 ref = 0;
    for (int i = 0; i < count; ++i) {
        positions[i] = GetPlayerCurrentTime(i, now) / 1000;
        const BorvPlayer *player = m_ViewDataList[i].player;
        if (player && player->GetPlayerStatus() == PLAYER_STATUS_PAUSE) {
            if (!haveRef || (forward ? positions[i] < ref : positions[i] > ref)) {
                ref = positions[i];
            }
            haveRef = true;
        }
    }
    if (!haveRef || ref <= m_DayStartTs || ref >= m_DayEndTs) {
        StopRec();
        return;
    }
    qint64 target = 0;
    qint64 latestStop = 0;
    bool steppedBack = false;
    for (int i = 0; i < count && target == 0; ++i) {
        TlViewData &data = m_ViewDataList[i];
        for (const TlRecInfo &rec : qAsConst(data.filteredRecList)) {
            if (positions[i] == 0 && rec.startTime <= ref && ref < rec.stopTime) {
                target = forward ? ref + 1 : ref - 6;
            } else if (!forward && rec.startTime < ref) {
                latestStop = std::max(latestStop, rec.stopTime);
            }
        }
        if (target != 0 || positions[i] != ref || !TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList)) {
            continue;
        }
        const TlRecInfo r = data.filteredRecList.at(data.curRecIdx);
        if (forward) {
            if (positions[i] >= r.stopTime - 1 || !data.player->NextFrame(now)) {
                target = r.stopTime + 1;
            }
        } else if (r.startTime < positions[i]) {
            if (data.player->PreviousFrame(now)) {
                steppedBack = true;
            } else {
                StopVideo(i, false);
            }
        } else {
            StopVideo(i, false);
        }
    }
    if (target == 0) {
        if (forward || steppedBack) {
            PostStepFrame();
            return;
        }
        target = std::min(ref, latestStop) - 6;
    }
    if (target <= 0) {
        PostStepFrame();
        return;
    }
    if (target <= m_DayStartTs || target >= m_DayEndTs) {
        StopRec();
        return;
    }
    SliderTotalSeek(target, TL_STATUS_PAUSED, true);
    PostStepFrame();
}

void TimelineWidget::PostStepFrame()
{
    if (IsAllPlayersStopped()) {
        StopRec();
        return;
    }
    MoveTimeScrollPage(false);
    UpdateSliderTime();
    UpdatePlayerTimeText();
}

void TimelineWidget::SeekPrevNextRec(int channel, int delta)
{
    if (channel < 0 || channel >= m_ViewDataList.size()) {
        return;
    }
    TlViewData &data = m_ViewDataList[channel];
    if (!TlRecData::IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList)) {
        return;
    }
    const int index = (data.curRecIdx == 0 && delta < 0) ? 0 : data.curRecIdx + delta;
    TlSeekInfo seek;
    if (!TlRecData::PrevNextRecSeek(data.filteredRecList, index, m_IsReverse, seek)) {
        data.nextRecIdx = -1;
        StopVideo(channel, false);
        return;
    }
    QMap<int, TlSeekInfo> seeks;
    seeks.insert(channel, seek);
    SliderSeek(seeks, TL_STATUS_PLAYING, true);
}

void TimelineWidget::SlotBtnPrevFrameClicked()
{
    if (m_Status != TL_STATUS_PAUSED) {
        return;
    }
    if (m_SyncInfo.blSyncMode) {
        StepFrameAll(false);
    } else {
        StepFrame(GetFocusConfIdx(), false);
    }
}

void TimelineWidget::SlotBtnNextFrameClicked()
{
    if (m_Status != TL_STATUS_PAUSED) {
        return;
    }
    if (m_SyncInfo.blSyncMode) {
        StepFrameAll(true);
    } else {
        StepFrame(GetFocusConfIdx(), true);
    }
}

void TimelineWidget::SlotBtnPrevRecClicked()
{
    if (m_SyncInfo.blSyncMode) {
        return;
    }
    SeekPrevNextRec(GetFocusConfIdx(), -1);
    UpdateGotoBtnStatus();
    MoveTimeScrollPage(false);
}

void TimelineWidget::SlotBtnNextRecClicked()
{
    if (m_SyncInfo.blSyncMode) {
        return;
    }
    SeekPrevNextRec(GetFocusConfIdx(), 1);
    UpdateGotoBtnStatus();
    MoveTimeScrollPage(false);
}

void TimelineWidget::SlotBtnSeekBackward()
{
    const int focus = GetFocusConfIdx();
    if (focus < 0 || focus >= m_ViewDataList.size()) {
        return;
    }
    m_ViewDataList[focus].pointerTime = m_ViewDataList[focus].curTime - 10;
    SlotSliderReleased();
}

void TimelineWidget::SlotBtnSeekForward()
{
    const int focus = GetFocusConfIdx();
    if (focus < 0 || focus >= m_ViewDataList.size() || m_ViewDataList[focus].isLive) {
        return;
    }
    m_ViewDataList[focus].pointerTime = m_ViewDataList[focus].curTime + 10;
    SlotSliderReleased();
}

void TimelineWidget::SlotBtnGotoClicked()
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QDateTime midnight(m_DatePicker->GetSelectedDate(), QTime(0, 0));
    const qint64 dayStart = info ? static_cast<qint64>(info->GetUtcInSecFromDateTime(midnight, true)) : m_DayStartTs;
    const qint64 target = dayStart + m_HourField->GetCurrentTimeInSec() + m_MinuteField->GetCurrentTimeInSec() +
                          m_SecondField->GetCurrentTimeInSec();
    SeekRec(target, true, false);
    MoveTimeScrollPage(false);
    CheckNeedShowMsgBox();
}

void TimelineWidget::UpdatePlayerTimeText()
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    for (int i = 0; i < m_ViewDataList.size(); ++i) {
        const TlViewData &data = m_ViewDataList[i];
        auto *label = qobject_cast<BorvPlayerTimeLabel *>(data.view->GetTimeLabel());
        if (!label) {
            continue;
        }
        const LayoutChnConf &c = ChannelConf(i);
        if (c.itemType != LAYOUT_ITEM_CAMERA || c.cameraId < 1 || data.isLive) {
            label->ShowEmptyText();
        } else if (data.filteredRecList.isEmpty() || !data.player ||
                   data.player->GetPlayerStatus() == PLAYER_STATUS_STOP || data.curTime == m_DayEndTs) {
            label->ShowDefaultText();
        } else {
            const QDateTime local = info ? info->GetDateTimeFromUtc(data.curTime, true)
                                         : QDateTime::fromSecsSinceEpoch(data.curTime);
            label->SetTime(local);
        }
    }
}

bool TimelineWidget::IsServerLinkDown()
{
    return ServerLinkState::GetInstance()->GetState() != ServerLinkState::STATE_ONLINE;
}

void TimelineWidget::SlotServerLinkChanged()
{
    if (!m_blHeldForLink || IsServerLinkDown()) {
        return;
    }
    m_blHeldForLink = false;
    if (m_Status != TL_STATUS_PLAYING || !m_blActivated) {
        return;
    }
    // Every channel plays on from where it stood when the server went away.
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "Server reachable again: playback goes on");
    if (m_SyncInfo.blSyncMode) {
        const int focus = GetFocusConfIdx();
        if (focus >= 0 && focus < m_ViewDataList.size()) {
            SliderTotalSeek(m_ViewDataList[focus].curTime, TL_STATUS_PLAYING, false);
        }
        return;
    }
    QMap<int, TlSeekInfo> seeks;
    const int count = std::min(GetChannelCount(), static_cast<int>(m_ViewDataList.size()));
    for (int i = 0; i < count; ++i) {
        if (IsCameraChannel(i) && !m_ViewDataList[i].isLive && !m_ViewDataList[i].filteredRecList.isEmpty()) {
            seeks.insert(i, TlSeekInfo{m_ViewDataList[i].curTime, true});
        }
    }
    if (!seeks.isEmpty()) {
        SliderSeek(seeks, TL_STATUS_PLAYING, false);
    }
}

void TimelineWidget::CheckNeedShowMsgBox()
{
    // Streams that ended because the server went away are no end of the day's events.
    if (!m_PendingSeekMap.isEmpty() || IsServerLinkDown()) {
        return;
    }
    const int count = std::min(GetChannelCount(), static_cast<int>(m_ViewDataList.size()));
    if (!IsReadyPlay(-2)) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_no_event_to_play), ICON_TYPE_EXCLAMATION,
                                  MSG_BTNS_OK);
        HideTimeTip();
        return;
    }
    bool ask = false;
    if (m_SyncInfo.blSyncMode) {
        ask = m_Status == TL_STATUS_STOPPED && m_PlayVideoSet.isEmpty();
    } else {
        int left = -1;
        for (int i = 0; i < count; ++i) {
            const TlViewData &data = m_ViewDataList[i];
            if (!data.filteredRecList.isEmpty() &&
                data.curTime < std::min(data.filteredRecList.last().stopTime, m_DayEndTs)) {
                left = i;
                break;
            }
        }
        ask = left < 0 || (m_Status == TL_STATUS_STOPPED && m_PlayVideoSet.isEmpty());
    }
    if (!ask) {
        return;
    }
    HideTimeTip();
    // One question at a time: the tick may come to the end of the day twice before it is answered.
    if (m_EndOfDayBox) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::event_confirm_play_event_from_beginning), ICON_TYPE_QUESTION,
        MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    m_EndOfDayBox = box;
    QPointer<TimelineWidget> self(this);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [self] {
        if (!self) {
            return;
        }
        self->SeekRec(self->m_IsReverse ? self->m_DayEndTs : self->m_DayStartTs, false, true);
        self->MoveTimeScrollPage(false);
    });
}

void TimelineWidget::ShowMask(int channel, bool show)
{
    for (int i = 0; i < m_ViewDataList.size(); ++i) {
        if (channel != -2 && i != channel) {
            continue;
        }
        BorvPlayer *player = m_ViewDataList[i].player;
        if (!player) {
            continue;
        }
        if (show) {
            player->ShowMask(MASK_LOADING);
        } else if (player->IsMasked() && player->GetMaskHintType() == MASK_LOADING) {
            player->HideMask();
        }
    }
}

void TimelineWidget::UpdatePlayerStatus(TIMELINE_STATUS status)
{
    m_Status = status;
    QLayout *layout = m_PlaybackWidget->layout();
    if (layout) {
        layout->setEnabled(false);
    }
    const bool playing = status == TL_STATUS_PLAYING;
    const bool paused = status == TL_STATUS_PAUSED;
    // Made when first shown.
    for (int i : {BTN_PAUSE, BTN_REVERSE, BTN_FORWARD}) {
        if (playing) {
            PlaybackButton(i)->setVisible(true);
        } else if (m_PlaybackBtns[i]) {
            m_PlaybackBtns[i]->setVisible(false);
        }
    }
    for (int i : {BTN_PREV_FRAME, BTN_PLAY, BTN_NEXT_FRAME}) {
        m_PlaybackBtns[i]->setVisible(!playing);
    }
    m_PlaybackBtns[BTN_PREV_FRAME]->setEnabled(paused);
    m_PlaybackBtns[BTN_NEXT_FRAME]->setEnabled(paused);
    const bool recButtons = playing && !m_SyncInfo.blSyncMode;
    m_PlaybackBtns[BTN_PREV_REC]->setEnabled(recButtons);
    m_PlaybackBtns[BTN_NEXT_REC]->setEnabled(recButtons);
    if (status == TL_STATUS_STOPPED) {
        HideSlider();
    }
    if (layout) {
        layout->setEnabled(true);
        // A column not shown yet is laid out when it shows.
        if (m_PlaybackWidget->isVisible()) {
            layout->activate();
        }
    }
    UpdatePlayerTimeText();
    UpdateGotoBtnStatus();
}

void TimelineWidget::UpdateViewInfoBarIcon()
{
    const int count = GetChannelCount();
    for (int i = 0; i < m_ViewDataList.size(); ++i) {
        if (QWidget *icon = m_ViewDataList[i].infoBarIcon) {
            icon->setVisible(i < count && IsCameraChannel(i));
        }
    }
}

void TimelineWidget::UpdateGotoBtnStatus()
{
    const bool ready = IsReadyPlay(m_SyncInfo.blSyncMode ? -2 : GetFocusConfIdx());
    m_GotoBtn->setEnabled(ready);
    m_SmartSearchBtn->setEnabled(ready && IsCurChnSupportSmartSearch());
}

void TimelineWidget::UpdateSeekTimeField(qint64 time, bool onlyWhenCollapsed)
{
    if (onlyWhenCollapsed && !m_SeekPanel->IsCollapsed()) {
        // The user may be typing a time.
        return;
    }
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QTime t = (time > 0 && info) ? info->GetDateTimeFromUtc(time, true).time() : QTime(0, 0);
    const QList<QPair<BorvTimeField *, int>> parts{
        {m_HourField, t.hour() * 3600}, {m_MinuteField, t.minute() * 60}, {m_SecondField, t.second()}};
    for (const auto &part : parts) {
        const int row = part.first->findData(part.second);
        if (row >= 0) {
            part.first->setCurrentIndex(row);
        }
    }
}

// ---- the day's recordings -------------------------------------------------------------------

TlContentMap TimelineWidget::BuildContentMap() const
{
    return TlRecData::BuildContentMap(m_CurLayoutConf.channels, GetChannelCount());
}

bool TimelineWidget::IsRecModeSelected(int mode) const
{
    // What is checked now, also before the menu closes (the bars follow every toggle).
    return m_CheckedRecModes.contains(mode);
}

void TimelineWidget::SlotFilterToggled()
{
    m_CheckedRecModes = m_RecModeField->GetSelectedActionList();
    m_CheckedEvtFilters = m_EvtFilterField->GetSelectedActionList();
    DrawTimelineBar();
}

void TimelineWidget::SlotFilterApplied()
{
    const QList<int> modes = m_RecModeField->GetSelectedActionList();
    const QList<int> events = m_EvtFilterField->GetSelectedActionList();
    m_CheckedRecModes = modes;
    m_CheckedEvtFilters = events;
    if (modes == m_SelRecModeList && events == m_SelEvtFilterList) {
        return;
    }
    m_SelRecModeList = modes;
    m_SelEvtFilterList = events;
    UpdateFilteredRecInfoList(false);
    const int focus = GetFocusConfIdx();
    SeekRec(focus >= 0 && focus < m_ViewDataList.size() ? m_ViewDataList[focus].curTime : m_DayStartTs, true, true);
    Json::Value filter(Json::objectValue);
    filter["recModeList"] = Json::Value(Json::arrayValue);
    filter["eventList"] = Json::Value(Json::arrayValue);
    for (int mode : modes) {
        filter["recModeList"].append(mode);
    }
    for (int event : events) {
        filter["eventList"].append(event);
    }
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        settings->UpdateAppSetting(this, "filter", filter);
    }
    DrawTimelineBar();
}

void TimelineWidget::SetDayStartEndTimestamp(const QDate &date)
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QTimeZone zone = info ? info->GetZoneInUse() : QTimeZone::systemTimeZone();
    const int diff = (info && info->IsUseClientTime()) ? info->GetTimeDiff() : 0;
    const TlDayBounds day = TlRecData::DayBounds(date, zone, diff);
    m_DayStartTs = day.start;
    m_DayEndTs = day.end;
    const int dst = day.dstHour >= 0 ? day.dstHour : m_DstHour;
    m_HourField->SetDaylightSave(day.hours, dst);
    m_Slider->setMaximum(day.hours * 3600);
    if (day.hours != m_DayHours || dst != m_DstHour) {
        m_DayHours = day.hours;
        m_DstHour = dst;
        UpdateTimespan();
    }
}

bool TimelineWidget::LoadDay(CGI_CALLBACK_FLAG flag)
{
    if (flag == CCF_REFRESH_DAY && !m_blDayLoaded) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "Skip CCF_REFRESH_DAY");
        m_blRefreshPending = true;
        return false;
    }
    m_blRefreshPending = false;
    if (m_DayReqId > 0) {
        AbortReq(m_DayReqId);
        m_DayReqId = 0;
    }
    DropDayRead();
    KillTimerId(m_DayTimerId);
    const TlContentMap content = BuildContentMap();
    if (flag != CCF_REFRESH_DAY) {
        for (TlViewData &data : m_ViewDataList) {
            data.filteredRecList.clear();
            data.eventList.clear();
            data.curRecIdx = -1;
            data.nextRecIdx = -1;
        }
        DrawTimelineBar();
    }
    SetDayStartEndTimestamp(m_DatePicker->GetSelectedDate());
    QSharedPointer<LoadDayInfo> owner(new LoadDayInfo(content, flag));
    if (content.isEmpty()) {
        LoadDayBack(false, QSharedPointer<const Json::Value>(), owner);
        return false;
    }
    const Json::Value params = TlRecData::MakeEnumIntervalParams(content, m_DayStartTs, m_DayEndTs);
    if (flag != CCF_REFRESH_DAY) {
        for (int i : TlRecData::ChannelsOf(content)) {
            ShowMask(i, true);
        }
        MaskCamPlaybackPanel(true);
    }
    m_blDayLoaded = flag == CCF_REFRESH_DAY;
    m_DayReqId = SendWebApi(QString::fromLatin1(TimelineWidgetFile::kPickerApi),
                            QStringLiteral("EnumInterval"), 1, 0, params, owner,
                            QSharedPointer<BorvWebApiCallback>(new TimelineWidgetFile::DayReplyCallback(this)),
                            nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
    return true;
}

void TimelineWidget::LoadDayBack(bool ok, QSharedPointer<const Json::Value> data,
                                 QSharedPointer<Destructible> owner)
{
    // A reply ends any read of an earlier one (a later load has dropped it already).
    DropDayRead();
    const auto *day = dynamic_cast<const LoadDayInfo *>(owner.data());
    const CGI_CALLBACK_FLAG flag = day ? day->GetFlag() : CCF_REFRESH_DAY;
    const Json::Value &cameras = data ? VTRYJson::MemberOrNull(*data, "cameras") : Json::Value::nullSingleton();
    if (ok && cameras.isArray() && !cameras.empty()) {
        StartDayRead(data, owner);
        return;
    }
    m_DayReqId = 0;
    if (data) {
        TimelineWidgetFile::FreeOffGuiThread(data);
    }
    FinishDayLoad(ok && cameras.isArray(), flag, day ? day->GetContentMap() : TlContentMap());
}

bool TimelineWidget::IsDayReading() const
{
    return m_DayRead->serial != 0;
}

void TimelineWidget::StartDayRead(const QSharedPointer<const Json::Value> &reply,
                                  const QSharedPointer<Destructible> &owner)
{
    DayRead &read = *m_DayRead;
    const auto *day = dynamic_cast<const LoadDayInfo *>(owner.data());
    const TlContentMap content = day ? day->GetContentMap() : TlContentMap();
    const CGI_CALLBACK_FLAG flag = day ? day->GetFlag() : CCF_REFRESH_DAY;
    read.owner = owner;
    read.modes = m_CheckedRecModes;
    read.eventsOnly = m_SelEvtFilterList.contains(TlRecData::kFilterEventsOnly);
    read.size = m_ViewDataList.size();
    read.count = GetChannelCount();
    read.dayStart = m_DayStartTs;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    TlDayRead::Input input = TlDayRead::Snapshot(
        reply, content, m_CurLayoutConf.channels, m_ViewDataList, read.count, m_DayStartTs, m_DayEndTs,
        read.modes, read.eventsOnly, flag == CCF_REFRESH_DAY, [sources](int crvId, int camId, int mountId) {
            return sources ? sources->GetCamInfo(crvId, 0, camId, mountId).folder : QString();
        });
    read.confs = input.confs;
    read.result = std::make_shared<TlDayRead::Result>();
    const int serial = ++read.lastSerial;
    read.serial = serial;
    read.current->store(serial);
    auto job = [input, result = read.result, current = read.current, serial]() mutable {
        *result = TlDayRead::Read(input, [&current, serial] { return current->load() != serial; });
        // The reply and the lists copied in are let go here, off the GUI thread.
        input = TlDayRead::Input();
    };
    RunDayRead(serial, std::move(job));
}

void TimelineWidget::RunDayRead(int serial, std::function<void()> job)
{
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        TakeDayRead(serial);
    });
    watcher->setFuture(QtConcurrent::run(TimelineWidgetFile::DayReadPool(), std::move(job)));
}

void TimelineWidget::TakeDayRead(int serial)
{
    DayRead &read = *m_DayRead;
    // A read dropped by a later load or clean-up, or already taken.
    if (serial == 0 || serial != read.serial) {
        return;
    }
    const auto *day = dynamic_cast<const LoadDayInfo *>(read.owner.data());
    const CGI_CALLBACK_FLAG flag = day ? day->GetFlag() : CCF_REFRESH_DAY;
    const TlContentMap content = day ? day->GetContentMap() : TlContentMap();
    if (read.size != m_ViewDataList.size() || read.count != GetChannelCount()) {
        // The channels changed without a new load (a load drops the read): nothing to take.
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_NOTICE, "day read dropped: the channels changed");
        DropDayRead();
        m_DayReqId = 0;
        FinishDayLoad(false, flag, content);
        return;
    }
    const bool eventsOnly = m_SelEvtFilterList.contains(TlRecData::kFilterEventsOnly);
    if (read.modes != m_CheckedRecModes || read.eventsOnly != eventsOnly) {
        // The filter changed while the lists were read: they are filtered again, as for a reply
        // arriving now.
        read.modes = m_CheckedRecModes;
        read.eventsOnly = eventsOnly;
        const int next = ++read.lastSerial;
        read.serial = next;
        read.current->store(next);
        auto job = [result = read.result, confs = read.confs, dayStart = read.dayStart, modes = read.modes,
                    eventsOnly] { TlDayRead::Filter(*result, confs, dayStart, modes, eventsOnly); };
        RunDayRead(next, std::move(job));
        return;
    }
    TlDayRead::Result result = std::move(*read.result);
    DropDayRead();
    TlDayRead::Take(result, m_ViewDataList, GetChannelCount(), flag == CCF_REFRESH_DAY, m_SyncInfo.blSyncMode,
                    m_IsReverse);
    m_DayReqId = 0;
    FinishDayLoad(true, flag, content);
    // The lists the channels held before; freed once the bars are drawn, so that the freeing
    // does not contend with the drawing for the records' shared texts.
    TimelineWidgetFile::FreeOffGuiThread(result);
}

void TimelineWidget::DropDayRead()
{
    DayRead &read = *m_DayRead;
    read.serial = 0;
    read.current->store(0);
    read.result.reset();
    read.owner.reset();
    read.confs.clear();
}

bool TimelineWidget::FinishDayRead()
{
    bool taken = false;
    // A take may start the read again (see TakeDayRead).
    while (m_DayRead->serial != 0) {
        TimelineWidgetFile::DayReadPool()->waitForDone();
        TakeDayRead(m_DayRead->serial);
        taken = true;
    }
    return taken;
}

void TimelineWidget::FinishDayLoad(bool ok, CGI_CALLBACK_FLAG flag, const TlContentMap &content)
{
    const TIMELINE_STATUS apply = m_Status == TL_STATUS_PAUSED ? TL_STATUS_PAUSED : TL_STATUS_PLAYING;
    QMap<int, TlSeekInfo> seeks;
    const QList<int> channels = TlRecData::ChannelsOf(content);
    if (ok) {
        DrawTimelineBar();
        if (flag != CCF_REFRESH_DAY) {
            for (int i : channels) {
                seeks.insert(i, TlSeekInfo{m_IsReverse ? m_DayEndTs : m_DayStartTs, true});
            }
            if (!seeks.isEmpty()) {
                MoveTimeScrollPage(flag == CCF_CHANGE_LAYOUT);
            }
        } else {
            seeks = GetRefreshDaySeekMap(channels);
        }
    } else {
        ResetTimelineBar();
    }
    UpdateGotoBtnStatus();
    if (!m_PendingSeekMap.isEmpty()) {
        if (m_SyncInfo.blSyncMode) {
            seeks = m_PendingSeekMap;
        } else {
            for (auto it = m_PendingSeekMap.constBegin(); it != m_PendingSeekMap.constEnd(); ++it) {
                seeks.insert(it.key(), it.value());
            }
        }
        m_PendingSeekMap.clear();
    }
    if (flag != CCF_REFRESH_DAY) {
        // Also after a failure: the masks of the request's own channels go, and the panel comes
        // back (the seek below opens nothing on its own then).
        for (int i : channels) {
            ShowMask(i, false);
        }
        if (!ok) {
            MaskCamPlaybackPanel(false);
        }
    }
    SliderSeek(seeks, apply, true);
    if (m_PlayVideoSet.isEmpty()) {
        // Nothing to wait for: the seek has finished.
        MaskCamPlaybackPanel(false);
    }
    const int focus = GetFocusConfIdx();
    UpdateSeekTimeField(focus >= 0 && focus < m_ViewDataList.size() ? m_ViewDataList[focus].curTime : 0,
                        false);
    KillTimerId(m_DayTimerId);
    m_DayTimerId = startTimer(kDayRefreshMs, Qt::CoarseTimer);
    m_blDayLoaded = true;
    if (m_blRefreshPending) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "redo CCF_REFRESH_DAY");
        LoadDay(CCF_REFRESH_DAY);
    }
}

void TimelineWidget::UpdateFilteredRecInfoList(bool keep)
{
    TlRecData::FilterContext ctx;
    ctx.modeSelected = [this](int mode) { return IsRecModeSelected(mode); };
    ctx.dayStart = m_DayStartTs;
    ctx.eventsOnly = m_SelEvtFilterList.contains(TlRecData::kFilterEventsOnly);
    ctx.sync = m_SyncInfo.blSyncMode;
    ctx.reverse = m_IsReverse;
    TlRecData::UpdateFilteredRecInfoList(m_ViewDataList, GetChannelCount(), m_CurLayoutConf.channels, keep,
                                         ctx);
}

QMap<int, TlSeekInfo> TimelineWidget::GetRefreshDaySeekMap(const QList<int> &channels) const
{
    return TlRecData::GetRefreshDaySeekMap(
        m_ViewDataList, GetChannelCount(), channels, GetFocusConfIdx(), m_SyncInfo.blSyncMode, m_IsReverse,
        m_DayStartTs, m_DayEndTs, [this](int i) {
            BorvPlayer *player = m_ViewDataList[i].player;
            return player && player->GetPlayerStatus() != PLAYER_STATUS_STOP;
        });
}

TlRecInfo TimelineWidget::GetRecInfoAtIndex(int channel, int index) const
{
    if (channel < 0 || channel >= m_ViewDataList.size()) {
        return TlRecInfo();
    }
    const QList<TlRecInfo> &list = m_ViewDataList[channel].filteredRecList;
    return TlRecData::IsValidRecInfoIdx(index, list) ? list[index] : TlRecInfo();
}

TlRecSearchResult TimelineWidget::SearchRec(const QList<TlRecInfo> &list, qint64 time) const
{
    return TlRecData::SearchRec(list, time, m_IsReverse);
}

sMediaInfo TimelineWidget::CreateMediaInfo(const TlRecInfo &rec, qint64 positionMs, int channel) const
{
    sMediaInfo info;
    const LayoutChnConf c = ChannelConf(channel);
    info.itemType = c.itemType;
    info.serverId = c.serverId;
    info.cameraId = c.cameraId;
    info.mountId = c.mountId;
    info.archId = c.archId;
    info.cameraName = c.cameraName;
    info.name = c.name;
    info.fisheyeRegion = c.fisheyeRegion;
    info.recInfo.recordingId = rec.id;
    info.recInfo.folder = rec.folder;
    info.recInfo.fileName = rec.name;
    info.recInfo.startTime = TimelineWidgetFile::ClampToInt(rec.fileStartTime);
    info.recInfo.stopTime = TimelineWidgetFile::ClampToInt(rec.stopTime);
    info.recInfo.frameCount = rec.frameCount;
    info.recInfo.seekMs = TimelineWidgetFile::ClampToInt(positionMs);
    info.recInfo.offsetMs = 0;
    info.videoType = static_cast<VIDEO_TYPE>(rec.videoType);
    info.hasAudio = rec.hasAudio;
    info.g726LE = rec.isG726LE;
    info.audioCodec = rec.audioFormat;
    info.streamInfo.stmType = 0;
    info.streamInfo.profile = CAM_PROFILE_BALANCED;
    info.streamInfo.profileToStm[CAM_PROFILE_BALANCED] = 0;
    StreamProfile &profile = info.streamInfo.stmProfiles[0];
    profile.stmNo = 0;
    profile.width = rec.imgWidth;
    profile.height = rec.imgHeight;
    info.websocket = true;
    info.dropFrameMode = DROP_BLOCK_RECORDING;
    info.stopWhenEOF = false;
    info.reverse = m_IsReverse;
    return info;
}

void TimelineWidget::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    if (!TlRecData::IsReloadPush(static_cast<int>(CmdType), jsonData)) {
        return;
    }
    SlotLoadMonth();
    LoadDay(CCF_REFRESH_DAY);
}

bool TimelineWidget::CurLayoutHasChannel(const std::function<bool(const Json::Value &)> &test) const
{
    if (m_CurLayoutId == -1) {
        return false;
    }
    const Json::Value layout = GetCurLayoutJsonData();
    const Json::Value &channels = VTRYJson::MemberOrNull(layout, "Channels");
    if (!channels.isArray()) {
        return false;
    }
    for (const Json::Value &channel : channels) {
        if (test(channel)) {
            return true;
        }
    }
    return false;
}

void TimelineWidget::SlotCRVUpdated(QList<int> CrvIdList)
{
    if (CurLayoutHasChannel(
            [&CrvIdList](const Json::Value &c) { return CrvIdList.contains(JsonIn(c, "crvId", -1)); })) {
        ChangeLayout(m_CurLayoutId);
    }
}

void TimelineWidget::SlotCamUpdated(QString CamIds)
{
    const QList<int> ids = ToDevIdList(CamIds);
    if (CurLayoutHasChannel([&ids](const Json::Value &c) {
            return JsonIn(c, "itemType", -2) == 0 && ids.contains(JsonIn(c, "idOnHost", 0));
        })) {
        ChangeLayout(m_CurLayoutId);
    }
}

void TimelineWidget::SlotDownload()
{
    const int focus = GetFocusConfIdx();
    const TlRecInfo r = focus >= 0 && focus < m_ViewDataList.size()
                            ? GetRecInfoAtIndex(focus, m_ViewDataList[focus].curRecIdx)
                            : TlRecInfo();
    const LayoutChnConf c = ChannelConf(focus);
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_RECORDING;
    info.m_FileName =
        RecUtils::GetDownloadName(r.filePrefix, static_cast<unsigned>(r.startTime), REC_EVENT_RECORDING);
    info.m_CrvId = r.crvId;
    info.m_FileSizeByte = static_cast<qint64>(r.eventSize) * 1048576LL;
    Json::Value params(Json::objectValue);
    params["eventId"] = r.id;
    params["archId"] = r.archId;
    params["mountId"] = c.mountId;
    params["recEvtType"] = 0;
    params["camId"] = c.cameraId;
    params["StartTime"] = static_cast<Json::Int64>(r.startTime);
    params["StopTime"] = static_cast<Json::Int64>(r.stopTime);
    params["FilePrefix"] = r.filePrefix.toStdString();
    info.m_JsonParams = params;
    auto *window = new BorvClipsDownloadWidget(info, REC_EVENT_RECORDING, 0);
    if (m_ArchId != 0) {
        window->SetClipMode();
    } else {
        window->SetTimelineMode();
    }
    window->ShowAsModalWindow(this);
}

void TimelineWidget::SlotLoadMonth()
{
    if (m_MonthReqId > 0) {
        AbortReq(m_MonthReqId);
        m_MonthReqId = 0;
    }
    KillTimerId(m_MonthTimerId);
    const TlContentMap content = BuildContentMap();
    if (content.isEmpty()) {
        m_DatePicker->DisableAllDates();
        return;
    }
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QDateTime first(m_DatePicker->GetFirstDate(), QTime(0, 0));
    const qint64 start = info ? static_cast<qint64>(info->GetUtcInSecFromDateTime(first, false))
                              : first.toSecsSinceEpoch();
    const QTimeZone zone = info ? info->GetServerZone() : QTimeZone::systemTimeZone();
    const int offset = zone.isValid() ? zone.standardTimeOffset(first) / 60 : 0;
    const Json::Value params = TlRecData::MakeSearchAvaiDateParams(content, start, offset);
    m_MonthReqId = SendWebApi(QString::fromLatin1(TimelineWidgetFile::kPickerApi), QStringLiteral("SearchAvaiDate"),
                              1, 0, params, QSharedPointer<Destructible>(),
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TimelineWidget>(
                                  this, &TimelineWidget::LoadMonthBack)),
                              nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void TimelineWidget::LoadMonthBack(bool ok, const Json::Value &data, const Json::Value &params,
                                   QSharedPointer<Destructible>)
{
    m_MonthReqId = 0;
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const long long sent = JsonIn(params, "start", 0LL);
    const long long first = JsonIn(data, "search_time", sent);
    const QDate base = info ? info->GetDateTimeFromUtc(first, false).date()
                            : QDateTime::fromSecsSinceEpoch(first).date();
    QList<QDate> days;
    if (ok && TlRecData::ParseAvailableDays(data, base, days)) {
        if (days != m_DatePicker->GetEnabledDateList()) {
            m_DatePicker->DisableAllDates();
            for (const QDate &day : qAsConst(days)) {
                m_DatePicker->AddEnabledDate(day);
            }
        }
        if (!m_DatePicker->IsDateEnabled(m_DatePicker->GetSelectedDate()) && m_blCheckLatestDate) {
            LoadLatestVdoDate();
        }
        m_blCheckLatestDate = false;
    }
    KillTimerId(m_MonthTimerId);
    m_MonthTimerId = startTimer(kMonthRefreshMs, Qt::CoarseTimer);
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        if (!m_PushConnection) {
            m_PushConnection =
                connect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &TimelineWidget::SlotWebSocketUpdate);
        }
    }
}

void TimelineWidget::LoadLatestVdoDate()
{
    if (m_LatestDateReqId > 0) {
        AbortReq(m_LatestDateReqId);
        m_LatestDateReqId = 0;
    }
    const Json::Value params = TlRecData::MakeSearchLatestDateParams(GetCurLayoutJsonData());
    if (params.isNull()) {
        return;
    }
    m_LatestDateReqId = SendWebApi(QString::fromLatin1(TimelineWidgetFile::kPickerApi),
                                   QStringLiteral("SearchLatestDate"), 1, 0, params, QSharedPointer<Destructible>(),
                                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TimelineWidget>(
                                       this, &TimelineWidget::LoadLastDateBack)),
                                   nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void TimelineWidget::LoadLastDateBack(bool ok, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_LatestDateReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_ERROR, "jsonResp:%s", data.toStyledString().c_str());
        return;
    }
    const long long latest = JsonIn(data, "latestRecTm", 0LL);
    if (latest <= 0 || m_DatePicker->IsDateEnabled(m_DatePicker->GetSelectedDate())) {
        return;
    }
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QDate date =
        info ? info->GetDateTimeFromUtc(latest, true).date() : QDateTime::fromSecsSinceEpoch(latest).date();
    m_DatePicker->SetSelectedDate(date);
    if (!m_DatePicker->IsDateEnabled(date)) {
        SlotLoadMonth();
    }
}

void TimelineWidget::SlotDateSelected(QDate Date)
{
    // A chosen date stays: the move to the latest recorded day that a layout asked for when it
    // was applied (still to be asked for, or asked) is for a date nobody chose since.
    m_blCheckLatestDate = false;
    if (m_LatestDateReqId > 0) {
        AbortReq(m_LatestDateReqId);
        m_LatestDateReqId = 0;
    }
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QTimeZone zone = info ? info->GetZoneInUse() : QTimeZone::systemTimeZone();
    const int diff = (info && info->IsUseClientTime()) ? info->GetTimeDiff() : 0;
    if (TlRecData::DayBounds(Date, zone, diff).start == m_DayStartTs) {
        return;
    }
    SlotUpdateAppState();
    StopRec();
    LoadDay(CCF_SELECT_DATE);
    if (m_DatePicker->IsDateEnabled(Date)) {
        LogTimeline();
    }
}

void TimelineWidget::timerEvent(QTimerEvent *event)
{
    if (!m_PlayVideoSet.isEmpty() || m_DayReqId != 0) {
        return;
    }
    const int id = event->timerId();
    if (id == 0) {
        return;
    }
    if (id == m_MonthTimerId) {
        SlotLoadMonth();
    } else if (id == m_DayTimerId) {
        LoadDay(CCF_REFRESH_DAY);
    } else if (id == m_TickTimerId) {
        PlaybackTick();
    }
}

// ---- the timeline panel -------------------------------------------------------------------------

int TimelineWidget::GetFirstVisibleHour() const
{
    return m_SpanLevel == 0 || !m_ScrollBar ? 0 : m_ScrollBar->value();
}

int TimelineWidget::GetSpanHours() const
{
    return TlTimeScale::Level(m_SpanLevel, m_DayHours).spanHours;
}

void TimelineWidget::UpdateTimespan()
{
    if (m_SpanLevel == 0 && m_ScrollBar) {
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
        ScrollBar();
        const bool was = m_ScrollBar->blockSignals(true);
        m_ScrollBar->setPageStep(GetSpanHours());
        m_ScrollBar->setRange(0, TlTimeScale::ScrollMaximum(m_SpanLevel, m_DayHours));
        m_ScrollBar->blockSignals(was);
        m_ScrollBar->show();
        MoveTimeScrollPage(false);
    } else {
        if (m_ScrollBar) {
            m_ScrollBar->hide();
        }
        const int focus = GetFocusConfIdx();
        if (focus >= 0 && focus < m_ViewDataList.size() &&
            (m_Status != TL_STATUS_STOPPED || m_blSliderWanted)) {
            TimeSliderSync(m_ViewDataList[focus], m_blSliderWanted);
        }
    }
}

void TimelineWidget::SlotDecreaseTimespan()
{
    if (m_SpanLevel > TlTimeScale::kMinLevel) {
        --m_SpanLevel;
        UpdateTimespan();
    }
}

void TimelineWidget::SlotIncreaseTimespan()
{
    if (m_SpanLevel < TlTimeScale::kMaxLevel) {
        ++m_SpanLevel;
        UpdateTimespan();
    }
}

void TimelineWidget::DrawScale()
{
    const TlZoomLevel level = TlTimeScale::Level(m_SpanLevel, m_DayHours);
    const int barHeight = m_MasterBar->height();
    QVector<TlScaleTicks::Tick> ticks;
    for (int i = 0; i < TlTimeScale::kTickCount && i <= level.divisions; ++i) {
        ticks.append(
            {TlTimeScale::TickY(i, level.divisions, barHeight), TlTimeScale::IsLargeTick(i, level.largeStep)});
    }
    // Over the whole bar, though the panel is not laid out yet (its parent cuts it at its edge).
    m_ScaleTicks->Place(qMax(m_TimelinePanel->height(), barHeight + 64));
    m_ScaleTicks->SetTicks(ticks);
    for (int i = 0; i < TlTimeScale::kTickCount; ++i) {
        const int minute = TlTimeScale::MinuteMark(i, level);
        if (minute < 0) {
            if (QLabel *label = m_MinuteLabels[i]) {
                label->hide();
            }
            continue;
        }
        QLabel *label = GetMinuteLabel(i);
        const int y = TlTimeScale::TickY(i, level.divisions, barHeight);
        label->setText(QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')));
        label->setGeometry(12, y - 5, 16, 10);
        label->show();
    }
}

void TimelineWidget::DrawNumber()
{
    const int first = GetFirstVisibleHour();
    const int span = GetSpanHours();
    const int barHeight = m_MasterBar->height();
    QVector<TlHourDigits::Hour> hours;
    for (int i = 0; i < TlTimeScale::kDigitCount; ++i) {
        if (TlTimeScale::IsDigitVisible(i, first, span)) {
            hours.append({i, TlTimeScale::HourDigit(i, m_DayHours, m_DstHour),
                          TlTimeScale::DigitOffset(i, first, span, barHeight)});
        }
    }
    // Over the whole bar, though the panel is not laid out yet (its parent cuts it at its edge).
    m_HourDigits->Place(qMax(m_TimelinePanel->height(), barHeight + 64));
    m_HourDigits->SetHours(hours);
}

void TimelineWidget::ResetTimelineBar()
{
    const qint64 start = static_cast<qint64>(GetFirstVisibleHour()) * 3600;
    const qint64 end = start + static_cast<qint64>(GetSpanHours()) * 3600;
    m_MasterBar->Reset();
    m_MasterBar->SetMinMaxTime(TimelineWidgetFile::ClampToInt(start), TimelineWidgetFile::ClampToInt(end));
    const int focus = GetFocusConfIdx();
    const QRect focusGeometry = focus >= 0 && focus < m_ViewDataList.size()
                                    ? m_ViewDataList[focus].timelineBar->geometry()
                                    : m_MasterBar->geometry();
    const int count = std::min(GetChannelCount(), static_cast<int>(m_ViewDataList.size()));
    for (int i = 0; i < count; ++i) {
        BorvTimelineBar *bar = m_ViewDataList[i].timelineBar;
        bar->Reset();
        bar->SetMinMaxTime(TimelineWidgetFile::ClampToInt(start), TimelineWidgetFile::ClampToInt(end));
        if (i != focus && focusGeometry.isValid()) {
            bar->setGeometry(focusGeometry);
        }
    }
}

void TimelineWidget::DrawTimelineBar()
{
    ResetTimelineBar();
    const qint64 start = static_cast<qint64>(GetFirstVisibleHour()) * 3600;
    const qint64 end = start + static_cast<qint64>(GetSpanHours()) * 3600;
    const bool onlyIntersect = !m_CheckedEvtFilters.contains(FilterRecEAField::FILTER_ALL_CLIPS);
    const int count = std::min(GetChannelCount(), static_cast<int>(m_ViewDataList.size()));
    for (int i = 0; i < count; ++i) {
        if (ChannelConf(i).itemType != LAYOUT_ITEM_CAMERA) {
            continue;
        }
        TlViewData &data = m_ViewDataList[i];
        BorvTimelineBar *bar = data.timelineBar;
        const TlBarSpans spans = TlTimeScale::BarSpans(data.recList, data.eventList, m_DayStartTs, start, end,
                                                       [this](int mode) { return IsRecModeSelected(mode); });
        for (const auto &rec : spans.recordings) {
            m_MasterBar->SetEventInfo(EVENT_REC_CONT, TimelineWidgetFile::ClampToInt(rec.first),
                                      TimelineWidgetFile::ClampToInt(rec.second), false);
            bar->SetEventInfo(EVENT_REC_CONT, TimelineWidgetFile::ClampToInt(rec.first),
                              TimelineWidgetFile::ClampToInt(rec.second), false);
        }
        for (const RecordingMap &e : spans.events) {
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

void TimelineWidget::MoveTimeScrollPage(bool toFirstRecording)
{
    if (m_SpanLevel == 0) {
        return;
    }
    const int focus = GetFocusConfIdx();
    qint64 reference = m_DayStartTs;
    if (focus >= 0 && focus < m_ViewDataList.size()) {
        const TlViewData &data = m_ViewDataList[focus];
        if (toFirstRecording) {
            reference =
                data.filteredRecList.isEmpty() ? m_DayStartTs : data.filteredRecList.first().startTime;
        } else {
            reference = data.curTime;
        }
    }
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const int hour =
        info ? info->GetDateTimeFromUtc(reference, true).toString(QStringLiteral("hh")).toInt() : 0;
    if (ScrollBar()->value() == hour) {
        SlotScrollBarChanged();
    } else {
        m_ScrollBar->setValue(hour);
    }
}

void TimelineWidget::SlotScrollBarChanged()
{
    DrawNumber();
    DrawTimelineBar();
    const int focus = GetFocusConfIdx();
    // Also while stopped: a seek shows its target before the players open, and the slider follows
    // the hours shown, hidden while the target lies out of them.
    if (focus >= 0 && focus < m_ViewDataList.size() && (m_Status != TL_STATUS_STOPPED || m_blSliderWanted)) {
        TimeSliderSync(m_ViewDataList[focus], m_blSliderWanted);
    }
    const QPoint cursor = m_TimelinePanel->mapFromGlobal(QCursor::pos());
    UpdateTimetipText(GetTimeValue(cursor.y()));
}

qint64 TimelineWidget::GetTimeValue(int y) const
{
    const QRect slider = m_Slider->geometry();
    return TlTimeScale::TimeAtY(y, m_DayStartTs, GetFirstVisibleHour(), GetSpanHours(), slider.top(),
                                slider.height(), m_Slider->GetSliderHeight());
}

int TimelineWidget::GetSliderValue(qint64 time) const
{
    return TlTimeScale::SliderValueOf(time, m_DayStartTs, GetFirstVisibleHour(), GetSpanHours(),
                                      m_Slider->maximum());
}

void TimelineWidget::TimeSliderSync(TlViewData &channel, bool visible)
{
    m_blSliderWanted = visible || channel.isLive;
    m_Slider->setVisible(m_blSliderWanted);
    m_Slider->SetValue(GetSliderValue(channel.curTime));
}

void TimelineWidget::HideSlider()
{
    m_blSliderWanted = false;
    m_Slider->hide();
}

void TimelineWidget::UpdateTimetipText(qint64 time)
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    m_TimeTipText =
        info ? info->GetDateTimeFromUtc(time, true).toString(QStringLiteral("hh:mm:ss")) : QString();
    if (m_TimeTip) {
        m_TimeTip->setText(m_TimeTipText);
    }
}

QRect TimelineWidget::SenseArea() const
{
    const int focus = GetFocusConfIdx();
    QRect area = m_MasterBar->geometry();
    if (focus >= 0 && focus < GetChannelCount() && focus < m_ViewDataList.size()) {
        area = area.united(m_ViewDataList[focus].timelineBar->geometry());
    }
    return area.adjusted(
        -TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::TIMELINE_SENSE_AREA_EXPAND_X), 0,
        TimelineWidgetFile::SkinInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::TIMELINE_SENSE_AREA_EXPAND_W), 0);
}

void TimelineWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_Slider->IsMouseInSliderHandle() || (m_ScrollBar && m_ScrollBar->underMouse())) {
        m_blOnHandle = false;
    } else if (m_blOnHandle) {
        BorvAppWindow::mouseMoveEvent(event);
        return;
    }
    const QPoint inPanel = m_TimelinePanel->mapFrom(this, event->pos());
    if (m_TimelinePanel->rect().contains(inPanel) && SenseArea().contains(inPanel)) {
        ShowTimeTip(inPanel.y());
        m_blTipActive = true;
    } else {
        m_blTipActive = false;
        HideTimeTip();
    }
    BorvAppWindow::mouseMoveEvent(event);
}

void TimelineWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        m_FullScreenBtn->setChecked(false);
    } else if (event->button() != Qt::LeftButton) {
        BorvAppWindow::mousePressEvent(event);
        return;
    }
    const QPoint inPanel = m_TimelinePanel->mapFrom(this, event->pos());
    if (m_blTipActive && m_TimelinePanel->rect().contains(inPanel)) {
        const bool ready = IsReadyPlay(m_SyncInfo.blSyncMode ? -2 : GetFocusConfIdx());
        if (ready) {
            LeaveLiveMode();
            SeekRec(GetTimeValue(inPanel.y()), true, false);
        }
        CheckNeedShowMsgBox();
    }
    BorvAppWindow::mousePressEvent(event);
}

void TimelineWidget::ShowTimeTip(int y)
{
    MakeHoverParts();
    const QPoint panelTopLeft = m_TimelinePanel->mapTo(GetContent(), QPoint(0, 0));
    m_TimeTip->move(panelTopLeft.x() + m_TimelinePanel->width() - 3,
                    panelTopLeft.y() + y - m_TimeTip->height() / 2);
    m_DashLine->move(37, y);
    m_DashLine->setVisible(!m_blOnHandle);
    const qint64 t = GetTimeValue(y);
    if (m_blOnHandle && !m_blSliderDragged) {
        UpdateSliderToolTip();
    } else {
        UpdateTimetipText(t);
    }
    m_TimeTip->show();
    m_TimeTip->raise();
    const int focus = GetFocusConfIdx();
    for (int i = 0; i < m_ViewDataList.size(); ++i) {
        if (m_SyncInfo.blSyncMode || i == focus) {
            m_ViewDataList[i].pointerTime = t;
        }
    }
}

void TimelineWidget::HideTimeTip()
{
    if (m_TimeTip) {
        m_TimeTip->hide();
        m_DashLine->hide();
    }
}

void TimelineWidget::UpdateSliderToolTip()
{
    const int focus = GetFocusConfIdx();
    if (focus < 0 || focus >= m_ViewDataList.size()) {
        return;
    }
    const qint64 cur = m_ViewDataList[focus].curTime;
    if (m_Slider->InSliderHandle(GetSliderValue(cur))) {
        UpdateTimetipText(cur);
    } else {
        UpdateTimetipText(GetTimeValue(m_Slider->GetSliderPos()));
    }
}

void TimelineWidget::SlotSliderPressed()
{
    m_blSliderDragged = true;
}

void TimelineWidget::SlotSliderReleased()
{
    m_blSliderDragged = false;
    const int focus = GetFocusConfIdx();
    if (focus < 0 || focus >= m_ViewDataList.size()) {
        return;
    }
    LeaveLiveMode();
    const qint64 time = m_ViewDataList[focus].pointerTime;
    if (m_SyncInfo.blSyncMode) {
        SliderTotalSeek(time, TL_STATUS_PLAYING, false);
    } else {
        QMap<int, TlSeekInfo> seeks;
        seeks.insert(focus, TlSeekInfo{time, true});
        SliderSeek(seeks, TL_STATUS_PLAYING, false);
    }
    CheckNeedShowMsgBox();
}

void TimelineWidget::LeaveLiveMode()
{
    SetLiveModeChecked(false);
    const int focus = GetFocusConfIdx();
    for (int i = 0; i < m_ViewDataList.size(); ++i) {
        if (m_SyncInfo.blSyncMode || i == focus) {
            m_ViewDataList[i].isLive = false;
        }
    }
}

void TimelineWidget::SlotSliderHitAtPoint(int PosY)
{
    if (m_Slider->isVisible()) {
        m_blOnHandle = true;
    }
    ShowTimeTip(PosY);
}

void TimelineWidget::SlotSliderLeaveHit()
{
    m_blOnHandle = false;
    SendMouseMoveAtCursor();
}
