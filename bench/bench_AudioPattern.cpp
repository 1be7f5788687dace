// The audio pattern app beside bare Qt doing the same work, in the same run:
//  - the pattern table rebuilt from a 1,000-record list (AudioPatternWidget::SlotRefreshData:
//    four cells a row with their texts, sort keys and play-button data, the page bar, the sort
//    and the button rules) beside filling a bare QStandardItemModel with the same cells;
//  - a 10 MB sound file uploaded to the simulator on loopback (AudioPatternController::
//    UploadAudio: the multipart body read from the file while sending, the reply parsed) beside
//    a bare QNetworkAccessManager multipart post of the same file.
// The ratio of each pair is printed last. It is of the calling thread's CPU time: for the upload,
// whose request runs on the web-API client's own thread, compare the wall times of the pair.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <json/json.h>

#include "BenchBareUpload.h"
#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/audio/AudioPatternController.h"
#include "apps/audio/AudioPatternRules.h"
#include "apps/audio/AudioPatternWidget.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

constexpr int kRecords = 1000;
constexpr int kUploadBytes = 10 * 1024 * 1024;
SimServer *g_sim = nullptr;
QString g_sid;
QString g_file;

Json::Value Records()
{
    Json::Value reply(Json::objectValue);
    reply["total"] = kRecords;
    Json::Value &list = reply["audioPattern"];
    for (int i = 0; i < kRecords; ++i) {
        Json::Value record(Json::objectValue);
        record["id"] = i + 1;
        record["name"] = i < 10 ? "Bell" : "Pattern " + std::to_string(kRecords - i);
        record["desc"] = i < 10 ? "System default pattern " + std::to_string(i + 1) : (i % 3 ? "Front door" : "");
        record["fmt"] = ".wav";
        record["length"] = i % 700;
        record["isDefault"] = i < 10;
        list.append(record);
    }
    return reply;
}

void BM_PatternTableRebuild(benchmark::State &state)
{
    AudioPatternWidget window(0, nullptr);
    window.resize(900, 600);
    window.show();
    window.GetController()->ListCallback(true, Records(), Json::Value(), {});
    for (auto _ : state) {
        window.SlotRefreshData();
        benchmark::DoNotOptimize(window.GetModel()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_StandardModelFillReference(benchmark::State &state)
{
    const Json::Value records = Records()["audioPattern"];
    QStandardItemModel model(0, 4);
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        for (const Json::Value &record : records) {
            const int length = record["length"].asInt();
            QList<QStandardItem *> row{new QStandardItem, new QStandardItem(QString::fromStdString(record["name"].asString())),
                                       new QStandardItem(AudioPatternRules::DurationText(length)),
                                       new QStandardItem(QString::fromStdString(record["desc"].asString()))};
            row[0]->setData(record["id"].asInt(), Qt::UserRole + 1);
            row[2]->setData(length, Qt::UserRole);
            model.appendRow(row);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_UploadTenMegabytes(benchmark::State &state)
{
    AudioPatternController controller(0, nullptr);
    int failures = 0;
    for (auto _ : state) {
        QEventLoop loop;
        bool ok = false;
        const QMetaObject::Connection done = QObject::connect(
            &controller, &AudioPatternController::SigUploadDone, &loop, [&](bool success, const QString &, int) {
                ok = success;
                loop.quit();
            });
        controller.UploadAudio(g_file);
        loop.exec();
        QObject::disconnect(done);
        failures += ok ? 0 : 1;
    }
    state.counters["failures"] = failures;
    state.SetBytesProcessed(state.iterations() * kUploadBytes);
}

void BM_BareQtMultipartReference(benchmark::State &state)
{
    BareUpload upload(g_sim->Port(), g_sid, "api=BORV.Vantory.AudioPattern&method=Upload&version=1",
                      "form-data; name=\"audioPattern\"; filename=\"tone.mp3\"", "audio/mp3");
    int failures = 0;
    for (auto _ : state)
        failures += upload.Post(g_file) ? 0 : 1;
    state.counters["failures"] = failures;
    state.SetBytesProcessed(state.iterations() * kUploadBytes);
}

}  // namespace

BENCHMARK(BM_PatternTableRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandardModelFillReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadTenMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BareQtMultipartReference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    Json::Value account;
    account["account"] = "admin";
    g_sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    QTemporaryDir folder;
    g_file = folder.filePath(QStringLiteral("tone.mp3"));
    QFile file(g_file);
    if (g_sid.isEmpty() || !SimSignIn::SignIn(sim) || !file.open(QIODevice::WriteOnly) ||
        file.write(QByteArray(kUploadBytes, '\x55')) != kUploadBytes) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    file.close();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_PatternTableRebuild", "BM_StandardModelFillReference"},
        {"BM_UploadTenMegabytes/iterations:5/real_time", "BM_BareQtMultipartReference/iterations:5/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    DpiInfo::FreeInstance();
    return 0;
}
