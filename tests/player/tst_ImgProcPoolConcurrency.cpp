// Many cells on several workers at once, with the real stages: every cell gets results in the
// order of its frames, the last frame each cell sent is processed, and the shared detectors and
// position maps travel between threads only with their task (run under ThreadSanitizer too).

#include <QtTest>

#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutIf.h"
#include "player/analysis/Detection.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/imgproc/BorvImgProcTask.h"
#include "player/imgproc/BorvImgProcThreadPool.h"

namespace {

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
class Cell : public QObject, public BorvVideoOutIf
{
public:
    Cell(BorvImgProcThreadPool *pool, int index) : m_pool(pool), m_index(index)
    {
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
        p.srcFrame.m_image = QImage(64, 48, QImage::Format_RGB32);
        p.srcFrame.m_image.fill(qRgb(serial % 256, m_index * 10, 100));
        p.srcFrame.m_pts = serial;
        p.srcFrame.m_valid = true;
        auto *task = new BorvImgProcTask();
        task->SetImgProcParam(p);
        connect(task, &BorvImgProcTask::SigImageProcessed, this, [this](const BorvImgProcParam &r) {
            if (!received.isEmpty() && r.frameSerial <= received.last()) {
                outOfOrder = true;
            }
            received << r.frameSerial;
            // The maps a worker made come back with the result and are reused from now on.
            m_param.dewarpParam.region.subregions = r.dewarpParam.region.subregions;
        });
        m_pool->EnqueueTask(this, QSharedPointer<BorvImgProcTask>(task, &QObject::deleteLater));
    }
    void UpdateBackupVideoFrame() override {}
    void RepaintVideoOut() override {}
    BorvVideoOutBase *GetGpuRenderer() const override { return nullptr; }

    QList<quint32> received;
    bool outOfOrder = false;

private:
    BorvImgProcThreadPool *m_pool;
    int m_index;
    BorvImgProcParam m_param;
};

}  // namespace

class tst_ImgProcPoolConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void manyCellsOnSeveralWorkers();
};

void tst_ImgProcPoolConcurrency::manyCellsOnSeveralWorkers()
{
    BorvImgProcThreadPool pool(4);
    std::vector<std::unique_ptr<Cell>> cells;
    for (int i = 0; i < 16; ++i) {
        cells.emplace_back(new Cell(&pool, i));
    }
    const quint32 frames = 30;
    for (quint32 serial = 1; serial <= frames; ++serial) {
        for (auto &cell : cells) {
            cell->Send(serial);
        }
        QCoreApplication::processEvents();
    }
    for (auto &cell : cells) {
        QTRY_VERIFY_WITH_TIMEOUT(!cell->received.isEmpty() && cell->received.last() == frames, 20000);
        QVERIFY(!cell->outOfOrder);
    }
    QTRY_COMPARE(pool.GetIdleCount(), 4);
}

QTEST_GUILESS_MAIN(tst_ImgProcPoolConcurrency)
#include "tst_ImgProcPoolConcurrency.moc"
