#pragma once
// The desktop client's file writer (FileOperateBase) on one local file.
//
// Open from offset 0 creates or empties the file; from a positive offset it keeps the bytes
// before the offset (a longer file is cut there, a shorter one cannot be resumed: false) and
// appends. Write cuts a chunk into pieces of at most 1 MiB, tests the valid flag before each
// (a cleared flag drops the rest and still succeeds), reports each written piece, and fails on
// a piece the file refuses. Rename flushes first and replaces an existing file of the new name.
// WriteSnapeshot writes a JPEG picture handed over as Base64 text (a snapshot the server did not
// keep): only the format "JPG" (or "JPEG"), strict Base64 of at most kMaxSnapshotBytes bytes that
// start as a JPEG file does; anything else is refused and nothing is written. Copy is refused.
// Lives on the download thread.

#include <QFile>

#include "desktop/download/FileOperateBase.h"

class FileOperateVtryc : public FileOperateBase
{
    Q_OBJECT
public:
    static constexpr qint64 kPieceBytes = 1048576;
    // The largest picture WriteSnapeshot takes (decoded bytes).
    static constexpr int kMaxSnapshotBytes = 32 * 1048576;

    explicit FileOperateVtryc(QObject *parent = nullptr);
    ~FileOperateVtryc() override;

    bool Open(const QString &path, qint64 offset) override;
    void Close() override;
    bool Copy(const QString &source, qint64 offset) override;
    bool WriteSnapeshot(const QString &data, const QString &format) override;
    bool Write(const QByteArray &data) override;
    QString GetFileName() override;
    bool Remove() override;
    bool Rename(const QString &path) override;

private:
    QFile m_File;
};
