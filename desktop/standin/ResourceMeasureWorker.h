#pragma once
// Stand-in: the poller of the server's resource use. Replaced by the taskbar's resource
// measuring worker (it asks "BORV.Core.System.Utilization" every 5000 ms while the resource
// monitor is loaded). Until then it measures nothing: Start and Stop note their calls
// (StandInTrace), Stop drops the histories, and Replay hands out a prepared measurement as if a
// reply had brought it (the mini widgets' tests and gallery feed it samples this way).
// GUI thread only.

#include <QObject>

#include "desktop/ResourceUsageInfo.h"
#include "desktop/standin/StandInSingleton.h"
#include "desktop/standin/StandInTrace.h"

class ResourceMeasureWorker : public QObject, public StandInSingleton<ResourceMeasureWorker>
{
    Q_OBJECT
    friend class StandInSingleton<ResourceMeasureWorker>;

public:
    void Start() { StandInTrace::Add(QStringLiteral("ResourceMeasureWorker::Start")); }
    void Stop()
    {
        StandInTrace::Add(QStringLiteral("ResourceMeasureWorker::Stop"));
        m_usage.tx.clear();
        m_usage.rx.clear();
    }

    // The measurement a reply would have brought; emits SigResourceUsageMeasured.
    void Replay(const ResourceUsageInfo &usage)
    {
        m_usage = usage;
        emit SigResourceUsageMeasured(m_usage);
    }

    void GetLastCpuRam(int &cpuUsed, int &cpuTotal, int &ramUsed, int &ramTotal) const
    {
        cpuUsed = m_usage.cpuUsed;
        cpuTotal = m_usage.cpuTotal;
        ramUsed = m_usage.ramUsed;
        ramTotal = m_usage.ramTotal;
    }
    void GetLastNetIo(const QString &name, int &send, int &receive) const
    {
        const auto tx = m_usage.tx.constFind(name);
        const auto rx = m_usage.rx.constFind(name);
        send = tx != m_usage.tx.constEnd() && !tx->isEmpty() ? tx->last().second : 0;
        receive = tx != m_usage.tx.constEnd() && rx != m_usage.rx.constEnd() && !rx->isEmpty() ? rx->last().second : 0;
    }
    const NetIoHistory *GetNetTxMap() const { return &m_usage.tx; }
    const NetIoHistory *GetNetRxMap() const { return &m_usage.rx; }
    const ResourceUsageInfo *GetUsageInfo() const { return &m_usage; }

signals:
    void SigResourceUsageMeasured(const ResourceUsageInfo &usage);

private:
    ResourceMeasureWorker() = default;
    ResourceUsageInfo m_usage;
};
