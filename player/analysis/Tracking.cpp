/*
 * Follows objects by colour: random particles around a blob are scored by how closely the
 * histogram of their box matches the blob's, and the best few give its new box. Boxes queued by
 * the Add methods wait for ProcessTracking, which may split blobs, then predicts, takes in the
 * queued boxes, drops lost blobs, shares out the particles again and writes the results. The
 * particles sit in one shared vector in which a blob owns an index range, so ranges changed by
 * CalcBlobsIdx must be refilled by InitDistribution before the next PredictBlobs.
 */
#include "player/analysis/Tracking.h"

#include <algorithm>
#include <cmath>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "media/VideoFrameQt.h"
#include "player/analysis/sDetectResult.h"

float Tracking::Random::NormDist(float mean, float std)
{
    // The spare is kept as a standard value (mean 0, deviation 1), so it can be scaled by this
    // call's mean and std even if the call that made it used others.
    if (m_hasSpare) {
        m_hasSpare = false;
        return static_cast<float>(mean + std * m_spare);
    }
    double u = 0;
    double v = 0;
    double s = 0;
    // Points outside the unit circle are drawn again, and so is s == 0, for which the logarithm
    // and the division below have no finite value.
    do {
        u = 2.0 * Next() / 32767.0 - 1.0;
        v = 2.0 * Next() / 32767.0 - 1.0;
        s = u * u + v * v;
    } while (s <= 0 || s >= 1);
    const double k = std::sqrt(-2.0 * std::log(s) / s);
    m_spare = u * k;
    m_hasSpare = true;
    return static_cast<float>(mean + std * v * k);
}

void Tracking::Particle::Transition(int frameWidth, int frameHeight, Random &random)
{
    const float nx = 2 * x - prevX + random.NormDist(0, 17);
    const float ny = 2 * y - prevY + random.NormDist(0, 17);
    const float ns = 2 * scale - prevScale + random.NormDist(0, 0.005f);
    prevX = x;
    prevY = y;
    prevScale = scale;
    scale = std::max(ns, 0.1f);
    x = std::max(0.0f, std::min(static_cast<float>(frameWidth - 1), nx));
    y = std::max(0.0f, std::min(static_cast<float>(frameHeight - 1), ny));
    weight = 0;
}

Tracking::Blob::Blob(const QRect &r, qint64 time, Random &random) : startTime(time), rect(r)
{
    for (unsigned char &c : colour) {
        // The remainder is 0 to 154, so a channel lies between 100 and 254 and the path colour is
        // never dark.
        c = static_cast<unsigned char>(random.Next() % 155 + 100);
    }
    path.push_back(PointData{r.center(), time});
}

Tracking::Blob::Blob(const QRect &r, qint64 time, const std::list<PointData> &inherited, Random &random)
    : Blob(r, time, random)
{
    // The delegated constructor has put the centre into the path already; the assignment discards
    // that point, so it is appended again behind the inherited ones. startTime is still the new
    // time, so the tracked time starts again although the path goes on.
    path = inherited;
    path.push_back(PointData{r.center(), time});
}

Tracking::Tracking() : m_particles(kTotalParticles) {}

Tracking::~Tracking() = default;

int Tracking::Init(int width, int height, int pathWindowS, bool useDetections, bool splitBlobs)
{
    m_blobCount = 0;
    m_prevBlobCount = 0;
    m_newBlobCount = 0;
    m_totalParticles = kTotalParticles;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_pathWindowS = pathWindowS;
    m_useDetections = useDetections;
    m_splitBlobs = splitBlobs;
    const size_t pixels = static_cast<size_t>(m_width) * m_height;
    m_bins.assign(pixels, 0);
    // Mark 0 means "no bin yet": ProcessTracking never works with serial 0, so the marks are stale
    // whatever value m_frameSerial has reached before this call.
    m_binFrames.assign(pixels, 0);
    Free();
    return 1;
}

void Tracking::Free()
{
    m_blobs.clear();
    m_newBlobs.clear();
    m_referRects.clear();
    m_initRects.clear();
}

void Tracking::AddInitBlob(const QRect &rect)
{
    // Both sides must exceed one hundredth of the frame: at 1920 x 1080 a box needs at least 20 x
    // 11 pixels, and a smaller one is dropped silently.
    if (rect.width() > 0.01 * m_width && rect.height() > 0.01 * m_height) {
        m_initRects.push_back(rect);
    }
}

void Tracking::AddInitBlobs(const std::list<QRect> &rects)
{
    for (const QRect &r : rects) {
        AddInitBlob(r);
    }
}

void Tracking::AddReferBlob(const QRect &rect)
{
    if (rect.width() > 0.01 * m_width && rect.height() > 0.01 * m_height) {
        m_referRects.push_back(rect);
    }
}

void Tracking::AddReferBlobs(const std::list<QRect> &rects)
{
    for (const QRect &r : rects) {
        AddReferBlob(r);
    }
}

int Tracking::HistBin(float hue, float saturation, float value)
{
    if (saturation < 0.1f || value < 0.2f) {
        return 50 + std::min(static_cast<int>(5 * value), 4);
    }
    return 5 * std::min(static_cast<int>(5 * saturation), 4) + std::min(static_cast<int>(0.01388f * hue), 4);
}

// One minus the Bhattacharyya coefficient: 0 for equal normalised histograms, 1 for those without
// a common bin. A histogram that was never filled has n 0 and counts as entirely different.
float Tracking::HistoDistSq(const Histogram &a, const Histogram &b)
{
    const int n = std::min(a.n, b.n);
    if (n <= 0) {
        return 1;
    }
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += std::sqrt(a.bins[i] * b.bins[i]);
    }
    return 1 - sum;
}

bool Tracking::Overlaps(const QRect &a, const QRect &b)
{
    const QRect &first = a.left() <= b.left() ? a : b;
    const QRect &second = a.left() <= b.left() ? b : a;
    const QRect &upper = a.top() <= b.top() ? a : b;
    const QRect &lower = a.top() <= b.top() ? b : a;
    // On each axis the box that starts first must reach past the start of the other: a box at left
    // 0 with width 10 overlaps one starting at 9, but not one starting at 10.
    return first.width() > second.left() - first.left() && upper.height() > lower.top() - upper.top();
}

QRect Tracking::ClampToFrame(const QRect &rect) const
{
    return rect & QRect(0, 0, m_width, m_height);
}

bool Tracking::OverlapsTracked(const QRect &rect) const
{
    for (const Blob &b : m_blobs) {
        if (Overlaps(rect, b.rect)) {
            return true;
        }
    }
    return false;
}

// Works out a pixel's bin once per frame and keeps it, because the boxes of neighbouring particles
// read many of the same pixels. The coordinates must lie inside the frame, as CalcHist ensures;
// they are not checked here.
int Tracking::PixelBin(int x, int y) const
{
    if (!m_image) {
        return HistBin(0, 0, 0);
    }
    const size_t i = static_cast<size_t>(y) * m_width + x;
    if (m_binFrames[i] == m_frameSerial) {
        return m_bins[i];
    }
    const QRgb pixel = reinterpret_cast<const QRgb *>(m_imageBits + y * m_imageStride)[x];
    const float r = qRed(pixel) / 255.0f;
    const float g = qGreen(pixel) / 255.0f;
    const float b = qBlue(pixel) / 255.0f;
    const float v = std::max(r, std::max(g, b));
    const float lo = std::min(r, std::min(g, b));
    float s = 0;
    float h = 0;
    if (v > 0) {
        s = (v - lo) / v;
        if (s > 0) {
            const float delta = v - lo;
            // The equality tests are exact because v is a copy of one of the three channels. Red
            // 0, green 128, blue 255 takes the last branch: about -0.5 + 4, or hue 210.
            if (r == v) {
                h = (g - b) / delta;
            } else if (g == v) {
                h = (b - r) / delta + 2;
            } else {
                h = (r - g) / delta + 4;
            }
            h *= 60;
            // Reds that lean towards blue come out negative and are turned round the circle, for
            // example -30 to 330.
            if (h < 0) {
                h += 360;
            }
        }
    }
    const int bin = HistBin(h, s, v);
    m_bins[i] = static_cast<unsigned char>(bin);
    m_binFrames[i] = m_frameSerial;
    return bin;
}

// Samples a grid that starts at the box's top left corner, so a 100 x 50 box inside the frame
// gives 10 x 5 = 50 samples. Dividing by the sample count makes boxes of different sizes
// comparable. A box without a pixel in the frame leaves the bins at 0, which HistoDistSq rates as
// distance 1.
void Tracking::CalcHist(const QRect &rect, Histogram &hist) const
{
    hist.bins.fill(0);
    hist.n = kHistBins;
    int samples = 0;
    for (int y = std::max(0, rect.top()); y <= rect.bottom() && y < m_height; y += 10) {
        for (int x = std::max(0, rect.left()); x <= rect.right() && x < m_width; x += 10) {
            hist.bins[PixelBin(x, y)] += 1;
            ++samples;
        }
    }
    if (samples > 0) {
        for (float &bin : hist.bins) {
            bin /= samples;
        }
    }
}

// Takes the centre as y before x. The score is 1 for a perfect match and falls steeply: distance
// 0.1 gives about 0.14, and distance 1 about 2e-9.
float Tracking::Likelihood(int cy, int cx, int w, int h, const Histogram &model) const
{
    const QRect box(QPoint(std::max(cx - w / 2, 0), std::max(cy - h / 2, 0)),
                    QPoint(std::min(cx + w / 2, m_width - 1), std::min(cy + h / 2, m_height - 1)));
    Histogram hist;
    CalcHist(box, hist);
    return std::exp(-20 * HistoDistSq(hist, model));
}

// Puts the whole range on the blob's centre. As the previous and current positions are equal, the
// next Transition has no movement to repeat and the noise alone spreads the particles.
void Tracking::InitDistribution(const Blob &blob, int first, int last)
{
    const QPoint centre = blob.rect.center();
    for (int i = std::max(0, first); i <= last && i < static_cast<int>(m_particles.size()); ++i) {
        Particle &p = m_particles[i];
        p.x = p.prevX = p.originX = centre.x();
        p.y = p.prevY = p.originY = centre.y();
        p.scale = p.prevScale = 1;
        p.width = blob.rect.width();
        p.height = blob.rect.height();
        p.hist = blob.hist;
        p.weight = 0;
    }
}

// Gives the blobs equal, adjoining ranges: with 3 blobs these are 0 to 32, 33 to 65 and 66 to 98,
// and particle 99 is idle. The old blobs come before the new ones, the order ProcessTracking later
// gives them when it joins the lists.
void Tracking::CalcBlobsIdx()
{
    const int k = m_blobCount > 0 ? m_totalParticles / m_blobCount : 0;
    int next = 0;
    for (std::list<Blob> *list : {&m_blobs, &m_newBlobs}) {
        for (Blob &b : *list) {
            b.firstParticle = next;
            b.lastParticle = next + k - 1;
            next += k;
        }
    }
}

// Returns the sum from before the division, which PredictBlobs keeps as the blob's overall match.
// With a sum of 0 the weights stay as they are.
float Tracking::NormalizeWeights(int first, int last)
{
    first = std::max(0, first);
    last = std::min(last, static_cast<int>(m_particles.size()) - 1);
    float sum = 0;
    for (int i = first; i <= last; ++i) {
        sum += m_particles[i].weight;
    }
    if (sum > 0) {
        for (int i = first; i <= last; ++i) {
            m_particles[i].weight /= sum;
        }
    }
    return sum;
}

void Tracking::PredictBlobs()
{
    for (auto it = m_blobs.begin(); it != m_blobs.end();) {
        Blob &b = *it;
        for (int i = std::max(0, b.firstParticle); i <= b.lastParticle && i < static_cast<int>(m_particles.size()); ++i) {
            Particle &p = m_particles[i];
            p.Transition(m_width, m_height, m_random);
            p.weight = Likelihood(qRound(p.y), qRound(p.x), qRound(p.scale * p.width), qRound(p.scale * p.height),
                                  p.hist);
        }
        b.weightSum = NormalizeWeights(b.firstParticle, b.lastParticle);
        QRect box;
        if (CalcBlobAvgRegion(b, box)) {
            // Counted up in advance; ProcessBlobs sets it back to 0 if a detection overlaps the
            // blob in this frame.
            b.missedFrames += 1;
            b.rect = box;
            ++it;
        } else {
            VTRY_LOG(LOG_CATEG_VIDEOOUT, LOG_LEVEL_WARNING, "Track Failed: weight lower than threshold.");
            it = m_blobs.erase(it);
        }
    }
}

bool Tracking::CalcBlobAvgRegion(const Blob &blob, QRect &box) const
{
    if (blob.weightSum <= 0) {
        return false;
    }
    // The weights are already divided by weightSum, so dividing the limit too means a raw
    // likelihood of 0.005: with a sum of 2 the limit is 0.0025.
    const float threshold = 0.005f / blob.weightSum;
    int picks[3] = {-1, -1, -1};
    int count = 0;
    float ceiling = 1.0f;
    // Each pass takes the highest weight strictly below the previous pick, so particles of equal
    // weight count once: 0.4, 0.4 and 0.2 give two picks.
    for (; count < 3; ++count) {
        int best = -1;
        for (int i = std::max(0, blob.firstParticle); i <= blob.lastParticle && i < static_cast<int>(m_particles.size());
             ++i) {
            const float w = m_particles[i].weight;
            if (w > threshold && w < ceiling && (best < 0 || w > m_particles[best].weight)) {
                best = i;
            }
        }
        if (best < 0) {
            break;
        }
        picks[count] = best;
        ceiling = m_particles[best].weight;
    }
    if (count == 0) {
        return false;
    }
    double sum = 0, x = 0, y = 0, scale = 0, width = 0, height = 0;
    for (int i = 0; i < count; ++i) {
        const Particle &p = m_particles[picks[i]];
        sum += p.weight;
        x += p.weight * p.x;
        y += p.weight * p.y;
        scale += p.weight * p.scale;
        width += p.weight * p.width;
        height += p.weight * p.height;
    }
    // The picks usually hold just a part of the total weight, so the averages are divided by their
    // own sum, which is above 0 once there is a pick.
    x /= sum;
    y /= sum;
    scale /= sum;
    width /= sum;
    height /= sum;
    const double hw = static_cast<int>(scale * width) * 0.5;
    const double hh = static_cast<int>(scale * height) * 0.5;
    auto clampX = [this](double v) { return static_cast<int>(std::max(0.0, std::min<double>(m_width - 1, v))); };
    auto clampY = [this](double v) { return static_cast<int>(std::max(0.0, std::min<double>(m_height - 1, v))); };
    box = QRect(QPoint(clampX(x - hw), clampY(y - hh)), QPoint(clampX(x + hw), clampY(y + hh)));
    return true;
}

void Tracking::ProcessBlobs()
{
    for (const QRect &r : m_initRects) {
        // A candidate on a tracked object is that object seen again and must not start a second
        // blob.
        if (OverlapsTracked(r)) {
            continue;
        }
        const QRect clamped = ClampToFrame(r);
        Blob blob(clamped, m_nowMs, m_random);
        CalcHist(clamped, blob.hist);
        m_newBlobs.push_back(blob);
    }
    for (const QRect &r : m_referRects) {
        for (Blob &b : m_blobs) {
            if (Overlaps(r, b.rect)) {
                b.missedFrames = 0;
                b.matchedDetections.push_back(r);
            }
        }
    }
}

// Splits a blob that covers two or more detections, such as two people who walked together and now
// part, into one new blob per detection. It has to run before ProcessBlobs, which would otherwise
// use the same detections as plain confirmations.
void Tracking::PreProcessBlobs()
{
    for (auto it = m_blobs.begin(); it != m_blobs.end();) {
        int overlapping = 0;
        for (const QRect &r : m_referRects) {
            if (Overlaps(r, it->rect) && ++overlapping >= 2) {
                break;
            }
        }
        if (overlapping < 2) {
            ++it;
            continue;
        }
        for (auto r = m_referRects.begin(); r != m_referRects.end();) {
            if (!Overlaps(*r, it->rect)) {
                ++r;
                continue;
            }
            const QRect clamped = ClampToFrame(*r);
            Blob blob(clamped, m_nowMs, it->path, m_random);
            CalcHist(clamped, blob.hist);
            m_newBlobs.push_back(blob);
            // A used detection is taken out so that it neither splits nor confirms another blob.
            r = m_referRects.erase(r);
        }
        it = m_blobs.erase(it);
    }
}

void Tracking::CalculateBlobs(sDetectResult *result)
{
    const qint64 windowMs = static_cast<qint64>(m_pathWindowS) * 1000;
    for (Blob &b : m_blobs) {
        if (m_useDetections) {
            // A detection must beat a likelihood of 0.001, a histogram distance below about 0.35,
            // to replace the predicted box; the best match wins.
            float best = 0.001f;
            for (const QRect &r : b.matchedDetections) {
                const QPoint c = r.center();
                const float likelihood = Likelihood(c.y(), c.x(), r.width(), r.height(), b.hist);
                if (likelihood > best) {
                    b.rect = ClampToFrame(r);
                    best = likelihood;
                }
            }
        }
        // The order matters: the detections above and the particles here use the histogram from
        // before this frame, and the next line then measures it anew on the final box.
        InitDistribution(b, b.firstParticle, b.lastParticle);
        CalcHist(b.rect, b.hist);
        b.path.push_back(PointData{b.rect.center(), m_nowMs});
        while (!b.path.empty() && m_nowMs - b.path.front().time > windowMs) {
            b.path.pop_front();
        }
        BlobResult blobResult;
        blobResult.trackedMs = m_nowMs - b.startTime;
        std::copy(std::begin(b.colour), std::end(b.colour), blobResult.pathColour);
        for (const PointData &p : b.path) {
            blobResult.path.push_back(p.point);
        }
        blobResult.reportRect = b.rect;
        result->blobs.push_back(blobResult);
    }
}

void Tracking::ProcessTracking(const VideoFrameQt &frame, sDetectResult *result)
{
    if (result == nullptr || frame.m_image.isNull()) {
        return;
    }
    // The planes are of the size given to Init; a frame of another size or depth is not read.
    if (frame.m_image.depth() != 32 || frame.m_image.width() < m_width || frame.m_image.height() < m_height) {
        return;
    }
    m_nowMs = frame.m_pts;
    // The pixels' bins of an earlier frame are stale from now (the serial comes back to a used
    // value only after 2^32 frames: the marks are cleared then).
    m_image = &frame.m_image;
    m_imageBits = frame.m_image.constBits();
    m_imageStride = frame.m_image.bytesPerLine();
    // Raising the serial makes the whole bin cache stale without touching it.
    if (++m_frameSerial == 0) {
        std::fill(m_binFrames.begin(), m_binFrames.end(), 0);
        m_frameSerial = 1;
    }
    if (m_splitBlobs && m_useDetections) {
        PreProcessBlobs();
    }
    PredictBlobs();
    ProcessBlobs();
    for (auto it = m_blobs.begin(); it != m_blobs.end();) {
        const QRect &r = it->rect;
        // A blob has left when its box lies wholly within the outer 4 percent on one side: at
        // width 1920, its right edge below 76.8 or its left edge above 1843.2.
        const bool left = r.right() < 0.04 * m_width || r.bottom() < 0.04 * m_height || r.left() > 0.96 * m_width ||
                          r.top() > 0.96 * m_height;
        // The count is raised before detections reset it, so a blob goes in its fifth frame in a
        // row without one.
        if ((it->missedFrames > 4 && m_useDetections) || left) {
            it = m_blobs.erase(it);
        } else {
            ++it;
        }
    }
    m_prevBlobCount = m_blobCount;
    m_newBlobCount = static_cast<int>(m_newBlobs.size());
    m_blobCount = static_cast<int>(m_blobs.size()) + m_newBlobCount;
    if (m_blobCount > 0) {
        CalcBlobsIdx();
    }
    // New blobs are still in their own list here, so they are first reported in the next frame.
    CalculateBlobs(result);
    for (Blob &b : m_newBlobs) {
        InitDistribution(b, b.firstParticle, b.lastParticle);
    }
    m_blobs.splice(m_blobs.end(), m_newBlobs);
    m_referRects.clear();
    m_initRects.clear();
    for (Blob &b : m_blobs) {
        b.matchedDetections.clear();
    }
    // The image belongs to the caller's frame, so the pointers must not outlive the call.
    m_image = nullptr;
    m_imageBits = nullptr;
}
