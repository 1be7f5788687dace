/*
 * Holds the state that the modules and threads of one player share, and passes their events to the
 * owner. Modules and threads are tracked as one bit per module flag, each mask with a matching
 * count. m_moduleLock guards registration, m_stateLock the threads, modes and settings, and
 * m_recordLock the recording information and frame fit. Code that needs the first two together
 * takes the module lock first. Owner callbacks run after these locks are released, and are skipped
 * when there is no owner.
 */
#include "media/GlobalInfoBase.h"

#include <QDir>
#include <QMetaObject>

#include <chrono>

#include "core/FileUtils.h"
#include "core/JournalSender.h"
#include "media/FrameMailbox.h"
#include "media/GlobalInfoOwner.h"
#include "media/LogThread.h"
#include "media/ModuleBase.h"
#include "platform/KnownFolders.h"

const char *const g_ModuleNames[MOD_TOTAL] = {"MOD_ACCESS",       "MOD_STREAM",        "MOD_DEMUX",
                                              "MOD_ACCESS_DEMUX", "MOD_DECODER_VIDEO", "MOD_DECODER_AUDIO",
                                              "MOD_VIDEO_OUT",    "MOD_AUDIO_OUT"};

// Exactly one known bit must be set: 0x4 gives 2, while 0, 0x3 or a bit past the last module gives
// -1, which the callers here ignore.
int ModuleIdFromFlag(unsigned int flag)
{
    for (int i = 0; i < MOD_TOTAL; ++i) {
        if (flag == (1u << i))
            return i;
    }
    return -1;
}

GlobalInfoBase::GlobalInfoBase(GlobalInfoOwner *owner, MEDIA_PLAYER_MODE mode)
    : m_owner(owner), m_playMode(mode)
{
    VideoFrameQt::RegisterMetaType();
    for (auto &slot : m_modules)
        slot = nullptr;
    // The owner hears nothing of modules and threads until SetNodify(true).
    m_notify = false;
    Reset();
}

GlobalInfoBase::~GlobalInfoBase()
{
    // Frames waiting for the repaint tick go with their owner.
    if (m_owner)
        FrameMailbox::Forget(m_owner);
    // Deleting null is harmless, so a player that never called CreateLogger needs no check.
    delete m_logger.exchange(nullptr);
}

// The first module registered under a flag stays until it is unregistered; another one is ignored,
// which keeps the count equal to the number of bits set. Only the pointer is stored, and this
// class never deletes the module.
void GlobalInfoBase::RegModule(unsigned int flag, ModuleBase *module)
{
    const int id = ModuleIdFromFlag(flag);
    if (id < 0)
        return;
    std::lock_guard<std::recursive_mutex> locker(m_moduleLock);
    if (m_moduleMask & (1 << id))
        return;
    m_moduleMask |= 1 << id;
    m_modules[id] = module;
    ++m_moduleCnt;
}

// Clears the slot before the owner is told, and passes on how many modules remain. With mask 0x5,
// flag 0x4 leaves 0x1 and the owner gets id 2 and count 1. A flag that is not registered changes
// nothing and is not reported.
void GlobalInfoBase::UnregModule(unsigned int flag)
{
    const int id = ModuleIdFromFlag(flag);
    if (id < 0)
        return;
    int count = 0;
    bool notify = false;
    {
        std::lock_guard<std::recursive_mutex> moduleLocker(m_moduleLock);
        if (!(m_moduleMask & (1 << id)))
            return;
        m_moduleMask &= ~(1 << id);
        m_modules[id] = nullptr;
        count = --m_moduleCnt;
        std::lock_guard<std::recursive_mutex> stateLocker(m_stateLock);
        notify = m_notify;
    }
    // Called with both locks released, so an owner that waits for another thread here does not
    // keep that thread from taking them.
    if (notify && m_owner)
        m_owner->ModuleUnReg(static_cast<MODULE_ID>(id), count);
}

void GlobalInfoBase::ModuleReady(unsigned int flag)
{
    const int id = ModuleIdFromFlag(flag);
    if (id < 0)
        return;
    bool notify;
    {
        std::lock_guard<std::recursive_mutex> locker(m_stateLock);
        notify = m_notify;
    }
    if (notify && m_owner)
        m_owner->ModuleReady(static_cast<MODULE_ID>(id));
}

// Threads are counted by flag, apart from the modules: a second start under the same flag adds
// nothing until ThreadDone clears the bit. Starts are not reported to the owner; only ends are.
void GlobalInfoBase::ThreadStart(unsigned int flag)
{
    VTRY_LOG(LOG_CATEG_GIB, LOG_LEVEL_DEBUG2, "ThreadStart(): Flag=[%X]", flag);
    const int id = ModuleIdFromFlag(flag);
    if (id < 0)
        return;
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    if (m_threadMask & (1 << id))
        return;
    m_threadMask |= 1 << id;
    ++m_threadCnt;
}

void GlobalInfoBase::ThreadDone(unsigned int flag)
{
    VTRY_LOG(LOG_CATEG_GIB, LOG_LEVEL_DEBUG2, "ThreadDone(): Flag=[%X]", flag);
    const int id = ModuleIdFromFlag(flag);
    if (id < 0)
        return;
    int count;
    bool notify;
    {
        std::lock_guard<std::recursive_mutex> locker(m_stateLock);
        if (!(m_threadMask & (1 << id)))
            return;
        m_threadMask &= ~(1 << id);
        count = --m_threadCnt;
        notify = m_notify;
    }
    // The count is of the threads still running, so 0 tells the owner that the last recorded one
    // has ended.
    if (notify && m_owner)
        m_owner->ThreadChg(count);
}

// Null means either an id out of range, which is logged, or a slot without a module.
ModuleBase *GlobalInfoBase::GetModule(MODULE_ID id)
{
    if (id < 0 || id >= MOD_TOTAL) {
        LogThread::EngineLog(GetLogger(), ELOG_LEVEL_ERROR, "media/GlobalInfoBase", __LINE__,
                             "Module ID:%d is out of range", static_cast<int>(id));
        return nullptr;
    }
    return m_modules[id];
}

int GlobalInfoBase::GetModuleCnt()
{
    std::lock_guard<std::recursive_mutex> locker(m_moduleLock);
    return m_moduleCnt;
}

int GlobalInfoBase::GetThreadCnt()
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_threadCnt;
}

void GlobalInfoBase::CreateModuleSts(int result)
{
    if (m_owner)
        m_owner->CheckCreateModuleSts(result);
}

// Switches the ModuleReady, ModuleUnReg and ThreadChg calls to the owner; CreateModuleSts does not
// look at it. The flag is read under the lock but the owner is called after it, so a call already
// past that check can still arrive once this has returned.
void GlobalInfoBase::SetNodify(bool notify)
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    m_notify = notify;
}

// Forgets the modules and threads without deleting, stopping or reporting them, and restarts the
// clock and the decoding watch. The play mode, stream settings, notify and abort flags, demuxer
// and cookie keep their values.
void GlobalInfoBase::Reset()
{
    std::lock_guard<std::recursive_mutex> moduleLocker(m_moduleLock);
    std::lock_guard<std::recursive_mutex> stateLocker(m_stateLock);
    m_moduleCnt = 0;
    m_threadCnt = 0;
    m_lastVdoPts = 0;
    m_moduleMask = 0;
    m_threadMask = 0;
    for (auto &slot : m_modules)
        slot = nullptr;
    m_clock.Reset();
    m_pictureDecoded = false;
    m_firstUndecodedMs = -1;
}

namespace GlobalInfoBaseFile {

// Shared by all players; null selects the steady clock.
std::atomic<GlobalInfoBase::NowFn> g_now{nullptr};

}  // namespace GlobalInfoBaseFile

void GlobalInfoBase::SetNowSource(NowFn now)
{
    GlobalInfoBaseFile::g_now = now;
}

// Milliseconds from an arbitrary start, so only differences mean anything. The steady clock does
// not jump when the system time is changed.
qint64 GlobalInfoBase::Now()
{
    if (const NowFn now = GlobalInfoBaseFile::g_now.load())
        return now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void GlobalInfoBase::NoteVideoDecoded(bool picture)
{
    if (picture) {
        m_pictureDecoded = true;
        return;
    }
    qint64 none = -1;
    // Succeeds only while the value is still -1, so later failures keep the time of the first.
    // With failures at 1000 and 1400, UndecodedForMs() gives 500 at 1500.
    m_firstUndecodedMs.compare_exchange_strong(none, Now());
}

// Zero once any picture has been decoded since Reset(), and also while no undecoded video has been
// noted.
qint64 GlobalInfoBase::UndecodedForMs() const
{
    const qint64 first = m_firstUndecodedMs.load();
    if (m_pictureDecoded || first < 0)
        return 0;
    return Now() - first;
}

void GlobalInfoBase::CreateLogger(const QString &name)
{
    QString root = GetRootPath();
    // The desktop client has no installation root of its own; its logs live in its data folder.
    if (root.isEmpty())
        root = KnownFolders::ClientDataFolder();
    const QString folder = root + QStringLiteral("/logs");
    QDir().mkpath(folder);
    LogThread *logger = new LogThread();
    logger->Start(folder + QStringLiteral("/") + name, QThread::InheritPriority);
    logger->AddLog(ELOG_LEVEL_BANNER, "======================= LOG START =======================");
    // The new logger is started and has its banner before it becomes visible to others. The one it
    // replaces, if any, is deleted here.
    delete m_logger.exchange(logger);
}

bool GlobalInfoBase::IsLiveview()
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_playMode == MEDIA_PLAYER_MODE_LIVEVIEW;
}

// Live view played through a buffer does not count as real time, although IsLiveview() is true for
// it.
bool GlobalInfoBase::IsRealTime()
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_playMode == MEDIA_PLAYER_MODE_LIVEVIEW && !m_lvInfo.liveBuffering;
}

void GlobalInfoBase::UpdatePlayMode(MEDIA_PLAYER_MODE mode)
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    m_playMode = mode;
}

bool GlobalInfoBase::IsSyncMode()
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_syncInfo.blSyncMode;
}

void GlobalInfoBase::UpdateSyncInfo(const SyncInfo &info)
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    m_syncInfo = info;
}

// Gives a default ClockRef unless sync mode is on and both reference times are set (-1 means
// unset). The two locks are taken one after the other, never nested, so they need no order between
// them.
ClockRef GlobalInfoBase::GetSyncClockRef()
{
    qint64 start;
    {
        std::lock_guard<std::mutex> locker(m_recordLock);
        start = m_recInfo.startTime;
    }
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    ClockRef ref;
    if (m_syncInfo.blSyncMode && m_syncInfo.sysRefTime != -1 && m_syncInfo.streamRefTime != -1) {
        ref.sysRef = m_syncInfo.sysRefTime;
        // The start time is in seconds and the reference in milliseconds; the result counts from
        // the recording's start. A start of 100 and a reference of 105000 give 5000.
        ref.streamRef = m_syncInfo.streamRefTime - start * 1000;
    }
    return ref;
}

// The clock's delay is set only when the player is already in live view mode and the stream is
// buffered; a later UpdatePlayMode() does not set it. Otherwise the clock keeps the delay it has.
void GlobalInfoBase::SetLvInfo(const LiveviewInfo &info)
{
    bool buffered;
    int seconds;
    {
        std::lock_guard<std::recursive_mutex> locker(m_stateLock);
        m_lvInfo = info;
        buffered = m_playMode == MEDIA_PLAYER_MODE_LIVEVIEW && info.liveBuffering;
        seconds = info.liveBufferingSec;
    }
    if (buffered)
        m_clock.SetOutputDelay(seconds * 1000);
}

LiveviewInfo GlobalInfoBase::GetLvInfo() const
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_lvInfo;
}

void GlobalInfoBase::SetRecInfo(const RecordingInfo &info)
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    m_recInfo = info;
}

RecordingInfo GlobalInfoBase::GetRecInfo() const
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    return m_recInfo;
}

void GlobalInfoBase::SetFrameFit(const VideoFrameFit &fit)
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    m_frameFit = fit;
}

VideoFrameFit GlobalInfoBase::GetFrameFit() const
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    return m_frameFit;
}

// Frames per second, rounded up: 251 frames in 10 seconds give (251 + 9) / 10 = 26, and 250 give
// 25. An empty or negative span gives 0 instead of a division by zero.
int GlobalInfoBase::GetFps()
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    const int span = m_recInfo.stopTime - m_recInfo.startTime;
    if (span <= 0)
        return 0;
    return (m_recInfo.frameCount + span - 1) / span;
}

void GlobalInfoBase::SetAbort(bool abort)
{
    {
        // The lock is held through the demuxer's Abort(), so a SetDemux() from another thread
        // waits until that call is over.
        std::lock_guard<std::recursive_mutex> locker(m_stateLock);
        m_abort = abort;
        if (abort && m_demux)
            m_demux->Abort();
    }
    if (!abort)
        return;
    // While a file or URL is being opened no demuxer exists yet: the access's blocked read
    // (an HTTP body that stalls) ends through the access itself. The module lock keeps it from
    // being unregistered, and so deleted, meanwhile.
    std::lock_guard<std::recursive_mutex> locker(m_moduleLock);
    if (ModuleBase *access = m_modules[MOD_ACCESS])
        access->Abort();
}

bool GlobalInfoBase::GetAbort()
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_abort;
}

// The pointer is borrowed. It has to be replaced or cleared before the demuxer is deleted, because
// SetAbort() calls through it.
void GlobalInfoBase::SetDemux(ModuleBase *demux)
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    m_demux = demux;
}

ModuleBase *GlobalInfoBase::GetDemux()
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_demux;
}

bool GlobalInfoBase::IsOnlySpeakerAdoStream() const
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_lvInfo.speakerOnly;
}

bool GlobalInfoBase::IsVoStepNext()
{
    // Held during the call, so the video output cannot be unregistered in the middle of it.
    // Without a video output the answer is false.
    std::lock_guard<std::recursive_mutex> locker(m_moduleLock);
    ModuleBase *videoOut = m_modules[MOD_VIDEO_OUT];
    return videoOut && videoOut->IsStepNext();
}

void GlobalInfoBase::SetLastVdoPts(int sessionId, long long ptsMs)
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    // A time stamp from another session is dropped, so a late picture from before a session change
    // cannot overwrite the current position.
    if (m_clock.IsSameSession(sessionId))
        m_lastVdoPts = ptsMs;
}

qint64 GlobalInfoBase::GetLastVdoPts()
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_lastVdoPts;
}

void GlobalInfoBase::SetDropFrameSupported(DROP_BLOCK_MODE mode)
{
    {
        std::lock_guard<std::recursive_mutex> locker(m_stateLock);
        m_dropMode = mode;
    }
    // The clock keeps its own copy of the mode, so both must be set together; it is called after
    // the state lock is released.
    m_clock.SetPtsDelayAdjustMode(mode);
}

DROP_BLOCK_MODE GlobalInfoBase::IsDropFrameSupported()
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_dropMode;
}

void GlobalInfoBase::SetCookie(const QString &cookie)
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    m_cookie = cookie;
}

QString GlobalInfoBase::GetCookie() const
{
    std::lock_guard<std::recursive_mutex> locker(m_stateLock);
    return m_cookie;
}

void GlobalInfoBase::DisplayVideoFrame(QSharedPointer<VideoFrameQt> frame)
{
    if (!m_owner)
        return;
    // A call of the owner's own (FrameMailbox), queued to its thread with the owner as the
    // context: once the owner is gone the call (and the frame it holds) is dropped with the
    // owner's events. Not by name: each frame would look the slot up and copy its argument
    // through the meta-type system.
    FrameMailbox::Post(m_owner, std::move(frame), m_framesMayWait.load(std::memory_order_relaxed));
}

// Runs at once on the owner's thread and is queued from any other. The method is looked up by
// name, so a renamed signal fails only at run time.
void GlobalInfoBase::NotifyFirstDisplay()
{
    if (m_owner)
        QMetaObject::invokeMethod(m_owner, "SigFirstFrameDisplayed", Qt::AutoConnection);
}

void GlobalInfoBase::RawImageSizeChanged()
{
    if (m_owner)
        QMetaObject::invokeMethod(m_owner, "SlotRawImageSizeChanged", Qt::AutoConnection);
}

// Without an owner the channel is 0.
int GlobalInfoBase::GetVdecChnId()
{
    return m_owner ? m_owner->GetVdecChnId() : 0;
}
