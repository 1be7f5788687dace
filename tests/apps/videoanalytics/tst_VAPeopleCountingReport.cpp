// The people-counting report's chart and table: the scale and the grid's counts by the largest
// count (zero, one, exact steps, large counts), bar rectangles and what is painted per people
// mode, the hover tip (its text, its side at the edges, gone off every bar), the legend, a
// failed report clearing every number, hostile replies (kinds, negative counts, too many bins);
// the table's rows, totals and refresh.

#include <QtTest>

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <climits>

#include "apps/videoanalytics/VAPeopleCountingReportCanvas.h"
#include "apps/videoanalytics/VAPeopleCountingReportTable.h"
#include "apps/videoanalytics/VAPeopleCountingReportTablePageBar.h"
#include "apps/videoanalytics/VAPeopleCountingReportWin.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/itemview/BorvTable.h"

namespace tst_VAPeopleCountingReport_ {

using Bins = QList<QPair<int, int>>;

// Turns a literal reply into the value that the setters and static readers take, so a row can hold
// JSON of a shape that Report() cannot build.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A report of the given (count0, count1) bins, labelled "b0", "b1", ...
Json::Value Report(const QList<QPair<int, int>> &bins)
{
    Json::Value data(Json::objectValue);
    // The chained assignment stores an empty array under "report" and binds a reference to it, so
    // the appends below land inside data. With no bins the array is still there, which differs
    // from a reply that lacks it.
    Json::Value &report = data["report"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < bins.size(); ++i) {
        Json::Value record(Json::objectValue);
        record["time"] = "b" + std::to_string(i);
        record["count0"] = bins.at(i).first;
        record["count1"] = bins.at(i).second;
        record["id"] = i;
        report.append(record);
    }
    return data;
}

// A chart of 700 x 500: 14 intervals of (500 - 110) / 14 = 27 pixels, baseline at 30 + 14 * 27.
struct Chart
{
    // The canvas stays hidden, so Qt holds back its resize event, but its size reads as 700 x 500
    // at once. The layout made by SetReportData therefore already uses it.
    Chart() : canvas(nullptr) { canvas.resize(700, 500); }
    void Move(QPoint pos)
    {
        QMouseEvent move(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so a test can read the hovered bar on its next
        // line. The event goes straight to the widget and depends neither on the real cursor nor
        // on a shown window.
        QCoreApplication::sendEvent(&canvas, &move);
    }
    QImage Painted()
    {
        QImage image(canvas.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Filling it first makes a pixel that Paint() leaves
        // alone reliably white, so it can never pass for a bar colour by chance.
        image.fill(Qt::white);
        QPainter painter(&image);
        canvas.Paint(painter);
        return image;
    }
    VAPeopleCountingReportCanvas canvas;
};

// Compared for exact equality with painted pixels, so tests sample the centre of a rectangle, away
// from edges that might be blended.
const QColor kEnterColour(QStringLiteral("#00B3BF"));
const QColor kExitColour(QStringLiteral("#FC9F54"));

}  // namespace tst_VAPeopleCountingReport_

using namespace tst_VAPeopleCountingReport_;

// Qt Test runs initTestCase first, then the private slots in the order declared. A slot with a
// partner named with the suffix _data runs once for each row that partner adds, and each run
// builds its own chart, table or window.
class TestVAPeopleCountingReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip every test function, so none of them runs without the
        // environment or reaches the store set up next.
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
    }

    void scale_data();
    void scale();
    void gridLabels_data();
    void gridLabels();
    void barRectangles();
    void barsPerMode_data();
    void barsPerMode();
    void hoverTip();
    void hoverTipSides();
    void legend();
    void failedReportClearsNumbers();
    void hostileReport();
    void tableRowsAndTotals_data();
    void tableRowsAndTotals();
    void tableRefresh();
    void requestParams_data();
    void requestParams();
    void noRecordDays_data();
    void noRecordDays();
    void uploadAnswer_data();
    void uploadAnswer();
    void imageDataBound();
    void exportNames();
    void windowWithoutTask();
};

// The top of the scale is 14 equal steps, each step being 1, 2 or 5 times a power of ten and the
// smallest that reaches the largest count. For 29, steps of 2 end at 28, so the step is 5 and the
// top 70. An exact fit such as 28 keeps its step, and zero still gets a step of 1.
void TestVAPeopleCountingReport::scale_data()
{
    QTest::addColumn<qint64>("largest");
    QTest::addColumn<qint64>("standard");
    QTest::newRow("zero") << qint64(0) << qint64(14);
    QTest::newRow("one") << qint64(1) << qint64(14);
    QTest::newRow("exactly 14") << qint64(14) << qint64(14);
    QTest::newRow("15") << qint64(15) << qint64(28);
    QTest::newRow("exactly 28") << qint64(28) << qint64(28);
    QTest::newRow("29") << qint64(29) << qint64(70);
    QTest::newRow("exactly 70") << qint64(70) << qint64(70);
    QTest::newRow("71") << qint64(71) << qint64(140);
    QTest::newRow("exactly 1400") << qint64(1400) << qint64(1400);
    QTest::newRow("1401") << qint64(1401) << qint64(2800);
    // 1000000 / 14 is about 71429, so the step rounds up to 100000 and the top is 14 times that.
    QTest::newRow("a million") << qint64(1000000) << qint64(1400000);
    // The step here is 200000000, and 14 of them exceed what an int holds. That is why the scale
    // is a qint64 although each count is an int.
    QTest::newRow("largest int") << qint64(INT_MAX) << qint64(2800000000LL);
}

void TestVAPeopleCountingReport::scale()
{
    QFETCH(qint64, largest);
    QFETCH(qint64, standard);
    QCOMPARE(VAPeopleCountingReportCanvas::StandardFor(largest), standard);
}

void TestVAPeopleCountingReport::gridLabels_data()
{
    QTest::addColumn<Bins>("bins");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("no bins") << QList<QPair<int, int>>{}
                             << QStringList{"14", "13", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
    // The largest count is taken over both series: here it is the 15 in the second one. Labels run
    // from the top line down, and 14 intervals need 15 of them, the last being 0.
    QTest::newRow("largest 15, in steps of 2")
        << QList<QPair<int, int>>{{3, 15}, {0, 0}}
        << QStringList{"28", "26", "24", "22", "20", "18", "16", "14", "12", "10", "8", "6", "4", "2", "0"};
    QTest::newRow("largest 29, in steps of 5")
        << QList<QPair<int, int>>{{29, 1}}
        << QStringList{"70", "65", "60", "55", "50", "45", "40", "35", "30", "25", "20", "15", "10", "5", "0"};
    QTest::newRow("largest 71, in steps of 10")
        << QList<QPair<int, int>>{{10, 71}}
        << QStringList{"140", "130", "120", "110", "100", "90", "80", "70", "60", "50", "40", "30", "20", "10", "0"};
}

void TestVAPeopleCountingReport::gridLabels()
{
    // QFETCH is a macro, and the comma inside QPair<int, int> would split its arguments. The alias
    // Bins avoids that and names the same type as the column.
    QFETCH(Bins, bins);
    QFETCH(QStringList, labels);
    Chart chart;
    chart.canvas.SetReportData(Report(bins));
    QCOMPARE(chart.canvas.GetHorizonIntercept(), 27);
    QStringList shown;
    for (int i = 0; i < chart.canvas.GetHorizons().size(); ++i) {
        const VAReportHorizon &line = chart.canvas.GetHorizons().at(i);
        shown << line.label;
        // Lines run downwards from y = 30: 57 is next and 408 is the baseline. The spacing is a
        // whole number, so the part of the height lost in the division stays below the grid.
        QCOMPARE(line.y, 30 + 27 * i);
        QCOMPARE(line.x2, 700 - 12);
    }
    // Comparing the whole list also fixes the number of lines, which the loop alone would not
    // notice.
    QCOMPARE(shown, labels);
    // An empty report still draws its grid and legend.
    QVERIFY(!chart.Painted().isNull());
}

void TestVAPeopleCountingReport::barRectangles()
{
    Chart chart;
    // The scale is 14: a count of 14 reaches just under the top line, 7 half way, 0 nothing.
    chart.canvas.SetReportData(Report({{14, 7}, {0, 3}}));
    const int base = 30 + 14 * 27;
    // The left end of the grid is read from the canvas instead of being written here as a number,
    // and the expected bar positions are derived from it.
    const int x0 = chart.canvas.GetHorizons().constLast().x1;
    // The bins share the width from x0 to 688, the right end of the grid lines. If x0 were 48,
    // each of the two bins would be 320 wide and each bar 80.
    const int bin = (700 - 1 - x0 - 11) / 2;
    const int barWidth = int(bin * 0.25);
    const QList<QPair<int, QRect>> &enter = chart.canvas.GetBars(0);
    const QList<QPair<int, QRect>> &exit = chart.canvas.GetBars(1);
    QCOMPARE(enter.size(), 2);
    QCOMPARE(exit.size(), 2);
    // Within a bin the entering bar starts at 0.225 and the exiting one at 0.525, each 0.25 wide,
    // which leaves a gap of 0.05 between them. With x0 = 48 and bins of 320 they start at 120 and
    // 216.
    QCOMPARE(enter.at(0).second, QRect(QPoint(int(x0 + 0.225 * bin), 31), QSize(barWidth, 14 * 27)));
    // QRect::bottom() is top + height - 1, so a top of 31 and a height of 378 end exactly on the
    // baseline, 408. This is the reason for the + 1 in the next rectangle: 408 - 189 + 1 = 220.
    QCOMPARE(enter.at(0).second.bottom(), base);
    QCOMPARE(exit.at(0).second, QRect(QPoint(int(x0 + 0.525 * bin), base - 7 * 27 + 1), QSize(barWidth, 7 * 27)));
    QCOMPARE(exit.at(1).second.left(), int(x0 + 1.525 * bin));
    // A count of 0 keeps its entry in the list with an empty rectangle, so positions in GetBars()
    // still match those in GetRecords().
    QVERIFY(enter.at(1).second.isEmpty());
    // The empty bar is never hovered.
    chart.Move(QPoint(enter.at(1).second.left(), base));
    QVERIFY(!chart.canvas.GetHoveredBar().isValid());
    // The label position is counted in bins from x0 like the bars: 1 for the bin before it plus
    // 0.53 of its own, cut to a whole pixel.
    QCOMPARE(JsonIn(chart.canvas.GetRecords().at(1).layout, "labelX", 0), int(1.53 * bin + x0));
}

void TestVAPeopleCountingReport::barsPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enterShown");
    QTest::addColumn<bool>("exitShown");
    QTest::newRow("both") << 0 << true << true;
    QTest::newRow("entering") << 1 << true << false;
    QTest::newRow("exiting") << 2 << false << true;
}

void TestVAPeopleCountingReport::barsPerMode()
{
    QFETCH(int, mode);
    QFETCH(bool, enterShown);
    QFETCH(bool, exitShown);
    Chart chart;
    chart.canvas.SetReportData(Report({{10, 12}}));
    chart.canvas.SetPeopleMode(mode);
    const QImage image = chart.Painted();
    // GetBars() keeps both series in every mode. The mode decides what is painted and hovered, so
    // the place of a hidden bar can still be asked for.
    const QRect enter = chart.canvas.GetBars(0).at(0).second;
    const QRect exit = chart.canvas.GetBars(1).at(0).second;
    // Each comparison must equal its flag, so a row checks both that the chosen bar is painted and
    // that the other one is absent.
    QCOMPARE(image.pixelColor(enter.center()) == kEnterColour, enterShown);
    QCOMPARE(image.pixelColor(exit.center()) == kExitColour, exitShown);
    // A bar alone keeps its place in the bin (entering on the left).
    QVERIFY(enter.right() < exit.left());
    // Only the bars drawn are hovered.
    chart.Move(exit.center());
    QCOMPARE(chart.canvas.GetHoveredBar().isValid(), exitShown);
}

// Moves over an exiting bar, then an entering bar of another bin, then off both, so each step also
// has to replace what the previous one left hovered.
void TestVAPeopleCountingReport::hoverTip()
{
    Chart chart;
    chart.canvas.SetReportData(Report({{5, 9}, {11, 2}}));
    const QRect exit = chart.canvas.GetBars(1).at(0).second;
    chart.Move(exit.center());
    QCOMPARE(chart.canvas.GetHoveredBar(), exit);
    QCOMPARE(chart.canvas.GetHoveredCount(), 9);
    // The hovered series is numbered from 1, while GetBars() takes 0 for entering and 1 for
    // exiting. Mixing the two numberings would pick the wrong series.
    QCOMPARE(chart.canvas.GetHoveredSeries(), 2);
    QCOMPARE(VAPeopleCountingReportCanvas::HoverTipText(9), QStringLiteral("9 People"));
    const QRect enter = chart.canvas.GetBars(0).at(1).second;
    chart.Move(enter.center());
    QCOMPARE(chart.canvas.GetHoveredCount(), 11);
    QCOMPARE(chart.canvas.GetHoveredSeries(), 1);
    // Between the bars the tip goes.
    chart.Move(QPoint(2, 2));
    QVERIFY(!chart.canvas.GetHoveredBar().isValid());
}

void TestVAPeopleCountingReport::hoverTipSides()
{
    Chart chart;
    QList<QPair<int, int>> bins;
    // With 31 bins the bars are narrow, about 5 pixels if the grid starts near 48. The outermost
    // ones then lie closer to the chart's edges than the 70 pixels of the tip, while bin 15 has
    // room on both sides.
    for (int i = 0; i < 31; ++i) {
        bins.append({10, 10});
    }
    chart.canvas.SetReportData(Report(bins));
    const int w = 70;
    // An entering tip goes to the left of its bar, an exiting one to the right ...
    const QRect middleEnter = chart.canvas.GetBars(0).at(15).second;
    // The last argument is the series counted from 0, as in GetBars(). The distance of 7 is
    // measured between edge coordinates, from the tip's right() to the bar's left().
    QCOMPARE(chart.canvas.GetHoverTipRect(middleEnter, w, 0).right(), middleEnter.left() - 7);
    const QRect middleExit = chart.canvas.GetBars(1).at(15).second;
    QCOMPARE(chart.canvas.GetHoverTipRect(middleExit, w, 1).left(), middleExit.right() + 7);
    // ... unless it would leave the chart: then to the other side.
    const QRect firstEnter = chart.canvas.GetBars(0).at(0).second;
    const QRect first = chart.canvas.GetHoverTipRect(firstEnter, w, 0);
    // If the first bar began at x = 52, a tip of 70 on its left would start at -24, so it is put
    // on the right instead.
    QCOMPARE(first.left(), firstEnter.right() + 7);
    const QRect lastExit = chart.canvas.GetBars(1).at(30).second;
    const QRect last = chart.canvas.GetHoverTipRect(lastExit, w, 1);
    QCOMPARE(last.right(), lastExit.left() - 7);
    QCOMPARE(first.height(), 24);
}

void TestVAPeopleCountingReport::legend()
{
    Chart chart;
    chart.canvas.SetReportData(Report({{1, 2}}));
    // Braces are needed here: with parentheses the line would declare a function instead of an
    // object.
    const QFontMetrics metrics{QFont()};
    const QVector<QRect> rects = chart.canvas.GetLegendRects(metrics);
    // The rectangles run from left to right as text, swatch, text, swatch: 0 and 1 for entering, 2
    // and 3 for exiting.
    QCOMPARE(rects.size(), 4);
    const int base = chart.canvas.GetHorizons().constLast().y;
    for (int i = 0; i < rects.size(); ++i) {
        // The legend has to fit between the baseline at 408 and the lower edge of the chart, and
        // the index in the message tells which rectangle failed.
        QVERIFY2(rects.at(i).top() > base, qPrintable(QString::number(i)));
        QVERIFY2(rects.at(i).bottom() < 500, qPrintable(QString::number(i)));
        if (i > 0) {
            QVERIFY(rects.at(i).left() > rects.at(i - 1).right());
        }
    }
    QCOMPARE(rects.at(1).size(), QSize(20, 8));
    QVERIFY(rects.at(0).width() > metrics.horizontalAdvance(StrTable::LoadStr(StrTable::vtry_common_common_enter)));
    const QImage image = chart.Painted();
    QCOMPARE(image.pixelColor(rects.at(1).center()), kEnterColour);
    QCOMPARE(image.pixelColor(rects.at(3).center()), kExitColour);
}

void TestVAPeopleCountingReport::failedReportClearsNumbers()
{
    Chart chart;
    chart.canvas.SetReportData(Report({{300, 120}}));
    // 300 / 14 is about 21.4, so the step is 50 and the top 700. Starting well above 14 makes the
    // later fall back to the empty scale visible.
    QCOMPARE(chart.canvas.GetStandard(), qint64(700));
    // Copied before the failure because the list of bars is emptied by it. The old place is needed
    // again to look for left-over paint.
    const QRect enter = chart.canvas.GetBars(0).at(0).second;
    // A bar is hovered first so that SetErrorReport has a tip to remove; otherwise the check below
    // would pass without proving anything.
    chart.Move(enter.center());
    QVERIFY(chart.canvas.GetHoveredBar().isValid());
    chart.canvas.SetErrorReport(QStringLiteral("The operation failed."));
    // No number of the older report stays on show: no bars, no tip, the empty scale.
    QVERIFY(chart.canvas.GetRecords().isEmpty());
    QVERIFY(chart.canvas.GetBars(0).isEmpty());
    QVERIFY(!chart.canvas.GetHoveredBar().isValid());
    QCOMPARE(chart.canvas.GetStandard(), qint64(14));
    QCOMPARE(chart.canvas.GetHorizons().constFirst().label, QStringLiteral("14"));
    QCOMPARE(chart.canvas.GetErrorNote(), QStringLiteral("The operation failed."));
    QVERIFY(chart.Painted().pixelColor(enter.center()) != kEnterColour);
    // Without bars the grid follows the chart's size (a note made before the window's layout).
    VAPeopleCountingReportCanvas small(nullptr);
    small.resize(100, 30);
    // Shown, unlike the other charts, so that the resize below sends a resize event to the canvas.
    // That event is what lays the grid out again without new data.
    small.show();
    small.SetErrorReport(QStringLiteral("The operation failed."));
    // A height of 30 is less than the 110 kept around the grid, and (30 - 110) / 14 would be -5.
    // The spacing stops at 0 instead of turning the grid upside down.
    QCOMPARE(small.GetHorizonIntercept(), 0);
    small.resize(700, 500);
    QCOMPARE(small.GetHorizonIntercept(), 27);
    QCOMPARE(small.GetHorizons().constFirst().x2, 688);
    // The next report replaces the note.
    chart.canvas.SetReportData(Report({{3, 4}}));
    QVERIFY(chart.canvas.GetErrorNote().isEmpty());
    QCOMPARE(chart.canvas.GetBars(0).size(), 1);
}

void TestVAPeopleCountingReport::hostileReport()
{
    Chart chart;
    // Strings and negative numbers stand where counts belong, a number stands for the time, and
    // the last two entries are not objects at all.
    chart.canvas.SetReportData(Parse(R"({"report": [{"time": 5, "count0": "12", "count1": -40, "id": "x"},
        {"time": "10:00", "count0": 3.5, "count1": 2}, 7, null]})"));
    const QList<VAReportVertical> &records = chart.canvas.GetRecords();
    // Entries that are not objects keep their place as records with default values, so the number
    // of bins still follows the array.
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.at(0).time, QString());
    // The string "12" is not converted to a number: a count of the wrong kind reads as 0, and so
    // does the negative one.
    QCOMPARE(records.at(0).count0, 0);
    QCOMPARE(records.at(0).count1, 0);
    QCOMPARE(records.at(1).time, QStringLiteral("10:00"));
    QCOMPARE(records.at(1).count1, 2);
    QCOMPARE(records.at(3).count0, 0);
    // A negative count let through would give a bar of negative height, reaching below the
    // baseline.
    for (const auto &bar : chart.canvas.GetBars(1)) {
        QVERIFY(bar.second.height() >= 0);
    }
    // Bins are bounded.
    QList<QPair<int, int>> many;
    for (int i = 0; i < 1000; ++i) {
        many.append({i, i});
    }
    chart.canvas.SetReportData(Report(many));
    QCOMPARE(chart.canvas.GetRecords().size(), VAPeopleCountingReportCanvas::kMaxRecords);
    // A reply without the array leaves no bar of records that are gone.
    chart.canvas.SetReportData(Parse(R"({"report": {"time": "x"}})"));
    QVERIFY(chart.canvas.GetRecords().isEmpty());
    QVERIFY(chart.canvas.GetBars(0).isEmpty());
    QVERIFY(!chart.Painted().isNull());
}

void TestVAPeopleCountingReport::tableRowsAndTotals_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("summary");
    QTest::newRow("bins") << QByteArray(R"({"report": [{"time": "00:00", "count0": 100, "count1": 21},
        {"time": "01:00", "count0": 30, "count1": 100}]})")
                          << QStringList{"00:00|100|21", "01:00|30|100"} << "2 item(s), Enter: 130, Exit: 121";
    // An empty array and a missing one give the same result, no rows and zero totals, so the table
    // does not tell them apart.
    QTest::newRow("empty") << QByteArray(R"({"report": []})") << QStringList{} << "0 item(s), Enter: 0, Exit: 0";
    QTest::newRow("no report") << QByteArray(R"({"bins": []})") << QStringList{} << "0 item(s), Enter: 0, Exit: 0";
    // A record with unusable values still makes a row and is counted as an item. Its time is blank
    // and it adds 0 to both totals.
    QTest::newRow("wrong kinds") << QByteArray(R"({"report": [{"time": 1, "count0": "9", "count1": -3}]})")
                                 << QStringList{"|0|0"} << "1 item(s), Enter: 0, Exit: 0";
}

void TestVAPeopleCountingReport::tableRowsAndTotals()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, rows);
    QFETCH(QString, summary);
    VAPeopleCountingReportTable table(nullptr);
    // An earlier report's rows never stay.
    table.SetReportData(Report({{1, 1}, {2, 2}, {3, 3}}));
    table.SetReportData(Parse(reply.constData()));
    QStringList shown;
    const QStandardItemModel *model = table.GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        // A row is compared as time, entering count and exiting count joined by bars, which also
        // fixes the order of the columns.
        for (int column = 0; column < 3; ++column) {
            cells << model->index(row, column).data().toString();
            QCOMPARE(model->index(row, column).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        }
        shown << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(shown, rows);
    QCOMPARE(table.GetSummary(), summary);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), StrTable::LoadStr(StrTable::vtry_common_common_enter));
}

void TestVAPeopleCountingReport::tableRefresh()
{
    VAPeopleCountingReportTable table(nullptr);
    table.SetReportData(Report({{4, 5}}));
    QSignalSpy refresh(&table, &VAPeopleCountingReportTable::SigRefresh);
    table.GetPageBar()->GetButton(PAGEBAR_BTN_REFRESH)->click();
    // click() emits its signals before it returns, so the count can be checked without running the
    // event loop.
    QCOMPARE(refresh.count(), 1);
    // The bar does not page and keeps the summary.
    QVERIFY(!table.GetPageBar()->GetLeftPart()->isVisibleTo(&table));
    // A page count that disagrees with the single row is passed in, to show that the bar does not
    // replace the summary text with paging text.
    table.GetPageBar()->UpdatePageCount(300);
    QCOMPARE(table.GetSummary(), QStringLiteral("1 item(s), Enter: 4, Exit: 5"));
    QVERIFY(!table.GetTable()->horizontalHeader()->sectionsClickable());
}

void TestVAPeopleCountingReport::requestParams_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("expected");
    // The timestamp is midnight UTC of the date: 1796083200 is 1 December 2026, 00:00. The time
    // zone of 60 travels in its own field and does not shift it.
    QTest::newRow("a day by hours, two tasks")
        << "81,82" << 1 << 0 << QDate(2026, 12, 1)
        << QByteArray(R"({"ids":"81,82","interval":1,"intervalUnit":0,"timestamp":1796083200,"timezone":60})");
    QTest::newRow("a month by weeks, no task")
        << "" << 3 << 4 << QDate(2024, 2, 29)
        << QByteArray(R"({"ids":"","interval":3,"intervalUnit":4,"timestamp":1709164800,"timezone":60})");
    QTest::newRow("a year by seasons, the first day")
        << "82" << 4 << 6 << QDate(1970, 1, 1)
        << QByteArray(R"({"ids":"82","interval":4,"intervalUnit":6,"timestamp":0,"timezone":60})");
}

void TestVAPeopleCountingReport::requestParams()
{
    QFETCH(QString, ids);
    QFETCH(int, interval);
    QFETCH(int, unit);
    QFETCH(QDate, date);
    QFETCH(QByteArray, expected);
    // Both sides are parsed values, so the order of the keys and the spacing of the literal do not
    // matter.
    QCOMPARE(VAPeopleCountingReportWin::ReportParams(ids, interval, unit, date, 60), Parse(expected.constData()));
    // The calendar asks for the month shown, at noon of its first day.
    QCOMPARE(JsonIn(VAPeopleCountingReportWin::NoRecordParams(ids, date.year(), date.month(), -300), "timestamp", 0LL),
             VAPeopleCountingReportWin::DayTimestamp(QDate(date.year(), date.month(), 1)) + 43200);
}

void TestVAPeopleCountingReport::noRecordDays_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QList<QDate>>("days");
    // Days are written month first: "01/02/2027" is 2 January, not 1 February.
    QTest::newRow("days") << QByteArray(R"({"dayList": ["12/25/2026", "01/02/2027"]})") << true
                          << QList<QDate>{QDate(2026, 12, 25), QDate(2027, 1, 2)};
    // An empty list is a valid answer and reads as true. Only a reply without an array under
    // "dayList" reads as false, so a caller can tell "no such days" from an unusable reply.
    QTest::newRow("none") << QByteArray(R"({"dayList": []})") << true << QList<QDate>{};
    // One bad entry does not spoil the list. A number, another date format, month 13 and 30
    // February are each dropped, and the valid day after them is still taken.
    QTest::newRow("entries of other kinds skipped")
        << QByteArray(R"({"dayList": [12252026, "2026-12-25", "13/01/2026", "02/30/2026", "12/24/2026"]})") << true
        << QList<QDate>{QDate(2026, 12, 24)};
    QTest::newRow("no list") << QByteArray(R"({"days": ["12/25/2026"]})") << false << QList<QDate>{};
    QTest::newRow("list of another kind") << QByteArray(R"({"dayList": "12/25/2026"})") << false << QList<QDate>{};
}

void TestVAPeopleCountingReport::noRecordDays()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, read);
    QFETCH(QList<QDate>, days);
    QList<QDate> shown;
    QCOMPARE(VAPeopleCountingReportWin::ReadNoRecordDays(Parse(reply.constData()), &shown), read);
    QCOMPARE(shown, days);
    // At most three months of days are taken.
    Json::Value many(Json::objectValue);
    for (int i = 0; i < 5000; ++i) {
        // The first pass creates the member as null, and append turns it into an array. The days
        // are all equal, so the count below also shows that repeats are not merged.
        many["dayList"].append("01/01/2026");
    }
    // The list still holds the days of the row above, which would otherwise blur the count.
    shown.clear();
    QVERIFY(VAPeopleCountingReportWin::ReadNoRecordDays(many, &shown));
    QCOMPARE(shown.size(), VAPeopleCountingReportWin::kMaxNoRecordDays);
}

void TestVAPeopleCountingReport::uploadAnswer_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("filename");
    QTest::newRow("a name") << QByteArray(R"({"filename": "qva_report_img_1.png"})") << "qva_report_img_1.png";
    // Only ever a parameter of the download: a path is passed on as it is, never opened.
    QTest::newRow("a path") << QByteArray(R"({"filename": "../../etc/passwd"})") << "../../etc/passwd";
    QTest::newRow("a number") << QByteArray(R"({"filename": 7})") << "";
    QTest::newRow("missing") << QByteArray(R"({})") << "";
    // The raw strings supply only the text around the name: the first ends with its opening quote,
    // the second starts with its closing one. A name over the limit gives an empty result and is
    // not cut short.
    QTest::newRow("too long") << QByteArray(R"({"filename": ")" + QByteArray(300, 'a') + R"("})") << "";
}

void TestVAPeopleCountingReport::uploadAnswer()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, filename);
    QCOMPARE(VAPeopleCountingReportWin::ReadUploadFileName(Parse(reply.constData())), filename);
}

void TestVAPeopleCountingReport::imageDataBound()
{
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QCOMPARE(VAPeopleCountingReportWin::ImageDataUrl(png), QByteArray("data:image/png;base64,") + png.toBase64());
    // No picture gives an empty result, not a bare prefix that would look like a valid start of
    // data.
    QVERIFY(VAPeopleCountingReportWin::ImageDataUrl(QByteArray()).isEmpty());
    // The largest picture that fits, and one byte more.
    const int prefix = int(qstrlen("data:image/png;base64,"));
    // Base64 writes 4 characters for each 3 bytes, so only whole groups of 4 count. If 100
    // characters were left after the prefix, 25 groups would hold 75 bytes, and a 76th would need
    // 104.
    const int fits = (VAPeopleCountingReportWin::kMaxImageDataBytes - prefix) / 4 * 3;
    QCOMPARE(VAPeopleCountingReportWin::ImageDataUrl(QByteArray(fits, 'x')).size(), prefix + fits / 3 * 4);
    QVERIFY(VAPeopleCountingReportWin::ImageDataUrl(QByteArray(fits + 1, 'x')).isEmpty());
}

void TestVAPeopleCountingReport::exportNames()
{
    // The single-digit month and hour show that the name pads them with zeros.
    const QDateTime now(QDate(2024, 1, 31), QTime(9, 30, 0));
    QCOMPARE(VAPeopleCountingReportWin::ExportFileName(now, false), QStringLiteral("qva_report_20240131-093000.xlsx"));
    QCOMPARE(VAPeopleCountingReportWin::ExportFileName(now, true), QStringLiteral("qva_report_20240131-093000.html"));
    // The units offered depend on the interval, and the sets do not overlap. The extra parentheses
    // keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(VAPeopleCountingReportWin::UnitValuesFor(1), (QList<int>{0, 1, 2}));
    QCOMPARE(VAPeopleCountingReportWin::UnitValuesFor(3), (QList<int>{3, 4}));
    QCOMPARE(VAPeopleCountingReportWin::UnitValuesFor(4), (QList<int>{5, 6}));
    // An interval that is not known gets the units of interval 4, so the list is never empty.
    QCOMPARE(VAPeopleCountingReportWin::UnitValuesFor(9), (QList<int>{5, 6}));
}

void TestVAPeopleCountingReport::windowWithoutTask()
{
    // Outside an analytics app window: no task cache, so no task.
    VAPeopleCountingReportWin window;
    // The window lives on the stack, so it must not delete itself when closed.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QVERIFY(window.IsInitialised());
    const QString none = StrTable::LoadStr(StrTable::video_analytics_no_available_task);
    // The text may arrive only after events have run, so this check retries while the event loop
    // turns. The checks after it rely on that wait.
    QTRY_COMPARE(window.GetTaskField()->text(), none);
    QCOMPARE(window.GetCanvas()->GetErrorNote(), none);
    // The element type is spelled out because the getters return pointers to different classes,
    // from which no common type could be deduced.
    for (QWidget *input : std::initializer_list<QWidget *>{window.GetTaskField(), window.GetDateField(),
                                                           window.GetReportTypeCombo(), window.GetIntervalCombo(),
                                                           window.GetUnitCombo(), window.GetPeopleModeCombo(),
                                                           window.GetExportButton()}) {
        QVERIFY2(!input->isEnabled(), input->metaObject()->className());
    }
    // The first requests still go, for no task.
    QCOMPARE(JsonIn(window.GetLastParams(QStringLiteral("GetReport")), "ids", "-"), std::string());
    // Exactly one: setting up the window must not ask for the calendar's days again.
    QCOMPARE(window.GetRequestCount(QStringLiteral("GetNoRecordDate")), 1);
}

// Supplies main() with the application object that the widgets need. The generated file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestVAPeopleCountingReport)
#include "tst_VAPeopleCountingReport.moc"
