/*
 * Collects from the servers the records an action rule can refer to, caches them per server id and
 * hands them to the rule's pages as name and id lists. EnumData sends the first batch, phase two
 * adds presets and patrols, and SigEnumDataDone marks the end; the other Enum calls refill the
 * same caches on demand. The pages are created on first use and together hold the rule being
 * edited. Saving starts in PreSave, which may first ask about notifications, and ends in
 * SendSaveWebapi, which exports the pages again and moves the secrets aside before sending.
 */
#include "apps/actionrule/ActRulePageMgr.h"

#include <QWidget>

#include <algorithm>

#include "apps/actionrule/InfoPage.h"
#include "apps/actionrule/InfoWizardPage.h"
#include "apps/actionrule/RecServiceMap.h"
#include "apps/actionrule/ActionWizardPage.h"
#include "apps/actionrule/ScheduleWizardPage.h"
#include "apps/actionrule/ActionFieldSet.h"
#include "apps/actionrule/ActionPage.h"
#include "apps/actionrule/EventFieldSet.h"
#include "apps/actionrule/EventPage.h"
#include "apps/actionrule/EventWizardPage.h"
#include "apps/actionrule/SchedulePage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppDefs.h"
#include "player/audio/AudioPatternInfo.h"
#include "player/audio/AudioPatternUtils.h"
#include "skin/Skin.h"
#include "store/BorvIpSpeakerGrpInfo.h"
#include "store/BorvIpSpeakerInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/WidgetUtils.h"
#include "widget/window/WindowLookups.h"
#include "widget/analytics/VAUtils.h"

namespace ActRulePageMgrFile {
// The signature shared by the reply handlers: success flag, reply data, the request's parameters,
// and the owner object that was sent along with the request.
typedef void (ActRulePageMgr::*Handler)(bool, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>);

const char kAcs[] = "BORV.Vantory.AxisAcsCtrler";
// An action with this id makes PreSave ask for the notification service's status before it lets
// the save go on.
const int kNotifyActId = 22;

QSharedPointer<BorvWebApiCallback> Cb(ActRulePageMgr *mgr, Handler handler)
{
    return QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ActRulePageMgr>(mgr, handler));
}

// Tags a request with the server id its reply belongs to; OwnerCrvId reads it back in the handler.
// One handler serves requests to several servers, whose replies can arrive in any order, so the id
// has to travel with the request.
QSharedPointer<Destructible> Holder(int crvId)
{
    return QSharedPointer<Destructible>(new IdHolder(crvId));
}

// Returns the request id, which a compounder needs to wait for the reply. The list of secret
// member names is passed empty here, so a request that carries a password, key or token goes
// through SendWebApi directly, as the save and the two test requests do.
int Send(const char *api, const char *method, int version, int serverId, const Json::Value &params,
         QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> callback)
{
    return SendWebApi(QString::fromLatin1(api), QString::fromLatin1(method), version, serverId, params, owner,
                      callback, QList<std::string>(), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// The owner goes into the parameters because callers send this to the window's server, whichever
// server's cameras they want.
Json::Value CamListParams(int ownerCrvId)
{
    Json::Value params(Json::objectValue);
    params["blServerChecked"] = true;
    params["ownerCrvId"] = ownerCrvId;
    params["blIncludeDeletedCam"] = false;
    return params;
}

// The array member of a reply, or an empty array.
const Json::Value &ArrayOf(const Json::Value &data, const char *key)
{
    // Static, so that the returned reference stays valid after the call. In the other case the
    // reference points into data, so the caller must keep data alive while it walks the array;
    // that is why exported pages are first stored in a local.
    static const Json::Value kEmpty(Json::arrayValue);
    const Json::Value *member = VTRYJson::FindMember(data, key);
    return member && member->isArray() ? *member : kEmpty;
}

// Caps how much of a reply is filed: entries from kMaxRecords onwards are ignored, however long
// the server's array is.
Json::ArrayIndex Bounded(const Json::Value &array)
{
    return std::min<Json::ArrayIndex>(array.size(), ActRulePageMgr::kMaxRecords);
}

// The id of a door, controller or access-rule record that can be listed: an object with an
// integer "id" of 0 or more and a name. Any other record is left out; filed under its default
// id it would show as a nameless entry, or as the placeholder -1 that stands for "none".
bool ListableId(const Json::Value &record, int &id)
{
    // The default -1 makes a record without an id fail the test below, while id 0 with a name
    // passes. The output is written even when the result is false, so callers use it only after
    // true.
    id = JsonIn(record, "id", -1);
    return id >= 0 && !JsonIn(record, "name", "").empty();
}

// The lens actions of an action list: camera actions 5 to 8.
bool IsLensAction(const Json::Value &action)
{
    const int id = JsonIn(action, "actId", 0);
    // A missing source reads as -1 and so does not pass for source 0, the cameras.
    return JsonIn(action, "actSrc", -1) == 0 && id >= 5 && id <= 8;
}

// The value with the named members of every element of the named arrays left out.
void DropMembers(Json::Value &record, const char *array, const char *const *names, int count)
{
    // Indexing a mutable Json object inserts a null member when the name is absent, and a value of
    // another kind cannot be indexed by name, hence the object test. LoggableRecord passes in a
    // copy, so such an insertion does not reach the record that is saved.
    Json::Value *list = record.isObject() ? &record[array] : nullptr;
    if (!list || !list->isArray()) {
        return;
    }
    for (Json::Value &entry : *list) {
        if (!entry.isObject()) {
            continue;
        }
        for (int i = 0; i < count; ++i) {
            entry.removeMember(names[i]);
        }
    }
}
}  // namespace ActRulePageMgrFile


// Anything but an array becomes an empty array, so the loops over the rule list need no check of
// their own. An empty rule name means that no existing rule is loaded: the enumeration then looks
// at server 0 and the first camera instead of the rule's devices.
ActRulePageMgr::ActRulePageMgr(QWidget *parent, const Json::Value &ruleList, QString ruleName)
    : QObject(parent), m_parent(parent), m_ruleName(std::move(ruleName)),
      m_ruleList(ruleList.isArray() ? ruleList : Json::Value(Json::arrayValue))
{
}

ActRulePageMgr::~ActRulePageMgr() = default;

int ActRulePageMgr::GetAppCrvId() const
{
    // The :: is needed because inside the class the bare name means this method, which takes no
    // argument. Without a parent the result is 0, the same value as for the local server.
    return m_parent ? ::GetAppCrvId(m_parent) : 0;
}

// ---- pages ------------------------------------------------------------------------------------

InfoPage *ActRulePageMgr::GetInfoPage()
{
    // Kept after the first call, so the import, the dirty check, the export and the wizard side
    // all reach one and the same page.
    if (!m_info) {
        m_info = new InfoPage(m_parent, this);
    }
    return m_info;
}

EventPage *ActRulePageMgr::GetEventPage()
{
    if (!m_event) {
        m_event = new EventPage(m_parent, this);
        // Connected where the page is created, so the connection exists once however often the
        // getter is called. A changed event can change what the schedule may hold, so the slot
        // recomputes it.
        connect(m_event, &EventPage::SigEventChanged, this, &ActRulePageMgr::SlotUpdateSchedule);
    }
    return m_event;
}

ActionPage *ActRulePageMgr::GetActionPage()
{
    if (!m_action) {
        m_action = new ActionPage(m_parent, this);
        // These connections are made together with the page, so a signal emitted before the first
        // call of this getter does not reach it. The first two carry rule type changes and newly
        // arrived audio patterns to the page; the third brings its changes back for the schedule.
        connect(this, &ActRulePageMgr::SigRuleTypeChanged, m_action, &ActionPage::SlotRuleTypeChanged);
        connect(this, &ActRulePageMgr::SigEnumRecAdoPatternDone, m_action, &ActionPage::SlotResetInvalidCmbAdoPattern);
        connect(m_action, &ActionPage::SigActionChanged, this, &ActRulePageMgr::SlotUpdateSchedule);
    }
    return m_action;
}

SchedulePage *ActRulePageMgr::GetSchedulePage()
{
    if (!m_schedule) {
        m_schedule = new SchedulePage(m_parent, this);
    }
    return m_schedule;
}

// Unlike the getters above, this makes a new page at every call, with m_parent as parent; a caller
// that wants the same page again has to keep the pointer. An id outside the four cases gives null.
BorvWizardPage *ActRulePageMgr::GetWizardPage(ActRulePageId id)
{
    switch (id) {
        case ACTRULE_PAGE_INFO:
            return new InfoWizardPage(m_parent, this);
        case ACTRULE_PAGE_EVENT:
            return new EventWizardPage(m_parent, this);
        case ACTRULE_PAGE_ACTION:
            return new ActionWizardPage(m_parent, this);
        case ACTRULE_PAGE_SCHEDULE:
            return new ScheduleWizardPage(m_parent, this);
    }
    return nullptr;
}

void ActRulePageMgr::InitRemainPage()
{
    // The info page is left out here. The getters create the three pages if they do not exist yet,
    // so this also sets up their connections before Init runs.
    GetEventPage()->Init();
    GetActionPage()->Init();
    GetSchedulePage()->Init();
}

void ActRulePageMgr::ResetContent()
{
    GetInfoPage()->ResetContent();
    GetEventPage()->ResetContent();
    GetActionPage()->ResetContent();
    GetSchedulePage()->ResetContent();
}

void ActRulePageMgr::SetUserInput(const Json::Value &rule)
{
    // Set before the imports, because a page that reports a change during its import runs
    // SlotUpdateSchedule. That slot skips the rule with this id; with a stale id the rule's own
    // schedule would count as taken by another rule.
    m_multiRuleId = JsonIn(rule, "multiRuleId", -1);
    // The info page comes first since SlotUpdateSchedule reads the rule type from it, and the
    // later imports can trigger that slot.
    GetInfoPage()->Import(rule);
    GetEventPage()->Import(rule);
    GetActionPage()->Import(rule);
    GetSchedulePage()->Import(rule);
}

bool ActRulePageMgr::IsDirty()
{
    // The four answers are taken before they are combined, so no page is skipped by
    // short-circuiting and the journal line shows which of them is dirty.
    const bool info = GetInfoPage()->IsDirty();
    const bool event = GetEventPage()->IsDirty();
    const bool action = GetActionPage()->IsDirty();
    const bool schedule = GetSchedulePage()->IsDirty();
    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG3, "Info:%d Event:%d Action:%d Schedule:%d", info, event, action,
             schedule);
    return info || event || action || schedule;
}

bool ActRulePageMgr::IsLocked()
{
    // One locked page is enough to lock the whole rule; all four are asked so that the journal
    // names the cause.
    const bool info = GetInfoPage()->IsLocked();
    const bool event = GetEventPage()->IsLocked();
    const bool action = GetActionPage()->IsLocked();
    const bool schedule = GetSchedulePage()->IsLocked();
    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG3, "Info:%d Event:%d Action:%d Schedule:%d", info, event, action,
             schedule);
    return info || event || action || schedule;
}

Json::Value ActRulePageMgr::FindRule(const QString &name) const
{
    // The comparison is exact and case-sensitive, and the first match wins. No match gives a null
    // value, which ArrayOf turns into empty lists, so callers can walk the events and actions
    // without testing for it.
    const std::string wanted = name.toStdString();
    for (const Json::Value &rule : m_ruleList) {
        if (rule.isObject() && JsonIn(rule, "name", "") == wanted) {
            return rule;
        }
    }
    return Json::Value();
}

// ---- server lists and add-on services ---------------------------------------------------------

bool ActRulePageMgr::IsAppCrvServiceEnabled(ADDON_SERVICE service) const
{
    // For the local server the answer comes from the global application status, for another one
    // from the service map stored in the application window. When the window, the store or the
    // status is missing the answer is false, and EnumData then leaves out the requests that depend
    // on the service.
    const int app = GetAppCrvId();
    if (app == 0) {
        BorvAppsStatus *status = GlobalStore::GetAppsStatus();
        return status && status->IsServiceEnabled(service);
    }
    BorvAppWindow *window = m_parent ? GetAppWindow(m_parent) : nullptr;
    if (!window) {
        return false;
    }
    auto *map = qobject_cast<RecServiceMap *>(window->GetStore(QString::fromLatin1(RecServiceMap::StoreName())));
    return map && map->IsEnabled(service);
}

QList<int> ActRulePageMgr::GetSelectedDevTypeCrvIdList(int src) const
{
    // The list starts with 0 and gains one id for each event and action of the given source,
    // without removing repeats: a rule with an event and an action on server 3 gives 0, 3, 3. A 0
    // can also come from the rule itself, so callers that want other servers test every element.
    QList<int> ids{0};
    if (m_ruleName.isEmpty()) {
        return ids;
    }
    const Json::Value rule = FindRule(m_ruleName);
    for (const Json::Value &event : ActRulePageMgrFile::ArrayOf(rule, "events")) {
        if (JsonIn(event, "evtSrc", -1) == src) {
            ids << JsonIn(event, "evtCrvId", -1);
        }
    }
    for (const Json::Value &action : ActRulePageMgrFile::ArrayOf(rule, "actions")) {
        if (JsonIn(action, "actSrc", -1) == src) {
            ids << JsonIn(action, "actCrvId", -1);
        }
    }
    return ids;
}

QList<int> ActRulePageMgr::GetRecCrvIdList()
{
    QList<int> ids;
    BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers) {
        return ids;
    }
    const QMap<int, BorvServerInfo> map = servers->GetRecServMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        // Only servers whose slave mode is 0 are listed, and those are the ones EnumData asks for
        // audio patterns.
        if (it.value().GetSlaveMode() == 0) {
            ids << it.key();
        }
    }
    return ids;
}

// ---- enumeration ------------------------------------------------------------------------------

void ActRulePageMgr::EnumData()
{
    const int app = GetAppCrvId();
    // Reports also when one of its requests is aborted: phase two must start in every case.
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotEnumDataPhase2()), true);
    // Collects the ids of all requests of this phase for the compounder at the end. A new request
    // whose data phase two or the pages rely on must add its id here, or SlotEnumDataPhase2 may
    // run before its reply. Phase two itself needs the cameras and the id map that CamListBack
    // fills.
    QList<int> ids;
    for (int crvId : GetSelectedDevTypeCrvIdList(0)) {
        ids << ActRulePageMgrFile::Send("BORV.Vantory.Camera", "List", 1, app, ActRulePageMgrFile::CamListParams(crvId), ActRulePageMgrFile::Holder(crvId),
                    ActRulePageMgrFile::Cb(this, &ActRulePageMgr::CamListBack));
    }
    for (int crvId : GetRecCrvIdList()) {
        // Unlike the camera lists, which come from the window's server, patterns are asked of each
        // server directly. The returned id joins this group.
        ids << EnumRecAdoPatternData(crvId);
    }
    // Goes to the window's server, whose patterns are filed under 0 whatever its id is.
    ids << ActRulePageMgrFile::Send("BORV.Vantory.AudioPattern", "List", 1, app, Json::Value(), QSharedPointer<Destructible>(),
                ActRulePageMgrFile::Cb(this, &ActRulePageMgr::LocalAdoPatternBack));
    if (IsAppCrvServiceEnabled(ADDON_SERVICE(16))) {
        ids << ActRulePageMgrFile::Send("BORV.Vantory.IOModule", "Enum", 1, app, Json::Value(), QSharedPointer<Destructible>(),
                    ActRulePageMgrFile::Cb(this, &ActRulePageMgr::IOModuleBack));
    }
    if (IsAppCrvServiceEnabled(ADDON_SERVICE(5))) {
        // The window's own server files its devices under 0, whichever server it works on.
        SendAcsCtrlerDoor(app, 0, ids);
        for (int crvId : GetSelectedDevTypeCrvIdList(2)) {
            // Server 0 was covered by the call above. With the window on server 5 and a rule door
            // on server 3, the first call asks server 5 and files under 0, and this one asks
            // server 3 and files under 3.
            if (crvId != 0) {
                SendAcsCtrlerDoor(crvId, crvId, ids);
            }
        }
    }
    if (IsAppCrvServiceEnabled(ADDON_SERVICE(7))) {
        Json::Value params(Json::objectValue);
        // Appending to the member that the index has just created as null turns it into an array
        // with this one id.
        params["filterCrvIds"].append(app);
        ids << ActRulePageMgrFile::Send("BORV.Vantory.Transactions.Device", "Enum", 1, app, params, QSharedPointer<Destructible>(),
                    ActRulePageMgrFile::Cb(this, &ActRulePageMgr::PosBack));
    }
    for (int crvId : GetSelectedDevTypeCrvIdList(10)) {
        // Other servers' groups have to be requested, while GetIpSpeakerGrpNameIdList reads its
        // groups from the local source list without a request.
        if (crvId != 0) {
            ids << ActRulePageMgrFile::Send("BORV.Vantory.IPSpeaker.Group", "Enum", 1, crvId, Json::Value(), ActRulePageMgrFile::Holder(crvId),
                        ActRulePageMgrFile::Cb(this, &ActRulePageMgr::SpeakerGrpBack));
        }
    }
    if (AppUtils::IsCrvHasQva(app)) {
        if (app != 0) {
            ids << ActRulePageMgrFile::Send("BORV.Vantory.IVA", "ListTask", 1, app, Json::Value(), QSharedPointer<Destructible>(),
                        ActRulePageMgrFile::Cb(this, &ActRulePageMgr::QvaTaskBack));
        } else if (BorvIvaInfo *iva = GlobalStore::GetIvaInfo()) {
            // On the local server the tasks are already in the global store, so they are copied at
            // once and add no request id. The task groups are requested in both cases.
            const QMap<int, IvaTaskData> tasks = iva->GetTaskMap();
            for (auto it = tasks.begin(); it != tasks.end(); ++it) {
                m_qvaTasks[it.key()] = it.value().task;
            }
        }
        ids << ActRulePageMgrFile::Send("BORV.Vantory.IVA.TaskGroup", "List", 1, app, Json::Value(), QSharedPointer<Destructible>(),
                    ActRulePageMgrFile::Cb(this, &ActRulePageMgr::QvaGrpBack));
    }
    // Handed over last and in one go, so that the group covers every request sent above.
    group->AddReq(ids);
}

// The server asked and the cache key are separate parameters because they differ for the window's
// own server, which is filed under 0. The three requests fill three independent caches, and each
// handler leaves a placeholder when it gets nothing to list.
void ActRulePageMgr::SendAcsCtrlerDoor(int crvId, int owner, QList<int> &ids)
{
    ids << ActRulePageMgrFile::Send(ActRulePageMgrFile::kAcs, "Enum", 1, crvId, Json::Value(), ActRulePageMgrFile::Holder(owner), ActRulePageMgrFile::Cb(this, &ActRulePageMgr::AcsCtrlerBack));
    ids << ActRulePageMgrFile::Send(ActRulePageMgrFile::kAcs, "ListDoor", 1, crvId, Json::Value(), ActRulePageMgrFile::Holder(owner), ActRulePageMgrFile::Cb(this, &ActRulePageMgr::DoorBack));
    ids << ActRulePageMgrFile::Send(ActRulePageMgrFile::kAcs, "EnumAccessRule", 1, crvId, Json::Value(), ActRulePageMgrFile::Holder(owner),
                ActRulePageMgrFile::Cb(this, &ActRulePageMgr::AcsRuleBack));
}

void ActRulePageMgr::SlotEnumDataPhase2()
{
    if (!m_ruleName.isEmpty()) {
        const Json::Value rule = FindRule(m_ruleName);
        for (const Json::Value &action : ActRulePageMgrFile::ArrayOf(rule, "actions")) {
            if (JsonIn(action, "actSrc", -1) != 0) {
                continue;
            }
            // The action names a remote camera by its id on the window's server, while the preset
            // cache goes by the id on the camera's own server, so the id is translated first. This
            // relies on the camera lists of phase one.
            int devId = JsonIn(action, "actDevId", -1);
            const int crvId = JsonIn(action, "actCrvId", -1);
            if (crvId != 0) {
                devId = GetRemoteCamCapId(devId);
            }
            EnumPresetPatrol(crvId, devId);
        }
        // Groups are under way, and each one ends in SlotEnumPresetPatrolDone. With two camera
        // actions the count is 2; the first group brings it to 1 and the second to 0, which emits
        // SigEnumDataDone.
        if (m_pending != 0) {
            return;
        }
        // The rule has no camera action, so nothing will call the slot. Setting the count to 1 and
        // calling it directly takes it from 1 to 0 and reports the end of loading all the same.
        m_pending = 1;
        SlotEnumPresetPatrolDone();
        return;
    }
    // Without a rule name the presets of the first cached camera are loaded, if it has any. The
    // inner test is needed because FileCameras creates an empty entry for a server without
    // cameras.
    if (!m_cams.isEmpty() && !m_cams.first().isEmpty()) {
        const Json::Value &camera = m_cams.first().first();
        if (JsonIn(camera, "presetNum", 0) > 0) {
            EnumPresetPatrol(0, JsonIn(camera, "id", 0));
            return;
        }
    }
    // Nothing to load: one step up and one step down through the slot still emits SigEnumDataDone.
    ++m_pending;
    SlotEnumPresetPatrolDone();
}

void ActRulePageMgr::SlotEnumPresetPatrolDone()
{
    // The count before the decrement decides: going from 1 to 0 means that the last open group has
    // finished. This also holds for a later load through EnumPresetPatrol, so receivers of
    // SigEnumDataDone can get it more than once. A call at 0 is clamped and does not emit it,
    // whereas SigEnumPresetPatrolDone goes out for every finished group.
    const int was = m_pending;
    --m_pending;
    if (m_pending < 0) {
        m_pending = 0;
    }
    if (was == 1) {
        emit SigEnumDataDone();
    }
    emit SigEnumPresetPatrolDone();
}

void ActRulePageMgr::SlotEnumRecAcsCtrlerDoorDone()
{
    emit SigEnumRecAcsCtrlerDoorDone();
}

void ActRulePageMgr::EnumRecCamCap(int crvId)
{
    emit SigCheckMask();
    // The window's server is asked for the cameras of crvId. The reply goes to RecCamListBack,
    // which files it like the first load and then signals the waiting page.
    ActRulePageMgrFile::Send("BORV.Vantory.Camera", "List", 1, GetAppCrvId(), ActRulePageMgrFile::CamListParams(crvId), ActRulePageMgrFile::Holder(crvId),
         ActRulePageMgrFile::Cb(this, &ActRulePageMgr::RecCamListBack));
}

void ActRulePageMgr::EnumRecAcsCtrlerDoor(int crvId)
{
    emit SigCheckMask();
    // The three replies are grouped so that SigEnumRecAcsCtrlerDoorDone comes once, after all of
    // them, when controllers, doors and access rules can be listed together. Here the server asked
    // and the cache key are the same id.
    BorvWebApiCompounder *group =
        BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotEnumRecAcsCtrlerDoorDone()), true);
    QList<int> ids;
    ids << ActRulePageMgrFile::Send(ActRulePageMgrFile::kAcs, "Enum", 1, crvId, Json::Value(), ActRulePageMgrFile::Holder(crvId), ActRulePageMgrFile::Cb(this, &ActRulePageMgr::AcsCtrlerBack));
    ids << ActRulePageMgrFile::Send(ActRulePageMgrFile::kAcs, "ListDoor", 1, crvId, Json::Value(), ActRulePageMgrFile::Holder(crvId), ActRulePageMgrFile::Cb(this, &ActRulePageMgr::DoorBack));
    ids << ActRulePageMgrFile::Send(ActRulePageMgrFile::kAcs, "EnumAccessRule", 1, crvId, Json::Value(), ActRulePageMgrFile::Holder(crvId),
                ActRulePageMgrFile::Cb(this, &ActRulePageMgr::AcsRuleBack));
    group->AddReq(ids);
}

void ActRulePageMgr::EnumRecIpSpeakerGrp(int crvId)
{
    emit SigCheckMask();
    // A single request needs no group: SpeakerGrpBack emits the done signal itself, on failure
    // too.
    ActRulePageMgrFile::Send("BORV.Vantory.IPSpeaker.Group", "Enum", 1, crvId, Json::Value(), ActRulePageMgrFile::Holder(crvId),
         ActRulePageMgrFile::Cb(this, &ActRulePageMgr::SpeakerGrpBack));
}

// Returns the request id so that EnumData can add it to its group; the reply's own signal also
// goes out, once per server.
int ActRulePageMgr::EnumRecAdoPatternData(int crvId)
{
    emit SigCheckMask();
    return ActRulePageMgrFile::Send("BORV.Vantory.AudioPattern", "List", 1, crvId, Json::Value(), ActRulePageMgrFile::Holder(crvId),
                ActRulePageMgrFile::Cb(this, &ActRulePageMgr::RecAdoPatternBack));
}

void ActRulePageMgr::EnumPresetPatrol(int crvId, int camId)
{
    // Counted before the requests go out; the group's slot takes the step back. Each call must
    // lead to exactly one run of SlotEnumPresetPatrolDone, or the count would not return to 0.
    ++m_pending;
    emit SigCheckMask();
    const int app = GetAppCrvId();
    // A window on another server sends everything through that server; a local window asks the
    // camera's server directly. With the window on 0 and crvId 3 the requests go to 3, with the
    // window on 5 they go to 5, and both times the replies are filed under 3.
    const int target = app != 0 ? app : crvId;
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotEnumPresetPatrolDone()), true);
    // The two requests name the camera differently, "cameraId" and "camId", and their replies are
    // read back under the same two names. PresetBack and PatrolBack use that member as the cache
    // key.
    Json::Value preset(Json::objectValue);
    preset["cameraId"] = camId;
    Json::Value patrol(Json::objectValue);
    patrol["camId"] = camId;
    QList<int> ids;
    ids << ActRulePageMgrFile::Send("BORV.Vantory.PTZ", "ListPreset", 4, target, preset, ActRulePageMgrFile::Holder(crvId),
                ActRulePageMgrFile::Cb(this, &ActRulePageMgr::PresetBack));
    ids << ActRulePageMgrFile::Send("BORV.Vantory.PTZ.Patrol", "EnumPartial", 1, target, patrol, ActRulePageMgrFile::Holder(crvId),
                ActRulePageMgrFile::Cb(this, &ActRulePageMgr::PatrolBack));
    group->AddReq(ids);
}

// ---- reply filing -----------------------------------------------------------------------------

int ActRulePageMgr::OwnerCrvId(const QSharedPointer<Destructible> &owner)
{
    // A request sent without an owner has a null pointer here; the cast then gives null and the
    // result is 0, the key of the window's own server.
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    return holder ? holder->GetId() : 0;
}

void ActRulePageMgr::FilePlaceholder(RecordCache &cache, int h)
{
    // The key -1 cannot collide with a real record, because ListableId accepts ids from 0 up. The
    // placeholder is not removed when a later load succeeds, so it can stand beside real records;
    // NamesById therefore skips that key.
    Json::Value placeholder(Json::objectValue);
    placeholder["id"] = -1;
    cache[h][-1] = placeholder;
}

void ActRulePageMgr::FileCameras(const Json::Value &data, int h)
{
    const Json::Value &cameras = ActRulePageMgrFile::ArrayOf(data, "cameras");
    if (cameras.empty()) {
        // Indexing creates an empty entry, so the cache shows that this server was loaded and has
        // no cameras. This is the one place that uses h, since the records below name their owner
        // themselves.
        m_cams[h];
        return;
    }
    for (Json::ArrayIndex i = 0; i < ActRulePageMgrFile::Bounded(cameras); ++i) {
        const Json::Value &camera = cameras[i];
        if (!camera.isObject()) {
            continue;
        }
        const int owner = JsonIn(camera, "ownerCrvId", 0);
        const int id = JsonIn(camera, "id", 0);
        const int remote = JsonIn(camera, "camIdOnRecServer", 0);
        // Remote cameras are keyed by their id on their own server, local ones by their plain id.
        // A camera with id 12, owner 3 and remote id 4 is stored under server 3, key 4, and the
        // map below turns 12 into 4, which GetRemoteCamCapId gives back.
        m_cams[owner][owner != 0 ? remote : id] = camera;
        m_camIdMap[id] = remote;
    }
}

void ActRulePageMgr::CamListBack(bool ok, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible> owner)
{
    if (!ok) {
        // A failed load leaves what earlier replies filed, and phase two starts regardless because
        // the group also reports in that case.
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_WARNING, "Failed to get cam cap");
        return;
    }
    FileCameras(data, OwnerCrvId(owner));
}

void ActRulePageMgr::RecCamListBack(bool ok, const Json::Value &data, const Json::Value &params,
                                    QSharedPointer<Destructible> owner)
{
    // Filed first, then signalled, so the page finds the cameras when it reacts. The signal also
    // follows a failed reply, so a waiting page is not left hanging.
    CamListBack(ok, data, params, owner);
    emit SigEnumRecCamCapDone();
}

void ActRulePageMgr::IOModuleBack(bool ok, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_WARNING, "Failed to get IOModule cap");
        return;
    }
    const Json::Value &modules = ActRulePageMgrFile::ArrayOf(data, "modules");
    for (Json::ArrayIndex i = 0; i < ActRulePageMgrFile::Bounded(modules); ++i) {
        const Json::Value &module = modules[i];
        if (!module.isObject()) {
            continue;
        }
        const int owner = JsonIn(module, "owner_crv_id", 0);
        const int id = JsonIn(module, "id", 0);
        const int remote = JsonIn(module, "id_on_rec_server", 0);
        // The same key rule as for cameras: id 20 with owner 3 and remote id 6 is stored under
        // server 3, key 6, and the id map turns 20 into 6.
        m_ioModules[owner][owner != 0 ? remote : id] = module;
        m_ioModuleIdMap[id] = remote;
    }
}

void ActRulePageMgr::AcsCtrlerBack(bool ok, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible> owner)
{
    const int h = OwnerCrvId(owner);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_WARNING, "Failed to get Access controler");
        FilePlaceholder(m_acsCtrlers, h);
        return;
    }
    const int total = JsonIn(data, "total", 0);
    const Json::Value &list = ActRulePageMgrFile::ArrayOf(data, "data");
    // The number read is the smallest of the reported total, the array's size and kMaxRecords: a
    // total of 2 with 5 entries files 2. A missing or negative total counts as 0, since converting
    // a negative one to the unsigned index type would give a huge number.
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(total > 0 ? Json::ArrayIndex(total) : 0, ActRulePageMgrFile::Bounded(list));
    bool filed = false;
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        int id = 0;
        if (ActRulePageMgrFile::ListableId(list[i], id)) {
            m_acsCtrlers[h][id] = list[i];
            filed = true;
        }
    }
    // Also covers a successful reply whose records were all rejected by ListableId, not just an
    // empty one.
    if (!filed) {
        FilePlaceholder(m_acsCtrlers, h);
    }
}

void ActRulePageMgr::DoorBack(bool ok, const Json::Value &data, const Json::Value &,
                              QSharedPointer<Destructible> owner)
{
    const int h = OwnerCrvId(owner);
    bool filed = false;
    // This reply is itself the array, not an object with a "data" member as for controllers and
    // access rules. A failure and a reply of another shape both end at the placeholder.
    if (ok && data.isArray()) {
        for (Json::ArrayIndex i = 0; i < ActRulePageMgrFile::Bounded(data); ++i) {
            int id = 0;
            if (ActRulePageMgrFile::ListableId(data[i], id)) {
                m_doors[h][id] = data[i];
                filed = true;
            }
        }
    }
    if (!filed) {
        FilePlaceholder(m_doors, h);
    }
}

void ActRulePageMgr::AcsRuleBack(bool ok, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible> owner)
{
    const int h = OwnerCrvId(owner);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_WARNING, "Failed to get Access rule");
    }
    bool filed = false;
    // On failure the null value yields ArrayOf's static empty array, so the loop does nothing and
    // the placeholder is filed by the same path as for an empty list. Neither branch refers to the
    // temporary.
    const Json::Value &list = ok ? ActRulePageMgrFile::ArrayOf(data, "data") : ActRulePageMgrFile::ArrayOf(Json::Value(), "data");
    for (Json::ArrayIndex i = 0; i < ActRulePageMgrFile::Bounded(list); ++i) {
        int id = 0;
        if (ActRulePageMgrFile::ListableId(list[i], id)) {
            m_acsRules[h][id] = list[i];
            filed = true;
        }
    }
    if (!filed) {
        FilePlaceholder(m_acsRules, h);
    }
}

void ActRulePageMgr::PosBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // Cleared before the result is looked at, so a failed load leaves no devices, unlike the other
    // handlers here, which keep what they had.
    m_pos.clear();
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_ALARM, "Load Pos Data failed");
        return;
    }
    const Json::Value &list = ActRulePageMgrFile::ArrayOf(data, "data");
    for (Json::ArrayIndex i = 0; i < ActRulePageMgrFile::Bounded(list); ++i) {
        const Json::Value &device = list[i];
        if (!device.isObject()) {
            continue;
        }
        const int crvId = JsonIn(device, "crv_id", 0);
        // Remote devices go by their id on the recording server: crv_id 3 with id_on_rec_server 7
        // is stored under server 3, key 7. GetPosNameIdList returns this key as the id.
        m_pos[crvId][crvId != 0 ? JsonIn(device, "id_on_rec_server", 0) : JsonIn(device, "id", 0)] = device;
    }
}

void ActRulePageMgr::LocalAdoPatternBack(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_WARNING, "Failed to get audio pattern");
        return;
    }
    // Replaces the whole list. After a failed first load there is no entry for 0, which
    // GetAdoPatternList reports in the journal.
    m_adoPatterns[0] = ActRulePageMgrFile::ArrayOf(data, "audioPattern");
}

void ActRulePageMgr::RecAdoPatternBack(bool ok, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible> owner)
{
    const int h = OwnerCrvId(owner);
    if (ok) {
        m_adoPatterns[h] = ActRulePageMgrFile::ArrayOf(data, "audioPattern");
    } else {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_WARNING, "Failed to get audio pattern, CrvId:%d", h);
    }
    // Emitted on failure as well; the action page is connected to it and so hears about every
    // server's reply.
    emit SigEnumRecAdoPatternDone();
}

void ActRulePageMgr::SpeakerGrpBack(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible> owner)
{
    if (ok) {
        const Json::Value *groups = VTRYJson::FindMember(data, "ipSpeakerGrps");
        // Searched directly and not through ArrayOf, so that a reply without the array leaves the
        // cached groups alone instead of replacing them with an empty list.
        if (groups && groups->isArray()) {
            m_speakerGrps[OwnerCrvId(owner)] = *groups;
        }
    } else {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_WARNING, "Failed to rec ip speaker");
    }
    emit SigEnumRecIpSpeakerGrpDone();
}

void ActRulePageMgr::QvaTaskBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_WARNING, "Failed to rec qva list");
        return;
    }
    const Json::Value &tasks = ActRulePageMgrFile::ArrayOf(data, "task");
    for (Json::ArrayIndex i = 0; i < ActRulePageMgrFile::Bounded(tasks); ++i) {
        if (tasks[i].isObject()) {
            // Tasks are added or replaced by id; those filed earlier and absent from this reply
            // stay.
            m_qvaTasks[JsonIn(tasks[i], "id", 0)] = tasks[i];
        }
    }
}

void ActRulePageMgr::QvaGrpBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_WARNING, "Failed to list qva froup");
        return;
    }
    const Json::Value &groups = ActRulePageMgrFile::ArrayOf(data, "groups");
    for (Json::ArrayIndex i = 0; i < ActRulePageMgrFile::Bounded(groups); ++i) {
        if (groups[i].isObject()) {
            m_qvaGrps[JsonIn(groups[i], "id", 0)] = groups[i];
        }
    }
}

void ActRulePageMgr::PresetBack(bool ok, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible> owner)
{
    if (ok) {
        // The camera comes from the reply, the server from the request's owner. An empty preset
        // list still creates an entry, which is what HasPresetPatrolCache looks for; a failed
        // request creates none.
        m_presets[OwnerCrvId(owner)][JsonIn(data, "cameraId", 0)] = ActRulePageMgrFile::ArrayOf(data, "presets");
    }
}

void ActRulePageMgr::PatrolBack(bool ok, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible> owner)
{
    if (ok) {
        m_patrols[OwnerCrvId(owner)][JsonIn(data, "camId", 0)] = ActRulePageMgrFile::ArrayOf(data, "patrol");
    }
}

// ---- queries ----------------------------------------------------------------------------------

ActRuleNameIdList ActRulePageMgr::GetCamNameIdList(int crvId, ActRulePageId page) const
{
    ActRuleNameIdList out;
    const auto cache = m_cams.constFind(crvId);
    if (cache == m_cams.constEnd()) {
        return out;
    }
    for (const Json::Value &camera : *cache) {
        // The action page works with ids of the window's server, the other pages with ids on the
        // camera's own server. For the camera with id 12, owner 3 and remote id 4, the action page
        // gets 12 and the event page gets 4. Local cameras give the same id on every page.
        int id = JsonIn(camera, "id", 0);
        if (page != ACTRULE_PAGE_ACTION && JsonIn(camera, "ownerCrvId", 0) != 0) {
            id = JsonIn(camera, "camIdOnRecServer", 0);
        }
        out << qMakePair(QString::fromStdString(JsonIn(camera, "name", "")), id);
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::GetIOModuleNameIdList(int crvId, ActRulePageId page) const
{
    ActRuleNameIdList out;
    const auto cache = m_ioModules.constFind(crvId);
    if (cache == m_ioModules.constEnd()) {
        return out;
    }
    for (const Json::Value &module : *cache) {
        // The event page gets the id on the owning server for remote modules, the action page the
        // plain id. Any other page gets 0 for every module.
        int id = 0;
        if (page == ACTRULE_PAGE_EVENT) {
            id = JsonIn(module, "owner_crv_id", 0) != 0 ? JsonIn(module, "id_on_rec_server", 0) : JsonIn(module, "id", 0);
        } else if (page == ACTRULE_PAGE_ACTION) {
            id = JsonIn(module, "id", 0);
        }
        out << qMakePair(QString::fromStdString(JsonIn(module, "name", "")), id);
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::NamesById(const RecordCache &cache, int crvId, int defaultId)
{
    ActRuleNameIdList out;
    const auto records = cache.constFind(crvId);
    if (records == cache.constEnd()) {
        return out;
    }
    for (auto it = records->begin(); it != records->end(); ++it) {
        // Skips the placeholder of FilePlaceholder, so a server without records gives an empty
        // list and not a nameless entry.
        if (it.key() == -1) {
            continue;
        }
        out << qMakePair(QString::fromStdString(JsonIn(*it, "name", "")), JsonIn(*it, "id", defaultId));
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::GetDoorNameIdList(int crvId) const
{
    return NamesById(m_doors, crvId, 0);
}

ActRuleNameIdList ActRulePageMgr::GetAcsCtrlerNameIdList(int crvId) const
{
    return NamesById(m_acsCtrlers, crvId, 0);
}

ActRuleNameIdList ActRulePageMgr::GetAcsRuleNameIdList(int crvId) const
{
    return NamesById(m_acsRules, crvId, -1);
}

ActRuleNameIdList ActRulePageMgr::GetPosNameIdList(int crvId) const
{
    ActRuleNameIdList out;
    const auto records = m_pos.constFind(crvId);
    if (records == m_pos.constEnd()) {
        return out;
    }
    for (auto it = records->begin(); it != records->end(); ++it) {
        // Takes the cache key and not the record's "id", so a remote device is listed with its id
        // on the recording server.
        out << qMakePair(QString::fromStdString(JsonIn(*it, "name", "")), it.key());
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::GetIpSpeakerNameIdList(int appCrvId, int crvId, ActRulePageId page) const
{
    ActRuleNameIdList out;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return out;
    }
    // For a window on another server that server's speakers are listed and crvId is ignored; only
    // a local window goes by crvId.
    const int target = appCrvId != 0 ? appCrvId : crvId;
    // Chooses which id is returned. With a local window and crvId 3 the event page gets idOnRec
    // and the action page gets id; a window on another server gets idOnRec on both.
    const bool recIds = appCrvId != 0 || page == ACTRULE_PAGE_EVENT;
    for (const BorvIpSpeakerInfo &speaker : sources->GetAllServerSrc().speakers) {
        if (speaker.ownerCrvId == target) {
            out << qMakePair(speaker.name, recIds ? speaker.idOnRec : speaker.id);
        }
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::GetIpSpeakerGrpNameIdList() const
{
    ActRuleNameIdList out;
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return out;
    }
    for (const BorvIpSpeakerGrpInfo &group : sources->GetIpSpeakerGrpInfoList()) {
        out << qMakePair(group.name, group.id);
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::GetRecIpSpeakerGrpNameIdList(int crvId) const
{
    ActRuleNameIdList out;
    const auto groups = m_speakerGrps.constFind(crvId);
    // No entry means that the groups of this server have not been loaded, or that the load failed;
    // EnumRecIpSpeakerGrp fetches them.
    if (groups == m_speakerGrps.constEnd()) {
        return out;
    }
    for (const Json::Value &group : *groups) {
        out << qMakePair(QString::fromStdString(JsonIn(group, "name", "")), JsonIn(group, "id", 0));
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::GetQvaNameIdList() const
{
    ActRuleNameIdList out;
    for (const Json::Value &task : m_qvaTasks) {
        // The default is true, so a task record without the "deleted" member is left out as if it
        // were deleted.
        if (!JsonIn(task, "deleted", true)) {
            out << qMakePair(QString::fromStdString(JsonIn(task, "name", "")), JsonIn(task, "id", 0));
        }
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::GetQvaGrpNameIdList() const
{
    ActRuleNameIdList out;
    for (const Json::Value &group : m_qvaGrps) {
        out << qMakePair(QString::fromStdString(JsonIn(group, "name", "")), JsonIn(group, "id", 0));
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::GetAdoPatternList(int crvId) const
{
    ActRuleNameIdList out;
    const auto patterns = m_adoPatterns.constFind(crvId);
    if (patterns == m_adoPatterns.constEnd()) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_NOTICE, "Failed to get audio pattern list, CrvId:%d", crvId);
        return out;
    }
    for (const Json::Value &pattern : *patterns) {
        QString name = QString::fromStdString(JsonIn(pattern, "name", ""));
        // Built-in patterns have their stored name turned into the one to display; patterns added
        // by users keep theirs.
        if (JsonIn(pattern, "isDefault", false)) {
            name = AudioPatternUtils::GetAudioPatternDefName(name);
        }
        out << qMakePair(name, JsonIn(pattern, "id", 0));
    }
    return out;
}

void ActRulePageMgr::GetAdoPatternInfo(int crvId, AudioPatternInfo &info) const
{
    // info.id is the input, the other fields are the output. Without a match, or for a server that
    // is not cached, info stays as the caller filled it.
    const Json::Value patterns = m_adoPatterns.value(crvId, Json::Value(Json::arrayValue));
    for (const Json::Value &pattern : patterns) {
        // The member test is needed because a record without an id reads as 0 and would otherwise
        // match a wanted id of 0.
        if (JsonIn(pattern, "id", 0) != info.id || !pattern.isObject() || !pattern.isMember("id")) {
            continue;
        }
        info.fileName = QString::fromStdString(JsonIn(pattern, "name", "") + JsonIn(pattern, "fmt", ""));
        info.serverId = crvId;
        info.isDefault = JsonIn(pattern, "isDefault", false);
        info.length = JsonIn(pattern, "length", 1);
        return;
    }
}

ActRuleNameIdList ActRulePageMgr::GetCamPresetList(int crvId, int camId) const
{
    ActRuleNameIdList out;
    // camId is the key used when filing, so for a remote camera it is the id on its own server. An
    // uncached server or camera gives a null value and an empty list. The id of each pair is the
    // preset's position, whereas patrols below use their "id".
    for (const Json::Value &preset : m_presets.value(crvId).value(camId)) {
        out << qMakePair(QString::fromStdString(JsonIn(preset, "name", "")), JsonIn(preset, "position", 0));
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::GetCamPatrolList(int crvId, int camId) const
{
    ActRuleNameIdList out;
    for (const Json::Value &patrol : m_patrols.value(crvId).value(camId)) {
        out << qMakePair(QString::fromStdString(JsonIn(patrol, "name", "")), JsonIn(patrol, "id", 0));
    }
    return out;
}

ActRuleNameIdList ActRulePageMgr::GetReturnPosList(int crvId, int camId)
{
    // Callers pass a remote camera by its id on the window's server; the preset cache needs the
    // one on the camera's own server.
    if (crvId != 0) {
        camId = GetRemoteCamCapId(camId);
    }
    ActRuleNameIdList out = GetCamPresetList(crvId, camId);
    // Added at the end with the id -2, so the list has at least this entry even when no preset is
    // cached.
    out << qMakePair(StrTable::LoadStr(StrTable::vtry_common_common_none), -2);
    return out;
}

bool ActRulePageMgr::HasPresetPatrolCache(int crvId, int camId) const
{
    // Tests the presets alone; EnumPresetPatrol requests presets and patrols together. The camera
    // id has to be the cache key, as in GetCamPresetList.
    const auto cams = m_presets.constFind(crvId);
    return cams != m_presets.constEnd() && cams->contains(camId);
}

bool ActRulePageMgr::GetCamCap(int crvId, int camKey, Json::Value &out) const
{
    // camKey is the key FileCameras uses: the id on the owning server for a remote camera, the
    // plain id for a local one. On false, out is left unchanged.
    const auto cams = m_cams.constFind(crvId);
    if (cams == m_cams.constEnd()) {
        return false;
    }
    const auto camera = cams->constFind(camKey);
    if (camera == cams->constEnd()) {
        return false;
    }
    out = *camera;
    return true;
}

bool ActRulePageMgr::GetIOModuleCap(int crvId, int key, Json::Value &out) const
{
    // The key follows IOModuleBack, so a remote module is looked up by its id on the owning
    // server; out is written only on success.
    const auto modules = m_ioModules.constFind(crvId);
    if (modules == m_ioModules.constEnd()) {
        return false;
    }
    const auto module = modules->constFind(key);
    if (module == modules->constEnd()) {
        return false;
    }
    out = *module;
    return true;
}

bool ActRulePageMgr::HasPresetCap(int crvId, int camKey) const
{
    Json::Value camera;
    return GetCamCap(crvId, camKey, camera) && JsonIn(camera, "presetNum", 0) > 0;
}

bool ActRulePageMgr::IsQvaPeopleCounting(int taskId) const
{
    const auto task = m_qvaTasks.constFind(taskId);
    // A task that is not cached counts as not being of this type, so the answer is false until the
    // tasks have been loaded.
    return task != m_qvaTasks.constEnd() && VAUtils::IsPeopleCountingType(JsonIn(*task, "analyze_type", 0));
}

bool ActRulePageMgr::IsQvaMd(int taskId) const
{
    const auto task = m_qvaTasks.constFind(taskId);
    return task != m_qvaTasks.constEnd() && VAUtils::IsMdType(JsonIn(*task, "analyze_type", 0));
}

bool ActRulePageMgr::IsSupportQva() const
{
    return AppUtils::IsCrvHasQva(GetAppCrvId());
}

int ActRulePageMgr::GetRemoteCamCapId(int camId)
{
    // An unknown id gives 0 and is inserted with that value, which is why this method is not
    // const. Callers ask only for devices of other servers, since local ids need no translation.
    return m_camIdMap[camId];
}

int ActRulePageMgr::GetRemoteIOModuleId(int id)
{
    return m_ioModuleIdMap[id];
}

int ActRulePageMgr::GetInfoRuleType()
{
    return GetInfoPage()->GetRuleType();
}

bool ActRulePageMgr::HasHomeModeEvt()
{
    // Reads the page's current contents, not the stored rule. The export is held in a local
    // because ArrayOf returns a reference into it.
    const Json::Value page = GetEventPage()->Export();
    for (const Json::Value &event : ActRulePageMgrFile::ArrayOf(page, "events")) {
        const int id = JsonIn(event, "evtId", 0);
        if (id == 20 || id == 21) {
            return true;
        }
    }
    return false;
}

bool ActRulePageMgr::HasHomeModeAct()
{
    // The action each field set would save, read from its two boxes: every event field set asks
    // at every action change, and an export of the whole page each time made an import of five
    // actions export 125 field sets.
    for (const ActionFieldSet *fieldSet : GetActionPage()->GetFieldSets()) {
        const int id = fieldSet->SavedActId();
        if (id == 15 || id == 16) {
            return true;
        }
    }
    return false;
}

QList<QString> ActRulePageMgr::GetRuleNameList() const
{
    QList<QString> names;
    for (const Json::Value &rule : m_ruleList) {
        // One entry per rule in list order, including the rule being edited and an empty string
        // for a rule without a name.
        names << QString::fromStdString(JsonIn(rule, "name", ""));
    }
    return names;
}

// ---- save -------------------------------------------------------------------------------------

std::string ActRulePageMgr::LoggableRecord(const Json::Value &record)
{
    // Works on a copy, since the caller still needs the secrets for the save.
    Json::Value shown = record;
    static const char *const kActionSecrets[] = {"password", "iftttKey"};
    static const char *const kEventSecrets[] = {"evtWebhookToken"};
    // The last argument is the length of the name array and must change with it. A secret added to
    // SealActionSecrets or SealEventTokens belongs in these lists too, as the record is written to
    // the journal before it is sealed.
    ActRulePageMgrFile::DropMembers(shown, "actions", kActionSecrets, 2);
    ActRulePageMgrFile::DropMembers(shown, "events", kEventSecrets, 1);
    return VTRYJson::WriteRedacted(shown);
}

Json::Value ActRulePageMgr::ExportAllPageData()
{
    // Puts the record together from the four pages. Members a page does not supply become null,
    // while events and actions become empty arrays, so later loops can rely on them. The result
    // holds the secrets in plain form; SendSaveWebapi moves them out before sending.
    Json::Value record(Json::objectValue);
    const Json::Value info = GetInfoPage()->Export();
    const Json::Value event = GetEventPage()->Export();
    const Json::Value action = GetActionPage()->Export();
    const Json::Value schedule = GetSchedulePage()->Export();
    // The id that SetUserInput read from the rule; it is -1 for an imported rule without one.
    record["multiRuleId"] = m_multiRuleId;
    record["name"] = VTRYJson::MemberOrNull(info, "name");
    record["ruleType"] = VTRYJson::MemberOrNull(info, "ruleType");
    record["actType"] = VTRYJson::MemberOrNull(info, "actType");
    record["multiEvtSetting"] = VTRYJson::MemberOrNull(event, "multiEvtSetting");
    record["evtMinIntvl"] = VTRYJson::MemberOrNull(event, "evtMinIntvl");
    record["events"] = ActRulePageMgrFile::ArrayOf(event, "events");
    record["actions"] = ActRulePageMgrFile::ArrayOf(action, "actions");
    record["actSchedule"] = VTRYJson::MemberOrNull(schedule, "actSchedule");
    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_INFO, "%s", LoggableRecord(record).c_str());
    return record;
}

void ActRulePageMgr::PreSave()
{
    // This export serves only to look for a notification action and is then dropped.
    // SendSaveWebapi exports again, so what gets saved is the state of the pages at that later
    // moment.
    const Json::Value record = ExportAllPageData();
    for (const Json::Value &action : ActRulePageMgrFile::ArrayOf(record, "actions")) {
        if (JsonIn(action, "actId", 0) == ActRulePageMgrFile::kNotifyActId) {
            ActRulePageMgrFile::Send("BORV.Vantory.Notification", "GetNotiServiceStatus", 8, GetAppCrvId(), Json::Value(),
                 QSharedPointer<Destructible>(), ActRulePageMgrFile::Cb(this, &ActRulePageMgr::NotiStatusBack));
            // One such action is enough. Returning here avoids a second status request and holds
            // back the save signal until NotiStatusBack or the user decides.
            return;
        }
    }
    emit SigSendSaveWebapi();
}

void ActRulePageMgr::NotiStatusBack(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_WARNING, "Failed to get notification service status");
    } else if (JsonIn(data, "enable_mail", false) || JsonIn(data, "enable_sms", false) ||
               JsonIn(data, "enable_push_mail", false) || JsonIn(data, "enable_mobile", false)) {
        emit SigSendSaveWebapi();
        return;
    }
    // Reached when the status could not be read and when no channel is enabled; in both cases the
    // user decides.
    ShowNotiConfirm();
}

QString ActRulePageMgr::NotiConfirmText()
{
    const QString colour = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR);
    QString text = StrTable::LoadStr(StrTable::action_rule_noti_not_applied);
    // The sentence's single placeholder becomes a pair of markers around the link text: "Set up
    // {0} first" turns into "Set up {0}Notification{1} first". FillHyperText is then given {0} and
    // {1} as the markers for the start and end of the link.
    text.replace(QStringLiteral("{0}"),
                 QStringLiteral("{0}%1{1}").arg(StrTable::LoadStr(StrTable::action_rule_notification)));
    return FillHyperText(text, QStringLiteral("#notification"), colour, QStringLiteral("{0}"), QStringLiteral("{1}"),
                         3);
}

void ActRulePageMgr::ShowNotiConfirm()
{
    // The sentence asks nothing: its choices say what they do, Save the rule as it is or Cancel
    // the save and keep editing (the window says that nothing was saved).
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(m_parent, NotiConfirmText(), ICON_TYPE_QUESTION, MSG_BTNS_SAVE_CANCEL);
    if (!box) {
        return;
    }
    m_notiBox = box;
    // Save leads to the same signal PreSave emits when nothing has to be asked, so the owner
    // handles both alike; Cancel has its own signal.
    connect(box, &BorvMsgWidget::SigSaveClicked, this, &ActRulePageMgr::SigSendSaveWebapi);
    connect(box, &BorvMsgWidget::SigCancelClicked, this, &ActRulePageMgr::SigSaveCancelled);
    connect(box, &BorvMsgWidget::SigMsgLinkClick, this, &ActRulePageMgr::SlotNotiLink);
}

void ActRulePageMgr::SlotNotiLink(const QString &link)
{
    // The text must equal the target given in NotiConfirmText, or a click on the link does
    // nothing.
    if (link == QLatin1String("#notification")) {
        LaunchApp(APP_NOTIFICATION, 0, nullptr);
    }
}

QWidget *ActRulePageMgr::GetNotiConfirmBox() const
{
    return m_notiBox.data();
}

bool ActRulePageMgr::IsReasonable(QString &eventText)
{
    // Rules of type 1 are not checked. For the others every event is compared with every action,
    // and a pair on the same device can make the rule unreasonable; eventText is set only when the
    // result is false.
    if (GetInfoRuleType() == 1) {
        return true;
    }
    const Json::Value eventPage = GetEventPage()->Export();
    const Json::Value actionPage = GetActionPage()->Export();
    const Json::Value &events = ActRulePageMgrFile::ArrayOf(eventPage, "events");
    const Json::Value &actions = ActRulePageMgrFile::ArrayOf(actionPage, "actions");
    for (const Json::Value &event : events) {
        const int evtCrv = JsonIn(event, "evtCrvId", 0);
        const int evtSrc = JsonIn(event, "evtSrc", 0);
        const int evtDev = JsonIn(event, "evtDevId", 0);
        const int evtId = JsonIn(event, "evtId", 0);
        // A camera event names its cameras in "evtDevIds"; any of them is the event's device.
        QList<int> evtDevs{evtDev};
        if (evtSrc == 0) {
            // "4,7" together with an evtDevId of 4 gives the list 4, 4, 7; the repeat does no
            // harm, as the list is only searched. An empty text splits into one empty part, which
            // is not a number and is dropped.
            for (const QString &part : QString::fromStdString(JsonIn(event, "evtDevIds", "")).split(QLatin1Char(','))) {
                bool isNumber = false;
                const int id = part.toInt(&isNumber);
                if (isNumber) {
                    evtDevs << id;
                }
            }
        }
        for (const Json::Value &action : actions) {
            const int actCrv = JsonIn(action, "actCrvId", 0);
            const int actSrc = JsonIn(action, "actSrc", 0);
            int actDev = JsonIn(action, "actDevId", 0);
            const int actId = JsonIn(action, "actId", 0);
            // Events name a remote device by its id on its own server, actions by its id on the
            // window's server, so cameras and IO modules are translated before comparing. Action
            // camera 12, mapped to 4, thus matches an event on camera 4 of the same server. Ids of
            // other sources are compared as they are.
            if (actCrv != 0) {
                if (actSrc == 0) {
                    actDev = GetRemoteCamCapId(actDev);
                } else if (actSrc == 7) {
                    actDev = GetRemoteIOModuleId(actDev);
                }
            }
            // Entries of sources without devices (webhooks, external events, IFTTT) hold no device
            // id: such a pair is never on the same device.
            if (!HasJsonMember(event, "evtDevId") || !HasJsonMember(action, "actDevId")) {
                continue;
            }
            // Server, source and device must all agree; the same device number on another server
            // or of another source is a different device.
            if (actCrv != evtCrv || actSrc != evtSrc || !evtDevs.contains(actDev)) {
                continue;
            }
            // Events 2 and 3 rule out any action on the same device, event 1 only actions 1 and 2.
            // So a camera's connection lost event combined with an action on that camera returns
            // false with that event's text.
            if (evtId == 2) {
                eventText = StrTable::LoadStr(StrTable::action_rule_disabled);
                return false;
            }
            if (evtId == 3) {
                eventText = StrTable::LoadStr(StrTable::action_rule_connection_lost);
                return false;
            }
            if (evtId == 1 && (actId == 1 || actId == 2)) {
                eventText = StrTable::LoadStr(StrTable::action_rule_enabled);
                return false;
            }
        }
    }
    return true;
}

QList<std::string> ActRulePageMgr::SealActionSecrets(Json::Value &record)
{
    // Moves the secrets out of the actions into one separate member and returns that member's
    // name, which SendWebApi needs to treat it as secret. These names and kActionSecrets in
    // LoggableRecord have to be kept the same.
    static const char *const kSecrets[] = {"password", "iftttKey"};
    if (!record.isObject()) {
        return {};
    }
    Json::Value secrets(Json::arrayValue);
    if (record.isMember("actions") && record["actions"].isArray()) {
        for (Json::Value &action : record["actions"]) {
            // Every action adds an entry, with empty strings where it has no secret, because
            // entries and actions correspond by position. With two actions of which only the
            // second has a password, the first entry is blank and the second holds it; skipping
            // blanks would give the password to the wrong action.
            Json::Value entry(Json::objectValue);
            for (const char *name : kSecrets) {
                entry[name] = JsonIn(action, name, "");
                if (action.isObject()) {
                    action.removeMember(name);
                }
            }
            secrets.append(entry);
        }
    }
    // Written even when there are no actions, as an empty array, so the returned name refers to an
    // existing member.
    record["actSecrets"] = secrets;
    return {"actSecrets"};
}

QList<std::string> ActRulePageMgr::SealEventTokens(Json::Value &record)
{
    static const char kToken[] = "evtWebhookToken";
    if (!record.isObject()) {
        return {};
    }
    // Same scheme as for the actions: one entry per event in the same order, blank where the event
    // has no token, so that position links a token to its event.
    Json::Value tokens(Json::arrayValue);
    if (record.isMember("events") && record["events"].isArray()) {
        for (Json::Value &event : record["events"]) {
            Json::Value entry(Json::objectValue);
            entry[kToken] = JsonIn(event, kToken, "");
            if (event.isObject()) {
                event.removeMember(kToken);
            }
            tokens.append(entry);
        }
    }
    record["evtSecrets"] = tokens;
    return {"evtSecrets"};
}

void ActRulePageMgr::SendSaveWebapi()
{
    Json::Value record = ExportAllPageData();
    // Sealing follows the export and changes the record in place. Both calls must run before the
    // request, and their combined names are passed along with it so that the two added members are
    // handled as secrets.
    const QList<std::string> sealed = SealActionSecrets(record) + SealEventTokens(record);
    SendWebApi(QStringLiteral("BORV.Vantory.ActionRule"), QStringLiteral("Save"), 3, GetAppCrvId(), record,
               QSharedPointer<Destructible>(), ActRulePageMgrFile::Cb(this, &ActRulePageMgr::SaveBack), sealed,
               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void ActRulePageMgr::SaveBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // A failed reply's data is the whole reply: its "error" "code" names the failure.
    emit SigGetSaveCallback(ok, ok ? VTRY_WEBAPI_ERR_CODE(0) : GetErrorCode(data));
}

// Finds the schedule slots in which other rules of type 1 already use the same cameras' lens
// actions, and marks those slots in this rule's schedule. Runs whenever the event or the action
// page reports a change.
void ActRulePageMgr::SlotUpdateSchedule()
{
    QList<int> lensCams;
    // The exported page is kept: the list walked below is one of its members.
    const Json::Value page = GetActionPage()->Export();
    for (const Json::Value &action : ActRulePageMgrFile::ArrayOf(page, "actions")) {
        if (ActRulePageMgrFile::IsLensAction(action)) {
            lensCams << JsonIn(action, "actDevId", 0);
        }
    }
    // Cleared before the test, so that without lens actions, or for another rule type, every slot
    // counts as free and nothing is marked below.
    m_occupancy.fill(0);
    if (GetInfoRuleType() == 1 && !lensCams.isEmpty()) {
        for (const Json::Value &rule : m_ruleList) {
            // Leaves out the stored version of the rule being edited, which would otherwise
            // conflict with itself, and rules of other types.
            if (JsonIn(rule, "multiRuleId", -1) == m_multiRuleId || JsonIn(rule, "ruleType", 0) != 1) {
                continue;
            }
            const Json::Value &actions = ActRulePageMgrFile::ArrayOf(rule, "actions");
            const std::string schedule = JsonIn(rule, "actSchedule", "");
            for (int cam : lensCams) {
                const bool uses = std::any_of(actions.begin(), actions.end(), [cam](const Json::Value &action) {
                    return ActRulePageMgrFile::IsLensAction(action) && JsonIn(action, "actDevId", 0) == cam;
                });
                if (!uses) {
                    continue;
                }
                // Limits the loop to the occupancy array, whatever length the stored schedule has;
                // slots missing from a shorter one add nothing.
                const size_t slotCount = std::min<size_t>(schedule.size(), kScheduleSlots);
                for (size_t slot = 0; slot < slotCount; ++slot) {
                    const char digit = schedule[slot];
                    if (digit >= '0' && digit <= '9') {
                        // Adds up over rules and cameras: a schedule of "0110" adds 1 to slots 1
                        // and 2, and again for each further shared camera. Below, only zero or
                        // more than zero matters, not the amount.
                        m_occupancy[slot] += digit - '0';
                    }
                }
            }
        }
    }
    const bool anyFree = std::any_of(m_occupancy.begin(), m_occupancy.end(), [](int count) { return count == 0; });
    // Other rules take every slot, so no time is left for these lens actions. The action page is
    // told to reset them, and the method returns before it touches the schedule.
    if (!anyFree) {
        emit SigScheduleConflict();
        GetActionPage()->ResetLensAction();
        return;
    }
    QString text = QString::fromStdString(JsonIn(GetSchedulePage()->Export(), "actSchedule", ""));
    for (int slot = 0; slot < text.size() && slot < kScheduleSlots; ++slot) {
        if (m_occupancy[slot] > 0) {
            // Overwrites whatever the slot held: with "0110" on the page and slot 2 taken by
            // another rule, the text becomes "0150".
            text[slot] = QLatin1Char('5');
        }
    }
    Json::Value marked(Json::objectValue);
    marked["actSchedule"] = text.toStdString();
    // The record holds nothing but the schedule, and the text started from the page's own export,
    // so the free slots go back as they were.
    GetSchedulePage()->Import(marked);
    // Depends on the lens actions alone, so the note shows for any rule type and even when no slot
    // was marked.
    GetSchedulePage()->SetNoteVisible(!lensCams.isEmpty());
}

// ---- requests for the field sets --------------------------------------------------------------

void ActRulePageMgr::ShowServDisconnectMsg(const QString &serverName)
{
    emit SigShowServDisconnectMsg(serverName);
}

// The reply goes straight to the field set that asked, not to this manager, since the new token
// concerns that one event entry.
void ActRulePageMgr::GetRefreshWebhookToken(EventFieldSet *fieldSet, int crvId)
{
    Json::Value params(Json::objectValue);
    params["crvId"] = crvId;
    ActRulePageMgrFile::Send("BORV.Vantory.Webhook", "GenerateToken", 1, GetAppCrvId(), params, QSharedPointer<Destructible>(),
         QSharedPointer<BorvWebApiCallback>(
             new BorvWebApiCallbackAdapter<EventFieldSet>(fieldSet, &EventFieldSet::GetRefreshTokenCallBack)));
}

// Passes "key" as the name of the secret member, which is why this goes through SendWebApi and not
// through Send with its empty list. The name must match the member the field set put into params.
// The result goes back to that field set.
void ActRulePageMgr::TestSendReqIFTTT(ActionFieldSet *fieldSet, Json::Value &params)
{
    SendWebApi(QStringLiteral("BORV.Vantory.ExternalDevice.IFTTT"), QStringLiteral("TestSendReq"), 1, GetAppCrvId(),
               params, QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ActionFieldSet>(
                   fieldSet, &ActionFieldSet::TestSendReqIFTTTCallBack)),
               QList<std::string>{"key"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Like the IFTTT test, but here the secret member of params is "password".
void ActRulePageMgr::TestSendReqWebhook(ActionFieldSet *fieldSet, Json::Value &params)
{
    SendWebApi(QStringLiteral("BORV.Vantory.ExternalDevice.Webhook"), QStringLiteral("TestSendReq"), 1,
               GetAppCrvId(), params, QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ActionFieldSet>(
                   fieldSet, &ActionFieldSet::TestSendReqWebhookCallBack)),
               QList<std::string>{"password"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}
