// The privilege edit form beside bare Qt doing the same work, on a spectator camera section of
// 2,000 cameras in 16 server groups (an all-cameras row per group, five privilege columns):
//  - FromData (sort, group rows, icons, texts, the column rules applied to every row, the
//    grouped filter model) beside filling a bare QStandardItemModel with the same cells (texts
//    made beforehand) behind a stock QSortFilterProxyModel;
//  - a check-all click on the Live View column (the header sets every shown and collapsed
//    member's cell, then the rules run over them) beside setData of the same cells alone.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "BenchRatioReporter.h"
#include "apps/privilege/AuthObject.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"

namespace {

constexpr int kCameras = 2000;
constexpr int kGroups = 16;

const QVariantList &Objects()
{
    static const QVariantList objects = [] {
        QVariantList list;
        for (int group = 0; group < kGroups; ++group) {
            list.append(QVariantMap{{"objId", 0}, {"type", 2}, {"groupId", group}});
        }
        for (int i = 0; i < kCameras; ++i) {
            // The server lists cameras by id, not by group.
            list.append(QVariantMap{{"objId", i + 1},
                                    {"type", 0},
                                    {"name", QStringLiteral("Camera %1").arg(i + 1)},
                                    {"groupId", i % kGroups},
                                    {"status", i % 40 == 0 ? 3 : 1},
                                    {"deviceType", 1},
                                    {"liveview", i % 3 == 0},
                                    {"playback", i % 2 == 0},
                                    {"audio", i % 5 == 0}});
        }
        return list;
    }();
    return objects;
}

void BM_PrivilegeFormFromData(benchmark::State &state)
{
    PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
    for (auto _ : state) {
        form.FromData(Objects(), Privilege::SECTION_CAMERA, Privilege::PRIVILEGE_CLASS_SPECTATOR);
    }
    state.counters["rows"] = form.GetModel()->rowCount();
}
BENCHMARK(BM_PrivilegeFormFromData)->Unit(benchmark::kMillisecond);

void BM_BareModelProxyReference(benchmark::State &state)
{
    // Sorted and named beforehand: the reference only fills.
    QVariantList sorted = Objects();
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariant &a, const QVariant &b) {
        return AuthObject(a).GroupId() < AuthObject(b).GroupId();
    });
    QStringList names;
    for (const QVariant &object : sorted) {
        names.append(AuthObject(object).Name());
    }
    const char *const keys[] = {"liveview", "playback", "lens", "audio", "digitalOut"};
    QStandardItemModel model(0, 6);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        int lastGroup = -1;
        for (int i = 0; i < sorted.size(); ++i) {
            const QVariantMap record = sorted.at(i).toMap();
            const int group = record.value("groupId").toInt();
            if (group != lastGroup) {
                auto *item = new QStandardItem(QString::number(group));
                item->setData(true, 919);
                model.appendRow(item);
                lastGroup = group;
            }
            QList<QStandardItem *> row;
            auto *name = new QStandardItem(names.at(i));
            name->setData(record, 257);
            row.append(name);
            for (const char *key : keys) {
                auto *cell = new QStandardItem;
                cell->setData(record.value(QLatin1String(key)).toBool(), Qt::DisplayRole);
                row.append(cell);
            }
            model.appendRow(row);
        }
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_BareModelProxyReference)->Unit(benchmark::kMillisecond);

void BM_PrivilegeFormCheckAll(benchmark::State &state)
{
    PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
    form.FromData(Objects(), Privilege::SECTION_CAMERA, Privilege::PRIVILEGE_CLASS_SPECTATOR);
    for (auto _ : state) {
        form.GetHeader()->ToggleHeader(1);
    }
    state.counters["rows"] = form.GetModel()->rowCount();
}
BENCHMARK(BM_PrivilegeFormCheckAll)->Unit(benchmark::kMillisecond);

void BM_SetDataReference(benchmark::State &state)
{
    PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
    form.FromData(Objects(), Privilege::SECTION_CAMERA, Privilege::PRIVILEGE_CLASS_SPECTATOR);
    QStandardItemModel *model = form.GetModel();
    bool value = true;
    for (auto _ : state) {
        for (int row = 0; row < model->rowCount(); ++row) {
            model->setData(model->index(row, 1), value, Qt::DisplayRole);
        }
        value = !value;
    }
    state.counters["rows"] = model->rowCount();
}
BENCHMARK(BM_SetDataReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_PrivilegeFormFromData", "BM_BareModelProxyReference"},
                                 {"BM_PrivilegeFormCheckAll", "BM_SetDataReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
