// A block's allocation handed to the video decoder's packets as a reference-counted buffer: the
// packet refers to the block's own bytes with zeroed padding past them, the bytes outlive the
// block for as long as a reference holds them, a resize after sharing leaves the references'
// bytes alone, and a block that cannot be shared is copied into the packet instead.
#include <QtTest>

#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
}

#include "media/Block.h"
#include "media/DecoderVideoFFMpeg.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaDefs.h"

namespace tst_BlockSharedStorage_ {

// A block of `size` bytes 1, 2, 3 ... whose allocation's padding holds garbage as a stream's
// bytes would after the payload was shortened.
std::unique_ptr<Block> FilledSharingBlock(int size)
{
    auto block = std::make_unique<Block>(size);
    for (int i = 0; i < size + Block::kPadding; ++i)
        block->storage[i] = static_cast<unsigned char>(i + 1);
    return block;
}

bool AllZero(const uint8_t *bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

struct PacketFree
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};

}  // namespace tst_BlockSharedStorage_

using namespace tst_BlockSharedStorage_;

class tst_BlockSharedStorage : public QObject
{
    Q_OBJECT
private slots:
    void sharedBytes_data();
    void sharedBytes();
    void bytesOutliveTheBlock();
    void resizeAfterSharingKeepsReferencesBytes();
    void packetRefersToBlock_data();
    void packetRefersToBlock();
};

void tst_BlockSharedStorage::sharedBytes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("skip");   // bytes of the allocation before the data
    QTest::addColumn<int>("shrink"); // bytes cut off the data's end after it was filled
    QTest::addColumn<bool>("shared");
    QTest::newRow("whole allocation") << 100 << 0 << 0 << true;
    QTest::newRow("data moved in, end kept") << 100 << 8 << 8 << true;
    QTest::newRow("end cut off") << 100 << 0 << 30 << true;
    QTest::newRow("data into the padding") << 100 << 8 << 0 << false;
    QTest::newRow("no data") << 0 << 0 << 0 << false;
}

void tst_BlockSharedStorage::sharedBytes()
{
    QFETCH(int, size);
    QFETCH(int, skip);
    QFETCH(int, shrink);
    QFETCH(bool, shared);
    std::unique_ptr<Block> block = size > 0 ? FilledSharingBlock(size) : std::make_unique<Block>();
    block->buffer += skip;
    block->size -= shrink;
    AVBufferRef *ref = block->SharedStorage();
    QCOMPARE(ref != nullptr, shared);
    if (!shared)
        return;
    QCOMPARE(ref->data, block->storage);
    QVERIFY(ref->size >= static_cast<size_t>(skip + block->size + Block::kPadding));
    // The payload is untouched; what follows it reads as zeros to a decoder.
    QCOMPARE(int(block->buffer[0]), skip + 1);
    QCOMPARE(int(block->buffer[block->size - 1]), skip + block->size);
    QVERIFY(AllZero(block->buffer + block->size, Block::kPadding));
    // Asked again, the same buffer.
    QCOMPARE(block->SharedStorage(), ref);
}

void tst_BlockSharedStorage::bytesOutliveTheBlock()
{
    auto block = FilledSharingBlock(50);
    AVBufferRef *ref = av_buffer_ref(block->SharedStorage());
    QVERIFY(ref);
    QCOMPARE(av_buffer_get_ref_count(ref), 2);
    block.reset();
    QCOMPARE(av_buffer_get_ref_count(ref), 1);
    QCOMPARE(int(ref->data[0]), 1);
    QCOMPARE(int(ref->data[49]), 50);
    av_buffer_unref(&ref);
}

void tst_BlockSharedStorage::resizeAfterSharingKeepsReferencesBytes()
{
    auto block = FilledSharingBlock(40);
    AVBufferRef *ref = av_buffer_ref(block->SharedStorage());
    QVERIFY(ref);
    const uint8_t *sharedBytes = ref->data;
    QCOMPARE(block->SetBufferSize(4000), int(BLOCK_SUCCESS));
    // The block moved to an allocation of its own with its data; the reference is the only
    // holder of the old one, whose bytes nobody wrote.
    QVERIFY(block->storage != sharedBytes);
    QCOMPARE(int(block->buffer[39]), 40);
    QCOMPARE(av_buffer_get_ref_count(ref), 1);
    QCOMPARE(int(ref->data[39]), 40);
    memset(block->buffer, 0xEE, 4000);
    QCOMPARE(int(ref->data[0]), 1);
    // The new allocation is shared afresh.
    AVBufferRef *again = block->SharedStorage();
    QVERIFY(again && again != ref && again->data == block->storage);
    av_buffer_unref(&ref);
}

void tst_BlockSharedStorage::packetRefersToBlock_data()
{
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("offset");  // bytes the codec already took
    QTest::addColumn<bool>("copied");
    QTest::newRow("shared") << 0 << 0 << false;
    QTest::newRow("shared, partly consumed") << 0 << 7 << false;
    QTest::newRow("no room for the padding: copied") << 8 << 0 << true;
}

void tst_BlockSharedStorage::packetRefersToBlock()
{
    QFETCH(int, skip);
    QFETCH(int, offset);
    QFETCH(bool, copied);
    GlobalInfoBase info(nullptr, MEDIA_PLAYER_MODE_LIVEVIEW);
    DecoderVideoFFMpeg decoder(&info);
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    auto block = FilledSharingBlock(200);
    block->buffer += skip;
    block->offset = offset;
    QCOMPARE(decoder.Copy2Packet(block.get(), *packet), int(DECODER_SUCCESS));
    const int length = block->size - offset;
    QCOMPARE(packet->size, length);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(packet->data), length),
             QByteArray(reinterpret_cast<const char *>(block->buffer + offset), length));
    QVERIFY(AllZero(packet->data + length, AV_INPUT_BUFFER_PADDING_SIZE));
    if (copied) {
        QVERIFY(!packet->buf);
        QVERIFY(packet->data != block->buffer + offset);
        return;
    }
    QVERIFY(packet->buf);
    QCOMPARE(packet->data, block->buffer + offset);
    QCOMPARE(packet->buf->data, block->storage);
    // The packet holds the bytes past the block; the next block's packet lets them go.
    AVBufferRef *watch = av_buffer_ref(packet->buf);
    block.reset();
    QCOMPARE(av_buffer_get_ref_count(watch), 2);
    auto next = FilledSharingBlock(20);
    QCOMPARE(decoder.Copy2Packet(next.get(), *packet), int(DECODER_SUCCESS));
    QCOMPARE(av_buffer_get_ref_count(watch), 1);
    QCOMPARE(packet->data, next->buffer);
    av_buffer_unref(&watch);
}

QTEST_GUILESS_MAIN(tst_BlockSharedStorage)
#include "tst_BlockSharedStorage.moc"
