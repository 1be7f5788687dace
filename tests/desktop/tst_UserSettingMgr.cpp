// The per-user desktop state against the simulator: reading the document with its defaults,
// what each writer sends (read back from the simulator's request log and its stored document),
// one save per member on its way with the latest value winning, resending after failures, the
// restore list collected from open windows and read back, and the wallpaper address.

#include <memory>

#include <QNetworkReply>
#include <QUrlQuery>
#include <QtTest>

#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ImageGetter.h"
#include "desktop/PendingAppParam.h"
#include "desktop/PlaceholderAppFactory.h"
#include "desktop/PlaceholderAppWindow.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

namespace {
// Upper limit in milliseconds for each wait that is given it. The QTRY macros poll and a spy's
// wait ends with the signal, so a passing test goes on as soon as its condition holds; the full 15
// seconds pass only when something fails.
const int kWaitMs = 15000;

// Records the silent re-sign-ins the manager asks of the main dialog.
class ReSignInDialog : public FakeMainDialog
{
public:
    using FakeMainDialog::FakeMainDialog;
    // Only notes the flag and signs nobody in, so a test can check that a re-sign-in was asked for
    // without its signed-in state being torn down.
    void FakeReSignIn(bool ignoreRestoreParam) override { reSignIns.append(ignoreRestoreParam); }
    // One entry per request, in order of arrival. Comparing the whole list with {true} therefore
    // checks the number of requests as well as the flag.
    QList<bool> reSignIns;
};
// Serves twice: as the match in scripts given to the simulator and as the filter in Saves(). Both
// must name the same API, or a script would act on requests that the checks don't count.
const char kApi[] = "BORV.Vantory.PersonalSettings.Image";

// The parser's result is not looked at, so a slip in a test's JSON literal shows up only in the
// checks that follow. Literals passed here have to be well formed.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Gives app types windows of their own for one test (an app layer would register its factory);
// every other type keeps only its placeholder.
class OwnWindows
{
public:
    // Declare it before the dialog of a test: locals are destroyed in reverse order, so the dialog
    // goes first and the factories are taken back only after it.
    explicit OwnWindows(const QList<BORV_APP> &types) : m_types(types)
    {
        for (BORV_APP type : m_types) {
            // The type is captured by value because the factory function is called long after this
            // loop variable has gone.
            BorvAppFactory::RegisterFactory(type, [type]() { return new PlaceholderAppFactory(type); });
        }
    }
    // Registration is shared by the whole process. Without taking it back, a type would keep its
    // own window in later tests, and those that rely on an app having only a placeholder would
    // depend on the order of the tests.
    ~OwnWindows()
    {
        for (BORV_APP type : m_types) {
            BorvAppFactory::RegisterFactory(type, nullptr);
        }
    }

private:
    // Kept so that the destructor takes back exactly the types the constructor registered.
    QList<BORV_APP> m_types;
};
}  // namespace

// One simulator serves the whole run, while each test and each data row gets a reset simulator, a
// fresh sign-in and a new manager. Tests look at a save from two sides: Saves() gives the requests
// as they were sent, Stored() the document that came of them. Most wait for GetUnsavedKeys() to
// run empty before looking, since a save is sent and confirmed through the event loop.
class TestUserSettingMgr : public QObject
{
    Q_OBJECT
private slots:
    // Runs once. The simulator has to be listening before init() signs in to it. If a check fails
    // here, Qt Test runs none of the test functions, so they may take all of this for granted.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        BorvAppFactory::Install();
    }
    // Takes the setup down from the last step back; the simulator stops last, after the web API
    // manager that sends to it has been freed.
    void cleanupTestCase()
    {
        BorvAppFactory::Uninstall();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    // Runs before every test function and every data row. The reset comes first because it would
    // otherwise wipe the new session, and the manager comes after the sign-in so that it starts
    // with a connection in place. The retry interval is cut to 20 so that tests with failing saves
    // see the resend quickly.
    void init()
    {
        QVERIFY(m_sim.Reset());
        SignIn();
        UserSettingMgr::CreateInstance();
        Mgr()->SetRetryInterval(20);
    }
    // The null check comes first because installsItselfForTheKit() frees the manager itself;
    // without it, that test would end in a call through a null pointer. For the same reason the
    // manager may be freed a second time here.
    void cleanup()
    {
        // A save still on its way would reach the next test's simulator log.
        QTRY_VERIFY_WITH_TIMEOUT(!Mgr() || Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        UserSettingMgr::FreeInstance();
    }

    // While the manager lives, the kit's interface leads to it. Once it is freed, the interface
    // still hands out an object, only one of another class, which the dynamic_cast shows; callers
    // through the interface then don't face a null pointer.
    void installsItselfForTheKit()
    {
        QCOMPARE(UserSettingMgrIf::GetInstance(), static_cast<UserSettingMgrIf *>(Mgr()));
        UserSettingMgr::FreeInstance();
        QVERIFY(UserSettingMgrIf::GetInstance() != nullptr);
        QVERIFY(dynamic_cast<UserSettingMgr *>(UserSettingMgrIf::GetInstance()) == nullptr);
    }

    void documentDefaults()
    {
        // The spy has to exist before the document is set: the signal is expected by the time
        // SetUserSetting() returns, and the count is read without running the event loop.
        QSignalSpy loaded(Mgr(), &UserSettingMgr::SigLoadUserSettingDone);
        Mgr()->SetUserSetting(Json::Value(Json::objectValue));
        QCOMPARE(loaded.count(), 1);
        const AdvancedParam advanced = Mgr()->GetAdvancedParam();
        QVERIFY(advanced.hideMouse);
        QCOMPARE(advanced.hideMouseDuration, 10);
        QVERIFY(!advanced.autoLogoutEnable);
        QCOMPARE(advanced.autoLogoutIdleDuration, 10);
        QVERIFY(Mgr()->IsSnapshotPreviewEnabled());
        QCOMPARE(Mgr()->GetSnapshotPreviewDuration(), 3);
        QVERIFY(Mgr()->GetDisplayTimeFromClient());
        QVERIFY(Mgr()->IsShowHelpAppOnLaunch());
        // A missing default app reads as Live View. That differs from a stored name nobody knows,
        // which reads as -1 in documentReading().
        QCOMPARE(Mgr()->GetPreferenceParam().defaultApp, APP_LIVEVIEW);
        QCOMPARE(Mgr()->GetDesktopParam().wallpaperPosition, QStringLiteral("center"));
        // Compared with the skin's white and not with a literal, so this check follows the skin.
        // The rows of documentReading() do spell out #ffffff and would need changing along with
        // it.
        QCOMPARE(Mgr()->GetFontColor(),
                 GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE).name());
        QVERIFY(Mgr()->GetVntRestoreParamList().isEmpty());
        // A tutorial counts as still to be shown until its name is marked in the document.
        QVERIFY(Mgr()->IsShowTutorial(QStringLiteral("Desktop")));
    }

    // Each row holds a document, a key naming the getter to ask and the answer as text, so that
    // flags, numbers and lists fit one table. A new key also needs a branch in documentReading();
    // without one the result stays empty and the row fails.
    void documentReading_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("expected");
        // Null means the user has not decided, and it reads like a missing flag: help is shown.
        // The preferences are in fact saved with a null here, as the whole-document row of
        // writerPayloads_data() shows, so null has to be readable.
        QTest::newRow("help null") << QByteArray(R"({"Desktop":{"helpOnLaunch":null}})") << "help"
                                   << "1";
        QTest::newRow("help off") << QByteArray(R"({"Desktop":{"helpOnLaunch":false}})") << "help"
                                  << "0";
        QTest::newRow("font colour custom")
            << QByteArray(
                   "{\"Desktop\":{\"wallpaper\":{\"customize_color\":true,\"text_color\":\"#123456\"}}}")
            << "font"
            << "#123456";
        // The stored colour only counts together with the customize_color flag. With the flag off,
        // #123456 stays in the document but the skin's white is used.
        QTest::newRow("font colour not custom")
            << QByteArray(
                   "{\"Desktop\":{\"wallpaper\":{\"customize_color\":false,\"text_color\":\"#123456\"}}}")
            << "font"
            << "#ffffff";
        // Text that is no colour falls back to white even with the flag on, so the getter's result
        // can be used as a colour name without checking.
        QTest::newRow("font colour invalid")
            << QByteArray(R"({"Desktop":{"wallpaper":{"customize_color":true,"text_color":"no colour"}}})")
            << "font"
            << "#ffffff";
        // The document stores class names, the manager works with app numbers; the 1 is the number
        // that the Timeline class name translates to.
        QTest::newRow("default app by class name")
            << QByteArray(R"({"Desktop":{"defaultApp":"BORV.VTRY.App.Timeline.Instance"}})") << "defApp"
            << "1";
        QTest::newRow("default app unknown")
            << QByteArray(R"({"Desktop":{"defaultApp":"nothing"}})") << "defApp"
            << "-1";
        // Both flags set give 3, that is 1 + 2: each contributes one bit. The row checks the sum
        // only, not which flag owns which bit.
        QTest::newRow("def app pref bits")
            << QByteArray(R"({"Desktop":{"defaultAppFullScreen":true,"enableAlertPanel":true}})") << "pref"
            << "3";
        QTest::newRow("tutorial shown") << QByteArray(R"({"TutorialShowed":{"Desktop":true}})") << "tutorial"
                                        << "0";
        // The marks are kept per tutorial name, so having seen the Timeline one leaves the Desktop
        // one to be shown.
        QTest::newRow("other tutorial shown")
            << QByteArray(R"({"TutorialShowed":{"Timeline":true}})") << "tutorial"
            << "1";
        QTest::newRow("widget panel kept where missing")
            << QByteArray(R"({"BORV.BQX._Widget.Instance":{"restoreSizePos":{"dockPos":3}}})") << "dock"
            << "3";
        QTest::newRow("widget modules")
            << QByteArray(R"({"BORV.BQX._Widget.Instance":{"modulelist":["BORV.VTRY.App.Client.Widget"]}})")
            << "modules"
            << "BORV.VTRY.App.Client.Widget";
    }
    // Sets the row's document, asks one getter and compares as text. Setting the document replaces
    // the one before it, so nothing has to be saved or waited for here.
    void documentReading()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, read);
        QFETCH(QString, expected);
        Mgr()->SetUserSetting(Parse(document.constData()));
        QString got;
        if (read == QLatin1String("help")) {
            got = Mgr()->IsShowHelpAppOnLaunch() ? "1" : "0";
        } else if (read == QLatin1String("font")) {
            got = Mgr()->GetFontColor();
        } else if (read == QLatin1String("defApp")) {
            got = QString::number(Mgr()->GetPreferenceParam().defaultApp);
        } else if (read == QLatin1String("pref")) {
            got = QString::number(Mgr()->GetDefAppPref());
        } else if (read == QLatin1String("tutorial")) {
            got = Mgr()->IsShowTutorial(QStringLiteral("Desktop")) ? "1" : "0";
        } else if (read == QLatin1String("dock")) {
            got = QString::number(Mgr()->GetWidgetPanelParam().dockPos);
        } else if (read == QLatin1String("modules")) {
            got = Mgr()->GetWidgetPanelParam().moduleList.join(',');
        }
        QCOMPARE(got, expected);
    }

    // Each writer sends its member (the preferences: the whole document) and the simulator keeps it.
    void writerPayloads_data()
    {
        // The expected text is compared character by character with the written JSON. Json::Value
        // keeps the names of an object sorted, so they must stand in alphabetical order here,
        // without blanks, whatever order the writer sets them in. An empty member name stands for
        // the whole document.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QByteArray>("expected");
        // A pinned app is stored with its class name and its main window name. %WIN% is filled in
        // by the test, so the row doesn't repeat a name that belongs to the app factory.
        QTest::newRow("pin") << "pin"
                             << "taskbar"
                             << QByteArray(R"({"pined":[{"appName":"BORV.VTRY.App.Timeline.Instance",)"
                                           R"("windowName":"%WIN%"}]})");
        QTest::newRow("main menu") << "menu"
                                   << "Desktop"
                                   << QByteArray(R"({"appview_order":["BORV.VTRY.App.Camera.Instance",)"
                                                 R"("BORV.VTRY.App.Liveview.Instance"]})");
        QTest::newRow("tutorial") << "tutorial"
                                  << "TutorialShowed" << QByteArray(R"({"Desktop":true})");
        // The test changes three fields only; the others, such as hideMouseDuration 10 and
        // dispDuration 3, are the defaults of AdvancedParam. The writer sends the complete group,
        // so a field added to it has to be added to this text too.
        QTest::newRow("advanced")
            << "advanced"
            << "Desktop"
            << QByteArray(R"({"autoLogoutEnable":true,"autoLogoutIdleDuration":5,)"
                          R"("autoLogoutRefreshTimer":false,"dispDuration":3,)"
                          R"("dispSnapshot":true,"hideMouse":true,"hideMouseDuration":10,)"
                          R"("preservePlayRate":true,"useFFmpegScale":false,"videoBgColor":2})");
        // The parameters end up in two members: enableResourceMonitor goes to the taskbar, the
        // rest to Desktop. That is why the preferences need a save of the whole document where the
        // other writers send one member.
        QTest::newRow("preference whole document")
            << "preference" << QString()
            << QByteArray(
                   R"({"Desktop":{"defaultApp":"BORV.VTRY.App.Liveview.Instance",)"
                   R"("defaultAppFullScreen":false,"displayTimeFromClient":true,"enableAlertPanel":false,)"
                   R"("enableDefApp":false,"helpOnLaunch":null,"rememberWindowState":true},)"
                   R"("taskbar":{"enableResourceMonitor":true}})");
        QTest::newRow("shortcuts")
            << "shortcut"
            << "Desktop" << QByteArray(R"({"ShortcutItems":[{"className":"BORV.VTRY.App.Event.Instance"}]})");
    }
    void writerPayloads()
    {
        QFETCH(QString, writer);
        QFETCH(QString, member);
        QFETCH(QByteArray, expected);
        // Works on the fetched copy, and rows without the placeholder pass through unchanged.
        expected.replace("%WIN%", BorvAppFactory::GetAppMainWinName(APP_TIMELINE).toUtf8());
        if (writer == QLatin1String("pin")) {
            Mgr()->UpdatePinIcon({APP_TIMELINE});
        } else if (writer == QLatin1String("menu")) {
            Mgr()->UpdateMainMenuAppOrder({APP_CAMERA, APP_LIVEVIEW});
        } else if (writer == QLatin1String("tutorial")) {
            Mgr()->SetTutorialShowed(QStringLiteral("Desktop"));
        } else if (writer == QLatin1String("advanced")) {
            AdvancedParam advanced;
            advanced.autoLogoutEnable = true;
            advanced.autoLogoutIdleDuration = 5;
            advanced.videoBgColor = 2;
            Mgr()->UpdateAdvanced(advanced);
        } else if (writer == QLatin1String("preference")) {
            PreferenceParam preference;
            preference.enableResourceMonitor = true;
            preference.rememberWindowState = true;
            Mgr()->UpdatePreference(preference);
        } else if (writer == QLatin1String("shortcut")) {
            Mgr()->UpdateShortcut({BorvAppFactory::GetAppClassNameJson(APP_EVENT)});
        }
        // An empty list means the save was confirmed, not merely sent. Only then are the request
        // log and the stored document both complete.
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        const Json::Value saves = Saves();
        // One call of a writer must give one request, even where it sets many fields.
        QCOMPARE(saves.size(), 1u);
        const Json::Value data = saves[0]["params"]["data"];
        // Reading a missing name from a const value yields null and inserts nothing, so a member
        // that was not sent fails the comparison as the text of a null.
        const Json::Value sent = member.isEmpty() ? data : data[member.toStdString()];
        QCOMPARE(QString::fromStdString(VTRYJson::Write(sent)), QString::fromLatin1(expected));
        QCOMPARE(saves[0]["params"]["clientType"].asInt(), 7);
        // The simulator keeps what was sent; the next sign-in hands it back.
        const Json::Value stored = Stored();
        // The stored member can equal what was sent only because init() reset the simulator: no
        // earlier test has left other names in it.
        QCOMPARE(
            QString::fromStdString(VTRYJson::Write(member.isEmpty() ? stored : stored[member.toStdString()])),
            QString::fromLatin1(expected));
    }

    // The document comes from the server: members of another type than the manager writes are
    // replaced instead of throwing out of the writers, and a help flag that is no boolean counts
    // as unset.
    void foreignMemberTypesAreReplaced()
    {
        // Three members, three wrong types: a string, a number and an array. Looking up a name in
        // any of them makes the JSON library throw, so each writer has to put an object in place
        // first. The three calls cover one member each: taskbar, TutorialShowed and Desktop.
        Mgr()->SetUserSetting(Parse(R"({"Desktop":"x","taskbar":5,"TutorialShowed":[1]})"));
        Mgr()->UpdatePinIcon({APP_TIMELINE});
        Mgr()->SetTutorialShowed(QStringLiteral("Desktop"));
        Mgr()->UpdateShortcut({BorvAppFactory::GetAppClassNameJson(APP_EVENT)});
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        const Json::Value stored = Stored();
        QVERIFY(stored["taskbar"]["pined"].isArray());
        QVERIFY(stored["TutorialShowed"]["Desktop"].asBool());
        QVERIFY(stored["Desktop"]["ShortcutItems"].isArray());

        // The text "no" must not be taken for false: it counts as unset and help is shown. The
        // real false after it shows that the flag is still obeyed when its type is right.
        Mgr()->SetUserSetting(Parse(R"({"Desktop":{"helpOnLaunch":"no"}})"));
        QVERIFY(Mgr()->IsShowHelpAppOnLaunch());
        Mgr()->SetUserSetting(Parse(R"({"Desktop":{"helpOnLaunch":false}})"));
        QVERIFY(!Mgr()->IsShowHelpAppOnLaunch());
    }

    // Only windows of the host server whose state is remembered write their size, category width,
    // tab state and own settings.
    void windowBoundWriters_data()
    {
        // Server 0 is the host, 3 stands for a recording server. The two rows that save nothing
        // break one condition each, so neither condition can be lost without a row failing.
        QTest::addColumn<int>("serverId");
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("saves");
        QTest::newRow("host, remembered") << 0 << true << true;
        QTest::newRow("recording server") << 3 << true << false;
        QTest::newRow("not remembered") << 0 << false << false;
    }
    void windowBoundWriters()
    {
        QFETCH(int, serverId);
        QFETCH(bool, remembered);
        QFETCH(bool, saves);
        BorvAppWindow window(APP_TIMELINE, serverId);
        // A new window carries the flag from the start, as the first row relies on, so the case
        // without remembering is made by taking it away.
        if (!remembered) {
            window.ClearWindowFlag(WINDOW_FLAG_APP_STATE);
        }
        window.setGeometry(10, 20, 300, 200);
        // The same four writers run in every row and decide for themselves whether the window
        // counts. When it doesn't, nothing is queued and the wait below ends at once.
        Mgr()->UpdateAppSizePos(&window);
        Mgr()->UpdateAppCategWidth(&window, 240);
        Mgr()->UpdateAppTabCollapse(&window, true);
        Mgr()->UpdateAppSetting(&window, QStringLiteral("panel"), Json::Value(5));
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        const Json::Value stored = Stored();
        const Json::Value timeline = stored["BORV.VTRY.App.Timeline.Instance"];
        if (!saves) {
            // Not a single request may have gone out, and reading back must give a null rectangle,
            // so a caller can tell "nothing saved" from a real size.
            QCOMPARE(Saves().size(), 0u);
            QVERIFY(Mgr()->GetAppPosSize(&window).isNull());
            return;
        }
        QVERIFY(timeline["restoreSizePos"]["fromRestore"].asBool());
        QCOMPARE(timeline["restoreSizePos"]["width"].asInt(), 300);
        QCOMPARE(timeline["restoreSizePos"]["height"].asInt(), 200);
        QCOMPARE(timeline["categWidth"].asInt(), 240);
        QCOMPARE(timeline["panel"].asInt(), 5);
        // The tab state is the exception: it is not stored under the app's class name but in a
        // member shared by the apps, under the short name Timeline.
        QVERIFY(stored["PagelessSouthCollapsed"]["Timeline"].asBool());
        QCOMPARE(Mgr()->GetAppCategWidth(&window), 240);
        QVERIFY(Mgr()->GetAppTabCollapse(&window));
        // Only the size is compared with the geometry set above; the position is left open.
        QCOMPARE(Mgr()->GetAppPosSize(&window).size(), QSize(300, 200));
    }

    // With nothing stored, the type decides: Timeline and the app centre open maximised, a
    // snapshot doesn't. A stored flag beats that default in both directions. A placeholder does
    // not take over the default of its app, but it does obey a stored flag.
    void restoreMaximisedByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("timeline default") << int(APP_TIMELINE) << QByteArray("{}") << false << true;
        QTest::newRow("snapshot default") << int(APP_SNAPSHOT) << QByteArray("{}") << false << false;
        QTest::newRow("stored wins") << int(APP_TIMELINE)
                                     << QByteArray(R"({"BORV.VTRY.App.Timeline.Instance":)"
                                                   R"({"restoreSizePos":{"maximized":false}}})")
                                     << false << false;
        QTest::newRow("app centre default") << int(APP_APP_CENTER) << QByteArray("{}") << false << true;
        QTest::newRow("app centre placeholder") << int(APP_APP_CENTER) << QByteArray("{}") << true << false;
        QTest::newRow("placeholder maximised by the user")
            << int(APP_APP_CENTER)
            << QByteArray(R"({"BORV.VTRY.App.AppCenter.Instance":{"restoreSizePos":{"maximized":true}}})")
            << true << true;
    }
    void restoreMaximisedByType()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, document);
        QFETCH(bool, placeholder);
        QFETCH(bool, maximised);
        Mgr()->SetUserSetting(Parse(document.constData()));
        // Held by the base class so that both kinds of window go through the same call. The answer
        // may depend on the window's real class, which is what the placeholder rows are about.
        std::unique_ptr<BorvAppWindow> window;
        if (placeholder) {
            window.reset(new PlaceholderAppWindow(static_cast<BORV_APP>(type), 0, nullptr));
        } else {
            window.reset(new BorvAppWindow(static_cast<BORV_APP>(type), 0));
        }
        QCOMPARE(Mgr()->IsAppRestoreMaximized(window.get()), maximised);
    }

    // Changes of one member while its save is on its way: one more request, with the latest value.
    void latestValueWinsOneSaveInFlight()
    {
        // Delaying the answer keeps the first save on its way while the next two changes are made.
        // Camera is sent at once, Event and Timeline have to wait, and Timeline replaces Event:
        // three changes, two requests.
        Json::Value script;
        script["match"]["api"] = kApi;
        script["match"]["method"] = "Save";
        script["delay_ms"] = 400;
        QVERIFY(m_sim.Script(script));
        Mgr()->UpdatePinIcon({APP_CAMERA});
        Mgr()->UpdatePinIcon({APP_EVENT});
        Mgr()->UpdatePinIcon({APP_TIMELINE});
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        const Json::Value saves = Saves();
        QCOMPARE(saves.size(), 2u);
        // The second request may arrive only after the first has finished. Two saves of one member
        // under way together could land in the wrong order and leave the older value on the
        // server.
        QVERIFY(saves[1]["received_ms"].asDouble() >= saves[0]["finished_ms"].asDouble());
        QCOMPARE(Stored()["taskbar"]["pined"][0]["appName"].asString(),
                 std::string("BORV.VTRY.App.Timeline.Instance"));
    }

    // A whole-document save (the preferences) keeps the one-save-per-member order: its retry
    // after a failure never puts back a member that a newer save has changed since.
    void wholeDocumentRetryKeepsNewerMembers()
    {
        // Raised from 20 to 300 to leave room between the failure and the retry: the newer pin
        // save has to be sent and confirmed in that gap. It is set before the first save, so that
        // the wait after the failure already uses it.
        Mgr()->SetRetryInterval(300);
        Json::Value script;
        script["match"]["api"] = kApi;
        script["match"]["method"] = "Save";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(script));
        PreferenceParam preference;
        preference.enableResourceMonitor = true;
        Mgr()->UpdatePreference(preference);
        // Three steps make sure the failure has been noticed before the pin changes: the request
        // is in the log, the simulator has answered it, and the events processed next let the
        // manager take that answer in.
        QTRY_COMPARE_WITH_TIMEOUT(Saves().size(), 1u, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(Saves()[0]["outcome"].asString() == "answered", kWaitMs);
        QCoreApplication::processEvents();
        // A newer pinned list, saved at once and confirmed before the retry.
        Mgr()->UpdatePinIcon({APP_CAMERA});
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        const Json::Value stored = Stored();
        // Both values live in the taskbar member: the pinned list from the newer save and the
        // monitor flag from the one that failed. A retry with the document as it was first sent
        // would drop the pin, and dropping the retry would lose the flag.
        QCOMPARE(stored["taskbar"]["pined"].size(), 1u);
        QVERIFY(stored["taskbar"]["enableResourceMonitor"].asBool());
        // Asks only whether the flag arrived as a boolean, since this test leaves it at the
        // default of PreferenceParam.
        QVERIFY(stored["Desktop"]["rememberWindowState"].isBool());
    }

    // A failed save is sent again until it lands; repeated failures are announced once.
    void failedSaveIsResent()
    {
        // This switch makes every save fail until it is turned off, so the retries fail as well
        // and the announcement is reached.
        QVERIFY(Control("/__sim/personal/fail", R"({"save":true})"));
        QSignalSpy failing(Mgr(), &UserSettingMgr::SigSaveFailing);
        Mgr()->SetTutorialShowed(QStringLiteral("Desktop"));
        QTRY_COMPARE_WITH_TIMEOUT(failing.count(), 1, kWaitMs);
        QCOMPARE(failing.at(0).at(0).toString(), QStringLiteral("TutorialShowed"));
        // The member stays listed as unsaved between attempts. cleanup() relies on this to notice
        // a save that is still to come.
        QCOMPARE(Mgr()->GetUnsavedKeys(), QStringList{QStringLiteral("TutorialShowed")});
        QVERIFY(Control("/__sim/personal/fail", R"({"save":false})"));
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        QVERIFY(Stored()["TutorialShowed"]["Desktop"].asBool());
        // Counted again after the save has landed: the failures between the announcement and the
        // switch going off must not have announced it anew.
        QCOMPARE(failing.count(), 1);
    }

    void blockedSavesSendNothing()
    {
        // Blocking stores the restore list and the widget panel first.
        Mgr()->BlockUpdate(true);
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        // Taken as a base before the pin changes. The size of 1 also shows that what blocking
        // stores goes in a single request.
        const Json::Value before = Saves();
        QCOMPARE(before.size(), 1u);
        QVERIFY(before[0]["params"]["data"].isMember("BORV.BQX._Widget.Instance"));
        Mgr()->UpdatePinIcon({APP_CAMERA});
        // The blocked change is dropped, not held back: were it listed as unsaved, it would be
        // sent later.
        QVERIFY(Mgr()->GetUnsavedKeys().isEmpty());
        QCOMPARE(Saves().size(), 1u);
    }

    // Open windows of the host become the restore list (the personal options never), in the
    // window manager's order; read back, unknown apps are skipped.
    void restoreListCollectedAndRead()
    {
        // Both types need a window of their own. Placeholders are left out of the restore list
        // anyway, so without this the personal options would be missing from it for the wrong
        // reason and the check would prove nothing.
        const OwnWindows own({APP_EVENT, APP_PERSONAL_SETTINGS});
        FakeMainDialog dialog({QRect(0, 0, 1000, 700)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr *windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();
        BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
        // Created before the request is made, so the signal can't be missed. LoadAppsStatus()
        // returns a positive number once its request is on its way.
        QSignalSpy loaded(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
        QVERIFY(apps->LoadAppsStatus() > 0);
        QVERIFY(loaded.wait(kWaitMs));

        // Remembering has to be switched on first: without it UpdateVntRestoreParam() returns 0
        // and sends nothing, as restoreListUntouchedWhenNotRemembered() shows.
        Mgr()->SetUserSetting(Parse(R"({"Desktop":{"rememberWindowState":true}})"));
        QVERIFY(windows->CreateApp(dialog.GetScreen(0), APP_EVENT, 0, nullptr));
        QVERIFY(windows->CreateApp(dialog.GetScreen(0), APP_PERSONAL_SETTINGS, 0, nullptr));
        QVERIFY(Mgr()->UpdateVntRestoreParam() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        const Json::Value list = Stored()["Desktop"]["restoreParams"];
        // Two windows are open and one is listed: the event window. The personal options are
        // missing although they were opened in the same way.
        QCOMPARE(list.size(), 1u);
        QCOMPARE(list[0]["className"].asString(), std::string("BORV.VTRY.App.Event.Instance"));
        QVERIFY(list[0]["params"]["fromRestore"].asBool());
        QCOMPARE(list[0]["params"]["windowState"]["screenId"].asInt(), 0);

        // Works on the document the manager holds now and adds a second entry with an unknown
        // class name. Of the two entries, one must come back, with its type and its screen
        // resolved.
        Json::Value document = Mgr()->GetUserSetting();
        Json::Value unknown;
        unknown["className"] = "BORV.VTRY.App.Nothing.Instance";
        document["Desktop"]["restoreParams"].append(unknown);
        Mgr()->SetUserSetting(document);
        const QList<RestoreParam> restored = Mgr()->GetVntRestoreParamList();
        QCOMPARE(restored.size(), 1);
        QCOMPARE(restored[0].GetAppType(), APP_EVENT);
        QCOMPARE(restored[0].GetScreen(), dialog.GetScreen(0));

        Mgr()->ClearVntRestoreParam();
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        QCOMPARE(Stored()["Desktop"]["restoreParams"].size(), 0u);
        // The window manager and the masks were created for this test. They are freed before the
        // function ends, while the dialog and its screens still exist.
        WindowMgr::FreeInstance();
        BorvScreenMaskMgr::FreeInstance();
    }

    // Sign-out aborts every request first, a pin save among them; the restore list, the widget
    // panel and the aborted pin then go in one request (the one the sign-out waits for) and the
    // document is forgotten.
    void signOutStoresInOneSaveAfterAbort()
    {
        // Remembering is on for two reasons: the sign-out then stores a restore list, and the flag
        // reading false afterwards shows that the document has been forgotten.
        Mgr()->SetUserSetting(Parse(R"({"Desktop":{"rememberWindowState":true}})"));
        Json::Value script;
        script["match"]["api"] = kApi;
        // The pin save gets no answer, so it is certain to be still on its way when everything is
        // aborted.
        script["hang"] = true;
        QVERIFY(m_sim.Script(script));
        Mgr()->UpdatePinIcon({APP_CAMERA});
        // Waits until the request has reached the simulator. Aborting sooner might stop it before
        // it was sent, and the sign-out's request would not be the second in the log.
        QTRY_COMPARE_WITH_TIMEOUT(Saves().size(), 1u, kWaitMs);
        BorvWebApiMgr::GetInstance()->AbortAllWebReq();
        const int reqId = Mgr()->NotifySignOut(false);
        QVERIFY(reqId > 0);
        // Read right after the call, with no events in between: the document is dropped inside
        // NotifySignOut(), so the data of its request must have been put together before that.
        QVERIFY(!Mgr()->GetPreferenceParam().rememberWindowState);
        QTRY_COMPARE_WITH_TIMEOUT(Saves().size(), 2u, kWaitMs);
        const Json::Value data = Saves()[1]["params"]["data"];
        // No window is open, and still both lists are sent as arrays. An empty list has to replace
        // what the server held from an earlier session.
        QVERIFY(data["Desktop"]["restoreParams"].isArray());
        QVERIFY(data["BORV.BQX._Widget.Instance"]["modulelist"].isArray());
        // The aborted pin goes along; nothing of the user is left to send afterwards.
        QCOMPARE(data["taskbar"]["pined"].size(), 1u);
        QVERIFY(Mgr()->GetUnsavedKeys().isEmpty());
        // The list of unsaved members is empty already and says nothing about the sign-out's
        // request, so the stored document itself is polled until it shows the new list.
        QTRY_VERIFY_WITH_TIMEOUT(Stored()["Desktop"]["restoreParams"].isArray(), kWaitMs);
        QCOMPARE(Stored()["taskbar"]["pined"].size(), 1u);
    }

    // A user's windows report their state as they close after the sign-out (the widget panel
    // among them): that state is the leaving user's and never reaches the record of the user
    // who signs in next, whose own widgets stay as they were.
    void nextUserNeverGetsTheLastUsersState()
    {
        Mgr()->SetUserSetting(
            Parse(R"({"BORV.BQX._Widget.Instance":{"modulelist":["ClientStatus","ResourceMonitor"]}})"));
        QVERIFY(Mgr()->NotifySignOut(false) > 0);
        // The sign-out's own save of the leaving user's record.
        QTRY_COMPARE_WITH_TIMEOUT(Saves().size(), 1u, kWaitMs);
        // The base for the counts below. With one save so far, it is also the index of the next
        // one in the log: Saves()[1] is the first request of the new user.
        const Json::Value::ArrayIndex savesAtSignOut = Saves().size();
        WidgetPanelParam leaving = Mgr()->GetWidgetPanelParam();
        leaving.fromRestore = true;
        leaving.moduleList = QStringList{QStringLiteral("ClientStatus"), QStringLiteral("ResourceMonitor")};
        // Two different writers are tried after the sign-out, and the check follows at once: their
        // changes must be dropped on the spot and not be kept for whoever signs in next.
        Mgr()->UpdateWidgetPanel(leaving);
        Mgr()->SetTutorialShowed(QStringLiteral("Desktop"));
        QVERIFY(Mgr()->GetUnsavedKeys().isEmpty());

        // The next user signs in with a panel of one widget.
        Mgr()->SetUserSetting(Parse(R"({"BORV.BQX._Widget.Instance":{"modulelist":["HomeMode"]}})"));
        QCOMPARE(Mgr()->GetWidgetPanelParam().moduleList, QStringList{QStringLiteral("HomeMode")});
        // Nothing of the leaving user waits for a retry, and nothing was sent.
        QVERIFY(Mgr()->GetUnsavedKeys().isEmpty());
        // Waits until no web request is left open. Without it, the count could be taken just
        // before a stray save arrived.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(Saves().size(), savesAtSignOut);
        // The user's own changes are saved as ever.
        WidgetPanelParam own = Mgr()->GetWidgetPanelParam();
        own.fromRestore = true;
        Mgr()->UpdateWidgetPanel(own);
        QTRY_COMPARE_WITH_TIMEOUT(Saves().size(), savesAtSignOut + 1, kWaitMs);
        // The index is the count taken at the sign-out, so this reads the request sent since. It
        // must hold HomeMode alone, with none of the two modules of the user before.
        const Json::Value modules =
            Saves()[savesAtSignOut]["params"]["data"]["BORV.BQX._Widget.Instance"]["modulelist"];
        QCOMPARE(modules.size(), 1u);
        QCOMPARE(modules[0].asString(), std::string("HomeMode"));
    }

    // After sign-in the saved windows reopen last to first, the default app once, last and
    // maximised; when all have opened, the server's list is cleared once.
    void deploymentReplaysRestoreList()
    {
        // Every app in the saved list gets a window of its own, since an app with only a
        // placeholder would not be queued.
        const OwnWindows own({APP_EVENT, APP_LOG, APP_CAMERA});
        FakeMainDialog dialog({QRect(0, 0, 1000, 700)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr *windows = WindowMgr::GetInstance();
        BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
        QSignalSpy loaded(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
        QVERIFY(apps->LoadAppsStatus() > 0);
        QVERIFY(loaded.wait(kWaitMs));

        // The document is built for the order: it lists Event, Log and Camera, and Log is the
        // default app as well. Camera names screen 7, though the dialog has one screen only; it
        // must still be queued and opened.
        Mgr()->SetUserSetting(
            Parse(R"({"Desktop":{"enableDefApp":true,"defaultApp":"BORV.VTRY.App.Log.Instance",)"
                  R"("restoreParams":[)"
                  R"({"className":"BORV.VTRY.App.Event.Instance","params":{"windowState":)"
                  R"({"screenId":0,"pageX":10,"pageY":10,"width":400,"height":300}}},)"
                  R"({"className":"BORV.VTRY.App.Log.Instance","params":{"windowState":{}}},)"
                  R"({"className":"BORV.VTRY.App.Camera.Instance","params":{"windowState":)"
                  R"({"screenId":7}}}]}})"));
        windows->DeployDefWinow();
        QList<BORV_APP> queued;
        for (const PendingAppParam &pending : windows->GetPendingApps()) {
            queued << pending.type;
            QCOMPARE(pending.isDefaultApp, pending.type == APP_LOG);
            // Only the event entry has a saved width. The others report 0, so the saved state has
            // stayed with its own app while the list was reordered.
            QCOMPARE(pending.restore.get("width", 0).asInt(), pending.type == APP_EVENT ? 400 : 0);
        }
        // Read backwards the list gives Camera, Log, Event. Log is taken out of its place and put
        // at the end as the default app, so it is queued once and not twice.
        QCOMPARE(queued, (QList<BORV_APP>{APP_CAMERA, APP_EVENT, APP_LOG}));
        QCOMPARE(windows->GetLaunchTimer()->interval(), 300);

        // Sets the queue going; from here the apps open through the event loop until none is
        // pending.
        windows->SlotActivatePendingApp();
        QTRY_VERIFY_WITH_TIMEOUT(windows->GetPendingApps().isEmpty(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(Stored()["Desktop"]["restoreParams"].isArray(), kWaitMs);
        QCOMPARE(Stored()["Desktop"]["restoreParams"].size(), 0u);
        QCOMPARE(windows->RetrieveAppListByType(APP_LOG).size(), 1);
        BorvAppWindow *log = windows->RetrieveAppListByType(APP_LOG).first();
        // Log has no saved state that says maximised, so this comes from its being the default
        // app. Opened last, it also holds the focus.
        QVERIFY(log->IsMaximized());
        QCOMPARE(windows->GetFocusWin(), static_cast<BorvBaseWindow *>(log));
        QCOMPARE(windows->RetrieveAppListByType(APP_EVENT).size(), 1);
        QCOMPARE(windows->RetrieveAppListByType(APP_CAMERA).size(), 1);
        // Cleared once, not again when the queue runs empty later.
        windows->SlotDelayLaunchApp();
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        int clears = 0;
        // Counts the saves that carry a restore list at all, whatever is in it. A second clearing
        // would be an equally empty list and could not be seen in the stored document.
        for (const Json::Value &save : Saves()) {
            clears += save["params"]["data"]["Desktop"].isMember("restoreParams") ? 1 : 0;
        }
        QCOMPARE(clears, 1);
        WindowMgr::FreeInstance();
        BorvScreenMaskMgr::FreeInstance();
    }

    // An app that has only its placeholder window is never opened unasked: a saved window of it
    // is not queued, nor is it the default app, and its open placeholder is not saved for the
    // next sign-in.
    void placeholdersNeverReopen()
    {
        // Event alone gets a window of its own. Timeline, which is in the saved list, and Live
        // View, the default app, keep their placeholders.
        const OwnWindows own({APP_EVENT});
        FakeMainDialog dialog({QRect(0, 0, 1000, 700)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr *windows = WindowMgr::GetInstance();
        BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
        QSignalSpy loaded(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
        QVERIFY(apps->LoadAppsStatus() > 0);
        QVERIFY(loaded.wait(kWaitMs));

        Mgr()->SetUserSetting(
            Parse(R"({"Desktop":{"rememberWindowState":true,"enableDefApp":true,)"
                  R"("defaultApp":"BORV.VTRY.App.Liveview.Instance","restoreParams":[)"
                  R"({"className":"BORV.VTRY.App.Timeline.Instance","params":{"windowState":{}}},)"
                  R"({"className":"BORV.VTRY.App.Event.Instance","params":{"windowState":{}}}]}})"));
        // The preference still reads Live View. The app is left out when the windows are deployed,
        // not when the document is read, so the user's choice is not lost.
        QCOMPARE(Mgr()->GetPreferenceParam().defaultApp, APP_LIVEVIEW);
        windows->DeployDefWinow();
        QList<BORV_APP> queued;
        for (const PendingAppParam &pending : windows->GetPendingApps()) {
            queued << pending.type;
        }
        QCOMPARE(queued, QList<BORV_APP>{APP_EVENT});
        windows->SlotActivatePendingApp();
        QTRY_VERIFY_WITH_TIMEOUT(windows->GetPendingApps().isEmpty(), kWaitMs);
        QVERIFY(windows->RetrieveAppListByType(APP_LIVEVIEW).isEmpty());
        QVERIFY(windows->RetrieveAppListByType(APP_TIMELINE).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);

        // Opened by the user it is an ordinary window, but it is not remembered.
        QVERIFY(windows->CreateApp(dialog.GetScreen(0), APP_TIMELINE, 0, nullptr));
        QVERIFY(Mgr()->UpdateVntRestoreParam() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        const Json::Value list = Stored()["Desktop"]["restoreParams"];
        // Event is open from the deployment and Timeline was opened just now, yet only Event is
        // listed.
        QCOMPARE(list.size(), 1u);
        QCOMPARE(list[0]["className"].asString(), std::string("BORV.VTRY.App.Event.Instance"));
        windows->CloseAllApp({});
        WindowMgr::FreeInstance();
        BorvScreenMaskMgr::FreeInstance();
    }

    // A silent re-sign-in closes the operator's windows with its sign-out: the sign-in that
    // follows, of the same account on the same server, reopens them where they were, whether
    // or not the user keeps windows, and without the default app besides; a sign-in of another
    // account reopens none of them.
    void silentReSignInReopensTheWindows()
    {
        const OwnWindows own({APP_EVENT, APP_LOG, APP_CAMERA});
        FakeMainDialog dialog({QRect(0, 0, 1000, 700)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        info->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        info->SetUserName(QStringLiteral("operator"));
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr *windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();
        BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
        QSignalSpy loaded(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
        QVERIFY(apps->LoadAppsStatus() > 0);
        QVERIFY(loaded.wait(kWaitMs));
        const char *document =
            R"({"Desktop":{"rememberWindowState":false,"enableDefApp":true,)"
            R"("defaultApp":"BORV.VTRY.App.Log.Instance"}})";
        // Two rounds with the same steps but for the name that signs in next: operator is the same
        // account again, guard another one.
        for (const QString &next : {QStringLiteral("operator"), QStringLiteral("guard")}) {
            Mgr()->SetUserSetting(Parse(document));
            BorvBaseWindow *event = windows->CreateApp(dialog.GetScreen(0), APP_EVENT, 0, nullptr);
            QVERIFY(event);
            // A size that is no default, so that the width of 420 found in the queue later can
            // only have come from this window.
            event->setGeometry(QRect(40, 30, 420, 310));
            QVERIFY(windows->CreateApp(dialog.GetScreen(0), APP_CAMERA, 0, nullptr));
            // The re-sign-in: windows kept, the sign-out closes them, the next sign-in deploys.
            Mgr()->KeepLocalRestoreList();
            // The order matters: the list is kept while the windows are still open, the window
            // manager is told to use it, and only then does the sign-out close them. Kept after
            // the closing, the list would have nothing to collect.
            windows->TryLocalRestoreParamOnNextSignIn();
            windows->NotifySignOut();
            Mgr()->NotifySignOut(false);
            // The windows close through the event loop. Deploying before they are gone would mix
            // the old ones with those reopened.
            QTRY_VERIFY(windows->GetAllAppWin(0, APP_PERSONAL_SETTINGS).isEmpty());
            // The account changes between sign-out and deployment, which is the point where the
            // kept list has to be matched with whoever signed in.
            info->SetUserName(next);
            Mgr()->SetUserSetting(Parse(document));
            windows->DeployDefWinow();
            QList<BORV_APP> queued;
            int eventWidth = 0;
            for (const PendingAppParam &pending : windows->GetPendingApps()) {
                queued << pending.type;
                if (pending.type == APP_EVENT) {
                    eventWidth = pending.restore.get("width", 0).asInt();
                }
            }
            // The same account gets its two windows and no Log, although the default app is
            // switched on. The other account gets Log only, as in any ordinary sign-in.
            if (next == QStringLiteral("operator")) {
                QCOMPARE(queued.size(), 2);
                QVERIFY(queued.contains(APP_EVENT) && queued.contains(APP_CAMERA));
                QCOMPARE(eventWidth, 420);
            } else {
                QCOMPARE(queued, QList<BORV_APP>{APP_LOG});
            }
            windows->SlotActivatePendingApp();
            QTRY_VERIFY_WITH_TIMEOUT(windows->GetPendingApps().isEmpty(), kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
            if (next == QStringLiteral("operator")) {
                QCOMPARE(windows->RetrieveAppListByType(APP_EVENT).size(), 1);
                QCOMPARE(windows->RetrieveAppListByType(APP_CAMERA).size(), 1);
                QVERIFY(windows->RetrieveAppListByType(APP_LOG).isEmpty());
            }
            windows->CloseAllApp({});
            QTRY_VERIFY(windows->GetAllAppWin(0, APP_PERSONAL_SETTINGS).isEmpty());
            // Once deployed, the kept windows are gone: a later sign-in reopens nothing of them.
            QVERIFY(!Mgr()->IsLocalRestoreParamExist());
            QVERIFY(!windows->IsTryLocalRestoreParam());
            // The next round has to start as operator again, so that its windows are kept under
            // that name before guard signs in.
            info->SetUserName(QStringLiteral("operator"));
        }
        WindowMgr::FreeInstance();
        BorvScreenMaskMgr::FreeInstance();
    }

    // The windows a silent re-sign-in reopens stand as they stood: the one on top (a preview
    // over a full-window Live View, say) comes back on top, whichever opened first.
    void silentReSignInKeepsTheStacking_data()
    {
        // Both orders are needed: with one alone, a restore that simply leaves the window opened
        // last on top could pass by chance.
        QTest::addColumn<bool>("firstOnTop");
        QTest::newRow("the window opened first on top") << true;
        QTest::newRow("the window opened last on top") << false;
    }
    void silentReSignInKeepsTheStacking()
    {
        QFETCH(bool, firstOnTop);
        const OwnWindows own({APP_EVENT, APP_CAMERA});
        FakeMainDialog dialog({QRect(0, 0, 1000, 700)}, 30);
        dialog.show();
        dialog.SetUserSignIn(true);
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        info->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        info->SetUserName(QStringLiteral("operator"));
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr *windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();
        const char *document = R"({"Desktop":{"rememberWindowState":false}})";
        Mgr()->SetUserSetting(Parse(document));
        BorvBaseWindow *first = windows->CreateApp(dialog.GetScreen(0), APP_EVENT, 0, nullptr);
        BorvBaseWindow *last = windows->CreateApp(dialog.GetScreen(0), APP_CAMERA, 0, nullptr);
        QVERIFY(first && last);
        // Both windows get the same rectangle, so one covers the other completely and the stacking
        // alone decides which is seen.
        for (BorvBaseWindow *window : {first, last}) {
            window->setGeometry(QRect(40, 30, 420, 310));
            window->show();
        }
        (firstOnTop ? first : last)->raise();
        // Raising has settled the order; the two names are noted by type because the window
        // objects themselves will not survive the sign-out.
        const BORV_APP top = firstOnTop ? APP_EVENT : APP_CAMERA;
        const BORV_APP below = firstOnTop ? APP_CAMERA : APP_EVENT;
        Mgr()->KeepLocalRestoreList();
        windows->TryLocalRestoreParamOnNextSignIn();
        windows->NotifySignOut();
        Mgr()->NotifySignOut(false);
        QTRY_VERIFY(windows->GetAllAppWin(0, APP_PERSONAL_SETTINGS).isEmpty());
        Mgr()->SetUserSetting(Parse(document));
        windows->DeployDefWinow();
        windows->SlotActivatePendingApp();
        QTRY_VERIFY_WITH_TIMEOUT(windows->GetPendingApps().isEmpty(), kWaitMs);
        QCOMPARE(windows->RetrieveAppListByType(top).size(), 1);
        QCOMPARE(windows->RetrieveAppListByType(below).size(), 1);
        QWidget *topWindow = windows->RetrieveAppListByType(top).first();
        QWidget *belowWindow = windows->RetrieveAppListByType(below).first();
        // Must hold before the order is compared: the position in a list of children says
        // something about stacking only among widgets of one parent.
        QCOMPARE(topWindow->parentWidget(), belowWindow->parentWidget());
        const QObjectList &order = topWindow->parentWidget()->children();  // bottom first
        // Qt moves a widget to the end of its parent's children when it is raised, so the higher
        // index is the window further up.
        QVERIFY2(order.indexOf(topWindow) > order.indexOf(belowWindow), "the top window came back below");
        QTRY_VERIFY_WITH_TIMEOUT(Mgr()->GetUnsavedKeys().isEmpty(), kWaitMs);
        windows->CloseAllApp({});
        QTRY_VERIFY(windows->GetAllAppWin(0, APP_PERSONAL_SETTINGS).isEmpty());
        WindowMgr::FreeInstance();
        BorvScreenMaskMgr::FreeInstance();
    }

    void restoreListUntouchedWhenNotRemembered()
    {
        // The document doesn't switch remembering on. The single entry, with a class name no app
        // has, must then stay as it is: no collecting, no tidying and no request.
        Mgr()->SetUserSetting(Parse(R"({"Desktop":{"restoreParams":[{"className":"x"}]}})"));
        QCOMPARE(Mgr()->UpdateVntRestoreParam(), 0);
        QCOMPARE(Mgr()->GetUserSetting()["Desktop"]["restoreParams"].size(), 1u);
        QCOMPARE(Saves().size(), 0u);
    }

    // Without any screen a restore entry has nowhere to go.
    void restoreScreenWithoutScreens()
    {
        // Members that are missing count as 0, so pageX 5 and width 7 give the rectangle (5, 0, 7,
        // 0). The entry is valid without a screen; a caller has to be ready for a null one. An
        // entry built without an app type is not valid.
        const RestoreParam param(APP_EVENT, Parse(R"({"screenId":2,"pageX":5,"width":7})"));
        QVERIFY(param.IsValid());
        QCOMPARE(param.GetRect(), QRect(5, 0, 7, 0));
        QCOMPARE(param.GetScreen(), static_cast<ScreenBaseIf *>(nullptr));
        QVERIFY(!RestoreParam().IsValid());
    }

    // A saved window state whose members are of other types reads as one without them.
    void restoreParamOfOtherTypes()
    {
        // Nothing is converted: "yes" is not true and the text "5" is not 5. The height of 1e300
        // is a number but does not fit an int, so it reads as 0 too. Only the width of 7 survives,
        // which gives (0, 0, 7, 0).
        const RestoreParam param(
            APP_EVENT, Parse(R"({"minimized":"yes","maximized":[true],"pageX":"5","pageY":{},"width":7,"height":1e300})"));
        QVERIFY(!param.IsMinimized());
        QVERIFY(!param.IsMaximized());
        QCOMPARE(param.GetRect(), QRect(0, 0, 7, 0));
        QCOMPARE(param.GetScreen(), static_cast<ScreenBaseIf *>(nullptr));
    }

    void mainMenuOrder()
    {
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        // Of the three stored names, the unknown one is skipped and the repeated Camera is kept
        // both times, so Camera fills the first two places. The count of 2 shows that it is not
        // added a third time.
        Mgr()->SetUserSetting(
            Parse(R"({"Desktop":{"appview_order":["BORV.VTRY.App.Camera.Instance","nothing",)"
                  R"("BORV.VTRY.App.Camera.Instance"]}})"));
        const QList<BORV_APP> menu = Mgr()->GetMainMenuIconList();
        QVERIFY(menu.size() >= 2);
        QCOMPARE(menu[0], APP_CAMERA);
        QCOMPARE(menu[1], APP_CAMERA);
        QCOMPARE(menu.count(APP_CAMERA), 2);
    }

    // The user's wallpaper choice goes into the address as one quoted, percent-encoded value.
    void wallpaperAddress_data()
    {
        // In the second row the type holds characters with a meaning of their own in an address: &
        // starts a new parameter and # ends the query. Unencoded they would change the request
        // instead of naming a wallpaper.
        QTest::addColumn<QString>("type");
        QTest::newRow("plain") << "ocean";
        QTest::newRow("query characters") << "a\"&method=Reset&x=#1";
        QTest::newRow("spaces and unicode") << QString::fromUtf8("blue sky \xc3\xa9");
    }
    void wallpaperAddress()
    {
        QFETCH(QString, type);
        // Starts from the current parameters and changes two fields, since UpdateDesktop() takes
        // the complete set.
        DesktopParam desktop = Mgr()->GetDesktopParam();
        desktop.wallpaperType = type;
        desktop.wallpaperPath = QStringLiteral("x.png");
        Mgr()->UpdateDesktop(desktop);
        const QUrl url = Mgr()->GetWallpaperUrl(QStringLiteral("https://127.0.0.1:5001"));
        QVERIFY(url.isValid());
        QCOMPARE(url.path(), QStringLiteral("/webapi/entry.cgi"));
        const QUrlQuery query(url);
        // The number of parameters gives a split value away: an & left as it is in the type would
        // add items, and the method would no longer be the only one of its name.
        QCOMPARE(query.queryItems().size(), 6);
        QCOMPARE(query.queryItemValue(QStringLiteral("method")), QStringLiteral("GetWallpaper"));
        QCOMPARE(query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded), '"' + type + '"');
    }

    // The stored wallpaper is fetched from the host and announced; of two fetches in a row only
    // the second counts; a failed fetch announces a null image.
    void wallpaperFetch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("twice");
        QTest::newRow("fetched") << 200 << false;
        QTest::newRow("second of two") << 200 << true;
        QTest::newRow("server error") << 500 << false;
    }
    void wallpaperFetch()
    {
        QFETCH(int, status);
        QFETCH(bool, twice);
        // Created for this test only, and before the spy, which needs the object to attach to. It
        // is freed at the end so that other tests run without it.
        AppSignaler::CreateInstance();
        QSignalSpy announced(AppSignaler::GetInstance(), &AppSignaler::SigWallpaperChange);
        Json::Value script;
        script["match"]["api"] = kApi;
        script["match"]["method"] = "GetWallpaper";
        script["status"] = status;
        // The failing row also gets a body that is no image, so nothing usable arrives with the
        // error status.
        if (status != 200) {
            script["body"] = "broken";
        }
        QVERIFY(m_sim.Script(script));
        Mgr()->SetUserSetting(
            Parse(R"({"Desktop":{"wallpaper":{"wallpaper_path":"a.png","wallpaper_type":"ocean"}}})"));
        Mgr()->LoadWallpaper();
        if (twice) {
            Mgr()->LoadWallpaper();
        }
        QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 1, kWaitMs);
        // Both fetches must have reached the simulator in the row with two. Otherwise the single
        // announcement would show only that the second call did nothing.
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.Log().size(), twice ? 2u : 1u, kWaitMs);
        // Every fetch has ended (a reply goes once read or aborted): no answer is still to come.
        QTRY_VERIFY_WITH_TIMEOUT(
            BorvNetworkMgr::GetThreadInstance()->findChildren<QNetworkReply *>().isEmpty(), kWaitMs);
        // Delivers what the last reply may have left in the event queue, so that a second
        // announcement would be counted by the check after it.
        QCoreApplication::processEvents();
        QCOMPARE(announced.count(), 1);
        const QPixmap wallpaper = announced.at(0).at(0).value<QPixmap>();
        // The announced image and the one kept in the parameters must agree: both null after the
        // server error, both filled after status 200.
        QCOMPARE(wallpaper.isNull(), status != 200);
        QCOMPARE(Mgr()->GetDesktopParam().wallpaper.isNull(), status != 200);
        const Json::Value request = m_sim.Log()[0];
        // The log shows the type without the quotes that the address carries, as the simulator
        // lists the decoded value.
        QCOMPARE(request["params"]["type"].asString(), std::string("ocean"));
        AppSignaler::FreeInstance();
    }

    // The text is turned into UTF-8 and each byte into two lower-case digits: "abc" gives 61 62
    // 63, while the one letter of the last row takes two bytes and gives c3 a9.
    void binToHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ascii") << "abc"
                               << "616263";
        QTest::newRow("utf-8") << QString::fromUtf8("\xc3\xa9") << "c3a9";
    }
    void binToHex()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QCOMPARE(ImageGetter::BinToHex(text), hex);
    }

    void defaultWallpaperWithoutPath()
    {
        // With no wallpaper path in the document there is nothing to fetch. The log can be
        // compared with 0 because the control calls made by init() are not listed in it.
        Mgr()->SetUserSetting(Json::Value(Json::objectValue));
        Mgr()->LoadWallpaper();
        QCOMPARE(Saves().size(), 0u);
        QCOMPARE(m_sim.Log().size(), 0u);
    }

    // Resetting the desktop empties the document on the server and rebuilds the signed-in state
    // without the open windows; a refused reset shows the server's error and changes nothing.
    void resetDesktop_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }
    void resetDesktop()
    {
        QFETCH(bool, fails);
        // Stands in as the main dialog, so the re-sign-in the manager asks for after an accepted
        // reset ends up in its list.
        ReSignInDialog dialog({QRect(0, 0, 1000, 700)}, 30);
        dialog.show();
        BorvScreenMaskMgr::CreateInstance();
        BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
        // Gives the account a document first. On an empty one, the accepted and the refused reset
        // would look the same.
        QVERIFY(Control("/__sim/personal/settings",
                        R"({"account":"admin","settings":{"Desktop":{"hideMouse":false}}})"));
        QVERIFY(Control("/__sim/personal/fail", fails ? R"({"reset":true})" : R"({"reset":false})"));

        QVERIFY(Mgr()->ResetDesktop() > 0);
        if (fails) {
            // The error box is found as a child of the dialog. Once it is there the answer has
            // been handled, so the two checks after it can look at once.
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.findChildren<BorvMsgWidget *>().isEmpty(), kWaitMs);
            QVERIFY(dialog.reSignIns.isEmpty());
            QVERIFY(Stored().isMember("Desktop"));
        } else {
            // The true tells the dialog to ignore the restore list: the user asked for a fresh
            // desktop, so the windows now open must not come back.
            QTRY_COMPARE_WITH_TIMEOUT(dialog.reSignIns, QList<bool>({true}), kWaitMs);
            QVERIFY(dialog.findChildren<BorvMsgWidget *>().isEmpty());
            QCOMPARE(Stored().size(), 0u);
        }
        // Turned off again so that the refusal does not outlast this row.
        QVERIFY(Control("/__sim/personal/fail", R"({"reset":false})"));
        BorvScreenMaskMgr::FreeInstance();
    }

private:
    // Looked up on each call and never stored, because init() and cleanup() replace the manager
    // around every test. It may be null once a test has freed it.
    static UserSettingMgr *Mgr() { return UserSettingMgr::GetInstance(); }

    // Sends a command to the simulator itself. It succeeds only if the call went through, the
    // status is 200 and the reply is valid JSON (the parser returns 0). On failure the caller's
    // data is left untouched, and a caller that needs no data passes none.
    bool Control(const char *path, const QByteArray &body, Json::Value *data = nullptr)
    {
        int status = 0;
        QByteArray reply;
        Json::Value json;
        if (!m_sim.Call("POST", QString::fromLatin1(path), body, &status, &reply) || status != 200 ||
            VTRYJson::Parse(reply.toStdString(), json) != 0) {
            return false;
        }
        if (data) {
            *data = json["data"];
        }
        return true;
    }
    // The user's document as the simulator keeps it.
    Json::Value Stored()
    {
        // The result of the call is not checked: after a failure the value stays null, and every
        // name looked up in it reads as null. Each use asks the simulator anew, which is what lets
        // the QTRY macros poll it.
        Json::Value data;
        Control("/__sim/personal/settings", R"({"account":"admin"})", &data);
        return data;
    }
    // The "Save" requests in the simulator's log, first first.
    Json::Value Saves()
    {
        // Created as an array so that no match gives a size of 0. The log is fetched on every
        // call; a result kept in a variable does not grow with later saves.
        Json::Value saves(Json::arrayValue);
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == kApi && entry["api_method"].asString() == "Save") {
                saves.append(entry);
            }
        }
        return saves;
    }
    // Opens a session in the simulator and hands its id, with the address and port, to the global
    // store. It has to come after the simulator's reset. A failed check leaves this function
    // before the connection is set and marks the test as failed.
    void SignIn()
    {
        Json::Value data;
        QVERIFY(Control("/__sim/stores/signin", R"({"account":"admin"})", &data));
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(),
                                                        QString::fromStdString(data["sid"].asString()), false,
                                                        QString(), QString());
    }

    // Lives as long as the test object: started in initTestCase(), reset before each test and
    // stopped in cleanupTestCase().
    SimServer m_sim;
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestUserSettingMgr)
#include "tst_UserSettingMgr.moc"
