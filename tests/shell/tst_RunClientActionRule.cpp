// The developer run with the action-rule app, as a user opens it through a private X server:
// scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked through,
// the main menu's Action Rule (found by its search box) opens the app window with the
// simulator's rules, Add opens the add-rule wizard (its information page once the data are in) and, after the
// wizard is closed, Edit on the first rule opens the rule editor with that rule, whose Event, Action and
// Schedule tabs show its events, actions and schedule. The simulator's rule-editor device set is on: the
// first rule, "Gate and doors", switches an I/O module's output and unlocks a door (and more on
// recording server 3), so the Action tab shows those rows filled from the simulator's modules and
// doors. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is
// saved as action-rule-list, action-rule-wizard, action-rule-editor, action-rule-editor-event,
// action-rule-editor-action and action-rule-editor-schedule PNGs there.
//
// The second run works the app as an administrator who sets up a rule for every family of events
// the wizard offers (a camera's, an I/O module's, an external device's, an access controller's,
// a door's, a transaction device's, the server's home mode, a speaker's, an incoming webhook and an
// analytics task's, on a host that runs analytics): Add, a name typed, the event source chosen in
// its list by the keyboard (the first device and event of that source kept) and the action the
// wizard offers first (the first camera starts its action-rule recording), Finish. Each event is
// then fired at the simulator's rule engine as the rule saved it, the rule runs and its action
// starts the recording; the History tab lists the runs. Saved as action-rule-family-<n>-event
// (each family's event page), action-rule-families and action-rule-families-history PNGs.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/SimDataFolder.h"
#include "core/VTRYJson.h"
#include "tests/common/XvfbDisplay.h"

#include <functional>

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// In the app window (as tall as the desktop allows): the Add and Edit buttons, the first rule's
// row and the wizard's Cancel button.
const QPoint kAddButton(116, 143);
const QPoint kEditButton(252, 143);
const QPoint kFirstRow(418, 201);
const QPoint kWizardCancel(799, 592);
// The editor's Event, Action and Schedule tabs.
const QPoint kEventTab(236, 145);
const QPoint kActionTab(307, 145);
const QPoint kScheduleTab(392, 145);

// What the signed-in desktop loads before it stands still (its layouts, cameras, task queue and
// snapshot settings), what the add-rule wizard and the rule editor load as they open (the
// sources of every event family and the actions' devices, those of recording server 3 through
// the redirects) and what Finish sends: each step is done once the simulator answered these
// calls and the screen rests for the usual settle.
const QStringList kActionRuleDesktopLoads = {
    QStringLiteral("Layout.List"), QStringLiteral("Camera.List"), QStringLiteral("TaskQueue.List"),
    QStringLiteral("SnapShot.GetSetting"), QStringLiteral("Camera.GetStmKey")};
const QStringList kRuleWizardLoads = {QStringLiteral("CMS.Redirect"),
                                      QStringLiteral("CMS.Redirect"),
                                      QStringLiteral("Camera.List"),
                                      QStringLiteral("AudioPattern.List"),
                                      QStringLiteral("IOModule.Enum"),
                                      QStringLiteral("AxisAcsCtrler.Enum"),
                                      QStringLiteral("AxisAcsCtrler.EnumAccessRule"),
                                      QStringLiteral("AxisAcsCtrler.ListDoor"),
                                      QStringLiteral("Transactions.Device.Enum")};
const QStringList kRuleEditorLoads =
    kRuleWizardLoads + QStringList{QStringLiteral("CMS.Redirect"), QStringLiteral("CMS.Redirect"),
                                   QStringLiteral("CMS.Redirect"), QStringLiteral("CMS.Redirect"),
                                   QStringLiteral("Camera.List"),  QStringLiteral("Camera.List"),
                                   QStringLiteral("Camera.List")};
const QStringList kRulesListed = {QStringLiteral("ActionRule.List")};
const QStringList kRuleSaved = {QStringLiteral("ActionRule.Save"), QStringLiteral("ActionRule.List")};

// The wizard's Name field, its Next (Finish on its last page) button and its first event's
// source list; the app window's List and History tabs.
const QPoint kNameField(470, 192);
const QPoint kWizardNext(709, 592);
const QPoint kEventSource(497, 334);
const QPoint kListTab(116, 98);
const QPoint kHistoryTab(186, 98);

// A family of events: the rule's name (lower-case letters and spaces, typed as keys), how many
// entries below the first the source is in the wizard's list and the "evtSrc" it saves.
struct EventFamily
{
    const char *name;
    int sourceRow;
    int source;
};
const EventFamily kFamilies[] = {
    {"camera motion", 0, 0},      {"module input", 1, 7},  {"external event", 2, 1},   {"controller event", 3, 3},
    {"door access", 4, 2},        {"till receipt", 5, 8},  {"home mode", 6, 4},        {"speaker state", 7, 9},
    {"incoming webhook", 8, 13},  {"analytics task", 9, 11},
};

// Types text (lower-case letters and spaces) into the field that has the focus.
bool TypeText(const char *text)
{
    QList<QByteArray> keys;
    for (const char *c = text; *c; ++c) {
        keys << (*c == ' ' ? QByteArray("space") : QByteArray(1, *c));
    }
    QList<const char *> names;
    for (const QByteArray &key : keys) {
        names << key.constData();
    }
    return XvfbDisplay::PressKeys(names);
}

// What the rule engine is sent to fire the first event of a saved rule, as its device fires it:
// the webhook's by its token, any other by source, event, server and its (first) device.
Json::Value FiredEvent(const Json::Value &event)
{
    Json::Value fired(Json::objectValue);
    fired["evtSrc"] = event["evtSrc"];
    if (event["evtSrc"].isInt() && event["evtSrc"].asInt() == 13) {
        fired["token"] = event["evtWebhookToken"];
        return fired;
    }
    // An external device's event n is saved as "evtId" -1 with n in "evtItem"; the device fires n.
    fired["evtId"] = event["evtSrc"].isInt() && event["evtSrc"].asInt() == 1 ? event["evtItem"] : event["evtId"];
    if (event["evtCrvId"].isInt()) {
        fired["evtCrvId"] = event["evtCrvId"];
    }
    const QString several = event["evtDevIds"].isString() ? QString::fromStdString(event["evtDevIds"].asString()) : QString();
    if (event["evtDevId"].isInt() && (event["evtDevId"].asInt() != 0 || several.isEmpty())) {
        fired["evtDevId"] = event["evtDevId"];
    } else if (!several.isEmpty()) {
        fired["evtDevId"] = several.section(QLatin1Char(','), 0, 0).toInt();
    }
    return fired;
}

// The simulator's fixture in dir, with the rule editor's device set and the I/O-module add-on
// (service 16) of the session on; with a model, the host is of that model.
bool DeviceFixture(const QString &dir, const QString &model = QString())
{
    if (!SimDataFolder::CopyInto(dir))
        return false;
    const bool rules = SimDataFolder::EditJson(dir + QStringLiteral("/action_rule.json"),
                                    [](Json::Value &value) { value["devices"]["enabled"] = true; });
    return rules && SimDataFolder::EditJson(dir + QStringLiteral("/stores.json"), [&model](Json::Value &value) {
               if (!model.isEmpty()) {
                   value["session"]["CRV_MODEL_NAME"] = model.toStdString();
               }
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
    void everyEventFamilyRuleMadeFiredAndInItsHistory_data();
    void everyEventFamilyRuleMadeFiredAndInItsHistory();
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
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    const QString suffix = xvfb.Suffix();
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(DeviceFixture(data.path()));
    RunClientSession run;
    run.SetSimData(data.path());
    // The simulator's call log tells when a window has filled in.
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    // A step that fills a window in from the server: the simulator answered its calls, then
    // the screen changed and rests.
    auto loaded = [&](const std::function<bool()> &step, const char *what, const QStringList &calls) {
        const int mark = run.SimCallMark();
        const QImage before = screen.Grab();
        return step() && run.AwaitSimAnswered(mark, calls, QString::fromUtf8(what)) &&
               screen.Shown(before, what);
    };
    QVERIFY(run.AwaitSimAnswered(0, kActionRuleDesktopLoads, QStringLiteral("the desktop's loads")));
    QVERIFY(run.PassTutorial(screen));
    // The menu's Action Rule, found by its search box.
    const int mark = run.SimCallMark();
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("Action Rule")));
    QVERIFY(run.AwaitSimAnswered(mark, kRulesListed, QStringLiteral("the rules listed")));
    QVERIFY(screen.Still("the rules listed"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-list%1.png").arg(suffix));
    QVERIFY(loaded(press(kAddButton), "the rule wizard", kRuleWizardLoads));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-wizard%1.png").arg(suffix));
    QVERIFY(screen.After(press(kWizardCancel), "the wizard closed"));
    // The list comes with its first rule selected: the press keeps it so (nothing changes on the
    // screen; a wait for a change would end only with the resource monitor's next refresh).
    QVERIFY(RunClientSession::Press(at(kFirstRow)));
    QVERIFY(screen.Still("the first rule selected"));
    QVERIFY(loaded(press(kEditButton), "the rule's editor", kRuleEditorLoads));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-editor%1.png").arg(suffix));
    QVERIFY(screen.After(press(kEventTab), "the editor's Event tab"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-editor-event%1.png").arg(suffix));
    QVERIFY(screen.After(press(kActionTab), "the editor's Action tab"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-editor-action%1.png").arg(suffix));
    QVERIFY(screen.After(press(kScheduleTab), "the editor's Schedule tab"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-editor-schedule%1.png").arg(suffix));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

void TestRunClientActionRule::everyEventFamilyRuleMadeFiredAndInItsHistory_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientActionRule::everyEventFamilyRuleMadeFiredAndInItsHistory()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    const QString suffix = xvfb.Suffix();
    QTemporaryDir data;
    QVERIFY(data.isValid());
    // A host that runs analytics, so that its tasks are an event source too.
    QVERIFY(DeviceFixture(data.path(), QStringLiteral("NV-DL8")));
    RunClientSession run;
    run.SetSimData(data.path());
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    const ScreenWatch screen = xvfb.Watch();
    auto press = [&](const QPoint &point) {
        return [&at, point] { return RunClientSession::Press(at(point)); };
    };
    // A step that fills a window in from the server: the simulator answered its calls, then
    // the screen changed and rests.
    auto loaded = [&](const std::function<bool()> &step, const char *what, const QStringList &calls) {
        const int mark = run.SimCallMark();
        const QImage before = screen.Grab();
        return step() && run.AwaitSimAnswered(mark, calls, QString::fromUtf8(what)) &&
               screen.Shown(before, what);
    };
    auto key = [](const char *name) { return [name] { return XvfbDisplay::PressKey(name); }; };
    QVERIFY(run.AwaitSimAnswered(0, kActionRuleDesktopLoads, QStringLiteral("the desktop's loads")));
    QVERIFY(run.PassTutorial(screen));
    const int mark = run.SimCallMark();
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("Action Rule")));
    QVERIFY(run.AwaitSimAnswered(mark, kRulesListed, QStringLiteral("the rules listed")));
    QVERIFY(screen.Still("the rules listed"));

    auto state = [&run] { return run.SimControl(QStringLiteral("actionrule")); };
    for (const EventFamily &family : kFamilies) {
        const QByteArray what = QByteArray("the rule ") + family.name;
        // The analytics host's tasks are a source too.
        QVERIFY2(loaded(press(kAddButton), "the rule wizard",
                        kRuleWizardLoads + QStringList{QStringLiteral("IVA.TaskGroup.List")}),
                 what.constData());
        QVERIFY(RunClientSession::Press(at(kNameField)));
        QVERIFY(TypeText(family.name));
        QVERIFY2(screen.After(press(kWizardNext), "the event page"), what.constData());
        if (family.sourceRow > 0) {
            QVERIFY2(screen.After(press(kEventSource), "the source list"), what.constData());
            for (int row = 0; row < family.sourceRow; ++row) {
                QVERIFY(XvfbDisplay::PressKey("Down"));
            }
            QVERIFY2(screen.After(key("Return"), "the source's rows"), what.constData());
        }
        RunClientSession::Screenshot(xvfb.Display(),
                                     QStringLiteral("action-rule-family-%1-event%2.png").arg(family.sourceRow).arg(suffix));
        QVERIFY2(screen.After(press(kWizardNext), "the action page"), what.constData());
        QVERIFY2(screen.After(press(kWizardNext), "the schedule page"), what.constData());
        const int saves = state()["saved"].size();
        QVERIFY2(loaded(press(kWizardNext), "the rule saved and listed", kRuleSaved), what.constData());
        QTRY_COMPARE_WITH_TIMEOUT(int(state()["saved"].size()), saves + 1, kWindowTimeoutMs);
        const Json::Value saved = state()["saved"][saves];
        QCOMPARE(QString::fromStdString(saved["name"].asString()), QString::fromLatin1(family.name));
        QCOMPARE(saved["events"][0]["evtSrc"].asInt(), family.source);
    }
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-families%1.png").arg(suffix));

    // Each family's event, as its rule saved it, runs that rule, whose action starts the
    // recording of the camera it names.
    const Json::Value rules = state();
    for (const EventFamily &family : kFamilies) {
        int id = -1;
        for (Json::ArrayIndex i = 0; i < rules["ruleNames"].size(); ++i) {
            if (rules["ruleNames"][i].asString() == family.name) {
                id = rules["ruleIds"][i].asInt();
            }
        }
        QVERIFY2(id > 0, family.name);
        Json::Value saved;
        for (const Json::Value &record : rules["saved"]) {
            if (record["name"].asString() == family.name) {
                saved = record;
            }
        }
        const Json::Value fired = FiredEvent(saved["events"][0]);
        const Json::Value ran = run.SimControl(QStringLiteral("ruleengine/fire"), fired);
        QVERIFY2(ran["rules"].isArray(), (family.name + (": " + Json::FastWriter().write(fired))).c_str());
        bool ranIt = false;
        for (const Json::Value &rule : ran["rules"]) {
            ranIt = ranIt || rule.asInt() == id;
        }
        QVERIFY2(ranIt, family.name);
        const Json::Value engine = run.SimControl(QStringLiteral("ruleengine"));
        const Json::Value &last = engine["runs"][engine["runs"].size() - 1];
        QCOMPARE(last["ruleId"].asInt(), id);
        QCOMPARE(last["actions"][0].asString(), std::string("recording started"));
        const std::string camera = std::to_string(saved["actions"][0]["actDevId"].asInt());
        QVERIFY2(engine["recording"][camera].asBool(), family.name);
    }

    // The History tab, opened now, lists the runs, the newest first.
    auto histories = [&state] {
        int count = 0;
        const Json::Value now = state();
        for (const Json::Value &call : now["calls"]) {
            count += call["method"].asString() == "ListHistory";
        }
        return count;
    };
    const int before = histories();
    QVERIFY(loaded(press(kHistoryTab), "the rule history", {QStringLiteral("ActionRule.ListHistory")}));
    QTRY_COMPARE_WITH_TIMEOUT(histories(), before + 1, kWindowTimeoutMs);
    QVERIFY(screen.Still("the rule history listed"));
    RunClientSession::Screenshot(xvfb.Display(), QStringLiteral("action-rule-families-history%1.png").arg(suffix));
    QVERIFY(screen.After(press(kListTab), "the rule list again"));
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientActionRule)
#include "tst_RunClientActionRule.moc"
