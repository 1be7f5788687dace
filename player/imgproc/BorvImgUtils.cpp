/*
 * Walks pictures of 4 bytes a pixel row by row and turns them into a new picture or a single
 * number. Each public function asks Usable first, so the byte stepping never meets another pixel
 * layout. SobelProcess averages the channels into a grey buffer before it writes the edge picture;
 * CalClearance runs it twice and takes the mean. The functions share no state.
 */
#include "player/imgproc/BorvImgUtils.h"

#include <QImage>

#include <vector>

#include "webapi/MathUtils.h"

namespace BorvImgUtilsLocal {

inline bool Usable(const QImage &image)
{
    return !image.isNull() && image.format() == QImage::Format_RGB32;
}

}  // namespace BorvImgUtilsLocal

QImage BorvImgUtils::GetDiffImage(const QImage &a, const QImage &b)
{
    if (!BorvImgUtilsLocal::Usable(a) || !BorvImgUtilsLocal::Usable(b) || a.size() != b.size()) {
        return QImage();
    }
    // The new picture starts with undefined pixels; the loop writes all four bytes of each one.
    QImage diff(a.size(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const uchar *pa = a.constScanLine(y);
        const uchar *pb = b.constScanLine(y);
        uchar *pd = diff.scanLine(y);
        for (int x = 0; x < a.width(); ++x, pa += 4, pb += 4, pd += 4) {
            pd[0] = MathUtils::AbsDiff(pa[0], pb[0]);
            pd[1] = MathUtils::AbsDiff(pa[1], pb[1]);
            pd[2] = MathUtils::AbsDiff(pa[2], pb[2]);
            // Opaque, so that the result is the same picture every time it is made.
            pd[3] = 0xff;
        }
    }
    return diff;
}

QImage BorvImgUtils::SobelProcess(const QImage &image)
{
    if (!BorvImgUtilsLocal::Usable(image)) {
        return QImage();
    }
    const int width = image.width();
    const int height = image.height();
    std::vector<int> gray(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar *p = image.constScanLine(y);
        for (int x = 0; x < width; ++x, p += 4) {
            gray[static_cast<size_t>(y) * width + x] = (p[0] + p[1] + p[2]) / 3;
        }
    }
    // The copy brings the fourth bytes along and leaves the caller's picture untouched. Neighbours
    // are read from the grey buffer, so values already written do not feed into later ones.
    QImage edges = image.copy();
    for (int y = 0; y < height; ++y) {
        uchar *p = edges.scanLine(y);
        for (int x = 0; x < width; ++x, p += 4) {
            int n = 0;
            int sum = 0;
            for (int dy = -1; dy <= 1; dy += 2) {
                for (int dx = -1; dx <= 1; dx += 2) {
                    const int xx = x + dx;
                    const int yy = y + dy;
                    if (xx >= 0 && xx < width && yy >= 0 && yy < height) {
                        ++n;
                        sum += gray[static_cast<size_t>(yy) * width + xx];
                    }
                }
            }
            // Weighting by n keeps a flat area at 0 on the border too, where fewer than four
            // neighbours exist. Inside, 100 among four 90s gives 400 - 360 = 40, while 90 among
            // four 100s gives -40 and is cut to 0, so only the brighter side of an edge shows.
            int v = n * gray[static_cast<size_t>(y) * width + x] - sum;
            v = v < 0 ? 0 : (v > 255 ? 255 : v);
            p[0] = p[1] = p[2] = static_cast<uchar>(v);
        }
    }
    return edges;
}

double BorvImgUtils::CalClearance(const QImage &image)
{
    if (!BorvImgUtilsLocal::Usable(image) || image.width() == 0 || image.height() == 0) {
        return 0;
    }
    const QImage edges = SobelProcess(SobelProcess(image));
    double sum = 0;
    for (int y = 0; y < edges.height(); ++y) {
        const uchar *p = edges.constScanLine(y);
        for (int x = 0; x < edges.width(); ++x, p += 4) {
            // SobelProcess left the three colour bytes equal, so one of them stands for the pixel.
            sum += p[2];
        }
    }
    return sum / (static_cast<double>(edges.width()) * edges.height());
}

double BorvImgUtils::CalBrightness(const QImage &image)
{
    if (!BorvImgUtilsLocal::Usable(image) || image.width() == 0 || image.height() == 0) {
        return 0;
    }
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *p = image.constScanLine(y);
        long long row = 0;
        for (int x = 0; x < image.width(); ++x, p += 4) {
            row += p[0] + p[1] + p[2];
        }
        sum += static_cast<double>(row);
    }
    return sum / (static_cast<double>(image.width()) * image.height() * 3);
}

QImage BorvImgUtils::RgbToGray(const QImage &image, int &sum)
{
    if (!BorvImgUtilsLocal::Usable(image)) {
        return QImage();
    }
    // Counted wide: a picture above 10 million pixels would overflow an int on the way.
    long long total = 0;
    QImage gray(image.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        const uchar *p = image.constScanLine(y);
        uchar *g = gray.scanLine(y);
        for (int x = 0; x < image.width(); ++x, p += 4) {
            // Blue is shifted twice and weighs about a sixteenth, against a half for green and a
            // quarter for red: pure green 255 gives 127, pure red 63, pure blue 15.
            const int v = ((p[0] >> 2) + 2 * p[1] + p[2]) >> 2;
            g[x] = static_cast<uchar>(v);
            total += v;
        }
    }
    sum = static_cast<int>(total);
    return gray;
}
