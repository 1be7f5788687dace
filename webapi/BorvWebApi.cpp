#include "webapi/BorvWebApi.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkCookie>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <cstring>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvCrypto.h"
#include "webapi/ParamEncryptHelper.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvReplyParser.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/WebApiContext.h"
#include "webapi/ReplySizeLimit.h"
#include "webapi/WebApiUtils.h"

namespace BorvWebApiFile {

const char kEntryPath[] = "/webapi/_______________________________________________________entry.cgi";
const int kReadBufferSize = 20971520;  // 20 MiB

QAtomicInt g_normalTimeoutMs(120000);
QAtomicInt g_longTimeoutMs(1800000);

QMutex g_testerMutex;
QPointer<QObject> g_keepAliveTester;

void RegisterTypes()
{
    qRegisterMetaType<WebApiInfoPtr>("WebApiInfoPtr");
    qRegisterMetaType<BorvConnectionInfo>("BorvConnectionInfo");
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
}

// Parameters of a record fit for the journal: members to encrypt left out, secrets hidden.
std::string LoggableParams(const WebApiInfo &info)
{
    Json::Value params = info.GetParams() ? *info.GetParams() : Json::Value();
    if (params.isObject()) {
        for (const std::string &name : info.GetEncNames()) {
            params.removeMember(name);
        }
    }
    return VTRYJson::WriteRedacted(params);
}

// The form body of a call fit for the journal. Its members are JSON texts: an object or a
// list among them (a nested parameter, the whole call inside a redirect) is shown with the
// secrets inside it hidden too, and the cipher text of encrypted parameters is never shown.
std::string LoggableBody(const Json::Value &body, const WebApiInfo &info)
{
    Json::Value loggable = body;
    if (!loggable.isObject()) {
        return VTRYJson::WriteRedacted(loggable);
    }
    if (!info.GetEncInfo()) {
        for (const std::string &name : info.GetEncNames()) {
            loggable.removeMember(name);
        }
    }
    const std::string cipherName =
        info.GetEncInfo() ? JsonIn(*info.GetEncInfo(), "cipherkey", "") : std::string();
    for (const std::string &name : loggable.getMemberNames()) {
        Json::Value &member = loggable[name];
        if (!cipherName.empty() && name == cipherName) {
            member = "***";
            continue;
        }
        if (!member.isString()) {
            continue;
        }
        const std::string text = member.asString();
        Json::Value nested;
        if (!text.empty() && (text[0] == '{' || text[0] == '[')) {
            // A text that only looks like JSON is scanned for secret members as text.
            member = VTRYJson::Parse(text, nested) == 0 ? VTRYJson::WriteRedacted(nested)
                                                        : BorvWebApi::RedactedText(text);
        }
    }
    return VTRYJson::WriteRedacted(loggable);
}

QByteArray PercentEncode(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

// The name of a member as a JSON parser reads it: the escapes of its quoted text decoded, so
// that "pass\u0077ord" is compared as "password". A name the parser refuses (an invalid escape)
// is kept as written.
std::string DecodedName(const QString &quoted)
{
    const std::string text = quoted.toStdString();
    Json::Value name;
    if (VTRYJson::Parse("\"" + text + "\"", name) != 0 || !name.isString()) {
        return text;
    }
    return name.asString();
}

}  // namespace BorvWebApiFile

// ---- construction ---------------------------------------------------------------------

BorvWebApi::BorvWebApi(QObject *parent, bool blProgress) : QObject(parent), m_blProgress(blProgress)
{
    BorvWebApiFile::RegisterTypes();
    // Its own manager is made by its first request (Manager()), in the thread it then lives in.
    m_parser = new BorvReplyParser(this);
    connect(m_parser, &BorvReplyParser::SigParseFinished, this, &BorvWebApi::SlotCleanUpWebApi);
    connect(this, &BorvWebApi::SigSendWebApi, this, &BorvWebApi::SlotSendWebApi);
}

BorvWebApi::BorvWebApi(QObject *parent, bool blProgress, BorvNetworkMgr *manager, QThread *parseThread)
    : QObject(parent), m_blProgress(blProgress), m_manager(manager)
{
    BorvWebApiFile::RegisterTypes();
    m_parser = new BorvReplyParser(nullptr);
    m_parser->moveToThread(parseThread);
    connect(this, &QObject::destroyed, m_parser, &QObject::deleteLater);
    connect(parseThread, &QThread::finished, m_parser, &QObject::deleteLater);
    connect(m_parser, &BorvReplyParser::SigParseFinished, this, &BorvWebApi::SlotCleanUpWebApi);
    connect(this, &BorvWebApi::SigSendWebApi, this, &BorvWebApi::SlotSendWebApi);
}

BorvWebApi::~BorvWebApi() = default;

BorvNetworkMgr *BorvWebApi::Manager()
{
    // A network access manager's constructor loads the network configuration plug-ins: a
    // worker made at start-up (the downloaders') makes its own when it first sends.
    if (!m_manager) {
        m_manager = new BorvNetworkMgr(this, false);
    }
    return m_manager;
}

void BorvWebApi::SendWebApi(QSharedPointer<WebApiInfo> info)
{
    if (!info) {
        return;
    }
    if (QHttpMultiPart *multiPart = info->GetMultiPart()) {
        multiPart->moveToThread(thread());
    }
    emit SigSendWebApi(info);
}

// ---- wire format ----------------------------------------------------------------------

const char *BorvWebApi::EntryPath()
{
    return BorvWebApiFile::kEntryPath;
}

QString BorvWebApi::GetSchemeAuthorityPath(bool https, const QString &ip, int port)
{
    return QStringLiteral("%1%2").arg(WebApiUtils::GetSchemeIpRootPath(https, ip, port),
                                      QLatin1String(BorvWebApiFile::kEntryPath));
}

QString BorvWebApi::GetSchemeAuthorityPath(int serverId)
{
    const BorvServerInfo info = WebApiContext::GetServerInfo(serverId);
    return GetSchemeAuthorityPath(info.IsHttps(), info.GetIp(), info.GetPort());
}

Json::Value BorvWebApi::GetRedirectParam(int serverId, const Json::Value &call)
{
    Json::Value redirect(Json::objectValue);
    redirect["api"] = "BORV.Vantory.CMS";
    redirect["method"] = "Redirect";
    redirect["version"] = 1;
    redirect["crvId"] = serverId;
    redirect["webAPI"] = call;
    return redirect;
}

Json::Value BorvWebApi::EncodeParams(const Json::Value &object)
{
    Json::Value encoded(Json::objectValue);
    if (!object.isObject()) {
        return encoded;
    }
    for (const std::string &name : object.getMemberNames()) {
        encoded[name] = VTRYJson::Write(object[name], true);
    }
    return encoded;
}

QByteArray BorvWebApi::JsonValueToPostData(const Json::Value &object)
{
    QByteArray body;
    if (!object.isObject()) {
        return body;
    }
    for (const std::string &name : object.getMemberNames()) {
        const Json::Value &member = object[name];
        QString text;
        if (member.isString()) {
            text = QString::fromUtf8(member.asCString());
        } else if (!member.isNull() && !member.isArray() && !member.isObject()) {
            text = QString::fromUtf8(member.asString().c_str());
        }
        if (!body.isEmpty()) {
            body.append('&');
        }
        body.append(QUrl::toPercentEncoding(QString::fromLatin1(name.c_str())));
        body.append('=');
        body.append(QUrl::toPercentEncoding(text));
    }
    return body;
}

Json::Value BorvWebApi::GetEncParam(Json::Value &params, const QList<std::string> &names,
                                    const Json::Value &encInfo)
{
    Json::Value block(Json::objectValue);
    for (const std::string &name : names) {
        if (params.isObject() && params.isMember(name)) {
            block[name] = params[name];
        } else {
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE, "no [%s] in Param", name.c_str());
        }
    }
    const std::string tokenName = JsonIn(encInfo, "ciphertoken", "");
    block[tokenName] = JsonIn(encInfo, "server_time", 0);

    const QString text = QString::fromUtf8(JsonValueToPostData(EncodeParams(block)));
    const QString key = QString::fromUtf8(JsonIn(encInfo, "public_key", "").c_str());
    // A block longer than one RSA block holds goes in pieces joined by "," (see SplitForRsa).
    QByteArray sealed;
    for (const QString &part : ParamEncryptHelper::SplitForRsa(text, key)) {
        const QByteArray cipher = BorvRsaPublicEncrypt(part, key);
        if (cipher.isEmpty()) {
            return Json::Value();
        }
        if (!sealed.isEmpty()) {
            sealed.append(',');
        }
        sealed.append(cipher.toBase64());
    }
    Json::Value result(Json::objectValue);
    result[JsonIn(encInfo, "cipherkey", "")] = sealed.constData();
    for (const std::string &name : names) {
        if (params.isObject()) {
            params.removeMember(name);
        }
    }
    return result;
}

QSharedPointer<Json::Value> BorvWebApi::ConstructJsonParam(QSharedPointer<WebApiInfo> info)
{
    QSharedPointer<Json::Value> result(new Json::Value(Json::objectValue));
    if (!info) {
        return result;
    }
    Json::Value plain = info->GetParams() ? *info->GetParams() : Json::Value(Json::objectValue);
    Json::Value encrypted;
    if (info->GetEncInfo()) {
        encrypted = GetEncParam(plain, info->GetEncNames(), *info->GetEncInfo());
    }
    if (encrypted.isNull() && plain.isObject()) {
        // Parameters named for encryption never travel in clear, also when the encryption
        // produced nothing.
        for (const std::string &name : info->GetEncNames()) {
            plain.removeMember(name);
        }
    }
    Json::Value base(Json::objectValue);
    base["api"] = info->GetApi().toStdString();
    base["method"] = info->GetMethod().toStdString();
    base["version"] = info->GetVersion();

    const int serverId = info->GetServerId();
    if (serverId == 0) {
        *result = EncodeParams(base);
        VTRYJson::ApplyTo(*result, EncodeParams(plain), true);
        VTRYJson::ApplyTo(*result, encrypted, true);
    } else if (info->GetEncNames().isEmpty()) {
        VTRYJson::ApplyTo(base, plain, true);
        *result = EncodeParams(GetRedirectParam(serverId, base));
    } else {
        Json::Value redirect = GetRedirectParam(serverId, base);
        VTRYJson::ApplyTo(redirect, plain, true);
        *result = EncodeParams(redirect);
        VTRYJson::ApplyTo(*result, encrypted, true);
        (*result)["isNeedEncrypt"] = true;
    }
    if (serverId != 0) {
        if (info->GetRedirectType() == REDIRECT_IMAGE) {
            (*result)["isImage"] = true;
        } else if (info->GetRedirectType() == REDIRECT_DOWNLOAD_FILE) {
            (*result)["isDownloadFile"] = true;
        }
    }
    return result;
}

void BorvWebApi::ConfigureRequest(QNetworkRequest &request, const CrvSessionInfo &session)
{
    QList<QNetworkCookie> cookies;
    cookies.append(QNetworkCookie(QByteArrayLiteral("id"), session.sid.toUtf8()));
    if (!session.dualAuthCookie.isEmpty()) {
        cookies.append(QNetworkCookie(QByteArrayLiteral("vnt_dual_auth"), session.dualAuthCookie.toUtf8()));
    }
    if (!session.deviceId.isEmpty()) {
        cookies.append(QNetworkCookie(QByteArrayLiteral("did"), session.deviceId.toUtf8()));
    }
    if (!session.token.isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("X-BORV-TOKEN"), session.token.toUtf8());
    }
    request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
}

QString BorvWebApi::MakeWebApiUrl(const QString &entryUrl, const WebApiInfo &info)
{
    using BorvWebApiFile::PercentEncode;
    if (info.GetServerId() == 0) {
        return entryUrl + QStringLiteral("?api=") + QString::fromLatin1(PercentEncode(info.GetApi())) +
               QStringLiteral("&method=") + QString::fromLatin1(PercentEncode(info.GetMethod())) +
               QStringLiteral("&version=") + QString::number(info.GetVersion());
    }
    return entryUrl + QStringLiteral("?api=BORV.Vantory.CMS&method=Redirect&version=1&crvId=") +
           QString::number(info.GetServerId());
}

QString BorvWebApi::RedactedUrl(const QUrl &url)
{
    QUrl copy(url);
    if (!copy.password().isEmpty()) {
        copy.setPassword(QStringLiteral("***"));
    }
    if (!url.hasQuery()) {
        return copy.toString();
    }
    QUrlQuery query(url);
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    for (auto &item : items) {
        const QString name = QUrl::fromPercentEncoding(item.first.toUtf8());
        // The server names the parameter of the cipher text itself; its names say "cipher".
        if (VTRYJson::IsSecretMemberName(name.toStdString()) ||
            name.contains(QLatin1String("cipher"), Qt::CaseInsensitive)) {
            item.second = QStringLiteral("***");
        } else {
            // A URL carried as a value keeps its user, not its password.
            const QString value = QUrl::fromPercentEncoding(item.second.toUtf8());
            const std::string redacted = VTRYJson::RedactUrlPasswords(value.toStdString());
            if (redacted != value.toStdString()) {
                item.second = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(redacted)));
            }
        }
    }
    QUrlQuery redacted;
    redacted.setQueryItems(items);
    copy.setQuery(redacted);
    return copy.toString();
}

std::string BorvWebApi::RedactedText(const std::string &text)
{
    // A quoted name, its colon, then a quoted value (perhaps cut off) or a bare one.
    // The pattern is a plain raw string: inside a macro argument (QStringLiteral) a raw string
    // does not survive every preprocessing path of the compiler cache.
    static const char kMemberPattern[] = R"re("((?:[^"\\]|\\.)*)"\s*:\s*("(?:[^"\\]|\\.)*"?|[^\s,}\]"]+))re";
    static const QRegularExpression member(QString::fromLatin1(kMemberPattern));
    const QString input = QString::fromUtf8(text.c_str());
    QString output;
    int last = 0;
    QRegularExpressionMatchIterator it = member.globalMatch(input);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!VTRYJson::IsSecretMemberName(BorvWebApiFile::DecodedName(match.captured(1)))) {
            continue;
        }
        output += input.midRef(last, match.capturedStart(2) - last);
        output += QStringLiteral("\"***\"");
        last = match.capturedEnd(2);
    }
    output += input.midRef(last);
    return VTRYJson::RedactUrlPasswords(output.toStdString());
}

// ---- replies ----------------------------------------------------------------------------

int BorvWebApi::ParseReplyJson(Json::Value &reply, Json::Value &out)
{
    if (!reply.isObject() || !reply.isMember("success")) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "no success memeber in webapi");
        return 400;
    }
    const Json::Value &constReply = reply;
    const Json::Value &success = constReply["success"];
    const Json::Value &error = constReply["error"];
    // Only a boolean true (or the text "true") is success.
    const bool succeeded =
        success.isString() ? success.asString() == "true" : success.isBool() && success.asBool();
    int code = 0;
    if (!succeeded) {
        if (VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG)) {
            if (success.isString()) {
                VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "Response is failure: %s",
                         VTRYJson::WriteRedacted(reply).c_str());
            } else if (success.isBool()) {
                VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "Response is failure. %s",
                         VTRYJson::WriteRedacted(reply).c_str());
            }
        }
        code = JsonIn(error, "code", -1);
        if (code == 0) {
            // A failure never reads as success, whatever code it names.
            code = -1;
        }
    }
    if (reply.isMember("data")) {
        out = std::move(reply["data"]);
    } else {
        out = std::move(reply);
    }
    return code;
}

int BorvWebApi::ParseReply(const QByteArray &body, Json::Value &out, size_t *cutListLength, bool *tooLarge,
                           const char *keptList, size_t keptMax)
{
    Json::Value parsed;
    // The text ends at the first NUL byte, if any (found with memchr: a camera list of a large
    // host is megabytes, which qstrnlen walks byte by byte).
    const char *data = body.constData();
    const void *nul = std::memchr(data, 0, static_cast<size_t>(body.size()));
    const char *end = nul ? static_cast<const char *>(nul) : data + body.size();
    VTRYJson::ListBound list;
    list.outer = "data";
    list.inner = keptList;
    list.maxElements = keptMax;
    // Read where it is: a copy of a reply of 15 MB, in pages new to the process, took 5-6 ms.
    const int parsedCode = VTRYJson::ParseBounded(data, end, parsed, VTRYJson::kMaxListElements, cutListLength,
                                                  keptList ? &list : nullptr);
    if (cutListLength && list.held > 0)
        *cutListLength = list.held;
    if (tooLarge)
        *tooLarge = parsedCode == -2;
    if (parsedCode != 0) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "Failed to parse json. %s",
                 RedactedText(QByteArray(body).left(512).toStdString()).c_str());
        out = Json::Value();
        return 400;
    }
    return ParseReplyJson(parsed, out);
}

int BorvWebApi::CheckReply(QNetworkReply *reply, Json::Value &out)
{
    if (!reply) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "pReply is null");
        return 400;
    }
    if (reply->error() != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "Failed to request: %s",
                 reply->errorString().toUtf8().constData());
        return 400;
    }
    return ParseReply(reply->readAll(), out);
}

int BorvWebApi::GetTransferTimeout(bool blLong)
{
    return blLong ? BorvWebApiFile::g_longTimeoutMs.loadRelaxed()
                  : BorvWebApiFile::g_normalTimeoutMs.loadRelaxed();
}

void BorvWebApi::SetTransferTimeouts(int normalMs, int longMs)
{
    BorvWebApiFile::g_normalTimeoutMs.storeRelaxed(normalMs);
    BorvWebApiFile::g_longTimeoutMs.storeRelaxed(longMs);
}

void BorvWebApi::SetKeepAliveTester(QObject *tester)
{
    QMutexLocker locker(&BorvWebApiFile::g_testerMutex);
    BorvWebApiFile::g_keepAliveTester = tester;
}

// ---- worker ---------------------------------------------------------------------------

void BorvWebApi::SlotSetDestinationInfo(BorvConnectionInfo ConnInfo)
{
    m_destination = ConnInfo;
    m_entryUrl =
        GetSchemeAuthorityPath(ConnInfo.connection.https, ConnInfo.connection.host, ConnInfo.connection.port);
}

bool BorvWebApi::IsLongTransfer(const WebApiInfo &info) const
{
    return m_blProgress || info.GetRedirectType() == REDIRECT_DOWNLOAD_FILE ||
           info.GetMethod() == QLatin1String("LongPolling");
}

QNetworkReply *BorvWebApi::SendWebApiRequest(const QSharedPointer<WebApiInfo> &info)
{
    const QSharedPointer<Json::Value> params = ConstructJsonParam(info);
    const QString url = MakeWebApiUrl(m_entryUrl, *info);
    QNetworkRequest request{QUrl(url)};
    ConfigureRequest(request, m_destination.session);
    for (const auto &header : info->GetExtraHeaders()) {
        request.setRawHeader(header.first, header.second);
    }
    request.setTransferTimeout(GetTransferTimeout(IsLongTransfer(*info)));
    if (QHttpMultiPart *multiPart = info->GetMultiPart()) {
        // The body holds the parts only: the call's other parameters (a recording server's
        // inner call among them) travel in the query, else a redirected upload reaches the host
        // without the call it carries.
        QString withParams = url;
        if (params && params->isObject()) {
            for (const std::string &name : params->getMemberNames()) {
                if (name == "api" || name == "method" || name == "version" || name == "crvId") {
                    continue;
                }
                const Json::Value &value = (*params)[name];
                const std::string text = value.isString() ? value.asString() : VTRYJson::Write(value, true);
                withParams += QLatin1Char('&') + QString::fromLatin1(BorvWebApiFile::PercentEncode(
                                                       QString::fromStdString(name))) +
                              QLatin1Char('=') +
                              QString::fromLatin1(BorvWebApiFile::PercentEncode(QString::fromStdString(text)));
            }
        }
        request.setUrl(QUrl(withParams));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("multipart/form-data; boundary=") + multiPart->boundary());
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3, "Send webapi with QHttpMultiPart: url=[%s]",
                 url.toUtf8().constData());
        return Manager()->post(request, multiPart);
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = JsonValueToPostData(*params);
    if (VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3)) {
        // The journal gets the parameters with secrets hidden, never the body itself.
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3, "Send webapi: url=[%s] data=[%s]",
                 url.toUtf8().constData(), BorvWebApiFile::LoggableBody(*params, *info).c_str());
    }
    return Manager()->post(request, body);
}

QNetworkReply *BorvWebApi::SendGetRequest(const QSharedPointer<WebApiInfo> &info)
{
    QNetworkRequest request = info->GetRequest();
    for (const auto &header : info->GetExtraHeaders()) {
        request.setRawHeader(header.first, header.second);
    }
    request.setTransferTimeout(GetTransferTimeout(IsLongTransfer(*info)));
    if (VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3, "Send get: url=[%s]",
                 RedactedUrl(request.url()).toUtf8().constData());
    }
    return Manager()->get(request);
}

void BorvWebApi::SlotSendWebApi(WebApiInfoPtr pInfo)
{
    if (!pInfo || !pInfo->IsLive() || m_current) {
        if (pInfo && m_current) {
            // A worker runs one request at a time; the controller never hands over a second.
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_ERROR, "Worker busy, request %d refused", pInfo->GetReqId());
        }
        if (!m_current) {
            SlotCleanUpWebApi();
        }
        return;
    }
    QNetworkReply *reply = pInfo->IsGetRequest() ? SendGetRequest(pInfo) : SendWebApiRequest(pInfo);
    CommitInfo(pInfo, reply);
}

void BorvWebApi::CommitInfo(const QSharedPointer<WebApiInfo> &info, QNetworkReply *reply)
{
    info->SetNetWorkReply(reply);
    m_current = info;
    m_headersReported = false;
    m_bytesRead = 0;
    connect(reply, &QNetworkReply::finished, this, &BorvWebApi::SlotReplyFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &BorvWebApi::SlotRequestError);
    if (m_blProgress) {
        connect(reply, &QNetworkReply::downloadProgress, this, &BorvWebApi::SlotRequestProgress);
        reply->setReadBufferSize(BorvWebApiFile::kReadBufferSize);
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "set read buffer size to 20MB");
        connect(
            reply, &QNetworkReply::metaDataChanged, reply,
            [reply]() {
                reply->setReadBufferSize(BorvWebApiFile::kReadBufferSize);
                VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "set read buffer size to 20MB");
            },
            Qt::DirectConnection);
        connect(reply, &QNetworkReply::metaDataChanged, this, &BorvWebApi::SlotReplyMetaData);
        // Qt reports download progress at most every so many milliseconds, only when data
        // arrives: the bytes before a pause of the body would wait in the buffer until more
        // came. They are handed over as they become readable.
        connect(reply, &QNetworkReply::readyRead, this, &BorvWebApi::SlotReplyReadyRead);
    }
    if (!m_blProgress && info->GetRedirectType() != REDIRECT_DOWNLOAD_FILE) {
        ReplySizeLimit::Apply(reply, ReplySizeLimit::kWebApiReply,
                              QByteArrayLiteral("Reply of request ") + QByteArray::number(info->GetReqId()) + " [" +
                                  info->GetApi().toUtf8() + "][" + info->GetMethod().toUtf8() + "]");
    }
    if (!info->IsLive()) {
        QMetaObject::invokeMethod(reply, "abort", Qt::QueuedConnection);
    }
}

void BorvWebApi::SlotRequestProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    Q_UNUSED(bytesReceived);
    HandOverReadable(qobject_cast<QNetworkReply *>(sender()), bytesTotal);
}

void BorvWebApi::SlotReplyReadyRead()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    const QVariant length = reply ? reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
    HandOverReadable(reply, length.isValid() ? length.toLongLong() : -1);
}

void BorvWebApi::HandOverReadable(QNetworkReply *reply, qint64 bytesTotal)
{
    if (!m_current || !m_current->IsLive() || !reply || m_current->GetNetWorkReply() != reply) {
        return;
    }
    // Qt's progress reports come whether or not readyRead took the bytes already (and once
    // more at the end): only bytes make a chunk.
    const QByteArray data = reply->readAll();
    if (data.isEmpty()) {
        return;
    }
    m_bytesRead += data.size();
    emit SigRequestProgress(data, m_bytesRead, bytesTotal);
}

void BorvWebApi::SlotReplyMetaData()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!m_current || !m_current->IsLive() || !reply || m_current->GetNetWorkReply() != reply || m_headersReported) {
        return;
    }
    m_headersReported = true;
    emit SigReplyHeaders(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                         reply->rawHeader("Content-Range"), reply->hasRawHeader("x-request-error"));
}

void BorvWebApi::SlotRequestError(QNetworkReply::NetworkError code)
{
    if (code == QNetworkReply::OperationCanceledError || !m_current) {
        return;
    }
    if (m_current->IsGetRequest()) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE, "Failed to send request [%s] with error code:%d",
                 RedactedUrl(m_current->GetRequest().url()).toUtf8().constData(), static_cast<int>(code));
    } else if (VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE)) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE,
                 "Failed to send webapi[%s][%s] with error code:%d, param = %s",
                 m_current->GetApi().toUtf8().constData(), m_current->GetMethod().toUtf8().constData(),
                 static_cast<int>(code), BorvWebApiFile::LoggableParams(*m_current).c_str());
    }
}

void BorvWebApi::SlotReplyFinished()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!m_current || !reply || m_current->GetNetWorkReply() != reply) {
        return;
    }
    if (m_current->IsLive()) {
        if (reply->hasRawHeader("x-request-error")) {
            QMutexLocker locker(&BorvWebApiFile::g_testerMutex);
            if (QObject *tester = BorvWebApiFile::g_keepAliveTester.data()) {
                QMetaObject::invokeMethod(tester, "SlotTestKeepAlive", Qt::AutoConnection);
            }
        }
        if (reply->error() == QNetworkReply::OperationCanceledError && !ReplySizeLimit::IsRefused(reply)) {
            // Not aborted by its caller: the transfer timed out.
            VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE, "Request %d [%s][%s] timed out",
                     m_current->GetReqId(), m_current->GetApi().toUtf8().constData(),
                     m_current->GetMethod().toUtf8().constData());
        }
        QSharedPointer<BorvWebApiCallback> callback = m_current->GetCallback();
        if (callback) {
            m_current->SetNetworkError(ReplySizeLimit::IsRefused(reply) ? QNetworkReply::OperationCanceledError
                                                                       : reply->error());
            m_current->SetRefusedAsLarge(ReplySizeLimit::IsRefused(reply));
            if (reply->isOpen() && !ReplySizeLimit::IsRefused(reply)) {
                m_current->SetReplyBody(reply->readAll());
            }
            const QList<QNetworkCookie> cookies =
                reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
            for (const QNetworkCookie &cookie : cookies) {
                m_current->AddReplyCookie(cookie.name(), cookie.value());
            }
            if (callback->IsJsonParseRequired()) {
                // A routine reply (a status poll's, a keep-alive's) is parsed here: handing it to
                // the parse thread and back would wake two threads for microseconds of work.
                if (m_current->GetReplyBody().size() <= BorvReplyParser::kParseInPlaceBytes) {
                    BorvReplyParser::Parse(m_current);
                    SlotCleanUpWebApi();
                    return;
                }
                QMetaObject::invokeMethod(m_parser, "SlotParseReply", Qt::QueuedConnection,
                                          Q_ARG(WebApiInfoPtr, m_current));
                return;
            }
            QMetaObject::invokeMethod(callback.data(), "SlotCallback", Qt::AutoConnection,
                                      Q_ARG(WebApiInfoPtr, m_current));
        }
    }
    SlotCleanUpWebApi();
}

void BorvWebApi::SlotCleanUpWebApi()
{
    QNetworkReply::NetworkError code = QNetworkReply::OperationCanceledError;
    if (m_current) {
        if (QNetworkReply *reply = m_current->GetNetWorkReply()) {
            code = reply->error();
            // The reply lives on this thread and goes in this turn. Left to its record, whose
            // last holder is the caller's thread, its deletion was posted back here: one more
            // wake of this thread for every request.
            m_current->SetNetWorkReply(nullptr);
            reply->disconnect(this);
            reply->deleteLater();
        }
    }
    m_current.reset();
    emit SigFinished(code);
}
