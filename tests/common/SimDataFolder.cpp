/*
 * Copies the simulator's data tree into a test's folder and edits single JSON files there through
 * a callback. Both stop at the first failure and return false, leaving copied files in place.
 */
#include "tests/common/SimDataFolder.h"

#include "core/VTRYJson.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace SimDataFolderFile {

bool CopyFolder(const QDir &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString &name : from.entryList(QDir::Files)) {
        // QFile::copy does not overwrite, so a file of that name already in the target ends the
        // copy with false.
        if (!QFile::copy(from.filePath(name), to + QLatin1Char('/') + name))
            return false;
    }
    for (const QString &sub : from.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!CopyFolder(QDir(from.filePath(sub)), to + QLatin1Char('/') + sub))
            return false;
    }
    return true;
}

}  // namespace SimDataFolderFile

bool SimDataFolder::CopyInto(const QString &dir)
{
    const QDir source(qEnvironmentVariable("VANTORY_SOURCE_DIR") + QStringLiteral("/sim/data"));
    return SimDataFolderFile::CopyFolder(source, dir);
}

bool SimDataFolder::EditJson(const QString &path, const std::function<void(Json::Value &)> &change)
{
    QFile file(path);
    Json::Value value;
    // Parsed before the file is opened for writing, so bad JSON leaves it untouched.
    if (!file.open(QIODevice::ReadOnly) || VTRYJson::Parse(file.readAll().toStdString(), value) != 0)
        return false;
    file.close();
    change(value);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QByteArray::fromStdString(VTRYJson::Write(value, false))) > 0;
}
