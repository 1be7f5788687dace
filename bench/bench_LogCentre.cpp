// The system log list's work beside bare Qt and bare jsoncpp doing the same:
//  - a page: SlotLogLoad of a 50-record "List" reply (a link part in half the event texts) and
//    one paint of the table, beside a bare QStandardItemModel of the same texts painted by
//    QStyledItemDelegate in a QTableView of the same size;
//  - 500 "logUpdate" messages of one record each, 5 of them in the selected day, handed to
//    UpdateWebSocketData of a list signed in to the simulator (the time of the calls; the
//    requests they send, counted in the simulator's log once the list is idle, as the figure
//    "requests"), beside bare jsoncpp iteration over the same messages testing each record's
//    time against the day.
//  - a 4 MiB certificate file uploaded to the simulator on loopback (LogUploadCertWindow::
//    SlotUpload: the multipart body streamed from the file, the reply read) beside a bare
//    QNetworkAccessManager multipart post of the same file, with the rise of the resident peak
//    as the figure "peak_KiB" (the file is streamed, never read whole);
//  - building the archive settings page and one load of its settings (ArchiveSettingPage and
//    LoadBack) beside a bare QWidget with the same fields filled by hand.
// CPU time is compared (wall time for the uploads); each pair's ratio (project / reference) is
// printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QHttpMultiPart>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QHeaderView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <json/json.h>

#include <vector>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/log/ArchiveSettingPage.h"
#include "apps/log/LogListWidget.h"
#include "apps/log/LogUploadCertWindow.h"
#include "core/DpiInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/PeakMemory.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/Destructible.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/itemview/BorvTable.h"

namespace {

constexpr int kPage = 50;
constexpr int kMessages = 500;
constexpr int kInDay = 5;

SimServer *g_sim = nullptr;

Json::Value LogRecord(int n, long long time)
{
    Json::Value record(Json::objectValue);
    record["id"] = n;
    record["type"] = 1 + n % 3;
    record["crvId"] = 0;
    record["time"] = Json::Int64(time);
    record["update_time"] = Json::Int64(time);
    record["user_name"] = n % 5 == 0 ? "" : "operator";
    record["logLevel"] = 0x1330016d;
    record["detail_id"] = n;
    record["desc"] = n % 2 == 0 ? "User [operator] locked {^%}" + std::to_string(n % 7 + 2) + " live view files{%^} of camera [Yard " +
                                      std::to_string(n) + "]."
                                : "Camera [Yard " + std::to_string(n) + "] was disconnected from the network.";
    return record;
}

const RecordPtrList &PageRecords()
{
    static const RecordPtrList records = [] {
        RecordPtrList out;
        for (int n = 0; n < kPage; ++n) {
            QSharedPointer<Record> record(new Record);
            record->data = LogRecord(n, 1773000000 - n * 60);
            out << record;
        }
        return out;
    }();
    return records;
}

void BM_LogPageLoadAndPaint(benchmark::State &state)
{
    LogListWidget list(nullptr);
    list.resize(1200, 1800);
    list.show();
    QCoreApplication::processEvents();
    BorvTable *table = list.GetTable();
    QPixmap target(table->viewport()->size());
    for (auto _ : state) {
        list.SlotLogLoad(list.GetStore().data(), PageRecords());
        table->viewport()->render(&target);
        benchmark::DoNotOptimize(list.GetModel()->rowCount());
    }
}
BENCHMARK(BM_LogPageLoadAndPaint)->Unit(benchmark::kMillisecond);

void BM_BareTableReference(benchmark::State &state)
{
    // The same cells: the texts the list shows (the markers left in, as the bare delegate
    // draws whatever it gets).
    LogListWidget list(nullptr);
    list.resize(1200, 1800);
    list.show();
    QCoreApplication::processEvents();
    list.SlotLogLoad(list.GetStore().data(), PageRecords());
    std::vector<QStringList> rows;
    for (int row = 0; row < list.GetModel()->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < 5; ++column) {
            texts << list.GetModel()->index(row, column).data().toString();
        }
        rows.push_back(texts);
    }
    QStandardItemModel model(0, 5);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(new QStyledItemDelegate(&view));
    view.resize(list.GetTable()->size());
    view.show();
    list.hide();
    QCoreApplication::processEvents();
    QPixmap target(view.viewport()->size());
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        for (const QStringList &texts : rows) {
            QList<QStandardItem *> items;
            for (const QString &text : texts) {
                items << new QStandardItem(text);
            }
            model.appendRow(items);
        }
        view.viewport()->render(&target);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareTableReference)->Unit(benchmark::kMillisecond);

// The messages: one record each, every hundredth (five in all) in the selected day.
std::vector<Json::Value> Messages(long long dayStart)
{
    std::vector<Json::Value> out;
    for (int n = 0; n < kMessages; ++n) {
        const bool inDay = n % (kMessages / kInDay) == 0;
        const long long time = inDay ? dayStart + 3600 + n : dayStart - 86400 * (1 + n % 20) + n;
        Json::Value message(Json::objectValue);
        Json::Value element(Json::arrayValue);
        element.append(LogRecord(5000 + n, time));
        message["log"].append(element);
        out.push_back(message);
    }
    return out;
}

int LogRequests()
{
    int count = 0;
    for (const Json::Value &entry : g_sim->Log()) {
        const std::string method = entry["api_method"].asString();
        count += entry["api"].asString() == "BORV.Vantory.Log" && (method == "List" || method == "CountByCategory");
    }
    return count;
}

bool Idle(LogListWidget &list)
{
    return !list.GetCategory()->IsLoading() && !list.GetStore()->IsLoading();
}

// Idle, and still idle after the messages' own queued work ran.
bool WaitIdle(LogListWidget &list)
{
    const bool first = QTest::qWaitFor([&] { return Idle(list); }, 20000);
    QTest::qWait(20);
    return QTest::qWaitFor([&] { return Idle(list); }, 20000) && first;
}

void BM_LogPushMessages(benchmark::State &state)
{
    if (!g_sim) {
        g_sim = new SimServer;
        if (!g_sim->Start() || !SimSignIn::SignInWithStores(*g_sim, QStringLiteral("admin"))) {
            state.SkipWithError("the simulator did not start or sign in");
            return;
        }
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    }
    LogListWidget list(nullptr);
    list.resize(1200, 800);
    list.show();
    list.Activate();
    if (!WaitIdle(list)) {
        state.SkipWithError("the list did not load");
        return;
    }
    // Today's entry, the newest day of the tree.
    QString newest;
    const Json::Value dates = list.GetCategory()->GetCategoryData()["date"];
    for (const std::string &name : dates.getMemberNames()) {
        if (name != "-1" && QString::fromStdString(name) > newest) {
            newest = QString::fromStdString(name);
        }
    }
    list.GetCategory()->ManualSelectEntry(GetDateEntryId(newest, QString()));
    WaitIdle(list);
    const Json::Value entry = list.GetCategory()->GetCurrentEntry();
    const std::vector<Json::Value> messages = Messages(entry["from_start"].asInt64());
    int requests = 0;
    int rounds = 0;
    for (auto _ : state) {
        const int before = LogRequests();
        for (const Json::Value &message : messages) {
            list.UpdateWebSocketData(WS_CMD_LOG_UPDATE, message);
        }
        state.PauseTiming();
        if (!WaitIdle(list)) {
            state.SkipWithError("the list did not settle");
            break;
        }
        requests += LogRequests() - before;
        ++rounds;
        state.ResumeTiming();
    }
    state.counters["requests"] = rounds > 0 ? double(requests) / rounds : 0;
}
BENCHMARK(BM_LogPushMessages)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareJsonIterationReference(benchmark::State &state)
{
    const long long dayStart = 1773000000;
    const std::vector<Json::Value> messages = Messages(dayStart);
    for (auto _ : state) {
        int inDay = 0;
        for (const Json::Value &message : messages) {
            for (const Json::Value &element : message["log"]) {
                const long long time = element[0]["time"].asInt64();
                inDay += time >= dayStart && time < dayStart + 86400;
            }
        }
        benchmark::DoNotOptimize(inDay);
    }
}
BENCHMARK(BM_BareJsonIterationReference)->Unit(benchmark::kMillisecond);

constexpr int kCertBytes = 4 * 1024 * 1024;

bool EnsureSim()
{
    if (!g_sim) {
        g_sim = new SimServer;
        if (!g_sim->Start() || !SimSignIn::SignInWithStores(*g_sim, QStringLiteral("admin"))) {
            return false;
        }
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    }
    return true;
}

QString CertFile()
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large ca.pem"));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray(kCertBytes, 'A'));
        }
    }
    return path;
}

void BM_CertUpload4MiB(benchmark::State &state)
{
    if (!EnsureSim()) {
        state.SkipWithError("the simulator did not start or sign in");
        return;
    }
    const QString path = CertFile();
    PeakMemory::Reset();
    const qint64 base = PeakMemory::PeakKiB();
    int failures = 0;
    for (auto _ : state) {
        QPointer<LogUploadCertWindow> window(new LogUploadCertWindow(nullptr));
        window->SlotSelectFile(path);
        window->SlotUpload();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!window || (!window->GetReply() && !window->IsMasking())) {
                loop.quit();
            }
        });
        poll.start(1);
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window) {
            ++failures;
            delete window;
        }
    }
    state.counters["failures"] = failures;
    state.counters["peak_KiB"] = double(PeakMemory::PeakKiB() - base);
    state.SetBytesProcessed(state.iterations() * kCertBytes);
}

void BM_BareQtCertUploadReference(benchmark::State &state)
{
    if (!EnsureSim()) {
        state.SkipWithError("the simulator did not start or sign in");
        return;
    }
    const QString path = CertFile();
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/webapi/entry.cgi?api=BORV.Vantory.Log&method=UploadCrt&version=3")
                                     .arg(g_sim->Port())));
    request.setHeader(QNetworkRequest::CookieHeader,
                      QVariant::fromValue(QList<QNetworkCookie>{QNetworkCookie("id", GlobalStore::GetServerList()->GetServerInfo(0).GetSid().toUtf8())}));
    PeakMemory::Reset();
    const qint64 base = PeakMemory::PeakKiB();
    int failures = 0;
    for (auto _ : state) {
        auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"crtFile\"; filename=\"large ca.pem\"");
        part.setRawHeader("Content-Type", "application/x-x509-ca-cert");
        auto *file = new QFile(path, body);
        file->open(QIODevice::ReadOnly);
        part.setBodyDevice(file);
        body->append(part);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("multipart/form-data; boundary=\"%1\"").arg(QString::fromLatin1(body->boundary())));
        QEventLoop loop;
        QNetworkReply *reply = manager.post(request, body);
        body->setParent(reply);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        failures += reply->readAll().contains("\"success\":true") ? 0 : 1;
        reply->deleteLater();
    }
    state.counters["failures"] = failures;
    state.counters["peak_KiB"] = double(PeakMemory::PeakKiB() - base);
    state.SetBytesProcessed(state.iterations() * kCertBytes);
}

const char kArchiveCfg[] = R"({"log_archive_cfg": {"kept_days": 30, "limit_by_size": true, "size_limit_mb": 512,
    "limit_by_num": true, "num_limit": 100000, "archive": true, "archive_path": "/volume2/archive/2025",
    "archive_in_text": true, "compress_archive": false, "archive_path_valid": true}})";

void BM_ArchivePageBuildAndImport(benchmark::State &state)
{
    Json::Value reply;
    VTRYJson::Parse(kArchiveCfg, reply);
    for (auto _ : state) {
        ArchiveSettingPage page(nullptr, QStringLiteral("BORV.Vantory.Log"), 3, QStringLiteral("GetArchiveSetting"),
                                QStringLiteral("SetArchiveSetting"));
        page.LoadBack(true, reply, Json::Value(), QSharedPointer<Destructible>());
        benchmark::DoNotOptimize(page.IsDirty());
    }
}

void BM_BareArchiveFieldsReference(benchmark::State &state)
{
    Json::Value reply;
    VTRYJson::Parse(kArchiveCfg, reply);
    for (auto _ : state) {
        QWidget page;
        auto *grid = new QGridLayout(&page);
        auto *kept = new QLineEdit(&page);
        auto *bySize = new QCheckBox(QStringLiteral("Limit the log size up to (MB)"), &page);
        auto *size = new QLineEdit(&page);
        auto *byNumber = new QCheckBox(QStringLiteral("Limit the log number"), &page);
        auto *number = new QComboBox(&page);
        number->addItems({QStringLiteral("10,000"), QStringLiteral("100,000"), QStringLiteral("10,000,000")});
        auto *archive = new QCheckBox(QStringLiteral("Destination"), &page);
        auto *path = new QLineEdit(&page);
        auto *inText = new QCheckBox(QStringLiteral("Archive logs as text format in addition to default format"), &page);
        auto *compress = new QCheckBox(QStringLiteral("Compress log archives"), &page);
        QWidget *widgets[] = {kept, bySize, size, byNumber, number, archive, path, inText, compress};
        int row = 0;
        for (QWidget *widget : widgets) {
            grid->addWidget(widget, row++, 0);
        }
        const Json::Value &cfg = reply["log_archive_cfg"];
        kept->setText(QString::number(cfg["kept_days"].asInt()));
        bySize->setChecked(cfg["limit_by_size"].asBool());
        size->setText(QString::number(cfg["size_limit_mb"].asInt()));
        byNumber->setChecked(cfg["limit_by_num"].asBool());
        number->setCurrentIndex(1);
        archive->setChecked(cfg["archive"].asBool());
        path->setText(QString::fromStdString(cfg["archive_path"].asString()));
        inText->setChecked(cfg["archive_in_text"].asBool());
        compress->setChecked(cfg["compress_archive"].asBool());
        benchmark::DoNotOptimize(path->text().size());
    }
}

}  // namespace

BENCHMARK(BM_CertUpload4MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_BareQtCertUploadReference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ArchivePageBuildAndImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareArchiveFieldsReference)->Unit(benchmark::kMillisecond);

namespace {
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
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_LogPageLoadAndPaint", "BM_BareTableReference"},
                                 {"BM_LogPushMessages/iterations:20", "BM_BareJsonIterationReference"},
                                 {"BM_CertUpload4MiB/iterations:10/real_time", "BM_BareQtCertUploadReference/iterations:10/real_time"},
                                 {"BM_ArchivePageBuildAndImport", "BM_BareArchiveFieldsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (g_sim) {
        g_sim->Stop();
        delete g_sim;
    }
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
