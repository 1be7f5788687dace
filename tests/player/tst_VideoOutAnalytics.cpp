// The client-side detectors as a cell runs them: a video-out widget given the cell's analytics
// settings (type, direction, region text, interval) has the image-processing pool make the
// detector of that type from them on a worker and analyse every frame there, and each result
// (alarm boxes, paths, the tally counters growing from frame to frame) comes back with its frame
// through SigAnalysisResultUpdated, the signal the live view cell turns into its alert. New
// settings make a new detector, and the old one's alarm is not shown for them. Drawn scenes: a white square
// moving over a grey 320 x 240 picture, so that the line detectors' analysis pixels are frame pixels.

#include <QtTest>

#include "media/VideoFrameQt.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/analysis/Detection.h"
#include "player/analysis/sDetectResult.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "tests/player/DetectorScene.h"

typedef QList<QPoint> Points;
Q_DECLARE_METATYPE(Points)

namespace tst_VideoOutAnalytics_ {

const QSize kFrame(320, 240);
// Frames 1.1 s apart: with an interval of 1 s every frame is analysed.
const qint64 kFrameStepMs = 1100;
// Empty frames before the square shows: the line detectors' four background frames, motion
// detection's three history frames.
const int kEmptyFrames = 4;

// The zone text of the first `rows` rows of zone cells (each 40 cells of 1/40 of the width).
QString ZoneRows(int rows)
{
    return QString(40 * rows, QLatin1Char('1')) + QString(40 * (30 - rows), QLatin1Char('0'));
}

// Feeds the widget one frame at a time, each once the result of the one before came back.
class Feeder : public QObject
{
public:
    explicit Feeder(BorvVideoOutWidget *widget) : m_widget(widget)
    {
        connect(widget, &BorvVideoOutWidget::SigAnalysisResultUpdated, this,
                [this](const ImageAnalysisInfo &, const sDetectResult &result) {
                    ++results;
                    last = result;
                    alarmed = alarmed || !result.objectRects.empty();
                });
    }
    // The square at `centre` (none for a null point); false when its result did not come.
    bool Send(QPoint centre)
    {
        QSharedPointer<VideoFrameQt> frame(new VideoFrameQt(DetectorScene::Scene(centre, 24, kFrame)));
        frame->m_pts = kFrameStepMs * ++m_sent;
        frame->m_sessionId = 1;
        frame->m_valid = true;
        const int before = results;
        m_widget->SlotUpdateRawVideoFrame(frame);
        QElapsedTimer timer;
        timer.start();
        while (results == before && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return results > before;
    }

    int results = 0;
    bool alarmed = false;
    sDetectResult last;

private:
    BorvVideoOutWidget *m_widget;
    int m_sent = 0;
};

ImageAnalysisInfo Settings(int type, int direction, const QString &region)
{
    ImageAnalysisInfo info;
    info.analyticsType = type;
    info.analyticsSens = 1;
    info.analyticsDirection = direction;
    info.analyticsRegion = region;
    info.interval = 1;
    return info;
}

}  // namespace tst_VideoOutAnalytics_

using namespace tst_VideoOutAnalytics_;
using DetectorScene::Line;

class tst_VideoOutAnalytics : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void detectorFromCellSettings_data();
    void detectorFromCellSettings();
    void newSettingsMakeANewDetector();
    void newSettingsShowNoAlarmOfTheOld();
};

void tst_VideoOutAnalytics::initTestCase()
{
    BorvVideoOutTimer::CreateInstance();
    VideoFrameQt::RegisterMetaType();
    BorvImgProcParam::RegisterMetaType();
    BorvImgProcThreadPool::CreateInstance(2);
}

void tst_VideoOutAnalytics::cleanupTestCase()
{
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
}

void tst_VideoOutAnalytics::detectorFromCellSettings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("region");
    QTest::addColumn<Points>("path");
    QTest::addColumn<bool>("alarms");
    QTest::addColumn<int>("countedUp");
    QTest::addColumn<int>("countedDown");
    const QString line = QStringLiteral("2500,5000,7500,5000,");
    const Points up = Line(QPoint(160, 200), QPoint(160, 40), 16);
    const Points down = Line(QPoint(160, 40), QPoint(160, 200), 16);
    // Direction setting 0 enables direction 1 only (upwards across a line drawn left to right),
    // setting 1 both directions.
    QTest::newRow("virtual fence, upwards, direction 1") << 8 << 0 << line << up << true << 0 << 0;
    QTest::newRow("virtual fence, downwards, direction 1") << 8 << 0 << line << down << false << 0 << 0;
    QTest::newRow("virtual fence, downwards, both") << 8 << 1 << line << down << true << 0 << 0;
    QTest::newRow("virtual fence, line above the path") << 8 << 1 << QStringLiteral("2500,500,7500,500,") << up
                                                        << false << 0 << 0;
    QTest::newRow("tally counter, upwards, both") << 7 << 1 << line << up << true << 1 << 0;
    QTest::newRow("tally counter, downwards, both") << 7 << 1 << line << down << true << 0 << 1;
    QTest::newRow("tally counter, up and back down, both") << 7 << 1 << line << up + down << true << 1 << 1;
    QTest::newRow("tally counter, downwards, direction 1") << 7 << 0 << line << down << false << 0 << 0;
    QTest::newRow("motion, whole picture") << 1 << 0 << ZoneRows(30) << up << true << 0 << 0;
    QTest::newRow("motion, zone above the path") << 1 << 0 << ZoneRows(4) << down.mid(4) << false << 0 << 0;
    QTest::newRow("no analysis") << 0 << 0 << ZoneRows(30) << up << false << 0 << 0;
    QTest::newRow("unknown type") << 9 << 0 << ZoneRows(30) << up << false << 0 << 0;
}

void tst_VideoOutAnalytics::detectorFromCellSettings()
{
    QFETCH(int, type);
    QFETCH(int, direction);
    QFETCH(QString, region);
    QFETCH(Points, path);
    QFETCH(bool, alarms);
    QFETCH(int, countedUp);
    QFETCH(int, countedDown);
    BorvVideoOutWidget widget(nullptr);
    widget.SetAnalysisInfo(Settings(type, direction, region), false);
    Feeder feeder(&widget);
    for (int i = 0; i < kEmptyFrames; ++i) {
        QVERIFY(feeder.Send(QPoint()));
    }
    QVERIFY(!feeder.alarmed);
    for (const QPoint &p : path) {
        QVERIFY(feeder.Send(p));
    }
    QCOMPARE(feeder.results, kEmptyFrames + path.size());
    QCOMPARE(feeder.alarmed, alarms);
    // The counters live in the result the widget hands on from frame to frame.
    QCOMPARE(feeder.last.counterA, countedUp);
    QCOMPARE(feeder.last.counterB, countedDown);
    // The detector the widget made stays with the cell, of the type its settings name.
    const QSharedPointer<Detection> detection = widget.GetProcParam().anlysParam.detection;
    if (type >= DETECT_TYPE_MOTION && type <= DETECT_TYPE_VIRTUAL_FENCE) {
        QVERIFY(detection);
        QCOMPARE(detection->GetAnlysType(), type);
        QCOMPARE(detection.data(), widget.GetAnalysisConfig().detection.data());
    } else {
        QVERIFY(!detection);
    }
}

void tst_VideoOutAnalytics::newSettingsMakeANewDetector()
{
    BorvVideoOutWidget widget(nullptr);
    widget.SetAnalysisInfo(Settings(8, 0, QStringLiteral("2500,5000,7500,5000,")), false);
    Feeder feeder(&widget);
    const Points down = Line(QPoint(160, 40), QPoint(160, 200), 16);
    for (int i = 0; i < kEmptyFrames; ++i) {
        QVERIFY(feeder.Send(QPoint()));
    }
    const QSharedPointer<Detection> first = widget.GetAnalysisConfig().detection;
    QVERIFY(first);
    QCOMPARE(first->GetDirection(), 1);
    // Both directions from now on: a detector of the new settings learns the scene afresh and
    // alarms for the downward crossing the first one would not report.
    widget.SetAnalysisInfo(Settings(8, 1, QStringLiteral("2500,5000,7500,5000,")), false);
    for (int i = 0; i < kEmptyFrames; ++i) {
        QVERIFY(feeder.Send(QPoint()));
    }
    const QSharedPointer<Detection> second = widget.GetAnalysisConfig().detection;
    QVERIFY(second);
    QVERIFY(second != first);
    QCOMPARE(second->GetDirection(), 3);
    for (const QPoint &p : down) {
        QVERIFY(feeder.Send(p));
    }
    QVERIFY(feeder.alarmed);
}

// The frame shown when the settings change is analysed again at once by the new detector, which
// has learnt nothing yet: the old detector's alarm boxes never come back as a result of the new
// settings.
void tst_VideoOutAnalytics::newSettingsShowNoAlarmOfTheOld()
{
    BorvVideoOutWidget widget(nullptr);
    widget.SetAnalysisInfo(Settings(1, 0, ZoneRows(30)), false);
    Feeder feeder(&widget);
    for (int i = 0; i < kEmptyFrames; ++i) {
        QVERIFY(feeder.Send(QPoint()));
    }
    for (const QPoint &p : Line(QPoint(160, 200), QPoint(160, 40), 16)) {
        QVERIFY(feeder.Send(p));
        if (!feeder.last.objectRects.empty()) {
            break;
        }
    }
    QVERIFY(!feeder.last.objectRects.empty());
    const int before = feeder.results;
    widget.SetAnalysisInfo(Settings(1, 0, ZoneRows(29)), false);
    QTRY_VERIFY_WITH_TIMEOUT(feeder.results > before, 10000);
    QCOMPARE(feeder.results, before + 1);
    QVERIFY(feeder.last.objectRects.empty());
    QVERIFY(widget.GetAnalysisConfig().detection->HasLastResult());
}

QTEST_MAIN(tst_VideoOutAnalytics)
#include "tst_VideoOutAnalytics.moc"
