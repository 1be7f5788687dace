/*
 * Feeds a demuxer from a queue of parts filled by a test. BeginRead and PrepareNextRead call Next,
 * which makes the first queued part current; Read and the getters then work on that part. m_lock
 * guards the queue and the abort flag, while m_current and m_offset are used without it and so
 * belong to the reading thread.
 */
#include "ScriptedDataReader.h"

#include <cstring>

ScriptedDataReader::ScriptedDataReader(bool supported) : m_supported(supported)
{
}

ScriptedDataReader::~ScriptedDataReader()
{
    if (deleted)
        *deleted = true;
}

void ScriptedDataReader::SetExtra(MediaES type, const QByteArray &bytes)
{
    (type == MEDIA_ES_VIDEO ? m_videoExtra : m_audioExtra) = bytes;
}

void ScriptedDataReader::Append(const Part &part)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_parts.append(part);
    m_cond.notify_all();
}

void ScriptedDataReader::Append(int mediaType, qint64 timestampUs, const QByteArray &data)
{
    Part part;
    part.mediaType = mediaType;
    part.timestampUs = timestampUs;
    part.data = data;
    Append(part);
}

int ScriptedDataReader::BeginRead()
{
    if (m_beginResult != 0)
        return m_beginResult;
    return Next();
}

// A scripted failure comes first and leaves the current part untouched. A part with no bytes
// counts as read, so the next call moves past it.
int ScriptedDataReader::PrepareNextRead()
{
    if (m_failNext != 0) {
        const int result = m_failNext;
        m_failNext = 0;
        return result;
    }
    // Like the websocket reader: a part not read yet stays the current one.
    if (GetDataLength() > 0)
        return DATA_READER_OK;
    return Next();
}

int ScriptedDataReader::Next()
{
    // Called before the lock is taken, so the hook may itself call Append.
    if (m_hook)
        m_hook(taken.load());
    std::unique_lock<std::mutex> locker(m_lock);
    if (m_waitForParts)
        m_cond.wait(locker, [this] { return m_aborted || !m_parts.isEmpty(); });
    // Nothing resets m_aborted: after an abort this fails even with parts queued.
    if (m_aborted || m_parts.isEmpty())
        return DATA_READER_FAILED;
    m_current = m_parts.takeFirst();
    m_offset = 0;
    ++taken;
    return DATA_READER_OK;
}

int ScriptedDataReader::Read(unsigned char *buffer, int length)
{
    // Asking for 10 bytes with 4 left copies 4 and still returns 0.
    const int count = qMin(length, GetDataLength());
    if (count < 0 || !buffer)
        return -1;
    memcpy(buffer, m_current.data.constData() + m_offset, static_cast<size_t>(count));
    m_offset += count;
    return 0;
}

void ScriptedDataReader::AbortDataRead()
{
    ++aborts;
    std::lock_guard<std::mutex> locker(m_lock);
    m_aborted = true;
    m_cond.notify_all();
}

// The pointer refers to the reader's own bytes, so it must not be used after SetExtra replaces
// them or the reader is gone.
void ScriptedDataReader::GetExtraData(MediaES type, const unsigned char *&data, int &length) const
{
    const QByteArray &bytes = type == MEDIA_ES_VIDEO ? m_videoExtra : m_audioExtra;
    data = bytes.isEmpty() ? nullptr : reinterpret_cast<const unsigned char *>(bytes.constData());
    length = bytes.size();
}
