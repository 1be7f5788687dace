// The camera list following its selection: CamListWidget::SlotSelected over 1,000 selected rows
// (the command rules over every selected camera, the buttons and menu items enabled, the
// phone-camera wording, the applications tab), beside walking the same selection alone
// (the view's selected indexes and the three roles the rules read).
// CPU time is compared; the ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QStandardItemModel>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListWidget.h"
#include "core/DpiInfo.h"
#include "skin/UiEnvironment.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace {

constexpr int kCameras = 1000;

CamListWidget *App()
{
    static CamListWidget *app = [] {
        auto *window = new CamListWidget(0, nullptr);
        const int statuses[] = {1, 1, 1, 3, 7, 15, 2, 8, 13, 1};
        for (int i = 0; i < kCameras; ++i) {
            Json::Value cam(Json::objectValue);
            cam["id"] = i + 1;
            cam["name"] = QStringLiteral("Camera %1").arg(i).toStdString();
            cam["vendor"] = i % 50 ? "Korvix" : "Borvath";
            cam["camStatus"] = statuses[i % 10];
            cam["status_flags"] = i % 23 == 0 ? 4 : 0;
            cam["deviceType"] = i % 7 ? 1 : 128;
            auto *item = new QStandardItem;
            CamListWidget::FillItem(item, cam, -1, -1);
            window->GetModel()->appendRow(item);
        }
        window->GetListView()->selectAll();
        return window;
    }();
    return app;
}

void BM_SlotSelected(benchmark::State &state)
{
    CamListWidget *app = App();
    for (auto _ : state) {
        app->SlotSelected();
    }
    state.counters["rows"] = app->GetListView()->selectionModel()->selectedIndexes().size();
}
BENCHMARK(BM_SlotSelected)->Unit(benchmark::kMicrosecond);

void BM_WalkSelectionReference(benchmark::State &state)
{
    CamListWidget *app = App();
    for (auto _ : state) {
        int sum = 0;
        for (const QModelIndex &index : app->GetListView()->selectionModel()->selectedIndexes()) {
            sum += index.data(CAM_ROLE_STATUS).toInt() + index.data(CAM_ROLE_STATUS_FLAGS).toInt();
            sum += index.data(CAM_ROLE_VENDOR).toString().size();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkSelectionReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiEnvironment::Init(false);
    GlobalStore::InitGlobalStore();
    // Every operation allowed, as for an administrator.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(67, QLatin1Char('0')));
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_SlotSelected", "BM_WalkSelectionReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
