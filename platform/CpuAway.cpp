#include "platform/CpuAway.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>

#include <memory>

namespace CpuAwayFile {

// The set without cpu, when the thread may run on cpu and on another.
bool Without(int cpu, const cpu_set_t &set, cpu_set_t *away)
{
    if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &set) || CPU_COUNT(&set) < 2) {
        return false;
    }
    *away = set;
    CPU_CLR(cpu, away);
    return true;
}

struct Launch
{
    std::function<void()> work;
    cpu_set_t before;
    bool narrowed = false;
    // Whether the thread goes to the batch class at its start (the thread attributes cannot ask
    // for that class).
    bool batch = false;
    // Whether the thread runs behind the others (StartBehind).
    bool behind = false;
};

// Makes the calling thread kBehind steps nicer than it is, at most kLowest
// (on Linux a thread's niceness is its own: PRIO_PROCESS with 0 names the calling thread).
void GoBehind()
{
    constexpr int kBehind = 10;
    constexpr int kLowest = 19;
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, 0);
    if (errno == 0) {
        setpriority(PRIO_PROCESS, 0, std::min(kLowest, own + kBehind));
    }
}

void *Run(void *argument)
{
    std::unique_ptr<Launch> launch(static_cast<Launch *>(argument));
    if (launch->narrowed) {
        sched_setaffinity(0, sizeof(launch->before), &launch->before);
    }
    if (launch->batch) {
        const sched_param param = {};
        sched_setscheduler(0, SCHED_BATCH, &param);
    }
    if (launch->behind) {
        GoBehind();
    }
    launch->work();
    return nullptr;
}

}  // namespace CpuAwayFile

void CpuAway::Start(std::function<void()> work)
{
    StartOn(std::move(work), false);
}

void CpuAway::StartBehind(std::function<void()> work)
{
    StartOn(std::move(work), true);
}

void CpuAway::StartOn(std::function<void()> work, bool behind)
{
    using namespace CpuAwayFile;
    auto launch = std::make_unique<Launch>();
    launch->behind = behind;
    launch->work = std::move(work);
    CPU_ZERO(&launch->before);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    cpu_set_t away;
    if (sched_getaffinity(0, sizeof(launch->before), &launch->before) == 0 &&
        Without(Here(), launch->before, &away)) {
        launch->narrowed = pthread_attr_setaffinity_np(&attributes, sizeof(away), &away) == 0;
    }
    // Read on the starter: a thread of another class keeps the one it inherits.
    launch->batch = sched_getscheduler(0) == SCHED_OTHER;
    pthread_t thread;
    if (pthread_create(&thread, &attributes, &Run, launch.get()) == 0) {
        launch.release();
    } else {
        launch->work();
    }
    pthread_attr_destroy(&attributes);
}

int CpuAway::Here()
{
    return sched_getcpu();
}

CpuAway::CpuAway(int starterCpu)
{
    CPU_ZERO(&m_before);
    if (sched_getaffinity(0, sizeof(m_before), &m_before) != 0) {
        return;
    }
    cpu_set_t away;
    if (CpuAwayFile::Without(starterCpu, m_before, &away)) {
        m_narrowed = sched_setaffinity(0, sizeof(away), &away) == 0;
    }
    const sched_param param = {};
    m_batched = sched_getscheduler(0) == SCHED_OTHER && sched_setscheduler(0, SCHED_BATCH, &param) == 0;
}

CpuAway::~CpuAway()
{
    if (m_batched) {
        const sched_param param = {};
        sched_setscheduler(0, SCHED_OTHER, &param);
    }
    if (m_narrowed) {
        sched_setaffinity(0, sizeof(m_before), &m_before);
    }
}
