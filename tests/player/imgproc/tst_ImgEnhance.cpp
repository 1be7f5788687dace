// The enhancement stage: level clamping and the GPU vector, brightness and contrast formulas,
// the HSI conversion and the saturation stage (its tables give the same bytes as the per-pixel
// formulas), the sharpen and blur kernels, and when the stage shares or copies the picture.

#include <QImage>
#include <QtTest>

#include <vector>

#include "media/VideoFrameQt.h"
#include "player/imgproc/BorvImgEnhParam.h"
#include "player/imgproc/BorvImgEnhUtils.h"

// Checks each enhancement stage by running it on tiny pictures and comparing whole pixel lists
// with hand-worked results. A data row travels from Rgb through Picture into the stage under test,
// then back through PixelsOf and Show, where it is compared as text. The conversion functions are
// also checked on their own and then serve as the reference for the saturation stage over a grid
// of colours. The last slots run ProcessImage on frames and look at buffer sharing, stage order
// and pictures that are not 32 bits deep. No state is shared between slots, so they can run in any
// order.
typedef QVector<QRgb> Pixels;
Q_DECLARE_METATYPE(Pixels)

namespace {

// A picture of `width` columns from pixels given row by row.
QImage Picture(const Pixels &pixels, int width)
{
    // The height comes from an integer division, so the width must be positive and divide the
    // pixel count exactly; with 5 pixels at width 2 the last one would fall outside the 2 x 2
    // picture.
    QImage image(width, pixels.size() / width, QImage::Format_RGB32);
    for (int i = 0; i < pixels.size(); ++i) {
        image.setPixel(i % width, i / width, pixels.at(i));
    }
    return image;
}

Pixels PixelsOf(const QImage &image)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is dropped because an RGB32 picture reports 0xff there. Rgb applies
            // the same mask, which makes both lists comparable.
            pixels << (image.pixel(x, y) & 0xffffff);
        }
    }
    return pixels;
}

// Taking std::array<int, 3> lets the data rows spell colours as plain nested braces.
Pixels Rgb(std::initializer_list<std::array<int, 3>> colours)
{
    Pixels pixels;
    for (const auto &c : colours) {
        pixels << (qRgb(c[0], c[1], c[2]) & 0xffffff);
    }
    return pixels;
}

// Comparing text instead of the vectors makes a failing QCOMPARE print the actual channel values
// of every pixel.
QString Show(const Pixels &pixels)
{
    QStringList parts;
    for (QRgb p : pixels) {
        parts << QStringLiteral("(%1,%2,%3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

// Qt Test calls the slot with the _data suffix first and then runs its partner once per row. The
// names given to QFETCH must match the addColumn names and types, or the row fails at run time.
class tst_ImgEnhance : public QObject
{
    Q_OBJECT
private slots:
    void levelsAreClamped_data();
    void levelsAreClamped();
    void paramVector();
    void equalityIgnoresFlagAndVector();

    void brightness_data();
    void brightness();
    void contrast_data();
    void contrast();

    void hsiRoundTrip_data();
    void hsiRoundTrip();
    void hsiNullPointers();
    void saturation_data();
    void saturation();
    void saturationMatchesHsiFormulas();

    void sharpnessKernel_data();
    void sharpnessKernel();
    void sharpness_data();
    void sharpness();

    void stageSharesPictureWhenNeutral();
    void stageCopiesAndAppliesInOrder();
    void otherDepthIsLeftAlone();
};

void tst_ImgEnhance::levelsAreClamped_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stored");
    QTest::newRow("below") << -9 << -5;
    QTest::newRow("lowest") << -5 << -5;
    QTest::newRow("inside") << 3 << 3;
    QTest::newRow("highest") << 5 << 5;
    // One step past the limit is enough to show clamping, since an unclamped setter would store 6.
    QTest::newRow("above") << 6 << 5;
}

void tst_ImgEnhance::levelsAreClamped()
{
    QFETCH(int, level);
    QFETCH(int, stored);
    BorvImgEnhParam p;
    p.SetBrightness(level);
    p.SetContrast(level);
    p.SetSaturation(level);
    p.SetSharpness(level);
    QCOMPARE(p.GetBrightness(), stored);
    QCOMPARE(p.GetContrast(), stored);
    QCOMPARE(p.GetSaturation(), stored);
    QCOMPARE(p.GetSharpness(), stored);
}

void tst_ImgEnhance::paramVector()
{
    BorvImgEnhParam p;
    QCOMPARE(p.GetParamVector(), (std::array<float, 4>{{0, 0, 0, 0}}));
    p.SetBrightness(-2);
    p.SetContrast(4);
    p.SetSaturation(-1);
    // 9 is out of range on purpose: the last element below must be the clamped 5, so the vector is
    // built from the stored level.
    p.SetSharpness(9);
    // The order is brightness, contrast, saturation, sharpness. Only brightness is turned into a
    // factor (-2 gives 1.8); the other three levels appear as they are.
    QCOMPARE(p.GetParamVector(), (std::array<float, 4>{{1.8f, 4.0f, -1.0f, 5.0f}}));
    p.SetBrightness(3);
    // Positive levels give a reciprocal below 1 and negative ones a factor above 1, so 3 gives 1 /
    // 2.5 = 0.4 while -2 gave 1.8.
    QCOMPARE(p.GetParamVector()[0], static_cast<float>(1 / 2.5));
    p.SetBrightness(0);
    // Zero is the neutral marker here, not a factor of 1, and going back to level 0 must restore
    // it.
    QCOMPARE(p.GetParamVector()[0], 0.0f);
    QCOMPARE(BorvImgEnhParam::BrightnessFactor(-5), 4.5);
    QCOMPARE(BorvImgEnhParam::BrightnessFactor(5), 1 / 4.5);
    // The static function does not clamp as the setter does: a level outside the range yields 0.
    QCOMPARE(BorvImgEnhParam::BrightnessFactor(6), 0.0);
    // The flag is raised first so that Reset has something to clear besides the levels.
    p.SetEnhanced(true);
    p.Reset();
    QVERIFY(!p.IsEnhanced());
    QCOMPARE(p.GetContrast(), 0);
    QCOMPARE(p.GetParamVector(), (std::array<float, 4>{{0, 0, 0, 0}}));
}

void tst_ImgEnhance::equalityIgnoresFlagAndVector()
{
    BorvImgEnhParam a;
    BorvImgEnhParam b;
    a.SetContrast(2);
    b.SetContrast(2);
    // The flag is now the only thing set differently, so equality must hold on the levels alone.
    b.SetEnhanced(true);
    QVERIFY(a == b);
    b.SetSharpness(1);
    QVERIFY(a != b);
}

void tst_ImgEnhance::brightness_data()
{
    QTest::addColumn<Pixels>("in");
    QTest::addColumn<int>("level");
    QTest::addColumn<Pixels>("out");
    // The expected values fit a shift of the channel sum by 35 per level, with fractions cut off.
    // Black at 5 has sum 0 + 175, and a third of that is 58.33, stored as 58.
    QTest::newRow("black at 5") << Rgb({{0, 0, 0}}) << 5 << Rgb({{58, 58, 58}});
    // Sum 175 + 2 * 35 = 245, a ratio of 1.4, which multiplies each channel and so keeps the hue.
    QTest::newRow("keeps ratios") << Rgb({{100, 50, 25}}) << 2 << Rgb({{140, 70, 35}});
    QTest::newRow("sum 31 keeps hue") << Rgb({{11, 10, 10}}) << 1 << Rgb({{23, 21, 21}});
    // This row and the one before pin the threshold: at a sum of 30 or less the ratio is not used
    // and all channels get a third of the new sum, here 65 / 3 = 21.
    QTest::newRow("sum 30 turns grey") << Rgb({{20, 5, 5}}) << 1 << Rgb({{21, 21, 21}});
    QTest::newRow("darker") << Rgb({{200, 100, 50}}) << -5 << Rgb({{100, 50, 25}});
    QTest::newRow("dark clamps at 0") << Rgb({{3, 3, 3}}) << -5 << Rgb({{0, 0, 0}});
    // Channels are clamped one by one after scaling by 635 / 460, so the ratios are lost here: 250
    // and 200 both reach 255 while 10 becomes 13.
    QTest::newRow("bright clamps at 255") << Rgb({{250, 200, 10}}) << 5 << Rgb({{255, 255, 13}});
}

void tst_ImgEnhance::brightness()
{
    QFETCH(Pixels, in);
    QFETCH(int, level);
    QFETCH(Pixels, out);
    QImage image = Picture(in, in.size());
    BorvImgEnhUtils::ProcessBrightness(image, level);
    QCOMPARE(Show(PixelsOf(image)), Show(out));
}

void tst_ImgEnhance::contrast_data()
{
    QTest::addColumn<Pixels>("in");
    QTest::addColumn<int>("level");
    QTest::addColumn<Pixels>("out");
    QTest::newRow("uniform grey stays") << Rgb({{77, 77, 77}, {77, 77, 77}}) << 5 << Rgb({{77, 77, 77}, {77, 77, 77}});
    // The distance from the picture's mean is scaled by 1 + level / 8. The mean is 120 and the
    // factor 1.625, so 120 - 130 clamps to 0 and 120 + 130 gives 250.
    QTest::newRow("two tones apart") << Rgb({{40, 40, 40}, {200, 200, 200}}) << 5 << Rgb({{0, 0, 0}, {250, 250, 250}});
    // The factor at -5 is 0.375, which brings the distance of 80 down to 30 on either side of 120.
    QTest::newRow("two tones closer") << Rgb({{40, 40, 40}, {200, 200, 200}}) << -5 << Rgb({{90, 90, 90}, {150, 150, 150}});
    // The channel sums are 210 and 0, with mean 105. At factor 1.5 the first becomes 262.5, cut to
    // 262 before the ratio 262 / 210 is taken; that is why 120 gives 149 and not 150.
    QTest::newRow("colour keeps ratios, dark goes grey")
        << Rgb({{120, 60, 30}, {0, 0, 0}}) << 4 << Rgb({{149, 74, 37}, {0, 0, 0}});
    QTest::newRow("a lone pixel is its own mean") << Rgb({{120, 60, 30}}) << 5 << Rgb({{120, 60, 30}});
}

void tst_ImgEnhance::contrast()
{
    QFETCH(Pixels, in);
    QFETCH(int, level);
    QFETCH(Pixels, out);
    QImage image = Picture(in, in.size());
    BorvImgEnhUtils::ProcessContrast(image, level);
    QCOMPARE(Show(PixelsOf(image)), Show(out));
}

void tst_ImgEnhance::hsiRoundTrip_data()
{
    QTest::addColumn<Pixels>("in");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("i");
    QTest::addColumn<Pixels>("back");
    // Green equal to blue below red gives hue 0: such colours come back grey at their intensity.
    QTest::newRow("red") << Rgb({{255, 0, 0}}) << 0.0 << 1.0 << 1 / 3.0 << Rgb({{85, 85, 85}});
    // Intensity is 320 / 765 and saturation 1 - 3 * 60 / 320 = 0.4375. The way back ignores that
    // saturation at hue 0 and writes 320 / 3, cut to 106, in all channels.
    QTest::newRow("muted red") << Rgb({{200, 60, 60}}) << 0.0 << 0.4375 << 0.41830065359477125 << Rgb({{106, 106, 106}});
    // Hue is in radians, so green sits at a third of a full turn. The result is off by one in two
    // channels because fractions are cut, and the rows record this loss exactly.
    QTest::newRow("green") << Rgb({{0, 255, 0}}) << 2.0943951023931957 << 1.0 << 1 / 3.0 << Rgb({{0, 254, 1}});
    QTest::newRow("blue") << Rgb({{0, 0, 255}}) << 4.188790197606805 << 1.0 << 1 / 3.0 << Rgb({{0, 0, 255}});
    QTest::newRow("orange") << Rgb({{200, 100, 50}}) << 0.3334731722518325 << 0.5714285714285714
                            << 0.45751633986928103 << Rgb({{199, 101, 50}});
    QTest::newRow("sky") << Rgb({{50, 100, 200}}) << 3.855317025354973 << 0.5714285714285714
                         << 0.45751633986928103 << Rgb({{50, 100, 200}});
    QTest::newRow("grey") << Rgb({{128, 128, 128}}) << 0.0 << 0.0 << 0.5019607843137255 << Rgb({{128, 128, 128}});
    QTest::newRow("black") << Rgb({{0, 0, 0}}) << 0.0 << 0.0 << 0.0 << Rgb({{0, 0, 0}});
}

void tst_ImgEnhance::hsiRoundTrip()
{
    QFETCH(Pixels, in);
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, i);
    QFETCH(Pixels, back);
    QImage image = Picture(in, 1);
    // Values that no conversion yields, so an element left unwritten would show up in the
    // comparisons.
    double hsi[3] = {-1, -1, -1};
    BorvImgEnhUtils::RGB2HSI(image.bits(), hsi);
    QCOMPARE(hsi[0], h);
    QCOMPARE(hsi[1], s);
    QCOMPARE(hsi[2], i);
    BorvImgEnhUtils::HSI2RGB(hsi, image.bits());
    QCOMPARE(Show(PixelsOf(image)), Show(back));
}

void tst_ImgEnhance::hsiNullPointers()
{
    double hsi[3] = {1, 2, 3};
    BorvImgEnhUtils::RGB2HSI(nullptr, hsi);
    QCOMPARE(hsi[0], 1.0);
    unsigned char pixel[4] = {1, 2, 3, 4};
    BorvImgEnhUtils::HSI2RGB(nullptr, pixel);
    BorvImgEnhUtils::HSI2RGB(hsi, nullptr);
    QCOMPARE(pixel[0], 1);
    // A hue outside the three sectors leaves the pixel as it was.
    const double outside[3] = {7.0, 0.5, 0.5};
    BorvImgEnhUtils::HSI2RGB(outside, pixel);
    // Byte 2 is one of the colour bytes, so a write for the hue of 7.0, beyond a full turn of
    // about 6.28, would be noticed.
    QCOMPARE(pixel[2], 3);
}

void tst_ImgEnhance::saturation_data()
{
    QTest::addColumn<Pixels>("in");
    QTest::addColumn<int>("level");
    QTest::addColumn<Pixels>("out");
    // Each level shifts saturation by 1 / 30. Orange goes from 0.571 to 0.738, and its smallest
    // channel becomes 116.67 * (1 - 0.738) = 30.5, stored as 30.
    QTest::newRow("orange +5") << Rgb({{200, 100, 50}}) << 5 << Rgb({{224, 96, 30}});
    QTest::newRow("orange -5") << Rgb({{200, 100, 50}}) << -5 << Rgb({{175, 106, 69}});
    QTest::newRow("orange +2") << Rgb({{200, 100, 50}}) << 2 << Rgb({{209, 99, 42}});
    QTest::newRow("sky +5") << Rgb({{50, 100, 200}}) << 5 << Rgb({{30, 95, 225}});
    QTest::newRow("leaf -5") << Rgb({{30, 200, 90}}) << -5 << Rgb({{47, 178, 95}});
    QTest::newRow("dark blue +2") << Rgb({{10, 20, 30}}) << 2 << Rgb({{8, 20, 32}});
    QTest::newRow("yellow -5") << Rgb({{255, 255, 0}}) << -5 << Rgb({{240, 242, 28}});
    // The raised saturation would be 0.167, but grey has hue 0 and is written back as grey, so no
    // colour cast appears.
    QTest::newRow("grey stays grey") << Rgb({{128, 128, 128}}) << 5 << Rgb({{128, 128, 128}});
    QTest::newRow("green equals blue turns grey") << Rgb({{200, 60, 60}}) << 5 << Rgb({{106, 106, 106}});
}

void tst_ImgEnhance::saturation()
{
    QFETCH(Pixels, in);
    QFETCH(int, level);
    QFETCH(Pixels, out);
    QImage image = Picture(in, in.size());
    BorvImgEnhUtils::ProcessSaturation(image, level);
    QCOMPARE(Show(PixelsOf(image)), Show(out));
}

void tst_ImgEnhance::saturationMatchesHsiFormulas()
{
    // Every fifth value of each channel: the stage's tables against RGB2HSI and HSI2RGB per pixel.
    Pixels colours;
    for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; b += 5) {
                colours << (qRgb(r, g, b) & 0xffffff);
            }
        }
    }
    // 52 values per channel give 140608 colours, which fill 2704 rows of 52 exactly.
    const QImage source = Picture(colours, 52);
    for (int level = -5; level <= 5; ++level) {
        if (level == 0) {
            continue;  // the stage leaves the picture alone; the lossy round trip would not
        }
        QImage stage = source.copy();
        BorvImgEnhUtils::ProcessSaturation(stage, level);
        QImage formulas = source.copy();
        for (int y = 0; y < formulas.height(); ++y) {
            uchar *p = formulas.scanLine(y);
            for (int x = 0; x < formulas.width(); ++x, p += 4) {
                double hsi[3];
                BorvImgEnhUtils::RGB2HSI(p, hsi);
                // Saturation has to be clamped before the way back: a grey at -5 would otherwise
                // enter with -0.167, and a pure colour at 5 with 1.167.
                hsi[1] = std::min(1.0, std::max(0.0, hsi[1] + level / 30.0));
                BorvImgEnhUtils::HSI2RGB(hsi, p);
            }
        }
        // Whole pictures are compared without tolerance, so a change in rounding on either side
        // fails the level.
        QVERIFY2(stage == formulas, qPrintable(QStringLiteral("level %1").arg(level)));
    }
}

void tst_ImgEnhance::sharpnessKernel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("element");
    QTest::addColumn<double>("centre");
    QTest::newRow("5: classic sharpen") << 5 << -1.0 << 9.0;
    QTest::newRow("1") << 1 << -0.2 << 2.6;
    // Positive levels give neighbours of -level / 5, negative ones -level / 27, and the centre is
    // 1 minus eight times that. At -3 all nine elements are therefore 1 / 9.
    QTest::newRow("-3: mean") << -3 << 1 / 9.0 << 1 - 8 / 9.0;
    QTest::newRow("-5: negative centre") << -5 << 5 / 27.0 << 1 - 8 * (5 / 27.0);
}

void tst_ImgEnhance::sharpnessKernel()
{
    QFETCH(int, level);
    QFETCH(double, element);
    QFETCH(double, centre);
    // Starts with the wrong size and a stray value to show that the generator replaces whatever
    // the caller passes in.
    std::vector<std::vector<double>> kernel(1, std::vector<double>(1, 42));
    BorvImgEnhUtils::GenerateSharpnessFilter(level, kernel);
    QCOMPARE(kernel.size(), size_t(3));
    double sum = 0;
    for (int j = 0; j < 3; ++j) {
        QCOMPARE(kernel[j].size(), size_t(3));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(kernel[j][i], (i == 1 && j == 1) ? centre : element);
            sum += kernel[j][i];
        }
    }
    // A sum of 1 keeps the brightness of even areas, which is why the middle pixel stays 90 in the
    // uniform rows of the sharpness test.
    QVERIFY(qAbs(sum - 1) < 1e-12);
    BorvImgEnhUtils::GenerateSharpnessFilter(0, kernel);
    // Level 0 yields an empty kernel, not an identity one, so a caller must not index it without
    // checking.
    QVERIFY(kernel.empty());
}

void tst_ImgEnhance::sharpness_data()
{
    QTest::addColumn<Pixels>("in");
    QTest::addColumn<int>("level");
    QTest::addColumn<Pixels>("out");
    const Pixels uniform = Rgb({{90, 90, 90}, {90, 90, 90}, {90, 90, 90}, {90, 90, 90}, {90, 90, 90},
                                {90, 90, 90}, {90, 90, 90}, {90, 90, 90}, {90, 90, 90}});
    // Missing neighbours contribute nothing: sharpening brightens the border, blurring darkens it.
    QTest::newRow("uniform 5") << uniform << 5
                               << Rgb({{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {90, 90, 90},
                                       {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}});
    // A corner has three neighbours: 2.6 - 3 * 0.2 = 2, hence 180. An edge pixel has five: 2.6 - 1
    // = 1.6, hence 144.
    QTest::newRow("uniform 1") << uniform << 1
                               << Rgb({{180, 180, 180}, {144, 144, 144}, {180, 180, 180}, {144, 144, 144}, {90, 90, 90},
                                       {144, 144, 144}, {180, 180, 180}, {144, 144, 144}, {180, 180, 180}});
    QTest::newRow("uniform -3") << uniform << -3
                                << Rgb({{40, 40, 40}, {60, 60, 60}, {40, 40, 40}, {60, 60, 60}, {90, 90, 90},
                                        {60, 60, 60}, {40, 40, 40}, {60, 60, 60}, {40, 40, 40}});
    // An edge pixel should have the channel sum 120, but rounding in the floating-point additions
    // leaves one of the four just below it. Cut to 119, a third is 39. Adding the kernel terms in
    // another order can move or remove this 39.
    QTest::newRow("uniform -5") << uniform << -5
                                << Rgb({{6, 6, 6}, {40, 40, 40}, {6, 6, 6}, {40, 40, 40}, {90, 90, 90}, {39, 39, 39},
                                        {6, 6, 6}, {40, 40, 40}, {6, 6, 6}});
    const Pixels mixed = Rgb({{10, 20, 30}, {200, 100, 50}, {0, 0, 0}, {60, 60, 60}, {250, 10, 10}, {30, 200, 90},
                              {128, 128, 128}, {5, 5, 5}, {255, 255, 255}});
    QTest::newRow("mixed 2") << mixed << 2
                             << Rgb({{0, 0, 0}, {255, 255, 162}, {0, 0, 0}, {108, 108, 108}, {255, 11, 11},
                                     {73, 255, 219}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}});
    // The kernel works on channel sums read from the untouched input. For the second pixel, 350 *
    // 0.4074 + 830 * 0.0741 = 204.07, cut to 204, and 204 / 350 scales 200, 100, 50 to 116, 58,
    // 29. Reading the already blurred first pixel instead would give 117.
    QTest::newRow("mixed -2") << mixed << -2
                              << Rgb({{13, 27, 41}, {116, 58, 29}, {23, 23, 23}, {51, 51, 51}, {243, 9, 9},
                                      {21, 146, 65}, {63, 63, 63}, {49, 49, 49}, {118, 118, 118}});
}

void tst_ImgEnhance::sharpness()
{
    QFETCH(Pixels, in);
    QFETCH(int, level);
    QFETCH(Pixels, out);
    QImage image = Picture(in, 3);
    BorvImgEnhUtils::ProcessSharpness(image, level);
    QCOMPARE(Show(PixelsOf(image)), Show(out));
}

void tst_ImgEnhance::stageSharesPictureWhenNeutral()
{
    VideoFrameQt in;
    in.m_image = Picture(Rgb({{1, 2, 3}, {4, 5, 6}}), 2);
    in.m_pts = 1234;
    in.m_sessionId = 7;
    in.m_valid = true;
    VideoFrameQt out;
    BorvImgEnhParam param;
    QVERIFY(!BorvImgEnhUtils::IsEnhancementNeeded(param));
    BorvImgEnhUtils::ProcessImage(out, in, param);
    // Equal addresses prove that the buffer is shared. constBits is needed, as bits would detach
    // the picture and make the addresses differ.
    QCOMPARE(out.m_image.constBits(), in.m_image.constBits());
    QCOMPARE(out.m_pts, qint64(1234));
    QCOMPARE(out.m_sessionId, 7);
    QVERIFY(out.m_valid);
}

void tst_ImgEnhance::stageCopiesAndAppliesInOrder()
{
    VideoFrameQt in;
    in.m_image = Picture(Rgb({{40, 40, 40}, {200, 200, 200}}), 2);
    // A deep copy, so that writing into the input's buffer could not change the reference as well.
    const QImage original = in.m_image.copy();
    BorvImgEnhParam param;
    param.SetBrightness(1);
    param.SetContrast(5);
    QVERIFY(BorvImgEnhUtils::IsEnhancementNeeded(param));
    VideoFrameQt out;
    BorvImgEnhUtils::ProcessImage(out, in, param);
    QVERIFY(out.m_image.constBits() != in.m_image.constBits());
    QCOMPARE(in.m_image, original);
    // Brightness first (40 -> 51, 200 -> 211, mean 131), then contrast at 1.625.
    QImage expected = original.copy();
    BorvImgEnhUtils::ProcessBrightness(expected, 1);
    QCOMPARE(Show(PixelsOf(expected)), Show(Rgb({{51, 51, 51}, {211, 211, 211}})));
    // The order shows in the dark pixel: brightness first ends at 1, whereas contrast first would
    // clamp 40 to 0 and then lift it to 11.
    BorvImgEnhUtils::ProcessContrast(expected, 5);
    QCOMPARE(out.m_image, expected);
}

void tst_ImgEnhance::otherDepthIsLeftAlone()
{
    // One byte per pixel: a stage stepping four bytes at a time would misread these rows, so each
    // must return without touching them.
    QImage gray(4, 2, QImage::Format_Grayscale8);
    gray.fill(100);
    const QImage before = gray.copy();
    BorvImgEnhUtils::ProcessBrightness(gray, 5);
    BorvImgEnhUtils::ProcessContrast(gray, 5);
    BorvImgEnhUtils::ProcessSaturation(gray, 5);
    BorvImgEnhUtils::ProcessSharpness(gray, 5);
    QCOMPARE(gray, before);
    QImage empty;
    // A null picture has no pixels to average, so contrast must cope with a count of zero.
    BorvImgEnhUtils::ProcessContrast(empty, 3);
    QVERIFY(empty.isNull());
}

// QImage needs no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_ImgEnhance)
#include "tst_ImgEnhance.moc"
