#pragma once
// Small helpers shared by the test executables.
#include <QString>
#include <QtGlobal>

namespace TestSupport {
// Upper bound of a wait for an event from a server or another thread, never a measured time.
constexpr int kWaitMs = 20000;
// Absolute path of a file below the source tree (fixtures, simulator data).
QString SourcePath(const QString &relative);
// The resident memory of a process in KiB ("VmRSS"); -1 when it cannot be read.
qint64 ResidentKiB(qint64 pid);
}  // namespace TestSupport
