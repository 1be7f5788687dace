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
