// The log centre's Rules tab beside bare Qt doing the same:
//  - CreateAdvList of 600 log types in 22 categories (ApplyReply of a GetSetting reply that
//    rebuilds the list), then an in-place refresh with 50 changed states, beside a bare
//    QStandardItemModel filled with the same two-column rows (group rows included) and 50 of its
//    cells set;
//  - expanding and collapsing one group through BorvGroupFilterModel over those rows, beside a
//    bare QSortFilterProxyModel invalidated twice over the same rows.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/log/LogAdvancedWidget.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/itemview/BorvGroupFilterModel.h"

namespace {

constexpr int kTypes = 600;
constexpr int kChanges = 50;
// One server log group of each of the 22 categories.
const int kGroups[] = {0, 2, 16, 26, 8, 4, 1, 20, 5, 7, 19, 21, 22, 23, 24, 15, 25, 27, 29, 30, 31, 32};

Json::Value Reply(int changed)
{
    Json::Value reply(Json::objectValue);
    Json::Value &data = reply["data"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < kTypes; ++i) {
        Json::Value record(Json::objectValue);
        record["logGrp"] = kGroups[(i * 22) / kTypes];
        record["VTRYLogType"] = i + 1;
        record["enable"] = (i % 2 == 0) != (i < changed);
        record["logTypeKey"] = i % 3 == 0 ? "msg_cam_deleted" : "msg_user_added";
        data.append(record);
    }
    return reply;
}

LogAdvancedWidget *Tab()
{
    static LogAdvancedWidget *tab = [] {
        auto *made = new LogAdvancedWidget(nullptr);
        made->resize(900, 600);
        made->show();
        QApplication::processEvents();
        return made;
    }();
    return tab;
}

void BM_RulesCreateAndUpdate(benchmark::State &state)
{
    LogAdvancedWidget *tab = Tab();
    const Json::Value first = Reply(0);
    const Json::Value changed = Reply(kChanges);
    for (auto _ : state) {
        tab->ApplyReply(first, false);
        tab->ApplyReply(changed, true);
    }
    benchmark::DoNotOptimize(tab->GetSourceModel()->rowCount());
}
BENCHMARK(BM_RulesCreateAndUpdate)->Unit(benchmark::kMillisecond);

void FillBare(QStandardItemModel &model, const Json::Value &reply)
{
    model.removeRows(0, model.rowCount());
    int lastGroup = -1;
    for (const Json::Value &record : reply["data"]) {
        const int group = record["logGrp"].asInt();
        if (group != lastGroup) {
            model.appendRow(QList<QStandardItem *>{new QStandardItem(QString::number(group)), new QStandardItem()});
            lastGroup = group;
        }
        auto *box = new QStandardItem();
        box->setData(record["enable"].asBool(), Qt::DisplayRole);
        model.appendRow(QList<QStandardItem *>{new QStandardItem(QString::fromStdString(record["logTypeKey"].asString())),
                                               box});
    }
}

void BM_BareModelReference(benchmark::State &state)
{
    QStandardItemModel model(0, 2);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    const Json::Value first = Reply(0);
    for (auto _ : state) {
        FillBare(model, first);
        for (int i = 0; i < kChanges; ++i) {
            model.item(1 + i, 1)->setData(i % 2 != 0, Qt::DisplayRole);
        }
    }
    benchmark::DoNotOptimize(proxy.rowCount());
}
BENCHMARK(BM_BareModelReference)->Unit(benchmark::kMillisecond);

void BM_RulesExpandCollapse(benchmark::State &state)
{
    LogAdvancedWidget *tab = Tab();
    tab->ApplyReply(Reply(0), false);
    BorvGroupFilterModel *groups = tab->GetFilterModel();
    for (auto _ : state) {
        groups->SlotSetGroupExpand(QStringLiteral("2"), true);
        groups->SlotSetGroupExpand(QStringLiteral("2"), false);
    }
    benchmark::DoNotOptimize(groups->rowCount());
}
BENCHMARK(BM_RulesExpandCollapse)->Unit(benchmark::kMicrosecond);

class ToggleProxy : public QSortFilterProxyModel
{
public:
    bool open = false;
    void Flip()
    {
        open = !open;
        invalidateFilter();
        // The proxy maps lazily: count the rows as a view would.
        benchmark::DoNotOptimize(rowCount());
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return open || sourceModel()->index(row, 1, parent).data().isNull() || row % 22 != 0;
    }
};

void BM_BareProxyReference(benchmark::State &state)
{
    QStandardItemModel model(0, 2);
    FillBare(model, Reply(0));
    ToggleProxy proxy;
    proxy.setSourceModel(&model);
    for (auto _ : state) {
        proxy.Flip();
        proxy.Flip();
    }
    benchmark::DoNotOptimize(proxy.rowCount());
}
BENCHMARK(BM_BareProxyReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_RulesCreateAndUpdate", "BM_BareModelReference"},
                                 {"BM_RulesExpandCollapse", "BM_BareProxyReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete Tab();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
