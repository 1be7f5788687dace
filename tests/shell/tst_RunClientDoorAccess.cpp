// The developer run with the door-access app, as a user opens it through a private X server: the
// simulator's own data (its host has the door-access add-on on), scripts/run-client.sh signed in,
// the first-run tutorial clicked through, the main menu's Axis Door Controller (found by its
// search box) opens the app window, which asks the controllers and lists the host's cardholders. Then, as an
// operator works it: the blocked cardholder unblocked through the Block menu; the Blocked category and back;
// sort by last name, then descending; Import from controllers answered Yes and followed to its end in the
// progress box; Delete answered No (nothing deleted), then Yes (deleted on the server); the first row edited
// (nothing changed, a description saved, a letter in the PIN refused, Close asking), then reopened and closed
// without a question; a cardholder added through the wizard with an existing rule; a keyword that matches
// nobody; the Access Rule tab, and a rule added through its wizard. What the simulator received and holds
// proves each step. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved as door-menu,
// door-cardholders, door-unblocked, door-blocked, door-sorted, door-retrieve-question, door-retrieving,
// door-delete-question, door-deleted, door-editor, door-editor-saved, door-editor-refused, door-editor-leave,
// door-editor-reopened, door-cardholder-wizard, door-cardholder-wizard-rules,
// door-cardholder-added, door-nomatch, door-rules, door-rule-wizard, door-rule-wizard-doors,
// door-rule-wizard-onetime and door-rule-added PNGs there.
#include <QtTest>

#include <json/json.h>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "core/VTRYJson.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kWindowTimeoutMs = 60000;

// Places in the app window from its top left corner: the third cardholder row (Chen Wei, blocked,
// in first-name order), the Block menu, its Unblock entry and the Access Rule tab.
const QPoint kThirdRow(461, 292);
const QPoint kBlockMenu(265, 92);
const QPoint kUnblockEntry(271, 159);
const QPoint kAccessRuleTab(188, 47);
// The status categories, the sort menu, its Sort by entry and that menu's Last name and Descending,
// the Import menu and its From controllers entry, the retrieval question's Yes, the first row, the
// Delete button and its question's Yes and No, the search button, its panel's Keyword box, field
// and OK.
const QPoint kAllStatusCategory(70, 141);
const QPoint kBlockedCategory(60, 267);
const QPoint kSortMenu(708, 92);
const QPoint kSortByEntry(741, 169);
const QPoint kLastNameEntry(863, 204);
const QPoint kDescendingEntry(867, 334);
const QPoint kImportMenu(351, 92);
const QPoint kFromControllersEntry(377, 159);
const QPoint kRetrieveYes(634, 363);
const QPoint kFirstRow(557, 155);
const QPoint kDeleteButton(114, 92);
const QPoint kDeleteYes(540, 334);
const QPoint kDeleteNo(630, 334);
const QPoint kSearchButton(839, 92);
const QPoint kKeywordBox(659, 276);
const QPoint kKeywordField(784, 301);
const QPoint kSearchOk(781, 339);
// The cardholder editor's top left corner in the app window (734 x 540 over the middle of the
// window's 960 x 600) and, from that corner, its Save and Close buttons, the Description field,
// the Credentials tab and the PIN field.
const QPoint kEditorInWindow(113, 30);
const QPoint kEditorSave(572, 514);
const QPoint kEditorClose(663, 514);
const QPoint kEditorDescription(314, 174);
const QPoint kEditorCredentialsTab(185, 47);
const QPoint kEditorPin(314, 89);
// The Add button of either tab, and in the app window the add-cardholder wizard's (825 x 540 over
// its middle) first name and PIN fields (each its page's first field), its "Select an existing
// access rule" button, the Server room rule's Apply box and its Next and Finish; the access-rule
// wizard's (880 x 540) name field, the Store room door's Apply box and its Next and Finish.
const QPoint kAddButton(46, 93);
const QPoint kCardholderWizardField(381, 125);
const QPoint kCardholderWizardExisting(479, 128);
const QPoint kCardholderWizardServerRoom(792, 250);
const QPoint kCardholderWizardNext(731, 545);
const QPoint kRuleWizardName(439, 125);
const QPoint kRuleWizardStoreRoom(814, 250);
const QPoint kRuleWizardNext(759, 545);
const Qt::Alignment kFromTopLeft = Qt::AlignLeft | Qt::AlignTop;

// The calls of one method the simulator's door access received from the host.
int Calls(RunClientSession &run, const char *method)
{
    int count = 0;
    const Json::Value state = run.SimControl(QStringLiteral("door_access"));
    for (const Json::Value &call : state["calls"]) {
        if (call["method"].asString() == method && call["crvId"].asInt() == 0)
            ++count;
    }
    return count;
}

// The parameters of the last cardholder page the host was asked for.
Json::Value LastList(RunClientSession &run)
{
    Json::Value last;
    const Json::Value state = run.SimControl(QStringLiteral("door_access"));
    for (const Json::Value &call : state["calls"]) {
        if (call["method"].asString() == "EnumCardHolder" && call["crvId"].asInt() == 0)
            last = call["params"];
    }
    return last;
}

// The cardholder the host was last asked to save.
Json::Value LastSaved(RunClientSession &run)
{
    Json::Value last;
    const Json::Value state = run.SimControl(QStringLiteral("door_access"));
    for (const Json::Value &call : state["calls"]) {
        if (call["method"].asString() == "SaveCardHolder" && call["crvId"].asInt() == 0) {
            Json::Value array;
            VTRYJson::Parse(call["params"]["arrayJson"].asString(), array);
            last = array.isArray() && array.size() == 1 ? array[0] : Json::Value();
        }
    }
    return last;
}

// The cardholder the host was last asked to add.
Json::Value LastAdded(RunClientSession &run)
{
    Json::Value last;
    const Json::Value state = run.SimControl(QStringLiteral("door_access"));
    for (const Json::Value &call : state["calls"]) {
        if (call["method"].asString() == "AddCardHolder" && call["crvId"].asInt() == 0) {
            Json::Value array;
            VTRYJson::Parse(call["params"]["arrayJson"].asString(), array);
            last = array.isArray() && array.size() == 1 ? array[0] : Json::Value();
        }
    }
    return last;
}

// Waits until the simulator has answered a call of a method of the door-access API made after
// the point (RunClientSession::SimCallMark): a step that loads waits for the answer it asked for,
// then only for the drawing to rest.
bool Answered(RunClientSession &run, int since, const char *method)
{
    return run.AwaitSimAnswered(since, {QStringLiteral("BORV.Vantory.AxisAcsCtrler.") + QLatin1String(method)},
                                QLatin1String(method), kWindowTimeoutMs);
}

}  // namespace

class TestRunClientDoorAccess : public QObject
{
    Q_OBJECT
private slots:
    void doorAccessAppOnTheSignedInDesktop_data();
    void doorAccessAppOnTheSignedInDesktop();
};

void TestRunClientDoorAccess::doorAccessAppOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientDoorAccess::doorAccessAppOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    run.SetSimTestMode(true);
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    auto grab = [&run](const QRect &rect) { return run.GrabDialog(rect); };
    // Clicks go straight to their place: the X server hands the client the pointer's motion before
    // the button, so the place is hovered when the press comes, and each step waits for what it
    // was for; a rest before each click would only add up.
    const ScreenWatch screen = xvfb.Watch();
    QVERIFY(run.PassTutorial(screen));
    const QImage empty = grab(run.BelowTaskbar());

    // The menu's Axis Door Controller, found by its search box: the window asks the controllers,
    // then lists the cardholders.
    QVERIFY(run.OpenFromMainMenu(screen, QStringLiteral("Axis Door Controller"),
                                 xvfb.ShotName(QStringLiteral("door-menu"))));
    QTRY_VERIFY2_WITH_TIMEOUT(Calls(run, "Enum") > 0, "the controllers were never asked", kWindowTimeoutMs);
    QVERIFY(run.AwaitSimAnswered(0,
                                 {QStringLiteral("BORV.Vantory.AxisAcsCtrler.EnumCardHolder"),
                                  QStringLiteral("BORV.Vantory.AxisAcsCtrler.CountByCategoryCardHolder")},
                                 QStringLiteral("the cardholders listed"), kWindowTimeoutMs));
    QVERIFY(screen.Still("the cardholders drawn"));
    xvfb.Shot(QStringLiteral("door-cardholders"));
    const QRect window = run.OpenedBelowTaskbar(empty);
    QVERIFY2(window.width() > 600 && window.height() > 400,
             qPrintable(QStringLiteral("the window found at %1").arg(RunClientSession::Place(window))));
    auto in = [&](const QPoint &offset) { return at(RunClientSession::InWindow(window, kFromTopLeft, offset)); };

    // The blocked cardholder, then Unblock: the server turns it over.
    QVERIFY(XvfbDisplay::Click(in(kThirdRow)));
    QVERIFY(screen.Still("the row selected"));
    QVERIFY(XvfbDisplay::Click(in(kBlockMenu)));
    QVERIFY(screen.Still("the Block menu open"));
    int lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kUnblockEntry)));
    QTRY_COMPARE_WITH_TIMEOUT(Calls(run, "BlockCardHolder"), 1, kWindowTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(run.SimControl(QStringLiteral("door_access"))["cardholders"]["0"][2]["blocked"] == false,
                             kWindowTimeoutMs);
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("the list reloaded"));
    xvfb.Shot(QStringLiteral("door-unblocked"));

    // The Blocked category lists the blocked only; All Status lists everyone again.
    lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kBlockedCategory)));
    QTRY_VERIFY_WITH_TIMEOUT(LastList(run)["filterStatus"].asInt() == 2 && LastList(run)["blStatus"].asBool(),
                             kWindowTimeoutMs);
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("the blocked listed"));
    xvfb.Shot(QStringLiteral("door-blocked"));
    lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kAllStatusCategory)));
    QTRY_VERIFY_WITH_TIMEOUT(!LastList(run)["blStatus"].asBool(), kWindowTimeoutMs);
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("everyone listed"));

    // Sort by last name, then descending.
    QVERIFY(XvfbDisplay::Click(in(kSortMenu)));
    QVERIFY(screen.Still("the sort menu open"));
    QVERIFY(XvfbDisplay::Click(in(kSortByEntry)));
    QVERIFY(screen.Still("the sort-by menu open"));
    lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kLastNameEntry)));
    QTRY_COMPARE_WITH_TIMEOUT(LastList(run)["sortInfo"].asString(), std::string("last_name,asc"), kWindowTimeoutMs);
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("sorted by last name"));
    QVERIFY(XvfbDisplay::Click(in(kSortMenu)));
    QVERIFY(screen.Still("the sort menu open again"));
    QVERIFY(XvfbDisplay::Click(in(kSortByEntry)));
    QVERIFY(screen.Still("the sort-by menu open again"));
    lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kDescendingEntry)));
    QTRY_COMPARE_WITH_TIMEOUT(LastList(run)["sortInfo"].asString(), std::string("last_name,desc"), kWindowTimeoutMs);
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("sorted descending"));
    xvfb.Shot(QStringLiteral("door-sorted"));

    // Import from the controllers: the question on the abnormal controller, Yes, the job followed to
    // its end in the progress box and the list loaded again. The client polls the job once a
    // second: the job moves half-way per poll.
    Json::Value jobStep;
    jobStep["job_step"] = 50;
    QVERIFY(run.SimControl(QStringLiteral("door_access"), jobStep).isObject());
    QVERIFY(XvfbDisplay::Click(in(kImportMenu)));
    QVERIFY(screen.Still("the Import menu open"));
    QVERIFY(XvfbDisplay::Click(in(kFromControllersEntry)));
    QVERIFY(screen.Still("the retrieval question"));
    xvfb.Shot(QStringLiteral("door-retrieve-question"));
    const int listsBefore = Calls(run, "EnumCardHolder");
    lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kRetrieveYes)));
    QTRY_COMPARE_WITH_TIMEOUT(Calls(run, "SyncAllCtrlerCardHolder"), 1, kWindowTimeoutMs);
    xvfb.Shot(QStringLiteral("door-retrieving"));
    QTRY_COMPARE_WITH_TIMEOUT(Calls(run, "ActProgressDone"), 1, kWindowTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(Calls(run, "EnumCardHolder") > listsBefore, kWindowTimeoutMs);
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("the retrieved list"));
    const int held = run.SimControl(QStringLiteral("door_access"))["cardholders"]["0"].size();

    // Delete of the first row: No keeps it, Yes deletes it on the server.
    QVERIFY(XvfbDisplay::Click(in(kFirstRow)));
    QVERIFY(screen.Still("the first row selected"));
    QVERIFY(XvfbDisplay::Click(in(kDeleteButton)));
    QVERIFY(screen.Still("the delete question"));
    xvfb.Shot(QStringLiteral("door-delete-question"));
    QVERIFY(XvfbDisplay::Click(in(kDeleteNo)));
    QVERIFY(screen.Still("the question answered No"));
    QCOMPARE(Calls(run, "DelCardHolder"), 0);
    QCOMPARE(int(run.SimControl(QStringLiteral("door_access"))["cardholders"]["0"].size()), held);
    QVERIFY(XvfbDisplay::Click(in(kDeleteButton)));
    QVERIFY(screen.Still("the delete question again"));
    lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kDeleteYes)));
    QTRY_COMPARE_WITH_TIMEOUT(Calls(run, "DelCardHolder"), 1, kWindowTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(run.SimControl(QStringLiteral("door_access"))["cardholders"]["0"].size()),
                              held - 1, kWindowTimeoutMs);
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("the list after the delete"));
    xvfb.Shot(QStringLiteral("door-deleted"));

    // The first row opened in the editor by a double click (the window over the middle of the
    // app's): Save with nothing changed sends nothing; a new description is saved; a letter in the
    // PIN is refused on its tab; Close with that change asks, and Yes closes.
    const int storesBefore = Calls(run, "EnumCardHolder");
    lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::DoubleClick(in(kFirstRow)));
    QTRY_VERIFY_WITH_TIMEOUT(Calls(run, "EnumCardHolder") > storesBefore, kWindowTimeoutMs);
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("the editor open"));
    xvfb.Shot(QStringLiteral("door-editor"));
    auto inEditor = [&](const QPoint &offset) { return in(kEditorInWindow + offset); };
    QVERIFY(XvfbDisplay::Click(inEditor(kEditorSave)));
    QVERIFY(screen.Still("saved with nothing changed"));
    QCOMPARE(Calls(run, "SaveCardHolder"), 0);
    QVERIFY(XvfbDisplay::Click(inEditor(kEditorDescription)));
    QVERIFY(XvfbDisplay::SetKey("Control_L", true));
    QVERIFY(XvfbDisplay::PressKey("a"));
    QVERIFY(XvfbDisplay::SetKey("Control_L", false));
    QVERIFY(XvfbDisplay::PressKeys({"l", "o", "b", "b", "y"}));
    lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(inEditor(kEditorSave)));
    QTRY_COMPARE_WITH_TIMEOUT(Calls(run, "SaveCardHolder"), 1, kWindowTimeoutMs);
    QCOMPARE(LastSaved(run)["description"].asString(), std::string("lobby"));
    // The saved cardholder is listed again behind the editor.
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("the cardholder saved"));
    xvfb.Shot(QStringLiteral("door-editor-saved"));
    // The credentials tab lists the controllers again.
    const int controllers = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(inEditor(kEditorCredentialsTab)));
    QVERIFY(Answered(run, controllers, "Enum"));
    QVERIFY(screen.Still("the credentials shown"));
    QVERIFY(XvfbDisplay::Click(inEditor(kEditorPin)));
    QVERIFY(XvfbDisplay::PressKeys({"x"}));
    QVERIFY(XvfbDisplay::Click(inEditor(kEditorSave)));
    QVERIFY(screen.Still("the letter refused"));
    xvfb.Shot(QStringLiteral("door-editor-refused"));
    QCOMPARE(Calls(run, "SaveCardHolder"), 1);
    QVERIFY(XvfbDisplay::Click(inEditor(kEditorClose)));
    QVERIFY(screen.Still("the leave question"));
    xvfb.Shot(QStringLiteral("door-editor-leave"));
    QVERIFY(screen.After([&] { return XvfbDisplay::Click(in(kDeleteYes)); }, "the editor closed"));
    QCOMPARE(Calls(run, "SaveCardHolder"), 1);
    // Reopened, the row holds what was saved: Close asks nothing and closes.
    const int storesAgain = Calls(run, "EnumCardHolder");
    lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::DoubleClick(in(kFirstRow)));
    QTRY_VERIFY_WITH_TIMEOUT(Calls(run, "EnumCardHolder") > storesAgain, kWindowTimeoutMs);
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("the editor open again"));
    xvfb.Shot(QStringLiteral("door-editor-reopened"));
    // The editor's tab row: a question box would leave it as it is.
    const QRect editorTabs(window.topLeft() + kEditorInWindow + QPoint(20, 35), QSize(300, 25));
    const QImage reopened = grab(editorTabs);
    QVERIFY(
        screen.After([&] { return XvfbDisplay::Click(inEditor(kEditorClose)); }, "the editor closed again"));
    QVERIFY2(!RunClientSession::ChangedRect(reopened, grab(editorTabs)).isEmpty(), "the reopened editor stayed");
    QCOMPARE(Calls(run, "SaveCardHolder"), 1);

    // Add: the wizard's name, PIN and an existing rule, then Finish; the server holds the cardholder
    // with that rule and the list is loaded again.
    QVERIFY(XvfbDisplay::Click(in(kAddButton)));
    QVERIFY(screen.Still("the add-cardholder wizard open"));
    xvfb.Shot(QStringLiteral("door-cardholder-wizard"));
    QVERIFY(XvfbDisplay::Click(in(kCardholderWizardField)));
    QVERIFY(XvfbDisplay::PressKeys({"n", "i", "n", "a"}));
    QVERIFY(XvfbDisplay::Click(in(kCardholderWizardNext)));
    QVERIFY(screen.Still("the credentials page"));
    QVERIFY(XvfbDisplay::Click(in(kCardholderWizardField)));
    QVERIFY(XvfbDisplay::PressKeys({"2", "4", "6", "8"}));
    QVERIFY(XvfbDisplay::Click(in(kCardholderWizardNext)));
    QVERIFY(screen.Still("the rule choice"));
    QVERIFY(XvfbDisplay::Click(in(kCardholderWizardExisting)));
    int ruleAnswers = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kCardholderWizardNext)));
    QVERIFY(Answered(run, ruleAnswers, "EnumAccessRule"));
    QVERIFY(screen.Still("the server's rules listed"));
    QVERIFY(XvfbDisplay::Click(in(kCardholderWizardServerRoom)));
    QVERIFY(screen.Still("the rule ticked"));
    xvfb.Shot(QStringLiteral("door-cardholder-wizard-rules"));
    const int listsBeforeAdd = Calls(run, "CountByCategoryCardHolder");
    QVERIFY(XvfbDisplay::Click(in(kCardholderWizardNext)));
    QTRY_COMPARE_WITH_TIMEOUT(Calls(run, "AddCardHolder"), 1, kWindowTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(Calls(run, "CountByCategoryCardHolder") > listsBeforeAdd, kWindowTimeoutMs);
    QVERIFY(screen.Still("the cardholder added"));
    xvfb.Shot(QStringLiteral("door-cardholder-added"));
    const Json::Value added = LastAdded(run);
    QCOMPARE(added["name"].asString(), std::string("nina"));
    QCOMPARE(added["pin"].asString(), std::string("2468"));
    QCOMPARE(added["acsrule_ids"].asString(), std::string("6"));

    // A keyword that matches nobody: the search is sent as typed and the list stays empty.
    QVERIFY(XvfbDisplay::Click(in(kSearchButton)));
    QVERIFY(screen.Still("the search panel open"));
    QVERIFY(XvfbDisplay::Click(in(kKeywordBox)));
    QVERIFY(XvfbDisplay::Click(in(kKeywordField)));
    QVERIFY(XvfbDisplay::PressKeys({"z", "q", "x"}));
    QVERIFY(screen.Still("the keyword typed"));
    lists = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kSearchOk)));
    QTRY_COMPARE_WITH_TIMEOUT(LastList(run)["filterKeyword"].asString(), std::string("zqx"), kWindowTimeoutMs);
    QVERIFY(LastList(run)["blKeyword"].asBool());
    QVERIFY(Answered(run, lists, "EnumCardHolder"));
    QVERIFY(screen.Still("nobody listed"));
    xvfb.Shot(QStringLiteral("door-nomatch"));

    // The Access Rule tab lists the server's rules.
    ruleAnswers = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kAccessRuleTab)));
    QTRY_VERIFY_WITH_TIMEOUT(Calls(run, "EnumAccessRule") > 0, kWindowTimeoutMs);
    QVERIFY(Answered(run, ruleAnswers, "EnumAccessRule"));
    QVERIFY(screen.Still("the rules drawn"));
    xvfb.Shot(QStringLiteral("door-rules"));

    // Add: a rule named, the Store room door ticked, the schedules as they come, then Finish; the
    // server holds the rule and the list is loaded again.
    const int ruleLists = Calls(run, "EnumAccessRule");
    QVERIFY(XvfbDisplay::Click(in(kAddButton)));
    QVERIFY(screen.Still("the access-rule wizard open"));
    QVERIFY(XvfbDisplay::Click(in(kRuleWizardName)));
    QVERIFY(XvfbDisplay::PressKeys({"n", "i", "g", "h", "t"}));
    xvfb.Shot(QStringLiteral("door-rule-wizard"));
    const int doorLists = run.SimCallMark();
    QVERIFY(XvfbDisplay::Click(in(kRuleWizardNext)));
    QVERIFY(Answered(run, doorLists, "ListDoor"));
    QVERIFY(screen.Still("the doors listed"));
    QVERIFY(XvfbDisplay::Click(in(kRuleWizardStoreRoom)));
    QVERIFY(screen.Still("the door ticked"));
    xvfb.Shot(QStringLiteral("door-rule-wizard-doors"));
    QVERIFY(XvfbDisplay::Click(in(kRuleWizardNext)));
    QVERIFY(screen.Still("the recurrence page"));
    QVERIFY(XvfbDisplay::Click(in(kRuleWizardNext)));
    QVERIFY(screen.Still("the one-time page"));
    xvfb.Shot(QStringLiteral("door-rule-wizard-onetime"));
    QVERIFY(XvfbDisplay::Click(in(kRuleWizardNext)));
    QTRY_COMPARE_WITH_TIMEOUT(int(run.SimControl(QStringLiteral("door_access"))["rules"]["0"].size()), 5,
                              kWindowTimeoutMs);
    const Json::Value rule = run.SimControl(QStringLiteral("door_access"))["rule_records"]["0"][4];
    QCOMPARE(rule["name"].asString(), std::string("night"));
    QCOMPARE(rule["door_ids"].asString(), std::string("103"));
    QTRY_VERIFY_WITH_TIMEOUT(Calls(run, "EnumAccessRule") > ruleLists, kWindowTimeoutMs);
    QVERIFY(screen.Still("the rule added"));
    xvfb.Shot(QStringLiteral("door-rule-added"));
}

QTEST_MAIN(TestRunClientDoorAccess)
#include "tst_RunClientDoorAccess.moc"
