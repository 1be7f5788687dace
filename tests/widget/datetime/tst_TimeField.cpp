// Time fields: item lists by format and step, the minimum, daylight-saving hour labels, and the
// pair of start and end fields with the end list after the start, "24:00" and its "23:59" face.
// The entries, worked out when read, answer every getter, key, search, signal, change and
// picture as a box holding an item per entry.

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/datetime/BorvPairTimeField.h"
#include "widget/datetime/BorvTimeField.h"

namespace {

// Rows are read through the box's own getter in order, so a list worked out on reading is asked
// for entry by entry, as a list of stored items would be.
QStringList Texts(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) {
        texts.append(box.itemText(i));
    }
    return texts;
}

// A row without a value also gives 0, the same as midnight, so a test that expects 0 here should
// check the count or the text too.
int ValueAt(const QComboBox &box, int index)
{
    return box.itemData(index, Qt::UserRole).toInt();
}

// A failed check returns from this helper only: the box keeps its old selection and the calling
// test goes on, already marked as failed.
void SelectTime(QComboBox &box, const QString &text)
{
    const int index = box.findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box.setCurrentIndex(index);
}

// The entries a field should hold, written out plainly: "H", "i", "s" or "H:i" at a minute step,
// from a minimum, or the end list of a pair whose start is at 00:00.
QList<QPair<QString, int>> PlainTimes(const QString &format, int minuteStep, const QString &minimum,
                                      bool pairEnd)
{
    // The expected list is built without asking the field, so it can show a field wrong. The step
    // must be above zero, or the minute loops never end; "H" and "s" ignore it. Values are seconds
    // since midnight, such as 30600 for "08:30".
    QList<QPair<QString, int>> times;
    auto two = [](int n) { return QString::asprintf("%02d", n); };
    if (format == QLatin1String("H")) {
        for (int h = 0; h < 24; ++h) {
            times.append({two(h), h * 3600});
        }
    } else if (format == QLatin1String("i")) {
        for (int m = 0; m < 60; m += minuteStep) {
            times.append({two(m), m * 60});
        }
    } else if (format == QLatin1String("s")) {
        for (int sec = 0; sec < 60; ++sec) {
            times.append({two(sec), sec});
        }
    } else {
        // Minutes start again at 00 in each hour, so a step of 25 would give 00:50 and then 01:00,
        // not 01:15.
        for (int h = 0; h < 24; ++h) {
            for (int m = 0; m < 60; m += minuteStep) {
                times.append({two(h) + QLatin1Char(':') + two(m), h * 3600 + m * 60});
            }
        }
    }
    // The end of a pair must come after a start at 00:00, so that entry goes and midnight at the
    // end of the day is added. At a step of 15 the count stays 96: one entry leaves and one joins.
    if (pairEnd) {
        times.removeFirst();
        times.append({QStringLiteral("24:00"), 86400});
    }
    // Texts can be compared in place of times because each part has two digits: "08:15" sorts
    // before "08:30". From "08:30" at a step of 15, 34 entries go and 62 stay, the minimum itself
    // included. The check for an empty list must come before first().
    while (!minimum.isEmpty() && !times.isEmpty() && times.first().first < minimum) {
        times.removeFirst();
    }
    return times;
}

// A field of the row's kind, made as its owners make it.
struct TimeFieldUnderTest
{
    // Filled only for the end field of a pair. Members are destroyed in reverse order, so the end
    // field goes before the start it is paired with.
    std::unique_ptr<BorvPairTimeField> pairStart;
    std::unique_ptr<BorvTimeField> field;
};

// For the end of a pair the format, step and minimum are not used: the pair class makes its own
// list of quarters. A data row with pairEnd set must therefore pass "H:i", 15 and no minimum, or
// PlainTimes would expect another list.
TimeFieldUnderTest MakeTimeField(const QString &format, int minuteStep, const QString &minimum, bool pairEnd)
{
    TimeFieldUnderTest made;
    if (pairEnd) {
        made.pairStart = std::make_unique<BorvPairTimeField>();
        // The plain pointer keeps the derived type, which PairTimeField needs, while the struct
        // owns the same object through its base type.
        auto *end = new BorvPairTimeField;
        made.field.reset(end);
        BorvPairTimeField::PairTimeField(made.pairStart.get(), end);
        return made;
    }
    made.field = std::make_unique<BorvTimeField>();
    made.field->SetIncrement(TIME_FIELD_MINUTE, minuteStep);
    made.field->SetTimeFormat(format.toStdString());
    if (!minimum.isEmpty()) {
        made.field->SetMinValue(minimum);
    }
    return made;
}

// A box of the field's size and focus rule holding an item per entry, added one by one.
std::unique_ptr<BorvComboBox> ItemBox(const BorvTimeField &field, const QList<QPair<QString, int>> &times)
{
    // The focus rule and least width are copied because they bear on keys and size, which the
    // tests compare. Adding the first item to an empty box makes it current, so the box starts at
    // row 0, or at -1 when there are no entries.
    auto box = std::make_unique<BorvComboBox>();
    box->setFocusPolicy(field.focusPolicy());
    box->setMinimumWidth(field.minimumWidth());
    for (const auto &time : times) {
        box->addItem(time.first, time.second);
    }
    return box;
}

// The counts are compared first, so one row number is valid in both models below. A failed
// comparison leaves only this helper, which is why callers ask currentTestFailed() afterwards and
// return themselves.
void CompareEntries(const QComboBox &field, const QComboBox &items)
{
    QCOMPARE(field.count(), items.count());
    QCOMPARE(field.currentIndex(), items.currentIndex());
    QCOMPARE(field.currentText(), items.currentText());
    const QAbstractItemModel *a = field.model();
    const QAbstractItemModel *b = items.model();
    for (int row = 0; row < field.count(); ++row) {
        // Roles that an entry does not fill are compared as well: the field has to answer them
        // just as a stored item does.
        for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole), int(Qt::UserRole),
                         int(Qt::AccessibleDescriptionRole), int(COMBO_ROLE_STR_ID)}) {
            QCOMPARE(field.itemData(row, role), items.itemData(row, role));
        }
        // Icons have no comparison of their own. The cache key is equal for copies of one icon,
        // and for two empty icons.
        QCOMPARE(field.itemIcon(row).cacheKey(), items.itemIcon(row).cacheKey());
        QCOMPARE(a->flags(a->index(row, 0)), b->flags(b->index(row, 0)));
    }
}

// The spies become plain lists, so a single comparison covers how many signals came, their order
// and their arguments.
QList<QList<QVariant>> Record(const QSignalSpy &spy)
{
    return QList<QList<QVariant>>(spy.begin(), spy.end());
}

// One icon for both boxes: an icon compares by what it shares.
QIcon Icon()
{
    // Made at the first call and not at program start, because a pixmap needs the application
    // object to exist.
    static const QIcon icon = [] {
        QPixmap pixmap(24, 24);
        pixmap.fill(Qt::darkCyan);
        return QIcon(pixmap);
    }();
    return icon;
}

// A name in the table is sent as that key; otherwise the first character is typed, so the text
// must not be empty. The event goes straight to the given widget, which needs neither focus nor a
// visible window.
void PressKey(QWidget *box, const QString &key)
{
    static const QHash<QString, Qt::Key> named{{"Down", Qt::Key_Down},     {"Up", Qt::Key_Up},
                                               {"PgDn", Qt::Key_PageDown}, {"PgUp", Qt::Key_PageUp},
                                               {"Home", Qt::Key_Home},     {"End", Qt::Key_End}};
    if (named.contains(key)) {
        QTest::keyClick(box, named.value(key));
    } else {
        QTest::keyClick(box, key.at(0).toLatin1());
    }
}

}  // namespace

// Qt Test runs the private slots. One ending in "_data" fills the table for the slot of the same
// name, which then runs once per row and reads the columns by name and type. The class holds no
// fields, so each test makes its own boxes.
class TestTimeField : public QObject
{
    Q_OBJECT
private slots:
    // If this check fails, Qt Test runs none of the other tests.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void listsByFormatAndStep_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("minuteStep");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("lastText");
        QTest::addColumn<int>("lastValue");
        // Four quarters in 24 hours make 96 entries, and 23 * 3600 + 45 * 60 gives 85500 for the
        // last.
        QTest::newRow("hours and quarters") << "H:i" << 15 << 96 << "23:45" << 85500;
        QTest::newRow("upper-case minutes") << "H:I" << 30 << 48 << "23:30" << 84600;
        QTest::newRow("minutes alone") << "i" << 1 << 60 << "59" << 3540;
        QTest::newRow("seconds alone") << "s" << 1 << 60 << "59" << 59;
        QTest::newRow("hours alone") << "H" << 1 << 24 << "23" << 82800;
        // 24 hours, two half hours and 60 seconds make 2880 entries. The last value is 84600 for
        // 23:30 plus 59 seconds, so the step applies to the minutes alone.
        QTest::newRow("hours, minutes, seconds") << "H:i:s" << 30 << 24 * 2 * 60 << "23:30:59" << 84659;
        // A format without a known letter gives an empty list. The last text and value of this row
        // are not looked at.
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
        // With no entries there is no last row to ask for.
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
        // A day of 23 hours makes the field build its list a second time, after an entry has been
        // chosen.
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
        // The spy has to be there before the format is set, as filling the list moves the current
        // index from -1 to 0 and that signal is part of what is compared.
        QSignalSpy fieldChanges(&field, QOverload<int>::of(&QComboBox::currentIndexChanged));
        field.SetIncrement(TIME_FIELD_MINUTE, minuteStep);
        field.SetTimeFormat(format.toStdString());
        // Copied now, because the selection on the next line adds a signal of its own to the spy.
        const QList<QList<QVariant>> firstFill(fieldChanges.begin(), fieldChanges.end());
        // A row other than the first is chosen before the list is built again. The comparison
        // below then shows that the rebuilt list goes back to row 0, where a freshly filled box
        // stands. An empty list stays at -1.
        field.setCurrentIndex(field.count() > 3 ? 3 : -1);
        if (!minimum.isEmpty()) {
            field.SetMinValue(minimum);
        }
        if (hoursInDay != 24) {
            field.SetDaylightSave(hoursInDay, 2);
        }

        // This box takes its texts and values from the field itself, so the test is about how a
        // box behaves after one insertion and not about which times are listed.
        BorvComboBox byEntry;
        QSignalSpy entryChanges(&byEntry, QOverload<int>::of(&QComboBox::currentIndexChanged));
        for (int row = 0; row < field.count(); ++row) {
            byEntry.addItem(field.itemText(row), field.itemData(row, Qt::UserRole));
        }
        // Only a list filled once can be matched signal for signal with the second box. After a
        // rebuild the first fill belonged to another list, and the selection of row 3 is gone, so
        // neither step applies.
        if (minimum.isEmpty() && hoursInDay == 24) {
            QCOMPARE(firstFill, QList<QList<QVariant>>(entryChanges.begin(), entryChanges.end()));
            byEntry.setCurrentIndex(field.count() > 3 ? 3 : -1);
        }
        QCOMPARE(field.count(), byEntry.count());
        QCOMPARE(field.currentIndex(), byEntry.currentIndex());
        QCOMPARE(field.currentText(), byEntry.currentText());
        const QAbstractItemModel *fieldItems = field.model();
        const QAbstractItemModel *entryItems = byEntry.model();
        for (int row = 0; row < field.count(); ++row) {
            QCOMPARE(field.itemData(row, Qt::ToolTipRole), byEntry.itemData(row, Qt::ToolTipRole));
            QCOMPARE(field.itemData(row, Qt::UserRole).toInt(), byEntry.itemData(row, Qt::UserRole).toInt());
            QCOMPARE(fieldItems->flags(fieldItems->index(row, 0)),
                     entryItems->flags(entryItems->index(row, 0)));
        }
    }

    // A field answers as a box holding an item per entry: getters, searches, the keys that step it
    // (a typed digit at most once per row: typed keys close together join into one search), the
    // signals, its face and its open list.
    void entriesActAsItems_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("minuteStep");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<bool>("pairEnd");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("chosenSeconds");
        // The value to choose is 7200, row 2, while the keys before it end elsewhere through "End"
        // and a search, so the choice is checked from another row.
        QTest::newRow("hours") << "H" << 1 << "" << false << QStringList{"Down", "Down", "End", "Up", "1"}
                               << 7200;
        // "Down" after "End" and "Up" after "Home" try to step past both ends of the list.
        QTest::newRow("minutes") << "i" << 1 << "" << false
                                 << QStringList{"End", "Down", "PgUp", "Home", "Up", "4"} << 59 * 60;
        QTest::newRow("seconds") << "s" << 1 << "" << false << QStringList{"5", "Down", "PgDn", "Up"} << 30;
        // The list begins at 08:30, so 9 * 3600 is its third entry. Row and time of day do not go
        // together here.
        QTest::newRow("quarters from a minimum")
            << "H:i" << 15 << "08:30" << false << QStringList{"Down", "End", "Up", "2"} << 9 * 3600;
        // 86400 is the value of "24:00", an entry that only the end of a pair has. The format and
        // step repeat what the pair class lists by itself.
        QTest::newRow("end of a pair")
            << "H:i" << 15 << "" << true << QStringList{"End", "Up", "Home", "1"} << 86400;
    }
    // The field and a box of stored items go through the same steps side by side: first the
    // getters and searches at rest, then keys and a selection by value with signals recorded, and
    // last the drawn face and open list. Each part starts from the state the one before left in
    // both boxes.
    void entriesActAsItems()
    {
        QFETCH(QString, format);
        QFETCH(int, minuteStep);
        QFETCH(QString, minimum);
        QFETCH(bool, pairEnd);
        QFETCH(QStringList, keys);
        QFETCH(int, chosenSeconds);
        // The boxes are shown in it at the end; they go before it.
        QWidget window;
        TimeFieldUnderTest made = MakeTimeField(format, minuteStep, minimum, pairEnd);
        BorvTimeField &field = *made.field;
        std::unique_ptr<BorvComboBox> items =
            ItemBox(field, PlainTimes(format, minuteStep, minimum, pairEnd));
        CompareEntries(field, *items);
        // The comparison can fail only inside its helper, so the test has to stop here itself.
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(field.GetCurrentTimeInSec(), items->currentData().toInt());
        // Not each value is in each list: 60 is missing among the hours and 86400 from all but the
        // end of a pair. Both boxes must then answer -1 as well.
        for (int seconds : {0, 60, 3600, 30600, 86400, chosenSeconds}) {
            QCOMPARE(field.findData(seconds), items->findData(seconds));
        }
        // Texts are unique within a list, so searching for a row's text must lead back to that
        // row: the first, a middle one and the last are tried.
        for (int row : {0, field.count() / 2, field.count() - 1}) {
            QCOMPARE(field.findText(items->itemText(row)), row);
        }
        // A search by beginning stops at the first match: among the hours "1" finds "10" at row
        // 10, not "01".
        QCOMPARE(field.findText(QStringLiteral("1"), Qt::MatchStartsWith),
                 items->findText(QStringLiteral("1"), Qt::MatchStartsWith));

        // The spies start after the lists are filled, so they hold only what the keys and the
        // selection cause.
        QSignalSpy fieldIndex(&field, QOverload<int>::of(&QComboBox::currentIndexChanged));
        QSignalSpy itemsIndex(items.get(), QOverload<int>::of(&QComboBox::currentIndexChanged));
        QSignalSpy fieldText(&field, &QComboBox::currentTextChanged);
        QSignalSpy itemsText(items.get(), &QComboBox::currentTextChanged);
        QSignalSpy fieldActivated(&field, QOverload<int>::of(&QComboBox::activated));
        QSignalSpy itemsActivated(items.get(), QOverload<int>::of(&QComboBox::activated));
        for (const QString &key : keys) {
            PressKey(&field, key);
            PressKey(items.get(), key);
            // Compared after each key, so a failure shows at the key that caused it and not at the
            // end of the sequence.
            QCOMPARE(field.currentIndex(), items->currentIndex());
        }
        QCOMPARE(field.SelectByData(chosenSeconds, 0), items->SelectByData(chosenSeconds, 0));
        QCOMPARE(Record(fieldIndex), Record(itemsIndex));
        QCOMPARE(Record(fieldText), Record(itemsText));
        QCOMPARE(Record(fieldActivated), Record(itemsActivated));
        // Two empty records would be equal too; this makes sure that signals really came.
        QVERIFY(!fieldIndex.isEmpty());
        QCOMPARE(field.GetCurrentTimeInSec(), chosenSeconds);
        CompareEntries(field, *items);
        if (QTest::currentTestFailed()) {
            return;
        }

        // The face, and the list when opened, side by side in one window.
        auto *row = new QHBoxLayout(&window);
        // The casts are needed because the braces must hold a single pointer type and the two
        // boxes have different ones.
        for (QComboBox *box : {static_cast<QComboBox *>(&field), static_cast<QComboBox *>(items.get())}) {
            // The window becomes the parent of boxes that unique pointers own. It is declared
            // before them and so destroyed after them: each box leaves the window's child list as
            // it goes, and nothing is deleted twice.
            box->setParent(&window);
            box->setFixedWidth(54);
            row->addWidget(box);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(field.sizeHint(), items->sizeHint());
        QCOMPARE(field.size(), items->size());
        // The pictures can match pixel by pixel only because both boxes have the same size and
        // show the same entry, which the lines above have checked.
        QCOMPARE(field.grab().toImage(), items->grab().toImage());
        QImage lists[2];
        int i = 0;
        for (QComboBox *box : {static_cast<QComboBox *>(&field), static_cast<QComboBox *>(items.get())}) {
            // One list is opened at a time and closed before the next, so each is grabbed in the
            // same state. The whole popup window is grabbed, its frame included, once the view is
            // visible.
            box->showPopup();
            QTRY_VERIFY(box->view()->isVisible());
            lists[i++] = box->view()->window()->grab().toImage();
            box->hidePopup();
        }
        QCOMPARE(lists[0], lists[1]);
    }

    // The list changed as the box and its owners change item lists (a text or a value set, an
    // entry inserted among the times or removed) reads as the same changes made to items.
    void changedEntriesActAsItems_data()
    {
        // The number picks the case of the switch in the test, and the row is where the change is
        // made.
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("row");
        QTest::newRow("a text set") << 0 << 3;
        QTest::newRow("a value set") << 1 << 0;
        QTest::newRow("an entry inserted") << 2 << 5;
        QTest::newRow("an entry removed") << 3 << 7;
        // Row 0 is current after the fill, so this removal also touches the selection and its
        // signals.
        QTest::newRow("the current entry removed") << 3 << 0;
        // The entry is found by its value: row 2 at a step of five minutes holds 2 * 300 = 600
        // seconds.
        QTest::newRow("a text set by value") << 4 << 2;
        QTest::newRow("an entry with an icon inserted") << 5 << 1;
        QTest::newRow("an icon set") << 6 << 4;
    }
    void changedEntriesActAsItems()
    {
        QFETCH(int, change);
        QFETCH(int, row);
        // Minutes at a step of 5 give twelve entries, "00" to "55", so all the rows in the table
        // exist.
        TimeFieldUnderTest made = MakeTimeField(QStringLiteral("i"), 5, QString(), false);
        BorvTimeField &field = *made.field;
        std::unique_ptr<BorvComboBox> items =
            ItemBox(field, PlainTimes(QStringLiteral("i"), 5, QString(), false));
        QSignalSpy fieldIndex(&field, QOverload<int>::of(&QComboBox::currentIndexChanged));
        QSignalSpy itemsIndex(items.get(), QOverload<int>::of(&QComboBox::currentIndexChanged));
        // Both boxes are changed through the same base type and by the same calls, so a difference
        // can come only from how each keeps its entries.
        for (BorvComboBox *box : {static_cast<BorvComboBox *>(&field), items.get()}) {
            switch (change) {
                case 0:
                    box->setItemText(row, QStringLiteral("later"));
                    break;
                case 1:
                    // 61 is no multiple of 300, so the later search for it can find only this
                    // entry.
                    box->setItemData(row, 61, Qt::UserRole);
                    break;
                case 2:
                    // A text that looks like markup shows whether the tool tip and the texts treat
                    // it alike in both boxes.
                    box->insertItem(row, QStringLiteral("<b>new</b>"), 7);
                    break;
                case 3:
                    box->removeItem(row);
                    break;
                case 4:
                    box->SetTextByData(QStringLiteral("later"), row * 300);
                    break;
                case 5:
                    box->insertItem(row, Icon(), QStringLiteral("with an icon"), 7);
                    break;
                default:
                    box->setItemIcon(row, Icon());
                    break;
            }
            // A box of fixed width is as tall as an icon when an entry has one (one larger than
            // the drop-down arrow, which sets the least height).
            box->setFixedWidth(54);
            box->setIconSize(QSize(40, 40));
        }
        QCOMPARE(field.sizeHint(), items->sizeHint());
        QCOMPARE(field.minimumSizeHint(), items->minimumSizeHint());
        CompareEntries(field, *items);
        if (QTest::currentTestFailed()) {
            return;
        }
        // The spies were set after the fill, so these are the index changes of the edit alone,
        // such as those from removing the current entry.
        QCOMPARE(Record(fieldIndex), Record(itemsIndex));
        // Both searches run for each row of the table. Where the change did not set the value or
        // text looked for, the two boxes must agree on not finding it.
        QCOMPARE(field.findData(61), items->findData(61));
        QCOMPARE(field.findText(QStringLiteral("<b>new</b>")), items->findText(QStringLiteral("<b>new</b>")));
    }

    // A step of 0 would never move a minute loop forward. The field reports 1 instead, logs the
    // refusal and then lists all 60 minutes. The journal is captured first so that the line is not
    // missed.
    void zeroStepIsRefused()
    {
        JournalCapture journal;
        BorvTimeField field;
        field.SetIncrement(TIME_FIELD_MINUTE, 0);
        QCOMPARE(field.GetFieldIncrement(TIME_FIELD_MINUTE), 1);
        QVERIFY(journal.Contains(QStringLiteral("Time field step [0] refused")));
        field.SetTimeFormat("i");
        QCOMPARE(field.count(), 60);
    }

    // 08:30 is 30600 seconds. Before it lie 8 * 4 + 2 = 34 quarters, so 62 of the 96 remain; the
    // minimum is kept and becomes the current entry.
    void minimumKeepsLaterItems()
    {
        BorvTimeField field;
        field.SetIncrement(TIME_FIELD_MINUTE, 15);
        field.SetTimeFormat("H:i");
        field.SetMinValue(QStringLiteral("08:30"));
        QCOMPARE(field.itemText(0), QStringLiteral("08:30"));
        QCOMPARE(ValueAt(field, 0), 30600);
        QCOMPARE(field.count(), 96 - 34);
        QCOMPARE(field.currentIndex(), 0);
    }

    void daylightSaveLabels_data()
    {
        QTest::addColumn<int>("hoursInDay");
        QTest::addColumn<int>("changeHour");
        QTest::addColumn<QStringList>("firstLabels");
        QTest::addColumn<QString>("lastLabel");
        // Labels after the change hour move on by one: rows 0 to 2 keep theirs, row 3 reads "04"
        // and row 23 reads "24".
        QTest::newRow("hour skipped") << 23 << 2 << QStringList{"00", "01", "02", "04"} << "24";
        // Labels after the change hour fall back by one: row 1 and row 2 both read "01", and row
        // 23 reads "22".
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
        // The first four rows include the change hour and at least one row after it for the two
        // shifted days, and the last row shows that the shift lasts to the end of the list.
        QCOMPARE(Texts(field).mid(0, 4), firstLabels);
        QCOMPARE(field.itemText(23), lastLabel);
        // Labels shift, the values stay elapsed seconds.
        QCOMPARE(ValueAt(field, 3), 3 * 3600);
        QCOMPARE(field.count(), 24);
    }

    // Telling the field that the day has 24 hours changes nothing, so the chosen row 5 survives. A
    // day of 23 hours builds the list again, which puts the selection back on the first entry.
    void unchangedDaylightSaveKeepsTheList()
    {
        BorvTimeField field;
        field.SetTimeFormat("H");
        field.setCurrentIndex(5);
        field.SetDaylightSave(24, 0);
        QCOMPARE(field.currentIndex(), 5);
        field.SetDaylightSave(23, 0);
        QCOMPARE(field.currentIndex(), 0);
    }

    // A pair field lists quarters from its constructor, without a format or step being set.
    void newPairFieldListsQuarters()
    {
        BorvPairTimeField field;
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
        // With a start at 08:00 the end list runs from 08:15 to 23:45, which is 63 quarters, plus
        // "24:00": 64 entries. An end of 06:00 is no longer among them, so the first entry takes
        // its place.
        QTest::newRow("end before start falls back") << "08:00"
                                                     << "06:00"
                                                     << "08:15" << 64 << "08:15";
        QTest::newRow("end after start stays") << "08:00"
                                               << "10:00"
                                               << "08:15" << 64 << "10:00";
        // An end equal to the start is not allowed either: the end list begins one quarter later.
        QTest::newRow("end equal to start falls back") << "08:00"
                                                       << "08:00"
                                                       << "08:15" << 64 << "08:15";
        // After 23:45 no quarter of the day is left, so "24:00" is the only entry.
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
        QCOMPARE(ValueAt(to, to.count() - 1), 86400);
        // The end is chosen before the start moves, so the update finds a selection to keep or to
        // replace.
        SelectTime(to, endBefore);
        SelectTime(from, start);
        QCOMPARE(to.itemText(0), firstEnd);
        QCOMPARE(to.count(), endCount);
        QCOMPARE(to.currentText(), endAfter);
        // The start list is never restricted by the end.
        QCOMPARE(from.count(), 96);
    }

    // The face and the value are separate: with "24:00" chosen the field still answers 86400
    // seconds while it shows "23:59". Other entries show their own text.
    void midnightShowsLastMinute()
    {
        BorvPairTimeField from;
        BorvPairTimeField to;
        to.EnableMidnightReplace();
        BorvPairTimeField::PairTimeField(&from, &to);
        to.show();
        SelectTime(to, QStringLiteral("24:00"));
        QCOMPARE(to.GetCurrentTimeInSec(), 86400);
        QCOMPARE(to.FaceText(), QStringLiteral("23:59"));
        SelectTime(to, QStringLiteral("12:00"));
        QCOMPARE(to.FaceText(), QStringLiteral("12:00"));
        // The start moving past the end keeps the face in step with the new selection.
        SelectTime(to, QStringLiteral("24:00"));
        // The end list shrinks to the single entry "24:00", and the rebuilt list must again show
        // the replaced text.
        SelectTime(from, QStringLiteral("23:45"));
        QCOMPARE(to.FaceText(), QStringLiteral("23:59"));
        JournalCapture journal;
        // Enabling it a second time is only logged.
        to.EnableMidnightReplace();
        QVERIFY(journal.Contains(QStringLiteral("Midnight replace is already enabled")));
    }

    void repairingDropsTheOldStart()
    {
        BorvPairTimeField oldFrom;
        BorvPairTimeField newFrom;
        BorvPairTimeField to;
        QSignalSpy oldFromChanges(&oldFrom, QOverload<int>::of(&QComboBox::currentIndexChanged));
        BorvPairTimeField::PairTimeField(&oldFrom, &to);
        BorvPairTimeField::PairTimeField(&newFrom, &to);
        SelectTime(newFrom, QStringLiteral("10:00"));
        QCOMPARE(to.itemText(0), QStringLiteral("10:15"));
        // Were the old start still followed, the end list would now begin at 20:15.
        SelectTime(oldFrom, QStringLiteral("20:00"));
        QCOMPARE(to.itemText(0), QStringLiteral("10:15"));
        // The old start's own connections stay.
        QCOMPARE(oldFromChanges.count(), 1);
    }

    void misuseIsLogged_data()
    {
        // The number picks the case of the switch below; the line is what the journal must then
        // contain.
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
        switch (action) {
            case 0:
                field.SetPairType(static_cast<PAIR_TYPE>(7), &other);
                break;
            case 1:
                // The field has a partner here, but it is the start of the pair, and only an end
                // field can be updated from its partner.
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
        // line that never came.
        QVERIFY2(journal.Contains(line), qPrintable(journal.Lines().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestTimeField)
#include "tst_TimeField.moc"
