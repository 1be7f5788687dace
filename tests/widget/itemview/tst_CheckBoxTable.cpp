// Check-box columns of a table: the header's check-all box follows the rows (disabled rows,
// members of collapsed groups, rows a filter hides, rows that go away), a click on it checks
// every enabled row, and a click on a cell's box toggles that cell.

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvCheckedFilter.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"

namespace {

constexpr int CHECK_ROLE = Qt::UserRole + 40;
constexpr int CHECK_COLUMN = 1;

QStandardItem *Row(QStandardItemModel *model, const QString &name, bool checked, bool disabled = false)
{
    auto *box = new QStandardItem();
    box->setData(checked, CHECK_ROLE);
    box->setData(disabled, BORV_ROLE_CELL_DISABLED);
    auto *title = new QStandardItem(name);
    model->appendRow({title, box});
    return title;
}

QList<bool> Column(const QStandardItemModel &model)
{
    QList<bool> states;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (!IsGroupItem(model.index(row, 0))) {
            states << model.index(row, CHECK_COLUMN).data(CHECK_ROLE).toBool();
        }
    }
    return states;
}

// A table with a check-box header over model (or over a group filter model of it).
struct CheckTable
{
    explicit CheckTable(QAbstractItemModel *model)
    {
        header = new BorvCheckBoxHeaderView(Qt::Horizontal, &table);
        header->SetOperateRole(CHECK_ROLE);
        table.setHorizontalHeader(header);
        auto *delegate = new BorvTableDelegate(&table);
        delegate->SetCheckBoxRole(CHECK_ROLE);
        table.SetItemDelegate(delegate);
        table.setModel(model);
        table.resize(400, 300);
    }
    void Show()
    {
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
    }
    bool Checked() const { return header->IsSectionChecked(CHECK_COLUMN); }
    bool Enabled() const { return header->IsSectionEnabled(CHECK_COLUMN); }
    void ClickHeaderBox()
    {
        const QPoint centre(
            header->sectionViewportPosition(CHECK_COLUMN) + header->sectionSize(CHECK_COLUMN) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    BorvTable table;
    BorvCheckBoxHeaderView *header = nullptr;
};

}  // namespace

class tst_CheckBoxTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void checkAllState_data()
    {
        QTest::addColumn<QList<bool>>("checked");
        QTest::addColumn<QList<bool>>("disabled");
        QTest::addColumn<bool>("allChecked");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("none checked")
            << QList<bool>{false, false, true} << QList<bool>{false, false, false} << false << true;
        QTest::newRow("all checked") << QList<bool>{true, true, true} << QList<bool>{false, false, false}
                                     << true << true;
        QTest::newRow("disabled row left unchecked")
            << QList<bool>{true, false, true} << QList<bool>{false, true, false} << true << true;
        QTest::newRow("every row disabled, unchecked")
            << QList<bool>{true, false} << QList<bool>{true, true} << false << false;
        QTest::newRow("every row disabled, checked")
            << QList<bool>{true, true} << QList<bool>{true, true} << true << false;
    }
    void checkAllState()
    {
        QFETCH(QList<bool>, checked);
        QFETCH(QList<bool>, disabled);
        QFETCH(bool, allChecked);
        QFETCH(bool, enabled);
        QStandardItemModel model(0, 2);
        SetColumnHeaderCheckable(CHECK_COLUMN, &model);
        CheckTable view(&model);
        for (int row = 0; row < checked.size(); ++row) {
            Row(&model, QStringLiteral("cam%1").arg(row), checked.at(row), disabled.at(row));
        }
        QCOMPARE(view.Checked(), allChecked);
        QCOMPARE(view.Enabled(), enabled);
    }

    // A click on the check-all box checks every enabled row (disabled rows keep their state),
    // a second click unchecks them.
    void clickChecksEnabledRows()
    {
        QStandardItemModel model(0, 2);
        SetColumnHeaderCheckable(CHECK_COLUMN, &model);
        Row(&model, "a", false);
        Row(&model, "b", true);
        Row(&model, "c", false, true);
        CheckTable view(&model);
        view.Show();
        QSignalSpy toggled(view.header, &BorvCheckBoxHeaderView::SigToggled);
        view.ClickHeaderBox();
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(Column(model), (QList<bool>{true, true, false}));
        QVERIFY(view.Checked());
        // A change of a cell arrives once the changing code has returned to the event loop.
        model.item(0, CHECK_COLUMN)->setData(false, CHECK_ROLE);
        QVERIFY(view.Checked());
        QTRY_VERIFY(!view.Checked());
        model.item(0, CHECK_COLUMN)->setData(true, CHECK_ROLE);
        QTRY_VERIFY(view.Checked());
        view.ClickHeaderBox();
        QCOMPARE(Column(model), (QList<bool>{false, false, false}));
        QVERIFY(!view.Checked());
    }

    // Members of a collapsed group count and are checked through the source; members that a
    // filter hides do neither.
    void collapsedAndFilteredRows()
    {
        QStandardItemModel source(0, 2);
        SetColumnHeaderCheckable(CHECK_COLUMN, &source);
        source.appendRow({MakeGroupItem(QStringLiteral("A"), true), new QStandardItem()});
        SetGroupInfo(Row(&source, "a1", true), QStringLiteral("A"));
        source.appendRow({MakeGroupItem(QStringLiteral("B"), false), new QStandardItem()});
        SetGroupInfo(Row(&source, "b1", false), QStringLiteral("B"));
        QStandardItem *hidden = Row(&source, "b2", false);
        SetGroupInfo(hidden, QStringLiteral("B"));
        for (int row : {1, 3}) {
            source.item(row, 0)->setData(true, BORV_ROLE_CHECKED_FILTER);
        }
        BorvGroupFilterModel groups;
        groups.setSourceModel(&source);
        CheckTable view(&groups);
        view.Show();
        QCOMPARE(groups.rowCount(), 3);  // A, a1, B
        QVERIFY(!view.Checked());        // b1 (collapsed) is unchecked
        source.item(3, CHECK_COLUMN)->setData(true, CHECK_ROLE);
        QCoreApplication::processEvents();
        QVERIFY(!view.Checked());  // b2, collapsed as well, is not
        // With the checked-rows filter b2 drops out of the count and of check-all.
        groups.InsertFilter(QSharedPointer<BorvCheckedFilter>::create());
        view.header->SlotUpdateCheckStat(QModelIndex(), QModelIndex());
        QVERIFY(view.Checked());
        view.ClickHeaderBox();  // unchecks a1 and b1
        QCOMPARE(Column(source), (QList<bool>{false, false, false}));
        QVERIFY(!view.Checked());
        view.ClickHeaderBox();  // checks a1 and b1, not b2
        QCOMPARE(Column(source), (QList<bool>{true, true, false}));
    }

    void rowsGoingAway()
    {
        QStandardItemModel model(0, 2);
        SetColumnHeaderCheckable(CHECK_COLUMN, &model);
        CheckTable view(&model);
        Row(&model, "a", true);
        Row(&model, "b", false);
        QVERIFY(!view.Checked());
        model.removeRow(1);
        QVERIFY(view.Checked());
        QVERIFY(view.Enabled());
        model.removeRow(0);
        QVERIFY(!view.Checked());
        QVERIFY(!view.Enabled());
        Row(&model, "c", true);
        QVERIFY(view.Checked());
        model.clear();
        model.setColumnCount(2);
        SetColumnHeaderCheckable(CHECK_COLUMN, &model);
        QVERIFY(!view.Checked());
    }

    // A click in a cell toggles it, reports it, and moves the header's box once the change has
    // arrived; a press released in another row, clicks on disabled cells or in preview do
    // nothing.
    void cellClick_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<int>("releaseRow");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("on the box") << false << false << 1 << true;
        QTest::newRow("released in another row") << false << false << 0 << false;
        QTest::newRow("disabled cell") << true << false << 1 << false;
        QTest::newRow("preview") << false << true << 1 << false;
    }
    void cellClick()
    {
        QFETCH(bool, disabled);
        QFETCH(bool, preview);
        QFETCH(int, releaseRow);
        QFETCH(bool, toggles);
        QStandardItemModel model(0, 2);
        SetColumnHeaderCheckable(CHECK_COLUMN, &model);
        Row(&model, "a", true);
        Row(&model, "b", false, disabled);
        CheckTable view(&model);
        view.Show();
        BorvCheckBoxDelegateHelper *helper = view.table.GetItemDelegate()->GetCheckBoxHelper();
        helper->SetPreviewMode(preview);
        QSignalSpy toggled(helper, &BorvCheckBoxDelegateHelper::SigToggled);
        const QModelIndex cell = model.index(1, CHECK_COLUMN);
        const QPoint at = helper->BoxRect(view.table.visualRect(cell)).center();
        QTest::mousePress(view.table.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        const QPoint release =
            helper->BoxRect(view.table.visualRect(model.index(releaseRow, CHECK_COLUMN))).center();
        QTest::mouseRelease(view.table.viewport(), Qt::LeftButton, Qt::NoModifier, release);
        QCOMPARE(cell.data(CHECK_ROLE).toBool(), toggles);
        QCOMPARE(toggled.size(), toggles ? 1 : 0);
        if (toggles && !disabled) {
            QTRY_VERIFY(view.Checked());
        }
    }
};

QTEST_MAIN(tst_CheckBoxTable)
#include "tst_CheckBoxTable.moc"
