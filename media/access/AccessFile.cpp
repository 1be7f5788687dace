/*
 * Reads a local path through one descriptor, which is -1 while nothing is open. Open sets the
 * capabilities that Seek later tests, and Read and Seek move the position together with the
 * descriptor's own offset. The end mark set by Read stops further reads until Seek or Close clears
 * it.
 */
#include "media/access/AccessFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "media/EngineLogLine.h"

#define ACCESSFILE_LOG(level, ...) EngineLogLine(m_info, level, "src/AccessFile", __LINE__, __VA_ARGS__)

AccessFile::AccessFile(GlobalInfoBase *info) : AccessBase("AccessFile", info)
{
    RegModule();
}

AccessFile::~AccessFile()
{
    if (IsReady())
        Close();
    CloseDescriptor();
    UnregModule();
}

int AccessFile::OpenFile(const QString &path)
{
    const int fd = ::open(path.toUtf8().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ACCESSFILE_LOG(ELOG_LEVEL_ERROR, "cannot open file %s", path.toUtf8().constData());
    return fd;
}

void AccessFile::CloseDescriptor()
{
    if (m_fd != -1) {
        ::close(m_fd);
        m_fd = -1;
    }
}

int AccessFile::Open(const QString &path)
{
    if (m_fd != -1) {
        ACCESSFILE_LOG(ELOG_LEVEL_ERROR, "A File is not closed");
        return ACCESS_FAILED;
    }
    const int fd = OpenFile(path);
    if (fd < 0)
        return ACCESS_OPEN_FAILED;
    m_fd = fd;
    struct stat st;
    if (::fstat(m_fd, &st) != 0) {
        // Logged before the descriptor is closed: %m prints errno, which close may overwrite.
        ACCESSFILE_LOG(ELOG_LEVEL_ERROR, "Failed to read (%m)");
        CloseDescriptor();
        return ACCESS_FAILED;
    }
    if (S_ISDIR(st.st_mode)) {
        ACCESSFILE_LOG(ELOG_LEVEL_ERROR, "Ignoring directory");
        CloseDescriptor();
        return ACCESS_FAILED;
    }
    if (S_ISREG(st.st_mode)) {
        m_caps |= ACCESS_CAP_SEEK | ACCESS_CAP_FAST_SEEK | ACCESS_CAP_PAUSE | ACCESS_CAP_CONTROL_PACE;
        m_size = st.st_size;
    } else if (S_ISBLK(st.st_mode)) {
        m_caps |= ACCESS_CAP_PAUSE | ACCESS_CAP_CONTROL_PACE;
    }
    m_url = path;
    m_status |= ACCESS_STATUS_OPENED;
    SetModReady();
    return ACCESS_SUCCESS;
}

int AccessFile::Close()
{
    m_status = 0;
    m_caps = 0;
    CloseDescriptor();
    ClearModReady();
    return ACCESS_SUCCESS;
}

int AccessFile::Read(unsigned char *buf, int size)
{
    // After the end no system call is made, even if the file has grown since; a Seek is needed
    // first.
    if (!buf || size <= 0 || (m_status & ACCESS_STATUS_END))
        return 0;
    const ssize_t n = ::read(m_fd, buf, static_cast<size_t>(size));
    if (n > 0) {
        m_position += n;
        return static_cast<int>(n);
    }
    // A 1000-byte file read with a 4096-byte buffer gives 1000, then 0, and only that second call
    // sets the end mark.
    if (n == 0) {
        m_status |= ACCESS_STATUS_END;
        return 0;
    }
    // Returns -1 without the end mark, so the caller can simply read again. Other errors set the
    // mark and look like the end.
    if (errno == EINTR || errno == EAGAIN)
        return static_cast<int>(n);
    ACCESSFILE_LOG(ELOG_LEVEL_ERROR, "Failed to read (%m)");
    m_status |= ACCESS_STATUS_END;
    return 0;
}

int AccessFile::Seek(unsigned long long pos)
{
    if (!(m_caps & (ACCESS_CAP_SEEK | ACCESS_CAP_FAST_SEEK)))
        return ACCESS_NOT_SUPPORTED;
    // A position beyond the end is accepted, and the next Read then finds nothing. On failure the
    // position and end mark stay as they were.
    if (::lseek(m_fd, static_cast<off_t>(pos), SEEK_SET) < 0) {
        ACCESSFILE_LOG(ELOG_LEVEL_ERROR, "Failed to do file seek (%m)");
        return ACCESS_SEEK_FAILED;
    }
    m_status &= ~ACCESS_STATUS_END;
    m_position = static_cast<long long>(pos);
    return ACCESS_SUCCESS;
}
