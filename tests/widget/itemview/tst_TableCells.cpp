// Buttons and editors inside table cells: the play button follows its row across inserts and
// removals and plays one row at a time, the cancel button answers the left button only, the
// delete icon reports a press and release over it, and in-place line edits open illegal on
// invalid and conflicting cells and report a changed value once.

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvCancelBtnDelegateHelper.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvPlayBtnDelegateHelper.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CompositeTableDelegate.h"
#include "widget/itemview/DelegateHandlerDelete.h"
#include "widget/itemview/DelegateHandlerLineEdit.h"

namespace {

constexpr int BUTTON_COLUMN = 1;
const QRect kCell(0, 0, 100, 29);

// A left click (or another button) on the button centred in kCell, as a delegate passes it on.
template <typename Helper>
void Click(Helper *helper, QAbstractItemModel *model, const QModelIndex &index, Qt::MouseButton button,
           QPoint at = kCell.center())
{
    QStyleOptionViewItem option;
    option.rect = kCell;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, button,
                          type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton,
                          Qt::NoModifier);
        helper->EditorEvent(&event, model, option, index);
    }
}

QStandardItemModel *PlayModel(const QStringList &names, QObject *parent)
{
    auto *model = new QStandardItemModel(0, 2, parent);
    for (const QString &name : names) {
        model->appendRow({new QStandardItem(name), new QStandardItem()});
    }
    model->setHeaderData(BUTTON_COLUMN, Qt::Horizontal, int(BORV_MARKER_PLAY_COLUMN), BORV_ROLE_PLAY_COLUMN);
    return model;
}

QStringList Playing(const QStandardItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, BUTTON_COLUMN).data(BORV_ROLE_PLAYING).toBool()) {
            names << model.index(row, 0).data().toString();
        }
    }
    return names;
}

BorvLineEdit *OpenEditor(BorvTable &table)
{
    return table.viewport()->findChild<BorvLineEdit *>();
}

}  // namespace

class tst_TableCells : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // The playing row is the row clicked, wherever later inserts and removals move it.
    void playFollowsItsRow()
    {
        QStandardItemModel *model = PlayModel({"p0", "p1", "p2"}, this);
        BorvPlayBtnDelegateHelper helper;
        QSignalSpy toggled(&helper, &BorvPlayBtnDelegateHelper::SigToggled);
        Click(&helper, model, model->index(1, BUTTON_COLUMN), Qt::LeftButton);
        QCOMPARE(Playing(*model), QStringList{"p1"});
        model->insertRow(0, {new QStandardItem("new"), new QStandardItem()});
        QCOMPARE(helper.GetPlayingCell().row(), 2);
        // Another row plays: the one that played before stops, not whatever took its old place.
        Click(&helper, model, model->index(3, BUTTON_COLUMN), Qt::LeftButton);
        QCOMPARE(Playing(*model), QStringList{"p2"});
        QCOMPARE(toggled.size(), 2);
        model->removeRow(0);
        Click(&helper, model, model->index(0, BUTTON_COLUMN), Qt::LeftButton);
        QCOMPARE(Playing(*model), QStringList{"p0"});
        // The row itself again: it stops.
        Click(&helper, model, model->index(0, BUTTON_COLUMN), Qt::LeftButton);
        QCOMPARE(Playing(*model), QStringList{});
        QVERIFY(!helper.GetPlayingCell().isValid());
        Click(&helper, model, model->index(1, BUTTON_COLUMN), Qt::LeftButton);
        model->removeRow(1);
        helper.ResetBtnStatus(model);
        QCOMPARE(Playing(*model), QStringList{});
    }

    void playIgnores_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("column");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("right button") << int(Qt::RightButton) << BUTTON_COLUMN << kCell.center();
        QTest::newRow("not a play column") << int(Qt::LeftButton) << 0 << kCell.center();
        QTest::newRow("beside the button") << int(Qt::LeftButton) << BUTTON_COLUMN << QPoint(2, 2);
    }
    void playIgnores()
    {
        QFETCH(int, button);
        QFETCH(int, column);
        QFETCH(QPoint, at);
        QStandardItemModel *model = PlayModel({"p0"}, this);
        BorvPlayBtnDelegateHelper helper;
        QSignalSpy toggled(&helper, &BorvPlayBtnDelegateHelper::SigToggled);
        Click(&helper, model, model->index(0, column), Qt::MouseButton(button), at);
        QCOMPARE(toggled.size(), 0);
        QCOMPARE(Playing(*model), QStringList{});
    }

    void cancelButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("cancelCell");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("left button") << int(Qt::LeftButton) << true << kCell.center() << true;
        QTest::newRow("right button") << int(Qt::RightButton) << true << kCell.center() << false;
        QTest::newRow("middle button") << int(Qt::MiddleButton) << true << kCell.center() << false;
        QTest::newRow("beside the button") << int(Qt::LeftButton) << true << QPoint(2, 2) << false;
        QTest::newRow("not a cancel cell") << int(Qt::LeftButton) << false << kCell.center() << false;
    }
    void cancelButton()
    {
        QFETCH(int, button);
        QFETCH(bool, cancelCell);
        QFETCH(QPoint, at);
        QFETCH(bool, clicked);
        QStandardItemModel model(1, 1);
        model.setItem(0, 0, new QStandardItem());
        model.item(0)->setData(cancelCell, BORV_ROLE_CANCEL_CELL);
        BorvCancelBtnDelegateHelper helper;
        QVERIFY(helper.GetIconSize().isValid());
        QSignalSpy cancelled(&helper, &BorvCancelBtnDelegateHelper::SigCancelClicked);
        Click(&helper, &model, model.index(0, 0), Qt::MouseButton(button), at);
        QCOMPARE(cancelled.size(), clicked ? 1 : 0);
    }

    // In-place editing: a click opens the column's line edit with the cell's value, illegal
    // with the cell's tooltip as the reason on an invalid or conflicting cell; a changed value
    // is written back and reported once, an unchanged one is not reported.
    void lineEditCells_data()
    {
        QTest::addColumn<int>("mark");  // 0 none, else the role of the mark
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("reports");
        QTest::newRow("valid cell, changed") << 0 << "Gate 2" << 1;
        QTest::newRow("valid cell, unchanged") << 0 << "" << 0;
        QTest::newRow("invalid cell") << int(BORV_ROLE_INVALID) << "Gate 3" << 1;
        QTest::newRow("conflicting cell") << int(BORV_ROLE_CONFLICT) << "" << 0;
    }
    void lineEditCells()
    {
        QFETCH(int, mark);
        QFETCH(QString, typed);
        QFETCH(int, reports);
        QStandardItemModel model(2, 2);
        for (int row = 0; row < 2; ++row) {
            model.setItem(row, 0, new QStandardItem(QStringLiteral("cam%1").arg(row)));
            auto *value = new QStandardItem();
            value->setData(QStringLiteral("Gate %1").arg(row), BORV_ROLE_EDIT_VALUE);
            model.setItem(row, 1, value);
        }
        if (mark) {
            model.item(1, 1)->setData(true, mark);
            model.item(1, 1)->setToolTip(QStringLiteral("The name is used by another camera."));
        }
        BorvTable table;
        table.setModel(&model);
        auto *handler = new DelegateHandlerLineEdit(&table, VTYPE_NAME);
        auto *delegate = new CompositeTableDelegate(&table);
        delegate->SetHandlers({nullptr, handler});
        table.SetItemDelegate(delegate);
        table.resize(400, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QSignalSpy modified(handler, &DelegateHandlerLineEdit::SigDataModified);

        // The tooltip of a marked cell gives the reason and turns the table's tooltips red.
        const QPoint over = table.visualRect(model.index(1, 1)).center();
        QHelpEvent help(QEvent::ToolTip, over, table.viewport()->mapToGlobal(over));
        QApplication::sendEvent(table.viewport(), &help);
        QCOMPARE(table.property("Legal").toBool(), mark == 0);
        if (mark) {
            QCOMPARE(QToolTip::text(), QStringLiteral("The name is used by another camera."));
        }
        QToolTip::hideText();

        // Column 0 has no handler: no editor.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          table.visualRect(model.index(1, 0)).center());
        QVERIFY(!OpenEditor(table));

        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          table.visualRect(model.index(1, 1)).center());
        BorvLineEdit *edit = OpenEditor(table);
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("Gate 1"));
        QCOMPARE(edit->property("Legal").toBool(), mark == 0);
        if (mark) {
            QCOMPARE(edit->toolTip(), QStringLiteral("The name is used by another camera."));
        }
        if (!typed.isEmpty()) {
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(!OpenEditor(table));
        QCOMPARE(model.item(1, 1)->data(BORV_ROLE_EDIT_VALUE).toString(), typed.isEmpty() ? "Gate 1" : typed);
        QCOMPARE(modified.size(), reports);
        if (reports) {
            QCOMPARE(modified.first(), (QVariantList{1, 1}));
        }
    }

    // The delete icon reports a press and release over it; the pointer and the click find it
    // where it is painted.
    void deleteIcon()
    {
        QStandardItemModel model(3, 2);
        for (int row = 0; row < 3; ++row) {
            model.setItem(row, 0, new QStandardItem(QStringLiteral("rule %1").arg(row)));
            model.setItem(row, 1, new QStandardItem());
        }
        BorvTable table;
        table.setModel(&model);
        auto *handler = new DelegateHandlerDelete(&table);
        auto *delegate = new CompositeTableDelegate(&table);
        delegate->SetHandlers({nullptr, handler});
        table.SetItemDelegate(delegate);
        table.resize(400, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.viewport()->grab();
        QSignalSpy deleted(handler, &DelegateHandlerDelete::SigDeleteClicked);
        const QModelIndex cell = model.index(2, 1);
        const QRect icon = table.GetHyperlinkRect(cell);
        QVERIFY(!icon.isEmpty());
        QVERIFY(table.visualRect(cell).contains(icon));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, icon.center());
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.first(), (QVariantList{2, 1}));
        // Pressed on the icon, released elsewhere: nothing.
        QTest::mousePress(table.viewport(), Qt::LeftButton, Qt::NoModifier, icon.center());
        QTest::mouseRelease(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                            table.visualRect(model.index(0, 1)).center() + QPoint(40, 0));
        QCOMPARE(deleted.size(), 1);
    }
};

QTEST_MAIN(tst_TableCells)
#include "tst_TableCells.moc"
