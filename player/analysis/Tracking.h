#pragma once
// The blob tracker of the object detectors: follows objects from frame to frame at full frame
// resolution with a colour particle filter. Every blob has an HSV colour histogram, a share of
// the 100 particles (which move by a second-order random walk) and a path of centre points.
// The detectors hand in candidate boxes (new objects) and the current frame's detection boxes
// (confirmations), call ProcessTracking once per analysed frame and read one BlobResult per
// tracked blob from the result.
//
// Each tracker owns its random generator and the spare normal value of the polar method, so
// trackers on different pool threads share nothing; a test seeds it.

#include <QPoint>
#include <QtGlobal>
#include <QRect>

#include <array>
#include <list>
#include <random>
#include <vector>

class QImage;
class VideoFrameQt;
struct sDetectResult;

class Tracking
{
public:
    static constexpr int kTotalParticles = 100;
    static constexpr int kHistBins = 55;

    struct Histogram
    {
        std::array<float, kHistBins> bins{};
        int n = 0;
    };

    struct PointData
    {
        QPoint point;
        qint64 time = 0;
    };

    // Uniform and normal random values of one tracker.
    class Random
    {
    public:
        explicit Random(unsigned seed = std::mt19937::default_seed) : m_engine(seed) {}
        void Seed(unsigned seed)
        {
            m_engine.seed(seed);
            m_hasSpare = false;
        }
        // 0..32767.
        int Next() { return static_cast<int>(m_engine() & 0x7fff); }
        // The polar method; every second value is the spare of the previous draw.
        float NormDist(float mean, float std);

    private:
        std::mt19937 m_engine;
        bool m_hasSpare = false;
        double m_spare = 0;
    };

    struct Particle
    {
        float x = 0, y = 0, scale = 1;
        float prevX = 0, prevY = 0, prevScale = 1;
        float originX = 0, originY = 0;
        int width = 0, height = 0;
        Histogram hist;
        float weight = 0;
        void Transition(int frameWidth, int frameHeight, Random &random);
    };

    struct Blob
    {
        Blob(const QRect &rect, qint64 time, Random &random);
        Blob(const QRect &rect, qint64 time, const std::list<PointData> &path, Random &random);

        int firstParticle = 0;
        int lastParticle = -1;
        int missedFrames = 0;
        float weightSum = 0;
        unsigned char colour[3] = {0, 0, 0};  // red, green, blue
        qint64 startTime = 0;
        QRect rect;
        Histogram hist;
        std::list<QRect> matchedDetections;
        std::list<PointData> path;
    };

    Tracking();
    ~Tracking();

    int Init(int width, int height, int pathWindowS, bool useDetections, bool splitBlobs);
    void Free();
    void AddInitBlob(const QRect &rect);
    void AddInitBlobs(const std::list<QRect> &rects);
    void AddReferBlob(const QRect &rect);
    void AddReferBlobs(const std::list<QRect> &rects);
    void ProcessTracking(const VideoFrameQt &frame, sDetectResult *result);
    float NormalizeWeights(int first, int last);

    void SeedRandom(unsigned seed) { m_random.Seed(seed); }
    const std::list<Blob> &GetBlobs() const { return m_blobs; }
    const std::vector<Particle> &GetParticles() const { return m_particles; }
    int GetBlobCount() const { return m_blobCount; }

    // Helpers, public for the tests.
    static int HistBin(float hue, float saturation, float value);
    static float HistoDistSq(const Histogram &a, const Histogram &b);
    // Whether two boxes share at least one pixel.
    static bool Overlaps(const QRect &a, const QRect &b);

private:
    // The histogram bin of pixel (x, y) of the frame being tracked.
    int PixelBin(int x, int y) const;
    void CalcHist(const QRect &rect, Histogram &hist) const;
    float Likelihood(int cy, int cx, int w, int h, const Histogram &model) const;
    void InitDistribution(const Blob &blob, int first, int last);
    void CalcBlobsIdx();
    void PredictBlobs();
    bool CalcBlobAvgRegion(const Blob &blob, QRect &box) const;
    void ProcessBlobs();
    void PreProcessBlobs();
    void CalculateBlobs(sDetectResult *result);
    QRect ClampToFrame(const QRect &rect) const;
    bool OverlapsTracked(const QRect &rect) const;

    bool m_useDetections = false;
    bool m_splitBlobs = false;
    int m_blobCount = 0;
    int m_prevBlobCount = 0;
    int m_newBlobCount = 0;
    int m_totalParticles = kTotalParticles;
    int m_pathWindowS = 0;
    int m_width = 0;
    int m_height = 0;
    qint64 m_nowMs = 0;
    // The frame being tracked (during ProcessTracking) and, per pixel, its histogram bin, made
    // when first read (the histograms sample every tenth pixel of their boxes) and the frame's
    // serial it was made for.
    const QImage *m_image = nullptr;
    const uchar *m_imageBits = nullptr;
    qsizetype m_imageStride = 0;
    quint32 m_frameSerial = 0;
    mutable std::vector<unsigned char> m_bins;
    mutable std::vector<quint32> m_binFrames;
    std::list<QRect> m_initRects;
    std::list<QRect> m_referRects;
    std::list<Blob> m_blobs;
    std::list<Blob> m_newBlobs;
    std::vector<Particle> m_particles;
    Random m_random;
};
