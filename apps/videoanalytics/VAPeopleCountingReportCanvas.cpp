/*
 * Turns a report of enter and exit counts per time bin into a bar chart with grid lines, slanted
 * time labels, a legend and a tip for the bar under the mouse. The layout runs in a fixed order,
 * each step using the one before: the top count, the line spacing, the grid lines, then the bars.
 * Painting and mouse handling work from those stored lines and rectangles, so they agree on where
 * a bar is. A new report has to pass through SetReportData to change them.
 */
#include "apps/videoanalytics/VAPeopleCountingReportCanvas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

namespace VAPeopleCountingReportCanvasFile {

// The top-line counts before the powers of ten: one interval of 14 is 1, 2 or 5 people.
const qint64 kStandardList[] = {14, 28, 70};
// The bar width and the bars' left edges as shares of the bin width, by bars per bin minus one.
const double kVerticalSpecWidth[] = {0.4, 0.25};
// One bar is centred in its bin: 0.3 free, 0.4 bar, 0.3 free. Two bars run from 0.225 to 0.475 and
// from 0.525 to 0.775, which leaves 0.05 between them and 0.225 on either side.
const double kVerticalSpecX[][2] = {{0.3, 0.3}, {0.225, 0.525}};
// Far past any count a server holds: the walk of the scale stops there.
constexpr qint64 kLargestStandard = qint64(14) * 1000000000000LL;

QBrush SeriesBrush(int series)
{
    static const QBrush brushes[] = {QBrush(QColor(QStringLiteral("#00B3BF"))),
                                     QBrush(QColor(QStringLiteral("#FC9F54")))};
    return brushes[series == 0 ? 0 : 1];
}

// Series 0 is enter and 1 is exit, the same order as the brushes and the legend.
int Count(const VAReportVertical &record, int series)
{
    return series == 0 ? record.count0 : record.count1;
}

// An invalid colour, the default, means the chart's grey. The weight is set in both cases, and
// save and restore keep font and pen from reaching the next drawing step.
void DrawText(QPainter &painter, const QRect &rect, const QString &text, int alignment,
              const QColor &colour = QColor(), bool bold = false)
{
    painter.save();
    QFont font = painter.font();
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(colour.isValid() ? colour : QColor(QStringLiteral("#595F6D")));
    painter.drawText(rect, alignment, text);
    painter.restore();
}

}  // namespace VAPeopleCountingReportCanvasFile

namespace VPRC = VAPeopleCountingReportCanvasFile;

// Without tracking, move events would come only while a button is held, and no tip would show on
// plain hovering.
VAPeopleCountingReportCanvas::VAPeopleCountingReportCanvas(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

// ---- Data ---------------------------------------------------------------------------------------

void VAPeopleCountingReportCanvas::SetReportData(const Json::Value &data)
{
    m_records.clear();
    m_errorNote.clear();
    const Json::Value &report = VTRYJson::MemberOrNull(data, "report");
    if (!report.isArray()) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to update report");
        // The bars of the previous report name records that are gone: they go too.
        InitVerticalStore();
        return;
    }
    for (const Json::Value &member : report) {
        if (m_records.size() >= kMaxRecords) {
            VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Report of %u bins cut to %d",
                     report.size(), kMaxRecords);
            break;
        }
        // Missing members become an empty time and zero counts, and a negative count becomes 0, so
        // no bar gets a negative height. The record stays in its place either way, since bars
        // refer to records by index.
        VAReportVertical record;
        record.time = QString::fromStdString(JsonIn(member, "time", ""));
        record.count1 = std::max(0, JsonIn(member, "count1", 0));
        record.count0 = std::max(0, JsonIn(member, "count0", 0));
        record.id = JsonIn(member, "id", 0);
        record.layout = Json::Value(Json::objectValue);
        m_records.append(record);
    }
    UpdateStandard();
    UpdateIntercept();
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "m_HorizonIntercept %d height():%d", m_horizonIntercept,
             height());
    InitHorizonStore();
    InitVerticalStore();
}

// Lays out the grid alone and repaints; it clears neither records, bars nor the error note. That
// lets resizeEvent use it while a note is showing.
void VAPeopleCountingReportCanvas::SetEmptyReport()
{
    UpdateStandard();
    UpdateIntercept();
    InitHorizonStore();
    update();
}

// The records go first, so that the scale falls back to 14 and the bars are emptied. The hovered
// bar goes too, or its tip would be painted over a chart without bars.
void VAPeopleCountingReportCanvas::SetErrorReport(const QString &note)
{
    m_records.clear();
    InitVerticalStore();
    m_hoveredBar = QRect();
    m_errorNote = note;
    SetEmptyReport();
}

// Mode 1 shows enter alone, 2 exit alone, and other values show both. Only the value is stored: no
// layout or repaint starts here.
void VAPeopleCountingReportCanvas::SetPeopleMode(int mode)
{
    m_peopleMode = mode;
}

// Returns the first of 14, 28, 70, 140, 280, 700 and so on that is not below the largest count: 30
// gives 70, 71 gives 140. A report of zeros gives 14, so CountToHeight never divides by zero. The
// largest int, 2147483647, gives 2800000000, which is why this counts in 64 bits.
qint64 VAPeopleCountingReportCanvas::StandardFor(qint64 maxCount)
{
    qint64 multiplier = 1;
    for (;;) {
        for (const qint64 step : VPRC::kStandardList) {
            const qint64 value = step * multiplier;
            if (value >= maxCount || value >= VPRC::kLargestStandard) {
                return value;
            }
        }
        multiplier *= 10;
    }
}

QString VAPeopleCountingReportCanvas::HoverTipText(int count)
{
    return QStringLiteral("%1 %2").arg(count).arg(StrTable::LoadStr(StrTable::video_analytics_people));
}

double VAPeopleCountingReportCanvas::CountToHeight(const VAReportVertical &record, int series) const
{
    return double(VPRC::Count(record, series)) / double(m_standard) * m_horizonIntercept * 14.0;
}

bool VAPeopleCountingReportCanvas::IsHistogramHovered(const QRect &rect) const
{
    return rect.contains(m_mousePos);
}

int VAPeopleCountingReportCanvas::SkinValue(int normalKey, int maximisedKey) const
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::VIDEO_ANLYSIS, IsMaximizedWindow() ? maximisedKey : normalKey);
}

// A canvas outside any base window counts as not maximised and gets the normal skin values.
bool VAPeopleCountingReportCanvas::IsMaximizedWindow() const
{
    const BorvBaseWindow *window = GetBaseWindow(this);
    return window && window->IsMaximized();
}

// ---- Layout -------------------------------------------------------------------------------------

void VAPeopleCountingReportCanvas::UpdateStandard()
{
    // Both series count, even one the mode hides, so enter and exit share one scale.
    qint64 max = 0;
    for (const VAReportVertical &record : qAsConst(m_records)) {
        max = std::max<qint64>(max, std::max(record.count0, record.count1));
    }
    m_standard = StandardFor(max);
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "m_Standard:%lld", static_cast<long long>(m_standard));
}

void VAPeopleCountingReportCanvas::UpdateIntercept()
{
    // The division drops the rest: a height of 400 with a reserve of 100 gives 21 pixels per
    // interval and leaves 6 unused. Whole pixels keep the lines evenly spaced.
    const int reserve =
        SkinValue(SKIN_VIDEO_ANLYSIS::PPL_REPORT_DEF_RESERVE_BOTTOM, SKIN_VIDEO_ANLYSIS::PPL_REPORT_MAX_RESERVE_BOTTOM);
    // A chart squeezed below its reserve keeps its lines on one row rather than upside down.
    m_horizonIntercept = std::max(0, (height() - reserve) / 14);
}

void VAPeopleCountingReportCanvas::InitHorizonStore()
{
    const int measured = QFontMetrics(QFont()).horizontalAdvance(QString::number(m_standard));
    // The lines start further right the longer the top count is, as the labels stand to their
    // left. The bars take their left edge from here and so must be laid out afterwards.
    const int x1 = measured + 22;
    const int x2 = width() - 12;
    m_horizons.clear();
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "width %d MeasureWidth:%d", width(), measured);
    for (int i = 0; i < kLineCount; ++i) {
        VAReportHorizon line;
        line.x1 = x1;
        line.x2 = x2;
        line.y = i * m_horizonIntercept + kTopY;
        // Multiplying first keeps the labels exact, as each top count is a multiple of 14: for 70
        // they run 70, 65, 60 and so on.
        line.label = QString::number(m_standard * (14 - i) / 14);
        m_horizons.append(line);
    }
}

void VAPeopleCountingReportCanvas::InitVerticalStore()
{
    // The old bars go before the early return, so an empty report leaves none behind to paint or
    // hover over.
    m_enterBars.clear();
    m_exitBars.clear();
    const int n = m_records.size();
    if (n == 0 || m_horizons.isEmpty()) {
        return;
    }
    const VAReportHorizon &baseline = m_horizons.constLast();
    const int base = baseline.y;
    const int x0 = baseline.x1;
    // With a width of 500, lines starting at 50 and 20 records, a bin is 438 / 20 = 21 pixels.
    // More records than pixels give a bin of 0, whose empty bars are neither painted nor hit by
    // the mouse.
    const int bin = std::max(0, (width() - 1 - x0 - 11) / n);
    // Has to be 0 or 1, as it indexes the two-entry tables above.
    const int per = GetNumOfRecordPerBin() - 1;
    const int barWidth = int(bin * VPRC::kVerticalSpecWidth[per]);
    for (int i = 0; i < n; ++i) {
        VAReportVertical &record = m_records[i];
        Json::Value &layout = record.layout;
        layout["y"] = base;
        layout["width"] = barWidth;
        layout["labelX"] = int((i + 0.53) * bin + x0);
        for (int k = 0; k < 2; ++k) {
            const std::string xKey = "x" + std::to_string(k);
            const std::string heightKey = "height" + std::to_string(k);
            layout[xKey] = x0 + (i + VPRC::kVerticalSpecX[per][k]) * bin;
            layout[heightKey] = CountToHeight(record, k);
            (k == 0 ? m_enterBars : m_exitBars)
                .append(qMakePair(i, GetHistogramRect(layout, xKey.c_str(), heightKey.c_str())));
        }
    }
}

// QRect corners are inclusive, hence the ones added and taken off. A base of 300 and a height of
// 140 give rows 161 to 300. A height of 0 puts the bottom above the top, an empty rectangle that
// DrawHistogram skips.
QRect VAPeopleCountingReportCanvas::GetHistogramRect(const Json::Value &layout, const char *xKey,
                                                     const char *heightKey) const
{
    const double height = JsonIn(layout, heightKey, 0.0);
    const int left = int(JsonIn(layout, xKey, 0.0));
    const int top = int(JsonIn(layout, "y", 0) - height + 1);
    const int right = left + JsonIn(layout, "width", 0) - 1;
    const int bottom = top + int(height) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The tip stands left of an enter bar and right of an exit bar, and changes sides when it would
// leave the widget. A bar at 40 with a tip 60 wide would start at -26, so it goes right. The
// second side is not tested again.
QRect VAPeopleCountingReportCanvas::GetHoverTipRect(const QRect &bar, int width, int series) const
{
    const int top = int(bar.top() + 0.1 * bar.height());
    const auto frame = [&](bool leftSide) {
        return leftSide ? QRect(QPoint(bar.left() - 6 - width, top), QPoint(bar.left() - 7, top + 23))
                        : QRect(QPoint(bar.right() + 7, top), QPoint(bar.right() + 6 + width, top + 23));
    };
    QRect tip = frame(series == 0);
    if (tip.left() <= 0 || tip.right() > this->width()) {
        tip = frame(series != 0);
    }
    return tip;
}

// DrawTips relies on this order: enter text, enter swatch, exit text, exit swatch. Each swatch is
// 20 by 8 pixels and starts 9 pixels after its text, so longer translations push the rest to the
// right.
QVector<QRect> VAPeopleCountingReportCanvas::GetLegendRects(const QFontMetrics &metrics) const
{
    const int base = m_horizons.isEmpty() ? kTopY : m_horizons.constLast().y;
    const int offset = SkinValue(SKIN_VIDEO_ANLYSIS::PPL_REPORT_DEF_BOTTOM_TOP_OFFSET,
                                 SKIN_VIDEO_ANLYSIS::PPL_REPORT_MAX_BOTTOM_TOP_OFFSET);
    const int enterWidth = metrics.horizontalAdvance(StrTable::LoadStr(StrTable::vtry_common_common_enter));
    const int exitWidth = metrics.horizontalAdvance(StrTable::LoadStr(StrTable::vtry_common_common_exit));
    const int h = metrics.height();
    const int t = base + offset - 9;
    const int s = base + offset - (IsMaximizedWindow() ? 2 : 6);
    return {QRect(QPoint(16, t), QPoint(enterWidth + 16, t + h)),
            QRect(QPoint(enterWidth + 25, s), QPoint(enterWidth + 44, s + 7)),
            QRect(QPoint(enterWidth + 65, t), QPoint(enterWidth + 65 + exitWidth, t + h)),
            QRect(QPoint(enterWidth + exitWidth + 74, s), QPoint(enterWidth + exitWidth + 93, s + 7))};
}

// ---- Painting -----------------------------------------------------------------------------------

void VAPeopleCountingReportCanvas::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QFont font = painter.font();
    font.setFamily(QStringLiteral("arial"));
    font.setStyleHint(QFont::SansSerif, QFont::PreferDefault);
    font.setPointSize(SkinValue(SKIN_VIDEO_ANLYSIS::PPL_REPORT_DEF_FONT, SKIN_VIDEO_ANLYSIS::PPL_REPORT_MAX_FONT));
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Paint(painter);
}

// Later steps paint over earlier ones, so the tip lies above bars and labels. Nothing is painted
// until a first layout has made the grid lines.
void VAPeopleCountingReportCanvas::Paint(QPainter &painter)
{
    if (m_horizons.isEmpty()) {
        return;
    }
    const QFontMetrics metrics = painter.fontMetrics();
    DrawHorizon(painter, metrics);
    if (m_peopleMode != 2) {
        DrawHistogram(painter, 0);
    }
    if (m_peopleMode != 1) {
        DrawHistogram(painter, 1);
    }
    DrawTips(painter, metrics);
    DrawLabel(painter);
    DrawHoverTips(painter, metrics);
    DrawErrorNote(painter);
}

void VAPeopleCountingReportCanvas::DrawHorizon(QPainter &painter, const QFontMetrics &metrics)
{
    for (const VAReportHorizon &line : qAsConst(m_horizons)) {
        painter.save();
        painter.setPen(QColor(QStringLiteral("#E0E0E0")));
        painter.drawLine(line.x1, line.y, line.x2, line.y);
        painter.restore();
        const int x = line.x1 - 6;
        const int w = metrics.horizontalAdvance(line.label);
        const QRect rect(QPoint(x - w - 1, line.y - metrics.height() / 2),
                         QSize(w + 1, metrics.height()));
        VPRC::DrawText(painter, rect, line.label, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void VAPeopleCountingReportCanvas::DrawHistogram(QPainter &painter, int series)
{
    for (const QPair<int, QRect> &bar : GetBars(series)) {
        const QRect &rect = bar.second;
        if (rect.isEmpty()) {
            continue;
        }
        // The hovered bar gives up its left column and gets a grey backing one pixel wider on the
        // right, so a grey edge shows all round.
        if (IsHistogramHovered(rect)) {
            painter.fillRect(QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right() + 1, rect.bottom())),
                             QColor(200, 200, 200, 150));
            painter.fillRect(QRect(QPoint(rect.left() + 1, rect.top() + 1), QPoint(rect.right(), rect.bottom() - 1)),
                             VPRC::SeriesBrush(series));
        } else {
            painter.fillRect(rect, VPRC::SeriesBrush(series));
        }
    }
}

void VAPeopleCountingReportCanvas::DrawTips(QPainter &painter, const QFontMetrics &metrics)
{
    const QVector<QRect> rects = GetLegendRects(metrics);
    VPRC::DrawText(painter, rects[0], StrTable::LoadStr(StrTable::vtry_common_common_enter), Qt::AlignLeft | Qt::AlignTop);
    painter.fillRect(rects[1], VPRC::SeriesBrush(0));
    VPRC::DrawText(painter, rects[2], StrTable::LoadStr(StrTable::vtry_common_common_exit), Qt::AlignLeft | Qt::AlignTop);
    painter.fillRect(rects[3], VPRC::SeriesBrush(1));
}

void VAPeopleCountingReportCanvas::DrawLabel(QPainter &painter)
{
    const QRect rect = GetSkinInstance()->GetRect(
        SKIN_MODULE::VIDEO_ANLYSIS,
        IsMaximizedWindow() ? SKIN_VIDEO_ANLYSIS::PPL_REPORT_MAX_LABEL_RECT : SKIN_VIDEO_ANLYSIS::PPL_REPORT_DEF_LABEL_RECT);
    for (const VAReportVertical &record : qAsConst(m_records)) {
        painter.save();
        // The origin moves to the label's point on the base line before turning, so the skin's
        // rectangle is relative to that point. The restore keeps the next label from adding its
        // turn to this one.
        painter.translate(JsonIn(record.layout, "labelX", 0), JsonIn(record.layout, "y", 0));
        painter.rotate(-45);
        VPRC::DrawText(painter, rect, record.time, Qt::AlignCenter);
        painter.restore();
    }
}

void VAPeopleCountingReportCanvas::DrawHoverTips(QPainter &painter, const QFontMetrics &metrics)
{
    if (!m_hoveredBar.isValid()) {
        return;
    }
    const QString text = HoverTipText(m_hoveredCount);
    // m_hoveredSeries holds 1 or 2, while the rectangle is asked for by 0 or 1.
    const QRect frame = GetHoverTipRect(m_hoveredBar, metrics.horizontalAdvance(text) + 10, m_hoveredSeries - 1);
    const QRect fill(QPoint(frame.left() + 1, frame.top() + 1), frame.bottomRight());
    painter.save();
    painter.setPen(QPen(QColor(59, 150, 200, 255), 2, Qt::SolidLine));
    painter.drawRect(frame);
    painter.fillRect(fill, QColor(59, 150, 200, 204));
    painter.restore();
    VPRC::DrawText(painter, frame, text, Qt::AlignCenter, QColor(255, 255, 255));
}

void VAPeopleCountingReportCanvas::DrawErrorNote(QPainter &painter)
{
    if (m_errorNote.isEmpty() || m_horizons.isEmpty()) {
        return;
    }
    // The note is centred between the top and bottom lines and wraps at the plot's width.
    const QRect plot(QPoint(m_horizons.constFirst().x1, m_horizons.constFirst().y),
                     QPoint(m_horizons.constFirst().x2, m_horizons.constLast().y));
    VPRC::DrawText(painter, plot, m_errorNote, Qt::AlignCenter | Qt::TextWordWrap, QColor(), true);
}

void VAPeopleCountingReportCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a chart without records is laid out anew here; one with records keeps its stored layout
    // until SetReportData runs.
    if (m_records.isEmpty() && !m_horizons.isEmpty()) {
        SetEmptyReport();
    }
}

// ---- Mouse --------------------------------------------------------------------------------------

void VAPeopleCountingReportCanvas::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    m_mousePos = event->pos();
    for (int series = 0; series < 2; ++series) {
        if ((series == 0 && m_peopleMode == 2) || (series == 1 && m_peopleMode == 1)) {
            continue;
        }
        for (const QPair<int, QRect> &bar : GetBars(series)) {
            if (!bar.second.contains(m_mousePos)) {
                continue;
            }
            // Moving within the same bar changes nothing, so it costs no repaint.
            if (bar.second == m_hoveredBar) {
                return;
            }
            if (bar.first >= 0 && bar.first < m_records.size()) {
                m_hoveredCount = VPRC::Count(m_records.at(bar.first), series);
            }
            m_hoveredBar = bar.second;
            m_hoveredSeries = series + 1;
            update();
            return;
        }
    }
    if (m_hoveredBar.isValid()) {
        // A right edge left of the left one makes the rectangle invalid, which hides the tip. It
        // also no longer equals its bar, so coming back shows the tip again, and further moves
        // over empty space do not repaint.
        m_hoveredBar.setRight(m_hoveredBar.left() - 1);
        update();
    }
}
