// Table panels and their list: rows appear once, on the first showing, only for lists of equal
// length; selecting a row in one panel clears the others.

#include <QStandardItemModel>
#include <QScrollBar>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvFitContentHeightTable.h"
#include "widget/panel/TablePanel.h"
#include "widget/panel/TablePanelList.h"

// Creates table panels on their own and through their list, then reads the models, selections and
// scroll range behind them. A panel fills its model when it is first shown, so tests that select
// rows must show the list beforehand. Selections are tied together across a list: choosing a row
// in one table clears the others, and a deleted panel no longer takes part.
class TestTablePanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void rowsOnFirstShowing_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("contents");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("title");
        QTest::newRow("two rows") << QStringList{"Model", "Serial"} << QStringList{"CRV-920", "SIM0000001"} << 2
                                  << "Device";
        // Two empty lists are of equal length, so they are accepted: the title is set although
        // there are no rows.
        QTest::newRow("empty lists") << QStringList() << QStringList() << 0 << "Device";
        // Three against two is refused as a whole: no rows, not even the two that would match, an
        // empty title and a journal line.
        QTest::newRow("three titles, two contents")
            << QStringList{"Model", "Serial", "MAC"} << QStringList{"CRV-920", "SIM0000001"} << 0 << "";
    }
    void rowsOnFirstShowing()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, contents);
        QFETCH(int, rows);
        QFETCH(QString, title);
        JournalCapture journal;
        TablePanel panel(nullptr, QStringLiteral("Device"), titles, contents);
        QCOMPARE(panel.GetModel()->rowCount(), 0);  // never shown: no rows
        panel.show();
        QCOMPARE(panel.GetModel()->rowCount(), rows);
        QCOMPARE(panel.GetTitle(), title);
        QCOMPARE(journal.Contains(QStringLiteral("Different TitleList ContentList size found")),
                 titles.size() != contents.size());
        // Hiding and showing delivers a second show event, which must not append the rows again.
        panel.hide();
        panel.show();
        QCOMPARE(panel.GetModel()->rowCount(), rows);  // showing again adds nothing
        for (int row = 0; row < rows; ++row) {
            // Column 0 stays blank; the titles are in column 1 and the contents in column 2.
            QVERIFY(panel.GetModel()->item(row, 0)->text().isEmpty());
            QCOMPARE(panel.GetModel()->item(row, 1)->text(), titles.at(row));
            // 75 and 50 are QFont::Bold and QFont::Normal, so titles stand out from their
            // contents.
            QCOMPARE(panel.GetModel()->item(row, 1)->font().weight(), 75);
            QCOMPARE(panel.GetModel()->item(row, 2)->text(), contents.at(row));
            QCOMPARE(panel.GetModel()->item(row, 2)->font().weight(), 50);
        }
        // The table's height follows its rows.
        QCOMPARE(panel.GetTable()->height(), panel.GetTable()->sizeHint().height());
    }

    void selectingClearsTheOtherPanels()
    {
        TablePanelList list;
        TablePanel *first = list.AddTable(QStringLiteral("A"), {"a1", "a2"}, {"1", "2"});
        TablePanel *second = list.AddTable(QStringLiteral("B"), {"b1"}, {"1"});
        list.resize(400, 400);
        list.show();
        QCOMPARE(list.GetTables(), (QList<TablePanel *>{first, second}));
        QVERIFY(first->y() < second->y());  // stacked from the top
        first->GetTable()->selectRow(1);
        QVERIFY(first->GetTable()->selectionModel()->hasSelection());
        second->GetTable()->selectRow(0);
        QVERIFY(!first->GetTable()->selectionModel()->hasSelection());
        QVERIFY(second->GetTable()->selectionModel()->hasSelection());
        delete first;  // a panel gone is skipped
        QCOMPARE(list.GetTables(), QList<TablePanel *>{second});
        // Selecting again makes the list clear the other panels once more, now with the first one
        // deleted.
        second->GetTable()->selectRow(0);
    }

    void threePanelsOneSelection()
    {
        TablePanelList list;
        QList<TablePanel *> panels;
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            panels.append(list.AddTable(name, {name + "1", name + "2"}, {"1", "2"}));
        }
        list.resize(400, 600);
        list.show();
        // The order is first, last, middle, so clearing is checked in both directions: selecting
        // in C clears A above it, then selecting in B clears C below it.
        panels[0]->GetTable()->selectRow(0);
        panels[2]->GetTable()->selectRow(1);
        QVERIFY(!panels[0]->GetTable()->selectionModel()->hasSelection());
        panels[1]->GetTable()->selectRow(1);
        QVERIFY(!panels[0]->GetTable()->selectionModel()->hasSelection());
        QVERIFY(panels[1]->GetTable()->selectionModel()->hasSelection());
        QVERIFY(!panels[2]->GetTable()->selectionModel()->hasSelection());
    }

    void longListScrollsUnderFloatingBar()
    {
        TablePanelList list;
        // Eight panels of three rows each need far more than the 200 pixels of height given below,
        // so the list has to scroll.
        for (int i = 0; i < 8; ++i) {
            list.AddTable(QStringLiteral("Section %1").arg(i), {"Model", "Serial", "Firmware"}, {"a", "b", "c"});
        }
        list.resize(400, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The built-in bar is switched off, yet its range still exists and tells how far the
        // content can scroll.
        QCOMPARE(list.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QTRY_VERIFY(list.verticalScrollBar()->maximum() > 0);
        // Looked up by object name, so renaming the widget breaks this test.
        auto *bottomMask = list.findChild<QWidget *>(QStringLiteral("BottomMask"));
        QVERIFY(bottomMask);
        QTRY_VERIFY(bottomMask->isVisible());
        // The content fills the whole viewport width, which shows that the floating bar takes no
        // room from it.
        QCOMPARE(list.widget()->width(), list.viewport()->width());
    }
};

QTEST_MAIN(TestTablePanel)
#include "tst_TablePanel.moc"
