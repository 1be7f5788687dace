// Many cells on several workers at once, with the real stages and the real detectors of every
// analysis type: every cell gets results in the order of its frames, the last frame each cell
// sent is processed (and analysed), and the shared detectors and position maps travel between
// threads only with their task (run under ThreadSanitizer too).

#include <QtTest>

#include <memory>
#include <vector>

#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutIf.h"
#include "player/analysis/Detection.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/imgproc/BorvImgProcTask.h"
#include "player/imgproc/BorvImgProcThreadPool.h"

namespace {

const EDetectType kTypes[] = {DETECT_TYPE_MOTION,      DETECT_TYPE_MISSING_OBJECT, DETECT_TYPE_FOREIGN_OBJECT,
                              DETECT_TYPE_CAM_OCCLUSION, DETECT_TYPE_FOCUS_LOST,     DETECT_TYPE_LOITERING,
                              DETECT_TYPE_TALLY_COUNTER, DETECT_TYPE_VIRTUAL_FENCE};
const int kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);
const int kWorkers = 4;
const int kCells = 16;
const quint32 kFrames = 30;
const qint64 kFrameSpacingMs = 1000;

class CountingDetection : public Detection
{
public:
    int ProcessFrame(const VideoFrameQt &frame, sDetectResult *result) override
    {
        CheckAndSetImageSize(frame.m_image);
        ++frames;
        result->counterA = frames;
        return 1;
    }
    EDetectType GetAnlysType() const override { return DETECT_TYPE_MOTION; }
    int GetEditAreaType() const override { return EDIT_AREA_ZONE; }
    int frames = 0;
};

// A cell that sends its frames one after the other, each as soon as the pool took the last.
// A stages cell enhances, scales, dewarps (every second one) and counts its frames with a
// stand-in detector; a detector cell has the stage make the real detector of its type from the
// cell's settings and analyse every frame.
class Cell : public QObject, public BorvVideoOutIf
{
public:
    enum Kind
    {
        Stages,
        Detector,
    };

    Cell(BorvImgProcThreadPool *pool, int index, Kind kind) : m_pool(pool), m_index(index), m_kind(kind)
    {
        if (kind == Detector) {
            ImageAnalysisInfo &info = m_param.anlysParam.info;
            info.analyticsType = kTypes[index % kTypeCount];
            info.analyticsRegion = info.analyticsType == DETECT_TYPE_LOITERING
                                       ? QStringLiteral("0,0,10000,0,10000,10000,0,10000,")
                                       : (info.analyticsType >= DETECT_TYPE_TALLY_COUNTER
                                              ? QStringLiteral("2500,5000,7500,5000,")
                                              : QString(1200, QLatin1Char('1')));
            info.interval = 1;
            info.analyticsSens = 1;
            return;
        }
        m_param.enhParam.SetBrightness(index % 5 - 2);
        m_param.scaleParam.targetSize = QSize(32 + index, 24);
        m_param.anlysParam.info.analyticsType = DETECT_TYPE_MOTION;
        m_param.anlysParam.detection.reset(new CountingDetection());
        if (index % 2) {
            m_param.dewarpParam.region.param.valid = true;
            m_param.dewarpParam.region.param.radiusFactor = 1;
            m_param.dewarpParam.region.param.regionLimit = 0.9;
            m_param.dewarpParam.region.type = 4;
            m_param.dewarpParam.outputSize = BorvImgDewarpUtils::GetDstImgSize(QSize(64, 48), 0, 4);
            for (int i = 0; i < 4; ++i) {
                FisheyeSubregionInfo sub(5, 300 + 100 * i, 600, 30);
                BorvImgDewarpUtils::GetSubregionRect(sub.rect, sub.type, 4, i, m_param.dewarpParam.outputSize);
                m_param.dewarpParam.region.subregions << sub;
            }
        }
    }
    void Send(quint32 serial)
    {
        BorvImgProcParam p = m_param;
        p.frameSerial = serial;
        if (m_kind == Detector) {
            // Stripes that move, then a plain picture: changes for every detector.
            p.srcFrame.m_image = QImage(160, 120, QImage::Format_RGB32);
            for (int y = 0; y < 120; ++y) {
                for (int x = 0; x < 160; ++x) {
                    const bool bright = serial < 20 && ((x + 4 * serial + m_index) / 8) % 2;
                    p.srcFrame.m_image.setPixel(x, y, bright ? qRgb(200, 180, 160) : qRgb(60, 70, 80));
                }
            }
            // Just over the one-second interval apart: every frame a worker takes is analysed.
            p.srcFrame.m_pts = kFrameSpacingMs * serial;
            p.srcFrame.m_sessionId = 1;
        } else {
            p.srcFrame.m_image = QImage(64, 48, QImage::Format_RGB32);
            p.srcFrame.m_image.fill(qRgb(serial % 256, m_index * 10, 100));
            p.srcFrame.m_pts = serial;
        }
        p.srcFrame.m_valid = true;
        auto *task = new BorvImgProcTask();
        task->SetImgProcParam(p);
        connect(task, &BorvImgProcTask::SigImageProcessed, this, [this](const BorvImgProcParam &r) {
            if (!received.isEmpty() && r.frameSerial <= received.last()) {
                outOfOrder = true;
            }
            received << r.frameSerial;
            lastAnalysedMs = r.anlysResult.lastTimeMs;
            if (m_kind == Detector) {
                // The detector made on a worker comes back with the result and is used from now on.
                m_param.anlysParam = r.anlysParam;
                m_param.anlysResult = r.anlysResult;
            } else {
                // The maps a worker made come back with the result and are reused from now on.
                m_param.dewarpParam.region.subregions = r.dewarpParam.region.subregions;
            }
        });
        m_pool->EnqueueTask(this, QSharedPointer<BorvImgProcTask>(task, &QObject::deleteLater));
    }
    void UpdateBackupVideoFrame() override {}
    void RepaintVideoOut() override {}
    BorvVideoOutBase *GetGpuRenderer() const override { return nullptr; }

    QList<quint32> received;
    bool outOfOrder = false;
    qint64 lastAnalysedMs = 0;

private:
    BorvImgProcThreadPool *m_pool;
    int m_index;
    Kind m_kind;
    BorvImgProcParam m_param;
};

}  // namespace

class tst_ImgProcPoolConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void manyCellsOnSeveralWorkers_data();
    void manyCellsOnSeveralWorkers();
};

void tst_ImgProcPoolConcurrency::manyCellsOnSeveralWorkers_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("stages") << int(Cell::Stages);
    QTest::newRow("detectors of every type") << int(Cell::Detector);
}

void tst_ImgProcPoolConcurrency::manyCellsOnSeveralWorkers()
{
    QFETCH(int, kind);
    BorvImgProcThreadPool pool(kWorkers);
    std::vector<std::unique_ptr<Cell>> cells;
    for (int i = 0; i < kCells; ++i) {
        cells.emplace_back(new Cell(&pool, i, static_cast<Cell::Kind>(kind)));
    }
    for (quint32 serial = 1; serial <= kFrames; ++serial) {
        for (auto &cell : cells) {
            cell->Send(serial);
        }
        QCoreApplication::processEvents();
    }
    for (auto &cell : cells) {
        QTRY_VERIFY_WITH_TIMEOUT(!cell->received.isEmpty() && cell->received.last() == kFrames, 20000);
        QVERIFY(!cell->outOfOrder);
        if (kind == Cell::Detector) {
            QCOMPARE(cell->lastAnalysedMs, kFrameSpacingMs * kFrames);
        }
    }
    QTRY_COMPARE(pool.GetIdleCount(), kWorkers);
}

QTEST_GUILESS_MAIN(tst_ImgProcPoolConcurrency)
#include "tst_ImgProcPoolConcurrency.moc"
