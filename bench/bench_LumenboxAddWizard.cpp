// The decoder-device add wizard click by click: opened to the first paint of its information
// page, a name typed, an address typed, Next to the first paint of the system settings page, Next
// to the first paint of the default layout page, Back to the system settings page. Each click
// reports its longest GUI-thread step (the click's own work, then each turn of the event loop
// until the page has painted and a few idle turns after; counter step_ms, a click must answer
// within 16 ms), and the opening its time to the first paint. The controller answers from
// tables: its device list and the time zones are given beforehand, so no request is waited for
// (the layout page's source list asks its server, which is not there: the page paints with its
// loading mask, as it does while a real answer travels). Beside it, the same clicks on a bare
// BorvBaseWindow holding a QStackedWidget of three bare forms with as many labels, combo boxes,
// line edits and buttons as each page holds (Next and Back a page switch). Same run; the ratios
// are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchWizardClicks.h"
#include "apps/lumenbox/LumenboxAddWizard.h"
#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxInfoForm.h"
#include "apps/lumenbox/LumenboxInfoPage.h"
#include "apps/lumenbox/LumenboxLayoutPage.h"
#include "apps/lumenbox/LumenboxSystemPage.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBaseWindow.h"

namespace {

// Two devices of the server (their names and addresses are taken) and its time zones.
const char *const kDevices = R"({"total": 2, "LMX": [
  {"id": 1001, "name": "Lobby wall", "ip": "192.0.2.11", "mask": "255.255.255.0", "gateway": "192.0.2.1",
   "dns": "192.0.2.53", "dhcp": false, "macAddr": "00:11:32:4C:10:11", "platform": "LMX100",
   "version": "3.0.0-1200", "maxch": 16, "enable": true, "status": 0, "crvStatus": 1, "lock": false,
   "timezone": "Amsterdam", "language": "enu", "capFlags": 1, "ownerCrvId": 0, "idOnRecServer": 0},
  {"id": 1002, "name": "Control room", "ip": "192.0.2.12", "mask": "255.255.255.0", "gateway": "192.0.2.1",
   "dns": "192.0.2.53", "dhcp": true, "macAddr": "00:11:32:4C:10:12", "platform": "LMX300",
   "version": "3.0.0-1200", "maxch": 16, "enable": true, "status": 0, "crvStatus": 1, "lock": false,
   "timezone": "Amsterdam", "language": "enu", "capFlags": 1, "ownerCrvId": 0, "idOnRecServer": 0}]})";
const char *const kTime = R"([{"data": {"zonedata": [
  {"display": "(GMT+00:00) London", "value": "London"},
  {"display": "(GMT+01:00) Amsterdam", "value": "Amsterdam"},
  {"display": "(GMT+08:00) Taipei", "value": "Taipei"}]}},
  {"data": {"timezone": "Amsterdam"}}])";

LumenboxController *g_controller = nullptr;
FieldCounts g_pages[3];

void BM_AddWizardClicks(benchmark::State &state)
{
    WizardClicks clicks;
    std::vector<double> opened;
    int wrongPages = 0;
    for (auto _ : state) {
        LumenboxAddWizard *wizard = nullptr;
        QElapsedTimer timer;
        timer.start();
        clicks.open = std::max(clicks.open, AnswerToPaint(
                                                [&] {
                                                    wizard = new LumenboxAddWizard(g_controller);
                                                    wizard->setAttribute(Qt::WA_DeleteOnClose, false);
                                                    wizard->show();
                                                },
                                                [&]() -> QWidget * { return wizard->GetInfoPage(); }));
        opened.push_back(timer.nsecsElapsed() / 1e6);
        LumenboxInfoForm *info = wizard->GetInfoPage()->GetForm();
        clicks.type = std::max(
            clicks.type, AnswerToPaint([&] { info->GetNameEdit()->setText(QStringLiteral("Hall display")); },
                                       [&]() -> QWidget * { return info->GetNameEdit(); }));
        clicks.type = std::max(
            clicks.type, AnswerToPaint([&] { info->GetIpEdit()->setText(QStringLiteral("192.0.2.61")); },
                                       [&]() -> QWidget * { return info->GetIpEdit(); }));
        QAbstractButton *next = wizard->GetBottomBarButton(BOTTOM_BTN_NEXT);
        clicks.next = std::max(
            clicks.next,
            AnswerToPaint([&] { next->click(); }, [&]() -> QWidget * { return wizard->GetSystemPage(); }));
        clicks.next = std::max(
            clicks.next,
            AnswerToPaint([&] { next->click(); }, [&]() -> QWidget * { return wizard->GetLayoutPage(); }));
        wrongPages += wizard->CurrentPage() == wizard->GetLayoutPage() ? 0 : 1;
        clicks.back = std::max(
            clicks.back, AnswerToPaint([&] { wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click(); },
                                       [&]() -> QWidget * { return wizard->GetSystemPage(); }));
        wrongPages += wizard->CurrentPage() == wizard->GetSystemPage() ? 0 : 1;
        delete wizard;
        QCoreApplication::processEvents();
    }
    clicks.Report(state);
    state.counters["wrong_pages"] = wrongPages;
    BenchRatioReporter::SetFigure("wizard/open", BenchRatioReporter::Median(opened));
}

void BM_BareWizardClicks(benchmark::State &state)
{
    RunBareWizardClicks(state, g_pages, QStringLiteral("Hall display"), QStringLiteral("192.0.2.61"),
                        QString());
}

}  // namespace

BENCHMARK(BM_AddWizardClicks)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_BareWizardClicks)->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    GlobalStore::GetGlobalInfo()->SetLMXApp100MinVersion(QStringLiteral("1.0.0-0100"));
    GlobalStore::GetGlobalInfo()->SetLMX300MinVersion(QStringLiteral("1.0.0-0100"));
    Json::Value devices;
    Json::Value time;
    if (VTRYJson::Parse(kDevices, devices) != 0 || VTRYJson::Parse(kTime, time) != 0) {
        std::fprintf(stderr, "the reply tables do not parse\n");
        return 1;
    }
    FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 30);
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    QWidget holder;
    g_controller = new LumenboxController(&holder);
    g_controller->TakeLmxListReply(true, devices);
    g_controller->TakeTimezoneReply(true, time);
    {
        // The pages' fields, counted on a wizard walked to its last page (each page is built when
        // first shown).
        auto *wizard = new LumenboxAddWizard(g_controller);
        wizard->setAttribute(Qt::WA_DeleteOnClose, false);
        wizard->show();
        QCoreApplication::processEvents();
        wizard->GetInfoPage()->GetForm()->GetNameEdit()->setText(QStringLiteral("Hall display"));
        wizard->GetInfoPage()->GetForm()->GetIpEdit()->setText(QStringLiteral("192.0.2.61"));
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCoreApplication::processEvents();
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCoreApplication::processEvents();
        if (wizard->CurrentPage() != wizard->GetLayoutPage()) {
            std::fprintf(stderr, "the wizard did not reach its layout page\n");
            return 1;
        }
        g_pages[0] = CountFields(wizard->GetInfoPage());
        g_pages[1] = CountFields(wizard->GetSystemPage());
        g_pages[2] = CountFields(wizard->GetLayoutPage());
        delete wizard;
    }
    for (int i = 0; i < 3; ++i) {
        std::printf("page %d: %d labels, %d combo boxes, %d line edits, %d buttons\n", i, g_pages[i].labels,
                    g_pages[i].combos, g_pages[i].edits, g_pages[i].buttons);
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_AddWizardClicks/iterations:15", "BM_BareWizardClicks/iterations:15"}});
    reporter.AddFigureRatios(
        "Opening to the information page's first paint (medians of 15)", "ms",
        {{"decoder-device add wizard / bare window and forms", "wizard/open", "wizard/bare"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvScreenMaskMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
