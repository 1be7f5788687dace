#include "core/JournalSender.h"

#include <QThread>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "core/JournalConfigurer.h"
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

}  // namespace JournalSenderPriv

using JournalSenderPriv::g_journalMutex;

std::atomic<JournalSender *> JournalSender::s_instance{nullptr};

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
        sender = s_instance.exchange(nullptr, std::memory_order_acq_rel);
    }
    // Deleted outside the journal mutex: deleting the rotator waits for its thread, which may
    // be writing a line. Lines that race with the release find no instance and are dropped.
    delete sender;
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
    const QByteArray threadName = QThread::currentThread()->objectName().toUtf8();

    std::lock_guard<std::recursive_mutex> lock(g_journalMutex);
    // A line that raced with FreeInstance finds another (or no) instance and is dropped.
    if (s_instance.load(std::memory_order_acquire) != this)
        return;
    if (!m_active.load())
        return;

    m_offset = 0;
    // Local time, formatted by hand: the Qt date formatter costs more than the rest of a line.
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    char stamp[40];
    if (unit == JOURNAL_TIME_UNIT_MILLISECOND) {
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                      local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                      static_cast<int>(now.tv_nsec / 1000000));
    } else {
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                      local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    }
    const char *fileName = file ? file : "";
    if (const char *slash = std::strrchr(fileName, '/'))
        fileName = slash + 1;

    const int maxText = kLineBufferSize - 2;  // room for the newline and the NUL
    m_lastLength = std::snprintf(m_buffer, kLineBufferSize, "[%s] [%s] [%s/%s] %s:%d:%s(): ", stamp,
                                 threadName.constData(), JournalUtils::CategoryName(category),
                                 JournalUtils::LevelName(level), fileName, line, function ? function : "");
    m_offset = Clamp(m_lastLength, 0, maxText);

    va_list args;
    va_start(args, format);
    m_lastLength = std::vsnprintf(m_buffer + m_offset, static_cast<size_t>(kLineBufferSize - 1 - m_offset),
                                  format, args);
    va_end(args);
    m_offset += Clamp(m_lastLength, 0, maxText - m_offset);

    m_buffer[m_offset] = '\n';
    m_buffer[m_offset + 1] = '\0';
    if (m_active.load() && m_writer)
        m_writer->WriteJournal(m_buffer);
}
