#pragma once
// The camera editor of the add wizard's quick path. Never shown as a window of its own: the
// wizard's camera information page takes its device page (GetDeviceEdit) as content and reads
// the chosen values from it when the camera is added. The video page (GetVideoEdit) is an unshown
// child whose field-of-view and stream fields the editor's commands fill; the wizard reads none
// of them. No tabs, no saving, no saved camera: every value comes from the capability source or
// the rule engine.
//
// Like the full editor it answers editor lookups by index (0 to 20 the device page, 22 to 36 the
// video page), owns the command executor (editor kind CAM_EDITOR_QUICK, both data sources the
// capability), the three capability sources (the model database's, preloaded with the vendor
// list when made and current at first; ONVIF, for ONVIF and generic cameras; the user-defined
// source's) and the rule engine, each made on first use. Every change of brand, model, firmware,
// video mode, format, mount type, channel or source type clears the executor, queues one command
// per field and action and runs them; a rule-engine selection is applied at once, without a
// question.
//
// Capability: while the user edits, the model database's record is fetched on every change;
// ONVIF, generic and user-defined cameras are probed only when the wizard leaves the page
// (SetLeavingPage(true), CheckSwitchCap, RefreshCapInfo), and a generic camera meanwhile works on
// the model database. RefreshCapInfo ends with SigRefresh (success, also when nothing was due; or
// failure, also when a user-defined probe failed). GetRenewCap tells the wizard that the current
// choice's capability is fetched and applied, so leaving needs no further request.
//
// Flags: refreshing (Refresh until the next ApplyCapInfo: no name completion, no generic
// prefetch); leaving-page (the wizard's leave check, until the next refetch answer); renew-cap;
// renewed-refresh (a capability renew's refetch runs); skip-firmware-once (a firmware change keeps
// its list); skip-port-once (a camera search or renew keeps the port). The last two are consumed
// by the next ApplyCapInfo. GUI thread only.

#include <QPointer>

#include <json/forwards.h>

#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/CamBaseEditWindow.h"
#include "apps/camera/editor/CamCapSources.h"
#include "player/camera/CamEditCmdParams.h"

class DeviceEdit;
class OnvifCapInfo;
class UpnpCapInfo;
class UserDefinedCapInfo;
class VideoEdit;

// The outcome of a capability refresh the wizard asked for (SigRefresh).
enum CAMERA_EDIT_REFRESH_STATE : int
{
    CAM_EDIT_REFRESH_SUCCESS = 0,
    CAM_EDIT_REFRESH_FAILED = 1,
};

class QuickCameraEdit : public CamBaseEditWindow
{
    Q_OBJECT
public:
    explicit QuickCameraEdit(BorvBaseWindow *parent = nullptr);
    ~QuickCameraEdit() override;

    // ---- Editor interface ----
    // 190 and above: "Invalid Index"; 0 to 20 the device page, 22 to 36 the video page; null
    // (with "Unhandled editor index") for any other index and a field the page does not hand out.
    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) override;
    // The device page's fields only; the video page's stay as its commands leave them.
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args) override;
    CameraVendorInfo *GetVendorInfo() override;
    // The current capability source; the model database's until another is chosen.
    CameraCapInfo *GetCapInfo() override;
    DpCameraSelector *GetDpCameraSelector() override;
    CamEditCmdExecutor *GetCmdExecutor() override;
    // Another rule engine (a test's) in place of the one made on the first call; bound to this
    // editor.
    void SetDpCameraSelector(DpCameraSelector *selector);

    // ---- For the add wizard ----
    DeviceEdit *GetDeviceEdit();
    VideoEdit *GetVideoEdit();
    UpnpCapInfo *GetUpnpCapInfo();
    OnvifCapInfo *GetOnvifCapInfo();
    UserDefinedCapInfo *GetUserDefinedCapInfo();
    // Fills the device page for a new camera: brand and model from the vendor list, then the
    // model's capability.
    void Refresh();
    void SetLeavingPage(bool leaving) { m_leavingPage = leaving; }
    bool IsLeavingPage() const { return m_leavingPage; }
    void SetRenewCap(const bool &renew) { m_renewCap = renew; }
    bool GetRenewCap() const { return m_renewCap; }
    bool IsRefreshing() const { return m_refreshing; }
    bool IsRenewedRefresh() const { return m_renewedRefresh; }
    bool IsSkipFirmwareOnce() const { return m_skipFirmwareOnce; }
    bool IsSkipPortOnce() const { return m_skipPortOnce; }
    // Makes the source of the camera's kind current; true when it changed.
    bool CheckSwitchCap();
    // Fetches the current source when due (or for a renew); otherwise SigRefresh(success) at once.
    void RefreshCapInfo();
    // Leaving the page: due for any source but the model database's; else for that one only.
    bool IsTimeToRefreshCap();
    // A current source whose device record lists video formats.
    bool IsRemoteCapFetched();
    // The audio format field's type number (CamCapUtils::MapAudioType), 0 without the field.
    int GetCurrentAudioType();

    // ---- Command batches ----
    void ApplyCapInfo();
    void ApplyVendorInfo();
    void ApplySelectionInfo();
    // Asks the rule engine for action (CAM_RULE_ACTION) on stream (-1: all) and applies the
    // selection at once.
    void QuerySelectionInfo(int action, int stream);
    void CompleteCameraName();
    // The device page's "Load Capability" row is shown for an ONVIF or generic camera.
    void UpdateRenewCapVisible();

signals:
    void SigBeforeRefresh();
    void SigRefresh(int State);
    void SigCapRefreshed(CameraCapInfo *pCapInfo);

public slots:
    void SlotCapInfoRefreshed(CAMERA_CAP_REFETCH_STATE state);
    void SlotVendorChanged();
    void SlotCapChanged();
    void SlotModelChanged();
    void SlotChannelChanged();
    void SlotFirmwareChanged();
    void SlotVideoModeChanged();
    void SlotVideoFormatChanged();
    void SlotMntTypeChanged();
    void SlotSourceTypeChanged();
    void SlotCapRenewed(const bool &blCapNeedUpdate);
    void SlotUserDefinedCapTested(const Json::Value &jsonParam);
    void SlotCamSearchApplied();
    void SlotDeviceEditInit();
    void SlotVideoEditInit();

private:
    void ConnectCapInfo(CameraCapInfo *info);
    void SlotUserCapInfoRefreshError(QString text);

    // Made here; a wizard page may take it as content (and delete it with itself). Deleted with
    // this editor wherever it is.
    QPointer<DeviceEdit> m_deviceEdit;
    VideoEdit *m_videoEdit = nullptr;
    bool m_refreshing = false;
    bool m_leavingPage = false;
    bool m_renewCap = false;
    bool m_renewedRefresh = false;
    bool m_skipFirmwareOnce = false;
    bool m_skipPortOnce = false;
    CameraVendorInfo *m_vendorInfo = nullptr;
    CameraCapInfo *m_capInfo = nullptr;
    CamCapSources m_sources;
    DpCameraSelector *m_selector = nullptr;
    CamEditCmdExecutor *m_executor = nullptr;
    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_selectSource = CMD_SOURCE_CAP_INFO;
    const CAMERA_EDIT_COMMAND_DATA_SOURCE m_streamSource = CMD_SOURCE_CAP_INFO;
};
