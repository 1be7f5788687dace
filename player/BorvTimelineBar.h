#pragma once
// One bar of a vertical timeline: for one time range (seconds, the top pixel row is the minimum)
// it paints which stretches hold recordings and which hold events, as coloured bands. A span
// always covers whole rows across the bar's width, so the bar keeps one set of flags per pixel
// row (which kinds cover it, which were clipped to the continuous rows): adding, clipping and
// testing a span touch only its own rows, and painting costs one fill per run of rows of a kind
// however many spans were added; overlapping or touching spans merge. Rows past the bar's bottom
// are dropped; a bar without width keeps nothing. A caller redraws a range by Reset,
// SetMinMaxTime, the SetEventInfo calls (continuous spans before the spans clipped to them),
// SetOnlyDrawIntersect and update(). Paint order: background, continuous, alarm input, motion,
// the motion-and-input overlap (motion colour in the left half, input colour in the right), border.
// GUI thread only.

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <vector>

class QPainter;

enum EVENT_REC_TYPE : int
{
    EVENT_REC_NONE = 0,
    EVENT_REC_MD = 1,
    EVENT_REC_IO = 2,
    EVENT_REC_MD_IO = 3,
    EVENT_REC_CONT = 4,
};

class BorvTimelineBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTypeCount = 5;

    explicit BorvTimelineBar(QWidget *parent = nullptr);

    // min < max, else logged and the previous range kept (the span is never 0).
    void SetMinMaxTime(int min, int max);
    void Reset();
    void SetOnlyDrawIntersect(bool only) { m_onlyDrawIntersect = only; }
    // Adds the half-open span [start, end); with intersect, only its part over the continuous
    // region as it stands now (also into the intersect region).
    void SetEventInfo(EVENT_REC_TYPE type, int start, int end, bool intersect);
    bool IsIntersetectWithContinuesRegion(int start, int end) const;
    // The rows of a span: at least one, cut at the range's edges, full width.
    QRect GetDrawRect(int start, int end) const;

    int GetMinTime() const { return m_minTime; }
    int GetMaxTime() const { return m_maxTime; }
    bool IsOnlyDrawIntersect() const { return m_onlyDrawIntersect; }
    // The rows of a kind as rectangles of the bar's width.
    QRegion GetSpanRegion(EVENT_REC_TYPE type) const;
    QRegion GetIntersectRegion(EVENT_REC_TYPE type) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static bool ValidType(int type) { return type >= 0 && type < kTypeCount; }
    static quint16 SpanBit(int type) { return quint16(1u << type); }
    static quint16 IntersectBit(int type) { return quint16(1u << (kTypeCount + type)); }

    // The half-open rows [top, bottom) of a span as GetDrawRect has them.
    void SpanRows(int start, int end, int &top, int &bottom) const;
    // The same rows cut to the rows kept (the bar's height and the one below), growing the flags.
    void KeptRows(int start, int end, int &top, int &bottom);
    QRegion RegionOf(quint16 bits) const;
    // One fill per run of rows carrying any of the bits, over columns [left, left + width).
    void FillRuns(QPainter &painter, const QColor &color, quint16 bits, int left, int width) const;

    int m_minTime = 0;
    int m_maxTime = 1;
    int m_span = 1;
    bool m_onlyDrawIntersect = false;
    QColor m_bgColor;
    QColor m_colors[kTypeCount];
    // Per row: SpanBit of every kind that covers it, IntersectBit of every clipped kind.
    std::vector<quint16> m_rowBits;
};
