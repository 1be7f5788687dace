// Recording storage: a "ListRecShare" reply of 2,000 folders over a host and four recording
// servers read into sorted folder records by the controller, beside jsoncpp parsing the same
// reply and sorting its records by name; and the folder name and encryption key checks over
// 10,000 texts each, beside one QRegularExpression match of the same texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/recording/storage/EncryptPasswordValidator.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/ShareNameValidator.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

const int kFolders = 2000;
const int kTexts = 10000;

std::string FolderReply()
{
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < kFolders; ++i) {
        Json::Value folder;
        folder["shareId"] = i + 1;
        folder["shareIdOnRec"] = i % 97 + 1;
        folder["shareCrvId"] = (i * 7) % 5;
        folder["shareName"] = "folder_" + std::to_string((i * 7919) % kFolders);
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
    reply["total"] = kFolders;
    reply["sharelist"] = list;
    return VTRYJson::Write(reply);
}

void BM_FolderListRead(benchmark::State &state)
{
    const std::string text = FolderReply();
    QWidget host;
    RecStorageController controller(&host);
    for (auto _ : state) {
        Json::Value reply;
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
        std::vector<const Json::Value *> records;
        for (const Json::Value &record : reply["sharelist"])
            records.push_back(&record);
        std::sort(records.begin(), records.end(), [](const Json::Value *a, const Json::Value *b) {
            return (*a)["shareName"].asString() < (*b)["shareName"].asString();
        });
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kFolders);
}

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
            QString error;
            valid += names.Validate(text, error) ? 1 : 0;
            valid += keys.Validate(text, error) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(valid);
    state.SetItemsProcessed(state.iterations() * kTexts * 2);
}

void BM_RegularExpressionReference(benchmark::State &state)
{
    const QStringList texts = Texts();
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
BENCHMARK(BM_JsonParseSortReference);
BENCHMARK(BM_NameAndKeyValidators);
BENCHMARK(BM_RegularExpressionReference);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_FolderListRead", "BM_JsonParseSortReference"},
        {"BM_NameAndKeyValidators", "BM_RegularExpressionReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
