/*
 * Keeps a module's type and ready bits in one atomic word and reports registration, readiness and
 * thread ends to the engine context, when there is one. The type has to be set first, because its
 * one-bit mask identifies the module in these reports. A worker can start only once the module is
 * ready. The end of a counted thread is reported by its own loop or, failing that, by a notice set
 * before the start.
 */
#include "media/ModuleBase.h"

#include "media/BaseThread.h"
#include "media/GlobalInfoBase.h"
#include "media/LogThread.h"

#define MODULE_LOG(level, ...)                                                                        \
    LogThread::EngineLog(m_info ? m_info->GetLogger() : nullptr, level, "media/ModuleBase", __LINE__, \
                         __VA_ARGS__)

ModuleBase::ModuleBase(const char *name, GlobalInfoBase *info)
    : m_name(name ? QString::fromUtf8(name) : QString()), m_info(info), m_creator(QThread::currentThread())
{
}

ModuleBase::~ModuleBase() = default;

void ModuleBase::MoveQTObject2Thread(QThread *)
{
}

void ModuleBase::ReleaseQTObject()
{
}

void ModuleBase::Abort()
{
}

bool ModuleBase::IsStepNext()
{
    return false;
}

// The id must lie in 0..7 to stay within the 8 type bits: id 2 sets 0x400, which GetTypeMask
// shifts back to 0x4. The bit is ORed in, so a second call with another id would leave both set.
void ModuleBase::SetModuleType(MODULE_ID id)
{
    m_flags |= (1u << id) << 8;
}

void ModuleBase::ClearModReady()
{
    m_flags &= ~MODULE_FLAG_READY;
}

void ModuleBase::RegModule()
{
    if (m_info)
        m_info->RegModule(GetTypeMask(), this);
}

void ModuleBase::SetModReady()
{
    // Sets the bit and returns the old flags in one step, so of two callers at once only one
    // reports the module ready.
    const unsigned int before = m_flags.fetch_or(MODULE_FLAG_READY);
    if (before & MODULE_FLAG_READY) {
        MODULE_LOG(ELOG_LEVEL_WARNING, "[%S] ready set to ready", m_name.toUtf8().constData());
        return;
    }
    if (m_info)
        m_info->ModuleReady(GetTypeMask());
}

void ModuleBase::UnregModule()
{
    // Read before the bits are cleared below, as the context needs the mask to know which module
    // leaves. A second call finds 0 and ends in the error branch.
    const unsigned int mask = GetTypeMask();
    if (!mask) {
        MODULE_LOG(ELOG_LEVEL_ERROR, "Can't unregister Module[%S] for its type is unknown...",
                   m_name.toUtf8().constData());
        return;
    }
    m_flags &= ~MODULE_FLAG_TYPE_MASK;
    if (m_info)
        m_info->UnregModule(mask);
}

ThreadModuleBase::ThreadModuleBase(const char *name, GlobalInfoBase *info)
    : ModuleBase(name, info), m_clock(info ? info->GetClock() : nullptr)
{
}

ThreadModuleBase::~ThreadModuleBase() = default;

int ThreadModuleBase::ThreadStart()
{
    if (!m_thread) {
        MODULE_LOG(ELOG_LEVEL_ERROR, "Thread Object is NULL...");
        return MODULE_THREAD_FAILED;
    }
    if (!IsReady()) {
        MODULE_LOG(ELOG_LEVEL_ERROR, "Module[%S] is not Opened...", m_name.toUtf8().constData());
        return MODULE_THREAD_FAILED;
    }
    if (m_thread->isRunning()) {
        MODULE_LOG(ELOG_LEVEL_WARNING, "Thread already existence...");
        return MODULE_THREAD_SUCCESS;
    }
    const unsigned int mask = GetTypeMask();
    // Marked and counted before Start, since a short loop could reach ThreadDone before Start
    // returns, and its end would then be reported ahead of its start.
    m_threadCounted = true;
    if (m_info)
        m_info->ThreadStart(mask);
    // A thread stopped before its loop began (a module deleted right after its start) skips
    // the loop and with it ThreadDone: its end is reported all the same, or the player would
    // count it as running for ever and never stop.
    m_thread->SetEndNotice([this, mask] { ReportUncountedEnd(mask); });
    m_thread->Start(m_name, QThread::LowPriority);
    return MODULE_THREAD_SUCCESS;
}

int ThreadModuleBase::ThreadStop()
{
    if (!m_thread) {
        MODULE_LOG(ELOG_LEVEL_ERROR, "Thread Object is NULL...");
        return MODULE_THREAD_FAILED;
    }
    if (!m_thread->isRunning()) {
        MODULE_LOG(ELOG_LEVEL_WARNING, "Thread already Stopped...");
        return MODULE_THREAD_SUCCESS;
    }
    m_thread->Destroy();
    return MODULE_THREAD_SUCCESS;
}

void ThreadModuleBase::ThreadDone()
{
    // Cleared before the report, so that the end notice finds false and does not report the same
    // end twice.
    m_threadCounted = false;
    if (m_info)
        m_info->ThreadDone(GetTypeMask());
}

void ThreadModuleBase::ReportUncountedEnd(unsigned int mask)
{
    // The type mask is taken at the start: a module being deleted has unregistered already.
    if (m_threadCounted.exchange(false) && m_info)
        m_info->ThreadDone(mask);
}

int ThreadModuleBase::MarkDestroyWhenDone()
{
    // The bit is set before the event, so a loop woken by it already sees the request.
    m_flags |= MODULE_FLAG_DESTROY_WHEN_DONE;
    if (m_thread)
        m_thread->TrigEvent();
    return MODULE_THREAD_SUCCESS;
}
