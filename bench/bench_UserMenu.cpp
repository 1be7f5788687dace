// The client user menu opened for the first time beside a bare QMenu doing the same work:
//  - UserMenuFirstOpen: a VtrycSettingMenu made under its taskbar button (title, five entries
//    with their skin images, separators, texts), opened by the button, laid out and painted
//    once, then deleted;
//  - BareQMenuFirstOpen: a QMenu with a title and five actions with icons and separators,
//    popped up at the same place, painted once, then deleted.
// CPU time is compared; the ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPushButton>

#include "BenchRatioReporter.h"
#include "desktop/taskbar/VtrycSettingMenu.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
QPushButton *g_anchor = nullptr;

void BM_UserMenuFirstOpen(benchmark::State &state)
{
    for (auto _ : state) {
        auto *menu = new VtrycSettingMenu(g_anchor, nullptr);
        g_anchor->setChecked(true);
        menu->repaint();
        QCoreApplication::processEvents();
        g_anchor->setChecked(false);
        delete menu;
    }
}
BENCHMARK(BM_UserMenuFirstOpen)->Unit(benchmark::kMicrosecond);

void BM_BareQMenuFirstOpen(benchmark::State &state)
{
    const QStringList images{":/Desktop/images/1x/bt_user_options_normal.png",
                             ":/Desktop/images/1x/bt_user_menu_download_normal.png",
                             ":/Desktop/images/1x/bt_user_menu_update_normal.png",
                             ":/Desktop/images/1x/bt_info_normal.png",
                             ":/Desktop/images/1x/bt_user_shutdown_normal.png"};
    const QStringList texts{"Options", "Download List", "Check Updates", "About", "Quit"};
    for (auto _ : state) {
        auto *menu = new QMenu(g_anchor->window());
        menu->setTitle(QStringLiteral("Application"));
        for (int i = 0; i < texts.size(); ++i) {
            if (i > 0) {
                menu->addSeparator();
            }
            menu->addAction(QIcon(images[i]), texts[i]);
        }
        menu->popup(g_anchor->mapToGlobal(QPoint(0, g_anchor->height())));
        menu->repaint();
        QCoreApplication::processEvents();
        menu->hide();
        delete menu;
    }
}
BENCHMARK(BM_BareQMenuFirstOpen)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 40);
    dialog.show();
    QPushButton anchor(&dialog);
    anchor.setCheckable(true);
    anchor.setGeometry(1200, 0, 40, 40);
    anchor.show();
    g_anchor = &anchor;
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{{"BM_UserMenuFirstOpen", "BM_BareQMenuFirstOpen"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
