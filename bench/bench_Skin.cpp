// Skin: the typed getters that widget constructors and item delegates call constantly
// (GetInt, GetSize, with the raw lookup for comparison), and the load of the three shipped
// skin files at start-up.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <utility>
#include <vector>

#include "skin/Skin.h"

namespace {

const QString kGeometry = QStringLiteral(":/skin/vtryc/vtryc_geometry.json");
const QString kColor = QStringLiteral(":/skin/vtryc/vtryc_color.json");
const QString kImage = QStringLiteral(":/skin/vtryc/vtryc_image.json");

using SkinId = std::pair<int, int>;

// Every registered key whose stored value the given test accepts.
template <typename Accept>
std::vector<SkinId> KeysWhere(Accept accept)
{
    const Skin *skin = GetSkinInstance();
    std::vector<SkinId> ids;
    for (int m = 0; m < SKIN_MODULE::kCount; ++m) {
        for (int k = 0; k < skin->GetKeyCount(m); ++k) {
            if (accept(skin->Get(m, k))) {
                ids.emplace_back(m, k);
            }
        }
    }
    return ids;
}

bool IsInteger(const QVariant &value)
{
    bool ok = false;
    value.toInt(&ok);
    return ok && value.type() != QVariant::List && value.type() != QVariant::Map;
}

bool IsPair(const QVariant &value)
{
    if (value.type() != QVariant::String) {
        return false;
    }
    const QStringList parts = value.toString().split(QLatin1Char(','));
    bool first = false;
    bool second = false;
    if (parts.size() == 2) {
        parts.at(0).trimmed().toInt(&first);
        parts.at(1).trimmed().toInt(&second);
    }
    return first && second;
}

// The raw stored variant: the floor under every typed getter.
void BM_SkinGet(benchmark::State &state)
{
    const Skin *skin = GetSkinInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(skin->Get(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    }
}
BENCHMARK(BM_SkinGet);

void BM_SkinGetInt(benchmark::State &state, int module, int key)
{
    const Skin *skin = GetSkinInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(skin->GetInt(module, key));
    }
}
// A JSON number, and a number written as text.
BENCHMARK_CAPTURE(BM_SkinGetInt, json_number, int(SKIN_MODULE::GENERAL), int(SKIN_GENERAL::FONT_SIZE_NORMAL));
BENCHMARK_CAPTURE(BM_SkinGetInt, number_as_text, int(SKIN_MODULE::CAMERA), int(SKIN_CAMERA::MD_EDIT_BTN_W));

// Every integer key of the skin in turn: the real mix, spread over the whole store.
void BM_SkinGetIntEveryKey(benchmark::State &state)
{
    const Skin *skin = GetSkinInstance();
    const std::vector<SkinId> ids = KeysWhere(IsInteger);
    if (ids.empty()) {
        state.SkipWithError("the skin has no integer keys");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(skin->GetInt(ids[i].first, ids[i].second));
        i = i + 1 == ids.size() ? 0 : i + 1;
    }
    state.counters["keys"] = double(ids.size());
}
BENCHMARK(BM_SkinGetIntEveryKey);

void BM_SkinGetSize(benchmark::State &state)
{
    const Skin *skin = GetSkinInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(skin->GetSize(SKIN_MODULE::GENERAL, SKIN_GENERAL::LAYOUT_PANEL_BTN_SIZE));
    }
}
BENCHMARK(BM_SkinGetSize);

void BM_SkinGetSizeEveryKey(benchmark::State &state)
{
    const Skin *skin = GetSkinInstance();
    const std::vector<SkinId> ids = KeysWhere(IsPair);
    if (ids.empty()) {
        state.SkipWithError("the skin has no pair keys");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(skin->GetSize(ids[i].first, ids[i].second));
        i = i + 1 == ids.size() ? 0 : i + 1;
    }
    state.counters["keys"] = double(ids.size());
}
BENCHMARK(BM_SkinGetSizeEveryKey);

// The start-up load: a fresh store (registry names) and the three files read, parsed, merged
// and converted to variants.
void BM_SkinLoad(benchmark::State &state)
{
    for (auto _ : state) {
        auto skin = std::make_unique<Skin>();
        skin->LoadSkin(kGeometry, kColor, kImage);
        benchmark::DoNotOptimize(skin.get());
        if (!skin->GetLoadReport().missing.isEmpty()) {
            state.SkipWithError("the shipped skin did not load completely");
            break;
        }
    }
}
BENCHMARK(BM_SkinLoad)->Unit(benchmark::kMillisecond);

// The store alone: the registry's module and key names.
void BM_SkinConstruct(benchmark::State &state)
{
    for (auto _ : state) {
        auto skin = std::make_unique<Skin>();
        benchmark::DoNotOptimize(skin.get());
    }
}
BENCHMARK(BM_SkinConstruct)->Unit(benchmark::kMillisecond);

// Reading and parsing each file alone (0 geometry, 1 colour, 2 image).
void BM_SkinReadFile(benchmark::State &state)
{
    const QString paths[3] = {kGeometry, kColor, kImage};
    const QString &path = paths[state.range(0)];
    const Skin *skin = GetSkinInstance();
    for (auto _ : state) {
        Json::Value document;
        skin->GetJsonSkinData(document, path);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_SkinReadFile)->DenseRange(0, 2)->ArgName("file")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Skin *skin = GetSkinInstance();
    skin->LoadSkin(kGeometry, kColor, kImage);  // also registers the embedded skin files
    const Skin::LoadReport &report = skin->GetLoadReport();
    if (!report.missing.isEmpty() || !report.unreadable.isEmpty()) {
        fprintf(stderr, "The shipped skin did not load: %d missing, %d unreadable\n",
                int(report.missing.size()), int(report.unreadable.size()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
