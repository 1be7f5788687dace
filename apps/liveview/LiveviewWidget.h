#pragma once
// The Live View app: a window that shows one live-view layout of the signed-in host as a grid
// of view cells, with a left column (PTZ pad, the control panel's collapsible panels, a clock)
// and an alert side panel between the column and the grid.
//
// The window composes; each role is a class of its own, named after it:
// - LiveviewLeftColumn: the column, with the panels LiveviewLayoutPanel (layouts, sequence and
//   alert rows, view buttons), LiveviewAlertBox, LiveviewStreamPanel, LiveviewPatrolPanel,
//   LiveviewOutputPanel (digital outputs and their requests) and LiveviewAudioOutPanel, all over
//   LiveviewPanel; LiveviewAlertViews: the alert side panel and the alert window.
// - LiveviewLayoutController: the layout list, which layout shows (its header tells the path of a
//   layout onto the screen: choosing, restoring, sequence and alert steps), the shortcut check and
//   the refresh on server changes; the rules it follows are LiveviewLayoutRules.
// - LiveviewCellController: the cells (placing, pool, held start, what they are told);
//   LiveviewStatusRegistrar: the status registration of the items shown.
// - LiveviewAlertController: the alert advanced setting, beeping, previews and analytics;
//   LiveviewPtzControl and LiveviewJoystickRouter: the focused cell's PTZ and the joystick.
// The window keeps the choosing and restoring path itself (Activate, Restore, SlotLayoutChange,
// ChangeLayout, SlotDoNewLayoutConfig), the focused channel (m_CurChnConf) and the control panel's
// enabling rule (UpdateControlPanelStatus), the display options and the window hooks.
//
// Life: the app factory makes the window (at most GetMaxInstance() at once, pooled and reused);
// it stays inactive (nothing loaded, no server signal connected) until Activate(), which
// connects the store and task-queue signals, loads the personal display options, takes the
// live-view layout list from the layout store, fills the layout combo box and selects the
// restored or default layout through the combo's change handling. Every switch passes
// ChangeLayout: the layout's JSON becomes m_LayoutConf (channels completed from the source
// store), and the cells are rebuilt: one cell per sized channel, taken from the window's pool
// by view type (the n-th cell of a type in a layout is always the n-th pooled one), placed from
// the position text, given its channel, connected and playing. Clean-up (CheckAndCleanUp,
// ResetDefault, destruction) stops the cells, drops the connections of the activation and
// aborts the pending requests; ResetDefault also forgets what the previous user saw and deletes
// the cells (a window waiting in the pool holds no players), so the pool can hand the window out
// again.
//
// Status: around every rebuild the window registers the items of the displayed layout (of each
// member layout for an alert layout) with the camera status manager; a change reaches the cells,
// the channel configurations of every placed channel that shows the item and, for the focused
// channel, the control panel, whose enabling rule follows the focused cell (a masked player
// turns the controls off until its mask goes).
//
// The user's switch asks first when a cell records manually and the user may stop manual
// recording; the automatic layout (id 0) is reloaded from the server first, with the window
// masked until the store reports it or its failure (then the previous cells stay and the
// server's error text is shown). A layout opened from a desktop shortcut is checked with the
// server first. Requests: the alert advanced setting (slot REQ_ALERT_ADV_SETTING), the chosen
// digital output (REQ_DIGITAL_OUTPUT) and the shortcut check (REQ_LAYOUT_CHECK), one at a time
// each. Sequence layouts show no alerts. GUI thread only; replies arrive through callback
// adapters.

#include <QList>
#include <QMap>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

#include <json/json.h>

#include "apps/alert/AlertCtrlAgent.h"
#include "apps/liveview/LayoutConf.h"
#include "apps/liveview/LiveviewAlertBox.h"
#include "apps/liveview/LiveviewAlertController.h"
#include "apps/liveview/LiveviewAlertViews.h"
#include "apps/liveview/LiveviewAudioOutPanel.h"
#include "apps/liveview/LiveviewCellController.h"
#include "apps/liveview/LiveviewCellUtils.h"
#include "apps/liveview/LiveviewJoystickRouter.h"
#include "apps/liveview/LiveviewLayoutController.h"
#include "apps/liveview/LiveviewLayoutPanel.h"
#include "apps/liveview/LiveviewLeftColumn.h"
#include "apps/liveview/LiveviewOutputPanel.h"
#include "apps/liveview/LiveviewPatrolPanel.h"
#include "apps/liveview/LiveviewPtzControl.h"
#include "apps/liveview/LiveviewStatusRegistrar.h"
#include "apps/liveview/LiveviewStreamPanel.h"
#include "apps/joystick/JoystickController.h"
#include "desktop/idle/FocusHideSupport.h"
#include "player/view/BorvViewUtils.h"
#include "player/camera/CameraStatusInfo.h"
#include "player/camera/IoModuleStatusInfo.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "store/ItemIdentifier.h"
#include "store/OsdButtonType.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvViewContainer.h"

class AlertPanel;
class BeepCtrlAgent;
class BorvBaseAudioOut;
class BorvBaseView;
class BorvComboBox;
class BorvControlPanel;
class BorvDewarpInteractor;
class BorvDigitalClock;
class BorvEditableTreeComboBox;
class BorvElideLabel;
class BorvPanel;
class BorvPlayerLayoutPanel;
class BorvPtzRoundPanel;
class BorvTreeComboBox;
class Destructible;
class LiveviewAlertWidget;
class LiveviewLayoutEditor;
class NullAudioOut;
class PtzActionHelper;
class QAbstractButton;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSlider;

class LiveviewWidget : public BorvAppWindow, public BorvViewContainer, public FocusHideSupport
{
    Q_OBJECT
public:
    enum LAYOUT_CHANGE_MODE
    {
        LAYOUT_CHANGE_USER = 0,  // the layout becomes the current one and the combo's selection
        LAYOUT_CHANGE_SEQ = 1,   // one step of the current sequence layout
        LAYOUT_CHANGE_ALERT = 2, // one step of the current alert layout
    };
    // Slots of m_ReqIds.
    enum REQ_SLOT
    {
        REQ_ALERT_ADV_SETTING = 0,
        REQ_DIGITAL_OUTPUT = 1,
        REQ_LAYOUT_CHECK = 3,
        REQ_SLOT_COUNT = 5,
    };
    // Periods of the trigger batches, the preview pop-ups and the stick latch.
    static constexpr int kAnalyticsTriggerMs = 500;
    static constexpr int kAlertPreviewMs = 500;
    static constexpr int kJoystickAxisMs = 500;
    // The server-log type of a layout switch.
    static constexpr int kLayoutSwitchLogType = 0x13300168;
    // How long the window waits for a reloaded automatic layout before it gives up.
    static constexpr int kAutoLayoutWaitMs = 30000;
    // Cells the window keeps made for its next layouts while the one shown needs fewer: a
    // switch among small layouts reuses them, a shrink from a large one gives the rest back.
    static constexpr int kSpareCells = 16;
    // How long those spare cells wait for a layout that takes them before they go too: a quick
    // switch back (an operator flipping layouts, a sequence) reuses them, a layout that stays
    // gives their memory back.
    static constexpr int kSpareKeepMs = 10000;
    // Tests: the spare cells' wait (0: kSpareKeepMs).
    static void SetSpareKeepMs(int ms) { LiveviewCellController::SetSpareKeepMs(ms); }
    // A switch to a layout of fewer cells starts its players once the engines of the cells it
    // stopped are deleted and the heap has given their memory back, so that the new players'
    // pictures and pools are not carved out of what the old ones leave scattered; at most this
    // long after the switch, should a stop hang.
    static constexpr int kShrinkHoldMaxMs = 2000;
    // Tests: the cap on that wait (kShrinkHoldMaxMs).
    void SetShrinkHoldMaxMs(int ms) { m_Cells->SetShrinkHoldMaxMs(ms); }

    LiveviewWidget(int id, ScreenBaseIf *screen);
    ~LiveviewWidget() override;

    static int GetMaxInstance();
    static bool CloseLastApp() { return false; }

    // Window hooks.
    void SetFocus(bool focus) override;
    void Activate() override;
    void LaunchCustom(const Json::Value &launch) override;
    void ResetDefault() override;
    void RetranslateUi() override;
    void ResetVariable() override;
    void KeyPress(int key) override;
    Json::Value GetRestoreParam() override;
    void Restore(const Json::Value &params) override;
    void SetDefAppPref(int preference) override;
    void Abort() override;
    void SetFullScreenStyle(bool on) override;
    void ResetFullScreen() { Abort(); }
    void UpdateViewZOrder(int zorder) override { m_Cells->SetZOrder(zorder); }
    void UpdateViewFocus(bool focus) override;
    void SetFocusVisible(bool visible) override;
    QRect MouseHideRegion() const override;

    void InstanceCleanUp();
    void CheckAndCleanUp();
    void LaunchAppFromClientMgrConfig(const Json::Value &config);
    bool IsLayoutEditorVisible() const;
    void UpdateShadowGeometry();

    // Layout list and switching.
    // The layout list and the sequence and alert layouts are the layout controller's
    // (LiveviewLayoutController, which also tells the path of a layout onto the screen).
    bool IsLayoutExist(int id) const { return m_Layouts->Contains(id); }
    int GetLayoutIdx(int id, bool &found) const;
    Json::Value GetLayoutJsonInfo(int id) const { return m_Layouts->LayoutRef(id); }
    // The same in place, valid until the layout list changes.
    const Json::Value &GetLayoutJsonRef(int id) const { return m_Layouts->LayoutRef(id); }
    int GetLayoutType(int id) const { return m_Layouts->TypeOf(id); }
    int GetDefaultLayoutId() const { return m_Layouts->DefaultId(); }
    int GetCurLayoutId() const;
    int GetDisplayLayoutId() const { return m_Layouts->DisplayId(); }
    void UpdateLayoutCmb(bool apply);
    void SortLayoutList() { m_Layouts->Sort(); }
    void PostLayoutCmbIndexChanged(int id);
    bool ChangeLayout(int id, LAYOUT_CHANGE_MODE mode);
    void CheckLayoutValid(int id) { m_Layouts->CheckValid(id); }
    void ApplyNewLayoutSettings(Json::Value &layout);
    // The displayed configuration of a layout (LiveviewCellUtils::PrepareLayoutConf).
    static void PrepareNewLayoutConf(Json::Value &layout, LayoutConf &conf)
    {
        LiveviewCellUtils::PrepareLayoutConf(layout, conf);
    }
    void LoadPanelSettingBack(bool ok, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);

    // Cells.
    void UpdateCurLayoutView(bool full, const QSet<int> &chns);
    void UpdateView(bool full, const QSet<int> &chns);
    void UpdateViewForIvaUpdate(const QSet<int> &chns);
    void ConfigLocationView(int type);
    void StopAllPlayer() { m_Cells->StopAll(); }
    void UpdateUIByChnInfo();
    void UpdateOsdVisible();
    // Whether leaving the cells shown asks first: the user may stop manual recording and a cell
    // records manually (both logged).
    bool MustAskBeforeLeaving() const;
    bool ContainManualRecordView() const { return m_Cells->HasManualRecording(); }

    // Status of the displayed items.
    void RegisterCamStatusClient() { m_Statuses->Register(); }
    void UnregisterCamStatusClient() { m_Statuses->Unregister(); }

    // Sequence and alert layout rows. Positions are indexes of the member list, -1 for none.
    void SetSeqLayoutCmbVisible(bool visible);
    void SetAlertLayoutCmbVisible(bool visible);
    void ChangeSeqLayout(int pos) { m_Layouts->ShowSeqPos(pos); }
    void ChangeAlertLayout(int pos) { m_Layouts->ShowAlertPos(pos); }
    void HandleAlertEventForAlertLayout(QSet<ItemIdentifier> alerting, bool, bool) { m_Layouts->OnAlert(alerting); }
    bool IsSequencableLayoutDisableUi() const { return m_Layouts->IsCycling(); }
    // An empty sequence (or an alert layout without a usable member): one blank cell.
    void ShowEmptySubLayout();

    // Refresh from server changes: the channels of the displayed layout that `test` picks get
    // their locations handed to `update`; false when none was picked.
    bool MarkLayoutDirtyAndUpdate(QList<int> ids, std::function<bool(QList<int>, Json::Value &)> test,
                                  std::function<void(QSet<int>)> update)
    {
        return m_Layouts->MarkDirtyAndUpdate(ids, std::move(test), std::move(update));
    }

    // The layout panel.
    void UpdatePanelItem();
    void SetLayoutPanelStatus();

    // The control panel.
    void UpdateControlPanelStatus();
    void UpdateStmPrflLabel();
    static bool IsSupportStmPrfDisplay(VIEW_TYPE type);
    void SetPanelPTZStatus(bool enabled, const sMediaInfo &media);
    void DoPtzAction(LMX_PTZ_TYPE type, bool start) { m_Ptz->Act(type, start); }

    // The focused cell is an e-map with a port chosen, an output port.
    bool IsIOPortSelected() const;
    bool IsDoItemSelected() const;

    // Joystick.
    void SetJoystickView(int idx, bool blPtzMode) { m_Joystick->SetView(idx, blPtzMode); }
    void RemoveJoystickView(int idx) { m_Joystick->RemoveView(idx); }

    // Alerts.
    void FetchAlertAdvSetting() { m_Alerts->Fetch(); }
    void UpdateItemAlerting(const QSet<ItemIdentifier> &alerting, bool indicator, bool frame);

    // Video analytics.
    void UpdateCurrentLayoutVAStatus() { m_Statuses->UpdateVAStatus(); }
    // The clock of the alert panel's reload pacing, in whole seconds (the wall clock unless set).
    void SetClock(std::function<qint64()> clock);

    // What tests and the app's neighbours read.
    bool IsActive() const { return m_Active; }
    const LayoutConf &GetLayoutConf() const { return m_LayoutConf; }
    const Json::Value &GetLayoutList() const { return m_Layouts->List(); }
    const QList<BorvBaseView *> &GetViews() const { return m_Views; }
    const QList<int> &GetViewChnKeys() const { return m_ViewChnKeys; }
    int GetPooledViewCount() const { return m_Cells->PooledCount(); }
    const QMap<int, QList<BorvBaseView *>> &GetViewPool() const { return m_Cells->Pool(); }
    int GetFocusIdx() const { return m_FocusIdx; }
    const LayoutChnConf &GetCurChnConf() const { return m_CurChnConf; }
    const QList<int> &GetSubLayoutList() const { return m_Layouts->Members(); }
    int GetSeqPos() const { return m_Layouts->SeqPos(); }
    bool IsSeqPaused() const { return m_Layouts->IsSeqPaused(); }
    int GetAlertHomePos() const { return m_Layouts->AlertHomePos(); }
    int GetAlertCurPos() const { return m_Layouts->AlertCurPos(); }
    int GetAlertPendingPos() const { return m_Layouts->AlertPendingPos(); }
    const QMap<int, QSet<ItemIdentifier>> &GetAlertLayoutStatusItems() const { return m_Layouts->MemberItems(); }
    // The two timers of the sequence and alert layouts; tests read them and call their slots.
    QTimer *GetSeqTimer() { return m_Layouts->SeqTimer(); }
    QTimer *GetAlertRevertTimer() { return m_Layouts->AlertRevertTimer(); }
    bool IsAutoLayoutReloading() const { return m_Layouts->IsAutoReloading(); }
    bool GetFixRatio() const { return m_FixRatio; }
    bool GetShowInfo() const { return m_ShowInfo; }
    bool GetShowVideoLabel() const { return m_ShowVideoLabel; }
    BorvEditableTreeComboBox *GetLayoutCmb() const { return m_LayoutCmb; }
    // The sequence and alert rows are made by the first of these getters that asks.
    BorvTreeComboBox *GetSeqLayoutCmb() const { return m_LayoutPanel->SeqBox(); }
    BorvTreeComboBox *GetAlertLayoutCmb() const { return m_LayoutPanel->AlertBox(); }
    QAbstractButton *GetSeqPlayBtn() const;
    QAbstractButton *GetAlertLayoutBtn() const;
    QAbstractButton *GetEmapBtn() const { return m_EmapBtn; }
    QAbstractButton *GetAlertPanelToggleBtn() const { return m_AlertPanelToggleBtn; }
    QAbstractButton *GetAlertManagementBtn() const { return m_AlertManagementBtn; }
    BorvComboBox *GetStmTypeCmb() const { return m_StmTypeCmb; }
    BorvElideLabel *GetStmPrflLabel() const { return m_StmPanel->ProfileLabel(); }
    BorvPanel *GetLayoutPanel() const { return m_LayoutPanel; }
    BorvPanel *GetStmPanel() const { return m_StmPanel; }
    BorvPanel *GetPatrolPanel() const { return m_PatrolPanel; }
    // The patrol panel starts collapsed: its selectors are made when it first expands or when
    // one of these getters asks.
    BorvTreeComboBox *GetPresetCmb() const { return m_PatrolPanel->PresetBox(); }
    BorvTreeComboBox *GetPatrolCmb() const { return m_PatrolPanel->PatrolBox(); }
    // The digital output panel starts collapsed too: its selector and button are made when it
    // first expands or when one of these getters asks.
    BorvTreeComboBox *GetDoCmb() const { return m_DoPanel->Box(); }
    BorvPtzRoundPanel *GetPtzPanel() const { return m_Column->PtzPad(); }
    BorvControlPanel *GetControlPanel() const { return m_ControlPanel; }
    BorvDigitalClock *GetClock() const { return m_Column->Clock(); }
    QScrollArea *GetLeftScroll() const { return m_Column->Scroll(); }
    BorvPlayerLayoutPanel *GetPlayerLayoutPanel() const { return m_PlayerLayoutPanel; }
    QAbstractButton *GetFullScreenBtn() const { return m_FullScreenBtn; }
    QAbstractButton *GetFixRatioBtn() const { return m_FixRatioBtn; }
    QAbstractButton *GetShowInfoBtn() const { return m_ShowInfoBtn; }
    QAbstractButton *GetVideoLabelBtn() const { return m_VideoLabelBtn; }
    QAbstractButton *GetLayoutEditorBtn() const { return m_LayoutEditorBtn; }
    LiveviewLayoutEditor *GetLayoutEditor() const { return m_LayoutEditor; }
    // The alert side panel, made when first shown or asked for.
    AlertPanel *GetAlertPanel() const { return m_AlertViews->Panel(); }
    LiveviewAlertWidget *GetAlertWidget() const { return m_AlertViews->WindowIfMade(); }
    BorvPanel *GetAlertPanelBox() const { return m_AlertPanelBox; }
    BorvPanel *GetDoPanel() const { return m_DoPanel; }
    BorvPanel *GetAoPanel() const { return m_AoPanel; }
    QAbstractButton *GetDoTriggerBtn() const;
    // The audio output panel starts collapsed too: its widgets are made when it first expands,
    // when a cell's audio output control takes them, or when one of these getters asks.
    BorvTreeComboBox *GetAoSrcCmb() const { return m_AoPanel->SourceBox(); }
    QAbstractButton *GetTalkBtn() const;
    QProgressBar *GetVolumeBar() const { return m_AoPanel->VolumeBar(); }
    QSlider *GetAudioSlider() const { return m_AoPanel->Slider(); }
    BorvBaseAudioOut *GetAudioOut() const { return m_AoPanel->AudioOut(); }
    NullAudioOut *GetNullAudioOut() const { return m_AoPanel->NullOut(); }
    const QMap<int, QMap<int, DigitalOutInfo>> &GetCamDoCache() const { return m_DoPanel->Cache(); }
    int GetReqId(REQ_SLOT slot) const;
    AlertCtrlAgent *GetAlertCtrlAgent() { return &m_AlertCtrlAgent; }
    BeepCtrlAgent *GetBeepCtrlAgent() const { return m_Alerts->Beeper(); }
    const Json::Value &GetAlertAdvSetting() const { return m_Alerts->AdvSetting(); }
    const QList<ItemIdentifier> &GetAlertPreviewList() const { return m_Alerts->Previews(); }
    QTimer *GetAlertPreviewTimer() const { return m_Alerts->PreviewTimer(); }
    const QMap<int, QSet<int>> &GetAnalyticsTriggerMap() const { return m_Alerts->Triggers(); }
    QTimer *GetAnalyticsTriggerTimer() { return m_Alerts->TriggerTimer(); }
    QTimer *GetJoystickAxisTimer() { return m_Joystick->AxisTimer(); }
    bool IsJoystickPtzMode() const { return m_Joystick->IsPtzMode(); }

signals:
    // The layout JSON that the last rebuild applied.
    void SigUpdateLayoutConf(const Json::Value &jsonLayoutConf);
    // The analytics alerts of the layout want the alert panel reloaded.
    void SigNeedToReloadVAAlert(bool force);

public slots:
    void SlotShowInfo(bool on);
    void SlotShowVideoLabel(bool on);
    void SlotFixRatio(bool on);
    void SlotFullScreen(bool on);
    void SlotSwitchOneScreenMode();
    void SlotShowLayoutEditor();
    void SlotFinishLayoutEdit();
    void SlotCheckClose() override;
    void SlotLayoutChange(int index);
    void SlotConfirmLayoutChange();
    void SlotRevertLayoutChange();
    void SlotDoNewLayoutConfig();
    void SlotChangeFocusPlayer(int focusIdx);
    void SlotUpdateCurChnConf(const LayoutChnConf &Conf);
    void SlotStopManualRecording();
    void SlotUpdateCamStatus(CameraStatusInfo CamStatus);
    void SlotUpdateIoModuleStatus(IoModuleStatusInfo IoModuleStats);
    void SlotChangeSeqLayout() { m_Layouts->StepSequence(); }
    void SlotSeqLayoutBtnClicked(bool paused) { m_Layouts->SetSeqPaused(paused); }
    void SlotRevertAlertLayout() { m_Layouts->RevertAlert(); }
    void SlotShowEmapOfLayout();
    void SlotRecheckControlPanelStatus();
    // The focused cell's player was masked or unmasked: the controls follow.
    void SlotFocusedPlayerMasked(bool masked);
    void SlotSwitchUiStmType();
    void SlotSetUiStmType(UI_STREAM_TYPE UiStmType);
    void SlotStmTypeChanged();
    // The PTZ pad's buttons (connected by name).
    void OnPtzPressed(int Btn) { m_Ptz->Press(Btn); }
    void OnPtzEnd() { m_Ptz->Release(); }
    void OnPtzHome() { m_Ptz->Home(); }
    void OnStopContPTZCallback();
    void SlotPresetChange(int idx) { m_Ptz->GoToPreset(idx); }
    void SlotPatrolChange(int idx) { m_Ptz->StartPatrol(idx); }
    void SlotEmapItemFocused(const Json::Value &item);
    void SlotAddAnalyticsTrigger(int crvId, int camId) { m_Alerts->AddTrigger(crvId, camId); }
    void SlotToggleAlertPanel() { m_AlertViews->ApplyToggle(); }
    // Alert notices for the side panel, when it exists.
    void SlotAlertChangedToPanel(bool blHighPriority) { m_AlertViews->OnAlertChanged(blHighPriority); }
    void SlotUpdateAlertPanelUserSettings() { m_AlertViews->SaveSettings(); }
    void SlotUpdateLayout(QList<int> modified, QList<int> deleted) { m_Layouts->OnLayoutsModified(modified, deleted); }
    void SlotAutoLayoutFailed(const QString &errorText) { m_Layouts->OnAutoLayoutFailed(errorText); }
    void SlotCamUpdated(QString camIds);
    void SlotDOUpdate(int camIdOnHost, int doIdx, bool trigger) { m_DoPanel->OnPushed(camIdOnHost, doIdx, trigger); }
    void SlotDsUpdated(QList<int> updated, QList<int> deleted, QList<int> added, QList<int> statusChanged);
    void SlotCamPresetUpdated(QList<int> camIds) { m_Layouts->OnCamerasUpdated(camIds); }
    void SlotCamPatrolUpdated(QList<int> camIds) { m_Layouts->OnCamerasUpdated(camIds); }
    void SlotIvaTaskUpdated(QList<int> taskIds) { m_Layouts->OnTasksUpdated(taskIds); }
    void SlotSendAnalyticsTriggerWebApi() { m_Alerts->SendTriggers(); }
    void SlotShowAlertPreview() { m_Alerts->ShowPreviews(); }
    void SlotShowMicOccupied();
    void SlotJoystickAxis(QList<int> Axis) { m_Joystick->OnAxis(Axis); }
    void SlotJoystickButton(JOYSTICK_SETTING_ITEM Option, int SubOption) { m_Joystick->OnButton(Option, SubOption); }
    void SlotOpenAlertManagement() { m_AlertViews->OpenWindow(); }
    void SlotAlertAdvancedChanged(bool blEmapTraverse, bool blEnableBeep, bool blFlashIcon, int FrameType,
                                  int PopoutCnt, int BeepDuration);
    void SlotAlertSettingsChanged(const Json::Value &jsonCamList);
    void SlotStartAlertAgent();
    void SlotStopAlertAgent();
    void SlotUpdateAlertDetectType(const QMap<ItemIdentifier, QString> &types);
    void SlotUpdateItemAlerting(const QSet<ItemIdentifier> &AlertingSet, bool blIndicatorPaintable,
                                bool blFramePaintable);
    void SlotVAAlertUpdate(const Json::Value &jsonAlert) { m_Alerts->OnVAAlert(jsonAlert); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void InitContentPanel();
    void InitUi();
    void InitUiShadow();
    // Makes the control panel's panels and connects them.
    void InitCollapsiablePanels();
    void InitContentLayout();
    void InitLayoutEditor();
    void InitAlertCtrlAgent();
    void SlotOneScreenModeChanged(bool on) { m_Layouts->OnOneScreenModeChanged(on); }

    int m_FocusIdx = 0;
    LayoutConf m_LayoutConf;
    LiveviewLayoutEditor *m_LayoutEditor = nullptr;
    LayoutChnConf m_CurChnConf;
    bool m_RestorePending = false;
    bool m_RestoreFullScreen = false;
    bool m_RestoreOneScreen = false;
    int m_RestoreLayoutId = -1;
    bool m_StartFullScreen = false;
    bool m_StartAlertPanel = false;
    // The left column: the scrolled PTZ pad and panels over the clock, which stays in sight.
    LiveviewLeftColumn *m_Column = nullptr;
    BorvPlayerLayoutPanel *m_PlayerLayoutPanel = nullptr;
    QWidget *m_Shadow = nullptr;
    // The cells placed, shared with the grid, and the channel key of each.
    QList<BorvBaseView *> m_Views;
    QList<int> m_ViewChnKeys;
    LiveviewCellController *m_Cells = nullptr;
    LiveviewAlertController *m_Alerts = nullptr;
    LiveviewJoystickRouter *m_Joystick = nullptr;
    LiveviewLayoutController *m_Layouts = nullptr;
    LiveviewAlertViews *m_AlertViews = nullptr;
    AlertCtrlAgent m_AlertCtrlAgent;
    BorvControlPanel *m_ControlPanel = nullptr;
    // The control panel's panels, and the parts of them the window steers.
    LiveviewLayoutPanel *m_LayoutPanel = nullptr;
    LiveviewAlertBox *m_AlertPanelBox = nullptr;
    LiveviewStreamPanel *m_StmPanel = nullptr;
    LiveviewPatrolPanel *m_PatrolPanel = nullptr;
    LiveviewOutputPanel *m_DoPanel = nullptr;
    LiveviewAudioOutPanel *m_AoPanel = nullptr;
    QAbstractButton *m_LayoutEditorBtn = nullptr;
    BorvEditableTreeComboBox *m_LayoutCmb = nullptr;
    QAbstractButton *m_ShowInfoBtn = nullptr;
    QAbstractButton *m_VideoLabelBtn = nullptr;
    QAbstractButton *m_EmapBtn = nullptr;
    QAbstractButton *m_FixRatioBtn = nullptr;
    QAbstractButton *m_FullScreenBtn = nullptr;
    QAbstractButton *m_AlertManagementBtn = nullptr;
    QAbstractButton *m_AlertPanelToggleBtn = nullptr;
    BorvComboBox *m_StmTypeCmb = nullptr;
    BorvDewarpInteractor *m_DewarpInteractor = nullptr;
    // Whether the focused cell's player was masked when the controls were last set.
    bool m_FocusedMasked = false;
    bool m_FixRatio = false;
    bool m_ShowInfo = false;
    bool m_ShowVideoLabel = false;
    bool m_Active = false;
    LiveviewPtzControl *m_Ptz = nullptr;
    std::unique_ptr<LiveviewStatusRegistrar> m_Statuses;
    // The connections Activate makes, dropped by clean-up.
    QList<QMetaObject::Connection> m_ActiveConnections;
};
