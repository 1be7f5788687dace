#include "apps/transactions/Wizard/TransInputStreamClient.h"

#include <QPointer>
#include <QWidget>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"
#include "webapi/Destructible.h"

namespace TransInputStreamClientFile {

const char kApi[] = "BORV.Vantory.Transactions.Device";
const char kConnect[] = "ConnectAnonymousDevice";
const char kGetData[] = "GetAnonymousDeviceData";
const char kPause[] = "PauseAnonymousDevice";
const char kResume[] = "ResumeAnonymousDevice";
const char kClear[] = "ClearAnonymousDeviceData";
const char kDisconnect[] = "DisconnectAnonymousDevice";

// Which execution request a reply answers.
class MethodHolder : public Destructible
{
public:
    explicit MethodHolder(const QString &method) : m_method(method) {}
    const QString &GetMethod() const { return m_method; }

private:
    QString m_method;
};

using Member = void (TransInputStreamClient::*)(bool, const Json::Value &, const Json::Value &,
                                                QSharedPointer<Destructible>);

int Send(TransInputStreamClient *client, int serverId, const char *method, const Json::Value &params, Member member,
         QSharedPointer<Destructible> owner = QSharedPointer<Destructible>())
{
    QSharedPointer<BorvWebApiCallback> callback;
    if (member)
        callback.reset(new BorvWebApiCallbackAdapter<TransInputStreamClient>(client, member));
    return SendWebApi(QLatin1String(kApi), QLatin1String(method), 1, serverId, params, owner, callback, {}, nullptr,
                      BorvWebApi::REDIRECT_NONE, false, false);
}

Json::Value TokenParams(const QString &token)
{
    Json::Value params(Json::objectValue);
    params["deviceToken"] = token.toStdString();
    return params;
}

// The connect's answer: handed to the client while it lives; when the client went first (its
// window closed before the server answered), the connection the server opened is closed.
class ConnectCallback : public BorvWebApiCallback
{
public:
    ConnectCallback(TransInputStreamClient *client, int serverId, QSharedPointer<BorvWebApiCallback> inner)
        : m_client(client), m_serverId(serverId), m_inner(std::move(inner))
    {
    }
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        if (m_client) {
            m_inner->Execute(ok, info);
            return;
        }
        const QSharedPointer<Json::Value> data = info ? info->GetReplyJson() : QSharedPointer<Json::Value>();
        if (!ok || !data)
            return;
        const std::string token = JsonIn(*data, "deviceToken", "");
        if (token.empty())
            return;
        SendWebApi(QLatin1String(kApi), QLatin1String(kDisconnect), 1, m_serverId,
                   TokenParams(QString::fromStdString(token)), QSharedPointer<Destructible>(),
                   QSharedPointer<BorvWebApiCallback>(), {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    }

private:
    QPointer<TransInputStreamClient> m_client;
    const int m_serverId;
    QSharedPointer<BorvWebApiCallback> m_inner;
};

}  // namespace TransInputStreamClientFile

TransInputStreamClient::TransInputStreamClient(QWidget *parent, int serverId) : QObject(parent), m_serverId(serverId)
{
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &TransInputStreamClient::SlotGetData);
    // Before any receiver connected later.
    connect(this, &TransInputStreamClient::SigConnected, this, [this] { m_connected = true; });
    connect(this, &TransInputStreamClient::SigDisconnected, this, [this] {
        m_connected = false;
        m_token.clear();
        StopPolling();
    });
}

TransInputStreamClient::~TransInputStreamClient()
{
    if (m_connected)
        DisconnectWithoutCallback(m_token);
    if (m_dataReqId > 0)
        AbortReq(m_dataReqId);
}

QString TransInputStreamClient::TailText(const char *begin, const char *end, long long *cutBytes)
{
    // Every byte counts, a NUL too: receipt printers pad with NULs, and the pane spells every
    // control character out (<NUL>) as it does the others.
    const char *from = begin;
    if (end - begin > kTailBytes) {
        from = end - kTailBytes;
        // Not inside a character: past any continuation bytes.
        while (from < end && (static_cast<unsigned char>(*from) & 0xC0) == 0x80)
            ++from;
    }
    if (cutBytes)
        *cutBytes = from - begin;
    return QString::fromUtf8(from, int(end - from));
}

void TransInputStreamClient::Connect(const Json::Value &device)
{
    using namespace TransInputStreamClientFile;
    if (m_encode.isEmpty())
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Encoding Format is empty");
    Json::Value params(Json::objectValue);
    // One line of compact text with its line feed, as the server reads it.
    params["objectJson"] = VTRYJson::Write(device, true) + "\n";
    QSharedPointer<BorvWebApiCallback> callback(new ConnectCallback(
        this, m_serverId,
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<TransInputStreamClient>(this, &TransInputStreamClient::ConnectBack))));
    m_connectReqId = SendWebApi(QLatin1String(kApi), QLatin1String(kConnect), 1, m_serverId, params,
                                QSharedPointer<Destructible>(), callback, {}, nullptr, BorvWebApi::REDIRECT_NONE,
                                false, false);
}

void TransInputStreamClient::ConnectBack(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    using namespace TransInputStreamClientFile;
    m_connectReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Connect to pos failed");
        m_disconnectPending = false;
        emit SigExecuteFailed(QLatin1String(kConnect));
        return;
    }
    const QString token = QString::fromStdString(JsonIn(data, "deviceToken", ""));
    if (m_disconnectPending) {
        m_disconnectPending = false;
        DisconnectWithoutCallback(token);
        return;
    }
    m_token = token;
    emit SigConnected();
    SlotGetData();
}

void TransInputStreamClient::SlotGetData()
{
    using namespace TransInputStreamClientFile;
    if (m_token.isEmpty()) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Missing token");
        return;
    }
    // The answer starts the next wait: a wait still running (a poll asked early) would add a
    // request, and one after an error would poll on.
    StopPolling();
    Json::Value params = TokenParams(m_token);
    params["encoding"] = m_encode.toStdString();
    m_dataReqId = Send(this, m_serverId, kGetData, params, &TransInputStreamClient::GetDataBack);
}

TransInputStreamClient::DataReply TransInputStreamClient::ReadDataReply(bool ok, const Json::Value &data)
{
    DataReply reply;
    const Json::Value *content = ok ? VTRYJson::FindMember(data, "content") : nullptr;
    const char *begin = nullptr;
    const char *end = nullptr;
    if (content && content->isString() && content->getString(&begin, &end)) {
        reply.hasText = true;
        reply.text = TailText(begin, end, &reply.cutBytes);
        return reply;
    }
    if (const Json::Value *error = VTRYJson::FindMember(data, "error")) {
        const Json::Value &errors = VTRYJson::MemberOrNull(*error, "errors");
        reply.errorCode = JsonIn(errors, "encoding_error", 0);
        const Json::Value &list = VTRYJson::MemberOrNull(errors, "suggested_encoding");
        if (list.isArray())
            reply.suggested = list;
    }
    return reply;
}

void TransInputStreamClient::GetDataBack(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    m_dataReqId = 0;
    const DataReply reply = ReadDataReply(ok, data);
    if (reply.hasText) {
        m_cutBytes = reply.cutBytes;
        emit SigRawData(reply.text);
        m_pollTimer.start();
        return;
    }
    emit SigDataError(reply.errorCode, reply.suggested);
}

void TransInputStreamClient::SlotSetEncode(const QString &strEncode)
{
    m_encode = strEncode;
}

void TransInputStreamClient::SlotPause()
{
    SendExecWebApi(QLatin1String(TransInputStreamClientFile::kPause));
}

void TransInputStreamClient::SlotResume()
{
    SendExecWebApi(QLatin1String(TransInputStreamClientFile::kResume));
}

void TransInputStreamClient::SlotClearAll()
{
    SendExecWebApi(QLatin1String(TransInputStreamClientFile::kClear));
}

void TransInputStreamClient::SlotDisconnect()
{
    if (m_connectReqId != 0) {
        m_disconnectPending = true;
        emit SigDisconnected();
    } else if (m_connected) {
        SendExecWebApi(QLatin1String(TransInputStreamClientFile::kDisconnect));
    } else {
        emit SigDisconnected();
    }
}

void TransInputStreamClient::SendExecWebApi(const QString &method)
{
    using namespace TransInputStreamClientFile;
    if (m_token.isEmpty()) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Missing token");
        return;
    }
    const QByteArray name = method.toLatin1();
    Send(this, m_serverId, name.constData(), TokenParams(m_token), &TransInputStreamClient::CheckExecutionSuccess,
         QSharedPointer<Destructible>(new MethodHolder(method)));
}

void TransInputStreamClient::DisconnectWithoutCallback(const QString &token)
{
    using namespace TransInputStreamClientFile;
    Send(this, m_serverId, kDisconnect, TokenParams(token), nullptr);
}

void TransInputStreamClient::StopPolling()
{
    m_pollTimer.stop();
    if (m_dataReqId > 0) {
        AbortReq(m_dataReqId);
        m_dataReqId = 0;
    }
}

void TransInputStreamClient::CheckExecutionSuccess(bool ok, const Json::Value &, const Json::Value &,
                                                   QSharedPointer<Destructible> owner)
{
    using namespace TransInputStreamClientFile;
    const auto *holder = dynamic_cast<const MethodHolder *>(owner.data());
    const QString method = holder ? holder->GetMethod() : QString();
    if (!ok) {
        emit SigExecuteFailed(method);
        return;
    }
    if (method == QLatin1String(kDisconnect)) {
        emit SigDisconnected();
    } else if (method == QLatin1String(kPause)) {
        StopPolling();
        emit SigPaused();
    } else if (method == QLatin1String(kResume)) {
        SlotGetData();
        emit SigResumed();
    }
}
