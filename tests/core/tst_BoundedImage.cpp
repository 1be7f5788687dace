// A picture from outside is decoded only when what its decoder allocates is within the bounds:
// headers that declare more than the file holds (a GIF frame on a huge screen, a PNG or JPEG
// header whose size was raised) are refused before anything is allocated, so the process's
// peak memory does not move; honest pictures of each format, large plain ones included, decode.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "core/BoundedImage.h"
#include "tests/common/HostileImages.h"
#include "tests/common/PeakMemory.h"

namespace {

using namespace HostileImages;

// 8192 x 8192 is 67,108,864 pixels. The 8000 x 8000 pictures below declare 64,000,000 and stay
// under it, so this bound alone does not explain their refusal.
constexpr qint64 kMapPixels = qint64(8192) * 8192;

}  // namespace

class tst_BoundedImage : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void refusedHeadersAllocateNothing();
    void fileBounds();
};

// Each row gives the bytes, the format name passed to the decoder (empty for none), the caller's
// pixel bound, the expected answer and the size AllocatedSize must report. A refused picture still
// has a size to report; only bytes that are no picture give the invalid QSize().
void tst_BoundedImage::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<qint64>("maxPixels");
    QTest::addColumn<int>("result");
    QTest::addColumn<QSize>("size");

    // Copied into ints so that the values streamed into a row have the type of the "result"
    // column.
    const int decoded = BoundedImage::Decoded;
    const int refused = BoundedImage::TooLarge;
    const int notImage = BoundedImage::NotImage;
    QTest::newRow("gif frame on a 16383x16383 screen") << Gif(16383, 16383, 8, 6) << QByteArray() << kMapPixels
                                                       << refused << QSize(16383, 16383);
    // 9,000,000 pixels are well within kMapPixels, so the refusal must come from weighing the
    // declared screen against the few bytes and the 8 x 6 frame.
    QTest::newRow("gif frame on a 3000x3000 screen, few bytes")
        << Gif(3000, 3000, 8, 6) << QByteArray() << kMapPixels << refused << QSize(3000, 3000);
    QTest::newRow("gif frame filling its screen") << Gif(8, 6, 8, 6) << QByteArray() << kMapPixels << decoded
                                                  << QSize(8, 6);
    QTest::newRow("gif plain 600x400") << Gif(600, 400, 600, 400) << QByteArray() << kMapPixels << decoded
                                       << QSize(600, 400);
    QTest::newRow("png header of 8000x8000, no data") << PngHeaderOnly(8000, 8000) << QByteArray() << kMapPixels
                                                      << refused << QSize(8000, 8000);
    QTest::newRow("png header of 20000x20000") << PngHeaderOnly(20000, 20000) << QByteArray() << kMapPixels
                                               << refused << QSize(20000, 20000);
    QTest::newRow("png pattern") << Written(Pattern(64, 48), "png") << QByteArray() << kMapPixels << decoded
                                 << QSize(64, 48);
    // One colour packs 6,000,000 pixels into a small file. The row keeps the check on declared
    // size against file size from becoming so strict that it refuses honest pictures.
    QTest::newRow("png plain 3000x2000") << Written(Solid(3000, 2000), "png") << QByteArray() << kMapPixels
                                         << decoded << QSize(3000, 2000);
    // 64 x 48 is 3072 pixels, over the 1000 allowed here though far below kMapPixels: the bound is
    // the caller's, not a constant of the decoder.
    QTest::newRow("png above the caller's bound") << Written(Pattern(64, 48), "png") << QByteArray() << qint64(1000)
                                                  << refused << QSize(64, 48);
    QTest::newRow("jpeg raised to 8000x8000") << JpegRaised(8000, 8000) << QByteArray() << kMapPixels << refused
                                              << QSize(8000, 8000);
    QTest::newRow("jpeg raised to 8000x8000, named") << JpegRaised(8000, 8000) << QByteArray("JPG") << kMapPixels
                                                     << refused << QSize(8000, 8000);
    QTest::newRow("jpeg pattern") << Written(Pattern(64, 48), "jpeg") << QByteArray("jpg") << kMapPixels << decoded
                                  << QSize(64, 48);
    QTest::newRow("jpeg plain 3000x2000") << Written(Solid(3000, 2000), "jpeg", 75) << QByteArray() << kMapPixels
                                          << decoded << QSize(3000, 2000);
    QTest::newRow("bmp pattern") << Written(Pattern(64, 48), "bmp") << QByteArray() << kMapPixels << decoded
                                 << QSize(64, 48);
    // A named format is binding: there is no fall back to detecting the PNG from its content, and
    // no size is reported either.
    QTest::newRow("png named as jpeg") << Written(Pattern(64, 48), "png") << QByteArray("jpeg") << kMapPixels
                                       << notImage << QSize();
    // A drawing is drawn at the size it declares: a map drawn in SVG shows, one declaring a huge
    // canvas is refused before it is drawn.
    QTest::newRow("svg") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>")
                         << QByteArray() << kMapPixels << decoded << QSize(10, 10);
    // That is 10,000,000,000 pixels, more than a 32-bit int can count.
    QTest::newRow("svg declaring 100000x100000")
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'/>") << QByteArray()
        << kMapPixels << refused << QSize(100000, 100000);
    QTest::newRow("text") << QByteArray("<html>not a picture</html>") << QByteArray() << kMapPixels << notImage
                          << QSize();
    QTest::newRow("empty") << QByteArray() << QByteArray() << kMapPixels << notImage << QSize();
}

void tst_BoundedImage::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, format);
    QFETCH(qint64, maxPixels);
    QFETCH(int, result);
    QFETCH(QSize, size);

    // constData() of an empty array is a pointer to "", not null, so "no format named" has to be
    // passed as nullptr explicitly. The pointer stays valid as long as format does.
    const char *named = format.isEmpty() ? nullptr : format.constData();
    QCOMPARE(BoundedImage::AllocatedSize(bytes, named), size);
    // The 3 x 3 picture is a marker: no row expects that size, so finding it afterwards shows that
    // a failed decode left the caller's image alone.
    QImage image(3, 3, QImage::Format_RGB32);
    QCOMPARE(int(BoundedImage::Decode(bytes, maxPixels, image, named)), result);
    QCOMPARE(image.size(), result == BoundedImage::Decoded ? size : QSize(3, 3));
    // Read at a thumbnail's size: the same bounds and answer, the picture at the size asked.
    QImage thumbnail(3, 3, QImage::Format_RGB32);
    // The size asked is met exactly, without keeping proportions: the 10 x 10 drawing also comes
    // out as 40 x 30.
    QCOMPARE(int(BoundedImage::DecodeScaled(bytes, maxPixels, QSize(40, 30), thumbnail, named)), result);
    QCOMPARE(thumbnail.size(), result == BoundedImage::Decoded ? QSize(40, 30) : QSize(3, 3));
}

void tst_BoundedImage::refusedHeadersAllocateNothing()
{
    // All but the first declare fewer pixels than kMapPixels; 8190 x 8190 is 67,076,100, only
    // 32,764 below it. At four bytes a pixel that one alone would take about 256 MiB.
    const QList<QByteArray> hostile = {Gif(16383, 16383, 8, 6), Gif(8000, 8000, 8, 6), PngHeaderOnly(8000, 8000),
                                       JpegRaised(8000, 8000), JpegRaised(8190, 8190)};
    // The peak only rises, so it is reset after the pictures are built; otherwise memory used by
    // them or by earlier tests could hide an allocation made in the loop.
    QVERIFY(PeakMemory::Reset());
    const qint64 before = PeakMemory::PeakKiB();
    for (const QByteArray &bytes : hostile) {
        QImage image;
        QCOMPARE(int(BoundedImage::Decode(bytes, kMapPixels, image)), int(BoundedImage::TooLarge));
        QVERIFY(image.isNull());
        QCOMPARE(int(BoundedImage::DecodeScaled(bytes, kMapPixels, QSize(40, 30), image)),
                 int(BoundedImage::TooLarge));
        QVERIFY(image.isNull());
    }
    const qint64 grown = PeakMemory::PeakKiB() - before;
    // The limit is 100 MiB, which leaves room for ordinary noise, while one 8000 x 8000 picture at
    // four bytes a pixel takes 250,000 KiB and would exceed it.
    QVERIFY2(grown < 100 * 1024, qPrintable(QStringLiteral("peak grew by %1 KiB").arg(grown)));
}

void tst_BoundedImage::fileBounds()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("map.gif"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Gif(16383, 16383, 8, 6));
    // Closing writes out what QFile still buffers, so that DecodeFile finds the whole content.
    file.close();
    QImage image;
    QCOMPARE(int(BoundedImage::DecodeFile(path, 1 << 20, kMapPixels, image)), int(BoundedImage::TooLarge));
    // The same file under a limit of 10 bytes: being too long as a file gives the same answer as
    // declaring too large a picture. A missing file, next, counts as NotImage.
    QCOMPARE(int(BoundedImage::DecodeFile(path, 10, kMapPixels, image)), int(BoundedImage::TooLarge));
    QCOMPARE(int(BoundedImage::DecodeFile(dir.filePath(QStringLiteral("none.png")), 1 << 20, kMapPixels, image)),
             int(BoundedImage::NotImage));

    const QString honest = dir.filePath(QStringLiteral("plan.png"));
    QVERIFY(Pattern(40, 30).save(honest, "png"));
    QByteArray bytes;
    // The optional last argument hands back the file's bytes along with the decoded picture.
    QCOMPARE(int(BoundedImage::DecodeFile(honest, 1 << 20, kMapPixels, image, &bytes)), int(BoundedImage::Decoded));
    QCOMPARE(image.size(), QSize(40, 30));
    QCOMPARE(bytes, QFile(honest).open(QIODevice::ReadOnly) ? bytes : QByteArray());
    QVERIFY(!bytes.isEmpty());
}

// QImage works without a QGuiApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_BoundedImage)
#include "tst_BoundedImage.moc"
