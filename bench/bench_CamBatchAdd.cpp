// The batch add wizard's pages, beside bare Qt:
//  - a filter text typed into the search page over 2,000 listed cameras (the table's proxy
//    filters, then the page updates its stack and its edit menu), alternating two texts, against
//    a bare QSortFilterProxyModel's fixed-string filter over the same rows;
//  - a brand change on the model filter page through its command cascade (the model list
//    reloaded, the model's capability applied to firmware, video mode, TV standard, mount type and
//    channel), alternating two brands, against filling the same combo boxes directly.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <cstdio>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/batch/CamBatchSearchPage.h"
#include "apps/camera/batch/CamBatchSearchTable.h"
#include "apps/camera/batch/CamModelFilterEdit.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/Destructible.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"

namespace {

constexpr int kRows = 2000;
const QString kTexts[2] = {QStringLiteral("korvix"), QStringLiteral("10.0.3")};

CamVerifyData Row(int i)
{
    CamVerifyData data;
    data.vendor = i % 3 ? QStringLiteral("Korvix") : QStringLiteral("Ambrel");
    data.model = QStringLiteral("KX-%1").arg(100 + i % 9);
    data.ip = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1);
    data.port = 80;
    data.name = QStringLiteral("Camera %1").arg(i);
    data.tmpId = data.GenIdHash();
    return data;
}

void BM_SearchPageFilter2000(benchmark::State &state)
{
    CamBatchSearchPage page;
    page.resize(900, 600);
    QList<CamVerifyData> rows;
    for (int i = 0; i < kRows; ++i)
        rows << Row(i);
    page.GetTable()->AddVerifyData(rows);
    int turn = 0;
    for (auto _ : state)
        page.GetFilterBar()->setText(kTexts[turn++ % 2]);
    if (page.GetTable()->GetProxyModel()->rowCount() == 0 || page.IsHintShown())
        state.SkipWithError("the filter left no row");
}
BENCHMARK(BM_SearchPageFilter2000)->Unit(benchmark::kMillisecond);

void BM_ProxyFilter2000Reference(benchmark::State &state)
{
    QStandardItemModel model(0, 10);
    for (int i = 0; i < kRows; ++i) {
        const CamVerifyData data = Row(i);
        QList<QStandardItem *> row;
        for (const QString &text : {QString(), data.vendor, data.model, data.ip, QString::number(data.port),
                                    QString(), data.name, QString(), QString(), data.tmpId})
            row << new QStandardItem(text);
        model.appendRow(row);
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterKeyColumn(-1);
    int turn = 0;
    for (auto _ : state)
        proxy.setFilterFixedString(kTexts[turn++ % 2]);
    if (proxy.rowCount() == 0)
        state.SkipWithError("the filter left no row");
}
BENCHMARK(BM_ProxyFilter2000Reference)->Unit(benchmark::kMillisecond);

// Two brands of 40 models each; every model's capability preloaded.
void LoadVendors()
{
    Json::Value reply(Json::objectValue);
    Json::Value &models = reply["cameraModel"];
    Json::Value &caps = reply["camCap"];
    models = Json::Value(Json::arrayValue);
    caps = Json::Value(Json::arrayValue);
    for (const char *vendor : {"Korvix", "Ambrel"}) {
        for (int i = 0; i < 40; ++i) {
            Json::Value model(Json::objectValue);
            model["vendor"] = vendor;
            model["model_no"] = QStringLiteral("M-%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
            models.append(model);
            Json::Value cap(Json::objectValue);
            cap["id"] = std::string(vendor) + " " + model["model_no"].asString() + "|default_firmware";
            for (const char *fw : {"1.0", "2.0", "3.0"})
                cap["FirmwareList"].append(fw);
            for (const char *mode : {"Mode A", "Mode B"})
                cap["VideoModeList"].append(mode);
            cap["defVideoMode"] = "Mode A";
            cap["hasTvStd"] = true;
            cap["camMountTypeList"].append(0);
            cap["camMountTypeList"].append(1);
            for (const char *channel : {"1", "2", "3", "4"}) {
                Json::Value entry(Json::objectValue);
                entry["channel"] = channel;
                cap["ChanlList"].append(entry);
            }
            caps.append(cap);
        }
    }
    GlobalStore::GetCamVendorInfo()->PreloadCallback(true, reply, Json::Value(), QSharedPointer<Destructible>());
}

void BM_ModelFilterBrandCascade(benchmark::State &state)
{
    CamModelFilterEdit editor;
    editor.Refresh();
    auto *brand = qobject_cast<BorvComboBox *>(editor.GetEditor(EDITOR_IDX_BRAND, {}));
    int turn = 0;
    for (auto _ : state)
        brand->setCurrentIndex(turn++ % 2);
    if (editor.GetModel().isEmpty() || editor.GetFirmware().isEmpty())
        state.SkipWithError("the cascade filled nothing");
}
BENCHMARK(BM_ModelFilterBrandCascade)->Unit(benchmark::kMicrosecond);

void BM_FillCombosReference(benchmark::State &state)
{
    CameraVendorInfo *info = GlobalStore::GetCamVendorInfo();
    const QStringList vendors = info->GetVendorList();
    BorvComboBox model;
    BorvComboBox firmware;
    BorvComboBox videoMode;
    BorvComboBox tv;
    BorvComboBox mount;
    BorvComboBox channel;
    int turn = 0;
    for (auto _ : state) {
        model.clear();
        for (const QString &key : info->GetModelList(vendors.at(turn++ % 2)))
            model.addItem(key, key);
        firmware.clear();
        for (const char *fw : {"< FW 1.0", ">= FW 1.0", ">= FW 2.0", ">= FW 3.0"})
            firmware.addItem(QString::fromLatin1(fw));
        firmware.setCurrentIndex(3);
        videoMode.clear();
        videoMode.addItems({QStringLiteral("Mode A"), QStringLiteral("Mode B")});
        tv.clear();
        tv.addItems({QStringLiteral("NTSC"), QStringLiteral("PAL")});
        mount.clear();
        mount.addItems({QStringLiteral("Ceiling"), QStringLiteral("Wall")});
        channel.clear();
        channel.addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    }
    if (model.count() == 0)
        state.SkipWithError("no models");
}
BENCHMARK(BM_FillCombosReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    LoadVendors();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_SearchPageFilter2000", "BM_ProxyFilter2000Reference"},
                                 {"BM_ModelFilterBrandCascade", "BM_FillCombosReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
