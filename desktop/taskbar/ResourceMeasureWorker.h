#pragma once
// The process-wide measurer of the signed-in server's load. While measuring it asks the server
// ("BORV.Core.System.Utilization") for CPU, memory and network use, one request at a time, the
// next one 5000 ms after each reply (successful or not); it keeps the last CPU and memory figures
// and, per interface display name, the transmit and receive rates of the last 180 seconds of
// server time plus at most two older samples, and announces each measurement. The resource
// monitor mini widget starts it when it loads; removing that widget and signing out stop it.
// The widgets that show the figures register as viewers (WatchViewer): while every viewer is
// hidden (the desktop's widget panel closed, the taskbar's monitor hidden) nothing is asked and
// the histories stay; the first viewer shown asks at once. A worker without viewers (tests,
// galleries) asks whenever it measures.
// Created at start-up and freed at exit; everything runs on the GUI thread (the mutex guards
// only creation and deletion).

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

#include <json/json.h>

#include "desktop/ResourceUsageInfo.h"

class Destructible;
class QWidget;

class ResourceMeasureWorker : public QObject
{
    Q_OBJECT

public:
    static void CreateInstance();
    static ResourceMeasureWorker *GetInstance();
    static void FreeInstance();

    // Asks at once (dropping a request still outstanding); the replies keep it going.
    void Start();
    // Stops asking until the next Start: no reply of a request still outstanding restarts it.
    // The histories are emptied; the CPU and memory figures stay.
    void Stop();
    bool IsMeasuring() const;
    // Follows the viewer's showing and hiding for as long as it lives.
    void WatchViewer(QWidget *viewer);
    // Whether a viewer shows the figures (or none is registered).
    bool IsWatched() const;

    void GetLastCpuRam(int &cpuUsed, int &cpuTotal, int &ramUsed, int &ramTotal) const;
    // The newest rates of an interface; both 0 when it has no transmit history.
    void GetLastNetIo(const QString &name, int &send, int &receive) const;
    // The worker's own histories (the same objects for its whole life), keyed by display name.
    const NetIoHistory *GetNetTxMap() const;
    const NetIoHistory *GetNetRxMap() const;
    const ResourceUsageInfo *GetUsageInfo() const;

    // The time between a reply and the next request (5000 ms; tests shorten it).
    void SetIntervalMs(int intervalMs);

    // The reply handler of the outstanding request (its owner marks it; any other reply is
    // ignored). A failure keeps the last figures and histories.
    void QueryBack(bool success, const Json::Value &data, const Json::Value &params,
                   QSharedPointer<Destructible> owner);

    // Takes a successful reply's data as the newest measurement and announces it.
    void Measured(const Json::Value &data);

    // Adds one reply's figures to a measurement: CPU and memory, and one sample per interface
    // (the whole-server entry "total" left out), trimming each history to the last 180 seconds
    // of the reply's time plus at most two older samples. Interfaces missing from the reply keep
    // their lists.
    static void MergeReply(ResourceUsageInfo &usage, const Json::Value &data);

signals:
    void SigResourceUsageMeasured(const ResourceUsageInfo &usage);

public slots:
    void SlotUpdate();

private:
    ResourceMeasureWorker();
    ~ResourceMeasureWorker() override;
    void QueryCrvUsage();
    void AbortOutstanding();
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A viewer was shown or hidden: asks at once when the first one showed.
    void ViewersChanged();

    static ResourceMeasureWorker *g_pWorker;
    static QMutex s_mutex;

    QTimer m_timer;
    int m_reqId = 0;
    QSharedPointer<Destructible> m_request;  // the outstanding request's mark
    bool m_measuring = false;
    QList<QPointer<QWidget>> m_viewers;
    ResourceUsageInfo m_usage;
};
