#include "media/access/AccessHttp.h"

#include <QByteArray>
#include <cstring>
#include <string>

#include "media/EngineLogLine.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaUtils.h"
#include "media/net/VTRYHttpClient.h"
#include "media/net/VTRYSocket.h"
#include "webapi/NetUtils.h"

#define ACCESSHTTP_LOG(level, ...) EngineLogLine(m_info, level, "src/AccessHttp", __LINE__, __VA_ARGS__)

namespace AccessHttp_ {

// The socket argument of the client (kept by the socket, not consulted).
const int kClientSpare = 10;

// A decimal count of 0 or more, alone in `text` (blanks around it allowed); -1 otherwise.
long long ParseCount(const QByteArray &text)
{
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    return ok && value >= 0 ? value : -1;
}

// The first byte of a Content-Range value "bytes first-last/total"; -1 when it names none.
long long RangeStart(const QByteArray &value)
{
    const QByteArray text = value.trimmed();
    if (!text.startsWith("bytes "))
        return -1;
    const int dash = text.indexOf('-');
    return dash < 0 ? -1 : ParseCount(text.mid(6, dash - 6));
}

}  // namespace AccessHttp_

AccessHttp::AccessHttp(GlobalInfoBase *info) : AccessBase("AccessHttp", info)
{
    RegModule();
}

AccessHttp::~AccessHttp()
{
    SetClient(nullptr);
    UnregModule();
}

void AccessHttp::SetClient(VTRYHttpClient *client)
{
    VTRYHttpClient *old;
    {
        std::lock_guard<std::mutex> locker(m_clientLock);
        old = m_client;
        m_client = client;
        if (client && m_aborted)
            client->Abort();
    }
    delete old;
}

void AccessHttp::InitHttpMgr(const char *host, int port, const char *path, const char *cookie, bool secure)
{
    m_host = QString::fromUtf8(host ? host : "");
    m_path = QString::fromUtf8(path ? path : "");
    m_cookie = QString::fromUtf8(cookie ? cookie : "");
    m_secure = secure;
    m_port = port > 0 ? port : NetUtils::GetDefaultPort(secure);
}

VTRYHttpClient *AccessHttp::CreateHttpMgr()
{
    VTRYHttpClient *client =
        new VTRYHttpClient(m_host.toLocal8Bit().toStdString(), m_port, m_path.toLocal8Bit().toStdString(),
                           m_secure, std::string(), std::string(), m_cookie.toLocal8Bit().toStdString(),
                           AccessHttp_::kClientSpare, 0, false);
    if (m_readTimeoutMs > 0)
        client->GetSocket()->SetReadTimeoutMs(m_readTimeoutMs);
    return client;
}

int AccessHttp::Connector()
{
    if (m_client)
        return ACCESS_SUCCESS;
    SetClient(CreateHttpMgr());
    if (!m_client)
        return ACCESS_NO_CLIENT;
    return VerifyHttpStatus();
}

int AccessHttp::VerifyHttpStatus()
{
    if (!m_client)
        return ACCESS_NO_CLIENT;
    if (m_client->SendFileRequest(static_cast<unsigned long long>(m_position)) != 0)
        return ACCESS_FAILED;
    int status = 0;
    switch (m_client->CheckResponse(status)) {
        case 0:
            return ACCESS_SUCCESS;
        case 3:
        case 4:
        case 5:
            return ACCESS_OPEN_FAILED;
        default:
            return ACCESS_FAILED;
    }
}

bool AccessHttp::AnswerStartsAt(unsigned long long offset, int &status)
{
    status = 0;
    if (m_client->CheckResponse(status) != 0)
        return false;
    if (status == 200)
        return offset == 0;
    std::string range;
    if (status != 206 || m_client->GetHttpContent(HTTP_CONTENT_RANGE, range) != 0)
        return false;
    const long long start = AccessHttp_::RangeStart(QByteArray::fromStdString(range));
    return start >= 0 && static_cast<unsigned long long>(start) == offset;
}

int AccessHttp::Open(const QString &url)
{
    URLInfo parts;
    const QByteArray utf8 = url.toUtf8();
    UTIL_UrlParse(&parts, utf8.constData(), 0);
    const char *scheme = parts.scheme ? parts.scheme : "";
    bool secure;
    if (strcmp(scheme, "http") == 0) {
        secure = false;
    } else if (strcmp(scheme, "https") == 0) {
        secure = true;
    } else {
        UTIL_UrlClean(&parts);
        return ACCESS_NOT_SUPPORTED;
    }
    const QByteArray cookie = m_info ? m_info->GetCookie().toUtf8() : QByteArray();
    InitHttpMgr(parts.host, parts.port, parts.path, cookie.constData(), secure);
    UTIL_UrlClean(&parts);

    if (Connector() != ACCESS_SUCCESS)
        return ACCESS_FAILED;
    int status = 0;
    if (!AnswerStartsAt(static_cast<unsigned long long>(m_position), status)) {
        ACCESSHTTP_LOG(ELOG_LEVEL_ERROR, "The answer does not start at %lld", m_position);
        return ACCESS_FAILED;
    }
    std::string length;
    if (m_client->GetHttpContent(HTTP_CONTENT_LENGTH, length) != 0)
        return ACCESS_FAILED;
    const long long size = AccessHttp_::ParseCount(QByteArray::fromStdString(length));
    if (size < 0)
        return ACCESS_FAILED;
    m_size = size;
    m_url = url;
    m_caps |= ACCESS_CAP_SEEK | ACCESS_CAP_PAUSE | ACCESS_CAP_CONTROL_PACE;
    m_status |= ACCESS_STATUS_OPENED;
    SetModReady();
    return ACCESS_SUCCESS;
}

int AccessHttp::Close()
{
    SetClient(nullptr);
    return ACCESS_SUCCESS;
}

int AccessHttp::Read(unsigned char *buf, int size)
{
    if (!buf || size <= 0 || (m_status & ACCESS_STATUS_END))
        return 0;
    const int n = m_client ? m_client->ReadData(reinterpret_cast<char *>(buf), size) : -1;
    if (n <= 0) {
        m_status |= ACCESS_STATUS_END;
        return 0;
    }
    m_position += n;
    // A short read means the body ended (the server closed, or the read waited too long).
    if (n < size)
        m_status |= ACCESS_STATUS_END;
    return n;
}

int AccessHttp::Seek(unsigned long long pos)
{
    if (!(m_caps & (ACCESS_CAP_SEEK | ACCESS_CAP_FAST_SEEK)))
        return ACCESS_NOT_SUPPORTED;
    if (m_size > 0 && pos >= static_cast<unsigned long long>(m_size)) {
        // Nothing lies there to ask for (a server answers 416). As in a file, the position moves
        // and reading there ends at once: readers pass over a last chunk to the end this way.
        if (m_client)
            m_client->Disconnect();
        m_status |= ACCESS_STATUS_END;
        m_position = static_cast<long long>(pos);
        return ACCESS_SUCCESS;
    }
    if (!m_client || m_client->SendFileRequest(pos) != 0) {
        ACCESSHTTP_LOG(ELOG_LEVEL_ERROR, "Failed to do Seek to %lld", static_cast<long long>(pos));
        m_status |= ACCESS_STATUS_END;
        return ACCESS_SEEK_FAILED;
    }
    int status = 0;
    if (!AnswerStartsAt(pos, status)) {
        // The connection now carries other bytes (the whole body, an error page): none of them
        // may be read as media at the old position either.
        ACCESSHTTP_LOG(ELOG_LEVEL_ERROR, "Failed to do Seek to %lld (answer %d)", static_cast<long long>(pos),
                       status);
        m_client->Disconnect();
        m_status |= ACCESS_STATUS_END;
        return ACCESS_SEEK_FAILED;
    }
    m_status &= ~ACCESS_STATUS_END;
    m_position = static_cast<long long>(pos);
    return ACCESS_SUCCESS;
}

void AccessHttp::Abort()
{
    std::lock_guard<std::mutex> locker(m_clientLock);
    m_aborted = true;
    if (m_client)
        m_client->Abort();
}

void AccessHttp::MoveQTObject2Thread(QThread *thread)
{
    std::lock_guard<std::mutex> locker(m_clientLock);
    if (m_client && thread)
        m_client->MoveQTObject2Thread(thread);
}

void AccessHttp::ReleaseQTObject()
{
    SetClient(nullptr);
}
