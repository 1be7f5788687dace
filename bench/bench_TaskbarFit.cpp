// The taskbar's icon row with 100 icons beside a bare QHBoxLayout of 100 push buttons:
//  - resize: the row is resized between two widths (one fit per resize, hiding and showing the
//    icons that do not fit), the bare layout is resized the same way; a second reference also
//    hides the buttons that do not fit, by a hand-written loop (the same visible work);
//  - insert and remove: one icon is taken out of the row and put back (a fit each), the bare
//    layout takes a button out and adds it back.
// Pending layout events are processed inside each iteration for both. CPU time per operation is
// compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/taskbar/IconPlaceHolder.h"
#include "desktop/taskbar/TaskbarIcon.h"
#include "skin/UiEnvironment.h"

namespace {

constexpr int kIcons = 100;
constexpr int kHeight = 40;
const int kWidths[] = {1600, 2400};

struct Row
{
    Row()
    {
        row.resize(kWidths[0], kHeight);
        for (int i = 0; i < kIcons; ++i) {
            auto *icon = new TaskbarIcon(nullptr, nullptr, i % 2 ? APP_LOG : APP_CAMERA);
            row.InsertIcon(icon);
            icons.append(icon);
        }
        row.show();
        QCoreApplication::processEvents();
    }
    IconPlaceHolder row{nullptr};
    QList<TaskbarIcon *> icons;
};

struct Bare
{
    Bare()
    {
        host.resize(kWidths[0], kHeight);
        layout = new QHBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int i = 0; i < kIcons; ++i) {
            auto *button = new QPushButton(&host);
            button->setFixedSize(62, kHeight);
            layout->addWidget(button);
            buttons.append(button);
        }
        host.show();
        QCoreApplication::processEvents();
    }
    QWidget host;
    QHBoxLayout *layout = nullptr;
    QList<QPushButton *> buttons;
};

void BM_IconRowResize(benchmark::State &state)
{
    Row row;
    int step = 0;
    for (auto _ : state) {
        row.row.resize(kWidths[++step % 2], kHeight);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_IconRowResize)->Unit(benchmark::kMicrosecond);

void BM_HBoxResizeReference(benchmark::State &state)
{
    Bare bare;
    int step = 0;
    for (auto _ : state) {
        bare.host.resize(kWidths[++step % 2], kHeight);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_HBoxResizeReference)->Unit(benchmark::kMicrosecond);

void BM_HBoxResizeHideReference(benchmark::State &state)
{
    Bare bare;
    int step = 0;
    for (auto _ : state) {
        const int width = kWidths[++step % 2];
        bare.host.resize(width, kHeight);
        const int fit = (width - 72) / 62;
        for (int i = 0; i < kIcons; ++i) {
            bare.buttons.at(i)->setVisible(i < fit);
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_HBoxResizeHideReference)->Unit(benchmark::kMicrosecond);

void BM_IconRowRemoveInsert(benchmark::State &state)
{
    Row row;
    TaskbarIcon *icon = row.icons.at(kIcons / 2);
    for (auto _ : state) {
        row.row.RemoveIcon(icon);
        row.row.InsertIcon(icon);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_IconRowRemoveInsert)->Unit(benchmark::kMicrosecond);

void BM_HBoxRemoveInsertReference(benchmark::State &state)
{
    Bare bare;
    QPushButton *button = bare.buttons.at(kIcons / 2);
    for (auto _ : state) {
        bare.layout->removeWidget(button);
        bare.layout->addWidget(button);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_HBoxRemoveInsertReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The client's texts, skin and cursors, under Qt's own style (no style sheet).
    UiEnvironment::Init(false);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_IconRowResize", "BM_HBoxResizeReference"},
                                 {"BM_IconRowResize", "BM_HBoxResizeHideReference"},
                                 {"BM_IconRowRemoveInsert", "BM_HBoxRemoveInsertReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
