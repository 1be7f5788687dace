// The first-frame watcher: its function runs once, from the event loop, after the watched
// window's first paint has been handled (and not before the window is shown), when the window
// goes before it paints, or after the limit when it never paints; a missing window runs it
// at once from the event loop.
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QtTest>

#include "shell/FirstPaintWatcher.h"

namespace {

// Counts its paints; records how many had been handled when the watcher's function ran.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGray);
        ++paints;
    }
};

// Turns the event loop over what is pending, deferred deletions too; then the watchers left to
// run anything.
int Watchers()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QCoreApplication::instance()
        ->findChildren<FirstPaintWatcher *>(QString(), Qt::FindDirectChildrenOnly)
        .size();
}

}  // namespace

class TestFirstPaintWatcher : public QObject
{
    Q_OBJECT
private slots:
    void runsAfterTheFirstPaint_data();
    void runsAfterTheFirstPaint();
    void runsOnceWhenTheWindowGoesFirst();
    void runsAtTheLimitWithoutAPaint();
    void runsFromTheEventLoopWithoutAWindow();
};

void TestFirstPaintWatcher::runsAfterTheFirstPaint_data()
{
    QTest::addColumn<bool>("child");
    // The watched widget is the window, or a widget inside it (the sign-in form).
    QTest::newRow("window") << false;
    QTest::newRow("child of the window") << true;
}

void TestFirstPaintWatcher::runsAfterTheFirstPaint()
{
    QFETCH(bool, child);
    QWidget window;
    window.resize(200, 120);
    auto *inner = new PaintCounter;
    inner->setParent(&window);
    inner->setGeometry(10, 10, 100, 60);
    PaintCounter *own = child ? nullptr : new PaintCounter;
    if (own) {
        own->resize(200, 120);
    }
    PaintCounter *watched = child ? inner : own;
    int paintsWhenRun = -1;
    int runs = 0;
    FirstPaintWatcher::Watch(watched, 30000, [&] {
        ++runs;
        paintsWhenRun = watched->paints;
    });
    // Nothing runs while the window is hidden, however long the event loop turns.
    QCOMPARE(Watchers(), 1);
    QCOMPARE(runs, 0);
    if (child) {
        window.show();
    } else {
        own->show();
    }
    QTRY_COMPARE(runs, 1);
    QCOMPARE(paintsWhenRun, 1);
    // A later paint runs nothing: the watcher has gone.
    watched->update();
    QTRY_VERIFY(watched->paints > 1);
    QCOMPARE(Watchers(), 0);
    QCOMPARE(runs, 1);
    delete own;
}

void TestFirstPaintWatcher::runsOnceWhenTheWindowGoesFirst()
{
    auto *window = new PaintCounter;
    int runs = 0;
    FirstPaintWatcher::Watch(window, 30000, [&] { ++runs; });
    delete window;
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
    QCOMPARE(Watchers(), 0);
    QCOMPARE(runs, 1);
}

void TestFirstPaintWatcher::runsAtTheLimitWithoutAPaint()
{
    PaintCounter window;
    int runs = 0;
    QElapsedTimer clock;
    clock.start();
    FirstPaintWatcher::Watch(&window, 100, [&] { ++runs; });
    QTRY_COMPARE(runs, 1);
    QVERIFY(clock.elapsed() >= 100);
    // A paint after the limit runs nothing again.
    window.show();
    QTRY_VERIFY(window.paints > 0);
    QCOMPARE(Watchers(), 0);
    QCOMPARE(runs, 1);
}

void TestFirstPaintWatcher::runsFromTheEventLoopWithoutAWindow()
{
    int runs = 0;
    FirstPaintWatcher::Watch(nullptr, 30000, [&] { ++runs; });
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
}

QTEST_MAIN(TestFirstPaintWatcher)
#include "tst_FirstPaintWatcher.moc"
