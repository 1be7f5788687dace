// The e-map app's two heavy paths beside bare work doing the same, in the same run:
//  - a "List" reply of 200 maps, each with a 1 MB image, parsed and read into the list's rows
//    (EmapListReader::ReadList: members and image files, each image then decoded and cut to a
//    thumbnail with EmapListReader::ReadThumb, as the list's pool threads do; then the rows
//    made with EmapListWidget::SetItemData into a QStandardItemModel, as the list does), beside
//    jsoncpp parsing the same text, QImage::loadFromData on each Base64-decoded image and a bare
//    QStandardItemModel given the name and the image as its icon;
//  - the "Save" request of a map with a 20 MB image and 500 items (EmapEditorWidget::
//    MakeSaveParams and the request's JSON text), beside QByteArray::toBase64 and jsoncpp writing
//    the same members;
//  - the list's clicks over 200 maps, as the list widget answers them: the list reply's rows
//    made (the GUI thread's part: the entries were read on the parse thread), a row chosen (the
//    buttons by the selection and rights), the sort by creation descending and back by name, and
//    a filter text typed and cleared; each reports its longest GUI-thread step (counter step_ms;
//    a click must answer within 16 ms). Beside them the same on a bare QListView over a
//    QStandardItemModel with a QSortFilterProxyModel (rows with icon and name, a row made
//    current, the proxy sorted and filtered);
//  - the add editor's clicks: a name typed, "Hide device name" ticked and unticked, and a 1 MB
//    image chosen (read within its bounds, decoded and scaled on a pool thread, then shown on the
//    map area), each with its longest GUI-thread step until the image shows; beside a bare
//    QLineEdit, QCheckBox and a QLabel showing the same file read with QImage;
//  - a plan of about 19.5 MB (just under the editor's 20 MB bound) chosen in the add editor: the
//    click's and each following event-loop turn's GUI-thread time until the map shows it, beside
//    a bare QLabel showing the same file read with QImage on the GUI thread.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>

#include <json/json.h>

#include <memory>
#include <string>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/emap/EmapEditorWidget.h"
#include "apps/emap/EmapListReader.h"
#include "apps/emap/EmapListDefs.h"
#include "apps/emap/EmapListWidget.h"
#include "apps/emap/EmapSortProxyModel.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvLineEdit.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/itemview/BorvListView.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kMaps = 200;
constexpr int kImageBytes = 1024 * 1024;
constexpr int kSaveBytes = 20 * 1024 * 1024;
constexpr int kItems = 500;

// A PNG of noise of about 1 MB (noise does not compress): what a photographed floor plan weighs.
QByteArray NoisePng()
{
    QImage image(590, 590, QImage::Format_RGB32);
    QRandomGenerator random(227);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = random.generate() | 0xff000000u;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return bytes;
}

// The reply's text: 200 records with the image as "imageData" (Base64), as the server sends it.
const std::string &ListText()
{
    static const std::string text = [] {
        const QByteArray png = NoisePng();
        const std::string base64 = png.toBase64().toStdString();
        Json::Value data(Json::objectValue);
        data["total"] = kMaps;
        Json::Value &list = data["emap"];
        for (int i = 0; i < kMaps; ++i) {
            Json::Value record(Json::objectValue);
            record["id"] = 1 + i;
            record["name"] = "Floor " + std::to_string(i + 1);
            record["filename"] = "floor" + std::to_string(i + 1) + ".png";
            record["imgWidth"] = 590;
            record["imgHeight"] = 590;
            record["filesize"] = png.size();
            record["privilege"] = 1;
            record["imageData"] = base64;
            list.append(record);
        }
        return VTRYJson::Write(data);
    }();
    return text;
}

void BM_ListReplyToRows(benchmark::State &state)
{
    const std::string &text = ListText();
    for (auto _ : state) {
        Json::Value data;
        VTRYJson::ParseBounded(text, data);
        const QVector<EmapListEntry> entries = EmapListReader::ReadList(data);
        QStandardItemModel model;
        for (EmapListEntry entry : entries) {
            entry.thumb = EmapListReader::ReadThumb(entry.imageBytes);
            auto *item = new QStandardItem;
            EmapListWidget::SetItemData(item, entry);
            model.appendRow(item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["text_MB"] = double(text.size()) / (1024 * 1024);
}
BENCHMARK(BM_ListReplyToRows)->Unit(benchmark::kMillisecond);

void BM_BareListReplyToModel(benchmark::State &state)
{
    const std::string &text = ListText();
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        Json::Value data;
        std::string errors;
        reader->parse(text.data(), text.data() + text.size(), &data, &errors);
        QStandardItemModel model;
        for (const Json::Value &record : data["emap"]) {
            const std::string &base64 = record["imageData"].asString();
            QImage image;
            image.loadFromData(QByteArray::fromBase64(QByteArray::fromRawData(base64.data(), int(base64.size()))));
            auto *item = new QStandardItem(QIcon(QPixmap::fromImage(image)),
                                           QString::fromStdString(record["name"].asString()));
            model.appendRow(item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareListReplyToModel)->Unit(benchmark::kMillisecond);

// The map of the "Save": 20 MB of image bytes and 500 placed items.
struct SaveContent
{
    EmapEditorWidget::ImageFile image;
    Json::Value items{Json::arrayValue};
};

const SaveContent &Save()
{
    static const SaveContent content = [] {
        SaveContent made;
        made.image.fileName = QStringLiteral("campus.png");
        made.image.bytes = QByteArray(kSaveBytes, '\0');
        QRandomGenerator random(20);
        for (char &c : made.image.bytes) {
            c = char(random.generate());
        }
        made.image.image = QImage(4000, 3000, QImage::Format_RGB32);
        for (int i = 0; i < kItems; ++i) {
            Json::Value item(Json::objectValue);
            item["id"] = 1 + i;
            item["type"] = i % 5;
            item["dsId"] = 0;
            item["name"] = "Camera " + std::to_string(i + 1);
            item["x"] = (i * 37) % 4000;
            item["y"] = (i * 53) % 3000;
            item["direction"] = i % 8;
            made.items.append(item);
        }
        return made;
    }();
    return content;
}

void BM_SaveRequest(benchmark::State &state)
{
    const SaveContent &content = Save();
    for (auto _ : state) {
        const Json::Value params = EmapEditorWidget::MakeSaveParams(-1, QStringLiteral("Campus"), content.items, false,
                                                                    true, &content.image);
        const std::string text = VTRYJson::Write(params);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_SaveRequest)->Unit(benchmark::kMillisecond);

void BM_BareSaveRequest(benchmark::State &state)
{
    const SaveContent &content = Save();
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    for (auto _ : state) {
        Json::Value params(Json::objectValue);
        params["emapIds"] = -1;
        params["name"] = "Campus";
        params["items"]["list"] = content.items;
        params["hideItemName"] = false;
        params["smallItemSize"] = true;
        params["byteSize"] = content.image.bytes.size();
        params["imgData"] = content.image.bytes.toBase64().toStdString();
        params["imgName"] = "campus.png";
        params["imgWidth"] = 4000;
        params["imgHeight"] = 3000;
        const std::string text = Json::writeString(builder, params);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_BareSaveRequest)->Unit(benchmark::kMillisecond);

// The rows the list reply gives the GUI thread: read off it once (as the parse thread does),
// with thumbnails.
const QVector<EmapListEntry> &Entries()
{
    static const QVector<EmapListEntry> entries = [] {
        Json::Value data;
        VTRYJson::ParseBounded(ListText(), data);
        QVector<EmapListEntry> read = EmapListReader::ReadList(data);
        for (EmapListEntry &entry : read) {
            entry.thumb = EmapListReader::ReadThumb(entry.imageBytes);
            entry.imageBytes.clear();
        }
        return read;
    }();
    return entries;
}

// The click, then event-loop turns until `done`, then a few idle ones: the longest GUI-thread step.
template <typename Click, typename Done>
void AnswerUntil(Click click, Done done, double *longest)
{
    const double start = ThreadCpuMs();
    click();
    *longest = std::max(*longest, ThreadCpuMs() - start);
    double wall = 0;
    double total = 0;
    double cpu = 0;
    RunSteps(done, &wall, &total, &cpu);
    *longest = std::max(*longest, cpu);
    int idle = 0;
    RunSteps([&idle] { return ++idle > 3; }, &wall, &total, &cpu);
    *longest = std::max(*longest, cpu);
}

template <typename Click>
void Answer(Click click, double *longest)
{
    const double start = ThreadCpuMs();
    click();
    *longest = std::max(*longest, ThreadCpuMs() - start);
    int idle = 0;
    double wall = 0;
    double total = 0;
    double cpu = 0;
    RunSteps([&idle] { return ++idle > 3; }, &wall, &total, &cpu);
    *longest = std::max(*longest, cpu);
}

EmapListWidget &List()
{
    static EmapListWidget *list = [] {
        auto *made = new EmapListWidget(nullptr);
        made->resize(900, 700);
        made->show();
        made->LoadListCallback(true, Entries(), Json::Value(), nullptr);
        return made;
    }();
    return *list;
}

void BM_ListClicks(benchmark::State &state)
{
    EmapListWidget &list = List();
    const QVector<EmapListEntry> &entries = Entries();
    double load = 0;
    double choose = 0;
    double sort = 0;
    double filter = 0;
    for (auto _ : state) {
        Answer([&] { list.LoadListCallback(true, entries, Json::Value(), nullptr); }, &load);
        Answer([&] { list.GetListView()->setCurrentIndex(list.GetProxy()->index(57, 0)); }, &choose);
        Answer([&] { list.GetButton(QStringLiteral("creation"))->click(); }, &sort);
        Answer([&] { list.GetButton(QStringLiteral("descending"))->click(); }, &sort);
        Answer([&] { list.GetButton(QStringLiteral("name"))->click(); }, &sort);
        Answer([&] { list.GetButton(QStringLiteral("ascending"))->click(); }, &sort);
        Answer([&] { list.SlotFilterKeyword(QStringLiteral("floor 1")); }, &filter);
        Answer([&] { list.SlotFilterKeyword(QString()); }, &filter);
    }
    state.counters["step_ms"] = std::max({load, choose, sort, filter});
    state.counters["load_ms"] = load;
    state.counters["choose_ms"] = choose;
    state.counters["sort_ms"] = sort;
    state.counters["filter_ms"] = filter;
    state.counters["rows"] = list.GetProxy()->rowCount();
}
BENCHMARK(BM_ListClicks)->Unit(benchmark::kMillisecond);

void BM_BareListClicks(benchmark::State &state)
{
    const QVector<EmapListEntry> &entries = Entries();
    static QStandardItemModel model;
    static QSortFilterProxyModel proxy;
    static QListView *view = [] {
        proxy.setSourceModel(&model);
        proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        auto *made = new QListView;
        made->setModel(&proxy);
        made->setViewMode(QListView::IconMode);
        made->setIconSize(QSize(120, 90));
        made->resize(900, 700);
        made->show();
        return made;
    }();
    double load = 0;
    double choose = 0;
    double sort = 0;
    double filter = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                model.removeRows(0, model.rowCount());
                for (const EmapListEntry &entry : entries) {
                    auto *item = new QStandardItem(QIcon(QPixmap::fromImage(entry.thumb)), entry.name);
                    item->setData(entry.id, Qt::UserRole);
                    model.appendRow(item);
                }
            },
            &load);
        Answer([&] { view->setCurrentIndex(proxy.index(57, 0)); }, &choose);
        Answer([&] { proxy.setSortRole(Qt::UserRole); proxy.sort(0, Qt::AscendingOrder); }, &sort);
        Answer([&] { proxy.sort(0, Qt::DescendingOrder); }, &sort);
        Answer([&] { proxy.setSortRole(Qt::DisplayRole); proxy.sort(0, Qt::DescendingOrder); }, &sort);
        Answer([&] { proxy.sort(0, Qt::AscendingOrder); }, &sort);
        Answer([&] { proxy.setFilterFixedString(QStringLiteral("floor 1")); }, &filter);
        Answer([&] { proxy.setFilterFixedString(QString()); }, &filter);
    }
    state.counters["step_ms"] = std::max({load, choose, sort, filter});
    state.counters["load_ms"] = load;
    state.counters["choose_ms"] = choose;
    state.counters["sort_ms"] = sort;
    state.counters["filter_ms"] = filter;
}
BENCHMARK(BM_BareListClicks)->Unit(benchmark::kMillisecond);

// A 1 MB plan as a file, for the editor's Upload.
const QString &PlanFile()
{
    static const QString path = [] {
        const QString made = QDir::temp().filePath(QStringLiteral("bench_emap_plan_%1.png").arg(QCoreApplication::applicationPid()));
        QFile file(made);
        file.open(QIODevice::WriteOnly);
        file.write(NoisePng());
        return made;
    }();
    return path;
}

void BM_EditorClicks(benchmark::State &state)
{
    static EmapEditorWidget *editor = [] {
        auto *made = new EmapEditorWidget(EMAP_EDITOR_MODE_ADD, nullptr);
        made->setAttribute(Qt::WA_DeleteOnClose, false);
        made->show();
        return made;
    }();
    const QString path = PlanFile();
    double name = 0;
    double box = 0;
    double image = 0;
    for (auto _ : state) {
        Answer([&] { editor->GetNameEdit()->setText(QStringLiteral("Ground floor")); }, &name);
        Answer([&] { editor->GetNameEdit()->setText(QString()); }, &name);
        Answer([&] { editor->GetHideNamesBox()->click(); }, &box);
        Answer([&] { editor->GetHideNamesBox()->click(); }, &box);
        AnswerUntil([&] { editor->SlotSelectImage(path); }, [&] { return !editor->IsImageLoading(); }, &image);
    }
    state.counters["step_ms"] = std::max({name, box, image});
    state.counters["name_ms"] = name;
    state.counters["box_ms"] = box;
    state.counters["image_ms"] = image;
}
BENCHMARK(BM_EditorClicks)->Unit(benchmark::kMillisecond);

void BM_BareEditorClicks(benchmark::State &state)
{
    static QWidget *form = new QWidget;
    static QLineEdit *edit = new QLineEdit(form);
    static QCheckBox *check = new QCheckBox(QStringLiteral("Hide device name"), form);
    static QLabel *area = [] {
        auto *made = new QLabel(form);
        made->setGeometry(0, 60, 600, 450);
        made->setScaledContents(true);
        form->resize(833, 598);
        form->show();
        return made;
    }();
    const QString path = PlanFile();
    double name = 0;
    double box = 0;
    double image = 0;
    for (auto _ : state) {
        Answer([&] { edit->setText(QStringLiteral("Ground floor")); }, &name);
        Answer([&] { edit->setText(QString()); }, &name);
        Answer([&] { check->click(); }, &box);
        Answer([&] { check->click(); }, &box);
        Answer(
            [&] {
                QImage read(path);
                area->setPixmap(QPixmap::fromImage(read));
            },
            &image);
    }
    state.counters["step_ms"] = std::max({name, box, image});
    state.counters["name_ms"] = name;
    state.counters["box_ms"] = box;
    state.counters["image_ms"] = image;
}
BENCHMARK(BM_BareEditorClicks)->Unit(benchmark::kMillisecond);

// A plan of noise of about 19.5 MB, just under the editor's bound, as a file.
const QString &LargePlanFile()
{
    static const QString path = [] {
        QImage image(2550, 2550, QImage::Format_RGB32);
        QRandomGenerator random(250);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                line[x] = random.generate() | 0xff000000u;
            }
        }
        const QString made =
            QDir::temp().filePath(QStringLiteral("bench_emap_large_%1.png").arg(QCoreApplication::applicationPid()));
        image.save(made, "PNG", 0);
        return made;
    }();
    return path;
}

void BM_LargeImageChoice(benchmark::State &state)
{
    static EmapEditorWidget *editor = [] {
        auto *made = new EmapEditorWidget(EMAP_EDITOR_MODE_ADD, nullptr);
        made->setAttribute(Qt::WA_DeleteOnClose, false);
        made->show();
        return made;
    }();
    const QString path = LargePlanFile();
    double click = 0;
    double step = 0;
    QElapsedTimer shown;
    double shownMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        shown.start();
        editor->SlotSelectImage(path);
        click = std::max(click, ThreadCpuMs() - start);
        double wall = 0;
        double total = 0;
        double cpu = 0;
        RunSteps([] { return !editor->IsImageLoading(); }, &wall, &total, &cpu);
        shownMs = std::max(shownMs, shown.nsecsElapsed() / 1e6);
        step = std::max(step, cpu);
        int idle = 0;
        RunSteps([&idle] { return ++idle > 3; }, &wall, &total, &cpu);
        step = std::max(step, cpu);
    }
    state.counters["step_ms"] = std::max(click, step);
    state.counters["click_ms"] = click;
    state.counters["turn_ms"] = step;
    state.counters["shown_wall_ms"] = shownMs;
    state.counters["file_mb"] = QFileInfo(path).size() / (1024.0 * 1024.0);
    state.counters["image_ok"] = editor->GetImageByteSize() == QFileInfo(path).size() ? 1 : 0;
}
BENCHMARK(BM_LargeImageChoice)->Unit(benchmark::kMillisecond);

void BM_BareLargeImageChoice(benchmark::State &state)
{
    static QLabel *area = [] {
        auto *made = new QLabel;
        made->resize(600, 450);
        made->setScaledContents(true);
        made->show();
        return made;
    }();
    const QString path = LargePlanFile();
    double step = 0;
    for (auto _ : state) {
        Answer(
            [&] {
                QImage read(path);
                area->setPixmap(QPixmap::fromImage(read));
            },
            &step);
    }
    state.counters["step_ms"] = step;
}
BENCHMARK(BM_BareLargeImageChoice)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_ListReplyToRows", "BM_BareListReplyToModel"},
                                 {"BM_SaveRequest", "BM_BareSaveRequest"},
                                 {"BM_ListClicks", "BM_BareListClicks"},
                                 {"BM_EditorClicks", "BM_BareEditorClicks"},
                                 {"BM_LargeImageChoice", "BM_BareLargeImageChoice"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    QFile::remove(PlanFile());
    QFile::remove(LargePlanFile());
    DpiInfo::FreeInstance();
    return 0;
}
