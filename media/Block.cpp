#include "media/Block.h"

#include <cstdlib>
#include <cstring>

#include "core/JournalSender.h"
#include "media/FfmpegLib.h"
#include "media/MediaDefs.h"

static_assert(Block::kPadding >= AV_INPUT_BUFFER_PADDING_SIZE, "a packet's padding is FFmpeg's at least");

namespace BlockFile {

// The shared buffer's end: the allocation was the C heap's.
void FreeStorage(void *, uint8_t *data)
{
    free(data);
}

}  // namespace BlockFile

Block::Block() = default;

Block::Block(int size)
{
    SetBufferSize(size);
}

Block::Block(int size, const unsigned char *src)
{
    if (SetBufferSize(size) == BLOCK_SUCCESS && src && this->size > 0)
        memcpy(buffer, src, this->size);
}

Block::~Block()
{
    ReleaseStorage();
}

void Block::ReleaseStorage()
{
    if (m_shared)
        FfmpegLib::av_buffer_unref(&m_shared);
    else
        free(storage);
    m_shared = nullptr;
    storage = buffer = nullptr;
    m_capacity = 0;
}

int Block::SetBufferSize(int newSize)
{
    if (newSize == size && (newSize == 0 || storage))
        return BLOCK_SUCCESS;
    if (newSize == 0) {
        ReleaseStorage();
        size = 0;
        return BLOCK_SUCCESS;
    }
    unsigned char *fresh = nullptr;
    const size_t capacity = static_cast<size_t>(newSize) + kPadding;
    if (newSize > 0) {
        if (buffer == storage && !m_shared) {
            fresh = static_cast<unsigned char *>(realloc(storage, capacity));
        } else {
            // The data starts inside the allocation, or the allocation is shared with
            // references that keep reading it: the block moves to one of its own.
            fresh = static_cast<unsigned char *>(calloc(capacity, 1));
            if (fresh) {
                // Only the bytes from the data pointer on are kept.
                const int keep = qMin(newSize, size);
                if (keep > 0)
                    memcpy(fresh, buffer, static_cast<size_t>(keep));
                ReleaseStorage();
            }
        }
    }
    if (!fresh) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "BLOCK_ERROR_MEM");
        ReleaseStorage();
        size = 0;
        return BLOCK_ERROR_MEM;
    }
    memset(fresh + newSize, 0, kPadding);
    storage = buffer = fresh;
    m_capacity = capacity;
    size = newSize;
    return BLOCK_SUCCESS;
}

AVBufferRef *Block::SharedStorage()
{
    if (!storage || !buffer || size <= 0 || buffer < storage)
        return nullptr;
    const size_t end = static_cast<size_t>(buffer - storage) + static_cast<size_t>(size);
    if (end + kPadding > m_capacity)
        return nullptr;
    if (!m_shared) {
        // Bytes past a shortened payload may be the stream's: the decoder sees zeros there.
        memset(storage + end, 0, kPadding);
        m_shared = FfmpegLib::av_buffer_create(storage, m_capacity, &BlockFile::FreeStorage, nullptr, 0);
    }
    return m_shared;
}
