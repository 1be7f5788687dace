#pragma once
// Signs the process-wide stores in to the simulator for the recording tests: the app table the
// stores ask about add-ons, a fresh simulator (optionally unpaired from central management), the
// account's privilege, the full sign-in of SimSignIn::SignInWithStores, and then the server's
// zone table with Taipei (UTC+8) and Paris (UTC+1), Taipei chosen, on the server's time; and
// the push channel opened for a test that follows pushed messages. A run that names its time of
// day (HeldPresent) holds the server's present and the client's clock there.
// Header-only; call it inside a test function (it uses QVERIFY) and check
// QTest::currentTestFailed() afterwards.

#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "store/TimeInfo.h"
#include "tests/common/HeldPresent.h"
#include "tests/common/SimServer.h"
#include "webapi/WebSocketNotifier.h"

namespace RecSimSession {

// account: a user of the simulator; cmsHost false unpairs the host from central management first.
inline void SignIn(SimServer &sim, const char *account, bool cmsHost)
{
    // The app table lives above the stores: the add-ons the stores ask about by name.
    StoreLinks::appTypeByName = [](const QString &name) {
        static const QMap<QString, int> types{{"CMS", 16}, {"IOModule", 17}, {"Archiving", 48}};
        return types.value(name, -1);
    };
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(sim.Reset());
    if (HeldPresent::Asked()) {
        QVERIFY(HeldPresent::Hold(sim, HeldPresent::OfTheRun()));
    }
    if (!cmsHost) {
        Json::Value body;
        body["paired"] = false;
        QVERIFY(sim.Control("POST", QStringLiteral("/__sim/taskbar/cms"), body)["success"].asBool());
    }
    const QString name = QString::fromLatin1(account);
    GlobalStore::GetGlobalInfo()->SetUserPriv(name == QLatin1String("viewer") ? 4 : 1);
    QVERIFY(SimSignIn::SignInWithStores(sim, name));
    QCOMPARE(CMSInfo::GetInstance()->IsCmsHost(), cmsHost);
    TimeInfo *time = GlobalStore::GetTimeInfo();
    time->ParseTzOffsetMap({QVariantList{"Taipei", 480, "(GMT+08:00) Taipei"},
                            QVariantList{"Paris", 60, "(GMT+01:00) Paris"}});
    time->ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    time->SetTimeSource(false);
}

// Opens the push channel of the signed-in session; true once the simulator counts it open.
inline bool OpenPushSocket(SimServer &sim, int waitMs)
{
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    return QTest::qWaitFor(
        [&sim] {
            int status = 0;
            QByteArray reply;
            sim.Call("GET", QStringLiteral("/__sim/push/state"), QByteArray(), &status, &reply);
            Json::Value state;
            Json::Reader().parse(reply.toStdString(), state);
            return state["data"]["open"].asInt() == 1;
        },
        waitMs);
}

}  // namespace RecSimSession
