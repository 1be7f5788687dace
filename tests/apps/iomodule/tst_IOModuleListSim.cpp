// The I/O module list against the simulator: the window the app registry opens for app 17 lists
// the host's and the recording servers' modules after sign-in (every status, the owner server
// named, no password in what a row shows); enable, disable and a cancelled and a confirmed delete
// of the selected modules change the rows through the server's pushes, the selection kept; a
// module added and changed on the server is pushed into the list; a refused command, a failed
// reload and a failed first load are said in words. The editor that Edit opens: a module's
// pages loaded from its row and the server (ports, time server), an edit saved in one "Save"
// (password encrypted, the restart flag) and pushed back into the list, inputs changing while it
// is open, a model change tested before the save (passing and failing), invalid and taken names
// refused on their own tab and named, Close asking while something is unsaved, and an output
// switched at once from its row. The LAN search from the device page: results over several
// polls (a repeated address once, a result without an address dropped), sorted and filtered,
// the row shown selected picked into the page with its port kept; the search's time limit, a
// search the server does not start, a failed start and a window closed while searching. The
// ports' camera pairing loaded from the server, changed and saved without a restart, a camera
// switched off keeping the committed one, and an unknown camera refused on its own tab. The add
// wizard on the central host: a recording server chosen, the device tested, its ports and
// pairing loaded, the pairing step the last for a model without a time server, one "Save".
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/iomodule/IOModuleAddWizard.h"
#include "apps/iomodule/IOModuleAdvSetting.h"
#include "apps/iomodule/IOModuleApp.h"
#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleDeviceInfo.h"
#include "apps/iomodule/IOModuleDeviceInfoPage.h"
#include "apps/iomodule/IOModuleEditor.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModuleHistoryFilter.h"
#include "apps/iomodule/IOModuleHistoryWidget.h"
#include "apps/iomodule/IOModuleListDelegate.h"
#include "apps/iomodule/IOModuleListWidget.h"
#include "apps/iomodule/IOModulePairSetting.h"
#include "apps/iomodule/IOModulePairSettingPage.h"
#include "apps/iomodule/IOModulePortPanel.h"
#include "apps/iomodule/IOModulePortSetting.h"
#include "apps/iomodule/IOModulePortSettingPage.h"
#include "apps/iomodule/IOModuleSearchWindow.h"
#include "apps/iomodule/IOModuleServerSelectPage.h"
#include "apps/iomodule/IOModuleUtils.h"
#include "apps/iomodule/IoModulePairFieldSet.h"
#include "apps/log/ArchiveSettingPage.h"
#include "apps/log/LogArchiveFieldSet.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/FunctionBase.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvIconButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/filter/BorvTabFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;
// The fixture's rows: the source store's four modules made whole and the app's nine (every
// status, three servers).
constexpr int kListedModules = 13;
using TestSupport::ParseJsonOk;

class tst_IOModuleListSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void listedAfterSignIn();
    void commandsFollowedByPushes();
    void activationEndsOnTheServersClock();
    void failuresSaid();
    void editorSavesAnEdit();
    void editorTestsAModelChange();
    void editorRefusesAndAsks();
    void editorSwitchesAnOutput();
    void editorSaveRefusals_data();
    void editorSaveRefusals();
    void searchPicked();
    void searchStops();
    void pairingSaved();
    void wizardAddsAModule();
    void historyListedFilteredPushedCleared();
    void laterTabsMadeWhenShown();
    void historyClearedOnTheServerList();
    void archiveSavedAndGuarded();

private:
    IOModuleEditor *OpenEditor(int id);
    IOModuleSearchWindow *OpenSearch(IOModuleDeviceInfo *device);
    int SearchPolls() { return int(m_sim.Control("GET", QStringLiteral("/__sim/iomodule_search"), Json::Value())["data"]["polls"].size()); }
    Json::Value SimState() { return m_sim.Control("GET", QStringLiteral("/__sim/iomodule"), Json::Value())["data"]; }
    static BorvMsgWidget *OpenBox();
    static QString StatusText(IOModuleEditor *editor);
    // control: a simulator control sent after the sign-in, before the window opens.
    IOModuleListWidget *SignInAndOpen(const char *control = nullptr);
    void Close();
    Json::Value Control(const QString &path, const char *json);
    bool HoldPresent(qint64 at)
    {
        Json::Value clock(Json::objectValue);
        clock["at"] = Json::Int64(at);
        return m_sim.Control("POST", QStringLiteral("/__sim/stores/clock"), clock)["success"].asBool();
    }
    int Status(int id) const { return List()->IndexOfId(id).data(IOMOD_ROLE_STATUS).toInt(); }
    IOModuleListWidget *List() const { return m_window ? m_window->GetListWidget() : nullptr; }
    BorvMsgWidget *Message() const { return List()->GetLastMessage(); }

    QTemporaryDir m_home;
    SimServer m_sim;
    // The server's present, held at every sign-in (a reset lets it run): an activating module
    // stays so until a test moves it.
    qint64 m_present = QDateTime::currentSecsSinceEpoch();
    bool m_cmsHost = false;  // the next sign-in's: a central host
    FakeMainDialog *m_dialog = nullptr;
    QPointer<IOModuleApp> m_window;
};

void tst_IOModuleListSim::initTestCase()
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

void tst_IOModuleListSim::cleanupTestCase()
{
    Close();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Json::Value tst_IOModuleListSim::Control(const QString &path, const char *json)
{
    return m_sim.Control("POST", path, ParseJsonOk(json));
}

IOModuleListWidget *tst_IOModuleListSim::SignInAndOpen(const char *control)
{
    Close();
    if (!HoldPresent(m_present)) {
        return nullptr;
    }
    RecSimSession::SignIn(m_sim, "admin", m_cmsHost);
    if (QTest::currentTestFailed() || !RecSimSession::OpenPushSocket(m_sim, kWaitMs)) {
        return nullptr;
    }
    if (control && !Control(QStringLiteral("/__sim/iomodule"), control)["success"].asBool()) {
        return nullptr;
    }
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_window = qobject_cast<IOModuleApp *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_IO_MODULE, 0, nullptr));
    if (!m_window) {
        return nullptr;
    }
    m_window->Show(nullptr);
    return List();
}

void tst_IOModuleListSim::Close()
{
    if (!m_dialog) {
        return;
    }
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget)) {
            app->close();
        }
    }
    FunctionBase::WaitForAllJobs();
    QTest::qWait(50);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

void tst_IOModuleListSim::listedAfterSignIn()
{
    IOModuleListWidget *list = SignInAndOpen();
    QVERIFY(list);
    QStandardItemModel *model = list->GetModel();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetShownRowCount(), kListedModules, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(JsonIn(list->GetCategory()->GetCurrentEntry(), "entry", ""), std::string("-1"));
    QCOMPARE(Status(21), 1);
    QCOMPARE(Status(31), 3);  // every member of the wrong type: read as missing
    QCOMPARE(list->IndexOfId(21).data(IOMOD_ROLE_PORT_COUNT).toInt(), 2);
    const QList<IOModuleRules::PortRow> ports = IOModuleListDelegate::TableContentOf(list->IndexOfId(21));
    QVERIFY(ports.at(0).active);
    QCOMPARE(list->IndexOfId(21).data(IOMOD_ROLE_PASSWORD).toString(), QStringLiteral("lobby-io-pass"));
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const IOModuleRules::TitleParts parts = IOModuleListDelegate::TitlePartsOf(index);
        QVERIFY(!parts.name.contains(QStringLiteral("pass")));
        QVERIFY(!parts.status.contains(QStringLiteral("pass")));
    }
    // Row 0 is current; the cache has the server's vendors.
    QCOMPARE(list->GetListView()->currentIndex().row(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetGlobalInfo()->GetVendorList(),
                              (QStringList{"AXIS", "Acme", "Korvix", "Zentro"}), kWaitMs);
    // Entry "12" (Others) lists unrecognized, activating, server disconnected, migrating, others
    // and stopping modules.
    QVERIFY(!list->GetCategory()->ManualSelectEntry(QStringLiteral("12")));  // false: found
    QTRY_COMPARE_WITH_TIMEOUT(list->GetShownRowCount(), 6, kWaitMs);
    QVERIFY(!list->GetCategory()->ManualSelectEntry(QStringLiteral("-1")));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetShownRowCount(), kListedModules, kWaitMs);
}

void tst_IOModuleListSim::activationEndsOnTheServersClock()
{
    // Roof IO (27) activates from the list's first load: five seconds of the server's clock
    // later its row is normal, pushed with nobody asking.
    QVERIFY(m_sim.Reset());
    IOModuleListWidget *list = SignInAndOpen();
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetShownRowCount(), kListedModules, kWaitMs);
    QCOMPARE(Status(27), 9);
    const QModelIndex roof = list->IndexOfId(27);
    QCOMPARE(IOModuleListDelegate::TitlePartsOf(roof).status, QStringLiteral("Activating"));
    QVERIFY(HoldPresent(m_present + 5));
    QTRY_COMPARE_WITH_TIMEOUT(Status(27), 1, kWaitMs);
    QVERIFY(!IOModuleListDelegate::TitlePartsOf(list->IndexOfId(27)).statusShown);
    // The Others entry no longer holds it.
    QVERIFY(!list->GetCategory()->ManualSelectEntry(QStringLiteral("12")));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetShownRowCount(), 5, kWaitMs);
}

void tst_IOModuleListSim::commandsFollowedByPushes()
{
    IOModuleListWidget *list = SignInAndOpen();
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetShownRowCount(), kListedModules, kWaitMs);
    // Disabled Yard IO (23) enabled, then disabled again.
    QVERIFY(list->SelectModule(23));
    QVERIFY(list->GetEnableEntry()->isEnabled());
    QVERIFY(!list->GetDisableEntry()->isEnabled());
    list->GetEnableEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Status(23), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(list->GetDisableEntry()->isEnabled(), kWaitMs);
    QCOMPARE(list->GetSelectedIds(), QList<int>{23});
    list->GetDisableEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Status(23), 7, kWaitMs);

    // A cancelled delete sends nothing; a confirmed one removes the row.
    list->GetDeleteButton()->click();
    QVERIFY(Message());
    Message()->GetButton(MSG_BTN_NO)->click();
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/iomodule"), Json::Value())["data"]["calls"];
    QVERIFY(!calls.isMember("Delete"));
    QVERIFY(list->IndexOfId(23).isValid());
    list->GetDeleteButton()->click();
    QVERIFY(Message());
    Message()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!list->IndexOfId(23).isValid(), kWaitMs);
    QCOMPARE(list->GetShownRowCount(), kListedModules - 1);
    // One delete reached the server: the cancelled one sent nothing.
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/iomodule"), Json::Value())["data"]["calls"]["Delete"].asInt(),
             1);

    // Added and changed on the server: pushed into the list.
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"),
                    R"({"kind": "iomodule", "update": {"id": 40, "name": "Pushed IO", "vendor": "Acme",
                        "status": 1, "enabled": true, "hostname": "10.2.0.40", "port": 80}})")["success"]
                .asBool());
    QTRY_VERIFY_WITH_TIMEOUT(list->IndexOfId(40).isValid(), kWaitMs);
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"), R"({"kind": "iomodule", "update": {"id": 40,
                        "status": 3}})")["success"]
                .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(Status(40), 3, kWaitMs);
    QCOMPARE(list->IndexOfId(40).data(IOMOD_ROLE_NAME).toString(), QStringLiteral("Pushed IO"));
}

void tst_IOModuleListSim::failuresSaid()
{
    IOModuleListWidget *list = SignInAndOpen();
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetShownRowCount(), kListedModules, kWaitMs);
    // A refused command: the server's error shown, the module unchanged after the reload.
    QVERIFY(Control(QStringLiteral("/__sim/iomodule"), R"({"fail": "Disable", "code": 117})")["success"].asBool());
    QVERIFY(list->SelectModule(21));
    list->GetDisableEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Message() && Message()->isVisible(), kWaitMs);
    QVERIFY(!Message()->GetMsgLabel()->text().isEmpty());
    QCOMPARE(Status(21), 1);
    // A failed reload keeps the rows and says so.
    Message()->GetButton(MSG_BTN_OK)->click();
    QVERIFY(Control(QStringLiteral("/__sim/iomodule"), R"({"fail": "Enum", "code": 117})")["success"].asBool());
    QPointer<BorvMsgWidget> before = Message();
    list->SlotRefreshPage();
    QTRY_VERIFY_WITH_TIMEOUT(Message() && Message() != before.data(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(list->GetShownRowCount(), kListedModules);
    QVERIFY(!list->IsEmptyHintShown());
    // Edit of a module whose server is disconnected says why instead.
    QVERIFY(list->SelectModule(26));
    QVERIFY(list->GetEditButton()->isEnabled());
    list->GetEditButton()->click();
    QVERIFY2(Message()->GetMsgLabel()->text().contains(QStringLiteral("Failed to connect to the server [")),
             qPrintable(Message()->GetMsgLabel()->text()));
    QVERIFY(!list->GetLastWizard());
    QVERIFY(!list->GetLastEditor());

    // A failed first load: the list's place says so.
    QVERIFY(SignInAndOpen(R"({"fail": "Enum", "code": 117})"));
    QTRY_VERIFY_WITH_TIMEOUT(List()->IsLoadFailed(), kWaitMs);
    QVERIFY(List()->IsEmptyHintShown());
    QVERIFY(!List()->GetEmptyHintText().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
}

// ---- The editor ----------------------------------------------------------------------------------

IOModuleEditor *tst_IOModuleListSim::OpenEditor(int id)
{
    // Each editor test starts from the fixture: the tests before changed and deleted modules.
    Close();
    if (!m_sim.Reset()) {
        return nullptr;
    }
    IOModuleListWidget *list = SignInAndOpen();
    if (!list) {
        return nullptr;
    }
    if (!QTest::qWaitFor([list] { return list->GetShownRowCount() == kListedModules; }, kWaitMs) || !list->SelectModule(id)) {
        return nullptr;
    }
    list->GetEditButton()->click();
    IOModuleEditor *editor = list->GetLastEditor();
    if (!editor || !QTest::qWaitFor([editor] { return !editor->IsWaiting() && !editor->IsMasking(); }, kWaitMs)) {
        return nullptr;
    }
    return editor;
}

BorvMsgWidget *tst_IOModuleListSim::OpenBox()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(widget);
        if (box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

QString tst_IOModuleListSim::StatusText(IOModuleEditor *editor)
{
    return editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

void tst_IOModuleListSim::editorSavesAnEdit()
{
    QPointer<IOModuleEditor> editor = OpenEditor(21);
    QVERIFY(editor);
    IOModuleDeviceInfo *device = editor->GetDevicePage();
    QCOMPARE(device->GetName(), QStringLiteral("Lobby IO"));
    QCOMPARE(device->GetVendor(), QStringLiteral("Korvix"));
    QCOMPARE(device->GetModel(), QStringLiteral("IO-8"));
    QCOMPARE(device->GetPassword(), QStringLiteral("lobby-io-pass"));
    QVERIFY(!editor->IsDirty());
    // The model can take a time server: the module's own is chosen.
    QVERIFY(editor->IsAdvancedTabShown());
    QVERIFY(editor->GetAdvancedPage()->IsNtpEnabled());
    QCOMPARE(editor->GetAdvancedPage()->GetTimeServer(), QStringLiteral("pool.ntp.org"));
    // The ports, from the server; the input's state follows the server while the editor is open.
    IOModulePortSetting *ports = editor->GetPortPage();
    QTRY_COMPARE_WITH_TIMEOUT(ports->GetRows().size(), 2, kWaitMs);
    IOModulePortPanel *input = ports->GetRows().at(0);
    QCOMPARE(input->GetName(), QStringLiteral("Door contact"));
    QCOMPARE(input->GetStateText(), QStringLiteral("Active"));
    // The output reads as one: its type, and its circuit where an input has its trigger state.
    IOModulePortPanel *output = ports->GetRows().at(1);
    QCOMPARE(output->GetTypeCombo()->currentText(), QStringLiteral("Digital Output"));
    QCOMPARE(output->GetStateText(), QStringLiteral("Open circuit"));
    QVERIFY(!output->GetTriggerButton()->isHidden());
    QVERIFY(Control(QStringLiteral("/__sim/iomodule"), R"({"input": {"id": 21, "idx": 0, "state": 0}})")["success"]
                .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(input->GetStateText(), QStringLiteral("Inactive"), kWaitMs);
    QVERIFY(!editor->IsDirty());
    // The input poll asks about the input only.
    const Json::Value polls = SimState()["polls"];
    QVERIFY(!polls.empty());
    for (const Json::Value &poll : polls) {
        QCOMPARE(int(poll["list"].size()), 1);
        QCOMPARE(poll["list"][0]["idx"].asInt(), 0);
    }

    // A new name and a port renamed: one Save, the password encrypted, the module restarted.
    device->GetNameEdit()->setText(QStringLiteral("Lobby IO 2"));
    input->GetNameEdit()->setText(QStringLiteral("Front door"));
    QVERIFY(editor->IsDirty());
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(SimState()["saves"].size()), 1, kWaitMs);
    const Json::Value saved = SimState()["saves"][0];
    QCOMPARE(JsonIn(saved, "name", ""), std::string("Lobby IO 2"));
    QVERIFY(JsonIn(saved, "password_encrypted", false));
    QVERIFY(JsonIn(saved, "blRestart", false));
    QCOMPARE(JsonIn(saved["DIOdata"][0], "name", ""), std::string("Front door"));
    QVERIFY(!editor->GetLastSaveParams().isMember("passWord"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    QCOMPARE(StatusText(editor), QStringLiteral("Setting applied."));
    QVERIFY(!editor->IsDirty());
    // The list has it from the server's push.
    QTRY_COMPARE_WITH_TIMEOUT(List()->IndexOfId(21).data(IOMOD_ROLE_NAME).toString(), QStringLiteral("Lobby IO 2"),
                              kWaitMs);
    // Only the ports changed: no restart.
    input->GetNameEdit()->setText(QStringLiteral("Door"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(SimState()["saves"].size()), 2, kWaitMs);
    QVERIFY(!JsonIn(SimState()["saves"][1], "blRestart", true));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    editor->GetButton(BOTTOM_BTN_CLOSE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
}

void tst_IOModuleListSim::editorTestsAModelChange()
{
    QPointer<IOModuleEditor> editor = OpenEditor(21);
    QVERIFY(editor);
    IOModuleDeviceInfo *device = editor->GetDevicePage();
    // Another model without a time server: the Advanced tab goes, the vendor's port comes.
    device->GetModelCombo()->setCurrentIndex(device->GetModelCombo()->findText(QStringLiteral("IO-4")));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsAdvancedTabShown(), kWaitMs);
    QCOMPARE(device->GetPort(), 502);
    QVERIFY(device->IsVendorOrModelDirty());
    // A failing test sends nothing.
    QVERIFY(Control(QStringLiteral("/__sim/iomodule"), R"({"fail": "TestConn", "code": 400})")["success"].asBool());
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(OpenBox(), kWaitMs);
    QVERIFY(OpenBox()->GetMsgLabel()->text().contains(QStringLiteral("Connection failed")));
    QVERIFY(!editor->IsMasking());
    QCOMPARE(int(SimState()["saves"].size()), 0);
    OpenBox()->GetButton(MSG_BTN_OK)->click();
    QVERIFY(editor->IsDirty());
    // A passing one: saved, with the restart flag the changed device asks for.
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(SimState()["saves"].size()), 1, kWaitMs);
    const Json::Value saved = SimState()["saves"][0];
    QCOMPARE(JsonIn(saved, "model", ""), std::string("IO-4"));
    QVERIFY(JsonIn(saved, "blRestart", false));
    QCOMPARE(JsonIn(SimState()["calls"], "TestConn", 0), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking() && !editor->IsDirty(), kWaitMs);
    // The ports and the capability are asked again for the device as saved.
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetPortPage()->GetBuildCount() >= 2, kWaitMs);
    editor->close();
}

void tst_IOModuleListSim::editorRefusesAndAsks()
{
    QPointer<IOModuleEditor> editor = OpenEditor(21);
    QVERIFY(editor);
    IOModuleDeviceInfo *device = editor->GetDevicePage();
    BorvTabWidget *tabs = editor->GetTabWidget();
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetPortPage()->GetRows().size(), 2, kWaitMs);
    // Nothing changed: said so, nothing sent.
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(StatusText(editor), QStringLiteral("No settings were changed."));
    // A blank address, from the ports tab: the Information tab comes back with the field named.
    device->GetIpEdit()->setText(QString());
    tabs->setCurrentIndex(1);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(StatusText(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QStringLiteral("IP address")), qPrintable(RefusalShown(editor)));
    QVERIFY(!device->GetIpEdit()->IsLegal());
    // An address of four numbers one of which is over 255 is none, and no host name: refused
    // with the rule, nothing sent; a host name and an address of four numbers pass.
    const Json::ArrayIndex saves = SimState()["saves"].size();
    device->GetIpEdit()->setText(QStringLiteral("999.1.1.1"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(StatusText(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QStringLiteral("IP address")), qPrintable(RefusalShown(editor)));
    QCOMPARE(ShownReason(editor), StrTable::LoadStr(StrTable::vtry_common_host_format));
    QCOMPARE(SimState()["saves"].size(), saves);
    for (const char *address : {"ioroof.local", "10.2.0.255"}) {
        device->GetIpEdit()->setText(QString::fromLatin1(address));
        QCOMPARE(device->GetIpEdit()->Validate(), REASON_NONE);
    }
    // A name another module of the host has; the same tab refuses to be left.
    device->GetIpEdit()->setText(QStringLiteral("10.2.0.21"));
    device->GetNameEdit()->setText(QStringLiteral("Yard IO"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(StatusText(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QStringLiteral("Name")), qPrintable(RefusalShown(editor)));
    QVERIFY(!device->GetNameEdit()->IsLegal());
    tabs->SetCurrentWidget(editor->GetPortPage());
    QCOMPARE(tabs->currentIndex(), 0);
    // The name of a module of another server is free.
    device->GetNameEdit()->setText(QStringLiteral("Gate IO"));
    QVERIFY(device->IsLegal());
    QCOMPARE(int(SimState()["saves"].size()), 0);
    // Close with a change asks; No keeps the window and the change, Yes closes it.
    editor->GetButton(BOTTOM_BTN_CLOSE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(OpenBox(), kWaitMs);
    OpenBox()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(device->GetName(), QStringLiteral("Gate IO"));
    editor->GetButton(BOTTOM_BTN_CLOSE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(OpenBox(), kWaitMs);
    OpenBox()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
}

void tst_IOModuleListSim::editorSwitchesAnOutput()
{
    // Yard IO (23) enabled first: a disabled module's output sends nothing.
    Close();
    QVERIFY(m_sim.Reset());
    IOModuleListWidget *list = SignInAndOpen();
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetShownRowCount(), kListedModules, kWaitMs);
    QVERIFY(list->SelectModule(23));
    list->GetEnableEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Status(23), 1, kWaitMs);
    QVERIFY(list->SelectModule(23));
    list->GetEditButton()->click();
    QPointer<IOModuleEditor> editor = list->GetLastEditor();
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsWaiting() && !editor->IsMasking(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetPortPage()->GetRows().size(), 2, kWaitMs);
    IOModulePortPanel *lamp = editor->GetPortPage()->GetRows().at(1);
    QCOMPARE(lamp->GetName(), QStringLiteral("Lamp"));
    QVERIFY(lamp->IsBtnTrig());
    QVERIFY(!lamp->GetTriggerButton()->isHidden());
    // Switched off at once: "PortSetting", then the circuit from "PollingDO".
    // Activated, its button says what a click does; its state reads in its circuit's colour.
    QCOMPARE(lamp->GetTriggerButton()->GetCompleteText(), QStringLiteral("Deactivate Output"));
    QCOMPARE(lamp->GetStateText(), QStringLiteral("Grounded circuit"));
    const QColor grounded = lamp->GetStateColour();
    lamp->GetTriggerButton()->click();
    QCOMPARE(lamp->GetTriggerButton()->GetCompleteText(), QStringLiteral("Activate Output"));
    QTRY_VERIFY_WITH_TIMEOUT(!SimState()["outputs"]["23/1"].asBool(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(lamp->GetStateText(), QStringLiteral("Open circuit"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(lamp->GetTriggerButton()->isEnabled(), kWaitMs);
    QVERIFY(lamp->GetStateColour() != grounded);
    QCOMPARE(StatusText(editor), QStringLiteral("Setting applied."));
    // Activated again: the server's "Grounded circuit" in the colour the row showed it in at first.
    lamp->GetTriggerButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(SimState()["outputs"]["23/1"].asBool(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(lamp->GetTriggerButton()->isEnabled(), kWaitMs);
    QCOMPARE(lamp->GetStateText(), QStringLiteral("Grounded circuit"));
    QCOMPARE(lamp->GetStateColour(), grounded);
    QCOMPARE(lamp->GetTriggerButton()->GetCompleteText(), QStringLiteral("Deactivate Output"));
    // Applied alone: nothing for Save to send.
    QVERIFY(!editor->IsDirty());
    editor->close();
}


// ---- The LAN search and the camera pairing -------------------------------------------------------

IOModuleSearchWindow *tst_IOModuleListSim::OpenSearch(IOModuleDeviceInfo *device)
{
    device->GetSearchButton()->click();
    IOModuleSearchWindow *search = device->GetSearchWindow();
    if (search) {
        // The server's batches come a poll apart; the test's polls need not wait a second.
        search->SetPollInterval(20);
    }
    return search;
}

// A Save the server refuses: the words its code has, "The operation failed." for a code without
// any; the window stays with the edit, and the next Save sends it.
void tst_IOModuleListSim::editorSaveRefusals_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("text");
    QTest::newRow("no right") << 105 << int(StrTable::vtry_common_error_privilege_not_enough);
    QTest::newRow("deleted meanwhile") << 418 << int(StrTable::vtry_common_object_not_exist);
    QTest::newRow("name taken") << 419 << int(StrTable::vtry_common_common_name_repetition);
    QTest::newRow("another server's address") << 489 << int(StrTable::vtry_centralized_cannot_edit_cuz_duplicated);
    QTest::newRow("a code without words") << 117 << int(StrTable::vtry_common_error_system);
}

void tst_IOModuleListSim::editorSaveRefusals()
{
    QFETCH(int, code);
    QFETCH(int, text);
    QPointer<IOModuleEditor> editor = OpenEditor(21);
    QVERIFY(editor);
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetPortPage()->GetRows().size(), 2, kWaitMs);
    IOModulePortPanel *input = editor->GetPortPage()->GetRows().at(0);
    input->GetNameEdit()->setText(QStringLiteral("Refused door"));
    Json::Value fail;
    fail["fail"] = "Save";
    fail["code"] = code;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/iomodule"), fail)["success"].asBool());
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(OpenBox(), kWaitMs);
    QCOMPARE(QTextDocumentFragment::fromHtml(OpenBox()->GetMsgLabel()->text()).toPlainText(),
             StrTable::LoadStr(StrTable::StringID(text)));
    OpenBox()->GetButton(MSG_BTN_OK)->click();
    QVERIFY(editor && !editor->IsMasking() && editor->IsDirty());
    QCOMPARE(input->GetNameEdit()->text(), QStringLiteral("Refused door"));
    QCOMPARE(int(SimState()["saves"].size()), 0);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(SimState()["saves"].size()), 1, kWaitMs);
    QCOMPARE(JsonIn(SimState()["saves"][0]["DIOdata"][0], "name", ""), std::string("Refused door"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking() && !editor->IsDirty(), kWaitMs);
    editor->close();
}

void tst_IOModuleListSim::searchPicked()
{
    QPointer<IOModuleEditor> editor = OpenEditor(21);
    QVERIFY(editor);
    IOModuleDeviceInfo *device = editor->GetDevicePage();
    QPointer<IOModuleSearchWindow> search = OpenSearch(device);
    QVERIFY(search);
    QVERIFY(search->isVisible());
    QVERIFY(search->IsSearching());
    QVERIFY(!search->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!search->IsSearching(), kWaitMs);
    // Seven results in three polls: the repeated address once (its first port), none without an
    // address; every result counted for the next offset.
    QStandardItemModel *model = search->GetModel();
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->findItems(QStringLiteral("10.2.1.11"), Qt::MatchExactly, 2).size(), 1);
    QCOMPARE(model->item(0, 3)->text(), QStringLiteral("502"));
    QCOMPARE(model->item(2, 3)->text(), QStringLiteral("N/A"));
    const Json::Value polls = m_sim.Control("GET", QStringLiteral("/__sim/iomodule_search"), Json::Value())["data"]["polls"];
    QCOMPARE(int(polls.size()), 3);
    QCOMPARE(JsonIn(polls[1], "offset", -1), 3);
    QCOMPARE(JsonIn(polls[2], "offset", -1), 6);
    QVERIFY(search->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    QVERIFY(!search->IsShowingEmpty());
    QVERIFY(!search->GetButton(BOTTOM_BTN_OK)->isEnabled());
    // OK with nothing selected does nothing.
    search->SlotSelected();
    QVERIFY(search);

    // Sorted by address and filtered by a keyword in any case: the row shown first is picked.
    search->GetTable()->sortByColumn(2, Qt::AscendingOrder);
    search->GetFilterBar()->GetTextBar()->setText(QStringLiteral("io-4"));
    QCOMPARE(search->GetProxy()->rowCount(), 2);
    search->GetTable()->selectRow(0);
    QVERIFY(search->GetButton(BOTTOM_BTN_OK)->isEnabled());
    QSignalSpy caps(List()->GetGlobalInfo(), &IOModuleGlobalInfo::SigCapRefreshed);
    search->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!search, kWaitMs);
    QCOMPARE(device->GetIp(), QStringLiteral("10.2.1.15"));
    QCOMPARE(device->GetVendor(), QStringLiteral("N/A"));
    QCOMPARE(device->GetModel(), QStringLiteral("IO-4"));
    // The capability answer that follows keeps the searched port (the default would be 80).
    QTRY_VERIFY_WITH_TIMEOUT(caps.size() >= 1, kWaitMs);
    QCOMPARE(device->GetPort(), 1025);
    QVERIFY(device->IsVendorOrModelDirty());
    QVERIFY(editor->IsDirty());
    // A keyword that matches nothing once the search is over: the window says so.
    search = OpenSearch(device);
    QVERIFY(search);
    QTRY_VERIFY_WITH_TIMEOUT(!search->IsSearching(), kWaitMs);
    search->GetFilterBar()->GetTextBar()->setText(QStringLiteral("no such module"));
    QVERIFY(search->IsShowingEmpty());
    QCOMPARE(search->GetHintPanel()->GetText(), QStringLiteral("No I/O module available."));
    search->GetButton(BOTTOM_BTN_CANCEL)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!search, kWaitMs);
    QCOMPARE(device->GetIp(), QStringLiteral("10.2.1.15"));
}

void tst_IOModuleListSim::searchStops()
{
    QPointer<IOModuleEditor> editor = OpenEditor(21);
    QVERIFY(editor);
    IOModuleDeviceInfo *device = editor->GetDevicePage();
    // A search the server never ends stops at the limit and says so.
    QVERIFY(Control(QStringLiteral("/__sim/iomodule_search"), R"({"never_end": true})")["success"].asBool());
    QPointer<IOModuleSearchWindow> search = OpenSearch(device);
    QVERIFY(search);
    qint64 now = 0;
    search->SetClock([&now] { return now; });
    search->SlotStartSearch();
    QTRY_VERIFY_WITH_TIMEOUT(SearchPolls() >= 3, kWaitMs);
    QVERIFY(search->IsSearching());
    now = IOModuleEditorRules::kSearchLimitMs;
    QTRY_VERIFY_WITH_TIMEOUT(!search->IsSearching(), kWaitMs);
    QVERIFY(search->IsTimeLimitReached());
    QVERIFY(search->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    QVERIFY2(search->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText().contains(
                 QStringLiteral("120 seconds")),
             qPrintable(search->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText()));
    QCOMPARE(search->GetModel()->rowCount(), 5);
    const int polls = SearchPolls();
    QTest::qWait(100);
    QCOMPARE(SearchPolls(), polls);

    // Closed while searching: nothing more is asked.
    now = 0;
    search->GetButton(BOTTOM_BTN_SEARCH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(SearchPolls() >= polls + 2, kWaitMs);
    search->GetButton(BOTTOM_BTN_CANCEL)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!search, kWaitMs);
    const int closedAt = SearchPolls();
    QTest::qWait(100);
    QCOMPARE(SearchPolls(), closedAt);

    // A server that starts no search: idle at once, "No I/O module available.", no message.
    QVERIFY(Control(QStringLiteral("/__sim/iomodule_search"), R"({"pid_zero": true})")["success"].asBool());
    search = OpenSearch(device);
    QVERIFY(search);
    QTRY_VERIFY_WITH_TIMEOUT(!search->IsSearching(), kWaitMs);
    QVERIFY(search->IsShowingEmpty());
    QVERIFY(!OpenBox());
    // A failed start says so; the table stays empty.
    QVERIFY(Control(QStringLiteral("/__sim/iomodule_search"), R"({"pid_zero": false, "fail": "Start"})")["success"]
                .asBool());
    search->GetButton(BOTTOM_BTN_SEARCH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(OpenBox(), kWaitMs);
    QVERIFY(OpenBox()->GetMsgLabel()->text().contains(QStringLiteral("I/O module search failed.")));
    QVERIFY(!search->IsSearching());
    QVERIFY(search->IsShowingEmpty());
    OpenBox()->GetButton(MSG_BTN_OK)->click();
    search->close();
    QTRY_VERIFY_WITH_TIMEOUT(!search, kWaitMs);
}

void tst_IOModuleListSim::pairingSaved()
{
    QPointer<IOModuleEditor> editor = OpenEditor(21);
    QVERIFY(editor);
    IOModulePairSetting *pairing = editor->GetPairingPage();
    QTRY_COMPARE_WITH_TIMEOUT(pairing->GetFieldSets().size(), 2, kWaitMs);
    IoModulePairFieldSet *first = pairing->GetFieldSets().at(0);
    IoModulePairFieldSet *second = pairing->GetFieldSets().at(1);
    QCOMPARE(first->GetTitle(), QStringLiteral("Port 1"));
    QCOMPARE(second->GetTitle(), QStringLiteral("Port 2"));
    QVERIFY(!first->IsCollapsed());
    QVERIFY(second->IsCollapsed());
    // Port 1 is paired with the host's "Lobby"; port 2 is off, its choices cleared.
    QVERIFY(first->GetPairCheck()->isChecked());
    QCOMPARE(first->GetCameraCombo()->currentData().toInt(), 1);
    QCOMPARE(first->GetCameraCombo()->currentText(), QStringLiteral("Lobby"));
    QVERIFY(!second->GetPairCheck()->isChecked());
    QVERIFY(!second->GetCameraCombo()->isEnabled());
    QCOMPARE(second->GetCameraCombo()->currentIndex(), -1);
    QVERIFY(!editor->IsDirty());

    // Port 2 switched on: its stored camera comes back. Port 1 gets another camera, then is
    // switched off: it keeps the committed one.
    second->GetPairCheck()->click();
    QCOMPARE(second->GetCameraCombo()->currentData().toInt(), 2);
    first->GetCameraCombo()->setCurrentIndex(first->GetCameraCombo()->findData(2));
    first->GetPairCheck()->click();
    QCOMPARE(JsonIn(first->GetParam(), "cam_id", -1), 1);
    QVERIFY(editor->IsDirty());
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(SimState()["saves"].size()), 1, kWaitMs);
    const Json::Value saved = SimState()["saves"][0];
    QVERIFY(!JsonIn(saved, "blRestart", true));
    const Json::Value &sent = saved["CamPairing"];
    QCOMPARE(int(sent.size()), 2);
    QCOMPARE(JsonIn(sent[0], "blEnablePairing", true), false);
    QCOMPARE(JsonIn(sent[0], "cam_id", -1), 1);
    QCOMPARE(JsonIn(sent[1], "blEnablePairing", false), true);
    QCOMPARE(JsonIn(sent[1], "cam_id", -1), 2);
    QCOMPARE(JsonIn(sent[1], "port_idx", -1), 1);
    QCOMPARE(JsonIn(sent[1], "iomodule_id", -1), 21);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    QVERIFY(!editor->IsDirty());

    // A camera that is not listed: "Unknown", and the save is refused on the pairing tab.
    second->SetDevId(4242);
    QCOMPARE(second->GetCameraCombo()->currentIndex(), -1);
    QVERIFY(!pairing->IsLegal());
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(editor->GetTabWidget()->currentIndex(), 2);
    QVERIFY(!second->IsCollapsed());
    QCOMPARE(StatusText(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QStringLiteral("Camera")), qPrintable(RefusalShown(editor)));
    QCOMPARE(int(SimState()["saves"].size()), 1);
}

void tst_IOModuleListSim::wizardAddsAModule()
{
    Close();
    QVERIFY(m_sim.Reset());
    m_cmsHost = true;
    IOModuleListWidget *list = SignInAndOpen();
    m_cmsHost = false;
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetShownRowCount(), kListedModules, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetGlobalInfo()->GetVendorList().isEmpty(), kWaitMs);
    list->GetAddButton()->click();
    QPointer<IOModuleAddWizard> wizard = list->GetLastWizard();
    QVERIFY(wizard);
    // The simulator's host is a central host: the owning server first.
    QVERIFY(wizard->GetServerPage());
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetServerPage()));
    ServerTable *servers = wizard->GetServerPage()->GetTable();
    QTRY_VERIFY_WITH_TIMEOUT(servers->rowCount() >= 2, kWaitMs);
    // No server chosen: said in the status line, the table focused for the choice, no box.
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetServerPage()));
    QCOMPARE(WizardStatus(wizard), StrTable::LoadStr(StrTable::camera_select_server_alert));
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(servers));
    QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::camera_select_server_alert));
    SaveRefusalShot(wizard, QStringLiteral("iomodule-server"));
    QTRY_VERIFY_WITH_TIMEOUT(servers->hasFocus(), kWaitMs);
    QVERIFY(!OpenBox());
    int lobbyNvr = -1;
    for (int row = 0; row < servers->rowCount(); ++row) {
        if (servers->item(row, SERVER_COL_RADIO)->data(ServerTable::ROLE_CRV_ID).toInt() == 3) {
            lobbyNvr = row;
        }
    }
    QVERIFY(lobbyNvr >= 0);
    servers->selectRow(lobbyNvr);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetDevicePage()));

    IOModuleDeviceInfo *device = wizard->GetDevicePage()->GetContent();
    // A new module starts with the default vendor and its model, the account of that model's
    // record and port 80 (the record has no default port).
    QCOMPARE(device->GetVendor(), QStringLiteral("AXIS"));
    QCOMPARE(device->GetModel(), QStringLiteral("M-2"));
    QTRY_COMPARE_WITH_TIMEOUT(device->GetAccount(), QStringLiteral("root"), kWaitMs);
    QCOMPARE(device->GetPort(), 80);
    // A name a module of the chosen server has: refused on the page, named, before any test.
    device->GetNameEdit()->setText(QStringLiteral("Dock IO"));
    device->GetIpEdit()->setText(QStringLiteral("10.2.0.61"));
    const int tests = JsonIn(SimState()["calls"], "TestConn", 0);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetDevicePage()));
    QCOMPARE(RefusalShown(wizard.data()),
             QStringLiteral("Name: ") + StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
    QCOMPARE(JsonIn(SimState()["calls"], "TestConn", 0), tests);
    device->GetNameEdit()->setText(QStringLiteral("Stair IO 2"));
    device->GetVendorCombo()->setCurrentIndex(device->GetVendorCombo()->findText(QStringLiteral("Korvix")));
    device->GetModelCombo()->setCurrentIndex(device->GetModelCombo()->findText(QStringLiteral("IO-4")));
    device->GetPasswordEdit()->setText(QStringLiteral("stair-pass"));
    // The model's record (no time server) is in before the step is passed.
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetGlobalInfo()->IsNtpCapSupported(), kWaitMs);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    // Tested, then the ports of the device and its pairing.
    QTRY_COMPARE_WITH_TIMEOUT(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetPortPage()), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(wizard->GetPortPage()->GetContent()->GetRows().size(), 4, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->GetPortPage()->GetContent()->IsBuilding(), kWaitMs);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetPairingPage()));
    IOModulePairSetting *pairing = wizard->GetPairingPage()->GetContent();
    QTRY_COMPARE_WITH_TIMEOUT(pairing->GetFieldSets().size(), 4, kWaitMs);
    // A module of a recording server pairs with that server's cameras only.
    QVERIFY(!pairing->GetFieldSets().at(0)->IsServerOptionVisible());
    QCOMPARE(pairing->GetCrvId(), 3);
    // IO-4 takes no time server: the pairing step is the last.
    QCOMPARE(wizard->GetPairingPage()->NextId(), -1);
    // A first Finish the server refuses: the words of its code, the wizard on its page.
    QVERIFY(Control(QStringLiteral("/__sim/iomodule"), R"({"fail": "Save", "code": 419})")["success"].asBool());
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(OpenBox(), kWaitMs);
    QCOMPARE(QTextDocumentFragment::fromHtml(OpenBox()->GetMsgLabel()->text()).toPlainText(),
             StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
    OpenBox()->GetButton(MSG_BTN_OK)->click();
    QVERIFY(wizard);
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetPairingPage()));
    QCOMPARE(int(SimState()["saves"].size()), 0);
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    const Json::Value saved = SimState()["saves"][0];
    QCOMPARE(JsonIn(saved, "id", -1), 0);
    QCOMPARE(JsonIn(saved, "ownerCrvId", -1), 3);
    QVERIFY(!saved.isMember("blRestart"));
    QVERIFY(JsonIn(saved, "password_encrypted", false));
    QCOMPARE(int(saved["DIOdata"].size()), 4);
    QCOMPARE(int(saved["CamPairing"].size()), 4);
    QCOMPARE(JsonIn(saved, "model", ""), std::string("IO-4"));
    // The list has it.
    QTRY_COMPARE_WITH_TIMEOUT(list->GetShownRowCount(), kListedModules + 1, kWaitMs);
}

// The window makes only its list: the history and the archive settings are made (and ask the
// server) when their tab is first shown.
void tst_IOModuleListSim::laterTabsMadeWhenShown()
{
    QVERIFY(SignInAndOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(m_window->findChild<IOModuleHistoryWidget *>() == nullptr);
    QVERIFY(m_window->findChild<ArchiveSettingPage *>() == nullptr);
    const auto archiveCalls = [this] {
        int count = 0;
        const Json::Value calls =
            m_sim.Control("GET", QStringLiteral("/__sim/iomodule_log/calls"), Json::Value())["data"]["calls"];
        for (const Json::Value &call : calls)
            count += call["method"].asString() == "GetArchiveSetting" ? 1 : 0;
        return count;
    };
    const int asked = archiveCalls();

    m_window->GetTabWidget()->setCurrentIndex(IOModuleApp::kHistoryTab);
    auto *history = m_window->findChild<IOModuleHistoryWidget *>();
    QVERIFY(history);
    QVERIFY(history->IsActivated());
    QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 50, kWaitMs);
    QCOMPARE(m_window->GetHistoryWidget(), history);

    QCOMPARE(archiveCalls(), asked);
    m_window->GetTabWidget()->setCurrentIndex(IOModuleApp::kArchiveTab);
    auto *archive = m_window->findChild<ArchiveSettingPage *>();
    QVERIFY(archive);
    QTRY_COMPARE_WITH_TIMEOUT(archive->GetFieldSet()->GetKeptDaysField()->text(), QStringLiteral("30"), kWaitMs);
    QCOMPARE(archiveCalls(), asked + 1);
    QVERIFY(m_window->GetHelpIndex().contains(QStringLiteral("iomodule_archive")));
}

void tst_IOModuleListSim::historyListedFilteredPushedCleared()
{
    QVERIFY(SignInAndOpen());
    IOModuleHistoryWidget *history = m_window->GetHistoryWidget();
    QVERIFY(!history->IsActivated());
    m_window->GetTabWidget()->setCurrentIndex(IOModuleApp::kHistoryTab);
    QVERIFY(history->IsActivated());
    QStandardItemModel *model = history->GetModel();
    // The host's 70 records: the first page of 50, newest first, under the "all" entry.
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 50, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(history->GetCategory()->GetTotalCount(), 70);
    QVERIFY(model->item(0)->data(IOMOD_HIST_ROLE_TIMESTAMP).toLongLong() >=
            model->item(1)->data(IOMOD_HIST_ROLE_TIMESTAMP).toLongLong());
    QVERIFY(history->GetControl(QStringLiteral("clearMenu"))->isEnabled());

    // A paired row plays its camera's recording: the events around the port's time are asked and
    // answered; an unpaired row asks nothing.
    int paired = -1;
    int unpaired = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        (model->item(row)->data(IOMOD_HIST_ROLE_SNAPSHOT).isValid() ? paired : unpaired) = row;
    }
    QVERIFY(paired >= 0 && unpaired >= 0);
    history->GetListView()->setCurrentIndex(model->index(unpaired, 0));
    history->SlotPlayRec();
    QCOMPARE(history->GetRecordingReqId(), 0);
    history->GetListView()->setCurrentIndex(model->index(paired, 0));
    history->SlotPlayRec();
    QVERIFY(history->GetRecordingReqId() > 0);
    QCOMPARE(history->GetRecordingTitle(), QStringLiteral("Door contact(Lobby IO)"));
    QTRY_COMPARE_WITH_TIMEOUT(history->GetRecordingReqId(), 0, kWaitMs);
    // The download covers the whole (unfiltered) log with the zone and the language.
    const Json::Value download = history->DownloadParams(true);
    QCOMPARE(JsonIn(download, "crvId", -9), 0);
    QVERIFY(download.isMember("timezoneOffset") && download.isMember("lang"));
    QVERIFY(!download.isMember("from") && !download.isMember("keyword"));

    // The keyword "Siren" (the output port's name) keeps its 35 records and shows a condition.
    IOModuleHistoryFilter *filter = history->GetFilter();
    filter->SetConditionOn(filter->GetKeywordField(), true);
    filter->GetKeywordField()->setText(QStringLiteral("Siren"));
    filter->ProcCommitChange();
    QCOMPARE(JsonIn(filter->GetFilterParams(), "keyword", ""), std::string("Siren"));
    emit filter->SigFilterChanged();
    QTRY_VERIFY_WITH_TIMEOUT(!history->GetConditionBar()->isHidden(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(history->GetCategory()->GetTotalCount(), 35);
    QCOMPARE(model->rowCount(), 35);
    for (int row = 0; row < model->rowCount(); ++row) {
        QCOMPARE(model->item(row)->data(IOMOD_HIST_ROLE_PORT_NAME).toString(), QStringLiteral("Siren"));
    }

    // A pushed change of a shown record refills its row; a new one reloads the list.
    const qlonglong firstId = model->item(0)->data(IOMOD_HIST_ROLE_ID).toLongLong();
    QVERIFY(firstId > 0);
    Json::Value changed = ParseJsonOk(R"({"iomodLog": [{"iomodule_id": 21, "iomodule_name": "Lobby IO",
        "port_idx": 1, "port_name": "Siren", "port_type": 1, "type": 1, "timestamp": 1704290000,
        "active_time": 999, "crvId": 0}], "store": true})");
    changed["iomodLog"][0]["id"] = Json::Int64(firstId);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/iomodule_log/push"), changed)["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(model->item(0)->data(IOMOD_HIST_ROLE_ACTIVE_TIME).toLongLong(), 999LL, kWaitMs);
    QCOMPARE(history->GetCategory()->GetTotalCount(), 35);
    QVERIFY(Control(QStringLiteral("/__sim/iomodule_log/push"), R"({"iomodLog": [{"id": 900, "iomodule_id": 21,
        "iomodule_name": "Lobby IO", "port_idx": 1, "port_name": "Siren", "port_type": 1, "type": 1,
        "timestamp": 1704400000, "active_time": 3, "crvId": 0, "blNew": true}], "store": true})")["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(history->GetCategory()->GetTotalCount(), 36, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(model->item(0)->data(IOMOD_HIST_ROLE_ID).toLongLong(), 900LL, kWaitMs);

    // "Clear filtered items" asks with the count, then clears the filtered records only.
    auto *clearAll = qobject_cast<QPushButton *>(history->GetControl(QStringLiteral("clearAll")));
    QCOMPARE(clearAll->text(), QStringLiteral("Clear filtered items"));
    clearAll->click();
    BorvMsgWidget *box = OpenBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("(total 36)")));
    emit box->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(history->GetCategory()->GetTotalCount(), 0, kWaitMs);
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/iomodule_log/calls"), Json::Value())["data"];
    QCOMPARE(calls["records"].asInt(), 80 + 1 - 36);
    // Closing the condition shows the rest of the host's history again.
    emit history->GetConditionBar()->SigConditionBarClosed();
    QTRY_COMPARE_WITH_TIMEOUT(history->GetCategory()->GetTotalCount(), 35, kWaitMs);
    QCOMPARE(history->GetConditionBar()->isHidden(), true);
}

// A central host's history by server: every server is listed; the whole-history entries say why they
// are off; the host's history cleared leaves its server listed at 0 (no "-1 item(s)", the category column kept).
void tst_IOModuleListSim::historyClearedOnTheServerList()
{
    Close();
    QVERIFY(m_sim.Reset());
    m_cmsHost = true;
    QVERIFY(SignInAndOpen());
    m_cmsHost = false;
    IOModuleHistoryWidget *history = m_window->GetHistoryWidget();
    m_window->GetTabWidget()->setCurrentIndex(IOModuleApp::kHistoryTab);
    QTRY_VERIFY_WITH_TIMEOUT(history->IsActivated() && !history->GetCategory()->IsLoading(), kWaitMs);
    QCOMPARE(history->GetCurrentKey(), QStringLiteral("server"));
    QTRY_VERIFY_WITH_TIMEOUT(history->GetCategory()->GetCurrentEntryCount() > 0, kWaitMs);
    // Every server with I/O modules is listed with its count, not the host alone.
    QStringList servers;
    for (int i = 0; i < history->GetCategory()->GetTreeWidget()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = history->GetCategory()->GetTreeWidget()->topLevelItem(i);
        servers << item->data(CATEG_COL_TOP_KEY, Qt::UserRole).toString() + QLatin1Char(':') +
                       QString::number(item->data(CATEG_COL_COUNT, Qt::UserRole).toInt());
    }
    servers.sort();
    QCOMPARE(servers, QStringList({QStringLiteral("0:70"), QStringLiteral("3:6"), QStringLiteral("5:4")}));
    auto *clearAll = qobject_cast<QPushButton *>(history->GetControl(QStringLiteral("clearAll")));
    auto *downloadAll = qobject_cast<QPushButton *>(history->GetControl(QStringLiteral("downloadAll")));
    for (QPushButton *all : {clearAll, downloadAll}) {
        QVERIFY(!all->isEnabled());
        QCOMPARE(all->toolTip(), StrTable::LoadStr(StrTable::iomodule_history_all_by_server));
    }
    const QString host = history->GetCategory()->GetTreeWidget()->currentItem()->data(CATEG_COL_TOP_KEY, Qt::UserRole).toString();
    qobject_cast<QPushButton *>(history->GetControl(QStringLiteral("clearCategory")))->click();
    BorvMsgWidget *box = OpenBox();
    QVERIFY(box);
    emit box->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(history->GetModel()->rowCount() == 0 && !history->GetCategory()->IsLoading(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(history->GetPage()->GetPageBar()->GetTotalCount(), 0, kWaitMs);
    QTreeWidget *tree = history->GetCategory()->GetTreeWidget();
    QVERIFY(tree && tree->topLevelItemCount() > 0);
    bool listed = false;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->data(CATEG_COL_TOP_KEY, Qt::UserRole).toString() == host) {
            listed = true;
            QCOMPARE(item->data(CATEG_COL_COUNT, Qt::UserRole).toInt(), 0);
        }
    }
    QVERIFY2(listed, qPrintable(host));
    QVERIFY(history->GetCategory()->GetTreeWidget()->isVisible());
}

void tst_IOModuleListSim::archiveSavedAndGuarded()
{
    QVERIFY(SignInAndOpen());
    BorvTabWidget *tabs = m_window->GetTabWidget();
    QVERIFY(tabs->isTabEnabled(IOModuleApp::kArchiveTab));
    ArchiveSettingPage *archive = m_window->GetArchivePage();
    BorvLineEdit *days = archive->GetFieldSet()->GetKeptDaysField();
    QTRY_COMPARE_WITH_TIMEOUT(days->text(), QStringLiteral("30"), kWaitMs);
    QCOMPARE(m_window->GetHelpIndex(), List()->GetHelpIndex());
    tabs->setCurrentIndex(IOModuleApp::kArchiveTab);
    QVERIFY(m_window->GetHelpIndex().contains(QStringLiteral("iomodule_archive")));
    days->setText(QStringLiteral("12"));
    QVERIFY(archive->IsDirty());
    // The alert settings hand a module over: the list selects it, the unsaved page asks first.
    m_window->ManualSelect(QStringLiteral("All Dates"), QStringLiteral("Lobby IO"));
    QCOMPARE(tabs->currentIndex(), int(IOModuleApp::kArchiveTab));
    BorvMsgWidget *box = OpenBox();
    QVERIFY(box);
    box->close();
    QTRY_VERIFY_WITH_TIMEOUT(!OpenBox(), kWaitMs);
    archive->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!archive->IsDirty(), kWaitMs);
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/iomodule_log/calls"), Json::Value())["data"];
    const Json::Value &last = calls["calls"][calls["calls"].size() - 1];
    QCOMPARE(last["method"].asString(), std::string("SetArchiveSetting"));
    // Saved: leaving the tab asks nothing now.
    m_window->ManualSelect(QStringLiteral("All Dates"), QStringLiteral("Lobby IO"));
    QCOMPARE(tabs->currentIndex(), int(IOModuleApp::kListTab));
    QVERIFY(!OpenBox());
}

QTEST_MAIN(tst_IOModuleListSim)
#include "tst_IOModuleListSim.moc"
