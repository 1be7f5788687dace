#pragma once
// The byte-stream interface through which the container demuxers (MP4 with its box reader, AVI
// with its chunk reader) read a file or HTTP resource: read, peek without moving, seek, and
// whole blocks. It sits on one opened access module, which it does not own; the demux thread
// deletes the stream before the access. Demux thread only, except Abort.

#include "media/ModuleBase.h"

class AccessBase;
class Block;

class StreamBase : public ModuleBase
{
public:
    StreamBase(const char *name, GlobalInfoBase *info);
    ~StreamBase() override;

    // 0x2000 with an opened access.
    virtual int Open(AccessBase *access) = 0;
    // Bytes delivered into `buf`; a null `buf` skips forward by `n`.
    virtual long long Read(unsigned char *buf, long long n) = 0;
    // Bytes available at the position without moving it; `*out` stays valid until the next call.
    virtual long long Peek(const unsigned char **out, long long n) = 0;
    // 0x2000, or 0x2004.
    virtual int Seek(long long pos) = 0;
    virtual bool isEOF() = 0;
    virtual long long GetPosition();
    // Size of the resource (the access's), 0 while unknown.
    virtual long long GetSize();

    // The access's capability and status bits; false without access.
    bool isCap(unsigned int bits) const;
    bool isStatus(unsigned int bits) const;
    // A new block of exactly `size` bytes read from the position, or null (the caller owns it).
    Block *GetStreamBlock(int size);
    AccessBase *GetAccess() const { return m_access; }

protected:
    long long m_position = 0;
    long long m_peekSize = 0;
    unsigned char *m_peekBuffer = nullptr;
    AccessBase *m_access = nullptr;
};
