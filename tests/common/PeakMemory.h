#pragma once
// The peak of this process's resident memory (the kernel's high-water mark, VmHWM), for tests
// that bound what one piece of work may cost at its worst moment: Reset() starts a new peak at
// the present use, PeakKiB() reads it.
//
//     PeakMemory::Reset();
//     ... the work ...
//     QVERIFY(PeakMemory::PeakKiB() - before < bound);

#include <QFile>
#include <QtGlobal>

namespace PeakMemory {

// The line's value in KiB from /proc/self/status, or -1.
inline qint64 StatusKiB(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(static_cast<int>(qstrlen(name))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The resident memory now.
inline qint64 ResidentKiB()
{
    return StatusKiB("VmRSS:");
}

// The peak since the process started or since the last Reset.
inline qint64 PeakKiB()
{
    return StatusKiB("VmHWM:");
}

// Starts a new peak at the present use; false where the kernel does not offer it.
inline bool Reset()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// False in a build with the address sanitizer: it keeps freed blocks in a quarantine (256 MB by
// default) before they go back, so a peak there holds memory the work already let go of. A bound
// on a peak is checked only where this is true.
inline constexpr bool PeaksComparable()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

}  // namespace PeakMemory
