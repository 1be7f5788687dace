#include "player/AcapDetectionRegion.h"

#include <QPainter>
#include <QVector>

#include "skin/Skin.h"

AcapDetectionRegion::AcapDetectionRegion(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Nothing to draw yet: hidden by its own hand, also when made under a shown widget (a child
    // made there is only hidden until its parent's layout shows it).
    if (parentWidget()) {
        hide();
    }
}

void AcapDetectionRegion::UpdateShown()
{
    const bool shown = m_drawing && !m_positions.isEmpty();
    // A widget of its own (no parent) is left as its owner shows it.
    if (parentWidget() && isHidden() == shown) {
        setVisible(shown);
    }
}

void AcapDetectionRegion::SetVisible(bool visible)
{
    if (m_drawing == visible)
        return;
    m_drawing = visible;
    UpdateShown();
    update();
}

void AcapDetectionRegion::SetAppIdx(int appIdx)
{
    m_appIdx = appIdx;
    m_positions.clear();
    m_triggers.clear();
    UpdateShown();
    update();
}

void AcapDetectionRegion::SetPoints(int appIdx, const AcapPositionInfo &info)
{
    m_positions[appIdx] = info;
    UpdateShown();
    RepaintIfDrawing();
}

void AcapDetectionRegion::SetTrigger(int appIdx, bool triggered)
{
    m_triggers[appIdx] = triggered;
    RepaintIfDrawing();
}

void AcapDetectionRegion::SlotSetTriggerMap(AcapTriggerMap triggers)
{
    m_triggers = std::move(triggers);
    RepaintIfDrawing();
}

void AcapDetectionRegion::SlotSetPositionMap(AcapPositionMap positions)
{
    m_positions = std::move(positions);
    UpdateShown();
    RepaintIfDrawing();
}

void AcapDetectionRegion::RepaintIfDrawing()
{
    if (m_drawing)
        update();
}

QPoint AcapDetectionRegion::MapPoint(const QPointF &point, int width, int height)
{
    // Truncation toward zero; a point far outside the picture is kept inside the int range.
    const double px = qBound(-1.0e9, width * ((point.x() + 1.0) * 0.5), 1.0e9);
    const double py = qBound(-1.0e9, height * ((point.y() - 1.0) * -0.5), 1.0e9);
    return QPoint(int(px), int(py));
}

void AcapDetectionRegion::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_drawing)
        return;
    QPainter painter(this);
    if (m_appIdx == -1) {
        for (auto it = m_positions.constBegin(); it != m_positions.constEnd(); ++it)
            PaintAcapDetectRegion(&painter, it.key());
    } else {
        PaintAcapDetectRegion(&painter, m_appIdx);
    }
}

void AcapDetectionRegion::PaintAcapDetectRegion(QPainter *painter, int appIdx)
{
    const auto found = m_positions.constFind(appIdx);
    if (found == m_positions.constEnd())
        return;
    const AcapPositionInfo &info = found.value();
    const bool triggered = m_triggers.value(appIdx, false);
    int key = -1;
    if (triggered && (info.showAreaFlag & 2))
        key = SKIN_CAMERA::ACAP_REGION_TRIGGER_COLOR;
    else if (info.showAreaFlag & 1)
        key = SKIN_CAMERA::ACAP_REGION_NORMAL_COLOR;
    if (key < 0 || info.points.size() < 2)
        return;
    painter->save();
    const QColor colour = GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, key);
    painter->setPen(QPen(QBrush(colour), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int w = width();
    const int h = height();
    QVector<QLine> lines;
    lines.reserve(info.points.size() - 1);
    QPoint previous = MapPoint(info.points.first(), w, h);
    for (int k = 1; k < info.points.size(); ++k) {
        const QPoint next = MapPoint(info.points.at(k), w, h);
        lines.append(QLine(previous, next));
        previous = next;
    }
    painter->drawLines(lines);
    painter->restore();
}
