// The action-rule app against the simulator (data/action_rule.json: seven rules of both types,
// 120 history entries, the history rotation, the add-on list of recording server 3), every
// request checked in the simulator's log: the app opened through the window manager; the list's
// pages; enable, disable and delete of selected rules with refusals shown as the server's text;
// the history paged, cleared (and a refused clear) and downloaded into a file; the advanced
// settings loaded, saved and refused; the window on server 3 masked until its add-on list
// arrives (and usable after a failed one); a rule selected by name once the list loads.

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/actionrule/ActRuleAdvWidget.h"
#include "apps/actionrule/ActRuleHistWidget.h"
#include "apps/actionrule/ActRuleListDelegate.h"
#include "apps/actionrule/ActRuleListWidget.h"
#include "apps/actionrule/ActRuleWidget.h"
#include "apps/actionrule/RecServiceMap.h"
#include "apps/log/LogArchiveFieldSet.h"
#include "common/JsonFixtures.h"
#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvBottomBar.h"
#include "widget/BorvButton.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvHintPanel.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvLoadingMask.h"
#include "widget/BorvMsgWidget.h"
#include "widget/BorvScreenMaskMgr.h"
#include "widget/BorvStatusWidget.h"
#include "widget/BorvTabWidget.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvListView.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

// Drives the action-rule window against a simulated server and checks both what the widgets show
// and what the server logged. Control() sets up refusals or generated data, a test then works the
// window through its widgets, and Requests(), Answered() and SimState() tell what reached the
// server. Open() leaves the window in m_app, which Select() and the tests read, so it has to come
// first. The simulator and the process-wide managers live for the whole run, while the stores, the
// sign-in, the main dialog and the window manager are made anew around each test.
class tst_ActRuleAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row too, so the enable, disable and
    // delete rows each start from a freshly reset simulator with its seven rules.
    void init();
    void cleanup();
    void cleanupTestCase();

    void listPages();
    void enableDisableDelete_data();
    void enableDisableDelete();
    void historyPagedClearedDownloaded();
    void advancedSavedAndRefused();
    void recordingServerMaskedUntilAddons_data();
    void recordingServerMaskedUntilAddons();
    void ruleSelectedByNameOnceLoaded();

private:
    // The helpers stay out of the slots section because Qt Test runs each private slot without
    // arguments as a test.
    ActRuleWidget *Open(int crvId = 0);
    ActRuleListWidget *OpenList();
    QList<Json::Value> Requests(const char *method);
    int Answered(const char *method);
    void Control(const char *json);
    Json::Value SimState();
    void Select(const QStringList &names);
    // A shown message box whose text holds text; null when none does.
    static BorvMsgWidget *ShownBoxWith(const QString &text);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    // A QPointer turns null by itself when the window is deleted, so nothing left over from an
    // earlier test can dangle here.
    QPointer<ActRuleWidget> m_app;
    // Holds the configuration, the settings and the downloads of the run, so the user's own are
    // not touched; the directory is removed together with the test object.
    QTemporaryDir m_home;
};

void tst_ActRuleAppSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both paths are redirected before the first settings object is made: QSettings::setPath() has
    // no effect on objects that already exist.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    AppSignaler::CreateInstance();
    // The download settings are saved before the download manager is created. With the question
    // for a location turned off, the history test can expect its file in this folder without
    // answering a dialog.
    ClientSettings settings;
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    settings.SetAlwaysAskDownloadLocation(false);
    settings.Save();
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("downloads"))));
    FileDownloadMgr::CreateInstance();
}

void tst_ActRuleAppSim::cleanupTestCase()
{
    // The simulator stops last, after the download manager, the notifier and the web API manager
    // that talk to it have been shut down.
    FileDownloadMgr::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_ActRuleAppSim::init()
{
    // The client's stores and the simulator are both reset before the sign-in, so that what the
    // sign-in fills in is kept. The privilege is set after it for the same reason.
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // The factory and the app registrations have to be in place before Open() asks the window
    // manager for the action-rule app.
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_ActRuleAppSim::cleanup()
{
    DropMsgBoxes();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    // The window manager goes before the dialog, since the app windows were created on one of the
    // dialog's screens.
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Objects given to deleteLater() wait for an event loop that may not turn again before the
    // next init(). Sending the deferred deletes here destroys them within the test that made them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the app on the host (0) or on the recording server with the id crvId, and returns without
// waiting for any reply. Tests that look at the state before the first reply depend on that; the
// others wait for themselves or use OpenList().
ActRuleWidget *tst_ActRuleAppSim::Open(int crvId)
{
    BorvBaseWindow *window =
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_ACTION_RULE, crvId, nullptr);
    m_app = qobject_cast<ActRuleWidget *>(window);
    // The cast gives null both when no window was made and when it is of another class, so one
    // check covers the two cases.
    if (!m_app) {
        return nullptr;
    }
    m_app->resize(1100, 700);
    m_app->show();
    return m_app;
}

// Opens the app and returns its list once the first load is complete, or null on a timeout. The
// log may show the reply before the client has handled it, so the data and the lowered loading
// mask are awaited as well. qWaitFor() is used because the QTRY macros contain a plain return,
// which a function with a result cannot have.
ActRuleListWidget *tst_ActRuleAppSim::OpenList()
{
    if (!Open()) {
        return nullptr;
    }
    ActRuleListWidget *list = m_app->GetListTab();
    if (!QTest::qWaitFor(
            [&] { return Answered("List") >= 1 && list->HasData() && !list->GetLoadingMask()->isVisible(); },
            kWaitMs)) {
        return nullptr;
    }
    return list;
}

// The logged action-rule requests of one method, in the log's order and whatever their outcome.
// Requests redirected to a recording server are not among them: they are logged under the CMS API
// with the real one nested in their parameters.
QList<Json::Value> tst_ActRuleAppSim::Requests(const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.ActionRule" &&
            entry["api_method"].asString() == method) {
            out << entry;
        }
    }
    return out;
}

// A refusal counts as answered too. After one refused and one accepted Enable the result is 2,
// which is why the tests wait for 2 on their second attempt.
int tst_ActRuleAppSim::Answered(const char *method)
{
    int answered = 0;
    for (const Json::Value &entry : Requests(method)) {
        answered += entry["outcome"].asString() == "answered" ? 1 : 0;
    }
    return answered;
}

// Changes the simulator's behaviour from a JSON text: "fail" names the method and "code" the error
// it answers with, where 0 lets it succeed again. A QVERIFY that fails in here marks the test as
// failed but returns from this helper alone, so the caller runs on.
void tst_ActRuleAppSim::Control(const char *json)
{
    QVERIFY(m_sim
                .Control("POST", QStringLiteral("/__sim/actionrule"),
                         TestSupport::ParseJsonOk(QString::fromUtf8(json)))
                .isObject());
}

// Asks the simulator directly, past the client, so a check sees what the server holds and not what
// the window believes.
Json::Value tst_ActRuleAppSim::SimState()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/actionrule"), Json::Value())["data"];
}

// Replaces the selection by the rows with these names. The Select flag adds to what is selected,
// hence the clearing first. Names that are not on the loaded page are passed over in silence, so
// the tests check the resulting id list or button state.
void tst_ActRuleAppSim::Select(const QStringList &names)
{
    ActRuleListWidget *list = m_app->GetListTab();
    QItemSelectionModel *selection = list->GetListView()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        const QModelIndex index = list->GetModel()->index(row, 0);
        if (names.contains(index.data(ACTRULE_ROLE_NAME).toString())) {
            selection->select(index, QItemSelectionModel::Select);
        }
    }
}

BorvMsgWidget *tst_ActRuleAppSim::ShownBoxWith(const QString &text)
{
    for (BorvMsgWidget *box : VisibleWidgets<BorvMsgWidget>()) {
        if (box->GetMsgLabel()->text().contains(text)) {
            return box;
        }
    }
    return nullptr;
}

void tst_ActRuleAppSim::listPages()
{
    // Sent before the window opens, so that its first List already sees the 120 rules. At 50 a
    // page they make three pages, the last one holding 20.
    Control(R"({"generate": 120})");
    ActRuleListWidget *list = OpenList();
    QVERIFY(list);
    QCOMPARE(m_app->GetTabWidget()->count(), 3);
    QCOMPARE(m_app->GetTabWidget()->tabText(2), StrTable::LoadStr(StrTable::vtry_common_advanced));
    QCOMPARE(list->GetModel()->rowCount(), 50);
    QCOMPARE(list->GetPageBar()->GetPageCount(), 3);
    const Json::Value first = Requests("List").at(0)["params"];
    QCOMPARE(first["start"].asInt(), 0);
    QCOMPARE(first["limit"].asInt(), 50);
    QCOMPARE(Requests("List").at(0)["version"].asInt(), 3);
    // The last page.
    list->GetPageBar()->SetCurrentPage(2);
    // Pages count from 0, so page 2 starts at 2 * 50 = 100 and its first row is the 101st rule.
    // The count of 2 below is the load at opening plus this refresh.
    list->SlotRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 20, kWaitMs);
    QCOMPARE(Requests("List").at(1)["params"]["start"].asInt(), 100);
    QCOMPARE(list->GetModel()->item(0)->data(ACTRULE_ROLE_NAME).toString(), QStringLiteral("Rule 00101"));
    // A refused list keeps the rows.
    Control(R"({"fail": "List", "code": 117})");
    list->SlotRefresh();
    // The request is awaited before the mask, because a mask that is not up yet would let the
    // second check pass too early.
    QTRY_COMPARE_WITH_TIMEOUT(Requests("List").size(), 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetLoadingMask()->isVisible(), kWaitMs);
    QCOMPARE(list->GetModel()->rowCount(), 20);
}

void tst_ActRuleAppSim::enableDisableDelete_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("idList");
    // The last column is the exact idList the request must carry. A row can stand for several ids:
    // the two rules of the disable case give four.
    QTest::newRow("enable") << "Enable" << QStringList{QStringLiteral("Switched-off webhook")} << "41";
    QTest::newRow("disable") << "Disable"
                             << QStringList{QStringLiteral("Lobby motion snapshot"),
                                            QStringLiteral("Night door alarm")}
                             << "11,12,21,22";
    QTest::newRow("delete") << "Delete"
                            << QStringList{QStringLiteral("Deleted camera"), QStringLiteral("Weekend patrol")}
                            << "31,51";
}

void tst_ActRuleAppSim::enableDisableDelete()
{
    QFETCH(QString, method);
    QFETCH(QStringList, names);
    QFETCH(QString, idList);
    ActRuleListWidget *list = OpenList();
    QVERIFY(list);
    // Kept in a variable because the log helpers take a plain char pointer, which must stay valid
    // through the whole test.
    const QByteArray name = method.toLatin1();
    const auto run = [&] {
        Select(names);
        if (method == QLatin1String("Enable")) {
            QVERIFY(list->GetEnableBtn()->isEnabled());
            list->GetEnableBtn()->click();
        } else if (method == QLatin1String("Disable")) {
            QVERIFY(list->GetDisableBtn()->isEnabled());
            list->GetDisableBtn()->click();
        } else {
            // The count is taken before the click to show that Delete only asks at first: it has
            // to be unchanged while the question is open, and the request follows the Yes.
            const int sent = Requests(name.constData()).size();
            list->GetDeleteBtn()->click();
            BorvMsgWidget *box = ShownBoxWith(StrTable::LoadStr(StrTable::action_rule_delete_confirm));
            QVERIFY(box);
            QCOMPARE(Requests(name.constData()).size(), sent);
            emit box->SigYesClicked();
        }
    };
    // Refused first: the server's text is shown and the list reloads, unchanged.
    Control(QStringLiteral(R"({"fail": "%1", "code": 105})").arg(method).toUtf8().constData());
    // The base for both attempts, as a refusal reloads the list just like a success. With one load
    // at opening, the count goes from 1 to 2 after the refusal and to 3 after the accepted
    // request.
    const int listsBefore = Answered("List");
    run();
    QTRY_COMPARE_WITH_TIMEOUT(Requests(name.constData()).size(), 1, kWaitMs);
    QCOMPARE(QString::fromStdString(Requests(name.constData()).at(0)["params"]["idList"].asString()), idList);
    QTRY_VERIFY_WITH_TIMEOUT(ShownBoxWith(StrTable::LoadStr(GetErrorStrId(WEBAPI_ERR_PRIVILEGE))), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), listsBefore + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetLoadingMask()->isVisible(), kWaitMs);
    QCOMPARE(list->GetModel()->rowCount(), 7);
    // The refusal's box has to go, or the check after the accepted attempt would find it still
    // shown.
    DropMsgBoxes();
    // Accepted: the current page is reloaded and the rows that stay remain selected.
    Control(QStringLiteral(R"({"fail": "%1", "code": 0})").arg(method).toUtf8().constData());
    run();
    QTRY_COMPARE_WITH_TIMEOUT(Answered(name.constData()), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), listsBefore + 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetLoadingMask()->isVisible(), kWaitMs);
    QVERIFY(!ShownBoxWith(StrTable::LoadStr(GetErrorStrId(WEBAPI_ERR_PRIVILEGE))));
    DropMsgBoxes();
    const Json::Value state = SimState();
    // Two of the seven rules are gone, which leaves 5 on the server and in the list. No selection
    // or status remains to be compared for them, so the case ends here.
    if (method == QLatin1String("Delete")) {
        QCOMPARE(state["rules"].asInt(), 5);
        QCOMPARE(list->GetModel()->rowCount(), 5);
        return;
    }
    const bool enabled = method == QLatin1String("Enable");
    for (const QString &id : idList.split(QLatin1Char(','))) {
        QCOMPARE(state["enabled"][id.toStdString()].asBool(), enabled);
    }
    // One index per selected row, so this compares with the number of names and not of ids: 2 for
    // the disable case, although it sent four ids.
    QCOMPARE(list->GetListView()->selectionModel()->selectedIndexes().size(), names.size());
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        const QStandardItem *item = list->GetModel()->item(row);
        if (names.contains(item->data(ACTRULE_ROLE_NAME).toString())) {
            // A display status of 1 marks a disabled rule, so it is expected after Disable and
            // must be absent after Enable.
            QCOMPARE(item->data(ACTRULE_ROLE_DISP_STATUS).toInt() == 1, !enabled);
        }
    }
}

void tst_ActRuleAppSim::historyPagedClearedDownloaded()
{
    QVERIFY(Open());
    ActRuleHistWidget *history = m_app->GetHistoryTab();
    m_app->GetTabWidget()->setCurrentWidget(history);
    QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 50, kWaitMs);
    QCOMPARE(history->GetPageBar()->GetPageCount(), 3);
    QCOMPARE(history->GetStack()->currentIndex(), 0);
    history->GetPageBar()->SetCurrentPage(2);
    history->SlotRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 20, kWaitMs);
    QCOMPARE(Requests("ListHistory").last()["params"]["start"].asInt(), 100);
    QCOMPARE(Requests("ListHistory").last()["params"]["limit"].asInt(), 50);

    // Downloaded into the download folder: the server's page for the client's language.
    QVERIFY(history->GetDownloadBtn()->isEnabled());
    history->GetDownloadBtn()->click();
    const QString file = m_home.filePath(QStringLiteral("downloads/wdxActHistory.html"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("DownloadHistory"), 1, kWaitMs);
    QVERIFY(Requests("DownloadHistory").at(0)["params"]["lang"].isString());
    // Reads the file anew at each call. A file that cannot be opened gives an empty text, which
    // keeps the wait below going instead of failing it.
    const auto pageText = [&file] {
        QFile page(file);
        return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
    };
    // The file can exist before all of it is written, so the closing tag is awaited before the
    // content is checked.
    QTRY_VERIFY_WITH_TIMEOUT(pageText().contains("</html>"), kWaitMs);
    QVERIFY(pageText().contains("Night door alarm"));

    // A refused clear is told and the history stays.
    Control(R"({"fail": "DeleteHistory", "code": 105})");
    history->GetClearBtn()->click();
    QVERIFY(ShownMsgBox());
    emit ShownMsgBox()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("DeleteHistory").size(), 1, kWaitMs);
    // Clearing sends the single value -1 in place of the ids of the rows shown.
    QCOMPARE(QString::fromStdString(Requests("DeleteHistory").at(0)["params"]["idList"].asString()),
             QStringLiteral("-1"));
    QTRY_VERIFY_WITH_TIMEOUT(ShownBoxWith(StrTable::LoadStr(GetErrorStrId(WEBAPI_ERR_PRIVILEGE))), kWaitMs);
    QCOMPARE(SimState()["history"].asInt(), 120);
    DropMsgBoxes();
    // Cleared: the hint with its link back to the list, both buttons off.
    Control(R"({"fail": "DeleteHistory", "code": 0})");
    history->GetPageBar()->SetCurrentPage(0);
    history->GetClearBtn()->click();
    emit ShownMsgBox()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("DeleteHistory"), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(history->GetStack()->currentWidget(),
                              static_cast<QWidget *>(history->GetHintPanel()), kWaitMs);
    QCOMPARE(history->GetModel()->rowCount(), 0);
    QVERIFY(!history->GetClearBtn()->isEnabled());
    QVERIFY(!history->GetDownloadBtn()->isEnabled());
    // Emitted as if the link had been clicked. The switch to the list tab is expected at once,
    // without a wait.
    emit history->GetHintPanel()->SigLinkActivated(QStringLiteral("#ACTRULE"));
    QCOMPARE(m_app->GetTabWidget()->currentIndex(), int(ActRuleWidget::TAB_LIST));
}

void tst_ActRuleAppSim::advancedSavedAndRefused()
{
    QVERIFY(Open());
    ActRuleAdvWidget *advanced = m_app->GetAdvancedTab();
    LogArchiveFieldSet *form = advanced->GetFieldSet();
    // The settings are loaded when the window opens, before their tab is shown. The log can be
    // ahead of the form, so the field is awaited separately, and filling it must not count as an
    // edit.
    QTRY_COMPARE_WITH_TIMEOUT(Answered("LoadAdvanced"), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(form->GetKeptDaysField()->text(), QStringLiteral("90"), kWaitMs);
    QCOMPARE(form->GetSizeField()->text(), QStringLiteral("64"));
    QVERIFY(!advanced->IsDirty());
    // The tab is made current because isVisible() is false for anything on a hidden page, which
    // would make the check of the status text after the refusal meaningless.
    m_app->GetTabWidget()->setCurrentWidget(advanced);
    BorvStatusWidget *status = advanced->GetBottomBar()->GetStatusWidget();

    // Refused: the failure is told, the edit stays and stays unsaved.
    form->GetKeptDaysField()->setText(QStringLiteral("45"));
    Control(R"({"fail": "SaveAdvanced", "code": 117})");
    advanced->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("SaveAdvanced").size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ShownBoxWith(StrTable::LoadStr(StrTable::vtry_common_error_system)), kWaitMs);
    QVERIFY(!status->isVisible());
    QVERIFY(advanced->IsDirty());
    QCOMPARE(SimState()["advanced"]["log_archive_cfg"]["kept_days"].asInt(), 90);
    DropMsgBoxes();

    // Saved: the server holds the edit and the form is clean again.
    Control(R"({"fail": "SaveAdvanced", "code": 0})");
    advanced->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("SaveAdvanced"), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!advanced->IsDirty(), kWaitMs);
    const Json::Value sent = Requests("SaveAdvanced").last()["params"]["log_archive_cfg"];
    QCOMPARE(sent["kept_days"].asInt(), 45);
    // This field was not edited: the save carries untouched settings along with the changed one.
    QCOMPARE(sent["limit_by_size"].asBool(), true);
    QCOMPARE(SimState()["advanced"]["log_archive_cfg"]["kept_days"].asInt(), 45);
    QVERIFY(status->GetTextLabel()->GetCompleteText().contains(
        StrTable::LoadStr(StrTable::vtry_common_setting_applied)));
    // A second save without edits sends nothing.
    advanced->SlotSave();
    QCOMPARE(Requests("SaveAdvanced").size(), 2);
}

void tst_ActRuleAppSim::recordingServerMaskedUntilAddons_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("listed") << false;
    QTest::newRow("refused") << true;
}

void tst_ActRuleAppSim::recordingServerMaskedUntilAddons()
{
    QFETCH(bool, fail);
    if (fail) {
        // Set before the window opens, since opening it on a recording server is what sends the
        // add-on request.
        Control(R"({"fail": "AddOns.List", "code": 117})");
    }
    QVERIFY(Open(3));
    QVERIFY(m_app->IsMasking());
    QVERIFY(!m_app->GetRecServiceMap());
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    int addonCalls = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        // For a recording server the real API is nested under webAPI, with the server in crvId.
        // Looking up a missing member of a const Json::Value gives null, which reads as an empty
        // string, so requests without that part do not match.
        if (entry["api"].asString() == "BORV.Vantory.CMS" &&
            entry["params"]["webAPI"]["api"].asString() == "BORV.Vantory.AddOns") {
            ++addonCalls;
            QCOMPARE(entry["params"]["crvId"].asInt(), 3);
        }
    }
    QCOMPARE(addonCalls, 1);
    RecServiceMap *map = m_app->GetRecServiceMap();
    if (fail) {
        // A refused add-on list leaves no map although the mask is gone, so code that uses the map
        // has to cope with null even on a usable window.
        QVERIFY(!map);
    } else {
        QVERIFY(map);
        QVERIFY(map->IsEnabled(1));
        QVERIFY(map->IsEnabled(4));  // the later of the two entries
        QVERIFY(!map->IsEnabled(7));
    }
    // The window works on server 3: its list goes through the redirect.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // The lambda is called in place, so each poll of the surrounding wait fetches the log
            // again.
            for (const Json::Value &entry : m_sim.Log()) {
                if (entry["params"]["webAPI"]["api"].asString() == "BORV.Vantory.ActionRule" &&
                    entry["params"]["webAPI"]["method"].asString() == "List") {
                    return true;
                }
            }
            return false;
        }(),
        kWaitMs);
}

void tst_ActRuleAppSim::ruleSelectedByNameOnceLoaded()
{
    // Open() and not OpenList(), as the selection has to be asked for before the list has arrived.
    QVERIFY(Open());
    // Asked before the first reply: waits for it, and runs once.
    m_app->GetTabWidget()->setCurrentIndex(ActRuleWidget::TAB_HISTORY);
    m_app->DelaySelectListTabRule(QStringLiteral("Night door alarm"));
    ActRuleListWidget *list = m_app->GetListTab();
    QTRY_VERIFY_WITH_TIMEOUT(list->HasData(), kWaitMs);
    QCOMPARE(m_app->GetTabWidget()->currentIndex(), int(ActRuleWidget::TAB_LIST));
    QModelIndexList selected = list->GetListView()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data(ACTRULE_ROLE_NAME).toString(), QStringLiteral("Night door alarm"));
    QVERIFY(list->GetEditBtn()->isEnabled());
    // Shows that the request was used up by the first load: after clearing and reloading, the rule
    // must not be selected again.
    list->GetListView()->selectionModel()->clearSelection();
    list->SlotRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetLoadingMask()->isVisible(), kWaitMs);
    for (const QModelIndex &index : list->GetListView()->selectionModel()->selectedIndexes()) {
        QVERIFY(index.data(ACTRULE_ROLE_NAME).toString() != QStringLiteral("Night door alarm"));
    }

    // With unsaved advanced settings the question comes first; No keeps the tab and the edit.
    ActRuleAdvWidget *advanced = m_app->GetAdvancedTab();
    // The form has to hold the loaded settings before it is edited, so that the edit is what makes
    // it dirty.
    QTRY_VERIFY_WITH_TIMEOUT(Answered("LoadAdvanced") == 1, kWaitMs);
    m_app->GetTabWidget()->setCurrentWidget(advanced);
    advanced->GetFieldSet()->GetKeptDaysField()->setText(QStringLiteral("12"));
    QVERIFY(advanced->IsDirty());
    // The list is already loaded this time, so the question about the unsaved edit is expected at
    // once and no wait is needed.
    m_app->DelaySelectListTabRule(QStringLiteral("Weekend patrol"));
    BorvMsgWidget *box = ShownMsgBox();
    QVERIFY(box);
    emit box->SigNoClicked();
    QCOMPARE(m_app->GetTabWidget()->currentIndex(), int(ActRuleWidget::TAB_ADVANCED));
    QVERIFY(advanced->IsDirty());
    DropMsgBoxes();
    // The direct call raises the same question. Yes leaves the advanced form clean, changes to the
    // list tab and selects the rule, all by the time the emit returns.
    m_app->ProcSelectListTabRule(QStringLiteral("Weekend patrol"));
    emit ShownMsgBox()->SigYesClicked();
    QCOMPARE(m_app->GetTabWidget()->currentIndex(), int(ActRuleWidget::TAB_LIST));
    QVERIFY(!advanced->IsDirty());
    selected = list->GetListView()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data(ACTRULE_ROLE_NAME).toString(), QStringLiteral("Weekend patrol"));
}

// The class is declared in a source file, so the moc output is included below to give it its
// meta-object.
QTEST_MAIN(tst_ActRuleAppSim)
#include "tst_ActRuleAppSim.moc"
