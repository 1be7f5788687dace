// The time-lapse task pieces beside bare Qt doing the same work:
//  - opening the editor of a full task (construction, the import into its three pages, the first
//    paint), beside a bare QTabWidget of three pages holding the same number of plain fields,
//    filled from the same record and painted;
//  - painting 500 task rows (half of them expanded, each looking its camera up in a 2,000-camera
//    source list), beside a QStyledItemDelegate painting the same texts.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
// `--grab <folder>` first saves the editor as first shown and each of its pages
// (<folder>/editor-tab<i>.png), and the order Tab visits its inputs in (editor-tab-order.txt), to
// compare its look and keyboard path between builds and scales.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>

#include <json/json.h>

#include <string>

#include "BenchRatioReporter.h"
#include "BenchRowPaint.h"
#include "apps/timelapse/TimeLapseEditor.h"
#include "apps/timelapse/TimeLapseTaskListDelegate.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "core/DpiInfo.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace {

constexpr int kCameras = 2000;
constexpr int kRows = 500;
constexpr int kRowWidth = 900;
constexpr int kTaskId = 91;
// The editor's inputs: name, camera, type, two times, profile and the schedule; truncation,
// ratio, frame rate, the reduce check, detection, option and custom ratio; share, folder check,
// folder, days, size check, size and action.
constexpr int kFields = 21;

// A task with every member, as the simulator's fixture writes them; i varies status, type and
// camera.
Json::Value Task(int i)
{
    Json::Value r(Json::objectValue);
    r["id"] = i == 0 ? kTaskId : 1000 + i;
    r["name"] = "Task " + std::to_string(1000 + i);
    r["cameraId"] = 1 + (i * 7) % kCameras;
    r["cameraName"] = "Camera " + std::to_string(1 + (i * 7) % kCameras);
    r["type"] = i % 3 == 0 ? 1 : 2;
    r["status"] = i % 5;
    r["enabled"] = i % 9 != 4;
    r["deleted"] = i % 31 == 7;
    r["migrating"] = i % 37 == 3;
    r["configuring"] = i % 41 == 5;
    r["storageAvailable"] = i % 23 != 9;
    r["progressPercent"] = i % 100;
    r["occupiedSize"] = Json::Int64(i % 50) * 107374182;
    r["recStartTime"] = 1704096000;
    r["recEndTime"] = 1704182400;
    r["streamProfType"] = 1;
    r["schedule"] = std::string(48 * 7, '1');
    r["trucateMinute"] = 6;
    r["compressFactor"] = 240;
    r["videoSmooth"] = 2;
    r["blReduceTimeFactor"] = i % 2 == 0;
    r["detectMode"] = "0,1";
    r["reducedCompType"] = 0;
    r["reducedCompressFactor"] = 120;
    r["storagePath"] = "/volume1/wardex";
    r["blCustomFolder"] = i % 4 == 0;
    r["customFolder"] = "tl" + std::to_string(i);
    r["blLimitByDate"] = true;
    r["dayLimit"] = i % 2 == 0 ? Json::Value(180) : Json::Value("30");
    r["blLimitBySize"] = i % 3 == 0;
    r["sizeLimitGB"] = 100;
    r["blRotateFile"] = true;
    return r;
}

void Fill()
{
    static const bool done = [] {
        SrcTreeFixture::FillLarge(kCameras, 0, 0);
        GlobalStore::GetTimeLapseInfo()->UpdateTask(0, Task(0), false);
        return true;
    }();
    (void)done;
}

// ---- Opening the editor --------------------------------------------------------------------------

void BM_OpenEditor(benchmark::State &state)
{
    Fill();
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto *editor = new TimeLapseEditor(nullptr, kTaskId);
        editor->resize(800, 600);
        editor->render(&image);
        delete editor;
    }
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

void BM_OpenTabsReference(benchmark::State &state)
{
    // Three pages of plain line edits and combo boxes, seven each, filled from the same record.
    const Json::Value task = Task(0);
    const std::vector<std::string> keys = task.getMemberNames();
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto *tabs = new QTabWidget;
        int field = 0;
        for (int page = 0; page < 3; ++page) {
            auto *widget = new QWidget;
            auto *form = new QFormLayout(widget);
            for (int row = 0; row < kFields / 3; ++row, ++field) {
                const Json::Value &value = task[keys[field % keys.size()]];
                const QString text = QString::fromStdString(value.isString() ? value.asString() : value.toStyledString());
                if (row % 2 == 0) {
                    form->addRow(QStringLiteral("Field %1:").arg(field), new QLineEdit(text));
                } else {
                    auto *combo = new QComboBox;
                    combo->addItems({text, QStringLiteral("Other"), QStringLiteral("Third")});
                    form->addRow(QStringLiteral("Field %1:").arg(field), combo);
                }
            }
            tabs->addTab(widget, QStringLiteral("Page %1").arg(page));
        }
        tabs->resize(800, 600);
        tabs->render(&image);
        delete tabs;
    }
}
BENCHMARK(BM_OpenTabsReference)->Unit(benchmark::kMillisecond);

// ---- Painting rows -------------------------------------------------------------------------------

QStandardItemModel &Rows()
{
    static QStandardItemModel *model = [] {
        Fill();
        auto *made = new QStandardItemModel;
        for (int i = 0; i < kRows; ++i) {
            auto *item = new QStandardItem;
            TimeLapseUtils::SetItemData(item, Task(i));
            item->setData(i % 2 == 1, TL_ROLE_EXPANDED);
            made->appendRow(item);
        }
        return made;
    }();
    return *model;
}

void BM_PaintRows(benchmark::State &state)
{
    QStandardItemModel &model = Rows();
    TimeLapseTaskListDelegate delegate(nullptr, 0);
    QImage image(kRowWidth, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintRowsAtTop(&painter, delegate, model, kRows, kRowWidth);
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMillisecond);

void BM_PaintStyledReference(benchmark::State &state)
{
    // The same texts (name and status, camera, type, rate and, expanded, the detail lines), each
    // drawn by a plain styled delegate.
    QStandardItemModel &source = Rows();
    TimeLapseTaskListDelegate texts(nullptr, 0);
    QStandardItemModel model;
    for (int row = 0; row < kRows; ++row) {
        const QModelIndex index = source.index(row, 0);
        QString status;
        QColor colour;
        texts.GetStatusColorText(index, status, colour);
        QStringList lines{index.data(TL_ROLE_NAME).toString() + QStringLiteral(" - ") + status,
                          texts.GetCameraText(index), TimeLapseTaskListDelegate::GetTypeText(index),
                          TimeLapseTaskListDelegate::GetCompressText(index)};
        if (index.data(TL_ROLE_EXPANDED).toBool()) {
            const QStringList labels = TimeLapseTaskListDelegate::GetExpLabels();
            const QStringList values = TimeLapseTaskListDelegate::GetExpValues(index);
            for (int i = 0; i < labels.size() && i < values.size(); ++i)
                lines << labels.at(i) + QLatin1Char(' ') + values.at(i);
        }
        for (const QString &line : lines)
            model.appendRow(new QStandardItem(line));
    }
    QStyledItemDelegate delegate;
    QImage image(kRowWidth, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintCellColumn(&painter, delegate, model, kRowWidth / 3, 20, 12);
    }
}
BENCHMARK(BM_PaintStyledReference)->Unit(benchmark::kMillisecond);

void GrabEditor(const QString &folder)
{
    Fill();
    QDir().mkpath(folder);
    const QDir dir(folder);
    auto *editor = new TimeLapseEditor(nullptr, kTaskId);
    editor->resize(800, 600);
    editor->show();
    QCoreApplication::processEvents();
    editor->grab().save(dir.filePath(QStringLiteral("editor.png")));
    QFile order(dir.filePath(QStringLiteral("editor-tab-order.txt")));
    if (order.open(QIODevice::WriteOnly)) {
        for (QWidget *w = editor->nextInFocusChain(); w != editor; w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus) {
                order.write(QByteArray(w->metaObject()->className()) + ' ' + w->objectName().toUtf8() + '\n');
            }
        }
    }
    BorvTabWidget *tabs = editor->GetTabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        editor->grab().save(dir.filePath(QStringLiteral("editor-tab%1.png").arg(i)));
    }
    delete editor;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    const QStringList args = QCoreApplication::arguments();
    const int grabAt = args.indexOf(QStringLiteral("--grab"));
    if (grabAt > 0 && grabAt + 1 < args.size()) {
        GrabEditor(args.at(grabAt + 1));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        {{"BM_OpenEditor", "BM_OpenTabsReference"}, {"BM_PaintRows", "BM_PaintStyledReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
