// The central-management app without a server: the status, reason and verification tables, the
// "other states" test, the server-list reader with members of other types, the roles of a record
// with their defaults, the counts and records of each entry by status and by model with a filter
// text, the order of the entries, the text filter, the row painter's states, icons, right-hand
// texts and its parts' press and release, the tabs a role calls for and the list a desktop
// shortcut belongs to. Then the failover policy page (minutes and seconds, enabling rules, the
// saved record, failures that commit nothing) and the failover-server field's all entry; the
// found-server record and verification into it; the one-time-code field and its errors; the
// settings pages (import and export with defaults and types, a password never shown, legality
// per connection type, duplicates and names, test-reply errors, why a found server cannot be
// added, wizard routes, save parameters with a one-time code sent once, the one-time-code flow
// per login code, a failed load); the LAN searcher's states driven reply by reply, its
// poll timer fired by the test; the search result table (row data per kind of found server in
// both forms, sort order, filter and check-all with the queries over shown and all rows,
// verification and enable updates), the enable window's parameters and questions, and the
// count-down confirmation on its own timer.
#include <QtTest>

#include <set>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QStandardItemModel>

#include "apps/cms/AddBatchEditPage.h"
#include "apps/cms/AddBatchEditWizard.h"
#include "apps/cms/AddBatchEditWizardPage.h"
#include "apps/cms/AddBatchListPage.h"
#include "apps/cms/AddBatchListTable.h"
#include "apps/cms/AddBatchListWizardPage.h"
#include "apps/cms/AppIcon.h"
#include "apps/cms/CMSAddBatchWin.h"
#include "apps/cms/CMSAddWizard.h"
#include "apps/cms/CMSAdvancedWidget.h"
#include "apps/cms/CMSAppPanel.h"
#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSCategorySortProxyModel.h"
#include "apps/cms/CMSConfigHostWin.h"
#include "apps/cms/CMSCrvSearcher.h"
#include "apps/cms/CMSCustomShortcutCreator.h"
#include "apps/cms/CMSCustomShortcutLauncher.h"
#include "apps/cms/CMSEditWin.h"
#include "apps/cms/CMSFailoverServerWidget.h"
#include "apps/cms/CMSFailoverSettingWidget.h"
#include "apps/cms/CMSHeaderView.h"
#include "apps/cms/CMSModeRules.h"
#include "apps/cms/CMSOtpVerifyWin.h"
#include "apps/cms/CMSPageAdv.h"
#include "apps/cms/CMSPageInfo.h"
#include "apps/cms/CMSPageMgr.h"
#include "apps/cms/CMSRecServerWidget.h"
#include "apps/cms/CMSSearchTable.h"
#include "apps/cms/CMSServerDelegate.h"
#include "apps/cms/CMSServerListRules.h"
#include "apps/cms/CMSServerWidget.h"
#include "apps/cms/CMSWidget.h"
#include "apps/cms/CMSWindowRules.h"
#include "apps/cms/CMSWizardPageInfo.h"
#include "apps/cms/CrvRecord.h"
#include "apps/cms/DoubleConfirmWin.h"
#include "apps/cms/EnableCMSWin.h"
#include "apps/cms/FailoverServerMultiSelectField.h"
#include "apps/cms/MigrateRecordPage.h"
#include "apps/cms/MigrateServerPage.h"
#include "apps/cms/MigrateServerTable.h"
#include "apps/cms/MigrateTaskReader.h"
#include "apps/cms/MigrateWizard.h"
#include "apps/cms/ReplaceServWin.h"
#include "core/VTRYJson.h"
#include "desktop/icon/TwoLineLabel.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSortInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSStatusTable.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/BorvWindowHeader.h"

#include <QLabel>
#include <QStackedLayout>
#include <QSortFilterProxyModel>
#include <QTimer>

namespace {

// The return code of VTRYJson::Parse is dropped here, so a slip in a JSON literal shows up later
// as an unexpected value and not at this call. The migration and add-on cases, which want to know
// that the text itself parsed, call VTRYJson::Parse directly and compare its result with 0.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// One row per record, through the reader and the list's own roles.
class Rows
{
public:
    // Wraps the texts in a "slavecrv" reply and runs them through ReadServerList, so the rows
    // carry the reader's typed defaults rather than the raw JSON: a record written without
    // "volStatus" reaches the model as -1. Text i becomes row i as long as the reader keeps every
    // record, which holds for the object literals used here.
    explicit Rows(const QList<const char *> &records)
    {
        Json::Value reply(Json::objectValue);
        reply["slavecrv"] = Json::Value(Json::arrayValue);
        for (const char *text : records) {
            reply["slavecrv"].append(Parse(text));
        }
        // The reply is held in a named value because the loop below walks a reference into it.
        // Calling ReadServerList inside the loop header would leave that reference pointing into a
        // temporary that is destroyed before the first pass.
        const Json::Value kept = CMSServerListRules::ReadServerList(reply);
        for (const Json::Value &record : kept["slavecrv"]) {
            // The item is allocated without a parent; appendRow hands it to the model, which
            // deletes it together with the Rows object.
            auto *item = new QStandardItem;
            const QMap<int, QVariant> roles = CMSServerListRules::ItemRoles(record);
            for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
                item->setData(it.value(), it.key());
            }
            model.appendRow(item);
        }
    }
    // The index belongs to the model of this object, so it must not outlive it. A row beyond the
    // last record yields an invalid index, for which the role reads return empty variants.
    QModelIndex At(int row) const { return model.index(row, 0); }
    QStandardItemModel model;
};

// Eight records chosen so that each status entry gets a known count. Records 3 and 8 are under
// failover (18) whatever their status, 4 has status 19 and counts under 3, 5 (package state 5) and
// 7 (status 2) fall under 22, 6 is the 15. That leaves one for 0 (id 1) and one for 1 (id 2).
// Changing a record here changes the expected counts of countsAndRecords and
// failoverEntryOrderAndModelCounts.
const QList<const char *> kFixture{
    R"({"id":1,"name":"Alpha","ip":"10.0.0.1","crv_model":"CRV-920","status":0})",
    R"({"id":2,"name":"bravo","ip":"10.0.0.22","crv_model":"CRV-1600","status":1})",
    R"({"id":3,"name":"Charlie","ip":"192.168.1.3","crv_model":"CRV-920","status":3,"failoverStatus":1})",
    R"({"id":4,"name":"Delta","ip":"192.168.1.4","crv_model":"CRV-1600","status":19})",
    R"({"id":5,"name":"Echo","ip":"10.0.0.5","crv_model":"CRV-420","status":0,"pkgStatus":5})",
    R"({"id":6,"name":"Foxtrot","ip":"10.0.1.6","crv_model":"CRV-420","status":15})",
    R"({"id":7,"name":"Golf","ip":"10.0.1.7","crv_model":"CRV-920","status":2})",
    R"({"id":8,"name":"Hotel","ip":"10.0.1.8","crv_model":"CRV-920","status":0,"failoverStatus":2})"};

// Gives the fixture as the list keeps it: typed, with the defaults filled in. Counting and
// selecting work on such kept records, so feeding them the raw literals would test another input.
// The returned value is a copy, so the temporary reply may go.
Json::Value FixtureRecords()
{
    Json::Value reply(Json::objectValue);
    reply["slavecrv"] = Json::Value(Json::arrayValue);
    for (const char *text : kFixture) {
        reply["slavecrv"].append(Parse(text));
    }
    return CMSServerListRules::ReadServerList(reply)["slavecrv"];
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration and feeds a slot from the one
// of the same name with "_data". Many of them write process-wide state (the server list, the
// add-on status, the host version, CMSInfo) and put it back at their end, because a later slot
// starts from whatever is left. A new slot that fills one of these stores has to do the same.
class tst_CMSRules : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the first test. When the environment cannot be set up the verification fails
    // here, and Qt Test then skips the other slots instead of running them without skin and
    // strings.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void appIconsPaintTheirParts();
    void appPanelRowsBeforeIcons_data();
    void appPanelRowsBeforeIcons();

    void migrationCells_data();
    void migrationCells();
    void migrationReaderBounds();
    void migrationWizardParams();
    void migrationServerRule_data();
    void migrationServerRule();
    void addOnReader_data();
    void addOnReader();
    void appPanelOrder();

    void statusTable_data();
    void statusTable();
    void othersStatus_data();
    void othersStatus();
    void reasonTexts_data();
    void reasonTexts();
    void readerTypesAndBounds();
    void readerMembers_data();
    void readerMembers();
    void rolesWithDefaults();
    void readListRows_data();
    void readListRows();
    void countsAndRecords_data();
    void countsAndRecords();
    void entryOrder();
    void sortKeys();
    void textFilter_data();
    void textFilter();
    void painterStates_data();
    void painterStates();
    void painterIconsAndRightTexts();
    void partnerLookup_data();
    void partnerLookup();
    void failoverChoices_data();
    void failoverChoices();
    void partsPressAndRelease();
    void rightTextsWhole_data();
    void rightTextsWhole();
    void tabsPerRole_data();
    void tabsPerRole();
    void shortcutTab_data();
    void shortcutTab();

    // Failover settings, the failover-server field.
    void failoverPolicy_data();
    void failoverPolicy();
    void failoverEnabling_data();
    void failoverEnabling();
    void failoverSaveGuards();
    void failoverFailuresCommitNothing();
    void failoverServerField_data();
    void failoverServerField();
    // Found-server record, one-time-code window.
    void recordFromSearch();
    void verifyRecord_data();
    void verifyRecord();
    void otpCodeField_data();
    void otpCodeField();
    void otpErrorTexts();
    // Settings pages, add wizard and edit window.
    void pageImportExport();
    void passwordNeverShown();
    void legalityPerConnType_data();
    void legalityPerConnType();
    void duplicatesAndNames_data();
    void duplicatesAndNames();
    void nameField();
    void testReplyErrors_data();
    void testReplyErrors();
    void errMsgOrder_data();
    void errMsgOrder();
    void wizardRoutes_data();
    void wizardRoutes();
    void saveParamsOtpOnce();
    void otpFlow_data();
    void otpFlow();
    void failedLoadCommitsNothing();
    // LAN search.
    void searcherBatches();
    void searcherRestartAndAbort();
    void searcherFailures_data();
    void searcherFailures();
    void searcherShortList_data();
    void searcherShortList();
    // Search result table, enabling central management on a found server.
    void searchTableRows_data();
    void searchTableRows();
    void searchTableColumnsPerForm();
    void searchTableSortOrder();
    void searchTableFilterAndCheckAll();
    void searchTableVerifyAndEnableUpdates();
    void enableWinParams_data();
    void enableWinParams();
    void countDownConfirm();
    // Batch credentials and names, batch add.
    void namingRules_data();
    void namingRules();
    void namingAcrossRuns();
    void editFormValidity_data();
    void editFormValidity();
    void batchListChecks();
    void findRecord_data();
    void findRecord();
    void batchTableShownAndAdded();
    void batchWinChecks_data();
    void batchWinChecks();
    // Failover replacement picker, failover-server list.
    void pickerCandidates_data();
    void pickerCandidates();
    void pickerTarget_data();
    void pickerTarget();
    void failoverButtons_data();
    void failoverButtons();
    void protectedLists_data();
    void protectedLists();
    void failoverEntryOrderAndModelCounts();
    // Advanced options.
    void modeRules_data();
    void modeRules();
    void confirmationChain_data();
    void confirmationChain();
    void advancedReadAndApply();
    void advancedAddonAndCompact();
    // Recording-server side settings, host-address window.
    void sideStatus_data();
    void sideStatus();
    void sideLockSave();
    void sideClearUnderFailover();
    void hostAddressWindow_data();
    void hostAddressWindow();
    // Desktop shortcuts.
    void shortcutTypes_data();
    void shortcutTypes();
    void shortcutMembers();
};

// One row per server status code: the skin colour key, the short text and the verification state
// derived from it. Two codes the table does not know, 9 and -3, stand at the end with colour -1
// and an empty text, so the lookup has to answer for unknown codes too.
void tst_CMSRules::statusTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("colour");  // skin key of module GENERAL, -1 invalid
    QTest::addColumn<QString>("text");
    // The verification state is 1 for a normal server and negative otherwise. Codes 5, 10 and 12
    // have values of their own (-5, -4, -7), which the search table later turns into separate
    // tooltips; the rest share -1.
    QTest::addColumn<int>("auth");
    const int grey = SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR;
    const int red = SKIN_GENERAL::STATUS_TEXT_RED_COLOR;
    const int orange = SKIN_GENERAL::ABNORMAL_ORANGE_COLOR;
    QTest::newRow("0 normal") << 0 << grey << "Normal" << 1;
    QTest::newRow("1 disabled") << 1 << grey << "Disabled" << -1;
    QTest::newRow("2 unauthorized") << 2 << red << "Unauthorized" << -1;
    QTest::newRow("5 no permission") << 5 << red << "Unauthorized" << -5;
    QTest::newRow("7 configuring") << 7 << grey << "Configuring" << -1;
    QTest::newRow("10 not admin") << 10 << red << "Unauthorized" << -4;
    QTest::newRow("12 duplicate") << 12 << red << "Others" << -7;
    QTest::newRow("14 storage removed") << 14 << orange << "Recording storage removed" << -1;
    QTest::newRow("18 failed over") << 18 << orange << "Failed Over" << -1;
    QTest::newRow("19 mode changed") << 19 << red << "Disconnected" << -1;
    QTest::newRow("20 unpaired") << 20 << red << "Unpaired" << -1;
    QTest::newRow("9 not in the table") << 9 << -1 << "" << -1;
    QTest::newRow("negative") << -3 << -1 << "" << -1;
}

// Looks one code up through the four conversions of CMSAppUtil. A colour of -1 in the row marks a
// code without a table entry, and both the colour and the message check below derive their
// expectation from that mark.
void tst_CMSRules::statusTable()
{
    QFETCH(int, status);
    QFETCH(int, colour);
    QFETCH(QString, text);
    QFETCH(int, auth);
    QCOMPARE(CMSAppUtil::ConnStatus2String(status), text);
    QCOMPARE(CMSAppUtil::ConnStatus2AuthStatus(status), auth);
    // An unknown code must give an invalid QColor, not black: QColor() compares unequal to a valid
    // black, so a fallback to a real colour would be noticed.
    const QColor expected = colour < 0 ? QColor() : GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, colour);
    QCOMPARE(CMSAppUtil::ConnStatus2Color(status), expected);
    // Ties the long message to the table entry: each listed code has a message, even 0 for a
    // normal server, and an unlisted one has none. Callers can therefore take an empty message as
    // "code not known".
    QCOMPARE(CMSAppUtil::ConnStatus2ErrMsg(status).isEmpty(), colour < 0);
}

// Shows which of the three inputs puts a server under the "others" entry. A package state of 5 or
// 8 is enough with a normal status, volume state 2 is enough while disconnected, and statuses 2
// and 21 are enough alone. Package state 6 does not count, and 19 and 15 belong to other entries
// of the list.
void tst_CMSRules::othersStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("pkg");
    QTest::addColumn<int>("vol");
    QTest::addColumn<bool>("others");
    QTest::newRow("normal") << 0 << -1 << -1 << false;
    QTest::newRow("package updating") << 0 << 5 << -1 << true;
    QTest::newRow("package stopped") << 0 << 8 << -1 << true;
    QTest::newRow("package 6 is none") << 0 << 6 << -1 << false;
    QTest::newRow("volume crashed") << 3 << -1 << 2 << true;
    QTest::newRow("unauthorized") << 2 << -1 << -1 << true;
    QTest::newRow("mode changed") << 19 << -1 << -1 << false;
    QTest::newRow("incompatible") << 15 << -1 << -1 << false;
    QTest::newRow("lensmod") << 21 << -1 << -1 << true;
}

// Asks the shared status table directly with plain numbers, -1 standing for no package or volume
// state. countsAndRecords then shows the same rule at work on whole records, where it fills the
// entry 22.
void tst_CMSRules::othersStatus()
{
    QFETCH(int, status);
    QFETCH(int, pkg);
    QFETCH(int, vol);
    QFETCH(bool, others);
    QCOMPARE(CMSStatusTable::IsOthersServerStatus(status, pkg, vol), others);
}

// Maps the failover reason codes 0 to 6 to their texts. A code beyond the table, 99 here, reads as
// "None" just like 0, so the text cannot be empty for an unexpected number from the server.
void tst_CMSRules::reasonTexts_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "None";
    QTest::newRow("disconnected") << 1 << "Disconnected";
    QTest::newRow("volume crashed") << 2 << "Volume crashed";
    QTest::newRow("volume degraded") << 3 << "Volume degraded";
    QTest::newRow("manual") << 4 << "Manual Failover";
    QTest::newRow("package uninstalled") << 5 << "Package uninstalled";
    QTest::newRow("package stopped") << 6 << "Package stopped";
    QTest::newRow("unknown reason") << 99 << "None";
}

void tst_CMSRules::reasonTexts()
{
    // The lock panel of a failed-over recording server reads the same table.
    QFETCH(int, reason);
    QFETCH(QString, text);
    QCOMPARE(CMSStatusTable::FailoverReason2String(reason), text);
    QCOMPARE(CMSAppUtil::FailoverReason2String(reason), text);
}

// Pairs one member with the JSON the server sends and the JSON the record keeps. Both sides are
// JSON texts, so a number and a text stay apart: 64 and "64" are different inputs, and the second
// one is refused and becomes 0.
void tst_CMSRules::readerMembers_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("given");  // the member's JSON in the server's record (empty: none)
    QTest::addColumn<QString>("kept");   // the member's JSON in the record read
    QTest::newRow("number") << "port"
                            << "5001"
                            << "5001";
    QTest::newRow("number as text") << "max_cam_num"
                                    << R"("64")"
                                    << "0";
    QTest::newRow("number absent") << "curr_io_num"
                                   << ""
                                   << "0";
    // The kept value is an int, so a size beyond its range has to be bounded before the
    // conversion: 1e12 comes back as 2000000000, while an ordinary size passes unchanged.
    QTest::newRow("gigabytes, bounded") << "volSpace"
                                        << "1e12"
                                        << "2000000000";
    QTest::newRow("gigabytes as text") << "volSpace"
                                       << R"("931")"
                                       << "0";
    QTest::newRow("minus one given") << "failover_pair_id"
                                     << "12"
                                     << "12";
    // Some numbers use -1 for "not known", since 0 is a real value for them. Absent and wrongly
    // typed input both have to give -1; were they read as 0, a server without a volume state would
    // look like one with a normal volume.
    QTest::newRow("minus one absent") << "volStatus"
                                      << ""
                                      << "-1";
    QTest::newRow("minus one of another type") << "recoverProgress"
                                               << "[]"
                                               << "-1";
    QTest::newRow("flag") << "cms_synctime"
                          << "true"
                          << "true";
    QTest::newRow("flag as text") << "cms_locked"
                                  << R"("true")"
                                  << "false";
    QTest::newRow("text") << "vtry_version"
                          << R"("10.0.2")"
                          << R"("10.0.2")";
    QTest::newRow("text of another type") << "serial_num"
                                          << "{}"
                                          << R"("")";
    QTest::newRow("text absent") << "lmd_version"
                                 << ""
                                 << R"("")";
    // This member belongs to the list itself, which uses it to remember ticks. The reader resets
    // it whatever the server sends, so a reply with "checked" set to true cannot tick a row.
    QTest::newRow("the list's own mark") << "checked"
                                         << "true"
                                         << "false";
    QTest::newRow("the list's own mark, absent") << "isCheckDisabled"
                                                 << ""
                                                 << "false";
}

// Builds a one-record reply around the member under test. For the first row the text becomes
// {"id": 3, "cookie": "secret", "zz": 1, "port": 5001}; the id checks that the neighbours survive,
// and the two foreign members have to be gone afterwards.
void tst_CMSRules::readerMembers()
{
    // Every record read has each member the list asks for, typed, and no other.
    QFETCH(QString, member);
    QFETCH(QString, given);
    QFETCH(QString, kept);
    QString record = QStringLiteral(R"({"id": 3, "cookie": "secret", "zz": 1)");
    // An empty text means the member is left out altogether, which is a different input from a
    // member of the wrong type. The closing brace is added outside this condition so both forms
    // are complete JSON.
    if (!given.isEmpty())
        record += QStringLiteral(R"(, "%1": %2)").arg(member, given);
    record += QLatin1Char('}');
    const QByteArray reply = QStringLiteral(R"({"slavecrv": [%1]})").arg(record).toUtf8();
    const Json::Value read = CMSServerListRules::ReadServerList(Parse(reply.constData()))["slavecrv"][0];
    // Compares the written JSON rather than a converted value. A call such as asInt could turn a
    // wrongly typed member into the expected number and hide that the kept type is wrong.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(read[member.toStdString()])), kept);
    QCOMPARE(read["id"].asInt(), 3);
    // Member names are gathered in a set, so the comparison with RecordFields works in both
    // directions: a foreign member left in the record fails it, and so does a listed member that
    // was not filled in.
    std::set<std::string> names;
    for (const std::string &name : read.getMemberNames())
        names.insert(name);
    QCOMPARE(names, CMSServerListRules::RecordFields());
}

// Reads one reply that mixes wrong types, entries that are no objects, and a wrong total, then two
// replies that go beyond the bounds. It complements readerMembers, which looks at a single member
// at a time.
void tst_CMSRules::readerTypesAndBounds()
{
    const Json::Value kept = CMSServerListRules::ReadServerList(Parse(
        R"({"slavecrv":[{"id":"7","name":5,"status":true,"enable":1,"failoverServer":-2,"volSpace":931.5,
                         "cookie":"secret","accessToken":"secret"}, 3, null, {"id":9}],"total":"x"})"));
    // The four entries contain two objects; 3 and null are dropped. The total is counted from what
    // is kept, giving 2, and the text "x" sent as "total" is not used.
    QCOMPARE(kept["total"].asInt(), 2);
    const Json::Value &first = kept["slavecrv"][0];
    QCOMPARE(first["id"].asInt(), 0);
    QCOMPARE(first["name"].asString(), std::string());
    // A boolean is not taken for a number: true would become 1, the code for a disabled server.
    // The other way round is accepted, as the next line shows, where the number 1 reads as an
    // enabled server.
    QCOMPARE(first["status"].asInt(), 0);
    QCOMPARE(first["enable"].asBool(), true);
    QCOMPARE(first["failoverServer"].asString(), std::string());
    // A fractional size is cut, not rounded: 931.5 gives 931.
    QCOMPARE(first["volSpace"].asInt(), 931);
    QCOMPARE(first["pkgStatus"].asInt(), -1);
    QVERIFY(!first.isMember("cookie") && !first.isMember("accessToken"));
    QCOMPARE(kept["slavecrv"][1]["id"].asInt(), 9);
    // Bounded: records, and texts (never cut inside a character).
    Json::Value many(Json::objectValue);
    // Fifty records more than the limit, each with a name of 3002 bytes whose last two bytes form
    // one character. The list must be cut at the limit and the names at their own bound.
    for (int i = 0; i < CMSServerListRules::kMaxServers + 50; ++i) {
        Json::Value record(Json::objectValue);
        record["id"] = i;
        record["name"] = std::string(3000, 'a') + "\xc3\xa9";
        many["slavecrv"].append(record);
    }
    const Json::Value cut = CMSServerListRules::ReadServerList(many);
    QCOMPARE(int(cut["slavecrv"].size()), CMSServerListRules::kMaxServers);
    QVERIFY(cut["slavecrv"][0]["name"].asString().size() <= size_t(CMSServerListRules::kMaxTextBytes));
    // A reply that is an array at the top level has no members to look up. The reader must answer
    // with an empty list instead of letting the JSON library throw.
    QVERIFY(CMSServerListRules::ReadServerList(Parse("[1,2]"))["slavecrv"].empty());
}

// The second column lists ids that may not appear in the id-to-row lookup. In most rows it is
// empty; it is used where two records share an id, so that no single row could stand for it.
void tst_CMSRules::readListRows_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QList<int>>("withoutRow");
    QTest::newRow("typed members")
        << R"({"slavecrv":[{"id":1,"name":"Alpha","ip":"10.0.0.1","port":5000,"status":3,"status_flags":2,
              "max_cam_num":64,"curr_cam_num":7,"curr_dev_num":8,"max_io_num":16,"curr_io_num":2,"volSpace":931.7,
              "slave_mode":1,"failoverStatus":1,"failoverReason":4,"failoverServerSts":5,"failover_pair_id":9,
              "recoverProgress":40,"volStatus":2,"pkgStatus":3,"useHttps":true,"enable":true,"cms_locked":true,
              "cms_masked":true,"cms_synctime":true,"serial_num":"S1","crv_model":"CRV-920","crvm_version":"7.2",
              "vtry_version":"10.0.1","lmd_version":"1.4","failoverServer":"20,21"}]})"
        << QList<int>{};
    QTest::newRow("members of another type, and none")
        << R"({"slavecrv":[{"id":"2","name":5,"ip":[],"status":true,"enable":1,"failoverServer":-2,
              "curr_cam_num":"7","vtry_version":10},{"id":3}]})"
        << QList<int>{};
    QTest::newRow("Farlink address, texts not ASCII")
        << R"({"slavecrv":[{"id":4,"name":"Ünïcode ÖST","ip":"１０.0.0.1","connectType":1,"farlinkId":"hub-7"}]})"
        << QList<int>{};
    // Id 5 appears twice. Both records still get their rows, but the lookup leaves 5 out because
    // it would have to choose between places 0 and 2; id 6 in between keeps its entry.
    QTest::newRow("one id twice")
        << R"({"slavecrv":[{"id":5,"name":"first"},{"id":6},{"id":5,"name":"second"}]})" << QList<int>{5};
}

// The list can be prepared in one call, ReadList, that yields kept records, compact rows, the
// lookup and the counts together. This holds that result against the separate functions, piece by
// piece, so the two ways of reading a reply cannot drift apart.
void tst_CMSRules::readListRows()
{
    // The rows the pool thread makes are what the list's own reading of each kept record makes.
    QFETCH(QString, reply);
    QFETCH(QList<int>, withoutRow);
    const Json::Value data = Parse(reply.toUtf8().constData());
    // The second argument is the record set kept before; none is given here, as on a first load.
    // The flag and the text are the counting mode (by status) and the filter, the same values
    // CountCategories gets below.
    const QSharedPointer<const CMSServerListRules::ListRead> read =
        CMSServerListRules::ReadList(data, QSharedPointer<const Json::Value>(), true, QString());
    QCOMPARE(*read->kept, CMSServerListRules::ReadServerList(data));
    const Json::Value &records = (*read->kept)["slavecrv"];
    QCOMPARE(read->rows.size(), size_t(records.size()));
    for (Json::ArrayIndex i = 0; i < records.size(); ++i) {
        const int id = records[i]["id"].asInt();
        QCOMPARE(read->rowOf.contains(id), !withoutRow.contains(id));
        if (!read->rowOf.contains(id))
            continue;
        QCOMPARE(read->rowOf.value(id), int(i));
        // RolesOfRow expands a compact row into the role map; it must equal what ItemRoles makes
        // of the same record, including defaults and sort keys, because the view reads these roles
        // whichever way the row was made.
        QCOMPARE(CMSServerListRules::RolesOfRow(read->rows[i]), CMSServerListRules::ItemRoles(records[i]));
    }
    QCOMPARE(read->counts, CMSServerListRules::CountCategories(records, true, QString()));
    // Compared with the records kept before.
    QVERIFY(CMSServerListRules::ReadList(data, read->kept, true, QString())->samePrevious);
    QVERIFY(!CMSServerListRules::ReadList(Parse(R"({"slavecrv":[]})"), read->kept, true, QString())->samePrevious);
}

// Feeds ItemRoles an object without any member, past the reader, so the defaults seen here are its
// own. Ids and texts are 0 and empty, while the pair id, progress, volume and package states are
// -1, as in the reader.
void tst_CMSRules::rolesWithDefaults()
{
    const QMap<int, QVariant> roles = CMSServerListRules::ItemRoles(Json::Value(Json::objectValue));
    QCOMPARE(roles.value(CMS_ROLE_ID).toInt(), 0);
    QCOMPARE(roles.value(CMS_ROLE_NAME).toString(), QString());
    QCOMPARE(roles.value(CMS_ROLE_FAILOVER_PAIR_ID).toInt(), -1);
    QCOMPARE(roles.value(CMS_ROLE_RECOVER_PROGRESS).toInt(), -1);
    QCOMPARE(roles.value(CMS_ROLE_VOL_STATUS).toInt(), -1);
    QCOMPARE(roles.value(CMS_ROLE_PKG_STATUS).toInt(), -1);
    QCOMPARE(roles.value(CMS_ROLE_HAS_FAILOVER_SERV).toBool(), false);
    // The cookie and the access token have role numbers, but records from the server list must not
    // fill them: the roles are absent from the map, not merely empty.
    QVERIFY(!roles.contains(CMS_ROLE_COOKIE) && !roles.contains(CMS_ROLE_ACCESS_TOKEN));
    const QMap<int, QVariant> farlink = CMSServerListRules::ItemRoles(
        Parse(R"({"id":4,"name":"Hub","ip":"10.0.0.9","connectType":1,"farlinkId":"hub","failoverServerSts":3,
                 "failoverServer":"20","vtry_version":"10.0"})"));
    QCOMPARE(farlink.value(BORV_SORT_ROLE_IP).toString(), QStringLiteral("1hub"));
    QCOMPARE(farlink.value(CMS_ROLE_PAIRED_SERV_STS).toInt(), 3);
    QCOMPARE(farlink.value(CMS_ROLE_HAS_FAILOVER_SERV).toBool(), true);
    // The name's sort key is folded to lower case, "Hub" to "hub", which is what makes the name
    // order in sortKeys independent of case.
    QCOMPARE(farlink.value(BORV_SORT_ROLE_NAME).toString(), QStringLiteral("hub"));
    // Partner ids that are no numbers are skipped; an empty text leaves the role invalid.
    QCOMPARE(CMSServerListRules::PartnerList(QStringLiteral("20,x,,21")).toList().size(), 2);
    QVERIFY(!CMSServerListRules::PartnerList(QString()).isValid());
}

// Each row gives a grouping, a filter text, the expected counts and the records of one entry. The
// counts are written in the order of the JSON member names, which is text order: that is why 3
// follows 22 in the status rows.
void tst_CMSRules::countsAndRecords_data()
{
    QTest::addColumn<bool>("byStatus");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("counts");  // key=count,... of the category
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("status, all") << true << "" << "-1=8,0=1,1=1,15=1,18=2,22=2,3=1" << "-1"
                                 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("status, failed over") << true << "" << "-1=8,0=1,1=1,15=1,18=2,22=2,3=1" << "18"
                                         << QList<int>{3, 8};
    QTest::newRow("status, others") << true << "" << "-1=8,0=1,1=1,15=1,18=2,22=2,3=1" << "22" << QList<int>{5, 7};
    // Status 19 has no entry of its own in the list. Record 4 is therefore counted and found under
    // 3, the entry for disconnected servers.
    QTest::newRow("status, disconnected holds 19") << true << "" << "-1=8,0=1,1=1,15=1,18=2,22=2,3=1" << "3"
                                                   << QList<int>{4};
    QTest::newRow("status, filter 10.0.0") << true << "10.0.0" << "-1=3,0=1,1=1,15=0,18=0,22=1,3=0" << "-1"
                                           << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("status, filter nothing") << true << "zzz" << "-1=0,0=0,1=0,15=0,18=0,22=0,3=0" << "0"
                                            << QList<int>{1};
    QTest::newRow("model, all") << false << "" << "-1=8,CRV-1600=2,CRV-420=2,CRV-920=4" << "CRV-920"
                                << QList<int>{1, 3, 7, 8};
    // Model entries are made from the records that pass the filter, so with "BRAVO" the models
    // without a match are missing, unlike the status entries, which stay at 0. The capital letters
    // also show that the filter ignores case.
    QTest::newRow("model, filter BRAVO") << false << "BRAVO" << "-1=1,CRV-1600=1" << "-1"
                                         << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
}

// Checks the three views of one data set together: the counts for the entries, the records of the
// chosen entry, and the same records given as places in the full list.
void tst_CMSRules::countsAndRecords()
{
    QFETCH(bool, byStatus);
    QFETCH(QString, filter);
    QFETCH(QString, counts);
    QFETCH(QString, entry);
    QFETCH(QList<int>, ids);
    const Json::Value records = FixtureRecords();
    const Json::Value result = CMSServerListRules::CountCategories(records, byStatus, filter);
    const Json::Value &categ = result[byStatus ? "recServ" : "model"];
    QStringList got;
    for (const std::string &key : categ.getMemberNames()) {
        got.append(QStringLiteral("%1=%2").arg(QString::fromStdString(key)).arg(categ[key].asInt()));
    }
    QCOMPARE(got.join(QLatin1Char(',')), counts);
    Json::Value params(Json::objectValue);
    // The entry is named by a number under "status" in one grouping and by a text under "model" in
    // the other. Passing the wrong type would look like an entry that is not there.
    if (byStatus) {
        params["status"] = entry.toInt();
    } else {
        params["model"] = entry.toStdString();
    }
    // The filter hides rows in the view; the records of an entry ignore it.
    const Json::Value listed = CMSServerListRules::RecordsOfEntry(records, byStatus, params, QStringLiteral("name,desc"));
    QList<int> gotIds;
    for (const Json::Value &record : listed["slavecrv"]) {
        gotIds.append(record["id"].asInt());
    }
    QCOMPARE(gotIds, ids);
    QCOMPARE(listed["sortInfo"].asString(), std::string("name,desc"));
    // The list's store takes the same records by their places.
    const Json::Value places = CMSServerListRules::PlacesOfEntry(records, byStatus, params, QStringLiteral("name,desc"));
    QCOMPARE(places["slavecrv"].size(), listed["slavecrv"].size());
    for (Json::ArrayIndex i = 0; i < places["slavecrv"].size(); ++i) {
        const Json::Value &place = places["slavecrv"][i];
        QCOMPARE(place.getMemberNames(), (std::vector<std::string>{"at", "id"}));
        // The position has to lead back to the identical record. For the failed-over entry, for
        // example, the places 2 and 7 hold the records with ids 3 and 8.
        QCOMPARE(records[place["at"].asUInt()], listed["slavecrv"][i]);
        QCOMPARE(place["id"].asInt(), ids.at(int(i)));
    }
    QCOMPARE(places["sortInfo"], listed["sortInfo"]);
}

// Covers the order of the entries for recording servers. Status keys follow a fixed order and not
// their numbers: 18 stands before 15, and a key outside that order, 7, goes to the end.
void tst_CMSRules::entryOrder()
{
    QStringList keys{"22", "15", "18", "3", "1", "0", "7"};
    // Stable sorting keeps keys that compare equal in the order they came in, so two keys without
    // a defined place would not swap from one refresh to the next.
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        return CMSServerListRules::CompareStatusKey(a.toStdString(), b.toStdString());
    });
    QCOMPARE(keys, (QStringList{"0", "1", "3", "18", "15", "22", "7"}));
    // Model keys compare by the number at their start, after leading blanks: 9 is below 10 here,
    // where a text comparison would put the blank first. A key without a leading number counts as
    // 0, hence -5 sorts before "CRV".
    QVERIFY(CMSServerListRules::CompareModelKey("9 small", " 10 big"));
    QVERIFY(CMSServerListRules::CompareModelKey("-5", "CRV"));
    QVERIFY(!CMSServerListRules::CompareModelKey("CRV-920", "CRV-1600"));  // both 0
}

// Sorts two rows by different keys. Id 2 is inserted first and id 1 is expected first in both
// ascending sorts, so a sort that does nothing is noticed.
void tst_CMSRules::sortKeys()
{
    // Versions sort as text: in ascending order 10.0 comes before 9.0.
    Rows rows({R"({"id":2,"name":"b","ip":"10.0.0.2","vtry_version":"9.0"})",
               R"({"id":1,"name":"A","ip":"9.0.0.1","vtry_version":"10.0"})"});
    rows.model.setSortRole(BORV_SORT_ROLE_VERSION);
    rows.model.sort(0, Qt::AscendingOrder);
    QCOMPARE(rows.At(0).data(CMS_ROLE_ID).toInt(), 1);
    rows.model.setSortRole(BORV_SORT_ROLE_IP);
    rows.model.sort(0, Qt::AscendingOrder);
    QCOMPARE(rows.At(0).data(CMS_ROLE_ID).toInt(), 1);  // 009.000.000.001 before 010.000.000.002
    rows.model.setSortRole(BORV_SORT_ROLE_NAME);
    rows.model.sort(0, Qt::DescendingOrder);
    // The names are "b" and "A". Compared by character code, "A" would come after "b" in
    // descending order as well, so this mainly pins the direction; rolesWithDefaults pins the
    // folding of the key itself.
    QCOMPARE(rows.At(0).data(CMS_ROLE_ID).toInt(), 2);  // "b" after "a", case folded
    // The stored sort setting is a text of field and direction. Its role is what the model is
    // given, so "version,desc" must lead to the version role used above.
    QCOMPARE(BorvSortInfo(QStringLiteral("version,desc")).GetRole(), int(BORV_SORT_ROLE_VERSION));
}

// The third row of the model is a server reached by its Farlink ID "hub". The text filter searches
// name and address and must not match that ID, so "hub" gives an empty result.
void tst_CMSRules::textFilter_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("address part") << "10.0" << QList<int>{1, 2};
    QTest::newRow("case ignored") << "ALPHA" << QList<int>{1};
    QTest::newRow("not the farlink id") << "hub" << QList<int>{};
    QTest::newRow("cleared") << "" << QList<int>{1, 2, 3};
}

// Applies two filter texts one after the other and reads the visible ids in view order.
void tst_CMSRules::textFilter()
{
    QFETCH(QString, keyword);
    QFETCH(QList<int>, shown);
    Rows rows({R"({"id":1,"name":"alpha","ip":"10.0.0.1"})", R"({"id":2,"name":"Beta","ip":"10.0.0.2"})",
               R"({"id":3,"name":"Gamma","ip":"192.168.0.3","connectType":1,"farlinkId":"hub"})"});
    CMSCategorySortProxyModel proxy(nullptr);
    proxy.setSourceModel(&rows.model);
    // First a text that hides all rows. The keyword under test then has to bring rows back, so the
    // "cleared" case proves that an emptied filter shows the three servers again and not just that
    // nothing was filtered.
    proxy.SetFilterText(QStringLiteral("nothing"));
    proxy.SetFilterText(keyword);
    QList<int> got;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        got.append(proxy.index(row, 0).data(CMS_ROLE_ID).toInt());
    }
    QCOMPARE(got, shown);
}

// Describes the state line of a list row: the record, which of the two lists it is in, whether the
// failover service runs, and the expected text and colour. An empty text means that no state is
// drawn, and the colour is then not looked at.
void tst_CMSRules::painterStates_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("recList");
    QTest::addColumn<bool>("service");
    QTest::addColumn<QString>("text");  // "" no state shown
    QTest::addColumn<int>("colour");
    const int grey = SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR;
    const int red = SKIN_GENERAL::STATUS_TEXT_RED_COLOR;
    const int orange = SKIN_GENERAL::ABNORMAL_ORANGE_COLOR;
    QTest::newRow("normal, nothing shown") << R"({"status":0})" << true << true << "" << 0;
    QTest::newRow("locked, recording list") << R"({"status":0,"cms_locked":true})" << true << true << "Locked" << grey;
    // The same locked record as in the row above, but in the list of failover servers: the lock is
    // a matter of recording servers and is not shown here.
    QTest::newRow("locked, failover list") << R"({"status":0,"cms_locked":true})" << false << true << "" << 0;
    QTest::newRow("disconnected") << R"({"status":3})" << true << true << "Disconnected" << red;
    QTest::newRow("failed over, partner healthy")
        << R"({"status":3,"failoverStatus":1,"failoverServerSts":0})" << true << true << "Failed over" << orange;
    QTest::newRow("failed over, partner in trouble")
        << R"({"status":3,"failoverStatus":1,"failoverServerSts":3})" << true << true << "Disconnected" << red;
    QTest::newRow("restoring 35")
        << R"({"status":0,"failoverStatus":2,"recoverProgress":35})" << true << true << "Failed over (35% restoring)"
        << orange;
    QTest::newRow("protected, service on")
        << R"({"status":0,"failoverServer":"20"})" << true << true << "Normal, Protected" << grey;
    // A server with a failover server assigned is "Normal, Protected" only while the failover
    // service is on. With the service off the assignment has no effect and the row reads "Normal";
    // it is still shown, unlike a plain normal server.
    QTest::newRow("protected, service off") << R"({"status":0,"failoverServer":"20"})" << true << false << "Normal"
                                            << grey;
    // The flags are bits and may be set together. 7 has the three lowest set and reads "Deleting",
    // 3 has the two lowest set and reads "Activating", so one text is chosen by rank instead of
    // being joined from several.
    QTest::newRow("deleting wins") << R"({"status":0,"status_flags":7})" << true << true << "Deleting" << grey;
    QTest::newRow("activating over disabling") << R"({"status":0,"status_flags":3})" << true << true << "Activating"
                                               << grey;
    // A more exact cause replaces the connection state: status 3 alone would read "Disconnected",
    // but the crashed volume is named. In the next row a package update likewise replaces the
    // "Disabled" of status 1.
    QTest::newRow("volume crashed") << R"({"status":3,"volStatus":2})" << true << true << "Volume crashed" << red;
    QTest::newRow("package updating") << R"({"status":1,"pkgStatus":5})" << true << true << "Package updating"
                                      << red;
}

// Builds a one-row model from the record and asks the delegate for its state text without
// painting.
void tst_CMSRules::painterStates()
{
    QFETCH(QString, record);
    QFETCH(bool, recList);
    QFETCH(bool, service);
    QFETCH(QString, text);
    QFETCH(int, colour);
    // The UTF-8 bytes are a temporary that lives until the end of this statement. That is long
    // enough because the constructor of Rows parses them before it returns; keeping the pointer
    // for later use would not be.
    Rows rows({record.toUtf8().constData()});
    const CMSServerDelegate::StateText state = CMSServerDelegate::GetStateText(rows.At(0), recList, service);
    QCOMPARE(state.shown, !text.isEmpty());
    if (state.shown) {
        QCOMPARE(state.text, text);
        QCOMPARE(state.colour, GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, colour));
    }
}

// Walks through seven hand-made rows for icons and the texts at the right of a list row. The
// indexes 0 to 6 used below are the positions in this list, so a record may be added at the end
// only.
void tst_CMSRules::painterIconsAndRightTexts()
{
    Rows rows({R"({"status":0,"volStatus":0})", R"({"status":15,"volStatus":0})", R"({"status":0})",
               R"({"status":3,"failoverStatus":4,"failoverReason":4,"volStatus":0})",
               R"({"status":0,"pkgStatus":3,"curr_dev_num":5,"max_cam_num":-1,"vtry_version":"9.1","volStatus":0})",
               R"({"status":0,"slave_mode":1,"volStatus":0})",
               R"({"status":0,"connectType":1,"farlinkId":"hub","ip":"10.0.0.1","port":5000,"volStatus":0})"});
    QCOMPARE(CMSServerDelegate::GetIconKey(rows.At(0)), int(SKIN_CMS::NORMAL_ICON_PATH));
    QCOMPARE(CMSServerDelegate::GetIconKey(rows.At(1)), int(SKIN_CMS::DISABLE_ICON_PATH));
    // A record without "volStatus" (-1) takes the error icon.
    QCOMPARE(CMSServerDelegate::GetIconKey(rows.At(2)), int(SKIN_CMS::ERROR_ICON_PATH));
    // The failover icon outranks the connection state: the server in this row has status 3, which
    // alone would call for an error.
    QCOMPARE(CMSServerDelegate::GetIconKey(rows.At(3)), int(SKIN_CMS::FAILOVER_ICON_PATH));
    const CMSServerDelegate::RightText manual = CMSServerDelegate::GetDescRightText(rows.At(3), true);
    // The reason and the link are separate parts of one line, because only the link reacts to the
    // mouse. The blank between them belongs to the reason text.
    QCOMPARE(manual.text, QStringLiteral("Reason: Manual Failover "));
    QCOMPARE(manual.link, QStringLiteral("(Stop Failover)"));
    QCOMPARE(CMSServerDelegate::GetTitleRightText(rows.At(3), true).text, QStringLiteral("Source: --"));  // no partner known
    const CMSServerDelegate::RightText devices = CMSServerDelegate::GetDescRightText(rows.At(4), true);
    QCOMPARE(devices.text, QStringLiteral("Devices: 0 / --"));
    QVERIFY(devices.link.isEmpty());
    QCOMPARE(CMSServerDelegate::GetTitleRightText(rows.At(4), true).text, QStringLiteral("9.1"));
    // In the list of failover servers the title names the protected server and the line below it
    // the reason. A standby that replaces nobody shows "--" for both.
    QCOMPARE(CMSServerDelegate::GetTitleRightText(rows.At(5), false).text, QStringLiteral("Protected Server: --"));
    QCOMPARE(CMSServerDelegate::GetDescRightText(rows.At(5), false).text, QStringLiteral("Reason: --"));
    QCOMPARE(CMSServerDelegate::GetDescText(rows.At(6)), QStringLiteral("hub"));
    // A title names the model in brackets, and only a model that is known.
    Rows titles({R"({"name":"Yard NVR","crv_model":"CRV-920"})", R"({"name":"OTP NVR","crv_model":""})",
                 R"({"name":"OTP NVR"})", R"({"name":"OTP NVR","crv_model":"  "})"});
    QCOMPARE(CMSServerDelegate::GetTitleText(titles.At(0)), QStringLiteral("Yard NVR [CRV-920]"));
    // An empty model, an absent one and one of blanks alone must all lead to the bare name.
    // Otherwise the title would end in a pair of empty brackets.
    for (int row = 1; row < 4; ++row) {
        QCOMPARE(CMSServerDelegate::GetTitleText(titles.At(row)), QStringLiteral("OTP NVR"));
    }
    // This record has neither address nor port. The line is still put together as address, colon
    // and port, with the port's default 0.
    QCOMPARE(CMSServerDelegate::GetDescText(rows.At(0)), QStringLiteral(":0"));
    QCOMPARE(CMSServerDelegate::GetExpValues(rows.At(0), 2).last(), QStringLiteral("2 server(s)"));
    // An index without a model reads empty values: no test holds for it.
    QVERIFY(!CMSAppUtil::IsFailoverNormalStatus(QModelIndex()));
    QVERIFY(!CMSAppUtil::IsNeedShowAlertIcon(QModelIndex(), true));
    QVERIFY(!CMSServerDelegate::IsDisplaySts(QModelIndex(), true));
}

// Under failover a recording server and its failover server name each other as their pair:
// every partner text of a row names the other server, never the row's own.
const char *const kPartnerServers =
    R"([{"id":6,"name":"Dock NVR","enable":true,"failoverServer":"20"},)"
    R"({"id":8,"name":"Yard NVR","enable":true,"failoverStatus":1,"failover_pair_id":20,"failoverServer":"20"},)"
    R"({"id":9,"name":"Office NVR","enable":true,"failoverStatus":2,"failover_pair_id":21,"failoverServer":"21"},)"
    R"({"id":11,"name":"Annex NVR","enable":true,"failoverStatus":4,"failover_pair_id":22,"failoverServer":"22"},)"
    R"({"id":20,"name":"Standby A","enable":true,"slave_mode":1,"failoverStatus":1,"failover_pair_id":8},)"
    R"({"id":21,"name":"Standby B","enable":true,"slave_mode":1,"failoverStatus":2,"failover_pair_id":9},)"
    R"({"id":22,"name":"Standby C","enable":true,"slave_mode":1,"failoverStatus":4,"failover_pair_id":11},)"
    R"({"id":23,"name":"Standby D","enable":true,"slave_mode":1}])";

// Each row gives a server record and the list it is shown in, then the text and the link at the
// right of its title, and the names of its partners. In the recording list the partners come from
// the record's own "failoverServer"; in the other list they are the servers that name this one.
void tst_CMSRules::partnerLookup_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("recServList");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("partners");
    QTest::newRow("normal") << R"({"id":6,"name":"Dock NVR","vtry_version":"9.0.1","failoverServer":"20"})" << true
                            << "9.0.1" << "" << QStringList{"Standby A"};
    // The value "-2" stands for every failover server. It expands to the four standbys of the
    // store, ids 20 to 23, while the recording servers 6, 8, 9 and 11 are left out.
    QTest::newRow("every failover server")
        << R"({"id":17,"name":"Port NVR","vtry_version":"9.0.1","failoverServer":"-2"})" << true << "9.0.1"
        << "" << QStringList{"Standby A", "Standby B", "Standby C", "Standby D"};
    QTest::newRow("failed over")
        << R"({"id":8,"name":"Yard NVR","status":3,"failoverStatus":1,"failover_pair_id":20,"failoverServer":"20"})"
        << true << "Source: " << "Standby A" << QStringList{"Standby A"};
    QTest::newRow("restoring")
        << R"({"id":9,"name":"Office NVR","failoverStatus":2,"failover_pair_id":21,"failoverServer":"21"})" << true
        << "Source: " << "Standby B" << QStringList{"Standby B"};
    QTest::newRow("manual failover")
        << R"({"id":11,"name":"Annex NVR","failoverStatus":4,"failover_pair_id":22,"failoverServer":"22"})" << true
        << "Source: " << "Standby C" << QStringList{"Standby C"};
    // The pair id 99 belongs to no known server. The title then ends in "--" without a link, and
    // the partner list still has its one entry, with an empty name.
    QTest::newRow("missing partner")
        << R"({"id":12,"name":"Roof NVR","failoverStatus":1,"failover_pair_id":99,"failoverServer":"99"})" << true
        << "Source: --" << "" << QStringList{""};
    // Two servers list standby 20 as theirs, Dock NVR (6) and Yard NVR (8), so both are partners.
    // The link names Yard NVR alone, since that is the pair under failover.
    QTest::newRow("standby failed over")
        << R"({"id":20,"name":"Standby A","slave_mode":1,"failoverStatus":1,"failover_pair_id":8})" << false
        << "Protected Server: " << "Yard NVR" << QStringList{"Dock NVR", "Yard NVR"};
    QTest::newRow("standby, manual failover")
        << R"({"id":22,"name":"Standby C","slave_mode":1,"failoverStatus":4,"failover_pair_id":11})" << false
        << "Protected Server: " << "Annex NVR" << QStringList{"Annex NVR"};
    QTest::newRow("standby idle") << R"({"id":23,"name":"Standby D","slave_mode":1})" << false
                                  << "Protected Server: --" << "" << QStringList{};
    QTest::newRow("standby, missing partner")
        << R"({"id":24,"name":"Standby E","slave_mode":1,"failoverStatus":1,"failover_pair_id":98})" << false
        << "Protected Server: --" << "" << QStringList{};
}

// Fills the global server list with kPartnerServers, collects the texts and names for one row,
// empties the list again and only then compares.
void tst_CMSRules::partnerLookup()
{
    QFETCH(QString, record);
    QFETCH(bool, recServList);
    QFETCH(QString, text);
    QFETCH(QString, link);
    QFETCH(QStringList, partners);
    BorvServerList *servers = GlobalStore::GetServerList();
    // A QByteArray is needed for the joining below: "+" cannot join two plain literals, while a
    // literal and a QByteArray give a QByteArray, which converts back to the pointer Parse takes.
    const QByteArray listed = kPartnerServers;
    servers->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, Parse(R"({"crvRecord":{"delData":{"data":[]},"updData":{"data":{"slavecrv":)" +
                                                          listed + "}}}}"));
    // Kept in a variable because the bytes are used twice, for the model here and again when the
    // record's "failoverServer" is read further down.
    const QByteArray row = record.toUtf8();
    Rows rows({row.constData()});
    const CMSServerDelegate::RightText right = CMSServerDelegate::GetTitleRightText(rows.At(0), recServList);
    QStringList names;
    if (recServList) {
        // PartnerList receives nothing but the ids, so the names it returns come from the global
        // server list filled above. This loop therefore has to run before that list is emptied.
        for (const QVariant &entry : CMSServerListRules::PartnerList(QString::fromStdString(JsonIn(Parse(row.constData()), "failoverServer", ""))).toList()) {
            names.append(entry.toMap().value(QStringLiteral("Name")).toString());
        }
    } else {
        Json::Value data;
        data["slavecrv"] = Parse(kPartnerServers);
        // The opposite lookup works on the data passed in, not on the global list: ProtectedMap
        // turns the records into an index from failover server to protected servers, and
        // ProtectedList reads one server's entries from it.
        const auto index = CMSServerListRules::ProtectedMap(data);
        for (const QVariant &entry : CMSServerListRules::ProtectedList(index, rows.At(0).data(CMS_ROLE_ID).toInt())) {
            names.append(entry.toMap().value(QStringLiteral("Name")).toString());
        }
    }
    // The servers are removed before the comparisons, because a failing QCOMPARE leaves the
    // function at once. The removal would then be skipped and the following data rows would start
    // with a filled list.
    servers->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE,
                                 Parse(R"({"crvRecord":{"delData":{"data":[{"id":6},{"id":8},{"id":9},{"id":11},{"id":20},)"
                                       R"({"id":21},{"id":22},{"id":23}]},"updData":{"data":{"slavecrv":[]}}}})"));
    QCOMPARE(right.text, text);
    QCOMPARE(right.link, link);
    QCOMPARE(names, partners);
}

// The right-hand lines of a row as wide as the Failover Server tab's list in a window that fills
// a full-HD screen at scale 2 (690 px) show whole, taking the room the title leaves; in a row too
// narrow for them the line is elided and its tooltip holds the whole line.
void tst_CMSRules::rightTextsWhole_data()
{
    // The last two columns hold the expected tooltip of the title's and the description's
    // right-hand text. Empty means that the text is drawn whole and has no tooltip.
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("recServList");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("titleTip");
    QTest::addColumn<QString>("descTip");
    QTest::newRow("standby failed over")
        << R"({"id":20,"name":"Standby A","crv_model":"CRV-1600","slave_mode":1,"status":0,"failoverStatus":1,)"
           R"("failover_pair_id":8,"failoverReason":1,"ip":"10.0.6.40","port":5000,"volStatus":0})"
        << false << 690 << "" << "";
    QTest::newRow("standby, manual failover")
        << R"({"id":22,"name":"Standby C","crv_model":"CRV-920","slave_mode":1,"status":0,"failoverStatus":4,)"
           R"("failover_pair_id":11,"failoverReason":4,"ip":"10.0.6.42","port":5000,"volStatus":0})"
        << false << 690 << "" << "";
    QTest::newRow("recording server, manual failover")
        << R"({"id":11,"name":"Annex NVR","crv_model":"CRV-920","status":3,"failoverStatus":4,)"
           R"("failover_pair_id":22,"failoverReason":4,"ip":"10.0.6.16","port":5000,"volStatus":0})"
        << true << 690 << "" << "";
    // Two things make this row too tight: a long name on the left and 600 px instead of 690. Both
    // right-hand lines are then cut, and each tooltip must give the line as a whole, with the link
    // text joined to the reason.
    QTest::newRow("too narrow: elided with the whole line as tooltip")
        << R"({"id":22,"name":"Standby C of the north building's second floor","crv_model":"CRV-920","slave_mode":1,)"
           R"("status":0,"failoverStatus":4,"failover_pair_id":11,"failoverReason":4,"ip":"10.0.6.42","port":5000,)"
           R"("volStatus":0})"
        << false << 600 << "Protected Server: Annex NVR" << "Reason: Manual Failover (Stop Failover)";
}

// Paints one row into an image and then asks the delegate for tooltips at the two right-hand
// texts. The painting comes first, because the delegate notes while painting which texts it had to
// cut.
void tst_CMSRules::rightTextsWhole()
{
    QFETCH(QString, record);
    QFETCH(bool, recServList);
    QFETCH(int, width);
    QFETCH(QString, titleTip);
    QFETCH(QString, descTip);
    BorvServerList *servers = GlobalStore::GetServerList();
    const QByteArray listed = kPartnerServers;
    servers->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, Parse(R"({"crvRecord":{"delData":{"data":[]},"updData":{"data":{"slavecrv":)" +
                                                          listed + "}}}}"));
    const bool failoverService = GlobalStore::GetAppsStatus()->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER);
    // The failover service is switched on, since the texts of a row depend on it. The former value
    // is kept above and written back before the comparisons, so a failure does not leave it
    // changed.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    const QByteArray row = record.toUtf8();
    Rows rows({row.constData()});
    BorvListView view;
    view.setModel(&rows.model);
    CMSServerDelegate delegate(&view, recServList);
    view.setItemDelegate(&delegate);
    view.resize(width + 20, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QStyleOptionViewItem option;
    // Takes font, palette and state from the real viewport, as the view does when it paints. The
    // rectangle is replaced afterwards by the row under test, 68 px high.
    option.initFrom(view.viewport());
    option.rect = QRect(0, 0, width, 68);
    QImage image(width, 68, QImage::Format_ARGB32);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the rest of the function goes on.
        QPainter painter(&image);
        painter.setFont(option.font);
        delegate.paint(&painter, option, rows.At(0));
    }
    // Sends a tooltip request for a point just inside the right edge of the given rectangle and
    // returns the text that appears, or an empty one when none does.
    const auto tipAt = [&](const QRect &line) -> QString {
        const QPoint pos(line.right() - 2, line.center().y());
        QHelpEvent event(QEvent::ToolTip, pos, view.viewport()->mapToGlobal(pos));
        QToolTip::hideText();
        // The tip hides on a timer of its own.
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000)) {
            // An earlier tip that does not disappear within five seconds would be taken for the
            // answer to this request. A telling text is returned instead, which no data row
            // expects, so the comparison fails with the reason in view.
            return QStringLiteral("(the earlier tip stays)");
        }
        delegate.helpEvent(&event, &view, option, rows.At(0));
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QRect titleRight = delegate.GetTitleRightRect(option, rows.At(0));
    const QRect descRight = delegate.GetDescRightRect(option, rows.At(0));
    const QString titleShown = tipAt(titleRight.adjusted(0, 0, -titleRight.width() / 2, 0));
    const QString descShown = tipAt(descRight.adjusted(0, 0, -descRight.width() / 2, 0));
    if (titleTip.isEmpty()) {
        // Nothing of the row is cut: no elision tooltip at all.
        QCOMPARE(delegate.GetTooltipEntryCount(), 0);
    }
    // Service state first, comparisons second, for the same reason as with the server list: a
    // failed comparison returns at once.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, failoverService);
    QCOMPARE(titleShown, titleTip);
    QCOMPARE(descShown, descTip);
    servers->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE,
                                 Parse(R"({"crvRecord":{"delData":{"data":[{"id":6},{"id":8},{"id":9},{"id":11},{"id":20},)"
                                       R"({"id":21},{"id":22},{"id":23}]},"updData":{"data":{"slavecrv":[]}}}})"));
}

// Drives the clickable parts of a row by hand. A click counts when press and release hit the same
// part of the same row, and the delegate knows the parts by the areas it recorded during the last
// painting.
void tst_CMSRules::partsPressAndRelease()
{
    Rows rows({R"({"id":1,"status":3,"failoverStatus":4,"failover_pair_id":20,"failoverServer":"20,21"})",
               R"({"id":2,"status":3,"failoverStatus":4,"failover_pair_id":21})"});
    // There is no view behind this delegate: painting goes to an image and mouse events are passed
    // to HandleCustomBtn directly, with positions in the image's coordinates.
    CMSServerDelegate delegate(nullptr, true);
    QSignalSpy stop(&delegate, &CMSServerDelegate::SigStopFailover);
    QSignalSpy serv(&delegate, &CMSServerDelegate::SigServClicked);
    // Paint both rows so that their parts have hit areas.
    QImage image(900, 200, QImage::Format_ARGB32);
    // One painter serves the whole function, including the repaint after the partners become known
    // and the narrow row at the end.
    QPainter painter(&image);
    for (int row = 0; row < 2; ++row) {
        QStyleOptionViewItem option;
        // The rows are drawn one below the other, 68 px each, as in a real list. Their parts must
        // not overlap, since the test later tells the link of row 0 from that of row 1 by
        // position.
        option.rect = QRect(0, row * 68, 900, 68);
        delegate.paint(&painter, option, rows.At(row));
    }
    // The partners are unknown to the server list: no source link, "--" in its place.
    QVERIFY(delegate.GetHitRect(CMS_BTN_TITLE_RIGHT_SERV, rows.At(0)).isEmpty());
    QCOMPARE(CMSServerDelegate::GetTitleRightText(rows.At(0), true).text, QStringLiteral("Source: --"));
    // Known: the source link names the partner as it was before the failover.
    GlobalStore::GetServerList()->SlotWebSocketUpdate(
        WS_CMD_CRV_UPDATE,
        Parse(R"({"crvRecord":{"delData":{"data":[]},"updData":{"data":{"slavecrv":[)"
                  R"({"id":20,"name":"Standby A","enable":true,"slave_mode":1},)"
                  R"({"id":21,"name":"Standby B","enable":true,"slave_mode":1}]}}}})"));
    QCOMPARE(CMSServerDelegate::GetTitleRightText(rows.At(0), true).link, QStringLiteral("Standby A"));
    // The rows are painted a second time because the hit areas date from the last painting: the
    // source link did not exist while the partners were unknown.
    for (int row = 0; row < 2; ++row) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, row * 68, 900, 68);
        delegate.paint(&painter, option, rows.At(row));
    }
    const QRect link0 = delegate.GetHitRect(CMS_BTN_STOP_FAILOVER, rows.At(0));
    const QRect link1 = delegate.GetHitRect(CMS_BTN_STOP_FAILOVER, rows.At(1));
    const QRect source0 = delegate.GetHitRect(CMS_BTN_TITLE_RIGHT_SERV, rows.At(0));
    QVERIFY(!link0.isEmpty() && !link1.isEmpty() && !source0.isEmpty());
    QVERIFY(!delegate.GetHitRect(CMS_BTN_STATUS_ICON, rows.At(0)).isEmpty());
    // Press on row 0's link, release on row 1's: nothing.
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, rows.At(0), link0.center());
    QCOMPARE(delegate.GetBtnState(CMS_BTN_STOP_FAILOVER), CMSServerDelegate::kBtnPressed);
    // Between the press on one row and the release on the other the pressed state is dropped. The
    // release then finds nothing pressed and must not report a stop for row 1.
    delegate.ClearCustomBtnStatus();
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, rows.At(1), link1.center());
    QCOMPARE(stop.count(), 0);
    // Press and release outside the link: nothing.
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, rows.At(0), link0.center());
    // A release beside the link ends the press. The release on the link that follows has no press
    // of its own any more and must not count, so dragging away cancels the click.
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, rows.At(0), QPoint(1, 1));
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, rows.At(0), link0.center());
    QCOMPARE(stop.count(), 0);
    // Both on the same link: one stop with the row's own id.
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, rows.At(0), link0.center());
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, rows.At(0), link0.center());
    QCOMPARE(stop.count(), 1);
    // The signal carries the id of the row's own server, 1, and not that of its partner 20:
    // failover is stopped for the failed-over server.
    QCOMPARE(stop.at(0).at(0).toInt(), 1);
    QVERIFY(delegate.IsShowHandCursor());
    // The source link names the partner.
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, rows.At(0), source0.center());
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, rows.At(0), source0.center());
    QCOMPARE(serv.count(), 1);
    // For the source link it is the other way round. The signal names the partner, here 20 from
    // "failover_pair_id", so that the window can jump to that server.
    QCOMPARE(serv.at(0).at(0).toInt(), 20);
    QCOMPARE(CMSServerDelegate::GetTableRowServId(rows.At(0), true, 2), 0);  // no partner array here
    // In a row as narrow as the smallest window's, of a server whose name fills the title line, the
    // stop link keeps its whole text (the reason before it is elided): its part is as wide as in
    // the wide row, at the right end.
    Rows named({R"({"id":1,"name":"Annex NVR of the north building, second floor, east wing","status":3,)"
                R"("failoverStatus":4,"failover_pair_id":20,"failoverServer":"20,21"})"});
    QStyleOptionViewItem narrow;
    narrow.rect = QRect(0, 0, 690, 68);
    // The delegate collects one tooltip entry per cut text. Taking the number before the narrow
    // painting lets the check below ask for the two new entries without counting those of the
    // earlier rows.
    const int tips = delegate.GetTooltipEntryCount();
    delegate.paint(&painter, narrow, named.At(0));
    QCOMPARE(delegate.GetTooltipEntryCount(), tips + 2);  // the elided title's and reason's tooltips
    const QRect cut = delegate.GetHitRect(CMS_BTN_STOP_FAILOVER, named.At(0));
    // Equal widths in a 900 px and a 690 px row mean that the link was not shortened. The room it
    // needs is taken from the reason in front of it, because a cut link could not be read or hit
    // properly.
    QCOMPARE(cut.width(), link0.width());
    QVERIFY(cut.right() < 690 && cut.left() > 690 / 2);
    // The two standbys were added to the global list in this function; without the reset the
    // following tests would find them there.
    GlobalStore::GetServerList()->Reset();
}

// Lists the tabs of the window in their order for each role. The failover add-on adds two tabs to
// a host, between the recording servers and the migration; other roles have the same two tabs with
// and without it.
void tst_CMSRules::tabsPerRole_data()
{
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<bool>("quillet");
    QTest::addColumn<bool>("addon");
    QTest::addColumn<QList<int>>("tabs");
    using R = CMSWindowRules;
    QTest::newRow("host, add-on off") << true << false << false
                                      << QList<int>{R::TAB_REC_SERVER, R::TAB_MIGRATION, R::TAB_ADVANCED};
    QTest::newRow("host, add-on on") << true << false << true
                                     << QList<int>{R::TAB_REC_SERVER, R::TAB_FAILOVER_SERVER,
                                                   R::TAB_FAILOVER_SETTING, R::TAB_MIGRATION, R::TAB_ADVANCED};
    // A quillet set up as host is not treated as one: IsHost combines both flags, and the result
    // is the short list of tabs that a paired or unpaired server gets as well.
    QTest::newRow("quillet host") << true << true << true << QList<int>{R::TAB_SERVER, R::TAB_ADVANCED};
    QTest::newRow("paired or unpaired") << false << false << true << QList<int>{R::TAB_SERVER, R::TAB_ADVANCED};
}

void tst_CMSRules::tabsPerRole()
{
    QFETCH(bool, cmsHost);
    QFETCH(bool, quillet);
    QFETCH(bool, addon);
    QFETCH(QList<int>, tabs);
    QList<int> got;
    // Two steps as in the window: IsHost decides on the role, Tabs turns it into the ordered list.
    // The enum values go into a list of int so that they can be compared with the data column.
    for (CMSWindowRules::Tab tab : CMSWindowRules::Tabs(CMSWindowRules::IsHost(cmsHost, quillet), addon)) {
        got.append(tab);
    }
    QCOMPARE(got, tabs);
}

// A shortcut names either a server by "itemId" or a whole tab by "tabInfo". The rows show which of
// the two decides, and what happens when a member is absent or of another type.
void tst_CMSRules::shortcutTab_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<bool>("recTab");
    QTest::newRow("no server, tabInfo 1") << R"({"itemId":-1,"tabInfo":1})" << false;
    QTest::newRow("no server, tabInfo missing") << R"({"itemId":-1})" << true;
    QTest::newRow("no server, tabInfo 0") << R"({"tabInfo":0})" << true;
    // Once a server is named, its kind decides and "tabInfo" is not looked at: a failover server
    // opens the failover tab even with 0, and in the next row a recording server opens the
    // recording tab even with 1.
    QTest::newRow("failover server whatever tabInfo") << R"({"itemId":20,"tabInfo":0})" << false;
    QTest::newRow("recording server") << R"({"itemId":3,"tabInfo":1})" << true;
    // Both members are texts here. Neither is converted, so the shortcut names no server and no
    // tab, and the recording tab is used as for an empty one.
    QTest::newRow("itemId of another type") << R"({"itemId":"20","tabInfo":"1"})" << true;
}

void tst_CMSRules::shortcutTab()
{
    QFETCH(QString, param);
    QFETCH(bool, recTab);
    // Replaces the lookup in the server list: ids from 20 up count as failover servers and lower
    // ones as recording servers. Passing a function keeps the rule free of any store.
    const auto slaveMode = [](int id) { return id >= 20 ? 1 : 0; };
    QCOMPARE(CMSWindowRules::IsRecserverTabShortcut(Parse(param.toUtf8().constData()), slaveMode), recTab);
}

// ---- Failover settings ---------------------------------------------------------------------

namespace {

// A complete policy record with its ten members, used as the loaded state by several tests. The
// disconnection time is in seconds, so the page shows these 300 as 5 minutes.
const char kPolicy[] = R"({"blEnableAutoFailover":true,"disconTm":300,"checkStorageErr":true,"storageErrCond":1,
    "checkVTRYPkgSts":true,"checkVTRYUninstall":true,"checkVTRYDisable":false,"blEnableAutoRestore":true,
    "camCap":1,"synRecording":false})";

// Reads the whole text of the bar's status line, as the label itself may show a shortened one when
// the bar is narrow.
QString StatusText(BorvBottomBar *bar)
{
    return bar->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

}  // namespace

// Each row gives a loaded record, what the page shows for it and the members of the record it
// would save. The last column may name a part of the members; those it leaves out are not
// compared.
void tst_CMSRules::failoverPolicy_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<int>("storageIndex");
    // The package field holds two modes: 0 stands for "checkVTRYUninstall" and 1 for
    // "checkVTRYDisable", as the first two rows show. An empty list means that neither is ticked.
    QTest::addColumn<QList<int>>("package");
    QTest::addColumn<QString>("saved");
    QTest::newRow("whole minutes") << QString(kPolicy) << "5" << 1 << QList<int>{0}
                                   << R"({"disconTm":300,"storageErrCond":1,"camCap":1,"checkVTRYUninstall":true,"checkVTRYDisable":false})";
    // 90 s shows as 1 minute (the remainder dropped) and saves back as 60 s.
    QTest::newRow("seconds dropped") << R"({"disconTm":90,"checkVTRYDisable":true})" << "1" << 0 << QList<int>{1}
                                     << R"({"disconTm":60,"checkVTRYUninstall":false,"checkVTRYDisable":true})";
    // An unknown condition selects no entry and saves 0.
    QTest::newRow("unknown storage condition") << R"({"disconTm":600,"storageErrCond":2,"camCap":7})" << "10" << -1
                                               << QList<int>{} << R"({"storageErrCond":0,"camCap":0})";
    // Nothing is converted from another type: the text "600" becomes 0 minutes, "yes" is no tick,
    // and 1.5 selects the first function. The duration 0 is shown as it is, and saving it is
    // refused elsewhere.
    QTest::newRow("members of other types") << R"({"disconTm":"600","blEnableAutoFailover":"yes","camCap":1.5})" << "0"
                                            << 0 << QList<int>{}
                                            << R"({"disconTm":0,"blEnableAutoFailover":false,"camCap":0})";
    // A reply without a record gives the page its empty state instead of keeping what was there or
    // failing.
    QTest::newRow("missing record") << "null" << "0" << 0 << QList<int>{}
                                    << R"({"blEnableAutoFailover":false,"synRecording":false})";
}

// Loads a record into a fresh page, compares the visible fields and then exports the record again,
// so both directions of the conversion are covered.
void tst_CMSRules::failoverPolicy()
{
    QFETCH(QString, loaded);
    QFETCH(QString, duration);
    QFETCH(int, storageIndex);
    QFETCH(QList<int>, package);
    QFETCH(QString, saved);
    CMSFailoverSettingWidget page;
    page.ShowRecord(Parse(loaded.toUtf8().constData()));
    QCOMPARE(page.GetDurationField()->text(), duration);
    QCOMPARE(page.GetStorageCombo()->currentIndex(), storageIndex);
    QCOMPARE(page.GetPackageField()->GetSelectedModes(), package);
    // Loading makes the shown state the unchanged one. This holds for 90 seconds too, which export
    // as 60: the page compares with what it shows, so opening and closing it does not count as a
    // change.
    QVERIFY(!page.IsDirty());
    const Json::Value record = page.ExportRecord();
    // The export holds the ten members of the policy however few were loaded. The server therefore
    // receives a full record, even after loading null.
    QCOMPARE(int(record.size()), 10);
    const Json::Value expected = Parse(saved.toUtf8().constData());
    for (const std::string &key : expected.getMemberNames()) {
        QVERIFY2(record[key] == expected[key], key.c_str());
    }
}

// Automatic failover governs the controls below it, and each of the two condition boxes
// additionally governs its own field. A field can be used only when both its box and the main one
// are ticked.
void tst_CMSRules::failoverEnabling_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("storage");
    QTest::addColumn<bool>("package");
    // Enabled: duration, storage box, storage combo, package box, package field, automatic stop.
    QTest::addColumn<QList<bool>>("enabled");
    QTest::newRow("off") << false << true << true << QList<bool>{false, false, false, false, false, false};
    QTest::newRow("on, both conditions") << true << true << true << QList<bool>{true, true, true, true, true, true};
    QTest::newRow("on, no storage") << true << false << true << QList<bool>{true, true, false, true, true, true};
    QTest::newRow("on, no package") << true << true << false << QList<bool>{true, true, true, true, false, true};
}

// Sets the three boxes, then compares the enabled state of six controls in the order given with
// the data column.
void tst_CMSRules::failoverEnabling()
{
    QFETCH(bool, automatic);
    QFETCH(bool, storage);
    QFETCH(bool, package);
    QFETCH(QList<bool>, enabled);
    CMSFailoverSettingWidget page;
    // The main box first gets the opposite value. Setting a box to the state it already has emits
    // no signal, so without this step the rows that match the initial state would not run the
    // enabling rules at all.
    page.GetAutoFailoverBox()->setChecked(!automatic);
    page.GetStorageBox()->setChecked(storage);
    page.GetPackageBox()->setChecked(package);
    // Through the box, as the user does: turning it off and on again.
    page.GetAutoFailoverBox()->setChecked(automatic);
    const QList<bool> got{page.GetDurationField()->isEnabled(), page.GetStorageBox()->isEnabled(),
                          page.GetStorageCombo()->isEnabled(),  page.GetPackageBox()->isEnabled(),
                          page.GetPackageField()->isEnabled(),  page.GetAutoRestoreBox()->isEnabled()};
    QCOMPARE(got, enabled);
    // These two do not belong to automatic failover and have to stay usable in each of the four
    // combinations.
    QVERIFY(page.GetFunctionCombo()->isEnabled());
    QVERIFY(page.GetFailbackBox()->isEnabled());
}

// Goes through the ways a save can end before anything is sent: no change, an illegal duration,
// and finally a legal change that does go out. The mask signal serves as the sign of a request.
void tst_CMSRules::failoverSaveGuards()
{
    CMSFailoverSettingWidget page;
    page.ShowRecord(Parse(kPolicy));
    QSignalSpy masks(&page, &CMSFailoverSettingWidget::SigMaskAll);
    // Nothing changed: the warning, nothing sent.
    page.SaveSetting();
    QCOMPARE(masks.count(), 0);
    QCOMPARE(StatusText(page.GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
    // A duration outside 1 to 60 is never saved.
    for (const char *text : {"0", "61", ""}) {
        // Each of the texts differs from the loaded 5, so the page is changed and the first guard
        // no longer applies. What holds the save back here is the legality of the field: 0 lies
        // below the range, 61 above it, and the empty text is no number.
        page.GetDurationField()->setText(QString::fromLatin1(text));
        page.GetDurationField()->Validate();
        page.SaveSetting();
        QCOMPARE(masks.count(), 0);
    }
    page.GetDurationField()->setText(QStringLiteral("60"));
    QCOMPARE(page.GetDurationField()->Validate(), REASON_NONE);
    // "All abnormalities" ticks both package conditions.
    page.GetPackageField()->GetMenu()->SlotClickModeAll();
    const Json::Value record = page.ExportRecord();
    QCOMPARE(record["checkVTRYUninstall"].asBool(), true);
    QCOMPARE(record["checkVTRYDisable"].asBool(), true);
    // The upper limit itself is legal: 60 minutes are exported as 60 * 60 = 3600 seconds.
    QCOMPARE(record["disconTm"].asInt(), 3600);
    page.SaveSetting();
    QCOMPARE(masks.count(), 1);
    QCOMPARE(masks.at(0).at(0).toBool(), false);
    // Every key is sent, whatever enables its control.
    page.GetAutoFailoverBox()->setChecked(false);
    // The storage field is disabled now, yet its value 1 is still exported. Switching automatic
    // failover off and saving thus does not lose the settings below it.
    QCOMPARE(page.ExportRecord()["storageErrCond"].asInt(), 1);
}

// Feeds the reply handlers directly. A failed load or save must leave the edited state as it is; a
// passed save makes it the new unchanged state.
void tst_CMSRules::failoverFailuresCommitNothing()
{
    CMSFailoverSettingWidget page;
    page.ShowRecord(Parse(kPolicy));
    // The loaded policy has "synRecording" false, so this tick is the user's change that the
    // failures below must not touch.
    page.GetFailbackBox()->setChecked(true);
    QVERIFY(page.IsDirty());
    QSignalSpy unmasks(&page, &CMSFailoverSettingWidget::SigUnmaskAll);
    const Json::Value failure = Parse(R"({"success":false,"error":{"code":117}})");
    page.LoadCallback(false, failure, Json::Value(), {});
    QVERIFY(page.IsDirty());
    QVERIFY(page.GetFailbackBox()->isChecked());
    page.SaveCallback(false, failure, Json::Value(), {});
    QVERIFY(page.IsDirty());
    // One unmask per reply, failed or not. Without it on failure the page would stay covered and
    // the user could not try again.
    QCOMPARE(unmasks.count(), 2);
    page.SaveCallback(true, Json::Value(), Json::Value(), {});
    QVERIFY(!page.IsDirty());
    QCOMPARE(StatusText(page.GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_setting_applied));
    page.GetFailbackBox()->setChecked(false);
    // Going back now restores the ticked box: the saved state has replaced the loaded one. Had the
    // save not been taken over, the box would return to the false of the loaded policy.
    page.Revert();
    QVERIFY(page.GetFailbackBox()->isChecked());
}

// The first column is a small script of comma-separated steps: "import none" or "import 20" sets
// the field from ids, "tick 20" and "untick 20" work the entry in its menu. An empty script leaves
// the field as it was set up.
void tst_CMSRules::failoverServerField_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allChecked");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<bool>("serversEnabled");
    // The kit's entries start ticked: a new server is protected by all failover servers.
    QTest::newRow("new field") << "" << "All Servers" << true << "-2,20,21,22" << false;
    QTest::newRow("all checked") << "import none,tick -2" << "All Servers" << true << "-2,20,21,22" << false;
    // Unticking the "all" entry clears the others as well. The field does not return to a former
    // choice, and the single servers can be ticked again.
    QTest::newRow("all then unchecked") << "import none,tick -2,untick -2" << "None" << false << "" << true;
    QTest::newRow("two servers") << "import none,tick 20,tick 22" << "North FO,South FO" << false << "20,22" << true;
    QTest::newRow("none") << "import none" << "None" << false << "" << true;
    QTest::newRow("import of all") << "import -2" << "All Servers" << true << "-2,20,21,22" << false;
    QTest::newRow("import of one") << "import 21" << "East FO" << false << "21" << true;
}

// Sets up a field with the "all" entry -2 and three servers, runs the script and compares text,
// selection and enabling.
void tst_CMSRules::failoverServerField()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(bool, allChecked);
    QFETCH(QString, numbers);
    QFETCH(bool, serversEnabled);
    FailoverServerMultiSelectField field;
    field.resize(300, 28);
    field.AddAllServer(-2, StrTable::LoadStr(StrTable::vtry_centralized_all_servers));
    field.MenuAddSeparator();
    field.AddServer(20, QStringLiteral("North FO"));
    field.AddServer(21, QStringLiteral("East FO"));
    field.AddServer(22, QStringLiteral("South FO"));
    field.Setup();
    // Skipping empty parts makes the empty script run no step at all. Otherwise it would give one
    // empty step, for which the second word read below does not exist.
    for (const QString &step : action.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(QLatin1Char(' '));
        if (parts[0] == QLatin1String("import")) {
            field.Import(parts[1] == QLatin1String("none") ? QList<int>() : QList<int>{parts[1].toInt()});
        } else {
            field.GetMenu()->GetModeBtn(parts[1].toInt())->setChecked(parts[0] == QLatin1String("tick"));
        }
    }
    QCOMPARE(field.GetFieldText(), text);
    QCOMPARE(field.IsAllServerChecked(), allChecked);
    QList<int> selected = field.GetSelectedModes();
    // The selection is sorted before it is compared, so the result does not depend on the order in
    // which the entries were ticked. -2 comes first.
    std::sort(selected.begin(), selected.end());
    QStringList got;
    for (int value : selected) {
        got.append(QString::number(value));
    }
    QCOMPARE(got.join(QLatin1Char(',')), numbers);
    // While "all" is ticked the single entries are ticked and locked, so that the selection cannot
    // say "all" and lack one server at the same time.
    for (int id : {20, 21, 22}) {
        QCOMPARE(field.GetMenu()->GetModeBtn(id)->isEnabled(), serversEnabled);
    }
}

// ---- Found-server record, one-time-code window ----------------------------------------------

void tst_CMSRules::recordFromSearch()
{
    // Reads a search reply with the member names the search uses, for instance "crvModel" and
    // "cms_sync_time", which differ partly from those of the server list.
    const CrvRecord full = CrvRecord::FromSearch(Parse(
        R"({"camCnt":4,"camMaxNum":40,"cmsMode":3,"cms_masked":true,"cms_sync_time":true,"crvModel":"CRV-920",
            "httpsPort":5001,"ip":"10.0.8.11","mac":"aa","name":"Lab","port":5000,"sambaEnabled":true,"version":"9.0"})"));
    QCOMPARE(full.cmsMode, 3);
    QCOMPARE(full.port, 5000);
    QCOMPARE(full.httpsPort, 5001);
    QCOMPARE(full.camCnt, 4);
    QCOMPARE(full.camMaxNum, 40);
    // The reply has no member for the lock, yet it is set: a found server starts with it on, and
    // the empty reply below gives the same. A default-constructed record has it off.
    QVERIFY(full.cmsMasked && full.cmsSyncTime && full.sambaEnabled && full.cmsLocked && !full.checked);
    QCOMPARE(full.name, QStringLiteral("Lab"));
    // The name is stored twice. Verification and renaming later change "name", while "hostName"
    // keeps what the search found.
    QCOMPARE(full.hostName, QStringLiteral("Lab"));
    QCOMPARE(full.authState, 0);
    // Missing members and members of other types read as the defaults.
    const CrvRecord empty = CrvRecord::FromSearch(Parse(R"({"port":"5000","name":7,"cmsMode":true,"ip":["x"]})"));
    QCOMPARE(empty.cmsMode, -1);
    QCOMPARE(empty.port, -1);
    QCOMPARE(empty.camCnt, -1);
    QVERIFY(empty.name.isEmpty() && empty.ip.isEmpty());
    QVERIFY(empty.cmsLocked);
    QVERIFY(!empty.cmsMasked);
    // A record made without a search differs in two defaults, unlocked and mode 0 instead of
    // locked and -1. Code that builds records by hand has to set these itself.
    const CrvRecord plain;
    QVERIFY(!plain.cmsLocked);
    QCOMPARE(plain.cmsMode, 0);
    // Carried in a QVariant.
    const QVariant carried = QVariant::fromValue(full);
    QCOMPARE(carried.value<CrvRecord>().ip, QStringLiteral("10.0.8.11"));
}

// A verification reply gives a connection status and the server's own name. The status becomes the
// record's state, as in the status table: 0 gives 1, 10 gives -4, and a missing or wrongly typed
// one gives -1.
void tst_CMSRules::verifyRecord_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("authState");
    QTest::addColumn<QString>("name");
    QTest::newRow("no status, no name") << "{}" << -1 << "";
    QTest::newRow("passed") << R"({"status":0,"name":"Given"})" << 1 << "Given";
    QTest::newRow("not an administrator") << R"({"status":10,"name":"X"})" << -4 << "X";
    QTest::newRow("status of another type") << R"({"status":"0","name":false})" << -1 << "";
}

// Applies one reply to a found record together with the credentials used for it. The name from the
// reply replaces the found one even when it is empty, which is why the found name has to survive
// in "hostName".
void tst_CMSRules::verifyRecord()
{
    QFETCH(QString, reply);
    QFETCH(int, authState);
    QFETCH(QString, name);
    CrvRecord record = CrvRecord::FromSearch(Parse(R"({"name":"Found"})"));
    CMSAppUtil::HandleVerifyRecord(record, Parse(reply.toUtf8().constData()), QStringLiteral("ops"),
                                   QStringLiteral("pw"));
    QCOMPARE(record.authState, authState);
    QCOMPARE(record.name, name);
    QCOMPARE(record.hostName, QStringLiteral("Found"));
    QCOMPARE(record.account, QStringLiteral("ops"));
    QCOMPARE(record.password, QStringLiteral("pw"));
}

// A one-time code has 6 digits, or 8 for a recovery-length code; 5, 7 and none are refused. The
// columns separate what was typed, what the field takes over and whether a submit follows.
void tst_CMSRules::otpCodeField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("submitted");
    QTest::newRow("six digits") << "123456" << "123456" << true;
    QTest::newRow("eight digits") << "12345678" << "12345678" << true;
    QTest::newRow("seven digits") << "1234567" << "1234567" << false;
    QTest::newRow("five digits") << "12345" << "12345" << false;
    // Of the eleven characters typed, the letters are dropped and the digits up to the eighth are
    // taken: 1 to 8 stay and the 9 no longer fits. The result has a legal length and is submitted.
    QTest::newRow("letters and a ninth digit") << "12a345678b9" << "12345678" << true;
    QTest::newRow("empty") << "" << "" << false;
}

// Types a code into a shown window, submits it, answers with a refusal where it was sent, and
// closes the window by its cancel path.
void tst_CMSRules::otpCodeField()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, submitted);
    // Created on the heap because the window deletes itself when it is cancelled; one on the stack
    // would be destroyed twice.
    auto *win = new CMSOtpVerifyWin;
    win->show();
    QSignalSpy submits(win, &CMSOtpVerifyWin::SigSubmitOtp);
    win->GetCodeField()->setFocus();
    // Key presses pass the field's input rules character by character, as for a user. Setting the
    // text in one go would not show that letters are dropped while typing.
    QTest::keyClicks(win->GetCodeField(), typed);
    QCOMPARE(win->GetOtpCode(), shown);
    QCOMPARE(win->GetCodeField()->echoMode(), QLineEdit::Password);
    win->SlotSave();
    QCOMPARE(submits.count(), submitted ? 1 : 0);
    // The window covers itself while the code is on its way, and only then. A refused length must
    // leave it usable.
    QCOMPARE(win->IsMasking(), submitted);
    if (submitted) {
        // A refused code: the mask goes and the window waits for another one.
        win->SlotSaveDone(false);
        QVERIFY(!win->IsMasking());
        QVERIFY(win->isVisible());
    }
    QPointer<CMSOtpVerifyWin> alive(win);
    QSignalSpy cancels(win, &CMSOtpVerifyWin::SigCancelOtp);
    win->SlotCancel();
    QCOMPARE(cancels.count(), 1);
    // Deletion is posted as an event. Sending these events here carries it out at once instead of
    // waiting for the event loop, and the guarded pointer shows that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(alive.isNull());
}

// Two login codes have an error text of their own. 403 has none since it is the request for a code
// and not an error, and neither has 0, a reply without such a code.
void tst_CMSRules::otpErrorTexts()
{
    QCOMPARE(CMSOtpVerifyWin::ErrOtpText(404), StrTable::LoadStr(StrTable::login_otp_wrong_code));
    QCOMPARE(CMSOtpVerifyWin::ErrOtpText(406), StrTable::LoadStr(StrTable::cms_otp_enforced));
    QVERIFY(CMSOtpVerifyWin::ErrOtpText(403).isEmpty());
    QVERIFY(CMSOtpVerifyWin::ErrOtpText(0).isEmpty());
}

// ---- Settings pages ---------------------------------------------------------------------------

namespace {

// Two proper servers and a third whose id, name and port have the wrong types. The third one is
// there for the duplicate check and the name list, which have to cope with such a record.
const char kList[] = R"({"slavecrv":[{"id":3,"name":"Lobby NVR","ip":"192.168.10.31","port":5000},
    {"id":5,"name":"Warehouse NVR","ip":"192.168.10.32","port":5001},{"id":"9","name":7,"ip":"10.0.0.9","port":"80"}]})";

// A found server of the search fixtures' shapes.
CrvRecord Found(const QString &name, const QString &ip, int cmsMode, const QString &version = QStringLiteral("9.0.0-1000"),
                int port = 5000)
{
    // Only the members a case needs are set; the others keep the defaults of a fresh record, so it
    // is unlocked, unverified and unticked.
    CrvRecord record;
    record.name = name;
    record.ip = ip;
    record.cmsMode = cmsMode;
    record.version = version;
    record.port = port;
    // The second port follows the first by one: 5000 gives 5001. The duplicate check looks at
    // both, so found servers relate to kList in the same way throughout.
    record.httpsPort = port + 1;
    record.crvModel = QStringLiteral("CRV-920");
    return record;
}

// A page manager in its window, as the add wizard and the edit window hold it.
struct Pages
{
    // An id of 0 makes the pages of the add wizard, another id those of the edit window for that
    // server of kList. The name is the edited server's current one, which the name check then does
    // not count as taken.
    explicit Pages(int crvId = 0, const QString &name = QString(), int slaveMode = 0)
        : mgr(&window, slaveMode, Parse(kList), crvId, name)
    {
        info = mgr.GetInfoPage(&window);
        adv = mgr.GetAdvPage(&window);
    }
    // The window is declared before the manager because the manager receives its address on
    // construction. Members are destroyed in the opposite order, so the window outlives the
    // manager as well.
    BorvWindow window;
    CMSPageMgr mgr;
    CMSPageInfo *info = nullptr;
    CMSPageAdv *adv = nullptr;
};

}  // namespace

// The failover servers a recording server may choose (the store's list and the page's field) and
// the tab a server's shortcut opens stay the same whatever state a recording server and its
// standby are in: each server is read from its own record.
void tst_CMSRules::failoverChoices_data()
{
    // Each row is the JSON of one recording server and its standby, in one of the states a
    // failover passes through. The expected choices are the same for all rows and therefore have
    // no column.
    QTest::addColumn<QString>("pair");
    QTest::newRow("normal") << R"({"id":8,"name":"Yard NVR","enable":true,"failoverServer":"20"},)"
                               R"({"id":20,"name":"Standby A","enable":true,"slave_mode":1})";
    // The number stands in both records, and arg() replaces each occurrence of %1, so the server
    // and its standby get the same failover state.
    for (int status : {1, 2, 4}) {
        const QString pair = QStringLiteral(
            R"({"id":8,"name":"Yard NVR","enable":true,"failoverStatus":%1,"failover_pair_id":20,"failoverServer":"20"},)"
            R"({"id":20,"name":"Standby A","enable":true,"slave_mode":1,"failoverStatus":%1,"failover_pair_id":8})").arg(status);
        QTest::newRow(status == 1 ? "failed over" : status == 2 ? "restoring" : "manual failover") << pair;
    }
    QTest::newRow("missing partner")
        << R"({"id":8,"name":"Yard NVR","enable":true,"failoverStatus":1,"failover_pair_id":99,"failoverServer":"99"},)"
           R"({"id":20,"name":"Standby A","enable":true,"slave_mode":1})";
}

// Collects the offered failover servers from the store and from the page, and the tab each of the
// two shortcuts opens, before it clears the store and compares.
void tst_CMSRules::failoverChoices()
{
    QFETCH(QString, pair);
    BorvServerList *servers = GlobalStore::GetServerList();
    // Two more failover servers join the pair. Number 25 is disabled and is nevertheless expected
    // in both lists: being switched off does not take a server out of the choice.
    const QByteArray listed = "[" + pair.toUtf8() +
                              R"(,{"id":23,"name":"Standby D","enable":true,"slave_mode":1},)"
                              R"({"id":25,"name":"Standby F","enable":false,"slave_mode":1}])";
    servers->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, Parse(R"({"crvRecord":{"delData":{"data":[]},"updData":{"data":{"slavecrv":)" +
                                                          listed + "}}}}"));
    QStringList stored;
    for (const BorvServerInfo &info : servers->GetOriFailoverList()) {
        stored.append(QStringLiteral("%1 %2").arg(info.GetCrvId()).arg(info.GetName()));
    }
    QStringList offered;
    {
        // The pages live in a block so that they and their menu are gone before the store changes
        // below.
        Pages pages(8, QStringLiteral("Yard NVR"));
        BorvMultiSelectMenu *menu = pages.adv->GetFailoverField()->GetMenu();
        for (int value : menu->GetOriginModes()) {
            offered.append(QStringLiteral("%1 %2").arg(value).arg(menu->GetModeBtn(value)->text()));
        }
    }
    // The two shortcuts carry a "tabInfo" that points to the wrong tab on purpose. The server's
    // kind in the store has to win: 8 is a recording server, 20 a failover server.
    const bool recordingTab = CMSWidget::IsRecserverTabShortcut(Parse(R"({"itemId":8,"tabInfo":1})"));
    const bool standbyTab = CMSWidget::IsRecserverTabShortcut(Parse(R"({"itemId":20,"tabInfo":0})"));
    servers->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE,
                                 Parse(R"({"crvRecord":{"delData":{"data":[{"id":8},{"id":20},{"id":23},{"id":25}]},)"
                                       R"("updData":{"data":{"slavecrv":[]}}}})"));
    const QStringList standbys{"20 Standby A", "23 Standby D", "25 Standby F"};
    QCOMPARE(stored, standbys);
    QCOMPARE(offered, QStringList{"-2 All Servers"} + standbys);
    QVERIFY(recordingTab);
    QVERIFY(!standbyTab);
}

// Follows the content of the two pages through export, import and export again. The JSON texts are
// compared as a whole, so a value of the right content but the wrong type fails too.
void tst_CMSRules::pageImportExport()
{
    Pages pages;
    Json::Value out(Json::objectValue);
    pages.info->Export(out);
    pages.adv->Export(out);
    // What a new server is saved with when nothing was typed. Port, id and camera count are texts,
    // with "-1" for an unknown camera count, while the connection type is a number and the flags
    // are real booleans.
    const Json::Value defaults = Parse(R"({"slavecrvName":"","slavecrvModel":"","slavecrvPort":"5000","slavecrvVersion":"",
        "slavecrvId":"","slavecrvIP":"","slavecrvEnable":"1","slavecrvCamCnt":"-1","adminUsername":"admin","adminPasswd":"",
        "farlinkId":"","connectType":0,"useHttps":false,"cms_locked":true,"cms_masked":true,"failoverServer":"-2"})");
    QCOMPARE(VTRYJson::Write(out), VTRYJson::Write(defaults));
    // The port is read as a number and sent as the text; hidden texts come back unchanged;
    // members of other types read as the defaults.
    pages.info->Import(Parse(R"({"slavecrvId":7,"slavecrvEnable":"0","slavecrvVersion":"9.0","slavecrvModel":"CRV-920",
        "slavecrvCamCnt":12,"connectType":1,"useHttps":true,"adminUsername":"ops","slavecrvIP":"10.0.0.7",
        "slavecrvName":"Seven","slavecrvPort":5001,"farlinkId":"seven-fl"})"));
    // The flag given as text reads as false. The ids 21 and 20 match no entry of this page, whose
    // servers come from the store, and the empty part and the "x" are no ids, so the field ends up
    // with nothing ticked and exports an empty text.
    pages.adv->Import(Parse(R"({"cms_locked":false,"cms_masked":"yes","failoverServer":"21,,x,20"})"));
    out = Json::Value(Json::objectValue);
    pages.info->Export(out);
    pages.adv->Export(out);
    const Json::Value imported = Parse(R"({"slavecrvName":"Seven","slavecrvModel":"CRV-920","slavecrvPort":"5001",
        "slavecrvVersion":"9.0","slavecrvId":"7","slavecrvIP":"10.0.0.7","slavecrvEnable":"0","slavecrvCamCnt":"12",
        "adminUsername":"ops","adminPasswd":"","farlinkId":"seven-fl","connectType":1,"useHttps":true,
        "cms_locked":false,"cms_masked":false,"failoverServer":""})");
    QCOMPARE(VTRYJson::Write(out), VTRYJson::Write(imported));
    // The import expects numbers for these members, so the texts "7" and "5001" are refused and 0
    // takes their place. The export turns the 0 into a text again.
    pages.info->Import(Parse(R"({"slavecrvId":"7","slavecrvPort":"5001","slavecrvCamCnt":null,"connectType":"1"})"));
    out = Json::Value(Json::objectValue);
    pages.info->Export(out);
    QCOMPARE(out["slavecrvId"].asString(), std::string("0"));
    QCOMPARE(out["slavecrvPort"].asString(), std::string("0"));
    QCOMPARE(out["slavecrvCamCnt"].asString(), std::string("0"));
    QCOMPARE(out["connectType"].asInt(), 0);
    // A found server becomes page content.
    CrvRecord found = CrvRecord::FromSearch(Parse(R"({"name":"Lab","ip":"10.0.8.11","port":5000,"version":"9.0",
        "crvModel":"CRV-920","camCnt":4,"cms_masked":true})"));
    // Choosing a server in the search result fills the pages in one step. Its lock flag is true
    // because each found record has it, and the user name is the preset one, as the search cannot
    // know it.
    pages.mgr.SetSearchCrvRecord(found);
    out = Json::Value(Json::objectValue);
    pages.info->Export(out);
    pages.adv->Export(out);
    QCOMPARE(out["slavecrvName"].asString(), std::string("Lab"));
    QCOMPARE(out["slavecrvPort"].asString(), std::string("5000"));
    QCOMPARE(out["slavecrvCamCnt"].asString(), std::string("4"));
    QCOMPARE(out["cms_locked"].asBool(), true);
    QCOMPARE(out["cms_masked"].asBool(), true);
    QCOMPARE(out["adminUsername"].asString(), std::string("admin"));
}

// Contrasts the add form with the edit form. The first sends the password as typed; the second
// treats an empty field as "unchanged" and leaves the member out, so the stored password is not
// overwritten with nothing.
void tst_CMSRules::passwordNeverShown()
{
    // Adding: the typed password is sent, even an empty one.
    Pages adding;
    Json::Value out(Json::objectValue);
    adding.info->Export(out);
    QVERIFY(out.isMember("adminPasswd"));
    // Editing: a loaded password never reaches the field and is never sent back; an empty field
    // keeps the stored one, a typed one is sent.
    Pages editing(3, QStringLiteral("Lobby NVR"));
    // The reply carries a password although the page must not use one. It may appear neither in
    // the field nor in the export, and it must not make the page count as changed.
    editing.mgr.LoadCallback(true, Parse(R"({"slavecrvId":3,"slavecrvName":"Lobby NVR","slavecrvIP":"192.168.10.31",
        "slavecrvPort":5000,"adminUsername":"admin","adminPasswd":"leaked"})"), Json::Value(), {});
    QVERIFY(editing.mgr.IsLoaded());
    QVERIFY(editing.info->GetPasswordEdit()->text().isEmpty());
    QVERIFY(!editing.mgr.IsDirty());
    out = Json::Value(Json::objectValue);
    editing.info->Export(out);
    QVERIFY(!out.isMember("adminPasswd"));
    // SecretNames tells which members of a request must not be written to a log. Without a
    // password in the request there is nothing to name.
    QVERIFY(CMSPageMgr::SecretNames(out).isEmpty());
    editing.info->GetPasswordEdit()->setText(QStringLiteral("new-pw"));
    QVERIFY(editing.mgr.IsDirty());
    out = Json::Value(Json::objectValue);
    editing.info->Export(out);
    QCOMPARE(out["adminPasswd"].asString(), std::string("new-pw"));
    QCOMPARE(CMSPageMgr::SecretNames(out), QList<std::string>{"adminPasswd"});
}

// The connection type decides which fields count: 0 asks for address and port, 1 for the Farlink
// ID. In the second row the ID is filled in, but type 0 does not accept it in place of the
// address.
void tst_CMSRules::legalityPerConnType_data()
{
    QTest::addColumn<int>("connType");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("farlink");
    QTest::addColumn<bool>("legal");
    QTest::newRow("address") << 0 << "10.0.7.10" << "5000" << "" << true;
    QTest::newRow("address missing") << 0 << "" << "5000" << "fl" << false;
    // Port numbers have 16 bits, so 70000 lies beyond the highest one, 65535.
    QTest::newRow("port out of range") << 0 << "10.0.7.10" << "70000" << "" << false;
    QTest::newRow("host name") << 0 << "nvr-7.local" << "5000" << "" << true;
    // Farlink ID: the hidden address and port are not asked for.
    QTest::newRow("farlink, no address") << 1 << "" << "" << "hub-fl" << true;
    QTest::newRow("farlink missing") << 1 << "10.0.7.10" << "5000" << "" << false;
}

// Fills both sets of fields whatever the type, so it can be seen that the hidden ones neither
// block the page nor lose their content.
void tst_CMSRules::legalityPerConnType()
{
    QFETCH(int, connType);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, farlink);
    QFETCH(bool, legal);
    Pages pages;
    pages.window.show();
    // An empty name is illegal by itself. With a proper one in place the result depends on the
    // connection fields alone.
    pages.info->GetNameEdit()->setText(QStringLiteral("New NVR"));
    pages.info->GetConnTypeCombo()->setCurrentIndex(connType);
    pages.info->GetIpEdit()->setText(ip);
    pages.info->GetPortEdit()->setText(port);
    pages.info->GetFarlinkEdit()->setText(farlink);
    QCOMPARE(pages.info->GetIpEdit()->isHidden(), connType == 1);
    QCOMPARE(pages.info->GetFarlinkEdit()->isHidden(), connType == 0);
    // The fields have to be checked before IsLegal is asked; this also brings those up to date
    // that were set by code and not by typing.
    pages.mgr.Validate();
    QCOMPARE(pages.mgr.IsLegal(), legal);
    // Hidden fields keep their values and are still exported.
    Json::Value out(Json::objectValue);
    pages.info->Export(out);
    QCOMPARE(QString::fromStdString(out["slavecrvIP"].asString()), ip);
    QCOMPARE(out["connectType"].asInt(), connType);
}

// A server counts as known when an entry has the same address and one of the two given ports. The
// id in the first column is left out of the comparison, so an edited server does not collide with
// itself.
void tst_CMSRules::duplicatesAndNames_data()
{
    QTest::addColumn<int>("exceptId");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("otherPort");
    QTest::addColumn<bool>("exists");
    QTest::newRow("same address and port") << 0 << "192.168.10.31" << 5000 << 5001 << true;
    QTest::newRow("the other port") << 0 << "192.168.10.32" << 443 << 5001 << true;
    QTest::newRow("excepted id") << 3 << "192.168.10.31" << 5000 << 5001 << false;
    QTest::newRow("other address") << 0 << "192.168.10.33" << 5000 << 5001 << false;
    // The third entry of kList has this address but its port as the text "80", which does not read
    // as a port number. The number 80 therefore finds no match.
    QTest::newRow("members of other types") << 0 << "10.0.0.9" << 80 << 80 << false;
}

// Asks a manager with kList and one with no list at all; a null list must mean "nothing exists
// yet" and not an error.
void tst_CMSRules::duplicatesAndNames()
{
    QFETCH(int, exceptId);
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(int, otherPort);
    QFETCH(bool, exists);
    BorvWindow window;
    CMSPageMgr mgr(&window, 0, Parse(kList), 0, QString());
    QCOMPARE(mgr.IsCrvExist(exceptId, ip, port, otherPort), exists);
    CMSPageMgr empty(&window, 0, Json::Value(), 0, QString());
    QVERIFY(!empty.IsCrvExist(exceptId, ip, port, otherPort));
    // The names are collected without the one given, so the edited server may keep its name. The
    // third entry contributes an empty text, because its name is a number.
    QCOMPARE(mgr.GetRecServerNameList(QStringLiteral("Lobby NVR")), (QStringList{"Warehouse NVR", ""}));
    QVERIFY(empty.GetRecServerNameList(QString()).isEmpty());
}

// Runs the name rules in the edit form of "Lobby NVR" and then the duplicate rule once more in the
// add form.
void tst_CMSRules::nameField()
{
    Pages editing(3, QStringLiteral("Lobby NVR"));
    BorvLineEdit *name = editing.info->GetNameEdit();
    // Its own name is allowed, another server's is not, and the comparison minds case, so
    // "warehouse nvr" passes. A leading blank, a slash, an empty name and 33 characters are
    // refused. The batch edit form, in contrast, ignores case when it looks for taken names.
    const QList<QPair<QString, bool>> cases{{"Lobby NVR", true},   {"Warehouse NVR", false}, {"warehouse nvr", true},
                                            {" Lead", false},      {"Bad/Name", false},     {QString(), false},
                                            {QString(33, 'a'), false}};
    for (const auto &c : cases) {
        name->setText(c.first);
        QVERIFY2((name->Validate() == REASON_NONE) == c.second, qPrintable(c.first));
    }
    Pages adding;
    adding.info->GetNameEdit()->setText(QStringLiteral("Lobby NVR"));
    // In the add form no name is the server's own, so the same "Lobby NVR" is now a duplicate, and
    // the check gives that as its reason.
    QCOMPARE(adding.info->GetNameEdit()->Validate(), REASON_DUPLICATE);
}

// Gives the message for a reply to the connection test, empty when the test passed. Rows 2 and 3
// are successes as well: a reply without a status, and a login that still needs a one-time code.
void tst_CMSRules::testReplyErrors_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("text");
    QTest::newRow("passed") << true << R"({"status":0})" << "";
    QTest::newRow("no status") << true << "{}" << "";
    // Status 2 means the login was refused, but login code 403 says that merely the one-time code
    // is missing. The code is asked for when saving, so this is not reported here. Without the
    // login code the same status is an error.
    QTest::newRow("one-time code later") << true << R"({"status":2,"loginCode":403})" << "";
    QTest::newRow("unauthorized") << true << R"({"status":2})" << CMSAppUtil::ConnStatus2ErrMsg(2);
    QTest::newRow("not an administrator") << true << R"({"status":10})" << CMSAppUtil::ConnStatus2ErrMsg(10);
    QTest::newRow("status 12") << true << R"({"status":12})" << CMSAppUtil::ConnStatus2ErrMsg(12);
    // The login code excuses status 2 and no other: an incompatible server, status 15, is reported
    // even when it also asks for a code.
    QTest::newRow("status 15") << true << R"({"status":15,"loginCode":403})" << CMSAppUtil::ConnStatus2ErrMsg(15);
    QTest::newRow("unreachable") << false << R"({"success":false,"error":{"code":417}})"
                                 << "Failed to connect to the server [New NVR].";
    QTest::newRow("other code") << false << R"({"success":false,"error":{"code":105}})"
                                << StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(105)));
}

// The name is set first because the message for an unreachable server, code 417, contains it.
// Other codes go through the common table of error texts.
void tst_CMSRules::testReplyErrors()
{
    QFETCH(bool, success);
    QFETCH(QString, reply);
    QFETCH(QString, text);
    Pages pages;
    pages.info->GetNameEdit()->setText(QStringLiteral("New NVR"));
    QCOMPARE(pages.info->GetErrString(success, Parse(reply.toUtf8().constData())), text);
}

// Several reasons may apply to one found server, and the rows fix which is shown: the version
// before the lock, the lock before a switched-off central management, and the duplicate last. -1
// stands for a server that can be added.
void tst_CMSRules::errMsgOrder_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("cmsMode");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("text");
    QTest::addColumn<bool>("canEnable");
    QTest::newRow("addable") << "9.0.0-1000" << 1 << "10.0.8.11" << -1 << false;
    // The version comes first, even for a locked duplicate.
    QTest::newRow("incompatible, locked, duplicate") << "8.2.9" << 4 << "192.168.10.31" << int(StrTable::cms_err_incompatible)
                                                     << false;
    QTest::newRow("locked duplicate") << "9.0.0-1000" << 4 << "192.168.10.31" << int(StrTable::cms_err_locked) << false;
    // This server is also a duplicate by address, yet the message says it is disabled, and it can
    // be enabled from here. The last column is true in this row alone: it needs mode 3 and a
    // matching version, as the next row shows with 9.1.
    QTest::newRow("disabled") << "9.0.0-1000" << 3 << "192.168.10.31" << int(StrTable::cms_err_cms_disabled) << true;
    QTest::newRow("incompatible, disabled") << "9.1" << 3 << "10.0.8.11" << int(StrTable::cms_err_incompatible) << false;
    QTest::newRow("duplicate") << "9.0.0-1000" << 1 << "192.168.10.31" << int(StrTable::cms_err_duplicate) << false;
}

// Builds the record by hand and asks for its message and whether enabling may be offered.
void tst_CMSRules::errMsgOrder()
{
    QFETCH(QString, version);
    QFETCH(int, cmsMode);
    QFETCH(QString, ip);
    QFETCH(int, text);
    QFETCH(bool, canEnable);
    // The versions are compared with the one of this host, which is set for the test and cleared
    // at the end. The ports below match the first entry of kList, so the address alone decides on
    // a duplicate.
    GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.0.0-1000"));
    BorvWindow window;
    CMSPageMgr mgr(&window, 0, Parse(kList), 0, QString());
    CrvRecord record;
    record.version = version;
    record.cmsMode = cmsMode;
    record.ip = ip;
    record.port = 5000;
    record.httpsPort = 5001;
    QCOMPARE(mgr.GetErrMsg(record), text < 0 ? QString() : StrTable::LoadStr(StrTable::StringID(text)));
    QCOMPARE(CMSPageMgr::IsCMSCanEnable(record), canEnable);
    GlobalStore::GetGlobalInfo()->SetVntVersion(QString());
}

// A next id of -1 marks the last page. A recording server goes on to the advanced page; for a
// failover server the first page is also the last.
void tst_CMSRules::wizardRoutes_data()
{
    QTest::addColumn<int>("slaveMode");
    QTest::addColumn<int>("nextId");
    QTest::newRow("recording server") << 0 << 1;
    QTest::newRow("failover server") << 1 << -1;
}

// Takes the add wizard through its first page and through both results of a save, for each kind of
// server.
void tst_CMSRules::wizardRoutes()
{
    QFETCH(int, slaveMode);
    QFETCH(int, nextId);
    QPointer<CMSAddWizard> wizard = new CMSAddWizard(slaveMode, Parse(kList));
    auto *first = qobject_cast<CMSWizardPageInfo *>(wizard->GetPage(CMS_PAGE_INFO));
    QVERIFY(first);
    QVERIFY(wizard->GetPage(CMS_PAGE_ADV));
    QCOMPARE(first->NextId(), nextId);
    QCOMPARE(wizard->GetPage(CMS_PAGE_ADV)->NextId(), -1);
    // Illegal fields: the wizard stays and says so; nothing is tested.
    QCOMPARE(first->ValidatePage(), VALIDATE_INVALID);
    first->GetContentPage()->GetNameEdit()->setText(QStringLiteral("New NVR"));
    first->GetContentPage()->GetIpEdit()->setText(QStringLiteral("10.0.7.10"));
    // With legal fields the answer is "pending" and not "pass": the connection test has to reply
    // first, and the wizard moves on when it does.
    QCOMPARE(first->ValidatePage(), VALIDATE_PENDING);
    // The advanced page is part of the save in both modes.
    const Json::Value params = wizard->GetPageMgr()->ExportAllPageData();
    // In the failover route the user does not see the advanced page, but its members are in the
    // request all the same.
    QVERIFY(params.isMember("cms_locked") && params.isMember("failoverServer"));
    QCOMPARE(params["slaveMode"].asInt(), slaveMode);
    // A failed save keeps the wizard; a passed one closes it.
    QSignalSpy saved(wizard.data(), &CMSAddWizard::SigSaveSuccess);
    wizard->SlotSaveDone(false);
    // A failed save must neither report success nor close the wizard, so that the user can correct
    // the input and try again.
    QCOMPARE(saved.count(), 0);
    QVERIFY(!wizard.isNull());
    wizard->show();
    wizard->SlotSaveDone(true);
    QCOMPARE(saved.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(wizard.isNull());
}

// Checks a request with two secrets: its members, the names reported as secret, and the text meant
// for the log.
void tst_CMSRules::saveParamsOtpOnce()
{
    Pages pages;
    pages.info->GetPasswordEdit()->setText(QStringLiteral("s3cret"));
    pages.mgr.SetOtp(QStringLiteral("123456"));
    const Json::Value first = pages.mgr.ExportAllPageData();
    QCOMPARE(first["otpCode"].asString(), std::string("123456"));
    QCOMPARE(CMSPageMgr::SecretNames(first), (QList<std::string>{"adminPasswd", "otpCode"}));
    // The log text is searched for the two values and also for the word "otpCode": the code's
    // member is left out as a whole, so not even its presence is written down.
    const std::string logged = CMSPageMgr::LoggableParams(first);
    QVERIFY(logged.find("s3cret") == std::string::npos);
    QVERIFY(logged.find("123456") == std::string::npos);
    QVERIFY(logged.find("otpCode") == std::string::npos);
    // The code goes with one save only.
    QVERIFY(pages.mgr.GetOtp().isEmpty());
    QVERIFY(!pages.mgr.ExportAllPageData().isMember("otpCode"));
}

// The server answers a save with a login code when the remote login needs a second step. 403 opens
// the window for the code, 404 and 406 go to the open window as errors, and other codes do
// neither.
void tst_CMSRules::otpFlow_data()
{
    QTest::addColumn<int>("loginCode");
    QTest::addColumn<bool>("window");
    QTest::addColumn<int>("errOtp");
    QTest::newRow("code asked for") << 403 << true << 0;
    QTest::newRow("wrong code") << 404 << false << 404;
    QTest::newRow("2-step not set up") << 406 << false << 406;
    QTest::newRow("other login code") << 401 << false << 0;
    QTest::newRow("no login code") << 0 << false << 0;
}

// Gives the manager a failed save and watches three signals: the window being opened, an error for
// it, and the end of the save. A second, successful reply must then close the window.
void tst_CMSRules::otpFlow()
{
    QFETCH(int, loginCode);
    QFETCH(bool, window);
    QFETCH(int, errOtp);
    Pages pages;
    pages.window.show();
    QSignalSpy opened(&pages.mgr, &CMSPageMgr::SigOtpWinOpened);
    QSignalSpy errors(&pages.mgr, &CMSPageMgr::SigErrOtp);
    QSignalSpy done(&pages.mgr, &CMSPageMgr::SigSaveDone);
    Json::Value sent(Json::objectValue);
    sent["slavecrvName"] = "Sent Name";
    Json::Value reply = Parse(R"({"success":false,"error":{"code":400,"errors":{}}})");
    if (loginCode) {
        // The login code sits two levels down, at error, errors, loginCode. For the row with 0 the
        // member is left out, since a reply without it is the case meant there.
        reply["error"]["errors"]["loginCode"] = loginCode;
    }
    pages.mgr.SaveCallback(false, reply, sent, {});
    QCOMPARE(opened.count(), window ? 1 : 0);
    QCOMPARE(errors.count(), errOtp ? 1 : 0);
    if (errOtp) {
        QCOMPARE(errors.at(0).at(0).toInt(), errOtp);
    }
    // The save is reported as done and failed in all five cases, also when a code is now asked
    // for. The page around it can therefore take its cover away.
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    // The name comes from the request that the reply belongs to. The name field may have been
    // changed since, and the failed reply does not contain one.
    QCOMPARE(pages.mgr.GetName(), QStringLiteral("Sent Name"));
    if (!window) {
        return;
    }
    // The signal hands over the window as a plain QWidget pointer; the cast makes sure that it is
    // the code window and nothing else.
    auto *otp = qobject_cast<CMSOtpVerifyWin *>(opened.at(0).at(0).value<QWidget *>());
    QVERIFY(otp);
    QPointer<CMSOtpVerifyWin> alive(otp);
    // The reply that opened it leaves it open; a later success closes it.
    pages.mgr.SaveCallback(true, Json::Value(Json::objectValue), sent, {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(alive.isNull());
}

// Opens the edit window, lets its load fail in two ways and then succeed. Until a record has
// really arrived, saving must do nothing, or the form's defaults would overwrite the server's
// settings.
void tst_CMSRules::failedLoadCommitsNothing()
{
    QPointer<CMSEditWin> win = new CMSEditWin(0, Parse(kList), 3, QStringLiteral("Lobby NVR"));
    CMSPageMgr *mgr = win->GetPageMgr();
    // The window starts covered and with Save switched off, because its load is under way from the
    // moment it is made.
    QVERIFY(win->IsMasking());
    QVERIFY(!win->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    CMSPageInfo *info = mgr->InfoPage();
    info->GetIpEdit()->setText(QStringLiteral("10.9.9.9"));
    mgr->LoadCallback(false, Parse(R"({"success":false,"error":{"code":117}})"), Json::Value(), {});
    QVERIFY(!win->IsMasking());
    QVERIFY(!mgr->IsLoaded());
    QVERIFY(!mgr->GetLoadError().isEmpty());
    // Nothing committed: the defaults never became the unchanged state, and Save stays off.
    QVERIFY(mgr->IsDirty());
    QVERIFY(!win->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    QSignalSpy saved(mgr, &CMSPageMgr::SigSaveDone);
    // Called directly, past the disabled button. The missing cover afterwards shows that the slot
    // itself refuses as long as nothing was loaded.
    win->SlotSave();
    QVERIFY(!win->IsMasking());
    // A success reply without a record is no load either.
    mgr->LoadCallback(true, Json::Value(), Json::Value(), {});
    QVERIFY(!mgr->IsLoaded());
    // The third attempt brings a record. It becomes the unchanged state, the address typed above
    // is replaced, and Save is switched on.
    mgr->LoadCallback(true, Parse(R"({"slavecrvId":3,"slavecrvName":"Lobby NVR","slavecrvIP":"192.168.10.31",
        "slavecrvPort":5000})"), Json::Value(), {});
    QVERIFY(mgr->IsLoaded());
    QVERIFY(!mgr->IsDirty());
    QVERIFY(win->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    // Saving without a change sends nothing.
    win->SlotSave();
    QVERIFY(!win->IsMasking());
    QCOMPARE(StatusText(win->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
    // The window was neither shown nor closed, so it does not delete itself and is removed here.
    delete win.data();
}

// ---- LAN search -----------------------------------------------------------------------------

namespace {

// Listens to the four signals of a searcher. It has to be made before the search starts, since a
// spy records only what is emitted after its construction.
struct SearchSpy
{
    explicit SearchSpy(CMSCrvSearcher *searcher)
        : started(searcher, &CMSCrvSearcher::SigStartSearch), found(searcher, &CMSCrvSearcher::SigCrvFound),
          finished(searcher, &CMSCrvSearcher::SigFinishSearch), aborted(searcher, &CMSCrvSearcher::SigAbortSearch)
    {
    }
    QSignalSpy started;
    QSignalSpy found;
    QSignalSpy finished;
    QSignalSpy aborted;
};

// Makes one reply to a poll. The announced number and the length of the list are separate
// arguments because a server may send them in disagreement. The first index numbers the names on
// across batches, so "NVR 5" can be told from the earlier ones.
Json::Value Batch(int count, int listed, bool searching, int firstIndex = 0)
{
    Json::Value data(Json::objectValue);
    data["crvCount"] = count;
    data["crvList"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < listed; ++i) {
        Json::Value server(Json::objectValue);
        server["name"] = "NVR " + std::to_string(firstIndex + i);
        server["ip"] = "10.0.8." + std::to_string(firstIndex + i);
        data["crvList"].append(server);
    }
    data["searchStatus"] = searching;
    return data;
}

}  // namespace

// Plays the server for one whole search: start reply with a process id, several batches, a last
// one. The offset sent with each poll must grow by what was received: 0, 3, 3 again after an empty
// batch, then 5.
void tst_CMSRules::searcherBatches()
{
    CMSCrvSearcher searcher(nullptr, 1);
    SearchSpy spy(&searcher);
    QVERIFY(!searcher.IsSearching());
    // The search counts as running from this call and not from the first reply, so that the window
    // can show it at once.
    searcher.StartSearch();
    QVERIFY(searcher.IsSearching());
    QCOMPARE(spy.started.count(), 1);
    searcher.StartSearchBack(true, Parse(R"({"pid":4})"), Json::Value(), {});
    QCOMPARE(searcher.GetRequestParams()["pid"].asInt(), 4);
    QCOMPARE(searcher.GetRequestParams()["offset"].asInt(), 0);
    QCOMPARE(searcher.GetRequestParams()["slaveMode"].asInt(), 1);
    searcher.GetInfoBack(true, Batch(3, 3, true), Json::Value(), {});
    QCOMPARE(spy.found.count(), 3);
    QCOMPARE(searcher.GetOffset(), 3);
    // The next poll waits for the timer; the test fires it.
    QVERIFY(searcher.GetPollTimer()->isActive());
    QCOMPARE(searcher.GetPollTimer()->interval(), 1000);
    QVERIFY(searcher.IsSearching());
    // The running timer is stopped and its signal raised by hand, so the test neither waits a
    // second nor gets a second poll from the real timer. The call goes through the meta-object
    // because timeout is a private signal of QTimer.
    searcher.GetPollTimer()->stop();
    QMetaObject::invokeMethod(searcher.GetPollTimer(), "timeout");
    QCOMPARE(searcher.GetRequestParams()["offset"].asInt(), 3);
    // An empty batch while searching: the same offset again a second later.
    searcher.GetInfoBack(true, Batch(0, 0, true), Json::Value(), {});
    QVERIFY(searcher.GetPollTimer()->isActive());
    searcher.GetPollTimer()->stop();
    searcher.SlotFetchSearchResult();
    QCOMPARE(searcher.GetRequestParams()["offset"].asInt(), 3);
    // A reply without "searchStatus" still searches.
    Json::Value noStatus = Batch(2, 2, true, 3);
    noStatus.removeMember("searchStatus");
    searcher.GetInfoBack(true, noStatus, Json::Value(), {});
    QVERIFY(searcher.GetPollTimer()->isActive());
    searcher.GetPollTimer()->stop();
    searcher.SlotFetchSearchResult();
    QCOMPARE(searcher.GetRequestParams()["offset"].asInt(), 5);
    // One more server and "searchStatus" false: the servers of the last batch are reported first
    // and the end afterwards. 3 + 2 + 1 makes the 6 found.
    searcher.GetInfoBack(true, Batch(1, 1, false, 5), Json::Value(), {});
    QCOMPARE(spy.found.count(), 6);
    QCOMPARE(spy.finished.count(), 1);
    QCOMPARE(spy.aborted.count(), 0);
    QVERIFY(!searcher.IsSearching());
    QVERIFY(!searcher.GetPollTimer()->isActive());
    // With the end the position goes back to 0, so that a new search begins at the start of its
    // own list.
    QCOMPARE(searcher.GetOffset(), 0);
    const CrvRecord last = spy.found.last().at(0).value<CrvRecord>();
    QCOMPARE(last.name, QStringLiteral("NVR 5"));
    QCOMPARE(last.hostName, last.name);
    QVERIFY(last.cmsLocked);
    QCOMPARE(last.authState, 0);
    QCOMPARE(last.cmsMode, -1);
}

// Covers the ways a search is cut short: a restart, a listener that stops it in the middle of a
// batch, and the destruction of the searcher.
void tst_CMSRules::searcherRestartAndAbort()
{
    // On the heap because destroying it is one of the steps under test.
    auto *searcher = new CMSCrvSearcher(nullptr, 0);
    SearchSpy spy(searcher);
    // Idle: an abort emits nothing.
    searcher->AbortSearch();
    QCOMPARE(spy.aborted.count(), 0);
    searcher->StartSearch();
    searcher->StartSearchBack(true, Parse(R"({"pid":1})"), Json::Value(), {});
    searcher->GetInfoBack(true, Batch(2, 2, true), Json::Value(), {});
    QCOMPARE(searcher->GetOffset(), 2);
    // A restart while waiting for the timer: abort, then start, the offset from 0.
    QList<QString> order;
    // Two listeners write into one list, which shows the order across different signals. Separate
    // spies would give the counts but not which came first.
    QObject::connect(searcher, &CMSCrvSearcher::SigAbortSearch, searcher, [&order] { order.append("abort"); });
    QObject::connect(searcher, &CMSCrvSearcher::SigStartSearch, searcher, [&order] { order.append("start"); });
    searcher->StartSearch();
    QCOMPARE(order, (QList<QString>{"abort", "start"}));
    QVERIFY(!searcher->GetPollTimer()->isActive());
    QCOMPARE(searcher->GetOffset(), 0);
    // The old process id is forgotten with the restart. Until the new start reply arrives there is
    // nothing to poll, and the requests after it must carry 2 and not 1.
    QCOMPARE(searcher->GetSearchId(), -1);
    searcher->StartSearchBack(true, Parse(R"({"pid":2})"), Json::Value(), {});
    QCOMPARE(searcher->GetRequestParams()["offset"].asInt(), 0);
    QCOMPARE(searcher->GetRequestParams()["pid"].asInt(), 2);
    // A listener that aborts on the first server found stops the rest of the batch.
    QMetaObject::Connection stop =
        QObject::connect(searcher, &CMSCrvSearcher::SigCrvFound, searcher, [searcher] { searcher->AbortSearch(); });
    const int before = spy.found.count();
    searcher->GetInfoBack(true, Batch(3, 3, true), Json::Value(), {});
    QCOMPARE(spy.found.count(), before + 1);
    QVERIFY(!searcher->GetPollTimer()->isActive());
    QVERIFY(!searcher->IsSearching());
    QObject::disconnect(stop);
    // Destruction aborts a running search for the listeners still there.
    searcher->StartSearch();
    // The spies outlive the searcher and keep their counts, so the signal sent from its destructor
    // can be seen after the delete.
    const int aborts = spy.aborted.count();
    delete searcher;
    QCOMPARE(spy.aborted.count(), aborts + 1);
    QCOMPARE(spy.finished.count(), 0);
}

// The first column says which request fails, the start or a later batch. A start reply also fails
// without a usable process id: absent, negative or a text. Zero is usable, as the batch case
// starts with it.
void tst_CMSRules::searcherFailures_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reply");
    QTest::newRow("start failed") << "start" << false << R"({"success":false,"error":{"code":117}})";
    QTest::newRow("no pid") << "start" << true << "{}";
    QTest::newRow("negative pid") << "start" << true << R"({"pid":-3})";
    QTest::newRow("pid of another type") << "start" << true << R"({"pid":"4"})";
    QTest::newRow("batch failed") << "batch" << false << R"({"success":false,"error":{"code":400}})";
}

// Brings the searcher to the step named and gives it the bad reply there. For the user a failure
// ends the search like a normal finish, so "finished" is expected and not "aborted".
void tst_CMSRules::searcherFailures()
{
    QFETCH(QString, step);
    QFETCH(bool, success);
    QFETCH(QString, reply);
    CMSCrvSearcher searcher(nullptr, 0);
    SearchSpy spy(&searcher);
    searcher.StartSearch();
    if (step == QLatin1String("batch")) {
        searcher.StartSearchBack(true, Parse(R"({"pid":0})"), Json::Value(), {});
        searcher.GetInfoBack(true, Batch(2, 2, true), Json::Value(), {});
        searcher.GetPollTimer()->stop();
        searcher.SlotFetchSearchResult();
        searcher.GetInfoBack(success, Parse(reply.toUtf8().constData()), Json::Value(), {});
    } else {
        searcher.StartSearchBack(success, Parse(reply.toUtf8().constData()), Json::Value(), {});
    }
    QCOMPARE(spy.finished.count(), 1);
    QCOMPARE(spy.aborted.count(), 0);
    QVERIFY(!searcher.IsSearching());
    QCOMPARE(searcher.GetSearchId(), -1);
    QVERIFY(!searcher.GetPollTimer()->isActive());
    // Servers reported before the failure are not taken back: the first batch of two stays in the
    // result.
    QCOMPARE(spy.found.count(), step == QLatin1String("batch") ? 2 : 0);
}

// The announced number may disagree with the list. The smaller of the two says how many servers
// are reported, while the position moves on by the announced one: 5 announced and 2 listed give 2
// found and offset 5.
void tst_CMSRules::searcherShortList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("offset");
    QTest::newRow("as announced") << 3 << 3 << 3 << 3;
    QTest::newRow("list shorter than its count") << 5 << 2 << 2 << 5;
    QTest::newRow("list longer than its count") << 1 << 3 << 1 << 1;
    // A negative number counts as 0. It must not move the position backwards, or earlier servers
    // would be fetched again.
    QTest::newRow("negative count") << -4 << 2 << 0 << 0;
    // Two million announced for one entry: the step is limited to kMaxBatch, which also limits how
    // long the loop over the list can run.
    QTest::newRow("count beyond the batch bound") << 2000000 << 1 << 1 << CMSCrvSearcher::kMaxBatch;
}

// Feeds one such batch, then another whose list is a text. Its two announced servers cannot be
// read, but the position still moves by 2, so the search does not ask for the same place forever.
void tst_CMSRules::searcherShortList()
{
    QFETCH(int, count);
    QFETCH(int, listed);
    QFETCH(int, found);
    QFETCH(int, offset);
    CMSCrvSearcher searcher(nullptr, 0);
    SearchSpy spy(&searcher);
    searcher.StartSearch();
    searcher.StartSearchBack(true, Parse(R"({"pid":9})"), Json::Value(), {});
    searcher.GetInfoBack(true, Batch(count, listed, true), Json::Value(), {});
    QCOMPARE(spy.found.count(), found);
    QCOMPARE(searcher.GetOffset(), offset);
    // A list of another type yields nothing but the count still counts.
    Json::Value odd = Batch(2, 0, true);
    odd["crvList"] = "servers";
    searcher.GetPollTimer()->stop();
    searcher.SlotFetchSearchResult();
    searcher.GetInfoBack(true, odd, Json::Value(), {});
    QCOMPARE(spy.found.count(), found);
    QCOMPARE(searcher.GetOffset(), offset + 2);
}

namespace {

// A search table of either form over the page manager of kList, the host at 9.0.0-1000.
struct SearchTable
{
    // The window comes first, then the manager made on it, then the table that uses both; the
    // declaration order below provides for that. The host version is set here, before any row is
    // added, because a row decides on being addable when it arrives.
    explicit SearchTable(CMS_SEARCH_TYPE type, int slaveMode = 0)
        : mgr(&window, slaveMode, Parse(kList), 0, QString()), table(&window, type, &mgr)
    {
        GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.0.0-1000"));
    }
    ~SearchTable() { GlobalStore::GetGlobalInfo()->SetVntVersion(QString()); }
    // Rows are taken from the source model, where they keep the order of their arrival whatever
    // filter or sorting is active. The view's own model has to be used for what is visible.
    QStandardItem *Item(int row, int column) const { return table.GetSourceModel()->item(row, column); }
    int Sort(int row) const { return Item(row, CMSSearchTable::COL_CHECK)->data(Qt::UserRole).toInt(); }
    // A cell without a check state gives 0, the same as an unticked one. Tests that have to tell
    // them apart read the role themselves.
    int Check(int row) const { return Item(row, CMSSearchTable::COL_CHECK)->data(Qt::CheckStateRole).toInt(); }
    QColor Fore(int row, int column) const
    {
        return Item(row, column)->data(Qt::ForegroundRole).value<QBrush>().color();
    }
    int HeaderCheck() const
    {
        return table.model()->headerData(CMSSearchTable::COL_CHECK, Qt::Horizontal, Qt::CheckStateRole).toInt();
    }
    QStringList VisibleNames() const
    {
        QStringList names;
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            names << table.model()->index(row, CMSSearchTable::COL_NAME).data().toString();
        }
        return names;
    }
    BorvWindow window;
    CMSPageMgr mgr;
    CMSSearchTable table;
};

// Reduces records to their names, so that an expected result can be written as a list of texts and
// a difference is readable in the output.
QStringList Names(const QList<CrvRecord> &records)
{
    QStringList names;
    for (const CrvRecord &record : records) {
        names << record.name;
    }
    return names;
}

}  // namespace

// One row per kind of found server. "locked" describes the record for the sort value, "addable"
// whether the row may be ticked. A check of -1 means that the cell has no box, 0 an unticked and 2
// a ticked one.
void tst_CMSRules::searchTableRows_data()
{
    QTest::addColumn<int>("cmsMode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("addable");
    // The sort value groups the rows by what can be done with them: 1 for locked, 2 for other rows
    // that cannot be added, 4 for servers already in the system, 10 for addable ones and, once
    // ticked, 12.
    QTest::addColumn<int>("sort");
    QTest::addColumn<int>("check");  // batch form; -1 no check state
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("tooltip");  // string id, -1 none
    const int none = -1;
    QTest::newRow("recording server") << 1 << "9.0.0-1000" << "10.0.8.11" << false << true << 10 << 0
                                      << "Recording Server" << none;
    QTest::newRow("failover server") << 6 << "9.0.0-1000" << "10.0.8.16" << false << true << 10 << 0
                                     << "Failover Server" << none;
    // Locked for another host's pairing, still addable when new and of the host's version.
    QTest::newRow("locked failover 5") << 5 << "9.0.0-1000" << "10.0.8.15" << true << true << 1 << -1
                                       << "Failover Server" << none;
    QTest::newRow("locked 4") << 4 << "9.0.0-1000" << "10.0.8.14" << true << false << 1 << -1 << "Recording Server"
                              << int(StrTable::cms_err_locked);
    QTest::newRow("disabled") << 3 << "9.0.0-1000" << "10.0.8.13" << false << false << 2 << 0 << "Enable"
                              << int(StrTable::cms_err_cms_disabled);
    QTest::newRow("other version") << 1 << "8.2.9-900" << "10.0.8.12" << false << false << 2 << 0
                                   << "Recording Server" << int(StrTable::cms_err_incompatible);
    // Already in the system: checked, greyed, not addable.
    QTest::newRow("already added") << 1 << "9.0.0-1000" << "192.168.10.31" << false << false << 4 << 2
                                   << "Recording Server" << int(StrTable::cms_err_duplicate);
    QTest::newRow("unknown role") << -1 << "9.0.0-1000" << "10.0.8.17" << false << true << 10 << 0 << "Unknown"
                                  << none;
}

// Adds the server to a table of each form and compares the whole row: check cell, role, colours,
// tooltips and verification text.
void tst_CMSRules::searchTableRows()
{
    QFETCH(int, cmsMode);
    QFETCH(QString, version);
    QFETCH(QString, ip);
    QFETCH(bool, locked);
    QFETCH(bool, addable);
    QFETCH(int, sort);
    QFETCH(int, check);
    QFETCH(QString, role);
    QFETCH(int, tooltip);
    for (CMS_SEARCH_TYPE type : {CMS_SEARCH_SINGLE, CMS_SEARCH_BATCH}) {
        SearchTable t(type);
        QSignalSpy added(&t.table, &CMSSearchTable::SigRowAdded);
        // A first row is added so that the one under test has index 1. A row number that was never
        // set would otherwise pass as 0. Its name holds markup for the last check.
        t.table.SlotAddRow(Found(QStringLiteral("<b>NVR</b>"), QStringLiteral("10.0.0.1"), 1));
        t.table.SlotAddRow(Found(QStringLiteral("Row"), ip, cmsMode, version));
        QCOMPARE(added.count(), 2);
        const bool batch = type == CMS_SEARCH_BATCH;
        // The table writes the row number into the record. Later updates carry the record back and
        // find their row by it, independent of sorting and filter.
        QCOMPARE(t.table.GetRowCrvRecord(1).row, 1);
        QCOMPARE(t.table.GetRowCrvRecord(1).ip, ip);
        QCOMPARE(t.Item(1, CMSSearchTable::COL_RECORD)->data(Qt::UserRole).toInt(), 1);
        QStandardItem *checkCell = t.Item(1, CMSSearchTable::COL_CHECK);
        // Whether a row can be ticked is stored as the edit flag of its check cell; the view and
        // the check-all box look at that flag.
        QCOMPARE(checkCell->isEditable(), addable);
        QCOMPARE(t.Sort(1), sort);
        QCOMPARE(t.table.IsCrvAddable(t.table.GetRowCrvRecord(1)), addable);
        QCOMPARE(CMSSearchTable::GetSortValue(locked, ip == QLatin1String("192.168.10.31"), addable), sort);
        QCOMPARE(checkCell->data(Qt::DecorationRole).isValid(), locked || batch);
        const QVariant state = checkCell->data(Qt::CheckStateRole);
        // The batch form pins the state from the data row. In the single form a locked row must
        // have none, and for the others the state is accepted as it is.
        QCOMPARE(state.isValid() ? state.toInt() : -1, batch ? check : (locked ? -1 : state.isValid() ? state.toInt() : -1));
        QCOMPARE(t.Item(1, CMSSearchTable::COL_CMS_MODE)->text(), role);
        QCOMPARE(t.Item(1, CMSSearchTable::COL_CMS_MODE)->data(CMSSearchTable::kEnableLinkRole).toBool(), cmsMode == 3);
        // A server whose central management is off shows "Enable" in a link colour, as the cell
        // can be clicked. In the other rows the role is grey when the server cannot be added and
        // has the normal text colour when it can.
        const QColor expected = cmsMode == 3 ? QColor(0x53, 0xBB, 0xFF)
                                             : GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL,
                                                                           addable ? SKIN_GENERAL::PRIMARY_TEXT_COLOR
                                                                                   : SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
        QCOMPARE(t.Fore(1, CMSSearchTable::COL_CMS_MODE), expected);
        QCOMPARE(t.Fore(1, CMSSearchTable::COL_NAME), GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL,
                                                                                  addable ? SKIN_GENERAL::PRIMARY_TEXT_COLOR
                                                                                          : SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
        const QString tip = tooltip < 0 ? QString() : StrTable::LoadStr(StrTable::StringID(tooltip));
        // The reason hangs on each visible cell, so it appears wherever the mouse rests in the
        // row.
        for (int column = CMSSearchTable::COL_CHECK; column <= CMSSearchTable::COL_CMS_MODE; ++column) {
            QCOMPARE(t.Item(1, column)->toolTip(), tip);
        }
        QCOMPARE(t.Item(1, CMSSearchTable::COL_AUTH)->text(), StrTable::LoadStr(StrTable::camera_batch_pending_verification));
        // A name with markup is plain display text.
        QCOMPARE(t.Item(0, CMSSearchTable::COL_NAME)->text(), QStringLiteral("<b>NVR</b>"));
    }
}

// The single and the batch form are the same table with different columns: the first shows the
// version, the second the verification. The check column has a title and a check-all box in the
// batch form alone.
void tst_CMSRules::searchTableColumnsPerForm()
{
    for (CMS_SEARCH_TYPE type : {CMS_SEARCH_SINGLE, CMS_SEARCH_BATCH}) {
        SearchTable t(type);
        const bool batch = type == CMS_SEARCH_BATCH;
        QHeaderView *header = t.table.horizontalHeader();
        QVERIFY(qobject_cast<CMSHeaderView *>(header));
        QVERIFY(header->isSectionHidden(CMSSearchTable::COL_RECORD));
        QCOMPARE(header->isSectionHidden(CMSSearchTable::COL_VERSION), batch);
        QCOMPARE(header->isSectionHidden(CMSSearchTable::COL_AUTH), !batch);
        QCOMPARE(t.table.model()->headerData(CMSSearchTable::COL_CHECK, Qt::Horizontal).toString(),
                 batch ? QStringLiteral("Add") : QString());
        QCOMPARE(t.table.model()->headerData(CMSSearchTable::COL_CHECK, Qt::Horizontal, CMSSearchTable::kCheckAllRole).toBool(),
                 batch);
        // Stretch values share the width between the columns in proportion. The check column needs
        // more of it in the batch form, where it holds a title and a box.
        QCOMPARE(t.table.GetStretchMap().value(CMSSearchTable::COL_CHECK), batch ? 11 : 5);
        QCOMPARE(t.table.GetStretchMap().value(CMSSearchTable::COL_NAME), batch ? 24 : 21);
        // The batch form's check-all box is lower than the header, so it is drawn and pressable.
        if (batch) {
            t.window.resize(900, 400);
            t.table.resize(800, 300);
            t.window.show();
            t.table.show();
            QVERIFY(QTest::qWaitForWindowExposed(&t.window));
            t.table.SlotAddRow(Found(QStringLiteral("A"), QStringLiteral("10.0.8.11"), 1));
            // The header stores the place of its box while painting, so it has to be painted once
            // before the place can be read. A null rectangle below would mean that the box was not
            // drawn.
            header->viewport()->repaint();
            const QRect box = t.table.model()
                                  ->headerData(CMSSearchTable::COL_CHECK, Qt::Horizontal, Qt::UserRole + 2003)
                                  .toRect();
            QVERIFY(!box.isNull());
            QVERIFY(box.height() < header->height());
            // A real click in the middle of the box: it has to reach the row's tick as well as the
            // header's own state.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
            QCOMPARE(t.Check(0), int(Qt::Checked));
            QCOMPARE(t.HeaderCheck(), int(Qt::Checked));
        }
    }
}

// Five rows of different kinds, added in an order that matches neither of the two sortings.
void tst_CMSRules::searchTableSortOrder()
{
    SearchTable t(CMS_SEARCH_BATCH);
    t.table.SlotAddRow(Found(QStringLiteral("addable"), QStringLiteral("10.0.8.100"), 1));
    t.table.SlotAddRow(Found(QStringLiteral("locked"), QStringLiteral("10.0.8.9"), 4));
    t.table.SlotAddRow(Found(QStringLiteral("added"), QStringLiteral("192.168.10.31"), 1));
    t.table.SlotAddRow(Found(QStringLiteral("disabled"), QStringLiteral("10.0.8.20"), 3));
    t.table.SlotAddRow(Found(QStringLiteral("ticked"), QStringLiteral("10.0.8.3"), 1));
    const QModelIndex ticked = t.table.model()->index(4, CMSSearchTable::COL_CHECK);
    QSignalSpy toggled(&t.table, &CMSSearchTable::SigToggleChecked);
    t.table.ToggleCheck(ticked);
    // One press gives one signal, and the row's sort value goes from 10 to 12. The ticked row
    // therefore sorts behind the unticked addable one.
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(t.Sort(4), 12);
    t.table.sortByColumn(CMSSearchTable::COL_CHECK, Qt::AscendingOrder);
    // By sort value: locked 1, disabled 2, already added 4, addable 10, ticked 12.
    QCOMPARE(t.VisibleNames(), (QStringList{"locked", "disabled", "added", "addable", "ticked"}));
    // Addresses in numeric order, not as text.
    t.table.sortByColumn(CMSSearchTable::COL_IP, Qt::AscendingOrder);
    QCOMPARE(t.VisibleNames(), (QStringList{"ticked", "locked", "disabled", "addable", "added"}));
    // Toggling back gives the unchecked addable value.
    const QModelIndex again = t.table.model()->index(0, CMSSearchTable::COL_CHECK);
    t.table.ToggleCheck(again);
    QCOMPARE(t.Sort(4), 10);
    QCOMPARE(t.Check(4), int(Qt::Unchecked));
}

// Three addable servers, one of another version and one already in the system. The test follows
// the ticks and the header's box through a filter, new rows, removal and reset.
void tst_CMSRules::searchTableFilterAndCheckAll()
{
    SearchTable t(CMS_SEARCH_BATCH);
    t.table.SlotAddRow(Found(QStringLiteral("Lab East"), QStringLiteral("10.0.8.11"), 1));
    t.table.SlotAddRow(Found(QStringLiteral("Lab West"), QStringLiteral("10.0.8.12"), 1));
    t.table.SlotAddRow(Found(QStringLiteral("Depot"), QStringLiteral("10.0.8.13"), 1));
    t.table.SlotAddRow(Found(QStringLiteral("Lab Old"), QStringLiteral("10.0.8.14"), 1, QStringLiteral("8.0")));
    t.table.SlotAddRow(Found(QStringLiteral("Lab Known"), QStringLiteral("192.168.10.31"), 1));
    auto *header = t.table.GetHeader();
    QCOMPARE(t.table.GetAddableRowCount(), 3);
    // The depot ticked; then a filter hides it.
    t.table.ToggleCheck(t.table.model()->index(2, CMSSearchTable::COL_CHECK));
    t.table.SlotUpdateFilter(QStringLiteral("lab"));
    QCOMPARE(t.table.model()->rowCount(), 4);
    // Four rows contain "lab", and two of them can be added. These counts look at the visible
    // rows, so the hidden tick is not in the second one and the header is unticked.
    QCOMPARE(t.table.GetAddableRowCount(), 2);
    QCOMPARE(t.table.GetAddableCheckedCount(), 0);
    QCOMPARE(t.HeaderCheck(), int(Qt::Unchecked));
    // Check-all ticks only the visible addable rows; the hidden one keeps its tick, the added
    // server stays checked and the other version unchecked.
    QSignalSpy toggled(&t.table, &CMSSearchTable::SigToggleChecked);
    header->ToggleCheckAll(CMSSearchTable::COL_CHECK);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(t.HeaderCheck(), int(Qt::Checked));
    QCOMPARE(t.Check(0), int(Qt::Checked));
    QCOMPARE(t.Check(1), int(Qt::Checked));
    QCOMPARE(t.Sort(0), 2);
    QCOMPARE(t.Check(3), int(Qt::Unchecked));
    QCOMPARE(t.Check(4), int(Qt::Checked));
    QCOMPARE(t.table.GetAddableCheckedCount(), 2);
    QCOMPARE(Names(t.table.GetAddableListRecord()), (QStringList{"Lab East", "Lab West"}));
    QVERIFY(t.table.GetAddableListRecord().at(0).checked);
    // The queries over every row count the hidden tick too.
    QCOMPARE(t.table.GetCheckedRows(), (QList<int>{0, 1, 2}));
    QCOMPARE(Names(t.table.GetCheckedCrv()), (QStringList{"Lab East", "Lab West", "Depot"}));
    // A name is refused when a ticked row has exactly it: "Depot" clashes, "depot" does not. "Lab
    // Known" in the second list is no clash, since that row is not among the ticked ones to add.
    QVERIFY(!t.table.IsCheckedNameValid({QStringLiteral("Depot")}));
    QVERIFY(t.table.IsCheckedNameValid({QStringLiteral("depot"), QStringLiteral("Lab Known")}));
    // None of the ticked servers has been verified yet, which is what this query reports.
    QVERIFY(t.table.HasUnauthChecked());
    // Rows still arriving: a hidden or non-addable one leaves the box checked, a visible addable
    // one clears it.
    t.table.SlotAddRow(Found(QStringLiteral("Depot Two"), QStringLiteral("10.0.8.15"), 1));
    t.table.SlotAddRow(Found(QStringLiteral("Lab Quiet"), QStringLiteral("10.0.8.16"), 3));
    QCOMPARE(t.HeaderCheck(), int(Qt::Checked));
    t.table.SlotAddRow(Found(QStringLiteral("Lab New"), QStringLiteral("10.0.8.17"), 1));
    QCOMPARE(t.HeaderCheck(), int(Qt::Unchecked));
    t.table.GetSourceModel()->removeRows(5, 3);
    // The rows were taken directly from the source model, so the header is told to count again;
    // the two empty indexes stand for no particular range.
    header->UpdateHeaderChecks(QModelIndex(), QModelIndex());
    QCOMPARE(t.HeaderCheck(), int(Qt::Checked));
    // Unticking one visible row clears the header; check-all again ticks it.
    t.table.ToggleCheck(t.table.model()->index(0, CMSSearchTable::COL_CHECK));
    QCOMPARE(t.HeaderCheck(), int(Qt::Unchecked));
    header->ToggleCheckAll(CMSSearchTable::COL_CHECK);
    QCOMPARE(t.HeaderCheck(), int(Qt::Checked));
    // The second press on a ticked header unticks the visible addable rows. "Depot", still hidden,
    // keeps its tick.
    header->ToggleCheckAll(CMSSearchTable::COL_CHECK);
    QCOMPARE(t.Check(0), int(Qt::Unchecked));
    QCOMPARE(t.Check(1), int(Qt::Unchecked));
    QCOMPARE(t.Check(2), int(Qt::Checked));
    // Filtering to nothing leaves the header unchecked; check-all there only writes unchecked.
    t.table.SlotUpdateFilter(QStringLiteral("nothing matches"));
    // With no visible row there is nothing that could be ticked, so the header must not claim it.
    // "All of none" would otherwise be true.
    QCOMPARE(t.HeaderCheck(), int(Qt::Unchecked));
    header->ToggleCheckAll(CMSSearchTable::COL_CHECK);
    QCOMPARE(t.HeaderCheck(), int(Qt::Unchecked));
    QCOMPARE(t.table.GetCheckedRows(), (QList<int>{2}));
    // A non-addable row's box cannot be toggled through the view's press.
    t.table.SlotUpdateFilter(QString());
    QVERIFY(!(t.table.model()->index(4, CMSSearchTable::COL_CHECK).flags() & Qt::ItemIsEditable));
    // Reset clears rows and header checks.
    t.table.Reset();
    QCOMPARE(t.table.GetSourceModel()->rowCount(), 0);
    // A row number without a row gives an empty record instead of reading past the end, and so
    // does asking for the selected server of an empty table.
    QCOMPARE(t.table.GetRowCrvRecord(0).ip, QString());
    QCOMPARE(t.table.GetSelectedCrv().name, QString());
}

// Covers the two later changes of a row: central management being enabled on the server, and a
// verification result. It runs for both kinds of server, as the role after enabling depends on
// that.
void tst_CMSRules::searchTableVerifyAndEnableUpdates()
{
    for (int slaveMode : {0, 1}) {
        SearchTable t(CMS_SEARCH_BATCH, slaveMode);
        t.table.SlotAddRow(Found(QStringLiteral("Quiet"), QStringLiteral("10.0.8.13"), 3));
        t.table.SlotAddRow(Found(QStringLiteral("Lab"), QStringLiteral("10.0.8.11"), 1));
        QVERIFY(!t.Item(0, CMSSearchTable::COL_CHECK)->isEditable());
        // Enabled: addable, unchecked, the role of the slave mode, tooltips cleared.
        t.table.SlotUpdateServData(t.table.GetRowCrvRecord(0));
        QVERIFY(t.Item(0, CMSSearchTable::COL_CHECK)->isEditable());
        QCOMPARE(t.Sort(0), 10);
        QCOMPARE(t.Check(0), int(Qt::Unchecked));
        // The server takes the role it was enabled for: mode 6 as a failover server, mode 1 as a
        // recording server. With it the link, the tooltips and the grey colour go away.
        QCOMPARE(t.table.GetRowCrvRecord(0).cmsMode, slaveMode ? 6 : 1);
        QCOMPARE(t.Item(0, CMSSearchTable::COL_CMS_MODE)->text(),
                 StrTable::LoadStr(slaveMode ? StrTable::cms_failover_server : StrTable::cms_recording_server));
        QVERIFY(!t.Item(0, CMSSearchTable::COL_CMS_MODE)->data(CMSSearchTable::kEnableLinkRole).toBool());
        QVERIFY(t.Item(0, CMSSearchTable::COL_NAME)->toolTip().isEmpty());
        // A verification result per state: icon and tooltip; the row becomes checked.
        struct Case { int state; int tip; bool icon; };
        // Five results are applied to the same row one after another, so each also has to replace
        // what the former left. The states 1 and -1 have no tooltip text to compare here.
        for (const Case &c : {Case{1, -1, true}, Case{-1, -1, true}, Case{-4, int(StrTable::cms_auth_not_admin), true},
                              Case{-5, int(StrTable::vtry_centralized_vtry_perm_denied), true},
                              Case{-7, int(StrTable::cms_err_duplicate), true}}) {
            CrvRecord verified = t.table.GetRowCrvRecord(1);
            verified.authState = c.state;
            verified.name = QStringLiteral("Lab 001");
            t.table.SlotApplyVerifyData(verified);
            // A verification result ticks the row, whatever the result was. A server that failed
            // stays chosen, and the query for unverified ticked servers then warns about it.
            QCOMPARE(t.Check(1), int(Qt::Checked));
            QCOMPARE(t.Sort(1), 12);
            QCOMPARE(t.Item(1, CMSSearchTable::COL_NAME)->text(), QStringLiteral("Lab 001"));
            QCOMPARE(t.Item(1, CMSSearchTable::COL_AUTH)->data(Qt::UserRole).toInt(), c.state);
            QCOMPARE(t.Item(1, CMSSearchTable::COL_AUTH)->data(Qt::DecorationRole).isValid(), c.icon);
            if (c.tip >= 0) {
                QCOMPARE(t.Item(1, CMSSearchTable::COL_AUTH)->toolTip(),
                         QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::StringID(c.tip))));
            }
        }
        // The last result of the loop was -7, a duplicate. The following lines replace it by a
        // passed one, after which nothing unverified is left among the ticked rows.
        QCOMPARE(t.table.GetRowCrvRecord(1).authState, -7);
        QVERIFY(t.table.HasUnauthChecked());
        CrvRecord ok = t.table.GetRowCrvRecord(1);
        ok.authState = 1;
        t.table.SlotApplyVerifyData(ok);
        QVERIFY(!t.table.HasUnauthChecked());
        // A record naming no row changes nothing.
        CrvRecord stray = ok;
        // Row 9 does not exist in a table of two. Such a record may belong to an earlier search
        // whose rows are gone, so both updates have to ignore it.
        stray.row = 9;
        t.table.SlotApplyVerifyData(stray);
        t.table.SlotUpdateServData(stray);
        QCOMPARE(t.table.GetSourceModel()->rowCount(), 2);
    }
}

// The two conditions that decide which questions come before enabling: the kind of server, and
// whether its file service runs.
void tst_CMSRules::enableWinParams_data()
{
    QTest::addColumn<int>("slaveMode");
    QTest::addColumn<bool>("samba");
    QTest::newRow("recording server, file service on") << 0 << true;
    QTest::newRow("recording server, file service off") << 0 << false;
    QTest::newRow("failover server, file service on") << 1 << true;
    QTest::newRow("failover server, file service off") << 1 << false;
}

// Checks the window's fields and its request first, then the chain of questions. The chain ends by
// cancelling, so nothing is sent.
void tst_CMSRules::enableWinParams()
{
    QFETCH(int, slaveMode);
    QFETCH(bool, samba);
    CrvRecord record = Found(QStringLiteral("Office"), QStringLiteral("10.0.8.13"), 3);
    record.crvModel = QStringLiteral("X100");
    record.sambaEnabled = samba;
    // The found record already holds a password. The window must not show it: its own field starts
    // empty, and the request carries what is typed there.
    record.password = QStringLiteral("never-shown");
    QPointer<EnableCMSWin> win = new EnableCMSWin(record, slaveMode);
    win->show();
    QCOMPARE(win->GetNameLabel()->text(), QStringLiteral("Office (X100)"));
    QCOMPARE(win->GetNameLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(win->GetAdvFieldSet()->isHidden(), slaveMode == 1);
    QCOMPARE(win->GetUserField()->text(), QStringLiteral("admin"));
    QVERIFY(win->GetPasswordField()->text().isEmpty());
    QCOMPARE(win->GetPasswordField()->echoMode(), QLineEdit::Password);
    win->GetPasswordField()->setText(QStringLiteral("typed"));
    const Json::Value params = win->Export();
    QCOMPARE(QString::fromStdString(JsonIn(params, "slavecrvName", "")), QStringLiteral("Office"));
    QCOMPARE(QString::fromStdString(JsonIn(params, "slavecrvIP", "")), QStringLiteral("10.0.8.13"));
    QCOMPARE(JsonIn(params, "slavecrvPort", 0), 5000);
    QCOMPARE(QString::fromStdString(JsonIn(params, "adminUsername", "")), QStringLiteral("admin"));
    QCOMPARE(QString::fromStdString(JsonIn(params, "adminPasswd", "")), QStringLiteral("typed"));
    // Hidden in failover mode, still sent with its initial tick.
    QCOMPARE(JsonIn(params, "cms_masked", false), true);
    QCOMPARE(JsonIn(params, "slaveMode", -1), slaveMode);
    // Name, address, port, user, password, the mask flag and the slave mode: seven members. A new
    // one has to be added here on purpose, so nothing slips into the request unseen.
    QCOMPARE(params.size(), Json::ArrayIndex(7));
    // Without the file service the question comes first; failover mode then the count-down.
    if (!samba) {
        win->SlotEnableCmsProcess();
        BorvMsgWidget *box = nullptr;
        // The question is a window of its own and not reachable from the enable window, so it is
        // searched among all widgets of the application.
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *found = qobject_cast<BorvMsgWidget *>(widget)) {
                box = found;
            }
        }
        QVERIFY(box);
        QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::cms_enable_samba_confirm)));
        QVERIFY(!win->GetConfirmWin());
        if (slaveMode == 1) {
            // Emitting the signal stands for the press on Yes and goes through the same
            // connection.
            emit box->SigYesClicked();
            QVERIFY(win->GetConfirmWin());
            win->GetConfirmWin()->close();
        }
        box->close();
    } else if (slaveMode == 1) {
        win->SlotEnableCmsProcess();
        QVERIFY(win->GetConfirmWin());
        // Cancel sends nothing and leaves the enable window usable.
        QMetaObject::invokeMethod(win->GetConfirmWin()->GetButton(BOTTOM_BTN_CANCEL), "click");
        // The count-down window deletes itself by a posted event after Cancel. Once that has run,
        // the enable window must have dropped its pointer and be usable again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!win->GetConfirmWin());
        QVERIFY(win->isEnabled());
    }
    win->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(win.isNull());
}

// The OK button of this window is locked until the box is ticked and five seconds have passed. The
// test raises the timer's signal itself, so it runs without waiting.
void tst_CMSRules::countDownConfirm()
{
    QPointer<DoubleConfirmWin> win = new DoubleConfirmWin;
    win->show();
    BorvBaseButton *ok = win->GetButton(BOTTOM_BTN_OK);
    QSignalSpy clicked(win.data(), &DoubleConfirmWin::SigOkClicked);
    auto tick = [&] { QMetaObject::invokeMethod(win->GetTimer(), "timeout"); };
    QVERIFY(!ok->isEnabled());
    QCOMPARE(ok->GetCompleteText(), QStringLiteral("OK"));
    QCOMPARE(win->GetTimer()->interval(), 1000);
    // A press on the red text ticks the box as the box itself does.
    QTest::mouseClick(win->GetAckLabel(), Qt::LeftButton);
    QVERIFY(win->GetCheckBox()->isChecked());
    QVERIFY(win->GetTimer()->isActive());
    // The list begins with the text right after the tick, "OK (5)". Five ticks follow, the last of
    // which removes the number and unlocks the button; the check inside the loop makes sure it was
    // not unlocked earlier.
    QStringList texts{ok->GetCompleteText()};
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!ok->isEnabled());
        tick();
        texts << ok->GetCompleteText();
    }
    QCOMPARE(texts, (QStringList{"OK (5)", "OK (4)", "OK (3)", "OK (2)", "OK (1)", "OK"}));
    QVERIFY(ok->isEnabled());
    QVERIFY(!win->GetTimer()->isActive());
    // Unticking locks again; ticking restarts at 5, unticking at OK (2) shows "OK".
    win->GetCheckBox()->setChecked(false);
    QVERIFY(!ok->isEnabled());
    QCOMPARE(ok->GetCompleteText(), QStringLiteral("OK"));
    QTest::mouseClick(win->GetAckLabel(), Qt::LeftButton);
    QCOMPARE(ok->GetCompleteText(), QStringLiteral("OK (5)"));
    // Three ticks from 5 give 4, 3 and 2. Unticking at this point must stop the timer and drop the
    // number, or the button could unlock without the box being ticked.
    tick();
    tick();
    tick();
    QCOMPARE(ok->GetCompleteText(), QStringLiteral("OK (2)"));
    win->GetCheckBox()->setChecked(false);
    QCOMPARE(ok->GetCompleteText(), QStringLiteral("OK"));
    QVERIFY(!win->GetTimer()->isActive());
    // A new tick starts again at 5 and not at the 2 left over, so five more signals are needed
    // before OK can be pressed.
    win->GetCheckBox()->setChecked(true);
    for (int i = 0; i < 5; ++i) {
        tick();
    }
    QMetaObject::invokeMethod(ok, "click");
    QCOMPARE(clicked.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(win.isNull());
}

// ---- Failover replacement picker, failover-server list -------------------------------------------

namespace {

// Eight servers of which three can take over: Alpha (3), the compact model (9) and one whose
// failover has ended (10, state 3). The others each fail for one reason: disabled, disconnected,
// itself a standby, failed over, restoring.
const char kPickerServers[] = R"({"crvRecord":{"delData":{"data":[]},"updData":{"data":{"slavecrv":[)"
    R"({"id":3,"name":"Alpha","enable":true,"status":0,"curr_dev_num":3,"max_cam_num":16},)"
    R"({"id":4,"name":"Off","enable":false,"status":0},)"
    R"({"id":5,"name":"Gone","enable":true,"status":3},)"
    R"({"id":6,"name":"Standby","enable":true,"status":0,"slave_mode":1},)"
    R"({"id":7,"name":"Failed over","enable":true,"status":0,"failoverStatus":1},)"
    R"({"id":8,"name":"Restoring","enable":true,"status":0,"failoverStatus":2},)"
    R"({"id":9,"name":"Compact","enable":true,"status":0,"crv_model":"Quillet","curr_dev_num":1,"max_cam_num":4},)"
    R"({"id":10,"name":"Was failed","enable":true,"status":0,"failoverStatus":3}]}}}})";

// Looks for a message box that is really visible and returns null when there is none. With several
// open ones it is the first found, so callers close the boxes of an earlier step before.
BorvMsgWidget *TopMsgBox()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            if (box->isVisible()) {
                return box;
            }
        }
    }
    return nullptr;
}

// The texts of the open message boxes (a box over a window that is on no screen is not shown).
QString MessageBoxText()
{
    // Boxes that exist without being visible are included, other than in TopMsgBox. An empty
    // result therefore proves that no box was made at all.
    QStringList texts;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            texts.append(box->GetMsgLabel() ? box->GetMsgLabel()->text() : QString());
        }
    }
    return texts.join(QLatin1Char('\n'));
}

void CloseMessageBoxes()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            // The list of widgets is a copy made before the loop, and closing merely posts the
            // deletion, so its pointers stay valid to the end. The deletion is then carried out
            // below, so that a closed box is not found by the next search.
            box->close();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FillServerStore(const char *update)
{
    // An update adds to what the store already holds. The reset makes sure that the servers of the
    // given update are the only ones.
    GlobalStore::GetServerList()->Reset();
    GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, Parse(update));
}

}  // namespace

// The second row gives an empty store, for which the window must open with an empty choice.
void tst_CMSRules::pickerCandidates_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QList<int>>("ids");
    // Disabled, disconnected, failover servers, failed-over or restoring servers and the host are
    // never offered; the compact model and a server whose failover ended are.
    QTest::newRow("mixed store") << QString::fromLatin1(kPickerServers) << QList<int>{3, 9, 10};
    QTest::newRow("empty store") << QString() << QList<int>{};
}

// Opens the picker with a filled or empty store and reads the offered ids from the item data, so
// the check does not depend on the wording.
void tst_CMSRules::pickerCandidates()
{
    QFETCH(QString, store);
    QFETCH(QList<int>, ids);
    if (store.isEmpty()) {
        GlobalStore::GetServerList()->Reset();
    } else {
        FillServerStore(store.toLatin1().constData());
    }
    ReplaceServWin win(6, QStringLiteral("3"), QStringLiteral("16"));
    QList<int> shown;
    for (int i = 0; i < win.GetServerCombo()->count(); ++i) {
        shown.append(win.GetServerCombo()->itemData(i).toInt());
    }
    QCOMPARE(shown, ids);
    if (!ids.isEmpty()) {
        // The counts behind a candidate's name are its own, 3 of 16. The description below uses
        // the two texts given to the constructor, and its placeholders must have been replaced.
        QCOMPARE(win.GetServerCombo()->itemText(0), QStringLiteral("Alpha (Cameras: 3/16)"));
    }
    // The brackets of the description hold the counts given.
    QVERIFY(win.GetDescription()->text().contains(QStringLiteral("[Cameras: 3/16]")));
    QVERIFY(!win.GetDescription()->text().contains(QStringLiteral("{0}")));
    GlobalStore::GetServerList()->Reset();
}

// The choice is between the paired server and another one. OK needs the acknowledgement and a
// target, so the row without candidates stays locked even when acknowledged.
void tst_CMSRules::pickerTarget_data()
{
    QTest::addColumn<bool>("servers");
    QTest::addColumn<bool>("another");
    QTest::addColumn<bool>("ack");
    QTest::addColumn<int>("target");  // 0: OK stays off
    QTest::newRow("paired, not acknowledged") << true << false << false << 0;
    QTest::newRow("paired, acknowledged") << true << false << true << 20;
    QTest::newRow("another, acknowledged") << true << true << true << 9;
    QTest::newRow("another, none available") << false << true << true << 0;
}

// Opens the picker for the paired server 20 and goes through choice, acknowledgement and OK as a
// user would.
void tst_CMSRules::pickerTarget()
{
    QFETCH(bool, servers);
    QFETCH(bool, another);
    QFETCH(bool, ack);
    QFETCH(int, target);
    if (servers) {
        FillServerStore(kPickerServers);
    } else {
        GlobalStore::GetServerList()->Reset();
    }
    auto *win = new ReplaceServWin(20, QStringLiteral("1"), QStringLiteral("8"));
    QPointer<ReplaceServWin> guard = win;
    QSignalSpy confirmed(win, &ReplaceServWin::SigConfirmReplace);
    QVERIFY(win->GetPairedChoice()->isChecked());
    QVERIFY(!win->GetServerCombo()->isEnabled());
    QVERIFY(!win->GetButton(BOTTOM_BTN_OK)->isEnabled());
    if (another) {
        win->GetAnotherChoice()->click();
        QVERIFY(win->GetServerCombo()->isEnabled());
        if (servers) {
            // The candidates are 3, 9 and 10 in this order, so the second place is server 9. It is
            // not the preset entry, which proves that the choice made in the box is the one sent.
            win->GetServerCombo()->setCurrentIndex(1);
        }
    }
    if (ack) {
        win->GetAckBox()->click();
    }
    QCOMPARE(win->GetButton(BOTTOM_BTN_OK)->isEnabled(), target != 0);
    win->GetButton(BOTTOM_BTN_OK)->click();
    QCOMPARE(confirmed.count(), target != 0 ? 1 : 0);
    if (target != 0) {
        QCOMPARE(confirmed.at(0).at(0).toInt(), target);
        // Covered with "Saving...": a second press sends nothing.
        QVERIFY(win->IsCovered());
        QCOMPARE(StatusText(win->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_common_saving));
        // The window stays open and covered until the reply comes. A second press in that time
        // must not start the replacement twice.
        win->GetButton(BOTTOM_BTN_OK)->click();
        QCOMPARE(confirmed.count(), 1);
        QVERIFY(!win->GetButton(BOTTOM_BTN_OK)->isEnabled());
    }
    if (ack) {
        // Unticking locks OK again while choosing.
        if (!win->IsCovered()) {
            win->GetAckBox()->click();
            QVERIFY(!win->GetButton(BOTTOM_BTN_OK)->isEnabled());
        }
    }
    win->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    GlobalStore::GetServerList()->Reset();
}

// Three numbers describe one selected row: busy, enabled and the failover state. Six numbers are
// therefore two rows. The expected text lists the buttons that are on.
void tst_CMSRules::failoverButtons_data()
{
    QTest::addColumn<QList<int>>("busyEnabledStatus");  // triples per selected row
    QTest::addColumn<QString>("expected");              // enabled buttons, in a fixed order
    QTest::newRow("nothing selected") << QList<int>{} << "";
    QTest::newRow("standby") << QList<int>{0, 1, 0} << "delete edit enableBtn disable";
    // While the server stands in (states 1 and 4) the replacement can be started, and while it
    // restores (state 2) the restoring can be stopped. State 3, a failover that ended, offers
    // neither.
    QTest::newRow("failed over") << QList<int>{0, 1, 1} << "delete edit enableBtn disable advanced replace";
    QTest::newRow("restoring") << QList<int>{0, 1, 2} << "delete edit enableBtn disable advanced stopRecover";
    QTest::newRow("manual failover") << QList<int>{0, 1, 4} << "delete edit enableBtn disable advanced replace";
    QTest::newRow("failover ended") << QList<int>{0, 1, 3} << "delete edit enableBtn disable";
    QTest::newRow("one busy") << QList<int>{1, 1, 1} << "delete";
    // With two rows selected the actions for a single server are off: edit, advanced and replace.
    // Enable and disable are both on, because the selection holds a server for each.
    QTest::newRow("enabled and disabled") << QList<int>{0, 1, 1, 0, 0, 0} << "delete enableBtn enable disable";
}

void tst_CMSRules::failoverButtons()
{
    QFETCH(QList<int>, busyEnabledStatus);
    QFETCH(QString, expected);
    QList<CMSServerListRules::FailoverRow> rows;
    // The condition asks for a full triple, so an incomplete one at the end would be left out
    // instead of read past the list.
    for (int i = 0; i + 2 < busyEnabledStatus.size(); i += 3) {
        CMSServerListRules::FailoverRow row;
        row.busy = busyEnabledStatus[i] != 0;
        row.enabled = busyEnabledStatus[i + 1] != 0;
        row.failoverStatus = busyEnabledStatus[i + 2];
        rows.append(row);
    }
    const CMSServerListRules::ActionStates b = CMSServerListRules::FailoverButtonsFor(rows);
    QStringList on;
    for (const char *name : {"delete", "edit", "enableBtn", "enable", "disable", "advanced", "stopRecover", "replace"}) {
        // Each button must have an entry of its own, even when it is off. Otherwise a misspelt
        // name would look the same as a button that is switched off.
        QVERIFY2(b.contains(QString::fromLatin1(name)), name);
        if (b.value(QString::fromLatin1(name))) {
            on.append(QString::fromLatin1(name));
        }
    }
    QCOMPARE(on.join(QLatin1Char(' ')), expected);
}

// Eight records with different forms of the member "failoverServer". Numbers instead of text
// (record 6), empty texts and a lone comma protect nothing.
void tst_CMSRules::protectedLists_data()
{
    QTest::addColumn<QString>("records");
    QTest::addColumn<int>("failoverId");
    QTest::addColumn<QList<int>>("ids");
    const QString mixed = QStringLiteral(R"([{"id":1,"failoverServer":"5,7"},{"id":2,"failoverServer":"-2"},)"
                                         R"({"id":3,"failoverServer":","},{"id":4,"failoverServer":""},)"
                                         R"({"id":5,"failoverServer":"7, x ,7"},{"id":6,"failoverServer":5},)"
                                         R"({"id":7,"failoverServer":"-2,5"},{"id":8}])");
    // Server 5 protects record 1, which lists it, and record 2, whose "-2" means every failover
    // server. Record 7 has "-2,5" and comes in by the 5: in a longer list the -2 has no special
    // meaning, which is why 7 is missing in the two rows that follow.
    QTest::newRow("listed and every") << mixed << 5 << QList<int>{1, 2, 7};
    // Order of the data, a part that is no id skipped, a repeated id counted once.
    QTest::newRow("every between own") << mixed << 7 << QList<int>{1, 2, 5};
    QTest::newRow("only every") << mixed << 9 << QList<int>{2};
    QTest::newRow("no data") << QString() << 5 << QList<int>{};
    QTest::newRow("no protected server") << QStringLiteral(R"([{"id":1,"failoverServer":"3"}])") << 5 << QList<int>{};
}

// Builds the index once from the data and then reads one server's list from it. The rows without
// data pass a null value, which must give an empty list.
void tst_CMSRules::protectedLists()
{
    QFETCH(QString, records);
    QFETCH(int, failoverId);
    QFETCH(QList<int>, ids);
    Json::Value data;
    if (!records.isEmpty()) {
        data["slavecrv"] = Parse(records.toUtf8().constData());
    }
    const CMSServerListRules::ProtectedIndex index = CMSServerListRules::ProtectedMap(data);
    QList<int> shown;
    for (const QVariant &entry : CMSServerListRules::ProtectedList(index, failoverId)) {
        shown.append(entry.toMap().value(QStringLiteral("Id")).toInt());
        QVERIFY(entry.toMap().contains(QStringLiteral("Name")) && entry.toMap().contains(QStringLiteral("Ip")));
    }
    QCOMPARE(shown, ids);
}

// The list of failover servers has an order of its own, with 18 directly after 0, while the
// recording list puts 1 and 3 in between.
void tst_CMSRules::failoverEntryOrderAndModelCounts()
{
    QStringList keys{"22", "15", "3", "1", "18", "0"};
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        return CMSServerListRules::CompareFailoverStatusKey(a.toStdString(), b.toStdString());
    });
    QCOMPARE(keys, (QStringList{"0", "18", "1", "3", "15", "22"}));
    // The filter narrows the status counts, never the model counts.
    const Json::Value records = FixtureRecords();
    // Of the eight fixture records one has "alpha" in its name, so the total by status is 1. The
    // same filter leaves the totals by model at 8 and, for CRV-920, at 4.
    const Json::Value status = CMSServerListRules::FailoverCountCategories(records, true, QStringLiteral("alpha"));
    QCOMPARE(JsonIn(status["failover"], "-1", 0), 1);
    const Json::Value model = CMSServerListRules::FailoverCountCategories(records, false, QStringLiteral("alpha"));
    QCOMPARE(JsonIn(model["model"], "-1", 0), 8);
    QCOMPARE(JsonIn(model["model"], "CRV-920", 0), 4);
}

// ---- Advanced options ----------------------------------------------------------------------------

void tst_CMSRules::modeRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("relayEnabled");
    QTest::addColumn<int>("relayIndex");
    QTest::addColumn<bool>("lockChecked");
    QTest::addColumn<bool>("lockEnabled");
    QTest::newRow("host") << 1 << true << 0 << false << false;
    QTest::newRow("recording server") << 2 << false << 2 << true << true;
    QTest::newRow("failover server") << 3 << false << 2 << false << false;
}

// Checks one mode on a page that has not read anything and compares the dependent controls.
void tst_CMSRules::modeRules()
{
    QFETCH(int, mode);
    QFETCH(bool, relayEnabled);
    QFETCH(int, relayIndex);
    QFETCH(bool, lockChecked);
    QFETCH(bool, lockEnabled);
    CMSAdvancedWidget page;
    // From another mode, so that checking this one runs the rules.
    page.GetModeButton(mode == 2 ? 3 : 2)->setChecked(true);
    page.GetModeButton(mode)->setChecked(true);
    QCOMPARE(page.GetRelayCombo()->isEnabled(), relayEnabled);
    QCOMPARE(page.GetRelayCombo()->currentIndex(), relayIndex);
    QCOMPARE(page.GetLockBox()->isChecked(), lockChecked);
    QCOMPARE(page.GetLockBox()->isEnabled(), lockEnabled);
}

// For a change from one mode to another the rows give the first question and the two checks that
// may follow. Each new mode other than host needs the file service, and becoming a failover server
// also needs the double confirmation.
void tst_CMSRules::confirmationChain_data()
{
    using R = CMSModeRules;
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("underFailover");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("fileService");
    QTest::addColumn<bool>("doubleConfirm");
    QTest::newRow("rec -> host") << 2 << 1 << false << int(R::ASK_LEAVE_REC) << false << false;
    QTest::newRow("failover -> host") << 3 << 1 << false << int(R::ASK_LEAVE_FAILOVER) << false << false;
    // Leaving the failover mode asks a stronger question while the server is standing in for
    // another: it has a box to tick first.
    QTest::newRow("failover -> host under failover") << 3 << 1 << true << int(R::ASK_LEAVE_FAILOVER_CHECKED) << false
                                                     << false;
    QTest::newRow("host -> rec") << 1 << 2 << false << int(R::ASK_LEAVE_HOST) << true << false;
    QTest::newRow("failover -> rec") << 3 << 2 << false << int(R::ASK_LEAVE_FAILOVER) << true << false;
    QTest::newRow("host -> failover") << 1 << 3 << false << int(R::ASK_LEAVE_HOST) << true << true;
    QTest::newRow("rec -> failover") << 2 << 3 << false << int(R::ASK_LEAVE_REC) << true << true;
    QTest::newRow("relay only") << 1 << 1 << false << int(R::ASK_NONE) << false << false;
    // The mode stays the same, so there is no question about leaving it. The file service is
    // nevertheless checked, as the server remains a recording server.
    QTest::newRow("lock only") << 2 << 2 << false << int(R::ASK_NONE) << true << false;
}

// The chain is worked out from three values without a window, so the order of the questions can be
// tested apart from the page that shows them.
void tst_CMSRules::confirmationChain()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, underFailover);
    QFETCH(int, first);
    QFETCH(bool, fileService);
    QFETCH(bool, doubleConfirm);
    const CMSModeRules::Chain chain = CMSModeRules::ChainOf(from, to, underFailover);
    QCOMPARE(int(chain.first), first);
    QCOMPARE(chain.fileServiceCheck, fileService);
    QCOMPARE(chain.doubleConfirm, doubleConfirm);
}

// Follows the page from the first failed read to a declined change of mode. The mask signal counts
// the requests: one for the changed relay and no further one.
void tst_CMSRules::advancedReadAndApply()
{
    // The failover mode is offered only with this add-on, and the page reads a server in that mode
    // below.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    CMSAdvancedWidget page;
    QSignalSpy masks(&page, &CMSAdvancedWidget::SigMaskAll);
    BorvBaseButton *save = page.GetBottomBar()->GetButton(BOTTOM_BTN_SAVE);
    // Before a read, and after a failed one, Save stays off: nothing is measured against a guess.
    QVERIFY(!save->isEnabled());
    page.GetInfoCallback(false, Json::Value(), Json::Value(), {});
    QVERIFY(!save->isEnabled());
    QCOMPARE(StatusText(page.GetBottomBar()), StrTable::LoadStr(StrTable::cms_info_load_failed));
    page.SlotSave();
    QCOMPARE(masks.count(), 0);
    // A failover server read: committed as read, so unchanged.
    page.GetInfoCallback(true, Parse(R"({"central_enable":true,"central_mode":3,"central_video_relay_type":1})"),
                         Json::Value(), {});
    QVERIFY(save->isEnabled());
    QCOMPARE(page.GetCommittedMode(), 3);
    QVERIFY(!page.IsDirty());
    page.SlotSave();
    // The read value 3 is the committed one, so saving at once has nothing to send and says so.
    QCOMPARE(StatusText(page.GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
    // Host read with relay "Enable", changed to "Disable": the relay alone, no question.
    page.GetInfoCallback(true, Parse(R"({"central_enable":true,"central_mode":1,"central_video_relay_type":1})"),
                         Json::Value(), {});
    QCOMPARE(page.GetRelayCombo()->currentData().toInt(), 1);
    // The third entry has the value 2. Since the mode stays at host, no question is asked and the
    // request goes out directly.
    page.GetRelayCombo()->setCurrentIndex(2);
    QVERIFY(!page.IsLeaveHost());
    const Json::Value params = page.ApplyParams();
    // The request names the mode even though just the relay has changed; the server receives the
    // complete settings.
    QCOMPARE(params["central_mode"].asInt(), 1);
    QCOMPARE(params["central_video_relay_type"].asInt(), 2);
    QCOMPARE(params["central_enable"].asBool(), true);
    QCOMPARE(params["central_rec_mask_mode"].asBool(), false);
    QCOMPARE(params["action"].asInt(), 1);
    page.SlotSave();
    QCOMPARE(masks.count(), 1);  // applied at once
    // A relay change alone is committed with the reply; a failed apply leaves the page dirty.
    page.Applyback(false, Json::Value(), Json::Value(), {});
    // After a failure the page still differs from what the server has, so Save can be pressed
    // again. The failure also opens a message box, which is closed before the next step looks for
    // one.
    QVERIFY(page.IsDirty());
    CloseMessageBoxes();
    // The reply repeats the settings as the server now holds them, and they become the new
    // unchanged state.
    page.Applyback(true, Parse(R"({"central_enable":true,"central_mode":1,"central_video_relay_type":2})"),
                   Json::Value(), {});
    QVERIFY(!page.IsDirty());
    // Leaving the host mode asks first: declined, nothing is sent.
    page.GetModeButton(2)->setChecked(true);
    QVERIFY(page.IsLeaveHost());
    page.SlotSave();
    // The box is searched among the visible ones and must contain the question about leaving the
    // host mode. After No the count of requests is still 1.
    BorvMsgWidget *box = TopMsgBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::cms_leave_host_msg)));
    box->GetButton(MSG_BTN_NO)->click();
    QCOMPARE(masks.count(), 1);
    CloseMessageBoxes();
    // The add-on is switched off again, as the following test and the window rules read the same
    // store.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
}

// Two limits on the offered modes: the failover mode disappears with its add-on, also while the
// page is open, and the compact model does not offer the host mode.
void tst_CMSRules::advancedAddonAndCompact()
{
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    CMSAdvancedWidget page;
    // The page is shown because visibility is checked below, and a child of a hidden window is not
    // visible whatever its own state.
    page.show();
    page.GetInfoCallback(true, Parse(R"({"central_enable":true,"central_mode":3})"), Json::Value(), {});
    QVERIFY(page.GetModeButton(3)->isVisible());
    // The add-on switched off while the failover mode is checked: host mode, and dirty.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
    QVERIFY(!page.GetModeButton(3)->isVisible());
    QCOMPARE(page.GetCheckedMode(), 1);
    QVERIFY(page.IsDirty());
    QVERIFY(page.GetRelayCombo()->isEnabled());
    // The compact model is never offered the host mode.
    GlobalStore::GetServerList()->SetLocalhostModel(QStringLiteral("Quillet"));
    CMSAdvancedWidget compact;
    compact.show();
    QVERIFY(!compact.GetModeButton(1)->isVisible());
    QVERIFY(!compact.GetRelayCombo()->isVisible());
    QCOMPARE(compact.GetPanel()->GetTitle(), StrTable::LoadStr(StrTable::cms_rec_pairing_settings));
    GlobalStore::GetServerList()->SetLocalhostModel(QString());
}

// ---- Recording-server side settings --------------------------------------------------------------

void tst_CMSRules::sideStatus_data()
{
    QTest::addColumn<bool>("paired");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("failoverStatus");
    QTest::addColumn<bool>("failoverServer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<bool>("limited");
    const QString unpaired = StrTable::LoadStr(StrTable::cms_status_unpaired);
    const QString normal = CMSAppUtil::ConnStatus2String(0);
    // Without a pairing the connection status, 22 here, is not looked at: the line says
    // "unpaired".
    QTest::newRow("unpaired") << false << 22 << 0 << false << unpaired << true << false;
    QTest::newRow("paired, normal") << true << 0 << 0 << false << normal << false << false;
    QTest::newRow("paired, disconnected") << true << 3 << 0 << false << CMSAppUtil::ConnStatus2String(3) << true << false;
    // Status 17 is not an error. The line is not drawn as an alert, but "limited" is set, and the
    // page then adds a link, as sideLockSave shows.
    QTest::newRow("paired, limited") << true << 17 << 0 << false << CMSAppUtil::ConnStatus2String(17) << false << true;
    // A failover server without a fault is called standby instead of normal. Once it takes part in
    // a failover, the state of that failover is shown.
    QTest::newRow("failover server, standby") << true << 0 << 0 << true
                                              << StrTable::LoadStr(StrTable::vtry_centralized_failover_standby) << false
                                              << false;
    QTest::newRow("failover server, restoring") << true << 0 << 2 << true << CMSAppUtil::FailoverStatus2String(2)
                                                << false << false;
}

// StatusOf works on plain values, so the rules can be checked without a page and without the
// store.
void tst_CMSRules::sideStatus()
{
    QFETCH(bool, paired);
    QFETCH(int, status);
    QFETCH(int, failoverStatus);
    QFETCH(bool, failoverServer);
    QFETCH(QString, text);
    QFETCH(bool, alert);
    QFETCH(bool, limited);
    const CMSRecServerWidget::StatusView view = CMSRecServerWidget::StatusOf(paired, status, failoverStatus, failoverServer);
    QCOMPARE(view.text, text);
    QCOMPARE(view.alert, alert);
    QCOMPARE(view.limited, limited);
}

// Fills the store with a paired recording server, follows its lock setting through a refused save,
// and then lets the pairing go away in two ways: by the reply to the user's request and by the
// store.
void tst_CMSRules::sideLockSave()
{
    CMSInfo *info = CMSInfo::GetInstance();
    // The host's name contains markup and the status is 17, so that the page has to show a plain
    // text and the limited state at once.
    info->UpdateCmsInfo(Parse(R"({"central_enable":true,"central_mode":2,"central_paired_host_name":"<b>host</b>",)"
                              R"("central_paired_host_model":"CRV-920","central_host_ip":"10.0.0.9",)"
                              R"("central_locked":true,"central_rec_status":17})"),
                        false);
    CMSRecServerWidget tab(nullptr, 2);
    tab.show();
    QCOMPARE(tab.GetModeValue()->GetCompleteText(), StrTable::LoadStr(StrTable::cms_recording_server));
    // The host's name shows as it stands, markup and all.
    QCOMPARE(tab.GetHostValue()->textFormat(), Qt::PlainText);
    QVERIFY(tab.GetHostValue()->GetCompleteText().startsWith(QStringLiteral("<b>host</b>")));
    QVERIFY(tab.GetClearButton()->isVisible());
    QVERIFY(tab.GetInfoIcon()->isVisible());
    // The limited state adds a link to the text, which leads to the explanation. The exact wording
    // belongs to the string table, so just the link's target is looked for.
    QVERIFY(tab.GetStatusValue()->GetCompleteText().contains(QStringLiteral("#here")));
    QVERIFY(tab.GetLockButton()->isChecked());
    QVERIFY(!tab.IsDirty());
    tab.SlotSave();
    QCOMPARE(StatusText(tab.GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
    // Choosing the other button is the change. The failed save that follows must neither take it
    // back nor count it as saved.
    tab.GetUnlockButton()->click();
    QVERIFY(tab.IsDirty());
    // A refused save keeps the user's choice.
    tab.SaveCallback(false, Json::Value(), Json::Value(), {});
    QVERIFY(tab.IsDirty());
    CloseMessageBoxes();
    // Cleared: unpaired in red, the host rows gone.
    tab.ClearPairBack(true, Json::Value(), Json::Value(), {});
    QCOMPARE(tab.GetStatusValue()->GetCompleteText(), StrTable::LoadStr(StrTable::cms_status_unpaired));
    QCOMPARE(tab.GetStatusValue()->property("Alert").toBool(), true);
    QVERIFY(!tab.GetClearButton()->isVisible());
    QVERIFY(!tab.GetHostValue()->isVisible());
    // Unpaired in the store: both choices off, "Unlock me" shown.
    info->Reset();
    QVERIFY(!tab.GetLockButton()->isEnabled() && !tab.GetUnlockButton()->isEnabled());
    QVERIFY(tab.GetUnlockButton()->isChecked());
    QVERIFY(!tab.IsDirty());
    // Mode 1 is the host itself, for which this page has no text of its own and shows "--". Mode 0
    // gives an empty text.
    QCOMPARE(CMSRecServerWidget::ModeText(1), QStringLiteral("--"));
    QCOMPARE(CMSRecServerWidget::ModeText(0), QString());
}

// Takes a failover server through the states 1, 2 and 4. While it stands in for another server (1
// or 4), ending its pairing or its mode needs the window with the box to tick; while it restores
// (2) it does not.
void tst_CMSRules::sideClearUnderFailover()
{
    // A failover server standing in for a failed one: its state store says so (the server
    // list's record of the signed-in server carries no failover status).
    CMSInfo *info = CMSInfo::GetInstance();
    info->UpdateCmsInfo(Parse(R"({"central_enable":true,"central_mode":3,"central_paired_host_name":"host",)"
                              R"("central_failover_status":1,"central_rec_status":0})"),
                        false);
    QVERIFY(CMSAppUtil::IsSelfUnderFailover());
    CMSRecServerWidget tab(nullptr, 3);
    QVERIFY(!tab.GetLockGroup()->isHidden());
    // The slot opens the window instead of sending. The check below accepts a status line that is
    // hidden or that says something other than "Saving".
    tab.SlotClearPair();
    // Nothing is sent before the box is ticked and confirmed; the reply closes the window.
    QVERIFY(tab.GetClearPairWin());
    QVERIFY(!tab.GetBottomBar()->GetStatusWidget()->isVisible() ||
            StatusText(tab.GetBottomBar()) != StrTable::LoadStr(StrTable::vtry_common_common_saving));
    // Even a failed reply closes the window: the question has been answered, and the error is
    // shown in a message box of its own.
    tab.ClearPairBack(false, Json::Value(), Json::Value(), {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tab.GetClearPairWin());
    CloseMessageBoxes();
    // Restoring (2) is no stand-in: the lock group of a failover server stays hidden.
    info->UpdateCmsInfo(Parse(R"({"central_enable":true,"central_mode":3,"central_paired_host_name":"host",)"
                              R"("central_failover_status":2})"),
                        false);
    QVERIFY(!CMSAppUtil::IsSelfUnderFailover());
    // The lock group is decided when the page is made, so a new page is needed after the state has
    // changed.
    CMSRecServerWidget restoring(nullptr, 3);
    QVERIFY(restoring.GetLockGroup()->isHidden());
    // The advanced options ask with the check-box window when leaving the failover mode under failover.
    info->UpdateCmsInfo(Parse(R"({"central_enable":true,"central_mode":3,"central_failover_status":4})"), false);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    CMSAdvancedWidget page;
    QSignalSpy masks(&page, &CMSAdvancedWidget::SigMaskAll);
    page.GetInfoCallback(true, Parse(R"({"central_enable":true,"central_mode":3,"central_failover_status":4})"),
                         Json::Value(), {});
    page.GetModeButton(1)->setChecked(true);
    page.SlotSave();
    // A guarded pointer, since the window deletes itself. No request may have gone out at this
    // point: the count of masks is still 0.
    QPointer<BorvWindow> box = page.GetLeaveFailoverWin();
    QVERIFY(box);
    QCOMPARE(masks.count(), 0);
    // A failed apply later ends the chain: the window closes.
    page.Applyback(false, Json::Value(), Json::Value(), {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!box);
    CloseMessageBoxes();
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
    info->Reset();
}

// Address and port have to be legal before the connection is tested. "10..1" has an empty part
// between its dots, and 0 is no port to connect to.
void tst_CMSRules::hostAddressWindow_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("sent");
    QTest::newRow("legal") << "10.0.0.9" << "5000" << true;
    QTest::newRow("empty part") << "10..1" << "5000" << false;
    QTest::newRow("port 0") << "10.0.0.9" << "0" << false;
    QTest::newRow("blank address") << "" << "5000" << false;
}

// Types the values, starts the test and, where it was sent, plays a refused test and a refused
// save.
void tst_CMSRules::hostAddressWindow()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(bool, sent);
    auto *win = new CMSConfigHostWin;
    win->show();
    QVERIFY(win->GetHeader()->GetTitle().startsWith(StrTable::LoadStr(StrTable::cms_paired_host) + QStringLiteral(" - ")));
    QVERIFY(!win->GetNameField()->isEnabled());
    win->GetIpField()->setText(ip);
    win->GetPortField()->setText(port);
    win->SlotTestConn();
    // The window counts its requests, which shows a held-back one without a server. The button is
    // switched off exactly while a request is under way.
    QCOMPARE(win->GetSentCount(), sent ? 1 : 0);
    QCOMPARE(win->GetTestButton()->isEnabled(), !sent);
    if (sent) {
        // A refused test: the error by its code, the button back, the typed values kept.
        Json::Value params;
        // The parameters come back with the reply. This one tells the handler whether the reply
        // belongs to a test or to a save.
        params["saveHostIp"] = false;
        win->ConfigBack(false, Parse(R"({"error":{"code":105}})"), params, {});
        QVERIFY(win->GetTestButton()->isEnabled());
        QVERIFY(MessageBoxText().contains(StrTable::LoadStr(StrTable::cms_conn_failed_orig_host)));
        CloseMessageBoxes();
        QCOMPARE(win->GetIpField()->text(), ip);
        // The save sends the values once more, without typing them again, because the failed test
        // left them in the fields. This makes the second request.
        win->SlotSave();
        QCOMPARE(win->GetSentCount(), 2);
        params["saveHostIp"] = true;
        win->ConfigBack(false, Parse(R"({"error":{"code":415}})"), params, {});
        QVERIFY(MessageBoxText().contains(StrTable::LoadStr(StrTable::camera_conn_test_fail_msg)));
        CloseMessageBoxes();
    }
    // An error code without a text of its own for this window leads to the general system error.
    QCOMPARE(CMSConfigHostWin::ErrorText(117), StrTable::LoadStr(StrTable::vtry_common_error_system));
    win->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Desktop shortcuts ---------------------------------------------------------------------------

void tst_CMSRules::shortcutTypes_data()
{
    QTest::addColumn<QString>("listCateg");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("recList");
    QTest::newRow("recording-server status") << "recServ" << "crv_status" << true;
    QTest::newRow("failover-server status") << "failover" << "crv_status" << false;
    QTest::newRow("model, recording servers") << "model" << "crv_model" << true;
    QTest::newRow("model, failover servers") << "model" << "crv_model" << false;
    QTest::newRow("other") << "date" << "date" << true;
}

// Converts in both directions with one row. A grouping outside the table, "date", passes through
// unchanged.
void tst_CMSRules::shortcutTypes()
{
    QFETCH(QString, listCateg);
    QFETCH(QString, stored);
    QFETCH(bool, recList);
    QCOMPARE(CMSCustomShortcutCreator::StoredCategType(listCateg), stored);
    QCOMPARE(CMSCustomShortcutLauncher::ListCategType(stored, recList), listCateg);
}

// Checks what the two creators write into a shortcut: one for a single server, one for a whole
// entry of the list.
void tst_CMSRules::shortcutMembers()
{
    Rows rows({R"({"id":21,"name":"Standby B"})"});
    QWidget list;
    CMSCustomShortcutCreator failover(&list, false);
    CMSCustomShortcutCreator rec(&list, true);
    Json::Value item;
    item["title"] = "base";
    failover.GetListItemShortcutParam(item, rows.At(0));
    // The title given beforehand is replaced by the server's name.
    QCOMPARE(item["title"].asString(), std::string("Standby B"));
    QCOMPARE(item["param"]["itemId"].asInt(), 21);
    Json::Value categ;
    failover.GetCategItemShortcutParam(categ);
    QCOMPARE(categ["param"]["tabInfo"].asInt(), 1);
    // The same value is written a second time by the creator of the recording list, so "tabInfo"
    // has to be overwritten with 0. shortcutTab reads these numbers: 1 opens the failover tab, 0
    // the recording tab.
    rec.GetCategItemShortcutParam(categ);
    QCOMPARE(categ["param"]["tabInfo"].asInt(), 0);
    // A shortcut to an entry names no server. With an "itemId" in it, the kind of that server
    // would decide on the tab.
    QVERIFY(!categ["param"].isMember("itemId"));
    CMSCustomShortcutLauncher launcher(&list, false);
    // The launcher finds the row by this role, so it has to be the one whose value the creator
    // stored as "itemId".
    QCOMPARE(launcher.GetItemIdRole(), int(CMS_ROLE_ID));
}

// ---- Batch credentials and names ----------------------------------------------------------------

namespace {

// Makes a found server for the batch forms, with the name also as the found host name. The last
// part of the address is derived from the name and lies between 1 and 200.
CrvRecord Batch(const QString &name, const QString &model, const QString &mac = QString())
{
    CrvRecord record;
    record.name = name;
    record.hostName = name;
    record.crvModel = model;
    record.mac = mac;
    record.ip = QStringLiteral("10.0.9.") + QString::number(qHash(name) % 200 + 1);
    record.port = 5000;
    return record;
}

// The numbered names 001 ... count of a stem.
QStringList Numbered(const QString &stem, int count)
{
    // Numbers have at least three digits, filled with zeros: "X-" and 3 give X-001, X-002, X-003.
    // Used to fill up a whole range of taken names.
    QStringList names;
    for (int n = 1; n <= count; ++n) {
        names << stem + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    }
    return names;
}

}  // namespace

// The columns are the rule (0: by model, 1: by prefix), the prefix, the models of the servers, the
// names already taken and the names expected in the order of the servers.
void tst_CMSRules::namingRules_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QStringList>("expected");
    const QStringList three{"X100", "X100", "X100"};
    QTest::newRow("model, none used") << 0 << "" << three << QStringList() << QStringList{"X100-001", "X100-002", "X100-003"};
    // Taken names are compared without regard to case: "x100-001" blocks number 1 and "X100-003"
    // number 3, so the two servers get 2 and 4.
    QTest::newRow("model, taken in another case") << 0 << "" << QStringList{"X100", "X100"}
                                                  << QStringList{"x100-001", "X100-003"}
                                                  << QStringList{"X100-002", "X100-004"};
    QTest::newRow("plus sign") << 0 << "" << QStringList{"X10+"} << QStringList() << QStringList{"X10p-001"};
    // Thirty characters that a server name may not contain. Each is replaced by a "p", while
    // blanks and hyphens stay, so the model text gives a legal name of the same length.
    const QString specials = QStringLiteral("\\{}|^[]?=:+/*()$!.\"#%&',;<>@`~");
    QTest::newRow("every special character") << 0 << "" << QStringList{"a" + specials + " z-1"} << QStringList()
                                             << QStringList{"a" + QString(specials.size(), QLatin1Char('p')) + " z-1-001"};
    QCOMPARE(specials.size(), 30);
    // Each model has a count of its own. The two A1 servers get 1 and 2, and B2 starts at 2 as its
    // number 1 is taken.
    QTest::newRow("models apart") << 0 << "" << QStringList{"A1", "B2", "A1"} << QStringList{"B2-001"}
                                  << QStringList{"A1-001", "B2-002", "A1-002"};
    // An empty model or a blank one cannot form a name, so the found name takes its place as the
    // stem. "found 0-001" is taken, hence number 2 for the first server.
    QTest::newRow("model, a server without one: its found name") << 0 << "" << QStringList{"", "X100", " "}
                                                                 << QStringList{"found 0-001"}
                                                                 << QStringList{"found 0-002", "X100-001", "found 2-001"};
    QTest::newRow("prefix") << 1 << "Lab" << three << QStringList{"LAB-002"} << QStringList{"Lab-001", "Lab-003", "Lab-004"};
    QTest::newRow("gaps filled in order") << 0 << "" << QStringList{"X", "X", "X"}
                                          << QStringList{"x-002", "X-004", "X-005"}
                                          << QStringList{"X-001", "X-003", "X-006"};
    // With 1 to 999 taken the count goes on to 1000. The three digits are a minimum width and not
    // a limit.
    QTest::newRow("past 999 unpadded") << 0 << "" << QStringList{"X", "X"} << Numbered(QStringLiteral("X-"), 999)
                                       << QStringList{"X-1000", "X-1001"};
}

// Feeds the servers to one page in turn. A name handed out must block its number for the next
// server, so the order of the calls is part of the result.
void tst_CMSRules::namingRules()
{
    QFETCH(int, rule);
    QFETCH(QString, prefix);
    QFETCH(QStringList, models);
    QFETCH(QStringList, used);
    QFETCH(QStringList, expected);
    QList<CrvRecord> records;
    for (int i = 0; i < models.size(); ++i) {
        records << Batch(QStringLiteral("found %1").arg(i), models.at(i));
    }
    AddBatchEditPage page(nullptr, records, used, false);
    // The rule is chosen by its stored value and not by its position, as the box has a further
    // entry in front, the found names with the value -1.
    page.GetRuleBox()->setCurrentIndex(page.GetRuleBox()->findData(rule));
    QCOMPARE(page.GetRule(), rule);
    if (!prefix.isEmpty()) {
        QVERIFY(page.GetPrefixField()->isEnabled());
        page.GetPrefixField()->setText(prefix);
    }
    QStringList names;
    for (const CrvRecord &record : records) {
        // The last argument says that the name is really used: it is recorded among the taken
        // ones. With false the call is a mere proposal, as namingAcrossRuns shows.
        names << page.GetNewCrvName(record.hostName, record.crvModel, true);
    }
    QCOMPARE(names, expected);
}

// One wizard page is used for several runs of a batch. The test follows the list of taken names
// through proposals, a run, a second run and changes of the rule.
void tst_CMSRules::namingAcrossRuns()
{
    const QList<CrvRecord> records{Batch(QStringLiteral("office"), QStringLiteral("X100")),
                                   Batch(QStringLiteral("Depot"), QStringLiteral("X100"))};
    AddBatchEditWizardPage wizardPage(nullptr, records, {QStringLiteral("Office"), QStringLiteral("Depot")});
    AddBatchEditPage *page = wizardPage.GetEditPage();
    // The own found name leaves the used names exactly; the other case stays.
    QCOMPARE(page->GetUsedNames(), QStringList{QStringLiteral("Office")});
    // The default rule: the found names, no number, nothing recorded; the hidden custom-name
    // field holds the first one, which "Office" takes ignoring case.
    QCOMPARE(page->GetRule(), -1);
    QCOMPARE(page->GetCustomName(), QStringLiteral("office"));
    QCOMPARE(wizardPage.GetNewCrvName(QStringLiteral("Depot"), QStringLiteral("X100"), true), QStringLiteral("Depot"));
    // The found name was handed out unchanged and not recorded, so one taken name is left.
    QCOMPARE(page->GetUsedNames().size(), 1);
    // The page cannot go on because the custom name "office" equals "Office" except for case. This
    // holds although the custom-name field is not the active choice.
    QCOMPARE(wizardPage.ValidatePage(), VALIDATE_INVALID);
    // "Model-No." proposes a free name: Finish may go on.
    page->GetRuleBox()->setCurrentIndex(1);
    QCOMPARE(page->GetCustomName(), QStringLiteral("X100-001"));
    QCOMPARE(wizardPage.ValidatePage(), VALIDATE_PASS);
    // Proposals record nothing; two runs of a batch number on from each other.
    QCOMPARE(page->GetNewCrvName(QString(), QStringLiteral("X100"), false), QStringLiteral("X100-001"));
    // The first run uses numbers 1 and 2. Records with an empty found name or another case of the
    // model below go on from there.
    QStringList first;
    for (const CrvRecord &record : records) {
        first << page->GetNewCrvName(record.hostName, record.crvModel, true);
    }
    QCOMPARE(first, (QStringList{"X100-001", "X100-002"}));
    // The proposal made before the run is now a used name; another Finish is still valid.
    QCOMPARE(page->GetCustomName(), QStringLiteral("X100-001"));
    QCOMPARE(wizardPage.ValidatePage(), VALIDATE_PASS);
    // The model is written in lower case this time. The stem keeps that case, but numbers 1 and 2
    // count as taken, so the result is x100-003.
    QCOMPARE(page->GetNewCrvName(QString(), QStringLiteral("x100"), true), QStringLiteral("x100-003"));
    // Changing the rule puts the prefix back; an unknown rule makes no name.
    page->GetRuleBox()->setCurrentIndex(2);
    page->GetPrefixField()->setText(QStringLiteral("Lab"));
    // Going to another rule and back must bring back the preset prefix instead of the "Lab" typed
    // before.
    page->GetRuleBox()->setCurrentIndex(1);
    page->GetRuleBox()->setCurrentIndex(2);
    QCOMPARE(page->GetPrefixField()->text(), QStringLiteral("prefix"));
    page->GetRuleBox()->addItem(QStringLiteral("other"), 7);
    // The added entry has the value 7, which no rule uses. The page must give an empty name and
    // not fall back to one of the known rules.
    page->GetRuleBox()->setCurrentIndex(3);
    QCOMPARE(page->GetNewCrvName(QStringLiteral("a"), QStringLiteral("b"), true), QString());
}

// The form is valid with a user name and, where a custom name is typed, with one that is legal and
// free. With a rule in use the name column is not applied.
void tst_CMSRules::editFormValidity_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("rule proposal") << "admin" << false << "" << true;
    QTest::newRow("blank user") << "" << false << "" << false;
    QTest::newRow("typed name") << "admin" << true << "Hall NVR" << true;
    // Here a taken name is recognised in another case as well, unlike in the single edit form,
    // where "warehouse nvr" passes beside "Warehouse NVR".
    QTest::newRow("existing name, other case") << "admin" << true << "lobby nvr" << false;
    QTest::newRow("own current name") << "admin" << true << "Warehouse NVR" << true;
    QTest::newRow("special character") << "admin" << true << "Hall/NVR" << false;
    QTest::newRow("leading blank") << "admin" << true << " Hall" << false;
    QTest::newRow("too long") << "admin" << true << QString(33, QLatin1Char('n')) << false;
}

// Edits a server that is itself in the list of names. Its own name must be accepted while those of
// the other servers are refused.
void tst_CMSRules::editFormValidity()
{
    QFETCH(QString, user);
    QFETCH(bool, custom);
    QFETCH(QString, name);
    QFETCH(bool, valid);
    // The server being edited is the one listed as "Warehouse NVR".
    const CrvRecord record = Batch(QStringLiteral("Warehouse NVR"), QStringLiteral("X100"));
    // The taken names are read from kList, including the edited server's own; the page has to
    // leave that one out itself.
    AddBatchEditPage page(nullptr, {record}, CMSAppUtil::GetNameList(Parse(kList)), true);
    QVERIFY(page.GetRuleBox()->isEnabled());
    QVERIFY(!page.GetCustomNameField()->isEnabled());
    QVERIFY(!page.GetPrefixField()->isEnabled());
    page.GetUserField()->setText(user);
    if (custom) {
        // The custom-name radio enables the field with the rule's proposal in it.
        page.GetCustomRadio()->setChecked(true);
        QVERIFY(page.GetCustomNameField()->isEnabled());
        QVERIFY(!page.GetRuleBox()->isEnabled());
        // Without a chosen rule the proposal is the name the server already has, so the field
        // starts with "Warehouse NVR" and not with a numbered name.
        QCOMPARE(page.GetCustomName(), QStringLiteral("Warehouse NVR"));
        page.GetCustomNameField()->setText(name);
    }
    QCOMPARE(page.IsValid(), valid);
}

// Goes through the first page of the batch wizard: the servers brought along as ticked, the
// filter, the hint for an empty list and the refusal to go on without a tick.
void tst_CMSRules::batchListChecks()
{
    QList<CrvRecord> records{Batch(QStringLiteral("Lab East"), QStringLiteral("A")),
                             Batch(QStringLiteral("Depot"), QStringLiteral("B")),
                             Batch(QStringLiteral("Lab West"), QStringLiteral("<b>C</b>"))};
    // The ticks are part of the records given to the page. The third server has none and must
    // start unticked; its model holds markup that has to appear as plain text.
    records[0].checked = true;
    records[1].checked = true;
    AddBatchListWizardPage wizardPage(nullptr, records);
    AddBatchListTable *table = wizardPage.GetListPage()->GetTable();
    QCOMPARE(table->GetSourceModel()->index(2, 2).data().toString(), QStringLiteral("<b>C</b>"));
    QCOMPARE(Names(wizardPage.GetCheckedCrv()), (QStringList{"Lab East", "Depot"}));
    // A filter changes what is shown, not what counts as checked.
    table->SlotUpdateFilter(QStringLiteral("lab"));
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(Names(wizardPage.GetCheckedCrv()), (QStringList{"Lab East", "Depot"}));
    table->SlotUpdateFilter(QStringLiteral("nothing"));
    wizardPage.GetListPage()->SlotUpdateStackLayout();
    // Table and hint share one place in a stack, and the number of visible rows decides which is
    // on top. The casts give both sides of the comparison the same pointer type.
    QCOMPARE(wizardPage.GetListPage()->GetStack()->currentWidget(),
             static_cast<QWidget *>(wizardPage.GetListPage()->GetHintPanel()));
    table->SlotUpdateFilter(QString());
    wizardPage.GetListPage()->SlotUpdateStackLayout();
    QCOMPARE(wizardPage.GetListPage()->GetStack()->currentWidget(), static_cast<QWidget *>(table));
    QCOMPARE(wizardPage.ValidatePage(), VALIDATE_PASS);
    // Nothing ticked: Next is refused, so Finish never runs on an empty batch; the status line
    // says why (a stay keeps it) and so does the note beside the list; no box covers it.
    table->ToggleCheck(table->model()->index(0, 0));
    table->ToggleCheck(table->model()->index(1, 0));
    QVERIFY(wizardPage.GetCheckedCrv().isEmpty());
    QCOMPARE(wizardPage.ValidatePage(), VALIDATE_STAY);
    QVERIFY(MessageBoxText().isEmpty());
    QCOMPARE(ShownReasonField(table), static_cast<QWidget *>(table));
    QCOMPARE(ShownReason(table), StrTable::LoadStr(StrTable::cms_select_one_server));
    // The next tick takes it away.
    table->ToggleCheck(table->model()->index(2, 0));
    QVERIFY(ShownReason(table).isEmpty());
}

// The reply to a verification names its server by the MAC address, written with or without colons
// and in either case. The list shows which spellings lead to which server.
void tst_CMSRules::findRecord_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("found");
    QTest::newRow("as listed") << "00:11:32:aa:00:12" << "Depot";
    QTest::newRow("no colons, other case") << "001132AA0011" << "Lab East";
    QTest::newRow("colons elsewhere") << "0011:32aa:0013" << "Lab West";
    QTest::newRow("unknown") << "00:11:32:aa:00:99" << "";
    // One of the servers has no MAC address. An empty text, or one that is empty without its
    // colons, must not match it, or a reply without an address would be applied to that server.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("colons only") << ":::" << "";
}

// Looks the address up directly and then through the reply handler, which must pass on a result
// just for a server that was found.
void tst_CMSRules::findRecord()
{
    QFETCH(QString, mac);
    QFETCH(QString, found);
    QList<CrvRecord> records{Batch(QStringLiteral("Lab East"), QStringLiteral("A"), QStringLiteral("00:11:32:AA:00:11")),
                             Batch(QStringLiteral("Depot"), QStringLiteral("B"), QStringLiteral("00:11:32:aa:00:12")),
                             Batch(QStringLiteral("Lab West"), QStringLiteral("C"), QStringLiteral("00:11:32:aa:00:13")),
                             Batch(QStringLiteral("No MAC"), QStringLiteral("D"))};
    AddBatchEditWizard wizard(0, records, Parse(kList));
    QCOMPARE(wizard.FindRecord(mac).name, found);
    // A reply whose MAC matches no server is left alone: nothing reaches the table.
    if (found.isEmpty()) {
        QSignalSpy verified(&wizard, &AddBatchEditWizard::SigVerifyOne);
        Json::Value reply(Json::objectValue);
        reply["mac"] = mac.toStdString();
        reply["status"] = 0;
        wizard.SlotVerifyOneDone(true, reply, Json::Value(), QSharedPointer<Destructible>());
        QCOMPARE(verified.count(), 0);
    } else {
        // A reply of another type for "mac" or "name" is a missing value, not an exception.
        QSignalSpy verified(&wizard, &AddBatchEditWizard::SigVerifyOne);
        Json::Value reply(Json::objectValue);
        reply["mac"] = mac.toStdString();
        // Status 10 becomes the state -4, as in the status table. The name is an array here and
        // has to be read as empty.
        reply["status"] = 10;
        reply["name"] = Json::Value(Json::arrayValue);
        wizard.SlotVerifyOneDone(true, reply, Json::Value(), QSharedPointer<Destructible>());
        QCOMPARE(verified.count(), 1);
        const CrvRecord record = verified.at(0).at(0).value<CrvRecord>();
        QCOMPARE(record.hostName, found);
        QCOMPARE(record.authState, -4);
        // The user name does not come from the reply: it is the one the wizard used for the
        // verification, by default "admin".
        QCOMPARE(record.account, QStringLiteral("admin"));
        QCOMPARE(record.name, QString());
    }
}

// Separates what the table itself counts as ticked from what the batch window would add, and
// follows one server through being added.
void tst_CMSRules::batchTableShownAndAdded()
{
    SearchTable t(CMS_SEARCH_BATCH);
    t.table.SlotAddRow(Found(QStringLiteral("Lab East"), QStringLiteral("10.0.8.11"), 1));
    t.table.SlotAddRow(Found(QStringLiteral("Depot"), QStringLiteral("10.0.8.13"), 1));
    t.table.SlotAddRow(Found(QStringLiteral("Lab West"), QStringLiteral("10.0.8.12"), 1));
    for (int row = 0; row < 3; ++row) {
        t.table.ToggleCheck(t.table.model()->index(row, CMSSearchTable::COL_CHECK));
    }
    t.table.SlotUpdateFilter(QStringLiteral("lab"));
    // The hidden tick counts for the table's own queries, not for what the batch window adds.
    QCOMPARE(Names(t.table.GetCheckedCrv()), (QStringList{"Lab East", "Depot", "Lab West"}));
    QCOMPARE(Names(t.table.GetShownCheckedCrv()), (QStringList{"Lab East", "Lab West"}));
    // A server added by a batch turns into a row of the system: checked, greyed, not addable.
    CrvRecord added = t.table.GetRowCrvRecord(2);
    added.name = QStringLiteral("Lab-001");
    t.table.SlotMarkAdded(added);
    QCOMPARE(t.Check(2), int(Qt::Checked));
    QVERIFY(!t.Item(2, CMSSearchTable::COL_CHECK)->isEditable());
    // Neither locked nor addable, but in the system: the sort value is the same as for a server
    // that was known from the start.
    QCOMPARE(t.Sort(2), CMSSearchTable::GetSortValue(false, true, false));
    QCOMPARE(t.Item(2, CMSSearchTable::COL_NAME)->text(), QStringLiteral("Lab-001"));
    QVERIFY(t.Fore(2, CMSSearchTable::COL_NAME) != t.Fore(0, CMSSearchTable::COL_NAME));
    QCOMPARE(t.Item(2, CMSSearchTable::COL_IP)->toolTip(), StrTable::LoadStr(StrTable::cms_err_duplicate));
    QCOMPARE(Names(t.table.GetShownCheckedCrv()), (QStringList{"Lab East"}));
    // Of the visible rows "Lab East" is the one that can still be added. "Lab-001" has just been
    // added, and "Depot" is hidden.
    QCOMPARE(t.table.GetAddableRowCount(), 1);
    // A record of no row changes nothing.
    CrvRecord stray = added;
    stray.row = 9;
    t.table.SlotMarkAdded(stray);
    QCOMPARE(t.table.GetSourceModel()->rowCount(), 3);
}

// Each row makes the check before a batch stop at one point: nothing chosen, a server not
// verified, or a name already in use. A "+" in front of a name means that its row is ticked.
void tst_CMSRules::batchWinChecks_data()
{
    QTest::addColumn<QStringList>("names");    // found servers, each ticked when prefixed "+"
    QTest::addColumn<QList<int>>("states");    // their verification states
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("message");          // string id of the refusal
    QTest::addColumn<QString>("refused");      // the name the table goes to ("" none)
    QTest::newRow("nothing ticked") << QStringList{"Lab", "Depot"} << QList<int>{1, 1} << ""
                                    << int(StrTable::cms_select_one_server) << "";
    // "Depot" is ticked but hidden by the filter, so nothing visible is ticked. The window adds
    // what the user sees, so this counts as no choice.
    QTest::newRow("ticked one hidden") << QStringList{"Lab", "+Depot"} << QList<int>{1, 1} << "lab"
                                       << int(StrTable::cms_select_one_server) << "";
    QTest::newRow("not verified") << QStringList{"+Lab", "+Depot"} << QList<int>{1, -4} << ""
                                  << int(StrTable::cms_err_unauth_servers) << "";
    // "Depot" is ticked and unverified, but hidden, so it raises no question. The check goes on to
    // the names, where the visible "Lobby NVR" exists in kList.
    QTest::newRow("unverified one hidden, name taken") << QStringList{"+Lobby NVR", "+Depot"} << QList<int>{1, 0}
                                                       << "lobby" << int(StrTable::cms_err_name_repeated)
                                                       << "Lobby NVR";
    QTest::newRow("name taken exactly") << QStringList{"+Lab", "+Warehouse NVR"} << QList<int>{1, 1} << ""
                                        << int(StrTable::cms_err_name_repeated) << "Warehouse NVR";
}

// Fills the window's table by hand, runs the check and compares the way the refusal is shown.
// Afterwards it looks at the request made for one verified server.
void tst_CMSRules::batchWinChecks()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, states);
    QFETCH(QString, filter);
    QFETCH(int, message);
    QFETCH(QString, refused);
    GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.0.0-1000"));
    QPointer<CMSAddBatchWin> win = new CMSAddBatchWin(0, Parse(kList));
    CMSSearchTable *table = win->GetTable();
    // A search of the window could add rows of its own. It is stopped so that the rows are those
    // of the data and their numbers are known.
    table->AbortSearch();
    for (int i = 0; i < names.size(); ++i) {
        QString name = names.at(i);
        const bool ticked = name.startsWith(QLatin1Char('+'));
        name.remove(0, ticked ? 1 : 0);
        CrvRecord record = Found(name, QStringLiteral("10.0.9.%1").arg(i + 1), 1);
        table->SlotAddRow(record);
        record.row = i;
        record.authState = states.at(i);
        table->SlotApplyVerifyData(record);
        // Applying a verification result ticks the row, so a row meant to be unticked has to be
        // toggled back.
        if (!ticked)
            table->ToggleCheck(table->model()->index(i, CMSSearchTable::COL_CHECK));
    }
    table->SlotUpdateFilter(filter);
    win->SlotCheckAddBatch();
    const QString text = StrTable::LoadStr(StrTable::StringID(message));
    if (message == int(StrTable::cms_err_unauth_servers)) {
        // A question whose Yes leads to the batch editor.
        QVERIFY(MessageBoxText().contains(text));
    } else {
        // A refusal: said in the status line and beside the table, the table at the refused
        // name, no box over it.
        QVERIFY(MessageBoxText().isEmpty());
        QCOMPARE(win->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), text);
        // The table goes to the row whose name is in use. In the rows without such a name nothing
        // is selected, and the record read is an empty one.
        QCOMPARE(table->GetSelectedCrv().name, refused);
        QCOMPARE(ShownReasonField(win), static_cast<QWidget *>(table));
        QCOMPARE(ShownReason(win), text);
    }
    QVERIFY(!win->IsMasking());
    CloseMessageBoxes();
    // Save sends every member of a verified record.
    CrvRecord record = table->GetRowCrvRecord(0);
    // The record is completed by hand so that each value expected in the request differs from a
    // default.
    record.account = QStringLiteral("ops");
    record.password = QStringLiteral("pw");
    record.camCnt = 7;
    record.cmsMasked = true;
    const Json::Value params = win->SaveParams(record);
    QCOMPARE(QString::fromStdString(JsonIn(params, "slavecrvName", "")), record.name);
    QCOMPARE(QString::fromStdString(JsonIn(params, "slavecrvIP", "")), record.ip);
    QCOMPARE(QString::fromStdString(JsonIn(params, "slavecrvModel", "")), QStringLiteral("CRV-920"));
    QCOMPARE(QString::fromStdString(JsonIn(params, "adminUsername", "")), QStringLiteral("ops"));
    QCOMPARE(QString::fromStdString(JsonIn(params, "adminPasswd", "")), QStringLiteral("pw"));
    QCOMPARE(JsonIn(params, "slavecrvPort", 0), 5000);
    QCOMPARE(JsonIn(params, "slavecrvCamCnt", 0), 7);
    QCOMPARE(JsonIn(params, "slaveMode", -1), 0);
    QVERIFY(JsonIn(params, "slavecrvEnable", false) && JsonIn(params, "cms_locked", false) &&
            JsonIn(params, "cms_masked", false));
    // The fallback true is chosen on purpose: if the member were missing from the request, this
    // check would fail and not pass by accident.
    QVERIFY(!JsonIn(params, "cms_sync_time", true));
    win->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(win.isNull());
    GlobalStore::GetGlobalInfo()->SetVntVersion(QString());
}

// ---- Camera migration and the app panel -----------------------------------------------------------

void tst_CMSRules::migrationCells_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("tooltip");
    QTest::addColumn<QString>("occupied");
    QTest::addColumn<QString>("ip");
    const QString migrating = StrTable::LoadStr(StrTable::camera_migrating);
    const QString failed = StrTable::LoadStr(StrTable::action_rule_result_failed);
    // The progress is cut to whole percent, 42.9 to 42, and the size is rounded up, 12.3 to 13.
    QTest::newRow("running, rounded up without rotation")
        << R"({"status": 1, "progress": 42.9, "occupied": "12.3", "ip": "10.0.0.1"})" << migrating + " (42%)" << false
        << false << "13" << "10.0.0.1";
    // With rotation by space the limit is 10. A size beyond it, 12.3, is rounded down to 12.
    // Cutting also keeps 99.99 percent at 99, so a running task does not claim to be complete.
    QTest::newRow("rotating beyond the limit: down")
        << R"({"status": 1, "progress": 99.99, "occupied": "12.3", "rotation_by_space": "10", "is_rotated_by_space": true})"
        << migrating + " (99%)" << false << false << "12" << "";
    // Below the limit the size is rounded up as usual, 9.2 to 10. The state 0 is a task that has
    // not begun: it shows 0 percent, whatever the 55 says.
    QTest::newRow("rotating within the limit: up")
        << R"({"status": 0, "progress": 55, "occupied": "9.2", "rotation_by_space": "10", "is_rotated_by_space": true})"
        << migrating + " (0%)" << false << false << "10" << "";
    QTest::newRow("progress beyond the scale") << R"({"status": 1, "progress": 250, "occupied": "0"})"
                                               << migrating + " (100%)" << false << false << "0" << "";
    // With more than one address there is no single one to show, so the cell reads "--". A record
    // without an address leaves it empty.
    QTest::newRow("finished, two addresses") << R"({"status": 2, "occupied": "7", "ip": "10.0.0.1,10.0.0.2"})"
                                             << StrTable::LoadStr(StrTable::vtry_common_common_finish) << false << false
                                             << "7" << "--";
    QTest::newRow("failed") << R"({"status": -1, "occupied": "abc"})" << failed << true << false << "0" << "";
    QTest::newRow("versions differ") << R"({"status": 3})" << failed << true << true << "0" << "";
    QTest::newRow("unknown state") << R"({"status": 7})" << StrTable::LoadStr(StrTable::vtry_common_status_unknown)
                                   << true << false << "0" << "";
    // The state is a text here and not a number, so the task counts as failed. A negative size,
    // like one that is no number in the row for the failed task, becomes 0.
    QTest::newRow("no state: failed") << R"({"status": "1", "occupied": "-4"})" << failed << true << false << "0"
                                      << "";
}

// Puts the task into a reply, reads it back through the reader and asks for the texts of its
// cells.
void tst_CMSRules::migrationCells()
{
    QFETCH(QString, task);
    QFETCH(QString, status);
    QFETCH(bool, red);
    QFETCH(bool, tooltip);
    QFETCH(QString, occupied);
    QFETCH(QString, ip);
    Json::Value reply;
    QVERIFY(VTRYJson::Parse(("{\"camInfo\": [" + task + "]}").toStdString(), reply) == 0);
    const MigrateTaskPage page = MigrateTaskReader::Read(reply);
    QCOMPARE(page.tasks.size(), 1);
    const MigrateTask &read = page.tasks.first();
    QCOMPARE(MigrateTaskReader::StatusText(read), status);
    QCOMPARE(MigrateTaskReader::StatusColor(read), QColor(red ? QStringLiteral("#FA4B4B") : QStringLiteral("#36434D")));
    QCOMPARE(MigrateTaskReader::StatusToolTip(read).isEmpty(), !tooltip);
    // The unit comes from the string table and is appended in brackets, for example "13 (...)", so
    // the data column holds the number alone.
    QCOMPARE(MigrateTaskReader::OccupiedText(read),
             occupied + " (" + StrTable::LoadStr(StrTable::vtry_common_size_gb) + ")");
    QCOMPARE(MigrateTaskReader::IpText(read), ip);
}

// Checks the reader against entries that are no objects, a list of the wrong type and a list
// longer than its bound.
void tst_CMSRules::migrationReaderBounds()
{
    // Records of other kinds are skipped; a missing list reads as none, whatever "total" says;
    // more than the bound are cut.
    Json::Value reply;
    QVERIFY(VTRYJson::Parse(R"({"camInfo": [5, null, {"id": 4, "from": "3", "to": 6, "status": 1}], "total": 9})", reply) == 0);
    MigrateTaskPage page = MigrateTaskReader::Read(reply);
    // The total is taken from the reply although one task was read: it counts the tasks on the
    // server, of which a reply is one page.
    QCOMPARE(page.total, 9);
    QCOMPARE(page.tasks.size(), 1);
    // The source id is a text and reads as -1. The task then involves server 6 by its target,
    // while 3 does not match anything.
    QCOMPARE(page.tasks.first().from, -1);
    QVERIFY(page.tasks.first().Involves({6}));
    QVERIFY(!page.tasks.first().Involves({3}));
    QVERIFY(VTRYJson::Parse(R"({"camInfo": {"id": 1}, "total": 3})", reply) == 0);
    QCOMPARE(MigrateTaskReader::Read(reply).tasks.size(), 0);
    Json::Value many(Json::objectValue);
    // Indexing an empty JSON value with a number turns it into an array that grows with each pass,
    // five entries beyond the bound in the end.
    for (int i = 0; i < MigrateTaskReader::kMaxTasks + 5; ++i)
        many["camInfo"][i]["id"] = i;
    QCOMPARE(MigrateTaskReader::Read(many).tasks.size(), MigrateTaskReader::kMaxTasks);
}

// Checks the requests of the migration wizard without opening it, by its static functions for ids,
// parameters and counts.
void tst_CMSRules::migrationWizardParams()
{
    // Makes a camera from its id and the id of the server that owns it. Owner 0 is the host.
    auto camera = [](int id, int crvId) {
        BorvDevInfo info;
        info.id = id;
        info.crvId = crvId;
        return info;
    };
    // The destination first, then every owner in picker order, repeats kept, the host left out.
    QCOMPARE(MigrateWizard::SambaCrvIdList(7, {camera(1, 0), camera(2, 5)}), QStringLiteral("7,5"));
    // Here the host is the destination and owns the third camera, so it is left out in both
    // places. The two cameras of server 3 give its id twice.
    QCOMPARE(MigrateWizard::SambaCrvIdList(0, {camera(1, 3), camera(2, 3), camera(3, 0)}), QStringLiteral("3,3"));
    const Json::Value params = MigrateWizard::MigrateParams(9, {camera(12, 3), camera(40, 0)}, 1, QStringLiteral("/v/r"));
    QCOMPARE(params["serverId"].asInt(), 9);
    QCOMPARE(params["camIdList"].asString(), std::string("12,40"));
    QCOMPARE(params["delMode"].asInt(), 1);
    QCOMPARE(params["recSharePath"].asString(), std::string("/v/r"));
    const QMap<int, int> counts = MigrateServerPage::CountCamerasPerServer({camera(1, 3), camera(2, 5), camera(3, 3)});
    // Two chosen cameras belong to server 3 and one to server 5. The server page uses this to rule
    // out servers that already own a chosen camera.
    QCOMPARE(counts, (QMap<int, int>{{3, 2}, {5, 1}}));
    // The old-recording buttons: their delete modes and tips.
    QCOMPARE((QList<int>{MigrateRecordPage::DelModeOf(1), MigrateRecordPage::DelModeOf(2),
                         MigrateRecordPage::DelModeOf(3), MigrateRecordPage::DelModeOf(-1)}),
             (QList<int>{0, 1, 2, -1}));
    QCOMPARE(MigrateRecordPage::TipTextOf(3), StrTable::LoadStr(StrTable::cms_mig_move_tip));
    QVERIFY(MigrateRecordPage::TipTextOf(-1).isEmpty());
}

// A server can be the target when it has room for at least one camera and owns none of the chosen
// ones. Rows one and two have plenty of room and are ruled out by ownership alone, the host with
// id 0 included.
void tst_CMSRules::migrationServerRule_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("available");
    QTest::newRow("owns a chosen camera, with room") << 3 << 20 << false;
    QTest::newRow("the host owning one") << 0 << 100 << false;
    QTest::newRow("no room") << 7 << 0 << false;
    QTest::newRow("over its maximum") << 7 << -2 << false;
    QTest::newRow("room, no chosen camera") << 7 << 1 << true;
}

// The map gives the chosen cameras per owner: one on the host, two on server 3, one on server 5.
// Server 7 is not in it, so just its room decides.
void tst_CMSRules::migrationServerRule()
{
    QFETCH(int, crvId);
    QFETCH(int, room);
    QFETCH(bool, available);
    QCOMPARE(MigrateServerTable::IsCrvAvailable(crvId, room, {{0, 1}, {3, 2}, {5, 1}}), available);
}

// The reply lists add-on services with their state. The expected text gives them in the order of
// their numbers, with 1 for enabled.
void tst_CMSRules::addOnReader_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("services");
    // Service 5 appears twice, first disabled and then enabled. The later entry replaces the
    // earlier one.
    QTest::newRow("later element wins") << R"({"list": [{"service": 5, "info": {"blEnabled": false}},
        {"service": 8, "info": {"blEnabled": true}}, {"service": 5, "info": {"blEnabled": true}}]})"
                                        << true << "5=1,8=1";
    // A service number given as text reads as 0, a state that is no boolean reads as disabled, and
    // so does one without a usable "info". The 7 is no object and is skipped.
    QTest::newRow("members of other types") << R"({"list": [{"service": "5", "info": {"blEnabled": true}},
        {"service": 3, "info": {"blEnabled": "yes"}}, {"service": 10, "info": []}, 7]})"
                                            << true << "0=0,3=0,10=0";
    QTest::newRow("no list array") << R"({"list": {"service": 3}})" << false << "";
    QTest::newRow("no list") << R"({"total": 3})" << false << "";
}

// Reads the list and the flag that tells whether there was one. A reply without a proper list must
// be told apart from an empty list.
void tst_CMSRules::addOnReader()
{
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(QString, services);
    Json::Value value;
    QVERIFY(VTRYJson::Parse(reply.toStdString(), value) == 0);
    // Starts with the opposite of the expected value, so the check below can pass only if the
    // function has written the flag.
    bool read = !ok;
    const QMap<int, bool> map = CMSAppPanel::ReadAddOns(value, &read);
    QCOMPARE(read, ok);
    QStringList texts;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        texts.append(QStringLiteral("%1=%2").arg(it.key()).arg(int(it.value())));
    QCOMPARE(texts.join(QLatin1Char(',')), services);
}

// Pins the order of the panel's icons as a list of app numbers. appPanelRowsBeforeIcons and
// appIconsPaintTheirParts go through the same list.
void tst_CMSRules::appPanelOrder()
{
    QList<int> order;
    for (BORV_APP app : CMSAppPanel::PanelApps())
        order.append(int(app));
    QCOMPARE(order, (QList<int>{7, 11, 14, 5, 6, 38, 40, 13, 39, 36, 45, 51, 58, 56, 15, 10, 57}));
}

// Every icon of the panel is a single widget that draws its caption as TwoLineLabel lays it out,
// in the caption's font, and dims itself with the window background at 40 % while disabled.
void tst_CMSRules::appPanelRowsBeforeIcons_data()
{
    // The widths lie on both sides of each step. Ten icons of 100 px make four rows at 399 px
    // (three in a row), three rows at 400, two at 999 and one from 1000 on. At 60 px each row
    // still holds one icon.
    QTest::addColumn<int>("width");
    // Ten icons of 100 px shown by default.
    QTest::newRow("narrower than one icon") << 60;
    QTest::newRow("one short of a row of four") << 399;
    QTest::newRow("four a row") << 400;
    QTest::newRow("one short of all in a row") << 999;
    QTest::newRow("all in a row") << 1000;
    QTest::newRow("wider") << 1600;
}

// The tab's height before the icons are made is the height the flow layout gives them once made.
void tst_CMSRules::appPanelRowsBeforeIcons()
{
    // Builds the real icons in a real layout and compares its height with the number computed
    // beforehand. Were the two different, the tab would jump when the icons are made.
    QFETCH(int, width);
    QWidget panel;
    auto *flow = new BorvFlowLayout(&panel, 0, 0, true);
    flow->setContentsMargins(0, 5, 0, 0);
    flow->setSpacing(0);
    const QList<BORV_APP> hidden = CMSAppPanel::DefHideApps();
    for (BORV_APP app : CMSAppPanel::PanelApps()) {
        auto *icon = new AppIcon(&panel, app);
        flow->addWidget(icon);
        // Icons hidden by default are added to the layout like the others but made invisible, as
        // in the panel; the computed height counts the shown ones alone.
        icon->setVisible(!hidden.contains(app));
    }
    // The margins are handed over because the top one of 5 px is part of the height as well.
    QCOMPARE(CMSAppPanel::DefaultRowsHeight(width, flow->contentsMargins()), flow->heightForWidth(width));
}

// Checks for each icon its size, the two caption lines, the cursor and the dimming while it is
// disabled.
void tst_CMSRules::appIconsPaintTheirParts()
{
    QWidget panel;
    panel.setStyleSheet(AppIcon::PanelRules());
    const Skin *skin = GetSkinInstance();
    const int fontSize = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    const QColor background = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR);
    int twoLines = 0;
    for (BORV_APP app : CMSAppPanel::PanelApps()) {
        AppIcon icon(&panel, app);
        // The icon paints its picture and caption itself. Children would mean that it has gone
        // back to being built from several widgets.
        QVERIFY(icon.findChildren<QWidget *>().isEmpty());
        QCOMPARE(icon.size(), QSize(100, 96));
        // A real label of the same size, font and text serves as the measure for the line break.
        // The icon has to break its caption at the same word.
        TwoLineLabel label(&panel);
        label.SetSize(100, 38);
        label.SetStyleSheet(QStringLiteral("QLabel{font-size: %1px;}").arg(fontSize));
        label.SetText(icon.GetCaption());
        QVERIFY(!icon.GetCaption().isEmpty());
        QCOMPARE(icon.GetFirstLine(), label.GetFirstLine()->text());
        QCOMPARE(icon.GetSecondLine(), label.GetSecondLine()->text());
        twoLines += icon.GetSecondLine().isEmpty() ? 0 : 1;
        // Disabled until a usable server is selected: the corner shows the overlay alone.
        QVERIFY(!icon.isEnabled());
        QCOMPARE(icon.cursor().shape(), GetCursor(CURSOR_ARROW).shape());
        const QColor dimmed = icon.grab().toImage().pixelColor(0, 0);
        // 40 percent of the full alpha 255 is 102, which is 0x66. The corner holds neither picture
        // nor text, so the overlay is the only colour there.
        QCOMPARE(dimmed.alpha(), 0x66);
        // One step of difference is allowed for red and blue: a colour stored together with its
        // transparency is rounded when it is read back.
        QVERIFY2(qAbs(dimmed.red() - background.red()) <= 1 && qAbs(dimmed.blue() - background.blue()) <= 1,
                 qPrintable(dimmed.name(QColor::HexArgb)));
        icon.setEnabled(true);
        // Enabled, the corner is fully transparent, so the icon paints no background of its own
        // and the window shows through.
        QCOMPARE(icon.grab().toImage().pixelColor(0, 0).alpha(), 0);
        QCOMPARE(icon.cursor().shape(), GetCursor(CURSOR_POINTING_HAND).shape());
    }
    // Some captions are broken over both lines.
    QVERIFY(twoLines > 0);
}

// Provides the main function with a widget application and runs the test class. The moc file is
// included because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_CMSRules)
#include "tst_CMSRules.moc"
