// Progress box, bar and circular chart: processing style, automatic steps, bounds, box widths,
// the modal cover's lifetime, bar pixels and the chart's cache kept apart per look.

#include <QLabel>
#include <QMovie>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/progress/BorvCircularProgressWidget.h"
#include "widget/progress/BorvProgressBar.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/progress/BorvSyncingWidget.h"

namespace {
// Drives waiting indicators, progress boxes, a bar and circular charts through their slots,
// buttons and values, then reads back labels, geometry, journal lines and single pixels. The chart
// subclass here changes nothing but the colour list, so two charts at the same percentage differ
// in look alone, which the cache test relies on. Boxes made by the static functions arrive as
// plain pointers; the tests delete them, through unique_ptr or by hand, before the parent goes.
class RedChart : public BorvCircularProgressWidget
{
protected:
    QList<QPair<qreal, QColor>> GetCircularColorList() const override
    {
        return {qMakePair(1.0, QColor(Qt::red))};
    }
};

// grab() renders the widget even if it was never shown. The point is taken as an image pixel,
// which matches widget coordinates at a device pixel ratio of 1.
QColor Pixel(QWidget *w, QPoint p)
{
    return w->grab().toImage().pixelColor(p);
}
}  // namespace

class TestProgress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // A waiting indicator on a tab not shown: its animation's timer never ticks until the tab
    // shows, and stops again when the tab hides.
    void animationOnlyWhileShown_data()
    {
        QTest::addColumn<QString>("indicator");
        QTest::newRow("syncing indicator") << QStringLiteral("syncing");
        QTest::newRow("status line loading") << QStringLiteral("status");
    }

    void animationOnlyWhileShown()
    {
        QFETCH(QString, indicator);
        QStackedWidget tabs;
        auto *shown = new QWidget(&tabs);
        auto *hidden = new QWidget(&tabs);
        tabs.addWidget(shown);
        tabs.addWidget(hidden);
        tabs.resize(400, 200);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QMovie *movie = nullptr;
        if (indicator == QLatin1String("syncing")) {
            auto *syncing = new BorvSyncingWidget(hidden, nullptr);
            // The animation is asked for while the tab is hidden; it has to wait for the tab and
            // not start on request.
            syncing->SetStatusSync();
            movie = syncing->GetMovie();
        } else {
            auto *status = new BorvStatusWidget(hidden);
            status->ShowLoading(QStringLiteral("Loading..."));
            movie = status->GetLoadingLabel()->movie();
        }
        QVERIFY(movie);
        QSignalSpy ticks(movie, &QMovie::frameChanged);
        // Long enough for several frames had the movie been running. The floor of 80 keeps the
        // wait useful when the movie reports a tiny delay or none: a delay of 0 gives 320 ms, a
        // delay of 100 gives 400 ms.
        QTest::qWait(4 * qMax(movie->nextFrameDelay(), 80));
        QCOMPARE(ticks.count(), 0);
        // Not running covers both a movie never started and one that is paused.
        QVERIFY(movie->state() != QMovie::Running);
        tabs.setCurrentWidget(hidden);
        QTRY_VERIFY(ticks.count() > 1);
        tabs.setCurrentWidget(shown);
        // Drops the frames counted while the tab was visible, so the next check counts those after
        // hiding alone.
        ticks.clear();
        QTest::qWait(4 * qMax(movie->nextFrameDelay(), 80));
        QCOMPARE(ticks.count(), 0);
    }

    void processingBox()
    {
        QWidget parent;
        parent.resize(800, 600);
        // Declared after the parent, so the box is deleted first and takes itself off the parent's
        // child list; the parent then does not delete it a second time.
        std::unique_ptr<BorvProgressWidget> box(
            BorvProgressWidget::ShowProcessing(&parent, QStringLiteral("Export")));
        QCOMPARE(box->GetTimeLeftLabel()->text(), QStringLiteral("Time remaining"));
        QVERIFY(box->GetPercentLabel()->text().isEmpty());
        QCOMPARE(box->GetStopButton()->GetCompleteText(), QStringLiteral("Stop"));
        // In this style progress comes from the caller, so the timer for automatic steps stays
        // off.
        QVERIFY(!box->GetUpdateTimer()->isActive());
        QSignalSpy stop(box.get(), &BorvProgressWidget::SigStopClicked);
        box->GetStopButton()->click();
        QCOMPARE(stop.count(), 1);
        // The remaining time is added to the caption after a colon, not put in its place.
        box->SlotUpdateTmLeft(QStringLiteral("3 min"));
        QCOMPARE(box->GetTimeLeftLabel()->text(), QStringLiteral("Time remaining: 3 min"));
    }

    void autoUpdateStepsAndWraps()
    {
        QWidget parent;
        std::unique_ptr<BorvProgressWidget> box(
            BorvProgressWidget::Create(&parent, QStringLiteral("Wait"), BorvProgressWidget::AUTO_UPDATE));
        QVERIFY(box->GetUpdateTimer()->isActive());
        QCOMPARE(box->GetUpdateTimer()->interval(), 500);
        QList<int> seen;
        // The slot is called directly instead of waiting 500 ms per step. The event loop does not
        // run inside the loop, so the timer cannot add steps of its own.
        for (int i = 0; i < 12; ++i) {
            box->SlotAutoUpdateProgress();
            seen << box->GetBar()->value();
        }
        // Each step adds 10. After 100 the value goes to 0 and then on to 10, so an empty bar is
        // one of the steps.
        QCOMPARE(seen, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}));
        box->SlotUpdateTmLeft(QStringLiteral("ignored"));  // no time-remaining line: nothing happens
        QVERIFY(!box->GetTimeLeftLabel());
    }

    void unknownUpdateMethodIsLogged()
    {
        JournalCapture journal;
        QWidget parent;
        // 7 is a value the box has no handling for. The message is logged during construction, so
        // the journal capture has to exist before the box.
        BorvProgressWidget box(&parent, QString(), BorvProgressWidget::UPDATE_METHOD(7),
                               SCREEN_MASK_PRIORITY_NONE, false);
        QVERIFY(journal.Contains(QStringLiteral("Unhandled update method '7'")));
        QVERIFY(!box.GetUpdateTimer()->isActive());
    }

    void updateProgressBounds_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("accepted");
        // Both ends are allowed: 0 and 100 are accepted, and their neighbours -1 and 101 are
        // refused.
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("0") << 0 << true;
        QTest::newRow("42") << 42 << true;
        QTest::newRow("100") << 100 << true;
        QTest::newRow("101") << 101 << false;
    }

    void updateProgressBounds()
    {
        QFETCH(int, percent);
        QFETCH(bool, accepted);
        JournalCapture journal;
        QWidget parent;
        std::unique_ptr<BorvProgressWidget> box(
            BorvProgressWidget::ShowProcessing(&parent, QStringLiteral("x")));
        // Sets a known value first, so a refused one shows up as no change: after 101 the bar
        // still has 7 and the label "7.0%".
        box->SlotUpdateProgress(7);
        box->SlotUpdateProgress(percent);
        QCOMPARE(box->GetBar()->value(), accepted ? percent : 7);
        QCOMPARE(box->GetPercentLabel()->text(), QStringLiteral("%1.0%").arg(accepted ? percent : 7));
        // The journal line must appear for refused values and be absent for accepted ones.
        QCOMPARE(journal.Contains(QStringLiteral("'%1' is out of bound (0, 100)").arg(percent)), !accepted);
    }

    void boxWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("one word") << QStringLiteral("Wait") << 290;
        // 40 letters and " words" make 46 characters, and four repeats make 184. The spaces leave
        // places to wrap, so the box can stop at 630 instead of growing with the text.
        QTest::newRow("long") << QString(40, QLatin1Char('w')).append(QStringLiteral(" words")).repeated(4)
                              << 630;
    }

    void boxWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QWidget parent;
        parent.resize(1000, 800);
        BorvProgressWidget box(&parent, text, BorvProgressWidget::MANUAL_UPDATE, SCREEN_MASK_PRIORITY_NONE,
                               false);
        QCOMPARE(box.width(), width);
        // The box is centred across the parent: (1000 - 290) / 2 = 355 for the short text, (1000 -
        // 630) / 2 = 185 for the long one.
        QCOMPARE(box.x(), qRound((1000 - width) / 2.0));
    }

    void coverBlocksWhileShownAndGoesWithTheBox()
    {
        QWidget parent;
        parent.resize(500, 400);
        parent.show();
        const int before = parent.children().size();
        // Many rounds on one parent, so that even a single object left behind per box would raise
        // the child count by 1000.
        for (int i = 0; i < 1000; ++i) {
            BorvProgressWidget *box = BorvProgressWidget::Create(&parent, QStringLiteral("Busy"),
                                                                 BorvProgressWidget::MANUAL_UPDATE);
            box->show();
            QWidget *cover = box->GetModalWidget();
            QVERIFY(cover->isVisible());
            // The cover has to fill the whole parent; a strip left free would still take clicks
            // while the box is up.
            QCOMPARE(cover->geometry(), parent.rect());
            // Hiding is checked before deleting, because the cover must also go when the box is
            // merely hidden and kept.
            box->hide();
            QVERIFY(!cover->isVisible());
            delete box;
        }
        // The box's shadow follows it from the parent and goes by deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No event loop runs in this test, so deferred deletions take place in the call above;
        // counting before it would include objects still waiting to go.
        QCOMPARE(parent.children().size(), before);
    }

    void barPixels_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("x");
        QTest::addColumn<QColor>("colour");
        // At 300 pixels wide, a value of 50 puts the edge near 150. The samples at 140 and 160 lie
        // 10 pixels to either side, clear of the edge itself.
        const QColor fill(QStringLiteral("#19A1FF")), track(QStringLiteral("#C0C6CA"));
        QTest::newRow("empty: track at the start") << 0 << 1 << track;
        QTest::newRow("half: filled before the middle") << 50 << 140 << fill;
        QTest::newRow("half: track after the middle") << 50 << 160 << track;
        QTest::newRow("full: tail at the end") << 100 << 298 << fill;
    }

    void barPixels()
    {
        QFETCH(int, value);
        QFETCH(int, x);
        QFETCH(QColor, colour);
        BorvProgressBar bar;
        bar.resize(300, bar.height());
        bar.setValue(value);
        // The sample row 12 is the middle of a bar 24 high, so the colour check depends on this
        // height.
        QCOMPARE(bar.height(), 24);
        QCOMPARE(Pixel(&bar, QPoint(x, 12)), colour);
    }

    void circularChart()
    {
        // The pixmap cache is shared by the whole application, so it is emptied to make the charts
        // draw here and not reuse an earlier picture.
        QPixmapCache::clear();
        BorvCircularProgressWidget chart;
        chart.UpdatePercentage(100);
        QCOMPARE(chart.GetNumberLabel()->size(), QSize(60, 32));
        QCOMPARE(Pixel(&chart, QPoint(70, 12)), QColor(QStringLiteral("#00AAFF")));
        // Another look at the same percentage is drawn in its own colours, not from the cache.
        RedChart red;
        red.UpdatePercentage(100);
        // Both charts are at 100 percent, so the key has to depend on the colours as well; with
        // equal keys the second chart would get the first one's picture.
        QVERIFY(red.CacheKey() != chart.CacheKey());
        QCOMPARE(Pixel(&red, QPoint(70, 12)), QColor(Qt::red));
        chart.UpdatePercentage(0);
        // The same point that had the fill colour at 100 percent shows the unfilled colour at 0,
        // so the chart was redrawn for the new value.
        QCOMPARE(Pixel(&chart, QPoint(70, 12)), QColor(QStringLiteral("#CDD7E1")));
        QCOMPARE(Pixel(&chart, QPoint(70, 70)), QColor(QStringLiteral("#EEEEEE")));
    }
};

QTEST_MAIN(TestProgress)
#include "tst_Progress.moc"
