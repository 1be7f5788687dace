// An e-map of 300 cameras in live view (EmapViewWidget and its items): 1,000 status changes
// applied through the view (each item's icon chosen and loaded again, the disconnected mark
// placed) and the view repainted, beside 300 bare QPushButtons of the same size changing their
// icons for the same changes; and one click on an item (the cell's press through the view: the
// item checked, the group's other item unchecked, both icons drawn again, the view repainted),
// beside a click on a bare checkable QPushButton of an exclusive group of 300. Each click's time
// is the GUI thread's CPU time; the longest is reported as the counter "longest_ms". The ratio
// (project / reference) is printed after the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include <time.h>

#include "BenchRatioReporter.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/camera/CameraStatusInfo.h"
#include "player/emap/EmapItemWidget.h"
#include "player/emap/EmapViewWidget.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"

namespace {

constexpr int kItems = 300;
constexpr int kChanges = 1000;
const QSize kView(1280, 800);

double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The connection state of change k: usable, lost, disabled in turn (camera table: 1, 0, 5).
int ConnStatus(int k)
{
    static const int kStates[] = {1, 0, 5};
    return kStates[(k / kItems) % 3];
}

QImage Plan()
{
    QImage image(1600, 1000, QImage::Format_RGB32);
    image.fill(QColor(0xf2, 0xef, 0xe6));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x5b, 0x67, 0x70), 6));
    for (int x = 0; x < 1600; x += 200) {
        painter.drawRect(x + 10, 10, 180, 980);
    }
    return image;
}

std::unique_ptr<EmapViewWidget> MakeView()
{
    auto view = std::make_unique<EmapViewWidget>(nullptr, EMAP_VIEW_MODE_LIVEVIEW);
    view->resize(kView);
    view->SetImage(Plan());
    QList<Json::Value> items;
    for (int i = 0; i < kItems; ++i) {
        Json::Value item(Json::objectValue);
        item["type"] = 0;
        item["crvId"] = 0;
        item["id"] = i + 1;
        item["uniqueId"] = i + 1;
        item["name"] = "Camera " + std::to_string(i + 1);
        item["iconCenterX"] = 40 + (i % 20) * 76;
        item["iconCenterY"] = 40 + (i / 20) * 62;
        item["x"] = item["iconCenterX"].asInt() / 2;
        item["y"] = item["iconCenterY"].asInt() / 2;
        item["direction"] = i % 8;
        item["status"] = 1;
        items.append(item);
    }
    view->SetViewItemsAndAttr(items, false, false);
    view->show();
    QCoreApplication::processEvents();
    return view;
}

void BM_EmapStatusChanges(benchmark::State &state)
{
    std::unique_ptr<EmapViewWidget> view = MakeView();
    int k = 0;
    for (auto _ : state) {
        const double start = CpuMs();
        for (int i = 0; i < kChanges; ++i, ++k) {
            CameraStatusInfo info(ItemIdentifier(LAYOUT_ITEM_CAMERA, k % kItems + 1, 0));
            info.connStatus = ConnStatus(k);
            view->UpdateItemStatus(info);
        }
        view->repaint();
        state.SetIterationTime((CpuMs() - start) / 1e3);
    }
}
BENCHMARK(BM_EmapStatusChanges)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same changes on bare buttons: one cached icon per state set on the button of the device.
void BM_BareButtonIcons(benchmark::State &state)
{
    QWidget page;
    page.resize(kView);
    std::vector<QPushButton *> buttons;
    for (int i = 0; i < kItems; ++i) {
        auto *button = new QPushButton(QStringLiteral("Camera %1").arg(i + 1), &page);
        button->setFlat(true);
        button->setGeometry(20 + (i % 20) * 62, 20 + (i / 20) * 50, 60, 48);
        buttons.push_back(button);
    }
    const QIcon icons[] = {QIcon(QStringLiteral(":/skin/1x/Emap/B/icon_emap_cam.png")),
                           QIcon(QStringLiteral(":/skin/1x/Emap/B/icon_emap_cam_alert.png")),
                           QIcon(QStringLiteral(":/skin/1x/Emap/B/icon_emap_cam_unlink.png"))};
    page.show();
    QCoreApplication::processEvents();
    int k = 0;
    for (auto _ : state) {
        const double start = CpuMs();
        for (int i = 0; i < kChanges; ++i, ++k) {
            buttons[k % kItems]->setIcon(icons[(k / kItems) % 3]);
        }
        page.repaint();
        state.SetIterationTime((CpuMs() - start) / 1e3);
    }
}
BENCHMARK(BM_BareButtonIcons)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EmapItemClick(benchmark::State &state)
{
    std::unique_ptr<EmapViewWidget> view = MakeView();
    const QList<EmapItemWidget *> items = view->GetItems();
    double longest = 0;
    int k = 0;
    for (auto _ : state) {
        EmapItemWidget *item = items[(k++ * 7) % kItems];
        QCursor::setPos(item->mapToGlobal(item->GetIconCenterHotspotPoint()));
        const double start = CpuMs();
        view->HighlightSelectFromGlbPos();
        view->repaint();
        const double ms = CpuMs() - start;
        longest = std::max(longest, ms);
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_EmapItemClick)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareButtonClick(benchmark::State &state)
{
    QWidget page;
    page.resize(kView);
    QButtonGroup group;
    group.setExclusive(true);
    std::vector<QPushButton *> buttons;
    const QIcon icon(QStringLiteral(":/skin/1x/Emap/B/icon_emap_cam.png"));
    for (int i = 0; i < kItems; ++i) {
        auto *button = new QPushButton(icon, QStringLiteral("Camera %1").arg(i + 1), &page);
        button->setCheckable(true);
        button->setGeometry(20 + (i % 20) * 62, 20 + (i / 20) * 50, 60, 48);
        group.addButton(button);
        buttons.push_back(button);
    }
    page.show();
    QCoreApplication::processEvents();
    double longest = 0;
    int k = 0;
    for (auto _ : state) {
        QPushButton *button = buttons[(k++ * 7) % kItems];
        const double start = CpuMs();
        button->setChecked(true);
        page.repaint();
        const double ms = CpuMs() - start;
        longest = std::max(longest, ms);
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_BareButtonClick)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Skin, strings and style sheet as the client has them: the items' icons and name labels.
    UiEnvironment::Init();
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_EmapStatusChanges/manual_time", "BM_BareButtonIcons/manual_time"},
        {"BM_EmapItemClick/manual_time", "BM_BareButtonClick/manual_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    UserSettingMgr::FreeInstance();
    return 0;
}
