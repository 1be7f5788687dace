#include "media/access/StreamBase.h"

#include <cstdlib>

#include "media/Block.h"
#include "media/access/AccessBase.h"

StreamBase::StreamBase(const char *name, GlobalInfoBase *info) : ModuleBase(name, info)
{
    SetModuleType(MOD_STREAM);
}

StreamBase::~StreamBase()
{
    free(m_peekBuffer);
}

long long StreamBase::GetPosition()
{
    return m_position;
}

long long StreamBase::GetSize()
{
    return m_access ? m_access->GetSize() : 0;
}

bool StreamBase::isCap(unsigned int bits) const
{
    return m_access && m_access->isCap(bits);
}

bool StreamBase::isStatus(unsigned int bits) const
{
    return m_access && m_access->AccessStatus(bits);
}

Block *StreamBase::GetStreamBlock(int size)
{
    if (size <= 0)
        return nullptr;
    // A size from a corrupt index must not cost an allocation the resource cannot fill: the
    // bytes that are there are passed over as a short read would.
    const long long total = GetSize();
    if (total > 0 && m_position + size > total) {
        if (total > m_position)
            Read(nullptr, total - m_position);
        return nullptr;
    }
    Block *block = new Block();
    if (block->SetBufferSize(size) != BLOCK_SUCCESS) {
        delete block;
        return nullptr;
    }
    if (Read(block->buffer, size) < size) {
        delete block;
        return nullptr;
    }
    return block;
}
