#pragma once
// The file writer of a downloader: opens the partial file at the resume offset, writes the
// received chunks while the task is still valid, and at the end renames, closes or removes
// the file. The valid flag it tests belongs to the task being written (connected per task,
// forgotten by CleanUp); it is cleared from the GUI thread while the writer runs on the
// download thread, so a pause or cancel takes effect within one piece.

#include <QAtomicInteger>
#include <QObject>
#include <QString>

class FileOperateBase : public QObject
{
    Q_OBJECT
public:
    explicit FileOperateBase(QObject *parent = nullptr) : QObject(parent) {}
    ~FileOperateBase() override = default;

    // Prepares the file at path for writing from offset (0: created or emptied).
    virtual bool Open(const QString &path, qint64 offset) = 0;
    virtual void Close() = 0;
    // Fills the file from a local file (targets that take files from the local machine).
    virtual bool Copy(const QString &source, qint64 offset) = 0;
    // Writes an image held as text (targets that take files from the local machine).
    virtual bool WriteSnapeshot(const QString &data, const QString &format) = 0;
    // Appends one received chunk.
    virtual bool Write(const QByteArray &data) = 0;
    virtual QString GetFileName() = 0;
    // Closes and deletes the file.
    virtual bool Remove() = 0;
    // Moves the file to path, replacing a file there.
    virtual bool Rename(const QString &path) = 0;

    void ConnectValidFlag(QAtomicInteger<bool> *flag) { m_pValidFlag = flag; }
    void CleanUp() { m_pValidFlag = nullptr; }

signals:
    // A total size (this client's writer never reports one).
    void SigFileSize(qint64 bytes);
    // The size of one written piece.
    void SigFileWritten(qint64 bytes);

protected:
    QAtomicInteger<bool> *m_pValidFlag = nullptr;
};
