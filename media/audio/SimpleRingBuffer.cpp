/*
 * Copies bytes into and out of a fixed ring in at most two pieces, split where the storage ends.
 * m_count alone tells a full ring from an empty one, since both have equal positions.
 */
#include "media/audio/SimpleRingBuffer.h"

#include <algorithm>
#include <cstring>

SimpleRingBuffer::SimpleRingBuffer(int capacity) : m_capacity(std::max(capacity, 0))
{
    // With no capacity m_data stays null, and the early returns in the methods keep the modulo by
    // zero from being reached.
    if (m_capacity > 0)
        m_data = new unsigned char[static_cast<size_t>(m_capacity)];
}

SimpleRingBuffer::~SimpleRingBuffer()
{
    delete[] m_data;
}

int SimpleRingBuffer::Write(const unsigned char *data, int len)
{
    if (len <= 0 || !data || m_capacity - m_count < len)
        return 0;
    // Capacity 10, m_writePos 8, len 5: two bytes go to the end, three to the start, and
    // m_writePos becomes 3.
    const int first = std::min(len, m_capacity - m_writePos);
    memcpy(m_data + m_writePos, data, static_cast<size_t>(first));
    if (first < len)
        memcpy(m_data, data + first, static_cast<size_t>(len - first));
    m_writePos = (m_writePos + len) % m_capacity;
    m_count += len;
    return len;
}

int SimpleRingBuffer::Read(unsigned char *dst, int len)
{
    const int n = std::min(len, m_count);
    if (n <= 0)
        return 0;
    const int first = std::min(n, m_capacity - m_readPos);
    memcpy(dst, m_data + m_readPos, static_cast<size_t>(first));
    if (first < n)
        memcpy(dst + first, m_data, static_cast<size_t>(n - first));
    m_readPos = (m_readPos + n) % m_capacity;
    m_count -= n;
    return n;
}

int SimpleRingBuffer::Remove(int len)
{
    const int n = std::min(len, m_count);
    if (n <= 0)
        return 0;
    m_readPos = (m_readPos + n) % m_capacity;
    m_count -= n;
    return n;
}

int SimpleRingBuffer::Clear(int limit)
{
    if (m_count <= limit || m_count <= 0)
        return 0;
    const int dropped = m_count;
    m_readPos = (m_readPos + dropped) % m_capacity;
    m_count = 0;
    return dropped;
}
