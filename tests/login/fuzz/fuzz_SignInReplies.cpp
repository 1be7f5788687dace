// What a server, or a relay service posing as one, answers while the client finds it and signs
// in, on arbitrary input: the same bytes as each reply in turn. The session manager's replies
// (session check, encryption information, whose public key then encrypts the credentials, the
// sign-in with its session and device ids, readiness, keep-alive and ping), the encryption
// information of an encrypted call and the call's parameters encrypted under its key, the
// dual-authentication answer with its cookie, the probe's ping reply and announced port, and the
// relay service's server information and tunnel answers turned into connection candidates. A
// member of another type is a missing value: nothing may throw, and the promises hold (a failed
// sign-in leaves no session, a refused ping never reads as ready, candidates carry real ports).
// Its exploration reaches different code from run to run of one commit (the store's web-API and
// JSON threads, or Qt's thread pool, run beside the input), so CI's check only replays its corpus
// (fuzz-check: replay-only).
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QNetworkReply>

#include "TableNetwork.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "login/connect/AutoConnectWorker.h"
#include "login/connect/ConnectionFinder.h"
#include "login/connect/Farlink.h"
#include "login/connect/StageTestIpAndDomainNameFromFarlink.h"
#include "login/connect/StageTestRelay.h"
#include "login/dualauth/DualAuthInitHelper.h"
#include "login/session/SessionKeyMgr.h"
#include "webapi/BorvWebApi.h"
#include "webapi/Destructible.h"
#include "webapi/ParamEncryptHelper.h"

namespace {

class Session : public SessionKeyMgr
{
public:
    Session() : SessionKeyMgr(nullptr, false)
    {
        CrvConnectionInfo conn;
        conn.host = QStringLiteral("127.0.0.1");
        conn.port = 5000;
        Configure(conn, QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("123456"),
                  QString(), true);
    }
    using SessionKeyMgr::CheckVntReadyBack;
    using SessionKeyMgr::EncryptCgiBack;
    using SessionKeyMgr::KeepAliveDone;
    using SessionKeyMgr::LoginCrvmBack;
    using SessionKeyMgr::PingpongBack;
    using SessionKeyMgr::ValidateSessionIdBack;
};

// The candidates keep to ports a connection can use.
void RequirePorts(const QList<ConnectionFinder::Connection> &list)
{
    for (const ConnectionFinder::Connection &candidate : list)
        FuzzSupport::Require(candidate.port >= 1 && candidate.port <= 65535);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    static TableNetwork network;  // no name is looked up outside
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<int>(size));
    Json::Value reply;
    const bool ok = BorvWebApi::ParseReply(body, reply) == 0;

    {
        Session session;
        session.ValidateSessionIdBack(ok, reply, Json::Value(), {});
        session.EncryptCgiBack(ok, reply, Json::Value(), {});
        session.LoginCrvmBack(ok, reply, Json::Value(), {});
        FuzzSupport::Require(ok || !session.IsSessionValid());
        session.CheckVntReadyBack(ok, reply, Json::Value(), {});
        session.KeepAliveDone(ok, reply, Json::Value(), {});
        session.PingpongBack(body, QNetworkReply::NoError, {}, {});
    }
    {
        ParamEncryptHelper helper(nullptr);
        helper.GetEncryptionBack(body, QNetworkReply::NoError, {},
                                 QSharedPointer<Destructible>(new IdHolder(1)));
        Json::Value params(Json::objectValue);
        params["passwd"] = "Pa55w0rd7391";
        params["name"] = "cam";
        Json::Value names(Json::arrayValue);
        names.append("passwd");
        names.append(reply);  // a name of another type is no name
        QSharedPointer<WebApiInfoEncryptParam> call(new WebApiInfoEncryptParam(
            QStringLiteral("BORV.Vantory.User"), QStringLiteral("Set"), 1, 0, params, {}, {}, names));
        const QString query = ParamEncryptHelper::GetEncParam(call, reply);
        // The protected parameter travels only inside the encrypted block.
        FuzzSupport::Require(body.contains("Pa55w0rd7391") ||
                             !query.contains(QStringLiteral("Pa55w0rd7391")));
    }
    {
        DualAuthInitHelper helper(nullptr);
        const QList<QPair<QByteArray, QByteArray>> cookies{
            {QByteArrayLiteral("vnt_dual_auth"), body.left(64)}};
        helper.SetProfileBack(body, QNetworkReply::NoError, cookies, {});
        helper.SetProfileBack(body, QNetworkReply::NoError, {}, {});
    }

    const QString text = QString::fromUtf8(body);
    AutoConnectWorker::IsReadyPing(text, QString());
    const bool ready = AutoConnectWorker::IsReadyPing(text, QStringLiteral("vantory-1"));
    FuzzSupport::Require(!ready || text.contains(AutoConnectWorker::MakeEzid(QStringLiteral("vantory-1"))));
    const QString announced =
        AutoConnectWorker::AnnouncedUrl(QStringLiteral("https://192.0.2.7:5001"), body.left(16));
    FuzzSupport::Require(!announced.isEmpty());

    // The relay service's replies are plain JSON objects.
    Json::Value info;
    if (VTRYJson::Parse(body.toStdString(), info) == 0) {
        Farlink::GetErrno(info);
        QList<ConnectionFinder::Connection> list;
        ConnectionFinder::StageTestIpAndDomainNameFromFarlink direct(false);
        direct.GetConnectionListFromServerInfo(info, QStringLiteral("198.51.100.2"), list);
        RequirePorts(list);
        list.clear();
        ConnectionFinder::StageTestRelay relay(true);
        relay.GetRelayConnectionList(VTRYJson::MemberOrNull(info, "service"), list);
        RequirePorts(list);
    }
    return 0;
}
