// Weekly schedule: painting by click, drag and header with the text it exports, refused imports
// and types, legend and picker kept in step, dirty state, the delegate's geometry and cell images.

#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/schedule/BorvScheduleDelegate.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

using Schedule = QList<QList<int>>;

namespace {
// Import accepts this value as one of the types, but painting never overwrites a cell that holds
// it, and it gets neither a hover mask nor a legend button.
const int kDisabled = 5;

QList<ScheduleInfo> Infos()
{
    // For types 0 to 3 the list position equals the type value, so the legend tests can take
    // button 2 to mean type 2. Disabled breaks the pattern: it sits at position 4 with value 5,
    // which leaves 4 outside the list.
    return {{0, SCHEDULE_COLOR_NONE, QStringLiteral("None")},
            {1, SCHEDULE_COLOR_GRAY, QStringLiteral("Continuous")},
            {2, SCHEDULE_COLOR_GREEN, QStringLiteral("Motion")},
            {3, SCHEDULE_COLOR_ORANGE, QStringLiteral("Custom 1")},
            {kDisabled, SCHEDULE_COLOR_DISABLE, QStringLiteral("Disabled")}};
}

// Centre of a cell, of a day name, of an hour label and of the corner (default skin geometry).
QPoint Cell(int row, int col)
{
    // Cells repeat every 12 pixels across and 25 down, starting at (52, 25). Row 3, column 10
    // gives x = 52 + 120 + 5 = 177 and y = 25 + 75 + 12 = 112.
    return QPoint(52 + 12 * col + 5, 25 + 25 * row + 12);
}
QPoint Day(int row)
{
    return QPoint(25, 25 + 25 * row + 12);
}
QPoint Hour(int hour)
{
    // An hour label covers two half-hour columns, hence the step of 24. The point is still over
    // the first of the two: hour 12 gives x = 350, the last pixel of column 24, which spans 340 to
    // 350.
    return QPoint(52 + 24 * hour + 10, 12);
}
QPoint Corner()
{
    return QPoint(25, 12);
}

QString Text(const Schedule &schedule)
{
    // Writes day after day with one digit per slot, so row r, column c lands at index 48 * r + c;
    // the disabled cell at [2][11] becomes character 107. This holds only while every value is a
    // single digit.
    QString text;
    for (const QList<int> &day : schedule) {
        for (int v : day) {
            text += QString::number(v);
        }
    }
    return text;
}

// All zeros except two disabled cells that no gesture may overwrite.
Schedule Base()
{
    Schedule s;
    // The list starts empty, so it has to be filled to 7 days of 48 slots before the indexed
    // writes below are valid.
    BorvSchedulePicker::ResetSchedule(s, 0);
    s[2][11] = kDisabled;
    s[0][20] = kDisabled;
    return s;
}

// Moves go straight to the picker (QTest moves the cursor instead, and the platform then
// delivers them to whichever child lies under it, without the pressed button).
void Move(QWidget *w, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    // A move is not caused by a button, so that argument stays NoButton; buttons held during a
    // drag travel in the separate buttons argument, which is what tells a drag from a hover.
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void Gesture(QWidget *w, QPoint from, QPoint to)
{
    // The order imitates a real mouse: hover over the start, press, drag with the button held,
    // release. When both points are equal this is a plain click with a drag of zero length.
    Move(w, from);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    Move(w, to, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

QColor SkinColour(const char *hex)
{
    return QColor(QLatin1String(hex));
}
}  // namespace

// Each test builds its own picker, legend or delegate from the same type list, so no test depends
// on what another one painted. Pickers that receive gestures or hover moves are shown first,
// because a child such as the hover mask can only report itself visible inside a visible parent.
class TestSchedule : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, Qt Test runs none of the test functions, so they may all assume a
    // prepared environment.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void paintsByGesture_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("cells");  // x: first column, y: first day; right/bottom inclusive
        QTest::newRow("one cell") << Cell(3, 10) << Cell(3, 10) << QRect(QPoint(10, 3), QPoint(10, 3));
        QTest::newRow("day name") << Day(2) << Day(2) << QRect(QPoint(0, 2), QPoint(47, 2));
        // Hour 5 is columns 5 * 2 = 10 and 11 on all seven days. Column 11 of row 2 is disabled,
        // so the painted block also has to leave a hole.
        QTest::newRow("hour label") << Hour(5) << Hour(5) << QRect(QPoint(10, 0), QPoint(11, 6));
        QTest::newRow("corner") << Corner() << Corner() << QRect(QPoint(0, 0), QPoint(47, 6));
        // Columns are half hours and row 0 is Sunday: 08:00 is column 16, 10:30 is column 21,
        // Monday to Wednesday are rows 1 to 3. The drag paints the same hours on each day, not one
        // continuous stretch of time.
        QTest::newRow("Mon 08:00 to Wed 10:30")
            << Cell(1, 16) << Cell(3, 21) << QRect(QPoint(16, 1), QPoint(21, 3));
        // The release point lies outside the 627 x 199 widget, so the selection has to be clamped
        // to column 47 and row 6.
        QTest::newRow("past right and bottom")
            << Cell(5, 45) << QPoint(700, 300) << QRect(QPoint(45, 5), QPoint(47, 6));
        // Leaving the grid at the top clamps the row to 0 while x still selects the column.
        // Hour(12) is x = 350, so the block ends at column 24 and not at 25, the second half of
        // that hour.
        QTest::newRow("up into hour labels")
            << Cell(3, 20) << Hour(12) << QRect(QPoint(20, 0), QPoint(24, 3));
        // A press on a header does not anchor a block: only the cell under the release is painted,
        // not the whole of day 4 nor the area between the two points.
        QTest::newRow("header press, cell release")
            << Day(4) << Cell(1, 7) << QRect(QPoint(7, 1), QPoint(7, 1));
    }

    void paintsByGesture()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, cells);
        BorvSchedulePicker picker(nullptr, Infos());
        picker.show();
        // The import sets the content that IsDirty compares with, so it has to come before the
        // gesture.
        QVERIFY(picker.ImportSchedule(Base()));
        picker.SlotSelectorChange(2);
        Gesture(&picker, from, to);

        // The expectation starts from the same base and skips disabled cells, so it also proves
        // that cells outside the rectangle stay untouched.
        Schedule expected = Base();
        for (int row = cells.top(); row <= cells.bottom(); ++row) {
            for (int col = cells.left(); col <= cells.right(); ++col) {
                if (expected[row][col] != kDisabled) {
                    expected[row][col] = 2;
                }
            }
        }
        QCOMPARE(picker.Export(), expected);
        QCOMPARE(picker.ExportSchedule(), Text(expected));
        QCOMPARE(picker.IsDirty(), true);
    }

    void freshPickerExportsAllContinuous()
    {
        BorvSchedulePicker picker(nullptr, Infos());
        // 336 is 7 days times 48 slots. Without any import every slot holds type 1.
        QCOMPARE(picker.ExportSchedule(), QString(336, QLatin1Char('1')));
        // The width is 52 + 48 * 12 - 1 = 627 and the height 25 + 7 * 25 - 1 = 199; the subtracted
        // pixel is the gap that the last column and row do not need.
        QCOMPARE(picker.sizeHint(), QSize(627, 199));
    }

    void refusesBadText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("335 characters") << QString(335, QLatin1Char('2'));
        QTest::newRow("337 characters") << QString(337, QLatin1Char('2'));
        QTest::newRow("single digit") << QStringLiteral("0");
        QTest::newRow("empty") << QString();
        // The length is right here and in the next case, so only a check of the characters
        // themselves can refuse them. The minus sign stands first, where a conversion to a number
        // would accept it.
        QString letter(336, QLatin1Char('2'));
        letter[100] = QLatin1Char('x');
        QTest::newRow("non-digit") << letter;
        QString sign(336, QLatin1Char('2'));
        sign[0] = QLatin1Char('-');
        QTest::newRow("minus sign") << sign;
    }

    void refusesBadText()
    {
        QFETCH(QString, text);
        // The capture has to exist before the refused import, or the message checked at the end
        // would be missed.
        JournalCapture journal;
        BorvSchedulePicker picker(nullptr, Infos());
        const QString good = Text(Base());
        // A valid schedule goes in first, so the test can show that a refused one changes neither
        // the cells nor the state that counts as unmodified.
        QVERIFY(picker.ImportSchedule(good));
        QVERIFY(!picker.ImportSchedule(text));
        QCOMPARE(picker.ExportSchedule(), good);
        QVERIFY(!picker.IsDirty());
        QVERIFY(journal.Contains(QStringLiteral("is not 336 digits")));
    }

    void refusesBadList_data()
    {
        QTest::addColumn<Schedule>("schedule");
        // The bad values sit in the very last and the very first cell, so a range check that stops
        // early or starts late would let one of them through.
        Schedule tooHigh = Base();
        tooHigh[6][47] = 10;
        QTest::newRow("value 10") << tooHigh;
        Schedule negative = Base();
        negative[0][0] = -1;
        QTest::newRow("value -1") << negative;
        Schedule shortDay = Base();
        shortDay[3].removeLast();
        QTest::newRow("47 slots") << shortDay;
        Schedule sixDays = Base();
        sixDays.removeLast();
        QTest::newRow("6 days") << sixDays;
    }

    void refusesBadList()
    {
        QFETCH(Schedule, schedule);
        BorvSchedulePicker picker(nullptr, Infos());
        QVERIFY(!picker.ImportSchedule(schedule));
        QCOMPARE(picker.ExportSchedule(), QString(336, QLatin1Char('1')));
    }

    void refusesTypesItCannotWrite_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("-1") << -1;
        QTest::newRow("10") << 10;
        // 7 would fit the one-digit text format, yet it is refused because the picker was not
        // given such a type.
        QTest::newRow("not among the types") << 7;
    }

    void refusesTypesItCannotWrite()
    {
        QFETCH(int, type);
        BorvSchedulePicker picker(nullptr, Infos());
        picker.show();
        QVERIFY(picker.ImportSchedule(Base()));
        picker.SlotSelectorChange(3);
        picker.SlotSelectorChange(type);
        QCOMPARE(picker.GetCurrentType(), 3);
        Gesture(&picker, Corner(), Corner());
        const QString text = picker.ExportSchedule();
        // The size would grow if a two-character value such as 10 or -1 had been written. The
        // count is 336 cells less the 2 disabled ones.
        QCOMPARE(text.size(), 336);
        QCOMPARE(text.count(QLatin1Char('3')), 334);
    }

    void dirtyRevertCommit()
    {
        BorvSchedulePicker picker(nullptr, Infos());
        picker.show();
        QVERIFY(picker.ImportSchedule(Base()));
        picker.SlotSelectorChange(2);
        Gesture(&picker, Cell(1, 1), Cell(1, 1));
        QVERIFY(picker.IsDirty());
        // Painting the old value back clears the dirty state, so it follows from comparing
        // contents, not from a flag that any gesture sets.
        picker.SlotSelectorChange(0);
        Gesture(&picker, Cell(1, 1), Cell(1, 1));
        QVERIFY(!picker.IsDirty());  // painted back to what was imported
        picker.SlotSelectorChange(2);
        Gesture(&picker, Cell(1, 1), Cell(1, 1));
        picker.Revert();
        QVERIFY(!picker.IsDirty());
        QCOMPARE(picker.Export(), Base());
        // Revert restored the cells but type 2 is still selected, so this gesture changes the cell
        // again. CommitChange then keeps the 2 and makes it the new unmodified content.
        Gesture(&picker, Cell(1, 1), Cell(1, 1));
        picker.CommitChange();
        QVERIFY(!picker.IsDirty());
        QCOMPARE(picker.Export()[1][1], 2);
    }

    void hoverMask()
    {
        BorvSchedulePicker picker(nullptr, Infos());
        picker.show();
        QVERIFY(picker.ImportSchedule(Base()));
        picker.SlotSelectorChange(2);
        QWidget *mask = picker.MaskWidget(2);
        QVERIFY(mask);
        Move(&picker, Cell(4, 4));
        QVERIFY(mask->isVisible());
        QCOMPARE(mask->geometry(), picker.Delegate()->Index2Rect(QPoint(4, 4)));
        Move(&picker, Cell(2, 11));  // a disabled cell
        QVERIFY(!mask->isVisible());
        Move(&picker, Day(6));
        QVERIFY(mask->isVisible());
        // Over a day name the mask covers that day's 48 cells without the name itself: x from 52
        // to 626, y from 25 + 6 * 25 = 175 to 198.
        QCOMPARE(mask->geometry(), QRect(QPoint(52, 175), QPoint(626, 198)));
        QVERIFY(!picker.MaskWidget(kDisabled));
    }

    void legendKeepsPickerInStep()
    {
        BorvSchedulePicker picker(nullptr, Infos());
        BorvScheduleLegend legend(nullptr, Infos());
        legend.Attach(&picker);
        // The first enabled button is checked at construction, and the picker paints its type.
        QCOMPARE(legend.GetCurrentType(), 0);
        QCOMPARE(picker.GetCurrentType(), 0);
        legend.Buttons().at(2)->click();
        QCOMPARE(picker.GetCurrentType(), 2);
        // The spy is created after the click, so its count starts with Reset. The unknown type 9
        // must not raise it, while type 3 must.
        QSignalSpy spy(&legend, &BorvScheduleLegend::SigScheduleTypeChanged);
        legend.Reset();
        QCOMPARE(spy.count(), 1);
        QVERIFY(legend.Buttons().at(0)->isChecked());
        QCOMPARE(picker.GetCurrentType(), 0);
        legend.SetScheduleType(9);
        QCOMPARE(spy.count(), 1);
        legend.SetScheduleType(3);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(picker.GetCurrentType(), 3);
    }

    void legendButtons()
    {
        QList<ScheduleInfo> infos = Infos();
        // Inserting at position 1 shifts Custom 1 from button 3 to button 4. Six entries less the
        // disabled one leave five buttons.
        infos.insert(1, {-1, SCHEDULE_COLOR_GRAY, QStringLiteral("placeholder")});
        BorvScheduleLegend legend(nullptr, infos, 3);
        legend.show();
        // The disabled type has no button; the placeholder keeps its place but is hidden.
        QCOMPARE(legend.Buttons().size(), 5);
        QVERIFY(legend.Buttons().at(1)->isHidden());
        QCOMPARE(legend.Buttons().at(4)->objectName(), QStringLiteral("Orange"));
        auto *grid = qobject_cast<QGridLayout *>(legend.layout());
        int row = -1, col = -1, rs = 0, cs = 0;
        // With three buttons per row, button 4 falls at row 4 / 3 = 1 and column 4 % 3 = 1. Had
        // the hidden placeholder given up its place, it would be in column 0.
        grid->getItemPosition(grid->indexOf(legend.Buttons().at(4)), &row, &col, &rs, &cs);
        QCOMPARE(QPoint(col, row), QPoint(1, 1));
    }

    void delegateGeometry_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("corner") << "corner" << 0 << QRect(QPoint(0, 0), QPoint(50, 23));
        QTest::newRow("hour 0") << "hour" << 0 << QRect(QPoint(52, 0), QPoint(74, 23));
        QTest::newRow("hour 23") << "hour" << 23 << QRect(QPoint(604, 0), QPoint(626, 23));
        QTest::newRow("Sunday") << "day" << 0 << QRect(QPoint(0, 25), QPoint(50, 48));
        QTest::newRow("Saturday") << "day" << 6 << QRect(QPoint(0, 175), QPoint(50, 198));
        QTest::newRow("first cell") << "cell" << 0 << QRect(QPoint(52, 25), QPoint(62, 48));
        // A cell is packed as column * 10 + row, which works because rows stay below 10: 476
        // unpacks to column 47, row 6.
        QTest::newRow("last cell") << "cell" << 47 * 10 + 6 << QRect(QPoint(616, 175), QPoint(626, 198));
    }

    void delegateGeometry()
    {
        QFETCH(QString, what);
        QFETCH(int, index);
        QFETCH(QRect, rect);
        BorvScheduleDelegate delegate(ScheduleDefs::GeneralColorList());
        QRect got;
        if (what == QLatin1String("corner")) {
            got = delegate.GetCornerHeaderRect();
        } else if (what == QLatin1String("hour")) {
            got = delegate.GetHHeaderRect(index);
        } else if (what == QLatin1String("day")) {
            got = delegate.GetVHeaderRect(index);
        } else {
            got = delegate.Index2Rect(QPoint(index / 10, index % 10));
        }
        QCOMPARE(got, rect);
        QCOMPARE(delegate.GetTotalSize(), QSize(627, 199));
        QCOMPARE(StrTable::LoadStr(ScheduleDefs::WeekDayIds().first()), QStringLiteral("Sun"));
    }

    void delegateCellImages_data()
    {
        QTest::addColumn<bool>("edgeList");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<int>("length");
        QTest::addColumn<QChar>("digit");
        QTest::addColumn<QColor>("colour");  // invalid: the cell stays undrawn
        const QColor motion = SkinColour("#84D700"), blue = SkinColour("#4D8FCA"),
                     disabled = SkinColour("#D9DCDF");
        QTest::newRow("text motion") << false << true << 336 << QChar('2') << motion;
        QTest::newRow("edge list draws 1 blue") << true << true << 336 << QChar('1') << blue;
        QTest::newRow("edge list draws 4 blue") << true << true << 336 << QChar('4') << blue;
        QTest::newRow("335 characters") << false << true << 335 << QChar('2') << QColor();
        QTest::newRow("337 characters") << false << true << 337 << QChar('2') << QColor();
        // The two ways of drawing differ for a value without a colour: in text the cell stays
        // undrawn, in a list it gets the disabled colour.
        QTest::newRow("text digit without colour") << false << true << 336 << QChar('7') << QColor();
        QTest::newRow("list value without colour") << false << false << 336 << QChar('7') << disabled;
    }

    void delegateCellImages()
    {
        QFETCH(bool, edgeList);
        QFETCH(bool, asText);
        QFETCH(int, length);
        QFETCH(QChar, digit);
        QFETCH(QColor, colour);
        BorvScheduleDelegate delegate(edgeList ? ScheduleDefs::EdgeColorList()
                                               : ScheduleDefs::GeneralColorList());
        // Magenta is none of the expected colours, so a cell that was left undrawn can be told
        // from a painted one.
        const QColor background(Qt::magenta);
        QImage image(627 + 10, 199 + 10, QImage::Format_ARGB32);
        image.fill(background);
        QPainter painter(&image);
        const QString text(length, digit);
        if (asText) {
            delegate.DrawSchedule(&painter, QPoint(10, 10), text);
        } else {
            delegate.DrawSchedule(&painter, BorvSchedulePicker::ConvertGeneralToList(text), QPoint(-1, -1));
        }
        painter.end();
        // The list variant is passed (-1, -1) but is expected to draw from the origin, so no
        // offset is added for it.
        const QPoint offset = asText ? QPoint(10, 10) : QPoint();
        // Column 30, row 4 spans x 412 to 422 and y 125 to 148, so the sample is at (417, 136), or
        // (427, 146) with the text offset. All cells hold the same digit, so one sample is enough.
        const QPoint cell = delegate.Index2Rect(QPoint(30, 4)).center() + offset;
        QCOMPARE(image.pixelColor(cell), colour.isValid() ? colour : background);
        // Headers are painted whatever the cells are.
        QVERIFY(image.pixelColor(delegate.GetVHeaderRect(3).topLeft() + offset) != background);
    }
};

QTEST_MAIN(TestSchedule)
#include "tst_Schedule.moc"
