// The standard table: column widths from fixed and stretch maps (and the proportions a drag
// leaves), sorting through its proxy with tie-breakers and unsortable columns, check toggling
// through the proxy, the app keeping its model, links and the pointer in every column, and
// delegates that write nothing during steady repaints.

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtMath>
#include <QtTest>

#include "skin/CursorMgr.h"
#include "tests/common/KitTestEnv.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvCategoryHighlighter.h"
#include "widget/itemview/BorvFitContentHeightTable.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/menu/BorvContextMenu.h"

namespace {

using IntMap = QMap<int, int>;

// Counts the rows the proxy checks.
class CountingProxy : public BorvProxyModel
{
public:
    // Mutable because the const filter hook writes it. It grows from the first mapping on, so a
    // test sets it back to 0 right before the step it wants to measure.
    mutable int checks = 0;

protected:
    // Counts and then hands the decision to the base class, so the rows let through are the same
    // as with a plain BorvProxyModel. Qt calls this hook when it builds or refreshes the row
    // mapping, which makes the count a measure of filtering work.
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        ++checks;
        return BorvProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    }
};

// A model of rows x columns whose display texts are "r<row>c<column>".
QStandardItemModel *MakeModel(int rows, int columns, QObject *parent)
{
    // The parent owns the model and the model owns its items. The tests hand in the table itself,
    // so neither needs deleting by hand.
    auto *model = new QStandardItemModel(rows, columns, parent);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            model->setItem(row, column, new QStandardItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
        }
    }
    return model;
}

// Reads the sizes by logical column, so a result compares directly with the column numbers used as
// keys in the width and stretch maps. The table must have a model already, since the column count
// comes from it.
QList<int> Widths(const BorvTable &table)
{
    QList<int> widths;
    for (int column = 0; column < table.model()->columnCount(); ++column) {
        widths << table.horizontalHeader()->sectionSize(column);
    }
    return widths;
}

// Sends one mouse event straight to the viewport. The handler has finished when this returns, so a
// test can compare the cursor or a spy on the next line without waiting. A full click takes a
// press and a release, sent as two calls.
void SendMouse(QWidget *viewport, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // The held buttons describe the state after the event: a press or double click includes its
    // button, a release no longer does. A move has neither a button nor held buttons, so the view
    // sees plain hovering and not a drag.
    const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const Qt::MouseButtons buttons = down ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Counts dataChanged of a model, by role.
struct ChangeCounter
{
    explicit ChangeCounter(QAbstractItemModel *model)
    {
        // Adds one per signal whatever its range or roles, so a single announcement covering many
        // cells counts once. Signals sent before the counter was made are not included.
        QObject::connect(model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &, const QModelIndex &, const QVector<int> &) { ++count; });
    }
    int count = 0;
};

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the rows for the slot of the same name without that ending, which then runs once per row. The
// class has no data members: each test builds its own tables and models, so a test can be run or
// moved alone. A failed QVERIFY or QCOMPARE returns from the function it stands in, which skips
// the rest of that run.
class tst_Table : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the other slots; when the environment can't be set up, Qt Test skips the tests
    // instead of running them without it.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void columnWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<IntMap>("fixed");
        QTest::addColumn<IntMap>("stretch");
        QTest::addColumn<int>("columns");
        QTest::addColumn<IntMap>("floors");
        QTest::addColumn<QList<int>>("expected");
        // These two maps serve most rows below: column 0 has 100 pixels, and columns 1 and 2 share
        // what is left as 1 to 3. In each row the expected widths add up to the table's full
        // width, which a new row has to keep.
        const IntMap fixed{{0, 100}};
        const IntMap stretch{{1, 1}, {2, 3}};
        // 500 less the fixed 100 leaves 400, which splits 1 to 3 into 100 and 300.
        QTest::newRow("room for all") << 500 << fixed << stretch << 3 << IntMap() << QList<int>{100, 100, 300};
        // Column 1's share 37 is clamped to the minimum 40; column 2 takes the rest.
        QTest::newRow("one clamped") << 250 << fixed << stretch << 3 << IntMap() << QList<int>{100, 40, 110};
        // The fixed column uses up the whole width. The stretched columns then go down to 0
        // instead of the minimum of 40, so the sum still does not exceed the table.
        QTest::newRow("no room for the minimum") << 100 << fixed << stretch << 3 << IntMap() << QList<int>{100, 0, 0};
        // A column in both maps keeps its fixed width.
        QTest::newRow("fixed wins over stretch") << 500 << IntMap{{0, 100}, {1, 150}} << IntMap{{1, 1}, {2, 1}} << 3
                                                 << IntMap() << QList<int>{100, 150, 250};
        // Column 3 stands in no map: every stretch factor becomes 1, column 3 among them.
        QTest::newRow("column left out") << 400 << fixed << stretch << 4 << IntMap() << QList<int>{100, 100, 100, 100};
        // A floor above its share holds (a title's width); the others share the rest.
        QTest::newRow("floor holds") << 500 << fixed << stretch << 3 << IntMap{{1, 130}} << QList<int>{100, 130, 270};
        // The floor of 60 is under the share of 100 that column 1 gets anyway, so the result
        // equals that of the first row.
        QTest::newRow("floor below its share") << 500 << fixed << stretch << 3 << IntMap{{1, 60}}
                                               << QList<int>{100, 100, 300};
        // Too little room for every floor: the minimum alone holds, as without floors.
        QTest::newRow("floors do not fit") << 250 << fixed << stretch << 3 << IntMap{{1, 80}, {2, 90}}
                                           << QList<int>{100, 40, 110};
    }
    void columnWidths()
    {
        QFETCH(int, width);
        QFETCH(IntMap, fixed);
        QFETCH(IntMap, stretch);
        QFETCH(int, columns);
        QFETCH(IntMap, floors);
        QFETCH(QList<int>, expected);
        // The table is never shown in this test, so the widths come from the explicit
        // ResizeColumns call below and not from a layout pass on screen.
        BorvTable table;
        QStandardItemModel *model = MakeModel(2, columns, &table);
        table.setModel(model);
        // With this left on, the header itself would widen the last section to fill the table and
        // could cover up a wrong width computed for that column.
        table.horizontalHeader()->setStretchLastSection(false);
        // The expected widths of the clamped rows are worked out with this minimum; if the
        // header's minimum changes, this line fails first and points to the reason.
        QCOMPARE(table.horizontalHeader()->minimumSectionSize(), 40);
        for (auto it = fixed.cbegin(); it != fixed.cend(); ++it) {
            table.SetColumnWidth(it.key(), it.value());
        }
        for (auto it = stretch.cbegin(); it != stretch.cend(); ++it) {
            table.SetColumnStretch(it.key(), it.value());
        }
        for (auto it = floors.cbegin(); it != floors.cend(); ++it) {
            table.SetColumnFloor(it.key(), it.value());
        }
        // The size has to be set before ResizeColumns, which shares out the width the table has at
        // that moment.
        table.resize(width, 200);
        table.ResizeColumns();
        QCOMPARE(Widths(table), expected);
    }

    // Keys 5 and 7 lie beyond the two columns and are gone from the maps once ResizeColumns has
    // run. A refused call leaves the maps as they were: the stretch of column 1 stays 2 after the
    // call with 0, and -1 never becomes a key.
    void mapsDropColumnsBeyondTheModel()
    {
        BorvTable table;
        table.setModel(MakeModel(1, 2, &table));
        table.SetColumnWidth(0, 80);
        table.SetColumnWidth(5, 80);
        table.SetColumnStretch(1, 2);
        table.SetColumnStretch(7, 1);
        table.SetColumnStretch(1, 0);  // refused
        table.SetColumnWidth(-1, 10);  // refused
        table.resize(300, 100);
        table.ResizeColumns();
        QCOMPARE(table.GetWidthMap(), (IntMap{{0, 80}}));
        QCOMPARE(table.GetStretchMap(), (IntMap{{1, 2}}));
    }

    // A column whose floor follows its text shows its widest text whole in a table whose
    // stretches would cut it, whether the rows came before or after, and keeps that width when
    // a page of shorter texts replaces them; the other column takes what is left.
    void textFloorShowsTheWidestText_data()
    {
        // The two flags vary when the rows arrive relative to the floor setting, and whether a
        // page of shorter texts replaces them afterwards.
        QTest::addColumn<bool>("rowsFirst");
        QTest::addColumn<bool>("shorterPageAfter");
        QTest::newRow("rows after the setting") << false << false;
        QTest::newRow("rows before the setting") << true << false;
        QTest::newRow("a shorter page follows") << false << true;
    }
    void textFloorShowsTheWidestText()
    {
        QFETCH(bool, rowsFirst);
        QFETCH(bool, shorterPageAfter);
        // This text is longer than the other time used below, so it alone decides the floor of
        // column 0.
        const QString wide = QStringLiteral("2027/12/28 23:58:58");
        BorvTable table;
        auto *model = new QStandardItemModel(0, 2, &table);
        table.setModel(model);
        table.horizontalHeader()->setStretchLastSection(false);
        // Factors 1 and 9 on 400 pixels would give column 0 only 40, too little for a time of 19
        // characters. A width above the text's own can therefore only come from the floor.
        table.SetColumnStretch(0, 1);
        table.SetColumnStretch(1, 9);
        table.resize(400, 200);
        const auto addRows = [model](const QStringList &texts) {
            for (const QString &text : texts) {
                model->appendRow({new QStandardItem(text), new QStandardItem(QStringLiteral("description"))});
            }
        };
        if (rowsFirst) {
            addRows({QStringLiteral("Today 08:21:30"), wide});
        }
        // Depending on the row, the floor has to be found from rows already in the model or has to
        // follow rows inserted later; both ways must end at the same width.
        table.SetColumnFloorFromText(0);
        if (!rowsFirst) {
            addRows({QStringLiteral("Today 08:21:30"), wide});
        }
        table.ResizeColumns();
        // Measured with the viewport's font, the one the cells are painted in, and rounded up so
        // that a fraction of a pixel counts as a whole one.
        const int needed = qCeil(QFontMetricsF(table.viewport()->font()).horizontalAdvance(wide));
        const int shown = table.horizontalHeader()->sectionSize(0);
        // The comparison is strict: a section exactly as wide as the bare text leaves no room for
        // the space around it in a cell. On failure the message gives both widths.
        QVERIFY2(shown > needed, qPrintable(QStringLiteral("%1 <= %2").arg(shown).arg(needed)));
        if (shorterPageAfter) {
            // Replaces the page: the wide text leaves the model and only the shorter one remains.
            // The floor must not shrink with it, or the columns would jump as the user turns
            // pages.
            model->removeRows(0, model->rowCount());
            addRows({QStringLiteral("Today 08:21:30")});
            table.ResizeColumns();
            QCOMPARE(table.horizontalHeader()->sectionSize(0), shown);
        }
        // Column 1 has no floor and takes the exact remainder, so the two widths fill the table
        // without a gap or an overflow.
        QCOMPARE(table.horizontalHeader()->sectionSize(1), table.width() - shown);
    }

    // A text measured once is measured again in a larger font: the same time arriving after the
    // cells' font grew still shows whole.
    void textFloorFollowsALargerFont()
    {
        const QString wide = QStringLiteral("2027/12/28 23:58:58");
        BorvTable table;
        auto *model = new QStandardItemModel(0, 2, &table);
        table.setModel(model);
        table.horizontalHeader()->setStretchLastSection(false);
        table.SetColumnStretch(0, 1);
        table.SetColumnStretch(1, 9);
        // At 1 to 9, column 0 would get 60 of these 600 pixels, so the floor again decides its
        // width.
        table.resize(600, 200);
        table.SetColumnFloorFromText(0);
        const auto addRow = [model](const QString &text) {
            model->appendRow({new QStandardItem(text), new QStandardItem(QStringLiteral("description"))});
        };
        // Puts the text through the measuring once in the normal font, so that a width remembered
        // for it exists before the font grows.
        addRow(wide);
        QFont larger = table.viewport()->font();
        // QFont::pixelSize() is -1 for a font set in points, so the size is taken from QFontInfo,
        // which gives the pixels really used, and then doubled.
        larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
        // The font is set on the viewport, where the cells are painted and where the needed width
        // is measured below.
        table.viewport()->setFont(larger);
        // The same string arrives again. A width remembered by text alone would be about half of
        // what is needed now, so what is remembered has to depend on the font too.
        addRow(wide);
        table.ResizeColumns();
        const int needed = qCeil(QFontMetricsF(table.viewport()->font()).horizontalAdvance(wide));
        const int shown = table.horizontalHeader()->sectionSize(0);
        QVERIFY2(shown > needed, qPrintable(QStringLiteral("%1 <= %2").arg(shown).arg(needed)));
    }

    // After a drag the interactive columns keep their proportions as the table widens; fixed
    // ones keep their pixels.
    void draggedProportionsScale()
    {
        BorvTable table;
        table.setModel(MakeModel(2, 3, &table));
        table.horizontalHeader()->setStretchLastSection(false);
        table.SetColumnWidth(0, 60);
        table.SetColumnStretch(1, 1);
        table.SetColumnStretch(2, 1);
        // Column 0, named in the second argument, stays at its 60 pixels through the whole test,
        // while columns 1 and 2 take part in the scaling.
        table.SetMouseResizable(true, {0});
        table.resize(460, 200);
        table.ResizeColumns();
        // 460 less the fixed 60 leaves 400, shared equally by the two factors of 1.
        QCOMPARE(Widths(table), (QList<int>{60, 200, 200}));
        // Stands in for a drag by the user. The new widths 100 and 300 add up to the same 400
        // pixels, so only the proportion between the columns changes.
        table.horizontalHeader()->resizeSection(1, 100);
        table.horizontalHeader()->resizeSection(2, 300);
        // Takes the widths now on screen into the maps: the pixels 100 and 300 become the stretch
        // factors as they are, since only their ratio matters. Column 0 stays in the width map and
        // gets no stretch.
        table.SaveCurColWidthStatus();
        QCOMPARE(table.GetWidthMap(), (IntMap{{0, 60}}));
        QCOMPARE(table.GetStretchMap(), (IntMap{{1, 100}, {2, 300}}));
        table.resize(860, 200);
        table.ResizeColumns();
        // 860 less 60 leaves 800. The factors 100 and 300 give a quarter and three quarters of it,
        // 200 and 600.
        QCOMPARE(Widths(table), (QList<int>{60, 200, 600}));
    }

    void sortWithTieBreakers_data()
    {
        QTest::addColumn<QList<int>>("tieBreakers");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("expected");
        // Sort values: b, a, B, a (case-insensitive ties); tie-breaker role 300: 2, 9, 1, 3.
        QTest::newRow("tie broken") << QList<int>{300} << Qt::AscendingOrder
                                    << QStringList{"r3", "r1", "r2", "r0"};
        // Role 301 holds 7 in each row and decides nothing, so role 300 is asked next and gives
        // the same order as in the row above.
        QTest::newRow("second tie-breaker decides")
            << QList<int>{301, 300} << Qt::AscendingOrder << QStringList{"r3", "r1", "r2", "r0"};
        // The exact reverse of the ascending order: the direction applies to the tie-breakers too.
        // Among the two b rows, r0 with 2 now comes before r2 with 1.
        QTest::newRow("descending") << QList<int>{300} << Qt::DescendingOrder
                                    << QStringList{"r0", "r2", "r1", "r3"};
    }
    void sortWithTieBreakers()
    {
        QFETCH(QList<int>, tieBreakers);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, expected);
        BorvTable table;
        QStandardItemModel model(4, 1);
        const QStringList values{"b", "a", "B", "a"};
        const QList<int> breaker{2, 9, 1, 3};
        for (int row = 0; row < 4; ++row) {
            // The display text only names the row. The sort value lies in a role of its own, so
            // the texts read back below tell which source row ended up where.
            auto *item = new QStandardItem(QStringLiteral("r%1").arg(row));
            item->setData(values.at(row), Qt::UserRole + 1);
            item->setData(breaker.at(row), 300);
            item->setData(7, 301);  // equal everywhere: falls through to the next role
            model.setItem(row, 0, item);
        }
        table.setModel(&model);
        // Sorts by the custom role and not by the display text; by display text the order would
        // simply be r0 to r3.
        table.SetSortingEnabled(true, Qt::UserRole + 1);
        // GetProxyModel gives the general Qt proxy type, and the tie-breaker roles are a feature
        // of the kit's own proxy, hence the cast and the check after it.
        auto *proxy = qobject_cast<BorvProxyModel *>(table.GetProxyModel());
        QVERIFY(proxy);
        // The roles are tried in list order, each only while the rows are still equal. They are
        // set before sortByColumn so that this sort already uses them.
        proxy->SetTieBreakerRoles(tieBreakers);
        table.sortByColumn(0, order);
        QStringList shown;
        for (int row = 0; row < proxy->rowCount(); ++row) {
            shown << proxy->index(row, 0).data().toString();
        }
        QCOMPARE(shown, expected);
    }

    // Presses on an unsortable section never sort; others do. The app's model stays in its
    // order and survives the table (which never owned it).
    void unsortableColumnAndOwnership()
    {
        // Declared outside the inner block, so that the model outlives the table and can be
        // checked after it is gone.
        QStandardItemModel model(3, 2);
        const QStringList names{"c", "a", "b"};
        for (int row = 0; row < 3; ++row) {
            model.setItem(row, 0, new QStandardItem(names.at(row)));
            // Column 1 holds the names in reverse, b, a, c. Both columns start unsorted with an a
            // in the middle, so sorting either one would show at its first row.
            model.setItem(row, 1, new QStandardItem(names.at(2 - row)));
        }
        {
            BorvTable table;
            table.setModel(&model);
            table.SetSortingEnabled(true, Qt::DisplayRole, {0});
            table.SetMouseResizable(true);  // makes the sections clickable
            // The mark of the unsortable column is readable in the header data of the app's own
            // model, although the sorting goes through a proxy.
            QCOMPARE(model.headerData(0, Qt::Horizontal, BORV_ROLE_UNSORTABLE).toInt(), 2000);
            table.resize(400, 200);
            table.show();
            // The section positions used for the clicks are reliable only after the table has been
            // laid out on screen.
            QVERIFY(QTest::qWaitForWindowExposed(&table));
            QHeaderView *header = table.horizontalHeader();
            // Ten pixels inside the section, because a header takes a press right at a section's
            // edge as the start of a resize and not as a click.
            const QPoint first(header->sectionViewportPosition(0) + 10, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, first);
            // Sorting column 0 would have brought a to the top; c shows that the click changed
            // nothing.
            QCOMPARE(table.model()->index(0, 0).data().toString(), QStringLiteral("c"));
            const QPoint second(header->sectionViewportPosition(1) + 10, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, second);
            // The click moved the indicator to column 1 and sorted the proxy, while the model's
            // first row is still c. The order on screen and the order of the model are separate.
            QCOMPARE(header->sortIndicatorSection(), 1);
            QCOMPARE(table.model()->index(0, 1).data().toString(), QStringLiteral("a"));
            QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("c"));
        }
        // Still the app's: a double delete would have crashed the scope's end above.
        QCOMPARE(model.rowCount(), 3);
    }

    // A sorted table deleted in any state lets its proxy go without touching it afterwards (the
    // view, its headers, its selection model and an open editor hold indexes of the proxy), and
    // leaves the app's model whole and connected to nothing of it: the model still changes, and
    // a new table sorts it.
    void deletedSortedTableLeavesTheModel_data()
    {
        // The states build on each other: a selection or an editor is only used in a table that is
        // shown. Only the rows that are shown get the sorting click.
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("never shown") << false << false << false << QString();
        QTest::newRow("shown, sorted by a click") << true << false << false << QString();
        QTest::newRow("row selected and current") << true << true << false << QString();
        QTest::newRow("editor open on a row") << true << true << true << QString();
        QTest::newRow("rows filtered out") << true << true << false << QStringLiteral("b");
    }
    void deletedSortedTableLeavesTheModel()
    {
        QFETCH(bool, shown);
        QFETCH(bool, selected);
        QFETCH(bool, editor);
        QFETCH(QString, keyword);
        // Outlives both the deleted table and the one made after it, which is what lets the test
        // use the model again.
        QStandardItemModel model;
        for (const char *name : {"c", "a", "b"}) {
            model.appendRow(new QStandardItem(QString::fromLatin1(name)));
        }
        // Becomes null by itself when the proxy is destroyed, so its end can be checked without
        // reading freed memory.
        QPointer<QSortFilterProxyModel> proxy;
        {
            // On the heap, so that the test picks the moment of deletion, with the selection,
            // editor and filter still in place.
            auto *table = new BorvTable;
            table->setModel(&model);
            table->SetSortingEnabled(true, Qt::DisplayRole);
            table->SetMouseResizable(true);  // makes the sections clickable
            proxy = table->GetProxyModel();
            QVERIFY(proxy);
            if (shown) {
                table->resize(300, 200);
                table->show();
                QVERIFY(QTest::qWaitForWindowExposed(table));
                QHeaderView *header = table->horizontalHeader();
                QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
                // The model holds c, a, b, so an a at the top proves that the click did sort.
                QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("a"));
            }
            if (selected) {
                // Row 1 counts in the sorted view a, b, c, so this is b. The keyword of the last
                // data row lets only b through: the selected row stays while its neighbours are
                // filtered out.
                table->selectRow(1);
                QVERIFY(table->currentIndex().isValid());
            }
            if (editor) {
                // A persistent editor stays open without focus, so the view still keeps it, tied
                // to an index of the proxy, when the table is deleted.
                table->openPersistentEditor(table->model()->index(1, 0));
                QVERIFY(table->isPersistentEditorOpen(table->model()->index(1, 0)));
            }
            if (!keyword.isEmpty()) {
                // SetKeyword belongs to the kit's proxy and not to the Qt type the pointer has.
                auto *own = qobject_cast<BorvProxyModel *>(proxy.data());
                QVERIFY(own);
                own->SetKeyword(keyword);
                QCOMPARE(table->model()->rowCount(), 1);
            }
            delete table;
        }
        // Checked without running the event loop in between: the proxy has to be gone by the time
        // the delete returns.
        QVERIFY(proxy.isNull());
        QCOMPARE(model.rowCount(), 3);
        // Changes reach no proxy, header or selection of the table gone.
        model.item(0)->setText(QStringLiteral("d"));
        // Traced from c, a, b: the rename gives d, a, b, the append d, a, b, e, and removing row 1
        // leaves d, b, e. A connection left over from the deleted table would be used by these
        // signals.
        model.appendRow(new QStandardItem(QStringLiteral("e")));
        model.removeRow(1);
        QCOMPARE(model.rowCount(), 3);
        // A second table takes over the same model. Sorted downwards, d, b, e must show as e, d,
        // b, so nothing of the first table's order or filter remains.
        BorvTable next;
        next.setModel(&model);
        next.SetSortingEnabled(true, Qt::DisplayRole);
        next.sortByColumn(0, Qt::DescendingOrder);
        QStringList rows;
        for (int row = 0; row < next.model()->rowCount(); ++row) {
            rows << next.model()->index(row, 0).data().toString();
        }
        QCOMPARE(rows, (QStringList{"e", "d", "b"}));
    }

    // Toggling a check through the proxy changes only the check state: the sort role keeps the
    // real data, and sorting the toggled column follows the check state.
    void toggleThroughProxyKeepsSortData()
    {
        QStandardItemModel model(3, 1);
        for (int row = 0; row < 3; ++row) {
            auto *item = new QStandardItem(QStringLiteral("cam%1").arg(row));
            item->setData(Qt::Unchecked, Qt::CheckStateRole);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            model.setItem(row, 0, item);
        }
        // Row 1 starts half checked and the other rows unchecked; one toggle must make it fully
        // checked and not clear it.
        model.item(1)->setData(Qt::PartiallyChecked, Qt::CheckStateRole);
        // Marks the column as one with checks. The mark is set on the app's model, and the table
        // has to honour it through the proxy.
        model.setHeaderData(0, Qt::Horizontal, true, BORV_ROLE_ICON_CHECKABLE);
        BorvTable table;
        table.setModel(&model);
        table.SetSortingEnabled(true, Qt::DisplayRole);
        QSortFilterProxyModel *proxy = table.GetProxyModel();
        // The index belongs to the proxy, while the result is read from the source model. The rows
        // are still in source order here, so row 1 is cam1 on both sides.
        table.ToggleCheck(proxy->index(1, 0));
        QCOMPARE(model.item(1)->data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Two toggles bring an unchecked cell back to unchecked, so both directions are covered.
        table.ToggleCheck(proxy->index(2, 0));
        table.ToggleCheck(proxy->index(2, 0));
        QCOMPARE(model.item(2)->data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        for (int row = 0; row < 3; ++row) {
            // Had a toggle written its value under the sort role, which is the display role here,
            // the texts would have been overwritten.
            QCOMPARE(model.item(row)->text(), QStringLiteral("cam%1").arg(row));
        }
        // cam1 is now the only checked row. Descending by text would put cam2 on top, so cam1
        // there shows that the check state is what gets compared.
        table.sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(proxy->index(0, 0).data().toString(), QStringLiteral("cam1"));
    }

    void iconPressToggles_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QPoint>("offset");  // from the icon rectangle's centre
        QTest::addColumn<bool>("toggles");
        QTest::newRow("on the icon") << true << QPoint(0, 0) << true;
        // The icon is 16 pixels wide, so its edge lies 8 pixels from the centre and an offset of
        // 30 falls clearly beside it.
        QTest::newRow("beside the icon") << true << QPoint(30, 0) << false;
        QTest::newRow("not editable") << false << QPoint(0, 0) << false;
    }
    void iconPressToggles()
    {
        QFETCH(bool, editable);
        QFETCH(QPoint, offset);
        QFETCH(bool, toggles);
        QStandardItemModel model(2, 2);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                auto *item = new QStandardItem();
                // Both columns have a check state, but only column 1 is marked below. An unchanged
                // column 0 is then due to the missing mark and not to missing data.
                item->setData(Qt::Unchecked, Qt::CheckStateRole);
                item->setEditable(editable);
                model.setItem(row, column, item);
            }
        }
        model.setHeaderData(1, Qt::Horizontal, true, BORV_ROLE_ICON_CHECKABLE);
        BorvTable table;
        table.setModel(&model);
        // Fixes the icon's size, on which the offsets of the data rows depend.
        table.setIconSize(QSize(16, 16));
        table.resize(300, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QModelIndex cell = model.index(1, 1);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          table.GetIconRect(cell).center() + offset);
        QCOMPARE(model.itemFromIndex(cell)->checkState() == Qt::Checked, toggles);
        // The same press in a column that is not marked changes nothing.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          table.GetIconRect(model.index(1, 0)).center() + offset);
        QCOMPARE(model.item(1, 0)->checkState(), Qt::Unchecked);
    }

    void previewShowsOnlyCheckedRows()
    {
        QStandardItemModel model(3, 2);
        for (int row = 0; row < 3; ++row) {
            model.setItem(row, 0, new QStandardItem(QStringLiteral("front door %1").arg(row)));
            model.setItem(row, 1, new QStandardItem());
            // Rows 0 and 2 hold true and row 1 false. The value stands in column 1, whose header
            // is marked next, under the role later given to SetPreviewMode.
            model.item(row, 1)->setData(row != 1, Qt::UserRole + 5);
        }
        SetColumnHeaderCheckable(1, &model);
        BorvProxyModel proxy;
        proxy.setSourceModel(&model);
        // The keyword is in the text of each row, so it hides nothing yet; the drop to 2 rows
        // below comes from the preview alone.
        proxy.SetKeyword(QStringLiteral("door"));
        QCOMPARE(proxy.rowCount(), 3);
        proxy.SetPreviewMode(true, Qt::UserRole + 5);
        QCOMPARE(proxy.rowCount(), 2);
        // Keyword and preview both have to accept a row: of the checked rows 0 and 2, only row 2
        // contains the new keyword.
        proxy.SetKeyword(QStringLiteral("door 2"));
        QCOMPARE(proxy.rowCount(), 1);
        QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("front door 2"));
    }

    void keywordFiltersEachRowOnce()
    {
        QStandardItemModel model;
        for (const char *name : {"Front door", "Back door", "Lobby", "Garage", "Side DOOR"}) {
            model.appendRow(new QStandardItem(name));
        }
        CountingProxy proxy;
        proxy.setSourceModel(&model);
        // Asking for the row count makes the proxy build its mapping, which runs the filter too.
        // Only afterwards is the counter reset, so these first checks do not mix with those of the
        // keyword.
        QCOMPARE(proxy.rowCount(), 5);
        proxy.checks = 0;
        proxy.SetKeyword(QStringLiteral("door"));
        // Front door, Back door and Side DOOR match, the last one because letter case is ignored.
        QCOMPARE(proxy.rowCount(), 3);
        // Five rows give five checks; ten would mean that one keyword change runs the filter
        // twice.
        QCOMPARE(proxy.checks, 5);
        proxy.checks = 0;
        // An empty keyword lets each row through again, also at the price of a single pass.
        proxy.SetKeyword(QString());
        QCOMPARE(proxy.rowCount(), 5);
        QCOMPARE(proxy.checks, 5);
    }

    void typingInTheFilterBarFiltersRows()
    {
        QStandardItemModel model;
        for (const char *name : {"Front door", "Back door", "Lobby"}) {
            model.appendRow(new QStandardItem(name));
        }
        BorvTable table;
        table.setModel(&model);
        // From here on the rows the table shows are counted on its proxy, while the app's model
        // keeps its own count, as the last line compares.
        table.SetSortingEnabled(true);
        BorvFilterTextBar bar;
        table.SetFilterTextBar(&bar);
        // Each letter arrives as a key press of its own. The row count is read right after the
        // last one without waiting, so the filter has to follow the text at once.
        QTest::keyClicks(&bar, QStringLiteral("DOOR"));
        QCOMPARE(table.model()->rowCount(), 2);
        // The bar now holds "DOOR 2", which stands in none of the texts; a filter that matched the
        // words separately or only the first one would still show rows.
        QTest::keyClicks(&bar, QStringLiteral(" 2"));
        QCOMPARE(table.model()->rowCount(), 0);
        bar.clear();
        QCOMPARE(table.model()->rowCount(), 3);
        // The app's model is never touched.
        QCOMPARE(model.rowCount(), 3);
    }

    void restoreSelection_data()
    {
        QTest::addColumn<QStringList>("reloaded");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<int>("current");
        // k1 moves from row 1 to row 2, so a selection restored by row number would pick k2. A
        // current of -1 means that the current row is not checked.
        QTest::newRow("key found after reorder") << QStringList{"x", "k2", "k1"} << QStringList{"k1"} << -1;
        // Nothing gets selected when the key is gone, but the first row becomes current, so the
        // table keeps a current row.
        QTest::newRow("key gone, first row current") << QStringList{"x", "y"} << QStringList{} << 0;
    }
    void restoreSelection()
    {
        QFETCH(QStringList, reloaded);
        QFETCH(QStringList, selected);
        QFETCH(int, current);
        QStandardItemModel model;
        for (const char *key : {"k0", "k1", "k2"}) {
            model.appendRow(new QStandardItem(key));
        }
        BorvTable table;
        table.setModel(&model);
        table.selectRow(1);
        // Has to come before the reload: clearing the model resets it and drops the selection, so
        // the saved key is all that remains to find the row again.
        table.BackupSelection(Qt::DisplayRole);
        model.clear();
        for (const QString &key : reloaded) {
            model.appendRow(new QStandardItem(key));
        }
        table.RestoreSelection(true);
        QStringList shown;
        for (const QModelIndex &index : table.selectionModel()->selectedRows()) {
            shown << index.data().toString();
        }
        QCOMPARE(shown, selected);
        if (current >= 0) {
            QCOMPARE(table.currentIndex().row(), current);
        }
    }

    // The saved keys found among reloaded rows of any order, by one select.
    void restoreSelectionOfKeys_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariantList>("saved");
        QTest::addColumn<QList<int>>("selected");
        QVariantList numbers;
        // Each value equals its row number, so the expected rows are the saved keys in ascending
        // order.
        for (int n = 0; n < 10; ++n) {
            numbers << n;
        }
        // The keys are saved out of order and cover a run, 1 to 3, as well as the single rows 7
        // and 9. They still have to arrive as one selection change.
        QTest::newRow("neighbouring and scattered rows")
            << numbers << QVariantList{9, 1, 2, 3, 7} << QList<int>{1, 2, 3, 7, 9};
        // c and b are found at rows 2 and 0, and z is simply skipped.
        QTest::newRow("texts, one gone") << QVariantList{"b", "a", "c"} << QVariantList{"c", "b", "z"}
                                         << QList<int>{0, 2};
        // One saved key selects both rows that carry it, not just the first.
        QTest::newRow("two rows of one key") << QVariantList{4, 5, 4} << QVariantList{4} << QList<int>{0, 2};
        // A QPoint does not convert to a string, so keys compared as texts would all look alike;
        // the values themselves have to be compared.
        QTest::newRow("keys without a text")
            << QVariantList{QPoint(1, 2), QPoint(3, 4), QPoint(5, 6)} << QVariantList{QPoint(5, 6), QPoint(1, 2)}
            << QList<int>{0, 2};
        // A text that is not a number must not be turned into one and then match a numeric key;
        // here it selects nothing.
        QTest::newRow("a text that is no key") << QVariantList{1, 2} << QVariantList{"two"} << QList<int>{};
    }
    void restoreSelectionOfKeys()
    {
        QFETCH(QVariantList, values);
        QFETCH(QVariantList, saved);
        QFETCH(QList<int>, selected);
        constexpr int kKeyRole = Qt::UserRole + 7;
        QStandardItemModel model;
        // The first filling holds exactly the saved keys, so selecting the whole table and backing
        // it up stores them in the order of the data row.
        for (const QVariant &value : saved) {
            auto *item = new QStandardItem;
            item->setData(value, kKeyRole);
            model.appendRow(item);
        }
        BorvTable table;
        table.setModel(&model);
        // Single selection could neither take the selectAll below nor restore several rows.
        table.setSelectionMode(QAbstractItemView::MultiSelection);
        table.selectAll();
        table.BackupSelection(kKeyRole);
        model.clear();
        for (const QVariant &value : values) {
            auto *item = new QStandardItem;
            item->setData(value, kKeyRole);
            model.appendRow(item);
        }
        // Starts the measurement from an empty selection, before the spy is connected, so that the
        // spy hears only what RestoreSelection does.
        table.clearSelection();
        QSignalSpy changes(table.selectionModel(), &QItemSelectionModel::selectionChanged);
        table.RestoreSelection();
        QList<int> rows;
        for (const QModelIndex &index : table.selectionModel()->selectedRows()) {
            rows << index.row();
        }
        // The order of the selected rows is not fixed, so they are sorted before the comparison.
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, selected);
        // One signal however many ranges the rows form, because listeners would otherwise reload
        // for each part. With no key found the selection stays empty and there is no signal.
        QCOMPARE(changes.count(), selected.isEmpty() ? 0 : 1);
    }

    // Cursor and click agree on the painted link in every column and every alignment.
    void linksInEveryColumn_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("centre") << int(Qt::AlignCenter);
        QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignVCenter);
    }
    void linksInEveryColumn()
    {
        QFETCH(int, alignment);
        BorvTable table;
        QStandardItemModel *model = MakeModel(3, 3, &table);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Each cell is a link, so hits in one column can't hide misses in another.
                model->item(row, column)->setData(true, BORV_ROLE_HYPERLINK);
                model->item(row, column)->setData(alignment, Qt::TextAlignmentRole);
            }
        }
        table.setModel(model);
        table.SetItemDelegate(new BorvTableDelegate(&table));
        table.SetColumnStretch(0, 1);
        table.SetColumnStretch(1, 1);
        table.SetColumnStretch(2, 1);
        table.resize(600, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Painting is what records where the link text lies in a cell, so the viewport has to be
        // painted once before the link rectangles are asked for.
        table.viewport()->grab();
        QSignalSpy clicked(&table, &BorvTable::SigHyperTextClicked);
        const Qt::CursorShape hand = GetCursor(CURSOR_POINTING_HAND).shape();
        // Were the hand the same as the arrow, the cursor checks in the loop would hold without
        // any link being hit.
        QVERIFY(hand != Qt::ArrowCursor);
        for (int column = 0; column < 3; ++column) {
            const QModelIndex cell = model->index(2, column);
            // Sorting is off, so the table shows the model directly and the model's own indexes
            // serve the view.
            const QRect link = table.GetHyperlinkRect(cell);
            QVERIFY2(!link.isNull(), qPrintable(QStringLiteral("column %1").arg(column)));
            QVERIFY(table.visualRect(cell).contains(link));
            // The centre of the recorded rectangle is used for the hover and the click alike,
            // which ties the cursor and the signal to the same area.
            SendMouse(table.viewport(), QEvent::MouseMove, link.center());
            QCOMPARE(table.cursor().shape(), hand);
            SendMouse(table.viewport(), QEvent::MouseButtonPress, link.center());
            SendMouse(table.viewport(), QEvent::MouseButtonRelease, link.center());
            QCOMPARE(clicked.size(), 1);
            // takeFirst also empties the spy, so the count after the click beside the text starts
            // at 0 again.
            QCOMPARE(clicked.takeFirst().at(0).toModelIndex(), cell);
            // Off the text but in the cell: arrow, no click.
            const QPoint off = alignment & Qt::AlignRight
                                   ? QPoint(table.visualRect(cell).left() + 3, link.center().y())
                                   : QPoint(table.visualRect(cell).right() - 3, link.center().y());
            // The point lies 3 pixels inside the cell's edge on the side away from the text: at
            // the left for right-aligned text, else at the right. The short texts in columns about
            // 200 pixels wide do not reach it.
            SendMouse(table.viewport(), QEvent::MouseMove, off);
            QCOMPARE(table.cursor().shape(), Qt::ArrowCursor);
            SendMouse(table.viewport(), QEvent::MouseButtonPress, off);
            SendMouse(table.viewport(), QEvent::MouseButtonRelease, off);
            QCOMPARE(clicked.size(), 0);
        }
    }

    // Delegates record what they derive while painting only when it changed: steady repaints
    // announce nothing, so they cannot feed back into more repaints.
    void steadyRepaintWritesNothing()
    {
        BorvTable table;
        QStandardItemModel *model = MakeModel(20, 3, &table);
        for (int row = 0; row < 20; ++row) {
            model->item(row, 0)->setData(true, BORV_ROLE_HYPERLINK);
            // Eighty letters do not fit into a column of a 500 pixel wide table, so the delegate
            // has to shorten the text and has something to record.
            model->item(row, 1)->setText(QString(80, QLatin1Char('w')));  // elided
        }
        // Brings a column with a checkable header into the painting as well, next to the link and
        // the shortened text.
        SetColumnHeaderCheckable(2, model);
        table.setModel(model);
        table.SetItemDelegate(new BorvTableDelegate(&table));
        table.resize(500, 400);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // The first painting may write what it derives. The two checks after it make sure that
        // this has happened, since a count of 0 would otherwise prove nothing.
        table.viewport()->grab();
        QVERIFY(!model->item(0, 1)->data(BORV_ROLE_ELIDED_TEXT).toString().isEmpty());
        QVERIFY(model->item(0, 0)->data(BORV_ROLE_HYPERLINK_RECT).toRect().isValid());
        // Made only now, so the writes of the first painting are not counted.
        ChangeCounter changes(model);
        for (int i = 0; i < 3; ++i) {
            table.viewport()->grab();
        }
        QCOMPARE(changes.count, 0);
    }

    void doubleRightClickIgnored()
    {
        BorvTable table;
        table.setModel(MakeModel(2, 1, &table));
        table.resize(200, 100);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QSignalSpy doubled(&table, &QAbstractItemView::doubleClicked);
        const QPoint inside = table.visualRect(table.model()->index(0, 0)).center();
        for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
            // Press, release, double click, release is the sequence Qt delivers for a double
            // click, so the view's state is the same as with a real mouse.
            SendMouse(table.viewport(), QEvent::MouseButtonPress, inside, button);
            SendMouse(table.viewport(), QEvent::MouseButtonRelease, inside, button);
            SendMouse(table.viewport(), QEvent::MouseButtonDblClick, inside, button);
            SendMouse(table.viewport(), QEvent::MouseButtonRelease, inside, button);
        }
        // Two double clicks were sent, one with each button, and one signal is expected.
        QCOMPARE(doubled.size(), 1);
    }
    // The row menu is made at the first right press on a cell, or by the getter, holding the
    // entries added before in their order: a left press or a press beside the cells makes none.
    void contextMenuMadeWhenNeeded_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("made");
        QTest::newRow("nothing") << "none" << false;
        QTest::newRow("left press on a cell") << "left" << false;
        QTest::newRow("right press beside the cells") << "right beside" << false;
        QTest::newRow("right press on a cell") << "right" << true;
        QTest::newRow("the getter") << "getter" << true;
    }
    void contextMenuMadeWhenNeeded()
    {
        QFETCH(QString, step);
        QFETCH(bool, made);
        BorvTable table;
        table.setModel(MakeModel(2, 1, &table));
        // High enough that free space remains below the two rows, where the press beside the cells
        // is aimed at y 290.
        table.resize(200, 300);
        QPushButton reference;
        // The entry tied to this button follows its state: the button is disabled, so the delete
        // entry is expected to be hidden further down.
        reference.setEnabled(false);
        // The four additions cover an entry with a condition that holds, a separator, an entry
        // following a button and one with no condition. They are made while no menu exists, so the
        // table has to keep them until it makes one.
        table.AddContextMenuItem(StrTable::vtry_common_common_add, nullptr, std::function<bool()>([] { return true; }));
        table.AddContextMenuSeparator();
        table.AddContextMenuItem(StrTable::vtry_common_common_delete, nullptr, &reference);
        table.AddContextMenuItem(StrTable::vtry_common_common_edit, nullptr);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Neither adding entries nor showing the table has made the menu.
        QVERIFY(!table.findChild<BorvContextMenu *>());
        const QPoint cell = table.visualRect(table.model()->index(0, 0)).center();
        if (step == QLatin1String("getter")) {
            table.GetContextMenu();
        } else if (step != QLatin1String("none")) {
            const QPoint at = step == QLatin1String("right beside") ? QPoint(cell.x(), 290) : cell;
            // Confirms that the chosen point really hits or misses a cell, so a change in row
            // heights can't quietly turn one case into another.
            QVERIFY(table.indexAt(at).isValid() != (step == QLatin1String("right beside")));
            SendMouse(table.viewport(), QEvent::MouseButtonPress, at,
                      step == QLatin1String("left") ? Qt::LeftButton : Qt::RightButton);
            SendMouse(table.viewport(), QEvent::MouseButtonRelease, at,
                      step == QLatin1String("left") ? Qt::LeftButton : Qt::RightButton);
        }
        // The menu is a child of the table, so it can be looked up without the getter, which would
        // make one itself.
        BorvContextMenu *menu = table.findChild<BorvContextMenu *>();
        QCOMPARE(menu != nullptr, made);
        if (!menu) {
            return;
        }
        // The getter returns the menu that exists and does not make a second one.
        QCOMPARE(table.GetContextMenu(), menu);
        // Brings the entries in line with their conditions, so the hidden states can be read even
        // when the menu came from the getter and was never opened.
        menu->UpdateActions();
        QStringList entries;
        QLayout *column = menu->GetItemColumn()->layout();
        for (int i = 0; i < column->count(); ++i) {
            QWidget *item = column->itemAt(i)->widget();
            auto *button = qobject_cast<QAbstractButton *>(item);
            // Recognised by class name, which works without the separator's type being known here.
            const bool separator = item->inherits("BorvMenuSeparator");
            // Turns each widget of the menu into one text, so that order, kind and hidden state
            // are compared in one go. isHidden gives the entry's own state and, unlike isVisible,
            // does not depend on the menu being on screen.
            entries << (separator || !button ? QStringLiteral("-") : button->text()) +
                           (item->isHidden() ? "/hidden" : "");
        }
        QCOMPARE(entries, (QStringList{StrTable::LoadStr(StrTable::vtry_common_common_add), QStringLiteral("-"),
                                       StrTable::LoadStr(StrTable::vtry_common_common_delete) + "/hidden",
                                       StrTable::LoadStr(StrTable::vtry_common_common_edit)}));
        // Closes a menu opened by the right press, so that it does not stay up and take the mouse
        // input of later tests.
        menu->hide();
    }

    // Rich text longer than its cell is clipped to it: the neighbouring cell stays blank.
    void richTextStaysInItsCell()
    {
        BorvTable table;
        QStandardItemModel model(1, 2);
        model.setItem(0, 0,
                      new QStandardItem(QStringLiteral("<b>%1</b>").arg(QString(60, QLatin1Char('W')))));
        model.item(0, 0)->setData(true, BORV_ROLE_RICH_TEXT);
        // An empty neighbour, so dark pixels found there can only have come from outside the cell.
        model.setItem(0, 1, new QStandardItem());
        table.setModel(&model);
        table.SetItemDelegate(new BorvTableDelegate(&table));
        table.horizontalHeader()->setStretchLastSection(false);
        table.setColumnWidth(0, 120);
        table.setColumnWidth(1, 200);
        table.resize(340, 120);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QImage image = table.viewport()->grab().toImage();
        const QRect first = table.visualRect(model.index(0, 0));
        // Drawn in by a few pixels, so that lines along the cell's edges are not counted as
        // spilled text.
        const QRect second = table.visualRect(model.index(0, 1)).adjusted(2, 2, -2, -3);
        // Counts the pixels darker than middle grey. The loops include the last row and column,
        // because bottom() and right() of a QRect are still inside it.
        auto darkIn = [&image](const QRect &area) {
            int dark = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
                }
            }
            return dark;
        };
        // Makes sure that the text was painted at all; without it, an empty picture would pass the
        // check on the neighbour.
        QVERIFY(darkIn(first) > 0);
        QCOMPARE(darkIn(second), 0);
    }

    void fitContentHeight()
    {
        BorvFitContentHeightTable table;
        // Without a model the table asks for no height at all.
        QCOMPARE(table.sizeHint().height(), 0);
        table.setModel(MakeModel(3, 2, &table));
        QCOMPARE(table.sizeHint().height(), 87);
        table.horizontalHeader()->show();
        // The header counts only once it is shown, and then adds 113 - 87 = 26 pixels.
        QCOMPARE(table.sizeHint().height(), 113);
    }

    // In a multi-select table a plain click selects its row; a click below the last row keeps
    // the selection and reports nothing.
    void multiSelectClicks()
    {
        BorvMultiSelectTable table;
        table.setModel(MakeModel(3, 2, &table));
        table.setSelectionMode(QAbstractItemView::ExtendedSelection);
        table.resize(300, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QSignalSpy selected(&table, &BorvTable::SigSelected);
        // The click lands in column 1, yet selectedRows reports the row, which it does only when
        // the row is selected across its columns.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          table.visualRect(table.model()->index(1, 1)).center());
        QCOMPARE(table.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table.selectionModel()->selectedRows().first().row(), 1);
        // Only the presence of a report is required here, not how many. The number is kept so that
        // the next click can be shown to add none.
        const int afterClick = selected.size();
        QVERIFY(afterClick > 0);
        // Lies below the three rows. A standard Qt view with extended selection clears the
        // selection on such a click, which this table must not do.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 280));
        QCOMPARE(table.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(selected.size(), afterClick);
    }

    // A press on one section released over another, or below the header, sorts nothing.
    void headerClickMustEndOnItsSection_data()
    {
        QTest::addColumn<int>("releaseSection");
        QTest::addColumn<int>("releaseY");  // -1: the header's middle
        QTest::addColumn<bool>("sorts");
        // The press is on section 1 in each row; only the place of the release differs.
        QTest::newRow("same section") << 1 << -1 << true;
        QTest::newRow("other section") << 0 << -1 << false;
        QTest::newRow("below the header") << 1 << 60 << false;
    }
    void headerClickMustEndOnItsSection()
    {
        QFETCH(int, releaseSection);
        QFETCH(int, releaseY);
        QFETCH(bool, sorts);
        BorvTable table;
        QStandardItemModel *model = MakeModel(3, 2, &table);
        table.setModel(model);
        table.SetSortingEnabled(true);
        table.SetMouseResizable(true);
        table.resize(400, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QHeaderView *header = table.horizontalHeader();
        const int y = header->height() / 2;
        // The middle of the section keeps the press away from the edges, where it would start a
        // resize.
        const QPoint press(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, y);
        const QPoint release(
            header->sectionViewportPosition(releaseSection) + header->sectionSize(releaseSection) / 2,
            releaseY < 0 ? y : releaseY);
        // Press and release are sent apart, since a mouseClick would put both at the same point.
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, press);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, release);
        // The sort indicator stands on section 1 only if the click was accepted, so it serves as
        // the sign of a sort.
        QCOMPARE(header->sortIndicatorSection() == 1, sorts);
    }

    // Two-part tooltips: the icon part and the text part of a cell have tips of their own; the
    // test point lies 30 pixels left of the pointer.
    void twoPartToolTips_data()
    {
        QTest::addColumn<int>("x");  // from the cell's left edge
        QTest::addColumn<QString>("tip");
        // With the 30 pixels taken off, x 40 is tested at 10, inside the 16 pixel icon, and x 80
        // at 50, beyond it and over the text.
        QTest::newRow("over the icon part") << 40 << "Online";
        QTest::newRow("over the text part") << 80 << "Front door camera";
    }
    void twoPartToolTips()
    {
        QFETCH(int, x);
        QFETCH(QString, tip);
        BorvTable table;
        QStandardItemModel *model = MakeModel(2, 1, &table);
        QPixmap icon(16, 16);
        icon.fill(Qt::green);
        model->item(1, 0)->setData(icon, Qt::DecorationRole);
        // The order matters: the first string belongs to the icon part, the second to the text
        // part.
        model->item(1, 0)->setData(QStringList{"Online", "Front door camera"}, BORV_ROLE_MULTI_TOOLTIP);
        table.setModel(model);
        table.SetMultiToolTipEnabled(true);
        table.resize(300, 150);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        const QRect cell = table.visualRect(model->index(1, 0));
        const QPoint at(cell.left() + x, cell.center().y());
        // The event is built by hand and passed straight to the handler, so the test does not have
        // to wait for the tooltip delay. The true it returns means that the event was dealt with.
        QHelpEvent help(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
        QVERIFY(table.HandleMultiToolTip(&help));
        QCOMPARE(QToolTip::text(), tip);
        // The tooltip is shared by the whole application, so it is hidden before the next row
        // reads its text.
        QToolTip::hideText();
    }

    // The highlighter stands left of the entry, as high as it, hides with its list and goes
    // after the list is destroyed.
    void categoryHighlighter()
    {
        QWidget window;
        window.resize(300, 200);
        auto *list = new QWidget(&window);
        list->setGeometry(40, 10, 200, 150);
        auto *entry = new QLabel(QStringLiteral("Lobby"), list);
        entry->setGeometry(0, 30, 200, 32);
        // A QPointer, because the bar goes away after its list and the pointer must then read as
        // null.
        QPointer<BorvCategoryHighlighter> bar = new BorvCategoryHighlighter(&window, list, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Called after the window is exposed, since a child widget counts as visible only when its
        // parents are.
        bar->ShowBeside(entry);
        QVERIFY(bar->isVisible());
        // The bar ends where the list begins, at x 40. Its top is the list's 10 plus the entry's
        // 30, so 40 in the window, and its height is the entry's 32.
        QCOMPARE(bar->geometry(), QRect(40 - bar->width(), 40, bar->width(), 32));
        // With a width of 0 the geometry above would match although nothing could be seen.
        QVERIFY(bar->width() > 0);
        // Clicks pass through the bar to whatever lies under it.
        QVERIFY(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
        list->hide();
        QVERIFY(!bar->isVisible());
        // Deleting the list early is fine for the window, because a child leaves its parent when
        // it is destroyed.
        delete list;
        // Waits with the event loop running, so the bar may also be deleted a little after its
        // list.
        QTRY_VERIFY(bar.isNull());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_Table)
#include "tst_Table.moc"
