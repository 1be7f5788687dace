#include "core/ImageFileRead.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace ImageFileReadFile {

struct Source
{
    const uchar *data;
    size_t size;
    size_t at;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto *source = static_cast<Source *>(png_get_io_ptr(png));
    if (source->size - source->at < count) {
        png_error(png, "truncated");
    }
    memcpy(out, source->data + source->at, count);
    source->at += count;
}

// libpng's messages are the toolkit's reader's to give, when it reads the file after all.
void Quiet(png_structp, png_const_charp)
{
}

void Fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Chunks that give the toolkit's image a colour space, a transparent colour, a density, an
// offset or texts: a file with one of them is the toolkit's to read.
bool HasImageChunks(png_structp png, png_infop info)
{
    if (png_get_valid(png, info,
                      PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM | PNG_INFO_tRNS |
                          PNG_INFO_pHYs | PNG_INFO_oFFs | PNG_INFO_sBIT) != 0) {
        return true;
    }
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    return count > 0;
}

// Decodes what the toolkit's PNG reader decodes to the same image (ARGB32 for RGBA, RGB32 for
// RGB, in its byte order); a null image for anything else.
QImage Decode(const QByteArray &bytes)
{
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) != 0) {
        return QImage();
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &Fail, &Quiet);
    if (!png) {
        return QImage();
    }
    png_infop info = png_create_info_struct(png);
    png_infop end = info ? png_create_info_struct(png) : nullptr;
    Source source{reinterpret_cast<const uchar *>(bytes.constData()), size_t(bytes.size()), 0};
    // Whatever setjmp comes back to is made before it, and not changed after.
    QImage *image = new QImage;
    if (!end || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, end ? &end : nullptr);
        delete image;
        return QImage();
    }
    png_set_read_fn(png, &source, &ReadBytes);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const bool plain = depth == 8 && interlace == PNG_INTERLACE_NONE &&
                       (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGB_ALPHA) &&
                       !HasImageChunks(png, info) && width > 0 && height > 0 && width <= 32768 &&
                       height <= 32768;
    if (plain) {
        *image = QImage(int(width), int(height),
                        colour == PNG_COLOR_TYPE_RGB_ALPHA ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    if (image->isNull()) {
        png_destroy_read_struct(&png, &info, &end);
        delete image;
        return QImage();
    }
    if (colour == PNG_COLOR_TYPE_RGB) {
        png_set_filler(png, 0xff,
                       QSysInfo::ByteOrder == QSysInfo::BigEndian ? PNG_FILLER_BEFORE : PNG_FILLER_AFTER);
    }
    if (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        png_set_swap_alpha(png);
    } else {
        png_set_bgr(png);
    }
    png_read_update_info(png, info);
    for (int y = 0; y < image->height(); ++y) {
        png_read_row(png, image->scanLine(y), nullptr);
    }
    png_read_end(png, end);
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, end, &texts, &count);
    png_destroy_read_struct(&png, &info, &end);
    QImage decoded = count > 0 ? QImage() : std::move(*image);
    delete image;
    return decoded;
}

// The pixel ratio the toolkit's reader gives a file named "name@Nx.ext".
qreal NamedRatio(const QString &path)
{
    const QString base = QFileInfo(path).baseName();
    if (base.size() < 3) {
        return 1.0;
    }
    const QChar at = base.at(base.size() - 3);
    const QChar n = base.at(base.size() - 2);
    const QChar x = base.at(base.size() - 1);
    if (at == QLatin1Char('@') && n >= QLatin1Char('2') && n <= QLatin1Char('9') && x == QLatin1Char('x')) {
        return n.unicode() - '0';
    }
    return 1.0;
}

}  // namespace ImageFileReadFile

QImage ImageFileRead::Read(const QString &path)
{
    using namespace ImageFileReadFile;
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QImage image = Decode(file.readAll());
            if (!image.isNull()) {
                if (qEnvironmentVariableIsEmpty("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING")) {
                    image.setDevicePixelRatio(NamedRatio(path));
                }
                return image;
            }
        }
    }
    return QImageReader(path).read();
}
