// The layout editor's customise grid and camera-group preview.
// - Selection tracking: UpdateGrid for one mouse move over a 10 x 10 layout (100 cells, two of
//   them merged 3 x 3 blocks), the move path sweeping the grid, beside a bare loop of
//   QRect::intersects of the same selection rectangles with the same 100 cell rectangles.
// - A camera-group preview of 64 members: UpdateUi with a snapshot for every camera (two live
//   cameras of the source fixture, 32 times each), scaled into the 8 x 8 grid, beside bare
//   QImage::scaled of the same 64 pictures to the same cell size.
// - A camera row of the form's source tree dragged over the 4 x 4 drag-and-drop grid, in a shown
//   main dialog whose drag manager moves the count label with the pointer: one drag move each
//   (the move event the drag sends the grid, then the repaint it leads to), the moves sweeping
//   the grid, beside the same moves of a bare QLabel over a bare window of 16 checkable
//   QPushButtons in the same places, each move event accepted and repainted the same way.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QDragMoveEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRect>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchRatioReporter.h"
#include "apps/liveview/layouteditor/CustomizeLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/DragDropLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/GroupPreviewWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "desktop/desk/DragDropManager.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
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


// ---- The drag from the source tree ----

// The kit's test main dialog with the client's drag manager.
class DragMainDialog : public FakeMainDialog
{
public:
    DragMainDialog() : FakeMainDialog({QRect(0, 0, 1280, 800)}, 30), manager(new DragDropManager(this)) {}
    DragDropManagerIf *GetDragDropManagerIf() override { return manager; }
    DragDropManager *manager;
};

// A bare window's drop target: takes every move.
class BareDropTarget : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *event) override { event->accept(); }
};

std::unique_ptr<DragMainDialog> g_dragDialog;
LayoutForm *g_dragForm = nullptr;
std::unique_ptr<QMimeData> g_dragMime;
std::vector<QPoint> g_dragPath;  // in the grid's coordinates
std::unique_ptr<QWidget> g_bareWindow;
BareDropTarget *g_bareTarget = nullptr;
QLabel *g_bareLabel = nullptr;

// One drag move onto target at p, and the repaint that follows it.
void DragMoveTo(QWidget *target, const QPoint &p)
{
    QDragMoveEvent move(p, Qt::CopyAction | Qt::MoveAction, g_dragMime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QCoreApplication::sendPostedEvents();
}

void OpenDrag()
{
    g_dragDialog.reset(new DragMainDialog);
    g_dragDialog->resize(1280, 800);
    g_dragForm = new LayoutForm(g_dragDialog.get(), LAYOUT_APP_LIVEVIEW);
    g_dragForm->setGeometry(20, 40, 1100, 700);
    g_dragForm->LoadSrcList();
    LayoutInfo layout;
    layout.id = 41;
    layout.name = QStringLiteral("Drag");
    layout.type = 16;
    layout.privilege = 3;
    g_dragForm->LayoutSelected(1, layout);
    g_dragForm->UpdateUi(layout, true);
    g_dragDialog->show();
    QCoreApplication::processEvents();
    BorvSrcTreeWidget *tree = g_dragForm->GetSrcListWidget()->GetTree();
    QTreeWidgetItem *gate = SrcTreeFixture::FindRow(tree, QStringLiteral("Gate"));
    if (!gate) {
        std::fprintf(stderr, "the source fixture has no camera \"Gate\"\n");
        std::exit(1);
    }
    tree->clearSelection();
    gate->setSelected(true);
    g_dragMime.reset(tree->CreateDragMimeData(gate, 1));
    DragDropLayoutDisplayWidget *grid = g_dragForm->GetGridDisplay();
    // Down the diagonal and back along the middle row: every cell's edge is crossed.
    const QSize size = grid->size();
    for (int i = 1; i <= 50; ++i) {
        g_dragPath.emplace_back(size.width() * i / 52, size.height() * i / 52);
    }
    for (int i = 1; i <= 50; ++i) {
        g_dragPath.emplace_back(size.width() - size.width() * i / 52, size.height() / 2);
    }
    g_dragDialog->manager->CreateDragLabel(1);
    QDragEnterEvent enter(g_dragPath.front(), Qt::CopyAction | Qt::MoveAction, g_dragMime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &enter);
    QCoreApplication::processEvents();

    // The bare window: the same size and place, the grid's cells as buttons, and a label.
    g_bareWindow.reset(new QWidget);
    g_bareWindow->resize(1280, 800);
    g_bareTarget = new BareDropTarget(g_bareWindow.get());
    g_bareTarget->setGeometry(QRect(grid->mapTo(g_dragDialog.get(), QPoint(0, 0)), size));
    for (int i = 0; i < grid->GetGridCount(); ++i) {
        auto *cell = new QPushButton(g_bareTarget);
        cell->setCheckable(true);
        cell->setGeometry(grid->GridButton(i)->geometry());
    }
    g_bareLabel = new QLabel(QStringLiteral("1 item(s) selected"), g_bareWindow.get());
    g_bareLabel->setStyleSheet(QStringLiteral("background-color: #ffffff; border: 1px solid #c0c0c0;"));
    g_bareLabel->adjustSize();
    g_bareWindow->show();
    QCoreApplication::processEvents();
}

void BM_TreeDragMove(benchmark::State &state)
{
    DragDropLayoutDisplayWidget *grid = g_dragForm->GetGridDisplay();
    for (auto _ : state) {
        for (const QPoint &p : g_dragPath) {
            DragMoveTo(grid, p);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(g_dragPath.size()));
}
BENCHMARK(BM_TreeDragMove)->Unit(benchmark::kMicrosecond);

void BM_BareDragMoveReference(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QPoint &p : g_dragPath) {
            // As the drag manager places its label: below and right of the pointer, on top.
            g_bareLabel->move(g_bareTarget->mapTo(g_bareWindow.get(), p) + QPoint(16, 20));
            g_bareLabel->raise();
            DragMoveTo(g_bareTarget, p);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(g_dragPath.size()));
}
BENCHMARK(BM_BareDragMoveReference)->Unit(benchmark::kMicrosecond);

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
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    OpenGrid();
    OpenPreview();
    OpenDrag();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_CustomGridUpdate", "BM_BareIntersectsReference"}, {"BM_GroupPreview64", "BM_BareScaledReference"},
        {"BM_TreeDragMove", "BM_BareDragMoveReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_bareWindow.reset();
    g_dragDialog.reset();
    g_preview.reset();
    g_holder.reset();
    g_form.reset();
    return 0;
}
