// Paged lists that keep three pages and show one: the request's paging keys, marking the page
// after a load, records pushed at the top and deleted above or inside the window (the page keeps
// exactly one page of marked rows, the marks and the window never part), moves that cannot be
// completed, the proxies that show the marked rows or a fixed window, and the page of a flat
// list following every change of its source.

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

#include "widget/itemview/BorvItemLimitProxyModel.h"
#include "widget/itemview/BorvListPageProxyModel.h"
#include "widget/itemview/BorvSimpleFilterModel.h"
#include "widget/itemview/CategoryPageViewHelper.h"

namespace {
// The helper writes its marks under this role and the filter proxy reads them, so both must be
// given the same one.
constexpr int SHOWN_ROLE = Qt::UserRole + 76;
constexpr int PAGE = 50;

// Each text is a record number, so a record can be told from its row after rows shift: Fill(model,
// 150, 100) puts record 150 in row 50. Clearing drops the old marks too, so the helper has to mark
// again after a refill.
void Fill(QStandardItemModel &model, int rows, int firstRecord = 0)
{
    model.clear();
    for (int row = 0; row < rows; ++row) {
        model.appendRow(new QStandardItem(QString::number(firstRecord + row)));
    }
}

// The marked rows as a list of their texts' numbers.
QList<int> Marked(const QStandardItemModel &model)
{
    QList<int> marked;
    for (int row = 0; row < model.rowCount(); ++row) {
        // A row that was never marked has no data under the role, which reads as false.
        if (model.index(row, 0).data(SHOWN_ROLE).toBool()) {
            marked.append(model.index(row, 0).data().toInt());
        }
    }
    return marked;
}

// The texts of a model's rows, or of the selected ones in row order, joined by blanks.
QString Texts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts.append(model.index(row, 0).data().toString());
    }
    return texts.join(QLatin1Char(' '));
}

QString SelectedTexts(const QItemSelectionModel &selection)
{
    QModelIndexList rows = selection.selectedRows();
    // The selection lists its rows by its ranges, not by position. Model indexes compare by row
    // first, so sorting gives the order on the page.
    std::sort(rows.begin(), rows.end());
    QStringList texts;
    for (const QModelIndex &index : rows) {
        texts.append(index.data().toString());
    }
    return texts.join(QLatin1Char(' '));
}

// Negative starts are fine: Range(-3, 50) is -3 to 46. A count of 0 gives an empty list.
QList<int> Range(int from, int count)
{
    QList<int> values;
    for (int i = 0; i < count; ++i) {
        values.append(from + i);
    }
    return values;
}
}  // namespace

// The helper cases change the model first and then call the helper, since marks are compared only
// after it has had its turn. Removed rows are the one change that the helper's first row follows
// without a call.
class tst_PagedWindow : public QObject
{
    Q_OBJECT
private slots:
    void requestKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("firstShown");
        // The first page has no page before it, so two pages are asked for, 2 * 50 = 100, and the
        // shown one starts at row 0.
        QTest::newRow("first page") << 0 << 100 << 0 << 0;
        QTest::newRow("second page") << 1 << 150 << 0 << 50;
        // The request starts one page early, at (3 - 1) * 50 = 100, and spans three pages. The
        // shown page is the middle one, so it begins at row 50 of the loaded rows.
        QTest::newRow("fourth page") << 3 << 150 << 100 << 50;
    }
    void requestKeys()
    {
        QFETCH(int, page);
        QStandardItemModel model;
        CategoryPageViewHelper helper(nullptr, &model, PAGE, SHOWN_ROLE);
        helper.UpdatePageNumber(page);
        Json::Value param;
        helper.FillFilterParam(param);
        QTEST(param["limit"].asInt(), "limit");
        QTEST(param["offset"].asInt(), "offset");
        QTEST(helper.RecomendSize(), "limit");
        QCOMPARE(helper.IsNewItemAppendable(), page == 0);
        // The model is empty here: the first shown row comes from the page number alone, not from
        // what is loaded.
        helper.ResetIndex();
        QTEST(helper.GetFirstShownRow(), "firstShown");
    }

    void marksTheLoadedPage()
    {
        QStandardItemModel model;
        CategoryPageViewHelper helper(nullptr, &model, PAGE, SHOWN_ROLE);
        helper.UpdatePageNumber(3);
        // These are the rows a request for page 3 would bring: 150 records from offset 100.
        Fill(model, 150, 100);
        helper.ResetIndex();
        QVERIFY(helper.InitView());
        QCOMPARE(Marked(model), Range(150, PAGE));
        BorvSimpleFilterModel shown(nullptr, SHOWN_ROLE);
        shown.setSourceModel(&model);
        QCOMPARE(shown.rowCount(), PAGE);
        // Row 0 of the proxy is row 50 of the model, the first marked one.
        QCOMPARE(shown.index(0, 0).data().toInt(), 150);

        // A last page of 20 records: those are marked, and the answer is false.
        Fill(model, 70, 100);
        // The first shown row is still 50, as the refill did not move it, so 70 - 50 = 20 rows are
        // left to mark.
        QVERIFY(!helper.InitView());
        QCOMPARE(Marked(model), Range(150, 20));
    }

    void newRecordsOnTheFirstPage()
    {
        QStandardItemModel model;
        CategoryPageViewHelper helper(nullptr, &model, PAGE, SHOWN_ROLE);
        Fill(model, 100, 0);
        helper.ResetIndex();
        QVERIFY(helper.InitView());
        for (int pushed = 1; pushed <= 3; ++pushed) {
            model.insertRow(0, new QStandardItem(QString::number(-pushed)));
            // This moves the window down by one together with its rows, so it still shows the old
            // records from row 1. The shift after it brings the window back to row 0, where the
            // new record is. Without this call the window would already be at the top and the
            // shift would be refused.
            helper.ItemAppended(1);
            QVERIFY(helper.ShiftView(-1));
            // The helper only tells that the model has grown too long; the caller removes the row.
            // It is taken from the end, far below the page, so the marks are not touched and the
            // model returns from 101 rows to 100.
            if (helper.IsTrimModelRequire()) {
                model.removeRow(model.rowCount() - 1);
            }
            QCOMPARE(Marked(model), Range(-pushed, PAGE));
            QCOMPARE(model.rowCount(), 100);
        }
        // At the top already: the window cannot move up.
        QVERIFY(!helper.ShiftView(-1));
        QCOMPARE(helper.GetFirstShownRow(), 0);
        QCOMPARE(Marked(model), Range(-3, PAGE));
    }

    void deletionsKeepOnePage()
    {
        QStandardItemModel model;
        CategoryPageViewHelper helper(nullptr, &model, PAGE, SHOWN_ROLE);
        helper.UpdatePageNumber(2);
        Fill(model, 150, 50);  // records 50..199, page shows 100..149
        helper.ResetIndex();
        QVERIFY(helper.InitView());
        // A loaded record above the window is deleted: the window moves up with its rows and the
        // page is marked again without a row too many.
        model.removeRow(10);
        // No helper call comes between the removal and this check: the first row drops from 50 to
        // 49 on its own, so it still points at record 100.
        QCOMPARE(helper.GetFirstShownRow(), 49);
        helper.InitView();
        QCOMPARE(Marked(model), Range(100, PAGE));
        // A record inside the window is deleted: the next one moves into the page.
        model.removeRow(helper.GetFirstShownRow() + 5);
        helper.InitView();
        QList<int> expected = Range(100, 5) + Range(106, PAGE - 5);
        QCOMPARE(Marked(model), expected);
        // A record above everything loaded is deleted on the server: the order shifts by one.
        QVERIFY(helper.ShiftView(1));
        QCOMPARE(Marked(model), expected.mid(1) + QList<int>{151});
    }

    void shiftIsAllOrNothing_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstShown");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("newFirst");
        QTest::newRow("nothing") << 150 << 50 << 0 << true << 50;
        QTest::newRow("down two") << 150 << 50 << 2 << true << 52;
        QTest::newRow("up two") << 150 << 50 << -2 << true << 48;
        // 1 - 2 would be row -1. The move is refused as a whole and not cut short at row 0.
        QTest::newRow("up past the top") << 150 << 1 << -2 << false << 1;
        // From row 53 a page needs 103 rows and there are 101. A move by one would fit, yet no
        // part of the move is made.
        QTest::newRow("down past the end") << 101 << 50 << 3 << false << 50;
    }
    void shiftIsAllOrNothing()
    {
        QFETCH(int, rows);
        QFETCH(int, firstShown);
        QFETCH(int, shift);
        QFETCH(int, newFirst);
        QStandardItemModel model;
        CategoryPageViewHelper helper(nullptr, &model, PAGE, SHOWN_ROLE);
        Fill(model, rows);
        // A new helper starts at row 0, so reporting this many rows added at the top puts the
        // window at any row the case needs, even one that no page number gives.
        helper.ItemAppended(firstShown);
        helper.InitView();
        QTEST(helper.ShiftView(shift), "done");
        // The row and the marks are both checked, so a refused move must leave each of them as it
        // was.
        QCOMPARE(helper.GetFirstShownRow(), newFirst);
        QCOMPARE(Marked(model), Range(newFirst, std::min(PAGE, rows - newFirst)));
    }

    void limitWindow_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // 120 rows less the 100 skipped leave 20, fewer than the limit of 50.
        QTest::newRow("rows 100 to 119") << int(Qt::Vertical) << 100 << 50 << 20 << 3;
        QTest::newRow("first page") << int(Qt::Vertical) << 0 << 50 << 50 << 3;
        // A limit of 0 means no rows at all, not an unlimited number; the columns are not
        // affected.
        QTest::newRow("no limit yet") << int(Qt::Vertical) << 0 << 0 << 0 << 3;
        // With this orientation the window lies over the columns: one of three is left, and all
        // 120 rows pass.
        QTest::newRow("columns") << int(Qt::Horizontal) << 1 << 1 << 120 << 1;
    }
    void limitWindow()
    {
        QFETCH(int, orientation);
        QStandardItemModel model(120, 3);
        for (int row = 0; row < 120; ++row) {
            model.setItem(row, 0, new QStandardItem(QString::number(row)));
        }
        model.item(110)->appendRow(new QStandardItem(QStringLiteral("child")));
        BorvItemLimitProxyModel proxy{Qt::Orientation(orientation)};
        proxy.setSourceModel(&model);
        QFETCH(int, offset);
        QFETCH(int, limit);
        proxy.SetOffset(offset);
        proxy.SetLimit(limit);
        QTEST(proxy.rowCount(), "rows");
        QTEST(proxy.columnCount(), "columns");
        // Only column 0 was given texts. The horizontal window starts at column 1, so there is no
        // number to compare there.
        if (orientation == Qt::Vertical && limit > 0) {
            QCOMPARE(proxy.index(0, 0).data().toInt(), offset);
        }
        // Row 10 of the proxy is row 110 of the source, which has the child. The child is row 0
        // under its parent, so applying the offset of 100 to it would hide it.
        if (offset == 100) {
            QCOMPARE(proxy.rowCount(proxy.index(10, 0)), 1);  // children always pass
        }
    }

    // A page of four from the fifth of the letters a to j (or a to f), "f" and "h" selected
    // where shown, then one change of the source or of the window.
    void listPageFollowsSource_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("change");
        // For "offset" and "limit" this is the new value itself and the count is not used; for
        // "insert", "remove" and "move" it is the first source row.
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("selected");
        // The source becomes a b c d e X0 X1 f g h i j. The two new rows push g and h off the end,
        // and h loses its selection with its row.
        QTest::newRow("rows inserted on the page") << 10 << "insert" << 5 << 2 << "e X0 X1 f"
                                                   << "f";
        // The source becomes a X0 X1 b c d e f and so on, so c and d come in at the top. The row
        // of f goes from 1 to 3 and its selection has to go with it.
        QTest::newRow("rows inserted before the page") << 10 << "insert" << 1 << 2 << "c d e f"
                                                       << "f";
        // Six rows push the whole old page out. Rows 4 to 7 are then X4 X5 a b, and nothing
        // selected is left.
        QTest::newRow("more rows inserted before than the page holds")
            << 10 << "insert" << 0 << 6 << "X4 X5 a b"
            << "";
        QTest::newRow("rows inserted after the page") << 10 << "insert" << 8 << 3 << "e f g h"
                                                      << "f h";
        // The page has two free places, so X0 and X1 enter and X2 stays behind it.
        QTest::newRow("a short page filled up") << 6 << "insert" << 6 << 3 << "e f X0 X1"
                                                << "f";
        QTest::newRow("a row removed on the page") << 10 << "remove" << 5 << 1 << "e g h i"
                                                   << "h";
        QTest::newRow("rows removed before the page") << 10 << "remove" << 1 << 2 << "g h i j"
                                                      << "h";
        // d, e and f go, leaving a b c g h i j. The row g moves to position 3, just before the
        // page, so it leaves the page although it was not removed.
        QTest::newRow("rows removed across the page's start") << 10 << "remove" << 3 << 3 << "h i j"
                                                              << "h";
        QTest::newRow("rows removed after the page") << 10 << "remove" << 8 << 2 << "e f g h"
                                                     << "f h";
        // Only a and b remain, fewer than the offset of 4, so the page is empty while the offset
        // stays.
        QTest::newRow("the page emptied") << 10 << "remove" << 2 << 8 << ""
                                          << "";
        // In falling order f is at row 4 and h at row 2, so h leaves the page and f becomes its
        // first row.
        QTest::newRow("the source sorted") << 10 << "sort" << 0 << 0 << "f e d c"
                                           << "f";
        // The source becomes c d e f g h i j a b: nothing inside the page was moved, yet its rows
        // all shift up by two.
        QTest::newRow("rows moved from before to after the page") << 10 << "move" << 0 << 2 << "g h i j"
                                                                  << "h";
        QTest::newRow("the source reset") << 10 << "reset" << 0 << 0 << "t u"
                                          << "";
        QTest::newRow("a row's data changed") << 10 << "data" << 5 << 1 << "e F g h"
                                              << "F h";
        QTest::newRow("the next page") << 10 << "offset" << 8 << 0 << "i j"
                                       << "";
        QTest::newRow("back over part of the page") << 10 << "offset" << 2 << 0 << "c d e f"
                                                    << "f";
        // g and h stay on the page, so h must keep its selection: a changed offset may not be
        // handled as a reset.
        QTest::newRow("on over part of the page") << 10 << "offset" << 6 << 0 << "g h i j"
                                                  << "h";
        QTest::newRow("past the end") << 10 << "offset" << 12 << 0 << ""
                                      << "";
        QTest::newRow("a shorter page") << 10 << "limit" << 2 << 0 << "e f"
                                        << "f";
        QTest::newRow("a longer page") << 10 << "limit" << 6 << 0 << "e f g h i j"
                                       << "f h";
    }
    void listPageFollowsSource()
    {
        QFETCH(int, rows);
        QFETCH(QString, change);
        QFETCH(int, at);
        QFETCH(int, count);
        const QStringList letters =
            QString::fromLatin1("a b c d e f g h i j").split(QLatin1Char(' ')).mid(0, rows);
        QStringListModel source(letters);
        BorvListPageProxyModel page;
        page.setSourceModel(&source);
        // The tester checks the page at every signal it sends. It is attached before the limit and
        // offset are set, so those changes are checked as well.
        QAbstractItemModelTester tester(&page, QAbstractItemModelTester::FailureReportingMode::QtTest);
        page.SetLimit(4);
        page.SetOffset(4);
        // The selection holds on to rows through the page's own signals. It survives a change only
        // if the page reports rows as inserted, removed or moved; a model reset would clear it.
        QItemSelectionModel selection(&page);
        for (int row = 0; row < page.rowCount(); ++row) {
            if (QStringList{QStringLiteral("f"), QStringLiteral("h")}.contains(
                    page.index(row, 0).data().toString())) {
                selection.select(page.index(row, 0), QItemSelectionModel::Select);
            }
        }
        QSignalSpy changed(&page, &QAbstractItemModel::dataChanged);
        if (change == QLatin1String("insert")) {
            QVERIFY(source.insertRows(at, count));
            for (int i = 0; i < count; ++i) {
                // Inserted rows start with empty texts. Naming them in a second step also sends
                // data changes for rows that may lie outside the page.
                source.setData(source.index(at + i, 0), QStringLiteral("X%1").arg(i));
            }
        } else if (change == QLatin1String("remove")) {
            QVERIFY(source.removeRows(at, count));
        } else if (change == QLatin1String("sort")) {
            source.sort(0, Qt::DescendingOrder);
        } else if (change == QLatin1String("move")) {
            // The destination is the row to insert before, so the row count means behind the last
            // row.
            QVERIFY(source.moveRows(QModelIndex(), at, count, QModelIndex(), rows));
        } else if (change == QLatin1String("reset")) {
            source.setStringList(QString::fromLatin1("p q r s t u").split(QLatin1Char(' ')));
        } else if (change == QLatin1String("data")) {
            source.setData(source.index(at, 0), QStringLiteral("F"));
            QCOMPARE(changed.count(), 1);
            // The change must arrive exactly once and in the page's own rows: source row 5 is page
            // row 5 - 4 = 1.
            QCOMPARE(changed.first().at(0).toModelIndex(), page.index(at - 4, 0));
        } else if (change == QLatin1String("offset")) {
            page.SetOffset(at);
        } else if (change == QLatin1String("limit")) {
            page.SetLimit(at);
        }
        QTEST(Texts(page), "page");
        // Always the window over the source as it is now.
        const QStringList now = source.stringList().mid(page.Offset(), page.Limit());
        QCOMPARE(Texts(page), now.join(QLatin1Char(' ')));
        QTEST(SelectedTexts(selection), "selected");
        // The list is flat, so even a valid row has no children.
        QVERIFY(!page.index(0, 0, page.index(0, 0)).isValid());
        QCOMPARE(page.rowCount(page.index(0, 0)), 0);
        // An empty page has no last row to map, and the source may end before the offset.
        if (page.rowCount() > 0) {
            QCOMPARE(page.mapToSource(page.index(page.rowCount() - 1, 0)).row(),
                     page.Offset() + page.rowCount() - 1);
            QCOMPARE(page.mapFromSource(source.index(page.Offset(), 0)), page.index(0, 0));
        }
        // The first source row behind the page has no place on it. Where the source ends sooner,
        // the index passed in is itself invalid and the result must be invalid too.
        QVERIFY(!page.mapFromSource(source.index(page.Offset() + page.Limit(), 0)).isValid());
    }

    // A page whose source goes away shows nothing, as a filter proxy over it does.
    void listPageSourceDestroyed()
    {
        BorvListPageProxyModel page;
        {
            // The inner block ends the source's life while the page lives on.
            QStringListModel source(QString::fromLatin1("a b c").split(QLatin1Char(' ')));
            page.setSourceModel(&source);
            page.SetLimit(2);
            QCOMPARE(page.rowCount(), 2);
        }
        QCOMPARE(page.sourceModel(), nullptr);
        QCOMPARE(page.rowCount(), 0);
        QVERIFY(!page.index(0, 0).isValid());
        // Moving the window without a source must still work and must not bring any rows back.
        page.SetOffset(1);
        QCOMPARE(page.rowCount(), 0);
    }
};

QTEST_MAIN(tst_PagedWindow)
#include "tst_PagedWindow.moc"
