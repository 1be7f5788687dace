/*
 * Maps one 32-bit counter per journal folder and reads and increments it atomically, with a
 * constant 0 in its place when no segment could be opened.
 */
#include "core/JournalRotationMark.h"

#include <QFileInfo>

#include "platform/SharedSegment.h"

QString JournalRotationMark::SegmentName(const QString &folder)
{
    // One counter per folder, whatever path a process names it by.
    const QFileInfo info(folder);
    // Resolves symbolic links, but is empty while the folder does not exist, hence the fallback to
    // the absolute path.
    const QString canonical = info.canonicalFilePath();
    return QStringLiteral("journal-rotation:") + (canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

JournalRotationMark::JournalRotationMark(const QString &folder)
{
    m_segment.reset(new SharedSegment(SegmentName(folder)));
    switch (m_segment->Open(static_cast<int>(sizeof(quint32)))) {
        case SharedSegment::Created:
            m_segment->Unlock();  // zero-filled: nothing else to write first
            m_counter = reinterpret_cast<quint32 *>(m_segment->Data());
            break;
        case SharedSegment::Attached:
            m_counter = reinterpret_cast<quint32 *>(m_segment->Data());
            break;
        case SharedSegment::Refused:
            m_refused = m_segment->ErrorString();
            break;
        default:
            break;
    }
}

// Defined here, where SharedSegment is a complete type, as unique_ptr needs for deleting it.
JournalRotationMark::~JournalRotationMark() = default;

bool JournalRotationMark::IsShared() const
{
    return m_counter != nullptr;
}

quint32 JournalRotationMark::Value() const
{
    return m_counter ? __atomic_load_n(m_counter, __ATOMIC_ACQUIRE) : 0;
}

void JournalRotationMark::Bump()
{
    // Several processes may bump at once. Readers look for a difference, not an order, so wrapping
    // from 4294967295 to 0 still counts as a change.
    if (m_counter)
        __atomic_add_fetch(m_counter, 1u, __ATOMIC_ACQ_REL);
}
