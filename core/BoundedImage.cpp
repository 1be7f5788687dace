#include "core/BoundedImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>


namespace BoundedImageFile {

QByteArray Normalised(const char *format)
{
    QByteArray name = QByteArray(format ? format : "").toLower();
    return name == "jpg" ? QByteArrayLiteral("jpeg") : name;
}

qint64 PixelsPerByte(const QByteArray &format)
{
    if (format == "png") {
        return BoundedImage::kPngPixelsPerByte;
    }
    if (format == "gif") {
        return BoundedImage::kGifPixelsPerByte;
    }
    if (format == "jpeg") {
        return BoundedImage::kJpegPixelsPerByte;
    }
    if (format == "bmp") {
        return BoundedImage::kBmpPixelsPerByte;
    }
    return 0;
}

// A drawing rather than a picture: it is drawn at the size it declares, so only the caller's
// pixel bound applies (its bytes hold no count of pixels).
bool IsVector(const QByteArray &format)
{
    return format == "svg" || format == "svgz";
}

// The logical screen of a GIF ("GIF87a" or "GIF89a", then width and height, little-endian):
// what the decoder allocates and fills, whatever its frames hold.
QSize GifScreen(const QByteArray &bytes)
{
    if (bytes.size() < 10 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) {
        return QSize();
    }
    const auto byte = [&bytes](int i) { return int(static_cast<unsigned char>(bytes.at(i))); };
    return QSize(byte(6) | (byte(7) << 8), byte(8) | (byte(9) << 8));
}

}  // namespace BoundedImageFile

QSize BoundedImage::AllocatedSize(const QByteArray &bytes, const char *format, QByteArray *foundFormat)
{
    using namespace BoundedImageFile;
    if (foundFormat) {
        foundFormat->clear();
    }
    if (bytes.isEmpty()) {
        return QSize();
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray wanted = Normalised(format);
    QImageReader reader(&buffer, wanted);
    if (!wanted.isEmpty()) {
        reader.setAutoDetectImageFormat(false);
    }
    const QByteArray found = Normalised(reader.format().constData());
    if ((PixelsPerByte(found) == 0 && !IsVector(found)) || (!wanted.isEmpty() && found != wanted)) {
        return QSize();
    }
    QSize size = reader.size();
    if (!size.isValid()) {
        return QSize();
    }
    if (found == "gif") {
        size = size.expandedTo(GifScreen(bytes));
    }
    if (foundFormat) {
        *foundFormat = found;
    }
    return size;
}

BoundedImage::Result BoundedImage::Check(const QByteArray &bytes, qint64 maxPixels, const char *format,
                                         QSize *allocated, QByteArray *foundFormat)
{
    using namespace BoundedImageFile;
    QByteArray found;
    const QSize size = AllocatedSize(bytes, format, &found);
    if (allocated) {
        *allocated = size;
    }
    if (foundFormat) {
        *foundFormat = found;
    }
    if (!size.isValid()) {
        return NotImage;
    }
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > maxPixels || (!IsVector(found) && pixels > qint64(bytes.size()) * PixelsPerByte(found))) {
        return TooLarge;
    }
    return Decoded;
}

BoundedImage::Result BoundedImage::Decode(const QByteArray &bytes, qint64 maxPixels, QImage &out, const char *format,
                                          QSize *allocated)
{
    return DecodeAt(bytes, maxPixels, QSize(), out, format, allocated);
}

BoundedImage::Result BoundedImage::DecodeScaled(const QByteArray &bytes, qint64 maxPixels, const QSize &size,
                                                QImage &out, const char *format)
{
    return DecodeAt(bytes, maxPixels, size, out, format, nullptr);
}

// Decode's and DecodeScaled's one road: the picture whole, or read at `scaled` when it is not empty.
BoundedImage::Result BoundedImage::DecodeAt(const QByteArray &bytes, qint64 maxPixels, const QSize &scaled,
                                            QImage &out, const char *format, QSize *allocated)
{
    QSize size;
    QByteArray found;
    const Result check = Check(bytes, maxPixels, format, &size, &found);
    if (allocated) {
        *allocated = size;
    }
    if (check != Decoded) {
        return check;
    }
    const qint64 pixels = qint64(size.width()) * size.height();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, found);
    reader.setAutoDetectImageFormat(false);
    if (!scaled.isEmpty()) {
        reader.setScaledSize(scaled);
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return NotImage;
    }
    if (qint64(image.width()) * image.height() > qMax(pixels, qint64(scaled.width()) * scaled.height())) {
        // A decoder that allocated more than its header (or the size asked) said; never kept.
        return TooLarge;
    }
    if (!scaled.isEmpty() && image.size() != scaled) {
        image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    out = image;
    return Decoded;
}

BoundedImage::Result BoundedImage::DecodeFile(const QString &path, qint64 maxBytes, qint64 maxPixels, QImage &out,
                                              QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return NotImage;
    }
    if (file.size() > maxBytes) {
        return TooLarge;
    }
    const QByteArray read = file.read(maxBytes + 1);
    if (read.size() > maxBytes) {
        return TooLarge;
    }
    const Result result = Decode(read, maxPixels, out);
    if (result == Decoded && bytes) {
        *bytes = read;
    }
    return result;
}
