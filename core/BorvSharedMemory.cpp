#include "core/BorvSharedMemory.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cstdio>
#include <cstring>

#include "core/BorvIpcConfig.h"
#include "core/JournalSender.h"
#include "platform/SharedSegment.h"

BorvSharedMemory::BorvSharedMemory(QObject *parent, const QString &key, const int &size)
    : QObject(parent), m_size(size), m_key(key)
{
    InitSharedMemory();
}

BorvSharedMemory::~BorvSharedMemory()
{
    delete m_segment;
}

bool BorvSharedMemory::IsAttached() const
{
    return m_segment && m_segment->IsAttached();
}

void BorvSharedMemory::InitSharedMemory()
{
    const QByteArray key = m_key.toUtf8();
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Init share memory with key [%s]", key.constData());
    delete m_segment;
    m_created = false;
    m_segment = new SharedSegment(m_key);
    switch (m_segment->Open(m_size)) {
        case SharedSegment::Created:
            VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Shared memroy inited by this process");
            m_created = true;
            break;
        case SharedSegment::Attached:
            VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Shared memory already inited by other process");
            break;
        case SharedSegment::Refused:
            // Another user could read or steer what the segment carries: this process keeps
            // its own configuration and shares nothing.
            VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_WARNING,
                     "Shared memory with key [%s] refused, running on a private configuration: %s",
                     key.constData(), m_segment->ErrorString().toUtf8().constData());
            // The journal may not be open yet (its configuration is what this segment shares).
            std::fprintf(stderr, "vantory: shared memory [%s] refused, running on a private configuration: %s\n",
                         key.constData(), m_segment->ErrorString().toUtf8().constData());
            return;
        case SharedSegment::Failed:
            VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_WARNING,
                     "Create shared memory with key [%s], size [%d] failed", key.constData(), m_size);
            VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_WARNING, "Attach to shared memory with key [%s] failed",
                     key.constData());
            return;
    }
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Shared memory creation success");
}

void BorvSharedMemory::CopyIn(const BorvIpcConfig *config)
{
    // Without a segment the configuration is this process's own: nothing to share.
    if (!IsAttached())
        return;
    QByteArray data;
    {
        QDataStream out(&data, QIODevice::WriteOnly);
        config->ToOutStream(out);
    }
    int segmentSize = 0;
    if (m_segment && m_segment->Lock()) {
        segmentSize = m_segment->Size();
        std::memcpy(m_segment->Data(), data.constData(), static_cast<size_t>(qMin(data.size(), segmentSize)));
        m_seen = QByteArray(m_segment->Data(), segmentSize);
        m_segment->Unlock();
        m_segment->MarkChanged();
    }
    if (data.size() > segmentSize) {
        const QByteArray key = m_key.toUtf8();
        VTRY_LOG(
            LOG_CATEG_JOURNAL, LOG_LEVEL_ERROR,
            "Shared memory with Key [%s] gets data size [%d] > shared memory size [%d], please increase the "
            "size of shared memory",
            key.constData(), data.size(), segmentSize);
    }
}

QString BorvSharedMemory::ChangeMarkPath() const
{
    return IsAttached() ? SharedSegment::KeyFilePath(m_segment->Name()) : QString();
}

void BorvSharedMemory::CopyOut(BorvIpcConfig *config)
{
    Read(config, false);
}

bool BorvSharedMemory::CopyOutChanged(BorvIpcConfig *config)
{
    return Read(config, true);
}

bool BorvSharedMemory::Read(BorvIpcConfig *config, bool onlyChanged)
{
    // Without a segment the configuration is this process's own: it stays as it is.
    if (!IsAttached())
        return false;
    QByteArray data;
    // A holder that does not let go keeps the record as it was rather than emptying it.
    if (!m_segment->Lock())
        return false;
    data = QByteArray(m_segment->Data(), m_segment->Size());
    m_segment->Unlock();
    if (onlyChanged && data == m_seen)
        return false;
    m_seen = data;
    QDataStream in(data);
    config->FromInStream(in);
    return true;
}

void BorvSharedMemory::InitData(BorvIpcConfig *config)
{
    if (m_created) {
        CopyIn(config);
    } else {
        CopyOut(config);
    }
}
