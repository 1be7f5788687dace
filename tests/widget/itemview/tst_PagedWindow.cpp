// Paged lists that keep three pages and show one: the request's paging keys, marking the page
// after a load, records pushed at the top and deleted above or inside the window (the page keeps
// exactly one page of marked rows, the marks and the window never part), moves that cannot be
// completed, and the proxies that show the marked rows or a fixed window.

#include <QStandardItemModel>
#include <QtTest>

#include "widget/itemview/BorvItemLimitProxyModel.h"
#include "widget/itemview/BorvSimpleFilterModel.h"
#include "widget/itemview/CategoryPageViewHelper.h"

namespace {
constexpr int SHOWN_ROLE = Qt::UserRole + 76;
constexpr int PAGE = 50;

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
        if (model.index(row, 0).data(SHOWN_ROLE).toBool()) {
            marked.append(model.index(row, 0).data().toInt());
        }
    }
    return marked;
}

QList<int> Range(int from, int count)
{
    QList<int> values;
    for (int i = 0; i < count; ++i) {
        values.append(from + i);
    }
    return values;
}
}  // namespace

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
        QTest::newRow("first page") << 0 << 100 << 0 << 0;
        QTest::newRow("second page") << 1 << 150 << 0 << 50;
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
        helper.ResetIndex();
        QTEST(helper.GetFirstShownRow(), "firstShown");
    }

    void marksTheLoadedPage()
    {
        QStandardItemModel model;
        CategoryPageViewHelper helper(nullptr, &model, PAGE, SHOWN_ROLE);
        helper.UpdatePageNumber(3);
        Fill(model, 150, 100);
        helper.ResetIndex();
        QVERIFY(helper.InitView());
        QCOMPARE(Marked(model), Range(150, PAGE));
        BorvSimpleFilterModel shown(nullptr, SHOWN_ROLE);
        shown.setSourceModel(&model);
        QCOMPARE(shown.rowCount(), PAGE);
        QCOMPARE(shown.index(0, 0).data().toInt(), 150);

        // A last page of 20 records: those are marked, and the answer is false.
        Fill(model, 70, 100);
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
            helper.ItemAppended(1);
            QVERIFY(helper.ShiftView(-1));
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
        QTest::newRow("up past the top") << 150 << 1 << -2 << false << 1;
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
        helper.ItemAppended(firstShown);
        helper.InitView();
        QTEST(helper.ShiftView(shift), "done");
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
        QTest::newRow("rows 100 to 119") << int(Qt::Vertical) << 100 << 50 << 20 << 3;
        QTest::newRow("first page") << int(Qt::Vertical) << 0 << 50 << 50 << 3;
        QTest::newRow("no limit yet") << int(Qt::Vertical) << 0 << 0 << 0 << 3;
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
        if (orientation == Qt::Vertical && limit > 0) {
            QCOMPARE(proxy.index(0, 0).data().toInt(), offset);
        }
        if (offset == 100) {
            QCOMPARE(proxy.rowCount(proxy.index(10, 0)), 1);  // children always pass
        }
    }
};

QTEST_MAIN(tst_PagedWindow)
#include "tst_PagedWindow.moc"
