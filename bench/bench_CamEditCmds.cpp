// The edit commands' cost when a camera editor applies a capability: one ExecuteAll of the video
// format, stream setup and stream profile commands (clear, load, select, enable, show) over three
// streams of the test editor with a rule engine offering four resolutions, frame rates, three
// bit-rate controls, five qualities and bit rates, next to the same items added and made current
// with plain addItem and setCurrentIndex on the same widgets. A saved camera's run of the
// recording, schedule and live view commands (schedule grid, detection and input menus, archive
// fields with six shares, live view sources, profiles, dynamic stream, multicast and buffering)
// next to setting the same widgets directly. Same run; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTranslator>

#include "BenchRatioReporter.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/camera/record/CamScheduleDayOrder.h"
#include "apps/camera/command/CmdLiveviewAdvance.h"
#include "apps/camera/command/CmdLiveviewSource.h"
#include "apps/camera/command/CmdLvAdvBufSetting.h"
#include "apps/camera/command/CmdMulticast.h"
#include "apps/camera/command/CmdRecordArchive.h"
#include "apps/camera/command/CmdScheduleDetection.h"
#include "apps/camera/command/CmdScheduleDigitalInput.h"
#include "apps/camera/command/CmdSchedulePicker.h"
#include "apps/camera/command/CmdStmProfile.h"
#include "apps/camera/command/CmdStmSetup.h"
#include "apps/camera/command/CmdVideo.h"
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/FakeCameraSelector.h"
#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "player/camera/ShareFolderInfo.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/schedule/BorvSchedulePicker.h"

#include <QRadioButton>

#include <json/json.h>
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"

namespace {

// Times runs of editor commands against hand-written code that puts the same values into the same
// widgets. Every benchmark builds its own fixture before its timing loop, so set-up stays out of
// the figures. Editor feeds the capability pair through a fake selector filled from Stream(), and
// SavedEditor feeds the saved-camera pair through a parsed camera and share list. The references
// hold their choices as literal indexes or read them from the same CamInfo, so a change to a
// fixture value or a command list has to be carried over to the matching reference by hand. main
// pairs the runs by name for the ratio report.
const QStringList kFormats{"MJPEG", "H.264", "H.265"};

// Offers and choices for one stream. The chosen values are kept as text and each must occur in its
// list: 1280x720, 15, 3 and 2048 all sit at index 2 of their lists, and Variable at index 0.
// BM_PlainAddItemReference repeats those positions as numbers.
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

// An editor with a capability and a selector whose three streams have identical offers. The
// members are constructed before the constructor body runs, so the address of cap is already valid
// when it is handed to the editor.
struct Editor
{
    Editor()
    {
        cap.GetCamDeviceCap()->videoCapList = kFormats;
        editor.SetCapInfo(&cap);
        FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
        selector->videoFormats = kFormats;
        selector->streams = QList<int>{1, 2, 3};
        // Recording, live and mobile use take streams 1, 2 and 3, so the three choices differ. The
        // plain reference reproduces this by selecting index 0, 1 and 2 in its three profile
        // boxes.
        selector->recStm = 1;
        selector->liveStm = 2;
        selector->mobileStm = 3;
        // Stream numbers start at 1 here, as in the streams list above and in the Combo calls of
        // both benchmarks.
        for (int n = 1; n <= 3; ++n)
            selector->stream[n] = Stream();
    }
    FakeCameraEdit editor;
    UpnpCapInfo cap;
};

// Measures queueing and executing thirteen commands. They are allocated inside the loop, so their
// construction is part of the figure, as it is not in the plain reference.
void BM_CapabilityRunThreeStreams(benchmark::State &state)
{
    Editor e;
    for (auto _ : state) {
        // Empties the queue before the next set goes in, so that a pass holds just its own
        // thirteen commands.
        e.editor.ClearCommands();
        // List order is execution order as queued: within each group Clear precedes Load and Load
        // precedes Select, so a choice is made among entries that are already there. Enable and
        // Show follow once the choice stands.
        for (AbstractCamEditCmd *cmd : QList<AbstractCamEditCmd *>{
                 new CmdVideoClear, new CmdVideoLoad, new CmdVideoSelect, new CmdVideoEnable,
                 new CmdVideoShow, new CmdStmSetupClear, new CmdStmSetupLoad,
                 new CmdStmSetupSelect(CMD_SOURCE_CAP_INFO), new CmdStmProfileClear, new CmdStmProfileLoad,
                 new CmdStmProfileSelect(CMD_SOURCE_CAP_INFO), new CmdStmProfileEnable,
                 new CmdStmProfileShow})
            e.editor.AddCommand(cmd);
        e.editor.ExecuteAll();
    }
    // Read after the last pass as a check on the work done: Stream() offers four resolutions, so a
    // box that was cleared and refilled on each pass holds four, however many passes ran.
    state.counters["items"] = e.editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 3)->count();
}

// Replaces the contents of a box and makes one entry current. Each text also serves as the entry's
// data. The index counts from 0 and refers to the new items, so it can only be set after they are
// added.
void Fill(BorvComboBox *box, const QStringList &items, int current)
{
    // Without the clear, every pass would add to the entries of the last one, and the box would
    // grow with the number of iterations.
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
    // The stream names are made once outside the loop, which leaves the mapping cost out of the
    // reference.
    const QStringList streams{CamCapUtils::MapStreamNo(1), CamCapUtils::MapStreamNo(2),
                              CamCapUtils::MapStreamNo(3)};
    for (auto _ : state) {
        // Index 1 of kFormats is H.264.
        Fill(e.editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT), kFormats, 1);
        int profile = 0;
        // The post-increment gives the three boxes index 0, 1 and 2 in the order they are listed,
        // matching streams 1, 2 and 3 of the fixture. Reordering the list changes which box gets
        // which stream.
        for (CAMERA_EDITOR_IDX index :
             {CAMERA_EDITOR_HQ_STREAM, CAMERA_EDITOR_BALANCED_STREAM, CAMERA_EDITOR_LOW_BANDWIDTH_STREAM})
            Fill(e.editor.Combo(index), streams, profile++);
        for (int n = 1; n <= 3; ++n) {
            // The indexes are the positions of the choices in Stream(): 2 is 1280x720, then 15
            // frames, Variable at 0, quality 3 and 2048.
            Fill(e.editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, n), s.resolutions, 2);
            Fill(e.editor.Combo(CAMERA_EDITOR_STM_FPS, n), s.fps, 2);
            Fill(e.editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, n), s.bitrateCtrls, 0);
            Fill(e.editor.Combo(CAMERA_EDITOR_STM_QUALITY, n), s.qualities, 2);
            Fill(e.editor.Combo(CAMERA_EDITOR_STM_BITRATE_LIST, n), s.cbrs, 2);
        }
    }
}

// A saved camera on the test editor: a week of schedule, masks, archive settings on one of six
// shares, live view from the camera, dynamic stream on events, multicast and buffering.
struct SavedEditor
{
    SavedEditor()
    {
        QStringList rows;
        for (int day = 0; day < 7; ++day) {
            QStringList cells;
            // Integer division splits the 48 slots into four runs of twelve, and the remainder
            // keeps values within 0 to 4. Day 0 gets 0, 1, 2, 3; day 6 starts at 6 % 5 = 1 and
            // gets 1, 2, 3, 4.
            for (int slot = 0; slot < 48; ++slot)
                cells << QString::number((day + slot / 12) % 5);
            // Each day becomes a bracketed JSON array. The seven are joined with commas inside the
            // outer brackets of camSchedule below.
            rows << QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        // Both texts are lists of JSON members without outer braces. The second goes through
        // arg(), which replaces %1 with the schedule rows, so any further percent sign followed by
        // a digit in that text would be taken as a placeholder too.
        SavedCameraFixture::Load(
            camera,
            R"("name":"Bench","camLiveMode":1,"enableMulticast":true,"multicastGrpAddr":"239.1.2.3",
               "multicastVideoPort":20000,"multicastAudioPort":20010,"blEnableLiveBuffering":true,
               "liveBufferingSec":2,"blEnableExtDI":true)",
            QStringLiteral(R"("camVideoType":"H.264","camIsSetRecFolder":true,"camFolder":"Bench folder",
               "camIsSetEvtPrefix":false,"camPrefix":"bench","camIsRotByDate":true,"camRotByDate":30,
               "camIsRotBySpace":true,"camRotBySpace":10,"camRecSharePath":"/volume1/s4",
               "custom1Detect":5,"custom2Detect":3,"custom1DIDetect":3,"custom2DIDetect":1,
               "profileSettingList":"1,2,1,1,1,1,1,1,1,1,1,2","enableAdvLive":true,"advLiveTrigAuto":false,
               "advLiveTrigEvt":"1001","advLiveTrigSingle":true,"advLiveMinDuration":20,"camSchedule":[%1])")
                .arg(rows.join(QLatin1Char(','))));
        Json::Value data(Json::objectValue);
        data["total"] = 6;
        // Makes s0 to s5 with paths /volume1/s0 to /volume1/s5. The saved camRecSharePath,
        // /volume1/s4, has to be among them for a selection by path to find it. The total above
        // must follow the loop bound.
        for (int i = 0; i < 6; ++i) {
            Json::Value share(Json::objectValue);
            share["shareName"] = "s" + std::to_string(i);
            share["sharePath"] = "/volume1/s" + std::to_string(i);
            share["shareVolume"] = "volume1";
            data["sharelist"].append(share);
        }
        // Hands the list straight to the completion handler, so no request for shares is made.
        shares.RequestShareFolderDone(true, data, Json::Value(), {});
        editor.SetCapInfo(&cap);
        editor.SetCamInfo(&camera);
        editor.SetShareFolderInfo(&shares);
        // These three widgets are set once, before any timing. BM_SavedSettingsDirectReference
        // does not touch them, so their cost is in neither its loop nor its figure.
        editor.Line(CAMERA_EDITOR_NAME)->setText(QStringLiteral("Bench"));
        editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT)->addItem(QStringLiteral("H.264"));
        editor.As<BorvCheckBox>(EDITOR_IDX_EXT_DI_ENABLE)->setChecked(true);
    }
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    CamInfo camera;
    ShareFolderInfo shares;
};

// Runs twenty-two commands per pass, allocated within the timed loop. Events are processed inside
// the loop as well, so work the commands leave queued is paid for in the pass that caused it and
// does not pile up.
void BM_SavedSettingsRun(benchmark::State &state)
{
    SavedEditor e;
    CamEditCmdParams params;
    // The saved camera is named as the source here as well as in the constructors of the commands
    // that take one.
    params.capSource = CMD_SOURCE_CAM_INFO;
    for (auto _ : state) {
        e.editor.RunCommands({new CmdSchedulePickerSelect(CMD_SOURCE_CAM_INFO),
                              new CmdScheduleDetectionLoad,
                              new CmdScheduleDetectionSelect(CMD_SOURCE_CAM_INFO),
                              new CmdScheduleDigitalInputLoad,
                              new CmdScheduleDigitalInputSelect(CMD_SOURCE_CAM_INFO),
                              new CmdScheduleDigitalInputEnable,
                              new CmdRecordArchiveClear,
                              new CmdRecordArchiveSelect,
                              new CmdRecordArchiveEnable,
                              new CmdRecordFolderEnable,
                              new CmdRecordPrefixEnable,
                              new CmdLiveviewSourceClear,
                              new CmdLiveviewSourceLoad,
                              new CmdLiveviewSourceSelect,
                              new CmdLiveviewProfileSelect,
                              new CmdLiveviewAdvanceLoad,
                              new CmdLiveviewAdvanceSelect,
                              new CmdLiveviewAdvanceEnable,
                              new CmdMulticastSelect(CMD_SOURCE_CAM_INFO),
                              new CmdMulticastEnable,
                              new CmdLvAdvBufSettingClear,
                              new CmdLvAdvBufSettingSelect},
                             params);
        // The archive Select's queued share and size signals, as the editor's event loop delivers them.
        QCoreApplication::processEvents();
    }
    state.counters["shares"] = e.editor.Combo(EDITOR_IDX_RECORD_STORAGE)->count();
}

// The same widgets set to the same values directly, from the same saved camera.
void BM_SavedSettingsDirectReference(benchmark::State &state)
{
    SavedEditor e;
    FakeCameraEdit &ed = e.editor;
    const CamInfo &c = e.camera;
    for (auto _ : state) {
        // The conversion by ToGrid is inside the loop, so the reference also pays for turning the
        // saved schedule into the form the picker imports.
        ed.As<BorvSchedulePicker>(EDITOR_IDX_SCHEDULE)
            ->ImportSchedule(CamScheduleDayOrder::ToGrid(c.GetCamRecScheduleInfo().recSchedule));
        ed.As<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT)
            ->Import(c.GetCamRecScheduleInfo().custom1Detect);
        ed.As<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT)
            ->Import(c.GetCamRecScheduleInfo().custom2Detect);
        ed.As<DigitalInputMenu>(EDITOR_IDX_CUSTOM1_DI_DETECT)
            ->Import(c.GetCamRecScheduleInfo().custom1DIDetect);
        ed.As<DigitalInputMenu>(EDITOR_IDX_CUSTOM2_DI_DETECT)
            ->Import(c.GetCamRecScheduleInfo().custom2DIDetect);
        const CamRecInfo &rec = c.GetCamRecInfo();
        ed.As<BorvCheckBox>(EDITOR_IDX_RECORD_FOLDER_ENABLE)->setChecked(rec.setRecFolder);
        ed.Line(EDITOR_IDX_RECORD_FOLDER)->setText(rec.recFolder);
        ed.As<BorvCheckBox>(EDITOR_IDX_RECORD_PREFIX_ENABLE)->setChecked(rec.setEvtPrefix);
        ed.Line(EDITOR_IDX_RECORD_PREFIX)->setText(rec.evtPrefix);
        ed.Line(EDITOR_IDX_KEEP_DAYS)->setText(rec.rotDays);
        ed.Line(EDITOR_IDX_KEEP_SIZE)->setText(rec.rotSpace);
        BorvComboBox *share = ed.Combo(EDITOR_IDX_RECORD_STORAGE);
        share->clear();
        // Texts and paths are parallel lists: entry i of one belongs to entry i of the other. The
        // loop runs to the length of texts, so paths must be at least as long.
        const QList<QString> texts = e.shares.GetDisplayNameList();
        const QList<QString> paths = e.shares.GetSharePathList();
        for (int i = 0; i < texts.size(); ++i)
            share->addItem(texts.at(i), paths.at(i));
        // Selects by path and not by position, so the order of the shares does not matter. The
        // info label below reads the current data and therefore has to be set after this.
        share->SelectByData(rec.recSharePath, -1);
        ed.As<BorvElideLabel>(EDITOR_IDX_RECORD_STORAGE_INFO)->setText(share->currentData().toString());
        const CamLiveviewInfo &live = c.GetCamLiveviewInfo();
        for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_LIVE_SOURCE, EDITOR_IDX_MOBILE_SOURCE}) {
            BorvComboBox *box = ed.Combo(index);
            box->clear();
            box->addItem(QStringLiteral("From Vantory"), false);
            box->addItem(QStringLiteral("From camera"), false);
        }
        // The saved mode number is used directly as the index, so the two entries added above must
        // stay in the order of the mode values. The fixture saves camLiveMode 1, the second entry.
        ed.Combo(EDITOR_IDX_LIVE_SOURCE)->setCurrentIndex(live.liveMode);
        ed.Combo(EDITOR_IDX_MOBILE_SOURCE)->setCurrentIndex(live.mobileLiveMode);
        const QList<int> &profiles = c.GetCamRecProfileInfo().profileList;
        // value() gives 0 when the list is too short, where at() would be out of range. With the
        // fixture's twelve numbers, positions 0, 1 and 11 hold 1, 2 and 2.
        ed.Combo(EDITOR_IDX_LIVE_PROFILE)->SelectByData(profiles.value(0), -1);
        ed.Combo(EDITOR_IDX_MOBILE_PROFILE)->SelectByData(profiles.value(1), -1);
        // Checked outright instead of being derived: the fixture saves advLiveTrigAuto as false
        // and supplies an event string.
        ed.As<QRadioButton>(EDITOR_IDX_ADV_LIVE_EVENT)->setChecked(true);
        ed.As<LiveviewEventMenu>(EDITOR_IDX_ADV_LIVE_EVENT_MENU)
            ->ImportString(live.advLiveTrigEvt, live.advLiveTrigSingle);
        ed.Combo(EDITOR_IDX_ADV_LIVE_PROFILE)->SelectByData(profiles.value(11), -1);
        ed.Combo(EDITOR_IDX_ADV_LIVE_MIN_DURATION)->SelectByData(live.advLiveMinDuration, 0);
        ed.As<BorvCheckBox>(EDITOR_IDX_MULTICAST_ENABLE)->setChecked(live.enableMulticast);
        ed.Line(EDITOR_IDX_MULTICAST_ADDRESS)->setText(live.multicastGrpAddr);
        ed.Line(EDITOR_IDX_MULTICAST_VIDEO_PORT)->setText(live.multicastVideoPort);
        ed.Line(EDITOR_IDX_MULTICAST_AUDIO_PORT)->setText(live.multicastAudioPort);
        ed.As<BorvCheckBox>(EDITOR_IDX_BUFFER_ENABLE)->setChecked(live.enableLiveBuffering);
        ed.Combo(EDITOR_IDX_BUFFER_TIME)->SelectByData(live.liveBufferingSec, -1);
    }
}

// With only a unit set, a run is reported under its plain function name, which is what the pairs
// in main rely on. Fixing the iterations or using real time would add a suffix to it.
BENCHMARK(BM_CapabilityRunThreeStreams)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAddItemReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedSettingsRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedSettingsDirectReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Has to precede QApplication, which picks its platform plugin while it is constructed.
    // Offscreen lets the widgets exist without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StrTable::InitStrTable();
    // Qt keeps a pointer to an installed translator and does not own it, so this one lives in main
    // until the benchmarks have finished.
    QTranslator english;
    english.load(QStringLiteral(":/enu.qm"));
    QCoreApplication::installTranslator(&english);
    benchmark::Initialize(&argc, argv);
    // Each pair names the measured run first and its reference second. The strings must equal the
    // reported names, so renaming a benchmark function means changing them here.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_CapabilityRunThreeStreams", "BM_PlainAddItemReference"},
        {"BM_SavedSettingsRun", "BM_SavedSettingsDirectReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
