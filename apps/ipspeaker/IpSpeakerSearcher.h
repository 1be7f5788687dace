#pragma once
// One LAN search for IP speakers run on the connected server ("BORV.Vantory.IPSpeaker.Search"):
// "Start" gives the search's "pid", then "InfoGet" {"pid", "offset": records received so far}
// collects what the server has found, one poll kPollMs after each answer, until the answer's
// "alive" is false. Each record found is one SigIpSpeakerData, in the answer's order
// (IpSpeakerEditorRules::ReadSearchReply). A failed start, a start without a pid and a failed
// poll end the search like a finished one (SigSearchFailed first, where the server failed), so
// a window never stays "Searching..."; AbortSearch (and a new StartSearch) cancels the request
// in flight, stops a pending poll and says SigAbortSearch. Destroyed, it cancels its request and
// its poll timer dies with it. At most one request is outstanding. GUI thread only.

#include <QObject>

#include <json/json.h>

#include <functional>

#include "apps/ipspeaker/IpSpeakerSearchData.h"

class Destructible;
class QTimer;
template <class T>
class QSharedPointer;

class IpSpeakerSearcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 1000;
    // Sends one request of the search API (its method and parameters) and gives its request id
    // (0 when it could not go out); the replies come to SaveSearchBack and InfoGetBack.
    using Sender = std::function<int(const char *method, const Json::Value &params)>;
    using Aborter = std::function<void(int reqId)>;

    explicit IpSpeakerSearcher(QObject *parent = nullptr);
    ~IpSpeakerSearcher() override;

    // A test's own way out and cancel (the web API's otherwise).
    void SetSender(Sender sender, Aborter aborter);
    // The poll timer (single shot, kPollMs): a test reads whether a poll is pending or fires it.
    QTimer *GetPollTimer() const { return m_pollTimer; }

    void StartSearch();
    void AbortSearch();
    void Reset();
    bool IsSearching() const { return m_reqId != 0 || IsPollPending(); }
    bool IsPollPending() const;
    int GetReqId() const { return m_reqId; }
    int GetPid() const { return m_pid; }
    int GetReceived() const { return m_received; }

    void SaveSearchBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void InfoGetBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);

signals:
    void SigStartSearch();
    void SigFinishSearch();
    void SigAbortSearch();
    // The server could not search (a failed start or poll, or no search process): said before
    // SigFinishSearch.
    void SigSearchFailed();
    void SigIpSpeakerData(IpSpeakerSearchData IpSpeakerData);

public slots:
    void SlotFetchSearchResult();

private:
    void Fail();

    int m_reqId = 0;
    int m_pid = -1;
    int m_received = 0;
    Json::Value m_params;
    QTimer *m_pollTimer = nullptr;
    Sender m_sender;
    Aborter m_aborter;
};
