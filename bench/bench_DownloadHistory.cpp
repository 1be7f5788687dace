// The download history and the download list at 10,000 records, each beside a bare Qt
// reference doing the same work in the same run:
// - Flush of a changed history into its compact JSON text, beside bare QJsonDocument writing
//   the same array of the same objects built from plain values.
// - Loading the history from its text (parse and InitHistoryFromJson), beside bare
//   QJsonDocument parsing the same text and reading every member into plain values.
// - The list's Load of 10,000 rows, beside a bare QStandardItemModel filled with the same texts:
//   a reload (into the rows the list has) and a first load (into an empty list).
// - One refresh tick of the list with three running rows, beside setting the same nine texts on
//   a bare QStandardItemModel.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardItemModel>

#include "BenchRatioReporter.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/DownloadHistoryWidget.h"
#include "desktop/download/FileDownloadMgr.h"
#include "tests/common/KitTestEnv.h"

namespace {
// Sets the size of both sides of each comparison. Record gives index i the task id i + 1, so ids
// run from 1 to 10000 and the refresh benchmark can find the newest three by counting back from
// this value.
const int kRecords = 10000;

// Holds the members of one history record as plain Qt and C++ values, for the references to write
// and read. The size is a double because that is how QJsonValue hands out numbers. PlainRecords
// leaves url unset; the parse reference fills it.
struct Plain
{
    QString account, folder, name, host, params, url;
    int crvId = 0, type = 0, status = 0;
    double size = 0;
};

// Builds a record from its index alone, so the history and the plain list hold the same data
// without sharing any objects. For example, i = 0 gives task id 1 and a completed status, while i
// = 1 gives id 2 and a canceled one.
DownloadInfo Record(int i)
{
    DownloadInfo info;
    info.m_TaskId = i + 1;
    info.m_Account = QStringLiteral("operator");
    info.m_Host = QStringLiteral("192.168.10.20");
    info.m_DownloadPath = QStringLiteral("/home/operator/Downloads");
    info.m_FileName = QStringLiteral("Camera %1-20261217-083000.mp4").arg(i);
    info.m_FileType = DOWNLOAD_FILE_RECORDING;
    info.m_FileSizeByte = 104857600LL + i;
    info.m_CrvId = i % 4;
    info.m_JsonParams["eventId"] = i;
    info.m_JsonParams["camId"] = i % 64;
    info.m_JsonParams["mountId"] = 0;
    info.m_Status = i % 3 == 0 ? DOWNLOAD_TASK_COMPLETED : DOWNLOAD_TASK_CANCELED;
    return info;
}

// Adds the records in rising id order, so the newest record, id 10000, goes in last.
void FillHistory(DownloadHistoryMgr &history)
{
    for (int i = 0; i < kRecords; ++i) {
        DownloadInfo info = Record(i);
        history.UpdateRecord(info);
    }
}

// Derives the plain values from the same Record(i) that FillHistory uses, so a change to Record
// reaches both sides, apart from the parameters text, which is spelled out here.
QList<Plain> PlainRecords()
{
    QList<Plain> list;
    for (int i = 0; i < kRecords; ++i) {
        const DownloadInfo info = Record(i);
        Plain plain;
        plain.account = info.m_Account;
        plain.folder = info.m_DownloadPath;
        plain.name = info.m_FileName;
        plain.host = info.m_Host;
        // This must be kept in step with the three m_JsonParams members set in Record. For i = 70
        // the text is {"camId":6,"eventId":70,"mountId":0}, since 70 % 64 = 6.
        plain.params = QStringLiteral("{\"camId\":%1,\"eventId\":%2,\"mountId\":0}").arg(i % 64).arg(i);
        plain.crvId = info.m_CrvId;
        plain.type = info.m_FileType;
        plain.status = info.m_Status;
        plain.size = double(info.m_FileSizeByte);
        list.append(plain);
    }
    return list;
}

// The text comes from the history's own CreateHistoryRecord, and BM_HistoryInit and its parse
// reference both read it, so they work on the same bytes.
QByteArray HistoryText()
{
    DownloadHistoryMgr history;
    FillHistory(history);
    return QJsonDocument(history.CreateHistoryRecord()).toJson(QJsonDocument::Compact);
}

void BM_HistoryFlush(benchmark::State &state)
{
    DownloadHistoryMgr history;
    FillHistory(history);
    QByteArray written;
    // The saver turns the history into text in memory, so no disk access is timed. It is set on
    // the class, not on this object, and captures two locals by reference, so it has to be cleared
    // before the function returns.
    DownloadHistoryMgr::SetSaver(
        [&] { written = QJsonDocument(history.CreateHistoryRecord()).toJson(QJsonDocument::Compact); });
    for (auto _ : state) {
        // A change goes in before each Flush because the benchmark is about flushing a changed
        // history; the cost of that one change is timed too.
        history.SetFileSize(1, 5);
        history.Flush();
        benchmark::DoNotOptimize(written.size());
    }
    DownloadHistoryMgr::SetSaver({});
}
BENCHMARK(BM_HistoryFlush)->Unit(benchmark::kMillisecond);

void BM_QJsonWriteReference(benchmark::State &state)
{
    // The plain values are made before the loop, so a pass times building the objects and the
    // array and writing the text.
    const QList<Plain> records = PlainRecords();
    for (auto _ : state) {
        QJsonArray list;
        for (const Plain &p : records) {
            QJsonObject o;
            o.insert(QStringLiteral("Account"), p.account);
            o.insert(QStringLiteral("CrvId"), p.crvId);
            o.insert(QStringLiteral("DownloadPath"), p.folder);
            o.insert(QStringLiteral("FileName"), p.name);
            o.insert(QStringLiteral("FileSizeByte"), p.size);
            o.insert(QStringLiteral("FileType"), p.type);
            o.insert(QStringLiteral("Host"), p.host);
            o.insert(QStringLiteral("JsonParams"), p.params);
            o.insert(QStringLiteral("Status"), p.status);
            o.insert(QStringLiteral("Url"), QString());
            list.append(o);
        }
        QJsonObject top;
        // The parse reference looks up this same key in the history's own text, so the reference
        // document has the shape of the real one.
        top.insert(QStringLiteral("record_list"), list);
        benchmark::DoNotOptimize(QJsonDocument(top).toJson(QJsonDocument::Compact).size());
    }
}
BENCHMARK(BM_QJsonWriteReference)->Unit(benchmark::kMillisecond);

void BM_HistoryInit(benchmark::State &state)
{
    const QByteArray text = HistoryText();
    for (auto _ : state) {
        // Each pass starts from an empty history, so records from the previous load play no part;
        // destroying the filled history is timed as well.
        DownloadHistoryMgr history;
        history.InitHistoryFromJson(QJsonDocument::fromJson(text).object());
        benchmark::DoNotOptimize(history.IsEmpty());
    }
}
BENCHMARK(BM_HistoryInit)->Unit(benchmark::kMillisecond);

void BM_QJsonParseReference(benchmark::State &state)
{
    const QByteArray text = HistoryText();
    for (auto _ : state) {
        QList<Plain> list;
        // The loop keeps the array returned by toArray() alive for its whole run. The document and
        // object it came from are temporaries that are gone by the first pass, but the array holds
        // its own reference to the shared data.
        for (const QJsonValue &v : QJsonDocument::fromJson(text).object().value(QStringLiteral("record_list")).toArray()) {
            const QJsonObject o = v.toObject();
            Plain p;
            p.account = o.value(QStringLiteral("Account")).toString();
            // A member that is absent or of another type gives the default value, 0 here and an
            // empty string for the texts, so no separate checks are needed.
            p.crvId = o.value(QStringLiteral("CrvId")).toInt();
            p.folder = o.value(QStringLiteral("DownloadPath")).toString();
            p.name = o.value(QStringLiteral("FileName")).toString();
            p.size = o.value(QStringLiteral("FileSizeByte")).toDouble();
            p.type = o.value(QStringLiteral("FileType")).toInt();
            p.host = o.value(QStringLiteral("Host")).toString();
            p.params = o.value(QStringLiteral("JsonParams")).toString();
            p.status = o.value(QStringLiteral("Status")).toInt();
            p.url = o.value(QStringLiteral("Url")).toString();
            list.append(p);
        }
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_QJsonParseReference)->Unit(benchmark::kMillisecond);

// The manager is created and freed within the function, so each call of the benchmark starts with
// a history of exactly these 10,000 records.
void BM_ListLoad(benchmark::State &state)
{
    FileDownloadMgr::CreateInstance();
    FillHistory(*FileDownloadMgr::GetHistoryMgr());
    DownloadHistoryWidget list;
    // The rows are not removed between passes, so from the second pass on Load meets a list that
    // already has them. BM_ListFirstLoad covers the empty list.
    for (auto _ : state) {
        list.Load();
        benchmark::DoNotOptimize(list.GetModel()->rowCount());
    }
    FileDownloadMgr::FreeInstance();
}
BENCHMARK(BM_ListLoad)->Unit(benchmark::kMillisecond);

void BM_ListFirstLoad(benchmark::State &state)
{
    FileDownloadMgr::CreateInstance();
    FillHistory(*FileDownloadMgr::GetHistoryMgr());
    DownloadHistoryWidget list;
    for (auto _ : state) {
        // Emptying the model happens with the clock stopped, so only Load into an empty list is
        // timed. Without the pause the removal of 10,000 rows would be counted as well.
        state.PauseTiming();
        list.GetModel()->removeRows(0, list.GetModel()->rowCount());
        state.ResumeTiming();
        list.Load();
        benchmark::DoNotOptimize(list.GetModel()->rowCount());
    }
    FileDownloadMgr::FreeInstance();
}
BENCHMARK(BM_ListFirstLoad)->Unit(benchmark::kMillisecond);

// Serves as the reference for both list loads. Taking out the previous pass's rows, which also
// deletes their items, is part of its time.
void BM_ModelFillReference(benchmark::State &state)
{
    const QList<Plain> records = PlainRecords();
    QStandardItemModel model(0, 8);
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        // Walks from the last record to the first, so the newest one (i = 9999) becomes row 0. The
        // index is signed because the loop ends when it drops to -1.
        for (int i = records.size() - 1; i >= 0; --i) {
            const Plain &p = records.at(i);
            QList<QStandardItem *> row;
            // One item is made for each of the eight columns, with columns 1 and 2 left without
            // text. The model owns the items once the row is appended.
            row << new QStandardItem(p.name) << new QStandardItem() << new QStandardItem()
                << new QStandardItem(QStringLiteral("100% (100 MB)")) << new QStandardItem(QStringLiteral("Completed"))
                << new QStandardItem(p.folder) << new QStandardItem(p.account) << new QStandardItem(p.host);
            model.appendRow(row);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ModelFillReference)->Unit(benchmark::kMillisecond);

// The three running rows are the newest (the first rows), as they are while the user watches.
void BM_ListRefreshTick(benchmark::State &state)
{
    FileDownloadMgr::CreateInstance();
    DownloadHistoryMgr *history = FileDownloadMgr::GetHistoryMgr();
    FillHistory(*history);
    QMap<int, std::tuple<double, qint64>> progress;
    // Covers ids 9998, 9999 and 10000. The statuses are set before the list is constructed below,
    // so the widget is made over a history that already has its running rows.
    for (int id = kRecords - 2; id <= kRecords; ++id) {
        history->SetStatus(id, DOWNLOAD_TASK_DOWNLOADING);
        // Adding the id gives each row its own first value, 1545998 to 1546000. The second,
        // 52428800, is half of the 104857600 that Record starts its sizes from, in line with the
        // 50% text in the reference.
        progress.insert(id, std::make_tuple(1536000.0 + id, qint64(52428800)));
    }
    DownloadHistoryWidget list;
    for (auto _ : state)
        list.UpdateLiveCells(progress);
    FileDownloadMgr::FreeInstance();
}
BENCHMARK(BM_ListRefreshTick)->Unit(benchmark::kMicrosecond);

// The model has as many rows as the list, but only the touched cells get items: three rows by
// three columns, which makes the nine texts.
void BM_ModelSetTextsReference(benchmark::State &state)
{
    QStandardItemModel model(kRecords, 8);
    for (int row = 0; row < 3; ++row) {
        // A QStandardItemModel made from a row and column count holds no items, and item() returns
        // null for such a cell. The nine cells therefore need their items before the loop calls
        // setText on them.
        for (int column = 1; column < 4; ++column)
            model.setItem(row, column, new QStandardItem());
    }
    for (auto _ : state) {
        for (int row = 0; row < 3; ++row) {
            model.item(row, 1)->setText(QStringLiteral("00:34"));
            model.item(row, 2)->setText(QStringLiteral("1.5 MB/s"));
            model.item(row, 3)->setText(QStringLiteral("50% (100 MB)"));
        }
    }
}
BENCHMARK(BM_ModelSetTextsReference)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char **argv)
{
    // This must come before QApplication, which chooses its platform plugin on construction. It
    // replaces any value set by the caller, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    // QApplication has already taken its own options out of argc and argv, so the benchmark
    // library parses what is left.
    benchmark::Initialize(&argc, argv);
    // Names are matched as text, project first and reference second, so they must follow any
    // renaming above. BM_ModelFillReference appears twice because the reload and the first load
    // are both measured against it.
    BenchRatioReporter reporter({{"BM_HistoryFlush", "BM_QJsonWriteReference"},
                                 {"BM_HistoryInit", "BM_QJsonParseReference"},
                                 {"BM_ListLoad", "BM_ModelFillReference"},
                                 {"BM_ListFirstLoad", "BM_ModelFillReference"},
                                 {"BM_ListRefreshTick", "BM_ModelSetTextsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
