// The action-rule app without a server: display status and entry validity, combo filling and
// row geometry; the rule sentences per source, event, action and rule type with their colours
// and the escaping of names; the row painter's labels, icons and heights; the list's rows, buttons
// by selection and privilege, "idList" and the selection kept over a reload; the history's rows,
// paging and download record; the advanced tab's save checks; the add-on map; the rule editor's
// page manager (server lists, add-on test, reply filing, pending count, queries, the device check,
// the record and its journal line, schedule occupancy), the information page, and the editor's
// and wizard's masks, saves, closing, refreshed list, event tab and messages.

#include <memory>

#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include <json/json.h>

#include "apps/actionrule/ActRuleActCodes.h"
#include "apps/actionrule/ActRuleAdvWidget.h"
#include "apps/actionrule/ActRuleDelWin.h"
#include "apps/actionrule/ActRuleDesc.h"
#include "apps/actionrule/ActRuleEditor.h"
#include "apps/actionrule/ActRuleHistWidget.h"
#include "apps/actionrule/ActRuleListDelegate.h"
#include "apps/actionrule/ActRuleListWidget.h"
#include "apps/actionrule/ActRuleMultiSelectField.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/ActRuleUtils.h"
#include "apps/actionrule/ActRuleWizard.h"
#include "apps/actionrule/ActionFieldSet.h"
#include "apps/actionrule/ActionPage.h"
#include "apps/actionrule/EventFieldSet.h"
#include "apps/actionrule/EventPage.h"
#include "apps/actionrule/InfoPage.h"
#include "apps/actionrule/InfoWizardPage.h"
#include "apps/actionrule/RecServiceMap.h"
#include "apps/actionrule/SchedulePage.h"
#include "apps/actionrule/ScheduleWizardPage.h"
#include "apps/log/LogArchiveFieldSet.h"
#include "core/JournalConfigurer.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/download/DownloadInfo.h"
#include "player/audio/AudioPatternInfo.h"
#include "player/audio/AudioPatternUtils.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebSocketUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/BorvWindowHeader.h"

namespace {

Json::Value Parse(const char *text)
{
    return TestSupport::ParseJsonOk(QString::fromUtf8(text));
}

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

QString Span(const QString &colour, const QString &text)
{
    return ActRuleDesc::SpanWithColor(colour, text);
}

// A valid camera event of a triggered rule.
const char *kMotion =
    R"({"evtSrc": 0, "evtId": 5, "evtCrvId": 0, "evtDevId": 1, "evtDevName": "Lobby", "evtStatus": 1,
        "evtDevEnable": true, "evtTrig": 0})";

Json::Value Rule(const QString &name, const QString &actionIds, int enabled = 1)
{
    Json::Value rule(Json::objectValue);
    rule["name"] = name.toStdString();
    rule["ruleType"] = 0;
    rule["events"].append(Parse(kMotion));
    for (const QString &id : actionIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        Json::Value action = Parse(R"({"actSrc": 4, "actId": 22, "status": 0})");
        action["id"] = id.toInt();
        action["enabled"] = enabled != 0;
        rule["actions"].append(action);
    }
    return rule;
}

Json::Value Page(const QList<Json::Value> &rules, int total)
{
    Json::Value data(Json::objectValue);
    data["actRule"] = Json::Value(Json::arrayValue);
    for (const Json::Value &rule : rules) {
        data["actRule"].append(rule);
    }
    data["total"] = total;
    return data;
}

}  // namespace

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
    void pagesPaintWhileLoading_data();
    void pagesPaintWhileLoading();
    void historyEmptyAndPrivilege();
    void historyDownloadRecord();

    void advancedSaveChecks();
    void addonMap();

    void serverIdLists_data();
    void serverIdLists();
    void addonServiceTest_data();
    void addonServiceTest();
    void replyFilingCameras();
    void replyFilingDevices();
    void replyFilingHostileMembers();
    void pendingCountEndsEnumeration_data();
    void pendingCountEndsEnumeration();
    void nameIdQueries_data();
    void nameIdQueries();
    void patternPresetAndIdQueries();
    void speakerQueries_data();
    void speakerQueries();
    void infoPageRules();
    void infoWizardPageNext();
    void isReasonable_data();
    void isReasonable();
    void recordMembersAndJournal();
    void scheduleOccupancy_data();
    void scheduleOccupancy();
    void editorMasksAndLoad();
    void editorSaveAndClose();
    void editorBuildsFieldSetsOverTurns_data();
    void editorBuildsFieldSetsOverTurns();
    void editorClosedFreesFieldSetsOverTurns_data();
    void editorClosedFreesFieldSetsOverTurns();
    void editorUpdateUiAndEventTab();
    void editorMessages();
    void wizardPagesAndReplies();

    void actionLists_data();
    void actionLists();
    void actionFilters_data();
    void actionFilters();
    void actionRows_data();
    void actionRows();
    void actionTimeDur_data();
    void actionTimeDur();
    void fieldSetSaveForm_data();
    void fieldSetSaveForm();
    void fieldSetRows_data();
    void fieldSetRows();
    void fieldSetCameraOutputsFromPorts();
    void fieldSetSnapshotCameraGone();
    void fieldSetTimeAndLock();
    void fieldSetImportExport_data();
    void fieldSetImportExport();
    void fieldSetTitleStatus_data();
    void fieldSetTitleStatus();
    void fieldSetHomeModeAndSecrets();
    void fieldSetModuleOutputs_data();
    void fieldSetModuleOutputs();
    void actionPageAddDelete();
    void actionPageImport();
    void schedulePageText_data();
    void schedulePageText();
    void deleteWindowTicks_data();
    void deleteWindowTicks();
    void multiSelectField_data();
    void multiSelectField();
    void deleteWindowRefusalsShowWhole();
    void multiSelectFieldTooltip();
};

void tst_ActRule::initTestCase()
{
    QVERIFY(InitKitTestEnv(false));
    qRegisterMetaType<Json::Value>("Json::Value");
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_ActRule::init()
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
}

void tst_ActRule::dispStatus_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("relaxed");
    QTest::addColumn<int>("status");
    const QString ok = QString::fromLatin1(kMotion);
    const QString bad = QStringLiteral(R"({"evtSrc": 0, "evtId": 5, "evtStatus": 0})");
    const QString act = QStringLiteral(R"({"actSrc": 4, "actId": 1})");
    const QString badAct =
        QStringLiteral(R"({"actSrc": 0, "actId": 3, "actDevId": 4, "actDevEnable": false})");
    const QString goneSnap =
        QStringLiteral(R"({"actSrc": 4, "actId": 22, "actDevId": 9, "actDevEnable": false})");
    auto rule = [](const QString &events, const QString &actions, const QString &extra = QString()) {
        return QStringLiteral(R"({"events": [%1], "actions": [%2]%3})").arg(events, actions, extra);
    };
    QTest::newRow("normal") << rule(ok, act) << false << 0;
    QTest::newRow("actions missing") << QStringLiteral(R"({"events": []})") << false << 2;
    QTest::newRow("events not an array") << QStringLiteral(R"({"events": {}, "actions": []})") << false << 2;
    QTest::newRow("no actions") << rule(ok, QString()) << false << 2;
    QTest::newRow("no events") << rule(QString(), act) << false << 2;
    QTest::newRow("scheduled, no events")
        << rule(QString(), act, QStringLiteral(R"(, "ruleType": 1)")) << false << 2;
    QTest::newRow("scheduled ignores bad events")
        << rule(bad, act, QStringLiteral(R"(, "ruleType": 1)")) << false << 0;
    QTest::newRow("switched-off action beats invalid ones")
        << rule(bad, badAct + QStringLiteral(R"(, {"actSrc": 4, "enabled": false})")) << false << 1;
    QTest::newRow("two of three events bad, default multi")
        << rule(ok + "," + bad + "," + bad, act) << false << 3;
    QTest::newRow("two of three events bad, AND")
        << rule(ok + "," + bad + "," + bad, act, QStringLiteral(R"(, "multiEvtSetting": false)")) << false
        << 2;
    QTest::newRow("some events bad, all actions bad") << rule(ok + "," + bad, badAct) << false << 2;
    QTest::newRow("snapshot camera gone") << rule(ok, act + "," + goneSnap) << false << 3;
    QTest::newRow("one of two actions bad") << rule(ok, act + "," + badAct) << false << 3;
    QTest::newRow("relaxed: device action seen") << rule(ok, act + "," + badAct) << true << 0;
    QTest::newRow("relaxed: no device action")
        << rule(ok, act + QStringLiteral(R"(, {"actSrc": 4, "status": 32})")) << true << 3;
    QTest::newRow("wrong-typed switch counts as on")
        << rule(ok, QStringLiteral(R"({"actSrc": 4, "enabled": "no"})")) << false << 0;
    QTest::newRow("wrong-typed device switch counts as off")
        << rule(QStringLiteral(
                    R"({"evtSrc": 0, "evtId": 5, "evtStatus": 1, "evtDevEnable": "yes", "evtDevName": "C"})"),
                act)
        << false << 2;
}

void tst_ActRule::dispStatus()
{
    QFETCH(QString, rule);
    QFETCH(bool, relaxed);
    QFETCH(int, status);
    QCOMPARE(int(ActRuleUtils::GetDispStatus(TestSupport::ParseJsonOk(rule), relaxed)), status);
}

void tst_ActRule::entryValidity_data()
{
    QTest::addColumn<bool>("isEvent");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("valid");
    QTest::newRow("event external") << true << R"({"evtSrc": 1})" << true;
    QTest::newRow("event server") << true << R"({"evtSrc": 4, "evtStatus": 0})" << true;
    QTest::newRow("event webhook") << true << R"({"evtSrc": 13})" << true;
    QTest::newRow("event camera enabled device")
        << true << R"({"evtSrc": 0, "evtStatus": 1, "evtDevEnable": true})" << true;
    QTest::newRow("event status not 1")
        << true << R"({"evtSrc": 0, "evtStatus": 2, "evtDevEnable": true})" << false;
    QTest::newRow("event disabled device, enable event")
        << true << R"({"evtSrc": 9, "evtStatus": 1, "evtId": 1, "evtDevName": "S"})" << true;
    QTest::newRow("event disabled device, unnamed")
        << true << R"({"evtSrc": 9, "evtStatus": 1, "evtId": 2})" << false;
    QTest::newRow("event disabled device, motion")
        << true << R"({"evtSrc": 0, "evtStatus": 1, "evtId": 5, "evtDevName": "C"})" << false;
    QTest::newRow("action status 0x100") << false << R"({"actSrc": 4, "status": 256})" << true;
    QTest::newRow("action status 0x020") << false << R"({"actSrc": 4, "status": 32})" << false;
    QTest::newRow("action status 0x200 on enabled device")
        << false << R"({"actSrc": 0, "status": 512, "actDevEnable": true})" << false;
    QTest::newRow("action source 11") << false << R"({"actSrc": 11})" << true;
    QTest::newRow("action negative source") << false << R"({"actSrc": -1})" << true;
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
    combo.addItem(QStringLiteral("old"), 99);
    QSignalSpy changed(&combo, SIGNAL(currentIndexChanged(int)));
    QList<QPair<QString, int>> items;
    for (int i = 0; i < count; ++i) {
        items << qMakePair(QStringLiteral("item %1").arg(i), i + 10);
    }
    items << qMakePair(QString(), 77);  // skipped
    if (count == 0) {
        items.clear();
    }
    ActRuleUtils::UpdateCmb(&combo, items, dependent, dependsOnLegal);
    QCOMPARE(combo.count(), count);
    QCOMPARE(combo.isEnabled(), enabled);
    QCOMPARE(combo.currentIndex(), index);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!combo.signalsBlocked());
    if (count > 0) {
        QCOMPARE(combo.itemData(1).toInt(), 11);
    }
    if (customEmpty) {
        QCOMPARE(combo.IsLegal(), count > 0);
    }
}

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
    QCOMPARE(ActRuleUtils::GetExpListContentHeight(
                 {QStringLiteral("<span>one</span>"), QStringLiteral("two")}, 400),
             2 * line);
    const int narrow = ActRuleUtils::GetExpListContentHeight({longText}, 200);
    const int wide = ActRuleUtils::GetExpListContentHeight({longText}, 900);
    QVERIFY(narrow > wide);
    QCOMPARE(narrow % line, 0);
}

void tst_ActRule::plainTextAsDocument_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("plain") << QStringLiteral("Incoming webhook");
    QTest::newRow("blanks collapse") << QStringLiteral("  a <span> b  </span>  c  ");
    QTest::newRow("entities") << QStringLiteral(
        "<span style=\"color:#f00\">[a &lt;b&gt; &amp; &quot;c&quot; &#39;d&#39;]</span>");
    QTest::newRow("line break") << QStringLiteral("a\n<span>\tb</span>");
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

void tst_ActRule::hyperLink()
{
    const QString text =
        ActRuleUtils::ComposeHyperLinkText(QStringLiteral("Please {0}add{1} action rules. {0}x{1}"));
    QCOMPARE(text.count(QStringLiteral("href=\"#ACTRULE\"")), 2);
    QCOMPARE(text.count(QStringLiteral("</a>")), 2);
    QVERIFY(!text.contains(QStringLiteral("{0}")));
    QVERIFY(text.contains(QStringLiteral(">add</a>")));
}

void tst_ActRule::eventSentences_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("expected");
    const QString one = QStringLiteral("(One time)");
    const QString unknownRed = Span(Red(), QStringLiteral("[Unknown]"));
    QTest::newRow("motion") << 0 << QString::fromLatin1(kMotion)
                            << QStringLiteral("Motion detected for camera %1 on server %2 %3")
                                   .arg(Span(Black(), "[Lobby]"), QStringLiteral("SERVER"), one);
    QTest::newRow("deleted device")
        << 0 << R"({"evtSrc": 0, "evtId": 3, "evtDevName": "", "evtCrvId": 0})"
        << QStringLiteral("Connection to camera %1 on server SERVER was lost %2").arg(unknownRed, one);
    QTest::newRow("deleted device, disabled rule")
        << 1 << R"({"evtSrc": 0, "evtId": 3, "evtDevName": "", "evtCrvId": 0})"
        << QStringLiteral("Connection to camera %1 on server SERVER was lost %2")
               .arg(Span(Grey(), "[Unknown]"), one);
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
    QTest::newRow("analytics enabled")
        << 0 << R"({"evtSrc": 11, "evtId": 1, "evtDevName": "Count", "evtStatus": 1,
                                              "evtDevEnable": true})"
        << QStringLiteral("Neuravue Task %1 was enabled").arg(Span(Black(), "[Count]"));
    QTest::newRow("DI two cameras")
        << 0 << R"({"evtSrc": 0, "evtId": 6, "evtDevName": "C", "evtStatus": 1,
                                           "evtDevEnable": true, "evtItem": 2, "evtDevIds": "1,2"})"
        << QStringLiteral("Digital input [DI 2] of camera %1 on server SERVER was activated %2")
               .arg(Span(Black(), "[C]"), one);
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
    QTest::newRow("invalid item red")
        << 0 << R"({"evtSrc": 0, "evtId": 17, "evtDevName": "C", "evtStatus": 0, "evtItem": 3})"
        << QStringLiteral("Event of application %1 of camera %2 on server SERVER was detected %3")
               .arg(Span(Red(), "[Unknown]"), Span(Red(), "[C]"), one);
    QTest::newRow("transaction user event")
        << 0 << R"({"evtSrc": 8, "evtId": 26, "evtDevName": "POS", "evtStatus": 1,
                                                   "evtDevEnable": true, "evtItem": 4})"
        << QStringLiteral("User-defined event [4] from transaction device %1 on server SERVER detected.")
               .arg(Span(Black(), "[POS]"));
    QTest::newRow("external")
        << 0 << R"({"evtSrc": 1, "evtItem": 4, "evtTrig": 1})"
        << QStringLiteral("External event <span>[4]</span> on server SERVER was detected (Constant)");
    QTest::newRow("webhook") << 0 << R"({"evtSrc": 13})" << QStringLiteral("Incoming webhook");
    QTest::newRow("unknown event id")
        << 0 << R"({"evtSrc": 0, "evtId": 30, "evtDevName": "C", "evtStatus": 1,
                                                  "evtDevEnable": true})"
        << QStringLiteral("Camera %1 on server SERVER was enabled %2").arg(Span(Black(), "[C]"), one);
}

void tst_ActRule::eventSentences()
{
    QFETCH(int, status);
    QFETCH(QString, event);
    QFETCH(QString, expected);
    Json::Value rule(Json::objectValue);
    rule["events"].append(TestSupport::ParseJsonOk(event));
    const auto disp = static_cast<ACTRULE_DISP_STATUS>(status);
    const QString server = ActRuleDesc::GetServName(disp, 0);
    expected.replace(QStringLiteral("SERVER"), server);
    const QString outer = ActRuleDesc::GetTextColor(disp, Black());
    QCOMPARE(ActRuleDesc::GetEvtDesc(0, ACTRULE_RULE_TYPE_TRIGGERED, disp, rule), Span(outer, expected));
}

void tst_ActRule::actionSentences_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    const QString cam = Span(Black(), "[Cam]");
    const QString sec = QStringLiteral("<span>[Second(s)]</span>");
    const QString five = QStringLiteral("<span> [5] </span>");
    QTest::newRow("snapshot triggered")
        << 0
        << R"({"actSrc": 0, "actId": 4, "actDevName": "Cam", "actDevEnable": true, "actTimes": 3, "actTimeDur": 5, "actTimeUnit": 1})"
        << QStringLiteral("Take snapshot of camera %1 on server SERVER <span>[3]</span> times every %2 %3.")
               .arg(cam, five, sec);
    QTest::newRow("snapshot scheduled: no count")
        << 1
        << R"({"actSrc": 0, "actId": 4, "actDevName": "Cam", "actDevEnable": true, "actTimes": 3, "actTimeDur": 5, "actTimeUnit": 1})"
        << QStringLiteral("Take snapshot of camera %1 on server SERVER every %2 %3.").arg(cam, five, sec);
    QTest::newRow("record forever")
        << 0
        << R"({"actSrc": 0, "actId": 3, "actDevName": "Cam", "actDevEnable": true, "actTimeDur": 5, "actTimeUnit": -2})"
        << QStringLiteral("Record video from camera %1 on server SERVER for   <span>[Forever]</span>.")
               .arg(cam);
    QTest::newRow("preset home, return none")
        << 0
        << R"({"actSrc": 0, "actId": 5, "actDevName": "Cam", "actDevEnable": true, "actTimeDur": 5, "actTimeUnit": 1,
               "actItem": {"id": -1, "name": ""}, "actRetItem": {"id": -2}})"
        << QStringLiteral(
               "Instruct camera %1 on server SERVER to move to preset position %2, hold for %3 %4, and move "
               "to return position %5.")
               .arg(cam, Span(Black(), "[Home]"), five, sec, Span(Black(), "[None]"));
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
    QTest::newRow("source 5 is empty") << 0 << R"({"actSrc": 5})" << QString();
    QTest::newRow("other rule type is empty") << 2 << R"({"actSrc": 0, "actId": 2})" << QString();
}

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

void tst_ActRule::separatorsAndOuterColour()
{
    const QString orange = Colour(SKIN_GENERAL::COLOR_ORANGE);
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
    QCOMPARE(ActRuleDesc::GetActDesc(ACTRULE_RULE_TYPE_TRIGGERED, ACTRULE_DISP_STATUS_NORMAL, Parse("{}")),
             Span(Black(), QString()));
    QCOMPARE(ActRuleDesc::GetActTypeDesc(ACTRULE_DISP_STATUS_NORMAL, 1), Span(Black(), "Uninterruptible"));
    QCOMPARE(ActRuleDesc::GetActTypeDesc(ACTRULE_DISP_STATUS_DISABLED, 0), Span(Grey(), "Interruptible"));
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
    QCOMPARE(text.count(QStringLiteral("(Constant)")), 1);
    QCOMPARE(
        ActRuleDesc::StringParse(QStringLiteral("{1}{0}{9}{ 2}"), QStringLiteral("{1}"), QStringLiteral("b")),
        QStringLiteral("b{1}{9}{ 2}"));
    Json::Value action(Json::objectValue);
    action["actions"].append(
        Parse(R"({"actSrc": 9, "actDevName": "<i>x</i>", "actItem": {"id": 20, "name": "{5}"}})"));
    const QString act =
        ActRuleDesc::GetActDesc(ACTRULE_RULE_TYPE_TRIGGERED, ACTRULE_DISP_STATUS_NORMAL, action);
    QVERIFY2(act.contains(QStringLiteral("speaker &lt;i&gt;x&lt;/i&gt; on")), qPrintable(act));
    QVERIFY2(act.contains(QStringLiteral("[{5}]")), qPrintable(act));
}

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
    if (!label.isEmpty()) {
        QCOMPARE(ActRuleListDelegate::StatusLabelColor(status), status == 1 ? Grey() : Red());
    }
}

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
    QCOMPARE(delegate.sizeHint(option, first).height(), skin(SKIN_BORV_LIST::ITEM_HEIGHT));
    // A triggered rule's texts: event, action and action type; a scheduled one's: two.
    QCOMPARE(model.item(0)->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt(), 3 * line);
    QCOMPARE(model.item(1)->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt(), 2 * line);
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
    Json::Value invalid =
        Rule(QStringLiteral("An action rule whose name is far too long for the row ").repeated(4), QString());
    model.appendRow(ActRuleListWidget::NewRuleItem(0, invalid, 300));
    model.appendRow(
        ActRuleListWidget::NewRuleItem(0, Rule(QStringLiteral("Short"), QStringLiteral("1")), 300));
    QCOMPARE(model.item(0)->data(ACTRULE_ROLE_DISP_STATUS).toInt(), 2);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    const QColor red(Red());
    const auto redInRow = [&](int row) {
        const QRect rect = view.visualRect(model.index(row, 0));
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x < qMin(rect.right(), image.width()); ++x) {
                const QColor pixel = image.pixelColor(x, y);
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

void tst_ActRule::listRows()
{
    ActRuleListWidget list(nullptr);
    Json::Value scheduled = Rule(QStringLiteral("Sched"), QStringLiteral("5,6"));
    scheduled["ruleType"] = 1;
    scheduled["actSchedule"] = std::string(336, '1');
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
    QVERIFY(!row->data(ACTRULE_ROLE_EXPANDED).isValid());
    QCOMPARE(model->item(1)->data(ACTRULE_ROLE_DISP_STATUS).toInt(), 1);
    QVERIFY(!list.IsHintShown());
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
    QVERIFY(list.IsHintShown());
    QVERIFY(!list.GetDeleteBtn()->isEnabled());
    emit list.GetHintPanel()->SigLinkActivated(QStringLiteral("#ACTRULE"));
    QVERIFY(qobject_cast<ActRuleWizard *>(list.GetLastWizard()));
    delete list.GetLastWizard();
    // A failed reply keeps rows and still tells the listeners.
    list.ApplyListReply(true, Page({disabled}, 1));
    list.ApplyListReply(false, Json::Value());
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(emitted.count(), 3);
}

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
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    ActRuleListWidget list(nullptr);
    list.ApplyListReply(true, Page({Rule("a", "1"), Rule("b", "2", 0), Rule("c", "3")}, 3));
    QItemSelectionModel *selection = list.GetListView()->selectionModel();
    selection->clearSelection();
    for (int row : rows) {
        selection->select(list.GetModel()->index(row, 0), QItemSelectionModel::Select);
    }
    QTEST(list.GetDeleteBtn()->isEnabled(), "del");
    QTEST(list.GetEditBtn()->isEnabled(), "edit");
    QTEST(list.GetMenuBtn()->isEnabled(), "menu");
    QTEST(list.GetEnableBtn()->isEnabled(), "enable");
    QTEST(list.GetDisableBtn()->isEnabled(), "disable");
    QVERIFY(list.GetAddBtn()->isEnabled());
}

void tst_ActRule::listIdListAndSelectionKept()
{
    ActRuleListWidget list(nullptr);
    Json::Value noActions = Rule(QStringLiteral("none"), QString());
    noActions.removeMember("actions");
    list.ApplyListReply(true, Page({Rule("a", "3,4"), Rule("b", "7"), noActions, Rule("d", "9")}, 4));
    QCOMPARE(list.GetModel()->item(2)->data(ACTRULE_ROLE_ID_LIST).toString(), QString());
    QItemSelectionModel *selection = list.GetListView()->selectionModel();
    selection->select(list.GetModel()->index(0, 0), QItemSelectionModel::Select);
    selection->select(list.GetModel()->index(1, 0), QItemSelectionModel::Select);
    QCOMPARE(list.SelectedIdList(), QStringLiteral("3,4,7"));
    selection->select(list.GetModel()->index(2, 0), QItemSelectionModel::Select);
    QCOMPARE(list.SelectedIdList(), QStringLiteral("3,4,7,"));
    // A reload in another order: the rows with the same action ids are selected again.
    selection->clearSelection();
    selection->select(list.GetModel()->index(1, 0), QItemSelectionModel::Select);
    selection->select(list.GetModel()->index(3, 0), QItemSelectionModel::Select);
    list.ApplyListReply(true, Page({Rule("d", "9"), Rule("new", "11"), Rule("b", "7")}, 3));
    QStringList selected;
    for (const QModelIndex &index : selection->selectedIndexes()) {
        selected << index.data(ACTRULE_ROLE_NAME).toString();
    }
    selected.sort();
    QCOMPARE(selected, QStringList({QStringLiteral("b"), QStringLiteral("d")}));
    QVERIFY(list.GetDeleteBtn()->isEnabled());
    QVERIFY(!list.GetEditBtn()->isEnabled());
}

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
    Json::Value rule = Rule(QStringLiteral("long"), QStringLiteral("1,2,3,4"));
    for (int i = 0; i < 4; ++i) {
        rule["events"].append(Parse(kMotion));
    }
    list.ApplyListReply(true, Page({rule, Rule("other", "9")}, 2));
    QStandardItem *row = list.GetModel()->item(0);
    QStandardItem *other = list.GetModel()->item(1);
    list.SlotToggleExpList(list.GetModel()->index(0, 0));
    const int narrow = row->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt();
    QCOMPARE(narrow, ActRuleListDelegate::CalcContentTextHeight(list.ContentWidth(), row));
    const int rowHeight = list.GetListView()->visualRect(list.GetModel()->index(0, 0)).height();
    list.resize(1500, 600);
    QCoreApplication::processEvents();
    const int wide = row->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt();
    QVERIFY2(wide < narrow, qPrintable(QStringLiteral("%1 %2").arg(wide).arg(narrow)));
    QCOMPARE(wide, ActRuleListDelegate::CalcContentTextHeight(list.ContentWidth(), row));
    QTRY_VERIFY(list.GetListView()->visualRect(list.GetModel()->index(0, 0)).height() < rowHeight);
    // A collapsed row is measured when it is expanded, at the width of that moment.
    list.SlotToggleExpList(list.GetModel()->index(1, 0));
    QCOMPARE(other->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt(),
             ActRuleListDelegate::CalcContentTextHeight(list.ContentWidth(), other));
}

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
    list.SlotEdit();
    auto *editor = qobject_cast<ActRuleEditor *>(list.GetLastEditor());
    QVERIFY(editor);
    QCOMPARE(editor->GetRuleName(), QStringLiteral("door"));
    QCOMPARE(editor->GetListData().size(), 3u);
    list.ApplyListReply(true, Page({Rule("Door", "1")}, 1));
    QCOMPARE(editor->GetListData().size(), 1u);
    delete list.GetLastEditor();
}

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
    QCOMPARE(history.GetPageBar()->GetPageCount(), 3);
    QVERIFY(!history.IsHintShown());
    // A failed reply and one without an array leave the rows, count and page bar.
    history.ApplyListReply(false, Json::Value());
    QCOMPARE(model->rowCount(), 3);
    history.ApplyListReply(true, Parse(R"({"history": {}, "total": 1})"));
    QCOMPARE(history.GetEntryCount(), 3);
    QCOMPARE(history.GetPageBar()->GetPageCount(), 3);
}

// The list and history pages paint while their first reply is awaited and after it failed: a
// page that does not paint shows under the loading mask what the screen held there before.
void tst_ActRule::pagesPaintWhileLoading_data()
{
    QTest::addColumn<bool>("history");
    QTest::addColumn<int>("reply");  // 0 none yet, 1 failed, 2 rows
    QTest::newRow("list, awaiting") << false << 0;
    QTest::newRow("list, failed") << false << 1;
    QTest::newRow("list, rows") << false << 2;
    QTest::newRow("history, awaiting") << true << 0;
    QTest::newRow("history, failed") << true << 1;
    QTest::newRow("history, rows") << true << 2;
}

void tst_ActRule::pagesPaintWhileLoading()
{
    QFETCH(bool, history);
    QFETCH(int, reply);
    std::unique_ptr<QWidget> widget;
    QWidget *view = nullptr;
    if (history) {
        auto *page = new ActRuleHistWidget();
        widget.reset(page);
        view = page->GetTable();
        if (reply == 1) {
            page->ApplyListReply(false, Json::Value());
        } else if (reply == 2) {
            page->ApplyListReply(true, Parse(R"({"history": [{"ruleName": "a"}], "total": 1})"));
        }
    } else {
        auto *page = new ActRuleListWidget(nullptr);
        widget.reset(page);
        view = page->GetListView();
        if (reply == 1) {
            page->ApplyListReply(false, Json::Value());
        } else if (reply == 2) {
            page->ApplyListReply(true, Page({Rule("Door", "1")}, 1));
        }
    }
    widget->resize(640, 400);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    for (QWidget *w = view; w && w != widget.get(); w = w->parentWidget()) {
        QVERIFY2(w->updatesEnabled(), w->metaObject()->className());
    }
}

void tst_ActRule::historyEmptyAndPrivilege()
{
    ActRuleHistWidget history;
    QSignalSpy toList(&history, &ActRuleHistWidget::SigShowListTab);
    history.ApplyListReply(true, Parse(R"({"history": [], "total": 0})"));
    QVERIFY(history.IsHintShown());
    QVERIFY(!history.GetClearBtn()->isEnabled());
    QVERIFY(!history.GetDownloadBtn()->isEnabled());
    emit history.GetHintPanel()->SigLinkActivated(QStringLiteral("#ACTRULE"));
    QCOMPARE(toList.count(), 1);
    GlobalStore::GetGlobalInfo()->SetUserPriv(2);
    history.ApplyListReply(true, Parse(R"({"history": [{"ruleName": "a"}], "total": 1})"));
    QVERIFY(!history.GetClearBtn()->isEnabled());
    QVERIFY(history.GetDownloadBtn()->isEnabled());
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    history.SlotUpdateBtnStatus();
    QVERIFY(history.GetClearBtn()->isEnabled());
}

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
    QCOMPARE(out["log_archive_cfg"]["size_limit_mb"].asInt(), 12);
    QCOMPARE(out["log_archive_cfg"]["num_limit"].asInt(), 10000);
    QCOMPARE(advanced.GetHelpIndex().isEmpty(), false);
}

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
    map.Fill(Parse(R"({"service": 1})"));
    QCOMPARE(map.GetMap().size(), 4);
}

// ---- page manager, information page, editor and wizard -----------------------------------------

namespace {

QSharedPointer<Destructible> Owner(int crvId)
{
    return QSharedPointer<Destructible>(new IdHolder(crvId));
}

QString Pairs(const ActRuleNameIdList &list)
{
    QStringList out;
    for (const auto &pair : list) {
        out << QStringLiteral("%1:%2").arg(pair.first).arg(pair.second);
    }
    return out.join(QLatin1Char(','));
}

// Two rules of one name (the first wins), one rule on both recording servers.
const char kRuleList[] = R"([
 {"name": "Dock", "ruleId": 7, "multiRuleId": 7, "ruleType": 0, "actType": 1, "actSchedule": "",
  "events": [{"evtSrc": 0, "evtCrvId": 3, "evtDevId": 1001, "evtId": 5},
             {"evtSrc": 2, "evtCrvId": 5, "evtDevId": 1, "evtId": 30},
             {"evtSrc": 0, "evtCrvId": 3, "evtDevId": 1002, "evtId": 5}],
  "actions": [{"actSrc": 0, "actCrvId": 3, "actDevId": 101, "actId": 5},
              {"actSrc": 10, "actCrvId": 5, "actDevId": 6, "actId": 9},
              {"actSrc": 2, "actCrvId": 0, "actDevId": 4, "actId": 1}]},
 {"name": "Gate", "ruleId": 8, "multiRuleId": 8, "ruleType": 1, "actType": 0, "events": [], "actions": []},
 {"name": "Dock", "ruleId": 9, "multiRuleId": 9, "events": [{"evtSrc": 0, "evtCrvId": 9, "evtId": 5}]}
])";

// The devices the rules of these tests name, as the action field sets find them: host cameras
// 1, 2, 10 and 11, camera 101 of recording server 3, I/O module 40 of server 3; servers 3 and 5
// are enabled and normal.
// Recording servers 3 and 5 normal, 7 and 8 disconnected (status 1).
void FillServerStore()
{
    GlobalStore::GetServerList()->Reset();
    GlobalStore::GetServerList()->RetranslateUi();
    GlobalStore::GetServerList()->SlotWebSocketUpdate(
        WS_CMD_CRV_UPDATE, Parse(R"({"crvRecord":{"delData":{"data":[]},"updData":{"data":{"slavecrv":[)"
                                 R"({"id":3,"name":"Rec 3","enable":true,"status":0},)"
                                 R"({"id":5,"name":"Rec 5","enable":true,"status":0},)"
                                 R"({"id":7,"name":"Rec 7","enable":true,"status":1},)"
                                 R"({"id":8,"name":"Rec 8","enable":true,"status":1}]}}}})"));
}

void FeedActionDevices(ActRulePageMgr &mgr)
{
    FillServerStore();
    mgr.CamListBack(true, Parse(R"({"cameras": [{"id": 1, "name": "C1"}, {"id": 2, "name": "C2"},
                                   {"id": 10, "name": "C10"}, {"id": 11, "name": "C11"},
                                   {"id": 101, "name": "R101", "ownerCrvId": 3, "camIdOnRecServer": 1001}]})"),
                    Json::Value(), Owner(0));
}

QString BoxText(BorvMsgWidget *box)
{
    QStringList texts;
    if (box) {
        for (QLabel *label : box->findChildren<QLabel *>()) {
            texts << label->text();
        }
    }
    return texts.join(QLatin1Char('\n'));
}

QString StatusText(BorvBottomBar *bar)
{
    return bar->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

}  // namespace

void tst_ActRule::serverIdLists_data()
{
    QTest::addColumn<QString>("ruleName");
    QTest::addColumn<int>("src");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("new rule") << QString() << 0 << QList<int>{0};
    QTest::newRow("cameras: events then actions, repeats kept") << "Dock" << 0 << QList<int>{0, 3, 3, 3};
    QTest::newRow("doors") << "Dock" << 2 << QList<int>{0, 5, 0};
    QTest::newRow("speaker groups") << "Dock" << 10 << QList<int>{0, 5};
    QTest::newRow("other letter case") << "DOCK" << 0 << QList<int>{0};
    QTest::newRow("rule without such sources") << "Gate" << 0 << QList<int>{0};
    QTest::newRow("no such rule") << "Yard" << 0 << QList<int>{0};
}

void tst_ActRule::serverIdLists()
{
    QFETCH(QString, ruleName);
    QFETCH(int, src);
    QFETCH(QList<int>, expected);
    QWidget parent;
    ActRulePageMgr mgr(&parent, Parse(kRuleList), ruleName);
    QCOMPARE(mgr.GetSelectedDevTypeCrvIdList(src), expected);
}

void tst_ActRule::addonServiceTest_data()
{
    QTest::addColumn<int>("appCrvId");
    QTest::addColumn<bool>("hostEnabled");
    QTest::addColumn<QString>("map");
    QTest::addColumn<bool>("expected");
    QTest::newRow("host, enabled") << 0 << true << QString() << true;
    QTest::newRow("host, disabled; a map does not count") << 0 << false << R"([{"service": 16, "info": {"blEnabled": true}}])" << false;
    QTest::newRow("recording server, enabled in its map") << 3 << false << R"([{"service": 16, "info": {"blEnabled": true}}])" << true;
    QTest::newRow("recording server, disabled in its map") << 3 << true << R"([{"service": 16, "info": {"blEnabled": false}}])" << false;
    QTest::newRow("recording server, service missing") << 3 << true << R"([{"service": 5, "info": {"blEnabled": true}}])" << false;
    QTest::newRow("recording server, map missing") << 3 << true << QString() << false;
}

void tst_ActRule::addonServiceTest()
{
    QFETCH(int, appCrvId);
    QFETCH(bool, hostEnabled);
    QFETCH(QString, map);
    QFETCH(bool, expected);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(16), hostEnabled);
    auto *app = new BorvAppWindow(APP_ACTION_RULE, appCrvId);
    if (!map.isEmpty()) {
        auto *services = new RecServiceMap(app);
        services->Fill(TestSupport::ParseJsonOk(map));
        app->SetStore(QString::fromLatin1(RecServiceMap::StoreName()), services);
    }
    BorvWindow window;
    window.SetApp(app);
    ActRulePageMgr mgr(&window, Json::Value(Json::arrayValue), QString());
    QCOMPARE(mgr.GetAppCrvId(), appCrvId);
    QCOMPARE(mgr.IsAppCrvServiceEnabled(ADDON_SERVICE(16)), expected);
    window.SetApp(nullptr);
    delete app;
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(16), false);
}

void tst_ActRule::replyFilingCameras()
{
    QWidget parent;
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    mgr.CamListBack(true, Parse(R"({"cameras": [
        {"id": 2, "name": "Hall", "ownerCrvId": 0, "camIdOnRecServer": 2},
        {"id": 1, "name": "Lobby", "ownerCrvId": 0, "camIdOnRecServer": 1, "presetNum": 2},
        {"id": 102, "name": "Gate", "ownerCrvId": 3, "camIdOnRecServer": 1002},
        {"id": 101, "name": "Dock", "ownerCrvId": 3, "camIdOnRecServer": 1001, "presetNum": 1}]})"),
                    Json::Value(), Owner(0));
    // Keyed by owner: a recording server's camera by its id there, the host's by its own.
    QVERIFY(mgr.IsCrvCamLoaded(0));
    QVERIFY(mgr.IsCrvCamLoaded(3));
    Json::Value cap;
    QVERIFY(mgr.GetCamCap(3, 1001, cap));
    QCOMPARE(QString::fromStdString(JsonIn(cap, "name", "")), QStringLiteral("Dock"));
    QVERIFY(!mgr.GetCamCap(3, 101, cap));
    QVERIFY(mgr.HasPresetCap(0, 1));
    QVERIFY(!mgr.HasPresetCap(0, 2));
    QVERIFY(mgr.HasPresetCap(3, 1001));
    // The host id maps to the id on the recording server; a missing one gives 0.
    QCOMPARE(mgr.GetRemoteCamCapId(101), 1001);
    QCOMPARE(mgr.GetRemoteCamCapId(555), 0);
    // The event page gets recording-server ids, the action page host ids; ascending keys.
    QCOMPARE(Pairs(mgr.GetCamNameIdList(3, ACTRULE_PAGE_EVENT)), QStringLiteral("Dock:1001,Gate:1002"));
    QCOMPARE(Pairs(mgr.GetCamNameIdList(3, ACTRULE_PAGE_ACTION)), QStringLiteral("Dock:101,Gate:102"));
    QCOMPARE(Pairs(mgr.GetCamNameIdList(3, ACTRULE_PAGE_SCHEDULE)), QStringLiteral("Dock:1001,Gate:1002"));
    QCOMPARE(Pairs(mgr.GetCamNameIdList(0, ACTRULE_PAGE_EVENT)), QStringLiteral("Lobby:1,Hall:2"));
    QCOMPARE(Pairs(mgr.GetCamNameIdList(0, ACTRULE_PAGE_ACTION)), QStringLiteral("Lobby:1,Hall:2"));
    QVERIFY(mgr.GetCamNameIdList(9, ACTRULE_PAGE_ACTION).isEmpty());
    // An empty list marks the server as fetched; a failed one does not.
    mgr.CamListBack(true, Parse(R"({"cameras": []})"), Json::Value(), Owner(5));
    QVERIFY(mgr.IsCrvCamLoaded(5));
    mgr.CamListBack(false, Parse(R"({"cameras": []})"), Json::Value(), Owner(6));
    QVERIFY(!mgr.IsCrvCamLoaded(6));
    // An on-demand reply reports, also when it failed.
    QSignalSpy recDone(&mgr, &ActRulePageMgr::SigEnumRecCamCapDone);
    mgr.RecCamListBack(false, Json::Value(), Json::Value(), Owner(7));
    QCOMPARE(recDone.count(), 1);
}

void tst_ActRule::replyFilingDevices()
{
    QWidget parent;
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    mgr.IOModuleBack(true, Parse(R"({"modules": [
        {"id": 4, "name": "IO", "owner_crv_id": 0, "id_on_rec_server": 4},
        {"id": 40, "name": "RIO", "owner_crv_id": 3, "id_on_rec_server": 14}]})"),
                     Json::Value(), {});
    QCOMPARE(Pairs(mgr.GetIOModuleNameIdList(3, ACTRULE_PAGE_EVENT)), QStringLiteral("RIO:14"));
    QCOMPARE(Pairs(mgr.GetIOModuleNameIdList(3, ACTRULE_PAGE_ACTION)), QStringLiteral("RIO:40"));
    QCOMPARE(Pairs(mgr.GetIOModuleNameIdList(3, ACTRULE_PAGE_SCHEDULE)), QStringLiteral("RIO:0"));
    QCOMPARE(Pairs(mgr.GetIOModuleNameIdList(0, ACTRULE_PAGE_EVENT)), QStringLiteral("IO:4"));
    QCOMPARE(mgr.GetRemoteIOModuleId(40), 14);
    Json::Value cap;
    QVERIFY(mgr.GetIOModuleCap(3, 14, cap));
    QVERIFY(!mgr.GetIOModuleCap(3, 40, cap));

    // Access control: the first "total" records; an empty or failed list leaves the placeholder.
    mgr.AcsCtrlerBack(true, Parse(R"({"total": 1, "data": [{"id": 3, "name": "C3"}, {"id": 1, "name": "C1"}]})"),
                      Json::Value(), Owner(0));
    QCOMPARE(Pairs(mgr.GetAcsCtrlerNameIdList(0)), QStringLiteral("C3:3"));
    mgr.AcsCtrlerBack(true, Parse(R"({"total": 0, "data": [{"id": 3}]})"), Json::Value(), Owner(3));
    mgr.AcsCtrlerBack(false, Json::Value(), Json::Value(), Owner(5));
    for (int crvId : {3, 5}) {
        QVERIFY(mgr.HasAcsCtrlerCap(crvId));
        QVERIFY(mgr.GetAcsCtrlerNameIdList(crvId).isEmpty());
    }
    QVERIFY(!mgr.HasAcsCtrlerCap(6));
    mgr.DoorBack(true, Parse(R"([{"id": 102, "name": "Back"}, {"id": 101, "name": "Front"}])"), Json::Value(),
                 Owner(0));
    QCOMPARE(Pairs(mgr.GetDoorNameIdList(0)), QStringLiteral("Front:101,Back:102"));
    mgr.DoorBack(true, Parse("[]"), Json::Value(), Owner(3));
    mgr.DoorBack(false, Json::Value(), Json::Value(), Owner(5));
    QVERIFY(mgr.HasDoorCap(3) && mgr.HasDoorCap(5));
    QVERIFY(mgr.GetDoorNameIdList(3).isEmpty() && mgr.GetDoorNameIdList(5).isEmpty());
    mgr.AcsRuleBack(true, Parse(R"({"data": [{"id": 4, "name": "Staff"}]})"), Json::Value(), Owner(0));
    mgr.AcsRuleBack(false, Json::Value(), Json::Value(), Owner(5));
    QCOMPARE(Pairs(mgr.GetAcsRuleNameIdList(0)), QStringLiteral("Staff:4"));
    QVERIFY(mgr.GetAcsRuleNameIdList(5).isEmpty());

    // Records without an id or a name are left out of every list, never shown as a nameless
    // entry or as the "none" placeholder; with nothing else the list holds the placeholder.
    const char *const kUnlisted = R"([{"id\u00ff\u00ffname": "Main controller"}, {"name": "No id"},
        {"id": 8}, {"id": "9", "name": "Text id"}, {"id": -1, "name": "Minus"}, {"id": 10, "name": ""}])";
    const QByteArray controllers = QByteArray(R"({"total": 6, "data": )") + kUnlisted + "}";
    const QByteArray rules = QByteArray(R"({"data": )") + kUnlisted + "}";
    mgr.AcsCtrlerBack(true, Parse(controllers.constData()), Json::Value(), Owner(7));
    mgr.DoorBack(true, Parse(kUnlisted), Json::Value(), Owner(7));
    mgr.AcsRuleBack(true, Parse(rules.constData()), Json::Value(), Owner(7));
    QVERIFY(mgr.HasAcsCtrlerCap(7) && mgr.HasDoorCap(7));
    QCOMPARE(Pairs(mgr.GetAcsCtrlerNameIdList(7)), QString());
    QCOMPARE(Pairs(mgr.GetDoorNameIdList(7)), QString());
    QCOMPARE(Pairs(mgr.GetAcsRuleNameIdList(7)), QString());
    mgr.DoorBack(true, Parse(R"([{"name": "No id"}, {"id": 0, "name": "Lobby"}])"), Json::Value(), Owner(8));
    QCOMPARE(Pairs(mgr.GetDoorNameIdList(8)), QStringLiteral("Lobby:0"));

    // Transaction devices: each reply replaces the cache; filed by server with its id there.
    mgr.PosBack(true, Parse(R"({"data": [{"id": 2, "crv_id": 0, "name": "Till"},
                                          {"id": 20, "crv_id": 3, "id_on_rec_server": 5, "name": "Dock till"}]})"),
                Json::Value(), {});
    QCOMPARE(Pairs(mgr.GetPosNameIdList(0)), QStringLiteral("Till:2"));
    QCOMPARE(Pairs(mgr.GetPosNameIdList(3)), QStringLiteral("Dock till:5"));
    mgr.PosBack(false, Json::Value(), Json::Value(), {});
    QVERIFY(mgr.GetPosNameIdList(0).isEmpty());

    // Speaker groups report also on failure; a reply without the member stores nothing.
    QSignalSpy speakers(&mgr, &ActRulePageMgr::SigEnumRecIpSpeakerGrpDone);
    mgr.SpeakerGrpBack(true, Parse(R"({"ipSpeakerGrps": [{"id": 6, "name": "Dock speakers"}]})"), Json::Value(),
                       Owner(3));
    mgr.SpeakerGrpBack(true, Parse("{}"), Json::Value(), Owner(5));
    mgr.SpeakerGrpBack(false, Json::Value(), Json::Value(), Owner(6));
    QCOMPARE(speakers.count(), 3);
    QCOMPARE(Pairs(mgr.GetRecIpSpeakerGrpNameIdList(3)), QStringLiteral("Dock speakers:6"));
    QVERIFY(mgr.HasRecSpeakerGrpData(0));
    QVERIFY(mgr.HasRecSpeakerGrpData(3));
    QVERIFY(!mgr.HasRecSpeakerGrpData(5));

    // Analytics: a task without "deleted" counts as deleted.
    mgr.QvaTaskBack(true, Parse(R"({"task": [{"id": 3, "name": "T3"}, {"id": 2, "name": "T2", "deleted": true},
                                              {"id": 1, "name": "T1", "deleted": false, "analyze_type": 6},
                                              {"id": 4, "name": "T4", "deleted": false, "analyze_type": 1}]})"),
                    Json::Value(), {});
    QCOMPARE(Pairs(mgr.GetQvaNameIdList()), QStringLiteral("T1:1,T4:4"));
    QVERIFY(mgr.IsQvaPeopleCounting(1));
    QVERIFY(!mgr.IsQvaPeopleCounting(4));
    QVERIFY(mgr.IsQvaMd(4));
    QVERIFY(!mgr.IsQvaMd(9));
    mgr.QvaGrpBack(true, Parse(R"({"groups": [{"id": 2, "name": "G2"}, {"id": 1, "name": "G1"}]})"), Json::Value(), {});
    QCOMPARE(Pairs(mgr.GetQvaGrpNameIdList()), QStringLiteral("G1:1,G2:2"));
}

void tst_ActRule::replyFilingHostileMembers()
{
    QWidget parent;
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    // Members of other types are missing values; elements that are no objects are skipped.
    mgr.CamListBack(true, Parse(R"({"cameras": {"id": 1}})"), Json::Value(), Owner(3));
    QVERIFY(mgr.IsCrvCamLoaded(3));
    QVERIFY(mgr.GetCamNameIdList(3, ACTRULE_PAGE_ACTION).isEmpty());
    mgr.CamListBack(true, Parse(R"({"cameras": [7, "x", {"id": "12", "name": 5, "ownerCrvId": [], "camIdOnRecServer": 4}]})"),
                    Json::Value(), Owner(0));
    QCOMPARE(Pairs(mgr.GetCamNameIdList(0, ACTRULE_PAGE_ACTION)), QStringLiteral(":0"));
    mgr.DoorBack(true, Parse(R"({"id": 1})"), Json::Value(), Owner(0));
    QVERIFY(mgr.HasDoorCap(0));
    QVERIFY(mgr.GetDoorNameIdList(0).isEmpty());
    mgr.AcsCtrlerBack(true, Parse(R"({"total": "9", "data": [{"id": 1}]})"), Json::Value(), Owner(0));
    QVERIFY(mgr.GetAcsCtrlerNameIdList(0).isEmpty());
    mgr.AcsCtrlerBack(true, Parse(R"({"total": 5, "data": [{"id": 1, "name": "Only"}]})"), Json::Value(), Owner(3));
    QCOMPARE(Pairs(mgr.GetAcsCtrlerNameIdList(3)), QStringLiteral("Only:1"));
    mgr.LocalAdoPatternBack(true, Parse(R"({"audioPattern": "x"})"), Json::Value(), {});
    QVERIFY(mgr.HasAdoPatternData(0));
    QVERIFY(mgr.GetAdoPatternList(0).isEmpty());
    mgr.PresetBack(true, Parse(R"({"cameraId": "1", "presets": 3})"), Json::Value(), Owner(0));
    QVERIFY(mgr.HasPresetPatrolCache(0, 0));
    QVERIFY(mgr.GetCamPresetList(0, 0).isEmpty());
}

void tst_ActRule::pendingCountEndsEnumeration_data()
{
    QTest::addColumn<QString>("ruleName");
    QTest::addColumn<QString>("cameras");
    QTest::newRow("new rule, no cameras") << QString() << "[]";
    QTest::newRow("new rule, first camera without presets")
        << QString() << R"([{"id": 1, "presetNum": 0, "ownerCrvId": 0}, {"id": 2, "presetNum": 3, "ownerCrvId": 0}])";
    QTest::newRow("edited rule without camera actions") << "Gate" << "[]";
    QTest::newRow("unknown rule") << "Yard" << "[]";
}

void tst_ActRule::pendingCountEndsEnumeration()
{
    QFETCH(QString, ruleName);
    QFETCH(QString, cameras);
    QWidget parent;
    ActRulePageMgr mgr(&parent, Parse(kRuleList), ruleName);
    Json::Value reply(Json::objectValue);
    reply["cameras"] = TestSupport::ParseJsonOk(cameras);
    mgr.CamListBack(true, reply, Json::Value(), Owner(0));
    QSignalSpy done(&mgr, &ActRulePageMgr::SigEnumDataDone);
    QSignalSpy presets(&mgr, &ActRulePageMgr::SigEnumPresetPatrolDone);
    mgr.SlotEnumDataPhase2();
    QCOMPARE(done.count(), 1);
    QCOMPARE(presets.count(), 1);
    QCOMPARE(mgr.GetPendingCount(), 0);
    // A report with nothing pending ends nothing again.
    mgr.SlotEnumPresetPatrolDone();
    QCOMPARE(done.count(), 1);
    QCOMPARE(presets.count(), 2);
    QCOMPARE(mgr.GetPendingCount(), 0);
}

void tst_ActRule::nameIdQueries_data()
{
    QTest::addColumn<int>("query");
    QTest::addColumn<QString>("expected");
    QTest::newRow("presets in array order") << 0 << "Desk:2,Door:1";
    QTest::newRow("patrols") << 1 << "Round:1";
    QTest::newRow("return positions of a host camera end with None") << 2 << "Desk:2,Door:1,%1:-2";
    QTest::newRow("return positions of a recording server's camera, translated") << 3 << "Gate:1,%1:-2";
    QTest::newRow("return positions without presets") << 4 << "%1:-2";
    QTest::newRow("rule names in order") << 5 << "Dock,Gate,Dock";
}

void tst_ActRule::nameIdQueries()
{
    QFETCH(int, query);
    QFETCH(QString, expected);
    QWidget parent;
    ActRulePageMgr mgr(&parent, Parse(kRuleList), QString());
    mgr.CamListBack(true, Parse(R"({"cameras": [{"id": 101, "ownerCrvId": 3, "camIdOnRecServer": 1001}]})"),
                    Json::Value(), Owner(0));
    mgr.PresetBack(true, Parse(R"({"cameraId": 1, "presets": [{"name": "Desk", "position": 2}, {"name": "Door", "position": 1}]})"),
                   Json::Value(), Owner(0));
    mgr.PatrolBack(true, Parse(R"({"camId": 1, "patrol": [{"name": "Round", "id": 1}]})"), Json::Value(), Owner(0));
    mgr.PresetBack(true, Parse(R"({"cameraId": 1001, "presets": [{"name": "Gate", "position": 1}]})"), Json::Value(),
                   Owner(3));
    // A failed preset reply stores nothing.
    mgr.PresetBack(false, Parse(R"({"cameraId": 2, "presets": [{"name": "X"}]})"), Json::Value(), Owner(0));
    QVERIFY(!mgr.HasPresetPatrolCache(0, 2));
    QVERIFY(mgr.HasPresetPatrolCache(3, 1001));
    const QString none = StrTable::LoadStr(StrTable::vtry_common_common_none);
    QString got;
    switch (query) {
        case 0: got = Pairs(mgr.GetCamPresetList(0, 1)); break;
        case 1: got = Pairs(mgr.GetCamPatrolList(0, 1)); break;
        case 2: got = Pairs(mgr.GetReturnPosList(0, 1)); break;
        case 3: got = Pairs(mgr.GetReturnPosList(3, 101)); break;
        case 4: got = Pairs(mgr.GetReturnPosList(0, 7)); break;
        default: got = QStringList(mgr.GetRuleNameList()).join(QLatin1Char(',')); break;
    }
    QCOMPARE(got, expected.contains(QLatin1String("%1")) ? expected.arg(none) : expected);
}

void tst_ActRule::patternPresetAndIdQueries()
{
    QWidget parent;
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    QVERIFY(!mgr.HasAdoPatternData(3));
    QVERIFY(mgr.GetAdoPatternList(3).isEmpty());
    QSignalSpy patterns(&mgr, &ActRulePageMgr::SigEnumRecAdoPatternDone);
    mgr.RecAdoPatternBack(true, Parse(R"({"audioPattern": [{"id": 2, "name": "Chime", "fmt": ".wav", "length": 4},
                                                            {"id": 1, "name": "alarm", "isDefault": true}]})"),
                          Json::Value(), Owner(3));
    mgr.RecAdoPatternBack(false, Json::Value(), Json::Value(), Owner(5));
    QCOMPARE(patterns.count(), 2);
    QVERIFY(mgr.HasAdoPatternData(3));
    QVERIFY(!mgr.HasAdoPatternData(5));
    QCOMPARE(Pairs(mgr.GetAdoPatternList(3)),
             QStringLiteral("Chime:2,%1:1").arg(AudioPatternUtils::GetAudioPatternDefName(QStringLiteral("alarm"))));
    AudioPatternInfo info;
    info.id = 2;
    mgr.GetAdoPatternInfo(3, info);
    QCOMPARE(info.fileName, QStringLiteral("Chime.wav"));
    QCOMPARE(info.serverId, 3);
    QCOMPARE(info.length, 4);
    QVERIFY(!info.isDefault);
    info.id = 1;
    mgr.GetAdoPatternInfo(3, info);
    QCOMPARE(info.length, 1);
    QVERIFY(info.isDefault);
    AudioPatternInfo untouched;
    untouched.id = 9;
    untouched.fileName = QStringLiteral("keep");
    untouched.length = 7;
    untouched.serverId = 4;
    mgr.GetAdoPatternInfo(3, untouched);
    mgr.GetAdoPatternInfo(8, untouched);
    QCOMPARE(untouched.fileName, QStringLiteral("keep"));
    QCOMPARE(untouched.length, 7);
    QCOMPARE(untouched.serverId, 4);
}

void tst_ActRule::speakerQueries_data()
{
    QTest::addColumn<int>("appCrvId");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("expected");
    QTest::newRow("host speakers, action page") << 0 << 0 << int(ACTRULE_PAGE_ACTION) << "Hall:1";
    QTest::newRow("server 3, action page: host ids") << 0 << 3 << int(ACTRULE_PAGE_ACTION) << "Dock:10,Gate:11";
    QTest::newRow("server 3, event page: ids there") << 0 << 3 << int(ACTRULE_PAGE_EVENT) << "Dock:4,Gate:5";
    QTest::newRow("window on server 3: its speakers by their ids there")
        << 3 << 0 << int(ACTRULE_PAGE_ACTION) << "Dock:4,Gate:5";
    QTest::newRow("server without speakers") << 0 << 5 << int(ACTRULE_PAGE_ACTION) << "";
}

void tst_ActRule::speakerQueries()
{
    QFETCH(int, appCrvId);
    QFETCH(int, crvId);
    QFETCH(int, page);
    QFETCH(QString, expected);
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(
        Parse(R"({"ipSpeakers": [{"id": 11, "name": "Gate", "ownerCrvId": 3, "idOnRecServer": 5},
                                 {"id": 1, "name": "Hall", "ownerCrvId": 0},
                                 {"id": 10, "name": "Dock", "ownerCrvId": 3, "idOnRecServer": 4}]})"),
        true);
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(
        Parse(R"({"ipSpeakerGrps": [{"id": 2, "name": "Lobby speakers"}]})"), true);
    QWidget parent;
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    QCOMPARE(Pairs(mgr.GetIpSpeakerNameIdList(appCrvId, crvId, ActRulePageId(page))), expected);
    QCOMPARE(Pairs(mgr.GetIpSpeakerGrpNameIdList()), QStringLiteral("Lobby speakers:2"));
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(Parse(R"({"ipSpeakers": []})"), true);
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(Parse(R"({"ipSpeakerGrps": []})"), true);
}

void tst_ActRule::infoPageRules()
{
    QWidget parent;
    ActRulePageMgr mgr(&parent, Parse(kRuleList), QStringLiteral("Gate"));
    InfoPage *page = mgr.GetInfoPage();
    QSignalSpy typeChanged(&mgr, &ActRulePageMgr::SigRuleTypeChanged);
    // Scheduled forces Interruptible and disables the action type; Triggered enables it again.
    page->GetActTypeCombo()->setCurrentIndex(1);
    page->GetRuleTypeCombo()->setCurrentIndex(1);
    QCOMPARE(typeChanged.count(), 1);
    QCOMPARE(page->GetRuleType(), 1);
    QCOMPARE(page->GetActTypeCombo()->currentData().toInt(), 0);
    QVERIFY(!page->GetActTypeCombo()->isEnabled());
    page->GetRuleTypeCombo()->setCurrentIndex(0);
    QVERIFY(page->GetActTypeCombo()->isEnabled());
    QCOMPARE(page->GetActTypeCombo()->currentData().toInt(), 0);

    // An imported rule keeps its own name legal; another rule's name is not; letter case counts.
    mgr.SetUserInput(Parse(kRuleList)[1]);
    QCOMPARE(mgr.GetMultiRuleId(), 8);
    QCOMPARE(page->GetRuleType(), 1);
    QVERIFY(!page->IsDirty());
    QVERIFY(!page->IsLocked());
    page->GetNameEdit()->setText(QStringLiteral("Dock"));
    QVERIFY(page->IsLocked());
    QVERIFY(page->IsDirty());
    page->GetNameEdit()->setText(QStringLiteral("dock"));
    QVERIFY(!page->IsLocked());
    page->GetNameEdit()->setText(QString());
    QVERIFY(page->IsLocked());
    page->GetNameEdit()->setText(QString(65, QLatin1Char('a')));
    QVERIFY(page->IsLocked());
    QVERIFY(mgr.IsLocked());
    page->GetNameEdit()->setText(QString(64, QLatin1Char('a')));
    QVERIFY(!page->IsLocked());
    const Json::Value out = page->Export();
    QCOMPARE(out["name"].asString(), std::string(64, 'a'));
    QCOMPARE(out["ruleType"].asInt(), 1);
    QCOMPARE(out["actType"].asInt(), 0);

    // After a reset every existing name is taken, and no rule type change is signalled.
    typeChanged.clear();
    page->ResetContent();
    QCOMPARE(typeChanged.count(), 0);
    QCOMPARE(page->GetRuleType(), 0);
    page->GetNameEdit()->setText(QStringLiteral("Gate"));
    QVERIFY(page->IsLocked());

    // A rule type without an item leaves none selected, read as Triggered.
    mgr.SetUserInput(Parse(R"({"name": "Odd", "ruleType": 2, "actType": 1})"));
    QCOMPARE(page->GetRuleTypeCombo()->currentIndex(), -1);
    QCOMPARE(page->GetRuleType(), 0);
    QCOMPARE(page->GetActTypeCombo()->currentData().toInt(), 1);
}

void tst_ActRule::infoWizardPageNext()
{
    QWidget parent;
    ActRulePageMgr mgr(&parent, Parse(kRuleList), QString());
    std::unique_ptr<BorvWizardPage> page(mgr.GetWizardPage(ACTRULE_PAGE_INFO));
    auto *info = qobject_cast<InfoWizardPage *>(page.get());
    QVERIFY(info);
    QCOMPARE(mgr.GetWizardPage(ActRulePageId(4)), nullptr);
    mgr.ResetContent();
    info->GetPage()->GetNameEdit()->setText(QStringLiteral("New rule"));
    QCOMPARE(info->NextId(), int(ACTRULE_PAGE_EVENT));
    QCOMPARE(info->ValidatePage(), VALIDATE_PASS);
    info->GetPage()->GetRuleTypeCombo()->setCurrentIndex(1);
    QCOMPARE(info->NextId(), int(ACTRULE_PAGE_ACTION));
    info->GetPage()->GetNameEdit()->setText(QStringLiteral("Dock"));
    QCOMPARE(info->ValidatePage(), VALIDATE_INVALID);
}

void tst_ActRule::isReasonable_data()
{
    QTest::addColumn<int>("ruleType");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("rejectedWith");
    const QString disabled = StrTable::LoadStr(StrTable::action_rule_disabled);
    const QString enabled = StrTable::LoadStr(StrTable::action_rule_enabled);
    const QString lost = StrTable::LoadStr(StrTable::action_rule_connection_lost);
    const char *cam1 = R"("evtCrvId": 0, "evtSrc": 0, "evtDevIds": "1")";
    auto evt = [cam1](int id) { return QStringLiteral("{%1, \"evtId\": %2}").arg(QLatin1String(cam1)).arg(id); };
    QTest::newRow("scheduled rules are never compared") << 1 << evt(2) << R"({"actSrc": 0, "actDevId": 1, "actId": 1})" << QString();
    QTest::newRow("camera disabled, same camera") << 0 << evt(2) << R"({"actSrc": 0, "actDevId": 1, "actId": 4})" << disabled;
    QTest::newRow("camera disabled, other camera") << 0 << evt(2) << R"({"actSrc": 0, "actDevId": 2, "actId": 4})" << QString();
    QTest::newRow("connection lost, same camera") << 0 << evt(3) << R"({"actSrc": 0, "actDevId": 1, "actId": 9})" << lost;
    QTest::newRow("enabled with action 1") << 0 << evt(1) << R"({"actSrc": 0, "actDevId": 1, "actId": 1})" << enabled;
    QTest::newRow("enabled with action 2") << 0 << evt(1) << R"({"actSrc": 0, "actDevId": 1, "actId": 2})" << enabled;
    QTest::newRow("enabled with action 3") << 0 << evt(1) << R"({"actSrc": 0, "actDevId": 1, "actId": 3})" << QString();
    QTest::newRow("other source") << 0 << evt(2) << R"({"actSrc": 7, "actDevId": 1, "actId": 4})" << QString();
    QTest::newRow("other server") << 0 << evt(2) << R"({"actCrvId": 3, "actSrc": 0, "actDevId": 1, "actId": 4})" << QString();
    QTest::newRow("recording server camera, host id translated")
        << 0 << R"({"evtCrvId": 3, "evtSrc": 0, "evtDevIds": "1001", "evtId": 2})"
        << R"({"actCrvId": 3, "actSrc": 0, "actDevId": 101, "actId": 4})" << disabled;
    QTest::newRow("recording server I/O module, host id translated")
        << 0 << R"({"evtCrvId": 3, "evtSrc": 7, "evtDevId": 14, "evtId": 3})"
        << R"({"actCrvId": 3, "actSrc": 7, "actDevId": 40, "actId": 10})" << lost;
    // An incoming webhook (source 13, event 1) with an outgoing webhook (source 13, action 1): no
    // device on either side, so not "the same device".
    QTest::newRow("entries without devices") << 0 << R"({"evtCrvId": 0, "evtSrc": 13, "evtId": 1})"
                                             << R"({"actCrvId": 0, "actSrc": 13, "actId": 1})" << QString();
    // The action page gives an action stored without a device its first camera, here the event's.
    QTest::newRow("action without a device") << 0 << evt(2) << R"({"actSrc": 0, "actId": 4})" << disabled;
    QTest::newRow("recording server camera compared untranslated is accepted")
        << 0 << R"({"evtCrvId": 3, "evtSrc": 0, "evtDevIds": "101", "evtId": 2})"
        << R"({"actCrvId": 3, "actSrc": 0, "actDevId": 101, "actId": 4})" << QString();
}

void tst_ActRule::isReasonable()
{
    QFETCH(int, ruleType);
    QFETCH(QString, event);
    QFETCH(QString, action);
    QFETCH(QString, rejectedWith);
    // The I/O-module source is offered with its service only.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(16), true);
    // The event page shows an event of recording server 3 on a central-management host only.
    CMSInfo *cms = CMSInfo::GetInstance();
    const Json::Value before = cms->GetInfo();
    Json::Value host = before.isObject() ? before : Json::Value(Json::objectValue);
    host["central_enable"] = true;
    host["central_mode"] = 1;
    cms->UpdateCmsInfo(host, false);
    GlobalStore::GetServerList()->SlotWebSocketUpdate(
        WEBSOCKET_MSG_CMD(14), Parse(R"({"crvRecord": {"updData": {"data": {"slavecrv": [
            {"id": 3, "name": "Rec3", "status": 0, "enable": true}]}}}})"));
    QWidget parent;
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    FeedActionDevices(mgr);
    mgr.IOModuleBack(true, Parse(R"({"modules": [{"id": 40, "name": "RIO", "owner_crv_id": 3, "id_on_rec_server": 14}]})"),
                     Json::Value(), {});
    Json::Value rule(Json::objectValue);
    rule["name"] = "R";
    rule["ruleType"] = ruleType;
    rule["events"].append(Json::Value(Json::objectValue));
    rule["events"].append(TestSupport::ParseJsonOk(event));
    rule["actions"].append(TestSupport::ParseJsonOk(action));
    mgr.SetUserInput(rule);
    QString text;
    const bool reasonable = mgr.IsReasonable(text);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(16), false);
    cms->UpdateCmsInfo(before, false);
    QCOMPARE(reasonable, rejectedWith.isEmpty());
    QCOMPARE(text, rejectedWith);
}

void tst_ActRule::recordMembersAndJournal()
{
    JournalCapture journal;
    journal.Configurer()->SetLevel(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG3);
    QWidget parent;
    ActRulePageMgr mgr(&parent, Parse(kRuleList), QStringLiteral("Dock"));
    mgr.SetUserInput(TestSupport::ParseJsonOk(QString::fromStdString(R"({"name": "Webhook rule", "multiRuleId": 7, "ruleId": 7, "ruleType": 0, "actType": 1,
        "multiEvtSetting": 0, "evtMinIntvl": 10, "status": 3,
        "events": [{"evtSrc": 13, "evtId": 1, "evtWebhookToken": "tokSECRET1"}],
        "actions": [{"actSrc": 12, "actId": 30, "password": "pwSECRET2", "url": "https://u:pwSECRET4@example.com/"},
                    {"actSrc": 11, "actId": 31, "iftttKey": "ifSECRET3"}],
        "actSchedule": ")" + std::string(48, '5') + std::string(288, '1') + R"("})")));
    const Json::Value record = mgr.ExportAllPageData();
    QStringList names;
    for (const std::string &name : record.getMemberNames()) {
        names << QString::fromStdString(name);
    }
    names.sort();
    QCOMPARE(names, QStringList({"actSchedule", "actType", "actions", "events", "evtMinIntvl", "multiEvtSetting",
                                 "multiRuleId", "name", "ruleType"}));
    QCOMPARE(record["multiRuleId"].asInt(), 7);
    QCOMPARE(record["name"].asString(), std::string("Webhook rule"));
    QCOMPARE(record["actType"].asInt(), 1);
    QCOMPARE(record["evtMinIntvl"].asInt(), 10);
    QCOMPARE(record["multiEvtSetting"].asInt(), 0);
    // The marked slots go out free; the secrets go to the server unchanged.
    QCOMPARE(record["actSchedule"].asString(), std::string(48, '0') + std::string(288, '1'));
    QCOMPARE(record["actions"][0]["password"].asString(), std::string("pwSECRET2"));
    QCOMPARE(record["events"][0]["evtWebhookToken"].asString(), std::string("tokSECRET1"));
    // The journal has the record, without any secret.
    QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(QStringLiteral("Webhook rule")), TestSupport::kWaitMs);
    QVERIFY(!journal.Contains(QStringLiteral("SECRET")));
    const QString shown = QString::fromStdString(ActRulePageMgr::LoggableRecord(record));
    QVERIFY(shown.contains(QStringLiteral("\"actSrc\":12")));
    QVERIFY(!shown.contains(QStringLiteral("SECRET")));
    QVERIFY(!shown.contains(QStringLiteral("iftttKey")));

    // The save takes the action secrets out of the actions, in order, into the one member that
    // travels encrypted.
    Json::Value sent = record;
    QCOMPARE(ActRulePageMgr::SealActionSecrets(sent), QList<std::string>{"actSecrets"});
    QVERIFY(!sent["actions"][0].isMember("password") && !sent["actions"][1].isMember("iftttKey"));
    QCOMPARE(sent["actSecrets"].size(), 2u);
    QCOMPARE(sent["actSecrets"][0]["password"].asString(), std::string("pwSECRET2"));
    QCOMPARE(sent["actSecrets"][1]["iftttKey"].asString(), std::string("ifSECRET3"));
    QCOMPARE(sent["actSecrets"][1]["password"].asString(), std::string());
    // The events' webhook tokens likewise, one entry per event.
    QCOMPARE(ActRulePageMgr::SealEventTokens(sent), QList<std::string>{"evtSecrets"});
    QVERIFY(!sent["events"][0].isMember("evtWebhookToken"));
    QCOMPARE(sent["evtSecrets"].size(), 1u);
    QCOMPARE(sent["evtSecrets"][0]["evtWebhookToken"].asString(), std::string("tokSECRET1"));
}

void tst_ActRule::scheduleOccupancy_data()
{
    QTest::addColumn<int>("ruleType");
    QTest::addColumn<int>("multiRuleId");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("firstCounter");
    QTest::addColumn<bool>("note");
    QTest::addColumn<bool>("conflict");
    const QString lens10 = R"({"actSrc": 0, "actId": 5, "actDevId": 10})";
    const QString lens11 = R"({"actSrc": 0, "actId": 8, "actDevId": 11})";
    QTest::newRow("scheduled lens action: the other rule's Sunday is marked")
        << 1 << -1 << "[" + lens10 + "]" << 48 << 1 << true << false;
    QTest::newRow("same camera twice counts the other rule twice")
        << 1 << -1 << "[" + lens10 + "," + lens10 + "]" << 48 << 2 << true << false;
    QTest::newRow("triggered rule: nothing marked, note shown") << 0 << -1 << "[" + lens10 + "]" << 0 << 0 << true << false;
    QTest::newRow("no lens action: note hidden")
        << 1 << -1 << R"([{"actSrc": 0, "actId": 4, "actDevId": 10}, {"actSrc": 4, "actId": 5, "actDevId": 10}])" << 0 << 0 << false << false;
    QTest::newRow("the edited rule itself is left out") << 1 << 1 << "[" + lens10 + "]" << 0 << 0 << true << false;
    // The dropped lens action is a change of the actions: the occupancy is worked out again, empty.
    QTest::newRow("a camera used all week: conflict") << 1 << -1 << "[" + lens11 + "]" << 0 << 0 << false << true;
}

void tst_ActRule::scheduleOccupancy()
{
    QFETCH(int, ruleType);
    QFETCH(int, multiRuleId);
    QFETCH(QString, actions);
    QFETCH(int, marked);
    QFETCH(int, firstCounter);
    QFETCH(bool, note);
    QFETCH(bool, conflict);
    // Rule 1 moves camera 10 on Sundays, rule 2 camera 11 all week; rule 3 is triggered and rule
    // 4 does not move camera 10: neither of them counts.
    const std::string sunday = std::string(48, '1') + std::string(288, '0');
    Json::Value list = Parse(R"([
        {"name": "R1", "multiRuleId": 1, "ruleType": 1, "actions": [{"actSrc": 0, "actId": 5, "actDevId": 10}]},
        {"name": "R2", "multiRuleId": 2, "ruleType": 1, "actions": [{"actSrc": 0, "actId": 6, "actDevId": 11}]},
        {"name": "R3", "multiRuleId": 3, "ruleType": 0, "actions": [{"actSrc": 0, "actId": 5, "actDevId": 10}]},
        {"name": "R4", "multiRuleId": 4, "ruleType": 1, "actions": [{"actSrc": 0, "actId": 4, "actDevId": 10}]}])");
    list[0]["actSchedule"] = sunday;
    list[1]["actSchedule"] = std::string(336, '2');
    list[2]["actSchedule"] = std::string(336, '1');
    list[3]["actSchedule"] = std::string(336, '1');
    QWidget parent;
    ActRulePageMgr mgr(&parent, list, QString());
    FeedActionDevices(mgr);
    Json::Value rule(Json::objectValue);
    rule["name"] = "Mine";
    rule["multiRuleId"] = multiRuleId;
    rule["ruleType"] = ruleType;
    rule["actions"] = TestSupport::ParseJsonOk(actions);
    rule["actSchedule"] = std::string(336, '1');
    // The action page announces its actions while it imports them: a conflict may show then.
    QSignalSpy conflicts(&mgr, &ActRulePageMgr::SigScheduleConflict);
    mgr.SetUserInput(rule);
    mgr.SlotUpdateSchedule();
    QCOMPARE(conflicts.count() > 0, conflict);
    QCOMPARE(mgr.GetOccupancy()[0], firstCounter);
    const QString schedule = mgr.GetSchedulePage()->GetMarkedSchedule();
    if (conflict) {
        // The schedule stays as it was and the lens action is reset to the camera's first one.
        QCOMPARE(schedule, QString(336, QLatin1Char('1')));
        const Json::Value actions = mgr.GetActionPage()->Export()["actions"];
        QCOMPARE(actions.size(), 1u);
        QCOMPARE(actions[0]["actSrc"].asInt(), 0);
        QVERIFY(!ActRuleActCodes::IsLensAction(0, actions[0]["actId"].asInt()));
        return;
    }
    QCOMPARE(schedule, QString(marked, QLatin1Char('5')) + QString(336 - marked, QLatin1Char('1')));
    QCOMPARE(mgr.GetSchedulePage()->IsNoteVisible(), note);
    // A marked slot is exported free.
    QCOMPARE(QString::fromStdString(mgr.GetSchedulePage()->Export()["actSchedule"].asString()),
             QString(marked, QLatin1Char('0')) + QString(336 - marked, QLatin1Char('1')));
}

void tst_ActRule::editorMasksAndLoad()
{
    // Two rules named "Dock": the first one is edited.
    QPointer<ActRuleEditor> editor = new ActRuleEditor(Parse(kRuleList), QStringLiteral("Dock"));
    QCOMPARE(editor->GetRuleId(), 7);
    QCOMPARE(editor->GetHeader()->GetTitle(), StrTable::LoadStr(StrTable::action_rule_edit_rule) + QStringLiteral(" - Dock"));
    QVERIFY(editor->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(editor->GetTabWidget()->count(), 4);
    QVERIFY(editor->IsMasking());
    ActRulePageMgr *mgr = editor->GetPageMgr();
    // Before the data are in a "done" report does not unmask.
    emit mgr->SigEnumPresetPatrolDone();
    QVERIFY(editor->IsMasking());
    emit mgr->SigEnumDataDone();
    QVERIFY(editor->IsLoaded());
    QCOMPARE(mgr->GetMultiRuleId(), 7);
    QCOMPARE(mgr->GetInfoPage()->GetNameEdit()->text(), QStringLiteral("Dock"));
    QCOMPARE(mgr->GetActionPage()->Export()["actions"].size(), 3u);
    emit mgr->SigEnumPresetPatrolDone();
    QVERIFY(!editor->IsMasking());
    // A later on-demand fetch masks again and its report unmasks.
    emit mgr->SigCheckMask();
    QVERIFY(editor->IsMasking());
    emit mgr->SigEnumRecAdoPatternDone();
    QVERIFY(!editor->IsMasking());
    // A second "data done" neither resets nor imports again.
    mgr->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Changed"));
    emit mgr->SigEnumDataDone();
    QCOMPARE(mgr->GetInfoPage()->GetNameEdit()->text(), QStringLiteral("Changed"));
    delete editor.data();

    // A name no rule has: rule id -1 and the pages take the defaults.
    editor = new ActRuleEditor(Parse(kRuleList), QStringLiteral("Nothing"));
    QCOMPARE(editor->GetRuleId(), -1);
    emit editor->GetPageMgr()->SigEnumDataDone();
    QVERIFY(editor->GetPageMgr()->GetInfoPage()->GetNameEdit()->text().isEmpty());
    QCOMPARE(editor->GetPageMgr()->GetMultiRuleId(), -1);
    delete editor.data();
}

void tst_ActRule::editorSaveAndClose()
{
    QPointer<ActRuleEditor> editor = new ActRuleEditor(Parse(kRuleList), QStringLiteral("Gate"));
    ActRulePageMgr *mgr = editor->GetPageMgr();
    // The host's cameras are in: the rule's new action is complete.
    FeedActionDevices(*mgr);
    emit mgr->SigEnumDataDone();
    emit mgr->SigEnumPresetPatrolDone();
    BorvBottomBar *bar = editor->GetBottomBar();
    // Unchanged: told so; invalid: told so; neither sends anything.
    QSignalSpy send(mgr, &ActRulePageMgr::SigSendSaveWebapi);
    editor->SlotSave();
    QVERIFY(StatusText(bar).contains(StrTable::LoadStr(StrTable::vtry_common_setting_nochange)));
    mgr->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Dock"));
    editor->SlotSave();
    // The invalid field on its tab, with the focus and its reason beside it.
    QCOMPARE(StatusText(bar), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, StrTable::LoadStr(StrTable::action_rule_name)), qPrintable(RefusalShown(editor)));
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(mgr->GetInfoPage()->GetNameEdit()));
    QCOMPARE(send.count(), 0);
    // A failed save keeps the input, shows the mapped text and clears the status.
    mgr->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Gate 2"));
    editor->SlotGetSaveCallback(false, VTRY_WEBAPI_ERR_CODE(434));
    QVERIFY(BoxText(editor->GetExistingMessageBox()).contains(StrTable::LoadStr(StrTable::action_rule_same_rule_exist)));
    QVERIFY(bar->GetStatusWidget()->isHidden());
    QVERIFY(mgr->IsDirty());
    editor->SlotGetSaveCallback(false, VTRY_WEBAPI_ERR_CODE(0));
    QVERIFY(BoxText(editor->GetExistingMessageBox()).contains(StrTable::LoadStr(StrTable::vtry_common_error_system)));
    // Success: reported once, the pages committed, the editor open.
    QSignalSpy saved(editor.data(), &ActRuleEditor::SigSaveSuccess);
    editor->SlotGetSaveCallback(true, VTRY_WEBAPI_ERR_CODE(0));
    QCOMPARE(saved.count(), 1);
    QVERIFY(!mgr->IsDirty());
    QVERIFY(StatusText(bar).contains(StrTable::LoadStr(StrTable::vtry_common_setting_applied)));
    QVERIFY(editor);

    // Closing with changes asks; No keeps the editor, Yes closes it.
    mgr->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Gate 3"));
    editor->SlotClose();
    BorvMsgWidget *box = editor->GetExistingMessageBox();
    QVERIFY(BoxText(box).contains(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange)));
    emit box->SigNoClicked();
    QCoreApplication::processEvents();
    QVERIFY(editor);
    editor->SlotClose();
    emit editor->GetExistingMessageBox()->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, TestSupport::kWaitMs);

    // Invalid but unchanged input also asks; an untouched editor closes at once.
    editor = new ActRuleEditor(Parse(R"([{"name": "", "ruleId": 3}])"), QString());
    emit editor->GetPageMgr()->SigEnumDataDone();
    QVERIFY(!editor->GetPageMgr()->IsDirty());
    QVERIFY(editor->GetPageMgr()->IsLocked());
    editor->SlotClose();
    QVERIFY(editor->GetExistingMessageBox());
    QVERIFY(editor);
    delete editor.data();
    editor = new ActRuleEditor(Parse(kRuleList), QStringLiteral("Gate"));
    FeedActionDevices(*editor->GetPageMgr());
    emit editor->GetPageMgr()->SigEnumDataDone();
    editor->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, TestSupport::kWaitMs);
}

void tst_ActRule::editorBuildsFieldSetsOverTurns_data()
{
    QTest::addColumn<bool>("dataFirst");
    QTest::newRow("data in after the building") << false;
    QTest::newRow("data in before the first turn") << true;
}

// From its first paint the editor builds its pages and the rule's field sets one a turn of the
// event loop, and the import only fills them (a rule of five events and five actions built all
// its field sets in the import's one turn: 114-168 ms of the GUI thread at 10,000 records).
void tst_ActRule::editorBuildsFieldSetsOverTurns()
{
    QFETCH(bool, dataFirst);
    QPointer<ActRuleEditor> editor = new ActRuleEditor(Parse(kRuleList), QStringLiteral("Dock"));
    ActRulePageMgr *mgr = editor->GetPageMgr();
    FeedActionDevices(*mgr);
    auto count = [&editor]() {
        return editor->findChildren<EventFieldSet *>().size() + editor->findChildren<ActionFieldSet *>().size();
    };
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    int built = count();
    QVERIFY(built <= 1);
    if (dataFirst) {
        emit mgr->SigEnumDataDone();
        QCOMPARE(count(), built);
        QVERIFY(!editor->IsLoaded());
    }
    bool sent = dataFirst;
    for (int turn = 0; turn < 50 && !editor->IsLoaded(); ++turn) {
        if (!sent && count() == 6) {
            emit mgr->SigEnumDataDone();
            sent = true;
            QCOMPARE(count(), 6);
        }
        QCoreApplication::sendPostedEvents();
        QVERIFY2(count() - built <= 1, qPrintable(QStringLiteral("%1 field sets in one turn").arg(count() - built)));
        built = count();
    }
    QVERIFY(editor->IsLoaded());
    QCOMPARE(count(), 6);
    QCOMPARE(mgr->GetEventPage()->GetEventFieldSetCount(), 3);
    QCOMPARE(mgr->GetActionPage()->Export()["actions"].size(), 3u);
    QVERIFY(!mgr->IsDirty());
    // The pages hold what an import into a page built at once gives.
    ActRuleEditor whole(Parse(kRuleList), QStringLiteral("Dock"));
    FeedActionDevices(*whole.GetPageMgr());
    emit whole.GetPageMgr()->SigEnumDataDone();
    QCOMPARE(mgr->GetEventPage()->Export(), whole.GetPageMgr()->GetEventPage()->Export());
    QCOMPARE(mgr->GetActionPage()->Export(), whole.GetPageMgr()->GetActionPage()->Export());
    delete editor.data();
}

void tst_ActRule::editorClosedFreesFieldSetsOverTurns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("fieldSets");
    // A scheduled rule without events or actions keeps one empty field set of each.
    QTest::newRow("closed unchanged") << QStringLiteral("Gate") << false << 2;
    QTest::newRow("Yes on the leave question") << QStringLiteral("Dock") << true << 6;
}

// A closed editor frees its field sets one a turn of the event loop after the window has gone,
// and itself after them (freeing every field set in one turn held the GUI thread for 61 ms with
// five events and five actions).
void tst_ActRule::editorClosedFreesFieldSetsOverTurns()
{
    QFETCH(QString, name);
    QFETCH(bool, changed);
    QFETCH(int, fieldSets);
    QPointer<ActRuleEditor> editor = new ActRuleEditor(Parse(kRuleList), name);
    ActRulePageMgr *mgr = editor->GetPageMgr();
    FeedActionDevices(*mgr);
    emit mgr->SigEnumDataDone();
    QList<QWidget *> sets;
    for (EventFieldSet *set : mgr->GetEventPage()->GetEventFieldSets()) {
        sets << set;
    }
    for (ActionFieldSet *set : mgr->GetActionPage()->GetFieldSets()) {
        sets << set;
    }
    QCOMPARE(sets.size(), fieldSets);
    int turn = 0;
    QMap<QObject *, int> freedAt;
    for (QWidget *set : sets) {
        connect(set, &QObject::destroyed, this, [&freedAt, &turn](QObject *gone) { freedAt[gone] = turn; });
    }
    int editorFreedAt = -1;
    connect(editor.data(), &QObject::destroyed, this, [&editorFreedAt, &turn]() { editorFreedAt = turn; });
    if (changed) {
        mgr->GetInfoPage()->GetNameEdit()->setText(name + QStringLiteral(" 2"));
        editor->SlotClose();
        QVERIFY(editor->GetExistingMessageBox());
        emit editor->GetExistingMessageBox()->SigYesClicked();
    } else {
        editor->SlotClose();
        QVERIFY(!editor->GetExistingMessageBox());
    }
    QVERIFY(editor);
    QVERIFY(!editor->isVisible());
    QVERIFY(freedAt.isEmpty());
    while (editor && turn < 100) {
        ++turn;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(!editor);
    QCOMPARE(freedAt.size(), sets.size());
    QSet<int> turns;
    for (int at : freedAt) {
        turns.insert(at);
        QVERIFY(at < editorFreedAt);
    }
    QCOMPARE(turns.size(), sets.size());
}

void tst_ActRule::editorUpdateUiAndEventTab()
{
    QPointer<ActRuleEditor> editor = new ActRuleEditor(Parse(kRuleList), QStringLiteral("Dock"));
    ActRulePageMgr *mgr = editor->GetPageMgr();
    emit mgr->SigEnumDataDone();
    // A refreshed list: the rule of the same id gives the name and the title.
    QSignalSpy retitle(editor.data(), &ActRuleEditor::SigUpdateFldSetTitle);
    Json::Value list = Parse(kRuleList);
    list[0]["name"] = "Dock renamed";
    editor->SlotUpdateUi(list);
    QCOMPARE(editor->GetRuleName(), QStringLiteral("Dock renamed"));
    QVERIFY(editor->GetHeader()->GetTitle().endsWith(QStringLiteral(" - Dock renamed")));
    QCOMPARE(retitle.count(), 1);
    QCOMPARE(editor->GetListData()[0]["name"].asString(), std::string("Dock renamed"));
    // A list without the rule changes nothing but the list.
    editor->SlotUpdateUi(Parse(R"([{"name": "Other", "ruleId": 1}])"));
    QCOMPARE(editor->GetRuleName(), QStringLiteral("Dock renamed"));
    QCOMPARE(retitle.count(), 1);
    QCOMPARE(editor->GetListData().size(), 1u);

    // Scheduled removes the Event tab; Triggered puts it back at index 1.
    BorvTabWidget *tabs = editor->GetTabWidget();
    QWidget *eventPage = mgr->GetEventPage();
    mgr->GetInfoPage()->GetRuleTypeCombo()->setCurrentIndex(1);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->indexOf(eventPage), -1);
    mgr->GetInfoPage()->GetRuleTypeCombo()->setCurrentIndex(0);
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->indexOf(eventPage), 1);
    QCOMPARE(tabs->tabText(1), StrTable::LoadStr(StrTable::action_rule_event));
    QCOMPARE(tabs->GetPageRevertable(1), static_cast<BorvRevertable *>(mgr->GetEventPage()));
    delete editor.data();
}

void tst_ActRule::editorMessages()
{
    QPointer<ActRuleEditor> editor = new ActRuleEditor(Parse(kRuleList), QStringLiteral("Dock"));
    // One box for every message; a newer message replaces the older one; names are escaped.
    editor->SlotShowServDisconnectMsg(QStringLiteral("Rec <3>"));
    BorvMsgWidget *box = editor->GetExistingMessageBox();
    QVERIFY(box);
    QVERIFY(BoxText(box).contains(QStringLiteral("[Rec &lt;3&gt;]")));
    editor->SlotShowServDisconnectMsg(QString());
    QCOMPARE(editor->GetExistingMessageBox(), box);
    QVERIFY(BoxText(box).contains(StrTable::LoadStr(StrTable::vtry_common_related_servers_conn_failed)));
    editor->SlotShowScheduleConflict();
    QVERIFY(BoxText(box).contains(StrTable::LoadStr(StrTable::action_rule_schedule_conflict)));
    // A pointless pair is shown with the event's text and nothing is sent.
    ActRulePageMgr *mgr = editor->GetPageMgr();
    FeedActionDevices(*mgr);
    mgr->SetUserInput(Parse(R"({"name": "X", "ruleType": 0, "events": [{"evtSrc": 0, "evtDevIds": "1", "evtId": 2}],
                                 "actions": [{"actSrc": 0, "actDevId": 1, "actId": 4}]})"));
    editor->SlotSendSaveWebapi();
    QString expected = StrTable::LoadStr(StrTable::action_rule_evt_act_conflict);
    expected.replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::action_rule_disabled));
    QVERIFY(BoxText(box).contains(expected.left(40)));
    QVERIFY(BoxText(box).contains(StrTable::LoadStr(StrTable::action_rule_disabled)));
    QVERIFY(!StatusText(editor->GetBottomBar()).contains(StrTable::LoadStr(StrTable::vtry_common_common_saving)));
    // Copied text: the success text.
    editor->SlotTextCopyDone();
    QVERIFY(StatusText(editor->GetBottomBar()).contains(StrTable::LoadStr(StrTable::vtry_common_copied_to_clipboard)));
    delete editor.data();
}

void tst_ActRule::wizardPagesAndReplies()
{
    QPointer<ActRuleWizard> wizard = new ActRuleWizard(Parse(kRuleList));
    QVERIFY(wizard->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(wizard->GetPageMgr()->GetRuleName().isEmpty());
    for (int id = 0; id < 4; ++id) {
        QVERIFY(wizard->GetPage(id));
    }
    QVERIFY(qobject_cast<InfoWizardPage *>(wizard->GetPage(0)));
    QCOMPARE(wizard->GetPage(1)->NextId(), 2);
    QCOMPARE(wizard->GetPage(2)->NextId(), 3);
    QCOMPARE(wizard->GetPage(3)->NextId(), -1);
    QVERIFY(wizard->IsMasking());
    ActRulePageMgr *mgr = wizard->GetPageMgr();
    emit mgr->SigEnumDataDone();
    emit mgr->SigEnumPresetPatrolDone();
    QVERIFY(wizard->IsLoaded());
    QVERIFY(!wizard->IsMasking());
    // After the reset every existing name is taken.
    mgr->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Gate"));
    QCOMPARE(wizard->GetPage(0)->ValidatePage(), VALIDATE_INVALID);
    // The wizard's disconnect text names the server even when the name is empty.
    wizard->SlotShowServDisconnectMsg(QString());
    QVERIFY(BoxText(wizard->GetExistingMessageBox()).contains(QStringLiteral("[]")));
    // A failed save stays; a successful one reports and closes.
    wizard->SlotGetSaveCallback(false, VTRY_WEBAPI_ERR_CODE(488));
    QVERIFY(BoxText(wizard->GetExistingMessageBox()).contains(StrTable::LoadStr(StrTable::action_rule_rule_event_error)));
    QVERIFY(wizard);
    QSignalSpy saved(wizard.data(), &ActRuleWizard::SigSaveSuccess);
    wizard->show();
    wizard->SlotGetSaveCallback(true, VTRY_WEBAPI_ERR_CODE(0));
    QCOMPARE(saved.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, TestSupport::kWaitMs);
}

// ---- action codes, field sets, pages, schedule page, multi-select field, delete window ----

namespace {

QString Codes(const QList<int> &codes)
{
    QStringList out;
    for (int code : codes) {
        out << QString::number(code);
    }
    return out.join(QLatin1Char(','));
}

QString ComboCodes(const BorvComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) {
        out << QString::number(combo->itemData(i).toInt());
    }
    return out.join(QLatin1Char(','));
}

// A page manager over fixture caches: host cameras 1 ("presetNum" 2, two presets, one patrol),
// 2 (no capability keys), 3 (every key 0 or false) and 4 (an intercom); two audio patterns.
struct ActionFixture
{
    QWidget parent;
    ActRulePageMgr mgr{&parent, Json::Value(Json::arrayValue), QString()};

    explicit ActionFixture(int ruleType = 0)
    {
        // The connected host only, named as after sign-in.
        GlobalStore::GetServerList()->Reset();
        GlobalStore::GetServerList()->RetranslateUi();
        mgr.CamListBack(true, Parse(R"({"cameras": [
            {"id": 1, "name": "Lobby", "presetNum": 2, "autoPan": 1, "objTrack": true, "audioOut": true,
             "DONum": 1, "deviceType": 1},
            {"id": 2, "name": "Yard"},
            {"id": 3, "name": "Plain", "presetNum": 0, "autoPan": 0, "objTrack": false, "audioOut": false,
             "DONum": 0, "deviceType": 1},
            {"id": 4, "name": "Door phone", "presetNum": 0, "autoPan": 0, "objTrack": false, "audioOut": true,
             "DONum": 0, "deviceType": 128}]})"),
                        Json::Value(), Owner(0));
        mgr.PresetBack(true, Parse(R"({"cameraId": 1, "presets": [{"name": "Desk", "position": 2},
                                                                   {"name": "Door", "position": 5}]})"),
                       Json::Value(), Owner(0));
        mgr.PatrolBack(true, Parse(R"({"camId": 1, "patrol": [{"name": "Round", "id": 7}]})"), Json::Value(),
                       Owner(0));
        mgr.LocalAdoPatternBack(true, Parse(R"({"audioPattern": [{"id": 1, "name": "Bell", "length": 2},
                                                                  {"id": 4, "name": "Siren", "length": 3}]})"),
                                Json::Value(), {});
        mgr.GetInfoPage()->GetRuleTypeCombo()->setCurrentIndex(ruleType);
        // The ports the source store lists: an output for the cameras whose capability may
        // offer output actions.
        SetCamPorts(R"([{"idx": 0, "io_type": 1, "name": "Siren"}])");
    }

    static void SetCamPorts(const char *firstCamPorts)
    {
        const QString list = QStringLiteral(R"({"cameras": [
            {"id": 1, "name": "Lobby", "ownerCrvId": 0, "camIdOnRecServer": 1, "isStatusUnrecognized": false,
             "io_list": %1},
            {"id": 2, "name": "Yard", "ownerCrvId": 0, "camIdOnRecServer": 2, "isStatusUnrecognized": false,
             "io_list": [{"idx": 0, "io_type": 3, "name": "Bell"}, {"idx": 1, "io_type": 1, "name": "Gate"}]}]})")
                                 .arg(QString::fromLatin1(firstCamPorts));
        GlobalStore::GetSrcList()->UpdateCamList(Parse(list.toUtf8().constData()), true);
    }
};

}  // namespace

void tst_ActRule::actionLists_data()
{
    QTest::addColumn<int>("src");
    QTest::addColumn<int>("ruleType");
    QTest::addColumn<bool>("home");
    QTest::addColumn<QString>("acts");
    QTest::newRow("camera, triggered") << 0 << 0 << false << "3,13,4,5,6,7,8,9,10,14,1,2,17,21";
    QTest::newRow("camera, scheduled: no pop-up") << 0 << 1 << false << "3,13,4,5,6,7,8,9,10,14,1,2,17";
    QTest::newRow("door, triggered") << 2 << 0 << false << "18,19,20";
    QTest::newRow("door, scheduled starts with Lock") << 2 << 1 << false << "19,20";
    QTest::newRow("vantory, triggered") << 4 << 0 << false << "11,15,16,22";
    QTest::newRow("vantory, home-mode event") << 4 << 0 << true << "11,22";
    QTest::newRow("vantory, scheduled") << 4 << 1 << false << "11,22";
    QTest::newRow("lumenbox") << 6 << 0 << false << "12";
    QTest::newRow("I/O module") << 7 << 1 << false << "10,14";
    QTest::newRow("speaker") << 9 << 0 << false << "9";
    QTest::newRow("speaker group") << 10 << 1 << false << "9";
    QTest::newRow("webhook has no list") << 1 << 0 << false << "";
    QTest::newRow("IFTTT has no list") << 12 << 0 << false << "";
}

void tst_ActRule::actionLists()
{
    QFETCH(int, src);
    QFETCH(int, ruleType);
    QFETCH(bool, home);
    QFETCH(QString, acts);
    QCOMPARE(Codes(ActRuleActCodes::ActionList(src, ruleType, home)), acts);
}

void tst_ActRule::actionFilters_data()
{
    QTest::addColumn<bool>("io");
    QTest::addColumn<int>("ruleType");
    QTest::addColumn<QString>("cap");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("acts");
    const QString all = R"({"presetNum": 2, "autoPan": 1, "objTrack": true, "audioOut": true, "DONum": 2, "deviceType": 128})";
    QTest::newRow("everything offered") << false << 0 << all << true << "3,13,4,5,6,7,8,9,10,14,1,2,17,21";
    QTest::newRow("scheduled drops recording") << false << 1 << all << true << "4,5,6,7,8,9,10,14,1,2,17";
    QTest::newRow("no presets") << false << 0
        << R"({"presetNum": 0, "autoPan": 1, "objTrack": true, "audioOut": true, "DONum": 2, "deviceType": 128})" << true
        << "3,13,4,7,8,9,10,14,1,2,17,21";
    QTest::newRow("nothing but basics") << false << 0
        << R"({"presetNum": 0, "autoPan": 0, "objTrack": false, "audioOut": false, "DONum": 0, "deviceType": 1})" << true
        << "3,13,4,1,2,21";
    QTest::newRow("a key missing: every action") << false << 1
        << R"({"presetNum": 0, "autoPan": 0, "objTrack": false, "audioOut": false, "DONum": 0})" << false
        << "3,13,4,5,6,7,8,9,10,14,1,2,17";
    QTest::newRow("a key of another type reads as its default") << false << 0
        << R"({"presetNum": "2", "autoPan": 1, "objTrack": true, "audioOut": true, "DONum": 2, "deviceType": 128})" << true
        << "3,13,4,7,8,9,10,14,1,2,17,21";
    QTest::newRow("not an object") << false << 0 << R"([1, 2])" << false << "3,13,4,5,6,7,8,9,10,14,1,2,17,21";
    QTest::newRow("I/O module with outputs") << true << 0 << R"({"DONum": 2})" << true << "10,14";
    QTest::newRow("I/O module without outputs") << true << 0 << R"({"DONum": 0})" << true << "";
    QTest::newRow("I/O record without DONum") << true << 0 << R"({"io_list": []})" << false << "10,14";
}

void tst_ActRule::actionFilters()
{
    QFETCH(bool, io);
    QFETCH(int, ruleType);
    QFETCH(QString, cap);
    QFETCH(bool, parsed);
    QFETCH(QString, acts);
    QList<int> list = ActRuleActCodes::ActionList(io ? 7 : 0, ruleType, false);
    const Json::Value record = Parse(cap.toUtf8().constData());
    const bool done = io ? ActRuleActCodes::FilterIOModuleActions(list, &record)
                         : ActRuleActCodes::FilterCamActions(list, record, ruleType);
    QCOMPARE(done, parsed);
    QCOMPARE(Codes(list), acts);
}

void tst_ActRule::actionRows_data()
{
    QTest::addColumn<int>("ruleType");
    QTest::addColumn<int>("src");
    QTest::addColumn<int>("act");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("timeRow");
    QTest::addColumn<bool>("timeShown");
    QTest::addColumn<bool>("lens");
    QTest::newRow("snapshots") << 0 << 0 << 4 << true << 2 << true << false;
    QTest::newRow("patrol, scheduled: loops") << 1 << 0 << 6 << true << 2 << true << true;
    QTest::newRow("preset, triggered: duration") << 0 << 0 << 5 << false << 1 << true << true;
    QTest::newRow("preset, scheduled: no duration") << 1 << 0 << 5 << false << 1 << false << true;
    QTest::newRow("recording") << 0 << 0 << 3 << false << 1 << true << false;
    QTest::newRow("enable camera") << 0 << 0 << 1 << false << 0 << false << false;
    QTest::newRow("camera audio") << 0 << 0 << 9 << true << 2 << true << false;
    QTest::newRow("vantory audio") << 0 << 4 << 11 << true << 2 << true << false;
    QTest::newRow("home mode") << 0 << 4 << 15 << false << 0 << false << false;
    QTest::newRow("notification") << 0 << 4 << 22 << false << 0 << false << false;
    QTest::newRow("webhook") << 0 << 1 << -1 << true << 2 << true << false;
    QTest::newRow("IFTTT, scheduled") << 1 << 12 << -2 << false << 2 << true << false;
    QTest::newRow("I/O output") << 0 << 7 << 10 << false << 1 << true << false;
    QTest::newRow("speaker group") << 0 << 10 << 9 << true << 2 << true << false;
    QTest::newRow("door") << 0 << 2 << 19 << false << 0 << false << false;
    QTest::newRow("auto pan on an I/O module is no lens action") << 0 << 7 << 7 << false << 1 << true << false;
}

void tst_ActRule::actionRows()
{
    QFETCH(int, ruleType);
    QFETCH(int, src);
    QFETCH(int, act);
    QFETCH(bool, repeat);
    QFETCH(int, timeRow);
    QFETCH(bool, timeShown);
    QFETCH(bool, lens);
    QCOMPARE(ActRuleActCodes::IsShowCmbRepeatTimes(ruleType, src, act), repeat);
    QCOMPARE(int(ActRuleActCodes::GetTimeRow(src, act)), timeRow);
    QCOMPARE(ActRuleActCodes::IsTimeRowShown(ruleType, src, act), timeShown);
    QCOMPARE(ActRuleActCodes::IsLensAction(src, act), lens);
}

void tst_ActRule::actionTimeDur_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("dur");
    QTest::newRow("integer") << R"({"actTimeDur": 30})" << 30;
    QTest::newRow("decimal text") << R"({"actTimeDur": "45"})" << 45;
    QTest::newRow("missing") << R"({})" << 10;
    QTest::newRow("text with a sign") << R"({"actTimeDur": "-5"})" << 10;
    QTest::newRow("text with blanks") << R"({"actTimeDur": " 5"})" << 10;
    QTest::newRow("empty text") << R"({"actTimeDur": ""})" << 10;
    QTest::newRow("ten digits") << R"({"actTimeDur": "1234567890"})" << 10;
    QTest::newRow("fraction") << R"({"actTimeDur": 2.5})" << 10;
    QTest::newRow("bool") << R"({"actTimeDur": true})" << 10;
    QTest::newRow("object") << R"({"actTimeDur": {"v": 1}})" << 10;
    QTest::newRow("beyond int") << R"({"actTimeDur": 99999999999})" << 10;
}

void tst_ActRule::actionTimeDur()
{
    QFETCH(QString, action);
    QFETCH(int, dur);
    QCOMPARE(ActRuleActCodes::ReadTimeDur(Parse(action.toUtf8().constData())), dur);
    QCOMPARE(ActRuleActCodes::DurationRange(1), qMakePair(1, 86400));
    QCOMPARE(ActRuleActCodes::DurationRange(2), qMakePair(1, 1440));
    QCOMPARE(ActRuleActCodes::DurationRange(3), qMakePair(1, 24));
    QCOMPARE(ActRuleActCodes::DurationRange(-2), qMakePair(0, 1));
}

void tst_ActRule::fieldSetSaveForm_data()
{
    QTest::addColumn<int>("src");
    QTest::addColumn<int>("actId");
    QTest::addColumn<int>("devId");
    QTest::addColumn<int>("itemId");
    QTest::newRow("webhook") << 1 << -1 << -1 << -1;
    QTest::newRow("IFTTT") << 12 << -2 << 0 << -1;
    QTest::newRow("camera: first action") << 0 << 3 << 1 << -1;
    QTest::newRow("vantory: audio output of the first pattern") << 4 << 11 << 0 << 1;
}

void tst_ActRule::fieldSetSaveForm()
{
    QFETCH(int, src);
    QFETCH(int, actId);
    QFETCH(int, devId);
    QFETCH(int, itemId);
    ActionFixture fx;
    ActionFieldSet fieldSet(&fx.parent, &fx.mgr, 1);
    fieldSet.ResetContent();
    fieldSet.GetCombo(ActionFieldSet::ROW_SRC)->SelectByData(src, -1);
    const Json::Value out = fieldSet.Export();
    // Every key, whatever the source.
    for (const char *key : {"id", "actSrc", "actCrvId", "actDevId", "actId", "actItemId", "actTimes", "actTimeUnit",
                            "actTimeDur", "actRetPos", "extUrl", "userName", "password", "iftttKey", "iftttEvent",
                            "param1", "param2", "param3", "webhookReqMethod", "httpContentType", "httpBody"}) {
        QVERIFY2(out.isMember(key), key);
    }
    QCOMPARE(out.size(), 21u);
    QCOMPARE(out["id"].asInt(), -1);
    QCOMPARE(out["actSrc"].asInt(), src);
    QCOMPARE(out["actId"].asInt(), actId);
    QCOMPARE(out["actDevId"].asInt(), devId);
    QCOMPARE(out["actItemId"].asInt(), itemId);
    QVERIFY(out["actTimeDur"].isString());
    QCOMPARE(out["actTimeDur"].asString(), std::string("10"));
    QCOMPARE(out["webhookReqMethod"].asInt(), 1);
    QCOMPARE(fieldSet.GetTitle(), StrTable::LoadStr(StrTable::action_rule_action) + QStringLiteral(" 1"));
}

void tst_ActRule::fieldSetRows_data()
{
    QTest::addColumn<int>("ruleType");
    QTest::addColumn<int>("cam");
    QTest::addColumn<int>("act");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("shown");
    QTest::newRow("preset, triggered") << 0 << 1 << 5 << "3,13,4,5,6,7,8,9,10,14,1,2,21" << "preset,duration,retpos";
    QTest::newRow("patrol, scheduled: loops") << 1 << 1 << 6 << "4,5,6,7,8,9,10,14,1,2" << "patrol,times,duration,retpos";
    QTest::newRow("camera audio") << 0 << 1 << 9 << "3,13,4,5,6,7,8,9,10,14,1,2,21" << "audio,times,duration";
    QTest::newRow("camera output") << 0 << 1 << 10 << "3,13,4,5,6,7,8,9,10,14,1,2,21" << "do,duration";
    QTest::newRow("no capability record: every action") << 0 << 2 << 17 << "3,13,4,5,6,7,8,9,10,14,1,2,17,21" << "intercom";
    QTest::newRow("plain camera") << 0 << 3 << 4 << "3,13,4,1,2,21" << "times,duration";
    QTest::newRow("intercom camera") << 0 << 4 << 17 << "3,13,4,9,1,2,17,21" << "intercom";
}

void tst_ActRule::fieldSetRows()
{
    QFETCH(int, ruleType);
    QFETCH(int, cam);
    QFETCH(int, act);
    QFETCH(QString, offered);
    QFETCH(QString, shown);
    ActionFixture fx(ruleType);
    ActionFieldSet fieldSet(&fx.parent, &fx.mgr, 2);
    fieldSet.ResetContent();
    fieldSet.GetCombo(ActionFieldSet::ROW_CAM)->SelectByData(cam, -1);
    QCOMPARE(ComboCodes(fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)), offered);
    fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)->SelectByData(act, -1);
    const QList<QPair<QString, ActionFieldSet::ROW>> rows = {
        {"preset", ActionFieldSet::ROW_PRESET},     {"patrol", ActionFieldSet::ROW_PATROL},
        {"audio", ActionFieldSet::ROW_ADO_PATTERN}, {"do", ActionFieldSet::ROW_DO},
        {"intercom", ActionFieldSet::ROW_INTERCOM}, {"times", ActionFieldSet::ROW_TIMES},
        {"duration", ActionFieldSet::ROW_DURATION}, {"retpos", ActionFieldSet::ROW_RET_POS},
        {"url", ActionFieldSet::ROW_URL},           {"key", ActionFieldSet::ROW_KEY}};
    QStringList seen;
    for (const auto &row : rows) {
        if (fieldSet.IsRowShown(row.second)) {
            seen << row.first;
        }
    }
    QCOMPARE(seen.join(QLatin1Char(',')), shown);
    QVERIFY(fieldSet.IsRowShown(ActionFieldSet::ROW_CAM));
    QVERIFY(!fieldSet.IsRowShown(ActionFieldSet::ROW_SERVER));
    const QString timesLabel = static_cast<BorvElideLabel *>(fieldSet.GetRowLabel(ActionFieldSet::ROW_TIMES))->GetCompleteText();
    if (shown.contains(QLatin1String("times"))) {
        QCOMPARE(timesLabel, StrTable::LoadStr(ruleType ? StrTable::action_rule_loops_per_cycle : StrTable::action_rule_times) +
                                 QLatin1Char(':'));
    }
}

// The capability says the camera has an output, the source store lists none: no output action
// is offered (it would lead to an empty output list); once the store lists one, both are.
void tst_ActRule::fieldSetCameraOutputsFromPorts()
{
    ActionFixture fx;
    ActionFixture::SetCamPorts(R"([{"idx": 0, "io_type": 3, "name": "Bell"}])");
    ActionFieldSet fieldSet(&fx.parent, &fx.mgr, 1);
    fieldSet.ResetContent();
    fieldSet.GetCombo(ActionFieldSet::ROW_CAM)->SelectByData(1, -1);
    QCOMPARE(ComboCodes(fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)), QStringLiteral("3,13,4,5,6,7,8,9,1,2,21"));
    ActionFixture::SetCamPorts(R"([{"idx": 0, "io_type": 3, "name": "Bell"}, {"idx": 1, "io_type": 1, "name": "Lamp"}])");
    fieldSet.GetCombo(ActionFieldSet::ROW_CAM)->SelectByData(3, -1);
    fieldSet.GetCombo(ActionFieldSet::ROW_CAM)->SelectByData(1, -1);
    QCOMPARE(ComboCodes(fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)), QStringLiteral("3,13,4,5,6,7,8,9,10,14,1,2,21"));
    fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)->SelectByData(10, -1);
    QVERIFY(fieldSet.IsRowShown(ActionFieldSet::ROW_DO));
    QCOMPARE(fieldSet.GetCombo(ActionFieldSet::ROW_DO)->itemText(0), QStringLiteral("Lamp"));
    QVERIFY(!fieldSet.IsLocked());
}

// A notification whose snapshot camera is gone: the list holds the server's cameras, selects
// none and says the camera was deleted, not that there is nothing to choose.
void tst_ActRule::fieldSetSnapshotCameraGone()
{
    ActionFixture fx;
    ActionFieldSet fieldSet(&fx.parent, &fx.mgr, 1);
    fieldSet.ResetContent();
    fieldSet.Import(Parse(R"({"id": 5, "actSrc": 4, "actId": 22, "actCrvId": 0, "actDevId": 99, "actTimes": 1,
                               "actTimeUnit": 1, "actTimeDur": 10})"));
    BorvComboBox *cams = fieldSet.GetCombo(ActionFieldSet::ROW_SNAP_CAM);
    QVERIFY(fieldSet.IsRowShown(ActionFieldSet::ROW_SNAP_CAM));
    QCOMPARE(cams->count(), 4);
    QCOMPARE(cams->currentIndex(), -1);
    QCOMPARE(cams->FaceText(), StrTable::LoadStr(StrTable::camera_camera_deleted));
    cams->setCurrentIndex(1);
    QCOMPARE(fieldSet.Export()["actDevId"].asInt(), 2);
}

void tst_ActRule::fieldSetTimeAndLock()
{
    ActionFixture fx;
    ActionFieldSet fieldSet(&fx.parent, &fx.mgr, 1);
    fieldSet.ResetContent();
    fieldSet.GetCombo(ActionFieldSet::ROW_CAM)->SelectByData(1, -1);
    fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)->SelectByData(5, -1);
    QCOMPARE(ComboCodes(fieldSet.GetTimeUnitCombo()), QStringLiteral("1,2,3,-2"));
    QCOMPARE(ComboCodes(fieldSet.GetCombo(ActionFieldSet::ROW_PRESET)), QStringLiteral("2,5"));
    QCOMPARE(ComboCodes(fieldSet.GetCombo(ActionFieldSet::ROW_RET_POS)), QStringLiteral("2,5,-2"));
    QCOMPARE(fieldSet.GetCombo(ActionFieldSet::ROW_RET_POS)->currentData().toInt(), -2);
    // Forever disables the number and the return position; minutes allow 1 to 1440.
    fieldSet.GetTimeUnitCombo()->SelectByData(-2, -1);
    QVERIFY(!fieldSet.GetEdit(ActionFieldSet::ROW_DURATION)->isEnabled());
    QVERIFY(!fieldSet.GetCombo(ActionFieldSet::ROW_RET_POS)->isEnabled());
    fieldSet.GetTimeUnitCombo()->SelectByData(2, -1);
    QVERIFY(fieldSet.GetEdit(ActionFieldSet::ROW_DURATION)->isEnabled());
    QCOMPARE(fieldSet.GetEdit(ActionFieldSet::ROW_DURATION)->GetIntRange(), std::make_pair(1, 1440));
    QVERIFY(!fieldSet.IsLocked());
    fieldSet.GetEdit(ActionFieldSet::ROW_DURATION)->setText(QStringLiteral("1441"));
    QVERIFY(fieldSet.IsLocked());
    fieldSet.GetEdit(ActionFieldSet::ROW_DURATION)->setText(QStringLiteral("30"));
    QVERIFY(!fieldSet.IsLocked());
    // Take snapshots once: no interval.
    fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)->SelectByData(4, -1);
    fieldSet.GetCombo(ActionFieldSet::ROW_TIMES)->SelectByData(1, -1);
    QVERIFY(!fieldSet.GetEdit(ActionFieldSet::ROW_DURATION)->parentWidget()->isEnabled());
    fieldSet.GetCombo(ActionFieldSet::ROW_TIMES)->SelectByData(3, -1);
    QVERIFY(fieldSet.GetEdit(ActionFieldSet::ROW_DURATION)->parentWidget()->isEnabled());
    // A camera without presets: the preset list is empty and the action cannot be saved.
    fieldSet.GetCombo(ActionFieldSet::ROW_CAM)->SelectByData(2, -1);
    fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)->SelectByData(5, -1);
    QCOMPARE(fieldSet.GetCombo(ActionFieldSet::ROW_PRESET)->count(), 0);
    QVERIFY(fieldSet.IsLocked());
    // Webhook: GET hides content type and body; POST shows them and needs a body.
    fieldSet.GetCombo(ActionFieldSet::ROW_SRC)->SelectByData(1, -1);
    QVERIFY(!fieldSet.IsRowShown(ActionFieldSet::ROW_ACTION));
    QVERIFY(!fieldSet.IsRowShown(ActionFieldSet::ROW_BODY));
    QVERIFY(fieldSet.IsLocked());  // empty URL
    fieldSet.GetEdit(ActionFieldSet::ROW_URL)->setText(QStringLiteral("http://10.0.0.9/cgi"));
    QVERIFY(!fieldSet.IsLocked());
    fieldSet.GetCombo(ActionFieldSet::ROW_METHOD)->SelectByData(2, -1);
    QVERIFY(fieldSet.IsRowShown(ActionFieldSet::ROW_BODY));
    QVERIFY(fieldSet.IsRowShown(ActionFieldSet::ROW_CONTENT_TYPE));
    QVERIFY(fieldSet.IsLocked());
    fieldSet.GetEdit(ActionFieldSet::ROW_BODY)->setText(QStringLiteral("on"));
    QVERIFY(!fieldSet.IsLocked());
    // Changing the rule type resets the action and the duration.
    fieldSet.GetCombo(ActionFieldSet::ROW_SRC)->SelectByData(0, -1);
    fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)->SelectByData(21, -1);
    fieldSet.GetEdit(ActionFieldSet::ROW_DURATION)->setText(QStringLiteral("77"));
    fx.mgr.GetInfoPage()->GetRuleTypeCombo()->setCurrentIndex(1);
    fieldSet.UpdateRuleTypeChanged();
    QCOMPARE(fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)->currentIndex(), 0);
    QVERIFY(ComboCodes(fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)).indexOf(QLatin1String("21")) < 0);
    QCOMPARE(fieldSet.GetEdit(ActionFieldSet::ROW_DURATION)->text(), QStringLiteral("10"));
}

void tst_ActRule::fieldSetImportExport_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("locked");
    QTest::newRow("move to preset")
        << R"({"id": 31, "actSrc": 0, "actDevId": 1, "actId": 5, "actItem": {"id": 5}, "actRetItem": {"id": 2},
              "actTimes": 1, "actTimeUnit": 2, "actTimeDur": 30})"
        << R"({"id": 31, "actCrvId": 0, "actDevId": 1, "actId": 5, "actItemId": 5, "actRetPos": 2, "actTimeUnit": 2,
              "actTimeDur": "30"})" << false;
    QTest::newRow("duration echoed as text") << R"({"actSrc": 0, "actDevId": 1, "actId": 3, "actTimeUnit": 1, "actTimeDur": "45"})"
                                             << R"({"id": -1, "actId": 3, "actTimeDur": "45"})" << false;
    QTest::newRow("patrol and audio") << R"({"actSrc": 0, "actDevId": 1, "actId": 6, "actItem": {"id": 7}, "actTimes": 4, "actTimeUnit": 1})"
                                     << R"({"actId": 6, "actItemId": 7, "actTimes": 4})" << false;
    QTest::newRow("camera no longer listed") << R"({"actSrc": 0, "actDevId": 99, "actId": 1})"
                                             << R"({"actDevId": 0})" << true;
    QTest::newRow("notification without snapshot")
        << R"({"actSrc": 4, "actDevId": 0, "actId": 22})" << R"({"actDevId": 0, "actId": 22, "actItemId": -1})" << false;
    QTest::newRow("notification with snapshot")
        << R"({"actSrc": 4, "actDevId": 2, "actId": 22})" << R"({"actDevId": 2, "actCrvId": 0})" << false;
    QTest::newRow("vantory audio") << R"({"actSrc": 4, "actId": 11, "actItem": {"id": 4}, "actTimes": 2, "actTimeUnit": 3, "actTimeDur": 5})"
                                   << R"({"actId": 11, "actItemId": 4, "actTimeUnit": 3, "actTimeDur": "5"})" << false;
    QTest::newRow("webhook post")
        << R"({"actSrc": 1, "actId": -1, "extUrl": "http://h/x", "userName": "u", "password": "p",
              "webhookReqMethod": 2, "httpContentType": 1, "httpBody": "b", "actTimes": 2, "actTimeUnit": 1})"
        << R"({"actId": -1, "actDevId": -1, "extUrl": "http://h/x", "userName": "u", "password": "p",
              "webhookReqMethod": 2, "httpContentType": 1, "httpBody": "b"})" << false;
    QTest::newRow("IFTTT") << R"({"actSrc": 12, "actId": -2, "iftttKey": "k", "iftttEvent": "e", "param1": "1",
                                 "param2": "2", "param3": "3", "actTimes": 1, "actTimeUnit": 1})"
                           << R"({"actId": -2, "actDevId": 0, "iftttKey": "k", "iftttEvent": "e", "param3": "3"})" << false;
    QTest::newRow("source of an add-on that is off: incomplete, not a camera action")
        << R"({"actSrc": 9, "actDevId": 2, "actId": 9, "actItem": {"id": 1}})" << R"({"actSrc": 0})" << true;
    QTest::newRow("preset move on a camera without presets: incomplete")
        << R"({"actSrc": 0, "actDevId": 3, "actId": 5, "actItem": {"id": 1}})" << R"({"actDevId": 3, "actId": 0})" << true;
    QTest::newRow("members of other types take their defaults")
        << R"({"actSrc": "0", "actDevId": [1], "actId": 1.5, "actItem": 5, "extUrl": 7, "webhookReqMethod": "2"})"
        << R"({"actSrc": 0, "actDevId": 0, "actId": 0, "actItemId": -1, "extUrl": "", "webhookReqMethod": 1})" << true;
}

void tst_ActRule::fieldSetImportExport()
{
    QFETCH(QString, record);
    QFETCH(QString, expected);
    QFETCH(bool, locked);
    ActionFixture fx;
    ActionFieldSet fieldSet(&fx.parent, &fx.mgr, 1);
    fieldSet.ResetContent();
    QVERIFY(!fieldSet.Import(Parse(record.toUtf8().constData())));
    fieldSet.CommitChange();
    QVERIFY(!fieldSet.IsDirty());
    const Json::Value out = fieldSet.Export();
    const Json::Value want = Parse(expected.toUtf8().constData());
    for (const std::string &key : want.getMemberNames()) {
        QVERIFY2(out[key] == want[key], (key + ": " + VTRYJson::Write(out[key])).c_str());
    }
    QCOMPARE(fieldSet.IsLocked(), locked);
    // Export then import gives the same record.
    ActionFieldSet again(&fx.parent, &fx.mgr, 2);
    again.ResetContent();
    Json::Value readBack = out;
    readBack["actItem"]["id"] = out["actItemId"];
    readBack["actRetItem"]["id"] = out["actRetPos"];
    again.Import(readBack);
    QCOMPARE(VTRYJson::Write(again.Export()), VTRYJson::Write(out));
}

void tst_ActRule::fieldSetTitleStatus_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("status");
    QTest::newRow("valid") << R"({"actSrc": 4, "actId": 11})" << "";
    QTest::newRow("invalid status bit") << R"({"actSrc": 4, "actId": 11, "status": 32})" << "invalid";
    QTest::newRow("disabled camera") << R"({"actSrc": 0, "actId": 4, "actDevEnable": false})" << "invalid";
    QTest::newRow("snapshot camera gone") << R"({"actSrc": 4, "actId": 22, "actDevId": 3, "actDevEnable": false})"
                                          << "partial";
}

void tst_ActRule::fieldSetTitleStatus()
{
    QFETCH(QString, record);
    QFETCH(QString, status);
    const Json::Value action = Parse(record.toUtf8().constData());
    const bool partial = status == QLatin1String("partial");
    QCOMPARE(ActRuleUtils::IsSendNotiAttachSnapshotCamDeleted(action), partial);
    if (!partial) {
        QCOMPARE(ActRuleUtils::IsActFldSetValid(action), status.isEmpty());
    }
    ActionFixture fx;
    ActionFieldSet fieldSet(&fx.parent, &fx.mgr, 1);
    fieldSet.UpdateTitleStatus(action);  // renders without a crash for every kind
}

void tst_ActRule::fieldSetHomeModeAndSecrets()
{
    ActionFixture fx;
    ActionFieldSet fieldSet(&fx.parent, &fx.mgr, 1);
    fieldSet.ResetContent();
    fieldSet.GetCombo(ActionFieldSet::ROW_SRC)->SelectByData(4, -1);
    QCOMPARE(ComboCodes(fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)), QStringLiteral("11,15,16,22"));
    fx.mgr.GetEventPage()->Import(Parse(R"({"events": [{"evtSrc": 4, "evtId": 20}]})"));
    fieldSet.UpdateActionFromEvtChanged();
    QCOMPARE(ComboCodes(fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)), QStringLiteral("11,22"));
    // (The page keeps one event: a camera's instead.)
    fx.mgr.GetEventPage()->Import(Parse(R"({"events": [{"evtSrc": 0, "evtId": 5, "evtDevIds": "1"}]})"));
    fieldSet.UpdateActionFromEvtChanged();
    QCOMPARE(ComboCodes(fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)), QStringLiteral("11,22,15,16"));
    // The dirty line lists flags only; Clear drops the secrets.
    JournalCapture journal;
    journal.Configurer()->SetLevel(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG3);
    fieldSet.GetCombo(ActionFieldSet::ROW_SRC)->SelectByData(1, -1);
    fieldSet.GetEdit(ActionFieldSet::ROW_PASSWORD)->setText(QStringLiteral("pwSECRET"));
    QCOMPARE(fieldSet.GetEdit(ActionFieldSet::ROW_PASSWORD)->echoMode(), QLineEdit::Password);
    QVERIFY(fieldSet.IsDirty());
    QVERIFY(journal.Contains(QStringLiteral("Pwd:1")));
    // An incomplete test sends nothing and logs nothing.
    fieldSet.SlotTestSendReq();
    QCOMPARE(fieldSet.GetTestPanel()->GetSyncState(), BorvSyncPanel::SYNC_IDLE);
    QVERIFY(!fieldSet.GetEdit(ActionFieldSet::ROW_URL)->IsLegal());
    QVERIFY(!journal.Contains(QStringLiteral("SECRET")));
    fieldSet.Clear();
    QCOMPARE(fieldSet.Export()["password"].asString(), std::string());
}

void tst_ActRule::fieldSetModuleOutputs_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("acts");
    QTest::addColumn<QString>("outputs");
    // Incomplete: an action or output list left empty would save action 0 or output 0.
    QTest::addColumn<bool>("locked");
    QTest::newRow("two outputs among the ports")
        << R"({"id": 40, "name": "Gate IO", "DONum": 2, "io_list": [{"name": "Siren", "idx": 1, "io_type": 1},
              {"name": "Contact", "idx": 0, "io_type": 3}, {"name": "Lamp", "idx": 2, "io_type": 1}]})"
        << "10,14" << "Siren:2,Lamp:3" << false;
    QTest::newRow("no outputs: no output actions") << R"({"id": 40, "name": "Gate IO", "DONum": 0, "io_list": []})" << ""
                                                   << "" << true;
    QTest::newRow("no DONum, hostile ports skipped: no output to switch, no output action")
        << R"({"id": 40, "name": "Gate IO", "io_list": [7, {"name": 5, "idx": "1", "io_type": 1}, {"io_type": "1"}]})"
        << "" << "" << true;
    QTest::newRow("no DONum, one output listed")
        << R"({"id": 40, "name": "Gate IO", "io_list": [{"name": "Siren", "idx": 0, "io_type": 1}]})"
        << "10,14" << "Siren:1" << false;
}

void tst_ActRule::fieldSetModuleOutputs()
{
    QFETCH(QString, module);
    QFETCH(QString, acts);
    QFETCH(QString, outputs);
    QFETCH(bool, locked);
    ActionFixture fx;
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(16), true);
    Json::Value reply(Json::objectValue);
    reply["modules"].append(Parse(module.toUtf8().constData()));
    fx.mgr.IOModuleBack(true, reply, Json::Value(), {});
    ActionFieldSet fieldSet(&fx.parent, &fx.mgr, 1);
    fieldSet.ResetContent();
    fieldSet.GetCombo(ActionFieldSet::ROW_SRC)->SelectByData(7, -1);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(16), false);
    QVERIFY(fieldSet.IsRowShown(ActionFieldSet::ROW_IOMODULE));
    QCOMPARE(fieldSet.GetCombo(ActionFieldSet::ROW_IOMODULE)->currentData().toInt(), 40);
    QCOMPARE(ComboCodes(fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)), acts);
    QStringList items;
    BorvComboBox *list = fieldSet.GetCombo(ActionFieldSet::ROW_DO);
    for (int i = 0; i < list->count(); ++i) {
        items << QStringLiteral("%1:%2").arg(list->itemText(i)).arg(list->itemData(i).toInt());
    }
    if (!acts.isEmpty()) {
        QVERIFY(fieldSet.IsRowShown(ActionFieldSet::ROW_DO));
        QCOMPARE(static_cast<BorvElideLabel *>(fieldSet.GetRowLabel(ActionFieldSet::ROW_DO))->GetCompleteText(),
                 StrTable::LoadStr(StrTable::action_rule_act_do_on) + QLatin1Char(':'));
        QCOMPARE(items.join(QLatin1Char(',')), outputs);
    } else {
        QVERIFY(!fieldSet.IsRowShown(ActionFieldSet::ROW_DO));
        // The empty action list says why it offers nothing.
        QCOMPARE(fieldSet.GetCombo(ActionFieldSet::ROW_ACTION)->FaceText(),
                 StrTable::LoadStr(StrTable::notification_msg_no_items));
    }
    QCOMPARE(fieldSet.IsLocked(), locked);
}

void tst_ActRule::actionPageAddDelete()
{
    ActionFixture fx;
    ActionPage *page = fx.mgr.GetActionPage();
    page->Init();
    QCOMPARE(page->GetFieldSetCount(), 1);
    QVERIFY(!page->GetDeleteBtn()->isEnabled());
    for (int i = 0; i < 4; ++i) {
        page->SlotAdd();
    }
    QCOMPARE(page->GetFieldSetCount(), 5);
    QVERIFY(!page->GetAddBtn()->isEnabled());
    QVERIFY(page->IsDirty());
    page->CommitChange();
    QVERIFY(!page->IsDirty());
    page->SlotDelectAction({QStringLiteral("2"), QStringLiteral("4")});
    QCOMPARE(page->GetFieldSetCount(), 3);
    QStringList titles;
    for (ActionFieldSet *fieldSet : page->GetFieldSets()) {
        titles << QString::number(fieldSet->GetIdx());
    }
    QCOMPARE(titles.join(QLatin1Char(',')), QStringLiteral("1,2,3"));
    QVERIFY(page->GetAddBtn()->isEnabled());
    QVERIFY(page->IsDirty());
    page->CommitChange();
    page->SlotDelectAction({});
    QCOMPARE(page->GetFieldSetCount(), 3);
    QVERIFY(page->IsDirty());
    // A list naming every position still keeps one.
    page->SlotDelectAction({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    QCOMPARE(page->GetFieldSetCount(), 1);
    QVERIFY(!page->GetDeleteBtn()->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(page->GetFieldSets().size(), 1);
    QCOMPARE(page->Export()["actions"].size(), 1u);
    // Delete opens the window over the page's entries; its Save deletes the ticked one.
    page->SlotAdd();
    page->SlotAdd();
    page->SlotDelete();
    ActRuleDelWin *win = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<ActRuleDelWin *>(widget)) {
            win = found;
        }
    }
    QVERIFY(win);
    QCOMPARE(win->GetModel()->rowCount(), 3);
    QCOMPARE(win->GetModel()->index(0, 1).data().toString(), StrTable::LoadStr(StrTable::action_rule_action) + " 1");
    win->GetModel()->setData(win->GetModel()->index(0, 0), true, Qt::DisplayRole);
    win->SlotSave();
    QCOMPARE(page->GetFieldSetCount(), 2);
    QCOMPARE(page->GetFieldSets().first()->GetIdx(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The Delete window's refusals show whole in its status line, beside its buttons (nothing cut to
// "At least one item must ...").
void tst_ActRule::deleteWindowRefusalsShowWhole()
{
    ActRuleDelWin win(3, StrTable::LoadStr(StrTable::action_rule_event));
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    BorvElideLabel *status = win.GetBottomBar()->GetStatusWidget()->GetTextLabel();
    // None ticked, then every one.
    win.SlotSave();
    QCoreApplication::processEvents();
    QCOMPARE(status->GetCompleteText(), StrTable::LoadStr(StrTable::vtry_common_select_one));
    QCOMPARE(status->text(), status->GetCompleteText());
    for (int row = 0; row < 3; ++row)
        win.GetModel()->setData(win.GetModel()->index(row, 0), true, Qt::DisplayRole);
    win.SlotSave();
    QCoreApplication::processEvents();
    QCOMPARE(status->GetCompleteText(), StrTable::LoadStr(StrTable::action_rule_del_keep_one));
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), status->GetCompleteText());
    QVERIFY(win.isVisible());
}

void tst_ActRule::multiSelectFieldTooltip()
{
    ActRuleMultiSelectField field;
    field.setToolTip(QStringLiteral("ordinary"));
    field.show();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), field.mapToGlobal(QPoint(2, 2)));
    // Legal, or illegal without an invalid tooltip: the button handles the event as ever.
    field.SetLegal(false);
    QApplication::sendEvent(&field, &tip);
    QVERIFY(QToolTip::text() != QStringLiteral("Choose a camera"));
    QToolTip::hideText();
    field.SetInvalidTip(QStringLiteral("Choose a camera"));
    field.SetLegal(true);
    QApplication::sendEvent(&field, &tip);
    QVERIFY(QToolTip::text() != QStringLiteral("Choose a camera"));
    field.SetLegal(false);
    QApplication::sendEvent(&field, &tip);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Choose a camera"));
    QToolTip::hideText();
}

void tst_ActRule::actionPageImport()
{
    ActionFixture fx;
    FillServerStore();
    ActionPage *page = fx.mgr.GetActionPage();
    QSignalSpy disconnected(&fx.mgr, &ActRulePageMgr::SigShowServDisconnectMsg);
    page->Import(Parse(R"({"actions": [{"actSrc": 0, "actDevId": 1, "actId": 4, "actTimes": 2, "actTimeUnit": 1},
                                      {"actSrc": 4, "actId": 22}, {"actSrc": 4, "actId": 11, "actItem": {"id": 4}}]})"));
    QCOMPARE(page->GetFieldSetCount(), 3);
    QVERIFY(!page->IsDirty());
    QCOMPARE(page->Export()["actions"][2]["actItemId"].asInt(), 4);
    QCOMPARE(disconnected.count(), 0);
    // Fewer actions: the third field set stays as it was.
    page->Import(Parse(R"({"actions": [{"actSrc": 4, "actId": 11, "actItem": {"id": 1}}]})"));
    QCOMPARE(page->GetFieldSetCount(), 3);
    QCOMPARE(page->Export()["actions"][0]["actItemId"].asInt(), 1);
    QCOMPARE(page->Export()["actions"][2]["actItemId"].asInt(), 4);
    // Two actions on disconnected servers: each field set reports its own twice (its Server list
    // and its snapshot-server list take "actCrvId"), the page once more with the second server's
    // name; the servers stay selected.
    disconnected.clear();
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(16), true);
    page->Import(Parse(R"({"actions": [{"actSrc": 7, "actCrvId": 7, "actId": 10}, {"actSrc": 7, "actCrvId": 8, "actId": 10}]})"));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(16), false);
    QCOMPARE(disconnected.count(), 5);
    QCOMPARE(disconnected.last().at(0).toString(), QStringLiteral("Rec 8"));
    QCOMPARE(page->Export()["actions"][1]["actCrvId"].asInt(), 8);
    // More than five actions: five field sets.
    Json::Value many(Json::objectValue);
    for (int i = 0; i < 8; ++i) {
        many["actions"].append(Parse(R"({"actSrc": 4, "actId": 11})"));
    }
    page->Import(many);
    QCOMPARE(page->GetFieldSetCount(), 5);
    // Title status from the server's record.
    page->SlotUpdateFldSetTitle(Parse(R"({"actions": [{"actSrc": 0, "actId": 4, "actDevEnable": false}]})"));
    GlobalStore::GetServerList()->Reset();
}

void tst_ActRule::schedulePageText_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("exported");
    const QString week = QString(48, QLatin1Char('1')) + QString(288, QLatin1Char('0'));
    QTest::newRow("missing: all inactive") << R"({})" << QString(336, QLatin1Char('0'));
    QTest::newRow("not a string") << R"({"actSchedule": 5})" << QString(336, QLatin1Char('0'));
    QTest::newRow("short text padded with 0") << R"({"actSchedule": "111"})" << QStringLiteral("111") + QString(333, QLatin1Char('0'));
    QTest::newRow("non-digits give 0") << R"({"actSchedule": "1x1"})" << QStringLiteral("101") + QString(333, QLatin1Char('0'));
    QTest::newRow("marks saved as 0")
        << QStringLiteral(R"({"actSchedule": "%1"})").arg(QString(10, QLatin1Char('5')) + QString(326, QLatin1Char('1')))
        << QString(10, QLatin1Char('0')) + QString(326, QLatin1Char('1'));
    QTest::newRow("unchanged") << QStringLiteral(R"({"actSchedule": "%1"})").arg(week) << week;
}

void tst_ActRule::schedulePageText()
{
    QFETCH(QString, rule);
    QFETCH(QString, exported);
    QWidget parent;
    SchedulePage page(&parent, nullptr);
    page.Init();
    page.Import(Parse(rule.toUtf8().constData()));
    QVERIFY(!page.IsDirty());
    QVERIFY(!page.IsLocked());
    QCOMPARE(QString::fromStdString(page.Export()["actSchedule"].asString()), exported);
    page.SetNoteVisible(true);
    QVERIFY(page.IsNoteVisible());
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    ScheduleWizardPage wizardPage(&parent, &mgr);
    QCOMPARE(wizardPage.NextId(), -1);
    QCOMPARE(wizardPage.ValidatePage(), VALIDATE_PASS);
}

void tst_ActRule::deleteWindowTicks_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<bool>("checkAll");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("refusal");
    const QString keepOne = StrTable::LoadStr(StrTable::action_rule_del_keep_one);
    const QString selectOne = StrTable::LoadStr(StrTable::vtry_common_select_one);
    QTest::newRow("rows 1 and 3 of three") << 3 << QList<int>{0, 2} << false << QStringList{"1", "3"} << QString();
    QTest::newRow("one entry ticked: refused") << 1 << QList<int>{0} << false << QStringList() << keepOne;
    QTest::newRow("all three ticked: refused") << 3 << QList<int>{0, 1, 2} << false << QStringList() << keepOne;
    QTest::newRow("header ticks all: refused") << 3 << QList<int>{} << true << QStringList() << keepOne;
    QTest::newRow("header, then row 2 cleared") << 3 << QList<int>{1} << true << QStringList{"1", "3"} << QString();
    QTest::newRow("nothing ticked: refused") << 4 << QList<int>{} << false << QStringList() << selectOne;
}

// The header's check-all box ticks the rows; a Save that would delete nothing or every entry
// stays open and says why; any other sends the ticked numbers and closes.
void tst_ActRule::deleteWindowTicks()
{
    QFETCH(int, count);
    QFETCH(QList<int>, ticks);
    QFETCH(bool, checkAll);
    QFETCH(QStringList, sent);
    QFETCH(QString, refusal);
    QPointer<ActRuleDelWin> win = new ActRuleDelWin(count, QStringLiteral("Action"));
    QCOMPARE(win->GetModel()->rowCount(), count);
    QCOMPARE(win->GetModel()->index(count - 1, 1).data().toString(), QStringLiteral("Action %1").arg(count));
    // At least its own width, wider for a refusal the status line must show whole.
    QVERIFY2(win->width() >= 420, qPrintable(QString::number(win->width())));
    QCOMPARE(win->height(), 315);
    QSignalSpy deleted(win.data(), &ActRuleDelWin::SigDelectAction);
    if (checkAll) {
        win->GetHeader()->ToggleHeader(0);
        QCOMPARE(win->GetCheckedIdxList().size(), count);
        QVERIFY(win->GetNote()->property("warning").toBool());
    }
    for (int row : ticks) {
        win->GetModel()->setData(win->GetModel()->index(row, 0), !checkAll, Qt::DisplayRole);
    }
    QCOMPARE(win->GetNote()->property("warning").toBool(), refusal == StrTable::LoadStr(StrTable::action_rule_del_keep_one));
    win->GetButton(BOTTOM_BTN_SAVE)->click();
    if (refusal.isEmpty()) {
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toStringList(), sent);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(win.isNull());
    } else {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(deleted.count(), 0);
        QVERIFY(!win.isNull());
        QCOMPARE(StatusText(win->GetBottomBar()), refusal);
        // No entry ticked: said beside the table too; every one ticked: the red note says it.
        const bool none = refusal == StrTable::LoadStr(StrTable::vtry_common_select_one);
        QCOMPARE(ShownReasonField(win.data()), none ? static_cast<QWidget *>(win->GetTable()) : nullptr);
        delete win.data();
    }
    // Closing sends nothing.
    win = new ActRuleDelWin(count, QStringLiteral("Event"));
    QSignalSpy none(win.data(), &ActRuleDelWin::SigDelectAction);
    win->GetModel()->setData(win->GetModel()->index(0, 0), true, Qt::DisplayRole);
    win->GetButton(BOTTOM_BTN_CLOSE)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(none.count(), 0);
}

void tst_ActRule::multiSelectField_data()
{
    QTest::addColumn<int>("modes");
    QTest::addColumn<bool>("withAll");
    QTest::addColumn<bool>("withNone");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("summed");
    QTest::addColumn<bool>("legal");
    QTest::newRow("empty menu") << 0 << false << false << QList<int>{} << false << false;
    QTest::newRow("two of five") << 5 << false << false << QList<int>{1, 2} << false << true;
    QTest::newRow("three of five") << 5 << true << false << QList<int>{1, 2, 3} << true << true;
    QTest::newRow("all five under an all entry") << 5 << true << false << QList<int>{1, 2, 3, 4, 5} << false << true;
    QTest::newRow("all five without an all entry") << 5 << false << false << QList<int>{1, 2, 3, 4, 5} << true << true;
    QTest::newRow("none entry, nothing chosen") << 3 << false << true << QList<int>{} << false << false;
}

void tst_ActRule::multiSelectField()
{
    QFETCH(int, modes);
    QFETCH(bool, withAll);
    QFETCH(bool, withNone);
    QFETCH(QList<int>, selected);
    QFETCH(bool, summed);
    QFETCH(bool, legal);
    ActRuleMultiSelectField field;
    field.resize(400, 30);
    if (withAll) {
        field.MenuAddModeAll(StrTable::vtry_common_common_all);
    }
    if (withNone) {
        field.MenuAddModeNone(StrTable::vtry_common_common_none);
    }
    for (int i = 1; i <= modes; ++i) {
        field.MenuAddMode(i, QStringLiteral("Cam %1").arg(i));
    }
    field.AllowNoSelect(true);
    field.Setup();
    QCOMPARE(field.IsEmpty(), modes == 0);
    QCOMPARE(field.property("Empty").toBool(), modes == 0);
    field.Reset();
    QCOMPARE(field.GetSelectedModes(), modes ? QList<int>{1} : QList<int>{});
    field.SetMode(selected);
    field.SlotUpdateMultiSelectText();
    QString count = StrTable::LoadStr(StrTable::action_rule_num_cameras);
    count.replace(QStringLiteral("{0}"), QString::number(selected.size()));
    QCOMPARE(field.text() == count, summed);
    QCOMPARE(field.IsSelectNone(), withNone && selected.isEmpty());
    emit field.SigFloatMenuHide();
    QCOMPARE(field.IsLegal(), legal);
    emit field.GetMenu()->SigClick();
    QCOMPARE(field.IsLegal(), modes > 0);
    field.ValidateValue();
    QCOMPARE(field.IsLegal(), legal);
}

QTEST_MAIN(tst_ActRule)
#include "tst_ActRule.moc"
