#pragma once
// The kit's progress bar: a rounded grey track with a head, a repeated body and a rounded tail
// drawn from skin images, the tail showing progressively as the bar approaches full; optionally
// the percentage at the right. Range 0 to 100, value 0 at construction. GUI thread only.

#include <QPixmap>
#include <QProgressBar>

class BorvProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit BorvProgressBar(QWidget *parent = nullptr);

    static void DrawBarBackground(QPainter &painter, int width, int height);
    // Draws the left part of the image at x, at most budget wide; advances x, spends the budget.
    static void DrawBarByPart(QPainter &painter, const QPixmap &pixmap, int &x, int &budget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void DrawPercentText(QPainter &painter);

    QPixmap m_head;
    QPixmap m_body;
    QPixmap m_tail;
};
