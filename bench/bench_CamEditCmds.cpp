// The edit commands' cost when a camera editor applies a capability: one ExecuteAll of the video
// format, stream setup and stream profile commands (clear, load, select, enable, show) over three
// streams of the test editor with a rule engine offering four resolutions, frame rates, three
// bit-rate controls, five qualities and bit rates, next to the same items added and made current
// with plain addItem and setCurrentIndex on the same widgets. Same run; ratio printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTranslator>

#include "BenchRatioReporter.h"
#include "apps/camera/CamDeviceCap.h"
#include "apps/camera/Command/CmdStmProfile.h"
#include "apps/camera/Command/CmdStmSetup.h"
#include "apps/camera/Command/CmdVideo.h"
#include "apps/camera/UpnpCapInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/FakeCameraSelector.h"
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"
#include "widget/BorvComboBox.h"

namespace {

const QStringList kFormats{"MJPEG", "H.264", "H.265"};

FakeCameraSelector::Stream Stream()
{
    FakeCameraSelector::Stream s;
    s.resolutions = QStringList{"2560x1440", "1920x1080", "1280x720", "640x360"};
    s.fps = QStringList{"30", "25", "15", "5"};
    s.bitrateCtrls = QStringList{"Variable", "Constant", "Smart stream"};
    s.qualities = QStringList{"1", "2", "3", "4", "5"};
    s.cbrs = QStringList{"512", "1024", "2048", "4096", "8192"};
    s.cbrRange = QList<int>{100, 8000};
    s.reso = "1280x720";
    s.curFps = "15";
    s.bitrateCtrl = "Variable";
    s.quality = "3";
    s.cbr = "2048";
    s.avgBitrate = "1500";
    return s;
}

struct Editor
{
    Editor()
    {
        cap.GetCamDeviceCap()->videoCapList = kFormats;
        editor.SetCapInfo(&cap);
        FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
        selector->videoFormats = kFormats;
        selector->streams = QList<int>{1, 2, 3};
        selector->recStm = 1;
        selector->liveStm = 2;
        selector->mobileStm = 3;
        for (int n = 1; n <= 3; ++n)
            selector->stream[n] = Stream();
    }
    FakeCameraEdit editor;
    UpnpCapInfo cap;
};

void BM_CapabilityRunThreeStreams(benchmark::State &state)
{
    Editor e;
    for (auto _ : state) {
        e.editor.ClearCommands();
        for (AbstractCamEditCmd *cmd : QList<AbstractCamEditCmd *>{
                 new CmdVideoClear, new CmdVideoLoad, new CmdVideoSelect, new CmdVideoEnable,
                 new CmdVideoShow, new CmdStmSetupClear, new CmdStmSetupLoad,
                 new CmdStmSetupSelect(CMD_SOURCE_CAP_INFO), new CmdStmProfileClear, new CmdStmProfileLoad,
                 new CmdStmProfileSelect(CMD_SOURCE_CAP_INFO), new CmdStmProfileEnable,
                 new CmdStmProfileShow})
            e.editor.AddCommand(cmd);
        e.editor.ExecuteAll();
    }
    state.counters["items"] = e.editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 3)->count();
}

void Fill(BorvComboBox *box, const QStringList &items, int current)
{
    box->clear();
    for (const QString &item : items)
        box->addItem(item, item);
    box->setCurrentIndex(current);
}

// The same boxes filled with the same items and choices, without commands or a rule engine.
void BM_PlainAddItemReference(benchmark::State &state)
{
    Editor e;
    const FakeCameraSelector::Stream s = Stream();
    const QStringList streams{CamCapUtils::MapStreamNo(1), CamCapUtils::MapStreamNo(2),
                              CamCapUtils::MapStreamNo(3)};
    for (auto _ : state) {
        Fill(e.editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT), kFormats, 1);
        int profile = 0;
        for (CAMERA_EDITOR_IDX index :
             {CAMERA_EDITOR_HQ_STREAM, CAMERA_EDITOR_BALANCED_STREAM, CAMERA_EDITOR_LOW_BANDWIDTH_STREAM})
            Fill(e.editor.Combo(index), streams, profile++);
        for (int n = 1; n <= 3; ++n) {
            Fill(e.editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, n), s.resolutions, 2);
            Fill(e.editor.Combo(CAMERA_EDITOR_STM_FPS, n), s.fps, 2);
            Fill(e.editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, n), s.bitrateCtrls, 0);
            Fill(e.editor.Combo(CAMERA_EDITOR_STM_QUALITY, n), s.qualities, 2);
            Fill(e.editor.Combo(CAMERA_EDITOR_STM_BITRATE_LIST, n), s.cbrs, 2);
        }
    }
}

BENCHMARK(BM_CapabilityRunThreeStreams)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAddItemReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StrTable::InitStrTable();
    QTranslator english;
    english.load(QStringLiteral(":/enu.qm"));
    QCoreApplication::installTranslator(&english);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_CapabilityRunThreeStreams", "BM_PlainAddItemReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
