/*
 * Keeps a unit's memory in two pointers: m_owned is the block to free, m_data the one readers see,
 * and SetBuffer can part them. ResetFields and CopyFrom overwrite m_owned without freeing it, so
 * constructors call them on fresh memory, while Init and assignment delete the old block first.
 */
#include "core/MediaUnit.h"

#include <cstring>

MediaUnit::MediaUnit()
{
    ResetFields();
}

MediaUnit::MediaUnit(int size)
{
    ResetFields();
    SetSize(size);
}

MediaUnit::MediaUnit(int size, unsigned char *source)
{
    ResetFields();
    SetSize(size);
    if (source && m_owned) {
        std::memcpy(m_owned, source, m_size);
    }
}

MediaUnit::MediaUnit(const MediaUnit &other)
{
    ResetFields();
    CopyFrom(other);
}

MediaUnit &MediaUnit::operator=(const MediaUnit &other)
{
    // Self-assignment must be skipped, as the delete below would free the bytes about to be
    // copied.
    if (this != &other) {
        delete[] m_owned;
        m_owned = nullptr;
        CopyFrom(other);
    }
    return *this;
}

MediaUnit::~MediaUnit()
{
    delete[] m_owned;
}

void MediaUnit::ResetFields()
{
    m_next = nullptr;
    m_flags = 0;
    m_timeValue = 0;
    m_pts = 0;
    m_dts = 0;
    m_length = 0;
    m_samples = 0;
    m_rate = 0;
    m_vdoOft = 0;
    m_id = -1;
    m_tsSec = 0;
    m_tsUsec = 0;
    m_data = nullptr;
    m_size = 0;
    m_owned = nullptr;
}

void MediaUnit::CopyFrom(const MediaUnit &other)
{
    m_flags = other.m_flags;
    m_timeValue = other.m_timeValue;
    m_pts = other.m_pts;
    m_dts = other.m_dts;
    m_length = other.m_length;
    m_samples = other.m_samples;
    m_rate = other.m_rate;
    m_vdoOft = other.m_vdoOft;
    m_id = other.m_id;
    m_tsSec = other.m_tsSec;
    m_tsUsec = other.m_tsUsec;
    m_size = other.m_size;
    // The link is not copied, so an assigned unit also drops out of the chain it headed.
    m_next = nullptr;
    m_owned = m_size > 0 ? new unsigned char[m_size] : nullptr;
    // Reads m_data, not m_owned, so a buffer lent through SetBuffer becomes an owned block in the
    // copy.
    if (m_owned && other.m_data) {
        std::memcpy(m_owned, other.m_data, m_size);
    }
    m_data = m_owned;
}

void MediaUnit::Init()
{
    delete[] m_owned;
    ResetFields();
}

void MediaUnit::SetSize(int size)
{
    delete[] m_owned;
    m_owned = nullptr;
    m_size = size > 0 ? static_cast<uint32_t>(size) : 0;
    m_owned = m_size > 0 ? new unsigned char[m_size] : nullptr;
    m_data = m_owned;
}

void MediaUnit::SetTimestamp(long long us)
{
    m_timeValue = us;
    // 1500000 gives 1 s and 500000 µs.
    m_tsSec = static_cast<int>(us / 1000000);
    m_tsUsec = static_cast<int>(us % 1000000);
}
