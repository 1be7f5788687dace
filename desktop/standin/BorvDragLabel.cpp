#include "desktop/standin/BorvDragLabel.h"

BorvDragLabel::BorvDragLabel(QWidget *parent) : BorvDragItem(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(
        QStringLiteral("QPushButton{background:#19A1FF; color:white; border-radius:10px; padding:2px 8px;}"));
}

void BorvDragLabel::SetSelectedCount(int count)
{
    m_count = count;
    setText(QString::number(count));
    adjustSize();
}

void BorvDragLabel::SetValid(bool valid)
{
    setEnabled(valid);
}

void BorvDragLabel::MoveByMousePosition(const QPoint &pos)
{
    move(pos + QPoint(4, 4));
}
