#include "apps/liveview/LiveviewWidget.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QDateTime>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/alert/AlertPanel.h"
#include "apps/alert/BeepCtrlAgent.h"
#include "apps/alert/LiveviewAlertWidget.h"
#include "apps/liveview/LayoutChannelTests.h"
#include "apps/liveview/LiveviewAlertUtils.h"
#include "apps/liveview/LiveviewCellUtils.h"
#include "apps/liveview/LiveviewJoystickUtils.h"
#include "apps/liveview/LiveviewLayoutEditor.h"
#include "apps/liveview/LiveviewOutputUtils.h"
#include "apps/liveview/PersonalLayoutUtils.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "core/TextBitwiseUtil.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/Privilege.h"
#include "desktop/Shortcut/CustomShortcutLauncher.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/VAWebSocketHandler.h"
#include "desktop/VAWebSocketNotifier.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/gpu/Common/GpuUtils.h"
#include "platform/ProcessMemory.h"
#include "player/BorvFocusWidget.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvPtzRoundPanel.h"
#include "player/FunctionBase.h"
#include "player/ManualRecordConfirmWindow.h"
#include "player/NullAudioOut.h"
#include "player/camera/CamStatusMgr.h"
#include "player/camera/CameraStatusInfo.h"
#include "player/osd/ActionHelper/OsdActionHelper.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/preview/AlertPreviewPlayerWidget.h"
#include "player/view/EmapPreviewOpener.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvDewarpInteractor.h"
#include "player/view/BorvEmapView.h"
#include "player/view/BorvIvaView.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/BorvSeqView.h"
#include "skin/Skin.h"
#include "store/AudioSourceInfo.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/ChannelUtils.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/LiveviewUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/UserLogger.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/datetime/BorvDigitalClock.h"
#include "widget/mixin/BorvListener.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/panel/BorvPanel.h"
#include "widget/button/BorvStateImagePainter.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"
#include "widget/analytics/VAUtils.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/selector/TreeComboBoxListWidget.h"

namespace LiveviewWidgetFile {

const int kMaxInstance = 5;
const int kSeqStepMs = 10000;
const int kAlertRevertMs = 5000;
// The spare cells' wait set by a test; 0 for LiveviewWidget::kSpareKeepMs.
int g_spareKeepMs = 0;

int SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

QPushButton *ViewButton(QWidget *parent, bool checkable)
{
    auto *button = new QPushButton(parent);
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace LiveviewWidgetFile

LiveviewWidget::LiveviewWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_LIVEVIEW, id, screen), BorvViewContainer(this)
{
    using namespace LiveviewWidgetFile;
    setObjectName(BorvAppFactory::GetAppMainWinName(APP_LIVEVIEW));
    setMouseTracking(true);
    m_DewarpInteractor = new BorvDewarpInteractor(this);

    m_NullAudioOut = new NullAudioOut(this);
    m_AudioOut = m_NullAudioOut;
    m_JoystickAxisTimer.setInterval(kJoystickAxisMs);
    m_JoystickAxisTimer.setSingleShot(true);
    m_SpareTimer.setSingleShot(true);
    connect(&m_SpareTimer, &QTimer::timeout, this, &LiveviewWidget::DropSpareCells);
    m_PlayHoldTimer.setSingleShot(true);
    m_PlayHoldTimer.setInterval(kShrinkHoldMaxMs);
    connect(&m_PlayHoldTimer, &QTimer::timeout, this, [this] { PlayHeldPlayers(m_PlayHold); });
    m_AnalyticsTriggerTimer.setInterval(kAnalyticsTriggerMs);
    connect(&m_AnalyticsTriggerTimer, &QTimer::timeout, this, &LiveviewWidget::SlotSendAnalyticsTriggerWebApi);
    m_AlertPreviewTimer = new QTimer(this);
    m_AlertPreviewTimer->setInterval(kAlertPreviewMs);
    connect(m_AlertPreviewTimer, &QTimer::timeout, this, &LiveviewWidget::SlotShowAlertPreview);

    InitContentPanel();
    InitUi();
    InitContentLayout();
    InitAlertCtrlAgent();

    RetranslateUi();

    connect(&m_SeqTimer, &QTimer::timeout, this, &LiveviewWidget::SlotChangeSeqLayout);
    m_SeqTimer.setInterval(kSeqStepMs);
    m_AlertRevertTimer.setSingleShot(true);
    connect(&m_AlertRevertTimer, &QTimer::timeout, this, &LiveviewWidget::SlotRevertAlertLayout);
    m_AlertRevertTimer.setInterval(kAlertRevertMs);

    m_AutoLayoutTimer.setSingleShot(true);
    m_AutoLayoutTimer.setInterval(kAutoLayoutWaitMs);
    connect(&m_AutoLayoutTimer, &QTimer::timeout, this, [this]() {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Automatic layout reload timed out.");
        SlotAutoLayoutFailed(StrTable::LoadStr(StrTable::vtry_common_error_system));
    });
}

LiveviewWidget::~LiveviewWidget()
{
    if (m_Active) {
        m_Active = false;
        InstanceCleanUp();
    }
    // The cells are children of the grid; the grid outlives nothing that points at them.
    for (auto it = m_ViewPool.begin(); it != m_ViewPool.end(); ++it) {
        qDeleteAll(it.value());
    }
    m_ViewPool.clear();
    m_Views.clear();
    // A top-level window of its own.
    delete m_AlertWidget;
}

int LiveviewWidget::GetMaxInstance()
{
    return LiveviewWidgetFile::kMaxInstance;
}

// ---- UI assembly ----

void LiveviewWidget::InitContentPanel()
{
    QWidget *content = GetContent();
    // The left column's PTZ pad and panels scroll in a window lower than its least size
    // (InitContentLayout); the clock below them stays in sight. They go into their scroll area
    // empty: moved there once filled, the combo lists would lay out anew.
    m_LeftColumn = new QWidget(content);
    m_LeftColumn->setObjectName(QStringLiteral("LiveviewLeftColumn"));
    m_LeftColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    // The shadow beside it follows its place, which the content's layout gives after the window's
    // resize (and again when the scroll bar widens it).
    auto *columnPlace = new BorvListener(m_LeftColumn);
    connect(columnPlace, &BorvListener::SigResizeListened, this, &LiveviewWidget::UpdateShadowGeometry);
    connect(columnPlace, &BorvListener::SigMoveListened, this, &LiveviewWidget::UpdateShadowGeometry);
    m_LeftScroll = new QScrollArea(m_LeftColumn);
    m_LeftScroll->setObjectName(QStringLiteral("LiveviewLeftScroll"));
    m_LeftScroll->setFrameShape(QFrame::NoFrame);
    m_LeftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_LeftScroll->setWidgetResizable(true);
    m_LeftScroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_LeftPanel = new QWidget;
    m_LeftPanel->setObjectName(QStringLiteral("LiveviewLeftPanel"));
    m_LeftPanel->setFixedWidth(LiveviewWidgetFile::SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_WIDTH));
    m_LeftPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_LeftScroll->setFixedWidth(m_LeftPanel->width());
    m_LeftScroll->setWidget(m_LeftPanel);
    // Wider by the scroll bar while it shows, so that it covers none of the column.
    QScrollBar *bar = m_LeftScroll->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        m_LeftScroll->setFixedWidth(m_LeftPanel->width() + (max > 0 ? bar->sizeHint().width() : 0));
    });
    m_PlayerLayoutPanel = new BorvPlayerLayoutPanel(content, m_Views);
    connect(m_PlayerLayoutPanel, &BorvPlayerLayoutPanel::SigChangeFocusIdx, this,
            &LiveviewWidget::SlotChangeFocusPlayer);
    connect(m_PlayerLayoutPanel, &BorvPlayerLayoutPanel::SigOneScreenModeChanged, this,
            &BorvAppWindow::SlotUpdateAppState);
    connect(m_PlayerLayoutPanel, &BorvPlayerLayoutPanel::SigOneScreenModeChanged, this,
            &LiveviewWidget::SlotOneScreenModeChanged);
}

void LiveviewWidget::InitUi()
{
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_LARGE));
    InitUiLeftPanel();
    InitUiShadow();
    InitCollapsiablePanels();
    SetUiTips();
}

void LiveviewWidget::InitUiLeftPanel()
{
    m_Clock = new BorvDigitalClock(m_LeftColumn);
    m_PtzPanel = new BorvPtzRoundPanel(m_LeftPanel, this);
}

void LiveviewWidget::InitUiShadow()
{
    m_Shadow = new QWidget(GetContent());
    m_Shadow->setObjectName(QStringLiteral("LiveviewLeftShadow"));
    m_Shadow->setFixedWidth(LiveviewWidgetFile::SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::SHADOW_LEFT_WIDTH));
    m_Shadow->setStyleSheet(DpiUtils::GetImageDprReplacedPath(
        QStringLiteral("QWidget{background-color: transparent; border-image: "
                       "url(:/ux/images/%x/shadow/shadow_left.png);}"),
        0));
    m_Shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_Shadow->raise();
}

void LiveviewWidget::InitCollapsiablePanels()
{
    m_ControlPanel = new BorvControlPanel(m_LeftPanel);
    InitPanelLayout();
    InitPanelAlert();
    InitPanelStmPrfl();
    InitPanelPatrol();
    InitPanelDo();
    InitPanelAo();
    // The last three start collapsed; every title spans the column, whatever its content's width.
    for (BorvPanel *panel : {m_DoPanel, m_AoPanel}) {
        panel->SetCollapse(true, false);
    }
    for (BorvPanel *panel : {m_LayoutPanel, m_AlertPanelBox, m_StmPanel, m_PatrolPanel, m_DoPanel, m_AoPanel}) {
        panel->EnableAutoWidth(true);
    }
    m_ControlPanel->AddPanel(m_LayoutPanel);
    m_ControlPanel->AddPanel(m_AlertPanelBox);
    m_ControlPanel->AddPanel(m_StmPanel);
    m_ControlPanel->AddPanel(m_PatrolPanel, true);
    m_ControlPanel->AddPanel(m_DoPanel, true);
    m_ControlPanel->AddPanel(m_AoPanel, true);
}

// The button's images: normal, hover, pressed, disabled, and checked showing the pressed one.
void LiveviewWidget::StyleLayoutPanelButton(QPushButton *button, const QString &icon) const
{
    Skin *skin = GetSkinInstance();
    auto image = [skin, &icon](int key) {
        return DpiUtils::GetImageDprReplacedPath(skin->GetPath(SKIN_MODULE::GENERAL, key).arg(icon), 0);
    };
    const QString paths[BorvStateImagePainter::LOOK_COUNT] = {
        image(SKIN_GENERAL::LAYOUT_PANEL_BTN_NORMAL), image(SKIN_GENERAL::LAYOUT_PANEL_BTN_HOVER),
        image(SKIN_GENERAL::LAYOUT_PANEL_BTN_PRESSED), image(SKIN_GENERAL::LAYOUT_PANEL_BTN_DISABLED)};
    button->setFixedSize(skin->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_PANEL_BTN_SIZE));
    m_LayoutBtnPainter->AddButton(button, paths);
}

void LiveviewWidget::StylePlayButton(QPushButton *button) const
{
    auto image = [](const char *icon, const char *state) {
        return DpiUtils::GetImageDprReplacedPath(
            QStringLiteral(":/ux/images/%x/button/%1_%2.png").arg(QLatin1String(icon), QLatin1String(state)), 0);
    };
    QString sheet;
    // Paused (checked) it offers to play; running, to pause.
    const QPair<const char *, const char *> looks[] = {{":checked", "icon_btn_round_play"},
                                                       {":!checked", "icon_btn_round_pause"}};
    for (const auto &look : looks) {
        const QString on = QLatin1String(look.first);
        sheet += QStringLiteral("QPushButton%1{border-image: url(%2);}").arg(on, image(look.second, "normal"));
        sheet += QStringLiteral("QPushButton%1:hover:!pressed{border-image: url(%2);}").arg(on, image(look.second, "hover"));
        sheet += QStringLiteral("QPushButton%1:pressed{border-image: url(%2);}").arg(on, image(look.second, "pressed"));
        sheet += QStringLiteral("QPushButton%1:disabled{border-image: url(%2);}").arg(on, image(look.second, "disabled"));
    }
    button->setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::SEQ_PLAY_BTN_SIZE));
    button->setStyleSheet(sheet);
}

void LiveviewWidget::InitPanelLayout()
{
    using LiveviewWidgetFile::SkinInt;
    Skin *skin = GetSkinInstance();
    m_LayoutPanel = new BorvPanel(m_ControlPanel);
    m_LayoutContent = new QWidget(m_LayoutPanel->GetBodyWidget());
    auto *column = new QVBoxLayout(m_LayoutContent);
    column->setContentsMargins(0, SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_TOP), 0,
                               SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_BOTTOM));
    column->setSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_SPACING));
    // The width of the column's content: the panel's width inside the column's margins.
    const QMargins outer = skin->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_MARGIN);
    const QMargins inner = skin->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::LAYOUT_PANEL_MARGIN);
    const int width = SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_WIDTH) - outer.left() -
                      outer.right() - inner.left() - inner.right();

    m_LayoutEditorBtn = new BorvButton(m_LayoutContent);
    m_LayoutEditorBtn->setFixedWidth(width);
    // As wide as the layout combo box below it, one column.
    m_LayoutEditorBtn->setProperty("vtryFillsWidth", true);
    m_LayoutCmb = new BorvEditableTreeComboBox(m_LayoutContent);
    m_LayoutCmb->setFixedWidth(width);
    column->addWidget(m_LayoutEditorBtn, 0, Qt::AlignHCenter);
    column->addWidget(m_LayoutCmb, 0, Qt::AlignHCenter);

    // The sequence and alert rows (a step selector and a pause button each) are hidden until a
    // layout of their kind shows: they are made then (MakeSubLayoutRow), below the layout box.
    m_SeqPaused = false;
    column->addSpacing(4);

    auto *buttons = new QHBoxLayout;
    // The view buttons' state images are painted for them: a sheet of each button's own cost
    // about 2M instructions per window at every open.
    m_LayoutBtnPainter = new BorvStateImagePainter(this, true);
    buttons->setContentsMargins(skin->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::LAYOUT_PANEL_MARGIN));
    buttons->setSpacing(3);
    buttons->addSpacing(2);
    const QPair<QPushButton **, const char *> views[] = {{&m_ShowInfoBtn, "icon_btn_info"},
                                                         {&m_VideoLabelBtn, "icon_btn_video_label"},
                                                         {&m_EmapBtn, "icon_btn_emap"},
                                                         {&m_FixRatioBtn, "icon_btn_ratio"},
                                                         {&m_FullScreenBtn, "icon_btn_fullscreen"}};
    for (const auto &view : views) {
        auto *button = new BorvBaseButton(m_LayoutContent);
        button->setCheckable(view.first != &m_EmapBtn);
        button->setFocusPolicy(Qt::NoFocus);
        StyleLayoutPanelButton(button, QLatin1String(view.second));
        if (view.first != &m_ShowInfoBtn) {
            buttons->addWidget(GenDivider());
        }
        buttons->addWidget(button);
        *view.first = button;
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addSpacing(6);
    m_LayoutContent->adjustSize();
    m_LayoutPanel->SetContentWidget(m_LayoutContent);
    m_LayoutPanel->SetCollapse(true, true);

    connect(m_LayoutEditorBtn, &QPushButton::clicked, this, &LiveviewWidget::SlotShowLayoutEditor);
    connect(m_LayoutCmb, &BorvTreeComboBox::SigActive, this, &LiveviewWidget::SlotLayoutChange);
    connect(m_ShowInfoBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotShowInfo);
    connect(m_VideoLabelBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotShowVideoLabel);
    connect(m_EmapBtn, &QPushButton::clicked, this, &LiveviewWidget::SlotShowEmapOfLayout);
    connect(m_FixRatioBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotFixRatio);
    connect(m_FullScreenBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotFullScreen);
}

void LiveviewWidget::MakeSubLayoutRow(bool alert)
{
    using LiveviewWidgetFile::SkinInt;
    QWidget *&rowWidget = alert ? m_AlertRow : m_SeqRow;
    if (rowWidget) {
        return;
    }
    Skin *skin = GetSkinInstance();
    const QMargins outer = skin->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_MARGIN);
    const QMargins inner = skin->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::LAYOUT_PANEL_MARGIN);
    const int width = SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_WIDTH) - outer.left() -
                      outer.right() - inner.left() - inner.right();
    const QSize play = skin->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::SEQ_PLAY_BTN_SIZE);
    BorvTreeComboBox *&box = alert ? m_AlertLayoutCmb : m_SeqLayoutCmb;
    QPushButton *&button = alert ? m_AlertLayoutBtn : m_SeqPlayBtn;
    // Hidden before it is placed, so that it neither shows nor flickers at (0, 0).
    rowWidget = new QWidget(m_LayoutContent);
    rowWidget->hide();
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    box = new BorvTreeComboBox(rowWidget);
    box->setFixedWidth(width - play.width() - 3);
    box->SetDefaultText(QStringLiteral("--"));
    button = new BorvBaseButton(rowWidget);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    StylePlayButton(button);
    button->setToolTip(StrTable::LoadStr(StrTable::event_event_pause));
    row->addWidget(box);
    row->addWidget(button);
    box->setEnabled(m_SubLayoutRowsEnabled);
    button->setEnabled(m_SubLayoutRowsEnabled);
    // Under the layout box, the sequence row above the alert row.
    auto *column = static_cast<QVBoxLayout *>(m_LayoutContent->layout());
    int at = column->indexOf(m_LayoutCmb) + 1;
    if (alert && m_SeqRow) {
        ++at;
    }
    column->insertWidget(at, rowWidget, 0, Qt::AlignHCenter);
    if (!alert) {
        connect(m_SeqLayoutCmb, &BorvTreeComboBox::SigActive, this, &LiveviewWidget::SeqLayoutCmbActivate);
        connect(m_SeqPlayBtn, &QPushButton::clicked, this, [this](bool checked) {
            const bool priv = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_MANUAL_RECORDING);
            if (checked || !priv || !ContainManualRecordView()) {
                SlotSeqLayoutBtnClicked(checked);
                return;
            }
            // Resuming would switch away from cells that record manually.
            auto *ask = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_LIVEVIEW, QList<BorvDevInfo>());
            connect(ask, &ManualRecordConfirmWindow::SigCancel, this, [this]() {
                m_SeqPlayBtn->setChecked(true);
                SlotSeqLayoutBtnClicked(true);
            });
            connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this,
                    &LiveviewWidget::SlotStopManualRecording);
            connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this,
                    [this]() { SlotSeqLayoutBtnClicked(false); });
            connect(ask, &ManualRecordConfirmWindow::SigKeepManualRecording, this,
                    [this]() { SlotSeqLayoutBtnClicked(false); });
            ask->ShowAsModalWindow(this);
        });
        connect(m_SeqPlayBtn, &QPushButton::toggled, this, [this](bool checked) {
            m_SeqPlayBtn->setToolTip(StrTable::LoadStr(checked ? StrTable::joystick_opt_start : StrTable::event_event_pause));
        });
        return;
    }
    connect(m_AlertLayoutCmb, &BorvTreeComboBox::SigActive, this, &LiveviewWidget::AlertLayoutCmbActivate);
    connect(m_AlertLayoutBtn, &QPushButton::clicked, this, [this](bool checked) { m_AlertLayoutPaused = checked; });
    connect(m_AlertLayoutBtn, &QPushButton::toggled, this, [this](bool checked) {
        if (checked) {
            m_AlertRevertTimer.stop();
            m_AlertLayoutBtn->setToolTip(StrTable::LoadStr(StrTable::joystick_opt_start));
            return;
        }
        // Resuming makes the layout on screen the resting one.
        const int pos = m_SubLayoutList.indexOf(m_AlertLayoutCmb->GetCurrentKey().toInt());
        if (pos >= 0) {
            m_AlertHomePos = pos;
        }
        m_AlertLayoutBtn->setToolTip(StrTable::LoadStr(StrTable::event_event_pause));
    });
}

BorvTreeComboBox *LiveviewWidget::SeqLayoutCmb()
{
    MakeSubLayoutRow(false);
    return m_SeqLayoutCmb;
}

QPushButton *LiveviewWidget::SeqPlayBtn()
{
    MakeSubLayoutRow(false);
    return m_SeqPlayBtn;
}

BorvTreeComboBox *LiveviewWidget::AlertLayoutCmb()
{
    MakeSubLayoutRow(true);
    return m_AlertLayoutCmb;
}

QPushButton *LiveviewWidget::AlertLayoutBtn()
{
    MakeSubLayoutRow(true);
    return m_AlertLayoutBtn;
}

BorvTreeComboBox *LiveviewWidget::GetSeqLayoutCmb() const
{
    return const_cast<LiveviewWidget *>(this)->SeqLayoutCmb();
}

BorvTreeComboBox *LiveviewWidget::GetAlertLayoutCmb() const
{
    return const_cast<LiveviewWidget *>(this)->AlertLayoutCmb();
}

void LiveviewWidget::InitPanelAlert()
{
    using LiveviewWidgetFile::SkinInt;
    m_AlertPanelBox = new BorvPanel(m_ControlPanel);
    auto *content = new QWidget(m_AlertPanelBox->GetBodyWidget());
    const int width = SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::COMBOBOX_WIDTH);
    m_AlertManagementBtn = new BorvButton(content);
    m_AlertManagementBtn->setFixedWidth(width);
    // The panel's buttons are as wide as its combo boxes, one column.
    m_AlertManagementBtn->setProperty("vtryFillsWidth", true);
    m_AlertPanelToggleBtn = new BorvToggleButton(content);
    m_AlertPanelToggleBtn->setCheckable(true);
    m_AlertPanelToggleBtn->setFixedWidth(width);
    m_AlertPanelToggleBtn->setProperty("vtryFillsWidth", true);
    connect(m_AlertManagementBtn, &QPushButton::clicked, this, &LiveviewWidget::SlotOpenAlertManagement);
    connect(m_AlertPanelToggleBtn, &QPushButton::clicked, this, &LiveviewWidget::SlotToggleAlertPanel);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_TOP), 0,
                               SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_BOTTOM));
    column->setSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_SPACING));
    column->addWidget(m_AlertManagementBtn);
    column->addWidget(m_AlertPanelToggleBtn);
    content->adjustSize();
    m_AlertPanelBox->SetContentWidget(content);
    m_AlertPanelBox->SetCollapse(true, true);
}

void LiveviewWidget::InitPanelStmPrfl()
{
    using LiveviewWidgetFile::SkinInt;
    m_StmPanel = new BorvPanel(m_ControlPanel);
    auto *content = new QWidget(m_StmPanel->GetBodyWidget());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_TOP), 0,
                               SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_BOTTOM));
    column->setSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_SPACING));
    m_StmTypeCmb = new BorvComboBox(content);
    m_StmTypeCmb->setFixedWidth(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::COMBOBOX_WIDTH));
    m_StmTypeCmb->addItem(StrTable::LoadStr(StrTable::camera_by_camera_settings), UI_STREAM_BY_CAM);
    m_StmTypeCmb->addSeperator();
    m_StmTypeCmb->addItem(StrTable::LoadStr(StrTable::camera_profile_high_quality), UI_STREAM_HIGH);
    m_StmTypeCmb->addItem(StrTable::LoadStr(StrTable::camera_profile_balanced), UI_STREAM_BALANCED);
    m_StmTypeCmb->addItem(StrTable::LoadStr(StrTable::camera_profile_low_bandwidth), UI_STREAM_LOW);
    m_StmPrflLabel = new BorvElideLabel(content);
    m_StmPrflLabel->setStyleSheet(
        QStringLiteral("BorvElideLabel{padding-left: ") +
        GetSkinInstance()->GetString(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::STREAM_PROFILE_TEXT_LEFT_PADDING) +
        QStringLiteral("}"));
    m_StmPrflLabel->hide();
    column->addWidget(m_StmTypeCmb);
    column->addWidget(m_StmPrflLabel);
    connect(m_StmTypeCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotSwitchUiStmType()));
    m_StmPanel->SetContentWidget(content);
    m_StmPanel->SetCollapse(true, true);
}

void LiveviewWidget::InitPanelPatrol()
{
    using LiveviewWidgetFile::SkinInt;
    m_PatrolPanel = new BorvPanel(m_ControlPanel);
    auto *content = new QWidget(m_PatrolPanel->GetBodyWidget());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_TOP), 0,
                               SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_BOTTOM));
    column->setSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_SPACING));
    m_PatrolPanel->SetContentWidget(content);
    // It stays collapsed at open (the control panel never expands it by itself), so it is set
    // collapsed without the slide, which would show an empty body. The selectors come with the
    // first expansion: after the panel's own handling of the toggle, whose slide then takes the
    // full height (adjustSize sets the running slide's ends).
    m_PatrolPanel->SetCollapse(true, false);
    connect(m_PatrolPanel->GetHeaderBtn(), &QAbstractButton::toggled, this, [this](bool collapsed) {
        if (!collapsed) {
            MakePatrolSelectors();
        }
    });
}

void LiveviewWidget::MakePatrolSelectors()
{
    using LiveviewWidgetFile::SkinInt;
    if (m_PatrolCmb) {
        return;
    }
    QWidget *content = m_PatrolPanel->GetContentWidget();
    auto *column = static_cast<QVBoxLayout *>(content->layout());
    m_PatrolCmb = new BorvTreeComboBox(content);
    m_PresetCmb = new BorvTreeComboBox(content);
    for (BorvTreeComboBox *box : {m_PatrolCmb, m_PresetCmb}) {
        box->setFixedWidth(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::COMBOBOX_WIDTH));
        column->addWidget(box);
    }
    connect(m_PatrolCmb, &BorvTreeComboBox::SigActive, this, &LiveviewWidget::SlotPatrolChange);
    connect(m_PresetCmb, &BorvTreeComboBox::SigActive, this, &LiveviewWidget::SlotPresetChange);
    const QPair<BorvTreeComboBox *, StrTable::StringID> placeholders[] = {{m_PresetCmb, StrTable::camera_camera_preset},
                                                                          {m_PatrolCmb, StrTable::camera_camera_patrol}};
    for (const auto &p : placeholders) {
        p.first->SetDefaultText(StrTable::LoadStr(p.second));
        p.first->ShowDefaultText();
    }
    if (m_PatrolListsFilled) {
        UpdatePresetCmb();
        UpdatePatrolCmb();
        for (BorvTreeComboBox *box : {m_PresetCmb, m_PatrolCmb}) {
            box->ShowDefaultText();
        }
    }
    for (BorvTreeComboBox *box : {m_PresetCmb, m_PatrolCmb}) {
        box->setEnabled(m_PatrolUsable);
    }
    // Inside a shown panel the new children would otherwise wait hidden for a show.
    for (BorvTreeComboBox *box : {m_PatrolCmb, m_PresetCmb}) {
        if (content->isVisible()) {
            box->show();
        }
    }
    m_PatrolPanel->adjustSize();
}

BorvTreeComboBox *LiveviewWidget::PresetCmb()
{
    MakePatrolSelectors();
    return m_PresetCmb;
}

BorvTreeComboBox *LiveviewWidget::PatrolCmb()
{
    MakePatrolSelectors();
    return m_PatrolCmb;
}

BorvTreeComboBox *LiveviewWidget::GetPresetCmb() const
{
    return const_cast<LiveviewWidget *>(this)->PresetCmb();
}

BorvTreeComboBox *LiveviewWidget::GetPatrolCmb() const
{
    return const_cast<LiveviewWidget *>(this)->PatrolCmb();
}

void LiveviewWidget::InitPanelDo()
{
    using LiveviewWidgetFile::SkinInt;
    m_DoPanel = new BorvPanel(m_ControlPanel);
    auto *content = new QWidget(m_DoPanel->GetBodyWidget());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_TOP), 0,
                               SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_BOTTOM));
    column->setSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_SPACING));
    content->adjustSize();
    m_DoPanel->SetContentWidget(content);
    // Collapsed at open, as the patrol panel is (InitPanelPatrol): the selector comes with the
    // first expansion.
    m_DoPanel->SetCollapse(true, false);
    connect(m_DoPanel->GetHeaderBtn(), &QAbstractButton::toggled, this, [this](bool collapsed) {
        if (!collapsed) {
            MakeDoSelector();
        }
    });
}

void LiveviewWidget::MakeDoSelector()
{
    using LiveviewWidgetFile::SkinInt;
    if (m_DoCmb) {
        return;
    }
    QWidget *content = m_DoPanel->GetContentWidget();
    auto *column = static_cast<QVBoxLayout *>(content->layout());
    const int width = SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::COMBOBOX_WIDTH);
    m_DoCmb = new BorvTreeComboBox(content);
    m_DoCmb->setFixedWidth(width);
    m_DoTriggerBtn = new BorvToggleButton(content);
    m_DoTriggerBtn->setCheckable(true);
    m_DoTriggerBtn->setFixedWidth(width);
    // As wide as the output combo box above it, one column.
    m_DoTriggerBtn->setProperty("vtryFillsWidth", true);
    m_DoTriggerBtn->setEnabled(false);
    m_DoTriggerBtn->setText(StrTable::LoadStr(StrTable::camera_start_trigger));
    column->addWidget(m_DoCmb);
    column->addWidget(m_DoTriggerBtn);
    connect(m_DoCmb, &BorvTreeComboBox::SigActive, this, &LiveviewWidget::SlotDoChange);
    // The button shows the output's state, not its own: a click asks the server to switch.
    connect(m_DoTriggerBtn, &QPushButton::clicked, this, [this]() {
        const DigitalOutInfo *output = SelectedDigitalOut();
        m_DoTriggerBtn->setChecked(output && output->triggerState);
        SlotDoTrigger();
    });
    m_DoCmb->SetDefaultText(StrTable::LoadStr(StrTable::digital_output_digital_output));
    m_DoCmb->ShowDefaultText();
    if (!m_DoItems.isEmpty()) {
        for (const auto &output : qAsConst(m_DoItems)) {
            m_DoCmb->AddItem(output.first, output.second);
        }
        m_DoCmb->ShowDefaultText();
    }
    m_DoItems.clear();
    m_DoCmb->setEnabled(m_DoCmbEnabled);
    if (content->isVisible()) {
        m_DoCmb->show();
        m_DoTriggerBtn->show();
    }
    m_DoPanel->adjustSize();
}

BorvTreeComboBox *LiveviewWidget::DoCmb()
{
    MakeDoSelector();
    return m_DoCmb;
}

QPushButton *LiveviewWidget::DoTriggerBtn()
{
    MakeDoSelector();
    return m_DoTriggerBtn;
}

BorvTreeComboBox *LiveviewWidget::GetDoCmb() const
{
    return const_cast<LiveviewWidget *>(this)->DoCmb();
}

void LiveviewWidget::InitPanelAo()
{
    using LiveviewWidgetFile::SkinInt;
    m_AoPanel = new BorvPanel(m_ControlPanel);
    auto *content = new QWidget(m_AoPanel->GetBodyWidget());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_TOP), 0,
                               SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_BOTTOM));
    column->setSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_SPACING));
    content->adjustSize();
    m_AoPanel->SetContentWidget(content);
    // Collapsed at open, as the patrol panel is (InitPanelPatrol): the widgets come with the
    // first expansion, or when a cell's audio output control takes them.
    m_AoPanel->SetCollapse(true, false);
    connect(m_AoPanel->GetHeaderBtn(), &QAbstractButton::toggled, this, [this](bool collapsed) {
        if (!collapsed) {
            MakeAudioOutWidgets();
        }
    });
}

void LiveviewWidget::MakeAudioOutWidgets()
{
    using LiveviewWidgetFile::SkinInt;
    if (m_AoSrcCmb) {
        return;
    }
    Skin *skin = GetSkinInstance();
    QWidget *content = m_AoPanel->GetContentWidget();
    auto *column = static_cast<QVBoxLayout *>(content->layout());
    m_AoSrcCmb = new BorvTreeComboBox(content);
    m_AoSrcCmb->setFixedWidth(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::COMBOBOX_WIDTH));
    column->addWidget(m_AoSrcCmb);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(skin->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    row->setSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::AUDIO_OUT_PANEL_SPACING));
    m_TalkBtn = new QPushButton(content);
    m_TalkBtn->setFixedSize(skin->GetSize(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::BTN_AUDIO_SIZE));
    m_TalkBtn->setEnabled(false);
    m_TalkBtn->setCheckable(true);
    m_TalkBtn->setFocusPolicy(Qt::NoFocus);
    m_TalkBtn->setAutoRepeatInterval(100);
    auto image = [skin](int key) {
        return QStringLiteral("background-image: url(") +
               DpiUtils::GetImageDprReplacedPath(skin->GetPath(SKIN_MODULE::GENERAL, key), 0) +
               QStringLiteral("); ");
    };
    m_TalkBtn->setStyleSheet(
        QStringLiteral("QPushButton{") + image(SKIN_GENERAL::ROUND_MIC_BTN_NORMAL) +
        QStringLiteral(" background-repeat:no-repeat; background-position:center; border: 0px;}"
                       "QPushButton:hover:!pressed{") +
        image(SKIN_GENERAL::ROUND_MIC_BTN_HOVER) + QStringLiteral("}QPushButton:pressed{") +
        image(SKIN_GENERAL::ROUND_MIC_BTN_PRESSED) + QStringLiteral("}QPushButton:checked{") +
        image(SKIN_GENERAL::ROUND_MIC_BTN_PRESSED) + QStringLiteral("}QPushButton:disabled{") +
        image(SKIN_GENERAL::ROUND_MIC_BTN_DISABLED) + QStringLiteral("}"));
    m_VolumeBar = new QProgressBar(content);
    m_VolumeBar->setObjectName(QStringLiteral("VolumeBar"));
    m_VolumeBar->setRange(0, 30);
    m_VolumeBar->setValue(0);
    m_VolumeBar->setOrientation(Qt::Horizontal);
    m_VolumeBar->setTextVisible(false);
    m_VolumeBar->setFixedHeight(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PULSE_BAR_HEIGHT));
    m_AudioSlider = new QSlider(Qt::Horizontal, content);
    m_AudioSlider->setObjectName(QStringLiteral("AudioSlider"));
    // The pattern's progress takes the level bar's place (one of them shows): as wide as the bar,
    // so that its movement can be seen; the skin size is its height and least width.
    const QSize sliderSize = skin->GetSize(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::SLIDER_BAR_SIZE);
    m_AudioSlider->setFixedHeight(sliderSize.height());
    m_AudioSlider->setMinimumWidth(sliderSize.width());
    m_AudioSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_AudioSlider->setRange(0, 30);
    m_AudioSlider->setEnabled(false);
    m_AudioSlider->hide();
    row->addWidget(m_TalkBtn);
    row->addWidget(m_VolumeBar, 0, Qt::AlignVCenter);
    row->addWidget(m_AudioSlider, 0, Qt::AlignVCenter);
    column->addLayout(row);
    m_AoSrcCmb->SetDefaultText(StrTable::LoadStr(StrTable::audio_output_microphone));
    m_AoSrcCmb->ShowDefaultText();
    m_AoSrcCmb->setEnabled(m_AoSrcEnabled);
    m_TalkBtn->setToolTip(m_TalkTip);
    if (m_TalkDisabledLookOnly) {
        SetTalkDisabledLook();
    }
    if (content->isVisible()) {
        for (QWidget *part : {static_cast<QWidget *>(m_AoSrcCmb), static_cast<QWidget *>(m_TalkBtn),
                              static_cast<QWidget *>(m_VolumeBar)}) {
            part->show();
        }
    }
    m_AoPanel->adjustSize();
}

BorvTreeComboBox *LiveviewWidget::GetAoSrcCmb() const
{
    const_cast<LiveviewWidget *>(this)->MakeAudioOutWidgets();
    return m_AoSrcCmb;
}

QProgressBar *LiveviewWidget::GetVolumeBar() const
{
    const_cast<LiveviewWidget *>(this)->MakeAudioOutWidgets();
    return m_VolumeBar;
}

QSlider *LiveviewWidget::GetAudioSlider() const
{
    const_cast<LiveviewWidget *>(this)->MakeAudioOutWidgets();
    return m_AudioSlider;
}

void LiveviewWidget::SetTalkDisabledLook()
{
    const QString sheet = DpiUtils::GetImageDprReplacedPath(
        QStringLiteral(
            "QPushButton:disabled{border-image:url(:/ux/images/%x/button/icon_btn_round_mic_disabled.png);}"),
        0);
    // Setting a style sheet restyles the button even when it is the same one, and this runs at
    // every status change of the focused cell.
    if (m_TalkBtn->styleSheet() != sheet) {
        m_TalkBtn->setStyleSheet(sheet);
    }
}

void LiveviewWidget::InitContentLayout()
{
    using LiveviewWidgetFile::SkinInt;
    QBoxLayout *box = GetContentLayout(QBoxLayout::LeftToRight);
    const int margin = SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN);
    box->setContentsMargins(margin, margin, margin, margin);
    box->setSpacing(0);
    box->addWidget(m_LeftColumn, 0);
    box->addWidget(m_PlayerLayoutPanel, 1);

    const QMargins around = GetSkinInstance()->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_MARGIN);
    auto *column = new QVBoxLayout(m_LeftColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_LeftScroll, 1);
    auto *clockRow = new QHBoxLayout();
    clockRow->setContentsMargins(around.left(), 0, around.right(), around.bottom());
    clockRow->addWidget(m_Clock, 0);
    clockRow->addStretch(1);
    column->addLayout(clockRow, 0);
    // The scrolled part keeps the height it has in a window of the least size: a window fitted
    // to a smaller desktop (scale 2 on a full-HD screen) scrolls it, so its panels still open,
    // while the clock keeps its place at the column's foot.
    m_LeftPanel->setMinimumHeight(minimumHeight() - GetHeader()->minimumHeight() - 2 * margin - m_Clock->height() -
                                  around.bottom());

    auto *left = new QVBoxLayout(m_LeftPanel);
    left->setContentsMargins(around.left(), around.top(), around.right(), 0);
    left->setSpacing(0);
    left->addWidget(m_PtzPanel, 0, Qt::AlignHCenter);
    left->addSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PTZ_PANEL_BOTTOM_SPACING));
    left->addWidget(m_ControlPanel, 1);
}

void LiveviewWidget::InitLayoutEditor()
{
    if (m_LayoutEditor) {
        return;
    }
    m_LayoutEditor = new LiveviewLayoutEditor(this);
    connect(m_LayoutEditor, &LiveviewLayoutEditor::SigClose, this, &LiveviewWidget::SlotFinishLayoutEdit);
}

void LiveviewWidget::InitAlertPanel()
{
    if (m_AlertPanel) {
        return;
    }
    // Between the left column and the grid, under the column's shadow, where a panel made with
    // the window lies; it takes what the window would have given it while hidden.
    m_AlertPanel = new AlertPanel(GetContent());
    m_AlertPanel->hide();
    if (m_Shadow) {
        m_AlertPanel->stackUnder(m_Shadow);
    }
    if (m_AlertPanelExpand) {
        m_AlertPanel->SetPanelExpand(true);
    }
    if (!m_ShownLayoutJson.isNull()) {
        m_AlertPanel->SlotUpdateLayoutConf(m_ShownLayoutJson);
    }
    connect(this, &LiveviewWidget::SigUpdateLayoutConf, m_AlertPanel, &AlertPanel::SlotUpdateLayoutConf);
    connect(m_AlertPanel, &AlertPanel::SigToggleExpand, this, &LiveviewWidget::SlotUpdateAlertPanelUserSettings);
    QBoxLayout *box = GetContentLayout(QBoxLayout::LeftToRight);
    box->insertWidget(box->indexOf(m_PlayerLayoutPanel), m_AlertPanel, 0);
}

AlertPanel *LiveviewWidget::GetAlertPanel() const
{
    const_cast<LiveviewWidget *>(this)->InitAlertPanel();
    return m_AlertPanel;
}

void LiveviewWidget::SlotAlertChangedToPanel(bool blHighPriority)
{
    // A panel not made yet is a hidden one, whose updates are off: it would drop the notice.
    if (m_AlertPanel) {
        m_AlertPanel->SlotAlertChanged(blHighPriority);
    }
}

void LiveviewWidget::InitAlertWidget()
{
    if (m_AlertWidget) {
        return;
    }
    m_AlertWidget = new LiveviewAlertWidget(this);
    connect(m_AlertWidget, &LiveviewAlertWidget::SigAlertSettingsChanged, this,
            &LiveviewWidget::SlotAlertSettingsChanged);
    connect(m_AlertWidget, &LiveviewAlertWidget::SigAlertAdvancedChanged, this,
            &LiveviewWidget::SlotAlertAdvancedChanged);
    connect(this, &LiveviewWidget::SigUpdateLayoutConf, m_AlertWidget, &LiveviewAlertWidget::SlotUpdateLayoutConf);
    m_AlertWidget->hide();
    if (!m_ShownLayoutJson.isNull()) {
        m_AlertWidget->SetLayoutData(m_ShownLayoutJson);
    }
}

QWidget *LiveviewWidget::GenDivider() const
{
    // One pixel wide, it is all border: its colour fills it (from its palette, in place of a
    // style sheet of its own, which was worked out for each divider at every open).
    auto *divider = new QWidget;
    const QSize button = GetSkinInstance()->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_PANEL_BTN_SIZE);
    divider->setFixedSize(1, button.width());
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_PANEL_SPLIT_COLOR));
    divider->setPalette(palette);
    divider->setAutoFillBackground(true);
    return divider;
}

void LiveviewWidget::UpdateShadowGeometry()
{
    if (!m_Shadow || !m_LeftColumn) {
        return;
    }
    const int width = m_Shadow->width();
    m_Shadow->setGeometry(m_LeftColumn->geometry().right() + 1 - width, m_LeftColumn->geometry().top() + 3, width,
                          height());
    m_Shadow->raise();
}

void LiveviewWidget::resizeEvent(QResizeEvent *event)
{
    BorvAppWindow::resizeEvent(event);
    UpdateShadowGeometry();
}

void LiveviewWidget::SetUiTips()
{
    m_ShowInfoBtn->setToolTip(StrTable::LoadStr(StrTable::lumenbox_detail_info));
    m_VideoLabelBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_camera_info));
    m_EmapBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_emap));
    m_FixRatioBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_fix_aspect_ratio));
    m_FullScreenBtn->setToolTip(StrTable::LoadStr(StrTable::liveview_liveview_full_screen));
}

void LiveviewWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_liveview));
    m_LayoutPanel->SetTitle(StrTable::LoadStr(StrTable::liveview_liveview_layouts));
    m_AlertPanelBox->SetTitle(StrTable::LoadStr(StrTable::liveview_analytics_alert_title));
    m_StmPanel->SetTitle(StrTable::LoadStr(StrTable::camera_stream_profile_header));
    m_PatrolPanel->SetTitle(StrTable::LoadStr(StrTable::camera_camera_guard));
    m_DoPanel->SetTitle(StrTable::LoadStr(StrTable::digital_output_digital_output));
    m_AoPanel->SetTitle(StrTable::LoadStr(StrTable::audio_output_audio_output));
    m_LayoutEditorBtn->setText(StrTable::LoadStr(StrTable::event_event_management));
    m_AlertManagementBtn->setText(StrTable::LoadStr(StrTable::event_event_management));
    if (m_LayoutEditor) {
        m_LayoutEditor->RetranslateUi();
    }
    for (int row = 0; row < m_LayoutCmb->GetCount(); ++row) {
        const QString text = m_LayoutCmb->GetItemTextByIdx(row);
        const int mark = text.indexOf(QStringLiteral(" ("));
        if (mark >= 0) {
            m_LayoutCmb->SetItemText(row, text.left(mark) + QStringLiteral(" (") +
                                              StrTable::LoadStr(StrTable::vtry_common_default) + QLatin1Char(')'));
            break;
        }
    }
    m_AlertPanelToggleBtn->setText(StrTable::LoadStr(StrTable::liveview_analytics_alert_panel));
    if (m_AlertWidget) {
        m_AlertWidget->RetranslateUi();
    }
    if (m_AlertPanel) {
        m_AlertPanel->RetranslateUi();
    }
    m_StmTypeCmb->setItemText(0, StrTable::LoadStr(StrTable::camera_by_camera_settings));
    m_StmTypeCmb->setItemText(2, StrTable::LoadStr(StrTable::camera_profile_high_quality));
    m_StmTypeCmb->setItemText(3, StrTable::LoadStr(StrTable::camera_profile_balanced));
    if (m_StmTypeCmb->count() > 4) {
        m_StmTypeCmb->setItemText(4, StrTable::LoadStr(StrTable::camera_profile_low_bandwidth));
    }
    const QPair<BorvTreeComboBox *, StrTable::StringID> placeholders[] = {
        {m_PresetCmb, StrTable::camera_camera_preset},
        {m_PatrolCmb, StrTable::camera_camera_patrol},
        {m_DoCmb, StrTable::digital_output_digital_output},
        {m_AoSrcCmb, StrTable::audio_output_microphone}};
    for (const auto &p : placeholders) {
        if (!p.first) {
            continue;
        }
        p.first->SetDefaultText(StrTable::LoadStr(p.second));
        p.first->ShowDefaultText();
    }
    if (m_DoTriggerBtn) {
        m_DoTriggerBtn->setText(StrTable::LoadStr(StrTable::camera_start_trigger));
    }
    if (!m_TalkBtn) {
        if (!m_TalkTip.isEmpty()) {
            m_TalkTip = StrTable::LoadStr(StrTable::audio_output_check_mic_plug_correct);
        }
    } else if (!m_TalkBtn->toolTip().isEmpty()) {
        m_TalkBtn->setToolTip(StrTable::LoadStr(StrTable::audio_output_check_mic_plug_correct));
    }
    SetUiTips();
    for (BorvBaseView *view : m_Views) {
        view->RetranslateUi();
    }
    BorvAppWindow::RetranslateUi();
}

// ---- Activation and clean-up ----

void LiveviewWidget::Activate()
{
    if (m_Active) {
        return;
    }
    m_Active = true;
    m_LastVAAlertReloadTime = 0;
    m_AnalyticsTriggerTimer.start();

    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    TaskQueueMgr *tasks = TaskQueueMgr::GetInstance();
    BorvSrcList *sources = GlobalStore::GetSrcList();
    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    auto &c = m_ActiveConnections;
    if (layouts) {
        c << connect(layouts, &BorvLayoutInfo::SigLvLayoutModified, this, &LiveviewWidget::SlotUpdateLayout);
        c << connect(layouts, &BorvLayoutInfo::SigAutoLayoutLoadFailed, this, &LiveviewWidget::SlotAutoLayoutFailed);
    }
    if (tasks) {
        c << connect(tasks, &TaskQueueMgr::SigUpdateCamera, this, &LiveviewWidget::SlotCamUpdated);
        c << connect(tasks, &TaskQueueMgr::SigUpdateDOState, this, &LiveviewWidget::SlotDOUpdate);
    }
    if (sources) {
        c << connect(sources, &BorvSrcList::SigServerSynced, this, &LiveviewWidget::SlotDsUpdated);
        c << connect(sources, &BorvSrcList::SigSrcListUpdated, &m_AlertCtrlAgent, &AlertCtrlAgent::SlotRepeat);
        c << connect(sources, &BorvSrcList::SigEmapUpdated, &m_AlertCtrlAgent, &AlertCtrlAgent::SlotRepeat);
    }
    if (extra) {
        c << connect(extra, &BorvCamExtraCfg::SigCamPresetUpdated, this, &LiveviewWidget::SlotCamPresetUpdated);
        c << connect(extra, &BorvCamExtraCfg::SigCamPatrolUpdated, this, &LiveviewWidget::SlotCamPatrolUpdated);
    }
    if (iva) {
        c << connect(iva, &BorvIvaInfo::SigTaskUpdated, this, &LiveviewWidget::SlotIvaTaskUpdated);
        c << connect(iva, &BorvIvaInfo::SigUpdateAlertDetectType, &m_AlertCtrlAgent,
                     &AlertCtrlAgent::SlotUpdateAlertDetectTypeByQva);
    }
    if (CamStatusMgr *statuses = CamStatusMgr::GetInstance()) {
        c << connect(statuses, &CamStatusMgr::SigNeedToReloadAlert, this, &LiveviewWidget::SlotAlertChangedToPanel);
    }

    m_StmPanel->show();
    m_ControlPanel->SlotRefresh();

    if (m_StartFullScreen) {
        m_StartFullScreen = false;
        QMetaObject::invokeMethod(m_FullScreenBtn, "toggle", Qt::QueuedConnection);
    }

    PersonalLayoutUtils::LoadSetting(QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<LiveviewWidget>(this, &LiveviewWidget::LoadPanelSettingBack)));

    m_LayoutList = layouts ? layouts->GetLiveviewLayoutData() : Json::Value(Json::arrayValue);
    if (!m_LayoutList.isArray()) {
        m_LayoutList = Json::Value(Json::arrayValue);
    }
    UpdateLayoutCmb(false);
    // A restored layout that no longer exists gives way to the default one (the combo box
    // would select nothing and leave the window empty).
    const bool restored = m_RestorePending && IsLayoutExist(m_RestoreLayoutId);
    m_LayoutCmb->SetCurIdxByKey(restored ? m_RestoreLayoutId : GetDefaultLayoutId(), false);
    RestoreUserPreference();
    FetchAlertAdvSetting();
}

void LiveviewWidget::RestoreUserPreference()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    const Json::Value app = settings->GetAppJsonSetting(this);
    const Json::Value &panel = VTRYJson::MemberOrNull(app, "panel");
    if (!panel.isObject()) {
        return;
    }
    m_AlertPanelToggleBtn->setChecked(JsonIn(panel, "isShowAlertPanel", false));
    m_AlertPanelExpand = JsonIn(panel, "isAlertColExpanded", false);
    if (m_AlertPanel) {
        m_AlertPanel->SetPanelExpand(m_AlertPanelExpand);
    }
    SlotToggleAlertPanel();
}

void LiveviewWidget::CheckAndCleanUp()
{
    if (!m_Active) {
        return;
    }
    m_Active = false;
    InstanceCleanUp();
}

void LiveviewWidget::InstanceCleanUp()
{
    UnregisterCamStatusClient();
    ReleaseAudioOut();
    m_AudioOut = m_NullAudioOut;
    StopAllPlayer();
    m_AlertCtrlAgent.Stop();
    if (m_AlertPanel) {
        m_AlertPanel->EnableUpdate(false);
    }
    delete m_BeepCtrlAgent;
    m_BeepCtrlAgent = nullptr;
    for (BorvTreeComboBox *box : {static_cast<BorvTreeComboBox *>(m_LayoutCmb), m_PatrolCmb, m_PresetCmb, m_DoCmb,
                                  m_AoSrcCmb}) {
        if (box) {
            box->HideListWidget();
        }
    }
    if (m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) {
        m_Views[m_FocusIdx]->SetFocus(false, true);
    }
    SetupAlertPreviewTimer(true);
    m_AnalyticsTriggerTimer.stop();
    m_SeqTimer.stop();
    for (const QMetaObject::Connection &c : m_ActiveConnections) {
        disconnect(c);
    }
    m_ActiveConnections.clear();
    for (int &id : m_ReqIds) {
        if (id > 0) {
            AbortReq(id);
        }
        id = 0;
    }
    m_AutoLayoutReloading = false;
    m_AutoLayoutTimer.stop();
    m_JoystickAxisTimer.stop();
    m_TriggerDoAfterStatus = false;
    if (JoystickController *joystick = JoystickController::GetInstance()) {
        joystick->RemoveActiveWindow(this);
    }
}

void LiveviewWidget::ResetDefault()
{
    CheckAndCleanUp();
    m_LayoutConf.Clear();
    m_LayoutList = Json::Value(Json::arrayValue);
    m_CamDoCache.clear();
    m_PlayerLayoutPanel->SetOneScreenMode(false, -1);
    if (m_FullScreenBtn->isChecked()) {
        m_FullScreenBtn->setChecked(false);
    }
    SetButtonChecked(m_ShowInfoBtn, m_ShowInfo, true);
    SetButtonChecked(m_VideoLabelBtn, m_ShowVideoLabel, true);
    if (m_SeqPlayBtn) {
        SetButtonChecked(m_SeqPlayBtn, false, true);
    }
    for (BorvPanel *panel : {m_LayoutPanel, m_AlertPanelBox, m_StmPanel, m_PatrolPanel, m_DoPanel, m_AoPanel}) {
        m_ControlPanel->SetCollapse(panel, true);
    }
    m_FocusIdx = -1;
    // Nothing of the previous user or layout is left for the pool's next taker (and nothing is
    // saved for the user who leaves).
    m_AlertPanelToggleBtn->setChecked(false);
    m_AlertAdvSetting = Json::Value();
    m_ShownLayoutJson = Json::Value();
    if (m_AlertWidget) {
        m_AlertWidget->SetLayoutData(Json::Value());
    }
    if (m_AlertPanel) {
        m_AlertPanel->hide();
        m_AlertPanel->EnableUpdate(false);
        m_AlertPanel->ClearEvents();
        m_AlertPanel->SlotUpdateLayoutConf(Json::Value());
    }
    m_SubLayoutList.clear();
    // The audio sources were listed by the control of a cell that goes below; the control of
    // a cell bound after the next opening lists them again (up to a thousand patterns, about
    // half a megabyte of rows).
    for (BorvTreeComboBox *box : {m_SeqLayoutCmb, m_AlertLayoutCmb, m_AoSrcCmb}) {
        if (box) {
            box->ClearItem();
        }
    }
    SetSeqLayoutCmbVisible(false);
    SetAlertLayoutCmbVisible(false);
    m_RestorePending = false;
    m_RestoreLayoutId = -1;
    m_PlayerLayoutPanel->UpdateLayout(QList<LayoutLocationInfo>());
    m_ViewChnKeys.clear();
    // A window waiting in the pool holds no cells: their players, pictures and timers go, and
    // the next layout shown makes its cells anew.
    m_Views.clear();
    for (auto it = m_ViewPool.begin(); it != m_ViewPool.end(); ++it) {
        for (BorvBaseView *view : it.value()) {
            if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
                live->SetChannelConf(nullptr);
            }
            delete view;
        }
    }
    m_ViewPool.clear();
    m_PoolTaken.clear();
    m_SpareTimer.stop();
    CancelHeldPlay();
    m_CurChnConf = LayoutChnConf();
    BorvAppWindow::ResetDefault();
    m_JoystickPtzMode = false;
    m_CurLayoutId = -1;
    m_LayoutCmb->ClearItem();
}

void LiveviewWidget::ResetVariable()
{
    m_CurLayoutId = -1;
    m_LayoutList = Json::Value(Json::arrayValue);
}

// ---- Restore and launch ----

Json::Value LiveviewWidget::GetRestoreParam()
{
    Json::Value params(Json::objectValue);
    params["layoutIdx"] = m_CurLayoutId;
    params["focusView"] = m_FocusIdx;
    params["fullscreen"] = IsFullScreen();
    params["singleViewMode"] = m_PlayerLayoutPanel->IsOneScreenMode();
    params["fixAspectRatio"] = m_FixRatioBtn->isChecked();
    params["showInfoBar"] = m_ShowInfoBtn->isChecked();
    return params;
}

void LiveviewWidget::Restore(const Json::Value &params)
{
    m_RestoreLayoutId = JsonIn(params, "layoutIdx", -1);
    const int focus = JsonIn(params, "focusView", 0);
    m_FocusIdx = focus == -1 ? 0 : focus;
    m_RestoreFullScreen = JsonIn(params, "fullscreen", false);
    m_RestoreOneScreen = JsonIn(params, "singleViewMode", false);
    m_RestorePending = true;
}

void LiveviewWidget::SetDefAppPref(int preference)
{
    if (preference & 1) {
        m_StartFullScreen = true;
    }
    if (preference & 2) {
        m_StartAlertPanel = true;
    }
}

void LiveviewWidget::LaunchCustom(const Json::Value &launch)
{
    CheckLayoutValid(JsonIn(VTRYJson::MemberOrNull(launch, "param"), "itemId", -100));
}

void LiveviewWidget::LaunchAppFromClientMgrConfig(const Json::Value &config)
{
    const int layoutId = JsonIn(config, "layoutId", -1);
    if (layoutId != -1) {
        Json::Value launch(Json::objectValue);
        launch["param"]["itemId"] = layoutId;
        LaunchCustom(launch);
    }
    const int fullScreen = JsonIn(config, "fullscreen", -1);
    if (fullScreen != -1) {
        m_FullScreenBtn->setChecked(fullScreen == 1);
    }
    const int alertPanel = JsonIn(config, "alertPanel", -1);
    if (alertPanel != -1) {
        m_AlertPanelToggleBtn->setChecked(alertPanel == 1);
        SlotToggleAlertPanel();
    }
    m_PlayerLayoutPanel->UpdateVoWidgetRect();
}

// ---- Closing ----

void LiveviewWidget::SlotCheckClose()
{
    const bool priv = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_MANUAL_RECORDING);
    const bool running = ContainManualRecordView();
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG,
             "Has manual record privilege = [%d], contain manual record view = [%d]", priv, running);
    if (IsSequencableLayoutDisableUi() || !(priv && running)) {
        m_PlayerLayoutPanel->NotifyChangeLayout();
        BorvAppWindow::SlotCheckClose();
        return;
    }
    auto *ask = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_LIVEVIEW, QList<BorvDevInfo>());
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, &LiveviewWidget::SlotStopManualRecording);
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, &BorvAppWindow::SlotClose);
    connect(ask, &ManualRecordConfirmWindow::SigKeepManualRecording, this, &BorvAppWindow::SlotClose);
    ask->ShowAsModalWindow(this);
}

// ---- Display options ----

void LiveviewWidget::SetButtonChecked(QAbstractButton *button, bool checked, bool silent)
{
    const bool was = button->blockSignals(silent);
    button->setChecked(checked);
    button->blockSignals(was);
}

void LiveviewWidget::SlotShowInfo(bool on)
{
    m_PlayerLayoutPanel->ShowInfoBar(on);
    SlotUpdateAppState();
    if (on != m_ShowInfo) {
        PersonalLayoutUtils::SaveShowInfo(LAYOUT_APP_LIVEVIEW, on);
        m_ShowInfo = on;
    }
}

void LiveviewWidget::SlotShowVideoLabel(bool on)
{
    m_PlayerLayoutPanel->ShowVideoLabel(on);
    if (on != m_ShowVideoLabel) {
        PersonalLayoutUtils::SaveShowVideoLabel(LAYOUT_APP_LIVEVIEW, on);
        m_ShowVideoLabel = on;
    }
}

void LiveviewWidget::SlotFixRatio(bool on)
{
    m_PlayerLayoutPanel->SetFixedRatio(on);
    SlotUpdateAppState();
    if (on != m_FixRatio) {
        PersonalLayoutUtils::SaveFixedRatio(LAYOUT_APP_LIVEVIEW, on);
        m_FixRatio = on;
    }
}

void LiveviewWidget::LoadPanelSettingBack(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    if (!ok) {
        return;
    }
    m_FixRatio = JsonIn(data, "liveview_fixed_ratio", false);
    m_ShowInfo = JsonIn(data, "liveview_info", false);
    m_ShowVideoLabel = JsonIn(data, "liveview_showvideolabel", false);
    m_FixRatioBtn->setChecked(m_FixRatio);
    m_ShowInfoBtn->setChecked(m_ShowInfo);
    m_VideoLabelBtn->setChecked(m_ShowVideoLabel);
}

void LiveviewWidget::SlotFullScreen(bool on)
{
    // Leaving is SetFullScreenStyle's: it ends the main dialog's full screen too.
    if (MainDialogBase *main = GetMainDialog(); main && on) {
        main->ShowFullScreen(true);
    }
    SetFullScreenStyle(on);
}

void LiveviewWidget::SetFullScreenStyle(bool on)
{
    // Whoever ends the full screen (the button, the window manager, the joystick's settings
    // window), the main dialog leaves it too: the button never reads "off" over a full screen.
    if (!on) {
        if (MainDialogBase *main = GetMainDialog()) {
            main->ShowFullScreen(false);
        }
    }
    if (on == IsFullScreen()) {
        return;
    }
    BorvAppWindow::SetFullScreenStyle(on);
    m_LeftColumn->setVisible(!on);
    m_Shadow->setVisible(!on);
    SetButtonChecked(m_FullScreenBtn, on, true);
}

void LiveviewWidget::Abort()
{
    m_FullScreenBtn->setChecked(false);
}

void LiveviewWidget::SlotSwitchOneScreenMode()
{
    m_PlayerLayoutPanel->SetOneScreenMode(!m_PlayerLayoutPanel->IsOneScreenMode(), m_FocusIdx);
}

void LiveviewWidget::SlotOneScreenModeChanged(bool on)
{
    const int type = GetLayoutType(m_CurLayoutId);
    if (type == LAYOUT_TYPE_SEQUENCE) {
        if (on) {
            if (!m_SeqPaused) {
                SetButtonChecked(SeqPlayBtn(), true, true);
                SetSeqLayoutPlay(false);
            }
        } else {
            SetButtonChecked(SeqPlayBtn(), m_SeqPaused, true);
            SetSeqLayoutPlay(!m_SeqPaused);
        }
    } else if (type == LAYOUT_TYPE_ALERT) {
        if (on && m_AlertLayoutPaused) {
            return;
        }
        SetButtonChecked(AlertLayoutBtn(), on ? true : m_AlertLayoutPaused, true);
    }
}

// ---- Input and focus ----

void LiveviewWidget::KeyPress(int key)
{
    // While the layout list is open, what is typed is its search, not a shortcut.
    if (key != Qt::Key_Escape && m_LayoutCmb && m_LayoutCmb->GetListWidget()->isVisible()) {
        return;
    }
    switch (key) {
    case Qt::Key_Space:
        SeqPlayBtn()->click();
        break;
    case Qt::Key_F:
        m_FixRatioBtn->toggle();
        break;
    case Qt::Key_I:
        m_ShowInfoBtn->toggle();
        break;
    case Qt::Key_Escape:
        m_FullScreenBtn->setChecked(false);
        break;
    default:
        m_PlayerLayoutPanel->MoveFocus(key);
        break;
    }
}

void LiveviewWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && !IsMasking()) {
        m_FullScreenBtn->setChecked(false);
    }
}

void LiveviewWidget::SetFocus(bool focus)
{
    BorvAppWindow::SetFocus(focus);
    JoystickController *joystick = JoystickController::GetInstance();
    if (!joystick) {
        return;
    }
    if (focus) {
        joystick->SetActiveWindow(this, SLOT(SlotJoystickAxis(QList<int>)),
                                  SLOT(SlotJoystickButton(JOYSTICK_SETTING_ITEM, int)));
        // The settings window opens out of full screen.
        connect(joystick, &JoystickController::SigToggleFullScreen, m_FullScreenBtn, &QPushButton::setChecked,
                Qt::UniqueConnection);
        SetJoystickView(m_FocusIdx, m_JoystickPtzMode);
    } else {
        disconnect(joystick, &JoystickController::SigToggleFullScreen, m_FullScreenBtn, &QPushButton::setChecked);
        joystick->RemoveActiveWindow(this);
        RemoveJoystickView(m_FocusIdx);
    }
}

void LiveviewWidget::SetFocusVisible(bool visible)
{
    m_PlayerLayoutPanel->SetFocusWidgetVisible(visible);
}

QRect LiveviewWidget::MouseHideRegion() const
{
    const QRect grid(m_PlayerLayoutPanel->mapToGlobal(QPoint(0, 0)), m_PlayerLayoutPanel->size());
    if (!m_AlertPanel || !m_AlertPanel->isVisible()) {
        return grid;
    }
    const QRect alert(m_AlertPanel->mapToGlobal(QPoint(0, 0)), m_AlertPanel->size());
    return alert.united(grid);
}

// ---- Embedded layout editor ----

void LiveviewWidget::SlotShowLayoutEditor()
{
    InitLayoutEditor();
    m_LayoutEditor->SetInitSelectLayoutId(m_LayoutCmb->GetCurrentKey().toInt());
    m_LayoutEditor->LoadLayout(true);
    m_LayoutEditor->ShowAsModalWindow(this);
    m_LayoutEditor->SetAppFixedRatio(m_FixRatio);
    m_LayoutEditor->SetAutoUpdate();
}

void LiveviewWidget::SlotFinishLayoutEdit()
{
    UpdateLayoutCmb(false);
}

bool LiveviewWidget::IsLayoutEditorVisible() const
{
    return m_LayoutEditor && !m_LayoutEditor->isHidden();
}

// ---- Layout list ----

bool LiveviewWidget::IsLayoutExist(int id) const
{
    bool found = false;
    if (id >= 0) {
        GetLayoutIdx(id, found);
    }
    return found;
}

int LiveviewWidget::GetLayoutIdx(int id, bool &found) const
{
    found = false;
    if (m_LayoutList.isArray()) {
        for (Json::ArrayIndex i = 0; i < m_LayoutList.size(); ++i) {
            if (JsonIn(m_LayoutList[i], "id", -1) == id) {
                found = true;
                return static_cast<int>(i);
            }
        }
    }
    return 0;
}

Json::Value LiveviewWidget::GetLayoutJsonInfo(int id) const
{
    return GetLayoutJsonRef(id);
}

const Json::Value &LiveviewWidget::GetLayoutJsonRef(int id) const
{
    static const Json::Value none(Json::objectValue);
    bool found = false;
    const int idx = GetLayoutIdx(id, found);
    if (!m_LayoutList.isArray() || m_LayoutList.empty()) {
        return none;
    }
    return m_LayoutList[static_cast<Json::ArrayIndex>(idx)];
}

int LiveviewWidget::GetLayoutType(int id) const
{
    // Read in place: the type is asked for at every status change of the focused cell.
    return JsonIn(GetLayoutJsonRef(id), "type", -1);
}

int LiveviewWidget::GetDefaultLayoutId() const
{
    int id = 0;
    if (m_LayoutList.isArray()) {
        for (const Json::Value &layout : m_LayoutList) {
            if (JsonIn(layout, "isDefault", false)) {
                id = JsonIn(layout, "id", 0);
            }
        }
    }
    return id;
}

int LiveviewWidget::GetCurLayoutId() const
{
    return m_LayoutCmb->GetCurrentKey().toInt();
}

int LiveviewWidget::GetDisplayLayoutId() const
{
    const int type = GetLayoutType(m_CurLayoutId);
    if (type == LAYOUT_TYPE_SEQUENCE) {
        return (m_SeqPos >= 0 && m_SeqPos < m_SubLayoutList.size()) ? m_SubLayoutList[m_SeqPos] : m_CurLayoutId;
    }
    if (type == LAYOUT_TYPE_ALERT) {
        return (m_AlertCurPos >= 0 && m_AlertCurPos < m_SubLayoutList.size()) ? m_SubLayoutList[m_AlertCurPos]
                                                                               : m_CurLayoutId;
    }
    return m_CurLayoutId;
}

void LiveviewWidget::SortLayoutList()
{
    if (!m_LayoutList.isArray() || m_LayoutList.empty()) {
        return;
    }
    std::vector<Json::Value> rest;
    for (Json::ArrayIndex i = 1; i < m_LayoutList.size(); ++i) {
        rest.push_back(m_LayoutList[i]);
    }
    std::stable_sort(rest.begin(), rest.end(), &LayoutUtils::LayoutCmbCompare);
    Json::Value sorted(Json::arrayValue);
    sorted.append(m_LayoutList[0u]);
    for (Json::Value &layout : rest) {
        sorted.append(std::move(layout));
    }
    m_LayoutList = std::move(sorted);
}

void LiveviewWidget::UpdateLayoutCmb(bool apply)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Got #[%d] layout item in list.",
             m_LayoutList.isArray() ? static_cast<int>(m_LayoutList.size()) : 0);
    SortLayoutList();
    m_LayoutCmb->ClearItem();
    const int defaultId = GetDefaultLayoutId();
    if (m_LayoutList.isArray()) {
        for (const Json::Value &layout : m_LayoutList) {
            QString text = QString::fromStdString(JsonIn(layout, "name", ""));
            const int id = JsonIn(layout, "id", -1);
            if (id == defaultId) {
                text += QStringLiteral(" (") + StrTable::LoadStr(StrTable::vtry_common_default) + QLatin1Char(')');
            }
            m_LayoutCmb->AddItem(text, id, true, true);
            if (id == 0) {
                m_LayoutCmb->AddSeparator();
            }
            VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Push layout into list: id=[%d] name=[%s]", id,
                     text.toUtf8().constData());
        }
    }
    if (!apply) {
        m_LayoutCmb->SetCurIdxByKey(m_CurLayoutId, true);
        return;
    }
    const int target = (m_CurLayoutId >= 0 && IsLayoutExist(m_CurLayoutId)) ? m_CurLayoutId : defaultId;
    if (m_LayoutCmb->GetCount() > 0 && target >= 0) {
        ChangeLayout(target, LAYOUT_CHANGE_USER);
    }
}

// ---- The user's switch ----

void LiveviewWidget::SlotLayoutChange(int index)
{
    const int id = m_LayoutCmb->GetItemKeyByIdx(index).toInt();
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Layout changed, index = [%d], layout id = [%d]", index, id);
    if (id == m_CurLayoutId) {
        m_LayoutCmb->CommitChange();
        return;
    }
    const bool priv = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_MANUAL_RECORDING);
    const bool running = ContainManualRecordView();
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG,
             "Has manual record privilege = [%d], contain manual record view = [%d]", priv, running);
    if (!(priv && running)) {
        PostLayoutCmbIndexChanged(id);
        return;
    }
    auto *ask = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_LIVEVIEW, QList<BorvDevInfo>());
    ask->SetLayoutId(id);
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, &LiveviewWidget::SlotStopManualRecording);
    connect(ask, &ManualRecordConfirmWindow::SigCancel, this, &LiveviewWidget::SlotRevertLayoutChange);
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, &LiveviewWidget::SlotConfirmLayoutChange);
    connect(ask, &ManualRecordConfirmWindow::SigKeepManualRecording, this, &LiveviewWidget::SlotConfirmLayoutChange);
    ask->ShowAsModalWindow(this);
}

void LiveviewWidget::SlotConfirmLayoutChange()
{
    auto *ask = qobject_cast<ManualRecordConfirmWindow *>(sender());
    const int id = ask ? ask->GetLayoutId() : 0;
    const bool was = m_LayoutCmb->blockSignals(true);
    PostLayoutCmbIndexChanged(id);
    m_LayoutCmb->blockSignals(was);
}

void LiveviewWidget::SlotRevertLayoutChange()
{
    const bool was = m_LayoutCmb->blockSignals(true);
    m_LayoutCmb->Revert();
    m_LayoutCmb->blockSignals(was);
}

void LiveviewWidget::PostLayoutCmbIndexChanged(int id)
{
    m_LayoutCmb->CommitChange();
    m_PlayerLayoutPanel->NotifyChangeLayout();
    UserLogger::SendLog(kLayoutSwitchLogType, 0, m_LayoutCmb->GetCurrentText(), QString(), QString(), QString());
    if (id == 0) {
        emit SigMask();
        if (BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo()) {
            layouts->ReloadAutoLayout();
        }
        m_AutoLayoutReloading = true;
        m_AutoLayoutTimer.start();
    }
    ChangeLayout(id, LAYOUT_CHANGE_USER);
}

bool LiveviewWidget::ChangeLayout(int id, LAYOUT_CHANGE_MODE mode)
{
    SetupAlertPreviewTimer(true);
    m_CamDoCache.clear();
    if (id == -1) {
        SetSeqLayoutCmbVisible(false);
        SetAlertLayoutCmbVisible(false);
        return false;
    }
    if (m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) {
        m_Views[m_FocusIdx]->SetFocus(false, true);
    }
    if (mode == LAYOUT_CHANGE_USER) {
        m_CurLayoutId = id;
        SlotUpdateAppState();
        m_LayoutCmb->SetCurIdxByKey(id, false);
        m_AlertRevertTimer.stop();
        m_AlertPendingPos = -1;
    }
    // Only a sequence or alert layout reads its members' list; the current layout gives its
    // type and interval. A layout's copy holds all of its channels.
    const Json::Value &current = GetLayoutJsonRef(m_CurLayoutId);
    const int type = JsonIn(current, "type", -1);
    const int interval = JsonIn(current, "interval", 10);
    const bool isSeq = type == LAYOUT_TYPE_SEQUENCE;
    const bool isAlert = type == LAYOUT_TYPE_ALERT;
    m_SeqTimer.stop();
    m_PlayerLayoutPanel->SetOneScreenMode(false, -1);

    bool result = false;
    const bool skip = (mode == LAYOUT_CHANGE_SEQ && !isSeq) || (mode == LAYOUT_CHANGE_ALERT && !isAlert);
    if (!skip) {
        if (mode == LAYOUT_CHANGE_USER && (isSeq || isAlert)) {
            m_SubLayoutList.clear();
            BorvTreeComboBox *row = isSeq ? SeqLayoutCmb() : AlertLayoutCmb();
            row->ClearItem();
            // A copy: the combo box's items are added while its channels are walked.
            const Json::Value target = GetLayoutJsonInfo(id);
            QSet<int> taken;
            const Json::Value &channels = VTRYJson::MemberOrNull(target, "Channels");
            if (channels.isArray()) {
                for (const Json::Value &channel : channels) {
                    const int sub = JsonIn(channel, "id", -1);
                    if (!IsLayoutExist(sub) || taken.contains(sub)) {
                        continue;
                    }
                    const Json::Value &member = GetLayoutJsonRef(sub);
                    const int memberType = JsonIn(member, "type", -1);
                    if (memberType == LAYOUT_TYPE_SEQUENCE || memberType == LAYOUT_TYPE_NONE) {
                        continue;
                    }
                    const QString name = QString::fromStdString(JsonIn(member, "name", ""));
                    m_SubLayoutList.append(sub);
                    row->AddItem(name, sub, true, true);
                    taken.insert(sub);
                }
            }
            if (isSeq) {
                m_SeqPos = -1;
                m_SeqTimer.setInterval(interval * 1000);
                SetButtonChecked(SeqPlayBtn(), false, true);
                m_SeqPaused = false;
                SlotChangeSeqLayout();
            } else {
                m_AlertHomePos = 0;
                m_AlertCurPos = -1;
                m_AlertRevertTimer.setInterval(interval * 1000);
                SetButtonChecked(AlertLayoutBtn(), false, true);
                m_AlertLayoutPaused = false;
                ChangeAlertLayout(m_AlertHomePos);
            }
        } else {
            if (mode == LAYOUT_CHANGE_USER) {
                m_SubLayoutList.clear();
                if (m_SeqLayoutCmb) {
                    m_SeqLayoutCmb->ClearItem();
                }
                m_SeqPos = -1;
            }
            if (mode == LAYOUT_CHANGE_SEQ && !(m_SeqPlayBtn && m_SeqPlayBtn->isChecked())) {
                m_SeqTimer.start();
            }
            UnregisterCamStatusClient();
            StopAllPlayer();
            if (!(m_CurLayoutId == 0 && m_AutoLayoutReloading)) {
                SlotDoNewLayoutConfig();
                result = true;
            }
            SetButtonChecked(m_FixRatioBtn, m_FixRatio, false);
        }
    }
    SetSeqLayoutCmbVisible(isSeq);
    SetAlertLayoutCmbVisible(isAlert);
    return result;
}

void LiveviewWidget::SlotDoNewLayoutConfig()
{
    UpdateCurLayoutView(true, QSet<int>());
    if (m_RestorePending) {
        m_RestorePending = false;
        m_PlayerLayoutPanel->SetFocusView(m_FocusIdx, false);
        m_PlayerLayoutPanel->SetOneScreenMode(m_RestoreOneScreen, m_FocusIdx);
        m_FullScreenBtn->setChecked(m_RestoreFullScreen);
        m_FixRatioBtn->setChecked(m_FixRatio);
        m_ShowInfoBtn->setChecked(m_ShowInfo);
        m_VideoLabelBtn->setChecked(m_ShowVideoLabel);
        m_StartAlertPanel = false;
        return;
    }
    if (m_StartAlertPanel) {
        m_AlertPanelToggleBtn->setChecked(true);
        SlotToggleAlertPanel();
    }
    SlotShowInfo(m_ShowInfo);
    SlotShowVideoLabel(m_ShowVideoLabel);
    SlotFixRatio(m_FixRatio);
    m_StartAlertPanel = false;
}

// ---- Shortcut check ----

void LiveviewWidget::CheckLayoutValid(int id)
{
    emit SigMask();
    int &pending = m_ReqIds[REQ_LAYOUT_CHECK];
    if (pending > 0) {
        AbortReq(pending);
    }
    pending = 0;
    Json::Value params(Json::objectValue);
    params["layoutId"] = id;
    pending = SendWebApi(QStringLiteral("BORV.Vantory.Layout"), QStringLiteral("CheckLayoutValid"), 2, 0, params,
                         QSharedPointer<Destructible>(new IdHolder(id)),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveviewWidget>(
                             this, &LiveviewWidget::CheckLayoutValidCallback)),
                         nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void LiveviewWidget::CheckLayoutValidCallback(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible> owner)
{
    const bool valid = CustomShortcutLauncher::ShowMsgIfShortcutInvalid(this, ok, data);
    emit SigUnmask();
    m_ReqIds[REQ_LAYOUT_CHECK] = 0;
    int target = GetDefaultLayoutId();
    if (valid) {
        auto *holder = dynamic_cast<IdHolder *>(owner.data());
        target = holder ? holder->GetId() : 0;
    }
    if (target >= 0) {
        m_LayoutCmb->SetCurIdxByKey(target, true);
        ChangeLayout(target, LAYOUT_CHANGE_USER);
        UserLogger::SendLog(kLayoutSwitchLogType, 0, m_LayoutCmb->GetCurrentText(), QString(), QString(), QString());
    }
}

// ---- From layout JSON to the displayed configuration ----

void LiveviewWidget::ApplyNewLayoutSettings(Json::Value &layout)
{
    LayoutConf conf;
    PrepareNewLayoutConf(layout, conf);
    m_LayoutConf = conf;
}

void LiveviewWidget::ResetInvalidCameraGroup(Json::Value &layout)
{
    const int group = JsonIn(layout, "camGrpId", -1);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (group >= 0 && layout.isObject() && !(sources && sources->GetGroupSrcMap().contains(group))) {
        layout["Channels"] = Json::Value(Json::arrayValue);
        layout["type"] = 1;
    }
}

void LiveviewWidget::FetchLayoutDetailChList(Json::Value &channels)
{
    if (!channels.isArray()) {
        return;
    }
    for (Json::Value &channel : channels) {
        LiveviewUtils::FillCamInfoByGblStore(channel);
    }
    if (JournalSender::GetInstance()) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "jsonChList = %s", VTRYJson::Write(channels, true).c_str());
    }
}

void LiveviewWidget::PrepareNewLayoutConf(Json::Value &layout, LayoutConf &conf)
{
    if (!layout.isObject()) {
        return;
    }
    ResetInvalidCameraGroup(layout);
    const int type = JsonIn(layout, "type", -1);
    conf.type = type;
    conf.emapId = JsonIn(layout, "emapid", 0);
    conf.chnPosList =
        QString::fromStdString(GetChnPosListStr(type, VTRYJson::MemberOrNull(layout, "customPosList")));
    if (!VTRYJson::MemberOrNull(layout, "Channels").isArray()) {
        return;
    }
    Json::Value &channels = layout["Channels"];
    FetchLayoutDetailChList(channels);
    if (LayoutUtils::IsLayoutTypeSupported(type, false, false)) {
        const BorvServerList *servers = GlobalStore::GetServerList();
        for (const Json::Value &channel : channels) {
            if (JournalSender::GetInstance()) {
                VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "jsonCh = %s", VTRYJson::Write(channel, true).c_str());
            }
            const int crvId = JsonIn(channel, "crvId", 0);
            const int location = JsonIn(channel, "location", 0);
            LayoutChnConf chn;
            if (!FillChannelInfoByJson(crvId, chn, channel)) {
                continue;
            }
            const bool regionOk = LiveviewUtils::IsRegionSupported(chn.fisheyeRegion.mountType, chn.fisheyeRegion.type);
            const bool serverOk = (servers && servers->IsServEnabled(crvId)) ||
                                  static_cast<int>(chn.itemType) == LAYOUT_ITEM_IPSPEAKER_GRP;
            if (regionOk && serverOk) {
                conf.channels.insert(location, chn);
            }
        }
    }
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "PrepareLayout: Type=[%d] PostList=[%s]", type,
             conf.chnPosList.toUtf8().constData());
}

// ---- Cells ----

int LiveviewWidget::GetPooledViewCount() const
{
    int count = 0;
    for (const QList<BorvBaseView *> &views : m_ViewPool) {
        count += views.size();
    }
    return count;
}

BorvBaseView *LiveviewWidget::TakeViewFromPool(VIEW_TYPE type, QMap<int, int> &taken)
{
    QList<BorvBaseView *> &pool = m_ViewPool[type];
    const int n = taken.value(type, 0);
    taken[type] = n + 1;
    if (n < pool.size()) {
        return pool[n];
    }
    BorvBaseView *view = BorvBaseView::CreateView(type, m_PlayerLayoutPanel);
    pool.append(view);
    return view;
}

void LiveviewWidget::SetSpareKeepMs(int ms)
{
    LiveviewWidgetFile::g_spareKeepMs = ms;
}

void LiveviewWidget::DropSpareCells()
{
    const int before = GetPooledViewCount();
    TrimViewPool(m_PoolTaken, 0);
    if (GetPooledViewCount() < before) {
        ProcessMemory::GiveBack();
    }
}

void LiveviewWidget::TrimViewPool(const QMap<int, int> &taken, int spares)
{
    int spare = 0;
    for (auto it = m_ViewPool.begin(); it != m_ViewPool.end(); ++it) {
        QList<BorvBaseView *> &pool = it.value();
        const int used = taken.value(it.key(), 0);
        // Spares of this kind kept while the budget lasts; the others go from the end of the
        // list, so that the n-th cell of a kind stays the n-th pooled one.
        const int keep = used + qMax(0, qMin(pool.size() - used, spares - spare));
        spare += keep - used;
        while (pool.size() > keep) {
            BorvBaseView *view = pool.takeLast();
            ConnectToView(view, false);
            delete view;
        }
    }
}

BorvBaseView *LiveviewWidget::ViewOfChannel(int chn) const
{
    const int pos = m_ViewChnKeys.indexOf(chn);
    return (pos >= 0 && pos < m_Views.size()) ? m_Views[pos] : nullptr;
}

void LiveviewWidget::UpdateCurLayoutView(bool full, const QSet<int> &chns)
{
    const int displayId = GetDisplayLayoutId();
    Json::Value layout = GetLayoutJsonInfo(displayId);
    ApplyNewLayoutSettings(layout);
    bool found = false;
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "UpdateCurLayoutView start. idx=[%d]", GetLayoutIdx(displayId, found));
    if (JournalSender::GetInstance()) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "jsonNewLayout = %s", VTRYJson::Write(layout, true).c_str());
    }
    UnregisterCamStatusClient();
    m_LayoutCmb->SetCurIdxByKey(m_CurLayoutId, true);
    UpdateView(full, chns);
    UpdatePanelItem();
    RegisterCamStatusClient();
    // Kept once for both panels made later: a copy holds every channel of the layout.
    m_ShownLayoutJson = std::move(layout);
    emit SigUpdateLayoutConf(m_ShownLayoutJson);
    SetupAlertPreviewTimer(GetLayoutType(m_CurLayoutId) == LAYOUT_TYPE_SEQUENCE);
}

void LiveviewWidget::UpdateView(bool full, const QSet<int> &chns)
{
    m_AlertCtrlAgent.Stop();
    const int type = GetLayoutType(GetDisplayLayoutId());
    if (full) {
        delete m_BeepCtrlAgent;
        m_BeepCtrlAgent = nullptr;
        CheckAlertBeepSetting();
        const int cellsBefore = m_Views.size();
        HideViewBeforeUpdate(true, chns);
        ConfigLocationView(type);
        SetAlertConfToAgent();
        CancelHeldPlay();
        if (m_Views.size() < cellsBefore) {
            PlayAllPlayerAfterStops();
        } else {
            PlayAllPlayer();
        }
    } else {
        // The operator's cell keeps the focus through a refresh of some of its channels.
        const int focusedKey =
            m_FocusIdx >= 0 && m_FocusIdx < m_ViewChnKeys.size() ? m_ViewChnKeys[m_FocusIdx] : -1;
        StopCamPlayer(chns);
        HideViewBeforeUpdate(false, chns);
        ConfigLocationView(type);
        const int focused = m_ViewChnKeys.indexOf(focusedKey);
        if (focusedKey >= 0 && focused >= 0 && focused < m_Views.size() &&
            m_PlayerLayoutPanel->GetFocusView() != m_Views[focused]) {
            m_PlayerLayoutPanel->SetFocusView(focused, true);
        }
        SetAlertConfToAgent();
        if (m_PlayHeld) {
            // The held start plays every cell as the layout is then.
            if (GetLayoutType(m_CurLayoutId) != LAYOUT_TYPE_SEQUENCE) {
                m_AlertCtrlAgent.Start();
            }
            return;
        }
        // Camera-group cells always start again: their members may be what changed.
        QSet<int> restart = chns;
        for (auto it = m_LayoutConf.channels.constBegin(); it != m_LayoutConf.channels.constEnd(); ++it) {
            if (it.value().itemType == LAYOUT_ITEM_CAM_GROUP) {
                restart.insert(it.key());
            }
        }
        PlayCamPlayer(restart);
    }
    if (GetLayoutType(m_CurLayoutId) != LAYOUT_TYPE_SEQUENCE) {
        m_AlertCtrlAgent.Start();
    }
}

void LiveviewWidget::UpdateViewForCamUpdate(const QSet<int> &chns)
{
    UpdateCurLayoutView(false, chns);
}

void LiveviewWidget::UpdateViewForDsUpdate(const QSet<int> &chns)
{
    UpdateCurLayoutView(false, chns);
}

void LiveviewWidget::UpdateViewForIvaUpdate(const QSet<int> &chns)
{
    const BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    for (int chn : chns) {
        auto *cell = qobject_cast<BorvIvaView *>(ViewOfChannel(chn));
        if (!cell || !iva) {
            continue;
        }
        const Json::Value task = iva->GetTaskJson(m_LayoutConf.channels.value(chn).lvInfo.itemId);
        cell->SetVaTaskSts(VAUtils::GetVAConnStatus(task));
    }
    UpdateCurLayoutView(false, chns);
}

void LiveviewWidget::ConfigLocationView(int type)
{
    m_ViewChnKeys.clear();
    const QList<LiveviewCellPlace> places = LiveviewCellUtils::ParsePositions(m_LayoutConf.chnPosList);
    // Cells merged away are known before the budget is shared out, so they take none of it.
    for (int k = 0; k < places.size(); ++k) {
        m_LayoutConf.channels[k].placed = places[k].IsPlaced();
    }
    GpuUtils::EvaluateForLayoutChannel(m_LayoutConf.channels);
    const bool supported = LayoutUtils::IsLayoutTypeSupported(type, false, false);
    QList<LayoutLocationInfo> cells;
    QMap<int, int> taken;
    for (int k = 0; k < places.size(); ++k) {
        LayoutChnConf &channel = m_LayoutConf.channels[k];
        const LiveviewCellPlace &place = places[k];
        if (!place.IsPlaced()) {
            continue;
        }
        if (!supported) {
            channel.itemType = LAYOUT_ITEM_NONE;
        }
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "%d. [%d]", k, static_cast<int>(channel.itemType));
        BorvBaseView *view =
            TakeViewFromPool(LiveviewCellUtils::ViewTypeOf(channel.itemType, channel.deviceType), taken);
        m_ViewChnKeys.append(k);
        view->SetFocus(false, true);
        if (BorvPlayer *player = view->GetPlayer()) {
            player->ResetOsdStatus();
            player->ShowMask(MASK_NONE);
        }
        view->show();
        channel.websocket = true;
        InitPlayerView(view, k, type);
        cells.append(LayoutLocationInfo(place.column, place.row, place.columnSpan, place.rowSpan, view));
    }
    m_PlayerLayoutPanel->UpdateLayout(cells);
    TrimViewPool(taken, kSpareCells);
    m_PoolTaken = taken;
    int used = 0;
    for (int count : qAsConst(taken)) {
        used += count;
    }
    if (GetPooledViewCount() > used) {
        const int keepMs = LiveviewWidgetFile::g_spareKeepMs;
        m_SpareTimer.start(keepMs > 0 ? keepMs : kSpareKeepMs);
    } else {
        m_SpareTimer.stop();
    }
    // The grid skips a cell outside its unit grid: such a channel has no cell, and the keys
    // stay those of the cells placed, in order.
    if (m_Views.size() != cells.size() || (!cells.isEmpty() && m_Views.first() != cells.first().view)) {
        QList<int> placed;
        for (int i = 0; i < cells.size(); ++i) {
            if (m_Views.contains(cells[i].view)) {
                placed.append(m_ViewChnKeys[i]);
            } else {
                ConnectToView(cells[i].view, false);
                cells[i].view->hide();
                m_LayoutConf.channels[m_ViewChnKeys[i]].placed = false;
            }
        }
        m_ViewChnKeys = placed;
        SlotChangeFocusPlayer(m_PlayerLayoutPanel->GetFocusIdx());
    }
    UpdateOsdVisible();
    UpdateControlPanelStatus();
    if (!isVisible() && m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) {
        m_Views[m_FocusIdx]->SetFocus(false, true);
        SetJoystickView(m_FocusIdx, false);
    }
    SetLayoutPanelStatus();
    UpdateViewTitle();
}

void LiveviewWidget::InitPlayerView(BorvBaseView *view, int chn, int type)
{
    LayoutChnConf &channel = m_LayoutConf.channels[chn];
    if (auto *seq = qobject_cast<BorvSeqView *>(view)) {
        // A sequence layout cycles through all of its channels in one cell. Its members stream
        // as a plain cell does.
        QMap<int, LayoutChnConf> members = type != LAYOUT_TYPE_SEQUENCE ? channel.grpChnMap : m_LayoutConf.channels;
        for (LayoutChnConf &member : members) {
            member.websocket = true;
        }
        seq->SetChannelConf(members);
        seq->SetIntervalSec(JsonIn(GetLayoutJsonRef(GetDisplayLayoutId()), "interval", 5));
    } else if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
        live->SetChannelConf(&channel);
        live->SetLiveviewWidget(this);
        if (auto *emap = qobject_cast<BorvEmapView *>(view)) {
            emap->SetLiveviewWidget(static_cast<QObject *>(this));
        }
    }
    ConnectToView(view, true);
}

void LiveviewWidget::SetupAndPlayView(BorvBaseView *view, int chn, bool partial)
{
    LayoutChnConf &channel = m_LayoutConf.channels[chn];
    GpuUtils::OccupyForLayoutChannel(view, channel, partial);
    view->UpdateZOrder(GetZorder());
    view->PlayVideo(channel);
    if (view->GetViewType() == VIEW_TYPE_LIVEVIEW) {
        m_DewarpInteractor->InsertOriginalPlayerMap(view->GetPlayer());
    }
}

void LiveviewWidget::ConnectToView(BorvBaseView *view, bool on)
{
    if (!view) {
        return;
    }
    if (auto *emap = qobject_cast<BorvEmapView *>(view)) {
        if (on) {
            connect(emap, &BorvEmapView::SigItemFocused, this, &LiveviewWidget::SlotEmapItemFocused,
                    Qt::UniqueConnection);
            connect(emap, &BorvEmapView::SigEmapDataLoadDone, &m_AlertCtrlAgent, &AlertCtrlAgent::SlotRepeat,
                    Qt::UniqueConnection);
        } else {
            disconnect(emap, &BorvEmapView::SigItemFocused, this, &LiveviewWidget::SlotEmapItemFocused);
            disconnect(emap, &BorvEmapView::SigEmapDataLoadDone, &m_AlertCtrlAgent, &AlertCtrlAgent::SlotRepeat);
        }
        return;
    }
    BorvPlayer *player = view->GetPlayer();
    auto *seq = qobject_cast<BorvSeqView *>(view);
    auto *live = qobject_cast<BorvLiveviewView *>(view);
    if (on) {
        if (player) {
            connect(player, &BorvPlayer::SigUiStmTypeChanged, this, &LiveviewWidget::SlotSetUiStmType,
                    Qt::UniqueConnection);
        }
        connect(view, &BorvBaseView::SigStmTypeChanged, this, &LiveviewWidget::SlotStmTypeChanged,
                Qt::UniqueConnection);
        if (seq) {
            connect(seq, &BorvSeqView::SigUpdateCurChnConf, this, &LiveviewWidget::SlotUpdateCurChnConf,
                    Qt::UniqueConnection);
        }
        if (live) {
            connect(live, &BorvLiveviewView::SigAnalyticsTrigger, this, &LiveviewWidget::SlotAddAnalyticsTrigger,
                    Qt::UniqueConnection);
            connect(live, &BorvLiveviewView::SigAnlysAlert, &m_AlertCtrlAgent, &AlertCtrlAgent::SlotUpdateItemAlert,
                    Qt::UniqueConnection);
        }
        return;
    }
    if (player) {
        disconnect(player, &BorvPlayer::SigUiStmTypeChanged, this, &LiveviewWidget::SlotSetUiStmType);
    }
    disconnect(view, &BorvBaseView::SigStmTypeChanged, this, &LiveviewWidget::SlotStmTypeChanged);
    if (seq) {
        disconnect(seq, &BorvSeqView::SigUpdateCurChnConf, this, &LiveviewWidget::SlotUpdateCurChnConf);
    }
    if (live) {
        disconnect(live, &BorvLiveviewView::SigAnalyticsTrigger, this, &LiveviewWidget::SlotAddAnalyticsTrigger);
        disconnect(live, &BorvLiveviewView::SigAnlysAlert, &m_AlertCtrlAgent, &AlertCtrlAgent::SlotUpdateItemAlert);
    }
}

void LiveviewWidget::PlayAllPlayer()
{
    m_DewarpInteractor->Clear();
    for (int i = 0; i < m_Views.size() && i < m_ViewChnKeys.size(); ++i) {
        SetupAndPlayView(m_Views[i], m_ViewChnKeys[i], false);
    }
    const QList<CameraStatusInfo> held = std::move(m_HeldCamStatuses);
    m_HeldCamStatuses.clear();
    for (const CameraStatusInfo &status : held) {
        UpdateViewsCamStatus(status);
    }
}

void LiveviewWidget::PlayAllPlayerAfterStops()
{
    if (FunctionBase::PendingStopJobs() == 0) {
        PlayAllPlayer();
        return;
    }
    const int hold = ++m_PlayHold;
    m_PlayHeld = true;
    m_PlayHoldTimer.start();
    FunctionBase::WhenStopsDone(this, [this, hold] {
        if (hold == m_PlayHold && m_PlayHeld) {
            ProcessMemory::GiveBackThen(this, [this, hold] { PlayHeldPlayers(hold); });
        }
    });
}

void LiveviewWidget::SetShrinkHoldMaxMs(int ms)
{
    m_PlayHoldTimer.setInterval(ms);
}

void LiveviewWidget::PlayHeldPlayers(int hold)
{
    if (hold != m_PlayHold || !m_PlayHeld) {
        return;
    }
    CancelHeldPlay();
    PlayAllPlayer();
}

void LiveviewWidget::CancelHeldPlay()
{
    ++m_PlayHold;
    m_PlayHeld = false;
    m_PlayHoldTimer.stop();
}

void LiveviewWidget::StopAllPlayer()
{
    CancelHeldPlay();
    m_DewarpInteractor->Clear();
    for (BorvBaseView *view : m_Views) {
        GpuUtils::Release(view);
        view->StopVideo();
        ConnectToView(view, false);
    }
}

void LiveviewWidget::StopCamPlayer(const QSet<int> &chns)
{
    for (int chn : chns) {
        BorvBaseView *view = ViewOfChannel(chn);
        if (!view) {
            continue;
        }
        if (view->GetViewType() == VIEW_TYPE_LIVEVIEW) {
            m_DewarpInteractor->RemoveOriginalPlayerMap(view->GetPlayer());
        }
        GpuUtils::Release(view);
        view->StopVideo();
        ConnectToView(view, false);
    }
}

void LiveviewWidget::PlayCamPlayer(const QSet<int> &chns)
{
    for (int chn : chns) {
        if (BorvBaseView *view = ViewOfChannel(chn)) {
            SetupAndPlayView(view, chn, true);
        }
    }
}

void LiveviewWidget::HideViewBeforeUpdate(bool all, const QSet<int> &chns)
{
    if (all) {
        for (BorvBaseView *view : m_Views) {
            view->hide();
        }
        return;
    }
    for (int chn : chns) {
        if (BorvBaseView *view = ViewOfChannel(chn)) {
            view->hide();
        }
    }
}

void LiveviewWidget::UpdateViewTitle()
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    for (int i = 0; i < m_ViewChnKeys.size() && i < m_Views.size(); ++i) {
        const LayoutChnConf channel = m_LayoutConf.channels.value(m_ViewChnKeys[i]);
        const QString title = LiveviewCellUtils::CellTitle(channel);
        const QString server = servers ? servers->GetServerInfo(channel.serverId).GetName() : QString();
        m_Views[i]->SetInfoBarTitle(title, LiveviewCellUtils::CellTooltip(title, server));
    }
}

void LiveviewWidget::UpdateUIByChnInfo()
{
    SetLayoutPanelStatus();
    UpdateViewTitle();
}

void LiveviewWidget::SlotChangeFocusPlayer(int focusIdx)
{
    if (m_RestorePending) {
        return;  // the grid's first focus while the restored cells are built
    }
    const bool keepPtz = m_JoystickPtzMode && focusIdx == m_FocusIdx;
    m_FocusIdx = focusIdx;
    SetJoystickView(focusIdx, keepPtz);
    if (focusIdx < 0 || focusIdx >= m_Views.size()) {
        m_DewarpInteractor->ConnectOriginalPlayer(nullptr);
        UpdateControlPanelStatus();
    } else {
        m_CurChnConf = focusIdx < m_ViewChnKeys.size() ? m_LayoutConf.channels.value(m_ViewChnKeys[focusIdx])
                                                       : LayoutChnConf();
        BorvBaseView *view = m_Views[focusIdx];
        m_DewarpInteractor->ConnectOriginalPlayer(view->GetViewType() == VIEW_TYPE_LIVEVIEW ? view->GetPlayer()
                                                                                            : nullptr);
        // The controls follow every mask of the focused cell's player, also one that its stream
        // brings without a status change (reconnecting, no signal).
        for (BorvBaseView *cell : qAsConst(m_Views)) {
            if (BorvPlayer *player = cell->GetPlayer()) {
                disconnect(player, &BorvPlayer::SigPlayerMasked, this,
                           &LiveviewWidget::SlotFocusedPlayerMasked);
            }
        }
        if (BorvPlayer *player = view->GetPlayer()) {
            connect(player, &BorvPlayer::SigPlayerMasked, this, &LiveviewWidget::SlotFocusedPlayerMasked,
                    Qt::UniqueConnection);
        }
        // Also when the focused channel stays the same: its cell may have changed meanwhile.
        UpdateControlPanelStatus();
    }
    SlotUpdateAppState();
}

void LiveviewWidget::UpdateViewZOrder(int zorder)
{
    for (const QList<BorvBaseView *> &views : m_ViewPool) {
        for (BorvBaseView *view : views) {
            view->UpdateZOrder(zorder);
        }
    }
}

void LiveviewWidget::UpdateViewFocus(bool focus)
{
    if (BorvBaseView *view = m_PlayerLayoutPanel->GetFocusView()) {
        view->SetFocus(focus, false);
    }
}

void LiveviewWidget::SlotUpdateCurChnConf(const LayoutChnConf &Conf)
{
    if (sender() && sender() == m_PlayerLayoutPanel->GetFocusView()) {
        m_CurChnConf = Conf;
    }
}

void LiveviewWidget::UpdateOsdVisible()
{
    if (IsSequencableLayoutDisableUi()) {
        for (BorvBaseView *view : m_Views) {
            BorvOsdPanel *osd = view->GetOsdPanel();
            if (osd && osd->GetSupportedFlag() != 0) {
                osd->SetSupportedFlag(0);
            }
        }
        return;
    }
    for (BorvBaseView *view : m_Views) {
        BorvOsdPanel *osd = view->GetOsdPanel();
        if (!osd) {
            continue;
        }
        if (osd->GetSupportedFlag() != view->GetSupportedFlag()) {
            osd->SetSupportedFlag(view->GetSupportedFlag());
        }
        osd->SetBtnChecked(OSD_BTN_MANUAL_REC, view->GetLatestCameraStatus() == 3, true);
        // A bar whose buttons are not made yet would make its info button unchecked: it is made
        // here only when the labels are on (making a cell's buttons costs more than its play).
        const bool labels = m_VideoLabelBtn->isChecked();
        const BorvOsdButtonPanel *bar = osd->GetBtnPanel();
        if (!labels && bar && !bar->AreBarButtonsMade()) {
            continue;
        }
        BorvOsdButton *info = osd->GetOsdButton(OSD_BTN_VIDEO_INFO);
        if (info && !info->isHidden() && info->isChecked() != labels) {
            info->click();
        }
    }
}

bool LiveviewWidget::ContainManualRecordView() const
{
    for (BorvBaseView *view : m_Views) {
        // Asked at every switch: reading the checked state makes no buttons, and a bar whose
        // buttons are not made yet has no manual recording on.
        BorvOsdPanel *osd = qobject_cast<BorvLiveviewView *>(view) ? view->GetOsdPanel() : nullptr;
        if (osd && osd->IsBtnChecked(OSD_BTN_MANUAL_REC)) {
            return true;
        }
    }
    return false;
}

void LiveviewWidget::SlotStopManualRecording()
{
    const bool allowed = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_MANUAL_RECORDING);
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Stopping manual recording, has manual record privilege = [%d]",
             allowed);
    if (!allowed) {
        return;
    }
    // A camera shown in two cells is stopped once.
    QSet<QPair<int, int>> stopped;
    for (BorvBaseView *view : m_Views) {
        BorvOsdPanel *osd = qobject_cast<BorvLiveviewView *>(view) ? view->GetOsdPanel() : nullptr;
        if (!osd || !osd->GetOsdButton(OSD_BTN_MANUAL_REC) || !osd->IsBtnChecked(OSD_BTN_MANUAL_REC)) {
            continue;
        }
        // What a click on the checked button does, also while the button bar is disabled (a
        // cell that is not focused, or a layout that switches by itself).
        osd->SetBtnChecked(OSD_BTN_MANUAL_REC, false, true);
        const QPair<int, int> camera(view->GetMediaInfo().serverId, view->GetMediaInfo().cameraId);
        OsdActionHelper *action = osd->GetOsdActionHelper();
        if (action && !stopped.contains(camera)) {
            stopped.insert(camera);
            action->SlotStartManualRecording(false);
        }
    }
}

void LiveviewWidget::ChangeFisheyeMultiStream(UI_STREAM_TYPE type)
{
    auto *source = qobject_cast<BorvPlayer *>(sender());
    if (!source || source->GetMediaInfo().fisheyeRegion.id <= 0) {
        return;
    }
    const sMediaInfo &media = source->GetMediaInfo();
    for (BorvBaseView *view : m_Views) {
        BorvPlayer *player = view->GetPlayer();
        if (!player || player == source) {
            continue;
        }
        const sMediaInfo &other = player->GetMediaInfo();
        if (other.fisheyeRegion.id > 0 && other.serverId == media.serverId && other.cameraId == media.cameraId) {
            player->SlotSwitchUiStmType(type);
        }
    }
}

// ---- Status of the displayed items ----

void LiveviewWidget::RegisterCamStatusClient()
{
    UnregisterCamStatusClient();
    CamStatusMgr *statuses = CamStatusMgr::GetInstance();
    if (!statuses) {
        return;
    }
    connect(statuses, &CamStatusMgr::SigCamStatusChanged, this, &LiveviewWidget::SlotUpdateCamStatus);
    connect(statuses, &CamStatusMgr::SigIoModuleStatusChanged, this, &LiveviewWidget::SlotUpdateIoModuleStatus);
    connect(statuses, &CamStatusMgr::SigAlertDetectTypeChanged, &m_AlertCtrlAgent,
            &AlertCtrlAgent::SlotUpdateAlertDetectType);
    connect(statuses, &CamStatusMgr::SigItemAlertChanged, &m_AlertCtrlAgent, &AlertCtrlAgent::SlotUpdateItemAlert);
    connect(statuses, &CamStatusMgr::SigNeedToReloadAlert, this, &LiveviewWidget::SlotAlertChangedToPanel);
    connect(this, &LiveviewWidget::SigNeedToReloadVAAlert, this, &LiveviewWidget::SlotAlertChangedToPanel,
            Qt::UniqueConnection);
    UpdateCurrentLayoutVAStatus();

    QSet<int> servers;
    QSet<ItemIdentifier> items;
    if (GetLayoutType(m_CurLayoutId) == LAYOUT_TYPE_ALERT) {
        for (int id : m_SubLayoutList) {
            Json::Value layout = GetLayoutJsonInfo(id);
            LayoutConf conf;
            PrepareNewLayoutConf(layout, conf);
            const QSet<ItemIdentifier> set = LiveviewCellUtils::CollectStatusItems(conf.channels, servers);
            m_AlertLayoutStatusItems.insert(id, set);
            items.unite(set);
        }
    } else {
        items = LiveviewCellUtils::CollectStatusItems(m_LayoutConf.channels, servers);
    }
    for (int server : servers) {
        statuses->RegisterCrvInfo(server);
    }
    QSet<ItemIdentifier> keys;
    for (const ItemIdentifier &item : items) {
        keys.insert(ItemIdentifier(item.GetType(), item.GetDevId(), item.GetCrvId()));
    }
    statuses->RegisterClient(this, keys, nullptr);

    // The alert streams of the analytics tasks shown (of every member layout of an alert layout).
    if (GetLayoutType(m_CurLayoutId) == LAYOUT_TYPE_ALERT) {
        for (int id : m_SubLayoutList) {
            Json::Value layout = GetLayoutJsonInfo(id);
            LayoutConf conf;
            PrepareNewLayoutConf(layout, conf);
            RegisterVAAlertItem(GetLayoutVATasks(conf));
        }
    } else {
        RegisterVAAlertItem(GetLayoutVATasks(m_LayoutConf));
    }
}

void LiveviewWidget::UnregisterCamStatusClient()
{
    if (CamStatusMgr *statuses = CamStatusMgr::GetInstance()) {
        disconnect(statuses, nullptr, this, nullptr);
        disconnect(statuses, nullptr, &m_AlertCtrlAgent, nullptr);
        statuses->UnregisterClient(this);
    }
    disconnect(this, &LiveviewWidget::SigNeedToReloadVAAlert, this, &LiveviewWidget::SlotAlertChangedToPanel);
    if (VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance()) {
        notifier->UnregisterAlertHandler(this);
    }
    m_AlertLayoutStatusItems.clear();
}

void LiveviewWidget::SlotUpdateCamStatus(CameraStatusInfo CamStatus)
{
    if (m_PlayHeld) {
        auto same = std::find_if(m_HeldCamStatuses.begin(), m_HeldCamStatuses.end(),
                                 [&](const CameraStatusInfo &held) { return held.key == CamStatus.key; });
        if (same != m_HeldCamStatuses.end()) {
            *same = CamStatus;
        } else {
            m_HeldCamStatuses.append(CamStatus);
        }
    } else {
        UpdateViewsCamStatus(CamStatus);
    }
    const int status = LiveviewCellUtils::ChannelStatusOf(CamStatus.connStatus);
    // A status that stays the same leaves the panel (and the user's choices in it) alone.
    if (LiveviewCellUtils::IsCamStatusOfChannel(m_CurChnConf, CamStatus.key) && m_CurChnConf.status != status) {
        m_CurChnConf.status = status;
        UpdateControlPanelStatus();
    }
    SetJoystickView(m_FocusIdx, m_JoystickPtzMode);
    // Every placed channel, also behind merged-away ones, found through the cells' keys.
    for (int chn : m_ViewChnKeys) {
        auto it = m_LayoutConf.channels.find(chn);
        if (it != m_LayoutConf.channels.end() && it->placed &&
            LiveviewCellUtils::IsCamStatusOfChannel(*it, CamStatus.key)) {
            it->status = status;
        }
    }
}

void LiveviewWidget::UpdateViewsCamStatus(const CameraStatusInfo &status)
{
    for (BorvBaseView *view : m_Views) {
        if (qobject_cast<BorvLiveviewView *>(view) || qobject_cast<BorvSeqView *>(view)) {
            view->UpdateCamStatus(status);
        }
    }
}

void LiveviewWidget::SlotUpdateIoModuleStatus(IoModuleStatusInfo IoModuleStats)
{
    for (BorvBaseView *view : m_Views) {
        if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
            live->UpdateIoModuleStatus(IoModuleStats);
        }
    }
    if (LiveviewCellUtils::IsIoModuleStatusOfChannel(m_CurChnConf, IoModuleStats.key) &&
        m_CurChnConf.status != IoModuleStats.status) {
        m_CurChnConf.status = IoModuleStats.status;
        UpdateControlPanelStatus();
    }
    for (int chn : m_ViewChnKeys) {
        auto it = m_LayoutConf.channels.find(chn);
        if (it != m_LayoutConf.channels.end() && it->placed &&
            LiveviewCellUtils::IsIoModuleStatusOfChannel(*it, IoModuleStats.key)) {
            it->status = IoModuleStats.status;
        }
    }
}

// ---- Sequence and alert layouts ----

void LiveviewWidget::SetSeqLayoutCmbVisible(bool visible)
{
    // A row not made yet is a hidden one.
    if (visible || m_SeqRow) {
        SeqPlayBtn();
        m_SeqRow->setVisible(visible);
    }
    if (m_LayoutContent->layout()) {
        m_LayoutContent->layout()->activate();
    }
    m_LayoutContent->adjustSize();
    m_LayoutPanel->adjustSize();
}

void LiveviewWidget::SetAlertLayoutCmbVisible(bool visible)
{
    if (visible || m_AlertRow) {
        AlertLayoutBtn();
        m_AlertRow->setVisible(visible);
    }
    if (m_LayoutContent->layout()) {
        m_LayoutContent->layout()->activate();
    }
    m_LayoutContent->adjustSize();
    m_LayoutPanel->adjustSize();
}

void LiveviewWidget::SetSeqLayoutPlay(bool play)
{
    UpdateOsdVisible();
    UpdateControlPanelStatus();
    if (play) {
        m_SeqTimer.start();
    } else {
        m_SeqTimer.stop();
    }
}

void LiveviewWidget::ShowEmptySubLayout()
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Empty seq layout.");
    UnregisterCamStatusClient();
    StopAllPlayer();
    // One blank cell: the grid's own placeholder, not a stopped cell of the previous layout.
    for (BorvBaseView *view : m_Views) {
        view->hide();
    }
    m_LayoutConf.channels.clear();
    m_ViewChnKeys.clear();
    m_PlayerLayoutPanel->UpdateLayout(QList<LayoutLocationInfo>());
    m_CurChnConf = LayoutChnConf();
    m_PlayerLayoutPanel->SetFocusView(0, false);
    m_PlayerLayoutPanel->SetOneScreenMode(true, 0);
    if (!m_Views.isEmpty()) {
        m_Views.first()->ShowInfoBar(false);
    }
    m_SeqTimer.stop();
    m_AlertRevertTimer.stop();
    UpdatePanelItem();
}

void LiveviewWidget::SlotChangeSeqLayout()
{
    const int size = m_SubLayoutList.size();
    const int next = (m_SeqPos < 0 || m_SeqPos >= size - 1) ? 0 : m_SeqPos + 1;
    if (m_SubLayoutList.isEmpty()) {
        ShowEmptySubLayout();
        return;
    }
    if (next == m_SeqPos) {
        return;  // a sequence of one layout shows it once
    }
    ChangeSeqLayout(next);
}

void LiveviewWidget::ChangeSeqLayout(int pos)
{
    if (pos < 0 || pos >= m_SubLayoutList.size()) {
        return;
    }
    m_SeqPos = pos;
    const int id = m_SubLayoutList[pos];
    BorvTreeComboBox *steps = SeqLayoutCmb();
    steps->SetCurIdxByKey(id, true);
    steps->setToolTip(steps->GetCurrentText());
    steps->CommitChange();
    ChangeLayout(id, LAYOUT_CHANGE_SEQ);
}

void LiveviewWidget::ShowSeqStepOf(int id)
{
    const int pos = m_SubLayoutList.indexOf(id);
    if (pos < 0) {
        return;
    }
    ChangeSeqLayout(pos);
    if (m_SeqTimer.isActive()) {
        m_SeqTimer.start();
    }
}

void LiveviewWidget::SeqLayoutCmbActivate(int index)
{
    const int id = SeqLayoutCmb()->GetItemKeyByIdx(index).toInt();
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Seq layout changed, index = [%d], layout id = [%d]", index, id);
    const bool priv = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_MANUAL_RECORDING);
    const bool running = ContainManualRecordView();
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG,
             "Has manual record privilege = [%d], contain manual record view = [%d]", priv, running);
    if (IsSequencableLayoutDisableUi() || !(priv && running)) {
        ShowSeqStepOf(id);
        return;
    }
    auto *ask = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_LIVEVIEW, QList<BorvDevInfo>());
    ask->SetLayoutId(id);
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, &LiveviewWidget::SlotStopManualRecording);
    connect(ask, &ManualRecordConfirmWindow::SigCancel, this, [this]() {
        const bool was = m_SeqLayoutCmb->blockSignals(true);
        m_SeqLayoutCmb->Revert();
        m_SeqLayoutCmb->blockSignals(was);
    });
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, [this, id]() { ShowSeqStepOf(id); });
    connect(ask, &ManualRecordConfirmWindow::SigKeepManualRecording, this, [this, id]() { ShowSeqStepOf(id); });
    ask->ShowAsModalWindow(this);
}

void LiveviewWidget::SlotSeqLayoutBtnClicked(bool paused)
{
    m_SeqPaused = paused;
    if (m_PlayerLayoutPanel->IsOneScreenMode() && !paused) {
        SlotSwitchOneScreenMode();  // leaving it resumes the sequence (the one-screen handler)
        return;
    }
    SetSeqLayoutPlay(!paused);
}

void LiveviewWidget::ChangeAlertLayout(int pos)
{
    if (pos < 0 || pos >= m_SubLayoutList.size()) {
        // An alert layout without a usable layout has nothing to rest on.
        if (m_SubLayoutList.isEmpty()) {
            ShowEmptySubLayout();
        }
        return;
    }
    m_AlertCurPos = pos;
    const int id = m_SubLayoutList[pos];
    BorvTreeComboBox *steps = AlertLayoutCmb();
    steps->SetCurIdxByKey(id, true);
    steps->setToolTip(steps->GetCurrentText());
    steps->CommitChange();
    ChangeLayout(id, LAYOUT_CHANGE_ALERT);
    if (m_AlertHomePos != m_AlertCurPos) {
        m_AlertRevertTimer.start();
    }
}

void LiveviewWidget::AlertLayoutCmbActivate(int index)
{
    const int pos = m_SubLayoutList.indexOf(AlertLayoutCmb()->GetItemKeyByIdx(index).toInt());
    if (pos < 0) {
        return;
    }
    m_AlertHomePos = pos;
    ChangeAlertLayout(pos);
}

void LiveviewWidget::SlotRevertAlertLayout()
{
    if (m_AlertPendingPos < 0 || m_AlertPendingPos >= m_SubLayoutList.size()) {
        ChangeAlertLayout(m_AlertHomePos);
        return;
    }
    const int pending = m_AlertPendingPos;
    m_AlertPendingPos = -1;
    ChangeAlertLayout(pending);
}

void LiveviewWidget::HandleAlertEventForAlertLayout(QSet<ItemIdentifier> alerting, bool, bool)
{
    if (m_SubLayoutList.isEmpty()) {
        return;
    }
    int found = -1;
    for (int i = 0; i < m_SubLayoutList.size() && found < 0; ++i) {
        const QSet<ItemIdentifier> items = m_AlertLayoutStatusItems.value(m_SubLayoutList[i]);
        for (const ItemIdentifier &item : items) {
            for (const ItemIdentifier &alert : alerting) {
                const bool anyPort = item.GetType() != LAYOUT_ITEM_IOMODULE || item.GetDIPortIdx() == 0;
                if (item.IsSameDevice(alert) && (anyPort || item.GetDIPortIdx() == alert.GetDIPortIdx())) {
                    found = i;
                    break;
                }
            }
            if (found >= 0) {
                break;
            }
        }
    }
    if (found < 0) {
        return;
    }
    if (m_AlertHomePos != m_AlertCurPos) {
        if (GetDisplayLayoutId() == m_SubLayoutList[found]) {
            m_AlertRevertTimer.start();
            m_AlertPendingPos = -1;
        } else {
            m_AlertPendingPos = found;  // a later alert replaces an earlier pending one
        }
        return;
    }
    if (found != m_AlertHomePos) {
        ChangeAlertLayout(found);
    }
}

bool LiveviewWidget::IsSequencableLayoutDisableUi() const
{
    const int type = GetLayoutType(m_CurLayoutId);
    // A pause button not made yet was never pressed.
    return (type == LAYOUT_TYPE_SEQUENCE && !(m_SeqPlayBtn && m_SeqPlayBtn->isChecked())) ||
           (type == LAYOUT_TYPE_ALERT && !(m_AlertLayoutBtn && m_AlertLayoutBtn->isChecked()));
}

// ---- The layout panel ----

void LiveviewWidget::UpdatePanelItem()
{
    const int type = GetLayoutType(m_CurLayoutId);
    const bool supported = LayoutUtils::IsLayoutTypeSupported(type, false, false);
    const bool cycling = LayoutUtils::IsSequencableLayout(type);
    m_LayoutEditorBtn->setEnabled(true);
    m_LayoutCmb->setEnabled(true);
    const bool rows = supported && !m_SubLayoutList.isEmpty();
    // Rows made later take this state when they are made.
    m_SubLayoutRowsEnabled = rows;
    for (QWidget *w : std::initializer_list<QWidget *>{m_SeqLayoutCmb, m_SeqPlayBtn, m_AlertLayoutCmb, m_AlertLayoutBtn}) {
        if (w) {
            w->setEnabled(rows);
        }
    }
    for (QPushButton *b : {m_ShowInfoBtn, m_EmapBtn, m_FixRatioBtn, m_FullScreenBtn}) {
        b->setEnabled(supported);
    }
    const bool alerts = supported && !cycling;
    m_AlertManagementBtn->setEnabled(alerts);
    const bool closePanel = !alerts && m_AlertPanelToggleBtn->isChecked();
    m_AlertPanelToggleBtn->setEnabled(alerts);
    if (closePanel) {
        m_AlertPanelToggleBtn->setChecked(false);
        SlotToggleAlertPanel();
    }
}

void LiveviewWidget::SetLayoutPanelStatus()
{
    m_PlayerLayoutPanel->ShowInfoBar(m_ShowInfo);
    m_FixRatioBtn->setChecked(m_FixRatio);
}

void LiveviewWidget::SlotShowEmapOfLayout()
{
    const int emap = JsonIn(GetLayoutJsonRef(m_CurLayoutId), "emapid", 0);
    if (emap != 0) {
        EmapPreviewOpener::OpenPreviewerWin(this, GetAppCrvId(this), emap, QString());
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::liveview_no_emap_found), ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- The control panel ----

void LiveviewWidget::UpdateControlPanelStatus()
{
    BorvBaseView *view = m_PlayerLayoutPanel->GetFocusView();
    BorvPlayer *player = view ? view->GetPlayer() : nullptr;
    const VIEW_TYPE type = view ? view->GetViewType() : VIEW_TYPE_NONE;
    const sMediaInfo media = view ? view->GetMediaInfo() : sMediaInfo();
    const StreamProfile profile = player ? player->GetCurStreamProfile() : media.streamInfo.GetStreamProfile();
    const bool masked = player && player->IsMasked();
    m_FocusedMasked = masked;
    const bool unsupported = IsVideoUnsupported(media.videoType, QSize(profile.width, profile.height));
    const bool hidden = view && view->isHidden();
    const LiveviewControlFlags flags =
        LiveviewCellUtils::ControlFlags(type, masked, unsupported, hidden, IsSequencableLayoutDisableUi());
    const bool selectable = type == VIEW_TYPE_LIVEVIEW || (type >= VIEW_TYPE_EMAP && type <= VIEW_TYPE_IVA);
    if (selectable && masked) {
        // The controls follow the player once its mask goes.
        connect(player, &BorvPlayer::SigPlayerMasked, this, &LiveviewWidget::SlotRecheckControlPanelStatus,
                Qt::UniqueConnection);
    }
    SetPanelPTZStatus(flags.ptz, media);
    const bool alerts = !LayoutUtils::IsSequencableLayout(GetLayoutType(m_CurLayoutId));
    m_AlertManagementBtn->setEnabled(alerts);
    m_AlertPanelToggleBtn->setEnabled(alerts);
    SetPanelUiStmTypeStatus(flags.stream);
    SetPanelPatrolStatus(flags.ptz);
    SetPanelDOStatus(flags.device);
    SetPanelAudioOutStatus(flags.device);
}

void LiveviewWidget::SlotFocusedPlayerMasked(bool masked)
{
    BorvBaseView *view = m_PlayerLayoutPanel->GetFocusView();
    BorvPlayer *player = view ? view->GetPlayer() : nullptr;
    if (!player || sender() != player || masked == m_FocusedMasked) {
        return;
    }
    UpdateControlPanelStatus();
}

void LiveviewWidget::SlotRecheckControlPanelStatus()
{
    if (auto *player = qobject_cast<BorvPlayer *>(sender())) {
        disconnect(player, &BorvPlayer::SigPlayerMasked, this, &LiveviewWidget::SlotRecheckControlPanelStatus);
    }
    UpdateControlPanelStatus();
}

void LiveviewWidget::SetPanelPTZStatus(bool enabled, const sMediaInfo &media)
{
    m_PtzPanel->SetBtnEnabled(enabled ? static_cast<const LensPtzCap &>(media) : LensPtzCap());
}

PtzActionHelper *LiveviewWidget::FocusedPtzControl() const
{
    if (m_FocusIdx < 0 || m_FocusIdx >= m_Views.size()) {
        return nullptr;
    }
    BorvOsdPanel *osd = m_Views[m_FocusIdx]->GetOsdPanel();
    return osd ? osd->GetPtzControl() : nullptr;
}

PtzActionHelper *LiveviewWidget::PanelFocusPtzControl() const
{
    BorvBaseView *view = m_PlayerLayoutPanel->GetFocusView();
    BorvOsdPanel *osd = view ? view->GetOsdPanel() : nullptr;
    return osd ? osd->GetPtzControl() : nullptr;
}

void LiveviewWidget::DoPtzAction(LMX_PTZ_TYPE type, bool start)
{
    m_LastPtzType = type;
    PtzActionHelper *ptz = FocusedPtzControl();
    if (!ptz) {
        return;
    }
    if (type >= LMX_PTZ_DIR_FIRST && type <= LMX_PTZ_DIR_LAST) {
        ptz->SlotSendPtzReq(type, start, 0);
    } else if (type == LMX_PTZ_HOME) {
        ptz->SlotSendPtzHome();
    } else if (type == LMX_PTZ_ZOOM_IN) {
        ptz->SlotSendPtzZoom(true, start);
    } else if (type == LMX_PTZ_ZOOM_OUT) {
        ptz->SlotSendPtzZoom(false, start);
    }
}

void LiveviewWidget::OnPtzPressed(int Btn)
{
    DoPtzAction(static_cast<LMX_PTZ_TYPE>(Btn), true);
}

void LiveviewWidget::OnPtzEnd()
{
    DoPtzAction(m_LastPtzType, false);
}

void LiveviewWidget::OnPtzHome()
{
    DoPtzAction(LMX_PTZ_HOME, false);
}

void LiveviewWidget::OnStopContPTZCallback()
{
}

void LiveviewWidget::SetPanelUiStmTypeStatus(bool enabled)
{
    m_StmTypeCmb->setEnabled(enabled);
    const bool was = m_StmTypeCmb->blockSignals(true);
    const bool third = m_CurChnConf.streamInfo.thirdStream;
    if (m_StmTypeCmb->count() == 5 && !third) {
        m_StmTypeCmb->removeItem(4);
    } else if (m_StmTypeCmb->count() == 4 && third) {
        m_StmTypeCmb->insertItem(4, StrTable::LoadStr(StrTable::camera_profile_low_bandwidth), UI_STREAM_LOW);
    }
    const int index = m_StmTypeCmb->findData(m_CurChnConf.streamInfo.stmType);
    m_StmTypeCmb->setCurrentIndex(index >= 0 ? index : 0);
    m_StmTypeCmb->blockSignals(was);
    UpdateStmPrflLabel();
}

bool LiveviewWidget::IsSupportStmPrfDisplay(VIEW_TYPE type)
{
    return LiveviewCellUtils::IsSupportStmPrfDisplay(type);
}

void LiveviewWidget::UpdateStmPrflLabel()
{
    BorvBaseView *view = m_PlayerLayoutPanel->GetFocusView();
    BorvPlayer *player = view ? view->GetPlayer() : nullptr;
    QString text;
    if (view && player) {
        // What plays: a camera may deliver another rate (or size) than its profile says.
        const StreamProfile profile = player->GetShownStreamProfile();
        text = LiveviewCellUtils::StreamProfileText(view->GetViewType(), profile.width, profile.height, profile.fps,
                                                    player->GetPlayerStatus());
    }
    const bool show = !text.isEmpty();
    if (show) {
        m_StmPrflLabel->setText(text);
    }
    if (show == !m_StmPrflLabel->isHidden()) {
        return;
    }
    m_StmPrflLabel->setVisible(show);
    m_StmPanel->adjustSize();
    emit m_StmPanel->SigCollapseClicked();  // the column recomputes its height
}

void LiveviewWidget::SlotSwitchUiStmType()
{
    const QVariant data = m_StmTypeCmb->currentData();
    const int type = data.isValid() ? data.toInt() : 0;
    if (m_FocusIdx < 0 || m_FocusIdx >= m_Views.size()) {
        return;
    }
    if (BorvPlayer *player = m_Views[m_FocusIdx]->GetPlayer()) {
        emit player->SigUiStmTypeChanged(static_cast<UI_STREAM_TYPE>(type));
    }
}

void LiveviewWidget::SlotSetUiStmType(UI_STREAM_TYPE UiStmType)
{
    // The channel of the cell whose player switched; the panel follows when it is the focused one.
    int pos = m_FocusIdx;
    if (auto *player = qobject_cast<BorvPlayer *>(sender())) {
        for (int i = 0; i < m_Views.size(); ++i) {
            if (m_Views[i]->GetPlayer() == player) {
                pos = i;
            }
        }
    }
    if (pos < 0 || pos >= m_ViewChnKeys.size() || m_ViewChnKeys[pos] < 0) {
        return;
    }
    m_LayoutConf.channels[m_ViewChnKeys[pos]].streamInfo.stmType = UiStmType;
    if (pos == m_FocusIdx) {
        m_CurChnConf.streamInfo.stmType = UiStmType;
        const bool was = m_StmTypeCmb->blockSignals(true);
        m_StmTypeCmb->setCurrentIndex(m_StmTypeCmb->findData(static_cast<int>(UiStmType)));
        m_StmTypeCmb->blockSignals(was);
    }
    ChangeFisheyeMultiStream(UiStmType);
}

void LiveviewWidget::SlotStmTypeChanged()
{
    if (sender() && sender() == m_PlayerLayoutPanel->GetFocusView()) {
        UpdateStmPrflLabel();
    }
}

void LiveviewWidget::SetPanelPatrolStatus(bool enabled)
{
    const bool usable = enabled && !IsIOPortSelected() && (m_CurChnConf.ptzCap & (PTZ_CAP_PAN | PTZ_CAP_TILT)) &&
                        m_CurChnConf.status == 1;
    m_PatrolUsable = usable;
    if (usable) {
        m_PresetItems = m_CurChnConf.presetList;
        m_PatrolItems = m_CurChnConf.patrolList;
        m_PatrolListsFilled = true;
    }
    if (!m_PatrolCmb) {
        return;
    }
    if (usable) {
        UpdatePresetCmb();
        UpdatePatrolCmb();
    }
    for (BorvTreeComboBox *box : {m_PresetCmb, m_PatrolCmb}) {
        box->ShowDefaultText();
        box->setEnabled(usable);
    }
}

void LiveviewWidget::UpdatePresetCmb()
{
    m_PresetCmb->ClearItem();
    for (const auto &preset : qAsConst(m_PresetItems)) {
        m_PresetCmb->AddItem(preset.first, preset.second);
    }
}

void LiveviewWidget::UpdatePatrolCmb()
{
    m_PatrolCmb->ClearItem();
    for (const auto &patrol : qAsConst(m_PatrolItems)) {
        m_PatrolCmb->AddItem(patrol.first, patrol.second);
    }
}

void LiveviewWidget::SlotPresetChange(int idx)
{
    if (m_FocusIdx < 0 || m_FocusIdx >= m_ViewChnKeys.size() || m_ViewChnKeys[m_FocusIdx] < 0) {
        return;
    }
    if (idx < 0 || idx >= m_CurChnConf.presetList.size()) {
        return;
    }
    const LayoutChnConf channel = m_LayoutConf.channels.value(m_ViewChnKeys[m_FocusIdx]);
    if (PtzActionHelper *ptz = FocusedPtzControl()) {
        ptz->LensPresetForLv(channel.serverId, channel.cameraId, m_CurChnConf.presetList[idx].second);
    }
}

void LiveviewWidget::SlotPatrolChange(int idx)
{
    if (idx < 0 || idx >= m_CurChnConf.patrolList.size()) {
        return;
    }
    if (PtzActionHelper *ptz = PanelFocusPtzControl()) {
        ptz->LensPatrol(m_CurChnConf.serverId, m_CurChnConf.cameraId, m_CurChnConf.patrolList[idx].second);
    }
}

// ---- The digital output panel ----

QAbstractButton *LiveviewWidget::GetDoTriggerBtn() const
{
    return const_cast<LiveviewWidget *>(this)->DoTriggerBtn();
}

bool LiveviewWidget::IsIOPortSelected() const
{
    auto *emap = (m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) ? qobject_cast<BorvEmapView *>(m_Views[m_FocusIdx])
                                                                  : nullptr;
    if (!emap) {
        return false;
    }
    const ItemIdentifier item = emap->GetSelectedItemIdentifier();
    return item.IsValid() && item.GetDIPortIdx() > 0;
}

bool LiveviewWidget::IsDoItemSelected() const
{
    if (!IsIOPortSelected()) {
        return false;
    }
    const auto *emap = qobject_cast<BorvEmapView *>(m_Views[m_FocusIdx]);
    return emap->GetSelectedItemIdentifier().GetPortType() == LiveviewOutputUtils::kDigitalOutputPortType;
}

void LiveviewWidget::SetPanelDOStatus(bool enabled)
{
    if (m_DoCmb) {
        m_DoCmb->ShowDefaultText();
        m_DoCmb->setEnabled(false);
        m_DoTriggerBtn->setChecked(false);
        m_DoTriggerBtn->setEnabled(false);
    } else {
        m_DoCmbEnabled = false;
    }
    // A port selected on an e-map must be an output for the panel to act on it.
    if (enabled && m_CurChnConf.hasDigitalOut && IsIOPortSelected() == IsDoItemSelected() &&
        m_CurChnConf.status == 1) {
        UpdateDoCmb();
    }
}

void LiveviewWidget::UpdateDoCmb()
{
    if (m_DoCmb) {
        m_DoCmb->ClearItem();
    } else {
        m_DoItems.clear();
    }
    if (m_CurChnConf.itemType == LAYOUT_ITEM_CAMERA) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        const int host = sources ? sources->GetCamIdOnHost(m_CurChnConf.serverId, m_CurChnConf.cameraId) : 0;
        if (!m_CamDoCache.contains(host) && sources) {
            const BorvDevInfo camera = sources->GetCamInfo(m_CurChnConf.serverId, 0, m_CurChnConf.cameraId, 0);
            m_CamDoCache.insert(host, LiveviewOutputUtils::OutputPortsOf(camera.ioPorts));
        }
        m_CurChnConf.digitalOutMap = m_CamDoCache.value(host);
    }
    FillCamDoCmb();
}

void LiveviewWidget::FillCamDoCmb()
{
    int mask = 0;
    const bool filter = IsDoItemSelected();
    if (filter) {
        mask = qobject_cast<BorvEmapView *>(m_Views[m_FocusIdx])->GetSelectedItemIdentifier().GetDIPortIdx();
    }
    const QList<QPair<QString, int>> outputs = LiveviewOutputUtils::ListedOutputs(m_CurChnConf.digitalOutMap, filter, mask);
    if (!m_DoCmb) {
        m_DoItems += outputs;
        m_DoCmbEnabled = true;
        return;
    }
    for (const auto &output : outputs) {
        m_DoCmb->AddItem(output.first, output.second);
    }
    m_DoCmb->ShowDefaultText();
    m_DoCmb->setEnabled(true);
}

DigitalOutInfo *LiveviewWidget::SelectedDigitalOut()
{
    // A selector not made yet has nothing chosen.
    if (!m_DoCmb || m_DoCmb->GetCurrentIndex() < 0) {
        return nullptr;
    }
    const int key = LiveviewOutputUtils::KeyOfPort(m_CurChnConf.digitalOutMap, m_DoCmb->GetCurrentKey().toInt());
    return key < 0 ? nullptr : &m_CurChnConf.digitalOutMap[key];
}

void LiveviewWidget::SlotDoChange(int pos)
{
    if (pos < 0 || pos >= DoCmb()->GetCount()) {
        return;
    }
    DoTriggerBtn()->setEnabled(false);
    int &pending = m_ReqIds[REQ_DIGITAL_OUTPUT];
    if (pending > 0) {
        AbortReq(pending);
    }
    const LiveviewDoRequest request = LiveviewOutputUtils::StatusRequest(m_CurChnConf.cameraId);
    pending = SendWebApi(request.api, request.method, 1, m_CurChnConf.serverId, request.params,
                         QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveviewWidget>(
                             this, &LiveviewWidget::SlotDoTriggerStatusBack)),
                         nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void LiveviewWidget::SlotDoTriggerStatusBack(bool blApiSuccess, const Json::Value &jsonResp,
                                             const Json::Value &params, QSharedPointer<Destructible>)
{
    m_ReqIds[REQ_DIGITAL_OUTPUT] = 0;
    // The focus moved to another device meanwhile: the reply is not about the listed outputs.
    if (JsonIn(params, "camId", -1) != m_CurChnConf.cameraId) {
        m_TriggerDoAfterStatus = false;
        return;
    }
    DigitalOutInfo *output = SelectedDigitalOut();
    const int port = output ? output->idx : -1;
    const bool applied = blApiSuccess && output && LiveviewOutputUtils::ApplyStatusReply(jsonResp, port, *output);
    if (!blApiSuccess) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Failed to request Digital Output Status of Idx[%d]", port);
    }
    DoTriggerBtn()->setEnabled(output != nullptr);
    DoTriggerBtn()->setChecked(output && output->triggerState);
    const bool triggerNow = m_TriggerDoAfterStatus && applied;
    m_TriggerDoAfterStatus = false;
    if (triggerNow) {
        SlotDoTrigger();
    }
}

void LiveviewWidget::SlotDoTrigger()
{
    if (m_FocusIdx == -1) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "No focus view");
        return;
    }
    const DigitalOutInfo *output = SelectedDigitalOut();
    if (!output) {
        return;
    }
    const LiveviewDoRequest request = LiveviewOutputUtils::TriggerRequest(m_CurChnConf.itemType, m_CurChnConf.cameraId,
                                                                          output->idx, !output->triggerState);
    int &pending = m_ReqIds[REQ_DIGITAL_OUTPUT];
    if (pending > 0) {
        AbortReq(pending);
    }
    pending = SendWebApi(request.api, request.method, 1, m_CurChnConf.serverId, request.params,
                         QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveviewWidget>(
                             this, &LiveviewWidget::OnDOTriggerDone)),
                         nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
    DoCmb()->setEnabled(false);
    DoTriggerBtn()->setEnabled(false);
}

void LiveviewWidget::OnDOTriggerDone(bool blApiSuccess, const Json::Value &jsonResp, const Json::Value &params,
                                     QSharedPointer<Destructible>)
{
    m_ReqIds[REQ_DIGITAL_OUTPUT] = 0;
    if (m_FocusIdx < 0 || m_FocusIdx >= m_ViewChnKeys.size() || m_ViewChnKeys[m_FocusIdx] < 0) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Channel index error [%d]", m_FocusIdx);
    } else if (blApiSuccess) {
        const bool module = m_CurChnConf.itemType == LAYOUT_ITEM_IOMODULE;
        bool state = false;
        int port = -1;
        int id = -1;
        if (module) {
            const Json::Value &ports = VTRYJson::MemberOrNull(params, "DIOdata");
            const Json::Value &first = ports.isArray() && !ports.empty() ? ports[0u] : Json::Value::nullSingleton();
            state = JsonIn(first, "trigger_state", false);
            port = JsonIn(first, "idx", -1);
            id = JsonIn(params, "id", -1);
        } else {
            state = JsonIn(params, "trigger_state", false);
            port = JsonIn(params, "idx", -1);
            id = JsonIn(jsonResp, "camId", -1);
        }
        if (id == m_CurChnConf.cameraId) {
            const int key = LiveviewOutputUtils::KeyOfPort(m_CurChnConf.digitalOutMap, port);
            if (key >= 0) {
                m_CurChnConf.digitalOutMap[key].triggerState = state;
            }
            if (!qobject_cast<BorvEmapView *>(m_Views.value(m_FocusIdx))) {
                LayoutChnConf &channel = m_LayoutConf.channels[m_ViewChnKeys[m_FocusIdx]];
                const int shown = LiveviewOutputUtils::KeyOfPort(channel.digitalOutMap, port);
                if (shown >= 0) {
                    channel.digitalOutMap[shown].triggerState = state;
                }
            }
            const DigitalOutInfo *selected = SelectedDigitalOut();
            if (selected && selected->idx == port) {
                DoTriggerBtn()->setChecked(state);
            }
        }
    } else {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Failed to send digital out webapi.");
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(jsonResp), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    DoCmb()->setEnabled(true);
    DoTriggerBtn()->setEnabled(DoCmb()->GetCurrentIndex() >= 0);
}

void LiveviewWidget::SlotDOUpdate(int camIdOnHost, int doIdx, bool trigger)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Digital output [%d/%d] = %d", camIdOnHost, doIdx, trigger);
    if (m_FocusIdx == -1) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "No focus view");
        return;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const int host = sources ? sources->GetCamIdOnHost(m_CurChnConf.serverId, m_CurChnConf.cameraId) : 0;
    DigitalOutInfo *selected = SelectedDigitalOut();
    if (host != camIdOnHost || !selected || selected->idx != doIdx) {
        return;  // not the chosen output
    }
    selected->triggerState = trigger;
    m_DoTriggerBtn->setChecked(trigger);
}

// ---- The audio output panel ----

BorvBaseAudioOut *LiveviewWidget::GetAudioOut() const
{
    return m_AudioOut.data();
}

QAbstractButton *LiveviewWidget::GetTalkBtn() const
{
    const_cast<LiveviewWidget *>(this)->MakeAudioOutWidgets();
    return m_TalkBtn;
}

void LiveviewWidget::ReleaseAudioOut()
{
    const AudioDeviceBase *device = AudioDeviceBase::GetInstance();
    const QString tip = device && device->IsAiDeviceReady()
                            ? QString()
                            : StrTable::LoadStr(StrTable::audio_output_check_mic_plug_correct);
    BorvBaseAudioOut *control = m_AudioOut.data();
    if (!m_AoSrcCmb) {
        // Not made: no control holds them, and the rest is how they will be made.
        if (control) {
            control->StopAndReset();
        }
        m_TalkTip = tip;
        return;
    }
    if (control) {
        control->StopAndReset();
        disconnect(m_AoSrcCmb, nullptr, control, nullptr);
        disconnect(m_TalkBtn, nullptr, control, nullptr);
    }
    m_VolumeBar->setValue(0);
    m_AudioSlider->setValue(0);
    m_AudioSlider->hide();
    m_VolumeBar->show();
    m_TalkBtn->setEnabled(false);
    m_TalkBtn->setToolTip(tip);
    // The sources are the released control's device's (its server's audio patterns): the next
    // control bound lists its own, and until then the list offers none of another device.
    m_AoSrcCmb->ClearItem();
    m_AoSrcCmb->ShowDefaultText();
}

void LiveviewWidget::SetPanelAudioOutStatus(bool enabled)
{
    bool allowed = enabled && m_CurChnConf.audioOut && !IsIOPortSelected() && m_CurChnConf.status == 1;
    if (m_CurChnConf.lvInfo.speakerId > 0) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        int speakerStatus = -1;
        bool camAudioOut = false;
        if (sources) {
            speakerStatus = sources->GetIpSpeakerInfo(m_CurChnConf.serverId, m_CurChnConf.lvInfo.speakerId, 0).status;
            camAudioOut =
                sources->GetCamInfo(m_CurChnConf.serverId, 0, m_CurChnConf.cameraId, 0).addon.audioOut;
        }
        allowed = LiveviewOutputUtils::AudioOutAllowed(allowed, m_CurChnConf, speakerStatus, camAudioOut);
    }
    BorvBaseAudioOut *bound = m_AudioOut.data();
    const bool keep = bound && bound != m_NullAudioOut && bound->IsSameDevice(m_CurChnConf) &&
                      bound->GetMediaInfo().itemType == m_CurChnConf.itemType && allowed;
    if (!keep) {
        ReleaseAudioOut();
    }
    BorvBaseView *view = (m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) ? m_Views[m_FocusIdx] : nullptr;
    if (auto *emap = qobject_cast<BorvEmapView *>(view)) {
        emap->SetupAudioOutForSelItem(m_CurChnConf);
    }
    auto *live = qobject_cast<BorvLiveviewView *>(view);
    if (live && allowed && live->GetAudioOut()) {
        MakeAudioOutWidgets();
        if (bound) {
            disconnect(bound, &BorvBaseAudioOut::SigCheckControlPanelStatus, this,
                       &LiveviewWidget::UpdateControlPanelStatus);
        }
        m_AudioOut = live->GetAudioOut();
        LiveViewAudioUIInfo ui;
        ui.srcCmb = m_AoSrcCmb;
        ui.talkBtn = m_TalkBtn;
        ui.volumeBar = m_VolumeBar;
        ui.slider = m_AudioSlider;
        m_AudioOut->SetInfo(m_CurChnConf, ui);
        connect(m_AudioOut.data(), &BorvBaseAudioOut::SigCheckControlPanelStatus, this,
                &LiveviewWidget::UpdateControlPanelStatus, Qt::UniqueConnection);
        m_AoSrcCmb->setEnabled(true);
        return;
    }
    m_AudioOut = m_NullAudioOut;
    if (!m_AoSrcCmb) {
        m_TalkDisabledLookOnly = true;
        m_AoSrcEnabled = allowed;
        return;
    }
    SetTalkDisabledLook();
    m_AoSrcCmb->setEnabled(allowed);
}

void LiveviewWidget::SlotShowMicOccupied()
{
    GetTalkBtn();
    m_TalkBtn->setChecked(false);
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::audio_output_occupied), ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- Joystick ----

void LiveviewWidget::SetJoystickView(int idx, bool blPtzMode)
{
    if (idx < 0 || idx >= m_Views.size()) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Idx out of range");
        return;
    }
    for (BorvBaseView *view : m_Views) {
        if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
            live->ShowJoyStickIndicator(false);
        }
    }
    m_JoystickPtzMode = blPtzMode;
    auto *live = qobject_cast<BorvLiveviewView *>(m_Views[idx]);
    JoystickController *joystick = JoystickController::GetInstance();
    if (live && joystick) {
        joystick->SetActiveView(live, blPtzMode);
    }
    if (BorvFocusWidget *frame = m_PlayerLayoutPanel->GetFocusFrame()) {
        frame->SetFocusType(blPtzMode ? FOCUS_TYPE_JOYSTICK : FOCUS_TYPE_NORMAL);
    }
}

void LiveviewWidget::RemoveJoystickView(int idx)
{
    if (idx < 0 || idx >= m_Views.size()) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Idx out of range");
        return;
    }
    if (JoystickController *joystick = JoystickController::GetInstance()) {
        joystick->RemoveActiveView(qobject_cast<BorvLiveviewView *>(m_Views[idx]));
    }
}

void LiveviewWidget::SlotJoystickAxis(QList<int> Axis)
{
    const int x = Axis.value(0);
    const int y = Axis.value(1);
    if (m_JoystickAxisTimer.isActive()) {
        if (x == 0 && y == 0) {
            m_JoystickAxisTimer.stop();  // a centred stick releases the latch
        }
        return;
    }
    const QList<int> keys = LiveviewJoystickUtils::AxisKeys(x, y);
    if (keys.isEmpty()) {
        return;
    }
    for (int key : keys) {
        m_PlayerLayoutPanel->MoveFocus(key);
    }
    m_JoystickAxisTimer.start();
}

void LiveviewWidget::SlotJoystickButton(JOYSTICK_SETTING_ITEM Option, int SubOption)
{
    switch (Option) {
    case JOYSTICK_OPT_SELECT_CHANNEL:
        SetJoystickView(m_FocusIdx, !m_JoystickPtzMode);
        break;
    case JOYSTICK_OPT_SINGLE_MULTI_LAYOUT_SWITCH:
        SlotSwitchOneScreenMode();
        break;
    case JOYSTICK_OPT_SHOW_HIDE_INFO:
        m_ShowInfoBtn->click();
        break;
    case JOYSTICK_OPT_FIX_ASPECT_RATIO_SWITCH:
        m_FixRatioBtn->click();
        break;
    case JOYSTICK_OPT_FULL_SCREEN_SWITCH:
        m_FullScreenBtn->click();
        break;
    case JOYSTICK_OPT_TO_PRESET: {
        m_ControlPanel->SetCollapse(m_PatrolPanel, false);
        const int pos =
            LiveviewJoystickUtils::PresetPosition(PresetCmb()->GetCurrentIndex(), PresetCmb()->GetCount(), SubOption);
        if (pos >= 0) {
            PresetCmb()->SetCurrentIndex(pos);
        }
        break;
    }
    case JOYSTICK_OPT_TO_PATROL: {
        m_ControlPanel->SetCollapse(m_PatrolPanel, false);
        const int pos = SubOption - 1;
        if (pos >= 0 && pos < PatrolCmb()->GetCount()) {
            PatrolCmb()->SetCurrentIndex(pos);
        }
        break;
    }
    case JOYSTICK_OPT_DIGITAL_OUTPUT: {
        m_ControlPanel->SetCollapse(m_DoPanel, false);
        // The button names the output by its place among the listed outputs (1 the first).
        const int pos = SubOption - 1;
        if (pos < 0 || pos >= DoCmb()->GetCount() || !DoCmb()->isEnabled()) {
            break;
        }
        if (pos != DoCmb()->GetCurrentIndex()) {
            m_TriggerDoAfterStatus = true;
            DoCmb()->SetCurrentIndex(pos);
        } else if (DoTriggerBtn()->isEnabled()) {
            SlotDoTrigger();
        }
        break;
    }
    case JOYSTICK_OPT_AUDIO_OUTPUT: {
        m_ControlPanel->SetCollapse(m_AoPanel, false);
        MakeAudioOutWidgets();
        JoystickController *joystick = JoystickController::GetInstance();
        if (!m_AoSrcCmb->isEnabled() || !joystick) {
            break;
        }
        const QVariant source = joystick->GetAudioPatternFromIndex(SubOption - 1).source;
        if (!source.canConvert<AudioSourceInfo>()) {
            break;
        }
        const AudioSourceInfo wanted = source.value<AudioSourceInfo>();
        for (int row = 0; row < m_AoSrcCmb->GetCount(); ++row) {
            const QVariant key = m_AoSrcCmb->GetItemKeyByIdx(row);
            if (key.canConvert<AudioSourceInfo>() && key.value<AudioSourceInfo>() == wanted) {
                m_AoSrcCmb->SetCurrentIndex(row);
                m_TalkBtn->click();
            }
        }
        break;
    }
    default:
        break;  // the controller or the cell acts, or nothing does
    }
}

// ---- Alerts ----

void LiveviewWidget::InitAlertCtrlAgent()
{
    connect(&m_AlertCtrlAgent, &AlertCtrlAgent::SigSetAlertDetectType, this, &LiveviewWidget::SlotUpdateAlertDetectType);
    connect(&m_AlertCtrlAgent, &AlertCtrlAgent::SigUpdateItemAlerting, this, &LiveviewWidget::SlotUpdateItemAlerting);
    connect(&m_AlertCtrlAgent, &AlertCtrlAgent::SigSetAlertDetectType, m_PlayerLayoutPanel,
            &BorvPlayerLayoutPanel::SigSetAlertDetectType);
    connect(&m_AlertCtrlAgent, &AlertCtrlAgent::SigUpdateItemAlerting, m_PlayerLayoutPanel,
            &BorvPlayerLayoutPanel::SigUpdateItemAlerting);
    connect(m_PlayerLayoutPanel, &BorvPlayerLayoutPanel::SigSubEmapOpen, &m_AlertCtrlAgent,
            &AlertCtrlAgent::SlotRepeat);
    // The alert window carries a pushed change of the alert settings to this window; a push
    // that comes before the window was first opened makes it.
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this,
                [this](WEBSOCKET_MSG_CMD cmd, const Json::Value &data) {
                    if (cmd == WS_CMD_LIVEVIEW_ALERT_SETTING_UPDATE && !m_AlertWidget) {
                        InitAlertWidget();
                        m_AlertWidget->SlotWebSocketUpdate(cmd, data);
                    }
                });
    }
}

void LiveviewWidget::SlotOpenAlertManagement()
{
    InitAlertWidget();
    m_AlertWidget->SlotOpen();
}

void LiveviewWidget::SlotToggleAlertPanel()
{
    const bool shown = m_AlertPanelToggleBtn->isChecked();
    // Made when first shown: hidden with its updates off, a panel not made yet is as one made.
    if (shown || m_AlertPanel) {
        InitAlertPanel();
        m_AlertPanel->setVisible(shown);
        m_AlertPanel->EnableUpdate(shown);
    }
    if (IsFullScreen()) {
        setGeometry(geometry());
    }
    SlotUpdateAlertPanelUserSettings();
}

void LiveviewWidget::SlotUpdateAlertPanelUserSettings()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings) {
        return;
    }
    Json::Value panel(Json::objectValue);
    panel["isShowAlertPanel"] = m_AlertPanelToggleBtn->isChecked();
    panel["isAlertColExpanded"] = m_AlertPanel ? m_AlertPanel->IsPanelExpand() : m_AlertPanelExpand;
    settings->UpdateAppSetting(this, "panel", panel);
}

void LiveviewWidget::FetchAlertAdvSetting()
{
    int &pending = m_ReqIds[REQ_ALERT_ADV_SETTING];
    if (pending > 0) {
        AbortReq(pending);
        pending = 0;
    }
    pending = SendWebApi(QStringLiteral("BORV.Vantory.Alert.Setting"), QStringLiteral("GetAdvSetting"), 1, 0,
                         Json::Value(Json::objectValue), QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveviewWidget>(
                             this, &LiveviewWidget::OnFetchAlertAdvSettingDone)),
                         nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void LiveviewWidget::OnFetchAlertAdvSettingDone(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    m_ReqIds[REQ_ALERT_ADV_SETTING] = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Failed to fetch alert adv setting.");
        return;
    }
    if (BorvGlobalInfo *global = GlobalStore::GetGlobalInfo()) {
        global->SetEmapTraverse(JsonIn(data, "enableEmapTraversing", false));
    }
    m_AlertAdvSetting = LiveviewAlertUtils::CopyAdvSetting(data);
    AlertPreviewPlayerWidget::SetPopoutMaxCnt(LiveviewAlertUtils::ReadAdvSetting(m_AlertAdvSetting).maxPopout);
    CheckAlertBeepSetting();
    m_AlertCtrlAgent.Stop();
    SetAlertConfToAgent();
    m_AlertCtrlAgent.Start();
    SetupAlertPreviewTimer(false);
}

void LiveviewWidget::SlotAlertAdvancedChanged(bool blEmapTraverse, bool blEnableBeep, bool blFlashIcon,
                                              int FrameType, int PopoutCnt, int BeepDuration)
{
    if (!m_Active) {
        return;
    }
    const bool wasTraversing = LiveviewAlertUtils::ReadAdvSetting(m_AlertAdvSetting).emapTraversing;
    if (!m_AlertAdvSetting.isObject()) {
        m_AlertAdvSetting = Json::Value(Json::objectValue);
    }
    m_AlertAdvSetting["enableEmapTraversing"] = blEmapTraverse;
    m_AlertAdvSetting["enableBeep"] = blEnableBeep;
    m_AlertAdvSetting["beepDuration"] = BeepDuration;
    m_AlertAdvSetting["enableIconFlash"] = blFlashIcon;
    m_AlertAdvSetting["frameType"] = FrameType;
    m_AlertAdvSetting["maxPopout"] = PopoutCnt;
    CheckAlertBeepSetting();
    AlertPreviewPlayerWidget::SetPopoutMaxCnt(PopoutCnt);
    if (wasTraversing == blEmapTraverse) {
        m_AlertCtrlAgent.Stop();
        SetAlertConfToAgent();
        m_AlertCtrlAgent.Start();
    } else {
        if (BorvGlobalInfo *global = GlobalStore::GetGlobalInfo()) {
            global->SetEmapTraverse(blEmapTraverse);
        }
        UpdateCurLayoutView(true, QSet<int>());
    }
    SetupAlertPreviewTimer(false);
}

void LiveviewWidget::SlotAlertSettingsChanged(const Json::Value &jsonCamList)
{
    UpdateJsonLayoutDetChn(jsonCamList);
    m_AlertCtrlAgent.Stop();
    SetAlertConfToAgent();
    m_AlertCtrlAgent.Start();
}

void LiveviewWidget::SetAlertConfToAgent()
{
    const LiveviewAlertAdv adv = LiveviewAlertUtils::ReadAdvSetting(m_AlertAdvSetting);
    m_AlertCtrlAgent.SetAlertAdv(adv.enableIconFlash, adv.frameType, adv.maxPopout);
}

void LiveviewWidget::CheckAlertBeepSetting()
{
    const bool beep = LiveviewAlertUtils::ReadAdvSetting(m_AlertAdvSetting).enableBeep;
    if (beep && !m_BeepCtrlAgent) {
        m_BeepCtrlAgent = new BeepCtrlAgent(this);
    } else if (!beep && m_BeepCtrlAgent) {
        delete m_BeepCtrlAgent;
        m_BeepCtrlAgent = nullptr;
    }
}

void LiveviewWidget::SlotStartAlertAgent()
{
    m_AlertCtrlAgent.Start();
}

void LiveviewWidget::SlotStopAlertAgent()
{
    m_AlertCtrlAgent.Stop();
}

void LiveviewWidget::SlotUpdateAlertDetectType(const QMap<ItemIdentifier, QString> &types)
{
    if (GetLayoutType(m_CurLayoutId) == LAYOUT_TYPE_SEQUENCE) {
        return;
    }
    for (BorvBaseView *view : m_Views) {
        if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
            live->UpdateAlertDetectType(types, ImageAnalysisInfo());
        }
    }
}

void LiveviewWidget::SlotUpdateItemAlerting(const QSet<ItemIdentifier> &AlertingSet, bool blIndicatorPaintable,
                                            bool blFramePaintable)
{
    const int type = GetLayoutType(m_CurLayoutId);
    if (type == LAYOUT_TYPE_SEQUENCE) {
        return;
    }
    const bool alertLayout = type == LAYOUT_TYPE_ALERT;
    const bool frame = blFramePaintable || alertLayout;
    if (alertLayout && !(m_AlertLayoutBtn && m_AlertLayoutBtn->isChecked())) {
        HandleAlertEventForAlertLayout(AlertingSet, blIndicatorPaintable, frame);
    }
    UpdateItemAlerting(AlertingSet, blIndicatorPaintable, frame);
}

void LiveviewWidget::UpdateItemAlerting(const QSet<ItemIdentifier> &alerting, bool indicator, bool frame)
{
    FilterAlertPreviewList(alerting);
    const bool alertLayout = GetLayoutType(m_CurLayoutId) == LAYOUT_TYPE_ALERT;
    bool any = false;
    for (int i = 0; i < m_Views.size(); ++i) {
        auto *live = qobject_cast<BorvLiveviewView *>(m_Views[i]);
        if (!live) {
            continue;
        }
        const QSet<ItemIdentifier> items = live->UpdateItemAlerting(alerting);
        if (items.isEmpty()) {
            live->SetItemAlertPaintable(true, false);
            continue;
        }
        live->SetItemAlertPaintable(indicator, frame);
        if (alertLayout) {
            m_PlayerLayoutPanel->SetFocusView(i, false);
        }
        any = true;
        for (const ItemIdentifier &item : items) {
            PushIntoAlertPreviewList(item);
        }
    }
    CheckAlertBeepSetting();
    if (m_BeepCtrlAgent) {
        if (any) {
            m_BeepCtrlAgent->Start();
        } else {
            m_BeepCtrlAgent->Stop(LiveviewAlertUtils::ReadAdvSetting(m_AlertAdvSetting).beepDuration);
        }
    }
}

void LiveviewWidget::FilterAlertPreviewList(const QSet<ItemIdentifier> &alerting)
{
    LiveviewAlertUtils::FilterPreviewList(m_AlertPreviewList, alerting);
}

void LiveviewWidget::PushIntoAlertPreviewList(const ItemIdentifier &item)
{
    LiveviewAlertUtils::PushPreview(m_AlertPreviewList, item,
                                    LiveviewAlertUtils::ReadAdvSetting(m_AlertAdvSetting).maxPopout);
}

void LiveviewWidget::SetupAlertPreviewTimer(bool stop)
{
    if (stop || LiveviewAlertUtils::ReadAdvSetting(m_AlertAdvSetting).maxPopout <= 0) {
        m_AlertPreviewTimer->stop();
        m_AlertPreviewList.clear();
        return;
    }
    if (!m_AlertPreviewTimer->isActive()) {
        m_AlertPreviewTimer->start();
    }
}

void LiveviewWidget::SlotShowAlertPreview()
{
    const int count = std::min(LiveviewAlertUtils::ReadAdvSetting(m_AlertAdvSetting).maxPopout,
                               static_cast<int>(m_AlertPreviewList.size()));
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    for (int i = 0; i < count && sources; ++i) {
        const ItemIdentifier &item = m_AlertPreviewList[i];
        switch (item.GetType()) {
        case LAYOUT_ITEM_CAMERA:
            for (const BorvDevInfo &camera : sources->GetAllServerSrc().cameras) {
                if (camera.idOnRec == item.GetDevId() && camera.crvId == item.GetCrvId()) {
                    AlertPreviewPlayerWidget::OpenAlertPreviewerWin(this, camera.id, camera.name);
                    break;
                }
            }
            break;
        case LAYOUT_ITEM_POS: {
            const BorvPosInfo pos = sources->GetPosInfo(item.GetCrvId(), 0, item.GetDevId());
            const int camera = sources->GetCamIdOnHost(pos.crvId, pos.pairedCamId);
            AlertPreviewPlayerWidget::OpenPosAlertPreviewerWin(this, pos.crvId, camera, pos.id, pos.idOnRec, pos.name);
            break;
        }
        case LAYOUT_ITEM_IOMODULE: {
            const int module = sources->GetIOModuleIdOnHost(item.GetCrvId(), item.GetDevId());
            const BorvDevInfo record = sources->GetIOModuleInfo(item.GetCrvId(), module, 0);
            const IOPortDevInfo port = sources->GetIOPortInfo(true, item.GetDevId(), item.GetCrvId(), item.GetDIPortIdx());
            const QString title = QStringLiteral("%1(%2)").arg(port.name, record.name);
            if (port.pairingEnabled && port.pairedCamId > 0) {
                AlertPreviewPlayerWidget::OpenIOModuleAlertPreviewerWin(this, port.pairedCamId, module,
                                                                        item.GetDIPortIdx(), title);
            }
            break;
        }
        case LAYOUT_ITEM_IVA_TASK:
            if (iva) {
                AlertPreviewPlayerWidget::OpenVAAlertPreviewerWin(this, iva->GetTaskJson(item.GetDevId()));
            }
            break;
        default:
            break;
        }
    }
    m_AlertPreviewList.clear();
}

// ---- E-map item focus ----

void LiveviewWidget::SlotEmapItemFocused(const Json::Value &item)
{
    BorvBaseView *focused = (m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) ? m_Views[m_FocusIdx] : nullptr;
    if (focused ? sender() != focused : sender() != nullptr) {
        return;
    }
    m_CurChnConf = LayoutChnConf();
    if (!item.isNull()) {
        FillChannelInfoByJson(JsonIn(item, "crvId", 0), m_CurChnConf, item);
    }
    UpdateControlPanelStatus();
}

// ---- Video analytics ----

void LiveviewWidget::SetClock(std::function<qint64()> clock)
{
    m_SecondsClock = std::move(clock);
}

void LiveviewWidget::SlotAddAnalyticsTrigger(int crvId, int camId)
{
    m_AnalyticsTriggerMap[crvId].insert(camId);
}

void LiveviewWidget::SlotSendAnalyticsTriggerWebApi()
{
    if (m_AnalyticsTriggerMap.isEmpty()) {
        return;
    }
    for (const auto &batch : LiveviewAlertUtils::TriggerBatches(m_AnalyticsTriggerMap)) {
        Json::Value params(Json::objectValue);
        params["trigCamIdList"] = batch.second.toStdString();
        SendWebApi(QStringLiteral("BORV.Vantory.Alert"), QStringLiteral("Trigger"), 1, batch.first, params,
                   QSharedPointer<Destructible>(), QSharedPointer<BorvWebApiCallback>(), nullptr,
                   BorvWebApi::REDIRECT_TYPE(0), false, false);
    }
    m_AnalyticsTriggerMap.clear();
}

QSet<QPair<int, int>> LiveviewWidget::GetLayoutVATasks(const LayoutConf &conf) const
{
    return LiveviewAlertUtils::LayoutVATasks(conf);
}

void LiveviewWidget::RegisterVAAlertItem(const QSet<QPair<int, int>> &tasks)
{
    const BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance();
    if (!iva) {
        return;
    }
    for (const QPair<int, int> &task : tasks) {
        if (VAUtils::GetVAConnStatus(iva->GetTaskJson(task.second)) != 1) {
            continue;  // disabled, outside its schedule or gone: no alerts to wait for
        }
        QString flags = TextBitwiseUtil::GetAllZeroText(LiveviewAlertUtils::kFlagLength);
        const int type = iva->GetAlertDetectType(task.second);
        if (type >= 0) {
            TextBitwiseUtil::SetFlag(flags, type);
        }
        if (notifier) {
            VAWebSocketHandler *handler = notifier->RegisterAlertHandler(this, task);
            connect(handler, &VAWebSocketHandler::SigNewMsg, this, &LiveviewWidget::SlotVAAlertUpdate,
                    Qt::UniqueConnection);
        }
        m_AlertCtrlAgent.SlotUpdateAlertDetectType(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, task.second, task.first),
                                                   flags);
    }
}

void LiveviewWidget::SlotVAAlertUpdate(const Json::Value &jsonAlert)
{
    int task = 0;
    bool triggered = false;
    if (!LiveviewAlertUtils::ParseVAAlert(jsonAlert, task, triggered)) {
        return;
    }
    const qint64 now = m_SecondsClock ? m_SecondsClock() : QDateTime::currentSecsSinceEpoch();
    m_AlertCtrlAgent.SlotUpdateItemAlert(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, task, GetAppCrvId(this)),
                                         LiveviewAlertUtils::AnalyticsFlags(triggered));
    if (!triggered) {
        return;
    }
    if (now - m_LastVAAlertReloadTime > 0) {
        m_LastVAAlertReloadTime = now;
        emit SigNeedToReloadVAAlert(true);
    } else {
        emit SigNeedToReloadVAAlert(false);
    }
}

void LiveviewWidget::UpdateCurrentLayoutVAStatus()
{
    const BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    for (const LayoutChnConf &channel : m_LayoutConf.channels) {
        if (channel.itemType != LAYOUT_ITEM_IVA_TASK) {
            continue;
        }
        CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_IVA_TASK, channel.lvInfo.itemId, channel.serverId));
        status.connStatus = VAUtils::GetVAConnStatus(iva ? iva->GetTaskJson(channel.lvInfo.itemId) : Json::Value());
        SlotUpdateCamStatus(status);
    }
}

// ---- Refresh from server changes ----

bool LiveviewWidget::MarkLayoutDirtyAndUpdate(QList<int> ids, std::function<bool(QList<int>, Json::Value &)> test,
                                              std::function<void(QSet<int>)> update)
{
    Json::Value layout = GetLayoutJsonInfo(GetDisplayLayoutId());
    QSet<int> dirty;
    if (layout.isObject() && layout["Channels"].isArray()) {
        for (Json::Value &channel : layout["Channels"]) {
            if (test(ids, channel)) {
                const int location = JsonIn(channel, "location", 0);
                VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "index %d require update", location);
                dirty.insert(location);
            }
        }
    }
    if (dirty.isEmpty()) {
        return false;
    }
    update(dirty);
    return true;
}

void LiveviewWidget::ChkUpdateLayout(QList<int> ids, LAYOUT_ITEM_TYPE type)
{
    if (type == LAYOUT_ITEM_CAMERA) {
        MarkLayoutDirtyAndUpdate(ids, IsCamIdInChannel, [this](QSet<int> chns) { UpdateViewForCamUpdate(chns); });
    } else if (type == LAYOUT_ITEM_IVA_TASK) {
        MarkLayoutDirtyAndUpdate(ids, IsIvaIdInChannel, [this](QSet<int> chns) { UpdateViewForIvaUpdate(chns); });
    }
}

void LiveviewWidget::SlotCamUpdated(QString camIds)
{
    const QList<int> ids = ToDevIdList(camIds);
    for (int id : ids) {
        m_CamDoCache.remove(id);
    }
    ChkUpdateLayout(ids, LAYOUT_ITEM_CAMERA);
}

void LiveviewWidget::SlotCamPresetUpdated(QList<int> camIds)
{
    ChkUpdateLayout(camIds, LAYOUT_ITEM_CAMERA);
}

void LiveviewWidget::SlotCamPatrolUpdated(QList<int> camIds)
{
    ChkUpdateLayout(camIds, LAYOUT_ITEM_CAMERA);
}

void LiveviewWidget::SlotIvaTaskUpdated(QList<int> taskIds)
{
    ChkUpdateLayout(taskIds, LAYOUT_ITEM_IVA_TASK);
}

void LiveviewWidget::SlotDsUpdated(QList<int> updated, QList<int> deleted, QList<int> added, QList<int> statusChanged)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Servers synced: %d %d %d %d", static_cast<int>(updated.size()),
             static_cast<int>(deleted.size()), static_cast<int>(added.size()), static_cast<int>(statusChanged.size()));
    if (statusChanged.isEmpty()) {
        return;
    }
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    if (m_CurLayoutId != 0) {
        MarkLayoutDirtyAndUpdate(updated, IsCrvIdInChannel, [this](QSet<int> chns) { UpdateViewForDsUpdate(chns); });
    } else if (layouts) {
        layouts->ReloadAutoLayout();
    }
    if (layouts && GetLayoutType(m_CurLayoutId) == LAYOUT_TYPE_SEQUENCE && m_SubLayoutList.contains(0)) {
        layouts->ReloadAutoLayout();
    }
}

void LiveviewWidget::SlotUpdateLayout(QList<int> modified, QList<int> deleted)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Layout list modified: %d changed, %d deleted",
             static_cast<int>(modified.size()), static_cast<int>(deleted.size()));
    const bool gone = deleted.contains(m_CurLayoutId) || m_CurLayoutId == -1;
    const bool changed = modified.contains(m_CurLayoutId);
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    Json::Value fresh = layouts ? layouts->GetLiveviewLayoutData() : Json::Value(Json::arrayValue);
    if (!fresh.isArray()) {
        fresh = Json::Value(Json::arrayValue);
    }
    // Layouts the store did not report as modified keep the window's own copy (with the alert
    // settings written into it).
    QMap<int, Json::ArrayIndex> old;
    if (m_LayoutList.isArray()) {
        for (Json::ArrayIndex i = 0; i < m_LayoutList.size(); ++i) {
            old.insert(JsonIn(m_LayoutList[i], "id", -1), i);
        }
    }
    QSet<int> swapped;
    for (Json::Value &layout : fresh) {
        const int id = JsonIn(layout, "id", -1);
        if (modified.contains(id) || !old.contains(id) || swapped.contains(id)) {
            continue;
        }
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Apply ori layout data to new one, Id = %d", id);
        layout.swap(m_LayoutList[old.value(id)]);
        swapped.insert(id);
    }
    m_LayoutList = fresh;
    if (changed && m_CurLayoutId == 0 && m_AutoLayoutReloading) {
        AbortAutoLayoutWait(false);  // the reloaded automatic layout has arrived
    }
    UpdateLayoutCmb(gone || changed);
    if (gone || changed) {
        return;
    }
    const int type = GetLayoutType(m_CurLayoutId);
    if (type == LAYOUT_TYPE_SEQUENCE && m_SeqPos >= 0 && m_SeqPos < m_SubLayoutList.size() &&
        modified.contains(m_SubLayoutList[m_SeqPos])) {
        ChangeLayout(m_SubLayoutList[m_SeqPos], LAYOUT_CHANGE_SEQ);
    } else if (type == LAYOUT_TYPE_ALERT && m_AlertCurPos >= 0 && m_AlertCurPos < m_SubLayoutList.size() &&
               modified.contains(m_SubLayoutList[m_AlertCurPos])) {
        ChangeLayout(m_SubLayoutList[m_AlertCurPos], LAYOUT_CHANGE_ALERT);
    }
}

void LiveviewWidget::UpdateJsonLayoutDetChn(const Json::Value &alertSettings)
{
    bool found = false;
    const int idx = GetLayoutIdx(m_CurLayoutId, found);
    const Json::Value &cameras = VTRYJson::MemberOrNull(alertSettings, "camList");
    if (!found || !cameras.isArray() || !m_LayoutList[static_cast<Json::ArrayIndex>(idx)]["Channels"].isArray()) {
        return;
    }
    Json::Value &channels = m_LayoutList[static_cast<Json::ArrayIndex>(idx)]["Channels"];
    for (const Json::Value &camera : cameras) {
        const int id = JsonIn(camera, "id", -1);
        for (Json::Value &channel : channels) {
            if (JsonIn(channel, "id", -2) == id) {
                channel["alertEvents"] = VTRYJson::MemberOrNull(camera, "checkEvents");
                break;
            }
        }
    }
}

void LiveviewWidget::AbortAutoLayoutWait(bool)
{
    m_AutoLayoutReloading = false;
    m_AutoLayoutTimer.stop();
    emit SigUnmask();
}

void LiveviewWidget::SlotAutoLayoutFailed(const QString &errorText)
{
    if (!m_AutoLayoutReloading) {
        return;
    }
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Automatic layout reload failed: %s",
             errorText.toUtf8().constData());
    AbortAutoLayoutWait(false);
    // The automatic layout as the list last held it is shown, so the window is never left empty.
    SlotDoNewLayoutConfig();
    BorvMsgWidget::ShowMsgBox(this, errorText, ICON_TYPE_NONE, MSG_BTNS_OK);
}

QAbstractButton *LiveviewWidget::GetSeqPlayBtn() const
{
    return const_cast<LiveviewWidget *>(this)->SeqPlayBtn();
}

QAbstractButton *LiveviewWidget::GetAlertLayoutBtn() const
{
    return const_cast<LiveviewWidget *>(this)->AlertLayoutBtn();
}

QAbstractButton *LiveviewWidget::GetEmapBtn() const
{
    return m_EmapBtn;
}

QAbstractButton *LiveviewWidget::GetAlertPanelToggleBtn() const
{
    return m_AlertPanelToggleBtn;
}

QAbstractButton *LiveviewWidget::GetAlertManagementBtn() const
{
    return m_AlertManagementBtn;
}

QAbstractButton *LiveviewWidget::GetFullScreenBtn() const
{
    return m_FullScreenBtn;
}

QAbstractButton *LiveviewWidget::GetFixRatioBtn() const
{
    return m_FixRatioBtn;
}

QAbstractButton *LiveviewWidget::GetShowInfoBtn() const
{
    return m_ShowInfoBtn;
}

QAbstractButton *LiveviewWidget::GetVideoLabelBtn() const
{
    return m_VideoLabelBtn;
}

QAbstractButton *LiveviewWidget::GetLayoutEditorBtn() const
{
    return m_LayoutEditorBtn;
}
