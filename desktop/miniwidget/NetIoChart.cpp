/*
 * Draws two rate histories as line segments over a time axis and a value axis. A paint first runs
 * ParseData, whose steps build on each other: the range decides the ticks, and the text of the
 * largest tick decides the left margin, from which plot size and scales follow. Samples stay in
 * data units while they are clipped and become pixels last. The results are kept in members, so
 * the conversions and CheckBoundary answer for the latest parse.
 */
#include "desktop/miniwidget/NetIoChart.h"

#include <QPainter>

#include <cmath>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "desktop/standin/ResourceMeasureWorker.h"
#include "skin/Skin.h"

namespace NetIoChartLocal {
// The tick font and its metrics are shared by every chart and made once.
const QFont &TickFont()
{
    // Made on the first call and not at program start, when there is no application object for
    // fonts yet.
    static const QFont font = [] {
        QFont f;
        f.setPixelSize(12);
        return f;
    }();
    return font;
}

const QFontMetrics &TickMetrics()
{
    static const QFontMetrics metrics(QFont{});
    return metrics;
}
}  // namespace NetIoChartLocal

NetIoChart::NetIoChart(QWidget *parent) : QWidget(parent) {}

// From this call on ParseRange keeps these lists and no longer asks the worker; nothing switches
// that back. The caller has to request the repaint.
void NetIoChart::SetHistories(const QList<QPair<int, int>> &tx, const QList<QPair<int, int>> &rx)
{
    m_tx = tx;
    m_rx = rx;
    m_ownHistories = true;
}

void NetIoChart::ParseData()
{
    ParseRange();
    ParseTick();
    ParseSpacing();
}

void NetIoChart::ParseRange()
{
    if (!m_ownHistories) {
        m_tx.clear();
        m_rx.clear();
        if (ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance()) {
            const QString name = MiniWidgetUtils::GetCurNetIfName();
            // A name the map does not hold gives an empty list, and with it the default axes
            // below.
            m_tx = worker->GetNetTxMap()->value(name);
            m_rx = worker->GetNetRxMap()->value(name);
        }
    }
    if (m_tx.isEmpty()) {
        m_xMin = 0;
        m_xMax = 180;
        m_yMin = 0;
        m_yMax = 100;
        return;
    }
    // The window ends at the last send sample, so the samples must be in ascending time order. A
    // last time of 1000 gives 820 to 1000, and the receive history is drawn in the same window.
    m_xMax = m_tx.last().first;
    m_xMin = m_xMax - 180;
    m_yMin = 0;
    // Both directions count, so that both curves fit one axis. A largest rate of 99 leaves the top
    // at 100, and 300 gives 330. The floor of 100 keeps an idle interface from giving an empty
    // range, by which ParseSpacing would divide.
    int largest = 0;
    for (const auto &sample : m_tx) {
        largest = qMax(largest, sample.second);
    }
    for (const auto &sample : m_rx) {
        largest = qMax(largest, sample.second);
    }
    m_yMax = largest < 100 ? 100 : static_cast<int>(largest * 1.1);
}

// Splits the ideal distance delta into a power of ten and a factor e, then rounds e to a
// convenient step. For 0 to 330 with count 5, delta is 66, magnitude 10 and e 6.6, so the step is
// 5 and the tick 50. The count is only a target: that axis gets seven ticks, 0 to 300. Delta must
// be at least 1, or magnitude is cut to 0; the chart's smallest axis, 0 to 100, gives 20.
int NetIoChart::GetTickSize(int count, int min, int max, bool halfStep)
{
    const float delta = static_cast<float>(max - min) / count;
    const int magnitude = static_cast<int>(std::pow(10.0, std::floor(std::log10(delta))));
    const float e = delta / magnitude;
    float step = 10;
    if (e < 1.5f) {
        step = 1;
    } else if (e < 2.25f) {
        step = 2;
    } else if (e < 3) {
        // Only here does halfStep matter: a delta of 28 gives a tick of 25 with it and 20 without.
        step = halfStep ? 2.5f : 2;
    } else if (e < 7.5f) {
        step = 5;
    }
    const float tick = step * magnitude;
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "Delta:%f Magnitude:%d, TickSize:%f", delta, magnitude, tick);
    return static_cast<int>(tick);
}

void NetIoChart::ParseTick()
{
    m_ticks.clear();
    const int tick = GetTickSize(m_tickCount, m_yMin, m_yMax, m_halfStep);
    // A tick of 0 would divide by zero in the loop's start value and never advance it.
    if (tick <= 0) {
        return;
    }
    // Starting at a multiple of tick keeps the labels round. Prepending puts the largest value
    // first, where ParseSpacing takes the text to measure.
    for (int value = tick * (m_yMin / tick); value <= m_yMax; value += tick) {
        m_ticks.prepend(value);
    }
}

void NetIoChart::ParseSpacing()
{
    const QFontMetrics &metrics = NetIoChartLocal::TickMetrics();
    m_tickTextWidth = m_ticks.isEmpty() ? 0 : metrics.horizontalAdvance(QString::number(m_ticks.first()));
    m_fontHeight = metrics.height();
    const int side = m_outerMargin + m_innerGap;
    m_topMargin = side;
    m_bottomMargin = side;
    m_rightMargin = side;
    m_leftMargin = side + m_tickTextWidth;
    m_plotWidth = width() - 2 * side - m_tickTextWidth;
    m_plotHeight = height() - 2 * side;
    m_xScale = static_cast<float>(m_plotWidth) / (m_xMax - m_xMin);
    m_yScale = static_cast<float>(m_plotHeight) / (m_yMax - m_yMin);
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG,
             "[W:%d H:%d] MaxTickText[W:%d(%d) H:%d] [Plot W:%d H:%d, L:%d T:%d R:%d B:%d]", width(), height(),
             m_tickTextWidth, m_ticks.isEmpty() ? 0 : m_ticks.first(), m_fontHeight, m_plotWidth, m_plotHeight,
             m_leftMargin, m_topMargin, m_rightMargin, m_bottomMargin);
}

int NetIoChart::XData2Pix(int x) const
{
    return static_cast<int>((x - m_xMin) * m_xScale);
}

// Pixels grow downwards, so the value is taken from the height: with a height of 67 and an axis of
// 0 to 100, the value 100 gives 0, 20 gives 53 and 0 gives 67. The result is relative to the plot;
// the margin is added when drawing.
int NetIoChart::YData2Pix(int y) const
{
    return static_cast<int>(m_plotHeight - (y - m_yMin) * m_yScale);
}

// The ends are moved in place, and the value step may have moved them even when the result is
// false, so callers pass copies.
bool NetIoChart::CheckBoundary(int &x1, int &y1, int &x2, int &y2) const
{
    // Values first: both ends beyond the same horizontal boundary leave nothing.
    if ((y1 < m_yMin && y2 < m_yMin) || (y1 > m_yMax && y2 > m_yMax)) {
        return false;
    }
    // Slides one end along the line to the boundary b. From (20, 150) towards (10, 50) with b =
    // 100, x becomes 20 + (-50) * (-10) / (-100) = 15. The divisor is not 0, because a segment
    // with both ends beyond the same boundary has already returned.
    auto clipY = [&](int &x, int &y, int xo, int yo, int b) {
        x = x + (b - y) * (xo - x) / (yo - y);
        y = b;
    };
    if (y1 < m_yMin) {
        clipY(x1, y1, x2, y2, m_yMin);
    } else if (y1 > m_yMax) {
        clipY(x1, y1, x2, y2, m_yMax);
    }
    if (y2 < m_yMin) {
        clipY(x2, y2, x1, y1, m_yMin);
    } else if (y2 > m_yMax) {
        clipY(x2, y2, x1, y1, m_yMax);
    }
    // The times are tested after the value cuts, which may have moved them. Cutting by time cannot
    // push a value out of range again, since the new value lies between those of the two ends.
    const int left = m_xMin + 1;
    const int right = m_xMax;
    if ((x1 < left && x2 < left) || (x1 > right && x2 > right)) {
        return false;
    }
    auto clipX = [&](int &x, int &y, int xo, int yo, int b) {
        y = y + (b - x) * (yo - y) / (xo - x);
        x = b;
    };
    if (x1 < left) {
        clipX(x1, y1, x2, y2, left);
    } else if (x1 > right) {
        clipX(x1, y1, x2, y2, right);
    }
    if (x2 < left) {
        clipX(x2, y2, x1, y1, left);
    } else if (x2 > right) {
        clipX(x2, y2, x1, y1, right);
    }
    return true;
}

void NetIoChart::DrawSeries(QPainter &painter, const QList<QPair<int, int>> &history, const QColor &colour)
{
    if (history.size() < 2) {
        return;
    }
    // The shift to the plot's corner and the smoothing must end with this series, because the
    // frame is drawn later in widget coordinates.
    painter.save();
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.translate(m_leftMargin, m_topMargin);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 1; i < history.size(); ++i) {
        int x1 = history.at(i - 1).first;
        int y1 = history.at(i - 1).second;
        int x2 = history.at(i).first;
        int y2 = history.at(i).second;
        if (CheckBoundary(x1, y1, x2, y2)) {
            painter.drawLine(XData2Pix(x1), YData2Pix(y1), XData2Pix(x2), YData2Pix(y2));
        }
    }
    painter.restore();
}

void NetIoChart::paintEvent(QPaintEvent *)
{
    ParseData();
    QPainter painter(this);
    // A QRect made from two corners includes both, so this fills exactly the plot's width and
    // height, just inside the frame.
    painter.fillRect(QRect(QPoint(m_leftMargin + 1, m_topMargin + 1),
                           QPoint(m_leftMargin + m_plotWidth, m_topMargin + m_plotHeight)),
                     QColor(QStringLiteral("#FFFFFF")));
    painter.setFont(NetIoChartLocal::TickFont());
    const QColor textColour = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    const QColor gridColour(QStringLiteral("#E1EBF5"));
    for (int value : m_ticks) {
        const int y = YData2Pix(value);
        const int top = y + m_topMargin - m_fontHeight / 2;
        painter.setPen(textColour);
        painter.drawText(QRect(QPoint(0, top), QPoint(m_tickTextWidth - 1, top + m_fontHeight - 1)),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
        painter.setPen(gridColour);
        painter.drawLine(m_leftMargin, y + m_topMargin, m_leftMargin + m_plotWidth, y + m_topMargin);
    }
    // The send curve is drawn second and lies on top where the two meet.
    DrawSeries(painter, m_rx, QColor(QStringLiteral("#1EB300")));
    DrawSeries(painter, m_tx, QColor(QStringLiteral("#0086E6")));
    // The frame comes last, so that it stays whole where the 2 pixel wide pen reaches over the
    // plot's edge.
    painter.setPen(gridColour);
    const int l = m_leftMargin;
    const int t = m_topMargin;
    const int r = m_leftMargin + m_plotWidth + 1;
    const int b = m_topMargin + m_plotHeight + 1;
    painter.drawLine(l, t, r, t);
    painter.drawLine(l, t, l, b);
    painter.drawLine(l, b, r, b);
    painter.drawLine(r, t, r, b);
}
