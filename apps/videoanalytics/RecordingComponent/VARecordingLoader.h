#pragma once
// Fetches the recordings the analytics adjuster can play (named apart from the recording app's
// RecordingLoader, a different class of the same program) and fills a play list with them: a
// camera's ordinary recordings ("BORV.Vantory.Recording" "List" v5 through the host, the
// playable ones) or an analytics task's result recordings ("BORV.Vantory.IVA.Recording" "List"
// v1 on the task's server), at most 50, with their snapshots. A new request aborts the pending
// one; the last good reply is kept until the next request, so that a play list set later is
// filled at once. SigLoadDone follows every reply, good or not (a failed one leaves the list as
// it was; IsEmpty then says so). GUI thread only.

#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

class Destructible;
class QStandardItemModel;
class RecordingPlayList;
class VATaskData;

class VARecordingLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLimit = 50;

    explicit VARecordingLoader(QObject *parent);
    ~VARecordingLoader() override;

    void LoadRecordByCamId(int serverId, int cameraId);
    void LoadRecordByVATaskId(int serverId, int taskId, VATaskData *taskCache);
    void SetPlayList(RecordingPlayList *playList);
    // No stored reply, or one without recordings.
    bool IsEmpty() const;
    bool IsLoading() const { return m_reqId != 0; }
    void FillPlayList();

    void LoadDone(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible>);

    // The rows of an analytics recording list reply ("events") appended to the model: its
    // objects only, at most kLimit. No widget: the fuzz program reads replies with it.
    static void AppendQvaRows(QStandardItemModel &model, const Json::Value &data, int serverId,
                              VATaskData *taskCache);

signals:
    void SigLoadDone();

private:
    void FillPlayListByRec();
    void FillPlayListByQva();
    void Abort();

    RecordingPlayList *m_playList = nullptr;
    Json::Value m_data;
    int m_reqId = 0;
    int m_serverId = 0;
    int m_sourceKind = 0;
    VATaskData *m_taskCache = nullptr;
};
