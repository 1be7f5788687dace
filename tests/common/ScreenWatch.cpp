/*
 * Reads rectangles of an X display into QImages and polls them until they change, come to rest, or
 * until a file appears. A screen wait keeps one Connection for its whole length, grabs the area
 * through it, blacks out the left-out parts with Masked and lets Differs judge successive
 * pictures. Between polls QTest::qWait runs the event loop, so the test's own timers and events go
 * on during a wait. Failure is a false return, with a warning that names what was awaited.
 */
#include "common/ScreenWatch.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QtTest>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <algorithm>
#include <cstring>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace ScreenWatchFile {

// Between two reads of the screen.
constexpr int kPollMs = 100;
// A blinking text caret: at most this wide (device pixels, a two-pixel caret at scale 2 and a
// margin) and this tall (a line of large text at scale 2).
constexpr int kCaretWidth = 4;
constexpr int kCaretHeight = 80;

// Xlib's default handler ends the process on a protocol error. With this one a refused request,
// such as an area that reaches outside the screen, comes back as a null image or a zero result,
// which Grab can handle.
int IgnoreErrors(::Display *, XErrorEvent *)
{
    return 0;
}

// One connection to a display for the length of a wait (Xlib ends the process on an I/O error of
// a dead connection, so none is kept between waits). The pixels come through a shared memory
// segment where the server offers it (a full scale-2 screen in about 5 ms, against about 90 ms
// through the socket), else through the socket.
class Connection
{
public:
    explicit Connection(const QString &display)
    {
        const QByteArray name = display.toLocal8Bit();
        m_x = XOpenDisplay(name.constData());
        // When the display cannot be opened m_x stays null and Grab returns null images, so a wait
        // on it runs to its timeout instead of failing at once.
        if (m_x) {
            // The handler belongs to the whole process, not to this display, so the earlier one is
            // kept and put back by the destructor.
            m_previous = XSetErrorHandler(&IgnoreErrors);
        }
    }
    ~Connection()
    {
        if (!m_x) {
            return;
        }
        DropShared();
        // Lets errors of requests still under way arrive while IgnoreErrors is installed; after
        // the next line they would reach the earlier handler.
        XSync(m_x, False);
        XSetErrorHandler(m_previous);
        XCloseDisplay(m_x);
    }
    // A copy would close the display and release the segment twice.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QImage Grab(const QRect &area)
    {
        if (!m_x || area.isEmpty()) {
            return QImage();
        }
        // Both a missing segment and a failed shared read fall through to XGetImage below, so the
        // caller sees null only when the socket path fails too.
        if (XImage *shared = SharedImage(area.size())) {
            if (XShmGetImage(m_x, DefaultRootWindow(m_x), shared, area.x(), area.y(), AllPlanes)) {
                return ToImage(shared, area.size());
            }
        }
        XImage *pixels = XGetImage(m_x, DefaultRootWindow(m_x), area.x(), area.y(), unsigned(area.width()),
                                   unsigned(area.height()), AllPlanes, ZPixmap);
        if (!pixels) {
            return QImage();
        }
        QImage image = ToImage(pixels, area.size());
        XDestroyImage(pixels);
        return image;
    }

private:
    // Copies the pixels, because the next grab overwrites the shared memory and XDestroyImage
    // frees those that came through the socket.
    static QImage ToImage(const XImage *pixels, const QSize &size)
    {
        QImage image(size, QImage::Format_RGB32);
        // True when a 32-bit pixel already has the layout of a QRgb in this machine's byte order,
        // so whole words can be copied; else XGetPixel sorts out order and depth per pixel.
        const bool direct = pixels->bits_per_pixel == 32 && pixels->red_mask == 0xff0000 &&
                            pixels->green_mask == 0xff00 && pixels->blue_mask == 0xff &&
                            pixels->byte_order == (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst);
        for (int row = 0; row < size.height(); ++row) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
            if (direct) {
                const auto *source = reinterpret_cast<const quint32 *>(pixels->data + row * pixels->bytes_per_line);
                for (int col = 0; col < size.width(); ++col) {
                    // The unused top byte is forced opaque, 0x00336699 becoming 0xff336699, so
                    // that the byte-wise comparison in Differs sees colours only.
                    line[col] = source[col] | 0xff000000u;
                }
            } else {
                for (int col = 0; col < size.width(); ++col) {
                    const unsigned long pixel = XGetPixel(const_cast<XImage *>(pixels), col, row);
                    line[col] = qRgb(int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff));
                }
            }
        }
        return image;
    }

    // The shared image of the size, made on first use; null when the server has no shared memory.
    XImage *SharedImage(const QSize &size)
    {
        if (m_shared && m_sharedSize == size) {
            return m_shared;
        }
        DropShared();
        // A failure is remembered for the life of the connection, so later polls go straight to
        // the socket.
        if (m_noShared || !XShmQueryExtension(m_x)) {
            m_noShared = true;
            return nullptr;
        }
        const int screen = DefaultScreen(m_x);
        // The image is made without data first, since the size of the segment depends on the
        // bytes_per_line that Xlib works out here.
        XImage *image = XShmCreateImage(m_x, DefaultVisual(m_x, screen), unsigned(DefaultDepth(m_x, screen)), ZPixmap,
                                        nullptr, &m_segment, unsigned(size.width()), unsigned(size.height()));
        if (!image) {
            m_noShared = true;
            return nullptr;
        }
        m_segment.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(image->height), IPC_CREAT | 0600);
        // shmat reports failure as -1, not null; a failed shmget is given the same value, so one
        // test covers both.
        void *memory = m_segment.shmid < 0 ? reinterpret_cast<void *>(-1) : shmat(m_segment.shmid, nullptr, 0);
        if (memory == reinterpret_cast<void *>(-1)) {
            if (m_segment.shmid >= 0) {
                // A segment that nobody has attached would outlive the process unless it is
                // removed here.
                shmctl(m_segment.shmid, IPC_RMID, nullptr);
            }
            XDestroyImage(image);
            m_noShared = true;
            return nullptr;
        }
        m_segment.shmaddr = image->data = static_cast<char *>(memory);
        m_segment.readOnly = False;
        // Tells only that the request was sent. If the server refuses it, IgnoreErrors swallows
        // the error, XShmGetImage later returns zero and Grab uses the socket.
        const bool attached = XShmAttach(m_x, &m_segment);
        // The server has to attach before the segment is marked for removal below.
        XSync(m_x, False);
        // Gone with its last user (this process or the server), whatever ends first.
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        if (!attached) {
            XDestroyImage(image);
            shmdt(memory);
            m_noShared = true;
            return nullptr;
        }
        m_shared = image;
        m_sharedSize = size;
        return m_shared;
    }

    void DropShared()
    {
        if (!m_shared) {
            return;
        }
        // The server lets go first, and the sync makes sure of it, before this side unmaps the
        // memory. XDestroyImage does not release a shared segment, hence the separate shmdt.
        XShmDetach(m_x, &m_segment);
        XSync(m_x, False);
        XDestroyImage(m_shared);
        shmdt(m_segment.shmaddr);
        m_shared = nullptr;
    }

    ::Display *m_x = nullptr;
    XErrorHandler m_previous = nullptr;
    // The shared image keeps a pointer to this struct, so it must stay in place as long as
    // m_shared is in use.
    XShmSegmentInfo m_segment{};
    XImage *m_shared = nullptr;
    QSize m_sharedSize;
    bool m_noShared = false;
};

void Warn(const QString &what, int waitedMs, const char *state)
{
    qWarning("Waited %d ms for %s: %s", waitedMs, qPrintable(what), state);
}

}  // namespace ScreenWatchFile

QImage ScreenWatch::Grab(const QString &display, const QRect &area)
{
    return ScreenWatchFile::Connection(display).Grab(area);
}

QImage ScreenWatch::Masked(const QImage &picture, const QRect &area, const QVector<QRect> &leftOut)
{
    if (picture.isNull() || leftOut.isEmpty()) {
        return picture;
    }
    QImage masked = picture;
    // Painting detaches the copy from the caller's image, which stays as it was.
    QPainter painter(&masked);
    for (const QRect &part : leftOut) {
        // Screen coordinates become picture coordinates: with area at (100,50) sized 200x100, a
        // part at (80,60) sized 50x20 is cut to (100,60) 30x20 and painted at (0,10).
        painter.fillRect(part.intersected(area).translated(-area.topLeft()), Qt::black);
    }
    return masked;
}

// Draws one box around all differing pixels and reports a difference once it outgrows a caret, so
// two tiny changes far apart count. Two null images are equal; one null image or another size is a
// difference.
bool ScreenWatch::Differs(const QImage &a, const QImage &b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        return !(a.isNull() && b.isNull());
    }
    const QImage left = a.format() == QImage::Format_RGB32 ? a : a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.format() == QImage::Format_RGB32 ? b : b.convertToFormat(QImage::Format_RGB32);
    int top = -1;
    int bottom = -1;
    int minX = left.width();
    int maxX = -1;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        if (std::memcmp(l, r, size_t(left.width()) * sizeof(QRgb)) == 0) {
            continue;
        }
        // Both are RGB32 with an opaque alpha byte (as Grab and XvfbDisplay::Grab make them).
        int first = 0;
        // The row is known to differ, so both scans stop at a differing pixel and need no bounds
        // check.
        while (l[first] == r[first]) {
            ++first;
        }
        int last = left.width() - 1;
        while (l[last] == r[last]) {
            --last;
        }
        if (top < 0) {
            top = y;
        }
        bottom = y;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        // Differences in columns 10 to 13 make a width of 4 and pass as a caret; 10 to 14 make 5
        // and count.
        if (maxX - minX + 1 > ScreenWatchFile::kCaretWidth || bottom - top + 1 > ScreenWatchFile::kCaretHeight) {
            return true;
        }
    }
    return false;
}

bool ScreenWatch::AwaitChange(const QString &display, const QRect &area, const QImage &before, const QString &what,
                              int settleMs, int timeoutMs, const QVector<QRect> &leftOut)
{
    ScreenWatchFile::Connection x(display);
    QElapsedTimer timer;
    timer.start();
    // A null picture stays null here, and then the first readable grab counts as the change.
    const QImage from = Masked(before, area, leftOut);
    QImage last;
    qint64 stillSince = 0;
    while (true) {
        const QImage now = Masked(x.Grab(area), area, leftOut);
        // While last is null the wait still looks for the change; afterwards it looks for rest,
        // even if the screen went back to its first picture.
        if (last.isNull()) {
            if (!now.isNull() && Differs(from, now)) {
                last = now;
                stillSince = timer.elapsed();
            }
        } else if (Differs(last, now)) {
            // last is replaced only on a real difference, so slow creeping changes add up against
            // it. A failed grab makes it null and the search for a change starts over.
            last = now;
            stillSince = timer.elapsed();
        } else if (timer.elapsed() - stillSince >= settleMs) {
            return true;
        }
        // Checked after the picture, so even a zero timeout gets one look.
        if (timer.elapsed() >= timeoutMs) {
            ScreenWatchFile::Warn(what, int(timer.elapsed()),
                                  last.isNull() ? "the screen did not change" : "the screen did not come to rest");
            return false;
        }
        QTest::qWait(ScreenWatchFile::kPollMs);
    }
}

bool ScreenWatch::AwaitChangeAfter(const QString &display, const QRect &area, const std::function<bool()> &step,
                                   const QString &what, int settleMs, int timeoutMs, const QVector<QRect> &leftOut)
{
    // Taken before the step, or a quick reaction could already be in the picture and never show as
    // a change. The timeout starts only after the step.
    const QImage before = Grab(display, area);
    if (!step()) {
        qWarning("Could not do the step before %s", qPrintable(what));
        return false;
    }
    return AwaitChange(display, area, before, what, settleMs, timeoutMs, leftOut);
}

bool ScreenWatch::AwaitStill(const QString &display, const QRect &area, const QString &what, int settleMs,
                             int timeoutMs, const QVector<QRect> &leftOut)
{
    ScreenWatchFile::Connection x(display);
    QElapsedTimer timer;
    timer.start();
    QImage last = Masked(x.Grab(area), area, leftOut);
    qint64 stillSince = 0;
    while (true) {
        QTest::qWait(ScreenWatchFile::kPollMs);
        const QImage now = Masked(x.Grab(area), area, leftOut);
        // Two null images compare equal in Differs, so without the null check an unreadable
        // display would pass for a still one.
        if (now.isNull() || Differs(last, now)) {
            last = now;
            stillSince = timer.elapsed();
        } else if (timer.elapsed() - stillSince >= settleMs) {
            return true;
        }
        if (timer.elapsed() >= timeoutMs) {
            ScreenWatchFile::Warn(what, int(timer.elapsed()), "the screen did not come to rest");
            return false;
        }
    }
}

bool ScreenWatch::AwaitFile(const QString &path, const QString &what, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (true) {
        // Made anew each round because QFileInfo caches what it has read.
        const QFileInfo file(path);
        if (file.exists() && file.size() > 0) {
            return true;
        }
        if (timer.elapsed() >= timeoutMs) {
            ScreenWatchFile::Warn(what, int(timer.elapsed()), qPrintable(QStringLiteral("no file %1").arg(path)));
            return false;
        }
        QTest::qWait(ScreenWatchFile::kPollMs);
    }
}
