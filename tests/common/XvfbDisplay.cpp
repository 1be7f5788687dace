/*
 * Runs a private Xvfb server for a test and acts as its user and its observer. Start() launches
 * the server and points the environment of this process at it, so it has to come before the Qt
 * application is created. The pointer and key methods share one lazily opened connection to that
 * server, while the window list and the screen grab open a short one to the display they are
 * given. The last two methods serve a client program run on such a display: one prepares its
 * environment, the other recognises a start that failed for lack of a display.
 */
#include "tests/common/XvfbDisplay.h"

#include <QDir>
#include <QFile>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char **environ;

namespace XvfbDisplayFile {
void CloseConnection();
}

XvfbDisplay::~XvfbDisplay()
{
    // kill() with 0 or -1 would signal a whole group of processes, so only a real child is ended.
    if (m_pid > 0) {
        XvfbDisplayFile::CloseConnection();  // before its server goes
        ::kill(m_pid, SIGTERM);
        // Waiting reaps the child and makes sure that the server is gone before another one is
        // started.
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

bool XvfbDisplay::Start(QSize screen, const QStringList &serverArgs)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    // The server inherits the write end of the pipe and is told its number: with descriptor 8 it
    // gets "-displayfd 8". It then picks a free display itself, so tests can run in parallel.
    const std::string displayFd = std::to_string(fds[1]);
    const std::string geometry = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
    // These strings own the text that argv points to. All of them are added before the first
    // pointer is taken, because a growing vector may move them.
    std::vector<std::string> extra;
    for (const QString &arg : serverArgs)
        extra.push_back(arg.toStdString());
    // Without -noreset the server regenerates whenever its last client leaves, and a connection
    // opened meanwhile (the next grab, the next test window) is reset.
    std::vector<const char *> argv = {"Xvfb",     "-displayfd", displayFd.c_str(), "-nolisten", "tcp", "-noreset",
                                      "-screen", "0",          geometry.c_str()};
    for (const std::string &arg : extra)
        argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child has no use for the read end.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char **>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return false;
    }
    // Set before the display number is known, so the destructor also ends a server that never
    // reports one.
    m_pid = pid;
    // The server writes its display number, then a newline, once it accepts clients.
    std::string number;
    char c = 0;
    ssize_t got = 0;
    // The write end is closed on this side, so a server that exits early ends the loop with end of
    // file instead of leaving it blocked.
    while ((got = ::read(fds[0], &c, 1)) == 1 && c != '\n') {
        number.push_back(c);
    }
    ::close(fds[0]);
    if (number.empty()) {
        return false;
    }
    m_display = std::atoi(number.c_str());
    // For the number "99" this is ":99". Both variables are replaced for the whole process, and
    // programs started from it inherit them.
    const std::string display = ":" + number;
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}

QString XvfbDisplay::Display() const
{
    return m_display < 0 ? QString() : QStringLiteral(":%1").arg(m_display);
}

namespace XvfbDisplayFile {
// One connection of the test's own to the server it set in DISPLAY, opened on first use and
// closed when that server's object ends: a test that starts servers one after another (a table
// of cases) may get the same display number again, and must not reach the new server through
// the old server's dead connection (Xlib ends the process on its first I/O error).
::Display *g_connection = nullptr;

::Display *Connection()
{
    if (!g_connection) {
        // A null name means the display in DISPLAY. A failed attempt is not remembered, so the
        // next call tries again.
        g_connection = XOpenDisplay(nullptr);
    }
    return g_connection;
}

void CloseConnection()
{
    if (g_connection) {
        XCloseDisplay(g_connection);
        // Clearing the pointer makes the next Connection() open a new one to whatever DISPLAY
        // names by then.
        g_connection = nullptr;
    }
}

// Stands in for Xlib's default handler, which prints the error and ends the process.
int IgnoreErrors(::Display *, XErrorEvent *)
{
    return 0;
}

// A text property of a window (UTF-8 when typed so, else Latin-1); false when it is not set.
bool TextProperty(::Display *x, Window window, Atom name, QString &text)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // The length counts units of 4 bytes, so at most 4096 bytes of a title are read.
    if (XGetWindowProperty(x, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success) {
        return false;
    }
    // The call also succeeds for a property that is not set; its type is then None. Format 8 means
    // the data is plain bytes.
    const bool found = data && type != None && format == 8;
    if (found) {
        const char *chars = reinterpret_cast<const char *>(data);
        text = type == XInternAtom(x, "UTF8_STRING", False) ? QString::fromUtf8(chars, int(count))
                                                            : QString::fromLatin1(chars, int(count));
    }
    if (data) {
        XFree(data);
    }
    return found;
}
}  // namespace XvfbDisplayFile

bool XvfbDisplay::MovePointer(const QPoint &screenPos)
{
    ::Display *x = XvfbDisplayFile::Connection();
    if (!x) {
        return false;
    }
    // Screen -1 is the one the pointer is on. CurrentTime is 0, which XTest takes as no delay.
    XTestFakeMotionEvent(x, -1, screenPos.x(), screenPos.y(), CurrentTime);
    // Waits until the server has handled the motion. The window under the pointer still has to
    // process its events in its own loop.
    XSync(x, False);
    return true;
}

bool XvfbDisplay::Click(const QPoint &screenPos, int button)
{
    ::Display *x = XvfbDisplayFile::Connection();
    // The pointer is moved first because the server delivers a button event to the window beneath
    // it.
    if (!x || !MovePointer(screenPos)) {
        return false;
    }
    XTestFakeButtonEvent(x, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(x, static_cast<unsigned>(button), False, CurrentTime);
    XSync(x, False);
    return true;
}

bool XvfbDisplay::DoubleClick(const QPoint &screenPos)
{
    ::Display *x = XvfbDisplayFile::Connection();
    if (!x || !MovePointer(screenPos)) {
        return false;
    }
    // All four events are sent without a delay and with one sync at the end, so that the two
    // clicks fall within the double-click time.
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(x, 1, True, CurrentTime);
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
    }
    XSync(x, False);
    return true;
}

// A button that is pressed stays down until a call with down false; MovePointer() calls in between
// make a drag.
bool XvfbDisplay::SetButton(int button, bool down)
{
    ::Display *x = XvfbDisplayFile::Connection();
    if (!x) {
        return false;
    }
    XTestFakeButtonEvent(x, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    XSync(x, False);
    return true;
}

bool XvfbDisplay::PressKey(const char *keySymName)
{
    ::Display *x = XvfbDisplayFile::Connection();
    const KeySym symbol = XStringToKeysym(keySymName);
    // Code 0 covers a missing connection, an unknown name and a symbol that no key carries. Only
    // the key is found, not the modifiers it needs: "A" presses the same key as "a".
    const KeyCode code = x && symbol != NoSymbol ? XKeysymToKeycode(x, symbol) : 0;
    if (!code) {
        return false;
    }
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    XSync(x, False);
    return true;
}

// Holds a key over other calls: Shift_L down, PressKey("a"), then Shift_L up types a capital
// letter.
bool XvfbDisplay::SetKey(const char *keySymName, bool down)
{
    ::Display *x = XvfbDisplayFile::Connection();
    const KeySym symbol = XStringToKeysym(keySymName);
    const KeyCode code = x && symbol != NoSymbol ? XKeysymToKeycode(x, symbol) : 0;
    if (!code) {
        return false;
    }
    XTestFakeKeyEvent(x, code, down ? True : False, CurrentTime);
    XSync(x, False);
    return true;
}

// Stops at the first key that cannot be pressed; the keys before it have been sent by then.
bool XvfbDisplay::PressKeys(const QList<const char *> &keySymNames)
{
    for (const char *key : keySymNames) {
        if (!PressKey(key)) {
            return false;
        }
    }
    return true;
}

QList<XvfbDisplay::TopWindow> XvfbDisplay::ViewableWindows(const QString &display)
{
    QList<TopWindow> windows;
    const QByteArray name = display.toLocal8Bit();
    ::Display *x = XOpenDisplay(name.constData());
    if (!x) {
        return windows;
    }
    // A window may be destroyed while it is read: its error is no reason to end the test.
    const XErrorHandler previous = XSetErrorHandler(&XvfbDisplayFile::IgnoreErrors);
    const Atom netWmName = XInternAtom(x, "_NET_WM_NAME", False);
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    // Lists the direct children of the root window, so widgets inside a window do not appear.
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            QString title;
            // Hidden windows and those without any title are left out. The UTF-8 title is
            // preferred, and the older property is read only when it is not set.
            if (XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable &&
                (XvfbDisplayFile::TextProperty(x, children[i], netWmName, title) ||
                 XvfbDisplayFile::TextProperty(x, children[i], XA_WM_NAME, title))) {
                // The parent is the root window, so the position is in screen coordinates, as
                // MovePointer() takes them.
                windows.append({quint32(children[i]), title,
                                QRect(attributes.x, attributes.y, attributes.width, attributes.height)});
            }
        }
        if (children) {
            XFree(children);
        }
    }
    // Brings in errors still on their way while they are ignored; after the next line they would
    // reach the previous handler.
    XSync(x, False);
    XSetErrorHandler(previous);
    XCloseDisplay(x);
    return windows;
}

QImage XvfbDisplay::Grab(const QString &display, const QRect &area)
{
    const QByteArray name = display.toLocal8Bit();
    ::Display *x = XOpenDisplay(name.constData());
    if (!x) {
        return QImage();
    }
    // An area reaching beyond the screen is an X error. With the handler in place it gives a null
    // image instead of ending the test.
    const XErrorHandler previous = XSetErrorHandler(&XvfbDisplayFile::IgnoreErrors);
    QImage image;
    XImage *pixels = XGetImage(x, DefaultRootWindow(x), area.x(), area.y(), unsigned(area.width()),
                               unsigned(area.height()), AllPlanes, ZPixmap);
    if (pixels) {
        image = QImage(area.size(), QImage::Format_RGB32);
        for (int row = 0; row < area.height(); ++row) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
            for (int col = 0; col < area.width(); ++col) {
                // XGetPixel hides the byte order and row padding of the server's image.
                const unsigned long pixel = XGetPixel(pixels, col, row);
                // Red is in the high byte of the 24 bits: 0x336699 becomes qRgb(51, 102, 153),
                // with full alpha.
                line[col] = qRgb(int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff));
            }
        }
        XDestroyImage(pixels);
    }
    XSync(x, False);
    XSetErrorHandler(previous);
    XCloseDisplay(x);
    return image;
}

QStringList XvfbDisplay::ViewableTitles(const QString &display)
{
    QStringList titles;
    for (const TopWindow &window : ViewableWindows(display)) {
        titles << window.title;
    }
    return titles;
}

QProcessEnvironment XvfbDisplay::ProgramEnvironment(const QString &display, const QString &home)
{
    // Creates the home folder as well when it does not exist. EndedForWantOfDisplay() looks for
    // the client's log in this folder.
    QDir(home).mkpath(QStringLiteral("Desktop/vntclient_debug"));
    // The sound library keeps its sockets in the runtime folder, and in a folder of its own under
    // /tmp without one, which nothing removes.
    const QString runtime = home + QStringLiteral("/runtime");
    QDir(home).mkpath(QStringLiteral("runtime"));
    // A runtime folder has to be accessible to its owner alone; Qt complains about one with wider
    // permissions.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Starts from this process's environment; the entries below replace inherited ones, so the
    // client keeps its files under the given home.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

bool XvfbDisplay::EndedForWantOfDisplay(const QByteArray &output, const QString &display, const QString &home)
{
    // The message alone is not enough: when a titled window is visible on the display, the answer
    // is false.
    if (!output.contains("no Qt platform plugin could be initialized") ||
        !ViewableWindows(display).isEmpty()) {
        return false;
    }
    QByteArray toolkitLines;
    QFile journal(home + QStringLiteral("/Desktop/vntclient_debug/localdisplay.log"));
    // The log only adds detail to the warning; without it the answer is still true.
    if (journal.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : journal.readAll().split('\n')) {
            if (line.contains("QT ")) {
                toolkitLines += line + '\n';
            }
        }
    }
    qWarning("The client found no usable X connection on %s at its start:\n%s\nIts toolkit said:\n%s",
             qPrintable(display), output.constData(), toolkitLines.constData());
    return true;
}
