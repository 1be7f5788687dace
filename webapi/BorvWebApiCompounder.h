#pragma once
// A request group: an owner sends several independent requests and learns once, in one
// slot, when all of them have left the web-API manager. The group lives on its own and
// deletes itself when it has reported, been aborted or failed to connect. GUI thread only.

#include <QList>
#include <QObject>
#include <QVariant>

class BorvWebApiCompounder : public QObject
{
    Q_OBJECT
public:
    static BorvWebApiCompounder *CreateCompounder(QObject *owner, const char *slot, bool blReportAbort);
    BorvWebApiCompounder(QObject *owner, const char *slot, bool blReportAbort);
    ~BorvWebApiCompounder() override;

    void AddReq(int reqId);
    void AddReq(QList<int> reqIds);
    void SetCustomData(QVariant value) { m_customData = value; }
    QVariant GetCustomData() const { return m_customData; }
    // Aborts every member request; the owner gets no report.
    void Abort();

signals:
    void SigFinished(bool blAborted);

public slots:
    void SlotReqRemoved(int ReqId);
    void SlotReqAborted(int AbortedReqId);

private slots:
    // A group still empty once control is back in the event loop has nothing to wait for.
    void SlotCheckEmpty();

private:
    void DisconnectManager();

    bool m_blReportAbort;
    bool m_blAborted = false;
    bool m_blDone = false;
    QVariant m_customData;
    QList<int> m_reqIds;
};
