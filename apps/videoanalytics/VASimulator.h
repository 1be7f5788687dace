#pragma once
// The parameter adjuster: a modal window in which the operator tries an analytics task's
// settings on recorded video. Left the task's settings form (its adjuster variant), in the middle
// a playback view with the analytics overlay, its progress bar and play/pause panel, right the
// "Video source" lists (the camera's recordings and the task's analytics recordings).
//
// Preview sends the exported settings with the recording, its event type and the paused play
// time in seconds to the server's adjuster ("BORV.Vantory.IVA.Simulator" "Add"); on success the
// simulator's result stream opens, its frames are queued by the overlay under their frame ids and
// playback stays paused under the window's mask until the newest queued frame id lies more than
// kLeadMs past the paused position (frame ids wrap at VAUtils' cycle, so the comparison runs on
// the cycle), so that results are drawn in step with the frames as they play. No such frame
// within kBufferingTimeoutMs (on VAClock) ends the simulation with a message, back to editing;
// a refused "Add" shows the server's text. A preview starts where playback was paused when the
// lead still lies inside the recording, else from the recording's start (a server's engine
// stops at the recording's end, so results would never run that far ahead). Playback ending
// (which is said), Preview unchecked or another recording chosen end the simulation ("Remove"),
// reload the recording and pause it where the simulation began. A recording of 9 s or less is not played and cannot be previewed.
//
// Apply (when anything changed) emits SigChangeSetting with the adjusted task and closes; the
// window saves nothing on the server. Close asks while a simulation runs and when changes were
// not applied. The window owns the two recording loaders and the acquisition given to it (Qt
// children): its destruction sends "Remove" and then the acquisition's release gives the slot
// back and restores the task. Deleted on close. GUI thread only.

#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "store/sMediaInfo.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvViewContainer.h"
#include "widget/window/BorvWindow.h"

class BorvBaseView;
class BorvOsdVideoAnalysisPanel;
class BorvToggleButton;
class Destructible;
class PlayBackControlPanel;
class PlayBackCtrler;
class PlayListTitleBtn;
class QButtonGroup;
class QStackedWidget;
class RecordPlayGuard;
class RecordingPlayList;
class RecordingSlider;
class ShowPlayMaskHandle;
class VAObjectSizeEditWindow;
class VARecordingLoader;
class VASettingForm;
class VASimulatorTaskAcquire;
class VAWebSocketHandler;

class VASimulator : public BorvWindow, public BorvViewContainer, public BorvRevertableGroup
{
    Q_OBJECT
public:
    // Playback resumes once results reach this far past the paused position (frame ids are ms).
    static constexpr int kLeadMs = 3000;
    static constexpr int kBufferingTimeoutMs = 15000;
    // The shortest recording that can be previewed, in seconds (stop minus start).
    static constexpr int kMinRecordSec = 10;

    VASimulator(const Json::Value &task, VARecordingLoader *camLoader, VARecordingLoader *qvaLoader,
                VASimulatorTaskAcquire *acquire);
    ~VASimulator() override;

    void UpdateViewZOrder(int zOrder) override;
    void UpdateViewFocus(bool focus) override;

    // The settings form's export with the overlay's over it, both over the task given.
    Json::Value Export();
    // Whether frameId lies past threshold on the frame-id cycle (later by less than half of it).
    static bool IsFramePast(int frameId, int threshold);
    // The frame id kLeadMs past a play time in ms, on the cycle.
    static int LeadFrameId(qint64 playMs);
    // Where a preview paused at pausedMs of a recording lengthMs long starts (ms): there when the
    // lead fits before the end, else at 0.
    static qint64 PreviewStartMs(qint64 pausedMs, qint64 lengthMs);

    bool IsEditing() const { return m_editing; }
    bool IsBuffering() const { return m_buffering; }
    int GetThresholdFrameId() const { return m_threshold; }
    VASettingForm *GetForm() const { return m_form; }
    BorvBaseView *GetView() const { return m_view; }
    BorvOsdVideoAnalysisPanel *GetOverlay() const;
    BorvToggleButton *GetPreviewButton() const { return m_btnPreview; }
    PlayBackCtrler *GetCtrler() const { return m_ctrler; }
    RecordingSlider *GetSlider() const { return m_slider; }
    PlayBackControlPanel *GetPanel() const { return m_panel; }
    RecordingPlayList *GetCamPlayList() const { return m_camList; }
    RecordingPlayList *GetQvaPlayList() const { return m_qvaList; }
    QStackedWidget *GetPlayListPages() const { return m_pages; }
    PlayListTitleBtn *GetPlayListButton(int index) const;
    VAWebSocketHandler *GetResultChannel() const { return m_channel; }
    const sMediaInfo &GetChosenMedia() const { return m_chosenMedia; }
    const sMediaInfo &GetSimulatedMedia() const { return m_simulatedMedia; }
    VASimulatorTaskAcquire *GetAcquire() const { return m_acquire; }

    void AddSimulateDone(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    // Runs each result message through the pacing check (the result channel's second receiver).
    void SlotResultPacing();

signals:
    void SigChangeSetting(Json::Value jsonParam);
    // For tests and the gallery: the object-size editor just opened.
    void SigObjectSizeEditorOpened(VAObjectSizeEditWindow *window);

public slots:
    void SlotClose();
    void SlotBtnPreviewClicked(bool blEditMode);
    void SlotPlayFromList(QModelIndex Index);
    void SlotSimulateDone();
    // Playback reached the recording's end during a preview.
    void SlotPreviewReachedEnd();
    void SlotOpenObjectSizeEditWindow(int FldSetIdx);
    void SlotPlayListBtnToggled(bool blChecked);
    void SlotCheckRecordTime(QModelIndex Index);
    void SlotApply();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void InitSettingForm();
    void InitPlayer();
    void InitTargetPanel();
    void InitSignal();
    void InitRevertableGroup();
    void Import();
    void UpdateMode(bool simulate);
    void AddSimulation();
    void StopSimulation();
    void RemoveSimulate();
    void PlayMedia(const sMediaInfo &media);
    void AutoPlayRec();
    void WarnIsDirty();
    // Buffering gave up: the mask off, the reason said, back to editing.
    void BufferingTimedOut();
    void EndBuffering();
    int AnalyzeType() const;
    // The server whose adjuster the acquisition holds (the app's server without one).
    int CrvId() const;

    Json::Value m_task;
    bool m_shownOnce = false;
    bool m_editing = true;
    bool m_buffering = false;
    int m_threshold = 0;
    qint64 m_previewStartMs = 0;
    int m_addReqId = 0;
    int m_timeoutId = 0;
    QWidget *m_content = nullptr;
    VASettingForm *m_form = nullptr;
    QWidget *m_playerColumn = nullptr;
    BorvBaseView *m_view = nullptr;
    BorvToggleButton *m_btnPreview = nullptr;
    RecordingSlider *m_slider = nullptr;
    PlayBackControlPanel *m_panel = nullptr;
    PlayBackCtrler *m_ctrler = nullptr;
    QWidget *m_sourcePanel = nullptr;
    QButtonGroup *m_listButtons = nullptr;
    QStackedWidget *m_pages = nullptr;
    VARecordingLoader *m_camLoader = nullptr;
    VARecordingLoader *m_qvaLoader = nullptr;
    RecordingPlayList *m_camList = nullptr;
    RecordingPlayList *m_qvaList = nullptr;
    VAWebSocketHandler *m_channel = nullptr;
    QPointer<ShowPlayMaskHandle> m_playMask;
    sMediaInfo m_simulatedMedia;
    VASimulatorTaskAcquire *m_acquire = nullptr;
    sMediaInfo m_chosenMedia;
    // Why the chosen recording could not be prepared (empty once one plays): the object-size
    // editor opened over it says the same.
    QString m_playFailed;
    RecordPlayGuard *m_guard = nullptr;
};
