// The camera editor's Recording tab: the recording page's folders in use (the set built from a
// server's cameras, 10% of them deleted, and handed to the folder field) on servers of 1,000 and
// 10,000 cameras, next to building the same QSet from a plain QStringList of the folders; and the
// record profile page built and filled (the build, an event text imported, the original state
// taken, the dirty check), next to a bare QWidget page with as many plain Qt widgets. Same run;
// ratios printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "BenchRatioReporter.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordEventMenu.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "store/BorvSrcInfo.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"

namespace {

BorvSrcInfo Server(int cameras)
{
    BorvSrcInfo source;
    for (int i = 0; i < cameras; ++i) {
        BorvDevInfo camera;
        camera.id = i + 1;
        camera.folder = QStringLiteral("/volume1/wardex/Camera %1").arg(i + 1);
        if (i % 10 == 9) {
            camera.deleted = true;
            source.deletedCameras.append(camera);
        } else {
            source.cameras.append(camera);
        }
    }
    return source;
}

QStringList Folders(const BorvSrcInfo &source)
{
    QStringList folders;
    for (const BorvDevInfo &camera : source.cameras)
        folders << camera.folder;
    for (const BorvDevInfo &camera : source.deletedCameras)
        folders << camera.folder;
    return folders;
}

RecordEdit &Page()
{
    static RecordEdit *page = [] {
        auto *made = new RecordEdit(static_cast<AbstractCameraEdit *>(nullptr), nullptr);
        made->InitUI();
        made->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE)->addItem(QStringLiteral("wardex"),
                                                                          QStringLiteral("/volume1/wardex"));
        return made;
    }();
    return *page;
}

// What the page does after its fill: the set of the server's folders, handed to the folder field.
void BM_UniqueFolderNames(benchmark::State &state)
{
    const BorvSrcInfo source = Server(static_cast<int>(state.range(0)));
    RecordEdit &page = Page();
    for (auto _ : state) {
        page.SetFolderNamesInUse(RecordEdit::FolderNamesInUse(source, 5));
        state.PauseTiming();
        page.SetFolderNamesInUse({});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UniqueFolderNames)->Arg(1000)->Arg(10000);

void BM_QSetFromListReference(benchmark::State &state)
{
    const QStringList folders = Folders(Server(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        QSet<QString> set(folders.begin(), folders.end());
        benchmark::DoNotOptimize(set.size());
    }
}
BENCHMARK(BM_QSetFromListReference)->Arg(1000)->Arg(10000);

// What opening the Stream tab costs: the page made, built and filled, its baseline taken and
// checked. Its destruction is left out.
void BM_RecordProfilePageFill(benchmark::State &state)
{
    const QString events = QStringLiteral("1011") + QString(76, QLatin1Char('0'));
    for (auto _ : state) {
        auto *page = new RecordProfileEdit(nullptr);
        page->InitUi();
        page->GetEventMenu()->ImportString(events);
        page->SaveOriginalState();
        benchmark::DoNotOptimize(page->IsDirty());
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordProfilePageFill);

// Two grids: four labelled combo boxes; a radio button row, a radio button with a button and its
// menu of eleven checkable entries, two labelled combo boxes.
void BM_BareProfilePageReference(benchmark::State &state)
{
    for (auto _ : state) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        auto *first = new QWidget(page);
        auto *grid = new QGridLayout(first);
        for (int row = 0; row < 4; ++row) {
            grid->addWidget(new QLabel(QStringLiteral("Label:"), first), row, 0);
            auto *box = new QComboBox(first);
            box->addItems({QStringLiteral("High quality"), QStringLiteral("Balanced"), QStringLiteral("Low")});
            grid->addWidget(box, row, 1);
        }
        layout->addWidget(first);
        auto *second = new QWidget(page);
        auto *grid2 = new QGridLayout(second);
        grid2->addWidget(new QRadioButton(QStringLiteral("Keep"), second), 0, 0, 1, -1);
        grid2->addWidget(new QRadioButton(second), 1, 0);
        grid2->addWidget(new QLabel(QStringLiteral("Event detection:"), second), 1, 1);
        auto *button = new QPushButton(second);
        auto *menu = new QMenu(button);
        for (int i = 0; i < 11; ++i)
            menu->addAction(QStringLiteral("Event %1").arg(i))->setCheckable(true);
        button->setMenu(menu);
        grid2->addWidget(button, 1, 2);
        for (int row = 2; row < 4; ++row) {
            grid2->addWidget(new QLabel(QStringLiteral("Label:"), second), row, 1);
            auto *box = new QComboBox(second);
            box->addItems({QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")});
            grid2->addWidget(box, row, 2);
        }
        layout->addWidget(second);
        benchmark::DoNotOptimize(layout->count());
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareProfilePageReference);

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
        {"BM_UniqueFolderNames/1000", "BM_QSetFromListReference/1000"},
        {"BM_UniqueFolderNames/10000", "BM_QSetFromListReference/10000"},
        {"BM_RecordProfilePageFill", "BM_BareProfilePageReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
