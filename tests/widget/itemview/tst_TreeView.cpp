// The tree view base: no scroll bars of its own; the vertical one floats over the rows, below
// the header when the view has one, and only while there is something to scroll.

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvTreeView.h"

class tst_TreeView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void floatingBarBelowTheHeader_data()
    {
        QTest::addColumn<bool>("withHeader");
        QTest::addColumn<int>("top");
        QTest::newRow("with header") << true << 28;
        QTest::newRow("without header") << false << 0;
    }
    void floatingBarBelowTheHeader()
    {
        QFETCH(bool, withHeader);
        QStandardItemModel model;
        for (int row = 0; row < 40; ++row) {
            model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(row)));
        }
        BorvTreeView view(nullptr, withHeader);
        view.setHeaderHidden(!withHeader);
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QScrollBar *bar = view.verticalScrollBar();
        QCOMPARE(bar->parentWidget(), &view);
        QCOMPARE(bar->contextMenuPolicy(), Qt::NoContextMenu);
        QTRY_VERIFY(bar->isVisible());
        QTEST(bar->y(), "top");

        // Nothing to scroll: the bar hides.
        model.setRowCount(2);
        QTRY_VERIFY(!bar->isVisible());
    }
};

QTEST_MAIN(tst_TreeView)
#include "tst_TreeView.moc"
