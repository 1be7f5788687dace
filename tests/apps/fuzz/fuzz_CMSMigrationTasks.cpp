// The camera-migration task list as the "Migration" tab reads it, on arbitrary JSON: a
// "MigrationEnum" reply through the task reader (typed members, at most kMaxTasks tasks, texts
// bounded) and each task's cells (state text, tooltip, colour, occupied space, address), then
// the same reply shown by the tab itself and asked whether servers are migrating. Nothing may
// throw, no cell is empty but the address and names, and the tab never shows more rows than
// the reader gives.
#include <QApplication>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/cms/CMSMigrationWidget.h"
#include "apps/cms/MigrateTaskReader.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

CMSMigrationWidget *Tab()
{
    static CMSMigrationWidget *tab = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        return new CMSMigrationWidget(nullptr);
    }();
    return tab;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CMSMigrationWidget *tab = Tab();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value *inner = VTRYJson::FindMember(value, "data");
    const Json::Value &reply = inner ? *inner : value;
    const MigrateTaskPage page = MigrateTaskReader::Read(reply);
    FuzzSupport::Require(page.tasks.size() <= MigrateTaskReader::kMaxTasks);
    for (const MigrateTask &task : page.tasks) {
        FuzzSupport::Require(!MigrateTaskReader::StatusText(task).isEmpty());
        FuzzSupport::Require(MigrateTaskReader::OccupiedValue(task) >= 0);
        FuzzSupport::Require(!MigrateTaskReader::OccupiedText(task).isEmpty());
        FuzzSupport::Require(MigrateTaskReader::StatusColor(task).isValid());
        FuzzSupport::Require(task.name.toUtf8().size() <= MigrateTaskReader::kMaxTextBytes);
        (void)MigrateTaskReader::StatusToolTip(task);
        (void)MigrateTaskReader::IpText(task);
    }
    tab->ApplyEnumReply(true, reply);
    FuzzSupport::Require(tab->GetModel()->rowCount() == page.tasks.size());
    (void)tab->IsMigrating({0, 3, -1});
    return 0;
}
