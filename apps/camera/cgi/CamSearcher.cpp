/*
 * Runs one camera search at a time as a chain of requests, each sent after the reply to the one
 * before. StartSearch leads through StartCallback to SlotFetchCameraInfo, and InfogetCallback then
 * either arms m_timer for the next poll or ends the search. ReadPage turns a reply into a Page,
 * and EmitCamData passes on the cameras whose key is new. ResetToNormal clears the state of the
 * running search, while the found keys, the poll count and the cut flag last until the next
 * StartSearch.
 */
#include "apps/camera/cgi/CamSearcher.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <mutex>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"

// One bound for a list of cameras, whichever way they come.
static_assert(CamSearcher::kMaxCameras == BorvWebApiStore::kMaxRecords, "the camera list's bound");

namespace CamSearcherFile {
const QString kSearchApi = QStringLiteral("BORV.Vantory.Camera.Search");

// The static initialiser starts the timer once, on the first call, even when threads race for it.
// Values count from that call, so only the difference between two of them has a meaning.
qint64 MonotonicMs()
{
    static QElapsedTimer timer;
    static const bool started = (timer.start(), true);
    Q_UNUSED(started);
    return timer.elapsed();
}

// A member present with another type than its own makes the result no camera.
bool HasTypes(const Json::Value &cam)
{
    for (const char *text : {"vendor", "model", "ip", "mac"}) {
        const Json::Value *member = VTRYJson::FindMember(cam, text);
        if (member && !member->isString()) {
            return false;
        }
    }
    const Json::Value *port = VTRYJson::FindMember(cam, "port");
    // A port of 554 passes and the text "554" does not. A missing member passes here, as it does
    // in the checks around this one.
    if (port && !port->isIntegral()) {
        return false;
    }
    const Json::Value *native = VTRYJson::FindMember(cam, "blNativeIntegrated");
    return !native || native->isBool();
}

std::mutex g_hookMutex;
std::function<void()> g_readHook;

// The hook is copied under the lock and called outside it, so a hook may itself call SetReadHook
// without a deadlock on g_hookMutex.
void RunReadHook()
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_readHook;
    }
    if (hook)
        hook();
}

// One "GetInfo" reply read: the running total, whether the search goes on, and its cameras (each
// with the key that tells it from another) in reply order, at most kMaxCameras.
class Page : public WebApiPrepared
{
public:
    int count = 0;
    bool searching = true;
    QList<QPair<QString, CamSearchData>> cameras;
};

// The result is const once returned, so one thread can fill it and another read it later without a
// lock.
std::shared_ptr<const Page> ReadPage(const Json::Value &data)
{
    RunReadHook();
    auto page = std::make_shared<Page>();
    // The running total of cameras found; a negative one counts as none.
    page->count = std::max(0, JsonIn(data, "camCount", 0));
    page->searching = JsonIn(data, "searchStatus", true);
    // Only the list's own elements, never more than the total: an absurd count costs nothing.
    const Json::Value &cameras = VTRYJson::MemberOrNull(data, "camList");
    if (!cameras.isArray())
        return page;
    // ArrayIndex is unsigned, so this relies on the total having been raised to 0 above: -1 would
    // turn into a huge bound. With a total of 3 and a list of 5 elements, the first 3 are looked
    // at.
    const Json::ArrayIndex shown = std::min<Json::ArrayIndex>(cameras.size(), Json::ArrayIndex(page->count));
    for (Json::ArrayIndex i = 0; i < shown && page->cameras.size() < CamSearcher::kMaxCameras; ++i) {
        const Json::Value &cam = cameras[i];
        // Only a camera object with its members' own types is a camera; anything else is skipped.
        if (!cam.isObject() || !HasTypes(cam))
            continue;
        const CamSearchData camera = CamSearchData::FromJson(cam);
        if (camera.vendor.isEmpty() && camera.ip.isEmpty())
            continue;
        // The line feeds keep neighbouring members apart: vendor "AB" with model "C" differs from
        // vendor "A" with model "BC". The native integration flag is not part of the key, so a
        // camera that differs only in it counts as seen.
        const QString key = camera.vendor + QLatin1Char('\n') + camera.model + QLatin1Char('\n') + camera.ip +
                            QLatin1Char('\n') + QString::number(camera.port) + QLatin1Char('\n') + camera.mac;
        page->cameras.append(qMakePair(key, camera));
    }
    return page;
}

// The poll's reply callback: its cameras are read on the parse thread.
class PollCallback : public BorvWebApiCallbackAdapter<CamSearcher>
{
public:
    explicit PollCallback(CamSearcher *searcher)
        : BorvWebApiCallbackAdapter<CamSearcher>(searcher, &CamSearcher::InfogetCallback)
    {
    }
    void Prepare(WebApiInfo &info) override
    {
        // Without reply JSON nothing is prepared, and InfogetCallback falls back to its own
        // reading if the request succeeded.
        if (const QSharedPointer<Json::Value> data = info.GetReplyJson())
            info.SetPrepared(ReadPage(*data));
    }
};
}  // namespace CamSearcherFile
using CamSearcherFile::kSearchApi;

void CamSearcher::SetReadHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(CamSearcherFile::g_hookMutex);
    CamSearcherFile::g_readHook = std::move(hook);
}

CamSearcher::CamSearcher(QObject *parent) : QObject(parent), m_clock(CamSearcherFile::MonotonicMs)
{
    // Single shot, because each reply arms the next poll itself: a slow server never has two polls
    // of one search pending.
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CamSearcher::SlotFetchCameraInfo);
}

CamSearcher::~CamSearcher()
{
    // The timer is cut off first, so no poll can start while the object goes away. AbortSearch
    // still emits SigAbortSearch here if a search is running.
    disconnect(&m_timer, nullptr, this, nullptr);
    m_timer.stop();
    AbortSearch();
}

// Leaves m_seen, m_polls and m_cut alone, so GetFoundCount and IsCut still answer for a search
// that has ended.
void CamSearcher::ResetToNormal()
{
    m_pid = -1;
    m_offset = 0;
    m_pollParams = Json::Value();
    m_reqId = 0;
}

void CamSearcher::StartSearch()
{
    AbortSearch();
    // Cleared only after the abort, so slots of SigAbortSearch can still read the dropped search's
    // count.
    m_seen.clear();
    m_polls = 0;
    m_cut = false;
    m_startedAt = m_clock();
    emit SigStartSearch();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending start");
    m_reqId = SendWebApi(kSearchApi, QStringLiteral("Start"), 1, 0, Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<CamSearcher>(this, &CamSearcher::StartCallback)));
}

void CamSearcher::AbortSearch()
{
    m_timer.stop();
    if (m_reqId != 0) {
        // Only a positive id is handed to AbortReq, but any id other than 0 counts as a running
        // search and brings the signal.
        if (m_reqId > 0) {
            AbortReq(m_reqId);
        }
        m_reqId = 0;
        emit SigAbortSearch();
    }
    ResetToNormal();
}

bool CamSearcher::HandleStartResult(bool success, const Json::Value &data)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Start cam search FAIL");
        return false;
    }
    m_pid = JsonIn(data, "pid", -1);
    // A missing "pid" reads as -1 and fails here, while 0 is a valid process id.
    if (m_pid < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cannot get search process id");
        return false;
    }
    return true;
}

void CamSearcher::StartCallback(bool success, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cam search start callback, cgi succuess = '%d'",
             int(success));
    if (HandleStartResult(success, data)) {
        m_offset = 0;
        SlotFetchCameraInfo();
        return;
    }
    // The reset comes before the signal, so a slot sees IsSearching false and may start a new
    // search at once; nothing after the emit touches its state.
    ResetToNormal();
    emit SigFinishSearch();
}

// Asked only after a reply that says the search goes on, so a slow reply can carry a search past
// the time bound. The 600th poll is still sent and its cameras are reported before the poll bound
// ends the search.
bool CamSearcher::AtBound() const
{
    return m_seen.size() >= kMaxCameras || m_polls >= kMaxPolls || m_clock() - m_startedAt >= kMaxSearchMs;
}

void CamSearcher::SlotFetchCameraInfo()
{
    ++m_polls;
    m_pollParams = Json::Value(Json::objectValue);
    m_pollParams["target"] = "all";
    m_pollParams["pid"] = m_pid;
    m_pollParams["offset"] = m_offset;
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Cam search getinto param = '%s'",
                 VTRYJson::Write(m_pollParams).c_str());
    }
    m_reqId = SendWebApi(kSearchApi, QStringLiteral("GetInfo"), 1, 0, m_pollParams,
                         QSharedPointer<BorvWebApiCallback>(new CamSearcherFile::PollCallback(this)));
}

void CamSearcher::InfogetCallback(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Cam search infoget callback, cgi succuess = '%d'",
             int(success));
    if (success) {
        // Read on the parse thread when the reply came from the poll; read here when handed in.
        const WebApiInfo *delivering = BorvWebApiCallback::Delivering();
        // The cast gives null when nothing or something other than a Page was prepared, which
        // leads to the reading below.
        std::shared_ptr<const CamSearcherFile::Page> page =
            delivering ? std::dynamic_pointer_cast<const CamSearcherFile::Page>(delivering->GetPrepared()) : nullptr;
        if (!page)
            page = CamSearcherFile::ReadPage(data);
        // After a total of 12 the next poll sends offset 12, so the server can leave out the
        // cameras already listed.
        m_offset = page->count;
        for (const auto &camera : page->cameras) {
            if (m_seen.size() >= kMaxCameras)
                break;
            EmitCamData(camera.first, camera.second);
        }
        if (page->searching) {
            if (!AtBound()) {
                m_timer.start();
                return;
            }
            // Set only while the server would have gone on: a last reply that happens to fill the
            // camera bound is no cut.
            m_cut = true;
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Cam search ended at its bound: %d cameras, %d polls, %lld ms",
                     int(m_seen.size()), m_polls, static_cast<long long>(m_clock() - m_startedAt));
        }
    }
    // A failed poll lands here too and ends the search as finished, keeping the cameras reported
    // so far.
    ResetToNormal();
    emit SigFinishSearch();
}

void CamSearcher::EmitCamData(const QString &key, const CamSearchData &data)
{
    if (m_seen.contains(key)) {
        return;
    }
    // Inserted before the signal, so GetFoundCount already includes this camera when a slot asks.
    m_seen.insert(key);
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
                 "Cam search found, vendor = '%s', model = '%s', ip = '%s', port = '%d', mac = '%s', "
                 "nativeIntegrated = '%d'",
                 qUtf8Printable(data.vendor), qUtf8Printable(data.model), qUtf8Printable(data.ip), data.port,
                 qUtf8Printable(data.mac), int(data.nativeIntegrated));
    }
    emit SigCamFound(data);
}
