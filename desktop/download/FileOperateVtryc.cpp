/*
 * Keeps one QFile between calls and moves received bytes into it. Open sets the place where
 * writing starts, Write and WriteSnapeshot continue from there, and Close, Remove or Rename give
 * up the handle, so Open must come again before more data. WriteSnapeshot checks and decodes its
 * text, then hands the bytes to Write, so both kinds of data share the piecewise loop, the valid
 * flag and the progress signal.
 */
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
    // Append keeps the bytes already there. With offset 1000, a file of 1500 bytes is cut to 1000,
    // and one of 800 is refused because the gap could not be filled.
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

bool FileOperateVtryc::WriteSnapeshot(const QString &data, const QString &format)
{
    if (format.compare(QLatin1String("JPG"), Qt::CaseInsensitive) != 0 &&
        format.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) != 0) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Snapshot format [%s] not written", qUtf8Printable(format.left(16)));
        return false;
    }
    // Four characters of Base64 carry three bytes: a longer text is refused before decoding.
    const qint64 longest = (qint64(kMaxSnapshotBytes) + 2) / 3 * 4;
    if (data.isEmpty() || data.size() > longest) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Snapshot of %lld characters not written",
                 static_cast<long long>(data.size()));
        return false;
    }
    // A character outside Latin-1 becomes '?', which strict decoding refuses.
    const QByteArray::FromBase64Result picture =
        QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!picture || !picture.decoded.startsWith(QByteArrayLiteral("\xFF\xD8\xFF"))) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Snapshot data is no Base64 JPEG picture");
        return false;
    }
    if (!m_File.isOpen()) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Snapshot written before the file was opened");
        return false;
    }
    return Write(picture.decoded);
}

bool FileOperateVtryc::Write(const QByteArray &data)
{
    // A chunk of 2621440 bytes goes out as pieces of 1048576, 1048576 and 524288 bytes.
    for (qint64 at = 0; at < data.size(); at += kPieceBytes) {
        // Returning true keeps a pause or cancel from looking like a write error to the caller.
        // With no flag connected the whole chunk is written.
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
    // QFile::rename does not overwrite, so an existing target makes this first attempt fail. The
    // old file is then removed and the move tried once more, still from the unchanged current
    // name.
    if (m_File.rename(path))
        return true;
    QFile::remove(path);
    return m_File.rename(path);
}
