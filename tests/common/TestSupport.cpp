/*
 * Finds source files, reads figures of a process from /proc, and inspects images and object trees
 * for the tests. The functions are independent of each other and keep no state. Where the process
 * file or the wanted line is missing, the two /proc readers answer -1, so 0 stays a real value.
 */
#include "tests/common/TestSupport.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QObject>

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
        // "VmRSS:    5124 kB" becomes "5124 kB" after the cut and trim, and its first word gives
        // 5124.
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
    // Clipping keeps pixel() within the image; an area wholly outside leaves nothing to scan.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // The comparison includes alpha. Differing pixels at (3,4) and (10,6) give a rectangle
            // at (3,4) of 8 by 3.
            if (image.pixel(x, y) != background) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

QStringList RunningTimers(const QObject *root)
{
    QStringList running;
    // Timers are registered with the dispatcher of the thread the object lives in; a thread
    // without one has none to list.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(root->thread());
    if (!dispatcher)
        return running;
    QList<const QObject *> objects{root};
    for (const QObject *child : root->findChildren<QObject *>())
        objects << child;
    for (const QObject *object : objects) {
        for (const QAbstractEventDispatcher::TimerInfo &timer :
             dispatcher->registeredTimers(const_cast<QObject *>(object))) {
            QString name = QString::fromLatin1(object->metaObject()->className());
            if (!object->objectName().isEmpty())
                name += QLatin1Char(' ') + object->objectName();
            // A QTimer is registered under itself, so its parent's class helps to find its owner.
            if (object->parent())
                name += QStringLiteral(" of ") + QString::fromLatin1(object->parent()->metaObject()->className());
            running << QStringLiteral("%1 (%2 ms)").arg(name).arg(timer.interval);
        }
    }
    return running;
}
}  // namespace TestSupport
