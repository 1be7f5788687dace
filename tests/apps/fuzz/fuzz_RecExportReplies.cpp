// The recording export and paired-camera readers of server data on arbitrary JSON: export task
// records made into rows (and the question whether an export runs), camera records of the
// export wizard made into rows, the paired camera's two recording lists merged and cut to an
// alert's window, and a stored recording shortcut read for its validity check. Promises checked:
// one row per record with six cells, a cut recording lies inside the window with a size never
// below zero, and the check's ids come from the shortcut's own members.
#include <QStandardItemModel>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "apps/recording/ExportCamPage.h"
#include "apps/recording/RecCustomShortcutLauncher.h"
#include "apps/recording/RecExportWidget.h"
#include "apps/recording_player/PairedCamRecLauncher.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"

namespace {

struct Widgets
{
    RecExportWidget *tab = nullptr;
    ExportCamPage *cams = nullptr;
};

// The rows live in widgets, which need a GUI application; the tab builds its table when shown.
Widgets &Gui()
{
    static Widgets widgets = [] {
        FuzzSupport::GuiApp();
        GlobalStore::InitGlobalStore();
        Widgets made;
        made.tab = new RecExportWidget(nullptr);
        made.tab->show();
        made.cams = new ExportCamPage;
        return made;
    }();
    return widgets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Widgets &gui = Gui();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value &tasks = VTRYJson::MemberOrNull(value, "exporttask");
    QList<Json::Value> taskList;
    if (tasks.isArray()) {
        gui.tab->GetModel()->removeRows(0, gui.tab->GetModel()->rowCount());
        for (const Json::Value &task : tasks) {
            gui.tab->AddRow(task);
            taskList << task;
        }
        FuzzSupport::Require(gui.tab->GetModel()->rowCount() == int(tasks.size()));
        FuzzSupport::Require(gui.tab->GetModel()->columnCount() == RecExportWidget::COL_COUNT);
        RecExportWidget::HasExportingTask(taskList, {0, 3, 5});
    }
    const Json::Value &cameras = VTRYJson::MemberOrNull(value, "camlist");
    if (cameras.isArray()) {
        gui.cams->GetModel()->removeRows(0, gui.cams->GetModel()->rowCount());
        for (const Json::Value &camera : cameras)
            gui.cams->AddRow(camera);
        FuzzSupport::Require(gui.cams->GetModel()->rowCount() == int(cameras.size()));
        FuzzSupport::Require(gui.cams->GetSelectedCamIds().isEmpty());
    }
    const qint64 start = 1704182500;
    const qint64 end = 1704182535;
    const Json::Value list = PairedCamRecLauncher::BuildPlaylist(VTRYJson::MemberOrNull(value, "ongoing"),
                                                                 VTRYJson::MemberOrNull(value, "events"), start, end,
                                                                 3, QStringLiteral("Cam"));
    for (const Json::Value &rec : list) {
        FuzzSupport::Require(rec["startTime"].asInt64() >= start && rec["stopTime"].asInt64() <= end);
        FuzzSupport::Require(rec["startTime"].asInt64() < rec["stopTime"].asInt64() ||
                             rec["eventSize"].asDouble() == 0.0);
        FuzzSupport::Require(rec["offsetTime"].asInt64() >= 0);
        FuzzSupport::Require(rec["crvId"].asInt() == 3);
    }
    const Json::Value check = RecCustomShortcutLauncher::MakeCheckParams(value);
    FuzzSupport::Require(check["chkDetail"].isBool() && check["crvId"].isInt() && check["eventId"].isInt() &&
                         check["mountId"].isInt());
    RecCustomShortcutLauncher::EvtCamEntryFromWeb(QString::fromStdString(VTRYJson::ToText(value)));
    return 0;
}
