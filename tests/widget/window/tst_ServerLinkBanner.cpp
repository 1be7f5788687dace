// The words over a window while its server is out of reach: what the strip says in each state
// of the link (lost and waiting, trying, expired), that it counts down with the clock, covers
// the top of a host without a layout across the host's width, and goes when the link is back.
// Also that every app window carries one, above its content rather than over it.
#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/ServerLinkState.h"
#include "tests/common/KitTestEnv.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/ServerLinkBanner.h"

namespace {
qint64 g_now = 0;
qint64 Now()
{
    return g_now;
}
}  // namespace

class TestServerLinkBanner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        GlobalStore::GetGlobalInfo()->SetServName(QStringLiteral("Lobby NVR"));
        ServerLinkState::SetClock(&Now);
    }
    void cleanupTestCase() { ServerLinkState::SetClock(nullptr); }
    void cleanup() { ServerLinkState::GetInstance()->Reset(); }

    void wordsOfEachState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("online: nothing") << "online"
                                         << "";
        QTest::newRow("lost, waiting")
            << "waiting"
            << "The connection to Lobby NVR was lost 1 min 5 s ago. The client tries "
               "again in 8 s (attempt 5).";
        QTest::newRow("lost, trying") << "trying"
                                      << "The connection to Lobby NVR was lost 1 min 5 s ago. Reconnecting…";
        QTest::newRow("expired")
            << "expired"
            << "Lobby NVR answers again, but the session has expired. Please sign in again.";
    }
    void wordsOfEachState()
    {
        QFETCH(QString, state);
        QFETCH(QString, text);
        QWidget host;
        host.resize(640, 400);
        ServerLinkBanner banner(&host, 0);
        host.show();
        ServerLinkState *link = ServerLinkState::GetInstance();
        g_now = 100000;
        if (state == QLatin1String("waiting")) {
            link->SetLost(g_now - 65000, 4, g_now + 8000, false);
        } else if (state == QLatin1String("trying")) {
            link->SetLost(g_now - 65000, 4, 0, true);
        } else if (state == QLatin1String("expired")) {
            link->SetLost(g_now - 65000, 4, g_now + 8000, false);
            link->SetExpired();
        }
        QCOMPARE(banner.isVisible(), !text.isEmpty());
        if (text.isEmpty()) {
            return;
        }
        QCOMPARE(banner.text(), text);
        QCOMPARE(banner.geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(banner.width(), host.width());
        // It follows the host's width.
        host.resize(900, 400);
        QCOMPARE(banner.width(), 900);
    }

    // While it waits, the strip counts down once a second; back online it goes.
    void countsDownAndGoes()
    {
        QWidget host;
        host.resize(640, 400);
        ServerLinkBanner banner(&host, 0);
        host.show();
        ServerLinkState *link = ServerLinkState::GetInstance();
        g_now = 500000;
        link->SetLost(g_now, 0, g_now + 4000, false);
        QVERIFY(banner.text().contains(QStringLiteral("again in 4 s (attempt 1)")));
        g_now += 3000;
        QTRY_VERIFY_WITH_TIMEOUT(banner.text().contains(QStringLiteral("again in 1 s")), 3000);
        QVERIFY(banner.text().contains(QStringLiteral("lost 3 s ago")));
        link->SetOnline();
        QVERIFY(banner.isHidden());
    }

    // Every app window says it above its content, whatever the app, and covers none of it (the
    // top row's cell titles of a grid); back online the content has its room again.
    void everyAppWindowCarriesOne()
    {
        BorvAppWindow window(BORV_APP(9), 0);  // any app
        window.resize(800, 600);
        window.show();
        QWidget *content = window.GetContent();
        QTRY_VERIFY(content->height() > 0);
        const QRect whole = content->geometry();
        ServerLinkState::GetInstance()->SetLost(1, 0, 2000, false);
        auto *banner = window.findChild<ServerLinkBanner *>();
        QVERIFY(banner);
        QTRY_VERIFY(banner->isVisible());
        QVERIFY(banner->text().contains(QStringLiteral("Lobby NVR")));
        QTRY_VERIFY(content->geometry().top() >= banner->geometry().bottom());
        QVERIFY2(!banner->geometry().intersects(content->geometry()), "the strip covers the window's content");
        QCOMPARE(banner->width(), content->width());
        ServerLinkState::GetInstance()->SetOnline();
        QVERIFY(banner->isHidden());
        QTRY_COMPARE(content->geometry().top(), whole.top());
    }
};

QTEST_MAIN(TestServerLinkBanner)
#include "tst_ServerLinkBanner.moc"
