// Gallery section "Camera optimization fields": the fields of the optimization, forced restart,
// paired speaker and external input rows, whose pages are not built yet, on the test editor as
// the edit commands fill them from a saved camera: one with every value saved (the recording
// server as its time server forced every two days, the day/night schedule, the time stamp at the
// bottom right, mirror on, rotation 180, a weekly restart) and one leaving every value to the
// camera (its day start 24 matching no hour, a position the model lacks).

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

#include <json/json.h>

#include <memory>

#include "GallerySection.h"
#include "apps/camera/capability/IOModuleCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CmdExpoMode.h"
#include "apps/camera/command/CmdForceRestart.h"
#include "apps/camera/command/CmdIOModule.h"
#include "apps/camera/command/CmdOsd.h"
#include "apps/camera/command/CmdTimeSync.h"
#include "apps/camera/command/CmdVideoOri.h"
#include "apps/camera/editor/ioport/ExtDIPortMenu.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CapRefreshParams.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvTriggerButton.h"

namespace CameraOptimizationFieldsSectionFile {

// Shows one grid of camera edit fields twice, side by side, each filled from a different saved
// camera. Editor parses the capability text, loads the saved values and the I/O modules, and hands
// all three to a test editor. It then lays out the fields by the row tables and runs the edit
// commands, which carry the saved values into the widgets. The data must be attached before the
// commands run, because they work on what the editor holds. Both editors use the same capability,
// so the differences between the columns come from the saved camera alone.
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

// A list of JSON members without enclosing braces, handed as it is to the fixture that loads the
// camera. The values have to agree with the other tables here: period 48 is two days in hours, and
// extDIDev 21 is the id of the "Lobby IO" module that Editor adds.
const char kAllSaved[] = R"("param_chklist": 127, "time_server": "Vantory", "period_sync_time_hour": 48,
  "last_sync_time": "2026-12-01T02:30:00Z", "exposure_control": 1, "exposure_mode": 3, "daybegin": 7,
  "dayend": 19, "osd_status": true, "osd_format": 3, "osd_position": 5, "video_mirror": true,
  "video_flip": false, "video_rotation": 2, "restart_day": 7, "last_restart_time": "2026-11-30T02:30:00Z",
  "auto_restart_interval": 5, "blEnableExtDI": true, "extDIDev": 21, "extDIPorts": 1)";

// Has no restart or last-sync members, so those rows show how the fields look without saved
// values. Its extDIDev 99 matches neither module id, 21 or 22, which covers a saved device that is
// not in the list.
const char kLeftToCamera[] = R"("param_chklist": 0, "time_server": "pool.ntp.org", "period_sync_time_hour": 12,
  "exposure_control": 6, "exposure_mode": 4, "daybegin": 24, "dayend": 6, "osd_status": false,
  "osd_position": 3, "extDIDev": 99)";

// The title is more than display text: it is the key by which a row finds its label in kLabels.
// The two tables must spell it identically, or the row gets a plain new label and the editor's own
// one is left out of the grid.
struct Row
{
    const char *title;
    CAMERA_EDITOR_IDX index;
};

// The editor's own labels and the forced restart panel, placed beside the rows they belong to.
const Row kLabels[] = {
    {"Network time server", EDITOR_IDX_TIME_SYNC_LABEL}, {"Exposure control", EDITOR_IDX_EXPO_CTRL_LABEL},
    {"Day - Night Mode", EDITOR_IDX_EXPO_MODE_LABEL},    {"Timestamp", EDITOR_IDX_OSD_TIMESTAMP_LABEL},
    {"Mirror", EDITOR_IDX_MIRROR_LABEL},                 {"Flip", EDITOR_IDX_FLIP_LABEL},
    {"Rotate", EDITOR_IDX_ROTATE_LABEL},
};

// The order here is the order of the grid's rows. "Execute time" occurs twice, which works because
// kLabels has no entry of that title; with one, both rows would claim the same label widget and
// only the later would keep it.
const Row kRows[] = {
    {"Network time server", EDITOR_IDX_NTP_SERVER},     {"Force synchronize", EDITOR_IDX_FORCE_SYNC_ENABLE},
    {"Every", EDITOR_IDX_FORCE_SYNC_INTERVAL},          {"Execute time", EDITOR_IDX_FORCE_SYNC_TIME},
    {"Sync", EDITOR_IDX_SYNC_NOW},                      {"Exposure control", EDITOR_IDX_EXPO_CTRL},
    {"Day - Night Mode", EDITOR_IDX_EXPO_MODE},         {"Schedule (Day) from", EDITOR_IDX_EXPO_TIME_FROM},
    {"to", EDITOR_IDX_EXPO_TIME_TO},                    {"Timestamp", EDITOR_IDX_OSD_TIMESTAMP},
    {"Format", EDITOR_IDX_OSD_FORMAT},                  {"Position", EDITOR_IDX_OSD_POSITION},
    {"Mirror", EDITOR_IDX_MIRROR},                      {"Flip", EDITOR_IDX_FLIP},
    {"Rotate", EDITOR_IDX_ROTATE},                      {"Force restart", EDITOR_IDX_FORCE_RESTART_ENABLE},
    {"Act every (days)", EDITOR_IDX_FORCE_RESTART_DAYS}, {"Execute time", EDITOR_IDX_FORCE_RESTART_TIME},
    {"Restart", EDITOR_IDX_RESTART_NOW},
    {"On disconnection", EDITOR_IDX_RESTART_ON_DISCONNECT}, {"Restart after (mins)", EDITOR_IDX_DISCONNECT_INTERVAL},
    {"External input", EDITOR_IDX_EXT_DI_ENABLE},       {"I/O module", EDITOR_IDX_EXT_DI_DEVICE},
    {"Ports", EDITOR_IDX_EXT_DI_PORTS},
};

// Builds one complete column. The capability, camera and module objects are children of the editor
// and are freed with it.
QWidget *Editor(QWidget *parent, const char *saved)
{
    auto *editor = new FakeCameraEdit(parent);
    auto *cap = new UpnpCapInfo(editor);
    Json::Value json;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string text(kCap);
    reader->parse(text.data(), text.data() + text.size(), &json, &errors);
    // The capability is stored under vendor V and model M, and the parameters below ask for the
    // same pair. Both places must change together, and ParseCamJson comes last because it needs
    // the parameters in place.
    cap->PreloadCap(json, QStringLiteral("V"), QStringLiteral("M"), QString());
    CapRefreshParams params;
    params.vendor = QStringLiteral("V");
    params.model = QStringLiteral("M");
    cap->LoadParams(params);
    cap->ParseCamJson();
    auto *cam = new CamInfo(editor);
    SavedCameraFixture::Load(*cam, QString::fromLatin1(saved));
    GlobalStore::InitGlobalStore();
    Json::Value modulesJson;
    const std::string modulesText(R"({"modules": [
        {"id": 21, "name": "Lobby IO", "io_list": [{"idx": 0, "name": "Door contact", "io_type": 3},
                                                   {"idx": 1, "name": "Window", "io_type": 3}]},
        {"id": 22, "name": "Dock IO", "io_list": [{"idx": 0, "name": "Gate", "io_type": 3}]}]})");
    reader->parse(modulesText.data(), modulesText.data() + modulesText.size(), &modulesJson, &errors);
    // The module list belongs to the global store, so the store must be initialised first, and
    // both editors write the same two modules into it. Refresh follows the update so that the
    // capability object sees them.
    GlobalStore::GetSrcList()->UpdateIOModule(modulesJson, true);
    auto *modules = new IOModuleCap(editor);
    modules->Refresh();
    editor->SetCapInfo(cap);
    editor->SetCamInfo(cam);
    editor->SetIOModuleCap(modules);
    auto *grid = new QGridLayout(editor);
    int row = 0;
    for (const Row &r : kRows) {
        QWidget *label = nullptr;
        for (const Row &own : kLabels) {
            if (qstrcmp(own.title, r.title) == 0) {
                label = editor->Field(own.index);
                // The cast is unchecked, so every index listed in kLabels must belong to a QLabel
                // field.
                static_cast<QLabel *>(label)->setText(QString::fromLatin1(r.title));
            }
        }
        grid->addWidget(label ? label : new QLabel(QString::fromLatin1(r.title), editor), row, 0);
        QWidget *field = editor->Field(r.index);
        // The port field is a menu and not something to place in a cell, so its trigger button
        // takes its place. For any other field the cast gives null and the field itself is used.
        if (auto *menu = qobject_cast<ExtDIPortMenu *>(field))
            field = menu->GetTriggerButton();
        // A button stands at its width, as in the editor's row.
        grid->addWidget(field, row, 1, qobject_cast<BorvButton *>(field) ? Qt::AlignLeft : Qt::Alignment());
        ++row;
    }
    // The buttons' own setText keeps the text their size hint measures.
    static_cast<BorvButton *>(editor->Field(EDITOR_IDX_SYNC_NOW))->setText(QStringLiteral("Sync Now"));
    static_cast<BorvButton *>(editor->Field(EDITOR_IDX_RESTART_NOW))->setText(QStringLiteral("Restart Now"));

    CamEditCmdParams run;
    // The commands take their values from the camera record. The same source is passed to the
    // Select commands that ask for one, and the two should stay in step.
    run.capSource = CMD_SOURCE_CAM_INFO;
    const auto source = CMD_SOURCE_CAM_INFO;
    // The order within each group matters: Clear comes first so that it cannot wipe what Load and
    // Select put in, and Enable and Show follow once the values are there. Not every group has all
    // five steps; forced restart, for example, goes from Clear to Select to Show.
    editor->RunCommands({new CmdTimeSyncClear, new CmdTimeSyncLoad, new CmdTimeSyncSelect(source),
                         new CmdTimeSyncEnable, new CmdTimeSyncShow, new CmdExpoModeClear, new CmdExpoModeLoad,
                         new CmdExpoModeSelect, new CmdExpoModeEnable, new CmdExpoModeShow, new CmdOsdClear,
                         new CmdOsdLoad, new CmdOsdSelect(source), new CmdOsdEnable, new CmdVideoOriClear,
                         new CmdVideoOriLoad, new CmdVideoOriSelect(source), new CmdVideoOriEnable,
                         new CmdForceRestartClear, new CmdForceRestartSelect, new CmdForceRestartShow},
                        run);
    editor->RunCommands({new CmdIOModuleLoad}, run);
    // The forced restart panel's frame (shown by its command) holds nothing on the test editor.
    editor->Field(EDITOR_IDX_FORCE_RESTART_GROUP)->hide();
    return editor;
}

// Both editors align to the top of their cells, so their rows start level even if one column grows
// taller.
QWidget *Fields(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    auto *root = new QWidget(area);
    auto *grid = new QGridLayout(root);
    grid->addWidget(Editor(root, kAllSaved), 0, 0, Qt::AlignTop);
    grid->addWidget(Editor(root, kLeftToCamera), 0, 1, Qt::AlignTop);
    // The root is handed over only after its layout is filled, as QScrollArea expects. The area
    // does not resize its widget by default, so the root keeps the size its layout asks for and
    // scrolls when the window is smaller.
    area->setWidget(root);
    return area;
}

}  // namespace CameraOptimizationFieldsSectionFile

static const GallerySection kCameraOptimizationFields(QStringLiteral("Camera optimization fields"),
                                                      &CameraOptimizationFieldsSectionFile::Fields);
