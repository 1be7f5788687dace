#pragma once
// The day the timeline shows and its recordings: the day's bounds, its "RecordingPicker"
// "EnumInterval" request, the read of the reply into the channels' lists and the re-read every
// 60 s (kDayRefreshMs).
//
// Contract: one day request at a time (a new load aborts the running one); its owner guard
// (LoadDayInfo) carries the content map it was built from, so the reply fills the channels it
// was asked for. A reply with "cameras" is read into the channels' lists on a worker of the
// day-read pool (TlDayRead, from a copy of what the read needs) and taken over here; a later
// load, a layout change or Abort drops a read still running, so its result is never applied.
// The request counts as running (IsLoading: seeks queue, the timers idle) until the read is
// taken. A refresh asked for before the first day is in waits for it, then runs. In order, a load
// tells SigListsCleared (a new day or layout, before the request), SigBoundsSet (the bounds of
// the picker's day are set), SigRequested (the request is out, its channels masked) and, when
// the lists are in or the load failed, SigLoaded; after SigLoaded the refresh timer runs again.
// Times are UTC seconds in 64 bits; the day runs from midnight to midnight in the zone in use
// (the server's, or the client's when the user chose the client's clock). GUI thread only.

#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <memory>

#include <json/json.h>

#include "apps/timeline/LoadDayInfo.h"
#include "apps/timeline/TlRecData.h"

class BorvDatePicker;
class Destructible;
class TlCellGrid;
class TlFilterPanel;
class TlPlaybackController;

class TlDayLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDayRefreshMs = 60000;

    TlDayLoader(TlCellGrid *cells, const TlFilterPanel *filter, BorvDatePicker *picker, QObject *parent);
    ~TlDayLoader() override;
    // The playback the refresh timer waits for and whose direction the lists take.
    void SetPlayback(const TlPlaybackController *playback) { m_Playback = playback; }

    // The day shown.
    qint64 GetStart() const { return m_Start; }
    qint64 GetEnd() const { return m_End; }
    int GetHours() const { return m_Hours; }
    // The hour label at which the day's clock jumps or repeats (0 on a day of 24 hours).
    int GetDstHour() const { return m_DstHour; }
    // A day's length from now, until the picker's day is loaded.
    void StartAt(qint64 now);
    // The day of date in the zone in use.
    static TlDayBounds BoundsOf(const QDate &date);

    // Loads the picker's day for the layout's channels; false when nothing was asked (a refresh
    // waiting for the first day, or no camera).
    bool Load(CGI_CALLBACK_FLAG flag);
    // The reply of a day request (owner a LoadDayInfo); see above.
    void LoadBack(bool ok, QSharedPointer<const Json::Value> data, QSharedPointer<Destructible> owner);
    // A day reply is being read off this thread.
    bool IsReading() const;
    // Blocks until the day reads started have ended, then takes the current one's lists (as its
    // watcher would on the next turn of the event loop); false when no read was awaited.
    bool FinishRead();
    // The channels' filtered lists again from their recordings, by the filter applied.
    void UpdateFilteredRecInfoList(bool keep);
    // The refresh timer's work, when it is due and nothing is awaited.
    void OnTimerDue();

    // Clean-up: the request aborted and a read dropped; the timer stopped; nothing loaded.
    void Abort();
    void StopTimer();
    void ResetState();

    bool IsLoading() const { return m_ReqId != 0; }
    int GetReqId() const { return m_ReqId; }
    int GetTimerId() const { return m_TimerId; }
    bool IsLoaded() const { return m_blLoaded; }
    bool IsRefreshPending() const { return m_blRefreshPending; }

signals:
    void SigListsCleared();
    void SigBoundsSet(bool hoursChanged);
    void SigRequested();
    void SigLoaded(bool ok, CGI_CALLBACK_FLAG flag, const TlContentMap &content);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Read;
    // The day reply's read: started (a copy of what it needs handed to the pool), taken over
    // (its serial still the awaited one; read again when the filter or the channels changed
    // meanwhile), dropped (a later load, clean-up), and the rest of a load once the lists are in.
    void StartRead(const QSharedPointer<const Json::Value> &reply, const QSharedPointer<Destructible> &owner);
    void RunRead(int serial, std::function<void()> job);
    void TakeRead(int serial);
    void DropRead();
    void SetDay(const QDate &date);
    void Finish(bool ok, CGI_CALLBACK_FLAG flag, const TlContentMap &content);

    TlCellGrid *m_Cells;
    const TlFilterPanel *m_Filter;
    BorvDatePicker *m_Picker;
    const TlPlaybackController *m_Playback = nullptr;
    qint64 m_Start = 0;
    qint64 m_End = 86400;
    int m_Hours = 24;
    int m_DstHour = 0;
    int m_ReqId = 0;
    int m_TimerId = 0;
    bool m_blLoaded = false;
    bool m_blRefreshPending = false;
    std::unique_ptr<Read> m_Read;
};
