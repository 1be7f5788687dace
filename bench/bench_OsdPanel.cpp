// The on-screen display of a player beside bare Qt doing the same work:
//  - constructing and destroying a live view's display panel (its button bar with every button
//    of the live view's list, processors and layers), beside a bare widget holding as many
//    QPushButtons in a row;
//  - repainting a bar of 20 visible buttons, beside 20 QPushButtons with icons in a row.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "tests/player/osd/OsdTestPlayer.h"

namespace {

constexpr int kBarButtons = 20;

// Every button the live view's bar creates, page buttons included.
int LiveButtonCount()
{
    return BorvViewUtils::GetOsdBtnTypeList(VIEW_TYPE_LIVEVIEW).size() + 3;
}

void BM_OsdPanelCreate(benchmark::State &state)
{
    for (auto _ : state) {
        auto *panel = new BorvOsdPanel(nullptr, VIEW_TYPE_LIVEVIEW);
        benchmark::DoNotOptimize(panel);
        delete panel;
    }
}
BENCHMARK(BM_OsdPanelCreate)->Unit(benchmark::kMicrosecond);

void BM_PushButtonsCreateReference(benchmark::State &state)
{
    const int count = LiveButtonCount();
    for (auto _ : state) {
        auto *host = new QWidget();
        auto *row = new QHBoxLayout(host);
        for (int i = 0; i < count; ++i) {
            auto *button = new QPushButton(host);
            button->setCheckable(true);
            button->setFixedSize(32, 32);
            row->addWidget(button);
        }
        benchmark::DoNotOptimize(host);
        delete host;
    }
}
BENCHMARK(BM_PushButtonsCreateReference)->Unit(benchmark::kMicrosecond);

// A live cell's player (no stream, unmasked as while it plays) whose bar shows 20 buttons,
// painted into an image per iteration.
void BM_OsdBarRepaint(benchmark::State &state)
{
    sMediaInfo info;
    info.videoType = VIDEO_TYPE_H264;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.fisheyeRegion.id = -1;
    info.ptzCap = 0xFF;
    info.autoPan = 1;
    info.objTrack = true;
    info.hasAudio = true;
    info.audioOut = true;
    info.lvInfo.wiperCap = true;
    info.lvInfo.ledCap = true;
    OsdTestPlayer cell(VIEW_TYPE_LIVEVIEW, info, QSize(1280, 400));
    cell.player->SetFocus(true);
    BorvOsdButtonPanel *bar = cell.panel->GetBtnPanel();
    bar->SlotShowPanel();
    bar->GetHideTimer().stop();
    int shown = 0;
    for (BorvOsdButton *button : bar->GetPagedButtons()) {
        if (shown < kBarButtons) {
            ++shown;
        } else {
            bar->SetBtnVisible(button->GetBtnType(), false, false);
        }
    }
    bar->SetBtnVisible(bar->GetPagedButtons().first()->GetBtnType(), true, true);
    if (bar->GetPagedButtons().size() != kBarButtons) {
        state.SkipWithError("the bar does not show 20 buttons");
        return;
    }
    QWidget *widget = bar->GetBarWidget();
    QImage target(widget->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        widget->render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_OsdBarRepaint)->Unit(benchmark::kMicrosecond);

void BM_PushButtonBarRepaintReference(benchmark::State &state)
{
    QWidget host;
    host.resize(1280, 42);
    auto *row = new QHBoxLayout(&host);
    const QIcon icon(QStringLiteral(":/ux/images/1x/OSD/non-translucent/B/bt_snapshot_1.png"));
    for (int i = 0; i < kBarButtons; ++i) {
        auto *button = new QPushButton(&host);
        button->setIcon(icon);
        button->setIconSize(QSize(32, 32));
        button->setFixedSize(32, 32);
        row->addWidget(button);
    }
    row->addStretch(1);
    host.show();
    QImage target(host.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        host.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_PushButtonBarRepaintReference)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitOsdTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_OsdPanelCreate", "BM_PushButtonsCreateReference"},
                                 {"BM_OsdBarRepaint", "BM_PushButtonBarRepaintReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FreeOsdTestEnv();
    return 0;
}
