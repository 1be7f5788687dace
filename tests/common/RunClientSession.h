#pragma once
// The developer run of a test, as a user meets it: scripts/run-client.sh (the simulator and the
// client signed in to it) started in a process group of its own under a private X server the
// test started, with its own home folder and scale factor; Start waits until the signed-in
// desktop is mapped: the main dialog, titled after the signed-in server, shows and the login
// window is gone. The run ends with the object (the script, the simulator and the client
// together). Click-throughs and screen pictures that every such test needs are here too. Used
// on the test's thread only.

#include <json/json.h>

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class ScreenWatch;

class RunClientSession
{
public:
    // The login window's title; the main dialog's title starts with it and " - ".
    static const QString kLoginTitle;
    // Places of the main dialog at scale 1: an empty point of the taskbar, where each click
    // moves the first-run tutorial on, which ends after kTutorialClicks of them; the taskbar's
    // height, above the place where app windows open.
    static const QPoint kEmptyTaskbar;
    static constexpr int kTutorialClicks = 5;
    static constexpr int kTaskbarHeight = 40;

    RunClientSession() = default;
    RunClientSession(const RunClientSession &) = delete;
    RunClientSession &operator=(const RunClientSession &) = delete;
    ~RunClientSession();

    // Starts the run on display at the scale factor and waits at most timeoutMs for the desktop;
    // loginSeen is called once when the login window shows. False (see Output) when the run
    // could not start or ended, or no desktop came.
    bool Start(const QString &display, int scale, int timeoutMs,
               const std::function<void()> &loginSeen = std::function<void()>());
    // The simulator's fixture folder for the next Start (sim/data when not set).
    void SetSimData(const QString &dir) { m_simData = dir; }
    // Whether the next Start opens the simulator's test control (/__sim/), for a test that
    // looks at what the simulator received.
    void SetSimTestMode(bool on) { m_simTestMode = on; }
    // The desktop document every user of the next Start begins with (JSON text; Help's opening
    // after sign-in switched off when not set).
    void SetUserSettings(const QString &document) { m_userSettings = document; }
    // The simulator's port once the run reported it (0 before).
    int SimPort();
    // One call of a test-control endpoint of the run's simulator ("/__sim/<name>"): a GET, or a
    // POST of the JSON body when one is given; the JSON answer's "data" (an empty object when it
    // has none), or null when the call failed or the simulator is not in test mode.
    Json::Value SimControl(const QString &name, const Json::Value &body = Json::Value());
    // The order of the newest request the run's simulator logged (0 before any; -1 when the
    // call failed or the simulator is not in test mode): the point after which a step's calls
    // are awaited (the simulator's GET /__sim/calls, the one control these waits read).
    int SimCallMark();
    // Waits at most timeoutMs until the simulator has answered, after the request numbered
    // since, a call of each name of calls ("api.method" or its end, "Camera.List"; the path of a
    // request that names no method, "/vtry_webstream_task/"; a name given n times needs n
    // answers): what a step that fills a window in from the server was for, so that the usual
    // short settle covers the drawing. A request made before the point and answered after it (a
    // stream that ends) counts only with a point taken before it was made. `what` names the step
    // for the warning.
    bool AwaitSimAnswered(int since, const QStringList &calls, const QString &what, int timeoutMs = 30000);
    // Does step and waits until the simulator answered each of calls made after the request
    // numbered since (SimCallMark before the step when since is left out), then until screen
    // differs from what it showed before the step and stands still for its usual settle: the
    // drawing of what the load brought. False at once when since is unreadable or the step fails.
    bool AwaitStepServed(const ScreenWatch &screen, const std::function<bool()> &step, const QStringList &calls,
                         const QString &what, int timeoutMs = 30000, int since = kMarkNow);
    static constexpr int kMarkNow = -2;
    // How many calls of the name (as for AwaitSimAnswered) the client made after the request
    // numbered since, answered or not (-1 when the log cannot be read): that a step sent none.
    int SimCallsMade(int since, const QString &call);
    // The run's home folder (the user's download folder is its "Downloads").
    QString Home() const { return m_home.path(); }
    // The main dialog's place on the screen once Start succeeded.
    QRect Desktop() const { return m_desktop; }
    // The screen point of a point of the main dialog given at scale 1.
    QPoint At(const QPoint &dialogPoint) const { return m_desktop.topLeft() + dialogPoint * m_scale; }
    // The picture of a place of the main dialog given at scale 1.
    QImage GrabDialog(const QRect &rect) const;
    // The main dialog below its taskbar, at scale 1: where the apps' windows open.
    QRect BelowTaskbar() const;
    // The window that opened below the taskbar since before (a GrabDialog of BelowTaskbar): the
    // place in the main dialog, at scale 1, of all that changed there; null when nothing did.
    QRect OpenedBelowTaskbar(const QImage &before) const;
    // A place as a warning names it: "x,y wxh".
    static QString Place(const QRect &rect);
    // Waits until the signed-in desktop and its first-run tutorial are drawn (drawn names that
    // wait), clicks the tutorial through from the taskbar and waits until it has closed: what a
    // user does first after each sign-in. screen watches the whole display.
    bool PassTutorial(const ScreenWatch &screen,
                      const char *drawn = "the desktop and its tutorial drawn") const;
    // The login window's place on the screen, or a null rectangle while it does not show.
    QRect LoginWindow() const;
    // The main dialog's place on the screen once the signed-in desktop is mapped and the login
    // window gone; a null rectangle before.
    QRect SignedInDesktop() const;
    // After a sign-out: waits at most timeoutMs for the login window, fills its account and
    // password fields in as a user does (each field clicked, its text selected and typed over)
    // and presses Return, then waits at most timeoutMs for the signed-in desktop. screen watches
    // the whole display. False, with a warning that names the step, when one did not come.
    bool SignInThroughLoginWindow(const ScreenWatch &screen, const QString &account, const QString &password,
                                  int timeoutMs);
    bool IsRunning() const { return m_run.state() == QProcess::Running; }
    // What the run printed so far (read once: later calls give what came since).
    QByteArray Output();

    // Opens the main menu's app named name as a user finds one among many: FindInMainMenu, then
    // PressMainMenuResult. With shot, the screen with the search's result is saved under that
    // name (see Screenshot).
    bool OpenFromMainMenu(const ScreenWatch &screen, const QString &name, const QString &shot = QString(),
                          int settleMs = kMenuSettleMs);
    // Opens the main menu (its button) and gives its search box (the taskbar's filter, which
    // takes what is typed while the menu is open) the name: true once the one icon left stands
    // at MainMenuResult and the screen stood still. name is the text under the icon, or a part
    // of it that no other app's name holds (the filter ignores case): letters, digits, spaces,
    // "/", "-" and ".". screen watches the whole display. False, with a warning that names the
    // step, when the menu did not open or the name left no icon or more than one.
    bool FindInMainMenu(const ScreenWatch &screen, const QString &name);
    // The place of the search's one result in the main dialog at scale 1 (its icon's centre).
    static QPoint MainMenuResult();
    // Presses the search's result, once more when the press only closed the menu's one-time tip
    // (a click on it goes no further): true once the menu has gone and the screen stood still for
    // settleMs (the app's window is open, or its loading shows; with settleMs 0 at once, for a
    // window that plays video and never rests); false, with a warning, when the menu stayed open.
    bool PressMainMenuResult(const ScreenWatch &screen, int settleMs = kMenuSettleMs);
    static constexpr int kMenuSettleMs = 1000;
    // Types text (letters, digits, spaces and ".:/-"; capitals with the shift key held) into the
    // field that has the keyboard focus.
    static bool Type(const QString &text);

    // Clicks clicks times on the point of the taskbar at scale 1 (the first-run tutorial moves
    // on with each click and ends after its last step), a moment apart.
    bool ClickThroughTutorial(const QPoint &emptyTaskbar, int scale, int clicks) const;

    // A left-button press as a user makes it: the pointer moves to the screen point, rests a
    // moment, and the button goes down and up.
    static bool Press(const QPoint &screenPos);
    // The share of an image's pixels in a vivid colour (saturation and value above the bounds):
    // how much of an icon or a coloured mark shows in a screen picture.
    static double VividShare(const QImage &image, int minSaturation = 100, int minValue = 60);
    // The share of an image's pixels darker than maxValue: text on a light window, a cell's tool
    // bar over its video.
    static double DarkShare(const QImage &image, int maxValue = 110);
    // The smallest rectangle (pixels of the pictures) that holds every pixel where two pictures
    // of the same place differ clearly (a channel by more than minDelta): where a window opened
    // over what was there before; null when they do not differ or differ in size.
    static QRect ChangedRect(const QImage &before, const QImage &after, int minDelta = 40);
    // The point offset away from the place of window that anchor names: its left or right edge
    // (Qt::AlignRight: the first point past it) with its top or bottom edge, or its centre on
    // either axis (Qt::AlignHCenter, Qt::AlignVCenter), where the window's dialogs open.
    static QPoint InWindow(const QRect &window, Qt::Alignment anchor, const QPoint &offset);

    // Saves the whole screen of display (or only region of it, when given) as name in
    // VANTORY_SCREENSHOT_DIR, when that is set.
    static void Screenshot(const QString &display, const QString &name, const QRect &region = QRect());

private:
    // One start of the run; see Start.
    bool Launch(const QString &display, int scale, int timeoutMs, const std::function<void()> &loginSeen);
    // The strip of the main menu's search box (see FindInMainMenu) in the main dialog at scale 1.
    QRect MenuSearchStrip() const;
    // Takes the simulator's port from the run's "simulator listening" line when it is in output.
    void NoteSimPort(const QByteArray &output);

    QTemporaryDir m_home;
    QProcess m_run;
    qint64 m_group = 0;    // the process group of the last start
    QByteArray m_earlier;  // what an earlier start printed, until Output reads it
    QString m_display;
    QString m_simData;
    QString m_userSettings;
    bool m_simTestMode = false;
    int m_simPort = 0;
    int m_scale = 1;
    QRect m_desktop;
};
