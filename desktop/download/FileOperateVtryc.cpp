#include "desktop/download/FileOperateVtryc.h"

#include "core/JournalSender.h"
#include "platform/PrivateFile.h"

FileOperateVtryc::FileOperateVtryc(QObject *parent) : FileOperateBase(parent) {}

FileOperateVtryc::~FileOperateVtryc()
{
    m_File.close();
}

bool FileOperateVtryc::Open(const QString &path, qint64 offset)
{
    m_File.close();
    m_File.setFileName(path);
    if (offset <= 0)
        return PrivateFile::Open(m_File, QIODevice::WriteOnly | QIODevice::Truncate);
    if (!PrivateFile::Open(m_File, QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Appending resumes at the offset only when the file holds exactly the bytes before it.
    if (m_File.size() < offset || (m_File.size() > offset && !m_File.resize(offset))) {
        m_File.close();
        return false;
    }
    return m_File.seek(offset);
}

void FileOperateVtryc::Close()
{
    m_File.close();
}

bool FileOperateVtryc::Copy(const QString &, qint64)
{
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Local copy not support on Client!");
    return false;
}

bool FileOperateVtryc::WriteSnapeshot(const QString &, const QString &)
{
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "WriteSnapeshot not support on Client!");
    return false;
}

bool FileOperateVtryc::Write(const QByteArray &data)
{
    for (qint64 at = 0; at < data.size(); at += kPieceBytes) {
        if (m_pValidFlag && !m_pValidFlag->loadAcquire())
            return true;
        const qint64 piece = qMin<qint64>(kPieceBytes, data.size() - at);
        if (m_File.write(data.constData() + at, piece) != piece) {
            VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Fail to write file");
            return false;
        }
        emit SigFileWritten(piece);
    }
    return true;
}

QString FileOperateVtryc::GetFileName()
{
    return m_File.fileName();
}

bool FileOperateVtryc::Remove()
{
    m_File.close();
    return m_File.remove();
}

bool FileOperateVtryc::Rename(const QString &path)
{
    // Bytes still buffered must reach the disk before the file counts as complete.
    if (m_File.isOpen() && !m_File.flush())
        return false;
    m_File.close();
    if (m_File.rename(path))
        return true;
    QFile::remove(path);
    return m_File.rename(path);
}
