// The taskbar search and the shortcut group icon beside bare Qt doing the same work:
//  - SearchReply200: a reply of 200 results read by the search panel's store and shown in the
//    panel (owner to app type, validity, string-table lookups of title and description, the
//    app's icon, the rows and the panel's height), beside BareModel200: a bare
//    QStandardItemModel cleared and filled with the same 200 texts and icon images (texts and
//    images made beforehand);
//  - GroupIconRebuildHover: a group icon rebuilt from its JSON (members, badge, the composite of
//    its first four members' pictures) and one hover step over it (a member's picture shown),
//    beside BarePainterFour: a bare QPainter drawing the same four scaled pictures into a QImage.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "core/DpiUtils.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/WindowMgr.h"
#include "desktop/search/SearchBox.h"
#include "desktop/shortcutgroup/ShortcutGroupIcon.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
ScreenBase *g_screen = nullptr;
constexpr int kResults = 200;

struct Owner
{
    const char *owner;
    const char *title;
    BORV_APP type;
};
const Owner kOwners[] = {
    {"BORV.VTRY.App.Event.Instance", "vtry_common:common_event", APP_EVENT},
    {"BORV.VTRY.App.Liveview.Instance", "vtry_common:common_liveview", APP_LIVEVIEW},
    {"BORV.VTRY.App.Log.Instance", "vtry_common:common_log", APP_LOG},
    {"BORV.VTRY.App.Timeline.Instance", "event:event_timeline", APP_TIMELINE},
};

Json::Value Reply()
{
    Json::Value data(Json::objectValue);
    Json::Value &items = data["items"];
    for (int i = 0; i < kResults; ++i) {
        const Owner &owner = kOwners[i % 4];
        Json::Value item(Json::objectValue);
        item["owner"] = owner.owner;
        item["title"] = owner.title;
        item["desc"] = owner.title;
        item["id"] = std::string(owner.owner) + (i % 3 == 0 ? "?fn=BORV.VTRY.App.Page" + std::to_string(i) : "");
        item["type"] = "app";
        items.append(item);
    }
    return data;
}

void BM_SearchReply200(benchmark::State &state)
{
    SearchBox panel(nullptr, g_screen);
    std::unique_ptr<BorvWebApiStore> store(SearchBox::NewSearchStore());
    const Json::Value reply = Reply();
    for (auto _ : state) {
        store->LoadBack(true, reply, Json::Value(), QSharedPointer<Destructible>());
        panel.SlotQueryDone(store.get(), store->GetList());
        benchmark::DoNotOptimize(panel.GetModel()->rowCount());
    }
}
BENCHMARK(BM_SearchReply200)->Unit(benchmark::kMillisecond);

void BM_BareModel200(benchmark::State &state)
{
    QStandardItemModel model;
    // The texts and the four icon images made once: only the filling is measured.
    QStringList titles;
    QList<QImage> icons;
    for (int i = 0; i < kResults; ++i) {
        const Owner &owner = kOwners[i % 4];
        titles << StrTable::LoadStr(StrTable::LookupStrID(QString::fromLatin1(owner.title).replace(':', '_')));
        icons << (i < 4 ? QImage(BorvAppFactory::GetAppIconPath(owner.type, 16)) : icons.at(i % 4));
    }
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        model.appendRow(new QStandardItem(QStringLiteral("Application")));
        for (int i = 0; i < kResults; ++i) {
            auto *item = new QStandardItem(titles.at(i));
            item->setData(icons.at(i), Qt::DecorationRole);
            item->setData(titles.at(i), Qt::ToolTipRole);
            model.appendRow(item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareModel200)->Unit(benchmark::kMillisecond);

Json::Value Group()
{
    Json::Value group(Json::objectValue);
    group["className"] = "BORV.BQX.VirtualGroup";
    group["title"] = "Work";
    for (const Owner &owner : kOwners) {
        group["subItems"].append(BorvAppFactory::GetAppClassNameJson(owner.type));
    }
    return group;
}

void BM_GroupIconRebuildHover(benchmark::State &state)
{
    ShortcutGroupIcon icon(nullptr, g_screen, Group());
    icon.show();
    int step = 0;
    for (auto _ : state) {
        icon.UpdateShortcut();
        QMouseEvent move(QEvent::MouseMove, QPointF(1 + (step++ % 4) * (icon.width() / 4), 20), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&icon, &move);
        benchmark::DoNotOptimize(icon.GetCompositeImage().cacheKey());
    }
}
BENCHMARK(BM_GroupIconRebuildHover)->Unit(benchmark::kMicrosecond);

void BM_BarePainterFour(benchmark::State &state)
{
    const Skin *skin = GetSkinInstance();
    const QSize size = skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_ICON_SIZE);
    const int c = skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_WIDTH_HEIGHT);
    const int s = skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_SPACING);
    const int m = skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_MARGIN);
    const QPoint cells[4] = {QPoint(m, m), QPoint(m + c + s, m), QPoint(m, m + c + s), QPoint(m + c + s, m + c + s)};
    const qreal ratio = DpiUtils::GetDpr();
    for (auto _ : state) {
        QImage image(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < 4; ++i) {
            painter.drawPixmap(QRect(cells[i], QSize(c, c)),
                               DpiUtils::GetScaledPixmap(BorvAppFactory::GetAppIconPath(kOwners[i].type, 64), QSize(c, c)));
        }
        painter.end();
        benchmark::DoNotOptimize(image.cacheKey());
    }
}
BENCHMARK(BM_BarePainterFour)->Unit(benchmark::kMicrosecond);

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
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    AppSignaler::CreateInstance();
    TaskQueueMgr::CreateInstance();
    FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 30);
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    ScreenBase screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 800)), &dialog);
    screen.Init();
    screen.show();
    g_screen = &screen;
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_SearchReply200", "BM_BareModel200"},
                                 {"BM_GroupIconRebuildHover", "BM_BarePainterFour"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    TaskQueueMgr::FreeInstance();
    AppSignaler::FreeInstance();
    return 0;
}
