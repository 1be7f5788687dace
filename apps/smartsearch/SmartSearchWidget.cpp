/*
 * Builds the smart-search window: the settings panels on the left, the day's timeline, the play
 * panel with its buttons, and the result list that widens the window when opened. The timeline is
 * drawn from the day's start and length, the timespan index and the scroll value, and the same
 * four turn a pointer position into a UTC time. Pointer and slider input passes through that
 * conversion and ends in SeekEvent, with the controller holding the slider time and the last seek
 * time in between. Rarely shown parts (scroll bar, time tip, cursor line, pause button, badge,
 * dwell-time box) are made on first use, so code that touches their members must expect null, and
 * their state is kept in plain fields until then.
 */
#include "apps/smartsearch/SmartSearchWidget.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SSHourScale.h"
#include "apps/smartsearch/SSResultRules.h"
#include "apps/smartsearch/SSTimelinePanel.h"
#include "apps/smartsearch/SSViewTrio.h"
#include "apps/smartsearch/SmartSearchAdvSettingsWin.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/smartsearch/SmartSearchViewController.h"
#include "core/DateTimeFormatter.h"
#include "core/DpiUtils.h"
#include "desktop/BorvAppFactory.h"
#include "player/BorvTimelineBar.h"
#include "player/BorvTimelineSlider.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvPlaybackView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvStateImagePainter.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/panel/BorvPanel.h"
#include "widget/scroll/BorvScrollBar.h"
#include "widget/window/WindowLookups.h"

namespace SmartSearchWidgetFile {

QString Dpr(const QString &sheet)
{
    return DpiUtils::GetImageDprReplacedPath(sheet, 0);
}

// A rectangle given by its inclusive corners.
QRect Corners(int left, int top, int right, int bottom)
{
    // The right and bottom values belong to the rectangle: Corners(35, 11, 49, 11) is 15 pixels
    // wide and 1 high. Callers that start from a width must therefore pass left + width - 1.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The action button's images by look, as its rules gave them ("normal; :hover:!pressed; :pressed;
// :disabled", the hover and pressed images being each other's files).
void AddActionButton(BorvStateImagePainter *painter, QPushButton *button, const char *name)
{
    // arg() fills numbered places only, so the %x in the path passes through it unchanged and is
    // still there when Dpr gets the result.
    auto image = [name](const char *state) {
        return Dpr(QStringLiteral(":/SmartSearch/images/%x/Action/%1_%2.png")
                       .arg(QLatin1String(name), QLatin1String(state)));
    };
    const QString paths[BorvStateImagePainter::LOOK_COUNT] = {image("normal"), image("pressed"),
                                                              image("hover"), image("disabled")};
    painter->AddButton(button, paths);
}

// The zoom button's images by look, as its rules gave them ("enabled; :hover; :pressed;
// :disabled", the later rule winning): painted in place of a style sheet each (the timeline
// panel's sheet keeps the rest of what that sheet gave: a clear background, no least size).
void AddZoomButton(BorvStateImagePainter *painter, QPushButton *button, const char *which)
{
    auto image = [which](const char *state) {
        return Dpr(QStringLiteral(":/ux/images/%x/timelinepanel/icon_btn_zoom_%1_s_%2.png")
                       .arg(QLatin1String(which), QLatin1String(state)));
    };
    const QString paths[BorvStateImagePainter::LOOK_COUNT] = {image("normal"), image("hover"),
                                                              image("pressed"), image("disabled")};
    painter->AddButton(button, paths);
}

// Only the width is fixed here. Each caller fills the body with a layout, calls adjustSize() so
// that the height follows from the content, and then hands the body to SetContentWidget.
QWidget *PanelBody(BorvPanel *panel, int width)
{
    auto *body = new QWidget(panel->GetBodyWidget());
    body->setFixedWidth(width);
    return body;
}

}  // namespace SmartSearchWidgetFile

using namespace SmartSearchWidgetFile;

// Without a trio the constructor below gives the view to the controller, which makes its own trio
// over it.
SmartSearchWidget::SmartSearchWidget(int serverId, ScreenBaseIf *screen)
    : SmartSearchWidget(serverId, screen, nullptr)
{
}

// The order of the steps counts. The view must exist before the controller that wraps it, the
// controller before InitUI, which passes the default object size to it, and the results panel
// before InitSignals, which connects it. ResetDefault redraws the timeline and so needs the parts
// InitUI makes.
SmartSearchWidget::SmartSearchWidget(int serverId, ScreenBaseIf *screen, SSViewTrio *trio)
    : BorvAppWindow(APP_SMART_SEARCH, serverId, screen, WINDOW_MARGIN_NONE)
{
    setObjectName(BorvAppFactory::GetAppMainWinName(APP_SMART_SEARCH));
    setFocusPolicy(Qt::WheelFocus);
    setMouseTracking(true);
    GetContent()->setMouseTracking(true);
    // The view is made in the play panel that shows it: moved there it would be styled again.
    m_playPanel = new QWidget(GetContent());
    m_playPanel->setObjectName(QStringLiteral("SSPlayPanel"));
    m_view = BorvBaseView::CreateView(VIEW_TYPE_SMART_SEARCH, m_playPanel);
    if (auto *playback = qobject_cast<BorvPlaybackView *>(m_view)) {
        playback->SetTimelineWidget(this);
    }
    m_controller =
        trio ? new SmartSearchViewController(trio, this) : new SmartSearchViewController(m_view, this);
    m_resultsPanel = new SmartSearchResultsPanel(GetContent());
    m_resultsPanel->hide();
    InitUI();
    InitSignals();
    RetranslateUi();
    ResetDefault();
    UpdatePlayerStatus(SS_STATUS_STOPPED);
    // Set last: until now resizeEvent and eventFilter leave sizes alone, as they would work on
    // parts that are not all made or filled yet.
    m_ready = true;
    GetContent()->installEventFilter(this);
}

SmartSearchWidget::~SmartSearchWidget()
{
    for (int *timer : {&m_tickTimer, &m_dayTimer, &m_monthTimer}) {
        if (*timer) {
            killTimer(*timer);
            *timer = 0;
        }
    }
    // Deleted here although it is also a child of the window: the child clean-up of QObject runs
    // after this class's members are gone, while here the controller ends with the window still
    // whole.
    delete m_controller;
    m_controller = nullptr;
}

// ---- Building ------------------------------------------------------------------------------

void SmartSearchWidget::InitUI()
{
    setMinimumSize(kMinWidth, kMinHeight);
    InitLeftPanels();
    InitTimelinePanel();
    // Besides placing the parts this fills m_scrollBarRect and m_timeTipX, from which the scroll
    // bar and the time tip take their places when they are made later.
    AdjustTimelinePanelGeometry();
    InitPlayPanel();
    // InitSignals has not run yet, so a change of the source box reaches no handler here; the
    // camera list is brought up to date by the explicit second call, in the order the handler
    // would use.
    UpdateCrvSource(true);
    UpdateCamSource(true);
    // The date box is usable exactly when the camera box is. The handlers in InitSignals repeat
    // this line after each update of the camera list, since nothing else links the two.
    m_dateField->setEnabled(m_cameraCmb->isEnabled());
    FillDetectionCombos();
    // The time tip and cursor line, made when first shown or asked for, go above the slider; the
    // scroll bar, made when first shown or asked for, above them all.
    m_slider->raise();
}

void SmartSearchWidget::InitLeftPanels()
{
    m_leftPanel = new QWidget(GetContent());
    m_leftPanel->setObjectName(QStringLiteral("SSLeftPanel"));
    m_leftPanel->setFixedWidth(kLeftPanelWidth);
    m_controlPanel = new BorvControlPanel(m_leftPanel);
    InitSourcePanel();
    InitSettingsPanel();
    InitDetectionPanel();
    InitSeekPanel();
    for (BorvPanel *panel : {m_sourcePanel, m_settingsPanel, m_detectionPanel, m_seekPanel}) {
        m_controlPanel->AddPanel(panel);
    }
    m_controlPanel->AddStretch();
    // As high as the window's least content until the window has its size, so that no panel
    // folds (and unfolds again with its animation) while the window is being built.
    m_controlPanel->setFixedHeight(kMinHeight);

    // The shadow along the right edge, beside the panels and as high as they are, is painted by
    // the left panel (LeftShadowRect): the layout keeps its column and the spacing before it.
    auto *grid = new QGridLayout(m_leftPanel);
    grid->setContentsMargins(12, 0, kLeftShadowWidth + 4, 0);
    grid->setSpacing(4);
    grid->setAlignment(Qt::AlignTop);
    grid->addWidget(m_controlPanel, 0, 0);
    m_leftPanel->installEventFilter(this);
}

// Worked out from the control panel's present geometry at each paint, so the shadow follows a
// change of height without a stored copy to keep up to date.
QRect SmartSearchWidget::LeftShadowRect() const
{
    const QRect panels = m_controlPanel->geometry();
    return QRect(m_leftPanel->width() - kLeftShadowWidth, panels.top(), kLeftShadowWidth, panels.height());
}

void SmartSearchWidget::InitSourcePanel()
{
    m_sourcePanel = new BorvPanel(m_controlPanel);
    QWidget *body = PanelBody(m_sourcePanel, kFieldWidth);
    m_sourceCmb = new BorvComboBox(body);
    m_cameraCmb = new CamTreeComboBox(body);
    m_cameraCmb->SetUsedTree(true, true);
    // Its picker is made when first opened or asked for (SetUpDatePicker).
    m_dateField = new BorvDateField(body, true);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(10);
    // The casts give the list one element type; with three different pointer types the loop could
    // not deduce it.
    for (QWidget *field : {static_cast<QWidget *>(m_sourceCmb), static_cast<QWidget *>(m_cameraCmb),
                           static_cast<QWidget *>(m_dateField)}) {
        field->setFixedWidth(kFieldWidth);
        column->addWidget(field);
    }
    body->adjustSize();
    m_sourcePanel->SetContentWidget(body);
}

void SmartSearchWidget::InitSettingsPanel()
{
    m_settingsPanel = new BorvPanel(m_controlPanel);
    QWidget *body = PanelBody(m_settingsPanel, kFieldWidth);
    // GetDwellTimeCombo casts this layout back to QVBoxLayout without a check and inserts its box
    // after the object size's, so the body has to keep a vertical box layout.
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(10);
    // The dwell time's box, shown for one search type only, is made when first shown or asked
    // for (GetDwellTimeCombo), below these.
    for (BorvComboBox **combo : {&m_analyticsCmb, &m_sensitivityCmb, &m_objSizeCmb}) {
        *combo = new BorvComboBox(body);
        (*combo)->setFixedWidth(kFieldWidth);
        column->addWidget(*combo);
    }
    body->adjustSize();
    m_settingsPanel->SetContentWidget(body);

    // The split line before the settings button, and the spacing after it, are painted by the
    // header (SettingsSplitRect).
    m_settingsHeader = new QWidget(m_settingsPanel);
    m_settingsHeader->setFixedSize(22, 18);
    m_settingsBtn = new QPushButton(m_settingsHeader);
    m_settingsBtn->setObjectName(QStringLiteral("SSBtnSettings"));
    m_settingsBtn->setFixedSize(18, 18);
    m_settingsBtn->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(m_settingsHeader);
    // The button starts 1 + 2 = 3 pixels in, which leaves the split line at x 0 free; with its own
    // 18 pixels it ends at 21, inside the header's 22.
    row->setContentsMargins(SettingsSplitRect().width() + 2, 0, 0, 0);
    row->addWidget(m_settingsBtn);
    m_settingsHeader->installEventFilter(this);
    m_settingsPanel->AddHeaderWidget(m_settingsHeader);
}

// Used for the button's margin as well as for the painting in eventFilter, so that a wider line
// moves the button with it.
QRect SmartSearchWidget::SettingsSplitRect()
{
    return QRect(0, 0, 1, 18);
}

void SmartSearchWidget::InitDetectionPanel()
{
    m_detectionPanel = new BorvPanel(m_controlPanel);
    QWidget *body = PanelBody(m_detectionPanel, kFieldWidth);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    m_zoneGroup = new QButtonGroup(body);
    // Add and Erase are modes, of which one stays checked. Select all and Clear are not checkable:
    // a click on them leaves the mode as it is. All four join the group because its one signal
    // serves SlotSetZoneOperation.
    m_zoneGroup->setExclusive(true);
    // Their images come from the application sheet's rules for their names.
    const struct
    {
        // The address of the member to fill, so that one loop can make the buttons and store each
        // in its own field.
        QPushButton **button;
        const char *name;
        int row;
        int column;
        bool checkable;
    } zones[] = {{&m_zoneAdd, "SSZoneAdd", 0, 0, true},
                 {&m_zoneErase, "SSZoneDelete", 0, 1, true},
                 {&m_zoneSelectAll, "SSZoneSelectAll", 1, 0, false},
                 {&m_zoneClear, "SSZoneClean", 1, 1, false}};
    for (const auto &zone : zones) {
        auto *button = new BorvButton(body);
        button->setObjectName(QLatin1String(zone.name));
        button->setCheckable(zone.checkable);
        grid->addWidget(button, zone.row, zone.column);
        m_zoneGroup->addButton(button);
        *zone.button = button;
    }
    // Checking a button from code does not emit buttonClicked, so this sets the look alone and
    // sends no value to the zone editor.
    m_zoneAdd->setChecked(true);
    body->adjustSize();
    m_detectionPanel->SetContentWidget(body);
}

void SmartSearchWidget::InitSeekPanel()
{
    m_seekPanel = new BorvPanel(m_controlPanel);
    QWidget *body = PanelBody(m_seekPanel, kFieldWidth);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 10, 0, 10);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(10);
    const QPair<BorvTimeField **, const char *> parts[] = {
        {&m_hourField, "H"}, {&m_minuteField, "i"}, {&m_secondField, "s"}};
    // The colons between the fields are painted by the body in cells kept for them, as large as a
    // label of a colon (the application sheet gives a label of theirs the body's font and colour).
    m_seekBody = body;
    body->installEventFilter(this);
    // The column moves by two for each part: the fields land in columns 0, 4 and 8 and the colon
    // cells in 2 and 6. The odd columns stay empty as gaps.
    int column = 0;
    for (const auto &part : parts) {
        if (column > 0) {
            auto *cell = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
            grid->addItem(cell, 0, column);
            m_colonCells << cell;
            column += 2;
        }
        auto *field = new BorvTimeField(body);
        field->SetTimeFormat(part.second);
        field->setFixedWidth(52);
        grid->addWidget(field, 0, column);
        column += 2;
        *part.first = field;
    }
    // The four empty gap columns share the spare width equally, which keeps each colon midway
    // between its two fields.
    for (int stretch : {1, 3, 5, 7}) {
        grid->setColumnStretch(stretch, 1);
    }
    m_gotoBtn = new BorvButton(body);
    m_gotoBtn->setFixedWidth(kFieldWidth);
    // As wide as the fields above it, one column.
    m_gotoBtn->setProperty("vtryFillsWidth", true);
    // A column span of -1 reaches to the grid's last column, so the button stays under all fields
    // whatever their number.
    grid->addWidget(m_gotoBtn, 2, 0, 1, -1);
    // The colon cells were added with size 0 by 0. They get their real size before adjustSize(),
    // or the body would be measured without them.
    SizeColonCells();
    body->adjustSize();
    m_seekPanel->SetContentWidget(body);
}

void SmartSearchWidget::InitTimelinePanel()
{
    m_timelinePanel = new SSTimelinePanel(GetContent());
    m_timelinePanel->setObjectName(QStringLiteral("SSTimelinePanel"));
    m_timelinePanel->setMouseTracking(true);
    // The hour scale's looks, the zoom buttons' clear background and want of a least size (the
    // buttons are 20 pixels square) and the colours of the bar's frame and of the split line
    // between the buttons, which the panel paints under its parts with its right shadow, are
    // the application sheet's rules.

    m_timelineBar = new BorvTimelineBar(m_timelinePanel);
    m_timelineBar->setMouseTracking(true);
    // Above the bar's frame, whose left border the ticks' last pixel covers.
    m_hourScale = new SSHourScale(m_timelinePanel);

    m_slider = new BorvTimelineSlider(m_timelinePanel, true);
    m_slider->setOrientation(Qt::Vertical);
    m_slider->setMouseTracking(true);
    m_slider->setRange(0, SSWindowRules::kSliderMax);
    // Steps of 0 give the arrow and page keys nothing to move the handle by.
    m_slider->setSingleStep(0);
    m_slider->setPageStep(0);
    // A vertical QSlider has its minimum at the bottom. Inverted, value 0 is at the top and larger
    // values, the later times, lie further down.
    m_slider->setInvertedAppearance(true);

    // The scroll bar, shown only at a zoomed timespan, is made when first shown or asked for
    // (GetScrollBar).

    // The application sheet's border and corners of a plain push button are the images' cuts
    // and clip, as they were the buttons' own sheets'.
    auto *zoomPainter = new BorvStateImagePainter(m_timelinePanel, false, 1, 2);
    zoomPainter->SetHoverOutranked(true);
    m_zoomIn = new QPushButton(m_timelinePanel);
    m_zoomIn->setObjectName(QStringLiteral("SSZoomIn"));
    AddZoomButton(zoomPainter, m_zoomIn, "in");
    m_zoomOut = new QPushButton(m_timelinePanel);
    m_zoomOut->setObjectName(QStringLiteral("SSZoomOut"));
    AddZoomButton(zoomPainter, m_zoomOut, "out");
    for (QPushButton *button : {m_zoomIn, m_zoomOut}) {
        button->setFocusPolicy(Qt::NoFocus);
    }
    // The time tip and the cursor line under the pointer are made when first shown or asked for
    // (MakeHoverParts).
}

QScrollBar *SmartSearchWidget::GetScrollBar()
{
    if (m_scrollBar || !m_timelinePanel) {
        return m_scrollBar;
    }
    // Until now the whole day was shown: one page, at the first hour. Above the panel's other
    // parts (the cursor line under it), as the window stacked it when made with it.
    auto *bar = new BorvScrollBar(m_timelinePanel);
    bar->hide();
    bar->setOrientation(Qt::Vertical);
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    bar->setInvertedControls(true);
    bar->setRange(1, 1);
    bar->setValue(1);
    bar->setPageStep(12);
    bar->setGeometry(m_scrollBarRect);
    // Connected after range, value and page step are set, so that making the bar does not run
    // SlotScrollBarChanged and draw the timeline halfway through.
    connect(bar, &QScrollBar::valueChanged, this, &SmartSearchWidget::SlotScrollBarChanged);
    m_scrollBar = bar;
    return bar;
}

// The first hour shown, counted from 1: a value of 9 means the view starts 8 * 3600 = 28800
// seconds into the day. Without a bar the view starts at the day's beginning.
int SmartSearchWidget::ScrollValue() const
{
    return m_scrollBar ? m_scrollBar->value() : 1;
}

void SmartSearchWidget::MakeHoverParts()
{
    // The tip stands for both parts. They are made together, so other methods test m_timeTip and
    // then use m_cursorLine without a test of its own; keep the two in one place.
    if (m_timeTip || !m_timelinePanel) {
        return;
    }
    m_cursorLine = new QWidget(m_timelinePanel);
    m_cursorLine->setObjectName(QStringLiteral("SSCursorLine"));
    m_cursorLine->setFixedSize(39, 2);
    // The line lies right under the pointer and would otherwise take the moves and clicks meant
    // for the timeline.
    m_cursorLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cursorLine->setAttribute(Qt::WA_StyledBackground);
    m_cursorLine->hide();
    m_cursorLine->move(kCursorLineX, 0);
    // Above the slider and under the scroll bar, as the window stacked them when made with it.
    if (m_scrollBar) {
        m_cursorLine->stackUnder(m_scrollBar);
    }

    // A child of the content and not of the timeline panel: it begins just inside the panel's
    // right edge and would be cut off there as the panel's child.
    m_timeTip = new QLabel(GetContent());
    m_timeTip->setObjectName(QStringLiteral("SSTimeTip"));
    m_timeTip->setFixedSize(76, 27);
    m_timeTip->setAlignment(Qt::AlignCenter);
    m_timeTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timeTip->hide();
    m_timeTip->move(m_timeTipX, 0);
    m_timeTip->setText(m_timeTipText);
    m_timeTip->raise();
}

QLabel *SmartSearchWidget::GetTimeTip()
{
    MakeHoverParts();
    return m_timeTip;
}

// Text that arrives before the label exists waits in m_timeTipText, and MakeHoverParts puts it
// into the new label. The label is not made just to hold a text.
void SmartSearchWidget::SetTimeTipText(const QString &text)
{
    if (m_timeTip) {
        m_timeTip->setText(text);
    } else {
        m_timeTipText = text;
    }
}

void SmartSearchWidget::InitPlayPanel()
{
    // Above the panels built before it, as if made now.
    m_playPanel->raise();
    // The button bar under the view is a row of the play panel's layout, as high as the bar
    // widget it was (which painted nothing of its own): the buttons are the panel's.
    const struct
    {
        QPushButton **button;
        const char *image;
        int size;
    } buttons[] = {{&m_prevBtn, "icon_btn_panel_prev_s", 24},
                   {&m_playBtn, "icon_btn_panel_play", 32},
                   {&m_nextBtn, "icon_btn_panel_next_s", 24},
                   {&m_resultsBtn, "icon_btn_panel_menu_s", 24}};
    // Painted with their images in place of a style sheet each; the application sheet's border
    // and corners of a plain push button are the images' cuts and clip, as they were the sheet's.
    // The pause button, shown only while searching, is made when first shown or asked for
    // (GetPauseButton), after the play button.
    m_actionPainter = new BorvStateImagePainter(m_playPanel, false, 1, 2);
    for (const auto &entry : buttons) {
        auto *button = new QPushButton(m_playPanel);
        button->setFixedSize(entry.size, entry.size);
        button->setFocusPolicy(Qt::NoFocus);
        AddActionButton(m_actionPainter, button, entry.image);
        *entry.button = button;
    }
    m_resultsBtn->setCheckable(true);
    m_view->raise();

    auto *column = new QVBoxLayout(m_playPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The view alone has a stretch in this column, so it takes the height that the button row
    // leaves.
    column->addWidget(m_view, 1);
    m_buttonRow = new QHBoxLayout;
    column->addLayout(m_buttonRow);
    m_buttonRow->setContentsMargins(18, 0, 18, 0);
    m_buttonRow->setSpacing(18);
    // A strut gives the row its least height without a widget, so the row stays as high as the bar
    // however small its buttons are.
    m_buttonRow->addStrut(kButtonBarHeight);
    for (QPushButton *button : {m_prevBtn, m_playBtn, m_nextBtn}) {
        m_buttonRow->addWidget(button);
    }
    m_buttonRow->addStretch(1);
    m_buttonRow->addWidget(m_resultsBtn);

    // The result list's badge is made when first shown or asked for (GetBadge).
}

QWidget *SmartSearchWidget::GetBadge()
{
    // Before InitPlayPanel has made the button row there is nothing to place the badge over, and
    // the caller gets null.
    if (m_badge || !m_buttonRow) {
        return m_badge;
    }
    // Above the bar's buttons, as if made with them; raised again whenever it shows.
    m_badge = new QWidget(m_playPanel);
    m_badge->setFixedSize(19, 14);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->setAttribute(Qt::WA_StyledBackground);
    m_badge->hide();
    return m_badge;
}

QPushButton *SmartSearchWidget::GetPauseButton()
{
    if (m_pauseBtn || !m_buttonRow) {
        return m_pauseBtn;
    }
    auto *button = new QPushButton(m_playPanel);
    // Hidden explicitly, because a layout shows a widget added to a visible parent unless it was
    // hidden by call. Whoever needs the button has to show it.
    button->hide();
    button->setFixedSize(32, 32);
    button->setFocusPolicy(Qt::NoFocus);
    AddActionButton(m_actionPainter, button, "icon_btn_panel_pause");
    // Between the play and next buttons in the row and among their siblings, as if made with them.
    button->stackUnder(m_nextBtn);
    // The row holds the previous, play and next buttons at 0, 1 and 2, so the pause button goes in
    // at 2 and the next button moves to 3.
    m_buttonRow->insertWidget(m_buttonRow->indexOf(m_playBtn) + 1, button);
    // m_pauseEnabled holds the state for the time in which there is no button to carry it.
    button->setEnabled(m_pauseEnabled);
    button->setToolTip(StrTable::LoadStr(StrTable::event_event_pause));
    connect(button, &QPushButton::clicked, this, &SmartSearchWidget::SlotStopSearch);
    m_pauseBtn = button;
    return button;
}

void SmartSearchWidget::FillDetectionCombos()
{
    for (int type = SmartSearchDefs::kFirstSearchType; type <= SmartSearchDefs::kLastSearchType; ++type) {
        // The type goes along as the item's data, and UpdateAnalyticsCmb reads it back from there.
        // The index would not do, as the types start at kFirstSearchType.
        m_analyticsCmb->addItem(SSResultRules::DetectTypeText(type), type);
    }
    m_analyticsCmb->setCurrentIndex(0);
    const StrTable::StringID sensitivities[] = {StrTable::smartsearch_sensitivity_low,
                                                StrTable::smartsearch_sensitivity_medium,
                                                StrTable::smartsearch_sensitivity_high};
    for (int level = 0; level < 3; ++level) {
        m_sensitivityCmb->addItem(StrTable::LoadStr(sensitivities[level]), level);
    }
    // Selects by the item's data and not by its position: level 1 is the medium sensitivity.
    m_sensitivityCmb->SelectByData(1, 0);
    m_sensitivityCmb->CommitChange();
    const QString sizeText = StrTable::LoadStr(StrTable::smartsearch_object_size);
    for (int size : SSWindowRules::ObjectSizes()) {
        // replace() changes the string it is called on, so each size works on a copy; otherwise
        // the first size would use up the {0} and all entries would show the same number.
        m_objSizeCmb->addItem(QString(sizeText).replace(QStringLiteral("{0}"), QString::number(size)), size);
    }
    m_objSizeCmb->SelectByData(2, 0);
    m_objSizeCmb->CommitChange();
    // The box is not connected to its handler yet, so the default of 2 chosen above is handed on
    // here; otherwise box and zone editor could start with different sizes.
    m_controller->SetAnalyticsObjSize(2);
}

BorvComboBox *SmartSearchWidget::GetDwellTimeCombo()
{
    if (m_dwellTimeCmb || !m_objSizeCmb) {
        return m_dwellTimeCmb;
    }
    QWidget *body = m_objSizeCmb->parentWidget();
    m_dwellTimeCmb = new BorvComboBox(body);
    m_dwellTimeCmb->hide();
    m_dwellTimeCmb->setFixedWidth(kFieldWidth);
    auto *column = static_cast<QVBoxLayout *>(body->layout());
    // The boxes for type, sensitivity and object size stand at 0, 1 and 2, so the dwell time goes
    // in at 3, below them.
    column->insertWidget(column->indexOf(m_objSizeCmb) + 1, m_dwellTimeCmb);
    // Next to the object size's box in the focus chain, as if made with it.
    QWidget::setTabOrder(m_objSizeCmb, m_dwellTimeCmb);
    const QString dwellText = StrTable::LoadStr(StrTable::smartsearch_dwell_time);
    for (int seconds : SSWindowRules::DwellTimes()) {
        m_dwellTimeCmb->addItem(QString(dwellText).replace(QStringLiteral("{0}"), QString::number(seconds)), seconds);
    }
    m_dwellTimeCmb->setCurrentIndex(0);
    // The box may be asked for long after the controls were enabled or disabled, so it takes the
    // state kept in m_dwellEnabled.
    m_dwellTimeCmb->setEnabled(m_dwellEnabled);
    return m_dwellTimeCmb;
}

void SmartSearchWidget::InitSignals()
{
    // The controls are switched off before the camera list changes under them, and the date box
    // comes last because it copies the camera box's new state.
    connect(m_sourceCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        SetControlPanelUIEnabled(false);
        UpdateCamSource(true);
        m_dateField->setEnabled(m_cameraCmb->isEnabled());
    });
    connect(m_cameraCmb, &BorvTreeComboBox::SigActive, this, [this] { BeforeChangeCamera(); });
    // A window opened before the signed-in server's sources arrived lists them once they do.
    connect(GlobalStore::GetSrcList(), &BorvSrcList::SigAllSrcReady, this, [this] {
        // Asked first so that a later report of the sources does not rebuild a list from which the
        // user may already have chosen a camera.
        if (m_cameraCmb->GetCount() == 0) {
            UpdateCrvSource(true);
            UpdateCamSource(true);
            m_dateField->setEnabled(m_cameraCmb->isEnabled());
        }
    });
    connect(m_analyticsCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SmartSearchWidget::SlotAnalyticsTypeChanged);
    connect(m_zoneGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &SmartSearchWidget::SlotSetZoneOperation);
    connect(m_objSizeCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { m_controller->SetAnalyticsObjSize(m_objSizeCmb->GetCurrentData(2).toInt()); });
    connect(m_dateField, &BorvDateField::SigPickerMade, this, &SmartSearchWidget::SetUpDatePicker);
    // Until the picker exists a date can change only by being set; the picker would report it.
    connect(m_dateField, &BorvDateField::SigDateChanged, this, [this](QDate date) {
        if (!m_dateField->HasDatePicker()) {
            SlotDateSelected(date);
        }
    });
    connect(m_slider, &QSlider::sliderPressed, this, &SmartSearchWidget::SlotSliderPressed);
    connect(m_slider, &QSlider::sliderReleased, this, &SmartSearchWidget::SlotSliderReleased);
    connect(m_slider, &BorvTimelineSlider::SigSliderHitAtPoint, this, &SmartSearchWidget::SlotSliderHitAtPoint);
    connect(m_slider, &BorvTimelineSlider::SigSliderLeaveHit, this, &SmartSearchWidget::SlotSliderLeaveHit);
    connect(m_zoomOut, &QPushButton::clicked, this, &SmartSearchWidget::SlotBtnTimespanMinusClicked);
    connect(m_zoomIn, &QPushButton::clicked, this, &SmartSearchWidget::SlotBtnTimespanPlusClicked);
    connect(m_gotoBtn, &QPushButton::clicked, this, &SmartSearchWidget::SlotBtnGotoClicked);
    connect(m_playBtn, &QPushButton::clicked, this, &SmartSearchWidget::SlotStartSearch);
    // Connected to toggled and not to clicked, so that a check set from code opens or closes the
    // list as well.
    connect(m_resultsBtn, &QPushButton::toggled, this, &SmartSearchWidget::SlotSetResultsPanelVisible);
    connect(m_nextBtn, &QPushButton::clicked, this, [this] { SkipHour(true); });
    connect(m_prevBtn, &QPushButton::clicked, this, [this] { SkipHour(false); });
    connect(m_resultsPanel, &SmartSearchResultsPanel::SigClearSearchEvent, this,
            &SmartSearchWidget::SlotClearSearchEvent);
    connect(m_settingsBtn, &QPushButton::clicked, this, &SmartSearchWidget::SlotOpenAdvSettingsWin);
    // Comes once for a play, at the end of its change of player; the analysis is reset before its
    // results are connected. GetTrio() needs no null check here: the constructor gives the
    // controller either a trio or a view from which it makes one.
    connect(m_controller, &SmartSearchViewController::SigPlayerChangingDone, this, [this] {
        m_controller->GetTrio()->ResetAnlysParam();
        ConnectResults(true);
    });
    // Taken from the trio itself and not from the controller's once-for-a-play signal, so further
    // reports within the same play restart the tick timer too.
    connect(m_controller->GetTrio(), &SSViewTrio::SigStmTypeChanged, this,
            [this] { RestartTimer(m_tickTimer, kTickMs); });
}

// Runs when the date field makes its picker. From then on chosen days arrive through the picker's
// SigDateSelected, and the field's own SigDateChanged is ignored by the handler in InitSignals, so
// that one choice does not load a day twice.
void SmartSearchWidget::SetUpDatePicker(BorvDatePicker *calendar)
{
    // Only days with recordings can be picked; "Today" picks today even without any.
    calendar->SetForceSelectTodayEnabled(true);
    calendar->SetDefaultDisableAllDates(true);
    connect(calendar, &BorvDatePicker::SigDateSelected, this, &SmartSearchWidget::SlotDateSelected);
    connect(calendar, &BorvDatePicker::SigPageChanged, this, &SmartSearchWidget::SlotLoadMonth);
}

void SmartSearchWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_smartsearch));
    m_playBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_search));
    // A button not made yet needs nothing here, as GetPauseButton loads the text when it makes it.
    // Asking for the button through that method would build it for no use.
    if (m_pauseBtn) {
        m_pauseBtn->setToolTip(StrTable::LoadStr(StrTable::event_event_pause));
    }
    m_nextBtn->setToolTip(StrTable::LoadStr(StrTable::smartsearch_skip_forward_hour));
    m_prevBtn->setToolTip(StrTable::LoadStr(StrTable::smartsearch_skip_backward_hour));
    m_resultsBtn->setToolTip(StrTable::LoadStr(StrTable::smartsearch_result_list));
    m_sourcePanel->SetTitle(StrTable::LoadStr(StrTable::vtry_common_source));
    m_settingsPanel->SetTitle(StrTable::LoadStr(StrTable::smartsearch_configure));
    m_detectionPanel->SetTitle(StrTable::LoadStr(StrTable::smartsearch_detection_zone));
    m_seekPanel->SetTitle(StrTable::LoadStr(StrTable::liveview_liveview_search));
    m_gotoBtn->setText(StrTable::LoadStr(StrTable::liveview_seek));
    m_zoneAdd->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_zoneErase->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_zoneSelectAll->setToolTip(StrTable::LoadStr(StrTable::smartsearch_select_all));
    m_zoneClear->setToolTip(StrTable::LoadStr(StrTable::taskqueue_clear_all));
    m_settingsBtn->setToolTip(StrTable::LoadStr(StrTable::smartsearch_advanced_settings));
    m_cameraCmb->SetDefaultText(StrTable::LoadStr(StrTable::smartsearch_no_camera_available));
    if (m_view) {
        m_view->RetranslateUi();
    }
    m_resultsPanel->RetranslateUi();
    InitUiTips();
    BorvAppWindow::RetranslateUi();
}

void SmartSearchWidget::InitUiTips()
{
    // Zooming in raises the timespan index but shows fewer hours, hence the text about a decrease
    // on the zoom-in button and the one about an increase on the other.
    m_zoomIn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_timespan_decrease));
    m_zoomOut->setToolTip(StrTable::LoadStr(StrTable::vtry_common_timespan_increase));
}

// ---- Geometry ------------------------------------------------------------------------------

void SmartSearchWidget::AdjustAppLayout()
{
    // Each step uses the one before. The timespan is drawn from the timeline panel's new height,
    // the play panel starts at the timeline's right edge, and the result list starts at the play
    // panel's. In another order a part would be placed by an old size.
    AdjustControlPanelGeometry();
    AdjustTimelinePanelGeometry();
    // The same index again: nothing is zoomed, but ticks, hours, bar and slider are worked out
    // anew for the new height.
    ChangeTimespan(m_timespan);
    AdjustPlayPanelGeometry();
    AdjustSearchResultsPanel();
    UpdateNotifyCnt();
}

void SmartSearchWidget::AdjustControlPanelGeometry()
{
    const int height = GetContent()->height();
    m_leftPanel->setGeometry(0, 0, kLeftPanelWidth, height);
    m_controlPanel->setFixedHeight(height);
}

void SmartSearchWidget::AdjustTimelinePanelGeometry()
{
    const int h = GetContent()->height();
    m_timelinePanel->setGeometry(Corners(kTimelineX, 0, kTimelineX + kTimelineWidth - 1, h - 1));
    m_hourScale->setGeometry(m_timelinePanel->rect());
    m_scrollBarRect = Corners(68, 12, 75, h - 36);
    if (m_scrollBar) {
        m_scrollBar->setGeometry(m_scrollBarRect);
    }
    const QRect frame = Corners(35, 11, 49, h - 35);
    // The split line at x 40 lies in the gap between the zoom buttons, which end at 34 and start
    // again at 45. Moving a button means moving the line as well.
    m_timelinePanel->SetPartRects(frame, Corners(40, h - 25, 40, h - 6), Corners(76, 0, 79, h - 1));
    // One pixel inside the frame on each side: a frame from x 35 to 49 leaves 36 to 48 for the
    // bar, 13 pixels.
    m_timelineBar->setGeometry(frame.adjusted(1, 1, -1, -1));
    // Reaches beyond the bar at both ends, from 6 against the bar's 12 at the top and to h - 29
    // against h - 36 at the bottom. Bar and slider have to be changed together, as both stand for
    // the same hours.
    m_slider->setGeometry(Corners(37, 6, 75, h - 29));
    m_zoomOut->setGeometry(Corners(15, h - 25, 34, h - 6));
    m_zoomIn->setGeometry(Corners(45, h - 25, 64, h - 6));
    m_timeTipX = m_timelinePanel->geometry().right() - 3;
    if (m_timeTip) {
        m_timeTip->move(m_timeTipX, m_timeTip->y());
        m_cursorLine->move(kCursorLineX, m_cursorLine->y());
    }
    // The tip follows the pointer where it rests now.
    const QPoint pos = mapFromGlobal(QCursor::pos());
    // Handled by a direct call and not posted, so that m_hover and m_lastMousePos already fit the
    // new geometry when this method returns. It also runs during the build, which is why the bar
    // and the slider must have been made before.
    QMouseEvent move(QEvent::MouseMove, pos, QCursor::pos(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    mouseMoveEvent(&move);
}

void SmartSearchWidget::AdjustPlayPanelGeometry()
{
    const QRect content = GetContent()->rect();
    const int left = m_timelinePanel->geometry().right() + 4;
    const int right = content.right() - (m_resultsBtn->isChecked() ? kResultsWidth + 2 : 2);
    // While the window is still small the right edge can fall left of the left one. The limits
    // keep the corners in order, which leaves a panel at least one pixel wide and high.
    m_playPanel->setGeometry(Corners(left, 0, std::max(left, right), std::max(0, content.bottom())));
}

void SmartSearchWidget::AdjustSearchResultsPanel()
{
    if (!m_resultsBtn->isChecked()) {
        return;
    }
    const QRect content = GetContent()->rect();
    // AdjustPlayPanelGeometry ended the play panel at content.right() - kResultsWidth - 2, so left
    // is content.right() - kResultsWidth + 1 and exactly kResultsWidth pixels remain. One pixel
    // less and the test below gives up, so the two offsets have to stay matched.
    const int left = m_playPanel->geometry().right() + 3;
    // Before the window has its size there is no room for the list yet.
    if (content.right() - left + 1 < kResultsWidth || content.height() <= 0) {
        return;
    }
    m_resultsPanel->SetGeometry(Corners(left, 0, content.right(), content.bottom()));
}

void SmartSearchWidget::resizeEvent(QResizeEvent *event)
{
    BorvAppWindow::resizeEvent(event);
    // Remembers the width the window has without the result list, whether the list is open or not,
    // and leaves a maximized width out. SlotSetResultsPanelVisible builds the normal geometry from
    // it. m_ready also holds off resizes that come before the result button exists.
    if (m_ready && !IsMaximized()) {
        m_normalWidth = width() - (m_resultsBtn->isChecked() ? kResultsWidth : 0);
    }
}

void SmartSearchWidget::SizeColonCells()
{
    // A label's size hint of plain text: the text's bounding box in its font, laid out from the
    // top left whatever the label's alignment.
    const QFontMetrics metrics(m_seekBody->font());
    // The box of 2000 by 2000 is just room to lay the text out in; what comes back is the smaller
    // box the colon itself fills.
    const QSize size = metrics
                           .boundingRect(0, 0, 2000, 2000, Qt::TextExpandTabs | Qt::TextForceLeftToRight,
                                         QStringLiteral(":"))
                           .size();
    for (QSpacerItem *cell : qAsConst(m_colonCells)) {
        cell->changeSize(size.width(), size.height(), QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    if (QLayout *grid = m_seekBody->layout()) {
        // changeSize() does not tell the layout, which would go on using the sizes it has stored
        // until something else made it count again.
        grid->invalidate();
    }
}

void SmartSearchWidget::PaintColons()
{
    // As a centred label of a colon draws itself over its cell, in the body's state and colours.
    QPainter painter(m_seekBody);
    for (QSpacerItem *cell : qAsConst(m_colonCells)) {
        // Painted with the body's own enabled state and palette, so the colons turn grey together
        // with the fields when the panel is disabled.
        m_seekBody->style()->drawItemText(
            &painter, cell->geometry(), Qt::AlignCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight,
            m_seekBody->palette(), m_seekBody->isEnabled(), QStringLiteral(":"), QPalette::WindowText);
    }
}

bool SmartSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A filter sees the paint event before the widget does, so what is painted here lies below the
    // widget's children. The event then goes to the base class and is not swallowed, so the widget
    // still gets to paint itself.
    if (watched == m_leftPanel && event->type() == QEvent::Paint) {
        QPainter painter(m_leftPanel);
        SSTimelinePanel::PaintShadow(painter, LeftShadowRect());
        return BorvAppWindow::eventFilter(watched, event);
    }
    if (watched == m_settingsHeader && event->type() == QEvent::Paint) {
        // In the colour of the timeline's split line, which the sheet gives both.
        const QColor color = m_timelinePanel->GetSplitColor();
        if (color.isValid()) {
            QPainter(m_settingsHeader).fillRect(SettingsSplitRect(), color);
        }
        return BorvAppWindow::eventFilter(watched, event);
    }
    if (watched == m_seekBody) {
        if (event->type() == QEvent::Paint) {
            PaintColons();
        } else if (event->type() == QEvent::FontChange) {
            // The cells were measured in the old font; without new sizes a larger colon would not
            // fit its cell.
            SizeColonCells();
        }
        return BorvAppWindow::eventFilter(watched, event);
    }
    // The parts follow the content's size, which the window's own layout sets after the
    // window's resize: laid out on the window's resize they would take a stale height.
    if (watched == GetContent() && event->type() == QEvent::Resize && m_ready && isVisible()) {
        AdjustAppLayout();
    }
    return BorvAppWindow::eventFilter(watched, event);
}

void SmartSearchWidget::SlotSetResultsPanelVisible(bool blVisible)
{
    m_resultsPanel->setVisible(blVisible);
    // The width before the minimum grows, which would widen the window by itself.
    const int width = this->width();
    setMinimumSize(blVisible ? kMinWidth + kResultsWidth : kMinWidth, kMinHeight);
    // A maximized or standalone window keeps its size, so the list takes its room from the play
    // panel, and the normal geometry is changed instead so that a later restore gives a fitting
    // width. Otherwise the window itself grows or shrinks by the list's width and the play panel
    // stays as wide as it was.
    if (IsMaximized() || GlobalStore::GetGlobalInfo()->IsStandaloneAppMode()) {
        AdjustAppLayout();
        QRect normal = GetNormalGeometry();
        normal.setWidth(blVisible ? m_normalWidth + kResultsWidth : m_normalWidth);
        SetNormalGeometry(normal);
    } else {
        // Uses the width read before setMinimumSize. At the least width that call has already
        // widened the window by kResultsWidth, and adding to the present width() would count the
        // list twice.
        resize(width + (blVisible ? kResultsWidth : -kResultsWidth), height());
        // Called even though the resize may have laid the parts out through eventFilter: that
        // happens for a visible window whose content really changed its size, while the list has
        // to be placed in any case.
        AdjustAppLayout();
    }
    UpdateNotifyCnt();
}

// Gives the width without the result list, as a new window starts with the list closed. The null
// check covers a call that comes before InitPlayPanel has made the button.
QRect SmartSearchWidget::GetWinGeometry() const
{
    QRect geometry = BorvAppWindow::GetWinGeometry();
    if (m_resultsBtn && m_resultsBtn->isChecked()) {
        geometry.setWidth(geometry.width() - kResultsWidth);
    }
    return geometry;
}

void SmartSearchWidget::Activate()
{
    BorvAppWindow::Activate();
    // What follows is done once in the window's life; later activations stop here and keep the
    // camera, the day and the position.
    if (m_firstActivated) {
        return;
    }
    m_firstActivated = true;
    m_busy = true;
    RestartTimer(m_tickTimer, kTickMs);
    AdjustAppLayout();
    // Put off until the event loop runs again, so that this activation and its first layout are
    // finished before the camera is changed. With the window as the context the call is dropped if
    // the window goes first.
    QTimer::singleShot(0, this, [this] { BeforeChangeCamera(); });
}

// ---- The timeline --------------------------------------------------------------------------

SSWindowRules::Timespan SmartSearchWidget::CurrentTimespan() const
{
    // Worked out at each call from the index and the day's hours, so a change of either takes
    // effect at the next drawing without a stored copy to renew.
    return SSWindowRules::GetTimespan(m_timespan, m_dayHours);
}

void SmartSearchWidget::DrawScale()
{
    const SSWindowRules::Timespan span = CurrentTimespan();
    const int height = m_timelinePanel->height();
    QList<QPair<int, bool>> ticks;
    // Both ends of the scale get a tick: 24 divisions give 25 ticks, from 0 to 24. kTickCount
    // limits the number whatever the span says.
    for (int i = 0; i <= span.divisions && i < SSWindowRules::kTickCount; ++i) {
        ticks << qMakePair(SSWindowRules::TickY(i, span.divisions, height),
                           SSWindowRules::IsMajorTick(i, span.divisionsPerLabel));
    }
    m_hourScale->SetTicks(ticks);
}

void SmartSearchWidget::DrawNumber()
{
    const SSWindowRules::Timespan span = CurrentTimespan();
    const int height = m_timelinePanel->height();
    const int count = std::min(SSWindowRules::LabelCount(span), SSWindowRules::kLabelPairs);
    QList<QPair<int, int>> hours;
    for (int n = 0; n < count; ++n) {
        hours << qMakePair(SSWindowRules::LabelY(n, span, height),
                           SSWindowRules::HourNumber(n, ScrollValue(), m_dayHours, m_dstHour));
    }
    m_hourScale->SetHours(hours);
}

void SmartSearchWidget::DrawTimelineBar()
{
    const SSWindowRules::Timespan span = CurrentTimespan();
    // With a scroll value of 9 and 6 hours shown the view runs from 28800 to 50400 seconds after
    // the day's start. Recordings carry UTC times and are shifted by m_dayStart to compare with
    // it; the coverage map already holds such offsets.
    const int viewStart = (ScrollValue() - 1) * 3600;
    const int viewEnd = viewStart + span.hoursShown * 3600;
    m_timelineBar->Reset();
    m_timelineBar->SetMinMaxTime(viewStart, viewEnd);
    for (const SSEventInfo &recording : m_controller->GetEventInfoList()) {
        const qint64 start = recording.start - m_dayStart;
        const qint64 stop = recording.stop - m_dayStart;
        if (stop <= viewStart) {
            continue;
        }
        // Leaving the loop here relies on the recordings being in order of their start, as the one
        // below does for the map; in an unsorted list, entries after the first late one would not
        // be drawn.
        if (start > viewEnd) {
            break;
        }
        m_timelineBar->SetEventInfo(EVENT_REC_CONT, int(start), int(stop), false);
    }
    // The name span hides the timespan of the same name inside this loop, so the hours shown are
    // to be had through viewStart and viewEnd here.
    for (const RecordingMap &span : m_controller->GetEventMapList()) {
        if (span.eventType == 0 || span.endOffset <= viewStart) {
            continue;
        }
        if (span.startOffset >= viewEnd) {
            break;
        }
        m_timelineBar->SetEventInfo(EVENT_REC_MD, span.startOffset, span.endOffset, false);
    }
    m_timelineBar->update();
}

qint64 SmartSearchWidget::GetTimeValue(int y) const
{
    // Takes a height in the timeline panel and gives a UTC time. GetSliderValue below goes from a
    // time to a value of the slider and not to a height, so the one cannot be used to undo the
    // other.
    return SSWindowRules::GetTimeValue(y, m_dayStart, ScrollValue(), CurrentTimespan().hoursShown,
                                       m_timelinePanel->height());
}

int SmartSearchWidget::GetSliderValue(qint64 time) const
{
    return SSWindowRules::GetSliderValue(time, m_dayStart, ScrollValue(), CurrentTimespan().hoursShown);
}

void SmartSearchWidget::ChangeTimespan(int index)
{
    // An index out of range is brought to the nearest end and not refused. Calling with the
    // present index is allowed and serves as a full redraw.
    m_timespan = std::max(0, std::min(SSWindowRules::kTimespans - 1, index));
    if (m_timespan == 0) {
        // A scroll bar not made yet is at one page, at the first hour, already.
        if (m_scrollBar) {
            // Range and value are set back before anything is drawn, since the drawing reads
            // ScrollValue(). The signals are held off meanwhile, or SlotScrollBarChanged would
            // draw the timeline in between.
            const bool blocked = m_scrollBar->blockSignals(true);
            m_scrollBar->setRange(1, 1);
            m_scrollBar->setValue(1);
            // Goes back to the state found and does not simply unblock: ResetUi calls in here with
            // the bar already blocked and unblocks it itself afterwards.
            m_scrollBar->blockSignals(blocked);
        }
        DrawNumber();
        DrawScale();
        DrawTimelineBar();
        if (m_scrollBar) {
            m_scrollBar->hide();
        }
        UpdateSliderTime();
        return;
    }
    DrawNumber();
    DrawScale();
    DrawTimelineBar();
    const SSWindowRules::Timespan span = CurrentTimespan();
    QScrollBar *bar = GetScrollBar();
    bar->show();
    bar->setPageStep(span.hoursShown);
    // If the present value lies beyond the new maximum, the bar lowers it and its valueChanged
    // redraws the timeline through SlotScrollBarChanged; otherwise the drawing done above stands.
    bar->setRange(1, SSWindowRules::ScrollMaximum(m_timespan, m_dayHours));
    MoveTimeScrollPage();
}

void SmartSearchWidget::MoveTimeScrollPage()
{
    // At index 0 the whole day is in view. While stopped, the view stays where the user scrolled
    // it and does not jump to the slider's hour.
    if (m_timespan == 0 || m_status == SS_STATUS_STOPPED) {
        return;
    }
    const QDateTime local = GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(m_controller->GetSliderTime(), true);
    // The bar counts hours from 1: a slider time of 08:30 gives 9, and the view then starts at 8 *
    // 3600 seconds, with 08:00 at the top.
    const int value = local.time().hour() + 1;
    QScrollBar *bar = GetScrollBar();
    // setValue() emits nothing when the value stays the same, so the slot is called directly; the
    // slider and the drawing are then renewed in both cases.
    if (bar->value() == value) {
        SlotScrollBarChanged(value);
    } else {
        bar->setValue(value);
    }
}

void SmartSearchWidget::SlotScrollBarChanged(int)
{
    // The ticks are left alone: DrawScale uses the span and the panel's height, which scrolling
    // does not change.
    DrawNumber();
    DrawTimelineBar();
    UpdateSliderTime();
    // The line stays at its height while the hours move beneath it, so the same height now means
    // another time and the text has to follow.
    SetTimeTipText(TimeTipText(m_cursorLine ? m_cursorLine->y() : 0));
}

void SmartSearchWidget::UpdateTimespanButtons()
{
    m_zoomOut->setEnabled(SSWindowRules::CanZoomOut(m_timespan));
    m_zoomIn->setEnabled(SSWindowRules::CanZoomIn(m_timespan));
}

void SmartSearchWidget::SlotBtnTimespanMinusClicked()
{
    if (m_timespan > 0) {
        ChangeTimespan(m_timespan - 1);
    }
    UpdateTimespanButtons();
}

void SmartSearchWidget::SlotBtnTimespanPlusClicked()
{
    if (m_timespan < SSWindowRules::kTimespans - 1) {
        ChangeTimespan(m_timespan + 1);
    }
    UpdateTimespanButtons();
}

// ---- Time tip and slider -------------------------------------------------------------------

QRect SmartSearchWidget::TimelineBarRect() const
{
    // In the timeline panel's coordinates; a mouse position of the window has to be mapped into
    // the panel before the two are compared.
    return m_timelineBar->geometry();
}

bool SmartSearchWidget::IsOnSliderHandle() const
{
    return m_slider->isVisible() && m_slider->IsMouseInSliderHandle();
}

QString SmartSearchWidget::TimeTipText(int y) const
{
    const qint64 time = GetTimeValue(y);
    // The lower end of the bar is already the next day's midnight, whose clock time of 00:00:00
    // would read like the upper end.
    if (SSWindowRules::IsPastDayLastSecond(time, m_dayStart)) {
        return QStringLiteral("24:00:00");
    }
    return DateTimeFormatter::Utc2TimeSecStr(time);
}

void SmartSearchWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_lastMousePos = event->pos();
    const QPoint inPanel = m_timelinePanel->mapFrom(this, event->pos());
    // One pixel more at the top and bottom takes in the frame's border lines, so that the very
    // start and end of the shown hours can be pointed at.
    const QRect sense = TimelineBarRect().adjusted(0, -1, 0, 1);
    // Over the handle the tip is left to the slider, whose hit signal shows it through
    // SlotSliderHitAtPoint. m_hover is then false, which also keeps mousePressEvent from seeking
    // when the handle is grabbed.
    if (!IsOnSliderHandle() && sense.contains(inPanel)) {
        ShowTimeTip(inPanel.y());
        m_hover = true;
    } else {
        m_hover = false;
        HideTimeTip();
    }
    BorvAppWindow::mouseMoveEvent(event);
}

void SmartSearchWidget::ShowTimeTip(int y)
{
    MakeHoverParts();
    const QPoint panelTop = m_timelinePanel->mapTo(GetContent(), QPoint(0, 0));
    // Centred on the pointer's height: with the panel's top at 0 and y 100 the 27-pixel tip starts
    // at 100 - 13 = 87 and ends at 113.
    m_timeTip->move(m_timeTip->x(), panelTop.y() + y - m_timeTip->height() / 2);
    m_timeTip->show();
    m_timeTip->raise();
    const bool onHandle = IsOnSliderHandle();
    if (!onHandle) {
        m_cursorLine->move(m_cursorLine->x(), y);
        m_cursorLine->show();
    }
    const qint64 time = GetTimeValue(y);
    // Over a resting handle the tip tells the slider's own time. Beside the handle, or while it is
    // dragged, it tells the time at the pointer, which is where a click or a release would seek
    // to.
    if (!onHandle || m_sliderHeld) {
        m_timeTip->setText(TimeTipText(y));
    } else {
        m_timeTip->setText(UpdateSliderToolTip());
    }
    // More than bookkeeping: SlotSliderReleased seeks to this time, so a drag ends at the place of
    // the last tip. Without this line a release would seek to an older position.
    m_controller->SetLastSeekTime(time);
    m_timelinePanel->update();
}

void SmartSearchWidget::HideTimeTip()
{
    if (m_timeTip) {
        m_timeTip->hide();
        m_cursorLine->hide();
    }
    m_timelinePanel->update();
}

QString SmartSearchWidget::UpdateSliderToolTip() const
{
    qint64 time = m_controller->GetSliderTime();
    // The slider's exact time is used while its position falls within the handle. If the handle
    // stands elsewhere, as it does during a drag, the time is taken from the handle's position,
    // which is coarser.
    if (!m_slider->InSliderHandle(GetSliderValue(time))) {
        time = GetTimeValue(m_slider->GetSliderPos());
    }
    if (SSWindowRules::IsPastDayLastSecond(time, m_dayStart)) {
        return QStringLiteral("24:00:00");
    }
    return DateTimeFormatter::Utc2TimeSecStr(time);
}

void SmartSearchWidget::SlotSliderHitAtPoint(int PosY)
{
    m_sliderHit = m_slider->isVisible();
    ShowTimeTip(PosY - 1);
}

void SmartSearchWidget::SlotSliderLeaveHit()
{
    m_sliderHit = false;
}

void SmartSearchWidget::SlotSliderPressed()
{
    m_sliderHeld = true;
}

void SmartSearchWidget::SlotSliderReleased()
{
    // m_dayEnd is the first second of the next day. In a day of 24 hours a drop at the lower end
    // gives m_dayStart + 86400 and is held at m_dayStart + 86399, so the seek stays in the day.
    // The slider counts as held until the seek has returned.
    SeekEvent({std::min(m_controller->GetLastSeekTime(), m_dayEnd - 1), true}, false);
    m_sliderHeld = false;
}

void SmartSearchWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint inPanel = m_timelinePanel->mapFrom(this, event->pos());
        // m_hover comes from the last mouse move, so a press counts only where the tip was shown.
        // The rectangle is tested again because the pointer may have left the panel without a move
        // being seen.
        if (m_hover && m_timelinePanel->rect().contains(inPanel)) {
            SeekEvent({std::min(GetTimeValue(inPanel.y()), m_dayEnd - 1), true}, false);
        }
    }
    BorvAppWindow::mousePressEvent(event);
}

void SmartSearchWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_lastMousePos = event->pos();
    BorvAppWindow::mouseReleaseEvent(event);
}

void SmartSearchWidget::wheelEvent(QWheelEvent *event)
{
    const QPoint inPanel = m_timelinePanel->mapFrom(this, event->position().toPoint());
    // Without a scroll bar the whole day is shown: there is nothing to scroll.
    if (m_scrollBar && m_timelinePanel->rect().contains(inPanel)) {
        const int delta = event->angleDelta().y();
        int value = m_scrollBar->value();
        // One notch of a common wheel is 120. Each event moves the view by one hour at most, so
        // 240 counts like 120, and the smaller steps of fine wheels and touch pads are passed
        // over. Turning up goes to earlier hours.
        if (delta >= 120) {
            --value;
        } else if (delta <= -120) {
            ++value;
        }
        if (value != m_scrollBar->value() && value >= m_scrollBar->minimum() && value <= m_scrollBar->maximum()) {
            m_scrollBar->setValue(value);
        }
    }
    BorvAppWindow::wheelEvent(event);
}

void SmartSearchWidget::UpdateSeekTimeField(qint64 time)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (time > 0) {
        const QTime local = GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(time, true).time();
        hour = local.hour();
        minute = local.minute();
        second = local.second();
    }
    // Each field's data is its share in seconds: 08:30:15 becomes 28800, 1800 and 15, which
    // SlotBtnGotoClicked adds up again to 30615. A time of 0 or less sets all three to 0.
    m_hourField->SelectByData(hour * 3600, 0);
    m_minuteField->SelectByData(minute * 60, 0);
    m_secondField->SelectByData(second, 0);
}

void SmartSearchWidget::SlotBtnGotoClicked()
{
    // The local midnight of the chosen date is turned into UTC first and the fields are added as
    // seconds. The date comes from the field and not from m_dayStart, so the target may lie on a
    // day other than the one now shown.
    const QDateTime midnight(m_dateField->GetDate(), QTime(0, 0));
    const qint64 target = GlobalStore::GetTimeInfo()->GetUtcInSecFromDateTime(midnight, true) +
                          m_hourField->GetCurrentTimeInSec() + m_minuteField->GetCurrentTimeInSec() +
                          m_secondField->GetCurrentTimeInSec();
    SeekEvent({target, true}, false);
    // Scrolling goes by the slider time and therefore comes after the seek.
    MoveTimeScrollPage();
}

void SmartSearchWidget::SkipHour(bool forward)
{
    const SmartSearchViewController::EventList &events = m_controller->GetEventInfoList();
    // front() and back() must not be called on an empty vector; without recordings there is also
    // nothing to skip to.
    if (events.empty()) {
        return;
    }
    const qint64 target = SSWindowRules::HourSkipTarget(m_controller->GetSliderTime(), forward, events.front().start,
                                                        events.back().stop, m_dayStart, m_dayEnd);
    SeekEvent({target, true}, false);
}

// ---- Detection settings --------------------------------------------------------------------

void SmartSearchWidget::UpdateAnalyticsCmb()
{
    const int type = m_analyticsCmb->GetCurrentData(0).toInt();
    // Which controls a type shows and allows comes from this one rule, so a new search type is
    // settled there and not by further cases in this method.
    const SSWindowRules::DetectionUi ui = SSWindowRules::GetDetectionUi(type);
    m_analyticsCmb->setVisible(ui.typeVisible);
    m_analyticsCmb->setEnabled(ui.typeEnabled);
    m_sensitivityCmb->setVisible(ui.sensitivityVisible);
    m_sensitivityCmb->setEnabled(ui.sensitivityEnabled);
    m_objSizeCmb->setVisible(ui.objectSizeVisible);
    m_objSizeCmb->setEnabled(ui.objectSizeEnabled);
    // The box is made when a type needs it. For other types an existing one is hidden, but none is
    // made merely to be hidden.
    if (ui.dwellTimeVisible) {
        GetDwellTimeCombo()->show();
    } else if (m_dwellTimeCmb) {
        m_dwellTimeCmb->hide();
    }
    for (QAbstractButton *button : GetZoneButtons()) {
        button->setEnabled(ui.zoneToolsEnabled);
    }
    if (BorvOsdAnlysPanel *panel = m_controller->GetAnalyticsPanel()) {
        panel->UpdateElementVisibility(type);
    }
}

void SmartSearchWidget::SlotAnalyticsTypeChanged()
{
    // The controls are matched to the new type before the zone editor is reset. A zone drawn for
    // the former type is not carried over.
    UpdateAnalyticsCmb();
    m_controller->ResetAnalyticsPanel();
}

void SmartSearchWidget::SlotSetZoneOperation(QAbstractButton *pButton)
{
    BorvOsdAnlysPanel *panel = m_controller->GetAnalyticsPanel();
    if (!panel) {
        return;
    }
    // Add and Erase choose the value that later strokes write, 1 for cells in the zone and 0 for
    // cells outside it. Select all and Clear write that value to the whole zone at once and leave
    // the stroke's value as it was.
    if (pButton == m_zoneErase) {
        panel->SetDetectionZoneValue(0);
    } else if (pButton == m_zoneSelectAll) {
        panel->FillAllDetectionZone(1);
    } else if (pButton == m_zoneClear) {
        panel->FillAllDetectionZone(0);
    } else if (pButton == m_zoneAdd) {
        panel->SetDetectionZoneValue(1);
    }
}

QList<QAbstractButton *> SmartSearchWidget::GetZoneButtons() const
{
    return {m_zoneAdd, m_zoneErase, m_zoneSelectAll, m_zoneClear};
}

void SmartSearchWidget::SlotOpenAdvSettingsWin()
{
    auto *window = new SmartSearchAdvSettingsWin(m_advSettings);
    // Connected before the window opens, so that applied settings arrive even if OpenModalWin were
    // to return after it is closed.
    connect(window, &SmartSearchAdvSettingsWin::SigApplyAdvSettings, this, &SmartSearchWidget::SlotApplyAdvSettings);
    OpenModalWin(this, window);
}

// ---- Reset ---------------------------------------------------------------------------------

void SmartSearchWidget::ResetDefault()
{
    m_hover = false;
    m_sliderHeld = false;
    m_sliderHit = false;
    TimeInfo *time = GlobalStore::GetTimeInfo();
    const QDate today = time->CurrentDateTime().date();
    m_dayStart = time->GetUtcInSecFromDateTime(QDateTime(today, QTime(0, 0)), true);
    // Taken from the next date's midnight and not by adding 86400: where the clock changes, the
    // day has 23 or 25 hours, that is 82800 or 90000 seconds.
    m_dayEnd = time->GetUtcInSecFromDateTime(QDateTime(today.addDays(1), QTime(0, 0)), true);
    m_timespan = 0;
    m_controller->ClearRecData();
    m_controller->SetSliderTime(m_dayStart);
    SetCamInfo(BorvDevInfo(QString()));
    m_dstHour = 0;
    m_dayHours = 24;
    m_busy = true;
    // Comes after the day, the timespan, the emptied lists and the hours are set, because it
    // redraws the timeline from them; called earlier it would draw the former day again.
    ResetUi();
    BorvAppWindow::ResetDefault();
}

void SmartSearchWidget::ResetUi()
{
    // blockSignals() returns the state before the call, which is given back at the end. Without a
    // bar the value is false and is not used.
    const bool blocked = m_scrollBar && m_scrollBar->blockSignals(true);
    // Asked first because GetDatePicker() would make the picker, and one made later gets the same
    // setting in SetUpDatePicker.
    if (m_dateField->HasDatePicker()) {
        m_dateField->GetDatePicker()->SetDefaultDisableAllDates(true);
    }
    m_slider->show();
    m_slider->SetValue(0);
    if (m_timeTip) {
        m_timeTip->hide();
    }
    ChangeTimespan(0);
    if (m_scrollBar) {
        m_scrollBar->blockSignals(blocked);
    }
}

void SmartSearchWidget::SetDayRange(qint64 dayStart, qint64 dayEnd)
{
    m_dayStart = dayStart;
    m_dayEnd = dayEnd;
    // Stands between the new range and the redraw: the drawing uses m_dayHours and m_dstHour
    // besides the range, so the check for a clock change has to be done by then.
    CheckDaylightSaving();
    ChangeTimespan(m_timespan);
}

QWidget *SmartSearchWidget::GetTimelinePanel() const
{
    return m_timelinePanel;
}

QList<BorvTimeField *> SmartSearchWidget::GetSeekFields() const
{
    return {m_hourField, m_minuteField, m_secondField};
}

QStringList SmartSearchWidget::GetShownHourLabels() const
{
    return m_hourScale->GetHourTexts();
}

QList<QPair<int, bool>> SmartSearchWidget::GetShownTicks() const
{
    return m_hourScale->GetTicks();
}
