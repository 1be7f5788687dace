#pragma once
// The camera settings editor. In the camera list (MODE_EDIT) it is the "Edit Camera" window of
// one saved camera; the add and batch-add wizards (MODE_ADD, MODE_BATCH_ADD) use it, never shown,
// as the owner of the pages their steps embed. It hands the pages' field widgets out by editor
// index (CamEditorRoute says which page holds an index; a page not part of this editor yet
// answers null), owns the saved-camera model, the rule engine and the command executor, and
// composes the parts that do the work, all sharing one CamEditState:
// - CamEditPageBuilder: every page and tab, each page built when first shown or asked for;
// - CamEditPageFill: the command batches that fill each page from the saved camera or the
//   capability;
// - CamEditCapFlow: the current capability record, its fetches and waits, and the rule engine;
// - CamEditFieldChanges: the questions and reactions to a changed device or video field;
// - CamEditSaveFlow: the save groups of the left tabs and the save with its reload.
// The window-free rules are CamEditRules'.
//
// The left tabs (see CamEditPageBuilder) are "Device Settings", "Live View Settings", Recording,
// Intercom, Optimization, "Event Detection", I/O Port and Edge recording. Refresh (MODE_EDIT)
// loads the saved camera, fills the device page with one command batch, fetches the capability
// of the camera's kind (the model database, ONVIF, or the user-defined source) and reports it
// (SigCapRefreshed, which updates the footnote); the device page's state then becomes its
// baseline and the other pages follow (CamEditPageFill::FillAfterLoad). A failed load shows its
// text; a failed capability refresh leaves the device page locked once. In the add modes Refresh
// fills the device page from the vendor database (in the batch-add mode with the wizard's brand,
// model and choices), then the pages from the model's capability.
//
// Lifecycle: made by the camera list without parent, InitUi, SetCamId, SetCrvId, Refresh, shown,
// all in the click (the window, its tabs and the device page; no page it does not show); deleted
// when closed (the base window's SigClose tells the list). GUI thread only.

#include <QPointer>

#include <functional>
#include <memory>

#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/CamBaseEditWindow.h"
#include "apps/camera/editor/CamEditState.h"
#include "player/camera/CamEditCmdParams.h"
#include "widget/mixin/BorvGroupable.h"

#include <json/forwards.h>

class BasicTabGroup;
class BorvBottomBar;
class BorvLeftTabWidget;
class BorvMsgWidget;
class BorvProgressWidget;
class BorvTabWidget;
class CamEditCapFlow;
class CamEditFieldChanges;
class CamEditLeftTabGroup;
class CamEditPageBuilder;
class CamEditPageFill;
class CamEditSaveFlow;
class CamInfo;
class DIEdit;
class DOEdit;
class DevAdvEdit;
class DeviceEdit;
class EdgeRetrieveEdit;
class EdgeSettingsGroup;
class EdgeStorageEdit;
class EventDetectionGroup;
class EventDetectionMotion;
class EventDetectionTab;
class IOModuleCap;
class IntercomEdit;
class IoPortExtDiEdit;
class IoPortGroup;
class LiveviewAdvanceEdit;
class LiveviewEdit;
class OnvifCapInfo;
class OptimizationAdvanced;
class OptimizationGeneral;
class RecAdvEdit;
class RecordEdit;
class RecordProfileEdit;
class ScheduleEdit;
class ShareFolderInfo;
class UpnpCapInfo;
class UserDefinedCapInfo;
class VideoEdit;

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

    // Builds the window once (MODE_EDIT only; the wizards use the pages without it): the frame,
    // its left tabs with their pages unbuilt, and the device page.
    void InitUi();
    bool IsUIInited() const { return m_state.uiInited; }
    MODE GetMode() const { return m_mode; }
    void SetCamId(int camId) { m_state.camId = camId; }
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
    int GetCamId() override { return m_state.camId; }
    // 0 without a loaded camera; the id on the recording server for a camera of one.
    int GetCamIdOnRec() override;
    QString GetHelpIndex() override;
    // The parameters a run of commands starts from: the editor kind of the mode, both data
    // sources, and in the batch-add mode the wizard's brand, model and choices.
    CamEditCmdParams RunParams() const;

    // ---- Its parts ----
    CamEditPageBuilder *Pages() const { return m_pages; }
    CamEditPageFill *Fill() const { return m_fill; }
    CamEditCapFlow *CapFlow() const { return m_caps; }
    CamEditFieldChanges *FieldChanges() const { return m_changes; }
    CamEditSaveFlow *SaveFlow() const { return m_save; }

    // ---- The pages, each made on first call (CamEditPageBuilder) ----
    DeviceEdit *GetDeviceEdit();
    VideoEdit *GetVideoEdit();
    DevAdvEdit *GetDevAdvEdit();
    LiveviewEdit *GetLiveviewEdit();
    LiveviewAdvanceEdit *GetLiveviewAdvanceEdit();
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
    EventDetectionGroup *GetEventDetectionGroup() const;
    DIEdit *GetDIEdit();
    DOEdit *GetDOEdit();
    IoPortExtDiEdit *GetIoPortExtDiEdit();
    // The I/O modules of the camera's recording server, refreshed with the saved camera.
    IOModuleCap *GetIOModuleCap() override;
    IoPortGroup *GetIoPortGroup() const;
    EdgeStorageEdit *GetEdgeStorageEdit();
    EdgeRetrieveEdit *GetEdgeRetrieveEdit();
    // The tabs, each with its pages (made, unbuilt, when not yet).
    BorvTabWidget *GetRecordTabWidget() const;
    BorvTabWidget *GetOptimizationTabWidget() const;
    BorvTabWidget *GetIoPortTabWidget() const;
    BorvTabWidget *GetEdgeTabWidget() const;
    // The Edge recording tab's save group (made with the tabs).
    EdgeSettingsGroup *GetEdgeSettingsGroup() const;
    // Whether the left tab of a page (a tab widget or a page of its own) is offered.
    bool IsLeftTabShown(QWidget *page) const;
    BorvLeftTabWidget *GetLeftTabWidget() const;
    BorvTabWidget *GetDeviceTabWidget() const;
    BorvTabWidget *GetLiveviewTabWidget() const;
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    // Every page's current state becomes its baseline (the pages not made yet are made).
    void SaveAllEditOriginalState();

    // ---- The capability sources (CamEditCapFlow) ----
    UpnpCapInfo *GetUpnpCapInfo();
    OnvifCapInfo *GetOnvifCapInfo();
    UserDefinedCapInfo *GetUserDefinedCapInfo();
    // Makes the source current (and the previous one) and files it by its kind.
    void SetCapInfo(CameraCapInfo *info);
    void SetCmdParams(const CamEditCmdParams &params);
    // The data sources of the commands from the mode: the capability (add) or the saved camera.
    void ResetDataSource();

    // ---- Saving (MODE_EDIT, CamEditSaveFlow) ----
    BorvRevertable *GetGroupRevertable(QWidget *page) override;
    bool IsSameGroup(QWidget *first, QWidget *second) override;
    BasicTabGroup *GetBasicTabGroup() const;
    // The stream number a stream allocation text names: the first of 1 to 6 whose digit occurs
    // in it, -1 for none.
    static int StreamNumberOf(const QString &text);
    // A wizard shows its video page: for a user-defined camera the video format is the device
    // page's (one item, not to be changed); for any other camera the choice is open again.
    void DisableVideoForUserDefined();

    // ---- Capability handling (CamEditCapFlow) ----
    // Makes the record that suits the camera kind current; true when it changed.
    bool CheckSwitchCap();
    CameraCapInfo *GetPrevCapInfo() const;
    // Refills every capability-driven field in one batch.
    void ApplyCapInfo();
    // The vendor database into the records, then the vendor, model and identity fields.
    void ApplyVendorInfo();
    // Asks the rule engine for action (CAM_RULE_ACTION) on stream stmNo (-1 for none); applies
    // its selection at once or after the user answered. One question is pending at a time: a
    // newer query or confirmation closes the pending box without running its answer.
    void QuerySelectionInfo(int action, int stmNo);
    // The rule engine's selection into the audio, field of view, stream and PTZ fields.
    void ApplySelectionInfo();
    // The open question or confirmation box, if any.
    BorvMsgWidget *GetPendingBox() const;
    // Whether the current record must be fetched (CamEditRules::IsCapRefreshDue).
    bool IsTimeToRefreshCap();
    // Fetches the current record when due; true when a request went out (its end comes as
    // SigRefresh).
    bool RefreshCapInfo();
    // MODE_EDIT with the ONVIF record current: switched to it since the last accepted refresh,
    // or the device page's model, vendor, address or port differs from its current state.
    bool IsOnvifParamChanged();
    // Refreshes and calls then(ready) once that refresh is over (CamEditCapFlow::WaitForNewCap).
    void WaitForNewCap(std::function<void(bool ready)> then = {});
    bool IsWaitingForCap() const;
    void SetCapWaitLimit(int ms);
    bool IsCapReady() const { return m_state.capReady; }
    bool IsRefreshing() const { return m_state.refreshing; }
    void SetLeavingPage(bool leaving) { m_state.leavingPage = leaving; }
    bool IsLeavingPage() const { return m_state.leavingPage; }
    void SetRenewCap(bool renew) { m_state.renewCap = renew; }
    bool GetRenewCap() const { return m_state.renewCap; }
    void SetPostSaveRefresh(bool on) { m_state.postSaveRefresh = on; }
    int GetCapSource() const { return m_state.capSource; }
    int GetDpSource() const { return m_state.dpSource; }

signals:
    void SigBeforeRefresh();
    void SigRefresh(int State);
    void SigCapRefreshed(CameraCapInfo *pCapInfo);
    void SigSave();
    void SigModelChanged(QString strModel);

public slots:
    // type 0 loading, 1 success, 2 warning, other values clear; mask 1 masks, 2 unmasks.
    void SlotSetStatusWidget(int Type, QString strText, int Mask, int Interval);
    void SlotCamInfoRefresh(bool blSuccess, QString strErrorMsg);
    // The capability records' answers (connected by CamEditCapFlow); the loading status of a
    // capability request that went out (CamEditCapFlow::Fetch).
    void SlotCapInfoBeforeRefresh();
    void SlotCapInfoRefreshed(CAMERA_CAP_REFETCH_STATE state);
    void SlotUserCapInfoRefreshError(QString strErrorMsg);
    void SlotHandedCapRefetched(CAMERA_CAP_REFETCH_STATE state);
    // The device page's requests.
    void SlotCamSearchApplied();
    void SlotCapRenewed(const bool &blCapNeedUpdate);
    void SlotCapUpdated(const QString &strErrorMessage);
    void SlotConnectionTested(const QString &strErrorMessage);
    void SlotUserDefinedCapTested(Json::Value jsonParam);
    void SlotDeviceTabBeforeChange(QWidget *pCurTabPage, QWidget *pNextTabPage);
    // Asks "Changes are not saved..." first while the group of any offered left tab is dirty.
    void SlotClose();
    // The video page filled again from the current data (a wizard's new model selection).
    void SlotVideoEditInit();
    // MODE_ADD: the built video and recording pages follow the current record
    // (CamEditPageFill::FillModelPages).
    void FillModelPages();
    // Save: refuses while any page holds invalid input (showing that page) and when nothing
    // changed; else saves the group of the current left tab (after the capability, when due).
    void SlotSave();
    // Each builds its page now (CamEditPageBuilder), when not yet built.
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
    void SlotEnsureEventDetectionTabInited();
    void SlotEnsureLiveviewAdvanceEditInited();
    // The edge storage page's progress while it formats the camera's storage (MODE_EDIT only).
    void SlotShowProgressWidget(QString text);
    void SlotHideProgressWidget();
    // The device page's fields (CamEditFieldChanges).
    void SlotVendorChanged();
    void SlotModelChanged();
    void SlotFirmwareChanged();
    void SlotVideoModeChanged();
    void SlotMntTypeChanged();
    void SlotSourceTypeChanged();
    void SlotConfirmFirmwareChange();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    // The vendor database is at hand: the device page is built and filled from it (the add
    // modes' Refresh, and after the saved camera was loaded).
    void VendorInfoRefreshed();
    // InitUi's first part: the window, its left tabs, their pages unbuilt, and the bottom bar.
    void InitFrame();

    const MODE m_mode;
    CamEditState m_state;
    bool m_frameInited = false;
    CamEditPageBuilder *m_pages = nullptr;
    CamEditPageFill *m_fill = nullptr;
    CamEditCapFlow *m_caps = nullptr;
    CamEditFieldChanges *m_changes = nullptr;
    CamEditSaveFlow *m_save = nullptr;
    DpCameraSelector *m_selector = nullptr;
    CamEditCmdExecutor *m_executor = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    BorvProgressWidget *m_progress = nullptr;
    ShareFolderInfo *m_shareFolders = nullptr;
    IOModuleCap *m_ioModuleCap = nullptr;
};
