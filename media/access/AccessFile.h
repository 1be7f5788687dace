#pragma once
// Access to a local file, read unchanged through the runtime library's descriptor calls. A
// regular file can seek and reports its size; a block device reports neither; a pipe or a
// character device reads forward only (no capability). A directory is refused. The file must be
// closed before it can be opened again. Demux thread only.

#include "media/access/AccessBase.h"

class AccessFile : public AccessBase
{
public:
    explicit AccessFile(GlobalInfoBase *info);
    ~AccessFile() override;

    int Open(const QString &path) override;
    int Close() override;
    int Read(unsigned char *buf, int size) override;
    int Seek(unsigned long long pos) override;

private:
    // The descriptor of `path` opened read-only, or -1 (logged).
    int OpenFile(const QString &path);
    void CloseDescriptor();

    int m_fd = -1;
};
