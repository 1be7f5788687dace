#pragma once
// The slowly learned background of the object detectors (missing object, loitering, foreign
// object), on the analysis picture (RGB32): five warm-up frames each add a fifth of the picture
// to a black start, after which the background creeps one step per channel towards the picture
// once every few frames; objects the detector has reported long enough are copied in at once.

#include <QImage>
#include <QRect>

class ObjectBackground
{
public:
    static constexpr int kWarmUpFrames = 5;

    // Analysed frames in about 6 s: 60 for an interval of 0 s or less, else 6 / interval, at
    // least 1 (so that long intervals still wait one frame before they alarm or absorb).
    static int PersistFrames(int seconds) { return seconds <= 0 ? 60 : (seconds > 6 ? 1 : 6 / seconds); }

    // Starts learning anew on the next frame.
    void Restart() { m_frameCount = 0; }
    // While warming up: adds the frame to the background and answers true (the frame is used up).
    bool WarmUp(const QImage &analysis);
    // The creep after a frame: one step towards the picture once frameCount exceeds `limit`.
    void SlowUpdate(const QImage &analysis, int limit);
    // Copies the picture's pixels inside `box` (analysis pixels, inclusive) into the background.
    void Absorb(const QImage &analysis, const QRect &box);
    void Replace(const QImage &analysis) { m_image = analysis.copy(); }

    // Every channel of `background` one step (+1 or -1) towards `analysis`.
    static void UpdateBackground(QImage &background, const QImage &analysis);

    const QImage &Image() const { return m_image; }
    int FrameCount() const { return m_frameCount; }

private:
    QImage m_image;
    int m_frameCount = 0;
};
