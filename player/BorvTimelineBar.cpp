/*
 * Turns time spans into pixel rows and records them as flag bits in m_rowBits, which the queries
 * and paintEvent then read back. SpanRows does the mapping for marking, testing and GetDrawRect
 * alike, so they agree on the rows of a span. The mapping uses the height and range at the moment
 * of the call: after a resize or a new range the old bits stay where they were until Reset and a
 * new round of SetEventInfo.
 */
#include "player/BorvTimelineBar.h"

#include <QPainter>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/JournalDefs.h"
#include "skin/Skin.h"

BorvTimelineBar::BorvTimelineBar(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    m_bgColor = skin->GetColor(SKIN_MODULE::BORV_TIMELINE_BAR, SKIN_BORV_TIMELINE_BAR::BG_COLOR);
    // Only these three kinds get a colour, since paintEvent fills with no others; the overlap
    // borrows the motion and input colours.
    m_colors[EVENT_REC_MD] = skin->GetColor(SKIN_MODULE::BORV_TIMELINE_BAR, SKIN_BORV_TIMELINE_BAR::MD_COLOR);
    m_colors[EVENT_REC_IO] = skin->GetColor(SKIN_MODULE::BORV_TIMELINE_BAR, SKIN_BORV_TIMELINE_BAR::IO_COLOR);
    m_colors[EVENT_REC_CONT] = skin->GetColor(SKIN_MODULE::BORV_TIMELINE_BAR, SKIN_BORV_TIMELINE_BAR::CONT_COLOR);
}

void BorvTimelineBar::SetMinMaxTime(int min, int max)
{
    if (min >= max) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_ERROR, "MinTime >= MaxTime");
        return;
    }
    m_minTime = min;
    m_maxTime = max;
    // SpanRows divides by this, so it must stay above zero; the check above ensures it.
    m_span = max - min;
}

void BorvTimelineBar::Reset()
{
    // The length is kept, so marking the next set of spans rarely has to grow the vector again.
    std::fill(m_rowBits.begin(), m_rowBits.end(), quint16(0));
}

void BorvTimelineBar::SpanRows(int start, int end, int &top, int &bottom) const
{
    // In 64-bit integers: a day in seconds times a tall bar overflows an int. The quotients are
    // the floor and the ceiling of the exact ratio (the division truncates towards zero, which is
    // the ceiling for a span that ends before the minimum).
    const qint64 h = height();
    // With 100 rows for the range 0 to 1000, the span [100, 200) gives from = 100 and to = 199, so
    // top = 10 and lastRow = 19.9 rounded up = 20: rows 10 to 20. The next span [200, 300) starts
    // at row 20, so touching spans leave no gap.
    const qint64 from = qint64(std::max(start, m_minTime)) - m_minTime;
    const qint64 to = std::min(qint64(end) - 1, qint64(m_maxTime)) - m_minTime;
    const qint64 last = to * h;
    top = int(from * h / m_span);
    const int lastRow = int(last >= 0 ? (last + m_span - 1) / m_span : last / m_span);
    // The minimum of one row matters for empty or reversed spans and those outside the range;
    // otherwise lastRow is never above top.
    bottom = top + std::max(lastRow - top + 1, 1);
}

QRect BorvTimelineBar::GetDrawRect(int start, int end) const
{
    int top = 0;
    int bottom = 0;
    SpanRows(start, end, top, bottom);
    return QRect(0, top, width(), bottom - top);
}

void BorvTimelineBar::KeptRows(int start, int end, int &top, int &bottom)
{
    // Equal bounds make the caller's row loops run zero times.
    if (width() <= 0) {
        top = bottom = 0;
        return;
    }
    SpanRows(start, end, top, bottom);
    // A span's last row may be the one below the bar (its end at the maximum).
    const int kept = std::max(height(), 0) + 1;
    // A span wholly below the bar ends with top equal to bottom and marks nothing.
    top = std::min(top, kept);
    bottom = std::min(bottom, kept);
    // Grows only, with the new rows unmarked; a lower bar keeps its surplus flags.
    if (size_t(bottom) > m_rowBits.size()) {
        m_rowBits.resize(size_t(bottom), quint16(0));
    }
}

void BorvTimelineBar::SetEventInfo(EVENT_REC_TYPE type, int start, int end, bool intersect)
{
    if (!ValidType(type)) {
        return;
    }
    int top = 0;
    int bottom = 0;
    KeptRows(start, end, top, bottom);
    // Taken after KeptRows, whose resize may move the storage.
    quint16 *rows = m_rowBits.data();
    if (!intersect) {
        const quint16 bit = SpanBit(type);
        for (int r = top; r < bottom; ++r) {
            rows[r] |= bit;
        }
        return;
    }
    const quint16 cont = SpanBit(EVENT_REC_CONT);
    // For motion this is 2 | 64 = 66, set only on rows that already carry the continuous bit 16.
    // Continuous spans added later do not extend it.
    const quint16 bits = SpanBit(type) | IntersectBit(type);
    for (int r = top; r < bottom; ++r) {
        if (rows[r] & cont) {
            rows[r] |= bits;
        }
    }
}

bool BorvTimelineBar::IsIntersetectWithContinuesRegion(int start, int end) const
{
    if (width() <= 0) {
        return false;
    }
    int top = 0;
    int bottom = 0;
    SpanRows(start, end, top, bottom);
    // Being const, this cannot grow the vector; rows beyond its end were never marked and count as
    // not continuous.
    bottom = std::min(bottom, int(m_rowBits.size()));
    const quint16 cont = SpanBit(EVENT_REC_CONT);
    for (int r = top; r < bottom; ++r) {
        if (m_rowBits[size_t(r)] & cont) {
            return true;
        }
    }
    return false;
}

namespace BorvTimelineBarFile {

// Calls take(top, height) for each run of consecutive rows that have any of bits.
template <class Take>
void ForEachRun(const std::vector<quint16> &rows, quint16 bits, Take take)
{
    const int count = int(rows.size());
    // The inner loop steps r past the run, so flags 0, 1, 1, 0, 1 give take(1, 2) and take(4, 1).
    for (int r = 0; r < count;) {
        if (!(rows[size_t(r)] & bits)) {
            ++r;
            continue;
        }
        const int top = r;
        while (r < count && (rows[size_t(r)] & bits)) {
            ++r;
        }
        take(top, r - top);
    }
}

}  // namespace BorvTimelineBarFile

QRegion BorvTimelineBar::RegionOf(quint16 bits) const
{
    QRegion region;
    const int w = width();
    BorvTimelineBarFile::ForEachRun(m_rowBits, bits,
                                    [&region, w](int top, int height) { region += QRect(0, top, w, height); });
    return region;
}

QRegion BorvTimelineBar::GetSpanRegion(EVENT_REC_TYPE type) const
{
    return ValidType(type) ? RegionOf(SpanBit(type)) : QRegion();
}

QRegion BorvTimelineBar::GetIntersectRegion(EVENT_REC_TYPE type) const
{
    return ValidType(type) ? RegionOf(IntersectBit(type)) : QRegion();
}

void BorvTimelineBar::FillRuns(QPainter &painter, const QColor &color, quint16 bits, int left,
                               int width) const
{
    // The left half is empty when the bar is one pixel wide.
    if (width <= 0) {
        return;
    }
    BorvTimelineBarFile::ForEachRun(m_rowBits, bits, [&](int top, int height) {
        painter.fillRect(QRect(left, top, width, height), color);
    });
}

void BorvTimelineBar::paintEvent(QPaintEvent *)
{
    const quint16 md = SpanBit(EVENT_REC_MD);
    const quint16 io = SpanBit(EVENT_REC_IO);
    // The overlap is derived here, so motion and input may be added in either order: 2 | 4 becomes
    // 14 with the overlap bit 8. The bit stays until Reset, and GetSpanRegion reports an overlap
    // found this way only after a paint.
    for (quint16 &row : m_rowBits) {
        if ((row & md) && (row & io)) {
            row |= SpanBit(EVENT_REC_MD_IO);
        }
    }

    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(rect(), m_bgColor);
    for (EVENT_REC_TYPE type : {EVENT_REC_CONT, EVENT_REC_IO, EVENT_REC_MD}) {
        FillRuns(painter, m_colors[type], m_onlyDrawIntersect ? IntersectBit(type) : SpanBit(type), 0, w);
    }
    // The overlap uses its whole rows also when only the intersection is drawn.
    const int half = w / 2;
    // An odd width gives the spare column to the input colour: 5 columns split into 2 and 3.
    FillRuns(painter, m_colors[EVENT_REC_MD], SpanBit(EVENT_REC_MD_IO), 0, half);
    FillRuns(painter, m_colors[EVENT_REC_IO], SpanBit(EVENT_REC_MD_IO), half, w - half);

    const Skin *skin = GetSkinInstance();
    QPen pen(skin->GetColor(SKIN_MODULE::BORV_TIMELINE_BAR, SKIN_BORV_TIMELINE_BAR::BORDER_COLOR));
    pen.setWidth(skin->GetInt(SKIN_MODULE::BORV_TIMELINE_BAR, SKIN_BORV_TIMELINE_BAR::BORDER_WIDTH));
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one column and one row beyond the rectangle's size, so w - 1 and h - 1
    // keep the border inside the widget.
    painter.drawRect(QRect(0, 0, w - 1, h - 1));
}
