// A file read here gives the image the toolkit's own reader gives (format, pixels, pixel ratio,
// density, texts), whatever it holds under whatever name; and reading a PNG file maps no image
// format plug-in. Its first test runs before anything in the process reads or writes an image
// through the toolkit's detecting reader or its writer (either maps the plug-ins).
#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "core/ImageFileRead.h"

namespace {

// The image format plug-ins that a read through the toolkit's reader maps.
bool PluginMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return true;
    const QByteArray all = maps.readAll();
    return all.contains("imageformats/");
}

// An image with every channel's values and a partly transparent column.
QImage Pattern(QImage::Format format)
{
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 37, y * 51, (x * y * 13) & 0xff, x == 3 ? 0x40 : 0xff));
    }
    return image.convertToFormat(format);
}

// PNG bytes as the toolkit writes them.
QByteArray Png(const QImage &image, const QString &text = QString())
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!text.isEmpty())
        writer.setText(QStringLiteral("Comment"), text);
    writer.write(image);
    return bytes;
}

// Small PNG files made by another program: an RGBA and an RGB picture, 7x5.
QByteArray SmallPng(bool alpha)
{
    return QByteArray::fromBase64(
        alpha ? "iVBORw0KGgoAAAANSUhEUgAAAAcAAAAFCAYAAACJmvbYAAAACXBIWXMAAAABAAAAAQBPJcTWAAAANElEQVR4nGNgYGD4"
                "/x+MIRSIAYEgPgOEgS4J4uCXBIvcZvjvCRaa+J9h8v//7mAz7+LXCQCJmlEfHFkcOQAAAABJRU5ErkJggg=="
              : "iVBORw0KGgoAAAANSUhEUgAAAAcAAAAFCAIAAAAG+"
                "GGPAAAACXBIWXMAAAABAAAAAQBPJcTWAAAAL0lEQVR4nGNgYGD4D0Ig4v9/CAeIGSBchChEDJsoiHGbwRNETWSY/"
                "N8dpP8udrUAsYkuQv6LUvoAAAAASUVORK5CYII=");
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

void CompareImages(const QImage &read, const QImage &expected)
{
    QVERIFY(!expected.isNull());
    QCOMPARE(read.format(), expected.format());
    QCOMPARE(read.size(), expected.size());
    QCOMPARE(read.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(read.dotsPerMeterX(), expected.dotsPerMeterX());
    QCOMPARE(read.dotsPerMeterY(), expected.dotsPerMeterY());
    QCOMPARE(read.textKeys(), expected.textKeys());
    QCOMPARE(read.colorSpace(), expected.colorSpace());
    QVERIFY(read == expected);
}

}  // namespace

class TestImageFileRead : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // First: reads that must map no plug-in.
    void plainPngMapsNoPlugin_data();
    void plainPngMapsNoPlugin();
    void readsAsTheToolkit_data();
    void readsAsTheToolkit();

private:
    QTemporaryDir m_dir;
};

void TestImageFileRead::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!PluginMapped());
}

void TestImageFileRead::plainPngMapsNoPlugin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("RGBA") << "rgba.png" << true << 1.0;
    QTest::newRow("RGB") << "rgb.png" << false << 1.0;
    QTest::newRow("RGBA at 2x") << "rgba@2x.png" << true << 2.0;
    QTest::newRow("RGB at 3x, upper-case extension") << "rgb@3x.PNG" << false << 3.0;
}

void TestImageFileRead::plainPngMapsNoPlugin()
{
    QFETCH(QString, name);
    QFETCH(bool, alpha);
    QFETCH(qreal, ratio);
    const QString path = m_dir.filePath(name);
    Write(path, SmallPng(alpha));

    const QImage read = ImageFileRead::Read(path);
    QVERIFY2(!PluginMapped(), "the read mapped an image format plug-in");
    QCOMPARE(read.size(), QSize(7, 5));
    QCOMPARE(read.hasAlphaChannel(), alpha);
    QCOMPARE(read.devicePixelRatio(), ratio);
}

void TestImageFileRead::readsAsTheToolkit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    const QImage rgba = Pattern(QImage::Format_ARGB32);
    QImage dense = rgba;
    dense.setDotsPerMeterX(5905);
    dense.setDotsPerMeterY(2953);
    QImage gamma = rgba;
    gamma.setColorSpace(QColorSpace::SRgbLinear);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(Pattern(QImage::Format_RGB32));
    }
    QByteArray truncated = Png(rgba);
    truncated.chop(truncated.size() / 3);

    QTest::newRow("RGBA") << "rgba.png" << Png(rgba);
    QTest::newRow("RGBA at 2x") << "rgba@2x.png" << Png(rgba);
    QTest::newRow("RGB") << "rgb.png" << Png(Pattern(QImage::Format_RGB32));
    QTest::newRow("small RGBA") << "small.png" << SmallPng(true);
    QTest::newRow("small RGB at 2x") << "small@2x.png" << SmallPng(false);
    QTest::newRow("palette") << "palette.png" << Png(Pattern(QImage::Format_Indexed8));
    QTest::newRow("grey") << "grey.png" << Png(Pattern(QImage::Format_Grayscale8));
    QTest::newRow("mono") << "mono.png" << Png(Pattern(QImage::Format_Mono));
    QTest::newRow("16 bits") << "deep.png" << Png(Pattern(QImage::Format_RGBA64));
    QTest::newRow("density") << "dense.png" << Png(dense);
    QTest::newRow("colour space") << "linear.png" << Png(gamma);
    QTest::newRow("text") << "text.png" << Png(rgba, QStringLiteral("a comment"));
    QTest::newRow("JPEG named .png") << "photo.png" << jpeg;
    QTest::newRow("PNG named .jpg") << "rgba.jpg" << Png(rgba);
    QTest::newRow("truncated") << "cut.png" << truncated;
    QTest::newRow("not an image") << "junk.png" << QByteArray("\x89PNG\r\n\x1a\nnot really", 18);
}

void TestImageFileRead::readsAsTheToolkit()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = m_dir.filePath(name);
    Write(path, bytes);

    const QImage expected = QImageReader(path).read();
    const QImage read = ImageFileRead::Read(path);
    if (expected.isNull()) {
        QVERIFY(read.isNull());
        return;
    }
    CompareImages(read, expected);
}

QTEST_GUILESS_MAIN(TestImageFileRead)
#include "tst_ImageFileRead.moc"
