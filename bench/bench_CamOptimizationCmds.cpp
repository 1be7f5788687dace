// The optimization commands' cost when the Edit Camera window fills its optimization pages from a
// saved camera: one ExecuteAll of the time synchronisation, exposure, on-screen text, video
// orientation and forced restart commands (clear, load, select from the saved settings, enable,
// show) on the test editor, for a model with three time servers, four rotations, three exposure
// controls, four day/night modes, two positions and three formats, next to the same entries added
// and made current directly on the same widgets. Same run; ratio printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTranslator>

#include "BenchRatioReporter.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/camera/command/CmdExpoMode.h"
#include "apps/camera/command/CmdForceRestart.h"
#include "apps/camera/command/CmdOsd.h"
#include "apps/camera/command/CmdTimeSync.h"
#include "apps/camera/command/CmdVideoOri.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/editor/optimization/OsdFormatMenu.h"
#include "apps/camera/editor/optimization/SyncTimeComboBox.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CapRefreshParams.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"

#include <json/json.h>

namespace {

// Both runs start from an Editor fixture that joins a fake camera editor, a capability record
// parsed from the first JSON text and a saved camera loaded from the second. One run passes a list
// of commands to the editor, which work from those records; the other writes the resulting entries
// and values straight into the widgets. The literals in the direct run repeat the saved values by
// hand, so a change to either JSON text has to be carried over there for the ratio to compare like
// with like.
const char kCap[] = R"({"camCap": [{"ntpCap": true, "mirrorCap": true, "flipCap": true, "osdCap": true,
  "forceSyncTimeCap": true, "forceRestartTime": 1,
  "ntpServerList": [{"ntpServer": "Vantory"}, {"ntpServer": "disable"}, {"ntpServer": "pool.ntp.org"}],
  "rotationList": [{"rotation": "0"}, {"rotation": "90"}, {"rotation": "180"}, {"rotation": "270"}],
  "exposureCtrlList": [{"exposureCtrl": "auto"}, {"exposureCtrl": "50"}, {"exposureCtrl": "60"}],
  "exposureModeList": [{"exposureMode": "auto"}, {"exposureMode": "day"}, {"exposureMode": "night"},
                       {"exposureMode": "schedule"}],
  "osdFormatList": [{"osdFormat": "date"}, {"osdFormat": "time"}, {"osdFormat": "datetime"}],
  "osdPositionList": [{"osdPosition": "top_left"}, {"osdPosition": "bottom_right"}],
  "defExpMode": "auto", "defExpCtrl": "auto", "defOSDFormat": "datetime", "defOSDPosition": "top_left"}]})";

// A list of members without the enclosing braces, unlike the capability text above, which is a
// complete document.
const char kSaved[] = R"("param_chklist": 127, "time_server": "Vantory", "period_sync_time_hour": 48,
  "last_sync_time": "2026-12-01T02:30:00Z", "exposure_control": 1, "exposure_mode": 3, "daybegin": 7,
  "dayend": 19, "osd_status": true, "osd_format": 3, "osd_position": 5, "video_mirror": true,
  "video_flip": false, "video_rotation": 2, "restart_day": 7, "last_restart_time": "2026-11-30T02:30:00Z",
  "auto_restart_interval": 5)";

// Each benchmark builds its own fixture, so entries left in the widgets by one run cannot affect
// the other.
struct Editor
{
    Editor()
    {
        Json::Value json;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        const std::string text(kCap);
        reader->parse(text.data(), text.data() + text.size(), &json, &errors);
        // The capability is stored under vendor V and model M, and LoadParams below asks for the
        // same pair before the JSON is parsed; the two places must name the same strings.
        cap.PreloadCap(json, QStringLiteral("V"), QStringLiteral("M"), QString());
        CapRefreshParams params;
        params.vendor = QStringLiteral("V");
        params.model = QStringLiteral("M");
        cap.LoadParams(params);
        cap.ParseCamJson();
        SavedCameraFixture::Load(cam, QString::fromLatin1(kSaved));
        editor.SetCapInfo(&cap);
        editor.SetCamInfo(&cam);
    }
    // The cast gives null when the field is not a T, and callers use the result without a check,
    // so T must be the widget class that the editor holds at that index.
    template <class T>
    T *At(CAMERA_EDITOR_IDX index)
    {
        return qobject_cast<T *>(editor.Field(index));
    }
    // Declared before cap because cap's initialiser takes its address; members are built in
    // declaration order and destroyed in reverse, so the editor also outlives the capability
    // record.
    FakeCameraEdit editor;
    UpnpCapInfo cap{&editor};
    CamInfo cam;
};

void BM_SavedOptimizationRun(benchmark::State &state)
{
    Editor e;
    CamEditCmdParams params;
    params.capSource = CMD_SOURCE_CAM_INFO;
    const auto saved = CMD_SOURCE_CAM_INFO;
    for (auto _ : state) {
        // Within each group the order is clear, load, select, enable, show, leaving out the steps
        // a group does not use: on-screen text and video orientation have no show, forced restart
        // has no load or enable. The command objects are created inside the loop, so their
        // allocation is part of the measured time.
        e.editor.RunCommands({new CmdTimeSyncClear, new CmdTimeSyncLoad, new CmdTimeSyncSelect(saved),
                              new CmdTimeSyncEnable, new CmdTimeSyncShow, new CmdExpoModeClear, new CmdExpoModeLoad,
                              new CmdExpoModeSelect, new CmdExpoModeEnable, new CmdExpoModeShow, new CmdOsdClear,
                              new CmdOsdLoad, new CmdOsdSelect(saved), new CmdOsdEnable, new CmdVideoOriClear,
                              new CmdVideoOriLoad, new CmdVideoOriSelect(saved), new CmdVideoOriEnable,
                              new CmdForceRestartClear, new CmdForceRestartSelect, new CmdForceRestartShow},
                             params);
    }
    // Read once after the last pass; it is the index of the current rotation entry.
    state.counters["rotations"] = e.At<BorvWidgetCombo>(EDITOR_IDX_ROTATE)->GetCurrentIndex();
}

// The combo is emptied first because the same widget is filled again on every pass and its entries
// would otherwise pile up. Four rotations make six additions: the camera-settings entry, a
// separator and the four texts.
void Fill(BorvWidgetCombo *combo, const QStringList &texts, const QString &current)
{
    combo->Clear();
    const QString by = StrTable::LoadStr(StrTable::camera_by_camera_settings);
    combo->AddWidget(WIDGET_ACTION_BUTTON, by, by);
    combo->AddSeparator();
    for (const QString &text : texts)
        combo->AddWidget(WIDGET_ACTION_BUTTON, text, text);
    combo->SelectByText(current, 0);
}

// The same widgets given the same entries and values, without commands or records.
void BM_DirectWidgetReference(benchmark::State &state)
{
    Editor e;
    const QString enable = StrTable::LoadStr(StrTable::camera_cam_param_enable);
    const QString disable = StrTable::LoadStr(StrTable::camera_cam_param_disable);
    const QStringList onOff{disable, enable};
    for (auto _ : state) {
        // The capability's "disable" server is given here as the translated text, in the same
        // middle place.
        Fill(e.At<BorvWidgetCombo>(EDITOR_IDX_NTP_SERVER), {"Vantory", disable, "pool.ntp.org"}, "Vantory");
        e.At<BorvCheckBox>(EDITOR_IDX_FORCE_SYNC_ENABLE)->setChecked(true);
        e.At<SyncTimeComboBox>(EDITOR_IDX_FORCE_SYNC_INTERVAL)->SetHours(48);
        // The same instant as last_sync_time in the saved settings, 02:30 UTC on 1 December 2026.
        e.At<BorvHourMinPicker>(EDITOR_IDX_FORCE_SYNC_TIME)
            ->ImportUtcDateTime(QDateTime(QDate(2026, 12, 1), QTime(2, 30), Qt::UTC));
        e.editor.SetEditorVisible(EDITOR_IDX_FORCE_SYNC_ENABLE, true, {});
        e.editor.SetEditorVisible(EDITOR_IDX_SYNC_NOW, true, {});
        e.editor.SetEditorVisible(EDITOR_IDX_FORCE_SYNC_TIME, true, {});
        Fill(e.At<BorvWidgetCombo>(EDITOR_IDX_EXPO_CTRL),
             {CamCapUtils::MapExpoCtrl(0), CamCapUtils::MapExpoCtrl(1), CamCapUtils::MapExpoCtrl(2)},
             CamCapUtils::MapExpoCtrl(1));
        // Four entries for the four modes in the capability text; the current one is mode 3, the
        // saved exposure_mode.
        Fill(e.At<BorvWidgetCombo>(EDITOR_IDX_EXPO_MODE),
             {CamCapUtils::MapDayNightMode(0), CamCapUtils::MapDayNightMode(1), CamCapUtils::MapDayNightMode(2),
              CamCapUtils::MapDayNightMode(3)},
             CamCapUtils::MapDayNightMode(3));
        // Index and hour are the same number here: 7 and 19 stand for the saved daybegin and
        // dayend.
        e.At<BorvComboBox>(EDITOR_IDX_EXPO_TIME_FROM)->setCurrentIndex(7);
        e.At<BorvComboBox>(EDITOR_IDX_EXPO_TIME_TO)->setCurrentIndex(19);
        e.editor.SetEditorVisible(EDITOR_IDX_EXPO_TIME_FROM, true, {});
        Fill(e.At<BorvWidgetCombo>(EDITOR_IDX_OSD_TIMESTAMP), onOff, enable);
        auto *position = e.At<BorvComboBox>(EDITOR_IDX_OSD_POSITION);
        position->clear();
        position->addItem(CamCapUtils::MapOsdPosition(2));
        position->addItem(CamCapUtils::MapOsdPosition(5));
        // Codes 2 and 5 were added in that order, so index 1 is code 5, the saved osd_position.
        position->setCurrentIndex(1);
        position->CommitChange();
        auto *format = e.At<OsdFormatMenu>(EDITOR_IDX_OSD_FORMAT);
        format->HideAllType();
        // The loop steps through the integers between the two enumerators, so it relies on the
        // values between them being formats too.
        for (int type = OSD_FORMAT_DATE; type <= OSD_FORMAT_DATETIME; ++type)
            format->ShowType(OSD_FORMAT_TYPE(type));
        format->Import(3, OSD_FORMAT_DATETIME);
        Fill(e.At<BorvWidgetCombo>(EDITOR_IDX_MIRROR), onOff, enable);
        Fill(e.At<BorvWidgetCombo>(EDITOR_IDX_FLIP), onOff, disable);
        // The saved video_rotation is 2, and counting from zero the third text is 180°.
        Fill(e.At<BorvWidgetCombo>(EDITOR_IDX_ROTATE), {"0°", "90°", "180°", "270°"}, "180°");
        e.At<BorvCheckBox>(EDITOR_IDX_FORCE_RESTART_ENABLE)->setChecked(true);
        e.At<BorvLineEdit>(EDITOR_IDX_FORCE_RESTART_DAYS)->setText(QStringLiteral("7"));
        e.At<BorvHourMinPicker>(EDITOR_IDX_FORCE_RESTART_TIME)
            ->ImportUtcDateTime(QDateTime(QDate(2026, 11, 30), QTime(2, 30), Qt::UTC));
        e.At<BorvCheckBox>(EDITOR_IDX_RESTART_ON_DISCONNECT)->setChecked(true);
        e.At<BorvLineEdit>(EDITOR_IDX_DISCONNECT_INTERVAL)->setText(QStringLiteral("5"));
        e.editor.SetEditorVisible(EDITOR_IDX_FORCE_RESTART_GROUP, true, {});
    }
}

BENCHMARK(BM_SavedOptimizationRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectWidgetReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StrTable::InitStrTable();
    // installTranslator does not take ownership, so the translator is a local of main and stays
    // alive through the runs.
    QTranslator english;
    english.load(QStringLiteral(":/enu.qm"));
    QCoreApplication::installTranslator(&english);
    benchmark::Initialize(&argc, argv);
    // The first name is the measured run and the second its reference; they must match the
    // registered function names.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_SavedOptimizationRun", "BM_DirectWidgetReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
