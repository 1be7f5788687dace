#pragma once
// Small helpers shared by the test executables.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QObject;

namespace TestSupport {
// Upper bound of a wait for an event from a server or another thread, never a measured time.
constexpr int kWaitMs = 20000;
// Absolute path of a file below the source tree (fixtures, simulator data).
QString SourcePath(const QString &relative);
// The resident memory of a process in KiB ("VmRSS"); -1 when it cannot be read.
qint64 ResidentKiB(qint64 pid);
// The threads of a process ("Threads"); -1 when it cannot be read.
int ThreadCount(qint64 pid);
// The smallest rectangle holding every pixel of `area` in `image` that differs from `background`
// (what a painter drew over a plain fill); empty when none does.
QRect ChangedRect(const QImage &image, const QRect &area, QRgb background);
// The objects of `root`'s tree, itself included, that hold a running timer (a QTimer or their
// own startTimer), each as its class, object name and interval, a QTimer with its parent's
// class: what would wake the process while the tree sits idle.
QStringList RunningTimers(const QObject *root);
}  // namespace TestSupport
