// The hardware-decoding budget: the verdicts of both modes read from the client settings,
// booking and return per owner, owners destroyed without returning, the H.265 types a GPU
// without HEVC must refuse, processed streams (fisheye, live analytics) alone and in camera
// groups, and the evaluation of a whole layout.
#include <QtTest>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include <memory>

#include "media/gpu/Common/BorvGpuDeviceBase.h"
#include "media/gpu/Common/GpuUtils.h"
#include "platform/ClientSettingsStore.h"
#include "storeutil/LayoutChnConf.h"
#include "tests/common/JournalCapture.h"

namespace {

// Stands in for a measured GPU: the constructor sets the totals that the budget is checked
// against, and it is available from the start, so a refusal comes from the settings, the budget,
// the codec or the stream's own processing.
class BudgetDevice : public BorvGpuDeviceBase
{
public:
    // `total` is in pixels per second (width x height x fps); tests of the count mode pass 0
    // because that mode does not depend on it.
    BudgetDevice(qint64 total, bool hevc) : m_hevc(hevc)
    {
        m_available = true;
        m_totalFpsArea = total;
    }
    bool IsCodecAllowed(const int &codec) override { return codec == AV_CODEC_ID_H264 || (codec == AV_CODEC_ID_HEVC && m_hevc); }
    // Answers yes for both H.265 types even when `m_hevc` is false, so the refusals expected in
    // videoTypes() have to come through IsCodecAllowed().
    bool IsVideoTypeAllow(const VIDEO_TYPE &t) override
    {
        return t == VIDEO_TYPE_H264 || t == VIDEO_TYPE_H264_PLUS || t == VIDEO_TYPE_H265 || t == VIDEO_TYPE_H265_PLUS;
    }

private:
    bool m_hevc;
};

// A channel with two profiles: the requested one at key 0 and a fixed 640x360 at 30 fps at key 1.
// The second puts a floor of 6912000 pixels per second under the stream's rate, because area and
// rate are each maximised over all profiles.
LayoutChnConf Stream(int width, int height, int fps, VIDEO_TYPE type = VIDEO_TYPE_H264)
{
    LayoutChnConf info;
    info.videoType = type;
    StreamProfile p;
    p.width = width;
    p.height = height;
    p.fps = fps;
    info.streamInfo.stmProfiles.insert(0, p);
    StreamProfile low;
    low.width = 640;
    low.height = 360;
    low.fps = 30;
    info.streamInfo.stmProfiles.insert(1, low);
    return info;
}

// The defaults admit 16 streams of any size. `lowest` is a pixel count, not a height: 2073600
// means 1920x1080.
void SetSettings(bool autoBalance, int maxCount = 16, int lowest = 0)
{
    // The store is destroyed on return, and QSettings writes pending changes out at that point, so
    // a store opened afterwards reads the new values.
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    store->setValue(QStringLiteral("AutoBalance"), autoBalance);
    store->setValue(QStringLiteral("MaxGpuDecoderNum"), maxCount);
    store->setValue(QStringLiteral("LowestResolution"), lowest);
}

} // namespace

// The booking tests share one course: write the settings, install a device with a known total,
// book streams for QObject owners, then compare the verdict left in `allowHwAcc` with the device's
// counters.
class tst_GpuBudget : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Owns the device; the global pointer set by Install() only borrows it.
    std::unique_ptr<BudgetDevice> m_device;

    void Install(qint64 total, bool hevc = true)
    {
        m_device.reset(new BudgetDevice(total, hevc));
        BorvGpuDeviceBase::g_pGpuDevice.store(m_device.get());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Has to happen before the first store is opened, so that the settings land in the
        // temporary directory and the user's own configuration is neither read nor changed.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    }

    void cleanup()
    {
        // The global pointer is cleared before the device is destroyed, so it does not outlive its
        // target between tests.
        BorvGpuDeviceBase::g_pGpuDevice.store(nullptr);
        m_device.reset();
    }

    void maxResAndFpsArea_data()
    {
        QTest::addColumn<QList<QList<int>>>("profiles");  // width, height, fps
        QTest::addColumn<int>("area");
        QTest::addColumn<quint64>("fpsArea");
        QTest::newRow("none") << QList<QList<int>>{} << 0 << quint64(0);
        // The two maxima come from different profiles: the area from 1920x1080, the rate from
        // 1280x720 at 30 (27648000), which beats 1920x1080 at 5 (10368000).
        QTest::newRow("largest of each, independently")
            << QList<QList<int>>{{1920, 1080, 5}, {1280, 720, 30}} << 2073600 << quint64(1280 * 720 * 30);
        QTest::newRow("a rate of 0 counts 15") << QList<QList<int>>{{1920, 1080, 0}} << 2073600 << quint64(2073600) * 15;
        QTest::newRow("8K at 60 needs 64 bits") << QList<QList<int>>{{7680, 4320, 60}} << 7680 * 4320
                                                << quint64(7680) * 4320 * 60;
    }

    void maxResAndFpsArea()
    {
        QFETCH(QList<QList<int>>, profiles);
        QFETCH(int, area);
        QFETCH(quint64, fpsArea);
        QMap<int, StreamProfile> map;
        for (const auto &p : profiles) {
            StreamProfile s;
            s.width = p[0];
            s.height = p[1];
            s.fps = p[2];
            map.insert(map.size(), s);
        }
        const QPair<int, quint64> res = GetMaxResAndFpsArea(map);
        QCOMPARE(res.first, area);
        QCOMPARE(res.second, fpsArea);
    }

    void countMode_data()
    {
        QTest::addColumn<int>("booked");      // streams booked before by other owners
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("line");

        // 15 + 4 = 19 exceeds the limit of 16. The request is refused as a whole; the one free
        // place is not handed out.
        QTest::newRow("15 booked, 4 more refused") << 15 << 4 << 0 << QSize(1280, 720) << false
                                                  << "resolution[921600] cur[15] + count[4]";
        // 15 + 1 = 16 reaches the limit exactly, which is still allowed.
        QTest::newRow("15 booked, 1 more allowed") << 15 << 1 << 0 << QSize(1280, 720) << true << "";
        // The count would fit, but 921600 pixels are fewer than 2073600. This refusal logs the
        // same kind of line as a full count does.
        QTest::newRow("below the lowest resolution") << 0 << 1 << 2073600 << QSize(1280, 720) << false
                                                     << "resolution[921600] cur[0] + count[1]";
        // The lower bound is inclusive: a picture of exactly 2073600 pixels passes.
        QTest::newRow("at the lowest resolution") << 0 << 1 << 2073600 << QSize(1920, 1080) << true << "";
    }

    void countMode()
    {
        QFETCH(int, booked);
        QFETCH(int, count);
        QFETCH(int, lowest);
        QFETCH(QSize, size);
        QFETCH(bool, allowed);
        QFETCH(QString, line);
        SetSettings(false, 16, lowest);
        Install(0);
        // Keeps the other owners alive until the end of the test, since the booking of a destroyed
        // owner vanishes from the count.
        std::vector<std::unique_ptr<QObject>> others;
        for (int i = 0; i < booked; ++i) {
            others.emplace_back(new QObject);
            // These small streams pass only because the rows that book any have a lowest
            // resolution of 0; a row combining both would already fail at the count check below.
            LayoutChnConf s = Stream(640, 360, 10);
            GpuUtils::Occupy(others.back().get(), s, true, 1);
        }
        QCOMPARE(m_device->GetCurHwAccCnt(), booked);
        // Started after the preliminary bookings, so the lines it holds belong to the call under
        // test.
        JournalCapture journal;
        QObject owner;
        LayoutChnConf info = Stream(size.width(), size.height(), 25);
        GpuUtils::Occupy(&owner, info, true, count);
        QCOMPARE(info.allowHwAcc, allowed);
        // An allowed request adds its full count, a refused one adds nothing.
        QCOMPARE(m_device->GetCurHwAccCnt(), booked + (allowed ? count : 0));
        if (!line.isEmpty())
            QVERIFY2(journal.Contains(line), qPrintable(journal.Lines().join('\n')));
    }

    void fpsAreaMode()
    {
        SetSettings(true);
        // The total is 92160000. The first stream takes 1920 x 1080 x 30 = 62208000 and leaves
        // 29952000, so an identical second one cannot fit.
        Install(1280LL * 720 * 100);
        JournalCapture journal;
        QObject a;
        QObject b;
        LayoutChnConf first = Stream(1920, 1080, 30);
        GpuUtils::Occupy(&a, first, true, 1);
        QVERIFY(first.allowHwAcc);
        QCOMPARE(m_device->GetUsedHwAccFpsArea(), quint64(62208000));
        LayoutChnConf second = Stream(1920, 1080, 30);
        GpuUtils::Occupy(&b, second, true, 1);
        QVERIFY(!second.allowHwAcc);
        QVERIFY(journal.Contains(QStringLiteral("No sufficient fpsarea")));
        QCOMPARE(m_device->GetUsedHwAccFpsArea(), quint64(62208000));

        // Before the capability check measured anything, nothing fits.
        Install(0);
        QObject c;
        LayoutChnConf third = Stream(640, 360, 30);
        GpuUtils::Occupy(&c, third, true, 1);
        QVERIFY(!third.allowHwAcc);
    }

    void releaseAndPurge()
    {
        SetSettings(false);
        Install(0);
        auto a = std::make_unique<QObject>();
        QObject b;
        LayoutChnConf info = Stream(1920, 1080, 25);
        // One owner may hold several streams: 4 here, and 1 for `b`, make 5.
        GpuUtils::Occupy(a.get(), info, true, 4);
        GpuUtils::Occupy(&b, info, true, 1);
        QCOMPARE(m_device->GetCurHwAccCnt(), 5);
        // A refused re-check returns what the owner held.
        LayoutChnConf fisheye = info;
        // The copy still carries `allowHwAcc` as true from the booking above, so the false
        // expected below is written by the re-check.
        fisheye.fisheyeRegion.id = 3;
        GpuUtils::Occupy(&b, fisheye, true, 1);
        QVERIFY(!fisheye.allowHwAcc);
        QCOMPARE(m_device->GetCurHwAccCnt(), 4);
        GpuUtils::Release(&b);  // holds nothing: nothing changes
        GpuUtils::Release(nullptr);
        QCOMPARE(m_device->GetCurHwAccCnt(), 4);
        // Destroyed without returning: gone at the next reading.
        a.reset();
        // No Release() was made for this owner; reading the counter is what drops its 4 streams,
        // and the area goes with them.
        QCOMPARE(m_device->GetCurHwAccCnt(), 0);
        QCOMPARE(m_device->GetUsedHwAccFpsArea(), quint64(0));
    }

    void videoTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("hevcOnGpu");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("H.264") << int(VIDEO_TYPE_H264) << false << true;
        QTest::newRow("H.264+") << int(VIDEO_TYPE_H264_PLUS) << false << true;
        QTest::newRow("H.265 where HEVC decodes") << int(VIDEO_TYPE_H265) << true << true;
        QTest::newRow("H.265 where HEVC does not") << int(VIDEO_TYPE_H265) << false << false;
        QTest::newRow("H.265+ where HEVC does not") << int(VIDEO_TYPE_H265_PLUS) << false << false;
        // Refused although the device decodes HEVC: MJPEG is in neither of the device's lists.
        QTest::newRow("MJPEG") << int(VIDEO_TYPE_MJPEG) << true << false;
    }

    void videoTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, hevcOnGpu);
        QFETCH(bool, allowed);
        SetSettings(false);
        Install(0, hevcOnGpu);
        QObject owner;
        LayoutChnConf info = Stream(1920, 1080, 25, static_cast<VIDEO_TYPE>(type));
        GpuUtils::Occupy(&owner, info, true, 1);
        QCOMPARE(info.allowHwAcc, allowed);
        QCOMPARE(m_device->GetCurHwAccCnt(), allowed ? 1 : 0);
    }

    void processedStreams_data()
    {
        QTest::addColumn<int>("kind");   // 0 plain, 1 fisheye region, 2 lens parameters, 3 analytics
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("plain") << 0 << true << true;
        QTest::newRow("fisheye region") << 1 << true << false;
        QTest::newRow("lens parameters") << 2 << true << false;
        QTest::newRow("live analytics") << 3 << true << false;
        // The same analytics stream as in the row above; only the caller's `refuse` argument turns
        // the verdict.
        QTest::newRow("analytics, for a caller that accepts it") << 3 << false << true;
    }

    void processedStreams()
    {
        QFETCH(int, kind);
        QFETCH(bool, refuse);
        QFETCH(bool, allowed);
        SetSettings(false);
        Install(0);
        LayoutChnConf info = Stream(1920, 1080, 25);
        if (kind == 1)
            info.fisheyeRegion.id = 1;
        if (kind == 2)
            info.fisheyeRegion.param.valid = true;
        if (kind == 3)
            info.imageAnalysis.analyticsType = 2;
        QCOMPARE(CheckHwAccCapability(info, refuse, 1), allowed);

        // A camera group of such members is refused as well; one plain member makes it allowed.
        LayoutChnConf group;
        group.grpChnMap.insert(0, info);
        group.grpChnMap.insert(1, info);
        // The group check takes no `refuse` argument, so analytics members are refused here even
        // in the row whose single stream was allowed.
        QCOMPARE(CheckHwAccCapabilityForCamGrp(group.grpChnMap), kind == 0);
        group.grpChnMap.insert(2, Stream(1280, 720, 25));
        QVERIFY(CheckHwAccCapabilityForCamGrp(group.grpChnMap));
        // Flags are set member by member: the plain member 2 gets its flag while processed ones
        // beside it stay without.
        SetAllowForLayout(group, true);
        QCOMPARE(group.grpChnMap[0].allowHwAcc, kind == 0);
        QVERIFY(group.grpChnMap[2].allowHwAcc);
        // Processed members drop out of the maximum: the 1920x1080 ones count only when plain,
        // otherwise the 1280x720 member leads with 921600.
        QCOMPARE(GetMaxResAndFpsAreaForCamGrp(group.grpChnMap).first, kind == 0 ? 2073600 : 921600);
        SetAllowForLayout(group, false);
        QVERIFY(!group.grpChnMap[2].allowHwAcc);
    }

    void layoutChannelBooking()
    {
        SetSettings(false, 16);
        Install(0);
        QObject cell;
        LayoutChnConf single = Stream(1920, 1080, 25);
        GpuUtils::OccupyForLayoutChannel(&cell, single, true);
        QVERIFY(single.allowHwAcc);
        QCOMPARE(m_device->GetCurHwAccCnt(), 1);
        // Returned first, so the counters below show the group's booking alone.
        GpuUtils::Release(&cell);

        // A group counts once, at its largest allowed member.
        LayoutChnConf group;
        group.grpChnMap.insert(0, Stream(1920, 1080, 25));
        group.grpChnMap.insert(1, Stream(2560, 1440, 25));
        GpuUtils::OccupyForLayoutChannel(&cell, group, true);
        QVERIFY(group.allowHwAcc);
        QVERIFY(group.grpChnMap[1].allowHwAcc);
        QCOMPARE(m_device->GetCurHwAccCnt(), 1);
        // The rate is that of the largest member, 92160000, and not the sum with the other
        // member's 51840000.
        QCOMPARE(m_device->GetUsedHwAccFpsArea(), quint64(2560) * 1440 * 25);
        GpuUtils::Release(&cell);

        // Without evaluation the flag decides.
        single.allowHwAcc = false;
        // Evaluation would have allowed this plain stream, as it did above; with it off, the
        // cleared flag leaves the stream unbooked.
        GpuUtils::OccupyForLayoutChannel(&cell, single, false);
        QCOMPARE(m_device->GetCurHwAccCnt(), 0);
    }

    void evaluateLayout_data()
    {
        QTest::addColumn<bool>("autoBalance");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QList<QList<int>>>("channels");  // width, height, fps, in use (1/0)
        QTest::addColumn<QList<bool>>("flags");

        const QList<QList<int>> five{{1280, 720, 25, 1}, {1920, 1080, 25, 1}, {640, 360, 25, 1},
                                     {2560, 1440, 25, 1}, {1920, 1080, 25, 1}};
        // The three largest areas are at index 3 (3686400) and at 1 and 4 (2073600 each); 0 and 2
        // go without.
        QTest::newRow("count mode, 3 for 5: the largest pictures")
            << false << 3 << qint64(0) << five << QList<bool>{false, true, false, true, true};
        QTest::newRow("count mode, equal pairs: the lower index first")
            << false << 1 << qint64(0) << QList<QList<int>>{{1920, 1080, 25, 1}, {1920, 1080, 25, 1}}
            << QList<bool>{true, false};
        // 16 places are free, so only the missing use of channel 0 can explain its false.
        QTest::newRow("channel not in use never gets it")
            << false << 16 << qint64(0) << QList<QList<int>>{{1920, 1080, 25, 0}, {640, 360, 25, 1}}
            << QList<bool>{false, true};
        // 2560x1440x25 = 92160000 fits; 1920x1080x25 = 51840000 no longer; 640x360 still does.
        QTest::newRow("fps-area mode: a large one skipped, a smaller one fits")
            << true << 16 << qint64(92160000 + 30000000)
            << QList<QList<int>>{{2560, 1440, 25, 1}, {1920, 1080, 25, 1}, {640, 360, 25, 1}}
            << QList<bool>{true, false, true};
    }

    void evaluateLayout()
    {
        QFETCH(bool, autoBalance);
        QFETCH(int, maxCount);
        QFETCH(qint64, total);
        QFETCH(QList<QList<int>>, channels);
        QFETCH(QList<bool>, flags);
        SetSettings(autoBalance, maxCount);
        Install(total);
        QMap<int, LayoutChnConf> layout;
        for (const auto &c : channels) {
            LayoutChnConf conf;
            conf.videoType = VIDEO_TYPE_H264;
            StreamProfile p;
            p.width = c[0];
            p.height = c[1];
            p.fps = c[2];
            // A single profile, unlike Stream(), so a channel's rate is exactly its own numbers:
            // 640x360 at 25 counts 5760000.
            conf.streamInfo.stmProfiles.insert(0, p);
            conf.placed = c[3] != 0;
            // Starts as true, so each false in the result was written by the evaluation.
            conf.allowHwAcc = true;
            layout.insert(layout.size(), conf);
        }
        // In the fps-area row, 30000000 remain after the largest channel; the scan must go on past
        // the refused 51840000 to reach the 5760000 that fits.
        GpuUtils::EvaluateForLayoutChannel(layout);
        // QMap iterates in ascending key order, so the collected flags line up with the channel
        // indexes.
        QList<bool> got;
        for (const auto &c : layout)
            got.append(c.allowHwAcc);
        QCOMPARE(got, flags);
        // Evaluation books nothing.
        QCOMPARE(m_device->GetCurHwAccCnt(), 0);
    }

    void settingsApplyAtTheNextCheck()
    {
        SetSettings(false, 1);
        Install(0);
        QObject a;
        QObject b;
        LayoutChnConf info = Stream(1280, 720, 25);
        GpuUtils::Occupy(&a, info, true, 1);
        // `a` already fills the limit of 1, and the refusal overwrites the true that its booking
        // left in the shared `info`.
        GpuUtils::Occupy(&b, info, true, 1);
        QVERIFY(!info.allowHwAcc);
        // Raising the limit to 2 takes effect with the same device still installed and `a` still
        // booked.
        SetSettings(false, 2);
        GpuUtils::Occupy(&b, info, true, 1);
        QVERIFY(info.allowHwAcc);
    }
};

QTEST_GUILESS_MAIN(tst_GpuBudget)
#include "tst_GpuBudget.moc"
