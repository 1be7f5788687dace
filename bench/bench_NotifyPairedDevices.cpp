// The paired mobile devices window reloading its table with 1,000 devices (three cells each, with
// their tooltip, id and category roles, the sorting proxy and the current row), beside filling a
// bare QStandardItemModel with the same cells. CPU time is compared; the ratio (project /
// reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>

#include "BenchRatioReporter.h"
#include "apps/notification/NotifyPushMobileManageWin.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kDevices = 1000;

QList<NotifyPushMobileManageInfo> Devices()
{
    QList<NotifyPushMobileManageInfo> devices;
    for (int i = 0; i < kDevices; ++i) {
        NotifyPushMobileManageInfo device;
        device.targetId = i;
        device.strDeviceName = QStringLiteral("Phone %1").arg(i);
        device.strFirmwareVersion = QStringLiteral("Android %1").arg(10 + i % 5);
        device.strAppVersion = QStringLiteral("3.%1.0").arg(i % 9);
        devices.append(device);
    }
    return devices;
}

void BM_PairedDevicesReload(benchmark::State &state)
{
    auto *win = new NotifyPushMobileManageWin(MANAGE_GLANCER);
    win->SetDevices(Devices());
    for (auto _ : state) {
        win->ReloadTable();
        benchmark::DoNotOptimize(win->GetModel()->rowCount());
    }
    delete win;
}
BENCHMARK(BM_PairedDevicesReload)->Unit(benchmark::kMillisecond);

void BM_BareModelReference(benchmark::State &state)
{
    const QList<NotifyPushMobileManageInfo> devices = Devices();
    QStandardItemModel model(0, 3);
    for (auto _ : state) {
        for (int i = 0; i < devices.size(); ++i) {
            const QString texts[] = {devices[i].strDeviceName, devices[i].strFirmwareVersion,
                                     devices[i].strAppVersion};
            for (int column = 0; column < 3; ++column) {
                auto *item = new QStandardItem(texts[column]);
                item->setData(texts[column], Qt::ToolTipRole);
                item->setData(devices[i].targetId, NotifyPushMobileManageWin::kRoleTargetId);
                item->setData(devices[i].strCategory, NotifyPushMobileManageWin::kRoleCategory);
                model.setItem(i, column, item);
            }
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareModelReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_PairedDevicesReload", "BM_BareModelReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
