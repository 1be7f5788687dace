/*
 * Reads a multipart HTTP response one part at a time. Connector builds a client, sends the
 * request, takes the delimiter from the response's content type and moves to the first boundary;
 * NextPartInfo then reads a part's head, and FetchContent hands over the body or DropData skips
 * it. `lengthKnown` steers this: a body with a length is still on the socket and must be fetched
 * or dropped before the next part, one without has been scanned into `partBuffer`. A failed read
 * clears `connected`, so the following NextPartInfo connects anew. `clientLock` guards the client
 * pointer and the abort flag.
 */
#include "media/net/MultipartFetch.h"

#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "core/JournalSender.h"
#include "media/net/MultipartUtils.h"
#include "media/net/VTRYHttpClient.h"

namespace MultipartFetch_ {

// Bounds each search through header lines, so a stream that never brings the wanted line ends in
// an error instead of being read on and on.
const int kMaxLines = 30;
const int kLineSize = 1024;
const int kTextSize = 512;

// The first two tokens of a lower-cased header line, split at blanks and colons.
struct HeaderTokens
{
    QByteArray name;
    QByteArray value;
};

HeaderTokens Split(const char *line)
{
    HeaderTokens out;
    const char *p = line;
    const char *seps = " :";
    // Leading separators are skipped, so "content-length: 5120" gives "content-length" and "5120";
    // an empty line gives two empty tokens.
    p += strspn(p, seps);
    const size_t nameLen = strcspn(p, seps);
    out.name = QByteArray(p, static_cast<int>(nameLen));
    p += nameLen;
    p += strspn(p, seps);
    out.value = QByteArray(p, static_cast<int>(strcspn(p, seps)));
    return out;
}

}  // namespace MultipartFetch_

struct MultipartFetch::MIME_PRIV
{
    bool connected = false;
    bool lengthKnown = false;
    unsigned char partBuffer[kPartBufferSize];
    char line[MultipartFetch_::kLineSize];
    char contentType[MultipartFetch_::kTextSize] = {};
    QByteArray delimiter;
    int contentTypeLen = 0;
    int bodyLen = 0;
    std::string host;
    std::string path;
    std::string user;
    std::string password;
    std::string port;
    std::string extra;
    bool secure = false;
    // Guards the client pointer against AbortConnection from another thread.
    mutable std::mutex clientLock;
    VTRYHttpClient *client = nullptr;
    bool aborted = false;

    // A header line into `line`, lower-cased: its length, or -1.
    int ReadLine()
    {
        // Lower-casing the line lets header names be matched with plain comparisons; the values
        // are lower-cased with them.
        const int n = client->ReadToLineEnd(line, MultipartFetch_::kLineSize);
        if (n >= 0)
            MultipartUtils::StringToLower(line, MultipartFetch_::kLineSize);
        return n;
    }
    void SetContentType(const QByteArray &type)
    {
        snprintf(contentType, sizeof(contentType), "%s", type.constData());
        contentTypeLen = static_cast<int>(strlen(contentType));
    }
    void DeleteClient()
    {
        // The delete happens under the lock, so AbortConnection can not call into a client that is
        // being destroyed.
        std::lock_guard<std::mutex> lock(clientLock);
        delete client;
        client = nullptr;
    }
};

MultipartFetch::MultipartFetch(const char *host, int port, const char *path, const char *user,
                               const char *password, const char *extra, bool secure)
    : d(new MIME_PRIV)
{
    d->host = host ? host : "";
    d->path = path ? path : "";
    d->user = user ? user : "";
    d->password = password ? password : "";
    d->extra = extra ? extra : "";
    d->port = std::to_string(port < 0 ? 80 : port);
    d->secure = secure;
}

MultipartFetch::~MultipartFetch()
{
    d->DeleteClient();
}

void MultipartFetch::AbortConnection()
{
    std::lock_guard<std::mutex> lock(d->clientLock);
    // Kept beside the client's own flag so that Connector creates no client after an abort, even
    // when none existed at the time.
    d->aborted = true;
    if (d->client)
        d->client->Abort();
}

bool MultipartFetch::IsAbortCalled() const
{
    std::lock_guard<std::mutex> lock(d->clientLock);
    return d->client ? d->client->IsAbortCalled() : d->aborted;
}

bool MultipartFetch::IsPartWaiting()
{
    if (!d->connected || !d->client)
        return false;
    // A body with a length leaves its CR LF unread; the next part brings its delimiter line.
    const qint64 tail = d->lengthKnown ? 2 : 0;
    // With a 10-byte delimiter, a part with a length needs at least 13 readable bytes for a yes,
    // one without at least 11. The current body must have been fetched first, since its unread
    // bytes would count too.
    return d->client->ReadableBytes() > tail + d->delimiter.size();
}

void MultipartFetch::SetReconnect()
{
    // The client lives on until Connector replaces it, so a part already announced can still be
    // fetched.
    d->connected = false;
}

int MultipartFetch::GetMIMEInfo()
{
    std::string type;
    if (d->client->GetHttpContent(HTTP_CONTENT_TYPE, type) != 0)
        return 1;
    const int parsed = MultipartUtils::ParseContentType(type.c_str(), d->delimiter);
    if (parsed == -1)
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Can not find MIME type!");
    return parsed == 0 ? 0 : 8;
}

int MultipartFetch::SearchForBoundry()
{
    d->lengthKnown = false;
    const int found = MultipartUtils::FindBoundary(d->client, d->line, MultipartFetch_::kLineSize,
                                                   d->delimiter, MultipartFetch_::kMaxLines, d->bodyLen);
    if (found == 1) {
        d->lengthKnown = true;
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "m_Priv BodyLen = [%d]", d->bodyLen);
        // The result is -2 although a length was found: callers see that no boundary was matched,
        // while Connector reads `lengthKnown` to tell this case from a plain mismatch.
        return -2;
    }
    if (found == -2)
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Can not match the boundry in body header!");
    return found;
}

int MultipartFetch::Connector()
{
    d->DeleteClient();
    {
        // Test and creation share one lock, so an abort either prevents the new client or reaches
        // it. DeleteClient has to run before this, because it takes the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(d->clientLock);
        if (!d->aborted)
            d->client = new VTRYHttpClient(d->host, atoi(d->port.c_str()), d->path, d->secure, d->user,
                                           d->password, d->extra, 10, 0, false);
    }
    d->bodyLen = 0;
    d->contentTypeLen = 0;
    d->lengthKnown = false;
    if (!d->client) {
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Failed to InitialHttpClient [%d]", 1);
        return 1;
    }

    int result = 0;
    if (d->client->SendRequest() != 0) {
        result = 4;
    } else {
        int status = 0;
        switch (d->client->CheckResponse(status)) {
            case 0:
                break;
            case 3:
                result = 4;
                break;
            case 4:
                result = 6;
                break;
            case 5:
                result = 5;
                break;
            default:
                result = 1;
                break;
        }
    }
    if (result != 0) {
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Failed to VerifyHttpStatus [%d]", result);
        return result;
    }

    if (GetMIMEInfo() != 0) {
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Get mime info failed");
        // A first failure is not final: CheckContentType is run and the header is parsed once more
        // before an error goes to the caller.
        const int head = d->client->CheckContentType();
        if (head != 0) {
            VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Check content type failed again [%d]", head);
            return 1;
        }
        result = GetMIMEInfo();
        if (result != 0) {
            VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Get mime info failed again [%d]", result);
            return result;
        }
    }

    // Success leaves `lengthKnown` false, which tells NextPartInfo that the position is already
    // behind a boundary.
    if (SearchForBoundry() == 0) {
        d->connected = true;
        return 0;
    }
    VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Cannot match the boundary in body header!");
    if (!d->lengthKnown)
        return 11;
    // The body began with a part head: drop that first body and find the boundary after it.
    if (!MultipartUtils::DropBytes(d->client, d->partBuffer, kPartBufferSize, d->bodyLen))
        return 11;
    if (SearchForBoundry() != 0) {
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Cannot match the boundary in body header!");
        return 11;
    }
    d->connected = true;
    return 0;
}

int MultipartFetch::TestConnect()
{
    if (d->connected)
        return 0;
    const int result = Connector();
    if (result != 0)
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "This Connection is invalid!");
    return result;
}

int MultipartFetch::GetBodyInfo()
{
    d->lengthKnown = false;
    for (int i = 0; i < MultipartFetch_::kMaxLines; ++i) {
        const int n = d->ReadLine();
        if (n < 0)
            return -1;
        if (n == 0)
            continue;
        const MultipartFetch_::HeaderTokens tokens = MultipartFetch_::Split(d->line);
        if (tokens.name.startsWith("content-type")) {
            if (tokens.value.isEmpty())
                return -2;
            d->SetContentType(tokens.value);
            // The length is still unread here; GetContentLen goes on from the following line.
            return 0;
        }
        if (!tokens.name.startsWith("content-length"))
            continue;
        if (!MultipartUtils::ParseLength(tokens.value.constData(), d->bodyLen))
            return -2;
        d->lengthKnown = true;
        // The length came first: look on for the type up to the end of the head.
        for (int j = 0; j < MultipartFetch_::kMaxLines; ++j) {
            const int m = d->ReadLine();
            if (m < 0)
                return -1;
            if (m == 0)
                return 0;
            const MultipartFetch_::HeaderTokens more = MultipartFetch_::Split(d->line);
            if (more.name.startsWith("content-type") && !more.value.isEmpty()) {
                d->SetContentType(more.value);
                return MultipartUtils::SkipToHeaderEnd(d->client, d->line, MultipartFetch_::kLineSize,
                                                       MultipartFetch_::kMaxLines);
            }
        }
        return -2;
    }
    VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Can not find content type!");
    return -2;
}

int MultipartFetch::GetContentLen()
{
    // Set when GetBodyInfo met the length first and has read the head to its end.
    if (d->lengthKnown)
        return 0;
    for (int i = 0; i < MultipartFetch_::kMaxLines; ++i) {
        const int n = d->ReadLine();
        if (n < 0)
            return -1;
        if (n == 0) {
            VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "No content length.");
            // A head that ends without a length is a valid outcome: NextPartInfo then finds the
            // body's size by scanning for the delimiter.
            d->bodyLen = 0;
            return 0;
        }
        const MultipartFetch_::HeaderTokens tokens = MultipartFetch_::Split(d->line);
        if (tokens.name.isEmpty())
            return -2;
        if (tokens.name.startsWith("content-length")) {
            if (!MultipartUtils::ParseLength(tokens.value.constData(), d->bodyLen))
                return -2;
            d->lengthKnown = true;
            return MultipartUtils::SkipToHeaderEnd(d->client, d->line, MultipartFetch_::kLineSize,
                                                   MultipartFetch_::kMaxLines);
        }
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "MULTIPART format is invalid.");
    }
    return -2;
}

int MultipartFetch::NextPartInfo(unsigned &bodyLength, char *type, unsigned typeSize)
{
    if (!type || typeSize == 0) {
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Parameters are incorrect!");
        return 2;
    }
    if (!d->connected) {
        const int result = Connector();
        if (result != 0) {
            VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "This connection is invalid!");
            return result;
        }
    }
    // A step's result of -2 means the data had the wrong form and yields that step's own code; any
    // other failure counts as a connection error, 4. A head without a usable type gives 9, a
    // failed line read at the same place 4.
    auto fail = [this](const char *text, int rVal, int code) {
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "%s rVal[%d]", text, rVal);
        d->connected = false;
        return rVal == -2 ? code : 4;
    };
    int rVal = 0;
    // Only a body with a length leaves the reader short of the boundary. After a scanned body, a
    // fresh connection or DropData the boundary is already behind it, and another search would run
    // over the next head.
    if (d->lengthKnown && (rVal = SearchForBoundry()) != 0)
        return fail("Cannot match the boundry in part info!", rVal, 11);
    if ((rVal = GetBodyInfo()) != 0)
        return fail("Body infomation error!", rVal, 9);
    if ((rVal = GetContentLen()) != 0)
        return fail("Get body length error!", rVal, 10);
    if (!d->lengthKnown && (rVal = MultipartUtils::ScanBody(d->client, d->partBuffer, kPartBufferSize,
                                                            d->delimiter, d->bodyLen)) != 0)
        return fail("Get body content error!", rVal, 11);
    bodyLength = static_cast<unsigned>(d->bodyLen);
    snprintf(type, typeSize, "%s", d->contentType);
    return 0;
}

int MultipartFetch::FetchContent(unsigned char *dst, unsigned dstLength)
{
    if (!dst || dstLength == 0) {
        VTRY_LOG(LOG_CATEG_MF, LOG_LEVEL_DEBUG, "Parameters are incorrect!");
        return 2;
    }
    // Nothing has been read at this point, so the caller can try again with a larger buffer.
    if (static_cast<unsigned>(d->bodyLen) > dstLength)
        return 7;
    if (!d->lengthKnown || d->bodyLen == 0) {
        memcpy(dst, d->partBuffer, static_cast<size_t>(d->bodyLen));
        return 0;
    }
    // Takes the bytes off the socket, so a part with a length can be fetched once; a second call
    // would eat into the next part.
    if (!d->client || d->client->ReadData(reinterpret_cast<char *>(dst), d->bodyLen) != d->bodyLen) {
        d->connected = false;
        return 4;
    }
    return 0;
}

void MultipartFetch::DropData()
{
    if (!d->lengthKnown || !d->client)
        return;
    // Works in place of FetchContent, not after it: `bodyLen` bytes are dropped from the current
    // position. A successful boundary search clears `lengthKnown`, so NextPartInfo goes straight
    // to the next head.
    if (!MultipartUtils::DropBytes(d->client, d->partBuffer, kPartBufferSize, d->bodyLen) ||
        SearchForBoundry() != 0)
        d->connected = false;
}

int MultipartFetch::GetContentType(char *buf, unsigned size)
{
    if (!buf || size == 0)
        return -1;
    snprintf(buf, size, "%s", d->contentType);
    return 0;
}

int MultipartFetch::ReadDataToLineEnd(char *buf, unsigned len)
{
    if (!d->client)
        return -1;
    // Reads from the same client as the part parser, so each line taken here moves the position
    // NextPartInfo goes on from.
    return d->client->ReadToLineEnd(buf, static_cast<int>(len));
}
