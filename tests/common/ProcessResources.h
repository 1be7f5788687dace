#pragma once
// What this process holds of the system's resources, for tests and benchmarks that open and
// close a window several times and look for what each opening leaves behind beyond objects: the
// threads (by name, from /proc/self/task), the open file descriptors (by kind: socket, pipe,
// eventfd, another anonymous inode by its name, or a file by its path, from /proc/self/fd) and
// the running timers of the calling thread's objects (by class, over the objects LiveObjects
// has seen made) and the child processes it started that still run (by name: a web engine's
// helpers). Take() reads them all; Grown() names what a later reading holds more of.
//
//     const ProcessResources::Reading before = ProcessResources::Take();
//     open and close again;
//     QCOMPARE(ProcessResources::Grown(before, ProcessResources::Take()), {});

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include "tests/common/LiveObjects.h"

namespace ProcessResources {

// Name -> how many.
using Counts = QMap<QString, int>;

struct Reading
{
    Counts threads;
    Counts fds;
    Counts timers;
    Counts children;

    static int Total(const Counts &counts)
    {
        int total = 0;
        for (int count : counts)
            total += count;
        return total;
    }
};

// The threads by their name (what a QThread's object name or the library that made it set).
inline Counts Threads()
{
    Counts threads;
    const QStringList ids =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : ids) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(id));
        QString name =
            comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
        // A pool numbers its threads ("Thread (pooled)", "QThreadPool 3"): one name for them all.
        while (!name.isEmpty() && name.back().isDigit())
            name.chop(1);
        ++threads[name.trimmed().isEmpty() ? QStringLiteral("(unnamed)") : name.trimmed()];
    }
    return threads;
}

// What a descriptor's link says it is: "socket", "pipe", "eventfd", another anonymous inode by
// its name ("inotify", "[eventpoll]" as "eventpoll") or the file's path.
inline QString FdKind(const QString &target)
{
    if (target.startsWith(QLatin1String("socket:")))
        return QStringLiteral("socket");
    if (target.startsWith(QLatin1String("pipe:")))
        return QStringLiteral("pipe");
    if (target.startsWith(QLatin1String("anon_inode:"))) {
        QString name = target.mid(int(qstrlen("anon_inode:")));
        name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        return name;
    }
    return target;
}

// The open descriptors by kind; the one the listing itself holds open is not counted.
inline Counts Fds()
{
    Counts fds;
    QDir dir(QStringLiteral("/proc/self/fd"));
    const QStringList entries = dir.entryList(QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        // The link's own text: "socket:[123]" names no file, so QFileInfo would not give it.
        const QByteArray path = QFile::encodeName(dir.filePath(entry));
        char link[4096];
        const ssize_t length = ::readlink(path.constData(), link, sizeof link - 1);
        if (length <= 0)
            continue;  // closed meanwhile (the listing's own)
        ++fds[FdKind(QString::fromUtf8(link, int(length)))];
    }
    return fds;
}

// The timers the calling thread's event dispatcher runs, by the class of the object they are for.
inline Counts Timers()
{
    Counts timers;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return timers;
    LiveObjects::ForEachAlive([&](QObject *object) {
        if (object->thread() != dispatcher->thread())
            return;
        const int count = dispatcher->registeredTimers(object).size();
        if (count > 0)
            timers[QString::fromLatin1(object->metaObject()->className())] += count;
    });
    return timers;
}

// The processes whose parent is this one, by name ("QtWebEngineProc"); a zombie not yet
// waited for counts too, as "name (ended)".
inline Counts Children()
{
    Counts children;
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : ids) {
        if (id.isEmpty() || !id.at(0).isDigit())
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses, so the fields
        // after it are read from the last ')'.
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (rest.size() < 2 || rest.at(1) != self)
            continue;
        QString name = QString::fromUtf8(line.mid(open + 1, close - open - 1));
        if (rest.at(0) == "Z")
            name += QStringLiteral(" (ended)");
        ++children[name];
    }
    return children;
}

inline Reading Take()
{
    return {Threads(), Fds(), Timers(), Children()};
}

// "name +n" for each name the later counts hold more of.
inline QStringList Grown(const Counts &before, const Counts &after)
{
    QStringList grown;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const int more = it.value() - before.value(it.key());
        if (more > 0)
            grown << QStringLiteral("%1 +%2").arg(it.key()).arg(more);
    }
    return grown;
}

// Everything the later reading holds more of, "thread QThread +1", "fd socket +2", "timer QTimer +1",
// "process QtWebEngineProc +1".
inline QStringList Grown(const Reading &before, const Reading &after)
{
    QStringList grown;
    for (const QString &name : Grown(before.threads, after.threads))
        grown << QStringLiteral("thread ") + name;
    for (const QString &name : Grown(before.fds, after.fds))
        grown << QStringLiteral("fd ") + name;
    for (const QString &name : Grown(before.timers, after.timers))
        grown << QStringLiteral("timer ") + name;
    for (const QString &name : Grown(before.children, after.children))
        grown << QStringLiteral("process ") + name;
    return grown;
}

}  // namespace ProcessResources
