#include "core/FileUtils.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstring>

#include "core/JournalSender.h"

namespace FileUtilsFile {
const char kDefaultConfPath[] = "/var/packages/Vantory/etc/settings.conf";

QMutex &ConfLock()
{
    static QMutex lock;
    return lock;
}
QString &ConfPath()
{
    static QString path = QString::fromLatin1(kDefaultConfPath);
    return path;
}
QString &RootPath()
{
    static QString path;
    return path;
}

// A key may not carry a line break or "=": it would let a value forge another key line.
bool IsValidConfKey(const QString &key)
{
    return !key.isEmpty() && !key.contains(QLatin1Char('=')) && !key.contains(QLatin1Char('\n')) &&
           !key.contains(QLatin1Char('\r')) && !key.contains(QLatin1Char('"'));
}

// A plain file name: no separator and no parent reference.
bool IsPlainFileName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral(".."));
}

char *CopyBounded(char *dst, const char *src, size_t srcLen, unsigned size)
{
    if (!dst || size == 0) {
        return dst;
    }
    const size_t n = std::min<size_t>(srcLen, size - 1);
    if (src && n > 0) {
        std::memcpy(dst, src, n);
    }
    dst[n] = '\0';
    dst[size - 1] = '\0';
    return dst;
}
}  // namespace FileUtilsFile

bool IsFileExist(const QString &path)
{
    struct stat st;
    return ::stat(path.toUtf8().constData(), &st) == 0;
}

qint64 GetFileSize(const QString &path)
{
    struct stat st;
    if (::stat(path.toUtf8().constData(), &st) != 0) {
        return -1;
    }
    return static_cast<qint64>(st.st_size);
}

QString GetFileName(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.mid(slash + 1);
}

QString GetImageFormat(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? path : path.mid(dot + 1)).toUpper();
}

bool FileCreatedEariler(const QFileInfo &a, const QFileInfo &b)
{
    return a.birthTime() < b.birthTime();
}

void RemoveFiles(QList<QFileInfo> files)
{
    for (const QFileInfo &info : files) {
        QFile::remove(info.absoluteFilePath());
    }
}

QString GetUniqueFileName(QString folder, QString name)
{
    if (folder.isEmpty()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to get USB path.");
        return name;
    }
    if (name.isEmpty()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "File name empty.");
        return name;
    }
    if (!FileUtilsFile::IsPlainFileName(name)) {
        // A name that leaves the folder is never a candidate.
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Refused file name with a path part.");
        return QString();
    }
    QString stem = name;
    QString suffix;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "File name is without extension.");
    } else {
        stem = name.left(dot);
        suffix = name.mid(dot);
    }
    QString candidate = name;
    for (int counter = 1; IsFileExist(folder + QLatin1Char('/') + candidate); ++counter) {
        candidate = QStringLiteral("%1(%2)%3").arg(stem).arg(counter).arg(suffix);
    }
    return candidate;
}

bool ShowFileSaveDialog(QWidget *parent, QString &path)
{
    const QString chosen =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Save As"), QStringLiteral("snapshot.jpg"),
                                     QStringLiteral("JPEG Files(*.jpg)"));
    if (chosen.isEmpty()) {
        return false;
    }
    path = chosen;
    return true;
}

QString GetTempFilename()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    }
    if (dir.isEmpty()) {
        return QString();
    }
    QTemporaryFile file(QDir(dir).filePath(QStringLiteral("temp_snapshotXXXXXX.jpg")));
    file.setAutoRemove(false);
    if (!file.open()) {
        return QString();
    }
    const QString path = file.fileName();
    file.close();
    return path;
}

QString GetRootPath()
{
    return FileUtilsFile::RootPath();
}

int SetFileOwnerToVTRY(const std::string &)
{
    return 0;
}

const char *GetCrvCgiBasePath(bool)
{
    return "webman/3rdparty/Vantory/cgi";
}

int CopyFile(const char *src, const char *dst)
{
    if (!src || !dst) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Empty filename Src[%s] Dest[%s]", src ? src : "",
                 dst ? dst : "");
    }
    return -1;
}

int DeviceMount(const char *, const char *)
{
    return -1;
}

int DeviceUnMount(const char *)
{
    // Nothing is mounted by this client, so nothing can be unmounted: a success would let a
    // caller drop a device that is still there.
    return -1;
}

qint64 GetUSBFreeSpaceKB(const QString &)
{
    return 0;
}

char *Strncpy(char *dst, const std::string &src, unsigned size)
{
    return FileUtilsFile::CopyBounded(dst, src.data(), src.size(), size);
}

char *Strncpy(char *dst, const QString &src, unsigned size)
{
    const QByteArray utf8 = src.toUtf8();
    return FileUtilsFile::CopyBounded(dst, utf8.constData(), static_cast<size_t>(utf8.size()), size);
}

char *Strncpy(char *dst, const char *src, unsigned size)
{
    return FileUtilsFile::CopyBounded(dst, src, src ? std::strlen(src) : 0, size);
}

QString GetSettingsConfPath()
{
    QMutexLocker locker(&FileUtilsFile::ConfLock());
    return FileUtilsFile::ConfPath();
}

void SetSettingsConfPath(const QString &path)
{
    QMutexLocker locker(&FileUtilsFile::ConfLock());
    FileUtilsFile::ConfPath() = path;
}

void AppendSettingsConfKeyValue(const QString &key, const QString &value)
{
    if (!FileUtilsFile::IsValidConfKey(key) || value.contains(QLatin1Char('\n')) ||
        value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('"'))) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR,
                 "Refused settings conf line with a line break or quote.");
        return;
    }
    QFile file(GetSettingsConfPath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text)) {
        return;
    }
    const QString line = key + QStringLiteral("=\"") + value + QStringLiteral("\"\n");
    file.write(line.toUtf8());
    file.flush();
    file.close();
}

QString GetSettingsConfKeyValue(const QString &key)
{
    if (!FileUtilsFile::IsValidConfKey(key)) {
        return QString();
    }
    QFile file(GetSettingsConfPath());
    // Read only: looking a value up never needs write access to the package's file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QString();
    }
    const QByteArray data = file.readAll();
    file.close();
    const QByteArray prefix = key.toUtf8() + '=';
    // The key must start a line, so that "xkey=" never answers for "key".
    int pos = data.startsWith(prefix) ? 0 : -1;
    if (pos < 0) {
        const int at = data.indexOf('\n' + prefix);
        pos = at < 0 ? -1 : at + 1;
    }
    if (pos < 0) {
        return QString();
    }
    int end = data.indexOf('\n', pos);
    QByteArray line = data.mid(pos, end < 0 ? -1 : end - pos);
    const int nul = line.indexOf('\0');
    if (nul >= 0) {
        line.truncate(nul);
    }
    QString text = QString::fromUtf8(line).trimmed();
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('"'));
    const int eq = text.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : text.mid(eq + 1);
}

void UpdateCoredumpArchive()
{
    // Stale crash dumps exist only on the decoder-device target; the desktop client keeps none.
}
