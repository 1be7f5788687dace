/*
 * Plays the part of a file or network access with a byte array: Read copies from the current
 * position onwards, Seek moves that position, and the end flag links the two, set by Read and
 * cleared by Seek.
 */
#include "MemoryAccess.h"

#include <cstring>

MemoryAccess::MemoryAccess(const QByteArray &data, unsigned int caps, GlobalInfoBase *info)
    : AccessBase("MemoryAccess", info), m_data(data)
{
    m_caps = caps;
    RegModule();
}

MemoryAccess::~MemoryAccess()
{
    UnregModule();
}

int MemoryAccess::Open(const QString &url)
{
    m_url = url;
    // A size is given only with ACCESS_CAP_SEEK; without it the size stays 0.
    m_size = (m_caps & ACCESS_CAP_SEEK) ? m_data.size() : 0;
    m_status |= ACCESS_STATUS_OPENED;
    SetModReady();
    return ACCESS_SUCCESS;
}

int MemoryAccess::Close()
{
    m_status = 0;
    ClearModReady();
    return ACCESS_SUCCESS;
}

int MemoryAccess::Read(unsigned char *buf, int size)
{
    if (!buf || size <= 0 || (m_status & ACCESS_STATUS_END))
        return 0;
    ++reads;
    int n = qMin<qint64>(size, m_data.size() - m_position);
    if (maxRead > 0)
        n = qMin(n, maxRead);
    // The end shows only on the read after the last byte: 10 bytes read by 8 give 8, 2, then 0
    // with the flag set.
    if (n <= 0) {
        m_status |= ACCESS_STATUS_END;
        return 0;
    }
    memcpy(buf, m_data.constData() + m_position, static_cast<size_t>(n));
    m_position += n;
    return n;
}

int MemoryAccess::Seek(unsigned long long pos)
{
    if (!(m_caps & (ACCESS_CAP_SEEK | ACCESS_CAP_FAST_SEEK)))
        return ACCESS_NOT_SUPPORTED;
    ++seeks;
    // A position equal to the size is accepted; the next Read then returns 0.
    if (pos > static_cast<unsigned long long>(m_data.size()))
        return ACCESS_SEEK_FAILED;
    m_position = static_cast<long long>(pos);
    m_status &= ~ACCESS_STATUS_END;
    return ACCESS_SUCCESS;
}

void MemoryAccess::Abort()
{
    aborted = true;
}
