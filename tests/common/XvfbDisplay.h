#pragma once
// Starts a private X server (Xvfb) for a test that needs a real display: pointer moves, hover
// and tooltips, which the offscreen platform does not deliver. The server picks a free display
// number itself (-displayfd), so tests running side by side never collide. Start() it before
// the QApplication exists; it sets DISPLAY and QT_QPA_PLATFORM=xcb for this process. The server
// is ended when the object is destroyed. Click() and PressKey() send real input through the
// server (the XTEST extension), so that it reaches the application as a user's would: through
// the window system, the application's event dispatch and its event hooks.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

class XvfbDisplay
{
public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // Starts the server with one screen of the size (24-bit colour) and any further server
    // arguments ("-dpi", "200"); false when it cannot run.
    bool Start(QSize screen = QSize(1280, 1024), const QStringList &serverArgs = QStringList());
    // ":<number>", empty before Start().
    QString Display() const;
    // The server's process id, -1 before Start(): for a program that must end the server itself
    // when it is stopped from outside (a signal) and this object's destructor does not run.
    int Pid() const { return m_pid; }

    // Moves the pointer to a point of the screen (device pixels) and clicks there with a button
    // (1 left, 2 middle, 3 right); false when the server cannot be reached.
    static bool Click(const QPoint &screenPos, int button = 1);
    // Two left clicks at once, which the application takes as a double click.
    static bool DoubleClick(const QPoint &screenPos);
    // Moves the pointer without a click.
    static bool MovePointer(const QPoint &screenPos);
    // Presses (down) or releases a button where the pointer is; a drag is a press, moves and a
    // release, paced by the caller.
    static bool SetButton(int button, bool down);
    // Presses and releases a key given by its X key symbol name ("Escape", "Return", "a").
    static bool PressKey(const char *keySymName);
    // Presses (down) or releases a key: a modifier held ("Shift_L") around other keys.
    static bool SetKey(const char *keySymName, bool down);
    // Presses the keys one after the other (typing a text into the field that has the focus);
    // false at the first that cannot be sent.
    static bool PressKeys(const QList<const char *> &keySymNames);
    // A mapped top-level window of a display: its X id, title and place on the screen.
    struct TopWindow
    {
        quint32 id = 0;
        QString title;
        QRect geometry;
    };
    // The mapped top-level windows of `display` that have a title (read through a connection of
    // their own, in this process), and their titles.
    static QList<TopWindow> ViewableWindows(const QString &display);
    static QStringList ViewableTitles(const QString &display);
    // What `display` shows in a rectangle of its screen (device pixels), read back from the
    // server as another program's screenshot would be; null when it cannot be read.
    static QImage Grab(const QString &display, const QRect &area);
    // This process's environment for a client program run on `display` with its home, settings
    // and data folders in `home` (a temporary folder of the test).
    // The journal folder is made there too, so that the program's toolkit warnings are kept.
    static QProcessEnvironment ProgramEnvironment(const QString &display, const QString &home);
    // Whether a client program run with ProgramEnvironment ended at its very start for want of
    // a usable X connection while the display has no window of it: seen, rarely, under a full
    // parallel test run though the server answers the test, so the caller may start it once
    // more. When so, it says so as a warning with the output and the journal's toolkit lines.
    static bool EndedForWantOfDisplay(const QByteArray &output, const QString &display, const QString &home);

private:
    int m_pid = -1;
    int m_display = -1;
};
