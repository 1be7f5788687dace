// Help index utilities: index texts, the help language of each UI language, index icons,
// opening the help app (reused or made), the help app a sign-in opens by itself, and the help
// request parameters.

#include <QtTest>

#include <json/json.h>

#include "desktop/AppFactory.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HelpUtils.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "strings/BorvLanguage.h"
#include "tests/common/KitTestEnv.h"
#include "widget/interface/HelpUtilsIf.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"

// The help app as the help index reaches it: by class name and two slots.
class HelpAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    HelpAppWidget(int serverId, ScreenBaseIf *screen) : BorvAppWindow(APP_HELP_BROWSER, serverId, screen) {}
    QStringList calls;

public slots:
    void SlotHowTo() { calls << QStringLiteral("SlotHowTo"); }
    void LoadPageById(const QString &index) { calls << QStringLiteral("LoadPageById ") + index; }

public:
    void LaunchCustom(const Json::Value &launch) override
    {
        const bool atSignIn = launch.isObject() && launch["param"].isObject() &&
                              launch["param"]["openedAtSignIn"].isBool() && launch["param"]["openedAtSignIn"].asBool();
        calls << QStringLiteral("LaunchCustom openedAtSignIn=%1").arg(atSignIn);
    }
};

namespace {
// The help app's factory, counting the windows it makes.
class HelpFactory : public AppFactory<HelpAppWidget>
{
public:
    explicit HelpFactory(int *made) : m_made(made) {}

protected:
    BorvAppWindow *NewInstance(int id, ScreenBaseIf *screen) override
    {
        ++*m_made;
        return AppFactory<HelpAppWidget>::NewInstance(id, screen);
    }

private:
    int *m_made;
};

class LanguageDialog : public MainDialogBase
{
public:
    BorvLanguage *GetLanguage() const override { return language; }
    BorvLanguage *language = nullptr;
};
}  // namespace

class TestHelpUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void indexTexts_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("app type") << HelpUtils::GetHelpIndex(BORV_APP(43))
                                  << "BORV.VTRY.App.HelpBrowser.Instance";
        QTest::newRow("app name") << HelpUtils::GetHelpIndex(QStringLiteral("Camera"))
                                  << "BORV.VTRY.App.Camera.Instance";
        QTest::newRow("page") << HelpUtils::GetHelpIndex(QStringLiteral("Camera"),
                                                         QStringLiteral("camera_list"))
                              << "BORV.VTRY.App.Camera.Instance:camera_list.html";
        QTest::newRow("type and page") << HelpUtils::GetHelpIndex(BORV_APP(1), QStringLiteral("timeline"))
                                       << "BORV.VTRY.App.Timeline.Instance:timeline.html";
        QTest::newRow("sub-app") << HelpUtils::GetHelpIndex(QStringLiteral("Camera"), QStringLiteral("PTZ"),
                                                            QStringLiteral("preset_position"))
                                 << "BORV.VTRY.App.Camera.PTZ.Application:preset_position.html";
        // Every "Instance" is replaced, the page's own too.
        QTest::newRow("Instance in the page")
            << HelpUtils::GetHelpIndex(QStringLiteral("Camera"), QStringLiteral("PTZ"),
                                       QStringLiteral("Instance_a"))
            << "BORV.VTRY.App.Camera.PTZ.Application:PTZ.Application_a.html";
        QTest::newRow("type not in the table")
            << HelpUtils::GetHelpIndex(BORV_APP(99)) << "BORV.VTRY.App..Instance";
    }
    void indexTexts()
    {
        QFETCH(QString, index);
        QFETCH(QString, expected);
        QCOMPARE(index, expected);
    }

    void helpLanguage_data()
    {
        QTest::addColumn<QString>("ui");
        QTest::addColumn<QString>("help");
        const QStringList same{"enu", "chs", "cht", "csy", "ita", "jpn", "krn", "plk", "rus", "nld"};
        for (const QString &code : same) {
            QTest::newRow(qPrintable(code)) << code << code;
        }
        QTest::newRow("fra") << "fra"
                             << "fre";
        QTest::newRow("deu") << "deu"
                             << "ger";
        QTest::newRow("esn") << "esn"
                             << "spn";
        QTest::newRow("tha (no help)") << "tha"
                                       << "enu";
        QTest::newRow("unknown") << "xyz"
                                 << "enu";
    }
    void helpLanguage()
    {
        QFETCH(QString, ui);
        QFETCH(QString, help);
        QCOMPARE(HelpUtils::HelpLanguageOf(ui), help);
    }

    void supportedLanguageFollowsTheMainDialog()
    {
        QCOMPARE(HelpUtils::GetHelpSupportedLanguage(), QStringLiteral("enu"));
        LanguageDialog dialog;
        BorvLanguage language(QStringLiteral("enu"));
        dialog.language = &language;
        QCOMPARE(HelpUtils::GetCurrentUiLanguage(), language.getCurrentLanguage());
    }

    void indexIcons_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("path");
        // Whether the resources hold the picture (help contents icons are not shipped).
        QTest::addColumn<bool>("exists");
        QTest::newRow("exception") << "BORV.VTRY.App.AddOns.Instance:device_pack.html"
                                   << ":/Help/images/1x/ContentsIcon/AddOns_device_pack.png" << false;
        QTest::newRow("other page")
            << "BORV.VTRY.App.Camera.Instance:camera_list.html"
            << ":/Help/images/1x/ContentsIcon/BORV.VTRY.App.Camera.Instance:camera_list.html.png" << false;
        // A whole app is its app's icon at 16 pixels.
        QTest::newRow("whole app") << "BORV.VTRY.App.Camera.Instance"
                                   << ":/Camera/images/1x/AppIcon/camlist_16.png" << true;
        QTest::newRow("app of that name") << "Timeline"
                                          << ":/Timeline/images/1x/AppIcon/Timeline_16.png" << true;
    }
    void indexIcons()
    {
        QFETCH(QString, index);
        QFETCH(QString, path);
        QFETCH(bool, exists);
        QCOMPARE(HelpUtils::GetHelpIndexIconPath(index), path);
        QCOMPARE(!HelpUtils::GetHelpIndexIcon(index).isNull(), exists);
    }

    void openHelpReusesOrMakesTheWindow()
    {
        ScreenBase screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660)), nullptr);
        screen.Init();
        screen.show();
        int made = 0;
        BorvAppFactory::RegisterFactory(APP_HELP_BROWSER, [&made]() { return new HelpFactory(&made); });
        WindowMgr *windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();
        HelpUtils::OpenHelpAppWithIndex(QStringLiteral("BORV.VTRY.App.Camera.Instance"), &screen);
        QCOMPARE(made, 1);
        const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_HELP_BROWSER);
        QCOMPARE(open.size(), 1);
        auto *help = qobject_cast<HelpAppWidget *>(open.first());
        QCOMPARE(help->GetScreen(), static_cast<ScreenBaseIf *>(&screen));
        QVERIFY(help->isVisible());
        QVERIFY(!(help->GetWindowFlag() & WINDOW_FLAG_OVER_MASK));

        // Open again while a screen mask is shown: the same window, above the masks.
        BorvScreenMaskMgr::CreateInstance();
        QWidget masked;
        BorvScreenMaskMgr::GetInstance()->InsertMaskWidget(&masked, SCREEN_MASK_PRIORITY_FEATURE, false,
                                                           false);
        HelpUtils::OpenHelpAppWithIndex(QStringLiteral("BORV.VTRY.App.Timeline.Instance:timeline.html"),
                                        &screen);
        QCOMPARE(made, 1);
        QVERIFY(help->GetWindowFlag() & WINDOW_FLAG_OVER_MASK);
        QCOMPARE(help->calls,
                 (QStringList{"SlotHowTo", "LoadPageById BORV.VTRY.App.Camera.Instance", "SlotHowTo",
                              "LoadPageById BORV.VTRY.App.Timeline.Instance:timeline.html"}));
        BorvScreenMaskMgr::FreeInstance();
        delete help;
        WindowMgr::FreeInstance();
        BorvAppFactory::RegisterFactory(APP_HELP_BROWSER, nullptr);
    }

    // The kit's help button reaches the help app through the installed helpers; an app whose
    // window is not built yet opens its plain window.
    void kitHelpButtonOpensTheHelpApp()
    {
        ScreenBase screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660)), nullptr);
        screen.Init();
        screen.show();
        BorvAppFactory::Install();
        HelpUtils::Install();
        WindowMgr *windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();
        QCOMPARE(HelpUtilsIf::GetInstance()->GetHelpIndex(APP_CAMERA),
                 QStringLiteral("BORV.VTRY.App.Camera.Instance"));
        HelpUtilsIf::GetInstance()->OpenHelpAppWithIndex(QStringLiteral("BORV.VTRY.App.Camera.Instance"),
                                                         &screen);
        const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_HELP_BROWSER);
        QCOMPARE(open.size(), 1);
        QVERIFY(open.first()->isVisible());
        QCOMPARE(open.first()->GetAppTitle(), QStringLiteral("Help"));
        WindowMgr::FreeInstance();
        delete open.first();
        HelpUtils::Uninstall();
        BorvAppFactory::Uninstall();
    }

    // A sign-in of a user who has seen the tour opens Help by itself and tells it so (its note
    // says where that is switched off), also when it waits for the session's data to load, as
    // after a sign-in it mostly does.
    void openedAtSignInIsToldSo_data()
    {
        QTest::addColumn<bool>("dataReady");
        QTest::newRow("the session's data loaded") << true;
        QTest::newRow("the session's data still loading") << false;
    }

    void openedAtSignInIsToldSo()
    {
        QFETCH(bool, dataReady);
        GlobalStore::InitGlobalStore();
        FakeMainDialog main({QRect(0, 0, 1280, 720)}, 30);
        main.show();
        UserSettingMgr::CreateInstance();
        Json::Value document;
        document["TutorialShowed"]["Desktop"] = true;
        UserSettingMgr::GetInstance()->SetUserSetting(document);
        int made = 0;
        BorvAppFactory::RegisterFactory(APP_HELP_BROWSER, [&made]() { return new HelpFactory(&made); });
        WindowMgr *windows = WindowMgr::GetInstance();
        if (dataReady) {
            windows->SlotActivatePendingApp();
        }
        ScreenBase screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660)), nullptr);
        screen.Init();
        screen.show();
        screen.NotifySignInDone();
        if (!dataReady) {
            QCOMPARE(made, 0);
            windows->SlotActivatePendingApp();
        }
        QCOMPARE(made, 1);
        const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_HELP_BROWSER);
        QCOMPARE(open.size(), 1);
        auto *help = qobject_cast<HelpAppWidget *>(open.first());
        QVERIFY(help->isVisible());
        QCOMPARE(help->calls, QStringList{QStringLiteral("LaunchCustom openedAtSignIn=1")});
        screen.NotifySignOut();
        delete help;
        WindowMgr::FreeInstance();
        UserSettingMgr::FreeInstance();
        BorvAppFactory::RegisterFactory(APP_HELP_BROWSER, nullptr);
    }

    void requestParameters()
    {
        GlobalStore::InitGlobalStore();
        const Json::Value base = HelpUtils::GetOnlineBaseParam(true);
        QCOMPARE(QString::fromStdString(base["lang"].asString()), QStringLiteral("enu"));
        QCOMPARE(QString::fromStdString(base["mode"].asString()), QStringLiteral("crvm"));
        QCOMPARE(QString::fromStdString(base["major_ver"].asString()), HelpUtils::GetClientVersion());
        QVERIFY(base["vntclient"].asBool());
        QCOMPARE(QString::fromStdString(base["vnt"].asString()), VersionUtils::GetServerFullVersion(false));
        QVERIFY(base["unique"].asString().empty());  // no session data
        const Json::Value server = HelpUtils::GetOnlineBaseParam(false);
        QVERIFY(!server.isMember("vntclient"));
        QCOMPARE(QString::fromStdString(server["major_ver"].asString()),
                 VersionUtils::GetServerMajorMinorVersion(false));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(HelpUtils::GetClientVersion())
                    .hasMatch());
        QVERIFY(
            HelpUtils::GetClientVersionFull().startsWith(HelpUtils::GetClientVersion() + QLatin1Char('-')));
    }

    void helpFilePath()
    {
        const QString path = HelpUtils::GetHelpFilePath(QStringLiteral("enu"), QStringLiteral("index.html"));
        QVERIFY(path.endsWith(QStringLiteral("/enu/index.html")));
    }
};

QTEST_MAIN(TestHelpUtils)
#include "tst_HelpUtils.moc"
