// Device check list: commit and revert of ticks and of refilled rows, dirty and default states,
// the condition values ("None" when nothing is ticked), disabling, the name-only sort column,
// the owners' orderings and a double click on a name.

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/filter/FilterCamList.h"

namespace {

// Input for one device line: Fill() stores id as the first key, derives the second from it, and
// puts ticked into the check column.
struct Row
{
    int id;
    QString name;
    bool ticked;
};

// Replaces all rows without committing them, so the list may be dirty afterwards. It writes to the
// item model itself, since list.model() is a sorting proxy once EnableSorting() has run.
// removeRows() keeps the header captions, which clear() would drop.
void Fill(FilterCamList &list, const QList<Row> &rows)
{
    QStandardItemModel *model = list.GetItemModel();
    model->removeRows(0, model->rowCount());
    for (const Row &row : rows) {
        auto *check = new QStandardItem();
        // The tick is a plain bool under the display role, not a Qt check state; SetTick() and the
        // reads of column 0 rely on the same role.
        check->setData(row.ticked, Qt::DisplayRole);
        check->setData(row.id, FILTER_CAM_ROLE_FIRST_KEY);
        // A second key that differs from the first lets a test notice swapped or lost keys: id 3
        // gives 30.
        check->setData(row.id * 10, FILTER_CAM_ROLE_SECOND_KEY);
        auto *name = new QStandardItem(row.name);
        name->setToolTip(row.name);
        // The model takes ownership of both items, so nothing here deletes them.
        model->appendRow({check, name});
    }
}

// All three are ticked, so a freshly filled list counts as default until a test unticks something.
QList<Row> ThreeCameras()
{
    return {{1, "Gate", true}, {2, "Lobby", true}, {3, "Yard", true}};
}

// The row is counted in the order shown, not in the order filled, once the list is sorted. In a
// descending list row 0 is the last name.
void SetTick(FilterCamList &list, int row, bool ticked)
{
    list.model()->setData(list.model()->index(row, 0), ticked, Qt::DisplayRole);
}

// Reads the names through the view's model, so the result follows the current sorting.
QStringList Names(const FilterCamList &list)
{
    QStringList names;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        names << list.model()->index(row, 1).data().toString();
    }
    return names;
}

}  // namespace

// Most tests follow one path: Fill() puts rows in, CommitChange() records them, SetTick() or
// another Fill() departs from that record, and Revert() goes back to it. IsDirty() compares with
// the committed rows, while IsDefault() asks whether everything is ticked, so a list can be clean
// without being default. Each test creates its own list.
class tst_FilterCamList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void revertRestoresCommittedRows_data()
    {
        QTest::addColumn<QList<int>>("untick");
        QTest::addColumn<bool>("refill");
        QTest::addColumn<bool>("dirty");
        QTest::newRow("untouched") << QList<int>{} << false << false;
        QTest::newRow("one unticked") << QList<int>{1} << false << true;
        QTest::newRow("all unticked") << QList<int>{0, 1, 2} << false << true;
        QTest::newRow("refilled with fewer rows") << QList<int>{} << true << true;
    }
    void revertRestoresCommittedRows()
    {
        QFETCH(QList<int>, untick);
        QFETCH(bool, refill);
        QFETCH(bool, dirty);
        FilterCamList list;
        Fill(list, ThreeCameras());
        // Yard is unticked before the commit, so the committed state is mixed. A Revert() that
        // merely ticked everything would fail the value check below.
        SetTick(list, 2, false);
        list.CommitChange();
        QVERIFY(!list.IsDirty());

        for (int row : untick) {
            SetTick(list, row, false);
        }
        // After this the three cameras are gone from the model, so Revert() has to rebuild whole
        // rows and not just restore ticks.
        if (refill) {
            Fill(list, {{7, "Dock", false}});
        }
        QCOMPARE(list.IsDirty(), dirty);

        list.Revert();
        QVERIFY(!list.IsDirty());
        QCOMPARE(Names(list), (QStringList{"Gate", "Lobby", "Yard"}));
        QCOMPARE(list.GetConditionValue(), (QStringList{"Gate", "Lobby"}));
        // A rebuilt row must also carry what the user does not see: both keys and the tooltip.
        // Yard has id 3, hence 3 and 30.
        const QModelIndex yard = list.model()->index(2, 0);
        QCOMPARE(yard.data(FILTER_CAM_ROLE_FIRST_KEY).toInt(), 3);
        QCOMPARE(yard.data(FILTER_CAM_ROLE_SECOND_KEY).toInt(), 30);
        QCOMPARE(list.model()->index(2, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Yard"));
    }

    void commitKeepsNewRows()
    {
        FilterCamList list;
        Fill(list, ThreeCameras());
        list.CommitChange();
        // The second commit replaces the first, so the later Revert() must bring back Roof and
        // Dock and not the three cameras. The tick set on Dock after it was never committed and
        // has to vanish.
        Fill(list, {{9, "Roof", true}, {8, "Dock", false}});
        list.CommitChange();
        SetTick(list, 1, true);
        list.Revert();
        QCOMPARE(Names(list), (QStringList{"Roof", "Dock"}));
        QCOMPARE(list.GetConditionValue(), QStringList{"Roof"});
        // QCOMPARE wants both sides to have the same type, hence the cast of the size.
        QCOMPARE(int(list.GetCommittedRows().size()), 2);
    }

    void conditionValues_data()
    {
        QTest::addColumn<QList<int>>("untick");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("isDefault");
        // Only a list with every row ticked is default. With no tick at all the value is the
        // single entry "None" and not an empty list.
        QTest::newRow("every row") << QList<int>{} << QStringList{"Gate", "Lobby", "Yard"} << true;
        QTest::newRow("middle unticked") << QList<int>{1} << QStringList{"Gate", "Yard"} << false;
        QTest::newRow("none ticked") << QList<int>{0, 1, 2} << QStringList{"None"} << false;
    }
    void conditionValues()
    {
        QFETCH(QList<int>, untick);
        QFETCH(QStringList, values);
        QFETCH(bool, isDefault);
        FilterCamList list;
        Fill(list, ThreeCameras());
        for (int row : untick) {
            SetTick(list, row, false);
        }
        QCOMPARE(list.GetConditionValue(), values);
        QCOMPARE(list.IsDefault(), isDefault);
        QCOMPARE(list.GetConditionName(), QStringLiteral("Device"));
        QVERIFY(list.IsDeviceFilter());
    }

    void emptyListIsDefaultAndResetIsClean()
    {
        FilterCamList list;
        // Without rows there is nothing unticked and nothing that differs from the commit, so the
        // list is both default and clean.
        QVERIFY(list.IsDefault());
        QVERIFY(!list.IsDirty());
        Fill(list, {{1, "Gate", false}, {2, "Lobby", false}});
        QVERIFY(list.IsDirty());
        // Reset() must leave a default and clean list by itself, with no CommitChange() after it.
        list.Reset();
        QVERIFY(list.IsDefault());
        QVERIFY(!list.IsDirty());
    }

    void disablingTicksEveryRow()
    {
        FilterCamList list;
        Fill(list, {{1, "Gate", false}, {2, "Lobby", true}});
        // Disabling ticks Gate as well. Enabling again does not bring back the earlier unticked
        // state, so a caller who needs it must keep it.
        list.setEnabled(false);
        QVERIFY(list.IsDefault());
        list.setEnabled(true);
        QVERIFY(list.IsDefault());
    }

    void captionFollowsStringId()
    {
        FilterCamList list;
        QCOMPARE(list.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Device"));
        // Setting the id alone leaves the caption as it was; the new text appears only with
        // RetranslateUi(). Header and condition name then both read "None".
        list.SetStringId(StrTable::vtry_common_common_none);
        QCOMPARE(list.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Device"));
        list.RetranslateUi();
        QCOMPARE(list.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("None"));
        QCOMPARE(list.GetConditionName(), QStringLiteral("None"));
    }

    void sortsOnlyByName()
    {
        FilterCamList list;
        list.resize(300, 200);
        // The data tells the possible orders apart: by id it would be Gate, lobby, yard, alpha,
        // and with regard to case Gate, alpha, lobby, yard. Only a sort by name that ignores case
        // puts alpha before Gate.
        Fill(list, {{2, "lobby", true}, {1, "Gate", false}, {3, "yard", true}, {4, "alpha", true}});
        list.EnableSorting();
        // EnableSorting() puts the proxy in place but does not sort yet; that starts with the
        // first click on the name header.
        QVERIFY(qobject_cast<QSortFilterProxyModel *>(list.model()));
        QVERIFY(!list.isSortingEnabled());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QHeaderView *header = list.horizontalHeader();
        // Clicks on the check column never turn sorting on.
        emit header->sectionClicked(0);
        QVERIFY(!list.isSortingEnabled());
        // Mouse events of a header go to its viewport. The point lies 40 pixels into the name
        // section, away from the border where a press would resize it.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 40, header->height() / 2));
        QVERIFY(list.isSortingEnabled());
        QCOMPARE(header->sortIndicatorSection(), 1);
        // Without regard to case, as the owners' orderings.
        const QStringList ascending{"alpha", "Gate", "lobby", "yard"};
        const QStringList descending{"yard", "lobby", "Gate", "alpha"};
        // Either direction is accepted after the first click; the explicit calls below then check
        // both.
        QCOMPARE(Names(list), header->sortIndicatorOrder() == Qt::AscendingOrder ? ascending : descending);

        header->setSortIndicator(1, Qt::DescendingOrder);
        QCOMPARE(Names(list), descending);
        header->setSortIndicator(1, Qt::AscendingOrder);
        QCOMPARE(Names(list), ascending);
        // Descending is set beforehand so that a refusal falling back to ascending would be
        // noticed.
        header->setSortIndicator(1, Qt::DescendingOrder);
        // The check column is refused: the indicator returns to the names, order kept.
        header->setSortIndicator(0, Qt::AscendingOrder);
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(Names(list), descending);

        // Commit and revert through the sorting proxy keep rows and ticks together.
        list.CommitChange();
        // Rows count in the shown order yard, lobby, Gate, alpha, so this unticks yard and the
        // next line ticks Gate. Revert() must undo both, which leaves Gate as the one name missing
        // from the values.
        SetTick(list, 0, false);
        SetTick(list, 2, true);
        list.Revert();
        QCOMPARE(Names(list), descending);
        QCOMPARE(list.GetConditionValue(), (QStringList{"yard", "lobby", "alpha"}));
        QVERIFY(!list.IsDirty());
    }

    void orderingsCompareNamesOnly_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        QTest::newRow("case ignored") << "gate"
                                      << "Lobby" << true;
        // Names that differ only in case are equal, so neither is less than the other. A sort
        // needs this strictness: answering true in both directions would break it.
        QTest::newRow("equal but case") << "Gate"
                                        << "gate" << false;
        QTest::newRow("greater") << "Yard"
                                 << "lobby" << false;
    }
    void orderingsCompareNamesOnly()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, less);
        // The integer members would decide the other way: they must not count.
        QCOMPARE(FilterCamList::PairStrLessThan({a, 9}, {b, 1}), less);
        // The three functions differ in how many integers follow the name and must agree on every
        // row. "gate" with nines is less than "Lobby" with ones, although 9 is greater than 1.
        QCOMPARE(FilterCamList::TupleStrLessThan({a, 9, 9}, {b, 1, 1}), less);
        QCOMPARE(FilterCamList::TupleLessThan({a, 9, 9, 9}, {b, 1, 1, 1}), less);
    }

    void doubleClickOnNameToggles_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("ticked");
        // All rows start ticked, so a working toggle ends in false and an inert list stays at
        // true.
        QTest::newRow("enabled") << true << false;
        QTest::newRow("disabled: inert") << false << true;
    }
    void doubleClickOnNameToggles()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, ticked);
        FilterCamList list;
        list.resize(300, 200);
        Fill(list, ThreeCameras());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Disabling ticks all rows, but they are ticked already, so this call cannot disturb the
        // expected result.
        list.setEnabled(enabled);
        // The click lands on the name in column 1, while the tick checked at the end sits in
        // column 0 of the same row.
        const QPoint centre = list.visualRect(list.model()->index(1, 1)).center();
        // This is the event order of a real double click: press, release, double click, release.
        // The tick must flip exactly once, since a toggle on the first press as well would cancel
        // the second and leave the row ticked.
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(list.model()->index(1, 0).data().toBool(), ticked);
    }
};

// Supplies main() for this test program; the moc include must follow the class, as the generated
// code needs its full definition.
QTEST_MAIN(tst_FilterCamList)
#include "tst_FilterCamList.moc"
