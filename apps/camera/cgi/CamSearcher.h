#pragma once
// The LAN camera search that the signed-in server runs for the client. StartSearch drops any
// running search, emits SigStartSearch and sends "BORV.Vantory.Camera.Search" "Start" v1; the
// process id ("pid", 0 or more) of its reply is polled with "GetInfo" v1 at once and then 1000 ms
// after each reply while the reply's "searchStatus" (true when missing) holds. "camCount" is the
// running total of cameras found and becomes the offset of the next poll; "camList" holds the
// cameras from the offset sent, and at most "camCount" of its elements are reported, one
// SigCamFound each. SigFinishSearch ends a search that ended by itself, failed or could not
// start; SigAbortSearch ends one that was dropped. The request id doubles as the searching flag:
// it stays set while the poll timer waits. GUI thread only.
//
// Bounds, against a server that never stops finding: a camera is reported once (the same
// vendor, model, address, port and MAC again is dropped), at most kMaxCameras in all (the
// camera list's bound), and a search polls at most kMaxPolls times and for at most kMaxSearchMs
// (on the searcher's clock, which tests replace); reaching a bound ends the search as finished
// and IsCut tells it. A result with a member of another type (a vendor that is no text, a port
// that is no number) or with neither vendor nor address is no camera and is skipped. A poll's
// cameras are read (checked and made) on the parse thread; the GUI thread drops those seen and
// reports the others.

#include <QObject>
#include <QSharedPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

#include <json/json.h>

#include "player/camera/CamSearchData.h"

class Destructible;

class CamSearcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxCameras = 20000;
    static constexpr int kMaxPolls = 600;
    static constexpr qint64 kMaxSearchMs = 10 * 60 * 1000;

    explicit CamSearcher(QObject *parent);
    ~CamSearcher() override;
    // Milliseconds of a monotonic clock, for the search's time bound.
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    // The last search ended at a bound (cameras, polls or time), not by itself.
    bool IsCut() const { return m_cut; }
    int GetFoundCount() const { return m_seen.size(); }
    // Tests: called at the start of every reading of a poll's reply, on the thread that reads it
    // (none when empty).
    static void SetReadHook(std::function<void()> hook);

    void StartSearch();
    void AbortSearch();
    bool IsSearching() const { return m_reqId != 0; }
    // The wait between a reply and the next poll (1000 ms); tests shorten it.
    void SetPollInterval(int ms) { m_timer.setInterval(ms); }
    int GetProcessId() const { return m_pid; }
    int GetOffset() const { return m_offset; }

    // Reply handlers, public so that a test can hand them a reply of any form.
    void StartCallback(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void InfogetCallback(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

signals:
    void SigStartSearch();
    void SigCamFound(const CamSearchData &CamData);
    void SigFinishSearch();
    void SigAbortSearch();

public slots:
    void SlotFetchCameraInfo();

private:
    void ResetToNormal();
    bool HandleStartResult(bool success, const Json::Value &data);
    void EmitCamData(const QString &key, const CamSearchData &data);
    // Whether a bound (cameras, polls, time) ends the search here.
    bool AtBound() const;

    int m_pid = -1;
    int m_offset = 0;
    Json::Value m_pollParams;
    int m_reqId = 0;
    QTimer m_timer;
    QSet<QString> m_seen;
    int m_polls = 0;
    qint64 m_startedAt = 0;
    bool m_cut = false;
    std::function<qint64()> m_clock;
};
