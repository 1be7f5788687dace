#pragma once
// Base of the access modules, the first stage of a file or HTTP pipeline: the raw bytes of one
// media resource, read from a position that Seek moves. The cached stream (StreamVlc) reads
// them for the container demuxers. A concrete access fills the status and capability words,
// the size and the position; AccessFile reads a local file, an HTTP access fetches ranges of a
// URL. Everything runs on the player's demux thread, which creates, opens, reads, seeks and
// deletes the module; only Abort may come from another thread.

#include <QString>

#include "media/ModuleBase.h"

enum ACCESS_RESULT : int
{
    ACCESS_FAILED = 0x2001,
    ACCESS_OPEN_FAILED = 0x2002,  // the file cannot be opened; the server refused the resource
    ACCESS_SEEK_FAILED = 0x2004,
    ACCESS_NOT_SUPPORTED = 0x2005,
    ACCESS_NO_MEMORY = 0x2006,
    ACCESS_NO_CLIENT = 0x2007,
};

enum ACCESS_STATUS : unsigned int
{
    ACCESS_STATUS_OPENED = 0x1,
    ACCESS_STATUS_END = 0x2,  // set by a read that returned nothing; cleared by a seek
};

enum ACCESS_CAP : unsigned int
{
    ACCESS_CAP_SEEK = 0x1,
    ACCESS_CAP_FAST_SEEK = 0x2,
    ACCESS_CAP_PAUSE = 0x4,
    ACCESS_CAP_CONTROL_PACE = 0x8,
};

class AccessBase : public ModuleBase
{
public:
    AccessBase(const char *name, GlobalInfoBase *info);
    ~AccessBase() override;

    // 0x2000 on success; the URL or path given becomes the module's URL.
    virtual int Open(const QString &url) = 0;
    virtual int Close() = 0;
    // Bytes read (0 at the end or on error; negative for a retry-able interruption).
    virtual int Read(unsigned char *buf, int size) = 0;
    // 0x2000, or 0x2004 / 0x2005.
    virtual int Seek(unsigned long long pos) = 0;
    // Byte count of the resource, 0 while unknown.
    virtual long long GetSize();
    // Offset of the next byte Read returns.
    virtual long long GetPosition();

    bool isCap(unsigned int bits) const { return m_caps & bits; }
    bool AccessStatus(unsigned int bits) const { return m_status & bits; }
    QString GetUrl() const { return m_url; }

protected:
    unsigned int m_status = 0;
    unsigned int m_caps = 0;
    long long m_size = 0;
    long long m_position = 0;
    QString m_url;
};
