#include "player/imgproc/BorvImgEnhUtils.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgEnhParam.h"

namespace BorvImgEnhUtilsLocal {

// The angle constants of the HSI conversion, cut to the digits the colour formulas have always
// used (not the exact multiples of pi): changing them would change the bytes of every picture.
const double kTwoPi = 6.2831853;
const double kSector1 = 2.0943951;
const double kSector2 = 4.1887902;
const double kCos1 = 1.04719755;
const double kCos2 = 3.14159265;
const double kCos3 = 5.23598775;

// Levels of the saturation stage are added to S in steps of 1/30.
const double kSaturationStep = 30.0;

inline int Clamp(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

inline bool Usable(const QImage &image)
{
    return !image.isNull() && image.depth() == 32;
}

// Calls fn(pixel) for every pixel of a 32-bit picture, row by row.
template <class Fn>
inline void ForEachPixel(QImage &image, Fn fn)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        uchar *p = image.scanLine(y);
        for (int x = 0; x < width; ++x, p += 4) {
            fn(p);
        }
    }
}

// R / 255, G / 255, B / 255 of every byte value (the same doubles a division gives).
struct UnitTable
{
    double value[256];
    UnitTable()
    {
        for (int i = 0; i < 256; ++i) {
            value[i] = i / 255.0;
        }
    }
};

const UnitTable &Units()
{
    static const UnitTable table;
    return table;
}

// Saturation and intensity of a pixel (bytes B, G, R).
inline void SaturationIntensity(int R, int G, int B, double &s, double &i)
{
    const UnitTable &u = Units();
    const double r = u.value[R];
    const double g = u.value[G];
    const double b = u.value[B];
    const double sum = r + g + b;
    i = sum / 3;
    s = (R + G + B == 0) ? 0.0 : 1 - 3 * std::min(std::min(r, g), b) / sum;
}

// The hue of a pixel; it depends only on R - G and R - B.
inline double Hue(int R, int G, int B)
{
    const int u = (R - G) * (R - G) + (R - B) * (G - B);
    if (u == 0) {
        return 0;
    }
    const double theta = std::acos(((R - G) + (R - B)) / (2 * std::sqrt(static_cast<double>(u))));
    return G < B ? kTwoPi - theta : theta;
}

// Which formula of HSI2RGB a hue takes: 0 grey, 1 to 3 the three sectors, 4 none (the pixel
// stays as it was).
inline int Sector(double h)
{
    if (h == 0) {
        return 0;
    }
    if (h > 0 && h <= kSector1) {
        return 1;
    }
    if (h > kSector1 && h <= kSector2) {
        return 2;
    }
    if (h > kSector2 && h <= kTwoPi) {
        return 3;
    }
    return 4;
}

// The two cosines of a sector's formula: cos(H - sector start) and cos(sector middle - H).
inline void SectorCosines(double h, int sector, double &cosA, double &cosB)
{
    switch (sector) {
        case 1:
            cosA = std::cos(h);
            cosB = std::cos(kCos1 - h);
            break;
        case 2:
            cosA = std::cos(h - kSector1);
            cosB = std::cos(kCos2 - h);
            break;
        case 3:
            cosA = std::cos(h - kSector2);
            cosB = std::cos(kCos3 - h);
            break;
        default:
            cosA = 0;
            cosB = 1;
            break;
    }
}

// HSI back to bytes with the cosines already known; shared by HSI2RGB and the table-driven
// saturation stage so that both give the same bytes. Returns false when the pixel stays as it was.
inline bool FromHsi(int sector, double s, double i, double cosA, double cosB, int &R, int &G, int &B)
{
    switch (sector) {
        case 0:
            R = G = B = Clamp(static_cast<int>(i * 255));
            return true;
        case 1:
            B = Clamp(static_cast<int>((1 - s) * i * 255));
            R = Clamp(static_cast<int>((s * cosA / cosB + 1) * i * 255));
            G = Clamp(static_cast<int>(3 * i * 255 - R - B));
            return true;
        case 2:
            R = Clamp(static_cast<int>((1 - s) * i * 255));
            G = Clamp(static_cast<int>((s * cosA / cosB + 1) * i * 255));
            B = Clamp(static_cast<int>(3 * i * 255 - R - G));
            return true;
        case 3:
            G = Clamp(static_cast<int>((1 - s) * i * 255));
            B = Clamp(static_cast<int>((s * cosA / cosB + 1) * i * 255));
            R = Clamp(static_cast<int>(3 * i * 255 - G - B));
            return true;
        default:
            return false;
    }
}

// Per (R - G, R - B): the sector and the two cosines of the pixel's hue, computed exactly as
// RGB2HSI and HSI2RGB compute them, so that the stage costs no acos or cos per pixel.
class HueTable
{
public:
    static constexpr int kSide = 511;

    HueTable() : m_cos(new Cosines[kSide * kSide]), m_sector(new uint8_t[kSide * kSide])
    {
        for (int d1 = -255; d1 <= 255; ++d1) {
            for (int d2 = -255; d2 <= 255; ++d2) {
                // Any R, G, B with these differences: R = 255 when both are positive, else shifted.
                const int R = 255 + std::min(0, std::min(d1, d2));
                const int G = R - d1;
                const int B = R - d2;
                const double h = Hue(R, G, B);
                const int sector = Sector(h);
                const int at = Index(d1, d2);
                m_sector[at] = static_cast<uint8_t>(sector);
                SectorCosines(h, sector, m_cos[at].a, m_cos[at].b);
            }
        }
    }
    static int Index(int d1, int d2) { return (d1 + 255) * kSide + (d2 + 255); }

    struct Cosines
    {
        double a;
        double b;
    };
    std::unique_ptr<Cosines[]> m_cos;
    std::unique_ptr<uint8_t[]> m_sector;
};

const HueTable &Hues()
{
    static const HueTable table;
    return table;
}

}  // namespace BorvImgEnhUtilsLocal

using namespace BorvImgEnhUtilsLocal;

bool BorvImgEnhUtils::IsEnhancementNeeded(const BorvImgEnhParam &param)
{
    return param.GetBrightness() != 0 || param.GetContrast() != 0 || param.GetSaturation() != 0 ||
           param.GetSharpness() != 0;
}

void BorvImgEnhUtils::ProcessImage(VideoFrameQt &out, const VideoFrameQt &in, const BorvImgEnhParam &param)
{
    out = in;
    if (!IsEnhancementNeeded(param)) {
        return;
    }
    out.m_image = in.m_image.copy();
    ProcessBrightness(out.m_image, param.GetBrightness());
    ProcessContrast(out.m_image, param.GetContrast());
    ProcessSaturation(out.m_image, param.GetSaturation());
    ProcessSharpness(out.m_image, param.GetSharpness());
}

void BorvImgEnhUtils::CheckGrayValue(int &value)
{
    value = Clamp(value);
}

void BorvImgEnhUtils::ProcessBrightness(QImage &image, int level)
{
    if (level == 0 || !Usable(image)) {
        return;
    }
    const int delta = 35 * level;
    ForEachPixel(image, [delta](uchar *p) {
        const int B = p[0];
        const int G = p[1];
        const int R = p[2];
        const int s = R + G + B;
        if (s > 30) {
            p[2] = static_cast<uchar>(Clamp(R + delta * R / s));
            p[1] = static_cast<uchar>(Clamp(G + delta * G / s));
            p[0] = static_cast<uchar>(Clamp(B + delta * B / s));
        } else {
            p[0] = p[1] = p[2] = static_cast<uchar>(Clamp((s + delta) / 3));
        }
    });
}

void BorvImgEnhUtils::ProcessContrast(QImage &image, int level)
{
    if (level == 0 || !Usable(image) || image.width() == 0 || image.height() == 0) {
        return;
    }
    const double k = 0.125 * level + 1;
    long long histogram[256] = {};
    ForEachPixel(image, [&histogram](uchar *p) { ++histogram[(p[0] + p[1] + p[2]) / 3]; });
    long long weighted = 0;
    long long count = 0;
    for (int g = 0; g < 256; ++g) {
        weighted += g * histogram[g];
        count += histogram[g];
    }
    const int mean = static_cast<int>(weighted / count);
    // The new grey value depends only on the old one: one table instead of a product per pixel.
    int newGray[256];
    for (int g = 0; g < 256; ++g) {
        newGray[g] = static_cast<int>((g - mean) * k + mean);
    }
    ForEachPixel(image, [&newGray](uchar *p) {
        const int B = p[0];
        const int G = p[1];
        const int R = p[2];
        const int s = R + G + B;
        const int h = newGray[s / 3];
        if (s > 30) {
            p[2] = static_cast<uchar>(Clamp(R * 3 * h / s));
            p[1] = static_cast<uchar>(Clamp(G * 3 * h / s));
            p[0] = static_cast<uchar>(Clamp(B * 3 * h / s));
        } else {
            p[0] = p[1] = p[2] = static_cast<uchar>(Clamp(h));
        }
    });
}

void BorvImgEnhUtils::ProcessSaturation(QImage &image, int level)
{
    if (level == 0 || !Usable(image)) {
        return;
    }
    const double step = level / kSaturationStep;
    const HueTable &hues = Hues();
    ForEachPixel(image, [step, &hues](uchar *p) {
        int B = p[0];
        int G = p[1];
        int R = p[2];
        const int at = HueTable::Index(R - G, R - B);
        const int sector = hues.m_sector[at];
        if (sector == 4) {
            return;
        }
        double s;
        double i;
        SaturationIntensity(R, G, B, s, i);
        s = std::min(1.0, std::max(0.0, s + step));
        if (FromHsi(sector, s, i, hues.m_cos[at].a, hues.m_cos[at].b, R, G, B)) {
            p[0] = static_cast<uchar>(B);
            p[1] = static_cast<uchar>(G);
            p[2] = static_cast<uchar>(R);
        }
    });
}

void BorvImgEnhUtils::GenerateSharpnessFilter(int level, std::vector<std::vector<double>> &kernel)
{
    kernel.clear();
    if (level == 0) {
        return;
    }
    double element;
    double centre;
    if (level > 0) {
        const double c = level / 5.0;
        element = -c;
        centre = 8 * c + 1;
    } else {
        const double c = -level / 3.0 / 3.0 / 3.0;
        element = c;
        centre = 1 - 8 * c;
    }
    kernel.assign(3, std::vector<double>(3, element));
    kernel[1][1] = centre;
}

void BorvImgEnhUtils::ProcessSharpness(QImage &image, int level)
{
    if (level == 0 || !Usable(image)) {
        return;
    }
    std::vector<std::vector<double>> kernel;
    GenerateSharpnessFilter(level, kernel);
    const int width = image.width();
    const int height = image.height();
    std::vector<uchar> gray(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar *p = image.constScanLine(y);
        uchar *g = gray.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x, p += 4) {
            g[x] = static_cast<uchar>((p[0] + p[1] + p[2]) / 3);
        }
    }
    for (int y = 0; y < height; ++y) {
        uchar *p = image.scanLine(y);
        for (int x = 0; x < width; ++x, p += 4) {
            double f = 0;
            for (int j = 0; j < 3; ++j) {
                const int yy = y - 1 + j;
                if (yy < 0 || yy >= height) {
                    continue;
                }
                const uchar *row = gray.data() + static_cast<size_t>(yy) * width;
                for (int i = 0; i < 3; ++i) {
                    const int xx = x - 1 + i;
                    if (xx >= 0 && xx < width) {
                        f += kernel[j][i] * row[xx];
                    }
                }
            }
            const int Y = gray[static_cast<size_t>(y) * width + x];
            if (Y != 0) {
                p[2] = static_cast<uchar>(Clamp(static_cast<int>(f * p[2] / Y)));
                p[1] = static_cast<uchar>(Clamp(static_cast<int>(f * p[1] / Y)));
                p[0] = static_cast<uchar>(Clamp(static_cast<int>(f * p[0] / Y)));
            } else {
                p[0] = p[1] = p[2] = static_cast<uchar>(Clamp(static_cast<int>(f)));
            }
        }
    }
}

void BorvImgEnhUtils::RGB2HSI(const unsigned char *pixel, double *hsi)
{
    if (!pixel || !hsi) {
        return;
    }
    const int B = pixel[0];
    const int G = pixel[1];
    const int R = pixel[2];
    hsi[0] = Hue(R, G, B);
    SaturationIntensity(R, G, B, hsi[1], hsi[2]);
}

void BorvImgEnhUtils::HSI2RGB(const double *hsi, unsigned char *pixel)
{
    if (!hsi || !pixel) {
        return;
    }
    const int sector = Sector(hsi[0]);
    double cosA;
    double cosB;
    SectorCosines(hsi[0], sector, cosA, cosB);
    int R;
    int G;
    int B;
    if (FromHsi(sector, hsi[1], hsi[2], cosA, cosB, R, G, B)) {
        pixel[0] = static_cast<unsigned char>(B);
        pixel[1] = static_cast<unsigned char>(G);
        pixel[2] = static_cast<unsigned char>(R);
    }
}
