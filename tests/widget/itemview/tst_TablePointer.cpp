// Tables under a real pointer, on a private X server (the offscreen platform delivers no enter,
// leave or hover): the hover row follows the pointer and is cleared when it leaves, the cursor
// turns into the pointing hand over a link in any column and a click there reports the link,
// and a click on a cell's check box toggles it and moves the check-all box.

#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <cstdio>

#include "skin/CursorMgr.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/XvfbDisplay.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"

namespace {

constexpr int CHECK_COLUMN = 2;

void PointAt(QWidget *widget, QPoint local)
{
    // Stopping two pixels to the left first makes the second call a real change of position, even
    // when the pointer already rests on the target.
    QCursor::setPos(widget->mapToGlobal(local - QPoint(2, 0)));
    QCursor::setPos(widget->mapToGlobal(local));
    QTRY_VERIFY(widget->rect().contains(widget->mapFromGlobal(QCursor::pos())));
}

}  // namespace

class tst_TablePointer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void init()
    {
        // The window opens at (100, 100), so a pointer parked in the screen corner is outside it
        // and no row is hovered before the test moves there.
        QCursor::setPos(0, 0);
        m_model = new QStandardItemModel(0, 3, this);
        for (int row = 0; row < 4; ++row) {
            auto *link = new QStandardItem(QStringLiteral("camera %1").arg(row));
            link->setData(true, BORV_ROLE_HYPERLINK);
            auto *box = new QStandardItem();
            // The state of a box is a bool in Qt::DisplayRole. All four rows start as true, which
            // is why checkBoxUnderPointer can expect the check-all box to be set at first.
            box->setData(true, Qt::DisplayRole);
            m_model->appendRow({new QStandardItem(QStringLiteral("row %1").arg(row)), link, box});
        }
        SetColumnHeaderCheckable(CHECK_COLUMN, m_model);
        m_table = new BorvTable();
        m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
        m_table->setHorizontalHeader(m_header);
        m_delegate = new BorvTableDelegate(m_table);
        m_table->SetItemDelegate(m_delegate);
        m_table->setModel(m_model);
        m_table->setGeometry(100, 100, 500, 200);
        m_table->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_table));
    }
    void cleanup()
    {
        // The table goes before the model, so that no view is attached to the model while it is
        // destroyed. Deleting the model here also takes it off this object's child list, so it is
        // not deleted twice.
        delete m_table;
        delete m_model;
        QCursor::setPos(0, 0);
    }

    void hoverFollowsPointer()
    {
        QWidget *viewport = m_table->viewport();
        PointAt(viewport, m_table->visualRect(m_model->index(2, 0)).center());
        QTRY_COMPARE(m_delegate->GetHoverRow(), 2);
        // The second target is in another column as well as another row, which shows that the
        // hover row depends on the row alone.
        PointAt(viewport, m_table->visualRect(m_model->index(1, 2)).center());
        QTRY_COMPARE(m_delegate->GetHoverRow(), 1);
        // With the table at (100, 100) this is about (50, 50) on the screen, outside the window;
        // -1 stands for no hovered row.
        QCursor::setPos(m_table->mapToGlobal(QPoint(-50, -50)));
        QTRY_COMPARE(m_delegate->GetHoverRow(), -1);
    }

    void linkUnderPointer()
    {
        // The link rectangle may still be null just after the window is exposed, so wait for it
        // before its centre is used as a target.
        QTRY_VERIFY(!m_table->GetHyperlinkRect(m_model->index(3, 1)).isNull());
        QSignalSpy clicked(m_table, &BorvTable::SigHyperTextClicked);
        const QRect link = m_table->GetHyperlinkRect(m_model->index(3, 1));
        PointAt(m_table->viewport(), link.center());
        QTRY_COMPARE(m_table->cursor().shape(), GetCursor(CURSOR_POINTING_HAND).shape());
        QTest::mouseClick(m_table->viewport(), Qt::LeftButton, Qt::NoModifier, link.center());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().at(0).toModelIndex(), m_model->index(3, 1));
        PointAt(m_table->viewport(), QPoint(link.right() + 40, link.center().y()));
        QTRY_VERIFY(m_table->cursor().shape() != GetCursor(CURSOR_POINTING_HAND).shape());
    }

    void checkBoxUnderPointer()
    {
        QVERIFY(m_header->IsSectionChecked(CHECK_COLUMN));
        const QModelIndex cell = m_model->index(0, CHECK_COLUMN);
        const QPoint box = m_delegate->GetCheckBoxHelper()->BoxRect(m_table->visualRect(cell)).center();
        PointAt(m_table->viewport(), box);
        QTRY_COMPARE(m_delegate->GetCheckBoxHelper()->GetHoverRow(), 0);
        QTest::mouseClick(m_table->viewport(), Qt::LeftButton, Qt::NoModifier, box);
        // The cell must have changed by the time the click returns, while the check-all box is
        // given time to follow. One false among four rows is enough to clear it.
        QVERIFY(!cell.data().toBool());
        QTRY_VERIFY(!m_header->IsSectionChecked(CHECK_COLUMN));
    }

private:
    QStandardItemModel *m_model = nullptr;
    BorvTable *m_table = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    BorvTableDelegate *m_delegate = nullptr;
};

static int RunTablePointer(int argc, char **argv)
{
    // QApplication connects to the display in its constructor, so the X server must be running
    // before that. Being declared first, the display is also destroyed last, after the application
    // has closed its connection.
    XvfbDisplay display;
    if (!display.Start()) {
        std::fprintf(stderr, "tst_TablePointer: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    tst_TablePointer test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunTablePointer)

#include "tst_TablePointer.moc"
