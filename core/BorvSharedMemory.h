#pragma once
// A named shared-memory segment holding the serial form of one BorvIpcConfig, starting at
// byte 0. The first process creates the segment and writes its record; the others read it.
#include <QByteArray>
#include <QObject>
#include <QString>

class BorvIpcConfig;
class SharedSegment;

class BorvSharedMemory : public QObject
{
    Q_OBJECT
public:
    BorvSharedMemory(QObject *parent, const QString &key, const int &size);
    ~BorvSharedMemory() override;

    void InitSharedMemory();
    // Writes the record's serial form into the segment (cut to the segment size).
    void CopyIn(const BorvIpcConfig *config);
    // Reads the segment into the record.
    void CopyOut(BorvIpcConfig *config);
    // Reads the segment into the record only when it holds other bytes than this object last
    // read from it or wrote into it; true when the record was read.
    bool CopyOutChanged(BorvIpcConfig *config);
    // The creator writes the record, every other process reads the stored one.
    void InitData(BorvIpcConfig *config);

    bool IsCreator() const { return m_created; }
    // The file whose change times follow every write of the segment (CopyIn): what a reader
    // watches instead of polling. Empty without a segment.
    QString ChangeMarkPath() const;
    bool IsAttached() const;

private:
    bool Read(BorvIpcConfig *config, bool onlyChanged);

    int m_size;
    QString m_key;
    SharedSegment *m_segment = nullptr;
    bool m_created = false;
    // The segment's bytes as this object last read or wrote them.
    QByteArray m_seen;
};
