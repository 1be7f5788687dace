// The users app's tabs offline, fed by a controller whose "Enum" reply the test hands in: the
// user list's category counts with and without a keyword, page totals and clamping, button
// states per selection (local and directory accounts, statuses, the account limit, directory
// support), launch parameters before and after the first load (unknown type, missing account,
// the account found across pages), the accounts and sizes of reports; the group list's pages,
// buttons and edit paths by kind; the add-group wizard's routes per section list; the advanced
// tab's reply reader; the operation table and the category counters; the profile list models
// (cells, "--", sort keys and tie-breaks in both orders, the keyword over display texts) and the
// profile tab (buttons by selection, a pending selection, the ids to delete); the profile editor
// (built-ins read-only, names unique without regard to case, the class switch, the shared mode,
// server visibility across sections, nothing changed, the leave question) and the profile
// wizards' pages (routes, the name proposal, the template for an invalid record, going back
// keeping section data, the view page's tabs made on first show).

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QSignalSpy>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTranslator>
#include <QtTest>

#include <json/json.h>

#include "PrivilegeFixture.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/user/CreateProfilePage.h"
#include "apps/user/EditPrivilegeSectionPage.h"
#include "apps/user/GroupAddWizard.h"
#include "apps/user/ProfileAddWizard.h"
#include "apps/user/ProfileEditor.h"
#include "apps/user/ProfileExpandColumnModel.h"
#include "apps/user/ProfileListWidget.h"
#include "apps/user/ProfileProxyModel.h"
#include "apps/user/ViewProfilePage.h"
#include "core/VTRYJson.h"
#include "widget/BorvBottomBar.h"
#include "widget/BorvButton.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvStatusWidget.h"
#include "widget/BorvLeftTabWidget.h"
#include "widget/BorvMsgWidget.h"
#include "widget/BorvTickButton.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "apps/user/GroupEditor.h"
#include "apps/user/GroupListWidget.h"
#include "apps/user/UserAdvancedWidget.h"
#include "apps/user/UserController.h"
#include "apps/user/UserListWidget.h"
#include "apps/user/GroupColumnModel.h"
#include "apps/user/GroupInfoForm.h"
#include "apps/user/GroupProxyModel.h"
#include "apps/user/UserCategorySortProxyModel.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "tests/common/KitTestEnv.h"
#include "widget/BorvFilterTextBar.h"
#include "widget/BorvHintPanel.h"
#include "widget/BorvMenuButton.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvWizardPage.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/itemview/BorvItemLimitProxyModel.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvTable.h"

// A Json::Value travels as a test data column and inside QSignalSpy's recorded arguments, and both
// store it in a QVariant. The declaration has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(Json::Value)

namespace {

// The uid is 1000 + id, and reports() rebuilds its expected uid texts from that sum. Each full
// name ends in " account", so each holds the letter "o"; the keyword rows count on the full name
// not being searched. The profile follows the class: 1 for a manager, 2 for anything else.
Json::Value Account(int id, const std::string &name, int privilege, int status, int authType = 1)
{
    Json::Value a(Json::objectValue);
    a["id"] = id;
    a["uid"] = 1000 + id;
    a["user"] = name;
    a["fullname"] = name + " account";
    a["privilege"] = privilege;
    a["status"] = status;
    a["authType"] = authType;
    a["privProfileId"] = privilege == 1 ? 1 : 2;
    return a;
}

// The server's counts of the accounts, as "Enum" sends them.
Json::Value Counts(const Json::Value &accounts)
{
    // All six members are set to 0 first, so a reply without accounts still carries each of them.
    // Five() gives 1 manager and 4 spectators; by status 1 normal, 1 unexpired, 2 disabled and 1
    // expired.
    Json::Value c(Json::objectValue);
    for (const char *key : {"managerCnt", "spectatorCnt", "normalCnt", "unexpiredCnt", "disabledCnt", "expiredCnt"}) {
        c[key] = 0;
    }
    for (const Json::Value &a : accounts) {
        const char *privilege = JsonIn(a, "privilege", 0) == 1 ? "managerCnt" : "spectatorCnt";
        c[privilege] = c[privilege].asInt() + 1;
        const int status = JsonIn(a, "status", 0);
        // Any status other than 1, 2 or 3, a missing one included, lands in unexpiredCnt. Five()
        // uses 4 for the account with an expiry date ahead.
        const char *key = status == 1 ? "normalCnt" : status == 2 ? "disabledCnt" : status == 3 ? "expiredCnt"
                                                                                                 : "unexpiredCnt";
        c[key] = c[key].asInt() + 1;
    }
    return c;
}

// Five accounts: a manager, an expired spectator whose name holds "ad", one with an expiry date
// ahead, a disabled directory account and a disabled local one.
Json::Value Five()
{
    Json::Value accounts(Json::arrayValue);
    accounts.append(Account(1, "admin", 1, 1));
    accounts.append(Account(2, "Shadow", 2, 3));
    accounts.append(Account(3, "operator", 2, 4));
    accounts.append(Account(4, "corp\\bruno", 2, 2, 2));
    accounts.append(Account(5, "viewer", 2, 2));
    return accounts;
}

// n spectators, ids from first on, every third disabled.
Json::Value Many(int n, int first = 100)
{
    // The disabled ones are those at offsets 0, 3, 6 and so on. With 120 accounts from id 100 that
    // makes 40 disabled (100, 103 ... 217) and 80 normal; the paging and launch rows are worked
    // out from these numbers.
    Json::Value accounts(Json::arrayValue);
    for (int i = 0; i < n; ++i) {
        accounts.append(Account(first + i, "user" + std::to_string(first + i), 2, i % 3 == 0 ? 2 : 1));
    }
    return accounts;
}

Json::Value Groups()
{
    // Two local groups and one directory group (authType 2), whose double backslash is JSON's
    // escape for a single one. "Guards" stands in a description alone, so a keyword that finds it
    // proves that descriptions are searched.
    Json::Value groups;
    VTRYJson::Parse(R"([
        {"id": 1, "name": "administrators", "desc": "Built in", "authType": 1, "privProfileId": 1, "privilege": 1},
        {"id": 2, "name": "night-shift", "desc": "Guards", "authType": 1, "privProfileId": 2, "privilege": 2},
        {"id": 3, "name": "CORP\\viewers", "desc": "Directory", "authType": 2, "privProfileId": 2, "privilege": 2}])",
                    groups);
    return groups;
}

// The reply in the shape EnumCallback() takes. The counts are worked out from the same accounts,
// so the tree's figures and the list agree; overLimit and domain go to the top-level flags that
// steer the "add" and "updateDomain" buttons.
Json::Value Reply(const Json::Value &accounts, const Json::Value &groups, bool overLimit = false, bool domain = true)
{
    Json::Value reply(Json::objectValue);
    reply["Account"] = accounts;
    reply["Group"] = groups;
    Json::Value profiles;
    VTRYJson::Parse(R"([{"id": 1, "name": "admin", "privilege": 1}, {"id": 2, "name": "user", "privilege": 2}])",
                    profiles);
    reply["ProfList"] = profiles;
    reply["catogInfo"] = Counts(accounts);
    reply["blAccountNumOverLimit"] = overLimit;
    reply["isEnableDomain"] = domain;
    return reply;
}

// The entry and the item are Json::Values so that a row can send them as numbers or as texts. A
// null item leaves itemId out altogether, which means a category is asked for without an account.
Json::Value Launch(const char *type, const Json::Value &entry, const Json::Value &item)
{
    Json::Value launch(Json::objectValue);
    Json::Value &param = launch["param"];
    if (type) {
        param["categInfo"]["type"] = type;
        param["categInfo"]["entryVal"] = entry;
    }
    if (!item.isNull()) {
        param["itemId"] = item;
    }
    return launch;
}

QList<int> Ids(const QList<UserData> &users)
{
    QList<int> ids;
    for (const UserData &user : users) {
        ids.append(user.Id());
    }
    return ids;
}

// Profiles for the list and the windows: the two built-ins, then lobby (2, a spectator without
// description), Lobby (1, a manager), one without a name and Alpha (1, a user count of another
// type).
Json::Value ProfileReply(const Json::Value &profiles)
{
    // Accounts, groups and counts stay those of Five() and Groups(); the profile list alone is
    // replaced, so a profile test can't be upset by an empty user or group list.
    Json::Value reply = Reply(Five(), Groups());
    reply["ProfList"] = profiles;
    return reply;
}

// Each odd record serves a check: 3 and 4 differ in letter case alone and tie when sorted by name,
// 5 has no name, and 6 has its user count as a text and no description member. The two built-ins
// are displayed under other names than the ones stored here.
Json::Value SixProfiles()
{
    Json::Value profiles;
    VTRYJson::Parse(R"([{"id": 1, "name": "admin", "privilege": 1, "userNum": 3, "desc": "Everything"},
        {"id": 2, "name": "user", "privilege": 2, "userNum": 12, "desc": "Sees all"},
        {"id": 3, "name": "lobby", "privilege": 2, "userNum": 0, "desc": ""},
        {"id": 4, "name": "Lobby", "privilege": 1, "userNum": 1, "desc": "front desk"},
        {"id": 5, "name": "", "privilege": 2, "userNum": 2, "desc": "no name"},
        {"id": 6, "name": "Alpha", "privilege": 1, "userNum": "7"}])",
                    profiles);
    return profiles;
}

// Full records over the privilege fixture's two recording servers (3 withdrawn from "Gate desk",
// 5 granted), with every section the client shows.
Json::Value FullProfiles()
{
    // Each server has one camera and one row with objId 0 and type 2, which stands for all its
    // cameras. Server 3 is withdrawn although its camera is granted, so the editor has something
    // to hide from the start.
    const char *sections = R"("authServerList": [{"objId": 3, "type": 9, "access": false},
                                                 {"objId": 5, "type": 9, "access": true}],
        "authCamList": [{"objId": 11, "type": 0, "name": "Gate", "groupId": 3, "liveview": true},
                        {"objId": 0, "type": 2, "groupId": 3},
                        {"objId": 31, "type": 0, "name": "Dock", "groupId": 5, "liveview": true},
                        {"objId": 0, "type": 2, "groupId": 5}],
        "authIOList": [], "authDoorList": [], "authIPSpeakerList": [], "authEmapList": [],
        "authLayoutList": [], "authPrivOper": [])";
    Json::Value profiles;
    // QString::arg() replaces every %1 with the one argument, so a single call gives all three
    // records the same sections. The text must therefore hold no other percent marker.
    VTRYJson::Parse(QStringLiteral(R"([{"id": 1, "name": "admin", "privilege": 1, %1},
        {"id": 2, "name": "user", "privilege": 2, %1},
        {"id": 7, "name": "Gate desk", "privilege": 2, "desc": "Gate", %1}])")
                        .arg(QLatin1String(sections))
                        .toStdString(),
                    profiles);
    return profiles;
}

// The ids of the rows a proxy shows, in order.
QList<int> ShownIds(const QAbstractItemModel *model)
{
    // The id is read out of the record in column 0, not from a display text, so rows with equal or
    // empty names are still told apart and the list shows the proxy's order exactly.
    QList<int> ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        ids.append(ProfileData(model->index(row, 0).data(ProfileExpandColumnModel::ROLE_RECORD)).Id());
    }
    return ids;
}

// The names of the rows a privilege form shows, its groups expanded.
QStringList ShownObjects(PrivilegeEditForm *form)
{
    // The loop reads parentless rows alone, so the groups have to be expanded before the names are
    // collected. The callers test with contains() and don't depend on row positions.
    form->SlotExpandAll();
    QStringList names;
    const QAbstractItemModel *proxy = form->GetProxy();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        names.append(proxy->index(row, 0).data().toString());
    }
    return names;
}

int MsgBoxCount()
{
    // A box with a parent can be a top-level widget and a child of another one at once; the set
    // counts it a single time. Boxes from earlier steps count too, so callers take a number first
    // and compare with that number plus one.
    QSet<BorvMsgWidget *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            boxes.insert(box);
        }
        for (BorvMsgWidget *box : widget->findChildren<BorvMsgWidget *>()) {
            boxes.insert(box);
        }
    }
    return boxes.size();
}

PrivilegeEditForm *FormOf(const QList<PrivilegeEditForm *> &forms, Privilege::SECTION section)
{
    // Relies on the forms standing in the order of GetSectionList(). A section that isn't in the
    // list gives nullptr, and so does a form list that is too short, because QList::value() then
    // returns a null pointer.
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    const int index = sections.indexOf(section);
    return index >= 0 ? forms.value(index) : nullptr;
}

}  // namespace

// Qt Test runs init() and cleanup() around each data row, so each row starts from a fresh
// controller and fresh lists. The _data functions run before init(), so they must keep to
// constants and static functions and not touch the members.
class tst_UserApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void categoryCounts_data();
    void categoryCounts();
    void pageTotals_data();
    void pageTotals();
    void buttonStates_data();
    void buttonStates();
    void emptyServer();
    void launchParams_data();
    void launchParams();
    void reports_data();
    void reports();
    void groupList_data();
    void groupList();
    void groupEditPaths_data();
    void groupEditPaths();
    void wizardRoutes_data();
    void wizardRoutes();
    void advancedReader_data();
    void advancedReader();
    void operationTable_data();
    void operationTable();
    void categoryCounters_data();
    void categoryCounters();
    void profileModels_data();
    void profileModels();
    void profileKeyword_data();
    void profileKeyword();
    void profileTab_data();
    void profileTab();
    void profilePendingSelection();
    void profileEditor();
    void profileEditorServers();
    void profileWizardPages();

private:
    // Plays a whole load in one call. The checks that follow it read the widgets at once, so they
    // depend on the lists reacting directly to the signals.
    void Feed(const Json::Value &reply);
    void SelectUsers(const QList<int> &ids);
    bool Enabled(const char *name) const;

    QTranslator m_english;
    // The parent handed to the controller and to both lists; cleanup() deletes this one object and
    // no other member.
    QWidget *m_host = nullptr;
    UserController *m_controller = nullptr;
    UserListWidget *m_users = nullptr;
    GroupListWidget *m_groups = nullptr;
};

void tst_UserApp::initTestCase()
{
    // Registers the name at run time. The spies that are given a signature as text look up their
    // argument types by name, and "Json::Value" has to be known by then.
    qRegisterMetaType<Json::Value>("Json::Value");
    // When this check fails, Qt Test runs none of the test functions, so they may all take the
    // environment as given.
    QVERIFY(InitKitTestEnv());
}

void tst_UserApp::init()
{
    // The widgets get a size but aren't shown. The checks read models, stack indexes and enabled
    // flags, which don't need a visible window.
    m_host = new QWidget;
    m_host->resize(1200, 800);
    m_controller = new UserController(m_host);
    m_users = new UserListWidget(nullptr, m_controller, m_host);
    m_groups = new GroupListWidget(nullptr, m_controller, m_host);
    m_users->resize(1100, 700);
    m_groups->resize(1100, 700);
}

void tst_UserApp::cleanup()
{
    // The host goes first, then the windows that have no place under it. A check that fails
    // returns from its test early and leaves its windows open; the next row's scans of
    // topLevelWidgets() would find them and miscount.
    delete m_host;
    m_host = nullptr;
    // QPointers, because deleting one window can take another one with it. The pointer of that
    // second window is then null, and deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<BorvBaseWindow *>(widget)) {
            windows.append(widget);
        }
    }
    for (const QPointer<QWidget> &window : windows) {
        delete window.data();
    }
}

void tst_UserApp::Feed(const Json::Value &reply)
{
    // The order is that of a real load: started, reply taken in, done. A launch parameter or a
    // profile selection that was waiting is settled by the time this returns, and launchParams()
    // and profilePendingSelection() rely on it.
    emit m_controller->SigLoadStarted();
    m_controller->EnumCallback(true, reply, Json::Value(), {});
    emit m_controller->SigLoadDone();
}

void tst_UserApp::SelectUsers(const QList<int> &ids)
{
    // Works on the rows of the page that is shown, not on all accounts. An id on another page or
    // hidden by the keyword is passed over without a word, which is why buttonStates() compares
    // SelectedUsers() with the wanted ids before it looks at a button.
    QAbstractItemModel *page = m_users->GetPageProxy();
    QItemSelectionModel *selection = m_users->GetListView()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < page->rowCount(); ++row) {
        if (ids.contains(page->index(row, 0).data(UserController::ROLE_USER_ID).toInt())) {
            selection->select(page->index(row, 0), QItemSelectionModel::Select);
        }
    }
}

bool tst_UserApp::Enabled(const char *name) const
{
    // A name without a control counts as disabled, so a lookup that finds nothing fails the
    // positive checks instead of crashing.
    QWidget *control = m_users->GetControl(QString::fromLatin1(name));
    return control && control->isEnabled();
}

// ---- User list -----------------------------------------------------------------------------

void tst_UserApp::categoryCounts_data()
{
    // Both vectors hold a total followed by the two entries: all, managers and spectators in the
    // first, all, normal and disabled in the second. The normal entry takes in accounts with an
    // expiry date ahead, and the disabled entry takes in expired ones.
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QVector<int>>("privilege");
    QTest::addColumn<QVector<int>>("status");
    QTest::addColumn<int>("listed");
    // From the server's counts: 1 normal + 1 unexpired = 2 and 2 disabled + 1 expired = 3, with 5
    // in total on both layers.
    QTest::newRow("no keyword: the server's") << QString() << QVector<int>{5, 1, 4} << QVector<int>{5, 2, 3} << 5;
    // "AD" holds admin (normal manager) and Shadow (expired: under Disabled).
    QTest::newRow("AD") << "AD" << QVector<int>{2, 1, 1} << QVector<int>{2, 1, 1} << 2;
    // The letter is in Shadow (expired), operator (expiry ahead) and corp\bruno (disabled), all
    // spectators. That gives 3,0,3 by class and 3,1,2 by status. Were full names searched, all
    // five would match.
    QTest::newRow("o: future expiry counts as normal") << "o" << QVector<int>{3, 0, 3} << QVector<int>{3, 1, 2} << 3;
    // The keyword is one backslash, which would be an incomplete regular expression. The single
    // match, corp\bruno, shows that the keyword is taken as plain text.
    QTest::newRow("a backslash") << "\\" << QVector<int>{1, 0, 1} << QVector<int>{1, 0, 1} << 1;
    QTest::newRow("nothing matches") << "zzz" << QVector<int>{0, 0, 0} << QVector<int>{0, 0, 0} << 0;
}

void tst_UserApp::categoryCounts()
{
    QFETCH(QString, keyword);
    QFETCH(QVector<int>, privilege);
    QFETCH(QVector<int>, status);
    QFETCH(int, listed);
    // The load comes before the keyword, so the figures first come from the server and are then
    // counted anew from the accounts that match. An empty keyword has to leave the server's
    // figures in place.
    Feed(Reply(Five(), Groups()));
    m_users->GetFilterBox()->setText(keyword);
    const QVector<QVector<int>> counts = m_users->CategoryCounts();
    QCOMPARE(counts.value(0), privilege);
    QCOMPARE(counts.value(1), status);
    QCOMPARE(m_users->GetTree(0)->GetTotalCount(), privilege[0]);
    // No category entry is chosen here, so the sort proxy holds every account that passes the
    // keyword, and its row count must equal the total of both layers.
    QCOMPARE(m_users->GetSortProxy()->rowCount(), listed);
    QCOMPARE(m_users->GetCategoryPage()->GetStackIndex(), listed == 0 ? 0 : 1);
    QCOMPARE(Enabled("reportCategory"), listed > 0);
    // The report on all accounts ignores the keyword, so its button stays enabled even when "zzz"
    // leaves the category report with nothing to cover.
    QVERIFY(Enabled("reportAll"));
}

void tst_UserApp::pageTotals_data()
{
    QTest::addColumn<int>("accounts");
    QTest::addColumn<int>("categoryType");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("pages");
    // Pages count from 0, and the expected numbers rest on 50 rows a page.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("rowsShown");
    QTest::newRow("one page") << 30 << 0 << 0 << QList<int>{} << QString() << 1 << 0 << 30;
    // 120 = 50 + 50 + 20: three pages, the last one has index 2 and 20 rows, and its offset in the
    // sorted list is 2 * 50 = 100.
    QTest::newRow("120 accounts, last page") << 120 << 0 << 0 << QList<int>{PAGEBAR_BTN_LAST} << QString() << 3 << 2 << 20;
    // The page goes 0, 1, 2 and back to 1, a full page of 50 rows.
    QTest::newRow("next twice then previous") << 120 << 0 << 0
                                              << QList<int>{PAGEBAR_BTN_NEXT, PAGEBAR_BTN_NEXT, PAGEBAR_BTN_PREV}
                                              << QString() << 3 << 1 << 50;
    // 40 of the 120 are disabled: one page less.
    QTest::newRow("disabled entry") << 120 << 1 << 2 << QList<int>{PAGEBAR_BTN_LAST} << QString() << 1 << 0 << 40;
    // On page 3 of 3, a keyword keeping 10 accounts (user110 to user119) clamps to the only page.
    QTest::newRow("keyword clamps the page") << 120 << 0 << 0 << QList<int>{PAGEBAR_BTN_LAST} << "user11" << 1 << 0
                                             << 10;
}

void tst_UserApp::pageTotals()
{
    QFETCH(int, accounts);
    QFETCH(int, categoryType);
    QFETCH(int, entry);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, keyword);
    QFETCH(int, pages);
    QFETCH(int, page);
    QFETCH(int, rowsShown);
    Feed(Reply(Many(accounts), Json::Value(Json::arrayValue)));
    m_users->SlotCategoryType(categoryType);
    // The choice is first set in the tree and then applied to the list by calling the slot by
    // hand. The category type has to be switched before that, because it decides which tree
    // counts.
    m_users->GetTree(categoryType)->ManualSelect(QString::number(entry), false);
    m_users->SlotCategoryEntry();
    BorvCategoryPageBar *bar = m_users->GetCategoryPage()->GetPageBar();
    for (int click : clicks) {
        bar->GetButton(PAGEBAR_BUTTON(click))->click();
    }
    // The keyword comes after the clicks on purpose: the list has to be on a later page when it
    // shrinks, or there would be no page number to clamp.
    m_users->GetFilterBox()->setText(keyword);
    QCOMPARE(bar->GetPageCount(), pages);
    QCOMPARE(bar->GetCurrentPage(), page);
    QCOMPARE(m_users->GetPageProxy()->rowCount(), rowsShown);
    // The bar's page and the proxy's offset are two separate values. If clamping moved one and not
    // the other, the bar would name a page whose rows aren't the ones shown.
    QCOMPARE(m_users->GetPageProxy()->Offset(), page * UserListWidget::kPageSize);
}

void tst_UserApp::buttonStates_data()
{
    // The rules behind the states: "add" depends on the account limit alone and "updateDomain" on
    // directory support alone; "userInfo" needs exactly one account, "delete" and "privilege" at
    // least one. "enable" needs a local account that is disabled or expired, "disable" a local one
    // that is normal or expires later, and "enableMenu" is on when either of the two is.
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("overLimit");
    QTest::addColumn<bool>("domain");
    // add, delete, userInfo, privilege, enable, disable, enableMenu, updateDomain
    QTest::addColumn<QList<bool>>("states");
    QTest::newRow("one normal local") << QList<int>{1} << false << true
                                      << QList<bool>{true, true, true, true, false, true, true, true};
    QTest::newRow("an expired local") << QList<int>{2} << false << true
                                      << QList<bool>{true, true, true, true, true, false, true, true};
    QTest::newRow("future expiry") << QList<int>{3} << false << false
                                   << QList<bool>{true, true, true, true, false, true, true, false};
    // Account 4 is disabled, yet "enable" stays off, since directory accounts count for neither
    // enabling nor disabling. It can still be deleted and given another profile.
    QTest::newRow("directory account only") << QList<int>{4} << false << true
                                            << QList<bool>{true, true, true, true, false, false, false, true};
    // Account 1 can be disabled and account 5 enabled, so both buttons are on together. "userInfo"
    // goes off because two accounts are selected.
    QTest::newRow("disabled and normal") << QList<int>{1, 5} << false << true
                                         << QList<bool>{true, true, false, true, true, true, true, true};
    QTest::newRow("limit reached, nothing selected") << QList<int>{} << true << true
                                                     << QList<bool>{false, false, false, false, false, false, false, true};
}

void tst_UserApp::buttonStates()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, overLimit);
    QFETCH(bool, domain);
    QFETCH(QList<bool>, states);
    Feed(Reply(Five(), Groups(), overLimit, domain));
    SelectUsers(selected);
    QCOMPARE(Ids(m_users->SelectedUsers()), selected);
    // The order must match the one given for the states column, since names and states are paired
    // by index.
    const char *names[] = {"add", "delete", "userInfo", "privilege", "enable", "disable", "enableMenu", "updateDomain"};
    for (int i = 0; i < states.size(); ++i) {
        QVERIFY2(Enabled(names[i]) == states[i], names[i]);
    }
    QVERIFY(Enabled("editMenu"));
    QVERIFY(Enabled("filter"));
}

void tst_UserApp::emptyServer()
{
    // Here the server has no accounts at all, which is not the same as a keyword without matches:
    // even "reportAll" goes off, and the outer stack of both lists switches to the page with the
    // add hint.
    Feed(Reply(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)));
    QCOMPARE(m_users->GetStackIndex(), 1);
    QVERIFY(!Enabled("filter"));
    QVERIFY(!Enabled("reportCategory"));
    QVERIFY(!Enabled("reportAll"));
    QVERIFY(!Enabled("reportMenu"));
    QVERIFY(!m_users->GetViewMenu()->isEnabled());
    QVERIFY(m_users->GetAddHint()->GetText().contains(QStringLiteral("#USER_ADD")));
    QCOMPARE(m_groups->GetStackIndex(), 1);
    QVERIFY(m_groups->GetAddHint()->GetText().contains(QStringLiteral("#GROUP_ADD")));
}

void tst_UserApp::launchParams_data()
{
    QTest::addColumn<bool>("beforeLoad");
    QTest::addColumn<Json::Value>("launch");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("selected");
    // The page counts from 0. Ahead of 191 come 1, 10 and 12 and the 60 normal accounts from 101
    // to 189, 63 rows in all; 63 / 50 gives page 1.
    QTest::addColumn<int>("page");
    // 120 accounts 100..219 (every third disabled), then id 1 last in the model, and 10 and 12.
    // Normal accounts by id: 1, 10, 12, then 100..219 but every third: 191 is the 64th.
    QTest::newRow("status 1 and an account on page 2, before the load")
        << true << Launch("usr_status", 1, 191) << 1 << 1 << QList<int>{191} << 1;
    // The entry and the account id are accepted as texts too, with the same result as the numbers.
    QTest::newRow("same after the load, as texts") << false << Launch("usr_status", "1", "191") << 1 << 1
                                                   << QList<int>{191} << 1;
    // 190 is at offset 90, which 3 divides, so it is disabled. 30 disabled accounts come before
    // it, hence page 0.
    QTest::newRow("disabled entry, first page") << false << Launch("usr_status", 2, 190) << 1 << 2
                                                << QList<int>{190} << 0;
    // Descending: 219 .. 100, 12, 10 and 1 last (row 122, page 3); ids that start with "1" first.
    QTest::newRow("id 1 behind 10 and 12, descending")
        << false << Launch("usr_type", 0, 1) << 0 << 0 << QList<int>{1} << 2;
    // The unknown type falls back to type 0, but the entry is still applied there: entry 1 of the
    // privilege type is chosen, not entry 0.
    QTest::newRow("unknown type: privilege") << false << Launch("cam_status", 1, Json::Value()) << 0 << 1
                                             << QList<int>{} << 0;
    // The type is good and stays; the entry that doesn't exist falls back to 0, which shows all
    // accounts.
    QTest::newRow("entry that does not exist") << false << Launch("usr_status", 9, Json::Value()) << 1 << 0
                                               << QList<int>{} << 0;
    // The category is applied even though the account isn't found. The list stays on its first
    // page, and the wish doesn't stay pending.
    QTest::newRow("missing account") << false << Launch("usr_type", 2, 4242) << 0 << 2 << QList<int>{} << 0;
}

void tst_UserApp::launchParams()
{
    QFETCH(bool, beforeLoad);
    QFETCH(Json::Value, launch);
    QFETCH(int, type);
    QFETCH(int, entry);
    QFETCH(QList<int>, selected);
    QFETCH(int, page);
    // Account 1 is appended last, so its place in the model differs from its place in the sorted
    // list. A page worked out from the model's row instead of the sorted one would come out wrong.
    Json::Value accounts = Many(120);
    accounts.append(Account(10, "ten", 1, 1));
    accounts.append(Account(12, "twelve", 1, 1));
    accounts.append(Account(1, "one", 2, 1));
    // The row is recognised by the word in its tag. Renaming that row without changing this test
    // would drop the descending order and put account 1 on the first page.
    if (QByteArray(QTest::currentDataTag()).contains("descending")) {
        m_users->SlotSortOrder(1);
    }
    if (beforeLoad) {
        // With nothing loaded yet there are no accounts to look through, so the parameters are
        // kept and marked pending; the Feed() further down applies them and clears the mark.
        m_users->LaunchCustom(launch);
        QVERIFY(m_users->GetLaunchParam().pending);
    } else {
        Feed(Reply(accounts, Json::Value(Json::arrayValue)));
        m_users->LaunchCustom(launch);
    }
    if (beforeLoad) {
        Feed(Reply(accounts, Json::Value(Json::arrayValue)));
    }
    QVERIFY(!m_users->GetLaunchParam().pending);
    QCOMPARE(m_users->GetSortProxy()->CategoryType(), type);
    QCOMPARE(m_users->GetSortProxy()->CategoryEntry(), entry);
    QCOMPARE(m_users->GetCategoryPage()->GetCurrentPage(), page);
    if (!selected.isEmpty()) {
        QCOMPARE(Ids(m_users->SelectedUsers()), selected);
    }
}

void tst_UserApp::reports_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("accounts");
    // The expected sizes come to 6 KB an account: 5 accounts make 30 and 2 make 12. With no
    // account the size is 1, not 0.
    QTest::addColumn<qint64>("sizeKb");
    QTest::newRow("this category") << int(UserListWidget::REPORT_CATEGORY) << QString() << QList<int>{}
                                   << QList<int>{1, 2, 3, 4, 5} << qint64(30);
    QTest::newRow("this category with a keyword") << int(UserListWidget::REPORT_CATEGORY) << "ad" << QList<int>{}
                                                  << QList<int>{1, 2} << qint64(12);
    // For all accounts the list is empty although the size is that of all five, 5 * 6 = 30, and
    // the keyword "ad" changes neither.
    QTest::newRow("all: no uid, every account's size") << int(UserListWidget::REPORT_ALL) << "ad" << QList<int>{}
                                                       << QList<int>{} << qint64(30);
    QTest::newRow("selected") << int(UserListWidget::REPORT_SELECTED) << QString() << QList<int>{2, 4}
                              << QList<int>{2, 4} << qint64(12);
    QTest::newRow("nothing selected: at least 1 KB") << int(UserListWidget::REPORT_SELECTED) << QString()
                                                     << QList<int>{} << QList<int>{} << qint64(1);
}

void tst_UserApp::reports()
{
    QFETCH(int, scope);
    QFETCH(QString, keyword);
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, accounts);
    QFETCH(qint64, sizeKb);
    Feed(Reply(Five(), Groups()));
    // The keyword is set before the selection is made, so SelectUsers() picks from the rows that
    // are still there.
    m_users->GetFilterBox()->setText(keyword);
    SelectUsers(selected);
    const auto which = UserListWidget::REPORT_SCOPE(scope);
    const QList<UserData> users = m_users->ReportAccounts(which);
    QCOMPARE(Ids(users), accounts);
    QCOMPARE(m_users->ReportSize(which), sizeKb);
    QStringList uids;
    // For accounts 2 and 4 the texts must be "1002" and "1004", in the order of the accounts. The
    // report names users by uid, and a mix-up with the id would show here.
    for (int id : accounts) {
        uids.append(QString::number(1000 + id));
    }
    QCOMPARE(UserListWidget::UidTexts(users), uids);
}

// ---- Group list ----------------------------------------------------------------------------

void tst_UserApp::groupList_data()
{
    QTest::addColumn<QString>("keyword");
    // Rows of the filtered table, not group ids: with the keyword "guards", row 0 is the
    // night-shift group. The last of them is also the row that gets the double click.
    QTest::addColumn<QList<int>>("selectRows");
    QTest::addColumn<int>("inner");
    // delete, edit, privilege
    QTest::addColumn<QList<bool>>("states");
    QTest::addColumn<bool>("doubleClickOpensEditor");
    QTest::newRow("first row current after a load") << QString() << QList<int>{0} << 0
                                                    << QList<bool>{true, true, true} << true;
    // Row 2 holds the directory group. It can be deleted and given a profile but not edited, and a
    // double click has to keep to the same rule as the button.
    QTest::newRow("directory group") << QString() << QList<int>{2} << 0 << QList<bool>{true, false, true} << false;
    // Two selected groups turn the edit button off, while a double click names one row by itself
    // and still opens the editor.
    QTest::newRow("two groups") << QString() << QList<int>{0, 1} << 0 << QList<bool>{true, false, true} << true;
    QTest::newRow("none selected") << QString() << QList<int>{} << 0 << QList<bool>{false, false, false} << true;
    QTest::newRow("keyword in a description") << "guards" << QList<int>{0} << 0 << QList<bool>{true, true, true}
                                              << true;
    QTest::newRow("keyword matching nothing") << "zzz" << QList<int>{} << 1 << QList<bool>{false, false, false}
                                              << false;
}

void tst_UserApp::groupList()
{
    QFETCH(QString, keyword);
    QFETCH(QList<int>, selectRows);
    QFETCH(int, inner);
    QFETCH(QList<bool>, states);
    QFETCH(bool, doubleClickOpensEditor);
    Feed(Reply(Five(), Groups()));
    QCOMPARE(m_groups->GetStackIndex(), 0);
    QCOMPARE(m_groups->GetColumnModel()->rowCount(), 3);
    // A load leaves one group selected without any click. The row loop below must therefore start
    // from a cleared selection.
    QCOMPARE(m_groups->SelectedGroups().size(), 1);
    m_groups->findChild<BorvFilterTextBar *>()->setText(keyword);
    QCOMPARE(m_groups->GetInnerStackIndex(), inner);
    BorvTable *table = m_groups->GetTable();
    table->selectionModel()->clearSelection();
    for (int row : selectRows) {
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    const char *names[] = {"delete", "edit", "privilege"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(m_groups->GetControl(QString::fromLatin1(names[i]))->isEnabled() == states[i], names[i]);
    }
    QVERIFY(m_groups->GetControl(QStringLiteral("add"))->isEnabled());
    QCOMPARE(m_groups->GetPageBar()->GetTotalCount(), table->model()->rowCount());
    // Without a selected row the double click goes to row 0. A table without rows gets no click,
    // and then no editor may exist.
    const int row = selectRows.isEmpty() ? 0 : selectRows.last();
    if (table->model()->rowCount() > 0) {
        m_groups->SlotEdit(table->model()->index(row, 1));
    }
    GroupEditor *editor = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The slot returns nothing, so the editor is looked up among the top-level windows. That
        // works because cleanup() leaves no window over from the row before.
        editor = editor ? editor : qobject_cast<GroupEditor *>(widget);
    }
    QCOMPARE(editor != nullptr, doubleClickOpensEditor);
    if (editor) {
        QCOMPARE(editor->GetGroup().Id(), GroupData(table->model()->index(row, 0).data(UserController::ROLE_RECORD)).Id());
    }
}

void tst_UserApp::groupEditPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("profileIndex");
    QTest::addColumn<bool>("sends");
    QTest::addColumn<bool>("valid");
    // The null QString() means the name is left alone, while "" in the next row means it is
    // emptied. The test tells them apart with isNull(), so the two must not be swapped.
    QTest::newRow("no change") << QString() << -1 << false << true;
    QTest::newRow("empty name") << "" << -1 << false << false;
    // The name belongs to group 2 and differs in letter case alone, so names must be unique
    // without regard to case. Group 1 is the one being edited.
    QTest::newRow("another group's name") << "NIGHT-SHIFT" << -1 << false << false;
    QTest::newRow("new name") << "day-shift" << -1 << true << true;
    QTest::newRow("the None profile") << QString() << 0 << true << true;
}

void tst_UserApp::groupEditPaths()
{
    QFETCH(QString, name);
    QFETCH(int, profileIndex);
    QFETCH(bool, sends);
    QFETCH(bool, valid);
    Feed(Reply(Five(), Groups()));
    auto *editor = new GroupEditor(m_controller);
    editor->FromData(m_controller->GetGroupById(1));
    GroupInfoForm *form = editor->GetForm();
    if (!name.isNull()) {
        form->GetNameEdit()->setText(name);
    }
    if (profileIndex >= 0) {
        form->GetProfileBox()->setCurrentIndex(profileIndex);
    }
    QCOMPARE(form->Validate(), valid);
    // A refused change is still a change: an emptied name makes the form dirty though nothing may
    // be sent. Without any change the form is valid and clean.
    QCOMPARE(form->IsDirty(), sends || !valid);
    // The spy is made once the editor is filled, so it counts just the request that SlotSave()
    // starts.
    QSignalSpy started(m_controller, &UserController::SigLoadStarted);
    QPointer<GroupEditor> alive(editor);
    editor->SlotSave();
    QCOMPARE(started.count(), sends ? 1 : 0);
    if (profileIndex == 0) {
        // Index 0 of the box is the None profile, which goes into the group's data as -2.
        QCOMPARE(form->Data().ProfileId(), -2);
    }
    if (!sends) {
        // No change closes at once; an invalid form stays.
        QTRY_COMPARE_WITH_TIMEOUT(alive.isNull(), valid, 5000);
        return;
    }
    // A refusal with 419 keeps the editor open, any other refusal too; a success closes it.
    Json::Value refusal;
    // The refusal is played by emitting the done signal by hand. The editor has to survive it with
    // its save state released, because the next lines save again.
    refusal["error"]["code"] = 419;
    emit m_controller->SigSaveGroupDone(false, refusal);
    QVERIFY(!alive.isNull());
    editor->SlotSave();
    emit m_controller->SigSaveGroupDone(true, Json::Value());
    // Closing destroys the editor through the event loop, so the check has to wait for the
    // QPointer to turn null.
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000);
}

void tst_UserApp::wizardRoutes_data()
{
    QTest::addColumn<bool>("newProfile");
    QTest::addColumn<int>("pagesAfterProfile");
    QTest::newRow("an existing profile: the view page finishes") << false << 1;
    // The expected length is taken from GetSectionList(), so the row holds for any number of
    // sections: one page for the name plus one for each section.
    QTest::newRow("a new profile: its name, then one page per section")
        << true << 1 + int(Privilege::GetSectionList().size());
}

void tst_UserApp::wizardRoutes()
{
    QFETCH(bool, newProfile);
    QFETCH(int, pagesAfterProfile);
    Feed(Reply(Five(), Groups()));
    auto *wizard = new GroupAddWizard(m_controller);
    int id = newProfile ? GroupAddWizard::PAGE_CREATE_PROFILE : GroupAddWizard::PAGE_VIEW_PROFILE;
    int walked = 0;
    // A page has to be made before it can be fetched, and NextId() gives -1 on the last one. The
    // limit of 20 ends the walk if two pages should ever point at each other; the count below then
    // fails instead of the loop running on.
    while (id != -1 && walked < 20) {
        wizard->CreatePage(id);
        BorvWizardPage *page = wizard->GetPage(id);
        QVERIFY2(page, qPrintable(QString::number(id)));
        ++walked;
        id = page->NextId();
    }
    QCOMPARE(walked, pagesAfterProfile);
    // Beyond the last section nothing is made.
    const int beyond = GroupAddWizard::PAGE_FIRST_SECTION + int(Privilege::GetSectionList().size());
    wizard->CreatePage(beyond);
    QVERIFY(!wizard->GetPage(beyond));
    // The first page's route is checked once the page it leads to exists. PAGE_GROUP_INFO itself
    // is fetched without a CreatePage() call, since the wizard already holds it.
    wizard->CreatePage(GroupAddWizard::PAGE_PROFILE_SELECT);
    QCOMPARE(wizard->GetPage(GroupAddWizard::PAGE_GROUP_INFO)->NextId(), 1);
    delete wizard;
}

void tst_UserApp::advancedReader_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("type");
    // Two kinds of odd reply are kept apart: a member that is absent or of another type counts as
    // 0, the text "1" included, while a number that is neither 0 nor 1 gives -1.
    QTest::newRow("0") << R"({"privUnionType": 0})" << 0;
    QTest::newRow("1") << R"({"privUnionType": 1})" << 1;
    QTest::newRow("absent") << "{}" << 0;
    QTest::newRow("text") << R"({"privUnionType": "1"})" << 0;
    QTest::newRow("other value") << R"({"privUnionType": 7})" << -1;
    QTest::newRow("not an object") << "[1]" << 0;
}

void tst_UserApp::advancedReader()
{
    QFETCH(QString, reply);
    QFETCH(int, type);
    Json::Value data;
    // Parse() gives 0 on success. This check keeps a misspelt JSON text in the table from passing
    // for a reply without the member.
    QCOMPARE(VTRYJson::Parse(reply.toStdString(), data), 0);
    QCOMPARE(UserAdvancedWidget::ReadUnionType(data), type);
}

// ---- Operation table and counters ----------------------------------------------------------

void tst_UserApp::operationTable_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("signal");
    // The signal is given as a pointer and as a name because neither can be derived from the
    // other; the pointer is compared with the table here, the name is used for the spy.
    // "EditPrivilege" serves three operations, so the method alone doesn't tell which done signal
    // belongs to a reply.
    const struct
    {
        UserController::USERAPP_OPERATION op;
        const char *method;
        UserController::DoneSignal signal;
        const char *name;
    } rows[] = {
        {UserController::UO_CREATE_USER, "CreateUser", &UserController::SigAddUserDone, "SigAddUserDone"},
        {UserController::UO_EDIT_USER, "EditUser", &UserController::SigUpdateUserDone, "SigUpdateUserDone"},
        {UserController::UO_DELETE_USER, "DeleteUser", &UserController::SigDeleteUsersDone, "SigDeleteUsersDone"},
        {UserController::UO_ENABLE_USER, "Enable", &UserController::SigEnableUsersDone, "SigEnableUsersDone"},
        {UserController::UO_DISABLE_USER, "Disable", &UserController::SigDisableUsersDone, "SigDisableUsersDone"},
        {UserController::UO_CHANGE_USER_PROFILE, "EditPrivilege", &UserController::SigChangeUserProfileDone,
         "SigChangeUserProfileDone"},
        {UserController::UO_ADD_PROFILE, "EditPrivilege", &UserController::SigAddProfileDone, "SigAddProfileDone"},
        {UserController::UO_EDIT_PROFILE, "EditPrivilege", &UserController::SigEditProfileDone, "SigEditProfileDone"},
        {UserController::UO_DELETE_PROFILE, "DeleteProfile", &UserController::SigDeleteProfilesDone,
         "SigDeleteProfilesDone"},
        {UserController::UO_DELETE_GROUP, "DeleteGroup", &UserController::SigDeleteGroupsDone, "SigDeleteGroupsDone"},
        {UserController::UO_SAVE_GROUP, "SaveGroup", &UserController::SigSaveGroupDone, "SigSaveGroupDone"},
    };
    // A new operation in the enum fails here until it gets a row of its own.
    QCOMPARE(int(sizeof(rows) / sizeof(rows[0])), int(UserController::UO_COUNT));
    for (const auto &row : rows) {
        // The enum value is the index into m_UoArray, so the table's order has to follow the enum;
        // an entry in the wrong place shows up as the wrong signal.
        QVERIFY2(UserController::m_UoArray[row.op].doneSignal == row.signal, row.name);
        QTest::addRow("%d %s", int(row.op), row.name) << int(row.op) << QString::fromLatin1(row.method)
                                                       << QByteArray(row.name);
    }
}

void tst_UserApp::operationTable()
{
    QFETCH(int, op);
    QFETCH(QString, method);
    QFETCH(QByteArray, signal);
    QCOMPARE(UserController::m_UoArray[op].method, method);
    // The entry's signal is the one emitted: the spy on the name hears the pointer's emission.
    QSignalSpy spy(m_controller, QByteArray("2" + signal + "(bool,Json::Value)").constData());
    // "2" is the prefix that the SIGNAL() macro puts before a signature; it is written by hand
    // since the name comes from the data. If the controller has no signal of that name and
    // arguments, the spy is invalid and the test stops here.
    QVERIFY(spy.isValid());
    (m_controller->*UserController::m_UoArray[op].doneSignal)(true, Json::Value());
    QCOMPARE(spy.count(), 1);
    // Emitting the done signal must not leave or make a request: 0 means that none is pending for
    // the operation.
    QCOMPARE(m_controller->GetPendingReqId(UserController::USERAPP_OPERATION(op)), 0);
}

void tst_UserApp::categoryCounters_data()
{
    QTest::addColumn<QString>("catogInfo");
    QTest::addColumn<QString>("counts");
    // The total of a layer is the sum of its two entries, 3 + 5 = 8. Members that are missing
    // count as 0.
    QTest::newRow("privileges only") << R"({"managerCnt": 3, "spectatorCnt": 5})" << "8,3,5 0,0,0";
    // By status 4 + 1 = 5 normal and 2 + 3 = 5 disabled, 10 in all, next to a total of 3 by class.
    // Each layer adds up its own members, and the totals aren't matched with each other.
    QTest::newRow("every member") << R"({"managerCnt": 1, "spectatorCnt": 2, "normalCnt": 4, "unexpiredCnt": 1,
        "disabledCnt": 2, "expiredCnt": 3})" << "3,1,2 10,5,5";
    // A text, a fraction and a null aren't rounded or converted but read as 0, so the 2 expired
    // accounts are all that remains.
    QTest::newRow("members of other types count 0")
        << R"({"managerCnt": "3", "spectatorCnt": 2.5, "normalCnt": null, "expiredCnt": 2})" << "0,0,0 2,0,2";
    QTest::newRow("no object") << R"([1, 2])" << "0,0,0 0,0,0";
}

void tst_UserApp::categoryCounters()
{
    QFETCH(QString, catogInfo);
    QFETCH(QString, counts);
    Json::Value info;
    QCOMPARE(VTRYJson::Parse(catogInfo.toStdString(), info), 0);
    const QVector<QVector<int>> got = UserController::CountCategories(info);
    QStringList text;
    // Joined to one text, such as "3,1,2 10,5,5", a failed comparison prints all six numbers at
    // once.
    for (const QVector<int> &layer : got) {
        QStringList numbers;
        for (int n : layer) {
            numbers.append(QString::number(n));
        }
        text.append(numbers.join(QLatin1Char(',')));
    }
    QCOMPARE(text.join(QLatin1Char(' ')), counts);
}

// ---- Profile list models -------------------------------------------------------------------

void tst_UserApp::profileModels_data()
{
    // Names are sorted as displayed, not as stored: id 1 sorts as "All-Object Manager" and comes
    // before Alpha, since "l" comes before "p".
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("ids");
    // Names fold case: lobby and Lobby tie and fall back to the id; the empty name sorts first.
    QTest::newRow("name, ascending") << 0 << 0 << QList<int>{5, 1, 2, 6, 3, 4};
    // Descending is the ascending order reversed in full, tie-breaks included: 4 now stands before
    // 3.
    QTest::newRow("name, descending") << 0 << 1 << QList<int>{4, 3, 6, 2, 1, 5};
    // Managers first, each class by name.
    QTest::newRow("type, ascending") << 1 << 0 << QList<int>{1, 6, 4, 5, 2, 3};
    // By name the managers run 1, 6, 4 and the spectators 5, 2, 3; reversed as a whole, the
    // spectators come first.
    QTest::newRow("type, descending") << 1 << 1 << QList<int>{3, 2, 5, 4, 6, 1};
    QTest::newRow("creation, ascending") << 2 << 0 << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("creation, descending") << 2 << 1 << QList<int>{6, 5, 4, 3, 2, 1};
}

void tst_UserApp::profileModels()
{
    QFETCH(int, key);
    QFETCH(int, order);
    QFETCH(QList<int>, ids);
    Feed(ProfileReply(SixProfiles()));
    ProfileExpandColumnModel columns(nullptr);
    columns.SetProfileModel(m_controller->ProfileModel());
    columns.Load();
    // The second load has to replace the rows. If it appended them, there would be 12 instead of
    // 6.
    columns.Load();
    QCOMPARE(columns.rowCount(), 6);
    QCOMPARE(columns.columnCount(), 4);
    QCOMPARE(columns.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Number of Users"));
    // Cells: raw value, display text ("--" for an empty text), the record in every cell.
    QCOMPARE(columns.index(0, 0).data().toString(), QStringLiteral("All-Object Manager"));
    QCOMPARE(columns.index(0, 1).data().toString(), QStringLiteral("Manager"));
    QCOMPARE(columns.index(1, 1).data().toString(), QStringLiteral("Spectator"));
    // Qt::UserRole gives the raw number, and the proxy below uses that role for sorting. As texts,
    // "12" would come before "2".
    QCOMPARE(columns.index(1, 2).data(Qt::UserRole), QVariant(12));
    QCOMPARE(columns.index(2, 3).data().toString(), QStringLiteral("--"));
    QCOMPARE(columns.index(2, 3).data(Qt::UserRole).toString(), QString());
    QCOMPARE(columns.index(4, 0).data().toString(), QStringLiteral("--"));
    // Record 6 has its user count as the text "7". It isn't converted: the cell shows 0.
    QCOMPARE(columns.index(5, 2).data(), QVariant(0));
    QCOMPARE(columns.index(3, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(ProfileData(columns.index(3, 2).data(ProfileExpandColumnModel::ROLE_RECORD)).Id(), 4);

    ProfileProxyModel proxy(nullptr);
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(&columns);
    // Before any key is set the rows stand in the order of their ids, which is also the order they
    // were loaded in.
    QCOMPARE(ShownIds(&proxy), (QList<int>{1, 2, 3, 4, 5, 6}));
    proxy.SetSortKey(PRIVILEGE_PROFILE_SORT_KEY(key));
    proxy.SetSortOrder(Qt::SortOrder(order));
    QCOMPARE(ShownIds(&proxy), ids);
    // Rows loaded anew take their places at once.
    columns.Load();
    QCOMPARE(ShownIds(&proxy), ids);

    // An empty source must clear the rows of the one before, while the headers stay, as they don't
    // depend on the source.
    QStandardItemModel empty;
    columns.SetProfileModel(&empty);
    columns.Load();
    QCOMPARE(columns.rowCount(), 0);
    QCOMPARE(columns.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Description"));
}

void tst_UserApp::profileKeyword_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("empty shows all") << QString() << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("name without case") << "LOBBY" << QList<int>{3, 4};
    // The search runs over what the cells show, so "--" finds the rows with an empty text: 3 and 6
    // without a description, 5 without a name.
    QTest::newRow("-- is an empty name or description") << "--" << QList<int>{3, 5, 6};
    // The counts are 12 for id 2 and 2 for id 5; a digit anywhere in the displayed number is
    // enough.
    QTest::newRow("a digit of the user count") << "2" << QList<int>{2, 5};
    QTest::newRow("the type text") << "manag" << QList<int>{1, 4, 6};
    QTest::newRow("the description") << "front" << QList<int>{4};
    QTest::newRow("nothing") << "zzz" << QList<int>{};
}

void tst_UserApp::profileKeyword()
{
    QFETCH(QString, keyword);
    QFETCH(QList<int>, ids);
    Feed(ProfileReply(SixProfiles()));
    ProfileExpandColumnModel columns(nullptr);
    columns.SetProfileModel(m_controller->ProfileModel());
    columns.Load();
    ProfileProxyModel proxy(nullptr);
    proxy.setSourceModel(&columns);
    proxy.SetKeyword(keyword);
    QCOMPARE(ShownIds(&proxy), ids);
}

// ---- Profile tab ---------------------------------------------------------------------------

void tst_UserApp::profileTab_data()
{
    // Editing needs exactly one profile, a built-in one too, since its description may be changed.
    // Deleting needs at least one, and a single built-in among them rules it out.
    QTest::addColumn<QList<int>>("select");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("del");
    QTest::newRow("nothing") << QList<int>{} << false << false;
    QTest::newRow("a built-in alone") << QList<int>{1} << true << false;
    QTest::newRow("a built-in among others") << QList<int>{3, 2} << false << false;
    QTest::newRow("one ordinary") << QList<int>{4} << true << true;
    QTest::newRow("three ordinary") << QList<int>{3, 4, 6} << false << true;
}

void tst_UserApp::profileTab()
{
    QFETCH(QList<int>, select);
    QFETCH(bool, edit);
    QFETCH(bool, del);
    // The tab lives on the stack although it has m_host as its parent. It is destroyed at the end
    // of the test and leaves the parent's child list then, so cleanup() doesn't delete it a second
    // time.
    ProfileListWidget tab(nullptr, m_controller, m_host);
    tab.resize(1000, 600);
    QCOMPARE(tab.GetStack()->currentIndex(), 0);
    Feed(ProfileReply(SixProfiles()));
    // After a load the first row of the current order is selected.
    QCOMPARE(tab.SelectedProfileIds(), QStringList{QStringLiteral("1")});
    QItemSelectionModel *selection = tab.GetTable()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < tab.GetProxy()->rowCount(); ++row) {
        const QModelIndex index = tab.GetProxy()->index(row, 0);
        if (select.contains(ProfileData(index.data(ProfileExpandColumnModel::ROLE_RECORD)).Id())) {
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    QVERIFY(tab.GetAddButton()->isEnabled());
    QCOMPARE(tab.GetEditButton()->isEnabled(), edit);
    QCOMPARE(tab.GetDeleteButton()->isEnabled(), del);
    QStringList expected;
    for (int row = 0; row < tab.GetProxy()->rowCount(); ++row) {
        const int id = ProfileData(tab.GetProxy()->index(row, 0).data(ProfileExpandColumnModel::ROLE_RECORD)).Id();
        if (select.contains(id)) {
            expected.append(QString::number(id));
        }
    }
    QStringList got = tab.SelectedProfileIds();
    // Which of several rows comes first in the selection isn't part of the rule, so both lists are
    // sorted before they are compared.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(got, expected);

    // The sort menu ticks one entry per group; a click on the ticked entry keeps it.
    tab.GetSortKeyTicks()[1]->click();
    // The second click hits the entry that is ticked already. In a plain check button it would
    // take the tick away and leave the group without a sort key.
    tab.GetSortKeyTicks()[1]->click();
    QCOMPARE(tab.GetProxy()->SortKey(), PRIVILEGE_PROFILE_SORT_TYPE);
    QVERIFY(tab.GetSortKeyTicks()[1]->isChecked());
    QVERIFY(!tab.GetSortKeyTicks()[2]->isChecked());
    tab.GetSortOrderTicks()[1]->click();
    QCOMPARE(tab.GetProxy()->SortOrder(), Qt::DescendingOrder);
    QVERIFY(!tab.GetSortOrderTicks()[0]->isChecked());
    Feed(ProfileReply(SixProfiles()));
    // By type and descending the order is 3, 2, 5, 4, 6, 1, so the reload selects 3. The first row
    // is taken from the current order, not from the model.
    QCOMPARE(tab.SelectedProfileIds(), QStringList{QStringLiteral("3")});

    // A keyword that matches nothing shows the hint and leaves only Add.
    tab.GetFilter()->setText(QStringLiteral("zzz"));
    QCOMPARE(tab.GetStack()->currentIndex(), 1);
    QCOMPARE(tab.GetHint()->GetText(), QStringLiteral("No privilege profiles were found."));
    QVERIFY(!tab.GetEditButton()->isEnabled());
    QVERIFY(!tab.GetDeleteButton()->isEnabled());
    tab.GetFilter()->clear();
    QCOMPARE(tab.GetStack()->currentIndex(), 0);
    // An enabled edit button means that one profile is selected again, so clearing the keyword has
    // to restore a selection along with the rows.
    QVERIFY(tab.GetEditButton()->isEnabled());
    QCOMPARE(tab.GetHelpIndex().isEmpty(), false);

    // The page bar's refresh reloads the whole app through the controller.
    QSignalSpy started(m_controller, &UserController::SigLoadStarted);
    tab.SlotPageBtnClicked(PAGEBAR_BTN_REFRESH);
    QCOMPARE(started.count(), 1);

    // A failed deletion unmasks the app and says so.
    QSignalSpy unmask(&tab, &ProfileListWidget::SigUnmask);
    // The count is taken before the signals, because boxes left from earlier steps would otherwise
    // be counted in. The success signal must neither unmask nor add a box.
    const int boxes = MsgBoxCount();
    emit m_controller->SigDeleteProfilesDone(true, Json::Value());
    QCOMPARE(unmask.count(), 0);
    emit m_controller->SigDeleteProfilesDone(false, Json::Value());
    QCOMPARE(unmask.count(), 1);
    QTRY_COMPARE(MsgBoxCount(), boxes + 1);
}

void tst_UserApp::profilePendingSelection()
{
    ProfileListWidget tab(nullptr, m_controller, m_host);
    // Before the first load the wish waits; the load selects it once.
    tab.SetSelectProfile(4);
    QCOMPARE(tab.PendingProfileId(), 4);
    Feed(ProfileReply(SixProfiles()));
    QCOMPARE(tab.SelectedProfileIds(), QStringList{QStringLiteral("4")});
    QCOMPARE(tab.PendingProfileId(), 0);
    Feed(ProfileReply(SixProfiles()));
    // The wish is spent by the load that fulfilled it. The next load goes back to the first row
    // instead of jumping to profile 4 again.
    QCOMPARE(tab.SelectedProfileIds(), QStringList{QStringLiteral("1")});
    // A profile the list does not hold changes nothing and is not remembered.
    tab.SetSelectProfile(42);
    QCOMPARE(tab.SelectedProfileIds(), QStringList{QStringLiteral("1")});
    QCOMPARE(tab.PendingProfileId(), 0);
    // One hidden by the keyword is not found.
    tab.GetFilter()->setText(QStringLiteral("alpha"));
    // The filter leaves profile 6 alone. Profile 4 is still loaded, but a row that isn't shown
    // can't be selected, so the call returns false.
    QVERIFY(!tab.SelectProfileById(4));
    QVERIFY(tab.SelectProfileById(6));
}

// ---- Profile editor ------------------------------------------------------------------------

void tst_UserApp::profileEditor()
{
    // The fixture has to be set first, as FullProfiles() refers to its two recording servers, 3
    // and 5.
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    QVERIFY(sections.contains(Privilege::SECTION_SERVER));

    // A built-in profile: its name and class are fixed, its description is not.
    QPointer<ProfileEditor> builtIn = new ProfileEditor(m_controller);
    QCOMPARE(builtIn->GetForms().size(), sections.size());
    builtIn->SetProfile(m_controller->GetProfileById(1));
    // The field shows the displayed name of the built-in, not the stored "admin".
    QCOMPARE(builtIn->GetNameEdit()->text(), QStringLiteral("All-Object Manager"));
    QVERIFY(!builtIn->GetNameEdit()->isEnabled());
    QVERIFY(!builtIn->GetTypeBox()->isEnabled());
    QVERIFY(builtIn->GetDescEdit()->isEnabled());
    QVERIFY(!builtIn->IsDirty());
    builtIn->GetDescEdit()->setText(QStringLiteral("changed"));
    QVERIFY(builtIn->IsDirty());
    builtIn->SlotSave();
    // Saving lasts until the done signal arrives. GetProfile() holds the changed record by then,
    // and a success makes it the new clean state; that is why SlotClose() below closes without a
    // question.
    QVERIFY(builtIn->IsSaving());
    QCOMPARE(ProfileData(builtIn->GetProfile()).Desc(), QStringLiteral("changed"));
    emit m_controller->SigEditProfileDone(true, Json::Value());
    QVERIFY(!builtIn->IsSaving());
    QVERIFY(!builtIn->IsDirty());
    // Closing a clean editor closes at once.
    builtIn->SlotClose();
    QTRY_VERIFY(builtIn.isNull());

    QPointer<ProfileEditor> editor = new ProfileEditor(m_controller);
    editor->SetProfile(m_controller->GetProfileById(7));
    editor->show();
    QCOMPARE(editor->GetTypeBox()->currentData().toInt(), 2);
    // Nothing changed: nothing is sent.
    editor->SlotSave();
    QVERIFY(!editor->IsSaving());
    QCOMPARE(editor->GetTabs()->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             QStringLiteral("No settings were changed."));
    // Another profile's name in other letters is refused; its own in any case is not.
    editor->GetNameEdit()->setText(QStringLiteral("all-object SPECTATOR"));
    // The name typed above is the displayed name of built-in 2, stored as "user". The check for
    // names in use has to cover displayed names, or two profiles would look the same in the list.
    editor->SlotSave();
    QVERIFY(!editor->IsSaving());
    QVERIFY(!editor->GetNameEdit()->IsLegal());
    editor->GetNameEdit()->setText(QStringLiteral("GATE DESK"));
    editor->GetNameEdit()->Validate();
    QVERIFY(editor->GetNameEdit()->IsLegal());

    // The class switch reaches every form; back to the loaded class the window is clean.
    editor->GetNameEdit()->setText(QStringLiteral("Gate desk"));
    // The name was put back to its loaded spelling just before, so the dirty state found below
    // comes from the class alone.
    editor->GetTypeBox()->SelectByData(1, -1);
    for (PrivilegeEditForm *form : editor->GetForms()) {
        QCOMPARE(form->PrivilegeClass(), Privilege::PRIVILEGE_CLASS_MANAGER);
    }
    QVERIFY(editor->IsDirty());
    editor->GetTypeBox()->SelectByData(2, -1);
    for (PrivilegeEditForm *form : editor->GetForms()) {
        QCOMPARE(form->PrivilegeClass(), Privilege::PRIVILEGE_CLASS_SPECTATOR);
    }

    // One form's mode is every form's mode.
    PrivilegeEditForm *camera = FormOf(editor->GetForms(), Privilege::SECTION_CAMERA);
    QVERIFY(camera);
    camera->SlotFormMode(FORM_MODE_PREVIEW);
    for (PrivilegeEditForm *form : editor->GetForms()) {
        QCOMPARE(form->Mode(), FORM_MODE_PREVIEW);
    }
    // The first switch started at the camera form, this one starts at the last form: whichever
    // form the mode is changed in, the others follow.
    editor->GetForms().last()->SlotFormMode(FORM_MODE_EDIT);
    for (PrivilegeEditForm *form : editor->GetForms()) {
        QCOMPARE(form->Mode(), FORM_MODE_EDIT);
    }

    // A failed save keeps the edits and says so; the leave question guards them.
    editor->GetDescEdit()->setText(QStringLiteral("Gate and dock"));
    editor->SlotSave();
    QVERIFY(editor->IsSaving());
    // Counted right before the refusal. The failure message makes one more and the leave question
    // a second; both are counted while they are still open.
    const int boxes = MsgBoxCount();
    emit m_controller->SigEditProfileDone(false, Json::Value());
    QVERIFY(!editor->IsSaving());
    QCOMPARE(editor->GetDescEdit()->text(), QStringLiteral("Gate and dock"));
    QVERIFY(editor->IsDirty());
    QTRY_COMPARE(MsgBoxCount(), boxes + 1);
    editor->SlotClose();
    QTRY_COMPARE(MsgBoxCount(), boxes + 2);
    QVERIFY(!editor.isNull());
    // The sent record holds every shown section (the cameras with their "all cameras" rows).
    const ProfileData sent = editor->GetProfile();
    QVERIFY(sent.IsValid());
    // Two cameras and two rows for all cameras, those of the withdrawn server 3 included. Hiding a
    // server's cameras in the form must not drop their rights from the record.
    QCOMPARE(sent.AuthData(Privilege::SECTION_CAMERA).size(), 4);
    // Deleted directly, because closing would ask the leave question again and keep the window.
    delete editor.data();
}

void tst_UserApp::profileEditorServers()
{
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    ProfileEditor *editor = new ProfileEditor(m_controller);
    editor->SetProfile(m_controller->GetProfileById(7));
    PrivilegeEditForm *camera = FormOf(editor->GetForms(), Privilege::SECTION_CAMERA);
    PrivilegeEditForm *server = FormOf(editor->GetForms(), Privilege::SECTION_SERVER);
    QVERIFY(camera && server);
    // Server 3 is withdrawn: its cameras are hidden from the start.
    QVERIFY(!ShownObjects(camera).contains(QStringLiteral("Gate")));
    QVERIFY(ShownObjects(camera).contains(QStringLiteral("Dock")));
    // The signal is emitted on the server form by hand and the editor passes it on. Each signal
    // concerns one server: granting 3 brings back "Gate" and leaves "Dock", withdrawing 5 hides
    // "Dock" and leaves "Gate".
    emit server->SigServerToggled(3, true);
    QVERIFY(ShownObjects(camera).contains(QStringLiteral("Gate")));
    QVERIFY(ShownObjects(camera).contains(QStringLiteral("Dock")));
    emit server->SigServerToggled(5, false);
    QVERIFY(ShownObjects(camera).contains(QStringLiteral("Gate")));
    QVERIFY(!ShownObjects(camera).contains(QStringLiteral("Dock")));
    // A form does not hear its own signal.
    emit camera->SigServerToggled(3, false);
    // The editor leaves the sender out when it passes the signal on, so "Gate" stays in the camera
    // form that reported its server as withdrawn.
    QVERIFY(ShownObjects(camera).contains(QStringLiteral("Gate")));
    delete editor;
}

// ---- Profile wizards -----------------------------------------------------------------------

void tst_UserApp::profileWizardPages()
{
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    auto *wizard = new ProfileAddWizard(m_controller);
    // Page 0 names the profile, then one page per section; the last finishes.
    int id = 0;
    QList<int> walked;
    // The same walk as in the group wizard, with the ids kept: the page count and the section of
    // each page are checked from it, and the pages made here are used again further down.
    while (id != -1 && walked.size() < 20) {
        wizard->CreatePage(id);
        QVERIFY2(wizard->GetPage(id), qPrintable(QString::number(id)));
        walked.append(id);
        id = wizard->GetPage(id)->NextId();
    }
    QCOMPARE(walked.size(), 1 + sections.size());
    for (int k = 1; k <= sections.size(); ++k) {
        // Page 0 is the name page, so page k stands for section k - 1.
        QCOMPARE(static_cast<EditPrivilegeSectionPage *>(wizard->GetPage(k))->Section(), sections[k - 1]);
    }
    wizard->CreatePage(sections.size() + 1);
    QVERIFY(!wizard->GetPage(sections.size() + 1));

    // The information page: empty name and description, Spectator; a name in use is refused
    // without regard to case; an unwritten field starts from the template.
    auto *info = static_cast<CreateProfilePage *>(wizard->GetPage(0));
    info->InitializePage();
    QCOMPARE(info->GetNameEdit()->text(), QString());
    QCOMPARE(info->GetTypeBox()->currentData().toInt(), 2);
    info->GetNameEdit()->setText(QStringLiteral("GATE desk"));
    QCOMPARE(int(info->ValidatePage()), int(VALIDATE_INVALID));
    info->GetNameEdit()->setText(QStringLiteral("Dock desk"));
    info->GetTypeBox()->SelectByData(1, -1);
    QCOMPARE(int(info->ValidatePage()), int(VALIDATE_PASS));
    // A page that passes its validation has written the record into the wizard's "profile" field;
    // the later pages read it from there. The id -1 marks a profile the server doesn't have yet.
    ProfileData built(wizard->Field(QStringLiteral("profile")));
    QVERIFY(built.IsValid());
    QCOMPARE(built.Id(), -1);
    QCOMPARE(built.Name(), QStringLiteral("Dock desk"));
    QCOMPARE(built.PrivilegeClass(), 1);

    // A section page edits its section; going back keeps it, and the information page keeps the
    // section data when the class changes.
    const int cameraId = 1 + sections.indexOf(Privilege::SECTION_CAMERA);
    auto *cameraPage = static_cast<EditPrivilegeSectionPage *>(wizard->GetPage(cameraId));
    cameraPage->InitializePage();
    cameraPage->GetForm()->SlotFormMode(FORM_MODE_PREVIEW);
    cameraPage->GetForm()->SetFilterText(QStringLiteral("gate"));
    // Leaving the page backwards has to write the mode, the keyword and the section's data to the
    // wizard's fields, because the next page starts from those and not from this form.
    cameraPage->CleanupPage();
    QCOMPARE(wizard->Field(QStringLiteral("form_editmode")).toInt(), int(FORM_MODE_PREVIEW));
    QCOMPARE(wizard->Field(QStringLiteral("form_filtertext")).toString(), QStringLiteral("gate"));
    // No camera was edited here, so these rows come from the template the new record started from.
    QVariantList cameras = ProfileData(wizard->Field(QStringLiteral("profile"))).AuthData(Privilege::SECTION_CAMERA);
    QVERIFY(!cameras.isEmpty());
    QVariantMap changed = cameras.first().toMap();
    // The mark makes the section's data recognisable: if the information page rebuilt the record
    // from the template, the marked text would be gone.
    changed.insert(QStringLiteral("desc"), QStringLiteral("marked"));
    cameras[0] = changed;
    ProfileData marked(wizard->Field(QStringLiteral("profile")));
    marked.SetAuthData(Privilege::SECTION_CAMERA, cameras);
    // Pages write the wizard's fields through this signal, so emitting it on the page has the
    // effect of a real edit.
    emit info->SigFieldChanged(QStringLiteral("profile"), marked.Data());
    info->InitializePage();
    QCOMPARE(info->GetNameEdit()->text(), QStringLiteral("Dock desk"));
    info->GetTypeBox()->SelectByData(2, -1);
    QCOMPARE(int(info->ValidatePage()), int(VALIDATE_PASS));
    built = ProfileData(wizard->Field(QStringLiteral("profile")));
    QCOMPARE(built.PrivilegeClass(), 2);
    QCOMPARE(built.AuthData(Privilege::SECTION_CAMERA).first().toMap().value(QStringLiteral("desc")).toString(),
             QStringLiteral("marked"));
    // The next section page takes over mode and keyword.
    auto *next = static_cast<EditPrivilegeSectionPage *>(wizard->GetPage(cameraId + 1));
    // The page was made during the walk, before mode and keyword were changed, so it takes them
    // over on entry and not when it is made. This step needs a section after the cameras.
    next->InitializePage();
    QCOMPARE(next->GetForm()->Mode(), FORM_MODE_PREVIEW);
    QCOMPARE(next->GetForm()->GetFilterText(), QStringLiteral("gate"));
    // The last page finishes.
    QCOMPARE(wizard->GetPage(sections.size())->NextId(), -1);
    delete wizard;

    // In the group wizard the name comes from the group; the view page makes a tab's form when
    // the tab is first shown and refills the forms made on every entry.
    auto *groupWizard = new GroupAddWizard(m_controller);
    GroupData group;
    group.SetName(QStringLiteral("ops"));
    // The group page isn't filled in; its field is written directly. From the group name "ops" the
    // profile page proposes "ops-profile".
    emit groupWizard->GetPage(GroupAddWizard::PAGE_GROUP_INFO)->SigFieldChanged(QStringLiteral("group"), group.Data());
    groupWizard->CreatePage(GroupAddWizard::PAGE_CREATE_PROFILE);
    auto *create = static_cast<CreateProfilePage *>(groupWizard->GetPage(GroupAddWizard::PAGE_CREATE_PROFILE));
    create->InitializePage();
    QCOMPARE(create->GetNameEdit()->text(), QStringLiteral("ops-profile"));
    groupWizard->CreatePage(GroupAddWizard::PAGE_VIEW_PROFILE);
    auto *view = static_cast<ViewProfilePage *>(groupWizard->GetPage(GroupAddWizard::PAGE_VIEW_PROFILE));
    // The list has one place per section from the start, with a null pointer where no form has
    // been made yet, so its index is the tab's index.
    QCOMPARE(view->GetForms().size(), sections.size());
    emit create->SigFieldChanged(QStringLiteral("profile"), m_controller->GetProfileById(7).Data());
    view->InitializePage();
    QVERIFY(view->GetForms().first());
    QCOMPARE(view->GetForms().first()->Mode(), FORM_MODE_VIEW);
    const int cameraTab = sections.indexOf(Privilege::SECTION_CAMERA);
    // Entering the page makes the form of the first tab and no other. The check needs the cameras
    // to be on a later tab.
    QVERIFY(!view->GetForms().value(cameraTab));
    view->SlotInitializeTab(cameraTab);
    PrivilegeEditForm *viewCamera = view->GetForms().value(cameraTab);
    QVERIFY(viewCamera);
    QCOMPARE(viewCamera->GetModel()->rowCount() > 0, true);
    emit create->SigFieldChanged(QStringLiteral("profile"), m_controller->GetProfileById(2).Data());
    view->InitializePage();
    // The second entry must keep the same form object and fill it anew. A form made again on each
    // entry would have another address.
    QCOMPARE(view->GetForms().value(cameraTab), viewCamera);
    QCOMPARE(viewCamera->PrivilegeClass(), Privilege::PRIVILEGE_CLASS_SPECTATOR);
    view->CleanupPage();
    delete groupWizard;
}

// Writes a main() with a QApplication, which the widgets need. The moc file has to be included
// after it because a class with Q_OBJECT is defined in a source file, where no other unit would
// pick up its generated code.
QTEST_MAIN(tst_UserApp)
#include "tst_UserApp.moc"
