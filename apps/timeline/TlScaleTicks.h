#pragma once
// The timeline's scale ticks: one mark a division, 3 x 1 pixels for a large tick and 2 x 1 for a
// small one, right-aligned on the column before the bar, the left pixel lighter. All of them are
// painted by this one widget over that column of the timeline panel (a widget a tick would be
// made, styled, shown and painted apart). Its looks come from style sheet properties (TickColor
// and TickEdgeColor). The owner places it and gives the rows; it takes no mouse events. GUI
// thread only.

#include <QColor>
#include <QRect>
#include <QVector>
#include <QWidget>

class TlScaleTicks : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor TickColor READ GetTickColor WRITE SetTickColor)
    Q_PROPERTY(QColor TickEdgeColor READ GetTickEdgeColor WRITE SetTickEdgeColor)
public:
    // One shown tick: its row in the panel and whether it is large.
    struct Tick
    {
        int y = 0;
        bool large = false;
        bool operator==(const Tick &other) const { return y == other.y && large == other.large; }
    };

    explicit TlScaleTicks(QWidget *parent);

    // Covers the ticks' column of a panel of the given height.
    void Place(int panelHeight);
    void SetTicks(const QVector<Tick> &ticks);
    QVector<Tick> GetTicks() const { return m_ticks; }
    // The box of a tick, in the panel's coordinates.
    static QRect TickRect(const Tick &tick);

    QColor GetTickColor() const { return m_tickColor; }
    void SetTickColor(const QColor &color);
    QColor GetTickEdgeColor() const { return m_tickEdgeColor; }
    void SetTickEdgeColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVector<Tick> m_ticks;
    QColor m_tickColor;
    QColor m_tickEdgeColor;
};
