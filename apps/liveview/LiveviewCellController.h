#pragma once
// The cells of the live view window: it places the displayed layout's channels as cells of the
// grid, plays and stops them, hands them statuses and display options, and keeps the pool the
// cells come from.
//
// Pool: cells are taken by view type, the n-th cell of a type in a layout always the n-th pooled
// one; beyond what the layout takes, LiveviewWidget::kSpareCells spare cells stay for the next
// layouts until LiveviewWidget::kSpareKeepMs pass without a layout taking them. Held start: a
// switch to fewer cells starts its players once the stops of the cells it dropped are done and
// their memory is given back (at most the hold's cap later); a later switch or stop cancels the
// held start, and the camera statuses that come meanwhile are given to the cells once they play.
//
// The cell list and the channel keys (the position of each cell's channel in the layout
// configuration) are the window's, which shares the list with the grid; the controller fills
// them. Cells connect to the window's slots and the alert agent while they play. GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QTimer>

#include "player/camera/CameraStatusInfo.h"
#include "player/camera/IoModuleStatusInfo.h"
#include "player/view/BorvViewUtils.h"

class AlertCtrlAgent;
class BorvBaseView;
class BorvDewarpInteractor;
class BorvPlayer;
class BorvPlayerLayoutPanel;
class LiveviewWidget;
struct LayoutConf;

class LiveviewCellController : public QObject
{
    Q_OBJECT
public:
    LiveviewCellController(LiveviewWidget *window, QList<BorvBaseView *> &views, QList<int> &keys, LayoutConf &conf,
                           AlertCtrlAgent &agent, BorvDewarpInteractor *dewarp);
    ~LiveviewCellController() override;

    // The grid the cells are placed in and made for; set once, before the first layout.
    void SetGrid(BorvPlayerLayoutPanel *grid);

    // Tests: the spare cells' wait (0: LiveviewWidget::kSpareKeepMs), and the cap on the held start.
    static void SetSpareKeepMs(int ms);
    void SetShrinkHoldMaxMs(int ms);

    int PooledCount() const;
    const QMap<int, QList<BorvBaseView *>> &Pool() const { return m_Pool; }
    // The cell of a channel key among the placed cells, null when none.
    BorvBaseView *CellOfChannel(int chn) const;

    // Places the layout's channels (of layout type `type`; a sequence cell steps every
    // `seqIntervalSec`) as cells of the grid. True when the grid skipped some of them (outside its
    // unit grid): the keys were brought back to the cells placed and the focus is to be told again.
    bool Place(int type, int seqIntervalSec);
    // Plays every cell; after a shrink (`afterStops`) once the dropped cells' stops are done.
    void PlayAll(bool afterStops);
    void CancelHeldPlay();
    bool IsPlayHeld() const { return m_PlayHeld; }
    void StopAll();
    void Stop(const QSet<int> &chns);
    void Play(const QSet<int> &chns);
    void Hide(bool all, const QSet<int> &chns);
    // Deletes every cell (a window waiting in the pool holds none); `detach` first takes their
    // channels from the camera cells.
    void DeleteAll(bool detach);

    // A camera's status: held while the start is, else handed to the camera and sequence cells.
    void TakeCamStatus(const CameraStatusInfo &status);
    void ForwardCamStatus(const CameraStatusInfo &status);
    void ForwardIoModuleStatus(const IoModuleStatusInfo &status);

    void UpdateTitles();
    void SetZOrder(int zorder);
    // The cells' button bars: none while the layout switches by itself (`cycling`), else each
    // cell's own, with the video labels shown as `labels` says.
    void UpdateOsd(bool cycling, bool labels);
    bool HasManualRecording() const;
    // Stops every cell's manual recording, each camera once.
    void StopManualRecording();
    // The other regions of the fisheye camera that `source` shows take its stream type too.
    void SwitchFisheyeRegions(BorvPlayer *source, UI_STREAM_TYPE type);
    void Connect(BorvBaseView *view, bool on);

private:
    BorvBaseView *Take(VIEW_TYPE type, QMap<int, int> &taken);
    // Deletes the pooled cells the layout did not take beyond `spares` of them.
    void Trim(const QMap<int, int> &taken, int spares);
    // The spare cells' wait is over: the pool keeps the shown layout's cells only.
    void DropSpares();
    void InitCell(BorvBaseView *view, int chn, int type, int seqIntervalSec);
    void PlayCell(BorvBaseView *view, int chn, bool partial);
    void PlayNow();
    void PlayHeld(int hold);

    LiveviewWidget *m_Window;
    QList<BorvBaseView *> &m_Views;
    QList<int> &m_Keys;
    LayoutConf &m_Conf;
    AlertCtrlAgent &m_Agent;
    BorvDewarpInteractor *m_Dewarp;
    BorvPlayerLayoutPanel *m_Grid = nullptr;
    QMap<int, QList<BorvBaseView *>> m_Pool;
    // The pooled cells of each kind the shown layout takes, and the wait of the spare ones.
    QMap<int, int> m_PoolTaken;
    QTimer m_SpareTimer;
    // The held start of a shrunk layout's players: its number (a later switch or stop cancels
    // it) and the longest wait.
    int m_PlayHold = 0;
    bool m_PlayHeld = false;
    QTimer m_PlayHoldTimer;
    // The cameras' latest statuses that came while the players were held (one per camera), given
    // to the cells once they play: a stopped player plays on a good status, which would start
    // a held one at once.
    QList<CameraStatusInfo> m_HeldCamStatuses;
};
