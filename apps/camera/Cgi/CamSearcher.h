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

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

#include <json/json.h>

#include "player/camera/CamSearchData.h"

class Destructible;

class CamSearcher : public QObject
{
    Q_OBJECT
public:
    explicit CamSearcher(QObject *parent);
    ~CamSearcher() override;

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
    void EmitCamData(const Json::Value &cam);

    int m_pid = -1;
    int m_offset = 0;
    Json::Value m_pollParams;
    int m_reqId = 0;
    QTimer m_timer;
};
