#include "XvfbDisplay.h"

#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char **environ;

XvfbDisplay::~XvfbDisplay()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

bool XvfbDisplay::Start(QSize screen)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    const std::string displayFd = std::to_string(fds[1]);
    const std::string geometry = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
    const char *argv[] = {"Xvfb", "-displayfd", displayFd.c_str(), "-nolisten", "tcp", "-screen", "0",
                          geometry.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return false;
    }
    m_pid = pid;
    // The server writes its display number, then a newline, once it accepts clients.
    std::string number;
    char c = 0;
    ssize_t got = 0;
    while ((got = ::read(fds[0], &c, 1)) == 1 && c != '\n') {
        number.push_back(c);
    }
    ::close(fds[0]);
    if (number.empty()) {
        return false;
    }
    m_display = std::atoi(number.c_str());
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
// One connection of the test's own to the server it set in DISPLAY.
::Display *Connection()
{
    static ::Display *connection = XOpenDisplay(nullptr);
    return connection;
}
}  // namespace XvfbDisplayFile

bool XvfbDisplay::MovePointer(const QPoint &screenPos)
{
    ::Display *x = XvfbDisplayFile::Connection();
    if (!x) {
        return false;
    }
    XTestFakeMotionEvent(x, -1, screenPos.x(), screenPos.y(), CurrentTime);
    XSync(x, False);
    return true;
}

bool XvfbDisplay::Click(const QPoint &screenPos, int button)
{
    ::Display *x = XvfbDisplayFile::Connection();
    if (!x || !MovePointer(screenPos)) {
        return false;
    }
    XTestFakeButtonEvent(x, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(x, static_cast<unsigned>(button), False, CurrentTime);
    XSync(x, False);
    return true;
}

bool XvfbDisplay::PressKey(const char *keySymName)
{
    ::Display *x = XvfbDisplayFile::Connection();
    const KeySym symbol = XStringToKeysym(keySymName);
    const KeyCode code = x && symbol != NoSymbol ? XKeysymToKeycode(x, symbol) : 0;
    if (!code) {
        return false;
    }
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    XSync(x, False);
    return true;
}

QList<XvfbDisplay::TopWindow> XvfbDisplay::ViewableWindows(const QString &display)
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"),
               {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("-children")});
    if (!tree.waitForFinished(10000)) {
        return {};
    }
    QList<TopWindow> windows;
    static const QRegularExpression entry(QStringLiteral("^\\s*(0x[0-9a-f]+) \"([^\"]*)\""));
    for (const QString &line : QString::fromUtf8(tree.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = entry.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        QProcess info;
        info.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-display"), display, QStringLiteral("-id"), match.captured(1)});
        if (info.waitForFinished(10000) && info.readAllStandardOutput().contains("Map State: IsViewable")) {
            windows.append({match.captured(1).toUInt(nullptr, 16), match.captured(2)});
        }
    }
    return windows;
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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}
