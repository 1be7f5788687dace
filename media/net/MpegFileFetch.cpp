/*
 * Turns the body of one HTTP response into frames by walking its boxes, with a single box body in
 * memory at a time. NextPartInfo connects when `connected` is false, then FindNextFrame reads
 * boxes until a media data box fills `buffer`; FetchContent copies from that buffer, so it has to
 * run before the next NextPartInfo overwrites it. A broken box stream only clears `connected`: the
 * old client stays in place until InitialHttpClient swaps in a new one. `clientLock` covers the
 * client pointer and the abort flag, which AbortConnection shares with the reading thread.
 */
#include "media/net/MpegFileFetch.h"

#include <cstring>
#include <mutex>

#include "media/EngineLogLine.h"
#include "media/net/VTRYHttpClient.h"
#include "media/net/VTRYSocket.h"
#include "webapi/NetUtils.h"

#define MPEGFETCH_LOG(...) \
    EngineLogLine(nullptr, ELOG_LEVEL_DEBUG, "src/MpegFileFetch", __LINE__, __VA_ARGS__)

namespace MpegFileFetch_ {

// Each constant is the four ASCII letters of a box type read big-endian, as ReadBoxHeader delivers
// them: 'f' 0x66, 't' 0x74, 'y' 0x79, 'p' 0x70 give 0x66747970.
const int kTypeFtyp = 0x66747970;
const int kTypeMoov = 0x6D6F6F76;
const int kTypeMoof = 0x6D6F6F66;
const int kTypeMdat = 0x6D646174;

unsigned ReadBE32(const uint8_t *p)
{
    // The casts matter: a byte promotes to signed int, and 0x80 or more shifted by 24 would not
    // fit there. Bytes 00 00 04 08 give 4 * 256 + 8 = 1032.
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
}

}  // namespace MpegFileFetch_

struct MpegFileFetch::PRIV
{
    bool connected = false;
    std::string host;
    std::string user;
    std::string password;
    std::string path;
    int port = 0;
    bool secure = false;
    // Guards the client pointer against AbortConnection from another thread.
    mutable std::mutex clientLock;
    VTRYHttpClient *client = nullptr;
    bool aborted = false;
    uint8_t *buffer = nullptr;
    int capacity = 0;
    // Bytes of `buffer` that form the current frame; 0 while no frame is held, which makes
    // FetchContent refuse a copy of one byte or more.
    int frameLength = 0;
    QByteArray avcc;
};

MpegFileFetch::MpegFileFetch() = default;

MpegFileFetch::MpegFileFetch(const std::string &host, int port, const std::string &path,
                             const std::string &user, const std::string &password, bool secure, int timeout)
{
    Init(host, port, path, user, password, secure, timeout);
}

MpegFileFetch::~MpegFileFetch()
{
    if (!d)
        return;
    MPEGFETCH_LOG("Close the connection.");
    ReleaseHttpClient();
    delete[] d->buffer;
}

void MpegFileFetch::Init(const std::string &host, int port, const std::string &path, const std::string &user,
                         const std::string &password, bool secure, int timeout)
{
    if (host.empty() || path.empty() || port < 0) {
        MPEGFETCH_LOG("Parameters are incorrect!");
        return;
    }
    if (d) {
        ReleaseHttpClient();
        delete[] d->buffer;
    }
    d.reset(new PRIV);
    d->host = host;
    d->port = port;
    d->path = path;
    d->user = user;
    d->password = password;
    d->secure = secure;
    m_timeout = timeout;
}

int MpegFileFetch::TestConnect()
{
    if (!d)
        return 3;
    const int result = Connector();
    if (result != 0)
        MPEGFETCH_LOG("This Connection is invalid!");
    return result;
}

int MpegFileFetch::Connector()
{
    if (d->connected)
        return 0;
    int result = InitialHttpClient();
    if (result != 0)
        return result;
    result = VerifyHttpStatus();
    if (result != 0) {
        MPEGFETCH_LOG("VerifyHttpStatus fail");
        return result;
    }
    d->connected = true;
    return 0;
}

int MpegFileFetch::InitialHttpClient()
{
    // A URL without a port means the scheme's default (the socket takes no port 0).
    const int port = d->port > 0 ? d->port : NetUtils::GetDefaultPort(d->secure);
    VTRYHttpClient *client =
        new VTRYHttpClient(d->host, port, d->path, d->secure, d->user, d->password, "", m_timeout, 0, false);
    // The client's timeout argument only rides along on the socket; the read timeout is set here.
    if (m_timeout > 0)
        client->GetSocket()->SetReadTimeoutMs(m_timeout * 1000);
    VTRYHttpClient *old;
    {
        // The abort flag is read under the same lock that publishes the client: an earlier abort
        // is passed on to the new client here, a later one finds the new pointer.
        std::lock_guard<std::mutex> lock(d->clientLock);
        old = d->client;
        d->client = client;
        d->connected = false;
        if (d->aborted)
            client->Abort();
    }
    // AbortConnection can not reach the old client once the pointer is swapped, so the delete
    // needs no lock.
    delete old;
    return 0;
}

int MpegFileFetch::VerifyHttpStatus()
{
    if (!d->client)
        return 1;
    if (d->client->SendRequest() != 0)
        return 4;
    int status = 0;
    switch (d->client->CheckResponse(status)) {
        case 0:
            return 0;
        case 3:
            return 4;
        case 4:
            return 6;
        case 5:
            return 5;
        default:
            return 1;
    }
}

void MpegFileFetch::ReleaseHttpClient()
{
    VTRYHttpClient *old;
    {
        std::lock_guard<std::mutex> lock(d->clientLock);
        old = d->client;
        d->client = nullptr;
        d->connected = false;
    }
    delete old;
}

int MpegFileFetch::NextPartInfo(unsigned &length, char *type, unsigned typeSize)
{
    length = 0;
    if (!d) {
        MPEGFETCH_LOG("Private data has not initialized yet!");
        return 3;
    }
    if (!type || typeSize == 0) {
        MPEGFETCH_LOG("Parameters are incorrect!");
        return 2;
    }
    const int result = Connector();
    if (result != 0) {
        d->connected = false;
        return result;
    }
    const int found = FindNextFrame();
    if (found <= 0) {
        MPEGFETCH_LOG("Find next frame failed!");
        // Forces a new request next time: after a failed box the position in the body can not be
        // relied on to fall on a box header.
        d->connected = false;
        return 0;
    }
    length = static_cast<unsigned>(found);
    return 0;
}

int MpegFileFetch::FetchContent(uint8_t *dst, unsigned len)
{
    if (!d)
        return 3;
    if (!d->client) {
        MPEGFETCH_LOG("HttpClient is not exist!");
        return 4;
    }
    if (!dst || len > static_cast<unsigned>(d->frameLength)) {
        MPEGFETCH_LOG("Parameters are incorrect!");
        return 2;
    }
    memcpy(dst, d->buffer, len);
    return 0;
}

const QByteArray &MpegFileFetch::GetAvccBox() const
{
    // Lets an uninitialised fetcher return a reference too. The other reference points into PRIV
    // and ends with the next successful Init or the destructor.
    static const QByteArray none;
    return d ? d->avcc : none;
}

void MpegFileFetch::AbortConnection()
{
    if (!d)
        return;
    std::lock_guard<std::mutex> lock(d->clientLock);
    d->aborted = true;
    if (d->client)
        d->client->Abort();
}

unsigned MpegFileFetch::ReadBoxHeader(char *buf, unsigned &size)
{
    size = 0;
    if (d->client->ReadData(buf, 8) < 8)
        return 0;
    const uint8_t *p = reinterpret_cast<const uint8_t *>(buf);
    size = MpegFileFetch_::ReadBE32(p);
    return MpegFileFetch_::ReadBE32(p + 4);
}

int MpegFileFetch::FindNextFrame()
{
    using namespace MpegFileFetch_;
    if (!d->client)
        return 0;
    ResizeBuf(&d->buffer, d->capacity, 8, kMaxBody);
    d->frameLength = 0;
    for (;;) {
        unsigned size = 0;
        const unsigned type = ReadBoxHeader(reinterpret_cast<char *>(d->buffer), size);
        // `size < 8` is tested before the subtraction because the unsigned `size - 8` would wrap
        // round below that. A size of 1032 gives a body of 1024 bytes.
        if (type == 0 || size < 8 || size - 8 > static_cast<unsigned>(kMaxBody)) {
            MPEGFETCH_LOG("ReadBox failed!");
            return 0;
        }
        const int body = static_cast<int>(size - 8);
        // Growing discards the 8 header bytes in the buffer; their size and type have been taken
        // out already.
        ResizeBuf(&d->buffer, d->capacity, body, kMaxBody);
        const int read = body > 0 ? d->client->ReadData(reinterpret_cast<char *>(d->buffer), body) : 0;
        // A body cut short (the server closed, the read timed out) is no frame.
        if (read < body) {
            MPEGFETCH_LOG("ReadBox failed!");
            return 0;
        }
        switch (static_cast<int>(type)) {
            case kTypeFtyp:
            case kTypeMoof:
                break;
            case kTypeMdat:
                // An empty media data box is passed over: returning its length of 0 would look
                // like a broken stream to NextPartInfo.
                if (body == 0)
                    break;
                d->frameLength = body;
                return body;
            case kTypeMoov: {
                int offset = 0;
                int length = 0;
                if (body >= 5 && FindAvcc(d->buffer, body, offset, length)) {
                    // Copied out, since the next box header overwrites the buffer. When no usable
                    // record is found, the earlier one stays.
                    d->avcc = QByteArray(reinterpret_cast<const char *>(d->buffer) + offset, length);
                    MPEGFETCH_LOG("Found avcc extra data. Size%d", length);
                }
                break;
            }
            default:
                MPEGFETCH_LOG("ReadBox failed!");
                return 0;
        }
    }
}

// Walks the set lengths without reading past `available`. One SPS of 20 bytes and one PPS of 4: 6
// + 2 + 20 = 28, the PPS count byte makes 29, 2 + 4 more make 35. A set length that overshoots is
// caught by the next bounds test or by the last one.
int MpegFileFetch::AvccRecordLength(const uint8_t *record, int available)
{
    if (available < 6)
        return -1;
    int pos = 6;
    const int sps = record[5] & 0x1F;
    for (int i = 0; i < sps; ++i) {
        if (pos + 2 > available)
            return -1;
        pos += 2 + ((record[pos] << 8) | record[pos + 1]);
    }
    if (pos + 1 > available)
        return -1;
    const int pps = record[pos++];
    for (int i = 0; i < pps; ++i) {
        if (pos + 2 > available)
            return -1;
        pos += 2 + ((record[pos] << 8) | record[pos + 1]);
    }
    return pos <= available ? pos : -1;
}

bool MpegFileFetch::FindAvcc(const uint8_t *body, int size, int &offset, int &length)
{
    for (int i = size - 4; i >= 1; --i) {
        if (memcmp(body + i, "avcC", 4) != 0)
            continue;
        const int start = i + 4;
        const int rest = size - start;
        // The box that holds the record says where the record ends (profiles above High carry
        // chroma fields after the parameter sets); without a usable size the sets end it.
        int boxed = -1;
        if (i >= 4) {
            const unsigned boxSize = MpegFileFetch_::ReadBE32(body + i - 4);
            if (boxSize >= 8 && boxSize - 8 <= static_cast<unsigned>(rest))
                boxed = static_cast<int>(boxSize - 8);
        }
        // Walked even when the box size is known, to reject sets that overrun the box. With a box
        // size of 47 the record is 39 bytes; sets ending at 35 are accepted and the 4 bytes after
        // them stay in the record.
        const int walked = AvccRecordLength(body + start, boxed >= 0 ? boxed : rest);
        if (walked < 0)
            return false;
        offset = start;
        length = boxed >= 0 ? boxed : walked;
        return true;
    }
    return false;
}

void MpegFileFetch::ResizeBuf(uint8_t **buf, int &capacity, int wanted, int max)
{
    const int target = wanted < max ? wanted : max;
    // The buffer only grows, and growing does not keep the old contents; one of 5000 bytes serves
    // a later request for 300 unchanged.
    if (capacity >= target && *buf)
        return;
    delete[] * buf;
    *buf = new uint8_t[static_cast<size_t>(target > 0 ? target : 1)];
    capacity = target;
}
