// The desktop tutorial after a user's first sign-in, against the simulator: it starts only while
// the user's document does not record it as shown, is walked offscreen with synthetic clicks on
// a fake taskbar and desktop, and its end saves "TutorialShowed"/"Desktop" on the server.

#include <QSignalSpy>
#include <QtTest>

#include "common/SimServer.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/tutorial/DesktopTutorialMgr.h"
#include "desktop/tutorial/DesktopTutorialStarter.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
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
        for (int click = 0; click < 5; ++click) {
            QVERIFY(settings->IsShowTutorial(QStringLiteral("Desktop")));
            QWidget *target = click % 2 ? tutorial->GetTaskbarMask() : tutorial->GetDesktopMask();
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(500, 30));
        }
        QCOMPARE(done.count(), 1);
        QVERIFY(!settings->IsShowTutorial(QStringLiteral("Desktop")));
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

private:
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
