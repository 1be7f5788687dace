#include "TestSupport.h"

#include <QDir>
#include <QFile>

namespace TestSupport {
QString SourcePath(const QString &relative)
{
    QString root = qEnvironmentVariable("VANTORY_SOURCE_DIR");
    if (root.isEmpty()) root = QDir::currentPath();
    return QDir(root).filePath(relative);
}

qint64 ResidentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

int ThreadCount(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    }
    return -1;
}

QRect ChangedRect(const QImage &image, const QRect &area, QRgb background)
{
    QRect changed;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) != background) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

}  // namespace TestSupport
