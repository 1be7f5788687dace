#include "platform/ClientSettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <mutex>

namespace ClientSettingsStoreFile {

// The settings hold the protected passwords, the session cookie and the login history: only
// their owner reads them. A missing file is made empty with mode 0600 (the settings' writes keep
// the mode of the file they replace); an existing one, and its folder, lose the rights of
// others.
void RestrictFile(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QDir().mkpath(folder)) {
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return;
    }
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0) {
        ::fchmod(fd, 0600);
    }
    ::close(fd);
}

// The files this process has restricted. The store is opened a dozen times before the sign-in
// window shows; a file restricted once is only checked again (one stat), and restricted anew
// when it is gone or others have gained rights on it since.
bool IsKnownRestricted(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & 077) == 0;
}

void RestrictFileOnce(const QString &path)
{
    static std::mutex lock;
    static QSet<QString> restricted;
    {
        std::lock_guard<std::mutex> locker(lock);
        if (restricted.contains(path) && IsKnownRestricted(path)) {
            return;
        }
    }
    RestrictFile(path);
    std::lock_guard<std::mutex> locker(lock);
    restricted.insert(path);
}

}  // namespace ClientSettingsStoreFile

std::unique_ptr<QSettings> ClientSettingsStore::Open()
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    ClientSettingsStoreFile::RestrictFileOnce(settings->fileName());
    return settings;
}
