// Video frames: a new frame, validity with a GPU image, equality of copies, and reset of a
// frame whose GPU image a copy still uses.
#include <QtTest>

#include "media/GpuImgSoftware.h"
#include "media/VideoFrameQt.h"

namespace tst_VideoFrameQt_ {

// Counts resets and destruction of a GPU image.
class FakeGpuImg : public GpuImgBase
{
public:
    // The counters belong to the test and must outlive the image, because the destructor still
    // writes to one of them.
    FakeGpuImg(int *resets, int *deleted) : m_resets(resets), m_deleted(deleted) {}
    ~FakeGpuImg() override { ++*m_deleted; }
    void Reset() override { ++*m_resets; }
    // Returns a plain red picture, so a test can tell that a snapshot came from the GPU image.
    QImage GetSnapshotImg() override
    {
        QImage img(2, 2, QImage::Format_RGB32);
        img.fill(Qt::red);
        return img;
    }

private:
    int *m_resets;
    int *m_deleted;
};

}  // namespace tst_VideoFrameQt_
using tst_VideoFrameQt_::FakeGpuImg;

class tst_VideoFrameQt : public QObject
{
    Q_OBJECT
private slots:
    void newFrame();
    void gpuOnlyFrameIsValid();
    void equality_data();
    void equality();
    void resetKeepsImageMemory();
    void resetDropsOnlyOwnGpuReference();
    void softwareGpuImage();
    void metaTypeName();
};

void tst_VideoFrameQt::newFrame()
{
    VideoFrameQt frame;
    QVERIFY(!frame.IsValid());
    QVERIFY(!frame.IsGpuImg());
    QVERIFY(frame.GetSnapshotImg().isNull());
    QCOMPARE(frame.m_pts, 0LL);
    QCOMPARE(frame.m_sessionId, 0);
}

void tst_VideoFrameQt::gpuOnlyFrameIsValid()
{
    int resets = 0, deleted = 0;
    VideoFrameQt frame;
    frame.m_gpuImg.reset(new FakeGpuImg(&resets, &deleted));
    // The flag stays false, yet the frame counts as valid: a GPU image alone is enough.
    QVERIFY(!frame.m_valid);
    QVERIFY(frame.IsValid());
    QVERIFY(frame.IsGpuImg());
    QCOMPARE(frame.GetSnapshotImg().pixelColor(0, 0), QColor(Qt::red));
}

void tst_VideoFrameQt::equality_data()
{
    // The number selects the case in equality(); 0 has no case there and leaves the copy as it is.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("equal");
    QTest::newRow("value copy") << 0 << true;
    // The pixels are the same but their memory is not, so equality goes by the shared buffer and
    // not by content.
    QTest::newRow("own pixel buffer") << 1 << false;
    QTest::newRow("other time stamp") << 2 << false;
    QTest::newRow("other session") << 3 << false;
    QTest::newRow("other GPU image") << 4 << false;
    QTest::newRow("validity not compared") << 5 << true;
}

void tst_VideoFrameQt::equality()
{
    QFETCH(int, change);
    VideoFrameQt frame;
    frame.m_pts = 40;
    frame.m_sessionId = 3;
    frame.m_valid = true;
    frame.m_image = QImage(4, 4, QImage::Format_RGB32);
    frame.m_image.fill(Qt::blue);
    // QImage shares its pixels between copies, so both frames refer to one buffer until a case
    // changes that.
    VideoFrameQt other = frame;
    switch (change) {
        case 1:
            other.m_image = frame.m_image.copy();
            break;
        case 2:
            other.m_pts = 41;
            break;
        case 3:
            other.m_sessionId = 4;
            break;
        case 4:
            other.m_gpuImg.reset(new GpuImgSoftware());
            break;
        case 5:
            other.m_valid = false;
            break;
    }
    // Compares with the row's "equal" column, so rows that must differ are checked as strictly as
    // those that must match.
    QTEST(frame == other, "equal");
}

void tst_VideoFrameQt::resetKeepsImageMemory()
{
    VideoFrameQt frame;
    frame.m_pts = 99;
    frame.m_sessionId = 5;
    frame.m_valid = true;
    frame.m_flags = 1;
    frame.m_image = QImage(8, 8, QImage::Format_RGB32);
    // constBits() does not detach the image, so reading the address does not itself cause a new
    // buffer.
    const uchar *bits = frame.m_image.constBits();
    frame.Reset();
    QVERIFY(!frame.IsValid());
    QCOMPARE(frame.m_pts, 0LL);
    QCOMPARE(frame.m_sessionId, 0);
    QCOMPARE(frame.m_flags, 0);
    // The address is unchanged: the reset clears the fields but keeps the buffer for the next
    // picture.
    QCOMPARE(frame.m_image.constBits(), bits);
}

void tst_VideoFrameQt::resetDropsOnlyOwnGpuReference()
{
    int resets = 0, deleted = 0;
    VideoFrameQt frame;
    frame.m_gpuImg.reset(new FakeGpuImg(&resets, &deleted));
    VideoFrameQt copy = frame;  // e.g. kept by the widget
    // Gives up this frame's reference only; calling Reset() on the shared image would wipe the
    // picture under the copy.
    frame.Reset();
    QVERIFY(!frame.IsGpuImg());
    QVERIFY(copy.IsGpuImg());
    QCOMPARE(resets, 0);   // the copy's picture is untouched
    QCOMPARE(deleted, 0);  // and alive
    QCOMPARE(copy.GetSnapshotImg().pixelColor(1, 1), QColor(Qt::red));
    copy.Reset();
    QCOMPARE(deleted, 1);  // the last reference took it along
}

void tst_VideoFrameQt::softwareGpuImage()
{
    QImage img(3, 3, QImage::Format_RGB32);
    img.fill(Qt::green);
    GpuImgSoftware gpu(img);
    const QImage snap = gpu.GetSnapshotImg();
    QCOMPARE(snap, img);
    // QImage compares by content, so equal pictures at different addresses show that the snapshot
    // is a deep copy.
    QVERIFY(snap.constBits() != img.constBits());
    gpu.Reset();
    QVERIFY(gpu.GetSnapshotImg().isNull());
}

void tst_VideoFrameQt::metaTypeName()
{
    VideoFrameQt::RegisterMetaType();
    const int id = QMetaType::type("VideoFrameQtPtr");
    QVERIFY(id != QMetaType::UnknownType);
    // The alias must lead to the same type id as the full template name, so that queued signals
    // declared with either spelling carry the same type.
    QCOMPARE(id, qMetaTypeId<QSharedPointer<VideoFrameQt>>());
}

// These tests need no application object, as nothing in them waits for events.
QTEST_APPLESS_MAIN(tst_VideoFrameQt)
#include "tst_VideoFrameQt.moc"
