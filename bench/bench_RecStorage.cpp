// Recording storage: a "ListRecShare" reply of 2,000 folders over a host and four recording
// servers read into sorted folder records by the controller, and the GUI thread's share of that
// read as the client does it (the records are read on a worker), beside jsoncpp parsing the same
// reply and sorting its records by name; the folder name and encryption key checks over 10,000
// texts each, beside one QRegularExpression match of the same texts; the storage tab's rebuild
// after a reload of 500 folders (selection and expanded rows kept), beside filling a bare
// QStandardItemModel with the same rows; and 100 expanded folder rows painted by the row
// delegate, beside QStyledItemDelegate painting the same texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QPainter>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/recording/storage/EncryptPasswordValidator.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/RecStorageListDelegate.h"
#include "apps/recording/storage/RecStorageRoles.h"
#include "apps/recording/storage/RecStorageWidget.h"
#include "apps/recording/storage/ShareNameValidator.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvListView.h"

namespace {

const int kFolders = 2000;
const int kTexts = 10000;

// Builds the reply text with values derived from the index alone, so each call with the same count
// gives the same text and the project and reference runs read equal data.
std::string FolderReply(int count = kFolders)
{
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value folder;
        folder["shareId"] = i + 1;
        folder["shareIdOnRec"] = i % 97 + 1;
        // Steps through 0, 2, 4, 1, 3 and repeats, spreading the folders evenly over the five ids,
        // with neighbours in the list on different ones.
        folder["shareCrvId"] = (i * 7) % 5;
        // Shuffles the names so that sorting has real work: with 2000 folders, index 1 gives
        // folder_1919 and index 2 gives folder_1838. As 7919 is prime and does not divide into the
        // counts used, 2000 and 500, no name occurs twice.
        folder["shareName"] = "folder_" + std::to_string((i * 7919) % count);
        folder["sharePath"] = "/volume1/folder_" + std::to_string(i);
        folder["shareVolume"] = "volume1";
        folder["description"] = "recordings";
        folder["mountType"] = i % 3;
        folder["encType"] = i % 3;
        folder["quota"] = 1.5 * i;
        folder["enableRecLimit"] = i % 2 == 0;
        folder["recLimitGB"] = 40;
        folder["camCnt"] = i % 16;
        list.append(folder);
    }
    Json::Value reply;
    reply["total"] = count;
    reply["sharelist"] = list;
    return VTRYJson::Write(reply);
}

// The GUI thread's work for one list reply: handing it to the worker, and taking the sorted
// records back (the event that carries them); the reply is parsed before, on the request
// layer's parser thread, and the waiting in between is not counted.
void BM_FolderListGuiThread(benchmark::State &state)
{
    const std::string text = FolderReply();
    QWidget host;
    RecStorageController controller(&host);
    bool done = false;
    QObject::connect(&controller, &RecStorageController::SigLoadDone, [&done] { done = true; });
    // Parsed once and shared, so all iterations hand over the same reply and parsing stays out of
    // the figure.
    QSharedPointer<Json::Value> reply(new Json::Value);
    VTRYJson::Parse(text, *reply);
    for (auto _ : state) {
        // Cleared before the hand-over, since the wait below ends only when SigLoadDone sets it
        // again. The controller therefore has to emit that signal after each LoadReply made here.
        done = false;
        QElapsedTimer clock;
        clock.start();
        controller.LoadReply(true, reply, controller.GetLoadSerial());
        qint64 gui = clock.nsecsElapsed();
        // Only the turn of the event loop that takes the records back is counted, not the wait.
        while (!done) {
            QThread::usleep(50);
            // Restarted after the sleep, so that a counted turn holds event processing alone.
            // Turns that end with done still false are dropped.
            clock.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (done)
                gui += clock.nsecsElapsed();
        }
        // The library expects seconds: 250,000 ns is passed as 0.00025. The value is used only
        // because the benchmark is registered with UseManualTime.
        state.SetIterationTime(double(gui) / 1e9);
        benchmark::DoNotOptimize(controller.GetFolderList().size());
    }
    state.SetItemsProcessed(state.iterations() * kFolders);
}

// The storage tab rebuilt from a reload of 500 folders, one selected and every tenth expanded.
void BM_StorageListRebuild(benchmark::State &state)
{
    RecStorageWidget tab(nullptr);
    tab.resize(1000, 700);
    tab.show();
    Json::Value reply;
    VTRYJson::Parse(FolderReply(500), reply);
    // The reply is given to the controller directly, and the rows must be in the proxy when this
    // returns, because the loop below expands them without running the event loop.
    tab.GetController()->LoadCallback(true, reply, Json::Value(), {});
    // Expands rows 0, 10, 20 and so on, which makes 50 of 500. Expansion and selection are set
    // once, before timing starts, so each rebuild has to carry them over.
    for (int row = 0; row < tab.GetProxy()->rowCount(); row += 10)
        tab.SlotToggleExpList(tab.GetProxy()->index(row, 0));
    tab.SelectFolder(250);
    for (auto _ : state) {
        // Called without a new reply, so the tab rebuilds from the records the controller already
        // holds and neither parsing nor sorting a reply is set up here.
        tab.SlotReloadDone();
        benchmark::DoNotOptimize(tab.GetModel()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}

void BM_StandardModelFillReference(benchmark::State &state)
{
    Json::Value reply;
    VTRYJson::Parse(FolderReply(500), reply);
    QWidget host;
    RecStorageController controller(&host);
    controller.LoadCallback(true, reply, Json::Value(), {});
    // The controller serves only to turn the reply into the same records the tab shows; the list
    // is taken before the loop, so reading it is not timed.
    const QList<FolderSetting> folders = controller.GetFolderList();
    QStandardItemModel model;
    for (auto _ : state) {
        // Deletes the items of the previous round, which the model has owned since they were
        // appended; freeing them is thus part of the measured time.
        model.clear();
        QList<QStandardItem *> items;
        for (const FolderSetting &folder : folders) {
            auto *item = new QStandardItem(folder.shareName);
            item->setData(folder.sharePath, Qt::UserRole + 4);
            items.append(item);
        }
        // Appends all rows in one insertion, so the model announces them once and not 500 times.
        model.invisibleRootItem()->appendRows(items);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}

// Makes the 100 rows that both paint benchmarks start from. The caller owns the returned model;
// both callers hold it in a unique_ptr.
QStandardItemModel *ExpandedRows()
{
    auto *model = new QStandardItemModel;
    for (int i = 0; i < 100; ++i) {
        FolderSetting folder;
        folder.shareId = i + 1;
        folder.shareName = QStringLiteral("folder_%1").arg(i);
        folder.sharePath = QStringLiteral("/volume1/folder_%1").arg(i);
        folder.shareVolume = QStringLiteral("volume1");
        // Varies the rows so that the delegate does not meet one kind only: every third row has
        // mount type 2 and, below, every fourth an encryption type of 1. Row 9 has both, row 1
        // only the encryption, row 2 neither.
        folder.mountType = i % 3 == 0 ? 2 : 0;
        folder.mountSource = QStringLiteral("//192.168.10.80/cams");
        folder.volumeFormat = 2;
        folder.quota = 12.5 * i;
        folder.encType = i % 4 == 1 ? 1 : 0;
        folder.camCnt = i % 16;
        folder.serverName = QStringLiteral("Lobby NVR");
        // Uses the tab's own item builder, so the delegate finds the roles filled as the tab fills
        // them.
        model->appendRow(RecStorageWidget::MakeItem(folder, true));
    }
    return model;
}

void BM_PaintExpandedRows(benchmark::State &state)
{
    std::unique_ptr<QStandardItemModel> model(ExpandedRows());
    RecStorageListDelegate delegate;
    QImage canvas(1000, 260, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Begun and ended within the iteration, here and in the reference, so both timings include
        // the painter's setup.
        QPainter painter(&canvas);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            // A fresh option has no state flags and no widget, so rows are painted as neither
            // selected nor hovered.
            QStyleOptionViewItem option;
            // Each row is placed at the top of the canvas and painted over the one before, so a
            // single small image serves all 100. The sizeHint call is part of the measured work.
            option.rect = QRect(0, 0, 1000, delegate.sizeHint(option, index).height());
            delegate.paint(&painter, option, index);
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

void BM_StyledDelegateTextsReference(benchmark::State &state)
{
    std::unique_ptr<QStandardItemModel> model(ExpandedRows());
    // One cell per text a row shows: name, path, volume, server, each label and value.
    QStandardItemModel texts;
    // The texts are collected before the loop, leaving only their painting to be timed.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QList<QStandardItem *> cells{new QStandardItem(index.data(STORAGE_ROLE_SHARE_NAME).toString()),
                                     new QStandardItem(index.data(STORAGE_ROLE_SHARE_PATH).toString()),
                                     new QStandardItem(QStringLiteral("Volume 1")),
                                     new QStandardItem(index.data(STORAGE_ROLE_SERVER_NAME).toString())};
        for (const QString &text :
             RecStorageListDelegate::ExpLabels(index) + RecStorageListDelegate::ExpValues(index))
            cells.append(new QStandardItem(text));
        // The model becomes as wide as its longest row, and shorter rows are left with empty cells
        // at the end. Those have no valid data and are skipped when painting.
        texts.appendRow(cells);
    }
    QStyledItemDelegate delegate;
    QImage canvas(1000, 260, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&canvas);
        for (int row = 0; row < texts.rowCount(); ++row) {
            for (int column = 0; column < texts.columnCount(); ++column) {
                const QModelIndex index = texts.index(row, column);
                if (!index.data().isValid())
                    continue;
                QStyleOptionViewItem option;
                // Lays the cells out in two columns of 400 pixels with lines of 26: column 5 lands
                // at x 400, y 52. The canvas height of 260 holds ten such lines, or 20 cells.
                option.rect = QRect((column % 2) * 400, (column / 2) * 26, 400, 26);
                delegate.paint(&painter, option, index);
            }
        }
    }
    // Counts rows, not cells, to match the items of the row delegate's benchmark.
    state.SetItemsProcessed(state.iterations() * 100);
}

void BM_FolderListRead(benchmark::State &state)
{
    const std::string text = FolderReply();
    QWidget host;
    RecStorageController controller(&host);
    for (auto _ : state) {
        Json::Value reply;
        // Parsing is inside the loop on purpose: the reference parses the same text too, so the
        // ratio compares reading into sorted records with a plain sort, on top of equal parsing.
        VTRYJson::Parse(text, reply);
        controller.LoadCallback(true, reply, Json::Value(), {});
        benchmark::DoNotOptimize(controller.GetFolderList().size());
    }
    state.SetItemsProcessed(state.iterations() * kFolders);
}

void BM_JsonParseSortReference(benchmark::State &state)
{
    const std::string text = FolderReply();
    for (auto _ : state) {
        Json::Value reply;
        VTRYJson::Parse(text, reply);
        // Holds pointers into reply, so sorting moves no JSON values; they stay valid because
        // reply lives until the end of the iteration.
        std::vector<const Json::Value *> records;
        for (const Json::Value &record : reply["sharelist"])
            records.push_back(&record);
        std::sort(records.begin(), records.end(), [](const Json::Value *a, const Json::Value *b) {
            // Compares plain bytes, so folder_10 sorts before folder_2.
            return (*a)["shareName"].asString() < (*b)["shareName"].asString();
        });
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kFolders);
}

// Cycles through eight shapes, 1250 texts of each, with the index filled in: text 9 is satashare9.
// The mix makes a check meet both texts it accepts and texts it refuses; the reference pattern,
// for one, refuses the shapes with a colon, an equals sign or a leading space.
QStringList Texts()
{
    QStringList texts;
    const QStringList shapes{QStringLiteral("Lobby_%1"),  QStringLiteral("satashare%1"),
                             QStringLiteral("rec:%1"),    QStringLiteral(" lead%1"),
                             QStringLiteral("night-%1$"), QStringLiteral("Kamera %1 Süd"),
                             QStringLiteral("key=%1,x"),  QStringLiteral("passphrase-%1")};
    for (int i = 0; i < kTexts; ++i)
        texts << shapes.at(i % shapes.size()).arg(i);
    return texts;
}

void BM_NameAndKeyValidators(benchmark::State &state)
{
    const QStringList texts = Texts();
    ShareNameValidator names;
    EncryptPasswordValidator keys;
    int valid = 0;
    for (auto _ : state) {
        for (const QString &text : texts) {
            // One string per text, passed to both checks, so the key check may find the name
            // check's message still in it.
            QString error;
            valid += names.Validate(text, error) ? 1 : 0;
            valid += keys.Validate(text, error) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(valid);
    // Two checks are made per text, so an iteration counts 20,000 items.
    state.SetItemsProcessed(state.iterations() * kTexts * 2);
}

void BM_RegularExpressionReference(benchmark::State &state)
{
    const QStringList texts = Texts();
    // Built once, outside the loop. The anchors force the whole text to match, and the first class
    // demands one character, so an empty text fails. The first character is held to a stricter set
    // than the rest: night-4$ matches, while a leading $ would not.
    const QRegularExpression pattern(
        QStringLiteral("\\A[^\\\\{}|^\\[\\]?=:+/*()$!\"#%&',;<>@`~\\-\\s][^:=,]*\\z"));
    int valid = 0;
    for (auto _ : state) {
        for (const QString &text : texts)
            valid += pattern.match(text).hasMatch() ? 2 : 0;
    }
    benchmark::DoNotOptimize(valid);
    state.SetItemsProcessed(state.iterations() * kTexts * 2);
}

}  // namespace

BENCHMARK(BM_FolderListRead);
// Manual time makes the library take the value from SetIterationTime. It also adds /manual_time to
// the reported name, which the pair list in main has to repeat.
BENCHMARK(BM_FolderListGuiThread)->UseManualTime();
BENCHMARK(BM_JsonParseSortReference);
BENCHMARK(BM_NameAndKeyValidators);
BENCHMARK(BM_RegularExpressionReference);
BENCHMARK(BM_StorageListRebuild);
BENCHMARK(BM_StandardModelFillReference);
BENCHMARK(BM_PaintExpandedRows);
BENCHMARK(BM_StyledDelegateTextsReference);

int main(int argc, char **argv)
{
    // Set before the QApplication is constructed, because the platform plugin is chosen there;
    // offscreen lets the widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // Pairs are project first, reference second, and are found by reported name, so renaming a
    // benchmark means changing it here as well. The parse and sort reference serves two pairs.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_FolderListRead", "BM_JsonParseSortReference"},
        {"BM_FolderListGuiThread/manual_time", "BM_JsonParseSortReference"},
        {"BM_StorageListRebuild", "BM_StandardModelFillReference"},
        {"BM_PaintExpandedRows", "BM_StyledDelegateTextsReference"},
        {"BM_NameAndKeyValidators", "BM_RegularExpressionReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Freed while the QApplication still exists, since app is destroyed only when main returns.
    DpiInfo::FreeInstance();
    return 0;
}
