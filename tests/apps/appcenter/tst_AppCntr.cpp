// The application centre without a server: add-on records read from "appList" elements (keys,
// classes, tags, operations, status texts, descriptions, icons, members of other types, a
// second read without "service"), the vocabulary's labels and order, the item widgets' quick
// action by first operation and their status colour, the groups' membership by update, running
// state and class, their order by name, keyword and tag filtering, the grid of tiles, a refresh
// that keeps the widgets, and the back and forward history at both ends.

#include <QBuffer>
#include <QLabel>
#include <QStandardItemModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <json/json.h>

#include "apps/appcenter/AppCntrCategPage.h"
#include "apps/appcenter/AppCntrContentWidget.h"
#include "apps/appcenter/AppCntrDownloadRules.h"
#include "apps/appcenter/AppCntrGroup.h"
#include "apps/appcenter/AppCntrItemDetailWidget.h"
#include "apps/appcenter/AppCntrItemLiteWidget.h"
#include "apps/appcenter/AppCntrItemStatus.h"
#include "apps/appcenter/AppCntrItemWidgetBtn.h"
#include "apps/appcenter/AppCntrOpRules.h"
#include "apps/appcenter/AppCntrWidget.h"
#include "apps/appcenter/BorvAppStatusButton.h"
#include "apps/appcenter/BorvNavigationButton.h"
#include "apps/appcenter/ConfirmPage.h"
#include "apps/appcenter/ImagePreviewWidget.h"
#include "apps/appcenter/ManualInstWizard.h"
#include "apps/appcenter/PointButton.h"
#include "apps/appcenter/ScreenshotGetter.h"
#include "apps/appcenter/UploadPage.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/download/DownloadInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvYellowButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

// Runs the application centre's classes on hand-made data instead of a server: JSON elements
// parsed from text, records filled in code, and maps of records keyed by add-on number. Groups,
// pages and buttons work on the test's own map, so a test changes a record there and then calls
// the update method to see the change on screen. The map has to be declared before the widget that
// uses it. Enum values travel through the data tables as plain numbers and are cast back in the
// tests. The metatype declared here lets a list of operations be a table column.
Q_DECLARE_METATYPE(QList<APPLICATION_OPERATION>)

namespace tst_AppCntrFile {

// Nothing here checks that the parse worked, so a typo in a row's JSON shows up only later, as a
// field that does not have the expected value.
Json::Value Parse(const QString &text)
{
    Json::Value out;
    VTRYJson::Parse(text.toStdString(), out);
    return out;
}

// Starts from a fresh record, so a member the element lacks shows its default. A test about what
// survives a second read must call ApplyJson on an existing record instead.
AppCntrItemStatus ReadRecord(const QString &element)
{
    AppCntrItemStatus record;
    record.ApplyJson(Parse(element));
    return record;
}

// Takes the section and the key joined by an underscore, as in "appcenter_name_glancer", which is
// the form GetStringKey builds from a JSON name.
int Id(const char *key)
{
    return StrTable::LookupStrID(QString::fromLatin1(key));
}

// A record as a list element would leave it, for the group tests.
AppCntrItemStatus Made(APPLICATION app, const char *nameKey, int cls, bool enabled, QList<APPLICATION_OPERATION> ops,
                       QList<APPLICATION_TAG> tags, const char *descKey = "")
{
    // The fields are set directly and ApplyJson is not involved, so the key, the service number
    // and the app type keep their defaults. Tests that depend on those need ReadRecord.
    AppCntrItemStatus record;
    record.m_application = app;
    record.m_nameStrId = Id(nameKey);
    // An empty key stands for "no description" and gives -1, the same number a record holds after
    // reading a text whose key is unknown.
    record.m_descStrId = *descKey ? Id(descKey) : -1;
    record.m_class = cls;
    record.m_enabled = enabled;
    record.m_ops = ops;
    record.m_tags = tags;
    return record;
}

// Lists the add-ons whose widgets are not hidden, in the group's order. It asks isHidden() and not
// isVisible(), because the pages in the group tests are not shown: isVisible() would then be false
// for every item, while isHidden() still tells which ones the filter has hidden.
QList<APPLICATION> Shown(const AppCntrGroup *group)
{
    QList<APPLICATION> out;
    for (AppCntrItemWidgetBase *item : group->GetItems()) {
        if (!item->isHidden()) {
            out << item->GetApp();
        }
    }
    return out;
}

}  // namespace tst_AppCntrFile

using namespace tst_AppCntrFile;

class tst_AppCntr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void records_data();
    void records();
    void secondReadWithoutService();
    void descriptions_data();
    void descriptions();
    void vocabulary();
    void icons();

    void quickAction_data();
    void quickAction();
    void cardSignalsAndDownloadColour();

    void groupMembership();
    void groupOrderByName();
    void filtering_data();
    void filtering();
    void tileGrid_data();
    void tileGrid();
    void refreshKeepsOrRebuilds();

    void history_data();
    void history();

    void runStopSteps_data();
    void runStopSteps();
    void waitSteps_data();
    void waitSteps();
    void updateAndProgressScope();

    void statusButton_data();
    void statusButton();
    void statusButtonKeepsFaceWithoutOps();
    void contentPage_data();
    void contentPage();
    void contentPageArrangement_data();
    void contentPageArrangement();

    void screenshotsInArrivalOrder();
    void screenshotAddresses_data();
    void screenshotAddresses();
    void screenshotRequestIdsWrap();
    void screenshotDecoding_data();
    void screenshotDecoding();

    void downloadQueryParams_data();
    void downloadQueryParams();
    void shortLinkAddress_data();
    void shortLinkAddress();
    void downloadAddressAccepted_data();
    void downloadAddressAccepted();
    void downloadFileName_data();
    void downloadFileName();

    void packageInformation_data();
    void packageInformation();
    void uploadWithoutFileNamesTheField();
    void confirmPageTexts_data();
    void confirmPageTexts();
};

void tst_AppCntr::initTestCase()
{
    // QtTest calls this once before the other slots, and a failure here keeps them from running.
    QVERIFY(InitKitTestEnv());
}

// ---- Records --------------------------------------------------------------------------------

void tst_AppCntr::records_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("app");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("cls");
    QTest::addColumn<bool>("cmsSync");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("update");
    // Operations and tags are written as their numbers, joined by commas in the order they were
    // read. For operations, 0 is run, 1 open, 2 update, 3 restore, 4 stop, 5 download and 6
    // auto-update.
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<int>("appType");

    // The add-on number and the service number are separate numberings: here add-on 11 has service
    // 14. The element has no isCMSSync, and its absence means true.
    QTest::newRow("failover running")
        << R"({"id": 11, "ops": [4, 1], "service": {"id": 14, "blEnabled": true}})" << 11 << "failover" << 14 << 0
        << true << "Running" << false << "4,1" << "" << int(APP_INVALID);
    QTest::newRow("update offered, stopped, its own app")
        << R"({"id": 9, "className": "BORV.VTRY.App.TimeLapse.Instance", "class": 0, "ops": [2, 3], "tags": [4, 6],
              "service": {"id": 8, "isCMSSync": false, "Info": {"version": "1.4"}}})"
        << 9 << "time_lapse" << 8 << 0 << false << "Stopped" << true << "2,3" << "4,6" << int(APP_TIME_LAPSE);
    QTest::newRow("download tool has no status though enabled")
        << R"({"id": 19, "class": 1, "ops": [5], "tags": [8, 11], "service": {"id": 3, "blEnabled": true}})" << 19
        << "vtryc" << 3 << 1 << true << "" << false << "5" << "8,11" << int(APP_INVALID);
    // A gap inside the numbering: the add-on keeps its number, and only its key is empty.
    QTest::newRow("number 8 has no key") << R"({"id": 8, "ops": [0]})" << 8 << "" << 0 << 0 << true << "Stopped"
                                         << false << "0" << "" << int(APP_INVALID);
    // An unknown number is kept as the record's application and not turned into -1. That value is
    // left for ids that are no usable integer.
    QTest::newRow("number past the table has no key") << R"({"id": 26})" << 26 << "" << 0 << 0 << true << "Stopped"
                                                      << false << "" << "" << int(APP_INVALID);
    // Mistyped members are not converted. The class "1" gives 0, the operations text gives an
    // empty list, and the tags "2" and 3.5 are dropped while 1 and 3 stay. An isCMSSync of 0 gives
    // false, unlike a missing one, which gives true.
    QTest::newRow("members of other types")
        << R"({"id": 2, "className": 7, "class": "1", "ops": "1,4", "tags": [1, "2", 3.5, 3],
              "service": {"id": "14", "blEnabled": "true", "isCMSSync": 0, "enableCrvList": {"a": 1}}})"
        << 2 << "lumenbox" << 0 << 0 << false << "Stopped" << false << "" << "1,3" << int(APP_INVALID);
    // An array in place of the service object is ignored as a whole, so the service number stays 0
    // and the sync flag stays true.
    QTest::newRow("service of another type is no service")
        << R"({"id": 10, "service": [1, 2], "update": "yes"})" << 10 << "cms" << 0 << 0 << true << "Stopped"
        << false << "" << "" << int(APP_INVALID);
    // A bad id costs only the id: the class beside it is still read as 2.
    QTest::newRow("id of another type") << R"({"id": "10", "class": 2})" << -1 << "" << 0 << 2 << true << "Stopped"
                                        << false << "" << "" << int(APP_INVALID);
    // The number is above 2147483647, the largest 32-bit integer, and has to be refused before it
    // is converted.
    QTest::newRow("id out of range of an integer") << R"({"id": 99999999999})" << -1 << "" << 0 << 0 << true
                                                   << "Stopped" << false << "" << "" << int(APP_INVALID);
    QTest::newRow("no object") << R"([{"id": 3}])" << -1 << "" << 0 << 0 << true << "Stopped" << false << "" << ""
                               << int(APP_INVALID);
}

void tst_AppCntr::records()
{
    QFETCH(QString, element);
    QFETCH(int, app);
    QFETCH(QString, key);
    QFETCH(int, service);
    QFETCH(int, cls);
    QFETCH(bool, cmsSync);
    QFETCH(QString, status);
    QFETCH(bool, update);
    QFETCH(QString, ops);
    QFETCH(QString, tags);
    QFETCH(int, appType);
    const AppCntrItemStatus record = ReadRecord(element);
    QCOMPARE(int(record.m_application), app);
    QCOMPARE(record.m_key, key);
    QCOMPARE(record.m_serviceId, service);
    QCOMPARE(record.m_class, cls);
    QCOMPARE(record.m_isCmsSync, cmsSync);
    QCOMPARE(record.GetStatusStr(), status);
    QCOMPARE(record.UpdateAvailable(), update);
    // Joined into one text, the list shows its order, any duplicate and any dropped element in a
    // single comparison.
    QStringList opTexts;
    for (APPLICATION_OPERATION op : record.m_ops) {
        opTexts << QString::number(op);
    }
    QCOMPARE(opTexts.join(QLatin1Char(',')), ops);
    QStringList tagTexts;
    for (APPLICATION_TAG tag : record.m_tags) {
        tagTexts << QString::number(tag);
    }
    QCOMPARE(tagTexts.join(QLatin1Char(',')), tags);
    QCOMPARE(int(record.m_appType), appType);
}

void tst_AppCntr::secondReadWithoutService()
{
    // The first read fills every part, with bad elements mixed in: the text "4" has to drop out of
    // the integer list, and the empty text and the number 4 out of the screenshots.
    AppCntrItemStatus record = ReadRecord(R"({"id": 0, "ops": [2, 3], "tags": [0], "screenshots": ["a.png", "", 4],
        "service": {"id": 1, "blEnabled": true, "autoUpdate": true, "enableCrvList": [3, "4", 5], "modelName": "X",
                    "Info": {"version": "2.4.1", "vtryMinVersion": "9.0", "maintainer": "V", "date": "2026/10/12"}},
        "update": {"status": 1, "new_version": "2.5.0"}})");
    QCOMPARE(record.m_enableCrvList, (QList<int>{3, 5}));
    QCOMPARE(record.GetScreenShot(), QStringList{QStringLiteral("a.png")});
    // The download state is set by hand because it does not come from the list element.
    record.m_downloading = true;
    record.m_downloadPercent = 40;
    // Members this element carries replace the old ones, so the operations and tags change and the
    // empty screenshots array clears the list. The service and update objects are absent, and what
    // they filled before has to stay: the enabled flag, the versions and the update status.
    record.ApplyJson(Parse(R"({"id": 0, "ops": [4], "tags": [7, 1], "screenshots": []})"));
    QVERIFY(record.m_enabled);
    QVERIFY(record.m_autoUpdate);
    QCOMPARE(record.m_serviceId, 1);
    QCOMPARE(record.GetVersion(), QStringLiteral("2.4.1"));
    QCOMPARE(record.m_minVersion, QStringLiteral("9.0"));
    QCOMPARE(record.m_newVersion, QStringLiteral("2.5.0"));
    QCOMPARE(record.m_updateStatus, 1);
    QCOMPARE(record.m_ops, (QList<APPLICATION_OPERATION>{APPLICATION_OPERATION_STOP}));
    QCOMPARE(record.m_tags, (QList<APPLICATION_TAG>{APPLICATION_TAG_LIVE_VIEW, APPLICATION_TAG_RETAIL}));
    QVERIFY(record.GetScreenShot().isEmpty());
    // Whether an update is offered follows the operations, not the kept status: m_updateStatus is
    // still 1 and a new version is still known, but the new list has no operation 2.
    QVERIFY(!record.UpdateAvailable());
    // A reload does not end a download in progress.
    QCOMPARE(record.GetStatusStr(), QStringLiteral("40% Downloading"));
}

void tst_AppCntr::descriptions_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<bool>("withArgs");
    QTest::addColumn<QString>("desc");
    // The text behind this key has {0} before "Learn more" and {1} after it; the rows differ in
    // how those two are filled.
    const QString base = QStringLiteral("Manage many recording servers from one host. ");
    QTest::newRow("both filled") << R"([{"content": "<a>"}, {"content": "</a>"}])" << true
                                 << base + QStringLiteral("<a>Learn more</a>");
    // Without arguments the placeholders are taken out, not left standing, which gives a plain
    // text without link markup.
    QTest::newRow("both removed") << R"([{"content": "<a>"}, {"content": "</a>"}])" << false
                                  << base + QStringLiteral("Learn more");
    QTest::newRow("a placeholder past the arguments stays") << R"([{"content": "<a>"}])" << true
                                                            << base + QStringLiteral("<a>Learn more{1}");
    // Skipped arguments do not use up a number. The "[" is the fourth element but the first usable
    // one, so it fills {0}, and nothing is left for {1}.
    QTest::newRow("empty and mistyped arguments skipped") << R"([{"content": ""}, {"content": 5}, "x", {"content": "["}])"
                                                          << true << base + QStringLiteral("[Learn more{1}");
}

void tst_AppCntr::descriptions()
{
    QFETCH(QString, args);
    QFETCH(bool, withArgs);
    QFETCH(QString, desc);
    // The row's arguments are pasted into the JSON as raw text at %1, so they have to be a valid
    // JSON array themselves. The name key is written with capitals on purpose for the look-up
    // below.
    const AppCntrItemStatus record =
        ReadRecord(QStringLiteral(R"({"id": 10, "name": {"section": "vtry_common", "key": "COMMON_central_management"},
                                  "desc": {"section": "appcenter", "key": "desc_cms", "formatArgs": %1}})")
                   .arg(args));
    QCOMPARE(record.GetDesc(withArgs), desc);
    // Keys are looked up without regard to letter case.
    QCOMPARE(StrTable::LoadStr(record.m_nameStrId), QStringLiteral("CMS"));
    // Two ways to have no text: a key the table lacks, and a description that is no object. They
    // must end in the id -1 and in an empty description, not in a failure.
    const AppCntrItemStatus unknown = ReadRecord(R"({"id": 10, "name": {"section": "appcenter", "key": "nothing"}, "desc": 4})");
    QCOMPARE(unknown.m_nameStrId, -1);
    QCOMPARE(unknown.GetDesc(true), QString());
}

void tst_AppCntr::vocabulary()
{
    QCOMPARE(GetOpString(APPLICATION_OPERATION_RUN), QStringLiteral("Run"));
    QCOMPARE(GetOpString(APPLICATION_OPERATION_OPEN), QStringLiteral("Open"));
    // Update has no label here, although the yellow button says "Update". A caller that takes its
    // label from GetOpString would show an empty button for it.
    QCOMPARE(GetOpString(APPLICATION_OPERATION_UPDATE), QString());
    QCOMPARE(GetOpString(APPLICATION_OPERATION_RESTORE), QStringLiteral("Restore"));
    QCOMPARE(GetOpString(APPLICATION_OPERATION_STOP), QStringLiteral("Stop"));
    QCOMPARE(GetOpString(APPLICATION_OPERATION_DOWNLOAD), QStringLiteral("Download"));
    QCOMPARE(GetOpString(APPLICATION_OPERATION_AUTO_UPDATE_ON), QStringLiteral("Auto-update"));
    // Switching auto-update off has no label of its own; the status button shows one checkable
    // entry for both directions.
    QCOMPARE(GetOpString(APPLICATION_OPERATION_AUTO_UPDATE_OFF), QString());
    // The number 8 is past the last operation, so a value the list does not know gives an empty
    // label.
    QCOMPARE(GetOpString(static_cast<APPLICATION_OPERATION>(8)), QString());
    APPLICATION_TAG running = APPLICATION_TAG_ENABLED, all = APPLICATION_TAG_ALL, door = APPLICATION_TAG_DOOR_ACCESS;
    QVERIFY(LessThanByAppTag(running, all));
    // A sort needs a strict order: a tag compared with itself must not be less, or the sorting
    // algorithm's behaviour is undefined.
    QVERIFY(!LessThanByAppTag(door, door));
    QVERIFY(!LessThanByAppTag(all, running));
    QCOMPARE(AppCntrItemStatus::GetServiceName(APPLICATION_DEVICE_PACK), QStringLiteral("Lensmod"));
    QCOMPARE(AppCntrItemStatus::GetServiceName(APPLICATION_DOOR), QStringLiteral("Axis Door Controller"));
    QCOMPARE(AppCntrItemStatus::GetServiceName(APPLICATION_CMS), QStringLiteral("CMS"));
    QCOMPARE(AppCntrItemStatus::GetServiceName(APPLICATION_IP_SPEAKER), QString());
    QCOMPARE(GetStringKey(Parse(R"({"section": "appcenter", "key": "desc_failover"})")),
             QStringLiteral("appcenter_desc_failover"));
    // The result is both parts joined by an underscore, with a missing or mistyped part taken as
    // empty. Two empty parts therefore leave "_", not an empty text.
    QCOMPARE(GetStringKey(Parse(R"({"section": 3})")), QStringLiteral("_"));
    const QList<AppCntrTag> &tags = GetAppCntrTags();
    QCOMPARE(tags.size(), 12);
    for (int i = 0; i < tags.size(); ++i) {
        // The position in the list equals the tag's number, so a tag can be used as an index. The
        // running tab (-2) and the "all" tab (-1) are not in the list.
        QCOMPARE(int(tags.at(i).tag), i);
        QVERIFY(tags.at(i).apps.isEmpty());
    }
    QCOMPARE(tags.at(3).key, QStringLiteral("door_access"));
    QCOMPARE(StrTable::LoadStr(tags.at(3).strId), QStringLiteral("Access Control"));
    QCOMPARE(StrTable::LoadStr(tags.at(11).strId), QStringLiteral("Client"));
}

void tst_AppCntr::icons()
{
    // An add-on named as the main menu names its app.
    QCOMPARE(StrTable::LoadStr(StrTable::appcenter_name_dual_auth), BorvAppFactory::GetAppTitle(APP_DUAL_AUTH));
    // The class name decides here: it names an app of the desktop, and the icon is then that
    // app's.
    const AppCntrItemStatus own = ReadRecord(R"({"id": 9, "className": "BORV.VTRY.App.TimeLapse.Instance"})");
    // An add-on with an app of its own: the app's icon, in the largest size it has (no 128).
    QVERIFY2(own.GetLargeIconPath().contains(QStringLiteral("TimeLapse_72")), qPrintable(own.GetLargeIconPath()));
    // A matching path proves little, since the file might not be among the resources. Loading it
    // as a pixmap shows that it is there and can be read.
    QVERIFY(!QPixmap(own.GetLargeIconPath()).isNull());
    QVERIFY(own.GetSmallIconPath().contains(QStringLiteral("TimeLapse_64")));
    QVERIFY(!QPixmap(own.GetSmallIconPath()).isNull());
    // Without a picture of the add-on's own among the resources, the application centre's.
    const AppCntrItemStatus module = ReadRecord(R"({"id": 11, "className": "BORV.VTRY.App.Nothing.Instance"})");
    QVERIFY(module.GetLargeIconPath().contains(QStringLiteral("addons_72")));
    QVERIFY(!QPixmap(module.GetLargeIconPath()).isNull());
    QVERIFY(module.GetSmallIconPath().contains(QStringLiteral("addons_64")));
    // A record without a class name and without a key takes the same fallback as one whose class
    // name leads nowhere.
    const AppCntrItemStatus unnamed = ReadRecord(R"({"id": 8})");
    QVERIFY(unnamed.GetSmallIconPath().contains(QStringLiteral("addons_64")));
    QVERIFY(!QPixmap(unnamed.GetSmallIconPath()).isNull());
}

// ---- Item widgets ---------------------------------------------------------------------------

void tst_AppCntr::quickAction_data()
{
    QTest::addColumn<QList<APPLICATION_OPERATION>>("ops");
    QTest::addColumn<QString>("shown");  // "blue", "yellow", "plain" or ""
    QTest::addColumn<QString>("text");
    // The number of the operation that SetOps returns, which is what a click on the shown button
    // will run.
    QTest::addColumn<int>("runs");
    using Ops = QList<APPLICATION_OPERATION>;
    QTest::newRow("run") << Ops{APPLICATION_OPERATION_RUN} << "plain" << "Run" << 0;
    // Only the order separates this row from the "stop" row below: the same two operations, with
    // the first one choosing the button.
    QTest::newRow("open before stop") << Ops{APPLICATION_OPERATION_OPEN, APPLICATION_OPERATION_STOP} << "blue"
                                      << "Open" << 1;
    QTest::newRow("update before restore") << Ops{APPLICATION_OPERATION_UPDATE, APPLICATION_OPERATION_RESTORE}
                                           << "yellow" << "Update" << 2;
    QTest::newRow("restore") << Ops{APPLICATION_OPERATION_RESTORE} << "plain" << "Restore" << 3;
    QTest::newRow("stop") << Ops{APPLICATION_OPERATION_STOP, APPLICATION_OPERATION_OPEN} << "plain" << "Stop" << 4;
    QTest::newRow("download") << Ops{APPLICATION_OPERATION_DOWNLOAD} << "plain" << "Download" << 5;
    // The choice does not move on to the next operation. With auto-update first no button is
    // shown, though run follows, and the return value is still 6.
    QTest::newRow("automatic update first: none") << Ops{APPLICATION_OPERATION_AUTO_UPDATE_ON, APPLICATION_OPERATION_RUN}
                                                  << "" << "" << 6;
    // An unknown number is handed back unchanged while no button is shown.
    QTest::newRow("unknown first: none") << Ops{static_cast<APPLICATION_OPERATION>(12)} << "" << "" << 12;
    // An empty list is not the same as an unknown operation: it shows a plain "Disable" button,
    // which runs stop (4).
    QTest::newRow("none offered: disable stops") << Ops{} << "plain" << "Disable" << 4;
}

void tst_AppCntr::quickAction()
{
    QFETCH(QList<APPLICATION_OPERATION>, ops);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    QFETCH(int, runs);
    AppCntrItemWidgetBtn button;
    // A first state that each row must leave: the yellow Update.
    button.SetOps({APPLICATION_OPERATION_UPDATE});
    QCOMPARE(int(button.SetOps(ops)), runs);
    QPushButton *visible = button.GetShownButton();
    int visibleCount = 0;
    // The casts bring three button classes to one pointer type, which the braced list needs.
    // Counting the shown ones catches the yellow button staying on beside the new one.
    for (QPushButton *b : {static_cast<QPushButton *>(button.GetBlueButton()),
                           static_cast<QPushButton *>(button.GetYellowButton()),
                           static_cast<QPushButton *>(button.GetPlainButton())}) {
        // A button no operation has needed yet is not made.
        visibleCount += b && !b->isHidden() ? 1 : 0;
    }
    QCOMPARE(visibleCount, shown.isEmpty() ? 0 : 1);
    // Rows without a button end here. Further down, an empty name would be taken for the plain
    // button.
    if (shown.isEmpty()) {
        QVERIFY(!visible);
        return;
    }
    QPushButton *expected = shown == QLatin1String("blue")     ? static_cast<QPushButton *>(button.GetBlueButton())
                            : shown == QLatin1String("yellow") ? static_cast<QPushButton *>(button.GetYellowButton())
                                                               : static_cast<QPushButton *>(button.GetPlainButton());
    QCOMPARE(visible, expected);
    QCOMPARE(visible->text(), text);
}

void tst_AppCntr::cardSignalsAndDownloadColour()
{
    AppCntrItemStatus record = Made(APPLICATION_TIME_LAPSE, "time_lapse_time_lapse", 0, true,
                                    {APPLICATION_OPERATION_OPEN, APPLICATION_OPERATION_STOP}, {});
    // Style sheets pass from a widget to its children, so the sheet is set on the parent before
    // the cards are made in it.
    QWidget parent;
    parent.setStyleSheet(AppCntrItemWidgetBase::ItemStyleSheet());
    AppCntrItemWidgetBase *card = AppCntrItemLiteWidget::CreateItem(&parent, record);
    QCOMPARE(card->size(), QSize(250, 124));
    QCOMPARE(card->GetNameLabel()->text(), QStringLiteral("Smart Time Lapse"));
    QList<AppCntrItemStatus *> clicked;
    // The signal hands over a reference. Keeping its address lets the test compare it with &record
    // and so show that the card holds the caller's record and not a copy.
    connect(card, &AppCntrItemWidgetBase::SigClicked, this, [&clicked](AppCntrItemStatus &status) { clicked << &status; });
    QSignalSpy action(card, &AppCntrItemWidgetBase::SigBtnClicked);
    // Pressing the button inside the card must emit the action and nothing else. If the press also
    // counted as a click on the card, running an add-on would open its page as well.
    card->GetButton()->GetShownButton()->click();
    QCOMPARE(action.count(), 1);
    QCOMPARE(action.at(0).at(0).value<APPLICATION>(), APPLICATION_TIME_LAPSE);
    QCOMPARE(action.at(0).at(1).value<APPLICATION_OPERATION>(), APPLICATION_OPERATION_OPEN);
    QCOMPARE(clicked.count(), 0);
    card->click();
    QCOMPARE(clicked, QList<AppCntrItemStatus *>{&record});

    // The record is read, not copied: a refresh follows it.
    record.m_ops = {APPLICATION_OPERATION_UPDATE};
    record.m_downloading = true;
    record.m_downloadPercent = 40;
    parent.show();
    card->UpdateStatus();
    // The first operation is now update, so the card has to change from the blue button to the
    // yellow one on the same widget.
    QCOMPARE(card->GetButton()->GetShownButton(), card->GetButton()->GetYellowButton());
    QCOMPARE(card->GetStatusLabel()->text(), QStringLiteral("40% Downloading"));
    QCOMPARE(card->GetStatusLabel()->palette().color(QPalette::WindowText), QColor(QStringLiteral("#78C52D")));
    record.m_downloading = false;
    // An add-on that is offered for download has no state to report, so the label is hidden and
    // not just emptied.
    record.m_ops = {APPLICATION_OPERATION_DOWNLOAD};
    card->UpdateStatus();
    QVERIFY(card->GetStatusLabel()->isHidden());
    record.m_ops = {APPLICATION_OPERATION_RUN};
    card->UpdateStatus();
    // The download colour must not stick: once the download is over, the next refresh puts the
    // normal colour back.
    QCOMPARE(card->GetStatusLabel()->palette().color(QPalette::WindowText), QColor(QStringLiteral("#0079BC")));

    QCOMPARE(AppCntrItemDetailWidget::LineHeightOf(QStringLiteral("cht")), QStringLiteral("105"));
    QCOMPARE(AppCntrItemDetailWidget::LineHeightOf(QStringLiteral("enu")), QStringLiteral("120"));
    AppCntrItemStatus cms = Made(APPLICATION_CMS, "vtry_common_common_central_management", 0, true, {}, {});
    QVERIFY(qobject_cast<AppCntrItemLiteWidget *>(AppCntrItemLiteWidget::CreateItem(&parent, cms)));
    // The cast above would succeed for the general tile too. Comparing the class name shows that
    // this add-on gets a tile class of its own.
    QCOMPARE(AppCntrItemLiteWidget::CreateItem(&parent, cms)->metaObject()->className(), "AppCntrCmsItemLiteWidget");
}

// ---- Groups and the page --------------------------------------------------------------------

namespace tst_AppCntrFile {

// Running with an update (0), running (9, 12), stopped with an update (14), stopped (11), a PC
// tool (19), a mobile app (20), a camera add-on (24), one of no class (8).
QMap<APPLICATION, AppCntrItemStatus> Catalogue()
{
    using Ops = QList<APPLICATION_OPERATION>;
    using Tags = QList<APPLICATION_TAG>;
    // The map sorts by add-on number, while the groups sort by the displayed name, so an expected
    // order in the tests below cannot come from the map by accident. Update is offered by the
    // first operation and the running state is set by the enabled flag.
    QMap<APPLICATION, AppCntrItemStatus> map;
    map.insert(APPLICATION_DEVICE_PACK, Made(APPLICATION_DEVICE_PACK, "cms_lensmod", 0, true, Ops{APPLICATION_OPERATION_UPDATE},
                                             Tags{APPLICATION_TAG_DEVICE_INTEGRATION}, "appcenter_desc_device_pack"));
    map.insert(APPLICATION_TIME_LAPSE, Made(APPLICATION_TIME_LAPSE, "time_lapse_time_lapse", 0, true,
                                            Ops{APPLICATION_OPERATION_OPEN}, Tags{APPLICATION_TAG_VIDEO_ANALYSIS},
                                            "appcenter_desc_time_lapse"));
    map.insert(APPLICATION_DUAL_AUTH, Made(APPLICATION_DUAL_AUTH, "appcenter_name_dual_auth", 0, true,
                                           Ops{APPLICATION_OPERATION_OPEN}, Tags{APPLICATION_TAG_CLIENT}));
    map.insert(APPLICATION_EDGE_RECORDING, Made(APPLICATION_EDGE_RECORDING, "appcenter_name_edge_recording", 0, false,
                                                Ops{APPLICATION_OPERATION_UPDATE}, Tags{APPLICATION_TAG_ARCHIVE}));
    map.insert(APPLICATION_FAILOVER, Made(APPLICATION_FAILOVER, "appcenter_name_failover", 0, false,
                                          Ops{APPLICATION_OPERATION_RUN}, Tags{APPLICATION_TAG_LARGE_SCALE},
                                          "appcenter_desc_failover"));
    map.insert(APPLICATION_VTRYC, Made(APPLICATION_VTRYC, "appcenter_name_vtryc", 1, false, Ops{APPLICATION_OPERATION_DOWNLOAD},
                                       Tags{APPLICATION_TAG_UTILITIES, APPLICATION_TAG_CLIENT}));
    map.insert(APPLICATION_GLANCER, Made(APPLICATION_GLANCER, "appcenter_name_glancer", 2, false,
                                         Ops{APPLICATION_OPERATION_DOWNLOAD}, Tags{APPLICATION_TAG_MOBILE},
                                         "appcenter_desc_glancer"));
    // This record gets no description, so a keyword can match it only by its name. The filtering
    // rows rely on that.
    map.insert(APPLICATION_AXIS_BARCODE_READER_TOOLS,
               Made(APPLICATION_AXIS_BARCODE_READER_TOOLS, "appcenter_tag_camera_addons", 3, false,
                    Ops{APPLICATION_OPERATION_DOWNLOAD}, Tags{APPLICATION_TAG_CAMERA_ADDON}));
    // Class 4 belongs to none of the class groups, and the add-on is neither running nor offered
    // an update, so it should turn up nowhere on the page.
    map.insert(APPLICATION_UNNAMED, Made(APPLICATION_UNNAMED, "cms_restoring", 4, false, Ops{APPLICATION_OPERATION_RUN},
                                         Tags{APPLICATION_TAG_DEVICE_INTEGRATION}));
    return map;
}

}  // namespace tst_AppCntrFile

void tst_AppCntr::groupMembership()
{
    // The page is given no tags here; membership rests on operations, state and class alone.
    QMap<APPLICATION_TAG, AppCntrTag> tags;
    QMap<APPLICATION, AppCntrItemStatus> map = Catalogue();
    AppCntrCategPage page(nullptr, tags, map);
    page.SlotUpdateStatus();
    const QList<AppCntrGroup *> groups = page.GetGroups();
    // The order of the groups is fixed, and the tests index into it: 0 is update, 1 is running,
    // and 2 to 5 hold the classes 0 to 3.
    QCOMPARE(groups.size(), 6);
    // Update: any class and state, by name (Edge Recording, Lensmod); Running: running without
    // update (Dual Authorization, Smart Time Lapse); then one group per class.
    QCOMPARE(groups[0]->GetCurApp(), (QList<APPLICATION>{APPLICATION_EDGE_RECORDING, APPLICATION_DEVICE_PACK}));
    // Update rows use the detailed item, unlike the tiles of the running group checked further
    // down.
    QCOMPARE(groups[0]->GetItemType(), APPCNTR_ITEM_DETAIL);
    QVERIFY(qobject_cast<AppCntrItemDetailWidget *>(groups[0]->GetItems().first()));
    QCOMPARE(groups[1]->GetCurApp(), (QList<APPLICATION>{APPLICATION_DUAL_AUTH, APPLICATION_TIME_LAPSE}));
    // Class membership ignores state and updates, so an add-on can be in two groups at once.
    // Lensmod is listed both here and under Update, with a widget in each.
    QCOMPARE(groups[2]->GetCurApp(),
             (QList<APPLICATION>{APPLICATION_DUAL_AUTH, APPLICATION_EDGE_RECORDING, APPLICATION_FAILOVER,
                                 APPLICATION_DEVICE_PACK, APPLICATION_TIME_LAPSE}));
    QCOMPARE(groups[3]->GetCurApp(), (QList<APPLICATION>{APPLICATION_VTRYC}));
    QCOMPARE(groups[4]->GetCurApp(), (QList<APPLICATION>{APPLICATION_GLANCER}));
    QCOMPARE(groups[5]->GetCurApp(), (QList<APPLICATION>{APPLICATION_AXIS_BARCODE_READER_TOOLS}));
    // The page's lookup searches the catalogue groups only.
    QVERIFY(page.GetItemWidget(APPLICATION_TIME_LAPSE));
    // This add-on also has a tile in the running group. The parent shows that the look-up returned
    // the one in the class group.
    QCOMPARE(page.GetItemWidget(APPLICATION_TIME_LAPSE)->parentWidget(), groups[2]->GetContainer());
    QVERIFY(!page.GetItemWidget(APPLICATION_UNNAMED));

    // Once its update is gone the add-on moves from the Update rows to the Running tiles.
    map[APPLICATION_DEVICE_PACK].m_ops = {APPLICATION_OPERATION_STOP};
    page.SlotUpdateStatus();
    // The add-on was enabled all along. Its pending update had kept it out of the running group,
    // so taking the update away moves it without any change of state.
    QCOMPARE(groups[0]->GetCurApp(), (QList<APPLICATION>{APPLICATION_EDGE_RECORDING}));
    // The newcomer is sorted in by name, between Dual Authorization and Smart Time Lapse, and is
    // not added at the end.
    QCOMPARE(groups[1]->GetCurApp(),
             (QList<APPLICATION>{APPLICATION_DUAL_AUTH, APPLICATION_DEVICE_PACK, APPLICATION_TIME_LAPSE}));
    QVERIFY(qobject_cast<AppCntrItemLiteWidget *>(groups[1]->GetItemWidget(APPLICATION_DEVICE_PACK)));
}

void tst_AppCntr::groupOrderByName()
{
    // UTF-16 order, case first: "Failover", "Glancer", "forever" (not "forever" before "Glancer").
    QMap<APPLICATION, AppCntrItemStatus> map;
    // This name starts with a small letter. In UTF-16 "G" is 71 and "f" is 102, so it sorts after
    // both capitalised names, whereas an order that ignores case would put it before Glancer.
    map.insert(APPLICATION_DOOR, Made(APPLICATION_DOOR, "action_rule_forever", 0, false, {}, {}));
    map.insert(APPLICATION_GLANCER, Made(APPLICATION_GLANCER, "appcenter_name_glancer", 0, false, {}, {}));
    map.insert(APPLICATION_FAILOVER, Made(APPLICATION_FAILOVER, "appcenter_name_failover", 0, false, {}, {}));
    VntGroup group(nullptr, map);
    // The list is asked for without a call to UpdateItemList, so it is worked out from the map and
    // does not depend on item widgets.
    QCOMPARE(group.GetAllFilteredApp(), (QList<APPLICATION>{APPLICATION_FAILOVER, APPLICATION_GLANCER, APPLICATION_DOOR}));
}

void tst_AppCntr::filtering_data()
{
    // The value -2 stands for the running tab and -1 for all add-ons; other numbers are the tags
    // themselves.
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("visibleGroups");
    QTest::addColumn<QList<APPLICATION>>("serverShown");  // the server add-ons' group
    // On the running tab the update and running groups take the place of the class groups. The
    // keyword would match one add-on, but has no effect there.
    QTest::newRow("running tab, keyword unused") << -2 << "glancer" << QList<int>{0, 1} << QList<APPLICATION>{};
    QTest::newRow("all") << -1 << "" << QList<int>{2, 3, 4, 5}
                         << QList<APPLICATION>{APPLICATION_DUAL_AUTH, APPLICATION_EDGE_RECORDING, APPLICATION_FAILOVER,
                                               APPLICATION_DEVICE_PACK, APPLICATION_TIME_LAPSE};
    // Tag 11 is held by one add-on of class 0 and one of class 1, so two groups stay, each with
    // its match.
    QTest::newRow("client tag across classes") << 11 << "" << QList<int>{2, 3}
                                               << QList<APPLICATION>{APPLICATION_DUAL_AUTH};
    QTest::newRow("a tag nobody has") << 2 << "" << QList<int>{} << QList<APPLICATION>{};
    // A keyword overrides the tag: neither hit has tag 1. Lensmod is found by its description, as
    // its name has no "cam" in it, and the camera add-on by its name. The capitals in the keyword
    // make no difference.
    QTest::newRow("keyword in a description or name, any case, any tag") << 1 << "CAM" << QList<int>{2, 5}
                                                                 << QList<APPLICATION>{APPLICATION_DEVICE_PACK};
    // The group of class 2 shows although its add-on does not have tag 8, since a search goes
    // through the whole catalogue.
    QTest::newRow("keyword in a name") << 8 << "glanc" << QList<int>{4} << QList<APPLICATION>{};
    QTest::newRow("keyword without hits") << -1 << "zebra" << QList<int>{} << QList<APPLICATION>{};
}

void tst_AppCntr::filtering()
{
    QFETCH(int, tag);
    QFETCH(QString, keyword);
    QFETCH(QList<int>, visibleGroups);
    QFETCH(QList<APPLICATION>, serverShown);
    QMap<APPLICATION_TAG, AppCntrTag> tags;
    QMap<APPLICATION, AppCntrItemStatus> map = Catalogue();
    AppCntrCategPage page(nullptr, tags, map);
    page.resize(800, 600);
    // The groups are brought up to date before the filter runs, as the filter hides and shows the
    // item widgets they hold.
    page.SlotUpdateStatus();
    page.SlotFilterTag(static_cast<APPLICATION_TAG>(tag), keyword);
    QList<int> visible;
    const QList<AppCntrGroup *> groups = page.GetGroups();
    for (int i = 0; i < groups.size(); ++i) {
        if (!groups[i]->isHidden()) {
            visible << i;
        }
    }
    QCOMPARE(visible, visibleGroups);
    QCOMPARE(page.IsGroupVisible(), !visibleGroups.isEmpty());
    // Asks for the items inside the group as well as the group itself: on the running tab and
    // after a search without hits, none of the server tiles may count as shown.
    QCOMPARE(Shown(groups[2]), serverShown);
    if (tag == -2) {
        // The running tab filters nothing out, so every add-on in the running group must be on
        // show.
        QCOMPARE(Shown(groups[1]), groups[1]->GetCurApp());
    }
}

void tst_AppCntr::tileGrid_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("minHeight");
    QTest::addColumn<QPoint>("last");
    // A tile is 250 by 124, but neighbours start 249 and 123 pixels apart, so they overlap by one
    // pixel. Three tiles need 2 * 249 + 250 = 748 pixels, more than 700, hence two a line. The
    // fifth tile opens the third line at 2 * 123 = 246. The minimum height counts a full 124 for
    // each line.
    QTest::newRow("two a line, five tiles") << 700 << 5 << 3 * 124 << QPoint(0, 2 * 123);
    // With room for three a line, the fifth tile is the second of the second line: 249 across and
    // 123 down.
    QTest::newRow("three a line") << 760 << 5 << 2 * 124 << QPoint(249, 123);
    QTest::newRow("one tile") << 700 << 1 << 124 << QPoint(0, 0);
}

void tst_AppCntr::tileGrid()
{
    QFETCH(int, width);
    QFETCH(int, tiles);
    QFETCH(int, minHeight);
    QFETCH(QPoint, last);
    QMap<APPLICATION, AppCntrItemStatus> map;
    const char *names[] = {"appcenter_name_failover", "appcenter_name_glancer", "appcenter_name_vtryc",
                           "appcenter_name_dual_auth", "appcenter_name_seal_check"};
    for (int i = 0; i < tiles; ++i) {
        // The add-on numbers are simply 0 to 4, while the tiles are sorted by name. The checks
        // below therefore look at the first and last position and not at which add-on stands
        // there.
        const APPLICATION app = static_cast<APPLICATION>(i);
        map.insert(app, Made(app, names[i], 0, false, {APPLICATION_OPERATION_RUN}, {}));
    }
    VntGroup group(nullptr, map);
    group.UpdateItemList();
    // The width has to be set before ShowSearchResult, which works out the tiles per line from it
    // and places them.
    group.GetContainer()->setFixedWidth(width);
    group.ShowSearchResult(APPLICATION_TAG_ALL, QString());
    QCOMPARE(group.GetContainer()->minimumHeight(), minHeight);
    QCOMPARE(group.GetItems().last()->pos(), last);
    QCOMPARE(group.GetItems().first()->pos(), QPoint(0, 0));
}

void tst_AppCntr::refreshKeepsOrRebuilds()
{
    QMap<APPLICATION, AppCntrItemStatus> map = Catalogue();
    VntGroup group(nullptr, map);
    group.UpdateItemList();
    // These are the widget pointers themselves, so an equal list later means that the same widgets
    // were kept, not that equal ones were made.
    const QList<AppCntrItemWidgetBase *> before = group.GetItems();
    map[APPLICATION_FAILOVER].m_enabled = true;  // no change of selection or order
    group.UpdateItemList();
    QCOMPARE(group.GetItems(), before);
    // Keeping the widgets means their texts are not renewed by the list update. A change of state
    // needs this separate call to reach the label.
    group.UpdateItemStatus();
    QCOMPARE(group.GetItemWidget(APPLICATION_FAILOVER)->GetStatusLabel()->text(), QStringLiteral("Running"));
    // A narrow container places nothing and leaves the group painting.
    group.GetContainer()->setFixedWidth(100);
    // The container is 100 pixels wide and a tile 250, so no column fits. The count of zero has to
    // be handled before it is used to work out lines and positions.
    group.ShowSearchResult(APPLICATION_TAG_ALL, QString());
    QVERIFY(group.updatesEnabled());
    map[APPLICATION_FAILOVER].m_class = 1;  // leaves the group
    group.UpdateItemList();
    QVERIFY(!group.GetItemWidget(APPLICATION_FAILOVER));
    // The first item is Dual Authorization, which is still in the group. That its old widget is
    // hidden shows the whole list was made anew, not just one tile removed. The old pointer is
    // read straight after the update, with no events processed in between.
    QVERIFY(before.first()->isHidden());
    QCOMPARE(group.GetItems().size(), before.size() - 1);
}

// ---- History --------------------------------------------------------------------------------

void tst_AppCntr::history_data()
{
    // Steps: "t<n>" a tab, "a<n>" an add-on page, "k<text>" a search, "<" back, ">" forward.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("forward");
    // What the back and forward signals handed over, in order. A step that has nowhere to go must
    // add nothing to it.
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("first entry: nothing to go back to") << QStringList{"a9"} << "a9" << false << false << QStringList{};
    // Going back from "all" leads to retail, and "all" is then waiting on the forward side.
    QTest::newRow("retail, all, back") << QStringList{"t1", "t-1", "<"} << "t1" << false << true << QStringList{"t1"};
    QTest::newRow("and forward again") << QStringList{"t1", "t-1", "<", ">"} << "t-1" << true << false
                                       << QStringList{"t1", "t-1"};
    // Three steps back with one page behind: the first reports t1, the other two find the list
    // empty and report nothing.
    QTest::newRow("back past the start does nothing") << QStringList{"t1", "t2", "<", "<", "<"} << "t1" << false << true
                                                      << QStringList{"t1"};
    QTest::newRow("forward at the end does nothing") << QStringList{"t1", "t2", ">"} << "t2" << true << false
                                                     << QStringList{};
    // Going back put t2 on the forward side; entering the search page then discards it, as a web
    // browser does.
    QTest::newRow("a new page drops the forward list") << QStringList{"t1", "t2", "<", "kcam"} << "kcam" << true
                                                       << false << QStringList{"t1"};
    // Had the repeated search been recorded, the one step back would have led to the same search
    // again and not to t1.
    QTest::newRow("the current page again is no entry") << QStringList{"t1", "kcam", "kcam", "<"} << "t1" << false
                                                        << true << QStringList{"t1"};
}

void tst_AppCntr::history()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, current);
    QFETCH(bool, back);
    QFETCH(bool, forward);
    QFETCH(QStringList, reported);
    // Turns a step's text into the entry the window would store. The letters t and a are
    // recognised and everything else is taken as a keyword, so "<" and ">" have to be handled
    // before this is called.
    const auto entryOf = [](const QString &step) {
        const QString rest = step.mid(1);
        if (step.startsWith(QLatin1Char('t'))) {
            return AppCntrWidget::TagEntry(static_cast<APPLICATION_TAG>(rest.toInt()));
        }
        if (step.startsWith(QLatin1Char('a'))) {
            return AppCntrWidget::AppEntry(static_cast<APPLICATION>(rest.toInt()));
        }
        return AppCntrWidget::KeywordEntry(rest);
    };
    BorvNavigationButton navigation;
    QStringList seen;
    // Notes which page was reported, then enters a page from inside the signal. If the history
    // took that entry, the current page would end up as "ignored" and the forward list would be
    // lost.
    const auto record = [&](const QVariant &entry) {
        const Json::Value value = entry.value<Json::Value>();
        if (value.isMember("tag")) {
            seen << QStringLiteral("t%1").arg(value["tag"].asInt());
        } else if (value.isMember("application")) {
            seen << QStringLiteral("a%1").arg(value["application"].asInt());
        } else {
            seen << QStringLiteral("k") + QString::fromStdString(value["keyword"].asString());
        }
        // What the window does on a step: it enters the page again, which must be ignored.
        navigation.EnterNewPage(AppCntrWidget::KeywordEntry(QStringLiteral("ignored")));
    };
    connect(&navigation, &BorvNavigationButton::SigBackwardClicked, this, record);
    connect(&navigation, &BorvNavigationButton::SigForwardClicked, this, record);
    for (const QString &step : steps) {
        if (step == QLatin1String("<")) {
            navigation.SlotHistoryBackward();
        } else if (step == QLatin1String(">")) {
            navigation.SlotHistoryForward();
        } else {
            navigation.EnterNewPage(entryOf(step));
        }
    }
    // The JSON values are taken out of the variants so that they are compared by content.
    QCOMPARE(navigation.GetCurrent().value<Json::Value>(), entryOf(current).value<Json::Value>());
    QCOMPARE(navigation.GetBackButton()->isEnabled(), back);
    QCOMPARE(navigation.GetForwardButton()->isEnabled(), forward);
    QCOMPARE(seen, reported);
    // Clearing drops the current page along with both lists, so the next page entered is again a
    // first entry.
    navigation.ClearHistory();
    QVERIFY(!navigation.GetCurrent().isValid());
    QVERIFY(navigation.GetBackList().isEmpty() && navigation.GetForwardList().isEmpty());
}


void tst_AppCntr::runStopSteps_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("cmsSync");
    // True when this server is managed by a host; the number after it counts the servers in
    // failover.
    QTest::addColumn<bool>("paired");
    QTest::addColumn<int>("failover");
    QTest::addColumn<bool>("cmsEnabled");
    QTest::addColumn<int>("step");
    const int run = APPLICATION_OPERATION_RUN;
    const int stop = APPLICATION_OPERATION_STOP;
    QTest::newRow("managed add-on behind a host") << int(APPLICATION_LUMENBOX) << run << true << true << 0 << true
                                                  << int(AppCntrOpRules::STEP_NOTICE_CMS_PAIRED);
    QTest::newRow("managed add-on, stop, behind a host") << int(APPLICATION_LUMENBOX) << stop << true << true << 0
                                                         << true << int(AppCntrOpRules::STEP_NOTICE_CMS_PAIRED);
    // Being behind a host blocks nothing by itself: without the add-on's sync flag the request is
    // sent.
    QTest::newRow("unmanaged add-on behind a host") << int(APPLICATION_LUMENBOX) << run << false << true << 0 << true
                                                    << int(AppCntrOpRules::STEP_SEND);
    QTest::newRow("managed add-on, no host") << int(APPLICATION_LUMENBOX) << stop << true << false << 0 << true
                                             << int(AppCntrOpRules::STEP_SEND);
    // Stopping asks first while servers are in failover. The number matters for stopping alone, as
    // the run row with 3 of them goes straight to sending.
    QTest::newRow("failover stop, servers in failover") << int(APPLICATION_FAILOVER) << stop << false << false << 2
                                                        << true << int(AppCntrOpRules::STEP_FAILOVER_ALERT);
    QTest::newRow("failover stop, none in failover") << int(APPLICATION_FAILOVER) << stop << false << false << 0
                                                     << true << int(AppCntrOpRules::STEP_SEND);
    // Running this add-on depends on central management being enabled. Stopping it does not reach
    // this check.
    QTest::newRow("failover run without central management")
        << int(APPLICATION_FAILOVER) << run << false << false << 0 << false
        << int(AppCntrOpRules::STEP_FAILOVER_NEEDS_CMS);
    QTest::newRow("failover run with central management") << int(APPLICATION_FAILOVER) << run << false << false << 3
                                                          << true << int(AppCntrOpRules::STEP_SEND);
    // A change of central management has its own step in both directions, whatever the count of
    // failovers and its present state.
    QTest::newRow("central management run") << int(APPLICATION_CMS) << run << false << false << 0 << false
                                            << int(AppCntrOpRules::STEP_CMS_CHANGE);
    QTest::newRow("central management stop") << int(APPLICATION_CMS) << stop << false << false << 4 << true
                                             << int(AppCntrOpRules::STEP_CMS_CHANGE);
    // Two rules apply to this row, and the notice about the host wins. The pairing check therefore
    // has to come before the one for central management.
    QTest::newRow("central management behind a host, managed") << int(APPLICATION_CMS) << stop << true << true << 0
                                                               << true << int(AppCntrOpRules::STEP_NOTICE_CMS_PAIRED);
}

void tst_AppCntr::runStopSteps()
{
    QFETCH(int, app);
    QFETCH(int, op);
    QFETCH(bool, cmsSync);
    QFETCH(bool, paired);
    QFETCH(int, failover);
    QFETCH(bool, cmsEnabled);
    QFETCH(int, step);
    // The record carries just the two fields the decision is given here; the other conditions are
    // passed as arguments, so no server state is needed.
    AppCntrItemStatus record;
    record.m_application = static_cast<APPLICATION>(app);
    record.m_isCmsSync = cmsSync;
    QCOMPARE(int(AppCntrOpRules::RunStopStep(record, static_cast<APPLICATION>(app),
                                             static_cast<APPLICATION_OPERATION>(op), paired, failover, cmsEnabled)),
             step);
}

void tst_AppCntr::waitSteps_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("done");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<int>("step");
    const qint64 limit = AppCntrOpRules::kWaitMs;
    QTest::newRow("not done yet") << true << false << qint64(0) << int(AppCntrOpRules::WAIT_AGAIN);
    QTest::newRow("not done, just inside") << true << false << limit - 1 << int(AppCntrOpRules::WAIT_AGAIN);
    // The limit itself already counts as too late: one millisecond earlier still gives another
    // try.
    QTest::newRow("not done at the limit") << true << false << limit << int(AppCntrOpRules::WAIT_TIMED_OUT);
    // Done is checked before the time, so an add-on that finishes 5 seconds past the limit is
    // still reported as finished.
    QTest::newRow("done late still done") << true << true << limit + 5000 << int(AppCntrOpRules::WAIT_DONE);
    QTest::newRow("done") << true << true << qint64(1000) << int(AppCntrOpRules::WAIT_DONE);
    QTest::newRow("request failed") << false << false << qint64(1000) << int(AppCntrOpRules::WAIT_FAILED);
    // A failed request outranks both other inputs: here the add-on is marked done and the limit
    // has passed, and the answer is still a failure.
    QTest::newRow("request failed past the limit") << false << true << limit * 2 << int(AppCntrOpRules::WAIT_FAILED);
    // The system clock may be set back during a wait. The negative time counts as inside the
    // limit, so the wait goes on.
    QTest::newRow("clock went back") << true << false << qint64(-5000) << int(AppCntrOpRules::WAIT_AGAIN);
}

void tst_AppCntr::waitSteps()
{
    QFETCH(bool, success);
    QFETCH(bool, done);
    QFETCH(qint64, elapsed);
    QFETCH(int, step);
    // A start other than zero shows that the difference of the two times is used and not the
    // current time alone.
    const qint64 start = 1000000;
    QCOMPARE(int(AppCntrOpRules::WaitStep(success, done, start, start + elapsed)), step);
}

void tst_AppCntr::updateAndProgressScope()
{
    // Goes through every number in the range, including those without a key, so an add-on added
    // later is expected not to handle updates until this condition is extended.
    for (int app = APPLICATION_DEVICE_PACK; app <= APPLICATION_LAST; ++app) {
        const bool expected = app == APPLICATION_DEVICE_PACK || app == APPLICATION_LOCAL_DISPLAY;
        QVERIFY2(AppCntrOpRules::HandlesUpdate(static_cast<APPLICATION>(app)) == expected, qPrintable(QString::number(app)));
    }
    QVERIFY(!AppCntrOpRules::HandlesUpdate(APPLICATION_NONE));
    // The argument is a service number, not an add-on number: service 1 belongs to add-on 0.
    QCOMPARE(AppCntrOpRules::AppOfProgressService(1), APPLICATION_DEVICE_PACK);
    QCOMPARE(AppCntrOpRules::AppOfProgressService(6), APPLICATION_LOCAL_DISPLAY);
    // The 14 is a real service, that of the failover add-on in the records above, but it is none
    // whose progress is followed here.
    for (int service : {-1, 0, 2, 14, 100}) {
        QCOMPARE(AppCntrOpRules::AppOfProgressService(service), APPLICATION_NONE);
    }
}

void tst_AppCntr::statusButton_data()
{
    QTest::addColumn<QList<int>>("ops");
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<bool>("plain");
    // The text on the button's face, which is the label of the first operation other than update.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("entries");
    // The operation each visible entry's click emits, in the entries' order.
    QTest::addColumn<QList<int>>("entryOps");
    QTest::newRow("open, stop") << QList<int>{1, 4} << false << false << "Open" << QList<int>{4} << QList<int>{4};
    // Update is left out, so a single operation remains and the button is the plain one without a
    // menu.
    QTest::newRow("update, restore") << QList<int>{2, 3} << false << true << "Restore" << QList<int>{3}
                                     << QList<int>{3};
    QTest::newRow("download alone") << QList<int>{5} << false << true << "Download" << QList<int>{5} << QList<int>{5};
    // Auto-update goes into the menu and is not a second face: run stays in front, and the menu is
    // there because of operation 6.
    QTest::newRow("run, auto-update off") << QList<int>{0, 6} << false << false << "Run" << QList<int>{6}
                                          << QList<int>{6};
    // Operations 6 and 7 share one entry, the one filed under 6. As auto-update is on, a click on
    // it must emit 7 and not 6.
    QTest::newRow("open, stop, auto-update on") << QList<int>{1, 4, 7} << true << false << "Open"
                                                << QList<int>{4, 6} << QList<int>{4, 7};
    QTest::newRow("update, open, stop") << QList<int>{2, 1, 4} << false << false << "Open" << QList<int>{4}
                                        << QList<int>{4};
}

void tst_AppCntr::statusButton()
{
    QFETCH(QList<int>, ops);
    QFETCH(bool, autoUpdate);
    QFETCH(bool, plain);
    QFETCH(QString, text);
    QFETCH(QList<int>, entries);
    QFETCH(QList<int>, entryOps);
    QMap<APPLICATION, AppCntrItemStatus> map;
    AppCntrItemStatus &record = map[APPLICATION_DUAL_AUTH];
    record.m_application = APPLICATION_DUAL_AUTH;
    for (int op : ops) {
        record.m_ops << static_cast<APPLICATION_OPERATION>(op);
    }
    record.m_autoUpdate = autoUpdate;
    BorvAppStatusButton button(nullptr, map);
    button.SetCurStatus(APPLICATION_DUAL_AUTH);
    QSignalSpy clicks(&button, &BorvAppStatusButton::SigClicked);
    QCOMPARE(button.currentWidget() == button.GetPlainButton(), plain);
    QCOMPARE(plain ? button.GetPlainButton()->text() : button.GetMenuButton()->text(), text);
    QCOMPARE(button.GetMenuButton()->GetDropDownType(), 3);
    QList<int> visible;
    // Neither 2 nor 7 is asked about: update belongs to the page's own button, and 7 is shown
    // through the entry of 6.
    for (int op : {0, 1, 3, 4, 5, 6}) {
        if (!button.GetEntry(static_cast<APPLICATION_OPERATION>(op))->isHidden()) {
            visible << op;
        }
    }
    // A plain button's one operation keeps its (unused) entry; a menu lists the others.
    QCOMPARE(visible, entries);
    QPushButton *autoEntry = button.GetEntry(APPLICATION_OPERATION_AUTO_UPDATE_ON);
    QCOMPARE(autoEntry->objectName(), QStringLiteral("Checkable"));
    if (ops.contains(6) || ops.contains(7)) {
        // Read before any entry is clicked, since clicking a checkable button changes its check
        // mark.
        QCOMPARE(autoEntry->isChecked(), autoUpdate);
    }
    // The face runs the first operation other than Update.
    if (plain) {
        button.GetPlainButton()->click();
    } else {
        // The signal of the button's left part is emitted directly, which saves aiming a mouse
        // click at that area.
        emit button.GetMenuButton()->SigLeftRectClicked();
    }
    QCOMPARE(clicks.size(), 1);
    // Works out the expected operation by looking at the first two, so a row may have update at
    // the front but nowhere else.
    int first = ops.first() == 2 ? ops.at(1) : ops.first();
    QCOMPARE(clicks.takeFirst().at(0).value<APPLICATION_OPERATION>(), static_cast<APPLICATION_OPERATION>(first));
    if (plain) {
        return;
    }
    QList<int> emitted;
    for (int op : entries) {
        button.GetEntry(static_cast<APPLICATION_OPERATION>(op))->click();
        // Taking the signal out leaves the spy empty, so the next click's signal is again the
        // first one in it.
        emitted << int(clicks.takeFirst().at(0).value<APPLICATION_OPERATION>());
    }
    QCOMPARE(emitted, entryOps);
}

void tst_AppCntr::statusButtonKeepsFaceWithoutOps()
{
    QMap<APPLICATION, AppCntrItemStatus> map;
    map[APPLICATION_CMS].m_ops = {APPLICATION_OPERATION_OPEN, APPLICATION_OPERATION_STOP};
    BorvAppStatusButton button(nullptr, map);
    button.SetCurStatus(APPLICATION_CMS);
    // With an empty list there is nothing to choose from, and the button keeps both its face and
    // the operation that face runs.
    map[APPLICATION_CMS].m_ops.clear();
    button.SetCurStatus(APPLICATION_CMS);
    QCOMPARE(button.currentWidget(), static_cast<QWidget *>(button.GetMenuButton()));
    QCOMPARE(button.GetMenuButton()->text(), QStringLiteral("Open"));
    QCOMPARE(button.GetDefaultOp(), APPLICATION_OPERATION_OPEN);
    // Update alone leaves the status button nothing to offer: the page's Update button does.
    map[APPLICATION_CMS].m_ops = {APPLICATION_OPERATION_UPDATE};
    button.SetCurStatus(APPLICATION_CMS);
    // A list that holds update alone hides the button, unlike the empty list before it, which
    // leaves it as it was.
    QVERIFY(button.isHidden());
    // An add-on the map lacks gets a default record and leaves the face as it was.
    button.SetCurStatus(APPLICATION_DOOR);
    QVERIFY(map.contains(APPLICATION_DOOR));
}

void tst_AppCntr::contentPage_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("downloading");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("version");
    QTest::newRow("running with an update")
        << QByteArray(R"({"id": 12, "name": {"section": "appcenter", "key": "dual_auth"}, "ops": [2, 1, 4],
                         "service": {"id": 10, "blEnabled": true, "Info": {"version": "1.2.0"}},
                         "update": {"status": 1, "new_version": "1.3.0"}})")
        << false << "Running" << "#0079BC" << true << true;
    // The service has no "Info" here, so no version is known and the version label has to stay
    // hidden.
    QTest::newRow("downloading") << QByteArray(R"({"id": 0, "ops": [2, 3], "service": {"id": 1, "blEnabled": true},
                                                   "update": {"status": 1, "new_version": "2.5.0"}})")
                                 << true << "40% Downloading" << "#78C52D" << true << false;
    // The empty status still gets the normal colour, and without operation 2 the update button is
    // not shown.
    QTest::newRow("client tool") << QByteArray(R"({"id": 18, "class": 1, "ops": [5]})") << false << QString()
                                 << "#0079BC" << false << false;
}

void tst_AppCntr::contentPage()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, downloading);
    QFETCH(QString, status);
    QFETCH(QString, colour);
    QFETCH(bool, update);
    QFETCH(bool, version);
    const Json::Value json = Parse(element.constData());
    const APPLICATION app = static_cast<APPLICATION>(json["id"].asInt());
    QMap<APPLICATION, AppCntrItemStatus> map;
    AppCntrItemStatus &record = map[app];
    record.ApplyJson(json);
    // Both values are set after ApplyJson because the element does not carry them. The 40 is set
    // in every row but shows only where a download is running.
    record.m_downloading = downloading;
    record.m_downloadPercent = 40;
    AppCntrContentWidget page(nullptr, map);
    // 1000 pixels would be enough for the wide arrangement, but none of these records has
    // screenshots, so the page stays in the narrow one.
    page.resize(1000, 600);
    QSignalSpy ops(&page, &AppCntrContentWidget::SigTriggerOp);
    page.SetItemStatus(app);
    page.show();
    QCOMPARE(page.GetApp(), app);
    QCOMPARE(page.GetStatusLabel()->text(), status);
    QVERIFY2(page.GetStatusLabel()->styleSheet().contains(colour), qPrintable(page.GetStatusLabel()->styleSheet()));
    // isVisible() is true only inside a shown window, which is why the page is shown before this
    // point.
    QCOMPARE(page.GetUpdateButton()->isVisible(), update);
    QCOMPARE(page.GetUpdateButton()->text(), QStringLiteral("Update"));
    QCOMPARE(page.GetVersionLabel()->isVisible(), version);
    QCOMPARE(page.GetDescTitle()->text(), QStringLiteral("Description:"));
    QCOMPARE(page.GetDescLabel()->text(), record.GetDesc(true));
    // Without screenshots the name is at the large size at any width.
    QVERIFY(page.GetNameLabel()->styleSheet().contains(QLatin1String("font-size: 20px")));
    // click() works on a hidden button as long as it is enabled, so the signal is expected once
    // even in the row where no update is offered.
    page.GetUpdateButton()->click();
    QCOMPARE(ops.size(), 1);
    QCOMPARE(ops.first().at(0).value<APPLICATION>(), app);
    QCOMPARE(ops.first().at(1).value<APPLICATION_OPERATION>(), APPLICATION_OPERATION_UPDATE);
    // The record changes under the page; the next refresh shows it.
    record.m_downloading = false;
    // Everything that spoke for an update is taken away together: the operation, the status and
    // the new version.
    record.m_ops = {APPLICATION_OPERATION_RUN};
    record.m_updateStatus = 0;
    record.m_newVersion.clear();
    page.SlotUpdateAppStatus();
    QVERIFY(page.GetStatusLabel()->styleSheet().contains(QLatin1String("#0079BC")));
    QCOMPARE(page.GetStatusButton()->GetPlainButton()->text(), QStringLiteral("Run"));
    page.GetStatusButton()->GetPlainButton()->click();
    QCOMPARE(ops.last().at(1).value<APPLICATION_OPERATION>(), APPLICATION_OPERATION_RUN);
}

void tst_AppCntr::contentPageArrangement_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("screenshots");
    QTest::addColumn<bool>("wide");
    QTest::newRow("912 with screenshots") << 912 << true << false;
    // The bound lies between 912 and 913, so a comparison that is off by one fails in one of these
    // two rows.
    QTest::newRow("913 with screenshots") << 913 << true << true;
    QTest::newRow("1200 without screenshots") << 1200 << false << false;
}

void tst_AppCntr::contentPageArrangement()
{
    QFETCH(int, width);
    QFETCH(bool, screenshots);
    QFETCH(bool, wide);
    // The rule is checked by itself first; the shown page has to agree with it below.
    QCOMPARE(AppCntrContentWidget::IsWide(width, screenshots), wide);
    QMap<APPLICATION, AppCntrItemStatus> map;
    AppCntrItemStatus &record = map[APPLICATION_TIME_LAPSE];
    record.ApplyJson(Parse(R"({"id": 9, "ops": [0], "service": {"id": 8, "blEnabled": false}})"));
    if (screenshots) {
        // The page has a path but no picture yet. The path alone is to make the preview area
        // appear.
        record.m_screenshots = QStringList{QStringLiteral("{0}/a.png")};
    }
    AppCntrContentWidget page(nullptr, map);
    page.resize(width, 700);
    page.SetItemStatus(APPLICATION_TIME_LAPSE);
    page.show();
    // The positions compared below are valid once the window has been shown and its layout has
    // run.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.GetPreview()->isHidden(), !screenshots);
    QCOMPARE(page.IsWideArranged(), wide);
    QVERIFY2(page.GetNameLabel()->styleSheet().contains(wide ? QLatin1String("font-size: 16px")
                                                             : QLatin1String("font-size: 20px")),
             qPrintable(page.GetNameLabel()->styleSheet()));
    // The screenshots stand beside the icon column when wide, under it otherwise.
    if (screenshots) {
        const QRect shots = page.GetPreview()->geometry();
        const QRect icon = page.GetIconLabel()->geometry();
        QVERIFY(wide ? shots.left() > icon.right() : shots.top() > icon.bottom());
    }
    // Narrowed past the bound, the page arranges itself again.
    page.resize(wide ? 900 : 1000, 700);
    // Lets the pending resize and layout events through before the arrangement is read.
    QCoreApplication::processEvents();
    // The 913 row goes to 900 and turns narrow; the 912 row goes to 1000 and turns wide; the row
    // without screenshots goes from 1200 to 1000 and stays narrow.
    QCOMPARE(page.IsWideArranged(), screenshots && !wide);
}

void tst_AppCntr::screenshotsInArrivalOrder()
{
    ImagePreviewWidget preview;
    // The pictures get the request numbers 1, 2 and 3 in list order, which the replies below refer
    // to.
    preview.AddImage(QStringList{QStringLiteral("one.png"), QStringLiteral("two.png"), QStringLiteral("three.png")});
    QCOMPARE(preview.GetPendingCount(), 3);
    // A point is made when its picture arrives, not when it is asked for.
    QVERIFY(preview.GetPoints().isEmpty());
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    // A null image is how a failed fetch is reported.
    QImage none;
    // Replies come back as 2, 3, 1; the third one failed.
    preview.SlotImageReady(2, green);
    preview.SlotImageReady(3, none);
    preview.SlotImageReady(1, red);
    const QList<PointButton *> points = preview.GetPoints();
    // The failed picture keeps its place in the row, so three requests give three points.
    QCOMPARE(points.size(), 3);
    QCOMPARE(points.at(0)->GetImage().pixelColor(0, 0), QColor(Qt::green));
    QVERIFY(points.at(1)->GetImage().isNull());
    QCOMPARE(points.at(2)->GetImage().pixelColor(0, 0), QColor(Qt::red));
    // The first to arrive is shown, stretched over the whole picture.
    QVERIFY(points.at(0)->isChecked());
    const QPixmap shown = preview.GetPicture()->pixmap(Qt::ReturnByValue);
    // On a high-resolution screen the pixmap has more pixels than the area has points; dividing by
    // the ratio gives the same size on any screen.
    QCOMPARE(shown.size() / shown.devicePixelRatio(), QSize(534, 310));
    // The point (300, 200) lies far outside the 20 by 10 source, so finding its colour there shows
    // that the picture was stretched.
    QCOMPARE(shown.toImage().pixelColor(300, 200), QColor(Qt::green));
    points.at(2)->click();
    QVERIFY(points.at(2)->isChecked() && !points.at(0)->isChecked());
    QCOMPARE(preview.GetPicture()->pixmap(Qt::ReturnByValue).toImage().pixelColor(10, 10), QColor(Qt::red));
    // A failed picture shows an empty area.
    points.at(1)->click();
    QVERIFY(preview.GetPicture()->pixmap(Qt::ReturnByValue).isNull());
    // An answer nobody waits for changes nothing.
    preview.SlotImageReady(7, red);
    QCOMPARE(preview.GetPoints().size(), 3);
    // Emptied: the row, the picture and the fetches still running go; a late answer of the
    // add-on shown before joins nothing.
    preview.AddImage(QStringLiteral("late.png"));
    preview.RemoveAllImages();
    // Widgets released with deleteLater() go when the event loop runs. This carries out those
    // deletions at once, so that the checks see the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(preview.GetPoints().isEmpty());
    QCOMPARE(preview.GetPendingCount(), 0);
    QVERIFY(preview.GetPicture()->pixmap(Qt::ReturnByValue).isNull());
    // The number 4 is the one "late.png" received, since the count goes on after the first three.
    preview.SlotImageReady(4, red);
    QVERIFY(preview.GetPoints().isEmpty());
}

void tst_AppCntr::screenshotAddresses_data()
{
    QTest::addColumn<QString>("path");
    // The screen's scale factor, which becomes the folder name 1x or 2x in place of {0}.
    QTest::addColumn<int>("dpr");
    QTest::addColumn<QString>("tail");
    QTest::newRow("scale folder at 1") << "{0}/shot.png" << 1 << "/webman/3rdparty/Vantory/modules/AppCenter/1x/shot.png";
    QTest::newRow("scale folder at 2") << "{0}/shot.png" << 2 << "/webman/3rdparty/Vantory/modules/AppCenter/2x/shot.png";
    // Without a placeholder the scale has no influence on the address.
    QTest::newRow("no placeholder") << "shot.png" << 2 << "/webman/3rdparty/Vantory/modules/AppCenter/shot.png";
    QTest::newRow("placeholder twice") << "{0}/a_{0}.png" << 1
                                       << "/webman/3rdparty/Vantory/modules/AppCenter/1x/a_1x.png";
}

void tst_AppCntr::screenshotAddresses()
{
    QFETCH(QString, path);
    QFETCH(int, dpr);
    QFETCH(QString, tail);
    const QString url = ImagePreviewWidget::ScreenshotUrl(path, dpr);
    // Only the end is compared, because the front part depends on the server the client is signed
    // in to.
    QVERIFY2(url.endsWith(tail), qPrintable(url));
}

void tst_AppCntr::screenshotRequestIdsWrap()
{
    ScreenshotGetter getter;
    // Only the returned number matters here; no reply is waited for.
    QCOMPARE(getter.GetImage(QStringLiteral("http://127.0.0.1:1/a.png")), 1);
    QCOMPARE(getter.GetImage(QStringLiteral("http://127.0.0.1:1/b.png")), 2);
    // The counter holds the last number given out, so the next request gets the largest integer.
    // The one after that has to start again at 1: adding to the largest integer would overflow,
    // and 0 is not used as a number.
    getter.SetReqCounter(std::numeric_limits<int>::max() - 1);
    QCOMPARE(getter.GetImage(QStringLiteral("http://127.0.0.1:1/c.png")), std::numeric_limits<int>::max());
    QCOMPARE(getter.GetImage(QStringLiteral("http://127.0.0.1:1/d.png")), 1);
}

void tst_AppCntr::screenshotDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    // The picture is made and encoded in memory, so the test needs no file.
    QImage small(8, 4, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    QTest::newRow("a picture") << png << QSize(8, 4);
    QTest::newRow("no picture") << QByteArray("not a picture") << QSize();
    QTest::newRow("empty") << QByteArray() << QSize();
    // A PNG header claiming 60000 x 60000 pixels is not decoded.
    QByteArray huge = png.left(16);
    // In a PNG the width and height follow the first 16 bytes (signature, chunk length and chunk
    // name), with 4 bytes each, highest first. These 8 bytes replace them: 0xea60 is 60000.
    // Decoding 60000 * 60000 pixels at 4 bytes each would need over 14 GB.
    huge += QByteArray::fromHex("0000ea600000ea60");
    huge += png.mid(24);
    QTest::newRow("claims too many pixels") << huge << QSize();
}

void tst_AppCntr::screenshotDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    const QImage image = ScreenshotGetter::Decode(bytes);
    // A QSize made without values is invalid, which is how the rows mark "no picture expected".
    QCOMPARE(image.isNull(), !size.isValid());
    if (size.isValid()) {
        QCOMPARE(image.size(), size);
    }
}

void tst_AppCntr::downloadQueryParams_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<bool>("portable");
    QTest::addColumn<bool>("bits32");
    QTest::addColumn<QString>("expected");
    // The client's query describes the build with three flags and does not use the tool's name.
    QTest::newRow("client installer 32") << int(APPLICATION_VTRYC) << false << true
                                         << R"({"bl32bits":true,"blIsMacOS":false,"blPortable":false})";
    QTest::newRow("client portable 64") << int(APPLICATION_VTRYC) << true << false
                                        << R"({"bl32bits":false,"blIsMacOS":false,"blPortable":true})";
    // A tool is asked for by name and system. The 32-bit choice is set in this row but does not
    // appear in the query.
    QTest::newRow("a tool") << int(APPLICATION_SEAL_CHECK) << false << true
                            << R"({"identify":"Sealcheck","os":"Windows"})";
    QTest::newRow("a barcode tool") << int(APPLICATION_AXIS_BARCODE_READER_TOOLS) << false << false
                                        << R"({"identify":"Sealcheck","os":"Windows"})";
}

void tst_AppCntr::downloadQueryParams()
{
    QFETCH(int, app);
    QFETCH(bool, portable);
    QFETCH(bool, bits32);
    QFETCH(QString, expected);
    // The second argument is true for the client alone and follows from the add-on, so a row
    // cannot mix the two kinds of query.
    const AppCntrDownloadInfo info(static_cast<APPLICATION>(app), app == APPLICATION_VTRYC, portable,
                                   QStringLiteral("Windows"), QStringLiteral("Sealcheck"),
                                   QStringLiteral("BORV.Vantory.Info"), QStringLiteral("DownloadUtility"), 0, QString());
    // Compared as text: JsonCpp keeps members sorted by name, so the rows have to list their keys
    // in alphabetical order.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(AppCntrDownloadRules::QueryParams(info, bits32), true)), expected);
}

void tst_AppCntr::shortLinkAddress_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("address");
    // The address is what stands between "url=" and the next double quote in the page's text.
    QTest::newRow("found") << QByteArray(R"(<meta http-equiv="refresh" content="0; url=https://dl.borvath.com/x/bcr_arm6.eap">)")
                           << "https://dl.borvath.com/x/bcr_arm6.eap";
    QTest::newRow("missing") << QByteArray("<html>moved</html>") << QString();
    // Without a closing quote the end of the address is unknown, and nothing is returned rather
    // than the rest of the page.
    QTest::newRow("unterminated") << QByteArray("url=https://dl.borvath.com/x.eap") << QString();
    QTest::newRow("empty body") << QByteArray() << QString();
    QTest::newRow("first of two") << QByteArray(R"(url=https://a.borvath.com/1" url=https://b/2")")
                                  << "https://a.borvath.com/1";
    QTest::newRow("quote at once") << QByteArray(R"(url=")") << QString();
}

void tst_AppCntr::shortLinkAddress()
{
    QFETCH(QByteArray, body);
    // QTEST compares with the column of that name in the current row, so no separate fetch is
    // needed.
    QTEST(AppCntrDownloadRules::ShortLinkAddress(body), "address");
}

void tst_AppCntr::downloadAddressAccepted_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    const QString own = QStringLiteral("http://127.0.0.1:5000");
    QTest::newRow("the signed-in server") << "http://127.0.0.1:5000/download/Sealcheck.zip" << true;
    // For the signed-in server the scheme, the host and the port must all match; this row and the
    // next each change one of them.
    QTest::newRow("the server on another port") << "http://127.0.0.1:5001/Sealcheck.zip" << false;
    QTest::newRow("the server over https on its port") << "https://127.0.0.1:5000/Sealcheck.zip" << false;
    QTest::newRow("an allowed host over https") << "https://borvath.com/x.zip" << true;
    QTest::newRow("a name under an allowed host") << "https://dl.borvath.com/x.zip" << true;
    // Plain http is accepted for the signed-in server alone, as another host has to use https.
    QTest::newRow("an allowed host over http") << "http://dl.borvath.com/x.zip" << false;
    QTest::newRow("another host") << "https://example.net/x.zip" << false;
    // A comparison of the last letters would accept this name. The match has to be the whole host
    // or end at a dot.
    QTest::newRow("a host ending like an allowed one") << "https://evilborvath.com/x.zip" << false;
    // The host itself would be accepted; the user name before it is enough for a refusal.
    QTest::newRow("user information") << "https://a@dl.borvath.com/x.zip" << false;
    QTest::newRow("a file address") << "file:///etc/passwd" << false;
    QTest::newRow("no address") << "" << false;
    QTest::newRow("a relative path") << "/download/x.zip" << false;
}

void tst_AppCntr::downloadAddressAccepted()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    // The list is built from a link whose host is yet another name in the same domain. The
    // accepted rows use the bare domain and a different subdomain, so a host need not be equal to
    // the one in the link.
    QCOMPARE(AppCntrDownloadRules::AcceptAddress(address, QStringLiteral("http://127.0.0.1:5000"),
                                                 AppCntrDownloadRules::AllowedHosts(QStringLiteral("https://go.borvath.com/"))),
             accepted);
}

void tst_AppCntr::downloadFileName_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("last segment") << "https://dl.borvath.com/a/b/Sealcheck-1.2.zip" << "Sealcheck-1.2.zip";
    // The query contains a slash, so it must be cut off before the last segment is looked for;
    // otherwise the name would be "2".
    QTest::newRow("query dropped") << "https://dl.borvath.com/a/tool.exe?sig=1/2" << "tool.exe";
    // When no usable name is left, the file is called "download".
    QTest::newRow("ends with a slash") << "https://dl.borvath.com/a/" << "download";
    QTest::newRow("dot dot") << "https://dl.borvath.com/a/.." << "download";
    QTest::newRow("leading dot") << "https://dl.borvath.com/a/.bashrc" << "bashrc";
    // The segment is decoded before it is split: "..%2F..%2Fx.sh" becomes "../../x.sh", and what
    // follows its last slash is the name.
    QTest::newRow("encoded separator") << "https://dl.borvath.com/a/..%2F..%2Fx.sh" << "x.sh";
    // An encoded backslash is taken out and does not split the name, so "b" and "c.zip" are
    // joined.
    QTest::newRow("encoded backslash") << "https://dl.borvath.com/a/b%5Cc.zip" << "bc.zip";
}

void tst_AppCntr::downloadFileName()
{
    QFETCH(QString, address);
    const QString name = AppCntrDownloadRules::FileNameOf(address);
    QTEST(name, "name");
    // Whatever the address was, the name also has to pass the check of the download side,
    // including the fallback name.
    QVERIFY(DownloadInfo::IsPlainFileName(name));
}

void tst_AppCntr::packageInformation_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QVariantMap>("fields");
    // A successful reply gives all four fields whatever it contains, so the rows below differ only
    // in their values.
    const auto map = [](QString version, QString maintainer, QString path, int service) {
        return QVariantMap{{QStringLiteral("version"), version},
                           {QStringLiteral("maintainer"), maintainer},
                           {QStringLiteral("filePath"), path},
                           {QStringLiteral("service"), service}};
    };
    QTest::newRow("full") << true
                          << QByteArray(R"({"version": "2.6.0", "maintainer": "Vantory", "filePath": "/tmp/p.bpk",
                                           "service": 1})")
                          << map("2.6.0", "Vantory", "/tmp/p.bpk", 1);
    // Missing members are not left out of the map: they come as empty texts and as service 0,
    // which replaces any value from a file chosen before.
    QTest::newRow("only the path") << true << QByteArray(R"({"filePath": "/tmp/p.bpk"})")
                                   << map("", "", "/tmp/p.bpk", 0);
    // The service "6" is not turned into 6, and the number 2 is not turned into a text.
    QTest::newRow("members of other types") << true
                                            << QByteArray(R"({"version": 2, "maintainer": [], "filePath": {},
                                                             "service": "6"})")
                                            << map("", "", "", 0);
    QTest::newRow("not an object") << true << QByteArray("[1]") << map("", "", "", 0);
    // The reply names a text by section and key. On failure it becomes the only field, and none of
    // the package's fields are set.
    QTest::newRow("failure with the server's text")
        << false
        << QByteArray(R"({"success": false, "error": {"code": 117, "errors": {"errinfo": {"sec": "addons",
                         "key": "pkg_invalid"}}}})")
        << QVariantMap{{QStringLiteral("error_msg"),
                        QStringLiteral("The file is not an add-on package. Please choose another file.")}};
    // With a bare error code there is no text to look up, and the map stays empty; so it does in
    // the next row, where the errinfo is no object.
    QTest::newRow("failure without a text") << false << QByteArray(R"({"success": false, "error": {"code": 117}})")
                                            << QVariantMap();
    QTest::newRow("failure with errinfo of another type")
        << false << QByteArray(R"({"success": false, "error": {"code": 117, "errors": {"errinfo": "x"}}})")
        << QVariantMap();
}

void tst_AppCntr::packageInformation()
{
    QFETCH(bool, success);
    QFETCH(QByteArray, reply);
    QFETCH(QVariantMap, fields);
    QCOMPARE(UploadPage::FieldsOfPkgInfo(success, Parse(QString::fromUtf8(reply))), fields);
}

void tst_AppCntr::uploadWithoutFileNamesTheField()
{
    ManualInstWizard wizard(0);
    wizard.show();
    auto *page = qobject_cast<UploadPage *>(wizard.CurrentPage());
    QVERIFY(page);
    // Nothing has been entered yet, so closing the wizard now would lose nothing.
    QVERIFY(!wizard.HoldsChange());
    wizard.GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    // Nothing is sent: the file field is refused, focused, and says why beside it; the status
    // line says what the refusal is.
    QCOMPARE(page->GetStage(), 0);
    QCOMPARE(wizard.CurrentPage(), page);
    // "Legal" is a dynamic property on the field that records the refusal.
    QCOMPARE(page->GetFileEdit()->property("Legal").toBool(), false);
    // Focus may arrive only after the window system has made the window active, so the check is
    // repeated for a while and does not fail at once.
    QTRY_VERIFY(page->GetFileEdit()->hasFocus() || QApplication::focusWidget() == page->GetFileEdit());
    QVERIFY2(wizard.GetBottomBar()->findChild<QLabel *>() != nullptr, "status line");
    bool said = false;
    // Goes through all the labels of the bar, so the test does not depend on which one carries the
    // status.
    for (QLabel *label : wizard.GetBottomBar()->findChildren<QLabel *>()) {
        said = said || label->text().contains(GeneralRefusal());
    }
    QVERIFY(said);
    QCOMPARE(RefusalShown(&wizard), QStringLiteral("File name: Please select a file."));
    // A file that cannot be opened sends nothing either, and says so.
    page->SlotFileSelected(QStringLiteral("/nonexistent/folder/pack.bpk"));
    // The field shows the file's name without its folders, although the whole path was chosen.
    QCOMPARE(page->GetFileEdit()->text(), QStringLiteral("pack.bpk"));
    // Choosing a file counts as a change, even though it cannot be opened.
    QVERIFY(wizard.HoldsChange());
    wizard.GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    // Stage 0 means the upload has not started, and the wizard has to stay on its first page.
    QCOMPARE(page->GetStage(), 0);
    QCOMPARE(wizard.CurrentPage(), page);
}

void tst_AppCntr::confirmPageTexts_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("restarted");
    QTest::newRow("device pack") << 1
                                 << "This wizard will apply the following settings and start updating Lensmod."
                                 << "Vantory";
    QTest::newRow("local display") << 6
                                   << "This wizard will apply the following settings and start updating Local Display."
                                   << "Local Display";
    // A service without a text of its own leaves the description empty, while the restarted name
    // falls back to the one used for the device pack.
    QTest::newRow("another service") << 8 << QString() << "Vantory";
}

void tst_AppCntr::confirmPageTexts()
{
    QFETCH(int, service);
    QFETCH(QString, desc);
    QFETCH(QString, restarted);
    ManualInstWizard wizard(0);
    // The fields are handed straight to the wizard, in the way a page reports them, so no package
    // has to be uploaded first. The maintainer is left out on purpose.
    wizard.OnFieldChanged(QStringLiteral("service"), service);
    wizard.OnFieldChanged(QStringLiteral("version"), QStringLiteral("2.6.0"));
    auto *page = qobject_cast<ConfirmPage *>(wizard.GetPage(1));
    QVERIFY(page);
    // The wizard has not moved to this page, so its set-up is called by hand. It reads the fields,
    // which is why they are filled first.
    page->InitializePage();
    // The whole text is asked for, as the label may show a shortened one when space is short.
    QCOMPARE(page->GetDescLabel()->GetCompleteText(), desc);
    QCOMPARE(page->GetModel()->rowCount(), 2);
    QCOMPARE(page->GetModel()->index(0, 0).data().toString(), QStringLiteral("Version"));
    QCOMPARE(page->GetModel()->index(0, 1).data().toString(), QStringLiteral("2.6.0"));
    QCOMPARE(page->GetModel()->index(1, 0).data().toString(), QStringLiteral("Developer"));
    // A field that was not given still has its row, with an empty value, so the table keeps two
    // rows.
    QCOMPARE(page->GetModel()->index(1, 1).data().toString(), QString());
    QCOMPARE(ManualInstWizard::RestartedName(service), restarted);
    QCOMPARE(page->ValidatePage(), VALIDATE_PASS);
    // With the fields gone there is no package left to install, and the page must refuse to go on.
    wizard.ClearField();
    QCOMPARE(page->ValidatePage(), VALIDATE_ERROR_SHOWN);
}

// This main creates a full GUI application, which the widgets, pixmaps and focus checks above
// need.
QTEST_MAIN(tst_AppCntr)
#include "tst_AppCntr.moc"
