// Time fields: item lists by format and step, the minimum, daylight-saving hour labels, and the
// pair of start and end fields with the end list after the start, "24:00" and its "23:59" face.

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/BorvPairTimeField.h"
#include "widget/BorvTimeField.h"

namespace {

// Drives real time fields and compares their rows, selection, face text and logged lines with
// expected values. A row has a text and, under Qt::UserRole, a number of seconds, and the small
// helpers here read or select rows by them. Each test builds its own fields, so no field state
// passes from one test to the next. Functions ending in _data fill a table, and QtTest runs the
// function of the same name once per row. The pair tests join two fields first and then select
// times, since a selection in the start field rewrites the rows of the end field.
QStringList Texts(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) {
        texts.append(box.itemText(i));
    }
    return texts;
}

// Reads the seconds stored with a row. A row without data also reads as 0, the same as midnight,
// so the callers check the row count or the text as well.
int ValueAt(const QComboBox &box, int index)
{
    return box.itemData(index, Qt::UserRole).toInt();
}

// Selects by text, so a test fails when the time is not in the current list instead of quietly
// selecting another row. It must return void, because QVERIFY2 leaves the function with a bare
// return.
void SelectTime(QComboBox &box, const QString &text)
{
    const int index = box.findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box.setCurrentIndex(index);
}

}  // namespace

class TestTimeField : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails QtTest runs none of the other tests, so they can rely on the
    // environment being set up.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void listsByFormatAndStep_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("minuteStep");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("lastText");
        QTest::addColumn<int>("lastValue");
        // 24 hours of four quarters make 96 rows, and 23:45 is 23 * 3600 + 45 * 60 = 85500
        // seconds.
        QTest::newRow("hours and quarters") << "H:i" << 15 << 96 << "23:45" << 85500;
        QTest::newRow("upper-case minutes") << "H:I" << 30 << 48 << "23:30" << 84600;
        // A unit listed alone still stores seconds: minute 59 is 59 * 60 = 3540, while second 59
        // in the next row stays 59.
        QTest::newRow("minutes alone") << "i" << 1 << 60 << "59" << 3540;
        QTest::newRow("seconds alone") << "s" << 1 << 60 << "59" << 59;
        QTest::newRow("hours alone") << "H" << 1 << 24 << "23" << 82800;
        // The step of 30 thins out the minutes only, the seconds still run from 0 to 59. That
        // gives 24 * 2 * 60 = 2880 rows, the last at 82800 + 1800 + 59 = 84659.
        QTest::newRow("hours, minutes, seconds") << "H:i:s" << 30 << 24 * 2 * 60 << "23:30:59" << 84659;
        QTest::newRow("no known letter") << "x:y" << 1 << 0 << "" << 0;
    }
    void listsByFormatAndStep()
    {
        QFETCH(QString, format);
        QFETCH(int, minuteStep);
        QFETCH(int, count);
        QFETCH(QString, lastText);
        QFETCH(int, lastValue);
        BorvTimeField field;
        field.SetIncrement(TIME_FIELD_MINUTE, minuteStep);
        field.SetTimeFormat(format.toStdString());
        QCOMPARE(field.count(), count);
        // The format without a known letter gives an empty list, which has no first or last row to
        // look at; its lastText and lastValue are placeholders.
        if (count > 0) {
            QCOMPARE(ValueAt(field, 0), 0);
            QCOMPARE(field.itemText(count - 1), lastText);
            QCOMPARE(ValueAt(field, count - 1), lastValue);
        }
    }

    // The list goes into the box in one insertion: after the same steps the box holds, shows,
    // tips and flags its entries, and chose and announced its current one, as a box given the
    // same entries one by one.
    void listInOneInsertionActsAsEntryByEntry_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("minuteStep");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<int>("hoursInDay");
        QTest::newRow("hours and ten minutes") << "H:i" << 10 << "" << 24;
        QTest::newRow("from a minimum") << "H:i" << 15 << "08:30" << 24;
        QTest::newRow("rebuilt for a skipped hour") << "H" << 1 << "" << 23;
        QTest::newRow("no entries") << "x" << 1 << "" << 24;
    }
    void listInOneInsertionActsAsEntryByEntry()
    {
        QFETCH(QString, format);
        QFETCH(int, minuteStep);
        QFETCH(QString, minimum);
        QFETCH(int, hoursInDay);
        BorvTimeField field;
        QSignalSpy fieldChanges(&field, QOverload<int>::of(&QComboBox::currentIndexChanged));
        field.SetIncrement(TIME_FIELD_MINUTE, minuteStep);
        field.SetTimeFormat(format.toStdString());
        // Copies the signals of the first fill now, because the spy keeps collecting and the
        // selection below would add to them.
        const QList<QList<QVariant>> firstFill(fieldChanges.begin(), fieldChanges.end());
        // Moves off row 0, so that a later rebuild has a selection to reset. An empty list gets
        // -1, which is no selection.
        field.setCurrentIndex(field.count() > 3 ? 3 : -1);
        if (!minimum.isEmpty()) {
            field.SetMinValue(minimum);
        }
        if (hoursInDay != 24) {
            field.SetDaylightSave(hoursInDay, 2);
        }

        BorvComboBox byEntry;
        QSignalSpy entryChanges(&byEntry, QOverload<int>::of(&QComboBox::currentIndexChanged));
        // Built from the field's own rows, so this loop cannot show a wrong text or value; what it
        // compares is how the box treats the same entries. The first addItem makes row 0 current
        // and announces it, and that is the behaviour the single insertion has to match.
        for (int row = 0; row < field.count(); ++row) {
            byEntry.addItem(field.itemText(row), field.itemData(row, Qt::UserRole));
        }
        // Only without a rebuild are the first signals and the choice of row 3 comparable. After a
        // minimum or a changed day length the reference box stays on row 0, so the field must have
        // dropped its row 3 too.
        if (minimum.isEmpty() && hoursInDay == 24) {
            QCOMPARE(firstFill, QList<QList<QVariant>>(entryChanges.begin(), entryChanges.end()));
            byEntry.setCurrentIndex(field.count() > 3 ? 3 : -1);
        }
        QCOMPARE(field.count(), byEntry.count());
        QCOMPARE(field.currentIndex(), byEntry.currentIndex());
        QCOMPARE(field.currentText(), byEntry.currentText());
        auto *fieldItems = qobject_cast<QStandardItemModel *>(field.model());
        auto *entryItems = qobject_cast<QStandardItemModel *>(byEntry.model());
        // Flags are read from the items of a standard model; both casts must succeed before the
        // loop uses the pointers.
        QVERIFY(fieldItems && entryItems);
        for (int row = 0; row < field.count(); ++row) {
            QCOMPARE(field.itemData(row, Qt::ToolTipRole), byEntry.itemData(row, Qt::ToolTipRole));
            QCOMPARE(field.itemData(row, Qt::UserRole).toInt(), byEntry.itemData(row, Qt::UserRole).toInt());
            QCOMPARE(fieldItems->item(row)->flags(), entryItems->item(row)->flags());
        }
    }

    void zeroStepIsRefused()
    {
        JournalCapture journal;
        BorvTimeField field;
        field.SetIncrement(TIME_FIELD_MINUTE, 0);
        // The refused 0 leaves the step at 1, so the minutes list below still has its 60 rows.
        QCOMPARE(field.GetFieldIncrement(TIME_FIELD_MINUTE), 1);
        QVERIFY(journal.Contains(QStringLiteral("Time field step [0] refused")));
        field.SetTimeFormat("i");
        QCOMPARE(field.count(), 60);
    }

    void minimumKeepsLaterItems()
    {
        BorvTimeField field;
        field.SetIncrement(TIME_FIELD_MINUTE, 15);
        field.SetTimeFormat("H:i");
        field.SetMinValue(QStringLiteral("08:30"));
        QCOMPARE(field.itemText(0), QStringLiteral("08:30"));
        QCOMPARE(ValueAt(field, 0), 30600);
        // 08:30 is row 8 * 4 + 2 = 34 of the full list. The 34 quarters before it go and 62 stay,
        // the minimum itself being the first.
        QCOMPARE(field.count(), 96 - 34);
        QCOMPARE(field.currentIndex(), 0);
    }

    void daylightSaveLabels_data()
    {
        QTest::addColumn<int>("hoursInDay");
        QTest::addColumn<int>("changeHour");
        QTest::addColumn<QStringList>("firstLabels");
        QTest::addColumn<QString>("lastLabel");
        // Labels after the change hour move by one. With 23 hours, row 3 reads "04" and row 23
        // reads "24"; with 25 hours, hour 01 appears twice and row 23 reads "22". All three days
        // keep 24 rows.
        QTest::newRow("hour skipped") << 23 << 2 << QStringList{"00", "01", "02", "04"} << "24";
        QTest::newRow("hour repeated") << 25 << 1 << QStringList{"00", "01", "01", "02"} << "22";
        QTest::newRow("plain day") << 24 << 5 << QStringList{"00", "01", "02", "03"} << "23";
    }
    void daylightSaveLabels()
    {
        QFETCH(int, hoursInDay);
        QFETCH(int, changeHour);
        QFETCH(QStringList, firstLabels);
        QFETCH(QString, lastLabel);
        BorvTimeField field;
        field.SetTimeFormat("H");
        field.setCurrentIndex(5);
        field.SetDaylightSave(hoursInDay, changeHour);
        QCOMPARE(Texts(field).mid(0, 4), firstLabels);
        QCOMPARE(field.itemText(23), lastLabel);
        // Labels shift, the values stay elapsed seconds.
        QCOMPARE(ValueAt(field, 3), 3 * 3600);
        QCOMPARE(field.count(), 24);
    }

    void unchangedDaylightSaveKeepsTheList()
    {
        BorvTimeField field;
        field.SetTimeFormat("H");
        field.setCurrentIndex(5);
        // These values change nothing, so the list is not rebuilt and row 5 stays selected. The 23
        // hours below do rebuild it, which takes the selection back to row 0.
        field.SetDaylightSave(24, 0);
        QCOMPARE(field.currentIndex(), 5);
        field.SetDaylightSave(23, 0);
        QCOMPARE(field.currentIndex(), 0);
    }

    void newPairFieldListsQuarters()
    {
        BorvPairTimeField field;
        // No format or step is set here: a pair field lists quarters from its construction. Its
        // last row is 23:45, as "24:00" comes only with the role of end field.
        QCOMPARE(field.count(), 96);
        QCOMPARE(field.currentIndex(), 0);
        QCOMPARE(field.itemText(95), QStringLiteral("23:45"));
    }

    void endListFollowsStart_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("endBefore");
        QTest::addColumn<QString>("firstEnd");
        QTest::addColumn<int>("endCount");
        QTest::addColumn<QString>("endAfter");
        // The end list runs from one quarter after the start up to 24:00. Counting quarters from
        // midnight, 08:00 is 32 and 24:00 is 96, which leaves 96 - 32 = 64 rows. An end that is no
        // longer listed is replaced by the first row, 08:15.
        QTest::newRow("end before start falls back") << "08:00"
                                                     << "06:00"
                                                     << "08:15" << 64 << "08:15";
        QTest::newRow("end after start stays") << "08:00"
                                               << "10:00"
                                               << "08:15" << 64 << "10:00";
        QTest::newRow("end equal to start falls back") << "08:00"
                                                       << "08:00"
                                                       << "08:15" << 64 << "08:15";
        // 23:45 is quarter 95, so 96 - 95 = 1 row remains, and the end field must still have a
        // selection.
        QTest::newRow("last quarter leaves midnight") << "23:45"
                                                      << "12:00"
                                                      << "24:00" << 1 << "24:00";
    }
    void endListFollowsStart()
    {
        QFETCH(QString, start);
        QFETCH(QString, endBefore);
        QFETCH(QString, firstEnd);
        QFETCH(int, endCount);
        QFETCH(QString, endAfter);
        BorvPairTimeField from;
        BorvPairTimeField to;
        BorvPairTimeField::PairTimeField(&from, &to);
        // Paired at 00:00: the end list starts after it and ends at midnight.
        QCOMPARE(to.itemText(0), QStringLiteral("00:15"));
        QCOMPARE(to.itemText(to.count() - 1), QStringLiteral("24:00"));
        // Midnight at the end of the day is stored as 24 * 3600 = 86400, not as 0, so it stays
        // greater than any start.
        QCOMPARE(ValueAt(to, to.count() - 1), 86400);
        // The end is chosen while the start is still 00:00. In the other order a time such as
        // 06:00 would already be missing from the list and could not be selected.
        SelectTime(to, endBefore);
        SelectTime(from, start);
        QCOMPARE(to.itemText(0), firstEnd);
        QCOMPARE(to.count(), endCount);
        QCOMPARE(to.currentText(), endAfter);
        // The start list is never restricted by the end.
        QCOMPARE(from.count(), 96);
    }

    void midnightShowsLastMinute()
    {
        BorvPairTimeField from;
        BorvPairTimeField to;
        to.EnableMidnightReplace();
        BorvPairTimeField::PairTimeField(&from, &to);
        to.show();
        SelectTime(to, QStringLiteral("24:00"));
        // Only the face changes to 23:59; the row and its value stay at 24:00, so code reading the
        // time still gets the full day.
        QCOMPARE(to.GetCurrentTimeInSec(), 86400);
        QCOMPARE(to.FaceText(), QStringLiteral("23:59"));
        SelectTime(to, QStringLiteral("12:00"));
        QCOMPARE(to.FaceText(), QStringLiteral("12:00"));
        // The start moving past the end keeps the face in step with the new selection.
        SelectTime(to, QStringLiteral("24:00"));
        // This start leaves 24:00 as the only end row. The list is rewritten under an unchanged
        // choice, and the face must not fall back to "24:00".
        SelectTime(from, QStringLiteral("23:45"));
        QCOMPARE(to.FaceText(), QStringLiteral("23:59"));
        JournalCapture journal;
        to.EnableMidnightReplace();
        QVERIFY(journal.Contains(QStringLiteral("Midnight replace is already enabled")));
    }

    void repairingDropsTheOldStart()
    {
        BorvPairTimeField oldFrom;
        BorvPairTimeField newFrom;
        BorvPairTimeField to;
        // Connected before the pairing, the spy stands for any other listener of the old start
        // field. Pairing again may cut only the link to the end field; dropping all connections
        // would leave the count at 0.
        QSignalSpy oldFromChanges(&oldFrom, QOverload<int>::of(&QComboBox::currentIndexChanged));
        BorvPairTimeField::PairTimeField(&oldFrom, &to);
        BorvPairTimeField::PairTimeField(&newFrom, &to);
        SelectTime(newFrom, QStringLiteral("10:00"));
        QCOMPARE(to.itemText(0), QStringLiteral("10:15"));
        // Were the old link still alive, this would move the first end row to 20:15.
        SelectTime(oldFrom, QStringLiteral("20:00"));
        QCOMPARE(to.itemText(0), QStringLiteral("10:15"));
        // The old start's own connections stay.
        QCOMPARE(oldFromChanges.count(), 1);
    }

    void misuseIsLogged_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("line");
        QTest::newRow("unknown pair type") << 0 << "Set pair type with unhandled type '7'";
        QTest::newRow("update on a start field")
            << 1 << "Pair field is null or not to type, pair update abort";
        QTest::newRow("list without partner") << 2 << "Pair field is null, update list abort";
        QTest::newRow("replace while off") << 3 << "Replace flag is not enabled, abort";
    }
    void misuseIsLogged()
    {
        QFETCH(int, action);
        QFETCH(QString, line);
        JournalCapture journal;
        BorvPairTimeField field;
        BorvPairTimeField other;
        // Each action brings the field into one wrong state. Action 1 must make it a start field
        // first, because the update is meant for end fields; actions 2 and 3 use it as
        // constructed, with no partner and with the replacement off.
        switch (action) {
            case 0:
                field.SetPairType(static_cast<PAIR_TYPE>(7), &other);
                break;
            case 1:
                field.SetPairType(PAIR_TYPE_FROM, &other);
                field.SlotPairUpdate();
                break;
            case 2:
                field.UpdateSelectableTimeList();
                break;
            default:
                field.SlotReplaceMidnight();
                break;
        }
        // On failure the message shows all captured lines, so a changed wording can be told from a
        // missing line.
        QVERIFY2(journal.Contains(line), qPrintable(journal.Lines().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestTimeField)
#include "tst_TimeField.moc"
