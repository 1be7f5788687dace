// The door-access app's rule and cardholder windows beside bare windows of the same kind, each
// opened to its first paint in the GUI thread's steps (BenchFirstPaint.h):
//  - the access-rule editor given a rule of 50 addition and 50 subtraction intervals and a full
//    week's pattern, beside a bare window with a form of as many fields as its first tab;
//  - a tab switch through the editor's four tabs (each to its first paint), and the first click on
//    its One Time tab (which builds the 100 rows), beside a bare QTabWidget of four pages of as
//    many fields switched the same way;
//  - the access-rule wizard and the add-cardholder wizard opened on their first page, beside a
//    bare window with a form of as many fields as that page;
//  - an upload reply of 5,000 rows put into the import table with its row checks against 10,000
//    cardholders on the server, beside a bare QStandardItemModel fill with QSet<QString> look-ups;
//  - a 10,000-cardholder selection table filtered by department, access rule and keyword, beside a
//    bare QSortFilterProxyModel filtering the same rows by a fixed text.
// The time of each opening is the iteration time; the longest step's CPU time is a figure of its
// own ("*/stepCpu", to hold within a frame). Each pair's ratio (project / reference) is printed at
// the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

#include <json/json.h>

#include <algorithm>
#include <vector>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditOneTime.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditor.h"
#include "apps/door/AccessRuleTab/OneTimeScheduleWidget.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleWizard.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchFilterParams.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectTable.h"
#include "apps/door/CardholderTab/DoorCardholderImportDialog.h"
#include "apps/door/CardholderTab/DoorCardholderImportRules.h"
#include "apps/door/CardholderTab/DoorCardholderWizard.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorAccessRule.h"
#include "core/DpiInfo.h"
#include "desktop/AppSignaler.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/tab/BorvTabWidget.h"

namespace {

// Rule() fills both the inclusion and the exclusion list with this many, which gives the 100 rows
// of the One Time tab.
constexpr int kIntervals = 50;

// Builds the rule as JSON first and then reads each role through DoorAccessRule::Value, so the
// editor gets a role map made by the app's own conversion instead of one written by hand.
QMap<int, QVariant> Rule()
{
    Json::Value rule(Json::objectValue);
    rule["id"] = 7;
    rule["name"] = "Holiday cover";
    rule["description"] = "Doors of the holiday shift";
    rule["door_ids"] = "101,102,103";
    rule["status"] = "normal";
    Json::Value recurrence(Json::objectValue);
    recurrence["enable_start_time"] = true;
    // The two bounds are Unix times 31,536,000 seconds apart, so the weekly pattern is limited to
    // a span of 365 days.
    recurrence["start_time"] = Json::Int64(1767225600);
    recurrence["enable_end_time"] = true;
    recurrence["until_day"] = Json::Int64(1798761600);
    recurrence["recurr_str"] = std::string(336, '1');
    rule["recurr_sch"] = recurrence;
    for (const char *key : {"incl_sch", "excl_sch"}) {
        Json::Value schedule(Json::objectValue);
        schedule["enable_start_time"] = true;
        for (int n = 0; n < kIntervals; ++n) {
            Json::Value row(Json::objectValue);
            // Row 0 starts 32,400 seconds after the rule's start time, which is nine hours, and
            // lasts 7,200 seconds. Each further row is one day later, so the intervals of one list
            // never overlap, and both lists hold the same 50.
            row["start_time"] = Json::Int64(1767258000 + n * 86400);
            row["end_time"] = Json::Int64(1767265200 + n * 86400);
            schedule["evt_array"].append(row);
        }
        rule[key] = schedule;
    }
    QMap<int, QVariant> roles;
    for (const int role : DoorAccessRule::JsonKeyMap().keys()) {
        roles.insert(role, DoorAccessRule::Value(rule, role));
    }
    return roles;
}

// Shows the window and runs the event loop until `watched` paints; the opening's time and, in
// *longest, its longest step (the building and showing, or one turn after it).
template <typename Make>
double OpenToFirstPaint(Make make, QWidget *(*watched)(QWidget *), bool *timedOut, LongestStep *longest,
                        FieldCounts *fields = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    // Wall time and thread CPU time are taken side by side: the first becomes the benchmark's
    // time, the second leaves out waiting and feeds the step figure.
    const double cpuStart = ThreadCpuMs();
    QWidget *window = make();
    window->show();
    QWidget *target = watched(window);
    // The filter is a local object on a widget found only after show(), because the watched page
    // may not be known earlier. It is in place before RunSteps turns the event loop.
    FirstPaintFilter filter;
    target->installEventFilter(&filter);
    const double shownMs = timer.nsecsElapsed() / 1e6;
    const double shownCpuMs = ThreadCpuMs() - cpuStart;
    double longestMs = 0;
    double totalMs = 0;
    double longestCpuMs = 0;
    *timedOut = !RunSteps([&filter]() { return filter.painted; }, &longestMs, &totalMs, &longestCpuMs);
    // The clock is read before the fields are counted and the window is deleted, so neither adds
    // to the opening time.
    const double ms = timer.nsecsElapsed() / 1e6;
    // Building and showing count as one step of their own. If they take 30 ms and the longest
    // later turn takes 12 ms, the longest step is 30 ms, although the total covers both.
    longest->ms = std::max(shownMs, longestMs);
    longest->cpuMs = std::max(shownCpuMs, longestCpuMs);
    target->removeEventFilter(&filter);
    if (fields) {
        *fields = CountFields(target);
    }
    // The window is owned here. The makers switch WA_DeleteOnClose off so that a close can't
    // delete it first and leave this delete with a dangling pointer.
    delete window;
    return ms;
}

// The cast is unchecked, so this may be passed only together with a maker that returns a
// DoorAccessRuleEditor.
QWidget *EditorFirstTab(QWidget *window)
{
    return static_cast<DoorAccessRuleEditor *>(window)->GetTabs()->GetPage(DoorAccessRuleEditor::kInfoTab);
}

// Casting to the shared base BorvWizard lets one function serve both the rule wizard and the
// cardholder wizard. The cast is unchecked here too.
QWidget *WizardPage(QWidget *window)
{
    return static_cast<BorvWizard *>(window)->CurrentPage();
}

// The figure is stored as name plus "/stepCpu", and main() asks for it by that same text, so a
// name changed here or in a caller must be changed there as well. The median keeps one slow
// iteration from setting the figure.
void Report(benchmark::State &state, const char *name, const std::vector<double> &stepCpu, int failures)
{
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure(std::string(name) + "/stepCpu", BenchRatioReporter::Median(stepCpu));
}

// These counts carry the size of each real window over to its bare counterpart. The opening
// benchmark writes them and the reference reads them, so each must be registered before its
// reference; a reference run alone by a filter would see only the initial values.
FieldCounts g_editorFields;
FieldCounts g_ruleWizardFields;
FieldCounts g_cardholderWizardFields;

// Shared loop of the three opening benchmarks. A timed-out opening still adds its time and step to
// the results, so a nonzero "failures" counter means the timings include openings that never
// painted.
template <typename Make>
void Open(benchmark::State &state, Make make, QWidget *(*watched)(QWidget *), const char *name, FieldCounts *fields)
{
    std::vector<double> stepCpu;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep longest;
        // OpenToFirstPaint returns milliseconds while SetIterationTime takes seconds, so 25 ms is
        // passed on as 0.025.
        state.SetIterationTime(OpenToFirstPaint(make, watched, &timedOut, &longest, fields) / 1000);
        failures += timedOut ? 1 : 0;
        stepCpu.push_back(longest.cpuMs);
    }
    Report(state, name, stepCpu, failures);
}

// The bare counterpart of Open, with the same bookkeeping, so that the two sides differ only in
// the window they open.
void BareForm(benchmark::State &state, const FieldCounts &fields, const char *name)
{
    std::vector<double> stepCpu;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep longest;
        state.SetIterationTime(OpenBareFormWindow(fields, &timedOut, &longest) / 1000);
        failures += timedOut ? 1 : 0;
        stepCpu.push_back(longest.cpuMs);
    }
    Report(state, name, stepCpu, failures);
}

void BM_RuleEditorOpen(benchmark::State &state)
{
    // Built once outside the loop, so making the JSON and converting it is not part of the opening
    // time. SetData on the editor is.
    const QMap<int, QVariant> rule = Rule();
    Open(
        state,
        [&rule]() {
            auto *editor = new DoorAccessRuleEditor;
            editor->setAttribute(Qt::WA_DeleteOnClose, false);
            editor->SetData(rule);
            return editor;
        },
        &EditorFirstTab, "ruleEditor", &g_editorFields);
}
// Manual time makes the library use the value given to SetIterationTime, which leaves out deleting
// the window. The step median is taken over the 20 iterations.
BENCHMARK(BM_RuleEditorOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RuleEditorOpenReference(benchmark::State &state)
{
    BareForm(state, g_editorFields, "ruleEditorBare");
}
BENCHMARK(BM_RuleEditorOpenReference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Switches through the tabs, each to its first paint after the switch; the switches' time.
double SwitchTabs(QTabWidget *bare, BorvTabWidget *tabs, bool *timedOut, double *longestCpu)
{
    // Exactly one of bare and tabs is non-null: bare is tested first, and tabs is used without a
    // check when it is null. One function drives both kinds so that the steps are the same.
    QElapsedTimer timer;
    timer.start();
    *longestCpu = 0;
    // The round starts from page 0 and ends on it again, so each of the four switches is a real
    // change and the next call finds the same starting state.
    for (const int index : {1, 2, 3, 0}) {
        const double cpuStart = ThreadCpuMs();
        QWidget *page = nullptr;
        if (bare) {
            bare->setCurrentIndex(index);
            page = bare->widget(index);
        } else {
            tabs->setCurrentIndex(index);
            page = tabs->GetPage(index);
        }
        FirstPaintFilter filter;
        page->installEventFilter(&filter);
        // Requests a repaint of the page itself, so the filter has a paint event to wait for.
        page->update();
        // The CPU time of the switch is kept apart from the event loop's turns; the larger of the
        // two competes for the longest step of the round.
        const double switchCpu = ThreadCpuMs() - cpuStart;
        double longestMs = 0;
        double totalMs = 0;
        double stepCpu = 0;
        *timedOut = !RunSteps([&filter]() { return filter.painted; }, &longestMs, &totalMs, &stepCpu) || *timedOut;
        page->removeEventFilter(&filter);
        *longestCpu = std::max({*longestCpu, switchCpu, stepCpu});
    }
    // The sum of all four switches, not the time of one.
    return timer.nsecsElapsed() / 1e6;
}

void BM_RuleEditorTabs(benchmark::State &state)
{
    DoorAccessRuleEditor editor;
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.SetData(Rule());
    editor.show();
    bool timedOut = false;
    double longestCpu = 0;
    // An untimed first round builds whatever a tab creates on its first showing, so the loop
    // measures only switches between pages that exist. The cost of a first click is measured by
    // BM_RuleEditorFirstOneTime.
    SwitchTabs(nullptr, editor.GetTabs(), &timedOut, &longestCpu);
    std::vector<double> stepCpu;
    int failures = 0;
    for (auto _ : state) {
        // SwitchTabs only ever raises this flag and never lowers it, so it has to be reset for
        // each round, or one timeout would count as a failure in all later ones.
        timedOut = false;
        state.SetIterationTime(SwitchTabs(nullptr, editor.GetTabs(), &timedOut, &longestCpu) / 1000);
        failures += timedOut ? 1 : 0;
        stepCpu.push_back(longestCpu);
    }
    Report(state, "ruleEditorTabs", stepCpu, failures);
}
BENCHMARK(BM_RuleEditorTabs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The One Time tab of a just opened editor, built by the click that shows it first: to its first
// paint and the last of its rows built (the longest of the turns after the paint on its own too).
void BM_RuleEditorFirstOneTime(benchmark::State &state)
{
    const QMap<int, QVariant> rule = Rule();
    std::vector<double> stepCpu;
    std::vector<double> turnCpu;
    int failures = 0;
    for (auto _ : state) {
        // The reported time is set by hand further down; pausing keeps the opening of the editor
        // out of the library's own clocks as well.
        state.PauseTiming();
        auto *editor = new DoorAccessRuleEditor;
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->SetData(rule);
        editor->show();
        FirstPaintFilter shown;
        editor->GetTabs()->GetPage(DoorAccessRuleEditor::kInfoTab)->installEventFilter(&shown);
        double longestMs = 0;
        double totalMs = 0;
        // Waits until the first tab has painted, so work left over from opening the editor is not
        // charged to the click.
        RunSteps([&shown]() { return shown.painted; }, &longestMs, &totalMs);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ThreadCpuMs();
        editor->GetTabs()->setCurrentIndex(DoorAccessRuleEditor::kOneTimeTab);
        // Fetched after the switch, because the click is what builds the tab.
        QWidget *page = editor->GetTabs()->GetPage(DoorAccessRuleEditor::kOneTimeTab);
        const double clickCpu = ThreadCpuMs() - cpuStart;
        FirstPaintFilter painted;
        page->installEventFilter(&painted);
        double stepCpuMs = 0;
        // To its paint, then until the last rows are built, turn by turn.
        DoorAccessRuleEditOneTime *oneTime = editor->GetOneTimePage();
        const auto shownOnce = [&painted]() { return painted.painted; };
        failures += RunSteps(shownOnce, &longestMs, &totalMs, &stepCpuMs) ? 0 : 1;
        // The rows are built over several turns of the event loop, so the first paint can come
        // while some are pending. The tab counts as finished when both lists, inclusion and
        // exclusion, have none left.
        const auto built = [oneTime]() {
            return oneTime->GetInclude()->GetPendingRowCount() == 0 &&
                   oneTime->GetExclude()->GetPendingRowCount() == 0;
        };
        double turnCpuMs = 0;
        // The paint and the row building are waited for separately, so one iteration can add up to
        // two failures.
        failures += RunSteps(built, &longestMs, &totalMs, &turnCpuMs) ? 0 : 1;
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // The longest step is the largest of the click, the turns up to the paint and the turns
        // after it. The last is also kept alone, to show whether the later row building or the
        // click sets the maximum.
        stepCpu.push_back(std::max({clickCpu, stepCpuMs, turnCpuMs}));
        turnCpu.push_back(turnCpuMs);
        page->removeEventFilter(&painted);
        // The filter named shown is still installed at this point. The editor goes first, while
        // that filter is alive, and the filter leaves scope afterwards.
        delete editor;
    }
    Report(state, "ruleEditorFirstOneTime", stepCpu, failures);
    BenchRatioReporter::SetFigure("ruleEditorOneTimeTurns/stepCpu", BenchRatioReporter::Median(turnCpu));
}
BENCHMARK(BM_RuleEditorFirstOneTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareTabsReference(benchmark::State &state)
{
    BorvBaseWindow window;
    auto *tabs = new QTabWidget;
    // Four pages are needed because SwitchTabs goes through the indexes 1, 2, 3 and 0.
    for (int page = 0; page < 4; ++page) {
        auto *form = new QWidget;
        auto *layout = new QFormLayout(form);
        // At least two rows are made, so the pages are not empty when the editor's benchmark has
        // not run and its label count is still 0.
        for (int row = 0; row < std::max(g_editorFields.labels, 2); ++row) {
            layout->addRow(new QLabel(QStringLiteral("Field %1:").arg(row), form), new QLineEdit(form));
        }
        tabs->addTab(form, QStringLiteral("Page %1").arg(page));
    }
    window.AddContent(tabs);
    // The editor's own size, so that both windows paint an equal area.
    window.resize(DoorAccessRuleEditor::kWidth, DoorAccessRuleEditor::kHeight);
    window.show();
    bool timedOut = false;
    double longestCpu = 0;
    SwitchTabs(tabs, nullptr, &timedOut, &longestCpu);
    std::vector<double> stepCpu;
    int failures = 0;
    for (auto _ : state) {
        timedOut = false;
        state.SetIterationTime(SwitchTabs(tabs, nullptr, &timedOut, &longestCpu) / 1000);
        failures += timedOut ? 1 : 0;
        stepCpu.push_back(longestCpu);
    }
    Report(state, "bareTabs", stepCpu, failures);
}
BENCHMARK(BM_BareTabsReference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RuleWizardOpen(benchmark::State &state)
{
    Open(
        state,
        []() {
            auto *wizard = new DoorAccessRuleWizard;
            wizard->setAttribute(Qt::WA_DeleteOnClose, false);
            // No data is set, so this measures a wizard for a new rule on the page it starts with.
            return wizard;
        },
        &WizardPage, "ruleWizard", &g_ruleWizardFields);
}
BENCHMARK(BM_RuleWizardOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RuleWizardOpenReference(benchmark::State &state)
{
    BareForm(state, g_ruleWizardFields, "ruleWizardBare");
}
BENCHMARK(BM_RuleWizardOpenReference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CardholderWizardOpen(benchmark::State &state)
{
    Open(
        state,
        []() {
            auto *wizard = new DoorCardholderWizard;
            wizard->setAttribute(Qt::WA_DeleteOnClose, false);
            return wizard;
        },
        &WizardPage, "cardholderWizard", &g_cardholderWizardFields);
}
BENCHMARK(BM_CardholderWizardOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CardholderWizardOpenReference(benchmark::State &state)
{
    BareForm(state, g_cardholderWizardFields, "cardholderWizardBare");
}
BENCHMARK(BM_CardholderWizardOpenReference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- Import and selection at scale ----------------------------------------------------------------

constexpr int kUploadRows = 5000;
constexpr int kServerCardholders = 10000;

// Gives the row checks a known mix. Every seventh row, 715 in all, has the non-numeric "12a" in
// its third column, and 500 rows carry a card that the server has. No name matches, as the upload
// uses "First" and the server "Held".
Json::Value UploadReply()
{
    Json::Value reply(Json::objectValue);
    Json::Value &rows = reply["cardHolderData"];
    for (int i = 0; i < kUploadRows; ++i) {
        Json::Value row(Json::arrayValue);
        row.append("First" + std::to_string(i));
        row.append("Last" + std::to_string(i % 900));
        row.append(i % 7 == 0 ? std::string("12a") : std::to_string(1000 + i));
        // Every tenth card is one the server has.
        row.append(std::to_string(i % 10 == 0 ? 500000 + i : 900000 + i));
        rows.append(row);
    }
    return reply;
}

// Cards run from 500000 to 509999. The upload's repeated cards run from 500000 to 504990, so all
// of them are found here, while those from 900000 upwards are not.
DoorCardholderImportRules::Existing ServerCardholders()
{
    DoorCardholderImportRules::Existing existing;
    for (int i = 0; i < kServerCardholders; ++i) {
        existing.names.insert(qMakePair(QStringLiteral("Held%1").arg(i), QStringLiteral("Last%1").arg(i % 900)));
        existing.cards.insert(QString::number(500000 + i));
    }
    return existing;
}

void BM_ImportRows(benchmark::State &state)
{
    const Json::Value reply = UploadReply();
    const DoorCardholderImportRules::Existing existing = ServerCardholders();
    DoorCardholderImportDialog dialog;
    dialog.SetExisting(existing);
    std::vector<double> cpu;
    for (auto _ : state) {
        // Empties the table before the clock starts, so each iteration fills an empty table and
        // the removal of the old rows is not measured.
        dialog.SetRows({});
        const double start = ThreadCpuMs();
        // As the upload's reply does: read, fill, check.
        dialog.SetRows(DoorCardholderImportRules::ReadUploadRows(reply));
        const double spent = ThreadCpuMs() - start;
        cpu.push_back(spent);
        // Here the iteration time is CPU time, not wall time as in the window openings, so the
        // ratio and the step figure rest on the same measurement.
        state.SetIterationTime(spent / 1000.0);
    }
    BenchRatioReporter::SetFigure("importRows/stepCpu", BenchRatioReporter::Median(cpu));
}
BENCHMARK(BM_ImportRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ImportRowsReference(benchmark::State &state)
{
    const Json::Value reply = UploadReply();
    QSet<QString> cards;
    QSet<QString> names;
    for (int i = 0; i < kServerCardholders; ++i) {
        cards.insert(QString::number(500000 + i));
        names.insert(QStringLiteral("Held%1 Last%2").arg(i).arg(i % 900));
    }
    std::vector<double> cpu;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        // The model is created inside the measured part but destroyed after the time has been
        // taken, so freeing 20,000 items is not counted.
        QStandardItemModel model(0, 4);
        const Json::Value &rows = reply["cardHolderData"];
        for (const Json::Value &row : rows) {
            QList<QStandardItem *> cells;
            for (int c = 0; c < 4; ++c) {
                cells << new QStandardItem(QString::fromStdString(row[c].asString()));
            }
            // The name is looked up only if the card is not found, so the 500 known cards skip the
            // second lookup and the other 4,500 rows make both.
            if (cards.contains(cells.at(3)->text()) ||
                names.contains(cells.at(0)->text() + QLatin1Char(' ') + cells.at(1)->text())) {
                cells.at(3)->setData(true, Qt::UserRole);
            }
            // The model takes ownership of the four items here, which is why nothing deletes them.
            model.appendRow(cells);
        }
        const double spent = ThreadCpuMs() - start;
        cpu.push_back(spent);
        state.SetIterationTime(spent / 1000.0);
    }
    BenchRatioReporter::SetFigure("importRowsBare/stepCpu", BenchRatioReporter::Median(cpu));
}
BENCHMARK(BM_ImportRowsReference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

QList<QMap<int, QVariant>> SelectRows()
{
    static const char *departments[] = {"Sales", "Plant", "Office", "Security", ""};
    static const char *rules[] = {"Day", "Night", "Day,Weekend", "", "Office hours"};
    QList<QMap<int, QVariant>> rows;
    for (int i = 0; i < kServerCardholders; ++i) {
        // The department changes with every row and the rule with every fifth, so 25 rows cover
        // each pairing once and each pairing occurs 400 times. Row 7, for example, gets "Office"
        // and "Night".
        rows.append({{DoorCardholder::ID, i + 1},
                     {DoorCardholder::NAME, QStringLiteral("Holder %1").arg(i)},
                     {DoorCardholder::DEPARTMENT, QString::fromLatin1(departments[i % 5])},
                     {DoorCardholder::TITLE, QStringLiteral("Title %1").arg(i % 20)},
                     {DoorCardholder::ACSRULE_NAME_LIST, QString::fromLatin1(rules[(i / 5) % 5])},
                     {DoorCardholder::EMAIL, QStringLiteral("holder%1@site.org").arg(i)},
                     {DoorCardholder::CARD_NUM, QString::number(700000 + i)}});
    }
    return rows;
}

void BM_SelectFilter(benchmark::State &state)
{
    CardholderSelectTable table(nullptr, CardholderSelectTable::MODE_EDIT, 0);
    table.resize(600, 400);
    table.SetDsCardholderData({{0, SelectRows()}});
    table.show();
    // Lets the first layout and paint finish before the loop, so the first iteration doesn't pay
    // for them.
    QCoreApplication::processEvents();
    CardholderBatchFilterParams params;
    params.blUseDepartment = true;
    params.DepartmentList = QStringList{"Sales", "Office"};
    params.DepartmentModes = {0, 2};
    params.blUseAccessRule = true;
    params.AccessRuleList = QStringList{"Day"};
    params.AccessRuleModes = {0};
    params.blUseKeyword = true;
    std::vector<double> cpu;
    int n = 0;
    for (auto _ : state) {
        // Default parameters undo the last filter outside the measured part. Each measured change
        // thus starts from the same state, whatever the previous keyword let through.
        table.UpdateBatchFilterParams(CardholderBatchFilterParams());
        QCoreApplication::processEvents();
        // A keystroke of the keyword: a new text each time.
        params.strKeyword = QStringLiteral("holder%1").arg(n++ % 9);
        const double start = ThreadCpuMs();
        table.UpdateBatchFilterParams(params);
        // Part of the measured time, so that updates and repaints queued by the filter change are
        // counted and not only the call itself.
        QCoreApplication::processEvents();
        const double spent = ThreadCpuMs() - start;
        cpu.push_back(spent);
        state.SetIterationTime(spent / 1000.0);
    }
    // The count left by the last iteration. A count of 0 would show that the filters exclude
    // everything and that the time covers an empty view.
    state.counters["shown"] = table.GetCardholderCount();
    BenchRatioReporter::SetFigure("selectFilter/stepCpu", BenchRatioReporter::Median(cpu));
}
BENCHMARK(BM_SelectFilter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SelectFilterReference(benchmark::State &state)
{
    QStandardItemModel model(0, 2);
    for (const QMap<int, QVariant> &row : SelectRows()) {
        auto *name = new QStandardItem(row.value(DoorCardholder::NAME).toString());
        // The proxy filters column 0 by default, so the email is stored on the name item as an
        // extra role and not in a column of its own.
        name->setData(row.value(DoorCardholder::EMAIL), DoorCardholder::EMAIL);
        model.appendRow({name, new QStandardItem});
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterRole(DoorCardholder::EMAIL);
    QTreeView view;
    view.resize(600, 400);
    view.setModel(&proxy);
    view.show();
    QCoreApplication::processEvents();
    std::vector<double> cpu;
    int n = 0;
    for (auto _ : state) {
        proxy.setFilterFixedString(QString());
        QCoreApplication::processEvents();
        const double start = ThreadCpuMs();
        // The text matches anywhere in the email. "holder1" keeps 1, 10 to 19, 100 to 199 and 1000
        // to 1999, which makes 1,111 rows, while "holder0" keeps just one.
        proxy.setFilterFixedString(QStringLiteral("holder%1").arg(n++ % 9));
        QCoreApplication::processEvents();
        const double spent = ThreadCpuMs() - start;
        cpu.push_back(spent);
        state.SetIterationTime(spent / 1000.0);
    }
    BenchRatioReporter::SetFigure("selectFilterBare/stepCpu", BenchRatioReporter::Median(cpu));
}
BENCHMARK(BM_SelectFilterReference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // that is already set is kept, so the run can still be made on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // Pairs are matched by benchmark name, project first and reference second.
    // BM_RuleEditorFirstOneTime has no pair because it is compared only through its step figures
    // below.
    BenchRatioReporter reporter({{"BM_RuleEditorOpen", "BM_RuleEditorOpenReference"},
                                 {"BM_RuleEditorTabs", "BM_BareTabsReference"},
                                 {"BM_RuleWizardOpen", "BM_RuleWizardOpenReference"},
                                 {"BM_CardholderWizardOpen", "BM_CardholderWizardOpenReference"},
                                 {"BM_ImportRows", "BM_ImportRowsReference"},
                                 {"BM_SelectFilter", "BM_SelectFilterReference"}});
    // Each entry gives a label and two figure names that the benchmarks store while running.
    // "bareTabs/stepCpu" is the reference of three entries, so leaving out BM_BareTabsReference
    // takes the base from all three.
    reporter.AddFigureRatios("Longest GUI-thread step in CPU time (medians)", "ms",
                             {{"rule editor open / bare", "ruleEditor/stepCpu", "ruleEditorBare/stepCpu"},
                              {"rule editor tab switch / bare", "ruleEditorTabs/stepCpu", "bareTabs/stepCpu"},
                              {"rule editor's first One Time click / bare switch", "ruleEditorFirstOneTime/stepCpu",
                               "bareTabs/stepCpu"},
                              {"  of which the rows' later turns / bare switch", "ruleEditorOneTimeTurns/stepCpu",
                               "bareTabs/stepCpu"},
                              {"rule wizard open / bare", "ruleWizard/stepCpu", "ruleWizardBare/stepCpu"},
                              {"cardholder wizard open / bare", "cardholderWizard/stepCpu",
                               "cardholderWizardBare/stepCpu"},
                              {"import of 5,000 rows against 10,000 / bare", "importRows/stepCpu",
                               "importRowsBare/stepCpu"},
                              {"selection filter over 10,000 / bare", "selectFilter/stepCpu",
                               "selectFilterBare/stepCpu"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
