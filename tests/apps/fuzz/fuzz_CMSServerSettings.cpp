// The settings replies of central management on arbitrary JSON: a managed server's
// "SlavecrvWizard" "Load" reply through the page manager into the information and advanced pages
// of an edit (only an object loads; the password field stays empty and no password is exported
// back), and the host's failover policy ("Failover" "LoadSetting") shown and exported again (ten
// members of their types, the duration a whole number of minutes). Nothing may throw.

#include <cstddef>
#include <cstdint>

#include "apps/cms/CMSFailoverSettingWidget.h"
#include "apps/cms/CMSPageAdv.h"
#include "apps/cms/CMSPageInfo.h"
#include "apps/cms/CMSPageMgr.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvWindow.h"

namespace {

void Init()
{
    static bool done = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value *inner = VTRYJson::FindMember(value, "data");
    const Json::Value &reply = inner ? *inner : value;

    BorvWindow window;
    CMSPageMgr mgr(&window, 0, reply, 3, QStringLiteral("Lobby NVR"));
    CMSPageInfo *info = mgr.GetInfoPage(&window);
    CMSPageAdv *adv = mgr.GetAdvPage(&window);
    mgr.LoadCallback(true, reply, Json::Value(), {});
    FuzzSupport::Require(mgr.IsLoaded() == reply.isObject());
    FuzzSupport::Require(info->GetPasswordEdit()->text().isEmpty());
    Json::Value out(Json::objectValue);
    info->Export(out);
    adv->Export(out);
    FuzzSupport::Require(!out.isMember("adminPasswd") && out["slavecrvPort"].isString());
    mgr.IsCrvExist(0, QStringLiteral("10.0.0.1"), 5000, 5001);
    mgr.GetRecServerNameList(QString());
    mgr.LoadCallback(false, value, Json::Value(), {});
    FuzzSupport::Require(!mgr.IsLoaded());

    CMSFailoverSettingWidget page;
    page.ShowRecord(reply);
    const Json::Value record = page.ExportRecord();
    FuzzSupport::Require(record.size() == 10u && record["disconTm"].isInt() &&
                         record["disconTm"].asInt() % 60 == 0);
    FuzzSupport::Require(!page.IsDirty());
    return 0;
}
