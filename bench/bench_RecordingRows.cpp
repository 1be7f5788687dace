// Recording items and rows beside bare Qt doing the same work:
//  - filling 150 items from recording records that carry a thumbnail (RecUtils::SetItemData),
//    beside QImage::loadFromData of the same 150 thumbnails alone;
//  - laying out 150 rows with labels and remarks (RecListDelegate::sizeHint on an empty render
//    cache), then the same rows again from the render cache, beside one
//    QFontMetrics::elidedText per row.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/recording/RecListDelegate.h"
#include "apps/recording/RecUtils.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Both sides of every pair handle this many rows: Records() and RowModel() hold one entry per row,
// so model.index(row, 0) is valid for each row below it.
constexpr int kRows = 150;
constexpr int kRowWidth = 900;

// Encodes one gradient picture on the first call and keeps its base64 text, so every record
// carries the same JPEG bytes.
const QByteArray &ThumbnailBase64()
{
    static const QByteArray base64 = [] {
        QImage image(128, 72, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 72);
        sky.setColorAt(0, QColor(0x6E, 0x8C, 0xA8));
        sky.setColorAt(1, QColor(0x3B, 0x4A, 0x57));
        painter.fillRect(image.rect(), sky);
        // Painting has to end before save() reads the image; the painter would otherwise stay
        // active on it until the lambda returns.
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes.toBase64();
    }();
    return base64;
}

const std::vector<Json::Value> &Records()
{
    static const std::vector<Json::Value> records = [] {
        std::vector<Json::Value> list;
        for (int i = 0; i < kRows; ++i) {
            Json::Value rec(Json::objectValue);
            rec["id"] = i + 1;
            // Camera ids cycle through 1 to 12: record 11 gets 12 and record 12 gets 1 again.
            rec["cameraId"] = i % 12 + 1;
            rec["camera_name"] = QStringLiteral("Camera %1 of the north building").arg(i).toStdString();
            // Starts lie 600 apart and each record lasts 590, so neighbours never overlap: record
            // 1 runs from 1704096600 to 1704097190. The last stop, 1704185990, still fits a 32-bit
            // int.
            rec["startTime"] = 1704096000 + i * 600;
            rec["stopTime"] = 1704096000 + i * 600 + 590;
            rec["eventSize"] = 42.5;
            rec["reason"] = i % 10;
            // Values 0 to 63 cover every combination of the six label bits set up in Delegate():
            // 37 is 32 + 4 + 1, the bits of labels 5, 2 and 0.
            rec["customLabel"] = i % 64;
            rec["bookmarkCount"] = i % 3;
            rec["snapshot_medium"] = ThumbnailBase64().toStdString();
            list.push_back(rec);
        }
        return list;
    }();
    return records;
}

// The model is created and destroyed inside the loop and owns the appended items, so the timing
// includes allocating and freeing them as well as filling them.
void BM_FillItemsWithThumbnails(benchmark::State &state)
{
    for (auto _ : state) {
        QStandardItemModel model;
        for (const Json::Value &rec : Records()) {
            auto *item = new QStandardItem();
            RecUtils::SetItemData(item, rec, false, false, REC_SRC_RECORDING, false);
            model.appendRow(item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FillItemsWithThumbnails)->Unit(benchmark::kMicrosecond);

// The string copy out of the JSON value and the base64 decoding are timed along with the image
// decoding.
void BM_DecodeThumbnailsReference(benchmark::State &state)
{
    for (auto _ : state) {
        for (const Json::Value &rec : Records()) {
            QImage image;
            image.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(rec["snapshot_medium"].asString())),
                               "JPG");
            benchmark::DoNotOptimize(image.width());
        }
    }
}
BENCHMARK(BM_DecodeThumbnailsReference)->Unit(benchmark::kMicrosecond);

// Built once and only read afterwards by the three layout and text benchmarks. It is never
// deleted, so no model destructor runs after main's QApplication has gone.
QStandardItemModel &RowModel()
{
    static QStandardItemModel *model = [] {
        auto *rows = new QStandardItemModel;
        for (const Json::Value &rec : Records()) {
            auto *item = new QStandardItem();
            // The thumbnail is removed from a copy because Records() is shared with the two
            // thumbnail benchmarks, which still need it.
            Json::Value plain = rec;
            plain.removeMember("snapshot_medium");
            RecUtils::SetItemData(item, plain, false, false, REC_SRC_RECORDING, false);
            item->setData(QStringLiteral("Courier arrived at the desk, signed for two parcels and left by the side door "
                                         "while the guard checked the visitor list"),
                          REC_ROLE_REMARK);
            rows->appendRow(item);
        }
        return rows;
    }();
    return *model;
}

// One delegate, and so one render cache, serves both layout benchmarks; each must therefore put
// the cache into the state it needs before measuring.
RecListDelegate &Delegate()
{
    static RecListDelegate *delegate = [] {
        auto *rows = new RecListDelegate(nullptr, 73);
        QList<RecLabel> labels;
        for (int i = 0; i < 6; ++i) {
            RecLabel label(RecLabel::LABEL_CATEG_CUSTOM, 1 << i);
            label.text = QStringLiteral("Label number %1").arg(i);
            labels.append(label);
        }
        rows->SlotLabelChanged(labels);
        return rows;
    }();
    return *delegate;
}

QStyleOptionViewItem RowOption()
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, kRowWidth, 68);
    return option;
}

void BM_LayoutRows(benchmark::State &state)
{
    QStandardItemModel &model = RowModel();
    RecListDelegate &delegate = Delegate();
    const QStyleOptionViewItem option = RowOption();
    for (auto _ : state) {
        // Emptied in every iteration, or only the first would lay rows out and the rest would
        // repeat the cached case. The emptying itself is timed.
        delegate.SloForceUpdateRenderMap(QModelIndex(), QModelIndex());
        int height = 0;
        for (int row = 0; row < kRows; ++row) {
            height += delegate.sizeHint(option, model.index(row, 0)).height();
        }
        benchmark::DoNotOptimize(height);
    }
}
BENCHMARK(BM_LayoutRows)->Unit(benchmark::kMicrosecond);

void BM_LayoutRowsCached(benchmark::State &state)
{
    QStandardItemModel &model = RowModel();
    RecListDelegate &delegate = Delegate();
    const QStyleOptionViewItem option = RowOption();
    // Starts from an empty cache whichever benchmark ran before; the untimed pass below then fills
    // it with the same option and indexes that the timed loop uses.
    delegate.SloForceUpdateRenderMap(QModelIndex(), QModelIndex());
    for (int row = 0; row < kRows; ++row) {
        delegate.sizeHint(option, model.index(row, 0));
    }
    for (auto _ : state) {
        int height = 0;
        for (int row = 0; row < kRows; ++row) {
            height += delegate.sizeHint(option, model.index(row, 0)).height();
        }
        benchmark::DoNotOptimize(height);
    }
}
BENCHMARK(BM_LayoutRowsCached)->Unit(benchmark::kMicrosecond);

void BM_ElidedTextReference(benchmark::State &state)
{
    QStandardItemModel &model = RowModel();
    QFont font = QApplication::font();
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    for (auto _ : state) {
        int width = 0;
        for (int row = 0; row < kRows; ++row) {
            // Despite its name, the sum counts characters of the elided strings, not pixels; it
            // exists to keep the results in use.
            width += metrics.elidedText(model.index(row, 0).data(REC_ROLE_REMARK).toString(), Qt::ElideRight, 600)
                         .size();
        }
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_ElidedTextReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, since the platform plugin is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // The names must equal those of the registered functions. The text reference runs once and
    // serves both layout pairs.
    BenchRatioReporter reporter({{"BM_FillItemsWithThumbnails", "BM_DecodeThumbnailsReference"},
                                 {"BM_LayoutRows", "BM_ElidedTextReference"},
                                 {"BM_LayoutRowsCached", "BM_ElidedTextReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
