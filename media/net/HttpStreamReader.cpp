#include "media/net/HttpStreamReader.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "core/JournalSender.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaUtils.h"
#include "media/ModuleFactory.h"
#include "media/net/MultipartUtils.h"
#include "media/net/VTRYHttpClient.h"
#include "webapi/NetUtils.h"

namespace HttpStreamReader_ {

const int kMaxLines = 30;
const int kLineSize = 1024;
const int kBodySize = 262144;

// Name and value of a lower-cased part header line: the name ends at the first blank or ":",
// the value is the rest after that separator.
struct Header
{
    QByteArray name;
    const char *value;
};

Header Split(const char *line)
{
    const size_t nameLen = strcspn(line, " :");
    return {QByteArray(line, static_cast<int>(nameLen)), line[nameLen] ? line + nameLen + 1 : line + nameLen};
}

}  // namespace HttpStreamReader_

struct HttpStreamReader::MIMEEntity
{
    long long timestamp = 0;
    int contentTypeLen = 0;
    int bodyLen = 0;
    VTRYHttpClient *client = nullptr;
    bool connected = false;
    bool lengthKnown = false;
    bool aborted = false;
    unsigned char body[HttpStreamReader_::kBodySize];
    char line[HttpStreamReader_::kLineSize];
    char contentType[512] = {};
    QByteArray delimiter;
    std::string host;
    std::string path;
    std::string user;
    std::string password;
    std::string port;
    std::string cookie;
    std::mutex lock;  // the client pointer and the abort flag

    // A header line, lower-cased: its length, or -1.
    int ReadLine()
    {
        const int n = client->ReadToLineEnd(line, HttpStreamReader_::kLineSize);
        if (n >= 0)
            MultipartUtils::StringToLower(line, HttpStreamReader_::kLineSize);
        return n;
    }
};

HttpStreamReader::HttpStreamReader(GlobalInfoBase *info) : m_info(info), d(new MIMEEntity)
{
    memset(m_vdoExtra, 0, sizeof(m_vdoExtra));
    memset(m_adoExtra, 0, sizeof(m_adoExtra));
}

HttpStreamReader::~HttpStreamReader()
{
    ReleaseHttpClient();
}

void HttpStreamReader::SetMediaURL(const QString &url)
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "strMediaURL: %s", StripUserInfo(url).toUtf8().constData());
    Init(url);
}

void HttpStreamReader::Init(const QString &url)
{
    m_url = url;
    if (url.startsWith(QLatin1String("http://")))
        m_scheme = 0;
    else if (url.startsWith(QLatin1String("https://")))
        m_scheme = 1;
    else
        m_scheme = -1;
    URLInfo info;
    const QByteArray text = url.toUtf8();
    UTIL_UrlParse(&info, text.constData(), 0);
    d->host = info.host ? info.host : "";
    d->path = info.path ? info.path : "";
    d->user = info.user ? info.user : "";
    d->password = info.password ? info.password : "";
    d->port = std::to_string(info.port > 0 ? info.port : NetUtils::GetDefaultPort(m_scheme == 1));
    UTIL_UrlClean(&info);
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "Host: %s, Port: %s, Path: %s", d->host.c_str(),
             d->port.c_str(), d->path.c_str());
    d->lengthKnown = false;
    d->bodyLen = d->contentTypeLen = 0;
    d->delimiter.clear();
}

bool HttpStreamReader::IsSupported() const
{
    return m_scheme >= 0;
}

void HttpStreamReader::SetupCookies()
{
    d->cookie = m_info ? m_info->GetCookie().toStdString() : std::string();
}

void HttpStreamReader::ReleaseHttpClient()
{
    std::lock_guard<std::mutex> lock(d->lock);
    delete d->client;
    d->client = nullptr;
    d->connected = false;
}

int HttpStreamReader::InitialHttpClient()
{
    ReleaseHttpClient();
    d->lengthKnown = false;
    d->bodyLen = d->contentTypeLen = 0;
    bool aborted = false;
    {
        std::lock_guard<std::mutex> lock(d->lock);
        aborted = d->aborted;
        if (!aborted)
            d->client =
                new VTRYHttpClient(d->host, atoi(d->port.c_str()), d->path, m_scheme != 0, d->user,
                                   d->password, d->cookie, 30, m_info ? m_info->GetVdecChnId() : 0, false);
    }
    if (aborted) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "Failed to create http client[bWaitDestroy: %d]", 1);
        return -1;
    }
    return 0;
}

int HttpStreamReader::VerifyHttpStatus()
{
    if (!d->client) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "Http client shouldn't be NULL.");
        return -1;
    }
    const int sent = d->client->SendRequest();
    if (sent != 0) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to send request: %d", sent);
        return -1;
    }
    int status = 0;
    const int result = d->client->CheckResponse(status);
    if (result != 0) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to check response[HttpCode: %d]: %d", status,
                 result);
        return -1;
    }
    return 0;
}

int HttpStreamReader::GetMIMEInfo()
{
    std::string type;
    if (d->client->GetHttpContent(HTTP_CONTENT_TYPE, type) != 0)
        return -1;
    return MultipartUtils::ParseContentType(type.c_str(), d->delimiter) == 0 ? 0 : -1;
}

int HttpStreamReader::SearchForBoundry()
{
    d->lengthKnown = false;
    const int found = MultipartUtils::FindBoundary(d->client, d->line, HttpStreamReader_::kLineSize,
                                                   d->delimiter, HttpStreamReader_::kMaxLines, d->bodyLen);
    if (found == 1)
        d->lengthKnown = true;
    return found == 0 ? 0 : -1;
}

int HttpStreamReader::SearchHeaderEnd()
{
    return MultipartUtils::SkipToHeaderEnd(d->client, d->line, HttpStreamReader_::kLineSize,
                                           HttpStreamReader_::kMaxLines) == 0
               ? 0
               : -1;
}

int HttpStreamReader::Connector()
{
    if (d->connected)
        return 0;
    if (InitialHttpClient() != 0 || VerifyHttpStatus() != 0)
        return -1;
    if (GetMIMEInfo() != 0) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Get mime info failed");
        if (d->client->CheckContentType() != 0) {
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Check content type failed again");
            return -1;
        }
        if (GetMIMEInfo() != 0) {
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Get mime info failed again");
            return -1;
        }
    }
    if (SearchForBoundry() != 0) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Cannot match the boundary in body header!");
        if (!d->lengthKnown)
            return -1;
        // The body began with a part head: drop that first body and find the boundary after it.
        if (!MultipartUtils::DropBytes(d->client, d->body, HttpStreamReader_::kBodySize, d->bodyLen))
            return -1;
        if (SearchForBoundry() != 0) {
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Cannot match the boundary in body header!");
            return -1;
        }
    }
    d->connected = true;
    return 0;
}

void HttpStreamReader::TakeContentType(const char *value, bool setMediaType)
{
    const char *start = value + strspn(value, " ");
    const size_t len = qMin(strcspn(start, " ;"), sizeof(d->contentType) - 1);
    memcpy(d->contentType, start, len);
    d->contentType[len] = '\0';
    d->contentTypeLen = static_cast<int>(len);
    if (!setMediaType)
        return;
    m_mediaType = strstr(value, "image") ? MEDIA_ES_VIDEO : strstr(value, "audio") ? MEDIA_ES_AUDIO : 0;
    if (m_codec.isEmpty()) {
        const QByteArray upper = QByteArray(value).toUpper();
        if (upper.contains("JPEG"))
            m_codec = QStringLiteral("JPEG");
        else if (upper.contains("MXPEG"))
            m_codec = QStringLiteral("MXPEG");
    }
}

int HttpStreamReader::ReadExtra(const char *value, unsigned char *buffer, int &size)
{
    int announced = 0;
    if (!MultipartUtils::ParseLength(value, announced))
        announced = 0;
    if (announced > kExtraSize) {
        // Too large to keep: consumed, and this configuration is dropped.
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Extra data of %d bytes dropped", announced);
        size = 0;
        return MultipartUtils::DropBytes(d->client, d->body, HttpStreamReader_::kBodySize, announced) ? 0
                                                                                                      : -1;
    }
    size = announced;
    if (announced > 0 && d->client->ReadData(reinterpret_cast<char *>(buffer), announced) != announced)
        return -1;
    return 0;
}

int HttpStreamReader::GetBodyInfo()
{
    d->timestamp = 0;
    d->lengthKnown = false;
    for (int i = 0; i < HttpStreamReader_::kMaxLines; ++i) {
        const int n = d->ReadLine();
        if (n < 0)
            return -1;
        if (n == 0)
            continue;
        const HttpStreamReader_::Header h = HttpStreamReader_::Split(d->line);
        if (h.name == "vdo-extrasize") {
            if (ReadExtra(h.value, m_vdoExtra, m_vdoExtraSize) != 0)
                return -1;
        } else if (h.name == "ado-extrasize") {
            if (ReadExtra(h.value, m_adoExtra, m_adoExtraSize) != 0)
                return -1;
        } else if (h.name.startsWith("codec")) {
            m_codec = QString::fromUtf8(h.value);
        } else if (h.name == "timestamp") {
            d->timestamp = strtoll(h.value, nullptr, 10);
        } else if (h.name == "content-type") {
            TakeContentType(h.value, true);
            return 0;
        } else if (h.name.startsWith("content-length")) {
            if (!MultipartUtils::ParseLength(h.value, d->bodyLen))
                return -1;
            d->lengthKnown = true;
            // The length came first: look on for the type up to the end of the head.
            for (int j = 0; j < HttpStreamReader_::kMaxLines; ++j) {
                const int m = d->ReadLine();
                if (m < 0)
                    return -1;
                if (m == 0)
                    return 0;
                const HttpStreamReader_::Header more = HttpStreamReader_::Split(d->line);
                if (more.name == "content-type") {
                    TakeContentType(more.value, true);
                    return SearchHeaderEnd();
                }
            }
            return -1;
        }
    }
    return -1;
}

int HttpStreamReader::GetContentLen()
{
    if (d->lengthKnown)
        return 0;
    for (int i = 0; i < HttpStreamReader_::kMaxLines; ++i) {
        const int n = d->ReadLine();
        if (n < 0)
            return -1;
        if (n == 0) {
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "No content length.");
            d->bodyLen = 0;
            return 0;
        }
        const HttpStreamReader_::Header h = HttpStreamReader_::Split(d->line);
        if (h.name.startsWith("content-length")) {
            if (!MultipartUtils::ParseLength(h.value, d->bodyLen))
                return -1;
            d->lengthKnown = true;
            return SearchHeaderEnd();
        }
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "MULTIPART format is invalid.");
    }
    return -1;
}

int HttpStreamReader::GetBodyContent()
{
    d->bodyLen = 0;
    return MultipartUtils::ScanBody(d->client, d->body, HttpStreamReader_::kBodySize, d->delimiter,
                                    d->bodyLen) == 0
               ? 0
               : -1;
}

int HttpStreamReader::NextPartInfo()
{
    if (Connector() != 0) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to connect[%s]",
                 StripUserInfo(m_url).toUtf8().constData());
        return -1;
    }
    const char *failure = nullptr;
    if (d->lengthKnown && SearchForBoundry() != 0)
        failure = "Cannot match the boundry in part info!";
    else if (GetBodyInfo() != 0)
        failure = "Body infomation error!";
    else if (GetContentLen() != 0)
        failure = "Get body length error!";
    else if (!d->lengthKnown && GetBodyContent() != 0)
        failure = "Get body content error!";
    if (failure) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "%s", failure);
        d->connected = false;
        return -1;
    }
    m_bodyLen = d->bodyLen;
    m_timestamp = d->timestamp;
    return 0;
}

int HttpStreamReader::BeginRead()
{
    SetupCookies();
    ReleaseHttpClient();
    d->lengthKnown = false;
    d->bodyLen = d->contentTypeLen = 0;
    return NextPartInfo();
}

int HttpStreamReader::PrepareNextRead()
{
    const bool wasConnected = d->connected;
    if (NextPartInfo() == 0)
        return 0;
    // A stream that broke off (a close, an oversized part) is asked again at once: the demuxer
    // ends the play at the first failed part, so a reconnection left to the next call would
    // never happen.
    return wasConnected ? NextPartInfo() : -1;
}

int HttpStreamReader::Read(unsigned char *buffer, int length)
{
    if (!buffer || length <= 0) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "Invalid parameters[pDst: %p, Len: %d]",
                 static_cast<void *>(buffer), length);
        return -1;
    }
    if (length < m_bodyLen) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "Length is not enough[Len: %d, BodyLen: %d]", length,
                 m_bodyLen);
        return -1;
    }
    if (!d->lengthKnown || m_bodyLen == 0) {
        memcpy(buffer, d->body, static_cast<size_t>(m_bodyLen));
        return 0;
    }
    const int got = d->client ? d->client->ReadData(reinterpret_cast<char *>(buffer), m_bodyLen) : -1;
    if (got != m_bodyLen) {
        d->connected = false;
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "BodyLen[%d] != ReadData[%d]", m_bodyLen, got);
        return -1;
    }
    return 0;
}

void HttpStreamReader::AbortDataRead()
{
    std::lock_guard<std::mutex> lock(d->lock);
    d->aborted = true;
    if (d->client)
        d->client->Abort();
}

int HttpStreamReader::GetDataLength() const
{
    return m_bodyLen;
}

int HttpStreamReader::GetMediaType() const
{
    return m_mediaType;
}

long long HttpStreamReader::GetTimestamp() const
{
    return m_timestamp;
}

QString HttpStreamReader::GetCodec() const
{
    return m_codec;
}

void HttpStreamReader::GetExtraData(MediaES type, const unsigned char *&data, int &length) const
{
    if (type == MEDIA_ES_VIDEO) {
        data = m_vdoExtra;
        length = m_vdoExtraSize;
    } else if (type == MEDIA_ES_AUDIO) {
        data = m_adoExtra;
        length = m_adoExtraSize;
    } else {
        data = nullptr;
        length = 0;
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "The extra data type[%d] should only be video or audio",
                 static_cast<int>(type));
    }
}

QString HttpStreamReader::GetContentType() const
{
    return QString::fromLatin1(d->contentType, d->contentTypeLen);
}

int HttpStreamReader::ReadDataToLineEnd(char *buf, unsigned len)
{
    if (!d->client)
        return -1;
    return d->client->ReadToLineEnd(buf, static_cast<int>(len)) < 0 ? -1 : 0;
}
