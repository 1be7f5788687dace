#pragma once
// An access module over bytes in memory, for tests of the cached stream and the container
// readers: seekable or not, reads cut to a chosen size, and counts of reads and seeks.

#include <QByteArray>

#include "media/access/AccessBase.h"

class MemoryAccess : public AccessBase
{
public:
    // `caps`: ACCESS_CAP_* bits; 0 reads forward only.
    MemoryAccess(const QByteArray &data, unsigned int caps = ACCESS_CAP_SEEK, GlobalInfoBase *info = nullptr);
    ~MemoryAccess() override;

    int Open(const QString &url) override;
    int Close() override;
    int Read(unsigned char *buf, int size) override;
    int Seek(unsigned long long pos) override;
    void Abort() override;

    // Largest count one Read returns (0: no limit).
    int maxRead = 0;
    int reads = 0;
    int seeks = 0;
    bool aborted = false;

private:
    QByteArray m_data;
};
