#include "apps/liveview/LiveviewWidget.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

#include "storeutil/LayoutUtils.h"
#include "apps/liveview/LiveviewLayoutEditor.h"
#include "apps/liveview/PersonalLayoutUtils.h"
#include "apps/liveview/standin/AlertPanel.h"
#include "apps/liveview/standin/LiveviewAlertWidget.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/standin/CustomShortcutLauncher.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvPtzRoundPanel.h"
#include "player/ManualRecStopRequest.h"
#include "player/ManualRecordConfirmWindow.h"
#include "player/NullAudioOut.h"
#include "player/camera/CamStatusMgr.h"
#include "player/camera/CameraStatusInfo.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvDewarpInteractor.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/RecordIndicator.h"
#include "skin/Skin.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/ChannelUtils.h"
#include "storeutil/LiveviewUtils.h"
#include "storeutil/UserLogger.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/BorvControlPanel.h"
#include "widget/BorvDigitalClock.h"
#include "widget/BorvMsgWidget.h"
#include "widget/BorvPanel.h"
#include "widget/MainDialogBase.h"
#include "widget/selector/BorvEditableTreeComboBox.h"

namespace LiveviewWidgetFile {

const int kMaxInstance = 5;
const int kAnalyticsTriggerMs = 500;
const int kJoystickAxisMs = 500;
const int kAlertPreviewMs = 500;
const int kSeqStepMs = 10000;
const int kAlertRevertMs = 5000;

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

// The item-type table of the cells: which view a channel's item gets.
VIEW_TYPE ViewTypeOf(const LayoutChnConf &channel)
{
    switch (static_cast<int>(channel.itemType)) {
    case LAYOUT_ITEM_CAMERA:
    case LAYOUT_ITEM_IOMODULE:
    case LAYOUT_ITEM_NONE:
        return channel.deviceType == 128 ? VIEW_TYPE_INTERCOM : VIEW_TYPE_LIVEVIEW;
    case LAYOUT_ITEM_EMAP:
        return VIEW_TYPE_EMAP;
    case LAYOUT_ITEM_DOOR:
        return VIEW_TYPE_DOOR;
    case LAYOUT_ITEM_CAM_GROUP:
        return VIEW_TYPE_SEQUENCE;
    case LAYOUT_ITEM_POS:
        return VIEW_TYPE_POS;
    case LAYOUT_ITEM_IVA_TASK:
        return VIEW_TYPE_IVA;
    case LAYOUT_ITEM_IPSPEAKER:
        return VIEW_TYPE_SPEAKER;
    case LAYOUT_ITEM_IPSPEAKER_GRP:
        return VIEW_TYPE_SPEAKER_GROUP;
    default:
        return VIEW_TYPE_NONE;
    }
}

int TextNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

}  // namespace LiveviewWidgetFile

LiveviewWidget::LiveviewWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_LIVEVIEW, id, screen), BorvViewContainer(this)
{
    using namespace LiveviewWidgetFile;
    setObjectName(BorvAppFactory::GetAppMainWinName(APP_LIVEVIEW));
    setMouseTracking(true);
    m_DewarpInteractor = new BorvDewarpInteractor(this);

    m_JoystickAxisTimer.setInterval(kJoystickAxisMs);
    m_JoystickAxisTimer.setSingleShot(true);
    m_AnalyticsTriggerTimer.setInterval(kAnalyticsTriggerMs);
    connect(&m_AnalyticsTriggerTimer, &QTimer::timeout, this, &LiveviewWidget::SlotSendAnalyticsTriggerWebApi);
    m_AlertPreviewTimer = new QTimer(this);
    m_AlertPreviewTimer->setInterval(kAlertPreviewMs);
    connect(m_AlertPreviewTimer, &QTimer::timeout, this, &LiveviewWidget::SlotShowAlertPreview);

    InitContentPanel();
    InitUi();
    InitContentLayout();
    InitLayoutEditor();
    InitAlertWidget();

    m_NullAudioOut = new NullAudioOut(this);
    m_AudioOut = m_NullAudioOut;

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
}

int LiveviewWidget::GetMaxInstance()
{
    return LiveviewWidgetFile::kMaxInstance;
}

// ---- UI assembly ----

void LiveviewWidget::InitContentPanel()
{
    QWidget *content = GetContent();
    m_LeftPanel = new QWidget(content);
    m_LeftPanel->setObjectName(QStringLiteral("LiveviewLeftPanel"));
    m_LeftPanel->setFixedWidth(LiveviewWidgetFile::SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_WIDTH));
    m_LeftPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_PlayerLayoutPanel = new BorvPlayerLayoutPanel(content, m_Views);
    m_AlertPanel = new AlertPanel(content);
    m_AlertPanel->hide();
    connect(this, &LiveviewWidget::SigUpdateLayoutConf, m_AlertPanel, &AlertPanel::SlotUpdateLayoutConf);
    connect(m_AlertPanel, &AlertPanel::SigToggleExpand, this, &LiveviewWidget::SlotUpdateAlertPanelUserSettings);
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
    m_Clock = new BorvDigitalClock(m_LeftPanel);
    // The pad's receiver slots (OnPtzPressed and the like) come with the PTZ part of the control
    // panel; until then the pad has no receiver.
    m_PtzPanel = new BorvPtzRoundPanel(m_LeftPanel, nullptr);
}

void LiveviewWidget::InitUiShadow()
{
    m_Shadow = new QWidget(GetContent());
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
    m_ControlPanel->AddPanel(m_LayoutPanel);
    m_ControlPanel->AddPanel(m_AlertPanelBox);
    m_ControlPanel->AddPanel(m_StmPanel);
    m_ControlPanel->AddPanel(m_PatrolPanel, true);
    m_ControlPanel->AddPanel(m_DoPanel, true);
    m_ControlPanel->AddPanel(m_AoPanel, true);
}

void LiveviewWidget::InitPanelLayout()
{
    using LiveviewWidgetFile::ViewButton;
    m_LayoutPanel = new BorvPanel(m_ControlPanel);
    auto *body = new QWidget(m_LayoutPanel);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);

    auto *buttons = new QHBoxLayout;
    m_ShowInfoBtn = ViewButton(body, true);
    m_ShowInfoBtn->setText(QStringLiteral("i"));
    m_VideoLabelBtn = ViewButton(body, true);
    m_VideoLabelBtn->setText(QStringLiteral("T"));
    m_EmapBtn = ViewButton(body, false);
    m_EmapBtn->setText(QStringLiteral("M"));
    m_FixRatioBtn = ViewButton(body, true);
    m_FixRatioBtn->setText(QStringLiteral("R"));
    m_FullScreenBtn = ViewButton(body, true);
    m_FullScreenBtn->setText(QStringLiteral("F"));
    for (QPushButton *b : {m_ShowInfoBtn, m_VideoLabelBtn, m_EmapBtn, m_FixRatioBtn, m_FullScreenBtn}) {
        buttons->addWidget(b);
    }
    buttons->addWidget(GenDivider());
    column->addLayout(buttons);

    auto *pick = new QHBoxLayout;
    m_LayoutCmb = new BorvEditableTreeComboBox(body);
    m_LayoutEditorBtn = ViewButton(body, false);
    pick->addWidget(m_LayoutCmb, 1);
    pick->addWidget(m_LayoutEditorBtn);
    column->addLayout(pick);

    m_SeqRow = new QWidget(body);
    auto *seq = new QHBoxLayout(m_SeqRow);
    seq->setContentsMargins(0, 0, 0, 0);
    m_SeqPlayBtn = ViewButton(m_SeqRow, true);
    m_SeqPlayBtn->setText(QStringLiteral("||"));
    m_SeqLayoutCmb = new BorvTreeComboBox(m_SeqRow);
    seq->addWidget(m_SeqPlayBtn);
    seq->addWidget(m_SeqLayoutCmb, 1);
    column->addWidget(m_SeqRow);
    m_SeqRow->hide();

    m_AlertRow = new QWidget(body);
    auto *alert = new QHBoxLayout(m_AlertRow);
    alert->setContentsMargins(0, 0, 0, 0);
    m_AlertLayoutBtn = ViewButton(m_AlertRow, true);
    m_AlertLayoutBtn->setText(QStringLiteral("||"));
    m_AlertLayoutCmb = new BorvTreeComboBox(m_AlertRow);
    alert->addWidget(m_AlertLayoutBtn);
    alert->addWidget(m_AlertLayoutCmb, 1);
    column->addWidget(m_AlertRow);
    m_AlertRow->hide();
    m_LayoutPanel->SetContentWidget(body);

    connect(m_LayoutCmb, &BorvTreeComboBox::SigActive, this, &LiveviewWidget::SlotLayoutChange);
    connect(m_ShowInfoBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotShowInfo);
    connect(m_VideoLabelBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotShowVideoLabel);
    connect(m_FixRatioBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotFixRatio);
    connect(m_FullScreenBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotFullScreen);
    connect(m_LayoutEditorBtn, &QPushButton::clicked, this, &LiveviewWidget::SlotShowLayoutEditor);
    connect(m_SeqPlayBtn, &QPushButton::clicked, this, [this](bool paused) {
        m_SeqPaused = paused;
        SetSeqLayoutPlay(!paused);
    });
    connect(m_AlertLayoutBtn, &QPushButton::clicked, this, [this](bool paused) { m_AlertLayoutPaused = paused; });
}

void LiveviewWidget::InitPanelAlert()
{
    m_AlertPanelBox = new BorvPanel(m_ControlPanel);
    auto *body = new QWidget(m_AlertPanelBox);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    m_AlertPanelToggleBtn = LiveviewWidgetFile::ViewButton(body, true);
    m_AlertManagementBtn = LiveviewWidgetFile::ViewButton(body, false);
    row->addWidget(m_AlertPanelToggleBtn, 1);
    row->addWidget(m_AlertManagementBtn);
    m_AlertPanelBox->SetContentWidget(body);
    connect(m_AlertPanelToggleBtn, &QPushButton::clicked, this, &LiveviewWidget::SlotToggleAlertPanel);
}

void LiveviewWidget::InitPanelStmPrfl()
{
    m_StmPanel = new BorvPanel(m_ControlPanel);
    auto *body = new QWidget(m_StmPanel);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_StmTypeCmb = new BorvTreeComboBox(body);
    for (int i = 0; i < 5; ++i) {
        m_StmTypeCmb->AddItem(QString(), i);
    }
    m_StmPrflLabel = new QLabel(body);
    column->addWidget(m_StmTypeCmb);
    column->addWidget(m_StmPrflLabel);
    m_StmPanel->SetContentWidget(body);
}

void LiveviewWidget::InitPanelPatrol()
{
    m_PatrolPanel = new BorvPanel(m_ControlPanel);
    auto *body = new QWidget(m_PatrolPanel);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_PresetCmb = new BorvTreeComboBox(body);
    m_PatrolCmb = new BorvTreeComboBox(body);
    column->addWidget(m_PresetCmb);
    column->addWidget(m_PatrolCmb);
    m_PatrolPanel->SetContentWidget(body);
}

void LiveviewWidget::InitPanelDo()
{
    m_DoPanel = new BorvPanel(m_ControlPanel);
    auto *body = new QWidget(m_DoPanel);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_DoCmb = new BorvTreeComboBox(body);
    m_DoTriggerBtn = LiveviewWidgetFile::ViewButton(body, false);
    column->addWidget(m_DoCmb);
    column->addWidget(m_DoTriggerBtn);
    m_DoPanel->SetContentWidget(body);
}

void LiveviewWidget::InitPanelAo()
{
    m_AoPanel = new BorvPanel(m_ControlPanel);
    auto *body = new QWidget(m_AoPanel);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_AoSrcCmb = new BorvTreeComboBox(body);
    m_TalkBtn = LiveviewWidgetFile::ViewButton(body, true);
    m_VolumeBar = new QSlider(Qt::Horizontal, body);
    m_AudioSlider = new QSlider(Qt::Horizontal, body);
    for (QWidget *w : std::initializer_list<QWidget *>{m_AoSrcCmb, m_TalkBtn, m_VolumeBar, m_AudioSlider}) {
        column->addWidget(w);
    }
    m_AoPanel->SetContentWidget(body);
}

void LiveviewWidget::InitContentLayout()
{
    using LiveviewWidgetFile::SkinInt;
    QBoxLayout *box = GetContentLayout(QBoxLayout::LeftToRight);
    const int margin = SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN);
    box->setContentsMargins(margin, margin, margin, margin);
    box->setSpacing(0);
    box->addWidget(m_LeftPanel, 0);
    box->addWidget(m_AlertPanel, 0);
    box->addWidget(m_PlayerLayoutPanel, 1);

    auto *left = new QVBoxLayout(m_LeftPanel);
    left->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_MARGIN));
    left->setSpacing(0);
    left->addWidget(m_PtzPanel, 0, Qt::AlignHCenter);
    left->addSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PTZ_PANEL_BOTTOM_SPACING));
    left->addWidget(m_ControlPanel, 1);
    left->addWidget(m_Clock, 0);
}

void LiveviewWidget::InitLayoutEditor()
{
    if (m_LayoutEditor) {
        return;
    }
    m_LayoutEditor = new LiveviewLayoutEditor(this);
    connect(m_LayoutEditor, &LiveviewLayoutEditor::SigClose, this, &LiveviewWidget::SlotFinishLayoutEdit);
}

void LiveviewWidget::InitAlertWidget()
{
    m_AlertWidget = new LiveviewAlertWidget(this);
}

QWidget *LiveviewWidget::GenDivider() const
{
    auto *divider = new QWidget;
    const QSize button = GetSkinInstance()->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_PANEL_BTN_SIZE);
    divider->setFixedSize(1, button.width());
    divider->setStyleSheet(
        QStringLiteral("QWidget{border:%1px solid %2;}")
            .arg(LiveviewWidgetFile::SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::SPLIT_WIDTH))
            .arg(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_PANEL_SPLIT_COLOR).name()));
    return divider;
}

void LiveviewWidget::UpdateShadowGeometry()
{
    if (!m_Shadow || !m_LeftPanel) {
        return;
    }
    const int width = m_Shadow->width();
    m_Shadow->setGeometry(m_LeftPanel->geometry().right() + 1 - width, m_LeftPanel->geometry().top() + 3, width,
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
    m_AlertPanel->RetranslateUi();
    m_StmTypeCmb->SetItemText(0, StrTable::LoadStr(StrTable::camera_by_camera_settings));
    m_StmTypeCmb->SetItemText(2, StrTable::LoadStr(StrTable::camera_profile_high_quality));
    m_StmTypeCmb->SetItemText(3, StrTable::LoadStr(StrTable::camera_profile_balanced));
    m_StmTypeCmb->SetItemText(4, StrTable::LoadStr(StrTable::camera_profile_low_bandwidth));
    const QPair<BorvTreeComboBox *, StrTable::StringID> placeholders[] = {
        {m_PresetCmb, StrTable::camera_camera_preset},
        {m_PatrolCmb, StrTable::camera_camera_patrol},
        {m_DoCmb, StrTable::digital_output_digital_output},
        {m_AoSrcCmb, StrTable::audio_output_microphone}};
    for (const auto &p : placeholders) {
        p.first->SetDefaultText(StrTable::LoadStr(p.second));
        p.first->ShowDefaultText();
    }
    m_DoTriggerBtn->setText(StrTable::LoadStr(StrTable::camera_start_trigger));
    m_TalkBtn->setToolTip(StrTable::LoadStr(StrTable::audio_output_check_mic_plug_correct));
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
    }
    if (CamStatusMgr *statuses = CamStatusMgr::GetInstance()) {
        c << connect(statuses, &CamStatusMgr::SigCamStatusChanged, this, &LiveviewWidget::SlotCamStatus);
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
    m_AlertPanel->SetExpanded(JsonIn(panel, "isAlertColExpanded", false));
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
    StopAllPlayer();
    m_AlertCtrlAgent.Stop();
    delete m_BeepCtrlAgent;
    m_BeepCtrlAgent = nullptr;
    for (BorvTreeComboBox *box : {static_cast<BorvTreeComboBox *>(m_LayoutCmb), m_PatrolCmb, m_PresetCmb, m_DoCmb,
                                  m_AoSrcCmb}) {
        box->HideListWidget();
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
    SetButtonChecked(m_SeqPlayBtn, false, true);
    for (BorvPanel *panel : {m_LayoutPanel, m_AlertPanelBox, m_StmPanel, m_PatrolPanel, m_DoPanel, m_AoPanel}) {
        m_ControlPanel->SetCollapse(panel, true);
    }
    m_FocusIdx = -1;
    m_AlertPanel->ClearAlertList();
    // Nothing of the previous user or layout is left for the pool's next taker.
    m_AlertPanel->SlotUpdateLayoutConf(Json::Value());
    m_SubLayoutList.clear();
    m_SeqLayoutCmb->ClearItem();
    m_AlertLayoutCmb->ClearItem();
    SetSeqLayoutCmbVisible(false);
    SetAlertLayoutCmbVisible(false);
    m_RestorePending = false;
    m_RestoreLayoutId = -1;
    m_PlayerLayoutPanel->UpdateLayout(QList<LayoutLocationInfo>());
    m_ViewChnKeys.clear();
    for (auto it = m_ViewPool.begin(); it != m_ViewPool.end(); ++it) {
        for (BorvBaseView *view : it.value()) {
            if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
                live->SetChannelConf(nullptr);
            }
            view->hide();
        }
    }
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
    const bool priv = PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(0));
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
    if (MainDialogBase *main = GetMainDialog()) {
        main->ShowFullScreen(on);
    }
    SetFullScreenStyle(on);
}

void LiveviewWidget::SetFullScreenStyle(bool on)
{
    if (on == IsFullScreen()) {
        return;
    }
    BorvAppWindow::SetFullScreenStyle(on);
    m_LeftPanel->setVisible(!on);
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
                SetButtonChecked(m_SeqPlayBtn, true, true);
                SetSeqLayoutPlay(false);
            }
        } else {
            SetButtonChecked(m_SeqPlayBtn, m_SeqPaused, true);
            SetSeqLayoutPlay(!m_SeqPaused);
        }
    } else if (type == LAYOUT_TYPE_ALERT) {
        if (on && m_AlertLayoutPaused) {
            return;
        }
        SetButtonChecked(m_AlertLayoutBtn, on ? true : m_AlertLayoutPaused, true);
    }
}

// ---- Input and focus ----

void LiveviewWidget::KeyPress(int key)
{
    switch (key) {
    case Qt::Key_Space:
        m_SeqPlayBtn->click();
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
}

void LiveviewWidget::SetFocusVisible(bool visible)
{
    m_PlayerLayoutPanel->SetFocusWidgetVisible(visible);
}

QRect LiveviewWidget::MouseHideRegion() const
{
    const QRect alert(m_AlertPanel->mapToGlobal(QPoint(0, 0)), m_AlertPanel->size());
    const QRect grid(m_PlayerLayoutPanel->mapToGlobal(QPoint(0, 0)), m_PlayerLayoutPanel->size());
    return m_AlertPanel->isVisible() ? alert.united(grid) : grid;
}

void LiveviewWidget::UpdateViewZOrder(int zorder)
{
    for (BorvBaseView *view : m_Views) {
        view->UpdateZOrder(zorder);
    }
}

void LiveviewWidget::UpdateViewFocus(bool focus)
{
    if (m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) {
        m_Views[m_FocusIdx]->SetFocus(focus, false);
    }
}

// ---- Embedded layout editor ----

void LiveviewWidget::SlotShowLayoutEditor()
{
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
    bool found = false;
    const int idx = GetLayoutIdx(id, found);
    if (!m_LayoutList.isArray() || m_LayoutList.empty()) {
        return Json::Value(Json::objectValue);
    }
    return m_LayoutList[static_cast<Json::ArrayIndex>(idx)];
}

int LiveviewWidget::GetLayoutType(int id) const
{
    return JsonIn(GetLayoutJsonInfo(id), "type", -1);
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
    const bool priv = PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(0));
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
        m_AlertPendingPos = m_SubLayoutList.size();
    }
    const Json::Value target = GetLayoutJsonInfo(id);
    const Json::Value current = GetLayoutJsonInfo(m_CurLayoutId);
    const int type = JsonIn(current, "type", -1);
    const bool isSeq = type == LAYOUT_TYPE_SEQUENCE;
    const bool isAlert = type == LAYOUT_TYPE_ALERT;
    m_SeqTimer.stop();
    m_PlayerLayoutPanel->SetOneScreenMode(false, -1);

    bool result = false;
    const bool skip = (mode == LAYOUT_CHANGE_SEQ && !isSeq) || (mode == LAYOUT_CHANGE_ALERT && !isAlert);
    if (!skip) {
        if (mode == LAYOUT_CHANGE_USER && (isSeq || isAlert)) {
            m_SubLayoutList.clear();
            BorvTreeComboBox *row = isSeq ? m_SeqLayoutCmb : m_AlertLayoutCmb;
            row->ClearItem();
            QSet<int> taken;
            const Json::Value &channels = VTRYJson::MemberOrNull(target, "Channels");
            if (channels.isArray()) {
                for (const Json::Value &channel : channels) {
                    const int sub = JsonIn(channel, "id", -1);
                    if (!IsLayoutExist(sub) || taken.contains(sub)) {
                        continue;
                    }
                    const Json::Value member = GetLayoutJsonInfo(sub);
                    const int memberType = JsonIn(member, "type", -1);
                    if (memberType == LAYOUT_TYPE_SEQUENCE || memberType == LAYOUT_TYPE_NONE) {
                        continue;
                    }
                    m_SubLayoutList.append(sub);
                    row->AddItem(QString::fromStdString(JsonIn(member, "name", "")), sub, true, true);
                    taken.insert(sub);
                }
            }
            if (isSeq) {
                m_SeqPos = m_SubLayoutList.size();
                m_SeqTimer.setInterval(JsonIn(current, "interval", 10) * 1000);
                SetButtonChecked(m_SeqPlayBtn, false, true);
                m_SeqPaused = false;
                SlotChangeSeqLayout();
            } else {
                m_AlertHomePos = 0;
                m_AlertRevertTimer.setInterval(JsonIn(current, "interval", 10) * 1000);
                SetButtonChecked(m_AlertLayoutBtn, false, true);
                m_AlertLayoutPaused = false;
                ChangeAlertLayout(m_AlertHomePos);
            }
        } else {
            if (mode == LAYOUT_CHANGE_USER) {
                m_SubLayoutList.clear();
                m_SeqLayoutCmb->ClearItem();
                m_SeqPos = m_SubLayoutList.size();
            }
            if (mode == LAYOUT_CHANGE_SEQ && !m_SeqPlayBtn->isChecked()) {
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

// ---- Cells (least form: one cell per sized channel, from the pool, placed and playing) ----

int LiveviewWidget::GetPooledViewCount() const
{
    int count = 0;
    for (const QList<BorvBaseView *> &views : m_ViewPool) {
        count += views.size();
    }
    return count;
}

BorvBaseView *LiveviewWidget::TakeViewFromPool(VIEW_TYPE type, QSet<BorvBaseView *> &taken)
{
    QList<BorvBaseView *> &pool = m_ViewPool[type];
    for (BorvBaseView *view : pool) {
        if (!taken.contains(view)) {
            taken.insert(view);
            return view;
        }
    }
    BorvBaseView *view = BorvBaseView::CreateView(type, m_PlayerLayoutPanel);
    pool.append(view);
    taken.insert(view);
    return view;
}

void LiveviewWidget::UpdateCurLayoutView(bool, const QSet<int> &)
{
    Json::Value layout = GetLayoutJsonInfo(GetDisplayLayoutId());
    ApplyNewLayoutSettings(layout);
    ConfigLocationView(m_LayoutConf.type);
    RegisterCamStatusClient();
    emit SigUpdateLayoutConf(layout);
}

void LiveviewWidget::ConfigLocationView(int type)
{
    using LiveviewWidgetFile::TextNumber;
    m_ViewChnKeys.clear();
    const QStringList parts = m_LayoutConf.chnPosList.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const int count = parts.size() / 4;
    const bool supported = LayoutUtils::IsLayoutTypeSupported(type, false, false);
    QList<LayoutLocationInfo> cells;
    QList<int> keys;
    QSet<BorvBaseView *> taken;
    for (int k = 0; k < count; ++k) {
        LayoutChnConf &channel = m_LayoutConf.channels[k];
        const int column = TextNumber(parts[4 * k]);
        const int row = TextNumber(parts[4 * k + 1]);
        const int columnSpan = TextNumber(parts[4 * k + 2]);
        const int rowSpan = TextNumber(parts[4 * k + 3]);
        if (columnSpan == 0 && rowSpan == 0) {
            channel.placed = false;
            continue;
        }
        if (!supported) {
            channel.itemType = LAYOUT_ITEM_NONE;
        }
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "%d. [%d]", k, static_cast<int>(channel.itemType));
        BorvBaseView *view = TakeViewFromPool(LiveviewWidgetFile::ViewTypeOf(channel), taken);
        cells.append(LayoutLocationInfo(column, row, columnSpan, rowSpan, view));
        keys.append(k);
    }
    // Cells of the pool that this layout does not use stay hidden and idle.
    for (auto it = m_ViewPool.begin(); it != m_ViewPool.end(); ++it) {
        for (BorvBaseView *view : it.value()) {
            if (!taken.contains(view)) {
                view->StopVideo();
                view->hide();
            }
        }
    }
    m_PlayerLayoutPanel->UpdateLayout(cells);
    // The panel skips cells it cannot place: keep the keys of the placed ones, in order.
    for (int i = 0; i < cells.size(); ++i) {
        if (m_Views.contains(cells[i].view)) {
            m_ViewChnKeys.append(keys[i]);
        }
    }
    for (int i = 0; i < m_Views.size() && i < m_ViewChnKeys.size(); ++i) {
        BorvBaseView *view = m_Views[i];
        LayoutChnConf &channel = m_LayoutConf.channels[m_ViewChnKeys[i]];
        channel.websocket = true;
        if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
            live->SetLiveviewWidget(this);
            live->SetChannelConf(&channel);
        }
        view->SetInfoBarTitle(LiveviewUtils::GetDisplayName(channel), QString());
        view->show();
    }
    PlayAllPlayer();
    if (m_RestorePending) {
        return;  // the restored focus cell is applied once the cells stand
    }
    m_FocusIdx = m_PlayerLayoutPanel->GetFocusIdx();
    if (m_FocusIdx >= 0 && m_FocusIdx < m_ViewChnKeys.size()) {
        m_CurChnConf = m_LayoutConf.channels.value(m_ViewChnKeys[m_FocusIdx]);
    }
}

void LiveviewWidget::PlayAllPlayer()
{
    for (int i = 0; i < m_Views.size() && i < m_ViewChnKeys.size(); ++i) {
        const LayoutChnConf &channel = m_LayoutConf.channels[m_ViewChnKeys[i]];
        if (static_cast<int>(channel.itemType) >= 0 && m_Views[i]->IsPlayableView()) {
            m_Views[i]->PlayVideo(channel);
        }
    }
}

void LiveviewWidget::StopAllPlayer()
{
    for (BorvBaseView *view : m_Views) {
        view->StopVideo();
    }
}

bool LiveviewWidget::ContainManualRecordView() const
{
    for (BorvBaseView *view : m_Views) {
        auto *live = qobject_cast<BorvLiveviewView *>(view);
        if (live && live->GetRecordIndicator() &&
            live->GetRecordIndicator()->GetRecordType() == RecordIndicator::kManualRecording) {
            return true;
        }
    }
    return false;
}

void LiveviewWidget::SlotStopManualRecording()
{
    QStringList ids;
    for (BorvBaseView *view : m_Views) {
        auto *live = qobject_cast<BorvLiveviewView *>(view);
        if (live && live->GetRecordIndicator() &&
            live->GetRecordIndicator()->GetRecordType() == RecordIndicator::kManualRecording) {
            ids << QString::number(live->GetMediaInfo().cameraId);
        }
    }
    if (!ids.isEmpty()) {
        QObject *owner = GetMainDialog() ? static_cast<QObject *>(GetMainDialog()) : static_cast<QObject *>(this);
        ManualRecStopRequest::Send(owner, ids.join(QLatin1Char(',')));
    }
}

void LiveviewWidget::RegisterCamStatusClient()
{
    CamStatusMgr *statuses = CamStatusMgr::GetInstance();
    if (!statuses) {
        return;
    }
    QSet<ItemIdentifier> items;
    for (BorvBaseView *view : m_Views) {
        if (auto *live = qobject_cast<BorvLiveviewView *>(view)) {
            items.unite(live->GetUpdateItemSet());
        }
    }
    statuses->RegisterClient(this, items, nullptr);
}

void LiveviewWidget::UnregisterCamStatusClient()
{
    if (CamStatusMgr *statuses = CamStatusMgr::GetInstance()) {
        statuses->UnregisterClient(this);
    }
}

void LiveviewWidget::SlotCamStatus(const CameraStatusInfo &status)
{
    for (BorvBaseView *view : m_Views) {
        view->UpdateCamStatus(status);
    }
}

void LiveviewWidget::SlotChangeFocusPlayer(int focusIdx)
{
    if (m_RestorePending) {
        return;  // the grid's first focus while the restored cells are built
    }
    m_FocusIdx = focusIdx;
    if (focusIdx >= 0 && focusIdx < m_ViewChnKeys.size()) {
        m_CurChnConf = m_LayoutConf.channels.value(m_ViewChnKeys[focusIdx]);
    }
}

// ---- Sequence and alert rows (least form) ----

void LiveviewWidget::SetSeqLayoutCmbVisible(bool visible)
{
    m_SeqRow->setVisible(visible);
}

void LiveviewWidget::SetAlertLayoutCmbVisible(bool visible)
{
    m_AlertRow->setVisible(visible);
}

void LiveviewWidget::SetSeqLayoutPlay(bool play)
{
    if (play) {
        m_SeqTimer.start();
    } else {
        m_SeqTimer.stop();
    }
}

void LiveviewWidget::SlotChangeSeqLayout()
{
    if (m_SubLayoutList.isEmpty()) {
        return;
    }
    m_SeqPos = m_SeqPos + 1 >= m_SubLayoutList.size() ? 0 : m_SeqPos + 1;
    m_SeqLayoutCmb->SetCurIdxByKey(m_SubLayoutList[m_SeqPos], true);
    ChangeLayout(m_CurLayoutId, LAYOUT_CHANGE_SEQ);
}

void LiveviewWidget::ChangeAlertLayout(int pos)
{
    if (pos < 0 || pos >= m_SubLayoutList.size()) {
        return;
    }
    m_AlertCurPos = pos;
    m_AlertLayoutCmb->SetCurIdxByKey(m_SubLayoutList[pos], true);
    ChangeLayout(m_CurLayoutId, LAYOUT_CHANGE_ALERT);
}

void LiveviewWidget::SlotRevertAlertLayout()
{
    ChangeAlertLayout(m_AlertHomePos);
}

bool LiveviewWidget::IsSequencableLayoutDisableUi() const
{
    return false;
}

// ---- Alerts (least form) ----

void LiveviewWidget::SetupAlertPreviewTimer(bool reset)
{
    if (reset) {
        m_AlertPreviewTimer->stop();
        m_AlertPreviewList.clear();
    }
}

void LiveviewWidget::SlotToggleAlertPanel()
{
    m_AlertPanel->setVisible(m_AlertPanelToggleBtn->isChecked());
}

void LiveviewWidget::SlotUpdateAlertPanelUserSettings()
{
}

void LiveviewWidget::SlotShowAlertPreview()
{
}

void LiveviewWidget::SlotSendAnalyticsTriggerWebApi()
{
    m_AnalyticsTriggerMap.clear();
}

// ---- Server changes (least form) ----

void LiveviewWidget::SlotUpdateLayout(QList<int> modified, QList<int> deleted)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Layout list modified: %d changed, %d deleted",
             static_cast<int>(modified.size()), static_cast<int>(deleted.size()));
    if (BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo()) {
        m_LayoutList = layouts->GetLiveviewLayoutData();
        if (!m_LayoutList.isArray()) {
            m_LayoutList = Json::Value(Json::arrayValue);
        }
    }
    if (m_AutoLayoutReloading && modified.contains(0)) {
        AbortAutoLayoutWait(false);
        UpdateLayoutCmb(false);
        if (m_CurLayoutId == 0) {
            SlotDoNewLayoutConfig();
        }
        return;
    }
    const bool shown = modified.contains(GetDisplayLayoutId()) || deleted.contains(m_CurLayoutId);
    UpdateLayoutCmb(shown);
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

void LiveviewWidget::SlotCamUpdated(QString camIds)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Cameras updated: [%s]", camIds.toUtf8().constData());
}

void LiveviewWidget::SlotDOUpdate(int camIdOnHost, int doIdx, bool trigger)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Digital output [%d/%d] = %d", camIdOnHost, doIdx, trigger);
}

void LiveviewWidget::SlotDsUpdated(QList<int> updated, QList<int> deleted, QList<int> added, QList<int> statusChanged)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Servers synced: %d %d %d %d", static_cast<int>(updated.size()),
             static_cast<int>(deleted.size()), static_cast<int>(added.size()), static_cast<int>(statusChanged.size()));
}

void LiveviewWidget::SlotCamPresetUpdated(QList<int> camIds)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Presets of %d cameras updated", static_cast<int>(camIds.size()));
}

void LiveviewWidget::SlotCamPatrolUpdated(QList<int> camIds)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Patrols of %d cameras updated", static_cast<int>(camIds.size()));
}

void LiveviewWidget::SlotIvaTaskUpdated(QList<int> taskIds)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Analytics tasks updated: %d", static_cast<int>(taskIds.size()));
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
