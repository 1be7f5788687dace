#pragma once
// One rotation of the live journal, run on the rotation thread: stop the writer, move the live
// journal aside, restart the writer on a fresh file and shift the stored journals (1 ... 10).
#include <QObject>
#include <QString>

class JournalRotateTask : public QObject
{
    Q_OBJECT
public:
    JournalRotateTask(QObject *parent, const QString &source, const QString &destination);

    // The live journal is moved aside only when it is still larger than this; another client
    // process may have rotated the shared file in the meantime.
    void SetRotateThreshold(qint64 bytes) { m_threshold = bytes; }

    void RenameTempJournal();
    static QString GetTempJournalTempName(const QString &path);
    void CompressJournal();
    void StoreJournal();

public slots:
    void Start();
    void SlotWriterStopped();

signals:
    void SigDone();
    void SigStopJournalWriter();
    void SigRestartJournalWriter();

private:
    QString m_source;
    QString m_destination;
    QString m_tempName;
    qint64 m_threshold = 10 * 1024 * 1024;
};
