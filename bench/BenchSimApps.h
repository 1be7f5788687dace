#pragma once
// What the app benchmarks against the simulator share: the sign-in with the stores filled, the
// signed-in desktop the apps open on, a reply's data handed to a function, the bare reference's
// request (the camera list asked and its names put in a plain list widget) and the "--records <n>"
// option that sizes the simulator's lists. GUI thread only.

#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <QRect>

#include <cstdio>
#include <functional>
#include <utility>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "desktop/BorvAppFactory.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

// Signs in to the simulator as the client does, the global stores made and filled (false, said
// on stderr, when the sign-in fails).
inline bool SignInWithStores(SimServer &sim)
{
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    if (!SimSignIn::SignInWithStores(sim)) {
        std::fprintf(stderr, "the sign-in to the simulator failed\n");
        return false;
    }
    return true;
}

// The signed-in desktop the apps open on: the host's model taken from the session as the client's
// global data loader takes it (the simulator's host is an analytics server model, for which the
// video analytics app opens), the administrator's rights as the sign-in leaves them, the dialog
// shown signed in, the app factory installed and every app registered.
inline void OpenAppsDesktop(FakeMainDialog &dialog)
{
    GlobalStore::GetServerList()->SetLocalhostModel(
        GlobalStore::GetSession()->GetStrData(QStringLiteral("CRV_MODEL_NAME"), QString()));
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
}

// A reply's data handed to a function (a JSON null when the reply held none).
class BenchReplyFunction : public BorvWebApiCallback
{
public:
    explicit BenchReplyFunction(std::function<void(bool, const Json::Value &)> handle) : m_handle(std::move(handle)) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        static const Json::Value none;
        const QSharedPointer<Json::Value> reply = info ? info->GetReplyJson() : QSharedPointer<Json::Value>();
        m_handle(ok, reply ? *reply : none);
    }

private:
    std::function<void(bool, const Json::Value &)> m_handle;
};

// Asks the whole camera list and adds each camera's name to the list widget as the reply comes
// (nothing when the widget is gone by then).
inline void AskCameraNames(QListWidget *list)
{
    Json::Value params;
    params["blFromCamList"] = true;
    params["start"] = 0;
    params["limit"] = 0;
    QPointer<QListWidget> target(list);
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 8, 0, params,
               QSharedPointer<BorvWebApiCallback>(new BenchReplyFunction([target](bool ok, const Json::Value &reply) {
                   if (!target || !ok || !reply.isObject() || !reply["cameras"].isArray())
                       return;
                   for (const Json::Value &camera : reply["cameras"]) {
                       if (camera.isObject() && camera["name"].isString())
                           target->addItem(QString::fromStdString(camera["name"].asString()));
                   }
               })));
}

// The number after "--records" on the command line, else the fallback.
inline int RecordsOption(int fallback)
{
    const QStringList args = QCoreApplication::arguments();
    const int at = args.indexOf(QStringLiteral("--records"));
    return at > 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}
