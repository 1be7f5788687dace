// The camera editor's whole-basis batches on the simulator's three-stream model: ApplyCapInfo on
// a full editor with every page built (the whole capability batch, about 150 commands sorted and
// run), beside writing the same fields directly (each field widget of the editor cleared and
// given the capability's first value, without commands); and a stream-change query with its
// selection applied (QuerySelectionInfo, which runs ApplySelectionInfo), beside the rule
// engine's GetRuledSelection alone on the same capability. Same run; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/capability/CamRuleAction.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace {

Json::Value Fixture()
{
    QFile file(QStringLiteral(VANTORY_SIM_DIR "/data/camera_cap.json"));
    Json::Value fixture;
    if (!file.open(QIODevice::ReadOnly) || VTRYJson::Parse(file.readAll().toStdString(), fixture) != 0)
        qFatal("camera_cap.json does not load");
    return fixture;
}

// A new camera of the rule-bearing model in a full editor with every page built (the batch-add
// editor: its capability is handed to it, nothing is fetched).
struct Editor
{
    FullCameraEdit *edit = new FullCameraEdit(nullptr, FullCameraEdit::MODE_BATCH_ADD);

    Editor()
    {
        const Json::Value model = Fixture()["models"][0u];
        const QString vendor = QString::fromStdString(model["vendor"].asString());
        const QString name = QString::fromStdString(model["model"].asString());
        edit->InitUi();
        auto *brand = qobject_cast<BorvComboBox *>(edit->GetDeviceEdit()->GetEditor(EDITOR_IDX_BRAND));
        auto *models = qobject_cast<BorvComboBox *>(edit->GetDeviceEdit()->GetEditor(EDITOR_IDX_MODEL));
        {
            BorvSignalBlocker blockBrand(brand);
            BorvSignalBlocker blockModel(models);
            brand->addItem(vendor, vendor);
            models->addItem(name, name);
        }
        Json::Value preload;
        preload["camCap"].append(model["cap"]);
        UpnpCapInfo *cap = edit->GetUpnpCapInfo();
        cap->PreloadCap(preload, vendor, name, QString());
        CapRefreshParams params;
        params.vendor = vendor;
        params.model = name;
        cap->LoadParams(params);
        cap->ParseCamJson();
        edit->CheckSwitchCap();
        // Every page the warm-up chain builds, at once.
        edit->SlotEnsureLiveviewAdvanceEditInited();
        for (auto step :
             {&FullCameraEdit::SlotEnsureVideoEditInited, &FullCameraEdit::SlotEnsureRecordEditInited,
              &FullCameraEdit::SlotEnsureExtDiEditInited, &FullCameraEdit::SlotEnsureRecordProfileEditInited,
              &FullCameraEdit::SlotEnsureScheduleEditInited, &FullCameraEdit::SlotEnsureDevAdvEditInited,
              &FullCameraEdit::SlotEnsureRecAdvEditInited, &FullCameraEdit::SlotEnsureEdgeStorageEditInited,
              &FullCameraEdit::SlotEnsureEdgeRetrieveEditInited,
              &FullCameraEdit::SlotEnsureLiveviewEditInited,
              &FullCameraEdit::SlotEnsureOptimizationEditInited,
              &FullCameraEdit::SlotEnsureOptimizAdvEditInited, &FullCameraEdit::SlotEnsureIntercomEditInited})
            (edit->*step)();
        edit->ResetDataSource();
        if (!cap->IsJsonReady())
            qFatal("the model's capability is not ready");
    }
    ~Editor() { delete edit; }
};

void BM_ApplyCapInfo(benchmark::State &state)
{
    Editor editor;
    for (auto _ : state) {
        editor.edit->ApplyCapInfo();
        benchmark::DoNotOptimize(editor.edit->GetCmdExecutor()->GetCommandList().size());
    }
}
BENCHMARK(BM_ApplyCapInfo)->Unit(benchmark::kMicrosecond);

// The same fields, written by hand: each combo box emptied and given the first choice it had,
// each line edit and check box set, with their signals blocked as the commands do.
void BM_DirectFieldWritesReference(benchmark::State &state)
{
    Editor editor;
    editor.edit->ApplyCapInfo();
    struct Field
    {
        QWidget *widget;
        QString first;
    };
    QList<Field> fields;
    for (int index = 0; index < 190; ++index) {
        QWidget *widget = editor.edit->GetEditor(static_cast<CAMERA_EDITOR_IDX>(index), {});
        if (!widget)
            continue;
        auto *box = qobject_cast<QComboBox *>(widget);
        fields.append({widget, box && box->count() > 0 ? box->itemText(0) : QStringLiteral("1")});
    }
    for (auto _ : state) {
        for (const Field &field : fields) {
            BorvSignalBlocker blocker(field.widget);
            if (auto *box = qobject_cast<QComboBox *>(field.widget)) {
                box->clear();
                box->addItem(field.first);
                box->setCurrentIndex(0);
            } else if (auto *line = qobject_cast<QLineEdit *>(field.widget)) {
                line->setText(field.first);
            } else if (auto *button = qobject_cast<QAbstractButton *>(field.widget)) {
                button->setChecked(!button->isChecked());
            }
            field.widget->setEnabled(true);
        }
    }
    state.counters["fields"] = fields.size();
}
BENCHMARK(BM_DirectFieldWritesReference)->Unit(benchmark::kMicrosecond);

void BM_QueryAndApplySelection(benchmark::State &state)
{
    Editor editor;
    if (!editor.edit->GetDpCameraSelector()) {
        state.SkipWithError("no rule engine");
        return;
    }
    for (auto _ : state) {
        editor.edit->QuerySelectionInfo(SEL_STREAM_NO, 1);
        benchmark::DoNotOptimize(editor.edit->GetCmdExecutor()->GetCommandList().size());
    }
}
BENCHMARK(BM_QueryAndApplySelection)->Unit(benchmark::kMicrosecond);

void BM_RuledSelectionReference(benchmark::State &state)
{
    Editor editor;
    DpCameraSelector *selector = editor.edit->GetDpCameraSelector();
    if (!selector) {
        state.SkipWithError("no rule engine");
        return;
    }
    const QString capability = editor.edit->GetCapInfo()->GetRawJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(selector->GetRuledSelection(capability, SEL_STREAM_NO, 1));
}
BENCHMARK(BM_RuledSelectionReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ApplyCapInfo", "BM_DirectFieldWritesReference"},
        {"BM_QueryAndApplySelection", "BM_RuledSelectionReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
