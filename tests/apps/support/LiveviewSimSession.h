#pragma once
// What the live view window's tests against the simulator share: the process-wide parts (the web
// API, the stores, the video-out timer, the picture-processing pool, a main dialog of one
// 1280x800 screen and the live view's links), a session signed in with the simulator's live view
// layouts and a camera status cycle of 100 ms, the end of each test once every player is gone,
// and the simulator's controls and request log as the tests read them.
// Header-only; the functions that check use QVERIFY, so call them inside a test function and
// check QTest::currentTestFailed() afterwards where more follows.
//     initTestCase: LiveviewSimSession::StartSuite(m_sim, m_dialog);
//     init:         LiveviewSimSession::ResetSim(m_sim); <clips of the cameras>;
//                   LiveviewSimSession::SignIn(m_sim, kWaitMs);
//     cleanup:      <the window closed>; LiveviewSimSession::Finish(kWaitMs);
//     cleanupTestCase: LiveviewSimSession::StopSuite(m_sim, m_dialog);

#include <QtTest>

#include <json/json.h>

#include <memory>

#include "SimSignIn.h"
#include "apps/liveview/LiveviewBridge.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace LiveviewSimSession {

inline void StartSuite(SimServer &sim, std::unique_ptr<FakeMainDialog> &dialog)
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 800)}, 0));
    dialog->show();
    LiveviewBridge::Install();
}

inline void StopSuite(SimServer &sim, std::unique_ptr<FakeMainDialog> &dialog)
{
    SourceStoreBridge::Install(nullptr);
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
}

// Fresh stores and a fresh simulator that serves its live view layouts (data/liveview_layouts.json).
inline void ResetSim(SimServer &sim)
{
    GlobalStore::Reset();
    QVERIFY(sim.Reset());
    QVERIFY(
        JsonIn(sim.Control("POST", QStringLiteral("/__sim/layouts/liveview"), Json::Value(Json::objectValue)),
               "success", false));
}

// Signs the administrator in, loads the live view layouts and starts the camera status path with
// a status cycle of 100 ms.
inline void SignIn(SimServer &sim, int waitMs)
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    QVERIFY(SimSignIn::SignInWithStores(sim, QStringLiteral("admin")));
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy loaded(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    layouts->UpdateLvLayout();
    QVERIFY(loaded.wait(waitMs));
    CamStatusMgr::CreateInstance();
    CamStatusMgr::GetInstance()->SetActivate(true);
    CamStatusMgr::GetInstance()->RegisterCrvInfo(0);
    Json::Value fast;
    fast["cycle_ms"] = 100;
    QVERIFY(JsonIn(sim.Control("POST", QStringLiteral("/__sim/cam_status"), fast), "success", false));
}

// The end of a test whose windows are closed: the push channel and the status path stopped, and
// every player gone.
inline void Finish(int waitMs)
{
    WebSocketNotifier::GetInstance()->DeActivate();
    CamStatusMgr::FreeInstance();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, waitMs);
}

// Opens the push channel of the signed-in session and waits until the simulator counts it open.
inline void OpenPush(SimServer &sim, int waitMs)
{
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    QTRY_VERIFY_WITH_TIMEOUT(
        sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt() == 1, waitMs);
}

// Sets one member of a device's status on the host (server 0), e.g. ("camera", 2, "connStatus", 2).
inline bool SetStatus(SimServer &sim, const char *type, int id, const char *field, int value)
{
    Json::Value body;
    body["item"]["crvId"] = 0;
    body["item"]["type"] = type;
    body["item"]["id"] = id;
    body["item"][field] = value;
    return JsonIn(sim.Control("POST", QStringLiteral("/__sim/cam_status"), body), "success", false);
}

// The simulator's one list of "presets" or "patrols" of a host PTZ camera: the PTZ app's, which
// the live view's camera extras answer.
inline Json::Value PtzList(SimServer &sim, int camId, const char *kind)
{
    return sim.Control("GET", QStringLiteral("/__sim/ptz"))["data"]["settings"][std::to_string(camId)][kind];
}

// Sends one web-API call to the host, as another window or client of the server would, and waits
// for its answer; true when it succeeded.
inline bool Send(const QString &api, const QString &method, int version, const Json::Value &params, int waitMs)
{
    class Answer : public BorvWebApiCallback
    {
    public:
        bool IsJsonParseRequired() override { return true; }
        void Execute(bool ok, QSharedPointer<WebApiInfo>) override
        {
            m_ok = ok;
            m_answered = true;
        }
        bool m_ok = false;
        bool m_answered = false;
    };
    QSharedPointer<Answer> answer(new Answer);
    SendWebApi(api, method, version, 0, params, answer);
    return QTest::qWaitFor([&answer] { return answer->m_answered; }, waitMs) && answer->m_ok;
}

// How many calls of api/method the simulator logged; last, when given, takes the last one's
// parameters.
inline int Calls(SimServer &sim, const char *api, const char *method, Json::Value *last = nullptr)
{
    int count = 0;
    for (const Json::Value &entry : sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            ++count;
            if (last) {
                *last = entry["params"];
            }
        }
    }
    return count;
}

}  // namespace LiveviewSimSession
