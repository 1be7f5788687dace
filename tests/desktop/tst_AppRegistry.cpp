// The app registry: lookups over the app table (names, class names, icons, tooltips, flags and
// the main-menu order), the window factories with their pools and limits, app validity by type,
// user class and add-on state, the add-on service map, and the answers the stores get.

#include <QLabel>
#include <QtTest>

#include <algorithm>

#include "core/DpiInfo.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/PlaceholderAppFactory.h"
#include "desktop/PlaceholderAppWindow.h"
#include "desktop/WallpaperPos.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/interface/AppFactoryIf.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
// A window class with its own limits, as an app layer registers it.
class CountedWindow : public BorvAppWindow
{
    Q_OBJECT
public:
    // AppFactory reports these two static answers as its own limit and policy. They differ from
    // the log app's ordinary limit of 1, so a test can tell which factory it got.
    static int GetMaxInstance() { return 3; }
    static bool CloseLastApp() { return true; }
    // Counts constructions, which lets the pool tests tell a window taken from the pool from one
    // newly built.
    CountedWindow(int serverId, ScreenBaseIf *screen) : BorvAppWindow(APP_LOG, serverId, screen) { ++made; }
    void ResetVariable() override { ++resets; }
    static int made;
    // Counts per window, unlike made, which is shared by the whole class.
    int resets = 0;
};
// Keeps its value from test to test, so a test that reads it sets it to 0 first.
int CountedWindow::made = 0;

// Privileges: class 1 administrator, 2 manager, 4 viewer; operations allowed by a '0' digit.
void SetUser(int priv, const QString &operations)
{
    // The privilege class and the operation string are stored apart, and the validity rows depend
    // on both. Setting them together keeps an earlier user's rights from mixing with the new
    // class.
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(priv));
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
}

// Every type whose row names an icon, and the sizes the desktop, taskbar and menus ask for.
// clang-format off
const BORV_APP kIconTypes[] = {
    APP_LIVEVIEW, APP_TIMELINE, APP_CAMERA, APP_EVENT, APP_CAMERA_GROUP, APP_EMAP, APP_SNAPSHOT,
    APP_NOTIFICATION, APP_LOG, APP_SYSTEM, APP_ACTION_RULE, APP_ACT_RULE_CAM_PREVIEW,
    APP_AUDIO_PATTERN, APP_USER, APP_APP_CENTER, APP_CMS, APP_IO_MODULE, APP_PERSONAL_SETTINGS,
    APP_PREVIEW_PLAYER, APP_RECORDING_PLAYER, APP_SNAPSHOT_EDITOR, APP_PTZ_CONTROL,
    APP_TWO_WAY_AUDIO, APP_IO_PORT, APP_FISHEYE, APP_ANALYTICS, APP_EMAP_PREVIEWER, APP_JOYSTICK,
    APP_ALERT_PREVIEW_PLAYER, APP_LMX_LOGIN, APP_CLIENT, APP_LMX, APP_LIVEVIEW_SETTING,
    APP_AXIS_ACS_CTRLER, APP_SMART_SEARCH, APP_HELP_BROWSER, APP_TRANSACTIONS, APP_VIDEO_ANALYTICS,
    APP_INTERCOM, APP_TRANSACTIONS_PLAYER, APP_ARCHIVING, APP_ARCH_EVENT, APP_BANDWIDTH_CONTROL,
    APP_HOME_MODE, APP_IP_SPEAKER, APP_DUAL_AUTH, APP_YOUTUBE_LIVE, APP_TIME_LAPSE,
    APP_TIME_LAPSE_PLAYER};
// clang-format on
const int kIconSizes[] = {16, 32, 48, 64, 72};
}  // namespace

// Tests the registry as a table: most tests are rows of plain type numbers, which also allows
// values outside the enumeration such as 8000 or -1. They work on the real global stores, and
// cleanup returns those to an administrator without operations, no host model and no add-on state
// after each row. Install connects the registry to the kit and the stores and is undone within the
// test that calls it.
class TestAppRegistry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // The stores have to exist before the first test, since cleanup writes to them after every
        // row.
        GlobalStore::InitGlobalStore();
    }

    // The alert preview's placeholder has no pop-out count of its own: the window keeps it.
    void alertPopoutLimitStartsAtZero()
    {
        PlaceholderAppFactory factory(APP_ALERT_PREVIEW_PLAYER);
        QCOMPARE(factory.GetMaxInstance(), 0);
        QVERIFY(factory.CloseLastApp());
    }

    void cleanup()
    {
        // Without this, an app disabled in one validity row would still be disabled in the next.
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
        // Both longer names are built from the app name: a fixed prefix, the name, then
        // ".Instance" or ".MainWindow". A blank in the name is kept, as the next row shows.
        QTest::newRow("live view") << 0 << "Liveview"
                                   << "BORV.VTRY.App.Liveview.Instance"
                                   << "BORV.VTRY.App.Liveview.MainWindow";
        QTest::newRow("name with a space") << 22 << "PTZ Control"
                                           << "BORV.VTRY.App.PTZ Control.Instance"
                                           << "BORV.VTRY.App.PTZ Control.MainWindow";
        // An empty name must give empty results, not the prefix and suffix with nothing between
        // them. An unknown type gives the same.
        QTest::newRow("empty name") << 53 << ""
                                    << ""
                                    << "";
        QTest::newRow("window without row") << 52 << ""
                                            << ""
                                            << "";
        QTest::newRow("unknown") << 8000 << ""
                                 << ""
                                 << "";
        // The group's app name already looks like a class name, yet it is wrapped like the others
        // here. The lookup by class accepts the bare form.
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
        // The JSON form carries the same class name under the key from which the shortcut lookup
        // reads it.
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
        // The comparison is case-sensitive, so the lower-case form finds nothing.
        QTest::newRow("group class, other case") << "class"
                                                 << "borv.bqx.virtualgroup" << -1;
        QTest::newRow("live view class") << "class"
                                         << "BORV.VTRY.App.Liveview.Instance" << 0;
        QTest::newRow("main-window name is no class") << "class"
                                                      << "BORV.VTRY.App.Liveview.MainWindow" << -1;
        // Some types have an empty name, 53 for one, so an empty text must be turned away and not
        // matched with the first of them.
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
            // Any other word in the first column ends up here, the lookup from a stored shortcut.
            Json::Value shortcut(Json::objectValue);
            // An empty text leaves the member out altogether, so that row tests a shortcut without
            // "className" and not one with an empty value.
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
        // A row can have a title and no icon; the path is then empty.
        QTest::newRow("row without icon") << 37 << 32 << ""
                                          << "What's New";
        QTest::newRow("alert preview") << 34 << 16 << ":/PreviewPlayer/images/1x/AppIcon/CameraPreview_16.png"
                                       << "Preview";
        // For an unknown type the two answers differ: the path is empty, but the title falls back
        // to the first app's.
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
        // Once installed, the interface must give the same path as the direct call, since the kit
        // sees nothing but the interface.
        QCOMPARE(AppFactoryIf::GetInstance()->GetAppIconPath(app, size), icon);
        BorvAppFactory::Uninstall();
    }

    // Every icon a row names is a real image at each size and in both image sets, drawn at the
    // size asked for times the set's ratio.
    void appIconImagesExist_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        for (BORV_APP type : kIconTypes) {
            for (int size : kIconSizes) {
                const QString name = BorvAppFactory::GetAppNameByType(type);
                // Number, name and size make up the row's name, such as "0 Liveview 16", so a
                // failure names the exact image.
                QTest::addRow("%d %s %d", int(type), qPrintable(name), size) << int(type) << size;
            }
        }
    }
    void appIconImagesExist()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        const QString path = BorvAppFactory::GetAppIconPath(BORV_APP(type), size);
        QVERIFY(!path.isEmpty());
        // Back to the row's "%x/" template, then resolved for each image set as the client does.
        const QString set = QStringLiteral("/%1x/").arg(DpiInfo::GetInstance()->GetImageDpr());
        // Has to hold before the replacement below: if the set were not in the path, nothing would
        // be replaced and both ratios would load the same file.
        QVERIFY2(path.contains(set), qPrintable(path));
        const QString pattern = QString(path).replace(set, QStringLiteral("/%x/"));
        // For size 32 the first set must hold a 32 by 32 image and the second one of 64 by 64.
        for (int ratio : {1, 2}) {
            QString resolved = pattern;
            DpiInfo::ReplaceDprPlaceholder(resolved, ratio);
            const QImage image(resolved);
            QVERIFY2(!image.isNull(), qPrintable(resolved));
            QCOMPARE(image.size(), QSize(size, size) * ratio);
        }
    }

    // The table above holds every type that has an icon, so a new row cannot go unchecked.
    void appIconTableCoversEveryType()
    {
        QList<int> withIcon;
        // Looks 16 numbers past the last known type, so that a row added behind it is noticed here
        // as well.
        for (int type = 0; type <= APP_TIME_LAPSE_PLAYER + 16; ++type) {
            if (!BorvAppFactory::GetAppIconPath(BORV_APP(type), 32).isEmpty()) {
                withIcon.append(type);
            }
        }
        QList<int> listed;
        for (BORV_APP type : kIconTypes) {
            listed.append(type);
        }
        // The table is grouped by hand, while the scan yields ascending numbers; sorting makes the
        // two comparable.
        std::sort(listed.begin(), listed.end());
        QCOMPARE(withIcon, listed);
    }

    void flags_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("needsGlobalData");
        QTest::addColumn<bool>("countAllServers");
        QTest::newRow("live view") << 0 << true << false;
        // Windows of this app count against its limit together with those of recording servers,
        // unlike the live view's.
        QTest::newRow("preview player") << 19 << true << true;
        QTest::newRow("desktop widget panel") << 53 << false << false;
        // A type without a row gets the cautious default: it waits for the global data and counts
        // per server.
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
        // Comparing lists checks order as well as content, so a new menu app must be entered at
        // its place in the menu and not at the end.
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
        // The map holds freshly made factories that belong to the caller, hence the qDeleteAll at
        // the end.
        QHash<BORV_APP, AppFactoryBase *> factories = BorvAppFactory::GetAppFactory();
        // These types have no window of their own, so asking the map for them must find nothing.
        for (BORV_APP none :
             {APP_LMX_RESERVED_31, APP_LMX_SETTING, APP_LMX_RESERVED_33, APP_WHATS_NEW, APP_VIRTUAL_GROUP}) {
            QVERIFY2(!factories.contains(none), qPrintable(QString::number(none)));
        }
        QVERIFY(factories.contains(APP_HOME_MODE_BINDING_DEV));
        // Equals the number of rows in limitOfEveryWindowType_data; a new window type changes
        // both.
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
        // INT_MAX stands for no limit in practice.
        QTest::newRow("PTZ") << 22 << INT_MAX << false;
        QTest::newRow("bandwidth control") << 50 << INT_MAX << false;
        QTest::newRow("home mode binding") << 52 << 1 << false;
        // Read from the skin at run time, so the row stays right when the skin's number changes.
        QTest::newRow("recording player: skin")
            << 20 << GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::MAX_INSTANCE_CNT)
            << false;
    }
    void limits()
    {
        QFETCH(int, type);
        QFETCH(int, limit);
        QFETCH(bool, closeLast);
        // Each call makes a new factory that the caller owns.
        std::unique_ptr<AppFactoryBase> factory(BorvAppFactory::MakeFactory(BORV_APP(type)));
        QVERIFY(factory);
        QCOMPARE(factory->GetMaxInstance(), limit);
        QCOMPARE(factory->CloseLastApp(), closeLast);
    }

    void placeholderWindowFollowsItsRow()
    {
        FakeMainDialog dialog({QRect(0, 0, 800, 600)}, 30);
        BorvAppFactory::Install();
        std::unique_ptr<AppFactoryBase> factory(BorvAppFactory::MakeFactory(APP_SNAPSHOT_EDITOR));
        // The window is declared after the factory and the dialog, so it is destroyed before them;
        // its screen belongs to the dialog.
        std::unique_ptr<BorvAppWindow> window(factory->PrepareInstance(3, dialog.GetScreen(0)));
        auto *placeholder = qobject_cast<PlaceholderAppWindow *>(window.get());
        // Nothing has registered a factory for this type here, so the registry must have fallen
        // back to its placeholder.
        QVERIFY(placeholder);
        QCOMPARE(placeholder->GetType(), APP_SNAPSHOT_EDITOR);
        QCOMPARE(placeholder->GetCrvId(), 3);
        QCOMPARE(placeholder->GetAppTitle(), QStringLiteral("Snapshot Editor"));
        // The placeholder answers with the class it stands for, not with its own, and the static
        // lookup below must give the same name for it.
        QCOMPARE(placeholder->GetStandForClassName(), QStringLiteral("SnapshotEditorWidget"));
        QCOMPARE(PlaceholderAppWindow::WindowClassNameOf(placeholder),
                 QStringLiteral("SnapshotEditorWidget"));
        QCOMPARE(placeholder->objectName(), QStringLiteral("BORV.VTRY.App.SnapshotEditor.MainWindow"));
        // Handed out hidden: showing the window is left to the caller.
        QVERIFY(placeholder->isHidden());
        // It says in words that the app is missing, under the app's own icon.
        const QList<QLabel *> labels = placeholder->GetContent()->findChildren<QLabel *>();
        QStringList texts;
        bool hasIcon = false;
        for (const QLabel *label : labels) {
            texts << label->text();
            // The pointer is null for a label without a picture, so it is tested before use.
            hasIcon = hasIcon || (label->pixmap() && !label->pixmap()->isNull());
        }
        QVERIFY2(texts.contains(QStringLiteral("Snapshot Editor is not available in this version.")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(hasIcon);
        BorvAppFactory::Uninstall();
    }

    void registeredFactoryReplacesThePlaceholder()
    {
        // From now on the log app's factory is made by this function, which the limit of 3 shows.
        BorvAppFactory::RegisterFactory(APP_LOG, []() { return new AppFactory<CountedWindow>; });
        std::unique_ptr<AppFactoryBase> factory(BorvAppFactory::MakeFactory(APP_LOG));
        QCOMPARE(factory->GetMaxInstance(), 3);
        QVERIFY(factory->CloseLastApp());
        // A null function takes the registration back. The registry outlives this test, and
        // limitOfEveryWindowType expects the log app at a limit of 1 again.
        BorvAppFactory::RegisterFactory(APP_LOG, nullptr);
        std::unique_ptr<AppFactoryBase> placeholder(BorvAppFactory::MakeFactory(APP_LOG));
        QCOMPARE(placeholder->GetMaxInstance(), 1);
    }

    void poolHandsOutAndTakesBack()
    {
        FakeMainDialog dialog({QRect(0, 0, 800, 600)}, 30);
        AppFactory<CountedWindow> factory;
        CountedWindow::made = 0;
        // Builds one window ahead of need, so the count is 1 before anyone has asked for a window.
        factory.CreateInstancePool(1, dialog.GetScreen(0));
        QCOMPARE(CountedWindow::made, 1);
        QCOMPARE(factory.GetInstancePoolSize(), 1);
        factory.ResetInstance();
        // Resetting the factory passes the call on to the parked window, once.
        QCOMPARE(qobject_cast<CountedWindow *>(factory.GetInstanceList().first())->resets, 1);

        // A window for another server never comes from the pool, which holds id 0 windows.
        QPointer<BorvAppWindow> remote = factory.PrepareInstance(7, dialog.GetScreen(0));
        QCOMPARE(remote->GetCrvId(), 7);
        // The request for server 7 built a window of its own and left the parked one where it was.
        QCOMPARE(factory.GetInstancePoolSize(), 1);
        QPointer<BorvAppWindow> pooled = factory.PrepareInstance(0, dialog.GetScreen(0));
        // One window built for the pool and one for server 7; the request for server 0 added none,
        // as it emptied the pool.
        QCOMPARE(CountedWindow::made, 2);
        QCOMPARE(factory.GetInstancePoolSize(), 0);

        // Back: the first fills the pool (capacity 1), the second is closed.
        QSignalSpy pooledClosed(pooled.data(), &BorvAppWindow::SigNotifyClose);
        // The order decides who stays: the window handed back first takes the one free place.
        factory.RecycleInstance(pooled);
        factory.RecycleInstance(remote);
        // A window that goes back into the pool still announces its closing once, so listeners see
        // it go although it lives on.
        QCOMPARE(pooledClosed.count(), 1);
        QCOMPARE(factory.GetInstanceList(), QList<BorvAppWindow *>{pooled.data()});
        // The window that found no place is deleted through the event loop, so this waits; the
        // parked one must still exist afterwards.
        QTRY_VERIFY(!remote);
        QVERIFY(pooled);
    }

    void tooltipKeyOfEveryRow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("key");
        // Covers the numbers from 0 to 59 except 8, 31, 33 and 52. Number 52 has a window but no
        // row in the app table, as the names test shows.
        QTest::newRow("0") << 0 << "vtry_common_common_liveview";
        QTest::newRow("1") << 1 << "event_event_timeline";
        QTest::newRow("2") << 2 << "camera_ip_camera";
        QTest::newRow("4") << 4 << "vtry_common_common_camera_group";
        QTest::newRow("3") << 3 << "camera_recording";
        QTest::newRow("5") << 5 << "vtry_common_common_emap";
        QTest::newRow("6") << 6 << "vtry_common_common_snapshot";
        QTest::newRow("7") << 7 << "vtry_common_notification";
        QTest::newRow("9") << 9 << "vtry_common_common_log";
        QTest::newRow("10") << 10 << "vtry_common_system";
        QTest::newRow("11") << 11 << "action_rule_action_rule";
        QTest::newRow("12") << 12 << "action_rule_cam_act_preview_title";
        QTest::newRow("13") << 13 << "audio_pattern_audio_pattern";
        QTest::newRow("14") << 14 << "vtry_common_common_user";
        QTest::newRow("15") << 15 << "appcenter_appcenter";
        QTest::newRow("16") << 16 << "vtry_common_common_central_management";
        QTest::newRow("17") << 17 << "iomodule_iomodules";
        QTest::newRow("36") << 36 << "vtry_client_client_management";
        QTest::newRow("38") << 38 << "vtry_common_common_lmx";
        QTest::newRow("40") << 40 << "axis_access_controller_axis_access_controller";
        QTest::newRow("42") << 42 << "vtry_common_common_smartsearch";
        QTest::newRow("18") << 18 << "vtry_common_user_setting";
        QTest::newRow("28") << 28 << "joystick_joystick_control";
        QTest::newRow("35") << 35 << "common_displayname";
        QTest::newRow("19") << 19 << "camera_camera_preview";
        QTest::newRow("20") << 20 << "event_event_player";
        QTest::newRow("21") << 21 << "snapshot_snapshot_editor";
        QTest::newRow("22") << 22 << "camera_edit_ptz_control";
        QTest::newRow("23") << 23 << "camera_two_way_audio";
        QTest::newRow("24") << 24 << "camera_io_port";
        QTest::newRow("25") << 25 << "camera_edit_fisheye_dewarping";
        QTest::newRow("26") << 26 << "vtry_common_common_liveview_analytics";
        QTest::newRow("27") << 27 << "emap_emap_viewer";
        QTest::newRow("34") << 34 << "camera_camera_preview";
        QTest::newRow("39") << 39 << "camera_liveview_setting_header";
        QTest::newRow("37") << 37 << "device_pack_update_dp_whats_new";
        QTest::newRow("41") << 41 << "camera_group";
        QTest::newRow("44") << 44 << "transactions_transactions";
        QTest::newRow("47") << 47 << "transactions_transactions";
        QTest::newRow("43") << 43 << "helpbrowser_apptitle";
        QTest::newRow("45") << 45 << "video_analytics_video_analytics";
        QTest::newRow("46") << 46 << "camera_intercom_acs_log";
        QTest::newRow("48") << 48 << "archive_kestoria";
        // Shares its string with type 3. A few other types share one too, such as 19 with 34 and
        // 58 with 59, so a type cannot be found from its string.
        QTest::newRow("49") << 49 << "camera_recording";
        QTest::newRow("50") << 50 << "archive_bandwidth_control";
        QTest::newRow("51") << 51 << "home_mode_home_mode";
        QTest::newRow("32") << 32 << "vtry_common_setting";
        QTest::newRow("54") << 54 << "edge_storage_download_list";
        QTest::newRow("55") << 55 << "ip_speaker_ip_speaker";
        QTest::newRow("56") << 56 << "dual_auth_dual_auth";
        QTest::newRow("57") << 57 << "youtube_live_youtube_live";
        QTest::newRow("58") << 58 << "time_lapse_time_lapse";
        QTest::newRow("59") << 59 << "time_lapse_time_lapse";
        QTest::newRow("29") << 29 << "taskqueue_desktop_notification_all";
        QTest::newRow("30") << 30 << "taskqueue_desktop_notification_setting";
        QTest::newRow("53") << 53 << "taskqueue_desktop_notification_setting";
    }
    void tooltipKeyOfEveryRow()
    {
        QFETCH(int, type);
        QFETCH(QString, key);
        const int id = StrTable::LookupStrID(key);
        // Checked first, because an unknown key would otherwise show up only as a puzzling
        // difference between two numbers.
        QVERIFY2(id >= 0, qPrintable(key));
        QCOMPARE(BorvAppFactory::GetAppTooltipStringId(BORV_APP(type)), id);
    }

    // Every window type's limit and close-last policy, as its factory reports them (the alert
    // pop-up count is 0 until the live view sets it).
    void limitOfEveryWindowType_data()
    {
        // The four player types, 19, 20, 47 and 59, take their limit from the skin and not from a
        // fixed number.
        const int kSkin =
            GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::MAX_INSTANCE_CNT);
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("closeLast");
        // The numbers missing from 0 to 59 are 8, 31 to 33, 37 and 41, which leaves 54 rows, the
        // size factoriesCoverTheWindowTypes expects of the factory map.
        QTest::newRow("0") << 0 << 5 << false;
        QTest::newRow("1") << 1 << 5 << false;
        QTest::newRow("2") << 2 << 1 << false;
        QTest::newRow("3") << 3 << 1 << false;
        QTest::newRow("4") << 4 << 1 << false;
        QTest::newRow("5") << 5 << 1 << false;
        QTest::newRow("6") << 6 << 1 << false;
        QTest::newRow("7") << 7 << 1 << false;
        QTest::newRow("9") << 9 << 1 << false;
        QTest::newRow("10") << 10 << 1 << false;
        QTest::newRow("11") << 11 << 1 << false;
        QTest::newRow("12") << 12 << 10 << true;
        QTest::newRow("13") << 13 << 1 << false;
        QTest::newRow("14") << 14 << 1 << false;
        QTest::newRow("15") << 15 << 1 << false;
        QTest::newRow("16") << 16 << 1 << false;
        QTest::newRow("17") << 17 << 1 << false;
        QTest::newRow("18") << 18 << 1 << false;
        QTest::newRow("19") << 19 << kSkin << false;
        QTest::newRow("20") << 20 << kSkin << false;
        QTest::newRow("21") << 21 << 5 << false;
        QTest::newRow("22") << 22 << INT_MAX << false;
        QTest::newRow("23") << 23 << INT_MAX << false;
        QTest::newRow("24") << 24 << INT_MAX << false;
        QTest::newRow("25") << 25 << INT_MAX << false;
        QTest::newRow("26") << 26 << INT_MAX << false;
        QTest::newRow("27") << 27 << 5 << false;
        QTest::newRow("28") << 28 << 1 << false;
        QTest::newRow("29") << 29 << 1 << false;
        QTest::newRow("30") << 30 << 1 << false;
        // The one type with a limit of 0. Together with 12 it is also one of the two whose policy
        // is to close the last window.
        QTest::newRow("34") << 34 << 0 << true;
        QTest::newRow("35") << 35 << 1 << false;
        QTest::newRow("36") << 36 << 1 << false;
        QTest::newRow("38") << 38 << 1 << false;
        QTest::newRow("39") << 39 << 1 << false;
        QTest::newRow("40") << 40 << 1 << false;
        QTest::newRow("42") << 42 << 5 << false;
        QTest::newRow("43") << 43 << 1 << false;
        QTest::newRow("44") << 44 << 1 << false;
        QTest::newRow("45") << 45 << 1 << false;
        QTest::newRow("46") << 46 << INT_MAX << false;
        QTest::newRow("47") << 47 << kSkin << false;
        QTest::newRow("48") << 48 << 1 << false;
        QTest::newRow("49") << 49 << INT_MAX << false;
        QTest::newRow("50") << 50 << INT_MAX << false;
        QTest::newRow("51") << 51 << 1 << false;
        QTest::newRow("52") << 52 << 1 << false;
        QTest::newRow("53") << 53 << 1 << false;
        QTest::newRow("54") << 54 << 1 << false;
        QTest::newRow("55") << 55 << 1 << false;
        QTest::newRow("56") << 56 << 1 << false;
        QTest::newRow("57") << 57 << 1 << false;
        QTest::newRow("58") << 58 << 1 << false;
        QTest::newRow("59") << 59 << kSkin << false;
    }
    void limitOfEveryWindowType()
    {
        QFETCH(int, type);
        QFETCH(int, limit);
        QFETCH(bool, closeLast);
        // The list of window types and the factories are asked separately, so a type missing from
        // the list fails even if a factory can be made for it.
        QVERIFY(BorvAppFactory::GetWindowAppList().contains(BORV_APP(type)));
        std::unique_ptr<AppFactoryBase> factory(BorvAppFactory::MakeFactory(BORV_APP(type)));
        QVERIFY(factory);
        QCOMPARE(factory->GetMaxInstance(), limit);
        QCOMPARE(factory->CloseLastApp(), closeLast);
    }

    void wallpaperPositions()
    {
        // Keys and shown texts are gathered side by side, so the two lists below also check that
        // each key goes with its own text.
        QStringList keys;
        QStringList texts;
        for (const WallpaperPos &pos : WallpaperPos::List()) {
            keys.append(pos.key);
            texts.append(StrTable::LoadStr(pos.strId));
        }
        QCOMPARE(keys, (QStringList{"center", "fill", "fit", "stretch", "tile"}));
        QCOMPARE(texts, (QStringList{"Center", "Fill", "Fit", "Stretch", "Tile"}));
        // The default has to be one of the keys listed above; here it is the first.
        QCOMPARE(WallpaperPos::DefaultKey(), QStringLiteral("center"));
    }

    void poolSizeChanges_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("pooled");
        // The pool starts with two windows in every row; the first column is the size it is
        // rebuilt with, the second the number parked afterwards.
        QTest::newRow("rebuilt with two") << 2 << 2;
        QTest::newRow("rebuilt with three") << 3 << 3;
        QTest::newRow("zero turns pooling off") << 0 << 0;
        QTest::newRow("negative turns pooling off") << -1 << 0;
    }
    // Rebuilding a pool deletes the windows pooled before; a full pool, or a size of 0 or below,
    // closes a window handed back instead of parking it.
    void poolSizeChanges()
    {
        QFETCH(int, second);
        QFETCH(int, pooled);
        FakeMainDialog dialog({QRect(0, 0, 800, 600)}, 30);
        AppFactory<CountedWindow> factory;
        factory.CreateInstancePool(2, dialog.GetScreen(0));
        // Guarded pointers, so the test can see which of the first windows the rebuild deletes.
        QList<QPointer<BorvAppWindow>> first;
        for (BorvAppWindow *window : factory.GetInstanceList()) {
            first.append(window);
        }
        // The last one built is handed out first, for server 0 whatever was asked.
        QPointer<BorvAppWindow> taken = factory.PrepareInstance(0, dialog.GetScreen(0));
        // The pool works as a stack: of the two windows the one built second comes out first.
        QCOMPARE(taken.data(), first.last().data());
        QCOMPARE(taken->GetCrvId(), 0);
        // Resetting is repeated on purpose; it must not add or remove windows, so the one left in
        // the pool is still the only one.
        factory.ResetInstance();
        factory.ResetInstance();
        QCOMPARE(factory.GetInstancePoolSize(), 1);

        factory.CreateInstancePool(second, dialog.GetScreen(0));
        // The first window was still parked and must be gone at once, without waiting for events.
        // The one taken out is not the pool's any more and survives the rebuild.
        QVERIFY(!first.first());
        QCOMPARE(factory.GetInstancePoolSize(), pooled);
        // Does nothing in the rows for 0 and -1, where the pool is empty.
        for (BorvAppWindow *window : factory.GetInstanceList()) {
            QCOMPARE(window->GetCrvId(), 0);
            QVERIFY(window->isHidden());
        }
        // The rebuilt pool is already full, or turned off, so this window finds no place in any of
        // the rows and is closed.
        factory.RecycleInstance(taken);
        QVERIFY(!factory.GetInstanceList().contains(taken.data()));
        QTRY_VERIFY(!taken);
    }

    void validity_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("priv");
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("valid");
        // Seventy '0' digits allow every operation they cover. The empty string used in the other
        // rows allows none.
        const QString all = QString(70, QLatin1Char('0'));
        QTest::newRow("live view, viewer") << 0 << 4 << ""
                                           << "" << false << true;
        QTest::newRow("live view disabled") << 0 << 1 << ""
                                            << "" << true << false;
        // The personal settings stay usable although the add-on state turns them off.
        QTest::newRow("personal settings disabled") << 18 << 4 << ""
                                                    << "" << true << true;
        QTest::newRow("user app, admin") << 14 << 1 << ""
                                         << "" << false << true;
        // The user app is for the administrator alone, while the client app below also opens to
        // the manager but not to the viewer.
        QTest::newRow("user app, manager") << 14 << 2 << ""
                                           << "" << false << false;
        QTest::newRow("client app, manager") << 36 << 2 << ""
                                             << "" << false << true;
        QTest::newRow("client app, viewer") << 36 << 4 << ""
                                            << "" << false << false;
        QTest::newRow("door controller allowed") << 40 << 4 << all << "" << false << true;
        // The operation digits decide here and not the class: an administrator without them is
        // refused, while the viewer in the row above has them and is let in.
        QTest::newRow("door controller refused") << 40 << 1 << ""
                                                 << "" << false << false;
        // Taken from the program's own list, so the row follows a change of the models.
        QTest::newRow("analytics on an analytics host")
            << 45 << 1 << all << AppUtils::kQvaModels[1] << false << true;
        QTest::newRow("analytics on another model") << 45 << 1 << all << "NV-1200" << false << false;
        // The model is compared with its case, so this spelling does not count as an analytics
        // host.
        QTest::newRow("analytics, model in other case") << 45 << 1 << all << "nv-dl8" << false << false;
        // Refused even to an administrator with nothing disabled, as is the setting below.
        QTest::newRow("sign-in app") << 35 << 1 << ""
                                     << "" << false << false;
        QTest::newRow("decoder-only setting") << 32 << 1 << ""
                                              << "" << false << false;
        QTest::newRow("invalid") << -1 << 1 << ""
                                 << "" << false << false;
        // A number no rule mentions counts as valid, even for a viewer. Only -1 is turned away for
        // its value, so range checks are up to the caller.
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
        // Every row sets the user and the host model, including empty ones, so the answer depends
        // on nothing but the row.
        SetUser(priv, operations);
        GlobalStore::GetServerList()->SetLocalhostModel(model);
        if (disabled) {
            // The add-on status names apps; the registry turns the names into types.
            BorvAppFactory::Install();
            Json::Value data(Json::objectValue);
            // The state is keyed by app name: for type 2 it reads {"appsStatus": {"Camera":
            // false}}.
            data["appsStatus"][BorvAppFactory::GetAppNameByType(BORV_APP(type)).toStdString()] = false;
            GlobalStore::GetAppsStatus()->UpdateAppStatus(data);
            // The names are turned into types during the update, so the registry can go now; the
            // state it left behind stays in force.
            BorvAppFactory::Uninstall();
            // Makes sure the app really counts as disabled. Otherwise the row for the personal
            // settings would pass without testing anything.
            QVERIFY(!GlobalStore::GetAppsStatus()->IsAppEnabled(BORV_APP(type)));
        }
        QCOMPARE(AppUtils::IsValidApp(BORV_APP(type)), valid);
    }

    void recordingServerAnalytics()
    {
        GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
        // Server id 0 is this host, so the answer comes from the model just set.
        QVERIFY(AppUtils::IsCrvHasQva(0));
        // Server id 0 never counts as a recording server; an unknown server is no analytics one.
        QVERIFY(!AppUtils::IsValidRecApp(APP_VIDEO_ANALYTICS, 0));
        QVERIFY(!AppUtils::IsValidRecApp(APP_VIDEO_ANALYTICS, 9));
        QVERIFY(!AppUtils::IsCrvHasQva(9));
        // The stores ask the same question through their link once the registry is installed.
        BorvAppFactory::Install();
        QVERIFY(StoreLinks::IsCrvHasQva(0));
        // The link turns a name into a type through the registry. After Uninstall the same
        // question gives -1, which shows that no connection is left behind.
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
        // Services without an app give -1; the backward check below leaves them out.
        QTest::newRow("no app") << 6 << -1;
        QTest::newRow("service 1: no app") << 1 << -1;
        QTest::newRow("Lumenbox") << 3 << 38;
        QTest::newRow("joystick") << 4 << 28;
        QTest::newRow("door controller") << 5 << 40;
        QTest::newRow("transactions") << 7 << 44;
        QTest::newRow("time lapse") << 8 << 58;
        QTest::newRow("IP speaker") << 9 << 55;
        QTest::newRow("dual authorisation") << 10 << 56;
        QTest::newRow("live broadcast") << 13 << 57;
        QTest::newRow("client management") << 15 << 36;
    }
    void serviceMap()
    {
        QFETCH(int, service);
        QFETCH(int, type);
        QCOMPARE(int(AppUtils::GetAppTypeFromServiceId(ADDON_SERVICE(service))), type);
        if (type >= 0) {
            // Where a service has an app, the two lookups must be each other's inverse.
            QCOMPARE(int(AppUtils::GetServiceIdFromAppType(BORV_APP(type))), service);
        }
    }

    void standaloneTypes()
    {
        QList<int> allowed;
        // Starts at -1, so the invalid type is shown to be refused as well, and runs through 59.
        for (int type = -1; type < 60; ++type) {
            if (AppUtils::IsAllowStandaloneType(BORV_APP(type))) {
                allowed.append(type);
            }
        }
        QCOMPARE(allowed, (QList<int>{0, 1, 3, 6, 42, 43}));
        // An app without an add-on service answers with service 0.
        QCOMPARE(AppUtils::GetServiceIdFromAppType(APP_LIVEVIEW), ADDON_SERVICE(0));
        QCOMPARE(AppUtils::GetStandaloneIconPath(APP_HELP_BROWSER),
                 QStringLiteral(":/Help/images/1x/AppIcon/Help_32.png"));
    }

    void appSignalerCarriesNotices()
    {
        // Asking for the instance must not create it. This also needs the tests before it to have
        // left none behind.
        QVERIFY(!AppSignaler::GetInstance());
        AppSignaler::CreateInstance();
        AppSignaler *signaler = AppSignaler::GetInstance();
        QVERIFY(signaler);
        // The spies are connected before either notice is sent, as they would miss an earlier
        // signal.
        QSignalSpy archiving(signaler, &AppSignaler::SigArchivingDeleted);
        QSignalSpy badge(signaler, &AppSignaler::SigSetBadgeWarning);
        // The archiving store reaches it through its link.
        StoreLinks::NotifyArchivingDeleted(12);
        signaler->NotifyAppBadgeWarning(APP_SNAPSHOT, true);
        QCOMPARE(archiving.count(), 1);
        // The number given to the link has to arrive unchanged as the signal's first argument.
        QCOMPARE(archiving.first().first().toInt(), 12);
        QCOMPARE(badge.count(), 1);
        // The second argument is the warning flag; the app type comes before it.
        QCOMPARE(badge.first().at(1).toBool(), true);
        AppSignaler::FreeInstance();
        QVERIFY(!AppSignaler::GetInstance());
        // Sent with no signaler left: the notice has no receiver, and the call must simply return.
        StoreLinks::NotifyArchivingDeleted(13);
    }
};

QTEST_MAIN(TestAppRegistry)
#include "tst_AppRegistry.moc"
