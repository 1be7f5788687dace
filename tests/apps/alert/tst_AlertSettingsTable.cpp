// The per-device alert settings without a server: event texts per kind, group keys and statuses
// (also in non-recording mode), every row and role of a rebuilt table, the replies taken and
// refused by the entry rule, categories with their counts and the filters, the dirty check and
// the commit with a device type hidden, the save parameter, button states and the empty hint;
// the table's check boxes under the mouse (toggle, press and release on different boxes, double
// click, preview), the category bar's clicks and its visibility per add-on and server model; the
// alert card list's hit tests, context menu and tooltips.
#include <QHelpEvent>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "AlertSettingsRows.h"
#include "apps/alert/AlertListDelegate.h"
#include "apps/alert/AlertListView.h"
#include "apps/alert/AlertSettingChkboxDelegateHelper.h"
#include "apps/alert/CategoryButton.h"
#include "apps/alert/LiveviewAlertSettingsCategory.h"
#include "apps/alert/LiveviewAlertSettingsDelegate.h"
#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvButton.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvCategoryHighlighter.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBaseWindow.h"

namespace {

// Numbers get their JSON type from the parser and not from the test. That matters for the type
// checks in replyRule_data, where 1, 1.5 and 4294967296 have to arrive as different kinds of
// number.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// One event entry as the server sends it; extra members overwrite the defaults.
Json::Value Entry(int devId, int devType, int eventId, bool checked, const QString &extra = QString())
{
    // The first arg call fills both %1 markers, so the id also names the device: Entry(5, 16, 3,
    // false) gives camIdOnHost 5 and camName "Dev 5". The checked flag goes in as the bare word
    // true or false, which makes it a JSON boolean.
    Json::Value entry = Parse(QStringLiteral(R"({"camIdOnHost":%1,"devType":%2,"eventId":%3,"checked":%4,)"
                                             R"("camName":"Dev %1","camStatus":1,"crvId":0,"deleted":false,)"
                                             R"("enabled":true})")
                                  .arg(devId)
                                  .arg(devType)
                                  .arg(eventId)
                                  .arg(checked ? "true" : "false"));
    // An empty string is not a JSON object, so a call without extras parses "{}" instead; its
    // member list is empty and the defaults stay as they are.
    const Json::Value more = Parse(extra.isEmpty() ? QStringLiteral("{}") : extra);
    // Whole members are replaced, with no merging and no check of the type. An extra can therefore
    // override the positional arguments too: Entry(3, 1, 1, false, {"devType":"16"}) ends up with
    // a devType that is text.
    for (const std::string &key : more.getMemberNames()) {
        entry[key] = more[key];
    }
    return entry;
}

QString Text(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value));
}

Json::Value List(const QList<Json::Value> &entries)
{
    // Created as an array from the start, so that a list without entries is [] and not a JSON
    // null.
    Json::Value list(Json::arrayValue);
    for (const Json::Value &entry : entries) {
        list.append(entry);
    }
    return list;
}

// The shown rows of the page's table: "[title]" for a group, the event text otherwise, with "*"
// for a checked box.
QString Shown(const LiveviewAlertSettingsWidget *page)
{
    QStringList rows;
    // Reading goes through the filter model, so rows hidden by the category, the keyword, the
    // preview or a folded group are missing from the result. ModelRows below looks at the
    // unfiltered model instead.
    const BorvGroupFilterModel *model = page->GetFilterModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 0);
        if (IsGroupItem(cell)) {
            rows << QStringLiteral("[%1]").arg(cell.data(ALERT_SETTING_ROLE_GROUP_TITLE).toString());
        } else {
            // The event text sits in column 0 and the box state in column 1 of the same row, as a
            // bool in the display role. A checked motion event of device 1 gives "[Dev 1
            // []]|Motion Detection*" together with its group row.
            rows << cell.data(ALERT_SETTING_ROLE_EVENT_TEXT).toString() +
                        (model->index(row, 1).data().toBool() ? QStringLiteral("*") : QString());
        }
    }
    return rows.join(QLatin1Char('|'));
}

// Every cell of the page's model with its flags and all its roles, one line per row:
// "c<column> f<flags> <role>=<type>:<value>;..." with the cells joined by " / ".
QStringList ModelRows(const QStandardItemModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QStandardItem *item = model->item(row, column);
            // Cells without an item are left out, which is why group rows have only a c0 part in
            // the expected texts while event rows have c0 and c1.
            if (!item) {
                continue;
            }
            QStringList roles;
            // itemData returns a QMap, which is ordered by role number, so the roles of a cell
            // come out in a fixed order and the line can be compared as plain text.
            const QMap<int, QVariant> data = model->itemData(model->index(row, column));
            for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
                const QVariant &value = it.value();
                // Colors are written with their alpha, as in #fffa4b4b, so a change in opacity
                // alone would also show up in the comparison.
                const QString text = value.userType() == QMetaType::QColor ? value.value<QColor>().name(QColor::HexArgb)
                                                                           : value.toString();
                // The type name and the value are passed in one arg call, which replaces both
                // markers in a single pass; a percent sign inside a value is not taken for another
                // marker.
                roles << QStringLiteral("%1=%2:%3").arg(it.key()).arg(QString::fromLatin1(value.typeName()), text);
            }
            // The flags are the sum of Qt's item flags. Event cells have the default 47; group
            // cells have 46, which is 47 without Qt::ItemIsSelectable (1).
            cells << QStringLiteral("c%1 f%2 %3").arg(column).arg(int(item->flags())).arg(roles.join(QLatin1Char(';')));
        }
        rows << cells.join(QStringLiteral(" / "));
    }
    return rows;
}

// Changes a box in the source model without the mouse, so the row may be hidden by the filter at
// that moment. The value goes into the display role, the one Shown reads for its "*".
void SetChecked(LiveviewAlertSettingsWidget *page, int devType, int devId, int eventId, bool checked)
{
    page->GetModel()->setData(AlertSettingsRows::Row(page, devType, devId, eventId), checked, Qt::DisplayRole);
}

// Lets a test switch the non-recording mode while the dialog is in use. Setting m_nonRec tells the
// page nothing by itself; the rows pick it up when they are rebuilt, for example by Revert.
class NonRecDialog : public FakeMainDialog
{
public:
    using FakeMainDialog::FakeMainDialog;
    bool IsNonRecMode() const override { return m_nonRec; }
    // The dialog is shared by the whole run, so init() sets this back to false; otherwise one
    // test's mode would change the device statuses seen by the next.
    bool m_nonRec = false;
};

}  // namespace

// One main dialog lives for the whole run, while each call of NewPage replaces the window and the
// page. The add-on and model settings are in the global store and outlive a page, so init()
// restores them before each test function and each data row. A function ending in _data supplies
// the rows for the test of the same name.
class TestAlertSettingsTable : public QObject
{
    Q_OBJECT
private:
    // Created in initTestCase and deleted in cleanupTestCase, after the window.
    NonRecDialog *m_main = nullptr;
    BorvBaseWindow *m_window = nullptr;
    // Built as a child of the window's content and never deleted by hand. It is valid until the
    // next NewPage, as are the indexes and pointers a test took from it.
    LiveviewAlertSettingsWidget *m_page = nullptr;

    // Builds a fresh page in its own window and feeds it the entries as a successful reply, with
    // no request sent. With no entries the page stays in its unloaded state, because CallbackLoad
    // is not called at all.
    LiveviewAlertSettingsWidget *NewPage(const QList<Json::Value> &entries = {})
    {
        // The old page goes with its window. On the first call the pointer is null, which delete
        // accepts.
        delete m_window;
        m_window = new BorvBaseWindow(WINDOW_MARGIN_NONE, m_main->GetScreen(0));
        m_page = new LiveviewAlertSettingsWidget(m_window->GetContent());
        m_window->AddContent(m_page);
        m_window->setGeometry(0, 0, 900, 600);
        // The qualified call runs QWidget's show, whatever BorvBaseWindow may do in a show of its
        // own. The tests that click need a shown window with a real geometry.
        m_window->QWidget::show();
        m_page->UpdateCategoryBtn();
        if (!entries.isEmpty()) {
            // The first argument says whether the request succeeded; rejectedReplyKeepsTheTable
            // passes false here to have good data refused.
            m_page->CallbackLoad(true, List(entries), Json::Value(), nullptr);
        }
        return m_page;
    }
    // Hides types as well as showing them: the I/O module service governs type 16, the
    // transactions service type 256, and the server model type 1024, while cameras (type 1) stay
    // visible in every combination. Tests with their own combination call it before NewPage, so
    // that the buttons and rows are built for it.
    static void ShowAllTypes(bool ioModules, bool transactions, bool analytics)
    {
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, ioModules);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, transactions);
        GlobalStore::GetServerList()->SetLocalhostModel(analytics ? QStringLiteral("NV-DL8") : QStringLiteral("CRV-920"));
    }
    // Takes an index of the source model and maps it, because the table shows the filter model.
    // The rectangle is in viewport coordinates and holds only until rows are folded or filtered,
    // so ask again after such a step.
    QRect CellRect(const QModelIndex &source) const
    {
        BorvTable *table = m_page->GetTable();
        return table->visualRect(m_page->GetFilterModel()->mapFromSource(source));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new NonRecDialog({QRect(0, 0, 1280, 900)}, 28);
        m_main->show();
        // Has to be done here, because init() writes to the global store ahead of the very first
        // test.
        GlobalStore::InitGlobalStore();
    }

    void cleanupTestCase()
    {
        // The window was created on a screen taken from the main dialog, so it is destroyed while
        // the dialog still exists.
        delete m_window;
        delete m_main;
    }

    void init()
    {
        // Boxes left by an earlier test would otherwise be counted in buttonStatesAndEmptyHint,
        // which expects exactly two of its own.
        DropMsgBoxes();
        ShowAllTypes(true, true, true);
        m_main->m_nonRec = false;
    }

    // Each row lists just the members that differ from a type 1 device with event 0. The texts
    // show which member decides: for type 16 the input's name wins over the event id, for type
    // 1024 the trigger bits do, and for cameras the event id comes first.
    void eventTexts_data()
    {
        QTest::addColumn<QString>("entry");  // devType eventId extra
        QTest::addColumn<QString>("text");
        QTest::newRow("motion") << R"({"eventId":0})" << "Motion Detection";
        QTest::newRow("PIR") << R"({"eventId":14})" << "PIR Motion Detection";
        QTest::newRow("digital input by its name")
            << R"({"eventId":3,"index":1,"diName":"Window"})" << "Window";
        QTest::newRow("an I/O module's input by its name, whatever the event")
            << R"({"devType":16,"eventId":15,"diName":"Gate"})" << "Gate";
        // The index is shown as it is, without adding one: index 2 reads "User Define 2".
        QTest::newRow("user-defined input") << R"({"eventId":19,"index":2})" << "User Define 2";
        QTest::newRow("live-view analytics by detection type")
            << R"({"eventId":4,"detType":1})" << "Live View Analytics - Motion Detection";
        // 5 is 4 + 1, so two trigger bits are set and two names are joined by a comma without a
        // space.
        QTest::newRow("analytics task by its trigger bits")
            << R"({"devType":1024,"id":71,"eventId":20,"alertTriggerType":5})"
            << "Object detection,No-Idle Zone";
        QTest::newRow("ACAP VMD of an AXIS camera") << R"({"eventId":64,"vendor":"AXIS"})" << "ACAP VMD";
        QTest::newRow("the second ACAP VMD slot") << R"({"eventId":68,"vendor":"AXIS"})" << "ACAP VMD";
        QTest::newRow("another application of an AXIS camera")
            << R"({"eventId":65,"vendor":"AXIS","event_name":"Crowd"})" << "Advanced Event - Crowd";
        QTest::newRow("the vendor is matched exactly")
            << R"({"eventId":64,"vendor":"axis","event_name":"VMD"})" << "Advanced Event - VMD";
        QTest::newRow("an event id below 0 is an application event")
            << R"({"eventId":-3,"event_name":"Odd"})" << "Advanced Event - Odd";
        // A number in event_name is read as an empty name and not turned into "7"; the prefix
        // keeps its trailing space.
        QTest::newRow("a name of another type is no name")
            << R"({"eventId":66,"event_name":7})" << "Advanced Event - ";
    }
    void eventTexts()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        // The row's members are laid over a complete default entry, so devType and eventId in the
        // JSON replace the 1 and 0 passed here.
        Json::Value value = Entry(1, 1, 0, false, entry);
        QCOMPARE(LiveviewAlertSettingsWidget::EventText(value), text);
    }

    void groupsAndStatuses()
    {
        // The ids arrive as 5, 5, 3, 2 and must be shown as 2, 3, 5. The two devices with id 5
        // differ only in their type and have equal titles, so nothing but the group key can tell
        // them apart.
        LiveviewAlertSettingsWidget *page =
            NewPage({Entry(5, 1, 0, false), Entry(5, 16, 3, false, R"({"diName":"In 1"})"),
                     Entry(3, 1, 0, true, R"({"camStatus":3,"camName":"Dock"})"),
                     Entry(2, 1, 1, false, R"({"camRecStorageStatus":1,"camName":"Lot"})")});
        // A new page starts in the "Enabled" category, which would show just the one event that is
        // on. Most tests switch to "All" first for this reason.
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        // Sorted by id; one group per device and type.
        QCOMPARE(Shown(page), QStringLiteral("[Lot [] - Storage unavailable]|Audio Detection|"
                                             "[Dock [] - Disconnected]|Motion Detection*|[Dev 5 []]|"
                                             "Motion Detection|[Dev 5 []]|In 1"));
        // Row numbers below refer to the source model: groups at 0, 2, 4 and 6, each followed by
        // its single event. A group key is "<type>-<id>", and an event row names its group by the
        // same key.
        const QStandardItemModel *model = page->GetModel();
        QCOMPARE(model->index(4, 0).data(GROUP_ROLE_VALUE).toString(), QStringLiteral("1-5"));
        QCOMPARE(model->index(6, 0).data(GROUP_ROLE_VALUE).toString(), QStringLiteral("16-5"));
        QCOMPARE(model->index(7, 0).data(GROUP_ROLE_MEMBER_OF).toString(), QStringLiteral("16-5"));
        // A device with nothing to report has no status role at all, as opposed to an empty text.
        QVERIFY(!model->index(4, 0).data(ALERT_SETTING_ROLE_STATUS_TEXT).isValid());
        QVERIFY(model->index(2, 0).data(ALERT_SETTING_ROLE_STATUS_COLOR).value<QColor>().isValid());
        // The display role holds the bare title; the status is appended only in the group title
        // role that Shown reads, "Dock [] - Disconnected".
        QCOMPARE(model->index(2, 0).data(Qt::DisplayRole).toString(), QStringLiteral("Dock []"));

        // Without a recording server every device shows that its storage is gone.
        m_main->m_nonRec = true;
        // Rebuilds the rows from the entries, which is when the new mode takes effect. Row 4 is
        // camera 5, which had no status of its own before.
        page->Revert();
        QCOMPARE(page->GetModel()->index(4, 0).data(ALERT_SETTING_ROLE_STATUS_TEXT).toString(),
                 QStringLiteral("Storage unavailable"));
    }

    // Every row of the model with all its roles and flags, for entries out of id order, devices
    // of every type, two devices sharing an id and members of other types (missing values).
    void rebuiltRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("count");
        // Twelve entries give twenty rows: eight groups and twelve events. Entries are ordered by
        // camIdOnHost, and those with the same id keep the order of the reply, as with events 3,
        // 19 and 4 of device 4. Role 927 counts the entries from 0 to 11 across all groups. The
        // two analytics entries sort by their camera id 7 but are grouped by their own id, as
        // 1024-0 and 1024-71.
        const QStringList expected = {
            QStringLiteral("c0 f46 0=QString:Dev 2 [];264=QString:Disconnected;265=QColor:#fffa4b4b;918=int:662;919=bool:true;920=QString:256-2;921=QString:Dev 2 [] - Disconnected;922=int:256"),
            QStringLiteral("c0 f47 3=QString:New transaction received;257=int:2;258=int:256;259=int:18;260=int:0;261=int:0;262=int:0;263=QString:Dev 2;923=QString:256-2;924=QString:New transaction received;925=int:256;926=bool:false;927=int:0 / c1 f47 0=bool:false;3141=bool:false"),
            QStringLiteral("c0 f46 0=QString:Dev 3 [];265=QColor:#ff36434d;918=int:662;919=bool:true;920=QString:1-3;921=QString:Dev 3 [];922=int:1"),
            QStringLiteral("c0 f47 3=QString:Audio Detection;257=int:3;258=int:1;259=int:1;260=int:0;261=int:0;262=int:0;263=QString:Dev 3;923=QString:1-3;924=QString:Audio Detection;925=int:1;926=bool:false;927=int:1 / c1 f47 0=bool:false;3141=bool:false"),
            QStringLiteral("c0 f46 0=QString:Dev 4 [];265=QColor:#ff36434d;918=int:662;919=bool:true;920=QString:1-4;921=QString:Dev 4 [];922=int:1"),
            QStringLiteral("c0 f47 3=QString:;257=int:4;258=int:1;259=int:3;260=int:0;261=int:0;262=int:0;263=QString:Dev 4;923=QString:1-4;924=QString:;925=int:1;926=bool:false;927=int:2 / c1 f47 0=bool:false;3141=bool:true"),
            QStringLiteral("c0 f47 3=QString:User Define 2;257=int:4;258=int:1;259=int:19;260=int:0;261=int:2;262=int:0;263=QString:Dev 4;923=QString:1-4;924=QString:User Define 2;925=int:1;926=bool:true;927=int:3 / c1 f47 0=bool:true;3141=bool:true"),
            QStringLiteral("c0 f47 3=QString:Live View Analytics - Missing Object;257=int:4;258=int:1;259=int:4;260=int:0;261=int:1;262=int:0;263=QString:Dev 4;923=QString:1-4;924=QString:Live View Analytics - Missing Object;925=int:1;926=bool:false;927=int:4 / c1 f47 0=bool:false;3141=bool:false"),
            QStringLiteral("c0 f46 0=QString:Dev 4 [];265=QColor:#ff36434d;918=int:662;919=bool:true;920=QString:16-4;921=QString:Dev 4 [];922=int:16"),
            QStringLiteral("c0 f47 3=QString:Gate;257=int:4;258=int:16;259=int:3;260=int:0;261=int:0;262=int:0;263=QString:Dev 4;923=QString:16-4;924=QString:Gate;925=int:16;926=bool:true;927=int:5 / c1 f47 0=bool:true;3141=bool:false"),
            QStringLiteral("c0 f46 0=QString:Dev 7 [];265=QColor:#ff36434d;918=int:662;919=bool:true;920=QString:1024-0;921=QString:Dev 7 [];922=int:1024"),
            QStringLiteral("c0 f47 3=QString:Object detection,No-Idle Zone;257=int:0;258=int:1024;259=int:20;260=int:5;261=int:0;262=int:0;263=QString:Dev 7;923=QString:1024-0;924=QString:Object detection,No-Idle Zone;925=int:1024;926=bool:false;927=int:6 / c1 f47 0=bool:false;3141=bool:false"),
            QStringLiteral("c0 f46 0=QString:Dev 7 [];265=QColor:#ff36434d;918=int:662;919=bool:true;920=QString:1024-71;921=QString:Dev 7 [];922=int:1024"),
            QStringLiteral("c0 f47 3=QString:Deep Motion Detection;257=int:71;258=int:1024;259=int:20;260=int:2;261=int:0;262=int:0;263=QString:Dev 7;923=QString:1024-71;924=QString:Deep Motion Detection;925=int:1024;926=bool:true;927=int:7 / c1 f47 0=bool:true;3141=bool:false"),
            QStringLiteral("c0 f46 0=QString:Yard [];264=QString:Migrating;265=QColor:#ffa8abad;918=int:662;919=bool:true;920=QString:1-8;921=QString:Yard [] - Migrating;922=int:1"),
            QStringLiteral("c0 f47 3=QString:Tampering Detection;257=int:8;258=int:1;259=int:2;260=int:0;261=int:0;262=int:0;263=QString:Yard;923=QString:1-8;924=QString:Tampering Detection;925=int:1;926=bool:false;927=int:8 / c1 f47 0=bool:false;3141=bool:false"),
            QStringLiteral("c0 f46 0=QString:Dev 9 [];265=QColor:#ff36434d;918=int:662;919=bool:true;920=QString:1-9;921=QString:Dev 9 [];922=int:1"),
            QStringLiteral("c0 f47 3=QString:Motion Detection;257=int:9;258=int:1;259=int:0;260=int:0;261=int:0;262=int:0;263=QString:Dev 9;923=QString:1-9;924=QString:Motion Detection;925=int:1;926=bool:true;927=int:9 / c1 f47 0=bool:true;3141=bool:false"),
            QStringLiteral("c0 f47 3=QString:ACAP VMD;257=int:9;258=int:1;259=int:64;260=int:0;261=int:0;262=int:0;263=QString:Dev 9;923=QString:1-9;924=QString:ACAP VMD;925=int:1;926=bool:false;927=int:10 / c1 f47 0=bool:false;3141=bool:false"),
            QStringLiteral("c0 f47 3=QString:Advanced Event - Crowd;257=int:9;258=int:1;259=int:65;260=int:0;261=int:0;262=int:0;263=QString:Dev 9;923=QString:1-9;924=QString:Advanced Event - Crowd;925=int:1;926=bool:true;927=int:11 / c1 f47 0=bool:true;3141=bool:false")
        };
        // One data row per model row, so that a failure names the row that differs and the
        // remaining rows are still checked.
        for (int row = 0; row < expected.size(); ++row) {
            QTest::addRow("row %d", row) << row << expected.at(row) << int(expected.size());
        }
    }
    void rebuiltRows()
    {
        QFETCH(int, row);
        QFETCH(QString, cells);
        QFETCH(int, count);
        // Optional members of the wrong type count as missing, and the entry is still taken: index
        // "2" becomes 0, diName 5 an empty text, alertTriggerType "7" becomes 0, id "71" becomes
        // 0, and devType "16" leaves device 3 a camera. The vendor given as a list is no vendor,
        // so event 65 gets the generic text. The number 1 in isDisabled, however, does count as
        // true. Device 2 reads "Disconnected" from camStatus, as its storage status is text.
        LiveviewAlertSettingsWidget *page = NewPage(
            {Entry(9, 1, 0, true), Entry(4, 1, 3, false, R"({"index":"2","diName":5,"isDisabled":1})"),
             Entry(4, 1, 19, true, R"({"index":2,"isDisabled":true,"alertTriggerType":"7"})"),
             Entry(4, 1, 4, false, R"({"detType":2,"index":1})"), Entry(9, 1, 64, false, R"({"vendor":"AXIS"})"),
             Entry(9, 1, 65, true, R"({"vendor":["AXIS"],"event_name":"Crowd"})"),
             Entry(4, 16, 3, true, R"({"diName":"Gate"})"),
             Entry(7, 1024, 20, false, R"({"id":"71","alertTriggerType":5})"),
             Entry(7, 1024, 20, true, R"({"id":71,"alertTriggerType":2})"),
             Entry(2, 256, 18, false, R"({"camStatus":3,"status_flags":"x","camRecStorageStatus":"1"})"),
             Entry(3, 1, 1, false, R"({"devType":"16"})"),
             Entry(8, 1, 2, false, R"({"deleted":true,"camRecStorageStatus":2,"camName":"Yard"})")});
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        const QStringList rows = ModelRows(page->GetModel());
        // Also guards the next line: QCOMPARE leaves the test when the sizes differ, so at(row) is
        // never called beyond the list.
        QCOMPARE(rows.size(), count);
        QCOMPARE(rows.at(row), cells);
    }

    void rejectedReplyKeepsTheTable()
    {
        LiveviewAlertSettingsWidget *page = NewPage({Entry(1, 1, 0, true)});
        QSignalSpy unmask(page, &LiveviewAlertSettingsWidget::SigUnmask);
        QSignalSpy loaded(page, &LiveviewAlertSettingsWidget::SigAlertSettingsLoad);
        Json::Value broken = Entry(2, 1, 0, true);
        // One entry without a required member is enough to refuse the whole reply, including the
        // complete entry for device 3 in front of it.
        broken.removeMember("enabled");
        page->CallbackLoad(true, List({Entry(3, 1, 0, true), broken}), Json::Value(), nullptr);
        // The other way to be refused: correct data, but a request reported as failed.
        page->CallbackLoad(false, List({Entry(3, 1, 0, true)}), Json::Value(), nullptr);
        // The mask has to be lifted after a refused reply too, or the page would stay covered; the
        // signal for a finished load must not follow.
        QCOMPARE(unmask.count(), 2);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(int(page->GetEntries().size()), 1);
        QCOMPARE(Shown(page), QStringLiteral("[Dev 1 []]|Motion Detection*"));
    }

    // The entry rule as the walk that reads the entries checks it: every required member of its
    // own type (an int of "int" only), each element an object, the reply an array or null.
    void replyRule_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("taken");
        const QString valid = Text(Entry(1, 1, 0, false));
        // A valid entry and a second one with a member of another value, or without it.
        auto pair = [&valid](const char *member, const char *value) {
            Json::Value changed = Entry(2, 1, 0, false);
            // A null pointer removes the member, while the text "null" keeps it with a JSON null.
            // Both cases are needed, as the camName rows show.
            if (value) {
                changed[member] = Parse(QString::fromLatin1(value));
            } else {
                changed.removeMember(member);
            }
            // The changed entry comes second, so the check has to go past a valid first element to
            // find it.
            return QStringLiteral("[%1,%2]").arg(valid, Text(changed));
        };
        // devType, index and vendor are not required, so a null, a text and a list in them do not
        // make the entry invalid.
        QTest::newRow("valid, extra members of any type")
            << QStringLiteral(R"([%1,{"camIdOnHost":2,"eventId":0,"checked":true,"camName":"B","camStatus":1,)"
                              R"("crvId":0,"deleted":false,"enabled":true,"index":"x","vendor":[1],"devType":null}])")
                   .arg(valid)
            << true;
        // Null is taken as an empty list: it clears the table, just as [] does.
        QTest::newRow("null reply") << "null" << true;
        QTest::newRow("empty list") << "[]" << true;
        // The object holds a valid entry under the key "0" and would pass a check that looked only
        // at the members' values.
        QTest::newRow("object reply") << QStringLiteral(R"({"0":%1})").arg(valid) << false;
        QTest::newRow("null element") << QStringLiteral("[%1,null]").arg(valid) << false;
        QTest::newRow("list element") << QStringLiteral("[%1,[]]").arg(valid) << false;
        for (const char *member : {"camIdOnHost", "eventId", "camStatus", "crvId"}) {
            QTest::addRow("%s as text", member) << pair(member, R"("1")") << false;
            QTest::addRow("%s as real", member) << pair(member, "1.5") << false;
            QTest::addRow("%s as bool", member) << pair(member, "true") << false;
            QTest::addRow("%s missing", member) << pair(member, nullptr) << false;
        }
        // 18446744073709551615 is 2^64 - 1, which fits only an unsigned 64-bit number.
        QTest::newRow("camIdOnHost beyond int64") << pair("camIdOnHost", "18446744073709551615") << false;
        // Parsed as unsigned: not an "int".
        QTest::newRow("camIdOnHost beyond int32") << pair("camIdOnHost", "4294967296") << false;
        // An "int", read as a missing id (0).
        QTest::newRow("camIdOnHost below int32") << pair("camIdOnHost", "-4294967296") << true;
        for (const char *member : {"checked", "deleted", "enabled"}) {
            QTest::addRow("%s as number", member) << pair(member, "1") << false;
            QTest::addRow("%s missing", member) << pair(member, nullptr) << false;
        }
        QTest::newRow("camName as number") << pair("camName", "3") << false;
        QTest::newRow("camName null") << pair("camName", "null") << false;
        QTest::newRow("camName missing") << pair("camName", nullptr) << false;
    }
    void replyRule()
    {
        QFETCH(QString, reply);
        QFETCH(bool, taken);
        // Device 9 does not occur in any of the replies, so an entry that is left over cannot be
        // mistaken for one that was loaded.
        LiveviewAlertSettingsWidget *page = NewPage({Entry(9, 1, 0, true)});
        const Json::Value data = Parse(reply);
        page->CallbackLoad(true, data, Json::Value(), nullptr);
        // A refused reply leaves the one entry there was.
        QCOMPARE(int(page->GetEntries().size()), taken ? int(data.size()) : 1);
        // The entries of each taken reply belong to different devices, so each one adds a group
        // row and an event row. The id read as 0 still makes a group of its own.
        QCOMPARE(page->GetModel()->rowCount(), 2 * int(page->GetEntries().size()));
    }

    void aGappedListIsRefused()
    {
        LiveviewAlertSettingsWidget *page = NewPage({Entry(9, 1, 0, true)});
        Json::Value data(Json::arrayValue);
        data[0] = Entry(1, 1, 0, false);
        // Setting index 2 without index 1 makes size() report 3 although only two elements are
        // stored. Parsed text cannot produce such a gap, since each position there has a value, so
        // the list is built by hand.
        data[2] = Entry(2, 1, 0, false);
        page->CallbackLoad(true, data, Json::Value(), nullptr);
        QCOMPARE(Shown(page), QStringLiteral("[Dev 9 []]|Motion Detection*"));
    }

    void categoriesAndFilters()
    {
        // Six events on five devices: device 1 has two of them. The difference shows whether the
        // category counts are about devices or events.
        LiveviewAlertSettingsWidget *page =
            NewPage({Entry(1, 1, 0, true), Entry(1, 1, 1, false), Entry(2, 1, 0, false),
                     Entry(21, 16, 3, true, R"({"diName":"Door"})"), Entry(31, 256, 18, false),
                     Entry(9, 1024, 20, false, R"({"id":71,"alertTriggerType":1})")});
        LiveviewAlertSettingsCategory *bar = page->GetCategoryBar();
        QCOMPARE(bar->GetButton(-1)->GetCount(), 2);
        // Devices are counted, not events: 1, 2, 21, 31 and 9 make five. Likewise the camera
        // button shows 2 for its three events.
        QCOMPARE(bar->GetButton(0)->GetCount(), 5);
        QCOMPARE(bar->GetButton(1)->GetCount(), 2);
        QCOMPARE(bar->GetButton(16)->GetCount(), 1);
        QCOMPARE(bar->GetButton(1024)->GetCount(), 1);
        // "Enabled": the events switched on when loaded, with their devices.
        QCOMPARE(Shown(page), QStringLiteral("[Dev 1 []]|Motion Detection*|[Dev 21 []]|Door*"));
        page->SelectCategory(16);
        QCOMPARE(Shown(page), QStringLiteral("[Dev 21 []]|Door*"));
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        // The match ignores case, and the group row stays because one of its events matches.
        page->GetFilterBox()->setText(QStringLiteral("audio"));
        QCOMPARE(Shown(page), QStringLiteral("[Dev 1 []]|Audio Detection"));
        // A keyword in a device title keeps the device's rows.
        page->GetFilterBox()->setText(QStringLiteral("dev 2"));
        QCOMPARE(Shown(page), QStringLiteral("[Dev 2 []]|Motion Detection|[Dev 21 []]|Door*"));
        // The keyword survives the change of category as long as rows remain: "dev 2" still
        // applies and now leaves out Dev 21, which is not a camera.
        page->SelectCategory(1);
        QCOMPARE(Shown(page), QStringLiteral("[Dev 2 []]|Motion Detection"));
        page->GetFilterBox()->clear();
        // Preview: only what is switched on now, read-only.
        SetChecked(page, 1, 2, 0, true);
        // Preview goes by the boxes as they are now, so the event of device 2 switched on just
        // above is included. It also stays within the chosen category: Door is on as well, but
        // belongs to type 16.
        page->GetPreviewButton()->setChecked(true);
        QCOMPARE(Shown(page), QStringLiteral("[Dev 1 []]|Motion Detection*|[Dev 2 []]|Motion Detection*"));
        QVERIFY(page->GetDelegate()->GetCheckBoxHelper()->IsPreviewMode());
        // Choosing a category leaves the preview.
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategEnabled);
        QVERIFY(!page->GetPreviewButton()->isChecked());
        QVERIFY(!page->GetDelegate()->GetCheckBoxHelper()->IsPreviewMode());
    }

    void dirtyAndCommitWithAHiddenType()
    {
        // The I/O module 5 comes first and is hidden; the camera 5 row must pair with its own entry.
        ShowAllTypes(false, true, true);
        // All three entries have id 5 and keep the order of the reply, so the module is entry 0
        // and the two camera events are entries 1 and 2, while the table holds only the camera's
        // rows. Pairing rows and entries by position would be off by one.
        LiveviewAlertSettingsWidget *page =
            NewPage({Entry(5, 16, 3, true, R"({"diName":"In"})"), Entry(5, 1, 3, false, R"({"diName":"Cam in"})"),
                     Entry(5, 1, 0, true)});
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        QCOMPARE(Shown(page), QStringLiteral("[Dev 5 []]|Cam in|Motion Detection*"));
        QVERIFY(!page->IsDirty());
        SetChecked(page, 1, 5, 3, true);
        QVERIFY(page->IsDirty());
        QSignalSpy changed(page, &LiveviewAlertSettingsWidget::SigAlertSettingsChanged);
        page->CommitChange();
        QVERIFY(!page->IsDirty());
        QCOMPARE(changed.count(), 1);
        // The module's entry has no row in the table, so a commit must leave it alone: it is still
        // checked after this commit and after the next.
        QVERIFY(page->GetEntries()[0].checked);
        QVERIFY(page->GetEntries()[1].checked);
        QVERIFY(page->GetEntries()[2].checked);
        // The second commit goes the other way, from on to off, and must reach entry 2 only.
        SetChecked(page, 1, 5, 0, false);
        page->CommitChange();
        QVERIFY(page->GetEntries()[0].checked);
        QVERIFY(!page->GetEntries()[2].checked);
        // Revert brings back what the entries hold.
        SetChecked(page, 1, 5, 3, false);
        page->Revert();
        QVERIFY(!page->IsDirty());
        // The value that comes back is the committed one (on), not the one first loaded (off).
        QVERIFY(AlertSettingsRows::Row(page, 1, 5, 3).data().toBool());
    }

    void saveParameter_data()
    {
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("checks");  // "<type>:<id>:<event>" rows checked before the save
        QTest::addColumn<QString>("param");
        // The event strings have one character per event id, from 0 to 79.
        const QString zeros(80, QLatin1Char('0'));
        // Builds such a string with a "1" at each given position: flags({0, 14}) has its ones at
        // the first and the fifteenth character.
        auto flags = [&zeros](std::initializer_list<int> on) {
            QString text = zeros;
            for (int p : on) {
                text[p] = QLatin1Char('1');
            }
            return text;
        };
        // Every event of the device is sent, changed or not: those that are on in checkEvents,
        // those that are off in uncheckEvents. Only event 2 was touched, yet 0 and 14 are listed
        // too.
        QTest::newRow("one event switched on, the others off")
            << R"([{"camIdOnHost":4,"eventId":0,"checked":false},{"camIdOnHost":4,"eventId":2,"checked":false},
                   {"camIdOnHost":4,"eventId":14,"checked":false}])"
            << "1:4:2"
            << QStringLiteral(R"({"camList":[{"checkEvents":"%1","crvId":0,"devType":1,"diIdxAryChecked":[],)"
                              R"("diIdxAryUnchecked":[],"id":4,"uncheckEvents":"%2"}],"ivaList":[]})")
                   .arg(flags({2}), flags({0, 14}));
        // Inputs of events 3 and 19 set their position in the string and also add their index to a
        // shared list, so 0 from event 3 and 1 from event 19 stand side by side. Position 3 is set
        // in both strings, because input 0 is on and input 2 is off. Event 79 takes the last
        // position; event 80 has none.
        QTest::newRow("digital inputs by index and position; ids of 80 and more set nothing")
            << R"([{"camIdOnHost":4,"eventId":3,"index":0,"checked":true},{"camIdOnHost":4,"eventId":3,"index":2,"checked":false},
                   {"camIdOnHost":4,"eventId":19,"index":1,"checked":true},{"camIdOnHost":4,"eventId":80,"checked":true},
                   {"camIdOnHost":4,"eventId":79,"checked":false}])"
            << ""
            << QStringLiteral(R"({"camList":[{"checkEvents":"%1","crvId":0,"devType":1,"diIdxAryChecked":[0,1],)"
                              R"("diIdxAryUnchecked":[2],"id":4,"uncheckEvents":"%2"}],"ivaList":[]})")
                   .arg(flags({3, 19}), flags({3, 79}));
        // Rows with the same analytics id are merged into one item: bit 1 is on, and the bits that
        // are off combine to 4 | 2 = 6. The item carries the entry's own id 71, not the camera id
        // 1.
        QTest::newRow("analytics trigger bits ORed; a device with id 0 is not sent")
            << R"([{"camIdOnHost":0,"eventId":0,"checked":true},
                   {"camIdOnHost":1,"devType":1024,"id":71,"crvId":3,"eventId":20,"alertTriggerType":1,"checked":true},
                   {"camIdOnHost":1,"devType":1024,"id":71,"crvId":3,"eventId":20,"alertTriggerType":4,"checked":false},
                   {"camIdOnHost":1,"devType":1024,"id":71,"crvId":3,"eventId":20,"alertTriggerType":2,"checked":false}])"
            << ""
            << R"({"camList":[],"ivaList":[{"checkedTriggerType":1,"crvId":3,"devType":1024,"id":71,"uncheckedTriggerType":6}]})";
    }
    void saveParameter()
    {
        QFETCH(QString, entries);
        QFETCH(QString, checks);
        QFETCH(QString, param);
        QList<Json::Value> list;
        for (const Json::Value &partial : Parse(entries)) {
            // Fills in the members the entry rule requires, so that the data rows need to name
            // only what matters for the result.
            Json::Value entry = Entry(0, 1, 0, false);
            for (const std::string &key : partial.getMemberNames()) {
                entry[key] = partial[key];
            }
            list << entry;
        }
        LiveviewAlertSettingsWidget *page = NewPage(list);
        // Skipping empty parts turns an empty checks text into no pass at all; otherwise there
        // would be one empty part and parts[1] would not exist.
        for (const QString &check : checks.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = check.split(QLatin1Char(':'));
            SetChecked(page, parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), true);
        }
        // Compared as text, so the expected JSON has to list its members in alphabetical order,
        // the order in which jsoncpp keeps them. The checks were not committed: the parameter
        // reflects the boxes in the table.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(page->GetSaveParam())), param);
    }

    void buttonStatesAndEmptyHint()
    {
        LiveviewAlertSettingsWidget *page = NewPage({Entry(1, 1, 0, false), Entry(1, 1, 1, false)});
        // Page 1 of the stack is the hint and page 0 the table. Neither event is on, so the
        // initial "Enabled" category is empty, and the buttons and the filter box are off with it.
        QCOMPARE(page->GetStack()->currentIndex(), 1);
        QVERIFY(!page->GetSaveButton()->isEnabled());
        QVERIFY(!page->GetPreviewButton()->isEnabled());
        QVERIFY(!page->GetFilterBox()->isEnabled());
        QVERIFY(!page->GetEditButton()->isEnabled());
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        QCOMPARE(page->GetStack()->currentIndex(), 0);
        QVERIFY(page->GetSaveButton()->isEnabled());
        QVERIFY(page->GetFilterBox()->isEnabled());
        QVERIFY(!page->GetEditButton()->isEnabled());
        // Row 0 is the group row, which cannot be selected; row 1 is the first event. Editing
        // needs a selected event, whereas saving does not.
        page->GetTable()->selectRow(1);
        page->SlotUpdateBtnState();
        QVERIFY(page->GetEditButton()->isEnabled());
        // A keyword that matches nothing shows the hint; an empty category clears the keyword.
        page->GetFilterBox()->setText(QStringLiteral("nothing like it"));
        QCOMPARE(page->GetStack()->currentIndex(), 1);
        // No entry has type 16. Without the clearing, a keyword would be left in a box that is
        // disabled while the category is empty.
        page->SelectCategory(16);
        QVERIFY(page->GetFilterBox()->text().isEmpty());
        // Saving without a change sends nothing and says so, twice.
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        QSignalSpy mask(page, &LiveviewAlertSettingsWidget::SigMask);
        page->SlotSave();
        page->SlotSave();
        // No mask means that no save was started; both calls end in a message box of their own.
        QCOMPARE(mask.count(), 0);
        QCOMPARE(MsgBoxes().size(), 2);
        QCOMPARE(AlertSettingsRows::LatestBoxText(), QStringLiteral("No settings were changed."));
    }

    void categorySwitchAsksWithChanges()
    {
        LiveviewAlertSettingsWidget *page = NewPage({Entry(1, 1, 0, true), Entry(21, 16, 3, false)});
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        SetChecked(page, 16, 21, 3, true);
        // Emitted in place of a click on the category button. The bar only reports the wish, so
        // the page can still ask before it switches. Calling SelectCategory directly, as other
        // tests do, goes past the question.
        emit page->GetCategoryBar()->SigCategSelected(VTRY_DEVICE_CAMERA);
        BorvMsgWidget *box = AlertSettingsRows::LatestBox();
        QCOMPARE(AlertSettingsRows::LatestBoxText(), QStringLiteral("Changes are not saved. Are you sure you want to leave?"));
        // "No" keeps both the category, 0 for "All", and the unsaved change, so the same request
        // has to ask again below.
        emit box->SigNoClicked();
        QCOMPARE(page->GetCategoryBar()->GetCurCategType(), 0);
        QVERIFY(page->IsDirty());
        emit page->GetCategoryBar()->SigCategSelected(VTRY_DEVICE_CAMERA);
        // "Yes" drops the change and then switches to the cameras, type 1.
        emit AlertSettingsRows::LatestBox()->SigYesClicked();
        QCOMPARE(page->GetCategoryBar()->GetCurCategType(), 1);
        QVERIFY(!page->IsDirty());
        QCOMPARE(Shown(page), QStringLiteral("[Dev 1 []]|Motion Detection*"));
    }

    void checkBoxClicks()
    {
        LiveviewAlertSettingsWidget *page = NewPage({Entry(1, 1, 0, false), Entry(1, 1, 1, false)});
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        QWidget *viewport = page->GetTable()->viewport();
        // Indexes of the source model. They stay usable through the test, because folding and
        // preview act on the filter model and do not rebuild these rows.
        const QModelIndex first = AlertSettingsRows::Row(page, 1, 1, 0);
        const QModelIndex second = AlertSettingsRows::Row(page, 1, 1, 1);
        const QPoint a = CellRect(first).center();
        const QPoint b = CellRect(second).center();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, a);
        QVERIFY(first.data().toBool());
        // Pressed on one box and released on the other: neither toggles.
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, b);
        QVERIFY(first.data().toBool());
        QVERIFY(!second.data().toBool());
        // A double click (press, release, double click, release) toggles once.
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, b);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, b);
        QMouseEvent twice(QEvent::MouseButtonDblClick, b, viewport->mapToGlobal(b), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // Delivered directly, so the event has been handled before the release that follows.
        QApplication::sendEvent(viewport, &twice);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, b);
        QVERIFY(second.data().toBool());
        // The hovered box is tracked by moves over it.
        QTest::mouseMove(viewport, b);
        // The helper keeps the row of the filter model, the one the table paints, hence the
        // mapping from the source index.
        QCOMPARE(page->GetDelegate()->GetCheckBoxHelper()->GetHoverRow(),
                 page->GetFilterModel()->mapFromSource(second).row());
        // A click on a group row folds it, and toggles nothing.
        const QPoint group = CellRect(page->GetModel()->index(0, 0)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, group);
        // Only the group row is left when folded, and three rows are back when unfolded. The same
        // point can be clicked twice, because the group is the top row and does not move.
        QTRY_COMPARE(page->GetFilterModel()->rowCount(), 1);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, group);
        QTRY_COMPARE(page->GetFilterModel()->rowCount(), 3);
        // Preview: clicks change nothing.
        page->GetPreviewButton()->setChecked(true);
        // The position is asked for again, because the preview has changed the filter. The box is
        // on, so a click that got through would switch it off.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, CellRect(first).center());
        QVERIFY(first.data().toBool());
    }

    void categoryBarClicks()
    {
        // A bar without a page: nobody answers its signal, which makes visible what the bar does
        // by itself.
        LiveviewAlertSettingsCategory bar;
        bar.resize(200, 400);
        bar.show();
        QSignalSpy selected(&bar, &LiveviewAlertSettingsCategory::SigCategSelected);
        CategoryButton *all = bar.GetButton(0);
        // "Enabled" (-1) is the current category of a new bar, so a click on it is no change and
        // is not reported.
        QTest::mouseClick(bar.GetButton(-1), Qt::LeftButton);
        QCOMPARE(selected.count(), 0);
        QTest::mouseClick(all, Qt::LeftButton);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.last().at(0).toInt(), 0);
        // The bar does not switch itself.
        QCOMPARE(bar.GetCurCategType(), -1);
        bar.SetCategType(0);
        QVERIFY(all->isChecked());
        QCOMPARE(bar.GetCurCategType(), 0);
        // Counts.
        bar.IncrementTypeCount(16);
        bar.IncrementTypeCount(16);
        // There is no category for type 512. The current category is "All", and its count of 2
        // below shows that neither this call nor the enabled count is added to it.
        bar.IncrementTypeCount(512);
        bar.SetEnabledCount(1);
        QCOMPARE(bar.GetButton(16)->GetCount(), 2);
        QCOMPARE(bar.GetCurCategCount(), 2);
        bar.ClearCount();
        for (CategoryButton *button : bar.GetAllButtons()) {
            QCOMPARE(button->GetCount(), 0);
        }
        // Selecting a category on a bar by itself creates no highlighter; on a page there is one,
        // as the next test shows.
        QVERIFY(!bar.GetSelectedHighlighter());
    }

    void doubleClickOnACategorySelectsOnce()
    {
        LiveviewAlertSettingsWidget *page = NewPage({Entry(1, 1, 0, true), Entry(21, 16, 3, false)});
        QSignalSpy selected(page->GetCategoryBar(), &LiveviewAlertSettingsCategory::SigCategSelected);
        // With nothing unsaved, the page switches to 16 on the first click without a question. The
        // rest of the double click then meets the current category and is not reported again.
        QTest::mouseDClick(page->GetCategoryBar()->GetButton(16), Qt::LeftButton);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(page->GetCategoryBar()->GetCurCategType(), 16);
        QVERIFY(page->GetCategoryBar()->GetSelectedHighlighter());
        QTRY_VERIFY(page->GetCategoryBar()->GetSelectedHighlighter()->isVisible());
    }

    void typeVisibility_data()
    {
        QTest::addColumn<bool>("ioModules");
        QTest::addColumn<bool>("transactions");
        QTest::addColumn<bool>("analytics");
        QTest::addColumn<QString>("shown");
        QTest::newRow("everything") << true << true << true << "1 16 256 1024";
        QTest::newRow("no I/O module add-on") << false << true << true << "1 256 1024";
        QTest::newRow("no transactions add-on, no analytics model") << true << false << false << "1 16";
        QTest::newRow("cameras only") << false << false << false << "1";
    }
    void typeVisibility()
    {
        QFETCH(bool, ioModules);
        QFETCH(bool, transactions);
        QFETCH(bool, analytics);
        QFETCH(QString, shown);
        ShowAllTypes(ioModules, transactions, analytics);
        // One device per type, each with an event that is on, so every visible type has to appear
        // in the bar, in the model and in the "Enabled" count.
        LiveviewAlertSettingsWidget *page =
            NewPage({Entry(1, 1, 0, true), Entry(21, 16, 3, true), Entry(31, 256, 18, true),
                     Entry(9, 1024, 20, true, R"({"id":71,"alertTriggerType":1})")});
        QStringList types;
        QStringList groups;
        for (int type : LiveviewAlertSettingsCategory::DeviceTypes()) {
            if (page->GetCategoryBar()->IsTypeBtnVisible(type)) {
                types << QString::number(type);
            }
        }
        // Walks the source model, not the filter: rows of a hidden type are not merely filtered
        // out, they are never built.
        for (int row = 0; row < page->GetModel()->rowCount(); ++row) {
            const QModelIndex cell = page->GetModel()->index(row, 0);
            if (IsGroupItem(cell)) {
                groups << cell.data(ALERT_SETTING_ROLE_GROUP_TYPE).toString();
            }
        }
        // The groups come in the order of the device ids, 1, 9, 21, 31, which means types 1, 1024,
        // 16, 256. They are sorted as numbers, since as text 1024 would come before 16.
        std::sort(groups.begin(), groups.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        QCOMPARE(types.join(QLatin1Char(' ')), shown);
        QCOMPARE(groups.join(QLatin1Char(' ')), shown);
        // Devices of hidden types are on too, but must not be counted; with one device per type
        // the count equals the number of visible types.
        QCOMPARE(page->GetCategoryBar()->GetButton(-1)->GetCount(), types.size());
    }

    // ---- The alert card list ----

    void cardHitTests_data()
    {
        // The play button is centered on the thumbnail: 18 + (160 - 48) / 2 = 74 and 10 + (120 -
        // 48) / 2 = 46. It covers x 74 to 121 and y 46 to 93, so 121 is still inside and 122 is
        // not. A point on the button counts as on the thumbnail as well.
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("onThumbnail");
        QTest::addColumn<bool>("onPlay");
        // Card at (0, 0), 300 x 180: thumbnail (18, 10) 160 x 120, play (74, 46) 48 x 48.
        QTest::newRow("thumbnail corner") << QPoint(18, 10) << true << false;
        QTest::newRow("left of the thumbnail") << QPoint(17, 50) << false << false;
        QTest::newRow("play button") << QPoint(74, 46) << true << true;
        QTest::newRow("play button's far corner") << QPoint(121, 93) << true << true;
        QTest::newRow("just past the play button") << QPoint(122, 93) << true << false;
        QTest::newRow("camera name") << QPoint(90, 140) << false << false;
    }
    void cardHitTests()
    {
        QFETCH(QPoint, pos);
        QFETCH(bool, onThumbnail);
        QFETCH(bool, onPlay);
        const QRect card(0, 0, 300, 180);
        QCOMPARE(AlertListDelegate::IsOnThumbnail(card, pos), onThumbnail);
        QCOMPARE(AlertListDelegate::IsOnPlayButton(card, pos), onPlay);
    }

    void cardList()
    {
        QWidget host(m_main);
        host.setGeometry(0, 0, 400, 600);
        QStandardItemModel model;
        // Row 0 is an ordinary card, row 1 is still recording (role 284) and row 2 has nothing to
        // play (role 288 is false). The steps below rely on this order.
        for (int i = 0; i < 3; ++i) {
            auto *item = new QStandardItem;
            item->setData(QStringLiteral("Cam %1").arg(i), 269);
            item->setData(i == 1, 284);
            item->setData(i != 2, 288);
            item->setData(QStringLiteral("Motion Detection\nAudio Detection"), 298);
            model.appendRow(item);
        }
        auto *view = new AlertListView(&host);
        // A view does not take ownership of the delegate set on it; here it is deleted as the
        // view's child.
        auto *delegate = new AlertListDelegate(view);
        view->setItemDelegate(delegate);
        view->setModel(&model);
        view->setGeometry(0, 0, 320, 560);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy play(view, &AlertListView::SigPlay);
        QSignalSpy selected(view, &AlertListView::SigSelected);
        QWidget *viewport = view->viewport();
        const QRect card0 = view->visualRect(model.index(0, 0));
        // The positions below are built on this height: the cards start at y 0, 180 and 360, and
        // all three fit into the view's 560.
        QCOMPARE(card0.height(), 180);
        // Taken from the delegate's own geometry, so the clicks follow the button if the layout of
        // the card changes.
        const QPoint play0 = AlertListDelegate::GetPlayBtnRectToThumbnail(
                                 AlertListDelegate::GetThumbnailRect(card0).topLeft())
                                 .center();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, play0);
        QCOMPARE(play.count(), 1);
        // With Ctrl held, a click on the button does not play.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, play0);
        QCOMPARE(play.count(), 1);
        // Pressed on one card's button, released on another's.
        const QPoint play1 = play0 + QPoint(0, 180);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, play0);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, play1);
        QCOMPARE(play.count(), 1);
        // The pressed row is reset by a release on another card too, so no later release can
        // complete the old press.
        QCOMPARE(view->GetPressedRow(), -1);
        // A card that cannot be played.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, play0 + QPoint(0, 360));
        QCOMPARE(play.count(), 1);

        // Right clicks: a recording card opens no menu, another one becomes current first.
        view->clearSelection();
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, QPoint(100, 200));
        QVERIFY(!view->GetContextMenu()->isVisible());
        // The count also covers the earlier clicks on the play buttons: none of them was reported
        // as a selection.
        QCOMPARE(selected.count(), 0);
        // Gives the menu an entry before the click that must open it. The slot is QWidget's
        // update, which does no more than repaint the host.
        view->AddRClickBtn(StrTable::vtry_common_common_edit, SLOT(update()), &host);
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, QPoint(100, 400));
        QCOMPARE(view->currentIndex().row(), 2);
        QCOMPARE(selected.count(), 1);
        QVERIFY(view->GetContextMenu()->isVisible());
        // A selection holding a recording card opens no menu.
        view->selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select);
        view->selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select);
        // The card under the pointer, row 0, is not recording itself; it is the selected row 1
        // that blocks the menu.
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, QPoint(100, 20));
        QVERIFY(!view->GetContextMenu()->isVisible());

        // Tooltips go into the row: the event line, or why an unplayable card does not play.
        auto tip = [&](const QPoint &pos) {
            // Sending the event by hand avoids waiting for the tooltip delay, and the row's
            // tooltip role can be read right after it.
            QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
            QApplication::sendEvent(viewport, &help);
        };
        // 160 pixels into card 2 is below the thumbnail, which ends at 129; there the tooltip is
        // the list of events. 60 pixels into the card is on the thumbnail, where the missing
        // recording is explained.
        tip(QPoint(100, 360 + 160));
        QCOMPARE(model.item(2)->data(Qt::ToolTipRole).toString(), QStringLiteral("Motion Detection\nAudio Detection"));
        tip(QPoint(100, 360 + 60));
        QCOMPARE(model.item(2)->data(Qt::ToolTipRole).toString(), QStringLiteral("There is no recording to play."));
        tip(QPoint(100, 60));
        // On the thumbnail of a playable card there is nothing to explain, so the role is left
        // unset.
        QVERIFY(!model.item(0)->data(Qt::ToolTipRole).isValid());

        // Hover: the delegate follows the pointer and forgets it when the pointer leaves.
        QTest::mouseMove(viewport, QPoint(100, 200));
        QCOMPARE(delegate->GetHoverIndex().row(), 1);
        QEvent leave(QEvent::Leave);
        // The leave event goes to the view itself, not to its viewport as the mouse events do.
        QApplication::sendEvent(view, &leave);
        QVERIFY(!delegate->GetHoverIndex().isValid());
        QCOMPARE(int(delegate->GetPlayBtnState()), 0);
    }

    void contextMenuPlacement_data()
    {
        // The menu opens 2 pixels up and left of the press: (50, 60) gives (48, 58). The limits
        // are 400 - 100 - 6 = 294 and 600 - 80 - 6 = 514, each applied to its own axis only, so
        // (380, 60) becomes (294, 58). There is no lower limit, hence (-1, -2).
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("expected");
        // Host 400 x 600, menu 100 x 80 (see below): clamps at 400 - 100 - 6 and 600 - 80 - 6.
        QTest::newRow("inside") << QPoint(50, 60) << QPoint(48, 58);
        QTest::newRow("near the right edge") << QPoint(380, 60) << QPoint(294, 58);
        QTest::newRow("near the bottom edge") << QPoint(50, 590) << QPoint(48, 514);
        QTest::newRow("near the left and top edges: not pushed") << QPoint(1, 0) << QPoint(-1, -2);
    }
    void contextMenuPlacement()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, expected);
        QWidget host;
        host.setGeometry(0, 0, 400, 600);
        auto *view = new AlertListView(&host);
        view->setGeometry(0, 0, 400, 600);
        // As a child of the host, the menu is placed in the host's coordinates, which are the ones
        // the expected points use.
        view->GetContextMenu()->setParent(&host);
        view->GetContextMenu()->resize(100, 80);
        // The press is given in host coordinates, but a mouse event carries viewport coordinates,
        // so a frame around the viewport must not shift the result.
        const QPoint local = view->viewport()->mapFrom(&host, press);
        // Only handed to the calculation, never sent, so no menu opens.
        QMouseEvent event(QEvent::MouseButtonPress, local, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCOMPARE(view->GetContextMenuPos(&event), expected);
    }

    void cardHoverRepaintsAtMostFourRows()
    {
        QStandardItemModel model;
        for (int i = 0; i < 5; ++i) {
            model.appendRow(new QStandardItem);
        }
        // Used without a view: the repaint requests are counted by their signal alone.
        AlertListDelegate delegate;
        QSignalSpy updates(&delegate, &AlertListDelegate::SigUpdate);
        delegate.SetHoverIndex(model.index(2, 0));
        // Entering from no row at all takes two requests. Moving from row 2 to row 4 takes four,
        // as the row that is left has to be repainted as well as the new one, and staying on the
        // same row takes none.
        QCOMPARE(updates.count(), 2);
        updates.clear();
        delegate.SetHoverIndex(model.index(2, 0));
        QCOMPARE(updates.count(), 0);
        delegate.SetHoverIndex(model.index(4, 0));
        QCOMPARE(updates.count(), 4);
        updates.clear();
        delegate.SetHighlightIndex(model.index(1, 0));
        delegate.SlotClearHighlightIndex();
        // Setting the highlight and clearing it again come to two requests together.
        QCOMPARE(updates.count(), 2);
        QVERIFY(!delegate.GetHighlightIndex().isValid());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include has to follow,
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestAlertSettingsTable)
#include "tst_AlertSettingsTable.moc"
