// The camera rule engine's costs on the simulator's three-stream model with constraint rules: a
// model-load query (action 200, the capability text parsed into the engine) and a resolution
// query (action 900 on stream 1, with the rules and the conflict repair), each beside a bare
// QJSEngine running JSON.parse and JSON.stringify on the same capability text; and making a
// selector (its engine and the five rule scripts) beside a bare QJSEngine evaluating the same
// five texts. Same run; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QJSEngine>
#include <QTranslator>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/capability/DpCameraSelectorJs.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/FakeVideoFields.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace {

const char *const kScripts[] = {":/js/FakeExt.js", ":/js/define.js", ":/js/utils.js", ":/js/rule.js",
                                ":/js/cameraSelector.js"};

// The capability of the rule-bearing model, as the editor's capability source gives it.
QString CapabilityText()
{
    QFile file(QStringLiteral(VANTORY_SIM_DIR "/data/camera_cap.json"));
    Json::Value fixture;
    if (!file.open(QIODevice::ReadOnly) || VTRYJson::Parse(file.readAll().toStdString(), fixture) != 0)
        qFatal("camera_cap.json does not load");
    return QString::fromStdString(VTRYJson::Write(fixture["models"][0u]["cap"]));
}

// An editor with the fields a camera on the model's three streams shows, stream 1 at 2592x1944.
void FillEditor(FakeCameraEdit &editor)
{
    FakeVideoFields::Fill(
        editor, {QStringLiteral("2592x1944"), QStringLiteral("1280x720"), QStringLiteral("640x360")},
        QStringLiteral("30"));
}

void BM_SelectorModelLoad(benchmark::State &state)
{
    const QString capability = CapabilityText();
    FakeCameraEdit editor;
    FillEditor(editor);
    DpCameraSelectorJs selector;
    selector.SetCameraEdit(&editor);
    for (auto _ : state) {
        if (!selector.GetRuledSelection(capability, 200, -1))
            state.SkipWithError("model load failed");
        benchmark::DoNotOptimize(selector.GetCurSelection());
    }
}
BENCHMARK(BM_SelectorModelLoad)->Unit(benchmark::kMicrosecond);

void BM_SelectorResolutionQuery(benchmark::State &state)
{
    FakeCameraEdit editor;
    FillEditor(editor);
    DpCameraSelectorJs selector;
    selector.SetCameraEdit(&editor);
    selector.SetCamCapScript(CapabilityText());
    for (auto _ : state) {
        // 2592x1944 on stream 1: the resolution rule, the disabled stream 3 and their repair.
        if (!selector.GetRuledSelection(900, 1))
            state.SkipWithError("resolution query failed");
        benchmark::DoNotOptimize(selector.GetCurSelection());
    }
}
BENCHMARK(BM_SelectorResolutionQuery)->Unit(benchmark::kMicrosecond);

void BM_JsonParseStringifyReference(benchmark::State &state)
{
    const QString capability = CapabilityText();
    QJSEngine engine;
    QJSValue parse = engine.evaluate(QStringLiteral("JSON.parse"));
    QJSValue stringify = engine.evaluate(QStringLiteral("JSON.stringify"));
    for (auto _ : state) {
        const QJSValue value = parse.call({QJSValue(capability)});
        benchmark::DoNotOptimize(stringify.call({value}).toString().size());
    }
}
BENCHMARK(BM_JsonParseStringifyReference)->Unit(benchmark::kMicrosecond);

void BM_SelectorConstruct(benchmark::State &state)
{
    for (auto _ : state) {
        DpCameraSelectorJs selector;
        benchmark::DoNotOptimize(selector.GetEngine());
    }
}
BENCHMARK(BM_SelectorConstruct)->Unit(benchmark::kMicrosecond);

void BM_JsEngineEvaluateScriptsReference(benchmark::State &state)
{
    QStringList texts;
    for (const char *path : kScripts) {
        QFile file{QLatin1String(path)};
        file.open(QIODevice::ReadOnly);
        texts.append(QString::fromUtf8(file.readAll()));
    }
    // The natives the scripts call while they load, as plain script functions.
    const QString natives = QStringLiteral(
        "function CreateGlobalNamespace(path) { var o = this, s = path.split('.');"
        " for (var i = 0; i < s.length; i++) { if (!(s[i] in o)) o[s[i]] = {}; o = o[s[i]]; } }");
    for (auto _ : state) {
        QJSEngine engine;
        engine.installExtensions(QJSEngine::ConsoleExtension);
        engine.evaluate(natives);
        for (const QString &text : texts)
            benchmark::DoNotOptimize(engine.evaluate(text).isError());
    }
}
BENCHMARK(BM_JsEngineEvaluateScriptsReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StrTable::InitStrTable();
    QTranslator english;
    english.load(QStringLiteral(":/enu.qm"));
    QCoreApplication::installTranslator(&english);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_SelectorModelLoad", "BM_JsonParseStringifyReference"},
                                 {"BM_SelectorResolutionQuery", "BM_JsonParseStringifyReference"},
                                 {"BM_SelectorConstruct", "BM_JsEngineEvaluateScriptsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
