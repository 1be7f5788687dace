// Grouped lists: the group filter model over a flat list of header and member rows (group
// names, hidden and collapsed groups, custom and checked-only filters, header lookups that
// follow changes of the source) and the group proxy of two-level group tables.

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCategoryFilter.h"
#include "widget/itemview/BorvCheckedFilter.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvGroupProxyModel.h"
#include "widget/itemview/BorvItemRoles.h"

namespace {

// Builds small source models, runs them through a filter model and compares the rows that remain,
// written out as one string. For the flat lists Group() and Member() make the rows, Fill()
// arranges them as eight fixed rows, and Shown() turns the filtered model into text such as "A a1
// a2 B C c1". Row numbers in the tests refer to that arrangement, so a change to Fill() shifts
// them. The last test builds a two-level tree instead and uses Shown() for that too.
QStandardItem *Group(const QString &key, bool expanded, int category = 0)
{
    QStandardItem *item = MakeGroupItem(key, expanded);
    item->setText(key);
    item->setData(category, BORV_ROLE_GROUP_CATEGORY);
    return item;
}

// The group key links a member to its header. Categories of members and headers are kept under
// different roles, so a filter can tell the two apart.
QStandardItem *Member(const QString &name, const QString &group, int category = 0, bool checked = false)
{
    auto *item = new QStandardItem(name);
    SetGroupInfo(item, group);
    item->setData(category, BORV_ROLE_ITEM_CATEGORY);
    item->setData(checked, BORV_ROLE_CHECKED_FILTER);
    return item;
}

// Groups A (expanded: a1, a2), B (collapsed: b1, b2) and C (expanded: c1). a2 and group C are
// of category 1; b1 is checked.
void Fill(QStandardItemModel *model)
{
    model->appendRow(Group("A", true));
    model->appendRow(Member("a1", "A"));
    model->appendRow(Member("a2", "A", 1));
    model->appendRow(Group("B", false));
    model->appendRow(Member("b1", "B", 0, true));
    model->appendRow(Member("b2", "B"));
    model->appendRow(Group("C", true, 1));
    model->appendRow(Member("c1", "C"));
}

// Walks column 0 only and calls itself for rows with children, which it puts in brackets: a group
// with two items reads "Lobby(door 1 door 2)". Flat models come out as plain names separated by
// spaces.
QString Shown(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex cell = model.index(row, 0, parent);
        QString name = cell.data().toString();
        if (model.hasChildren(cell)) {
            name += QLatin1Char('(') + Shown(model, cell) + QLatin1Char(')');
        }
        names << name;
    }
    return names.join(QLatin1Char(' '));
}

// Selects the step that groupFilter() applies to the model; the values pass through the data table
// as ints.
enum Filter
{
    NO_FILTER,
    NAME_C,
    HIDE_A,
    CATEGORY_1,
    CHECKED_ONLY,
    EXPAND_B,
    CATEGORY_1_AND_CHECKED,
};

}  // namespace

class tst_GroupModels : public QObject
{
    Q_OBJECT
private slots:
    void groupFilter_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("shown");
        // B is collapsed, so b1 and b2 are missing although no filter rejects them.
        QTest::newRow("collapsed group keeps only its header") << int(NO_FILTER) << "A a1 a2 B C c1";
        QTest::newRow("group name") << int(NAME_C) << "C c1";
        QTest::newRow("hidden group") << int(HIDE_A) << "B C c1";
        // A header passes through a member of the category, a member through its header.
        QTest::newRow("category") << int(CATEGORY_1) << "A a2 C c1";
        // A collapsed group shows when a hidden member passes.
        QTest::newRow("checked only") << int(CHECKED_ONLY) << "B";
        QTest::newRow("expanded") << int(EXPAND_B) << "A a1 a2 B b1 b2 C c1";
        // The category filter lets A, a2, C and c1 through and the checked filter only b1 with its
        // header B. No row is in both sets, so nothing is left.
        QTest::newRow("every filter must pass") << int(CATEGORY_1_AND_CHECKED) << "";
    }
    void groupFilter()
    {
        QFETCH(int, filter);
        QFETCH(QString, shown);
        QStandardItemModel source;
        Fill(&source);
        BorvGroupFilterModel model;
        model.setSourceModel(&source);
        // The spy is connected before the switch, so whichever case runs has to announce its
        // change at least once.
        QSignalSpy invalidated(&model, &BorvGroupFilterModel::SigFilterInvalidated);
        auto category = QSharedPointer<BorvCategoryFilter>::create();
        category->SetCategoty(1);
        switch (Filter(filter)) {
            case NO_FILTER:
                model.RefreshFilterResult();
                break;
            case NAME_C:
                model.SetFilterGroup(QStringLiteral("C"));
                break;
            case HIDE_A:
                // Groups missing from the map stay visible: C is not named here and is still
                // shown.
                model.SetFilterGroup(QMap<QString, bool>{{"A", false}, {"B", true}});
                break;
            case CATEGORY_1:
                model.InsertFilter(category);
                break;
            case CHECKED_ONLY:
                model.InsertFilter(QSharedPointer<BorvCheckedFilter>::create());
                break;
            case EXPAND_B:
                model.SlotSetGroupExpand(QStringLiteral("B"), true);
                // Expanding through the filter model writes the flag to the header item in the
                // source, which is row 3 for B.
                QVERIFY(source.item(3)->data(GROUP_ROLE_EXPANDED).toBool());
                break;
            case CATEGORY_1_AND_CHECKED:
                model.InsertFilter(category);
                model.InsertFilter(QSharedPointer<BorvCheckedFilter>::create());
                break;
        }
        QVERIFY(invalidated.size() >= 1);
        QCOMPARE(Shown(model), shown);
    }

    void filtersComeAndGo()
    {
        QStandardItemModel source;
        Fill(&source);
        BorvGroupFilterModel model;
        model.setSourceModel(&source);
        auto category = QSharedPointer<BorvCategoryFilter>::create();
        category->SetCategoty(1);
        model.InsertFilter(category);
        // The hidden group and the category filter apply together: the category alone would leave
        // "A a2 C c1".
        model.SetFilterGroup(QMap<QString, bool>{{"C", false}});
        QCOMPARE(Shown(model), QStringLiteral("A a2"));
        // A member of category 0 inserted under C, which is of category 1, passes through C;
        // one inserted under B does not.
        source.insertRow(7, Member("c0", "C"));
        // c0 was put in at row 7, right after header C. This row goes in above it, after header B,
        // and moves c0 down to row 8.
        source.insertRow(4, Member("b0", "B"));
        model.SetFilterGroup(QMap<QString, bool>{{"C", true}});
        QCOMPARE(Shown(model), QStringLiteral("A a2 C c0 c1"));
        // b0 has to go first: that brings c0 back from row 8 to row 7, where the next line removes
        // it.
        source.removeRows(4, 1);
        source.removeRows(7, 1);
        model.SetFilterGroup(QMap<QString, bool>{{"C", false}});
        // The model shares this filter object, so changing the category needs no new insertion,
        // but the result has to be refreshed afterwards. a2 is of category 1 and still passes,
        // through its header A of category 0.
        category->SetCategoty(0);
        model.RefreshFilterResult();
        QCOMPARE(Shown(model), QStringLiteral("A a1 a2 B"));
        model.RemoveFilter(category);
        // Clearing drops the name filter and expands the hidden groups; they stay hidden.
        model.SetFilterGroup(QStringLiteral("B"));
        QCOMPARE(Shown(model), QStringLiteral("B"));
        // Collapses the hidden group C in the source, so that the expanded flag found after
        // clearing must have been set by ClearFilterGroup().
        source.item(6)->setData(false, GROUP_ROLE_EXPANDED);
        model.ClearFilterGroup();
        QCOMPARE(Shown(model), QStringLiteral("A a1 a2 B"));
        QVERIFY(source.item(6)->data(GROUP_ROLE_EXPANDED).toBool());
        model.SetFilterGroup(QMap<QString, bool>{{"C", true}});
        // B was collapsed but not hidden, so clearing did not expand it and its members are still
        // missing.
        QCOMPARE(Shown(model), QStringLiteral("A a1 a2 B C c1"));
    }

    // The members a collapsed group hides, as the check-all box must count them.
    void collapsedMembers()
    {
        QStandardItemModel source;
        Fill(&source);
        BorvGroupFilterModel model;
        model.setSourceModel(&source);
        // The arguments are row and column in the filtered model. Its row 3 is header B here,
        // after A, a1 and a2; the members come back as source indexes.
        QCOMPARE(model.GetShrinkedGrpMember(3, 0).size(), 2);
        QCOMPARE(model.GetShrinkedGrpMember(3, 0).at(1), source.index(5, 0));
        QVERIFY(model.GetShrinkedGrpMember(0, 0).isEmpty());  // expanded
        QVERIFY(model.GetShrinkedGrpMember(1, 0).isEmpty());  // a member
        model.InsertFilter(QSharedPointer<BorvCheckedFilter>::create());
        // With the checked filter only header B remains, now at filtered row 0. Of its two hidden
        // members just b1 at source row 4 passes, so b2 is left out.
        QCOMPARE(model.GetShrinkedGrpMember(0, 0), QList<QModelIndex>{source.index(4, 0)});
        // Five is the number of members in Fill(), its eight rows less three headers, although the
        // checked filter is active.
        QCOMPARE(model.GetRowCount(false, true), 5);
        QCOMPARE(model.GetRowCount(true, false), 1);
    }

    // Header lookups follow inserted rows, removed rows and renamed groups of the source.
    void headerLookupFollowsSource()
    {
        QStandardItemModel source;
        Fill(&source);
        BorvGroupFilterModel model;
        model.setSourceModel(&source);
        // Looking the header up before the source changes matters: a row remembered from this call
        // would be wrong after the inserts. The row returned is that of the source, hence 6 and
        // then 8 once two rows are added above.
        QCOMPARE(model.GetGroupIndex(QStringLiteral("C")).row(), 6);
        source.insertRow(0, Group("Z", false));
        source.insertRow(1, Member("z1", "Z"));
        QCOMPARE(model.GetGroupIndex(QStringLiteral("C")).row(), 8);
        QCOMPARE(Shown(model), QStringLiteral("Z A a1 a2 B C c1"));
        // Renames the group key only. The header's text remains "C", which is what Shown() prints,
        // and c1 still names group C.
        source.item(8)->setData(QStringLiteral("D"), GROUP_ROLE_VALUE);
        QVERIFY(!model.GetGroupIndex(QStringLiteral("C")).isValid());
        QCOMPARE(model.GetGroupIndex(QStringLiteral("D")).row(), 8);
        // Removing Z and z1 moves header B back from row 5 to row 3.
        source.removeRows(0, 2);
        QCOMPARE(model.GetGroupIndex(QStringLiteral("B")).row(), 3);
        model.SlotSetGroupExpand(QStringLiteral("A"), false);
        // c1's group C has no header any more: nothing collapses it.
        QCOMPARE(Shown(model), QStringLiteral("A B C c1"));
    }

    void groupProxy_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("checkedOnly");
        QTest::addColumn<QString>("shown");
        // The first column holds the name and the second the check state. A group appears only
        // while one of its items passes, so "gate" drops Lobby, and "window" drops both groups.
        QTest::newRow("everything") << "" << false << "Lobby(door 1 door 2) Yard(gate)";
        QTest::newRow("keyword keeps the groups of matching items") << "gate" << false << "Yard(gate)";
        // A partly checked item counts as checked, which keeps gate.
        QTest::newRow("checked only") << "" << true << "Lobby(door 2) Yard(gate)";
        QTest::newRow("checked and keyword") << "door" << true << "Lobby(door 2)";
        QTest::newRow("nothing") << "window" << false << "";
    }
    void groupProxy()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, checkedOnly);
        QFETCH(QString, shown);
        QStandardItemModel source;
        const QList<QPair<QString, QList<QPair<QString, Qt::CheckState>>>> groups{
            {"Lobby", {{"door 1", Qt::Unchecked}, {"door 2", Qt::Checked}}},
            {"Yard", {{"gate", Qt::PartiallyChecked}}},
        };
        for (const auto &group : groups) {
            auto *top = new QStandardItem(group.first);
            for (const auto &item : group.second) {
                auto *check = new QStandardItem();
                check->setData(item.second, Qt::CheckStateRole);
                // The check state goes into column 1, the column given to SetFilterChecked()
                // below, while the keyword is matched on column 0, the default of
                // QSortFilterProxyModel.
                top->appendRow({new QStandardItem(item.first), check});
            }
            // The empty second item gives the top level the same two columns as the rows below it.
            source.appendRow({top, new QStandardItem()});
        }
        BorvGroupProxyModel model;
        model.setSourceModel(&source);
        model.setFilterFixedString(keyword);
        model.SetFilterChecked(checkedOnly, 1);
        QCOMPARE(Shown(model), shown);
    }
};

QTEST_MAIN(tst_GroupModels)
#include "tst_GroupModels.moc"
