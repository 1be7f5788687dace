// The paged table painted inside a row: its height and page bar by item count, the item range
// and disabled buttons of a page, the page written by each button (a proxy in the view is
// unwrapped, and a stale page is clamped so that neither previous nor next leaves 1 .. pages),
// the page-bar geometry, and what the painter leaves on the row.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvDelegateTableHelper.h"

namespace {
// Stores an item count and a current page on one model item, then asks a shared helper for
// heights, item ranges, button states, rectangles and painted pixels. init() puts model and helper
// back to the same state before a test runs, Row() writes the two numbers and returns the index,
// and the test queries the helper with that index. The expected values rest on 6 rows a page, 3
// columns and bands 32 pixels high, one band each for the header, an item row and the page bar.
constexpr int TOTAL_ROLE = Qt::UserRole + 72;
// The helper reads the page from this role and also writes it back there, so Row(), init() and the
// assertions must use the same two roles.
constexpr int PAGE_ROLE = Qt::UserRole + 76;
}  // namespace

class tst_DelegateTableHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    // Qt Test calls this before each test function and also before each data row. The helper
    // outlives a single test, so settings changed on the way, such as the top offset in
    // pageBarGeometry() or the padding in paintsBandsAndTexts(), would otherwise carry over into
    // the next one.
    void init()
    {
        // clear() deletes the old items, including the second row added by
        // proxyInTheViewIsUnwrapped(). The row appended next is therefore row 0, the one Row()
        // relies on.
        m_model.clear();
        m_model.appendRow(new QStandardItem(QStringLiteral("recording")));
        m_helper.SetTotalCntIndexRole(TOTAL_ROLE);
        m_helper.SetCurPageIndexRole(PAGE_ROLE);
        m_helper.SetMaxRow(6);
        m_helper.SetColumn(3);
        m_helper.SetTabelPadding({0, 0});
        m_helper.SetTopOffsetFun([](const QModelIndex &) { return 0; });
    }

    // Heights are counted in bands of 32: 6 items give a header and 6 rows, 7 * 32 = 224, and a
    // seventh item adds the page bar, 8 * 32 = 256. The range holds zero-based item positions with
    // both ends included, while pages count from 1.
    void sizesByCount_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("pageBar");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << 1 << 0 << false << 0 << 0 << "1/0";
        QTest::newRow("one page exactly") << 6 << 1 << 224 << false << 0 << 5 << "1/1";
        QTest::newRow("two pages, first") << 7 << 1 << 256 << true << 0 << 5 << "1/2";
        // Page 2 holds a single item, position 6, yet the height stays 256: a table with several
        // pages keeps the height of a full page, so the row does not change size while paging.
        QTest::newRow("two pages, second") << 7 << 2 << 256 << true << 6 << 6 << "2/2";
        // A page left over from before a deletion is read as the last page, never beyond it.
        QTest::newRow("stale page") << 7 << 5 << 256 << true << 6 << 6 << "2/2";
        // 13 items make 3 pages (6 + 6 + 1). A page below 1 is read as page 1, which gives items 0
        // to 5.
        QTest::newRow("page zero") << 13 << 0 << 256 << true << 0 << 5 << "1/3";
        QTest::newRow("negative page") << 13 << -4 << 256 << true << 0 << 5 << "1/3";
    }
    void sizesByCount()
    {
        QFETCH(int, total);
        QFETCH(int, page);
        const QModelIndex index = Row(total, page);
        QCOMPARE(m_helper.IsShowTable(index), total > 0);
        // QTEST compares with the named column of the current data row, so these names must match
        // those in sizesByCount_data().
        QTEST(m_helper.GetTableHeight(index), "height");
        QTEST(m_helper.IsShowPageBar(index), "pageBar");
        const QPair<int, int> range = m_helper.GetDisplayItemIdxRange(index);
        QTEST(range.first, "first");
        QTEST(range.second, "last");
        QTEST(m_helper.GetPageBarText(index), "text");
    }

    // The model does hold a total of 20, but a helper that was given no roles cannot find it, so
    // the count is 0 and with it the height.
    void withoutRolesNothingShows()
    {
        BorvDelegateTableHelper bare;
        const QModelIndex index = Row(20, 2);
        QCOMPARE(bare.GetTotalCnt(index), 0);
        QCOMPARE(bare.GetTableHeight(index), 0);
        QVERIFY(!bare.IsShowPageBar(index));
        QCOMPARE(m_helper.GetTotalCnt(QModelIndex()), 0);
        // Sizes below one are ignored.
        bare.SetMaxRow(0);
        bare.SetColumn(-2);
        QCOMPARE(bare.GetMaxRow(), 1);
        QCOMPARE(bare.GetColumn(), 1);
    }

    // First and previous are disabled together on page 1, next and last together on the last page.
    // With no items there is no page to go to, so all four are disabled.
    void disabledButtons_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<bool>>("disabled");  // first, previous, next, last
        QTest::newRow("first of two") << 7 << 1 << QList<bool>{true, true, false, false};
        QTest::newRow("last of two") << 7 << 2 << QList<bool>{false, false, true, true};
        QTest::newRow("middle of three") << 13 << 2 << QList<bool>{false, false, false, false};
        QTest::newRow("no pages") << 0 << 1 << QList<bool>{true, true, true, true};
    }
    void disabledButtons()
    {
        QFETCH(int, total);
        QFETCH(int, page);
        QFETCH(QList<bool>, disabled);
        const QModelIndex index = Row(total, page);
        const QList<PAGE_BAR_ELEMENT> buttons = m_helper.GetPageBarBtnElementList();
        // A failed QCOMPARE leaves the function, so the loop below cannot index past the four
        // expected flags. Their order must be that of the helper's button list.
        QCOMPARE(buttons.size(), 4);
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(m_helper.IsPageBarElementDisabled(index, buttons[i]), disabled[i]);
        }
    }

    // With 6 items a page, 13 items make 3 pages and 7 items make 2. The stored page is brought
    // into range before the step is applied and the result is kept in range too: page 5 of 2 is
    // read as 2, so previous writes 1, while next would give 3 and writes 2.
    void pageWrittenByButton_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("written");
        QTest::newRow("next") << 13 << 1 << int(PAGE_BAR_NEXT) << 2;
        QTest::newRow("previous") << 13 << 3 << int(PAGE_BAR_PREVIOUS) << 2;
        QTest::newRow("last") << 13 << 1 << int(PAGE_BAR_LAST) << 3;
        QTest::newRow("first") << 13 << 3 << int(PAGE_BAR_FIRST) << 1;
        QTest::newRow("text counts as first") << 13 << 3 << int(PAGE_BAR_TEXT) << 1;
        // Items were deleted: page 5 of what is now 2 pages.
        QTest::newRow("previous from a stale page") << 7 << 5 << int(PAGE_BAR_PREVIOUS) << 1;
        QTest::newRow("next from a stale page") << 7 << 5 << int(PAGE_BAR_NEXT) << 2;
        // Page 0 is read as 1, and one step back would be 0, so 1 is written.
        QTest::newRow("previous from page zero") << 7 << 0 << int(PAGE_BAR_PREVIOUS) << 1;
        QTest::newRow("next on the last page") << 7 << 2 << int(PAGE_BAR_NEXT) << 2;
    }
    void pageWrittenByButton()
    {
        QFETCH(int, total);
        QFETCH(int, page);
        QFETCH(int, element);
        const QModelIndex index = Row(total, page);
        // The element travels through the data table as an int and is cast back here. The new page
        // is written to the model itself, which is why the index is read again afterwards.
        m_helper.UpdateCurPage(&m_model, index, PAGE_BAR_ELEMENT(element));
        QTEST(index.data(PAGE_ROLE).toInt(), "written");
    }

    void proxyInTheViewIsUnwrapped()
    {
        m_model.appendRow(new QStandardItem(QStringLiteral("another")));
        const QModelIndex source = Row(13, 1);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&m_model);
        proxy.sort(0, Qt::DescendingOrder);  // "recording" is now second
        // Descending order puts "recording" ahead of "another", so the item is at row 0 of the
        // proxy. UpdateCurPage() gets the proxy and the proxy's index, as a view would pass them,
        // and the result is checked on the source item.
        const QModelIndex shown = proxy.mapFromSource(source);
        QCOMPARE(shown.row(), 0);
        m_helper.UpdateCurPage(&proxy, shown, PAGE_BAR_NEXT);
        QCOMPARE(source.data(PAGE_ROLE).toInt(), 2);
        // The other item must stay without a page, which shows that the write reached the mapped
        // item alone.
        QCOMPARE(m_model.index(1, 0).data(PAGE_ROLE), QVariant());

        // Not a standard-item model, or no valid index: nothing is written.
        QStringListModel plain({QStringLiteral("x")});
        m_helper.UpdateCurPage(&plain, plain.index(0, 0), PAGE_BAR_NEXT);
        QCOMPARE(plain.index(0, 0).data(PAGE_ROLE), QVariant());
        m_helper.UpdateCurPage(&m_model, QModelIndex(), PAGE_BAR_NEXT);
        QCOMPARE(source.data(PAGE_ROLE).toInt(), 2);
    }

    void pageBarGeometry()
    {
        const QModelIndex index = Row(7, 1);
        m_helper.SetTopOffsetFun([](const QModelIndex &) { return 68; });
        const QRect row(0, 100, 600, 400);
        // The text width is measured with the application font, so the expected positions hold
        // whatever font is installed.
        const int w = QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("1/2"));
        const int f = (600 - 84 - 48) / 2 - w / 2;
        // The bar sits at the lower end of the table: row top 100, plus top offset 68, plus table
        // height 256, gives 424. The buttons then span y 395 to 422.
        const int bottom = 100 + 68 + 256;
        QCOMPARE(m_helper.GetPageBarElementRect(index, PAGE_BAR_FIRST, row),
                 QRect(QPoint(84 + f - 92, bottom - 29), QPoint(84 + f - 92 + 27, bottom - 2)));
        // Buttons are 28 pixels wide and start 30 apart, which leaves a gap of 2: the first button
        // ends at f - 65 and previous starts at f - 62, both shifted by 84.
        QCOMPARE(m_helper.GetPageBarElementRect(index, PAGE_BAR_PREVIOUS, row).left(), 84 + f - 62);
        QCOMPARE(m_helper.GetPageBarElementRect(index, PAGE_BAR_NEXT, row).left(), 84 + f + w + 32);
        QCOMPARE(m_helper.GetPageBarElementRect(index, PAGE_BAR_LAST, row).left(), 84 + f + w + 62);
        QCOMPARE(m_helper.GetPageBarElementRect(index, PAGE_BAR_TEXT, row).width(), w);
        // Four buttons and the page text make the five entries.
        QCOMPARE(m_helper.GetPageBarElementRectMap(index, row).size(), 5);
        // One page only: no page bar, empty rectangles.
        QVERIFY(m_helper.GetPageBarElementRect(Row(6, 1), PAGE_BAR_NEXT, row).isEmpty());
    }

    void buttonImagePaths()
    {
        QVERIFY(m_helper.GetPageBarBtnPath(PAGE_BAR_TEXT, false, QStyle::State_Off).isEmpty());
        QVERIFY(!m_helper.GetPageBarBtnPath(PAGE_BAR_NEXT, false, QStyle::State_Off).isEmpty());
    }

    void paintsBandsAndTexts()
    {
        const QModelIndex index = Row(2, 1);
        // The pair is left and right padding. A 300 pixel row keeps 300 - 10 - 20 = 270 for the
        // table, so each of the 3 columns is 90 wide and the first is centred at 10 + 45 = 55.
        m_helper.SetTabelPadding({10, 20});
        BorvDelegateTableHelper::TableInfo info;
        info.columns = {{QStringLiteral("Time"), {QStringLiteral("08:00"), QString()}, false},
                        {QStringLiteral("Name"), {QStringLiteral("a"), QStringLiteral("b")}, true},
                        {QStringLiteral("Note"), {QStringLiteral("c"), QStringLiteral("d")}, false}};
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QList<QList<QRect>> rects;
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter painter(&image);
            rects = m_helper.DrawTable(&painter, QRect(0, 0, 300, 200), index, info);
        }
        // The result is indexed by column first and then by item row, without the header.
        QCOMPARE(rects.size(), 3);
        QCOMPARE(rects[0].size(), 2);
        // An empty cell shows "--": its text is drawn centred in the first column's second row.
        QFontMetrics metrics(QApplication::font());
        QVERIFY(rects[0][1].width() > 0);
        QVERIFY(qAbs(rects[0][1].center().x() - (10 + 90 / 2)) <= 1);
        // The header takes y 0 to 31 and the first item 32 to 63, so a centre between 64 and 95
        // divides down to 2.
        QCOMPARE(rects[0][1].center().y() / 32, 2);
        // Header band filled from x = 10 to 279, nothing left of the padding.
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(image.pixelColor(12, 5), QColor(0xD9, 0xDB, 0xDB));
        QCOMPARE(image.pixelColor(285, 5), QColor(Qt::white));
        // The last band ends with a line at 96; below it nothing is painted (no page bar).
        QCOMPARE(image.pixelColor(150, 96), QColor(0xCC, 0xCC, 0xCC));
        QCOMPARE(image.pixelColor(150, 128), QColor(Qt::white));
        QCOMPARE(image.pixelColor(150, 97), QColor(Qt::white));

        // A column count that differs from the setting draws nothing.
        info.columns.removeLast();
        QImage blank(300, 200, QImage::Format_ARGB32);
        blank.fill(Qt::white);
        // The table now has 2 columns while init() set 3. The helper returns an empty list and
        // leaves the white fill untouched.
        QPainter painter(&blank);
        QVERIFY(m_helper.DrawTable(&painter, QRect(0, 0, 300, 200), index, info).isEmpty());
        QCOMPARE(blank.pixelColor(12, 5), QColor(Qt::white));
    }

private:
    // Writes count and page to the one item in row 0 and returns its index. Calls share that item,
    // so an index from an earlier call reads the newer numbers from then on.
    QModelIndex Row(int total, int page)
    {
        QStandardItem *item = m_model.item(0);
        item->setData(total, TOTAL_ROLE);
        item->setData(page, PAGE_ROLE);
        return item->index();
    }

    QStandardItemModel m_model;
    BorvDelegateTableHelper m_helper;
};

QTEST_MAIN(tst_DelegateTableHelper)
#include "tst_DelegateTableHelper.moc"
