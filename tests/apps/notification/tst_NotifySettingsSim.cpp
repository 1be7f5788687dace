// The notification app. Its Rules tab driven by replies handed to it: the rows of both
// categories (group order, rows left out, repeated names, empty group titles, expand state), the
// save parameters, dirty, commit and revert, button states, the editors opened from a row, the
// questions before a category or filter change. The row delegate: link cutting, its rectangle
// and click kept per table, group information icons and their tool tips. The window on its
// tabs: each loaded once, Save and status wired to the current tab only, the bar hidden
// on Rules, the dirty-tab question, the attach-snapshot warning. Then against the simulator:
// both categories load; saving, refused and unchanged saves; category and filter changes with
// pending ticks; refresh keeping the filter; another administrator's change surviving a save.
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/notification/NotifyActRulePage.h"
#include "apps/notification/NotifyAdvancedWidget.h"
#include "apps/notification/NotifyCameraPage.h"
#include "apps/notification/NotifyDataBridge.h"
#include "apps/notification/NotifyDoorPage.h"
#include "apps/notification/NotifyEmailWidget.h"
#include "apps/notification/NotifyEventListPage.h"
#include "apps/notification/NotifyIoModulePage.h"
#include "apps/notification/NotifyPushWidget.h"
#include "apps/notification/NotifySchedulePage.h"
#include "apps/notification/NotifySettingsBatchDelegate.h"
#include "apps/notification/NotifySettingsBatchEdit.h"
#include "apps/notification/NotifySettingsDelegate.h"
#include "apps/notification/NotifySettingsEditMessage.h"
#include "apps/notification/NotifySettingsEditSchedule.h"
#include "apps/notification/NotifySettingsRoles.h"
#include "apps/notification/NotifySettingsWidget.h"
#include "apps/notification/NotifySmsWidget.h"
#include "apps/notification/NotifySpeakerPage.h"
#include "apps/notification/NotifyTransPage.h"
#include "apps/notification/NotifyWidget.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/NotifySettingsEvent.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvExtDevCmdWin.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizardPage.h"

using TestSupport::kWaitMs;

namespace {

// Nothing here reports a failed parse, so the literals handed in must be well-formed JSON. A typo
// in one would surface only later, as a comparison that does not hold.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Groups apart and out of order, "10" after "2" by number, type 95 without a title, type 16
// with an empty one, the daily archive (73) and an external event (35).
const char kVntReply[] = R"({"list":[
    {"eventGroupType":10,"eventType":67,"filter":2},
    {"eventGroupType":2,"eventType":4,"filter":1},
    {"eventGroupType":1,"eventType":54,"filter":1},
    {"eventGroupType":2,"eventType":3,"filter":5},
    {"eventGroupType":6,"eventType":73,"filter":0},
    {"eventGroupType":8,"eventType":35,"filter":4},
    {"eventGroupType":2,"eventType":95,"filter":7},
    {"eventGroupType":1,"eventType":16,"filter":0}]})";
// A repeated name, groups "10" and "2" by text, a group without a title, storage-full events.
const char kCrvmReply[] = R"({"All":[
    {"group":"2","title":"Two","name":"A","mail":true},
    {"group":"10","title":"Ten","name":"B","sms":true},
    {"group":"2","title":"Two again","name":"A","mobile":true},
    {"group":"Storage","title":"Volume full","name":"RaidVolumeFull","mail":true,"cms":true,"warnPercent":20},
    {"group":"","title":"No group title","name":"C"},
    {"group":"2","title":"Two later","name":"D"}]})";

// Reads the source model and not the filter model, so groups that are closed or filtered out are
// counted too. The keys come back in row order, so comparing the list checks the sorting as well
// as the contents.
QStringList GroupKeys(const QStandardItemModel *model)
{
    QStringList keys;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (IsGroupItem(model->index(row, 0))) {
            keys << model->index(row, 0).data(GROUP_ROLE_VALUE).toString();
        }
    }
    return keys;
}

// The counterpart of GroupKeys(): a row that is not a group header counts as an event, also when
// its group is closed. Comparing the whole list therefore checks the order of the groups, the
// order within them and the rows left out.
QStringList EventNames(const QStandardItemModel *model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (!IsGroupItem(model->index(row, 0))) {
            names << model->index(row, 0).data(NOTIFY_ROLE_EVENT_NAME).toString();
        }
    }
    return names;
}

// The position in the returned list is the index setCurrentIndex() takes. For kVntReply that is 0
// All, 1 System, 2 Camera, 3 Server, 4 External Device and 5 Transactions, the numbers
// filterChangeAsks() uses.
QStringList FilterItems(const BorvComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->itemText(i);
    }
    return items;
}

// The filter model's row of an event; -1 when it does not show.
int ProxyRow(const NotifySettingsWidget *panel, const QString &name)
{
    // The search runs over the filter model, so an event in a closed group is not found. Tests
    // that select such an event open the groups first with SlotSetGroupExpand().
    const BorvGroupFilterModel *proxy = panel->GetFilterModel();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        if (proxy->index(row, 0).data(NOTIFY_ROLE_EVENT_NAME).toString() == name) {
            return row;
        }
    }
    return -1;
}

// Writes the value straight into the source item, so it also works for an event whose row does not
// show at the moment. Columns 1, 2 and 3 are mail, SMS and mobile; another number falls through to
// the CMS cell, which tests address as column 4.
void Tick(NotifySettingsWidget *panel, const QString &name, int column, bool on)
{
    const NotifySettingsItem cells = panel->GetCells(name);
    QStandardItem *cell = column == 1 ? cells.mailItem : column == 2 ? cells.smsItem : column == 3 ? cells.mobileItem
                                                                                                      : cells.cmsItem;
    // QVERIFY leaves only this helper, not the test that called it. It keeps a null item from
    // being used below; the test is marked as failed but runs on.
    QVERIFY(cell);
    cell->setData(on, Qt::DisplayRole);
}

// Returns false for an event that does not show instead of failing by itself, so that the caller
// can wrap it in QVERIFY and stop there.
bool Select(NotifySettingsWidget *panel, const QString &name, int column = 0)
{
    const int row = ProxyRow(panel, name);
    if (row < 0) {
        return false;
    }
    // Two steps, because the panel's actions depend on both the selected row and the current cell.
    // selectRow() marks the row; the second call moves the current index to the wanted column, and
    // NoUpdate keeps the selection as it is. rowActions() relies on this: with column 2 Edit opens
    // nothing, with column 0 it opens the editor.
    panel->GetTable()->selectRow(row);
    panel->GetTable()->selectionModel()->setCurrentIndex(panel->GetFilterModel()->index(row, column),
                                                         QItemSelectionModel::NoUpdate);
    return true;
}

// Gives an empty string when no box is open. Comparing it with a message therefore also checks
// that a box is there, and it can be polled while a reply is still on its way.
QString BoxText()
{
    BorvMsgWidget *box = ShownMsgBox();
    return box ? ShownRichText(box->GetMsgLabel()->text()) : QString();
}

// Goes through the application's widgets, so hidden windows and windows without a parent are found
// as well. A window closed with delete-on-close stays in the list until the event loop has deleted
// it, so a test that expects it to be gone has to wait. The order is unspecified: first() is
// meaningful only when one such window exists.
template <typename T>
QList<T *> Windows()
{
    QList<T *> found;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *window = qobject_cast<T *>(widget)) {
            found << window;
        }
    }
    return found;
}

// Deletes at once instead of leaving it to the event loop, so nothing is left for the next
// Windows() call to find. The list is taken before the first delete and not refreshed, so a window
// of type T must not own another one of that type.
template <typename T>
void DropWindows()
{
    for (T *window : Windows<T>()) {
        delete window;
    }
}

// Sets just the group and the type number, which an event of this category carries as text in its
// name. The title is not filled in, so code under test that needs one has to find it by the type.
NotifySettingsEvent VntEvent(const QString &group, const QString &type)
{
    NotifySettingsEvent event(NS_CATEGORY_VNT);
    event.group = group;
    event.name = type;
    return event;
}

QStringList Items(const BorvComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->itemText(i);
    }
    return items;
}

// Paints the whole week with the type: a click on the grid's corner.
void PaintAll(BorvSchedulePicker *picker, int type)
{
    // The paint value is chosen before the click, because the click applies the one that is
    // current. Tests use 0 and 1, the two values that scheduleWireForms() shows the grid
    // accepting.
    picker->SlotSelectorChange(type);
    const QPoint corner(2, 2);
    // The move is sent ahead of the press so that the picker has seen the pointer at the corner
    // before the button goes down. sendEvent() delivers it directly, so the real cursor of the
    // machine running the test does not matter.
    QMouseEvent move(QEvent::MouseMove, corner, picker->mapToGlobal(corner), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(picker, &move);
    QTest::mousePress(picker, Qt::LeftButton, Qt::NoModifier, corner);
    QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, corner);
}

// Builds the form a schedule has in a reply: 7 days of 48 bare integers. What an editor sends has
// another form, an object with a text value for each slot, so this is of use for replies only.
Json::Value Week(int value)
{
    Json::Value days(Json::arrayValue);
    for (int day = 0; day < 7; ++day) {
        Json::Value day48(Json::arrayValue);
        for (int i = 0; i < 48; ++i) {
            day48.append(value);
        }
        days.append(day48);
    }
    return days;
}

// Each entry is a group and a type split at the colon: "2:7" becomes group "2" and type "7". The
// order of the list is kept, which matters to the event page because it starts a new header
// whenever the group changes.
QList<NotifySettingsEvent> BatchEvents(const QStringList &groupsAndTypes)
{
    QList<NotifySettingsEvent> events;
    for (const QString &pair : groupsAndTypes) {
        events << VntEvent(pair.section(':', 0, 0), pair.section(':', 1, 1));
    }
    return events;
}

// Ticks the event rows of the types on the wizard's first page.
void TickEvents(NotifyEventListPage *page, const QStringList &types)
{
    // Sets the check cells directly in the model, so no click signal runs; ValidatePage() picks
    // the ticks up afterwards. A type that has no row on the page is skipped without a word, so a
    // misspelt number shows only in the pages or parameters that follow.
    QStandardItemModel *model = page->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (types.contains(model->index(row, 0).data(GROUP_ROLE_ITEM_INFO).toString())) {
            model->setData(model->index(row, 1), true, Qt::DisplayRole);
        }
    }
}

// Ticks the k-th record's row of a source page as a click would, then runs the "all" rule.
void TickRecord(NotifyBatchSourcePage *page, int k, bool on)
{
    // Record numbers and model rows differ, since each group adds a header row above its members.
    // In batchCameraPage() the five records sit in seven rows: record 0 is row 1 below the host's
    // header, and record 2 is row 4 below the second header.
    const int row = page->RowOfRecord(k);
    const QModelIndex check = page->GetModel()->index(row, 1);
    page->GetModel()->setData(check, on, Qt::DisplayRole);
    // Changing the model does not by itself go through the delegate that reports clicks, so the
    // slot is called by hand. The value has to be stored first, because the rule works from the
    // new state of the box.
    page->SlotCheckBoxClicked(check);
}

// Only the rectangle is set and the rest keeps the defaults of QStyleOptionViewItem. That is
// enough for the calls made here, which are about positions and clicks and not about style or
// state.
QStyleOptionViewItem Option(const QRect &rect)
{
    QStyleOptionViewItem option;
    option.rect = rect;
    return option;
}

}  // namespace

// Sets up one simulator, main dialog and signed-in session for the whole run, and lets each test
// work on a new window, on widgets of its own or on a reset simulator. QtTest calls initTestCase()
// once, init() before each test or data row, and cleanupTestCase() at the end. Tests that use
// replies handed in call the panel's callbacks directly and can check at once; tests against the
// simulator have to poll, since the replies come through the event loop.
class TestNotifySettingsSim : public QObject
{
    Q_OBJECT
private:
    SimServer m_sim;
    FakeMainDialog *m_main = nullptr;
    // Owned by this class as a raw pointer: NewWindow() and OpenRules() delete the previous window
    // before they make the next, and cleanupTestCase() deletes the last. Pointers to panels of the
    // old window are dead after either call.
    NotifyWidget *m_window = nullptr;

    // The window is shown but not activated, so its tabs have not been loaded yet. That lets tests
    // hand in replies themselves or call Activate() at the moment they want to watch.
    NotifyWidget *NewWindow()
    {
        delete m_window;
        m_window = qobject_cast<NotifyWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_NOTIFICATION, 0, nullptr));
        m_window->resize(1100, 700);
        // The qualified call runs the show() of QWidget itself, even if a class between QWidget
        // and NotifyWidget declares one of its own.
        m_window->QWidget::show();
        return m_window;
    }
    // A Rules tab of a fresh window, loaded with the two replies.
    NotifySettingsWidget *Loaded(const char *vnt = kVntReply, const char *crvm = kCrvmReply)
    {
        // The callbacks are called as if requests had been answered: success, the data, no request
        // parameters and no further context. The panel is filled when the calls return, so no
        // waiting is needed. Passing other literals replaces one or both replies.
        NotifySettingsWidget *panel = NewWindow()->GetRulesPanel();
        // Following the CRVM is switched on before the replies go in, so that category 2 is on
        // offer. crvmRows() shows the other side: switching it off hides the tree entry and leads
        // back to category 1.
        panel->SlotUpdateSyncCrvm(true);
        panel->LoadVntBack(true, Parse(vnt), Json::Value(), nullptr);
        panel->LoadCrvmBack(true, Parse(crvm), Json::Value(), nullptr);
        return panel;
    }
    // Collects the parameters of matching requests from the simulator's log, oldest first, so
    // last() is the latest one. Scripted refusals count as answered too: saveFlows() finds two
    // "Set" calls, one refused and one accepted. The counts cover the whole log, which is why
    // tests that compare them call ResetSim() first.
    QList<Json::Value> Calls(const char *api, const char *method)
    {
        QList<Json::Value> calls;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == api && entry["api_method"].asString() == method &&
                entry["outcome"].asString() == "answered") {
                calls << entry["params"];
            }
        }
        return calls;
    }
    int VntCalls(const char *method) { return Calls("BORV.Vantory.Notification.Filter", method).size(); }
    // Opens Notification through the registry as a user does and waits for its Rules tab.
    NotifySettingsWidget *OpenRules()
    {
        // Takes the way a user takes: make the window, activate it, go to tab 3. Switching the tab
        // is what starts the load of the Rules panel. Any earlier window is gone after this,
        // together with pointers into it.
        delete m_window;
        m_window = qobject_cast<NotifyWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_NOTIFICATION, 0, nullptr));
        if (!m_window) {
            return nullptr;
        }
        m_window->resize(1100, 700);
        m_window->QWidget::show();
        m_window->Activate();
        m_window->GetTabs()->setCurrentIndex(3);
        NotifySettingsWidget *panel = m_window->GetRulesPanel();
        // Waits for the lists of both categories and for rows in the table, not just for the first
        // reply. A test could otherwise switch to category 2 while its list is still empty.
        const bool loaded = QTest::qWaitFor(
            [&] {
                return VntCalls("Get") >= 1 && !panel->GetEvents(1).isEmpty() && !panel->GetEvents(2).isEmpty() &&
                       panel->GetModel()->rowCount() > 0;
            },
            kWaitMs);
        if (!loaded) {
            // On a timeout the state of each condition is printed with the first 3000 characters
            // of the log, which tells a request never sent from a reply that gave no rows. The
            // null returned afterwards fails the caller's QVERIFY.
            qWarning("Rules tab not loaded: %d gets, %d and %d events, %d rows; log %s", VntCalls("Get"),
                     int(panel->GetEvents(1).size()), int(panel->GetEvents(2).size()), panel->GetModel()->rowCount(),
                     VTRYJson::Write(m_sim.Log()).substr(0, 3000).c_str());
        }
        return loaded ? panel : nullptr;
    }
    // A reset drops the sessions: sign in again.
    bool ResetSim()
    {
        // Nothing is signed in when the reset fails, because the second call is not reached. As in
        // initTestCase(), the user privilege is set after the sign-in has filled the stores.
        // Callers wrap the result in QVERIFY, so a test does not go on with a dead session.
        if (!m_sim.Reset() || !SimSignIn::SignInWithStores(m_sim)) {
            return false;
        }
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        return true;
    }
    // Emits the box's signal instead of clicking its button, then removes the box. With the old
    // box gone, a later ShownMsgBox() can only mean a new question. Callers look at the outcome
    // right after this, without waiting.
    static void Answer(bool yes)
    {
        BorvMsgWidget *box = ShownMsgBox();
        QVERIFY(box);
        emit(yes ? box->SigYesClicked() : box->SigNoClicked());
        DropMsgBoxes();
    }

private slots:
    // The order counts. The test environment comes before the first widget, the simulator and the
    // stores before the sign-in that talks to one and fills the other, and the app factory and
    // registrations before a window is created by its app id. A failure in here makes QtTest skip
    // the test functions.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 28);
        m_main->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(m_sim.Reset());
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        m_main->SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        BorvAppFactory::Install();
        AppRegistrar::RegisterAll();
        WindowMgr::GetInstance()->SlotActivatePendingApp();
    }

    // Takes things down from the inside out: first the window, which uses the managers and stores,
    // then the notifier and the managers, then the simulator they talk to. The main dialog goes
    // last, because the windows were created on its screen.
    void cleanupTestCase()
    {
        delete m_window;
        m_window = nullptr;
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }

    // A failed QVERIFY leaves its test at once, with its boxes and editors still open. They are
    // removed here so that the next test does not count them in Windows() or take an old question
    // for its own.
    void init()
    {
        DropMsgBoxes();
        DropWindows<NotifySettingsBatchEdit>();
        DropWindows<NotifySettingsEditMessage>();
        DropWindows<NotifySettingsEditSchedule>();
        DropWindows<BorvExtDevCmdWin>();
    }

    // ---- The Rules tab's table ----

    void vntRows()
    {
        NotifySettingsWidget *panel = Loaded();
        QCOMPARE(panel->GetCurrentCategory(), 1);
        // The order is by number: as text, "10" would come right after "1". The reply names the
        // groups as 10, 2, 1, 2, 6, 8, 2, 1, so the table sorts them and gathers each group in one
        // place.
        QCOMPARE(GroupKeys(panel->GetModel()), (QStringList{"1", "2", "6", "8", "10"}));
        // Types 95 (undefined) and 16 (no title) have no row, never a blank one; groups sorted
        // by type.
        QCOMPARE(EventNames(panel->GetModel()), (QStringList{"54", "3", "4", "73", "35", "67"}));
        // The list keeps the eight elements of the reply although six have a row. The two without
        // one are needed for saving, which sends the masks of the server's other types along with
        // the change.
        QCOMPARE(panel->GetEvents(1).size(), 8);
        QCOMPARE(FilterItems(panel->GetFilter()),
                 (QStringList{"All", "System", "Camera", "Server", "External Device", "Transactions"}));
        // Only System and Camera open; the page bar counts event rows.
        for (const QString &key : panel->GetGroupRows().keys()) {
            QCOMPARE(panel->GetGroupRows().value(key)->data(GROUP_ROLE_EXPANDED).toBool(),
                     key == QLatin1String("1") || key == QLatin1String("2"));
        }
        // Counted over open and closed groups alike: 1 in System, 2 in Camera and 1 each in the
        // three closed groups, which makes 6.
        QCOMPARE(panel->GetPageBar()->GetTotalCount(), 6);
        QVERIFY(panel->GetTable()->isColumnHidden(4));
        // Type 3 arrived with filter 5. The mask holds 1 for mail, 2 for SMS and 4 for mobile, so
        // 5 is 4 + 1: mail and mobile ticked, SMS not.
        const NotifySettingsItem cells = panel->GetCells(QStringLiteral("3"));
        QVERIFY(cells.mailItem->data(Qt::DisplayRole).toBool() && !cells.smsItem->data(Qt::DisplayRole).toBool() && cells.mobileItem->data(Qt::DisplayRole).toBool());
        QVERIFY(cells.mailItem->data(NOTIFY_ROLE_CHECK_CELL).toBool());
        // The title lives in column 0 of the row that holds the mail cell. Going there from the
        // cell avoids a fixed row number, which would change with the sorting.
        const QModelIndex title = panel->GetModel()->indexFromItem(cells.mailItem).sibling(
            panel->GetModel()->indexFromItem(cells.mailItem).row(), 0);
        QCOMPARE(title.data().toString(), QStringLiteral("Camera connection lost"));
        QCOMPARE(title.data(Qt::ToolTipRole).toString(), QStringLiteral("Camera connection lost"));
        QCOMPARE(title.data(GROUP_ROLE_MEMBER_OF).toString(), QStringLiteral("2"));
        QCOMPARE(title.data(GROUP_ROLE_ITEM_INFO).toString(), QStringLiteral("3"));
        // The first event row is selected after a rebuild.
        QCOMPARE(panel->GetTable()->GetSelectedRow(), 1);
    }

    void crvmRows()
    {
        NotifySettingsWidget *panel = Loaded();
        panel->SelectCategory(2);
        QCOMPARE(panel->GetCurrentCategory(), 2);
        // Groups of this category are sorted as text: the empty key first, then "10" before "2",
        // then "Storage". Within a group the order of the reply stays, so A comes before D
        // although other groups' events lie between them.
        QCOMPARE(GroupKeys(panel->GetModel()), (QStringList{"", "10", "2", "Storage"}));
        QCOMPARE(EventNames(panel->GetModel()), (QStringList{"C", "B", "A", "D", "RaidVolumeFull"}));
        // C is the fifth element of the reply. Finding it first shows that the stored list is
        // sorted as well, not only the rows built from it.
        QCOMPARE(panel->GetEvents(2).first().name, QStringLiteral("C"));
        // The name A comes twice, first with mail and later with mobile. The first element wins
        // and the two are not merged, so mail is ticked and mobile is not.
        const NotifySettingsItem first = panel->GetCells(QStringLiteral("A"));
        QVERIFY(first.mailItem->data(Qt::DisplayRole).toBool() && !first.mobileItem->data(Qt::DisplayRole).toBool());
        // The group without a title has a row but no filter item; every group stays open.
        QCOMPARE(FilterItems(panel->GetFilter()), (QStringList{"All", "10", "2", "Internal storage"}));
        for (QStandardItem *group : panel->GetGroupRows()) {
            QVERIFY(group->data(GROUP_ROLE_EXPANDED).toBool());
        }
        // Column 4 holds the CMS boxes. It shows only while category 2 is current and the CRVM is
        // centrally managed, so both the flag and a category change have to update it. The lines
        // below go through both.
        QVERIFY(panel->GetTable()->isColumnHidden(4));
        panel->SlotUpdateCrvmJoinCms(true);
        QVERIFY(!panel->GetTable()->isColumnHidden(4));
        panel->SelectCategory(1);
        QVERIFY(panel->GetTable()->isColumnHidden(4));
        // Following the CRVM switched off while its category shows goes back to category 1.
        panel->SelectCategory(2);
        panel->SlotUpdateSyncCrvm(false);
        QCOMPARE(panel->GetCurrentCategory(), 1);
        QVERIFY(panel->GetTree()->FindEntry(QStringLiteral("00000000002"))->isHidden());
    }

    // A type listed twice is one row (the first element's mask), and the loaded table is clean.
    void repeatedTypeIsOneRow()
    {
        // The second element for type 3 is dropped together with its group, since nothing else is
        // in group 1. Its mask 6 would have ticked SMS and mobile; the row keeps the mask 1 of the
        // first element.
        NotifySettingsWidget *panel = Loaded(R"({"list":[{"eventGroupType":2,"eventType":3,"filter":1},
                                                 {"eventGroupType":1,"eventType":3,"filter":6},
                                                 {"eventGroupType":2,"eventType":4,"filter":0}]})");
        QCOMPARE(EventNames(panel->GetModel()), (QStringList{"3", "4"}));
        QVERIFY(!panel->IsDirty());
        QVERIFY(panel->GetCells("3").mailItem->data(Qt::DisplayRole).toBool());
        Tick(panel, "4", 1, true);
        Json::Value params;
        // The result is not used here. The check runs ahead of GetSaveVntParam(), in the order
        // dirtyCommitRevert() keeps between IsDirty() and GetChanges(), so that the tick just made
        // is taken up. Type 4 started with mask 0, and mail adds 1.
        panel->IsDirty();
        panel->GetSaveVntParam(params);
        QCOMPARE(params["4"].asInt(), 1);
    }

    void emptyAndFailedReplies()
    {
        // A reply without "list" and one whose "All" is a string both count as successful but
        // empty. The panel must cope with the wrong type and show an empty table, not an error.
        NotifySettingsWidget *panel = Loaded(R"({"total":3})", R"({"All":"no list"})");
        QCOMPARE(panel->GetModel()->rowCount(), 0);
        QCOMPARE(panel->GetPageBar()->GetTotalCount(), 0);
        QVERIFY(!panel->GetEditButton()->isEnabled());
        QVERIFY(!panel->GetScheduleEditEntry()->isEnabled());
        QVERIFY(!panel->GetCommandButton()->isEnabled());
        // The schedule button and the batch entry need no selected row, so they stay usable over
        // an empty table in category 1. In category 2 they are switched off altogether.
        QVERIFY(panel->GetScheduleButton()->isEnabled() && panel->GetBatchEditEntry()->isEnabled());
        panel->SelectCategory(2);
        QVERIFY(!panel->GetScheduleButton()->isEnabled() && !panel->GetBatchEditEntry()->isEnabled());
        // A failed load keeps list and table and says so.
        panel->SelectCategory(1);
        panel->LoadVntBack(true, Parse(kVntReply), Json::Value(), nullptr);
        // A failure is handed in right after a good reply, so there is something to lose. All six
        // rows have to be there afterwards.
        panel->LoadVntBack(false, Parse(R"({"code":117})"), Json::Value(), nullptr);
        QCOMPARE(BoxText(), QStringLiteral("The operation failed."));
        QCOMPARE(EventNames(panel->GetModel()).size(), 6);
    }

    void saveParameters()
    {
        // The builders are called without a panel, on plain lists. The base holds the masks to be
        // sent and a change replaces the entry of the same name. Event "5" gets SMS and CMS, yet
        // its mask is 2, because CMS has no place in it; event "1" is sent unchanged with 1.
        QList<NotifySettingsEvent> base{NotifySettingsEvent(NS_CATEGORY_VNT, "1", true, false, false, false),
                                        NotifySettingsEvent(NS_CATEGORY_VNT, "5", false, false, false, false)};
        const QList<NotifySettingsEvent> changes{NotifySettingsEvent(NS_CATEGORY_VNT, "5", false, true, false, true)};
        QCOMPARE(QString::fromStdString(VTRYJson::Write(NotifySettingsWidget::BuildVntSaveParam(base, changes))),
                 QStringLiteral(R"({"1":1,"5":2})"));
        // This category sends names of channels instead of a mask, joined by commas in the fixed
        // order of the columns. An event without a channel is sent with an empty "conf", which is
        // how the last tick is taken away. The writer puts object keys in alphabetical order,
        // hence "conf" before "name".
        const QList<NotifySettingsEvent> crvm{NotifySettingsEvent(NS_CATEGORY_CRVM, "A", false, false, false, false),
                                              NotifySettingsEvent(NS_CATEGORY_CRVM, "B", true, false, true, true)};
        QCOMPARE(QString::fromStdString(VTRYJson::Write(NotifySettingsWidget::BuildCrvmSaveParam(crvm))),
                 QStringLiteral(R"({"settings":[{"conf":"","name":"A"},{"conf":"mail,mobile,cms","name":"B"}]})"));
    }

    void dirtyCommitRevert()
    {
        NotifySettingsWidget *panel = Loaded();
        QVERIFY(!panel->IsDirty());
        // Ticking and unticking returns the cell to its stored value. The panel compares values
        // and does not remember that something was touched, so it is not dirty.
        Tick(panel, "3", 2, true);
        Tick(panel, "3", 2, false);
        QVERIFY(!panel->IsDirty());
        // The hidden CMS cell of a category-1 row never enters the mask, but counts as a change.
        Tick(panel, "4", 2, true);
        QVERIFY(panel->IsDirty());
        QCOMPARE(panel->GetChanges().size(), 1);
        QCOMPARE(panel->GetChanges().first().name, QStringLiteral("4"));
        QVERIFY(panel->GetChanges().first().sms);
        // Revert() puts the stored values back into the cells, so the tick on type 4 is gone and
        // there is nothing left to save.
        panel->Revert();
        QVERIFY(!panel->GetCells("4").smsItem->data(Qt::DisplayRole).toBool());
        QVERIFY(!panel->IsDirty());
        Tick(panel, "67", 1, true);
        Tick(panel, "35", 3, false);
        QVERIFY(panel->IsDirty());
        // CommitChange() works the other way round: the cells become the stored state. Type 67
        // came with filter 2, SMS alone, and now holds mail too; type 35 came with filter 4,
        // mobile alone, and now holds none.
        panel->CommitChange();
        QVERIFY(!panel->IsDirty());
        for (const NotifySettingsEvent &event : panel->GetEvents(1)) {
            if (event.name == QLatin1String("67")) {
                QVERIFY(event.mail && event.sms);
            } else if (event.name == QLatin1String("35")) {
                QVERIFY(!event.mobile);
            }
        }
    }

    void buttonStates_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("scheduleEdit");
        QTest::addColumn<bool>("schedule");
        QTest::addColumn<bool>("command");
        // The three rows cover the cases that differ: an ordinary event, one that takes no
        // schedule at all, and one of the external group, which alone has the command button.
        QTest::newRow("camera lost") << "3" << true << true << false;
        QTest::newRow("daily archive") << "73" << false << false << false;
        QTest::newRow("external event") << "35" << true << true << true;
    }

    void buttonStates()
    {
        QFETCH(QString, event);
        QFETCH(bool, scheduleEdit);
        QFETCH(bool, schedule);
        QFETCH(bool, command);
        NotifySettingsWidget *panel = Loaded();
        // Types 73 and 35 lie in groups that are closed after a load, and Select() finds only rows
        // that show. The filter is cleared and the groups opened before the row is chosen.
        panel->GetFilterModel()->ClearFilterGroup();
        for (const QString &key : panel->GetGroupRows().keys()) {
            panel->GetFilterModel()->SlotSetGroupExpand(key, true);
        }
        QVERIFY(Select(panel, event));
        QVERIFY(panel->GetEditButton()->isEnabled());
        QCOMPARE(panel->GetScheduleEditEntry()->isEnabled(), scheduleEdit);
        QCOMPARE(panel->GetScheduleButton()->isEnabled(), schedule);
        QCOMPARE(panel->GetBatchEditEntry()->isEnabled(), schedule);
        QCOMPARE(panel->GetCommandButton()->isEnabled(), command);
    }

    void rowActions()
    {
        NotifySettingsWidget *panel = Loaded();
        // Edit from a channel cell opens nothing; from the title cell the template editor.
        QVERIFY(Select(panel, "3", 2));
        // SMS cell of type 3 is current here while its row is selected. The slot must look at the
        // current column too, since the panel has the whole row selected in both cases.
        panel->SlotShowEditNotification();
        QVERIFY(Windows<NotifySettingsEditMessage>().isEmpty());
        QVERIFY(Select(panel, "3", 0));
        panel->SlotShowEditNotification();
        QCOMPARE(Windows<NotifySettingsEditMessage>().size(), 1);
        const NotifySettingsEvent edited = Windows<NotifySettingsEditMessage>().first()->GetEvent();
        QCOMPARE(edited.name, QStringLiteral("3"));
        QCOMPARE(edited.group, QStringLiteral("2"));
        QCOMPARE(edited.title, QStringLiteral("Camera connection lost"));
        // The title cell of type 3 is still current, so the schedule editor gets the same event as
        // the template editor. It is loading from the moment it opens.
        panel->SlotShowEditSchedule();
        QCOMPARE(Windows<NotifySettingsEditSchedule>().size(), 1);
        QCOMPARE(Windows<NotifySettingsEditSchedule>().first()->GetEvent().name, QStringLiteral("3"));
        QVERIFY(Windows<NotifySettingsEditSchedule>().first()->IsLoading());
        panel->SlotShowBatchEditWizard();
        // The wizard offers the events a batch can take: not 73, nor 95 and 16 (no title).
        NotifySettingsBatchEdit *wizard = Windows<NotifySettingsBatchEdit>().first();
        QCOMPARE(wizard->GetEventPage()->GetEvents().size(), 5);
        // The wizard starts loading its profile when it is opened from the panel. Its five events
        // are the eight of the reply without 73, 95 and 16.
        QVERIFY(wizard->IsBusy());
        // Get Command: the external event's number; another type opens nothing.
        panel->SlotShowTriggerPathWin();
        QVERIFY(Windows<BorvExtDevCmdWin>().isEmpty());
        // The external event sits in group 8, which is closed after a load, so the groups are
        // opened before its row can be selected.
        for (const QString &key : panel->GetGroupRows().keys()) {
            panel->GetFilterModel()->SlotSetGroupExpand(key, true);
        }
        QVERIFY(Select(panel, "35"));
        panel->SlotShowTriggerPathWin();
        QCOMPARE(Windows<BorvExtDevCmdWin>().size(), 1);
        DropWindows<BorvExtDevCmdWin>();
        // A type of the external group past the ten external events has no command.
        panel->LoadVntBack(true, Parse(R"({"list":[{"eventGroupType":8,"eventType":60,"filter":0}]})"), Json::Value(),
                           nullptr);
        // Handing in a new reply rebuilds the table, and group 8 is closed again in it. Without
        // opening it, Select() would not find type 60.
        panel->GetFilterModel()->SlotSetGroupExpand(QStringLiteral("8"), true);
        QVERIFY(Select(panel, "60"));
        // The button goes by the group of the event, the slot by its type. So the button is
        // enabled for type 60, but the click has no command to show.
        QVERIFY(panel->GetCommandButton()->isEnabled());
        panel->SlotShowTriggerPathWin();
        QVERIFY(Windows<BorvExtDevCmdWin>().isEmpty());
    }

    void categoryChangeAsks()
    {
        NotifySettingsWidget *panel = Loaded();
        Tick(panel, "3", 2, true);
        panel->SelectCategory(2);
        QVERIFY(ShownMsgBox());
        QCOMPARE(BoxText(), QStringLiteral("Changes are not saved. Are you sure you want to leave?"));
        // No has to undo two things: the category stays 1, and the tree, which had already moved
        // to the new entry, goes back to the old one. The tick is kept.
        Answer(false);
        QCOMPARE(panel->GetCurrentCategory(), 1);
        QCOMPARE(panel->GetTree()->GetItemId(), QStringLiteral("00000000001"));
        QVERIFY(panel->GetCells("3").smsItem->data(Qt::DisplayRole).toBool());
        panel->SelectCategory(2);
        // Yes throws the pending tick away before the category changes. On the way back nothing is
        // dirty, so no second question comes, and the cell shows the stored value.
        Answer(true);
        QCOMPARE(panel->GetCurrentCategory(), 2);
        panel->SelectCategory(1);
        QVERIFY(!ShownMsgBox());
        QVERIFY(!panel->GetCells("3").smsItem->data(Qt::DisplayRole).toBool());
    }

    void filterChangeAsks()
    {
        NotifySettingsWidget *panel = Loaded();
        Tick(panel, "3", 2, true);
        panel->GetFilter()->setCurrentIndex(2);  // Camera
        QVERIFY(ShownMsgBox());
        // After No the combo box is set back to the old index. That must not count as another
        // change, or a second question would follow.
        Answer(false);
        QCOMPARE(panel->GetFilter()->currentIndex(), 0);
        QVERIFY(panel->GetCells("3").smsItem->data(Qt::DisplayRole).toBool());
        panel->GetFilter()->setCurrentIndex(4);  // External Device, closed before
        Answer(true);
        QVERIFY(!panel->GetCells("3").smsItem->data(Qt::DisplayRole).toBool());
        // One header and one event remain, types of other groups being filtered out. Choosing a
        // group also opens it: group 8 was closed, and without that the user would see a header
        // with nothing below.
        QCOMPARE(panel->GetFilterModel()->rowCount(), 2);
        QVERIFY(panel->GetGroupRows().value("8")->data(GROUP_ROLE_EXPANDED).toBool());
        QCOMPARE(panel->GetPageBar()->GetTotalCount(), 1);
        // The edits were dropped by the Yes above, so going back to All asks nothing. The page bar
        // follows the filter: 1 event in the external group, 6 again for all groups.
        panel->GetFilter()->setCurrentIndex(0);
        QVERIFY(!ShownMsgBox());
        QCOMPARE(panel->GetPageBar()->GetTotalCount(), 6);
    }

    // ---- The row delegate ----

    void linkRect_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("title");
        QTest::addColumn<int>("link");
        QTest::addColumn<QRect>("rect");
        // The text room starts at 30; 4 pixels after the title.
        QTest::newRow("room for the whole link") << 300 << 100 << 40 << QRect(134, 0, 40, 20);
        // The link starts at 30 + 100 + 4 = 134 and is cut where the room ends: 160 - 134 = 26 of
        // its 40 pixels. With the right edge at 134 the width is 0, and further left it would be
        // negative; both give a null rectangle.
        QTest::newRow("link cut to the room") << 160 << 100 << 40 << QRect(134, 0, 26, 20);
        QTest::newRow("no room") << 134 << 100 << 40 << QRect();
        QTest::newRow("title over the room") << 120 << 100 << 40 << QRect();
    }

    void linkRect()
    {
        QFETCH(int, right);
        QFETCH(int, title);
        QFETCH(int, link);
        QFETCH(QRect, rect);
        // The room starts with no width and gets its right edge from the data row, which leaves
        // the left edge at 30. QRect's right edge is inclusive, so this is not the same as setting
        // a width.
        QRect room(30, 0, 0, 20);
        room.setRight(right);
        QCOMPARE(NotifySettingsDelegate::LinkRect(room, title, link), rect);
    }

    void delegatePaintsAndClicks()
    {
        QStandardItemModel model(2, 2);
        // Both rows get the same warning percentage, so the event name is the only thing that can
        // decide whether a link is drawn. Column 1 is marked as a check cell and ticked.
        auto fill = [&](int row, const QString &title, const QString &name) {
            model.setData(model.index(row, 0), title, Qt::DisplayRole);
            model.setData(model.index(row, 0), title, Qt::ToolTipRole);
            model.setData(model.index(row, 0), name, NOTIFY_ROLE_EVENT_NAME);
            model.setData(model.index(row, 0), 20, NOTIFY_ROLE_WARN_PERCENT);
            model.setData(model.index(row, 1), true, Qt::DisplayRole);
            model.setData(model.index(row, 1), true, NOTIFY_ROLE_CHECK_CELL);
        };
        fill(0, QStringLiteral("Volume full"), QStringLiteral("RaidVolumeFull"));
        fill(1, QStringLiteral("Fan failed"), QStringLiteral("FanFail"));
        // Two views over one model, each with a delegate of its own. Were the link rectangles kept
        // in common, painting in the first table would make the second one react to clicks at the
        // same place.
        QTableView first;
        QTableView second;
        first.setModel(&model);
        second.setModel(&model);
        NotifySettingsDelegate one(&first, nullptr, true);
        NotifySettingsDelegate other(&second, nullptr, false);
        QImage image(600, 40, QImage::Format_ARGB32);
        QPainter painter(&image);
        // The expected positions are measured with the painter's own font, so they hold whatever
        // font the machine has.
        painter.setFont(QApplication::font());
        const QFontMetrics metrics = painter.fontMetrics();
        one.PaintItem(&painter, QRect(0, 0, 400, 30), model.index(0, 0));
        const QRect link = one.GetLinkRect(QStringLiteral("RaidVolumeFull"));
        // The link begins after the title: 30 pixels of indent, the width of the title and a gap
        // of 4. Its height is the full row, which gives a taller target than the text alone.
        QCOMPARE(link.left(), 30 + metrics.horizontalAdvance(QStringLiteral("Volume full")) + 4);
        QCOMPARE(link.width(), metrics.horizontalAdvance(QStringLiteral("<20%>")));
        QCOMPARE(link.height(), 30);
        // Not a storage-full event: no link; the other delegate painted nothing yet.
        one.PaintItem(&painter, QRect(0, 30, 400, 30), model.index(1, 0));
        QVERIFY(one.GetLinkRect(QStringLiteral("FanFail")).isNull());
        QVERIFY(other.GetLinkRect(QStringLiteral("RaidVolumeFull")).isNull());
        // An elided title shows no link and forgets the old one.
        one.PaintItem(&painter, QRect(0, 0, 60, 30), model.index(0, 0));
        // The rectangle has to be dropped when the title no longer fits. Kept, it would answer
        // clicks at a place where no link is drawn. The next line paints the wide row again, so
        // the click checks below have a link to hit.
        QVERIFY(one.GetLinkRect(QStringLiteral("RaidVolumeFull")).isNull());
        one.PaintItem(&painter, QRect(0, 0, 400, 30), model.index(0, 0));
        // A release over the link emits; the same point in the other table does not.
        QSignalSpy clicked(&one, &NotifySettingsDelegate::SigPercentItemClicked);
        QSignalSpy otherClicked(&other, &NotifySettingsDelegate::SigPercentItemClicked);
        // A release alone is enough for the link, without a press before it. The point is the
        // middle of the painted rectangle, in the coordinates used for painting.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(link.center()), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        one.editorEvent(&release, &model, Option(QRect(0, 0, 400, 30)), model.index(0, 0));
        other.editorEvent(&release, &model, Option(QRect(0, 0, 400, 30)), model.index(0, 0));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(otherClicked.count(), 0);
        // The point (10, 10) is inside the row but left of the text, which starts at 30. The count
        // must stay at 1.
        QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        one.editorEvent(&outside, &model, Option(QRect(0, 0, 400, 30)), model.index(0, 0));
        QCOMPARE(clicked.count(), 1);
        // Channel cells show only their check box: nothing else is drawn there.
        QImage cell(200, 30, QImage::Format_ARGB32);
        // The image is filled first, as a new QImage holds undefined pixels. The point (5, 15)
        // lies near the left edge, away from the check box; if it is still white, no title or
        // other text was drawn there.
        cell.fill(Qt::white);
        QPainter cellPainter(&cell);
        one.PaintItem(&cellPainter, QRect(0, 0, 200, 30), model.index(0, 1));
        // The painter is ended before the pixel is read, so that its drawing has reached the
        // image.
        cellPainter.end();
        QCOMPARE(cell.pixel(5, 15), QColor(Qt::white).rgb());
    }

    void groupInfoIcons_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QString>("tip");
        QTest::newRow("camera") << "2" << true << "To adjust an individual schedule for each camera, you can click [Edit Schedule] > [Edit].";
        QTest::newRow("external device") << "8" << true << "Third-party softwares can trigger external events with HTTP commands.";
        QTest::newRow("clients") << "12" << true << "This setting will be applied to Vazero Zovudo and Lumenbox only.";
        // An empty tip stands for "no icon". The row after it uses a group that does have one,
        // which shows that the switch alone can take it away.
        QTest::newRow("system has none") << "1" << true << "";
        QTest::newRow("switch off") << "2" << false << "";
    }

    void groupInfoIcons()
    {
        QFETCH(QString, key);
        QFETCH(bool, switchOn);
        QFETCH(QString, tip);
        QStandardItemModel model;
        QStandardItem *group = MakeGroupItem(key, true);
        group->setData(QStringLiteral("Camera"), Qt::DisplayRole);
        model.appendRow(group);
        QTableView view;
        view.setModel(&model);
        view.resize(600, 200);
        view.show();
        NotifySettingsDelegate delegate(&view, nullptr, switchOn);
        QImage image(600, 40, QImage::Format_ARGB32);
        QPainter painter(&image);
        // Painting is what records the icon's place under the group's key. Before the first paint
        // there would be no rectangle to ask for.
        delegate.PaintGroup(&painter, Option(QRect(0, 0, 600, 30)), model.index(0, 0));
        const QRect icon = delegate.GetInfoIconRect(key);
        QCOMPARE(icon.isNull(), tip.isEmpty());
        if (tip.isEmpty()) {
            return;
        }
        // Titles of groups are drawn in bold, so the width has to be measured in bold as well; the
        // normal font would put the expected icon too far left.
        QFont bold = painter.font();
        bold.setWeight(75);
        // Across, the icon sits 4 pixels after the title, which starts at 24. Down, the row runs
        // from 0 to 29: its middle is 14, and half of the 24-pixel icon less gives 2.
        QCOMPARE(icon, QRect(24 + QFontMetrics(bold).horizontalAdvance(QStringLiteral("Camera")) + 4, (0 + 29) / 2 - 12, 24, 24));
        // Another group painted below keeps its own icon: the first one still answers.
        QStandardItem *io = MakeGroupItem(QStringLiteral("3"), true);
        io->setData(QStringLiteral("I/O Module"), Qt::DisplayRole);
        model.appendRow(io);
        delegate.PaintGroup(&painter, Option(QRect(0, 30, 600, 30)), model.index(1, 0));
        QCOMPARE(delegate.GetInfoIconRect(key), icon);
        // A help event carries two positions: the one in the viewport, which the delegate compares
        // with the stored rectangle, and the one on the screen, where the tool tip is placed.
        QHelpEvent help(QEvent::ToolTip, icon.center(), view.viewport()->mapToGlobal(icon.center()));
        QVERIFY(delegate.helpEvent(&help, &view, Option(QRect(0, 0, 600, 30)), model.index(0, 0)));
        QCOMPARE(QToolTip::text(), tip);
        // The tool tip is global to the application. It is hidden so that the next data row cannot
        // find the text of this one.
        QToolTip::hideText();
    }

    // ---- The window on its tabs ----

    void windowLoadsEachTabOnce()
    {
        NotifyWidget *window = NewWindow();
        QCOMPARE(window->GetTabs()->count(), 5);
        QCOMPARE(window->GetTabs()->tabText(3), QStringLiteral("Rules"));
        // Activated twice, since a window can be brought to the front again and again. The first
        // call loads e-mail, push and advanced settings, also for tabs that are not current; the
        // second must not load them again.
        window->Activate();
        window->Activate();
        QVERIFY(window->IsLoaded(window->GetEmailPanel()));
        QVERIFY(window->IsLoaded(window->GetPushPanel()));
        QVERIFY(window->IsLoaded(window->GetAdvancedPanel()));
        QVERIFY(!window->IsLoaded(window->GetSmsPanel()));
        QVERIFY(!window->IsLoaded(window->GetRulesPanel()));
        QAbstractButton *save = window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE);
        // The e-mail tab is current and unchanged, so Save has nothing to send. The answer comes
        // at once as a status in the bar.
        save->click();
        QVERIFY(!window->GetBottomBar()->GetStatusWidget()->isHidden());
        QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
                 QStringLiteral("No settings were changed."));
        window->GetTabs()->setCurrentIndex(1);
        QVERIFY(window->IsLoaded(window->GetSmsPanel()));
        // The status of the tab just left must not stay in the bar as if it were about the new
        // one. It goes away with a delay, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(window->GetBottomBar()->GetStatusWidget()->isHidden(), kWaitMs);
        window->GetTabs()->setCurrentIndex(0);
        // SMS has been loaded by now, so it could answer a click on Save. The spy shows that the
        // click goes to the e-mail tab alone.
        QSignalSpy smsStatus(window->GetSmsPanel(), &NotifySmsWidget::SigShowStatus);
        save->click();
        QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
                 QStringLiteral("No settings were changed."));
        QCOMPARE(smsStatus.count(), 0);
        // Rules: loaded, its mask wired, the bar hidden and Save never reaching it.
        QSignalSpy masks(window->GetRulesPanel(), &NotifySettingsWidget::SigMask);
        window->GetTabs()->setCurrentIndex(3);
        QVERIFY(window->IsLoaded(window->GetRulesPanel()));
        // One mask means one load was started by coming to the tab. The spy has to exist before
        // the tab is switched, or the signal would be missed.
        QCOMPARE(masks.count(), 1);
        QVERIFY(window->GetBottomBar()->isHidden());
        window->GetTabs()->setCurrentIndex(2);
        QVERIFY(!window->GetBottomBar()->isHidden());
        // Index 2 is the push tab. The bar is visible again after Rules, and Save reaches this
        // panel once, with the no-change status as its first argument.
        QSignalSpy pushStatus(window->GetPushPanel(), &NotifyPushWidget::SigShowStatus);
        save->click();
        QCOMPARE(pushStatus.count(), 1);
        QCOMPARE(pushStatus.first().first().value<WIDGET_STATUS_ID>(), STATUS_WARN_NO_CHANGE);
        // Only the current tab's status reaches the bar.
        window->GetBottomBar()->SlotClearStatus();
        emit window->GetEmailPanel()->SigShowStatus(STATUS_SUCCESS_APPLIED);
        QVERIFY(window->GetBottomBar()->GetStatusWidget()->isHidden());
        QCOMPARE(window->GetHelpIndex(), window->GetPushPanel()->GetHelpIndex());
    }

    void dirtyTabAsks()
    {
        NotifyWidget *window = NewWindow();
        window->Activate();
        // The box is flipped from whatever state it has, so the panel is dirty in either case.
        window->GetEmailPanel()->GetEnableBox()->setChecked(!window->GetEmailPanel()->GetEnableBox()->isChecked());
        window->GetTabs()->SetCurrentWidget(window->GetSmsPanel());
        QVERIFY(ShownMsgBox());
        // The question comes before the change takes effect. After No the e-mail tab is still
        // current and dirty, and the SMS tab has not been loaded, since loading belongs to the
        // arrival at a tab.
        Answer(false);
        QCOMPARE(window->GetTabs()->currentIndex(), 0);
        QVERIFY(window->GetEmailPanel()->IsDirty());
        QVERIFY(!window->IsLoaded(window->GetSmsPanel()));
    }

    void attachSnapshotWarning_data()
    {
        QTest::addColumn<bool>("email");
        QTest::addColumn<bool>("push");
        QTest::addColumn<bool>("warned");
        QTest::newRow("e-mail attaches") << true << false << true;
        QTest::newRow("push attaches") << false << true << true;
        QTest::newRow("neither") << false << false << false;
    }

    void attachSnapshotWarning()
    {
        QFETCH(bool, email);
        QFETCH(bool, push);
        QFETCH(bool, warned);
        NotifyWidget *window = NewWindow();
        // Both channels are switched on in each row, so the two snapshot boxes are the only thing
        // that differs. One of them is enough for the warning.
        window->GetEmailPanel()->GetEnableBox()->setChecked(true);
        window->GetEmailPanel()->GetSnapshotBox()->setChecked(email);
        window->GetPushPanel()->GetEmailBox()->setChecked(true);
        window->GetPushPanel()->GetSnapshotBox()->setChecked(push);
        // The advanced panel does not know the other tabs. It asks through the data bridge, and
        // the spy sits there to show that the warning took that way and did not come from the
        // panel itself.
        QSignalSpy relayed(window->GetDataBridge(), &NotifyDataBridge::SigShowCompactChkMsgBox);
        window->GetAdvancedPanel()->SlotChkAttahcSnapshot(true);
        QCOMPARE(relayed.count(), warned ? 1 : 0);
        QCOMPARE(BoxText(), warned ? QStringLiteral("You have selected to attach event snapshots with your notifications. "
                                                    "If you choose to combine notifications now, snapshot attachments "
                                                    "will be disabled.")
                                   : QString());
    }

    // ---- Against the simulator ----

    void bothCategoriesLoad()
    {
        QVERIFY(ResetSim());
        NotifySettingsWidget *panel = OpenRules();
        QVERIFY(panel);
        // The advanced tab relayed the simulator's flags: the CRVM shows, centrally managed.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->GetEmailPanel()->IsCrvmSource(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(panel->IsCrvmJoinCms(), kWaitMs);
        // Neither the undefined type 95 nor 16, which has no title, gets a row.
        QCOMPARE(EventNames(panel->GetModel()).size(), 11);
        QVERIFY(!EventNames(panel->GetModel()).contains(QStringLiteral("95")));
        QVERIFY(!EventNames(panel->GetModel()).contains(QStringLiteral("16")));
        panel->SelectCategory(2);
        QCOMPARE(EventNames(panel->GetModel()),
                 (QStringList{"Untitled", "USBDiskFull", "PowerFail", "RaidVolumeFull", "VolumeInodeFull", "DiskFail",
                              "FanFail"}));
        // Both conditions for the column are met here: category 2 is current, and the simulator
        // reports the CRVM as centrally managed.
        QVERIFY(!panel->GetTable()->isColumnHidden(4));
        QCOMPARE(panel->GetCells("FanFail").mailItem->data(Qt::DisplayRole).toBool(), true);
        panel->SelectCategory(1);
    }

    void saveFlows()
    {
        QVERIFY(ResetSim());
        NotifySettingsWidget *panel = OpenRules();
        QVERIFY(panel);
        // Unchanged: nothing sent.
        panel->SlotSave();
        // Save finds nothing to do before it asks the server, so the message is there without
        // waiting and the log has no "Set".
        QCOMPARE(BoxText(), QStringLiteral("No settings were changed."));
        DropMsgBoxes();
        QCOMPARE(VntCalls("Set"), 0);
        // The masks read again before the save fail: nothing is set, the edits stay.
        Json::Value readFails(Json::objectValue);
        readFails["match"]["api"] = "BORV.Vantory.Notification.Filter";
        readFails["match"]["method"] = "Get";
        readFails["reply"]["success"] = false;
        readFails["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(readFails));
        Tick(panel, "3", 2, true);
        panel->SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), QStringLiteral("The operation failed."), kWaitMs);
        DropMsgBoxes();
        // With the fresh masks missing there is no complete list to send. Nothing may be written
        // then, and the tick has to stay so the user can try again.
        QCOMPARE(VntCalls("Set"), 0);
        QVERIFY(panel->IsDirty());
        // Refused: the edits stay and a later save sends them again.
        Json::Value script(Json::objectValue);
        script["match"]["api"] = "BORV.Vantory.Notification.Filter";
        script["match"]["method"] = "Set";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(script));
        // The cell is ticked already; writing the same value again leaves one change. This time
        // the read works and the refusal comes from "Set".
        Tick(panel, "3", 2, true);
        panel->SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), QStringLiteral("The operation failed."), kWaitMs);
        DropMsgBoxes();
        QVERIFY(panel->IsDirty());
        // Saved: every type of the server's list, also 95 (no row) and 16, the change applied.
        panel->SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), QStringLiteral("Setting applied."), kWaitMs);
        DropMsgBoxes();
        const QList<Json::Value> sets = Calls("BORV.Vantory.Notification.Filter", "Set");
        // Two calls reached the server: the refused one and the accepted one. The save that failed
        // while reading added none.
        QCOMPARE(sets.size(), 2);
        const Json::Value &params = sets.last();
        // Type 3 had mask 5 before, mail and mobile; SMS adds 2 and makes 7. The other values go
        // out as the server holds them.
        QCOMPARE(params["3"].asInt(), 7);
        QCOMPARE(params["95"].asInt(), 7);
        QCOMPARE(params["16"].asInt(), 0);
        QCOMPARE(params["4"].asInt(), 1);
        QVERIFY(!panel->IsDirty());
        // The request shows what was sent; this reads what the server kept. The loop picks out
        // type 3 by number, since the order of the list is not what is tested.
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/notification"));
        for (const Json::Value &event : state["data"]["filters"]) {
            if (event["eventType"].asInt() == 3) {
                QCOMPARE(event["filter"].asInt(), 7);
            }
        }
    }

    void anotherAdministratorsChangeSurvives()
    {
        QVERIFY(ResetSim());
        NotifySettingsWidget *panel = OpenRules();
        QVERIFY(panel);
        // The change is made behind the panel's back, after it has loaded. Type 4 stands at 1 in
        // the panel and at 6, SMS and mobile, on the server.
        Json::Value change(Json::objectValue);
        change["eventType"] = 4;
        change["filter"] = 6;
        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/notification/filter"), change), "success", false));
        Tick(panel, "3", 2, true);
        panel->SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), QStringLiteral("Setting applied."), kWaitMs);
        DropMsgBoxes();
        const Json::Value params = Calls("BORV.Vantory.Notification.Filter", "Set").last();
        // Saving read the masks anew and put the one change on top, so type 4 goes out as 6. Had
        // the panel used its loaded list, it would have written the old 1 over the other change.
        QCOMPARE(params["4"].asInt(), 6);
        QCOMPARE(params["3"].asInt(), 7);
        // The table shows what the server now holds for the other type, and nothing is dirty.
        QVERIFY(panel->GetCells("4").smsItem->data(Qt::DisplayRole).toBool() && panel->GetCells("4").mobileItem->data(Qt::DisplayRole).toBool());
        QVERIFY(!panel->GetCells("4").mailItem->data(Qt::DisplayRole).toBool());
        QVERIFY(!panel->IsDirty());
    }

    void crvmSaveSendsOnlyChanges()
    {
        QVERIFY(ResetSim());
        NotifySettingsWidget *panel = OpenRules();
        QVERIFY(panel);
        panel->SelectCategory(2);
        // Three of the four channels are unticked. The mobile box is not touched, yet "conf" is
        // empty below, so it was not ticked to begin with.
        Tick(panel, "RaidVolumeFull", 1, false);
        Tick(panel, "RaidVolumeFull", 2, false);
        Tick(panel, "RaidVolumeFull", 4, false);
        panel->SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), QStringLiteral("Setting applied."), kWaitMs);
        DropMsgBoxes();
        const QList<Json::Value> sets = Calls("BORV.Core.Notification.Advance.FilterSettings", "set");
        // Unlike category 1, which sends a mask for each type it knows, this one sends just the
        // events that changed. The other six rows do not appear in the request.
        QCOMPARE(sets.size(), 1);
        QCOMPARE(QString::fromStdString(VTRYJson::Write(sets.first()["settings"])),
                 QStringLiteral(R"([{"conf":"","name":"RaidVolumeFull"}])"));
        // A category change now asks nothing: the saved cells are the stored state.
        panel->SelectCategory(1);
        QVERIFY(!ShownMsgBox());
        QCOMPARE(panel->GetCurrentCategory(), 1);
    }

    void refreshKeepsTheFilter()
    {
        QVERIFY(ResetSim());
        NotifySettingsWidget *panel = OpenRules();
        QVERIFY(panel);
        // The position is looked up by text, because the simulator's events decide which groups
        // are in the list. The check that it is above 0 covers both "not found" and "All".
        const int camera = FilterItems(panel->GetFilter()).indexOf(QStringLiteral("Camera"));
        QVERIFY(camera > 0);
        panel->GetFilter()->setCurrentIndex(camera);
        Tick(panel, "3", 2, true);
        // The count is taken just before the refresh, so the comparison below stays right however
        // many loads came before it.
        const int gets = VntCalls("Get");
        // Made before the button signal goes out, so that the end of the load cannot be missed.
        // The unmask is the sign that the reply has been worked in.
        QSignalSpy unmask(panel, &NotifySettingsWidget::SigUnmask);
        emit panel->GetPageBar()->SigPageBtnClicked(PAGEBAR_BTN_REFRESH);
        QVERIFY(unmask.wait(kWaitMs));
        QCOMPARE(VntCalls("Get"), gets + 1);
        // A refresh drops the pending tick without asking. What stays is the view: the Camera
        // filter, its open group and a page bar that counts the 3 events of that group.
        QVERIFY(!ShownMsgBox());
        QCOMPARE(panel->GetFilter()->currentIndex(), camera);
        QVERIFY(panel->GetGroupRows().value("2")->data(GROUP_ROLE_EXPANDED).toBool());
        QVERIFY(!panel->GetCells("3").smsItem->data(Qt::DisplayRole).toBool());
        QCOMPARE(panel->GetPageBar()->GetTotalCount(), 3);
        QVERIFY(!panel->IsDirty());
    }

    // ---- The schedule editor ----

    // Per event kind: the rows, the load and the save, for device 12, the second item (data 3)
    // and rule 77.
    void scheduleRequests_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("loadParams");
        QTest::addColumn<QString>("save");
        // The version expected with the save call: 2 for the camera method, 1 for the others in
        // this table.
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("saveParams");
        QTest::addColumn<QString>("deviceLabel");
        QTest::newRow("camera application") << "2" << "13" << "GetCameraNotifyScheduleByIdx"
                                            << R"({"cameraId":12,"eventType":13,"itemIdx":3})" << "SetCameraSchedule" << 2
                                            << R"({"cameraId":12,"eventType":13,"itemIdx":3})" << "Camera:";
        // The digital input: loaded by its data (index + 1), saved by its place in the list.
        QTest::newRow("camera digital input") << "2" << "7" << "GetCameraDISchedule" << R"({"DIIdx":3,"cameraId":12})"
                                              << "SetCameraSchedule" << 2
                                              << R"({"cameraId":12,"eventType":7,"itemIdx":1})" << "Camera:";
        // Item 0 is sent both ways although the second item is selected in the box. This kind has
        // no item to choose, so a leftover selection must not get into the request.
        QTest::newRow("camera motion app") << "2" << "6" << "GetCameraNotifyScheduleByIdx"
                                           << R"({"cameraId":12,"eventType":6,"itemIdx":0})" << "SetCameraSchedule" << 2
                                           << R"({"cameraId":12,"eventType":6,"itemIdx":0})" << "Camera:";
        QTest::newRow("camera") << "2" << "3" << "GetCameraSchedule" << R"({"cameraId":12})" << "SetCameraSchedule" << 2
                                << R"({"cameraId":12,"eventType":3})" << "Camera:";
        // The I/O module input uses its data, 3, for loading and saving alike. That differs from
        // the camera input above, which changes to the place in the list when it saves.
        QTest::newRow("io module input") << "3" << "56" << "GetIOModuleDISchedule" << R"({"DIIdx":3,"iomoduleId":12})"
                                         << "SetIOModuleSchedule" << 1 << R"({"DIIdx":3,"eventType":56,"iomoduleId":12})"
                                         << "I/O Module:";
        QTest::newRow("io module") << "3" << "57" << "GetIOModuleSchedule" << R"({"iomoduleId":12})"
                                   << "SetIOModuleSchedule" << 1 << R"({"eventType":57,"iomoduleId":12})"
                                   << "I/O Module:";
        QTest::newRow("controller") << "7" << "52" << "GetAccessControlControllerSchedule" << R"({"controllerId":12})"
                                    << "SetAccessControlSchedule" << 1 << R"({"controllerId":12,"eventType":52})"
                                    << "Controller:";
        QTest::newRow("door") << "7" << "50" << "GetAccessControlDoorSchedule" << R"({"doorId":12})"
                              << "SetAccessControlSchedule" << 1 << R"({"doorId":12,"eventType":50})" << "Door:";
        QTest::newRow("transaction device") << "10" << "67" << "GetTransDevSchedule" << R"({"transDevId":12})"
                                            << "SetTransDevSchedule" << 1 << R"({"eventType":67,"transDevId":12})"
                                            << "Transaction Device:";
        QTest::newRow("speaker") << "4" << "80" << "GetIPSpeakerSchedule" << R"({"ipSpeakerId":12})"
                                 << "SetIPSpeakerSchedule" << 1 << R"({"eventType":80,"ipSpeakerId":12})"
                                 << "IP Speaker:";
        // Rules are no devices: the id comes from the rule box and the device row has no label to
        // check, hence the empty text.
        QTest::newRow("action rule") << "12" << "90" << "GetActionRuleSchedule" << R"({"actRuleId":77})"
                                     << "SetActionRuleSchedule" << 1 << R"({"actRuleId":77,"eventType":90})" << "";
        // The load asks by event group, the save names the event type. Nothing chosen in the boxes
        // goes into either request.
        QTest::newRow("system") << "1" << "54" << "GetSystemDependentSchedule" << R"({"eventGroupTypes":1})"
                                << "SetSystemDependentSchedule" << 1 << R"({"eventType":54})" << "";
    }

    void scheduleRequests()
    {
        QFETCH(QString, group);
        QFETCH(QString, type);
        QFETCH(QString, load);
        QFETCH(QString, loadParams);
        QFETCH(QString, save);
        QFETCH(int, version);
        QFETCH(QString, saveParams);
        QFETCH(QString, deviceLabel);
        NotifySettingsEditSchedule editor(VntEvent(group, type));
        // The editor lives on the stack here. With delete-on-close left on, closing it would
        // delete an object that the scope destroys as well.
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        {
            // Filling a box changes its current index, which would set off the loads behind it.
            // The signals are blocked for this scope alone, so the boxes behave normally again
            // afterwards.
            const QSignalBlocker devices(editor.GetDeviceBox());
            const QSignalBlocker items(editor.GetItemBox());
            const QSignalBlocker rules(editor.GetRuleBox());
            editor.GetDeviceBox()->addItem("Device", 12);
            editor.GetItemBox()->addItem("First", 2);
            editor.GetItemBox()->addItem("Second", 3);
            editor.GetItemBox()->setCurrentIndex(1);
            editor.GetRuleBox()->addItem("Rule", QVariant(qlonglong(77)));
        }
        QCOMPARE(editor.LoadMethod(), load);
        QCOMPARE(QString::fromStdString(VTRYJson::Write(editor.LoadParams())), loadParams);
        QCOMPARE(editor.SaveMethod(), save);
        QCOMPARE(editor.SaveVersion(), version);
        Json::Value params = editor.SaveParams();
        // The schedule is checked for its seven days and then taken out, so the rest of the
        // parameters can be compared as one short string.
        QCOMPARE(params["schedule"].size(), 7u);
        params.removeMember("schedule");
        QCOMPARE(QString::fromStdString(VTRYJson::Write(params)), saveParams);
        if (!deviceLabel.isEmpty()) {
            QCOMPARE(editor.GetDeviceLabel()->GetCompleteText(), deviceLabel);
        }
    }

    // Sent as text in objects, received as bare integers; only the entry of the event's type.
    void scheduleWireForms()
    {
        NotifySettingsEditSchedule editor(VntEvent("1", "54"));
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        Json::Value sent(Json::objectValue);
        // A new editor has 1 in every slot before a load. Each goes out as an object holding the
        // text "1", never as a bare number.
        editor.GetJsonSchedule(sent);
        QCOMPARE(sent["schedule"].size(), 7u);
        for (const Json::Value &day : sent["schedule"]) {
            QCOMPARE(day.size(), 48u);
            for (const Json::Value &slot : day) {
                QCOMPARE(QString::fromStdString(VTRYJson::Write(slot)), QStringLiteral(R"({"schedule":"1"})"));
            }
        }
        // The entry of another type is put first and filled with 0. An editor that took the first
        // entry without looking at its type would show 0 on day 0, where 1 is expected.
        Json::Value other(Json::objectValue);
        other["eventType"] = 55;
        other["schedule"] = Week(0);
        Json::Value mine(Json::objectValue);
        mine["eventType"] = 54;
        mine["schedule"] = Week(1);
        // Day 1 is set to 0 throughout so that the reply differs from what the grid shows already.
        // Only this day can prove that the entry was read.
        for (int slot = 0; slot < 48; ++slot) {
            mine["schedule"][1][slot] = 0;
        }
        mine["schedule"][2][0] = 7;  // not a value of this schedule: the slot keeps its value
        // A text "0" is not taken for the number 0, so this slot keeps its 1 too. Day 3 goes
        // further: its value is no array at all, and the load has to get past it.
        mine["schedule"][2][1] = "0";
        mine["schedule"][3] = "nothing";
        Json::Value reply(Json::objectValue);
        reply["list"].append(other);
        reply["list"].append(mine);
        editor.LoadScheduleBack(true, reply, Json::Value(), nullptr);
        const QList<QList<int>> week = editor.GetPicker()->Export();
        QCOMPARE(week[0], QList<int>() << QVector<int>(48, 1).toList());
        QCOMPARE(week[1], QVector<int>(48, 0).toList());
        QCOMPARE(week[2][0], 1);
        QCOMPARE(week[2][1], 1);
        // What was loaded becomes the state that edits are measured against, also where single
        // slots were not taken over.
        QVERIFY(!editor.IsDirty());
        editor.GetJsonSchedule(sent);
        QCOMPARE(QString::fromStdString(sent["schedule"][1][47]["schedule"].asString()), QStringLiteral("0"));
        // No entry of the type: the grid keeps what it showed.
        reply["list"].resize(1);
        // Only the entry of type 55 is left in the list. Day 1 keeps its zeros from the load
        // before and does not fall back to the value 1 of a new grid.
        editor.LoadScheduleBack(true, reply, Json::Value(), nullptr);
        QCOMPARE(editor.GetPicker()->Export()[1], QVector<int>(48, 0).toList());
    }

    void deviceFilters_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("camera input") << "2" << "7" << "DINum" << R"({"DINum":2})" << false;
        QTest::newRow("camera without input") << "2" << "7" << "DINum" << R"({"DINum":0})" << true;
        QTest::newRow("input missing") << "2" << "7" << "DINum" << R"({})" << true;
        // A number given as text does not count as a number, so the camera is treated as one
        // without inputs.
        QTest::newRow("input of another type") << "2" << "7" << "DINum" << R"({"DINum":"2"})" << true;
        QTest::newRow("audio") << "2" << "10" << "ADCap" << R"({"ADCap":1})" << false;
        QTest::newRow("tampering") << "2" << "11" << "TDCap" << R"({"TDCap":0})" << true;
        // The PIR rule needs two values: the sensor has to be there and must not depend on motion
        // detection. The three rows go through both, one at 0, the other at 1, and neither as
        // wanted.
        QTest::newRow("pir independent") << "2" << "12" << "PDCap" << R"({"PDCap":1,"PDDepend":0})" << false;
        QTest::newRow("pir on motion") << "2" << "12" << "PDCap" << R"({"PDCap":1,"PDDepend":1})" << true;
        QTest::newRow("pir none") << "2" << "12" << "PDCap" << R"({"PDCap":0,"PDDepend":0})" << true;
        QTest::newRow("application event")
            << "2" << "13" << "application" << R"({"application":true,"AppList":[{"asEvent":false},{"asEvent":true}]})"
            << false;
        QTest::newRow("application without events")
            << "2" << "13" << "application" << R"({"application":true,"AppList":[{"asEvent":false}]})" << true;
        QTest::newRow("application off") << "2" << "13" << "application"
                                         << R"({"application":false,"AppList":[{"asEvent":true}]})" << true;
        QTest::newRow("application list of another type")
            << "2" << "13" << "application" << R"({"application":true,"AppList":{"asEvent":true}})" << true;
        QTest::newRow("module input") << "3" << "56" << "DINum" << R"({"DINum":1})" << false;
        // Types without a condition have an empty key, and then even an empty record is kept. Type
        // 7 has a condition among cameras but not in group 3, so group and type decide together.
        QTest::newRow("camera other") << "2" << "3" << "" << R"({})" << false;
        QTest::newRow("module other") << "3" << "7" << "" << R"({})" << false;
    }

    void deviceFilters()
    {
        QFETCH(QString, group);
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, record);
        QFETCH(bool, filtered);
        NotifySettingsEditSchedule editor(VntEvent(group, type));
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        // Two halves are tested in each row: which key the editor takes for its event, and what
        // the static check does with a record under that key.
        QCOMPARE(editor.GetFilterDevString(), key);
        QCOMPARE(NotifySettingsEditSchedule::IsDevFilteredOut(key, Parse(record.toUtf8().constData())), filtered);
    }

    void digitalInputCount_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("count");
        // "multiDI" decides whether the number counts in full. With it false or missing, 4 or 3
        // inputs become 1; with it true, 4 stay 4. No inputs stay 0 in either case.
        QTest::newRow("one of four") << R"({"DINum":4,"multiDI":false})" << 1;
        QTest::newRow("four") << R"({"DINum":4,"multiDI":true})" << 4;
        QTest::newRow("multi missing") << R"({"DINum":3})" << 1;
        QTest::newRow("none") << R"({"DINum":0,"multiDI":true})" << 0;
        QTest::newRow("of another type") << R"({"DINum":"4","multiDI":true})" << 0;
    }

    void digitalInputCount()
    {
        QFETCH(QString, record);
        QFETCH(int, count);
        QCOMPARE(GetDiCnt(Parse(record.toUtf8().constData())), count);
    }

    // The item rows built from the device map: I/O module inputs (unnamed ones "IO_" + index)
    // and camera applications (not the camera-side motion detection).
    void itemLists()
    {
        {
            NotifySettingsEditSchedule editor(VntEvent("3", "56"));
            editor.setAttribute(Qt::WA_DeleteOnClose, false);
            editor.LoadCamIomListBack(
                true, Parse(R"({"modules":[{"id":5,"name":"M","owner_crv_id":0,"DINum":3,"multiDI":true,
                               "io_list":[{"name":"A"},{"name":"B"},{"name":""}]},
                              {"id":6,"name":"N","DINum":0}]})"),
                Json::Value(), nullptr);
            // Module N has no digital inputs, so it is neither offered nor kept in the map. M
            // stays with its three.
            QCOMPARE(Items(editor.GetDeviceBox()), QStringList({"M"}));
            QCOMPARE(editor.GetDeviceMap().keys(), QList<int>({5}));
            QCOMPARE(Items(editor.GetItemBox()), QStringList({"A", "B", "IO_2"}));
            // The data of an entry is its index plus 1, so the third one carries 3 while its
            // made-up name "IO_2" uses the plain index. Requests use the data, not the name.
            QCOMPARE(editor.GetItemBox()->itemData(2).toInt(), 3);
            QCOMPARE(editor.GetItemLabel()->GetCompleteText(), QStringLiteral("Digital Input:"));
        }
        {
            NotifySettingsEditSchedule editor(VntEvent("2", "13"));
            editor.setAttribute(Qt::WA_DeleteOnClose, false);
            editor.LoadCamIomListBack(
                true, Parse(R"({"cameras":[
                    {"id":8,"name":"Only motion","ownerCrvId":0,"application":true,
                     "AppList":[{"idx":4,"vendor":"AXIS","application":"VMD","asEvent":true}]},
                    {"id":9,"name":"Apps","ownerCrvId":0,"application":true,
                     "AppList":[{"idx":0,"vendor":"AXIS","application":"VMD","asEvent":true},
                                {"idx":2,"vendor":"AXIS","application":"Crossline","asEvent":true},
                                {"idx":3,"vendor":"AXIS","application":"Quiet","asEvent":false}]}],"total":2})"),
                Json::Value(), nullptr);
            // Both pass the filter and are kept; only the one with another application is listed.
            QCOMPARE(Items(editor.GetDeviceBox()), QStringList({"Apps"}));
            QCOMPARE(editor.GetDeviceMap().keys(), QList<int>({8, 9}));
            // Camera 9 has three applications. VMD belongs to the motion event and Quiet raises no
            // events, so Crossline alone is left, with its "idx" of 2 as data rather than its
            // place in the list.
            QCOMPARE(Items(editor.GetItemBox()), QStringList({"Crossline"}));
            QCOMPARE(editor.GetItemBox()->itemData(0).toInt(), 2);
            QCOMPARE(editor.GetItemLabel()->GetCompleteText(), QStringLiteral("Application:"));
        }
        {
            // Type 6 lists only cameras with the camera-side motion detection.
            NotifySettingsEditSchedule editor(VntEvent("2", "6"));
            editor.setAttribute(Qt::WA_DeleteOnClose, false);
            editor.LoadCamIomListBack(
                true, Parse(R"({"cameras":[
                    {"id":8,"name":"Motion","ownerCrvId":0,"AppList":[{"idx":4,"vendor":"AXIS","asEvent":true}]},
                    {"id":9,"name":"Other","ownerCrvId":0,"AppList":[{"idx":2,"vendor":"AXIS","asEvent":true}]},
                    {"id":10,"name":"None","ownerCrvId":0},
                    {"id":11,"name":"Elsewhere","ownerCrvId":3,"AppList":[{"idx":4,"vendor":"AXIS","asEvent":true}]}],
                    "total":4})"),
                Json::Value(), nullptr);
            // What makes a camera fit is an application with "idx" 4. Camera 9 has another one,
            // camera 10 has none, and camera 11 would fit but belongs to server 3 while the host
            // is chosen.
            QCOMPARE(Items(editor.GetDeviceBox()), QStringList({"Motion"}));
        }
        {
            // A transaction reply counting more than it holds lists what it holds.
            NotifySettingsEditSchedule editor(VntEvent("10", "67"));
            editor.setAttribute(Qt::WA_DeleteOnClose, false);
            editor.TransListCallback(true, Parse(R"({"total":1000000,"data":[{"id":3,"name":"Till"},{"id":4}]})"),
                                     Json::Value(), nullptr);
            // The record with id 4 has no name and is not listed.
            QCOMPARE(Items(editor.GetDeviceBox()), QStringList({"Till"}));
        }
    }

    // Against the simulator: a camera event on the host lists every camera (more than one page),
    // asks before a changed choice drops edits, saves and loads again what it saved.
    void scheduleEditorCameras()
    {
        QVERIFY(ResetSim());
        // 73 cameras of the host and servers 3 and 5, 61 of them not deleted: two pages.
        Json::Value size;
        size["cameras"] = 70;
        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/sources/size"), size), "success", false));
        NewWindow();
        // Made with new and left to delete itself when closed. The pointer must not be used after
        // SlotClose() has gone through.
        auto *editor = new NotifySettingsEditSchedule(VntEvent("2", "3"));
        editor->ShowAsModalWindow(m_window);
        editor->Load();
        // Two conditions, as the grid shows only once a schedule has been loaded. Waiting for the
        // end of loading alone would not tell a loaded editor from one without a schedule.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && editor->GetPicker()->isVisible(), kWaitMs);
        QList<Json::Value> pages;
        // Other parts of the application ask for cameras as well. The editor's requests are told
        // apart by the "ownerCrvId" they carry.
        for (const Json::Value &call : Calls("BORV.Vantory.Camera", "List")) {
            if (call.isMember("ownerCrvId")) {
                pages << call;
            }
        }
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0]["start"].asInt(), 0);
        // A page holds 50 cameras. The 61 that are not deleted need a second request starting at
        // 50, and 100 would be past the end, so there is no third.
        QCOMPARE(pages[1]["start"].asInt(), 50);
        QCOMPARE(pages[0]["limit"].asInt(), 50);
        QCOMPARE(pages[0]["ownerCrvId"].asInt(), 0);
        QCOMPARE(pages[0]["blIncludeDeletedCam"].asString(), std::string("false"));
        // The host (a central-management host) keeps its own cameras of both pages, none of
        // another server's, listed or stored.
        BorvComboBox *devices = editor->GetDeviceBox();
        QVERIFY(editor->GetSourceBox()->isVisible());
        QVERIFY(Items(devices).contains(QStringLiteral("Camera 72")));
        QVERIFY(Items(devices).contains(QStringLiteral("Lobby")));
        QVERIFY(!Items(devices).contains(QStringLiteral("Camera 73")));
        QVERIFY(!Items(devices).contains(QStringLiteral("Gate")));
        // The box shows the names, the map holds the records behind them. Both are checked, since
        // a foreign camera could be hidden in one and still be found in the other.
        QVERIFY(!editor->GetDeviceMap().contains(73));
        for (const Json::Value &record : editor->GetDeviceMap()) {
            QCOMPARE(record["ownerCrvId"].asInt(), 0);
        }
        QCOMPARE(editor->GetDeviceMap().size(), devices->count());
        QVERIFY(devices->isEnabled());
        const QList<Json::Value> loads = Calls("BORV.Vantory.Notification.Schedule", "GetCameraSchedule");
        QCOMPARE(loads.size(), 1);
        // One schedule was loaded for the whole start, that of the first camera in the box.
        // Filling the list must not load one for each entry.
        QCOMPARE(loads[0]["cameraId"].asInt(), devices->itemData(0).toInt());
        // An edit, then another camera: No keeps both the camera and the edit.
        PaintAll(editor->GetPicker(), 0);
        QVERIFY(editor->IsDirty());
        // Changing the index asks at once, so the question is open when the call returns.
        devices->setCurrentIndex(1);
        Answer(false);
        QCOMPARE(devices->currentIndex(), 0);
        QVERIFY(editor->IsDirty());
        QCOMPARE(Calls("BORV.Vantory.Notification.Schedule", "GetCameraSchedule").size(), 1);
        // Yes drops the edit and loads the other camera's schedule.
        devices->setCurrentIndex(1);
        Answer(true);
        QVERIFY(!editor->IsDirty());
        // The first of these two loads is from opening the editor. No sent nothing, so the second
        // one belongs to the Yes.
        QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Notification.Schedule", "GetCameraSchedule").size(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading(), kWaitMs);
        const int camera = devices->itemData(1).toInt();
        QCOMPARE(Calls("BORV.Vantory.Notification.Schedule", "GetCameraSchedule")[1]["cameraId"].asInt(), camera);
        // Save: the wire form with text values, version 2; the store holds the schedule.
        PaintAll(editor->GetPicker(), 0);
        editor->SlotSave();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading(), kWaitMs);
        QVERIFY(!editor->IsDirty());
        QVERIFY(!ShownMsgBox());
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/notification_schedule"));
        // The simulator files schedules under the kind and id of the device, then under the event
        // type: for a camera 12 that is "cam|12|" and "3".
        const Json::Value &stored = state["data"]["schedules"][QString("cam|%1|").arg(camera).toStdString()]["3"];
        QCOMPARE(stored.size(), 7u);
        // The last slot of the last day. If it is 0, the whole week went over and not only a first
        // part.
        QCOMPARE(stored[6][47].asInt(), 0);
        // Closing without edits does not ask; a new editor on that camera shows the saved week.
        editor->SlotClose();
        QVERIFY(!ShownMsgBox());
        // The editor is deleted by the event loop after closing, so it is polled until none is
        // left. Otherwise the next one would exist beside it.
        QTRY_VERIFY_WITH_TIMEOUT(Windows<NotifySettingsEditSchedule>().isEmpty(), kWaitMs);
        editor = new NotifySettingsEditSchedule(VntEvent("2", "3"));
        editor->ShowAsModalWindow(m_window);
        editor->Load();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && editor->GetPicker()->isVisible(), kWaitMs);
        editor->GetDeviceBox()->setCurrentIndex(1);
        // The fourth load: two by the first editor, one for the camera the new editor starts on,
        // and one for the camera chosen here. Waiting for the count keeps the check from passing
        // on the schedule of the wrong camera.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() &&
                                     Calls("BORV.Vantory.Notification.Schedule", "GetCameraSchedule").size() == 4,
                                 kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(editor->GetPicker()->Export()[0], QVector<int>(48, 0).toList(), kWaitMs);
        // With edits closing asks once; No keeps it open.
        PaintAll(editor->GetPicker(), 1);
        // The saved week is 0 and has just been painted over with 1, so closing has something to
        // lose and asks.
        editor->SlotClose();
        Answer(false);
        QVERIFY(editor->isVisible());
    }

    // The camera digital input is loaded with "DIIdx" (index + 1) and saved with "itemIdx" (its
    // place in the list); a camera without inputs is not offered.
    void scheduleEditorCameraInputs()
    {
        QVERIFY(ResetSim());
        NewWindow();
        auto *editor = new NotifySettingsEditSchedule(VntEvent("2", "7"));
        editor->ShowAsModalWindow(m_window);
        editor->Load();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading(), kWaitMs);
        // A host camera: its inputs are those its listed record names ("DI 8"), and its
        // schedule loads.
        QVERIFY(editor->GetSourceBox()->SelectByData(0, -1) >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && Items(editor->GetDeviceBox()).contains("Pocket Phone"), kWaitMs);
        editor->GetDeviceBox()->setCurrentIndex(Items(editor->GetDeviceBox()).indexOf("Pocket Phone"));
        // The inputs are refilled when the camera changes. They are waited for first, so that the
        // checks below do not see those of the camera before.
        QTRY_COMPARE_WITH_TIMEOUT(Items(editor->GetItemBox()), QStringList({"DI 8"}), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && editor->GetPicker()->isVisible(), kWaitMs);
        // The lambda is called within the condition, so the log is searched again on each poll.
        // Camera 8 has one input, at index 0, and is loaded with 0 + 1 = 1.
        QTRY_VERIFY_WITH_TIMEOUT(
            [this] {
                for (const Json::Value &load : Calls("BORV.Vantory.Notification.Schedule", "GetCameraDISchedule")) {
                    if (load["cameraId"].asInt() == 8 && load["DIIdx"].asInt() == 1) {
                        return true;
                    }
                }
                return false;
            }(),
            kWaitMs);
        QVERIFY(!editor->GetPicker()->IsDirty());
        // Taken so that the check further down counts only the loads for server 3, however many
        // the host's cameras needed.
        const int hostLoads = Calls("BORV.Vantory.Notification.Schedule", "GetCameraDISchedule").size();
        // Of the cameras of recording server 3 only camera 4 has an input (sources.py).
        QVERIFY(editor->GetSourceBox()->isVisible());
        QVERIFY(editor->GetSourceBox()->SelectByData(3, -1) > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && editor->GetPicker()->isVisible(), kWaitMs);
        // With one camera and one input in the lists, both boxes choose them by themselves and the
        // schedule loads without a further click.
        QCOMPARE(Items(editor->GetDeviceBox()), QStringList({"Gate"}));
        QCOMPARE(Items(editor->GetItemBox()), QStringList({"DI 4"}));
        QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Notification.Schedule", "GetCameraDISchedule").size(),
                                  hostLoads + 1, kWaitMs);
        const Json::Value load = Calls("BORV.Vantory.Notification.Schedule", "GetCameraDISchedule").last();
        QCOMPARE(load["cameraId"].asInt(), 4);
        QCOMPARE(load["DIIdx"].asInt(), 1);
        PaintAll(editor->GetPicker(), 0);
        editor->SlotSave();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading(), kWaitMs);
        const QList<Json::Value> saves = Calls("BORV.Vantory.Notification.Schedule", "SetCameraSchedule");
        QCOMPARE(saves.size(), 1);
        // The same input that was loaded with 1 is saved with 0, its place in the list. The load's
        // "DIIdx" must not slip into the save.
        QCOMPARE(saves[0]["itemIdx"].asInt(), 0);
        QVERIFY(!saves[0].isMember("DIIdx"));
        QCOMPARE(saves[0]["schedule"][0][0]["schedule"].asString(), std::string("0"));
    }

    // Failed lists leave the rows empty and the grid hidden; a failed save keeps the edits.
    void scheduleEditorFailures()
    {
        QVERIFY(ResetSim());
        NewWindow();
        Json::Value listFails(Json::objectValue);
        listFails["match"]["api"] = "BORV.Vantory.IOModule";
        listFails["match"]["method"] = "Enum";
        listFails["reply"]["success"] = false;
        listFails["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(listFails));
        auto *editor = new NotifySettingsEditSchedule(VntEvent("3", "56"));
        editor->ShowAsModalWindow(m_window);
        editor->Load();
        // Looks through the log for the editor's own request, known by its "ownerCrvId". Together
        // with the end of loading it shows that the list was really asked for and failed, not that
        // nothing had started yet.
        const auto enumLogged = [this] {
            for (const Json::Value &entry : m_sim.Log()) {
                if (entry["api"].asString() == "BORV.Vantory.IOModule" && entry["params"].isMember("ownerCrvId")) {
                    return true;
                }
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(enumLogged() && !editor->IsLoading(), kWaitMs);
        QCOMPARE(editor->GetDeviceBox()->count(), 0);
        QVERIFY(!editor->GetDeviceBox()->isEnabled());
        QCOMPARE(editor->GetDeviceBox()->FaceText(), QStringLiteral("No available items"));
        // Without a device there is no id to ask a schedule for, so no load may follow the failed
        // list. Saving is stopped for the same reason.
        QVERIFY(Calls("BORV.Vantory.Notification.Schedule", "GetIOModuleDISchedule").isEmpty());
        editor->SlotSave();
        QVERIFY(Calls("BORV.Vantory.Notification.Schedule", "SetIOModuleSchedule").isEmpty());
        // The script answered one call, so a new editor gets the real list. The old one is closed
        // first and deletes itself.
        editor->close();
        // The module list answers: each host module with the inputs its ports hold (both of
        // Spare IO, "multiDI"), then a refused save.
        editor = new NotifySettingsEditSchedule(VntEvent("3", "56"));
        editor->ShowAsModalWindow(m_window);
        editor->Load();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && editor->GetPicker()->isVisible(), kWaitMs);
        // Dock IO belongs to recording server 3, not to the host chosen in the source row.
        QCOMPARE(Items(editor->GetDeviceBox()), QStringList({"Lobby IO", "Barrier IO", "Spare IO"}));
        QCOMPARE(Items(editor->GetItemBox()), QStringList({"Door contact"}));
        editor->GetDeviceBox()->setCurrentIndex(2);
        // Each change of the module loads anew, and the inputs are filled from the record of the
        // chosen module: one for Lobby IO, two for Spare IO.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && editor->GetPicker()->isVisible(), kWaitMs);
        QCOMPARE(Items(editor->GetItemBox()), QStringList({"Spare in 1", "Spare in 2"}));
        QCOMPARE(editor->GetItemBox()->itemData(1).toInt(), 2);
        // Back to the first module, since the save below is checked under the id of Lobby IO.
        editor->GetDeviceBox()->setCurrentIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && editor->GetPicker()->isVisible(), kWaitMs);
        QCOMPARE(Items(editor->GetItemBox()), QStringList({"Door contact"}));
        Json::Value saveFails(Json::objectValue);
        saveFails["match"]["api"] = "BORV.Vantory.Notification.Schedule";
        saveFails["match"]["method"] = "SetIOModuleSchedule";
        saveFails["reply"]["success"] = false;
        saveFails["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(saveFails));
        PaintAll(editor->GetPicker(), 0);
        editor->SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), QStringLiteral("The operation failed."), kWaitMs);
        DropMsgBoxes();
        // A refused save must not count as saved. The painted week is still there, so the same
        // slot can be called again without painting.
        QVERIFY(editor->IsDirty());
        // Saved again: stored under the first input (data 1).
        editor->SlotSave();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && !editor->IsDirty(), kWaitMs);
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/notification_schedule"));
        // The key is made of the kind, the module id 21 and the data 1 of the input, not its place
        // 0 in the list.
        QCOMPARE(state["data"]["schedules"]["iomdi|21|1"]["56"][0][0].asInt(), 0);
    }

    // The action-rule event lists the notifying rules of every page; a system event has no rows.
    void scheduleEditorRulesAndSystem()
    {
        QVERIFY(ResetSim());
        Json::Value generate(Json::objectValue);
        // More rules than fit on one page. Finding 130 in the box shows that the pages were
        // fetched to the end and put together.
        generate["generate"] = 130;
        generate["notify"] = true;
        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/actionrule"), generate), "success", false));
        NewWindow();
        auto *editor = new NotifySettingsEditSchedule(VntEvent("12", "90"));
        editor->ShowAsModalWindow(m_window);
        editor->Load();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading() && editor->GetPicker()->isVisible(), kWaitMs);
        QCOMPARE(editor->GetRuleBox()->count(), 130);
        QVERIFY(!editor->GetDeviceBox()->isVisible());
        const QList<Json::Value> loads = Calls("BORV.Vantory.Notification.Schedule", "GetActionRuleSchedule");
        QCOMPARE(loads.size(), 1);
        // As with cameras, filling the list leads to one load, for the first rule.
        QCOMPARE(loads[0]["actRuleId"].asInt(), 1);
        editor->close();
        editor = new NotifySettingsEditSchedule(VntEvent("1", "54"));
        editor->ShowAsModalWindow(m_window);
        editor->Load();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading(), kWaitMs);
        // The casts bring the boxes to one common type, so that a single list can hold them.
        for (QWidget *row : {static_cast<QWidget *>(editor->GetSourceBox()), static_cast<QWidget *>(editor->GetDeviceBox()),
                             static_cast<QWidget *>(editor->GetItemBox()), static_cast<QWidget *>(editor->GetRuleBox())}) {
            QVERIFY(!row->isVisible());
        }
        QVERIFY(editor->GetPicker()->isVisible());
        // The request carries the event's group, 1. With no rows to choose from, the editor loads
        // right after opening.
        QCOMPARE(Calls("BORV.Vantory.Notification.Schedule", "GetSystemDependentSchedule")[0]["eventGroupTypes"].asInt(), 1);
    }

    // ---- The batch-edit wizard ----

    void batchEventRows_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("groupRows");
        QTest::newRow("types a batch cannot take") << QStringList{"2:6", "2:7", "2:13", "6:73", "3:56"}
                                                   << QStringList{"56"} << 1;
        // Type 95 has no title in the string table and is left out, as in the Rules table.
        QTest::newRow("no title") << QStringList{"2:95", "2:3"} << QStringList{"3"} << 1;
        QTest::newRow("groups in order") << QStringList{"2:3", "2:4", "3:57"} << QStringList{"3", "4", "57"} << 2;
        // Headers are set where the group changes from one event to the next, so group 2 gets a
        // second one when it comes back. Events have to arrive sorted by group; the page does not
        // sort them.
        QTest::newRow("a group coming back") << QStringList{"2:3", "3:57", "2:4"} << QStringList{"3", "57", "4"} << 3;
    }

    void batchEventRows()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, shown);
        QFETCH(int, groupRows);
        NotifyEventListPage page(BatchEvents(events));
        QStringList names;
        for (const NotifySettingsEvent &event : page.GetEvents()) {
            names << event.name;
        }
        QCOMPARE(names, shown);
        int groups = 0;
        for (int row = 0; row < page.GetModel()->rowCount(); ++row) {
            groups += IsGroupItem(page.GetModel()->index(row, 0)) ? 1 : 0;
        }
        QCOMPARE(groups, groupRows);
        // Rows are headers plus events and nothing else, so a left-out type must not leave a blank
        // row behind.
        QCOMPARE(page.GetModel()->rowCount(), groups + shown.size());
        QCOMPARE(page.GetModel()->index(page.RowOfEvent(0), 1).data(NOTIFY_ROLE_CHECK_CELL).toBool(), true);
    }

    // The pages the ticked events lead through, with each page's NextId read after the one
    // before validated (page 0 publishes the fields).
    void batchPageFlow_data()
    {
        // The page numbers can be read off the rows: 0 events, 1 action rules, 2 cameras, 3 I/O
        // modules, 4 speakers, 5 doors, 6 transaction devices, 7 schedule. A system event needs no
        // device and goes from 0 straight to 7.
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QList<int>>("path");
        QTest::newRow("system only") << QStringList{"54"} << QList<int>{0, 7};
        QTest::newRow("rule and camera") << QStringList{"90", "3"} << QList<int>{0, 1, 2, 7};
        QTest::newRow("rule, camera, transactions") << QStringList{"90", "3", "67"} << QList<int>{0, 1, 2, 6, 7};
        QTest::newRow("module and speaker") << QStringList{"57", "80"} << QList<int>{0, 3, 4, 7};
        QTest::newRow("door only") << QStringList{"50"} << QList<int>{0, 5, 7};
        QTest::newRow("every group") << QStringList{"3", "57", "80", "50", "67", "90"}
                                     << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    }

    void batchPageFlow()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QList<int>, path);
        auto *wizard = new NotifySettingsBatchEdit(
            BatchEvents({"1:54", "2:3", "3:57", "4:80", "7:50", "10:67", "12:90"}), 0);
        TickEvents(wizard->GetEventPage(), ticked);
        // Validating the first page is what makes the ticks known to the others. NextId() read
        // before it would not see them.
        QCOMPARE(int(wizard->GetEventPage()->ValidatePage()), int(VALIDATE_PASS));
        QList<int> walked{0};
        int id = wizard->GetEventPage()->NextId();
        // The limit of 10 is more than the eight pages there are. It ends the walk if two pages
        // ever named each other as the next one.
        while (id >= 0 && walked.size() < 10) {
            walked << id;
            id = wizard->GetPage(id)->NextId();
        }
        QCOMPARE(walked, path);
        // The wizard was never shown, so it is not closed either and has to be deleted here.
        delete wizard;
    }

    void batchCameraPage()
    {
        auto *wizard = new NotifySettingsBatchEdit(BatchEvents({"2:3"}), 0);
        wizard->ShowAsModalWindow(NewWindow());
        NotifyCameraPage &page = *wizard->GetCameraPage();
        // Grouping ids 3, 0, 3: the host's group first, then server 3 in array order.
        page.UpdateCamData(Parse(R"([
            {"type":2,"objId":0,"groupingId":3},
            {"type":0,"objId":11,"objName":"A","groupingId":3,"status":3},
            {"type":0,"objId":5,"objName":"Host cam","groupingId":0,"status":1,"deviceType":8},
            {"type":1,"objId":7,"objName":"Group","groupingId":3},
            {"type":0,"objId":12,"objName":"B","groupingId":3,"status":1}])"));
        QStringList names;
        for (const NotifyBatchEditInfo &record : page.GetRecords()) {
            names << record.name + "@" + QString::number(record.groupingId);
        }
        QCOMPARE(names, QStringList({"Host cam@0", "All cameras@3", "A@3", "Group@3", "B@3"}));
        // Five records and a header for each of the two groups.
        QCOMPARE(page.GetModel()->rowCount(), 7);
        const QModelIndex a = page.GetModel()->index(page.RowOfRecord(2), 0);
        // Status 3 adds "(Disconnected)" to both texts of the tool tip. The host's camera came
        // with status 1.
        QCOMPARE(a.data(BORV_ROLE_MULTI_TOOLTIP).toStringList(),
                 QStringList({"Camera (Disconnected)", "A (Disconnected)"}));
        QCOMPARE(page.GetModel()->index(page.RowOfRecord(0), 0).data(NOTIFY_ROLE_DEVICE_TYPE).toInt(), 8);
        // Nothing ticked: the message, and the camera page tells the user itself.
        QCOMPARE(int(page.ValidatePage()), int(VALIDATE_ERROR_SHOWN));
        // The return value says that the message is already on the screen, so the wizard need not
        // show one of its own.
        QCOMPARE(BoxText(), QStringLiteral("Please select at least one camera."));
        DropMsgBoxes();
        // "All cameras" of server 3 ticks and hides A and B, not the group.
        TickRecord(&page, 1, true);
        // Ticking the "all" row selects the members themselves, so their ids 11 and 12 are sent
        // one by one. The host's camera 5 belongs to another group and stays out, and so does the
        // camera group 7, which has a list of its own.
        QCOMPARE(page.GetSelectedCamIdString(), QStringLiteral("11,12"));
        QCOMPARE(page.GetSelectedCamGrpIdString(), QString());
        QVERIFY(page.GetTable()->isRowHidden(page.RowOfRecord(2)));
        QVERIFY(!page.GetTable()->isRowHidden(page.RowOfRecord(3)));
        QCOMPARE(int(page.ValidatePage()), int(VALIDATE_PASS));
        // Unticking shows and unticks them.
        TickRecord(&page, 1, false);
        QCOMPARE(page.GetSelectedCamIdString(), QString());
        QVERIFY(!page.GetTable()->isRowHidden(page.RowOfRecord(4)));
        // The header box ticks every row; the "all" rows then hide their members.
        page.GetHeaderView()->ToggleHeader(1);
        // Toggling only changes the box in the header; the slot carries its state over to the
        // rows. A real click does both.
        page.SlotHeaderClicked(1);
        // A and B are hidden again and still count, each once. The ids come in the order of the
        // rows, with the host's camera first.
        QCOMPARE(page.GetSelectedCamIdString(), QStringLiteral("5,11,12"));
        QCOMPARE(page.GetSelectedCamGrpIdString(), QStringLiteral("7"));
        QVERIFY(page.IsHeaderTicked());
        QVERIFY(page.GetTable()->isRowHidden(page.RowOfRecord(2)));
        wizard->close();
    }

    // Each page is asked with nothing ticked. The two results differ in what they tell the wizard,
    // yet a message box is open after either of them.
    void batchValidation_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("action rules") << 1 << int(VALIDATE_ERROR_SHOWN) << "Please select at least one device.";
        QTest::newRow("io modules") << 3 << int(VALIDATE_INVALID) << "Please select at least one device.";
        QTest::newRow("speakers") << 4 << int(VALIDATE_INVALID) << "Please select at least one device.";
        QTest::newRow("doors") << 5 << int(VALIDATE_INVALID) << "Please select at least one device.";
        QTest::newRow("transactions") << 6 << int(VALIDATE_ERROR_SHOWN) << "Please select at least one device.";
        QTest::newRow("events") << 0 << int(VALIDATE_ERROR_SHOWN)
                                << "Please select at least one notification event for the schedule to apply.";
    }

    void batchValidation()
    {
        QFETCH(int, page);
        QFETCH(int, result);
        QFETCH(QString, message);
        // A camera event alone is enough for this test: the wizard makes all its pages at the
        // start, and the events only decide which of them are visited.
        auto *wizard = new NotifySettingsBatchEdit(BatchEvents({"2:3"}), 0);
        wizard->ShowAsModalWindow(NewWindow());
        QCOMPARE(int(wizard->GetPage(page)->ValidatePage()), result);
        QCOMPARE(BoxText(), message);
        DropMsgBoxes();
        wizard->close();
    }

    // Speakers of one owner come in reverse list order below their "all" row; an empty list
    // still gives the host's group with its "all" row.
    void batchSpeakerAndEmptyPages()
    {
        // QMultiMap returns the values of one key with the latest insertion first. After "a" and
        // "b" the order is b, a; AddAllRows() inserts last and so ends up on top.
        QMultiMap<int, NotifyBatchEditInfo> map;
        for (const char *name : {"a", "b"}) {
            NotifyBatchEditInfo record;
            record.type = 15;
            record.groupingId = 4;
            record.name = QString::fromLatin1(name);
            map.insert(4, record);
        }
        NotifyBatchSourcePage::AddAllRows(map, 17, QStringLiteral("All speakers"));
        QStringList names;
        for (const NotifyBatchEditInfo &record : map.values()) {
            names << record.name;
        }
        QCOMPARE(names, QStringList({"All speakers", "b", "a"}));
        NotifyTransPage trans(0);
        trans.LoadTransDataBack(true, Parse(R"({"data":[]})"), Json::Value(), nullptr);
        QCOMPARE(trans.GetRecords().size(), 1);
        QCOMPARE(trans.GetRecords().first().name, QStringLiteral("All transaction devices"));
        QCOMPARE(trans.GetRecords().first().GetGroupTitle(), QStringLiteral("Local Host"));
        TickRecord(&trans, 0, true);
        // The header ticks itself once every row is ticked (after the event loop ran).
        QTRY_VERIFY_WITH_TIMEOUT(trans.IsHeaderTicked(), kWaitMs);
        // The "all" row is ticked, which is enough to go on. It stands for no device of its own,
        // so the list of ids stays empty.
        QCOMPARE(int(trans.ValidatePage()), int(VALIDATE_PASS));
        QCOMPARE(trans.GetSelectedTransIdString(), QString());
        // A rule with two notifying actions gives two rows; the reply's rule status is shown.
        NotifyActRulePage rules;
        // The callback gets the parameters of its request back and reads the page's start from
        // them. InitializePage() comes first, as it does when the wizard enters the page.
        Json::Value params(Json::objectValue);
        params["start"] = 0;
        rules.InitializePage();
        rules.LoadActRuleCallBack(
            true, Parse(R"({"actRule":[{"name":"Twice","status":0,"actions":[{"id":31,"actId":22},{"id":32,"actId":4},
                                                                               {"id":33,"actId":22}]}],"total":1})"),
            params, nullptr);
        // The "all" row and the two actions with "actId" 22. Action 32 is of another kind and has
        // no row, so record 2 is action 33.
        QCOMPARE(rules.GetRecords().size(), 3);
        TickRecord(&rules, 2, true);
        QCOMPARE(rules.GetSelectedActIdString(), QStringLiteral("33"));
    }

    // A shown page whose rows arrive: the name column keeps its share of the table (names are not
    // cut to "All ac..." in a narrow column).
    void batchPageColumnsAfterRows()
    {
        NotifyActRulePage rules;
        rules.resize(700, 400);
        rules.show();
        // A table has its real width only after it has been laid out and shown; before that the
        // shares would be taken of a wrong number.
        QVERIFY(QTest::qWaitForWindowExposed(&rules));
        Json::Value params(Json::objectValue);
        params["start"] = 0;
        rules.InitializePage();
        rules.LoadActRuleCallBack(
            true, Parse(R"({"actRule":[{"name":"Lobby motion and a long rule name","status":0,
                                        "actions":[{"id":31,"actId":22}]}],"total":1})"),
            params, nullptr);
        // Lets pending layout work run, so the widths are read after the columns were fitted to
        // the new rows.
        QCoreApplication::processEvents();
        BorvTable *table = rules.GetTable();
        const int viewport = table->viewport()->width();
        // The name column is to have 560 parts of 670, with 2 pixels allowed for rounding. At a
        // viewport of 670 that means at least 558.
        QVERIFY2(table->columnWidth(0) >= viewport * 560 / 670 - 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(table->columnWidth(0)).arg(viewport)));
        // The two columns fill the viewport exactly, so there is neither a gap on the right nor a
        // horizontal scroll bar.
        QCOMPARE(table->columnWidth(0) + table->columnWidth(1), viewport);
    }

    // The row delegate: offsets with and without icons, check-cell clicks, double clicks, groups.
    void batchDelegate()
    {
        QTableView view;
        QStandardItemModel model(0, 2);
        QStandardItem *group = MakeGroupItem<int>(0, true);
        auto *name = new QStandardItem("Name");
        auto *check = new QStandardItem();
        check->setData(false, Qt::DisplayRole);
        check->setData(true, NOTIFY_ROLE_CHECK_CELL);
        model.appendRow(group);
        model.appendRow({name, check});
        auto *other = new QStandardItem();
        other->setData(false, Qt::DisplayRole);
        other->setData(true, NOTIFY_ROLE_CHECK_CELL);
        model.appendRow({new QStandardItem("Other"), other});
        view.setModel(&model);
        NotifySettingsBatchDelegate withIcons(&view, &view, true);
        NotifySettingsBatchDelegate plain(&view, &view, false);
        const QRect cell(10, 20, 200, 31);
        // The cell starts at 10. Text without an icon is indented by 30 and starts at 40; with
        // icons the icon takes that place, 20 wide, and the text follows after a gap of 5, at 65.
        // Down, the icon is centred: 20 + (31 - 20) / 2 = 25.
        QCOMPARE(withIcons.TextLeft(cell), 65);
        QCOMPARE(plain.TextLeft(cell), 40);
        QCOMPARE(withIcons.IconRect(cell), QRect(40, 25, 20, 20));
        QVERIFY(plain.IconRect(cell).isNull());
        QSignalSpy clicked(&withIcons, &NotifySettingsBatchDelegate::SigCheckBoxClicked);
        // The position is the same for each event sent, so the model index alone tells the
        // delegate which cell was meant.
        const auto send = [&](QEvent::Type type, const QModelIndex &index) {
            QMouseEvent event(type, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            withIcons.editorEvent(&event, &model, Option(cell), index);
        };
        // Pressed in one check cell, released in another: nothing.
        send(QEvent::MouseButtonPress, model.index(1, 1));
        send(QEvent::MouseButtonRelease, model.index(2, 1));
        QCOMPARE(clicked.size(), 0);
        // Same cell: reported.
        send(QEvent::MouseButtonPress, model.index(1, 1));
        send(QEvent::MouseButtonRelease, model.index(1, 1));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.last().first().toModelIndex(), model.index(1, 1));
        // A double click on the name toggles the row's check cell once and reports it.
        const bool before = model.index(2, 1).data().toBool();
        send(QEvent::MouseButtonDblClick, model.index(2, 0));
        // The box changes its value once. Handling both the double click and one of its single
        // clicks would switch it back again.
        QCOMPARE(model.index(2, 1).data().toBool(), !before);
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked.last().first().toModelIndex(), model.index(2, 1));
        // A group row never reports a check box; it goes to the group's expand handling.
        QSignalSpy groups(&withIcons, &BorvGridDelegate::SigGroupClicked);
        send(QEvent::MouseButtonPress, model.index(0, 0));
        send(QEvent::MouseButtonRelease, model.index(0, 0));
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(groups.size(), 1);
    }

    // Against the simulator: the profile fills the camera page with every camera of the
    // server (one added in the session too) and the I/O module page; doors and transaction
    // devices load on entry and again after a failure; a failed Finish keeps the wizard open;
    // a good one sends one "SetBatchSchedule" and closes it.
    void batchWizardAgainstSimulator()
    {
        // Reset first, because the test counts the batches the simulator has recorded and compares
        // the full lists of devices.
        QVERIFY(ResetSim());
        NewWindow();
        Json::Value added(Json::objectValue);
        added["camera"]["name"] = "Side Door";
        added["camera"]["host"] = "10.0.0.77";
        const Json::Value addedReply = m_sim.Control("POST", QStringLiteral("/__sim/cameraadd"), added);
        QVERIFY(JsonIn(addedReply, "success", false));
        // The simulator assigns the id, so it is kept for comparison instead of being written down
        // here.
        const int sideDoor = JsonIn(addedReply["data"], "id", 0);
        auto *wizard = new NotifySettingsBatchEdit(BatchEvents({"2:3", "3:57", "7:52", "10:67", "1:54"}), 0);
        wizard->ShowAsModalWindow(m_window);
        wizard->LoadProfile();
        // LoadProfile() returns before the replies are in. The camera and I/O module pages are
        // complete once the wizard is no longer busy.
        QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsBusy(), kWaitMs);
        QStringList hostCameras;
        QList<int> hostIds;
        int gate = -1;
        const QList<NotifyBatchEditInfo> cameras = wizard->GetCameraPage()->GetRecords();
        for (int k = 0; k < cameras.size(); ++k) {
            // Type 0 are single cameras, so "all" rows and camera groups are passed over. Only the
            // host's are collected; Gate is looked for by name and server together.
            if (cameras[k].type == 0 && cameras[k].groupingId == 0) {
                hostCameras << cameras[k].name;
                hostIds << cameras[k].id;
            }
            if (cameras[k].name == QLatin1String("Gate") && cameras[k].groupingId == 3) {
                gate = k;
            }
        }
        // The host's cameras of the camera list (not the deleted "Old Lobby"), in its order.
        QCOMPARE(hostCameras, QStringList({"Lobby", "Parking Lot", "Loading Dock", "Back Door", "Storage Room",
                                           "Pocket Phone", "Front Intercom", "Custom Stream", "Lab", "Hall Stream",
                                           "Front Replay", "Garden Cloud", "Reception", "Side Door"}));
        QCOMPARE(hostIds.last(), sideDoor);
        QVERIFY(gate > 0);
        // The I/O modules the server holds, each with its seed name: an "all" row and Lobby IO,
        // Barrier IO and Spare IO on the host, an "all" row and Dock IO on server 3.
        QStringList modules;
        for (const NotifyBatchEditInfo &record : wizard->GetIoModulePage()->GetRecords()) {
            modules << QStringLiteral("%1:%2:%3").arg(record.groupingId).arg(record.name).arg(record.status);
        }
        QCOMPARE(modules, (QStringList{"0:" + StrTable::LoadStr(StrTable::privilege_all_i_o_modules) + ":0",
                                       "0:Lobby IO:1", "0:Barrier IO:1", "0:Spare IO:1",
                                       "3:" + StrTable::LoadStr(StrTable::privilege_all_i_o_modules) + ":0",
                                       "3:Dock IO:3"}));
        // Five events, chosen so that the wizard passes cameras, I/O modules, doors and
        // transaction devices. With no rule and no speaker event, pages 1 and 4 are left out.
        TickEvents(wizard->GetEventPage(), {"3", "57", "52", "67", "54"});
        BorvBaseButton *next = wizard->GetBottomBarButton(BOTTOM_BTN_NEXT);
        next->click();
        QCOMPARE(wizard->CurrentPage(), wizard->GetCameraPage());
        // The host's "All cameras" (first row of its group) and camera "Gate" of server 3.
        TickRecord(wizard->GetCameraPage(), 0, true);
        TickRecord(wizard->GetCameraPage(), gate, true);
        next->click();
        QCOMPARE(wizard->CurrentPage(), wizard->GetIoModulePage());
        // Nothing is ticked on this page yet, so the wizard stays and shows the message. The next
        // click comes only after a row has been chosen.
        next->click();
        QCOMPARE(BoxText(), QStringLiteral("Please select at least one device."));
        DropMsgBoxes();
        // Record 0 is the "all" row, so record 1 is Lobby IO. Its id, 21, is what the batch has to
        // contain.
        TickRecord(wizard->GetIoModulePage(), 1, true);
        // The door list fails: the message, an empty page, asked again on the next entry.
        Json::Value doorsFail(Json::objectValue);
        doorsFail["match"]["api"] = "BORV.Vantory.AxisAcsCtrler";
        doorsFail["match"]["method"] = "Enum";
        doorsFail["reply"]["success"] = false;
        doorsFail["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(doorsFail));
        next->click();
        QCOMPARE(wizard->CurrentPage(), wizard->GetDoorPage());
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), QStringLiteral("Failed to connect to the server [%1].")
                                                 .arg(GlobalStore::GetServerList()->GetLocalhost().GetName()),
                                  kWaitMs);
        DropMsgBoxes();
        // The page remembers that it is not loaded. That is what makes it ask again when it is
        // entered the next time.
        QVERIFY(!wizard->GetDoorPage()->IsLoaded());
        QCOMPARE(wizard->GetDoorPage()->GetModel()->rowCount(), 0);
        // Previous and Next leave the door page and come back to it. The script was used up by the
        // first request, so this one gets the real list.
        wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
        next->click();
        QTRY_COMPARE_WITH_TIMEOUT(wizard->GetDoorPage()->GetRecords().size(), 4, kWaitMs);
        TickRecord(wizard->GetDoorPage(), 1, true);
        next->click();
        QCOMPARE(wizard->CurrentPage(), wizard->GetTransPage());
        QTRY_VERIFY_WITH_TIMEOUT(!wizard->GetTransPage()->GetRecords().isEmpty(), kWaitMs);
        TickRecord(wizard->GetTransPage(), 1, true);
        next->click();
        QCOMPARE(wizard->CurrentPage(), wizard->GetSchedulePage());
        // Finish refused: the wizard stays on the schedule page, unmasked.
        Json::Value saveFails(Json::objectValue);
        saveFails["match"]["api"] = "BORV.Vantory.Notification.Schedule";
        saveFails["match"]["method"] = "SetBatchSchedule";
        saveFails["reply"]["success"] = false;
        saveFails["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(saveFails));
        BorvBaseButton *finish = wizard->GetBottomBarButton(BOTTOM_BTN_FINISH);
        finish->click();
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), QStringLiteral("The operation failed."), kWaitMs);
        DropMsgBoxes();
        QVERIFY(!wizard->IsBusy());
        QCOMPARE(wizard->CurrentPage(), wizard->GetSchedulePage());
        QVERIFY(wizard->isVisible());
        // Finish again: one batch recorded with every page's ticks and the untouched week.
        finish->click();
        QTRY_VERIFY_WITH_TIMEOUT(Windows<NotifySettingsBatchEdit>().isEmpty(), kWaitMs);
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/notification_schedule"));
        const Json::Value &batches = state["data"]["batch"];
        // The refused attempt left nothing behind on the server; only the second one is recorded.
        QCOMPARE(batches.size(), 1u);
        const Json::Value &batch = batches[0];
        // In the order of the rows on the events page, which is the order the events were handed
        // to the wizard.
        QCOMPARE(QString::fromStdString(batch["eventTypes"].asString()), QStringLiteral("3,57,52,67,54"));
        QCOMPARE(batch["filter"].asInt(), 7);
        QStringList cameraIds;
        // The host's "all" row goes out as the ids of its cameras, followed by the single camera
        // of server 3. The newly added camera is among them, as hostIds was read from the page.
        for (int id : hostIds) {
            cameraIds << QString::number(id);
        }
        cameraIds << QString::number(cameras[gate].id);
        QCOMPARE(QString::fromStdString(batch["cameraIds"].asString()), cameraIds.join(','));
        QCOMPARE(QString::fromStdString(batch["cameraGroupIds"].asString()), QStringLiteral(""));
        QCOMPARE(QString::fromStdString(batch["ioModuleIds"].asString()), QStringLiteral("21"));
        QCOMPARE(QString::fromStdString(batch["ctrlerIds"].asString()), QStringLiteral("61"));
        QCOMPARE(QString::fromStdString(batch["transDevIds"].asString()), QStringLiteral("31"));
        // Pages that were never visited still send their parameter, as an empty text.
        QCOMPARE(QString::fromStdString(batch["actRuleIds"].asString()), QStringLiteral(""));
        QCOMPARE(QString::fromStdString(batch["ipSpeakerIds"].asString()), QStringLiteral(""));
        for (const Json::Value &day : batch["schedule"]) {
            QCOMPARE(day.size(), 48u);
            for (const Json::Value &slot : day) {
                // The schedule page was not touched, and a new grid holds 1 in each slot.
                QCOMPARE(slot.asInt(), 1);
            }
        }
    }
};

// Makes the main() with an application object for widgets. The include below brings in the
// generated meta-object code, which is needed because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TestNotifySettingsSim)
#include "tst_NotifySettingsSim.moc"
