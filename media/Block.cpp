#include "media/Block.h"

#include <cstdlib>
#include <cstring>

#include "core/JournalSender.h"
#include "media/MediaDefs.h"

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
    free(storage);
}

int Block::SetBufferSize(int newSize)
{
    if (newSize == size && (newSize == 0 || storage))
        return BLOCK_SUCCESS;
    if (newSize == 0) {
        free(storage);
        storage = buffer = nullptr;
        size = 0;
        return BLOCK_SUCCESS;
    }
    unsigned char *fresh = nullptr;
    if (newSize > 0) {
        if (buffer == storage) {
            fresh = static_cast<unsigned char *>(realloc(storage, static_cast<size_t>(newSize)));
        } else {
            fresh = static_cast<unsigned char *>(calloc(static_cast<size_t>(newSize), 1));
            if (fresh) {
                // Only the bytes from the data pointer on are kept.
                const int keep = qMin(newSize, size);
                if (keep > 0)
                    memcpy(fresh, buffer, static_cast<size_t>(keep));
                free(storage);
            }
        }
    }
    if (!fresh) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "BLOCK_ERROR_MEM");
        free(storage);
        storage = buffer = nullptr;
        size = 0;
        return BLOCK_ERROR_MEM;
    }
    storage = buffer = fresh;
    size = newSize;
    return BLOCK_SUCCESS;
}
