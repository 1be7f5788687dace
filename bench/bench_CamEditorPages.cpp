// The camera editor's video page: building it with its six stream profile panels (InitUI), next
// to a bare QWidget holding the same number of combo boxes, line edits, labels and grids; and its
// dirty check followed by the state export on a built page, next to comparing two QHash
// snapshots of the same 54 keys. The schedule page built and filled (the build, a saved schedule
// and the four masks imported, the original state taken, the dirty check), next to a bare QWidget
// page with as many plain Qt widgets; and the detection menu's import with its summary over twenty
// application entries, next to a bare QStringList join of the same texts. Same run; ratios
// printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "BenchRatioReporter.h"
#include "apps/camera/editor/device/StmProfileEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/recording/DetectionModeChkBtn.h"
#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/schedule/BorvSchedulePicker.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// What opening the Video tab costs: the page made and built. Its destruction (when the window
// closes) is left out of both figures.
void BM_VideoPageInitUI(benchmark::State &state)
{
    for (auto _ : state) {
        auto *page = new VideoEdit;
        page->InitUI();
        benchmark::DoNotOptimize(page->GetStmProfile(6));
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}

// Two field grids of three combo boxes, then six grids of five combo boxes and three line edits,
// each row with its label: the video page's widgets without the kit, the state or the panels.
void BM_BareWidgetsReference(benchmark::State &state)
{
    for (auto _ : state) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        auto grid = [&](int combos, int edits) {
            auto *body = new QWidget(page);
            auto *g = new QGridLayout(body);
            for (int row = 0; row < combos + edits; ++row) {
                g->addWidget(new QLabel(QStringLiteral("Label:"), body), row, 0);
                if (row < combos)
                    g->addWidget(new QComboBox(body), row, 1);
                else
                    g->addWidget(new QLineEdit(body), row, 1);
            }
            layout->addWidget(body);
        };
        grid(3, 0);
        grid(3, 0);
        for (int n = 0; n < 6; ++n)
            grid(5, 3);
        benchmark::DoNotOptimize(layout->count());
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}

// A built page whose three streams hold values, as the stream commands leave it.
struct BuiltPage
{
    BuiltPage()
    {
        page.InitUI();
        for (int n = 1; n <= 6; ++n) {
            StmProfileEdit *panel = page.GetStmProfile(n);
            for (BorvComboBox *box :
                 {panel->GetResoCombo(), panel->GetFpsCombo(), panel->GetBitrateCtrlCombo(),
                  panel->GetQualityCombo(), panel->GetCbrListCombo()}) {
                for (int i = 0; i < 4; ++i)
                    box->addItem(QString::number(1000 + i), QString::number(1000 + i));
            }
            panel->setVisible(n <= 3);
        }
        page.SaveOriginalState();
    }
    VideoEdit page;
};

void BM_DirtyThenExport(benchmark::State &state)
{
    BuiltPage built;
    for (auto _ : state) {
        benchmark::DoNotOptimize(built.page.IsDirty());
        benchmark::DoNotOptimize(built.page.ExportState());
    }
}

// The page's keys: six texts and eight fields of six streams.
void BM_HashCompareReference(benchmark::State &state)
{
    QHash<QString, QVariant> a;
    for (int i = 0; i < 54; ++i)
        a.insert(QStringLiteral("key%1").arg(i), QString::number(1000 + i));
    const QHash<QString, QVariant> b = a;
    for (auto _ : state) {
        bool differs = false;
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            differs |= it.value().toString() != b.value(it.key()).toString();
        benchmark::DoNotOptimize(differs);
    }
}

BENCHMARK(BM_VideoPageInitUI)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWidgetsReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirtyThenExport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HashCompareReference)->Unit(benchmark::kMicrosecond);

// A saved week: each day a type of its own.
QString SavedWeek()
{
    QString text;
    for (int day = 0; day < 7; ++day)
        text += QString(48, QChar(QLatin1Char('0' + day % 5)));
    return text;
}

// Opening the Schedule page of a saved camera: the page built, the saved schedule and masks
// imported (as the fill commands do), its original state taken and asked whether it is dirty.
void BM_SchedulePageFill(benchmark::State &state)
{
    const QString week = SavedWeek();
    for (auto _ : state) {
        auto *page = new ScheduleEdit(nullptr, SCHEDULE_EDIT_MODE_CAMERA);
        page->InitUI();
        page->GetPicker()->ImportSchedule(week);
        page->GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT)->Import(5);
        page->GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT)->Import(2);
        for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_CUSTOM1_DI_DETECT, EDITOR_IDX_CUSTOM2_DI_DETECT}) {
            auto *inputs = page->GetEditor<DigitalInputMenu>(index);
            inputs->SetDiSetting(2, true);
            inputs->Import(3);
        }
        page->SaveOriginalState();
        benchmark::DoNotOptimize(page->IsDirty());
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}

// The same page of plain Qt widgets: six legend radio buttons, a 7 x 48 grid of cells, two labels
// and four buttons on a panel, each button's menu of a none and an all entry and its 17 (inputs)
// or 10 (detections) check entries, and two footnote labels; the values set by hand.
void BM_BareSchedulePageReference(benchmark::State &state)
{
    const QString week = SavedWeek();
    for (auto _ : state) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        auto *legend = new QWidget(page);
        auto *legendGrid = new QGridLayout(legend);
        for (int i = 0; i < 6; ++i)
            legendGrid->addWidget(new QRadioButton(QStringLiteral("type"), legend), i / 3, i % 3);
        layout->addWidget(legend);
        auto *panel = new QWidget(page);
        auto *panelGrid = new QGridLayout(panel);
        panelGrid->addWidget(new QLabel(QStringLiteral("Detection"), panel), 0, 0);
        panelGrid->addWidget(new QLabel(QStringLiteral("Digital Input"), panel), 1, 0);
        for (int b = 0; b < 4; ++b) {
            auto *button = new QPushButton(panel);
            panelGrid->addWidget(button, b / 2, 1);
            auto *menu = new QWidget(button, Qt::Popup);
            auto *menuLayout = new QVBoxLayout(menu);
            menuLayout->addWidget(new QPushButton(QStringLiteral("All"), menu));
            menuLayout->addWidget(new QPushButton(QStringLiteral("None"), menu));
            const int entries = b < 2 ? 10 : 17;
            for (int e = 0; e < entries; ++e) {
                auto *entry = new QPushButton(QStringLiteral("Entry %1").arg(e), menu);
                entry->setCheckable(true);
                entry->setChecked(e % 2 == 0);
                menuLayout->addWidget(entry);
            }
            button->setText(QStringLiteral("Entry 0,Entry 2"));
        }
        layout->addWidget(panel);
        auto *grid = new QWidget(page);
        auto *cells = new QGridLayout(grid);
        for (int i = 0; i < 336; ++i) {
            auto *cell = new QLabel(QString(week.at(i)), grid);
            cells->addWidget(cell, i / 48, i % 48);
        }
        layout->addWidget(grid);
        layout->addWidget(new QLabel(QStringLiteral("* note"), page));
        layout->addWidget(new QLabel(QStringLiteral("* note"), page));
        benchmark::DoNotOptimize(page);
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}

QList<AcapAppInfo> TwentyApps()
{
    QList<AcapAppInfo> apps;
    for (int i = 0; i < 20; ++i) {
        AcapAppInfo app;
        app.idx = i;
        app.application = QStringLiteral("Application %1").arg(i);
        app.asEvent = true;
        app.vendor = QStringLiteral("Korvix");
        apps << app;
    }
    return apps;
}

// A saved mask imported into a menu of the ten detections and twenty applications, every other
// entry checked: each entry set, then the summary text joined and set on the trigger button.
void BM_DetectionImportTwentyApps(benchmark::State &state)
{
    BorvTriggerButton button;
    DetectionModeMenu menu(&button, TwentyApps());
    const int masks[2] = {static_cast<int>(0x55555555u), static_cast<int>(0xaaaaaaaau)};
    int turn = 0;
    for (auto _ : state) {
        menu.Import(masks[turn ^= 1]);
        benchmark::DoNotOptimize(button.GetCompleteText());
    }
}

// The same texts joined with a comma by a bare QStringList.
void BM_QStringListJoinReference(benchmark::State &state)
{
    QStringList texts;
    BorvTriggerButton button;
    DetectionModeMenu menu(&button, TwentyApps());
    for (const DetectionModeChkBtn *entry : menu.GetModes())
        texts << entry->GetCompleteText();
    int turn = 0;
    for (auto _ : state) {
        QStringList checked;
        turn ^= 1;
        for (int i = turn; i < texts.size(); i += 2)
            checked << texts.at(i);
        QString joined = checked.join(QLatin1Char(','));
        benchmark::DoNotOptimize(joined);
    }
}

BENCHMARK(BM_SchedulePageFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSchedulePageReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetectionImportTwentyApps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QStringListJoinReference)->Unit(benchmark::kMicrosecond);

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
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_VideoPageInitUI", "BM_BareWidgetsReference"},
                                                         {"BM_DirtyThenExport", "BM_HashCompareReference"},
                                                         {"BM_SchedulePageFill", "BM_BareSchedulePageReference"},
                                                         {"BM_DetectionImportTwentyApps", "BM_QStringListJoinReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
