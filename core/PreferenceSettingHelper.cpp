/*
 * Loads and saves JSON files and creates or removes the folders that hold them. The root path is
 * shared by the whole process and is read and replaced under one mutex, while each helper object
 * holds just its folder. Failures come back as false, and the constructor drops that result, so an
 * object can exist without its folder.
 */
#include "core/PreferenceSettingHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include "core/FileUtils.h"
#include "core/VTRYJson.h"

namespace PreferenceSettingHelperFile {
// Function-local statics are built on first use, so the lock and the root are ready even for a
// caller that runs during static initialisation.
QMutex &RootLock()
{
    static QMutex lock;
    return lock;
}
QString &Root()
{
    static QString root = QStringLiteral("/var/packages/Vantory/target/@VTRYData/preference/");
    return root;
}
}  // namespace PreferenceSettingHelperFile

PreferenceSettingHelper::PreferenceSettingHelper(const QString &folder) : m_folder(folder)
{
    CreateDirInPreferenceFolder(folder);
}

QString PreferenceSettingHelper::GetPreferenceRoot()
{
    // The copy is returned while the lock is held, so a concurrent SetPreferenceRoot cannot change
    // it midway.
    QMutexLocker locker(&PreferenceSettingHelperFile::RootLock());
    return PreferenceSettingHelperFile::Root();
}

void PreferenceSettingHelper::SetPreferenceRoot(const QString &root)
{
    QMutexLocker locker(&PreferenceSettingHelperFile::RootLock());
    PreferenceSettingHelperFile::Root() = root;
}

bool PreferenceSettingHelper::CreateDirInPreferenceFolder(const QString &folder)
{
    const QString root = GetPreferenceRoot();
    if (!QFileInfo::exists(root)) {
        if (QDir().mkdir(root)) {
            SetFileOwnerToVTRY(root.toStdString());
        }
    }
    // The folder is used as given and not joined to the root, so callers pass a full path.
    if (!QFileInfo::exists(folder)) {
        if (QDir().mkpath(folder)) {
            SetFileOwnerToVTRY(folder.toStdString());
        }
    }
    return QFileInfo(folder).isDir();
}

bool PreferenceSettingHelper::LoadJsonFile(const QString &path, Json::Value &value)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray data = file.readAll();
    file.close();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    Json::Value parsed;
    if (VTRYJson::ParseWith(builder, data.constData(), data.constData() + data.size(), parsed) != 0) {
        return false;
    }
    // Assigned only after a successful parse, so on failure the caller's value stays as it was.
    value = parsed;
    return true;
}

bool PreferenceSettingHelper::SaveJsonFile(const Json::Value &value, const QString &path)
{
    // Asked before the open, which creates the file; only a new file has its owner set.
    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    if (!existed) {
        SetFileOwnerToVTRY(path.toStdString());
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    const std::string text = Json::writeString(builder, value);
    // Only a value that reached the file counts as saved (a full disk refuses the bytes).
    const bool written =
        file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    const bool flushed = file.flush();
    file.close();
    return written && flushed && file.error() == QFileDevice::NoError;
}

bool PreferenceSettingHelper::RemoveDir(const QString &path)
{
    const QFileInfo self(path);
    // exists() follows links and is false for a dangling one, so the link test is needed for such
    // a link to be removed too.
    if (!self.exists() && !self.isSymLink()) {
        return true;
    }
    if (self.isSymLink()) {
        return QFile::remove(path);
    }
    QDir dir(path);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllDirs | QDir::Files | QDir::Hidden | QDir::System,
                          QDir::DirsFirst | QDir::Name);
    for (const QFileInfo &entry : entries) {
        bool ok;
        // Tested before isDir(), which is true for a link to a folder and would lead the recursion
        // into its target.
        if (entry.isSymLink()) {
            ok = QFile::remove(entry.absoluteFilePath());
        } else if (entry.isDir()) {
            ok = RemoveDir(entry.absoluteFilePath());
        } else {
            ok = QFile::remove(entry.absoluteFilePath());
        }
        if (!ok) {
            // Stops at the first failure; entries removed so far stay removed.
            return false;
        }
    }
    return dir.rmdir(path);
}
