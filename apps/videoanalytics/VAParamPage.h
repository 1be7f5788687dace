#pragma once
// The "Parameters" page of an analytics task: the settings form beside the task camera's live
// analytics cell (view type 24), whose overlay is the zone editor bound to the form. Edit mode:
// form and overlay editable. Preview mode: the form disabled, the overlay showing the task's live
// results while the camera runs. The page never changes its mode itself: its preview button asks
// the owner (SigBtnPreviewClicked), which saves first and toggles the mode after the save. A
// disabled task is enabled first (after a question), one the parameter adjuster holds elsewhere
// is refused. The camera's record ("Camera" "List" v8) is loaded once per camera id; its status
// comes from the camera status manager while the page lives. The form's object-size buttons open
// the object-size editor over the camera's live video. The form's adjuster button (for an enabled
// task no other client adjusts) loads the camera's and the task's recordings first; only when
// there is one to play does it reserve the server's adjuster (which disables the task), and it
// opens the adjuster once the reservation answered: not without recordings (nothing reserved)
// or without the reservation (the reason said, everything given back). Settings
// applied there come back uncommitted, so the page's window holds them as changes to save.
// GUI thread only.

#include <QSet>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "player/camera/CameraStatusInfo.h"
#include "store/ItemIdentifier.h"
#include "store/sMediaInfo.h"
#include "widget/analytics/VAUtils.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvIvaView;
class BorvOsdVideoAnalysisPanel;
class BorvToggleButton;
class QVBoxLayout;
class Destructible;
class VAObjectSizeEditWindow;
class VARecordingLoader;
class VASimulator;
class VASimulatorTaskAcquire;
class VASettingForm;

class VAParamPage : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    // playerLater: the live cell is built by InitPlayer (the edit window builds its pages a step
    // at a time); until then the page is its form alone and must not be imported.
    VAParamPage(QWidget *parent, bool wizard, bool playerLater = false);
    ~VAParamPage() override;

    void InitPlayer();

    void Import(const Json::Value &task, bool commit);
    // The form's members, then those of the overlay the form does not write.
    Json::Value Export();
    // The form's basic field set; the overlay's regions.
    Json::Value ExportBasicFldSet() const;
    Json::Value ExportOsdRegion() const;
    bool IsValid();
    // The add wizard's choices: a camera not yet loaded is loaded; a new type resets the options.
    void SetCameraId(int cameraId);
    void SetAnalyzeType(IVA_ANALYZE_TYPE type);
    void ResetOption();
    void EditParam1ObjSize() { SlotOpenObjectSizeEditWindow(1); }
    int GetCameraId() const { return m_cameraId; }
    int GetAnalyzeType() const { return m_analyzeType; }
    // False, with "The operation failed." in a message box, when the task is deleted on the
    // server since the window opened (or the app's task cache is gone).
    bool IsSavable();

    void SetAnlysViewMode(bool edit);
    void ToggleAnlysViewMode();
    bool IsEditMode() const { return m_editMode; }
    void UpdateBtnPreview();
    // What holds "Save and Preview" off, in the order it is checked: the camera not connected,
    // the task outside its schedule, a disabled task with the active-task limit reached; empty
    // when nothing does.
    static QString PreviewHeldReason(bool cameraNormal, bool scheduleOn, bool taskEnabled, bool limitReached);
    void UpdateViewZOrder(int zOrder);
    void UpdateViewFocus(bool focus);

    VASettingForm *GetForm() const { return m_form; }
    BorvOsdVideoAnalysisPanel *GetOverlay() const;
    BorvIvaView *GetView() const { return m_view; }
    BorvToggleButton *GetBtnPreview() const { return m_btnPreview; }
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }

    void LoadCamDataDone(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void EnableTaskBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

signals:
    void SigBtnPreviewClicked(bool edit);
    void SigMask(bool spinner);
    void SigUnmask();
    // For tests and the gallery: the object-size editor just opened.
    void SigObjectSizeEditorOpened(VAObjectSizeEditWindow *window);
    // For tests and the gallery: the parameter adjuster just opened.
    void SigSimulatorOpened(VASimulator *window);

public slots:
    void SlotOpenObjectSizeEditWindow(int FldSetIdx);
    void SlotCamStatusChanged(CameraStatusInfo status);
    void SlotBtnPreviewClicked();
    void SlotEnableTask();
    void SlotCheckRecForSimulate();
    void SlotPrepareSimulator();

private:
    void LoadCamData();
    void PlayCam();
    void RegisterCamStatusMgr();
    void UnregisterCamStatusMgr();
    // The recordings are in: reserves the adjuster when there is one to play, else says why.
    void ReserveSimulator(VARecordingLoader *camLoader, VARecordingLoader *qvaLoader, int crvId, bool enabledBefore);
    // The reservation answered: opens the adjuster, or says why not and gives all back.
    void OpenSimulator(VARecordingLoader *camLoader, VARecordingLoader *qvaLoader, VASimulatorTaskAcquire *acquire);

    bool m_wizard = false;
    bool m_editMode = true;
    bool m_camNormal = true;
    int m_cameraId = 0;
    int m_taskId = 0;
    int m_analyzeType = -1;
    Json::Value m_task;
    sMediaInfo m_mediaInfo;
    QSet<ItemIdentifier> m_watched;
    VASettingForm *m_form = nullptr;
    QVBoxLayout *m_playerColumn = nullptr;
    BorvIvaView *m_view = nullptr;
    BorvToggleButton *m_btnPreview = nullptr;
};
