// App windows as an operator waits for them, against the simulator (signed in as an
// administrator): every app of the main menu (and the task queue's messages as the bell's Show
// All opens them, with their first page asked) opened through the window manager, from the click
// to the first paint of its window after its first reply was handled (for an app that may ask
// nothing when it opens, after the first step with no request in flight), the GUI-thread work on
// the way (its CPU time) and the longest GUI-thread step on the way and
// over the whole load (until the window has been quiet for 300 ms); beside a bare window that
// asks the camera list itself and paints its names, timed the same way in the same run. Runs on
// the offscreen platform; each pair's ratio (ours / bare) is printed at the end. Each window is
// opened and closed once before the timed rounds, so that the simulator's first answers and the
// kit's first styling are not timed. `--records <n>` gives every list n records after its
// fixture's through the simulator's one size control (cameras complete enough for the camera
// editor, local accounts, I/O modules with their ports, action rules, log entries, task queue
// messages, the host's cardholders, POS transactions, archiving tasks and camera alerts; the bare
// window then lists the cameras too), and n generated IP speakers in place of the fixture's.
// The lists at their first full paint (OpenList, with `--records 10000` the lists of 10,000): the
// camera list, users, action rules, IP speakers, I/O modules, the log centre and the task queue's
// messages from the click to the first paint of the item
// view that shows their records (a category tree's counts are not the records) after it holds
// rows and draws them, with the longest GUI-thread step and the thread's work
// on the way, beside the bare window timed to the same point (its list shows its rows); beside
// them the door-access cardholders, the archiving tasks (the global store's: timed to their first
// paint with rows once nothing is in flight), the transaction history (the host's server clicked
// in its tree, the window settled on the history tab) and the live-view alert history (its tab
// in a window of its own on a layout of the host's cameras 1 and 2, from its load).
// Each of those lists' sort (the cardholders' sort field, the archiving tasks' order; the
// histories have none) and a selection of all its rows (Ctrl+A), each until quiet (ListClick).
// The camera list's keyword filter at the same size: OK clicked on a keyword, until quiet.
// The home-mode window's Settings tab and the first opening of its cameras' list, each from the
// click until the window is quiet for 300 ms, beside the bare window's whole load.
// The door-access window's own clicks, the window open on the simulator's 60 made cardholders:
// block (with its Yes), unblock, a sort field, a keyword search and its chip closed, delete (with
// its Yes), retrieval from the controllers (the question's Yes, the job followed to its end) and
// the cardholder editor (opened, a change saved, its two later tabs shown, closed),
// each from the click through its replies until the window is quiet for 300 ms; the longest
// GUI-thread step of each (a click and a Yes are steps too), beside the bare window's longest
// step of its whole load (a request sent and its reply listed).
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStringList>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchSimApps.h"
#include "BenchSignedInMain.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/alert/LiveviewAlertHistoryWidget.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "apps/archiving/ArchivingMain.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListCommands.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/door/CardholderTab/DoorCardholderEditInfo.h"
#include "apps/door/CardholderTab/DoorCardholderEditor.h"
#include "apps/door/CardholderTab/DoorCardholderFilter.h"
#include "apps/door/CardholderTab/DoorCardholderListTab.h"
#include "apps/door/DoorAppWidget.h"
#include "apps/door/DoorCardholder.h"
#include "apps/homemode/HomeModeAppWidget.h"
#include "apps/homemode/HomeModeMultiSelectField.h"
#include "apps/homemode/HomeModeProfileGeneral.h"
#include "apps/homemode/HomeModeProfileWidget.h"
#include "apps/transactions/TransHistoryPage.h"
#include "apps/transactions/TransactionWidget.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/notify/msglist/TaskQueueMessageWidget.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvMsgWidget.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace {

FakeMainDialog *g_dialog = nullptr;

// Notes the first paint of a window, or of any widget in it, once `armed` is set; with `rowsView`
// set, only a paint of that view (its rows drawn) counts.
QAbstractItemView *RowsShown(const QWidget *window);

class WindowPaintFilter : public QObject
{
public:
    QWidget *window = nullptr;
    QAbstractItemView *rowsView = nullptr;
    bool armed = false;
    bool painted = false;
    // A paint of the window before `armed` was set.
    bool paintedBefore = false;
    // Timed to the rows: the replies counted, and how many there were when the window opened.
    bool rows = false;
    const int *replies = nullptr;
    int before = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (armed && event->type() == QEvent::Paint && window) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (rowsView) {
                if (widget && (widget == rowsView || rowsView->isAncestorOf(widget)))
                    painted = true;
            } else if (widget && (widget == window || window->isAncestorOf(widget))) {
                painted = true;
            }
        } else if (event->type() == QEvent::Paint && window) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && (widget == window || window->isAncestorOf(widget))) {
                paintedBefore = true;
                // A view that draws its rows in the very step that handled the reply paints
                // before the step's end could arm the filter: that paint is the one timed.
                if (rows && replies && *replies > before) {
                    QAbstractItemView *view = RowsShown(window);
                    if (view && (widget == view || view->isAncestorOf(widget))) {
                        rowsView = view;
                        armed = true;
                        painted = true;
                    }
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

struct Opening
{
    double ms = 0;
    LongestStep longest;
    // Over the whole load: on until the window has been quiet for kSettleMs (every reply
    // handled, rows filled in steps all in).
    LongestStep longestToSettled;
    bool timedOut = false;
};

constexpr double kSettleMs = 300;

// Steps of the event loop until none has done anything for kSettleMs; the longest of them.
LongestStep RunUntilSettled()
{
    return RunUntilQuiet(kSettleMs, 10000);
}

// The item view of the window that shows the list's records with rows in, drawing (not held
// while its rows go in), or null. A category tree lists the counts of the records' categories,
// not the records, and does not count.
QAbstractItemView *RowsShown(const QWidget *window)
{
    if (!window)
        return nullptr;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (qobject_cast<BorvCategoryTreeWidget *>(view))
            continue;
        if (view->isVisible() && view->updatesEnabled() && view->model() && view->model()->rowCount() > 0)
            return view;
    }
    return nullptr;
}

// Requests sent and not yet answered, to either connection.
int InFlight()
{
    BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
    return mgr->GetReqIdList(false).size() + mgr->GetReqIdList(true).size();
}

// `open` is the click's step and returns the window; the rounds run until a paint of that window
// follows the first reply's handling (SigReqRemoved, after its callback ran), and with `rows` until
// the list's item view paints after the first step after which it shows rows. With `orNoneAsked` a
// step after which no request is in flight and none has been answered counts as the reply's (a
// window that asks nothing when it opens is timed to its first full paint), and a window that
// painted before its reply and is not painted again in the step after it (the reply changed
// nothing it shows) is done there.
Opening TimeOpening(const std::function<QWidget *()> &open, int *replies, std::vector<double> *work = nullptr,
                    bool rows = false, bool orNoneAsked = false)
{
    Opening opening;
    WindowPaintFilter filter;
    qApp->installEventFilter(&filter);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    filter.window = open();
    const double clickMs = timer.nsecsElapsed() / 1e6;
    const double clickCpuMs = ThreadCpuMs() - cpuStart;
    const int before = *replies;
    filter.rows = rows;
    filter.replies = replies;
    filter.before = before;
    double longestMs = 0;
    double totalMs = 0;
    double longestCpuMs = 0;
    int stepsArmed = 0;
    opening.timedOut = !filter.window || !RunSteps(
                                             [&]() {
                                                 if (filter.painted)
                                                     return true;
                                                 if (filter.armed && orNoneAsked && filter.paintedBefore)
                                                     return stepsArmed++ > 0;
                                                 const bool replied =
                                                     *replies > before || (orNoneAsked && InFlight() == 0);
                                                 if (!filter.armed && replied) {
                                                     filter.rowsView = rows ? RowsShown(filter.window) : nullptr;
                                                     filter.armed = !rows || filter.rowsView;
                                                 }
                                                 return false;
                                             },
                                             &longestMs, &totalMs, &longestCpuMs);
    opening.ms = timer.nsecsElapsed() / 1e6;
    if (work)
        work->push_back(ThreadCpuMs() - cpuStart);
    opening.longest.ms = std::max(clickMs, longestMs);
    opening.longest.cpuMs = std::max(clickCpuMs, longestCpuMs);
    qApp->removeEventFilter(&filter);
    const LongestStep rest = RunUntilSettled();
    opening.longestToSettled.ms = std::max(opening.longest.ms, rest.ms);
    opening.longestToSettled.cpuMs = std::max(opening.longest.cpuMs, rest.cpuMs);
    return opening;
}

int g_replies = 0;

void Record(benchmark::State &state, const std::string &name, const std::vector<Opening> &openings)
{
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    std::vector<double> loadSteps;
    std::vector<double> loadCpuSteps;
    int failures = 0;
    for (const Opening &opening : openings) {
        failures += opening.timedOut ? 1 : 0;
        times.push_back(opening.ms);
        steps.push_back(opening.longest.ms);
        cpuSteps.push_back(opening.longest.cpuMs);
        loadSteps.push_back(opening.longestToSettled.ms);
        loadCpuSteps.push_back(opening.longestToSettled.cpuMs);
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure(name + "/total", BenchRatioReporter::Median(times));
    BenchRatioReporter::SetFigure(name + "/step", BenchRatioReporter::Median(steps));
    BenchRatioReporter::SetFigure(name + "/stepCpu", BenchRatioReporter::Median(cpuSteps));
    BenchRatioReporter::SetFigure(name + "/loadStep", BenchRatioReporter::Median(loadSteps));
    BenchRatioReporter::SetFigure(name + "/loadStepCpu", BenchRatioReporter::Median(loadCpuSteps));
}

// With `click`, each round opens the window untimed and lets it settle, then times the click
// (what it returns is the window timed).
void OpenApp(benchmark::State &state, BORV_APP type, const std::string &name, bool rows = false,
             bool orNoneAsked = false, const std::function<QWidget *(BorvAppWindow *)> &click = {},
             const std::function<void(BorvAppWindow *)> &ready = {})
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    std::vector<Opening> openings;
    BorvAppWindow *app = nullptr;
    auto create = [&]() {
        app = qobject_cast<BorvAppWindow *>(windows->CreateApp(g_dialog->GetScreen(0), type, 0, nullptr));
        if (app)
            app->Show(nullptr);
        if (auto *messages = qobject_cast<TaskQueueMessageWidget *>(app))
            messages->Load(true);
    };
    auto open = [&]() -> QWidget * {
        if (click)
            return app ? click(app) : nullptr;
        create();
        return app;
    };
    auto prepare = [&]() {
        if (!click)
            return;
        create();
        RunUntilSettled();
        if (ready && app) {
            ready(app);
            RunUntilSettled();
        }
    };
    auto close = [&]() {
        if (app)
            windows->CloseApp(app);
        app = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Once untimed: the simulator's and the kit's first time.
    prepare();
    TimeOpening(open, &g_replies, nullptr, rows, orNoneAsked);
    close();
    std::vector<double> work;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const Opening opening = TimeOpening(open, &g_replies, &work, rows, orNoneAsked);
        state.SetIterationTime(opening.ms / 1000);
        openings.push_back(opening);
        close();
    }
    Record(state, name, openings);
    BenchRatioReporter::SetFigure(name + "/work", BenchRatioReporter::Median(work));
}

// The camera list opened through the window manager and settled, or null with the state told why.
CamListWidget *OpenSettledCameraList(benchmark::State &state)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    auto *list = qobject_cast<CamListWidget *>(windows->CreateApp(g_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
    if (!list) {
        state.SkipWithError("the camera list did not open");
        return nullptr;
    }
    list->Show(nullptr);
    RunUntilSettled();
    return list;
}

SimServer *g_sim = nullptr;
// The camera list's Edit on its first camera: from the click to the first paint of the editor
// after the first reply it handled (the camera's record), and the GUI-thread work on the way in
// all (its CPU time summed, "work"), then the longest step until the window is quiet.
void EditCamera(benchmark::State &state)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    CamListWidget *list = OpenSettledCameraList(state);
    if (!list)
        return;
    QAbstractItemView *view = list->GetCurrentView();
    QModelIndex first;
    for (int row = 0; row < list->GetModel()->rowCount() && !first.isValid(); ++row) {
        const QModelIndex index = list->GetModel()->index(row, 0);
        if (index.data(CAM_ROLE_STATUS_FLAGS).toInt() != 1 && index.data(CAM_ROLE_STATUS).toInt() != 10)
            first = index;
    }
    if (!view || !first.isValid()) {
        state.SkipWithError("no camera to edit");
        return;
    }
    const int camId = first.data(CAM_ROLE_ID).toInt();
    std::vector<Opening> openings;
    std::vector<double> work;
    auto open = [&]() -> QWidget * {
        view->clearSelection();
        view->selectionModel()->select(first, QItemSelectionModel::Select);
        view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        list->SlotSelected();
        list->SlotEditCamSingle();
        return list->GetCommands()->GetOpenEditor(camId);
    };
    auto close = [&]() {
        if (FullCameraEdit *editor = list->GetCommands()->GetOpenEditor(camId))
            editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RunUntilSettled();
    };
    TimeOpening(open, &g_replies);
    close();
    for (auto _ : state) {
        const Opening opening = TimeOpening(open, &g_replies, &work);
        state.SetIterationTime(opening.ms / 1000);
        openings.push_back(opening);
        close();
    }
    windows->CloseApp(list);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Record(state, "edit camera", openings);
    BenchRatioReporter::SetFigure("edit camera/work", BenchRatioReporter::Median(work));
}


// One click (or a box's Yes) and everything it sets going, until the window is quiet: the longest
// GUI-thread step, the click's own step included.
LongestStep TimedClick(const std::function<void()> &click)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = ThreadCpuMs();
    click();
    LongestStep longest{timer.nsecsElapsed() / 1e6, ThreadCpuMs() - cpuStart};
    const LongestStep rest = RunUntilSettled();
    longest.ms = std::max(longest.ms, rest.ms);
    longest.cpuMs = std::max(longest.cpuMs, rest.cpuMs);
    return longest;
}

LongestStep Longer(LongestStep a, LongestStep b)
{
    return {std::max(a.ms, b.ms), std::max(a.cpuMs, b.cpuMs)};
}

// The camera list's keyword filter: the list open and settled, a keyword entered and its OK
// clicked, until the window is quiet; the longest GUI-thread step on the way and the thread's work
// in all (its CPU time), beside the bare list's whole load. The filter is taken off again, untimed,
// between the rounds.
void CameraKeyword(benchmark::State &state)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    CamListWidget *list = OpenSettledCameraList(state);
    if (!list)
        return;
    CamFilter *filter = list->GetFilter();
    const auto apply = [filter](bool on) {
        filter->GetFilterCheckbox(filter->GetKeywordEdit())->setChecked(on);
        filter->GetKeywordEdit()->setText(on ? QStringLiteral("Camera 2001") : QString());
        filter->GetOkButton()->click();
    };
    std::vector<Opening> rounds;
    std::vector<double> work;
    for (auto _ : state) {
        Opening round;
        const double cpuStart = ThreadCpuMs();
        round.longest = TimedClick([&apply] { apply(true); });
        work.push_back(ThreadCpuMs() - cpuStart);
        round.longestToSettled = round.longest;
        state.SetIterationTime(round.longest.ms / 1000);
        rounds.push_back(round);
        apply(false);
        RunUntilSettled();
    }
    windows->CloseApp(list);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Record(state, "camera keyword", rounds);
    BenchRatioReporter::SetFigure("camera keyword/work", BenchRatioReporter::Median(work));
}

bool MakeCardholders(int n)
{
    Json::Value body;
    body["generate"] = n;
    return g_sim->Control("POST", QStringLiteral("/__sim/door_access"), body)["success"].asBool();
}

void SelectRow(DoorCardholderListTab *tab, int row)
{
    QItemSelectionModel *selection = tab->GetListView()->selectionModel();
    selection->clearSelection();
    selection->select(tab->GetModel()->index(row, 0), QItemSelectionModel::Select);
    tab->SlotUpdateButtonStatus();
}

int FirstRow(DoorCardholderListTab *tab, bool blocked)
{
    for (int row = 0; row < tab->GetModel()->rowCount(); ++row) {
        if (tab->GetModel()->index(row, 0).data(DoorCardholder::BLOCKED).toBool() == blocked)
            return row;
    }
    return -1;
}

// The Yes of the tab's open question, as a click of its own.
LongestStep AnswerYes(DoorCardholderListTab *tab, bool *missing)
{
    BorvMsgWidget *box = tab->GetMessageBox();
    if (!box || !box->isVisible()) {
        *missing = true;
        return {};
    }
    return TimedClick([box] {
        emit box->SigYesClicked();
        box->close();
    });
}

// The cardholder tab's clicks, each round on a fresh list of 60 made cardholders.
void DoorClick(benchmark::State &state, const std::string &click)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    if (!MakeCardholders(60)) {
        state.SkipWithError("the simulator made no cardholders");
        return;
    }
    auto *app = qobject_cast<DoorAppWidget *>(windows->CreateApp(g_dialog->GetScreen(0), APP_AXIS_ACS_CTRLER, 0, nullptr));
    if (!app) {
        state.SkipWithError("the door-access window did not open");
        return;
    }
    app->Show(nullptr);
    RunUntilSettled();
    DoorCardholderListTab *tab = app->GetCardholderTab();
    tab->SetJobDelays(20, 20);
    std::vector<Opening> rounds;
    int failures = 0;
    bool sortByLast = true;
    for (auto _ : state) {
        Opening round;
        bool missing = false;
        if (click == "block" || click == "unblock") {
            const int row = FirstRow(tab, click == "unblock");
            if (row < 0) {
                ++failures;
                continue;
            }
            SelectRow(tab, row);
            if (click == "block") {
                round.longest = TimedClick([tab] { tab->GetBlockEntry()->click(); });
                round.longest = Longer(round.longest, AnswerYes(tab, &missing));
            } else {
                round.longest = TimedClick([tab] { tab->GetUnblockEntry()->click(); });
            }
        } else if (click == "sort") {
            const int field = sortByLast ? 1 : 0;
            sortByLast = !sortByLast;
            round.longest = TimedClick([tab, field] { tab->GetSortFieldButtons().at(field)->setChecked(true); });
        } else if (click == "search") {
            DoorCardholderFilter *filter = tab->GetFilter();
            filter->GetFilterCheckbox(filter->GetKeywordField())->setChecked(true);
            filter->GetKeywordField()->setText(QStringLiteral("Alex"));
            round.longest = TimedClick([filter] { filter->GetOkButton()->click(); });
            round.longest = Longer(round.longest, TimedClick([tab] {
                emit tab->GetConditionBar()->SigConditionBarClosed();
            }));
        } else if (click == "delete") {
            SelectRow(tab, 0);
            round.longest = TimedClick([tab] { tab->GetDeleteButton()->click(); });
            round.longest = Longer(round.longest, AnswerYes(tab, &missing));
            // Untimed: the list whole again.
            MakeCardholders(60);
            tab->SlotRefresh();
            RunUntilSettled();
        } else if (click == "edit") {
            // The editor opened on the first row (its store and page loaded), a field changed,
            // Save (its reply, the list reloaded), the Credentials and Access Rule tabs (built
            // when first shown, their requests answered), Close.
            SelectRow(tab, 0);
            round.longest = TimedClick([tab] { tab->GetEditEntry()->click(); });
            DoorCardholderEditor *editor = tab->GetEditor();
            if (!editor) {
                ++failures;
                continue;
            }
            editor->GetInfoPage()->GetExtensionField()->setText(QString::number(200 + rounds.size()));
            round.longest = Longer(round.longest, TimedClick([editor] { editor->GetButton(BOTTOM_BTN_SAVE)->click(); }));
            round.longest = Longer(round.longest, TimedClick([editor] {
                editor->GetTabs()->setCurrentIndex(DoorCardholderEditor::kCredentialTab);
            }));
            round.longest = Longer(round.longest, TimedClick([editor] {
                editor->GetTabs()->setCurrentIndex(DoorCardholderEditor::kRuleTab);
            }));
            round.longest = Longer(round.longest, TimedClick([editor] { editor->GetButton(BOTTOM_BTN_CLOSE)->click(); }));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else if (click == "retrieve") {
            round.longest = TimedClick([tab] { tab->GetFromControllersEntry()->click(); });
            // The host's annex controller is disconnected: the tab asks first.
            round.longest = Longer(round.longest, AnswerYes(tab, &missing));
            MakeCardholders(60);
            tab->SlotRefresh();
            RunUntilSettled();
        }
        failures += missing ? 1 : 0;
        round.longestToSettled = round.longest;
        state.SetIterationTime(round.longest.ms / 1000);
        rounds.push_back(round);
    }
    windows->CloseApp(app);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Record(state, "door " + click, rounds);
    state.counters["failures"] = failures;
}

// The home-mode window's clicks, each round in a window opened afresh and settled: the
// Settings tab (its General page made, the server's profile shown), then the first opening of
// the cameras' list on it (its rows' view made and shown).
void HomeClick(benchmark::State &state, const std::string &click)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    std::vector<Opening> rounds;
    int failures = 0;
    for (auto _ : state) {
        auto *app = qobject_cast<HomeModeAppWidget *>(windows->CreateApp(g_dialog->GetScreen(0), APP_HOME_MODE, 0, nullptr));
        if (!app) {
            ++failures;
            continue;
        }
        app->Show(nullptr);
        RunUntilSettled();
        Opening round;
        BorvTabButton *settings = app->GetTabs()->GetTabBtn(app->GetProfile());
        if (click == "settings") {
            round.longest = TimedClick([settings] { settings->click(); });
        } else {
            settings->click();
            RunUntilSettled();
            HomeModeMultiSelectField *cameras = app->GetProfile()->GetGeneral()->GetCameras();
            round.longest = TimedClick([cameras] { cameras->click(); });
            failures += cameras->GetMenu()->isVisible() && cameras->GetMenu()->GetModeView() ? 0 : 1;
            cameras->setChecked(false);
        }
        round.longestToSettled = round.longest;
        state.SetIterationTime(round.longest.ms / 1000);
        rounds.push_back(round);
        windows->CloseApp(app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Record(state, "home " + click, rounds);
    state.counters["failures"] = failures;
}

// The live-view alert window's history tab on a layout of the host's cameras 1 and 2, a server
// of recording server 3's camera, an I/O module and a POS device, in a window of its own: from
// its load (the tab shown) to the first paint of its rows.
QWidget *OpenAlertHistory(LiveviewAlertHistoryWidget **made)
{
    auto *window = new BorvBaseWindow;
    auto *history = new LiveviewAlertHistoryWidget(window->GetContent());
    window->AddContent(history);
    Json::Value layout(Json::objectValue);
    layout["name"] = "Alert desk";
    Json::Value channels(Json::arrayValue);
    for (int id : {1, 2}) {
        Json::Value channel(Json::objectValue);
        channel["itemType"] = 0;
        channel["idOnHost"] = id;
        channel["id"] = id;
        channel["crvId"] = 0;
        channel["enableInstPlay"] = true;
        channels.append(channel);
    }
    layout["Channels"] = channels;
    history->SetLayoutData(layout);
    window->resize(900, 640);
    window->show();
    history->Load(true, false);
    *made = history;
    return window;
}

void AlertHistory(benchmark::State &state)
{
    std::vector<Opening> openings;
    std::vector<double> work;
    QWidget *window = nullptr;
    LiveviewAlertHistoryWidget *history = nullptr;
    auto open = [&]() -> QWidget * {
        window = OpenAlertHistory(&history);
        return window;
    };
    auto close = [&]() {
        delete window;
        window = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    TimeOpening(open, &g_replies, nullptr, true);
    close();
    for (auto _ : state) {
        const Opening opening = TimeOpening(open, &g_replies, &work, true);
        state.SetIterationTime(opening.ms / 1000);
        openings.push_back(opening);
        close();
    }
    Record(state, "alert history rows", openings);
    BenchRatioReporter::SetFigure("alert history rows/work", BenchRatioReporter::Median(work));
}

// A list opened and settled for its clicks: the view of its rows, its sort click (null when the
// list has none) and how it closes.
struct OpenedList
{
    QAbstractItemView *view = nullptr;
    std::function<void()> sort;
    std::function<void()> close;
};

// The transaction history's host server entered as an operator enters a server: its row of the
// tree double-clicked (the servers' layer of a host with recording servers lists counts only);
// false when the tree has no host row.
bool EnterHostTransactions(TransactionWidget *window)
{
    auto *tree = window->GetHistoryPage()->GetCategory()->findChild<BorvCategoryTreeWidget *>();
    if (!tree)
        return false;
    QTreeWidgetItem *host = nullptr;
    for (int row = 0; row < tree->topLevelItemCount() && !host; ++row) {
        QTreeWidgetItem *item = tree->topLevelItem(row);
        if (item->data(CATEG_COL_TOP_KEY, Qt::UserRole).toString() == QLatin1String("0"))
            host = item;
    }
    if (!host)
        return false;
    const QPoint at = tree->visualItemRect(host).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &press);
    QCoreApplication::sendEvent(tree->viewport(), &release);
    QCoreApplication::sendEvent(tree->viewport(), &twice);
    return true;
}


OpenedList OpenForClicks(const std::string &list)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    OpenedList opened;
    auto openApp = [windows](BORV_APP type) {
        auto *app = qobject_cast<BorvAppWindow *>(windows->CreateApp(g_dialog->GetScreen(0), type, 0, nullptr));
        if (app)
            app->Show(nullptr);
        RunUntilSettled();
        return app;
    };
    auto closeApp = [windows](BorvAppWindow *app) {
        return [windows, app]() {
            windows->CloseApp(app);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
    };
    if (list == "door access") {
        auto *app = qobject_cast<DoorAppWidget *>(openApp(APP_AXIS_ACS_CTRLER));
        if (!app)
            return opened;
        DoorCardholderListTab *tab = app->GetCardholderTab();
        opened.view = tab->GetListView();
        auto byLast = std::make_shared<bool>(true);
        opened.sort = [tab, byLast]() {
            tab->GetSortFieldButtons().at(*byLast ? 1 : 0)->setChecked(true);
            *byLast = !*byLast;
        };
        opened.close = closeApp(app);
    } else if (list == "archiving") {
        auto *app = qobject_cast<ArchivingMain *>(openApp(APP_ARCHIVING));
        if (!app)
            return opened;
        ArchivingListWidget *tasks = app->GetListWidget();
        opened.view = tasks->GetListView();
        auto descending = std::make_shared<bool>(true);
        opened.sort = [tasks, descending]() {
            tasks->SetSortOrder(*descending ? Qt::DescendingOrder : Qt::AscendingOrder);
            *descending = !*descending;
        };
        opened.close = closeApp(app);
    } else if (list == "transactions") {
        auto *app = qobject_cast<TransactionWidget *>(openApp(APP_TRANSACTIONS));
        if (!app)
            return opened;
        app->GetTabs()->setCurrentIndex(TransactionWidget::kHistoryTab);
        RunUntilSettled();
        if (!EnterHostTransactions(app))
            return opened;
        RunUntilSettled();
        opened.view = app->GetHistoryPage()->GetListView();
        opened.close = closeApp(app);
    } else if (list == "alert history") {
        LiveviewAlertHistoryWidget *history = nullptr;
        QWidget *window = OpenAlertHistory(&history);
        RunUntilSettled();
        opened.view = history->GetView();
        opened.close = [window]() {
            delete window;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
    }
    return opened;
}

// A list's sort click, and a selection of all its rows (Ctrl+A), each until the window is quiet:
// the longest GUI-thread step and the thread's work. A list without a sort times its selection
// only.
void ListClick(benchmark::State &state, const std::string &list, const std::string &click)
{
    OpenedList opened = OpenForClicks(list);
    if (!opened.view || (click == "sort" && !opened.sort)) {
        if (opened.close)
            opened.close();
        state.SkipWithError(opened.view ? "the list has no sort" : "the list did not open");
        return;
    }
    QAbstractItemView *view = opened.view;
    std::vector<Opening> rounds;
    std::vector<double> work;
    int rows = 0;
    for (auto _ : state) {
        Opening round;
        const double cpuStart = ThreadCpuMs();
        if (click == "sort") {
            round.longest = TimedClick(opened.sort);
        } else {
            round.longest = TimedClick([view] {
                view->setFocus();
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
                QCoreApplication::sendEvent(view, &press);
            });
            rows = view->selectionModel()->selectedRows().size();
        }
        work.push_back(ThreadCpuMs() - cpuStart);
        round.longestToSettled = round.longest;
        state.SetIterationTime(round.longest.ms / 1000);
        rounds.push_back(round);
        if (click != "sort") {
            view->clearSelection();
            RunUntilSettled();
        }
    }
    opened.close();
    const std::string name = list + " " + click;
    Record(state, name, rounds);
    BenchRatioReporter::SetFigure(name + "/work", BenchRatioReporter::Median(work));
    state.counters["rows"] = view ? rows : 0;
}

// The bare window: a list of the cameras' names, asked for when it opens. With rows it is timed to
// the first paint after its list shows them (the same point as the first reply's paint).
void BareListWindow(benchmark::State &state, bool rows = false)
{
    std::vector<Opening> openings;
    BorvBaseWindow *window = nullptr;
    auto open = [&]() -> QWidget * {
        window = new BorvBaseWindow;
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        auto *list = new QListWidget(content);
        layout->addWidget(list);
        window->AddContent(content);
        window->resize(800, 600);
        window->show();
        AskCameraNames(list);
        return window;
    };
    auto close = [&]() {
        delete window;
        window = nullptr;
    };
    TimeOpening(open, &g_replies, nullptr, rows);
    close();
    std::vector<double> work;
    for (auto _ : state) {
        const Opening opening = TimeOpening(open, &g_replies, &work, rows);
        state.SetIterationTime(opening.ms / 1000);
        openings.push_back(opening);
        close();
    }
    const std::string name = rows ? "bare rows" : "bare";
    Record(state, name, openings);
    BenchRatioReporter::SetFigure(name + "/work", BenchRatioReporter::Median(work));
}

// The bare editor: a window of four tabs, the first a form of as many labels, line edits and
// combo boxes as the camera editor's device page shows, filled from one camera of the camera
// list asked for when it opens.
void BareEditorWindow(benchmark::State &state)
{
    std::vector<Opening> openings;
    std::vector<double> work;
    BorvBaseWindow *window = nullptr;
    auto open = [&]() -> QWidget * {
        window = new BorvBaseWindow;
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        auto *tabs = new QTabWidget(content);
        auto *form = new QWidget;
        auto *fields = new QFormLayout(form);
        QList<QPointer<QLineEdit>> edits;
        for (int i = 0; i < 16; ++i) {
            auto *edit = new QLineEdit(form);
            edits.append(edit);
            fields->addRow(QStringLiteral("Field %1:").arg(i + 1), edit);
        }
        for (int i = 0; i < 8; ++i) {
            auto *box = new QComboBox(form);
            box->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
            fields->addRow(QStringLiteral("Choice %1:").arg(i + 1), box);
        }
        tabs->addTab(form, QStringLiteral("Device"));
        for (const char *title : {"Video", "Recording", "Advanced"})
            tabs->addTab(new QWidget, QString::fromLatin1(title));
        layout->addWidget(tabs);
        window->AddContent(content);
        window->resize(1040, 640);
        window->show();
        Json::Value params;
        params["blFromCamList"] = true;
        params["start"] = 0;
        params["limit"] = 1;
        SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 8, 0, params,
                   QSharedPointer<BorvWebApiCallback>(
                       new BenchReplyFunction([edits](bool ok, const Json::Value &reply) {
                           if (!ok || !reply.isObject() || !reply["cameras"].isArray() || reply["cameras"].empty())
                               return;
                           const Json::Value &camera = reply["cameras"][0];
                           const std::vector<std::string> names = camera.getMemberNames();
                           for (int i = 0; i < edits.size(); ++i) {
                               if (edits.at(i) && i < int(names.size()))
                                   edits.at(i)->setText(QString::fromStdString(VTRYJson::ToText(camera[names[i]])));
                           }
                       })));
        return window;
    };
    auto close = [&]() {
        delete window;
        window = nullptr;
    };
    TimeOpening(open, &g_replies);
    close();
    for (auto _ : state) {
        const Opening opening = TimeOpening(open, &g_replies, &work);
        state.SetIterationTime(opening.ms / 1000);
        openings.push_back(opening);
        close();
    }
    Record(state, "bare editor", openings);
    BenchRatioReporter::SetFigure("bare editor/work", BenchRatioReporter::Median(work));
}

// Every list n records after the fixture's, through the simulator's one size control: complete
// records, the cameras the same in the source list and the camera list.
bool GiveRecords(SimServer &sim, int n)
{
    Json::Value size;
    size["records"] = n;
    if (!sim.Control("POST", QStringLiteral("/__sim/size"), size)["success"].asBool())
        return false;
    // The size control leaves the IP speakers out: n generated ones.
    Json::Value speakers;
    speakers["generate"] = n;
    return sim.Control("POST", QStringLiteral("/__sim/ipspeaker"), speakers)["success"].asBool();
}

struct AppRow
{
    BORV_APP type;
    std::string name;
    // The window may ask nothing when it opens: timed to its first paint once none is in flight.
    bool orNoneAsked;
};

// Every app of the main menu.
const std::vector<AppRow> kApps = {
    {APP_CAMERA, "camera list", false},          {APP_USER, "users", false},
    {APP_ACTION_RULE, "action rules", false},    {APP_LOG, "logs", false},
    {APP_APP_CENTER, "application centre", false}, {APP_AXIS_ACS_CTRLER, "door access", false},
    {APP_DESKTOP_NOTIFY, "task messages", false}, {APP_SYSTEM, "system", false},
    {APP_IO_MODULE, "I/O modules", false},       {APP_IP_SPEAKER, "IP speakers", false},
    {APP_HOME_MODE, "home mode", false},         {APP_CLIENT, "client management", false},
    {APP_LIVEVIEW, "live view", true},           {APP_TIMELINE, "timeline", true},
    {APP_CAMERA_GROUP, "camera groups", true},   {APP_EVENT, "recordings", true},
    {APP_EMAP, "e-maps", true},                  {APP_SNAPSHOT, "snapshots", true},
    {APP_NOTIFICATION, "notifications", true},   {APP_AUDIO_PATTERN, "audio patterns", true},
    {APP_CMS, "central management", true},       {APP_LMX, "boxes", true},
    {APP_SMART_SEARCH, "smart search", true},    {APP_TRANSACTIONS, "transactions", true},
    {APP_HELP_BROWSER, "help", true},            {APP_VIDEO_ANALYTICS, "video analytics", true},
    {APP_ARCHIVING, "archiving", true},          {APP_DUAL_AUTH, "dual authentication", true},
    {APP_YOUTUBE_LIVE, "live broadcast", true},  {APP_TIME_LAPSE, "time lapse", true}};

// The lists timed to their first paint with rows.
const std::vector<std::pair<BORV_APP, std::string>> kLists = {
    {APP_CAMERA, "camera list"}, {APP_USER, "users"}, {APP_ACTION_RULE, "action rules"},
    {APP_IP_SPEAKER, "IP speakers"}, {APP_IO_MODULE, "I/O modules"}, {APP_LOG, "logs"},
    {APP_DESKTOP_NOTIFY, "task messages"}, {APP_AXIS_ACS_CTRLER, "door access"}, {APP_ARCHIVING, "archiving"}};

// The lists whose sort and selection of all are timed.
const std::vector<std::string> kClickLists = {"door access", "archiving", "transactions", "alert history"};

}  // namespace

int main(int argc, char **argv)
{
    // Help's web view: as root the web engine would abort the process at the first one.
    BenchSignedInMain bench(argc, argv, "bench_AppFirstReply");
    if (!bench.Start())
        return 1;
    SimServer &sim = bench.Sim();
    const int records = RecordsOption(0);
    if (records > 0 && !GiveRecords(sim, records)) {
        std::fprintf(stderr, "the simulator refused %d records\n", records);
        return 1;
    }
    // The archiving tasks are the global store's, loaded at the sign-in: loaded again at the size.
    if (records > 0) {
        GlobalStore::GetArchInfo()->SlotLoad();
        RunUntilSettled();
    }
    std::printf("records per list: %s\n", records > 0 ? std::to_string(records).c_str() : "the fixture's");
    QObject::connect(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved, [](int) { ++g_replies; });
    FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 30);
    OpenAppsDesktop(dialog);
    g_dialog = &dialog;
    g_sim = &sim;

    BenchRatioReporter reporter;
    std::vector<BenchRatioReporter::FigureRatio> totals;
    std::vector<BenchRatioReporter::FigureRatio> steps;
    std::vector<BenchRatioReporter::FigureRatio> loadSteps;
    benchmark::RegisterBenchmark("BareListWindow", [](benchmark::State &state) { BareListWindow(state); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    for (const AppRow &entry : kApps) {
        const BORV_APP type = entry.type;
        const std::string name = entry.name;
        const bool orNoneAsked = entry.orNoneAsked;
        benchmark::RegisterBenchmark(("OpenApp/" + name).c_str(), [type, name, orNoneAsked](benchmark::State &state) {
            OpenApp(state, type, name, false, orNoneAsked);
        })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
        totals.push_back({name + " / bare", name + "/total", "bare/total"});
        steps.push_back({name + " / bare", name + "/step", "bare/step"});
        steps.push_back({"  the same in CPU time", name + "/stepCpu", "bare/stepCpu"});
        steps.push_back({"  GUI-thread work on the way (CPU)", name + "/work", "bare/work"});
        loadSteps.push_back({name + " / bare", name + "/loadStep", "bare/loadStep"});
        loadSteps.push_back({"  the same in CPU time", name + "/loadStepCpu", "bare/loadStepCpu"});
    }
    // The lists to their first paint with rows, beside the bare list to the same point.
    benchmark::RegisterBenchmark("BareListRows", [](benchmark::State &state) { BareListWindow(state, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    std::vector<BenchRatioReporter::FigureRatio> lists;
    for (const auto &entry : kLists) {
        const BORV_APP type = entry.first;
        const std::string name = entry.second + " rows";
        // The archiving tasks are the global store's: the window asks the server nothing for them.
        const bool orNoneAsked = type == APP_ARCHIVING;
        benchmark::RegisterBenchmark(("OpenList/" + entry.second).c_str(), [type, name, orNoneAsked](benchmark::State &state) {
            OpenApp(state, type, name, true, orNoneAsked);
        })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
        lists.push_back({name + " / bare: click to first paint", name + "/total", "bare rows/total"});
        lists.push_back({"  GUI-thread work on the way (CPU)", name + "/work", "bare rows/work"});
        lists.push_back({"  longest GUI-thread step on the way", name + "/step", "bare rows/step"});
        lists.push_back({"  longest step of the whole load", name + "/loadStep", "bare rows/loadStep"});
    }
    // The transaction history: in the settled window on its history tab, the host's server
    // double-clicked in the tree (the servers' layer of a host with recording servers lists counts
    // only), to its first rows.
    benchmark::RegisterBenchmark("OpenList/transactions", [](benchmark::State &state) {
        OpenApp(state, APP_TRANSACTIONS, "transactions rows", true, false, [](BorvAppWindow *app) -> QWidget * {
            auto *window = qobject_cast<TransactionWidget *>(app);
            return window && EnterHostTransactions(window) ? window : nullptr;
        }, [](BorvAppWindow *app) {
            if (auto *window = qobject_cast<TransactionWidget *>(app))
                window->GetTabs()->setCurrentIndex(TransactionWidget::kHistoryTab);
        });
    })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    benchmark::RegisterBenchmark("OpenList/alert history", AlertHistory)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    for (const char *entry : {"transactions", "alert history"}) {
        const std::string name = std::string(entry) + " rows";
        lists.push_back({name + " / bare: click to first paint", name + "/total", "bare rows/total"});
        lists.push_back({"  GUI-thread work on the way (CPU)", name + "/work", "bare rows/work"});
        lists.push_back({"  longest GUI-thread step on the way", name + "/step", "bare rows/step"});
        lists.push_back({"  longest step of the whole load", name + "/loadStep", "bare rows/loadStep"});
    }
    for (const std::string &list : kClickLists) {
        for (const char *click : {"sort", "select all"}) {
            if (std::string(click) == "sort" && (list == "transactions" || list == "alert history"))
                continue;
            const std::string name = list + " " + click;
            const std::string clickName = click;
            benchmark::RegisterBenchmark(("ListClick/" + name).c_str(), [list, clickName](benchmark::State &state) {
                ListClick(state, list, clickName);
            })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(10);
            lists.push_back({name + " / bare list's whole load: longest step", name + "/step", "bare/loadStep"});
            lists.push_back({"  its GUI-thread work (CPU)", name + "/work", "bare rows/work"});
        }
    }
    benchmark::RegisterBenchmark("CameraKeyword", CameraKeyword)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    lists.push_back({"camera keyword / bare list's whole load: longest step", "camera keyword/step", "bare/loadStep"});
    lists.push_back({"  its GUI-thread work (CPU)", "camera keyword/work", "bare rows/work"});
    benchmark::RegisterBenchmark("BareEditorWindow", BareEditorWindow)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    benchmark::RegisterBenchmark("EditCamera", EditCamera)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
    const std::vector<BenchRatioReporter::FigureRatio> editor = {
        {"edit camera / bare editor: click to first paint", "edit camera/total", "bare editor/total"},
        {"  GUI-thread work on the way (CPU)", "edit camera/work", "bare editor/work"},
        {"  longest GUI-thread step on the way", "edit camera/step", "bare editor/step"},
        {"  longest step of the whole load", "edit camera/loadStep", "bare editor/loadStep"}};
    std::vector<BenchRatioReporter::FigureRatio> doorClicks;
    for (const char *click : {"block", "unblock", "sort", "search", "delete", "retrieve", "edit"}) {
        const std::string name = click;
        benchmark::RegisterBenchmark(("DoorClick/" + name).c_str(),
                                     [name](benchmark::State &state) { DoorClick(state, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
        doorClicks.push_back({"door " + name + " / bare", "door " + name + "/step", "bare/loadStep"});
        doorClicks.push_back({"  the same in CPU time", "door " + name + "/stepCpu", "bare/loadStepCpu"});
    }
    reporter.AddFigureRatios("From the click to the first paint after the first reply (medians of 10)", "ms",
                             totals);
    reporter.AddFigureRatios("Longest GUI-thread step on the way (medians of 10)", "ms", steps);
    reporter.AddFigureRatios("Longest GUI-thread step of the whole load, until 300 ms quiet (medians of 10)", "ms",
                             loadSteps);
    reporter.AddFigureRatios("The lists, to their first paint with rows (medians of 10)", "ms", lists);
    reporter.AddFigureRatios("The camera list's Edit, to the editor's first paint after its first reply (medians of 10)",
                             "ms", editor);
    std::vector<BenchRatioReporter::FigureRatio> homeClicks;
    for (const char *click : {"settings", "cameras list"}) {
        const std::string name = click;
        benchmark::RegisterBenchmark(("HomeClick/" + name).c_str(),
                                     [name](benchmark::State &state) { HomeClick(state, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
        homeClicks.push_back({"home " + name + " / bare", "home " + name + "/step", "bare/loadStep"});
        homeClicks.push_back({"  the same in CPU time", "home " + name + "/stepCpu", "bare/loadStepCpu"});
    }
    reporter.AddFigureRatios("Home-mode clicks: longest GUI-thread step until 300 ms quiet, beside the bare "
                             "window's whole load (medians of 10)",
                             "ms", homeClicks);
    reporter.AddFigureRatios("Door-access clicks: longest GUI-thread step until 300 ms quiet, beside the bare "
                             "window's whole load (medians of 10)",
                             "ms", doorClicks);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
