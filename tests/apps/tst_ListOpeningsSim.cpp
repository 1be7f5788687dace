// Every list app of the main menu opened against the simulator as a user opens it (the main
// menu's icon and a desktop icon both create the window and show it), on a full-HD screen with no
// size of the user's: once its first loads have answered, it shows every row of its lists, or is
// as tall as the desktop lets it be, and lies on the desktop; and every category frame it shows
// is on its "all" entry, not on a filter of its own choosing.

#include <QAbstractItemView>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "AppOpeningSimSuite.h"
#include "common/WebApiIdle.h"
#include "desktop/BorvAppDefs.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "widget/category/BorvCategory.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/ListOpeningFit.h"

using TestSupport::kWaitMs;

namespace {

// The margin the window manager leaves around a window as tall as the desktop.
constexpr int kMargin = 10;

QString Describe(QAbstractItemView *view)
{
    return QStringLiteral("%1 \"%2\" in %3")
        .arg(QString::fromLatin1(view->metaObject()->className()), view->objectName(),
             QString::fromLatin1(view->parentWidget()->metaObject()->className()));
}

}  // namespace

class tst_ListOpeningsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void opensUnfilteredShowingItsRows_data();
    void opensUnfilteredShowingItsRows();

private:
    SimServer m_sim;
    QTemporaryDir m_home;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<BorvBaseWindow> m_app;
};

void tst_ListOpeningsSim::initTestCase()
{
    AppOpeningSimSuite::Start(m_sim, m_home, &m_dialog, QSize(1920, 1080));
}

void tst_ListOpeningsSim::cleanup()
{
    QVERIFY2(AppOpeningSimSuite::CloseApp(m_app), "the window stayed, or requests were still in flight");
}

void tst_ListOpeningsSim::cleanupTestCase()
{
    QVERIFY2(AppOpeningSimSuite::Stop(m_sim, &m_dialog), "requests still in flight at the end of the test");
}

void tst_ListOpeningsSim::opensUnfilteredShowingItsRows_data()
{
    QTest::addColumn<int>("appType");
    // The lists the simulator fills past a window's least height: 26 users, 16 archiving tasks,
    // 20 speakers, 8 cardholders, 9 I/O modules.
    QTest::newRow("User") << int(APP_USER);
    QTest::newRow("Hoardline") << int(APP_ARCHIVING);
    QTest::newRow("IP Speaker") << int(APP_IP_SPEAKER);
    QTest::newRow("door") << int(APP_AXIS_ACS_CTRLER);
    QTest::newRow("I/O Module") << int(APP_IO_MODULE);
    QTest::newRow("Smart Time Lapse") << int(APP_TIME_LAPSE);
    QTest::newRow("IP Camera") << int(APP_CAMERA);
    QTest::newRow("Recording") << int(APP_EVENT);
    QTest::newRow("Camera Group") << int(APP_CAMERA_GROUP);
    QTest::newRow("E-Map") << int(APP_EMAP);
    QTest::newRow("Snapshot") << int(APP_SNAPSHOT);
    QTest::newRow("Notification") << int(APP_NOTIFICATION);
    QTest::newRow("Log") << int(APP_LOG);
    QTest::newRow("System") << int(APP_SYSTEM);
    QTest::newRow("Action Rule") << int(APP_ACTION_RULE);
    QTest::newRow("Audio Pattern") << int(APP_AUDIO_PATTERN);
    QTest::newRow("Application Center") << int(APP_APP_CENTER);
    QTest::newRow("CMS") << int(APP_CMS);
    QTest::newRow("Client Management") << int(APP_CLIENT);
    QTest::newRow("Lumenbox") << int(APP_LMX);
    QTest::newRow("Transactions") << int(APP_TRANSACTIONS);
    QTest::newRow("Dual Authorization") << int(APP_DUAL_AUTH);
    QTest::newRow("Live Broadcast") << int(APP_YOUTUBE_LIVE);
}

void tst_ListOpeningsSim::opensUnfilteredShowingItsRows()
{
    QFETCH(int, appType);
    ScreenBaseIf *screen = m_dialog->GetScreen(0);
    m_app = AppOpeningSimSuite::CreateApp(m_dialog, appType);
    QVERIFY(m_app);
    m_app->Show(nullptr);
    QVERIFY(WebApiIdle::Wait());
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    QVERIFY(WebApiIdle::Wait());

    const QRect desktop = screen->GetDesktopRect();
    QVERIFY2(desktop.contains(m_app->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(m_app->x())
                                                                 .arg(m_app->y())
                                                                 .arg(m_app->width())
                                                                 .arg(m_app->height())));
    const bool full = m_app->height() >= desktop.height() - 2 * kMargin;
    const QList<QAbstractItemView *> lists = ListOpeningFit::ListsOf(m_app, true);
    for (QAbstractItemView *view : lists) {
        const int rows = ListOpeningFit::RowsHeight(view, QWIDGETSIZE_MAX);
        QVERIFY2(full || view->viewport()->height() >= rows,
                 qPrintable(QStringLiteral("%1: %2 px of %3 px of rows in a window %4 px high")
                                .arg(Describe(view))
                                .arg(view->viewport()->height())
                                .arg(rows)
                                .arg(m_app->height())));
    }
    // A central host's lists open on the host among its servers: a choice of server, no filter.
    for (BorvCategory *category : m_app->findChildren<BorvCategory *>()) {
        if (category->isVisible() && category->GetCurrentCateg() != QLatin1String("server")) {
            QVERIFY2(
                category->IsCurrentEntryAll(),
                qPrintable(QStringLiteral("opens on \"%1\" of \"%2\"")
                               .arg(QString::fromStdString(category->GetCurrentEntry()["entry"].asString()),
                                    category->GetCurrentCateg())));
        }
    }
}

QTEST_MAIN(tst_ListOpeningsSim)
#include "tst_ListOpeningsSim.moc"
