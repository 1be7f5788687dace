/*
 * Turns the messages queued by a websocket client into media parts for a demuxer. The first read
 * makes the client and sends its request; after that, a read with no bytes left in hand takes the
 * next message through TakePackage, which checks its stamp, applies its header and leaves the
 * offset at the encoded frame. Read then hands out those bytes, in pieces if need be. Codec names,
 * configuration blocks, time and media type outlive the frame that brought them. A part may
 * succeed with no bytes, when the client is paused or a frame was skipped, so success alone does
 * not mean there is data.
 */
#include "media/ws/WsStreamReader.h"

#include <QUrl>
#include <climits>
#include <cstring>

#include "core/JournalSender.h"
#include "media/GlobalInfoBase.h"
#include "media/ws/VTRYWsClient.h"
#include "webapi/BorvWebApi.h"

namespace WsStreamReader_ {

// The length of a configuration block named by `key`, checked against the block's buffer and
// the bytes left from `offset`: -1 when the header does not name one, -2 when it does not fit.
int BlockLength(const WsPackageData &package, QLatin1String key, int offset)
{
    if (!package.Has(key))
        return -1;
    qint64 length = -1;
    // The length is compared with what is left by subtraction rather than added to the offset, so
    // a huge number from the header cannot overflow the check.
    if (!package.Number(key, length) || length < 0 || length > WsStreamReader::kExtraCapacity ||
        length > package.data.size() - offset)
        return -2;
    return int(length);
}

// A header number read as an int: 0 when missing, no number or beyond an int.
int IntValue(const WsPackageData &package, QLatin1String key)
{
    // A frame without a "stamp" therefore counts as stamp 0, which is also the stamp a new reader
    // starts with.
    qint64 value = 0;
    if (!package.Number(key, value) || value < INT_MIN || value > INT_MAX)
        return 0;
    return int(value);
}

}  // namespace WsStreamReader_

CrvSessionInfo WsStreamReader::GetSessionInfo(const QString &cookie)
{
    CrvSessionInfo session;
    const QStringList parts = cookie.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QStringList pair = part.split(QLatin1Char('='));
        if (pair.size() != 2)
            continue;
        // Names are searched, not compared whole: splitting "a=1; id=2" at ";" leaves a blank
        // before "id".
        if (pair[0].contains(QLatin1String("id")))
            session.sid = pair[1];
        else if (pair[0].contains(QLatin1String("vnt_dual_auth")))
            session.dualAuthCookie = pair[1];
    }
    return session;
}

WsStreamReader::WsStreamReader(GlobalInfoBase *info, const QString &url)
    : m_url(url), m_info(info), m_cookie(info ? info->GetCookie() : QString())
{
}

WsStreamReader::~WsStreamReader()
{
    ReleaseHttpClient();
}

void WsStreamReader::SetMediaURL(const QString &url)
{
    // The URL is handed over when the client is made, so a change matters only before the first
    // read.
    m_url = url;
}

bool WsStreamReader::IsSupported() const
{
    return m_url.contains(QLatin1String("vtry_webstream_task"));
}

int WsStreamReader::BeginRead()
{
    // Same path as PrepareNextRead: whichever comes first finds no client and connects.
    return NextPartInfo();
}

int WsStreamReader::PrepareNextRead()
{
    return NextPartInfo();
}

void WsStreamReader::InitialHttpClient()
{
    auto *client = new VTRYWsClient(m_url, m_cookie);
    // Stored before m_abort is read, while AbortDataRead sets m_abort before it loads m_client.
    // However the two threads interleave, at least one of them sees the other's write and calls
    // Abort; both may do so.
    m_client = client;
    // An abort that came while the client was being made must reach it.
    if (m_abort)
        client->Abort();
}

int WsStreamReader::VerifyHttpStatus()
{
    VTRYWsClient *client = m_client;
    if (!client) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "Http client shouldn't be NULL.");
        return DATA_READER_FAILED;
    }
    const int result = client->SendRequest();
    if (result != 0) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to send request: %d", result);
        // Nothing reached the server (refused, unreachable, no answer): the player says the
        // server is lost rather than that the stream is refused.
        if (m_info && !client->IsAborted() && !client->HasReachedServer())
            m_info->SetServerUnreachable(true);
        return DATA_READER_FAILED;
    }
    return DATA_READER_OK;
}

int WsStreamReader::Connector()
{
    // The client stays until the destructor, so it is made and its request sent once in the
    // reader's life.
    if (m_client)
        return DATA_READER_OK;
    InitialHttpClient();
    return VerifyHttpStatus();
}

void WsStreamReader::ReleaseHttpClient()
{
    // The member is already null when the deletion begins; with no client made, deleting null does
    // nothing.
    delete m_client.exchange(nullptr);
}

int WsStreamReader::NextPartInfo()
{
    if (Connector() != DATA_READER_OK) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_NOTICE, "Failed to connect[%s]",
                 BorvWebApi::RedactedUrl(QUrl(m_url, QUrl::TolerantMode)).toUtf8().constData());
        return DATA_READER_FAILED;
    }
    if (PrepareFrameData())
        return DATA_READER_OK;
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Cannot read data");
    VTRYWsClient *client = m_client;
    // Reading also stops when the client was told of a speed change through NotifySpeedChanged;
    // the separate code lets the caller tell that from an end or a failure.
    return client && client->IsSpeedChanged() ? DATA_READER_SPEED_CHANGED : DATA_READER_FAILED;
}

bool WsStreamReader::PrepareFrameData()
{
    // Bytes still in hand come first, so a partly read frame is never replaced by the next one,
    // and they remain readable after an abort or the end of the stream.
    if (GetDataLength() > 0)
        return true;
    if (!m_eof && !m_abort)
        return PrepareNextData();
    return false;
}

bool WsStreamReader::PrepareNextData()
{
    VTRYWsClient *client = m_client;
    if (!client)
        return false;
    // Success without a frame: nothing is in hand at this point, so the caller sees a length of 0.
    if (client->IsPause())
        return true;
    return TakePackage(client->GetData());
}

bool WsStreamReader::TakePackage(const WsPackageData &package)
{
    m_package = package;
    if (m_package.IsEmpty())
        return false;
    // Checked before the header is applied, so a frame answering an older request can change
    // neither codecs nor time, nor end the stream. After the stamp goes from 3 to 4, frames marked
    // 3 are dropped here.
    if (WsStreamReader_::IntValue(m_package, QLatin1String("stamp")) != m_stamp) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG3, "skip frame due to stamp inconsist");
        m_package.Drop();
        return true;
    }
    if (!ApplyHeader())
        return true;
    if (m_package.Has(QLatin1String("close"))) {
        // Any "close" stops this read, but only the value "eof" marks the end of the stream for
        // isEOF.
        m_eof = m_package.Value(QLatin1String("close")) == QLatin1String("eof");
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "end of file = %d", m_eof ? 1 : 0);
        // The closing frame carries no media.
        m_package.Drop();
        return false;
    }
    return true;
}

bool WsStreamReader::ApplyHeader()
{
    using WsStreamReader_::BlockLength;
    const QLatin1String vdoExtra("vdoExtra");
    const QLatin1String adoExtra("adoExtra");
    // Both lengths are checked before anything of the frame is used.
    const int videoLength = BlockLength(m_package, vdoExtra, m_package.offset);
    // The audio block lies behind the video block, so its room starts after it. With 400 bytes
    // left, a video length of 300 fits and an audio length of 120 does not, as only 100 remain. A
    // video result of -1 or -2 counts as no bytes.
    const int audioLength = BlockLength(m_package, adoExtra, m_package.offset + qMax(videoLength, 0));
    if (videoLength == -2 || audioLength == -2) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_WARNING,
                 "Drop frame with bad configuration length: vdoExtra=[%s] adoExtra=[%s], size %d",
                 m_package.Value(vdoExtra).left(16).toUtf8().constData(),
                 m_package.Value(adoExtra).left(16).toUtf8().constData(), m_package.data.size());
        m_package.Drop();
        return false;
    }
    const QLatin1String vdoCodec("vdoCodec");
    if (m_package.Has(vdoCodec)) {
        m_videoCodec = m_package.Value(vdoCodec);
        m_videoNamed = true;
        if (m_videoCodec.isEmpty())
            m_videoCodec = QStringLiteral("JPEG");
        // m_codec is derived from both names and must be rebuilt whenever one of them changes.
        MergeCodecString();
    }
    // A length of 0 clears the stored block, while -1 (not named) keeps the one from an earlier
    // frame.
    if (videoLength >= 0) {
        m_videoExtraLength = videoLength;
        memcpy(m_videoExtra, m_package.data.constData() + m_package.offset, static_cast<size_t>(videoLength));
        m_package.offset += videoLength;
    }
    const QLatin1String adoCodec("adoCodec");
    if (m_package.Has(adoCodec)) {
        m_audioCodec = m_package.Value(adoCodec);
        MergeCodecString();
    }
    if (audioLength >= 0) {
        m_audioExtraLength = audioLength;
        // The offset has already moved past a video block; copying audio first would take the
        // wrong bytes.
        memcpy(m_audioExtra, m_package.data.constData() + m_package.offset, static_cast<size_t>(audioLength));
        m_package.offset += audioLength;
    }
    const QLatin1String msecKey("msec");
    if (m_package.Has(msecKey)) {
        // A time that is no number reads 0; one whose microseconds do not fit is no time: the
        // frame keeps the last one.
        qint64 msec = 0;
        if (!m_package.Number(msecKey, msec))
            msec = 0;
        // The stored time is in microseconds: 40 becomes 40000. The largest accepted value is
        // 9223372036854775, beyond which the product would overflow.
        if (msec >= LLONG_MIN / 1000 && msec <= LLONG_MAX / 1000)
            m_timestamp = msec * 1000;
    }
    const QLatin1String mediaType("mediaType");
    if (m_package.Has(mediaType))
        m_mediaType = WsStreamReader_::IntValue(m_package, mediaType) == MEDIA_ES_AUDIO ? MEDIA_ES_AUDIO : MEDIA_ES_VIDEO;
    return true;
}

// Builds "video;audio", or the video name alone, without ";", while no audio name is known. A
// stream that names only its sound gives ";" followed by that name.
void WsStreamReader::MergeCodecString()
{
    if (m_audioCodec.isEmpty()) {
        m_codec = m_videoCodec;
        return;
    }
    // Without a video name the video part stays empty, so that no video output is set up for
    // a stream of sound alone (a stream that names nothing at all is JPEG video).
    m_codec = QStringLiteral("%1;%2").arg(m_videoNamed ? m_videoCodec : QString(), m_audioCodec);
}

// The result says only whether reading went on, not how many bytes were copied; the caller learns
// that from GetDataLength. With 1000 bytes left, a length of 400 copies 400 and leaves 600. A null
// buffer skips the bytes, and a negative length counts as 0.
int WsStreamReader::Read(unsigned char *buffer, int length)
{
    if (!PrepareFrameData())
        return -1;
    const int count = qBound(0, length, GetDataLength());
    if (count > 0 && buffer)
        memcpy(buffer, m_package.data.constData() + m_package.offset, static_cast<size_t>(count));
    // A frame read to its end is dropped, which lets the next PrepareFrameData fetch another.
    if (count >= GetDataLength())
        m_package.Drop();
    else
        m_package.offset += count;
    return 0;
}

void WsStreamReader::AbortDataRead()
{
    // The flag must be set before the client is loaded, to pair with the order in
    // InitialHttpClient.
    m_abort = true;
    if (VTRYWsClient *client = m_client)
        client->Abort();
}

void WsStreamReader::WriteData(const QString &query, bool newStamp)
{
    if (newStamp) {
        // Raised before the query is sent, so the query carries the new stamp. After 127 comes 0.
        m_stamp = (m_stamp + 1) % kStampCount;
        m_package.Drop();
        // Without this, PrepareFrameData would refuse to take frames for a request made after the
        // end of the stream.
        m_eof = false;
    }
    if (VTRYWsClient *client = m_client)
        client->SendText(query + QStringLiteral("&stamp=%1").arg(m_stamp.load()));
}

void WsStreamReader::UpdateControl(int speed, bool pause)
{
    VTRYWsClient *client = m_client;
    if (client && (speed != client->GetSpeed() || pause != client->IsPause()))
        client->UpdateControl(speed, pause);
}

void WsStreamReader::SetControlEnable(bool enable)
{
    if (VTRYWsClient *client = m_client)
        client->EnableControl(enable);
}

int WsStreamReader::GetDataLength() const
{
    return m_package.data.size() - m_package.offset;
}

// The pointer leads into the reader's own buffer: it lives as long as the reader, and its bytes
// change when a later header brings a new block. Before any block has come the length is 0, though
// the pointer is not null.
void WsStreamReader::GetExtraData(MediaES type, const unsigned char *&data, int &length) const
{
    if (type == MEDIA_ES_VIDEO) {
        data = m_videoExtra;
        length = m_videoExtraLength;
    } else if (type == MEDIA_ES_AUDIO) {
        data = m_audioExtra;
        length = m_audioExtraLength;
    } else {
        data = nullptr;
        length = 0;
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "The extra data type[%d] should only be video or audio",
                 static_cast<int>(type));
    }
}

bool WsStreamReader::isEOF()
{
    // A stream that was aborted does not count as ended, even if its closing frame had been read.
    return m_eof && !m_abort;
}

void WsStreamReader::NotifySpeedChanged(bool changed)
{
    if (VTRYWsClient *client = m_client)
        client->SetSpeedChanged(changed);
}
