#include "login/session/GlobalDataLoader.h"

#include <QMap>

#include "core/JournalSender.h"
#include "desktop/UserSettingMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/LvStmKeyList.h"
#include "store/StoreLinks.h"
#include "storeutil/ClientAppUtils.h"
#include "webapi/BorvCompoundWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"

namespace GlobalDataLoaderFile {

QMap<QString, std::function<void()>> &PostDesktopSteps()
{
    static QMap<QString, std::function<void()>> steps;
    return steps;
}

}  // namespace GlobalDataLoaderFile

GlobalDataLoader::GlobalDataLoader(QObject *parent) : QObject(parent)
{
}

BorvWebApiCompounder *GlobalDataLoader::Group(QObject *owner, const char *slot, bool reportAbort,
                                              const QList<int> &ids)
{
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(owner, slot, reportAbort);
    for (int id : ids) {
        if (id > 0) {
            group->AddReq(id);
        }
    }
    return group;
}

void GlobalDataLoader::PreDesktopLoad()
{
    m_error = 0;
    m_blFirstStageComplete = false;
    m_blAllDone = false;
    BorvCompoundWebApi *compound = new BorvCompoundWebApi(this, SLOT(SlotGetPrivBack()));
    Json::Value initParams(Json::objectValue);
    initParams["clientType"] = ClientAppUtils::GetClientType();
    compound->AddApi("BORV.Vantory.Preload", "InitData", 1, initParams, QSharedPointer<Destructible>(),
                     QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<GlobalDataLoader>(
                         this, &GlobalDataLoader::InitDataBack)));
    compound->AddApi("BORV.Vantory.Preload", "GblStorePreload", 1, Json::Value(),
                     QSharedPointer<Destructible>(),
                     QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<GlobalDataLoader>(
                         this, &GlobalDataLoader::GblStorePreloadCallback)));
    m_pendingReqId = compound->Process(false, true, 0);
}

void GlobalDataLoader::InitDataBack(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    if (!ok) {
        // Kept out of the log call: its arguments are not evaluated when no journal is open.
        const int code = SubmitError(data);
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "Init data error with error code [%d]", code);
        return;
    }
    // The settings go to the one store the main dialog reads at sign-in done; it is created
    // with the other services at start-up, before any sign-in.
    UserSettingMgr *userSettings = UserSettingMgr::GetInstance();
    if (userSettings && data.isObject() && data.isMember("UserSettings")) {
        userSettings->SetUserSetting(data["UserSettings"]);
    }
    if (data.isObject() && data.isMember("appsStatus")) {
        GlobalStore::GetAppsStatus()->UpdateAppStatus(data);
    }
}

void GlobalDataLoader::GblStorePreloadCallback(bool ok, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    if (!ok) {
        SubmitError(data);
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "GblStorePreload failed");
        return;
    }
    if (!data.isObject()) {
        return;
    }
    BorvSrcList *srcList = GlobalStore::GetSrcList();
    const Json::Value none;
    if (data.isMember("camGroup")) {
        srcList->UpdateCamGrpBack(true, data["camGroup"], none, QSharedPointer<Destructible>());
    }
    if (data.isMember("emapData")) {
        srcList->PreloadEmapBack(data["emapData"]);
    }
    if (data.isMember("eventmount")) {
        srcList->UpdateMntListBack(true, data, none, QSharedPointer<Destructible>());
    }
    if (data.isMember("sortInfo")) {
        GetGlobalInfo()->LoadSortInfo(data["sortInfo"]);
    }
}

int GlobalDataLoader::SubmitError(const Json::Value &reply)
{
    const int code = reply.isNull() ? 400 : static_cast<int>(GetErrorCode(reply));
    if (m_error == 0) {
        m_error = code;
    }
    return code;
}

void GlobalDataLoader::SlotGetPrivBack()
{
    m_pendingReqId = 0;
    if (m_error != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "compound fail");
        emit SigFinished();
        return;
    }
    GetServerList()->RetranslateUi();
    GlobalStore::GetSrcList()->RetranslateUi();
    LoadDataFromSession();

    BorvWebApiCompounder *group =
        Group(this, SLOT(SlotGetUserSettingBack()), false, {GlobalStore::GetHomeModeInfo()->Load(0)});
    connect(this, &GlobalDataLoader::SigAbort, group, &BorvWebApiCompounder::Abort);

    m_blFirstStageComplete = true;
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "SigFirstStageDone");
    emit SigFirstStageDone();
}

void GlobalDataLoader::LoadDataFromSession()
{
    GlobalStore::TakeSessionData();
}

void GlobalDataLoader::SlotGetUserSettingBack()
{
    if (m_error != 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_WARNING, "compound fail");
    }
    m_blAllDone = true;
    emit SigFinished();
}

void GlobalDataLoader::PostDesktopLoad()
{
    QList<int> ids;
    ids << GlobalStore::GetCamExtraCfg()->LoadCamExtraCfg();
    ids << GlobalStore::GetLayoutInfo()->UpdateLvLayout();
    ids << GlobalStore::GetLayoutInfo()->UpdateTlLayout();
    ids << GetServerList()->LoadServerList();
    ids << GlobalStore::GetSrcList()->Preload();
    if (GlobalStore::GetAppsStatus()->IsServiceEnabled(ADDON_SERVICE_ARCHIVING)) {
        ids << GlobalStore::GetArchInfo()->SlotLoad();
    }
    if (StoreLinks::IsCrvHasQva(0)) {
        ids << GlobalStore::GetIvaInfo()->SlotLoad();
    }
    Group(this, SLOT(SlotPostDesktopLoadDone()), true, ids);
}

void GlobalDataLoader::InstallPostDesktopStep(const QString &name, std::function<void()> step)
{
    if (step) {
        GlobalDataLoaderFile::PostDesktopSteps().insert(name, std::move(step));
    } else {
        GlobalDataLoaderFile::PostDesktopSteps().remove(name);
    }
}

void GlobalDataLoader::SlotPostDesktopLoadDone()
{
    emit SigPostDesktopLoadDone();
    // Nothing waits for these: the stream keys fill their store when they arrive, and so do the
    // stores of the installed steps.
    GlobalStore::GetStmKeyList()->SendStmKeyWebapi();
    // A copy: a step may install or remove steps.
    const QMap<QString, std::function<void()>> steps = GlobalDataLoaderFile::PostDesktopSteps();
    for (const std::function<void()> &step : steps) {
        step();
    }
}

void GlobalDataLoader::Abort()
{
    if (m_pendingReqId > 0) {
        const int id = m_pendingReqId;
        m_pendingReqId = 0;
        ::AbortReq(id);
    }
    emit SigAbort();
}

void GlobalDataLoader::Reset()
{
    m_error = 0;
    m_blFirstStageComplete = false;
    m_blAllDone = false;
}
