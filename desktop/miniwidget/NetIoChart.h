#pragma once
// The rate chart of the resource monitor: the send and receive histories of the chosen
// interface over the last 180 s of server time, on a value axis from 0 to 100 KB/s, or to 110 %
// of the largest rate when that is 100 or more, with about five "nice" ticks (1, 2, 5 or 10
// times a power of ten). Range, ticks and spacing are recomputed on every paint; segments are
// clipped to the plot (values first, then times) before they are drawn. GUI thread only.

#include <QList>
#include <QPair>
#include <QWidget>

class QPainter;

class NetIoChart : public QWidget
{
    Q_OBJECT
public:
    explicit NetIoChart(QWidget *parent);

    // Range, ticks and spacing of the current histories and size.
    void ParseData();
    void ParseRange();
    void ParseTick();
    void ParseSpacing();
    static int GetTickSize(int count, int min, int max, bool halfStep);
    int XData2Pix(int x) const;
    int YData2Pix(int y) const;
    // Clips the segment to the plot; false when nothing of it is left.
    bool CheckBoundary(int &x1, int &y1, int &x2, int &y2) const;
    void DrawSeries(QPainter &painter, const QList<QPair<int, int>> &history, const QColor &colour);

    // For the chart's readers and tests.
    const QList<int> &GetTicks() const { return m_ticks; }
    int GetXMin() const { return m_xMin; }
    int GetXMax() const { return m_xMax; }
    int GetYMin() const { return m_yMin; }
    int GetYMax() const { return m_yMax; }
    int GetLeftMargin() const { return m_leftMargin; }
    int GetPlotWidth() const { return m_plotWidth; }
    int GetPlotHeight() const { return m_plotHeight; }
    // The histories drawn: of the chosen interface, or these when set (the chart alone).
    void SetHistories(const QList<QPair<int, int>> &tx, const QList<QPair<int, int>> &rx);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QPair<int, int>> m_tx;
    QList<QPair<int, int>> m_rx;
    bool m_ownHistories = false;
    QList<int> m_ticks;
    int m_tickCount = 5;
    bool m_halfStep = false;
    int m_outerMargin = 10;
    int m_innerGap = 2;
    int m_tickTextWidth = 0;
    int m_fontHeight = 0;
    int m_topMargin = 12;
    int m_bottomMargin = 12;
    int m_rightMargin = 12;
    int m_leftMargin = 12;
    int m_plotWidth = 0;
    int m_plotHeight = 0;
    int m_xMin = 0;
    int m_xMax = 180;
    int m_yMin = 0;
    int m_yMax = 100;
    float m_xScale = 1.0f;
    float m_yScale = 1.0f;
};
