#pragma once
// Stand-in: the network camera searcher of the camera add wizards, run through the signed-in
// server. Replaced by those wizards' CamSearcher with the same members. StartSearch abandons a
// running search, emits SigStartSearch, sends "BORV.Vantory.Camera.Search" "Start" v1 and then
// polls "GetInfo" v1 every 1000 ms while the reply's "searchStatus" is true, emitting
// SigCamFound for each camera of a poll's "camList"; SigFinishSearch ends every search (done,
// failed or unable to start). GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

#include "player/camera/CamSearchData.h"

namespace Json {
class Value;
}
class Destructible;

class CamSearcher : public QObject
{
    Q_OBJECT
public:
    explicit CamSearcher(QObject *parent);
    ~CamSearcher() override;

    void StartSearch();
    bool IsSearching() const { return m_searching; }
    void SetPollInterval(int ms) { m_timer.setInterval(ms); }

    void StartBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);
    void PollBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);

signals:
    void SigStartSearch();
    void SigCamFound(const CamSearchData &CamData);
    void SigFinishSearch();

private:
    void Poll();
    void Finish();
    void Abandon();

    QTimer m_timer;
    int m_reqId = 0;
    bool m_searching = false;
};
