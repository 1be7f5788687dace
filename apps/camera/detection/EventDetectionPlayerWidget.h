#pragma once
// The one live player of the event detection tab, lent to whichever detection page is shown: the
// camera's view with a LevelBar at its left that shows, several times a second, how strongly the
// page's detection reacts and whether it has triggered. The values come from a DetectValueWorker
// on the player's own thread "DetectValueThread". A page puts the player into its layout, tells it
// which detection to follow (SetDetectParam), stops the level bar before its save request and
// sets the parameters and starts the bar again when the reply arrives.
//
// The worker's stream goes to the signed-in host (its address, port, HTTPS flag and cookie are
// read here, on the GUI thread, and travel with every parameter change).
//
// Lifecycle: made hidden by the tab; the worker thread lives as long as the player. The
// destructor aborts the worker's stream directly (a blocked read returns), stops the player and
// waits for the thread. GUI thread only, but for the worker.

#include <QWidget>

#include "apps/camera/detection/DetectStreamTarget.h"
#include "apps/camera/detection/DetectValueParser.h"
#include "apps/camera/detection/DetectValueWorker.h"
#include "player/camera/CameraStatusInfo.h"
#include "store/sMediaInfo.h"

class AcapDetectionRegion;
class BorvBaseView;
class LevelBar;
class QThread;

class EventDetectionPlayerWidget : public QWidget
{
    Q_OBJECT
public:
    // The worker's reader factory (a test's scripted reader); the multipart fetcher when empty.
    explicit EventDetectionPlayerWidget(QWidget *parent, DetectValueWorker::ReaderFactory factory = {});
    ~EventDetectionPlayerWidget() override;

    void UpdateMediaInfo(const sMediaInfo &info);
    void SetDetectParam(int mode, int source);
    void StartPlayer(const sMediaInfo &info);
    void StopPlayer();
    bool IsPlayerPlaying() const { return m_playing; }
    bool IsPlaySuccess() const { return m_playSuccess; }
    void StartLevelBar();
    void StopLevelBar();
    void StartUpdate() { StartLevelBar(); }
    void StopUpdate();
    void SetAcapAppIdx(int index);
    AcapDetectionRegion *GetAcapRegion() const;
    void GetOsdPanelPosSize(QPoint &pos, QSize &size) const;
    void UpdateViewZOrder(int zorder);
    void UpdateViewFocus(bool focus);
    void RegisterCamStatusClient(const sMediaInfo &info);
    void UnregisterCamStatusClient();

    int GetDetectMode() const { return m_mode; }
    int GetDetectSource() const { return m_source; }
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }
    LevelBar *GetLevelBar() const { return m_levelBar; }
    BorvBaseView *GetView() const { return m_view; }
    QThread *GetWorkerThread() const { return m_thread; }

public slots:
    void SlotUpdateCamStatus(const CameraStatusInfo &status);

signals:
    void SigSetAppIdx(int AppIdx);
    void SigStopTimer();
    void SigStartTimer();
    void SigSetParam(sMediaInfo MediaInfo, int Mode, int Type, DetectStreamTarget Target);
    void SigAbortMf();
    void SigOsdPanelResized();

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    LevelBar *m_levelBar = nullptr;
    DetectValueWorker *m_worker = nullptr;
    QThread *m_thread = nullptr;
    BorvBaseView *m_view = nullptr;
    bool m_playing = false;
    bool m_playSuccess = false;
    sMediaInfo m_mediaInfo;
    int m_mode = DET_MODE_MOTION;
    int m_source = DET_SRC_NONE;
};
