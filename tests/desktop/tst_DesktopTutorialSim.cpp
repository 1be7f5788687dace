// The desktop tutorial after a user's first sign-in, against the simulator: it starts only while
// the user's document does not record it as shown, saves "TutorialShowed"/"Desktop" on the
// server as it starts, and is walked offscreen with synthetic clicks on a fake taskbar and
// desktop. A screen runs one tutorial (one set of dimming masks) at most and ends it at
// sign-out, and a user who signed out in its middle does not see it again.

#include <QSignalSpy>
#include <QtTest>

#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/tutorial/DesktopTutorialMgr.h"
#include "desktop/tutorial/DesktopTutorialStarter.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tst_DesktopTutorial/TutorialFakes.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

const int kWaitMs = 15000;

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

}  // namespace

class tst_DesktopTutorialSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        BorvAppFactory::Install();
    }
    void cleanupTestCase()
    {
        BorvAppFactory::Uninstall();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void init()
    {
        QVERIFY(m_sim.Reset());
        Json::Value data;
        QVERIFY(Control("/__sim/stores/signin", R"({"account":"admin"})", &data));
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(),
                                                        QString::fromStdString(data["sid"].asString()), false,
                                                        QString(), QString());
        UserSettingMgr::CreateInstance();
    }
    void cleanup()
    {
        QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
        UserSettingMgr::FreeInstance();
    }

    void walkedToItsSave_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("starts");
        QTest::newRow("new user") << QByteArray("{}") << true;
        QTest::newRow("another tutorial shown")
            << QByteArray(R"({"TutorialShowed":{"Timeline":true}})") << true;
        QTest::newRow("already shown") << QByteArray(R"({"TutorialShowed":{"Desktop":true}})") << false;
    }
    void walkedToItsSave()
    {
        QFETCH(QByteArray, document);
        QFETCH(bool, starts);
        UserSettingMgr *settings = UserSettingMgr::GetInstance();
        settings->SetUserSetting(Parse(document.constData()));
        TutorialWindow w({APP_LIVEVIEW, APP_TIMELINE, APP_CAMERA, APP_VIDEO_ANALYTICS});
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));

        DesktopTutorialMgr *tutorial = DesktopTutorialStarter::Start(settings, w.taskbar, w.desktop);
        QCOMPARE(tutorial != nullptr, starts);
        if (!starts) {
            QVERIFY(w.desktop->findChildren<DesktopTutorialMgr *>().isEmpty());
            return;
        }
        QPointer<DesktopTutorialMgr> alive(tutorial);
        QSignalSpy done(tutorial, &DesktopTutorialMgr::SigTutorialDone);
        // Recorded as seen as it starts.
        QVERIFY(!settings->IsShowTutorial(QStringLiteral("Desktop")));
        QTRY_VERIFY_WITH_TIMEOUT(settings->GetUnsavedKeys().isEmpty(), kWaitMs);
        QVERIFY(Stored()["TutorialShowed"]["Desktop"].asBool());
        for (int click = 0; click < 5; ++click) {
            QWidget *target = click % 2 ? tutorial->GetTaskbarMask() : tutorial->GetDesktopMask();
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(500, 30));
        }
        QCOMPARE(done.count(), 1);
        QTRY_VERIFY(alive.isNull());

        QTRY_VERIFY_WITH_TIMEOUT(settings->GetUnsavedKeys().isEmpty(), kWaitMs);
        const Json::Value stored = Stored();
        QVERIFY(stored["TutorialShowed"]["Desktop"].asBool());
        if (document.contains("Timeline")) {
            QVERIFY(stored["TutorialShowed"]["Timeline"].asBool());
        }
        // The next sign-in of this user shows no tutorial.
        settings->SetUserSetting(stored);
        QVERIFY(!DesktopTutorialStarter::Start(settings, w.taskbar, w.desktop));
    }

    // Sign-ins of one session on one screen: one dimming layer at most, gone at sign-out, and not
    // back for a user who signed out in the middle of it.
    void oneDimLayerGoneAtSignOut()
    {
        UserSettingMgr *settings = UserSettingMgr::GetInstance();
        settings->SetUserSetting(Parse("{}"));
        QWidget main;
        main.resize(1280, 660);
        ScreenBase screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 660)), &main);
        screen.Init();
        main.show();
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        screen.NotifySignInDone();
        QPointer<DesktopTutorialMgr> first(screen.GetTutorial());
        QVERIFY(first);
        QCOMPARE(DimLayers(screen), 2);
        // A second sign-in before any sign-out (a silent re-sign-in): still the one tutorial.
        screen.NotifySignInDone();
        QCOMPARE(screen.GetTutorial(), first.data());
        QCOMPARE(DimLayers(screen), 2);
        screen.NotifySignOut();
        QVERIFY(!screen.GetTutorial());
        QTRY_VERIFY(first.isNull());
        QTRY_COMPARE(DimLayers(screen), 0);
        // The next sign-in brings the user's document as the server keeps it.
        QTRY_VERIFY_WITH_TIMEOUT(settings->GetUnsavedKeys().isEmpty(), kWaitMs);
        settings->SetUserSetting(Stored());
        screen.NotifySignInDone();
        QVERIFY(!screen.GetTutorial());
        QCOMPARE(DimLayers(screen), 0);
        screen.NotifySignOut();
    }

private:
    // The tutorial's dimming masks over the screen's taskbar and desktop.
    static int DimLayers(ScreenBase &screen)
    {
        int count = 0;
        for (QWidget *widget : screen.findChildren<QWidget *>()) {
            count += widget->styleSheet() == QLatin1String("background-color: rgba(0, 0, 0, 0.75)");
        }
        return count;
    }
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
    Json::Value Stored()
    {
        Json::Value data;
        Control("/__sim/personal/settings", R"({"account":"admin"})", &data);
        return data;
    }

    SimServer m_sim;
};

QTEST_MAIN(tst_DesktopTutorialSim)
#include "tst_DesktopTutorialSim.moc"
