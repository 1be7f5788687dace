// The export tab and the thumbnail cards of the recording app beside bare Qt doing the same work:
//  - one SlotReloadDone of a 100-task page (rows with their status texts, the selection kept by
//    task id, the sort by the current column), beside filling and sorting a bare
//    QStandardItemModel with the same six texts per row;
//  - painting 150 recording cards (one expanded with labels and a bookmark table) with
//    RecThumbnailDelegate through the thumbnail view, beside a bare QStyledItemDelegate subclass
//    drawing the same snapshots and texts.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/recording/RecExportWidget.h"
#include "apps/recording/RecLabel.h"
#include "apps/recording/RecThumbnailDelegate.h"
#include "apps/recording/RecUtils.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvThumbnailView.h"

namespace {

constexpr int kTasks = 100;
constexpr int kCards = 150;

// Builds one export task whose fields vary with i in fixed patterns. Start times grow by an hour
// per task, which gives the sort distinct keys: task 0 starts at 1735603200, task 2 at 1735610400,
// each stopping 1800 seconds later.
Json::Value Task(int i)
{
    Json::Value task(Json::objectValue);
    task["id"] = 1000 + i;
    task["name"] = QStringLiteral("Archive %1 of the east wing").arg(i).toStdString();
    task["dstdir"] = QStringLiteral("public/exports/%1").arg(i).toStdString();
    task["srcCrvId"] = 0;
    task["srcArchId"] = i % 7 == 0 ? 81 : -1;
    task["srcArchName"] = "Nightly pull";
    task["dstCrvId"] = 0;
    task["start_time"] = 1735603200 + i * 3600;
    task["stop_time"] = 1735603200 + i * 3600 + 1800;
    task["exported_count"] = i % 9;
    task["total_count"] = 9;
    // The test for 5 comes first, so a multiple of both numbers gets 0: task 55 gets 0, task 11
    // gets 3, task 12 gets 1. Over the 100 tasks this makes 20 with 0, 8 with 3 and 72 with 1.
    task["status"] = i % 5 == 0 ? 0 : (i % 11 == 0 ? 3 : 1);
    task["srcCrvName"] = "";
    task["dstDirName"] = "public";
    return task;
}

// Builds the list on the first call and hands out that same list afterwards. Both row benchmarks
// read it through the reference, so neither may change it.
RecordPtrList &Records()
{
    static RecordPtrList records = [] {
        RecordPtrList list;
        for (int i = 0; i < kTasks; ++i) {
            QSharedPointer<Record> record(new Record);
            record->id = std::to_string(1000 + i);
            record->data = Task(i);
            list.append(record);
        }
        return list;
    }();
    return records;
}

// Creates the tab once and keeps it for the rest of the process, so building the page is not paid
// per run. The first call needs an existing QApplication.
RecExportWidget &ExportTab()
{
    static RecExportWidget *tab = [] {
        auto *widget = new RecExportWidget(nullptr);
        widget->resize(1100, 700);
        widget->show();  // the first show builds the page
        QApplication::processEvents();
        return widget;
    }();
    return *tab;
}

void BM_ExportReloadDone(benchmark::State &state)
{
    RecExportWidget &tab = ExportTab();
    BorvWebApiStore store;
    store.SetTotalCount(kTasks);
    // Set before the first fill, so the reloads below run with a sort column already chosen.
    tab.GetTable()->sortByColumn(RecExportWidget::COL_START, Qt::DescendingOrder);
    // An untimed reload comes first, because the selection below needs rows to refer to.
    tab.SlotReloadDone(&store, Records());
    // Picks ten whole rows spread over the page, 0, 7, 14 up to 63. Select adds to the selection
    // instead of replacing it, so the ten gather up.
    for (int row = 0; row < 10; ++row) {
        tab.GetTable()->selectionModel()->select(tab.GetTable()->model()->index(row * 7, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    for (auto _ : state) {
        tab.SlotReloadDone(&store, Records());
        benchmark::DoNotOptimize(tab.GetModel()->rowCount());
    }
}
BENCHMARK(BM_ExportReloadDone)->Unit(benchmark::kMicrosecond);

void BM_ExportRowsReference(benchmark::State &state)
{
    QStandardItemModel model(0, 6);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // The proxy compares what is stored under this role. Here that is text, so start times sort as
    // strings; all of them have ten digits, so string order and number order agree.
    proxy.setSortRole(Qt::UserRole);
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        for (const QSharedPointer<Record> &record : Records()) {
            const Json::Value &task = record->data;
            QList<QStandardItem *> row;
            const QString texts[6] = {QString::fromStdString(task["name"].asString()),
                                      QString::number(task["start_time"].asInt()),
                                      QString::number(task["stop_time"].asInt()), QStringLiteral("Local Host"),
                                      QString::fromStdString(task["dstdir"].asString()),
                                      QStringLiteral("Finished")};
            for (const QString &text : texts) {
                auto *item = new QStandardItem(text);
                item->setData(text, Qt::UserRole);
                row << item;
            }
            model.appendRow(row);
        }
        // The first pass does a full sort here. The proxy then keeps the order by itself, as
        // dynamic sorting is on by default, so later passes place the rows as they are appended
        // and this call finds the order already set.
        proxy.sort(1, Qt::DescendingOrder);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_ExportRowsReference)->Unit(benchmark::kMicrosecond);

// Makes a one-colour JPEG as base64 text. The hue steps by 37 degrees and wraps at 360, so seed 10
// gives 370 % 360 = 10; as 37 and 360 share no factor, all 150 cards differ in hue.
std::string Snapshot(int seed)
{
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 90, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "JPG");
    return bytes.toBase64().toStdString();
}

// Builds the cards once for both paint benchmarks, so the view and the plain delegate read the
// same items. The model must stay unchanged between them.
QStandardItemModel &CardModel()
{
    static QStandardItemModel *model = [] {
        auto *cards = new QStandardItemModel;
        for (int i = 0; i < kCards; ++i) {
            Json::Value rec(Json::objectValue);
            rec["id"] = i + 1;
            rec["cameraId"] = i % 12 + 1;
            rec["camera_name"] = QStringLiteral("Camera %1 north").arg(i).toStdString();
            rec["startTime"] = 1735603200 + i * 600;
            rec["stopTime"] = 1735603200 + i * 600 + 590;
            rec["eventSize"] = 42.5;
            rec["reason"] = i % 10;
            rec["video_type"] = 3;
            rec["archived"] = i % 4 == 0;
            // Card 0 has the six low bits set, 0x3f = 63, one for each label value 1 << 0 to 1 <<
            // 5 that CardView registers; the other cards have none.
            rec["customLabel"] = i == 0 ? 0x3f : 0;
            Json::Value bookmarks(Json::arrayValue);
            // Card 0 gets nine bookmarks, the others i % 3: card 1 one, card 2 two, card 3 none.
            for (int b = 0; b < (i == 0 ? 9 : i % 3); ++b) {
                Json::Value bookmark(Json::objectValue);
                bookmark["timestamp"] = 1735603200 + i * 600 + b * 10;
                bookmark["name"] = "Mark";
                bookmark["comment"] = "Van at the gate";
                bookmarks.append(bookmark);
            }
            rec["bookmark"] = bookmarks;
            rec["bookmarkCount"] = int(bookmarks.size());
            rec["snapshot_medium"] = Snapshot(i);
            auto *item = new QStandardItem;
            RecUtils::SetItemData(item, rec, false, false, REC_SRC_RECORDING, false);
            cards->appendRow(item);
        }
        cards->item(0)->setData(true, BorvThumbnailView::kExpandedRole);
        return cards;
    }();
    return *model;
}

// Tall enough for every card of the plain grid: 1300 / 180 gives 7 columns, 150 cards need 22
// lines, and 22 * 190 = 4180. Both paint benchmarks use this one picture size.
constexpr int kViewWidth = 1300;
constexpr int kViewHeight = 5200;

BorvThumbnailView &CardView()
{
    static BorvThumbnailView *view = [] {
        auto *grid = new BorvThumbnailView;
        grid->SetModel(&CardModel());
        auto *delegate = new RecThumbnailDelegate(grid);
        grid->SetItemDelegate(delegate);
        delegate->SetThumbnailView(grid);
        QList<RecLabel> labels;
        for (int i = 0; i < 6; ++i) {
            RecLabel label(RecLabel::LABEL_CATEG_CUSTOM, 1 << i);
            label.text = QStringLiteral("Label number %1").arg(i);
            label.background = QColor(QStringLiteral("#E0ECFF"));
            label.textColor = RecLabel::TextColorFor(label.background);
            labels.append(label);
        }
        delegate->SlotLabelChanged(labels);
        grid->SetExpListBaseHeight(124);
        grid->resize(kViewWidth, kViewHeight);
        grid->show();
        QApplication::processEvents();
        return grid;
    }();
    return *view;
}

void BM_PaintThumbnailCards(benchmark::State &state)
{
    BorvThumbnailView &view = CardView();
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintThumbnailCards)->Unit(benchmark::kMicrosecond);

// The same picture and two lines per card, in the same grid, as a plain delegate draws them.
class PlainCards : public QStyledItemDelegate
{
public:
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // For a cell at 0,0 the picture spans x 10 to 169 and y 16 to 135. The two lines below it
        // start at 139 and 159 and end by 178, inside the cell's height of 190.
        const QRect thumb(option.rect.left() + 10, option.rect.top() + 16, 160, 120);
        painter->drawPixmap(thumb, index.data(Qt::DecorationRole).value<QPixmap>());
        painter->drawText(QRect(thumb.left(), thumb.bottom() + 4, 160, 20), Qt::AlignCenter,
                          index.data(REC_ROLE_DISP_CAM_NAME).toString());
        painter->drawText(QRect(thumb.left(), thumb.bottom() + 24, 160, 20), Qt::AlignCenter,
                          index.data(REC_ROLE_START_TEXT).toString());
        painter->drawText(QRect(thumb.right() - 60, thumb.bottom() - 18, 60, 18), Qt::AlignCenter,
                          index.data(REC_ROLE_DURATION_TEXT).toString());
    }
};

void BM_PaintCardsReference(benchmark::State &state)
{
    QStandardItemModel &model = CardModel();
    PlainCards delegate;
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    const int columns = kViewWidth / 180;
    for (auto _ : state) {
        QPainter painter(&image);
        // A new QImage holds undefined pixels, and later passes find the last picture; the fill
        // covers both cases.
        painter.fillRect(image.rect(), Qt::white);
        for (int row = 0; row < model.rowCount(); ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect((row % columns) * 180, (row / columns) * 190, 180, 190);
            delegate.paint(&painter, option, model.index(row, 0));
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintCardsReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin when it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // Each pair names the project's benchmark first and the reference second. The strings must
    // match the registered function names, so rename both together.
    BenchRatioReporter reporter({{"BM_ExportReloadDone", "BM_ExportRowsReference"},
                                 {"BM_PaintThumbnailCards", "BM_PaintCardsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
