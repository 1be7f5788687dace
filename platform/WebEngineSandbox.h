#pragma once
// Whether the client's web views (Help's pages, the home-mode map, the Gmail sign-in) may run in
// the web engine's sandbox. The engine refuses to start its sandbox for the root user and then
// aborts the whole process the moment the first web view is made, with nothing but a line on
// standard error; a client started as root (a container's only user, a kiosk) would vanish
// when Help opens. So the program decides it once at start-up, before any web view: as root the
// views run without the sandbox (the engine's own QTWEBENGINE_DISABLE_SANDBOX), and the caller
// says so in the journal. Any other user keeps the sandbox. A variable or engine flag that the
// user set already is left as it is.
//
// Decide is a pure rule, any thread. DecideForProcess reads this process's effective user and
// environment and sets the variable (ProcessEnvironment::Set, safe beside threads that read the
// environment); call it before the first web view, on one thread.

class QByteArray;

class WebEngineSandbox
{
public:
    WebEngineSandbox() = delete;

    enum Choice
    {
        KEPT,        // the views run sandboxed
        ALREADY_OFF, // the user turned it off (the variable, or "--no-sandbox" among the flags)
        TURNED_OFF,  // started as root: turned off now
    };

    // For a process of effective user `euid` whose QTWEBENGINE_DISABLE_SANDBOX is `disable` and
    // QTWEBENGINE_CHROMIUM_FLAGS `flags`.
    static Choice Decide(unsigned euid, const QByteArray &disable, const QByteArray &flags);
    // Decide for this process, and turn the sandbox off when the answer is TURNED_OFF.
    static Choice DecideForProcess();

    // The journal's line for a choice (empty for KEPT).
    static const char *JournalText(Choice choice);
};
