// The skin loaded in the background, as the client's start-up loads it: the first reader of the
// skin waits until the load has ended and finds it complete, readers on other threads too; the
// embedded files are readable at once; a second start changes nothing for the readers.
#include <QFile>
#include <QtTest>

#include <atomic>
#include <thread>

#include "skin/Skin.h"
#include "skin/UiEnvironment.h"

class TestSkinBackgroundLoad : public QObject
{
    Q_OBJECT
private slots:
    void readersWaitForTheLoad();
};

void TestSkinBackgroundLoad::readersWaitForTheLoad()
{
    UiEnvironment::LoadDefaultSkinInBackground();
    // The style sheet is embedded with the skin: the caller can read it before the load ends.
    QVERIFY(QFile::exists(QStringLiteral(":/css/BorvStyleSheet.css")));
    std::atomic<int> otherKeys{-1};
    std::thread other([&] { otherKeys = GetSkinInstance()->GetKeyCount(0) > 0 ? 1 : 0; });
    const Skin *skin = GetSkinInstance();
    other.join();
    QCOMPARE(otherKeys.load(), 1);
    const Skin::LoadReport &report = skin->GetLoadReport();
    QVERIFY2(report.missing.isEmpty(), qPrintable(report.missing.join(QLatin1Char(' '))));
    QVERIFY(report.unreadable.isEmpty());
    // Every value is there for the first reader: a path of the loaded image file.
    QVERIFY(!skin->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::DIALOG_SHADOW).isEmpty());
    const QString before = skin->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::DIALOG_SHADOW);
    // Started again, the call returns and the readers keep the same skin and values (a second
    // load left waiting for itself would hang here).
    UiEnvironment::LoadDefaultSkinInBackground();
    QCOMPARE(GetSkinInstance(), skin);
    QCOMPARE(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::DIALOG_SHADOW), before);
}

QTEST_GUILESS_MAIN(TestSkinBackgroundLoad)
#include "tst_SkinBackgroundLoad.moc"
