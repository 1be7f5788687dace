// The Transactions window's archive and advanced tabs against the simulator, signed in to a
// central-management host: the archive page loads the host's settings and a recording server's
// when it is chosen in the tree; a switch whose load fails (configuration, folder list, a server
// that cannot be reached) says so and stays on the shown server, so Save never writes that
// server's values to the other, and a first load that fails leaves Save off; Save refuses
// invalid input at the first invalid field and sends nothing, and values the server sent invalid
// are named on a tab change and on Save alike; a long refusal leaves the bar's buttons in the
// window; a server without a folder turns the window to its page; a folder change polls the
// migration until it ends, and polling stops at a server switch, at sign-out and when the window
// closes. The advanced page loads once, saves the display mode (the history's records then carry
// it) and keeps a refused choice dirty; leaving it with a change asks and reverts on Yes.
#include <QPointer>
#include <QSettings>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/transactions/TransAdvancedPage.h"
#include "apps/transactions/TransArchivePage.h"
#include "apps/transactions/TransHistoryPage.h"
#include "apps/transactions/TransItemRoles.h"
#include "apps/transactions/TransactionWidget.h"
#include "apps/transactions/UpperBoundValidator.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/FunctionBase.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {
Json::Value Parsed(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// The words the client shows for a failed reply with that code.
QString WordsOf(int code)
{
    return GetErrorMsg(Parsed(QStringLiteral(R"({"success": false, "error": {"code": %1}})").arg(code)));
}
}  // namespace

class tst_TransArchiveSettingsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { Close(); }

    void hostAndRecordingServer();
    void failedSwitchKeepsTheShownServer_data();
    void failedSwitchKeepsTheShownServer();
    void switchWithEditsAsks();
    void failedFirstLoadSavesNothing();
    void invalidInputRefused_data();
    void invalidInputRefused();
    void invalidLoadNamed_data();
    void invalidLoadNamed();
    void longRefusalReadable_data();
    void longRefusalReadable();
    void serverWithoutFolderOpensItsPage();
    void archivePageMadeWhenShown();
    void migrationPolling_data();
    void migrationPolling();
    void videoDaysBound_data();
    void videoDaysBound();
    void advancedSaveAndRevert_data();
    void advancedSaveAndRevert();
    void advancedModeRead_data();
    void advancedModeRead();

private:
    // A window on a fresh simulator; control, when given, is posted to the settings' switches
    // before the window asks anything.
    bool Open(bool cmsHost = true, const Json::Value &control = Json::Value());
    void Close();
    TransArchivePage *OpenArchive();
    bool Control(const Json::Value &body);
    Json::Value State();
    // The calls of one method the simulator took, each as [crvId, method, params].
    QList<Json::Value> Calls(const char *method);
    bool SelectServer(TransArchivePage *page, int crvId);

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<TransactionWidget> m_window;
};

void tst_TransArchiveSettingsSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_TransArchiveSettingsSim::cleanupTestCase()
{
    Close();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool tst_TransArchiveSettingsSim::Open(bool cmsHost, const Json::Value &control)
{
    Close();
    RecSimSession::SignIn(m_sim, "admin", cmsHost);
    if (QTest::currentTestFailed())
        return false;
    if (!control.isNull() && !Control(control))
        return false;
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_window = qobject_cast<TransactionWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_TRANSACTIONS, 0, nullptr));
    if (!m_window)
        return false;
    m_window->Show(nullptr);
    return true;
}

void tst_TransArchiveSettingsSim::Close()
{
    if (!m_dialog)
        return;
    DropMsgBoxes();
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget))
            app->close();
    }
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

TransArchivePage *tst_TransArchiveSettingsSim::OpenArchive()
{
    if (!Open())
        return nullptr;
    TransArchivePage *page = m_window->GetArchivePage();
    if (!QTest::qWaitFor([&] { return page->GetCurrentServerId() == 0 && !m_window->IsMaskRequested(); }, kWaitMs))
        return nullptr;
    m_window->GetTabs()->setCurrentIndex(TransactionWidget::kArchiveTab);
    return m_window->GetTabs()->currentIndex() == TransactionWidget::kArchiveTab && page->isVisible() ? page : nullptr;
}

bool tst_TransArchiveSettingsSim::Control(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/transactions_settings"), body)["success"].asBool();
}

Json::Value tst_TransArchiveSettingsSim::State()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/transactions_settings"))["data"];
}

QList<Json::Value> tst_TransArchiveSettingsSim::Calls(const char *method)
{
    QList<Json::Value> calls;
    const Json::Value state = State();
    for (const Json::Value &call : state["calls"]) {
        if (call[1].asString() == method)
            calls.append(call);
    }
    return calls;
}

bool tst_TransArchiveSettingsSim::SelectServer(TransArchivePage *page, int crvId)
{
    // The tree answers whether it fell back to another entry (none of that id).
    return !page->GetCategory()->ManualSelectEntry(GetEntryId("server", std::to_string(crvId), ""));
}

void tst_TransArchiveSettingsSim::hostAndRecordingServer()
{
    TransArchivePage *page = OpenArchive();
    QVERIFY(page);
    // The host's settings: the clips' folder named with its volume, its path, the destination.
    QCOMPARE(page->GetLogDaysEdit()->text(), QStringLiteral("90"));
    QCOMPARE(page->GetVideoDaysEdit()->text(), QStringLiteral("30"));
    QVERIFY(!page->GetSizeCheck()->isChecked() && !page->GetSizeEdit()->isEnabled());
    QCOMPARE(page->GetShareChoice()->currentData().toInt(), 2);
    QVERIFY(page->GetShareChoice()->currentText().startsWith(QStringLiteral("archive (")));
    QVERIFY(page->GetFullPathLabel()->text().contains(QStringLiteral("<b>/volume2/archive</b>")));
    QVERIFY(page->GetArchiveCheck()->isChecked() && page->GetArchivePathEdit()->isEnabled());
    QCOMPARE(page->GetArchivePathEdit()->text(), QStringLiteral("/volume2/archive/transactions"));
    QVERIFY(page->GetTextCheck()->isChecked());
    QVERIFY(!page->IsDirty() && !page->IsLocked());
    QVERIFY(page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    // The tree lists the host and the usable recording server, not the one with a bad status.
    QVERIFY(!SelectServer(page, 5));
    QCOMPARE(page->GetCurrentServerId(), 0);

    QVERIFY(SelectServer(page, 3));
    QTRY_COMPARE_WITH_TIMEOUT(page->GetCurrentServerId(), 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
    QCOMPARE(page->GetLogDaysEdit()->text(), QStringLiteral("60"));
    QVERIFY(page->GetSizeCheck()->isChecked() && page->GetSizeEdit()->isEnabled());
    QCOMPARE(page->GetSizeEdit()->text(), QStringLiteral("40"));
    QCOMPARE(page->GetShareChoice()->currentData().toInt(), 11);
    // Archive off: no destination shown, the boxes under it disabled.
    QVERIFY(!page->GetArchiveCheck()->isChecked());
    QVERIFY(page->GetArchivePathEdit()->text().isEmpty() && !page->GetBrowseButton()->isEnabled());
    QVERIFY(!page->IsDirty());

    // Saved to that server, every key; the host keeps its own.
    page->GetLogDaysEdit()->setText(QStringLiteral("120"));
    page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->pressed();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
    const Json::Value sets = State()["archive"];
    QCOMPARE(sets["3"]["log_kept_days"].asInt(), 120);
    QCOMPARE(sets["3"]["shareId"].asInt(), 11);
    QCOMPARE(sets["0"]["log_kept_days"].asInt(), 90);
    QCOMPARE(Calls("SetArchiveConf").last()[0].asInt(), 3);
    QCOMPARE(Calls("SetArchiveConf").last()[2]["log_archive_cfg"].size(), 9u);
    QVERIFY(!page->IsMigrationPolling());
}

void tst_TransArchiveSettingsSim::failedSwitchKeepsTheShownServer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("code");
    QTest::newRow("configuration refused") << "/__sim/transactions_settings"
                                           << R"({"fail": "GetArchiveConf", "count": 1, "code": 117})"
                                           << 117;
    QTest::newRow("server cannot be reached") << "/__sim/transactions_settings" << R"({"unreachable": [3]})" << 415;
    QTest::newRow("folder list refused") << "/__sim/share" << R"({"fail": 3, "code": 117})" << 117;
}

void tst_TransArchiveSettingsSim::failedSwitchKeepsTheShownServer()
{
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(int, code);
    TransArchivePage *page = OpenArchive();
    QVERIFY(page);
    const Json::Value before = State()["archive"]["3"];
    QVERIFY(m_sim.Control("POST", path, Parsed(body))["success"].asBool());
    QVERIFY(SelectServer(page, 3));
    // Save waits for the whole load.
    QVERIFY(page->IsLoading());
    QVERIFY(!page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
    QVERIFY(ShownMsgBox()->GetMsgLabel()->text().contains(WordsOf(code)));
    if (code == 415)
        QCOMPARE(WordsOf(code), StrTable::LoadStr(StrTable::vtry_centralized_msg_connect_failed));
    DropMsgBoxes();
    QVERIFY(!page->IsLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
    // Still the host, its values and its folders, the tree back on it.
    QCOMPARE(page->GetCurrentServerId(), 0);
    QCOMPARE(QString::fromStdString(JsonIn(page->GetCategory()->GetCurrentEntry(), "entry", "")), QStringLiteral("0"));
    QCOMPARE(page->GetLogDaysEdit()->text(), QStringLiteral("90"));
    QCOMPARE(page->GetShareChoice()->currentData().toInt(), 2);
    QVERIFY(page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->isEnabled());

    // A save now goes to the host with the host's values; the other server keeps its own.
    page->GetVideoDaysEdit()->setText(QStringLiteral("45"));
    page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->pressed();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
    QCOMPARE(Calls("SetArchiveConf").size(), 1);
    QCOMPARE(Calls("SetArchiveConf").first()[0].asInt(), 0);
    QCOMPARE(State()["archive"]["0"]["video_kept_days"].asInt(), 45);
    QCOMPARE(State()["archive"]["3"], before);
}

void tst_TransArchiveSettingsSim::switchWithEditsAsks()
{
    TransArchivePage *page = OpenArchive();
    QVERIFY(page);
    page->GetCompressCheck()->setChecked(true);
    QVERIFY(SelectServer(page, 3));
    BorvMsgWidget *ask = ShownMsgBox();
    QVERIFY(ask);
    emit ask->SigNoClicked();
    DropMsgBoxes();
    // No: the host and the edit stay.
    QCOMPARE(page->GetCurrentServerId(), 0);
    QVERIFY(!page->IsLoading());
    QVERIFY(page->GetCompressCheck()->isChecked() && page->IsDirty());
    QVERIFY(SelectServer(page, 3));
    ask = ShownMsgBox();
    QVERIFY(ask);
    emit ask->SigYesClicked();
    DropMsgBoxes();
    QTRY_COMPARE_WITH_TIMEOUT(page->GetCurrentServerId(), 3, kWaitMs);
    QVERIFY(!page->GetCompressCheck()->isChecked() && !page->IsDirty());
}

void tst_TransArchiveSettingsSim::failedFirstLoadSavesNothing()
{
    QVERIFY(Open(true, Parsed(QStringLiteral(R"({"fail": "GetArchiveConf", "count": 10, "code": 117})"))));
    TransArchivePage *page = m_window->GetArchivePage();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoading() && !m_window->IsMaskRequested(), kWaitMs);
    DropMsgBoxes();
    // No server's values are shown: Save stays off and sends nothing; the tab can be left.
    QCOMPARE(page->GetCurrentServerId(), int(TransArchivePage::kNoServer));
    QVERIFY(!page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    m_window->GetTabs()->setCurrentIndex(TransactionWidget::kArchiveTab);
    page->GetLogDaysEdit()->setText(QStringLiteral("45"));
    page->SlotSetConf();
    QVERIFY(!page->IsLocked());
    m_window->GetTabs()->SetCurrentWidget(m_window->GetHistoryPage());
    BorvMsgWidget *ask = ShownMsgBox();
    if (ask)
        emit ask->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetTabs()->currentIndex(), int(TransactionWidget::kHistoryTab), kWaitMs);
    QVERIFY(Calls("SetArchiveConf").isEmpty());
}

void tst_TransArchiveSettingsSim::invalidInputRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");  // beside the field
    QTest::addColumn<bool>("typed");      // keyed in: every key stays, none is swallowed
    const QString days = QStringLiteral("Please enter a value between 1 and 1000.");
    QTest::newRow("video days above log days")
        << "video" << "60" << "Keep corresponding video clips within (days)"
        << StrTable::LoadStr(StrTable::liveview_alert_adv_rec_over_log) << false;
    QTest::newRow("log days out of range") << "log" << "1001" << "Keep logs within (days)" << days << false;
    QTest::newRow("log days typed ab-1") << "log" << "ab-1" << "Keep logs within (days)" << days << true;
    QTest::newRow("video days typed 1e3") << "video" << "1e3" << "Keep corresponding video clips within (days)"
                                          << days << true;
    QTest::newRow("size out of range") << "size" << "2049" << "Limit log and video clip size up to (GB)"
                                       << QStringLiteral("Please enter a value between 1 and 2048.") << false;
    QTest::newRow("archive folder missing") << "path" << "" << "Archive destination"
                                            << StrTable::LoadStr(StrTable::extlang_fieldblank) << false;
}

void tst_TransArchiveSettingsSim::invalidInputRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(bool, typed);
    TransArchivePage *page = OpenArchive();
    QVERIFY(page);
    BorvLineEdit *edit = nullptr;
    if (field == QLatin1String("video")) {
        edit = page->GetVideoDaysEdit();
        // The log days bound the video days once their editing finishes.
        page->GetLogDaysEdit()->setText(QStringLiteral("40"));
        emit page->GetLogDaysEdit()->editingFinished();
    } else if (field == QLatin1String("log")) {
        edit = page->GetLogDaysEdit();
    } else if (field == QLatin1String("size")) {
        edit = page->GetSizeEdit();
        page->GetSizeCheck()->click();
        QVERIFY(edit->isEnabled());
    } else {
        edit = page->GetArchivePathEdit();
    }
    if (typed) {
        edit->clear();
        QTest::keyClicks(edit, text);
    } else {
        edit->setText(text);
    }
    QCOMPARE(edit->text(), text);
    QVERIFY(page->IsDirty());
    page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->pressed();
    // Refused: nothing sent, the field named and focused, the edits kept, the tree locked.
    QVERIFY(!edit->IsLegal());
    QCOMPARE(BorvInvalidField::FirstField(page), static_cast<QWidget *>(edit));
    QCOMPARE(BorvInvalidField::NameOf(edit), name);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    QCOMPARE(page->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(page, name), qPrintable(RefusalShown(page)));
    QCOMPARE(RefusalShown(page), name + QStringLiteral(": ") + reason);
    QCOMPARE(edit->text(), text);
    QVERIFY(page->IsLocked());
    QTest::qWait(0);
    QVERIFY(Calls("SetArchiveConf").isEmpty());
    // The tree does not let the user leave.
    SelectServer(page, 3);
    QCOMPARE(page->GetCurrentServerId(), 0);
    QVERIFY(!page->IsLoading());
}

void tst_TransArchiveSettingsSim::invalidLoadNamed_data()
{
    QTest::addColumn<QString>("cfg");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("treePress");
    QTest::newRow("archive on without a destination") << R"({"archive": true, "archive_path": ""})" << "path"
                                                      << "Archive destination" << false;
    QTest::newRow("log days out of range") << R"({"log_kept_days": 1001})" << "log" << "Keep logs within (days)"
                                           << false;
    QTest::newRow("video days above the log days") << R"({"log_kept_days": 30, "video_kept_days": 60})" << "video"
                                                   << "Keep corresponding video clips within (days)" << false;
    QTest::newRow("no destination, the other server pressed")
        << R"({"archive": true, "archive_path": ""})" << "path" << "Archive destination" << true;
}

// Values the server holds that are already invalid: a click on another tab (or on the other
// server in the tree) and a Save of the unchanged page both go to the field and name it in the
// page's bar; nothing is sent, and the tree stays on the host.
void tst_TransArchiveSettingsSim::invalidLoadNamed()
{
    QFETCH(QString, cfg);
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(bool, treePress);
    Json::Value control;
    control["archive"]["crvId"] = 0;
    control["archive"]["cfg"] = Parsed(cfg);
    QVERIFY(Open(true, control));
    TransArchivePage *page = m_window->GetArchivePage();
    QTRY_VERIFY_WITH_TIMEOUT(page->GetCurrentServerId() == 0 && !m_window->IsMaskRequested(), kWaitMs);
    m_window->GetTabs()->setCurrentIndex(TransactionWidget::kArchiveTab);
    QCOMPARE(m_window->GetTabs()->currentIndex(), int(TransactionWidget::kArchiveTab));
    QVERIFY(!page->IsDirty());
    BorvLineEdit *edit = field == QLatin1String("path") ? page->GetArchivePathEdit()
                         : field == QLatin1String("log") ? page->GetLogDaysEdit()
                                                         : page->GetVideoDaysEdit();
    BorvElideLabel *status = page->GetBottomBar()->GetStatusWidget()->GetTextLabel();
    if (treePress) {
        BorvCategoryTreeWidget *tree = page->GetCategory()->GetTreeWidget();
        QVERIFY(tree && tree->isVisible());
        QTreeWidgetItem *other = tree->FindEntry(GetEntryId("server", "3", ""));
        QVERIFY(other);
        const QPoint row = tree->visualItemRect(other).center();
        const int confsBefore = Calls("GetArchiveConf").size();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QTest::qWait(0);
        QCOMPARE(Calls("GetArchiveConf").size(), confsBefore);
        QCOMPARE(page->GetCurrentServerId(), 0);
        QCOMPARE(QString::fromStdString(JsonIn(page->GetCategory()->GetCurrentEntry(), "entry", "")),
                 QStringLiteral("0"));
    } else {
        QTabBar *bar = m_window->GetTabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(TransactionWidget::kHistoryTab).center());
    }
    QCOMPARE(m_window->GetTabs()->currentIndex(), int(TransactionWidget::kArchiveTab));
    QVERIFY(!edit->IsLegal());
    QCOMPARE(BorvInvalidField::FirstField(page), static_cast<QWidget *>(edit));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    QCOMPARE(status->GetCompleteText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(page, name), qPrintable(RefusalShown(page)));
    // Save of the page as loaded: refused at the field, not "No settings were changed.".
    page->GetBottomBar()->GetStatusWidget()->ClearStatus();
    page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->pressed();
    QCOMPARE(status->GetCompleteText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(page, name), qPrintable(RefusalShown(page)));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    QTest::qWait(0);
    QVERIFY(Calls("SetArchiveConf").isEmpty());
}

void tst_TransArchiveSettingsSim::longRefusalReadable_data()
{
    QTest::addColumn<bool>("cmsHost");
    QTest::newRow("central host: beside the server tree") << true;
    QTest::newRow("plain recording server") << false;
}

// A refusal longer than the room between the bar's edge and its buttons, in the window at its
// smallest: the buttons stay in the window and the text is shown whole, wrapped or elided with
// the whole text as its tooltip.
void tst_TransArchiveSettingsSim::longRefusalReadable()
{
    QFETCH(bool, cmsHost);
    QVERIFY(Open(cmsHost));
    TransArchivePage *page = m_window->GetArchivePage();
    QTRY_VERIFY_WITH_TIMEOUT(page->GetCurrentServerId() == 0 && !m_window->IsMaskRequested(), kWaitMs);
    m_window->GetTabs()->setCurrentIndex(TransactionWidget::kArchiveTab);
    m_window->resize(m_window->minimumSize());
    QTest::qWait(0);
    page->GetVideoDaysEdit()->setText(QStringLiteral("120"));
    page->GetVideoDaysEdit()->Validate();
    const QString text = BorvInvalidField::NameOf(page->GetVideoDaysEdit()) + QStringLiteral(": ") +
                         page->GetVideoDaysEdit()->toolTip() + QStringLiteral(" ") + page->GetVideoDaysEdit()->toolTip();
    BorvBottomBar *bar = page->GetBottomBar();
    bar->SlotShowWarning(text);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    BorvElideLabel *label = bar->GetStatusWidget()->GetTextLabel();
    QWidget *save = bar->GetButton(BOTTOM_BTN_SAVE);
    const QRect window = m_window->rect();
    const QRect saveRect(save->mapTo(m_window, QPoint(0, 0)), save->size());
    const QRect labelRect(label->mapTo(m_window, QPoint(0, 0)), label->size());
    QVERIFY2(window.contains(saveRect), qPrintable(QStringLiteral("Save at %1,%2 in a window %3 wide")
                                                       .arg(saveRect.x()).arg(saveRect.width()).arg(window.width())));
    QVERIFY(labelRect.right() < saveRect.left());
    // What the label paints fits the label.
    const QFontMetrics metrics = label->fontMetrics();
    if (label->wordWrap()) {
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
    } else {
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(), qPrintable(label->text()));
        QVERIFY(label->text() == text || label->toolTip().contains(text.left(40)));
    }
}

void tst_TransArchiveSettingsSim::serverWithoutFolderOpensItsPage()
{
    Json::Value unset;
    unset["archive"]["crvId"] = 3;
    unset["archive"]["cfg"]["shareId"] = -1;
    QVERIFY(Open(true, unset));
    // The check needs no archive page: the window turns to it, which makes it.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetTabs()->currentIndex(), int(TransactionWidget::kArchiveTab), kWaitMs);
    QVERIFY(m_window->IsArchivePageMade());
    TransArchivePage *page = m_window->GetArchivePage();
    QVERIFY(page->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(page->GetCurrentServerId(), 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
    // No folder chosen: the choice is invalid and the page keeps the user on it.
    QCOMPARE(page->GetShareChoice()->currentIndex(), -1);
    QVERIFY(!page->GetShareChoice()->IsLegal());
    QVERIFY(page->IsLocked());
    QVERIFY(!page->GetFullPathLabel()->isVisible());
    // A folder picked: still locked until it is saved.
    page->GetShareChoice()->setCurrentIndex(page->GetShareChoice()->findData(12));
    QVERIFY(page->GetShareChoice()->IsLegal());
    QVERIFY(page->IsLocked());
    page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->pressed();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
    QVERIFY(!page->IsLocked());
    QCOMPARE(State()["archive"]["3"]["shareId"].asInt(), 12);
}

// The archive page is not made with the window: every server's folder is checked at opening all
// the same, and the page is made, loads the host and joins the window's mask when its tab is
// first shown.
void tst_TransArchiveSettingsSim::archivePageMadeWhenShown()
{
    QVERIFY(Open());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested() && !Calls("GetArchiveConf").isEmpty(), kWaitMs);
    QVERIFY(m_window->findChild<TransArchivePage *>() == nullptr);
    QVERIFY(!m_window->IsArchivePageMade());
    QCOMPARE(m_window->GetTabs()->currentIndex(), int(TransactionWidget::kDeviceTab));
    m_window->GetTabs()->setCurrentIndex(TransactionWidget::kArchiveTab);
    auto *page = m_window->findChild<TransArchivePage *>();
    QVERIFY(page);
    QVERIFY(page->isVisible());
    QVERIFY(m_window->IsMaskRequested());
    QTRY_VERIFY_WITH_TIMEOUT(page->GetCurrentServerId() == 0 && !m_window->IsMaskRequested(), kWaitMs);
    QCOMPARE(m_window->GetArchivePage(), page);
}

void tst_TransArchiveSettingsSim::migrationPolling_data()
{
    QTest::addColumn<QString>("stop");
    QTest::newRow("the migration completes") << "complete";
    QTest::newRow("another server chosen") << "switch";
    QTest::newRow("the user signs out") << "signout";
    QTest::newRow("the window closes") << "close";
}

void tst_TransArchiveSettingsSim::migrationPolling()
{
    QFETCH(QString, stop);
    TransArchivePage *page = OpenArchive();
    QVERIFY(page);
    BorvComboBox *share = page->GetShareChoice();
    share->setCurrentIndex(share->findData(1));
    page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->pressed();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
    // The first poll right after the save: migrating, the choice held, the next poll timed.
    QTRY_VERIFY_WITH_TIMEOUT(page->GetMigrationIndicator()->isVisible(), kWaitMs);
    QVERIFY(!share->isEnabled());
    QVERIFY(page->GetMigrationTimer()->isActive());
    QCOMPARE(page->GetMigrationTimer()->interval(), TransArchivePage::kMigrationPollMs);
    QCOMPARE(Calls("MigratingStatus").size(), 1);
    QCOMPARE(Calls("MigratingStatus").first()[0].asInt(), 0);

    if (stop == QLatin1String("complete")) {
        // The timer's two polls: still migrating, then done.
        page->GetMigrationTimer()->stop();
        page->SlotGetMigratingStatus();
        QTRY_VERIFY_WITH_TIMEOUT(!page->IsMigrationPolling() || page->GetMigrationTimer()->isActive(), kWaitMs);
        QVERIFY(page->GetMigrationTimer()->isActive());
        page->GetMigrationTimer()->stop();
        page->SlotGetMigratingStatus();
        QTRY_VERIFY_WITH_TIMEOUT(!page->GetMigrationIndicator()->isVisible(), kWaitMs);
        QVERIFY(share->isEnabled());
        QVERIFY(!page->IsMigrationPolling());
        QCOMPARE(Calls("MigratingStatus").size(), 3);
        return;
    }
    if (stop == QLatin1String("switch")) {
        QVERIFY(SelectServer(page, 3));
        QVERIFY(!page->IsMigrationPolling());
        QTRY_COMPARE_WITH_TIMEOUT(page->GetCurrentServerId(), 3, kWaitMs);
        QVERIFY(!page->GetMigrationIndicator()->isVisible() && share->isEnabled());
    } else if (stop == QLatin1String("signout")) {
        emit m_dialog->SigSignOut();
        QVERIFY(!page->IsMigrationPolling());
        QVERIFY(!page->GetMigrationIndicator()->isVisible());
    } else {
        QPointer<QTimer> timer = page->GetMigrationTimer();
        m_window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(timer.isNull());
    }
    QTest::qWait(20);
    QCOMPARE(Calls("MigratingStatus").size(), 1);
}

void tst_TransArchiveSettingsSim::videoDaysBound_data()
{
    QTest::addColumn<int>("bound");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("legal");
    QTest::newRow("below the bound") << 30 << "29" << true;
    QTest::newRow("at the bound") << 30 << "30" << true;
    QTest::newRow("above the bound") << 30 << "31" << false;
    QTest::newRow("far above, past int") << 30 << "99999999999" << false;
    QTest::newRow("no number: the field's own check") << 30 << "abc" << true;
}

void tst_TransArchiveSettingsSim::videoDaysBound()
{
    QFETCH(int, bound);
    QFETCH(QString, text);
    QFETCH(bool, legal);
    UpperBoundValidator validator;
    QCOMPARE(validator.GetUpperBound(), UpperBoundValidator::kDefaultBound);
    validator.SetUpperBound(bound);
    QString message;
    QCOMPARE(validator.Validate(text, message), legal);
    QCOMPARE(message, StrTable::LoadStr(StrTable::liveview_alert_adv_rec_over_log));
}

void tst_TransArchiveSettingsSim::advancedSaveAndRevert_data()
{
    QTest::addColumn<bool>("refused");
    // The advanced page is made when its tab first shows: before the history page or after it,
    // saving reloads the history.
    QTest::addColumn<bool>("historyFirst");
    QTest::newRow("saved: the history reloads with the mode") << false << true;
    QTest::newRow("saved, advanced page made first: the history reloads") << false << false;
    QTest::newRow("refused: the choice stays dirty") << true << true;
}

void tst_TransArchiveSettingsSim::advancedSaveAndRevert()
{
    QFETCH(bool, refused);
    QFETCH(bool, historyFirst);
    // On a plain recording server the history lists the host's transactions themselves.
    QVERIFY(Open(false));
    QVERIFY(!m_window->IsAdvancedPageMade());
    TransHistoryPage *history = nullptr;
    if (historyFirst) {
        history = m_window->GetHistoryPage();
        QTRY_VERIFY_WITH_TIMEOUT(history->GetModel()->rowCount() > 0 && !m_window->IsMaskRequested(), kWaitMs);
        QVERIFY(!m_window->IsAdvancedPageMade());
    } else {
        m_window->GetTabs()->setCurrentIndex(TransactionWidget::kAdvancedTab);
        QVERIFY(m_window->IsAdvancedPageMade() && !m_window->IsHistoryPageMade());
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetAdvancedPage()->IsLoadPending() && !m_window->IsMaskRequested(),
                                 kWaitMs);
        history = m_window->GetHistoryPage();
        QTRY_VERIFY_WITH_TIMEOUT(history->GetModel()->rowCount() > 0 && !m_window->IsMaskRequested(), kWaitMs);
    }
    QCOMPARE(Calls("GetAdvancedConf").isEmpty(), historyFirst);
    TransAdvancedPage *page = m_window->GetAdvancedPage();
    const QModelIndex first = history->GetModel()->index(0, 0);
    QCOMPARE(first.data(TRANS_ROLE_CRV_ID).toInt(), 0);
    QCOMPARE(first.data(TRANS_ROLE_DISPLAY_MODE).toInt(), 1);
    m_window->GetTabs()->SetCurrentWidget(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoadPending() && !Calls("GetAdvancedConf").isEmpty(), kWaitMs);
    QVERIFY(page->GetAtOnceChoice()->isChecked() && !page->IsDirty());
    // Unchanged: nothing is sent.
    page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->pressed();
    QVERIFY(Calls("SetAdvancedConf").isEmpty());

    if (refused)
        QVERIFY(Control(Parsed(QStringLiteral(R"({"fail": "SetAdvancedConf", "count": 1, "code": 105})"))));
    page->GetInSyncChoice()->click();
    QVERIFY(page->IsDirty());
    page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->pressed();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("SetAdvancedConf").size(), 1, kWaitMs);
    QCOMPARE(Calls("SetAdvancedConf").first()[2]["pos_advanced_cfg"]["displayMode"].asInt(), 2);
    if (refused) {
        QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
        DropMsgBoxes();
        QVERIFY(page->IsDirty());
        QCOMPARE(State()["advanced"]["0"].asInt(), 1);
        // Leaving the tab asks; Yes reverts the choice.
        m_window->GetTabs()->SetCurrentWidget(history);
        BorvMsgWidget *ask = ShownMsgBox();
        QVERIFY(ask);
        emit ask->SigYesClicked();
        DropMsgBoxes();
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetTabs()->currentIndex(), TransactionWidget::kHistoryTab, kWaitMs);
        QVERIFY(page->GetAtOnceChoice()->isChecked() && !page->IsDirty());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
        QCOMPARE(State()["advanced"]["0"].asInt(), 2);
        // The history reloads: the host's transactions now carry the mode the player reads.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QStandardItemModel *model = history->GetModel();
                int host = 0;
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QModelIndex index = model->index(row, 0);
                    if (index.data(TRANS_ROLE_CRV_ID).toInt() != 0)
                        continue;
                    if (index.data(TRANS_ROLE_DISPLAY_MODE).toInt() != 2)
                        return false;
                    ++host;
                }
                return host > 0;
            }(),
            kWaitMs);
        m_window->GetTabs()->SetCurrentWidget(history);
        QCOMPARE(m_window->GetTabs()->currentIndex(), TransactionWidget::kHistoryTab);
    }
    // Back on the tab: no second load.
    m_window->GetTabs()->SetCurrentWidget(page);
    QTest::qWait(0);
    QCOMPARE(Calls("GetAdvancedConf").size(), 1);
}

void tst_TransArchiveSettingsSim::advancedModeRead_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("inSync");
    QTest::newRow("2: in sync") << R"({"pos_advanced_cfg": {"displayMode": 2}})" << true;
    QTest::newRow("1: at once") << R"({"pos_advanced_cfg": {"displayMode": 1}})" << false;
    QTest::newRow("0: at once") << R"({"pos_advanced_cfg": {"displayMode": 0}})" << false;
    QTest::newRow("absent: at once") << R"({"pos_advanced_cfg": {}})" << false;
    QTest::newRow("text \"2\": at once") << R"({"pos_advanced_cfg": {"displayMode": "2"}})" << false;
    QTest::newRow("no object: at once") << R"({"pos_advanced_cfg": 2})" << false;
}

void tst_TransArchiveSettingsSim::advancedModeRead()
{
    QFETCH(QString, reply);
    QFETCH(bool, inSync);
    TransAdvancedPage page(nullptr);
    page.GetInSyncChoice()->setChecked(!inSync);
    page.LoadBack(true, Parsed(reply), Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(page.GetInSyncChoice()->isChecked(), inSync);
    QCOMPARE(page.GetDisplayMode(), inSync ? 2 : 1);
    QVERIFY(!page.IsDirty());
}

QTEST_MAIN(tst_TransArchiveSettingsSim)
#include "tst_TransArchiveSettingsSim.moc"
