// The privilege edit form on small sections, offscreen: columns per class and section, row
// order, group expansion, icons and tooltips, filtering (mode, keyword, a fully granted master),
// server visibility, Data (with the objects the form cannot show carried through), IsDirty,
// the class switch; and its dependency rules: forcing and requirement inside a row, master and
// members, binding chains of advanced operations (also a bound operation above its binder),
// check-all over collapsed groups and hidden rows, server toggles. Cells are toggled as the
// check-box helper does (value flipped, then the toggle slot); one test clicks with the mouse.
#include <QSignalSpy>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QtMath>
#include <QStandardItemModel>
#include <QtTest>

#include "apps/privilege/AuthObject.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/privilege/PrivilegeFormDelegate.h"
#include "desktop/Privilege.h"
#include "tests/apps/support/PrivilegeFixture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/panel/BorvHintPanel.h"

using namespace Privilege;
using namespace PrivilegeFixture;

namespace {

// Turns a JSON array into the list FromData takes. A value that is not an array gives an empty
// list, as QVariant::toList does.
QVariantList List(const QString &json)
{
    return VTRYJson::ToQVariant(ParseJson(json)).toList();
}

// The rows the table shows: "[group]" for a group row, else the name followed by one digit per
// checkable column ("1" granted, "0" withdrawn), a locked cell followed by "*".
QStringList Shown(const PrivilegeEditForm &form)
{
    // Reads the proxy, so mode, keyword, server visibility and collapsed groups decide which rows
    // appear. For a spectator the camera Gate gives "Gate:11010": Live View, Playback and Audio
    // granted, Lens Control and Digital Output withdrawn.
    QStringList rows;
    const BorvGroupFilterModel *proxy = form.GetProxy();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex name = proxy->index(row, 0);
        if (IsGroupItem(name)) {
            rows.append(QStringLiteral("[%1]").arg(name.data().toString()));
            continue;
        }
        QString text = name.data().toString() + QLatin1Char(':');
        for (int column = 1; column < proxy->columnCount(); ++column) {
            const QModelIndex cell = proxy->index(row, column);
            // A cell with no value at all also reads as "0", so this text cannot tell unset from
            // withdrawn. Tests that need the difference compare the raw variants.
            text += cell.data().toBool() ? QLatin1Char('1') : QLatin1Char('0');
            if (cell.data(BORV_ROLE_CELL_DISABLED).toBool()) {
                text += QLatin1Char('*');
            }
        }
        rows.append(text);
    }
    return rows;
}

// The source row of an object; with a group id, of that group only.
int RowOf(const PrivilegeEditForm &form, int objId, int type, int groupId = -1)
{
    // Searches the source model, so rows hidden by the filter or a collapsed group are found too.
    // Ids repeat: each camera group has an all-cameras row with id 0 and type 2, and without a
    // group id the first one wins, which is the host's. Operation records carry no type and are
    // looked up with type -1.
    const QStandardItemModel *model = form.GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const AuthObject object(model->index(row, 0).data(PRIVILEGE_ROLE_RECORD));
        if (!IsGroupItem(model->index(row, 0)) && object.Id() == objId && object.Type() == type &&
            (groupId < 0 || object.GroupId() == groupId)) {
            return row;
        }
    }
    return -1;
}

// The cells of one object row of the source model, as Shown writes them.
QString Cells(const PrivilegeEditForm &form, int objId, int type, int groupId = -1)
{
    const int row = RowOf(form, objId, type, groupId);
    if (row < 0) {
        // A dash can match no expected cell text, so a missing row shows up as such in the failed
        // comparison.
        return QStringLiteral("-");
    }
    QString text;
    for (int column = 1; column < form.GetModel()->columnCount(); ++column) {
        const QModelIndex cell = form.GetModel()->index(row, column);
        text += cell.data().toBool() ? QLatin1Char('1') : QLatin1Char('0');
        if (cell.data(BORV_ROLE_CELL_DISABLED).toBool()) {
            text += QLatin1Char('*');
        }
    }
    return text;
}

// What the check-box helper does on a click: flip the value, then tell the form.
void Toggle(PrivilegeEditForm &form, int objId, int type, int column, int groupId = -1)
{
    const int row = RowOf(form, objId, type, groupId);
    // A failed check leaves this helper but not the calling test, which is marked as failed and
    // runs on with the cell untouched.
    QVERIFY(row >= 0);
    const QModelIndex cell = form.GetModel()->index(row, column);
    // A locked cell is refused here, so a test that toggles one by mistake fails instead of
    // reaching a state no click could produce.
    QVERIFY(!cell.data(BORV_ROLE_CELL_DISABLED).toBool());
    form.GetModel()->setData(cell, !cell.data().toBool());
    form.SlotUpdateOnManuallyToggled(cell);
}

// The records come in another order than the form shows: server 3 before the host, the camera
// group 4 before camera 12, and the host's all-cameras row last. Gate is the one object with
// granted fields; keys left out read as withdrawn.
const char kCameras[] =
    R"([{"objId":11,"type":0,"name":"Gate","groupId":3,"liveview":true,"playback":true,"audio":true,"status":1},)"
    R"({"objId":0,"type":2,"groupId":3},)"
    R"({"objId":4,"type":1,"name":"Outdoor","groupId":3},)"
    R"({"objId":12,"type":0,"name":"Yard","groupId":3,"deviceType":8,"status":7},)"
    R"({"objId":21,"type":0,"name":"Lobby","groupId":0,"deviceType":128,"status":1},)"
    R"({"objId":0,"type":2,"groupId":0}])";

// Group 14 comes before group 7 and operation 52 before 50 and 51, so a load has to sort them.
// Operations 6, 8 and 99 get no row for a manager and serve as the objects that must be carried
// through; 8 is the one with access withdrawn.
const char kOperations[] =
    R"([{"objId":52,"groupId":14,"access":true},{"objId":50,"groupId":14,"access":true},)"
    R"({"objId":51,"groupId":14,"access":true},{"objId":53,"groupId":14,"access":true},)"
    R"({"objId":54,"groupId":14,"access":true},{"objId":55,"groupId":14,"access":true},)"
    R"({"objId":56,"groupId":14,"access":true},{"objId":57,"groupId":14,"access":true},)"
    R"({"objId":0,"groupId":7,"access":true},{"objId":6,"groupId":7,"access":true},)"
    R"({"objId":8,"groupId":7,"access":false},{"objId":99,"groupId":7,"access":true}])";

}  // namespace

// Each test builds its own form, loads records with FromData, acts on it through Toggle, the
// header or the form's slots, and reads the result in up to three places: Shown for what the
// filter lets through, Cells for the source model, and Data for what would be stored.
class tst_PrivilegeEditForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
    }
    // Qt Test calls this before each test function and before each row of a data-driven one, so a
    // changed default does not reach the next case.
    void init() { SetDefaults(); }

    void columns_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("section");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("manager cameras") << 1 << 1 << QStringList{"Cameras", "Authorized"};
        QTest::newRow("spectator cameras") << 2 << 1
                                           << QStringList{"Cameras", "Live View", "Playback", "Lens Control", "Audio",
                                                          "Digital Output"};
        QTest::newRow("doors") << 1 << 3
                               << QStringList{"All doors", "Authorized", "Manual Lock", "Manual Unlock", "Manual Access"};
        QTest::newRow("spectator layouts") << 2 << 6 << QStringList{"Layouts", "Edit", "View"};
        QTest::newRow("servers") << 2 << 0 << QStringList{"Server", "Authorized"};
        // A class without columns for the section: the form is expected to have no header, no row
        // and no checkable column.
        QTest::newRow("class 0") << 0 << 1 << QStringList{};
    }
    void columns()
    {
        QFETCH(int, cls);
        QFETCH(int, section);
        QFETCH(QStringList, headers);
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION(section), PRIVILEGE_CLASS(cls));
        QStringList shown;
        for (int column = 0; column < form.GetModel()->columnCount(); ++column) {
            shown.append(form.GetModel()->headerData(column, Qt::Horizontal).toString());
        }
        QCOMPARE(shown, headers);
        // Column 0 holds the name and has no check box, so five spectator camera rights make six
        // headers. The lower bound of 0 covers the class with no headers, where the subtraction
        // gives -1.
        QCOMPARE(form.GetCheckableColumns().size(), qMax(0, headers.size() - 1));
        if (headers.isEmpty()) {
            // With no columns there is nowhere to show an object, yet all six records must come
            // back from Data, or saving would lose them.
            QCOMPARE(form.GetModel()->rowCount(), 0);
            QCOMPARE(form.Data().size(), List(kCameras).size());  // all carried through
        }
    }

    void rowOrderAndExpansion()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_MANAGER);
        // Group 0 (the host, expanded) first; server 3 starts collapsed.
        QCOMPARE(Shown(form), (QStringList{"[]", "All cameras:0", "Lobby:0", "[Lobby NVR]"}));
        form.SlotExpandAll();
        QCOMPARE(Shown(form), (QStringList{"[]", "All cameras:0", "Lobby:0", "[Lobby NVR]", "All cameras:0",
                                           "Gate:1", "Yard:0", "Outdoor:0"}));
        form.SlotCollapseAll();
        // Collapsing also folds the host's group, which a load leaves expanded.
        QCOMPARE(Shown(form), (QStringList{"[]", "[Lobby NVR]"}));
        // Data: the sorted order, group rows left out.
        QStringList ids;
        // Data is read while both groups are collapsed, which shows that it does not depend on
        // what is visible: all six objects are returned.
        for (const QVariant &object : form.Data()) {
            ids.append(QString::number(AuthObject(object).Id()));
        }
        // Within a group the all-cameras row comes first, then the cameras, then the camera group:
        // 4 stands after 11 and 12 in spite of its smaller id.
        QCOMPARE(ids, (QStringList{"0", "21", "0", "11", "12", "4"}));

        // Door, e-map and operation groups all start expanded; operations sort by number.
        form.FromData(List(kOperations), SECTION_ADVANCED, PRIVILEGE_CLASS_MANAGER);
        const QStringList ops = Shown(form);
        QCOMPARE(ops.first(), QStringLiteral("[Recording]"));
        QCOMPARE(ops.at(1), QStringLiteral("Manual recording:1"));
        QCOMPARE(ops.at(2), QStringLiteral("[Transactions]"));
        QCOMPARE(ops.at(3), QStringLiteral("View transactions:1"));
        // Eleven rows are two headings, operation 0 and the eight operations of group 14.
        // Operations 6, 8 and 99 have no row.
        QCOMPARE(ops.size(), 11);
    }

    void iconsAndTooltips()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        // Looks the row up at each call, since an index from before a load must not be used after
        // it.
        auto nameCell = [&form](int objId, int type) {
            return form.GetModel()->index(form.FindRow(objId, type), 0);
        };
        const QModelIndex yard = nameCell(12, OBJECT_TYPE_CAMERA);
        const QStringList yardTips = yard.data(BORV_ROLE_MULTI_TOOLTIP).toStringList();
        // The first entry belongs to the icon and the second to the name, so both must be there
        // before they are read by position.
        QCOMPARE(yardTips.size(), 2);
        QVERIFY2(yardTips.at(0).startsWith(QLatin1String("Panoramic Camera")), qPrintable(yardTips.at(0)));
        QVERIFY(yardTips.at(1).startsWith(QLatin1String("Yard")));
        QVERIFY(yardTips.at(1).size() > 4);  // the disabled camera's status text follows the name
        // The status words go into the tooltip alone; the cell text stays the bare name.
        QCOMPARE(yard.data(Qt::DisplayRole).toString(), QStringLiteral("Yard"));
        QVERIFY(!yard.data(Qt::DecorationRole).value<QPixmap>().isNull());
        // value(0) gives an empty string when the list is empty, so a missing tooltip fails the
        // comparison instead of stopping the program as at(0) could.
        QCOMPARE(nameCell(21, 0).data(BORV_ROLE_MULTI_TOOLTIP).toStringList().value(0), QStringLiteral("Intercom camera"));
        QCOMPARE(nameCell(4, 1).data(BORV_ROLE_MULTI_TOOLTIP).toStringList().value(0), QStringLiteral("Camera Group"));
        QVERIFY(!nameCell(4, 1).data(Qt::DecorationRole).value<QPixmap>().isNull());
        QCOMPARE(nameCell(11, 0).data(GROUP_ROLE_MEMBER_OF).toString(), QStringLiteral("3"));
        // The icon helpers are static and need just a record, so types that the camera section
        // does not hold can be checked without loading a form.
        QCOMPARE(PrivilegeEditForm::GetIconToolTip(AuthObject(PrivilegeFixture::Record(R"({"type":16})"))), QStringLiteral("Speaker group"));
        QVERIFY(PrivilegeEditForm::GetIconPath(AuthObject(PrivilegeFixture::Record(R"({"type":7,"status":3})")))
                    .contains(QLatin1String("io_module_disconnected")));
        QVERIFY(PrivilegeEditForm::GetIconPath(AuthObject(PrivilegeFixture::Record(R"({"type":15,"status":1})")))
                    .contains(QLatin1String("ipspeaker_disabled")));

        // Layouts have no icon: a plain tooltip of the name.
        form.FromData(List(R"([{"objId":1,"type":4,"name":"Lobby","groupId":0}])"), SECTION_LAYOUT,
                      PRIVILEGE_CLASS_SPECTATOR);
        // The index is taken anew because the load replaced the rows that the earlier indexes
        // pointed to.
        const QModelIndex layout = nameCell(1, OBJECT_TYPE_LAYOUT);
        QCOMPARE(layout.data(Qt::ToolTipRole).toString(), QStringLiteral("Lobby"));
        QVERIFY(!layout.data(BORV_ROLE_MULTI_TOOLTIP).isValid());
    }

    void nameCellsAmongOthers()
    {
        // Cameras of one server that differ in device type or status only, and an I/O module
        // sharing a status: each name cell shows what the object shows when loaded alone.
        const QStringList records{
            R"({"objId":1,"type":0,"name":"A","groupId":0,"deviceType":1,"status":1})",
            R"({"objId":2,"type":0,"name":"B","groupId":0,"deviceType":1,"status":3})",
            R"({"objId":3,"type":0,"name":"C","groupId":0,"deviceType":8,"status":1})",
            R"({"objId":4,"type":0,"name":"D","groupId":0,"deviceType":1,"status":7})",
            R"({"objId":5,"type":0,"name":"E","groupId":0,"deviceType":128,"status":3})",
            R"({"objId":6,"type":0,"name":"F","groupId":0,"deviceType":1,"status":1})",
        };
        auto load = [](PrivilegeEditForm &form, const QStringList &list) {
            form.FromData(List(QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']')),
                          SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        };
        PrivilegeEditForm all(FORM_MODE_EDIT, nullptr, 0);
        load(all, records);
        for (int i = 0; i < records.size(); ++i) {
            // A form holding a single record has no other row to take an icon or tooltip from, so
            // its cell is the reference. In the full form, a cell that wrongly took over those of
            // a similar camera would differ from it.
            PrivilegeEditForm alone(FORM_MODE_EDIT, nullptr, 0);
            load(alone, {records.at(i)});
            // Ids run from 1 in list order, so the record at position i has id i + 1.
            const QModelIndex expected = alone.GetModel()->index(alone.FindRow(i + 1, OBJECT_TYPE_CAMERA), 0);
            const QModelIndex actual = all.GetModel()->index(all.FindRow(i + 1, OBJECT_TYPE_CAMERA), 0);
            // Two invalid indexes would both give empty data and compare as equal, so a missing
            // row has to be caught first.
            QVERIFY(expected.isValid() && actual.isValid());
            QCOMPARE(actual.data(Qt::DisplayRole).toString(), expected.data(Qt::DisplayRole).toString());
            QCOMPARE(actual.data(BORV_ROLE_MULTI_TOOLTIP).toStringList(),
                     expected.data(BORV_ROLE_MULTI_TOOLTIP).toStringList());
            // Pixmaps have no comparison of their own; as images they are compared by content.
            QCOMPARE(actual.data(Qt::DecorationRole).value<QPixmap>().toImage(),
                     expected.data(Qt::DecorationRole).value<QPixmap>().toImage());
        }
        // Statuses differ in their words, not only in the icon.
        const auto tips = [&all](int id) {
            return all.GetModel()
                ->index(all.FindRow(id, OBJECT_TYPE_CAMERA), 0)
                .data(BORV_ROLE_MULTI_TOOLTIP)
                .toStringList();
        };
        // Cameras 1 and 2 share the device type and differ in status, 1 against 3, so their icon
        // tooltips must differ. Cameras 1 and 6 agree in both and share the words, while the name
        // part must still be the camera's own.
        QVERIFY(tips(1).value(0) != tips(2).value(0));
        QCOMPARE(tips(1).value(0), tips(6).value(0));
        QCOMPARE(tips(6).value(1).left(1), QStringLiteral("F"));
    }

    void filtering()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        form.SlotExpandAll();
        QCOMPARE(form.GetPageStack()->currentIndex(), 0);
        // Preview keeps the rows with something granted. That is Gate alone, so the host's group,
        // left without rows, loses its heading too.
        form.SlotFormMode(FORM_MODE_PREVIEW);
        QCOMPARE(Shown(form), (QStringList{"[Lobby NVR]", "Gate:11010"}));
        // The form is never shown in this test, so isVisible would be false for each child.
        // isVisibleTo tells whether the bar would appear together with the form.
        QVERIFY(form.GetButtonBar()->isVisibleTo(&form));
        form.SlotFormMode(FORM_MODE_EDIT);
        // The keyword matches inside the name without regard to case: "yA" finds "Yard". The
        // heading of server 3 stays because one of its members matches.
        form.SetFilterText(QStringLiteral("yA"));
        QCOMPARE(Shown(form), (QStringList{"[Lobby NVR]", "Yard:000*0*0*"}));
        form.SetFilterText(QStringLiteral("nothing"));
        // The page may change after the filter call has returned, so the page index is polled
        // rather than read once.
        QTRY_COMPARE(form.GetPageStack()->currentIndex(), 1);
        QCOMPARE(form.GetHintPanel()->GetText(), QStringLiteral("No authorized cameras."));
        form.SetFilterText(QString());
        QTRY_COMPARE(form.GetPageStack()->currentIndex(), 0);
        // View mode clears the keyword and hides the bar.
        form.SetFilterText(QStringLiteral("gate"));
        // The keyword must go together with the bar, or view mode would hide rows with no field
        // left to clear it in.
        form.SlotFormMode(FORM_MODE_VIEW);
        QCOMPARE(form.GetFilterText(), QString());
        QVERIFY(!form.GetButtonBar()->isVisibleTo(&form));
    }

    void emptySectionShowsHint()
    {
        // The one door has nothing granted, so preview filters it out and the table is empty
        // although the model is not.
        PrivilegeEditForm form(FORM_MODE_PREVIEW, nullptr, 0);
        form.FromData(List(R"([{"objId":1,"type":11,"name":"Back","groupId":0}])"), SECTION_DOOR,
                      PRIVILEGE_CLASS_MANAGER);
        QTRY_COMPARE(form.GetPageStack()->currentIndex(), 1);
        QCOMPARE(form.GetHintPanel()->GetText(), QStringLiteral("No authorized doors."));
        // The server section has no group rows: when every row passes again, the table returns.
        form.FromData(List(R"([{"objId":3,"type":9,"access":true},{"objId":5,"type":9,"access":true}])"),
                      SECTION_SERVER, PRIVILEGE_CLASS_MANAGER);
        form.SlotFormMode(FORM_MODE_EDIT);
        form.SetFilterText(QStringLiteral("nothing"));
        QTRY_COMPARE(form.GetPageStack()->currentIndex(), 1);
        // The server records carry no name; the text shown for ids 3 and 5 is what the keyword is
        // matched against. Both contain "NVR", so both rows return.
        form.SetFilterText(QStringLiteral("nvr"));
        QTRY_COMPARE(form.GetPageStack()->currentIndex(), 0);
        QCOMPARE(Shown(form), (QStringList{"Lobby NVR:1", "Warehouse NVR:1"}));
    }

    void emptyLoadBetweenLoads()
    {
        // A load of no objects leaves the proxy attached: the view still follows the new
        // section's columns, and the rows of a later load show as in a new form.
        PrivilegeEditForm fresh(FORM_MODE_EDIT, nullptr, 0);
        fresh.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        // The empty load also changes section and class, from six columns to five, so columns left
        // over from the cameras would show in the header count.
        form.FromData(QVariantList(), SECTION_DOOR, PRIVILEGE_CLASS_MANAGER);
        QCOMPARE(form.GetProxy()->rowCount(), 0);
        QCOMPARE(form.GetTable()->horizontalHeader()->count(), 5);
        QCOMPARE(form.GetProxy()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Manual Access"));
        QTRY_COMPARE(form.GetPageStack()->currentIndex(), 1);
        QCOMPARE(form.GetHintPanel()->GetText(), QStringLiteral("No authorized doors."));
        QVERIFY(form.Data().isEmpty());

        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        QTRY_COMPARE(form.GetPageStack()->currentIndex(), 0);
        // A form that went through the empty load must end like one that never did: same rows,
        // same data, same header state.
        QCOMPARE(Shown(form), Shown(fresh));
        QCOMPARE(form.Data(), fresh.Data());
        QCOMPARE(form.GetTable()->horizontalHeader()->count(), fresh.GetTable()->horizontalHeader()->count());
        // Starts at 1 because the name column has no check box in the header.
        for (int column = 1; column < fresh.GetModel()->columnCount(); ++column) {
            QCOMPARE(form.GetHeader()->IsSectionEnabled(column), fresh.GetHeader()->IsSectionEnabled(column));
            QCOMPARE(form.GetHeader()->IsSectionChecked(column), fresh.GetHeader()->IsSectionChecked(column));
        }
    }

    void serverVisibility()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_MANAGER);
        // Hiding a server takes its heading away as well as its members. Shown again, the group is
        // back as it was, collapsed, which makes the four rows below.
        form.SlotSetServerVisible(3, false);
        QCOMPARE(Shown(form), (QStringList{"[]", "All cameras:0", "Lobby:0"}));
        form.SlotSetServerVisible(3, true);
        QCOMPARE(Shown(form).size(), 4);
        form.FromData(List(kOperations), SECTION_ADVANCED, PRIVILEGE_CLASS_MANAGER);
        const QStringList before = Shown(form);
        // In this section the group id names a kind of operation and not a server, so hiding a
        // server must leave the rows alone.
        form.SlotSetServerVisible(0, false);
        QCOMPARE(Shown(form), before);
    }

    void dataCarriesUnknownObjects()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        QVariantList objects = List(kOperations);
        // A plain string is no object at all, yet the form must hand it back unchanged.
        objects.append(QStringLiteral("junk"));
        form.FromData(objects, SECTION_ADVANCED, PRIVILEGE_CLASS_MANAGER);
        const QList<QVariant> data = form.Data();
        // Thirteen entries go in and come out: nine operations with a row, then the four carried
        // ones.
        QCOMPARE(data.size(), objects.size());
        // Operations 6, 8, 99 and the entry that is no object come last, unchanged and in order.
        QCOMPARE(AuthObject(data.at(data.size() - 4)).Id(), 6);
        QCOMPARE(AuthObject(data.at(data.size() - 3)).Id(), 8);
        QVERIFY(!AuthObject(data.at(data.size() - 3)).Field(0));
        QCOMPARE(AuthObject(data.at(data.size() - 2)).Id(), 99);
        QCOMPARE(data.last().toString(), QStringLiteral("junk"));
        QCOMPARE(form.GetCarriedObjects().size(), 4);
        // Carried objects count on both sides of the comparison, so having them does not make an
        // untouched form dirty.
        QVERIFY(!form.IsDirty());
        // A nameless camera is carried through too.
        form.FromData(List(R"([{"objId":3,"type":0,"groupId":0,"liveview":true}])"), SECTION_CAMERA,
                      PRIVILEGE_CLASS_MANAGER);
        QCOMPARE(form.GetModel()->rowCount(), 0);
        QCOMPARE(form.Data().size(), 1);
        // The right stored in the record is still set, although no cell ever showed it.
        QVERIFY(AuthObject(form.Data().first()).Field(0));
        // An operation in the layout section would have a View cell it cannot store: carried.
        form.FromData(List(R"([{"objId":17,"groupId":0,"access":true},{"objId":1,"type":4,"name":"L","groupId":0}])"),
                      SECTION_LAYOUT, PRIVILEGE_CLASS_SPECTATOR);
        QCOMPARE(Shown(form), (QStringList{"[Live View]", "L:00"}));
        // Operation 17 was first in the input and is now last, because carried objects follow
        // those that have a row.
        QCOMPARE(AuthObject(form.Data().last()).Id(), 17);
        QVERIFY(!form.IsDirty());
        form.FromData(List(R"([{"objId":3,"type":0,"groupId":0,"liveview":true}])"), SECTION_CAMERA,
                      PRIVILEGE_CLASS_MANAGER);
        // Through a class switch as well.
        form.SetPrivilegeClass(PRIVILEGE_CLASS_SPECTATOR);
        // The switch rebuilds the table for the other class; an object that had no row before it
        // must not be dropped on the way.
        QCOMPARE(form.Data().size(), 1);
    }

    void dirtyAndCommit()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(R"([{"objId":1,"type":11,"name":"Back","groupId":0,"authorize":true}])"), SECTION_DOOR,
                      PRIVILEGE_CLASS_MANAGER);
        QVERIFY(!form.IsDirty());
        // Column 2 is Manual Lock, stored as field 1, since column numbers are one ahead of field
        // numbers. The door is authorized, so the cell is not locked.
        Toggle(form, 1, OBJECT_TYPE_DOOR, 2);
        QVERIFY(form.IsDirty());
        // Toggling back gives a clean form: IsDirty goes by the values, not by whether an edit
        // took place.
        Toggle(form, 1, OBJECT_TYPE_DOOR, 2);
        QVERIFY(!form.IsDirty());
        Toggle(form, 1, OBJECT_TYPE_DOOR, 2);
        // CommitChange makes the present values the new baseline and keeps them, so field 1 is
        // still granted in the data afterwards.
        form.CommitChange();
        QVERIFY(!form.IsDirty());
        QVERIFY(AuthObject(form.Data().first()).Field(1));
    }

    void classForcedValuesAreDirtyUntilCommit()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        // Operation 2 is granted for spectators whatever the record says.
        form.FromData(List(R"([{"objId":2,"groupId":7,"access":false}])"), SECTION_ADVANCED, PRIVILEGE_CLASS_SPECTATOR);
        // No cell was touched, but the loaded value already differs from the received one, and the
        // form must offer it for saving.
        QVERIFY(form.IsDirty());
        QVERIFY(AuthObject(form.Data().first()).Field(0));
        form.CommitChange();
        QVERIFY(!form.IsDirty());
    }

    void classSwitchKeepsFieldZero()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_MANAGER);
        QCOMPARE(form.GetModel()->columnCount(), 2);
        form.SetPrivilegeClass(PRIVILEGE_CLASS_SPECTATOR);
        QCOMPARE(form.GetModel()->columnCount(), 6);
        QCOMPARE(form.PrivilegeClass(), PRIVILEGE_CLASS_SPECTATOR);
        // The manager's single column and the spectator's Live View are both field 0. The other
        // rights of Gate had no column before the switch and come back from its record: Playback
        // and Audio are still granted.
        QCOMPARE(Cells(form, 11, OBJECT_TYPE_CAMERA), QStringLiteral("11010"));
        QCOMPARE(Cells(form, 21, OBJECT_TYPE_CAMERA), QStringLiteral("000*0*0*"));
    }

    void viewModeGetsButtonsLater()
    {
        PrivilegeEditForm form(FORM_MODE_VIEW, nullptr, 0);
        // View mode creates neither the mode menu nor the filter field, so asking for the filter
        // text must work without a field and give an empty string.
        QVERIFY(!form.GetModeMenu());
        QVERIFY(!form.GetFilterField());
        QCOMPARE(form.GetFilterText(), QString());
        form.SlotFormMode(FORM_MODE_EDIT);
        QVERIFY(form.GetModeMenu());
        QVERIFY(form.GetFilterField());
    }

    // ---- Rules ----

    void cameraRequirements()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        QCOMPARE(Cells(form, 11, OBJECT_TYPE_CAMERA), QStringLiteral("11010"));
        // Lens Control and Digital Output need Live View and are locked without it. Audio is
        // content with either Live View or Playback, so it stays granted.
        Toggle(form, 11, OBJECT_TYPE_CAMERA, 1);  // Live View withdrawn
        QCOMPARE(Cells(form, 11, OBJECT_TYPE_CAMERA), QStringLiteral("010*10*"));
        // With both gone, Audio loses its last support and is withdrawn and locked too.
        Toggle(form, 11, OBJECT_TYPE_CAMERA, 2);  // Playback withdrawn as well
        QCOMPARE(Cells(form, 11, OBJECT_TYPE_CAMERA), QStringLiteral("000*0*0*"));
        // Unlocking does not bring old values back: Audio was granted at the start and now reads
        // "0", although Live View alone is enough to allow it.
        Toggle(form, 11, OBJECT_TYPE_CAMERA, 1);  // Live View again: unlocked, not granted
        QCOMPARE(Cells(form, 11, OBJECT_TYPE_CAMERA), QStringLiteral("10000"));
    }

    void forcingAndLoadedLocks()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(R"([{"objId":1,"type":3,"name":"Floor","groupId":0}])"), SECTION_EMAP,
                      PRIVILEGE_CLASS_SPECTATOR);
        Toggle(form, 1, OBJECT_TYPE_EMAP, 1);  // Edit forces View
        QCOMPARE(Cells(form, 1, OBJECT_TYPE_EMAP), QStringLiteral("11*"));
        // With Edit withdrawn, View is free again but keeps the value that was forced on it, hence
        // "01" and not "00".
        Toggle(form, 1, OBJECT_TYPE_EMAP, 1);
        QCOMPARE(Cells(form, 1, OBJECT_TYPE_EMAP), QStringLiteral("01"));
        // A door without Authorized: the manual columns are withdrawn and locked at load.
        form.FromData(List(R"([{"objId":1,"type":11,"name":"Back","groupId":0,"manualLock":true,"manualAccess":true}])"),
                      SECTION_DOOR, PRIVILEGE_CLASS_MANAGER);
        // The record grants Manual Lock and Manual Access, but without Authorized neither may
        // stand, so the load already clears them.
        QCOMPARE(Cells(form, 1, OBJECT_TYPE_DOOR), QStringLiteral("00*0*0*"));
        // Manager cameras: one column, no rule.
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_MANAGER);
        Toggle(form, 11, OBJECT_TYPE_CAMERA, 1);
        QCOMPARE(Cells(form, 11, OBJECT_TYPE_CAMERA), QStringLiteral("0"));
    }

    void loadRulesAsOnTheModel_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("type");
        QTest::newRow("spectator cameras") << int(SECTION_CAMERA) << int(PRIVILEGE_CLASS_SPECTATOR) << 0;
        QTest::newRow("manager cameras") << int(SECTION_CAMERA) << int(PRIVILEGE_CLASS_MANAGER) << 0;
        QTest::newRow("manager doors") << int(SECTION_DOOR) << int(PRIVILEGE_CLASS_MANAGER) << 11;
        QTest::newRow("spectator doors") << int(SECTION_DOOR) << int(PRIVILEGE_CLASS_SPECTATOR) << 11;
        QTest::newRow("spectator maps") << int(SECTION_EMAP) << int(PRIVILEGE_CLASS_SPECTATOR) << 3;
        QTest::newRow("spectator layouts") << int(SECTION_LAYOUT) << int(PRIVILEGE_CLASS_SPECTATOR) << 4;
        QTest::newRow("manager servers") << int(SECTION_SERVER) << int(PRIVILEGE_CLASS_MANAGER) << 9;
    }
    void loadRulesAsOnTheModel()
    {
        // The column rules a load runs on each row as it is made leave every cell (value, lock
        // and whether a lock is set at all) as the rules run over the model's cells do, for
        // every combination of stored fields.
        QFETCH(int, section);
        QFETCH(int, cls);
        QFETCH(int, type);
        const QStringList keys = SectionTableColumnJsonKeys.value(SECTION(section));
        QVariantList objects;
        // Each object stands for one combination of fields. With three keys there would be 8
        // objects, and bits 5, binary 101, would set the first and third key on the object with id
        // 6. Ids start at 1, as 0 is the id of the rows that stand for a whole group.
        for (int bits = 0; bits < (1 << keys.size()); ++bits) {
            QVariantMap object{{"objId", bits + 1},
                               {"type", type},
                               {"name", QStringLiteral("N%1").arg(bits)},
                               {"groupId", 0}};
            for (int k = 0; k < keys.size(); ++k) {
                object.insert(keys.at(k), bool(bits & (1 << k)));
            }
            objects.append(object);
        }
        PrivilegeEditForm loaded(FORM_MODE_EDIT, nullptr, 0);
        loaded.FromData(objects, SECTION(section), PRIVILEGE_CLASS(cls));
        PrivilegeEditForm onModel(FORM_MODE_EDIT, nullptr, 0);
        onModel.FromData(objects, SECTION(section), PRIVILEGE_CLASS(cls));
        // Back to the received cells, then the rules over the model.
        QStandardItemModel *model = onModel.GetModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Group rows carry no rights, so there is no cell to set back.
            if (IsGroupItem(model->index(row, 0))) {
                continue;
            }
            AuthObject object(model->index(row, 0).data(PRIVILEGE_ROLE_RECORD));
            // The class may change stored values before the column rules see them, so the same
            // step has to come first here.
            object.ChangeForPrivilegeClass(PRIVILEGE_CLASS(cls));
            for (int column : onModel.GetCheckableColumns()) {
                model->setData(model->index(row, column), object.Field(column - 1), Qt::DisplayRole);
                // An invalid variant removes the lock entry, where false would leave one set. The
                // comparison below looks at raw variants and would report the difference.
                model->setData(model->index(row, column), QVariant(), BORV_ROLE_CELL_DISABLED);
            }
        }
        // Runs the same two rule sets as the load, this time over the cells of the finished model.
        onModel.SetColumnDependencies(ColumnDependencyForcing.value(SECTION(section)),
                                      ColumnDependencyRequired.value(SECTION(section)));
        QCOMPARE(loaded.GetModel()->rowCount(), model->rowCount());
        // Guards against an empty success: had the objects been carried through instead of getting
        // rows, the loops below would compare nothing.
        QVERIFY(model->rowCount() > (1 << keys.size()) - 1);
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex made = loaded.GetModel()->index(row, column);
                const QModelIndex ruled = model->index(row, column);
                QCOMPARE(made.data(Qt::DisplayRole), ruled.data(Qt::DisplayRole));
                QCOMPARE(made.data(BORV_ROLE_CELL_DISABLED), ruled.data(BORV_ROLE_CELL_DISABLED));
            }
        }
        QCOMPARE(loaded.Data(), onModel.Data());
        QCOMPARE(loaded.IsDirty(), onModel.IsDirty());
    }

    void masterAndMembers()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        form.SlotExpandAll();
        form.SetFilterText(QStringLiteral("all"));  // the members are hidden by the keyword
        // The group id is needed because the host has an all-cameras row of the same id and type,
        // which would be found first.
        Toggle(form, 0, OBJECT_TYPE_ALL_CAMERAS, 2, 3);
        const int master3 = form.GetMasterRow(3, OBJECT_TYPE_CAMERA);
        QVERIFY(master3 >= 0);
        QVERIFY(form.GetModel()->index(master3, 2).data().toBool());
        // Every unlocked camera of that group (not of the host) took Playback; the camera group
        // has no master.
        QCOMPARE(Cells(form, 11, OBJECT_TYPE_CAMERA), QStringLiteral("11010"));
        // Yard gets Playback, which unlocks Audio without granting it. Lens Control and Digital
        // Output stay locked because they need Live View.
        QCOMPARE(Cells(form, 12, OBJECT_TYPE_CAMERA), QStringLiteral("010*00*"));  // Audio rests on Playback
        QCOMPARE(Cells(form, 4, OBJECT_TYPE_CAMERA_GROUP), QStringLiteral("000*0*0*"));
        QCOMPARE(Cells(form, 21, OBJECT_TYPE_CAMERA), QStringLiteral("000*0*0*"));
        // Withdrawn from one member: withdrawn from the master.
        form.SetFilterText(QString());
        Toggle(form, 12, OBJECT_TYPE_CAMERA, 2);
        // The master stands for the whole group, so it cannot stay granted once a single member
        // lacks the right.
        QVERIFY(!form.GetModel()->index(master3, 2).data().toBool());
        // Granted to every member: the master stays withdrawn.
        Toggle(form, 12, OBJECT_TYPE_CAMERA, 2);
        // Going up, a withdrawal reaches the master but a grant does not: even with Playback on
        // both cameras again, it takes a click on the master itself to grant it.
        QVERIFY(!form.GetModel()->index(master3, 2).data().toBool());
    }

    void fullyGrantedMasterHidesMembers()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_MANAGER);
        // Without a group id the first match is taken, and the host's group sorts first.
        Toggle(form, 0, OBJECT_TYPE_ALL_CAMERAS, 1);  // the host's all-cameras row
        QCOMPARE(Shown(form), (QStringList{"[]", "All cameras:1", "[Lobby NVR]"}));
        // The camera is hidden, not left out: its own cell in the source model has been granted
        // along with the master.
        QVERIFY(form.GetModel()->index(form.FindRow(21, 0), 1).data().toBool());
        Toggle(form, 0, OBJECT_TYPE_ALL_CAMERAS, 1);
        // Withdrawing the master reaches the member as well, so Lobby returns as "0" and not with
        // the value it had while hidden.
        QCOMPARE(Shown(form), (QStringList{"[]", "All cameras:0", "Lobby:0", "[Lobby NVR]"}));
    }

    void bindingChains()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kOperations), SECTION_ADVANCED, PRIVILEGE_CLASS_MANAGER);
        // The name is greyed through a role on column 0, apart from the lock on the check-box
        // cell, so both have to be checked.
        auto greyed = [&form](int op) {
            return form.GetModel()->index(form.FindRow(op, -1), 0).data(PRIVILEGE_ROLE_NAME_DISABLED).toBool();
        };
        // Operations 51 and 53 to 57 are bound to 50, and 52 is bound to 51. One withdrawal
        // therefore has to run down two steps to reach 52.
        Toggle(form, 50, -1, 1);
        for (int op : {51, 52, 53, 54, 55, 56, 57}) {
            QCOMPARE(Cells(form, op, -1), QStringLiteral("0*"));
            QVERIFY(greyed(op));
        }
        // Granting 50 unlocks those bound to it but grants none of them. Because 51 is still
        // withdrawn, 52 stays locked.
        Toggle(form, 50, -1, 1);
        for (int op : {51, 53, 54, 55, 56, 57}) {
            QCOMPARE(Cells(form, op, -1), QStringLiteral("0"));
            QVERIFY(!greyed(op));
        }
        QCOMPARE(Cells(form, 52, -1), QStringLiteral("0*"));  // until 51 is granted
        Toggle(form, 51, -1, 1);
        QCOMPARE(Cells(form, 52, -1), QStringLiteral("0"));
        // A check-all click grants the whole chain.
        Toggle(form, 50, -1, 1);
        // When the call starts, 51 to 57 are all locked. Setting just the cells open at that
        // moment would stop at 50, so each grant has to unlock the next link within the same call.
        form.GetHeader()->CheckAll(form.GetProxy(), 1, true);
        for (int op : {0, 50, 51, 52, 53, 54, 55, 56, 57}) {
            QCOMPARE(Cells(form, op, -1), QStringLiteral("1"));
        }
    }

    void columnsShowTitlesAndNamesWhole_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("records");
        QTest::newRow("manager doors")
            << 1 << 3
            << R"([{"objId":0,"type":12,"groupId":0,"authorize":true},{"objId":5,"type":11,"name":"Storage room",)"
               R"("groupId":0},{"objId":0,"type":12,"groupId":1,"authorize":true}])";
        QTest::newRow("spectator cameras") << 2 << 1 << QString::fromLatin1(kCameras);
    }
    // In a window as narrow as the user wizard's read-only page, each column shows its title and
    // each name whole: the form asks for the room they need, and the table fits its viewport.
    void columnsShowTitlesAndNamesWhole()
    {
        QFETCH(int, cls);
        QFETCH(int, section);
        QFETCH(QString, records);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The window is the parent and destroys the form, so the pointer needs no delete.
        auto *form = new PrivilegeEditForm(FORM_MODE_VIEW, &window, 0);
        layout->addWidget(form);
        form->FromData(List(records), SECTION(section), PRIVILEGE_CLASS(cls));
        // Without margins the form gets the full 500 pixels, so the widths below are tested
        // against a known room.
        layout->setContentsMargins(0, 0, 0, 0);
        window.resize(500, 450);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Pending layout requests are delivered before measuring; otherwise the columns could
        // still have the widths from before the window was shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        BorvTable *table = form->GetTable();
        const QAbstractItemModel *model = table->model();
        const QFontMetrics headerMetrics(table->horizontalHeader()->font());
        const QFontMetrics cellMetrics(table->font());
        int total = 0;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            // The name column has no check box, so its title is measured as text plus a margin of
            // 10. For the others the header itself says how much room a title takes.
            int need = column == 0 ? headerMetrics.horizontalAdvance(title) + 10 : form->GetHeader()->TitleWidth(title);
            // The condition on the column makes this loop run for names alone; a check-box column
            // is measured by its title.
            for (int row = 0; column == 0 && row < model->rowCount(); ++row) {
                const QModelIndex name = model->index(row, 0);
                if (IsGroupItem(name)) {
                    continue;
                }
                const QPixmap icon = name.data(Qt::DecorationRole).value<QPixmap>();
                // A pixmap counts its width in device pixels, while the table works in logical
                // ones: an icon 32 wide at ratio 2 takes 16, plus the gap before the name.
                // Rounding up avoids asking for a fraction too little.
                const int iconWidth =
                    icon.isNull() ? 0 : qCeil(icon.width() / icon.devicePixelRatioF()) + PrivilegeFormDelegate::kIconGap;
                need = qMax(need, PrivilegeFormDelegate::kNameIndent + iconWidth +
                                      cellMetrics.horizontalAdvance(name.data().toString()));
            }
            QVERIFY2(table->columnWidth(column) >= need,
                     qPrintable(QStringLiteral("column \"%1\" %2 wide, needs %3")
                                    .arg(title)
                                    .arg(table->columnWidth(column))
                                    .arg(need)));
            total += table->columnWidth(column);
        }
        // The opposite bound to the check above: columns wide enough for their text must still fit
        // side by side without scrolling.
        QVERIFY2(total <= table->viewport()->width(),
                 qPrintable(QStringLiteral("%1 of %2").arg(total).arg(table->viewport()->width())));
    }

    void headerFollowsTheLoadedRows()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kOperations), SECTION_ADVANCED, PRIVILEGE_CLASS_MANAGER);
        QTRY_VERIFY(form.GetHeader()->IsSectionEnabled(1));
        // The header counts the rows that exist. Operation 8 is withdrawn in the data but has no
        // row, so it does not keep the header from being checked.
        QVERIFY(form.GetHeader()->IsSectionChecked(1));
        // One withdrawn row is enough to uncheck the header.
        Toggle(form, 0, -1, 1);
        QTRY_VERIFY(!form.GetHeader()->IsSectionChecked(1));
    }

    void boundOperationAboveItsBinder()
    {
        // 52 sorts above its binder 51 when it comes in a group of a smaller id: still bound.
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(R"([{"objId":51,"groupId":14,"access":false},{"objId":52,"groupId":2,"access":true}])"),
                      SECTION_ADVANCED, PRIVILEGE_CLASS_MANAGER);
        // Confirms the order this case rests on: group 2 sorts before group 14. Without it the
        // checks below would prove nothing about a binder further down.
        QVERIFY(form.FindRow(52, -1) < form.FindRow(51, -1));
        // The record grants 52, but its binder 51 is withdrawn. The load must apply the binding
        // although the row of 51 comes later.
        QCOMPARE(Cells(form, 52, -1), QStringLiteral("0*"));
        Toggle(form, 51, -1, 1);
        // Unlocked and still withdrawn: the grant the record came with is not restored.
        QCOMPARE(Cells(form, 52, -1), QStringLiteral("0"));
    }

    void checkAllOverCollapsedAndHiddenRows()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        // Server 3 is collapsed: its unlocked members are set too, and the forcing rules run.
        form.GetHeader()->CheckAll(form.GetProxy(), 1, true);
        // Granting Live View unlocks the three cells that were locked, and grants none of them.
        QCOMPARE(Cells(form, 12, OBJECT_TYPE_CAMERA), QStringLiteral("10000"));
        QCOMPARE(Cells(form, 21, OBJECT_TYPE_CAMERA), QStringLiteral("10000"));
        // A row hidden by the keyword is not set, and follows no rule of a visited row.
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        form.SlotExpandAll();
        form.SetFilterText(QStringLiteral("yard"));
        // The call works on the proxy's rows, so the keyword limits it to Yard. Lobby keeps its
        // locks, which shows that the rules did not run on it either.
        form.GetHeader()->CheckAll(form.GetProxy(), 1, true);
        QCOMPARE(Cells(form, 12, OBJECT_TYPE_CAMERA), QStringLiteral("10000"));
        QCOMPARE(Cells(form, 21, OBJECT_TYPE_CAMERA), QStringLiteral("000*0*0*"));
    }

    void serverToggles()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.FromData(List(R"([{"objId":0,"type":10,"access":true},{"objId":3,"type":9,"access":true},)"
                           R"({"objId":5,"type":9,"access":true}])"),
                      SECTION_SERVER, PRIVILEGE_CLASS_MANAGER);
        // The spy is set up after the load, so it counts the signals of the toggles alone.
        QSignalSpy spy(&form, &PrivilegeEditForm::SigServerToggled);
        Toggle(form, 5, OBJECT_TYPE_SERVER, 1);
        // Withdrawing server 5 also withdraws the all-servers row, but that row sends no signal of
        // its own.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 5);
        QCOMPARE(spy.at(0).at(1).toBool(), false);
        spy.clear();
        Toggle(form, 0, OBJECT_TYPE_ALL_SERVERS, 1);  // already withdrawn by server 5: grant
        // Granting all servers reports each of them in row order, including server 3, which had
        // been granted all along. A receiver must accept a signal that repeats the state it knows.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 3);
        QCOMPARE(spy.at(1).at(0).toInt(), 5);
        QCOMPARE(spy.at(1).at(1).toBool(), true);
        QCOMPARE(Cells(form, 5, OBJECT_TYPE_SERVER), QStringLiteral("1"));
    }

    void mouseClicks()
    {
        PrivilegeEditForm form(FORM_MODE_EDIT, nullptr, 0);
        form.resize(800, 400);
        form.FromData(List(kCameras), SECTION_CAMERA, PRIVILEGE_CLASS_SPECTATOR);
        form.show();
        // Cell rectangles are meaningful once the form is shown and laid out, so the clicks wait
        // for that.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        BorvTable *table = form.GetTable();
        auto click = [table](int proxyRow, int column) {
            // visualRect answers in viewport coordinates, so the click is sent to the viewport and
            // not to the table. The rectangle is fetched at each click because rows may have moved
            // since the last one.
            const QRect rect = table->visualRect(table->model()->index(proxyRow, column));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        };
        // Row 2 is "Lobby" of the host; its Lens Control cell is locked.
        QCOMPARE(Shown(form).at(2), QStringLiteral("Lobby:000*0*0*"));
        // A click on a locked cell must change neither that cell nor its neighbours.
        click(2, 3);
        QCOMPARE(Cells(form, 21, OBJECT_TYPE_CAMERA), QStringLiteral("000*0*0*"));
        click(2, 1);
        QCOMPARE(Cells(form, 21, OBJECT_TYPE_CAMERA), QStringLiteral("10000"));
        // In disabled mode the Live View cell ignores the click although it carries no lock of its
        // own, so the row stays at "10000".
        form.SetDisabledMode(true);
        click(2, 1);
        QCOMPARE(Cells(form, 21, OBJECT_TYPE_CAMERA), QStringLiteral("10000"));
        form.SetDisabledMode(false);
        // Going through preview and back refilters the rows. Afterwards row 2 must be Lobby again
        // and accept clicks, as the next one shows by withdrawing Live View, which locks the three
        // dependent cells again.
        form.SlotFormMode(FORM_MODE_PREVIEW);
        form.SlotFormMode(FORM_MODE_EDIT);
        click(2, 1);
        QCOMPARE(Cells(form, 21, OBJECT_TYPE_CAMERA), QStringLiteral("000*0*0*"));
    }
};

QTEST_MAIN(tst_PrivilegeEditForm)
#include "tst_PrivilegeEditForm.moc"
