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

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <QStackedWidget>
#include <QItemSelectionModel>
#include <QMutex>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QThreadPool>
#include <QTranslator>
#include <QtTest>

#include <functional>

#include <json/json.h>

#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/privilege/PrivilegeFormDelegate.h"
#include "apps/user/CreateProfilePage.h"
#include "apps/user/EditPrivilegeSectionPage.h"
#include "apps/user/GroupAddWizard.h"
#include "apps/user/GroupColumnModel.h"
#include "apps/user/GroupData.h"
#include "apps/user/GroupDeleteMsgBox.h"
#include "apps/user/GroupEditor.h"
#include "apps/user/GroupInfoForm.h"
#include "apps/user/GroupListWidget.h"
#include "apps/user/GroupProxyModel.h"
#include "apps/user/ProfileAddWizard.h"
#include "apps/user/ProfileEditor.h"
#include "apps/user/ProfileExpandColumnModel.h"
#include "apps/user/ProfileListWidget.h"
#include "apps/user/ProfileProxyModel.h"
#include "apps/user/UserAddWizard.h"
#include "apps/user/UserAdvancedWidget.h"
#include "apps/user/UserCategorySortProxyModel.h"
#include "apps/user/UserController.h"
#include "apps/user/UserDeleteMsgBox.h"
#include "apps/user/UserEditor.h"
#include "apps/user/UserInfoForm.h"
#include "apps/user/UserListDelegate.h"
#include "apps/user/UserListWidget.h"
#include "apps/user/UserPhotoManager.h"
#include "apps/user/UserProfileSelector.h"
#include "apps/user/ViewProfilePage.h"
#include "core/DpiUtils.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "tests/apps/support/PrivilegeFixture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemLimitProxyModel.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenu.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizardPage.h"

// Lets a Json::Value travel inside a QVariant. The launchParams column of that type and its QFETCH
// do not compile without it, and the spies on signals that carry a Json::Value store their
// arguments the same way. The macro has to stand outside any namespace and ahead of the first use;
// initTestCase adds the registration by name.
Q_DECLARE_METATYPE(Json::Value)

namespace {

// Builds one account the way the replies carry it. The uid follows the id (id 2 gets 1002), which
// reports() counts on when it expects 1000 + id, and the profile follows the class: a manager gets
// profile 1, any other class profile 2, the two profiles that Reply puts beside the accounts.
Json::Value Account(int id, const std::string &name, int privilege, int status, int authType = 1)
{
    Json::Value a(Json::objectValue);
    a["id"] = id;
    a["uid"] = 1000 + id;
    a["user"] = name;
    // Every full name holds an "o" through the word "account". The keyword "o" in categoryCounts
    // is expected to keep three accounts, not five, so a filter that looked into full names would
    // be noticed there.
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
    Json::Value c(Json::objectValue);
    // All six members are set to 0 before counting, so a category without accounts is still sent
    // as a number, and the increments below have an integer to read back.
    for (const char *key : {"managerCnt", "spectatorCnt", "normalCnt", "unexpiredCnt", "disabledCnt", "expiredCnt"}) {
        c[key] = 0;
    }
    for (const Json::Value &a : accounts) {
        // Whatever is not class 1 is counted as a spectator. Five() therefore gives 1 manager and
        // 4 spectators.
        const char *privilege = JsonIn(a, "privilege", 0) == 1 ? "managerCnt" : "spectatorCnt";
        c[privilege] = c[privilege].asInt() + 1;
        // Status 1 is normal, 2 disabled, 3 expired, and the rest falls to "unexpired", an expiry
        // date still ahead. Five() yields 1, 2, 1 and 1. The status tree later shows normal with
        // unexpired (1 + 1 = 2) and disabled with expired (2 + 1 = 3).
        const int status = JsonIn(a, "status", 0);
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
    // The C++ escape leaves a single backslash in the name. This is the one account whose name
    // holds it, which the keyword row "a backslash" relies on, and the one with an authType other
    // than 1, which the directory account rows rely on.
    accounts.append(Account(4, "corp\\bruno", 2, 2, 2));
    accounts.append(Account(5, "viewer", 2, 2));
    return accounts;
}

// n spectators, ids from first on, every third disabled.
Json::Value Many(int n, int first = 100)
{
    Json::Value accounts(Json::arrayValue);
    for (int i = 0; i < n; ++i) {
        // The names carry the id, so a keyword can pick a block of ten: "user11" keeps user110 to
        // user119. Disabled accounts sit at i = 0, 3, 6 and so on, which makes 40 of 120 disabled
        // and 80 normal.
        accounts.append(Account(first + i, "user" + std::to_string(first + i), 2, i % 3 == 0 ? 2 : 1));
    }
    return accounts;
}

// The threads its clones were deleted on (the prototype itself is not counted).
struct Deletions
{
    // Guards the list below. The items are destroyed on pool threads while the test reads the list
    // from its own.
    QMutex lock;
    // One entry per counted item destroyed, so a thread appears as often as it freed an item. The
    // pointers are compared, never followed, since a pool thread may be gone by the time they are
    // read.
    QList<QThread *> threads;
};

// A standard item that reports the thread it dies on. Set as a model's item prototype it is cloned
// for the rows, and the clones are counted while the prototype itself is made with counted false.
// The shared pointer keeps the log alive for as long as an item still has to write to it, even
// after the test function has let go of its own reference.
class CountedItem : public QStandardItem
{
public:
    CountedItem(std::shared_ptr<Deletions> deletions, bool counted) : m_deletions(std::move(deletions)), m_counted(counted)
    {
    }
    ~CountedItem() override
    {
        if (m_counted) {
            // The destructor can run on several threads at once or while the test reads the list,
            // so the append is made under the lock.
            QMutexLocker locker(&m_deletions->lock);
            m_deletions->threads.append(QThread::currentThread());
        }
    }
    // The clone shares the log and is counted, but it copies none of this item's data. Whoever
    // clones the prototype sets the roles of the new row.
    QStandardItem *clone() const override { return new CountedItem(m_deletions, true); }

private:
    std::shared_ptr<Deletions> m_deletions;
    bool m_counted;
};

// Three groups: the built-in administrators, a local one and a directory one (authType 2). In a
// raw string the two backslashes reach the JSON parser as an escape, so the third name is
// CORP\viewers with a single one.
Json::Value Groups()
{
    Json::Value groups;
    VTRYJson::Parse(R"([
        {"id": 1, "name": "administrators", "desc": "Built in", "authType": 1, "privProfileId": 1, "privilege": 1},
        {"id": 2, "name": "night-shift", "desc": "Guards", "authType": 1, "privProfileId": 2, "privilege": 2},
        {"id": 3, "name": "CORP\\viewers", "desc": "Directory", "authType": 2, "privProfileId": 2, "privilege": 2}])",
                    groups);
    return groups;
}

// Puts together a whole "Enum" reply: accounts, groups, two profiles, the counts and two switches.
// By the button tests, overLimit turns Add off and domain decides whether the directory update is
// offered. A test that needs other profiles or counts overwrites that member afterwards, as
// ProfileReply does.
Json::Value Reply(const Json::Value &accounts, const Json::Value &groups, bool overLimit = false, bool domain = true)
{
    Json::Value reply(Json::objectValue);
    reply["Account"] = accounts;
    reply["Group"] = groups;
    Json::Value profiles;
    VTRYJson::Parse(R"([{"id": 1, "name": "admin", "privilege": 1}, {"id": 2, "name": "user", "privilege": 2}])",
                    profiles);
    reply["ProfList"] = profiles;
    // The counts come from the same accounts, so the trees without a keyword agree with the rows.
    // categoryEntriesShowWhole replaces them to show large numbers without building the accounts.
    reply["catogInfo"] = Counts(accounts);
    reply["blAccountNumOverLimit"] = overLimit;
    reply["isEnableDomain"] = domain;
    return reply;
}

// Builds launch parameters in parts: a null type leaves out the category, a null item leaves out
// the account. Entry and item are Json values so that a row can hand in a number or its text, such
// as 191 and "191".
Json::Value Launch(const char *type, const Json::Value &entry, const Json::Value &item)
{
    Json::Value launch(Json::objectValue);
    // A reference into launch: writing a member through it turns the fresh null value into an
    // object, so nothing has to be copied back at the end.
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

// Keeps the order of the list it is given, so a comparison with expected ids checks the order as
// well as the members.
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
    // Accounts and groups stay the usual ones and the profile list alone is replaced, so a tab
    // filled from this reply still has users and groups to refer to.
    Json::Value reply = Reply(Five(), Groups());
    reply["ProfList"] = profiles;
    return reply;
}

// Six profiles, each with its edge. Ids 3 and 4 have names that differ in case only, 5 has an
// empty name, and 6 sends its user count as the text "7", expected to read as 0, and has no "desc"
// at all, expected to behave as an empty description.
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
    // The members shared by all three profiles. A row with objId 0 and type 2 stands for all
    // cameras of the server in its groupId. With server 3 withdrawn and 5 granted, the camera
    // "Gate" starts hidden and "Dock" starts shown in profileEditorServers.
    const char *sections = R"("authServerList": [{"objId": 3, "type": 9, "access": false},
                                                 {"objId": 5, "type": 9, "access": true}],
        "authCamList": [{"objId": 11, "type": 0, "name": "Gate", "groupId": 3, "liveview": true},
                        {"objId": 0, "type": 2, "groupId": 3},
                        {"objId": 31, "type": 0, "name": "Dock", "groupId": 5, "liveview": true},
                        {"objId": 0, "type": 2, "groupId": 5}],
        "authIOList": [], "authDoorList": [], "authIPSpeakerList": [], "authEmapList": [],
        "authLayoutList": [], "authPrivOper": [])";
    Json::Value profiles;
    // arg() replaces each %1 in the text, so the one call gives the shared sections to all three
    // records. Profiles 1 and 2 are the built-ins, 7 is an ordinary one that can be renamed and
    // deleted.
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
    // Reads the record from column 0 of each row instead of mapping rows back to the source, so it
    // works for any model or proxy that passes the record role through.
    QList<int> ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        ids.append(ProfileData(model->index(row, 0).data(ProfileExpandColumnModel::ROLE_RECORD)).Id());
    }
    return ids;
}

// The names of the rows a privilege form shows, its groups expanded.
QStringList ShownObjects(PrivilegeEditForm *form)
{
    // The names are taken from the proxy's rows, and the rows under a collapsed group would be
    // missing from them. The form is left expanded for the caller.
    form->SlotExpandAll();
    QStringList names;
    const QAbstractItemModel *proxy = form->GetProxy();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        names.append(proxy->index(row, 0).data().toString());
    }
    return names;
}

// The message boxes open (a box closes and goes when it is answered); without a screen a box
// over a window is not drawn, but it stands all the same.
QList<BorvMsgWidget *> OpenBoxes()
{
    // Collects the boxes in the order they are met, each one once, so a caller can take away those
    // it knew before and look at the rest.
    QList<BorvMsgWidget *> open;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A box may be a window of its own or sit inside another one, so both the top-level widget
        // itself and its descendants are searched.
        QList<BorvMsgWidget *> boxes = widget->findChildren<BorvMsgWidget *>();
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            boxes.prepend(box);
        }
        for (BorvMsgWidget *box : boxes) {
            // A box that is a window with a parent is met twice, once as a top-level widget and
            // once among its parent's descendants.
            if (!open.contains(box)) {
                open.append(box);
            }
        }
    }
    return open;
}

int MsgBoxCount()
{
    // The same walk as in OpenBoxes, with a set to drop the duplicates. Callers compare the number
    // before and after a step and never rely on its absolute value, because earlier boxes may
    // still be open.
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

// Finds the form of a section by position: the forms are listed in the order of
// Privilege::GetSectionList(). A section the client does not show gives -1 and so null, and
// value() gives null as well when the list of forms is shorter than the list of sections.
PrivilegeEditForm *FormOf(const QList<PrivilegeEditForm *> &forms, Privilege::SECTION section)
{
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    const int index = sections.indexOf(section);
    return index >= 0 ? forms.value(index) : nullptr;
}

}  // namespace

// QtTest runs the private slots in the order declared here and feeds a test from the slot of the
// same name with "_data" behind it. Each data row gets its own host, controller, user list and
// group list from init(), so no row sees the state another one left. The helpers further down play
// the server by calling the controller's callbacks.
class tst_UserApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs before each data row, not once per test function, and cleanup() runs after each of
    // them, also after one that failed.
    void init();
    void cleanup();

    void categoryCounts_data();
    void categoryCounts();
    void categoryEntriesShowWhole_data();
    void categoryEntriesShowWhole();
    void fillRows_data();
    void fillRows();
    void fillInSteps();
    void rowsFreedOffTheGuiThread_data();
    void rowsFreedOffTheGuiThread();
    void replyDuringFillReplacesIt();
    void reloadDuringFillKeepsSelection();
    void statusTreeBuiltLate_data();
    void statusTreeBuiltLate();
    void syncOverlayMadeLate_data();
    void syncOverlayMadeLate();
    void addHintMadeLate_data();
    void addHintMadeLate();
    void viewMenuMadeLate_data();
    void viewMenuMadeLate();
    void reportRowsMadeLate_data();
    void reportRowsMadeLate();
    void editRowsMadeLate_data();
    void editRowsMadeLate();
    void pageTotals_data();
    void pageTotals();
    void pageRowsAndSelection_data();
    void pageRowsAndSelection();
    void buttonStates_data();
    void buttonStates();
    void emptyServer();
    void launchParams_data();
    void launchParams();
    void reports_data();
    void reports();
    void groupList_data();
    void groupList();
    void listTabsAgree_data();
    void listTabsAgree();
    void groupEditPaths_data();
    void groupEditPaths();
    void editorsSayCloseAndSave_data();
    void editorsSayCloseAndSave();
    void editorsShowTheWholeRefusal_data();
    void editorsShowTheWholeRefusal();
    void groupModels_data();
    void groupModels();
    void groupKeyword_data();
    void groupKeyword();
    void userCategories_data();
    void userCategories();
    void userSort_data();
    void userSort();
    void userSortFollowsSource();
    void groupForm_data();
    void groupForm();
    void groupFormNames_data();
    void groupFormNames();
    void groupFormProfiles();
    void rowAnnotations_data();
    void rowAnnotations();
    void rowExpandedValues_data();
    void rowExpandedValues();
    void rowHeightsAndExpansion();
    void rowPhotoFit_data();
    void rowPhotoFit();
    void rowPhotoDrawnInIconRect();
    void deleteBoxNames_data();
    void deleteBoxNames();
    void usersByIds_data();
    void usersByIds();
    void deleteBoxSends_data();
    void deleteBoxSends();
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
    void profileEditorRefusalMarksOnlyField();
    void profileEditorServers();
    void profileEditorTitlesWhole();
    void profileWizardTitlesWhole();
    void profileEditorManyCameras();
    void profileEditorFormMadeLater_data();
    void profileEditorFormMadeLater();
    void profileWizardPages();
    void viewPageShowsEveryColumnWhole_data();
    void viewPageShowsEveryColumnWhole();
    void wizardCloseAsks_data();
    void wizardCloseAsks();
    void editorSaveRefused_data();
    void editorSaveRefused();

private:
    void Feed(const Json::Value &reply);
    void FeedStorageGroups(const QStringList &names);
    void SelectUsers(const QList<int> &ids);
    bool Enabled(const char *name) const;

    QTranslator m_english;
    // Owns the controller and both lists as their Qt parent, so deleting it takes the whole app
    // down. It is null after rowsFreedOffTheGuiThread has closed the window itself.
    QWidget *m_host = nullptr;
    // The single source of data for the lists and for the editors and wizards a test opens. A
    // signal emitted on it reaches every one of them that listens.
    UserController *m_controller = nullptr;
    UserListWidget *m_users = nullptr;
    GroupListWidget *m_groups = nullptr;
};

void tst_UserApp::initTestCase()
{
    // Registers the type under the name used in the signal signatures, so that a spy on such a
    // signal can record the argument.
    qRegisterMetaType<Json::Value>("Json::Value");
    // A failure here makes QtTest skip all the tests, which would mean nothing without the kit's
    // environment.
    QVERIFY(InitKitTestEnv());
}

// The controller is made first because both lists take it in their constructors. The fixed sizes
// give the layouts real room before anything is shown; several tests build a second list with the
// same 1100 by 700 to compare with.
void tst_UserApp::init()
{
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
    // Takes the lists and the controller along. After a test that has already deleted the host the
    // pointer is null and this does nothing.
    delete m_host;
    m_host = nullptr;
    // Deleting one window can delete another that belongs to it. The QPointer then reads null and
    // the second delete does nothing, where a plain pointer would dangle.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Editors and wizards are made without the host as parent, and a check that fails returns
        // before the test's own delete. Such windows are picked up here so that the next row does
        // not count them.
        if (qobject_cast<BorvBaseWindow *>(widget)) {
            windows.append(widget);
        }
    }
    for (const QPointer<QWidget> &window : windows) {
        delete window.data();
    }
}

// Plays a complete load: started, the reply, done, in the order the lists expect them. Callers
// read models and widgets directly after it, without waiting for the event loop. The tests of the
// stepwise fill call EnumReplied themselves instead.
void tst_UserApp::Feed(const Json::Value &reply)
{
    emit m_controller->SigLoadStarted();
    m_controller->EnumCallback(true, reply, Json::Value(), {});
    emit m_controller->SigLoadDone();
}

// Hands the controller the storage server's group names, which come in a reply of their own and
// not with "Enum". The tests that check a group's name feed it before they open the form.
void tst_UserApp::FeedStorageGroups(const QStringList &names)
{
    Json::Value data(Json::objectValue);
    // Made an array explicitly, so an empty list of names is sent as an empty array and not as
    // null.
    data["groups"] = Json::Value(Json::arrayValue);
    for (const QString &name : names) {
        Json::Value group(Json::objectValue);
        group["name"] = name.toStdString();
        data["groups"].append(group);
    }
    data["total"] = names.size();
    m_controller->GroupListCallback(true, data, Json::Value(), {});
}

// Selects by account id on the page now shown. An id that is on another page or filtered out is
// skipped without a word, so a test that depends on the selection compares it afterwards. An empty
// list just clears the selection.
void tst_UserApp::SelectUsers(const QList<int> &ids)
{
    QAbstractItemModel *page = m_users->GetPageProxy();
    // The list view's selection model works on the page proxy, so the indexes passed to it have to
    // come from that proxy and not from the sorted or the source model.
    QItemSelectionModel *selection = m_users->GetListView()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < page->rowCount(); ++row) {
        if (ids.contains(page->index(row, 0).data(UserController::ROLE_USER_ID).toInt())) {
            selection->select(page->index(row, 0), QItemSelectionModel::Select);
        }
    }
}

// A control that does not exist counts as disabled, so a "not enabled" check would also pass for a
// misspelt name. Asking has a side effect too: GetControl makes the rows of a menu that is built
// on demand, so the late-made tests check HasReportRows() and its like before they ask.
bool tst_UserApp::Enabled(const char *name) const
{
    QWidget *control = m_users->GetControl(QString::fromLatin1(name));
    return control && control->isEnabled();
}

// ---- User list -----------------------------------------------------------------------------

void tst_UserApp::categoryCounts_data()
{
    // Each expected triple is the total followed by the two entries: managers and spectators, then
    // normal and disabled.
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QVector<int>>("privilege");
    QTest::addColumn<QVector<int>>("status");
    QTest::addColumn<int>("listed");
    QTest::newRow("no keyword: the server's") << QString() << QVector<int>{5, 1, 4} << QVector<int>{5, 2, 3} << 5;
    // "AD" holds admin (normal manager) and Shadow (expired: under Disabled).
    QTest::newRow("AD") << "AD" << QVector<int>{2, 1, 1} << QVector<int>{2, 1, 1} << 2;
    // Shadow, operator and corp\bruno hold an "o", all three spectators. Only operator, whose
    // expiry is ahead, is under normal; the expired and the disabled one make the 2.
    QTest::newRow("o: future expiry counts as normal") << "o" << QVector<int>{3, 0, 3} << QVector<int>{3, 1, 2} << 3;
    // The keyword is plain text. Read as a pattern, a lone backslash would be an incomplete escape
    // and match nothing.
    QTest::newRow("a backslash") << "\\" << QVector<int>{1, 0, 1} << QVector<int>{1, 0, 1} << 1;
    QTest::newRow("nothing matches") << "zzz" << QVector<int>{0, 0, 0} << QVector<int>{0, 0, 0} << 0;
}

// Types a keyword over the five accounts and checks that the counters, the first tree, the list
// behind it and the report buttons agree on the result.
void tst_UserApp::categoryCounts()
{
    QFETCH(QString, keyword);
    QFETCH(QVector<int>, privilege);
    QFETCH(QVector<int>, status);
    QFETCH(int, listed);
    Feed(Reply(Five(), Groups()));
    m_users->GetFilterBox()->setText(keyword);
    const QVector<QVector<int>> counts = m_users->CategoryCounts();
    QCOMPARE(counts.value(0), privilege);
    QCOMPARE(counts.value(1), status);
    // The keystroke counts from the list's kept row values, as a walk of the records would.
    if (!keyword.isEmpty()) {
        // Two ways to the same numbers: the proxy counts from the values it keeps per row, the
        // static function walks the records of the source model. They have to agree or the tree
        // would change with the way it was counted.
        QCOMPARE(m_users->GetSortProxy()->CountByText(keyword), counts);
        QCOMPARE(UserListWidget::CountByKeyword(m_users->GetSortProxy()->sourceModel(), keyword), counts);
    }
    QCOMPARE(m_users->GetTree(0)->GetTotalCount(), privilege[0]);
    QCOMPARE(m_users->GetSortProxy()->rowCount(), listed);
    // Index 0 is the page that says nothing was found, 1 the page with the list.
    QCOMPARE(m_users->GetCategoryPage()->GetStackIndex(), listed == 0 ? 0 : 1);
    QCOMPARE(Enabled("reportCategory"), listed > 0);
    // The report on all accounts does not depend on the keyword, so it stays available even when
    // the category shows none.
    QVERIFY(Enabled("reportAll"));
}

// Every entry of both trees shows its whole name beside its count, five-digit counts of a large
// server included: the column grows past its skin width rather than cut a name.
void tst_UserApp::categoryEntriesShowWhole_data()
{
    QTest::addColumn<int>("managers");
    QTest::addColumn<int>("spectators");
    QTest::newRow("the fixture's five") << 1 << 4;
    QTest::newRow("10,029 accounts") << 29 << 10000;
    QTest::newRow("99,999 managers") << 99999 << 0;
}

void tst_UserApp::categoryEntriesShowWhole()
{
    QFETCH(int, managers);
    QFETCH(int, spectators);
    Json::Value reply = Reply(Five(), Groups());
    // A reference into the reply: the server's counts are replaced while the five accounts stay.
    // The trees show these numbers because no keyword is set, so no large list has to be built.
    Json::Value &counts = reply["catogInfo"];
    counts["managerCnt"] = managers;
    counts["spectatorCnt"] = spectators;
    // The status counts repeat the two class counts, so both trees add up to the same total and
    // have to find room for numbers of the same length.
    counts["normalCnt"] = managers;
    counts["disabledCnt"] = spectators;
    // The widths compared below are real only when the window is on the screen and laid out.
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    Feed(reply);
    QCOMPARE(m_users->GetTree(0)->GetTotalCount(), managers + spectators);
    for (int type = 0; type < UserListWidget::kCategoryTypes; ++type) {
        BorvCategoryTreeWidget *tree = m_users->GetTree(type);
        // The tree of the picked type is the one shown, so each is picked before it is measured.
        m_users->SlotCategoryType(type);
        QVERIFY(tree->isVisible());
        // The width every entry needs for its name and count, measured as the rows lay them out.
        QVERIFY2(tree->GetWidestEntryWidth() <= tree->viewport()->width(),
                 qPrintable(QStringLiteral("tree %1: %2 needed, %3 shown")
                                .arg(type)
                                .arg(tree->GetWidestEntryWidth())
                                .arg(tree->viewport()->width())));
    }
}

// A reply's list replaces the rows in one insertion (the proxies above then sort once), each
// object a row with its record and, for accounts, its id; anything else in the list is skipped.
void tst_UserApp::fillRows_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<bool>("withId");
    QTest::addColumn<QVariantList>("ids");
    QTest::newRow("accounts") << R"([{"id": 3, "user": "b"}, {"id": 9, "user": "a"}])" << true
                              << QVariantList{3, 9};
    QTest::newRow("non-objects skipped")
        << R"([1, "x", {"id": 4}, null, [2], {"id": 5}])" << true << QVariantList{4, 5};
    // With withId false the id role is never set and reads as an invalid QVariant, although the
    // record itself does have an id.
    QTest::newRow("groups keep no id")
        << R"([{"id": 5}, {"id": 6}])" << false << QVariantList{QVariant(), QVariant()};
    // An object where a list was expected adds no rows, and the old ones still go.
    QTest::newRow("not a list") << R"({"id": 1})" << true << QVariantList{};
    QTest::newRow("an empty list") << "[]" << true << QVariantList{};
}

void tst_UserApp::fillRows()
{
    QFETCH(QString, items);
    QFETCH(bool, withId);
    QFETCH(QVariantList, ids);
    Json::Value list;
    QCOMPARE(VTRYJson::Parse(items.toStdString(), list), 0);
    QStandardItemModel model;
    // Two rows from an earlier load, put in before the spies are set up. The row count at the end
    // shows that they were replaced and not added to.
    model.appendRow(new QStandardItem(QStringLiteral("old")));
    model.appendRow(new QStandardItem(QStringLiteral("older")));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    UserController::FillRows(&model, list, withId);
    QCOMPARE(model.rowCount(), ids.size());
    // One insertion however many rows there are, and none when there is nothing to insert.
    QCOMPARE(inserted.count(), ids.isEmpty() ? 0 : 1);
    // The items carry their data before they enter the model. Data set afterwards would be
    // announced row by row, and the proxies above would filter and sort for each of them.
    QCOMPARE(changed.count(), 0);
    QVariantList objects;
    for (const Json::Value &item : list) {
        // Iterating a Json object walks its members, so the reply that is not a list is kept out
        // here explicitly. The scalars, nulls and arrays skipped by FillRows are skipped too,
        // which keeps the two sides aligned row by row.
        if (list.isArray() && item.isObject()) {
            objects.append(VTRYJson::ToQVariant(item));
        }
    }
    for (int row = 0; row < ids.size(); ++row) {
        const QModelIndex index = model.index(row, 0);
        QCOMPARE(index.data(UserController::ROLE_USER_ID), ids[row]);
        QCOMPARE(index.data(UserController::ROLE_RECORD), objects.value(row));
        QVERIFY(index.flags() & Qt::ItemIsEnabled);
    }
}

// Declared ahead because the reload test below needs it before its definition, which stands beside
// the paging tests.
static QList<int> SelectedIds(const QItemSelectionModel *selection);

// The largest single insertion a spy on rowsInserted saw.
static int LargestInsertion(const QSignalSpy &inserted)
{
    // rowsInserted carries the parent, the first row and the last, both inclusive, hence the + 1:
    // rows 0 to 49 are 50. A spy that saw nothing gives 0.
    int largest = 0;
    for (const QList<QVariant> &args : inserted) {
        largest = qMax(largest, args.at(2).toInt() - args.at(1).toInt() + 1);
    }
    return largest;
}

// The names in row order, read from the records, to compare with what ExpectedNames takes straight
// from the reply.
static QStringList UserNames(const QStandardItemModel *model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        names.append(UserData(model->index(row, 0).data(UserController::ROLE_RECORD)).Name());
    }
    return names;
}

static QStringList ExpectedNames(const Json::Value &accounts)
{
    QStringList names;
    for (const Json::Value &account : accounts) {
        names.append(QString::fromStdString(account["user"].asString()));
    }
    return names;
}

void tst_UserApp::fillInSteps()
{
    // Three whole steps and a remainder of 7, so the fill goes through full insertions and one
    // short last one.
    const int n = 3 * UserController::kFillStepRows + 7;
    const Json::Value accounts = Many(n);
    // Shared, because the fill goes on after EnumReplied has returned and still needs the accounts
    // it has not put in yet.
    QSharedPointer<Json::Value> reply(new Json::Value(Reply(accounts, Groups())));
    QStandardItemModel *users = m_controller->UserModel();
    QSignalSpy inserted(users, &QAbstractItemModel::rowsInserted);
    QSignalSpy done(m_controller, &UserController::SigLoadDone);
    // Catches the number of rows at the moment the load is declared done. Listeners read the model
    // on that signal, so it may not come while rows are missing; -1 would show that it never came.
    int rowsAtDone = -1;
    connect(m_controller, &UserController::SigLoadDone, this, [&] { rowsAtDone = users->rowCount(); });
    m_controller->EnumReplied(true, reply);
    // The reply's own turn puts in the first rows only.
    QVERIFY(m_controller->IsFilling());
    QCOMPARE(users->rowCount(), UserController::kFillStepRows);
    // The network side is finished, the model is not: the done signal has to be held back until
    // the last step, and the data may not count as ready before it.
    emit m_controller->SigRepliesDone();
    QCOMPARE(done.count(), 0);
    QVERIFY(!m_controller->IsUserDataReady());
    // Waiting here runs the event loop, which is what lets the remaining steps take place.
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->IsFilling(), 5000);
    QCOMPARE(done.count(), 1);
    QCOMPARE(rowsAtDone, n);
    QCOMPARE(UserNames(users), ExpectedNames(accounts));
    // The last row has to be the last account: ids start at 100, so it is 100 + n - 1.
    QCOMPARE(users->index(n - 1, 0).data(UserController::ROLE_USER_ID).toInt(), 100 + n - 1);
    // No insertion is larger than one step. A larger one would mean that the remainder went in at
    // once and blocked the window after all.
    QCOMPARE(LargestInsertion(inserted), UserController::kFillStepRows);
    QCOMPARE(m_controller->GroupModel()->rowCount(), 3);
    QCOMPARE(m_controller->ProfileModel()->rowCount(), 2);
    // The category counts come with the reply and cover all n accounts, not the rows put in so
    // far.
    QCOMPARE(m_controller->UserCategoryCounts()[0][0], n);
    QVERIFY(m_controller->IsUserDataReady());
}

void tst_UserApp::rowsFreedOffTheGuiThread_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("window closed") << true;
    QTest::newRow("list loaded again") << false;
}

// 10,000 accounts' rows take 60-90 ms to free: none of it on the GUI thread, when the window
// closes or a new load replaces them.
void tst_UserApp::rowsFreedOffTheGuiThread()
{
    QFETCH(bool, closed);
    auto deletions = std::make_shared<Deletions>();
    // Set before the load, so that the rows are made as clones of it and their deletion is logged.
    // The prototype is marked as not counted and does not disturb the total.
    m_controller->UserModel()->setItemPrototype(new CountedItem(deletions, false));
    const int n = 40;
    Feed(Reply(Many(n), Groups()));
    QCOMPARE(m_controller->UserModel()->rowCount(), n);
    if (closed) {
        // Stands for closing the window. The pointer is cleared so that cleanup() does not delete
        // the host a second time.
        delete m_host;
        m_host = nullptr;
    } else {
        // Ids from 5000 on, only 3 accounts. The new rows are counted clones as well but still
        // alive, so the log holds just the 40 replaced ones.
        Feed(Reply(Many(3, 5000), Groups()));
        QCOMPARE(m_controller->UserModel()->rowCount(), 3);
    }
    // The rows are freed by a task of the global pool. Without the wait the count below would race
    // with it.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QMutexLocker locker(&deletions->lock);
    // Exactly n: none leaked and none freed twice. Checking only that this thread freed nothing
    // would also pass if the rows were never freed at all.
    QCOMPARE(deletions->threads.size(), n);
    QCOMPARE(deletions->threads.count(QThread::currentThread()), 0);
}

void tst_UserApp::replyDuringFillReplacesIt()
{
    // The two replies have separate id ranges, 100 on and 5000 on, so a single row left over from
    // the older one shows in the names.
    const Json::Value older = Many(2 * UserController::kFillStepRows + 1, 100);
    const Json::Value newer = Many(UserController::kFillStepRows + 50, 5000);
    QSignalSpy done(m_controller, &UserController::SigLoadDone);
    m_controller->EnumReplied(true, QSharedPointer<Json::Value>(new Json::Value(Reply(older, Groups()))));
    // Asks for the done signal while the first fill is still running, so it stays owed when the
    // second reply arrives.
    emit m_controller->SigRepliesDone();
    QVERIFY(m_controller->IsFilling());
    m_controller->EnumReplied(true, QSharedPointer<Json::Value>(new Json::Value(Reply(newer, Groups()))));
    // The second reply starts from scratch in its own turn: the older rows are gone at once and
    // the first step of the newer ones is in.
    QCOMPARE(UserNames(m_controller->UserModel()),
             ExpectedNames(newer).mid(0, UserController::kFillStepRows));
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->IsFilling(), 5000);
    QCOMPARE(UserNames(m_controller->UserModel()), ExpectedNames(newer));
    QCOMPARE(m_controller->GroupModel()->rowCount(), 3);
    // One done signal for the two replies. The first fill never finished, so it may not announce
    // itself.
    QCOMPARE(done.count(), 1);
    // Gives a step that might still be queued for the replaced reply the chance to run. It would
    // append older accounts behind the newer ones.
    QCoreApplication::processEvents();
    QCOMPARE(UserNames(m_controller->UserModel()), ExpectedNames(newer));
}

void tst_UserApp::reloadDuringFillKeepsSelection()
{
    const Json::Value accounts = Many(2 * UserController::kFillStepRows + 1);
    Feed(Reply(accounts, Groups()));
    QAbstractItemModel *page = m_users->GetPageProxy();
    QVERIFY(page->rowCount() > 3);
    // Takes an account from the middle of the page, because after a load the first row is selected
    // anyway and would prove nothing.
    const int id = page->index(2, 0).data(UserController::ROLE_USER_ID).toInt();
    SelectUsers({id});
    QCOMPARE(SelectedIds(m_users->GetListView()->selectionModel()), QList<int>{id});
    // A load, its rows half in, then another load over it.
    emit m_controller->SigLoadStarted();
    m_controller->EnumReplied(true, QSharedPointer<Json::Value>(new Json::Value(Reply(accounts, Groups()))));
    QVERIFY(m_controller->IsFilling());
    // The second load starts while the list is half filled. The selection to restore is the one
    // from before the first load; if it were noted again here, from a list in the middle of a
    // change, it could be lost.
    emit m_controller->SigLoadStarted();
    m_controller->EnumReplied(true, QSharedPointer<Json::Value>(new Json::Value(Reply(accounts, Groups()))));
    emit m_controller->SigRepliesDone();
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->IsFilling(), 5000);
    // The same accounts come back in the same order, so the account has to be in its old row as
    // well as selected.
    QCOMPARE(page->index(2, 0).data(UserController::ROLE_USER_ID).toInt(), id);
    QCOMPARE(SelectedIds(m_users->GetListView()->selectionModel()), QList<int>{id});
    QCOMPARE(m_users->GetTree(0)->GetTotalCount(), int(accounts.size()));
}

// What a category tree shows: each entry's texts, counts and selection, top to bottom.
static QStringList TreeEntries(BorvCategoryTreeWidget *tree)
{
    QStringList shown;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        QStringList values;
        for (int column = 0; column < tree->columnCount(); ++column)
            values << item->text(column);
        // Entries keep their count and other values in user roles and not only in the text.
        // Sixteen of them are read without saying which, so any difference between two trees shows
        // up.
        for (int role = Qt::UserRole; role < Qt::UserRole + 16; ++role)
            values << item->data(0, role).toString();
        shown << QStringLiteral("%1 selected=%2").arg(values.join(QLatin1Char('|'))).arg(item->isSelected());
    }
    shown << QStringLiteral("total=%1").arg(tree->GetTotalCount());
    return shown;
}

void tst_UserApp::statusTreeBuiltLate_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("total");
    QTest::newRow("no keyword") << QString() << 5;
    QTest::newRow("AD") << "AD" << 2;
    QTest::newRow("nothing matches") << "zzz" << 0;
}

// The status tree is built when first picked or asked for: built after the load and a keyword,
// it shows the entries, counts and selection of a tree built with the list, and lists the same
// accounts once picked.
void tst_UserApp::statusTreeBuiltLate()
{
    QFETCH(QString, keyword);
    QFETCH(int, total);
    // A second list on the same controller, whose status tree is made before the load by asking
    // for it. Both lists hear the same replies and differ only in when the tree was built. The
    // host owns it, so it needs no delete here.
    auto *atOnce = new UserListWidget(nullptr, m_controller, m_host);
    atOnce->resize(1100, 700);
    QVERIFY(atOnce->GetTree(1));
    Feed(Reply(Five(), Groups()));
    for (UserListWidget *list : {m_users, atOnce})
        list->GetFilterBox()->setText(keyword);
    const QStringList built = TreeEntries(atOnce->GetTree(1));
    // The first time the tree of the list under test is asked for: it is built now, with the load
    // and the keyword already behind it.
    QCOMPARE(TreeEntries(m_users->GetTree(1)), built);
    QCOMPARE(m_users->GetTree(1)->GetTotalCount(), total);
    for (UserListWidget *list : {m_users, atOnce})
        list->SlotCategoryType(1);
    // Compared again after the type was picked, since picking it selects an entry and may change
    // the counts shown.
    QCOMPARE(TreeEntries(m_users->GetTree(1)), TreeEntries(atOnce->GetTree(1)));
    QCOMPARE(m_users->GetSortProxy()->rowCount(), atOnce->GetSortProxy()->rowCount());
    QCOMPARE(m_users->GetViewMenu()->isEnabled(), atOnce->GetViewMenu()->isEnabled());
}

void tst_UserApp::pageTotals_data()
{
    QTest::addColumn<int>("accounts");
    QTest::addColumn<int>("categoryType");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("rowsShown");
    QTest::newRow("one page") << 30 << 0 << 0 << QList<int>{} << QString() << 1 << 0 << 30;
    // 120 accounts fill pages of 50, 50 and 20, so the last page is index 2 with 20 rows.
    QTest::newRow("120 accounts, last page") << 120 << 0 << 0 << QList<int>{PAGEBAR_BTN_LAST} << QString() << 3 << 2 << 20;
    // Pages 0, 1, 2 and back to 1, a full page of 50.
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
    // Choosing the entry in the tree is one step and telling the list about it the next, so
    // SlotCategoryEntry is called by hand after it.
    m_users->GetTree(categoryType)->ManualSelect(QString::number(entry), false);
    m_users->SlotCategoryEntry();
    BorvCategoryPageBar *bar = m_users->GetCategoryPage()->GetPageBar();
    // The page is turned before the keyword is typed, so the keyword finds the list on a later
    // page and has to correct it.
    for (int click : clicks) {
        bar->GetButton(PAGEBAR_BUTTON(click))->click();
    }
    m_users->GetFilterBox()->setText(keyword);
    QCOMPARE(bar->GetPageCount(), pages);
    QCOMPARE(bar->GetCurrentPage(), page);
    QCOMPARE(m_users->GetPageProxy()->rowCount(), rowsShown);
    // The proxy starts at the page's first row: page 2 starts at 2 * 50 = 100. An offset left
    // behind by a clamped page would show an empty list.
    QCOMPARE(m_users->GetPageProxy()->Offset(), page * UserListWidget::kPageSize);
}

// The ids of the accounts a model lists, in order, and those of its selected rows, ascending.
static QList<int> RowIds(const QAbstractItemModel *model)
{
    QList<int> ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        ids.append(model->index(row, 0).data(UserController::ROLE_USER_ID).toInt());
    }
    return ids;
}

// Sorted, because a selection model returns the rows in the order of its ranges and not in that of
// the list. Expected ids are therefore written in ascending order.
static QList<int> SelectedIds(const QItemSelectionModel *selection)
{
    QList<int> ids;
    for (const QModelIndex &index : selection->selectedRows()) {
        ids.append(index.data(UserController::ROLE_USER_ID).toInt());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void tst_UserApp::pageRowsAndSelection_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("select");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("selected");
    const QList<int> none;
    const QList<int> next{PAGEBAR_BTN_NEXT};
    // 120 accounts, ids 100 to 219, by creation: the page holds 50 in a row; with nothing
    // selected the page's first row is.
    QTest::newRow("first page") << none << none << false << QString() << false << 0 << 100 << 149
                                << QList<int>{100};
    // Turning the page drops the old page's selected row, and the first row of the new page, 150,
    // takes its place.
    QTest::newRow("second page") << next << none << false << QString() << false << 1 << 150 << 199
                                 << QList<int>{150};
    QTest::newRow("short last page") << QList<int>{PAGEBAR_BTN_LAST} << none << false << QString() << false
                                     << 2 << 200 << 219 << QList<int>{200};
    // The order changes on the page shown: selected rows sorted off the page are let go.
    QTest::newRow("descending, selection sorted off")
        << none << QList<int>{120, 140} << true << QString() << false << 0 << 219 << 170 << none;
    // Descending puts 219 to 170 on the first page and 169 to 120 on the second. 160 is still on
    // the page shown and stays selected; 190 has moved to the first page and is let go.
    QTest::newRow("descending, selection still on the page")
        << next << QList<int>{160, 190} << true << QString() << false << 1 << 169 << 120 << QList<int>{160};
    // "user15" keeps ten accounts, sorted to the top while the second page is shown: the
    // selection goes with the rows leaving that page, the one page left shows from its first.
    QTest::newRow("keyword on the second page")
        << next << QList<int>{155} << false << "user15" << false << 0 << 150 << 159 << QList<int>{150};
    // user100 to user109 remain, and both selected accounts are among them, so the selection
    // outlives the filtering.
    QTest::newRow("keyword on the first page") << none << QList<int>{100, 105} << false << "user10" << false
                                               << 0 << 100 << 109 << QList<int>{100, 105};
    // A reload shows the first page with the selected accounts it still holds.
    QTest::newRow("reload keeps the selection") << none << QList<int>{110, 120} << false << QString() << true
                                                << 0 << 100 << 149 << QList<int>{110, 120};
    // A reload goes back to the first page, where account 160 is not shown, so the page's first
    // row is selected instead.
    QTest::newRow("reload from the second page")
        << next << QList<int>{160} << false << QString() << true << 0 << 100 << 149 << QList<int>{100};
    // Reloaded in descending order, every account lands on top of the page as it is read.
    QTest::newRow("descending reload")
        << none << none << true << QString() << true << 0 << 219 << 170 << QList<int>{219};
}

// The rows of the page shown and the selection kept across paging, sorting, a keyword and a
// reload, as the list's page over its sorted and filtered accounts gives them.
void tst_UserApp::pageRowsAndSelection()
{
    // The columns "page" and "selected" are not fetched here, because QTEST below reads them by
    // name.
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, select);
    QFETCH(bool, descending);
    QFETCH(QString, keyword);
    QFETCH(bool, reload);
    QFETCH(int, first);
    QFETCH(int, last);
    const Json::Value reply = Reply(Many(120), Json::Value(Json::arrayValue));
    Feed(reply);
    BorvCategoryPageBar *bar = m_users->GetCategoryPage()->GetPageBar();
    for (int click : clicks) {
        bar->GetButton(PAGEBAR_BUTTON(click))->click();
    }
    if (!select.isEmpty()) {
        SelectUsers(select);
        // Makes sure that the accounts asked for are on the page shown. SelectUsers skips those
        // that are not, and the rest of the test would then check something else.
        QCOMPARE(SelectedIds(m_users->GetListView()->selectionModel()), select);
    }
    if (descending) {
        // 1 is the value of Qt::DescendingOrder.
        m_users->SlotSortOrder(1);
    }
    if (!keyword.isEmpty()) {
        m_users->GetFilterBox()->setText(keyword);
    }
    if (reload) {
        Feed(reply);
    }
    QList<int> expected;
    // Counts from first to last in either direction, so 219 and 170 describe a descending page.
    // The loop stops short of last, which is appended after it.
    for (int id = first; id != last; id += first < last ? 1 : -1) {
        expected.append(id);
    }
    expected.append(last);
    QAbstractItemModel *page = m_users->GetPageProxy();
    QCOMPARE(RowIds(page), expected);
    QTEST(bar->GetCurrentPage(), "page");
    QCOMPARE(m_users->GetPageProxy()->Offset(), bar->GetCurrentPage() * UserListWidget::kPageSize);
    QTEST(SelectedIds(m_users->GetListView()->selectionModel()), "selected");
    // The page's rows are the sorted list's, from the page's first.
    const QList<int> sorted = RowIds(m_users->GetSortProxy());
    // Ties the page to the list it is cut from: the slice that starts at the page's offset has to
    // equal the rows shown.
    QCOMPARE(sorted.mid(bar->GetCurrentPage() * UserListWidget::kPageSize, UserListWidget::kPageSize),
             expected);
}

void tst_UserApp::buttonStates_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("overLimit");
    QTest::addColumn<bool>("domain");
    // add, delete, userInfo, privilege, enable, disable, enableMenu, updateDomain
    QTest::addColumn<QList<bool>>("states");
    QTest::newRow("one normal local") << QList<int>{1} << false << true
                                      << QList<bool>{true, true, true, true, false, true, true, true};
    // An expired account can be enabled but not disabled, the reverse of a normal one.
    QTest::newRow("an expired local") << QList<int>{2} << false << true
                                      << QList<bool>{true, true, true, true, true, false, true, true};
    // An expiry date ahead counts as normal, so only disabling is offered. This row also runs
    // without directory support, which turns off updateDomain and nothing else.
    QTest::newRow("future expiry") << QList<int>{3} << false << false
                                   << QList<bool>{true, true, true, true, false, true, true, false};
    // A directory account cannot be enabled or disabled here, so the menu that holds the two is
    // off as well.
    QTest::newRow("directory account only") << QList<int>{4} << false << true
                                            << QList<bool>{true, true, true, true, false, false, false, true};
    // Two accounts turn userInfo off, since it edits a single one. One of them is normal and one
    // disabled, so both enabling and disabling have something to do.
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
    // Also covers the empty case: after a load the first row is selected, and SelectUsers({}) has
    // to have cleared it before the buttons are read.
    QCOMPARE(Ids(m_users->SelectedUsers()), selected);
    // The same order as the states column; the two are matched by index.
    const char *names[] = {"add", "delete", "userInfo", "privilege", "enable", "disable", "enableMenu", "updateDomain"};
    for (int i = 0; i < states.size(); ++i) {
        QVERIFY2(Enabled(names[i]) == states[i], names[i]);
    }
    // The edit menu and the keyword box do not follow the selection: they are available in all of
    // these rows.
    QVERIFY(Enabled("editMenu"));
    QVERIFY(Enabled("filter"));
}

// The user list makes its domain-sync overlay when first shown or asked for; the group list
// makes its twin at once. After the same steps both cover their list alike.
void tst_UserApp::syncOverlayMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("asked for at once") << QStringList{};
    QTest::newRow("resized, then asked for") << QStringList{"resize"};
    QTest::newRow("shown by a sync") << QStringList{"sync on"};
    QTest::newRow("shown, resized, hidden") << QStringList{"sync on", "resize", "sync off"};
    QTest::newRow("hidden before ever shown") << QStringList{"sync off", "resize"};
    QTest::newRow("texts again, then shown") << QStringList{"retranslate", "sync on"};
}

void tst_UserApp::syncOverlayMadeLate()
{
    QFETCH(QStringList, steps);
    // isVisible() is false for anything inside a hidden window, so without this the overlays would
    // compare equal whatever their state.
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    for (const QString &step : steps) {
        if (step == QLatin1String("resize")) {
            m_users->resize(900, 600);
            m_groups->resize(900, 600);
        } else if (step == QLatin1String("retranslate")) {
            m_users->RetranslateUi();
            m_groups->RetranslateUi();
        } else {
            // "sync off" lands here too and passes false.
            m_users->SlotSetHintPanelVisible(step == QLatin1String("sync on"));
            m_groups->SlotSetHintPanelVisible(step == QLatin1String("sync on"));
        }
    }
    // The first request makes the overlay unless a step has already shown it. It has to catch up
    // with the size, the texts and the visibility it missed.
    BorvHintPanel *late = m_users->GetSyncOverlay();
    BorvHintPanel *atOnce = m_groups->GetSyncOverlay();
    QVERIFY(late);
    // Asking again returns the same panel. A second one would lie over the first and stay there
    // after the sync.
    QCOMPARE(m_users->GetSyncOverlay(), late);
    QCOMPARE(late->GetText(), atOnce->GetText());
    QCOMPARE(late->styleSheet(), atOnce->styleSheet());
    // The overlay covers the whole list, also when the list was resized before the overlay
    // existed.
    QCOMPARE(late->geometry(), m_users->rect());
    QCOMPARE(atOnce->geometry(), m_groups->rect());
    QCOMPARE(late->isVisible(), atOnce->isVisible());
    // A raised widget moves to the end of its parent's children, and the end is the top of the
    // stacking. A panel made late must be raised as well, or the list's other parts would cover or
    // cut through it.
    if (atOnce->isVisible()) {
        // Over the list's other parts, as the twin is.
        QCOMPARE(m_groups->children().last(), static_cast<QObject *>(atOnce));
        QCOMPARE(m_users->children().last(), static_cast<QObject *>(late));
    }
}

// The user list makes the hint that stands for an empty list when it is first shown or asked
// for; after the same loads, texts and show, it shows and links as one asked for at once.
void tst_UserApp::addHintMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("shown before any load") << QStringList{"show"};
    QTest::newRow("loading, then shown") << QStringList{"start", "show"};
    QTest::newRow("users, then shown") << QStringList{"users", "show"};
    QTest::newRow("shown, then no users") << QStringList{"show", "empty"};
    QTest::newRow("no users, then users") << QStringList{"empty", "show", "users"};
    QTest::newRow("users, then none") << QStringList{"users", "show", "empty"};
    QTest::newRow("texts again, never shown") << QStringList{"retranslate", "empty"};
}

void tst_UserApp::addHintMadeLate()
{
    QFETCH(QStringList, steps);
    auto *atOnce = new UserListWidget(nullptr, m_controller, m_host);
    atOnce->resize(1100, 700);
    // Asking here makes the hint of the comparison list before any step runs.
    QVERIFY(atOnce->GetAddHint());
    for (const QString &step : steps) {
        if (step == QLatin1String("show")) {
            m_host->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_host));
        } else if (step == QLatin1String("start")) {
            emit m_controller->SigLoadStarted();
        } else if (step == QLatin1String("users")) {
            Feed(Reply(Five(), Groups()));
        } else if (step == QLatin1String("empty")) {
            Feed(Reply(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)));
        } else if (step == QLatin1String("retranslate")) {
            m_users->RetranslateUi();
            atOnce->RetranslateUi();
        }
    }
    // Compared before the hint is requested from the list under test, because the request makes it
    // and could change the page shown.
    QCOMPARE(m_users->GetStackIndex(), atOnce->GetStackIndex());
    // The page shown, before anything asks for the hint.
    QCOMPARE(m_users->GetListView()->isVisibleTo(m_users), atOnce->GetListView()->isVisibleTo(atOnce));
    BorvHintPanel *late = m_users->GetAddHint();
    QVERIFY(late);
    QCOMPARE(m_users->GetAddHint(), late);
    BorvHintPanel *first = atOnce->GetAddHint();
    // The same check again after the request: making the hint may not switch the page.
    QCOMPARE(m_users->GetStackIndex(), atOnce->GetStackIndex());
    QCOMPARE(late->GetText(), first->GetText());
    // isVisible() needs the window on the screen, while isVisibleTo() also tells whether the panel
    // would show in the rows that never show the host.
    QCOMPARE(late->isVisible(), first->isVisible());
    QCOMPARE(late->isVisibleTo(m_users), first->isVisibleTo(atOnce));
    QCOMPARE(late->geometry(), first->geometry());
    QCOMPARE(m_users->GetListView()->isVisibleTo(m_users), atOnce->GetListView()->isVisibleTo(atOnce));
    // Removed before cleanup; its parent, the host, forgets a child that is deleted on its own.
    delete atOnce;
}

// The user list makes its view menu's category and sort entries with the menu; after the same
// choices and texts, the menu reads, ticks and nests as one made with the list, and its entries
// act as those do.
void tst_UserApp::viewMenuMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    // The ticked category type, sort key and order after the steps.
    QTest::addColumn<QList<int>>("ticked");
    // The starting choices: the privilege category, the third sort key (by creation) and ascending
    // order.
    QTest::newRow("untouched") << QStringList{} << QList<int>{0, 2, 0};
    QTest::newRow("status category") << QStringList{"category 1"} << QList<int>{1, 2, 0};
    QTest::newRow("by name, descending") << QStringList{"key 0", "order 1"} << QList<int>{0, 0, 1};
    // Each group is moved away and back, to show that a tick set again replaces the one before it
    // and that the menu keeps no trace of the detour.
    QTest::newRow("back to the first choices")
        << QStringList{"category 1", "category 0", "key 1", "key 2"} << QList<int>{0, 2, 0};
    QTest::newRow("texts again") << QStringList{"retranslate", "order 1"} << QList<int>{0, 2, 1};
}

void tst_UserApp::viewMenuMadeLate()
{
    QFETCH(QStringList, steps);
    auto *atOnce = new UserListWidget(nullptr, m_controller, m_host);
    // Makes the comparison menu now, ahead of the steps.
    QVERIFY(atOnce->GetViewMenu()->GetMenu());
    // The button already has to report entries although its menu is not made yet, since one that
    // called itself empty would have nothing to open.
    QVERIFY(!m_users->GetViewMenu()->IsEmpty());
    for (const QString &step : steps) {
        // "category 1" gives 1. A step without a number, such as "retranslate", gives 0, which is
        // not used.
        const int value = step.section(QLatin1Char(' '), 1).toInt();
        for (UserListWidget *list : {m_users, atOnce}) {
            if (step.startsWith(QLatin1String("category")))
                list->SlotCategoryType(value);
            else if (step.startsWith(QLatin1String("key")))
                list->SlotSortKey(value);
            else if (step.startsWith(QLatin1String("order")))
                list->SlotSortOrder(value);
            else if (step == QLatin1String("retranslate"))
                list->RetranslateUi();
        }
    }
    // Each row: its text, whether it is ticked, and the rows of the menu it opens.
    const std::function<QStringList(BorvMenu *)> rows = [&rows](BorvMenu *menu) {
        QStringList out;
        for (QPushButton *row : menu->GetButtons()) {
            // A null in the list of buttons stands for a separator.
            if (!row) {
                out << QStringLiteral("--");
                continue;
            }
            out << QStringLiteral("%1 %2%3").arg(row->text()).arg(row->isChecked()).arg(row->isHidden() ? " hidden" : "");
            // A row that opens a menu is followed by one entry with that menu's rows in brackets,
            // so the nesting becomes part of the comparison. The recursion is why the function is
            // held in a std::function: a lambda stored with auto could not name itself.
            if (auto *nested = qobject_cast<BorvRightMenuButton *>(row))
                out << QStringLiteral("[") + rows(nested->GetMenu()).join(QStringLiteral(", ")) + QStringLiteral("]");
        }
        return out;
    };
    const QStringList late = rows(m_users->GetViewMenu()->GetMenu());
    QCOMPARE(late, rows(atOnce->GetViewMenu()->GetMenu()));
    // The ticks the choices left: one of each group.
    QFETCH(QList<int>, ticked);
    // Of the top-level entries only the bracketed ones are kept, the category menu first and the
    // sort menu second.
    const QStringList nested = late.filter(QRegularExpression(QStringLiteral("^\\[")));
    QCOMPARE(nested.size(), 2);
    // Takes the brackets off and cuts the text back into rows: "[A 1, B 0]" becomes "A 1" and "B
    // 0".
    const QStringList categories = nested[0].mid(1, nested[0].size() - 2).split(QStringLiteral(", "));
    const QStringList sorting = nested[1].mid(1, nested[1].size() - 2).split(QStringLiteral(", "));
    // A row text ends in 1 when it is ticked. Filtering gives a list, so this fails for two ticks
    // and for none as well as for the wrong one.
    QCOMPARE(categories.filter(QRegularExpression(QStringLiteral(" 1$"))), QStringList{categories.value(ticked[0])});
    // The sort menu holds three keys at its start and two orders at its end, each group with a
    // tick of its own. What stands between them is left out by counting from both ends.
    const QStringList keys = sorting.mid(0, 3);
    const QStringList orders = sorting.mid(sorting.size() - 2);
    QCOMPARE(keys.filter(QRegularExpression(QStringLiteral(" 1$"))), QStringList{keys.value(ticked[1])});
    QCOMPARE(orders.filter(QRegularExpression(QStringLiteral(" 1$"))), QStringList{orders.value(ticked[2])});
    // Every row carries its words.
    QVERIFY(late.join(QStringLiteral(", ")).contains(StrTable::LoadStr(StrTable::vtry_common_order_desc)));
    // A row without words would print as a blank and its tick, which after the joining comma reads
    // ", 0".
    QVERIFY(!late.join(QStringLiteral(", ")).contains(QStringLiteral(", 0")));
    QVERIFY(!late.first().startsWith(QLatin1Char(' ')));
    // A late entry acts as one made at once: the sort menu's last tick (descending) takes the
    // order, and only it of the two order ticks is ticked.
    QList<QPushButton *> descending;
    for (UserListWidget *list : {m_users, atOnce}) {
        // The last row that opens a menu is taken, which is the sort menu, since the category menu
        // comes before it.
        BorvRightMenuButton *sortRow = nullptr;
        for (QPushButton *row : list->GetViewMenu()->GetMenu()->GetButtons()) {
            if (auto *nested = qobject_cast<BorvRightMenuButton *>(row))
                sortRow = nested;
        }
        QVERIFY(sortRow);
        QPushButton *last = nullptr;
        for (QPushButton *row : sortRow->GetMenu()->GetButtons()) {
            if (row)
                last = row;
        }
        QVERIFY(last);
        // Ascending first, so that the click has something to change even in the rows whose steps
        // chose descending already.
        list->SlotSortOrder(0);
        last->click();
        descending << last;
    }
    QVERIFY(descending[0]->isChecked());
    // Compares both menus whole after the click, so a tick left on the ascending entry of either
    // would show.
    QCOMPARE(rows(m_users->GetViewMenu()->GetMenu()), rows(atOnce->GetViewMenu()->GetMenu()));
    delete atOnce;
}

void tst_UserApp::reportRowsMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("untouched") << QStringList{};
    QTest::newRow("users, one chosen") << QStringList{"users", "choose"};
    QTest::newRow("no users") << QStringList{"empty"};
    QTest::newRow("users, a keyword matching none") << QStringList{"users", "keyword"};
    QTest::newRow("users, then none, texts again") << QStringList{"users", "choose", "empty", "retranslate"};
    QTest::newRow("texts again, users") << QStringList{"retranslate", "users"};
}

// The report menu's rows are made with the menu: after the same loads, choices and texts, opened
// late it words, enables and draws its rows as one made with the list, and its button is enabled
// alike.
void tst_UserApp::reportRowsMadeLate()
{
    QFETCH(QStringList, steps);
    auto *atOnce = new UserListWidget(nullptr, m_controller, m_host);
    atOnce->resize(1100, 700);
    // Asking for a row makes the rows of the comparison list ahead of the steps.
    QVERIFY(atOnce->GetControl(QStringLiteral("reportAll")));
    QVERIFY(!m_users->HasReportRows());
    for (const QString &step : steps) {
        // The feeds stand outside the loop over the lists: both listen to the same controller, and
        // feeding once per list would load twice.
        if (step == QLatin1String("users")) {
            Feed(Reply(Five(), Groups()));
        } else if (step == QLatin1String("empty")) {
            Feed(Reply(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)));
        }
        for (UserListWidget *list : {m_users, atOnce}) {
            if (step == QLatin1String("choose")) {
                QAbstractItemModel *page = list->GetPageProxy();
                QVERIFY(page->rowCount() > 0);
                list->GetListView()->selectionModel()->select(page->index(0, 0),
                                                              QItemSelectionModel::ClearAndSelect);
            } else if (step == QLatin1String("keyword")) {
                // Matches no account, so the category has nothing to report while the report on
                // all accounts stays possible.
                list->GetFilterBox()->setText(QStringLiteral("no-such-account-anywhere"));
            } else if (step == QLatin1String("retranslate")) {
                list->RetranslateUi();
            }
        }
    }
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    const auto seen = [](UserListWidget *list) {
        auto *button = qobject_cast<BorvMenuButton *>(list->GetControl(QStringLiteral("reportMenu")));
        QStringList out{QStringLiteral("menu '%1' enabled %2").arg(button->text()).arg(button->isEnabled())};
        for (const char *name : {"reportCategory", "reportAll"}) {
            auto *row = qobject_cast<QAbstractButton *>(list->GetControl(QString::fromLatin1(name)));
            // A missing row is written out as 'none' and disabled instead of being followed
            // through a null pointer, so the failure shows in the compared text.
            out << QStringLiteral("%1 '%2' enabled %3 hidden %4")
                       .arg(QString::fromLatin1(name), row ? row->text() : QStringLiteral("none"))
                       .arg(row && row->isEnabled())
                       .arg(row && row->isHidden());
        }
        return out;
    };
    // None of the steps, nor showing the window, may have made the rows. Only the request in the
    // next line does.
    QVERIFY(!m_users->HasReportRows());
    const QStringList late = seen(m_users);
    QVERIFY(m_users->HasReportRows());
    QCOMPARE(late, seen(atOnce));
    // A row without a caption would print two quotes side by side.
    QVERIFY(!late[1].contains(QStringLiteral("''")));
    // Opened as a user opens it, the two menus draw alike.
    QList<QImage> drawn;
    for (UserListWidget *list : {m_users, atOnce}) {
        auto *button = qobject_cast<BorvMenuButton *>(list->GetControl(QStringLiteral("reportMenu")));
        const bool enabled = button->isEnabled();
        // The menu is opened in all rows, also where its button is rightly disabled, to compare
        // the drawing of disabled rows. The state is put back below.
        button->setEnabled(true);
        // Checking the button opens its menu, and the events have to run before it is on the
        // screen.
        button->setChecked(true);
        QCoreApplication::processEvents();
        QVERIFY(button->GetMenu() && button->GetMenu()->isVisible());
        drawn << button->GetMenu()->grab().toImage();
        button->setChecked(false);
        button->setEnabled(enabled);
        QCoreApplication::processEvents();
    }
    // Two null images are equal too, so the comparison below would say nothing if the grab had
    // failed.
    QVERIFY(!drawn[0].isNull());
    QCOMPARE(drawn[0], drawn[1]);
    delete atOnce;
}

void tst_UserApp::editRowsMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("untouched") << QStringList{};
    QTest::newRow("users, a normal one chosen") << QStringList{"users", "choose 1"};
    QTest::newRow("users, an expired one chosen") << QStringList{"users", "choose 2"};
    QTest::newRow("users, a directory one chosen") << QStringList{"users", "choose 4"};
    QTest::newRow("users, two chosen") << QStringList{"users", "choose 1", "choose 5"};
    QTest::newRow("users, one chosen, then none") << QStringList{"users", "choose 1", "empty"};
    QTest::newRow("texts again, users, one chosen") << QStringList{"retranslate", "users", "choose 2"};
}

// The edit and enable menus' rows are made with their menus: after the same loads, choices and
// texts, opened late they word and enable their rows as rows made with the list, the list's
// context menu offers and enables the same entries without making them, and both open the
// editors they stand for.
void tst_UserApp::editRowsMadeLate()
{
    QFETCH(QStringList, steps);
    auto *atOnce = new UserListWidget(nullptr, m_controller, m_host);
    atOnce->resize(1100, 700);
    // One row of each menu is requested, which makes the rows of both the edit and the enable menu
    // of the comparison list.
    QVERIFY(atOnce->GetControl(QStringLiteral("userInfo")));
    QVERIFY(atOnce->GetControl(QStringLiteral("disable")));
    QVERIFY(!m_users->HasEditRows());
    QVERIFY(!m_users->HasEnableRows());
    for (const QString &step : steps) {
        if (step == QLatin1String("users")) {
            Feed(Reply(Five(), Groups()));
        } else if (step == QLatin1String("empty")) {
            Feed(Reply(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)));
        }
        for (UserListWidget *list : {m_users, atOnce}) {
            if (step.startsWith(QLatin1String("choose "))) {
                // The id stands behind the seven characters of "choose ".
                const int id = step.mid(7).toInt();
                QAbstractItemModel *page = list->GetPageProxy();
                for (int row = 0; row < page->rowCount(); ++row) {
                    if (page->index(row, 0).data(UserController::ROLE_USER_ID).toInt() == id) {
                        // Adds to whatever is selected already, including the row a load selects
                        // by itself. The number chosen is therefore read from the list further
                        // down and not taken from the steps.
                        list->GetListView()->selectionModel()->select(page->index(row, 0),
                                                                      QItemSelectionModel::Select);
                    }
                }
            } else if (step == QLatin1String("retranslate")) {
                list->RetranslateUi();
            }
        }
    }
    const auto entries = [](UserListWidget *list) {
        BorvContextMenu *menu = list->GetListView()->GetContextMenu();
        // Brings the entries up to date with the selection as opening the menu would, without
        // opening it.
        menu->UpdateActions();
        QStringList out;
        for (BorvAction *action : menu->GetItemColumn()->findChildren<BorvAction *>()) {
            out << QStringLiteral("%1 shown %2").arg(action->GetText()).arg(action->IsShownOnOpen());
        }
        return out;
    };
    const QStringList lateEntries = entries(m_users);
    // The context menu has to know what it may offer from the selection alone. If it went through
    // the buttons of the edit menus, it would make them on each right click.
    QVERIFY(!m_users->HasEditRows());
    QVERIFY(!m_users->HasEnableRows());
    QCOMPARE(lateEntries, entries(atOnce));
    // Fixes the number of entries, because two lists that both offered none would also compare
    // equal.
    QCOMPARE(lateEntries.size(), 6);
    const auto rows = [](UserListWidget *list) {
        QStringList out;
        // Asking for "userInfo" and "enable" makes the rows, so the two checks that follow find
        // them made.
        for (const char *name : {"editMenu", "userInfo", "privilege", "enableMenu", "enable", "disable"}) {
            auto *button = qobject_cast<QAbstractButton *>(list->GetControl(QString::fromLatin1(name)));
            out << QStringLiteral("%1 '%2' enabled %3 hidden %4")
                       .arg(QString::fromLatin1(name), button ? button->text() : QStringLiteral("none"))
                       .arg(button && button->isEnabled())
                       .arg(button && button->isHidden());
        }
        return out;
    };
    const QStringList late = rows(m_users);
    QVERIFY(m_users->HasEditRows());
    QVERIFY(m_users->HasEnableRows());
    QCOMPARE(late, rows(atOnce));
    QVERIFY(!late.join(QString()).contains(QStringLiteral("''")));
    // The rows and the context entries open what they name.
    const auto editors = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // Counts both kinds of window the entries open: the account editor and the privilege
            // window.
            count += (qobject_cast<UserEditor *>(widget) || qobject_cast<UserProfileSelector *>(widget)) ? 1 : 0;
        }
        return count;
    };
    for (UserListWidget *list : {m_users, atOnce}) {
        const int chosen = list->SelectedUsers().size();
        int before = editors();
        // click() on a disabled button does nothing, so with none or several accounts chosen no
        // editor may appear.
        qobject_cast<QAbstractButton *>(list->GetControl(QStringLiteral("userInfo")))->click();
        QCOMPARE(editors(), before + (chosen == 1 ? 1 : 0));
        before = editors();
        for (BorvAction *action :
             list->GetListView()->GetContextMenu()->GetItemColumn()->findChildren<BorvAction *>()) {
            // Found by its string id and not by its words, which change with the language.
            if (action->GetStrId() == StrTable::user_edit_privilege) {
                action->click();
            }
        }
        // Unlike the account editor, the privilege window takes several accounts at once, so any
        // number above 0 opens one.
        QCOMPARE(editors(), before + (chosen > 0 ? 1 : 0));
    }
    delete atOnce;
}

void tst_UserApp::emptyServer()
{
    Feed(Reply(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)));
    // Index 1 is the page with the hint to add an account; the list itself is on 0.
    QCOMPARE(m_users->GetStackIndex(), 1);
    QVERIFY(!Enabled("filter"));
    QVERIFY(!Enabled("reportCategory"));
    QVERIFY(!Enabled("reportAll"));
    QVERIFY(!Enabled("reportMenu"));
    // With no accounts there is nothing to sort or group, so the view menu is off too.
    QVERIFY(!m_users->GetViewMenu()->isEnabled());
    // The hint holds a link whose target starts the add wizard. A translated text without that
    // target would leave the hint without effect.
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
    QTest::addColumn<int>("page");
    // 120 accounts 100..219 (every third disabled), then id 1 last in the model, and 10 and 12.
    // Normal accounts by id: 1, 10, 12, then 100..219 but every third: 191 is the 64th.
    QTest::newRow("status 1 and an account on page 2, before the load")
        << true << Launch("usr_status", 1, 191) << 1 << 1 << QList<int>{191} << 1;
    QTest::newRow("same after the load, as texts") << false << Launch("usr_status", "1", "191") << 1 << 1
                                                   << QList<int>{191} << 1;
    // 190 is at i = 90, a multiple of 3, and so disabled. It is the 31st of the disabled ones and
    // falls on the first page.
    QTest::newRow("disabled entry, first page") << false << Launch("usr_status", 2, 190) << 1 << 2
                                                << QList<int>{190} << 0;
    // Descending: 219 .. 100, 12, 10 and 1 last (row 122, page 3); ids that start with "1" first.
    QTest::newRow("id 1 behind 10 and 12, descending")
        << false << Launch("usr_type", 0, 1) << 0 << 0 << QList<int>{1} << 2;
    // A type the list does not know falls back to privilege, while the entry given with it is
    // still used.
    QTest::newRow("unknown type: privilege") << false << Launch("cam_status", 1, Json::Value()) << 0 << 1
                                             << QList<int>{} << 0;
    // The type is known and kept; the entry 9 is not one of its entries and gives way to 0, "all".
    QTest::newRow("entry that does not exist") << false << Launch("usr_status", 9, Json::Value()) << 1 << 0
                                               << QList<int>{} << 0;
    // The category is applied even though the account is not found.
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
    Json::Value accounts = Many(120);
    // Appended out of order and behind the 120, so an account's id, its row in the model and its
    // place in the sorted list all differ. 10 and 12 begin with the text "1", which a search by
    // text prefix would take for account 1.
    accounts.append(Account(10, "ten", 1, 1));
    accounts.append(Account(12, "twelve", 1, 1));
    accounts.append(Account(1, "one", 2, 1));
    // The row's name decides the sort order here, so renaming that row changes what it tests.
    if (QByteArray(QTest::currentDataTag()).contains("descending")) {
        m_users->SlotSortOrder(1);
    }
    if (beforeLoad) {
        m_users->LaunchCustom(launch);
        // Without accounts nothing can be looked up yet, so the parameters are kept and wait for
        // the load.
        QVERIFY(m_users->GetLaunchParam().pending);
    } else {
        Feed(Reply(accounts, Json::Value(Json::arrayValue)));
        m_users->LaunchCustom(launch);
    }
    if (beforeLoad) {
        Feed(Reply(accounts, Json::Value(Json::arrayValue)));
    }
    // Used once and dropped on either path. If they were kept, each later reload would jump back
    // to the launched account.
    QVERIFY(!m_users->GetLaunchParam().pending);
    QCOMPARE(m_users->GetSortProxy()->CategoryType(), type);
    QCOMPARE(m_users->GetSortProxy()->CategoryEntry(), entry);
    QCOMPARE(m_users->GetCategoryPage()->GetCurrentPage(), page);
    // Rows without an expected account leave the selection unchecked, since the list selects a row
    // of its own then.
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
    QTest::addColumn<qint64>("sizeKb");
    // The size grows by 6 KB an account: 5 accounts give 30, 2 give 12.
    QTest::newRow("this category") << int(UserListWidget::REPORT_CATEGORY) << QString() << QList<int>{}
                                   << QList<int>{1, 2, 3, 4, 5} << qint64(30);
    QTest::newRow("this category with a keyword") << int(UserListWidget::REPORT_CATEGORY) << "ad" << QList<int>{}
                                                  << QList<int>{1, 2} << qint64(12);
    // The whole list is asked for by leaving the accounts out, yet the size still covers all five:
    // 5 * 6 = 30. The keyword "ad" has no influence on either.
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
    // The keyword comes before the selection, because SelectUsers finds only the accounts the
    // filtered page shows.
    m_users->GetFilterBox()->setText(keyword);
    SelectUsers(selected);
    const auto which = UserListWidget::REPORT_SCOPE(scope);
    const QList<UserData> users = m_users->ReportAccounts(which);
    QCOMPARE(Ids(users), accounts);
    QCOMPARE(m_users->ReportSize(which), sizeKb);
    QStringList uids;
    for (int id : accounts) {
        // Account() gives uid 1000 + id, so accounts 2 and 4 are reported as "1002" and "1004".
        uids.append(QString::number(1000 + id));
    }
    QCOMPARE(UserListWidget::UidTexts(users), uids);
}

// ---- Group list ----------------------------------------------------------------------------

void tst_UserApp::groupList_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("selectRows");
    QTest::addColumn<int>("inner");
    // delete, edit, privilege
    QTest::addColumn<QList<bool>>("states");
    QTest::addColumn<bool>("doubleClickOpensEditor");
    QTest::newRow("first row current after a load") << QString() << QList<int>{0} << 0
                                                    << QList<bool>{true, true, true} << true;
    // "Edit" stays off for a directory group, whose editor only shows it; a double click opens it.
    QTest::newRow("directory group") << QString() << QList<int>{2} << 0 << QList<bool>{true, false, true} << true;
    QTest::newRow("two groups") << QString() << QList<int>{0, 1} << 0 << QList<bool>{true, false, true} << true;
    QTest::newRow("none selected") << QString() << QList<int>{} << 0 << QList<bool>{false, false, false} << true;
    // "guards" is found in the description of night-shift without regard to case. That group is
    // then the only row, hence row 0.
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
    // A load selects one row by itself, so the cases below clear the selection before they make
    // their own.
    QCOMPARE(m_groups->SelectedGroups().size(), 1);
    m_groups->findChild<BorvFilterTextBar *>()->setText(keyword);
    QCOMPARE(m_groups->GetInnerStackIndex(), inner);
    BorvTable *table = m_groups->GetTable();
    table->selectionModel()->clearSelection();
    for (int row : selectRows) {
        // Whole rows are selected, as a click in the table does, because the list reads its groups
        // from the selected rows.
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    const char *names[] = {"delete", "edit", "privilege"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(m_groups->GetControl(QString::fromLatin1(names[i]))->isEnabled() == states[i], names[i]);
    }
    QVERIFY(m_groups->GetControl(QStringLiteral("add"))->isEnabled());
    // The page bar counts the rows left by the keyword and not the groups of the server.
    QCOMPARE(m_groups->GetPageBar()->GetTotalCount(), table->model()->rowCount());
    // The last selected row is opened, or the first one when nothing is selected: opening works on
    // the index handed over and not on the selection.
    const int row = selectRows.isEmpty() ? 0 : selectRows.last();
    if (table->model()->rowCount() > 0) {
        // Column 1 and not 0, as a double click may land on any cell of the row. This is the way
        // past the Edit button, which may be off for the same row.
        m_groups->SlotEdit(table->model()->index(row, 1));
    }
    GroupEditor *editor = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        editor = editor ? editor : qobject_cast<GroupEditor *>(widget);
    }
    QCOMPARE(editor != nullptr, doubleClickOpensEditor);
    if (editor) {
        // The editor has to show the group of the row that was clicked, also when a keyword has
        // shifted the rows.
        QCOMPARE(editor->GetGroup().Id(), GroupData(table->model()->index(row, 0).data(UserController::ROLE_RECORD)).Id());
    }
}

// The user and group lists answer the same situation alike.
void tst_UserApp::listTabsAgree_data()
{
    QTest::addColumn<bool>("groups");
    QTest::addColumn<QString>("situation");
    // Two situations for each of the two tabs, so the same words describe what is expected of
    // both.
    for (const bool groups : {false, true}) {
        const char *tab = groups ? "groups" : "users";
        QTest::newRow(qPrintable(QStringLiteral("%1: a directory row's double click opens its editor").arg(tab)))
            << groups << "directory row";
        QTest::newRow(qPrintable(QStringLiteral("%1: a list left empty empties the disabled filter box").arg(tab)))
            << groups << "list emptied";
    }
}

void tst_UserApp::listTabsAgree()
{
    QFETCH(bool, groups);
    QFETCH(QString, situation);
    Feed(Reply(Five(), Groups()));
    const auto openEditors = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            count += (qobject_cast<UserEditor *>(widget) || qobject_cast<GroupEditor *>(widget)) ? 1 : 0;
        }
        return count;
    };
    if (situation == QLatin1String("directory row")) {
        if (groups) {
            const QAbstractItemModel *rows = m_groups->GetTable()->model();
            for (int row = 0; row < rows->rowCount(); ++row) {
                const QModelIndex index = rows->index(row, 0);
                // Any authType but 1 comes from a directory. The fixture holds exactly one such
                // group (3) and one such account (4), so one editor has to open.
                if (GroupData(index.data(UserController::ROLE_RECORD)).AuthType() != 1) {
                    m_groups->SlotEdit(index);
                }
            }
        } else {
            const QAbstractItemModel *rows = m_users->GetPageProxy();
            for (int row = 0; row < rows->rowCount(); ++row) {
                const QModelIndex index = rows->index(row, 0);
                if (m_controller->GetUser(index).AuthType() != 1) {
                    m_users->SlotDoubleClickItem(index);
                }
            }
        }
        QCOMPARE(openEditors(), 1);
        return;
    }
    BorvFilterTextBar *filter = groups ? qobject_cast<BorvFilterTextBar *>(m_groups->GetControl(QStringLiteral("filter")))
                                       : m_users->GetFilterBox();
    QVERIFY(filter);
    // Typed while there are records, since the box is disabled as soon as the list is empty.
    filter->setText(QStringLiteral("a"));
    Feed(Reply(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)));
    QVERIFY(!filter->isEnabled());
    // No keyword left behind to hide the records that come next.
    QCOMPARE(filter->text(), QString());
    Feed(Reply(Five(), Groups()));
    QVERIFY(filter->isEnabled());
    // All records are back, 3 groups or 5 accounts. With the keyword "a" still applied in secret,
    // "operator" would pass but "viewer" would be missing.
    QCOMPARE(groups ? m_groups->GetTable()->model()->rowCount() : m_users->GetSortProxy()->rowCount(),
             groups ? 3 : 5);
}

void tst_UserApp::editorsSayCloseAndSave_data()
{
    QTest::addColumn<bool>("group");
    QTest::newRow("user editor") << false;
    QTest::newRow("group editor") << true;
}

// The account and group editors name their buttons as every other editor does: Close and Save.
void tst_UserApp::editorsSayCloseAndSave()
{
    QFETCH(bool, group);
    Feed(Reply(Five(), Groups()));
    std::unique_ptr<BorvWindow> editor;
    if (group) {
        editor.reset(new GroupEditor(m_controller));
    } else {
        editor.reset(new UserEditor(m_controller));
    }
    QStringList texts;
    for (QPushButton *button : editor->findChildren<QPushButton *>()) {
        // The editor is never shown here, so isVisible() would be false for each button.
        // isVisibleTo() tells what would be seen if it were.
        if (button->isVisibleTo(editor.get()) && !button->text().isEmpty()) {
            texts << button->text();
        }
    }
    // Exactly two: a third button with words would not be named by the check below.
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts.contains(QStringLiteral("Close")) && texts.contains(QStringLiteral("Save")),
             qPrintable(texts.join(QLatin1Char('|'))));
}

void tst_UserApp::editorsShowTheWholeRefusal_data()
{
    // The same two editors, so the rows are taken from the test above and not written twice.
    editorsSayCloseAndSave_data();
}

// The editors' fixed width leaves the status line little room beside Close and Save: the general
// refusal is read whole (on a second line), never cut, and overlaps neither button.
void tst_UserApp::editorsShowTheWholeRefusal()
{
    QFETCH(bool, group);
    Feed(Reply(Five(), Groups()));
    std::unique_ptr<BorvWindow> editor;
    if (group) {
        editor.reset(new GroupEditor(m_controller));
    } else {
        editor.reset(new UserEditor(m_controller));
    }
    // Shown for real, because wrapping and positions exist only after a layout.
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    editor->GetBottomBar()->SlotShowWarning(STATUS_WARN_FORM_INVALID, 0);
    // The warning changes the label's height, and the new layout is only posted. Delivering it
    // here makes the rectangles read below final.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    BorvElideLabel *label = editor->GetBottomBar()->GetStatusWidget()->GetTextLabel();
    const QString refusal = QStringLiteral("Some of your settings are invalid. Please enter them again.");
    QCOMPARE(label->GetCompleteText(), refusal);
    QVERIFY(label->isVisible());
    // The full text was checked one step above; this is the text on the screen, which would end in
    // dots if it had been cut.
    QCOMPARE(label->text(), refusal);
    // The label wraps, so having the whole text is not enough: it also needs the height that text
    // takes at the current width.
    QVERIFY2(label->height() >= label->heightForWidth(label->width()),
             qPrintable(QStringLiteral("%1 high, needs %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
    // Label and buttons have different parents, so both are mapped to the editor before their
    // rectangles are compared.
    const QRect shown(label->mapTo(editor.get(), QPoint()), label->size());
    QVERIFY(editor->rect().contains(shown));
    for (BOTTOM_BUTTON_ID id : {BOTTOM_BTN_CLOSE, BOTTOM_BTN_SAVE}) {
        QWidget *button = editor->GetButton(id);
        const QRect at(button->mapTo(editor.get(), QPoint()), button->size());
        QVERIFY2(!at.intersects(shown), qPrintable(static_cast<QAbstractButton *>(button)->text()));
    }
}

void tst_UserApp::groupEditPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("profileIndex");
    QTest::addColumn<bool>("sends");
    QTest::addColumn<bool>("valid");
    // A null name leaves the field alone and -1 leaves the profile alone. The empty "" in the next
    // row is not null and does clear the field.
    QTest::newRow("no change") << QString() << -1 << false << true;
    QTest::newRow("empty name") << "" << -1 << false << false;
    // The name belongs to group 2 and differs in case only, so it is refused while group 1 is
    // edited.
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
    // The names in use on the storage server, needed for the duplicate check.
    FeedStorageGroups({"administrators", "night-shift"});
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
    // An invalid entry is a change too: the form is dirty although nothing will be sent.
    QCOMPARE(form->IsDirty(), sends || !valid);
    // The controller announces each request with this signal, so it stands for "something was
    // sent".
    QSignalSpy started(m_controller, &UserController::SigLoadStarted);
    // The editor deletes itself after it closes. The QPointer notices that, where the plain
    // pointer would be left dangling.
    QPointer<GroupEditor> alive(editor);
    editor->SlotSave();
    QCOMPARE(started.count(), sends ? 1 : 0);
    if (profileIndex == 0) {
        // "None" is stored as profile id -2, not as 0.
        QCOMPARE(form->Data().ProfileId(), -2);
    }
    if (!sends) {
        // No change closes at once; an invalid form stays.
        QTRY_COMPARE_WITH_TIMEOUT(alive.isNull(), valid, 5000);
        return;
    }
    // A refusal with 419 keeps the editor open, any other refusal too; a success closes it.
    Json::Value refusal;
    refusal["error"]["code"] = 419;
    emit m_controller->SigSaveGroupDone(false, refusal);
    QVERIFY(!alive.isNull());
    // Saving again has to work after a refusal, so the editor may not still believe that the first
    // request is under way.
    editor->SlotSave();
    emit m_controller->SigSaveGroupDone(true, Json::Value());
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000);
}

// ---- Group list models, user list filter and sorting ---------------------------------------

namespace {

// A group as the controller stores it, a map and not Json, under the same keys as the reply, with
// the profile's name beside its id.
QVariantMap GroupRecord(int id, const QString &name, const QString &desc, int profileId, const QString &profileName,
                        int privilege, int authType = 1)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("desc"), desc},
            {QStringLiteral("privProfileId"), profileId},
            {QStringLiteral("privProfileName"), profileName},
            {QStringLiteral("privilege"), privilege},
            {QStringLiteral("authType"), authType}};
}

// Six groups: two names that differ in case only (2, 3), one without a profile whose description
// says "none" (4), one without a name (5), a directory group without profile name or class (6).
void FillGroups(QStandardItemModel &model)
{
    // Groups 4 and 6 look contrary at first sight. 4 has class 2 but the profile id -2, and its
    // type reads "None"; 6 has class 0 and its type reads "Spectator" while its profile reads
    // "None". groupModels fixes both texts.
    const QList<QVariantMap> records{
        GroupRecord(1, "administrators", "Built in", 1, "admin", 1),
        GroupRecord(2, "night-shift", "", 2, "user", 2),
        GroupRecord(3, "Night-Shift", "Guards", 2, "user", 2),
        GroupRecord(4, "visitors", "none of them", -2, "", 2),
        GroupRecord(5, "", "Lobby staff", 3, "lobby", 1),
        GroupRecord(6, "CORP\\viewers", "dir", 0, "", 0, 2),
    };
    for (const QVariantMap &record : records) {
        auto *item = new QStandardItem;
        item->setData(record, UserController::ROLE_RECORD);
        model.appendRow(item);
    }
}

// Reads the record role of the column model, which the proxy passes through, so it serves the
// model and the proxy alike.
QList<int> GroupIds(const QAbstractItemModel *model)
{
    QList<int> ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        ids.append(GroupData(model->index(row, 0).data(GroupColumnModel::ROLE_RECORD)).Id());
    }
    return ids;
}

// An account as the controller stores it. The optional members are left for the caller to insert,
// since most tests need none of them.
QVariantMap UserRecord(int id, const QString &name, int privilege, int status, const QString &fullname = QString())
{
    QVariantMap record{{QStringLiteral("id"), id},
                       {QStringLiteral("user"), name},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("fullname"), fullname}};
    // Class 0 leaves the member out altogether, which is how the tests make a record without a
    // class.
    if (privilege > 0) {
        record.insert(QStringLiteral("privilege"), privilege);
    }
    return record;
}

// Eight accounts in a shuffled source order: "admin" and "Admin" tie by name (1, 8), one has no
// privilege class (6), one an unknown status (7); the description of 5 holds "ad".
void FillUsers(QStandardItemModel &model)
{
    // The source rows are referred to by number in the sorting tests: row 1 is account 3, row 2
    // account 6, row 3 account 1 and row 6 account 7. Changing the order here breaks those.
    const QList<QVariantMap> records{
        UserRecord(8, "Admin", 1, 4),   UserRecord(3, "operator", 2, 4),     UserRecord(6, "ADMIN2", 0, 1),
        UserRecord(1, "admin", 1, 1),   UserRecord(5, "viewer", 2, 2, "ad"), UserRecord(2, "Shadow", 2, 3),
        UserRecord(7, "broken", 1, 5), UserRecord(4, "corp\\bruno", 2, 2),
    };
    for (const QVariantMap &record : records) {
        auto *item = new QStandardItem;
        item->setData(record, UserController::ROLE_RECORD);
        item->setData(record.value(QStringLiteral("id")), UserController::ROLE_USER_ID);
        model.appendRow(item);
    }
}

// Takes the id from the record and not from the id role, so it also follows a row whose record a
// test has replaced.
QList<int> UserIds(const QAbstractItemModel *model)
{
    QList<int> ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        ids.append(UserData(model->index(row, 0).data(UserController::ROLE_RECORD)).Id());
    }
    return ids;
}

// Looks the colour up in the skin as the delegate's expected value, so the tests stay true when a
// skin changes its colours.
QColor SkinColor(int key)
{
    return QColor(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, key));
}

}  // namespace

void tst_UserApp::groupModels_data()
{
    // Key 0 sorts by name, 1 by type and 2 by creation; order 0 is ascending and 1 descending, the
    // values of Qt::SortOrder.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("ids");
    // Names fold case: 2 and 3 tie and fall back to the id, in reverse when descending.
    QTest::newRow("name, ascending") << 0 << 0 << QList<int>{5, 1, 6, 2, 3, 4};
    // Ascending runs "", administrators, corp\viewers, night-shift twice, visitors. Descending is
    // its exact mirror, with 3 before 2.
    QTest::newRow("name, descending") << 0 << 1 << QList<int>{4, 3, 2, 6, 1, 5};
    // The numeric class, the group without a profile among class 2; ties by name.
    QTest::newRow("type, ascending") << 1 << 0 << QList<int>{6, 5, 1, 2, 3, 4};
    // Within a class the names are reversed (4 before 2 and 3, and 1 before 5). Groups 2 and 3 tie
    // on class and on the name without case, and here they keep the order 2, 3 where sorting by
    // name turns them round.
    QTest::newRow("type, descending") << 1 << 1 << QList<int>{4, 2, 3, 1, 5, 6};
    QTest::newRow("creation, ascending") << 2 << 0 << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("creation, descending") << 2 << 1 << QList<int>{6, 5, 4, 3, 2, 1};
}

void tst_UserApp::groupModels()
{
    QFETCH(int, key);
    QFETCH(int, order);
    QFETCH(QList<int>, ids);
    QStandardItemModel source;
    FillGroups(source);
    GroupColumnModel columns(nullptr);
    columns.SetGroupModel(&source);
    // Loaded twice in a row on purpose: the second load has to replace the rows, so there are
    // still 6.
    columns.Load();
    columns.Load();
    QCOMPARE(columns.rowCount(), 6);
    const QStringList headers{"Name", "Type", "Privilege profile", "Description"};
    for (int col = 0; col < 4; ++col) {
        QCOMPARE(columns.headerData(col, Qt::Horizontal).toString(), headers[col]);
    }
    // Display texts: "None" for a missing type or profile, "--" for a missing name or description.
    const QList<QStringList> texts{
        {"administrators", "Manager", "admin", "Built in"}, {"night-shift", "Spectator", "user", "--"},
        {"Night-Shift", "Spectator", "user", "Guards"},     {"visitors", "None", "None", "none of them"},
        {"--", "Manager", "lobby", "Lobby staff"},          {"CORP\\viewers", "Spectator", "None", "dir"},
    };
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4; ++col) {
            QCOMPARE(columns.index(row, col).data().toString(), texts[row][col]);
            // The source holds the ids 1 to 6 in order, so row + 1 is the id. Each cell carries
            // the record, so a click in any column finds its group.
            QCOMPARE(GroupData(columns.index(row, col).data(GroupColumnModel::ROLE_RECORD)).Id(), row + 1);
        }
    }
    // The user role keeps the raw value where the display shows "None" or "--". Sorting works on
    // this role, so an empty value sorts as empty and not as a dash.
    QCOMPARE(columns.index(3, 1).data(Qt::UserRole).toString(), QString());
    QCOMPARE(columns.index(1, 3).data(Qt::UserRole).toString(), QString());
    QCOMPARE(columns.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    GroupProxyModel proxy(nullptr);
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(&columns);
    // Without a sort key set, the rows stand as in the source.
    QCOMPARE(GroupIds(&proxy), (QList<int>{1, 2, 3, 4, 5, 6}));
    proxy.SetSortKey(GROUP_SORT_KEY(key));
    proxy.SetSortOrder(Qt::SortOrder(order));
    QCOMPARE(GroupIds(&proxy), ids);
    // A reload takes all rows out and puts them in again, and the proxy has to place them by the
    // key and order set before.
    columns.Load();
    QCOMPARE(GroupIds(&proxy), ids);
}

void tst_UserApp::groupKeyword_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("empty shows all") << QString() << QList<int>{1, 2, 3, 4, 5, 6};
    // 4 matches by its type, its profile and its description, 6 by its profile alone.
    QTest::newRow("None in its type or profile, or in a description") << "None" << QList<int>{4, 6};
    QTest::newRow("none in any case") << "nONE" << QList<int>{4, 6};
    QTest::newRow("-- is an empty name or description") << "--" << QList<int>{2, 5};
    // The words "Spectator" are found, so the keyword runs over what the cells show. The record
    // itself holds only a number.
    QTest::newRow("the type text") << "spect" << QList<int>{2, 3, 6};
    QTest::newRow("the profile name") << "LOBBY" << QList<int>{5};
    QTest::newRow("nothing") << "zzz" << QList<int>{};
}

void tst_UserApp::groupKeyword()
{
    QFETCH(QString, keyword);
    QFETCH(QList<int>, ids);
    QStandardItemModel source;
    FillGroups(source);
    GroupColumnModel columns(nullptr);
    columns.SetGroupModel(&source);
    columns.Load();
    GroupProxyModel proxy(nullptr);
    proxy.setSourceModel(&columns);
    // No sort key is set, so the ids come in source order and the expected lists are simply
    // ascending.
    proxy.SetKeyword(keyword);
    QCOMPARE(proxy.Keyword(), keyword);
    QCOMPARE(GroupIds(&proxy), ids);
}

void tst_UserApp::userCategories_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    // A record without a class is in no privilege entry, an unknown status in no status entry.
    QTest::newRow("all privilege types") << 0 << 0 << QString() << QList<int>{1, 2, 3, 4, 5, 7, 8};
    // Account 7 is listed here although its status is unknown, since the privilege type does not
    // look at the status.
    QTest::newRow("managers") << 0 << 1 << QString() << QList<int>{1, 7, 8};
    QTest::newRow("spectators") << 0 << 2 << QString() << QList<int>{2, 3, 4, 5};
    QTest::newRow("all status") << 1 << 0 << QString() << QList<int>{1, 2, 3, 4, 5, 6, 8};
    QTest::newRow("normal, expiry ahead included") << 1 << 1 << QString() << QList<int>{1, 3, 6, 8};
    QTest::newRow("disabled, expired included") << 1 << 2 << QString() << QList<int>{2, 4, 5};
    // Names only, anywhere in them, any case: the description of 5 holds "ad" too.
    QTest::newRow("text in names") << 1 << 0 << "AD" << QList<int>{1, 2, 6, 8};
    // "min" is in admin, Admin and ADMIN2. The last has no class and so is in no privilege entry,
    // which leaves 1 and 8.
    QTest::newRow("text and entry") << 0 << 1 << "min" << QList<int>{1, 8};
    QTest::newRow("text matching nothing") << 0 << 0 << "zzz" << QList<int>{};
}

void tst_UserApp::userCategories()
{
    QFETCH(int, type);
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    QStandardItemModel source;
    FillUsers(source);
    UserCategorySortProxyModel proxy(nullptr);
    proxy.setSourceModel(&source);
    // Starts with the other type and a chosen entry, so that switching to the type under test has
    // an entry to reset.
    proxy.SetCategoryType(USER_ACCOUNT_CATEGORY_TYPE(1 - type));
    proxy.SetCategoryEntry(2);
    proxy.SetCategoryType(USER_ACCOUNT_CATEGORY_TYPE(type));
    // A new type starts at its "all" entry.
    QCOMPARE(proxy.CategoryEntry(), 0);
    proxy.SetCategoryEntry(entry);
    proxy.SetFilterText(text);
    QCOMPARE(proxy.CategoryType(), USER_ACCOUNT_CATEGORY_TYPE(type));
    QCOMPARE(UserIds(&proxy), ids);
}

void tst_UserApp::userSort_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("ids");
    // Every tie falls back to the id, reversed with the order.
    QTest::newRow("name, ascending") << 0 << 0 << QList<int>{1, 8, 6, 7, 4, 3, 2, 5};
    // By name ascending it is admin (1), Admin (8), ADMIN2, broken, corp\bruno, operator, Shadow,
    // viewer. Descending is the exact mirror, the tie of 1 and 8 included.
    QTest::newRow("name, descending") << 0 << 1 << QList<int>{5, 2, 3, 4, 7, 6, 8, 1};
    // The account without a class comes first, then the managers 1, 7 and 8, then the spectators,
    // each class by id.
    QTest::newRow("type, ascending") << 1 << 0 << QList<int>{6, 1, 7, 8, 2, 3, 4, 5};
    QTest::newRow("type, descending") << 1 << 1 << QList<int>{5, 4, 3, 2, 8, 7, 1, 6};
    QTest::newRow("creation, ascending") << 2 << 0 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("creation, descending") << 2 << 1 << QList<int>{8, 7, 6, 5, 4, 3, 2, 1};
}

void tst_UserApp::userSort()
{
    QFETCH(int, key);
    QFETCH(int, order);
    QFETCH(QList<int>, ids);
    QStandardItemModel source;
    FillUsers(source);
    UserCategorySortProxyModel proxy(nullptr);
    // The type is set before the source model here and after it for the second proxy, so both
    // orders are covered.
    proxy.SetCategoryType(USER_ACCOUNT_CATEGORY_STATUS);
    proxy.setSourceModel(&source);
    proxy.SetCategoryEntry(-1);
    // An entry below 0 lists nothing at all.
    QCOMPARE(proxy.rowCount(), 0);
    proxy.SetCategoryEntry(0);
    proxy.SetFilterText(QString());
    // Everything the status type lists, and 7 (status 5) by the privilege type.
    proxy.SetCategoryType(USER_ACCOUNT_CATEGORY_PRIVILEGE);
    // 8 accounts less account 6, which has no class.
    QCOMPARE(proxy.rowCount(), 7);
    proxy.SetCategoryType(USER_ACCOUNT_CATEGORY_STATUS);
    QStandardItemModel all;
    FillUsers(all);
    UserCategorySortProxyModel every(nullptr);
    every.setSourceModel(&all);
    // Both types together cover all eight: sort over a proxy that accepts them all.
    every.SetCategoryType(USER_ACCOUNT_CATEGORY_STATUS);
    // Row 6 of the source is account 7. With status 1 in place of 5 the status type accepts it
    // too, and all eight can be sorted together.
    all.item(6)->setData(UserRecord(7, "broken", 1, 1), UserController::ROLE_RECORD);
    all.item(2)->setData(UserRecord(6, "ADMIN2", 0, 1), UserController::ROLE_RECORD);
    // The proxy was filled before the record changed, so this also shows that it takes up a change
    // in its source.
    QCOMPARE(every.rowCount(), 8);
    every.SetSortKey(USER_ACCOUNT_SORT_KEY(key));
    every.SetSortOrder(Qt::SortOrder(order));
    QCOMPARE(every.SortKey(), USER_ACCOUNT_SORT_KEY(key));
    QCOMPARE(UserIds(&every), ids);
}

void tst_UserApp::userSortFollowsSource()
{
    QStandardItemModel source;
    FillUsers(source);
    UserCategorySortProxyModel proxy(nullptr);
    proxy.setSourceModel(&source);
    proxy.SetCategoryType(USER_ACCOUNT_CATEGORY_PRIVILEGE);
    proxy.SetSortKey(USER_ACCOUNT_SORT_NAME);
    // Account 6 is missing, because without a class the privilege type does not list it.
    QCOMPARE(UserIds(&proxy), (QList<int>{1, 8, 7, 4, 3, 2, 5}));
    // A renamed account moves, a new one takes its place, a removed one goes, a class change
    // moves it between entries: the values kept per row follow every change of the source.
    source.item(1)->setData(UserRecord(3, "aaa", 2, 4), UserController::ROLE_RECORD);
    QCOMPARE(UserIds(&proxy).first(), 3);
    auto *added = new QStandardItem;
    added->setData(UserRecord(9, "Zed", 1, 1), UserController::ROLE_RECORD);
    // Inserted in front, so every other source row moves down by one. Values the proxy keeps per
    // row have to move with them, or each account would be sorted by its neighbour's name.
    source.insertRow(0, added);
    QCOMPARE(UserIds(&proxy).last(), 9);
    // Account 1 was in row 3 of the source and is in row 4 since the insertion.
    source.removeRow(4);  // "admin" (1)
    QCOMPARE(UserIds(&proxy), (QList<int>{3, 8, 7, 4, 2, 5, 9}));
    proxy.SetCategoryEntry(1);
    QCOMPARE(UserIds(&proxy), (QList<int>{8, 7, 9}));
    // Row 3 is now account 6. It gains class 1 and has to appear among the managers at its place
    // by name: Admin, ADMIN2, broken, Zed.
    source.item(3)->setData(UserRecord(6, "ADMIN2", 1, 1), UserController::ROLE_RECORD);
    QCOMPARE(UserIds(&proxy), (QList<int>{8, 6, 7, 9}));
    proxy.SetSortOrder(Qt::DescendingOrder);
    QCOMPARE(UserIds(&proxy), (QList<int>{9, 7, 6, 8}));
}

// ---- Group information form ----------------------------------------------------------------

void tst_UserApp::groupForm_data()
{
    // The form types are 0 for adding, 1 for editing and 2 for showing only. The type asked for
    // and the one the form ends up with are separate columns because loading a record can change
    // it.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<int>("shownType");
    // name field, name label, description field, description label, profile choice
    QTest::addColumn<QList<bool>>("shown");
    QTest::addColumn<bool>("nameEnabled");
    QTest::addColumn<int>("width");
    QVariantMap local = GroupRecord(2, "night-shift", "Guards", 2, "user", 2);
    QVariantMap builtIn = local;
    // Marks the copy as the default group, whose name may not be changed; the local record stays
    // as it was.
    builtIn.insert(QStringLiteral("isDefault"), true);
    const QVariantMap directory = GroupRecord(3, "CORP\\viewers", "Directory", 2, "user", 2, 2);
    QTest::newRow("add, empty record") << 0 << QVariantMap() << 0 << QList<bool>{true, false, true, false, false}
                                       << true << 775;
    QTest::newRow("edit a local group") << 1 << local << 1 << QList<bool>{true, false, true, false, true} << true
                                        << 470;
    QTest::newRow("edit the default group") << 1 << builtIn << 1 << QList<bool>{true, false, true, false, true}
                                            << false << 470;
    QTest::newRow("edit a directory group") << 1 << directory << 2 << QList<bool>{false, true, false, true, false}
                                            << true << 470;
    // An empty record has no authType of 1, so it is treated like a directory group and only
    // shown.
    QTest::newRow("edit a record without keys") << 1 << QVariantMap() << 2
                                                << QList<bool>{false, true, false, true, false} << true << 470;
    // Only the edit type gives way to showing. A form made for adding stays editable whatever it
    // is given.
    QTest::newRow("add keeps its type for a directory record")
        << 0 << directory << 0 << QList<bool>{true, false, true, false, false} << true << 775;
}

void tst_UserApp::groupForm()
{
    QFETCH(int, type);
    QFETCH(QVariantMap, record);
    QFETCH(int, shownType);
    QFETCH(QList<bool>, shown);
    QFETCH(bool, nameEnabled);
    QFETCH(int, width);
    Feed(Reply(Five(), Groups()));
    FeedStorageGroups({"administrators", "night-shift"});
    GroupInfoForm form(m_controller, GROUP_INFO_FORM_TYPE(type), m_host);
    form.FromData(GroupData(record));
    QCOMPARE(int(form.FormType()), shownType);
    const QList<QWidget *> widgets{form.GetNameEdit(), form.GetNameLabel(), form.GetDescEdit(), form.GetDescLabel(),
                                   form.GetProfileBox()};
    int rows = 0;
    for (int i = 0; i < widgets.size(); ++i) {
        // isHidden() tells the widget's own state and works before the form has been shown, where
        // isVisible() would be false for all of them.
        QCOMPARE(!widgets[i]->isHidden(), shown[i]);
        rows += shown[i] ? 1 : 0;
    }
    // The rows are the shown widgets, each with its label.
    auto *layout = qobject_cast<QFormLayout *>(form.layout());
    QVERIFY(layout);
    // Rows not needed are taken out of the layout and not merely hidden, so no gap is left between
    // the remaining ones.
    QCOMPARE(layout->rowCount(), rows);
    QCOMPARE(static_cast<QLabel *>(layout->itemAt(0, QFormLayout::LabelRole)->widget())->text(),
             QStringLiteral("Group:"));
    QCOMPARE(form.width(), width);
    // On a page taller than the form (a wizard's) the rows stay together at the top.
    form.resize(form.width(), 420);
    form.show();
    QCoreApplication::processEvents();
    QWidget *first = layout->itemAt(0, QFormLayout::FieldRole)->widget();
    QWidget *second = rows > 1 ? layout->itemAt(1, QFormLayout::FieldRole)->widget() : nullptr;
    QCOMPARE(first->y(), 0);
    if (second) {
        // The second row follows the first at the normal spacing. Had the layout shared out the
        // extra height, it would stand further down.
        QCOMPARE(second->y(), first->height() + layout->verticalSpacing());
    }
    form.hide();
    const GroupData group(record);
    if (shownType == 2) {
        QCOMPARE(form.GetNameLabel()->GetCompleteText(), group.Name());
        // Shown only: nothing to check, and nothing of the record changes.
        QVERIFY(form.Validate());
        // The record goes back exactly as it came, keys the form does not know included.
        QCOMPARE(form.Data().Data(), record);
        // Later loads stay shown only.
        form.FromData(GroupData(GroupRecord(2, "night-shift", "", 2, "user", 2)));
        // A local group loaded afterwards does not bring the edit fields back: the change to
        // showing only is not undone.
        QCOMPARE(int(form.FormType()), 2);
        return;
    }
    QCOMPARE(form.GetNameEdit()->text(), group.Name());
    QCOMPARE(form.GetNameEdit()->isEnabled(), nameEnabled);
    QVERIFY(form.GetDescEdit()->isEnabled());
    // Filling the fields may not count as an edit, or closing an untouched form would ask whether
    // to save.
    QVERIFY(!form.IsDirty());
    form.GetDescEdit()->setText(QStringLiteral("changed"));
    QVERIFY(form.IsDirty());
    const GroupData data = form.Data();
    QCOMPARE(data.Desc(), QStringLiteral("changed"));
    QCOMPARE(data.Name(), group.Name());
    // The add type has no profile choice and writes 0; other keys stay as loaded.
    QCOMPARE(data.ProfileId(), type == 0 ? 0 : group.ProfileId());
    QCOMPARE(data.AuthType(), group.AuthType());
    form.Reset();
    // Resetting loads an empty record. By the rule above, the edit type turns to showing only with
    // it, and the add type stays.
    QCOMPARE(int(form.FormType()), type == 0 ? 0 : 2);
}

void tst_UserApp::groupFormNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("tip");
    QTest::newRow("own name") << "night-shift" << "" << int(REASON_NONE) << QString();
    QTest::newRow("own name in another case") << "NIGHT-Shift" << "" << int(REASON_NONE) << QString();
    QTest::newRow("another group's name") << "administrators" << "" << int(REASON_DUPLICATE)
                                          << "This name has been used. Please enter another one.";
    QTest::newRow("another group's name in another case")
        << "ADMINISTRATORS" << "" << int(REASON_DUPLICATE) << "This name has been used. Please enter another one.";
    QTest::newRow("empty") << "" << "" << int(REASON_BLANK) << "No group name was entered.";
    QTest::newRow("inner blank") << "day shift" << "" << int(REASON_NONE) << QString();
    QTest::newRow("leading blank") << " day" << "" << int(REASON_FORMAT) << "Invalid format.";
    QTest::newRow("trailing blank") << "day " << "" << int(REASON_FORMAT) << "Invalid format.";
    QTest::newRow("forbidden character") << "day/night" << "" << int(REASON_FORMAT) << "Invalid format.";
    QTest::newRow("64 characters") << QString(64, QLatin1Char('n')) << QString(64, QLatin1Char('d'))
                                   << int(REASON_NONE) << QString();
    // One character over the limit. The reason -1 means that the name is not checked in this row,
    // only that the long description does not get through.
    QTest::newRow("description of 65") << "day" << QString(65, QLatin1Char('d')) << -1 << QString();
}

void tst_UserApp::groupFormNames()
{
    QFETCH(QString, name);
    QFETCH(QString, desc);
    QFETCH(int, reason);
    QFETCH(QString, tip);
    Feed(Reply(Five(), Groups()));
    FeedStorageGroups({"administrators", "night-shift", "users"});
    GroupInfoForm form(m_controller, GROUP_INFO_FORM_EDIT, m_host);
    // The form is loaded with night-shift, so that name in any case is the group's own and may be
    // kept although it is in the list of names in use.
    form.FromData(GroupData(GroupRecord(2, "night-shift", "", 2, "user", 2)));
    form.GetNameEdit()->setText(name);
    // A description longer than the limit is refused by the field (the text is cut or flagged).
    form.GetDescEdit()->BorvLineEdit::setText(desc);
    const bool valid = form.Validate();
    if (reason < 0) {
        // Either the form refuses, or the field has already cut the text to the limit. Both keep a
        // description that is too long from being sent.
        QVERIFY(!valid || form.GetDescEdit()->text().size() <= GroupInfoForm::kMaxLength);
        return;
    }
    QCOMPARE(int(form.GetNameEdit()->GetInvalidReason()), reason);
    // The form as a whole is valid exactly when the name is, since the descriptions of these rows
    // are within the limit.
    QCOMPARE(valid, reason == REASON_NONE);
    if (!tip.isEmpty()) {
        QCOMPARE(form.GetNameEdit()->toolTip(), tip);
    }
    if (valid) {
        QCOMPARE(form.Data().Name(), name);
        QCOMPARE(form.GroupName(), name);
    }
}

void tst_UserApp::groupFormProfiles()
{
    Feed(ProfileReply(SixProfiles()));
    GroupInfoForm form(m_controller, GROUP_INFO_FORM_EDIT, m_host);
    form.FromData(GroupData(GroupRecord(4, "visitors", "", -2, "", 2)));
    BorvComboBox *box = form.GetProfileBox();
    // "None", a separator and six profiles make 8. The profile with id k therefore stands at index
    // k + 1: Lobby, id 4, is at 5.
    QCOMPARE(box->count(), 8);
    QCOMPARE(box->itemText(0), QStringLiteral("None"));
    QVERIFY(box->IsSeparator(1));
    QCOMPARE(box->itemText(2), QStringLiteral("All-Object Manager (Manager)"));
    QCOMPARE(box->itemText(3), QStringLiteral("All-Object Spectator (Spectator)"));
    QCOMPARE(box->itemText(5), QStringLiteral("Lobby (Manager)"));
    // The record's profile id is -2, which selects "None".
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(form.ProfileId(), -2);
    QVERIFY(box->isEnabled());
    // A record whose profile the list does not hold selects nothing, and keeps no profile out
    // of it: the choice reads 0, not "None".
    form.FromData(GroupData(GroupRecord(2, "night-shift", "", 99, "gone", 1)));
    // Index -1 and not 0: choosing "None" here would look as if the group had no profile, and a
    // save would take the unknown one away.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(form.ProfileId(), 0);
    // Another record selects its own profile.
    form.FromData(GroupData(GroupRecord(2, "night-shift", "", 4, "Lobby", 1)));
    QCOMPARE(form.ProfileId(), 4);
    // Loading another record resets what counts as unchanged, so the new choice is clean.
    QVERIFY(!form.IsDirty());
    // Looked up by profile id, because the index also counts "None" and the separator.
    box->setCurrentIndex(box->findData(3));
    QVERIFY(form.IsDirty());
    QCOMPARE(form.Data().ProfileId(), 3);
    form.Revert();
    QCOMPARE(form.ProfileId(), 4);
}

// ---- User row delegate ---------------------------------------------------------------------

void tst_UserApp::rowAnnotations_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("valueColour");
    const int primary = SKIN_GENERAL::PRIMARY_TEXT_COLOR;
    const int grey = SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR;
    QTest::newRow("normal: no annotation") << 1 << QString() << QString() << primary << primary;
    QTest::newRow("disabled") << 2 << QString() << "Disabled" << grey << grey;
    QTest::newRow("expired") << 3 << QString() << "Expired" << int(SKIN_GENERAL::ABNORMAL_ORANGE_COLOR) << grey;
    QTest::newRow("expiry date ahead") << 4 << "2024/05/01" << "Expires on  2024/05/01"
                                       << int(SKIN_GENERAL::STATUS_TEXT_GREEN_COLOR) << primary;
    // Status 0 is the sign for a record without the member, which the test removes below.
    QTest::newRow("record without status") << 0 << QString() << "--" << primary << primary;
}

void tst_UserApp::rowAnnotations()
{
    QFETCH(int, status);
    QFETCH(QString, date);
    QFETCH(QString, text);
    QFETCH(int, colour);
    QFETCH(int, valueColour);
    QVariantMap record = UserRecord(1, "admin", 1, status);
    if (status == 0) {
        record.remove(QStringLiteral("status"));
    }
    // Set in all rows, empty where no date applies, as a record may carry an empty date. It has to
    // be ignored for the other statuses.
    record.insert(QStringLiteral("expiredDate"), date);
    const UserData user(record);
    QCOMPARE(UserListDelegate::AnnotationText(user), text);
    QCOMPARE(UserListDelegate::AnnotationColor(user), SkinColor(colour));
    QCOMPARE(UserListDelegate::ExpandedValueColor(user), SkinColor(valueColour));
    QCOMPARE(UserListDelegate::ClassText(1), QStringLiteral("Manager"));
    QCOMPARE(UserListDelegate::ClassText(2), QStringLiteral("Spectator"));
    // An unknown class gives an empty text here and not "--".
    QCOMPARE(UserListDelegate::ClassText(0), QString());
    // A disabled or expired account without photo shows the disabled picture.
    const QPixmap expected = UserController::DefaultAccountPhoto(status, false);
    UserListDelegate delegate(m_controller, nullptr);
    QCOMPARE(delegate.RowPhoto(user).toImage(), expected.toImage());
    // The photo differs from that of a normal account for status 2 and 3 only. This makes sure
    // that the two default pictures are really two.
    QCOMPARE(delegate.RowPhoto(user).toImage() == UserController::DefaultAccountPhoto(1, false).toImage(),
             status != 2 && status != 3);
}

void tst_UserApp::rowExpandedValues_data()
{
    QTest::addColumn<QString>("fullname");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("profileId");
    QTest::addColumn<QString>("profileName");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("system default language") << "Ann Lee" << "def" << 7 << "Gate desk"
                                             << QStringList{"Ann Lee", "System default", "Gate desk"};
    QTest::newRow("a known language") << "Ann Lee" << "enu" << 7 << "Gate desk"
                                      << QStringList{"Ann Lee", "English", "Gate desk"};
    QTest::newRow("an unknown language, no full name") << "" << "xx" << 7 << "Gate desk"
                                                       << QStringList{"--", "--", "Gate desk"};
    // The record says "admin", but profile id 1 is a built-in and its translated name is shown
    // instead.
    QTest::newRow("a built-in profile takes its translated name")
        << "Ann Lee" << "deu" << 1 << "admin" << QStringList{"Ann Lee", "Deutsch", "All-Object Manager"};
}

void tst_UserApp::rowExpandedValues()
{
    QFETCH(QString, fullname);
    QFETCH(QString, lang);
    QFETCH(int, profileId);
    QFETCH(QString, profileName);
    QFETCH(QStringList, values);
    QVariantMap record = UserRecord(1, "ann", 2, 1, fullname);
    record.insert(QStringLiteral("lang"), lang);
    record.insert(QStringLiteral("privProfileId"), profileId);
    record.insert(QStringLiteral("privProfileName"), profileName);
    QCOMPARE(UserListDelegate::ExpandedKeys(),
             (QStringList{"Description", "Display language", "Privilege profile"}));
    QCOMPARE(UserListDelegate::ExpandedValues(UserData(record)), values);
}

void tst_UserApp::rowHeightsAndExpansion()
{
    // The collapsed card is 68 high. Expanded it is 68 + 4 + 3 * 28 + 4 = 160.
    QCOMPARE(UserListDelegate::CollapsedHeight(), 68);
    // The card's height, then a top padding, three lines of 28 and a bottom padding of 4 each.
    QCOMPARE(UserListDelegate::ExpandedHeight(), 160);
    Feed(Reply(Five(), Groups()));
    // The rows need a laid out view before visualRect below can give their real height.
    m_users->show();
    UserListDelegate *delegate = m_users->GetDelegate();
    QAbstractItemModel *page = m_users->GetPageProxy();
    QVERIFY(page->rowCount() >= 3);
    const QModelIndex second = page->index(1, 0);
    const int id = UserData(second.data(UserController::ROLE_RECORD)).Id();
    QVERIFY(delegate->IsShowExpListBtn(second));
    QCOMPARE(delegate->sizeHint(QStyleOptionViewItem(), second).height(), 68);
    m_users->SlotExpand(second);
    // The index is fetched again after the change and not reused, since an index is only good
    // until the model moves.
    QCOMPARE(delegate->sizeHint(QStyleOptionViewItem(), page->index(1, 0)).height(), 160);
    // The view has to follow: a size hint that grew without a new layout would leave the row at 68
    // and cut the lines off.
    QCOMPARE(m_users->GetListView()->visualRect(page->index(1, 0)).height(), 160);
    // The rows come back in another order: the account stays expanded, keyed by its id.
    m_users->SlotSortOrder(1);
    int row = -1;
    for (int r = 0; r < page->rowCount(); ++r) {
        row = UserData(page->index(r, 0).data(UserController::ROLE_RECORD)).Id() == id ? r : row;
    }
    // Five accounts in reverse order put the second one fourth, at row 3. Had it stayed at row 1,
    // an expansion kept by row number would pass as well.
    QVERIFY(row >= 0 && row != 1);
    QVERIFY(delegate->IsShowExpList(page->index(row, 0)));
    Feed(Reply(Five(), Groups()));
    QVERIFY(delegate->ExpandedIds().contains(id));
    // After the reload the set holds the one id still, so the expansion survives without being
    // entered twice.
    QCOMPARE(delegate->ExpandedIds().size(), 1);
    delegate->ToggleExpanded(page->index(row, 0));
    QVERIFY(!delegate->IsShowExpList(page->index(row, 0)));
    delegate->SetExpanded(page->index(0, 0), true);
    // Set twice on purpose: the second call adds nothing, so a single reset below is enough to
    // empty the set.
    delegate->SetExpanded(page->index(0, 0), true);
    QCOMPARE(delegate->ExpandedIds().size(), 1);
    delegate->SetExpanded(page->index(0, 0), false);
    QVERIFY(delegate->ExpandedIds().isEmpty());
    // Painting a row records the name as the title's tooltip, even when it fits.
    m_users->GetListView()->grab();
    QVERIFY(delegate->GetTooltipEntryCount() > 0);
}

void tst_UserApp::rowPhotoFit_data()
{
    // The photo is scaled to fit inside the rectangle and centred: 80 x 60 shrinks by 0.8 to 64 x
    // 48 and leaves 16 pixels of height, 8 above, so y goes from 2 to 10. 300 x 400 becomes 48 x
    // 64, with 8 pixels at the left, so x goes from 10 to 18.
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRect>("drawn");
    QTest::newRow("4:3 in a square: bands above and below") << QRect(10, 2, 64, 64) << QSize(80, 60)
                                                            << QRect(10, 10, 64, 48);
    QTest::newRow("3:4 in a square: bands left and right") << QRect(10, 2, 64, 64) << QSize(300, 400)
                                                           << QRect(18, 2, 48, 64);
    QTest::newRow("a smaller square grows") << QRect(0, 0, 64, 64) << QSize(16, 16) << QRect(0, 0, 64, 64);
    // 200 x 50 becomes 64 x 16, and (64 - 16) / 2 = 24 is the top.
    QTest::newRow("a wide photo") << QRect(0, 0, 64, 64) << QSize(200, 50) << QRect(0, 24, 64, 16);
}

void tst_UserApp::rowPhotoFit()
{
    QFETCH(QRect, rect);
    QFETCH(QSize, photo);
    QFETCH(QRect, drawn);
    QCOMPARE(UserListDelegate::FitRect(rect, photo), drawn);
}

namespace {

// The row painter with its icon hook reachable, to paint one photo alone.
class IconPainter : public UserListDelegate
{
public:
    using UserListDelegate::DrawIcon;
    using UserListDelegate::UserListDelegate;
};

}  // namespace

void tst_UserApp::rowPhotoDrawnInIconRect()
{
    QVariantMap record = UserRecord(1, "admin", 1, 1);
    record.insert(QStringLiteral("photoName"), QStringLiteral("admin.png"));
    record.insert(QStringLiteral("photoTmstmp"), 7);
    // A square photo in the card's 4:3 icon area.
    QPixmap photo(60, 60);
    photo.fill(Qt::red);
    // Put into the cache under the name and time stamp of the record above, so the delegate finds
    // it there and asks no server for it.
    m_controller->PhotoManager()->CachePicture(QStringLiteral("admin.png"), 7, photo);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(record, UserController::ROLE_RECORD);
    model.appendRow(item);
    BorvListView view;
    view.setModel(&model);
    auto *delegate = new IconPainter(m_controller, &view);
    view.SetItemDelegate(delegate);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 600, UserListDelegate::CollapsedHeight());
    const QModelIndex index = model.index(0, 0);
    const QPixmap cached = delegate->RowPhoto(UserData(record));
    // The cached picture keeps its square shape; the fitting is done by the rectangle and not by
    // distorting the photo.
    QCOMPARE(cached.width(), cached.height());
    // The qualified call gives the kit's own rectangle, the full icon area, without the override
    // that narrows it to the photo.
    const QRect base = delegate->BorvListDelegate::GetIconRect(option, index);
    const QRect icon = delegate->GetIconRect(option, index);
    // Bands left and right.
    QCOMPARE(icon.height(), base.height());
    QVERIFY(icon.width() < base.width());
    QCOMPARE(icon.center().x(), base.center().x());
    QImage image(600, UserListDelegate::CollapsedHeight(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        // Gets the wide base rectangle on purpose: the hook has to do the fitting itself, or the
        // square photo would be stretched to 4:3.
        delegate->DrawIcon(&painter, base, index);
    }
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grows a rectangle around everything painted. The half-transparent edge pixels that
            // smoothing may leave do not count, so the result can be compared exactly.
            if (qAlpha(image.pixel(x, y)) > 128) {
                drawn = drawn.united(QRect(x, y, 1, 1));
            }
        }
    }
    QCOMPARE(drawn, icon);
}

// ---- Delete confirmations ------------------------------------------------------------------

void tst_UserApp::deleteBoxNames_data()
{
    QTest::addColumn<QString>("kind");
    // name, authType, isDefault per record
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("authTypes");
    QTest::addColumn<QList<bool>>("defaults");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("storage");
    // Upper-case letters come before lower-case ones by character code, so "Bob" leads. The
    // storage names keep the order in which the users were given and leave the directory account
    // out.
    QTest::newRow("users: by character code, directory accounts kept")
        << "users" << QStringList{"carol", "Bob", "corp\\alice", "alice"} << QList<int>{1, 1, 2, 1}
        << QList<bool>{false, false, false, false} << "Bob,alice,carol,corp\\alice"
        << QStringList{"carol", "Bob", "alice"};
    // No account can be deleted on the storage server, so that choice is disabled further down.
    QTest::newRow("users: directory accounts only") << "users" << QStringList{"corp\\alice", "ldap-carla"}
                                                    << QList<int>{2, 3} << QList<bool>{false, false}
                                                    << "corp\\alice,ldap-carla" << QStringList();
    QTest::newRow("groups: local ones") << "groups" << QStringList{"night-shift", "CORP\\viewers", "day"}
                                        << QList<int>{1, 2, 1} << QList<bool>{false, false, false}
                                        << "CORP\\viewers,day,night-shift" << QStringList{"night-shift", "day"};
    // One default group among the selected keeps all of them on the storage server, night-shift
    // included, and not just itself.
    QTest::newRow("groups: a default group keeps all") << "groups" << QStringList{"night-shift", "administrators"}
                                                       << QList<int>{1, 1} << QList<bool>{false, true}
                                                       << "administrators,night-shift" << QStringList();
}

void tst_UserApp::deleteBoxNames()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, authTypes);
    QFETCH(QList<bool>, defaults);
    QFETCH(QString, label);
    QFETCH(QStringList, storage);
    PrivilegeDeleteMsgBox *box = nullptr;
    if (kind == QLatin1String("users")) {
        QList<UserData> users;
        for (int i = 0; i < names.size(); ++i) {
            QVariantMap record = UserRecord(i + 1, names[i], 2, 1);
            record.insert(QStringLiteral("authType"), authTypes[i]);
            // The defaults column is not written for users; it is there because both kinds share
            // the table.
            users.append(UserData(record));
        }
        box = new UserDeleteMsgBox(m_controller, users);
    } else {
        QList<GroupData> groups;
        for (int i = 0; i < names.size(); ++i) {
            QVariantMap record = GroupRecord(i + 1, names[i], QString(), 2, "user", 2, authTypes[i]);
            record.insert(QStringLiteral("isDefault"), defaults[i]);
            groups.append(GroupData(record));
        }
        box = new GroupDeleteMsgBox(m_controller, groups);
    }
    // The box deletes itself once closed, which is awaited at the end.
    QPointer<PrivilegeDeleteMsgBox> alive(box);
    QCOMPARE(box->Names(), names);
    QCOMPARE(box->StorageNames(), storage);
    QCOMPARE(box->NamesText(), label);
    QCOMPARE(box->GetNameLabel()->GetCompleteText(), label);
    // Deleting from the recording server alone is the choice made beforehand, the one with the
    // smaller effect.
    QVERIFY(box->GetLocalButton()->isChecked());
    QCOMPARE(box->GetStorageButton()->isEnabled(), !storage.isEmpty());
    QCOMPARE(box->GetNameLabel()->isEnabled(), !storage.isEmpty());
    // The confirmation is for deleting on the storage server and stays out of sight until that is
    // chosen.
    QVERIFY(box->GetConfirmBox()->isHidden());
    box->close();
    QTRY_VERIFY(alive.isNull());
}

void tst_UserApp::usersByIds_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("in the asked order") << QList<int>{3, 1, 5};
    QTest::newRow("unknown ids among known") << QList<int>{9, 2, -1, 0};
    // An id asked for twice comes twice, so the answer is as long as the question and the
    // positions match.
    QTest::newRow("an id twice") << QList<int>{4, 2, 4};
    QTest::newRow("none") << QList<int>{};
}

// The users of many ids at once are those of one id at a time.
void tst_UserApp::usersByIds()
{
    QFETCH(QList<int>, ids);
    Feed(Reply(Five(), Groups()));
    const QList<UserData> users = m_controller->GetUsersByIds(ids);
    QCOMPARE(users.size(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        // The single lookup is the yardstick: fetching many at once is a faster way to the same
        // records.
        QCOMPARE(users.at(i).Data(), m_controller->GetUserById(ids.at(i)).Data());
        const bool known = ids.at(i) >= 1 && ids.at(i) <= 5;
        if (known) {
            QCOMPARE(users.at(i).Id(), ids.at(i));
        } else {
            // An unknown id leaves an empty record in its place. Dropping it would move all later
            // accounts against the ids asked for.
            QVERIFY(users.at(i).Data().isEmpty());
        }
    }
}

void tst_UserApp::deleteBoxSends_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("storage");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("users, recording server") << "users" << false << false;
    QTest::newRow("users, storage server") << "users" << true << false;
    QTest::newRow("users, cancel") << "users" << false << true;
    QTest::newRow("groups, recording server") << "groups" << false << false;
    QTest::newRow("groups, storage server") << "groups" << true << false;
    QTest::newRow("groups, cancel") << "groups" << true << true;
}

void tst_UserApp::deleteBoxSends()
{
    QFETCH(QString, kind);
    QFETCH(bool, storage);
    QFETCH(bool, cancel);
    Feed(Reply(Five(), Groups()));
    const bool users = kind == QLatin1String("users");
    PrivilegeDeleteMsgBox *box = nullptr;
    QSignalSpy *done = nullptr;
    if (users) {
        // A local account and a directory one together, so the storage server still has one name
        // to delete.
        auto *userBox = new UserDeleteMsgBox(m_controller, {m_controller->GetUserById(1), m_controller->GetUserById(4)});
        // The two boxes have different signals, so the spy is made in the branches and kept by
        // pointer. It is deleted by hand on both ways out.
        done = new QSignalSpy(userBox, &UserDeleteMsgBox::SigDeleteUserDone);
        // A failed home-folder check counts as home folders on.
        userBox->HomeStatusCallback(false, Json::Value(), Json::Value(), {});
        box = userBox;
    } else {
        auto *groupBox = new GroupDeleteMsgBox(m_controller, {m_controller->GetGroupById(2)});
        done = new QSignalSpy(groupBox, &GroupDeleteMsgBox::SigDeleteGroupDone);
        box = groupBox;
    }
    QPointer<PrivilegeDeleteMsgBox> alive(box);
    box->show();
    // Set up only now, so that nothing sent while the box was being made is counted.
    QSignalSpy started(m_controller, &UserController::SigLoadStarted);
    // Another window's deletion ending is not this box's answer.
    emit m_controller->SigDeleteUsersDone(true, Json::Value());
    emit m_controller->SigDeleteGroupsDone(true, Json::Value());
    QVERIFY(alive);
    QCOMPARE(done->count(), 0);
    if (storage) {
        box->GetStorageButton()->click();
        QCOMPARE(box->GetConfirmBox()->isVisible(), users);
        // For users OK waits for the confirmation to be ticked, because their home folders may go
        // as well. For groups it is available at once.
        QCOMPARE(box->GetButton(BOTTOM_BTN_OK)->isEnabled(), !users);
        if (users) {
            box->GetConfirmBox()->click();
        }
    }
    const UserController::USERAPP_OPERATION op = users ? UserController::UO_DELETE_USER : UserController::UO_DELETE_GROUP;
    if (cancel) {
        box->GetButton(BOTTOM_BTN_CANCEL)->click();
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(started.count(), 0);
        // No request was left pending by the cancelled box, so a later deletion starts from a
        // clean state.
        QCOMPARE(m_controller->GetPendingReqId(op), 0);
        delete done;
        return;
    }
    box->GetButton(BOTTOM_BTN_OK)->click();
    // Hidden but still alive: the box has to stay until the answer arrives, in order to pass it
    // on.
    QVERIFY(box->isHidden());
    QCOMPARE(started.count(), 1);
    if (users) {
        // The deletion fails here, and the box still has to report and close. A box that waited
        // for a success would stay hidden for good.
        emit m_controller->SigDeleteUsersDone(false, Json::Value());
    } else {
        emit m_controller->SigDeleteGroupsDone(false, Json::Value());
    }
    QCOMPARE(done->count(), 1);
    QCOMPARE(done->first().first().toBool(), false);
    QTRY_VERIFY(alive.isNull());
    delete done;
}

void tst_UserApp::wizardRoutes_data()
{
    QTest::addColumn<bool>("newProfile");
    QTest::addColumn<int>("pagesAfterProfile");
    QTest::newRow("an existing profile: the view page finishes") << false << 1;
    // The page for the profile's name plus one per section. The number is computed because the
    // list of sections depends on what the client shows.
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
    // NextId() gives -1 at the end. The limit of 20 keeps a route that runs in a circle from
    // hanging the test.
    while (id != -1 && walked < 20) {
        // Pages are made on demand, so each is created before it is looked up, as the wizard does
        // on its way forward.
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
    wizard->CreatePage(GroupAddWizard::PAGE_PROFILE_SELECT);
    // The first page exists from the start and leads on to the profile choice.
    QCOMPARE(wizard->GetPage(GroupAddWizard::PAGE_GROUP_INFO)->NextId(), 1);
    delete wizard;
}

void tst_UserApp::advancedReader_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("type");
    QTest::newRow("0") << R"({"privUnionType": 0})" << 0;
    QTest::newRow("1") << R"({"privUnionType": 1})" << 1;
    // A missing member, a text and a reply that is not an object all read as 0, the default. A
    // number outside the known values reads as -1, so that it is not mistaken for a setting.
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
    QCOMPARE(VTRYJson::Parse(reply.toStdString(), data), 0);
    QCOMPARE(UserAdvancedWidget::ReadUnionType(data), type);
}

// ---- Operation table and counters ----------------------------------------------------------

void tst_UserApp::operationTable_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("signal");
    // The table the controller is expected to hold, written out a second time. The pointer is
    // compared here, where its type is known, and only the names travel on to the test as text.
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
    // One row per operation. A new operation fails here until it is given its row, which keeps the
    // table from falling behind.
    QCOMPARE(int(sizeof(rows) / sizeof(rows[0])), int(UserController::UO_COUNT));
    for (const auto &row : rows) {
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
    // The "2" in front of the signature is the code that the SIGNAL() macro puts there. A spy on a
    // misspelt signal is invalid and would simply count 0, so this is checked first.
    QVERIFY(spy.isValid());
    (m_controller->*UserController::m_UoArray[op].doneSignal)(true, Json::Value());
    QCOMPARE(spy.count(), 1);
    // Emitting the signal by hand starts no request, so nothing may be recorded as pending.
    QCOMPARE(m_controller->GetPendingReqId(UserController::USERAPP_OPERATION(op)), 0);
}

void tst_UserApp::categoryCounters_data()
{
    QTest::addColumn<QString>("catogInfo");
    QTest::addColumn<QString>("counts");
    QTest::newRow("privileges only") << R"({"managerCnt": 3, "spectatorCnt": 5})" << "8,3,5 0,0,0";
    // The status group adds up in pairs: 4 + 1 = 5 normal, 2 + 3 = 5 disabled, 10 in all. The
    // class group has a total of its own, 1 + 2 = 3; the two need not agree.
    QTest::newRow("every member") << R"({"managerCnt": 1, "spectatorCnt": 2, "normalCnt": 4, "unexpiredCnt": 1,
        "disabledCnt": 2, "expiredCnt": 3})" << "3,1,2 10,5,5";
    // A text, a fraction and null are read as 0 rather than converted, so one bad member does not
    // spoil the others: the expired 2 still counts under disabled.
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
    for (const QVector<int> &layer : got) {
        QStringList numbers;
        for (int n : layer) {
            numbers.append(QString::number(n));
        }
        // The groups are written as "all,first,second" with a blank between them, which keeps the
        // expected values readable in the table.
        text.append(numbers.join(QLatin1Char(',')));
    }
    QCOMPARE(text.join(QLatin1Char(' ')), counts);
}

// ---- Profile list models -------------------------------------------------------------------

void tst_UserApp::profileModels_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("ids");
    // Names fold case: lobby and Lobby tie and fall back to the id; the empty name sorts first.
    QTest::newRow("name, ascending") << 0 << 0 << QList<int>{5, 1, 2, 6, 3, 4};
    // Ascending runs "", All-Object Manager, All-Object Spectator, Alpha, lobby, Lobby: the
    // built-ins are sorted by the names shown and not by "admin" and "user". Descending turns all
    // of it round, the tie included.
    QTest::newRow("name, descending") << 0 << 1 << QList<int>{4, 3, 6, 2, 1, 5};
    // Managers first, each class by name.
    QTest::newRow("type, ascending") << 1 << 0 << QList<int>{1, 6, 4, 5, 2, 3};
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
    // A second load replaces the rows of the first.
    columns.Load();
    QCOMPARE(columns.rowCount(), 6);
    QCOMPARE(columns.columnCount(), 4);
    QCOMPARE(columns.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Number of Users"));
    // Cells: raw value, display text ("--" for an empty text), the record in every cell.
    QCOMPARE(columns.index(0, 0).data().toString(), QStringLiteral("All-Object Manager"));
    QCOMPARE(columns.index(0, 1).data().toString(), QStringLiteral("Manager"));
    QCOMPARE(columns.index(1, 1).data().toString(), QStringLiteral("Spectator"));
    // The raw role keeps the number as a number. As text, 12 would sort before 3.
    QCOMPARE(columns.index(1, 2).data(Qt::UserRole), QVariant(12));
    QCOMPARE(columns.index(2, 3).data().toString(), QStringLiteral("--"));
    QCOMPARE(columns.index(2, 3).data(Qt::UserRole).toString(), QString());
    QCOMPARE(columns.index(4, 0).data().toString(), QStringLiteral("--"));
    // Profile 6 sent its count as the text "7", which is not taken for a number and shows as 0.
    QCOMPARE(columns.index(5, 2).data(), QVariant(0));
    QCOMPARE(columns.index(3, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(ProfileData(columns.index(3, 2).data(ProfileExpandColumnModel::ROLE_RECORD)).Id(), 4);

    ProfileProxyModel proxy(nullptr);
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(&columns);
    // No key is set yet, so the source order shows through.
    QCOMPARE(ShownIds(&proxy), (QList<int>{1, 2, 3, 4, 5, 6}));
    proxy.SetSortKey(PRIVILEGE_PROFILE_SORT_KEY(key));
    proxy.SetSortOrder(Qt::SortOrder(order));
    QCOMPARE(ShownIds(&proxy), ids);
    // Rows loaded anew take their places at once.
    columns.Load();
    QCOMPARE(ShownIds(&proxy), ids);

    QStandardItemModel empty;
    // Changing the source does nothing visible by itself; the load that follows empties the rows,
    // and the headers stay.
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
    QTest::newRow("-- is an empty name or description") << "--" << QList<int>{3, 5, 6};
    // Found in the counts 12 and 2. The ids are not searched, nor is any other number of the
    // record.
    QTest::newRow("a digit of the user count") << "2" << QList<int>{2, 5};
    // All three managers by their type text; profile 4 and 6 have nothing like it in their names.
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
    QTest::addColumn<QList<int>>("select");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("del");
    // Editing needs exactly one profile and takes a built-in too. Deleting takes any number above
    // 0, but a single built-in among them turns it off.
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
    // Made on the stack although it has a parent: it is destroyed at the end of the function,
    // before cleanup() deletes the host, and takes itself off the host's children.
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
    // Both sides are sorted as text, since the order in which a selection lists its rows says
    // nothing.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(got, expected);

    // The sort menu ticks one entry per group; a click on the ticked entry keeps it.
    tab.GetSortKeyTicks()[1]->click();
    tab.GetSortKeyTicks()[1]->click();
    QCOMPARE(tab.GetProxy()->SortKey(), PRIVILEGE_PROFILE_SORT_TYPE);
    QVERIFY(tab.GetSortKeyTicks()[1]->isChecked());
    QVERIFY(!tab.GetSortKeyTicks()[2]->isChecked());
    tab.GetSortOrderTicks()[1]->click();
    QCOMPARE(tab.GetProxy()->SortOrder(), Qt::DescendingOrder);
    QVERIFY(!tab.GetSortOrderTicks()[0]->isChecked());
    Feed(ProfileReply(SixProfiles()));
    // By type descending, profile 3 (lobby) is the first row, and the load selects the first row
    // of the order in force.
    QCOMPARE(tab.SelectedProfileIds(), QStringList{QStringLiteral("3")});

    // A keyword that matches nothing shows the hint and leaves only Add.
    tab.GetFilter()->setText(QStringLiteral("zzz"));
    QCOMPARE(tab.GetStack()->currentIndex(), 1);
    QCOMPARE(tab.GetHint()->GetText(), QStringLiteral("No privilege profiles were found."));
    QVERIFY(!tab.GetEditButton()->isEnabled());
    QVERIFY(!tab.GetDeleteButton()->isEnabled());
    tab.GetFilter()->clear();
    QCOMPARE(tab.GetStack()->currentIndex(), 0);
    // With the keyword gone a row is selected again, so Edit comes back without a click.
    QVERIFY(tab.GetEditButton()->isEnabled());
    QCOMPARE(tab.GetHelpIndex().isEmpty(), false);

    // The page bar's refresh reloads the whole app through the controller.
    QSignalSpy started(m_controller, &UserController::SigLoadStarted);
    tab.SlotPageBtnClicked(PAGEBAR_BTN_REFRESH);
    QCOMPARE(started.count(), 1);

    // A failed deletion unmasks the app and says so.
    QSignalSpy unmask(&tab, &ProfileListWidget::SigUnmask);
    const int boxes = MsgBoxCount();
    // A success is the common case and brings no unmasking here; the count of 0 shows that only
    // the failure below does.
    emit m_controller->SigDeleteProfilesDone(true, Json::Value());
    QCOMPARE(unmask.count(), 0);
    emit m_controller->SigDeleteProfilesDone(false, Json::Value());
    QCOMPARE(unmask.count(), 1);
    // The box is opened a little later than the signal, so the number is awaited and not read at
    // once.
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
    // Used up by the load that fulfilled it, so the next load goes back to selecting the first
    // row.
    QCOMPARE(tab.PendingProfileId(), 0);
    Feed(ProfileReply(SixProfiles()));
    QCOMPARE(tab.SelectedProfileIds(), QStringList{QStringLiteral("1")});
    // A profile the list does not hold changes nothing and is not remembered.
    tab.SetSelectProfile(42);
    QCOMPARE(tab.SelectedProfileIds(), QStringList{QStringLiteral("1")});
    // Once the list is loaded, a profile it lacks is not waited for, or a later load would jump to
    // it unexpectedly.
    QCOMPARE(tab.PendingProfileId(), 0);
    // One hidden by the keyword is not found.
    tab.GetFilter()->setText(QStringLiteral("alpha"));
    // The search goes through the rows shown and not through all profiles, so a hidden one reports
    // false and the caller learns that nothing was selected.
    QVERIFY(!tab.SelectProfileById(4));
    QVERIFY(tab.SelectProfileById(6));
}

// ---- Profile editor ------------------------------------------------------------------------

void tst_UserApp::profileEditor()
{
    // Puts the fixture's servers and cameras back to their initial state, which the section forms
    // read when they are filled.
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    QVERIFY(sections.contains(Privilege::SECTION_SERVER));

    // A built-in profile: its name and class are fixed, its description is not.
    QPointer<ProfileEditor> builtIn = new ProfileEditor(m_controller);
    // Asking for the forms makes all of them, one for each section, including those whose tabs
    // were never opened.
    QCOMPARE(builtIn->GetForms().size(), sections.size());
    builtIn->SetProfile(m_controller->GetProfileById(1));
    QCOMPARE(builtIn->GetNameEdit()->text(), QStringLiteral("All-Object Manager"));
    QVERIFY(!builtIn->GetNameEdit()->isEnabled());
    QVERIFY(!builtIn->GetTypeBox()->isEnabled());
    QVERIFY(builtIn->GetDescEdit()->isEnabled());
    QVERIFY(!builtIn->IsDirty());
    builtIn->GetDescEdit()->setText(QStringLiteral("changed"));
    QVERIFY(builtIn->IsDirty());
    builtIn->SlotSave();
    // From here the editor waits for an answer. The test gives it by emitting the controller's
    // signal, since there is no server.
    QVERIFY(builtIn->IsSaving());
    QCOMPARE(ProfileData(builtIn->GetProfile()).Desc(), QStringLiteral("changed"));
    emit m_controller->SigEditProfileDone(true, Json::Value());
    QVERIFY(!builtIn->IsSaving());
    // After a success the saved values become the new starting point, so the same text no longer
    // counts as a change.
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
    // Profile 2 is called "user" in its record, but the user sees "All-Object Spectator". The
    // duplicate check has to work on the name that is shown.
    editor->SlotSave();
    QVERIFY(!editor->IsSaving());
    QVERIFY(!editor->GetNameEdit()->IsLegal());
    editor->GetNameEdit()->setText(QStringLiteral("GATE DESK"));
    editor->GetNameEdit()->Validate();
    QVERIFY(editor->GetNameEdit()->IsLegal());

    // The class switch reaches every form; back to the loaded class the window is clean.
    editor->GetNameEdit()->setText(QStringLiteral("Gate desk"));
    // Selects by the class stored with the entry, 1 for manager, and not by its position.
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
    // Now from another form and in the other direction, so the sharing does not depend on the
    // camera form being the sender.
    editor->GetForms().last()->SlotFormMode(FORM_MODE_EDIT);
    for (PrivilegeEditForm *form : editor->GetForms()) {
        QCOMPARE(form->Mode(), FORM_MODE_EDIT);
    }

    // A failed save keeps the edits and says so; the leave question guards them.
    editor->GetDescEdit()->setText(QStringLiteral("Gate and dock"));
    editor->SlotSave();
    QVERIFY(editor->IsSaving());
    // Counted before the answer, as boxes of earlier steps may still be open.
    const int boxes = MsgBoxCount();
    emit m_controller->SigEditProfileDone(false, Json::Value());
    QVERIFY(!editor->IsSaving());
    QCOMPARE(editor->GetDescEdit()->text(), QStringLiteral("Gate and dock"));
    QVERIFY(editor->IsDirty());
    QTRY_COMPARE(MsgBoxCount(), boxes + 1);
    editor->SlotClose();
    // The second box is the question whether to leave. The editor stays open behind it until it is
    // answered.
    QTRY_COMPARE(MsgBoxCount(), boxes + 2);
    QVERIFY(!editor.isNull());
    // The sent record holds every shown section (the cameras with their "all cameras" rows).
    const ProfileData sent = editor->GetProfile();
    QVERIFY(sent.IsValid());
    // Two cameras and two "all cameras" rows. The camera on the withdrawn server 3 is among them,
    // although the form does not show it: hiding is not removing.
    QCOMPARE(sent.AuthData(Privilege::SECTION_CAMERA).size(), 4);
    delete editor.data();
}

// At their least size the profile editor and the Edit Privilege window show every column title
// of every section whole, for either class: a cut title carries its text as a tooltip, and
// "Manual L...", "Manual U..." and "Manual A..." cannot be told apart.
void tst_UserApp::profileEditorTitlesWhole()
{
    PrivilegeFixture::SetDefaults();
    // Every object section holds an "all" row on the granted server 5.
    Json::Value profiles = FullProfiles();
    // The fixture leaves these lists empty, and a section without objects shows no table. One
    // "all" row each is enough to bring the columns up.
    for (Json::Value &profile : profiles) {
        VTRYJson::Parse(R"([{"objId": 0, "type": 12, "groupId": 5, "authorize": true, "manualLock": true,
                             "manualUnlock": true, "manualAccess": true}])", profile["authDoorList"]);
        VTRYJson::Parse(R"([{"objId": 0, "type": 8, "groupId": 5, "access": true}])", profile["authIOList"]);
        VTRYJson::Parse(R"([{"objId": 0, "type": 17, "groupId": 5, "access": true}])", profile["authIPSpeakerList"]);
    }
    Feed(ProfileReply(profiles));
    // Collects every cut title before anything fails, so one run names all of them. The sections
    // seen are noted beside it to prove that there was something to look at.
    QStringList cut;
    QSet<int> shown;
    const auto check = [&](BorvBaseWindow *window, BorvLeftTabWidget *tabs, const QList<PrivilegeEditForm *> &forms) {
        for (PrivilegeEditForm *form : forms) {
            // The form is its tab's page, or sits in one.
            tabs->SwitchTab(qobject_cast<QStackedWidget *>(form->parentWidget()) ? form : form->parentWidget());
            QTRY_VERIFY(form->isVisible());
            QCoreApplication::processEvents();
            // A section without objects shows its empty text, no table.
            if (!form->GetHeader()->isVisible()) {
                continue;
            }
            shown << int(form->Section());
            // The header is painted before its tooltips are read, so that what it finds while
            // drawing, such as a title that did not fit, is known by then.
            form->GetHeader()->grab();
            const QAbstractItemModel *model = form->GetHeader()->model();
            for (int column = 0; column < model->columnCount(); ++column) {
                if (!model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty()) {
                    cut << QStringLiteral("%1: %2").arg(window->metaObject()->className(),
                                                        model->headerData(column, Qt::Horizontal).toString());
                }
            }
        }
    };
    QScopedPointer<ProfileEditor> editor(new ProfileEditor(m_controller));
    editor->SetProfile(m_controller->GetProfileById(7));
    editor->resize(editor->minimumSize());
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.data()));
    // Spectator and manager have different columns, so each class is measured.
    for (int type : {2, 1}) {
        editor->GetTypeBox()->SelectByData(type, -1);
        check(editor.data(), editor->GetTabs(), editor->GetForms());
    }
    QScopedPointer<UserProfileSelector> selector(new UserProfileSelector(m_controller));
    selector->resize(selector->minimumSize());
    selector->show();
    QVERIFY(QTest::qWaitForWindowExposed(selector.data()));
    // Profile 7 is a spectator and profile 1 a manager, which covers both classes in this window
    // too.
    for (int profile : {7, 1}) {
        selector->InitProfile(profile);
        check(selector.data(), selector->GetTabs(), selector->GetForms());
    }
    for (Privilege::SECTION section : {Privilege::SECTION_SERVER, Privilege::SECTION_CAMERA, Privilege::SECTION_IOMODULE,
                                       Privilege::SECTION_DOOR, Privilege::SECTION_IP_SPEAKER}) {
        // Without this, a section that never showed its table would pass for having no cut titles.
        QVERIFY2(shown.contains(section), qPrintable(QString::number(section)));
    }
    QCOMPARE(cut, QStringList());
}

// The profile wizard at its least size: every section page it walks through shows its column
// titles whole ("Digital Output", "Manual Unlock"), none cut to a tooltip.
void tst_UserApp::profileWizardTitlesWhole()
{
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    QPointer<ProfileAddWizard> wizard(new ProfileAddWizard(m_controller));
    // The least size is the hardest case: anything larger only gives the titles more room.
    wizard->resize(wizard->minimumSize());
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    auto *info = static_cast<CreateProfilePage *>(wizard->GetPage(0));
    QTRY_VERIFY(info->isVisible());
    // The first page lets nobody on without a name.
    info->GetNameEdit()->setText(QStringLiteral("Dock desk"));
    QStringList cut;
    QSet<int> shown;
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    // Page 0 is the information page, so the section pages run from 1 to the number of sections.
    for (int id = 1; id <= sections.size(); ++id) {
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        auto *page = static_cast<EditPrivilegeSectionPage *>(wizard->GetPage(id));
        QTRY_VERIFY2(page && page->isVisible(), qPrintable(QString::number(id)));
        QCoreApplication::processEvents();
        PrivilegeEditForm *form = page->GetForm();
        if (!form->GetHeader()->isVisible()) {
            continue;
        }
        shown << int(form->Section());
        form->GetHeader()->grab();
        const QAbstractItemModel *model = form->GetHeader()->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (!model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty()) {
                // Names the title with the width it got and that of the header, so a failure on
                // another font can be judged from the message.
                cut << QStringLiteral("%1 (%2 px of %3)")
                           .arg(model->headerData(column, Qt::Horizontal).toString())
                           .arg(form->GetHeader()->sectionSize(column))
                           .arg(form->GetHeader()->width());
            }
        }
    }
    QVERIFY2(shown.contains(Privilege::SECTION_CAMERA), qPrintable(QString::number(shown.size())));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    delete wizard.data();
}

// A refused name is drawn red, and only it: the valid description below keeps its own border
// and is covered by nothing red.
void tst_UserApp::profileEditorRefusalMarksOnlyField()
{
    // The look of the shipped style sheet, whose rules draw a refused field red.
    qApp->setStyleSheet(DpiUtils::LoadQssStyleSheet(QStringLiteral(":/css/BorvStyleSheet.css")));
    // Takes the style sheet off again on every way out, including a check that fails and returns
    // early. Otherwise all later tests would be laid out with it.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QVERIFY(!qApp->styleSheet().isEmpty());
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    QScopedPointer<ProfileEditor> editor(new ProfileEditor(m_controller));
    editor->SetProfile(m_controller->GetProfileById(7));
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.data()));
    BorvLineEdit *refused = editor->GetNameEdit();
    BorvLineEdit *valid = editor->GetDescEdit();
    // An empty name is refused, while the description below it stays valid.
    refused->setText(QString());
    editor->SlotSave();
    QVERIFY(!editor->IsSaving());
    QVERIFY(!refused->IsLegal());
    QVERIFY(valid->IsLegal());
    QCoreApplication::processEvents();
    // What the window's backing store holds (the fields paint there, their shadows drawn under
    // them), not a render of the window into a pixmap.
    editor->repaint();
    const QImage shot = editor->windowHandle()->screen()->grabWindow(editor->winId()).toImage();
    QVERIFY(!shot.isNull());
    // The picture is in device pixels and the widgets in logical ones. On a screen with scaling
    // the rectangles have to be multiplied to land on the same place.
    const qreal ratio = qreal(shot.width()) / editor->width();
    // Red pixels of the kit's refusal colour inside a field's rectangle (its border, or a note
    // over it).
    auto redIn = [&](const QWidget *field) {
        const QRect rect(field->mapTo(editor.data(), QPoint(0, 0)), field->size());
        int red = 0;
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 before scaling.
        for (int y = int(rect.top() * ratio); y < int((rect.bottom() + 1) * ratio); ++y) {
            for (int x = int(rect.left() * ratio); x < int((rect.right() + 1) * ratio); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                // A range and not one exact colour, because smoothing at the border mixes it with
                // the background.
                red += pixel.red() > 200 && pixel.green() < 130 && pixel.blue() < 130 ? 1 : 0;
            }
        }
        return red;
    };
    // The refused field has to show some red first. Without this the zero for the valid one could
    // simply mean that nothing was drawn red at all.
    QVERIFY(redIn(refused) > 0);
    QCOMPARE(redIn(valid), 0);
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
    // Emitted in the name of the server form, which is what a click on its switch for server 3
    // does. The camera form has to hear it and show that server's cameras.
    emit server->SigServerToggled(3, true);
    QVERIFY(ShownObjects(camera).contains(QStringLiteral("Gate")));
    QVERIFY(ShownObjects(camera).contains(QStringLiteral("Dock")));
    // The other server's switch works by itself: "Gate" stays while "Dock" goes.
    emit server->SigServerToggled(5, false);
    QVERIFY(ShownObjects(camera).contains(QStringLiteral("Gate")));
    QVERIFY(!ShownObjects(camera).contains(QStringLiteral("Dock")));
    // A form does not hear its own signal.
    emit camera->SigServerToggled(3, false);
    QVERIFY(ShownObjects(camera).contains(QStringLiteral("Gate")));
    delete editor;
}

void tst_UserApp::profileEditorManyCameras()
{
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    // Cameras of three servers listed by id, the "all cameras" rows last; the privileges obey
    // the camera rules, so the load changes none of them.
    const int groups[] = {5, 0, 3};
    // Derives a camera from its number. id % 3 picks the server, so camera 1 is on 0, 2 on 3 and 3
    // on 5, 30 cameras each. The other remainders mix the privileges.
    auto camera = [&groups](int id) {
        const bool live = id % 2 == 0;
        return QVariantMap{{"objId", id},
                           {"type", 0},
                           {"name", QStringLiteral("Cam %1").arg(id)},
                           {"groupId", groups[id % 3]},
                           {"status", 1 + id % 3},
                           {"liveview", live},
                           {"playback", id % 3 == 0},
                           {"lens", live && id % 4 == 0},
                           {"audio", live && id % 5 == 0},
                           {"digitalOut", live && id % 7 == 0}};
    };
    auto master = [](int group) {
        // The "all cameras" row of one server: objId 0 and type 2, with nothing granted.
        return QVariantMap{{"objId", 0},        {"type", 2},     {"groupId", group}, {"liveview", false},
                           {"playback", false}, {"lens", false}, {"audio", false},   {"digitalOut", false}};
    };
    QVariantList cameras;
    for (int id = 1; id <= 90; ++id) {
        cameras.append(camera(id));
    }
    for (int group : groups) {
        cameras.append(master(group));
    }
    // What the editor holds and sends: by server, the master first, the cameras in their order.
    QVariantList expected;
    // The servers in ascending order, although the input mixes them and lists its masters as 5, 0,
    // 3.
    for (int group : {0, 3, 5}) {
        expected.append(master(group));
        for (int id = 1; id <= 90; ++id) {
            if (groups[id % 3] == group) {
                expected.append(camera(id));
            }
        }
    }
    ProfileData profile = m_controller->GetProfileById(7);
    profile.SetAuthData(Privilege::SECTION_CAMERA, cameras);

    ProfileEditor *editor = new ProfileEditor(m_controller);
    editor->SetProfile(profile);
    PrivilegeEditForm *form = FormOf(editor->GetForms(), Privilege::SECTION_CAMERA);
    QVERIFY(form);
    // The form has rearranged the cameras by now. A new order alone may not count as a change.
    QVERIFY(!editor->IsDirty());
    QCOMPARE(form->Data(), expected);

    // Playback withdrawn from camera 6: only that cell changes, and the save sends exactly that.
    const int row = form->FindRow(6, Privilege::OBJECT_TYPE_CAMERA);
    QVERIFY(row >= 0);
    // Column 2 is playback. Camera 6 has it, since 6 is divisible by 3.
    const QModelIndex cell = form->GetModel()->index(row, 2);
    QVERIFY(cell.data().toBool());
    form->GetModel()->setData(cell, false);
    // Setting the cell only changes the model. This slot is what a click calls afterwards, and it
    // carries the change on to the dependent cells and to the window.
    form->SlotUpdateOnManuallyToggled(cell);
    QVERIFY(editor->IsDirty());
    for (QVariant &entry : expected) {
        // toMap() gives a copy, so the changed record has to be written back into the list.
        QVariantMap record = entry.toMap();
        if (record.value("objId").toInt() == 6) {
            record.insert("playback", false);
            entry = record;
        }
    }
    editor->SlotSave();
    QVERIFY(editor->IsSaving());
    QCOMPARE(editor->GetProfile().AuthData(Privilege::SECTION_CAMERA), expected);
    // Saving one changed section sends the others as they were.
    QCOMPARE(editor->GetProfile().AuthData(Privilege::SECTION_SERVER),
             profile.AuthData(Privilege::SECTION_SERVER));
    emit m_controller->SigEditProfileDone(true, Json::Value());
    // Saved: clean, and the withdrawn cell is the new stored value both ways.
    QVERIFY(!editor->IsDirty());
    // The value is back at what was first loaded, but the save has moved the starting point, so
    // this is a change now.
    form->GetModel()->setData(cell, true);
    form->SlotUpdateOnManuallyToggled(cell);
    QVERIFY(editor->IsDirty());
    delete editor;
}

void tst_UserApp::profileEditorFormMadeLater_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("preview");
    // Server toggles heard before the camera tab is shown: "3+" shows server 3, "5-" hides 5.
    QTest::addColumn<QStringList>("toggles");
    QTest::addColumn<bool>("reload");
    QTest::newRow("loaded") << 7 << false << QStringList() << false;
    QTest::newRow("preview mode") << 7 << true << QStringList() << false;
    QTest::newRow("servers toggled") << 7 << false << QStringList{"3+", "5-"} << false;
    QTest::newRow("built-in") << 1 << false << QStringList() << false;
    QTest::newRow("toggled, then loaded again") << 7 << false << QStringList{"3+", "5-"} << true;
}

// A section form made when its tab is first shown holds, shows and sends what a form made with
// the window would.
void tst_UserApp::profileEditorFormMadeLater()
{
    // Both editors go through the same steps. The early one has all its forms from the start, the
    // late one only those whose tabs were opened.
    QFETCH(int, profile);
    QFETCH(bool, preview);
    QFETCH(QStringList, toggles);
    QFETCH(bool, reload);
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    // Tab 0 holds the name and class, so a section's tab is its index plus 1.
    const int serverTab = 1 + sections.indexOf(Privilege::SECTION_SERVER);
    const int cameraTab = 1 + sections.indexOf(Privilege::SECTION_CAMERA);
    QVERIFY(serverTab > 0 && cameraTab > 0);

    QScopedPointer<ProfileEditor> early(new ProfileEditor(m_controller));
    // GetForms() makes every form, which is what turns this editor into the early one. It is never
    // called on the other.
    QCOMPARE(early->GetForms().size(), sections.size());
    QScopedPointer<ProfileEditor> late(new ProfileEditor(m_controller));
    for (ProfileEditor *editor : {early.data(), late.data()}) {
        editor->SetProfile(m_controller->GetProfileById(profile));
        editor->GetTabs()->SlotChangePage(serverTab);
        // GetMadeForm() returns a form only if it exists already, so it can be used to look
        // without making one.
        PrivilegeEditForm *server = editor->GetMadeForm(Privilege::SECTION_SERVER);
        QVERIFY(server);
        if (preview) {
            server->SlotFormMode(FORM_MODE_PREVIEW);
        }
        for (const QString &toggle : toggles) {
            // "3+" is split into the server id 3 and true, "5-" into 5 and false.
            emit server->SigServerToggled(toggle.left(1).toInt(), toggle.endsWith(QLatin1Char('+')));
        }
        if (reload) {
            editor->SetProfile(m_controller->GetProfileById(profile));
        }
    }
    // The camera form may not exist yet. If an earlier step had made it, the comparison below
    // would test nothing.
    QVERIFY(!late->GetMadeForm(Privilege::SECTION_CAMERA));
    late->GetTabs()->SlotChangePage(cameraTab);
    PrivilegeEditForm *made = late->GetMadeForm(Privilege::SECTION_CAMERA);
    PrivilegeEditForm *known = early->GetMadeForm(Privilege::SECTION_CAMERA);
    QVERIFY(made && known);
    // The form missed the mode, the class and the server toggles when they happened, and the
    // editor has to hand them over while making it.
    QCOMPARE(made->Mode(), known->Mode());
    QCOMPARE(made->PrivilegeClass(), known->PrivilegeClass());
    QCOMPARE(made->GetHeader()->isEnabled(), known->GetHeader()->isEnabled());
    QCOMPARE(ShownObjects(made), ShownObjects(known));
    QCOMPARE(made->Data(), known->Data());
    // Making a form late fills it with data, which may not look like an edit.
    QVERIFY(!late->IsDirty());
    QVERIFY(!early->IsDirty());

    // A save sends every section, the ones whose tabs were never shown too.
    for (ProfileEditor *editor : {early.data(), late.data()}) {
        // Gives both editors something to save, since a save without changes sends nothing.
        editor->GetDescEdit()->setText(QStringLiteral("sent"));
        editor->SlotSave();
        QVERIFY(editor->IsSaving());
    }
    for (Privilege::SECTION section : sections) {
        QCOMPARE(late->GetProfile().AuthData(section), early->GetProfile().AuthData(section));
    }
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
    // Follows the route as the wizard would, with the limit of 20 in case it never ended.
    while (id != -1 && walked.size() < 20) {
        wizard->CreatePage(id);
        QVERIFY2(wizard->GetPage(id), qPrintable(QString::number(id)));
        walked.append(id);
        id = wizard->GetPage(id)->NextId();
    }
    QCOMPARE(walked.size(), 1 + sections.size());
    for (int k = 1; k <= sections.size(); ++k) {
        // Page k edits section k - 1, because page 0 comes before the sections.
        QCOMPARE(static_cast<EditPrivilegeSectionPage *>(wizard->GetPage(k))->Section(), sections[k - 1]);
    }
    wizard->CreatePage(sections.size() + 1);
    QVERIFY(!wizard->GetPage(sections.size() + 1));

    // The information page: empty name and description, Spectator; a name in use is refused
    // without regard to case; an unwritten field starts from the template.
    auto *info = static_cast<CreateProfilePage *>(wizard->GetPage(0));
    // Called by hand, as the wizard does when it enters a page. It fills the fields from what has
    // been written so far.
    info->InitializePage();
    QCOMPARE(info->GetNameEdit()->text(), QString());
    QCOMPARE(info->GetTypeBox()->currentData().toInt(), 2);
    info->GetNameEdit()->setText(QStringLiteral("GATE desk"));
    QCOMPARE(int(info->ValidatePage()), int(VALIDATE_INVALID));
    info->GetNameEdit()->setText(QStringLiteral("Dock desk"));
    info->GetTypeBox()->SelectByData(1, -1);
    QCOMPARE(int(info->ValidatePage()), int(VALIDATE_PASS));
    ProfileData built(wizard->Field(QStringLiteral("profile")));
    QVERIFY(built.IsValid());
    // The id -1 marks a profile that does not exist on the server yet.
    QCOMPARE(built.Id(), -1);
    QCOMPARE(built.Name(), QStringLiteral("Dock desk"));
    QCOMPARE(built.PrivilegeClass(), 1);

    // A section page edits its section; going back keeps it, and the information page keeps the
    // section data when the class changes.
    const int cameraId = 1 + sections.indexOf(Privilege::SECTION_CAMERA);
    auto *cameraPage = static_cast<EditPrivilegeSectionPage *>(wizard->GetPage(cameraId));
    cameraPage->InitializePage();
    // Mode and keyword are changed here so that leaving the page has something to pass on.
    cameraPage->GetForm()->SlotFormMode(FORM_MODE_PREVIEW);
    cameraPage->GetForm()->SetFilterText(QStringLiteral("gate"));
    // Going back: the page writes its section, the mode and the keyword into the wizard's fields
    // before it is left.
    cameraPage->CleanupPage();
    QCOMPARE(wizard->Field(QStringLiteral("form_editmode")).toInt(), int(FORM_MODE_PREVIEW));
    QCOMPARE(wizard->Field(QStringLiteral("form_filtertext")).toString(), QStringLiteral("gate"));
    QVariantList cameras = ProfileData(wizard->Field(QStringLiteral("profile"))).AuthData(Privilege::SECTION_CAMERA);
    QVERIFY(!cameras.isEmpty());
    QVariantMap changed = cameras.first().toMap();
    // A mark in a member that no page edits. If the information page rebuilt the record from its
    // template, the mark would be gone.
    changed.insert(QStringLiteral("desc"), QStringLiteral("marked"));
    cameras[0] = changed;
    ProfileData marked(wizard->Field(QStringLiteral("profile")));
    marked.SetAuthData(Privilege::SECTION_CAMERA, cameras);
    emit info->SigFieldChanged(QStringLiteral("profile"), marked.Data());
    info->InitializePage();
    // The page was entered a second time, and the name typed before is still there instead of the
    // empty one of the template.
    QCOMPARE(info->GetNameEdit()->text(), QStringLiteral("Dock desk"));
    info->GetTypeBox()->SelectByData(2, -1);
    QCOMPARE(int(info->ValidatePage()), int(VALIDATE_PASS));
    built = ProfileData(wizard->Field(QStringLiteral("profile")));
    QCOMPARE(built.PrivilegeClass(), 2);
    QCOMPARE(built.AuthData(Privilege::SECTION_CAMERA).first().toMap().value(QStringLiteral("desc")).toString(),
             QStringLiteral("marked"));
    // The next section page takes over mode and keyword.
    auto *next = static_cast<EditPrivilegeSectionPage *>(wizard->GetPage(cameraId + 1));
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
    // Emitting the page's signal is how a page writes a wizard field. It stands in for filling the
    // group page by hand.
    emit groupWizard->GetPage(GroupAddWizard::PAGE_GROUP_INFO)->SigFieldChanged(QStringLiteral("group"), group.Data());
    groupWizard->CreatePage(GroupAddWizard::PAGE_CREATE_PROFILE);
    auto *create = static_cast<CreateProfilePage *>(groupWizard->GetPage(GroupAddWizard::PAGE_CREATE_PROFILE));
    create->InitializePage();
    QCOMPARE(create->GetNameEdit()->text(), QStringLiteral("ops-profile"));
    groupWizard->CreatePage(GroupAddWizard::PAGE_VIEW_PROFILE);
    auto *view = static_cast<ViewProfilePage *>(groupWizard->GetPage(GroupAddWizard::PAGE_VIEW_PROFILE));
    // There is a place for each section from the start, but the pointers in it are null until a
    // tab has been shown.
    QCOMPARE(view->GetForms().size(), sections.size());
    emit create->SigFieldChanged(QStringLiteral("profile"), m_controller->GetProfileById(7).Data());
    view->InitializePage();
    QVERIFY(view->GetForms().first());
    QCOMPARE(view->GetForms().first()->Mode(), FORM_MODE_VIEW);
    // Here the first section is tab 0, unlike in the profile editor, where the information tab
    // comes before it.
    const int cameraTab = sections.indexOf(Privilege::SECTION_CAMERA);
    QVERIFY(!view->GetForms().value(cameraTab));
    view->SlotInitializeTab(cameraTab);
    PrivilegeEditForm *viewCamera = view->GetForms().value(cameraTab);
    QVERIFY(viewCamera);
    QCOMPARE(viewCamera->GetModel()->rowCount() > 0, true);
    emit create->SigFieldChanged(QStringLiteral("profile"), m_controller->GetProfileById(2).Data());
    view->InitializePage();
    // The same form is filled again for the other profile. A new one for each entry would pile up
    // in the tab.
    QCOMPARE(view->GetForms().value(cameraTab), viewCamera);
    QCOMPARE(viewCamera->PrivilegeClass(), Privilege::PRIVILEGE_CLASS_SPECTATOR);
    view->CleanupPage();
    delete groupWizard;
}

void tst_UserApp::viewPageShowsEveryColumnWhole_data()
{
    // The rows name a profile and a section, so more combinations can be added without touching
    // the test.
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("section");
    QTest::newRow("spectator cameras") << 2 << int(Privilege::SECTION_CAMERA);
}

// The wizards' read-only page of a chosen profile shows each section's columns whole: the window
// grows to the room the titles and names need once the section's tab is first shown, and the
// table does not scroll sideways (the page kept the size it had before, so the table overran it).
void tst_UserApp::viewPageShowsEveryColumnWhole()
{
    QFETCH(int, profile);
    QFETCH(int, section);
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    // Stands in for the app's desktop and limits the room. The wizard becomes its child, so it is
    // also deleted with it when a check fails and returns early.
    QWidget desktop;
    desktop.resize(1280, 620);
    desktop.show();
    QPointer<GroupAddWizard> wizard = new GroupAddWizard(m_controller);
    wizard->setParent(&desktop);
    wizard->CreatePage(GroupAddWizard::PAGE_VIEW_PROFILE);
    auto *view = static_cast<ViewProfilePage *>(wizard->GetPage(GroupAddWizard::PAGE_VIEW_PROFILE));
    emit view->SigFieldChanged(QStringLiteral("profile"), m_controller->GetProfileById(profile).Data());
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(&desktop));
    auto *pages = qobject_cast<QStackedLayout *>(wizard->findChild<QWidget *>(QStringLiteral("WizardPages"))->layout());
    QVERIFY(pages);
    // Puts the page in front directly, without walking the route that leads to it.
    pages->setCurrentWidget(view);
    view->InitializePage();
    const int tab = Privilege::GetSectionList().indexOf(Privilege::SECTION(section));
    view->SlotInitializeTab(tab);
    PrivilegeEditForm *form = view->GetForms().value(tab);
    QVERIFY(form);
    view->findChild<BorvLeftTabWidget *>()->SwitchTab(form->parentWidget());
    QTRY_VERIFY(form->isVisible());
    // Sizes travel outwards step by step: the form asks its page for room, the page asks the
    // window, and each request is only posted. Several rounds let them settle before anything is
    // measured.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // The form has the width its columns ask for, and lies inside the window.
    QVERIFY2(form->width() >= form->minimumSizeHint().width(),
             qPrintable(QStringLiteral("form %1 wide, needs %2; window %3")
                            .arg(form->width())
                            .arg(form->minimumSizeHint().width())
                            .arg(wizard->width())));
    BorvTable *table = form->GetTable();
    // The table's right edge in the wizard's coordinates. A table that overran the window would
    // still report its own full width, so the position is what counts.
    const int right = table->mapTo(wizard.data(), QPoint(table->width(), 0)).x();
    QVERIFY2(right <= wizard->width(), qPrintable(QStringLiteral("%1 of %2").arg(right).arg(wizard->width())));
    const QAbstractItemModel *model = table->model();
    QVERIFY(model->rowCount() > 0);
    int total = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        int need = form->GetHeader()->TitleWidth(title);
        // The condition on the column keeps the loop to the first one, the column with the names.
        // Group rows are left out of the measure.
        for (int row = 0; column == 0 && row < model->rowCount(); ++row) {
            if (!IsGroupItem(model->index(row, 0))) {
                need = qMax(need, form->GetDelegate()->NameWidth(model->index(row, 0)));
            }
        }
        QVERIFY2(table->columnWidth(column) >= need, qPrintable(QStringLiteral("column \"%1\" %2 wide, needs %3")
                                                                     .arg(title)
                                                                     .arg(table->columnWidth(column))
                                                                     .arg(need)));
        total += table->columnWidth(column);
    }
    // The columns together fit into the visible part, so there is nothing to scroll sideways.
    QVERIFY2(total <= table->viewport()->width(),
             qPrintable(QStringLiteral("%1 of %2").arg(total).arg(table->viewport()->width())));
    delete wizard.data();
}

void tst_UserApp::wizardCloseAsks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("header");
    QTest::newRow("profile add, Cancel") << "profile" << false;
    QTest::newRow("profile add, header close") << "profile" << true;
    QTest::newRow("group add, Cancel") << "group" << false;
    QTest::newRow("user add, header close") << "user" << true;
}

// A name typed on a wizard's first page is not thrown away by Cancel or the header's close
// button without a question; No keeps the wizard and the name, and once the name is taken back
// the wizard closes at once.
void tst_UserApp::wizardCloseAsks()
{
    QFETCH(QString, kind);
    QFETCH(bool, header);
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    QPointer<BorvWizard> wizard;
    if (kind == QLatin1String("profile")) {
        wizard = new ProfileAddWizard(m_controller);
    } else if (kind == QLatin1String("group")) {
        wizard = new GroupAddWizard(m_controller);
    } else {
        wizard = new UserAddWizard(m_controller);
    }
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard.data()));
    QTRY_VERIFY(wizard->CurrentPage() && wizard->CurrentPage()->isVisible());
    BorvLineEdit *name = nullptr;
    for (BorvLineEdit *edit : wizard->CurrentPage()->findChildren<BorvLineEdit *>()) {
        // The first field that can be typed into, which in these wizards is the name. This spares
        // the test from knowing each page's class.
        if (edit->isVisible() && edit->isEnabled()) {
            name = edit;
            break;
        }
    }
    QVERIFY(name);
    // A field may come with a text already in it, so what was there is kept to compare with and to
    // go back to.
    const QString typedOver = name->text();
    const auto close = [&] {
        if (header) {
            // The header's close button only reports the click, so emitting its signal is enough.
            emit wizard->SigCloseClicked();
        } else {
            wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->click();
        }
    };
    // Boxes left from earlier are taken off later, so the test sees just the ones its own steps
    // open.
    const QList<BorvMsgWidget *> before = OpenBoxes();
    const auto asked = [&] {
        QList<BorvMsgWidget *> boxes = OpenBoxes();
        for (BorvMsgWidget *old : before) {
            boxes.removeAll(old);
        }
        return boxes;
    };
    QTest::keyClicks(name, QStringLiteral("Dock desk"));
    close();
    QTRY_COMPARE(asked().size(), 1);
    QVERIFY(wizard && wizard->isVisible());
    BorvMsgWidget *box = asked().first();
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange)));
    // The question must offer No, or there would be no way back to the typed name.
    QVERIFY(box->GetButton(MSG_BTN_NO));
    box->GetButton(MSG_BTN_NO)->click();
    QTRY_VERIFY(asked().isEmpty());
    QVERIFY(wizard && wizard->isVisible());
    QCOMPARE(name->text(), typedOver + QStringLiteral("Dock desk"));
    // With the old text back there is nothing to lose, even though the field was touched. The
    // check compares values and not whether somebody typed.
    name->setText(typedOver);
    close();
    // A closed wizard may be gone already or just hidden until it is deleted; both are fine.
    QTRY_VERIFY(!wizard || !wizard->isVisible());
    QVERIFY(asked().isEmpty());
    delete wizard.data();
}

void tst_UserApp::editorSaveRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("confirm");  // null: the password fields are left alone
    QTest::newRow("user editor, emptied name") << "user" << 5 << "" << QString();
    // The name column is not used in this row: the text that goes into the field under test is the
    // confirmation.
    QTest::newRow("user editor, passwords that differ") << "user" << 5 << "viewer" << "Other1234";
    QTest::newRow("group editor, emptied name") << "group" << 1 << "" << QString();
    QTest::newRow("group editor, another group's name") << "group" << 1 << "NIGHT-SHIFT" << QString();
    QTest::newRow("profile editor, emptied name") << "profile" << 7 << "" << QString();
    QTest::newRow("profile editor, another profile's name") << "profile" << 7 << "all-object SPECTATOR" << QString();
}

// A Save the form refuses goes to the refused field (the name, or the confirmation of a new
// password), focuses it and shows its reason beside it
// (the rule it breaks, not a bare "invalid"); the status line gives the general refusal and
// nothing is sent.
void tst_UserApp::editorSaveRefused()
{
    QFETCH(QString, kind);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, confirm);
    PrivilegeFixture::SetDefaults();
    Feed(ProfileReply(FullProfiles()));
    FeedStorageGroups({"administrators", "night-shift"});
    QPointer<QWidget> window;
    BorvLineEdit *edit = nullptr;
    BorvBottomBar *bar = nullptr;
    // The three editors have no common way to save, so each branch leaves its own here and the
    // rest of the test is shared.
    std::function<void()> save;
    if (kind == QLatin1String("user")) {
        auto *editor = new UserEditor(m_controller);
        editor->FromData(m_controller->GetUserById(id));
        edit = editor->GetForm()->GetNameEdit();
        if (!confirm.isNull()) {
            editor->GetForm()->GetPasswordEdit()->setText(QStringLiteral("Sunny1234"));
            // Both passwords are filled but differ, and it is the confirmation that gets marked,
            // so this is the field the checks below look at.
            edit = editor->GetForm()->GetConfirmEdit();
        }
        bar = editor->GetBottomBar();
        save = [editor] { editor->GetButton(BOTTOM_BTN_SAVE)->click(); };
        window = editor;
    } else if (kind == QLatin1String("group")) {
        auto *editor = new GroupEditor(m_controller);
        editor->FromData(m_controller->GetGroupById(id));
        edit = editor->GetForm()->GetNameEdit();
        bar = editor->GetBottomBar();
        save = [editor] { editor->GetButton(BOTTOM_BTN_SAVE)->click(); };
        window = editor;
    } else {
        auto *editor = new ProfileEditor(m_controller);
        editor->SetProfile(m_controller->GetProfileById(id));
        edit = editor->GetNameEdit();
        // The profile editor keeps its status line inside the tab widget and not at the window
        // itself.
        bar = editor->GetTabs()->GetBottomBar();
        save = [editor] { editor->SlotSave(); };
        window = editor;
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    // Set after the window is shown, so that the refusal is caused by the save and not by
    // something the opening did.
    edit->setText(confirm.isNull() ? name : confirm);
    QSignalSpy started(m_controller, &UserController::SigLoadStarted);
    save();
    QVERIFY(window);
    // No request went out. The refusal has to come from the form before the controller is
    // involved.
    QCOMPARE(started.count(), 0);
    QCOMPARE(bar->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    // The reason is shown at the refused field itself, not at another one and not only in the
    // status line.
    QCOMPARE(ShownReasonField(window), static_cast<QWidget *>(edit));
    QVERIFY2(RefusalNamed(window, BorvInvalidField::NameOf(edit)), qPrintable(RefusalShown(window)));
    // The cursor is in the field, so the user can correct it straight away.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    delete window.data();
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in this
// source file and not in a header, so the code moc generates for it has to be included below.
QTEST_MAIN(tst_UserApp)
#include "tst_UserApp.moc"
