// The layout editor's customise grid and camera-group preview.
// - Selection tracking: UpdateGrid for one mouse move over a 10 x 10 layout (100 cells, two of
//   them merged 3 x 3 blocks), the move path sweeping the grid, beside a bare loop of
//   QRect::intersects of the same selection rectangles with the same 100 cell rectangles.
// - A camera-group preview of 64 members: UpdateUi with a snapshot for every camera (two live
//   cameras of the source fixture, 32 times each), scaled into the 8 x 8 grid, beside bare
//   QImage::scaled of the same 64 pictures to the same cell size.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QRect>

#include <cstdio>
#include <memory>
#include <vector>

#include "apps/liveview/layouteditor/CustomizeLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/GroupPreviewWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "BenchRatioReporter.h"
#include "common/KitTestEnv.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

const QSize kGrid(1000, 800);  // 10 x 10 cells of 100 x 80

std::unique_ptr<LayoutForm> g_form;
CustomizeLayoutDisplayWidget *g_grid = nullptr;
std::unique_ptr<QWidget> g_holder;
std::vector<QPoint> g_path;

void OpenGrid()
{
    g_form.reset(new LayoutForm(nullptr, LAYOUT_APP_LIVEVIEW));
    g_form->resize(1200, 900);
    LayoutInfo layout;
    layout.id = 40;
    layout.type = 100;
    layout.privilege = 3;
    for (int i = 0; i < 100; ++i) {
        layout.customRects << QRect(i % 10, i / 10, 1, 1);
    }
    // Two merged 3 x 3 blocks, at cells 11 and 66.
    for (int owner : {11, 66}) {
        const int col = owner % 10;
        const int row = owner / 10;
        layout.customRects[owner] = QRect(col, row, 3, 3);
        for (int dy = 0; dy < 3; ++dy) {
            for (int dx = 0; dx < 3; ++dx) {
                const int k = (row + dy) * 10 + col + dx;
                if (k != owner) {
                    layout.customRects[k] = QRect(col + dx, row + dy, 0, 0);
                }
            }
        }
    }
    g_form->LayoutSelected(1, layout);
    g_form->UpdateUi(layout, true);
    g_holder.reset(new QWidget);
    g_grid = new CustomizeLayoutDisplayWidget(g_form.get(), g_holder.get());
    g_grid->resize(kGrid);
    g_grid->SetLayout();
    // A sweep from the top-left cell to every point of a diagonal and back along the bottom.
    for (int i = 1; i <= 50; ++i) {
        g_path.emplace_back(i * 19, i * 15);
    }
    for (int i = 1; i <= 50; ++i) {
        g_path.emplace_back(990 - i * 19, 790);
    }
}

void BM_CustomGridUpdate(benchmark::State &state)
{
    g_grid->StartEdit(QPoint(5, 5), g_grid->GridButton(0));
    for (auto _ : state) {
        for (const QPoint &p : g_path) {
            g_grid->UpdateGrid(p);
        }
        benchmark::DoNotOptimize(g_grid->GetSelection());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(g_path.size()));
}
BENCHMARK(BM_CustomGridUpdate)->Unit(benchmark::kMicrosecond);

void BM_BareIntersectsReference(benchmark::State &state)
{
    std::vector<QRect> cells;
    for (int i = 0; i < 100; ++i) {
        cells.push_back(g_grid->GridButton(i)->geometry());
    }
    std::vector<QRect> selections;
    for (const QPoint &p : g_path) {
        selections.emplace_back(QPoint(5, 5), p);
    }
    bool flags[100];
    for (auto _ : state) {
        for (const QRect &selection : selections) {
            for (int i = 0; i < 100; ++i) {
                flags[i] = cells[i].intersects(selection);
            }
            benchmark::DoNotOptimize(flags);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(selections.size()));
}
BENCHMARK(BM_BareIntersectsReference)->Unit(benchmark::kMicrosecond);

// ---- The group preview ----

std::unique_ptr<GroupPreviewWidget> g_preview;
BorvSrcInfo g_group;
QMap<int, QMap<int, QImage>> g_snapshots;

void OpenPreview()
{
    // The source-tree fixture's live host cameras Gate (1) and Back yard (12), 32 times each.
    SrcTreeFixture::FillSmall(false);
    Json::Value groups(Json::objectValue);
    Json::Value group(Json::objectValue);
    group["id"] = 9;
    group["crvId"] = 0;
    group["name"] = "Site";
    for (int i = 0; i < 64; ++i) {
        const int id = i % 2 == 0 ? 1 : 12;
        Json::Value member(Json::objectValue);
        member["id"] = id;
        member["crvId"] = 0;
        member["camIdOnRecServer"] = id;
        member["name"] = "C" + std::to_string(i);
        member["status"] = 1;
        group["camList"].append(member);
    }
    for (int id : {1, 12}) {
        QImage snapshot(320, 180, QImage::Format_RGB32);
        snapshot.fill(QColor::fromHsv(id * 20, 200, 200));
        g_snapshots[0][id] = snapshot;
    }
    groups["data"].append(group);
    GlobalStore::GetSrcList()->UpdateCamGroup(groups, true);
    g_group = GlobalStore::GetSrcList()->GetGroupSrcMap().value(9);
    g_preview.reset(new GroupPreviewWidget(nullptr, nullptr));
    g_preview->resize(1024, 640);
    g_preview->show();
    g_preview->UpdateUi(false, g_group, &g_snapshots);
    QApplication::processEvents();
    g_preview->UpdateUi(false, g_group, &g_snapshots);
}

void BM_GroupPreview64(benchmark::State &state)
{
    for (auto _ : state) {
        g_preview->UpdateUi(false, g_group, &g_snapshots);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_GroupPreview64)->Unit(benchmark::kMillisecond);

void BM_BareScaledReference(benchmark::State &state)
{
    const QSize room = g_preview->GetLabels().at(0)->size() - QSize(2, 2);
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            QImage scaled = g_snapshots[0][i % 2 == 0 ? 1 : 12].scaled(room, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            benchmark::DoNotOptimize(scaled);
        }
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_BareScaledReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        fprintf(stderr, "the strings and skin did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    OpenGrid();
    OpenPreview();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_CustomGridUpdate", "BM_BareIntersectsReference"}, {"BM_GroupPreview64", "BM_BareScaledReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_preview.reset();
    g_holder.reset();
    g_form.reset();
    return 0;
}
