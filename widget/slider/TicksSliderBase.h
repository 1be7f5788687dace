#pragma once
// A small horizontal slider with a painted scale: one tick per integer value, a dot above the
// values in its tick-mark list and a thin groove bar under the handle, and the value in a tooltip
// above the handle while the value changes or the handle is pressed (hidden on release).
// Subclasses fix the range, steps and tick marks. GUI thread only.

#include <QList>
#include <QSlider>

class TicksSliderBase : public QSlider
{
    Q_OBJECT
public:
    explicit TicksSliderBase(QWidget *parent = nullptr);

    const QList<int> &TickMarks() const { return m_tickMarks; }
    QPoint TooltipGlobalPos() const;
    // The text the tooltip shows for the present value.
    virtual QString TooltipText() const;

public slots:
    virtual void SlotShowTooltip();

protected:
    virtual void SetTickMark() = 0;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QRect HandleRect() const;

    QList<int> m_tickMarks;
};
