/*
 * Stands in for a speaker by counting the mixer's bytes, and keeping them if asked, instead of
 * sounding them. WriteAoData does the work: it refuses a write, holds it at the gate, answers that
 * there is no room, or takes up to one period. The setters choose that behaviour and the getters
 * read the results, under the one mutex m_lock, so a test thread can steer and watch while another
 * thread writes. OpenAoDevice has to find an available device before a write can succeed.
 */
#include "RecordingAudioDevice.h"

#include <chrono>
#include <thread>

namespace RecordingAudioDevice_ {
qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace RecordingAudioDevice_

RecordingAudioDevice::RecordingAudioDevice(int periodBytes) : m_period(periodBytes)
{
    m_aoFormat.channelCount = 2;
    m_aoFormat.sampleRate = 48000;
    m_aoFormat.sampleSize = 16;
    m_aiFormat.channelCount = 1;
    m_aiFormat.sampleRate = 8000;
}

RecordingAudioDevice::~RecordingAudioDevice()
{
    SetGated(false);
}

// The attempt counts even when no device is found. Availability is looked at only here, so
// SetDeviceAvailable(false) leaves an open device open until the next call.
void RecordingAudioDevice::OpenAoDevice()
{
    std::lock_guard<std::mutex> locker(m_lock);
    ++m_opens;
    m_open = m_available;
}

void RecordingAudioDevice::CloseAoDevice()
{
    std::lock_guard<std::mutex> locker(m_lock);
    ++m_closes;
    m_open = false;
}

// Asking clears the flag, so several ChangeDefault calls before one question are reported once.
bool RecordingAudioDevice::IsDefaultAoDeviceChanged()
{
    std::lock_guard<std::mutex> locker(m_lock);
    const bool changed = m_changed;
    m_changed = false;
    ++m_questions;
    return changed;
}

int RecordingAudioDevice::Questions()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_questions;
}

bool RecordingAudioDevice::WriteAoData(int &written, const unsigned char *data, int len, bool partial)
{
    std::unique_lock<std::mutex> locker(m_lock);
    if (!m_open || (!partial && len < m_period))
        return false;
    ++m_waiting;
    m_cond.notify_all();
    m_cond.wait(locker, [this] { return !m_gated || m_permits > 0; });
    --m_waiting;
    // A permit is spent only while the gate is closed. A write that then finds no room has still
    // used its permit and counts in m_writes.
    if (m_gated)
        --m_permits;
    ++m_writes;
    if (m_noRoom > 0) {
        --m_noRoom;
        written = 0;
        return true;
    }
    // With a period of 7680, a len of 10000 takes 7680 and leaves 2320 for the caller to offer
    // again.
    written = qMin(len, m_period);
    if (m_paced) {
        // Bytes per nanosecond of the speaker format.
        const double perNs = GetAoBufferSizePerMs() / 1e6;
        const qint64 now = RecordingAudioDevice_::NowNs();
        // The moment the sound taken since m_pacedStartNs runs out. At 48000 Hz, 2 channels and 16
        // bits, a millisecond is 192 bytes and 7680 bytes last 40 ms: of three writes at time 0
        // the first two pass at once, and the third finds 80 ms queued and sleeps 40.
        const qint64 dry = m_pacedStartNs + static_cast<qint64>(m_pacedBytes / perNs);
        // The first write starts the clock and is not late. A gap of up to one period is tolerated
        // and the old clock runs on; a longer one counts as late and restarts it.
        if (m_pacedStartNs == 0 || now - dry > static_cast<qint64>(m_period / perNs)) {
            if (m_pacedStartNs != 0)
                ++m_late;
            m_pacedStartNs = now;
            m_pacedBytes = 0;
        } else if (dry - now > static_cast<qint64>(m_period / perNs)) {
            // More than a period queued: wait until only one is.
            locker.unlock();
            // Sleeping without the lock keeps the getters and setters usable meanwhile.
            std::this_thread::sleep_for(
                std::chrono::nanoseconds(dry - now - static_cast<qint64>(m_period / perNs)));
            locker.lock();
        }
        m_pacedBytes += written;
    }
    m_bytes += written;
    if (m_keep)
        m_data.append(reinterpret_cast<const char *>(data), written);
    m_cond.notify_all();
    return true;
}

void RecordingAudioDevice::SetGated(bool gated)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_gated = gated;
    // Unused permits are dropped, so a gate closed again lets nothing through until the next
    // Allow.
    m_permits = 0;
    m_cond.notify_all();
}

void RecordingAudioDevice::Allow(int writes)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_permits += writes;
    m_cond.notify_all();
}

void RecordingAudioDevice::SetDeviceAvailable(bool available)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_available = available;
}

void RecordingAudioDevice::SetNoRoom(int writes)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_noRoom = writes;
}

void RecordingAudioDevice::ChangeDefault()
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_changed = true;
}

void RecordingAudioDevice::SetPaced(bool paced)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_paced = paced;
    m_pacedStartNs = 0;
    m_pacedBytes = 0;
    m_late = 0;
}

int RecordingAudioDevice::LateWrites()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_late;
}

// BytesWritten goes on counting with keeping off, so it can exceed the size of Data().
void RecordingAudioDevice::SetKeepData(bool keep)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_keep = keep;
}

QByteArray RecordingAudioDevice::Data()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_data;
}

qint64 RecordingAudioDevice::BytesWritten()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_bytes;
}

int RecordingAudioDevice::Writes()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_writes;
}

int RecordingAudioDevice::Opens()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_opens;
}

int RecordingAudioDevice::Closes()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_closes;
}

bool RecordingAudioDevice::IsOpen()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_open;
}

int RecordingAudioDevice::Waiting()
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_waiting;
}
