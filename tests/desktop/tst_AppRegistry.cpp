// The app registry: lookups over the app table (names, class names, icons, tooltips, flags and
// the main-menu order), the window factories with their pools and limits, app validity by type,
// user class and add-on state, the add-on service map, and the answers the stores get.

#include <QtTest>

#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/PlaceholderAppFactory.h"
#include "desktop/PlaceholderAppWindow.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/KitTestEnv.h"
#include "widget/AppFactoryIf.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
// A window class with its own limits, as an app layer registers it.
class CountedWindow : public BorvAppWindow
{
    Q_OBJECT
public:
    static int GetMaxInstance() { return 3; }
    static bool CloseLastApp() { return true; }
    CountedWindow(int serverId, ScreenBaseIf *screen) : BorvAppWindow(APP_LOG, serverId, screen) { ++made; }
    void ResetVariable() override { ++resets; }
    static int made;
    int resets = 0;
};
int CountedWindow::made = 0;

// Privileges: class 1 administrator, 2 manager, 4 viewer; operations allowed by a '0' digit.
void SetUser(int priv, const QString &operations)
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(priv));
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
}
}  // namespace

class TestAppRegistry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
    }

    void cleanup()
    {
        GlobalStore::GetAppsStatus()->Reset();
        GlobalStore::GetServerList()->SetLocalhostModel(QString());
        SetUser(1, QString());
    }

    void names_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("mainWinName");
        QTest::newRow("live view") << 0 << "Liveview"
                                   << "BORV.VTRY.App.Liveview.Instance"
                                   << "BORV.VTRY.App.Liveview.MainWindow";
        QTest::newRow("name with a space") << 22 << "PTZ Control"
                                           << "BORV.VTRY.App.PTZ Control.Instance"
                                           << "BORV.VTRY.App.PTZ Control.MainWindow";
        QTest::newRow("empty name") << 53 << ""
                                    << ""
                                    << "";
        QTest::newRow("window without row") << 52 << ""
                                            << ""
                                            << "";
        QTest::newRow("unknown") << 8000 << ""
                                 << ""
                                 << "";
        QTest::newRow("group") << 41 << "BORV.BQX.VirtualGroup"
                               << "BORV.VTRY.App.BORV.BQX.VirtualGroup.Instance"
                               << "BORV.VTRY.App.BORV.BQX.VirtualGroup.MainWindow";
    }
    void names()
    {
        QFETCH(int, type);
        QFETCH(QString, appName);
        QFETCH(QString, className);
        QFETCH(QString, mainWinName);
        const auto app = static_cast<BORV_APP>(type);
        QCOMPARE(BorvAppFactory::GetAppNameByType(app), appName);
        QCOMPARE(BorvAppFactory::GetAppClassName(app), className);
        QCOMPARE(BorvAppFactory::GetAppMainWinName(app), mainWinName);
        QCOMPARE(QString::fromStdString(BorvAppFactory::GetAppClassNameJson(app)["className"].asString()),
                 className);
    }

    void typeLookups_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::newRow("group class") << "class"
                                     << "BORV.BQX.VirtualGroup" << 41;
        QTest::newRow("group class, other case") << "class"
                                                 << "borv.bqx.virtualgroup" << -1;
        QTest::newRow("live view class") << "class"
                                         << "BORV.VTRY.App.Liveview.Instance" << 0;
        QTest::newRow("main-window name is no class") << "class"
                                                      << "BORV.VTRY.App.Liveview.MainWindow" << -1;
        QTest::newRow("empty class") << "class"
                                     << "" << -1;
        QTest::newRow("app name") << "name"
                                  << "Liveview" << 0;
        QTest::newRow("recording player") << "name"
                                          << "RecordingPlayerWidget" << 20;
        QTest::newRow("empty app name") << "name"
                                        << "" << -1;
        QTest::newRow("unknown app name") << "name"
                                          << "Nothing" << -1;
        QTest::newRow("shortcut") << "shortcut"
                                  << "BORV.VTRY.App.Camera.Instance" << 2;
        QTest::newRow("shortcut without class") << "shortcut"
                                                << "" << -1;
    }
    void typeLookups()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(int, type);
        if (how == QLatin1String("class")) {
            QCOMPARE(int(BorvAppFactory::GetTypeByClassName(text)), type);
        } else if (how == QLatin1String("name")) {
            QCOMPARE(int(BorvAppFactory::GetTypeByAppName(text)), type);
        } else {
            Json::Value shortcut(Json::objectValue);
            if (!text.isEmpty()) {
                shortcut["className"] = text.toStdString();
            }
            QCOMPARE(int(BorvAppFactory::GetAppTypeByShortcutInfo(shortcut)), type);
        }
    }

    void iconsAndTooltips_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::newRow("live view 32") << 0 << 32 << ":/Liveview/images/1x/liveview_32.png"
                                      << "Live View";
        QTest::newRow("timeline 64") << 1 << 64 << ":/Timeline/images/1x/AppIcon/Timeline_64.png"
                                     << "Timeline";
        QTest::newRow("row without icon") << 37 << 32 << ""
                                          << "What's New";
        QTest::newRow("alert preview") << 34 << 16 << ":/PreviewPlayer/images/1x/AppIcon/CameraPreview_16.png"
                                       << "Preview";
        QTest::newRow("unknown: the live view's name") << 8000 << 32 << ""
                                                       << "Live View";
    }
    void iconsAndTooltips()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        const auto app = static_cast<BORV_APP>(type);
        QCOMPARE(BorvAppFactory::GetAppIconPath(app, size), icon);
        QCOMPARE(BorvAppFactory::GetAppTitle(app), title);
        // The kit's header asks through its interface once the registry is installed.
        BorvAppFactory::Install();
        QCOMPARE(AppFactoryIf::GetInstance()->GetAppIconPath(app, size), icon);
        BorvAppFactory::Uninstall();
    }

    void flags_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("needsGlobalData");
        QTest::addColumn<bool>("countAllServers");
        QTest::newRow("live view") << 0 << true << false;
        QTest::newRow("preview player") << 19 << true << true;
        QTest::newRow("desktop widget panel") << 53 << false << false;
        QTest::newRow("unknown") << 8000 << true << false;
    }
    void flags()
    {
        QFETCH(int, type);
        QFETCH(bool, needsGlobalData);
        QFETCH(bool, countAllServers);
        QCOMPARE(BorvAppFactory::IsGblStoreReadyRequired(BORV_APP(type)), needsGlobalData);
        QCOMPARE(BorvAppFactory::IsMaxInstanceIncludeRecServ(BORV_APP(type)), countAllServers);
    }

    void mainMenuOrder()
    {
        const QList<BORV_APP> expected{APP_LIVEVIEW,
                                       APP_TIMELINE,
                                       APP_CAMERA,
                                       APP_CAMERA_GROUP,
                                       APP_EVENT,
                                       APP_EMAP,
                                       APP_SNAPSHOT,
                                       APP_NOTIFICATION,
                                       APP_LOG,
                                       APP_SYSTEM,
                                       APP_ACTION_RULE,
                                       APP_AUDIO_PATTERN,
                                       APP_USER,
                                       APP_APP_CENTER,
                                       APP_CMS,
                                       APP_IO_MODULE,
                                       APP_CLIENT,
                                       APP_LMX,
                                       APP_AXIS_ACS_CTRLER,
                                       APP_SMART_SEARCH,
                                       APP_TRANSACTIONS,
                                       APP_HELP_BROWSER,
                                       APP_VIDEO_ANALYTICS,
                                       APP_ARCHIVING,
                                       APP_HOME_MODE,
                                       APP_IP_SPEAKER,
                                       APP_DUAL_AUTH,
                                       APP_YOUTUBE_LIVE,
                                       APP_TIME_LAPSE};
        QCOMPARE(BorvAppFactory::GetMainMenuAppList(), expected);
    }

    void factoriesCoverTheWindowTypes()
    {
        QHash<BORV_APP, AppFactoryBase *> factories = BorvAppFactory::GetAppFactory();
        for (BORV_APP none :
             {APP_LMX_RESERVED_31, APP_LMX_SETTING, APP_LMX_RESERVED_33, APP_WHATS_NEW, APP_VIRTUAL_GROUP}) {
            QVERIFY2(!factories.contains(none), qPrintable(QString::number(none)));
        }
        QVERIFY(factories.contains(APP_HOME_MODE_BINDING_DEV));
        QCOMPARE(factories.size(), 54);
        qDeleteAll(factories);
    }

    void limits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("closeLast");
        QTest::newRow("camera list") << 2 << 1 << false;
        QTest::newRow("live view") << 0 << 5 << false;
        QTest::newRow("smart search") << 42 << 5 << false;
        QTest::newRow("action rule preview") << 12 << 10 << true;
        QTest::newRow("PTZ") << 22 << INT_MAX << false;
        QTest::newRow("bandwidth control") << 50 << INT_MAX << false;
        QTest::newRow("home mode binding") << 52 << 1 << false;
        QTest::newRow("recording player: skin")
            << 20 << GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::MAX_INSTANCE_CNT)
            << false;
    }
    void limits()
    {
        QFETCH(int, type);
        QFETCH(int, limit);
        QFETCH(bool, closeLast);
        std::unique_ptr<AppFactoryBase> factory(BorvAppFactory::MakeFactory(BORV_APP(type)));
        QVERIFY(factory);
        QCOMPARE(factory->GetMaxInstance(), limit);
        QCOMPARE(factory->CloseLastApp(), closeLast);
    }

    void alertPopoutLimitIsClamped_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("limit");
        QTest::newRow("inside") << 4 << 4;
        QTest::newRow("above") << 25 << 10;
        QTest::newRow("below") << -3 << 0;
    }
    void alertPopoutLimitIsClamped()
    {
        QFETCH(int, set);
        QFETCH(int, limit);
        PlaceholderAppFactory factory(APP_ALERT_PREVIEW_PLAYER);
        PlaceholderAppFactory::SetPopoutMaxCnt(set);
        QCOMPARE(factory.GetMaxInstance(), limit);
        QVERIFY(factory.CloseLastApp());
        PlaceholderAppFactory::SetPopoutMaxCnt(4);
    }

    void placeholderWindowFollowsItsRow()
    {
        FakeMainDialog dialog({QRect(0, 0, 800, 600)}, 30);
        BorvAppFactory::Install();
        std::unique_ptr<AppFactoryBase> factory(BorvAppFactory::MakeFactory(APP_SNAPSHOT_EDITOR));
        std::unique_ptr<BorvAppWindow> window(factory->PrepareInstance(3, dialog.GetScreen(0)));
        auto *placeholder = qobject_cast<PlaceholderAppWindow *>(window.get());
        QVERIFY(placeholder);
        QCOMPARE(placeholder->GetType(), APP_SNAPSHOT_EDITOR);
        QCOMPARE(placeholder->GetCrvId(), 3);
        QCOMPARE(placeholder->GetAppTitle(), QStringLiteral("Snapshot Editor"));
        QCOMPARE(placeholder->GetStandForClassName(), QStringLiteral("SnapshotEditorWidget"));
        QCOMPARE(PlaceholderAppWindow::WindowClassNameOf(placeholder),
                 QStringLiteral("SnapshotEditorWidget"));
        QCOMPARE(placeholder->objectName(), QStringLiteral("BORV.VTRY.App.SnapshotEditor.MainWindow"));
        QVERIFY(placeholder->isHidden());
        BorvAppFactory::Uninstall();
    }

    void registeredFactoryReplacesThePlaceholder()
    {
        BorvAppFactory::RegisterFactory(APP_LOG, []() { return new AppFactory<CountedWindow>; });
        std::unique_ptr<AppFactoryBase> factory(BorvAppFactory::MakeFactory(APP_LOG));
        QCOMPARE(factory->GetMaxInstance(), 3);
        QVERIFY(factory->CloseLastApp());
        BorvAppFactory::RegisterFactory(APP_LOG, nullptr);
        std::unique_ptr<AppFactoryBase> placeholder(BorvAppFactory::MakeFactory(APP_LOG));
        QCOMPARE(placeholder->GetMaxInstance(), 1);
    }

    void poolHandsOutAndTakesBack()
    {
        FakeMainDialog dialog({QRect(0, 0, 800, 600)}, 30);
        AppFactory<CountedWindow> factory;
        CountedWindow::made = 0;
        factory.CreateInstancePool(1, dialog.GetScreen(0));
        QCOMPARE(CountedWindow::made, 1);
        QCOMPARE(factory.GetInstancePoolSize(), 1);
        factory.ResetInstance();
        QCOMPARE(qobject_cast<CountedWindow *>(factory.GetInstanceList().first())->resets, 1);

        // A window for another server never comes from the pool, which holds id 0 windows.
        QPointer<BorvAppWindow> remote = factory.PrepareInstance(7, dialog.GetScreen(0));
        QCOMPARE(remote->GetCrvId(), 7);
        QCOMPARE(factory.GetInstancePoolSize(), 1);
        QPointer<BorvAppWindow> pooled = factory.PrepareInstance(0, dialog.GetScreen(0));
        QCOMPARE(CountedWindow::made, 2);
        QCOMPARE(factory.GetInstancePoolSize(), 0);

        // Back: the first fills the pool (capacity 1), the second is closed.
        QSignalSpy pooledClosed(pooled.data(), &BorvAppWindow::SigNotifyClose);
        factory.RecycleInstance(pooled);
        factory.RecycleInstance(remote);
        QCOMPARE(pooledClosed.count(), 1);
        QCOMPARE(factory.GetInstanceList(), QList<BorvAppWindow *>{pooled.data()});
        QTRY_VERIFY(!remote);
        QVERIFY(pooled);
    }

    void validity_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("priv");
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("valid");
        const QString all = QString(70, QLatin1Char('0'));
        QTest::newRow("live view, viewer") << 0 << 4 << ""
                                           << "" << false << true;
        QTest::newRow("live view disabled") << 0 << 1 << ""
                                            << "" << true << false;
        QTest::newRow("personal settings disabled") << 18 << 4 << ""
                                                    << "" << true << true;
        QTest::newRow("user app, admin") << 14 << 1 << ""
                                         << "" << false << true;
        QTest::newRow("user app, manager") << 14 << 2 << ""
                                           << "" << false << false;
        QTest::newRow("client app, manager") << 36 << 2 << ""
                                             << "" << false << true;
        QTest::newRow("client app, viewer") << 36 << 4 << ""
                                            << "" << false << false;
        QTest::newRow("door controller allowed") << 40 << 4 << all << "" << false << true;
        QTest::newRow("door controller refused") << 40 << 1 << ""
                                                 << "" << false << false;
        QTest::newRow("analytics on an analytics host")
            << 45 << 1 << all << AppUtils::kQvaModels[1] << false << true;
        QTest::newRow("analytics on another model") << 45 << 1 << all << "NV-1200" << false << false;
        QTest::newRow("analytics, model in other case") << 45 << 1 << all << "nv-dl8" << false << false;
        QTest::newRow("sign-in app") << 35 << 1 << ""
                                     << "" << false << false;
        QTest::newRow("decoder-only setting") << 32 << 1 << ""
                                              << "" << false << false;
        QTest::newRow("invalid") << -1 << 1 << ""
                                 << "" << false << false;
        QTest::newRow("value above the table") << 200 << 4 << ""
                                               << "" << false << true;
        QTest::newRow("camera list disabled") << 2 << 1 << ""
                                              << "" << true << false;
    }
    void validity()
    {
        QFETCH(int, type);
        QFETCH(int, priv);
        QFETCH(QString, operations);
        QFETCH(QString, model);
        QFETCH(bool, disabled);
        QFETCH(bool, valid);
        SetUser(priv, operations);
        GlobalStore::GetServerList()->SetLocalhostModel(model);
        if (disabled) {
            // The add-on status names apps; the registry turns the names into types.
            BorvAppFactory::Install();
            Json::Value data(Json::objectValue);
            data["appsStatus"][BorvAppFactory::GetAppNameByType(BORV_APP(type)).toStdString()] = false;
            GlobalStore::GetAppsStatus()->UpdateAppStatus(data);
            BorvAppFactory::Uninstall();
            QVERIFY(!GlobalStore::GetAppsStatus()->IsAppEnabled(BORV_APP(type)));
        }
        QCOMPARE(AppUtils::IsValidApp(BORV_APP(type)), valid);
    }

    void recordingServerAnalytics()
    {
        GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
        QVERIFY(AppUtils::IsCrvHasQva(0));
        // Server id 0 never counts as a recording server; an unknown server is no analytics one.
        QVERIFY(!AppUtils::IsValidRecApp(APP_VIDEO_ANALYTICS, 0));
        QVERIFY(!AppUtils::IsValidRecApp(APP_VIDEO_ANALYTICS, 9));
        QVERIFY(!AppUtils::IsCrvHasQva(9));
        // The stores ask the same question through their link once the registry is installed.
        BorvAppFactory::Install();
        QVERIFY(StoreLinks::IsCrvHasQva(0));
        QCOMPARE(StoreLinks::AppTypeByName(QStringLiteral("Camera")), 2);
        BorvAppFactory::Uninstall();
        QCOMPARE(StoreLinks::AppTypeByName(QStringLiteral("Camera")), -1);
    }

    void serviceMap_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<int>("type");
        QTest::newRow("central management") << 2 << 16;
        QTest::newRow("archiving") << 11 << 48;
        QTest::newRow("I/O module") << 16 << 17;
        QTest::newRow("no app") << 6 << -1;
    }
    void serviceMap()
    {
        QFETCH(int, service);
        QFETCH(int, type);
        QCOMPARE(int(AppUtils::GetAppTypeFromServiceId(ADDON_SERVICE(service))), type);
        if (type >= 0) {
            QCOMPARE(int(AppUtils::GetServiceIdFromAppType(BORV_APP(type))), service);
        }
    }

    void standaloneTypes()
    {
        QList<int> allowed;
        for (int type = -1; type < 60; ++type) {
            if (AppUtils::IsAllowStandaloneType(BORV_APP(type))) {
                allowed.append(type);
            }
        }
        QCOMPARE(allowed, (QList<int>{0, 1, 3, 6, 42, 43}));
        QCOMPARE(AppUtils::GetServiceIdFromAppType(APP_LIVEVIEW), ADDON_SERVICE(0));
        QCOMPARE(AppUtils::GetStandaloneIconPath(APP_HELP_BROWSER),
                 QStringLiteral(":/Help/images/1x/AppIcon/Help_32.png"));
    }

    void appSignalerCarriesNotices()
    {
        QVERIFY(!AppSignaler::GetInstance());
        AppSignaler::CreateInstance();
        AppSignaler *signaler = AppSignaler::GetInstance();
        QVERIFY(signaler);
        QSignalSpy archiving(signaler, &AppSignaler::SigArchivingDeleted);
        QSignalSpy badge(signaler, &AppSignaler::SigSetBadgeWarning);
        // The archiving store reaches it through its link.
        StoreLinks::NotifyArchivingDeleted(12);
        signaler->NotifyAppBadgeWarning(APP_SNAPSHOT, true);
        QCOMPARE(archiving.count(), 1);
        QCOMPARE(archiving.first().first().toInt(), 12);
        QCOMPARE(badge.count(), 1);
        QCOMPARE(badge.first().at(1).toBool(), true);
        AppSignaler::FreeInstance();
        QVERIFY(!AppSignaler::GetInstance());
        StoreLinks::NotifyArchivingDeleted(13);
    }
};

QTEST_MAIN(TestAppRegistry)
#include "tst_AppRegistry.moc"
