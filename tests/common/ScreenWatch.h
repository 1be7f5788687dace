#pragma once
// Waits of a driven-client test for what a click was for, instead of fixed pauses: the screen (or
// a region of it) changed from a picture taken before the click and then stays still for a
// settle time, or a file appears. The screen is read straight from the X server's pixels over
// one connection per wait (a region of the full scale-2 screen costs a few milliseconds), so
// polling every 100 ms does not load the machine. A text caret's blink is no change: a
// difference that fits in a box a few pixels wide is left out, both when asking whether the
// screen changed and whether it is still. A wait that times out says, as a warning, what it
// waited for and how long; the caller's QVERIFY then fails. Parts of the screen that play (a
// video, a level bar that follows a stream) can be left out of a wait: what they show is then
// neither a change nor unrest. Used on the test's thread only.

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

class ScreenWatch
{
public:
    // Generous bounds for a loaded CI machine; the usual settle time of a page or a menu.
    static constexpr int kTimeoutMs = 30000;
    static constexpr int kSettleMs = 300;
    // For a window that fills in from several requests after it shows.
    static constexpr int kLoadSettleMs = 1000;

    // What `display` shows in a rectangle of its screen (device pixels), as XvfbDisplay::Grab
    // gives it (the same pixels; the images compare equal), but read in one piece; null when
    // it cannot be read.
    static QImage Grab(const QString &display, const QRect &area);
    // Whether two pictures of the same place differ by more than a caret's blink.
    static bool Differs(const QImage &a, const QImage &b);

    // The picture with the left-out parts (screen rectangles, device pixels) painted over, so
    // that two pictures of area compare equal whatever those parts showed.
    static QImage Masked(const QImage &picture, const QRect &area, const QVector<QRect> &leftOut);

    // Waits until area of display differs from `before` and then shows the same for settleMs;
    // leftOut are parts of the screen that do not count. `what` names what is awaited ("the
    // editor opened") for the failure warning.
    static bool AwaitChange(const QString &display, const QRect &area, const QImage &before, const QString &what,
                            int settleMs = kSettleMs, int timeoutMs = kTimeoutMs,
                            const QVector<QRect> &leftOut = QVector<QRect>());
    // Takes a picture of area, does the step (a click or a key) and waits as AwaitChange does;
    // false at once when the step fails.
    static bool AwaitChangeAfter(const QString &display, const QRect &area, const std::function<bool()> &step,
                                 const QString &what, int settleMs = kSettleMs, int timeoutMs = kTimeoutMs,
                                 const QVector<QRect> &leftOut = QVector<QRect>());
    // Waits until area of display shows the same for settleMs (whether or not it changed).
    static bool AwaitStill(const QString &display, const QRect &area, const QString &what, int settleMs = kSettleMs,
                           int timeoutMs = kTimeoutMs, const QVector<QRect> &leftOut = QVector<QRect>());
    // Waits until a file exists and is not empty.
    static bool AwaitFile(const QString &path, const QString &what, int timeoutMs = kTimeoutMs);

    // The same waits on one place of a display, for a test that waits there step after step,
    // with the parts of the screen that play left out (Grab paints them over too).
    ScreenWatch(const QString &display, const QRect &area, const QVector<QRect> &leftOut = QVector<QRect>())
        : m_display(display), m_area(area), m_leftOut(leftOut)
    {
    }
    // The same place with other parts left out (a window that plays opened or closed).
    ScreenWatch LeavingOut(const QVector<QRect> &leftOut) const { return ScreenWatch(m_display, m_area, leftOut); }
    QImage Grab() const { return Masked(Grab(m_display, m_area), m_area, m_leftOut); }
    bool After(const std::function<bool()> &step, const char *what, int settleMs = kSettleMs,
               int timeoutMs = kTimeoutMs) const
    {
        return AwaitChangeAfter(m_display, m_area, step, QString::fromUtf8(what), settleMs, timeoutMs, m_leftOut);
    }
    bool Shown(const QImage &before, const char *what, int settleMs = kSettleMs, int timeoutMs = kTimeoutMs) const
    {
        return AwaitChange(m_display, m_area, before, QString::fromUtf8(what), settleMs, timeoutMs, m_leftOut);
    }
    bool Still(const char *what, int settleMs = kSettleMs, int timeoutMs = kTimeoutMs) const
    {
        return AwaitStill(m_display, m_area, QString::fromUtf8(what), settleMs, timeoutMs, m_leftOut);
    }

private:
    QString m_display;
    QRect m_area;
    QVector<QRect> m_leftOut;
};
