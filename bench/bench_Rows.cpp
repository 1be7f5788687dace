// Composed list rows beside bare Qt doing the same work:
//  - re-laying out 1,000 rows of the standard row tree after one expand toggle, beside a
//    QListView with QStyledItemDelegate re-laying out the same model;
//  - the height of 1,000 expanded rows whose expand area wraps a long text (the element tree
//    walked per row), beside a QTextLayout wrapping the same texts at the same width alone; once
//    asked again of the same tree, once of a tree that has not measured them yet.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QListView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "skin/UiEnvironment.h"
#include "widget/itemview/BorvListViewRowSource.h"
#include "widget/itemview/ListViewItemExpandButton.h"
#include "widget/itemview/StandardListViewDelegate.h"
#include "widget/itemview/StandardListViewDelegateBuilder.h"
#include "widget/itemview/BorvListView.h"

namespace {

constexpr int kRows = 1000;
constexpr int kWidth = 600;

QString Note(int row)
{
    return QStringLiteral(
               "Camera %1 was moved to the north ramp; the old mount stays on the pillar and the cable "
               "runs along the ceiling to the switch in the storage room.")
        .arg(row);
}

QStandardItemModel &Model()
{
    static QStandardItemModel *model = [] {
        auto *m = new QStandardItemModel;
        for (int row = 0; row < kRows; ++row) {
            m->appendRow(new QStandardItem(QStringLiteral("camera %1").arg(row)));
        }
        return m;
    }();
    return *model;
}

TextElementPtr Run(const QString &text)
{
    return TextElementPtr::create(text, 12, QColor(0x36, 0x43, 0x4D), QFont::Normal, false);
}

class BenchRows : public BorvListViewRowSource
{
public:
    QString Id(const QModelIndex &index) const override { return index.data().toString(); }
    QPixmap Icon(const QModelIndex &) const override { return m_icon; }
    QColor IconBackgroundColor(const QModelIndex &) const override { return QColor(); }
    QColor IconBorderColor(const QModelIndex &) const override { return QColor(); }
    TextElementPtr Title(const QModelIndex &index) const override { return Run(index.data().toString()); }
    TextElementPtr TitleStatus(const QModelIndex &) const override { return Run(QStringLiteral("Online")); }
    TextElementPtr Desc(const QModelIndex &) const override { return Run(QStringLiteral("192.168.1.20")); }
    int ExpListTextItemCount() const override { return 1; }
    TextElementPtr ExpListKeyText(const QModelIndex &, int) const override
    {
        return Run(QStringLiteral("Note"));
    }
    TextElementPtr ExpListValueText(const QModelIndex &index, int) const override
    {
        return Run(Note(index.row()));
    }

private:
    QPixmap m_icon{64, 48};
};

StandardListViewDelegate *Build(BorvListView *view)
{
    StandardListViewDelegateBuilder builder;
    builder.SetRowSource(QSharedPointer<BenchRows>::create());
    return builder.BuildDelegate(view);
}

void BM_StandardRowsRelayout(benchmark::State &state)
{
    BorvListView view;
    view.setModel(&Model());
    view.resize(kWidth, 800);
    StandardListViewDelegate *delegate = Build(&view);
    view.setItemDelegate(delegate);
    auto *button = delegate->GetViewElement()->findChild<ListViewItemExpandButton *>();
    view.doItemsLayout();
    for (auto _ : state) {
        button->ButtonClicked(Model().index(0, 0));
        view.doItemsLayout();
    }
}
BENCHMARK(BM_StandardRowsRelayout)->Unit(benchmark::kMillisecond);

void BM_QListViewRelayoutReference(benchmark::State &state)
{
    QListView view;
    view.setModel(&Model());
    view.resize(kWidth, 800);
    view.setItemDelegate(new QStyledItemDelegate(&view));
    view.doItemsLayout();
    for (auto _ : state) {
        view.doItemsLayout();
    }
}
BENCHMARK(BM_QListViewRelayoutReference)->Unit(benchmark::kMillisecond);

void BM_WrappedRowHeights(benchmark::State &state)
{
    BorvListView view;
    view.setModel(&Model());
    view.resize(kWidth, 800);
    StandardListViewDelegate *delegate = Build(&view);
    auto *button = delegate->GetViewElement()->findChild<ListViewItemExpandButton *>();
    for (int row = 0; row < kRows; ++row) {
        button->ButtonClicked(Model().index(row, 0));
    }
    const QStyleOptionViewItem option;
    long long total = 0;
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row) {
            total += delegate->sizeHint(option, Model().index(row, 0)).height();
        }
    }
    benchmark::DoNotOptimize(total);
    delete delegate;
}
BENCHMARK(BM_WrappedRowHeights)->Unit(benchmark::kMillisecond);

// The same heights asked of a tree that has not measured them yet, as on a list's first show.
void BM_WrappedRowHeightsFirst(benchmark::State &state)
{
    BorvListView view;
    view.setModel(&Model());
    view.resize(kWidth, 800);
    const QStyleOptionViewItem option;
    long long total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StandardListViewDelegate *delegate = Build(&view);
        auto *button = delegate->GetViewElement()->findChild<ListViewItemExpandButton *>();
        for (int row = 0; row < kRows; ++row) {
            button->ButtonClicked(Model().index(row, 0));
        }
        state.ResumeTiming();
        for (int row = 0; row < kRows; ++row) {
            total += delegate->sizeHint(option, Model().index(row, 0)).height();
        }
        state.PauseTiming();
        delete delegate;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_WrappedRowHeightsFirst)->Unit(benchmark::kMillisecond);

void BM_TextLayoutReference(benchmark::State &state)
{
    QFont font;
    font.setPixelSize(12);
    // The value column of the expand area: (600 - 84 - 48) x 2 / 3.
    const int width = (kWidth - 84 - 48) * 2 / 3;
    long long total = 0;
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row) {
            QTextLayout layout(Note(row), font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            int lines = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                ++lines;
            }
            layout.endLayout();
            total += lines * 26;
        }
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_TextLayoutReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The client's texts, skin and cursors, under Qt's own style (no style sheet).
    UiEnvironment::Init(false);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_StandardRowsRelayout", "BM_QListViewRelayoutReference"},
                                 {"BM_WrappedRowHeights", "BM_TextLayoutReference"},
                                 {"BM_WrappedRowHeightsFirst", "BM_TextLayoutReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
