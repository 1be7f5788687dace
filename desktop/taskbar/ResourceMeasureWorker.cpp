#include "desktop/taskbar/ResourceMeasureWorker.h"

#include <climits>

#include <QEvent>
#include <QMutexLocker>
#include <QWidget>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

namespace {
const int kIntervalMs = 5000;
// Seconds of server time a history keeps (plus at most two older samples).
const int kHistorySec = 180;
const int kOlderKept = 2;

// Bytes per second as whole kilobytes per second, halves rounded up.
int ToKiloBytes(unsigned long long bytesPerSec)
{
    const unsigned long long kb = bytesPerSec / 1024 + (bytesPerSec % 1024 >= 512 ? 1 : 0);
    return kb > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(kb);
}
}  // namespace

ResourceMeasureWorker *ResourceMeasureWorker::g_pWorker = nullptr;
QMutex ResourceMeasureWorker::s_mutex;

void ResourceMeasureWorker::CreateInstance()
{
    QMutexLocker locker(&s_mutex);
    if (!g_pWorker) {
        g_pWorker = new ResourceMeasureWorker();
    }
}

ResourceMeasureWorker *ResourceMeasureWorker::GetInstance()
{
    return g_pWorker;
}

void ResourceMeasureWorker::FreeInstance()
{
    QMutexLocker locker(&s_mutex);
    delete g_pWorker;
    g_pWorker = nullptr;
}

ResourceMeasureWorker::ResourceMeasureWorker()
{
    qRegisterMetaType<ResourceUsageInfo>();
    m_timer.setSingleShot(true);
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ResourceMeasureWorker::SlotUpdate);
}

ResourceMeasureWorker::~ResourceMeasureWorker()
{
    // A reply after this is dropped by the callback's guarded pointer; the request need not run on.
    AbortOutstanding();
}

void ResourceMeasureWorker::Start()
{
    m_measuring = true;
    if (IsWatched()) {
        QueryCrvUsage();
    }
}

void ResourceMeasureWorker::WatchViewer(QWidget *viewer)
{
    if (!viewer || m_viewers.contains(viewer)) {
        return;
    }
    m_viewers.append(viewer);
    viewer->installEventFilter(this);
    connect(viewer, &QObject::destroyed, this, [this](QObject *gone) {
        for (int i = m_viewers.size() - 1; i >= 0; --i) {
            if (!m_viewers.at(i) || static_cast<QObject *>(m_viewers.at(i).data()) == gone) {
                m_viewers.removeAt(i);
            }
        }
        ViewersChanged();
    });
}

bool ResourceMeasureWorker::IsWatched() const
{
    bool registered = false;
    for (const QPointer<QWidget> &viewer : m_viewers) {
        if (viewer) {
            registered = true;
            if (viewer->isVisible()) {
                return true;
            }
        }
    }
    return !registered;
}

bool ResourceMeasureWorker::eventFilter(QObject *watched, QEvent *event)
{
    // Also sent to a viewer when the window or panel holding it shows or hides.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        ViewersChanged();
    }
    return QObject::eventFilter(watched, event);
}

void ResourceMeasureWorker::ViewersChanged()
{
    // The last viewer hidden, the interval running out asks nothing (nor does a reply still on
    // its way start it again). A viewer shown while the interval runs, as when the minimised mini
    // widget hands over to the taskbar's monitor, keeps the pace.
    if (m_measuring && IsWatched() && m_reqId == 0 && !m_timer.isActive()) {
        QueryCrvUsage();
    }
}

void ResourceMeasureWorker::Stop()
{
    m_measuring = false;
    m_timer.stop();
    AbortOutstanding();
    m_usage.tx.clear();
    m_usage.rx.clear();
}

bool ResourceMeasureWorker::IsMeasuring() const
{
    return m_measuring;
}

void ResourceMeasureWorker::GetLastCpuRam(int &cpuUsed, int &cpuTotal, int &ramUsed, int &ramTotal) const
{
    cpuUsed = m_usage.cpuUsed;
    cpuTotal = m_usage.cpuTotal;
    ramUsed = m_usage.ramUsed;
    ramTotal = m_usage.ramTotal;
}

void ResourceMeasureWorker::GetLastNetIo(const QString &name, int &send, int &receive) const
{
    send = 0;
    receive = 0;
    const auto tx = m_usage.tx.constFind(name);
    if (tx == m_usage.tx.constEnd() || tx->isEmpty()) {
        return;
    }
    send = tx->last().second;
    const auto rx = m_usage.rx.constFind(name);
    if (rx != m_usage.rx.constEnd() && !rx->isEmpty()) {
        receive = rx->last().second;
    }
}

const NetIoHistory *ResourceMeasureWorker::GetNetTxMap() const
{
    return &m_usage.tx;
}

const NetIoHistory *ResourceMeasureWorker::GetNetRxMap() const
{
    return &m_usage.rx;
}

const ResourceUsageInfo *ResourceMeasureWorker::GetUsageInfo() const
{
    return &m_usage;
}

void ResourceMeasureWorker::SetIntervalMs(int intervalMs)
{
    m_timer.setInterval(intervalMs);
}

void ResourceMeasureWorker::SlotUpdate()
{
    if (IsWatched()) {
        QueryCrvUsage();
    }
}

void ResourceMeasureWorker::AbortOutstanding()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    m_reqId = 0;
    m_request.reset();
}

void ResourceMeasureWorker::QueryCrvUsage()
{
    AbortOutstanding();
    // The owner marks this request: a reply of one aborted before (already on its way) is told
    // apart and ignored, so that only one request is ever outstanding.
    m_request = QSharedPointer<Destructible>(new Destructible);
    m_reqId = SendWebApi(QStringLiteral("BORV.Core.System.Utilization"), QStringLiteral("get"), 1, 0, Json::Value(),
                         m_request,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ResourceMeasureWorker>(
                             this, &ResourceMeasureWorker::QueryBack)),
                         nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void ResourceMeasureWorker::QueryBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible> owner)
{
    // An aborted request may still answer (its reply was already on its way): it neither
    // restarts the polling nor refills the histories Stop emptied.
    if (!m_request || owner != m_request) {
        return;
    }
    m_reqId = 0;
    m_request.reset();
    if (IsWatched()) {
        m_timer.start();
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_WARNING, "Failed to get resource usage");
        return;
    }
    Measured(data);
}

void ResourceMeasureWorker::Measured(const Json::Value &data)
{
    MergeReply(m_usage, data);
    emit SigResourceUsageMeasured(m_usage);
}

void ResourceMeasureWorker::MergeReply(ResourceUsageInfo &usage, const Json::Value &data)
{
    const int time = JsonIn(data, "time", 0);
    const Json::Value &cpu = VTRYJson::MemberOrNull(data, "cpu");
    // Each load is a percentage; a sum beyond int cannot come from two of them, but a hostile
    // reply is clamped rather than overflowed.
    const long long cpuUsed =
        static_cast<long long>(JsonIn(cpu, "system_load", 0)) + static_cast<long long>(JsonIn(cpu, "user_load", 0));
    usage.cpuUsed = static_cast<int>(qBound<long long>(INT_MIN, cpuUsed, INT_MAX));
    usage.cpuTotal = 100;
    usage.ramUsed = JsonIn(VTRYJson::MemberOrNull(data, "memory"), "real_usage", 0);
    usage.ramTotal = 100;

    const Json::Value &network = VTRYJson::MemberOrNull(data, "network");
    if (!network.isArray()) {
        return;
    }
    for (Json::ArrayIndex i = 0; i < network.size(); ++i) {
        const Json::Value &entry = network[i];
        const QString device = QString::fromStdString(JsonIn(entry, "device", ""));
        if (device == QLatin1String("total")) {
            continue;
        }
        const QString name = MiniWidgetUtils::NetId2String(device);
        const QPair<int, int> sent(time, ToKiloBytes(JsonIn(entry, "tx", 0ULL)));
        const QPair<int, int> received(time, ToKiloBytes(JsonIn(entry, "rx", 0ULL)));
        auto tx = usage.tx.find(name);
        if (tx == usage.tx.end()) {
            usage.tx.insert(name, {sent});
            usage.rx.insert(name, {received});
            continue;
        }
        QList<QPair<int, int>> &rx = usage.rx[name];
        tx->append(sent);
        rx.append(received);
        // The first sample of the kept window; the two before it stay as the chart's lead-in.
        const long long oldest = static_cast<long long>(time) - kHistorySec;
        int first = 0;
        while (first < tx->size() && tx->at(first).first < oldest) {
            ++first;
        }
        if (first > kOlderKept) {
            const int drop = first - kOlderKept;
            tx->erase(tx->begin(), tx->begin() + drop);
            rx.erase(rx.begin(), rx.begin() + qMin(drop, rx.size()));
        }
    }
}
