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
#include "apps/camera/DpCameraSelectorJs.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvLineEdit.h"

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

// An editor with the fields the model's defaults give: H.264, streams 1, 2 and 3.
void FillEditor(FakeCameraEdit &editor)
{
    editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT)->addItem(QStringLiteral("H.264"));
    editor.Combo(CAMERA_EDITOR_CHANNEL)->addItem(QStringLiteral("1"));
    const CAMERA_EDITOR_IDX profiles[] = {CAMERA_EDITOR_HQ_STREAM, CAMERA_EDITOR_BALANCED_STREAM,
                                          CAMERA_EDITOR_LOW_BANDWIDTH_STREAM};
    for (int i = 0; i < 3; ++i)
        editor.Combo(profiles[i])->addItem(QStringLiteral("Stream %1").arg(i + 1));
    const char *const resolutions[] = {"2592x1944", "1280x720", "640x360"};
    for (int n = 1; n <= 3; ++n) {
        editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, n)
            ->addItem(resolutions[n - 1], QLatin1String(resolutions[n - 1]));
        editor.Combo(CAMERA_EDITOR_STM_FPS, n)->addItem(QStringLiteral("30"), QStringLiteral("30"));
        editor.Combo(CAMERA_EDITOR_STM_QUALITY, n)->addItem(QStringLiteral("3"), QStringLiteral("3"));
        const QString variable = StrTable::LoadStr(StrTable::camera_vbr);
        editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, n)->addItem(variable, variable);
        editor.Combo(CAMERA_EDITOR_STM_BITRATE_LIST, n);
        editor.Line(CAMERA_EDITOR_STM_BITRATE, n)->setText(QStringLiteral("2048"));
        editor.Line(CAMERA_EDITOR_STM_AVG_BITRATE, n);
    }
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
