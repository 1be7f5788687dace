/*
 * Runs the live view window: it composes the panels and the grid of cells, shows a layout in them
 * and keeps both in step with focus, status, alerts and server changes. A layout choice goes from
 * SlotLayoutChange through ChangeLayout and SlotDoNewLayoutConfig to UpdateCurLayoutView, which
 * renews m_LayoutConf, places and plays the cells and registers for their status again. Helper
 * objects do the work on cells, layout list, alerts, PTZ and joystick. m_FocusIdx indexes m_Views
 * and m_ViewChnKeys alike, and the latter's entries are keys into m_LayoutConf.channels. Activate
 * opens a session, InstanceCleanUp ends it, and ResetDefault also empties the window for its next
 * use.
 */
#include "apps/liveview/LiveviewWidget.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "apps/alert/AlertPanel.h"
#include "apps/liveview/LayoutChannelTests.h"
#include "apps/liveview/LiveviewAlertBox.h"
#include "apps/liveview/LiveviewAlertController.h"
#include "apps/liveview/LiveviewAudioOutPanel.h"
#include "apps/liveview/LiveviewCellController.h"
#include "apps/liveview/LiveviewCellUtils.h"
#include "apps/liveview/LiveviewLayoutEditor.h"
#include "apps/liveview/LiveviewLayoutPanel.h"
#include "apps/liveview/LiveviewLayoutRules.h"
#include "apps/liveview/LiveviewLeftColumn.h"
#include "apps/liveview/LiveviewOutputPanel.h"
#include "apps/liveview/LiveviewOutputUtils.h"
#include "apps/liveview/LiveviewPatrolPanel.h"
#include "apps/liveview/LiveviewPtzControl.h"
#include "apps/liveview/LiveviewStatusRegistrar.h"
#include "apps/liveview/LiveviewStreamPanel.h"
#include "apps/liveview/PersonalLayoutUtils.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/Privilege.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvPtzRoundPanel.h"
#include "player/ManualRecordConfirmWindow.h"
#include "player/camera/CamStatusMgr.h"
#include "player/camera/CameraStatusInfo.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvDewarpInteractor.h"
#include "player/view/BorvEmapView.h"
#include "player/view/BorvIvaView.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/EmapPreviewOpener.h"
#include "skin/Skin.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/ChannelUtils.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/UserLogger.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/analytics/VAUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvListener.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace LiveviewWidgetFile {

const int kMaxInstance = 5;

int SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

}  // namespace LiveviewWidgetFile

LiveviewWidget::LiveviewWidget(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_LIVEVIEW, id, screen), BorvViewContainer(this)
{
    setObjectName(BorvAppFactory::GetAppMainWinName(APP_LIVEVIEW));
    setMouseTracking(true);
    m_DewarpInteractor = new BorvDewarpInteractor(this);
    m_Cells = new LiveviewCellController(this, m_Views, m_ViewChnKeys, m_LayoutConf, m_AlertCtrlAgent,
                                         m_DewarpInteractor);
    m_Alerts = new LiveviewAlertController(this, m_AlertCtrlAgent);
    connect(m_Alerts, &LiveviewAlertController::SigRebuildNeeded, this,
            [this]() { UpdateCurLayoutView(true, QSet<int>()); });
    connect(m_Alerts, &LiveviewAlertController::SigReloadAlerts, this, &LiveviewWidget::SigNeedToReloadVAAlert);

    // The order of these steps matters: InitContentPanel makes the column and the grid, InitUi
    // sets the minimum height and takes the column's panels, InitContentLayout computes the
    // column's height from that minimum, and RetranslateUi writes to panels that must exist by
    // then.
    InitContentPanel();
    InitUi();
    InitContentLayout();
    InitAlertCtrlAgent();

    RetranslateUi();

}

LiveviewWidget::~LiveviewWidget()
{
    // A window destroyed while active still has connections, a status client and running players.
    // The flag falls before the clean-up, as in CheckAndCleanUp, so a slot that tests it meanwhile
    // already sees a closed window.
    if (m_Active) {
        m_Active = false;
        InstanceCleanUp();
    }
    // The cells are children of the grid; the grid outlives nothing that points at them.
    m_Cells->DeleteAll(false);
    m_AlertViews->DeleteWindow();
}

int LiveviewWidget::GetMaxInstance()
{
    return LiveviewWidgetFile::kMaxInstance;
}

// ---- UI assembly: the window composes the left column (PTZ pad, control panel, clock), the
// ---- alert side panel and the grid of cells ----

void LiveviewWidget::InitContentPanel()
{
    QWidget *content = GetContent();
    // The left column's PTZ pad and panels scroll in a window lower than its least size
    // (InitContentLayout); the clock below them stays in sight.
    m_Column = new LiveviewLeftColumn(content, this, m_CurChnConf);
    // The shadow beside it follows its place, which the content's layout gives after the window's
    // resize (and again when the scroll bar widens it).
    auto *columnPlace = new BorvListener(m_Column);
    connect(columnPlace, &BorvListener::SigResizeListened, this, &LiveviewWidget::UpdateShadowGeometry);
    connect(columnPlace, &BorvListener::SigMoveListened, this, &LiveviewWidget::UpdateShadowGeometry);
    m_PlayerLayoutPanel = new BorvPlayerLayoutPanel(content, m_Views);
    // The cell controller was made in the constructor before there was a grid, so it receives the
    // grid here, ahead of the first layout.
    m_Cells->SetGrid(m_PlayerLayoutPanel);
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
    // The shadow is made before the panels because LiveviewAlertViews, created in
    // InitCollapsiablePanels, takes it as an argument.
    InitUiShadow();
    InitCollapsiablePanels();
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
    // The shadow lies over the column's right edge, so without this it would swallow clicks meant
    // for the controls beneath it.
    m_Shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_Shadow->raise();
}

void LiveviewWidget::InitCollapsiablePanels()
{
    // Takes the panels and buttons from the column, connects them to the window's slots and
    // creates the helpers around them. The order follows the constructor arguments: the layout
    // controller and the guard, output and audio panels have to exist before the joystick router
    // and the status registrar receive them.
    m_ControlPanel = m_Column->ControlPanel();
    m_LayoutPanel = m_Column->LayoutPanel();
    m_LayoutEditorBtn = m_LayoutPanel->EditorButton();
    m_LayoutCmb = m_LayoutPanel->LayoutBox();
    m_ShowInfoBtn = m_LayoutPanel->ShowInfoButton();
    m_VideoLabelBtn = m_LayoutPanel->VideoLabelButton();
    m_EmapBtn = m_LayoutPanel->EmapButton();
    m_FixRatioBtn = m_LayoutPanel->FixRatioButton();
    m_FullScreenBtn = m_LayoutPanel->FullScreenButton();
    connect(m_LayoutEditorBtn, &QPushButton::clicked, this, &LiveviewWidget::SlotShowLayoutEditor);
    connect(m_LayoutCmb, &BorvTreeComboBox::SigActive, this, &LiveviewWidget::SlotLayoutChange);
    connect(m_ShowInfoBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotShowInfo);
    connect(m_VideoLabelBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotShowVideoLabel);
    connect(m_EmapBtn, &QPushButton::clicked, this, &LiveviewWidget::SlotShowEmapOfLayout);
    connect(m_FixRatioBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotFixRatio);
    connect(m_FullScreenBtn, &QPushButton::toggled, this, &LiveviewWidget::SlotFullScreen);
    m_Layouts = new LiveviewLayoutController(this, m_LayoutPanel);

    m_AlertPanelBox = m_Column->AlertBox();
    m_AlertManagementBtn = m_AlertPanelBox->ManagementButton();
    m_AlertPanelToggleBtn = m_AlertPanelBox->SidePanelToggle();
    connect(m_AlertManagementBtn, &QPushButton::clicked, this, &LiveviewWidget::SlotOpenAlertManagement);
    // clicked comes from a click, not from setChecked. Code that sets this button must therefore
    // call SlotToggleAlertPanel itself if the side panel is to follow, as UpdatePanelItem and
    // SlotDoNewLayoutConfig do.
    connect(m_AlertPanelToggleBtn, &QPushButton::clicked, this, &LiveviewWidget::SlotToggleAlertPanel);
    m_AlertViews = new LiveviewAlertViews(this, m_AlertPanelToggleBtn, m_Shadow, m_PlayerLayoutPanel);

    m_StmPanel = m_Column->StreamPanel();
    m_StmTypeCmb = m_StmPanel->TypeBox();
    // The signature in the text selects the int form of the signal; the slot takes no argument and
    // reads the box's current data itself.
    connect(m_StmTypeCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotSwitchUiStmType()));

    m_PatrolPanel = m_Column->PatrolPanel();
    connect(m_PatrolPanel, &LiveviewPatrolPanel::SigPatrolActivated, this, &LiveviewWidget::SlotPatrolChange);
    connect(m_PatrolPanel, &LiveviewPatrolPanel::SigPresetActivated, this, &LiveviewWidget::SlotPresetChange);

    m_DoPanel = m_Column->OutputPanel();
    // The focused cell's copy of the channel follows a switched output (an e-map cell keeps none).
    connect(m_DoPanel, &LiveviewOutputPanel::SigSwitched, this, [this](int port, bool state) {
        if (qobject_cast<BorvEmapView *>(m_Views.value(m_FocusIdx))) {
            return;
        }
        LayoutChnConf &channel = m_LayoutConf.channels[m_ViewChnKeys[m_FocusIdx]];
        // The output map is not keyed by the port, so the port's key is looked up first. A
        // negative result means that this channel does not list the port, and its copy stays as it
        // is.
        const int shown = LiveviewOutputUtils::KeyOfPort(channel.digitalOutMap, port);
        if (shown >= 0) {
            channel.digitalOutMap[shown].triggerState = state;
        }
    });
    m_AoPanel = m_Column->AudioOutPanel();
    m_Joystick = new LiveviewJoystickRouter(this, m_PatrolPanel, m_DoPanel, m_AoPanel);
    m_Ptz = new LiveviewPtzControl(this);
    m_Statuses.reset(new LiveviewStatusRegistrar(this, m_AlertCtrlAgent, m_LayoutConf, m_Layouts, m_Alerts));
}

void LiveviewWidget::InitContentLayout()
{
    using LiveviewWidgetFile::SkinInt;
    QBoxLayout *box = GetContentLayout(QBoxLayout::LeftToRight);
    const int margin = SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN);
    box->setContentsMargins(margin, margin, margin, margin);
    box->setSpacing(0);
    box->addWidget(m_Column, 0);
    box->addWidget(m_PlayerLayoutPanel, 1);
    // The column is arranged for the least height the window can have, less the header and both
    // margins. With a minimum of 700, a header of 30 and a margin of 5 it gets 700 - 30 - 10 =
    // 660.
    m_Column->Arrange(minimumHeight() - GetHeader()->minimumHeight() - 2 * margin);
}

void LiveviewWidget::InitLayoutEditor()
{
    // The editor is made at its first opening and then reused, so SigClose is connected once.
    // Until then the pointer is null, which RetranslateUi and IsLayoutEditorVisible test for.
    if (m_LayoutEditor) {
        return;
    }
    m_LayoutEditor = new LiveviewLayoutEditor(this);
    connect(m_LayoutEditor, &LiveviewLayoutEditor::SigClose, this, &LiveviewWidget::SlotFinishLayoutEdit);
}

void LiveviewWidget::UpdateShadowGeometry()
{
    // The column's listeners are connected before InitUiShadow makes the shadow, so a move or
    // resize in between finds none.
    if (!m_Shadow || !m_Column) {
        return;
    }
    const int width = m_Shadow->width();
    // right() is the last pixel inside the column, hence the + 1. A column from x 0 with width 300
    // has right() 299; a shadow 10 wide then starts at 290 and covers 290 to 299, the column's
    // last ten pixels.
    m_Shadow->setGeometry(m_Column->geometry().right() + 1 - width, m_Column->geometry().top() + 3, width,
                          height());
    m_Shadow->raise();
}

void LiveviewWidget::resizeEvent(QResizeEvent *event)
{
    BorvAppWindow::resizeEvent(event);
    UpdateShadowGeometry();
}

void LiveviewWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_liveview));
    m_LayoutPanel->RetranslateUi();
    m_AlertPanelBox->RetranslateUi();
    m_StmPanel->RetranslateUi();
    m_PatrolPanel->RetranslateUi();
    m_DoPanel->RetranslateUi();
    m_AoPanel->RetranslateUi();
    if (m_LayoutEditor) {
        m_LayoutEditor->RetranslateUi();
    }
    m_AlertViews->RetranslateUi();
    for (BorvBaseView *view : m_Views) {
        view->RetranslateUi();
    }
    BorvAppWindow::RetranslateUi();
}

// ---- Activation and clean-up ----

void LiveviewWidget::Activate()
{
    // A second activation without a clean-up between would double the connections below and load
    // the settings again.
    if (m_Active) {
        return;
    }
    m_Active = true;
    m_Alerts->Start();

    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    TaskQueueMgr *tasks = TaskQueueMgr::GetInstance();
    BorvSrcList *sources = GlobalStore::GetSrcList();
    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    // The handles are kept so that InstanceCleanUp can drop exactly the connections of this
    // session. The stores are tested for null one by one, and one that is missing costs its own
    // updates without stopping the activation.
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
    // Covers the time until the first registration. LiveviewStatusRegistrar::Register makes the
    // same connection, but it starts with Unregister, which drops this one too, so the slot does
    // not run twice for a signal.
    if (CamStatusMgr *statuses = CamStatusMgr::GetInstance()) {
        c << connect(statuses, &CamStatusMgr::SigNeedToReloadAlert, this, &LiveviewWidget::SlotAlertChangedToPanel);
    }

    m_StmPanel->show();
    m_ControlPanel->SlotRefresh();

    if (m_StartFullScreen) {
        m_StartFullScreen = false;
        // Queued, so the toggle runs from the event loop after this activation has returned, and
        // it takes the way of a user's toggle through SlotFullScreen. The flag is cleared first,
        // which makes the preference count for one opening.
        QMetaObject::invokeMethod(m_FullScreenBtn, "toggle", Qt::QueuedConnection);
    }

    PersonalLayoutUtils::LoadSetting(QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<LiveviewWidget>(this, &LiveviewWidget::LoadPanelSettingBack)));

    // The layout the window opens on: the restored one while it still exists, else the default
    // one, shown through the combo box's change handling (SlotLayoutChange); the layout's first
    // rebuild restores the rest (SlotDoNewLayoutConfig).
    m_Layouts->SetList(layouts ? layouts->GetLiveviewLayoutData() : Json::Value(Json::arrayValue));
    UpdateLayoutCmb(false);
    m_LayoutCmb->SetCurIdxByKey(
        LiveviewLayoutRules::OpeningLayoutId(m_Layouts->List(), m_RestorePending, m_RestoreLayoutId), false);
    m_AlertViews->RestoreSettings();
    m_Alerts->Fetch();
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
    // Expects m_Active to be false already; the callers clear it. The status client goes before
    // the players stop, and the focus is taken from the cell while m_FocusIdx still matches
    // m_Views.
    UnregisterCamStatusClient();
    m_AoPanel->Release();
    StopAllPlayer();
    m_AlertCtrlAgent.Stop();
    m_AlertViews->StopUpdates();
    m_Alerts->ResetBeep();
    m_LayoutCmb->HideListWidget();
    m_PatrolPanel->HideLists();
    m_DoPanel->HideList();
    m_AoPanel->HideList();
    if (m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) {
        m_Views[m_FocusIdx]->SetFocus(false, true);
    }
    m_Alerts->Stop();
    // Dropping the status client may already have removed the status manager's connection;
    // disconnecting a handle that is gone merely returns false.
    for (const QMetaObject::Connection &c : m_ActiveConnections) {
        disconnect(c);
    }
    m_ActiveConnections.clear();
    m_Alerts->AbortRequest();
    m_DoPanel->AbortRequest();
    m_Layouts->Stop();
    m_Joystick->AxisTimer()->stop();
    if (JoystickController *joystick = JoystickController::GetInstance()) {
        // The joystick controller was given this window in SetFocus. It has to let go here as
        // well, since a window can be closed without losing its focus first.
        joystick->RemoveActiveWindow(this);
    }
}

void LiveviewWidget::ResetDefault()
{
    // Has to come first: the clean-up still stops players, takes the focus from a cell and stops
    // the layout steps, all of which need the cells and lists that the lines below empty.
    CheckAndCleanUp();
    m_LayoutConf.Clear();
    m_Layouts->SetList(Json::Value(Json::arrayValue));
    m_DoPanel->ClearCache();
    m_PlayerLayoutPanel->SetOneScreenMode(false, -1);
    if (m_FullScreenBtn->isChecked()) {
        m_FullScreenBtn->setChecked(false);
    }
    LiveviewLayoutPanel::SetChecked(m_ShowInfoBtn, m_ShowInfo, true);
    LiveviewLayoutPanel::SetChecked(m_VideoLabelBtn, m_ShowVideoLabel, true);
    if (QPushButton *play = m_LayoutPanel->SeqPlayButtonIfMade()) {
        LiveviewLayoutPanel::SetChecked(play, false, true);
    }
    for (BorvPanel *panel : m_Column->Panels()) {
        m_ControlPanel->SetCollapse(panel, true);
    }
    m_FocusIdx = -1;
    // Nothing of the previous user or layout is left for the pool's next taker (and nothing is
    // saved for the user who leaves).
    m_AlertPanelToggleBtn->setChecked(false);
    m_Alerts->Forget();
    m_AlertViews->Reset();
    // The audio sources were listed by the control of a cell that goes below; the control of
    // a cell bound after the next opening lists them again (up to a thousand patterns, about
    // half a megabyte of rows).
    m_Layouts->Reset();
    m_AoPanel->ClearSources();
    SetSeqLayoutCmbVisible(false);
    SetAlertLayoutCmbVisible(false);
    m_RestorePending = false;
    m_RestoreLayoutId = -1;
    // The grid gets an empty layout and the keys go before DeleteAll removes the cells, so neither
    // refers to a cell that no longer exists.
    m_PlayerLayoutPanel->UpdateLayout(QList<LayoutLocationInfo>());
    m_ViewChnKeys.clear();
    // A window waiting in the pool holds no cells: their players, pictures and timers go, and
    // the next layout shown makes its cells anew.
    m_Cells->DeleteAll(true);
    m_Cells->CancelHeldPlay();
    m_CurChnConf = LayoutChnConf();
    BorvAppWindow::ResetDefault();
    m_Joystick->ResetPtzMode();
    // With -1 no layout id of the box equals the current one, so the first choice after the next
    // opening is not taken for a repeat in SlotLayoutChange.
    m_Layouts->SetCurrentId(-1);
    m_LayoutCmb->ClearItem();
}

void LiveviewWidget::ResetVariable()
{
    m_Layouts->SetCurrentId(-1);
    m_Layouts->SetList(Json::Value(Json::arrayValue));
}

// ---- Restore and launch: what GetRestoreParam saves, Restore keeps until the opening's layout
// ---- is shown (Activate chooses it, SlotDoNewLayoutConfig applies the rest) ----

Json::Value LiveviewWidget::GetRestoreParam()
{
    Json::Value params(Json::objectValue);
    // The chosen layout's id, not DisplayId: for a sequence or alert layout the restored window
    // starts the whole cycle again and not the single member that was on display.
    params["layoutIdx"] = m_Layouts->CurrentId();
    params["focusView"] = m_FocusIdx;
    params["fullscreen"] = IsFullScreen();
    params["singleViewMode"] = m_PlayerLayoutPanel->IsOneScreenMode();
    params["fixAspectRatio"] = m_FixRatioBtn->isChecked();
    params["showInfoBar"] = m_ShowInfoBtn->isChecked();
    return params;
}

void LiveviewWidget::Restore(const Json::Value &params)
{
    // The values are merely stored, because no cells exist yet to apply them to. m_RestorePending
    // keeps them in force until SlotDoNewLayoutConfig has built the first layout.
    m_RestoreLayoutId = JsonIn(params, "layoutIdx", -1);
    const int focus = JsonIn(params, "focusView", 0);
    // A window saved without a focused cell holds -1, which becomes cell 0; a missing key gives 0
    // as well.
    m_FocusIdx = focus == -1 ? 0 : focus;
    m_RestoreFullScreen = JsonIn(params, "fullscreen", false);
    m_RestoreOneScreen = JsonIn(params, "singleViewMode", false);
    m_RestorePending = true;
}

void LiveviewWidget::SetDefAppPref(int preference)
{
    // The preference is a set of bits: 1 asks for full screen, 2 for the alert panel, and 3 for
    // both. Bits that are not set leave an earlier wish in place.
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
    // In this configuration -1 stands for an absent key and leaves the present state alone. For a
    // key that is there, 1 switches on and another value, such as 0, switches off.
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
    const bool asks = MustAskBeforeLeaving();
    // While a sequence or alert layout cycles, the window closes without the question even if a
    // cell records manually.
    if (m_Layouts->IsCycling() || !asks) {
        m_PlayerLayoutPanel->NotifyChangeLayout();
        BorvAppWindow::SlotCheckClose();
        return;
    }
    auto *ask = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_LIVEVIEW, QList<BorvDevInfo>());
    // Slots run in the order of their connection, so the recordings are stopped before SlotClose
    // closes the window. Swapped, the cells could be gone by the time they are told to stop.
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, &LiveviewWidget::SlotStopManualRecording);
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, &BorvAppWindow::SlotClose);
    connect(ask, &ManualRecordConfirmWindow::SigKeepManualRecording, this, &BorvAppWindow::SlotClose);
    ask->ShowAsModalWindow(this);
}

// ---- Display options ----

void LiveviewWidget::SlotShowInfo(bool on)
{
    m_PlayerLayoutPanel->ShowInfoBar(on);
    SlotUpdateAppState();
    // m_ShowInfo holds the value last loaded or saved, so a call that repeats it, as
    // SlotDoNewLayoutConfig makes after a rebuild, refreshes the grid without saving again. The
    // video label and fixed ratio slots work the same way.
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
    // The members are set before the buttons: each button's toggled signal runs its slot, which
    // compares with the member, finds them equal and does not save what was just loaded.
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
    // Ends the round trip between button and window: a toggle arrives here through SlotFullScreen,
    // and a call for the state already reached has nothing more to change.
    if (on == IsFullScreen()) {
        return;
    }
    BorvAppWindow::SetFullScreenStyle(on);
    m_Column->setVisible(!on);
    // The shadow is a child of the content, not of the column, so hiding the column would leave it
    // standing.
    m_Shadow->setVisible(!on);
    LiveviewLayoutPanel::SetChecked(m_FullScreenBtn, on, true);
}

void LiveviewWidget::Abort()
{
    m_FullScreenBtn->setChecked(false);
}

void LiveviewWidget::SlotSwitchOneScreenMode()
{
    m_PlayerLayoutPanel->SetOneScreenMode(!m_PlayerLayoutPanel->IsOneScreenMode(), m_FocusIdx);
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
        // click() does nothing while the button is disabled and otherwise runs the same handlers
        // as the mouse.
        m_LayoutPanel->SeqPlayButton()->click();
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
        // Keys without a meaning of their own here are left to the grid, which moves the focus
        // between the cells.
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
        // The slots are named as text, so their names and parameter types must match the
        // declarations exactly; a mismatch shows up at run time and not when compiling.
        // SetFocus(true) can come several times in a row, which is why the full screen connection
        // below is a unique one.
        joystick->SetActiveWindow(this, SLOT(SlotJoystickAxis(QList<int>)),
                                  SLOT(SlotJoystickButton(JOYSTICK_SETTING_ITEM, int)));
        // The settings window opens out of full screen.
        connect(joystick, &JoystickController::SigToggleFullScreen, m_FullScreenBtn, &QPushButton::setChecked,
                Qt::UniqueConnection);
        SetJoystickView(m_FocusIdx, m_Joystick->IsPtzMode());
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
    // The region is in global coordinates. With the alert panel visible it is the smallest
    // rectangle around both: a grid over x 300 to 1499 and a panel over 1500 to 1799 give 300 to
    // 1799.
    const QRect grid(m_PlayerLayoutPanel->mapToGlobal(QPoint(0, 0)), m_PlayerLayoutPanel->size());
    const AlertPanel *panel = m_AlertViews->PanelIfMade();
    if (!panel || !panel->isVisible()) {
        return grid;
    }
    const QRect alert(panel->mapToGlobal(QPoint(0, 0)), panel->size());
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
    // isHidden looks at the editor's own state, whereas isVisible would also turn false when a
    // parent is hidden.
    return m_LayoutEditor && !m_LayoutEditor->isHidden();
}

// ---- The layout list ----

int LiveviewWidget::GetCurLayoutId() const
{
    return m_LayoutCmb->GetCurrentKey().toInt();
}

void LiveviewWidget::UpdateLayoutCmb(bool apply)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Got #[%d] layout item in list.",
             m_Layouts->List().isArray() ? static_cast<int>(m_Layouts->List().size()) : 0);
    SortLayoutList();
    // Clearing the box loses its selection, so it is set again afterwards: without apply the
    // current layout is just selected, with apply ChangeLayout shows the target and selects it.
    m_LayoutCmb->ClearItem();
    const int defaultId = GetDefaultLayoutId();
    if (m_Layouts->List().isArray()) {
        for (const Json::Value &layout : m_Layouts->List()) {
            QString text = QString::fromStdString(JsonIn(layout, "name", ""));
            const int id = JsonIn(layout, "id", -1);
            if (id == defaultId) {
                text += QStringLiteral(" (") + StrTable::LoadStr(StrTable::vtry_common_default) + QLatin1Char(')');
            }
            m_LayoutCmb->AddItem(text, id, true, true);
            // The entry with id 0 is set apart from the layouts after it by a separator.
            if (id == 0) {
                m_LayoutCmb->AddSeparator();
            }
            VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Push layout into list: id=[%d] name=[%s]", id,
                     text.toUtf8().constData());
        }
    }
    if (!apply) {
        m_LayoutCmb->SetCurIdxByKey(m_Layouts->CurrentId(), true);
        return;
    }
    // The rules choose which layout is shown after the list has changed. A negative target or an
    // empty box leaves the display as it is.
    const int target = LiveviewLayoutRules::ReappliedLayoutId(m_Layouts->List(), m_Layouts->CurrentId());
    if (m_LayoutCmb->GetCount() > 0 && target >= 0) {
        ChangeLayout(target, LAYOUT_CHANGE_USER);
    }
}

// ---- Choosing a layout: the user's switch (SlotLayoutChange, asking first when a cell records
// ---- manually), then ChangeLayout, which rebuilds the cells or starts a sequence or alert
// ---- layout, and SlotDoNewLayoutConfig, whose first run restores the saved display ----

void LiveviewWidget::SlotLayoutChange(int index)
{
    const int id = m_LayoutCmb->GetItemKeyByIdx(index).toInt();
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Layout changed, index = [%d], layout id = [%d]", index, id);
    // Choosing the shown layout again builds nothing. This also ends a signal raised by
    // ChangeLayout's own selection in the box, because it sets the current id before it selects.
    if (id == m_Layouts->CurrentId()) {
        m_LayoutCmb->CommitChange();
        return;
    }
    if (!MustAskBeforeLeaving()) {
        PostLayoutCmbIndexChanged(id);
        return;
    }
    auto *ask = new ManualRecordConfirmWindow(ManualRecordConfirmWindow::TYPE_LIVEVIEW, QList<BorvDevInfo>());
    ask->SetLayoutId(id);
    // For the stop answer two slots are connected, and this one must stay first: confirming the
    // change tears the cells down, and the recordings have to be stopped while those cells still
    // exist.
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, &LiveviewWidget::SlotStopManualRecording);
    connect(ask, &ManualRecordConfirmWindow::SigCancel, this, &LiveviewWidget::SlotRevertLayoutChange);
    connect(ask, &ManualRecordConfirmWindow::SigStopManualRecording, this, &LiveviewWidget::SlotConfirmLayoutChange);
    connect(ask, &ManualRecordConfirmWindow::SigKeepManualRecording, this, &LiveviewWidget::SlotConfirmLayoutChange);
    ask->ShowAsModalWindow(this);
}

void LiveviewWidget::SlotConfirmLayoutChange()
{
    // The chosen id travels in the window that asked and is read back through sender(), so this
    // slot has to be run by that window's signal.
    auto *ask = qobject_cast<ManualRecordConfirmWindow *>(sender());
    const int id = ask ? ask->GetLayoutId() : 0;
    // ChangeLayout selects the layout in the box; with the signals blocked that selection does not
    // come back into SlotLayoutChange. The former state is put back instead of a plain false, in
    // case a caller had blocked them already.
    const bool was = m_LayoutCmb->blockSignals(true);
    PostLayoutCmbIndexChanged(id);
    m_LayoutCmb->blockSignals(was);
}

void LiveviewWidget::SlotRevertLayoutChange()
{
    const bool was = m_LayoutCmb->blockSignals(true);
    // Nothing but the box has moved so far, since CommitChange and SetCurrentId come with the
    // confirmation. Putting the box back is therefore the whole undo.
    m_LayoutCmb->Revert();
    m_LayoutCmb->blockSignals(was);
}

void LiveviewWidget::PostLayoutCmbIndexChanged(int id)
{
    m_LayoutCmb->CommitChange();
    m_PlayerLayoutPanel->NotifyChangeLayout();
    UserLogger::SendLog(kLayoutSwitchLogType, 0, m_LayoutCmb->GetCurrentText(), QString(), QString(), QString());
    // Has to precede ChangeLayout, which sees the reload under way for id 0, stops the old cells
    // and leaves the new ones unbuilt for now.
    if (id == 0) {
        m_Layouts->BeginAutoReload();
    }
    ChangeLayout(id, LAYOUT_CHANGE_USER);
}

bool LiveviewWidget::ChangeLayout(int id, LAYOUT_CHANGE_MODE mode)
{
    // Reached in three modes: a user's choice makes id the current layout, while the sequence and
    // alert modes show a member of a current layout that stays the same. Returns true when cells
    // were built in this call; it is false for id -1, for a dropped step, for the start of a
    // sequence or alert layout and while the automatic layout reloads.
    m_Alerts->SetupPreviewTimer(true);
    m_DoPanel->ClearCache();
    // -1 stands for no layout: the two member rows are hidden and the cells stay untouched.
    if (id == -1) {
        SetSeqLayoutCmbVisible(false);
        SetAlertLayoutCmbVisible(false);
        return false;
    }
    if (m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) {
        // The focus is taken away while m_FocusIdx still fits m_Views; after the rebuild the index
        // may belong to another cell.
        m_Views[m_FocusIdx]->SetFocus(false, true);
    }
    if (mode == LAYOUT_CHANGE_USER) {
        m_Layouts->SetCurrentId(id);
        SlotUpdateAppState();
        m_LayoutCmb->SetCurIdxByKey(id, false);
        m_Layouts->ForgetPendingAlert();
    }
    // Only a sequence or alert layout reads its members' list; the current layout gives its
    // type and interval. A layout's copy holds all of its channels.
    const Json::Value &current = m_Layouts->LayoutRef(m_Layouts->CurrentId());
    const int type = JsonIn(current, "type", -1);
    const int interval = JsonIn(current, "interval", 10);
    const bool isSeq = type == LAYOUT_TYPE_SEQUENCE;
    const bool isAlert = type == LAYOUT_TYPE_ALERT;
    m_Layouts->SeqTimer()->stop();
    m_PlayerLayoutPanel->SetOneScreenMode(false, -1);

    bool result = false;
    // A step of a sequence or alert layout may arrive after the user has chosen another type. It
    // must not replace the new display, so it passes over the building and updates just the rows.
    const bool skip = (mode == LAYOUT_CHANGE_SEQ && !isSeq) || (mode == LAYOUT_CHANGE_ALERT && !isAlert);
    if (!skip) {
        // Choosing a sequence builds no cells on this pass: the controller starts its members and
        // result stays false. A call in sequence mode takes the other branch, restarts the timer
        // unless the sequence is paused, and builds the member's cells.
        if (mode == LAYOUT_CHANGE_USER && (isSeq || isAlert)) {
            m_Layouts->StartMembers(id, isSeq, interval);
        } else {
            if (mode == LAYOUT_CHANGE_USER) {
                m_Layouts->ClearMembers();
            }
            if (mode == LAYOUT_CHANGE_SEQ && !m_LayoutPanel->IsSeqPauseChecked()) {
                m_Layouts->SeqTimer()->start();
            }
            UnregisterCamStatusClient();
            StopAllPlayer();
            // While the automatic layout is being reloaded its old content would be shown for a
            // moment, so the cells are stopped but not built.
            if (!(m_Layouts->CurrentId() == 0 && m_Layouts->IsAutoReloading())) {
                SlotDoNewLayoutConfig();
                result = true;
            }
            LiveviewLayoutPanel::SetChecked(m_FixRatioBtn, m_FixRatio, false);
        }
    }
    SetSeqLayoutCmbVisible(isSeq);
    SetAlertLayoutCmbVisible(isAlert);
    return result;
}

void LiveviewWidget::SlotDoNewLayoutConfig()
{
    UpdateCurLayoutView(true, QSet<int>());
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_NOTICE, "Live View shows layout [%d] in %d cells%s", m_Layouts->CurrentId(),
             int(m_Views.size()), m_RestorePending ? ", restored" : "");
    if (m_RestorePending) {
        // Cleared after the rebuild and before the focus is set. During the rebuild the flag made
        // SlotChangeFocusPlayer ignore the grid's first focus, which would have overwritten the
        // restored m_FocusIdx; from here on the slot has to accept the focus.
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
        // setChecked does not run the slot, which is connected to clicked, so it is called by
        // hand.
        SlotToggleAlertPanel();
    }
    SlotShowInfo(m_ShowInfo);
    SlotShowVideoLabel(m_ShowVideoLabel);
    SlotFixRatio(m_FixRatio);
    m_StartAlertPanel = false;
}

// ---- Shortcut check ----

// ---- From layout JSON to the displayed configuration ----

void LiveviewWidget::ApplyNewLayoutSettings(Json::Value &layout)
{
    LayoutConf conf;
    PrepareNewLayoutConf(layout, conf);
    // Assigned into the existing member, because the status registrar holds a reference to it and
    // must find the new configuration there.
    m_LayoutConf = conf;
}

// ---- Cells ----

void LiveviewWidget::UpdateCurLayoutView(bool full, const QSet<int> &chns)
{
    // The displayed id can be a member of the current sequence or alert layout. The cells and the
    // configuration follow the displayed one, while the box and the alert timing follow the
    // current one.
    const int displayId = m_Layouts->DisplayId();
    Json::Value layout = GetLayoutJsonInfo(displayId);
    ApplyNewLayoutSettings(layout);
    bool found = false;
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "UpdateCurLayoutView start. idx=[%d]", GetLayoutIdx(displayId, found));
    if (JournalSender::GetInstance()) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "jsonNewLayout = %s", VTRYJson::Write(layout, true).c_str());
    }
    // The registration is taken down before the cells change and made again after UpdateView, when
    // the cells of the new configuration exist to take the status that it brings.
    UnregisterCamStatusClient();
    m_LayoutCmb->SetCurIdxByKey(m_Layouts->CurrentId(), true);
    UpdateView(full, chns);
    UpdatePanelItem();
    RegisterCamStatusClient();
    // Kept once for both panels made later: a copy holds every channel of the layout.
    m_AlertViews->SetShownLayout(std::move(layout));
    emit SigUpdateLayoutConf(m_AlertViews->ShownLayout());
    m_Alerts->SetupPreviewTimer(m_Layouts->CurrentType() == LAYOUT_TYPE_SEQUENCE);
}

void LiveviewWidget::UpdateView(bool full, const QSet<int> &chns)
{
    // The agent stands still while cells are hidden, placed and started, so it reports no alerts
    // into a half-built grid. It gets its new configuration before it is started again below.
    m_AlertCtrlAgent.Stop();
    const int type = m_Layouts->TypeOf(m_Layouts->DisplayId());
    if (full) {
        m_Alerts->ResetBeep();
        m_Alerts->CheckBeepSetting();
        // Taken before placing, since placing may change the number of cells. Going from nine
        // cells to four passes true to PlayAll, from four to nine false.
        const int cellsBefore = m_Views.size();
        m_Cells->Hide(true, chns);
        ConfigLocationView(type);
        m_Alerts->SetConfToAgent();
        m_Cells->PlayAll(m_Views.size() < cellsBefore);
    } else {
        // The operator's cell keeps the focus through a refresh of some of its channels.
        const int focusedKey =
            m_FocusIdx >= 0 && m_FocusIdx < m_ViewChnKeys.size() ? m_ViewChnKeys[m_FocusIdx] : -1;
        m_Cells->Stop(chns);
        m_Cells->Hide(false, chns);
        ConfigLocationView(type);
        // The focus is followed by channel key, because placing may move the channel. With keys 3,
        // 7, 9 and focus 1 the key is 7; if the new keys are 7, 9 it is found at 0 and the focus
        // goes there. A channel that is gone gives -1 and leaves the grid's choice.
        const int focused = m_ViewChnKeys.indexOf(focusedKey);
        if (focusedKey >= 0 && focused >= 0 && focused < m_Views.size() &&
            m_PlayerLayoutPanel->GetFocusView() != m_Views[focused]) {
            m_PlayerLayoutPanel->SetFocusView(focused, true);
        }
        m_Alerts->SetConfToAgent();
        if (m_Cells->IsPlayHeld()) {
            // The held start plays every cell as the layout is then.
            if (m_Layouts->CurrentType() != LAYOUT_TYPE_SEQUENCE) {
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
        m_Cells->Play(restart);
    }
    // A sequence layout runs without the alert agent, and the alert slots below ignore what might
    // still arrive for one.
    if (m_Layouts->CurrentType() != LAYOUT_TYPE_SEQUENCE) {
        m_AlertCtrlAgent.Start();
    }
}

void LiveviewWidget::ConfigLocationView(int type)
{
    if (m_Cells->Place(type, JsonIn(m_Layouts->LayoutRef(m_Layouts->DisplayId()), "interval", 5))) {
        // The cell at the focused position may be another one now, so the focus handling runs
        // again even when the index is unchanged.
        SlotChangeFocusPlayer(m_PlayerLayoutPanel->GetFocusIdx());
    }
    UpdateOsdVisible();
    UpdateControlPanelStatus();
    // A window that is not on screen must not leave a cell looking focused or keep the joystick in
    // PTZ mode.
    if (!isVisible() && m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) {
        m_Views[m_FocusIdx]->SetFocus(false, true);
        SetJoystickView(m_FocusIdx, false);
    }
    SetLayoutPanelStatus();
    m_Cells->UpdateTitles();
}

void LiveviewWidget::UpdateUIByChnInfo()
{
    SetLayoutPanelStatus();
    m_Cells->UpdateTitles();
}

void LiveviewWidget::SlotChangeFocusPlayer(int focusIdx)
{
    if (m_RestorePending) {
        return;  // the grid's first focus while the restored cells are built
    }
    // The joystick keeps its PTZ mode when the same index is focused again, as after a rebuild.
    // Moving to another cell ends it, so a stick held over does not start to move the new camera.
    const bool keepPtz = m_Joystick->IsPtzMode() && focusIdx == m_FocusIdx;
    m_FocusIdx = focusIdx;
    SetJoystickView(focusIdx, keepPtz);
    if (focusIdx < 0 || focusIdx >= m_Views.size()) {
        m_DewarpInteractor->ConnectOriginalPlayer(nullptr);
        UpdateControlPanelStatus();
    } else {
        // The keys can be fewer than the cells: ShowEmptySubLayout clears them but leaves m_Views
        // filled. Such a cell gets an empty channel.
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

void LiveviewWidget::UpdateViewFocus(bool focus)
{
    if (BorvBaseView *view = m_PlayerLayoutPanel->GetFocusView()) {
        view->SetFocus(focus, false);
    }
}

void LiveviewWidget::SlotUpdateCurChnConf(const LayoutChnConf &Conf)
{
    // Cells without the focus may report a channel as well; the panel's copy follows the focused
    // one. A direct call has no sender and changes nothing.
    if (sender() && sender() == m_PlayerLayoutPanel->GetFocusView()) {
        m_CurChnConf = Conf;
    }
}

void LiveviewWidget::UpdateOsdVisible()
{
    m_Cells->UpdateOsd(m_Layouts->IsCycling(), m_VideoLabelBtn->isChecked());
}

bool LiveviewWidget::MustAskBeforeLeaving() const
{
    const bool priv = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_MANUAL_RECORDING);
    const bool running = ContainManualRecordView();
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG,
             "Has manual record privilege = [%d], contain manual record view = [%d]", priv, running);
    // A user without the privilege is not asked even while a cell records, because
    // SlotStopManualRecording tests the same privilege and would stop nothing for them.
    return priv && running;
}

void LiveviewWidget::SlotStopManualRecording()
{
    const bool allowed = PrivUtils::IsOperAllow(Privilege::PRIV_OPER_MANUAL_RECORDING);
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "Stopping manual recording, has manual record privilege = [%d]",
             allowed);
    if (allowed) {
        m_Cells->StopManualRecording();
    }
}

// ---- Status of the displayed items ----

void LiveviewWidget::SlotUpdateCamStatus(CameraStatusInfo CamStatus)
{
    m_Cells->TakeCamStatus(CamStatus);
    const int status = LiveviewCellUtils::ChannelStatusOf(CamStatus.connStatus);
    // A status that stays the same leaves the panel (and the user's choices in it) alone.
    if (LiveviewCellUtils::IsCamStatusOfChannel(m_CurChnConf, CamStatus.key) && m_CurChnConf.status != status) {
        // m_CurChnConf is a copy of the focused channel and not a reference, so the status is
        // written here and again to the layout's own entry in the loop below.
        m_CurChnConf.status = status;
        UpdateControlPanelStatus();
    }
    SetJoystickView(m_FocusIdx, m_Joystick->IsPtzMode());
    // Every placed channel, also behind merged-away ones, found through the cells' keys.
    for (int chn : m_ViewChnKeys) {
        // find() is used because the subscript would insert an empty channel for a key that has
        // none, such as a negative one.
        auto it = m_LayoutConf.channels.find(chn);
        if (it != m_LayoutConf.channels.end() && it->placed &&
            LiveviewCellUtils::IsCamStatusOfChannel(*it, CamStatus.key)) {
            it->status = status;
        }
    }
}

void LiveviewWidget::SlotUpdateIoModuleStatus(IoModuleStatusInfo IoModuleStats)
{
    m_Cells->ForwardIoModuleStatus(IoModuleStats);
    if (LiveviewCellUtils::IsIoModuleStatusOfChannel(m_CurChnConf, IoModuleStats.key) &&
        m_CurChnConf.status != IoModuleStats.status) {
        // Unlike a camera's connection status, which goes through ChannelStatusOf, this status is
        // stored as it arrives.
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
    // The first argument selects the row: false for the sequence row, true for the alert row.
    m_LayoutPanel->SetRowVisible(false, visible);
}

void LiveviewWidget::SetAlertLayoutCmbVisible(bool visible)
{
    m_LayoutPanel->SetRowVisible(true, visible);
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
    // From here until the next layout m_ViewChnKeys is empty while m_Views may still hold hidden
    // cells. Code that goes from a cell index to its channel must check the index against the keys
    // as well.
    m_ViewChnKeys.clear();
    m_PlayerLayoutPanel->UpdateLayout(QList<LayoutLocationInfo>());
    m_CurChnConf = LayoutChnConf();
    m_PlayerLayoutPanel->SetFocusView(0, false);
    m_PlayerLayoutPanel->SetOneScreenMode(true, 0);
    if (!m_Views.isEmpty()) {
        m_Views.first()->ShowInfoBar(false);
    }
    // Both timers stop, since there is no member that a further step or a return from an alert
    // could show.
    m_Layouts->SeqTimer()->stop();
    m_Layouts->AlertRevertTimer()->stop();
    UpdatePanelItem();
}

// ---- The layout panel ----

void LiveviewWidget::UpdatePanelItem()
{
    const int type = m_Layouts->CurrentType();
    const bool supported = LayoutUtils::IsLayoutTypeSupported(type, false, false);
    const bool cycling = LayoutUtils::IsSequencableLayout(type);
    m_LayoutEditorBtn->setEnabled(true);
    m_LayoutCmb->setEnabled(true);
    m_LayoutPanel->SetRowsEnabled(supported && !m_Layouts->Members().isEmpty());
    m_LayoutPanel->SetViewButtonsEnabled(supported);
    const bool alerts = supported && !cycling;
    m_AlertManagementBtn->setEnabled(alerts);
    // A sequence, alert or unsupported layout gives the side panel no use, so an open one is
    // closed. As setChecked does not emit clicked, the slot is called explicitly.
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
    const int emap = JsonIn(m_Layouts->LayoutRef(m_Layouts->CurrentId()), "emapid", 0);
    // An e-map id of 0, also the default for a missing entry, means that the layout has no e-map,
    // and the user gets a message.
    if (emap != 0) {
        EmapPreviewOpener::OpenPreviewerWin(this, GetAppCrvId(this), emap, QString());
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::liveview_no_emap_found), ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- The control panel: its enabling rule follows the focused cell ----

void LiveviewWidget::UpdateControlPanelStatus()
{
    BorvBaseView *view = m_PlayerLayoutPanel->GetFocusView();
    BorvPlayer *player = view ? view->GetPlayer() : nullptr;
    const VIEW_TYPE type = view ? view->GetViewType() : VIEW_TYPE_NONE;
    const sMediaInfo media = view ? view->GetMediaInfo() : sMediaInfo();
    // A player tells the profile it has now; without one the profile in the cell's media
    // information decides whether the video counts as unsupported.
    const StreamProfile profile = player ? player->GetCurStreamProfile() : media.streamInfo.GetStreamProfile();
    const bool masked = player && player->IsMasked();
    // Remembered so that SlotFocusedPlayerMasked can tell a real change of the mask from a
    // repeated signal and skip the latter.
    m_FocusedMasked = masked;
    const bool unsupported = IsVideoUnsupported(media.videoType, QSize(profile.width, profile.height));
    const bool hidden = view && view->isHidden();
    // One result steers all panels: ptz enables the pad and the guard panel, stream the type
    // selector, and device the digital and audio output panels.
    const LiveviewControlFlags flags =
        LiveviewCellUtils::ControlFlags(type, masked, unsupported, hidden, m_Layouts->IsCycling());
    // The second half is a range over the enum's order, from e-map to analytics view, so a view
    // type inserted between the two would count as selectable.
    const bool selectable = type == VIEW_TYPE_LIVEVIEW || (type >= VIEW_TYPE_EMAP && type <= VIEW_TYPE_IVA);
    if (selectable && masked) {
        // The controls follow the player once its mask goes.
        connect(player, &BorvPlayer::SigPlayerMasked, this, &LiveviewWidget::SlotRecheckControlPanelStatus,
                Qt::UniqueConnection);
    }
    SetPanelPTZStatus(flags.ptz, media);
    m_AlertPanelBox->SetAlertsEnabled(!LayoutUtils::IsSequencableLayout(m_Layouts->CurrentType()));
    m_StmPanel->SetStatus(flags.stream, m_CurChnConf);
    UpdateStmPrflLabel();
    const bool portSelected = IsIOPortSelected();
    m_PatrolPanel->SetStatus(flags.ptz, portSelected, m_CurChnConf);
    m_DoPanel->SetStatus(flags.device);
    m_AoPanel->SetStatus(flags.device, portSelected, m_CurChnConf, m_Views.value(m_FocusIdx));
}

void LiveviewWidget::SlotFocusedPlayerMasked(bool masked)
{
    BorvBaseView *view = m_PlayerLayoutPanel->GetFocusView();
    BorvPlayer *player = view ? view->GetPlayer() : nullptr;
    // A signal counts if it comes from the player focused now and the mask differs from the one
    // the panel was last built with. This also drops a late signal from a cell that has lost the
    // focus.
    if (!player || sender() != player || masked == m_FocusedMasked) {
        return;
    }
    UpdateControlPanelStatus();
}

void LiveviewWidget::SlotRecheckControlPanelStatus()
{
    if (auto *player = qobject_cast<BorvPlayer *>(sender())) {
        // This connection serves for one signal. If the player is still masked,
        // UpdateControlPanelStatus connects it again.
        disconnect(player, &BorvPlayer::SigPlayerMasked, this, &LiveviewWidget::SlotRecheckControlPanelStatus);
    }
    UpdateControlPanelStatus();
}

void LiveviewWidget::SetPanelPTZStatus(bool enabled, const sMediaInfo &media)
{
    // A disabled pad gets an empty set of capabilities, so it needs no second switch beside them.
    m_Column->PtzPad()->SetBtnEnabled(enabled ? static_cast<const LensPtzCap &>(media) : LensPtzCap());
}

void LiveviewWidget::OnStopContPTZCallback()
{
}

bool LiveviewWidget::IsSupportStmPrfDisplay(VIEW_TYPE type)
{
    return LiveviewCellUtils::IsSupportStmPrfDisplay(type);
}

void LiveviewWidget::UpdateStmPrflLabel()
{
    m_StmPanel->ShowProfile(m_PlayerLayoutPanel->GetFocusView());
}

void LiveviewWidget::SlotSwitchUiStmType()
{
    const QVariant data = m_StmTypeCmb->currentData();
    const int type = data.isValid() ? data.toInt() : 0;
    if (m_FocusIdx < 0 || m_FocusIdx >= m_Views.size()) {
        return;
    }
    if (BorvPlayer *player = m_Views[m_FocusIdx]->GetPlayer()) {
        // The choice is announced through the player alone; the layout's stream type and the panel
        // are changed in SlotSetUiStmType. SetStatus and ShowType block the selector's signals, so
        // a mere update of the box does not reach this point.
        emit player->SigUiStmTypeChanged(static_cast<UI_STREAM_TYPE>(type));
    }
}

void LiveviewWidget::SlotSetUiStmType(UI_STREAM_TYPE UiStmType)
{
    // The channel of the cell whose player switched; the panel follows when it is the focused one.
    auto *source = qobject_cast<BorvPlayer *>(sender());
    // Called without a player as sender, the slot applies the type to the focused cell; otherwise
    // the loop finds the cell that owns the player. A switch in cell 2 while cell 0 has the focus
    // changes the channel of cell 2 and leaves the panel alone.
    int pos = m_FocusIdx;
    if (source) {
        for (int i = 0; i < m_Views.size(); ++i) {
            if (m_Views[i]->GetPlayer() == source) {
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
        m_StmPanel->ShowType(UiStmType);
    }
    m_Cells->SwitchFisheyeRegions(source, UiStmType);
}

void LiveviewWidget::SlotStmTypeChanged()
{
    // Another cell may change its stream as well, but the label describes the focused one.
    if (sender() && sender() == m_PlayerLayoutPanel->GetFocusView()) {
        UpdateStmPrflLabel();
    }
}

// ---- The digital output and audio output panels ----

bool LiveviewWidget::IsIOPortSelected() const
{
    auto *emap = (m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) ? qobject_cast<BorvEmapView *>(m_Views[m_FocusIdx])
                                                                  : nullptr;
    if (!emap) {
        return false;
    }
    const ItemIdentifier item = emap->GetSelectedItemIdentifier();
    // A selected camera on the e-map is a valid item too, so a port index above 0 is required to
    // count as an I/O port.
    return item.IsValid() && item.GetDIPortIdx() > 0;
}

bool LiveviewWidget::IsDoItemSelected() const
{
    if (!IsIOPortSelected()) {
        return false;
    }
    // IsIOPortSelected has already proved that the index is in range and that the cell is an
    // e-map, so the cast needs no null test here.
    const auto *emap = qobject_cast<BorvEmapView *>(m_Views[m_FocusIdx]);
    return emap->GetSelectedItemIdentifier().GetPortType() == LiveviewOutputUtils::kDigitalOutputPortType;
}

void LiveviewWidget::SlotShowMicOccupied()
{
    m_AoPanel->TalkButton()->setChecked(false);
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::audio_output_occupied), ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- Joystick ----

// ---- Alerts ----

void LiveviewWidget::InitAlertCtrlAgent()
{
    // The window's slots are connected before the grid's signals, so for one report of the agent
    // the window handles its cells first and the grid passes the report on afterwards.
    connect(&m_AlertCtrlAgent, &AlertCtrlAgent::SigSetAlertDetectType, this, &LiveviewWidget::SlotUpdateAlertDetectType);
    connect(&m_AlertCtrlAgent, &AlertCtrlAgent::SigUpdateItemAlerting, this, &LiveviewWidget::SlotUpdateItemAlerting);
    connect(&m_AlertCtrlAgent, &AlertCtrlAgent::SigSetAlertDetectType, m_PlayerLayoutPanel,
            &BorvPlayerLayoutPanel::SigSetAlertDetectType);
    connect(&m_AlertCtrlAgent, &AlertCtrlAgent::SigUpdateItemAlerting, m_PlayerLayoutPanel,
            &BorvPlayerLayoutPanel::SigUpdateItemAlerting);
    connect(m_PlayerLayoutPanel, &BorvPlayerLayoutPanel::SigSubEmapOpen, &m_AlertCtrlAgent,
            &AlertCtrlAgent::SlotRepeat);
}

void LiveviewWidget::SlotAlertAdvancedChanged(bool blEmapTraverse, bool blEnableBeep, bool blFlashIcon,
                                              int FrameType, int PopoutCnt, int BeepDuration)
{
    // The settings take effect while the window is active; a closed one ignores them and fetches
    // them again when it is activated.
    if (m_Active) {
        m_Alerts->ApplyAdvanced(blEmapTraverse, blEnableBeep, blFlashIcon, FrameType, PopoutCnt, BeepDuration);
    }
}

void LiveviewWidget::SlotAlertSettingsChanged(const Json::Value &jsonCamList)
{
    // The events are written into the layouts first, so that they are in place when the agent
    // starts again.
    m_Layouts->WriteAlertEvents(jsonCamList);
    m_Alerts->RestartAgent();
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
    if (m_Layouts->CurrentType() == LAYOUT_TYPE_SEQUENCE) {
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
    const int type = m_Layouts->CurrentType();
    if (type == LAYOUT_TYPE_SEQUENCE) {
        return;
    }
    const bool alertLayout = type == LAYOUT_TYPE_ALERT;
    // In an alert layout the frame is painted even when the settings leave it off. Pausing stops
    // the change of members below, but the marks on the cells go on.
    const bool frame = blFramePaintable || alertLayout;
    if (alertLayout && !m_LayoutPanel->IsAlertPauseChecked()) {
        m_Layouts->OnAlert(AlertingSet);
    }
    UpdateItemAlerting(AlertingSet, blIndicatorPaintable, frame);
}

void LiveviewWidget::UpdateItemAlerting(const QSet<ItemIdentifier> &alerting, bool indicator, bool frame)
{
    // Runs before the loop, so the previews are filtered by the new set of alerting items before
    // the items of the cells are added.
    m_Alerts->FilterPreviews(alerting);
    const bool alertLayout = m_Layouts->CurrentType() == LAYOUT_TYPE_ALERT;
    bool any = false;
    for (int i = 0; i < m_Views.size(); ++i) {
        auto *live = qobject_cast<BorvLiveviewView *>(m_Views[i]);
        if (!live) {
            continue;
        }
        const QSet<ItemIdentifier> items = live->UpdateItemAlerting(alerting);
        if (items.isEmpty()) {
            // A cell without an alert gets its frame taken off here, which also ends the marking
            // of an alert that is over.
            live->SetItemAlertPaintable(true, false);
            continue;
        }
        live->SetItemAlertPaintable(indicator, frame);
        if (alertLayout) {
            // The focus moves with each alerting cell, so the last one in grid order keeps it:
            // with alerts in cells 1 and 3 it ends on cell 3.
            m_PlayerLayoutPanel->SetFocusView(i, false);
        }
        any = true;
        for (const ItemIdentifier &item : items) {
            m_Alerts->PushPreview(item);
        }
    }
    // Called once after the loop, also with false, so one report leads to one call however many
    // cells alert, and the controller learns when no cell does.
    m_Alerts->Beep(any);
}

// ---- E-map item focus ----

void LiveviewWidget::SlotEmapItemFocused(const Json::Value &item)
{
    BorvBaseView *focused = (m_FocusIdx >= 0 && m_FocusIdx < m_Views.size()) ? m_Views[m_FocusIdx] : nullptr;
    // With a focused cell the signal must come from that cell. Without one a direct call, which
    // has no sender, is accepted and a signal is not.
    if (focused ? sender() != focused : sender() != nullptr) {
        return;
    }
    // Emptied first, so a null item, meaning that nothing is selected on the e-map, leaves no
    // channel behind, and a new item does not inherit fields of the previous one.
    m_CurChnConf = LayoutChnConf();
    if (!item.isNull()) {
        FillChannelInfoByJson(JsonIn(item, "crvId", 0), m_CurChnConf, item);
    }
    UpdateControlPanelStatus();
}

// ---- Video analytics ----

void LiveviewWidget::SetClock(std::function<qint64()> clock)
{
    m_Alerts->SetClock(std::move(clock));
}

// ---- Refresh from server changes ----

void LiveviewWidget::UpdateViewForIvaUpdate(const QSet<int> &chns)
{
    const BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    for (int chn : chns) {
        // CellOfChannel may give no cell or one of another type. Such a channel skips the status
        // but still takes part in the refresh after the loop.
        auto *cell = qobject_cast<BorvIvaView *>(m_Cells->CellOfChannel(chn));
        if (!cell || !iva) {
            continue;
        }
        const Json::Value task = iva->GetTaskJson(m_LayoutConf.channels.value(chn).lvInfo.itemId);
        cell->SetVaTaskSts(VAUtils::GetVAConnStatus(task));
    }
    // A partial refresh: the cells of these channels are stopped, placed and played again, and the
    // others stay as they are apart from camera-group cells, which UpdateView restarts as well.
    UpdateCurLayoutView(false, chns);
}

void LiveviewWidget::SlotCamUpdated(QString camIds)
{
    const QList<int> ids = ToDevIdList(camIds);
    // The output panel forgets what it holds about these cameras before the layouts react, so a
    // refresh that follows cannot show the old outputs.
    m_DoPanel->ForgetCameras(ids);
    m_Layouts->OnCamerasUpdated(ids);
}

// ---- What tests and the app's neighbours read ----

int LiveviewWidget::GetReqId(REQ_SLOT slot) const
{
    switch (slot) {
    case REQ_ALERT_ADV_SETTING:
        return m_Alerts->RequestId();
    case REQ_DIGITAL_OUTPUT:
        return m_DoPanel->RequestId();
    case REQ_LAYOUT_CHECK:
        return m_Layouts->CheckRequestId();
    default:
        return 0;
    }
}

QAbstractButton *LiveviewWidget::GetSeqPlayBtn() const
{
    return m_LayoutPanel->SeqPlayButton();
}

QAbstractButton *LiveviewWidget::GetAlertLayoutBtn() const
{
    return m_LayoutPanel->AlertPauseButton();
}

QAbstractButton *LiveviewWidget::GetDoTriggerBtn() const
{
    return m_DoPanel->TriggerButton();
}

QAbstractButton *LiveviewWidget::GetTalkBtn() const
{
    return m_AoPanel->TalkButton();
}

int LiveviewWidget::GetLayoutIdx(int id, bool &found) const
{
    const int idx = LiveviewLayoutRules::IndexOf(m_Layouts->List(), id);
    found = idx >= 0;
    // 0 is returned both for the first layout and for one that is not in the list, so a caller has
    // to read found to tell them apart.
    return found ? idx : 0;
}

void LiveviewWidget::SlotDsUpdated(QList<int> updated, QList<int> deleted, QList<int> added, QList<int> statusChanged)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Servers synced: %d %d %d %d", static_cast<int>(updated.size()),
             static_cast<int>(deleted.size()), static_cast<int>(added.size()), static_cast<int>(statusChanged.size()));
    // The layouts react to changed servers and changed server status; the deleted and added ids go
    // no further than the log line above.
    m_Layouts->OnServersSynced(updated, statusChanged);
}
