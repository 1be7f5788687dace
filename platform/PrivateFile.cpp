/*
 * Sets the modes with system calls, whose creation mode a umask can only reduce, and leaves the
 * opening of the file to QFile.
 */
#include "platform/PrivateFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

namespace PrivateFile {

bool Open(QFile &file, QIODevice::OpenMode mode)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    if (name.isEmpty())
        return false;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    struct stat info = {};
    // The mode given to open() counts only for a new file: an existing one at 0644 has bits in 077
    // set and goes through fchmod, one at 0600 does not.
    const bool narrowed = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                          ((info.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
    ::close(fd);
    return narrowed && file.open(mode);
}

bool MakeFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    // From the top down: the first missing folder and every one below it are made here.
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString &part : parts) {
        current += QLatin1Char('/') + part;
        // EEXIST lets the walk pass over what is already there: for /a/b/c with /a present, only b
        // and c are made.
        if (::mkdir(QFile::encodeName(current).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // A plain file in the last place gives EEXIST too, so the result is looked at again.
    return QFileInfo(absolute).isDir();
}

}  // namespace PrivateFile
