// The GPU device's hardware-decoding budget and the decoder's FFmpeg hooks, driven by a test
// decoder that lends pooled main-memory buffers as its "surfaces".
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include "media/gpu/Common/BorvGpuDecoderBase.h"
#include "media/gpu/Common/BorvGpuDeviceBase.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"

namespace {
// Checks two sides of hardware decoding: how a device books and returns decoding capacity per
// owner, and how a decoder's format and buffer callbacks behave once SetupCodecCtx has put them on
// an FFmpeg context. The budget tests call UpdateHwAccCnt on a TestDevice and read back the used
// area, the count and the journal lines. The decoder tests call get_format and get_buffer2
// directly, as FFmpeg would, with PoolDecoder counting the surfaces that leave and return.
// Negotiation has to come before buffers, because it is what puts the hardware context in place.
class TestDevice : public BorvGpuDeviceBase
{
public:
    TestDevice() { m_totalFpsArea = 1000; }
};

// Lends slots of m_bytes by index, so `surfaces` must not exceed 4, the number of slots there.
class PoolDecoder : public BorvGpuDecoderBase
{
public:
    explicit PoolDecoder(int surfaces, bool withCtx = true) : m_withCtx(withCtx)
    {
        for (int i = 0; i < surfaces; ++i)
            m_free.append(i);
    }
    // The address of a dummy int serves as the context, since the tests look only at whether it is
    // null. Returning null plays a failed hardware setup.
    void *SetupHwCtx(AVCodecContext *) override { return m_withCtx ? &m_hwCtx : nullptr; }
    bool GetVaBuffer(void **opaque, uint8_t **data) override
    {
        // An empty pool is reported as false, which get_buffer2 turns into -1 in
        // buffersComeBackOnce.
        if (m_free.isEmpty())
            return false;
        // The handle is the index plus one, so that slot 0 does not become a null pointer;
        // ReleaseVaBuffer subtracts the one again.
        const int index = m_free.takeFirst();
        *opaque = reinterpret_cast<void *>(static_cast<quintptr>(index + 1));
        *data = m_bytes[index];
        ++lent;
        return true;
    }
    void ReleaseVaBuffer(void *opaque, uint8_t *data) override
    {
        const int index = static_cast<int>(reinterpret_cast<quintptr>(opaque)) - 1;
        // Handle and data must name the same slot. A failed check returns from this method at
        // once, so the slot is then neither put back nor counted.
        QCOMPARE(data, m_bytes[index]);
        // A slot that is already free would mean that one loan was returned twice.
        QVERIFY(!m_free.contains(index));
        m_free.append(index);
        ++returned;
    }
    AVPixelFormat GetSupportPixelFormat() override { return AV_PIX_FMT_NV12; }

    int lent = 0;
    int returned = 0;

private:
    bool m_withCtx;
    int m_hwCtx = 0;
    QList<int> m_free;
    uint8_t m_bytes[4][16] = {};
};
} // namespace

class tst_BorvGpuDeviceBase : public QObject
{
    Q_OBJECT
private slots:
    void singletonIsAMachineWithoutGpu();
    void bookingAndReturn();
    void doubleBookingKeepsTheFirst();
    void destroyedOwnerIsPurged();
    void nullOwnerChangesNothing();
    void formatChoice_data();
    void formatChoice();
    void buffersComeBackOnce();
    void noHwContextGetsDefaultBuffers();
    void softwareFormatGetsDefaultBuffers();
};

void tst_BorvGpuDeviceBase::singletonIsAMachineWithoutGpu()
{
    // Holds only while nothing earlier in the process has created the instance.
    QVERIFY(!BorvGpuDeviceBase::GetInstance());
    BorvGpuDeviceBase::CreateInstance();
    BorvGpuDeviceBase *device = BorvGpuDeviceBase::GetInstance();
    QVERIFY(device);
    // A second creation must keep the existing object, so pointers handed out before stay valid.
    BorvGpuDeviceBase::CreateInstance();
    QCOMPARE(BorvGpuDeviceBase::GetInstance(), device);
    // This machine has no GPU device FFmpeg could open: unavailable, and no decoder is made.
    QVERIFY(!device->IsAvailable());
    QCOMPARE(device->GetErrorMsgId(), int(StrTable::vtry_client_setting_gpu_unsupported));
    AVCodecContext *ctx = avcodec_alloc_context3(nullptr);
    ctx->codec_id = AV_CODEC_ID_H264;
    ctx->width = 640;
    ctx->height = 360;
    // No decoder takes the context over, so the test still owns it and frees it below.
    QVERIFY(!device->CreateDecoder(ctx));
    avcodec_free_context(&ctx);
    BorvGpuDeviceBase::FreeInstance();
    QVERIFY(!BorvGpuDeviceBase::GetInstance());
    // Freeing when there is no instance must do no harm.
    BorvGpuDeviceBase::FreeInstance();
}

void tst_BorvGpuDeviceBase::bookingAndReturn()
{
    JournalCapture journal;
    TestDevice device;
    QObject a;
    // The booked area is the product of both numbers, 100 * 4 = 400, while the count grows by 4
    // alone.
    device.UpdateHwAccCnt(&a, true, 100, 4);
    QCOMPARE(device.GetUsedHwAccFpsArea(), quint64(400));
    QCOMPARE(device.GetCurHwAccCnt(), 4);
    // Drops the lines of the booking, so that the checks below see only what the return writes.
    journal.TakeNewLines();
    device.UpdateHwAccCnt(&a, false, 7, 1);  // the stored values are returned, not the arguments
    QCOMPARE(device.GetUsedHwAccFpsArea(), quint64(0));
    QCOMPARE(device.GetCurHwAccCnt(), 0);
    const QString lines = journal.TakeNewLines().join('\n');
    QVERIFY2(lines.contains("------[Delete]"), qPrintable(lines));
    // The line shows the stored 100 per unit, neither the product 400 nor the 7 passed in; the
    // total of 1000 comes from TestDevice.
    QVERIFY2(lines.contains("Total fps : Total[1000] Used[0] This[-100]"), qPrintable(lines));
    QVERIFY2(lines.contains("Count: Used[0] This[-4]"), qPrintable(lines));
    device.UpdateHwAccCnt(&a, false, 100, 4);  // holds nothing: silent
    QVERIFY(journal.TakeNewLines().isEmpty());
}

void tst_BorvGpuDeviceBase::doubleBookingKeepsTheFirst()
{
    JournalCapture journal;
    TestDevice device;
    // A QTimer rather than a plain QObject, so that the class name expected in the journal shows
    // the owner's real type.
    QTimer a;
    device.UpdateHwAccCnt(&a, true, 100, 4);
    device.UpdateHwAccCnt(&a, true, 50, 1);
    // Adding the second booking would give 450 and replacing the first would give 50; 400 shows
    // that it was ignored.
    QCOMPARE(device.GetUsedHwAccFpsArea(), quint64(400));
    QCOMPARE(device.GetCurHwAccCnt(), 4);
    QVERIFY(journal.Contains("This object[QTimer] is already in the map"));
}

void tst_BorvGpuDeviceBase::destroyedOwnerIsPurged()
{
    TestDevice device;
    QObject b;
    // This owner outlives the inner scope and shows that the purge takes only the entry of the
    // destroyed object.
    device.UpdateHwAccCnt(&b, true, 10, 1);
    {
        // Destroyed at the end of the block without returning its booking, so the device itself
        // has to notice.
        QObject a;
        device.UpdateHwAccCnt(&a, true, 100, 4);
        QCOMPARE(device.GetCurHwAccCnt(), 5);
    }
    QCOMPARE(device.GetUsedHwAccFpsArea(), quint64(10));
    QCOMPARE(device.GetCurHwAccCnt(), 1);
    // A new object at the address of a destroyed one books afresh.
    for (int i = 0; i < 8; ++i) {
        QObject c;
        device.UpdateHwAccCnt(&c, true, 100, 2);
        // One unit of b plus two of c. An entry left from the round before would either raise this
        // to 5 or make the new booking look like a double one.
        QCOMPARE(device.GetCurHwAccCnt(), 3);
    }
}

void tst_BorvGpuDeviceBase::nullOwnerChangesNothing()
{
    JournalCapture journal;
    TestDevice device;
    // Clears whatever creating the device may have written, so that the silence checked below
    // belongs to the null owner alone.
    journal.TakeNewLines();
    device.UpdateHwAccCnt(nullptr, true, 100, 4);
    QCOMPARE(device.GetCurHwAccCnt(), 0);
    QCOMPARE(device.GetUsedHwAccFpsArea(), quint64(0));
    QVERIFY(journal.TakeNewLines().isEmpty());
}

void tst_BorvGpuDeviceBase::formatChoice_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("withCtx");
    QTest::addColumn<bool>("hardware");
    QTest::addColumn<QString>("line");
    // Hardware needs both conditions, an offered NV12 and a context; each of the other rows takes
    // one away and expects its own journal line.
    QTest::newRow("offered") << true << true << true << "Get VA format [nv12]";
    QTest::newRow("not offered") << false << true << false << "Can not find a appropriate format";
    QTest::newRow("no hw context") << true << false << false << "Hwaccel setup failure";
}

void tst_BorvGpuDeviceBase::formatChoice()
{
    QFETCH(bool, offered);
    QFETCH(bool, withCtx);
    QFETCH(bool, hardware);
    QFETCH(QString, line);
    JournalCapture journal;
    PoolDecoder decoder(1, withCtx);
    AVCodecContext *ctx = avcodec_alloc_context3(nullptr);
    QCOMPARE(decoder.SetupCodecCtx(ctx), ctx);
    QCOMPARE(ctx->opaque, static_cast<void *>(&decoder));
    const AVPixelFormat withNv12[] = {AV_PIX_FMT_NV12, AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    const AVPixelFormat without[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    // Both lists contain YUV420P, so a refusal of hardware still has a software format to fall
    // back to.
    const AVPixelFormat chosen = ctx->get_format(ctx, offered ? withNv12 : without);
    QCOMPARE(chosen, hardware ? AV_PIX_FMT_NV12 : AV_PIX_FMT_YUV420P);
    QCOMPARE(ctx->hwaccel_context != nullptr, hardware);
    QVERIFY2(journal.Contains(line), qPrintable(journal.Lines().join('\n')));
    // Points at a member of the decoder, which the codec context does not own, so it is detached
    // before the context is freed.
    ctx->hwaccel_context = nullptr;
    avcodec_free_context(&ctx);
}

void tst_BorvGpuDeviceBase::buffersComeBackOnce()
{
    PoolDecoder decoder(2);
    AVCodecContext *ctx = avcodec_alloc_context3(nullptr);
    decoder.SetupCodecCtx(ctx);
    const AVPixelFormat formats[] = {AV_PIX_FMT_NV12, AV_PIX_FMT_NONE};
    // Sets hwaccel_context; without it get_buffer2 would take the default path that
    // noHwContextGetsDefaultBuffers covers.
    ctx->get_format(ctx, formats);
    AVFrame *first = av_frame_alloc();
    AVFrame *second = av_frame_alloc();
    AVFrame *third = av_frame_alloc();
    // FFmpeg gives every picture the negotiated format before asking for its buffer.
    for (AVFrame *f : {first, second, third})
        f->format = AV_PIX_FMT_NV12;
    QCOMPARE(ctx->get_buffer2(ctx, first, 0), 0);
    // The surface pointer appears in both places: data[0] as for any picture, and data[3], where
    // FFmpeg's hardware formats carry the surface.
    QCOMPARE(first->data[3], first->data[0]);
    QVERIFY(first->buf[0]);
    QCOMPARE(ctx->get_buffer2(ctx, second, 0), 0);
    QCOMPARE(ctx->get_buffer2(ctx, third, 0), -1);  // the pool is empty
    // The clone holds a second reference to the same buffer, so unreferencing `first` alone must
    // not give the surface back.
    AVFrame *shared = av_frame_clone(first);
    av_frame_unref(first);
    QCOMPARE(decoder.returned, 0);  // a reference is still held
    av_frame_free(&shared);
    QCOMPARE(decoder.returned, 1);
    // The picture refused above now gets the slot that has just come back.
    QCOMPARE(ctx->get_buffer2(ctx, third, 0), 0);
    av_frame_free(&second);
    av_frame_free(&third);
    // Already unreferenced above, so this frees only the frame and returns no further surface.
    av_frame_free(&first);
    // Two loans at the start and one for `third` after the return; the refused request does not
    // count.
    QCOMPARE(decoder.lent, 3);
    QCOMPARE(decoder.returned, 3);
    ctx->hwaccel_context = nullptr;
    avcodec_free_context(&ctx);
}

void tst_BorvGpuDeviceBase::noHwContextGetsDefaultBuffers()
{
    JournalCapture journal;
    PoolDecoder decoder(1);
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    QVERIFY(codec);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    // Opened for real, because FFmpeg's default allocator uses internal state that avcodec_open2
    // creates.
    QCOMPARE(avcodec_open2(ctx, codec, nullptr), 0);
    // get_format is not called afterwards, so hwaccel_context stays null.
    decoder.SetupCodecCtx(ctx);
    AVFrame *frame = av_frame_alloc();
    frame->width = 64;
    frame->height = 32;
    frame->format = AV_PIX_FMT_YUV420P;
    AVFrame *reference = av_frame_alloc();
    reference->width = frame->width;
    reference->height = frame->height;
    reference->format = frame->format;
    // FFmpeg's own answer for the same picture, whatever it is, and no surface of the decoder.
    QCOMPARE(ctx->get_buffer2(ctx, frame, 0), avcodec_default_get_buffer2(ctx, reference, 0));
    // The pool had a free surface, so zero loans means that it was passed over, not that it was
    // empty.
    QCOMPARE(decoder.lent, 0);
    av_frame_free(&reference);
    QVERIFY(journal.Contains("No hwaccel context"));
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
}

// The hardware context is in place before FFmpeg negotiates; when it settled on a software format
// after all, its pictures must not land in the decoder's surfaces.
void tst_BorvGpuDeviceBase::softwareFormatGetsDefaultBuffers()
{
    PoolDecoder decoder(1);
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    QCOMPARE(avcodec_open2(ctx, codec, nullptr), 0);
    decoder.SetupCodecCtx(ctx);
    int hwCtx = 0;
    // Set by hand in place of a negotiation; the address only has to be non-null.
    ctx->hwaccel_context = &hwCtx;
    AVFrame *frame = av_frame_alloc();
    frame->width = 64;
    frame->height = 32;
    frame->format = AV_PIX_FMT_YUV420P;
    AVFrame *reference = av_frame_alloc();
    reference->width = frame->width;
    reference->height = frame->height;
    reference->format = frame->format;
    // FFmpeg's own answer for the same picture, and no surface of the decoder.
    QCOMPARE(ctx->get_buffer2(ctx, frame, 0), avcodec_default_get_buffer2(ctx, reference, 0));
    // Context and free surface are both there, so the frame's own format must be what decides.
    QCOMPARE(decoder.lent, 0);
    av_frame_free(&reference);
    av_frame_free(&frame);
    // The pointer refers to a local variable, so it is cleared before the context goes.
    ctx->hwaccel_context = nullptr;
    avcodec_free_context(&ctx);
}

QTEST_GUILESS_MAIN(tst_BorvGpuDeviceBase)
#include "tst_BorvGpuDeviceBase.moc"
