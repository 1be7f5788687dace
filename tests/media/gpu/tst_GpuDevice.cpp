// The GPU device over a scripted driver (SoftGpuDriver): what Init makes of the driver's answers,
// which decoder mode, render format and configuration are chosen, decoder creation and its
// failures, surface lending, the interop resource, the capability check and its benchmark; and a
// 1080p H.264 clip decoded into the soft GPU's pooled surfaces, frame for frame equal to plain
// software decoding, with every surface's use count back at 0.
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/hash.h>
}

#include <memory>

#include "MediaFixtures.h"
#include "SoftGpuDriver.h"
#include "media/FfmpegLib.h"
#include "media/gpu/Common/ExtraDataReaderH264.h"
#include "media/gpu/Common/GpuUtils.h"
#include "media/gpu/Common/SurfaceInfo.h"
#include "media/gpu/Hw/FfmpegHwDriver.h"
#include "media/gpu/Hw/GpuChecker.h"
#include "media/gpu/Hw/GpuDecoder.h"
#include "media/gpu/Hw/GpuDevice.h"
#include "media/gpu/Hw/InteropResource.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"

// Registering the script type lets a whole driver setup travel as one column of a QtTest data
// table and come back through QFETCH.
Q_DECLARE_METATYPE(SoftGpuDriver::Script)

namespace {

// The tests name decoder modes by their row in the device's own mode table, so the row numbers
// below depend on that table's order: inserting a row there shifts all of them. The row must
// exist, as nothing checks it here.
const GpuGuid &ModeGuid(int row)
{
    return *GpuUtils::GetDxva2ModeArray()[row].guid;
}

// Installs a device over a soft driver with `script` as the process's GPU device.
struct Installed
{
    // The factory captures `this` and fills in `driver` when the device asks for its driver, so an
    // Installed must stay where it was built for as long as the factory is set.
    explicit Installed(const SoftGpuDriver::Script &script)
    {
        GpuDevice::SetDriverFactory([this, script] {
            auto driver = std::make_unique<SoftGpuDriver>(script);
            this->driver = driver.get();
            return std::unique_ptr<GpuDriver>(std::move(driver));
        });
        // The factory has to be in place before this call, since the new device takes its driver
        // from it.
        BorvGpuDeviceBase::CreateInstance();
        device = static_cast<GpuDevice *>(BorvGpuDeviceBase::GetInstance());
    }
    // The device goes first, and the soft driver with it. The factory is then cleared because it
    // still points at this object; a device created later would otherwise write through a dead
    // pointer.
    ~Installed()
    {
        BorvGpuDeviceBase::FreeInstance();
        GpuDevice::SetDriverFactory(nullptr);
    }
    GpuDevice *device = nullptr;
    // Borrowed: ownership went to the caller of the factory as a unique_ptr, so this is good for
    // reading counters only while the device lives.
    SoftGpuDriver *driver = nullptr;
};

// A codec context that is never opened, carrying just the fields the tests choose by: codec, size
// and profile.
struct CodecCtx
{
    CodecCtx(AVCodecID id, int width, int height, int profile = FF_PROFILE_UNKNOWN)
    {
        ctx = avcodec_alloc_context3(nullptr);
        ctx->codec_id = id;
        ctx->width = width;
        ctx->height = height;
        ctx->profile = profile;
    }
    ~CodecCtx()
    {
        // In the tests the decoder is declared after this object and so is destroyed before it.
        // What it left in hwaccel_context may be gone by now, so the pointer is dropped before the
        // context is freed.
        ctx->hwaccel_context = nullptr;
        avcodec_free_context(&ctx);
    }
    AVCodecContext *ctx;
};

// Offers a single H.264 mode, table row 2, with a single render format. Targets are keyed by the
// first field of the mode's GUID, so two modes sharing that field would share an entry.
SoftGpuDriver::Script H264Script(uint32_t target = SoftGpuDriver::kYV12)
{
    SoftGpuDriver::Script s;
    s.guids = {ModeGuid(2)};
    s.targets.insert(ModeGuid(2).Data1, {target});
    return s;
}

// The journal's GPU lines at one level ("info", "error").
QStringList GpuLines(const JournalCapture &journal, const QString &level)
{
    return journal.Lines().filter(QStringLiteral("[gpu/%1]").arg(level));
}

} // namespace

// A slot ending in _data builds the table for the slot of the same name, which QtTest then runs
// once per row. DecodeDigests stands outside the slots section so that QtTest does not take it for
// a test.
class tst_GpuDevice : public QObject
{
    Q_OBJECT

private slots:
    // The build's driver names the machine's GPU from the kernel's identity of its render node
    // and opens nothing: the device is refused at the decoder service (the unsupported-device text as
    // everywhere without a GPU path), and neither FFmpeg nor a hardware device is loaded to learn it.
    // That is how this build is, on every machine: the journal gets one informational line with
    // the reason and the software decoding used instead, and no error.
    void buildDriverNamesGpuWithoutOpeningIt_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<bool>("found");
        QTest::addColumn<unsigned int>("vendorId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no GPU") << QString() << QString() << false << 0u << QString() << "no GPU found";
        QTest::newRow("Intel render node") << "dri/renderD128" << "0x8086\n" << true << 0x8086u
                                           << GpuUtils::GetVendorName(0x8086) + QStringLiteral(" (renderD128)")
                                           << "offers this build no decoder service";
        // An identity that is no number gives vendor 0, yet the GPU still counts as found and its
        // name keeps the node it was seen at.
        QTest::newRow("unreadable identity") << "dri/renderD129" << "junk" << true << 0u
                                             << GpuUtils::GetVendorName(0) + QStringLiteral(" (renderD129)")
                                             << "offers this build no decoder service";
        // No vendor file is written for this row, so the id has to come from the presence of the
        // device node alone, and the name carries no node suffix.
        QTest::newRow("NVIDIA device only") << "nvidia0" << QString() << true << 0x10deu << GpuUtils::GetVendorName(0x10de)
                                            << "offers this build no decoder service";
    }
    void buildDriverNamesGpuWithoutOpeningIt()
    {
        QFETCH(QString, node);
        QFETCH(QString, vendor);
        QFETCH(bool, found);
        QFETCH(unsigned int, vendorId);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // The driver is pointed at a private dev and sys tree, so the outcome does not depend on
        // the GPU of the machine running the test.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString dev = root.filePath(QStringLiteral("dev"));
        const QString sys = root.filePath(QStringLiteral("sys"));
        QVERIFY(QDir().mkpath(dev + QStringLiteral("/dri")));
        // An empty file is enough, because the driver must not open the node, only notice it.
        if (!node.isEmpty()) {
            QFile file(dev + QLatin1Char('/') + node);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (!vendor.isEmpty()) {
            // For dri/renderD128 this gives sys/class/drm/renderD128/device, the directory whose
            // `vendor` file holds the id as text.
            const QString identity =
                sys + QStringLiteral("/class/drm/") + QFileInfo(node).fileName() + QStringLiteral("/device");
            QVERIFY(QDir().mkpath(identity));
            // The file object closes at the end of this block, which flushes the text to disk
            // before the driver looks for it.
            QFile file(identity + QStringLiteral("/vendor"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(vendor.toLatin1());
        }
        // The library state belongs to the whole process and another test may have loaded it
        // already, so the check at the end is for no change and not for "not loaded".
        const bool ffmpegBefore = FfmpegLib::IsLoaded();
        // Capturing must begin before Init, which writes the line under test.
        JournalCapture journal;
        GpuDevice device(std::unique_ptr<GpuDriver>(new FfmpegHwDriver(dev, sys)));
        device.Init();
        QVERIFY(!device.IsAvailable());
        const QString lines = journal.Lines().join(QLatin1Char('\n'));
        QVERIFY2(GpuLines(journal, QStringLiteral("error")).isEmpty(), qPrintable(lines));
        const QStringList said = GpuLines(journal, QStringLiteral("info"));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(reason) && said.first().contains(QStringLiteral("decodes in software")),
                 qPrintable(lines));
        QCOMPARE(device.GetGpuName(), name);
        if (found) {
            QCOMPARE(device.GetErrorMsgId(), int(StrTable::vtry_client_setting_gpu_unsupported));
        }
        // A second driver is asked step by step, to show that finding and naming the GPU succeed
        // even though the device above was refused at a later step.
        FfmpegHwDriver driver(dev, sys);
        QCOMPARE(driver.CreateInterface(), found);
        GpuAdapterInfo info;
        QCOMPARE(driver.GetAdapterIdentifier(0, &info), found);
        // When no GPU is found the call fails and must leave the record's vendor id at its initial
        // 0.
        QCOMPARE(info.vendorId, found ? vendorId : 0u);
        QCOMPARE(FfmpegLib::IsLoaded(), ffmpegBefore);
    }

    // Which of the driver's answers make a device, and the one line the journal gets: the GPU
    // used, an expected absence at info level, or an error for a failure the driver does not
    // expect (with the failed step's own text where it names one).
    void initDevice_data()
    {
        QTest::addColumn<SoftGpuDriver::Script>("script");
        QTest::addColumn<bool>("available");
        QTest::addColumn<int>("errorId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hevc");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("line");

        const QString failed = QStringLiteral("Failed to initialize gpu device");
        SoftGpuDriver::Script ok;
        // The error id reads "unsupported" even on success, so it means something only while
        // IsAvailable is false. Of all the rows, just the missing libraries give a different id.
        QTest::newRow("all steps succeed") << ok << true << int(StrTable::vtry_client_setting_gpu_unsupported)
                                           << "Soft GPU" << true << "info" << "GPU decoding on [Soft GPU]";
        SoftGpuDriver::Script s = ok;
        s.libraries = false;
        QTest::newRow("libraries missing") << s << false << int(StrTable::vtry_client_setting_gpu_no_library) << ""
                                           << false << "error" << failed;
        s = ok;
        s.interface = false;
        QTest::newRow("no interface") << s << false << int(StrTable::vtry_client_setting_gpu_unsupported) << ""
                                      << false << "error" << failed;
        s = ok;
        // Device creation comes after the adapter has been read, so the name and the HEVC answer
        // are already known when it fails.
        s.device = false;
        QTest::newRow("no device") << s << false << int(StrTable::vtry_client_setting_gpu_unsupported) << "Soft GPU"
                                   << true << "error" << "Failed to create device [E_FAIL]";
        // The script is deliberately not reset here: the device still fails, but now the driver
        // states a reason, which turns the same failure from an error into an informational line.
        s.absence = QStringLiteral("no decoder service here");
        QTest::newRow("no device, as the driver expects")
            << s << false << int(StrTable::vtry_client_setting_gpu_unsupported) << "Soft GPU" << true << "info"
            << "No GPU decoding (no decoder service here): video decodes in software";
        s = ok;
        s.adapters = {};
        QTest::newRow("no adapter") << s << false << int(StrTable::vtry_client_setting_gpu_unsupported) << ""
                                    << false << "error" << failed;
        s = ok;
        // With adapter 0 giving no answer the name is taken from the next one that does, but the
        // HEVC flag is not derived from that second adapter.
        s.adapters = {std::nullopt, GpuAdapterInfo{QStringLiteral("Second"), 0x8086, 0x1916}};
        QTest::newRow("adapter 0 unreadable: name from 1, HEVC stays off")
            << s << true << int(StrTable::vtry_client_setting_gpu_unsupported) << "Second" << false << "info"
            << "GPU decoding on [Second]";
        s = ok;
        // This row and the next share the vendor id and differ in the device, so a vendor check
        // alone could not tell them apart for HEVC.
        s.adapters = {GpuAdapterInfo{QStringLiteral("Intel HD 5500"), 0x8086, 0x1616}};
        QTest::newRow("Intel device without HEVC")
            << s << true << int(StrTable::vtry_client_setting_gpu_unsupported) << "Intel HD 5500" << false << "info"
            << "GPU decoding on [Intel HD 5500]";
        s.adapters = {GpuAdapterInfo{QStringLiteral("Intel HD 530"), 0x8086, 0x1912}};
        QTest::newRow("Intel device with HEVC")
            << s << true << int(StrTable::vtry_client_setting_gpu_unsupported) << "Intel HD 530" << true << "info"
            << "GPU decoding on [Intel HD 530]";
    }

    void initDevice()
    {
        QFETCH(SoftGpuDriver::Script, script);
        QFETCH(bool, available);
        QFETCH(int, errorId);
        QFETCH(QString, name);
        QFETCH(bool, hevc);
        QFETCH(QString, level);
        QFETCH(QString, line);
        // Declared before the device, because Init runs while Installed is being constructed and
        // its line would otherwise be missed.
        JournalCapture journal;
        Installed gpu(script);
        QVERIFY(gpu.device);
        QCOMPARE(gpu.device->IsAvailable(), available);
        QCOMPARE(gpu.device->GetErrorMsgId(), errorId);
        QCOMPARE(gpu.device->GetGpuName(),
                 name.isEmpty() ? StrTable::LoadStr(StrTable::vtry_client_setting_gpu_undetectable) : name);
        const QString lines = journal.Lines().join(QLatin1Char('\n'));
        QVERIFY2(!GpuLines(journal, level).filter(line).isEmpty(), qPrintable(lines));
        // Exactly one line at info level, or none when the row expects an error. For errors the
        // count is left open, since a failed step may add its own text to the general one.
        QCOMPARE(GpuLines(journal, QStringLiteral("info")).size(), level == QLatin1String("info") ? 1 : 0);
        QCOMPARE(GpuLines(journal, QStringLiteral("error")).isEmpty(), level != QLatin1String("error"));
        const int h264 = AV_CODEC_ID_H264;
        const int hevcId = AV_CODEC_ID_HEVC;
        const int mpeg4 = AV_CODEC_ID_MPEG4;
        QCOMPARE(gpu.device->IsCodecAllowed(hevcId), hevc);
        // These answers hold for an unavailable device too: the failing rows pass through here as
        // well, so callers must check IsAvailable separately.
        QVERIFY(gpu.device->IsCodecAllowed(h264));
        QVERIFY(!gpu.device->IsCodecAllowed(mpeg4));
        // The type list does not follow the HEVC flag.
        QVERIFY(gpu.device->IsVideoTypeAllow(VIDEO_TYPE_H265));
        QVERIFY(gpu.device->IsVideoTypeAllow(VIDEO_TYPE_H264_PLUS));
        QVERIFY(!gpu.device->IsVideoTypeAllow(VIDEO_TYPE_MJPEG));
        // An unavailable device holds nothing of the driver.
        if (!available)
            QVERIFY(!gpu.driver->librariesLoaded && !gpu.driver->interfaceMade && !gpu.driver->deviceMade);
        // Vendor and name come from the same adapter answer, so either both are known or neither
        // is.
        QCOMPARE(gpu.device->GetGpuVenderName().isEmpty(), name.isEmpty());
    }

    void modeChoice_data()
    {
        QTest::addColumn<QList<int>>("offered");       // mode table rows, in the driver's order
        QTest::addColumn<QList<uint>>("targets");      // render targets of every offered mode
        QTest::addColumn<int>("codec");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("row");                  // -1: none
        QTest::addColumn<uint>("format");

        const QList<uint> yv12{SoftGpuDriver::kYV12};
        // Row 16 is offered first but belongs to HEVC, so an H.264 stream has to pass over it and
        // land on row 2.
        QTest::newRow("H.264 high") << QList<int>{16, 2} << yv12 << int(AV_CODEC_ID_H264) << 100 << 2 << uint(SoftGpuDriver::kYV12);
        // Both rows fit the stream. The driver lists 2 before 1, and still 1 is chosen, because
        // the search walks the mode table and only looks up each row in the driver's list.
        QTest::newRow("table order, not the driver's") << QList<int>{2, 1} << yv12 << int(AV_CODEC_ID_H264) << 77 << 1
                                                       << uint(SoftGpuDriver::kYV12);
        // Profile 66 is refused although the mode is on offer, while the next row lets -99,
        // FFmpeg's value for an unknown profile, through.
        QTest::newRow("plain baseline is refused") << QList<int>{2} << yv12 << int(AV_CODEC_ID_H264) << 66 << -1 << 0u;
        QTest::newRow("unknown profile passes") << QList<int>{2} << yv12 << int(AV_CODEC_ID_H264) << -99 << 2
                                                << uint(SoftGpuDriver::kYV12);
        QTest::newRow("IDCT rows are never used") << QList<int>{5, 6} << yv12 << int(AV_CODEC_ID_H264) << 100 << -1 << 0u;
        // Profile 2 is Main 10. Row 16 comes earlier in the table and is offered, so only the
        // profile check keeps a 10-bit stream away from the 8-bit mode.
        QTest::newRow("HEVC Main 10 skips the Main row") << QList<int>{16, 17} << yv12 << int(AV_CODEC_ID_HEVC) << 2 << 17
                                                         << uint(SoftGpuDriver::kYV12);
        QTest::newRow("HEVC Main takes the Main row") << QList<int>{17, 16} << yv12 << int(AV_CODEC_ID_HEVC) << 1 << 16
                                                      << uint(SoftGpuDriver::kYV12);
        // In this row and the next two the driver names the less wanted format first, which shows
        // that the preference is the device's own and not the driver's order.
        QTest::newRow("NV12 before YV12") << QList<int>{2} << QList<uint>{SoftGpuDriver::kYV12, SoftGpuDriver::kNV12}
                                          << int(AV_CODEC_ID_H264) << 100 << 2 << uint(SoftGpuDriver::kNV12);
        QTest::newRow("YV12 before IMC3") << QList<int>{2} << QList<uint>{SoftGpuDriver::kIMC3, SoftGpuDriver::kYV12}
                                          << int(AV_CODEC_ID_H264) << 100 << 2 << uint(SoftGpuDriver::kYV12);
        QTest::newRow("only P010: P010") << QList<int>{2} << QList<uint>{SoftGpuDriver::kP016, SoftGpuDriver::kP010}
                                         << int(AV_CODEC_ID_H264) << 100 << 2 << uint(SoftGpuDriver::kP010);
        // The mode matches here, but none of its render formats is known, so the choice fails as a
        // whole and no half-filled result may remain.
        QTest::newRow("no known render format") << QList<int>{2} << QList<uint>{GpuFourCC('A', 'Y', 'U', 'V')}
                                                << int(AV_CODEC_ID_H264) << 100 << -1 << 0u;
    }

    void modeChoice()
    {
        QFETCH(QList<int>, offered);
        QFETCH(QList<uint>, targets);
        QFETCH(int, codec);
        QFETCH(int, profile);
        QFETCH(int, row);
        QFETCH(uint, format);
        SoftGpuDriver::Script script;
        // Each offered mode gets the same render formats, so a row's outcome turns on the mode
        // choice alone.
        for (int r : offered) {
            script.guids.push_back(ModeGuid(r));
            script.targets.insert(ModeGuid(r).Data1, std::vector<uint32_t>(targets.begin(), targets.end()));
        }
        Installed gpu(script);
        CodecCtx c(static_cast<AVCodecID>(codec), 1280, 720, profile);
        GpuGuid guid;
        uint32_t chosen = 0;
        QCOMPARE(gpu.device->SetHwSupportCodec(c.ctx, guid, chosen), row >= 0);
        // A refusal must leave the GUID null, also when a mode matched and only the render format
        // was missing.
        if (row < 0) {
            QVERIFY(guid.IsNull());
            return;
        }
        QVERIFY(guid == ModeGuid(row));
        QCOMPARE(chosen, format);
        // Modes and formats are asked once, then cached.
        const int guidQueries = gpu.driver->guidQueries;
        const int targetQueries = gpu.driver->targetQueries;
        QVERIFY(gpu.device->SetHwSupportCodec(c.ctx, guid, chosen));
        QCOMPARE(gpu.driver->guidQueries, guidQueries);
        QCOMPARE(gpu.driver->targetQueries, targetQueries);
    }

    void selectConfig_data()
    {
        QTest::addColumn<int>("codec");
        QTest::addColumn<QList<int>>("raws");          // ConfigBitstreamRaw per configuration
        QTest::addColumn<QList<bool>>("unencrypted");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("chosen");

        // The score adds 16 for an unencrypted configuration to the raw value itself. Raw 1
        // unencrypted gives 16 + 1 = 17, which beats the encrypted raw 2 at index 0; raw 2
        // unencrypted gives 16 + 2 = 18.
        QTest::newRow("unencrypted raw 1 beats encrypted raw 2") << int(AV_CODEC_ID_H264) << QList<int>{2, 1}
                                                                 << QList<bool>{false, true} << 17 << 1;
        QTest::newRow("raw 2 wins for H.264") << int(AV_CODEC_ID_H264) << QList<int>{1, 2} << QList<bool>{true, true} << 18 << 1;
        // Raw 2 counts only for H.264. For HEVC the unencrypted entry at index 0 is therefore
        // ignored, and the encrypted raw 1 at index 1 wins with a bare score of 1.
        QTest::newRow("raw 2 is skipped for HEVC") << int(AV_CODEC_ID_HEVC) << QList<int>{2, 1} << QList<bool>{true, false}
                                                   << 1 << 1;
        // Both score 17, so a later configuration must be strictly better to replace an earlier
        // one.
        QTest::newRow("first of equals") << int(AV_CODEC_ID_H264) << QList<int>{1, 1} << QList<bool>{true, true} << 17 << 0;
        // Neither raw value is accepted, and being unencrypted does not rescue them: the score is
        // 0 and the output is not written.
        QTest::newRow("nothing usable") << int(AV_CODEC_ID_H264) << QList<int>{0, 3} << QList<bool>{true, true} << 0 << -1;
    }

    void selectConfig()
    {
        QFETCH(int, codec);
        QFETCH(QList<int>, raws);
        QFETCH(QList<bool>, unencrypted);
        QFETCH(int, score);
        QFETCH(int, chosen);
        std::vector<GpuDecoderConfig> configs;
        for (int i = 0; i < raws.size(); ++i) {
            GpuDecoderConfig c;
            c.ConfigBitstreamRaw = raws[i];
            c.ConfigMBcontrolResidual = i;  // marks the configuration
            // Without this assignment the configuration keeps its default GUID, which counts as
            // encrypted.
            if (unencrypted[i])
                c.guidConfigBitstreamEncryption = SoftGpuDriver::NoEncrypt();
            configs.push_back(c);
        }
        GpuDecoderConfig out;
        // A value no configuration carries. If it is still -1 afterwards, SelectConfig wrote
        // nothing to the output.
        out.ConfigMBcontrolResidual = -1;
        QCOMPARE(GpuDevice::SelectConfig(static_cast<AVCodecID>(codec), configs.data(), int(configs.size()), &out), score);
        QCOMPARE(out.ConfigMBcontrolResidual, chosen);
    }

    void createDecoder_data()
    {
        QTest::addColumn<SoftGpuDriver::Script>("script");
        QTest::addColumn<int>("codec");
        QTest::addColumn<int>("surfaces");   // 0: no decoder
        QTest::addColumn<QSize>("surfaceSize");

        SoftGpuDriver::Script h264 = H264Script();
        // Heights are rounded up to a multiple of 16 here: 1080 becomes 68 * 16 = 1088, while 1920
        // already fits.
        QTest::newRow("H.264 1080p: 18 surfaces of 1920x1088") << h264 << int(AV_CODEC_ID_H264) << 18 << QSize(1920, 1088);
        SoftGpuDriver::Script hevc;
        hevc.guids = {ModeGuid(16)};
        // HEVC surfaces are rounded up to a multiple of 128: 1080 becomes 9 * 128 = 1152, and 1920
        // is 15 * 128 already.
        QTest::newRow("HEVC 1080p: 1920x1152") << hevc << int(AV_CODEC_ID_HEVC) << 18 << QSize(1920, 1152);
        SoftGpuDriver::Script mpeg4;
        mpeg4.guids = {ModeGuid(12)};
        // IsCodecAllowed says no to MPEG-4, yet CreateDecoder builds a decoder when the driver
        // offers a mode for it. The two questions are independent, so a caller wanting the first
        // has to ask it.
        QTest::newRow("MPEG-4 Part 2: 6 surfaces") << mpeg4 << int(AV_CODEC_ID_MPEG4) << 6 << QSize(1920, 1088);
        SoftGpuDriver::Script s = h264;
        s.surfacesFail = true;
        QTest::newRow("surfaces fail") << s << int(AV_CODEC_ID_H264) << 0 << QSize();
        s = h264;
        s.configsFail = true;
        QTest::newRow("configurations fail") << s << int(AV_CODEC_ID_H264) << 0 << QSize();
        s = h264;
        // The only configuration is unencrypted but has raw value 0, which scores 0 in
        // SelectConfig, so decoder creation has to give up.
        s.configs = {GpuDecoderConfig{SoftGpuDriver::NoEncrypt(), 0, 0, 0}};
        QTest::newRow("no usable configuration") << s << int(AV_CODEC_ID_H264) << 0 << QSize();
        s = h264;
        s.decoderFail = true;
        QTest::newRow("video decoder fails") << s << int(AV_CODEC_ID_H264) << 0 << QSize();
        QTest::newRow("codec without a mode") << h264 << int(AV_CODEC_ID_HEVC) << 0 << QSize();
    }

    void createDecoder()
    {
        QFETCH(SoftGpuDriver::Script, script);
        QFETCH(int, codec);
        QFETCH(int, surfaces);
        QFETCH(QSize, surfaceSize);
        // The live count is shared by all soft drivers, so the test compares against its starting
        // value and not against 0.
        const int liveBefore = SoftGpuDriver::LiveSurfaces();
        {
            Installed gpu(script);
            CodecCtx c(static_cast<AVCodecID>(codec), 1920, 1080);
            std::unique_ptr<BorvGpuDecoderBase> decoder(gpu.device->CreateDecoder(c.ctx));
            // Creation either yields a complete decoder or null. The rows fail at different steps,
            // and the count after the inner scope shows that surfaces made before a failure are
            // given back.
            QCOMPARE(decoder != nullptr, surfaces > 0);
            if (decoder) {
                auto *gpuDecoder = static_cast<GpuDecoder *>(decoder.get());
                QCOMPARE(gpuDecoder->GetSurfaceCount(), surfaces);
                QCOMPARE(int(gpuDecoder->GetSurfaceInfos().size()), surfaces);
                QCOMPARE(gpu.driver->lastSurfaceSize, surfaceSize);
                // The decoder is described with the unaligned size.
                QCOMPARE(gpu.driver->lastDesc.SampleHeight, 1080);
                QVERIFY(c.ctx->hwaccel_context);
                QVERIFY(gpuDecoder->m_interop);
                QCOMPARE(SoftGpuDriver::LiveSurfaces() - liveBefore, surfaces);
            } else {
                // After a failure the codec context must be as it was, or FFmpeg would be handed
                // hardware state with no decoder behind it.
                QCOMPARE(c.ctx->hwaccel_context, nullptr);
            }
        }
        QCOMPARE(SoftGpuDriver::LiveSurfaces(), liveBefore);
    }

    void unavailableDeviceMakesNoDecoder()
    {
        SoftGpuDriver::Script s = H264Script();
        s.device = false;
        // The instance exists even though Init failed, so callers can reach CreateDecoder on it
        // and must get null back.
        Installed gpu(s);
        CodecCtx c(AV_CODEC_ID_H264, 1920, 1080);
        QCOMPARE(gpu.device->CreateDecoder(c.ctx), nullptr);
    }

    void clearVideoWorkaround_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("workaround");
        QTest::newRow("Intel ClearVideo") << 1 << 2;
        QTest::newRow("any other mode") << 2 << 0;
    }

    void clearVideoWorkaround()
    {
        QFETCH(int, row);
        QFETCH(int, workaround);
        SoftGpuDriver::Script s;
        // The codec is H.264 in both rows; only the mode the driver offers differs, so the
        // workaround value follows from the chosen mode.
        s.guids = {ModeGuid(row)};
        Installed gpu(s);
        CodecCtx c(AV_CODEC_ID_H264, 640, 360);
        std::unique_ptr<BorvGpuDecoderBase> decoder(gpu.device->CreateDecoder(c.ctx));
        QVERIFY(decoder);
        // This is the structure FFmpeg reads through hwaccel_context, so the surface count and the
        // decoder handle have to be filled in along with the workaround.
        auto *hw = static_cast<GpuHwContext *>(c.ctx->hwaccel_context);
        QCOMPARE(int(hw->workaround), workaround);
        QCOMPARE(hw->surface_count, 18u);
        QVERIFY(hw->decoder);
    }

    void lending()
    {
        Installed gpu(H264Script());
        CodecCtx c(AV_CODEC_ID_H264, 640, 360);
        std::unique_ptr<BorvGpuDecoderBase> decoder(gpu.device->CreateDecoder(c.ctx));
        QVERIFY(decoder);
        auto *d = static_cast<GpuDecoder *>(decoder.get());
        std::vector<void *> handles;
        void *opaque = nullptr;
        uint8_t *data = nullptr;
        // An H.264 decoder has 18 surfaces. Lending 17 takes indexes 0 to 16 in order and leaves
        // just index 17 free.
        for (int i = 0; i < 17; ++i) {
            QVERIFY(d->GetVaBuffer(&opaque, &data));
            handles.push_back(opaque);
        }
        // A GPU image holds the last free surface: nothing is left to lend.
        std::shared_ptr<SurfaceInfo> held = d->GetSurfaceInfos()[17];
        held->Hold();
        QVERIFY(!d->GetVaBuffer(&opaque, &data));
        // Surface 3 is now the only free one, so the next request must return that same handle,
        // with the surface pointer itself as the data address.
        d->ReleaseVaBuffer(handles[3], nullptr);
        QVERIFY(d->GetVaBuffer(&opaque, &data));
        QCOMPARE(opaque, handles[3]);
        QCOMPARE(data, reinterpret_cast<uint8_t *>(d->GetSurfaceInfos()[3]->surface));
        // Handle 3 was released and lent again, so it is out once, like the others, and one
        // release per list entry is right.
        for (void *h : handles)
            d->ReleaseVaBuffer(h, nullptr);
        // The record outlives the decoder with its own surface reference.
        const int live = SoftGpuDriver::LiveSurfaces();
        decoder.reset();
        // Destroying the decoder frees 17 of its 18 surfaces; the one still held stays alive with
        // a use count of 1.
        QCOMPARE(SoftGpuDriver::LiveSurfaces(), live - 17);
        QCOMPARE(held->useCount.load(), 1);
        // Dropping the last use releases the surface at once, although the shared record itself
        // lives on until the end of the test.
        held->Drop();
        QCOMPARE(SoftGpuDriver::LiveSurfaces(), live - 18);
    }

    void interopResource()
    {
        SoftGpuDriver driver;
        InteropResource resource(&driver);
        // A width of -1 means that no shared surface exists.
        QCOMPARE(resource.Width(), -1);
        QVERIFY(resource.CreateSharedSurface(QSize(64, 32)));
        // Asking again for the same size keeps the existing surface, so the driver has made just
        // one render target.
        QVERIFY(resource.CreateSharedSurface(QSize(64, 32)));
        QCOMPARE(driver.renderTargets, 1);
        // A null source is refused before the driver is asked, as the stretch counter still at 0
        // shows.
        QVERIFY(!resource.StrechSurface(nullptr));
        QCOMPARE(driver.stretches, 0);
        // The old 64x32 surface is given up before the new size is tried. A failure therefore
        // leaves the resource empty and not at its former size.
        driver.script.renderTargetFail = true;
        QVERIFY(!resource.CreateSharedSurface(QSize(32, 32)));
        QCOMPARE(resource.Width(), -1);
        QCOMPARE(resource.GetSurface(), nullptr);
    }

    void evaluateStretch_data()
    {
        QTest::addColumn<int>("failsFrom");     // stretch number from which stretches fail, 0: never
        QTest::addColumn<qint64>("elapsed");    // ns the timed part takes
        QTest::addColumn<qint64>("fpsArea");

        // Results are pixels per second: the stretch rate divided by 4, times the picture area.
        // The products are 64-bit because the zero-time row reaches 250000000 * 921600.
        const qint64 area = 1280 * 720;
        // 50 stretches in 50 ms: 1000 per second, / 4.
        QTest::newRow("50 timed stretches") << 0 << qint64(50000000) << 250 * area;
        // 10 warm-up stretches, then 19 timed ones succeed before the 30th fails.
        QTest::newRow("divides by the successful ones") << 30 << qint64(19000000) << 250 * area;
        // The expected rate is that of one stretch per nanosecond, a finite upper bound where the
        // clock is too coarse to see any time pass.
        QTest::newRow("an elapsed time of 0 divides nothing by 0") << 0 << qint64(0) << qint64(1000000000 / 4) * area;
        // The 10 warm-up stretches succeed and the first timed one fails, so there is nothing to
        // measure and the result is 0.
        QTest::newRow("no timed stretch succeeds") << 11 << qint64(1000) << qint64(0);
    }

    void evaluateStretch()
    {
        QFETCH(int, failsFrom);
        QFETCH(qint64, elapsed);
        QFETCH(qint64, fpsArea);
        SoftGpuDriver::Script script;
        script.stretchFailsFrom = failsFrom;
        SoftGpuDriver driver(script);
        int reads = 0;
        // The first reading gives 1000 and later ones 1000 + elapsed, so the measured time is
        // exact on any machine. Starting above 0 shows that the difference is used and not the raw
        // reading.
        GpuChecker checker(&driver, [&reads, elapsed] { return reads++ == 0 ? qint64(1000) : 1000 + elapsed; });
        std::vector<GpuSurface *> surfaces;
        QVERIFY(driver.CreateSurfaces(1280, 720, SoftGpuDriver::kYV12, 1, &surfaces));
        QCOMPARE(checker.EvaluateStretch(surfaces[0], QSize(1280, 720)), fpsArea);
        // CreateSurfaces hands the references to the caller, so the test gives this one back
        // itself.
        surfaces[0]->Release();
    }

    void checkCapability_data()
    {
        QTest::addColumn<SoftGpuDriver::Script>("script");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("total");     // "measured", "1" or "0"
        QTest::addColumn<bool>("repeats");

        QTest::newRow("measured") << H264Script() << true << "measured" << false;
        SoftGpuDriver::Script s = H264Script();
        // Without interop the device turns unavailable although Init succeeded, so availability
        // has to be read again after the check.
        s.interop = false;
        QTest::newRow("no interop: unavailable, software decoding") << s << false << "1" << false;
        s = H264Script();
        s.guids.clear();
        QTest::newRow("no H.264 mode: nothing measured") << s << true << "1" << false;
        s = H264Script();
        s.surfacesFail = true;
        QTest::newRow("no test surface") << s << true << "1" << false;
        s = H264Script();
        // A target limit of 32x32 is too small for the benchmark. The total stays 0, which marks
        // the check as not done, so the next call tries again; the rows ending at 1 or a measured
        // value are settled.
        s.largestTarget = QSize(32, 32);
        QTest::newRow("no benchmark target: 0, checked again") << s << true << "0" << true;
    }

    void checkCapability()
    {
        QFETCH(SoftGpuDriver::Script, script);
        QFETCH(bool, available);
        QFETCH(QString, total);
        QFETCH(bool, repeats);
        Installed gpu(script);
        // Confirms that the device starts out available, so a loss seen below comes from the check
        // and not from Init.
        QVERIFY(gpu.device->IsAvailable());
        gpu.device->CheckCapability(nullptr);
        QCOMPARE(gpu.device->IsAvailable(), available);
        if (total == QLatin1String("measured"))
            QVERIFY(gpu.device->GetTotalHwAccFpsArea() > 1);
        else
            QCOMPARE(gpu.device->GetTotalHwAccFpsArea(), total.toLongLong());
        // Each benchmark asks for render targets, so a counter that grows during the second call
        // shows that the check ran again.
        const int targets = gpu.driver->renderTargets;
        gpu.device->CheckCapability(nullptr);
        QCOMPARE(gpu.driver->renderTargets > targets, repeats);
    }

    void softDecode_data()
    {
        QTest::addColumn<uint>("target");
        QTest::addColumn<bool>("onSurfaces");
        QTest::newRow("YV12 surfaces take the pictures") << uint(SoftGpuDriver::kYV12) << true;
        // The software decoder's pictures do not fit an NV12 surface, so FFmpeg allocates its own
        // buffers: no surface is ever in use, and the output must still be the same.
        QTest::newRow("NV12 surfaces: FFmpeg's own buffers") << uint(SoftGpuDriver::kNV12) << false;
    }

    void softDecode()
    {
        QFETCH(uint, target);
        QFETCH(bool, onSurfaces);
        QTemporaryDir dir;
        MediaFixtures::ClipRecipe recipe;
        recipe.width = 1920;
        recipe.height = 1080;
        recipe.seconds = 1;
        // B-frames make the decoder keep pictures back and output them out of decoding order, so
        // several surfaces are in use together.
        recipe.bframes = 2;
        const QString clip = MediaFixtures::MakeClip(dir.path(), recipe);
        QVERIFY2(!clip.isEmpty(), qPrintable(MediaFixtures::LastError()));

        // The reference run has no device at all, so its digests do not depend on any GPU code.
        const QList<QByteArray> plain = DecodeDigests(clip, nullptr);
        QCOMPARE(plain.size(), 25);

        JournalCapture journal;
        Installed gpu(H264Script(target));
        const int liveBefore = SoftGpuDriver::LiveSurfaces();
        GpuDecoder *decoder = nullptr;
        int maxInUse = 0;
        const QList<QByteArray> viaGpu = DecodeDigests(clip, gpu.device, &decoder, &maxInUse);
        QCOMPARE(viaGpu, plain);
        QVERIFY(decoder);
        if (onSurfaces) {
            // Pictures held by the reader keep their surfaces busy while new ones are lent, so at
            // least two must have been in use at some moment.
            QVERIFY(maxInUse >= 2);
            QVERIFY(maxInUse <= decoder->GetSurfaceCount());
        } else {
            QCOMPARE(maxInUse, 0);
            QVERIFY(journal.Contains(QStringLiteral("Can not find a appropriate format")));
        }
        // By now every frame and the codec context are gone. A count above 0 would mean a lent
        // surface was never returned.
        for (const auto &info : decoder->GetSurfaceInfos())
            QCOMPARE(info->useCount.load(), 0);
        // The decoder was passed out to this test, which has to delete it while the device is
        // still installed and before counting live surfaces.
        delete decoder;
        QCOMPARE(SoftGpuDriver::LiveSurfaces(), liveBefore);
    }

private:
    // Decodes the clip with one thread, through a GPU decoder of `device` when given, and returns
    // the MD5 of every picture's visible planes. The decoder is left to the caller, with the
    // highest number of surfaces in use at once.
    static QList<QByteArray> DecodeDigests(const QString &clip, GpuDevice *device, GpuDecoder **decoderOut = nullptr,
                                           int *maxInUse = nullptr)
    {
        QList<QByteArray> digests;
        AVFormatContext *fmt = nullptr;
        // On a failed open the result is an empty list and `decoderOut` is not written, so callers
        // should initialise their pointer.
        if (avformat_open_input(&fmt, clip.toUtf8().constData(), nullptr, nullptr) < 0)
            return digests;
        avformat_find_stream_info(fmt, nullptr);
        const AVCodecParameters *par = fmt->streams[0]->codecpar;
        const AVCodec *codec = avcodec_find_decoder(par->codec_id);
        AVCodecContext *ctx = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(ctx, par);
        // With one thread and no frame threading, buffers are requested and returned on this
        // thread, which keeps the surface counts below repeatable.
        ctx->thread_count = 1;
        ctx->thread_type = FF_THREAD_SLICE;
        GpuDecoder *decoder = nullptr;
        if (device) {
            // What the GPU frame extractor does: the size from the extradata, then the decoder.
            ExtraDataReaderH264 reader;
            reader.Init(ctx->extradata, ctx->extradata_size);
            int w = 0;
            int h = 0;
            reader.GetResolution(w, h);
            // CreateDecoder sizes its surfaces from these two fields, so they must be set before
            // it is called.
            ctx->width = w;
            ctx->height = h;
            decoder = static_cast<GpuDecoder *>(device->CreateDecoder(ctx));
            if (decoder)
                decoder->SetupCodecCtx(ctx);
        }
        avcodec_open2(ctx, codec, nullptr);
        AVPacket *pkt = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        QList<AVFrame *> held;
        auto drain = [&] {
            while (avcodec_receive_frame(ctx, frame) == 0) {
                QCryptographicHash md5(QCryptographicHash::Md5);
                // Chroma planes have half the size, rounded up: 1080 rows give 540, and an odd
                // 1081 would give 541.
                const int chromaH = (frame->height + 1) / 2;
                for (int p = 0; p < 3; ++p) {
                    const int rows = p ? chromaH : frame->height;
                    const int bytes = p ? (frame->width + 1) / 2 : frame->width;
                    // Hashed row by row over the visible width only. The line size may be larger
                    // and differs between surfaces and FFmpeg's own buffers, so padding in the
                    // digest would make equal pictures look different.
                    for (int y = 0; y < rows; ++y)
                        md5.addData(reinterpret_cast<const char *>(frame->data[p] + y * frame->linesize[p]), bytes);
                }
                digests.append(md5.result());
                // Hold a few pictures the way a video output does, so that lending must skip them.
                held.append(av_frame_clone(frame));
                // The oldest goes as soon as there are four, leaving three held at a time.
                if (held.size() > 3) {
                    AVFrame *old = held.takeFirst();
                    av_frame_free(&old);
                }
                if (decoder && maxInUse) {
                    int inUse = 0;
                    for (const auto &info : decoder->GetSurfaceInfos())
                        inUse += info->useCount.load() ? 1 : 0;
                    *maxInUse = qMax(*maxInUse, inUse);
                }
                av_frame_unref(frame);
            }
        };
        while (av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == 0)
                avcodec_send_packet(ctx, pkt);
            av_packet_unref(pkt);
            // Output is emptied after each packet, since the decoder may refuse further input
            // while finished pictures are waiting.
            drain();
        }
        // A null packet tells the decoder that the stream has ended; without it, pictures still
        // held back for reordering would be missing from the 25.
        avcodec_send_packet(ctx, nullptr);
        drain();
        // The held pictures still refer to surfaces, so they are freed before the decoder is
        // closed.
        for (AVFrame *f : held)
            av_frame_free(&f);
        av_frame_free(&frame);
        av_packet_free(&pkt);
        if (decoder)
            decoder->close(ctx);
        // The decoder outlives this context or is deleted below, so the context must let go of its
        // hardware state before being freed.
        ctx->hwaccel_context = nullptr;
        avcodec_free_context(&ctx);
        avformat_close_input(&fmt);
        // Exactly one side ends up owning the decoder: the caller if it asked for it, otherwise it
        // is deleted here.
        if (decoderOut)
            *decoderOut = decoder;
        else
            delete decoder;
        return digests;
    }
};

// The GUI-less main needs no display, so the test can run on a machine without a screen.
QTEST_GUILESS_MAIN(tst_GpuDevice)
#include "tst_GpuDevice.moc"
