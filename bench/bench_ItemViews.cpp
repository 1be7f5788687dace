// Card lists and thumbnails beside bare Qt doing the same work:
//  - painting 1,000 card rows with the list delegate, beside QStyledItemDelegate painting the
//    same rows at the same size;
//  - painting a 200-item thumbnail grid and hit-testing a pointer move over every cell, beside a
//    QListView in icon mode on the same model;
//  - the list delegate's tooltip record after 100 model resets (printed, it must stay flat).
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "skin/UiEnvironment.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvThumbnailDelegate.h"
#include "widget/itemview/BorvThumbnailView.h"

namespace {

// Four timed benchmarks and one printed check draw on item models that Model() builds on first use
// and keeps for later callers. PaintRows and PaintAndHit hold the measured loops, and both sides
// of a pair run through the same loop on the same model, so the ratio reflects the delegate or
// view under test. Cards and Cells answer the drawing hooks with plain fills and short texts,
// which lets the base classes paint without real camera data. main creates the application and
// calls UiEnvironment::Init before any of these widgets exists.
constexpr int kRows = 1000;
constexpr int kCells = 200;
constexpr int kWidth = 600;

// Returns one model per row count, so both benchmarks of a pair read the same items. The models
// are not deleted here, because later benchmarks ask for them again.
QStandardItemModel &Model(int rows)
{
    static QHash<int, QStandardItemModel *> models;
    // operator[] inserts a null pointer for a new row count, and the reference lets the assignment
    // below fill that slot in the table.
    QStandardItemModel *&model = models[rows];
    if (!model) {
        model = new QStandardItemModel;
        for (int row = 0; row < rows; ++row) {
            auto *item = new QStandardItem(QStringLiteral("camera %1 of the north building, second floor").arg(row));
            // The tooltip role doubles as the second text line: DrawDesc and DrawSubTitle read it
            // back.
            item->setData(QStringLiteral("Axis P3245, 1920 x 1080"), Qt::ToolTipRole);
            model->appendRow(item);
        }
    }
    return *model;
}

class Cards : public BorvListDelegate
{
public:
    Cards() : BorvListDelegate(nullptr, 0) {}
    bool IsShowPlayBtn(const QModelIndex &) const override { return true; }

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &) const override
    {
        painter->fillRect(rect, Qt::darkGray);
    }
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        const QString text = index.data().toString();
        // The second value from DrawText goes into the tooltip record together with the title, and
        // PrintTooltipRecordAfterResets counts that record later.
        SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, text, DrawText(painter, rect, text).second);
    }
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        DrawText(painter, rect, index.data(Qt::ToolTipRole).toString());
    }
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &) const override
    {
        DrawText(painter, rect, QStringLiteral("Recording"), Qt::AlignRight);
    }
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &) const override
    {
        DrawText(painter, rect, QStringLiteral("32 minutes"), Qt::AlignRight);
    }
    // Empty, so this hook adds no drawing to the measured rows.
    void DrawExpList(QPainter *, const QRect &, const QModelIndex &) const override {}
};

class Cells : public BorvThumbnailDelegate
{
public:
    Cells() : BorvThumbnailDelegate(nullptr) {}
    bool IsShowPlayBtn(const QModelIndex &) const override { return true; }

protected:
    void DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &) const override
    {
        painter->fillRect(rect, Qt::darkGray);
    }
    void DrawIconStatus(QPainter *, const QRect &, const QModelIndex &) const override {}
    void DrawTitle(QPainter *painter, const QRect &cell, const QModelIndex &index, const QColor &color) const override
    {
        // The text rectangle comes from the delegate's own geometry for the cell, so that
        // calculation is part of the measured time.
        DrawText(painter, GetTitleHoverRect(cell), index.data().toString(), Qt::AlignLeft, color, 12, true, true);
    }
    void DrawSubTitle(QPainter *painter, const QRect &cell, const QModelIndex &index) const override
    {
        DrawText(painter, GetSubTitleRect(cell), index.data(Qt::ToolTipRole).toString(), Qt::AlignLeft, Qt::gray, 12,
                 false, true);
    }
    void DrawExpListBasic(QPainter *, const QRect &, const QModelIndex &) const override {}
};

// Takes the common Qt base class, so both delegates are called through the same virtual paint().
void PaintRows(QAbstractItemDelegate &delegate, benchmark::State &state)
{
    QImage image(kWidth, 68, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    // Each row is painted at the same place over the one before. The image can stay 68 pixels
    // high, where 1,000 rows one below the other would need 68,000.
    option.rect = QRect(0, 0, kWidth, 68);
    option.state = QStyle::State_Enabled;
    for (auto _ : state) {
        // Opening and closing the painter is timed once per pass, for both delegates alike.
        QPainter painter(&image);
        for (int row = 0; row < kRows; ++row) {
            delegate.paint(&painter, option, Model(kRows).index(row, 0));
        }
    }
}

// The view is never shown. PaintRows calls the delegate directly, so no scrolling or viewport
// painting gets into the time.
void BM_ListDelegatePaint(benchmark::State &state)
{
    BorvListView view;
    view.setModel(&Model(kRows));
    auto *cards = new Cards;
    view.SetItemDelegate(cards);
    PaintRows(*cards, state);
}
BENCHMARK(BM_ListDelegatePaint)->Unit(benchmark::kMillisecond);

void BM_StyledDelegatePaintReference(benchmark::State &state)
{
    // Without a widget in the option, this delegate draws with the application's style.
    QStyledItemDelegate delegate;
    PaintRows(delegate, state);
}
BENCHMARK(BM_StyledDelegatePaintReference)->Unit(benchmark::kMillisecond);

// Paints the whole grid and moves the pointer over every cell once.
void PaintAndHit(QAbstractItemView &view, benchmark::State &state)
{
    view.resize(700, 4000);
    view.show();
    // Lets the show and layout events run first, so that the rectangles read below are final and
    // this work is not timed.
    QApplication::processEvents();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The cell centres are collected before the loop, which keeps the cost of visualRect() out of
    // the result.
    QList<QPoint> points;
    for (int row = 0; row < kCells; ++row) {
        points.append(view.visualRect(Model(kCells).index(row, 0)).center());
    }
    long long hits = 0;
    for (auto _ : state) {
        // render() paints into the image at once, where update() would only queue a paint event.
        view.viewport()->render(&image);
        for (const QPoint &point : points) {
            QMouseEvent move(QEvent::MouseMove, point, point, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            // sendEvent() returns after the view has handled the move, so the hover work falls
            // inside the timed loop. No button is held, so the move is not a drag.
            QApplication::sendEvent(view.viewport(), &move);
            // An invalid index has row -1. If each point hits its own cell, one pass adds 0 + 1 +
            // ... + 199 = 19900.
            hits += view.indexAt(point).row();
        }
    }
    benchmark::DoNotOptimize(hits);
}

void BM_ThumbnailGrid(benchmark::State &state)
{
    BorvThumbnailView view;
    view.SetModel(&Model(kCells));
    auto *cells = new Cells;
    view.SetItemDelegate(cells);
    // The delegate is given its view before PaintAndHit shows it, so the first paint already has
    // both links.
    cells->SetThumbnailView(&view);
    PaintAndHit(view, state);
}
BENCHMARK(BM_ThumbnailGrid)->Unit(benchmark::kMillisecond);

void BM_IconModeListReference(benchmark::State &state)
{
    QListView view;
    view.setViewMode(QListView::IconMode);
    // Four columns of 166 pixels take 664 of the 700 pixels that PaintAndHit gives the view.
    view.setGridSize(QSize(166, 180));
    view.setIconSize(QSize(160, 120));
    view.setMouseTracking(true);
    view.setModel(&Model(kCells));
    PaintAndHit(view, state);
}
BENCHMARK(BM_IconModeListReference)->Unit(benchmark::kMillisecond);

// One delegate lives through 100 refills of the same model. If it kept entries for rows that are
// gone, up to 100 x 50 = 5000 titles could pile up.
void PrintTooltipRecordAfterResets()
{
    QStandardItemModel model;
    BorvListView view;
    view.setModel(&model);
    auto *cards = new Cards;
    view.SetItemDelegate(cards);
    QImage image(100, 68, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 68);  // narrow: every title is elided and recorded
    int first = -1;
    for (int reset = 0; reset < 100; ++reset) {
        // clear() resets the model and deletes its items, so indexes from the previous round are
        // no longer valid.
        model.clear();
        for (int row = 0; row < 50; ++row) {
            // The number makes each title unique over the whole run: reset 2, row 7 gives 107.
            // Repeated titles could otherwise hide growth.
            model.appendRow(new QStandardItem(QStringLiteral("a long camera name number %1").arg(reset * 50 + row)));
        }
        QPainter painter(&image);
        for (int row = 0; row < 50; ++row) {
            cards->paint(&painter, option, model.index(row, 0));
        }
        // Keeps the count of the first round only. The start value -1 means "not taken yet", so a
        // first count of 0 is kept as well.
        first = first < 0 ? cards->GetTooltipEntryCount() : first;
    }
    std::printf("tooltip record: %d entries after the first reset, %d after 100 resets\n", first,
                cards->GetTooltipEntryCount());
}

}  // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin while it is being
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The client's texts, skin and cursors, under Qt's own style (no style sheet).
    UiEnvironment::Init(false);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_ListDelegatePaint", "BM_StyledDelegatePaintReference"},
                                 {"BM_ThumbnailGrid", "BM_IconModeListReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Runs after the benchmarks, so its line stands below their results, and while the application
    // that its widgets need still exists.
    PrintTooltipRecordAfterResets();
    DpiInfo::FreeInstance();
    return 0;
}
