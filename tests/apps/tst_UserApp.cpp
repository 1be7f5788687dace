// The users app's tabs offline, fed by a controller whose "Enum" reply the test hands in: the
// user list's category counts with and without a keyword, page totals and clamping, button
// states per selection (local and directory accounts, statuses, the account limit, directory
// support), launch parameters before and after the first load (unknown type, missing account,
// the account found across pages), the accounts and sizes of reports; the group list's pages,
// buttons and edit paths by kind; the add-group wizard's routes per section list; the advanced
// tab's reply reader.

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QSignalSpy>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <json/json.h>

#include "apps/user/GroupAddWizard.h"
#include "apps/user/GroupEditor.h"
#include "apps/user/GroupListWidget.h"
#include "apps/user/UserAdvancedWidget.h"
#include "apps/user/UserController.h"
#include "apps/user/UserListWidget.h"
#include "apps/user/standin/GroupColumnModel.h"
#include "apps/user/standin/GroupInfoForm.h"
#include "apps/user/standin/GroupProxyModel.h"
#include "apps/user/standin/UserCategorySortProxyModel.h"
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

Q_DECLARE_METATYPE(Json::Value)

namespace {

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
    Json::Value c(Json::objectValue);
    for (const char *key : {"managerCnt", "spectatorCnt", "normalCnt", "unexpiredCnt", "disabledCnt", "expiredCnt"}) {
        c[key] = 0;
    }
    for (const Json::Value &a : accounts) {
        c[a["privilege"].asInt() == 1 ? "managerCnt" : "spectatorCnt"] = c[a["privilege"].asInt() == 1 ? "managerCnt" : "spectatorCnt"].asInt() + 1;
        const char *key = a["status"].asInt() == 1 ? "normalCnt" : a["status"].asInt() == 2 ? "disabledCnt"
                          : a["status"].asInt() == 3 ? "expiredCnt" : "unexpiredCnt";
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
    Json::Value accounts(Json::arrayValue);
    for (int i = 0; i < n; ++i) {
        accounts.append(Account(first + i, "user" + std::to_string(first + i), 2, i % 3 == 0 ? 2 : 1));
    }
    return accounts;
}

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

}  // namespace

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

private:
    void Feed(const Json::Value &reply);
    void SelectUsers(const QList<int> &ids);
    bool Enabled(const char *name) const;

    QTranslator m_english;
    QWidget *m_host = nullptr;
    UserController *m_controller = nullptr;
    UserListWidget *m_users = nullptr;
    GroupListWidget *m_groups = nullptr;
};

void tst_UserApp::initTestCase()
{
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
}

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
    delete m_host;
    m_host = nullptr;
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
    emit m_controller->SigLoadStarted();
    m_controller->EnumCallback(true, reply, Json::Value(), {});
    emit m_controller->SigLoadDone();
}

void tst_UserApp::SelectUsers(const QList<int> &ids)
{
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
    QWidget *control = m_users->GetControl(QString::fromLatin1(name));
    return control && control->isEnabled();
}

// ---- User list -----------------------------------------------------------------------------

void tst_UserApp::categoryCounts_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QVector<int>>("privilege");
    QTest::addColumn<QVector<int>>("status");
    QTest::addColumn<int>("listed");
    QTest::newRow("no keyword: the server's") << QString() << QVector<int>{5, 1, 4} << QVector<int>{5, 2, 3} << 5;
    // "AD" holds admin (normal manager) and Shadow (expired: under Disabled).
    QTest::newRow("AD") << "AD" << QVector<int>{2, 1, 1} << QVector<int>{2, 1, 1} << 2;
    QTest::newRow("o: future expiry counts as normal") << "o" << QVector<int>{3, 0, 3} << QVector<int>{3, 1, 2} << 3;
    QTest::newRow("a backslash") << "\\" << QVector<int>{1, 0, 1} << QVector<int>{1, 0, 1} << 1;
    QTest::newRow("nothing matches") << "zzz" << QVector<int>{0, 0, 0} << QVector<int>{0, 0, 0} << 0;
}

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
    QCOMPARE(m_users->GetTree(0)->GetTotalCount(), privilege[0]);
    QCOMPARE(m_users->GetSortProxy()->rowCount(), listed);
    QCOMPARE(m_users->GetCategoryPage()->GetStackIndex(), listed == 0 ? 0 : 1);
    QCOMPARE(Enabled("reportCategory"), listed > 0);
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
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("rowsShown");
    QTest::newRow("one page") << 30 << 0 << 0 << QList<int>{} << QString() << 1 << 0 << 30;
    QTest::newRow("120 accounts, last page") << 120 << 0 << 0 << QList<int>{PAGEBAR_BTN_LAST} << QString() << 3 << 2 << 20;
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
    m_users->GetTree(categoryType)->ManualSelect(QString::number(entry), false);
    m_users->SlotCategoryEntry();
    BorvCategoryPageBar *bar = m_users->GetCategoryPage()->GetPageBar();
    for (int click : clicks) {
        bar->GetButton(PAGEBAR_BUTTON(click))->click();
    }
    m_users->GetFilterBox()->setText(keyword);
    QCOMPARE(bar->GetPageCount(), pages);
    QCOMPARE(bar->GetCurrentPage(), page);
    QCOMPARE(m_users->GetPageProxy()->rowCount(), rowsShown);
    QCOMPARE(m_users->GetPageProxy()->Offset(), page * UserListWidget::kPageSize);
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
    QTest::newRow("an expired local") << QList<int>{2} << false << true
                                      << QList<bool>{true, true, true, true, true, false, true, true};
    QTest::newRow("future expiry") << QList<int>{3} << false << false
                                   << QList<bool>{true, true, true, true, false, true, true, false};
    QTest::newRow("directory account only") << QList<int>{4} << false << true
                                            << QList<bool>{true, true, true, true, false, false, false, true};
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
    const char *names[] = {"add", "delete", "userInfo", "privilege", "enable", "disable", "enableMenu", "updateDomain"};
    for (int i = 0; i < states.size(); ++i) {
        QVERIFY2(Enabled(names[i]) == states[i], names[i]);
    }
    QVERIFY(Enabled("editMenu"));
    QVERIFY(Enabled("filter"));
}

void tst_UserApp::emptyServer()
{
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
    QTest::addColumn<int>("page");
    // 120 accounts 100..219 (every third disabled), then id 1 last in the model, and 10 and 12.
    // Normal accounts by id: 1, 10, 12, then 100..219 but every third: 191 is the 64th.
    QTest::newRow("status 1 and an account on page 2, before the load")
        << true << Launch("usr_status", 1, 191) << 1 << 1 << QList<int>{191} << 1;
    QTest::newRow("same after the load, as texts") << false << Launch("usr_status", "1", "191") << 1 << 1
                                                   << QList<int>{191} << 1;
    QTest::newRow("disabled entry, first page") << false << Launch("usr_status", 2, 190) << 1 << 2
                                                << QList<int>{190} << 0;
    // Descending: 219 .. 100, 12, 10 and 1 last (row 122, page 3); ids that start with "1" first.
    QTest::newRow("id 1 behind 10 and 12, descending")
        << false << Launch("usr_type", 0, 1) << 0 << 0 << QList<int>{1} << 2;
    QTest::newRow("unknown type: privilege") << false << Launch("cam_status", 1, Json::Value()) << 0 << 1
                                             << QList<int>{} << 0;
    QTest::newRow("entry that does not exist") << false << Launch("usr_status", 9, Json::Value()) << 1 << 0
                                               << QList<int>{} << 0;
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
    accounts.append(Account(10, "ten", 1, 1));
    accounts.append(Account(12, "twelve", 1, 1));
    accounts.append(Account(1, "one", 2, 1));
    if (QByteArray(QTest::currentDataTag()).contains("descending")) {
        m_users->SlotSortOrder(1);
    }
    if (beforeLoad) {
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
    QTest::addColumn<qint64>("sizeKb");
    QTest::newRow("this category") << int(UserListWidget::REPORT_CATEGORY) << QString() << QList<int>{}
                                   << QList<int>{1, 2, 3, 4, 5} << qint64(30);
    QTest::newRow("this category with a keyword") << int(UserListWidget::REPORT_CATEGORY) << "ad" << QList<int>{}
                                                  << QList<int>{1, 2} << qint64(12);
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
    m_users->GetFilterBox()->setText(keyword);
    SelectUsers(selected);
    const auto which = UserListWidget::REPORT_SCOPE(scope);
    const QList<UserData> users = m_users->ReportAccounts(which);
    QCOMPARE(Ids(users), accounts);
    QCOMPARE(m_users->ReportSize(which), sizeKb);
    QStringList uids;
    for (int id : accounts) {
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
    QTest::newRow("directory group") << QString() << QList<int>{2} << 0 << QList<bool>{true, false, true} << false;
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
    const int row = selectRows.isEmpty() ? 0 : selectRows.last();
    if (table->model()->rowCount() > 0) {
        m_groups->SlotEdit(table->model()->index(row, 1));
    }
    GroupEditor *editor = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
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
    QTest::newRow("no change") << QString() << -1 << false << true;
    QTest::newRow("empty name") << "" << -1 << false << false;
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
    QCOMPARE(form->IsDirty(), sends || !valid);
    QSignalSpy started(m_controller, &UserController::SigLoadStarted);
    QPointer<GroupEditor> alive(editor);
    editor->SlotSave();
    QCOMPARE(started.count(), sends ? 1 : 0);
    if (profileIndex == 0) {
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
    editor->SlotSave();
    emit m_controller->SigSaveGroupDone(true, Json::Value());
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000);
}

void tst_UserApp::wizardRoutes_data()
{
    QTest::addColumn<bool>("newProfile");
    QTest::addColumn<int>("pagesAfterProfile");
    QTest::newRow("an existing profile: the view page finishes") << false << 1;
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
    wizard->CreatePage(GroupAddWizard::PAGE_PROFILE_SELECT);
    QCOMPARE(wizard->GetPage(GroupAddWizard::PAGE_GROUP_INFO)->NextId(), 1);
    delete wizard;
}

void tst_UserApp::advancedReader_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("type");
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
    QCOMPARE(VTRYJson::Parse(reply.toStdString(), data), 0);
    QCOMPARE(UserAdvancedWidget::ReadUnionType(data), type);
}

QTEST_MAIN(tst_UserApp)
#include "tst_UserApp.moc"
