// The place a list keeps across a reload filled by turns: the row that was at the top comes back
// there as far past it as before (wherever the reload put it), a row that cannot reach the top
// yet is put back again as rows follow, a top row that is gone gives the old scroll value as far
// as the list now goes, and a newer load replacing one still going in keeps the place taken
// before the older one.

#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

#include "widget/itemview/ViewPlaceKeeper.h"

namespace {

constexpr int kIdRole = Qt::UserRole + 7;
constexpr int kRowHeight = 20;
constexpr int kViewHeight = 100;

QList<int> Ids(int first, int last, const QList<int> &without = {})
{
    QList<int> ids;
    for (int id = first; id <= last; ++id) {
        if (!without.contains(id)) {
            ids << id;
        }
    }
    return ids;
}

// A list of rows kRowHeight high, kViewHeight of them showing, scrolled by pixels.
class PlaceList
{
public:
    PlaceList()
    {
        view.setModel(&model);
        view.setUniformItemSizes(true);
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(200, kViewHeight);
        view.show();
    }

    void Append(const QList<int> &ids)
    {
        for (int id : ids) {
            auto *item = new QStandardItem(QString::number(id));
            item->setData(id, kIdRole);
            item->setSizeHint(QSize(50, kRowHeight));
            model.appendRow(item);
        }
    }

    // Empties the list and puts ids in by turns of `step`, the keeper following each turn; the
    // last `leftOut` turns do not come (a newer load replaces this one).
    void Fill(ViewPlaceKeeper &keeper, const QList<int> &ids, int step, int leftOut = 0)
    {
        model.removeRows(0, model.rowCount());
        const int turns = (ids.size() + step - 1) / step;
        for (int turn = 0; turn < turns - leftOut; ++turn) {
            const int first = model.rowCount();
            Append(ids.mid(turn * step, step));
            keeper.Follow(first);
        }
    }

    int Value() const { return view.verticalScrollBar()->value(); }

    int TopId() const
    {
        const QModelIndex top = view.indexAt(QPoint(view.viewport()->width() / 2, 1));
        return top.isValid() ? top.data(kIdRole).toInt() : -1;
    }

    QStandardItemModel model;
    QListView view;
};

}  // namespace

class tst_ViewPlaceKeeper : public QObject
{
    Q_OBJECT

private slots:
    void PlaceComesBack_data();
    void PlaceComesBack();
};

void tst_ViewPlaceKeeper::PlaceComesBack_data()
{
    QTest::addColumn<QList<int>>("oldIds");
    QTest::addColumn<int>("scrolled");
    // Rows of a load still going in when the reload comes (a part of them in).
    QTest::addColumn<QList<int>>("replacedIds");
    QTest::addColumn<QList<int>>("newIds");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    // The id at the top afterwards (-1: not looked at).
    QTest::addColumn<int>("topId");

    const QList<int> hundred = Ids(0, 99);
    // Row 10 at the top, 5 pixels past its top.
    QTest::newRow("top row kept") << hundred << 205 << QList<int>() << hundred << 7 << 205 << 10;
    QTest::newRow("rows removed above") << hundred << 205 << QList<int>() << Ids(0, 99, {3, 4}) << 7 << 165 << 10;
    QTest::newRow("rows added above") << hundred << 205 << QList<int>() << (QList<int>{200, 201, 202} + hundred)
                                      << 30 << 265 << 10;
    QTest::newRow("top row gone: the old value") << hundred << 205 << QList<int>() << Ids(0, 99, {10}) << 7 << 205
                                                 << 11;
    QTest::newRow("list shorter than the old offset")
        << hundred << 205 << QList<int>() << Ids(0, 7) << 3 << 8 * kRowHeight - kViewHeight << -1;
    // Row 10 comes in the fourth turn, before rows enough to take it to the top: each turn
    // after puts it further up, as far as the list goes.
    QTest::newRow("top row near the new end")
        << hundred << 205 << QList<int>() << Ids(0, 12) << 3 << 13 * kRowHeight - kViewHeight << -1;
    QTest::newRow("no rows") << hundred << 205 << QList<int>() << QList<int>() << 7 << 0 << -1;
    QTest::newRow("no rows before") << QList<int>() << 0 << QList<int>() << hundred << 7 << 0 << 0;
    // The older load had the top row in (at row 10) without room to take it up; the newer one
    // has it at row 5.
    QTest::newRow("newer load replacing one going in")
        << hundred << 205 << hundred << Ids(5, 99) << 7 << 5 * kRowHeight + 5 << 10;
}

void tst_ViewPlaceKeeper::PlaceComesBack()
{
    QFETCH(QList<int>, oldIds);
    QFETCH(int, scrolled);
    QFETCH(QList<int>, replacedIds);
    QFETCH(QList<int>, newIds);
    QFETCH(int, step);
    QFETCH(int, value);
    QFETCH(int, topId);

    PlaceList list;
    list.Append(oldIds);
    list.view.doItemsLayout();
    list.view.verticalScrollBar()->setValue(scrolled);
    QCOMPARE(list.Value(), scrolled);

    ViewPlaceKeeper keeper(&list.view, kIdRole);
    keeper.Take();
    QVERIFY(keeper.IsHeld());
    if (!replacedIds.isEmpty()) {
        // Two turns of it in: 14 rows, row 10 among them but not at the top.
        list.Fill(keeper, replacedIds, step, (replacedIds.size() + step - 1) / step - 2);
        QVERIFY(keeper.IsHeld());
    }
    list.Fill(keeper, newIds, step);
    keeper.Finish();
    QVERIFY(!keeper.IsHeld());
    list.view.doItemsLayout();
    QCOMPARE(list.Value(), value);
    if (topId >= 0) {
        QCOMPARE(list.TopId(), topId);
    }
}

QTEST_MAIN(tst_ViewPlaceKeeper)
#include "tst_ViewPlaceKeeper.moc"
