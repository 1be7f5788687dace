#pragma once
// Stands between the smart-search window and the one playback cell in which it shows the
// recording under search, and owns the search state that is not a widget: the camera chosen,
// the recordings of the chosen day with a current and a next position among them, the day's
// coverage map, the time under the timeline slider and the time of the last seek. Whatever the
// window does to the player, to the detection-zone editor over the video and to the client-side
// analysis of the video-out widget goes through here; the window never reaches into the cell.
//
// Contract:
// - The positions are iterators into the event list that the window reads and moves through
//   the references it is given; whoever replaces or changes the list resets both (ClearRecData
//   does). The end of the list means "none".
// - IsPlayerChanging is true from a PlayVideo whose play started until the player reports its
//   next stream-type change (the play completed, or the player stopped); a refused play changes
//   nothing. Before the first play it is true exactly while the player has no media-engine
//   player. It counts plays and reports, never compares engine-player addresses: a new engine
//   player made where a freed one lay is a new player.
// - The stream-type change that ends a play's change-over (IsPlayerChanging turns false) is
//   re-emitted as SigPlayerChangingDone in the same call, after the state turned. Later reports of
//   the same play are not: a playing cell reports again whenever the frame rate or picture size it
//   shows changes (at the highest rate, as frames are dropped), and what restarts with a new play
//   (the motion detector's learnt background) must not restart in the middle of a recording.
// - Whether a search analyses is not stored: it is read back from the video-out widget.
// GUI thread only; the controller keeps no timers and sends no requests.

#include <QList>
#include <QObject>

#include <vector>

#include "apps/smartsearch/SSEventInfo.h"
#include "apps/timeline/RecordingMap.h"
#include "store/BorvDevInfo.h"
#include "store/ImageAnalysisInfo.h"
#include "store/sMediaInfo.h"

class BorvBaseView;
class BorvOsdAnlysPanel;
class BorvPlayer;
class SSViewTrio;

class SmartSearchViewController : public QObject
{
    Q_OBJECT
public:
    using EventList = std::vector<SSEventInfo>;
    using EventIter = EventList::iterator;

    // The controller of a real playback view (its trio is made here).
    SmartSearchViewController(BorvBaseView *view, QObject *parent);
    // The controller of a trio; the trio becomes the controller's child.
    SmartSearchViewController(SSViewTrio *trio, QObject *parent);
    ~SmartSearchViewController() override;

    // ---- Player ----
    bool PlayVideo(const sMediaInfo &info);
    void StopVideo();
    void PauseVideo();
    void ResumeVideo();
    bool IsPlayerStop() const;
    bool IsPlayerChanging() const;
    BorvPlayer *GetPlayer() const;
    BorvBaseView *GetView() const;
    SSViewTrio *GetTrio() const { return m_trio; }

    // ---- Times (UTC seconds) ----
    void SetSliderTime(qint64 time) { m_sliderTime = time; }
    qint64 GetSliderTime() const { return m_sliderTime; }
    void SetLastSeekTime(qint64 time) { m_lastSeekTime = time; }
    qint64 GetLastSeekTime() const { return m_lastSeekTime; }
    void SyncSliderTimeToLastSeek() { m_lastSeekTime = m_sliderTime; }

    // ---- Camera and the day's lists ----
    void SetCamInfo(const BorvDevInfo &camera) { m_camera = camera; }
    const BorvDevInfo &GetCamInfo() const { return m_camera; }
    EventList &GetEventInfoList() { return m_events; }
    QList<RecordingMap> &GetEventMapList() { return m_eventMap; }
    EventIter &GetCurEventInfoIter() { return m_current; }
    EventIter &GetNextEventInfoIter() { return m_next; }
    bool IsCurEventInfoValid() const { return m_current != m_events.end(); }
    void ClearRecData();

    // The view's cursor, texts and media description back to their defaults; camera, lists and
    // times stay.
    void ResetViewStatus();

    // ---- Detection-zone editor ----
    void ShowAnalyticsPanel(bool show);
    BorvOsdAnlysPanel *GetAnalyticsPanel() const;
    // The zone cleared, the quadrangle to its default corners, the object size 2.
    void ResetAnalyticsPanel();
    void SetAnalyticsObjSize(int size);
    QString GetDetectionZone() const;
    QString GetDetectionQuad() const;
    QString GetDetectionLine() const;

    // ---- Analysis of the video-out widget ----
    void SetAnalyticsInfo(const ImageAnalysisInfo &info);
    ImageAnalysisInfo GetAnalyticsInfo() const;
    bool IsAnanlyzing() const;

    // The video-out widget's frame-shown signal to a receiver's slot (a SLOT() signature).
    void ConnectPlayerPlayDone(QObject *receiver, const char *slot, Qt::ConnectionType type);
    void DisConnectPlayerPlayDone(QObject *receiver, const char *slot);

signals:
    void SigPlayerChangingDone();

private:
    void Init();
    void OnStmTypeChanged();

    SSViewTrio *m_trio = nullptr;
    qint64 m_sliderTime = 0;
    qint64 m_lastSeekTime = 0;
    BorvDevInfo m_camera;
    EventList m_events;
    EventIter m_current;
    EventIter m_next;
    QList<RecordingMap> m_eventMap;
    // Plays started and the play whose completion the player reported last.
    quint64 m_playsStarted = 0;
    quint64 m_playsSettled = 0;
};
