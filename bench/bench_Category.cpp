// The category tree kept current, beside bare Qt doing comparable work:
//  - polled counts of 1000 entries that all changed, applied to the frame's existing tree (items
//    found again by id, signals and updates held, stale entries dropped), then the repaint;
//  - a burst of 1000 pushed records applied to the counts, then the repaint;
//  - the reference: a bare QTreeWidget cleared and filled with the same 1000 entries, then the
//    repaint.
// CPU time is compared; the "repaints" counter is the number of viewport paints per update (one
// expected). Each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTreeWidget>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "tests/common/KitTestEnv.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryTreeWidget.h"

namespace {

// Times category updates on a shown widget and divides the viewport paints by the number of
// rounds. Frame wires a BorvCategory to a Delegate that answers from local data, and the two
// category benchmarks then feed it whole count sets or lists of single records. Each timed round
// ends in processEvents, so repaints queued by the update are delivered inside the measurement,
// where PaintCounter sees them. The reference runs the same kind of loop on a plain QTreeWidget,
// and main pairs the results by benchmark name.
constexpr int kEntries = 1000;

class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // False passes the event on to the viewport; true would swallow the very paint being
        // measured.
        return false;
    }
    int paints = 0;
};

class Delegate : public BorvCategoryDelegate
{
public:
    BorvWebApiStoreCallback *CreateLoadCallback() override { return nullptr; }
    Json::Value GetFilterParams(const Json::Value &) override { return Json::Value(Json::objectValue); }
    Json::Value GetJsonCategRule() override
    {
        Json::Value rule(Json::objectValue);
        rule["type"] = "object";
        return rule;
    }
    Json::Value CreateEmptyCateg() override { return Json::Value(Json::objectValue); }
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &) override
    {
        // Replies within the call, with round 0 as the starting counts, so the frame pointer must
        // be set before a load can reach this.
        frame->SlotLocalDataCategoryReady(JsonValuePtr(new Json::Value(Counts(0))), JsonValuePtr(new Json::Value));
    }
    // This test and the next are exact opposites, so a record is either an addition or a deletion;
    // one without "add" reads as false and is a deletion.
    bool CheckItemIsAdded(const Json::Value &item) override { return item["add"].asBool(); }
    bool CheckItemIsDeleted(const Json::Value &item) override { return !item["add"].asBool(); }
    Json::Value ConvertToCategoryItem(const Json::Value &item) override { return item; }

    // 1000 groups with counts that differ by round.
    static Json::Value Counts(int round)
    {
        Json::Value data(Json::objectValue);
        Json::Value &groups = data["cam_group"];
        groups["-1"] = kEntries * 10 + round;
        for (int i = 1; i <= kEntries; ++i) {
            // The remainder moves by one each round, so every group changes: group 6 holds 16 in
            // round 0 and 10 in round 1. Counts stay within 10 to 16 and repeat after seven
            // rounds.
            groups[std::to_string(i)] = 10 + (i + round) % 7;
        }
        data["total"] = kEntries * 10 + round;
        return data;
    }

    BorvCategory *frame = nullptr;
};

struct Frame
{
    Frame()
    {
        delegate.frame = &frame;
        frame.SetWebApiStore(QSharedPointer<BorvWebApiStore>(new BorvWebApiStore));
        frame.SetDelegate(&delegate);
        frame.SetCurrentCateg(QStringLiteral("cam_group"));
        frame.resize(400, 800);
        frame.show();
        frame.Load(false, false);
        QCoreApplication::processEvents();
        // Installed after the first load's events have run, so paints from setting up are not
        // counted.
        frame.GetTreeWidget()->viewport()->installEventFilter(&counter);
    }
    BorvCategory frame{nullptr, CATEG_ONE_LAYER};
    Delegate delegate;
    PaintCounter counter;
};

void BM_CategUpdate1000(benchmark::State &state)
{
    Frame f;
    int round = 0;
    int updates = 0;
    for (auto _ : state) {
        // Raised before use because the constructor already loaded round 0; the first update
        // therefore changes every count.
        ++round;
        f.frame.UpdateCateg(Delegate::Counts(round), round);
        QCoreApplication::processEvents();
        ++updates;
    }
    // The cast keeps fractions, so 3 paints over 2 updates give 1.5; qMax avoids dividing by zero
    // when no round ran.
    state.counters["repaints"] = double(f.counter.paints) / qMax(1, updates);
    state.counters["entries"] = f.frame.GetTreeWidget()->topLevelItemCount();
}
BENCHMARK(BM_CategUpdate1000)->Unit(benchmark::kMillisecond);

void BM_CategPushBurst1000(benchmark::State &state)
{
    Frame f;
    qint64 stamp = 1;
    int bursts = 0;
    for (auto _ : state) {
        QList<Json::Value> items;
        for (int i = 0; i < kEntries; ++i) {
            Json::Value item(Json::objectValue);
            // Stamps keep rising across bursts (2 to 1001, then 1002 to 2001), so no record
            // repeats an earlier one.
            item["recCntTmstmp"] = Json::Int64(++stamp);
            item["crvId"] = 0;
            // With the key below, each group gets one record per burst: odd keys are always
            // additions, even keys always deletions.
            item["add"] = i % 2 == 0;
            item["key"] = 1 + i % kEntries;
            items << item;
        }
        f.frame.UpdateCategWithWsData(items);
        QCoreApplication::processEvents();
        ++bursts;
    }
    state.counters["repaints"] = double(f.counter.paints) / qMax(1, bursts);
}
BENCHMARK(BM_CategPushBurst1000)->Unit(benchmark::kMillisecond);

void BM_QTreeWidgetFill1000Reference(benchmark::State &state)
{
    QTreeWidget tree;
    tree.setColumnCount(2);
    tree.resize(400, 800);
    tree.show();
    PaintCounter counter;
    tree.viewport()->installEventFilter(&counter);
    int round = 0;
    int fills = 0;
    for (auto _ : state) {
        ++round;
        // Deletes the previous round's items, so their destruction is timed too.
        tree.clear();
        QList<QTreeWidgetItem *> items;
        // Runs to kEntries inclusive, giving 1001 rows to match the 1000 numbered groups plus
        // "-1".
        for (int i = 0; i <= kEntries; ++i) {
            items << new QTreeWidgetItem(
                QStringList{QStringLiteral("group %1").arg(i), QString::number(10 + (i + round) % 7)});
        }
        // The tree takes ownership here, in one batch insertion; until then the items have no
        // parent.
        tree.addTopLevelItems(items);
        QCoreApplication::processEvents();
        ++fills;
    }
    state.counters["repaints"] = double(counter.paints) / qMax(1, fills);
}
BENCHMARK(BM_QTreeWidgetFill1000Reference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    benchmark::Initialize(&argc, argv);
    // These names must match the registered benchmark functions; both pairs share one reference.
    BenchRatioReporter reporter({{"BM_CategUpdate1000", "BM_QTreeWidgetFill1000Reference"},
                                 {"BM_CategPushBurst1000", "BM_QTreeWidgetFill1000Reference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
