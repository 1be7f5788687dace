// The rule editor's page manager on arbitrary replies, apart from its pages (fuzz_ActRuleEnumReplies
// drives those): one JSON value handed to every reply handler of the enumeration (cameras, I/O
// modules, access controllers, doors, access rules, transaction devices, audio patterns, speaker
// groups, analytics tasks and groups, presets, patrols) under the server id of its "h" member, then
// to the Save reply; every query runs over what was filed. Nothing may escape, a placeholder never
// shows in a name list, the return-position list always ends with its own entry, and a failed Save
// always reports.
#include <QSignalSpy>

#include <cstddef>
#include <cstdint>

#include "apps/actionrule/ActRulePageMgr.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/audio/AudioPatternInfo.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

namespace {

QWidget *Init()
{
    static QWidget *parent = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        qRegisterMetaType<VTRY_WEBAPI_ERR_CODE>("VTRY_WEBAPI_ERR_CODE");
        return new QWidget;
    }();
    return parent;
}

void RequireNoPlaceholder(const ActRuleNameIdList &list)
{
    for (const auto &pair : list) {
        FuzzSupport::Require(pair.second != -1 || !pair.first.isEmpty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QWidget *parent = Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    const int h = JsonIn(value, "h", 0) % 8;
    const QSharedPointer<Destructible> owner(new IdHolder(h));
    const Json::Value &reply = VTRYJson::MemberOrNull(value, "data").isNull() ? value : value["data"];
    const bool ok = JsonIn(value, "success", true);
    ActRulePageMgr mgr(parent, VTRYJson::MemberOrNull(value, "rules"), QStringLiteral("Dock"));
    mgr.CamListBack(ok, reply, Json::Value(), owner);
    mgr.IOModuleBack(ok, reply, Json::Value(), owner);
    mgr.AcsCtrlerBack(ok, reply, Json::Value(), owner);
    mgr.DoorBack(ok, reply, Json::Value(), owner);
    mgr.AcsRuleBack(ok, reply, Json::Value(), owner);
    mgr.PosBack(ok, reply, Json::Value(), owner);
    mgr.LocalAdoPatternBack(ok, reply, Json::Value(), owner);
    mgr.RecAdoPatternBack(ok, reply, Json::Value(), owner);
    mgr.SpeakerGrpBack(ok, reply, Json::Value(), owner);
    mgr.QvaTaskBack(ok, reply, Json::Value(), owner);
    mgr.QvaGrpBack(ok, reply, Json::Value(), owner);
    mgr.PresetBack(ok, reply, Json::Value(), owner);
    mgr.PatrolBack(ok, reply, Json::Value(), owner);

    for (int crvId : {0, h}) {
        for (ActRulePageId page : {ACTRULE_PAGE_EVENT, ACTRULE_PAGE_ACTION, ACTRULE_PAGE_SCHEDULE}) {
            mgr.GetCamNameIdList(crvId, page);
            mgr.GetIOModuleNameIdList(crvId, page);
        }
        RequireNoPlaceholder(mgr.GetDoorNameIdList(crvId));
        RequireNoPlaceholder(mgr.GetAcsCtrlerNameIdList(crvId));
        RequireNoPlaceholder(mgr.GetAcsRuleNameIdList(crvId));
        mgr.GetPosNameIdList(crvId);
        mgr.GetRecIpSpeakerGrpNameIdList(crvId);
        mgr.GetAdoPatternList(crvId);
        const int camId = JsonIn(reply, "cameraId", 0);
        mgr.GetCamPresetList(crvId, camId);
        mgr.GetCamPatrolList(crvId, JsonIn(reply, "camId", 0));
        FuzzSupport::Require(mgr.GetReturnPosList(crvId, camId).last().second == -2);
        AudioPatternInfo info;
        info.id = JsonIn(value, "patternId", 0);
        mgr.GetAdoPatternInfo(crvId, info);
        Json::Value cap;
        mgr.GetCamCap(crvId, camId, cap);
        mgr.HasPresetCap(crvId, camId);
    }
    mgr.GetQvaNameIdList();
    mgr.GetQvaGrpNameIdList();
    mgr.GetSelectedDevTypeCrvIdList(0);
    mgr.GetRuleNameList();
    ActRulePageMgr::LoggableRecord(value);

    QSignalSpy saved(&mgr, &ActRulePageMgr::SigGetSaveCallback);
    mgr.SaveBack(false, value, Json::Value(), {});
    FuzzSupport::Require(saved.count() == 1 && !saved.at(0).at(0).toBool());
    return 0;
}
