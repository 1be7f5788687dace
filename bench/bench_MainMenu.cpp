// The main menu's app wall beside bare Qt doing the same work:
//  - MainMenuFill: CreateAppWall over the whole app table (one icon per app the user may open:
//    image, two-line caption, badge wiring) and ClearAppWall, beside BareIconsFill: a QWidget
//    per app with a style-sheet image and a QLabel caption in a QGridLayout, made and deleted;
//  - MainMenuFilterKeystroke: one filter keystroke over the filled wall (every icon's name
//    compared, icons shown or hidden, the wall re-laid once), beside BareIconsFilterKeystroke:
//    the same names compared and the bare icons shown or hidden, the grid activated.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "BenchRatioReporter.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/AppUtils.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "desktop/mainmenu/AppViewIcon.h"
#include "desktop/mainmenu/MainMenu.h"
#include "desktop/taskbar/MainMenuBtn.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
// Points at the ScreenBase on main's stack without owning it. main sets it before any benchmark
// runs, and Menu() dereferences it unchecked.
ScreenBase *g_screen = nullptr;

// Keeps the order of the app table and drops the types IsValidApp refuses. The bare wall is filled
// from this list, so both fills work from the same table.
QList<BORV_APP> Apps()
{
    QList<BORV_APP> apps;
    for (BORV_APP type : BorvAppFactory::GetMainMenuAppList()) {
        if (AppUtils::IsValidApp(type)) {
            apps << type;
        }
    }
    return apps;
}

// Follows the chain from screen to task bar to button to menu with no null check, so the screen
// must already be initialised and stored in g_screen.
MainMenu *Menu()
{
    return g_screen->GetTaskBar()->GetMainMenuBtn()->GetMainMenu();
}

void BM_MainMenuFill(benchmark::State &state)
{
    MainMenu *menu = Menu();
    for (auto _ : state) {
        menu->CreateAppWall();
        // Posted events, such as layout requests, are delivered inside the timed iteration, so the
        // wall's layout is part of the measured cost.
        QCoreApplication::processEvents();
        menu->ClearAppWall();
        // processEvents does not carry out deleteLater for objects released at this loop level.
        // Sending the DeferredDelete events by hand frees them in the same iteration; otherwise
        // they would pile up and their destruction would go unmeasured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // This figure comes from Apps() and not from the icons the menu really made.
    state.counters["icons"] = Apps().size();
}
BENCHMARK(BM_MainMenuFill)->Unit(benchmark::kMillisecond);

// Holds the reference wall. The lists icons and names run in parallel: names[i] is the lower-case
// caption of icons[i], which the filter benchmark relies on. The wall must be declared before
// grid, because grid's initialiser takes its address.
struct BareWall
{
    QWidget wall;
    QGridLayout *grid = new QGridLayout(&wall);
    QList<QWidget *> icons;
    QList<QString> names;

    // Appends to both lists but numbers the cells from 0 on each call, so a second Fill without
    // Clear would put new icons in cells already taken.
    void Fill(const QList<BORV_APP> &apps)
    {
        int i = 0;
        for (BORV_APP type : apps) {
            auto *icon = new QWidget(&wall);
            icon->setFixedSize(152, 136);
            auto *image = new QWidget(icon);
            image->setFixedSize(72, 72);
            image->setStyleSheet(QStringLiteral("QWidget{border-image:url(%1); background: transparent;}")
                                     .arg(BorvAppFactory::GetAppIconPath(type, 72)));
            auto *caption = new QLabel(StrTable::LoadStr(BorvAppFactory::GetAppTooltipStringId(type)), icon);
            caption->setWordWrap(true);
            caption->setStyleSheet(QStringLiteral("QLabel{font-size: 12px; color: #FFFFFF;}"));
            auto *column = new QVBoxLayout(icon);
            column->addWidget(image, 1, Qt::AlignHCenter);
            column->addWidget(caption, 0, Qt::AlignHCenter);
            // Six icons to a row: i = 7 lands in row 1, column 1. Six widths of 152 make 912, the
            // width both callers give the wall, before margins and spacing.
            grid->addWidget(icon, i / 6, i % 6);
            icons << icon;
            // Lowering the name here, once, lets the keystroke loop use a plain contains with a
            // lower-case filter.
            names << caption->text().toLower();
            ++i;
        }
    }
    void Clear()
    {
        // Deleting an icon also deletes its image, caption and layout, and takes it out of the
        // grid. qDeleteAll leaves the dead pointers in the list, hence the clear that follows.
        qDeleteAll(icons);
        icons.clear();
        names.clear();
    }
};

void BM_BareIconsFill(benchmark::State &state)
{
    BareWall bare;
    bare.wall.resize(912, 900);
    // The wall is visible before icons are added, so the layout shows each new one through a
    // queued call that processEvents then delivers.
    bare.wall.show();
    const QList<BORV_APP> apps = Apps();
    for (auto _ : state) {
        bare.Fill(apps);
        QCoreApplication::processEvents();
        bare.Clear();
    }
}
BENCHMARK(BM_BareIconsFill)->Unit(benchmark::kMillisecond);

void BM_MainMenuFilterKeystroke(benchmark::State &state)
{
    MainMenu *menu = Menu();
    // The wall is built and laid out before the loop, so only the filtering is timed.
    menu->CreateAppWall();
    QCoreApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        // Alternates between "e" and the empty filter, so each iteration changes the filter and no
        // two neighbouring ones repeat the same state.
        menu->Filter(typed ? QString() : QStringLiteral("e"));
        typed = !typed;
    }
    // The library may call this function several times while it settles the iteration count.
    // Dropping the filter and emptying the wall gives the next call, or another benchmark, the
    // same starting point.
    menu->Filter(QString());
    menu->ClearAppWall();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_MainMenuFilterKeystroke)->Unit(benchmark::kMicrosecond);

void BM_BareIconsFilterKeystroke(benchmark::State &state)
{
    BareWall bare;
    bare.wall.resize(912, 900);
    bare.wall.show();
    bare.Fill(Apps());
    QCoreApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        const QString filter = typed ? QString() : QStringLiteral("e");
        for (int i = 0; i < bare.icons.size(); ++i) {
            // An empty filter shows every icon; otherwise an icon stays visible only if its name
            // contains the text.
            bare.icons[i]->setVisible(filter.isEmpty() || bare.names[i].contains(filter));
        }
        // Redoes the invalidated layout at once instead of leaving it to a later LayoutRequest
        // event, which this loop would never process.
        bare.grid->activate();
        typed = !typed;
    }
    bare.Clear();
}
BENCHMARK(BM_BareIconsFilterKeystroke)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char **argv)
{
    // A platform chosen by the caller is kept. The variable has to be set before QApplication is
    // constructed, since that is when Qt picks its platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 30);
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
    BorvAppFactory::Install();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    ScreenBase screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 800)), &dialog);
    screen.Init();
    screen.show();
    // Must come before the Menu() call below as well as before the benchmarks.
    g_screen = &screen;
    Menu()->SetVisible(true);
    benchmark::Initialize(&argc, argv);
    // In each pair the project's benchmark comes first and its reference second. The names must
    // equal the registered function names, or the times cannot be matched.
    BenchRatioReporter reporter({{"BM_MainMenuFill", "BM_BareIconsFill"},
                                 {"BM_MainMenuFilterKeystroke", "BM_BareIconsFilterKeystroke"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    return 0;
}
