/*
 * Draws a score as a filled vertical bar. An update only stores the score and the trigger state
 * and asks for a repaint; painting reads them back and takes its geometry from static functions
 * that depend on nothing but their arguments.
 */
#include "apps/camera/detection/LevelBar.h"

#include <QPainter>

#include "skin/Skin.h"
#include "store/sMediaInfo.h"

namespace LevelBarFile {

QColor SkinColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, key);
}

}  // namespace LevelBarFile

LevelBar::LevelBar(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::EVENT_DETECTION_LEVEL_BAR_WIDTH));
    qRegisterMetaType<sMediaInfo>("sMediaInfo");
}

// Rounds to the nearest whole segment: height 100 gives 5, and a height below 10 gives 0.
int LevelBar::SegmentCount(int height)
{
    return static_cast<int>(height / 19.0 + 0.5);
}

QList<int> LevelBar::LineYs(int height)
{
    QList<int> ys;
    const int n = SegmentCount(height);
    // Both ends of the bar get no line, and a count of 0 or 1 never reaches the division. Height
    // 100 gives 20, 40, 60 and 80.
    for (int i = 1; i < n; ++i)
        ys.append(i * height / n);
    return ys;
}

int LevelBar::LevelTop(int height, int score)
{
    // The wide type keeps the product from overflowing. Height 190 at score 25 fills 47, so the
    // level starts at 143.
    const long long fill = static_cast<long long>(height) * score / 100;
    const long long top = height - fill;
    return top < 0 ? 0 : static_cast<int>(top > height ? height : top);
}

void LevelBar::SlotUpdateLevelBar(int Score, bool blTrigger)
{
    m_score = Score;
    m_triggered = blTrigger;
    update();
}

void LevelBar::paintEvent(QPaintEvent *)
{
    using LevelBarFile::SkinColor;
    const int w = width();
    const int h = height();
    QPainter painter(this);
    const QColor background = SkinColor(SKIN_CAMERA::EVENT_DETETCTION_BAR_BG_COLOR);
    const QColor frame = SkinColor(SKIN_CAMERA::EVENT_DETETCTION_BAR_BORDER_COLOR);
    painter.setPen(QPen(background, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(background, Qt::SolidPattern));
    painter.drawRect(QRect(0, 0, w, h - 1));
    painter.setPen(QPen(frame, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(SkinColor(m_triggered ? SKIN_CAMERA::EVENT_DETETCTION_BAR_TRIGGER_COLOR
                                                  : SKIN_CAMERA::EVENT_DETETCTION_BAR_COLOR),
                            Qt::SolidPattern));
    const int top = LevelTop(h, m_score);
    if (top < h)
        painter.drawRect(QRect(0, top, w, h - 1));
    // Drawn again without a fill, because the level has painted over part of the frame.
    painter.setBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    painter.drawRect(QRect(0, 0, w, h - 1));
    for (int y : LineYs(h))
        painter.drawLine(0, y, w, y);
}
