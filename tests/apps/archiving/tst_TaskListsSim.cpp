// The two task lists of a cache, archiving's and time lapse's, against the simulator: a sort
// chosen in either, for the host's tasks or for a recording server's, is kept for the user on the
// connected host (one "BORV.Vantory.Sort" "Set", never redirected to the recording server, whose
// sort data no sign-in reads), where the next list opened reads it. And both rows' storage texts
// alike, an empty path showing nothing.
#include <QPointer>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/archiving/ArchivingListDelegate.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "apps/archiving/ArchivingMain.h"
#include "apps/timelapse/TimeLapseTaskListDelegate.h"
#include "apps/timelapse/TimeLapseTaskListWidget.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "apps/timelapse/TimeLapseWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/ArchivingUtil.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvTickButton.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace TaskListsSimFile {

// Upper bound for each wait on the simulator's log. The waits poll and end as soon as the count
// fits, so only a failing test takes the full 10 seconds.
constexpr int kWaitMs = 10000;

}  // namespace TaskListsSimFile


class tst_TaskListsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sortKeptOnHost_data();
    void sortKeptOnHost();
    void storageText_data();
    void storageText();

private:
    // The list of an app window opened for a server.
    BorvTaskListWidget *OpenList(const QString &app, int crvId);
    // The "BORV.Vantory.Sort" "Set" calls since the test began: to the host, and redirected to
    // a recording server.
    QList<Json::Value> SortCalls(bool redirected);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    // Turns null by itself when the window is destroyed, so it never dangles between closing one
    // list and opening the next.
    QPointer<BorvAppWindow> m_window;
    // Index in the simulator's log where the running test begins. Entries before it belong to
    // earlier tests, the sign-in and the set-up, and SortCalls skips them.
    Json::ArrayIndex m_logFrom = 0;
};

void tst_TaskListsSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    // These singletons last for the whole run, while the dialog, the window manager and the app
    // factory are built anew for each test in init.
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_TaskListsSim::cleanupTestCase()
{
    // The notifier is stopped while the simulator still runs, and the simulator goes last.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_TaskListsSim::init()
{
    RecSimSession::SignIn(m_sim, "admin", false);
    // A check that fails inside a helper returns only from that helper, so the result has to be
    // asked for here before a dialog is built on a failed sign-in.
    if (QTest::currentTestFailed())
        return;
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    // Taken last, so that no call made by the sign-in or the set-up counts as one of the test's
    // own.
    m_logFrom = m_sim.Log().size();
}

void tst_TaskListsSim::cleanup()
{
    // Background work stops first, then the windows go, and the dialog that carried them is
    // deleted after them.
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Destroys at once what was handed to deleteLater, so that no widget of this test lives on
    // into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the window through the window manager and keeps it in m_window for the test to close.
// Returns null if no window came up or it is of another type, so callers check the result.
BorvTaskListWidget *tst_TaskListsSim::OpenList(const QString &app, int crvId)
{
    // Any name other than "archiving" opens time lapse.
    const bool archiving = app == QLatin1String("archiving");
    m_window = qobject_cast<BorvAppWindow *>(WindowMgr::GetInstance()->CreateApp(
        m_dialog->GetScreen(0), archiving ? APP_ARCHIVING : APP_TIME_LAPSE, crvId, nullptr));
    if (!m_window) {
        return nullptr;
    }
    m_window->resize(1000, 700);
    m_window->Show(nullptr);
    if (archiving) {
        auto *window = qobject_cast<ArchivingMain *>(m_window.data());
        return window ? window->GetListWidget() : nullptr;
    }
    auto *window = qobject_cast<TimeLapseWidget *>(m_window.data());
    return window ? window->GetTaskList() : nullptr;
}

// Reads the log afresh on each call, which lets a test poll it. A direct call names the sort API
// in the entry itself and must be a "Set"; a redirected one has the CMS API outside and the sort
// call in "webAPI", where any method counts.
QList<Json::Value> tst_TaskListsSim::SortCalls(bool redirected)
{
    QList<Json::Value> calls;
    const Json::Value log = m_sim.Log();
    for (Json::ArrayIndex i = m_logFrom; i < log.size(); ++i) {
        const Json::Value &entry = log[i];
        // A call without "webAPI" gives a null value here, so isObject is tested before the inner
        // API name is read.
        const Json::Value &inner = entry["params"]["webAPI"];
        if (!redirected && entry["api"].asString() == "BORV.Vantory.Sort" && entry["api_method"].asString() == "Set") {
            calls << entry["params"];
        } else if (redirected && entry["api"].asString() == "BORV.Vantory.CMS" && inner.isObject() &&
                   inner["api"].asString() == "BORV.Vantory.Sort") {
            calls << inner;
        }
    }
    return calls;
}

void tst_TaskListsSim::sortKeptOnHost_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<QString>("module");
    QTest::newRow("archiving, the host's tasks") << "archiving" << 0 << "archive_task";
    QTest::newRow("time lapse, the host's tasks") << "timelapse" << 0 << "timelapse_task";
    // The module name stays the same for server 3 as for the host, since the sort belongs to the
    // user and not to the server listed.
    QTest::newRow("time lapse, a recording server's tasks") << "timelapse" << 3 << "timelapse_task";
}

void tst_TaskListsSim::sortKeptOnHost()
{
    QFETCH(QString, app);
    QFETCH(int, crvId);
    QFETCH(QString, module);
    BorvTaskListWidget *list = OpenList(app, crvId);
    QVERIFY(list);
    // "Sort by" "Name", then "Descending", each once the host has the one before.
    list->GetMenuEntry(QStringLiteral("name"))->click();
    // The count runs from the start of the test, so the first click is awaited as 1 and the second
    // as 2.
    QTRY_COMPARE_WITH_TIMEOUT(SortCalls(false).size(), 1, TaskListsSimFile::kWaitMs);
    list->GetMenuEntry(QStringLiteral("desc"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(SortCalls(false).size(), 2, TaskListsSimFile::kWaitMs);
    // Field and direction travel in one string, so the second call must still carry the "name"
    // chosen by the first click.
    const Json::Value last = SortCalls(false).last();
    QCOMPARE(QString::fromStdString(last["moduleName"].asString()), module);
    QCOMPARE(QString::fromStdString(last["sortInfo"].asString()), QStringLiteral("name,desc"));
    // This matters most in the row with server 3, where the task list itself belongs to a
    // recording server.
    QVERIFY(SortCalls(true).isEmpty());
    // The next list opened takes the choice.
    m_window->close();
    WindowMgr::GetInstance()->CloseApp(m_window);
    // Carries out pending deletions before the second window opens, so that the closed one is not
    // still waiting to be destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BorvTaskListWidget *next = OpenList(app, crvId);
    QVERIFY(next);
    // Nothing was clicked in this list, so the value can only come from the sort kept earlier.
    QCOMPARE(next->GetSortInfo().GetString(), QStringLiteral("name,desc"));
}

void tst_TaskListsSim::storageText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    // The last part of the path is the name, and the brackets hold the volume and what lies
    // between: "backup" here, nothing for "/volume2/tl".
    QTest::newRow("a share of volume 1") << "/volume1/backup/taskA" << "taskA (Volume 1/backup)";
    QTest::newRow("a volume's top") << "/volume2/tl" << "tl (Volume 2)";
    QTest::newRow("no path") << "" << "";
}

void tst_TaskListsSim::storageText()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(path, ARCHIVING_ROLE_STORAGE_PATH);
    item->setData(path, TL_ROLE_STORAGE_PATH);
    // The model takes ownership of the item and deletes it when the test ends.
    model.appendRow(item);
    QCOMPARE(ArchivingListDelegate::GetStorageText(path), text);
    // Archiving's delegate takes the path itself, while time lapse's reads it from the model
    // index, so the item must carry it under the time lapse role.
    QCOMPARE(TimeLapseTaskListDelegate::GetStoragePath(model.index(0, 0)), text);
}

QTEST_MAIN(tst_TaskListsSim)
#include "tst_TaskListsSim.moc"
