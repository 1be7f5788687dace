// User photo downloads on their threads (also run under ThreadSanitizer): three managers of two
// servers ask for photos at once while the simulator holds every reply, one manager is destroyed
// with its downloads in flight, then the replies are released. The others cache each picture
// once, joined downloads stay joined, and nothing is left waiting in the shared byte store (the
// destroyed manager's jobs store nothing).

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/user/UserPhotoManager.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"

using TestSupport::kWaitMs;

class tst_UserPhotoConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void managersAtOnce();

private:
    bool Hold(bool hold);
    int Asked();

    SimServer m_sim;
    QTemporaryDir m_home;
};

void tst_UserPhotoConcurrency::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    RecSimSession::SignIn(m_sim, "admin", true);
}

void tst_UserPhotoConcurrency::cleanupTestCase()
{
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

bool tst_UserPhotoConcurrency::Hold(bool hold)
{
    Json::Value body;
    body["photo"]["hold"] = hold;
    return m_sim.Control("POST", QStringLiteral("/__sim/user_privilege"), body)["success"].asBool();
}

int tst_UserPhotoConcurrency::Asked()
{
    return int(m_sim.Control("GET", QStringLiteral("/__sim/user_privilege"))["data"]["photos"].size());
}

void tst_UserPhotoConcurrency::managersAtOnce()
{
    QVERIFY(Hold(true));
    const int kPhotos = 6;
    UserPhotoManager host(0);
    UserPhotoManager recorder(3);
    auto *doomed = new UserPhotoManager(0);
    QSignalSpy hostDone(&host, &UserPhotoManager::SigDownloadDone);
    QSignalSpy recorderDone(&recorder, &UserPhotoManager::SigDownloadDone);
    QSignalSpy hostStarted(&host, &UserPhotoManager::SigDownloadStarted);
    QPixmap picture;
    for (int n = 0; n < kPhotos; ++n) {
        const QString name = QStringLiteral("p%1.png").arg(n);
        QVERIFY(!host.GetPhoto(name, n, &picture));
        QVERIFY(!host.GetPhoto(name, n, &picture));
        QVERIFY(!recorder.GetPhoto(name, n, &picture));
        QVERIFY(!doomed->GetPhoto(name, n, &picture));
    }
    QCOMPARE(hostStarted.count(), kPhotos);
    // The host's downloads wait in the simulator (the redirected ones are answered at once).
    QTRY_VERIFY_WITH_TIMEOUT(Asked() >= 4, kWaitMs);
    delete doomed;
    QVERIFY(Hold(false));
    QTRY_COMPARE_WITH_TIMEOUT(hostDone.count(), kPhotos, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(recorderDone.count(), kPhotos, kWaitMs);
    for (int n = 0; n < kPhotos; ++n) {
        const QString name = QStringLiteral("p%1.png").arg(n);
        QVERIFY(host.GetPhoto(name, n, &picture));
        QVERIFY(!picture.isNull());
        QVERIFY(recorder.GetPhoto(name, n, &picture));
    }
    // Every job has ended once the simulator has answered all of them.
    QTRY_COMPARE_WITH_TIMEOUT(Asked(), 3 * kPhotos, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(UserPhotoManager::WaitingByteEntries(), 0, kWaitMs);
}

QTEST_MAIN(tst_UserPhotoConcurrency)
#include "tst_UserPhotoConcurrency.moc"
