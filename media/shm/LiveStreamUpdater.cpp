#include "media/shm/LiveStreamUpdater.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <cerrno>
#include <cstring>

#include "core/CommonUtils.h"
#include "core/FileUtils.h"
#include "core/JournalSender.h"

LiveStreamUpdater::LiveStreamUpdater(int cam, int stm)
{
    Init(cam, stm);
}

void LiveStreamUpdater::Init(int cam, int stm)
{
    m_cam = cam;
    m_stm = stm;
    const std::string folder =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
    m_path = folder.empty() ? std::string() : folder + "/vtry_liveview_watch." + itos(cam) + "." + itos(stm);
}

void LiveStreamUpdater::UpdateStampAccessTm()
{
    // Non-blocking, so that a FIFO put in the stamp's place cannot hold the reader.
    const int fd = m_path.empty() ? -1 : open(m_path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            CreateStamp();
            return;
        }
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to modify stamp time [%s], %s", m_path.c_str(),
                 strerror(errno));
        return;
    }
    struct stat st;
    const char *problem = nullptr;
    if (fstat(fd, &st) != 0)
        problem = strerror(errno);
    else if (!S_ISREG(st.st_mode))
        problem = "not a regular file";
    else if (futimens(fd, nullptr) != 0)
        problem = strerror(errno);
    if (problem)
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to modify stamp time [%s], %s", m_path.c_str(),
                 problem);
    close(fd);
}

void LiveStreamUpdater::CreateStamp()
{
    const int fd = m_path.empty()
                       ? -1
                       : open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to touch stamp [%s], %s", m_path.c_str(),
                 m_path.empty() ? "no runtime folder" : strerror(errno));
        return;
    }
    if (fd >= 0)
        close(fd);
    if (SetFileOwnerToVTRY(m_path) != 0)
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to chown [%s].", m_path.c_str());
}

void LiveStreamUpdater::StartLive()
{
    UpdateStampAccessTm();
}
