// The action-rule app without a server: display status and entry validity, combo filling and
// row geometry; the rule sentences per source, event, action and rule type with their colours
// and the escaping of names; the row painter's labels, icons and heights; the list's rows, buttons
// by selection and privilege, "idList" and the selection kept over a reload; the history's rows,
// paging and download record; the advanced tab's save checks; the add-on map.

#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QtTest>

#include <json/json.h>

#include "apps/actionrule/ActRuleAdvWidget.h"
#include "apps/actionrule/ActRuleDesc.h"
#include "apps/actionrule/ActRuleHistWidget.h"
#include "apps/actionrule/ActRuleListDelegate.h"
#include "apps/actionrule/ActRuleListWidget.h"
#include "apps/actionrule/ActRuleUtils.h"
#include "apps/actionrule/RecServiceMap.h"
#include "apps/actionrule/ActRuleEditor.h"
#include "apps/actionrule/ActRuleWizard.h"
#include "apps/log/standin/LogArchiveFieldSet.h"
#include "common/JsonFixtures.h"
#include "common/TestSupport.h"
#include "desktop/download/DownloadInfo.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/BorvBottomBar.h"
#include "widget/BorvButton.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvHintPanel.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvMenuButton.h"
#include "widget/BorvStatusWidget.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvListView.h"

namespace {

// Fixture literals are C strings in the source's UTF-8, so they are converted explicitly before
// parsing. Going through one helper keeps every raw-string fixture in this namespace and in the
// tests on the same decoding.
Json::Value Parse(const char *text)
{
    return TestSupport::ParseJsonOk(QString::fromUtf8(text));
}

// The expected colours come from the skin at run time and no hex code is written into the tables.
// A palette change therefore moves the expectations along, while a sentence that uses the wrong
// colour key still fails.
QString Colour(int key)
{
    return GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, key);
}

QString Red()
{
    return Colour(SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
}

QString Grey()
{
    return Colour(SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
}

QString Black()
{
    return Colour(SKIN_GENERAL::BLACK_COLOR_HEX);
}

// Expected strings are built with the same SpanWithColor the app offers, so a change to its
// mark-up changes the expectation too. What the comparisons pin is which text is wrapped and in
// which colour, not the exact form of the coloured tag.
QString Span(const QString &colour, const QString &text)
{
    return ActRuleDesc::SpanWithColor(colour, text);
}

// A valid camera event of a triggered rule.
const char *kMotion =
    R"({"evtSrc": 0, "evtId": 5, "evtCrvId": 0, "evtDevId": 1, "evtDevName": "Lobby", "evtStatus": 1,
        "evtDevEnable": true, "evtTrig": 0})";

// Builds a triggered rule with one motion event and one action per id, so "5,6" gives two actions
// with the ids 5 and 6. An empty id string never touches rule["actions"], which leaves the member
// absent; titleElidesAndKeepsLabel uses that to get an invalid rule. The enabled flag is the same
// for all actions of the rule.
Json::Value Rule(const QString &name, const QString &actionIds, int enabled = 1)
{
    Json::Value rule(Json::objectValue);
    rule["name"] = name.toStdString();
    rule["ruleType"] = 0;
    // The member does not exist yet. JsonCpp creates it as null on access, and append turns a null
    // value into an array, so no explicit array is needed here or for the actions below.
    rule["events"].append(Parse(kMotion));
    for (const QString &id : actionIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // This action names no device, so its sentence is the short "Vantory sends notification"
        // one. That keeps the texts of single-action rules on one line where rowHeights counts
        // lines.
        Json::Value action = Parse(R"({"actSrc": 4, "actId": 22, "status": 0})");
        action["id"] = id.toInt();
        // The comparison stores a JSON boolean and not the integer. The type matters because a
        // switch of the wrong type counts as on, as the "no" row of dispStatus_data shows.
        action["enabled"] = enabled != 0;
        rule["actions"].append(action);
    }
    return rule;
}

// Wraps rules the way ApplyListReply expects a page: the rules of the page plus the total over all
// pages. The total is passed separately, so a test can let it differ from the number of rules.
Json::Value Page(const QList<Json::Value> &rules, int total)
{
    Json::Value data(Json::objectValue);
    // The array is created even when no rule follows. Otherwise an empty page would have no
    // "actRule" array at all, and that is the different case listReplyWithoutArray covers.
    data["actRule"] = Json::Value(Json::arrayValue);
    for (const Json::Value &rule : rules) {
        data["actRule"].append(rule);
    }
    data["total"] = total;
    return data;
}

}  // namespace

// Qt Test runs these private slots in the order they are declared, and a slot ending in _data
// fills the rows for the slot it is named after. No server takes part: the widget tests hand
// replies straight to ApplyListReply and then read the model, the buttons and the page bar.
class tst_ActRule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void dispStatus_data();
    void dispStatus();
    void entryValidity_data();
    void entryValidity();
    void comboFilling_data();
    void comboFilling();
    void rowGeometry();
    void plainTextAsDocument_data();
    void plainTextAsDocument();
    void hyperLink();

    void eventSentences_data();
    void eventSentences();
    void actionSentences_data();
    void actionSentences();
    void separatorsAndOuterColour();
    void namesAreEscapedAndFilledOnce();

    void rowLabelsAndIcons_data();
    void rowLabelsAndIcons();
    void rowHeights();
    void titleElidesAndKeepsLabel();

    void listRows();
    void listButtonsBySelectionAndPrivilege_data();
    void listButtonsBySelectionAndPrivilege();
    void listIdListAndSelectionKept();
    void listReplyWithoutArray();
    void expandedHeightFollowsWidth();
    void listSelectRuleByName();

    void historyRows();
    void historyEmptyAndPrivilege();
    void historyDownloadRecord();

    void advancedSaveChecks();
    void addonMap();
};

// Runs once before all other slots. The skin, the string table and the store are used by the data
// slots as well as the tests, so nothing that needs them may run earlier, such as a static
// initialiser calling Colour.
void tst_ActRule::initTestCase()
{
    QVERIFY(InitKitTestEnv(false));
    // Registered under its written name so that queued connections and QSignalSpy can copy
    // arguments of this type.
    qRegisterMetaType<Json::Value>("Json::Value");
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

// Qt Test calls this before each test function and also before each data row. Tests that set
// privilege 2 or 4 therefore need no clean-up. Privilege 1 is the level at which deleting, editing
// and clearing the history are enabled.
void tst_ActRule::init()
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
}

// The expected numbers are the ones rowLabelsAndIcons labels: 1 is "Disabled", 2 "Invalid", 3
// "Partial Invalid", and 0 has no label. The rows also fix the precedence: a switched-off action
// comes first, then whatever makes the whole rule unusable, then partial damage.
void tst_ActRule::dispStatus_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("relaxed");
    QTest::addColumn<int>("status");
    const QString ok = QString::fromLatin1(kMotion);
    const QString bad = QStringLiteral(R"({"evtSrc": 0, "evtId": 5, "evtStatus": 0})");
    const QString act = QStringLiteral(R"({"actSrc": 4, "actId": 1})");
    // A camera action whose device is switched off, which makes it invalid. It has a device
    // source, unlike act, and the relaxed rows below depend on that difference.
    const QString badAct =
        QStringLiteral(R"({"actSrc": 0, "actId": 3, "actDevId": 4, "actDevEnable": false})");
    // The same source and action id as the plain notification that Rule builds, but with a camera
    // attached. The camera being off is enough to make it invalid, whereas without a camera there
    // is nothing to check.
    const QString goneSnap =
        QStringLiteral(R"({"actSrc": 4, "actId": 22, "actDevId": 9, "actDevEnable": false})");
    // The extra text is pasted directly behind the actions array, so it has to bring its own
    // leading comma. The three-argument arg fills all places in one pass, so a percent sign in a
    // fragment would not be filled again.
    auto rule = [](const QString &events, const QString &actions, const QString &extra = QString()) {
        return QStringLiteral(R"({"events": [%1], "actions": [%2]%3})").arg(events, actions, extra);
    };
    QTest::newRow("normal") << rule(ok, act) << false << 0;
    QTest::newRow("actions missing") << QStringLiteral(R"({"events": []})") << false << 2;
    QTest::newRow("events not an array") << QStringLiteral(R"({"events": {}, "actions": []})") << false << 2;
    QTest::newRow("no actions") << rule(ok, QString()) << false << 2;
    QTest::newRow("no events") << rule(QString(), act) << false << 2;
    // Together with the next row this separates two checks for scheduled rules: the events array
    // must not be empty, yet what its entries contain is not judged. An empty array gives 2, a
    // single bad event gives 0.
    QTest::newRow("scheduled, no events")
        << rule(QString(), act, QStringLiteral(R"(, "ruleType": 1)")) << false << 2;
    QTest::newRow("scheduled ignores bad events")
        << rule(bad, act, QStringLiteral(R"(, "ruleType": 1)")) << false << 0;
    // One switched-off action among two is enough for status 1, even though the event and the
    // other action are both invalid. The test for the switch has to come before the validity
    // checks for this to hold.
    QTest::newRow("switched-off action beats invalid ones")
        << rule(bad, badAct + QStringLiteral(R"(, {"actSrc": 4, "enabled": false})")) << false << 1;
    // Without "multiEvtSetting" the events are joined by OR, so one good event out of three can
    // still trigger the rule and the result is 3. In the next row false means AND, where a single
    // bad event blocks the rule, so the same events give 2.
    QTest::newRow("two of three events bad, default multi")
        << rule(ok + "," + bad + "," + bad, act) << false << 3;
    QTest::newRow("two of three events bad, AND")
        << rule(ok + "," + bad + "," + bad, act, QStringLiteral(R"(, "multiEvtSetting": false)")) << false
        << 2;
    // The events alone would give 3, but with no usable action left the rule cannot do anything,
    // so the worse result 2 wins.
    QTest::newRow("some events bad, all actions bad") << rule(ok + "," + bad, badAct) << false << 2;
    QTest::newRow("snapshot camera gone") << rule(ok, act + "," + goneSnap) << false << 3;
    QTest::newRow("one of two actions bad") << rule(ok, act + "," + badAct) << false << 3;
    // The strict check gives 3 for these same two actions in the row above. In relaxed mode the
    // presence of a device action lets the rule pass as normal, although that action is the
    // invalid one. The next row has no device action, and there the invalid server action still
    // yields 3.
    QTest::newRow("relaxed: device action seen") << rule(ok, act + "," + badAct) << true << 0;
    QTest::newRow("relaxed: no device action")
        << rule(ok, act + QStringLiteral(R"(, {"actSrc": 4, "status": 32})")) << true << 3;
    // The two switches treat a wrong type in opposite ways. An action's "enabled" given as a
    // string counts as on, so the rule stays normal. A device's "evtDevEnable" given as a string
    // counts as off, which makes the only event invalid and the rule 2.
    QTest::newRow("wrong-typed switch counts as on")
        << rule(ok, QStringLiteral(R"({"actSrc": 4, "enabled": "no"})")) << false << 0;
    QTest::newRow("wrong-typed device switch counts as off")
        << rule(QStringLiteral(
                    R"({"evtSrc": 0, "evtId": 5, "evtStatus": 1, "evtDevEnable": "yes", "evtDevName": "C"})"),
                act)
        << false << 2;
}

// The result is compared as a plain int, so the table can hold numbers and a failure prints them
// without a string conversion for the enumeration.
void tst_ActRule::dispStatus()
{
    QFETCH(QString, rule);
    QFETCH(bool, relaxed);
    QFETCH(int, status);
    QCOMPARE(int(ActRuleUtils::GetDispStatus(TestSupport::ParseJsonOk(rule), relaxed)), status);
}

// Events and actions share one table, and isEvent picks the validator. Many entries leave fields
// out on purpose: a missing device switch counts as off, while a missing status does not by itself
// invalidate an action.
void tst_ActRule::entryValidity_data()
{
    QTest::addColumn<bool>("isEvent");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("valid");
    // External, server and webhook events have no device to check, so they are valid without a
    // device switch. The server row even carries evtStatus 0, which would fail a camera event.
    QTest::newRow("event external") << true << R"({"evtSrc": 1})" << true;
    QTest::newRow("event server") << true << R"({"evtSrc": 4, "evtStatus": 0})" << true;
    QTest::newRow("event webhook") << true << R"({"evtSrc": 13})" << true;
    QTest::newRow("event camera enabled device")
        << true << R"({"evtSrc": 0, "evtStatus": 1, "evtDevEnable": true})" << true;
    // The device is enabled here, so the status alone decides: 1 passes and 2 does not. Treating
    // the status as a simple non-zero flag would break this row.
    QTest::newRow("event status not 1")
        << true << R"({"evtSrc": 0, "evtStatus": 2, "evtDevEnable": true})" << false;
    // With the device switch missing, the device counts as off. An event that reports the device
    // being enabled still makes sense then, so it stays valid as long as the device has a name.
    // The two rows after it fail, one for lack of a name and one because motion needs a running
    // camera.
    QTest::newRow("event disabled device, enable event")
        << true << R"({"evtSrc": 9, "evtStatus": 1, "evtId": 1, "evtDevName": "S"})" << true;
    QTest::newRow("event disabled device, unnamed")
        << true << R"({"evtSrc": 9, "evtStatus": 1, "evtId": 2})" << false;
    QTest::newRow("event disabled device, motion")
        << true << R"({"evtSrc": 0, "evtStatus": 1, "evtId": 5, "evtDevName": "C"})" << false;
    // JSON has no hexadecimal numbers, so the entries carry decimal values: 0x100 is 256, 0x020 is
    // 32 and 0x200 is 512. The first is accepted and the other two are not, and 0x200 is rejected
    // even on an enabled device.
    QTest::newRow("action status 0x100") << false << R"({"actSrc": 4, "status": 256})" << true;
    QTest::newRow("action status 0x020") << false << R"({"actSrc": 4, "status": 32})" << false;
    QTest::newRow("action status 0x200 on enabled device")
        << false << R"({"actSrc": 0, "status": 512, "actDevEnable": true})" << false;
    // A source outside the ones handled, even a negative one, is not an error in itself. These two
    // rows keep the validator from rejecting an entry for its source number alone.
    QTest::newRow("action source 11") << false << R"({"actSrc": 11})" << true;
    QTest::newRow("action negative source") << false << R"({"actSrc": -1})" << true;
    // Recording needs a running camera, so a disabled one makes the action invalid. Disabling a
    // camera, in the next row, stays valid on a camera that is already off, provided it is named.
    QTest::newRow("action camera disabled") << false << R"({"actSrc": 0, "actId": 3})" << false;
    QTest::newRow("action camera disable, named")
        << false << R"({"actSrc": 0, "actId": 2, "actDevName": "C"})" << true;
}

void tst_ActRule::entryValidity()
{
    QFETCH(bool, isEvent);
    QFETCH(QString, entry);
    QFETCH(bool, valid);
    const Json::Value value = TestSupport::ParseJsonOk(entry);
    QCOMPARE(isEvent ? ActRuleUtils::IsEvtFldSetValid(value) : ActRuleUtils::IsActFldSetValid(value), valid);
}

// The enabled column follows two rules. A dependent box is enabled exactly when the field it
// depends on is legal, whatever it contains. An independent box is enabled if it has items, or if
// it has its own empty text to show.
void tst_ActRule::comboFilling_data()
{
    QTest::addColumn<bool>("customEmpty");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("dependent");
    QTest::addColumn<bool>("dependsOnLegal");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("index");
    QTest::newRow("empty, plain") << false << 0 << false << false << false << -1;
    QTest::newRow("empty, custom empty text") << true << 0 << false << false << true << -1;
    QTest::newRow("filled") << false << 2 << false << false << true << 0;
    // The box is filled and its first item is current although it is disabled. Filling and
    // enabling are separate steps, so the choice is ready when the field it depends on becomes
    // legal.
    QTest::newRow("depends on an illegal field") << true << 2 << true << false << false << 0;
    QTest::newRow("depends on a legal field") << false << 2 << true << true << true << 0;
}

void tst_ActRule::comboFilling()
{
    QFETCH(bool, customEmpty);
    QFETCH(int, count);
    QFETCH(bool, dependent);
    QFETCH(bool, dependsOnLegal);
    QFETCH(bool, enabled);
    QFETCH(int, index);
    BorvComboBox combo;
    if (customEmpty) {
        combo.SetEmptyText(QStringLiteral("No device available"));
    }
    // This left-over item proves that UpdateCmb clears the box first, since otherwise the count
    // would be one too high. It is added before the spy exists because adding the first item
    // changes the current index and would be recorded.
    combo.addItem(QStringLiteral("old"), 99);
    // The string form of the signal selects the int version by its signature, which avoids having
    // to resolve an overloaded member pointer.
    QSignalSpy changed(&combo, SIGNAL(currentIndexChanged(int)));
    QList<QPair<QString, int>> items;
    for (int i = 0; i < count; ++i) {
        items << qMakePair(QStringLiteral("item %1").arg(i), i + 10);
    }
    // An entry with an empty label must not reach the box. With a count of 2 the list holds three
    // pairs and the box must end up with two items.
    items << qMakePair(QString(), 77);  // skipped
    // The list is emptied completely for a count of 0, so those rows test an empty input and not
    // one whose entries are all skipped.
    if (count == 0) {
        items.clear();
    }
    ActRuleUtils::UpdateCmb(&combo, items, dependent, dependsOnLegal);
    QCOMPARE(combo.count(), count);
    QCOMPARE(combo.isEnabled(), enabled);
    QCOMPARE(combo.currentIndex(), index);
    // Refilling must be silent, because listeners would otherwise take it for a choice made by the
    // user. The next check makes sure that signals are let through again afterwards; a block left
    // in place would mute the box for good.
    QCOMPARE(changed.count(), 0);
    QVERIFY(!combo.signalsBlocked());
    if (count > 0) {
        // Item data is i + 10, so the second item carries 11. This shows that each value stays
        // with its own label.
        QCOMPARE(combo.itemData(1).toInt(), 11);
    }
    // Legality is looked at only with a custom empty text set. Such a box stays enabled when
    // empty, as in the second row, so IsLegal is what tells the form that nothing can be chosen.
    if (customEmpty) {
        QCOMPARE(combo.IsLegal(), count > 0);
    }
}

// Checks how the width of an expanded row is shared out and how its text is measured. Adding the
// paddings to 100 leaves exactly 100 usable pixels. The title gets 33 and the content 67, which
// add up to 100 again, so rounding a third down loses no pixel.
void tst_ActRule::rowGeometry()
{
    const int padding =
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT) +
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_PADDING_RIGHT);
    QCOMPARE(ActRuleUtils::GetExpListWidth(100 + padding), 100);
    QCOMPARE(ActRuleUtils::GetExpListTitleWidth(100 + padding), 33);
    QCOMPARE(ActRuleUtils::GetExpListContentWidth(100 + padding), 67);
    const int line = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXP_LIST_LINE_HEIGHT);
    const QString longText = QStringLiteral("<b>word</b> ").repeated(60);
    // Heights of several texts add up: two short texts take one line each at 400 pixels, so the
    // result is two line heights. The tags themselves must not count towards the width.
    QCOMPARE(ActRuleUtils::GetExpListContentHeight(
                 {QStringLiteral("<span>one</span>"), QStringLiteral("two")}, 400),
             2 * line);
    // Sixty repeated words need more lines at 200 pixels than at 900. The remainder check shows
    // that the height is made of whole list lines and not of the font's own line spacing.
    const int narrow = ActRuleUtils::GetExpListContentHeight({longText}, 200);
    const int wide = ActRuleUtils::GetExpListContentHeight({longText}, 900);
    QVERIFY(narrow > wide);
    QCOMPARE(narrow % line, 0);
}

// Each row is turned into plain text twice, by RichToPlain and by QTextDocument, which serves as
// the reference. No expected text is written down, so a new row needs nothing but its mark-up.
void tst_ActRule::plainTextAsDocument_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("plain") << QStringLiteral("Incoming webhook");
    QTest::newRow("blanks collapse") << QStringLiteral("  a <span> b  </span>  c  ");
    QTest::newRow("entities") << QStringLiteral(
        "<span style=\"color:#f00\">[a &lt;b&gt; &amp; &quot;c&quot; &#39;d&#39;]</span>");
    QTest::newRow("line break") << QStringLiteral("a\n<span>\tb</span>");
    // From here on the rows go beyond spans and the basic entities: other tags, named entities and
    // a tag that never closes. RichToPlain has to agree with Qt's own HTML parser on these as
    // well.
    QTest::newRow("other tag") << QStringLiteral("a<b>b</b> <a href=\"#x\">c</a>");
    QTest::newRow("other entity") << QStringLiteral("a&nbsp;b &copy;");
    QTest::newRow("open tag") << QStringLiteral("a <span");
    // Sentences as the list builds them.
    Json::Value rule = Parse(R"({"multiEvtSetting": 1, "events": [
        {"evtSrc": 2, "evtId": 9, "evtDevName": "D <1>", "evtStatus": 1, "evtDevEnable": true, "evtItem": 3,
         "evtItemName": "Staff & co"},
        {"evtSrc": 1, "evtItem": 4, "evtTrig": 1}],
        "actions": [{"actSrc": 0, "actId": 3, "actDevName": "Cam", "actTimeUnit": -2},
                    {"actSrc": 12, "iftttEvent": "x'y", "actTimes": 2, "actTimeDur": 5, "actTimeUnit": 1}]})");
    // Real sentences are added because they combine nested coloured spans with escaped names. The
    // fixture's names contain angle brackets, an ampersand and an apostrophe for this reason.
    QTest::newRow("events") << ActRuleDesc::GetEvtDesc(0, ACTRULE_RULE_TYPE_TRIGGERED,
                                                       ACTRULE_DISP_STATUS_NORMAL, rule);
    QTest::newRow("actions") << ActRuleDesc::GetActDesc(ACTRULE_RULE_TYPE_TRIGGERED,
                                                        ACTRULE_DISP_STATUS_DISABLED, rule);
}

void tst_ActRule::plainTextAsDocument()
{
    QFETCH(QString, html);
    QTextDocument document;
    document.setHtml(html);
    QCOMPARE(ActRuleUtils::RichToPlain(html), document.toPlainText());
}

// The template holds the pair {0} and {1} twice, and both pairs have to become links, so replacing
// just the first occurrence would fail. The target "#ACTRULE" is the one the list and history
// tests pass to SigLinkActivated.
void tst_ActRule::hyperLink()
{
    const QString text =
        ActRuleUtils::ComposeHyperLinkText(QStringLiteral("Please {0}add{1} action rules. {0}x{1}"));
    QCOMPARE(text.count(QStringLiteral("href=\"#ACTRULE\"")), 2);
    QCOMPARE(text.count(QStringLiteral("</a>")), 2);
    QVERIFY(!text.contains(QStringLiteral("{0}")));
    QVERIFY(text.contains(QStringLiteral(">add</a>")));
}

// SERVER in the expected text is a marker that eventSentences replaces with the server name found
// at run time. The status column is the rule's display status, where 0 is normal and 1 disabled.
void tst_ActRule::eventSentences_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("expected");
    // This is the trigger text for evtTrig 0 and also for a missing evtTrig. An evtTrig of 1 gives
    // "(Constant)", as in the I/O module row.
    const QString one = QStringLiteral("(One time)");
    const QString unknownRed = Span(Red(), QStringLiteral("[Unknown]"));
    QTest::newRow("motion") << 0 << QString::fromLatin1(kMotion)
                            << QStringLiteral("Motion detected for camera %1 on server %2 %3")
                                   .arg(Span(Black(), "[Lobby]"), QStringLiteral("SERVER"), one);
    // An empty device name is shown as [Unknown] in red. The next row uses the same event in a
    // disabled rule, where grey replaces red, so the colour of the rule's state takes precedence
    // over the warning.
    QTest::newRow("deleted device")
        << 0 << R"({"evtSrc": 0, "evtId": 3, "evtDevName": "", "evtCrvId": 0})"
        << QStringLiteral("Connection to camera %1 on server SERVER was lost %2").arg(unknownRed, one);
    QTest::newRow("deleted device, disabled rule")
        << 1 << R"({"evtSrc": 0, "evtId": 3, "evtDevName": "", "evtCrvId": 0})"
        << QStringLiteral("Connection to camera %1 on server SERVER was lost %2")
               .arg(Span(Grey(), "[Unknown]"), one);
    // The name is known here, but the event's status is 0, so the name itself turns red. Red
    // therefore marks an invalid device as well as a missing one.
    QTest::newRow("invalid device red")
        << 0 << R"({"evtSrc": 0, "evtId": 7, "evtDevName": "Yard", "evtStatus": 0})"
        << QStringLiteral("Tampering detected for camera %1 on server SERVER %2")
               .arg(Span(Red(), "[Yard]"), one);
    QTest::newRow("I/O module lost")
        << 0 << R"({"evtSrc": 7, "evtId": 3, "evtDevName": "IO", "evtStatus": 1,
                                            "evtDevEnable": true, "evtTrig": 1})"
        << QStringLiteral("Connection to I/O module %1 on server SERVER was lost (Constant)")
               .arg(Span(Black(), "[IO]"));
    QTest::newRow("speaker enabled")
        << 0 << R"({"evtSrc": 9, "evtId": 1, "evtDevName": "Hall", "evtStatus": 1,
                                            "evtDevEnable": true})"
        << QStringLiteral("Speaker %1 on server SERVER was enabled %2.").arg(Span(Black(), "[Hall]"), one);
    // This sentence has neither a server nor a trigger text, so the arguments for them must be
    // dropped without leaving a trace.
    QTest::newRow("analytics enabled")
        << 0 << R"({"evtSrc": 11, "evtId": 1, "evtDevName": "Count", "evtStatus": 1,
                                              "evtDevEnable": true})"
        << QStringLiteral("Neuravue Task %1 was enabled").arg(Span(Black(), "[Count]"));
    QTest::newRow("DI two cameras")
        << 0 << R"({"evtSrc": 0, "evtId": 6, "evtDevName": "C", "evtStatus": 1,
                                           "evtDevEnable": true, "evtItem": 2, "evtDevIds": "1,2"})"
        << QStringLiteral("Digital input [DI 2] of camera %1 on server SERVER was activated %2")
               .arg(Span(Black(), "[C]"), one);
    // An evtItem of -1 stands for all inputs and is written as [All], while a positive one is
    // written as its number, as with [DI 2] above.
    QTest::newRow("DI all")
        << 0 << R"({"evtSrc": 0, "evtId": 18, "evtDevName": "C", "evtStatus": 1, "evtDevEnable": true,
                                   "evtItem": -1, "evtDevIds": "1,2"})"
        << QStringLiteral("Digital input [All] of camera %1 on server SERVER was deactivated %2")
               .arg(Span(Black(), "[C]"), one);
    QTest::newRow("door granted, item in {3}")
        << 0
        << R"({"evtSrc": 2, "evtId": 9, "evtDevName": "D", "evtStatus": 1, "evtDevEnable": true, "evtItem": 3,
               "evtItemName": "Staff"})"
        << QStringLiteral(
               "Granted access [Staff] to cardholders with access rule  to door %1 on server SERVER")
               .arg(Span(Black(), "[D]"));
    // Item 7 has no intercom text of its own and falls back to [All]. Item 1 in the next row has
    // one, so the pair covers both the lookup and its fallback.
    QTest::newRow("intercom unknown item")
        << 0 << R"({"evtSrc": 0, "evtId": 29, "evtDevName": "I", "evtStatus": 1,
                                                  "evtDevEnable": true, "evtItem": 7})"
        << QStringLiteral("Intercom event [All] of camera %1 on server SERVER was detected %2.")
               .arg(Span(Black(), "[I]"), one);
    QTest::newRow("intercom doorbell")
        << 0 << R"({"evtSrc": 0, "evtId": 29, "evtDevName": "I", "evtStatus": 1,
                                              "evtDevEnable": true, "evtItem": 1})"
        << QStringLiteral(
               "Intercom event [Doorbell event detected] of camera %1 on server SERVER was detected %2.")
               .arg(Span(Black(), "[I]"), one);
    // No item name is given and the event's status is 0, so item and device are coloured
    // separately and both turn red. The device keeps its name while the item becomes [Unknown].
    QTest::newRow("invalid item red")
        << 0 << R"({"evtSrc": 0, "evtId": 17, "evtDevName": "C", "evtStatus": 0, "evtItem": 3})"
        << QStringLiteral("Event of application %1 of camera %2 on server SERVER was detected %3")
               .arg(Span(Red(), "[Unknown]"), Span(Red(), "[C]"), one);
    QTest::newRow("transaction user event")
        << 0 << R"({"evtSrc": 8, "evtId": 26, "evtDevName": "POS", "evtStatus": 1,
                                                   "evtDevEnable": true, "evtItem": 4})"
        << QStringLiteral("User-defined event [4] from transaction device %1 on server SERVER detected.")
               .arg(Span(Black(), "[POS]"));
    // The item sits in a span without a colour, unlike device names, and so it takes on the colour
    // of the sentence around it.
    QTest::newRow("external")
        << 0 << R"({"evtSrc": 1, "evtItem": 4, "evtTrig": 1})"
        << QStringLiteral("External event <span>[4]</span> on server SERVER was detected (Constant)");
    QTest::newRow("webhook") << 0 << R"({"evtSrc": 13})" << QStringLiteral("Incoming webhook");
    // Event id 30 has no sentence of its own and is worded like the enabled event, so the list
    // never shows a blank event for a camera.
    QTest::newRow("unknown event id")
        << 0 << R"({"evtSrc": 0, "evtId": 30, "evtDevName": "C", "evtStatus": 1,
                                                  "evtDevEnable": true})"
        << QStringLiteral("Camera %1 on server SERVER was enabled %2").arg(Span(Black(), "[C]"), one);
}

// Puts one event into a rule and compares the complete mark-up. With a single event no separator
// appears, so the expected text is the sentence inside the outer colour span.
void tst_ActRule::eventSentences()
{
    QFETCH(int, status);
    QFETCH(QString, event);
    QFETCH(QString, expected);
    Json::Value rule(Json::objectValue);
    rule["events"].append(TestSupport::ParseJsonOk(event));
    const auto disp = static_cast<ACTRULE_DISP_STATUS>(status);
    // The server name is asked for with the same display status as the sentence, since GetServName
    // colours an unknown server by that status. The fixture's missing or zero evtCrvId corresponds
    // to server 0.
    const QString server = ActRuleDesc::GetServName(disp, 0);
    expected.replace(QStringLiteral("SERVER"), server);
    const QString outer = ActRuleDesc::GetTextColor(disp, Black());
    QCOMPARE(ActRuleDesc::GetEvtDesc(0, ACTRULE_RULE_TYPE_TRIGGERED, disp, rule), Span(outer, expected));
}

// The type column is the rule type, 0 for triggered and 1 for scheduled, and it changes the
// wording of the same action. SERVER is a marker here too.
void tst_ActRule::actionSentences_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    const QString cam = Span(Black(), "[Cam]");
    // A time unit of 1 gives [Second(s)] and 2 gives [Minute(s)]. The number in the next line has
    // blanks inside its span, which the exact comparison needs.
    const QString sec = QStringLiteral("<span>[Second(s)]</span>");
    const QString five = QStringLiteral("<span> [5] </span>");
    QTest::newRow("snapshot triggered")
        << 0
        << R"({"actSrc": 0, "actId": 4, "actDevName": "Cam", "actDevEnable": true, "actTimes": 3, "actTimeDur": 5, "actTimeUnit": 1})"
        << QStringLiteral("Take snapshot of camera %1 on server SERVER <span>[3]</span> times every %2 %3.")
               .arg(cam, five, sec);
    // The same action as in the row above, this time in a scheduled rule. The "3 times" part
    // disappears although actTimes is still 3, because the repeat count is told for triggered
    // rules.
    QTest::newRow("snapshot scheduled: no count")
        << 1
        << R"({"actSrc": 0, "actId": 4, "actDevName": "Cam", "actDevEnable": true, "actTimes": 3, "actTimeDur": 5, "actTimeUnit": 1})"
        << QStringLiteral("Take snapshot of camera %1 on server SERVER every %2 %3.").arg(cam, five, sec);
    // A unit of -2 means forever. The duration of 5 is then left out, and the blanks that
    // surrounded it remain in the expected sentence.
    QTest::newRow("record forever")
        << 0
        << R"({"actSrc": 0, "actId": 3, "actDevName": "Cam", "actDevEnable": true, "actTimeDur": 5, "actTimeUnit": -2})"
        << QStringLiteral("Record video from camera %1 on server SERVER for   <span>[Forever]</span>.")
               .arg(cam);
    // Negative preset ids have fixed names: -1 is Home and -2 as the return position is None. They
    // are used although the name is empty or missing, so neither is marked red as unknown.
    QTest::newRow("preset home, return none")
        << 0
        << R"({"actSrc": 0, "actId": 5, "actDevName": "Cam", "actDevEnable": true, "actTimeDur": 5, "actTimeUnit": 1,
               "actItem": {"id": -1, "name": ""}, "actRetItem": {"id": -2}})"
        << QStringLiteral(
               "Instruct camera %1 on server SERVER to move to preset position %2, hold for %3 %4, and move "
               "to return position %5.")
               .arg(cam, Span(Black(), "[Home]"), five, sec, Span(Black(), "[None]"));
    // The device is fine but the action has no actItem, so only the output is red and unknown. A
    // missing item must not affect the colour of the device name.
    QTest::newRow("I/O module output, item missing")
        << 1 << R"({"actSrc": 7, "actId": 10, "actDevName": "Cam", "actDevEnable": true})"
        << QStringLiteral("Activate digital output %1 of I/O module %2 on server SERVER.")
               .arg(Span(Red(), "[Unknown]"), cam);
    QTest::newRow("notification with snapshot")
        << 0 << R"({"actSrc": 4, "actId": 22, "actDevId": 3, "actDevName": "Cam", "actDevEnable": true})"
        << QStringLiteral(
               "Vantory sends notification with an event snapshot from camera [%1] on server [SERVER].")
               .arg(cam);
    QTest::newRow("notification") << 0 << R"({"actSrc": 4, "actId": 22})"
                                  << QStringLiteral("Vantory sends notification");
    // Pattern id 1 is built in, so its name comes from the string table and the "Alarm Sound" in
    // the action is ignored. Id 12 in the next row is not built in and shows the name it was
    // given, "Mine".
    QTest::newRow("speaker, built-in pattern")
        << 0 << R"({"actSrc": 9, "actDevName": "Hall", "actTimes": 2, "actTimeDur": 5, "actTimeUnit": 1,
               "actItem": {"id": 1, "name": "Alarm Sound"}})"
        << QStringLiteral(
               "Play audio pattern %1 from speaker Hall on server SERVER <span>[2]</span> times every %2 %3.")
               .arg(Span(Black(), QStringLiteral("[%1]").arg(
                                      StrTable::LoadStr(StrTable::audio_pattern_pattern_alarm))),
                    five, sec);
    QTest::newRow("speaker group")
        << 1 << R"({"actSrc": 10, "actDevName": "Floor 1", "actTimes": 1, "actTimeDur": 5, "actTimeUnit": 1,
                    "actItem": {"id": 12, "name": "Mine"}})"
        << QStringLiteral(
               "Play audio pattern %1 from speaker group [Floor 1] <span>[1]</span> times every %2 %3.")
               .arg(Span(Black(), "[Mine]"), five, sec);
    // The event text is free text from the user, so its angle bracket has to be escaped; left as
    // it is, the rest of the sentence could be read as a tag.
    QTest::newRow("IFTTT escapes its event")
        << 0 << R"({"actSrc": 12, "iftttEvent": "a<b", "actTimes": 2, "actTimeDur": 5, "actTimeUnit": 1})"
        << QStringLiteral("Trigger IFTTT event <span>[a&lt;b]</span> <span>[2]</span> times every %1 %2.")
               .arg(five, sec);
    QTest::newRow("webhook scheduled")
        << 1 << R"({"actSrc": 13, "actTimeDur": 5, "actTimeUnit": 2})"
        << QStringLiteral("Execute outgoing webhook every %1 <span>[Minute(s)]</span>.").arg(five);
    QTest::newRow("intercom lock") << 0
                                   << R"({"actSrc": 0, "actId": 17, "actDevName": "Cam", "actDevEnable": true,
                                               "actItem": {"id": 2, "name": "x"}})"
                                   << QStringLiteral("Lock intercom %1 on server SERVER").arg(cam);
    // An action without a sentence gives an empty string, not an error. The test then still
    // expects the outer span and the action's own empty span around it.
    QTest::newRow("source 5 is empty") << 0 << R"({"actSrc": 5})" << QString();
    QTest::newRow("other rule type is empty") << 2 << R"({"actSrc": 0, "actId": 2})" << QString();
}

// Unlike an event, each action sentence gets an extra span without colour inside the outer one,
// which the expected value adds here. The rows all use the normal display status, so the outer
// colour is black.
void tst_ActRule::actionSentences()
{
    QFETCH(int, type);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    Json::Value rule(Json::objectValue);
    rule["actions"].append(TestSupport::ParseJsonOk(action));
    expected.replace(QStringLiteral("SERVER"), ActRuleDesc::GetServName(ACTRULE_DISP_STATUS_NORMAL, 0));
    QCOMPARE(ActRuleDesc::GetActDesc(static_cast<ACTRULE_RULE_TYPE>(type), ACTRULE_DISP_STATUS_NORMAL, rule),
             Span(Black(), QStringLiteral("<span>%1</span>").arg(expected)));
}

// Covers what surrounds the sentences: the words between events and between actions, the outer
// colour, and the results for empty or unknown input.
void tst_ActRule::separatorsAndOuterColour()
{
    const QString orange = Colour(SKIN_GENERAL::COLOR_ORANGE);
    // Actions of source 3 have no sentence, which leaves nothing but the separators to compare.
    // The rule gets two events and three actions, so one event separator and two action separators
    // are expected.
    Json::Value rule = Parse(R"({"events": [{"evtSrc": 13}, {"evtSrc": 13}], "multiEvtSetting": 1,
                                 "actions": [{"actSrc": 3}, {"actSrc": 3}, {"actSrc": 3}], "actType": 1})");
    const QString events =
        ActRuleDesc::GetEvtDesc(0, ACTRULE_RULE_TYPE_TRIGGERED, ACTRULE_DISP_STATUS_NORMAL, rule);
    QCOMPARE(events,
             Span(Black(), QStringLiteral("Incoming webhook%1Incoming webhook").arg(Span(orange, " OR "))));
    rule["multiEvtSetting"] = 0;
    QVERIFY(ActRuleDesc::GetEvtDesc(0, ACTRULE_RULE_TYPE_TRIGGERED, ACTRULE_DISP_STATUS_NORMAL, rule)
                .contains(Span(orange, " AND ")));
    // A scheduled rule has no events to tell.
    QCOMPARE(ActRuleDesc::GetEvtDesc(0, ACTRULE_RULE_TYPE_SCHEDULED, ACTRULE_DISP_STATUS_DISABLED, rule),
             Span(Grey(), QStringLiteral("None")));
    // Empty actions still stand between their separators.
    const QString separator = Span(orange, " AND") + QStringLiteral(" ");
    QCOMPARE(ActRuleDesc::GetActDesc(ACTRULE_RULE_TYPE_TRIGGERED, ACTRULE_DISP_STATUS_DISABLED, rule),
             Span(Grey(), QStringLiteral("<span></span>%1<span></span>%1<span></span>").arg(separator)));
    // A rule with no members at all gives an empty outer span, so a missing actions array is
    // handled like an empty one.
    QCOMPARE(ActRuleDesc::GetActDesc(ACTRULE_RULE_TYPE_TRIGGERED, ACTRULE_DISP_STATUS_NORMAL, Parse("{}")),
             Span(Black(), QString()));
    QCOMPARE(ActRuleDesc::GetActTypeDesc(ACTRULE_DISP_STATUS_NORMAL, 1), Span(Black(), "Uninterruptible"));
    QCOMPARE(ActRuleDesc::GetActTypeDesc(ACTRULE_DISP_STATUS_DISABLED, 0), Span(Grey(), "Interruptible"));
    // An action type outside the known ones gives an empty text that is still wrapped in its
    // colour, so the row keeps the same structure.
    QCOMPARE(ActRuleDesc::GetActTypeDesc(ACTRULE_DISP_STATUS_NORMAL, 5), Span(Black(), QString()));
    // A server the list does not know.
    QCOMPARE(ActRuleDesc::GetServName(ACTRULE_DISP_STATUS_NORMAL, 424242), Span(Red(), "[Unknown]"));
    QCOMPARE(ActRuleDesc::GetServName(ACTRULE_DISP_STATUS_DISABLED, 424242), Span(Grey(), "[Unknown]"));
}

void tst_ActRule::namesAreEscapedAndFilledOnce()
{
    // Names come from the host: mark-up in them is text, and a placeholder in them stays as
    // written (filled one after the other, "{4}" in a device name took the trigger text).
    Json::Value rule(Json::objectValue);
    rule["events"].append(
        Parse(R"({"evtSrc": 0, "evtId": 5, "evtDevName": "Gate <b>{4}</b> & co", "evtStatus": 1,
                                    "evtDevEnable": true, "evtTrig": 1})"));
    const QString text =
        ActRuleDesc::GetEvtDesc(0, ACTRULE_RULE_TYPE_TRIGGERED, ACTRULE_DISP_STATUS_NORMAL, rule);
    QVERIFY2(text.contains(QStringLiteral("[Gate &lt;b&gt;{4}&lt;/b&gt; &amp; co]")), qPrintable(text));
    // {4} is the place of the trigger text in the sentence. A count of 1 means the {4} in the
    // device name was not replaced by a second "(Constant)".
    QCOMPARE(text.count(QStringLiteral("(Constant)")), 1);
    // Traced through one pass: {1} becomes b, {0} becomes the literal text {1}, {9} has no
    // argument and stays, and "{ 2}" is not a placeholder because of its blank. Filling step by
    // step could turn the inserted {1} into b as well.
    QCOMPARE(
        ActRuleDesc::StringParse(QStringLiteral("{1}{0}{9}{ 2}"), QStringLiteral("{1}"), QStringLiteral("b")),
        QStringLiteral("b{1}{9}{ 2}"));
    Json::Value action(Json::objectValue);
    // The same two rules for actions: the speaker's name is escaped, and the pattern name {5}
    // survives unfilled. Pattern id 20 is shown by its given name, which is how the placeholder
    // gets into the sentence.
    action["actions"].append(
        Parse(R"({"actSrc": 9, "actDevName": "<i>x</i>", "actItem": {"id": 20, "name": "{5}"}})"));
    const QString act =
        ActRuleDesc::GetActDesc(ACTRULE_RULE_TYPE_TRIGGERED, ACTRULE_DISP_STATUS_NORMAL, action);
    QVERIFY2(act.contains(QStringLiteral("speaker &lt;i&gt;x&lt;/i&gt; on")), qPrintable(act));
    QVERIFY2(act.contains(QStringLiteral("[{5}]")), qPrintable(act));
}

// Invalid and partly invalid rules share one icon and differ only in their label. Status 9 stands
// for an unknown value, which is drawn like a normal rule without a label.
void tst_ActRule::rowLabelsAndIcons_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("iconKey");
    QTest::newRow("normal") << 0 << QString() << int(SKIN_ACT_RULE::LIST_NORMAL_ICON_PATH);
    QTest::newRow("disabled") << 1 << QStringLiteral("Disabled")
                              << int(SKIN_ACT_RULE::LIST_DISABLE_ICON_PATH);
    QTest::newRow("invalid") << 2 << QStringLiteral("Invalid") << int(SKIN_ACT_RULE::LIST_ERROR_ICON_PATH);
    QTest::newRow("partial") << 3 << QStringLiteral("Partial Invalid")
                             << int(SKIN_ACT_RULE::LIST_ERROR_ICON_PATH);
    QTest::newRow("other") << 9 << QString() << int(SKIN_ACT_RULE::LIST_NORMAL_ICON_PATH);
}

void tst_ActRule::rowLabelsAndIcons()
{
    QFETCH(int, status);
    QFETCH(QString, label);
    QFETCH(int, iconKey);
    QCOMPARE(ActRuleListDelegate::StatusLabel(status), label);
    QCOMPARE(ActRuleListDelegate::IconPath(status),
             GetSkinInstance()->GetPath(SKIN_MODULE::ACT_RULE, iconKey));
    // A colour is checked only where there is a label to draw. Disabled is grey, and both invalid
    // states are red.
    if (!label.isEmpty()) {
        QCOMPARE(ActRuleListDelegate::StatusLabelColor(status), status == 1 ? Grey() : Red());
    }
}

// The rows are built for a width of 2000 so that every text fits on one line. The text heights are
// then exact multiples of the line height and can be stated without measuring any font.
void tst_ActRule::rowHeights()
{
    ActRuleListDelegate delegate(nullptr);
    QStandardItemModel model;
    Json::Value triggered = Rule(QStringLiteral("a"), QStringLiteral("1"));
    Json::Value scheduled = triggered;
    scheduled["ruleType"] = 1;
    model.appendRow(ActRuleListWidget::NewRuleItem(0, triggered, 2000));
    model.appendRow(ActRuleListWidget::NewRuleItem(0, scheduled, 2000));
    const auto skin = [](int key) { return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key); };
    const int line = skin(SKIN_BORV_LIST::EXP_LIST_LINE_HEIGHT);
    QStyleOptionViewItem option;
    const QModelIndex first = model.index(0, 0);
    // The row starts collapsed, so its hint is the plain item height even though the text height
    // has already been stored on the item.
    QCOMPARE(delegate.sizeHint(option, first).height(), skin(SKIN_BORV_LIST::ITEM_HEIGHT));
    // A triggered rule's texts: event, action and action type; a scheduled one's: two.
    QCOMPARE(model.item(0)->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt(), 3 * line);
    QCOMPARE(model.item(1)->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt(), 2 * line);
    // Setting the flag is all that expanding takes: sizeHint adds the fixed parts of the expanded
    // area and the stored text height. The stored height must therefore be current before the view
    // asks for the size.
    model.item(0)->setData(true, ACTRULE_ROLE_EXPANDED);
    QCOMPARE(delegate.sizeHint(option, first).height(),
             skin(SKIN_BORV_LIST::ITEM_HEIGHT) + skin(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) + 204 +
                 skin(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) + skin(SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING) +
                 3 * line);
    QVERIFY(delegate.IsShowExpListBtn(first));
    // Narrower content wraps the long sentence onto more lines.
    QVERIFY(ActRuleListDelegate::CalcContentTextHeight(60, model.item(0)) > 3 * line);
}

void tst_ActRule::titleElidesAndKeepsLabel()
{
    // Painted: a long name is cut short and the red label still shows in the row; a short name
    // of a normal rule draws no red at all.
    BorvListView view;
    QStandardItemModel model;
    view.setModel(&model);
    auto *delegate = new ActRuleListDelegate(&view);
    view.SetItemDelegate(delegate);
    view.resize(700, 300);
    // The empty id list leaves this rule without actions, which makes its display status 2 and
    // gives it the red label. The check of the role further down guards that assumption before any
    // pixel is examined.
    Json::Value invalid =
        Rule(QStringLiteral("An action rule whose name is far too long for the row ").repeated(4), QString());
    model.appendRow(ActRuleListWidget::NewRuleItem(0, invalid, 300));
    model.appendRow(
        ActRuleListWidget::NewRuleItem(0, Rule(QStringLiteral("Short"), QStringLiteral("1")), 300));
    QCOMPARE(model.item(0)->data(ACTRULE_ROLE_DISP_STATUS).toInt(), 2);
    // The view has to be exposed before the grab, since item rectangles and painting depend on a
    // finished layout. The viewport is grabbed because visualRect returns viewport coordinates.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    const QColor red(Red());
    const auto redInRow = [&](int row) {
        const QRect rect = view.visualRect(model.index(row, 0));
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // The right edge is limited to the image width because a row may be wider than what
            // was grabbed, and pixelColor must not be asked for a position outside the image.
            for (int x = rect.left(); x < qMin(rect.right(), image.width()); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Smoothed text blends red with the background, so an exact match could find no
                // pixel at all. A distance of 40 per channel allows for that, and the lower bound
                // on red keeps dark pixels out.
                if (qAbs(pixel.red() - red.red()) < 40 && qAbs(pixel.green() - red.green()) < 40 &&
                    qAbs(pixel.blue() - red.blue()) < 40 && pixel.red() > 150) {
                    return true;
                }
            }
        }
        return false;
    };
    QVERIFY(redInRow(0));
    QVERIFY(!redInRow(1));
}

// Follows one list through a filled page, expanding, an empty page and a failed reply. The order
// matters because the signal counts at the end add up over the later replies.
void tst_ActRule::listRows()
{
    ActRuleListWidget list(nullptr);
    Json::Value scheduled = Rule(QStringLiteral("Sched"), QStringLiteral("5,6"));
    scheduled["ruleType"] = 1;
    scheduled["actSchedule"] = std::string(336, '1');
    // This status is kept apart from the display status: the row hands 4 back unchanged in
    // ACTRULE_ROLE_STATUS, while ACTRULE_ROLE_DISP_STATUS is worked out from the rule's contents.
    scheduled["status"] = 4;
    Json::Value disabled = Rule(QStringLiteral("Off"), QStringLiteral("7"), 0);
    list.ApplyListReply(true, Page({scheduled, disabled}, 2));
    QStandardItemModel *model = list.GetModel();
    QCOMPARE(model->rowCount(), 2);
    QStandardItem *row = model->item(0);
    QCOMPARE(row->data(ACTRULE_ROLE_NAME).toString(), QStringLiteral("Sched"));
    QCOMPARE(row->data(ACTRULE_ROLE_ID_LIST).toString(), QStringLiteral("5,6"));
    QCOMPARE(row->data(ACTRULE_ROLE_STATUS).toInt(), 4);
    QCOMPARE(row->data(ACTRULE_ROLE_RULE_TYPE).toInt(), 1);
    QCOMPARE(row->data(ACTRULE_ROLE_RULE_TYPE_TEXT).toString(), QStringLiteral("Scheduled"));
    QCOMPARE(row->data(ACTRULE_ROLE_SCHEDULE).toString().size(), 336);
    QCOMPARE(row->data(ACTRULE_ROLE_EVT_DESC).toString(), Span(Black(), QStringLiteral("None")));
    // A new row has no expanded flag at all. An invalid variant reads as false, so the row counts
    // as collapsed until the first toggle sets the flag.
    QVERIFY(!row->data(ACTRULE_ROLE_EXPANDED).isValid());
    QCOMPARE(model->item(1)->data(ACTRULE_ROLE_DISP_STATUS).toInt(), 1);
    QCOMPARE(list.GetStack()->currentIndex(), 0);
    QCOMPARE(list.GetPageBar()->GetTotalCount(), 2);
    // Expanding toggles the row's flag.
    list.SlotToggleExpList(model->index(1, 0));
    QVERIFY(model->item(1)->data(ACTRULE_ROLE_EXPANDED).toBool());
    list.SlotToggleExpList(model->index(1, 0));
    QVERIFY(!model->item(1)->data(ACTRULE_ROLE_EXPANDED).toBool());
    // An empty page shows the hint; its link opens the (stand-in) wizard.
    QSignalSpy emitted(&list, &ActRuleListWidget::SigUpdateEditorUi);
    list.ApplyListReply(true, Page({}, 0));
    QCOMPARE(emitted.count(), 1);
    QCOMPARE(list.GetStack()->currentWidget(), static_cast<QWidget *>(list.GetHintPanel()));
    QVERIFY(!list.GetDeleteBtn()->isEnabled());
    // Emitting the panel's signal takes the place of clicking the link. The wizard it opens is
    // deleted by the test before the list goes on.
    emit list.GetHintPanel()->SigLinkActivated(QStringLiteral("#ACTRULE"));
    QVERIFY(qobject_cast<ActRuleWizard *>(list.GetLastWizard()));
    delete list.GetLastWizard();
    // A failed reply keeps rows and still tells the listeners.
    list.ApplyListReply(true, Page({disabled}, 1));
    list.ApplyListReply(false, Json::Value());
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(emitted.count(), 3);
}

// The rows follow a few rules. Delete needs a selection and edit exactly one row, and both need
// privilege 1. The menu needs just a selection. Enable is on if a disabled rule is selected and
// disable if an enabled one is, so a mixed selection switches on both.
void tst_ActRule::listButtonsBySelectionAndPrivilege_data()
{
    QTest::addColumn<int>("priv");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("del");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("disable");
    // Rows: 0 normal, 1 disabled, 2 normal.
    QTest::newRow("none") << 1 << QList<int>{} << false << false << false << false << false;
    QTest::newRow("one normal") << 1 << QList<int>{0} << true << true << true << false << true;
    QTest::newRow("one disabled") << 1 << QList<int>{1} << true << true << true << true << false;
    QTest::newRow("normal and disabled") << 1 << QList<int>{0, 1} << true << false << true << true << true;
    QTest::newRow("viewer: one disabled") << 4 << QList<int>{1} << false << false << true << true << false;
    QTest::newRow("operator: two") << 2 << QList<int>{0, 1} << false << false << true << true << true;
}

void tst_ActRule::listButtonsBySelectionAndPrivilege()
{
    QFETCH(int, priv);
    QFETCH(QList<int>, rows);
    // The privilege is stored before the list is built and filled, so all button states are worked
    // out under it. init sets it back to 1 before the next row.
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    ActRuleListWidget list(nullptr);
    list.ApplyListReply(true, Page({Rule("a", "1"), Rule("b", "2", 0), Rule("c", "3")}, 3));
    QItemSelectionModel *selection = list.GetListView()->selectionModel();
    // Starts from an empty selection whatever the reply left selected, so the rows of the table
    // are exactly the selected ones.
    selection->clearSelection();
    for (int row : rows) {
        selection->select(list.GetModel()->index(row, 0), QItemSelectionModel::Select);
    }
    QTEST(list.GetDeleteBtn()->isEnabled(), "del");
    QTEST(list.GetEditBtn()->isEnabled(), "edit");
    QTEST(list.GetMenuBtn()->isEnabled(), "menu");
    QTEST(list.GetEnableBtn()->isEnabled(), "enable");
    QTEST(list.GetDisableBtn()->isEnabled(), "disable");
    // Adding depends neither on the selection nor on the privilege, so it is checked for all rows
    // without a column of its own.
    QVERIFY(list.GetAddBtn()->isEnabled());
}

void tst_ActRule::listIdListAndSelectionKept()
{
    ActRuleListWidget list(nullptr);
    Json::Value noActions = Rule(QStringLiteral("none"), QString());
    noActions.removeMember("actions");
    // A rule may cover several actions, so one row can carry several ids. Rows "3,4" and "7"
    // selected together are joined to "3,4,7".
    list.ApplyListReply(true, Page({Rule("a", "3,4"), Rule("b", "7"), noActions, Rule("d", "9")}, 4));
    QCOMPARE(list.GetModel()->item(2)->data(ACTRULE_ROLE_ID_LIST).toString(), QString());
    QItemSelectionModel *selection = list.GetListView()->selectionModel();
    selection->select(list.GetModel()->index(0, 0), QItemSelectionModel::Select);
    selection->select(list.GetModel()->index(1, 0), QItemSelectionModel::Select);
    QCOMPARE(list.SelectedIdList(), QStringLiteral("3,4,7"));
    // The selected rule without actions contributes an empty entry, which shows as the trailing
    // comma. The join goes by selected rows and does not leave empty ones out.
    selection->select(list.GetModel()->index(2, 0), QItemSelectionModel::Select);
    QCOMPARE(list.SelectedIdList(), QStringLiteral("3,4,7,"));
    // A reload in another order: the rows with the same action ids are selected again.
    selection->clearSelection();
    selection->select(list.GetModel()->index(1, 0), QItemSelectionModel::Select);
    selection->select(list.GetModel()->index(3, 0), QItemSelectionModel::Select);
    // The reply moves d from row 3 to row 0 and b from row 1 to row 2. Restoring the selection by
    // row number would pick the wrong rules, so the action ids have to identify them.
    list.ApplyListReply(true, Page({Rule("d", "9"), Rule("new", "11"), Rule("b", "7")}, 3));
    QStringList selected;
    for (const QModelIndex &index : selection->selectedIndexes()) {
        selected << index.data(ACTRULE_ROLE_NAME).toString();
    }
    // selectedIndexes gives no promise about row order, so the names are sorted before they are
    // compared.
    selected.sort();
    QCOMPARE(selected, QStringList({QStringLiteral("b"), QStringLiteral("d")}));
    // The buttons have to be worked out again after the selection is restored. With two rows
    // selected, delete is on and edit is off.
    QVERIFY(list.GetDeleteBtn()->isEnabled());
    QVERIFY(!list.GetEditBtn()->isEnabled());
}

// A successful reply whose "actRule" is not an array removes the rows, but its total is not taken
// over: the page bar keeps 1 and does not show 9. The listeners are still told once.
void tst_ActRule::listReplyWithoutArray()
{
    ActRuleListWidget list(nullptr);
    list.ApplyListReply(true, Page({Rule("a", "1")}, 1));
    Json::Value data(Json::objectValue);
    data["actRule"] = "not rules";
    data["total"] = 9;
    QSignalSpy emitted(&list, &ActRuleListWidget::SigUpdateEditorUi);
    list.ApplyListReply(true, data);
    QCOMPARE(list.GetModel()->rowCount(), 0);
    QCOMPARE(list.GetPageBar()->GetTotalCount(), 1);
    QCOMPARE(emitted.count(), 1);
}

void tst_ActRule::expandedHeightFollowsWidth()
{
    ActRuleListWidget list(nullptr);
    list.resize(520, 600);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Rule supplies one event and the loop adds four, so five event sentences and four action
    // sentences make the texts long enough to wrap differently at the two widths.
    Json::Value rule = Rule(QStringLiteral("long"), QStringLiteral("1,2,3,4"));
    for (int i = 0; i < 4; ++i) {
        rule["events"].append(Parse(kMotion));
    }
    list.ApplyListReply(true, Page({rule, Rule("other", "9")}, 2));
    QStandardItem *row = list.GetModel()->item(0);
    QStandardItem *other = list.GetModel()->item(1);
    list.SlotToggleExpList(list.GetModel()->index(0, 0));
    // The height was stored when the row was expanded. It has to equal a fresh measurement at the
    // list's present content width, or the text would be cut off or leave a gap.
    const int narrow = row->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt();
    QCOMPARE(narrow, ActRuleListDelegate::CalcContentTextHeight(list.ContentWidth(), row));
    const int rowHeight = list.GetListView()->visualRect(list.GetModel()->index(0, 0)).height();
    // Resizing has to make the list measure its expanded rows again. Pending events are processed
    // first so that the height read below belongs to the new width.
    list.resize(1500, 600);
    QCoreApplication::processEvents();
    const int wide = row->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt();
    QVERIFY2(wide < narrow, qPrintable(QStringLiteral("%1 %2").arg(wide).arg(narrow)));
    QCOMPARE(wide, ActRuleListDelegate::CalcContentTextHeight(list.ContentWidth(), row));
    // The stored height is right at once, but the view may lay out its rows later, so the row's
    // rectangle is polled until it has become smaller.
    QTRY_VERIFY(list.GetListView()->visualRect(list.GetModel()->index(0, 0)).height() < rowHeight);
    // A collapsed row is measured when it is expanded, at the width of that moment.
    list.SlotToggleExpList(list.GetModel()->index(1, 0));
    QCOMPARE(other->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt(),
             ActRuleListDelegate::CalcContentTextHeight(list.ContentWidth(), other));
}

// Names are matched with regard to case, and the first match wins: "door" finds row 1, and "Door"
// finds row 0 although row 2 has the same name. Each call replaces the selection, and a name that
// is not found clears it.
void tst_ActRule::listSelectRuleByName()
{
    ActRuleListWidget list(nullptr);
    list.ApplyListReply(true, Page({Rule("Door", "1"), Rule("door", "2"), Rule("Door", "3")}, 3));
    list.SelectRule(QStringLiteral("door"));
    QModelIndexList selected = list.GetListView()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 1);
    list.SelectRule(QStringLiteral("Door"));
    selected = list.GetListView()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 0);
    QVERIFY(list.GetEditBtn()->isEnabled());
    list.SelectRule(QStringLiteral("nothing"));
    QVERIFY(list.GetListView()->selectionModel()->selectedIndexes().isEmpty());
    // Edit opens the (stand-in) editor for the selected rule; it follows later replies.
    list.SelectRule(QStringLiteral("door"));
    // SlotEdit works on the selected rule, so the selection has to be made first.
    list.SlotEdit();
    auto *editor = qobject_cast<ActRuleEditor *>(list.GetLastEditor());
    QVERIFY(editor);
    QCOMPARE(editor->GetRuleName(), QStringLiteral("door"));
    // JsonCpp returns an unsigned size, and QCOMPARE wants both sides of the same type, hence the
    // suffix.
    QCOMPARE(editor->GetListData().size(), 3u);
    // The rule being edited is not part of this reply, yet the open editor takes over the new
    // list, whose size drops from 3 to 1.
    list.ApplyListReply(true, Page({Rule("Door", "1")}, 1));
    QCOMPARE(editor->GetListData().size(), 1u);
    delete list.GetLastEditor();
}

// The three entries go from complete to damaged. A result without a text of its own, such as 7,
// reads "Finished", a missing rule type reads "Triggered", and a name that is a number becomes an
// empty text.
void tst_ActRule::historyRows()
{
    ActRuleHistWidget history;
    Json::Value data = Parse(R"({"total": 120, "history": [
        {"time": 1798700000, "level": 2, "ruleName": "Door", "ruleType": 1, "actResult": 3},
        {"time": 1798700060, "ruleName": "Gate", "actResult": 7},
        {"level": 3, "ruleName": 5, "ruleType": "x", "actResult": 2}]})");
    history.ApplyListReply(true, data);
    QStandardItemModel *model = history.GetModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 5);
    QCOMPARE(model->item(0, 2)->text(), QStringLiteral("Door"));
    QCOMPARE(model->item(0, 3)->text(), QStringLiteral("Scheduled"));
    QCOMPARE(model->item(0, 4)->text(), QStringLiteral("Failed"));
    QCOMPARE(model->item(1, 4)->text(), QStringLiteral("Finished"));
    QCOMPARE(model->item(1, 3)->text(), QStringLiteral("Triggered"));
    QCOMPARE(model->item(2, 2)->text(), QString());
    QCOMPARE(model->item(2, 4)->text(), QStringLiteral("Interrupted"));
    // The level column shows an icon and no text, so the level can be told only from the icon
    // path, which is checked per level further down.
    QVERIFY(model->item(0, 0)->text().isEmpty());
    QVERIFY(!model->item(0, 0)->icon().isNull());
    QCOMPARE(int(model->item(0, 1)->textAlignment()), int(Qt::AlignCenter));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), StrTable::LoadStr(StrTable::vtry_log_log_time));
    QCOMPARE(ActRuleHistWidget::GetLevelIconPath(1),
             GetSkinInstance()->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_INFO));
    QCOMPARE(ActRuleHistWidget::GetLevelIconPath(2),
             GetSkinInstance()->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_WARN));
    QCOMPARE(ActRuleHistWidget::GetLevelIconPath(3),
             GetSkinInstance()->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_ERROR));
    QCOMPARE(ActRuleHistWidget::GetActResultText(5), QStringLiteral("Continue"));
    // 120 entries on three pages mean a page size between 40 and 59. The page count comes from the
    // reply's total, since just three rows were delivered.
    QCOMPARE(history.GetPageBar()->GetPageCount(), 3);
    QCOMPARE(history.GetStack()->currentIndex(), 0);
    // A failed reply and one without an array leave the rows, count and page bar.
    history.ApplyListReply(false, Json::Value());
    QCOMPARE(model->rowCount(), 3);
    // This differs from the rule list, which drops its rows when the array is missing. Here the
    // rows stay, and the total of 1 in the reply is ignored too.
    history.ApplyListReply(true, Parse(R"({"history": {}, "total": 1})"));
    QCOMPARE(history.GetEntryCount(), 3);
    QCOMPARE(history.GetPageBar()->GetPageCount(), 3);
}

// An empty history switches to the hint and turns off both buttons. Its link leads to the list tab
// through a signal and opens nothing itself. With entries present, downloading is open to
// privilege 2 while clearing needs privilege 1.
void tst_ActRule::historyEmptyAndPrivilege()
{
    ActRuleHistWidget history;
    QSignalSpy toList(&history, &ActRuleHistWidget::SigShowListTab);
    history.ApplyListReply(true, Parse(R"({"history": [], "total": 0})"));
    QCOMPARE(history.GetStack()->currentWidget(), static_cast<QWidget *>(history.GetHintPanel()));
    QVERIFY(!history.GetClearBtn()->isEnabled());
    QVERIFY(!history.GetDownloadBtn()->isEnabled());
    emit history.GetHintPanel()->SigLinkActivated(QStringLiteral("#ACTRULE"));
    QCOMPARE(toList.count(), 1);
    GlobalStore::GetGlobalInfo()->SetUserPriv(2);
    history.ApplyListReply(true, Parse(R"({"history": [{"ruleName": "a"}], "total": 1})"));
    QVERIFY(!history.GetClearBtn()->isEnabled());
    QVERIFY(history.GetDownloadBtn()->isEnabled());
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    // Changing the privilege in the store does not tell the widget, so the slot is called to work
    // out the buttons again.
    history.SlotUpdateBtnStatus();
    QVERIFY(history.GetClearBtn()->isEnabled());
}

// The size is estimated from the number of entries, because the file does not exist yet when the
// record is made: 120 entries give 24576 bytes, which is 204.8 bytes an entry. The language is the
// sole request parameter.
void tst_ActRule::historyDownloadRecord()
{
    const DownloadInfo info = ActRuleHistWidget::MakeDownloadInfo(120, QStringLiteral("ger"), 3);
    QCOMPARE(info.m_FileType, int(DOWNLOAD_FILE_ACTION_RULE_HISTORY));
    QCOMPARE(info.m_FileName, QStringLiteral("wdxActHistory.html"));
    QCOMPARE(info.m_FileSizeByte, qint64(24576));
    QCOMPARE(info.m_CrvId, 3);
    QCOMPARE(QString::fromStdString(info.m_JsonParams["lang"].asString()), QStringLiteral("ger"));
    QCOMPARE(info.m_JsonParams.size(), 1u);
}

void tst_ActRule::advancedSaveChecks()
{
    ActRuleAdvWidget advanced(nullptr);
    LogArchiveFieldSet *form = advanced.GetFieldSet();
    // Importing also sets the state that IsDirty and Revert compare with, so the form is unchanged
    // directly afterwards and a later revert brings the 30 days back.
    form->Import(Parse(R"({"kept_days": 30, "limit_by_size": true, "size_limit_mb": 12})"));
    QVERIFY(!advanced.IsDirty());
    BorvStatusWidget *status = advanced.GetBottomBar()->GetStatusWidget();
    // Nothing changed: told so, nothing sent.
    advanced.SlotSave();
    QVERIFY(status->GetTextLabel()->GetCompleteText().contains(
        StrTable::LoadStr(StrTable::vtry_common_setting_nochange)));
    // An empty day count: the form's warning, nothing sent.
    form->GetKeptDaysField()->setText(QString());
    QVERIFY(!advanced.IsValid());
    advanced.SlotSave();
    QVERIFY(status->GetTextLabel()->GetCompleteText().contains(
        StrTable::LoadStr(StrTable::vtry_common_forminvalid)));
    form->GetKeptDaysField()->setText(QStringLiteral("31"));
    QVERIFY(advanced.IsValid());
    QVERIFY(advanced.IsDirty());
    advanced.Revert();
    QVERIFY(!advanced.IsDirty());
    QCOMPARE(form->GetKeptDaysField()->text(), QStringLiteral("30"));
    const Json::Value out = form->Export();
    // Import takes the settings flat, while Export nests them under "log_archive_cfg". The count
    // limit was not imported, so 10000 is the value the form falls back on.
    QCOMPARE(out["log_archive_cfg"]["size_limit_mb"].asInt(), 12);
    QCOMPARE(out["log_archive_cfg"]["num_limit"].asInt(), 10000);
    QCOMPARE(advanced.GetHelpIndex().isEmpty(), false);
}

// Four services remain of the seven entries: 4, 7, 0 and 8. For the doubled service 4 the later
// entry wins, so it is off. The number 12 and the entry whose service is a string are skipped.
// Service 8 has no usable info, so it is known but not enabled.
void tst_ActRule::addonMap()
{
    RecServiceMap map;
    map.Fill(
        Parse(R"([{"service": 4, "info": {"blEnabled": true}}, {"service": 4, "info": {"blEnabled": false}},
                      {"service": 7, "info": {"blEnabled": true}}, {"info": {"blEnabled": true}}, 12,
                      {"service": "9", "info": {"blEnabled": true}}, {"service": 8, "info": []}])"));
    QVERIFY(!map.IsEnabled(4));
    QVERIFY(map.Contains(4));
    QVERIFY(map.IsEnabled(7));
    QVERIFY(map.IsEnabled(0));  // a missing service number is 0
    QVERIFY(!map.IsEnabled(8));
    QVERIFY(map.Contains(8));
    QVERIFY(!map.Contains(9));
    QCOMPARE(map.GetMap().size(), 4);
    // Input that is not an array leaves the map as it was, so a malformed reply does not make the
    // known services disappear.
    map.Fill(Parse(R"({"service": 1})"));
    QCOMPARE(map.GetMap().size(), 4);
}

// The macro supplies a main function that creates the application object before any slot runs,
// which the widgets need. The moc file is included below because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(tst_ActRule)
#include "tst_ActRule.moc"
