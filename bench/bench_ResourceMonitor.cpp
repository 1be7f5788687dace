// The taskbar's resource monitor beside bare jsoncpp and Qt doing the least of the same work:
// one measurement of a server with eight interfaces whose histories are full (three minutes of
// samples each): the reply text parsed, merged into the histories and trimmed, announced, and
// the primary taskbar's monitor refreshed (bars, and both digit rows of the interface chosen in
// the minimised resource-monitor mini widget, looked up through the widget panel), beside a bare
// jsoncpp parse of the same text and four QLabel text updates with its figures. The mini widget's
// own refresh is left out. CPU time is compared; the ratio (project / reference) is printed at
// the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include <memory>
#include <sstream>
#include <string>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/miniwidget/DesktopWidgetPanel.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "desktop/miniwidget/NetIfMenuButton.h"
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "desktop/taskbar/ResourceMonitor.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/UploadSpeedDigitWidget.h"
#include "skin/UiEnvironment.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

namespace {
constexpr int kInterfaces = 8;
constexpr int kStep = 5;

// The reply text of one utilisation call at a server time: eight interfaces and the whole server.
std::string ReplyText(int time)
{
    // Eight ids with eight display names (the LAN ports of a server without a port count would all
    // read "LAN").
    static const char *const kDevices[kInterfaces] = {"bond0", "bond1", "bond2",   "wlan0",
                                                      "wlan1", "tun0",  "docker0", "ppp150"};
    std::ostringstream text;
    text
        << R"({"time": )" << time << R"(, "cpu": {"system_load": 37, "user_load": 20}, )"
        << R"("memory": {"real_usage": 64}, "network": [{"device": "total", "tx": 40960000, "rx": 81920000})";
    for (int i = 0; i < kInterfaces; ++i) {
        text << R"(, {"device": ")" << kDevices[i] << R"(", "tx": )"
             << (300 + (time * 37 + i * 11) % 900) * 1024 << R"(, "rx": )"
             << (500 + (time * 53 + i * 7) % 1400) * 1536 << "}";
    }
    text << "]}";
    return text.str();
}

// The worker holds three minutes of every interface; each iteration handles the next reply.
void BM_ResourceMeasurement(benchmark::State &state)
{
    FakeMainDialog dialog({QRect(0, 0, 1280, 700)}, 40);
    dialog.resize(1280, 700);
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
    BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL,
                                    []() { return new AppFactory<DesktopWidgetPanel>; });
    BorvAppFactory::Install();
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    {
        ScreenBase screen(ScreenInfo(0, 0, QPoint(0, 0), QSize(1280, 700)), &dialog);
        screen.Init();
        screen.show();
        auto *panel =
            qobject_cast<BorvAppWindow *>(windows->CreateApp(&screen, APP_DESKTOP_WIDGET_PANEL, 0, nullptr));
        panel->Show(nullptr);
        auto *mini = panel->findChild<ResourceMonitorMiniWidget *>();
        ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
        worker->Stop();
        int time = 1000;
        for (; time <= 1190; time += kStep) {
            Json::Value data;
            VTRYJson::Parse(ReplyText(time), data);
            worker->Measured(data);
        }
        mini->GetNetIfButton()->SlotUpdateText(MiniWidgetUtils::NetId2String(QStringLiteral("wlan0")));
        mini->SetMinimized(true);
        // The mini widget and its chart follow the worker on their own: not measured here.
        QObject::disconnect(worker, nullptr, mini, nullptr);
        for (QObject *child : mini->findChildren<QObject *>()) {
            QObject::disconnect(worker, nullptr, child, nullptr);
        }
        ResourceMonitor *monitor = screen.GetTaskBar()->GetResourceMonitor();
        // The texts are made outside the timing, as a server's reply arrives made.
        std::vector<std::string> replies;
        for (int i = 0; i < 64; ++i) {
            replies.push_back(ReplyText(time + i * kStep));
        }
        size_t next = 0;
        for (auto _ : state) {
            Json::Value data;
            VTRYJson::Parse(replies[next], data);
            // The time moves on with every reply, so that each one trims the oldest samples.
            data["time"] = time;
            time += kStep;
            next = (next + 1) % replies.size();
            worker->Measured(data);
            benchmark::DoNotOptimize(worker->GetNetTxMap()->size());
        }
        if (monitor->isHidden() || worker->GetNetTxMap()->size() != kInterfaces ||
            worker->GetNetTxMap()->first().size() > 40 ||
            monitor->GetUploadRate()->toolTip().startsWith("Upload: 0.0")) {
            state.SkipWithError("not eight trimmed histories shown on the taskbar");
        }
        worker->Stop();
        windows->CloseAllApp({});
    }
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
}
BENCHMARK(BM_ResourceMeasurement)->Unit(benchmark::kMicrosecond);

void BM_ParseAndLabelReference(benchmark::State &state)
{
    QWidget widget;
    auto *layout = new QVBoxLayout(&widget);
    QLabel *labels[4];
    for (QLabel *&label : labels) {
        label = new QLabel(&widget);
        layout->addWidget(label);
    }
    widget.show();
    std::vector<std::string> replies;
    for (int i = 0; i < 64; ++i) {
        replies.push_back(ReplyText(1200 + i * kStep));
    }
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    size_t next = 0;
    for (auto _ : state) {
        const std::string &text = replies[next];
        next = (next + 1) % replies.size();
        Json::Value data;
        reader->parse(text.data(), text.data() + text.size(), &data, nullptr);
        const Json::Value &lan = data["network"][1];
        labels[0]->setText(QStringLiteral("CPU: %1%")
                               .arg(data["cpu"]["system_load"].asInt() + data["cpu"]["user_load"].asInt()));
        labels[1]->setText(QStringLiteral("RAM: %1%").arg(data["memory"]["real_usage"].asInt()));
        labels[2]->setText(QStringLiteral("Upload: %1KB/s").arg(lan["tx"].asUInt64() / 1024));
        labels[3]->setText(QStringLiteral("Download: %1KB/s").arg(lan["rx"].asUInt64() / 1024));
        benchmark::DoNotOptimize(labels[3]->text().size());
    }
}
BENCHMARK(BM_ParseAndLabelReference)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The client's texts, skin and cursors, under Qt's own style (no style sheet).
    UiEnvironment::Init(false);
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CLIENTS, true);
    AppSignaler::CreateInstance();
    ResourceMeasureWorker::CreateInstance();
    UserSettingMgr::CreateInstance();
    UserSettingMgr::GetInstance()->BlockUpdate(true);
    UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ResourceMeasurement", "BM_ParseAndLabelReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    UserSettingMgr::FreeInstance();
    ResourceMeasureWorker::FreeInstance();
    AppSignaler::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
