// Detection result rows beside bare Qt doing the same work: painting 200 result rows with
// snapshots and labels in a shown list (VAHistoryDelegate through a BorvListView, each row's
// thumbnail, title with state and labels, start time and remark, duration and size, analyze
// type), beside a QStyledItemDelegate painting the same pixmaps and texts.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "BenchRatioReporter.h"
#include "apps/recording/RecLabel.h"
#include "apps/videoanalytics/VAHistoryDelegate.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/analytics/VAUtils.h"
#include "widget/itemview/BorvListView.h"

namespace {

// Times two delegates that are called directly to draw the same made-up rows into an in-memory
// image, so no view's own painting is measured. Rows() builds one model on first use, with
// pictures from Snapshot(), and both benchmarks read it: one paints from it as it stands, the
// other first flattens each row into one text and a pixmap in a plain model. This setup stays
// outside the timed loops. Rows hold pixmaps, so main() must create the application before any
// benchmark runs.
constexpr int kRows = 200;
constexpr int kRowWidth = 900;
// Used by the reference alone; the project's delegate gets its row height from sizeHint().
constexpr int kRowHeight = 54;

// The picture depends on i % 60, so rows 0, 60, 120 and 180 look alike. The frame's left edge runs
// from 40 to 99, which keeps its 36-pixel width inside the 160-pixel picture.
QPixmap Snapshot(int i)
{
    QPixmap pixmap(160, 90);
    pixmap.fill(QColor(80 + i % 60, 96, 104));
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, 160, 40, QColor(150, 160, 170));
    painter.setPen(QPen(QColor(230, 60, 40), 3));
    painter.drawRect(40 + i % 60, 30, 36, 44);
    return pixmap;
}

QList<RecLabel> Labels()
{
    QList<RecLabel> labels;
    for (const VA_EvtLabelInfo &info : VAUtils::GetDefaultEvtLabelInfoList()) {
        RecLabel label(RecLabel::LABEL_CATEG_SYSTEM, int(info.labelType));
        label.text = StrTable::LoadStr(static_cast<StrTable::StringID>(info.labelStrId));
        label.background = QColor(info.bgColor);
        label.textColor = QColor(info.fgColor);
        labels.append(label);
    }
    return labels;
}

QStandardItemModel &Rows()
{
    // Built once and never deleted: a static model held by value would be destroyed after main()
    // returns, when the application its pixmaps need is gone.
    static QStandardItemModel *model = [] {
        auto *rows = new QStandardItemModel;
        for (int i = 0; i < kRows; ++i) {
            Json::Value rec(Json::objectValue);
            rec["id"] = i + 1;
            rec["taskId"] = i % 7 + 1;
            rec["taskName"] = QStringLiteral("Task %1 at the north gate").arg(i % 7).toStdString();
            rec["analyze_type"] = i % 3 == 0 ? 1 : (i % 3 == 1 ? 8 : 2);
            rec["startTime"] = 1704096000 + i * 600;
            // Lengths cycle through 0, 30, 60, 90 and 120 seconds, so every fifth row stops at the
            // second it starts.
            rec["stopTime"] = 1704096000 + i * 600 + (i % 5) * 30;
            rec["event_size_bytes"] = Json::Int64(i % 4) * 1048576 * 3;
            rec["archived"] = i % 6 == 0;
            rec["recording"] = i % 9 == 0;
            rec["deleted"] = i % 11 == 0;
            // Runs through 0 to 15, every combination of the low four bits; row 5 has bits 1 and
            // 4, row 16 none.
            rec["systemLabel"] = i % 16;
            rec["comment"] = i % 2 ? "Courier at the gate with a parcel" : "";
            auto *item = new QStandardItem;
            VAUtils::SetRecItemData(item, rec, 0, nullptr);
            item->setData(Snapshot(i), Qt::DecorationRole);
            rows->appendRow(item);
        }
        return rows;
    }();
    return *model;
}

void BM_ResultRowsPaint(benchmark::State &state)
{
    BorvListView view;
    auto *delegate = new VAHistoryDelegate(&view);
    delegate->SlotLabelChanged(Labels());
    view.setModel(&Rows());
    view.SetItemDelegate(delegate);
    view.resize(kRowWidth, 600);
    QImage image(kRowWidth, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = QRect(0, 0, kRowWidth, 0);
    // Sizes every row once before timing, which keeps any first-call work in sizeHint() out of the
    // result.
    for (int row = 0; row < kRows; ++row) {
        delegate->sizeHint(option, Rows().index(row, 0));
    }
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row) {
            const QModelIndex index = Rows().index(row, 0);
            // All rows are drawn at the image's top, one over another. The sizeHint() call is part
            // of the measured time.
            option.rect = QRect(0, 0, kRowWidth, delegate->sizeHint(option, index).height());
            delegate->paint(&painter, option, index);
        }
    }
}
BENCHMARK(BM_ResultRowsPaint)->Unit(benchmark::kMillisecond);

void BM_ResultRowsPaintStyledReference(benchmark::State &state)
{
    // The same pixmaps and texts, one plain row each.
    QStandardItemModel model;
    const QList<RecLabel> labels = Labels();
    for (int row = 0; row < kRows; ++row) {
        const QModelIndex index = Rows().index(row, 0);
        QStringList texts{index.data(336).toString(), VAHistoryDelegate::GetAnalyzeTypeText(index),
                          index.data(290).toString(), index.data(326).toString()};
        for (const RecLabel &label : labels) {
            // A bit test, so one row can take several labels: a stored 5 matches types 1 and 4.
            if (index.data(323).toInt() & label.type) {
                texts << label.text;
            }
        }
        auto *item = new QStandardItem(texts.join(QStringLiteral("  ")));
        item->setData(index.data(Qt::DecorationRole), Qt::DecorationRole);
        model.appendRow(item);
    }
    QStyledItemDelegate delegate;
    QImage image(kRowWidth, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, kRowWidth, kRowHeight);
            option.decorationSize = QSize(96, kRowHeight);
            delegate.paint(&painter, option, model.index(row, 0));
        }
    }
}
BENCHMARK(BM_ResultRowsPaintStyledReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // The pair is given by the names BENCHMARK registers, which are the function names; rename
    // both together.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ResultRowsPaint", "BM_ResultRowsPaintStyledReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
