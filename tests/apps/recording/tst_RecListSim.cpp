// The recording app end to end against the simulator's recording list (90 recordings of the
// host, newest first; the newest two still being recorded, every seventh locked): the window
// opened through the app registry with its tabs by privilege, the first page and the next one
// (the window of loaded rows, "limit" and "offset"), locking, unlocking and deleting selected and
// filtered recordings (paging never sent with a category command; nothing sent when the delete
// question is declined or closed), the question before downloading several, truncating, failed
// commands (the mask lifted, the closing rows read again), pushed recordings merged into the
// page without a page request (new, changed, deleted, a refresh of another source, bookmarks),
// a push before the first show ignored, a camera's desktop shortcut opening the app at that
// camera's recordings, and the other tabs' pages built when reached, placed, drawn, masking and
// helping as pages built with the window.

#include <QAbstractAnimation>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMovie>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <cmath>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/recording/RecAdvancedWidget.h"
#include "apps/recording/RecExportWidget.h"
#include "apps/recording/RecFilter.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecThumbnailDelegate.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording/RecWidget.h"
#include "apps/recording/mount/RecMountWidget.h"
#include "apps/recording/storage/RecStorageWidget.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/itemview/BorvMultiSelectResizableListView.h"
#include "widget/itemview/BorvSimpleFilterModel.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

namespace {

// The host's recordings all fit into the first request, which asks for 100 rows, so every row
// count after an opening follows from this number: 90 rows loaded, 50 shown on page 0, 90 - 50 =
// 40 on page 1, 89 loaded after one delete.
const int kHostRecordings = 90;

}  // namespace

// The simulator, the web API manager and the task queue are set up once for the whole run. The
// signed-in desktop with its window manager is built anew around each test by init() and
// cleanup(). Qt Test runs private slots as tests, so helpers belong in the plain private section
// below. Tests that compare two windows open and close both within one test function and set m_app
// and m_list themselves instead of calling Open().
class tst_RecListSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensWithTheFirstPage();
    void hintAndMaskMadeLate_data();
    void hintAndMaskMadeLate();
    void conditionBarMadeLate_data();
    void conditionBarMadeLate();
    void tabsByPrivilege_data();
    void tabsByPrivilege();
    void nextPage();
    void lockAndUnlockSelected();
    void deleteSelectedAsksFirst();
    void downloadOfSeveralAsksWithTheirSize();
    void filteredCommandsActOnTheEntry_data();
    void filteredCommandsActOnTheEntry();
    void truncate();
    void failedCommands_data();
    void failedCommands();
    void pushedChangesMergeWithoutAPageRequest();
    void pushedNewRecordingsTrimAndSlide_data();
    void pushedNewRecordingsTrimAndSlide();
    void pushedRefreshOfAnotherSourceIsIgnored();
    void pushedBookmarks();
    void pushBeforeTheFirstShowIsIgnored();
    void cameraShortcutOpensItsRecordings();
    void thumbnailViewMadeWhenChosen();
    void thumbnailsShowTheirStart();
    void menuRowsMadeLate_data();
    void menuRowsMadeLate();
    void conditionBarTabOrderAndResets_data();
    void conditionBarTabOrderAndResets();
    void categoryMenuActsWithoutTheRows();
    void tabPagesMadeWhenReached_data();
    void tabPagesMadeWhenReached();
    void screenshots();

private:
    // False when the sign-in failed a check; the dialog and the managers are then not built, and
    // cleanup() must cope with that.
    bool SignIn(const char *account);
    RecWidget *Open();
    // True when neither the category counts nor the page is being loaded, which does not tell
    // whether a command's reload has begun yet.
    bool Loaded() const;
    bool WaitLoaded();
    // Calls of "BORV.Vantory.Recording" of that method in the log, oldest first.
    QList<Json::Value> Requests(const char *method);
    // The recording as the simulator holds it, to check a command's effect apart from what the
    // window shows. It is a null value once the recording is deleted.
    Json::Value SimRecord(int id);
    QModelIndex Row(int recId) const;  // proxy index of a shown recording
    int ShownId(int row) const;
    // Ids of the first n shown rows that are neither locked nor still being recorded.
    QList<int> Plain(int n) const;
    void Select(const QList<int> &recIds);
    void Push(const QByteArray &body);
    BorvMsgWidget *VisibleBox() const;

    SimServer m_sim;
    // Owned here: made by SignIn() and deleted by cleanup(), after the window manager whose
    // windows stand on its screen.
    FakeMainDialog *m_dialog = nullptr;
    // A guarded pointer that turns null when the window is destroyed; tabPagesMadeWhenReached()
    // waits for just that before it opens its next window.
    QPointer<RecWidget> m_app;
    // A plain pointer into the window of m_app, so it dangles once that window is gone. Each test
    // that closes its window resets it at once, and Loaded() then answers false instead of
    // reaching into a destroyed widget.
    RecListWidget *m_list = nullptr;
};

namespace {

// The page of one of the recording window's tabs after the list (built by the call when not yet).
QWidget *RecWindowTabPage(RecWidget *app, int tab)
{
    // The numbers are tab positions. Callers pass 1 to 4; the list at 0 has no case of its own and
    // would end at the default together with 4.
    switch (tab) {
        case 1:
            return app->GetExportTab();
        case 2:
            return app->GetMountTab();
        case 3:
            return app->GetStorageTab();
        default:
            return app->GetAdvancedTab();
    }
}

// Indexed by tab position like RecWindowTabPage(), so the two orders must stay the same: position
// 3, the storage page, goes by the "Share" key.
const char *const kRecWindowTabKeys[] = {"BORV.VTRY.App.Event.List", "BORV.VTRY.App.Event.Export",
                                         "BORV.VTRY.App.Event.Mount", "BORV.VTRY.App.Event.Share",
                                         "BORV.VTRY.App.Event.Advanced"};

}  // namespace

// When a check fails here, Qt Test runs none of the tests. The simulator therefore has to be up
// before the singletons that every test shares are created.
void tst_RecListSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

// The push connection and the API manager go while the simulator still answers; the simulator
// stops last.
void tst_RecListSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Every test starts as the administrator. A test for another account calls cleanup() and SignIn()
// itself, so the pair must be repeatable within one test function.
void tst_RecListSim::init()
{
    QVERIFY(SignIn("admin"));
}

bool tst_RecListSim::SignIn(const char *account)
{
    RecSimSession::SignIn(m_sim, account, false);
    // The sign-in helper's checks end only the helper itself when they fail, so the failure is
    // picked up from the test's state before a desktop is built on it.
    if (QTest::currentTestFailed())
        return false;
    // A desktop with a single screen of 1400 x 900. The tests open their windows on GetScreen(0),
    // and the fixed size keeps geometry and pictures comparable between two windows.
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // The factory and the app registrations come before the window manager is first used, since
    // the tests open the recording app through it by its APP_EVENT id.
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    return true;
}

// Called by Qt Test after each test and by the tests that change the account in their middle, so
// it has to leave a state on which SignIn() can build again. What can still reach a window
// (message boxes, the task queue, the push connection) is ended first, then the window manager
// goes, and the dialog last.
void tst_RecListSim::cleanup()
{
    // The widget list is a copy taken before the loop, so closing a box does not disturb the
    // iteration.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            box->close();
    }
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    // Deleting a null pointer does nothing, so this also holds after a sign-in that failed before
    // the dialog was made.
    delete m_dialog;
    m_dialog = nullptr;
    m_list = nullptr;
}

// Counts and page are loaded separately, so both must be idle, and the list must have been
// activated. An empty list counts as loaded too; whoever needs rows asks for them in addition, as
// Open() does.
bool tst_RecListSim::Loaded() const
{
    return m_list && m_list->IsActivated() && !m_list->GetCategory()->IsLoading() && !m_list->GetStore()->IsLoading();
}

// Returns at once when nothing is loading. After a command it can therefore succeed before the
// reload has started, which is why tests also wait for a request count, a load signal or a changed
// row.
bool tst_RecListSim::WaitLoaded()
{
    return QTest::qWaitFor([this] { return Loaded(); }, kWaitMs);
}

// Sets m_app and m_list and returns null when no window came up or no row arrived in time, so
// callers write QVERIFY(Open()). It waits for at least one row and so cannot be used against a
// server without recordings; hintAndMaskMadeLate() opens its windows itself for that reason.
RecWidget *tst_RecListSim::Open()
{
    m_app = qobject_cast<RecWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
    if (!m_app)
        return nullptr;
    m_list = m_app->GetListTab();
    m_app->show();
    if (!QTest::qWaitFor([this] { return Loaded() && m_list->GetModel()->rowCount() > 0; }, kWaitMs))
        return nullptr;
    return m_app;
}

QList<Json::Value> tst_RecListSim::Requests(const char *method)
{
    // The whole log is read at each call. Tests compare absolute numbers, such as 2 "List" calls
    // after one change of page, and so rely on the log holding no calls of an earlier test.
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.Recording" && entry["api_method"].asString() == method)
            out << entry["params"];
    }
    return out;
}

Json::Value tst_RecListSim::SimRecord(int id)
{
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/reclist/state"));
    for (const Json::Value &record : state["data"]["events"]) {
        if (record["id"].asInt() == id)
            return record;
    }
    // Reading a member of a null value gives null again, and that reads as false. A recording that
    // is gone thus looks unlocked, so a deletion is checked with isNull() instead.
    return Json::Value();
}

// Searches the proxy, which holds only the rows of the current page: a recording that is loaded
// but lies on another page gives an invalid index. Data read through an invalid index is empty, so
// its flags read as false and its numbers as 0. Look the row up again after a reload or a push,
// because an index does not outlive a change of the model.
QModelIndex tst_RecListSim::Row(int recId) const
{
    BorvSimpleFilterModel *proxy = m_list->GetProxyModel();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        if (proxy->index(row, 0).data(REC_ROLE_ID).toInt() == recId)
            return proxy->index(row, 0);
    }
    return QModelIndex();
}

int tst_RecListSim::ShownId(int row) const
{
    return m_list->GetProxyModel()->index(row, 0).data(REC_ROLE_ID).toInt();
}

// Walks from the top, so with the newest two still being recorded the first id comes from the
// third shown row or a later one. The result is shorter than n when the page has too few such
// rows; callers check its size or take value(0), which is then 0 and matches no recording.
QList<int> tst_RecListSim::Plain(int n) const
{
    QList<int> ids;
    BorvSimpleFilterModel *proxy = m_list->GetProxyModel();
    for (int row = 0; row < proxy->rowCount() && ids.size() < n; ++row) {
        const QModelIndex index = proxy->index(row, 0);
        if (!index.data(REC_ROLE_LOCKED).toBool() && !index.data(REC_ROLE_RECORDING).toBool())
            ids << index.data(REC_ROLE_ID).toInt();
    }
    return ids;
}

// Works on whichever view is current, so it serves the list and the thumbnails alike. Each id must
// be on the shown page.
void tst_RecListSim::Select(const QList<int> &recIds)
{
    QAbstractItemView *view = m_list->GetCurrentView();
    // Opening selects the first row by itself. Without this clearing, that recording would be part
    // of every selection made here.
    view->clearSelection();
    for (int id : recIds) {
        QVERIFY2(Row(id).isValid(), qPrintable(QString::number(id)));
        // The flag adds to the selection, so several ids end up selected together; ClearAndSelect
        // would leave only the last one.
        view->selectionModel()->select(Row(id), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Brings the buttons up to date with the new selection right here, so the callers can check
    // their enabled state without waiting.
    m_list->SlotUpdateButtonStatus();
}

// The check covers only that the simulator took the order. The message reaches the list later over
// the push socket, so callers open that socket beforehand and then wait for the change they
// expect.
void tst_RecListSim::Push(const QByteArray &body)
{
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/reclist/push"), ParseJsonOk(body))["success"].asBool());
}

// Looks at all widgets, not only the top-level ones, so a box that sits inside another window is
// found too. The first visible one is returned, or null when none is open.
BorvMsgWidget *tst_RecListSim::VisibleBox() const
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// ---- Opening and paging ----------------------------------------------------------------------

// The thumbnail view is made when first chosen, after the page loaded: it shows what one made
// with the list shows, and its context menu offers the same entries, enabled alike.
// A recording's thumbnail is its camera at the recording's start: two recordings of one camera
// that start at other seconds of its clock show other pictures, the same second the same one.
void tst_RecListSim::thumbnailsShowTheirStart()
{
    QVERIFY(Open());
    // The source model is used instead of the proxy so that all loaded recordings are compared,
    // not just the 50 of the shown page.
    QStandardItemModel *model = m_list->GetModel();
    // Per camera (server and id), the picture of each second of its clock a recording starts at.
    QMap<QPair<int, int>, QMap<qint64, QImage>> shown;
    // Counts the comparisons between different seconds. Without the check at the end, the test
    // would pass on a fixture in which no such pair exists.
    int compared = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        if (picture.isNull())
            continue;
        // The server belongs to the key because a camera id alone is not unique across servers.
        const QPair<int, int> camera(index.data(REC_ROLE_PLAY_CRV_ID).toInt(), index.data(REC_ROLE_CAM_ID).toInt());
        // Only the second within the minute matters. Starts at 1735603205 and 1735606805 are an
        // hour apart and both give 5, so their pictures must be equal; a start at 1735603225 gives
        // 25 and must look different.
        const qint64 second = index.data(REC_ROLE_START_TIME).toLongLong() % 60;
        QMap<qint64, QImage> &pictures = shown[camera];
        const QImage image = picture.toImage();
        if (pictures.contains(second)) {
            QCOMPARE(image, pictures.value(second));
            continue;
        }
        // Each new second is held against all seconds already seen for that camera, so every pair
        // is compared once: three different seconds give 0 + 1 + 2 = 3 comparisons.
        for (auto other = pictures.cbegin(); other != pictures.cend(); ++other) {
            QVERIFY2(image != other.value(), qPrintable(QStringLiteral("camera %1: seconds %2 and %3")
                                                            .arg(camera.second)
                                                            .arg(second)
                                                            .arg(other.key())));
            ++compared;
        }
        pictures.insert(second, image);
    }
    QVERIFY2(compared > 0, "no two recordings of one camera start at other seconds");
}

void tst_RecListSim::thumbnailViewMadeWhenChosen()
{
    const auto shown = [this](bool madeFirst) {
        QStringList out;
        m_app = qobject_cast<RecWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
        if (!m_app)
            return out;
        m_list = m_app->GetListTab();
        // Asked before GetThumbnailView() is called below, because that getter makes the view when
        // there is none.
        out << QStringLiteral("made with the window: %1, loading animation: %2")
                   .arg(m_list->HasThumbnailView())
                   .arg(m_list->GetThumbnailDelegate()->GetLoadingMovie() != nullptr);
        if (madeFirst)
            m_list->GetThumbnailView();
        m_app->show();
        if (!QTest::qWaitFor([this] { return Loaded() && m_list->GetModel()->rowCount() > 0; }, kWaitMs))
            return out;
        m_list->SlotViewModeToggled(1);
        BorvThumbnailView *view = m_list->GetThumbnailView();
        // Delivers pending layout requests right away, so the sizes read next are final and do not
        // depend on how far the event loop has come.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        out << QStringLiteral("current %1, visible %2, %3x%4, rows %5, row %6")
                   .arg(m_list->GetCurrentView() == view)
                   .arg(view->isVisible())
                   .arg(view->width())
                   .arg(view->height())
                   .arg(view->model()->rowCount())
                   .arg(view->currentIndex().row());
        // The cells' loading animation: the small one, read and sized alike.
        QMovie *movie = m_list->GetThumbnailDelegate()->GetLoadingMovie();
        out << (movie ? QStringLiteral("animation %1, valid %2, %3x%4")
                            .arg(QFileInfo(movie->fileName()).fileName())
                            .arg(movie->isValid())
                            .arg(movie->currentPixmap().width())
                            .arg(movie->currentPixmap().height())
                      : QStringLiteral("no animation"));
        // The same row is selected in both windows, because the state of the menu entries depends
        // on the selection.
        view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        m_list->SlotUpdateButtonStatus();
        BorvContextMenu *menu = view->GetContextMenu();
        menu->UpdateActions();
        for (BorvAction *action : menu->GetItemColumn()->findChildren<BorvAction *>()) {
            out << QStringLiteral("%1 %2 %3").arg(action->GetText()).arg(action->IsShownOnOpen()).arg(action->isEnabled());
        }
        // Back to the list view before closing, so that both windows start from the same view
        // mode.
        m_list->SlotViewModeToggled(0);
        WindowMgr::GetInstance()->CloseApp(m_app);
        // A widget waiting for its deferred deletion goes now, so the first window is not still
        // around while the second one is being described.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_list = nullptr;
        return out;
    };
    const QStringList first = shown(true);
    QVERIFY(first.size() > 2);
    const QStringList late = shown(false);
    QCOMPARE(late.first(), QStringLiteral("made with the window: 0, loading animation: 0"));
    QCOMPARE(late.mid(1), first.mid(1));
    QVERIFY2(late.at(1).startsWith(QStringLiteral("current 1, visible 1")), qPrintable(late.at(1)));
    QVERIFY2(late.at(2).contains(QStringLiteral("valid 1")), qPrintable(late.at(2)));
}

// The condition bar made late (conditionBarMadeLate below), after loads, filters and clearings,
// also one with no filter applied: a bar made late shows, counts, sits and takes Tab as one made
// with the list.
void tst_RecListSim::conditionBarTabOrderAndResets_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("loaded") << QStringList();
    QTest::newRow("a filter applied") << QStringList{"filter"};
    QTest::newRow("a filter applied and cleared") << QStringList{"filter", "clear"};
    // No step here makes the bar, so in the late run it appears only when it is asked for at the
    // end. That is the latest it can be made.
    QTest::newRow("cleared with none applied, reloaded") << QStringList{"clear", "reload"};
    QTest::newRow("applied, cleared, applied again") << QStringList{"filter", "clear", "filter"};
}

void tst_RecListSim::conditionBarTabOrderAndResets()
{
    QFETCH(QStringList, steps);
    // QVERIFY returns without a value and so cannot be used inside the lambda, which returns a
    // list. Steps that ran out of time are collected here and checked after both runs.
    QStringList timeouts;  // steps whose wait ran out
    const auto shown = [&](bool madeFirst) {
        QStringList out;
        m_app = qobject_cast<RecWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
        if (!m_app)
            return out;
        m_list = m_app->GetListTab();
        // IsConditionBarMade() only asks. Calling GetConditionBar() to find out would make the bar
        // and spoil the late run.
        out << QStringLiteral("made with the list: %1").arg(m_list->IsConditionBarMade());
        if (madeFirst)
            m_list->GetConditionBar();
        m_app->show();
        if (!QTest::qWaitFor([this] { return Loaded() && m_list->GetModel()->rowCount() > 0; }, kWaitMs))
            return out;
        for (const QString &step : steps) {
            if (step == QLatin1String("filter")) {
                RecFilter *filter = m_list->GetFilter();
                filter->GetLockComboBox()->setCurrentIndex(0);
                // The condition counts only once its checkbox is ticked; choosing a value in the
                // combo box alone is not enough. SlotSetCondition() then applies it and starts a
                // load.
                filter->GetPanel()->GetFilterCheckbox(filter->GetLockComboBox())->setChecked(true);
                filter->SlotSetCondition();
                // In the late run the bar coming into being shows that the filter took effect. In
                // the other run it exists already, so there only the loading state is waited for.
                if (!QTest::qWaitFor([this] { return m_list->IsConditionBarMade() && Loaded(); }, kWaitMs))
                    timeouts << step;
            } else if (step == QLatin1String("clear")) {
                m_list->SetAsDefaultUi();
            } else if (step == QLatin1String("reload")) {
                m_list->SlotRefresh();
            }
            WaitLoaded();
        }
        // The one line that may differ between the runs: a bar made first always gives 1, one made
        // late gives 1 only if a filter step made it. It is therefore left out of the comparison
        // and checked separately.
        out << QStringLiteral("made after the steps: %1").arg(madeFirst || m_list->IsConditionBarMade());
        // From here on both windows have a bar, made now if no step did. The lines below must not
        // show which of the two it was.
        BorvConditionBar *bar = m_list->GetConditionBar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        out << QStringLiteral("hidden %1, results %2, conditions %3, at %4,%5 %6x%7")
                   .arg(bar->isHidden())
                   .arg(bar->GetResultNumber())
                   .arg(bar->GetConditionButtonCount())
                   .arg(bar->x())
                   .arg(bar->y())
                   .arg(bar->width())
                   .arg(bar->height());
        for (QLabel *label : bar->findChildren<QLabel *>())
            out << QStringLiteral("text '%1'").arg(label->text());
        // Tab order through the list's focusable widgets (the chain also runs through the
        // filter's panel, a window of its own).
        QStringList order;
        // The focus chain is a ring, so the walk ends when it is back at the list. Widgets that
        // take no focus or lie outside the list are passed over, and the bar's own buttons are
        // written under one common name so that their place in the order stands out.
        for (QWidget *widget = m_list->nextInFocusChain(); widget && widget != m_list;
             widget = widget->nextInFocusChain()) {
            if (widget->focusPolicy() == Qt::NoFocus || !m_list->isAncestorOf(widget))
                continue;
            order << (bar->isAncestorOf(widget) ? QStringLiteral("bar button")
                                                : QString::fromLatin1(widget->metaObject()->className()));
        }
        out << order.join(QLatin1Char(' '));
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_list = nullptr;
        return out;
    };
    const QStringList first = shown(true);
    QVERIFY(first.size() > 3);
    const QStringList late = shown(false);
    QVERIFY2(timeouts.isEmpty(), qPrintable(timeouts.join(QStringLiteral(", "))));
    QCOMPARE(late.first(), QStringLiteral("made with the list: 0"));
    QCOMPARE(late.mid(2), first.mid(2));
    // A boolean is written as 1 or 0. Clearing a filter hides the bar but does not unmake it, so
    // any "filter" among the steps gives 1, while the steps "clear" and "reload" give 0.
    QCOMPARE(late.at(1),
             QStringLiteral("made after the steps: %1").arg(steps.contains(QStringLiteral("filter"))));
    QVERIFY(late.last().contains(QStringLiteral("bar button")));
}

// The lock, delete and view menus' rows are made when their menu first opens or a row is asked
// for: after the same steps (the view switched by the view button's left part among them), rows
// made late word, show, enable, tick and draw as rows made with the list, the same view shows,
// and the context menus that follow them read alike either way.
void tst_RecListSim::menuRowsMadeLate_data()
{
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("loaded") << QByteArray("admin") << QStringList();
    QTest::newRow("a plain row selected") << QByteArray("admin") << QStringList{"select plain"};
    QTest::newRow("a locked row selected") << QByteArray("admin") << QStringList{"select locked"};
    QTest::newRow("filtered, a row selected") << QByteArray("admin") << QStringList{"filter", "select plain"};
    QTest::newRow("filtered, cleared, retranslated")
        << QByteArray("admin") << QStringList{"filter", "clear", "retranslate", "select locked"};
    QTest::newRow("camera category") << QByteArray("admin") << QStringList{"camera", "select plain"};
    QTest::newRow("server level and back")
        << QByteArray("admin") << QStringList{"camera", "server level", "entry level", "select plain"};
    QTest::newRow("category from a desktop shortcut")
        << QByteArray("admin") << QStringList{"shortcut camera"};
    QTest::newRow("viewer, a row selected") << QByteArray("viewer") << QStringList{"select plain"};
    QTest::newRow("thumbnails by the view button")
        << QByteArray("admin") << QStringList{"view button", "select plain"};
    QTest::newRow("view button twice, retranslated")
        << QByteArray("admin") << QStringList{"view button", "view button", "retranslate"};
}

void tst_RecListSim::menuRowsMadeLate()
{
    QFETCH(QByteArray, account);
    QFETCH(QStringList, steps);
    // init() has already signed in as the administrator, so that desktop is taken down before the
    // other account signs in.
    if (account != "admin") {
        cleanup();
        QVERIFY(SignIn(account.constData()));
    }
    // Names for GetControl(), which makes a row that does not exist yet. They are therefore looked
    // up only at the end of a run, after the steps and after each menu has been opened once.
    const QStringList rowNames{"lock",           "lockSelected",   "lockCategory",   "unlock",
                               "unlockSelected", "unlockCategory", "deleteSelected", "deleteCategory",
                               "deleteAll",      "date",           "camera",         "server",
                               "listView",       "thumbView"};
    QStringList timeouts;  // steps whose wait ran out
    const auto shown = [&](bool madeFirst) {
        QStringList out;
        m_app = qobject_cast<RecWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
        if (!m_app)
            return out;
        m_list = m_app->GetListTab();
        auto *lockMenu = qobject_cast<BorvMenuButton *>(m_list->GetControl(QStringLiteral("lockMenu")));
        auto *deleteMenu = qobject_cast<BorvMenuButton *>(m_list->GetControl(QStringLiteral("deleteMenu")));
        if (!lockMenu || !deleteMenu)
            return out;
        // A menu whose rows are still to be made must not report itself as empty. This line reads
        // "1 1" in both runs and is part of the full comparison at the end.
        out << QStringLiteral("menus hold rows %1 %2").arg(!lockMenu->IsEmpty()).arg(!deleteMenu->IsEmpty());
        // Asking for these rows before the window shows has the menus filled before the first
        // load, so every later step acts on rows that exist. In the late run the same steps pass
        // first and the rows have to catch up with them.
        if (madeFirst) {
            m_list->GetControl(QStringLiteral("deleteAll"));
            m_list->GetControl(QStringLiteral("date"));
        }
        m_app->show();
        if (!QTest::qWaitFor([this] { return Loaded() && m_list->GetModel()->rowCount() > 0; }, kWaitMs))
            return out;
        for (const QString &step : steps) {
            if (step == QLatin1String("select plain")) {
                Select(Plain(1));
            } else if (step == QLatin1String("select locked")) {
                BorvSimpleFilterModel *proxy = m_list->GetProxyModel();
                for (int row = 0; row < proxy->rowCount(); ++row) {
                    if (proxy->index(row, 0).data(REC_ROLE_LOCKED).toBool()) {
                        Select({proxy->index(row, 0).data(REC_ROLE_ID).toInt()});
                        break;
                    }
                }
            } else if (step == QLatin1String("filter")) {
                RecFilter *filter = m_list->GetFilter();
                filter->GetLockComboBox()->setCurrentIndex(0);
                filter->GetPanel()->GetFilterCheckbox(filter->GetLockComboBox())->setChecked(true);
                filter->SlotSetCondition();
                // GetConditionBar() makes the bar, so both runs have one from here on. How late
                // the bar itself is made is the subject of other tests; this one compares the
                // menus.
                if (!QTest::qWaitFor([this] { return !m_list->GetConditionBar()->isHidden() && Loaded(); },
                                     kWaitMs))
                    timeouts << step;
            } else if (step == QLatin1String("clear")) {
                m_list->SlotResultClose();
                if (!QTest::qWaitFor([this] { return m_list->GetConditionBar()->isHidden() && Loaded(); },
                                     kWaitMs))
                    timeouts << step;
            } else if (step == QLatin1String("retranslate")) {
                m_list->RetranslateUi();
            } else if (step == QLatin1String("server level")) {
                m_list->SlotChangeCurrentCateg(true);
            } else if (step == QLatin1String("entry level")) {
                m_list->SlotChangeCurrentCateg(false);
            } else if (step == QLatin1String("shortcut camera")) {
                m_list->SetCategoryType(QStringLiteral("evt_cam"), true);
            } else if (step == QLatin1String("camera")) {
                m_list->SlotModeCamera();
                if (!QTest::qWaitFor([this] { return Loaded(); }, kWaitMs))
                    timeouts << step;
            } else if (step == QLatin1String("view button")) {
                // The split button's left part, which steps the view.
                QWidget *button = m_list->GetControl(QStringLiteral("viewMenu"));
                // The position matters: without one the click goes to the button's centre. Four
                // pixels from the left edge at half the height hits the part that switches the
                // view.
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
            }
            WaitLoaded();
        }
        out << QStringLiteral("condition bar %1").arg(!m_list->GetConditionBar()->isHidden());
        out << QStringLiteral("category type %1").arg(m_list->GetCategoryType());
        auto *viewMenu = qobject_cast<BorvMenuButton *>(m_list->GetControl(QStringLiteral("viewMenu")));
        out << QStringLiteral("view %1 icon %2 menu checked %3")
                   .arg(QString::fromLatin1(m_list->GetCurrentView()->metaObject()->className()))
                   .arg(viewMenu->CurrentIconIndex())
                   .arg(viewMenu->isChecked());
        // The user opens each menu.
        for (BorvMenuButton *menu : {lockMenu, deleteMenu, viewMenu}) {
            out << QStringLiteral("menu enabled %1").arg(menu->isEnabled());
            menu->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            menu->GetMenu()->SlotHide();
        }
        for (const QString &name : rowNames) {
            auto *row = qobject_cast<QPushButton *>(m_list->GetControl(name));
            if (!row) {
                out << name + QStringLiteral(" missing");
                continue;
            }
            const QImage picture = row->grab().toImage();
            // The arguments fill the lowest number still free, not the next one in reading order.
            // After name and text have taken %1 and %2, the rest go to %3 through %9 in turn, so
            // the last argument, isChecked(), lands at %9 in the middle of the text. The checksum
            // at %8 stands for the row's pixels, so a row drawn differently makes the lists
            // differ.
            out << QStringLiteral("%1 \"%2\" enabled %3 checked %9 hidden %4 in %5 %6x%7 %8")
                       .arg(name, row->text())
                       .arg(row->isEnabled())
                       .arg(row->isHidden())
                       .arg(QString::fromLatin1(row->window()->metaObject()->className()))
                       .arg(row->sizeHint().width())
                       .arg(row->sizeHint().height())
                       .arg(QString::fromLatin1(
                           QCryptographicHash::hash(
                               QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                                          int(picture.sizeInBytes())),
                               QCryptographicHash::Md5)
                               .toHex()))
                       .arg(row->isChecked());
        }
        // The entries of these context menus follow the state of the menu rows, so they are read
        // after UpdateActions(), which brings them up to date as an opening would.
        for (BorvContextMenu *menu :
             {m_list->GetListView()->GetContextMenu(), m_list->GetCategory()->GetContextMenu()}) {
            menu->UpdateActions();
            for (BorvAction *action : menu->GetItemColumn()->findChildren<BorvAction *>())
                out << QStringLiteral("entry %1 %2 %3")
                           .arg(action->GetText())
                           .arg(action->IsShownOnOpen())
                           .arg(action->isEnabled());
        }
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_list = nullptr;
        return out;
    };
    const QStringList first = shown(true);
    // Rows alone give one line per name, so a list no longer than the names means that the run
    // ended early.
    QVERIFY(first.size() > rowNames.size());
    const QStringList late = shown(false);
    QVERIFY2(timeouts.isEmpty(), qPrintable(timeouts.join(QStringLiteral(", "))));
    // Nothing is left out here: all lines, the first included, must be the same whenever the rows
    // were made.
    QCOMPARE(late, first);
    QCOMPARE(first.first(), QStringLiteral("menus hold rows 1 1"));
    // The bar is shown only when a filter was applied and not cleared later: "filter" with "select
    // plain" gives 1, "filter" followed by "clear" gives 0.
    QCOMPARE(first.at(1),
             QStringLiteral("condition bar %1").arg(steps.contains("filter") && !steps.contains("clear")));
}

// The category's context menu locks, unlocks and deletes the entry while the menus' rows are
// not made yet.
void tst_RecListSim::categoryMenuActsWithoutTheRows()
{
    QVERIFY(Open());
    BorvContextMenu *menu = m_list->GetCategory()->GetContextMenu();
    // Sets the entries' state as an opening of the menu would, so the check that delete is enabled
    // sees the current category entry.
    menu->UpdateActions();
    BorvAction *deleteEntry = nullptr;
    // The entries are told apart by their text only, so the delete entry is looked up by the
    // wording of the language in use.
    for (BorvAction *action : menu->GetItemColumn()->findChildren<BorvAction *>()) {
        if (action->GetText() == StrTable::LoadStr(StrTable::vtry_common_common_delete))
            deleteEntry = action;
    }
    QVERIFY(deleteEntry);
    QVERIFY(deleteEntry->isEnabled());
    // No question has been asked in this window yet, so the box that appears after the click must
    // come from the menu entry.
    QVERIFY(!m_list->GetDeleteBox());
    deleteEntry->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_list->GetDeleteBox() && m_list->GetDeleteBox()->isVisible(), kWaitMs);
    // Answers the question by sending the box's own signal instead of clicking its button.
    emit m_list->GetDeleteBox()->SigNoClicked();
    QVERIFY(Requests("DeleteFilter").isEmpty());
}

// The empty server's hint and the page's loading layer are made when first shown or asked for:
// after the same loads, a list that made them late shows what one that made them at once shows.
void tst_RecListSim::hintAndMaskMadeLate_data()
{
    QTest::addColumn<bool>("emptyServer");
    QTest::newRow("recordings") << false;
    QTest::newRow("no recordings") << true;
}

void tst_RecListSim::hintAndMaskMadeLate()
{
    QFETCH(bool, emptyServer);
    if (emptyServer) {
        // Both openings are answered with nothing; the next test's sign-in clears what is left.
        Json::Value count;
        count["match"]["api"] = "BORV.Vantory.Recording";
        count["match"]["method"] = "CountByCategory";
        // Fifty answers are more than the two openings need, so no request of either run gets past
        // the script to the simulator's real recordings.
        count["count"] = 50;
        count["reply"] = ParseJsonOk(R"({"success":true,"data":{"date":{"-1":0},"evt_cam":{"-1":0},
            "server":{"-1":0},"total":0,"recCntTmstmp":1}})");
        // Copied from the count script: the API name and the number of answers stay, only the
        // method and the reply are replaced.
        Json::Value list = count;
        list["match"]["method"] = "List";
        list["reply"] = ParseJsonOk(R"({"success":true,"data":{"events":[],"total":0}})");
        QVERIFY(m_sim.Script(count));
        QVERIFY(m_sim.Script(list));
    }
    const auto shown = [&](bool madeFirst) {
        QStringList out;
        m_app = qobject_cast<RecWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
        if (!m_app)
            return out;
        m_list = m_app->GetListTab();
        if (madeFirst) {
            m_list->GetHintPanel();
            m_list->GetLoadingMask();
        }
        m_app->show();
        // Waits for the load and for the mask to lift, but not for rows as Open() does, because an
        // empty server never delivers any.
        if (!WaitLoaded() || !QTest::qWaitFor([this] { return !m_app->IsMasking(); }, kWaitMs))
            return out;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        out << QStringLiteral("rows %1, category shown %2").arg(m_list->GetModel()->rowCount()).arg(m_list->GetCategory()->isVisible());
        // In the late run with recordings nothing has needed the hint so far, so this getter is
        // what makes it. It must come out hidden, with the same size and text as one that was
        // there from the start.
        BorvHintPanel *hint = m_list->GetHintPanel();
        out << QStringLiteral("hint %1 %2 %3").arg(hint->isVisible()).arg(hint->width()).arg(hint->height())
            << hint->GetText();
        BorvLoadingMask *mask = m_list->GetLoadingMask();
        out << QStringLiteral("mask %1 over the page %2").arg(mask->isVisible()).arg(mask->parentWidget() == m_list->GetCategoryPage());
        // A load shows the layer over the page, as a list that made it at once does.
        m_list->SlotPageBtnClicked(PAGEBAR_BTN_NEXT);
        out << QStringLiteral("loading: mask %1 %2").arg(mask->isVisible()).arg(mask->geometry() == m_list->GetCategoryPage()->rect());
        // Lets the load that was just started end before its window is closed.
        WaitLoaded();
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_list = nullptr;
        return out;
    };
    const QStringList first = shown(true);
    // A complete run gives five lines: rows, hint, hint text, mask and mask while loading.
    QVERIFY(first.size() > 4);
    QCOMPARE(shown(false), first);
    QVERIFY2(first.at(1).startsWith(emptyServer ? QStringLiteral("hint 1") : QStringLiteral("hint 0")), qPrintable(first.at(1)));
}

// The filter's condition bar is made when a filter first applies or it is asked for: after the
// same filters, clearings and refreshes, a list that made it late shows, counts and places it,
// words its category rows and sizes its category as one that had it at once.
void tst_RecListSim::conditionBarMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("never filtered") << QStringList{"refresh"};
    QTest::newRow("filtered") << QStringList{"filter"};
    QTest::newRow("filtered, refreshed") << QStringList{"filter", "refresh"};
    QTest::newRow("filtered, cleared") << QStringList{"filter", "clear"};
    QTest::newRow("filtered, closed by the bar") << QStringList{"filter", "close"};
    QTest::newRow("cleared before any filter, then filtered") << QStringList{"clear", "filter"};
    QTest::newRow("filtered, cleared, filtered, retranslated")
        << QStringList{"filter", "clear", "filter", "retranslate"};
}

void tst_RecListSim::conditionBarMadeLate()
{
    QFETCH(QStringList, steps);
    // Asks whether the bar exists before using the getter, which would otherwise make it in the
    // run that has to do without.
    const auto barShown = [this] {
        return m_list->IsConditionBarMade() && !m_list->GetConditionBar()->isHidden();
    };
    const auto shown = [&](bool madeFirst) {
        QStringList out;
        m_app = qobject_cast<RecWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
        if (!m_app)
            return out;
        m_list = m_app->GetListTab();
        if (madeFirst)
            m_list->GetConditionBar();
        m_app->show();
        if (!QTest::qWaitFor([this] { return Loaded() && m_list->GetModel()->rowCount() > 0; }, kWaitMs))
            return out;
        // Written only in the case that must not occur. The first run never writes this line, so
        // its presence makes the two lists differ and the comparison fail; the check after the
        // steps works the same way.
        if (!madeFirst && m_list->IsConditionBarMade())
            out << QStringLiteral("made with the list");
        // Stays true after a clearing, because a bar once made is kept and only hidden.
        bool filtered = false;
        for (const QString &step : steps) {
            // Set up before the step so that its load cannot be missed. Loaded() alone would not
            // do: it can still be true from the previous load when the step returns.
            QSignalSpy loaded(m_list->GetStore().data(), &BorvWebApiStore::SigLoad);
            bool reloads = true;
            if (step == QLatin1String("filter")) {
                RecFilter *filter = m_list->GetFilter();
                filter->GetLockComboBox()->setCurrentIndex(0);
                filter->GetPanel()->GetFilterCheckbox(filter->GetLockComboBox())->setChecked(true);
                filter->SlotSetCondition();
                filtered = true;
            } else if (step == QLatin1String("clear")) {
                // Closing the result reloads the list only while the bar is shown. For the steps
                // "clear", "filter" the first one sends nothing, and waiting for a load would run
                // into the time limit.
                reloads = barShown();
                m_list->SlotResultClose();
            } else if (step == QLatin1String("close")) {
                // Takes the way of the bar's own close button, where "clear" calls the list's slot
                // directly.
                emit m_list->GetConditionBar()->SigConditionBarClosed();
            } else if (step == QLatin1String("refresh")) {
                m_list->SilentRefresh();
            } else if (step == QLatin1String("retranslate")) {
                m_list->RetranslateUi();
                reloads = false;
            }
            if (reloads && !QTest::qWaitFor([&] { return loaded.count() > 0 && Loaded(); }, kWaitMs))
                out << QStringLiteral("no reload after %1").arg(step);
            WaitLoaded();
        }
        if (!madeFirst && m_list->IsConditionBarMade() != filtered)
            out << QStringLiteral("made %1 with filtered %2").arg(m_list->IsConditionBarMade()).arg(filtered);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        BorvConditionBar *bar = m_list->GetConditionBar();
        // Sent a second time because the getter in between may have made the bar, which asks for a
        // layout of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        out << QStringLiteral("rows %1 total %2")
                   .arg(m_list->GetModel()->rowCount())
                   .arg(bar->GetResultNumber());
        // The bar's index in the list's layout, so a bar inserted late has to take the very place
        // of one made with the list.
        out << QStringLiteral("bar shown %1 conditions %2 below the buttons %3")
                   .arg(bar->isVisible())
                   .arg(bar->GetConditionButtonCount())
                   .arg(m_list->layout()->indexOf(bar));
        // Position and picture are compared only for a shown bar; a hidden one has no meaningful
        // place.
        if (bar->isVisible()) {
            const QImage picture = bar->grab().toImage();
            out << QStringLiteral("bar at %1,%2 %3x%4 %5")
                       .arg(bar->x())
                       .arg(bar->y())
                       .arg(bar->width())
                       .arg(bar->height())
                       .arg(QString::fromLatin1(
                           QCryptographicHash::hash(
                               QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                                          int(picture.sizeInBytes())),
                               QCryptographicHash::Md5)
                               .toHex()));
        }
        const QRect categ = m_list->GetCategory()->geometry();
        out << QStringLiteral("category at %1,%2 %3x%4 shown %5")
                   .arg(categ.x())
                   .arg(categ.y())
                   .arg(categ.width())
                   .arg(categ.height())
                   .arg(m_list->GetCategory()->isVisible());
        if (auto *row = qobject_cast<QPushButton *>(m_list->GetControl(QStringLiteral("deleteCategory"))))
            out << row->text();
        auto *lockMenu = m_list->GetControl(QStringLiteral("lockMenu"));
        out << QStringLiteral("lock menu enabled %1").arg(lockMenu && lockMenu->isEnabled());
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_list = nullptr;
        return out;
    };
    const QStringList first = shown(true);
    QVERIFY(first.size() > 4);
    QCOMPARE(shown(false), first);
    // The last filter step must come after the last step that removed it; an absent step counts as
    // -1. For "filter", "clear", "filter", "retranslate" this is 2 > max(1, -1), so the bar is
    // shown. For "filter", "close" it is 0 > 1 and for "refresh" alone -1 > -1, so it is not.
    const bool filteredAtEnd =
        steps.lastIndexOf(QStringLiteral("filter")) >
        qMax(steps.lastIndexOf(QStringLiteral("clear")), steps.lastIndexOf(QStringLiteral("close")));
    QVERIFY2(first.at(1).startsWith(QStringLiteral("bar shown %1").arg(filteredAtEnd)),
             qPrintable(first.at(1)));
}

void tst_RecListSim::opensWithTheFirstPage()
{
    QVERIFY(Open());
    QCOMPARE(m_app->GetAppTitle(), QStringLiteral("Recording"));
    QVERIFY(!Requests("CountByCategory").isEmpty());
    const QList<Json::Value> lists = Requests("List");
    // Opening must load the page exactly once, not once for the counts and again for the selected
    // category entry.
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first()["limit"].asInt(), 100);
    QCOMPARE(lists.first()["offset"].asInt(), 0);
    QCOMPARE(lists.first()["evtSrcType"].asInt(), 1);
    QVERIFY(lists.first()["blIncludeSnapshot"].asBool());
    // Page 0 holds itself and the page after it; 50 rows are shown, newest first.
    QCOMPARE(m_list->GetModel()->rowCount(), kHostRecordings);
    QCOMPARE(m_list->GetProxyModel()->rowCount(), 50);
    // The index from recording id to row must have one entry per loaded row; a duplicate or a
    // leftover entry would make the two sizes differ.
    QCOMPARE(m_list->GetItemIndex().size(), kHostRecordings);
    QVERIFY(ShownId(0) > ShownId(1));
    QCOMPARE(m_list->GetCategory()->GetTotalCount(), kHostRecordings);
    QCOMPARE(m_list->GetCurrentEntryCount(), kHostRecordings);
    QVERIFY(!m_list->GetHintPanel()->isVisible());
    // The first row is selected; it is being recorded, so only a truncate is offered for it.
    QCOMPARE(m_list->GetSelectedIndexes().size(), 1);
    QVERIFY(m_list->GetControl("truncate")->isEnabled());
    QVERIFY(!m_list->GetControl("lockSelected")->isEnabled());
}

void tst_RecListSim::tabsByPrivilege_data()
{
    QTest::addColumn<QByteArray>("account");
    QTest::addColumn<QList<bool>>("enabled");
    // One value per tab in the tabs' order: list, export, mount, storage, advanced.
    QTest::newRow("administrator") << QByteArray("admin") << QList<bool>{true, true, true, true, true};
    QTest::newRow("viewer") << QByteArray("viewer") << QList<bool>{true, false, false, false, false};
}

void tst_RecListSim::tabsByPrivilege()
{
    QFETCH(QByteArray, account);
    QFETCH(QList<bool>, enabled);
    if (account != "admin") {
        cleanup();
        QVERIFY(SignIn(account.constData()));
    }
    QVERIFY(Open());
    BorvTabWidget *tabs = m_app->GetTabWidget();
    // The viewer has five tabs as well: tabs without the privilege are disabled, not taken out, so
    // their positions do not depend on the account.
    QCOMPARE(tabs->count(), 5);
    QList<bool> got;
    for (int i = 0; i < tabs->count(); ++i)
        got << tabs->isTabEnabled(i);
    QCOMPARE(got, enabled);
    QCOMPARE(tabs->widget(0), static_cast<QWidget *>(m_list));
}

void tst_RecListSim::nextPage()
{
    QVERIFY(Open());
    const int firstOfNext = m_list->GetProxyModel()->index(0, 0).data(REC_ROLE_ID).toInt() - 0;
    // The page is set first and the slot called next, as the slot loads for the page that is
    // current.
    m_list->GetCategoryPage()->SetCurrentPage(1);
    m_list->SlotPageBtnClicked(PAGEBAR_BTN_NEXT);
    QTRY_COMPARE_WITH_TIMEOUT(Requests("List").size(), 2, kWaitMs);
    QVERIFY(WaitLoaded());
    const Json::Value params = Requests("List").last();
    // The window of loaded rows reaches from the page before to the page after the current one.
    // Page 1 needs pages 0 to 2, that is 3 x 50 = 150 rows from offset 0; page 0 has none before
    // it and asks for 2 x 50 = 100.
    QCOMPARE(params["limit"].asInt(), 150);
    QCOMPARE(params["offset"].asInt(), 0);
    // Rows 50 to 89 of the host's recordings, the page before kept above them.
    QCOMPARE(m_list->GetModel()->rowCount(), kHostRecordings);
    QCOMPARE(m_list->GetProxyModel()->rowCount(), kHostRecordings - 50);
    // The first shown row is the 51st loaded one. Ids fall from the newest recording on, so it is
    // also smaller than the first id of page 0.
    QCOMPARE(ShownId(0), m_list->GetModel()->index(50, 0).data(REC_ROLE_ID).toInt());
    QVERIFY(ShownId(0) < firstOfNext);
}

// ---- Commands -----------------------------------------------------------------------------

void tst_RecListSim::lockAndUnlockSelected()
{
    QVERIFY(Open());
    const QList<int> plain = Plain(2);
    QCOMPARE(plain.size(), 2);
    const int a = plain.at(0);
    const int b = plain.at(1);
    Select({a, b});
    QVERIFY(m_list->GetControl("lockSelected")->isEnabled());
    // Watches from before the command, as the mask has to be asked for within the call, before any
    // answer can arrive.
    QSignalSpy mask(m_list, &RecListWidget::SigMaskAll);
    m_list->SlotLockSelected();
    QCOMPARE(mask.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Requests("Lock").size(), 1, kWaitMs);
    const Json::Value sent = Requests("Lock").first();
    QCOMPARE(sent["idList"].size(), 2u);
    QCOMPARE(sent["idList"][0]["crvId"].asString(), std::string("0"));
    // The id goes out as text with a prefix: recording 3100 of the host is sent as "0:3100".
    QCOMPARE(sent["idList"][0]["id"].asString(), "0:" + std::to_string(a));
    QVERIFY(!sent.isMember("limit") && !sent.isMember("offset"));
    // The success reloads counts and page and keeps the two selected.
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() >= 2 && Loaded(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Row(a).data(REC_ROLE_LOCKED).toBool(), kWaitMs);
    // The window alone could show a lock that the server never stored, so both recordings are also
    // checked in the simulator's state.
    QVERIFY2(SimRecord(a)["archived"].asBool() && SimRecord(b)["archived"].asBool(),
             qPrintable(QString::number(a)));
    QCOMPARE(m_list->GetSelectedIndexes().size(), 2);
    QVERIFY(!m_app->IsMasking());
    // Both locked: no delete of the selection, unlock offered.
    QVERIFY(!m_list->GetControl("deleteSelected")->isEnabled());
    QVERIFY(m_list->GetControl("unlockSelected")->isEnabled());
    m_list->SlotUnlockSelected();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("UnLock").size(), 1, kWaitMs);
    // No new selection is made for the unlock: it works on the two rows that stayed selected over
    // the reload. The server's state is waited for first, then the reloaded row.
    QTRY_VERIFY_WITH_TIMEOUT(!SimRecord(a)["archived"].asBool(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Loaded() && !Row(a).data(REC_ROLE_LOCKED).toBool(), kWaitMs);
}

void tst_RecListSim::deleteSelectedAsksFirst()
{
    QVERIFY(Open());
    const int id = Plain(1).value(0);
    Select({id});
    // Declined, then closed from the header: nothing is sent.
    m_list->SlotDeleteSelected();
    QVERIFY(m_list->GetDeleteBox() && m_list->GetDeleteBox()->isVisible());
    emit m_list->GetDeleteBox()->SigNoClicked();
    QVERIFY(!m_list->GetDeleteBox()->isVisible());
    m_list->SlotDeleteAll();
    emit m_list->GetDeleteBox()->SigCloseClicked();
    QVERIFY(!m_list->GetDeleteBox()->isVisible());
    // A request could still be on its way right after the questions are closed. Only when the web
    // API is idle does an empty log prove that neither delete was sent.
    QVERIFY(WebApiIdle::Wait());
    QVERIFY(Requests("DeleteMulti").isEmpty() && Requests("DeleteAll").isEmpty());
    // Accepted.
    m_list->SlotDeleteSelected();
    emit m_list->GetDeleteBox()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("DeleteMulti").size(), 1, kWaitMs);
    QCOMPARE(Requests("DeleteMulti").first()["idList"][0]["id"].asString(), "0:" + std::to_string(id));
    // The index is keyed by server, recording and archive id, built here as (0, id, 0) for a
    // recording of the host.
    QTRY_VERIFY_WITH_TIMEOUT(Loaded() && !m_list->GetItemIndex().contains(RecUtils::GetRecUniqueId(0, id, 0)), kWaitMs);
    QVERIFY(SimRecord(id).isNull());
    // All 90 recordings were loaded before, so the reload brings 89 and no row moves up from
    // outside the window.
    QCOMPARE(m_list->GetModel()->rowCount(), kHostRecordings - 1);
}

void tst_RecListSim::downloadOfSeveralAsksWithTheirSize()
{
    QVERIFY(Open());
    const QList<int> ids = Plain(3);
    Select(ids);
    double megabytes = 0;
    for (int id : ids)
        megabytes += std::floor(Row(id).data(REC_ROLE_SIZE).toDouble() + 0.5);
    QVERIFY(megabytes > 0);
    m_list->SlotDownload();
    // The question is asked within the call, without a request, so the box is looked for at once.
    BorvMsgWidget *box = VisibleBox();
    QVERIFY(box);
    // The angle brackets belong to the markup around the sentence. They tie the match to the
    // complete text, so "13 files" does not pass for "3 files".
    QVERIFY2(box->GetMsgLabel()->text().contains(
                 QStringLiteral(">3 files (%1MB) will be downloaded. Do you want to continue?<").arg(int(megabytes))),
             qPrintable(box->GetMsgLabel()->text()));
    QCOMPARE(box->GetBtnType(), MSG_BTNS_YES_NO);
    box->close();
}

void tst_RecListSim::filteredCommandsActOnTheEntry_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("method");
    QTest::newRow("lock the camera") << "lock" << "LockFilter";
    QTest::newRow("unlock the camera") << "unlock" << "UnLockFilter";
    QTest::newRow("delete the camera") << "delete" << "DeleteFilter";
}

void tst_RecListSim::filteredCommandsActOnTheEntry()
{
    QFETCH(QString, command);
    QFETCH(QString, method);
    QVERIFY(Open());
    m_list->SlotModeCamera();
    // Grouping by camera asks for the counts again. The entry can be selected only when they have
    // arrived, so the second count request is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(Requests("CountByCategory").size() >= 2 && Loaded(), kWaitMs);
    QVERIFY(!m_list->GetCategory()->ManualSelectEntry(QStringLiteral("00000000002")));
    // The last "List" call must carry the camera, otherwise the command below would still act on
    // the entry selected before.
    QTRY_VERIFY_WITH_TIMEOUT(Loaded() && Requests("List").last()["cameraIds"].asString() == "2", kWaitMs);
    const int before = m_list->GetCurrentEntryCount();
    QVERIFY(before > 0);
    if (command == QLatin1String("lock"))
        m_list->SlotLockFiltered();
    else if (command == QLatin1String("unlock"))
        m_list->SlotUnlockFiltered();
    else {
        m_list->SlotDeleteFiltered();
        // Only deleting asks a question first; locking and unlocking a category entry are sent at
        // once.
        emit m_list->GetDeleteBox()->SigYesClicked();
    }
    QTRY_COMPARE_WITH_TIMEOUT(Requests(method.toLatin1().constData()).size(), 1, kWaitMs);
    const Json::Value sent = Requests(method.toLatin1().constData()).first();
    QCOMPARE(sent["cameraIds"].asString(), std::string("2"));
    QVERIFY2(!sent.isMember("limit") && !sent.isMember("offset"), VTRYJson::Write(sent).c_str());
    // The reload after the command has to stay on the camera and not fall back to all recordings.
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").last()["cameraIds"].asString() == "2" && Loaded(), kWaitMs);
    int locked = 0;
    int all = 0;
    // Counted in the simulator's state, because the command must reach all finished recordings of
    // the camera on the host, whether or not the window has loaded them.
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/reclist/state"));
    for (const Json::Value &record : state["data"]["events"]) {
        // A recording still being written is not locked.
        if (record["cameraId"].asInt() != 2 || record["mountId"].asInt() != 0 || record["archId"].asInt() != 0 ||
            record["recording"].asBool())
            continue;
        ++all;
        locked += record["archived"].asBool() ? 1 : 0;
    }
    // Keeps the lock check from passing on nothing, as 0 locked of 0. After a delete none may be
    // left, when the camera had no locked recording.
    QVERIFY(all > 0 || command == QLatin1String("delete"));
    if (command == QLatin1String("lock")) {
        QCOMPARE(locked, all);
    } else if (command == QLatin1String("unlock")) {
        QCOMPARE(locked, 0);
    } else {
        // Locked recordings stay; every other one of the camera is gone, not only a page.
        QCOMPARE(all, locked);
        QTRY_COMPARE_WITH_TIMEOUT(m_list->GetCurrentEntryCount(), locked, kWaitMs);
    }
}

void tst_RecListSim::truncate()
{
    QVERIFY(Open());
    // The top row is the newest recording and still being recorded; only such a one can be
    // truncated.
    const int id = ShownId(0);
    QVERIFY(Row(id).data(REC_ROLE_RECORDING).toBool());
    Select({id});
    QVERIFY(m_list->GetControl("truncate")->isEnabled());
    QSignalSpy mask(m_list, &RecListWidget::SigMaskAll);
    m_list->SlotTruncate();
    // The row shows the closing state at once; no mask.
    QCOMPARE(Row(id).data(REC_ROLE_REC_MODE).toInt(), -1);
    QCOMPARE(Row(id).data(REC_ROLE_STATUS_FLAGS).toInt(), 1);
    QCOMPARE(mask.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Requests("Trunc").size(), 1, kWaitMs);
    // The reload replaces the row, so it is looked up again at each try and must exist before its
    // state counts.
    QTRY_VERIFY_WITH_TIMEOUT(Loaded() && Row(id).isValid() && !Row(id).data(REC_ROLE_RECORDING).toBool(), kWaitMs);
    QVERIFY(Row(id).data(REC_ROLE_REC_MODE).toInt() != -1);
}

void tst_RecListSim::failedCommands_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("lock") << "Lock";
    QTest::newRow("delete") << "DeleteMulti";
    QTest::newRow("truncate") << "Trunc";
}

void tst_RecListSim::failedCommands()
{
    QFETCH(QString, method);
    QVERIFY(Open());
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Recording";
    script["match"]["method"] = method.toStdString();
    script["reply"] = ParseJsonOk(R"({"success":false,"error":{"code":105}})");
    QVERIFY(m_sim.Script(script));
    // Truncating needs a recording that is still running, locking and deleting need one that is
    // neither running nor locked.
    const int id = method == QLatin1String("Trunc") ? ShownId(0) : Plain(1).value(0);
    Select({id});
    const int lists = Requests("List").size();
    if (method == QLatin1String("Lock")) {
        m_list->SlotLockSelected();
    } else if (method == QLatin1String("DeleteMulti")) {
        m_list->SlotDeleteSelected();
        emit m_list->GetDeleteBox()->SigYesClicked();
    } else {
        m_list->SlotTruncate();
        QCOMPARE(Row(id).data(REC_ROLE_REC_MODE).toInt(), -1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(VisibleBox() != nullptr, kWaitMs);
    // The server's error text, with the window's mask already lifted.
    QVERIFY(!VisibleBox()->GetMsgLabel()->text().isEmpty());
    QVERIFY(!m_app->IsMasking());
    // No request may be left noted as pending, although the command ended in an error.
    QCOMPARE(m_list->GetPendingRequestId(), 0);
    if (method == QLatin1String("Trunc")) {
        // The rows marked closing are read again.
        QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() > lists && Loaded(), kWaitMs);
        QVERIFY(Row(id).data(REC_ROLE_REC_MODE).toInt() != -1);
    } else {
        // Failed lock and delete commands changed nothing in the rows, so the page is not read
        // again. The wait makes sure that a late reload would be in the log before the numbers are
        // compared.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(Requests("List").size(), lists);
        QVERIFY(Row(id).isValid());
    }
}

// ---- Push updates -------------------------------------------------------------------------

void tst_RecListSim::pushedChangesMergeWithoutAPageRequest()
{
    QVERIFY(Open());
    // Opened after the first load, so each change seen from here on comes from a push of this
    // test.
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    const int lists = Requests("List").size();
    const int total = m_list->GetCurrentEntryCount();
    // The last of the 50 rows on the page, used as a marker: one new recording pushes it out, one
    // deletion brings it back.
    const int lastShown = ShownId(49);

    // A new recording enters as the first row; the 50th shown row leaves the page.
    Push(R"({"new": {"cameraId": 1}})");
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), kHostRecordings + 1, kWaitMs);
    const int added = m_list->GetModel()->index(0, 0).data(REC_ROLE_ID).toInt();
    QCOMPARE(ShownId(0), added);
    QCOMPARE(m_list->GetProxyModel()->rowCount(), 50);
    QVERIFY(!Row(lastShown).isValid());
    QCOMPARE(m_list->GetItemIndex().size(), m_list->GetModel()->rowCount());
    // The entry's count is updated apart from the rows, so it gets a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetCurrentEntryCount(), total + 1, kWaitMs);

    // A changed recording is refilled in place.
    const int changed = Plain(1).value(0);
    Push(QStringLiteral(R"({"change": {"id": %1, "archived": true}})").arg(changed).toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(Row(changed).data(REC_ROLE_LOCKED).toBool(), kWaitMs);

    // A deleted one leaves; the page is filled from the rows kept after it.
    const int removed = Plain(2).value(1);
    Push(QStringLiteral(R"({"delete": %1})").arg(removed).toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(!Row(removed).isValid(), kWaitMs);
    QCOMPARE(m_list->GetProxyModel()->rowCount(), 50);
    // One row came in above the marker and one was taken out above it, so it is back at the 50th
    // place.
    QVERIFY(Row(lastShown).isValid());
    QCOMPARE(m_list->GetItemIndex().size(), m_list->GetModel()->rowCount());

    // A recording of another mode than the filter's is not merged.
    QCOMPARE(Requests("List").size(), lists);
}

void tst_RecListSim::pushedNewRecordingsTrimAndSlide_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("burst");
    QTest::addColumn<int>("rows");  // loaded rows afterwards
    QTest::addColumn<int>("firstShown");  // model row of the first shown row afterwards (-1: a pushed one)
    QTest::addColumn<int>("shown");
    // Page 0 keeps 100 rows at most: the oldest loaded rows leave.
    QTest::newRow("page 0, burst of 12") << 0 << 12 << 100 << -1 << 50;
    // Elsewhere a new recording is not loaded: the page slides up by one row per recording.
    QTest::newRow("page 1, two new") << 1 << 2 << kHostRecordings << 48 << kHostRecordings - 48;
}

void tst_RecListSim::pushedNewRecordingsTrimAndSlide()
{
    QFETCH(int, page);
    QFETCH(int, burst);
    QFETCH(int, rows);
    QFETCH(int, firstShown);
    QFETCH(int, shown);
    QVERIFY(Open());
    if (page != 0) {
        m_list->GetCategoryPage()->SetCurrentPage(page);
        m_list->SlotPageBtnClicked(PAGEBAR_BTN_NEXT);
        QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() == 2 && Loaded(), kWaitMs);
    }
    // Read before the push. On page 1 the loaded rows keep their places, so the recording at this
    // model row is the one the page must start with afterwards; for page 0 the value is not used.
    const int expectedFirst = firstShown >= 0 ? m_list->GetModel()->index(firstShown, 0).data(REC_ROLE_ID).toInt() : 0;
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    const int lists = Requests("List").size();
    Push(QStringLiteral(R"({"new": {"cameraId": 2}, "burst": %1})").arg(burst).toUtf8());
    // The fixture's ids end at 3128: a larger one is a pushed recording.
    QTRY_VERIFY_WITH_TIMEOUT(m_list->GetProxyModel()->rowCount() == shown &&
                                 (firstShown >= 0 ? ShownId(0) == expectedFirst : ShownId(0) > 3128),
                             kWaitMs);
    QCOMPARE(m_list->GetModel()->rowCount(), rows);
    QCOMPARE(m_list->GetItemIndex().size(), rows);
    QCOMPARE(Requests("List").size(), lists);
}

void tst_RecListSim::pushedRefreshOfAnotherSourceIsIgnored()
{
    QVERIFY(Open());
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    const int lists = Requests("List").size();
    // The list handles a push as the notifier hands it over: once the message is in, what it
    // started has been sent.
    int pushes = 0;
    // Ends the connection when the test function returns. The lambda refers to a local counter, so
    // it must not be called after that.
    QObject context;
    connect(
        WebSocketNotifier::GetInstance(), &WebSocketNotifier::SigWebsocketUpdate, &context,
        [&pushes](WEBSOCKET_MSG_CMD cmd, const Json::Value &) { pushes += cmd == WS_CMD_RECORDING_UPDATE; });
    Push(R"({"refresh": {"crvId": 3, "mountId": 0, "archId": 0}})");
    QTRY_COMPARE_WITH_TIMEOUT(pushes, 1, kWaitMs);
    // That nothing was sent can be told only when no request is under way any more.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Requests("List").size(), lists);
    // The host's own refresh reloads the page, silently.
    Push(R"({"refresh": {"crvId": 0, "mountId": 0, "archId": 0}})");
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() > lists, kWaitMs);
    QVERIFY(WaitLoaded());
    QVERIFY(!m_app->IsMasking());
}

void tst_RecListSim::pushedBookmarks()
{
    QVERIFY(Open());
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    const int lists = Requests("List").size();
    const int id = ShownId(6);
    Push(QStringLiteral(R"({"bookmark": {"id": %1, "bookmark": [{"id": 3, "name": "Van", "comment": "",
        "timestamp": 1735603300}, {"id": 4, "name": "Parcel", "comment": "", "timestamp": 1735603400}]}})")
             .arg(id)
             .toUtf8());
    // The count and the list of bookmarks are separate roles of the row and both have to follow
    // the push, again without reading the page.
    QTRY_COMPARE_WITH_TIMEOUT(Row(id).data(REC_ROLE_BKM_COUNT).toInt(), 2, kWaitMs);
    QCOMPARE(Row(id).data(REC_ROLE_BKM_LIST).toList().size(), 2);
    QCOMPARE(Requests("List").size(), lists);
}

void tst_RecListSim::pushBeforeTheFirstShowIsIgnored()
{
    // A list of its own that is never shown and so never loads; the message is handed to it
    // directly, without a socket. It describes a new recording of the host, the kind that a shown
    // list takes in, so only the missing first show can keep it out.
    RecListWidget list(nullptr, false);
    const Json::Value message = ParseJsonOk(R"({"event": {"0": [{"crvId": 0, "id": 99999, "archId": 0, "blNew": true,
        "cameraId": 1, "startTime": 1735900000, "stopTime": 1735900300, "reason": 1}]}})");
    list.UpdateWebSocketData(WS_CMD_RECORDING_UPDATE, message);
    QCOMPARE(list.GetModel()->rowCount(), 0);
    QVERIFY(list.GetItemIndex().isEmpty());
}

void tst_RecListSim::cameraShortcutOpensItsRecordings()
{
    // What a camera's desktop shortcut hands the recording app.
    const Json::Value launch = ParseJsonOk(R"({"param": {"className": "BORV.VTRY.App.Event.Instance",
        "blCategItem": true, "filterInfo": null,
        "categInfo": {"type": "evt_cam", "entryVal": "00000000-00000002", "entryValProperty": "id"}}})");
    // The shortcut creates the window itself, so Open() is not used, and m_app and m_list are set
    // here for the helpers.
    auto *window = ShortcutIcon::CreateAppWithShortcutParam(m_dialog->GetScreen(0), APP_EVENT, launch);
    m_app = qobject_cast<RecWidget *>(window);
    QVERIFY(m_app);
    m_list = m_app->GetListTab();
    // The last "List" call decides: an earlier one may belong to another category, and its rows
    // must not be checked.
    QTRY_VERIFY_WITH_TIMEOUT(Loaded() && m_list->GetCategoryType() == QLatin1String("evt_cam") &&
                                 Requests("List").last()["cameraIds"].asString() == "2",
                             kWaitMs);
    QCOMPARE(JsonIn(m_list->GetCategory()->GetCurrentEntry(), "item_id", 0), 2);
    QVERIFY(m_list->GetProxyModel()->rowCount() > 0);
    // The request carried the camera; this checks that the rows shown are really those of the
    // answer to it.
    for (int row = 0; row < m_list->GetProxyModel()->rowCount(); ++row)
        QCOMPARE(m_list->GetProxyModel()->index(row, 0).data(REC_ROLE_CAM_ID).toInt(), 2);
}

// With VANTORY_SCREENSHOT_DIR set (run under an X server, e.g. xvfb-run with
// QT_QPA_PLATFORM=xcb, and QT_SCALE_FACTOR=2 for the doubled scale): the recording app on the
// fixture, by date and by camera, and its delete question.
void tst_RecListSim::tabPagesMadeWhenReached_data()
{
    // The way the page is reached: by choosing its tab, by its key, or by the window's own switch
    // to storage. Each of them must build the page when it does not exist yet.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("how");
    QTest::newRow("export, its tab chosen") << 1 << "tab";
    QTest::newRow("export, by its key") << 1 << "key";
    QTest::newRow("mount, its tab chosen") << 2 << "tab";
    QTest::newRow("storage, its tab chosen") << 3 << "tab";
    QTest::newRow("storage, by the window's switch") << 3 << "storage";
    QTest::newRow("advanced, by its key") << 4 << "key";
}

void tst_RecListSim::tabPagesMadeWhenReached()
{
    QFETCH(int, tab);
    QFETCH(QString, how);
    // One window whose page is asked for before it shows (built with the window), one whose
    // page waits for its tab: once reached and loaded, both draw, sit, mask and help alike.
    // Export tasks that no longer advance, so that both windows list the same progress.
    const Json::Value tasks = ParseJsonOk(QString::fromUtf8(R"({"tasks": [
        {"id": 21, "name": "Done", "dstdir": "public/d", "srcCrvId": 0, "srcArchId": -1, "srcArchName": "",
         "dstCrvId": 0, "dstDirName": "public", "srcCrvName": "", "start_time": 1735603200, "stop_time": 1735606800,
         "exported_count": 1, "total_count": 1, "status": 1},
        {"id": 22, "name": "Failed", "dstdir": "public/f", "srcCrvId": 0, "srcArchId": -1, "srcArchName": "",
         "dstCrvId": 0, "dstDirName": "public", "srcCrvName": "", "start_time": 1735603200, "stop_time": 1735606800,
         "exported_count": 0, "total_count": 4, "status": 4}]})"));
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/recexport"), tasks)["success"].asBool());
    // Picture 0 is of the window whose page was built before it showed, picture 1 of the one whose
    // page was built when reached.
    QImage shots[2];
    for (int late = 0; late < 2; ++late) {
        m_app = qobject_cast<RecWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
        QVERIFY(m_app);
        BorvTabWidget *tabs = m_app->GetTabWidget();
        // Each tab after the list holds a lazy page that can tell whether its content has been
        // built. Asking it builds nothing, while RecWindowTabPage() does.
        auto *standIn = qobject_cast<BorvLazyTabPage *>(tabs->widget(tab));
        QVERIFY(standIn);
        if (!late) {
            QVERIFY(RecWindowTabPage(m_app, tab));
        }
        m_list = m_app->GetListTab();
        // A fixed size for both windows, as their pictures are compared pixel by pixel.
        m_app->resize(1180, 640);
        m_app->show();
        QVERIFY(WaitLoaded());
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
        // Showing the window with the list builds no other page.
        QCOMPARE(standIn->IsBuilt(), !late);
        if (how == QLatin1String("key")) {
            tabs->SwitchTabByJSClassName(QString::fromLatin1(kRecWindowTabKeys[tab]));
        } else if (how == QLatin1String("storage")) {
            m_app->SwitchToStorageTab();
        } else {
            tabs->SetCurrentWidget(tabs->widget(tab));
        }
        QCOMPARE(tabs->currentIndex(), tab);
        QVERIFY(standIn->IsBuilt());
        QWidget *page = RecWindowTabPage(m_app, tab);
        QVERIFY(page);
        // The page lies inside the lazy page, so the tab widget must find the tab from the inner
        // page as well.
        QCOMPARE(tabs->IndexOfPage(page), tab);
        QTRY_VERIFY_WITH_TIMEOUT(page->isVisible() && !m_app->IsMasking(), kWaitMs);
        // Where the list, built with the window, sits.
        QCOMPARE(QRect(page->mapTo(tabs, QPoint()), page->size()),
                 QRect(m_list->mapTo(tabs, QPoint()), m_list->size()));
        auto *indexable = dynamic_cast<BorvHelpIndexable *>(page);
        QVERIFY(indexable);
        QCOMPARE(m_app->GetHelpIndex(), indexable->GetHelpIndex());
        // The page's loading masks its window.
        QVERIFY(QMetaObject::invokeMethod(page, "SigMaskAll", Q_ARG(bool, true)));
        QVERIFY(m_app->IsMasking());
        QVERIFY(QMetaObject::invokeMethod(page, "SigUnmaskAll"));
        QVERIFY(!m_app->IsMasking());
        // The last answer's texts may still wait for their layout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        shots[late] = m_app->grab().toImage();
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The guarded pointer turns null when the window is really destroyed. The second window is
        // opened only after that.
        QTRY_VERIFY_WITH_TIMEOUT(!m_app, kWaitMs);
        m_list = nullptr;
    }
    QCOMPARE(shots[1], shots[0]);
}

void tst_RecListSim::screenshots()
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    // Without a folder the test counts as skipped and opens no window.
    if (folder.isEmpty())
        QSKIP("VANTORY_SCREENSHOT_DIR is not set");
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QVERIFY(Open());
    // A picture is kept once what it shows is final: no request left, what was replaced gone (a
    // window's former shadow), nothing sliding or fading in the window, its layout done.
    auto settled = [](QWidget *window) {
        if (!WebApiIdle::Wait())
            return false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QAbstractAnimation *animation : window->findChildren<QAbstractAnimation *>()) {
            if (animation->state() == QAbstractAnimation::Running)
                return false;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return true;
    };
    m_app->resize(1200, 760);
    m_app->move(40, 20);
    // Rows 2 and 3, as rows 0 and 1 are still being recorded.
    Select({ShownId(2), ShownId(3)});
    QTRY_VERIFY_WITH_TIMEOUT(settled(m_dialog), kWaitMs);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/recording-app-x%1.png").arg(scale)));
    auto *filterButton = m_list->findChild<BorvFilterButton *>();
    QVERIFY(filterButton);
    filterButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_list->GetFilter()->GetPanel()->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(settled(m_list->GetFilter()->GetPanel()->window()), kWaitMs);
    // The filter panel is a window of its own and not part of the dialog's picture, so it is
    // grabbed separately.
    QVERIFY(m_list->GetFilter()->GetPanel()->window()->grab().save(
        folder + QStringLiteral("/recording-app-filter-x%1.png").arg(scale)));
    filterButton->click();
    m_list->SlotModeCamera();
    // The second count request belongs to the change to the camera category; a picture taken
    // earlier could still show the dates.
    QTRY_VERIFY_WITH_TIMEOUT(Requests("CountByCategory").size() >= 2 && Loaded(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(settled(m_dialog), kWaitMs);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/recording-app-camera-x%1.png").arg(scale)));
    Select({ShownId(1)});
    m_list->SlotDeleteSelected();
    QTRY_VERIFY_WITH_TIMEOUT(
        m_list->GetDeleteBox() && m_list->GetDeleteBox()->isVisible() && settled(m_dialog), kWaitMs);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/recording-app-delete-x%1.png").arg(scale)));
    // Declines the question, so the recording chosen for the picture is not deleted.
    emit m_list->GetDeleteBox()->SigNoClicked();
}

// Makes the main function with its QApplication. The class with Q_OBJECT stands in a source file
// and not in a header, so its generated code has to be included at the end of this same file.
QTEST_MAIN(tst_RecListSim)
#include "tst_RecListSim.moc"
