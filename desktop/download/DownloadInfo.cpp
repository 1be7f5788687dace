#include "desktop/download/DownloadInfo.h"

#include <QDir>
#include <QFileInfo>

const QString &DownloadInfo::PartialSuffix()
{
    static const QString suffix = QStringLiteral(".vntdownload");
    return suffix;
}

bool DownloadInfo::IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString DownloadInfo::CleanFileName(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            continue;
        clean.append(c);
    }
    // A run of dots keeps at most one ("..." leaves "."): no parent-folder step survives.
    while (clean.contains(QLatin1String("..")))
        clean.replace(QLatin1String(".."), QString());
    clean = clean.trimmed();
    if (clean.isEmpty() || clean == QLatin1String("."))
        return QStringLiteral("download");
    return clean;
}

bool DownloadInfo::IsInFolder(const QString &folder, const QString &path)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return false;
    const QFileInfo file(path);
    // An existing entry is resolved through any link; a new one by its folder.
    if (file.exists() || file.isSymLink()) {
        const QString target = file.canonicalFilePath();
        return !target.isEmpty() && QFileInfo(target).absolutePath() == canonicalFolder;
    }
    return QFileInfo(file.absolutePath()).canonicalFilePath() == canonicalFolder;
}

QString DownloadInfo::GetCheckedPartialFilePath() const
{
    const QString path = GetPartialFilePath();
    return !path.isEmpty() && IsInFolder(m_DownloadPath, path) ? path : QString();
}

QString DownloadInfo::GetPartialFilePath() const
{
    if (!IsPlainFileName(m_FileName) || !QDir::isAbsolutePath(m_DownloadPath))
        return QString();
    return QDir(m_DownloadPath).absoluteFilePath(m_FileName + PartialSuffix());
}

qint64 DownloadInfo::GetCurFileSize() const
{
    const QString path = GetPartialFilePath();
    if (path.isEmpty())
        return 0;
    const QFileInfo file(path);
    return file.isFile() ? file.size() : 0;
}

Json::Value DownloadInfo::ParamsWithoutSecrets() const
{
    Json::Value params = m_JsonParams;
    if (params.isObject()) {
        for (const std::string &name : m_EncryptedNames)
            params.removeMember(name);
    }
    return params;
}

bool DownloadInfo::HasSecrets() const
{
    for (const std::string &name : m_EncryptedNames) {
        if (!m_JsonParams.isObject() || !m_JsonParams.isMember(name))
            return false;
    }
    return true;
}
