// The debug tools: the input recorder's offsets (across midnight) and replay gaps, key presses
// in a password field left out of a recording, clicks recorded and replayed with a repeat count
// (the count field counting down to "0"); the inspection window's measurement texts, child
// counts and their comparison, its gate on the journal level and a snapshot file in the data
// folder; the client debug tool's access sequence, category list (three categories unlisted,
// equal names merged) and the level shown for "All Category".

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/JournalConfigurer.h"
#include "core/JournalSender.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/debugtool/BorvDebugWidget.h"
#include "widget/debugtool/BorvMouseTrackWindow.h"
#include "widget/debugtool/ChildrenDialog.h"
#include "widget/debugtool/DebugToolKeys.h"
#include "widget/debugtool/InputEventRecorder.h"
#include "widget/debugtool/VtrycDebugWidget.h"
#include "widget/input/BorvComboBox.h"
#include "widget/interface/ClientSettingsIf.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Category names of the settings layer, with two categories of one name to show the merge.
class FakeSettings : public ClientSettingsIf
{
public:
    // The registry is kept in memory, so a tool that saves and loads again sees its own values and
    // no real settings are touched.
    ClientSettingsRegistry LoadRegistry() override { return values; }
    bool SaveRegistry(const ClientSettingsRegistry &v) override
    {
        values = v;
        return true;
    }
    void SaveDebugSetting(JournalConfigurer *) override { ++saves; }
    void ClearClientSettings() override { ++clears; }
    // Categories 3 and 7 share a name; the others get "C" and two digits, such as "C05" for 5, so
    // no other names are equal.
    QString MapLogCategToString(LOG_CATEG category) override
    {
        if (category == 3 || category == 7) {
            return QStringLiteral("SHARED");
        }
        return QStringLiteral("C%1").arg(int(category), 2, 10, QLatin1Char('0'));
    }
    ClientSettingsRegistry values;
    int saves = 0;
    int clears = 0;
};

// Only the press is sent, without a release. The call returns after the event has been handled, so
// the event can live on the stack, and the target needs no focus.
void SendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

// Counts the clicks a button gets, wherever they come from.
class ClickCounter : public QPushButton
{
public:
    using QPushButton::QPushButton;
    int presses = 0;

protected:
    // Counted before the button handles the press, so each delivery counts, whether it comes from
    // a simulated click or from a replay.
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        QPushButton::mousePressEvent(event);
    }
};

}  // namespace

// The main dialog, the journal and its levels live for the whole run. A level set by one test is
// still there in the next, so a test that depends on the debug tool's level sets it first.
class TestDebugTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // Points the data folder at a temporary directory before a tool looks it up, so the
        // snapshot is not written among the user's own files.
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 28);
        m_main->show();
        // The window must really be on screen: later tests send mouse events to its window handle.
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        ClientSettingsIf::Install(&m_settings);
        m_journal = new JournalCapture;
        m_configurer = m_journal->Configurer();
        QVERIFY(m_configurer);
    }
    void cleanupTestCase()
    {
        // The settings are a member of this object, so they are uninstalled before it goes. The
        // configurer comes from the journal capture and is not deleted here.
        ClientSettingsIf::Install(nullptr);
        delete m_journal;
        delete m_main;
    }

    void offsetsRiseAcrossMidnight_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("offset");
        const QDate day(2026, 12, 17);
        QTest::newRow("same day") << QDateTime(day, QTime(10, 0)) << QDateTime(day, QTime(10, 0, 1, 500)) << 1500;
        // From 23:59:59.900 to 00:00:00.100 are 200 ms. Times of day alone would give a negative
        // offset, so the date has to count.
        QTest::newRow("over midnight") << QDateTime(day, QTime(23, 59, 59, 900))
                                       << QDateTime(day.addDays(1), QTime(0, 0, 0, 100)) << 200;
        // Two days are 172800000 ms, which still fits in an int.
        QTest::newRow("two days") << QDateTime(day, QTime(12, 0)) << QDateTime(day.addDays(2), QTime(12, 0))
                                  << 2 * 86400000;
    }
    void offsetsRiseAcrossMidnight()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, now);
        QFETCH(int, offset);
        QCOMPARE(InputEventRecorder::OffsetFrom(start, now), offset);
    }

    // The wait is the difference of the offsets times the factor, and never below 0: 350 - 100
    // gives 250, while 40 - 100 gives 0. The factor multiplies the time, so 0.5 makes the wait
    // shorter: 333 becomes 166.5 and is cut to 166.
    void replayGaps_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("next");
        QTest::addColumn<float>("factor");
        QTest::addColumn<int>("interval");
        QTest::newRow("equal offsets") << 100 << 100 << 1.0f << 0;
        QTest::newRow("negative gap") << 100 << 40 << 1.0f << 0;
        QTest::newRow("plain gap") << 100 << 350 << 1.0f << 250;
        QTest::newRow("half speed truncated") << 0 << 333 << 0.5f << 166;
    }
    void replayGaps()
    {
        QFETCH(int, previous);
        QFETCH(int, next);
        QFETCH(float, factor);
        QFETCH(int, interval);
        QCOMPARE(InputEventRecorder::NextInterval(previous, next, factor), interval);
    }

    // Two fields differing only in their echo mode get a key each while recording is on, then the
    // plain one gets a wheel turn. The plain key and the wheel show that the recorder was working,
    // so the missing key is due to the password field.
    void passwordKeysAreNotRecorded()
    {
        QLineEdit plain(m_main);
        QLineEdit secret(m_main);
        secret.setEchoMode(QLineEdit::Password);
        InputEventRecorder recorder;
        recorder.SlotRecord();
        SendKey(&secret, Qt::Key_S);
        SendKey(&plain, Qt::Key_P);
        QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&plain, &wheel);
        recorder.SlotStop();
        QList<int> keys;
        int wheels = 0;
        // The events sent above lived on the stack and are gone by now, so what is read here
        // belongs to the recording. The type is checked before the cast, since only key events may
        // be read as such.
        for (const EventDelivery &delivery : recorder.GetRecording()) {
            if (delivery.event->type() == QEvent::KeyPress) {
                keys << static_cast<QKeyEvent *>(delivery.event.data())->key();
            }
            wheels += delivery.event->type() == QEvent::Wheel ? 1 : 0;
        }
        // The plain field's key is recorded once per delivery; the password field's never.
        QVERIFY(keys.contains(Qt::Key_P));
        QVERIFY(!keys.contains(Qt::Key_S));
        QVERIFY(wheels >= 1);
    }

    void clicksReplayWithRepeatCount()
    {
        auto *target = new ClickCounter(QStringLiteral("target"), m_main);
        target->setGeometry(200, 200, 120, 40);
        target->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        BorvMouseTrackWindow tool(m_main);
        // Clicks are replayed into the main dialog's window, so the recorder has to know it before
        // recording starts.
        tool.GetRecorder()->SetTargetWindow(m_main->windowHandle());
        tool.GetRecordButton()->click();
        QVERIFY(!tool.GetRecordButton()->isEnabled());
        QVERIFY(tool.GetStopButton()->isEnabled());
        // The click is sent to the window, not to the button, so it takes the same way as a real
        // one. The point (10, 10) in the button becomes (210, 210) in the dialog.
        QTest::mouseClick(m_main->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          target->mapTo(m_main, QPoint(10, 10)));
        tool.GetStopButton()->click();
        QCOMPARE(target->presses, 1);
        QVERIFY(tool.GetRecordButton()->isEnabled());
        tool.GetRepeatBox()->setChecked(true);
        QVERIFY(tool.GetRepeatCount()->isEnabled());
        tool.GetRepeatCount()->setText(QStringLiteral("2"));
        QSignalSpy done(tool.GetRecorder(), &InputEventRecorder::SigReplayDone);
        tool.GetReplayButton()->click();
        QVERIFY(tool.IsReplaying());
        // One recording, played count + 1 times.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 3, 10000);
        QTRY_VERIFY(!tool.IsReplaying());
        // Each delivery of a press (to the window, then to the button) is recorded and replayed.
        int recordedPresses = 0;
        for (const EventDelivery &delivery : tool.GetRecorder()->GetRecording()) {
            recordedPresses += delivery.event->type() == QEvent::MouseButtonPress ? 1 : 0;
        }
        QVERIFY(recordedPresses >= 1);
        // If both deliveries of the click were recorded, to the window and to the button, each
        // round presses twice: 1 + 3 * 2 = 7. Counting the recorded presses keeps the test right
        // for either number.
        QCOMPARE(target->presses, 1 + 3 * recordedPresses);
        QCOMPARE(tool.GetRepeatCount()->text(), QStringLiteral("0"));
        QVERIFY(tool.GetReplayButton()->isEnabled());
        delete target;
    }

    // The key has to end the whole replay, not just the current round: the count falls to "0" and
    // no further event is waiting. The high repeat count makes sure that rounds are left when the
    // key comes.
    void fixedKeyStopsAReplayAtOnce()
    {
        BorvMouseTrackWindow tool(m_main);
        tool.GetRecorder()->SetTargetWindow(m_main->windowHandle());
        // The recording's clock: the second move comes 30 ms after the first.
        QDateTime now = QDateTime::currentDateTime();
        // The clock reads the local variable by reference, so moving that on by 30 ms is what the
        // recorder sees at the next event. The offset then does not depend on how fast the test
        // runs.
        tool.GetRecorder()->SetClock([&now]() { return now; });
        tool.GetRecordButton()->click();
        QTest::mouseMove(m_main->windowHandle(), QPoint(50, 50));
        now = now.addMSecs(30);
        QTest::mouseMove(m_main->windowHandle(), QPoint(60, 60));
        QVERIFY(!tool.GetRecorder()->GetRecording().empty());
        QCOMPARE(tool.GetRecorder()->GetRecording().back().offset, 30);
        tool.GetRepeatBox()->setChecked(true);
        tool.GetRepeatCount()->setText(QStringLiteral("100"));
        tool.GetStopButton()->click();  // with repeats left, Stop replays
        QVERIFY(tool.IsReplaying());
        QKeyEvent key(QEvent::KeyPress, DebugToolKeys::kMouseTrackKey, DebugToolKeys::kModifiers);
        tool.HandleEvent(&key);
        QVERIFY(!tool.IsReplaying());
        QCOMPARE(tool.GetRepeatCount()->text(), QStringLiteral("0"));
        QVERIFY(!tool.GetRecorder()->IsReplayPending());
    }

    void measurementTexts_data()
    {
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        QTest::addColumn<QString>("text");
        // One rectangle starts within the width of the other, so the distance between the left
        // edges is given: 40 - 10 = 30. The top edges are equal, so there is no Y line.
        QTest::newRow("second inside the first") << QRect(10, 20, 100, 50) << QRect(40, 20, 10, 10)
                                                 << "X padding: 30 (40 - 10)\n";
        // The second starts past the right edge of the first, so the width is taken off as well:
        // 130 - 10 - 100 = 20.
        QTest::newRow("second beyond the first") << QRect(10, 20, 100, 50) << QRect(130, 20, 10, 10)
                                                 << "X spacing: 20 (130 - 10 - 100)\n";
        QTest::newRow("order of the references does not matter")
            << QRect(130, 20, 10, 10) << QRect(10, 20, 100, 50) << "X spacing: 20 (130 - 10 - 100)\n";
        QTest::newRow("equal left edges") << QRect(10, 20, 100, 50) << QRect(10, 90, 5, 5)
                                          << "Y spacing: 20 (90 - 20 - 50)";
        // Edges that just touch count as spacing, here 100 - 0 - 100 = 0, while the Y distance
        // lies inside the first and is a padding. Only the X line ends with a line break.
        QTest::newRow("both lines") << QRect(0, 0, 100, 100) << QRect(100, 50, 5, 5)
                                    << "X spacing: 0 (100 - 0 - 100)\nY padding: 50 (50 - 0)";
        // With equal left and top edges there is nothing to measure, even though the sizes differ.
        QTest::newRow("same corner") << QRect(5, 5, 10, 10) << QRect(5, 5, 20, 20) << "";
    }
    void measurementTexts()
    {
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        QFETCH(QString, text);
        QCOMPARE(BorvDebugWidget::GeoDiffText(first, second), text);
    }

    // The names of the parts follow the saved state: "Missing" lists classes found only now, "Add"
    // those found only in the saved counts, and "Diff" shows current before saved. Equal counts,
    // such as QPushButton here, are left out. The map keeps classes sorted by name, which fixes
    // the order of the lines.
    void childCountsCompare()
    {
        const QMap<QString, int> saved{{"QLabel", 2}, {"QPushButton", 1}, {"QFrame", 1}};
        const QMap<QString, int> current{{"QLabel", 3}, {"QPushButton", 1}, {"QLineEdit", 1}};
        QCOMPARE(ChildrenDialog::DiffText(current, saved),
                 QStringLiteral("Missing:\nQLineEdit - 1\n\nDiff:\nQLabel - [3 | 2]\n\nAdd:\nQFrame - 1\n"));
        QCOMPARE(ChildrenDialog::CountText(saved), QStringLiteral("QFrame - 1\nQLabel - 2\nQPushButton - 1\n"));
    }

    void inspectionPicksMeasuresAndSnapshots()
    {
        // Starts below the debug level to show that the key is then neither handled nor opens the
        // window.
        m_configurer->SetLevel(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_INFO);
        BorvDebugWidget tool(m_main);
        QKeyEvent on(QEvent::KeyPress, DebugToolKeys::kInspectDebugModeKey, DebugToolKeys::kModifiers);
        QVERIFY(!tool.HandleEvent(&on));  // below debug level nothing happens
        QVERIFY(!tool.isVisible());
        m_configurer->SetLevel(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_DEBUG);
        // The new level may reach the logging check a little later, so the test waits before it
        // sends the key again.
        QTRY_VERIFY(VTRY_LOG_ENABLED(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_DEBUG));
        QVERIFY(tool.HandleEvent(&on));
        QVERIFY(tool.isVisible());
        QCOMPARE(tool.pos(), QPoint(30, 30));

        auto *panel = new QWidget(m_main);
        panel->setGeometry(500, 300, 300, 200);
        auto *a = new QLabel(QStringLiteral("a"), panel);
        // The label spans 10 to 110 and the next one starts at 130, a gap of 20. Both have the
        // same top edge, so only an X line is expected.
        a->setGeometry(10, 10, 100, 40);
        auto *b = new QLabel(QStringLiteral("b"), panel);
        b->setGeometry(130, 10, 50, 40);
        new QPushButton(panel);
        panel->show();
        tool.SelectWidget(a);
        tool.SlotSetRefWidget1();
        tool.SelectWidget(b);
        tool.SlotSetRefWidget2();
        const int left = a->mapToGlobal(QPoint(0, 0)).x();
        // The text uses screen positions, so the numbers depend on where the dialog stands, but
        // the difference does not: (left + 120) - left - 100 is 20.
        QCOMPARE(tool.GetDiffLabel()->text(), QStringLiteral("X spacing: 20 (%1 - %2 - 100)\n").arg(left + 120).arg(left));
        tool.SlotSetRefWidget2();  // the same widget again clears the reference
        QVERIFY(tool.GetRefLabel(2)->text().isEmpty());
        QVERIFY(tool.GetDiffLabel()->text().isEmpty());

        tool.SelectWidget(panel);
        QCOMPARE(tool.GetChildrenCombo()->itemText(0), QStringLiteral("==Dummy=="));
        // The placeholder entry plus the two labels and the button.
        QCOMPARE(tool.GetChildrenCombo()->count(), 4);
        QCOMPARE(tool.GetClassCounts().value(QStringLiteral("QLabel")), 2);
        tool.GetGeometryField(0)->setText(QStringLiteral("20"));
        // The first geometry field is the x position; the edited text takes effect on the selected
        // widget when this slot runs.
        tool.SlotGeometryChanged();
        QCOMPARE(panel->x(), 20);
        tool.SelectWidget(a);
        QCOMPARE(tool.GetChildrenCombo()->count(), 0);  // no child widgets, no placeholder

        tool.SlotTakeSnapshot();
        QVERIFY(!tool.GetLastSnapshot().isEmpty());
        QVERIFY(tool.GetLastSnapshot().startsWith(BorvDebugWidget::SnapshotFolder() + QStringLiteral("/Snapshot-")));
        QVERIFY(QFileInfo::exists(tool.GetLastSnapshot()));
        QVERIFY(tool.isVisible());
        // Deletes the labels and the button with it, so the shared dialog is left without them for
        // the next test.
        delete panel;
    }

    void debugToolCategoriesAndSequence()
    {
        m_configurer->SetLevel(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_DEBUG);
        VtrycDebugWidget tool(m_main, m_configurer->GetIdentifier());
        BorvComboBox *categories = tool.GetCategoryCombo();
        QCOMPARE(categories->itemText(0), QStringLiteral("All Category"));
        QStringList names;
        for (int i = 1; i < categories->count(); ++i) {
            names << categories->itemText(i);
            const int number = categories->itemData(i).toInt();
            QVERIFY(number != LOG_CATEG_DEBUGTOOL && number != LOG_CATEG_LUMENBOX && number != LOG_CATEG_USB);
        }
        QCOMPARE(names.count(QStringLiteral("SHARED")), 1);
        // Of the two categories with one name, the merged entry carries the later number, 7 and
        // not 3.
        QCOMPARE(categories->itemData(categories->findText(QStringLiteral("SHARED"))).toInt(), 7);
        // "All Category" plus 70 categories, less the three unlisted and the one merged away,
        // makes 67.
        QCOMPARE(categories->count(), 1 + 70 - 3 - 1);
        QCOMPARE(tool.GetLevelCombo()->count(), 8);

        // One level everywhere shows under "All Category"; one category changed alone shows none.
        JournalConfigurer *levels = tool.GetConfigurer();
        for (int c = 0; c < LOG_CATEG_TOTAL; ++c) {
            levels->SetLevel(LOG_CATEG(c), LOG_LEVEL_DEBUG);
        }
        for (int c = 0; c < LOG_CATEG_TOTAL; ++c) {
            // The category number is added to both sides so that a failure shows which category is
            // wrong; it stays below 100, so it cannot be mixed up with the level.
            QCOMPARE(int(tool.GetConfigurer()->GetLevel(LOG_CATEG(c))) * 100 + c, int(LOG_LEVEL_DEBUG) * 100 + c);
        }
        // Moving away and back makes the index really change. Choosing the entry that is already
        // current would send no change signal, and the level would not be read again.
        categories->setCurrentIndex(1);
        categories->setCurrentIndex(0);
        QCOMPARE(tool.GetLevelCombo()->currentIndex(), int(LOG_LEVEL_DEBUG));
        levels->SetLevel(LOG_CATEG(5), LOG_LEVEL_ERROR);
        categories->setCurrentIndex(1);
        categories->setCurrentIndex(0);
        QCOMPARE(tool.GetLevelCombo()->currentIndex(), -1);

        // The access sequence toggles the "Registry" tab; the fixed key toggles the window.
        QKeyEvent hotKey(QEvent::KeyPress, DebugToolKeys::kDebugToolKey, DebugToolKeys::kModifiers);
        QVERIFY(tool.HandleEvent(&hotKey));
        QVERIFY(tool.isVisible());
        // The first time through, the sequence adds the second tab; the second time it takes the
        // tab away again.
        for (int key : VtrycDebugWidget::AccessSequence()) {
            SendKey(&tool, key);
        }
        QCOMPARE(tool.GetTabWidget()->count(), 2);
        QCOMPARE(tool.width(), 800);
        for (int key : VtrycDebugWidget::AccessSequence()) {
            SendKey(&tool, key);
        }
        QCOMPARE(tool.GetTabWidget()->count(), 1);
        // Typed partly, hidden and shown: it starts again.
        const QList<int> &sequence = VtrycDebugWidget::AccessSequence();
        for (int i = 0; i < 3; ++i) {
            SendKey(&tool, sequence[i]);
        }
        // Hiding the window must forget the three keys typed so far. The rest of the sequence,
        // typed after it is shown again, is then not enough to add the tab.
        QVERIFY(tool.HandleEvent(&hotKey));
        QVERIFY(!tool.isVisible());
        QVERIFY(tool.HandleEvent(&hotKey));
        for (int i = 3; i < sequence.size(); ++i) {
            SendKey(&tool, sequence[i]);
        }
        QCOMPARE(tool.GetTabWidget()->count(), 1);
        // "Clear Registry" clears only after the confirmation.
        const int clears = m_settings.clears;
        // open() returns at once, unlike exec(), so the test can press the buttons itself. The
        // count is compared with its value before, so earlier clears do not matter.
        tool.GetClearConfirm()->open();
        tool.GetClearConfirm()->button(QMessageBox::No)->click();
        QCOMPARE(m_settings.clears, clears);
        tool.GetClearConfirm()->open();
        tool.GetClearConfirm()->button(QMessageBox::Yes)->click();
        QCOMPARE(m_settings.clears, clears + 1);
        // Below debug level the fixed key does nothing.
        m_configurer->SetLevel(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_INFO);
        QTRY_VERIFY(!VTRY_LOG_ENABLED(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_DEBUG));
        QVERIFY(!tool.HandleEvent(&hotKey));
        // The window was left open above, and the key that is now ignored does not hide it.
        QVERIFY(tool.isVisible());
    }

private:
    // Removes its folder when the test object is destroyed, and the snapshot with it.
    QTemporaryDir m_data;
    FakeSettings m_settings;
    FakeMainDialog *m_main = nullptr;
    JournalCapture *m_journal = nullptr;
    JournalConfigurer *m_configurer = nullptr;
};

QTEST_MAIN(TestDebugTools)
#include "tst_DebugTools.moc"
