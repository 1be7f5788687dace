/*
 * Starts the client run as a process group of its own and drives it from outside: X events go in
 * through XvfbDisplay, and progress is read from window titles, screen pictures, the run's printed
 * output and the simulator's HTTP control. Start has to succeed first, as it sets the display,
 * scale and m_desktop by which points of the main dialog given at scale 1 become screen points.
 * SimPort and Output both drain the process's output, so they share m_earlier to lose nothing. The
 * destructor ends the group while m_home's folder still exists, since members go only after its
 * body.
 */
#include "common/RunClientSession.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <sys/types.h>
#include <algorithm>
#include <csignal>
#include <limits>
#include <sstream>

#include "common/ScreenWatch.h"
#include "core/VTRYJson.h"
#include "tests/common/XvfbDisplay.h"

const QString RunClientSession::kLoginTitle = QStringLiteral("Borvath Vantory Client");
const QPoint RunClientSession::kEmptyTaskbar(640, 20);

namespace {

// Whether a process of group is still running: one that has ended but is not yet reaped counts
// as gone, as it writes nothing more.
bool GroupRuns(pid_t group)
{
    QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        entry.toInt(&number);
        if (!number) {
            continue;
        }
        QFile stat(proc.filePath(entry) + QStringLiteral("/stat"));
        // A process can end between the listing and this open; it then counts as gone.
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid pgrp ...": the name may hold spaces and brackets.
        const QByteArray line = stat.readAll();
        // The last bracket ends the name, so the fields are counted from the state on: "7 (a) b) S
        // 1 42 ..." gives "S", "1", "42", and fields[2] is the group.
        const int close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (close > 0 && fields.size() > 2 && fields[2].toLongLong() == group && fields[0] != "Z") {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace RunClientSessionCalls {

// Whether an entry of the simulator's GET /__sim/calls is a call of the name: its
// "api.method", the end of it after a dot ("Camera.List"), or, for a request that names no
// method, its path.
bool Named(const Json::Value &call, const QString &name)
{
    // The dot keeps whole parts apart: "X.Camera.List" is a call of "Camera.List",
    // "X.MyCamera.List" is not. A call that has both api and method is not compared by its path.
    if (call["api"].isString() && call["method"].isString()) {
        const QString made = QString::fromStdString(call["api"].asString() + '.' + call["method"].asString());
        return made == name || made.endsWith(QLatin1Char('.') + name);
    }
    return call["path"].isString() && QString::fromStdString(call["path"].asString()) == name;
}

}  // namespace RunClientSessionCalls

namespace RunClientSessionMenu {

// Places in the main dialog at scale 1: the main menu button; the taskbar's search box, 250
// pixels wide and 10 from the dialog's right edge (a strip of its inside, clear of the typed text
// and its clear button); the icons of the menu's first two cells, where a search's results start.
const QPoint kMenuButton(66, 19);
// The x counts back from the dialog's right edge, so this is no usable place until MenuSearchStrip
// adds the dialog's width: the box reaches from 260 to 10 left of the edge, the strip from 205 to
// 125.
const QRect kSearchStrip(-205, 13, 80, 12);
const QRect kFirstIcon(235, 129, 48, 48);
const QRect kSecondIcon(387, 129, 48, 48);

// Whether a cell shows an icon: the menu's panel is nearly black, every icon lighter.
bool HoldsIcon(const QImage &cell)
{
    // A failed grab must not pass for an icon: DarkShare gives 0 for a null image, which would
    // read as wholly light.
    return !cell.isNull() && RunClientSession::DarkShare(cell, 80) < 0.5;
}

// Whether the search box shows (light), which it does exactly while the menu is open.
bool SearchShown(const QImage &strip)
{
    return !strip.isNull() && RunClientSession::DarkShare(strip, 150) < 0.5;
}

}  // namespace RunClientSessionMenu

RunClientSession::~RunClientSession()
{
    // No start got as far as a process. Going on with 0 would be harmful, as kill on group 0
    // signals the caller's own group, the test included.
    if (m_group <= 0) {
        return;
    }
    const auto group = static_cast<pid_t>(m_group);
    // Both are asked because the script, which m_run follows, can be over while the client in its
    // group still runs.
    if (m_run.state() != QProcess::NotRunning || GroupRuns(group)) {
        ::kill(-group, SIGTERM);
        if (m_run.state() != QProcess::NotRunning && !m_run.waitForFinished(10000)) {
            ::kill(-group, SIGKILL);
            m_run.waitForFinished(5000);
        }
    }
    // The script may end before the client it started, which writes its settings on the way
    // out: the home folder goes only once the whole group has, or those would stay behind.
    QElapsedTimer waited;
    waited.start();
    bool killed = false;
    // At most 15 s in all; what is left after 10 s gets one SIGKILL, and the remaining time is for
    // it to take effect.
    while (GroupRuns(group) && waited.elapsed() < 15000) {
        if (!killed && waited.elapsed() > 10000) {
            ::kill(-group, SIGKILL);
            killed = true;
        }
        QThread::msleep(20);
    }
}

bool RunClientSession::Start(const QString &display, int scale, int timeoutMs,
                             const std::function<void()> &loginSeen)
{
    if (!m_home.isValid()) {
        return false;
    }
    m_display = display;
    // A start that found no usable X connection is tried once more (see
    // XvfbDisplay::EndedForWantOfDisplay); any other failure is the test's.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (Launch(display, scale, timeoutMs, loginSeen)) {
            return true;
        }
        // Still running here means that the time ran out, not that the run failed. It is not
        // started again: the process stays for the destructor to end, and its output stays in
        // m_run for Output.
        if (m_run.state() != QProcess::NotRunning) {
            return false;
        }
        const QByteArray output = m_run.readAll();
        // The check below needs the text, but reading takes it out of m_run, so it is put by for
        // Output.
        m_earlier += output;
        if (!XvfbDisplay::EndedForWantOfDisplay(output, display, m_home.path())) {
            return false;
        }
    }
    return false;
}

bool RunClientSession::Launch(const QString &display, int scale, int timeoutMs,
                              const std::function<void()> &loginSeen)
{
    // Each launch has a simulator of its own, so the port of the one before is forgotten; 0 makes
    // SimPort look for it again.
    m_simPort = 0;
    m_scale = scale;
    QProcessEnvironment env = XvfbDisplay::ProgramEnvironment(display, m_home.path());
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    env.insert(QStringLiteral("NO_BUILD"), QStringLiteral("1"));
    // Port 0 leaves the choice of a free port to the system; NoteSimPort learns which one it was
    // from the printed line.
    env.insert(QStringLiteral("PORT"), QStringLiteral("0"));
    // A test starts from the fixture's desktop documents: none kept from an earlier run.
    env.insert(QStringLiteral("SIM_STATE_DIR"), QString());
    env.insert(QStringLiteral("BUILD_DIR"), qEnvironmentVariable("VANTORY_BINARY_DIR"));
    if (!m_simData.isEmpty()) {
        env.insert(QStringLiteral("SIM_DATA"), m_simData);
    }
    if (m_simTestMode) {
        env.insert(QStringLiteral("SIM_TEST_MODE"), QStringLiteral("1"));
    }
    // Help would open by itself after the first-run tutorial, over what the tests click: the
    // users have switched that off (shell_tst_ClientSession signs in with it on).
    env.insert(QStringLiteral("SIM_USER_SETTINGS"), !m_userSettings.isEmpty()
                                                          ? m_userSettings
                                                          : QStringLiteral(R"({"Desktop":{"helpOnLaunch":false}})"));
    // The simulator's camera clips outlive the session's own home: a run after the first finds
    // them made (the user's cache, unless the test's environment names another).
    if (!qEnvironmentVariableIsSet("XDG_CACHE_HOME")) {
        env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir::homePath() + QStringLiteral("/.cache"));
    }
    m_run.setProcessEnvironment(env);
    // With errors merged into the one stream, Start's look for a lost X connection and the text
    // from Output cover both.
    m_run.setProcessChannelMode(QProcess::MergedChannels);
    // Its own process group, so that the script, the simulator and the client end together.
    m_run.start(QStringLiteral("setsid"),
                {QStringLiteral("bash"),
                 qEnvironmentVariable("VANTORY_SOURCE_DIR") + QStringLiteral("/scripts/run-client.sh")});
    if (!m_run.waitForStarted()) {
        return false;
    }
    // A freshly forked child leads no group, so setsid makes this very process the leader and then
    // turns into bash: its process id is also the group's id, which kill and GroupRuns need.
    m_group = m_run.processId();
    bool loginShown = false;
    QElapsedTimer timer;
    timer.start();
    // Ends early when the script ends, so a run that failed does not use up the whole timeout.
    while (timer.elapsed() < timeoutMs && m_run.state() == QProcess::Running) {
        const QStringList titles = XvfbDisplay::ViewableTitles(display);
        // The list is searched for the exact title, so the main dialog's longer one does not
        // count. loginSeen runs inside this loop, and the time it takes comes off timeoutMs.
        if (!loginShown && titles.contains(kLoginTitle)) {
            loginShown = true;
            if (loginSeen) {
                loginSeen();
            }
        }
        const QRect desktop = SignedInDesktop();
        if (!desktop.isNull()) {
            m_desktop = desktop;
            return true;
        }
        QTest::qWait(100);
    }
    return false;
}

void RunClientSession::NoteSimPort(const QByteArray &output)
{
    static const QRegularExpression line(QStringLiteral("simulator listening on 127\\.0\\.0\\.1:(\\d+)"));
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(output));
    // The first port found stays until the next Launch sets it back to 0; later output cannot
    // change it.
    if (m_simPort == 0 && match.hasMatch()) {
        m_simPort = match.captured(1).toInt();
    }
}

int RunClientSession::SimPort()
{
    // Once the port is known the output is left alone. Until then the new text is joined to the
    // old before the search, so a line that arrived in two pieces is still found.
    if (m_simPort == 0) {
        // Kept for Output.
        m_earlier += m_run.readAll();
        NoteSimPort(m_earlier);
    }
    return m_simPort;
}

Json::Value RunClientSession::SimControl(const QString &name, const Json::Value &body)
{
    const int port = SimPort();
    if (port == 0) {
        return Json::Value();
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/__sim/%2").arg(port).arg(name)));
    request.setTransferTimeout(30000);
    QNetworkReply *reply = nullptr;
    if (body.isNull()) {
        reply = manager.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        reply = manager.post(request, QByteArray::fromStdString(Json::writeString(Json::StreamWriterBuilder(), body)));
    }
    // Makes a blocking call of the asynchronous request. The transfer timeout set above finishes a
    // stalled request with an error, so a silent simulator cannot hold this loop for good.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError;
    delete reply;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(answer.toStdString());
    // The order of the checks matters: JsonCpp raises an error when a named member is asked of an
    // array or a number, so root has to be known as an object before "success" is looked up.
    if (!ok || !Json::parseFromStream(builder, in, &root, &errors) || !root.isObject() ||
        !root["success"].isBool() || !root["success"].asBool()) {
        return Json::Value();
    }
    return root.isMember("data") ? root["data"] : Json::Value(Json::objectValue);
}

int RunClientSession::SimCallMark()
{
    // The largest int as since asks for nothing older, and only "last" is read from the answer.
    // After a failed call the answer is null, whose members are null too, which ends in -1.
    const Json::Value answer =
        SimControl(QStringLiteral("calls?since=%1").arg(std::numeric_limits<int>::max()));
    return answer["last"].isInt() ? answer["last"].asInt() : -1;
}

bool RunClientSession::AwaitSimAnswered(int since, const QStringList &calls, const QString &what,
                                        int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QStringList missing = calls;
    while (true) {
        // Each round fetches the whole list since the mark again, so the names are counted afresh.
        // With "Camera.List" wanted twice and answered once, keeping the remainder would let the
        // next round count that same answer a second time.
        missing = calls;
        // A mark that could not be read (-1) becomes 0, which asks for the log from its start.
        const Json::Value answer = SimControl(QStringLiteral("calls?since=%1").arg(std::max(since, 0)));
        const Json::Value &made = answer["calls"];
        if (made.isArray()) {
            for (const Json::Value &call : made) {
                // A call still under way is passed over now and looked at again in the next round.
                if (!call["outcome"].isString() || call["outcome"].asString() != "answered") {
                    continue;
                }
                for (int i = 0; i < missing.size(); ++i) {
                    if (RunClientSessionCalls::Named(call, missing[i])) {
                        missing.removeAt(i);
                        // One answer pays for one name, the first that fits: "Camera.List" and
                        // "List" together need two answers. Stopping here also keeps i from
                        // running on over a list that has just become shorter.
                        break;
                    }
                }
            }
        }
        if (missing.isEmpty()) {
            return true;
        }
        // Looked at only after a round, so the simulator is asked at least once even with a
        // timeout of 0.
        if (timer.elapsed() >= timeoutMs) {
            qWarning("Waited %lld ms for %s: the simulator answered no %s", timer.elapsed(), qPrintable(what),
                     qPrintable(missing.join(QStringLiteral(", "))));
            return false;
        }
        QTest::qWait(100);
    }
}

bool RunClientSession::AwaitStepServed(const ScreenWatch &screen, const std::function<bool()> &step,
                                       const QStringList &calls, const QString &what, int timeoutMs, int since)
{
    // kMarkNow is -2 so that it differs from the -1 of a failed SimCallMark: a caller that passes
    // such a mark on is turned away below instead of getting a new one.
    const int mark = since == kMarkNow ? SimCallMark() : since;
    if (mark < 0) {
        qWarning("The simulator's calls could not be read before %s", qPrintable(what));
        return false;
    }
    // The mark and this picture both come before the step. Taken later, they could already hold
    // its calls or its drawing, and the waits would look for a change that had been and gone.
    const QImage shown = screen.Grab();
    if (!step()) {
        qWarning("Could not do the step before %s", qPrintable(what));
        return false;
    }
    // The answers come first, then the drawing. As the picture is from before the step, anything
    // drawn while the answers were awaited still counts as a change.
    return AwaitSimAnswered(mark, calls, what, timeoutMs) && screen.Shown(shown, what.toUtf8().constData());
}

int RunClientSession::SimCallsMade(int since, const QString &call)
{
    const Json::Value answer = SimControl(QStringLiteral("calls?since=%1").arg(std::max(since, 0)));
    if (!answer["calls"].isArray()) {
        // Kept apart from 0, so that an unreadable log does not pass as proof that no call was
        // made.
        return -1;
    }
    int count = 0;
    for (const Json::Value &made : answer["calls"]) {
        count += RunClientSessionCalls::Named(made, call) ? 1 : 0;
    }
    return count;
}

QByteArray RunClientSession::Output()
{
    QByteArray output = m_earlier + m_run.readAll();
    m_earlier.clear();
    // The port has to be taken now: the text leaves with the caller, and SimPort could not find
    // the line any more.
    NoteSimPort(output);
    return output;
}

bool RunClientSession::OpenFromMainMenu(const ScreenWatch &screen, const QString &name, const QString &shot,
                                        int settleMs)
{
    if (!FindInMainMenu(screen, name)) {
        return false;
    }
    // The picture belongs between the two steps, as the press that follows closes the menu and its
    // result with it.
    if (!shot.isEmpty()) {
        Screenshot(m_display, shot);
    }
    return PressMainMenuResult(screen, settleMs);
}

QRect RunClientSession::MenuSearchStrip() const
{
    // The desktop is in device pixels, the strip at scale 1: a dialog 2560 wide at scale 2 gives
    // 1280 - 205, a strip at 1075,13 of 80x12.
    return QRect(QPoint(m_desktop.width() / m_scale, 0) + RunClientSessionMenu::kSearchStrip.topLeft(),
                 RunClientSessionMenu::kSearchStrip.size());
}

QImage RunClientSession::GrabDialog(const QRect &rect) const
{
    // Place and size both grow with the scale: 235,129 48x48 at scale 2 is grabbed 470,258 from
    // the dialog's corner as 96x96 pixels.
    return XvfbDisplay::Grab(m_display, QRect(m_desktop.topLeft() + rect.topLeft() * m_scale, rect.size() * m_scale));
}

QRect RunClientSession::BelowTaskbar() const
{
    return QRect(QPoint(0, kTaskbarHeight), m_desktop.size() / m_scale - QSize(0, kTaskbarHeight));
}

QRect RunClientSession::OpenedBelowTaskbar(const QImage &before) const
{
    const QRect below = BelowTaskbar();
    const QRect changed = ChangedRect(before, GrabDialog(below));
    if (changed.isNull()) {
        return QRect();
    }
    // The change is in picture pixels and counts from the corner of the area below the taskbar. At
    // scale 2 a change at 200,100 lies at 100,50 of that area, so at 100,90 of the dialog.
    return QRect(below.topLeft() + changed.topLeft() / m_scale, changed.size() / m_scale);
}

QString RunClientSession::Place(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

bool RunClientSession::PassTutorial(const ScreenWatch &screen, const char *drawn) const
{
    // The chain keeps the order: nothing is clicked before the drawing has settled, and a click
    // that fails ends it.
    return screen.Still(drawn, ScreenWatch::kLoadSettleMs) &&
           ClickThroughTutorial(kEmptyTaskbar, m_scale, kTutorialClicks) &&
           screen.Still("the tutorial closed");
}

QRect RunClientSession::LoginWindow() const
{
    for (const XvfbDisplay::TopWindow &window : XvfbDisplay::ViewableWindows(m_display)) {
        if (window.title == kLoginTitle) {
            return window.geometry;
        }
    }
    return QRect();
}

QRect RunClientSession::SignedInDesktop() const
{
    QRect desktop;
    for (const XvfbDisplay::TopWindow &window : XvfbDisplay::ViewableWindows(m_display)) {
        if (window.title == kLoginTitle) {
            // A login window anywhere in the list overrules a desktop already found, so the answer
            // does not depend on the order in which the windows are listed.
            return QRect();
        }
        if (window.title.startsWith(kLoginTitle + QStringLiteral(" - "))) {
            desktop = window.geometry;
        }
    }
    return desktop;
}

bool RunClientSession::SignInThroughLoginWindow(const ScreenWatch &screen, const QString &account,
                                                const QString &password, int timeoutMs)
{
    // In the login window from its top left corner, at scale 1: the account and password fields.
    static const QPoint kAccountField(552, 147);
    static const QPoint kPasswordField(552, 197);
    auto warn = [](const char *step) {
        qWarning("signing in through the login window: %s", step);
        return false;
    };
    QRect login;
    // The condition also fills login in, which the clicks below count from.
    if (!QTest::qWaitFor([&] { return !(login = LoginWindow()).isNull(); }, timeoutMs)) {
        return warn("no login window");
    }
    if (!screen.Still("the login window drawn")) {
        return false;
    }
    auto field = [&](const QPoint &place, const QString &text) {
        // Control+A selects what the field holds, so the typed text replaces it instead of joining
        // it. Control has to be up again before Type, or the letters would arrive as shortcuts.
        return XvfbDisplay::Click(login.topLeft() + place * m_scale) &&
               XvfbDisplay::SetKey("Control_L", true) && XvfbDisplay::PressKey("a") &&
               XvfbDisplay::SetKey("Control_L", false) && Type(text);
    };
    if (!field(kAccountField, account) || !field(kPasswordField, password) ||
        !XvfbDisplay::PressKey("Return")) {
        return warn("the fields could not be filled in");
    }
    QRect desktop;
    if (!QTest::qWaitFor([&] { return !(desktop = SignedInDesktop()).isNull(); }, timeoutMs)) {
        return warn("no signed-in desktop");
    }
    // The dialog of the new sign-in may stand elsewhere; screen points worked out from the earlier
    // place are not carried over.
    m_desktop = desktop;
    return true;
}

bool RunClientSession::FindInMainMenu(const ScreenWatch &screen, const QString &name)
{
    using namespace RunClientSessionMenu;
    auto at = [&](const QPoint &point) { return m_desktop.topLeft() + point * m_scale; };
    const QRect strip = MenuSearchStrip();
    auto warn = [&](const char *step) {
        qWarning("the main menu's %s: %s", qPrintable(name), step);
        return false;
    };
    // The search box showing is the sign below that a press took effect, so it must not show
    // before the first press.
    if (SearchShown(GrabDialog(strip))) {
        return warn("the menu was open already");
    }
    // The menu slides open with the search box on the taskbar; a busy client may drop the press.
    for (int attempt = 0; attempt < 3 && !SearchShown(GrabDialog(strip)); ++attempt) {
        if (!Press(at(kMenuButton))) {
            return warn("the menu button could not be pressed");
        }
        // The result is not needed, as the loop's condition looks again: at most three presses,
        // and another one only after 20 s without the search box.
        QTest::qWaitFor([&] { return SearchShown(GrabDialog(strip)); }, 20000);
    }
    if (!SearchShown(GrabDialog(strip)) || !screen.Still("the main menu drawn")) {
        return warn("the menu did not open");
    }
    // Taken once the open menu stands still, so that the change awaited below comes from the
    // search and not from the menu sliding in.
    const QImage before = screen.Grab();
    if (!XvfbDisplay::Click(at(strip.center())) || !Type(name.toLower())) {
        return warn("the name could not be typed");
    }
    // The result stands where the first icon of the menu stood, alone.
    auto alone = [&] { return HoldsIcon(GrabDialog(kFirstIcon)) && !HoldsIcon(GrabDialog(kSecondIcon)); };
    // Asked twice on purpose: the first yes may catch the icons in mid-change, the second holds
    // for the screen at rest.
    if (!QTest::qWaitFor(alone, 20000) || !screen.Shown(before, "the menu's search result") || !alone()) {
        return warn(HoldsIcon(GrabDialog(kFirstIcon)) ? "the name matches more than one app" : "the name matches no app");
    }
    return true;
}

QPoint RunClientSession::MainMenuResult()
{
    // QRect's centre is in whole pixels: 235 to 282 across and 129 to 176 down give 258,152.
    return RunClientSessionMenu::kFirstIcon.center();
}

bool RunClientSession::PressMainMenuResult(const ScreenWatch &screen, int settleMs)
{
    using namespace RunClientSessionMenu;
    const QRect strip = MenuSearchStrip();
    // With the menu closed already nothing is pressed, and only the settle at the end is left to
    // wait for.
    for (int attempt = 0; attempt < 3 && SearchShown(GrabDialog(strip)); ++attempt) {
        if (!Press(m_desktop.topLeft() + MainMenuResult() * m_scale)) {
            qWarning("the main menu's result could not be pressed");
            return false;
        }
        QTest::qWaitFor([&] { return !SearchShown(GrabDialog(strip)); }, 5000);
    }
    if (SearchShown(GrabDialog(strip))) {
        qWarning("the main menu stayed open after its result was pressed");
        return false;
    }
    return settleMs <= 0 || screen.Still("the app opened from the main menu", settleMs);
}

bool RunClientSession::Type(const QString &text)
{
    for (const QChar c : text) {
        bool ok = true;
        if (c == QLatin1Char(':')) {
            ok = XvfbDisplay::SetKey("Shift_L", true) && XvfbDisplay::PressKey("colon") &&
                 XvfbDisplay::SetKey("Shift_L", false);
        } else if (c.isUpper() && c.unicode() < 128) {
            // The key is named by its small letter and Shift makes the capital. The temporary
            // string behind constData lives until the whole expression is done, so the pointer
            // stays valid for the call.
            ok = XvfbDisplay::SetKey("Shift_L", true) &&
                 XvfbDisplay::PressKey(QString(c.toLower()).toLatin1().constData()) &&
                 XvfbDisplay::SetKey("Shift_L", false);
        } else if (c.isLetterOrNumber() && c.unicode() < 128) {
            ok = XvfbDisplay::PressKey(QString(c).toLatin1().constData());
        } else {
            const char *key = c == QLatin1Char(' ')   ? "space"
                              : c == QLatin1Char('.') ? "period"
                              : c == QLatin1Char('/') ? "slash"
                              : c == QLatin1Char('-') ? "minus"
                                                      : nullptr;
            // A character without a key name here ends the typing with false; what came before it
            // stays in the field.
            ok = key && XvfbDisplay::PressKey(key);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool RunClientSession::ClickThroughTutorial(const QPoint &emptyTaskbar, int scale, int clicks) const
{
    for (int i = 0; i < clicks; ++i) {
        if (!XvfbDisplay::Click(m_desktop.topLeft() + emptyTaskbar * scale)) {
            return false;
        }
        QTest::qWait(400);
    }
    return true;
}

bool RunClientSession::Press(const QPoint &screenPos)
{
    if (!XvfbDisplay::MovePointer(screenPos)) {
        return false;
    }
    // The pointer's arrival and the press are kept apart so that the client can react to the hover
    // first; the shorter wait below likewise holds the button down for a moment.
    QTest::qWait(300);
    if (!XvfbDisplay::SetButton(1, true)) {
        return false;
    }
    QTest::qWait(120);
    return XvfbDisplay::SetButton(1, false);
}

double RunClientSession::VividShare(const QImage &image, int minSaturation, int minValue)
{
    if (image.isNull() || image.width() * image.height() == 0) {
        return 0;
    }
    int vivid = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour(image.pixel(x, y));
            // Both bounds are exclusive: with the defaults a saturation of 100 does not count, 101
            // does. The second bound leaves out near-black pixels, whose saturation can be high
            // although no colour is seen.
            vivid += colour.hsvSaturation() > minSaturation && colour.value() > minValue ? 1 : 0;
        }
    }
    return double(vivid) / (image.width() * image.height());
}

QRect RunClientSession::ChangedRect(const QImage &before, const QImage &after, int minDelta)
{
    // Pictures of different sizes cannot be compared pixel by pixel, and reading past the smaller
    // one would be out of range.
    if (before.isNull() || before.size() != after.size()) {
        return QRect();
    }
    QRect changed;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > minDelta || qAbs(qGreen(a) - qGreen(b)) > minDelta ||
                qAbs(qBlue(a) - qBlue(b)) > minDelta) {
                // Uniting with a null rectangle gives the other one, so the first changed pixel
                // starts it. Pixels 3,4 and 10,6 together give 3,4 8x3.
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

QPoint RunClientSession::InWindow(const QRect &window, Qt::Alignment anchor, const QPoint &offset)
{
    const QPoint centre = window.center();
    // Not QRect::right(), which is the last column inside: a window at 20 that is 100 wide gives
    // 120 here, where right() is 119. A place inside the window therefore takes a negative offset
    // from this edge.
    const int x = anchor & Qt::AlignRight     ? window.left() + window.width()
                  : anchor & Qt::AlignHCenter ? centre.x()
                                              : window.left();
    const int y = anchor & Qt::AlignBottom    ? window.top() + window.height()
                  : anchor & Qt::AlignVCenter ? centre.y()
                                              : window.top();
    return QPoint(x, y) + offset;
}

double RunClientSession::DarkShare(const QImage &image, int maxValue)
{
    if (image.isNull() || image.width() * image.height() == 0) {
        return 0;
    }
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The value is the largest of the three channels, so a pure red or blue is as light as
            // white here and only pixels low in all three count.
            dark += QColor(image.pixel(x, y)).value() < maxValue ? 1 : 0;
        }
    }
    return double(dark) / (image.width() * image.height());
}

void RunClientSession::Screenshot(const QString &display, const QString &name, const QRect &region)
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    // An unset folder is the usual way to run without pictures, so this is no failure and gives no
    // warning.
    if (folder.isEmpty()) {
        return;
    }
    QStringList args{QStringLiteral("-display"), display, QStringLiteral("-window"), QStringLiteral("root")};
    if (!region.isEmpty()) {
        args << QStringLiteral("-crop")
             << QStringLiteral("%1x%2+%3+%4")
                    .arg(region.width())
                    .arg(region.height())
                    .arg(region.x())
                    .arg(region.y());
    }
    // Waits for the program to end, so the next step cannot change the screen before the picture
    // is taken. Its exit code is dropped: a picture that could not be saved does not fail the
    // test.
    QProcess::execute(QStringLiteral("import"), args << folder + QLatin1Char('/') + name);
}
