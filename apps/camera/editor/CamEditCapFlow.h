#pragma once
// The full camera editor's capability handling: which capability record is current, when it is
// fetched, and how the fields follow it and the rule engine.
//
// Whenever the basis of the fields changes as a whole (another record, a refetch, the vendor
// database, a rule-engine selection) the flow clears the editor's executor, queues one command
// per field and action and runs them (ApplyCapInfo, ApplyVendorInfo, ApplySelectionInfo). The
// rule engine is asked about a change (QuerySelectionInfo) and its selection applied at once or
// after the user answered; at most one question is open: a newer one closes it unanswered.
// WaitForNewCap continues when the refresh it started ends, fails, is replaced or outlasts its
// limit, never in a nested event loop.
//
// The end of a fetch (CapInfoRefreshed): during the (re)load of a saved camera the capability's
// fields are filled and the pages follow (CamEditPageFill::FillAfterLoad); after a save's reload
// every page's state becomes its baseline. Outside a reload the record is applied, the offered
// tabs updated and the rule engine asked for the model's selection. The batch-add mode works on
// the record the wizard handed (SetCapInfo), whatever the device fields say. GUI thread only.

#include <QObject>
#include <QPointer>

#include <functional>

#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/CamCapSources.h"
#include "widget/window/BorvMsgWidget.h"

#include <json/forwards.h>

class CamEditPageBuilder;
class CamEditPageFill;
class FullCameraEdit;
class OnvifCapInfo;
class QTimer;
class UpnpCapInfo;
class UserDefinedCapInfo;
struct CamEditState;

class CamEditCapFlow : public QObject
{
    Q_OBJECT
public:
    CamEditCapFlow(FullCameraEdit *editor, CamEditState &state);
    ~CamEditCapFlow() override;

    // ---- The records ----
    // The current record, null before the first is chosen.
    CameraCapInfo *Current() const { return m_capInfo; }
    // The current record; the model database's until another is chosen.
    CameraCapInfo *CurrentOrDefault();
    CameraCapInfo *Previous() const { return m_prevCapInfo; }
    // The current record is the accepted one: only a later switch counts as changed.
    void AcceptCurrent() { m_prevCapInfo = m_capInfo; }
    CamCapSources &Sources() { return m_sources; }
    // The current record is the user-defined source's (also while neither is made).
    bool IsUserDefinedCurrent() const;
    // Makes the record current (and the previous one) and files it by its kind; in the batch-add
    // mode it is the wizard's handed record.
    void SetCapInfo(CameraCapInfo *info);
    // The batch-add mode's handed record holds its capability: the pages follow it.
    bool HandedCapReady() const;
    // A batch-add Refresh came before the handed record was fetched: its arrival fills the pages.
    void SetHandedCapPending(bool pending) { m_handedCapPending = pending; }
    bool IsHandedCapPending() const { return m_handedCapPending; }
    // Makes the record that suits the camera kind current (ONVIF for a generic or ONVIF camera,
    // the user-defined one for a stream or file, else the model database's; the handed one in a
    // batch); true when it changed.
    bool CheckSwitchCap();
    // The record's own fetch (the user-defined one reports what it holds without asking).
    bool RefetchCurrent();
    // Both data sources to source in the state and the executor.
    void SetBothSources(int source);

    // ---- Applying ----
    // Refills every capability-driven field in one batch; while a save's reload runs only the
    // schedule picker, and nothing for a user-defined record the page is leaving.
    void ApplyCapInfo();
    // The vendor database into the records, then the vendor, model and identity fields.
    void ApplyVendorInfo();
    // Asks the rule engine for action (CAM_RULE_ACTION) on stream stmNo (-1 for none); applies
    // its selection at once or after the user answered.
    void QuerySelectionInfo(int action, int stmNo);
    // The rule engine's selection into the audio, field of view, stream and PTZ fields.
    void ApplySelectionInfo();
    // The box becomes the pending one; an earlier pending box closes without its answer.
    BorvMsgWidget *ShowPendingBox(const QString &text, int icon, int buttons);
    BorvMsgWidget *PendingBox() const { return m_pendingBox; }
    // The device page's "Load Capability" row is shown for an ONVIF or generic camera.
    void UpdateRenewCapVisible();
    // The next ApplyCapInfo keeps the firmware list (a firmware change) or the port (a search,
    // a renew, a fetch with the port just typed).
    void SkipFirmwareOnce() { m_skipFirmwareOnce = true; }
    void SkipPortOnce() { m_skipPortOnce = true; }

    // ---- Fetching and waiting ----
    // Whether the current record must be fetched: the model database's while the page is shown,
    // the others when it is left; also always while a saved camera is (re)loaded in MODE_EDIT.
    bool IsTimeToRefreshCap();
    // MODE_EDIT with the ONVIF record current: switched to it since the last accepted refresh,
    // or the device page's model, vendor, address or port differs from its current state.
    bool IsOnvifParamChanged();
    // Fetches the current record when a renew, a due fetch or a changed ONVIF parameter asks for
    // it; true when a request went out (its end comes as the editor's SigRefresh).
    bool RefreshCapInfo();
    // Refreshes and calls then(ready) once that refresh is over: ready is the editor's
    // IsCapReady(). A refresh that is replaced by a newer one or outlasts the wait limit ends as
    // failed; closing the window drops the continuation.
    void WaitForNewCap(std::function<void(bool ready)> then = {});
    bool IsWaitingForCap() const { return m_capWait.active; }
    void SetCapWaitLimit(int ms) { m_capWaitLimitMs = ms; }
    // A continuation waiting for a capability is dropped (the window goes).
    void DropCapWait();
    // Both data sources back to the capability, then its fields refilled (fetching when due).
    void RestoreToDefaultCap();
    // A generic camera being added works on the model database's record (fetched) until its own
    // is read from the camera when the page is left.
    void ShowModelDatabaseMeanwhile();

    // ---- The records' answers (from is the record that answered, null when called directly) ----
    void CapInfoRefreshed(QObject *from, CAMERA_CAP_REFETCH_STATE state);
    void UserCapInfoRefreshError(const QString &text);
    // The handed record's fetch ended (batch-add mode): a Refresh waiting for it goes on.
    void HandedCapRefetched(QObject *from, CAMERA_CAP_REFETCH_STATE state);

    // ---- The device page's capability requests ----
    void CapRenewed(bool needUpdate);
    void CapUpdated(const QString &errorMessage);
    void ConnectionTested(const QString &errorMessage);
    void UserDefinedCapTested(const Json::Value &param);
    // Leaving the device page after its ONVIF parameters changed waits for their capability.
    void DeviceTabBeforeChange(QWidget *current, QWidget *next);

private:
    CamEditPageBuilder &Pages() const;
    CamEditPageFill &Fill() const;
    // A record just made: its answers go to the editor's slots.
    void ConnectRecord(CameraCapInfo *record);
    // The record's Refetch; the loading status shows while its request is waited for (none shows
    // for a capability the record holds). True when a request went out.
    bool Fetch(CameraCapInfo *cap);
    void ClosePendingBox();
    // A camera being added: the capability of the account and port the user typed is fetched.
    void RenewFetch();
    void FinishCapWait(bool replaced);
    // The end of a refetch outside the reload of a saved camera.
    void CapRefetchedOutsideReload(CAMERA_CAP_REFETCH_STATE state);
    // A failed fetch: the flags reset, text shown over a built window, SigRefresh(refreshState)
    // and the wait over.
    void CapFailed(const QString &text, int refreshState);

    FullCameraEdit *m_editor;
    CamEditState &m_state;
    CamCapSources m_sources;
    CameraCapInfo *m_capInfo = nullptr;
    CameraCapInfo *m_prevCapInfo = nullptr;
    // The batch-add mode's record, handed by the wizard (its model filter owns it): it stays the
    // current one whatever the device fields say.
    QPointer<CameraCapInfo> m_handedCap;
    bool m_handedCapPending = false;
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
