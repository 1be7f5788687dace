// A file read here gives the image the toolkit's own reader gives (format, pixels, pixel ratio,
// density, texts), whatever it holds under whatever name; and reading the plain PNG files of the
// skin maps no image format plug-in. Its first test runs before anything in the process reads an
// image through the toolkit's reader.
#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <png.h>

#include <csetjmp>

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

void Append(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), int(size));
}

// A plain 8-bit RGB or RGBA file written with libpng alone: the toolkit's writer maps the
// plug-ins as its reader does.
QByteArray PlainPng(const QImage &image, bool alpha)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return QByteArray();
    }
    png_set_write_fn(png, &bytes, &Append, nullptr);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    QByteArray row;
    for (int y = 0; y < image.height(); ++y) {
        row.clear();
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row.append(char(qRed(pixel))).append(char(qGreen(pixel))).append(char(qBlue(pixel)));
            if (alpha)
                row.append(char(qAlpha(pixel)));
        }
        png_write_row(png, reinterpret_cast<png_const_bytep>(row.constData()));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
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
    QTest::addColumn<int>("format");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("RGBA") << "rgba.png" << int(QImage::Format_ARGB32) << 1.0;
    QTest::newRow("RGB") << "rgb.png" << int(QImage::Format_RGB32) << 1.0;
    QTest::newRow("RGBA at 2x") << "rgba@2x.png" << int(QImage::Format_ARGB32) << 2.0;
    QTest::newRow("RGB at 3x, upper-case extension") << "rgb@3x.PNG" << int(QImage::Format_RGB32) << 3.0;
}

void TestImageFileRead::plainPngMapsNoPlugin()
{
    QFETCH(QString, name);
    QFETCH(int, format);
    QFETCH(qreal, ratio);
    const QImage pattern = Pattern(QImage::Format(format));
    const QString path = m_dir.filePath(name);
    Write(path, PlainPng(pattern, pattern.hasAlphaChannel()));

    const QImage read = ImageFileRead::Read(path);
    QVERIFY2(!PluginMapped(), "the read mapped an image format plug-in");
    QCOMPARE(read.format(), QImage::Format(format));
    QCOMPARE(read.devicePixelRatio(), ratio);
    QVERIFY(read == pattern);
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
    QTest::newRow("plain RGBA") << "plain.png" << PlainPng(rgba, true);
    QTest::newRow("plain RGB at 2x") << "plain@2x.png" << PlainPng(rgba, false);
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
