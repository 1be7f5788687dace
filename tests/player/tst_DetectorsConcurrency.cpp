// Real detectors of every analysis type, for many cells analysed on several pool
// workers at once: each cell's detector is made by the stage from the cell's settings, travels
// between threads only with its task and analyses every frame (run under ThreadSanitizer too).

#include <QtTest>

#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutIf.h"
#include "player/analysis/Detection.h"
#include "player/imgproc/BorvImgProcTask.h"
#include "player/imgproc/BorvImgProcThreadPool.h"

namespace {

// A cell picks its type by its index modulo this list, so 16 cells run each of the 8 types twice:
// cells 0 and 8 both detect motion.
const EDetectType kTypes[] = {DETECT_TYPE_MOTION,      DETECT_TYPE_MISSING_OBJECT, DETECT_TYPE_FOREIGN_OBJECT,
                              DETECT_TYPE_CAM_OCCLUSION, DETECT_TYPE_FOCUS_LOST,     DETECT_TYPE_LOITERING,
                              DETECT_TYPE_TALLY_COUNTER, DETECT_TYPE_VIRTUAL_FENCE};
const int kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

// Results reach the cell as queued calls on the thread it lives in, so its members need no lock,
// but they change only while that thread handles events.
class Cell : public QObject, public BorvVideoOutIf
{
public:
    Cell(BorvImgProcThreadPool *pool, int index) : m_pool(pool), m_index(index)
    {
        m_param.anlysParam.info.analyticsType = kTypes[index % kTypeCount];
        // Loitering gets a polygon of four points, types from DETECT_TYPE_TALLY_COUNTER upward a
        // line of two points, the rest a string of 1200 ones. The >= relies on the enum's numeric
        // order, so a type added above the tally counter would get the line too.
        m_param.anlysParam.info.analyticsRegion = m_param.anlysParam.info.analyticsType == DETECT_TYPE_LOITERING
                                                      ? QStringLiteral("0,0,10000,0,10000,10000,0,10000,")
                                                      : (m_param.anlysParam.info.analyticsType >= DETECT_TYPE_TALLY_COUNTER
                                                             ? QStringLiteral("2500,5000,7500,5000,")
                                                             : QString(1200, QLatin1Char('1')));
        m_param.anlysParam.info.interval = 1;
        m_param.anlysParam.info.analyticsSens = 1;
    }
    void Send(quint32 serial)
    {
        BorvImgProcParam p = m_param;
        p.frameSerial = serial;
        // Stripes that move, then a plain picture: changes for every detector.
        p.srcFrame.m_image = QImage(160, 120, QImage::Format_RGB32);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                // Integer division makes stripes 8 pixels wide that shift by 4 pixels a frame. In
                // cell 0 the first full bright stripe covers x 4 to 11 at serial 1 and 0 to 7 at
                // serial 2; from serial 20 on the picture has one colour.
                const bool bright = serial < 20 && ((x + 4 * serial + m_index) / 8) % 2;
                p.srcFrame.m_image.setPixel(x, y, bright ? qRgb(200, 180, 160) : qRgb(60, 70, 80));
            }
        }
        p.srcFrame.m_pts = 1000 * serial;
        p.srcFrame.m_sessionId = 1;
        p.srcFrame.m_valid = true;
        auto *task = new BorvImgProcTask();
        task->SetImgProcParam(p);
        // Connected before the task is queued, as a worker could otherwise finish it with nothing
        // listening.
        connect(task, &BorvImgProcTask::SigImageProcessed, this, [this](const BorvImgProcParam &r) {
            received << r.frameSerial;
            lastAnalysedMs = r.anlysResult.lastTimeMs;
            // The detector made on a worker comes back with the result and is used from now on.
            m_param.anlysParam = r.anlysParam;
            m_param.anlysResult = r.anlysResult;
        });
        // The last reference may be dropped on a worker; deleteLater leaves the deletion to the
        // thread the task belongs to.
        m_pool->EnqueueTask(this, QSharedPointer<BorvImgProcTask>(task, &QObject::deleteLater));
    }
    void UpdateBackupVideoFrame() override {}
    void RepaintVideoOut() override {}
    BorvVideoOutBase *GetGpuRenderer() const override { return nullptr; }

    QList<quint32> received;
    qint64 lastAnalysedMs = 0;

private:
    BorvImgProcThreadPool *m_pool;
    int m_index;
    BorvImgProcParam m_param;
};

}  // namespace

class tst_DetectorsConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void detectorsOnSeveralWorkers();
};

void tst_DetectorsConcurrency::detectorsOnSeveralWorkers()
{
    // Declared before the cells so that it outlives them: each holds a raw pointer to it.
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
        // Delivers the results that are ready, so that later frames can carry the detector a
        // worker made.
        QCoreApplication::processEvents();
    }
    for (auto &cell : cells) {
        // The macro handles events while it waits; the empty check comes first because last()
        // needs an element.
        QTRY_VERIFY_WITH_TIMEOUT(!cell->received.isEmpty() && cell->received.last() == frames, 20000);
        QCOMPARE(cell->lastAnalysedMs, qint64(1000) * frames);
    }
    QTRY_COMPARE(pool.GetIdleCount(), 4);
}

QTEST_GUILESS_MAIN(tst_DetectorsConcurrency)
#include "tst_DetectorsConcurrency.moc"
