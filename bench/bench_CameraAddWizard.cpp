// The add-camera wizard opened to the first paint of its information page: the wizard made and
// shown, Next on the setup page (quick path; the signed-in server is no central-management
// host), the quick editor and its device page made and filled, until the page paints. The
// editor answers from a table: the vendor list and the model capabilities are a preload reply
// given to the global vendor list beforehand, so no request is waited for. Beside it, a bare
// BorvBaseWindow showing a bare form with as many labels, combo boxes, line edits and buttons as
// the device page holds. Same run; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/camera/addwizard/CameraAddWizard.h"
#include "apps/camera/addwizard/CameraInfoPage.h"
#include "apps/camera/editor/QuickCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBaseWindow.h"

namespace {

// The vendor list and capabilities the quick editor fills its device page from.
const char *const kPreload = R"({
  "cameraModel": [{"vendor": "Korvix", "model_no": "KX-100"}, {"vendor": "Korvix", "model_no": "KX-210"},
                  {"vendor": "AXIS", "model_no": "Generic_AXIS"}, {"vendor": "AXIS", "model_no": "P1435"},
                  {"vendor": "ONVIF", "model_no": "Generic_ONVIF"}, {"vendor": "User", "model_no": "Custom"}],
  "camCap": [
    {"id": "Korvix KX-100|default_firmware", "streamCnt": 1, "deviceType": 1, "defPort": "80",
     "ChanlList": [{"channel": "1"}], "defChanl": "1", "cntChanl": 1,
     "videoCapList": [{"vt": "H.264", "stList": ["RTSP"]}], "FirmwareList": [], "defUser": "admin"},
    {"id": "Korvix KX-210|default_firmware", "streamCnt": 1, "deviceType": 1, "defPort": "80",
     "ChanlList": [{"channel": "1"}, {"channel": "2"}], "defChanl": "1", "cntChanl": 2,
     "videoCapList": [{"vt": "H.264", "stList": ["RTSP"]}, {"vt": "MJPEG", "stList": ["HTTP"]}],
     "FirmwareList": ["1.0", "2.0"], "defUser": "admin"},
    {"id": "AXIS P1435|default_firmware", "streamCnt": 1, "deviceType": 1, "defPort": "80",
     "ChanlList": [{"channel": "1"}], "videoCapList": [{"vt": "H.264", "stList": ["RTSP"]}]}
  ]})";

FieldCounts g_fields;

// Opens a wizard, presses Next on its setup page and runs the loop until the information page
// has painted. The wizard is given back (null on a time-out).
CameraAddWizard *OpenToInfoPage(bool *timedOut)
{
    auto *wizard = new CameraAddWizard;
    wizard->setAttribute(Qt::WA_DeleteOnClose, false);
    wizard->show();
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    FirstPaintFilter filter;
    CameraInfoPage *page = wizard->GetInfoPage();
    if (page)
        page->installEventFilter(&filter);
    double longestMs = 0;
    double totalMs = 0;
    *timedOut = !page || !RunSteps([&filter]() { return filter.painted; }, &longestMs, &totalMs);
    if (page)
        page->removeEventFilter(&filter);
    return wizard;
}

void BM_WizardToInfoPaint(benchmark::State &state)
{
    std::vector<double> times;
    int failures = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bool timedOut = false;
        CameraAddWizard *wizard = OpenToInfoPage(&timedOut);
        const double ms = timer.nsecsElapsed() / 1e6;
        failures += timedOut ? 1 : 0;
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
        delete wizard;
        QCoreApplication::processEvents();
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure("wizard/info", BenchRatioReporter::Median(times));
}

void BM_BareWindowReference(benchmark::State &state)
{
    std::vector<double> times;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        const double ms = OpenBareFormWindow(g_fields, &timedOut);
        failures += timedOut ? 1 : 0;
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["failures"] = failures;
    BenchRatioReporter::SetFigure("wizard/bare", BenchRatioReporter::Median(times));
}

}  // namespace

BENCHMARK(BM_WizardToInfoPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_BareWindowReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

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
    Json::Value preload;
    if (VTRYJson::Parse(kPreload, preload) != 0) {
        std::fprintf(stderr, "the preload table does not parse\n");
        return 1;
    }
    CameraVendorInfo *vendors = GlobalStore::GetCamVendorInfo();
    vendors->Reset();
    vendors->PreloadCallback(true, preload, Json::Value(), QSharedPointer<Destructible>());
    FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 30);
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    {
        bool timedOut = false;
        CameraAddWizard *wizard = OpenToInfoPage(&timedOut);
        if (timedOut || !wizard->GetQuickEdit()) {
            std::fprintf(stderr, "the information page did not paint\n");
            return 1;
        }
        g_fields = CountFields(wizard->GetQuickEdit()->GetDeviceEdit());
        delete wizard;
    }
    std::printf("device page: %d labels, %d combo boxes, %d line edits, %d buttons\n", g_fields.labels,
                g_fields.combos, g_fields.edits, g_fields.buttons);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter;
    reporter.AddFigureRatios("Opening to the information page's first paint (medians of 15)", "ms",
                             {{"add-camera wizard / bare window and form", "wizard/info", "wizard/bare"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvScreenMaskMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
