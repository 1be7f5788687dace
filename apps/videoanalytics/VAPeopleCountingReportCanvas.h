#pragma once
// The bar chart of the people-counting report: one bin per record of the server's report (in
// reply order, evenly spread over the width) with an entering ("count0") and an exiting
// ("count1") bar, 15 grid lines with their counts, a rotated time label under each bin, a legend
// and a tip naming the count of the bar under the mouse. The server bins; the chart only draws.
//
// Contract: SetReportData takes data["report"] (at most kMaxRecords records; counts below 0 and
// members of another kind read as 0) and lays out scale, grid and bars at the widget's size;
// the caller repaints. The scale (the count at the top line) is the first of 14, 28, 70 times a
// power of ten that is not below the largest count, so one of the 14 intervals is 1, 2 or 5
// times a power of ten; an empty report keeps the scale of 14. Painting only reads the stored
// layout. SetErrorReport clears records and bars and names the failure in the plot area until
// the next report. Paint draws the same chart onto any painter (the page export's image).
// GUI thread only.

#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

#include <json/json.h>

class QFontMetrics;
class QPainter;

// One record of the report: a bin.
struct VAReportVertical
{
    int id = 0;
    int count0 = 0;  // entering
    int count1 = 0;  // exiting
    QString time;    // the bin's label, as the server wrote it
    // "y" (baseline), "width" (bar width), "labelX" (label anchor); per series k "x<k>" and
    // "height<k>" (the bar's left edge and height, as doubles).
    Json::Value layout;
};

// One grid line, top first.
struct VAReportHorizon
{
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    QString label;
};

class VAPeopleCountingReportCanvas : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLineCount = 15;
    // A year of daily bins and then some; a reply's further records are dropped.
    static constexpr int kMaxRecords = 400;
    static constexpr int kTopY = 30;

    explicit VAPeopleCountingReportCanvas(QWidget *parent);

    void SetReportData(const Json::Value &data);
    // Scale and grid again for the records held and the current size; bars stay.
    void SetEmptyReport();
    // A failed report: no records and no bars (no number of an older report stays on show),
    // the scale of an empty report and the note in the plot area; repaints.
    void SetErrorReport(const QString &note);
    // 0 both series, 1 entering only, 2 exiting only; the caller repaints.
    void SetPeopleMode(int mode);
    int GetPeopleMode() const { return m_peopleMode; }
    void Paint(QPainter &painter);

    static int GetNumOfRecordPerBin() { return 2; }
    // The count at the top line for the largest count of a report.
    static qint64 StandardFor(qint64 maxCount);
    // "<count> People".
    static QString HoverTipText(int count);
    double CountToHeight(const VAReportVertical &record, int series) const;
    bool IsHistogramHovered(const QRect &rect) const;
    // The tip's frame beside bar (series 0 left of it, 1 right of it, flipped at the edges).
    QRect GetHoverTipRect(const QRect &bar, int width, int series) const;
    // The legend: "Enter", its swatch, "Exit", its swatch.
    QVector<QRect> GetLegendRects(const QFontMetrics &metrics) const;

    const QList<VAReportVertical> &GetRecords() const { return m_records; }
    const QList<VAReportHorizon> &GetHorizons() const { return m_horizons; }
    // Per series (0 entering, 1 exiting): (record index, bar rectangle).
    const QList<QPair<int, QRect>> &GetBars(int series) const { return series == 0 ? m_enterBars : m_exitBars; }
    qint64 GetStandard() const { return m_standard; }
    int GetHorizonIntercept() const { return m_horizonIntercept; }
    QRect GetHoveredBar() const { return m_hoveredBar; }
    int GetHoveredCount() const { return m_hoveredCount; }
    int GetHoveredSeries() const { return m_hoveredSeries; }
    QString GetErrorNote() const { return m_errorNote; }
    // The skin's value of a key pair, by whether the holding window is maximised.
    int SkinValue(int normalKey, int maximisedKey) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // A chart with bars keeps its layout until its owner passes the report again; one without
    // (empty, failed, no task) draws its grid at the new size itself: its note would else sit in
    // the grid of the size it had when it was made.
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateStandard();
    void UpdateIntercept();
    void InitHorizonStore();
    void InitVerticalStore();
    QRect GetHistogramRect(const Json::Value &layout, const char *xKey, const char *heightKey) const;
    void DrawHorizon(QPainter &painter, const QFontMetrics &metrics);
    void DrawHistogram(QPainter &painter, int series);
    void DrawTips(QPainter &painter, const QFontMetrics &metrics);
    void DrawLabel(QPainter &painter);
    void DrawHoverTips(QPainter &painter, const QFontMetrics &metrics);
    void DrawErrorNote(QPainter &painter);
    bool IsMaximizedWindow() const;

    QList<VAReportVertical> m_records;
    QList<VAReportHorizon> m_horizons;
    int m_peopleMode = 0;
    qint64 m_standard = 14;
    int m_horizonIntercept = 0;
    QPoint m_mousePos{-1, -1};
    QList<QPair<int, QRect>> m_enterBars;
    QList<QPair<int, QRect>> m_exitBars;
    QRect m_hoveredBar;
    int m_hoveredCount = 0;
    int m_hoveredSeries = 0;
    QString m_errorNote;
};
