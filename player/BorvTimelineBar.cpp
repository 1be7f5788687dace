#include "player/BorvTimelineBar.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/JournalSender.h"
#include "core/JournalDefs.h"
#include "skin/Skin.h"

BorvTimelineBar::BorvTimelineBar(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    m_bgColor = skin->GetColor(SKIN_MODULE::BORV_TIMELINE_BAR, SKIN_BORV_TIMELINE_BAR::BG_COLOR);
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
    m_span = max - min;
}

void BorvTimelineBar::Reset()
{
    for (int i = 0; i < kTypeCount; ++i) {
        m_spanRegion[i] = QRegion();
        m_intersectRegion[i] = QRegion();
    }
}

QRect BorvTimelineBar::GetDrawRect(int start, int end) const
{
    // The products are formed in 64 bits: a day in seconds times a tall bar overflows an int.
    const qint64 h = height();
    const qint64 from = qint64(std::max(start, m_minTime)) - m_minTime;
    const qint64 to = std::min(qint64(end) - 1, qint64(m_maxTime)) - m_minTime;
    const int top = int(std::floor(double(from * h) / m_span));
    const int bottom = int(std::ceil(double(to * h) / m_span));
    const int rows = std::max(bottom - top + 1, 1);
    return QRect(0, top, width(), rows);
}

void BorvTimelineBar::SetEventInfo(EVENT_REC_TYPE type, int start, int end, bool intersect)
{
    if (!ValidType(type)) {
        return;
    }
    const QRect rect = GetDrawRect(start, end);
    if (!intersect) {
        m_spanRegion[type] += rect;
        return;
    }
    const QRegion clipped = m_spanRegion[EVENT_REC_CONT].intersected(rect);
    m_spanRegion[type] += clipped;
    m_intersectRegion[type] += clipped;
}

bool BorvTimelineBar::IsIntersetectWithContinuesRegion(int start, int end) const
{
    return m_spanRegion[EVENT_REC_CONT].intersects(GetDrawRect(start, end));
}

QRegion BorvTimelineBar::GetSpanRegion(EVENT_REC_TYPE type) const
{
    return ValidType(type) ? m_spanRegion[type] : QRegion();
}

QRegion BorvTimelineBar::GetIntersectRegion(EVENT_REC_TYPE type) const
{
    return ValidType(type) ? m_intersectRegion[type] : QRegion();
}

void BorvTimelineBar::PaintColor(const QColor &color, const QRegion &region)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(color, Qt::SolidPattern));
    for (const QRect &rect : region) {
        painter.drawRect(rect);
    }
}

void BorvTimelineBar::paintEvent(QPaintEvent *)
{
    m_spanRegion[EVENT_REC_MD_IO] += m_spanRegion[EVENT_REC_MD].intersected(m_spanRegion[EVENT_REC_IO]);

    const int w = width();
    const int h = height();
    PaintColor(m_bgColor, QRegion(rect()));
    for (EVENT_REC_TYPE type : {EVENT_REC_CONT, EVENT_REC_IO, EVENT_REC_MD}) {
        PaintColor(m_colors[type], m_onlyDrawIntersect ? m_intersectRegion[type] : m_spanRegion[type]);
    }
    // The overlap uses its whole region also when only the intersection is drawn.
    const int half = w / 2;
    const QRegion &both = m_spanRegion[EVENT_REC_MD_IO];
    PaintColor(m_colors[EVENT_REC_MD], both.intersected(QRect(0, 0, half, h)));
    PaintColor(m_colors[EVENT_REC_IO], both.intersected(QRect(half, 0, w - half, h)));

    const Skin *skin = GetSkinInstance();
    QPainter painter(this);
    QPen pen(skin->GetColor(SKIN_MODULE::BORV_TIMELINE_BAR, SKIN_BORV_TIMELINE_BAR::BORDER_COLOR));
    pen.setWidth(skin->GetInt(SKIN_MODULE::BORV_TIMELINE_BAR, SKIN_BORV_TIMELINE_BAR::BORDER_WIDTH));
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, 0, w - 1, h - 1));
}
