#include "TestSupport.h"

#include <QDir>

namespace TestSupport {
QString SourcePath(const QString &relative)
{
    QString root = qEnvironmentVariable("VANTORY_SOURCE_DIR");
    if (root.isEmpty()) root = QDir::currentPath();
    return QDir(root).filePath(relative);
}
}  // namespace TestSupport
