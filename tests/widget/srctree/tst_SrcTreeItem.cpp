// The source tree's row: a value set on a numbered column reads back as the variant it was set
// as (type, null state) through both roles, whatever the column held before; a change of a row
// in a tree is announced for its column, an equal value is not; a clone is a deep copy of the
// row and its children, and a copy and its original written after the copy (either one, by any
// of the ways a value is stored, in a tree or not) keep their values apart.
#include <QtTest>

#include <QSignalSpy>
#include <QTreeWidget>

#include <memory>

#include "widget/srctree/BorvSrcItem.h"
#include "widget/srctree/SrcTreeItem.h"
#include "widget/srctree/SrcTreeRow.h"

// QSignalSpy keeps signal arguments as QVariants, so the row pointer of itemChanged must be a
// known metatype to be recorded and to be read back with value<QTreeWidgetItem *>().
Q_DECLARE_METATYPE(QTreeWidgetItem *)

class tst_SrcTreeItem : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs each slot with the _data slot of the same name: the _data slot fills a table,
    // and the test slot runs once per row of it, fetching the columns by name with QFETCH. A
    // column renamed in one place has to be renamed in the other.
    void valuesReadBack_data();
    void valuesReadBack();
    void changesInTreeAnnounced_data();
    void changesInTreeAnnounced();
    void cloneIsDeep();
    void copiesWrittenApart_data();
    void copiesWrittenApart();
    void unwrittenTwins_data();
    void unwrittenTwins();
};

// Each row gives a column, what it holds first and what is then written over it. The pairs make a
// column change the kind of its value (text to int, list to int, int to unset), since leftovers of
// the old kind could otherwise show in the read.
void tst_SrcTreeItem::valuesReadBack_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("int") << int(COL_ITEM_ID) << QVariant() << QVariant(42);
    QTest::newRow("negative int over a text")
        << int(COL_CRV_ID) << QVariant(QStringLiteral("x")) << QVariant(-7);
    QTest::newRow("bool false") << int(COL_IS_IO_PORT) << QVariant(1) << QVariant(false);
    QTest::newRow("bool true") << int(COL_ARCH_ENABLED) << QVariant() << QVariant(true);
    // A null int still has the type int, and its toInt() is 0 like that of a real zero. A row that
    // kept only the number would read back a non-null 0 here.
    QTest::newRow("null int") << int(COL_STATUS) << QVariant(3) << QVariant(QVariant::Int);
    QTest::newRow("name") << int(COL_NAME) << QVariant() << QVariant(QStringLiteral("Gate 1"));
    // A null and an empty QString compare equal, so this case depends on the separate isNull check
    // in the test, not on the comparison of the values.
    QTest::newRow("null name") << int(COL_NAME) << QVariant(QStringLiteral("old")) << QVariant(QString());
    QTest::newRow("sort key") << int(COL_SORT_TIME_DESC) << QVariant()
                              << QVariant(QStringLiteral("012-00000042"));
    QTest::newRow("int on a text column")
        << int(COL_SORT_NAME_ASC) << QVariant(QStringLiteral("a")) << QVariant(5);
    QTest::newRow("text on another column")
        << int(COL_PARENT_NAME) << QVariant(9) << QVariant(QStringLiteral("Cam"));
    QTest::newRow("tooltips") << int(COL_TOOLTIPS) << QVariant()
                              << QVariant(QStringList{QStringLiteral("Camera"), QStringLiteral("Gate")});
    QTest::newRow("int over tooltips")
        << int(COL_TOOLTIPS) << QVariant(QStringList{QStringLiteral("a")}) << QVariant(3);
    QTest::newRow("texts on another column")
        << int(COL_PARENT_NAME) << QVariant() << QVariant(QStringList{QStringLiteral("b")});
    QTest::newRow("list over a list") << int(COL_HIT_RECTS) << QVariant(QVariantList{QRect(1, 2, 3, 4)})
                                      << QVariant(QVariantList{QRect(), QRect(5, 6, 7, 8)});
    // Writing an invalid variant over 2 has to leave the column without a value: the read must be
    // invalid too, not an int 0.
    QTest::newRow("unset") << int(COL_PORT_IDX) << QVariant(2) << QVariant();
    QTest::newRow("double") << int(COL_VA_STATUS) << QVariant() << QVariant(2.5);
    // The columns run from 0 to kColumns - 1, so this is the upper edge of the range and the next
    // case lies past it, where a value still has to be kept and read back.
    QTest::newRow("last column") << SrcTreeItem::kColumns - 1 << QVariant() << QVariant(11);
    QTest::newRow("beyond the columns")
        << SrcTreeItem::kColumns + 2 << QVariant(1) << QVariant(QStringLiteral("far"));
}

// The old value goes in through EditRole and the new one through DisplayRole, because a tree
// widget row treats the two roles as one value. Both roles are then read, and a plain
// QTreeWidgetItem given the same two writes serves as the reference.
void tst_SrcTreeItem::valuesReadBack()
{
    QFETCH(int, column);
    QFETCH(QVariant, before);
    QFETCH(QVariant, value);
    SrcTreeItem row;
    // A neighbour written before the tested column, to show that later writes leave it alone. A
    // data row aimed at COL_TYPE would overwrite this 1 and fail the check below unless its own
    // value were 1.
    row.setData(COL_TYPE, Qt::EditRole, 1);
    row.setData(column, Qt::EditRole, before);
    row.setData(column, Qt::DisplayRole, value);
    for (int role : {int(Qt::EditRole), int(Qt::DisplayRole)}) {
        const QVariant read = row.data(column, role);
        // Type and null state are compared before the value because variants of different types
        // can compare equal after conversion, as an int 0 and a bool false do. The comparison of
        // the values alone would let a changed type through.
        QCOMPARE(read.userType(), value.userType());
        QCOMPARE(read.isNull(), value.isNull());
        QCOMPARE(read, value);
    }
    // The neighbours keep theirs; another role of the column is not the value.
    QCOMPARE(row.data(COL_TYPE, Qt::EditRole), QVariant(1));
    // A column that was never written must read as invalid. When the tested column is
    // COL_DEVICE_TYPE itself, COL_MOUNT_ID is looked at instead, so the check never lands on the
    // written column.
    QVERIFY(!row.data(column == COL_DEVICE_TYPE ? COL_MOUNT_ID : COL_DEVICE_TYPE, Qt::EditRole).isValid());
    QVERIFY(!row.data(column, Qt::ToolTipRole).isValid());
    // The same as a plain row given the same values.
    QTreeWidgetItem plain;
    // The writes repeat those made on the row, in the same roles and order, so that any difference
    // comes from how the row keeps values and not from how it was filled.
    plain.setData(column, Qt::EditRole, before);
    plain.setData(column, Qt::DisplayRole, value);
    QCOMPARE(row.data(column, Qt::EditRole), plain.data(column, Qt::EditRole));
    // The number reader is compared with toInt() of the plain row's value, also where that value
    // is no number: for the text "far" or an unset column both have to give 0.
    QCOMPARE(row.text(column), plain.text(column));
    // The tree's number reader reads it as the plain row's value reads as a number.
    QCOMPARE(SrcTreeRow::IntCol(&row, column), plain.data(column, Qt::EditRole).toInt());
    // An int or a text set as rows being built are set (without a variant where the row keeps
    // a slot for it) reads back the same, over whatever the column held.
    const bool number = value.userType() == QMetaType::Int && !value.isNull();
    // A null int is left out because SetInt takes a bare int: toInt() would turn it into a real 0,
    // and the null check below would fail. A null text can stay in, as toString() hands on the
    // null QString.
    if (number || value.userType() == QMetaType::QString) {
        SrcTreeItem built;
        built.setData(column, Qt::EditRole, before);
        if (number)
            SrcTreeRow::SetInt(&built, column, value.toInt());
        else
            SrcTreeRow::SetText(&built, column, value.toString());
        // The old value was set through EditRole and the new one by the setter, so reading
        // DisplayRole here shows that the setter reaches the value both roles share.
        const QVariant read = built.data(column, Qt::DisplayRole);
        QCOMPARE(read.userType(), value.userType());
        QCOMPARE(read.isNull(), value.isNull());
        QCOMPARE(read, value);
        // Only the presence of a stored text is compared, not its content: whichever way the value
        // came in, by setData or by the setter, StoredText must answer with a pointer in both rows
        // or with null in both.
        QCOMPARE(built.StoredText(column) != nullptr, row.StoredText(column) != nullptr);
    }
}

// Each row writes first, then second, and says whether the second write has to be announced. Equal
// values are tried as text, number and string list, because each of them has to be recognised as
// unchanged.
void tst_SrcTreeItem::changesInTreeAnnounced_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    QTest::addColumn<bool>("changed");
    QTest::newRow("name renamed") << int(COL_NAME) << QVariant(QStringLiteral("A"))
                                  << QVariant(QStringLiteral("B")) << true;
    QTest::newRow("same name") << int(COL_NAME) << QVariant(QStringLiteral("A"))
                               << QVariant(QStringLiteral("A")) << false;
    QTest::newRow("status changed") << int(COL_STATUS) << QVariant(1) << QVariant(2) << true;
    QTest::newRow("same status") << int(COL_STATUS) << QVariant(1) << QVariant(1) << false;
    // Clearing counts as a change. The invalid value is neither int nor text, so this row skips
    // the part of the test that uses SetInt and SetText.
    QTest::newRow("status cleared") << int(COL_STATUS) << QVariant(1) << QVariant() << true;
    QTest::newRow("same tooltips") << int(COL_TOOLTIPS) << QVariant(QStringList{QStringLiteral("t")})
                                   << QVariant(QStringList{QStringLiteral("t")}) << false;
}

// The first value is set while the row is still outside the tree, and the spies are made after the
// row was added. The counts therefore hold just the second write: one signal for a change, none
// for an equal value.
void tst_SrcTreeItem::changesInTreeAnnounced()
{
    QFETCH(int, column);
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    QFETCH(bool, changed);
    QTreeWidget tree;
    // A new tree widget has a single column. With 17, the columns 1 to 16 belong to the model as
    // well, as the index checked below has to name the written column.
    tree.setColumnCount(17);
    auto *row = new SrcTreeItem();
    row->setData(column, Qt::EditRole, first);
    // An empty row goes in first so that the tested one stands at row 1. An announcement that
    // wrongly named row 0 would then be noticed.
    tree.addTopLevelItem(new SrcTreeItem());
    tree.addTopLevelItem(row);
    // This has to come before the spy on itemChanged is built, because a spy looks up the types of
    // the signal's arguments when it is constructed.
    qRegisterMetaType<QTreeWidgetItem *>();
    QSignalSpy data(tree.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy items(&tree, &QTreeWidget::itemChanged);
    row->setData(column, Qt::EditRole, second);
    QCOMPARE(row->data(column, Qt::EditRole), second);
    QCOMPARE(data.count(), changed ? 1 : 0);
    QCOMPARE(items.count(), changed ? 1 : 0);
    // The setters of rows being built change a row in a tree as setData does.
    if (second.userType() == QMetaType::Int || second.userType() == QMetaType::QString) {
        // A second row is needed since the first one already holds the second value. It gets its
        // own spy after it was added, so that spy counts this one write alone.
        auto *other = new SrcTreeItem();
        other->setData(column, Qt::EditRole, first);
        tree.addTopLevelItem(other);
        QSignalSpy otherItems(&tree, &QTreeWidget::itemChanged);
        if (second.userType() == QMetaType::Int)
            SrcTreeRow::SetInt(other, column, second.toInt());
        else
            SrcTreeRow::SetText(other, column, second.toString());
        QCOMPARE(other->data(column, Qt::EditRole), second);
        QCOMPARE(otherItems.count(), changed ? 1 : 0);
    }
    // By now the first two spies may also have recorded the write to the other row. Entry 0 is
    // still the write to the tested row, which came first, so the details are read from there.
    if (changed) {
        const QModelIndex index = data.at(0).at(0).toModelIndex();
        QCOMPARE(index.row(), 1);
        QCOMPARE(index.column(), column);
        // The top left and bottom right index are the same, so exactly one cell is announced and
        // not the whole row.
        QCOMPARE(data.at(0).at(1).toModelIndex(), index);
        QCOMPARE(items.at(0).at(0).value<QTreeWidgetItem *>(), static_cast<QTreeWidgetItem *>(row));
        QCOMPARE(items.at(0).at(1).toInt(), column);
        // The view reads the new value through the model.
        QCOMPARE(index.data(Qt::EditRole), second);
    }
}

// The row under test mixes what a clone has to carry over: text, number and string list columns, a
// value of another role, flags, and children of two classes. The last part writes to the copy and
// to its child and checks the originals.
void tst_SrcTreeItem::cloneIsDeep()
{
    SrcTreeItem row;
    row.setData(COL_NAME, Qt::EditRole, QStringLiteral("Fisheye"));
    row.setData(COL_ITEM_ID, Qt::EditRole, 8);
    row.setData(COL_TOOLTIPS, Qt::EditRole, QStringList{QStringLiteral("Camera")});
    row.setData(COL_NAME, Qt::ToolTipRole, QStringLiteral("tip"));
    row.setFlags(Qt::ItemIsEnabled);
    auto *region = new SrcTreeItem();
    region->setData(COL_NAME, Qt::EditRole, QStringLiteral("Region"));
    region->setData(COL_REGION_ID, Qt::EditRole, 3);
    // A plain QTreeWidgetItem among the children: the clone has to keep each child's own class, so
    // this one must not come back as a SrcTreeItem.
    auto *port = new QTreeWidgetItem();
    port->setData(COL_NAME, Qt::EditRole, QStringLiteral("Port"));
    row.addChildren({region, port});

    // clone() hands the new row to the caller, and deleting it deletes its children as well. The
    // region and the port belong to the row on the stack and go with that one.
    std::unique_ptr<QTreeWidgetItem> copy(row.clone());
    QVERIFY(dynamic_cast<SrcTreeItem *>(copy.get()));
    QCOMPARE(copy->type(), SrcTreeItem::kType);
    // Of() gives back the same pointer for a row of this class and null for any other row, as the
    // plain port below shows.
    QVERIFY(SrcTreeItem::Of(copy.get()) == copy.get());
    QVERIFY(SrcTreeItem::Of(copy->child(0)) == copy->child(0));
    QVERIFY(!SrcTreeItem::Of(copy->child(1)));
    QCOMPARE(copy->text(COL_NAME), QStringLiteral("Fisheye"));
    QCOMPARE(copy->data(COL_ITEM_ID, Qt::EditRole), QVariant(8));
    QCOMPARE(copy->data(COL_TOOLTIPS, Qt::EditRole).toStringList(), QStringList{QStringLiteral("Camera")});
    QCOMPARE(copy->data(COL_NAME, Qt::ToolTipRole).toString(), QStringLiteral("tip"));
    QCOMPARE(copy->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
    QCOMPARE(copy->childCount(), 2);
    QVERIFY(dynamic_cast<SrcTreeItem *>(copy->child(0)));
    QCOMPARE(copy->child(0)->text(COL_NAME), QStringLiteral("Region"));
    QCOMPARE(copy->child(0)->data(COL_REGION_ID, Qt::EditRole), QVariant(3));
    QCOMPARE(copy->child(1)->text(COL_NAME), QStringLiteral("Port"));
    QCOMPARE(copy->child(0)->parent(), copy.get());
    // Equal content is not enough: the child has to be another object, or both rows would delete
    // the same one.
    QVERIFY(copy->child(0) != region);

    // The copy is the copy's own.
    copy->setData(COL_NAME, Qt::EditRole, QStringLiteral("Renamed"));
    // The writes go to the copy and to a child of the copy, since a child that still shared its
    // values would only show up one level down.
    copy->child(0)->setData(COL_REGION_ID, Qt::EditRole, 4);
    QCOMPARE(row.text(COL_NAME), QStringLiteral("Fisheye"));
    QCOMPARE(region->data(COL_REGION_ID, Qt::EditRole), QVariant(3));
}

// Eight kinds of write, each made once on the original and once on the copy, give 16 rows. The
// column named how selects the way: set is setData outside a tree, int and text are StoreInt and
// StoreText, tree is setData after the row was put into a tree.
void tst_SrcTreeItem::copiesWrittenApart_data()
{
    QTest::addColumn<bool>("writeCopy");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    for (bool writeCopy : {false, true}) {
        // The prefix keeps the row names of the two passes apart, for example "original: int" and
        // "copy: int", so a failure tells which side was written.
        const QByteArray who = writeCopy ? "copy: " : "original: ";
        QTest::newRow(who + "int") << writeCopy << "set" << int(COL_ITEM_ID) << QVariant(9);
        QTest::newRow(who + "name") << writeCopy << "set" << int(COL_NAME) << QVariant(QStringLiteral("Porch"));
        QTest::newRow(who + "tooltips")
            << writeCopy << "set" << int(COL_TOOLTIPS) << QVariant(QStringList{QStringLiteral("Door")});
        QTest::newRow(who + "variant")
            << writeCopy << "set" << int(COL_HIT_RECTS) << QVariant(QVariantList{QRect(1, 1, 2, 2)});
        QTest::newRow(who + "unset") << writeCopy << "set" << int(COL_STATUS) << QVariant();
        QTest::newRow(who + "stored int") << writeCopy << "int" << int(COL_ITEM_ID) << QVariant(11);
        QTest::newRow(who + "stored text")
            << writeCopy << "text" << int(COL_SORT_NAME_ASC) << QVariant(QStringLiteral("000-Porch"));
        QTest::newRow(who + "in a tree") << writeCopy << "tree" << int(COL_STATUS) << QVariant(5);
    }
}

// One of the two rows is written, and the other must still give the values it gave before, in
// every column from 0 to kColumns - 1.
void tst_SrcTreeItem::copiesWrittenApart()
{
    QFETCH(bool, writeCopy);
    QFETCH(QString, how);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QTreeWidget tree;
    auto *row = new SrcTreeItem();
    row->setData(COL_NAME, Qt::EditRole, QStringLiteral("Gate"));
    row->setData(COL_ITEM_ID, Qt::EditRole, 8);
    row->setData(COL_STATUS, Qt::EditRole, 1);
    row->setData(COL_SORT_NAME_ASC, Qt::EditRole, QStringLiteral("000-Gate"));
    row->setData(COL_TOOLTIPS, Qt::EditRole, QStringList{QStringLiteral("Camera"), QStringLiteral("Gate")});
    row->setData(COL_HIT_RECTS, Qt::EditRole, QVariantList{QRect(0, 0, 4, 4)});
    std::unique_ptr<QTreeWidgetItem> owned(row);
    // The clone is made after all columns are filled and before anything else is written, so both
    // rows start from the same values.
    std::unique_ptr<QTreeWidgetItem> copy(row->clone());
    QTreeWidgetItem *written = writeCopy ? copy.get() : row;
    QTreeWidgetItem *other = writeCopy ? row : copy.get();
    // The values of the row that is not written are taken after the copying and before the write.
    // Taken any later, they would already contain a value that leaked across, and the final loop
    // could not see it.
    QVector<QVariant> before;
    for (int c = 0; c < SrcTreeItem::kColumns; ++c)
        before.append(other->data(c, Qt::EditRole));
    if (how == QLatin1String("tree")) {
        // The tree owns a row once it is added, so the unique_ptr that held it lets go of it right
        // after.
        tree.addTopLevelItem(written);
        (writeCopy ? copy : owned).release();
    }
    auto *item = static_cast<SrcTreeItem *>(written);
    // Both Store calls return a bool that must be true here. Their data rows therefore name
    // columns that take such a value directly: COL_ITEM_ID for the number and COL_SORT_NAME_ASC
    // for the text.
    if (how == QLatin1String("int"))
        QVERIFY(item->StoreInt(column, value.toInt()));
    else if (how == QLatin1String("text"))
        QVERIFY(item->StoreText(column, value.toString()));
    else
        written->setData(column, Qt::EditRole, value);
    QCOMPARE(written->data(column, Qt::EditRole), value);
    // The written column is part of the loop, and it matters most: a value shared by both rows
    // would show up right there.
    for (int c = 0; c < SrcTreeItem::kColumns; ++c)
        QCOMPARE(other->data(c, Qt::EditRole), before.at(c));
}

void tst_SrcTreeItem::unwrittenTwins_data()
{
    // What is done to the second of two copies of one row (with a region below it) after they
    // were made.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("twins");
    QTest::newRow("nothing") << "none" << true;
    // Unlike the announcement of changes, where an equal value is silent, a write counts here even
    // if it stores the 8 that is already there.
    QTest::newRow("the same value set again") << "same" << false;
    QTest::newRow("a column") << "column" << false;
    QTest::newRow("a stored int") << "int" << false;
    QTest::newRow("a stored text") << "text" << false;
    QTest::newRow("another role") << "role" << false;
    QTest::newRow("its flags") << "flags" << false;
    QTest::newRow("its child indicator") << "indicator" << false;
    QTest::newRow("its region's column") << "child" << false;
    QTest::newRow("a child added") << "added" << false;
    QTest::newRow("a child taken") << "taken" << false;
    // Nothing is written in this case, yet the answer is false: the second copy is compared with
    // the row both copies were made from, and only two copies can be twins.
    QTest::newRow("beside the row they copy") << "original" << false;
}

// Two copies of one row stand for each other only while neither, nor any child of theirs, has been
// written since they were made.
void tst_SrcTreeItem::unwrittenTwins()
{
    // Both copies are made from the same row before anything happens, and just the second one is
    // changed. The first stays as it was made and is the partner in all cases but "original".
    QFETCH(QString, change);
    QFETCH(bool, twins);
    SrcTreeItem row;
    row.setData(COL_NAME, Qt::EditRole, QStringLiteral("Fisheye"));
    row.setData(COL_ITEM_ID, Qt::EditRole, 8);
    auto *region = new SrcTreeItem();
    region->setData(COL_NAME, Qt::EditRole, QStringLiteral("Region"));
    row.addChild(region);
    std::unique_ptr<QTreeWidgetItem> first(row.clone());
    std::unique_ptr<QTreeWidgetItem> second(row.clone());
    auto *item = static_cast<SrcTreeItem *>(second.get());
    // The names "none" and "original" match no branch and leave the second copy untouched. The
    // check macros expand to a single statement, so they can stand in this chain without braces.
    if (change == QLatin1String("same"))
        item->setData(COL_ITEM_ID, Qt::EditRole, 8);
    else if (change == QLatin1String("column"))
        item->setData(COL_ITEM_ID, Qt::EditRole, 9);
    else if (change == QLatin1String("int"))
        QVERIFY(item->StoreInt(COL_STATUS, 2));
    else if (change == QLatin1String("text"))
        QVERIFY(item->StoreText(COL_SORT_NAME_ASC, QStringLiteral("000-Fisheye")));
    else if (change == QLatin1String("role"))
        item->setData(COL_NAME, Qt::ToolTipRole, QStringLiteral("tip"));
    else if (change == QLatin1String("flags"))
        item->setFlags(item->flags() & ~Qt::ItemIsDragEnabled);
    else if (change == QLatin1String("indicator"))
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    else if (change == QLatin1String("child"))
        item->child(0)->setData(COL_REGION_ID, Qt::EditRole, 4);
    else if (change == QLatin1String("added"))
        item->addChild(item->child(0)->clone());
    else if (change == QLatin1String("taken"))
        delete item->takeChild(0);
    // The source row stands in for the first copy in the "original" case. Everywhere else the
    // partner is the first copy, which is known to be a SrcTreeItem because clone() made it.
    const SrcTreeItem *other =
        change == QLatin1String("original") ? &row : static_cast<const SrcTreeItem *>(first.get());
    // The question is asked from both sides because the answer has to be symmetric: the written
    // copy and the unwritten one must both say no.
    QCOMPARE(item->IsUnwrittenTwinOf(*other), twins);
    QCOMPARE(other->IsUnwrittenTwinOf(*item), twins);
}

QTEST_MAIN(tst_SrcTreeItem)
#include "tst_SrcTreeItem.moc"
