// What a server answers during and after a sign-in, with members of mutated types and values:
// the input's first byte names the reply (the simulator's own replies are the seeds), the next
// four seed the mutation, the rest is the reply's data. The data goes to the piece of the client
// that reads that reply (the sign-in completion's global data load and user information, the
// stores, the task queue and its periodic checks, the per-user desktop document), first as it
// is, then with members replaced member by member by values of other types (strings for numbers,
// objects for lists, nulls, huge and negative numbers, deep nesting). A member of another type
// is a missing value: nothing may throw, and the stores keep their promises.
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/taskqueue/TaskWorker.h"
#include "login/session/GlobalDataLoader.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvEmapInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/LvStmKeyList.h"
#include "webapi/WebSocketNotifier.h"

namespace {

// The replies, by the input's first byte (modulo their count); tests/login/fuzz/make_seeds.py
// writes a seed of each from the simulator.
enum Reply
{
    INIT_DATA,          // BORV.Vantory.Preload InitData
    PRELOAD,            // BORV.Vantory.Preload GblStorePreload
    USER_INFO,          // BORV.Vantory.Info GetInfo
    SERVER_LIST,        // BORV.Vantory.CMS.SlavecrvList Load (through the server-list push)
    CMS_INFO,           // BORV.Vantory.CMS GetInfo
    APPS_STATUS,        // BORV.Vantory.AddOns GetAppsStatus
    STREAM_KEYS,        // BORV.Vantory.Camera GetStmKey
    LAYOUTS,            // BORV.Vantory.Layout List / LayoutLoad
    CAMERAS,            // BORV.Vantory.Camera List
    SOURCES,            // the I/O module, group, POS, speaker and mount lists
    FEATURE_TASKS,      // archiving, analytics and time-lapse task lists
    EMAPS,              // BORV.Vantory.Emap List
    TASK_QUEUE,         // BORV.Vantory.TaskQueue List, and the same data pushed
    PERIODIC_CHECKS,    // firmware, add-on updates, shared folders
    DESKTOP_DOCUMENT,   // the per-user desktop document
    REPLY_COUNT
};

struct Client
{
    GlobalDataLoader loader;
    TaskWorker worker;

    Client()
    {
        GlobalStore::InitGlobalStore();
        UserSettingMgr::CreateInstance();
        worker.SetEnable(true);
    }
};

// A value of another kind than `value`, chosen by `pick`.
Json::Value Replacement(const Json::Value &value, unsigned pick)
{
    switch (pick % 14) {
        case 0:
            return Json::Value();
        case 1:
            return value.isString() ? Json::Value(12) : Json::Value("12");
        case 2:
            return Json::Value(Json::objectValue);
        case 3:
            return Json::Value(Json::arrayValue);
        case 4:
            return Json::Value(-1);
        case 5:
            return Json::Value(Json::Value::UInt64(18446744073709551615ULL));
        case 6:
            return Json::Value(Json::Value::Int64(-9223372036854775807LL - 1));
        case 7:
            return Json::Value(1e300);
        case 8:
            return Json::Value(true);
        case 9:
            return Json::Value(2147483648.0);
        case 10: {
            Json::Value list(Json::arrayValue);
            list.append(value);
            return list;
        }
        case 11: {
            Json::Value object(Json::objectValue);
            object["id"] = value;
            return object;
        }
        case 12: {
            Json::Value deep;
            Json::Value *at = &deep;
            for (int i = 0; i < 200; ++i)
                at = &(*at)[0];
            return deep;
        }
        default:
            return Json::Value("");
    }
}

// Replaces members (at any depth) of `value`, each with a chance of one in `rate`.
void Mutate(Json::Value &value, std::mt19937 &random, unsigned rate, int depth)
{
    if (depth > 64)
        return;
    if (value.isObject() || value.isArray()) {
        for (Json::Value &child : value) {
            if (random() % rate == 0)
                child = Replacement(child, random());
            else
                Mutate(child, random, rate, depth + 1);
        }
    }
}

void Feed(Client &client, int reply, const Json::Value &data)
{
    const Json::Value none;
    const QSharedPointer<Destructible> owner;
    switch (reply) {
        case INIT_DATA:
            client.loader.InitDataBack(true, data, none, owner);
            break;
        case PRELOAD:
            client.loader.GblStorePreloadCallback(true, data, none, owner);
            break;
        case USER_INFO:
            GlobalStore::GetGlobalInfo()->SetUserInfo(data);
            break;
        case SERVER_LIST:
            GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, data);
            break;
        case CMS_INFO:
            CMSInfo::GetInstance()->UpdateCmsInfo(data);
            client.worker.QueryCMSDone(true, data, none, owner);
            break;
        case APPS_STATUS:
            GlobalStore::GetAppsStatus()->UpdateAppStatus(data);
            GlobalStore::GetAppsStatus()->UpdateServiceStatus(data);
            break;
        case STREAM_KEYS:
            GlobalStore::GetStmKeyList()->UpdateStmkeyBack(true, data, none, owner);
            break;
        case LAYOUTS:
            GlobalStore::GetLayoutInfo()->LoadLiveviewLayoutListDone(true, data, none, owner);
            GlobalStore::GetLayoutInfo()->LoadTimelineLayoutListDone(true, data, none, owner);
            GlobalStore::GetLayoutInfo()->LoadAutoLayoutBack(true, data, none, owner);
            break;
        case CAMERAS:
            GlobalStore::GetSrcList()->UpdateCamListBack(true, data, none, owner);
            GlobalStore::GetSrcList()->BatchCamListLoadBack(true, data, none, owner);
            break;
        case SOURCES: {
            BorvSrcList *sources = GlobalStore::GetSrcList();
            sources->UpdateIOModuleBack(true, data, none, owner);
            sources->UpdateCamGrpBack(true, data, none, owner);
            sources->UpdatePosBack(true, data, none, owner);
            sources->UpdateIpSpeakerBack(true, data, none, owner);
            sources->UpdateIpSpeakerGrpBack(true, data, none, owner);
            sources->UpdateMntListBack(true, data, none, owner);
            break;
        }
        case FEATURE_TASKS:
            GlobalStore::GetArchInfo()->LoadBack(true, data, none, owner);
            GlobalStore::GetIvaInfo()->LoadBack(true, data, none, owner);
            GlobalStore::GetTimeLapseInfo()->LoadBack(true, data, none, owner);
            break;
        case EMAPS:
            GlobalStore::GetSrcList()->GetEmapInfo()->ListBack(true, data, none, owner);
            break;
        case TASK_QUEUE:
            client.worker.QueryTaskQueueListDone(true, data, none, owner);
            client.worker.SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, data);
            break;
        case PERIODIC_CHECKS:
            client.worker.GetFirmwareInfoDone(true, data, none, owner);
            client.worker.GetUpdateInfoDone(true, data, none, owner);
            client.worker.CheckTransSharedFolderBack(true, data, none, owner);
            break;
        default: {
            UserSettingMgr *settings = UserSettingMgr::GetInstance();
            settings->SetUserSetting(data);
            for (const RestoreParam &param : settings->GetVntRestoreParamList()) {
                param.IsMinimized();
                param.GetRect();
            }
            break;
        }
    }
    // Posted deletions and queued calls of what the stores did.
    QCoreApplication::sendPostedEvents();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5)
        return 0;
    FuzzSupport::App();
    static Client *client = new Client;
    const int reply = data[0] % REPLY_COUNT;
    uint32_t seed = 0;
    std::memcpy(&seed, data + 1, sizeof seed);
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data + 5, size - 5), value) != 0)
        return 0;
    Feed(*client, reply, value);
    std::mt19937 random(seed);
    for (unsigned rate : {2u, 5u, 20u}) {
        Json::Value mutated = value;
        Mutate(mutated, random, rate, 0);
        Feed(*client, reply, mutated);
    }
    // The stores start over now and then, as at a sign-out, so that they do not only grow.
    static unsigned runs = 0;
    if (++runs % 256 == 0)
        GlobalStore::Reset();
    return 0;
}
