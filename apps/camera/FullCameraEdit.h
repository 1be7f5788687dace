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
// advanced page ("Advanced", built once the first capability arrived; its tab is removed when
// the camera offers none of its groups), then the left tabs of InitOtherTabs: Recording (its
// "Schedule" page filled by the schedule commands), Intercom, Optimization, "Event Detection"
// (whose save group Save runs while it is the current left tab), I/O Port and Edge recording;
// the other pages' saver groups and Save come with their own pages. Refresh (MODE_EDIT)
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
// Lifecycle: made by the camera list without parent, InitUi, SetCamId, SetCrvId, Refresh, shown;
// deleted when closed (the base window's SigClose tells the list). GUI thread only.

#include <QPointer>

#include "apps/camera/CamBaseEditWindow.h"
#include "apps/camera/CameraCapInfo.h"
#include "player/camera/CamEditCmdParams.h"

#include <json/forwards.h>

class BorvBottomBar;
class BorvProgressWidget;
class QTimer;
class BorvLeftTabWidget;
class BorvTabWidget;
class CamInfo;
class DIEdit;
class DOEdit;
class EdgeRetrieveEdit;
class EdgeStorageEdit;
class EventDetectionTab;
class IntercomEdit;
class IoPortExtDiEdit;
class OptimizationAdvanced;
class OptimizationGeneral;
class RecAdvEdit;
class RecordEdit;
class RecordProfileEdit;
class ScheduleEdit;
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

class FullCameraEdit : public CamBaseEditWindow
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
    // Made on the first call, bound to this editor.
    DpCameraSelector *GetDpCameraSelector() override;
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
    EdgeStorageEdit *GetEdgeStorageEdit();
    EdgeRetrieveEdit *GetEdgeRetrieveEdit();
    BorvTabWidget *GetRecordTabWidget() const { return m_recordTabs; }
    BorvTabWidget *GetOptimizationTabWidget() const { return m_optimizationTabs; }
    BorvTabWidget *GetIoPortTabWidget() const { return m_ioTabs; }
    BorvTabWidget *GetEdgeTabWidget() const { return m_edgeTabs; }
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
    void SlotClose();
    // The warm-up chain: once the data are there the pages not built yet are built one per
    // 10 ms tick, in this order (in MODE_EDIT all of them; in the other modes the video,
    // recording, recording profile, schedule and advanced device pages). Each step builds its
    // page when needed (which fills it) and schedules the next; hiding the window stops it.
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
    bool IsWarmingUp() const;
    // Builds the live view advanced page; schedules nothing.
    void SlotEnsureLiveviewAdvanceEditInited();
    // The edge storage page's progress while it formats the camera's storage (MODE_EDIT only).
    void SlotShowProgressWidget(QString text);
    void SlotHideProgressWidget();

protected:
    void hideEvent(QHideEvent *event) override;

private slots:
    // A left tab holding sub-tabs opens on its first.
    void SlotTabChanged(int index);
    void SlotDeviceEditInit();
    void SlotVideoEditInit();
    void SlotDevAdvEditInit();
    void SlotLiveviewEditInit();
    void SlotOptimizationEditInit();
    void SlotOptimizAdvEditInit();
    void SlotScheduleEditInit();
    void SlotLiveviewAdvanceEditInit();
    // The multicast switch changed: the entries follow it and are validated again.
    void SlotUpdateMulticastEnable();
    void SlotBrandChanged();
    // A model the user picked: its capability is fetched and applied as a new camera's.
    void SlotModelChanged();
    void SlotSourceTypeChanged();
    // Save: the event detection tab saves its current sub-page while it is the current left tab.
    void SlotSaveEventDetection();

private:
    // The source that suits the chosen camera: user-defined, ONVIF (also generic models) or the
    // model database; made current.
    CameraCapInfo *SwitchCapInfo();
    void RefreshCapInfo();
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
    // The advanced device page's paired speaker and PTZ option.
    void RunDevAdvBatch();
    // The schedule page's grid and custom menus, from the saved camera once it and the
    // capability are loaded (the menus' commands need both); after the user picked another model
    // the menus alone, with that model's detections and inputs all chosen.
    void RunScheduleBatch();
    // The left tabs after "Live View Settings": Recording, Intercom, Optimization (its General
    // and Advanced pages, filled by the optimization commands once the saved camera and the
    // capability are there), Event Detection, I/O Port and (with the edge recording add-on on)
    // Edge recording, whose pages not built yet are least stand-ins. Edge recording, Intercom and
    // Optimization start hidden.
    void InitOtherTabs();
    // The Edge recording tab for a camera with edge storage, Intercom for an intercom (device
    // type 128), Optimization for a camera with settable parameters.
    void UpdateLeftTabPageVisible();
    // The I/O Port tab rebuilt: digital inputs and outputs as the capability counts them, the
    // external inputs with the I/O module add-on on; the left tab hidden when none is there.
    void UpdateIoPortTab();
    // The live view advanced page's sources, multicast and buffering; a page with nothing to show
    // loses its tab.
    void RunLiveviewAdvanceBatch();
    // The Optimization tab's fill commands, once the saved camera and its capability are there.
    void RunOptimizationBatch();
    void RunOptimizAdvBatch();
    void QueryModelOptions();
    CamEditCmdParams RunParams() const;
    void ScheduleSlot(void (FullCameraEdit::*slot)());

    const MODE m_mode;
    int m_camId = 0;
    bool m_uiInited = false;
    bool m_refreshing = true;
    bool m_capReady = true;
    bool m_newModel = false;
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
    EdgeStorageEdit *m_edgeStorageEdit = nullptr;
    EdgeRetrieveEdit *m_edgeRetrieveEdit = nullptr;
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
    CamInfo *m_camInfo = nullptr;
    DpCameraSelector *m_selector = nullptr;
    CamEditCmdExecutor *m_executor = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    QTimer *m_warmUp = nullptr;
    BorvProgressWidget *m_progress = nullptr;
};
