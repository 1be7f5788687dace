#include "apps/timeline/TlDayLoader.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimerEvent>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

#include "apps/timeline/TlCellGrid.h"
#include "apps/timeline/TlDayRead.h"
#include "apps/timeline/TlFilterPanel.h"
#include "apps/timeline/TlPlaybackController.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/datetime/BorvDatePicker.h"

namespace TlDayLoaderFile {

const char *const kPickerApi = "BORV.Vantory.RecordingPicker";

// The day reads of every timeline window, one at a time (a read given up ends at its next
// element, so a later one hardly waits).
QThreadPool *DayReadPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

// Frees a value on the day-read pool: a day's lists, or a parsed reply, hold tens of thousands
// of records that take the GUI thread milliseconds to free.
template <typename T>
void FreeOffGuiThread(T &value)
{
    auto held = std::make_shared<T>(std::move(value));
    value = T();
    // Moved into the task: its reference is the last one, dropped there.
    DayReadPool()->start(std::function<void()>([held = std::move(held)]() mutable { held.reset(); }));
}

// Hands the parsed day reply itself (shared, never copied) to the loader.
class DayReplyCallback : public BorvWebApiCallback
{
public:
    explicit DayReplyCallback(TlDayLoader *target) : m_target(target) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        TlDayLoader *target = m_target.data();
        // Requesters live on the GUI thread and are only called there.
        if (!target || !info || target->thread() != QThread::currentThread()) {
            return;
        }
        target->LoadBack(ok, info->GetReplyJson(), info->GetOwner());
    }

private:
    QPointer<TlDayLoader> m_target;
};

// The flag and content map of a day request's owner guard.
CGI_CALLBACK_FLAG FlagOf(const QSharedPointer<Destructible> &owner)
{
    const auto *day = dynamic_cast<const LoadDayInfo *>(owner.data());
    return day ? day->GetFlag() : CCF_REFRESH_DAY;
}

TlContentMap ContentOf(const QSharedPointer<Destructible> &owner)
{
    const auto *day = dynamic_cast<const LoadDayInfo *>(owner.data());
    return day ? day->GetContentMap() : TlContentMap();
}

}  // namespace TlDayLoaderFile

// The day reply being read: the serial of the read whose result is awaited (0 for none), which
// a running read also sees (it gives up when the serial moves on), the result it fills, and what
// the read was started with (its owner, the filter, the channel numbers, the reduced channel
// configurations and the day), so that the lists can be filtered again when the filter changed
// before they were taken. The reply itself is held by the read alone, which lets it go when done.
struct TlDayLoader::Read
{
    int lastSerial = 0;
    int serial = 0;
    std::shared_ptr<std::atomic<int>> current = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<TlDayRead::Result> result;
    QSharedPointer<Destructible> owner;
    QList<int> modes;
    bool eventsOnly = false;
    int size = 0;
    int count = 0;
    QMap<int, LayoutChnConf> confs;
    qint64 dayStart = 0;
};

TlDayLoader::TlDayLoader(TlCellGrid *cells, const TlFilterPanel *filter, BorvDatePicker *picker,
                         QObject *parent)
    : QObject(parent), m_Cells(cells), m_Filter(filter), m_Picker(picker), m_Read(new Read)
{
}

TlDayLoader::~TlDayLoader() = default;

void TlDayLoader::StartAt(qint64 now)
{
    m_Start = now;
    m_End = now + 86400;
}

TlDayBounds TlDayLoader::BoundsOf(const QDate &date)
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QTimeZone zone = info ? info->GetZoneInUse() : QTimeZone::systemTimeZone();
    const int diff = (info && info->IsUseClientTime()) ? info->GetTimeDiff() : 0;
    return TlRecData::DayBounds(date, zone, diff);
}

void TlDayLoader::SetDay(const QDate &date)
{
    const TlDayBounds day = BoundsOf(date);
    m_Start = day.start;
    m_End = day.end;
    const int dst = day.dstHour >= 0 ? day.dstHour : m_DstHour;
    const bool changed = day.hours != m_Hours || dst != m_DstHour;
    m_Hours = day.hours;
    m_DstHour = dst;
    emit SigBoundsSet(changed);
}

bool TlDayLoader::Load(CGI_CALLBACK_FLAG flag)
{
    if (flag == CCF_REFRESH_DAY && !m_blLoaded) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "Skip CCF_REFRESH_DAY");
        m_blRefreshPending = true;
        return false;
    }
    m_blRefreshPending = false;
    if (m_ReqId > 0) {
        AbortReq(m_ReqId);
        m_ReqId = 0;
    }
    DropRead();
    StopTimer();
    const TlContentMap content = m_Cells->BuildContentMap();
    if (flag != CCF_REFRESH_DAY) {
        for (TlViewData &data : m_Cells->Channels()) {
            data.filteredRecList.clear();
            data.eventList.clear();
            data.curRecIdx = -1;
            data.nextRecIdx = -1;
        }
        emit SigListsCleared();
    }
    SetDay(m_Picker->GetSelectedDate());
    QSharedPointer<LoadDayInfo> owner(new LoadDayInfo(content, flag));
    if (content.isEmpty()) {
        LoadBack(false, QSharedPointer<const Json::Value>(), owner);
        return false;
    }
    const Json::Value params = TlRecData::MakeEnumIntervalParams(content, m_Start, m_End);
    if (flag != CCF_REFRESH_DAY) {
        for (int i : TlRecData::ChannelsOf(content)) {
            m_Cells->ShowMask(i, true);
        }
        emit SigRequested();
    }
    m_blLoaded = flag == CCF_REFRESH_DAY;
    m_ReqId = SendWebApi(QString::fromLatin1(TlDayLoaderFile::kPickerApi), QStringLiteral("EnumInterval"), 1,
                         0, params, owner,
                         QSharedPointer<BorvWebApiCallback>(new TlDayLoaderFile::DayReplyCallback(this)),
                         nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
    return true;
}

void TlDayLoader::LoadBack(bool ok, QSharedPointer<const Json::Value> data,
                           QSharedPointer<Destructible> owner)
{
    // A reply ends any read of an earlier one (a later load has dropped it already).
    DropRead();
    const Json::Value &cameras =
        data ? VTRYJson::MemberOrNull(*data, "cameras") : Json::Value::nullSingleton();
    if (ok && cameras.isArray() && !cameras.empty()) {
        StartRead(data, owner);
        return;
    }
    m_ReqId = 0;
    const bool read = ok && cameras.isArray();
    if (data) {
        TlDayLoaderFile::FreeOffGuiThread(data);
    }
    Finish(read, TlDayLoaderFile::FlagOf(owner), TlDayLoaderFile::ContentOf(owner));
}

bool TlDayLoader::IsReading() const
{
    return m_Read->serial != 0;
}

void TlDayLoader::StartRead(const QSharedPointer<const Json::Value> &reply,
                            const QSharedPointer<Destructible> &owner)
{
    Read &read = *m_Read;
    const TlContentMap content = TlDayLoaderFile::ContentOf(owner);
    const CGI_CALLBACK_FLAG flag = TlDayLoaderFile::FlagOf(owner);
    read.owner = owner;
    read.modes = m_Filter->GetCheckedRecModes();
    read.eventsOnly = m_Filter->IsEventsOnly();
    read.size = m_Cells->GetChannels().size();
    read.count = m_Cells->GetCount();
    read.dayStart = m_Start;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    TlDayRead::Input input = TlDayRead::Snapshot(
        reply, content, m_Cells->GetConf().channels, m_Cells->GetChannels(), read.count, m_Start, m_End,
        read.modes, read.eventsOnly, flag == CCF_REFRESH_DAY, [sources](int crvId, int camId, int mountId) {
            return sources ? sources->GetCamInfo(crvId, 0, camId, mountId).folder : QString();
        });
    read.confs = input.confs;
    read.result = std::make_shared<TlDayRead::Result>();
    const int serial = ++read.lastSerial;
    read.serial = serial;
    read.current->store(serial);
    auto job = [input, result = read.result, current = read.current, serial]() mutable {
        *result = TlDayRead::Read(input, [&current, serial] { return current->load() != serial; });
        // The reply and the lists copied in are let go here, off the GUI thread.
        input = TlDayRead::Input();
    };
    RunRead(serial, std::move(job));
}

void TlDayLoader::RunRead(int serial, std::function<void()> job)
{
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        TakeRead(serial);
    });
    watcher->setFuture(QtConcurrent::run(TlDayLoaderFile::DayReadPool(), std::move(job)));
}

void TlDayLoader::TakeRead(int serial)
{
    Read &read = *m_Read;
    // A read dropped by a later load or clean-up, or already taken.
    if (serial == 0 || serial != read.serial) {
        return;
    }
    const CGI_CALLBACK_FLAG flag = TlDayLoaderFile::FlagOf(read.owner);
    const TlContentMap content = TlDayLoaderFile::ContentOf(read.owner);
    if (read.size != m_Cells->GetChannels().size() || read.count != m_Cells->GetCount()) {
        // The channels changed without a new load (a load drops the read): nothing to take.
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_NOTICE, "day read dropped: the channels changed");
        DropRead();
        m_ReqId = 0;
        Finish(false, flag, content);
        return;
    }
    const bool eventsOnly = m_Filter->IsEventsOnly();
    if (read.modes != m_Filter->GetCheckedRecModes() || read.eventsOnly != eventsOnly) {
        // The filter changed while the lists were read: they are filtered again, as for a reply
        // arriving now.
        read.modes = m_Filter->GetCheckedRecModes();
        read.eventsOnly = eventsOnly;
        const int next = ++read.lastSerial;
        read.serial = next;
        read.current->store(next);
        auto job = [result = read.result, confs = read.confs, dayStart = read.dayStart, modes = read.modes,
                    eventsOnly] { TlDayRead::Filter(*result, confs, dayStart, modes, eventsOnly); };
        RunRead(next, std::move(job));
        return;
    }
    TlDayRead::Result result = std::move(*read.result);
    DropRead();
    TlDayRead::Take(result, m_Cells->Channels(), m_Cells->GetCount(), flag == CCF_REFRESH_DAY,
                    m_Playback->IsSyncMode(), m_Playback->IsReverse());
    m_ReqId = 0;
    Finish(true, flag, content);
    // The lists the channels held before; freed once the bars are drawn, so that the freeing
    // does not contend with the drawing for the records' shared texts.
    TlDayLoaderFile::FreeOffGuiThread(result);
}

void TlDayLoader::DropRead()
{
    Read &read = *m_Read;
    read.serial = 0;
    read.current->store(0);
    read.result.reset();
    read.owner.reset();
    read.confs.clear();
}

bool TlDayLoader::FinishRead()
{
    bool taken = false;
    // A take may start the read again (see TakeRead).
    while (m_Read->serial != 0) {
        TlDayLoaderFile::DayReadPool()->waitForDone();
        TakeRead(m_Read->serial);
        taken = true;
    }
    return taken;
}

void TlDayLoader::Finish(bool ok, CGI_CALLBACK_FLAG flag, const TlContentMap &content)
{
    emit SigLoaded(ok, flag, content);
    StopTimer();
    m_TimerId = startTimer(kDayRefreshMs, Qt::CoarseTimer);
    m_blLoaded = true;
    if (m_blRefreshPending) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_INFO, "redo CCF_REFRESH_DAY");
        Load(CCF_REFRESH_DAY);
    }
}

void TlDayLoader::UpdateFilteredRecInfoList(bool keep)
{
    TlRecData::FilterContext ctx;
    ctx.modeSelected = [this](int mode) { return m_Filter->IsRecModeChecked(mode); };
    ctx.dayStart = m_Start;
    ctx.eventsOnly = m_Filter->IsEventsOnly();
    ctx.sync = m_Playback->IsSyncMode();
    ctx.reverse = m_Playback->IsReverse();
    TlRecData::UpdateFilteredRecInfoList(m_Cells->Channels(), m_Cells->GetCount(),
                                         m_Cells->GetConf().channels, keep, ctx);
}

void TlDayLoader::OnTimerDue()
{
    if (m_TimerId != 0 && m_Playback->IsSeekable()) {
        Load(CCF_REFRESH_DAY);
    }
}

void TlDayLoader::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_TimerId) {
        OnTimerDue();
    }
}

void TlDayLoader::Abort()
{
    if (m_ReqId > 0) {
        AbortReq(m_ReqId);
    }
    m_ReqId = 0;
    DropRead();
}

void TlDayLoader::StopTimer()
{
    if (m_TimerId != 0) {
        killTimer(m_TimerId);
        m_TimerId = 0;
    }
}

void TlDayLoader::ResetState()
{
    m_blLoaded = false;
    m_blRefreshPending = false;
    m_Hours = 24;
    m_DstHour = 0;
}
