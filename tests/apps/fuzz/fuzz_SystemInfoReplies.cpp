// The system app's readers of "BORV.Vantory.System" "Info" on arbitrary JSON: the storage form
// into the reader and the storage tab, the full form (as the overview and as the periodic reply)
// into the reader, the information panels' rows and the information tab, each reply as a success
// and as a failure. Whatever the members hold, the lists stay within their bounds, the texts
// within theirs, every used percentage is 0 to 100, the tab shows either its content or its
// failed state, and cards and the volume table are never both shown.
#include <QApplication>
#include <QStackedWidget>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/system/StorageCapUtils.h"
#include "apps/system/SysInfoReader.h"
#include "apps/system/SysInfoUtils.h"
#include "apps/system/SysInfoWidget.h"
#include "apps/system/SysStorageWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/itemview/BorvFitContentHeightTable.h"
#include "widget/tab/BorvTabWidget.h"

namespace {

using FuzzSupport::Require;

struct Env
{
    BorvTabWidget *tabs = nullptr;
    SysStorageWidget *storage = nullptr;
    SysInfoWidget *info = nullptr;
};

Env &Init()
{
    static Env env = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        Env made;
        made.tabs = new BorvTabWidget();
        made.tabs->resize(1200, 700);
        made.info = new SysInfoWidget(made.tabs->GetTabWidgetContent(), false);
        made.storage = new SysStorageWidget(made.tabs->GetTabWidgetContent());
        made.tabs->AddTab(made.info, QStringLiteral("Information"));
        made.tabs->AddTab(made.storage, QStringLiteral("Storage"));
        made.info->Init();
        made.storage->Init();
        return made;
    }();
    return env;
}

bool Bounded(const QString &text)
{
    return text.toUtf8().size() <= SysInfoReader::kMaxTextBytes;
}

void CheckStorage(const SysStorageReply &reply)
{
    Require(reply.volumes.size() <= reply.volumeCount && reply.volumeCount <= SysInfoReader::kMaxVolumes);
    Require(reply.drives.size() <= SysInfoReader::kMaxDrives);
    for (const SysVolume &volume : reply.volumes) {
        Require(Bounded(volume.name) && Bounded(volume.desc) && Bounded(volume.usedSize));
        const int used = StorageCapUtils::UsedPercentage(volume.usedSize, volume.totalSize);
        Require(used >= 0 && used <= 100);
        Require(!StorageCapUtils::GenCapText(volume.totalSize, 1).isEmpty());
        Require(!StorageCapUtils::GetVolStatusStr(volume.status).isEmpty());
        StorageCapUtils::GenVolName(volume.name);
    }
    for (const SysDrive &drive : reply.drives) {
        Require(drive.temp >= -1000 && drive.temp <= 1000);
        Require(!StorageCapUtils::GenTempText(drive.temp).isEmpty());
        Require(!StorageCapUtils::GetDiskStatusText(drive.status).isEmpty());
    }
}

void CheckInfo(const SysInfoState &state)
{
    Require(state.usb.size() <= SysInfoReader::kMaxDevices &&
            state.esata.size() <= SysInfoReader::kMaxDevices);
    Require(state.sd.size() <= SysInfoReader::kMaxDevices &&
            state.eunits.size() <= SysInfoReader::kMaxDevices);
    Require(state.uptimeSecs >= 0 && state.uptimeSecs <= SysInfoReader::kMaxUptimeSecs);
    const QDateTime now(QDate(2026, 5, 1), QTime(8, 0));
    Require(!SysInfoUtils::BasicRows(state, now, 1000).isEmpty());  // the thermal row at least
    SysInfoUtils::VersionRows(state);
    SysInfoUtils::TimeRows(state);
    Require(!SysInfoUtils::ExtDevRows(state).isEmpty() || !state.usb.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Env &env = Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;

    CheckStorage(SysInfoReader::ReadStorage(value));
    SysInfoState state;
    SysInfoReader::ReadOverview(value, 1000, state);
    CheckInfo(state);
    SysInfoReader::ReadPeriodic(value, 2000, state);
    CheckInfo(state);

    for (bool ok : {true, false}) {
        env.storage->ApplyReply(ok, value);
        Require(env.storage->IsLoadFailed() != ok);
        Require(!(env.storage->GetVolumeTable()->isVisibleTo(env.storage) &&
                  !env.storage->GetAllStorageCapWidget().isEmpty()));
        Require(env.storage->GetVolumeModel()->rowCount() <= SysInfoReader::kMaxVolumes);

        env.info->ApplyOverview(ok, value);
        env.info->ApplyPeriodic(ok, value);
        env.info->SlotUpdateTime();
        // Once an overview succeeded the panels stay; a failure before says so.
        Require(env.info->IsLoading() == env.info->IsLoadFailed());
        Require(env.info->GetModel(SysInfoWidget::PANEL_EXT_DEV)->rowCount() <=
                3 * SysInfoReader::kMaxDevices + 1);
    }
    return 0;
}
