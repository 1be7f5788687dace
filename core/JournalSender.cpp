#include "core/JournalSender.h"

#include <QThread>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

#include "core/JournalConfigurer.h"
#include "core/JournalFolding.h"
#include "core/JournalRotator.h"
#include "core/JournalUtils.h"
#include "core/JournalWriter.h"

namespace JournalSenderPriv {

// The journal mutex: process-wide, recursive, constant-initialised (it exists before any
// static constructor runs).
std::recursive_mutex g_journalMutex;

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

// Builds the fixed part of a line with plain copies: formatting it with snprintf cost about as
// much as the rest of the line. Never writes at or past end.
class LineBuilder
{
public:
    LineBuilder(char *begin, char *end) : m_pos(begin), m_end(end) {}
    void Add(const char *text, size_t length)
    {
        const size_t room = static_cast<size_t>(m_end - m_pos);
        const size_t n = length < room ? length : room;
        std::memcpy(m_pos, text, n);
        m_pos += n;
    }
    void Add(const char *text) { Add(text, std::strlen(text)); }
    void Add(char c) { Add(&c, 1); }
    void AddNumber(long value, int minDigits)
    {
        char digits[24];
        int n = 0;
        unsigned long rest =
            value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        do {
            digits[n++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0 || n < minDigits);
        if (value < 0)
            Add('-');
        while (n > 0)
            Add(digits[--n]);
    }
    size_t Length(const char *begin) const { return static_cast<size_t>(m_pos - begin); }

private:
    char *m_pos;
    char *m_end;
};

// The calling thread's name in UTF-8, kept per thread and converted again only when the name
// changed. The store is trivially destructible on purpose: a thread_local with a destructor is
// entered, at the thread's first line, in the C++ runtime's list of thread-exit destructors,
// which takes the dynamic loader's lock; a thread (the GUI thread among them) then waits there
// while another thread loads a library. Zero-initialised, it holds the empty name.
struct ThreadNameStore
{
    static constexpr int kUnits = 64;
    char16_t utf16[kUnits];
    int units;
    // Each UTF-16 unit takes at most three bytes of UTF-8.
    char utf8[kUnits * 3];
    int bytes;
};
thread_local ThreadNameStore t_threadName;

struct NameBytes
{
    const char *data;
    int size;
};

// A name longer than the store is converted into `spill` for each line.
NameBytes ThreadName(QByteArray &spill)
{
    ThreadNameStore &store = t_threadName;
    const QString current = QThread::currentThread()->objectName();
    const int units = current.size();
    if (units > ThreadNameStore::kUnits) {
        spill = current.toUtf8();
        return {spill.constData(), spill.size()};
    }
    const size_t unitBytes = static_cast<size_t>(units) * sizeof(char16_t);
    if (units != store.units || std::memcmp(store.utf16, current.utf16(), unitBytes) != 0) {
        const QByteArray utf8 = current.toUtf8();
        std::memcpy(store.utf16, current.utf16(), unitBytes);
        std::memcpy(store.utf8, utf8.constData(), static_cast<size_t>(utf8.size()));
        store.units = units;
        store.bytes = utf8.size();
    }
    return {store.utf8, store.bytes};
}

long long (*g_foldClock)() = nullptr;

// The folding state of the one sender, under the journal mutex: the last written line from its
// thread field on (no newline), when it was written, and how many copies were folded since.
struct FoldState
{
    std::string key;
    long long startMs = 0;
    int count = 0;
    // Copies written in the current window.
    int written = 0;
};
FoldState g_fold;
// The stamp of the last line formatted (for a line written outside a call of the sender).
char g_lastStamp[80] = {};

long long MonotonicMs()
{
    if (g_foldClock)
        return g_foldClock();
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Writes the folded copies of the last written line as one line.
void FlushFolded(const char *stamp, JournalWriter *writer)
{
    if (g_fold.count <= 0)
        return;
    std::string line;
    line.reserve(g_fold.key.size() + 64);
    line += '[';
    line += stamp;
    line += "] ";
    line += g_fold.key;
    if (g_fold.count > 1) {
        char count[48];
        std::snprintf(count, sizeof count, " (repeated %d times)", g_fold.count);
        line += count;
    }
    line += '\n';
    g_fold.count = 0;
    writer->WriteJournal(line.c_str());
}

// Writes the line of `offset` bytes in buffer (its newline added here), or folds it into the
// run of the last written line; the part from keyStart on is what repeats compare.
void WriteOrFold(char *buffer, int offset, size_t keyStart, const char *stamp, JournalWriter *writer)
{
    const char *key = buffer + keyStart;
    const size_t keyLength = static_cast<size_t>(offset) - keyStart;
    const long long now = MonotonicMs();
    const bool same = g_fold.key.size() == keyLength && std::memcmp(g_fold.key.data(), key, keyLength) == 0;
    const bool inWindow = same && now - g_fold.startMs < JournalFolding::kWindowMs;
    if (inWindow && g_fold.written < JournalFolding::kWrittenPerWindow) {
        // A pair is written as it comes; only a flood is folded.
        ++g_fold.written;
        buffer[offset] = '\n';
        buffer[offset + 1] = '\0';
        writer->WriteJournal(buffer);
        return;
    }
    if (inWindow) {
        ++g_fold.count;
        return;
    }
    if (same && g_fold.count > 0) {
        // This copy stands for itself and the folded ones.
        const int room = JournalSender::kLineBufferSize - 2 - offset;
        const int added = std::snprintf(buffer + offset, static_cast<size_t>(room + 1),
                                        " (repeated %d times)", g_fold.count + 1);
        offset += Clamp(added, 0, room);
    } else {
        FlushFolded(stamp, writer);
        g_fold.key.assign(key, keyLength);
    }
    g_fold.count = 0;
    g_fold.written = 1;
    g_fold.startMs = now;
    buffer[offset] = '\n';
    buffer[offset + 1] = '\0';
    writer->WriteJournal(buffer);
}

}  // namespace JournalSenderPriv

using JournalSenderPriv::g_journalMutex;

void JournalFolding::SetClock(long long (*clock)())
{
    JournalSenderPriv::g_foldClock = clock;
}

void JournalFolding::Break()
{
    std::lock_guard<std::recursive_mutex> lock(g_journalMutex);
    JournalSender *sender = JournalSender::GetInstance();
    if (sender && sender->Writer()) {
        JournalSenderPriv::FlushFolded(JournalSenderPriv::g_lastStamp, sender->Writer());
    }
    JournalSenderPriv::g_fold = JournalSenderPriv::FoldState();
}

std::atomic<JournalSender *> JournalSender::s_instance{nullptr};
std::atomic<int> JournalSender::s_holds{0};

JournalSender::JournalSender(const QString &identifier)
    : m_identifier(identifier), m_buffer(new char[kLineBufferSize])
{
    m_buffer[0] = '\0';
}

JournalSender::~JournalSender()
{
    Deactivate();
    delete m_configurer;
    m_configurer = nullptr;
    delete[] m_buffer;
}

void JournalSender::CreateInstance(const QString &identifier)
{
    if (GetInstance())
        return;
    std::lock_guard<std::recursive_mutex> lock(g_journalMutex);
    if (GetInstance())
        return;
    auto *sender = new JournalSender(identifier);
    // Initialised before it is published, so that threads which find the instance also find
    // its configurer.
    sender->Init();
    s_instance.store(sender, std::memory_order_release);
}

void JournalSender::FreeInstance()
{
    JournalSender *sender = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(g_journalMutex);
        sender = s_instance.exchange(nullptr, std::memory_order_seq_cst);
    }
    // A thread that found the instance before it was withdrawn may still be reading its
    // configurer: wait for those holds (lines of a few microseconds; holds taken from now on
    // find no instance). Deleted outside the journal mutex: deleting the rotator waits for its
    // thread, which may be writing a line. Lines that race with the release are dropped.
    while (sender && s_holds.load(std::memory_order_seq_cst) != 0)
        std::this_thread::yield();
    delete sender;
}

bool JournalSender::LogEnabled(const LOG_CATEG &category, const LOG_LEVEL &level)
{
    const Hold sender;
    return sender && sender->CheckLogLevel(category, level);
}

void JournalSender::Init()
{
    const QByteArray identifier = m_identifier.toUtf8();
    JournalPrintf(LOG_CATEG_JOURNAL, LOG_LEVEL_NOTICE, __FILE__, __LINE__, __func__,
                  "Initing journal sender with identifier [%s]", identifier.constData());
    m_configurer = new JournalConfigurer(this, m_identifier);
    connect(m_configurer, &JournalConfigurer::SigConfigChanged, this, &JournalSender::SlotConfigChanged,
            Qt::QueuedConnection);
    if (m_configurer->GetEnable())
        Activate();
}

void JournalSender::Activate()
{
    if (m_active.load())
        return;
    const QString tempDir = m_configurer->GetJournalTempDir();
    const QString storeDir = m_configurer->GetJournalStoreDir();
    auto *writer = new JournalWriter(this, tempDir);
    auto *rotator = new JournalRotator(this);
    rotator->SetRotateSourceAndDestination(tempDir, storeDir);
    connect(rotator, &JournalRotator::SigStopJournalWriter, writer, &JournalWriter::Stop);
    connect(rotator, &JournalRotator::SigRestartJournalWriter, writer, &JournalWriter::Restart);
    connect(writer, &JournalWriter::SigStopped, rotator, &JournalRotator::SigWriterStopped);
    std::lock_guard<std::recursive_mutex> lock(g_journalMutex);
    m_writer = writer;
    m_rotator = rotator;
    // A new journal starts with nothing to fold into.
    JournalSenderPriv::g_fold = JournalSenderPriv::FoldState();
    m_active.store(true);
}

void JournalSender::Deactivate()
{
    JournalWriter *writer = nullptr;
    JournalRotator *rotator = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(g_journalMutex);
        if (!m_active.load())
            return;
        JournalSenderPriv::FlushFolded(m_stamp, m_writer);
        m_active.store(false);
        writer = m_writer;
        rotator = m_rotator;
        m_writer = nullptr;
        m_rotator = nullptr;
    }
    delete rotator;
    delete writer;
}

void JournalSender::SlotConfigChanged()
{
    const bool enabled = m_configurer->GetEnable();
    const bool active = m_active.load();
    if (!active && !enabled)
        return;
    if (active && enabled && m_writer && m_writer->GetWriteDir() == m_configurer->GetJournalTempDir())
        return;
    if (active)
        Deactivate();
    if (enabled) {
        Activate();
        RestartTimers();
    }
}

bool JournalSender::CheckLogLevel(const LOG_CATEG &category, const LOG_LEVEL &level)
{
    return m_configurer && m_configurer->GetLevel(category) >= level;
}

void JournalSender::RestartTimers()
{
    JournalPrintf(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, __FILE__, __LINE__, __func__,
                  "Journal sender restart timers");
    m_configurer->RestartConfigPolling();
    std::lock_guard<std::recursive_mutex> lock(g_journalMutex);
    if (!m_active.load())
        return;
    m_writer->RestartTimers();
    m_rotator->RestartPollingTimer();
}

void JournalSender::JournalPrintf(const LOG_CATEG &category, const LOG_LEVEL &level, const char *file,
                                  const int &line, const char *function, const char *format, ...)
{
    using JournalSenderPriv::Clamp;
    // The level test comes first and touches only the configuration: a dropped line costs
    // no formatting and no journal mutex. The configuration's own locks are never taken while
    // the journal mutex is held, so components may log while holding them.
    if (!m_active.load(std::memory_order_acquire) || !m_configurer)
        return;
    if (level > m_configurer->GetLevel(category))
        return;
    const JOURNAL_TIME_UNIT unit = m_configurer->GetTimeUnit();
    QByteArray longName;
    const JournalSenderPriv::NameBytes threadName = JournalSenderPriv::ThreadName(longName);

    std::lock_guard<std::recursive_mutex> lock(g_journalMutex);
    // A line that raced with FreeInstance finds another (or no) instance and is dropped.
    if (s_instance.load(std::memory_order_acquire) != this)
        return;
    if (!m_active.load())
        return;

    m_offset = 0;
    // Local time, formatted by hand and once a second: the Qt date formatter costs more than
    // the rest of a line.
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec != m_stampSecond) {
        struct tm local;
        localtime_r(&now.tv_sec, &local);
        std::snprintf(m_stamp, sizeof m_stamp, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                      local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        m_stampSecond = now.tv_sec;
    }
    const char *fileName = file ? file : "";
    if (const char *slash = std::strrchr(fileName, '/'))
        fileName = slash + 1;

    const int maxText = kLineBufferSize - 2;  // room for the newline and the NUL
    // "[stamp] [thread] [category/level] file:line:function(): "
    JournalSenderPriv::LineBuilder prefix(m_buffer, m_buffer + maxText);
    prefix.Add('[');
    prefix.Add(m_stamp);
    if (unit == JOURNAL_TIME_UNIT_MILLISECOND) {
        prefix.Add('.');
        prefix.AddNumber(now.tv_nsec / 1000000, 3);
    }
    const size_t keyStart = prefix.Length(m_buffer) + 2;  // the thread field's "["
    prefix.Add("] [", 3);
    prefix.Add(threadName.data, static_cast<size_t>(threadName.size));
    prefix.Add("] [", 3);
    prefix.Add(JournalUtils::CategoryName(category));
    prefix.Add('/');
    prefix.Add(JournalUtils::LevelName(level));
    prefix.Add("] ", 2);
    prefix.Add(fileName);
    prefix.Add(':');
    prefix.AddNumber(line, 1);
    prefix.Add(':');
    prefix.Add(function ? function : "");
    prefix.Add("(): ", 4);
    m_offset = static_cast<int>(prefix.Length(m_buffer));

    va_list args;
    va_start(args, format);
    m_lastLength = std::vsnprintf(m_buffer + m_offset, static_cast<size_t>(kLineBufferSize - 1 - m_offset),
                                  format, args);
    va_end(args);
    m_offset += Clamp(m_lastLength, 0, maxText - m_offset);
    std::memcpy(JournalSenderPriv::g_lastStamp, m_stamp, sizeof JournalSenderPriv::g_lastStamp);
    if (m_active.load() && m_writer)
        JournalSenderPriv::WriteOrFold(m_buffer, m_offset, keyStart, m_stamp, m_writer);
    if (m_active.load() && m_rotator)
        m_rotator->NoteWritten();
}
