// The central-management app without a server: the status, reason and verification tables, the
// "other states" test, the server-list reader with members of other types, the roles of a record
// with their defaults, the counts and records of each entry by status and by model with a filter
// text, the order of the entries, the text filter, the row painter's states, icons, right-hand
// texts and its parts' press and release, the tabs a role calls for and the list a desktop
// shortcut belongs to.
#include <QtTest>

#include <QMouseEvent>
#include <QStandardItemModel>

#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSCategorySortProxyModel.h"
#include "apps/cms/CMSServerDelegate.h"
#include "apps/cms/CMSServerWidget.h"
#include "apps/cms/CMSWindowRules.h"
#include "common/KitTestEnv.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSortInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSStatusTable.h"
#include "strings/StrTable.h"
#include "webapi/WebSocketUtils.h"

namespace {

// The result of VTRYJson::Parse is not looked at, so a typo in a literal stops nothing here; it
// shows up in the comparisons of the test that uses the value.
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
    // Wraps the texts in a reply of the shape ReadServerList expects, so a record reaches the
    // model with the reader's defaults already filled in. Row n holds the nth record the reader
    // kept; a text that is no object would be dropped and shift the rows after it.
    explicit Rows(const QList<const char *> &records)
    {
        Json::Value reply(Json::objectValue);
        reply["slavecrv"] = Json::Value(Json::arrayValue);
        for (const char *text : records) {
            reply["slavecrv"].append(Parse(text));
        }
        // The result needs a name of its own: the loop below holds a reference into it, and a
        // temporary in the loop header would be destroyed before the first pass.
        const Json::Value kept = CMSServerWidget::ReadServerList(reply);
        for (const Json::Value &record : kept["slavecrv"]) {
            auto *item = new QStandardItem;
            const QMap<int, QVariant> roles = CMSServerWidget::ItemRoles(record);
            for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
                // The map is keyed by role while setData takes the value first, hence the swapped
                // order.
                item->setData(it.value(), it.key());
            }
            // The model takes ownership of the item, so nothing is deleted here.
            model.appendRow(item);
        }
    }
    // The index names a position, not a record. After model.sort() At(0) is whichever record came
    // first, which is what sortKeys relies on.
    QModelIndex At(int row) const { return model.index(row, 0); }
    QStandardItemModel model;
};

// Eight records, each falling under exactly one status entry: 1 under 0, 2 under 1, 3 and 8
// (failoverStatus set) under 18, 4 (status 19) under 3, 5 (pkgStatus 5) and 7 (status 2) under 22,
// 6 under 15. By model, CRV-920 has four records and the other two models have two each. Changing
// a record or adding one changes the counts and ids expected in countsAndRecords_data.
const QList<const char *> kFixture{
    R"({"id":1,"name":"Alpha","ip":"10.0.0.1","crv_model":"CRV-920","status":0})",
    R"({"id":2,"name":"bravo","ip":"10.0.0.22","crv_model":"CRV-1600","status":1})",
    R"({"id":3,"name":"Charlie","ip":"192.168.1.3","crv_model":"CRV-920","status":3,"failoverStatus":1})",
    R"({"id":4,"name":"Delta","ip":"192.168.1.4","crv_model":"CRV-1600","status":19})",
    R"({"id":5,"name":"Echo","ip":"10.0.0.5","crv_model":"CRV-420","status":0,"pkgStatus":5})",
    R"({"id":6,"name":"Foxtrot","ip":"10.0.1.6","crv_model":"CRV-420","status":15})",
    R"({"id":7,"name":"Golf","ip":"10.0.1.7","crv_model":"CRV-920","status":2})",
    R"({"id":8,"name":"Hotel","ip":"10.0.1.8","crv_model":"CRV-920","status":0,"failoverStatus":2})"};

// Gives the records as the reader leaves them, not as written above. The member is copied into the
// return value before the temporary reply it belongs to is destroyed.
Json::Value FixtureRecords()
{
    Json::Value reply(Json::objectValue);
    reply["slavecrv"] = Json::Value(Json::arrayValue);
    for (const char *text : kFixture) {
        reply["slavecrv"].append(Parse(text));
    }
    return CMSServerWidget::ReadServerList(reply)["slavecrv"];
}

}  // namespace

// Each slot ending in _data fills a table, and Qt Test runs the slot of the same name once per row
// of it. Most checks call static functions on plain JSON or on an index from Rows, so they need no
// window. The state that outlives a test is the server list in GlobalStore: partsPressAndRelease
// puts two partners there and resets it at its end, as other checks expect partners to be unknown.
class tst_CMSRules : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, Qt Test runs none of the test functions below.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void statusTable_data();
    void statusTable();
    void othersStatus_data();
    void othersStatus();
    void reasonTexts_data();
    void reasonTexts();
    void readerTypesAndBounds();
    void rolesWithDefaults();
    void countsAndRecords_data();
    void countsAndRecords();
    void entryOrder();
    void sortKeys();
    void textFilter_data();
    void textFilter();
    void painterStates_data();
    void painterStates();
    void painterIconsAndRightTexts();
    void partsPressAndRelease();
    void tabsPerRole_data();
    void tabsPerRole();
    void shortcutTab_data();
    void shortcutTab();
};

// The text alone does not tell the states apart: 2, 5 and 10 all read "Unauthorized" and differ in
// the authorization status, -1, -5 and -4. Status 0 is the one row that gives 1.
void tst_CMSRules::statusTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("colour");  // skin key of module GENERAL, -1 invalid
    QTest::addColumn<QString>("text");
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
    // Statuses without an entry, whether a gap in the numbering or negative, must give an invalid
    // colour, an empty text and -1 instead of borrowing a neighbour's values.
    QTest::newRow("9 not in the table") << 9 << -1 << "" << -1;
    QTest::newRow("negative") << -3 << -1 << "" << -1;
}

void tst_CMSRules::statusTable()
{
    QFETCH(int, status);
    QFETCH(int, colour);
    QFETCH(QString, text);
    QFETCH(int, auth);
    QCOMPARE(CMSAppUtil::ConnStatus2String(status), text);
    QCOMPARE(CMSAppUtil::ConnStatus2AuthStatus(status), auth);
    // The column carries the skin key rather than a colour, so the expectation follows the active
    // skin; -1 stands for the default QColor, which is invalid.
    const QColor expected = colour < 0 ? QColor() : GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, colour);
    QCOMPARE(CMSAppUtil::ConnStatus2Color(status), expected);
    // A colour of -1 doubles as the mark for "not in the table". So every status listed in the
    // table has an error message, the normal status 0 included, and the unlisted ones have none.
    QCOMPARE(CMSAppUtil::ConnStatus2ErrMsg(status).isEmpty(), colour < 0);
}

// A server counts as "others" through its own status or through its package or volume: status 0 is
// not one, but becomes one with package status 5 or 8, and status 3 does with volume status 2. The
// value -1 means that nothing is known of the package or volume.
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
    // 19 and 15 are faults too, but they have entries of their own, "3" and "15" in
    // countsAndRecords_data. Counting them here as well would list a server twice.
    QTest::newRow("mode changed") << 19 << -1 << -1 << false;
    QTest::newRow("incompatible") << 15 << -1 << -1 << false;
    QTest::newRow("lensmod") << 21 << -1 << -1 << true;
}

void tst_CMSRules::othersStatus()
{
    QFETCH(int, status);
    QFETCH(int, pkg);
    QFETCH(int, vol);
    QFETCH(bool, others);
    QCOMPARE(CMSStatusTable::IsOthersServerStatus(status, pkg, vol), others);
}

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
    // A number outside the table falls back to the text of reason 0, so the caller gets a readable
    // word and not an empty one.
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

// A member of the wrong type is replaced by its default and does not make the reader drop the
// record. An array element that is no object is dropped as a whole.
void tst_CMSRules::readerTypesAndBounds()
{
    const Json::Value kept = CMSServerWidget::ReadServerList(Parse(
        R"({"slavecrv":[{"id":"7","name":5,"status":true,"enable":1,"failoverServer":-2,"volSpace":931.5,
                         "cookie":"secret","accessToken":"secret"}, 3, null, {"id":9}],"total":"x"})"));
    // Of the four elements 3 and null are dropped, which leaves two; the "x" sent as total is
    // replaced by a number that agrees with that.
    QCOMPARE(kept["total"].asInt(), 2);
    const Json::Value &first = kept["slavecrv"][0];
    // The text "7" is not converted to a number: the id falls back to 0, just as the number 5 is
    // not turned into a name and true is not turned into a status.
    QCOMPARE(first["id"].asInt(), 0);
    QCOMPARE(first["name"].asString(), std::string());
    QCOMPARE(first["status"].asInt(), 0);
    // Numbers do convert where the meaning is kept: 1 is read as true here, and 931.5 loses its
    // fraction below.
    QCOMPARE(first["enable"].asBool(), true);
    QCOMPARE(first["failoverServer"].asString(), std::string());
    QCOMPARE(first["volSpace"].asInt(), 931);
    // A missing package status is -1, not 0, because these status numbers are compared as they are
    // and -1 matches none of the states.
    QCOMPARE(first["pkgStatus"].asInt(), -1);
    // Members that carry credentials must not get past the reader, or they would reach the model's
    // roles and whatever reads them.
    QVERIFY(!first.isMember("cookie") && !first.isMember("accessToken"));
    QCOMPARE(kept["slavecrv"][1]["id"].asInt(), 9);
    // Bounded: records, and texts (never cut inside a character).
    Json::Value many(Json::objectValue);
    // Fifty records over the limit, so the list has to be cut; the size checked below must then
    // equal the limit exactly.
    for (int i = 0; i < CMSServerWidget::kMaxServers + 50; ++i) {
        Json::Value record(Json::objectValue);
        record["id"] = i;
        // 3000 one-byte letters and one two-byte character give 3002 bytes. The limit is in bytes,
        // as is size() on the std::string checked below.
        record["name"] = std::string(3000, 'a') + "\xc3\xa9";
        many["slavecrv"].append(record);
    }
    const Json::Value cut = CMSServerWidget::ReadServerList(many);
    QCOMPARE(int(cut["slavecrv"].size()), CMSServerWidget::kMaxServers);
    QVERIFY(cut["slavecrv"][0]["name"].asString().size() <= size_t(CMSServerWidget::kMaxTextBytes));
    // An array at the top level has no members to look up. The reader must answer with an empty
    // list and not fail on it.
    QVERIFY(CMSServerWidget::ReadServerList(Parse("[1,2]"))["slavecrv"].empty());
}

// ItemRoles is called directly here, without the reader, so these defaults are its own and hold
// for a record that never went through ReadServerList.
void tst_CMSRules::rolesWithDefaults()
{
    const QMap<int, QVariant> roles = CMSServerWidget::ItemRoles(Json::Value(Json::objectValue));
    QCOMPARE(roles.value(CMS_ROLE_ID).toInt(), 0);
    QCOMPARE(roles.value(CMS_ROLE_NAME).toString(), QString());
    // The pair id, the progress and the two statuses default to -1 because 0 is a real value for
    // them: a volume status of 0 gives the normal icon, a missing one the error icon (see
    // painterIconsAndRightTexts).
    QCOMPARE(roles.value(CMS_ROLE_FAILOVER_PAIR_ID).toInt(), -1);
    QCOMPARE(roles.value(CMS_ROLE_RECOVER_PROGRESS).toInt(), -1);
    QCOMPARE(roles.value(CMS_ROLE_VOL_STATUS).toInt(), -1);
    QCOMPARE(roles.value(CMS_ROLE_PKG_STATUS).toInt(), -1);
    QCOMPARE(roles.value(CMS_ROLE_HAS_FAILOVER_SERV).toBool(), false);
    // The roles must be absent, not merely empty.
    QVERIFY(!roles.contains(CMS_ROLE_COOKIE) && !roles.contains(CMS_ROLE_ACCESS_TOKEN));
    const QMap<int, QVariant> farlink = CMSServerWidget::ItemRoles(
        Parse(R"({"id":4,"name":"Hub","ip":"10.0.0.9","connectType":1,"farlinkId":"hub","failoverServerSts":3,
                 "failoverServer":"20","vtry_version":"10.0"})"));
    QCOMPARE(farlink.value(BORV_SORT_ROLE_IP).toString(), QStringLiteral("1hub"));
    QCOMPARE(farlink.value(CMS_ROLE_PAIRED_SERV_STS).toInt(), 3);
    // Any partner text in "failoverServer" raises this flag; without one it is false, as checked
    // above.
    QCOMPARE(farlink.value(CMS_ROLE_HAS_FAILOVER_SERV).toBool(), true);
    // The sort role holds the name in lower case, "Hub" as "hub", so that sorting ignores case.
    QCOMPARE(farlink.value(BORV_SORT_ROLE_NAME).toString(), QStringLiteral("hub"));
    // Partner ids that are no numbers are skipped; an empty text leaves the role invalid.
    QCOMPARE(CMSServerWidget::PartnerList(QStringLiteral("20,x,,21")).toList().size(), 2);
    QVERIFY(!CMSServerWidget::PartnerList(QString()).isValid());
}

// The counts are written in the order getMemberNames() returns the keys, which is text order:
// "15", "18" and "22" come before "3". The entry "-1" stands for all servers, and the other counts
// add up to it.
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
    QTest::newRow("status, disconnected holds 19") << true << "" << "-1=8,0=1,1=1,15=1,18=2,22=2,3=1" << "3"
                                                   << QList<int>{4};
    // "10.0.0" is found in the addresses of records 1, 2 and 5, hence 3 in all with one each under
    // 0, 1 and 22. Entries by status stay in the result with a count of 0. The ids are still all
    // eight, as the filter does not apply to them.
    QTest::newRow("status, filter 10.0.0") << true << "10.0.0" << "-1=3,0=1,1=1,15=0,18=0,22=1,3=0" << "-1"
                                           << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("status, filter nothing") << true << "zzz" << "-1=0,0=0,1=0,15=0,18=0,22=0,3=0" << "0"
                                            << QList<int>{1};
    QTest::newRow("model, all") << false << "" << "-1=8,CRV-1600=2,CRV-420=2,CRV-920=4" << "CRV-920"
                                << QList<int>{1, 3, 7, 8};
    // By model, unlike by status, an entry without a match disappears: only CRV-1600, the model of
    // "bravo", is left beside "-1". The match ignores case.
    QTest::newRow("model, filter BRAVO") << false << "BRAVO" << "-1=1,CRV-1600=1" << "-1"
                                         << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
}

void tst_CMSRules::countsAndRecords()
{
    QFETCH(bool, byStatus);
    QFETCH(QString, filter);
    QFETCH(QString, counts);
    QFETCH(QString, entry);
    QFETCH(QList<int>, ids);
    const Json::Value records = FixtureRecords();
    const Json::Value result = CMSServerWidget::CountCategories(records, byStatus, filter);
    // The two groupings come back under different member names; reading the wrong one would give
    // an empty object and thus an empty count text.
    const Json::Value &categ = result[byStatus ? "recServ" : "model"];
    QStringList got;
    for (const std::string &key : categ.getMemberNames()) {
        got.append(QStringLiteral("%1=%2").arg(QString::fromStdString(key)).arg(categ[key].asInt()));
    }
    QCOMPARE(got.join(QLatin1Char(',')), counts);
    Json::Value params(Json::objectValue);
    // The selected entry is passed as a number under "status" but as text under "model", so "-1"
    // for all servers also arrives in both forms.
    if (byStatus) {
        params["status"] = entry.toInt();
    } else {
        params["model"] = entry.toStdString();
    }
    // The filter hides rows in the view; the records of an entry ignore it.
    const Json::Value listed = CMSServerWidget::RecordsOfEntry(records, byStatus, params, QStringLiteral("name,desc"));
    QList<int> gotIds;
    for (const Json::Value &record : listed["slavecrv"]) {
        gotIds.append(record["id"].asInt());
    }
    // The ids are expected in fixture order although "name,desc" was asked for: RecordsOfEntry
    // does not sort, it hands the sort text on for the view to apply.
    QCOMPARE(gotIds, ids);
    QCOMPARE(listed["sortInfo"].asString(), std::string("name,desc"));
}

// Status entries follow a fixed order that is neither numeric nor textual, 18 before 15 for one. A
// key outside that order, here "7", goes to the end.
void tst_CMSRules::entryOrder()
{
    QStringList keys{"22", "15", "18", "3", "1", "0", "7"};
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        return CMSServerWidget::CompareStatusKey(a.toStdString(), b.toStdString());
    });
    QCOMPARE(keys, (QStringList{"0", "1", "3", "18", "15", "22", "7"}));
    // Model names are compared by their leading number, blanks before it skipped: 9 is less than
    // 10, while plain text order would put " 10 big" first.
    QVERIFY(CMSServerWidget::CompareModelKey("9 small", " 10 big"));
    QVERIFY(CMSServerWidget::CompareModelKey("-5", "CRV"));
    // Names that start with no number count as 0, so these two are equal and neither may be
    // "less". A comparison that returned true for equal keys would break the strict ordering
    // std::sort requires.
    QVERIFY(!CMSServerWidget::CompareModelKey("CRV-920", "CRV-1600"));  // both 0
}

void tst_CMSRules::sortKeys()
{
    // Versions sort as text: in ascending order 10.0 comes before 9.0.
    Rows rows({R"({"id":2,"name":"b","ip":"10.0.0.2","vtry_version":"9.0"})",
               R"({"id":1,"name":"A","ip":"9.0.0.1","vtry_version":"10.0"})"});
    // On a QStandardItemModel setSortRole only stores the role; the rows move when sort() is
    // called, so each change of role needs its own sort.
    rows.model.setSortRole(BORV_SORT_ROLE_VERSION);
    rows.model.sort(0, Qt::AscendingOrder);
    QCOMPARE(rows.At(0).data(CMS_ROLE_ID).toInt(), 1);
    rows.model.setSortRole(BORV_SORT_ROLE_IP);
    rows.model.sort(0, Qt::AscendingOrder);
    QCOMPARE(rows.At(0).data(CMS_ROLE_ID).toInt(), 1);  // 009.000.000.001 before 010.000.000.002
    rows.model.setSortRole(BORV_SORT_ROLE_NAME);
    rows.model.sort(0, Qt::DescendingOrder);
    QCOMPARE(rows.At(0).data(CMS_ROLE_ID).toInt(), 2);  // "b" after "a", case folded
    // The sort text saved for a list resolves to the same role number the model sorts by. The
    // direction after the comma does not take part in it.
    QCOMPARE(BorvSortInfo(QStringLiteral("version,desc")).GetRole(), int(BORV_SORT_ROLE_VERSION));
}

void tst_CMSRules::textFilter_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("address part") << "10.0" << QList<int>{1, 2};
    QTest::newRow("case ignored") << "ALPHA" << QList<int>{1};
    // The third record shows "hub" in place of its address, as GetDescText does for such a
    // connection, yet the filter does not look at that id.
    QTest::newRow("not the farlink id") << "hub" << QList<int>{};
    QTest::newRow("cleared") << "" << QList<int>{1, 2, 3};
}

void tst_CMSRules::textFilter()
{
    QFETCH(QString, keyword);
    QFETCH(QList<int>, shown);
    Rows rows({R"({"id":1,"name":"alpha","ip":"10.0.0.1"})", R"({"id":2,"name":"Beta","ip":"10.0.0.2"})",
               R"({"id":3,"name":"Gamma","ip":"192.168.0.3","connectType":1,"farlinkId":"hub"})"});
    // The proxy keeps a pointer to rows.model. Declared after rows, it is destroyed first and
    // never outlives its source.
    CMSCategorySortProxyModel proxy(nullptr);
    proxy.setSourceModel(&rows.model);
    // Starting from a filter that hides every row makes the keyword bring rows back. Without this
    // step the "cleared" case would pass even if an empty text were ignored.
    proxy.SetFilterText(QStringLiteral("nothing"));
    proxy.SetFilterText(keyword);
    QList<int> got;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        // Rows of the proxy are not rows of the source, so the id has to be read through the
        // proxy's own index.
        got.append(proxy.index(row, 0).data(CMS_ROLE_ID).toInt());
    }
    QCOMPARE(got, shown);
}

// Several facts about a server compete for one text, and these rows fix which one wins. A healthy
// server shows nothing at all, so an empty text means that no state is drawn; the colour 0 beside
// it is not compared.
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
    // The same record as above: the lock is shown in the recording list but not in the failover
    // list.
    QTest::newRow("locked, failover list") << R"({"status":0,"cms_locked":true})" << false << true << "" << 0;
    QTest::newRow("disconnected") << R"({"status":3})" << true << true << "Disconnected" << red;
    QTest::newRow("failed over, partner healthy")
        << R"({"status":3,"failoverStatus":1,"failoverServerSts":0})" << true << true << "Failed over" << orange;
    // "Failed over" is shown only while the partner is healthy. With the partner's status at 3
    // instead of 0 the row falls back to the server's own connection state.
    QTest::newRow("failed over, partner in trouble")
        << R"({"status":3,"failoverStatus":1,"failoverServerSts":3})" << true << true << "Disconnected" << red;
    QTest::newRow("restoring 35")
        << R"({"status":0,"failoverStatus":2,"recoverProgress":35})" << true << true << "Failed over (35% restoring)"
        << orange;
    QTest::newRow("protected, service on")
        << R"({"status":0,"failoverServer":"20"})" << true << true << "Normal, Protected" << grey;
    // Without the failover service the word "Protected" goes but "Normal" stays, whereas a server
    // with no partner shows no text at all (first row).
    QTest::newRow("protected, service off") << R"({"status":0,"failoverServer":"20"})" << true << false << "Normal"
                                            << grey;
    // The flags are bits, and 7 differs from 3 in the next row only by the bit 4: with it set the
    // text is "Deleting", without it "Activating".
    QTest::newRow("deleting wins") << R"({"status":0,"status_flags":7})" << true << true << "Deleting" << grey;
    QTest::newRow("activating over disabling") << R"({"status":0,"status_flags":3})" << true << true << "Activating"
                                               << grey;
    // A crashed volume takes the place of "Disconnected", the text of status 3. In the next row
    // the package state likewise replaces "Disabled" and turns grey into red.
    QTest::newRow("volume crashed") << R"({"status":3,"volStatus":2})" << true << true << "Volume crashed" << red;
    QTest::newRow("package updating") << R"({"status":1,"pkgStatus":5})" << true << true << "Package updating"
                                      << red;
}

void tst_CMSRules::painterStates()
{
    QFETCH(QString, record);
    QFETCH(bool, recList);
    QFETCH(bool, service);
    QFETCH(QString, text);
    QFETCH(int, colour);
    // The pointer from toUtf8() is valid until the end of this statement, and Rows has parsed the
    // text by then. Storing the pointer in a variable first would leave it dangling.
    Rows rows({record.toUtf8().constData()});
    const CMSServerDelegate::StateText state = CMSServerDelegate::GetStateText(rows.At(0), recList, service);
    QCOMPARE(state.shown, !text.isEmpty());
    if (state.shown) {
        QCOMPARE(state.text, text);
        QCOMPARE(state.colour, GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, colour));
    }
}

void tst_CMSRules::painterIconsAndRightTexts()
{
    // Most records set volStatus to 0 on purpose: without it the error icon would hide the icon
    // under test, as row 2 shows. The checks below address the records by position, so new ones
    // belong at the end.
    Rows rows({R"({"status":0,"volStatus":0})", R"({"status":15,"volStatus":0})", R"({"status":0})",
               R"({"status":3,"failoverStatus":4,"failoverReason":4,"volStatus":0})",
               R"({"status":0,"pkgStatus":3,"curr_dev_num":5,"max_cam_num":-1,"vtry_version":"9.1","volStatus":0})",
               R"({"status":0,"slave_mode":1,"volStatus":0})",
               R"({"status":0,"connectType":1,"farlinkId":"hub","ip":"10.0.0.1","port":5000,"volStatus":0})"});
    QCOMPARE(CMSServerDelegate::GetIconKey(rows.At(0)), int(SKIN_CMS::NORMAL_ICON_PATH));
    QCOMPARE(CMSServerDelegate::GetIconKey(rows.At(1)), int(SKIN_CMS::DISABLE_ICON_PATH));
    // A record without "volStatus" (-1) takes the error icon.
    QCOMPARE(CMSServerDelegate::GetIconKey(rows.At(2)), int(SKIN_CMS::ERROR_ICON_PATH));
    QCOMPARE(CMSServerDelegate::GetIconKey(rows.At(3)), int(SKIN_CMS::FAILOVER_ICON_PATH));
    const CMSServerDelegate::RightText manual = CMSServerDelegate::GetDescRightText(rows.At(3), true);
    // The text keeps its trailing blank because the link is a separate, clickable part drawn right
    // after it.
    QCOMPARE(manual.text, QStringLiteral("Reason: Manual Failover "));
    QCOMPARE(manual.link, QStringLiteral("(Stop Failover)"));
    QCOMPARE(CMSServerDelegate::GetTitleRightText(rows.At(3), true).text, QStringLiteral("Source: --"));  // no partner known
    const CMSServerDelegate::RightText devices = CMSServerDelegate::GetDescRightText(rows.At(4), true);
    // The row has pkgStatus 3, and the text gives 0 devices, not the 5 of curr_dev_num. A
    // max_cam_num of -1 reads "--".
    QCOMPARE(devices.text, QStringLiteral("Devices: 0 / --"));
    QVERIFY(devices.link.isEmpty());
    QCOMPARE(CMSServerDelegate::GetTitleRightText(rows.At(4), true).text, QStringLiteral("9.1"));
    // With false as the last argument, the failover list's view, the title names the protected
    // server where the recording list gives the version or the source. Both this and the reason
    // read "--" when nothing is known.
    QCOMPARE(CMSServerDelegate::GetTitleRightText(rows.At(5), false).text, QStringLiteral("Protected Server: --"));
    QCOMPARE(CMSServerDelegate::GetDescRightText(rows.At(5), false).text, QStringLiteral("Reason: --"));
    QCOMPARE(CMSServerDelegate::GetDescText(rows.At(6)), QStringLiteral("hub"));
    // Row 0 has neither address nor port: an empty address, the colon and port 0 are still joined,
    // which gives ":0".
    QCOMPARE(CMSServerDelegate::GetDescText(rows.At(0)), QStringLiteral(":0"));
    QCOMPARE(CMSServerDelegate::GetExpValues(rows.At(0), 2).last(), QStringLiteral("2 server(s)"));
    // An index without a model reads empty values: no test holds for it.
    QVERIFY(!CMSAppUtil::IsFailoverNormalStatus(QModelIndex()));
    QVERIFY(!CMSAppUtil::IsNeedShowAlertIcon(QModelIndex(), true));
    QVERIFY(!CMSServerDelegate::IsDisplaySts(QModelIndex(), true));
}

void tst_CMSRules::partsPressAndRelease()
{
    // Both records are failed over with failoverStatus 4, so each row has a stop link of its own;
    // the pair ids 20 and 21 point to servers the store does not know yet.
    Rows rows({R"({"id":1,"status":3,"failoverStatus":4,"failover_pair_id":20,"failoverServer":"20,21"})",
               R"({"id":2,"status":3,"failoverStatus":4,"failover_pair_id":21})"});
    CMSServerDelegate delegate(nullptr, true);
    QSignalSpy stop(&delegate, &CMSServerDelegate::SigStopFailover);
    QSignalSpy serv(&delegate, &CMSServerDelegate::SigServClicked);
    // Paint both rows so that their parts have hit areas.
    QImage image(900, 200, QImage::Format_ARGB32);
    // The image is declared before the painter, so the painter is destroyed first; a QPainter must
    // not outlive the device it paints on.
    QPainter painter(&image);
    for (int row = 0; row < 2; ++row) {
        QStyleOptionViewItem option;
        // Rows of 68 pixels below one another keep the hit areas apart, so a point in one row's
        // link cannot also lie in the other's.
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
    // The name comes from the server list at each call: 20 is the failover_pair_id of row 0, and
    // that server is "Standby A".
    QCOMPARE(CMSServerDelegate::GetTitleRightText(rows.At(0), true).link, QStringLiteral("Standby A"));
    // Hit areas come from painting. The source link appeared with the update just made, so it can
    // be clicked only after the rows are painted again.
    for (int row = 0; row < 2; ++row) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, row * 68, 900, 68);
        delegate.paint(&painter, option, rows.At(row));
    }
    const QRect link0 = delegate.GetHitRect(CMS_BTN_STOP_FAILOVER, rows.At(0));
    const QRect link1 = delegate.GetHitRect(CMS_BTN_STOP_FAILOVER, rows.At(1));
    const QRect source0 = delegate.GetHitRect(CMS_BTN_TITLE_RIGHT_SERV, rows.At(0));
    // The clicks below aim at the centres of these areas. If one were empty its click would miss,
    // and the checks that expect no signal would pass for the wrong reason.
    QVERIFY(!link0.isEmpty() && !link1.isEmpty() && !source0.isEmpty());
    QVERIFY(!delegate.GetHitRect(CMS_BTN_STATUS_ICON, rows.At(0)).isEmpty());
    // Press on row 0's link, release on row 1's: nothing.
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, rows.At(0), link0.center());
    QCOMPARE(delegate.GetBtnState(CMS_BTN_STOP_FAILOVER), CMSServerDelegate::kBtnPressed);
    // Here the state is cleared between press and release; the cases that follow send their events
    // with nothing in between.
    delegate.ClearCustomBtnStatus();
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, rows.At(1), link1.center());
    QCOMPARE(stop.count(), 0);
    // Press and release outside the link: nothing.
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, rows.At(0), link0.center());
    // A release outside the link uses up the press. The second release, though on the link,
    // therefore has no press before it and must not stop anything.
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, rows.At(0), QPoint(1, 1));
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, rows.At(0), link0.center());
    QCOMPARE(stop.count(), 0);
    // Both on the same link: one stop with the row's own id.
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, rows.At(0), link0.center());
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, rows.At(0), link0.center());
    QCOMPARE(stop.count(), 1);
    // The signal carries the id of the failed-over server, 1, and not that of its partner, 20; the
    // source link below does the opposite.
    QCOMPARE(stop.at(0).at(0).toInt(), 1);
    // The last release was on the link, so the pointer is taken to be over it still.
    QVERIFY(delegate.IsShowHandCursor());
    // The source link names the partner.
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, rows.At(0), source0.center());
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, rows.At(0), source0.center());
    QCOMPARE(serv.count(), 1);
    QCOMPARE(serv.at(0).at(0).toInt(), 20);
    QCOMPARE(CMSServerDelegate::GetTableRowServId(rows.At(0), true, 2), 0);  // no partner array here
    // In a row as narrow as the smallest window's the stop link keeps its whole text (the reason
    // before it is elided): its part is as wide as in the wide row, at the right end.
    QStyleOptionViewItem narrow;
    narrow.rect = QRect(0, 0, 690, 68);
    // The earlier paints may have left tooltips, so the check below compares against this count
    // and not against a fixed number.
    const int tips = delegate.GetTooltipEntryCount();
    delegate.paint(&painter, narrow, rows.At(0));
    QCOMPARE(delegate.GetTooltipEntryCount(), tips + 1);  // the elided reason's tooltip
    // Painting row 0 again replaced its hit areas. link0 was copied before that and still
    // describes the row at 900 pixels, so the two widths can be compared.
    const QRect cut = delegate.GetHitRect(CMS_BTN_STOP_FAILOVER, rows.At(0));
    QCOMPARE(cut.width(), link0.width());
    QVERIFY(cut.right() < 690 && cut.left() > 690 / 2);
    // Takes the two partners out of the shared list again, as checks that read "Source: --" hold
    // only while no partner is known.
    GlobalStore::GetServerList()->Reset();
}

// The lists are compared in order, so the rows fix the position of the tabs too: the add-on puts
// its two failover tabs between the recording servers and the migration.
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
    // A quillet host is treated as no host: it gets the same two tabs as a server that manages
    // nothing, and the add-on being on adds none.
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
    // IsHost folds the first two columns into one flag, and together with the add-on that flag is
    // all Tabs needs to choose the list.
    for (CMSWindowRules::Tab tab : CMSWindowRules::Tabs(CMSWindowRules::IsHost(cmsHost, quillet), addon)) {
        got.append(tab);
    }
    QCOMPARE(got, tabs);
}

// True means the recording server list. With a server id the mode of that server decides and
// tabInfo is ignored; without one, itemId being -1 or missing, tabInfo 1 selects the failover list
// and 0 or no value the recording list.
void tst_CMSRules::shortcutTab_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<bool>("recTab");
    QTest::newRow("no server, tabInfo 1") << R"({"itemId":-1,"tabInfo":1})" << false;
    QTest::newRow("no server, tabInfo missing") << R"({"itemId":-1})" << true;
    QTest::newRow("no server, tabInfo 0") << R"({"tabInfo":0})" << true;
    QTest::newRow("failover server whatever tabInfo") << R"({"itemId":20,"tabInfo":0})" << false;
    QTest::newRow("recording server") << R"({"itemId":3,"tabInfo":1})" << true;
    // Texts are not converted: both members count as missing, which leads to the recording list.
    // Read as numbers, 20 and 1 would each have led to the failover list.
    QTest::newRow("itemId of another type") << R"({"itemId":"20","tabInfo":"1"})" << true;
}

void tst_CMSRules::shortcutTab()
{
    QFETCH(QString, param);
    QFETCH(bool, recTab);
    // The rule gets the mode of a server through this function and not from the store. Ids from 20
    // up answer 1, a failover server, so itemId 20 gives false and itemId 3 gives true.
    const auto slaveMode = [](int id) { return id >= 20 ? 1 : 0; };
    QCOMPARE(CMSWindowRules::IsRecserverTabShortcut(Parse(param.toUtf8().constData()), slaveMode), recTab);
}

QTEST_MAIN(tst_CMSRules)
#include "tst_CMSRules.moc"
