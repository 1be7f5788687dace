#pragma once
// Small helpers shared by the test executables.
#include <QString>

namespace TestSupport {
// Absolute path of a file below the source tree (fixtures, simulator data).
QString SourcePath(const QString &relative);
}
