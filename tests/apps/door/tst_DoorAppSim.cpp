// The door-access app against the simulator, opened as the main menu opens it: the controllers
// asked first (the cardholder tab waits, and stays off for a server without controllers); the
// cardholder tab by status with counts, paged, sorted and searched with the condition bar; delete
// and block with their bodies, unblock without asking; retrieval from the controllers asking
// first when one is not normal, followed in the progress box to 100, above it, failing, stalled
// on the tab's clock and refused with 415; the access-rule tab's columns, keyword, hint and
// delete; the rights of a viewer; and the same on a recording server behind the host. The
// cardholder editor Edit opens: each page edited and saved and the list reloaded, a card read at
// a reader, refusals on their own tab named in the status line, nothing changed, 519 and 415
// answered, Close asking; a photo sent scaled, replaced and deleted; a failed rule list keeping
// the cardholder's rules. The access-rule wizard from Add: page by page with refusals, Previous
// keeping the input, a refused Finish leaving it open, the rule sent with only the pages' keys
// and the list reloaded. The add-cardholder wizard from Add on either rule path, and back and
// forth between them, the form of "acsrule_ids" following the path taken last; 519 and 415. The
// import dialog from Import > From file, on the host and on a recording server: a file that is no
// CSV refused, a CSV uploaded into the table, OK refused while a cell is invalid, the mapping
// checked, a row deleted, conflicts replaced or ignored, the job followed and the list reloaded;
// a refused upload and a refused import (415) said with the table kept, no job followed.

#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditDoor.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditInfo.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditOneTime.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRecurrence.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditor.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleListTab.h"
#include "apps/door/AccessRuleTab/DoorAccessRulePageContent.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleWizard.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleWizardPage.h"
#include "apps/door/CardholderTab/Batch/CardholderAttributeSelectPage.h"
#include "apps/door/CardholderTab/Batch/CardholderAttributeTable.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchEditWizard.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectPage.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectTable.h"
#include "apps/door/CardholderTab/BorvPhotoWidget.h"
#include "apps/door/CardholderTab/DoorCardholderEditCredential.h"
#include "apps/door/CardholderTab/DoorCardholderEditInfo.h"
#include "apps/door/CardholderTab/DoorCardholderEditRule.h"
#include "apps/door/CardholderTab/DoorCardholderEditor.h"
#include "apps/door/CardholderTab/DoorCardholderFilter.h"
#include "apps/door/CardholderTab/DoorCardholderImportDialog.h"
#include "apps/door/CardholderTab/DoorCardholderListRowSource.h"
#include "apps/door/CardholderTab/DoorCardholderListTab.h"
#include "apps/door/CardholderTab/DoorCardholderPageContent.h"
#include "apps/door/CardholderTab/DoorCardholderWizard.h"
#include "apps/door/CardholderTab/DoorCardholderWizardPage.h"
#include "apps/door/CardholderTab/SwitchAccessRulePage.h"
#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorAppWidget.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "apps/door/DoorTickListPage.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/ListCutNote.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvRadioOptionWindow.h"
#include "widget/window/WindowLookups.h"

using TestSupport::kWaitMs;

namespace {

template <typename T>
QList<T *> Windows()
{
    QList<T *> out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QList<T *> found = top->findChildren<T *>();
        if (auto *window = qobject_cast<T *>(top)) {
            found.prepend(window);
        }
        for (T *window : found) {
            if (window->isVisible() && !out.contains(window)) {
                out.append(window);
            }
        }
    }
    return out;
}

BorvMsgWidget *BoxWith(const QString &text)
{
    for (BorvMsgWidget *box : Windows<BorvMsgWidget>()) {
        if (box->GetMsgLabel()->text().contains(text)) {
            return box;
        }
    }
    return nullptr;
}

void CloseBoxes()
{
    for (BorvMsgWidget *box : Windows<BorvMsgWidget>()) {
        box->close();
    }
}

QStringList Names(const QStandardItemModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row) {
        out << model->index(row, 0).data(DoorCardholder::NAME).toString();
    }
    return out;
}

}  // namespace

class tst_DoorAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void appOpensFromTheMenuOnItsCardholders();
    void appPagesSortsAndSearches();
    void refusedListSaysSo();
    void appDeletesBlocksAndUnblocks();
    void appRetrievesFromTheControllers_data();
    void appRetrievesFromTheControllers();
    void appClosedWhileFollowingAJob();
    void appListsAndDeletesAccessRules();
    void appKeepsAViewerToReading();
    void appOnARecordingServer();
    void editorSavesEachPage();
    void editorRefuses_data();
    void editorRefuses();
    void editorServerRefusals_data();
    void editorServerRefusals();
    void editorMarksACardTakenMeanwhile();
    void editorPhoto();
    void editorKeepsRulesWhenTheListFails();
    void editorDropsDeletedRules();
    void editorCredentialPage_data();
    void editorCredentialPage();
    void editorKeepsPinsAndDaysToThemselves();
    void ruleDoorPage_data();
    void ruleDoorPage();
    void tickListPagesAgree_data();
    void tickListPagesAgree();
    void ruleEditorSaves();
    void ruleWizardAdds_data();
    void ruleWizardAdds();
    void cardholderWizardAdds_data();
    void cardholderWizardAdds();
    void importDialogImportsAFile_data();
    void importDialogImportsAFile();
    void importDialogRefusals();
    void importDialogRevealsTheRefusedCell_data();
    void importDialogRevealsTheRefusedCell();
    void typingAtTheSearchBox();
    void batchEditWizardEdits_data();
    void batchEditWizardEdits();
    void batchEditWizardCancelAsksWhileTicked_data();
    void batchEditWizardCancelAsksWhileTicked();

private:
    DoorCardholderEditor *OpenEditor(int row);
    QList<Json::Value> Saved();
    void SignIn(const char *account, bool cmsHost);
    DoorAppWidget *Open(int crvId);
    DoorCardholderListTab *Cardholders() const { return m_app->GetCardholderTab(); }
    bool Control(const Json::Value &body);
    QList<Json::Value> Calls(const char *method, int crvId = 0);
    // The ids of the server's rules.
    QList<int> RuleIds();
    bool Idle() const;
    void Select(const QList<int> &rows);
    bool ClickYes(const QString &text);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<DoorAppWidget> m_app;
    QTemporaryDir m_home;
    bool m_sessionUp = false;
};

void tst_DoorAppSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_DoorAppSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_DoorAppSim::init() {}

void tst_DoorAppSim::SignIn(const char *account, bool cmsHost)
{
    RecSimSession::SignIn(m_sim, account, cmsHost);
    if (QTest::currentTestFailed()) {
        return;
    }
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_sessionUp = true;
}

void tst_DoorAppSim::cleanup()
{
    CloseBoxes();
    if (!m_sessionUp) {
        return;
    }
    m_sessionUp = false;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<CardholderBatchEditWizard *>(top)) {
            top->close();
        }
    }
    if (m_app) {
        m_app->close();
    }
    const bool idle = WebApiIdle::Wait();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(idle, "requests still in flight at the end of the test");
}

bool tst_DoorAppSim::Control(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/door_access"), body)["success"].asBool();
}

QList<Json::Value> tst_DoorAppSim::Calls(const char *method, int crvId)
{
    QList<Json::Value> out;
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/door_access"), Json::Value());
    for (const Json::Value &call : state["data"]["calls"]) {
        if (call["method"].asString() == method && call["crvId"].asInt() == crvId) {
            out << call["params"];
        }
    }
    return out;
}

QList<int> tst_DoorAppSim::RuleIds()
{
    QList<int> out;
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/door_access"), Json::Value());
    for (const Json::Value &id : state["data"]["rules"]["0"]) {
        out << id.asInt();
    }
    return out;
}

bool tst_DoorAppSim::Idle() const
{
    return Cardholders()->GetOutstandingLoads() == 0 && !Cardholders()->GetCategory()->IsLoading();
}

DoorAppWidget *tst_DoorAppSim::Open(int crvId)
{
    m_app = qobject_cast<DoorAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_AXIS_ACS_CTRLER, crvId, nullptr));
    if (!m_app) {
        return nullptr;
    }
    m_app->resize(1100, 720);
    m_app->show();
    if (!QTest::qWaitFor([&] { return m_app->IsControllerKnown(); }, kWaitMs)) {
        return nullptr;
    }
    return m_app;
}

void tst_DoorAppSim::Select(const QList<int> &rows)
{
    QItemSelectionModel *selection = Cardholders()->GetListView()->selectionModel();
    selection->clearSelection();
    for (int row : rows) {
        selection->select(Cardholders()->GetModel()->index(row, 0), QItemSelectionModel::Select);
    }
    Cardholders()->SlotUpdateButtonStatus();
}

DoorCardholderEditor *tst_DoorAppSim::OpenEditor(int row)
{
    if (!QTest::qWaitFor([&] { return Idle() && Cardholders()->GetModel()->rowCount() > row; }, kWaitMs)) {
        return nullptr;
    }
    Select({row});
    Cardholders()->GetEditEntry()->click();
    DoorCardholderEditor *editor = Cardholders()->GetEditor();
    if (!editor || !QTest::qWaitFor(
                       [&] {
                           return editor->isVisible() && !editor->GetStore()->IsLoading() &&
                                  !editor->GetStore()->GetList().isEmpty();
                       },
                       kWaitMs)) {
        return nullptr;
    }
    return editor;
}

// The cardholder objects "SaveCardHolder" was sent, in order.
QList<Json::Value> tst_DoorAppSim::Saved()
{
    QList<Json::Value> out;
    for (const Json::Value &params : Calls("SaveCardHolder")) {
        Json::Value array;
        VTRYJson::Parse(params["arrayJson"].asString(), array);
        out << (array.isArray() && array.size() == 1 ? array[0] : Json::Value());
    }
    return out;
}

namespace {

template <typename W>
QString StatusOf(W *window)
{
    return window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

// The status line's text while it shows; empty when it is cleared (a cleared line keeps its text
// hidden).
template <typename W>
QString ShownStatusOf(W *window)
{
    return window->GetBottomBar()->GetStatusWidget()->isHidden() ? QString() : StatusOf(window);
}

// The page widget a wizard step shows.
template <typename T, typename P>
T *PageOf(P *step)
{
    return step ? qobject_cast<T *>(step->GetContent()->Widget()) : nullptr;
}

}  // namespace

bool tst_DoorAppSim::ClickYes(const QString &text)
{
    BorvMsgWidget *box = nullptr;
    if (!QTest::qWaitFor([&] { return (box = BoxWith(text)) != nullptr; }, kWaitMs)) {
        return false;
    }
    emit box->SigYesClicked();
    box->close();
    return true;
}

void tst_DoorAppSim::appOpensFromTheMenuOnItsCardholders()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(BorvAppFactory::GetMainMenuAppList().contains(APP_AXIS_ACS_CTRLER));
    QVERIFY(Open(0));
    QCOMPARE(Calls("Enum").size(), 1);
    QVERIFY(m_app->GetTabs()->isTabEnabled(DoorAppWidget::kCardholderTab));
    QCOMPARE(m_app->GetTabs()->tabText(0), QStringLiteral("Cardholders"));
    QCOMPARE(m_app->GetTabs()->tabText(1), QStringLiteral("Access Rule"));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 8, kWaitMs);
    // Only what shows is built: no access-rule tab, no search panel until its button is checked.
    // (The panel floats as a child of the main dialog.)
    auto panels = [] {
        int count = 0;
        for (QWidget *widget : QApplication::allWidgets()) {
            count += qobject_cast<DoorCardholderFilter *>(widget) ? 1 : 0;
        }
        return count;
    };
    QVERIFY(!m_app->findChild<DoorAccessRuleListTab *>());
    QCOMPARE(panels(), 0);
    Cardholders()->GetSearchButton()->setChecked(true);
    QCOMPARE(panels(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(Cardholders()->GetFilter()->isVisible(), kWaitMs);
    Cardholders()->GetSearchButton()->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!Cardholders()->GetFilter()->isVisible(), kWaitMs);
    // The first entry is all statuses, the counts as the server gave them, first names ascending.
    QCOMPARE(Cardholders()->GetCategory()->GetTotalCount(), 8);
    QCOMPARE(Names(Cardholders()->GetModel()).first(), QStringLiteral("Ann Lee"));
    const Json::Value list = Calls("EnumCardHolder").last();
    QCOMPARE(list["sortInfo"].asString(), std::string("first_name,asc"));
    QCOMPARE(list["limit"].asInt(), 50);
    // The rows: the PIN masked, a server that sends no PIN shows "--".
    const QModelIndex ann = Cardholders()->GetModel()->index(0, 0);
    QCOMPARE(DoorCardholderListRowSource::ExpandedValue(ann, 5), QStringLiteral("******"));
    const QModelIndex hugo = Cardholders()->GetModel()->index(7, 0);
    QCOMPARE(hugo.data(DoorCardholder::NAME).toString(), QStringLiteral("Hugo Ito"));
    QCOMPARE(DoorCardholderListRowSource::ExpandedValue(hugo, 5), QStringLiteral("--"));
    // Nothing selected: the selection's commands are off, Add and Import by the rights alone.
    QVERIFY(!Cardholders()->GetDeleteButton()->isEnabled());
    QVERIFY(!Cardholders()->GetEditEntry()->isEnabled());
    QVERIFY(!Cardholders()->GetBlockMenu()->isEnabled());
    QVERIFY(Cardholders()->GetAddButton()->isEnabled());
    QVERIFY(Cardholders()->GetImportMenu()->isEnabled());
    // The blocked entry: its two cardholders.
    // (The call answers whether it fell back to the first entry.)
    QVERIFY(!Cardholders()->GetCategory()->ManualSelectEntry(QStringLiteral("2")));
    QTRY_COMPARE_WITH_TIMEOUT(Names(Cardholders()->GetModel()),
                              (QStringList{QStringLiteral("Chen Wei"), QStringLiteral("Fatima Haddad")}), kWaitMs);
    QCOMPARE(Calls("EnumCardHolder").last()["filterStatus"].asInt(), 2);
    QVERIFY(Calls("EnumCardHolder").last()["blStatus"].asBool());
    // Add opens the add-cardholder wizard.
    Cardholders()->SlotAdd();
    QTRY_COMPARE_WITH_TIMEOUT(Windows<DoorCardholderWizard>().size(), 1, kWaitMs);
    Windows<DoorCardholderWizard>().first()->SlotClose();
}

// Counts and a list larger than the client reads: the list shows none of its rows and says so
// above the list in the words every list uses, with no box over it.
void tst_DoorAppSim::refusedListSaysSo()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() > 0, kWaitMs);
    Json::Value hostile;
    QCOMPARE(VTRYJson::Parse(R"({"oversize_every": 1, "oversize_mb": 33, "deep_every": 0, "mutate": 0,
                                  "push_interval_ms": 3600000})",
                             hostile),
             0);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/hostile"), hostile)["success"].asBool());
    Cardholders()->GetCategoryPage()->GetPageBar()->GetButton(PAGEBAR_BTN_REFRESH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(Cardholders()->GetCategoryPage()->GetCutNote() &&
                                 Cardholders()->GetCategoryPage()->GetCutNote()->isVisibleTo(Cardholders()),
                             60000);
    QCOMPARE(Cardholders()->GetCategoryPage()->GetCutNote()->GetCompleteText(),
             StrTable::LoadStr(StrTable::list_refused_note));
    QCOMPARE(Cardholders()->GetModel()->rowCount(), 0);
    Json::Value off(Json::objectValue);
    off["off"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/hostile"), off)["success"].asBool());
}

void tst_DoorAppSim::appPagesSortsAndSearches()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    Json::Value generate;
    generate["generate"] = 120;
    QVERIFY(Control(generate));
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 50, kWaitMs);
    // The sort menu's rows wait for the menu: the first load sorts by the first of each, and
    // the status, field and order ticks are made when the rows are asked for.
    QCOMPARE(Calls("EnumCardHolder").last()["sortInfo"].asString(), std::string("first_name,asc"));
    const auto ticks = [] {
        int made = 0;
        for (QWidget *widget : QApplication::allWidgets())
            made += qobject_cast<BorvTickButton *>(widget) ? 1 : 0;
        return made;
    };
    const int before = ticks();
    QCOMPARE(Cardholders()->GetSortFieldButtons().size(), 4);
    QCOMPARE(ticks() - before, 7);
    QVERIFY(Cardholders()->GetSortFieldButtons().first()->isChecked());
    QVERIFY(Cardholders()->GetSortOrderButtons().first()->isChecked());
    // The next page: records only, from 50.
    const int counts = Calls("CountByCategoryCardHolder").size();
    Cardholders()->GetCategoryPage()->GetPageBar()->GetButton(PAGEBAR_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(Calls("EnumCardHolder").last()["start"].asInt() == 50, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Cardholders()->GetModel()->rowCount(), 50, kWaitMs);
    QCOMPARE(Calls("CountByCategoryCardHolder").size(), counts);
    // A sort keeps the page and sends its rule.
    Cardholders()->GetSortFieldButtons().at(2)->setChecked(true);
    Cardholders()->GetSortOrderButtons().at(1)->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(Calls("EnumCardHolder").last()["sortInfo"].asString() == "last_access,desc", kWaitMs);
    QCOMPARE(Calls("EnumCardHolder").last()["start"].asInt(), 50);
    // Refresh: counts and records from the first page.
    Cardholders()->GetCategoryPage()->GetPageBar()->GetButton(PAGEBAR_BTN_REFRESH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(Calls("CountByCategoryCardHolder").size() > counts && Idle(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("EnumCardHolder").last()["start"].asInt(), 0, kWaitMs);
    // A keyword, applied: sent as typed with its flag, the condition bar shows it.
    DoorCardholderFilter *filter = Cardholders()->GetFilter();
    filter->GetFilterCheckbox(filter->GetKeywordField())->setChecked(true);
    filter->GetKeywordField()->setText(QStringLiteral("Alex "));
    filter->GetOkButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Calls("EnumCardHolder").last()["filterKeyword"].asString() == "Alex ", kWaitMs);
    QVERIFY(Calls("CountByCategoryCardHolder").last()["blKeyword"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetConditionBar()->isVisible(), kWaitMs);
    // The twelve made cardholders whose first name is Alex, the blank included.
    QCOMPARE(Cardholders()->GetModel()->rowCount(), 12);
    QCOMPARE(Cardholders()->GetCategory()->GetTotalCount(), 12);
    // Cleared: no filter member goes any more.
    emit Cardholders()->GetConditionBar()->SigConditionBarClosed();
    QTRY_VERIFY_WITH_TIMEOUT(!Calls("EnumCardHolder").last().isMember("blKeyword") && Idle(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Cardholders()->GetModel()->rowCount(), 50, kWaitMs);
    QVERIFY(!Cardholders()->GetConditionBar()->isVisible());
}

void tst_DoorAppSim::appDeletesBlocksAndUnblocks()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 8, kWaitMs);
    // Ann (unblocked) and Chen (blocked): both commands; Block sends Ann only, after a Yes.
    Select({0, 2});
    QVERIFY(Cardholders()->GetBlockEntry()->isEnabled());
    QVERIFY(Cardholders()->GetUnblockEntry()->isEnabled());
    QVERIFY(!Cardholders()->GetEditEntry()->isEnabled());
    Cardholders()->GetBlockEntry()->click();
    QVERIFY(Calls("BlockCardHolder").isEmpty());
    QVERIFY(ClickYes(StrTable::LoadStr(StrTable::axis_access_controller_block_cardholder_tips)));
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BlockCardHolder").size(), 1, kWaitMs);
    QCOMPARE(Calls("BlockCardHolder").first()["arrayJson"].asString(), std::string("[1]"));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Cardholders()->GetModel()->index(0, 0).data(DoorCardholder::BLOCKED).toBool(), kWaitMs);
    // Unblock asks nothing and sends the blocked ones.
    Select({0, 1});
    Cardholders()->GetUnblockEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BlockCardHolder").size(), 2, kWaitMs);
    QCOMPARE(Calls("BlockCardHolder").last()["arrayJson"].asString(), std::string("[1]"));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    // Delete: No sends nothing; Yes sends the ids as objects and the list reloads.
    Select({3});
    Cardholders()->GetDeleteButton()->click();
    BorvMsgWidget *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = BoxWith(StrTable::LoadStr(StrTable::vtry_common_confirm_delete))) != nullptr,
                             kWaitMs);
    box->close();
    QVERIFY(Calls("DelCardHolder").isEmpty());
    Select({3, 4});
    Cardholders()->GetDeleteButton()->click();
    QVERIFY(ClickYes(StrTable::LoadStr(StrTable::vtry_common_confirm_delete)));
    QTRY_COMPARE_WITH_TIMEOUT(Calls("DelCardHolder").size(), 1, kWaitMs);
    QCOMPARE(Calls("DelCardHolder").first()["arrayJson"].asString(), std::string(R"([{"id":4},{"id":5}])"));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 6, kWaitMs);
    // A refused delete says why and keeps the list.
    Json::Value fail;
    fail["fail"] = "DelCardHolder";
    fail["code"] = 415;
    QVERIFY(Control(fail));
    Select({0});
    Cardholders()->GetDeleteButton()->click();
    QVERIFY(ClickYes(StrTable::LoadStr(StrTable::vtry_common_confirm_delete)));
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg)), kWaitMs);
    QCOMPARE(Cardholders()->GetModel()->rowCount(), 6);
}

void tst_DoorAppSim::appRetrievesFromTheControllers_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<int>("syncCode");
    QTest::addColumn<bool>("done");
    QTest::newRow("rising to 100") << "normal" << 0 << true;
    QTest::newRow("above 100") << "over" << 0 << true;
    QTest::newRow("failing poll") << "failing" << 0 << false;
    QTest::newRow("stalled") << "stuck" << 0 << false;
    QTest::newRow("stopped by the user") << "stuck" << -1 << false;
    QTest::newRow("controller not reached") << "normal" << 415 << false;
}

void tst_DoorAppSim::appRetrievesFromTheControllers()
{
    QFETCH(QString, job);
    QFETCH(int, syncCode);
    QFETCH(bool, done);
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    Json::Value mode;
    mode["job"] = job.toStdString();
    QVERIFY(Control(mode));
    if (syncCode > 0) {
        Json::Value fail;
        fail["fail"] = "SyncAllCtrlerCardHolder";
        fail["code"] = syncCode;
        QVERIFY(Control(fail));
    }
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 8, kWaitMs);
    qint64 now = 0;
    Cardholders()->SetClock([&now] { return now; });
    const bool stop = syncCode < 0;
    Cardholders()->SetJobDelays(stop ? 50 : 5, 5);
    // Each poll moves the tab's clock on by a minute: a job stuck for two minutes ends. A user
    // who stops it waits no minute.
    if (!stop) {
        connect(Cardholders(), &DoorCardholderListTab::SigUpdateProgress, this, [&now] { now += 60000; });
    }
    Cardholders()->GetFromControllersEntry()->click();
    // The host's annex controller is disconnected: the tab asks first.
    QVERIFY(ClickYes(QStringLiteral("Connection abnormalities occurred")));
    if (stop) {
        // The box offers Stop: the list lets the job go, hides the box and reloads, with no word.
        QTRY_VERIFY_WITH_TIMEOUT(Cardholders()->GetProgressWidget() && Cardholders()->GetProgressWidget()->isVisible(),
                                 kWaitMs);
        BorvWhiteButton *stopButton = Cardholders()->GetProgressWidget()->GetStopButton();
        QVERIFY(stopButton && stopButton->isVisible());
        const int loads = Calls("CountByCategoryCardHolder").size();
        stopButton->click();
        QVERIFY(!Cardholders()->GetProgressWidget()->isVisible());
        QCOMPARE(Cardholders()->GetFollowedJobs(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Calls("CountByCategoryCardHolder").size() > loads && Idle(), kWaitMs);
        // A poll still on its way when Stop was clicked brings no box back.
        QVERIFY(WebApiIdle::Wait());
        QCoreApplication::processEvents();
        QVERIFY(!Cardholders()->GetProgressWidget()->isVisible());
        QVERIFY(Windows<BorvMsgWidget>().isEmpty());
        QVERIFY(Calls("ActProgressDone").isEmpty());
        return;
    }
    if (syncCode) {
        QTRY_VERIFY_WITH_TIMEOUT(BoxWith(StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg)), kWaitMs);
        QVERIFY(Calls("GetActProgress").isEmpty());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(Cardholders()->GetProgressWidget(), kWaitMs);
    if (done) {
        QTRY_COMPARE_WITH_TIMEOUT(Calls("ActProgressDone").size(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(Idle() && Names(Cardholders()->GetModel()).contains(QStringLiteral("Iris Berg")),
                                 kWaitMs);
        QVERIFY(!Cardholders()->GetProgressWidget()->isVisible());
    } else {
        // A failed poll fails; a stalled job says that it stalled, not that it failed.
        const QString said = StrTable::LoadStr(job == QLatin1String("stuck")
                                                   ? StrTable::axis_access_controller_job_stalled
                                                   : StrTable::vtry_common_error_system);
        QTRY_VERIFY_WITH_TIMEOUT(BoxWith(said), kWaitMs);
        QVERIFY(!Cardholders()->GetProgressWidget()->isVisible());
        QCOMPARE(Cardholders()->GetFollowedJobs(), 0);
        QVERIFY(Calls("ActProgressDone").isEmpty());
    }
    QCOMPARE(Calls("SyncAllCtrlerCardHolder").size(), 1);
}

void tst_DoorAppSim::appClosedWhileFollowingAJob()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 8, kWaitMs);
    Cardholders()->SetJobDelays(200, 200);
    Cardholders()->GetFromControllersEntry()->click();
    QVERIFY(ClickYes(QStringLiteral("Connection abnormalities occurred")));
    QTRY_COMPARE_WITH_TIMEOUT(Calls("GetActProgress").size(), 1, kWaitMs);
    QPointer<DoorCardholderListTab> tab = Cardholders();
    m_app->close();
    QTRY_VERIFY_WITH_TIMEOUT(!tab, kWaitMs);
    // The next poll was due 200 ms after the reply: with the tab gone nothing more is sent.
    QTest::qWait(500);
    QCOMPARE(Calls("GetActProgress").size(), 1);
    QVERIFY(Calls("ActProgressDone").isEmpty());
}

void tst_DoorAppSim::appListsAndDeletesAccessRules()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    m_app->GetTabs()->setCurrentIndex(DoorAppWidget::kAccessRuleTab);
    DoorAccessRuleListTab *rules = m_app->GetAccessRuleTab();
    QVERIFY(rules);
    QTRY_COMPARE_WITH_TIMEOUT(rules->GetModel()->rowCount(), 4, kWaitMs);
    QStandardItemModel *model = rules->GetModel();
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Staff hours"));
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Immediately"));
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("Infinite"));
    QCOMPARE(model->index(1, 3).data().toString(), QStringLiteral("Expired"));
    QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("--"));
    // A rule whose first day is to come says so: no status cell is blank.
    QCOMPARE(model->index(3, 3).data().toString(), QStringLiteral("Not yet effective"));
    QCOMPARE(model->index(3, 3).data(Qt::ForegroundRole).value<QColor>(),
             model->index(1, 3).data(Qt::ForegroundRole).value<QColor>());
    QVERIFY(model->index(0, 3).data(Qt::ForegroundRole).value<QColor>() !=
            model->index(1, 3).data(Qt::ForegroundRole).value<QColor>());
    // The keyword matches names only, any case.
    rules->GetKeywordBox()->setText(QStringLiteral("ROOM"));
    QTRY_COMPARE_WITH_TIMEOUT(rules->GetProxyModel()->rowCount(), 1, kWaitMs);
    rules->GetKeywordBox()->setText(QStringLiteral("Engineering"));
    QTRY_VERIFY_WITH_TIMEOUT(rules->IsHintShown(), kWaitMs);
    QCOMPARE(rules->GetHint()->GetText(), QStringLiteral("No match found."));
    rules->GetKeywordBox()->setText(QString());
    QTRY_VERIFY_WITH_TIMEOUT(!rules->IsHintShown(), kWaitMs);
    // Delete two, picked as a user picks them (a click, then a Ctrl click): one request with the
    // ids joined, then the reload.
    QVERIFY(QTest::qWaitForWindowExposed(m_app));
    QTableView *table = rules->GetTable();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(rules->GetProxyModel()->index(0, 0)).center());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      table->visualRect(rules->GetProxyModel()->index(2, 0)).center());
    QItemSelectionModel *selection = table->selectionModel();
    QCOMPARE(selection->selectedRows(0).size(), 2);
    QVERIFY(!rules->GetEditButton()->isEnabled());
    QVERIFY(rules->GetDeleteButton()->isEnabled());
    rules->GetDeleteButton()->click();
    QVERIFY(ClickYes(StrTable::LoadStr(StrTable::vtry_common_confirm_delete)));
    QTRY_COMPARE_WITH_TIMEOUT(Calls("DelAccessRule").size(), 1, kWaitMs);
    QCOMPARE(Calls("DelAccessRule").first()["ids"].asString(), std::string("4,6"));
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, kWaitMs);
    // A refused delete says why and still reloads.
    Json::Value fail;
    fail["fail"] = "DelAccessRule";
    fail["code"] = 415;
    QVERIFY(Control(fail));
    const int loads = Calls("EnumAccessRule").size();
    selection->select(rules->GetProxyModel()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rules->SlotDelete();
    QVERIFY(ClickYes(StrTable::LoadStr(StrTable::vtry_common_confirm_delete)));
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg)), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Calls("EnumAccessRule").size() > loads, kWaitMs);
    // No rule at all: the hint links to Add.
    Json::Value none;
    none["rules"] = Json::Value(Json::arrayValue);
    QVERIFY(Control(none));
    emit rules->GetPageBar()->SigPageBtnClicked(PAGEBAR_BTN_REFRESH);
    QTRY_VERIFY_WITH_TIMEOUT(rules->IsHintShown() && model->rowCount() == 0, kWaitMs);
    QVERIFY(rules->GetHint()->GetText().contains(QLatin1String("#RULE_ADD")));
    emit rules->GetHint()->SigLinkActivated(QStringLiteral("#RULE_ADD"));
    QTRY_COMPARE_WITH_TIMEOUT(Windows<DoorAccessRuleWizard>().size(), 1, kWaitMs);
    Windows<DoorAccessRuleWizard>().first()->SlotClose();
}

void tst_DoorAppSim::appKeepsAViewerToReading()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    // An account that sees the app but may not change cardholders (operations 37 to 40 off).
    QString operations(70, QLatin1Char('0'));
    for (int oper = 37; oper <= 40; ++oper) {
        operations[oper] = QLatin1Char('1');
    }
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 8, kWaitMs);
    Select({0, 2});
    for (QWidget *button : {static_cast<QWidget *>(Cardholders()->GetAddButton()),
                            static_cast<QWidget *>(Cardholders()->GetDeleteButton()),
                            static_cast<QWidget *>(Cardholders()->GetBlockMenu()),
                            static_cast<QWidget *>(Cardholders()->GetImportMenu()),
                            static_cast<QWidget *>(Cardholders()->GetEditEntry())}) {
        QVERIFY(!button->isEnabled());
    }
    // The slots repeat the test: nothing is sent, nothing opens.
    Cardholders()->SlotDelete();
    Cardholders()->SlotBlock();
    Cardholders()->SlotUnblock();
    Cardholders()->SlotRetrieveFromCtrl();
    Select({0});
    Cardholders()->SlotEdit();
    QTest::qWait(50);
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    QVERIFY(Windows<CardholderBatchEditWizard>().isEmpty());
    QVERIFY(Windows<DoorCardholderEditor>().isEmpty());
    QVERIFY(Calls("BlockCardHolder").isEmpty());
    QCOMPARE(Calls("Enum").size(), 1);
}

void tst_DoorAppSim::appOnARecordingServer()
{
    SignIn("admin", true);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(3));
    QVERIFY(m_app->GetTabs()->isTabEnabled(DoorAppWidget::kCardholderTab));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 3, kWaitMs);
    QCOMPARE(Calls("EnumCardHolder", 3).size() >= 1, true);
    QVERIFY(Calls("EnumCardHolder", 0).isEmpty());
    // Block Julia back to unblocked; retrieval there starts without asking (its controller is
    // normal) and brings its retrieved cardholder.
    Select({1});
    Cardholders()->GetUnblockEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BlockCardHolder", 3).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    Cardholders()->SetJobDelays(5, 5);
    Cardholders()->GetFromControllersEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("ActProgressDone", 3).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Names(Cardholders()->GetModel()).contains(QStringLiteral("Lena Fischer")),
                             kWaitMs);
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    m_app->close();
    // A server whose controllers cannot be listed: the cardholder tab stays off, the rules show.
    QVERIFY(Open(5));
    QVERIFY(!m_app->GetTabs()->isTabEnabled(DoorAppWidget::kCardholderTab));
    QCOMPARE(m_app->GetTabs()->currentIndex(), int(DoorAppWidget::kAccessRuleTab));
    QVERIFY(Calls("EnumCardHolder", 5).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetAccessRuleTab()->IsHintShown(), kWaitMs);
}

void tst_DoorAppSim::editorSavesEachPage()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    DoorCardholderEditor *editor = OpenEditor(0);
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Cardholder - Ann Lee"));
    QCOMPARE(Calls("EnumCardHolder").last()["limit"].asInt(), 0);
    // Nothing changed: said, nothing sent.
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(StatusOf(editor), QStringLiteral("No settings were changed."));
    // Information.
    DoorCardholderEditInfo *info = editor->GetInfoPage();
    QCOMPARE(info->GetFirstNameField()->text(), QStringLiteral("Ann"));
    info->GetFirstNameField()->setText(QStringLiteral("Anna"));
    // Credentials: the readers (not the exit button), a card read at the back door.
    editor->GetTabs()->setCurrentIndex(DoorCardholderEditor::kCredentialTab);
    DoorCardholderEditCredential *credential = editor->GetCredentialPage();
    QVERIFY(credential);
    QTRY_COMPARE_WITH_TIMEOUT(credential->GetReaderBox()->count(), 2, kWaitMs);
    QCOMPARE(credential->GetReaderBox()->itemText(1), QStringLiteral("Back door"));
    QCOMPARE(credential->GetPinField()->text(), QStringLiteral("4321"));
    credential->GetReaderBox()->setCurrentIndex(1);
    credential->GetRetrieveButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(credential->GetCardNumberField()->text(), QStringLiteral("770042"), kWaitMs);
    QCOMPARE(credential->GetRawCardField()->text(), QStringLiteral("a1b2c3d4"));
    QCOMPARE(Calls("RetrieveLastCard").last()["idPtId"].asInt(), 3);
    QCOMPARE(Calls("RetrieveLastCard").last()["ctrlerId"].asInt(), 61);
    credential->GetValidUntilField()->SetDate(QDate(2027, 6, 30));
    // Access rules: Ann's one ticked, Server room added.
    editor->GetTabs()->setCurrentIndex(DoorCardholderEditor::kRuleTab);
    DoorCardholderEditRule *rules = editor->GetRulePage();
    QTRY_VERIFY_WITH_TIMEOUT(rules->IsLoaded(), kWaitMs);
    QCOMPARE(rules->CurrentCheckedIdSet(), QSet<int>{4});
    for (int row = 0; row < rules->GetModel()->rowCount(); ++row) {
        if (rules->GetModel()->index(row, 0).data().toString() == QStringLiteral("Server room")) {
            rules->GetModel()->setData(rules->GetModel()->index(row, DoorCardholderEditRule::kApplyColumn), true);
        }
    }
    const int lists = Calls("CountByCategoryCardHolder").size();
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Saved().size(), 1, kWaitMs);
    const Json::Value sent = Saved().first();
    QCOMPARE(sent["id"].asInt(), 1);
    QCOMPARE(sent["first_name"].asString(), std::string("Anna"));
    QCOMPARE(sent["name"].asString(), std::string("Anna Lee"));
    QCOMPARE(sent["card_num"].asString(), std::string("770042"));
    QCOMPARE(sent["pin"].asString(), std::string("4321"));
    QCOMPARE(sent["acsrule_ids"].asString(), std::string("4,6"));
    QCOMPARE(sent["valid_until"].asInt64(), Json::Int64(1814399999));  // 2027-06-30 23:59:59 UTC
    QCOMPARE(sent["photo_name"].asString(), std::string());
    QVERIFY(!sent["del_photo"].asBool() && !sent.isMember("photo"));
    // Saved: said, the title follows the name, the list reloads with it, Close asks nothing.
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(editor), QStringLiteral("Setting applied."), kWaitMs);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Cardholder - Anna Lee"));
    QTRY_VERIFY_WITH_TIMEOUT(Calls("CountByCategoryCardHolder").size() > lists && Idle(), kWaitMs);
    QVERIFY(Names(Cardholders()->GetModel()).contains(QStringLiteral("Anna Lee")));
    QVERIFY(!editor->GetTabs()->IsDirty());
    QPointer<DoorCardholderEditor> guard(editor);
    editor->GetButton(BOTTOM_BTN_CLOSE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitMs);
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
}

void tst_DoorAppSim::editorRefuses_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("named");
    QTest::newRow("letters in the PIN") << "pin" << "12a4" << int(DoorCardholderEditor::kCredentialTab) << "PIN";
    QTest::newRow("another cardholder's card number")
        << "card" << "990012" << int(DoorCardholderEditor::kCredentialTab) << "Card number";
    QTest::newRow("uppercase raw card") << "raw" << "0A0B" << int(DoorCardholderEditor::kCredentialTab) << "Card raw";
    QTest::newRow("a card number one digit over the 32 a field holds")
        << "card" << QString(33, QLatin1Char('7')) << int(DoorCardholderEditor::kCredentialTab) << "Card number";
    QTest::newRow("a first name one letter over its 30")
        << "first" << QString(31, QLatin1Char('a')) << int(DoorCardholderEditor::kInfoTab) << "First name";
    QTest::newRow("another cardholder's name")
        << "last" << "Costa" << int(DoorCardholderEditor::kInfoTab) << "First name";
    QTest::newRow("no name at all") << "both" << "" << int(DoorCardholderEditor::kInfoTab) << "First name";
}

void tst_DoorAppSim::editorRefuses()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, tab);
    QFETCH(QString, named);
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    // Bruno Costa, row 1; Ann is row 0.
    DoorCardholderEditor *editor = OpenEditor(0);
    QVERIFY(editor);
    DoorCardholderEditInfo *info = editor->GetInfoPage();
    DoorCardholderEditCredential *credential = editor->GetCredentialPage();
    if (field == "pin") {
        credential->GetPinField()->setText(text);
    } else if (field == "card") {
        credential->GetCardNumberField()->setText(text);
    } else if (field == "raw") {
        credential->GetRawCardField()->setText(text);
    } else if (field == "first") {
        info->GetFirstNameField()->setText(text);
    } else if (field == "last") {
        info->GetFirstNameField()->setText(QStringLiteral("Bruno"));
        info->GetLastNameField()->setText(text);
    } else {
        info->GetFirstNameField()->clear();
        info->GetLastNameField()->clear();
    }
    // Saved from the other tab: the refusal goes to the field's own tab and names it.
    editor->GetTabs()->setCurrentIndex(tab == DoorCardholderEditor::kInfoTab ? DoorCardholderEditor::kRuleTab
                                                                             : DoorCardholderEditor::kInfoTab);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(editor->GetTabs()->currentIndex(), tab);
    QCOMPARE(StatusOf(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, named), qPrintable(RefusalShown(editor)));
    QTest::qWait(50);
    QVERIFY(Calls("SaveCardHolder").isEmpty());
    // Close with the change asks; No keeps the window.
    QPointer<DoorCardholderEditor> guard(editor);
    editor->GetButton(BOTTOM_BTN_CLOSE)->click();
    BorvMsgWidget *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = BoxWith(QStringLiteral("Changes are not saved"))) != nullptr, kWaitMs);
    emit box->SigNoClicked();
    box->close();
    QVERIFY(guard && guard->isVisible());
    editor->GetButton(BOTTOM_BTN_CLOSE)->click();
    QVERIFY(ClickYes(QStringLiteral("Changes are not saved")));
    QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitMs);
}

void tst_DoorAppSim::editorServerRefusals_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("a card another cardholder took meanwhile") << 519 << "already saved to another cardholder" << true;
    QTest::newRow("controller not reached") << 415 << "Failed to connect to the access controller" << false;
    QTest::newRow("another failure") << 117 << "The operation failed." << false;
}

void tst_DoorAppSim::editorServerRefusals()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(bool, reloads);
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    DoorCardholderEditor *editor = OpenEditor(0);
    QVERIFY(editor);
    Json::Value fail;
    fail["fail"] = "SaveCardHolder";
    fail["code"] = code;
    QVERIFY(Control(fail));
    editor->GetInfoPage()->GetExtensionField()->setText(QStringLiteral("777"));
    const int stores = Calls("EnumCardHolder").size();
    const int counts = Calls("CountByCategoryCardHolder").size();
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QVERIFY(ClickYes(message));
    // The edits stay, to be saved again at once.
    QVERIFY(!editor->IsSaving());
    QVERIFY(editor->GetTabs()->IsDirty());
    QCOMPARE(editor->GetInfoPage()->GetExtensionField()->text(), QStringLiteral("777"));
    if (reloads) {
        // The store again (every cardholder) and the tab's list.
        QTRY_VERIFY_WITH_TIMEOUT(Calls("CountByCategoryCardHolder").size() > counts, kWaitMs);
        QVERIFY(Calls("EnumCardHolder").size() > stores);
    }
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(editor), QStringLiteral("Setting applied."), kWaitMs);
    QCOMPARE(Saved().size(), 2);
    QCOMPARE(Saved().last()["extension"].asString(), std::string("777"));
}

void tst_DoorAppSim::editorMarksACardTakenMeanwhile()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    DoorCardholderEditor *editor = OpenEditor(0);
    QVERIFY(editor);
    DoorCardholderEditCredential *credential = editor->GetCredentialPage();
    const QString card = QStringLiteral("445566");
    credential->GetCardNumberField()->setText(card);
    // Meanwhile Bruno is given the same card from another window.
    auto *other = new DoorCardholderEditor;
    QPointer<DoorCardholderEditor> otherGuard(other);
    OpenModalWin(Cardholders(), other);
    other->SetData(Cardholders()->GetModel()->index(1, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!other->GetStore()->IsLoading() && !other->GetStore()->GetList().isEmpty(), kWaitMs);
    other->GetCredentialPage()->GetCardNumberField()->setText(card);
    other->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(other), QStringLiteral("Setting applied."), kWaitMs);
    other->close();
    QTRY_VERIFY_WITH_TIMEOUT(!otherGuard, kWaitMs);
    // Ann's window still passes the card; the server refuses it and the cardholders are listed again.
    QVERIFY(credential->GetCardNumberField()->IsLegal());
    editor->GetTabs()->setCurrentIndex(DoorCardholderEditor::kInfoTab);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QVERIFY(ClickYes(QStringLiteral("already saved to another cardholder")));
    QCOMPARE(Saved().size(), 2);
    // The reloaded list marks the field, and the next Save stops there without asking the server.
    QTRY_VERIFY_WITH_TIMEOUT(!credential->GetCardNumberField()->IsLegal(), kWaitMs);
    QCOMPARE(credential->GetCardNumberField()->text(), card);
    editor->GetTabs()->setCurrentIndex(DoorCardholderEditor::kInfoTab);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(editor->GetTabs()->currentIndex(), int(DoorCardholderEditor::kCredentialTab));
    QCOMPARE(StatusOf(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QLatin1String("Card number")), qPrintable(RefusalShown(editor)));
    QTest::qWait(50);
    QCOMPARE(Saved().size(), 2);
}

void tst_DoorAppSim::editorPhoto()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    // Bruno Costa: no photo.
    DoorCardholderEditor *editor = OpenEditor(1);
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Cardholder - Bruno Costa"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.png"));
    QImage image(2048, 1024, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(file));
    QVERIFY(editor->GetInfoPage()->GetPhoto()->SetLocalPhoto(file));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Saved().size(), 1, kWaitMs);
    Json::Value sent = Saved().last();
    QCOMPARE(sent["photo_width"].asInt(), 1024);
    QCOMPARE(sent["photo_height"].asInt(), 512);
    QVERIFY(!sent["del_photo"].asBool());
    QImage decoded;
    QVERIFY(decoded.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(sent["photo"].asString()).mid(22))));
    QCOMPARE(decoded.size(), QSize(1024, 512));
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(editor), QStringLiteral("Setting applied."), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    // Saved again without a change: the photo is not sent twice.
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(StatusOf(editor), QStringLiteral("No settings were changed."));
    // Reopened on the reloaded row: the server's photo; replaced, then deleted.
    editor->close();
    editor = OpenEditor(1);
    QVERIFY(editor);
    BorvPhotoWidget *photo = editor->GetInfoPage()->GetPhoto();
    QCOMPARE(int(photo->CurrentSource().Type()), int(IMAGE_SOURCE_REMOTE));
    const QString firstName = photo->CurrentSource().Text();
    QVERIFY(firstName.startsWith(QStringLiteral("cardholder2_")));
    // Replaced by a small picture: sent as it is, the old one not deleted first.
    const QString small = dir.filePath(QStringLiteral("small.png"));
    QVERIFY(QImage(300, 200, QImage::Format_RGB32).save(small));
    QVERIFY(photo->SetLocalPhoto(small));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Saved().size(), 2, kWaitMs);
    sent = Saved().last();
    QCOMPARE(sent["photo_width"].asInt(), 300);
    QCOMPARE(sent["photo_height"].asInt(), 200);
    QVERIFY(!sent["del_photo"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(editor), QStringLiteral("Setting applied."), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    editor->close();
    editor = OpenEditor(1);
    QVERIFY(editor);
    photo = editor->GetInfoPage()->GetPhoto();
    QCOMPARE(int(photo->CurrentSource().Type()), int(IMAGE_SOURCE_REMOTE));
    QVERIFY(photo->CurrentSource().Text() != firstName);
    editor->GetInfoPage()->GetDeleteButton()->click();
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Saved().size(), 3, kWaitMs);
    sent = Saved().last();
    QVERIFY(sent["del_photo"].asBool());
    QVERIFY(!sent.isMember("photo"));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    QVERIFY(Cardholders()->GetModel()->index(1, 0).data(DoorCardholder::PHOTO_NAME).toString().isEmpty());
}

void tst_DoorAppSim::editorKeepsRulesWhenTheListFails()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    // Chen Wei, rules 4 and 6.
    DoorCardholderEditor *editor = OpenEditor(2);
    QVERIFY(editor);
    Json::Value fail;
    fail["fail"] = "EnumAccessRule";
    QVERIFY(Control(fail));
    editor->GetTabs()->setCurrentIndex(DoorCardholderEditor::kRuleTab);
    DoorCardholderEditRule *rules = editor->GetRulePage();
    QTRY_VERIFY_WITH_TIMEOUT(rules->IsHintShown() && rules->GetHint()->GetText() != QStringLiteral("No matched item") &&
                                 rules->GetHint()->GetText() != QStringLiteral("Loading..."),
                             kWaitMs);
    QVERIFY(!rules->IsLoaded());
    editor->GetInfoPage()->GetExtensionField()->setText(QStringLiteral("12"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Saved().size(), 1, kWaitMs);
    QCOMPARE(Saved().last()["acsrule_ids"].asString(), std::string("4,6"));
    QCOMPARE(Saved().last()["acsrule_name_list"].asString(), std::string("Staff hours, Server room"));
}

void tst_DoorAppSim::editorDropsDeletedRules()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    // Chen Wei, listed with rules 4 and 6; rule 6 is gone by the time the page asks.
    DoorCardholderEditor *editor = OpenEditor(2);
    QVERIFY(editor);
    QVERIFY(Control(TestSupport::ParseJsonOk(
        R"({"rules": [{"id": 4, "name": "Staff hours"}, {"id": 5, "name": "Contractors"}]})")));
    editor->GetTabs()->setCurrentIndex(DoorCardholderEditor::kRuleTab);
    DoorCardholderEditRule *rules = editor->GetRulePage();
    QTRY_VERIFY_WITH_TIMEOUT(rules->IsLoaded(), kWaitMs);
    QCOMPARE(rules->CurrentCheckedIdSet(), QSet<int>{4});
    QVERIFY(!rules->IsDirty());
    // A keyword hides the ticked rule; it is still sent.
    rules->GetProxy()->SetKeyword(QStringLiteral("contract"));
    rules->GetProxy()->invalidate();
    QCOMPARE(rules->GetProxy()->rowCount(), 1);
    editor->GetInfoPage()->GetExtensionField()->setText(QStringLiteral("31"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Saved().size(), 1, kWaitMs);
    QCOMPARE(Saved().last()["acsrule_ids"].asString(), std::string("4"));
    QCOMPARE(Saved().last()["acsrule_name_list"].asString(), std::string("Staff hours"));
    // Every rule unticked: saved without a word from the page (the editor asks for none).
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(editor), QStringLiteral("Setting applied."), kWaitMs);
    for (int row = 0; row < rules->GetModel()->rowCount(); ++row) {
        rules->GetModel()->setData(rules->GetModel()->index(row, DoorCardholderEditRule::kApplyColumn), false);
    }
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Saved().size(), 2, kWaitMs);
    QCOMPARE(Saved().last()["acsrule_ids"].asString(), std::string());
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(editor), QStringLiteral("Setting applied."), kWaitMs);
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
}

void tst_DoorAppSim::ruleDoorPage_data()
{
    QTest::addColumn<QString>("doorIds");
    QTest::addColumn<int>("failCode");  // the door list's refusal, 0 for none
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("hint");
    QTest::newRow("the rule's doors, one no longer listed") << "103,101,9" << 0 << "101,103" << "";
    QTest::newRow("a new rule: no door") << "" << 0 << "" << "";
    QTest::newRow("ids that are no number") << "x,,102" << 0 << "102" << "";
    QTest::newRow("the list fails") << "101" << 415 << ""
                                    << StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg);
}

void tst_DoorAppSim::ruleDoorPage()
{
    QFETCH(QString, doorIds);
    QFETCH(int, failCode);
    QFETCH(QString, checked);
    QFETCH(QString, hint);
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    if (failCode) {
        Json::Value body(Json::objectValue);
        body["fail"] = "ListDoor";
        body["code"] = failCode;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/source_tree"), body)["success"].asBool());
    }
    auto *page = new DoorAccessRuleEditDoor(m_app);
    page->resize(600, 300);
    page->show();
    page->SetData({{DoorAccessRule::ID, 4}, {DoorAccessRule::DOOR_IDS, doorIds}});
    QVERIFY(!page->IsDirty());
    QTRY_COMPARE_WITH_TIMEOUT(page->GetReplyCount(), 1, kWaitMs);
    const auto joined = [page] { return page->DataList().value(0).second.toString(); };
    QCOMPARE(page->DataList().value(0).first, int(DoorAccessRule::DOOR_IDS));
    QCOMPARE(joined(), checked);
    QVERIFY(!page->IsDirty());
    QCOMPARE(page->IsDefault(), checked.isEmpty());
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    // A failed list says why in the hint and lists no door.
    QCOMPARE(page->IsHintShown(), bool(failCode));
    if (failCode) {
        QCOMPARE(page->GetHint()->GetText(), hint);
        QCOMPARE(page->GetModel()->rowCount(), 0);
    }
    if (!failCode) {
        QCOMPARE(page->GetModel()->rowCount(), 3);
        QCOMPARE(page->GetModel()->index(2, 0).data().toString(), QStringLiteral("Store room"));
    }
    // Nothing ticked is refused: the table is marked with the reason, no box covers it; ticking
    // a door makes the page dirty.
    QCOMPARE(page->Validate(), !checked.isEmpty());
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    QCOMPARE(BorvInvalidField::FirstField(page) == page->GetTable(), checked.isEmpty());
    QCOMPARE(BorvInvalidField::ReasonOf(page->GetTable()),
             checked.isEmpty() ? StrTable::LoadStr(StrTable::vtry_common_select_one) : QString());
    if (failCode) {
        // The next list answers: it rebuilds the page from nothing.
        page->SetData({{DoorAccessRule::DOOR_IDS, doorIds}});
        QTRY_COMPARE_WITH_TIMEOUT(page->GetReplyCount(), 2, kWaitMs);
        QCOMPARE(joined(), doorIds);
        QVERIFY(!page->IsHintShown());
        delete page;
        return;
    }
    QStandardItemModel *model = page->GetModel();
    const QModelIndex front = model->index(0, DoorAccessRuleEditDoor::kApplyColumn);
    const bool ticked = front.data().toBool();
    model->setData(front, !ticked);
    QVERIFY(page->IsDirty());
    QCOMPARE(joined().split(QLatin1Char(',')).contains(QStringLiteral("101")), !ticked);
    model->setData(front, ticked);
    QVERIFY(!page->IsDirty());
    // A keyword that hides ticked doors: still counted and given.
    page->GetProxy()->SetKeyword(QStringLiteral("back"));
    page->GetProxy()->invalidate();
    QCOMPARE(page->GetProxy()->rowCount(), 1);
    QVERIFY(!page->IsHintShown());
    QCOMPARE(joined(), checked);
    page->GetProxy()->SetKeyword(QStringLiteral("no such door"));
    page->GetProxy()->invalidate();
    QVERIFY(page->IsHintShown());
    page->GetProxy()->SetKeyword(QString());
    page->GetProxy()->invalidate();
    // Preview mode shows the ticked doors only, the hint when there is none.
    page->SlotToggleEdit(false);
    QCOMPARE(page->GetProxy()->rowCount(), checked.isEmpty() ? 0 : checked.count(QLatin1Char(',')) + 1);
    QCOMPARE(page->IsHintShown(), checked.isEmpty());
    page->SlotToggleEdit(true);
    QCOMPARE(page->GetProxy()->rowCount(), 3);
    delete page;
}

// The door page of a rule and the rule page of a cardholder answer the same situation alike.
void tst_DoorAppSim::tickListPagesAgree_data()
{
    QTest::addColumn<bool>("rulePage");
    QTest::addColumn<int>("failCode");  // the list's refusal; 0: the page is looked at while it loads
    QTest::addColumn<QString>("hint");
    for (const bool rulePage : {false, true}) {
        const char *page = rulePage ? "cardholder's rule page" : "rule's door page";
        QTest::newRow(qPrintable(QStringLiteral("%1: the list on its way").arg(page)))
            << rulePage << 0 << StrTable::LoadStr(StrTable::vtry_common_common_loading);
        QTest::newRow(qPrintable(QStringLiteral("%1: the controller not reached").arg(page)))
            << rulePage << 415 << StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg);
    }
}

void tst_DoorAppSim::tickListPagesAgree()
{
    QFETCH(bool, rulePage);
    QFETCH(int, failCode);
    QFETCH(QString, hint);
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    if (failCode) {
        Json::Value body(Json::objectValue);
        body["fail"] = rulePage ? "EnumAccessRule" : "ListDoor";
        body["code"] = failCode;
        const QString control = rulePage ? QStringLiteral("/__sim/door_access") : QStringLiteral("/__sim/source_tree");
        QVERIFY(m_sim.Control("POST", control, body)["success"].asBool());
    }
    QScopedPointer<DoorTickListPage> page;
    if (rulePage) {
        auto *rules = new DoorCardholderEditRule(m_app);
        page.reset(rules);
        rules->SetData({{DoorCardholder::ID, 2}, {DoorCardholder::ACSRULE_IDS, QStringLiteral("4,6")}});
    } else {
        auto *doors = new DoorAccessRuleEditDoor(m_app);
        page.reset(doors);
        doors->SetData({{DoorAccessRule::ID, 4}, {DoorAccessRule::DOOR_IDS, QStringLiteral("101")}});
    }
    page->resize(600, 300);
    page->show();
    if (failCode) {
        QTRY_COMPARE_WITH_TIMEOUT(page->GetHint()->GetText(), hint, kWaitMs);
    } else {
        QCOMPARE(page->GetHint()->GetText(), hint);
    }
    QVERIFY(page->IsHintShown());
    QVERIFY(!page->IsLoaded());
    QVERIFY(!page->IsDirty());
    QCOMPARE(page->GetModel()->rowCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
}

void tst_DoorAppSim::ruleEditorSaves()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    m_app->GetTabs()->setCurrentIndex(DoorAppWidget::kAccessRuleTab);
    DoorAccessRuleListTab *rules = m_app->GetAccessRuleTab();
    QVERIFY(rules);
    QTRY_COMPARE_WITH_TIMEOUT(rules->GetModel()->rowCount(), 4, kWaitMs);
    // Holiday cover: doors 102, one-time intervals on both schedules.
    rules->GetTable()->selectionModel()->select(rules->GetProxyModel()->index(3, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rules->SlotUpdateButtonStatus();
    rules->GetEditButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Windows<DoorAccessRuleEditor>().size(), 1, kWaitMs);
    DoorAccessRuleEditor *editor = Windows<DoorAccessRuleEditor>().first();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Access Rule - Holiday cover"));
    DoorAccessRuleEditDoor *doors = editor->GetDoorPage();
    QTRY_COMPARE_WITH_TIMEOUT(doors->GetReplyCount(), 1, kWaitMs);
    QCOMPARE(doors->CurrentCheckedIds(), QList<int>{102});
    QVERIFY(!editor->GetTabs()->IsDirty());
    // The One Time tab's rows are built when it is first shown, not with the editor.
    QVERIFY(!editor->findChild<DoorAccessRuleEditOneTime *>());
    // Nothing changed: said, nothing sent.
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(StatusOf(editor), QStringLiteral("No settings were changed."));
    QVERIFY(Calls("SaveAccessRule").isEmpty());
    // No door: the Door tab says so, nothing sent.
    QStandardItemModel *model = doors->GetModel();
    model->setData(model->index(1, DoorAccessRuleEditDoor::kApplyColumn), false);
    editor->GetTabs()->setCurrentIndex(DoorAccessRuleEditor::kOneTimeTab);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(editor->GetTabs()->currentIndex(), int(DoorAccessRuleEditor::kDoorTab));
    QCOMPARE(StatusOf(editor), QStringLiteral("Please select at least one entry."));
    QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(doors->GetTable()));
    QCOMPARE(ShownReason(editor), QStringLiteral("Please select at least one entry."));
    SaveRefusalShot(editor, QStringLiteral("door-rule-editor"));
    // No name, saved from another tab: the Information tab, the field named.
    model->setData(model->index(2, DoorAccessRuleEditDoor::kApplyColumn), true);
    editor->GetInfoPage()->GetNameField()->setText(QString());
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(editor->GetTabs()->currentIndex(), int(DoorAccessRuleEditor::kInfoTab));
    QCOMPARE(StatusOf(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QStringLiteral("Name")), qPrintable(RefusalShown(editor)));
    QVERIFY(Calls("SaveAccessRule").isEmpty());
    // A name another rule has: the server's refusal in a box, the edits kept.
    editor->GetInfoPage()->GetNameField()->setText(QStringLiteral("Staff hours"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("The name is in use.")), kWaitMs);
    CloseBoxes();
    QVERIFY(editor->GetTabs()->IsDirty());
    // Saved: every member of the row, the pages' values in place, and the list reloads.
    const int loads = Calls("EnumAccessRule").size();
    editor->GetInfoPage()->GetNameField()->setText(QStringLiteral("Holiday doors"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(editor), QStringLiteral("Setting applied."), kWaitMs);
    const Json::Value sent = Calls("SaveAccessRule").last()["data"];
    QCOMPARE(sent["id"].asInt(), 7);
    QCOMPARE(sent["name"].asString(), std::string("Holiday doors"));
    QCOMPARE(sent["door_ids"].asString(), std::string("103"));
    QCOMPARE(sent["acs_prf_token"].asString(), std::string("prf-7"));
    QCOMPARE(sent["recurr_sch"]["recurr_str"].asString().size(), size_t(336));
    for (const std::string &key : sent["recurr_sch"].getMemberNames()) {
        QVERIFY2(!sent["recurr_sch"][key].isNull(), key.c_str());
    }
    QCOMPARE(sent["incl_sch"]["evt_array"][0]["start_time"].asInt64(), Json::Int64(1767258000));
    QCOMPARE(sent["excl_sch"]["note"].asString(), std::string("kept by the server"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Access Rule - Holiday doors"));
    QTRY_VERIFY_WITH_TIMEOUT(Calls("EnumAccessRule").size() > loads, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rules->GetModel()->index(3, 0).data().toString(), QStringLiteral("Holiday doors"),
                              kWaitMs);
    QVERIFY(!editor->GetTabs()->IsDirty());
    // Close with a change asks; No keeps the window, Yes closes it.
    editor->GetInfoPage()->GetDescriptionField()->setText(QStringLiteral("Changed"));
    emit editor->SigCloseClicked();
    BorvMsgWidget *box = editor->GetMessageBox();
    QVERIFY(box);
    emit box->SigNoClicked();
    box->close();
    QVERIFY(editor->isVisible());
    emit editor->SigCloseClicked();
    QVERIFY(editor->GetMessageBox());
    emit editor->GetMessageBox()->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(Windows<DoorAccessRuleEditor>().isEmpty(), kWaitMs);
    // Saved again from a fresh editor whose One Time tab was never shown: the schedules as loaded.
    rules->GetTable()->selectionModel()->select(rules->GetProxyModel()->index(3, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rules->SlotEdit();
    QTRY_COMPARE_WITH_TIMEOUT(Windows<DoorAccessRuleEditor>().size(), 1, kWaitMs);
    editor = Windows<DoorAccessRuleEditor>().first();
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetDoorPage()->GetReplyCount(), 1, kWaitMs);
    editor->GetInfoPage()->GetDescriptionField()->setText(QStringLiteral("Shown once"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(editor), QStringLiteral("Setting applied."), kWaitMs);
    QVERIFY(!editor->findChild<DoorAccessRuleEditOneTime *>());
    const Json::Value again = Calls("SaveAccessRule").last()["data"];
    QCOMPARE(again["description"].asString(), std::string("Shown once"));
    QCOMPARE(again["incl_sch"], sent["incl_sch"]);
    QCOMPARE(again["excl_sch"]["note"].asString(), std::string("kept by the server"));
    editor->close();
}

void tst_DoorAppSim::ruleWizardAdds_data()
{
    QTest::addColumn<int>("failCode");  // the first Finish's refusal: 0 the name taken
    QTest::addColumn<QString>("box");
    QTest::newRow("a name another rule has") << 0 << "The name is in use.";
    QTest::newRow("the controller not reached") << 415
                                                << StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg);
}

void tst_DoorAppSim::ruleWizardAdds()
{
    QFETCH(int, failCode);
    QFETCH(QString, box);
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    m_app->GetTabs()->setCurrentIndex(DoorAppWidget::kAccessRuleTab);
    DoorAccessRuleListTab *rules = m_app->GetAccessRuleTab();
    QTRY_COMPARE_WITH_TIMEOUT(rules->GetModel()->rowCount(), 4, kWaitMs);
    rules->GetAddButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Windows<DoorAccessRuleWizard>().size(), 1, kWaitMs);
    QPointer<DoorAccessRuleWizard> wizard = Windows<DoorAccessRuleWizard>().first();
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Add Access Rule"));
    const auto next = [&] { wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click(); };
    const auto previous = [&] { wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click(); };
    // The door page is there, its list asked for, while the first page shows.
    DoorAccessRuleWizardPage *doorStep = wizard->GetRulePage(DoorAccessRuleWizard::kDoorPage);
    auto *doors = PageOf<DoorAccessRuleEditDoor>(doorStep);
    QVERIFY(doors);
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(DoorAccessRuleWizard::kInfoPage));
    QVERIFY(!wizard->GetPage(DoorAccessRuleWizard::kRecurrencePage));
    // Until the list comes the page says it is loading, not that there is no door.
    QCOMPARE(doors->GetReplyCount(), 0);
    QVERIFY(doors->IsHintShown());
    QCOMPARE(doors->GetHint()->GetText(), StrTable::LoadStr(StrTable::vtry_common_common_loading));
    QTRY_COMPARE_WITH_TIMEOUT(doors->GetReplyCount(), 1, kWaitMs);
    QVERIFY(doors->CurrentCheckedIds().isEmpty());
    // No name: the first page stays and names the field.
    auto *info = PageOf<DoorAccessRuleEditInfo>(wizard->GetRulePage(DoorAccessRuleWizard::kInfoPage));
    next();
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(DoorAccessRuleWizard::kInfoPage));
    QCOMPARE(StatusOf(wizard.data()), GeneralRefusal());
    QVERIFY2(RefusalNamed(wizard.data(), QStringLiteral("Name")), qPrintable(RefusalShown(wizard.data())));
    info->GetNameField()->setText(failCode ? QStringLiteral("Night shift") : QStringLiteral("Staff hours"));
    info->GetDescriptionField()->setText(QStringLiteral("After hours"));
    next();
    QCOMPARE(wizard->CurrentPage(), doorStep);
    // Entering the page asks for the list again: a door ticked on the list shown meanwhile
    // stays ticked when the new one comes.
    QVERIFY(!doors->IsHintShown());
    QCOMPARE(doors->GetReplyCount(), 1);
    doors->GetModel()->setData(doors->GetModel()->index(1, DoorAccessRuleEditDoor::kApplyColumn), true);
    QTRY_COMPARE_WITH_TIMEOUT(doors->GetReplyCount(), 2, kWaitMs);
    QCOMPARE(doors->CurrentCheckedIds(), QList<int>{102});
    QVERIFY(doors->IsDirty());
    doors->GetModel()->setData(doors->GetModel()->index(1, DoorAccessRuleEditDoor::kApplyColumn), false);
    // No door: said in the status line and beside the door table, no box over its rows.
    next();
    QCOMPARE(wizard->CurrentPage(), doorStep);
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    QCOMPARE(ShownStatusOf(wizard.data()), StrTable::LoadStr(StrTable::vtry_common_select_one));
    QCOMPARE(ShownReasonField(wizard.data()), static_cast<QWidget *>(doors->GetTable()));
    QCOMPARE(ShownReason(wizard.data()), StrTable::LoadStr(StrTable::vtry_common_select_one));
    SaveRefusalShot(wizard.data(), QStringLiteral("door-rule-doors"));
    doors->GetModel()->setData(doors->GetModel()->index(2, DoorAccessRuleEditDoor::kApplyColumn), true);
    QVERIFY(ShownReason(wizard.data()).isEmpty());
    next();
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(DoorAccessRuleWizard::kRecurrencePage));
    // Previous and back: the door ticked comes back with the next list.
    previous();
    QCOMPARE(wizard->CurrentPage(), doorStep);
    QTRY_COMPARE_WITH_TIMEOUT(doors->GetReplyCount(), 3, kWaitMs);
    QCOMPARE(doors->CurrentCheckedIds(), QList<int>{103});
    next();
    auto *recurrence =
        PageOf<DoorAccessRuleEditRecurrence>(wizard->GetRulePage(DoorAccessRuleWizard::kRecurrencePage));
    QVERIFY(recurrence);
    recurrence->GetFromBox()->setChecked(true);
    recurrence->GetFromDate()->SetDate(QDate(2027, 3, 1));
    next();
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(DoorAccessRuleWizard::kOneTimePage));
    QVERIFY(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->isVisible());
    // The first Finish is refused: said in a box, the wizard open on its page, unmasked.
    if (failCode) {
        Json::Value fail;
        fail["fail"] = "AddAccessRule";
        fail["code"] = failCode;
        QVERIFY(Control(fail));
    }
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(box), kWaitMs);
    CloseBoxes();
    QVERIFY(wizard);
    QVERIFY(!wizard->IsMasking() && !wizard->IsSaving());
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(DoorAccessRuleWizard::kOneTimePage));
    QCOMPARE(rules->GetModel()->rowCount(), 4);
    if (!failCode) {
        // Back to the name, unchecked on the way, and forward again.
        previous();
        previous();
        previous();
        QCOMPARE(wizard->CurrentPage(), wizard->GetPage(DoorAccessRuleWizard::kInfoPage));
        QCOMPARE(info->GetNameField()->text(), QStringLiteral("Staff hours"));
        info->GetNameField()->setText(QStringLiteral("Night shift"));
        next();
        QTRY_COMPARE_WITH_TIMEOUT(doors->CurrentCheckedIds(), QList<int>{103}, kWaitMs);
        next();
        QCOMPARE(recurrence->GetFromDate()->GetDate(), QDate(2027, 3, 1));
        next();
    }
    // Finish again: the whole rule, only what the pages gave, and the list reloads with it.
    const int loads = Calls("EnumAccessRule").size();
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    const Json::Value sent = Calls("AddAccessRule").last()["data"];
    QCOMPARE(Calls("AddAccessRule").size(), 2);
    QCOMPARE(Calls("AddAccessRule").first()["data"], failCode ? sent : Calls("AddAccessRule").first()["data"]);
    QStringList keys;
    for (const std::string &key : sent.getMemberNames()) {
        keys << QString::fromStdString(key);
    }
    keys.sort();
    QCOMPARE(keys, QStringList({"description", "door_ids", "excl_sch", "incl_sch", "name", "recurr_sch"}));
    QCOMPARE(sent["name"].asString(), std::string("Night shift"));
    QCOMPARE(sent["description"].asString(), std::string("After hours"));
    QCOMPARE(sent["door_ids"].asString(), std::string("103"));
    QCOMPARE(sent["recurr_sch"]["recurr_str"].asString().size(), size_t(336));
    QCOMPARE(sent["recurr_sch"]["enable_start_time"].asBool(), true);
    QCOMPARE(sent["recurr_sch"]["start_time"].asInt64(), Json::Int64(1803859200));  // 2027-03-01 00:00 UTC
    QVERIFY(sent["incl_sch"].isObject() && sent["excl_sch"].isObject());
    // Nothing made up: the recurrence carries what its page writes and no null; a schedule left
    // off, which had no interval, sends none (not the row it showed to fill in).
    QStringList written;
    for (const std::string &key : sent["recurr_sch"].getMemberNames()) {
        QVERIFY2(!sent["recurr_sch"][key].isNull(), key.c_str());
        written << QString::fromStdString(key);
    }
    written.sort();
    QCOMPARE(written,
             QStringList({"enable_end_time", "enable_start_time", "recurr_str", "start_time", "until_day"}));
    for (const char *schedule : {"incl_sch", "excl_sch"}) {
        QCOMPARE(sent[schedule]["enable_start_time"].asBool(), false);
        QVERIFY2(sent[schedule]["evt_array"].isArray() && sent[schedule]["evt_array"].empty(), schedule);
    }
    QTRY_VERIFY_WITH_TIMEOUT(Calls("EnumAccessRule").size() > loads, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rules->GetModel()->rowCount(), 5, kWaitMs);
    QCOMPARE(rules->GetModel()->index(4, 0).data().toString(), QStringLiteral("Night shift"));
    QCOMPARE(rules->GetModel()->index(4, 1).data().toString(), DoorRules::RuleStartText(1803859200));
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    // A wizard closed before Finish sends nothing and asks first when it holds a change.
    rules->GetAddButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Windows<DoorAccessRuleWizard>().size(), 1, kWaitMs);
    wizard = Windows<DoorAccessRuleWizard>().first();
    info = PageOf<DoorAccessRuleEditInfo>(wizard->GetRulePage(DoorAccessRuleWizard::kInfoPage));
    info->GetNameField()->setText(QStringLiteral("Never sent"));
    wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->click();
    QVERIFY(ClickYes(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange)));
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    QCOMPARE(Calls("AddAccessRule").size(), 2);
}

void tst_DoorAppSim::cardholderWizardAdds_data()
{
    QTest::addColumn<QString>("paths");  // the rule paths taken, in order: "existing", "new"
    QTest::addColumn<int>("refusal");    // the first Finish's refusal, 0 for none
    QTest::addColumn<QString>("photo");  // a photo chosen, then Next and Previous: "kept", "removed"
    QTest::newRow("existing rules") << "existing" << 519 << "removed";
    QTest::newRow("a new rule") << "new" << 415 << "kept";
    QTest::newRow("existing rules, then a new rule") << "existing,new" << 0 << "";
    QTest::newRow("a new rule, then existing rules") << "new,existing" << 0 << "";
}

void tst_DoorAppSim::cardholderWizardAdds()
{
    QFETCH(QString, paths);
    QFETCH(int, refusal);
    QFETCH(QString, photo);
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 8, kWaitMs);
    Cardholders()->GetAddButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Windows<DoorCardholderWizard>().size(), 1, kWaitMs);
    QPointer<DoorCardholderWizard> wizard = Windows<DoorCardholderWizard>().first();
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Add Cardholder"));
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->GetStore()->IsLoading() && wizard->GetStore()->GetList().size() == 8, kWaitMs);
    QCOMPARE(Calls("EnumCardHolder").last()["limit"].asInt(), 0);
    const auto next = [&] { wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click(); };
    const auto previous = [&] { wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click(); };
    const auto at = [&](int id) { return wizard->CurrentPage() == wizard->GetPage(id); };
    // Information: a name another cardholder has is refused, on the page, named.
    DoorCardholderEditInfo *info = wizard->GetInfoWidget();
    QVERIFY(info && at(DoorCardholderWizard::kInfoPage));
    QVERIFY(!wizard->GetPage(DoorCardholderWizard::kCredentialPage));
    info->GetFirstNameField()->setText(QStringLiteral("Ann"));
    info->GetLastNameField()->setText(QStringLiteral("Lee"));
    next();
    QVERIFY(at(DoorCardholderWizard::kInfoPage));
    QCOMPARE(StatusOf(wizard.data()), GeneralRefusal());
    QVERIFY2(RefusalNamed(wizard.data(), QStringLiteral("First name")), qPrintable(RefusalShown(wizard.data())));
    info->GetFirstNameField()->setText(QStringLiteral("Nina"));
    // A photo chosen, and back from the next page: kept, or removed there.
    QTemporaryDir dir;
    if (!photo.isEmpty()) {
        const QString file = dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(QImage(300, 200, QImage::Format_RGB32).save(file));
        QVERIFY(info->GetPhoto()->SetLocalPhoto(file));
        next();
        QVERIFY(at(DoorCardholderWizard::kCredentialPage));
        previous();
        QVERIFY(at(DoorCardholderWizard::kInfoPage));
        if (photo == QLatin1String("removed")) {
            info->GetPhoto()->ClearPhoto();
        }
    }
    next();
    // Credentials: one at least; a card number another cardholder has is refused.
    QVERIFY(at(DoorCardholderWizard::kCredentialPage));
    DoorCardholderEditCredential *credential = wizard->GetCredentialWidget();
    next();
    // None given: the rule that spans the four fields is the reason, in words, beside the first.
    QVERIFY(at(DoorCardholderWizard::kCredentialPage));
    QCOMPARE(StatusOf(wizard.data()), GeneralRefusal());
    QVERIFY2(RefusalNamed(wizard.data(), QStringLiteral("PIN")), qPrintable(RefusalShown(wizard.data())));
    QCOMPARE(ShownReason(wizard.data()),
             StrTable::LoadStr(StrTable::axis_access_controller_validation_failed_credential));
    credential->GetCardNumberField()->setText(QStringLiteral("990012"));
    next();
    QVERIFY(at(DoorCardholderWizard::kCredentialPage));
    QCOMPARE(StatusOf(wizard.data()), GeneralRefusal());
    QVERIFY2(RefusalNamed(wizard.data(), QStringLiteral("Card number")), qPrintable(RefusalShown(wizard.data())));
    credential->GetCardNumberField()->setText(QStringLiteral("880001"));
    credential->GetPinField()->setText(QStringLiteral("2468"));
    next();
    QVERIFY(at(DoorCardholderWizard::kSwitchPage));
    // The page opens on the choice its Next takes: the server's own rules.
    auto *choice = qobject_cast<SwitchAccessRulePage *>(wizard->CurrentPage());
    QVERIFY(choice->GetExistingButton()->isChecked() && !choice->GetNewButton()->isChecked());
    const QStringList steps = paths.split(QLatin1Char(','));
    for (int i = 0; i < steps.size(); ++i) {
        const bool last = i == steps.size() - 1;
        if (steps[i] == QLatin1String("existing")) {
            if (i > 0) {
                choice->GetExistingButton()->setChecked(true);
            }
            next();
            QVERIFY(at(DoorCardholderWizard::kExistingRulePage));
            auto *rules = PageOf<DoorCardholderEditRule>(
                qobject_cast<DoorCardholderWizardPage *>(wizard->GetPage(DoorCardholderWizard::kExistingRulePage)));
            QTRY_VERIFY_WITH_TIMEOUT(rules->IsLoaded() && rules->GetModel()->rowCount() == 4, kWaitMs);
            if (i == 0) {
                // None ticked: said in the status line and beside the rule table, no box.
                wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
                QVERIFY(Windows<BorvMsgWidget>().isEmpty());
                QCOMPARE(ShownStatusOf(wizard.data()), StrTable::LoadStr(StrTable::vtry_common_select_one));
                QCOMPARE(ShownReasonField(wizard.data()), static_cast<QWidget *>(rules->GetTable()));
                QCOMPARE(ShownReason(wizard.data()), StrTable::LoadStr(StrTable::vtry_common_select_one));
                SaveRefusalShot(wizard.data(), QStringLiteral("door-cardholder-rules"));
                QVERIFY(at(DoorCardholderWizard::kExistingRulePage));
            }
            for (int row = 0; row < rules->GetModel()->rowCount(); ++row) {
                const QString name = rules->GetModel()->index(row, 0).data().toString();
                rules->GetModel()->setData(rules->GetModel()->index(row, DoorCardholderEditRule::kApplyColumn),
                                           name == QLatin1String("Server room") ||
                                               (i > 0 && name == QLatin1String("Staff hours")));
            }
            QVERIFY(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->isVisible());
            if (!last) {
                previous();
            }
        } else {
            choice->GetNewButton()->setChecked(true);
            next();
            QVERIFY(at(DoorCardholderWizard::kRuleInfoPage));
            auto *ruleInfo = PageOf<DoorAccessRuleEditInfo>(
                qobject_cast<DoorAccessRuleWizardPage *>(wizard->GetPage(DoorCardholderWizard::kRuleInfoPage)));
            ruleInfo->GetNameField()->setText(QStringLiteral("Lab hours"));
            next();
            QVERIFY(at(DoorCardholderWizard::kRuleDoorPage));
            auto *doors = PageOf<DoorAccessRuleEditDoor>(
                qobject_cast<DoorAccessRuleWizardPage *>(wizard->GetPage(DoorCardholderWizard::kRuleDoorPage)));
            QTRY_COMPARE_WITH_TIMEOUT(doors->GetModel()->rowCount(), 3, kWaitMs);
            doors->GetModel()->setData(doors->GetModel()->index(1, DoorAccessRuleEditDoor::kApplyColumn), true);
            next();
            QVERIFY(at(DoorCardholderWizard::kRuleRecurrencePage));
            next();
            QVERIFY(at(DoorCardholderWizard::kRuleOneTimePage));
            if (!last) {
                for (int back = 0; back < 4; ++back) {
                    previous();
                }
            }
        }
        if (!last) {
            QVERIFY(at(DoorCardholderWizard::kSwitchPage));
        }
    }
    const bool newRule = steps.last() == QLatin1String("new");
    const int ruleCount = RuleIds().size();
    // A first Finish refused: said, the wizard open on its page with every input.
    if (refusal) {
        const int storeLoads = Calls("EnumCardHolder").size();
        const int listLoads = Calls("CountByCategoryCardHolder").size();
        Json::Value fail;
        fail["fail"] = "AddCardHolder";
        fail["code"] = refusal;
        QVERIFY(Control(fail));
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        const QString text = StrTable::LoadStr(refusal == 519 ? StrTable::axis_access_controller_duplicate_card_info
                                                              : StrTable::axis_access_controller_conn_err_msg);
        QTRY_VERIFY_WITH_TIMEOUT(BoxWith(text), kWaitMs);
        CloseBoxes();
        QVERIFY(wizard && !wizard->IsMasking() && !wizard->IsSaving());
        QVERIFY(at(newRule ? DoorCardholderWizard::kRuleOneTimePage : DoorCardholderWizard::kExistingRulePage));
        // A duplicate reloads the store and the list, so the pages can mark what another holds.
        if (refusal == 519) {
            QTRY_VERIFY_WITH_TIMEOUT(Calls("EnumCardHolder").size() > storeLoads + 1, kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(Calls("CountByCategoryCardHolder").size() > listLoads, kWaitMs);
        } else {
            QCOMPARE(Calls("CountByCategoryCardHolder").size(), listLoads);
        }
        QTRY_VERIFY_WITH_TIMEOUT(Idle(), kWaitMs);
    }
    const int listLoads = Calls("CountByCategoryCardHolder").size();
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    QCOMPARE(Calls("AddCardHolder").size(), refusal ? 2 : 1);
    Json::Value array;
    QCOMPARE(VTRYJson::Parse(Calls("AddCardHolder").last()["arrayJson"].asString(), array), 0);
    QVERIFY(array.isArray() && array.size() == 1);
    const Json::Value sent = array[0];
    QCOMPARE(sent["name"].asString(), std::string("Nina Lee"));
    QCOMPARE(sent["pin"].asString(), std::string("2468"));
    QCOMPARE(sent["card_num"].asString(), std::string("880001"));
    QVERIFY(!sent.isMember("id"));
    QCOMPARE(sent.isMember("photo"), photo == QLatin1String("kept"));
    QCOMPARE(sent["photo_width"].asInt(), photo == QLatin1String("kept") ? 300 : 0);
    if (newRule) {
        QCOMPARE(VTRYJson::Write(sent["acsrule_ids"], true), std::string("[0]"));
        QCOMPARE(sent["acsrule_obj"]["name"].asString(), std::string("Lab hours"));
        QCOMPARE(sent["acsrule_obj"]["door_ids"].asString(), std::string("102"));
        QCOMPARE(sent["acsrule_obj"]["recurr_sch"]["recurr_str"].asString().size(), size_t(336));
    } else {
        QVERIFY(sent["acsrule_obj"].isObject() && sent["acsrule_obj"].empty());
        QCOMPARE(sent["acsrule_ids"].asString(), std::string(steps.size() > 1 ? "4,6" : "6"));
    }
    // Added on the server, complete, and the list reloads with it.
    QTRY_VERIFY_WITH_TIMEOUT(Calls("CountByCategoryCardHolder").size() > listLoads && Idle(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Names(Cardholders()->GetModel()).contains(QStringLiteral("Nina Lee")), kWaitMs);
    QCOMPARE(RuleIds().size(), ruleCount + (newRule ? 1 : 0));
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
}

void tst_DoorAppSim::editorCredentialPage_data()
{
    QTest::addColumn<QString>("lastCard");  // what the reader read last, "fail" for a refusal
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("box");
    QTest::newRow("a card read") << R"({"card_num": "770042", "card_raw": "a1b2c3d4"})" << "770042" << "a1b2c3d4"
                                 << "";
    QTest::newRow("only the raw data: the number emptied") << R"({"card_num": "", "card_raw": "ab01"})" << ""
                                                          << "ab01" << "";
    QTest::newRow("nothing read") << R"({"card_num": "", "card_raw": ""})" << "990011" << "0a0b0c0d"
                                  << "Unable to retrieve last card scan information.";
    QTest::newRow("controller not reached") << "fail" << "990011" << "0a0b0c0d"
                                            << "Failed to connect to the access controller";
}

void tst_DoorAppSim::editorCredentialPage()
{
    QFETCH(QString, lastCard);
    QFETCH(QString, number);
    QFETCH(QString, raw);
    QFETCH(QString, box);
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    Json::Value control;
    if (lastCard == "fail") {
        control["fail"] = "RetrieveLastCard";
        control["code"] = 415;
    } else {
        control["last_card"] = TestSupport::ParseJsonOk(lastCard);
    }
    QVERIFY(Control(control));
    QVERIFY(Open(0));
    // Ann: valid until 2026-12-31 23:59:59 UTC, no first day.
    DoorCardholderEditor *editor = OpenEditor(0);
    QVERIFY(editor);
    DoorCardholderEditCredential *page = editor->GetCredentialPage();
    QTRY_COMPARE_WITH_TIMEOUT(page->GetReaderBox()->count(), 2, kWaitMs);
    QCOMPARE(page->GetValidUntilField()->GetDate(), QDate(2026, 12, 31));
    QVERIFY(!page->GetValidFromField()->isEnabled());
    // A first day moved while its box is off holds no change.
    page->GetValidFromField()->SetDate(QDate(2026, 6, 1));
    QVERIFY(!page->IsDirty());
    page->GetRetrieveButton()->click();
    if (!box.isEmpty()) {
        QVERIFY(ClickYes(box));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(page->GetRawCardField()->text(), raw, kWaitMs);
    }
    QCOMPARE(page->GetCardNumberField()->text(), number);
    QCOMPARE(page->GetRawCardField()->text(), raw);
    QCOMPARE(page->IsDirty(), box.isEmpty());
    // Only the facility code left: at least one credential is enough.
    page->GetPinField()->clear();
    page->GetCardNumberField()->clear();
    page->GetRawCardField()->clear();
    QVERIFY(page->Validate());
    page->GetFacilityField()->clear();
    QVERIFY(!page->Validate());
}

// No other cardholder's PIN stays in the editor (its duplicate checks keep what they compare);
// the own PIN shows masked until asked for; a day whose box is off goes back as it came, however
// the other day moved it.
void tst_DoorAppSim::editorKeepsPinsAndDaysToThemselves()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    // Ann: PIN 4321, valid until 2026-12-31 23:59:59 UTC, no first day (0).
    DoorCardholderEditor *editor = OpenEditor(0);
    QVERIFY(editor);
    QVERIFY(Calls("EnumCardHolder").last()["limit"].asInt() == 0);
    for (const QSharedPointer<Record> &record : editor->GetStore()->GetList()) {
        QVERIFY2(!record->data.isMember("pin"), record->id.c_str());
        for (const std::string &key : record->data.getMemberNames()) {
            QVERIFY2(QStringList({"id", "name", "first_name", "last_name", "card_num", "card_raw"})
                         .contains(QString::fromStdString(key)),
                     key.c_str());
        }
    }
    DoorCardholderEditCredential *page = editor->GetCredentialPage();
    QCOMPARE(page->GetPinField()->text(), QStringLiteral("4321"));
    QCOMPARE(page->GetPinField()->echoMode(), QLineEdit::Password);
    QVERIFY(!page->GetShowPinBox()->isChecked());
    page->GetShowPinBox()->setChecked(true);
    QCOMPARE(page->GetPinField()->echoMode(), QLineEdit::Normal);
    QVERIFY(!page->IsDirty());
    page->GetShowPinBox()->setChecked(false);
    QCOMPARE(page->GetPinField()->echoMode(), QLineEdit::Password);
    // The last day moved: the first day's field follows it, off; the save sends its 0 again.
    page->GetValidUntilField()->SetDate(QDate(2026, 3, 10));
    QVERIFY(page->IsDirty());
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(editor), QStringLiteral("Setting applied."), kWaitMs);
    const Json::Value sent = Saved().last();
    QCOMPARE(sent["enable_valid_from"].asBool(), false);
    QCOMPARE(sent["valid_from"].asInt64(), Json::Int64(0));
    QCOMPARE(sent["valid_until"].asInt64(), Json::Int64(1773187199));  // 2026-03-10 23:59:59 UTC
}

void tst_DoorAppSim::batchEditWizardEdits_data()
{
    QTest::addColumn<int>("crvId");
    QTest::newRow("host, a refusal first") << 0;
    QTest::newRow("recording server") << 3;
}

void tst_DoorAppSim::batchEditWizardEdits()
{
    QFETCH(int, crvId);
    SignIn("admin", crvId != 0);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(crvId));
    const int before = crvId ? 3 : 8;
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == before, kWaitMs);
    Cardholders()->SetJobDelays(5, 5);
    const QStandardItemModel *list = Cardholders()->GetModel();
    const auto row = [&](int id) {
        for (int i = 0; i < list->rowCount(); ++i) {
            if (list->index(i, 0).data(DoorCardholder::ID).toInt() == id) {
                return list->index(i, 0);
            }
        }
        return QModelIndex();
    };
    // No row or two rows: nothing opens.
    for (const QList<int> &rows : {QList<int>{}, QList<int>{0, 1}}) {
        Select(rows);
        Cardholders()->SlotBatchEdit();
        QVERIFY(!Cardholders()->GetBatchWizard());
    }
    Select({0});
    const int srcId = list->index(0, 0).data(DoorCardholder::ID).toInt();
    const QString srcName = list->index(0, 0).data(DoorCardholder::NAME).toString();
    const QString srcTitle = list->index(0, 0).data(DoorCardholder::TITLE).toString();
    const QString srcRules = list->index(0, 0).data(DoorCardholder::ACSRULE_NAME_LIST).toString();
    Cardholders()->GetBatchEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Cardholders()->GetBatchWizard(), kWaitMs);
    QPointer<CardholderBatchEditWizard> wizard = Cardholders()->GetBatchWizard();
    QCOMPARE(wizard->GetRoleMap().value(DoorCardholder::ID).toInt(), srcId);
    CardholderAttributeSelectPage *attributes = wizard->GetAttributeSelectPage();
    QCOMPARE(attributes->GetPageTitle(), QStringLiteral("Source of Attributes - %1").arg(srcName));
    const auto next = [&] { wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click(); };
    const auto finish = [&] { wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click(); };

    // Next with no attribute ticked: said in the status line and beside the table, and the page
    // stays; no box covers the rows.
    next();
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(attributes));
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    QCOMPARE(ShownStatusOf(wizard.data()), QStringLiteral("Please select at least one attribute."));
    QCOMPARE(ShownReasonField(wizard.data()), static_cast<QWidget *>(attributes->GetTable()));
    QCOMPARE(ShownReason(wizard.data()), QStringLiteral("Please select at least one attribute."));
    SaveRefusalShot(wizard.data(), QStringLiteral("door-batch-attributes"));
    QVERIFY(Calls("EnumCardHolder", crvId).last()["limit"].asInt() != -1);
    CardholderAttributeTable *attrs = attributes->GetTable();
    for (const char *key : {"title", "accessRule"}) {
        const QModelIndex name = attrs->FindKey(QString::fromLatin1(key));
        attrs->GetSourceModel()->setData(name.siblingAtColumn(CardholderAttributeTable::kApplyColumn),
                                         int(Qt::Checked), Qt::CheckStateRole);
    }
    next();
    // Every cardholder in one request, the source left out.
    CardholderSelectPage *select = wizard->GetCardholderSelectPage();
    QTRY_VERIFY_WITH_TIMEOUT(select->GetTable()->GetCardholderCount() == before - 1, kWaitMs);
    QCOMPARE(Calls("EnumCardHolder", crvId).last()["limit"].asInt(), -1);
    finish();
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    QCOMPARE(ShownStatusOf(wizard.data()), QStringLiteral("Please select at least one cardholder."));
    QCOMPARE(ShownReasonField(wizard.data()), static_cast<QWidget *>(select->GetTable()));
    QCOMPARE(ShownReason(wizard.data()), QStringLiteral("Please select at least one cardholder."));
    SaveRefusalShot(wizard.data(), QStringLiteral("door-batch-cardholders"));
    QVERIFY(Calls("BatEditCardHolder", crvId).isEmpty());

    QStandardItemModel *tree = select->GetTable()->GetSourceModel();
    const QModelIndex all = tree->index(0, 0, tree->index(0, 0));
    QList<int> targets;
    for (int i = 0; i < 2; ++i) {
        tree->setData(tree->index(i, CardholderSelectTable::kApplyColumn, all), int(Qt::Checked), Qt::CheckStateRole);
        targets << tree->index(i, 0, all).data(DoorCardholder::ID).toInt();
    }
    if (crvId == 0) {
        // A refusal is said with the server's reason; the wizard stays and Finish works again.
        Json::Value body;
        body["fail"] = "BatEditCardHolder";
        body["code"] = 117;
        QVERIFY(Control(body));
        finish();
        QTRY_COMPARE_WITH_TIMEOUT(Windows<BorvMsgWidget>().size(), 1, kWaitMs);
        QVERIFY(!Windows<BorvMsgWidget>().first()->GetMsgLabel()->text().isEmpty());
        CloseBoxes();
        QVERIFY(wizard);
        QVERIFY(!wizard->IsMasking());
        QVERIFY(Calls("GetActProgress", crvId).isEmpty());
    }
    finish();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BatEditCardHolder", crvId).size(), crvId == 0 ? 2 : 1, kWaitMs);
    const Json::Value sent = Calls("BatEditCardHolder", crvId).last();
    QCOMPARE(sent["srcCardHolderId"].asInt(), srcId);
    QCOMPARE(QString::fromStdString(sent["attrConditionMask"].asString()), QStringLiteral("title,accessRule"));
    QCOMPARE(QString::fromStdString(sent["applyCardHolderIdList"].asString()),
             QStringLiteral("%1,%2").arg(targets.at(0)).arg(targets.at(1)));
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("ActProgressDone", crvId).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && !Cardholders()->GetProgressWidget()->isVisible(), kWaitMs);
    // Reloaded with the source's title and rules on both targets.
    QTRY_VERIFY_WITH_TIMEOUT(row(targets.at(1)).data(DoorCardholder::TITLE).toString() == srcTitle, kWaitMs);
    for (int id : targets) {
        QCOMPARE(row(id).data(DoorCardholder::TITLE).toString(), srcTitle);
        QCOMPARE(row(id).data(DoorCardholder::ACSRULE_NAME_LIST).toString(), srcRules);
    }
}

void tst_DoorAppSim::batchEditWizardCancelAsksWhileTicked_data()
{
    QTest::addColumn<bool>("untick");
    QTest::newRow("ticked: asks") << false;
    QTest::newRow("ticked and unticked again: closes") << true;
}

void tst_DoorAppSim::batchEditWizardCancelAsksWhileTicked()
{
    QFETCH(bool, untick);
    SignIn("admin", true);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(3));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 3, kWaitMs);
    Select({0});
    Cardholders()->GetBatchEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Cardholders()->GetBatchWizard(), kWaitMs);
    QPointer<CardholderBatchEditWizard> wizard = Cardholders()->GetBatchWizard();
    CardholderAttributeTable *attrs = wizard->GetAttributeSelectPage()->GetTable();
    QTRY_VERIFY_WITH_TIMEOUT(attrs->FindKey(QStringLiteral("title")).isValid(), kWaitMs);
    QVERIFY(!wizard->HoldsChange());
    const QModelIndex apply = attrs->FindKey(QStringLiteral("title")).siblingAtColumn(CardholderAttributeTable::kApplyColumn);
    attrs->GetSourceModel()->setData(apply, int(Qt::Checked), Qt::CheckStateRole);
    if (untick) {
        attrs->GetSourceModel()->setData(apply, int(Qt::Unchecked), Qt::CheckStateRole);
    }
    QCOMPARE(wizard->HoldsChange(), !untick);
    wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->click();
    if (untick) {
        QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
        QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(Windows<BorvMsgWidget>().size(), 1, kWaitMs);
        QVERIFY(wizard);
        QVERIFY(wizard->isVisible());
    }
}

QTEST_MAIN(tst_DoorAppSim)
void tst_DoorAppSim::importDialogImportsAFile_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("option");  // -1 none asked (no conflict), 0 replace, 1 ignore
    QTest::newRow("host, conflicts replaced") << 0 << 0;
    QTest::newRow("host, conflicts ignored") << 0 << 1;
    QTest::newRow("recording server, no conflict") << 3 << -1;
}

void tst_DoorAppSim::importDialogImportsAFile()
{
    QFETCH(int, crvId);
    QFETCH(int, option);
    SignIn("admin", crvId != 0);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(crvId));
    const int before = crvId ? 3 : 8;
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == before, kWaitMs);
    Cardholders()->SetJobDelays(5, 5);
    Cardholders()->GetFromFileEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Windows<DoorCardholderImportDialog>().size(), 1, kWaitMs);
    QPointer<DoorCardholderImportDialog> dialog = Windows<DoorCardholderImportDialog>().first();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Import Cardholder"));
    QVERIFY(Windows<CardholderBatchEditWizard>().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QList<Json::Value> lists = Calls("EnumCardHolder", crvId);
            return !lists.isEmpty() && lists.last()["limit"].asInt() == 0;
        }(),
        kWaitMs);

    // A file that is no CSV goes nowhere; the refusal says what is taken.
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("holders.txt"));
    dialog->SlotFileSelected(text);
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("Only supports CSV")), kWaitMs);
    CloseBoxes();
    QVERIFY(Calls("UploadCardHolder", crvId).isEmpty());

    // A header row, a holder whose PIN is no number, one of two words, a holder of the server's
    // card number (host) and one of a name in the file twice; on a recording server none of it
    // conflicts.
    const QByteArray csv =
        crvId ? QByteArray("First,Last,PIN,Card\r\nZed,Bad,12a4,\r\nMary Ann,Olsen,1234,\r\nOmar,Haddad,,0777\r\n")
              : QByteArray(
                    "First,Last,PIN,Card\r\nZed,Bad,12a4,\r\n\" Mary Ann \",Olsen,1234,\r\nOmar,Haddad,,990012\r\n"
                    "Mary Ann,Olsen,55,\r\n");
    const QString file = dir.filePath(QStringLiteral("holders.CSV"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(csv) == csv.size());
    }
    dialog->SlotFileSelected(file);
    // The header row names the columns: it is no cardholder and does not show.
    const int rows = crvId ? 3 : 4;
    QTRY_COMPARE_WITH_TIMEOUT(dialog->GetModel()->rowCount(), rows, kWaitMs);
    QCOMPARE(Calls("UploadCardHolder", crvId).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->IsMasking(), kWaitMs);
    QCOMPARE(dialog->GetRows().at(0).at(0).text, QStringLiteral("Zed"));
    // A cell keeps its words, blank between them included; only what stands around them goes.
    QCOMPARE(dialog->GetRows().at(1).at(0).text, QStringLiteral("Mary Ann"));
    // The combos head the columns: the table shows no header row of its own.
    QVERIFY(!dialog->GetTable()->horizontalHeader()->isVisible());
    // A PIN that is no number: OK refuses in words until the row is deleted.
    QVERIFY(dialog->GetRows().at(0).at(2).invalid);
    dialog->GetButton(BOTTOM_BTN_OK)->click();
    QCOMPARE(StatusOf(dialog.data()), StrTable::LoadStr(StrTable::vtry_common_forminvalid));
    QVERIFY(Calls("ImportCardHolder", crvId).isEmpty());
    // A mapping without a last name is refused on the combos, and the rows keep their checks.
    dialog->GetCombos().at(1)->setCurrentIndex(0);
    QVERIFY(!dialog->GetCombos().at(0)->IsLegal());
    dialog->GetCombos().at(1)->setCurrentIndex(2);
    QVERIFY(dialog->GetCombos().at(0)->IsLegal());
    dialog->SlotDeleteItem(0, 4);
    QCOMPARE(dialog->GetModel()->rowCount(), rows - 1);
    QVERIFY(!DoorCardholderImportRules::HasInvalid(dialog->GetRows()));
    QCOMPARE(DoorCardholderImportRules::HasConflict(dialog->GetRows()), crvId == 0);

    dialog->GetButton(BOTTOM_BTN_OK)->click();
    if (option >= 0) {
        QTRY_VERIFY_WITH_TIMEOUT(dialog->GetOptionWindow() && dialog->GetOptionWindow()->isVisible(),
                                 kWaitMs);
        QVERIFY(Calls("ImportCardHolder", crvId).isEmpty());
        // The choice says what it is about, whole.
        QStringList texts;
        for (QLabel *label : dialog->GetOptionWindow()->GetContainer()->findChildren<QLabel *>()) {
            texts << label->text();
        }
        // Both kinds here: a name twice in the file, a card number the server has.
        QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral(
                     "Some cardholder names and card numbers are duplicated or already exist in Vantory. You "
                     "can click \"Cancel\"")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        dialog->GetOptionWindow()->GetButtonGroup()->button(option)->setChecked(true);
        dialog->GetOptionWindow()->GetButton(BOTTOM_BTN_OK)->click();
    }
    QTRY_COMPARE_WITH_TIMEOUT(Calls("ImportCardHolder", crvId).size(), 1, kWaitMs);
    Json::Value sent = Calls("ImportCardHolder", crvId).first()["importCardHdrList"];
    if (sent.isString()) {
        Json::Value parsed;
        QCOMPARE(VTRYJson::Parse(sent.asString(), parsed), 0);
        sent = parsed;
    }
    // Ignoring leaves out every row with a conflicting cell: here all of them on the host.
    QCOMPARE(int(sent.size()), option == 1 ? 0 : rows - 1);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("ActProgressDone", crvId).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && !Cardholders()->GetProgressWidget()->isVisible(), kWaitMs);
    const QStringList names = Names(Cardholders()->GetModel());
    if (option == 1) {
        QCOMPARE(names.size(), before);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(Names(Cardholders()->GetModel()).contains(QStringLiteral("Omar Haddad")),
                                 kWaitMs);
        QVERIFY(Names(Cardholders()->GetModel()).contains(QStringLiteral("Mary Ann Olsen")));
    }
}

void tst_DoorAppSim::importDialogRefusals()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 8, kWaitMs);
    Cardholders()->GetFromFileEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Cardholders()->GetImportDialog(), kWaitMs);
    QPointer<DoorCardholderImportDialog> dialog = Cardholders()->GetImportDialog();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("holders.csv"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write("Nina,Olsen,1234,\r\n") > 0);
    }
    // A refused upload says so and leaves the table as it was; the next one fills it.
    Json::Value fail;
    fail["fail"] = "UploadCardHolder";
    fail["code"] = 117;
    QVERIFY(Control(fail));
    dialog->SlotFileSelected(file);
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<BorvMsgWidget>().isEmpty(), kWaitMs);
    QVERIFY(!dialog->IsMasking());
    QCOMPARE(dialog->GetModel()->rowCount(), 0);
    CloseBoxes();
    dialog->SlotFileSelected(file);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->GetModel()->rowCount(), 1, kWaitMs);
    // A refused import: the controller text for 415; the dialog stays with its rows and no job.
    fail["fail"] = "ImportCardHolder";
    fail["code"] = 415;
    QVERIFY(Control(fail));
    dialog->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(StrTable::LoadStr(StrTable::axis_access_controller_conn_err_msg)), kWaitMs);
    CloseBoxes();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->GetModel()->rowCount(), 1);
    QVERIFY(Calls("GetActProgress").isEmpty());
    // Closed without an import: nothing follows.
    dialog->GetButton(BOTTOM_BTN_CLOSE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, kWaitMs);
    QVERIFY(!Cardholders()->GetProgressWidget() || !Cardholders()->GetProgressWidget()->isVisible());
}

// A refused OK takes the user to the first invalid cell: scrolled into sight, selected, its text
// field open with the focus and the cell's reason beside it; the status line has the general
// refusal and nothing is sent.
void tst_DoorAppSim::importDialogRevealsTheRefusedCell_data()
{
    QTest::addColumn<int>("badRow");
    QTest::addColumn<int>("badColumn");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a PIN with a letter, far down") << 52 << 2 << StrTable::LoadStr(StrTable::axis_access_controller_number_only_tip);
    QTest::newRow("both names blank") << 31 << 0
                                      << StrTable::LoadStr(StrTable::axis_access_controller_validation_failed_user_info);
}

void tst_DoorAppSim::importDialogRevealsTheRefusedCell()
{
    QFETCH(int, badRow);
    QFETCH(int, badColumn);
    QFETCH(QString, reason);
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 8, kWaitMs);
    Cardholders()->GetFromFileEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Cardholders()->GetImportDialog(), kWaitMs);
    QPointer<DoorCardholderImportDialog> dialog = Cardholders()->GetImportDialog();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible() && !dialog->IsMasking(), kWaitMs);
    QVector<QStringList> rows;
    for (int r = 0; r < 60; ++r) {
        rows << QStringList{QStringLiteral("First%1").arg(r), QStringLiteral("Last%1").arg(r),
                            QString::number(4000 + r), QString::number(880000 + r)};
    }
    rows[badRow][badColumn] = badColumn == 2 ? QStringLiteral("12a4") : QString();
    if (badColumn == 0) {
        rows[badRow][1].clear();
    }
    // A later bad cell too: the first in table order is the one shown.
    rows[58][2] = QStringLiteral("x");
    dialog->SetRows(rows);
    BorvTable *table = dialog->GetTable();
    table->scrollToTop();
    const QModelIndex bad = dialog->GetModel()->index(badRow, badColumn);
    QVERIFY(!table->viewport()->rect().intersects(table->visualRect(bad)));
    const int sent = Calls("ImportCardHolder").size();
    dialog->GetButton(BOTTOM_BTN_OK)->click();
    QCoreApplication::processEvents();
    QCOMPARE(dialog->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QCOMPARE(table->currentIndex(), bad);
    QVERIFY(table->selectionModel()->isSelected(bad) || table->selectionModel()->isRowSelected(badRow, QModelIndex()));
    QVERIFY(table->viewport()->rect().contains(table->visualRect(bad)));
    QWidget *editor = table->indexWidget(bad);
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(ShownReason(dialog), reason);
    QCOMPARE(ShownReasonField(dialog), editor);
    // The note stands below the cell's field, in the cell's row made taller for it: it covers
    // no other cell's text (the next row's included), and the row stays in sight.
    const BorvFieldReason *note = ShownReasonNote(dialog);
    QVERIFY(note && note->isVisible());
    const QPoint origin = table->viewport()->mapTo(dialog, QPoint(0, 0));
    const QRect noteAt(note->mapTo(dialog, QPoint(0, 0)) - origin, note->size());
    const QRect editorAt = editor->geometry();
    QVERIFY2(noteAt.top() > editorAt.bottom(), qPrintable(QStringLiteral("note at %1, field %2 to %3")
                                                              .arg(noteAt.top()).arg(editorAt.top())
                                                              .arg(editorAt.bottom())));
    QVERIFY(table->viewport()->rect().contains(noteAt));
    QVERIFY(table->viewport()->rect().contains(table->visualRect(bad)));
    const int line = table->fontMetrics().height();
    for (int r = 0; r < dialog->GetModel()->rowCount(); ++r) {
        for (int c = 0; c < DoorCardholderImportRules::kColumns; ++c) {
            const QRect at = table->visualRect(dialog->GetModel()->index(r, c));
            const QRect text(at.left(), at.center().y() - line / 2, at.width(), line);
            if ((r != badRow || c != badColumn) && table->viewport()->rect().intersects(text)) {
                QVERIFY2(!noteAt.intersects(text), qPrintable(QStringLiteral("note over row %1 column %2").arg(r).arg(c)));
            }
        }
    }
    QCOMPARE(Calls("ImportCardHolder").size(), sent);
    // An edit of the cell takes the note away and gives the row its height back.
    const int rowHeight = table->rowHeight(badRow == 0 ? 1 : 0);
    QTest::keyClicks(editor, badColumn == 2 ? QStringLiteral("5") : QStringLiteral("Z"));
    QCoreApplication::processEvents();
    QVERIFY(!ShownReasonNote(dialog) || !ShownReasonNote(dialog)->isVisible());
    QCOMPARE(table->rowHeight(badRow), rowHeight);
}

// The cardholder list's search box is its filter panel's button: an operator who focuses it
// and types finds the text in the panel's keyword row, ticked and focused (the panel made at
// the first key), and "OK" lists the cardholders with it.
void tst_DoorAppSim::typingAtTheSearchBox()
{
    SignIn("admin", false);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetModel()->rowCount() == 8, kWaitMs);
    BorvFilterButton *button = Cardholders()->GetSearchButton();
    button->window()->activateWindow();
    button->setFocus(Qt::TabFocusReason);
    for (const char key : QByteArray("Ali")) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : button, key);
    }
    DoorCardholderFilter *filter = Cardholders()->GetFilter();
    QCOMPARE(filter->GetKeywordField()->text(), QStringLiteral("Ali"));
    QVERIFY(filter->GetFilterCheckbox(filter->GetKeywordField())->isChecked());
    QVERIFY(filter->isVisible());
    QCOMPARE(QApplication::focusWidget(), filter->GetKeywordField());
    filter->GetOkButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Calls("EnumCardHolder").last()["filterKeyword"].asString() == "Ali", kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Cardholders()->GetConditionBar()->isVisible(), kWaitMs);
}

#include "tst_DoorAppSim.moc"
