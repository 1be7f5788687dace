// Add-on service and app states: defaults, change signal, reply and session import, layout
// item kinds, reset.
#include <QtTest>

#include "store/BorvAppsStatus.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/ItemIdentifier.h"
#include "store/StoreLinks.h"
#include "tests/common/JsonFixtures.h"

using TestSupport::ParseJsonOk;

namespace {
// Lets the tests write apps by the numbers that the table in initTestCase gives out.
BORV_APP App(int v)
{
    return static_cast<BORV_APP>(v);
}
}  // namespace

// Apart from visibleOnEmap, which needs the global store, each test builds its own BorvAppsStatus,
// so app and service states do not carry over between tests.
class tst_AppsStatus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaults();
    void serviceSignal();
    void appsFromReply();
    void itemKinds_data();
    void itemKinds();
    void sessionImport_data();
    void sessionImport();
    void serviceList();
    void resetForgetsEverything();
    void visibleOnEmap();
};

void tst_AppsStatus::initTestCase()
{
    // The app registry's names of the apps used here.
    StoreLinks::appTypeByName = [](const QString &name) {
        static const QMap<QString, int> types{{"CMS", 16},  {"LMX", 38},       {"Transactions", 44},
                                              {"Door", 40}, {"IPSpeaker", 55}, {"Emap", 5},
                                              {"Camera", 2}};
        // An unlisted name gives -1. In appsFromReply that is the case for "Unknown", which must
        // leave no entry.
        return types.value(name, -1);
    };
}

void tst_AppsStatus::defaults()
{
    BorvAppsStatus status;
    QVERIFY(status.IsAppEnabled(App(44)));
    QVERIFY(!status.IsServiceEnabled(ADDON_SERVICE_TRANSACTIONS));
    // Setting an app that has no entry adds none: app 40 stays enabled and the map stays empty.
    // Once a reply has made the entry, the same call takes effect, as appsFromReply shows with app
    // 44.
    status.SetAppEnabled(App(40), false);
    QVERIFY(status.IsAppEnabled(App(40)));
    QVERIFY(status.GetAppStates().isEmpty());
}

void tst_AppsStatus::serviceSignal()
{
    BorvAppsStatus status;
    QSignalSpy changed(&status, &BorvAppsStatus::SigServiceStatusChanged);
    // A service without an entry already counts as disabled, so this first false stores an entry
    // but is no change and sends no signal.
    status.SetServiceStatus(ADDON_SERVICE_IPSPEAKER, false);
    QCOMPARE(changed.count(), 0);
    QVERIFY(status.GetServiceStates().contains(9));
    status.SetServiceStatus(ADDON_SERVICE_IPSPEAKER, true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].value<ADDON_SERVICE>(), ADDON_SERVICE_IPSPEAKER);
    QCOMPARE(changed[0][1].toBool(), true);
    // Repeating the value the service already has must not signal again.
    status.SetServiceStatus(ADDON_SERVICE_IPSPEAKER, true);
    QCOMPARE(changed.count(), 1);
}

void tst_AppsStatus::appsFromReply()
{
    BorvAppsStatus status;
    status.UpdateAppStatus(
        ParseJsonOk(R"({"appsStatus":{"Lumenbox":false,"CMS":1,"Transactions":0,"Door":true,
                                   "Unknown":false,"IPSpeaker":"no"}})"));
    // The table in initTestCase knows app 38 as "LMX", while the reply says "Lumenbox", so the
    // store has to match the two names itself.
    QVERIFY(!status.IsAppEnabled(App(38)));
    QVERIFY(status.IsAppEnabled(App(16)));
    QVERIFY(!status.IsAppEnabled(App(44)));
    QCOMPARE(status.GetAppStates().value(55, true), false);  // not a bool or number: disabled
    // Six names came in and "Unknown" was dropped. Disabled apps keep their entry.
    QCOMPARE(status.GetAppStates().size(), 5);
    status.SetAppEnabled(App(44), true);
    QVERIFY(status.IsAppEnabled(App(44)));
    // A reply without "appsStatus" leaves no entries: every app enabled.
    status.UpdateAppStatus(ParseJsonOk(R"({"other":1})"));
    QVERIFY(status.GetAppStates().isEmpty());
    QVERIFY(status.IsAppEnabled(App(38)));
}

// "kind" is a layout item type and "enabled" the state of its app in the reply that itemKinds
// feeds. Camera is off there, so kinds 0 and 3 are both disabled; a kind without an app cannot be
// switched off.
void tst_AppsStatus::itemKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("camera -> camera list") << 0 << false;
    QTest::newRow("camera group -> camera list") << 3 << false;
    QTest::newRow("e-map") << 1 << true;
    QTest::newRow("door") << 2 << false;
    QTest::newRow("POS") << 5 << true;
    QTest::newRow("speaker group") << 9 << false;
    QTest::newRow("kind 6 has no app") << 6 << true;
    QTest::newRow("unknown kind 12 logs and is enabled") << 12 << true;
}

void tst_AppsStatus::itemKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, enabled);
    BorvAppsStatus status;
    status.UpdateAppStatus(
        ParseJsonOk(R"({"appsStatus":{"Camera":false,"Emap":true,"Door":false,"Transactions":true,
                                   "IPSpeaker":false}})"));
    // The cast picks the overload that takes a layout item type; App() would pick the one that
    // takes an app number.
    QCOMPARE(status.IsAppEnabled(static_cast<LAYOUT_ITEM_TYPE>(kind)), enabled);
}

void tst_AppsStatus::sessionImport_data()
{
    QTest::addColumn<QVariant>("addons");
    QTest::addColumn<QList<int>>("enabledServices");
    QTest::addColumn<QList<int>>("disabledServices");
    // The position in serviceInfo is the service number: 0 and 2 become enabled, and the empty
    // record at 1 reads as disabled. Service 13 lies past the end of the list and keeps the state
    // set before the import.
    QTest::newRow("three services, later ones stay")
        << QVariant(QVariantMap{{"serviceInfo", QVariantList{QVariantMap{{"blEnabled", true}}, QVariantMap{},
                                                             QVariantMap{{"blEnabled", true}}}}})
        << QList<int>{0, 2, 13} << QList<int>{1};
    QTest::newRow("no serviceInfo keeps states")
        << QVariant(QVariantMap{{"other", 1}}) << QList<int>{13} << QList<int>{0};
    // An invalid QVariant tells sessionImport to leave the key out of the session altogether.
    QTest::newRow("no addonsService keeps states") << QVariant() << QList<int>{13} << QList<int>{};
}

void tst_AppsStatus::sessionImport()
{
    QFETCH(QVariant, addons);
    QFETCH(QList<int>, enabledServices);
    QFETCH(QList<int>, disabledServices);
    // The session is global, so the previous row's "addonsService" has to go first; otherwise the
    // row without the key would import old data.
    GlobalStore::GetSession()->Reset();
    if (addons.isValid()) {
        GlobalStore::GetSession()->SetVarData(QStringLiteral("addonsService"), addons);
    }
    BorvAppsStatus status;
    status.SetServiceStatus(ADDON_SERVICE_LIVE_BROADCAST, true);
    // The spy is hooked after the service is set, so it sees only the import. The import must stay
    // silent even in the first row, where services 0 and 2 turn from disabled to enabled.
    QSignalSpy changed(&status, &BorvAppsStatus::SigServiceStatusChanged);
    status.ImportSessionServiceStatus();
    QCOMPARE(changed.count(), 0);
    for (int s : enabledServices) {
        QVERIFY2(status.IsServiceEnabled(static_cast<ADDON_SERVICE>(s)), qPrintable(QString::number(s)));
    }
    for (int s : disabledServices) {
        QVERIFY2(!status.IsServiceEnabled(static_cast<ADDON_SERVICE>(s)), qPrintable(QString::number(s)));
    }
}

void tst_AppsStatus::serviceList()
{
    BorvAppsStatus status;
    // Here each element names its own service. Number 7 is enabled, 11 has no "info" but still
    // gets an entry, and 0 is dropped although it says enabled, unlike position 0 in the session
    // import. The element without a number leaves no entry under 0 either.
    status.UpdateServiceStatus(ParseJsonOk(R"({"list":[{"service":7,"info":{"blEnabled":true}},{"service":0,
        "info":{"blEnabled":true}},{"service":11},{"info":{"blEnabled":true}}]})"));
    QVERIFY(status.IsServiceEnabled(ADDON_SERVICE_TRANSACTIONS));
    QVERIFY(!status.IsServiceEnabled(ADDON_SERVICE_ARCHIVING));
    QVERIFY(status.GetServiceStates().contains(11));
    QVERIFY(!status.GetServiceStates().contains(0));
}

void tst_AppsStatus::resetForgetsEverything()
{
    BorvAppsStatus status;
    status.UpdateAppStatus(ParseJsonOk(R"({"appsStatus":{"CMS":false}})"));
    status.SetServiceStatus(ADDON_SERVICE_CMS, true);
    // With its entry gone, each side falls back to its own default: the app to enabled, the
    // service to disabled.
    status.Reset();
    QVERIFY(status.IsAppEnabled(App(16)));
    QVERIFY(!status.IsServiceEnabled(ADDON_SERVICE_CMS));
    QSignalSpy done(&status, &BorvAppsStatus::SigLoadAppsStatusDone);
    // Sends the load-done signal without any load having run.
    status.NotifySignInDone();
    QCOMPARE(done.count(), 1);
}

void tst_AppsStatus::visibleOnEmap()
{
    // ItemIdentifier is given no status object and consults the global store, so the states have
    // to be set there.
    GlobalStore::GetAppsStatus()->UpdateAppStatus(
        ParseJsonOk(R"({"appsStatus":{"Camera":false,"Emap":true}})"));
    QVERIFY(!ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0).IsVisibleOnEmap());
    QVERIFY(ItemIdentifier(LAYOUT_ITEM_EMAP, 1, 0).IsVisibleOnEmap());
    // The reply says nothing about I/O modules, so they stay visible.
    QVERIFY(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 1, 0).IsVisibleOnEmap());
    // A server that is not listed hides its items.
    QVERIFY(!ItemIdentifier(LAYOUT_ITEM_EMAP, 1, 7).IsVisibleOnEmap());
    // The global store outlives this test; without the reset Camera would stay disabled for
    // whatever runs next in the process.
    GlobalStore::GetAppsStatus()->Reset();
}

// Runs on a QCoreApplication, so the tests need no display and must not use widgets or pixmaps.
QTEST_GUILESS_MAIN(tst_AppsStatus)
#include "tst_AppsStatus.moc"
