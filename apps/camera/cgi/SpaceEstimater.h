#pragma once
// Asks the camera's recording server how much storage the camera's recording will take, from the
// settings in the camera editor at that moment (device, video and advanced device fields, read by
// editor index), and gives the answer as gigabytes per day ("Space usage per day: N (GB)").
//
// Contract: Estimate emits SigBeforeEstimate, then gathers the fields and sends
// "BORV.Vantory.Camera.VolEval" "CamVolEval" v1 to the editor's recording server with the
// camera password as the one parameter to encrypt (it and a cloud camera's client secret never
// reach the journal). A missing field ends the estimate before anything is sent
// (SigEstimateFailed with an empty message; PerformEstimate answers a negative code). The reply
// ends it with SigEstimateSuccess (a decimal, non-negative "evalValue" with "result" 0) or
// SigEstimateFailed carrying the web-API error text, the text of the "result" kind, or an empty
// message for an unreadable value. An empty source path is sent empty (the server's default
// path). One request at a time: a new estimate aborts the one under way; Abort drops a pending
// request without a signal. The reply is bound through the guarded callback adapter, so a reply
// after the estimater is gone is dropped; its members are read on the parse thread (ReadReply).
// GUI thread only.

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <json/forwards.h>

class AbstractCameraEdit;
class Destructible;

class SpaceEstimater : public QObject
{
    Q_OBJECT
public:
    explicit SpaceEstimater(QObject *parent = nullptr);
    ~SpaceEstimater() override;

    void InitMembers();
    // A null editor is logged and keeps the previous one.
    void SetCameraEdit(AbstractCameraEdit *edit);
    void Estimate();
    // 0 when sent; -1 without an editor, -2 to -16 for the first missing field.
    int PerformEstimate();
    void Abort();
    bool IsPending() const { return m_requestId > 0; }

    void EstimateCgiCallback(bool ok, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    // What the callback reads of a successful reply ("result", and "evalValue" when at most 64
    // bytes, else empty), on any thread: the parse thread reads it.
    static Json::Value ReadReply(const Json::Value &data);

    // "Space usage per day: N (GB)" of the last successful reply, N rounded up.
    QString GetEstimateResult() const;
    static QString GetEstimateErrorMsg(int result);
    // Bytes per second to whole gigabytes per day, rounded up.
    static long long GigabytesPerDay(long long bytesPerSecond);
    long long GetUsagePerSec() const { return m_usagePerSec; }

signals:
    void SigBeforeEstimate();
    void SigEstimateSuccess();
    void SigEstimateFailed(QString strMsg);

private:
    long long m_usagePerSec = 0;
    int m_requestId = 0;
    AbstractCameraEdit *m_edit = nullptr;
};
