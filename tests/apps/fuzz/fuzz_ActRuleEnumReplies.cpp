// The rule editor's page manager on arbitrary replies: one JSON value handed to every reply
// handler of the enumeration (cameras, I/O modules, access controllers, doors, access rules,
// transaction devices, audio patterns, speaker groups, analytics tasks and groups, presets,
// patrols) under the server id of its "h" member, then to the Save reply and the test-request
// replies; every query runs over what was filed. Its "actions" (the read form of a listed rule's
// actions) are imported into an action field set each, over those caches, and exported again. The
// value is then imported as a rule into the event page (its event entries over the filed
// capability records) and handed to an event field set as a token reply. Nothing may escape, a
// placeholder never shows in a name list, a failed Save always reports, every action export is the
// whole save form with a decimal "actTimeDur", the page keeps one to five field sets whose entries
// are well typed, and a token never breaks out of the URL's query value.
// Its exploration reaches different code from run to run of one commit (the store's web-API and
// JSON threads, or Qt's thread pool, run beside the input), so CI's check only replays its corpus
// (fuzz-check: replay-only).
#include <QApplication>
#include <QSignalSpy>

#include <string>

#include <cstddef>
#include <cstdint>

#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/ActionFieldSet.h"
#include "apps/actionrule/EventFieldSet.h"
#include "apps/actionrule/EventPage.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/audio/AudioPatternInfo.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvMsgWidget.h"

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
    Init();
    // The pages live with their parent: one per input, so that nothing piles up.
    QWidget holder;
    QWidget *parent = &holder;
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
    {
        ActionFieldSet fieldSet(parent, &mgr, 1);
        fieldSet.ResetContent();
        const Json::Value &actions = VTRYJson::MemberOrNull(value, "actions");
        const Json::ArrayIndex count = actions.isArray() ? std::min<Json::ArrayIndex>(actions.size(), 8) : 0;
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            fieldSet.Import(actions[i]);
            fieldSet.UpdateTitleStatus(actions[i]);
            const Json::Value out = fieldSet.Export();
            FuzzSupport::Require(out.isObject() && out.size() == 21);
            const std::string dur = JsonIn(out, "actTimeDur", "x");
            FuzzSupport::Require(dur.find_first_not_of("-0123456789") == std::string::npos);
            fieldSet.IsLocked();
            fieldSet.IsDirty();
        }
        fieldSet.TestSendReqIFTTTCallBack(false, value, Json::Value(), {});
        fieldSet.TestSendReqWebhookCallBack(ok, value, Json::Value(), {});
    }
    // The failed tests' message boxes.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (qobject_cast<BorvMsgWidget *>(widget)) {
            widget->deleteLater();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EventPage *page = mgr.GetEventPage();
    page->Import(value);
    FuzzSupport::Require(page->GetEventFieldSetCount() >= 1 && page->GetEventFieldSetCount() <= 5);
    const Json::Value exported = page->Export();
    for (const Json::Value &entry : exported["events"]) {
        for (const char *member : {"id", "evtSrc", "evtCrvId", "evtDevId", "evtId", "evtTrig"}) {
            FuzzSupport::Require(entry[member].isInt());
        }
        FuzzSupport::Require(entry["evtDevIds"].isString() && entry["evtWebhookToken"].isString());
    }
    page->IsDirty();
    page->IsLocked();
    page->SlotUpdateFldSetTitle(value);
    EventFieldSet *set = page->GetEventFieldSets().first();
    set->GetRefreshTokenCallBack(ok, reply, Json::Value(), {});
    FuzzSupport::Require(set->GetWebhookToken().toUtf8().size() <= 1024);
    const QString url = EventFieldSet::BuildWebhookUrl(QStringLiteral("https://h:1"), set->GetWebhookToken());
    const int at = url.indexOf(QStringLiteral("&token="));
    const QString query = url.mid(at + 7);
    FuzzSupport::Require(at > 0 && !query.contains(QLatin1Char('&')) && !query.contains(QLatin1Char('=')) &&
                         !query.contains(QLatin1Char('+')) && !query.contains(QLatin1Char('#')));
    return 0;
}
