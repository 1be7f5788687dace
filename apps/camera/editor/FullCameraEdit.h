#pragma once
// The camera settings editor. In the camera list (MODE_EDIT) it is the "Edit Camera" window of
// one saved camera; the add and batch-add wizards (MODE_ADD, MODE_BATCH_ADD) use it, never shown,
// as the owner of the pages their steps embed. It owns its pages (each built on first need), the
// capability sources, the saved-camera model and the command executor that fills the pages, and
// hands the pages' field widgets out by editor index (CamEditorRoute says which page holds an
// index; a page not part of this editor yet answers null).
//
// This form holds the left tabs "Device Settings" with the device ("Information"), video and
// advanced device pages, and "Live View Settings" with the live view page ("Streaming") and its
// advanced page ("Advanced", built once the first capability arrived; its tab is removed while
// the camera offers none of its groups and back once a reload offers one), then the left tabs of InitOtherTabs: Recording (its
// "Recording", "Schedule", "Stream" and "Advanced" pages filled by their commands), Intercom, Optimization, "Event Detection"
// I/O Port and Edge recording. Save stores the group of the current left tab (InitGroups: the
// basic group for the Device, Recording, Live View, Intercom and Optimization tabs, one group
// each for the others), refusing while a page of a shown tab holds invalid input and when nothing
// changed; a basic save is followed by a reload that bypasses the cache and makes the saved
// values every page's baseline ("Setting applied." stays meanwhile). Refresh (MODE_EDIT)
// loads the saved camera, fills the device page with one command batch, fetches the capability
// of the camera's kind (the model database, ONVIF, or the user-defined source) and reports it
// (SigCapRefreshed, which updates the footnote); the device page's state then becomes its
// baseline. Once the capability is there the video page is built and filled from the saved
// camera by the video format, stream setup and stream profile commands (the rule engine asked
// for the model's options first), then its state becomes its baseline; the advanced device and
// live view pages take theirs when built, the advanced page after the speaker, RTSP, codec
// optimization and PTZ commands, the live view page after its profile and dynamic stream
// commands filled it from the saved camera (again whenever a capability is applied). A failed
// load shows its text; a failed capability refresh leaves the device page locked once.
//
// Capability handling: whenever the basis of the fields changes as a whole (another record, a
// refetch, the vendor database, a rule-engine selection) the editor clears its executor, queues
// one command per field and action and runs them (ApplyCapInfo, ApplyVendorInfo,
// ApplySelectionInfo). A change of brand, model, firmware, video mode, TV standard, mount type or
// channel of the saved camera is asked about first (outside a reload); Yes resets the data
// sources to the capability and fetches or applies it, No restores the field. At most one
// question is open: a newer one closes it unanswered. WaitForNewCap continues when the refresh
// it started ends, fails, is replaced or outlasts its limit, never in a nested event loop.
//
// Lifecycle: made by the camera list without parent, InitUiInSteps (or InitUi), SetCamId,
// SetCrvId, Refresh, shown; deleted when closed (the base window's SigClose tells the list). GUI
// thread only.

#include <QHash>
#include <QPointer>

#include <functional>

#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/CamBaseEditWindow.h"
#include "player/camera/CamEditCmdParams.h"
#include "widget/mixin/BorvGroupable.h"

#include <json/forwards.h>

class BasicTabGroup;
class BorvBottomBar;
class CamEditLeftTabGroup;
class BorvMsgWidget;
class BorvProgressWidget;
class QTimer;
class BorvLeftTabWidget;
class BorvTabWidget;
class CamInfo;
class DIEdit;
class DOEdit;
class EdgeRetrieveEdit;
class EdgeSettingsGroup;
class EdgeStorageEdit;
class EventDetectionTab;
class IntercomEdit;
class IoPortExtDiEdit;
class IoPortGroup;
class IOModuleCap;
class AbstractCamEditCmd;
class OptimizationAdvanced;
class OptimizationGeneral;
class RecAdvEdit;
class RecordEdit;
class RecordProfileEdit;
class ScheduleEdit;
class ShareFolderInfo;
class DevAdvEdit;
class DeviceEdit;
class EventDetectionGroup;
class EventDetectionMotion;
class LiveviewAdvanceEdit;
class LiveviewEdit;
class VideoEdit;
class OnvifCapInfo;
class ScheduleEdit;
class UpnpCapInfo;
class UserDefinedCapInfo;
class CamEditCmdParams;

class FullCameraEdit : public CamBaseEditWindow, public BorvGroupable
{
    Q_OBJECT
public:
    enum MODE : int
    {
        MODE_ADD = 1,
        MODE_EDIT = 2,
        MODE_BATCH_ADD = 3,
    };

    FullCameraEdit(BorvBaseWindow *parent, MODE mode);
    ~FullCameraEdit() override;

    // Builds the window once (MODE_EDIT only; the wizards use the pages without it).
    void InitUi();
    // Builds it in turns of the event loop, so that opening holds no click longer than a frame:
    // the window and its tabs at once, their styling at the next turn, then the device page, and
    // at the turn after it `show` runs. InitUi, or a show from elsewhere, finishes the building at once, and a
    // close drops it; `show` is then not called.
    void InitUiInSteps(std::function<void()> show);
    bool IsBuildingInSteps() const;
    bool IsUIInited() const { return m_uiInited; }
    MODE GetMode() const { return m_mode; }
    void SetCamId(int camId) { m_camId = camId; }
    // (Re)loads the editor's data.
    void Refresh();

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) override;
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args) override;
    CamEditCmdExecutor *GetCmdExecutor() override;
    CameraVendorInfo *GetVendorInfo() override;
    // The current capability source; the model database's until another is chosen.
    CameraCapInfo *GetCapInfo() override;
    CamInfo *GetCamInfo() override;
    // The recording shares of the camera's server (every mode: the add wizard's recording page
    // offers them too), listed when first asked.
    ShareFolderInfo *GetShareFolderInfo() override;
    // Made on the first call, bound to this editor.
    DpCameraSelector *GetDpCameraSelector() override;
    // Another rule engine (a test's) in place of the one made on the first call.
    void SetDpCameraSelector(DpCameraSelector *selector) { m_selector = selector; }
    int GetCamId() override { return m_camId; }
    // 0 without a loaded camera; the id on the recording server for a camera of one.
    int GetCamIdOnRec() override;
    QString GetHelpIndex() override;

    DeviceEdit *GetDeviceEdit();
    VideoEdit *GetVideoEdit();
    DevAdvEdit *GetDevAdvEdit();
    LiveviewEdit *GetLiveviewEdit();
    LiveviewAdvanceEdit *GetLiveviewAdvanceEdit();
    // The pages of the other left tabs, each made on first call (see InitOtherTabs).
    RecordEdit *GetRecordEdit();
    // The Recording tab's "Schedule" page (editors 65 to 70).
    ScheduleEdit *GetScheduleEdit();
    RecordProfileEdit *GetRecordProfileEdit();
    RecAdvEdit *GetRecAdvEdit();
    IntercomEdit *GetIntercomEdit();
    OptimizationGeneral *GetOptimizationGeneral();
    OptimizationAdvanced *GetOptimizationAdvanced();
    // The "Event Detection" left tab and its motion page and save group.
    EventDetectionTab *GetEventDetectionTab();
    EventDetectionMotion *GetEventDetectionMotion();
    EventDetectionGroup *GetEventDetectionGroup() const { return m_eventGroup; }
    DIEdit *GetDIEdit();
    DOEdit *GetDOEdit();
    IoPortExtDiEdit *GetIoPortExtDiEdit();
    // The I/O modules of the camera's recording server, refreshed with the saved camera.
    IOModuleCap *GetIOModuleCap() override;
    IoPortGroup *GetIoPortGroup() const { return m_ioGroup; }
    EdgeStorageEdit *GetEdgeStorageEdit();
    EdgeRetrieveEdit *GetEdgeRetrieveEdit();
    BorvTabWidget *GetRecordTabWidget() const { return m_recordTabs; }
    BorvTabWidget *GetOptimizationTabWidget() const { return m_optimizationTabs; }
    BorvTabWidget *GetIoPortTabWidget() const { return m_ioTabs; }
    BorvTabWidget *GetEdgeTabWidget() const { return m_edgeTabs; }
    // The Edge recording tab's save group (made with the tabs).
    EdgeSettingsGroup *GetEdgeSettingsGroup() const { return m_edgeGroup; }
    // Whether the left tab of a page (a tab widget or a page of its own) is offered.
    bool IsLeftTabShown(QWidget *page) const;
    BorvLeftTabWidget *GetLeftTabWidget() const { return m_leftTabs; }
    BorvTabWidget *GetDeviceTabWidget() const { return m_deviceTabs; }
    BorvTabWidget *GetLiveviewTabWidget() const { return m_liveviewTabs; }
    UpnpCapInfo *GetUpnpCapInfo();
    OnvifCapInfo *GetOnvifCapInfo();
    UserDefinedCapInfo *GetUserDefinedCapInfo();
    // Makes the source current (and the previous one) and files it by its kind.
    void SetCapInfo(CameraCapInfo *info);
    void SetCmdParams(const CamEditCmdParams &params);
    // The data sources of the commands from the mode: the capability (add) or the saved camera.
    void ResetDataSource();
    // The device page's "Load Capability" row is shown for an ONVIF or generic camera.
    void UpdateRenewCapVisible();
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }

    // ---- Saving (MODE_EDIT) ----
    // The left tabs' pages grouped by the saver that stores them (made by InitUi): the Device,
    // Recording, Live View, Intercom and Optimization tabs share the basic group; Event
    // Detection, I/O Port and Edge recording have one each.
    BorvRevertable *GetGroupRevertable(QWidget *page) override;
    bool IsSameGroup(QWidget *first, QWidget *second) override;
    CamEditLeftTabGroup *GetGroup(QWidget *page) const { return m_groupHash.value(page); }
    BasicTabGroup *GetBasicTabGroup() const { return m_basicGroup; }
    // The stream number a stream allocation text names: the first of 1 to 6 whose digit occurs
    // in it, -1 for none.
    static int StreamNumberOf(const QString &text);
    // Every page's current state becomes its baseline (the pages not made yet are made).
    void SaveAllEditOriginalState();
    // A wizard shows its video page: for a user-defined camera the video format is the device
    // page's (one item, not to be changed); for any other camera the choice is open again.
    void DisableVideoForUserDefined();

    // ---- Capability handling ----
    // Makes the record that suits the camera kind current (ONVIF for a generic or ONVIF camera,
    // the user-defined one for a stream or file, else the model database's); true when it changed.
    bool CheckSwitchCap();
    CameraCapInfo *GetPrevCapInfo() const { return m_prevCapInfo; }
    // Refills every capability-driven field in one batch (see the .cpp for what it leaves alone).
    void ApplyCapInfo();
    // The vendor database into the records, then the vendor, model and identity fields.
    void ApplyVendorInfo();
    // Asks the rule engine for action (CAM_RULE_ACTION) on stream stmNo (-1 for none); applies
    // its selection at once or after the user answered. One question is pending at a time: a
    // newer query or confirmation closes the pending box without running its answer.
    void QuerySelectionInfo(int action, int stmNo);
    // The open question or confirmation box, if any.
    BorvMsgWidget *GetPendingBox() const;
    // Whether the current record must be fetched: the model database's while the page is shown,
    // the others when it is left; also always while a saved camera is (re)loaded in MODE_EDIT.
    bool IsTimeToRefreshCap();
    // Fetches the current record when a renew, a due fetch or a changed ONVIF parameter asks for
    // it; true when a request went out (its end comes as SigRefresh).
    bool RefreshCapInfo();
    // MODE_EDIT with the ONVIF record current: switched to it since the last accepted refresh,
    // or the device page's model, vendor, address or port differs from its current state.
    bool IsOnvifParamChanged();
    // Refreshes and calls then(ready) once that refresh is over: ready is IsCapReady(). A
    // refresh that is replaced by a newer one or outlasts the wait limit ends as failed; closing
    // the window drops the continuation. The wait never nests an event loop.
    void WaitForNewCap(std::function<void(bool ready)> then = {});
    bool IsWaitingForCap() const { return m_capWait.active; }
    void SetCapWaitLimit(int ms) { m_capWaitLimitMs = ms; }
    // Both data sources back to the capability, then its fields refilled (fetching when due).
    void RestoreToDefaultCap();
    bool IsCapReady() const { return m_capReady; }
    bool IsRefreshing() const { return m_refreshing; }
    void SetLeavingPage(bool leaving) { m_leavingPage = leaving; }
    bool IsLeavingPage() const { return m_leavingPage; }
    void SetRenewCap(bool renew) { m_renewCap = renew; }
    bool GetRenewCap() const { return m_renewCap; }
    void SetPostSaveRefresh(bool on) { m_postSaveRefresh = on; }
    int GetCapSource() const { return m_capSource; }
    int GetDpSource() const { return m_dpSource; }

signals:
    void SigBeforeRefresh();
    void SigRefresh(int State);
    void SigCapRefreshed(CameraCapInfo *pCapInfo);
    void SigSave();
    void SigModelChanged(QString strModel);

public slots:
    // type 0 loading, 1 success, 2 warning, other values clear; mask 1 masks, 2 unmasks.
    void SlotSetStatusWidget(int Type, QString strText, int Mask, int Interval);
    void SlotCamInfoBeforeRefresh();
    void SlotCamInfoRefresh(bool blSuccess, QString strErrorMsg);
    void SlotCapInfoBeforeRefresh();
    void SlotCapInfoRefreshed(CAMERA_CAP_REFETCH_STATE state);
    void SlotUserCapInfoRefreshError(QString strErrorMsg);
    void SlotCamSearchApplied();
    void SlotCapRenewed(const bool &blCapNeedUpdate);
    void SlotCapUpdated(const QString &strErrorMessage);
    void SlotConnectionTested(const QString &strErrorMessage);
    void SlotUserDefinedCapTested(Json::Value jsonParam);
    // Asks "Changes are not saved..." first while the group of any offered left tab is dirty.
    void SlotClose();
    // The video page filled again from the current data (a wizard's new model selection).
    void SlotVideoEditInit();
    // MODE_ADD: the built video and recording pages that do not hold the current record's
    // values yet are filled from it (streams and selection; recording times, storage, folder),
    // each once per record applied: called when the record arrives, when a page is built and
    // when the wizard shows a page, so a page built before or after the record, or for a model
    // the preload already knew, is filled the same way, without a request of its own.
    void FillModelPages();
    // The video page's changes: another format or field of view (asked first while a saved camera
    // is edited; No restores the last committed choice), audio format, stream allocation or a
    // stream's profile field go to the rule engine.
    void SlotVideoFormatChanged();
    void SlotApplyVideoChange();
    void SlotRevertVideoChange();
    void SlotAudioFormatChanged();
    void SlotFovChanged();
    void SlotApplyFovChange();
    void SlotRevertFovChange();
    void SlotStmAllocChanged(const QString &strStreamNo);
    void SlotStmProfileChanged(int Action, int StmNo);
    // Save: refuses while any page holds invalid input (showing that page) and when nothing
    // changed; else saves the group of the current left tab (after the capability, when due).
    void SlotSave();
    void SlotPerformSave();
    // The basic group's outcome: a success reloads the camera (its values the new baseline).
    void SlotSaved(bool blSaveSuccess, QString strErrorMsg);
    void PostSave();
    // The warm-up chain: once the data are there the pages not built yet are built one per
    // 10 ms tick, in this order (in MODE_EDIT all of them; in the other modes the video,
    // recording, recording profile, schedule and advanced device pages). Each step builds its
    // page when needed (which fills it) and schedules the next; hiding the window stops it, and
    // a step asked for while the edit window is hidden waits until it shows.
    void SlotEnsureVideoEditInited();
    void SlotEnsureRecordEditInited();
    void SlotEnsureExtDiEditInited();
    void SlotEnsureRecordProfileEditInited();
    void SlotEnsureScheduleEditInited();
    void SlotEnsureDevAdvEditInited();
    void SlotEnsureRecAdvEditInited();
    void SlotEnsureEdgeStorageEditInited();
    void SlotEnsureEdgeRetrieveEditInited();
    void SlotEnsureLiveviewEditInited();
    void SlotEnsureOptimizationEditInited();
    void SlotEnsureOptimizAdvEditInited();
    void SlotEnsureIntercomEditInited();
    // Last in MODE_EDIT: the event detection tab's pages, which then load the camera.
    void SlotEnsureEventDetectionTabInited();
    void SlotIntercomEditInit();
    bool IsWarmingUp() const;
    // Builds the live view advanced page; schedules nothing.
    void SlotEnsureLiveviewAdvanceEditInited();
    // The edge storage page's progress while it formats the camera's storage (MODE_EDIT only).
    void SlotShowProgressWidget(QString text);
    void SlotHideProgressWidget();
    // Leaving the device page after its ONVIF parameters changed waits for their capability.
    void SlotDeviceTabBeforeChange(QWidget *pCurTabPage, QWidget *pNextTabPage);
    // The rule engine's selection into the audio, field of view, stream and PTZ fields.
    void ApplySelectionInfo();
    // The device page's basic fields: applied at once, or in MODE_EDIT outside a reload after
    // the user confirmed (a refusal restores the last accepted value).
    void SlotVendorChanged();
    void SlotModelChanged();
    // The vendor database is at hand: the device page is built and filled from it (the add
    // modes' Refresh, and after the saved camera was loaded).
    void SlotVendorInfoRefreshed();
    void SlotFirmwareChanged();
    void SlotVideoModeChanged();
    void SlotTvStandardChanged();
    void SlotMntTypeChanged();
    void SlotChannelChanged();
    void SlotConfirmModelChange();
    void SlotDenyModelChange();
    void SlotConfirmFirmwareChange();
    void SlotDenyFirmwareChange();
    void SlotConfirmVideoModeChange();
    void SlotDenyVideoModeChange();
    void SlotConfirmTvStandardChange();
    void SlotDenyTvStandardChange();
    void SlotConfirmMntTypeChange();
    void SlotDenyMntTypeChange();
    void SlotConfirmChannelChange();
    void SlotDenyChannelChange();
    // After an accepted model or firmware change: the record that suits the camera, fetched or
    // applied by mode.
    void SlotCapChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    // A left tab holding sub-tabs opens on its first.
    void SlotTabChanged(int index);
    void SlotDeviceEditInit();
    void SlotDevAdvEditInit();
    void SlotLiveviewEditInit();
    void SlotOptimizationEditInit();
    void SlotOptimizAdvEditInit();
    void SlotScheduleEditInit();
    void SlotLiveviewAdvanceEditInit();
    // The Recording tab's recording, record profile and advanced pages: filled from the saved
    // camera when built (again once the camera or capability arrives), then their baseline taken.
    void SlotRecordEditInit();
    void SlotRecordProfileEditInit();
    void SlotRecAdvEditInit();
    // The multicast switch changed: the entries follow it and are validated again.
    void SlotUpdateMulticastEnable();
    void SlotSourceTypeChanged();
    // Save: the event detection tab saves its current sub-page while it is the current left tab.
    void SlotSaveEventDetection();
    // Save: the Edge recording tab saves both its pages while it is the current left tab.
    void SlotSaveEdge();
    // The edge pages' fill batches, once built (and again when the data came later).
    void SlotEdgeStorageEditInit();
    void SlotEdgeRetrieveEditInit();
    // Save on the I/O Port tab: its group saves the page on display.
    void SlotSaveIoPort();
    // The external digital input page: filled from the I/O module cache when built and when the
    // cache refreshes, its ports refilled for another module, the schedule's input menus
    // following its switch.
    void SlotIoPortExtDiEditInit();
    void SlotUpdateIOModule();
    void SlotIOModuleSelect();
    void SlotExtDIStsChanged();

private:
    // The source that suits the chosen camera: user-defined, ONVIF (also generic models) or the
    // model database; made current.
    CameraCapInfo *SwitchCapInfo();
    // The record's own fetch (the user-defined one reports what it holds without asking).
    bool RefetchCurrent();
    // The box becomes the pending one; an earlier pending box closes without its answer.
    BorvMsgWidget *ShowPendingBox(const QString &text, int icon, int buttons);
    void ClosePendingBox();
    // Asks text (Yes runs confirm, No deny) in MODE_EDIT outside a reload, else runs confirm.
    void ConfirmDeviceChange(const QString &text, void (FullCameraEdit::*confirm)(),
                             void (FullCameraEdit::*deny)());
    bool HasFetchedCap();
    // The device page's Revert of index with the field's signals blocked.
    void RevertDeviceField(CAMERA_EDITOR_IDX index);
    void FinishCapWait(bool replaced);
    // The end of a refetch outside the reload of a saved camera.
    void CapRefetchedOutsideReload(CAMERA_CAP_REFETCH_STATE state);
    void SetBothSources(int source);
    void ConnectCapInfo(CameraCapInfo *info);
    // The rows the chosen brand and source type use, and the test button's label.
    void QueueShowCommands();
    // The device fields of the saved camera (brand, name, address, port, model, source, account).
    void RunSavedDeviceBatch();
    // The fields the capability just applied offers: firmware, video mode, TV standard, mount
    // type (field of view and RTSP settings with their pages), and for a model the user picked
    // its default port and account.
    void RunCapabilityBatch();
    // The video page's fields from the saved camera, over the model's options.
    void RunSavedVideoBatch();
    // The video page's fields from the current record (the add modes): formats, field of view,
    // streams and profiles, then the rule engine's selection for the model; the result becomes
    // the page's baseline and the rule engine's data come from the capability from then on.
    void RunModelVideoBatch();
    // The advanced device page's paired speaker and PTZ option.
    void RunDevAdvBatch();
    // The schedule page's grid and custom menus, from the saved camera once it and the
    // capability are loaded (the menus' commands need both); after the user picked another model
    // the menus alone, with that model's detections and inputs all chosen.
    void RunScheduleBatch();
    // The built recording pages' fields from the saved camera (MODE_EDIT once it is loaded).
    void RunRecordingBatch(bool record, bool profile, bool advanced);
    // The left tabs after "Live View Settings": Recording, Intercom, Optimization (its General
    // and Advanced pages, filled by the optimization commands once the saved camera and the
    // capability are there), Event Detection, I/O Port and (with the edge recording add-on on)
    // Edge recording (saved by its own group), whose pages not built yet are least stand-ins. Edge recording, Intercom and
    // Optimization start hidden.
    void InitOtherTabs();
    // The video page's fields to their change slots (once; fields not built are skipped).
    void ConnectVideoEditChange();
    // The saver groups of the left tabs and the group hash (after the tab tree).
    void InitGroups();
    // The first locked page of the current left tab, else of any offered one: its first invalid
    // field shown, focused and named in the status line; true when there was one.
    bool ShowLockedPage();
    // The Edge recording tab for a camera with edge storage, Intercom for an intercom (device
    // type 128), Optimization for a camera with settable parameters.
    void UpdateLeftTabPageVisible();
    // The I/O Port tab rebuilt: digital inputs and outputs as the capability counts them, the
    // external inputs with the I/O module add-on on; the left tab hidden when none is there.
    void UpdateIoPortTab();
    void RunIOModuleCommand(AbstractCamEditCmd *cmd);
    // The handed record's fetch ended (batch-add mode): a Refresh waiting for it goes on.
    void SlotHandedCapRefetched(CAMERA_CAP_REFETCH_STATE state);
    // The live view advanced page's sources, multicast and buffering; a page with nothing to show
    // loses its tab.
    void RunLiveviewAdvanceBatch();
    // baseline: the filled state becomes the page's original one.
    void RunEdgeStorageBatch(bool baseline);
    void RunEdgeRetrieveBatch(bool baseline);
    // The edge commands' data source; ready false while a saved camera still loads.
    CAMERA_EDIT_COMMAND_DATA_SOURCE EdgeDataSource(bool &ready) const;
    // The Optimization tab's fill commands, once the saved camera and its capability are there.
    void RunOptimizationBatch();
    void RunOptimizAdvBatch();
    void QueryModelOptions();
    // The batch-add mode's record handed by the wizard holds its capability: the pages follow it.
    bool HandedCapReady();
    // The add modes: the chosen model's record is there (the handed one in a batch), so a page
    // built now is filled from it at once; in MODE_EDIT false.
    bool ModelCapReady();
    // The batch-add mode: the pages that need the capability, from the handed record.
    void FillFromHandedCap();
    CamEditCmdParams RunParams() const;
    void ScheduleSlot(void (FullCameraEdit::*slot)());
    // InitUi's first part: the window, its left tabs, their pages unbuilt, and the bottom bar.
    void InitFrame();
    // The next turn of InitUiInSteps.
    void SlotBuildStep();
    // Drops what InitUiInSteps has still to do.
    void StopSteps();
    // The parent a page of tabs is made with: their page holder once they are made, so that adding
    // the page does not move it (and style it again); else the window.
    QWidget *PageHolder(BorvTabWidget *tabs);

    const MODE m_mode;
    int m_camId = 0;
    bool m_uiInited = false;
    bool m_frameInited = false;
    bool m_framePolished = true;
    bool m_refreshAfterBuild = false;
    bool m_refreshing = true;
    bool m_capReady = true;
    bool m_newModel = false;
    // MODE_ADD: the video and recording pages do not hold the current record's values yet.
    bool m_videoStale = true;
    bool m_recordStale = true;
    int m_capSource = 0;
    int m_dpSource = 0;
    DeviceEdit *m_deviceEdit = nullptr;
    VideoEdit *m_videoEdit = nullptr;
    DevAdvEdit *m_devAdvEdit = nullptr;
    LiveviewEdit *m_liveviewEdit = nullptr;
    LiveviewAdvanceEdit *m_liveviewAdvanceEdit = nullptr;
    RecordEdit *m_recordEdit = nullptr;
    ScheduleEdit *m_scheduleEdit = nullptr;
    RecordProfileEdit *m_recordProfileEdit = nullptr;
    RecAdvEdit *m_recAdvEdit = nullptr;
    IntercomEdit *m_intercomEdit = nullptr;
    OptimizationGeneral *m_optGeneral = nullptr;
    OptimizationAdvanced *m_optAdvanced = nullptr;
    EventDetectionTab *m_eventTab = nullptr;
    EventDetectionGroup *m_eventGroup = nullptr;
    DIEdit *m_diEdit = nullptr;
    DOEdit *m_doEdit = nullptr;
    IoPortExtDiEdit *m_extDiEdit = nullptr;
    IoPortGroup *m_ioGroup = nullptr;
    IOModuleCap *m_ioModuleCap = nullptr;
    EdgeStorageEdit *m_edgeStorageEdit = nullptr;
    EdgeRetrieveEdit *m_edgeRetrieveEdit = nullptr;
    EdgeSettingsGroup *m_edgeGroup = nullptr;
    BasicTabGroup *m_basicGroup = nullptr;
    QHash<QWidget *, CamEditLeftTabGroup *> m_groupHash;
    BorvTabWidget *m_recordTabs = nullptr;
    BorvTabWidget *m_optimizationTabs = nullptr;
    BorvTabWidget *m_ioTabs = nullptr;
    BorvTabWidget *m_edgeTabs = nullptr;
    BorvLeftTabWidget *m_leftTabs = nullptr;
    BorvTabWidget *m_deviceTabs = nullptr;
    BorvTabWidget *m_liveviewTabs = nullptr;
    UpnpCapInfo *m_upnpCap = nullptr;
    OnvifCapInfo *m_onvifCap = nullptr;
    UserDefinedCapInfo *m_userCap = nullptr;
    CameraCapInfo *m_capInfo = nullptr;
    CameraCapInfo *m_prevCapInfo = nullptr;
    // The batch-add mode's record, handed by the wizard (its model filter owns it): it stays the
    // current one whatever the device fields say.
    QPointer<CameraCapInfo> m_handedCap;
    // A batch-add Refresh came before the handed record was fetched: its arrival fills the pages.
    bool m_handedCapPending = false;
    CamInfo *m_camInfo = nullptr;
    DpCameraSelector *m_selector = nullptr;
    CamEditCmdExecutor *m_executor = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    QTimer *m_warmUp = nullptr;
    // The warm-up step asked for while the edit window was hidden: started when it shows.
    void (FullCameraEdit::*m_heldWarmUpStep)() = nullptr;
    QTimer *m_buildStep = nullptr;
    std::function<void()> m_stepShow;
    BorvProgressWidget *m_progress = nullptr;
    ShareFolderInfo *m_shareFolders = nullptr;
    bool m_leavingPage = false;
    bool m_renewCap = false;
    bool m_postSaveRefresh = false;
    bool m_skipFirmwareOnce = false;
    bool m_skipPortOnce = false;
    // Set when a refetch reported failure while RefreshCapInfo ran.
    bool m_refetchFailedNow = false;
    // WaitForNewCap's own RefreshCapInfo call is under way.
    bool m_startingWait = false;
    QPointer<BorvMsgWidget> m_pendingBox;
    struct CapWait
    {
        bool active = false;
        std::function<void(bool)> then;
    };
    CapWait m_capWait;
    QTimer *m_capWaitTimer = nullptr;
    int m_capWaitLimitMs = 30000;
};
