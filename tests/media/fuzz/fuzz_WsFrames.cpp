// The server's websocket media stream on arbitrary frames: each binary message (the input cut
// into messages of chosen sizes) parsed with its header and codec configuration blocks and
// applied by the stream reader as it applies what its client receives, under the websocket
// demuxer, which sets up its outputs from the codec names and sends every part to a decoder
// that decodes nothing and checks it (NullDecoders). Requests the demuxer sends back are
// dropped. The last header wins; a "close" ends the stream.
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <string>

#include "NullDecoders.h"
#include "common/FuzzSupport.h"
#include "media/GlobalInfoBase.h"
#include "media/demux/DemuxWs.h"
#include "media/ws/WsPackageData.h"
#include "media/ws/WsStreamReader.h"

namespace {

// The stream reader with its client replaced by the fuzz input: each read takes the next message.
class FedReader : public WsStreamReader
{
public:
    FedReader(GlobalInfoBase *info, QList<QByteArray> messages)
        : WsStreamReader(info, QStringLiteral("ws://127.0.0.1/vtry_webstream_task/")), m_messages(std::move(messages))
    {
    }
    int BeginRead() override { return PrepareNextRead(); }
    int PrepareNextRead() override
    {
        while (!m_messages.isEmpty()) {
            WsPackageData package;
            const QByteArray message = m_messages.takeFirst();
            if (!WsPackageData::Parse(message, package))
                continue;
            FuzzSupport::Require(package.offset >= 0 && package.offset <= package.data.size());
            if (!TakePackage(package))
                return DATA_READER_FAILED;
            FuzzSupport::Require(GetDataLength() >= 0);
            const unsigned char *extra = nullptr;
            int length = 0;
            GetExtraData(MEDIA_ES_VIDEO, extra, length);
            FuzzSupport::Require(length >= 0 && length <= kExtraCapacity && (length == 0 || extra));
            GetExtraData(MEDIA_ES_AUDIO, extra, length);
            FuzzSupport::Require(length >= 0 && length <= kExtraCapacity && (length == 0 || extra));
            return DATA_READER_OK;
        }
        return DATA_READER_FAILED;
    }
    void WriteData(const QString &, bool) override {}
    void UpdateControl(int, bool) override {}

private:
    QList<QByteArray> m_messages;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = (FuzzSupport::App(), NullDecoders::Install(), true);
    (void)ready;
    FuzzedDataProvider input(data, size);
    const bool live = input.ConsumeBool();
    QList<QByteArray> messages;
    while (input.remaining_bytes() > 0 && messages.size() < 64) {
        const std::string message = input.ConsumeRandomLengthString(65536);
        messages.append(QByteArray(message.data(), static_cast<int>(message.size())));
    }
    {
        GlobalInfoBase info(nullptr, live ? MEDIA_PLAYER_MODE_LIVEVIEW : MEDIA_PLAYER_MODE_PLAYBACK);
        DemuxWs demux(&info, new FedReader(&info, messages));
        FuzzSupport::Require(NullDecoders::Play(demux, demux.Open(nullptr) == DEMUX_SUCCESS ? 80 : 0, [&](int call) {
            if (call == 20)
                demux.SetSeekFlags(1000);
            demux.UpdateWsConfig();
        }));
    }
    FuzzSupport::Require(NullDecoders::Alive() == 0);
    return 0;
}
