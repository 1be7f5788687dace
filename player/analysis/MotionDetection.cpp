/*
 * Compares each frame with a background made of the most frequent value per pixel and channel over
 * the recent history, once for colour and once for Sobel edges. The first frames only fill
 * m_frames and m_edges; then GenerateBg counts the full history, and later frames let UpdateBg
 * swap one image out and one in. The two lists move in step, and between calls they hold one image
 * more than the histograms have counted. MotionDetect marks differing zone cells, joins them into
 * boxes and reports these in frame pixels. A change of picture size discards lists and backgrounds
 * together.
 */
#include "player/analysis/MotionDetection.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "media/VideoFrameQt.h"
#include "player/analysis/sDetectResult.h"
#include "player/imgproc/BorvImgUtils.h"

namespace MotionDetectionLocal {

// The colour test: every channel changed by more than t1, or the channels changed unevenly by
// more than t2. Pixels are RGB32 (blue, green, red bytes).
bool ColourChanged(const uchar *a, const uchar *b, int t1, int t2)
{
    const int d0 = std::abs(a[0] - b[0]);
    const int d1 = std::abs(a[1] - b[1]);
    const int d2 = std::abs(a[2] - b[2]);
    const int lo = std::min(d0, std::min(d1, d2));
    const int hi = std::max(d0, std::max(d1, d2));
    // With t1 = 30 and t2 = 25, differences of 35, 38, 40 pass by the first test and 5, 6, 32 by
    // the second (spread 27). Differences of 28, 29, 30 fail both, so a moderate, even change of
    // brightness is not taken for motion.
    return lo > t1 || hi - lo > t2;
}

const uchar *PixelAt(const QImage &image, int x, int y)
{
    // Four bytes per pixel and no range check: the caller makes sure that x and y lie inside a
    // 32-bit image.
    return image.constScanLine(y) + x * 4;
}

}  // namespace MotionDetectionLocal

MotionDetection::sBgData::sBgData(int w, int h) : width(w), height(h)
{
    // A negative size counts as zero and leaves the tables empty.
    const size_t pixels = static_cast<size_t>(std::max(0, w)) * std::max(0, h);
    for (int c = 0; c < 3; ++c) {
        std::array<int, kBins> empty;
        empty.fill(0);
        hist[c].assign(pixels, empty);
        modeCount[c].assign(pixels, 0);
        mode[c].assign(pixels, 0);
    }
}

const std::array<int, MotionDetection::kBins> &MotionDetection::sBgData::BinValue()
{
    static const std::array<int, kBins> values = [] {
        std::array<int, kBins> v{};
        for (int k = 0; k < kBins; ++k) {
            // The value is the middle of the bin's 20 wide range: bin 12 covers 120 to 139 and
            // stands for 130. The cap keeps the last bin within a byte.
            v[k] = std::min(10 * (k + 1), 255);
        }
        return v;
    }();
    return values;
}

const std::array<int, 256> &MotionDetection::sBgData::EvenBin()
{
    static const std::array<int, 256> bins = [] {
        std::array<int, 256> b{};
        for (int v = 0; v < 256; ++v) {
            // Even bins start at multiples of 20, odd bins 10 later, so the two sets overlap by
            // half and a value flickering around the border of one bin stays inside a bin of the
            // other set. For 137 this gives bin 12 (120 to 139), and OddBin gives 13 (130 to 149).
            b[v] = 2 * (v / 20);
        }
        return b;
    }();
    return bins;
}

const std::array<int, 256> &MotionDetection::sBgData::OddBin()
{
    static const std::array<int, 256> bins = [] {
        std::array<int, 256> b{};
        for (int v = 0; v < 256; ++v) {
            // Values below 10 lie before the first odd bin and get -1, which callers must test
            // before indexing. The largest index is 25, for 250 to 255, so kBins has to be at
            // least 26.
            b[v] = v % 20 >= 10 ? 2 * (v / 20) + 1 : 2 * (v / 20) - 1;
        }
        return b;
    }();
    return bins;
}

MotionDetection::MotionDetection()
{
    m_maxAnaWidth = kMaxAnaWidth;
    m_maxAnaHeight = kMaxAnaHeight;
}

MotionDetection::~MotionDetection()
{
    CleanBg();
}

int MotionDetection::Init(int width, int height, EDetectSensitivity sensitivity, int interval)
{
    Detection::Init(width, height, sensitivity, interval);
    SetInterval(interval);
    CleanBg();
    return 1;
}

int MotionDetection::Free()
{
    CleanBg();
    return 1;
}

void MotionDetection::SetInterval(int seconds)
{
    m_interval = seconds;
    // The history has the same number of frames whatever the interval.
    m_historyLength = kHistoryLength;
}

void MotionDetection::CleanBg()
{
    m_frames.clear();
    m_edges.clear();
    m_colourBg.reset();
    m_edgeBg.reset();
}

void MotionDetection::CleanBgData(sBgData *bg)
{
    if (bg == nullptr) {
        return;
    }
    // Clears the counts only; GenerateBg then rewrites mode and modeCount for every pixel.
    for (int c = 0; c < 3; ++c) {
        for (auto &bins : bg->hist[c]) {
            bins.fill(0);
        }
    }
}

void MotionDetection::PaintChannel(sBgData *bg, int x, int y, int channel)
{
    const int i = bg->Index(x, y);
    // Keeps the background picture in line with the mode table. The image must already be
    // allocated at the size of the tables.
    bg->image.scanLine(y)[x * 4 + channel] = static_cast<uchar>(sBgData::BinValue()[bg->mode[channel][i]]);
}

int MotionDetection::ProcessFrame(const VideoFrameQt &frame, sDetectResult *result)
{
    if (frame.m_image.isNull() || result == nullptr) {
        return 0;
    }
    ClearResultList(*result);
    if (!CheckAndSetImageSize(frame.m_image)) {
        // Histograms and stored images are tied to one size, so they are dropped before the new
        // size is used.
        CleanBg();
    }
    const QImage analysis = GetDownsampledImage(frame.m_image);
    if (analysis.isNull()) {
        return 0;
    }
    if (!m_colourBg) {
        m_colourBg = std::make_unique<sBgData>(m_anaWidth, m_anaHeight);
    }
    if (!m_edgeBg) {
        m_edgeBg = std::make_unique<sBgData>(m_anaWidth, m_anaHeight);
    }
    const QImage edge = BorvImgUtils::SobelProcess(analysis);
    const int history = m_historyLength;
    if (static_cast<int>(m_frames.size()) < history) {
        // Each early frame is stored several times to shorten the warm-up. A history of 10 fills
        // with 3, 3, 3 and 1 copies, so the fifth frame is the first to be analysed. QImage shares
        // its pixels, so the copies cost little memory.
        const int repeats = std::max(1, history / 3);
        for (int i = 0; i < repeats && static_cast<int>(m_frames.size()) < history; ++i) {
            m_frames.push_back(analysis);
            m_edges.push_back(edge);
        }
        return 1;
    }
    // True only once after a warm-up: the push below leaves one image more than the history, and
    // from then on the other branch brings the list back to its length with pop_front.
    if (static_cast<int>(m_frames.size()) == history) {
        GenerateBg(m_colourBg.get(), m_frames);
        GenerateBg(m_edgeBg.get(), m_edges);
    } else {
        // Must run before pop_front, because the front image is the one whose counts are taken out
        // again.
        UpdateBg(m_colourBg.get(), m_frames);
        m_frames.pop_front();
        UpdateBg(m_edgeBg.get(), m_edges);
        m_edges.pop_front();
    }
    // Stored after the histograms were updated, so the frame is compared with a background it has
    // not contributed to. The next call counts it as the entering image.
    m_frames.push_back(analysis);
    m_edges.push_back(edge);
    MotionDetect(analysis, edge, result);
    return 1;
}

void MotionDetection::GenerateBg(sBgData *bg, const std::list<QImage> &images) const
{
    if (bg == nullptr) {
        return;
    }
    bg->image = QImage(bg->width, bg->height, QImage::Format_RGB32);
    bg->image.fill(0);
    CleanBgData(bg);
    const auto &even = sBgData::EvenBin();
    const auto &odd = sBgData::OddBin();
    int taken = 0;
    for (const QImage &image : images) {
        if (taken++ >= m_historyLength) {
            break;
        }
        // An image of another size would be read beyond its rows, so it is left out of the counts.
        if (image.width() != bg->width || image.height() != bg->height) {
            continue;
        }
        for (int y = 0; y < bg->height; ++y) {
            const uchar *p = image.constScanLine(y);
            for (int x = 0; x < bg->width; ++x, p += 4) {
                const int i = bg->Index(x, y);
                for (int c = 0; c < 3; ++c) {
                    ++bg->hist[c][i][even[p[c]]];
                    if (odd[p[c]] >= 0) {
                        ++bg->hist[c][i][odd[p[c]]];
                    }
                }
            }
        }
    }
    for (int y = 0; y < bg->height; ++y) {
        for (int x = 0; x < bg->width; ++x) {
            const int i = bg->Index(x, y);
            for (int c = 0; c < 3; ++c) {
                int best = 0;
                for (int k = 1; k < kBins; ++k) {
                    // The strict comparison lets the lowest bin win a tie, for instance bin 12
                    // over bin 13 when all samples lie between 130 and 139.
                    if (bg->hist[c][i][k] > bg->hist[c][i][best]) {
                        best = k;
                    }
                }
                bg->mode[c][i] = best;
                bg->modeCount[c][i] = bg->hist[c][i][best];
                PaintChannel(bg, x, y, c);
            }
        }
    }
}

void MotionDetection::UpdateBg(sBgData *bg, const std::list<QImage> &images) const
{
    if (bg == nullptr || images.size() < 2 || bg->image.isNull()) {
        return;
    }
    const QImage &leaving = images.front();
    const QImage &entering = images.back();
    if (leaving.size() != QSize(bg->width, bg->height) || entering.size() != leaving.size()) {
        return;
    }
    const auto &even = sBgData::EvenBin();
    const auto &odd = sBgData::OddBin();
    for (int y = 0; y < bg->height; ++y) {
        const uchar *p = leaving.constScanLine(y);
        for (int x = 0; x < bg->width; ++x, p += 4) {
            const int i = bg->Index(x, y);
            for (int c = 0; c < 3; ++c) {
                auto &hist = bg->hist[c][i];
                const int e = even[p[c]];
                const int o = odd[p[c]];
                // The same tables were used when this image was counted, so the decrements undo
                // exactly what it added.
                --hist[e];
                if (o >= 0) {
                    --hist[o];
                }
                // The bin in use lost nothing here, so its stored count still holds while other
                // bins can only have fallen.
                if (bg->mode[c][i] != e && bg->mode[c][i] != o) {
                    continue;
                }
                bg->mode[c][i] = e;
                bg->modeCount[c][i] = hist[e];
                for (int k = 0; k < kBins; ++k) {
                    if (hist[k] > bg->modeCount[c][i]) {
                        bg->mode[c][i] = k;
                        bg->modeCount[c][i] = hist[k];
                        PaintChannel(bg, x, y, c);
                        break;
                    }
                }
            }
        }
    }
    for (int y = 0; y < bg->height; ++y) {
        const uchar *p = entering.constScanLine(y);
        for (int x = 0; x < bg->width; ++x, p += 4) {
            const int i = bg->Index(x, y);
            for (int c = 0; c < 3; ++c) {
                auto &hist = bg->hist[c][i];
                const int e = even[p[c]];
                const int o = odd[p[c]];
                ++hist[e];
                if (o >= 0) {
                    ++hist[o];
                }
                if (bg->mode[c][i] != e && hist[e] > bg->modeCount[c][i]) {
                    bg->mode[c][i] = e;
                    bg->modeCount[c][i] = hist[e];
                    PaintChannel(bg, x, y, c);
                }
            }
        }
    }
}

void MotionDetection::MotionDetect(const QImage &current, const QImage &edge, sDetectResult *result) const
{
    using namespace MotionDetectionLocal;
    if (result == nullptr) {
        return;
    }
    // Emptied before the checks below, so an early return reports no motion instead of old boxes.
    result->objectRects.clear();
    result->auxListA.clear();
    result->auxListB.clear();
    const int w = m_anaWidth;
    const int h = m_anaHeight;
    // The loops below index pixels and cells without checks, so both pictures, both backgrounds
    // and the grid, which is addressed as [x][y], must agree on the size.
    if (!m_colourBg || !m_edgeBg || current.size() != QSize(w, h) || edge.size() != QSize(w, h) ||
        m_colourBg->image.size() != QSize(w, h) || m_edgeBg->image.size() != QSize(w, h) ||
        static_cast<int>(m_grid.size()) != w || (w > 0 && static_cast<int>(m_grid.front().size()) != h)) {
        return;
    }
    int t1 = 0;
    int t2 = 0;
    switch (m_sensitivity) {
        case 0: t1 = 40; t2 = 40; break;
        case 1: t1 = 30; t2 = 25; break;
        case 2: t1 = 20; t2 = 10; break;
        // Any other sensitivity keeps both thresholds at 0, so the smallest difference counts.
        default: break;
    }
    const QImage &colourBg = m_colourBg->image;
    const QImage &edgeBg = m_edgeBg->image;
    std::vector<std::vector<int>> mask(w, std::vector<int>(h, 0));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (m_grid[x][y] > 0 && ColourChanged(PixelAt(current, x, y), PixelAt(colourBg, x, y), t1, t2)) {
                mask[x][y] = 1;
            }
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // Second chance for cells the colour test left out: only the red byte of the edge
            // pictures is compared, against 75 when t2 is 25. Marks 1 and 2 are treated alike from
            // here on.
            if (m_grid[x][y] > 0 && mask[x][y] == 0 &&
                std::abs(PixelAt(edge, x, y)[2] - PixelAt(edgeBg, x, y)[2]) > 3 * t2) {
                mask[x][y] = 2;
            }
        }
    }

    // Connected components of the marked zone cells. A cell once reached (also by a dropped
    // component or by the growth below) is never taken again.
    std::vector<char> visited(static_cast<size_t>(w) * h, 0);
    // Visited cells are stored column by column (x * h + y); every access has to use this layout.
    auto reached = [&](int x, int y) { return visited[static_cast<size_t>(x) * h + y] != 0; };
    auto marked = [&](int x, int y) { return m_grid[x][y] > 0 && mask[x][y] > 0; };
    std::vector<QRect> boxes;
    std::vector<std::vector<std::pair<int, int>>> members;
    std::vector<std::pair<int, int>> component;
    QRect box;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (reached(x, y) || !marked(x, y)) {
                continue;
            }
            Grow(x, y, w, h, visited, marked, component, box);
            // A component of one cell is kept only where the grid value is 8 or less.
            if (component.size() < 2 && m_grid[x][y] > 8) {
                continue;
            }
            // Both lists are extended together, so index j means the same component in each.
            boxes.push_back(box);
            members.push_back(component);
        }
    }

    // Growth of every box by the edge cells near its border that changed by half the thresholds.
    for (size_t j = 0; j < boxes.size(); ++j) {
        QRect &grown = boxes[j];
        for (const auto &p : members[j]) {
            // Inner cells are skipped. The test uses the box as grown so far: once a cell at x = 8
            // has moved the left side from 10 to 8, members at x = 10 no longer count as being on
            // that side.
            if (p.first != grown.left() && p.first != grown.right() && p.second != grown.top() &&
                p.second != grown.bottom()) {
                continue;
            }
            // Only the original members are starting points, so a box gains at most two cells per
            // side.
            for (int dx = -2; dx <= 2; ++dx) {
                for (int dy = -2; dy <= 2; ++dy) {
                    const int nx = p.first + dx;
                    const int ny = p.second + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || m_grid[nx][ny] <= 0 || reached(nx, ny)) {
                        continue;
                    }
                    // Halves are rounded down: 30 and 25 become 15 and 12.
                    if (ColourChanged(PixelAt(edge, nx, ny), PixelAt(edgeBg, nx, ny), t1 / 2, t2 / 2)) {
                        // Claims the cell, so no other box can grow over it by this step.
                        visited[static_cast<size_t>(nx) * h + ny] = 1;
                        grown |= QRect(nx, ny, 1, 1);
                    }
                }
            }
        }
    }

    // Merging still works on analysis cells, so the gaps are in cells too; scaling to frame pixels
    // comes last.
    std::list<QRect> merged(boxes.begin(), boxes.end());
    MergeBoxes(merged, kMotionMergeGapX, kMotionMergeGapY);
    for (const QRect &box : merged) {
        result->objectRects.push_back(ToFramePixels(box));
    }
}
