// The developer run with the action-rule app, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the main menu's Action Rule opens the app window with the simulator's rules, Add opens the
// add-rule wizard (its information page once the data are in) and, after the wizard is closed,
// Edit on the first rule opens the rule editor with that rule, whose Event, Action and Schedule
// tabs show its events, actions and schedule. The simulator's rule-editor device set is on: the
// first rule, "Gate and doors", switches an I/O module's output and unlocks a door (and more on
// recording server 3), so the Action tab shows those rows filled from the simulator's modules and
// doors. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is
// saved as action-rule-list, action-rule-wizard, action-rule-editor, action-rule-editor-event,
// action-rule-editor-action and action-rule-editor-schedule PNGs there.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "common/XvfbDisplay.h"
#include "core/VTRYJson.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;
constexpr int kTutorialClicks = 5;

// Places in the main dialog at scale 1: an empty point of the taskbar, the main menu button and
// the menu's Action Rule icon (second row, fifth column).
const QPoint kEmptyTaskbar(640, 20);
const QPoint kMainMenuButton(66, 19);
const QPoint kActionRuleIcon(867, 290);
// In the app window: the Add and Edit buttons, the first rule's row and the wizard's Cancel
// button.
const QPoint kAddButton(116, 203);
const QPoint kEditButton(252, 203);
const QPoint kFirstRow(418, 261);
const QPoint kWizardCancel(799, 592);
// The editor's Event, Action and Schedule tabs.
const QPoint kEventTab(236, 145);
const QPoint kActionTab(307, 145);
const QPoint kScheduleTab(392, 145);

// Reads the JSON file, lets change edit it and writes it back.
bool EditJsonFile(const QString &path, const std::function<void(Json::Value &)> &change)
{
    QFile file(path);
    Json::Value value;
    if (!file.open(QIODevice::ReadOnly) || VTRYJson::Parse(file.readAll().toStdString(), value) != 0)
        return false;
    file.close();
    change(value);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QByteArray::fromStdString(VTRYJson::Write(value, false))) > 0;
}

// The simulator's fixture in dir, with the rule editor's device set and the I/O-module add-on
// (service 16) of the session on.
bool DeviceFixture(const QString &dir)
{
    const QDir source(qEnvironmentVariable("VANTORY_SOURCE_DIR") + QStringLiteral("/sim/data"));
    for (const QString &name : source.entryList(QDir::Files)) {
        if (!QFile::copy(source.filePath(name), dir + QLatin1Char('/') + name))
            return false;
    }
    for (const QString &sub : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(dir).mkpath(sub);
        const QDir from(source.filePath(sub));
        for (const QString &name : from.entryList(QDir::Files))
            QFile::copy(from.filePath(name), dir + QLatin1Char('/') + sub + QLatin1Char('/') + name);
    }
    const bool rules = EditJsonFile(dir + QStringLiteral("/action_rule.json"),
                                    [](Json::Value &value) { value["devices"]["enabled"] = true; });
    return rules && EditJsonFile(dir + QStringLiteral("/stores.json"), [](Json::Value &value) {
               Json::Value &services = value["session"]["addonsService"]["serviceInfo"];
               while (services.size() <= 16) {
                   Json::Value off;
                   off["blEnabled"] = false;
                   services.append(off);
               }
               services[16]["blEnabled"] = true;
           });
}

}  // namespace

class TestRunClientActionRule : public QObject
{
    Q_OBJECT
private slots:
    void actionRuleEditorAndWizardOnTheSignedInDesktop_data();
    void actionRuleEditorAndWizardOnTheSignedInDesktop();
};

void TestRunClientActionRule::actionRuleEditorAndWizardOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientActionRule::actionRuleEditorAndWizardOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024) * scale)) {
        QSKIP("Xvfb cannot run here");
    }
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(DeviceFixture(data.path()));
    RunClientSession run;
    run.SetSimData(data.path());
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const QPoint origin = run.Desktop().topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const ScreenWatch screen(xvfb.Display(), QRect(QPoint(0, 0), QSize(1280, 1024) * scale));
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    QVERIFY(screen.Still("the desktop and its tutorial drawn", ScreenWatch::kLoadSettleMs));
    QVERIFY(run.ClickThroughTutorial(kEmptyTaskbar, scale, kTutorialClicks));
    auto grab = [&](const QRect &rect) {
        return XvfbDisplay::Grab(xvfb.Display(), QRect(at(rect.topLeft()), rect.size() * scale));
    };
    // The menu slides open: the Action Rule icon (vivid orange) shows; it goes with the menu when
    // the app opens. A busy machine may drop the first click on it.
    const QRect icon(kActionRuleIcon - QPoint(12, 12), QSize(24, 24));
    QVERIFY(RunClientSession::Press(at(kMainMenuButton)));
    QTRY_VERIFY_WITH_TIMEOUT(RunClientSession::VividShare(grab(icon), 150, 100) > 0.3, kWindowTimeoutMs);
    QVERIFY(screen.Still("the main menu drawn"));
    for (int attempt = 0; attempt < 3 && RunClientSession::VividShare(grab(icon), 150, 100) > 0.3; ++attempt) {
        // A press the menu missed leaves it open: the wait ends without a change and it is pressed again.
        screen.After(press(kActionRuleIcon), "the Action Rule window", ScreenWatch::kLoadSettleMs);
    }
    QVERIFY(RunClientSession::VividShare(grab(icon), 150, 100) <= 0.3);
    QVERIFY(screen.Still("the rules listed", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-list%1.png").arg(suffix));
    QVERIFY(screen.After(press(kAddButton), "the rule wizard", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-wizard%1.png").arg(suffix));
    QVERIFY(screen.After(press(kWizardCancel), "the wizard closed", ScreenWatch::kLoadSettleMs));
    QVERIFY(screen.After(press(kFirstRow), "the first rule selected"));
    QVERIFY(screen.After(press(kEditButton), "the rule's editor", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-editor%1.png").arg(suffix));
    QVERIFY(screen.After(press(kEventTab), "the editor's Event tab", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-editor-event%1.png").arg(suffix));
    QVERIFY(screen.After(press(kActionTab), "the editor's Action tab", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-editor-action%1.png").arg(suffix));
    QVERIFY(screen.After(press(kScheduleTab), "the editor's Schedule tab", ScreenWatch::kLoadSettleMs));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-editor-schedule%1.png").arg(suffix));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientActionRule)
#include "tst_RunClientActionRule.moc"
