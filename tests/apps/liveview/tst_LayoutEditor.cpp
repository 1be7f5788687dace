// The layout editor's rules without a server: the list's order with the pinned automatic layout
// in every sort, the add and delete buttons per app type and right, parsing with the sequence
// clean-up, the layout selected after a list load, the form's legality and dirty tests, its save
// JSON per app type and name mode, the type buttons per app type and archive mode, the edit
// masks and hints per right, an interval the form does not offer, the delete and press rules,
// change detection of the owner's layout and the desktop shortcuts of selected rows.
#include <QtTest>

#include <QAbstractScrollArea>
#include <QRadioButton>
#include <QStandardItemModel>

#include <algorithm>
#include <memory>

#include "apps/liveview/layouteditor/BaseLayoutEditor.h"
#include "apps/liveview/layouteditor/CustomizeLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutBtnInfo.h"
#include "apps/liveview/layouteditor/LayoutCustomShortcutCreator.h"
#include "apps/liveview/layouteditor/LayoutDisplayBaseWidget.h"
#include "apps/liveview/layouteditor/LayoutEditorLayoutPanel.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutListProxyModel.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSortInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutUtils.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "webapi/BorvWebApiCallback.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::ParseJsonOk;

namespace {

// Rights of the signed-in user: the user class and whether operations 25 (edit layouts) and 26
// (add and delete layouts) are allowed.
void SetRights(int userPriv, bool edit, bool add)
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(userPriv);
    // One character per operation, all '0' and so allowed; the two that the tests vary are set
    // below.
    QString flags(67, QLatin1Char('0'));
    // The flags deny: '1' takes the right away. SetRights(2, false, true) leaves '1' at 25 and '0'
    // at 26.
    flags[25] = edit ? QLatin1Char('0') : QLatin1Char('1');
    flags[26] = add ? QLatin1Char('0') : QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
}

// An editor whose full load is the list the test hands it; saves and deletes are recorded.
class TestEditor : public BaseLayoutEditor
{
public:
    explicit TestEditor(LAYOUT_APP_TYPE app = LAYOUT_APP_LIVEVIEW) : BaseLayoutEditor(app, nullptr) {}

    // Counts the request and loads nothing; the test supplies the list through Open() or
    // LoadLayoutListByJson().
    void LoadLayout(bool) override { ++loads; }
    // Keeps the JSON that would be sent and does not call the callback, so an editor that saves
    // stays in its "Saving..." state, which saveRefusals() relies on.
    void DoSaveLayout(QSharedPointer<BorvWebApiCallback>) override
    {
        saved = Json::Value(Json::objectValue);
        GetLayoutForm()->GetJsonData(saved, false);
        ++saves;
    }
    // Records the ids in the order given and removes nothing, so the editor's list is still
    // complete afterwards.
    void DoDeleteLayout(const std::list<int> &ids, QSharedPointer<BorvWebApiCallback>) override
    {
        deleted = QList<int>(ids.begin(), ids.end());
    }

    // The end of a full load whose list is layouts; preselect is the owner's layout.
    void Open(const Json::Value &layouts, int preselect)
    {
        GetLayoutForm()->UpdateEmapList(false);
        // Has to be set before the list is loaded, because the load itself chooses the layout to
        // select.
        SetInitSelectLayoutId(preselect);
        SetLoadDataFlags(LOAD_FLAG_LAYOUT_LIST);
        LoadLayoutListByJson(layouts);
        // The state that IsCurLayoutChanged() compares with after a later reload; without it
        // layoutChanged() would have nothing to start from.
        SaveCurLayoutSnapshot();
    }
    using BaseLayoutEditor::GenLayoutList;
    using BaseLayoutEditor::SaveCurLayoutSnapshot;
    using BaseLayoutEditor::SetSortInfo;

    int loads = 0;
    int saves = 0;
    Json::Value saved;
    QList<int> deleted;
};

// id, name, type; "auto" first as the server sends it.
const char *const kList = R"([
    {"id": 0, "name": "auto", "type": 4, "privilege": 3,
     "Channels": [{"itemType": 0, "location": 0, "idOnHost": 1, "id": 1, "crvId": 0, "name": "Lobby"}]},
    {"id": 11, "name": "Lobby", "type": 4, "isDefault": 1, "privilege": 3, "camGrpId": -1,
     "Channels": [{"itemType": 0, "location": 0, "idOnHost": 1, "id": 1, "crvId": 0, "name": "Lobby"},
                  {"itemType": 0, "location": 1, "idOnHost": 2, "id": 2, "crvId": 0, "name": "Parking"}]},
    {"id": 7, "name": "Tour", "type": 0, "interval": 15, "privilege": 3, "camGrpId": -1,
     "Channels": [{"itemType": 6, "idOnHost": 11, "id": 11, "location": 0},
                  {"itemType": 6, "idOnHost": 12, "id": 12, "location": 1}]},
    {"id": 12, "name": "Nine", "type": 9, "privilege": 0, "camGrpId": -1, "customPosList": [[0,0,2,2],[2,0,1,1]]},
    {"id": 13, "name": "Group", "type": 1, "camGrpId": 1, "privilege": 3},
    {"id": 14, "name": "Alert", "type": -3, "interval": 40, "privilege": 3, "camGrpId": -1,
     "Channels": [{"itemType": 6, "idOnHost": 11, "id": 11, "location": 0}]}
])";

// The row in the sorted view, not the position in the layout list. SelectRows() expects the same
// kind of row.
int RowOfId(const BaseLayoutEditor &editor, int id)
{
    return editor.GetLayoutPanel()->GetItem(QVariant(id), BORV_SORT_ROLE_ID).row();
}

// Replaces the selection by the given rows of the view's model, one select call per row in the
// order given, which deleteRules() relies on. An empty list just clears it.
void SelectRows(BorvAddDelGridPanel *panel, const QList<int> &rows)
{
    QItemSelectionModel *selection = panel->GetListView()->selectionModel();
    selection->clearSelection();
    for (int row : rows) {
        selection->select(panel->GetListView()->model()->index(row, 0), QItemSelectionModel::Select);
    }
}

// A camera element whose camId equals its itemId. jsonData() sets another camId afterwards to tell
// the two apart in the output.
LayoutInfo::ChannelElement Camera(int id, int location, const QString &name)
{
    LayoutInfo::ChannelElement e;
    e.itemType = LAYOUT_ITEM_CAMERA;
    e.itemId = id;
    e.camId = id;
    e.location = location;
    e.name = name;
    return e;
}

// Every member of two layouts, channels with the members their equality leaves out.
bool SameLayout(const LayoutInfo &a, const LayoutInfo &b)
{
    // Compared first, since the loop below reads both lists by the same index.
    if (a.channels.size() != b.channels.size()) {
        return false;
    }
    for (int i = 0; i < a.channels.size(); ++i) {
        const LayoutInfo::ChannelElement &x = a.channels.at(i);
        const LayoutInfo::ChannelElement &y = b.channels.at(i);
        // The element's own comparison does not cover the members named after it, so two elements
        // that differ only in status would pass as equal without them. Of the member lists just
        // the sizes are compared.
        if (x != y || x.camId != y.camId || x.jsonServerId != y.jsonServerId || x.mountId != y.mountId ||
            x.status != y.status || x.deviceType != y.deviceType || x.regionName != y.regionName ||
            x.members.size() != y.members.size()) {
            return false;
        }
    }
    return a.type == b.type && a.name == b.name && a.customRects == b.customRects &&
           a.isDefault == b.isDefault && a.isFixAspectRatio == b.isFixAspectRatio && a.id == b.id &&
           a.camGrpId == b.camGrpId && a.channelCount == b.channelCount && a.emapId == b.emapId &&
           a.interval == b.interval && a.privilege == b.privilege;
}

// One step of a sequence: an element that refers to a layout by its id instead of to a camera.
LayoutInfo::ChannelElement Entry(int layoutId)
{
    LayoutInfo::ChannelElement e;
    e.itemType = LAYOUT_ITEM_LAYOUT;
    e.itemId = layoutId;
    e.name = QStringLiteral("Layout %1").arg(layoutId);
    return e;
}

}  // namespace

// The dialog and the app window are made once and serve all tests; each test makes its own editor
// or form. init() rebuilds the store before every test and data row, so the groups, e-maps and
// rights named there are what a test starts from unless it changes them.
class TestLayoutEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listOrder_data();
    void listOrder();
    void equalNamesOrder_data();
    void equalNamesOrder();
    void panelButtons_data();
    void panelButtons();
    void editorButtons_data();
    void editorButtons();
    void parsing_data();
    void parsing();
    void sequenceCleanUp();
    void selection_data();
    void selection();
    void dirty_data();
    void dirty();
    void legality_data();
    void legality();
    void jsonData_data();
    void jsonData();
    void typeButtons_data();
    void typeButtons();
    void partsMadeWhenFirstShown_data();
    void partsMadeWhenFirstShown();
    void editMask_data();
    void editMask();
    void intervalNotOffered();
    void deleteRules();
    void pressRules();
    void saveRefusals();
    void layoutChanged_data();
    void layoutChanged();
    void shortcuts();
    void listRows_data();
    void listRows();
    void completedLayoutReadAlone_data();
    void completedLayoutReadAlone();
    void handedOverList_data();
    void handedOverList();
    void narrowDesktop_data();
    void narrowDesktop();

private:
    // Shows the editor modal over an app window, as its owner does.
    void ShowOver(BaseLayoutEditor &editor);

    std::unique_ptr<FakeMainDialog> m_dialog;
    std::unique_ptr<BorvAppWindow> m_app;
};

void TestLayoutEditor::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
    // One desktop of 1600 x 1000, large enough for the app window of 1500 x 950 and the editor of
    // 1400 x 900 that ShowOver() places over it.
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 0));
    m_dialog->show();
    m_app.reset(new BorvAppWindow(BORV_APP(0), 0, nullptr));
    m_app->resize(1500, 950);
    m_app->show();
}

// Needed by tests that look at visible masks, message boxes or focus; the others leave the editor
// hidden. A failed check returns from this helper, not from the test.
void TestLayoutEditor::ShowOver(BaseLayoutEditor &editor)
{
    editor.resize(1400, 900);
    editor.ShowAsModalWindow(m_app.get());
    QVERIFY(editor.isVisible());
}

void TestLayoutEditor::init()
{
    // Resets the store before filling it, so nothing of the previous test remains and nothing
    // filled below is lost.
    GlobalStore::Reset();
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    SetRights(1, true, true);
    // Groups 1 and 2 exist and no other. Layout 13 of kList refers to group 1, dirty() switches it
    // to group 2, and parsing() uses group 3 as the missing one.
    GlobalStore::GetSrcList()->UpdateCamGroup(ParseJsonOk(R"({"data": [{"id": 1, "crvId": 0, "name": "Entrances",
        "camList": [{"id": 1, "name": "Lobby"}]}, {"id": 2, "crvId": 0, "name": "Dock", "camList": []}]})"),
                                             true);
    // Two e-maps; the form's box then has three entries, the first standing for no e-map.
    GlobalStore::GetSrcList()->PreloadEmapBack(
        ParseJsonOk(R"({"emap": [{"id": 1, "name": "Site"}, {"id": 2, "name": "Hall"}], "total": 2})"));
}

void TestLayoutEditor::cleanup()
{
    // Message boxes left open would be counted by the next test, which expects to find exactly
    // one.
    DropMsgBoxes();
}

// ---- The list ----

void TestLayoutEditor::listOrder_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    const int name = BORV_SORT_ROLE_NAME;
    const int type = BORV_SORT_ROLE_TYPE;
    const int id = BORV_SORT_ROLE_ID;
    // Names are ordered without regard to case: by character code "alpha" would come after
    // "Gamma". Descending reverses the rows but not the pinned "auto".
    QTest::newRow("name, ascending") << name << int(Qt::AscendingOrder)
                                     << QStringList{"auto", "alpha", "Auto", "Beta", "Gamma"};
    QTest::newRow("name, descending") << name << int(Qt::DescendingOrder)
                                      << QStringList{"auto", "Gamma", "Beta", "Auto", "alpha"};
    // "Beta" and "Gamma" both have type 4 and go by name, although "Gamma" has the lower id (2
    // against 5). The name therefore comes before the creation order as tie-breaker.
    QTest::newRow("type, ascending") << type << int(Qt::AscendingOrder)
                                     << QStringList{"auto", "alpha", "Beta", "Gamma", "Auto"};
    // The tie turns round with the sort: "Gamma" now stands before "Beta".
    QTest::newRow("type, descending") << type << int(Qt::DescendingOrder)
                                      << QStringList{"auto", "Auto", "Gamma", "Beta", "alpha"};
    // The ids give 2, 3, 5, 7. The pinned row has id 9 and would be last without its pin.
    QTest::newRow("creation, ascending") << id << int(Qt::AscendingOrder)
                                         << QStringList{"auto", "Gamma", "Auto", "Beta", "alpha"};
    QTest::newRow("creation, descending") << id << int(Qt::DescendingOrder)
                                          << QStringList{"auto", "alpha", "Beta", "Auto", "Gamma"};
}

void TestLayoutEditor::listOrder()
{
    QFETCH(int, role);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    // The pinned row comes last in the source model, and "Auto" is not pinned.
    struct Row
    {
        const char *name;
        int type;
        int id;
    };
    // "auto" has the highest type and the highest id and is appended last, so neither an ascending
    // sort by either value nor the source order can bring it to the top by itself.
    const Row rows[] = {{"Beta", 4, 5}, {"alpha", 1, 7}, {"Auto", 9, 3}, {"Gamma", 4, 2}, {"auto", 16, 9}};
    QStandardItemModel model;
    for (const Row &r : rows) {
        auto *item = new QStandardItem(QString::fromLatin1(r.name));
        item->setData(QString::fromLatin1(r.name), BORV_SORT_ROLE_NAME);
        item->setData(r.type, BORV_SORT_ROLE_TYPE);
        item->setData(r.id, BORV_SORT_ROLE_ID);
        // The pin is set on an exact match, case included, and is what distinguishes "auto" from
        // "Auto" for the proxy.
        item->setData(QString::fromLatin1(r.name) == QLatin1String("auto"), BorvAddDelListViewModel::BORV_ROLE_PINNED);
        model.appendRow(item);
    }
    LayoutListProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSortRole(role);
    proxy.sort(0, Qt::SortOrder(order));
    QStringList shown;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        shown << proxy.index(row, 0).data().toString();
    }
    QCOMPARE(shown, expected);
}

void TestLayoutEditor::equalNamesOrder_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("expected");
    const int name = BORV_SORT_ROLE_NAME;
    const int type = BORV_SORT_ROLE_TYPE;
    // "auto" (1) is pinned, "Other" (3) comes before "Same", and the three equal names follow by
    // id: 2, 5, 9.
    QTest::newRow("name, ascending") << name << int(Qt::AscendingOrder) << QList<int>{1, 3, 2, 5, 9};
    QTest::newRow("name, descending") << name << int(Qt::DescendingOrder) << QList<int>{1, 9, 5, 2, 3};
    QTest::newRow("type, ascending") << type << int(Qt::AscendingOrder) << QList<int>{1, 3, 2, 5, 9};
    // All rows have type 4, so the result is that of the name sort: equal types go by name, and
    // equal names by id, all three descending here.
    QTest::newRow("type, descending") << type << int(Qt::DescendingOrder) << QList<int>{1, 9, 5, 2, 3};
}

void TestLayoutEditor::equalNamesOrder()
{
    QFETCH(int, role);
    QFETCH(int, order);
    QFETCH(QList<int>, expected);
    // Layouts of one name and type go by creation, in the sort's direction.
    struct Row
    {
        const char *name;
        int id;
    };
    const Row rows[] = {{"Same", 5}, {"auto", 1}, {"Same", 2}, {"Other", 3}, {"Same", 9}};
    QStandardItemModel model;
    for (const Row &r : rows) {
        auto *item = new QStandardItem(QString::fromLatin1(r.name));
        item->setData(QString::fromLatin1(r.name), BORV_SORT_ROLE_NAME);
        item->setData(4, BORV_SORT_ROLE_TYPE);
        item->setData(r.id, BORV_SORT_ROLE_ID);
        item->setData(QString::fromLatin1(r.name) == QLatin1String("auto"),
                      BorvAddDelListViewModel::BORV_ROLE_PINNED);
        model.appendRow(item);
    }
    LayoutListProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSortRole(role);
    proxy.sort(0, Qt::SortOrder(order));
    QList<int> shown;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        shown << proxy.index(row, 0).data(BORV_SORT_ROLE_ID).toInt();
    }
    QCOMPARE(shown, expected);
}

// App 0 is the live view, 1 the timeline and 2 the decoder device. In the first two the top row
// blocks deleting, even when another row is selected with it; the decoder device has no such row.
// An empty selection leaves nothing to delete, and without the right both buttons are off.
void TestLayoutEditor::panelButtons_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("del");
    QTest::newRow("live view, a lower row") << 0 << true << QList<int>{2} << true << true;
    QTest::newRow("live view, with the top row") << 0 << true << QList<int>{0, 2} << true << false;
    QTest::newRow("live view, nothing selected") << 0 << true << QList<int>{} << true << false;
    QTest::newRow("timeline, the top row") << 1 << true << QList<int>{0} << true << false;
    QTest::newRow("decoder device, the top row") << 2 << true << QList<int>{0} << true << true;
    QTest::newRow("not allowed") << 0 << false << QList<int>{2} << false << false;
    QTest::newRow("decoder device, not allowed") << 2 << false << QList<int>{0} << false << false;
}

void TestLayoutEditor::panelButtons()
{
    QFETCH(int, app);
    QFETCH(bool, allowed);
    QFETCH(QList<int>, rows);
    QFETCH(bool, add);
    QFETCH(bool, del);
    // User class 2 is used because its rights come from the operation flags; the edit right stays
    // granted, so the add and delete right is what varies.
    SetRights(2, true, allowed);
    LayoutEditorLayoutPanel panel(nullptr, LAYOUT_APP_TYPE(app));
    for (int i = 0; i < 3; ++i) {
        auto *item = new QStandardItem(QStringLiteral("Layout %1").arg(i));
        // The rows get the ids 0 to 2, so the top row in the data is the one with id 0.
        item->setData(i, BORV_SORT_ROLE_ID);
        panel.SetItem(i, item);
    }
    SelectRows(&panel, rows);
    // Called by hand, so the check does not depend on what the selection change triggers by
    // itself.
    panel.SlotUpdateBtnStatus();
    QCOMPARE(panel.GetAddBtn()->isEnabled(), add);
    QCOMPARE(panel.GetDelBtn()->isEnabled(), del);
    // Sorting changes no layout and stays available without the right.
    QVERIFY(panel.GetSortBtn()->isEnabled());
    QCOMPARE(LayoutEditorLayoutPanel::GetModuleName(LAYOUT_APP_TYPE(app)),
             QStringList({"liveview_layout", "timeline_layout", "lmx_layout"}).value(app));
}

void TestLayoutEditor::editorButtons_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("layoutId");
    QTest::addColumn<bool>("del");
    // Layout 0 may not be deleted even with the right, while layout 12 may.
    QTest::newRow("the automatic layout") << true << 0 << false;
    QTest::newRow("another layout") << true << 12 << true;
    QTest::newRow("not allowed") << false << 12 << false;
}

void TestLayoutEditor::editorButtons()
{
    QFETCH(bool, allowed);
    QFETCH(int, layoutId);
    QFETCH(bool, del);
    SetRights(1, true, allowed);
    TestEditor editor;
    editor.Open(ParseJsonOk(kList), layoutId);
    // Makes sure the wanted layout is the current one; otherwise the state of the delete button
    // would be about another layout.
    QCOMPARE(editor.GetLayoutList().at(editor.GetCurLayoutIdx()).id, layoutId);
    QCOMPARE(editor.GetLayoutPanel()->GetAddBtn()->isEnabled(), allowed);
    QCOMPARE(editor.GetLayoutPanel()->GetDelBtn()->isEnabled(), del);
    QVERIFY(editor.GetLayoutPanel()->GetSortBtn()->isEnabled());
}

void TestLayoutEditor::parsing_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("camGrpId");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("channels");
    // The numbers after the record are type, group, interval, id and number of channels. This
    // record has no camGrpId, which reads as -1.
    QTest::newRow("grid") << R"({"id": 3, "type": 9, "interval": 20, "Channels": [{"itemType": 0, "idOnHost": 1}]})"
                          << 9 << -1 << 20 << 3 << 1;
    // A group id in the record makes the layout a camera group, type -2, whatever its "type" says.
    // Group 3 is not in the store, so the reference becomes 0; group 2 in the next row is there
    // and is kept.
    QTest::newRow("missing group") << R"({"id": 3, "type": 4, "camGrpId": 3})" << -2 << 0 << 10 << 3 << 0;
    QTest::newRow("existing group") << R"({"id": 3, "type": 4, "camGrpId": 2})" << -2 << 2 << 10 << 3 << 0;
    // An interval of 0 is replaced by 10, the value used when the member is missing.
    QTest::newRow("interval 0") << R"({"id": 3, "type": 4, "interval": 0})" << 4 << -1 << 10 << 3 << 0;
    QTest::newRow("neither type nor group") << R"({"id": 3})" << 0 << -1 << 10 << 3 << 0;
    // A member of the wrong JSON type counts as missing: the text "3" is not read as id 3 but
    // gives 0, the group true gives -1, and an object in place of the channel array gives no
    // channels.
    QTest::newRow("members of other types") << R"({"id": "3", "type": "4", "camGrpId": true, "Channels": {}})" << 0
                                            << -1 << 10 << 0 << 0;
    // A record that is no object is not dropped: it still yields a layout, made of defaults.
    QTest::newRow("not an object") << R"(17)" << 0 << -1 << 10 << 0 << 0;
}

void TestLayoutEditor::parsing()
{
    QFETCH(QString, record);
    QFETCH(int, type);
    QFETCH(int, camGrpId);
    QFETCH(int, interval);
    QFETCH(int, id);
    QFETCH(int, channels);
    TestEditor editor;
    Json::Value list(Json::arrayValue);
    list.append(ParseJsonOk(record.toUtf8().constData()));
    editor.ParseLayoutList(list);
    QCOMPARE(editor.GetLayoutList().size(), 1);
    const LayoutInfo &layout = editor.GetLayoutList().first();
    QCOMPARE(layout.type, type);
    QCOMPARE(layout.camGrpId, camGrpId);
    QCOMPARE(layout.interval, interval);
    QCOMPARE(layout.id, id);
    QCOMPARE(layout.channels.size(), channels);
}

void TestLayoutEditor::sequenceCleanUp()
{
    // Steps to a missing layout, to another sequence, to itself and twice to one layout.
    TestEditor editor;
    // Tour 5 lists the steps 2, 99, 6, 5, 1, 2. 99 does not exist, 6 is another sequence, 5 is the
    // tour itself and the second 2 is a repetition, which leaves 2 and 1 in their original order.
    editor.ParseLayoutList(ParseJsonOk(R"([
        {"id": 1, "name": "One", "type": 4},
        {"id": 2, "name": "Two", "type": 9},
        {"id": 5, "name": "Tour", "type": 0, "Channels": [
            {"itemType": 6, "idOnHost": 2, "name": "stale"}, {"itemType": 6, "idOnHost": 99},
            {"itemType": 6, "idOnHost": 6}, {"itemType": 6, "idOnHost": 5}, {"itemType": 6, "idOnHost": 1},
            {"itemType": 6, "idOnHost": 2}]},
        {"id": 6, "name": "Other tour", "type": 0, "Channels": [{"itemType": 6, "idOnHost": 1}]},
        {"id": 7, "name": "Alert", "type": -3, "Channels": [{"itemType": 6, "idOnHost": 99}]}
    ])"));
    const LayoutInfo tour = editor.GetLayoutInfoByLayoutId(5);
    QCOMPARE(tour.channels.size(), 2);
    QCOMPARE(tour.channels.at(0).itemId, 2);
    // The name comes from the layout the step refers to, not from the "stale" text saved with the
    // step.
    QCOMPARE(tour.channels.at(0).name, QStringLiteral("Two"));
    QCOMPARE(tour.channels.at(1).itemId, 1);
    QCOMPARE(tour.channels.at(1).name, QStringLiteral("One"));
    QCOMPARE(editor.GetLayoutInfoByLayoutId(6).channels.size(), 1);
    // Alert layouts are not cleaned here.
    QCOMPARE(editor.GetLayoutInfoByLayoutId(7).channels.size(), 1);
    // An unknown id gives a layout with id and type -1. 0 would not do as a mark, being the id of
    // the automatic layout and the type of a sequence.
    QCOMPARE(editor.GetLayoutInfoByLayoutId(42).id, -1);
    QCOMPARE(editor.GetLayoutInfoByLayoutId(42).type, -1);
}

void TestLayoutEditor::selection_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("preselect");
    QTest::addColumn<int>("expected");
    const QString two = R"([{"id": 1, "name": "A", "type": 4, "isDefault": 1}, {"id": 2, "name": "B", "type": 4},
                            {"id": 3, "name": "C", "type": 4, "isDefault": 1}])";
    // The owner's layout wins over the layouts marked as default.
    QTest::newRow("the owner's layout") << two << 2 << 2;
    // Id 9 is not in the list. Layouts 1 and 3 are both marked as default, and the one later in
    // the list is taken.
    QTest::newRow("gone: the later default") << two << 9 << 3;
    QTest::newRow("none: the last layout") << two << -1 << 3;
    // -100 is the test's own mark for "no layout selected"; it cannot be mistaken for an id or for
    // the index -1.
    QTest::newRow("gone, no default") << QString(R"([{"id": 1, "name": "A", "type": 4}])") << 9 << -100;
}

void TestLayoutEditor::selection()
{
    QFETCH(QString, list);
    QFETCH(int, preselect);
    QFETCH(int, expected);
    TestEditor editor;
    editor.Open(ParseJsonOk(list.toUtf8().constData()), preselect);
    const int idx = editor.GetCurLayoutIdx();
    // The index is tested before it is used, as it is negative when nothing was selected.
    QCOMPARE(idx >= 0 ? editor.GetLayoutList().at(idx).id : -100, expected);
    if (expected >= 0) {
        // The form, the list's selection and the current index have to name the same layout.
        QCOMPARE(editor.GetLayoutForm()->GetName(), editor.GetLayoutList().at(idx).name);
        QCOMPARE(editor.GetLayoutPanel()->GetSelectionIndexList().size(), 1);
        QCOMPARE(editor.GetLayoutPanel()->GetSelectionIndexList().first().data(BORV_SORT_ROLE_ID).toInt(), expected);
    }
}

// ---- The form ----

void TestLayoutEditor::dirty_data()
{
    QTest::addColumn<int>("layoutId");  // -1 a new layout
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("new, untouched") << -1 << "" << false;
    QTest::newRow("new, a character") << -1 << "name" << true;
    // Dirty compares the present values with the start, not whether something was ever edited: the
    // test types "x", sees dirty, and clears the name again.
    QTest::newRow("new, name cleared again") << -1 << "name cleared" << false;
    QTest::newRow("new, an e-map") << -1 << "emap" << true;
    QTest::newRow("new, default") << -1 << "default" << true;
    QTest::newRow("new, another type") << -1 << "type 9" << true;
    QTest::newRow("new, a source dropped") << -1 << "drop" << true;
    QTest::newRow("grid, untouched") << 11 << "" << false;
    // The cells of a grid are told apart by their location, so the order of the channel list has
    // no meaning there. In a sequence the order is the content, so the same edit counts as a
    // change.
    QTest::newRow("grid, order of the list") << 11 << "reorder" << false;
    QTest::newRow("grid, a cell moved") << 11 << "move" << true;
    QTest::newRow("grid, renamed") << 11 << "name" << true;
    QTest::newRow("sequence, untouched") << 7 << "" << false;
    QTest::newRow("sequence, entries reordered") << 7 << "reorder" << true;
    QTest::newRow("camera group, untouched") << 13 << "" << false;
    QTest::newRow("camera group, another group") << 13 << "group" << true;
}

void TestLayoutEditor::dirty()
{
    QFETCH(int, layoutId);
    QFETCH(QString, edit);
    QFETCH(bool, dirty);
    TestEditor editor;
    // A new layout needs an opened list first, so layout 11 is loaded and SlotAddLayout() then
    // switches to the new one, whose index is -1.
    editor.Open(ParseJsonOk(kList), layoutId == -1 ? 11 : layoutId);
    LayoutForm *form = editor.GetLayoutForm();
    if (layoutId == -1) {
        editor.SlotAddLayout();
        QCOMPARE(editor.GetCurLayoutIdx(), -1);
    }
    QVERIFY(!editor.IsDirty());
    // A copy: the edits below change it and hand it back through SetChannelList().
    QList<LayoutInfo::ChannelElement> channels = form->GetChannelList();
    if (edit == QLatin1String("name")) {
        form->GetNameEdit()->setText(form->GetName() + QStringLiteral("x"));
    } else if (edit == QLatin1String("name cleared")) {
        form->GetNameEdit()->setText(QStringLiteral("x"));
        QVERIFY(editor.IsDirty());
        form->GetNameEdit()->setText(QString());
    } else if (edit == QLatin1String("emap")) {
        // Entry 0 stands for no e-map, so 1 is the first real one.
        form->GetEmapCmb()->setCurrentIndex(1);
    } else if (edit == QLatin1String("default")) {
        form->GetDefaultCheckBox()->setChecked(true);
    } else if (edit == QLatin1String("type 9")) {
        // Type 9 is a change because a new live view layout starts with type 4.
        form->GetLayoutTypeBtn(9)->click();
    } else if (edit == QLatin1String("drop")) {
        form->SetChannelList({Camera(1, 0, QStringLiteral("Lobby"))});
    } else if (edit == QLatin1String("reorder")) {
        std::reverse(channels.begin(), channels.end());
        form->SetChannelList(channels);
    } else if (edit == QLatin1String("move")) {
        // The first camera moves from cell 0 to cell 3, while cell 1 keeps the second one.
        channels[0].location = 3;
        form->SetChannelList(channels);
    } else if (edit == QLatin1String("group")) {
        form->SetCamGrpId(2);
    }
    QCOMPARE(editor.IsDirty(), dirty);
}

void TestLayoutEditor::legality_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("emapIdx");
    QTest::addColumn<bool>("legal");
    QTest::newRow("a new name") << "Garden" << 0 << true;
    QTest::newRow("blank") << "" << 0 << false;
    QTest::newRow("another layout's name") << "Tour" << 0 << false;
    // Names are compared with case, so "tour" may stand beside "Tour".
    QTest::newRow("case differs") << "tour" << 0 << true;
    QTest::newRow("an e-map") << "Garden" << 2 << true;
    // An index of -1 means the box has no current entry, which is different from entry 0, the
    // legal choice of no e-map.
    QTest::newRow("no e-map chosen") << "Garden" << -1 << false;
}

void TestLayoutEditor::legality()
{
    QFETCH(QString, name);
    QFETCH(int, emapIdx);
    QFETCH(bool, legal);
    TestEditor editor;
    editor.GetLayoutForm()->UpdateEmapList(false);
    editor.Open(ParseJsonOk(kList), 11);
    LayoutForm *form = editor.GetLayoutForm();
    // Open() fills the box again after the call above, so a count of 3 also shows that filling
    // replaces the entries instead of adding to them.
    QCOMPARE(form->GetEmapCmb()->count(), 3);
    form->GetNameEdit()->setText(name);
    form->GetEmapCmb()->setCurrentIndex(emapIdx);
    QCOMPARE(form->IsLegal(), legal);
}

void TestLayoutEditor::jsonData_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<bool>("nameMode");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    // itemId 5 and camId 1005 are different on purpose, so that an exchange of the two would show.
    // The members after the location that the test leaves unset appear with their defaults, such
    // as regionType -1.
    const QString camera =
        R"({"itemId": 5, "itemType": 0, "name": "Gate", "camName": "Gate", "camId": 1005, "crvId": 3,
            "location": 2, "mountId": 0, "archId": 0, "crvName": "Rec", "regionId": 0, "regionType": -1,
            "regionName": "", "resolution": ""})";
    // The layout is given with its aspect ratio fixed, yet the live view writes 0 for it, as does
    // the timeline; the decoder device writes 1. customPosList joins x, y, width and height of the
    // rectangles: (0,0,2,2) and (2,0,1,1) give "0,0,2,2,2,0,1,1".
    QTest::newRow("live view, grid")
        << 0 << false << 9
        << QString(R"({"camGrpId": -1, "isDefault": 1, "isFixAspectRatio": 0, "name": "Mine", "type": 9,
                       "camList": [%1], "customPosList": "0,0,2,2,2,0,1,1", "emapId": 0, "interval": 10})")
               .arg(camera);
    // The timeline leaves out emapId and interval, which the live view writes.
    QTest::newRow("timeline, grid")
        << 1 << false << 9
        << QString(R"({"camGrpId": -1, "isDefault": 1, "isFixAspectRatio": 0, "name": "Mine", "type": 9,
                       "camList": [%1], "customPosList": "0,0,2,2,2,0,1,1"})")
               .arg(camera);
    // The layout passed in still holds the camera Gate and group -1. A camera group saves no
    // cameras of its own, so camList is empty, and the missing group is written as 0.
    QTest::newRow("live view, camera group without a group")
        << 0 << false << -2
        << QString(R"({"camGrpId": 0, "isDefault": 1, "isFixAspectRatio": 0, "name": "Mine", "type": -2,
                       "camList": [], "customPosList": "0,0,2,2,2,0,1,1", "emapId": 0, "interval": 10})");
    // A step of a sequence carries its layout id three times, as itemId, id and camId, and the
    // layout's name as camName.
    QTest::newRow("live view, sequence")
        << 0 << false << 0
        << QString(R"({"camGrpId": -1, "isDefault": 1, "isFixAspectRatio": 0, "name": "Mine", "type": 0,
                       "camList": [{"itemId": 12, "itemType": 6, "id": 12, "name": "Layout 12", "camName": "Layout 12",
                                    "camId": 12, "crvId": 0, "location": 0, "mountId": 0, "archId": 0, "crvName": "",
                                    "regionId": 0, "regionType": -1, "regionName": "", "resolution": ""}],
                       "customPosList": "0,0,2,2,2,0,1,1", "emapId": 0, "interval": 10})");
    // The decoder device names things differently: the channel's id is the camId 1005, not the
    // itemId, and the outer members are layoutType and channelList.
    const QString lmxChannel =
        R"({"id": 1005, "type": 1, "name": "Gate", "camId": 1005, "crvId": 3, "location": 2, "mountId": 0,
            "archId": 0, "crvName": "Rec", "regionId": 0, "regionType": -1, "regionName": "", "resolution": ""})";
    QTest::newRow("decoder device")
        << 2 << false << 9
        << QString(R"({"camGrpId": -1, "isDefault": 1, "isFixAspectRatio": 1, "name": "Mine", "layoutType": 9,
                       "channelList": [%1], "customPosList": "0,0,2,2,2,0,1,1"})")
               .arg(lmxChannel);
    // In name mode channelList is not an array but a text holding the array as JSON. The inner
    // Write() makes that text and the outer one quotes and escapes it, so that it can be put into
    // the expected record as a string.
    Json::Value array(Json::arrayValue);
    array.append(ParseJsonOk(lmxChannel.toUtf8().constData()));
    QTest::newRow("decoder device, name mode")
        << 2 << true << 9
        << QString(R"({"camGrpId": -1, "isDefault": 1, "isFixAspectRatio": 1, "layoutName": "Mine", "layoutType": 9,
                       "channelList": %1, "customPosList": "0,0,2,2,2,0,1,1"})")
               .arg(QString::fromStdString(VTRYJson::Write(Json::Value(VTRYJson::Write(array, true)), true)));
}

void TestLayoutEditor::jsonData()
{
    QFETCH(int, app);
    QFETCH(bool, nameMode);
    QFETCH(int, type);
    QFETCH(QString, expected);
    // No editor is needed: the form alone turns the layout it was given into JSON.
    LayoutForm form(nullptr, LAYOUT_APP_TYPE(app));
    form.UpdateEmapList(false);
    LayoutInfo layout;
    layout.type = type;
    // The id stands in none of the expected records, so the form's JSON does not carry it.
    layout.id = 30;
    layout.name = QStringLiteral("Mine");
    layout.isDefault = true;
    layout.isFixAspectRatio = true;
    layout.camGrpId = -1;
    layout.customRects = {QRect(0, 0, 2, 2), QRect(2, 0, 1, 1)};
    // The channels have to suit the type: steps for sequence types, a camera for the others,
    // including type -2, where it is expected to be left out.
    if (LayoutUtils::IsSequencableLayout(type)) {
        layout.channels = {Entry(12)};
    } else {
        LayoutInfo::ChannelElement gate = Camera(5, 2, QStringLiteral("Gate"));
        gate.camId = 1005;
        gate.crvId = 3;
        gate.crvName = QStringLiteral("Rec");
        layout.channels = {gate};
    }
    // Makes the layout the selected one before UpdateUi() shows it; GetJsonData() afterwards reads
    // what the form holds.
    form.LayoutSelected(3, layout);
    form.UpdateUi(layout, true);
    Json::Value json(Json::objectValue);
    form.GetJsonData(json, nameMode);
    // The expected text is parsed and written again, so that its spacing and member order do not
    // count.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(json, true)),
             QString::fromStdString(VTRYJson::Write(ParseJsonOk(expected.toUtf8().constData()), true)));
}

void TestLayoutEditor::typeButtons_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<int>("archId");
    QTest::addColumn<int>("maxLayout");
    QTest::addColumn<QList<int>>("shown");
    // The grid types by number of cells. The others are negative or 0: -2 is a camera group, 0 a
    // sequence and -3 an alert layout.
    const QList<int> grids{1, 4, 6, 9, 10, 13, 14, 16, 25, 36, 49, 64, 81, 100};
    QTest::newRow("live view") << 0 << 0 << 100 << (QList<int>(grids) << -2 << 0 << -3);
    QTest::newRow("timeline") << 1 << 0 << 100 << (QList<int>(grids) << -2);
    // In archive mode, here archive 4, the timeline also loses the camera group and offers grids
    // alone.
    QTest::newRow("timeline, archive") << 1 << 4 << 100 << grids;
    QTest::newRow("decoder device") << 2 << 0 << 100 << (QList<int>(grids) << -2);
    // The limit itself is still offered, and the types that are not grids are not subject to it.
    // The decoder device ignores the limit, as its row below shows.
    QTest::newRow("live view, at most 16 cells") << 0 << 0 << 16
                                                 << QList<int>{1, 4, 6, 9, 10, 13, 14, 16, -2, 0, -3};
    QTest::newRow("decoder device, at most 16 cells") << 2 << 0 << 16 << (QList<int>(grids) << -2);
}

void TestLayoutEditor::typeButtons()
{
    QFETCH(int, app);
    QFETCH(int, archId);
    QFETCH(int, maxLayout);
    QFETCH(QList<int>, shown);
    // Set before the form is made, so that the form sees the limit from the start.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("MAX_LAYOUT"), maxLayout);
    LayoutForm form(nullptr, LAYOUT_APP_TYPE(app));
    form.SetArchMode(archId);
    form.SlotUpdateBtnVisibility();
    QList<int> visible;
    for (LAYOUT_TYPE type : LayoutForm::GetLayoutTypeOrder()) {
        // isVisibleTo() asks whether the button would be visible if the form were. The form is
        // never shown here, so isVisible() would be false for all buttons.
        if (form.GetLayoutTypeBtn(type)->isVisibleTo(&form)) {
            visible << type;
        }
    }
    QCOMPARE(visible, shown);
    // The default type's button is the checked one.
    QVERIFY(form.GetLayoutTypeBtn(app == 2 ? 6 : 4)->isChecked());
    // Puts the limit back to 100, so that a later form is not cut down to 16 cells.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("MAX_LAYOUT"), 100);
}

void TestLayoutEditor::partsMadeWhenFirstShown_data()
{
    QTest::addColumn<int>("type");     // the type button clicked, or 0 for Customize
    QTest::addColumn<int>("display");  // the display's index, or -1 for the customise window
    QTest::newRow("sequence display") << int(LAYOUT_TYPE_SEQUENCE) << int(LayoutBtnInfo::DISPLAY_SEQUENCE);
    QTest::newRow("camera group display")
        << int(LAYOUT_TYPE_CAM_GROUP) << int(LayoutBtnInfo::DISPLAY_CAM_GROUP);
    QTest::newRow("customise window") << 0 << -1;
}

// A form builds only what it shows: the other displays and the customise window are made when
// their layout type or Customize is first clicked, and are then the ones in use.
void TestLayoutEditor::partsMadeWhenFirstShown()
{
    QFETCH(int, type);
    QFETCH(int, display);
    LayoutForm form(nullptr, LAYOUT_APP_LIVEVIEW);
    // The normal display is there from the start; the list gives null for one not yet made.
    QVERIFY(form.GetLayoutDisplayList().value(LayoutBtnInfo::DISPLAY_NORMAL));
    QVERIFY(!form.GetCustomLayoutWindow());
    // The branch goes by display, because a type of 0 does not single out Customize: it is also
    // the number of the sequence type.
    if (display >= 0) {
        QVERIFY(!form.GetLayoutDisplayList().value(display));
        form.GetLayoutTypeBtn(type)->click();
        LayoutDisplayBaseWidget *made = form.GetLayoutDisplayList().value(display);
        QVERIFY(made);
        // The new display has to be the current one and the one found by its type; a second
        // instance made along the way would fail here.
        QCOMPARE(form.GetLayoutDisplay(), made);
        QCOMPARE(form.GetLayoutDisplayByType(type), made);
        QVERIFY(made->isVisibleTo(&form));
    } else {
        form.GetCustomizeBtn()->click();
        QVERIFY(form.GetCustomLayoutWindow());
        QVERIFY(form.GetCustomLayoutDisplay());
        // The display the form reports has to be inside the window, not merely exist beside it.
        QVERIFY(form.GetCustomLayoutWindow()->findChildren<CustomizeLayoutDisplayWidget *>().contains(
            form.GetCustomLayoutDisplay()));
    }
}

void TestLayoutEditor::editMask_data()
{
    QTest::addColumn<int>("userPriv");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("add");
    QTest::addColumn<int>("layoutId");
    QTest::addColumn<QString>("hint");  // empty: no mask
    const QString noPriv = "You do not have permission to edit this layout.";
    const QString autoAdd = "The \"auto\" layout is automatically generated by the system and cannot be edited or "
                            "deleted. \nPlease add a new panel to customize your layout.";
    const QString autoAdmin = "The \"auto\" layout is automatically generated by the system and cannot be edited or "
                              "deleted. \nPlease contact the system administrator if you want to add a new layout.";
    // An administrator may edit without regard to the flags of the layout, but the automatic
    // layout is masked even then, as the next row shows.
    QTest::newRow("administrator") << 1 << true << true << 11 << "";
    QTest::newRow("administrator, automatic layout") << 1 << true << true << 0 << autoAdd;
    // For user class 2 operation 25 decides: layout 11 has all its own privilege bits and is
    // masked nevertheless.
    QTest::newRow("manager without operation 25") << 2 << false << true << 11 << noPriv;
    // For the automatic layout the text depends on operation 26: a user who may add layouts is
    // invited to do so, any other is sent to the administrator.
    QTest::newRow("manager without operation 26, automatic") << 2 << true << false << 0 << autoAdmin;
    // For class 4 the layout's own privilege decides, not operation 25, which is denied here.
    // Layout 11 has privilege 3 and can be edited; layout 12 has 0 and is masked.
    QTest::newRow("viewer, edit bit set") << 4 << false << false << 11 << "";
    QTest::newRow("viewer, edit bit clear") << 4 << false << false << 12 << noPriv;
    QTest::newRow("viewer, automatic layout") << 4 << false << false << 0 << autoAdmin;
}

void TestLayoutEditor::editMask()
{
    QFETCH(int, userPriv);
    QFETCH(bool, edit);
    QFETCH(bool, add);
    QFETCH(int, layoutId);
    QFETCH(QString, hint);
    SetRights(userPriv, edit, add);
    TestEditor editor;
    // The mask is judged by isVisible(), which is false in an editor that is not on screen.
    ShowOver(editor);
    editor.Open(ParseJsonOk(kList), layoutId);
    LayoutForm *form = editor.GetLayoutForm();
    // The mask may not exist when it was never needed, so the pointer is tested first.
    const bool masked = form->GetEditMask() && form->GetEditMask()->isVisible();
    QCOMPARE(masked, !hint.isEmpty());
    QCOMPARE(form->GetNameEdit()->isEnabled(), hint.isEmpty());
    QCOMPARE(form->GetEmapCmb()->isEnabled(), hint.isEmpty());
    QCOMPARE(form->GetPreviewBtn()->isEnabled(), hint.isEmpty());
    // A default layout keeps its box checked and disabled.
    QCOMPARE(form->GetDefaultCheckBox()->isEnabled(), layoutId != 11);
    if (!hint.isEmpty()) {
        QCOMPARE(ShownRichText(form->GetEditMaskHint()->GetText()), hint);
        // The mask has to cover the whole edit zone, or fields at its edge could still be clicked.
        QCOMPARE(form->GetEditMask()->size(), form->GetEditZone()->size());
        // The link of the automatic layout's hint starts a new layout.
        QSignalSpy add(form, &LayoutForm::SigAddLayout);
        emit form->GetEditMaskHint()->SigLinkActivated(QStringLiteral("#ADD"));
        QCOMPARE(add.size(), 1);
        // The signal alone would not do: the editor has to act on it, and -1 is the index of a new
        // layout.
        QCOMPARE(editor.GetCurLayoutIdx(), -1);
    }
}

void TestLayoutEditor::intervalNotOffered()
{
    // An alert layout saved with 40 s, which the form does not offer among 5 to 30 s: it opens
    // unchanged, shows 40 and saves 40.
    TestEditor editor;
    editor.Open(ParseJsonOk(kList), 14);
    LayoutForm *form = editor.GetLayoutForm();
    // Type -3 is the alert layout, whose choices are the ones listed below.
    QCOMPARE(form->GetLayoutType(), LAYOUT_TYPE(-3));
    QCOMPARE(form->GetInterval(), 40);
    QVERIFY(form->GetIntervalCmb()->isEnabled());
    // Adding 40 to the box must not count as an edit by the user.
    QVERIFY(!editor.IsDirty());
    QStringList choices;
    for (int i = 0; i < form->GetIntervalCmb()->count(); ++i) {
        choices << form->GetIntervalCmb()->itemText(i);
    }
    // The saved value is added after the six regular choices.
    QCOMPARE(choices, QStringList({"5", "10", "15", "20", "25", "30", "40"}));
    // SlotSave() refuses a layout without changes, so the name is altered to get at the saved
    // JSON.
    form->GetNameEdit()->setText(QStringLiteral("Alert 2"));
    editor.SlotSave();
    QCOMPARE(editor.saves, 1);
    QCOMPARE(editor.saved["interval"].asInt(), 40);
    // An offered choice keeps the list as it is; the label names the buffer time.
    editor.Open(ParseJsonOk(kList), 7);
    QCOMPARE(form->GetInterval(), 15);
    // A sequence has 11 choices of its own, not the alert layout's six. 15 is among them, so
    // nothing is added, and the 40 from before is gone.
    QCOMPARE(form->GetIntervalCmb()->count(), 11);
    QCOMPARE(form->GetIntervalLabel()->GetCompleteText(), QStringLiteral("Interval (sec.):"));
}

// ---- Operator actions ----

void TestLayoutEditor::deleteRules()
{
    TestEditor editor;
    ShowOver(editor);
    editor.Open(ParseJsonOk(kList), 11);
    BorvAddDelGridPanel *panel = editor.GetLayoutPanel();
    // All rows of the view, the automatic layout at the top included.
    QList<int> all;
    for (int row = 0; row < panel->GetRowCnt(); ++row) {
        all << row;
    }
    SelectRows(panel, all);
    // The button stays usable with every row selected, so that the rule can be shown.
    QVERIFY(panel->GetDelBtn()->isEnabled());
    panel->GetDelBtn()->click();
    // The refusal is a message and not a question, and the delete is not passed on.
    QCOMPARE(VisibleWidgets<BorvMsgWidget>().size(), 1);
    QCOMPARE(ShownRichText(VisibleWidgets<BorvMsgWidget>().first()->GetMsgLabel()->text()), QStringLiteral("You must keep at least one layout."));
    QVERIFY(editor.deleted.isEmpty());
    DropMsgBoxes();

    // Two rows, 12 reported first: "idList" keeps that order.
    SelectRows(panel, {RowOfId(editor, 12), RowOfId(editor, 7)});
    // Called directly; the deletion waits for the answer to the question, so nothing has been
    // recorded until the signal below.
    editor.SlotDeleteLayout();
    QCOMPARE(VisibleWidgets<BorvMsgWidget>().size(), 1);
    QCOMPARE(ShownRichText(VisibleWidgets<BorvMsgWidget>().first()->GetMsgLabel()->text()),
             QStringLiteral("Are you sure you want to delete the selected layout?"));
    emit VisibleWidgets<BorvMsgWidget>().first()->SigYesClicked();
    QCOMPARE(editor.deleted, (QList<int>{12, 7}));
    // After the deletion the selection is reported as id 0, which in kList is the automatic
    // layout.
    QCOMPARE(editor.GetCurSelLayoutId(), 0);
}

void TestLayoutEditor::pressRules()
{
    TestEditor editor;
    ShowOver(editor);
    editor.Open(ParseJsonOk(kList), 11);
    BorvAddDelGridPanel *panel = editor.GetLayoutPanel();
    // Kept to show that the refused presses leave the current layout alone.
    const int lobby = editor.GetCurLayoutIdx();
    // The row already in the form, or a press while two rows are selected: nothing.
    editor.SlotLayoutPressed(panel->GetItem(QVariant(11), BORV_SORT_ROLE_ID));
    QCOMPARE(editor.GetCurLayoutIdx(), lobby);
    SelectRows(panel, {RowOfId(editor, 12), RowOfId(editor, 7)});
    // Layout 12 is not the current one, so it is the selection of two rows that stops the press.
    editor.SlotLayoutPressed(panel->GetItem(QVariant(12), BORV_SORT_ROLE_ID));
    QCOMPARE(editor.GetCurLayoutIdx(), lobby);
    // Unsaved changes: the question; No selects the old row again.
    SelectRows(panel, {RowOfId(editor, 11)});
    editor.GetLayoutForm()->GetNameEdit()->setText(QStringLiteral("Renamed"));
    editor.SlotLayoutPressed(panel->GetItem(QVariant(12), BORV_SORT_ROLE_ID));
    QCOMPARE(VisibleWidgets<BorvMsgWidget>().size(), 1);
    emit VisibleWidgets<BorvMsgWidget>().first()->SigNoClicked();
    QCOMPARE(editor.GetCurLayoutIdx(), lobby);
    QCOMPARE(panel->GetSelectionIndexList().value(0).data(BORV_SORT_ROLE_ID).toInt(), 11);
    // After No the edits have to survive as well, not just the selection. They also make the next
    // press ask again.
    QCOMPARE(editor.GetLayoutForm()->GetName(), QStringLiteral("Renamed"));
    DropMsgBoxes();
    // Yes drops the edits and shows the pressed layout.
    editor.SlotLayoutPressed(panel->GetItem(QVariant(12), BORV_SORT_ROLE_ID));
    emit VisibleWidgets<BorvMsgWidget>().first()->SigYesClicked();
    QCOMPARE(editor.GetLayoutList().at(editor.GetCurLayoutIdx()).id, 12);
    QCOMPARE(editor.GetLayoutForm()->GetName(), QStringLiteral("Nine"));
    DropMsgBoxes();
    // Reset of an existing layout drops edits without asking.
    editor.GetLayoutForm()->GetNameEdit()->setText(QStringLiteral("Renamed"));
    // The index stays that of layout 12, so the form is filled again with the saved values.
    editor.SlotCheckReset();
    QVERIFY(VisibleWidgets<BorvMsgWidget>().isEmpty());
    QCOMPARE(editor.GetLayoutForm()->GetName(), QStringLiteral("Nine"));
    // Reset of a new layout asks, and returns to the layout before.
    editor.SlotAddLayout();
    // No question came up, because the reset above had left nothing unsaved.
    QCOMPARE(editor.GetCurLayoutIdx(), -1);
    editor.SlotCheckReset();
    QCOMPARE(VisibleWidgets<BorvMsgWidget>().size(), 1);
    emit VisibleWidgets<BorvMsgWidget>().first()->SigYesClicked();
    // The layout shown before the new one was begun, not the first or the default one.
    QCOMPARE(editor.GetLayoutList().at(editor.GetCurLayoutIdx()).id, 12);
}

void TestLayoutEditor::saveRefusals()
{
    TestEditor editor;
    ShowOver(editor);
    editor.Open(ParseJsonOk(kList), 11);
    BorvStatusWidget *status = editor.GetBottomBar()->GetStatusWidget();
    // Nothing was edited since the layout was opened, so the save is refused before the form's
    // values are judged.
    editor.SlotSave();
    QCOMPARE(editor.saves, 0);
    QCOMPARE(status->GetTextLabel()->GetCompleteText(), QStringLiteral("No settings were changed."));
    // "Tour" is the name of layout 7, so the form is changed but not legal.
    editor.GetLayoutForm()->GetNameEdit()->setText(QStringLiteral("Tour"));
    editor.SlotSave();
    QCOMPARE(editor.saves, 0);
    QCOMPARE(status->GetTextLabel()->GetCompleteText(), QStringLiteral("Some of your settings are invalid. Please enter them again."));
    // The name another layout has is focused with its rule beside it.
    QCOMPARE(ShownReasonField(&editor), static_cast<QWidget *>(editor.GetLayoutForm()->GetNameEdit()));
    QVERIFY2(RefusalNamed(&editor, BorvInvalidField::NameOf(editor.GetLayoutForm()->GetNameEdit())), qPrintable(RefusalShown(&editor)));
    // focusWidget() gives the child of the editor that last took the focus, so the check holds
    // even if the window is not the active one.
    QCOMPARE(editor.focusWidget(), static_cast<QWidget *>(editor.GetLayoutForm()->GetNameEdit()));
    editor.GetLayoutForm()->GetNameEdit()->setText(QStringLiteral("Lobby 2"));
    editor.SlotSave();
    QCOMPARE(editor.saves, 1);
    QCOMPARE(status->GetTextLabel()->GetCompleteText(), QStringLiteral("Saving..."));
    // The recorded save is never answered, so the editor still waits and keeps its mask.
    QVERIFY(editor.IsMasking());
}

void TestLayoutEditor::layoutChanged_data()
{
    QTest::addColumn<int>("preselect");
    QTest::addColumn<QString>("reloaded");
    QTest::addColumn<bool>("changed");
    // The same two layouts the test opens with, so a reload of them must not be taken for a
    // change.
    const QString same = R"([{"id": 0, "name": "auto", "type": 4}, {"id": 11, "name": "Lobby", "type": 4}])";
    QTest::newRow("unchanged") << 11 << same << false;
    QTest::newRow("renamed") << 11
                             << R"([{"id": 0, "name": "auto", "type": 4}, {"id": 11, "name": "Hall", "type": 4}])"
                             << true;
    QTest::newRow("a cell more")
        << 11
        << R"([{"id": 11, "name": "Lobby", "type": 4, "Channels": [{"itemType": 0, "idOnHost": 1, "location": 2}]}])"
        << true;
    // A layout that is gone counts as changed.
    QTest::newRow("deleted") << 11 << R"([{"id": 0, "name": "auto", "type": 4}])" << true;
    // Without a layout of its own the owner has nothing that could have changed, although layout
    // 11 is missing from the reloaded list.
    QTest::newRow("the owner had none") << -1 << R"([{"id": 0, "name": "auto", "type": 4}])" << false;
}

void TestLayoutEditor::layoutChanged()
{
    QFETCH(int, preselect);
    QFETCH(QString, reloaded);
    QFETCH(bool, changed);
    TestEditor editor;
    editor.Open(ParseJsonOk(R"([{"id": 0, "name": "auto", "type": 4}, {"id": 11, "name": "Lobby", "type": 4}])"), preselect);
    QVERIFY(!editor.IsCurLayoutChanged());
    // Loaded without Open(), which would take a new snapshot and so compare the reloaded layout
    // with itself.
    editor.LoadLayoutListByJson(ParseJsonOk(reloaded.toUtf8().constData()));
    QCOMPARE(editor.IsCurLayoutChanged(), changed);
}

void TestLayoutEditor::shortcuts()
{
    TestEditor editor;
    editor.Open(ParseJsonOk(kList), 11);
    BorvAddDelGridPanel *panel = editor.GetLayoutPanel();
    SelectRows(panel, {RowOfId(editor, 12), RowOfId(editor, 7)});
    const QList<Json::Value> records = editor.GetShortcutCreator()->MakeListItemShortcuts();
    QCOMPARE(records.size(), 2);
    // A set, because the order of the records is not part of the rule.
    QSet<int> ids;
    for (const Json::Value &record : records) {
        const int id = record["param"]["itemId"].asInt();
        ids << id;
        // The title has to be that of the record's own layout, found again through the id inside
        // the record.
        QCOMPARE(QString::fromStdString(record["title"].asString()), editor.GetLayoutInfoByLayoutId(id).name);
        QVERIFY(record["allowStandalone"].asBool());
        QVERIFY(record["param"]["blIconPathInModule"].asBool());
        QVERIFY(record["param"]["blHasPriv"].asBool());
    }
    QCOMPARE(ids, (QSet<int>{12, 7}));
    // Only the live view and the timeline offer shortcuts.
    TestEditor decoder(LAYOUT_APP_LMX);
    QVERIFY(!decoder.GetShortcutCreator());
}

// ---- The list's rows and loads ----

void TestLayoutEditor::listRows_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<int>("preselect");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("live view, by name")
        << int(LAYOUT_APP_LIVEVIEW) << "name,asc" << 12 << QList<int>{0, 14, 13, 11, 12, 7};
    // Layout 13 is recorded as type 1 but belongs to group 1 and is read as type -2. The order of
    // types is thus 9, 4, 0, -2, -3; with 1 it would stand before layout 7.
    QTest::newRow("live view, by type, descending")
        << int(LAYOUT_APP_LIVEVIEW) << "type,desc" << 7 << QList<int>{0, 12, 11, 7, 13, 14};
    // Ids in rising order. They start with the automatic layout in any case, as its id is 0.
    QTest::newRow("timeline, by creation")
        << int(LAYOUT_APP_TIMELINE) << "id,asc" << 11 << QList<int>{0, 7, 11, 12, 13, 14};
    // Layout 99 does not exist, so the default layout 11 is selected. The pinned layout stays on
    // top even with the ids falling.
    QTest::newRow("decoder device, gone: the default")
        << int(LAYOUT_APP_LMX) << "id,desc" << 99 << QList<int>{0, 14, 13, 12, 11, 7};
}

void TestLayoutEditor::listRows()
{
    QFETCH(int, app);
    QFETCH(QString, sort);
    QFETCH(int, preselect);
    QFETCH(QList<int>, order);
    TestEditor editor{LAYOUT_APP_TYPE(app)};
    // Set before the list is loaded, so that the rows are made in this order.
    editor.SetSortInfo(BorvSortInfo(sort));
    editor.Open(ParseJsonOk(kList), preselect);
    const QAbstractItemModel *view = editor.GetLayoutPanel()->GetListView()->model();
    const Skin *skin = GetSkinInstance();
    const QColor marked(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
    const QColor normal(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    // A width of 0 leaves the width to the view; the skin fixes the height alone.
    const QSize rowSize(0, skin->GetInt(SKIN_MODULE::BORV_ADD_DEL_GRID_PANEL,
                                        SKIN_BORV_ADD_DEL_GRID_PANEL::LIST_ITEM_HEIGHT));
    QCOMPARE(view->rowCount(), editor.GetLayoutList().size());
    QList<int> shown;
    QHash<int, qint64> pictureOfType;
    for (int row = 0; row < view->rowCount(); ++row) {
        const QModelIndex index = view->index(row, 0);
        // The row carries the position of its layout in the unsorted list, which is how a row of
        // the sorted view finds its layout. The checks below would fail if the two were mixed up.
        const int k = index.data(Qt::UserRole).toInt();
        QVERIFY(k >= 0 && k < editor.GetLayoutList().size());
        const LayoutInfo &layout = editor.GetLayoutList().at(k);
        shown << index.data(BORV_SORT_ROLE_ID).toInt();
        QCOMPARE(index.data(BORV_SORT_ROLE_ID).toInt(), layout.id);
        QCOMPARE(index.data(Qt::DisplayRole).toString(), layout.name);
        QCOMPARE(index.data(BORV_SORT_ROLE_NAME).toString(), layout.name);
        QCOMPARE(index.data(BORV_SORT_ROLE_TYPE).toInt(), layout.type);
        QCOMPARE(index.data(BorvAddDelListViewModel::BORV_ROLE_PINNED).toBool(),
                 layout.name == QLatin1String("auto"));
        QCOMPARE(index.data(Qt::SizeHintRole).toSize(), rowSize);
        // A default layout stands out by the colour of its text.
        QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), layout.isDefault ? marked : normal);
        // The type's picture for this app, one picture for the rows of one type.
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        QVERIFY(!picture.isNull());
        // Compared as images, since a pixmap loaded separately has another cache key even with the
        // same picture.
        QCOMPARE(picture.toImage(),
                 QPixmap(LayoutUtils::GetLayoutIconPath(layout.type, LAYOUT_APP_TYPE(app))).toImage());
        // For the first row of a type the lookup falls back to the row's own key and passes. The
        // second row of type 4 in kList, "auto" and "Lobby", must have the key stored by the
        // first, which means the two share one pixmap.
        QCOMPARE(pictureOfType.value(layout.type, picture.cacheKey()), picture.cacheKey());
        pictureOfType.insert(layout.type, picture.cacheKey());
    }
    QCOMPARE(shown, order);
    // 99 stands for a layout that is gone; layout 11 is the default that replaces it.
    const int expected = preselect == 99 ? 11 : preselect;
    QCOMPARE(editor.GetCurSelLayoutId(), expected);
    QCOMPARE(editor.GetLayoutList().at(editor.GetCurLayoutIdx()).id, expected);
    const QModelIndexList selected = editor.GetLayoutPanel()->GetSelectionIndexList();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data(BORV_SORT_ROLE_ID).toInt(), expected);
    QCOMPARE(editor.GetLayoutForm()->GetName(), editor.GetLayoutList().at(editor.GetCurLayoutIdx()).name);
}

void TestLayoutEditor::completedLayoutReadAlone_data()
{
    QTest::addColumn<int>("preselect");
    QTest::addColumn<QStringList>("channelNames");
    // The list calls the cameras "Lobby" and "Parking"; the enumerated cameras have longer names,
    // which shows where the names were taken from.
    QTest::newRow("a grid, its cameras completed") << 11 << QStringList{"Lobby camera", "Parking camera"};
    // The steps of layout 7 have no names in the record and get those of layouts 11 and 12.
    QTest::newRow("a sequence, its steps cleaned") << 7 << QStringList{"Lobby", "Nine"};
    // The step of an alert layout is left as it was read, so its single channel has an empty name.
    QTest::newRow("an alert layout") << 14 << QStringList{QString()};
    QTest::newRow("the automatic layout") << 0 << QStringList{"Lobby camera"};
}

void TestLayoutEditor::completedLayoutReadAlone()
{
    QFETCH(int, preselect);
    QFETCH(QStringList, channelNames);
    TestEditor editor;
    // The cameras arrive before the list, so the layout can be completed while the list is loaded.
    editor.SendCamEnumAllBack(true, ParseJsonOk(R"({"camera": [
        {"archId": 0, "id": 1, "crvId": 0, "idOnHost": 1, "name": "Lobby camera", "status": 3},
        {"archId": 0, "id": 2, "crvId": 0, "idOnHost": 2, "name": "Parking camera", "status": 1}]})"),
                              Json::Value(), QSharedPointer<Destructible>());
    editor.Open(ParseJsonOk(kList), preselect);
    const int idx = editor.GetCurLayoutIdx();
    QCOMPARE(editor.GetLayoutList().at(idx).id, preselect);
    QVERIFY(editor.IsCurLayoutCameraLoaded());
    QStringList names;
    for (const LayoutInfo::ChannelElement &channel : editor.GetLayoutList().at(idx).channels) {
        names << channel.name;
    }
    QCOMPARE(names, channelNames);
    // Every layout as a reading of the whole completed list gives it.
    TestEditor reader;
    // This editor was given no cameras. It can give the same layouts only if the completed names,
    // states and ids were written into the JSON list as well, not just into the parsed layouts.
    reader.ParseLayoutList(editor.GetLayoutListJson());
    QCOMPARE(editor.GetLayoutList().size(), reader.GetLayoutList().size());
    for (int i = 0; i < reader.GetLayoutList().size(); ++i) {
        QVERIFY2(SameLayout(editor.GetLayoutList().at(i), reader.GetLayoutList().at(i)),
                 qPrintable(QStringLiteral("layout at %1").arg(i)));
    }
}

void TestLayoutEditor::handedOverList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::newRow("a list") << QString::fromLatin1(kList) << 6;
    // An object or null in place of an array counts as an empty list, although the object looks
    // like a layout.
    QTest::newRow("an object") << R"({"id": 3, "name": "One"})" << 0;
    QTest::newRow("null") << "null" << 0;
}

void TestLayoutEditor::handedOverList()
{
    QFETCH(QString, list);
    QFETCH(int, count);
    const Json::Value layouts = ParseJsonOk(list.toUtf8().constData());
    TestEditor copied;
    copied.SetInitSelectLayoutId(12);
    // The constant list is loaded by copy and gives the result to compare with.
    copied.LoadLayoutListByJson(layouts);
    TestEditor handed;
    handed.SetInitSelectLayoutId(12);
    // A copy of its own to be given away, as the original is constant.
    Json::Value given = layouts;
    handed.LoadLayoutListByJson(std::move(given));
    // The list must really have been taken over and not copied, so the source is left null.
    QVERIFY(given.isNull());
    QCOMPARE(handed.GetLayoutList().size(), count);
    QCOMPARE(handed.GetLayoutListJson(), copied.GetLayoutListJson());
    // Holds for the object and null rows too: what the editor keeps is an array in any case, empty
    // if need be.
    QVERIFY(handed.GetLayoutListJson().isArray());
    QCOMPARE(handed.GetLayoutList().size(), copied.GetLayoutList().size());
    for (int i = 0; i < count; ++i) {
        QVERIFY(SameLayout(handed.GetLayoutList().at(i), copied.GetLayoutList().at(i)));
    }
    QCOMPARE(handed.GetCurLayoutIdx(), copied.GetCurLayoutIdx());
    QCOMPARE(handed.GetLayoutPanel()->GetRowCnt(), count);
}

// On a desktop narrower than the editor's least width (1920 pixels at scale 2 give 960) the
// window is as wide as the desktop: the form yields, with the type buttons closer together and
// the grid narrower, so that the grid and every type button stay inside the window. A window of
// the least width keeps the buttons' spacing of 15 and the grid's least width.
void TestLayoutEditor::narrowDesktop_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<int>("width");
    QTest::newRow("live view, 960 wide") << int(LAYOUT_APP_LIVEVIEW) << 960;
    QTest::newRow("timeline, 960 wide") << int(LAYOUT_APP_TIMELINE) << 960;
    QTest::newRow("live view, least width") << int(LAYOUT_APP_LIVEVIEW) << 1100;
    QTest::newRow("live view, 800 wide") << int(LAYOUT_APP_LIVEVIEW) << 800;
    QTest::newRow("timeline, 800 wide") << int(LAYOUT_APP_TIMELINE) << 800;
}

void TestLayoutEditor::narrowDesktop()
{
    QFETCH(int, app);
    QFETCH(int, width);
    TestEditor editor{LAYOUT_APP_TYPE(app)};
    // As the window fits itself to a smaller desktop (BorvBaseWindow::FitInScreen).
    editor.setMinimumSize(width, 560);
    editor.resize(width, 560);
    editor.show();
    // The layout of the children is complete once the window is on screen and the pending events
    // have run.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCoreApplication::processEvents();
    LayoutForm *form = editor.GetLayoutForm();
    const QRect inside = editor.rect();
    QWidget *display = form->GetLayoutDisplay();
    // Mapped into the editor's coordinates, since the display's own position is relative to its
    // parent.
    const QRect grid(display->mapTo(&editor, QPoint()), display->size());
    QVERIFY2(inside.contains(grid),
             qPrintable(QStringLiteral("grid %1..%2 in %3").arg(grid.left()).arg(grid.right()).arg(width)));
    // Nothing the form shows runs past the window: the name panel's fields, the source tree, the
    // buttons (what a scroll area holds may scroll and is left out).
    for (QWidget *child : form->findChildren<QWidget *>()) {
        bool scrolled = false;
        // Starts at the parent, so a scroll area itself is still checked and only what lies inside
        // it is left out.
        for (QWidget *up = child->parentWidget(); up && up != form; up = up->parentWidget()) {
            scrolled = scrolled || qobject_cast<QAbstractScrollArea *>(up);
        }
        // Hidden children have no meaningful place, and child windows are not bound to the
        // editor's area.
        if (!child->isVisibleTo(&editor) || child->isWindow() || scrolled) {
            continue;
        }
        const QRect place(child->mapTo(&editor, QPoint()), child->size());
        // right() is the last pixel inside, so in an editor 960 wide the greatest value allowed is
        // 959.
        QVERIFY2(place.right() < inside.width(),
                 qPrintable(QStringLiteral("%1 %2 at %3..%4")
                                .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                                .arg(place.left())
                                .arg(place.right())));
    }
    QList<QRadioButton *> shown;
    // The buttons for the types this app offers; the others are hidden and take no room.
    for (LAYOUT_TYPE type : form->GetShownLayoutTypes()) {
        QRadioButton *button = form->GetLayoutTypeBtn(type);
        const QRect place(button->mapTo(&editor, QPoint()), button->size());
        QVERIFY2(inside.contains(place),
                 qPrintable(QStringLiteral("type %1 at %2").arg(type).arg(place.right())));
        shown << button;
    }
    // Two buttons are read by index below, and fewer would mean that the form offers hardly any
    // type.
    QVERIFY(shown.size() > 2);
    // The types come in the form's order, so the buttons are put in order from left to right
    // before the gap between neighbours is measured.
    std::sort(shown.begin(), shown.end(), [](QRadioButton *a, QRadioButton *b) { return a->x() < b->x(); });
    if (width >= 1100) {
        // right() is x + width - 1, hence the further 1: a button at 10 with width 20 ends at 29,
        // and a neighbour at 45 leaves 45 - 29 - 1 = 15.
        QCOMPARE(shown[1]->x() - shown[0]->geometry().right() - 1, 15);
        const QSize least =
            GetSkinInstance()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_DISPLAY_WIDGET_MIN_SIZE);
        QVERIFY(display->width() >= least.width());
    }
}

QTEST_MAIN(TestLayoutEditor)
#include "tst_LayoutEditor.moc"
