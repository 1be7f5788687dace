#include "webapi/ParamEncryptHelper.h"

#include <QStringList>

#include <cctype>

#include <QUrl>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvCrypto.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/RawReplyCallbackAdapter.h"
#include "webapi/WebApiContext.h"
#include "webapi/WebApiUtils.h"

namespace ParamEncryptHelperFile {
// Result code of a call that was not sent because its parameters could not be encrypted.
const int kNotSentCode = 400;

QString RootOf(int serverId)
{
    const BorvServerInfo server = WebApiContext::GetServerInfo(serverId);
    return WebApiUtils::GetSchemeIpRootPath(server.IsHttps(), server.GetIp(), server.GetPort());
}
}  // namespace ParamEncryptHelperFile

ParamEncryptHelper::ParamEncryptHelper(QObject *parent) : QObject(parent)
{
}

ParamEncryptHelper::~ParamEncryptHelper() = default;

int ParamEncryptHelper::GetRequestId()
{
    m_lastId = (m_lastId >= 2147483646 || m_lastId < 0) ? 1 : m_lastId + 1;
    return m_lastId;
}

void ParamEncryptHelper::SendWebApi(const QString &api, const QString &method, int version, int serverId,
                                    const Json::Value &params, QSharedPointer<Destructible> owner,
                                    QSharedPointer<BorvWebApiCallback> callback, const Json::Value &names)
{
    const int id = GetRequestId();
    m_waiting.insert(id, QSharedPointer<WebApiInfoEncryptParam>(new WebApiInfoEncryptParam(
                             api, method, version, serverId, params, owner, callback, names)));
    SendEncryptionGetRequest(id);
}

void ParamEncryptHelper::SendEncryptionGetRequest(int id)
{
    const QString url = ParamEncryptHelperFile::RootOf(0) +
                        QStringLiteral(
                            "/webapi/encryption.cgi?format=module&api=BORV.API.Encryption&method=getinfo&"
                            "version=1");
    QSharedPointer<Destructible> owner(new IdHolder(id));
    QSharedPointer<BorvWebApiCallback> callback(
        new RawReplyCallbackAdapter<ParamEncryptHelper>(this, &ParamEncryptHelper::GetEncryptionBack));
    if (::SendGetRequest(BorvNetworkRequest(url, 0), owner, callback, false, true) == 0) {
        FailCall(id);
    }
}

void ParamEncryptHelper::GetEncryptionBack(QByteArray body, QNetworkReply::NetworkError error,
                                           QList<QPair<QByteArray, QByteArray>>,
                                           QSharedPointer<Destructible> owner)
{
    IdHolder *holder = dynamic_cast<IdHolder *>(owner.data());
    if (!holder) {
        return;
    }
    const int id = holder->GetId();
    if (error != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Failed to request");
    }
    Json::Value reply;
    if (VTRYJson::Parse(body.toStdString(), reply) != 0 || !reply.isObject()) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Failed to get public key.");
        FailCall(id);
        return;
    }
    const Json::Value &data = reply["data"];
    if (!JsonIn(reply, "success", false)) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Response is failure.");
        FailCall(id);
        return;
    }
    if (JsonIn(data, "public_key", "").empty() || JsonIn(data, "cipherkey", "").empty()) {
        // Without a key or a name for the cipher text the block could not be sent.
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Failed to get public key.");
        FailCall(id);
        return;
    }
    SendCheckLoginGetRequest(id, data);
}

void ParamEncryptHelper::FailCall(int id)
{
    QSharedPointer<WebApiInfoEncryptParam> call = m_waiting.take(id);
    if (!call || !call->GetCallback()) {
        return;
    }
    call->SetResultCode(ParamEncryptHelperFile::kNotSentCode);
    call->SetReplyJson(QSharedPointer<Json::Value>(new Json::Value()));
    call->GetCallback()->SlotCallback(call);
}

void ParamEncryptHelper::SendCheckLoginGetRequest(int id, const Json::Value &encryptionInfo)
{
    QSharedPointer<WebApiInfoEncryptParam> call = m_waiting.take(id);
    if (!call) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "missing Webapi info");
        return;
    }
    QString url = QStringLiteral("%1/webapi/entry.cgi?api=%2&method=%3&version=%4")
                      .arg(ParamEncryptHelperFile::RootOf(call->GetServerId()), call->GetApi(),
                           call->GetMethod(), QString::number(call->GetVersion()));
    url += GetEncParam(call, encryptionInfo);
    ::SendGetRequest(BorvNetworkRequest(url, call->GetServerId()), QSharedPointer<Destructible>(),
                     call->GetCallback(), false, true);
}

QStringList ParamEncryptHelper::SplitForRsa(const QString &plain, const QString &hexKey)
{
    int digits = 0;
    while (digits < hexKey.size() && isxdigit(static_cast<unsigned char>(hexKey.at(digits).toLatin1())))
        ++digits;
    const int room = digits / 2 - 11;
    if (room <= 0 || plain.toUtf8().size() <= room)
        return {plain};
    QStringList parts;
    QString current;
    int bytes = 0;
    for (int i = 0; i < plain.size(); ++i) {
        // A surrogate pair stays in one piece.
        const int width = plain.at(i).isHighSurrogate() && i + 1 < plain.size() ? 2 : 1;
        const QString ch = plain.mid(i, width);
        const int size = ch.toUtf8().size();
        if (bytes + size > room && !current.isEmpty()) {
            parts << current;
            current.clear();
            bytes = 0;
        }
        current += ch;
        bytes += size;
        i += width - 1;
    }
    if (!current.isEmpty())
        parts << current;
    return parts;
}

QString ParamEncryptHelper::GetEncParam(QSharedPointer<WebApiInfoEncryptParam> call,
                                        const Json::Value &encryptionInfo)
{
    Json::Value params = call->GetParams() ? *call->GetParams() : Json::Value(Json::objectValue);
    if (!params.isObject()) {
        params = Json::Value(Json::objectValue);
    }
    const Json::Value &names = call->GetEncryptNames();
    if (!names.isArray()) {
        return QStringLiteral("&") + QString::fromUtf8(BorvWebApi::JsonValueToPostData(params));
    }
    Json::Value block(Json::objectValue);
    for (const Json::Value &name : names) {
        const std::string key = name.isString() ? name.asString() : std::string();
        block[key] = params.isMember(key) ? params[key] : Json::Value();
        params.removeMember(key);
    }
    block[JsonIn(encryptionInfo, "ciphertoken", "")] = JsonIn(encryptionInfo, "server_time", 0);
    const QString key = QString::fromUtf8(JsonIn(encryptionInfo, "public_key", "").c_str());
    // One RSA block holds the key's size less 11 bytes of padding: a longer block text is sealed
    // in pieces of whole characters, joined by "," (which base64 does not use); the receiver
    // joins their plain texts.
    QStringList pieces;
    for (const QString &part : SplitForRsa(QString::fromUtf8(BorvWebApi::JsonValueToPostData(block)), key)) {
        const QByteArray cipher = BorvRsaPublicEncrypt(part, key);
        pieces << BorvHex2B64(QString::fromLatin1(cipher.toHex()));
    }
    // Percent-encoded: a "+" of the base64 alphabet would otherwise arrive as a blank.
    const QString base64 = QString::fromLatin1(QUrl::toPercentEncoding(pieces.join(QLatin1Char(','))));
    return QStringLiteral("&%1&%2=%3")
        .arg(QString::fromUtf8(BorvWebApi::JsonValueToPostData(params)),
             QString::fromUtf8(JsonIn(encryptionInfo, "cipherkey", "").c_str()), base64);
}
