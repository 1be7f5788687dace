#include "media/mp4/Mp4BoxReader.h"

#include <cstring>

#include "media/access/StreamBase.h"

namespace Mp4BoxReader_ {
// Above this a box is not read into memory, whatever the file says.
const uint64_t kMaxBoxRead = uint64_t(1) << 30;
}  // namespace Mp4BoxReader_

Mp4BoxReader::Mp4BoxReader(StreamBase *stream, MP4_Box_s *box) : m_stream(stream), m_box(box)
{
    if (!stream || !box || box->i_size == 0 || box->i_size > Mp4BoxReader_::kMaxBoxRead)
        return;
    // A box that reaches past the end of the resource cannot be read whole.
    const long long total = stream->GetSize();
    if (total > 0 && (box->i_pos < 0 || box->i_size > static_cast<uint64_t>(total - box->i_pos)))
        return;
    uint8_t *buffer = static_cast<uint8_t *>(malloc(box->i_size));
    if (!buffer)
        return;
    const long long size = static_cast<long long>(box->i_size);
    if (stream->Read(buffer, size) < size) {
        free(buffer);
        return;
    }
    m_buffer = buffer;
    const int header = MP4_BoxHeaderSize(box);
    m_remaining = size - header;
    m_cursor = m_buffer + (header < size ? header : size);
}

Mp4BoxReader::~Mp4BoxReader()
{
    free(m_buffer);
    if (m_buffer && m_remaining < 0)
        MP4_LOG(m_stream, ELOG_LEVEL_WARNING, "Not enough data");
}

void *Mp4BoxReader::NewRecord(size_t size)
{
    void *record = calloc(1, size);
    if (record)
        m_box->data = record;
    return record;
}

uint64_t Mp4BoxReader::Get(int width)
{
    const uint64_t value = Peek(width);
    if (m_remaining >= width)
        m_cursor += width;
    m_remaining -= width;
    return value;
}

void Mp4BoxReader::GetFullHeader(uint8_t &version, uint32_t &flags)
{
    version = Get1();
    flags = Get3();
}

char *Mp4BoxReader::GetString()
{
    if (m_remaining <= 0 || *m_cursor == 0)
        return nullptr;
    const size_t length =
        strnlen(reinterpret_cast<const char *>(m_cursor), static_cast<size_t>(m_remaining - 1));
    char *text = static_cast<char *>(malloc(length + 1));
    if (text) {
        memcpy(text, m_cursor, length);
        text[length] = '\0';
    }
    m_cursor += length + 1;
    m_remaining -= static_cast<int64_t>(length) + 1;
    return text;
}

void Mp4BoxReader::CopyBytes(uint8_t *dst, int64_t n)
{
    if (n <= 0)
        return;
    const int64_t have = m_remaining > 0 ? (m_remaining < n ? m_remaining : n) : 0;
    if (dst) {
        if (have > 0)
            memcpy(dst, m_cursor, static_cast<size_t>(have));
        memset(dst + have, 0, static_cast<size_t>(n - have));
    }
    m_cursor += have;
    m_remaining -= n;
}

void Mp4BoxReader::Skip(int64_t n)
{
    CopyBytes(nullptr, n);
}

uint64_t Mp4BoxReader::Peek(int width) const
{
    uint64_t value = 0;
    if (m_remaining >= width) {
        for (int i = 0; i < width; ++i)
            value = (value << 8) | m_cursor[i];
    }
    return value;
}

void Mp4BoxReader::Consume()
{
    if (m_remaining > 0)
        m_cursor += m_remaining;
    m_remaining = 0;
}

uint32_t Mp4BoxReader::EntriesFit(uint32_t declared, int width) const
{
    if (m_remaining <= 0 || width <= 0)
        return 0;
    const int64_t fit = m_remaining / width;
    return fit < declared ? static_cast<uint32_t>(fit) : declared;
}
