// The camera editor's Edge recording tab. Offscreen on a small host editor that routes the edge
// indices to the two real pages and has device fields of its own: the mode and day menus'
// exports, imports and summaries (hidden entries, empty selections, fixed actions, bits outside
// the tables), the card check and format replies and request parameters (missing fields report a
// failure at once), the storage page's enable rule by capability and mode value (a narrow
// button too), its state, dirty keys, revert and "24:00", the retrieve page's enabling by method
// code, schedule texts and revert, and the edge save members. Against the simulator: the Edit
// Camera window of the saved edge camera with both pages loaded, changed, saved in one request
// and reloaded; a failed save; card checks and formats per card state with the password
// encrypted.
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include <atomic>
#include <memory>

#include "SimSignIn.h"
#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/cgi/CheckStorage.h"
#include "apps/camera/cgi/FormatStorage.h"
#include "apps/camera/cgi/SpaceEstimater.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdEdgeRetrieve.h"
#include "apps/camera/command/CmdEdgeStorage.h"
#include "apps/camera/editor/CamBaseEditWindow.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/edge/EdgeDayMenu.h"
#include "apps/camera/editor/edge/EdgeModeMenu.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeSettingsGroup.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/WindowMgr.h"
#include "player/camera/CamCapUtils.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiReadAdapter.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/datetime/BorvPairTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"

namespace tst_CamEdgeTabSim_ {

// Upper limit, in milliseconds, for each wait on the simulator or on the page's event loop. The
// waits return as soon as their condition holds, so the 20 seconds are spent in full only when a
// test is about to fail.
const int kWaitMs = 20000;

// Expected texts are loaded from the same table as the widgets' texts, so the comparisons hold in
// whichever language the table is loaded. The data functions may call it because QtTest runs them
// after initTestCase().
QString Str(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

// An editor window holding the two edge pages and the device fields the card requests read.
class EdgeHost : public CamBaseEditWindow
{
public:
    // Builds both pages and the device fields without filling the pages; Fill() does that once a
    // test has set the capability. The device values given here are the ones that
    // requestParameters() looks for in the request.
    EdgeHost()
    {
        storage = new EdgeStorageEdit(this);
        retrieve = new EdgeRetrieveEdit(this);
        executor = new CamEditCmdExecutor(this);
        cap = new UpnpCapInfo(this);
        host = new BorvLineEdit(this);
        port = new BorvLineEdit(this);
        user = new BorvLineEdit(this);
        pass = new BorvLineEdit(this);
        vendor = new BorvComboBox(this);
        model = new BorvComboBox(this);
        channel = new BorvComboBox(this);
        host->setText(QStringLiteral("10.0.0.44"));
        port->setText(QStringLiteral("80"));
        user->setText(QStringLiteral("admin"));
        pass->setText(QStringLiteral("edge-secret"));
        // Vendor and model carry the same string as text and as item data, so reading either gives
        // the same value. The channel below has a text alone, and the request is still expected to
        // carry "1" for it.
        vendor->addItem(QStringLiteral("Ambrel"), QStringLiteral("Ambrel"));
        model->addItem(QStringLiteral("AM-B2"), QStringLiteral("AM-B2"));
        channel->addItem(QStringLiteral("1"));
        storage->resize(800, 600);
        retrieve->resize(800, 600);
    }

    // The removed list is looked up before any routing, so a test can make a device field or a
    // page's own field go missing. The two range checks depend on the order of the enumerators: a
    // page's indices must stay contiguous between the two bounds named. An index covered by
    // neither range nor the switch yields null.
    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) override
    {
        if (removed.contains(index))
            return nullptr;
        if (index >= EDITOR_IDX_EDGE_ENABLE && index <= EDITOR_IDX_EDGE_RECORD_TIME)
            return storage->GetEditor(index, args);
        if (index >= EDITOR_IDX_RETRIEVE_ENABLE && index <= EDITOR_IDX_RETRIEVE_SCHEDULE)
            return retrieve->GetEditor(index, args);
        switch (static_cast<int>(index)) {
            case EDITOR_IDX_IP:
                return host;
            case EDITOR_IDX_PORT:
                return port;
            case EDITOR_IDX_BRAND:
                return vendor;
            case EDITOR_IDX_MODEL:
                return model;
            case EDITOR_IDX_CHANNEL:
                return channel;
            case EDITOR_IDX_USER:
                return user;
            case EDITOR_IDX_PASSWORD:
                return pass;
            default:
                return nullptr;
        }
    }
    // Forwards by the same two ranges as GetEditor(). Other indices are ignored, so the device
    // fields of this host cannot be hidden through it, and the removed list has no effect here.
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args) override
    {
        if (index >= EDITOR_IDX_EDGE_ENABLE && index <= EDITOR_IDX_EDGE_RECORD_TIME)
            storage->SetEditorVisible(index, visible, args);
        else if (index >= EDITOR_IDX_RETRIEVE_ENABLE && index <= EDITOR_IDX_RETRIEVE_SCHEDULE)
            retrieve->SetEditorVisible(index, visible, args);
    }
    CamEditCmdExecutor *GetCmdExecutor() override { return executor; }
    CameraVendorInfo *GetVendorInfo() override { return nullptr; }
    CameraCapInfo *GetCapInfo() override { return cap; }
    CamInfo *GetCamInfo() override { return camInfo; }
    // The camera id that requestParameters() expects to find in the parameters under camId.
    int GetCamId() override { return 28; }

    // Tests write their capability straight into this record, so the page tests need no server.
    // The changes have to be made before Fill(), whose commands build the lists and choose the
    // defaults from it.
    CamRecCap *Rec() { return cap->GetCamRecCap(); }

    // The model of the fixture: motion and audio detection, the three lists, both methods.
    void EdgeModel()
    {
        // The mode values are bits, as the menu tests show: 1 is continuous, 2 motion, 8 audio.
        // With these lists a page filled from the capability starts on continuous recording, 5 for
        // both the pre- and the post-recording time and 60 for the clip length;
        // storageStateDirtyRevert() relies on the last three.
        CamRecCap *rec = Rec();
        rec->hasEdgeStg = true;
        rec->edgeStgTrigModeList = {1, 2, 8};
        rec->defEdgeStgTrigModeList = {1};
        rec->edgeStgPreRecList = QStringList{"0", "5", "10"};
        rec->edgeStgPostRecList = QStringList{"5", "10"};
        rec->edgeStgClipLenList = QStringList{"1", "5", "60"};
        rec->edgeStgResumeRetrieve = true;
        rec->edgeStgScheduleRetrieve = true;
        rec->edgeStgSetDay = rec->edgeStgSetTime = rec->edgeStgCheckSpace = rec->edgeStgFormat = true;
    }

    // Clears the queue first, so a second batch does not run the commands of the first again. The
    // commands are added in the order of the list, which matters because each step builds on the
    // one before. The caller creates them with new and Run() itself deletes none.
    void Run(const QList<AbstractCamEditCmd *> &cmds)
    {
        ClearCommands();
        for (AbstractCamEditCmd *cmd : cmds)
            AddCommand(cmd);
        ExecuteAll();
    }

    // Both pages built and filled as the window fills them, from the capability or the camera.
    void Fill(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    {
        // The widgets must exist before the commands touch them, so both InitUi() calls come
        // first. Within a batch the lists are emptied, loaded, given their selection and only then
        // enabled. SaveOriginalState() comes last on each page: taken earlier, it would record
        // half-filled fields and the page would look dirty without any change by the user.
        storage->InitUi();
        retrieve->InitUi();
        Run({new CmdEdgeStorageClear, new CmdEdgeStorageLoad, new CmdEdgeStorageSelect(source),
             new CmdEdgeStorageEnable, new CmdEdgeStorageShow});
        storage->SaveOriginalState();
        Run({new CmdEdgeRetrieveClear, new CmdEdgeRetrieveLoad, new CmdEdgeRetrieveSelect(source),
             new CmdEdgeRetrieveEnable});
        retrieve->SaveOriginalState();
    }

    // Gives null when the editor is missing or is of another class than T. The tests use the
    // result without looking, so the type has to fit the index and the index must not be in the
    // removed list. The switches are fetched as QAbstractButton, which leaves their exact class
    // open.
    template <typename T>
    T *Field(CAMERA_EDITOR_IDX index)
    {
        return qobject_cast<T *>(GetEditor(index, {}));
    }
    // QWidget::isEnabled() is also false when a parent is disabled, so this tells whether the user
    // could really use the field. The index must have an editor: the result of GetEditor() is used
    // unchecked.
    bool Enabled(CAMERA_EDITOR_IDX index) { return GetEditor(index, {})->isEnabled(); }

    EdgeStorageEdit *storage;
    EdgeRetrieveEdit *retrieve;
    CamEditCmdExecutor *executor;
    UpnpCapInfo *cap;
    // Borrowed from the test, never deleted here. It stays null for pages filled from the
    // capability and has to be set before Fill() is called with the saved camera as the source.
    CamInfo *camInfo = nullptr;
    BorvLineEdit *host, *port, *user, *pass;
    BorvComboBox *vendor, *model, *channel;
    // Indices for which GetEditor() answers null, as if the window had no such field. Empty by
    // default, so every routed field is present unless a test asks otherwise.
    QList<CAMERA_EDITOR_IDX> removed;
};

// The entry of the mode.
EdgeModeChkBtn *ModeEntry(EdgeModeMenu *menu, EDGE_STORAGE_MODE mode)
{
    // Compares the entry's own mode and not its position, so the order of the menu does not
    // matter. It returns null for a mode without an entry; modeMenuByHand() clicks the result at
    // once and therefore asks for a mode the menu has.
    for (EdgeModeChkBtn *entry : menu->GetModes()) {
        if (entry->GetMode() == mode)
            return entry;
    }
    return nullptr;
}

// Builds the summary the trigger button shows for several entries: the names separated by a comma
// without a space. The order of the ids matters, since the result is compared as one text: modes
// and days are expected in the order of rising bits, for example Monday (2) before Wednesday (8).
QString Joined(const QList<StrTable::StringID> &ids)
{
    QStringList texts;
    for (StrTable::StringID id : ids)
        texts << Str(id);
    return texts.join(QLatin1Char(','));
}

}  // namespace tst_CamEdgeTabSim_

using namespace tst_CamEdgeTabSim_;

// QtTest runs the private slots in the order of their declaration, with each _data slot feeding
// the test of the same name. The menu, reply and page tests come first and need no server. The
// simulator tests share the members below: each calls StartSim() for a fresh server state and then
// mostly Open() for a window.
class tst_CamEdgeTabSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void modeMenuImport_data();
    void modeMenuImport();
    void modeMenuByHand();
    void modeMenuKeepsSameAsCameraOnReload();
    void dayMenuImport_data();
    void dayMenuImport();
    void dayMenuFixedActions();

    void checkReply_data();
    void checkReply();
    void formatReply_data();
    void formatReply();
    void requestWithFieldMissing_data();
    void requestWithFieldMissing();
    void requestParameters();

    void storageEnableRule_data();
    void storageEnableRule();
    void storageEnableRuleNarrowButton();
    void storageRows_data();
    void storageRows();
    void storageStateDirtyRevert();
    void storageFromSavedCamera();
    void retrieveEnabling();
    void retrieveOnlyResume();
    void retrieveScheduleAndRevert();
    void saveMembers();

    void windowSavesAndReloads();
    void windowFailedSaveStaysDirty();
    void cardCheckPerState_data();
    void cardCheckPerState();
    void cardFormatPerState_data();
    void cardFormatPerState();
    void storageRepliesReadOffTheGuiThread_data();
    void storageRepliesReadOffTheGuiThread();

private:
    bool StartSim();
    bool Open(int camId);

    // One simulator serves the whole run. It is started by the first test that needs it and reset,
    // not restarted, by each later StartSim().
    SimServer m_sim;
    // True from the moment the simulator runs. It keeps StartSim() from creating the singletons
    // twice and tells cleanupTestCase() whether there is anything to take down.
    bool m_simStarted = false;
    // Created once in StartSim(), owned by this class and deleted in cleanupTestCase().
    FakeMainDialog *m_dialog = nullptr;
    // A QPointer, so it becomes null when the window is deleted, whoever deletes it. That is why
    // StartSim(), cleanupTestCase() and a test may each delete it without asking whether it still
    // exists: deleting null does nothing.
    QPointer<FullCameraEdit> m_editor;
};

void tst_CamEdgeTabSim::initTestCase()
{
    // A failure here makes QtTest skip the test functions, which could not load their texts or
    // colours without this environment.
    QVERIFY(InitKitTestEnv());
}

void tst_CamEdgeTabSim::cleanupTestCase()
{
    // The window goes first, while the stores, the request manager and the mask manager are still
    // there for its destructor. The rest is taken down roughly in the reverse order of StartSim(),
    // with the server last so that nothing still running loses its peer. A run limited to tests
    // without the simulator never created these objects, hence the condition.
    delete m_editor;
    if (m_simStarted) {
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvScreenMaskMgr::FreeInstance();
        delete m_dialog;
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
}

// ---- Menus ---------------------------------------------------------------------------------

void tst_CamEdgeTabSim::modeMenuImport_data()
{
    // Each row gives the imported value, the value read back and the button's full text. The event
    // bits add up: 10 is motion (2) plus audio (8), and 30 is 2 + 4 + 8 + 16, all four events.
    // Zero is a choice of its own, "Same as camera", and not an empty selection.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("exported");
    QTest::addColumn<QString>("text");
    QTest::newRow("same as camera") << 0 << 0 << Str(StrTable::edge_storage_trig_mode_same_with_cam);
    QTest::newRow("continuous") << 1 << 1 << Str(StrTable::vtry_common_trigger_continue);
    QTest::newRow("motion and input")
        << 6 << 6
        << Joined({StrTable::vtry_common_trigger_motion, StrTable::vtry_common_trigger_digital_input});
    // 3 is continuous (1) plus motion (2). An event and continuous recording exclude each other in
    // the menu, and the event wins: 2 is read back.
    QTest::newRow("bit 0 ignored") << 3 << 2 << Str(StrTable::vtry_common_trigger_motion);
    QTest::newRow("motion and audio")
        << 10 << 10 << Joined({StrTable::vtry_common_trigger_motion, StrTable::vtry_common_trigger_audio});
    QTest::newRow("all four") << 30 << 30
                              << Joined({StrTable::vtry_common_trigger_motion,
                                         StrTable::vtry_common_trigger_digital_input,
                                         StrTable::vtry_common_trigger_audio,
                                         StrTable::vtry_common_trigger_tampering});
    // 33 is 32 + 1. Bit 5 belongs to no entry and is dropped; no event is left, so the menu stands
    // on continuous recording and exports 1.
    QTest::newRow("bits 0 and 5 only") << 33 << 1 << Str(StrTable::vtry_common_trigger_continue);
}

void tst_CamEdgeTabSim::modeMenuImport()
{
    QFETCH(int, value);
    QFETCH(int, exported);
    QFETCH(QString, text);
    BorvTriggerButton button;
    button.resize(600, 30);
    EdgeModeMenu menu(&button);
    // From another selection, so that every row changes something.
    menu.Import(16);
    menu.Import(value);
    QCOMPARE(menu.Export(), exported);
    // The complete text is compared and not the button's visible text, which may be shortened to
    // fit the width.
    QCOMPARE(button.GetCompleteText(), text);
}

void tst_CamEdgeTabSim::modeMenuByHand()
{
    BorvTriggerButton button;
    button.resize(600, 30);
    EdgeModeMenu menu(&button);
    // A new menu already stands on continuous recording, before any import: at no time does it
    // have an empty selection.
    QCOMPARE(menu.Export(), 1);
    QCOMPARE(button.GetCompleteText(), Str(StrTable::vtry_common_trigger_continue));
    // Attached after construction, so the count below covers the click alone and not the set-up of
    // the menu.
    QSignalSpy changed(&menu, &EdgeModeMenu::SigSelectionChanged);
    // The checked state of the trigger button stands for the open pop-up. Setting it by hand lets
    // the test see that the click on "Same as camera" closes it again.
    button.setChecked(true);
    menu.GetSameWithCamAction()->click();
    QCOMPARE(menu.Export(), 0);
    QVERIFY(!button.isChecked());
    // Choosing "Same as camera" unchecks continuous recording as well, yet listeners must hear of
    // one change and not of one for each entry touched.
    QCOMPARE(changed.count(), 1);
    // An event chosen by hand ends "Same as camera": the value goes from 0 to 2.
    ModeEntry(&menu, EDGE_MODE_MOTION)->click();
    QCOMPARE(menu.Export(), 2);
    // Unchecking the only entry chooses continuous recording and closes the pop-up.
    button.setChecked(true);
    ModeEntry(&menu, EDGE_MODE_MOTION)->click();
    QCOMPARE(menu.Export(), 1);
    QCOMPARE(button.GetCompleteText(), Str(StrTable::vtry_common_trigger_continue));
    QVERIFY(!button.isChecked());
    // A hidden checked entry still counts and is named.
    menu.Import(8);
    // Hiding changes what is offered, not what is chosen. If it cleared the entry, a saved camera
    // with audio detection would lose that mode as soon as its capability no longer listed it.
    menu.HideMode(EDGE_MODE_AUDIO);
    QCOMPARE(menu.Export(), 8);
    QCOMPARE(button.GetCompleteText(), Str(StrTable::vtry_common_trigger_audio));
}

void tst_CamEdgeTabSim::modeMenuKeepsSameAsCameraOnReload()
{
    // The capability's reload hides and shows entries: that must not turn "Same as camera"
    // into continuous recording behind the user's back.
    BorvTriggerButton button;
    EdgeModeMenu menu(&button);
    menu.Import(0);
    // None of the four entries is checked while the menu stands on 0. If hiding applied the rule
    // that an empty selection becomes continuous, the export would turn from 0 into 1.
    for (EDGE_STORAGE_MODE mode :
         {EDGE_MODE_MOTION, EDGE_MODE_DIGITAL_INPUT, EDGE_MODE_AUDIO, EDGE_MODE_TAMPERING})
        menu.HideMode(mode);
    menu.ShowMode(EDGE_MODE_MOTION);
    QCOMPARE(menu.Export(), 0);
    QCOMPARE(button.GetCompleteText(), Str(StrTable::edge_storage_trig_mode_same_with_cam));
}

void tst_CamEdgeTabSim::dayMenuImport_data()
{
    // One bit for each day, from Sunday as 1 to Saturday as 64. The weekend is 1 + 64 = 65, the
    // weekdays are 2 + 4 + 8 + 16 + 32 = 62 and the whole week is 127. These three have a name of
    // their own; other selections list their days. The first column is the selection the menu
    // holds before the import under test.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("exported");
    QTest::addColumn<QString>("text");
    QTest::newRow("weekend") << 127 << 65 << 65 << Str(StrTable::edge_storage_weekend);
    QTest::newRow("weekdays") << 127 << 62 << 62 << Str(StrTable::edge_storage_weekdays);
    QTest::newRow("daily") << 2 << 127 << 127 << Str(StrTable::edge_storage_daily);
    QTest::newRow("two days") << 127 << 10 << 10
                              << Joined({StrTable::extlang_monday, StrTable::extlang_wednesday});
    // A schedule without any day would never record, so a mask of 0 selects the whole week: 0 goes
    // in and 127 comes out.
    QTest::newRow("nothing selects every day") << 127 << 0 << 127 << Str(StrTable::edge_storage_daily);
    // Monday alone, then Tuesday alone: unchecking Monday first would empty the menu on the
    // way and leave Sunday and Monday checked beside Tuesday.
    QTest::newRow("one day for another") << 2 << 4 << 4 << Str(StrTable::extlang_tuesday);
    // 128 + 256 + 2 is 386. The bits 128 and 256 lie above Saturday's 64 and name no day, so
    // Monday's 2 is what remains.
    QTest::newRow("bits above Saturday ignored")
        << 127 << (128 | 256 | 2) << 2 << Str(StrTable::extlang_monday);
}

void tst_CamEdgeTabSim::dayMenuImport()
{
    QFETCH(int, before);
    QFETCH(int, mask);
    QFETCH(int, exported);
    QFETCH(QString, text);
    BorvTriggerButton button;
    button.resize(600, 30);
    EdgeDayMenu menu(&button);
    menu.Import(before);
    // Proves the starting selection first. Otherwise a wrong result further down could come from
    // either of the two imports.
    QCOMPARE(menu.Export(), before);
    menu.Import(mask);
    QCOMPARE(menu.Export(), exported);
    QCOMPARE(button.GetCompleteText(), text);
}

void tst_CamEdgeTabSim::dayMenuFixedActions()
{
    BorvTriggerButton button;
    EdgeDayMenu menu(&button);
    // The day menu starts with the whole week selected, the same state that an empty mask leads
    // to.
    QCOMPARE(menu.Export(), 127);
    button.setChecked(true);
    // The fixed actions replace the selection and do not add to it: from 127 the value goes to 62,
    // then to 65 with no weekday left over, and then back to 127.
    menu.GetWeekdayAction()->click();
    QCOMPARE(menu.Export(), 62);
    QCOMPARE(button.GetCompleteText(), Str(StrTable::edge_storage_weekdays));
    // The day menu's pop-up stays open after a fixed action.
    QVERIFY(button.isChecked());
    menu.GetWeekendAction()->click();
    QCOMPARE(menu.Export(), 65);
    menu.GetEveryDayAction()->click();
    QCOMPARE(menu.Export(), 127);
    // The test for a named group looks at the set of days: a repeated Sunday changes nothing, and
    // order does not matter.
    QVERIFY(EdgeDayMenu::IsWeekend({EDGE_DAY_SATURDAY, EDGE_DAY_SUNDAY, EDGE_DAY_SUNDAY}));
    // An empty list is no group. A check that merely looked for a day outside the weekdays would
    // find none and wrongly accept it.
    QVERIFY(!EdgeDayMenu::IsWeekday({}));
}

// ---- Card requests -------------------------------------------------------------------------

void tst_CamEdgeTabSim::checkReply_data()
{
    // Sizes in the reply are in KiB and shown in GiB with one decimal, used before total. 33554432
    // divided by 1048576 is 32.0 and 16777216 divided by 1048576 is 16.0, hence "16.0 / 32.0".
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("text");  // after "Card ready: ", or empty for "No card"
    const QString gb = Str(StrTable::vtry_common_size_gb);
    QTest::newRow("one GiB empty") << true << R"({"status":0,"size":1048576,"usedSize":0})"
                                   << QStringLiteral("0.0 / 1.0 (%1)").arg(gb);
    QTest::newRow("half used") << true << R"({"status":0,"size":33554432,"usedSize":16777216})"
                               << QStringLiteral("16.0 / 32.0 (%1)").arg(gb);
    // 2147483648 is one more than a signed 32-bit number can hold, so this row fails if the sizes
    // are read as int. The used size is larger than the total and still shown as it came: 3072.0
    // of 2048.0.
    QTest::newRow("two TiB card") << true << R"({"status":0,"size":2147483648,"usedSize":3221225472})"
                                  << QStringLiteral("3072.0 / 2048.0 (%1)").arg(gb);
    QTest::newRow("sizes missing") << true << R"({"status":0})" << QStringLiteral("0.0 / 0.0 (%1)").arg(gb);
    // A size of the wrong type counts as 0, even if its text holds a number. The negative used
    // size becomes 0 as well; formatted directly it would show as "-0.0".
    QTest::newRow("size a text") << true << R"({"status":0,"size":"1048576","usedSize":-5})"
                                 << QStringLiteral("0.0 / 0.0 (%1)").arg(gb);
    // The status has to be there and be a number before the card counts as ready. A reply with a
    // size but no status means "No card", unlike the format reply, where a missing result is taken
    // as success.
    QTest::newRow("no status") << true << R"({"size":1048576})" << QString();
    QTest::newRow("status a text") << true << R"({"status":"0"})" << QString();
    QTest::newRow("no card") << true << R"({"status":-1})" << QString();
    // The data is no object at all. Looking up a member by name in a JsonCpp array is an error, so
    // the type has to be tested before the status is read.
    QTest::newRow("data an array") << true << R"([0])" << QString();
    // A failed request outweighs its data: status 0 and a size are given, and "No card" is shown
    // all the same.
    QTest::newRow("request failed") << false << R"({"status":0,"size":1048576})" << QString();
}

void tst_CamEdgeTabSim::checkReply()
{
    QFETCH(bool, ok);
    QFETCH(QString, reply);
    QFETCH(QString, text);
    QString shown;
    QString color;
    // ReplyText() is called without an object and without a request, so the wording and the colour
    // are tested apart from the network. Both results come back through the last two arguments.
    CheckStorage::ReplyText(ok, TestSupport::ParseJsonOk(reply), shown, color);
    // The colours are taken from the skin and not written out, so the test checks which role is
    // used, red for no card and blue for a ready one, and a changed palette does not break it.
    Skin *skin = GetSkinInstance();
    if (text.isEmpty()) {
        QCOMPARE(shown, Str(StrTable::edge_storage_sd_card_no_card));
        QCOMPARE(color, skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR).name());
    } else {
        QCOMPARE(shown, QStringLiteral("%1: %2").arg(Str(StrTable::edge_storage_sd_card_ready), text));
        QCOMPARE(color, skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR).name());
    }
}

void tst_CamEdgeTabSim::formatReply_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reply");
    // The string id travels as an int and is turned back into a StringID in the test.
    QTest::addColumn<int>("textId");
    QTest::newRow("done") << true << R"({"result":0})" << int(StrTable::edge_storage_format_successfully);
    // A missing result counts as 0, which is success.
    QTest::newRow("no result") << true << R"({})" << int(StrTable::edge_storage_format_successfully);
    QTest::newRow("busy") << true << R"({"result":2})" << int(StrTable::edge_storage_format_busy);
    QTest::newRow("no card") << true << R"({"result":-1})" << int(StrTable::edge_storage_sd_card_no_card);
    QTest::newRow("result 1") << true << R"({"result":1})" << int(StrTable::edge_storage_format_fail);
    QTest::newRow("result 3") << true << R"({"result":3})" << int(StrTable::edge_storage_format_fail);
    // The text "2" is not read as the number 2, which would mean busy; it is treated like a
    // missing result.
    QTest::newRow("result a text") << true << R"({"result":"2"})"
                                   << int(StrTable::edge_storage_format_successfully);
    QTest::newRow("request failed") << false << R"({"result":0})" << int(StrTable::edge_storage_format_fail);
}

void tst_CamEdgeTabSim::formatReply()
{
    QFETCH(bool, ok);
    QFETCH(QString, reply);
    QFETCH(int, textId);
    QCOMPARE(FormatStorage::ReplyText(ok, TestSupport::ParseJsonOk(reply)), Str(StrTable::StringID(textId)));
}

void tst_CamEdgeTabSim::requestWithFieldMissing_data()
{
    // The number of the one editor the host will lack. The value -1 stands for no camera editor at
    // all, which the test passes as a null pointer.
    QTest::addColumn<int>("index");
    for (int index : {EDITOR_IDX_IP, EDITOR_IDX_PORT, EDITOR_IDX_BRAND, EDITOR_IDX_MODEL, EDITOR_IDX_CHANNEL,
                      EDITOR_IDX_USER, EDITOR_IDX_PASSWORD})
        QTest::addRow("editor %d", index) << index;
    QTest::newRow("no editor") << -1;
}

void tst_CamEdgeTabSim::requestWithFieldMissing()
{
    QFETCH(int, index);
    EdgeHost host;
    if (index >= 0)
        host.removed << static_cast<CAMERA_EDITOR_IDX>(index);
    // For -1 the host still serves as the first argument; only the editor to read from is null.
    AbstractCameraEdit *edit = index >= 0 ? &host : nullptr;
    CheckStorage check(&host, edit);
    FormatStorage format(&host, edit);
    // The spies must be in place before Check() and Format(). The failure is reported within the
    // call itself, no event loop runs here, and a spy attached afterwards would miss it.
    QSignalSpy checked(&check, &CheckStorage::SigCheckDone);
    QSignalSpy formatted(&format, &FormatStorage::SigFormatDone);
    check.Check();
    format.Format();
    // Nothing sent, a failure reported at once: the page leaves its busy state.
    QCOMPARE(check.GetReqId(), 0);
    // An id of 0 means that no request is under way. Had one been sent, its reply could come later
    // as a second report.
    QCOMPARE(format.GetReqId(), 0);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.at(0).at(0).toString(), Str(StrTable::edge_storage_sd_card_no_card));
    QCOMPARE(formatted.count(), 1);
    QCOMPARE(formatted.at(0).at(0).toString(), Str(StrTable::edge_storage_format_fail));
}

void tst_CamEdgeTabSim::requestParameters()
{
    EdgeHost host;
    // The field exists but is empty, which is a different case from the missing field above: the
    // parameters are still built.
    host.port->clear();
    Json::Value params;
    QVERIFY(FormatStorage::BuildParams(&host, params));
    // An empty port goes out as an empty text, not left out.
    QVERIFY(params.isMember("port"));
    // Reading a member through JsonCpp's operator[] creates it as null when it is absent, and null
    // reads as an empty text. This comparison alone would therefore pass without a port, so
    // membership is tested before it.
    QCOMPARE(QString::fromStdString(params["port"].asString()), QString());
    QCOMPARE(QString::fromStdString(params["vendor"].asString()), QStringLiteral("Ambrel"));
    QCOMPARE(QString::fromStdString(params["ch"].asString()), QStringLiteral("1"));
    QCOMPARE(QString::fromStdString(params["pass"].asString()), QStringLiteral("edge-secret"));
    QCOMPARE(params["camId"].asInt(), 28);
    // The logged text must not hold the password but has to stay useful. Looking for the model as
    // well makes sure that the password is not absent merely because the text is empty.
    const QString logged = QString::fromStdString(FormatStorage::LoggedParams(params));
    QVERIFY(!logged.contains(QStringLiteral("edge-secret")));
    QVERIFY(logged.contains(QStringLiteral("AM-B2")));
}

// ---- Storage page --------------------------------------------------------------------------

void tst_CamEdgeTabSim::storageEnableRule_data()
{
    // The first six columns are the input, the last three the expected state. The mode button
    // follows the switch. The days need the switch on, a mode other than 0 and setDay; the times
    // need the same with setTime. With mode 0 the camera's own schedule applies, so neither can be
    // edited. The card check and format buttons follow their capability alone, even with the
    // switch off.
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("setDay");
    QTest::addColumn<bool>("setTime");
    QTest::addColumn<bool>("checkSpace");
    QTest::addColumn<bool>("format");
    QTest::addColumn<bool>("modeButton");
    QTest::addColumn<bool>("days");
    QTest::addColumn<bool>("times");
    QTest::newRow("off") << false << 1 << true << true << true << true << false << false << false;
    QTest::newRow("continuous") << true << 1 << true << true << true << true << true << true << true;
    QTest::newRow("same as camera") << true << 0 << true << true << true << true << true << false << false;
    QTest::newRow("events") << true << 10 << true << true << false << false << true << true << true;
    QTest::newRow("days fixed") << true << 1 << false << true << true << false << true << false << true;
    QTest::newRow("times fixed") << true << 2 << true << false << false << true << true << true << false;
    QTest::newRow("off, same as camera")
        << false << 0 << true << true << true << true << false << false << false;
}

void tst_CamEdgeTabSim::storageEnableRule()
{
    QFETCH(bool, on);
    QFETCH(int, mode);
    QFETCH(bool, setDay);
    QFETCH(bool, setTime);
    QFETCH(bool, checkSpace);
    QFETCH(bool, format);
    QFETCH(bool, modeButton);
    QFETCH(bool, days);
    QFETCH(bool, times);
    EdgeHost host;
    host.EdgeModel();
    // Set before Fill(), since the commands in it read the capability.
    host.Rec()->edgeStgSetDay = setDay;
    host.Rec()->edgeStgSetTime = setTime;
    host.Rec()->edgeStgCheckSpace = checkSpace;
    host.Rec()->edgeStgFormat = format;
    host.Fill(CMD_SOURCE_CAP_INFO);
    // Imported after Fill(), which selects the capability's default mode and would overwrite an
    // earlier choice.
    host.storage->GetModeMenu()->Import(mode);
    {
        // The switch without its card check (this host has no server).
        QSignalBlocker blocker(host.Field<QAbstractButton>(EDITOR_IDX_EDGE_ENABLE));
        host.Field<QAbstractButton>(EDITOR_IDX_EDGE_ENABLE)->setChecked(on);
    }
    // Called by hand because the blocked switch sent no signal that could have started the update.
    // This also puts the row's switch and mode into effect together.
    host.storage->SlotUpdateEdgeEnable();
    QCOMPARE(host.storage->GetModeMenu()->GetTriggerButton()->isEnabled(), modeButton);
    QCOMPARE(host.storage->GetDayMenu()->GetTriggerButton()->isEnabled(), days);
    // The recording profile and the three recording times share the rule of the start and stop
    // time, so one expected value serves for six fields.
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_EDGE_REC_START, EDITOR_IDX_EDGE_REC_STOP, EDITOR_IDX_EDGE_PROFILE,
          EDITOR_IDX_EDGE_PRERECORD_TIME, EDITOR_IDX_EDGE_POSTRECORD_TIME, EDITOR_IDX_EDGE_RECORD_TIME})
        QCOMPARE(host.Enabled(index), times);
    QCOMPARE(host.Enabled(EDITOR_IDX_EDGE_CHECK), checkSpace);
    QCOMPARE(host.Enabled(EDITOR_IDX_EDGE_FORMAT), format);
}

void tst_CamEdgeTabSim::storageEnableRuleNarrowButton()
{
    // A button too narrow for its text shows it elided: the rule goes by the menu's value.
    EdgeHost host;
    host.EdgeModel();
    host.Fill(CMD_SOURCE_CAP_INFO);
    // At 24 pixels the button cannot show the whole of "Same as camera". A rule that compared the
    // visible text would miss this mode and leave the day and time fields enabled.
    BorvTriggerButton *button = host.storage->GetModeMenu()->GetTriggerButton();
    button->setFixedWidth(24);
    host.storage->show();
    // The blocker lasts to the end of the test and silences the switch alone. The mode menu may
    // still signal, and since the slot is not called here, the enabled fields after Import(1)
    // prove that a change of mode updates the page by itself.
    QSignalBlocker blocker(host.Field<QAbstractButton>(EDITOR_IDX_EDGE_ENABLE));
    host.Field<QAbstractButton>(EDITOR_IDX_EDGE_ENABLE)->setChecked(true);
    host.storage->GetModeMenu()->Import(0);
    // Makes sure that the text really is shortened; without that the checks below would prove
    // nothing.
    QVERIFY(button->text() != Str(StrTable::edge_storage_trig_mode_same_with_cam));
    QVERIFY(!host.storage->GetDayMenu()->GetTriggerButton()->isEnabled());
    QVERIFY(!host.Enabled(EDITOR_IDX_EDGE_REC_START));
    host.storage->GetModeMenu()->Import(1);
    QVERIFY(host.storage->GetDayMenu()->GetTriggerButton()->isEnabled());
    QVERIFY(host.Enabled(EDITOR_IDX_EDGE_PRERECORD_TIME));
}

void tst_CamEdgeTabSim::storageRows_data()
{
    // The pre- and post-recording rows are shown when the camera has edge storage and the row's
    // own list is not empty. One empty list hides its own row and leaves the other alone.
    QTest::addColumn<bool>("hasEdge");
    QTest::addColumn<QStringList>("pre");
    QTest::addColumn<QStringList>("post");
    QTest::addColumn<bool>("preShown");
    QTest::addColumn<bool>("postShown");
    QTest::newRow("both lists") << true << QStringList{"5"} << QStringList{"5"} << true << true;
    QTest::newRow("no post list") << true << QStringList{"5"} << QStringList() << true << false;
    QTest::newRow("no edge storage") << false << QStringList{"5"} << QStringList{"5"} << false << false;
}

void tst_CamEdgeTabSim::storageRows()
{
    QFETCH(bool, hasEdge);
    QFETCH(QStringList, pre);
    QFETCH(QStringList, post);
    QFETCH(bool, preShown);
    QFETCH(bool, postShown);
    EdgeHost host;
    host.EdgeModel();
    host.Rec()->hasEdgeStg = hasEdge;
    host.Rec()->edgeStgPreRecList = pre;
    host.Rec()->edgeStgPostRecList = post;
    host.Fill(CMD_SOURCE_CAP_INFO);
    // The host is never shown, so isVisible() would be false for each field. isHidden() tells
    // whether the field itself was hidden and works without a visible window.
    QCOMPARE(!host.GetEditor(EDITOR_IDX_EDGE_PRERECORD_TIME, {})->isHidden(), preShown);
    QCOMPARE(!host.GetEditor(EDITOR_IDX_EDGE_POSTRECORD_TIME, {})->isHidden(), postShown);
    // The clip length depends on neither list nor on edge storage in these rows: it stays shown
    // even in the last one.
    QVERIFY(!host.GetEditor(EDITOR_IDX_EDGE_RECORD_TIME, {})->isHidden());
}

void tst_CamEdgeTabSim::storageStateDirtyRevert()
{
    EdgeHost host;
    host.EdgeModel();
    // Two default modes are combined into one value: 2 + 8 = 10, which the exported state shows as
    // edgeStgRecMode.
    host.Rec()->defEdgeStgTrigModeList = {2, 8};
    // No card check when the switch goes on: this host talks to no server.
    host.Rec()->edgeStgCheckSpace = false;
    host.Fill(CMD_SOURCE_CAP_INFO);
    EdgeStorageEdit *page = host.storage;
    QVERIFY(!page->IsDirty());
    QHash<QString, QVariant> state = page->ExportState();
    QCOMPARE(state.value("edgeStgEnabled").toBool(), false);
    QCOMPARE(state.value("edgeStgRecMode").toInt(), 10);
    QCOMPARE(state.value("edgeStgRecDays").toInt(), 127);
    QCOMPARE(state.value("edgeStgRecStartTime").toString(), QStringLiteral("00:00"));
    // Shown as 23:59, kept as 24:00.
    QCOMPARE(state.value("edgeStgRecStopTime").toString(), QStringLiteral("24:00"));
    QCOMPARE(state.value("edgeRecordProfile").toInt(), 1);
    QCOMPARE(state.value("edgeStgPreRecTime").toString(), QStringLiteral("5"));
    QCOMPARE(state.value("edgeStgPostRecTime").toString(), QStringLiteral("5"));
    QCOMPARE(state.value("edgeStgRecTime").toString(), QStringLiteral("60"));
    // Closes the list above: the nine keys compared are the whole state. A key added to the page
    // changes this number, and should then get its own comparison here.
    QCOMPARE(state.size(), 9);

    // Each key makes the page dirty; revert brings every one back.
    host.storage->GetModeMenu()->Import(1);
    host.storage->GetDayMenu()->Import(65);
    host.Field<BorvComboBox>(EDITOR_IDX_EDGE_PRERECORD_TIME)->setCurrentIndex(0);
    host.Field<BorvComboBox>(EDITOR_IDX_EDGE_PROFILE)->setCurrentIndex(2);
    host.Field<BorvComboBox>(EDITOR_IDX_EDGE_REC_START)->setCurrentIndex(4);
    QVERIFY(page->IsDirty());
    page->Revert();
    QVERIFY(!page->IsDirty());
    // The whole state is compared and not just the dirty flag, so revert must also have put back
    // the day mask, the profile and the times behind it.
    QCOMPARE(page->ExportState(), state);
    // The switch on and off again leaves the page clean.
    auto *check = host.Field<QAbstractButton>(EDITOR_IDX_EDGE_ENABLE);
    // This time the switch is not blocked and its signal reaches the page. With the card check
    // taken out of the capability no request starts, which the idle state of the panel confirms.
    check->setChecked(true);
    QVERIFY(page->IsDirty());
    QCOMPARE(page->GetStoragePanel()->GetSyncState(), BorvSyncPanel::SYNC_IDLE);
    check->setChecked(false);
    QVERIFY(!page->IsDirty());
}

void tst_CamEdgeTabSim::storageFromSavedCamera()
{
    EdgeHost host;
    host.EdgeModel();
    CamInfo info;
    // The first fragment holds the device, the second the edge settings as saved. The stop time is
    // saved as 23:59 and exported as 24:00. In the profile list the tenth of twelve entries is 2
    // and the others are 1, so an expected profile of 2 fails if another position is read.
    QVERIFY(SavedCameraFixture::Load(info, R"("id": 28, "vendor": "Ambrel", "model": "AM-B2")",
                                     R"("edgeStgEnabled": true, "edgeStgRecMode": 6, "edgeStgRecDays": 62,
                                        "edgeStgRecStartTime": "08:00", "edgeStgRecStopTime": "23:59",
                                        "edgeStgPreRecTime": 7, "edgeStgPostRecTime": 10, "edgeStgRecTime": 5,
                                        "profileSettingList": "1,1,1,1,1,1,1,1,1,2,1,1",
                                        "edgeStgRetEnabled": true, "edgeStgRetrieveAction": 3)"));
    host.camInfo = &info;
    host.Fill(CMD_SOURCE_CAM_INFO);
    // Read after Fill(), so values that the lists cannot offer have already been replaced by
    // offered ones.
    const QHash<QString, QVariant> state = host.storage->ExportState();
    QCOMPARE(state.value("edgeStgRecMode").toInt(), 6);
    QCOMPARE(state.value("edgeStgRecStopTime").toString(), QStringLiteral("24:00"));
    QCOMPARE(state.value("edgeRecordProfile").toInt(), 2);
    // 7 s is not offered: 5.
    QCOMPARE(state.value("edgeStgPreRecTime").toString(), QStringLiteral("5"));
    QCOMPARE(state.value("edgeStgPostRecTime").toString(), QStringLiteral("10"));
    // "Do not retrieve" is never offered: the last method stays current.
    auto *method = host.Field<BorvComboBox>(EDITOR_IDX_RETRIEVE_METHOD);
    QCOMPARE(method->currentIndex(), method->count() - 1);
    // The replaced pre-recording time and method do not count as changes, because the original
    // state is taken after the selection. Otherwise the window would ask to save a camera that
    // nobody touched.
    QVERIFY(!host.storage->IsDirty());
    QVERIFY(!host.retrieve->IsDirty());
}

// ---- Retrieve page -------------------------------------------------------------------------

void tst_CamEdgeTabSim::retrieveEnabling()
{
    EdgeHost host;
    host.EdgeModel();
    host.Fill(CMD_SOURCE_CAP_INFO);
    auto *method = host.Field<BorvComboBox>(EDITOR_IDX_RETRIEVE_METHOD);
    // Both methods are offered and the one for a restored connection, code 2, is current at first.
    // Code 1 is retrieval by schedule. The box is disabled as long as the switch is off.
    QCOMPARE(method->count(), 2);
    QCOMPARE(method->currentData().toInt(), 2);
    QVERIFY(!method->isEnabled());
    host.Field<QAbstractButton>(EDITOR_IDX_RETRIEVE_ENABLE)->setChecked(true);
    QVERIFY(method->isEnabled());
    // The grid needs both the switch and method 1. With method 2 the schedule has no effect, so it
    // stays locked although retrieval is on.
    QVERIFY(!host.Enabled(EDITOR_IDX_RETRIEVE_SCHEDULE));
    method->SelectByData(1, -1);
    QVERIFY(host.Enabled(EDITOR_IDX_RETRIEVE_SCHEDULE));
    // Another language's text for the same method decides the same.
    method->setItemText(method->currentIndex(), QStringLiteral("Nach Zeitplan abrufen"));
    host.retrieve->SlotUpdateUIStatus();
    QVERIFY(host.Enabled(EDITOR_IDX_RETRIEVE_SCHEDULE));
    // The exported method comes from the item's data, so the replaced text leaves the code at 1.
    QCOMPARE(host.retrieve->ExportState().value("edgeStgRetrieve").toInt(), 1);
    method->SelectByData(2, -1);
    method->SelectByData(1, -1);
    // The method still counts while its box is disabled: with the switch off as at first, code 1
    // against the original 2 keeps the page dirty. Going back to 2 makes it clean.
    host.Field<QAbstractButton>(EDITOR_IDX_RETRIEVE_ENABLE)->setChecked(false);
    QVERIFY(host.retrieve->IsDirty());
    method->SelectByData(2, -1);
    QVERIFY(!host.retrieve->IsDirty());
}

void tst_CamEdgeTabSim::retrieveOnlyResume()
{
    EdgeHost host;
    host.EdgeModel();
    // Without schedule retrieval the list holds a single method. The box is still enabled with the
    // switch, and the grid can never be, since no entry with code 1 exists.
    host.Rec()->edgeStgScheduleRetrieve = false;
    host.Fill(CMD_SOURCE_CAP_INFO);
    auto *method = host.Field<BorvComboBox>(EDITOR_IDX_RETRIEVE_METHOD);
    QCOMPARE(method->count(), 1);
    host.Field<QAbstractButton>(EDITOR_IDX_RETRIEVE_ENABLE)->setChecked(true);
    QVERIFY(method->isEnabled());
    QVERIFY(!host.Enabled(EDITOR_IDX_RETRIEVE_SCHEDULE));
    // Hiding the grid leaves the legend.
    host.retrieve->SetEditorVisible(EDITOR_IDX_RETRIEVE_SCHEDULE, false);
    QVERIFY(host.GetEditor(EDITOR_IDX_RETRIEVE_SCHEDULE, {})->isHidden());
    QVERIFY(!host.retrieve->GetLegend()->isHidden());
}

void tst_CamEdgeTabSim::retrieveScheduleAndRevert()
{
    EdgeHost host;
    host.EdgeModel();
    host.Fill(CMD_SOURCE_CAP_INFO);
    auto *grid = host.Field<BorvSchedulePicker>(EDITOR_IDX_RETRIEVE_SCHEDULE);
    // The schedule is exported as a text of 336 characters, '1' for a chosen cell and '0' for a
    // free one. A page filled from the capability starts with none chosen.
    QCOMPARE(host.retrieve->ExportState().value("edgeStgDownloadSch").toString(),
             QString(336, QLatin1Char('0')));
    // 2 + 333 + 1 characters make up the full 336. Cells 0, 1 and 335 are set, so both ends of the
    // text are tested and a shift by one cell would show.
    QVERIFY(
        grid->ImportSchedule(QStringLiteral("11") + QString(333, QLatin1Char('0')) + QStringLiteral("1")));
    const QString text = host.retrieve->ExportState().value("edgeStgDownloadSch").toString();
    QCOMPARE(text.left(3), QStringLiteral("110"));
    QCOMPARE(text.at(335), QLatin1Char('1'));
    QVERIFY(host.retrieve->IsDirty());
    host.retrieve->Revert();
    QVERIFY(!host.retrieve->IsDirty());
    // An original state without a schedule or with a method the list lacks.
    host.retrieve->SaveOriginalState();
    // An original state with no current method and an empty week.
    host.Field<QAbstractButton>(EDITOR_IDX_RETRIEVE_ENABLE)->setChecked(true);
    auto *method = host.Field<BorvComboBox>(EDITOR_IDX_RETRIEVE_METHOD);
    // An index of -1 leaves the box without a current entry. Revert has to bring back even this
    // state and must not settle on the first method.
    method->setCurrentIndex(-1);
    grid->ImportSchedule(QString(336, QLatin1Char('0')));
    QVERIFY(!grid->ExportSchedule().contains(QLatin1Char('1')));
    host.retrieve->SaveOriginalState();
    // Both fields now differ from the state just saved: the first method instead of none, and a
    // full grid instead of an empty one.
    method->setCurrentIndex(0);
    grid->ImportSchedule(QString(336, QLatin1Char('1')));
    host.retrieve->Revert();
    QCOMPARE(method->currentIndex(), -1);
    // The switch is on in the saved state, but without a current method there is no code 1, so the
    // grid is locked.
    QVERIFY(!host.Enabled(EDITOR_IDX_RETRIEVE_SCHEDULE));
    QCOMPARE(grid->ExportSchedule(), QString(336, QLatin1Char('0')));
}

void tst_CamEdgeTabSim::saveMembers()
{
    Json::Value params(Json::objectValue);
    // Stands for members the caller has already put in; the edge members are added beside them.
    params["id"] = 28;
    // The first map is the storage page's state, the second the retrieve page's. Two storage keys
    // and the schedule are left out on purpose, to see what is sent in their place.
    EdgeSettingsGroup::LoadEdgeSaveParams(params,
                                          {{"edgeStgEnabled", true},
                                           {"edgeStgRecMode", 6},
                                           {"edgeStgRecDays", 62},
                                           {"edgeStgRecStartTime", "00:00"},
                                           {"edgeStgRecStopTime", "24:00"},
                                           {"edgeRecordProfile", 2},
                                           {"edgeStgPreRecTime", "5"}},
                                          {{"edgeStgRetEnabled", false}, {"edgeStgRetrieve", 0}});
    QCOMPARE(params["id"].asInt(), 28);
    QVERIFY(params["edgeStgEnabled"].isBool() && params["edgeStgEnabled"].asBool());
    QCOMPARE(params["edgeStgRecMode"].asInt(), 6);
    QCOMPARE(params["edgeStgRecDays"].asInt(), 62);
    QCOMPARE(QString::fromStdString(params["edgeStgRecStopTime"].asString()), QStringLiteral("24:00"));
    // The recording times are sent as texts, as the combo boxes export them, and not as numbers.
    QVERIFY(params["edgeStgPreRecTime"].isString());
    // Missing keys go out as empty values; no method as "when the connection is restored".
    QVERIFY(params["edgeStgPostRecTime"].isString() && params["edgeStgPostRecTime"].asString().empty());
    // The type test tells an empty text from a member that was never set, which operator[] would
    // hand out as null.
    QVERIFY(params["edgeStgRecTime"].isString());
    QVERIFY(params["edgeStgDownloadSch"].isString());
    QCOMPARE(params["edgeStgRetrieve"].asInt(), 2);
    // The id, nine storage members and three retrieve members make 13. The total also covers the
    // ones not read above: the start time, the profile and the switch for retrieval.
    QCOMPARE(params.size(), 13u);
}

// ---- Against the simulator -----------------------------------------------------------------

bool tst_CamEdgeTabSim::StartSim()
{
    // The first call starts the server and creates the singletons; later calls just reset them.
    // When the server does not start, nothing else is created and the flag stays false, so the
    // next test tries again and cleanupTestCase() has nothing to free.
    if (!m_simStarted) {
        if (!m_sim.Start())
            return false;
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        m_simStarted = true;
        m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
        m_dialog->show();
        m_dialog->SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr::GetInstance();
    }
    // The last test's window is removed before the stores are reset, so it does not see them
    // change under it. The simulator's reset also drops saved values and hooks, so a test has to
    // set its hooks after this call.
    delete m_editor;
    GlobalStore::Reset();
    if (!m_sim.Reset() || !SimSignIn::SignInWithStores(m_sim))
        return false;
    // Comes after the store reset and the sign-in, so that neither can undo it. Open() then
    // expects the Edge tab to be shown.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_EDGE_RECORDING, true);
    return true;
}

// Replaces the pointer without deleting an older window, so the caller has to do that first, as
// StartSim() does. The result is false when the camera does not load in time or the Edge tab is
// not offered. The storage page may still be under construction on return: callers wait for
// IsUiInited() before they use it.
bool tst_CamEdgeTabSim::Open(int camId)
{
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    // Attached before Refresh(), so an early signal is counted as well. This is why the wait below
    // asks for an empty spy first: waiting after the signal has come would run into the time
    // limit.
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->InitUi();
    m_editor->SetCamId(camId);
    m_editor->SetCrvId(0);
    m_editor->Refresh();
    m_editor->resize(1000, 700);
    m_editor->show();
    if (refreshed.isEmpty() && !refreshed.wait(kWaitMs))
        return false;
    m_editor->GetLeftTabWidget()->SwitchTab(m_editor->GetEdgeTabWidget());
    return m_editor->IsLeftTabShown(m_editor->GetEdgeTabWidget());
}

void tst_CamEdgeTabSim::windowSavesAndReloads()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(28));
    EdgeStorageEdit *storage = m_editor->GetEdgeStorageEdit();
    EdgeRetrieveEdit *retrieve = m_editor->GetEdgeRetrieveEdit();
    QTRY_VERIFY_WITH_TIMEOUT(storage->IsUiInited(), kWaitMs);
    // The retrieval page is built as the user shows it.
    m_editor->GetEdgeTabWidget()->setCurrentWidget(retrieve);
    QTRY_VERIFY_WITH_TIMEOUT(retrieve->IsUiInited(), kWaitMs);
    m_editor->GetEdgeTabWidget()->setCurrentWidget(storage);
    // These are the values of the simulator's camera 28. They differ from the defaults of a new
    // page, such as 62 instead of 127 for the days, so the test can tell that they were really
    // loaded.
    QHash<QString, QVariant> state = storage->ExportState();
    QCOMPARE(state.value("edgeStgEnabled").toBool(), true);
    QCOMPARE(state.value("edgeStgRecMode").toInt(), 10);
    QCOMPARE(state.value("edgeStgRecDays").toInt(), 62);
    QCOMPARE(state.value("edgeStgRecStartTime").toString(), QStringLiteral("08:00"));
    QCOMPARE(state.value("edgeStgRecStopTime").toString(), QStringLiteral("24:00"));
    QCOMPARE(state.value("edgeRecordProfile").toInt(), 2);
    QCOMPARE(state.value("edgeStgPreRecTime").toString(), QStringLiteral("10"));
    QHash<QString, QVariant> ret = retrieve->ExportState();
    QCOMPARE(ret.value("edgeStgRetrieve").toInt(), 1);
    QCOMPARE(ret.value("edgeStgDownloadSch").toString().left(5), QStringLiteral("11110"));
    QCOMPARE(ret.value("edgeStgDownloadSch").toString().at(335), QLatin1Char('1'));
    QVERIFY(m_editor->GetEditor(EDITOR_IDX_RETRIEVE_SCHEDULE, {})->isEnabled());
    EdgeSettingsGroup *group = m_editor->GetEdgeSettingsGroup();
    QVERIFY(!group->IsDirty());

    // Changed on both pages, saved once.
    storage->GetModeMenu()->Import(0);
    // Mode 0 locks the recording times at once, before anything is saved.
    QVERIFY(!m_editor->GetEditor(EDITOR_IDX_EDGE_PRERECORD_TIME, {})->isEnabled());
    storage->GetDayMenu()->Import(65);
    qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_RETRIEVE_METHOD, {}))->SelectByData(2, -1);
    QVERIFY(group->IsDirty());
    // Attached just before Save(), so the count covers this save alone. The first status is the
    // one set while the request runs, the second its outcome, hence the wait for two.
    QSignalSpy status(group, &EdgeSettingsGroup::SigSetStatusWidget);
    group->Save();
    QTRY_VERIFY_WITH_TIMEOUT(status.count() >= 2, kWaitMs);
    QCOMPARE(status.last().at(0).toInt(), 1);
    // The saved values have become the original state; a second save would have nothing to send.
    QVERIFY(!group->IsDirty());
    const Json::Value saved = m_sim.Control("GET", QStringLiteral("/__sim/camedge/state"));
    // A reference into the value held by the line above, which therefore has to stay a named
    // variable for as long as the reference is used.
    const Json::Value &saves = saved["data"]["saves"];
    // Changes on both pages must go out as one request. Two would let one half be saved while the
    // other fails.
    QCOMPARE(saves.size(), 1u);
    QCOMPARE(saves[0]["edgeStgRecMode"].asInt(), 0);
    QCOMPARE(saves[0]["edgeStgRecDays"].asInt(), 65);
    QCOMPARE(saves[0]["edgeStgRetrieve"].asInt(), 2);
    QCOMPARE(QString::fromStdString(saves[0]["edgeStgRecStopTime"].asString()), QStringLiteral("24:00"));
    // The edge save leaves the camera's password out altogether.
    QVERIFY(!saves[0].isMember("pass"));

    // Reopened: the saved values.
    delete m_editor;
    // StartSim() is not called again here, since it would reset the simulator and lose what was
    // saved. The new window has to fetch the values from the server.
    QVERIFY(Open(28));
    storage = m_editor->GetEdgeStorageEdit();
    QTRY_VERIFY_WITH_TIMEOUT(storage->IsUiInited(), kWaitMs);
    state = m_editor->GetEdgeStorageEdit()->ExportState();
    QCOMPARE(state.value("edgeStgRecMode").toInt(), 0);
    QCOMPARE(state.value("edgeStgRecDays").toInt(), 65);
    QCOMPARE(state.value("edgeStgRecStopTime").toString(), QStringLiteral("24:00"));
    // The retrieve page is read here without having been brought to the front in this window.
    QCOMPARE(m_editor->GetEdgeRetrieveEdit()->ExportState().value("edgeStgRetrieve").toInt(), 2);
    QVERIFY(!m_editor->GetEditor(EDITOR_IDX_EDGE_REC_START, {})->isEnabled());
}

void tst_CamEdgeTabSim::windowFailedSaveStaysDirty()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(28));
    EdgeStorageEdit *storage = m_editor->GetEdgeStorageEdit();
    QTRY_VERIFY_WITH_TIMEOUT(storage->IsUiInited(), kWaitMs);
    Json::Value fail;
    fail["saveFail"] = 105;
    // Sent after StartSim(), whose reset would clear it. The window is already open, and the save
    // below is the request meant to fail.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camedge"), fail)["success"].asBool());
    // Monday alone, where the camera has the weekdays, 62. The last check of the test expects that
    // value back after the revert.
    storage->GetDayMenu()->Import(2);
    EdgeSettingsGroup *group = m_editor->GetEdgeSettingsGroup();
    QSignalSpy status(group, &EdgeSettingsGroup::SigSetStatusWidget);
    // The window's Save, shown on this tab, goes through the tab's group.
    QAbstractButton *save = m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE);
    QVERIFY(!save->isHidden());
    save->click();
    QTRY_VERIFY_WITH_TIMEOUT(status.count() >= 2, kWaitMs);
    // The server's reason as a warning, the window unmasked, the change kept.
    QCOMPARE(status.last().at(0).toInt(), 2);
    // The wording is the server's matter, so the test asks just for some reason to be shown.
    QVERIFY(!status.last().at(1).toString().isEmpty());
    QCOMPARE(status.last().at(2).toInt(), 2);
    QVERIFY(group->IsDirty());
    group->Revert();
    QVERIFY(!group->IsDirty());
    QCOMPARE(storage->GetDayMenu()->Export(), 62);
}

void tst_CamEdgeTabSim::cardCheckPerState_data()
{
    // Sizes are in KiB, as in the reply: 4294967296 divided by 1048576 is 4096.0. That number
    // needs 33 bits, which is why the columns are qlonglong. A busy card reads as "No card" in a
    // check, while the format has a message of its own for it.
    QTest::addColumn<QString>("card");
    QTest::addColumn<qlonglong>("size");
    QTest::addColumn<qlonglong>("used");
    QTest::addColumn<QString>("text");  // after "Card ready: ", empty for "No card"
    const QString gb = Str(StrTable::vtry_common_size_gb);
    QTest::newRow("present") << "present" << 33554432LL << 16777216LL
                             << QStringLiteral("16.0 / 32.0 (%1)").arg(gb);
    QTest::newRow("four TiB") << "present" << 4294967296LL << 1048576LL
                              << QStringLiteral("1.0 / 4096.0 (%1)").arg(gb);
    QTest::newRow("absent") << "absent" << 0LL << 0LL << QString();
    QTest::newRow("busy") << "busy" << 0LL << 0LL << QString();
}

void tst_CamEdgeTabSim::cardCheckPerState()
{
    QFETCH(QString, card);
    QFETCH(qlonglong, size);
    QFETCH(qlonglong, used);
    QFETCH(QString, text);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    Json::Value hook;
    hook["camId"] = 28;
    hook["card"] = card.toStdString();
    // Without a size nothing is sent, and the simulator keeps its own values; the rows concerned
    // show no size anyway.
    if (size > 0) {
        hook["size"] = Json::Int64(size);
        hook["usedSize"] = Json::Int64(used);
    }
    // Set before the window opens, so a check sent at any time from then on meets this card.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camedge"), hook)["success"].asBool());
    QVERIFY(Open(28));
    EdgeStorageEdit *storage = m_editor->GetEdgeStorageEdit();
    QTRY_VERIFY_WITH_TIMEOUT(storage->IsUiInited(), kWaitMs);
    // Two checks in a row: the first is aborted, only the second reported.
    storage->SlotCheckStorageClicked();
    // The panel shows the running check immediately and its check button is locked, so a user
    // cannot start a second one. The test therefore calls the checker directly for the second
    // check.
    QCOMPARE(storage->GetStoragePanel()->GetSyncState(), BorvSyncPanel::SYNC_SYNCING);
    QVERIFY(!storage->GetStoragePanel()->GetButton(1)->isEnabled());
    storage->GetStorageChecker()->Check();
    // Attaching the spy after both calls is early enough, because the replies arrive through the
    // event loop, which has not run since. A report from either check would be counted.
    QSignalSpy done(storage->GetStorageChecker(), &CheckStorage::SigCheckDone);
    QTRY_VERIFY_WITH_TIMEOUT(storage->GetStoragePanel()->GetSyncState() == BorvSyncPanel::SYNC_IDLE, kWaitMs);
    // Waits until no request is left. Without this a late report of the aborted first check could
    // arrive after the count below and go unnoticed.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(done.count(), 1);
    const QString shown = storage->GetStoragePanel()->GetMessageLabel()->text();
    if (text.isEmpty())
        QCOMPARE(shown, Str(StrTable::edge_storage_sd_card_no_card));
    else
        QCOMPARE(shown, QStringLiteral("%1: %2").arg(Str(StrTable::edge_storage_sd_card_ready), text));
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camedge/state"));
    const Json::Value &checks = state["data"]["checks"];
    // No exact number is asked for, since the aborted check may or may not have reached the
    // server. The last entry is the one examined.
    QVERIFY(checks.size() >= 1);
    const Json::Value &last = checks[checks.size() - 1];
    // Two separate facts: the password did not travel in plain text, and what the simulator made
    // of it is the right one. Encryption with a wrong key would meet the first and not the second.
    QVERIFY(last["passEncrypted"].asBool());
    QVERIFY(last["passMatched"].asBool());
    QCOMPARE(QString::fromStdString(last["host"].asString()), QStringLiteral("10.0.0.44"));
}

void tst_CamEdgeTabSim::cardFormatPerState_data()
{
    // The result column is what the simulator answers for a card that can be formatted. The absent
    // and busy rows keep it at 0, so their message has to come from the state of the card.
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("textId");
    QTest::newRow("formatted") << "present" << 0 << int(StrTable::edge_storage_format_successfully);
    QTest::newRow("failed") << "present" << 1 << int(StrTable::edge_storage_format_fail);
    QTest::newRow("absent") << "absent" << 0 << int(StrTable::edge_storage_sd_card_no_card);
    QTest::newRow("busy") << "busy" << 0 << int(StrTable::edge_storage_format_busy);
}

void tst_CamEdgeTabSim::cardFormatPerState()
{
    QFETCH(QString, card);
    QFETCH(int, result);
    QFETCH(int, textId);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    Json::Value hook;
    hook["camId"] = 28;
    hook["card"] = card.toStdString();
    hook["formatResult"] = result;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camedge"), hook)["success"].asBool());
    QVERIFY(Open(28));
    EdgeStorageEdit *storage = m_editor->GetEdgeStorageEdit();
    QTRY_VERIFY_WITH_TIMEOUT(storage->IsUiInited(), kWaitMs);
    QSignalSpy shown(storage, &EdgeStorageEdit::SigShowFormatProcess);
    QSignalSpy hidden(storage, &EdgeStorageEdit::SigHideFormatProcess);
    // The click and the format are two steps. The click already locks the format button; the
    // second slot sends the request and has the progress shown. One entry in the simulator's list
    // at the end confirms that just one of the steps sends anything.
    storage->SlotFormatStorageClicked();
    QVERIFY(!storage->GetStoragePanel()->GetButton(0)->isEnabled());
    storage->SlotFormatStorage();
    QCOMPARE(shown.count(), 1);
    // The reply needs the event loop, which has not run since the slot was called, so this spy
    // cannot miss it.
    QSignalSpy done(storage->GetStorageFormatter(), &FormatStorage::SigFormatDone);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kWaitMs);
    QCOMPARE(done.at(0).at(0).toString(), Str(StrTable::StringID(textId)));
    // The progress is hidden and the button released in each row, including the failed ones.
    // Otherwise a failed format would leave the page locked.
    QCOMPARE(hidden.count(), 1);
    QVERIFY(storage->GetStoragePanel()->GetButton(0)->isEnabled());
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camedge/state"));
    const Json::Value &formats = state["data"]["formats"];
    QCOMPARE(formats.size(), 1u);
    QVERIFY(formats[0]["passEncrypted"].asBool());
    // The timeout is sent as a text and not as a number.
    QCOMPARE(QString::fromStdString(formats[0]["timeout"].asString()), QStringLiteral("300"));
}

// The small replies of the storage requests (a card check, a format, a recording's space estimate)
// are read on the parse thread, as the stores read theirs: the reading is held there until the GUI
// thread has answered a timer, and the outcome is the reply's.
void tst_CamEdgeTabSim::storageRepliesReadOffTheGuiThread_data()
{
    // The first column chooses which of three objects sends its request; the second is the one
    // message expected from it. For the card, 33554432 and 16777216 KiB become 32.0 and 16.0.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("text");
    QTest::newRow("card check") << "check"
                                << QStringLiteral("%1: 16.0 / 32.0 (%2)")
                                       .arg(Str(StrTable::edge_storage_sd_card_ready), Str(StrTable::vtry_common_size_gb));
    QTest::newRow("format") << "format" << Str(StrTable::edge_storage_format_successfully);
    QTest::newRow("space estimate") << "estimate" << QStringLiteral("Space usage per day: 2 (GB)");
}

void tst_CamEdgeTabSim::storageRepliesReadOffTheGuiThread()
{
    QFETCH(QString, request);
    QFETCH(QString, text);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    Json::Value hook;
    hook["camId"] = 28;
    hook["card"] = "present";
    hook["size"] = Json::Int64(33554432);
    hook["usedSize"] = Json::Int64(16777216);
    hook["formatResult"] = 0;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camedge"), hook)["success"].asBool());
    QThread *const gui = QThread::currentThread();
    // Starts with no permit, so the reader stops at it until the timer releases one. Gate and
    // thread pointer are shared with the hook, which may still be running on the other thread when
    // the test has already returned; local variables would be gone by then.
    auto gate = std::make_shared<QSemaphore>();
    auto readOn = std::make_shared<std::atomic<QThread *>>(nullptr);
    // The hook notes the thread that reads the reply and holds it there. On the GUI thread it must
    // not wait, as the release comes from that very thread; the test then fails at the comparison
    // of threads further down and does not hang. The wait ends after 10 seconds in any case,
    // within the limit of the test's own waits.
    BorvWebApiReadAdapterBase::SetReadHook([gate, readOn, gui] {
        readOn->store(QThread::currentThread());
        if (QThread::currentThread() != gui)
            gate->tryAcquire(1, 10000);
    });
    // Removes the hook on each way out, including the early return of a failed check. Left in
    // place it would hold up the replies of whatever runs afterwards.
    const auto unhook = qScopeGuard([] { BorvWebApiReadAdapterBase::SetReadHook({}); });
    EdgeHost host;
    // The host is passed twice, once as the owner and once as the editor whose device fields are
    // read.
    CheckStorage check(&host, &host);
    FormatStorage formatter(&host, &host);
    // The estimate reads the device and stream fields of the camera editor.
    FakeCameraEdit editor;
    editor.Line(EDITOR_IDX_IP)->setText(QStringLiteral("10.0.0.9"));
    editor.Line(EDITOR_IDX_PORT)->setText(QStringLiteral("8080"));
    editor.Combo(EDITOR_IDX_BRAND)->addItem(QStringLiteral("Korvix"), QStringLiteral("Korvix"));
    editor.Combo(EDITOR_IDX_MODEL)->addItem(QStringLiteral("KX-320"), QStringLiteral("KX-320"));
    editor.Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("1"));
    editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(QStringLiteral("H.264"));
    editor.Line(EDITOR_IDX_USER)->setText(QStringLiteral("viewer"));
    editor.Line(EDITOR_IDX_PASSWORD)->setText(QStringLiteral("estimate-secret"));
    editor.Line(EDITOR_IDX_SOURCE_PATH)->setText(QStringLiteral("/live/ch1"));
    // Stream 2 is chosen for high quality, so the frame rate, resolution and quality below are
    // filled in for stream 2 as well. The estimate reads the fields of the chosen stream.
    editor.Combo(EDITOR_IDX_STREAM_HIGH_QUALITY)->addItem(CamCapUtils::MapStreamNo(2));
    editor.Combo(EDITOR_IDX_STREAM_FPS, 2)->addItem(QStringLiteral("15"));
    editor.Combo(EDITOR_IDX_STREAM_RESOLUTION, 2)->addItem(QStringLiteral("1280x720"));
    editor.Combo(EDITOR_IDX_STREAM_QUALITY, 2)->addItem(QStringLiteral("3 (Medium)"));
    editor.Combo(EDITOR_IDX_TRANSPORT_PROTOCOL)->addItem(QStringLiteral("TCP"));
    editor.SetCamIds(9, 9);
    SpaceEstimater estimater;
    estimater.SetCameraEdit(&editor);
    // Collects success and failure alike. A failed request shows up as a wrong text in the last
    // comparison, and a second report as a wrong number of entries, instead of a wait that ends
    // without a reason.
    QStringList shown;
    connect(&check, &CheckStorage::SigCheckDone, this, [&shown](const QString &message) { shown << message; });
    connect(&formatter, &FormatStorage::SigFormatDone, this, [&shown](const QString &message) { shown << message; });
    connect(&estimater, &SpaceEstimater::SigEstimateSuccess, this,
            [&shown, &estimater] { shown << estimater.GetEstimateResult(); });
    connect(&estimater, &SpaceEstimater::SigEstimateFailed, this, [&shown](const QString &message) { shown << message; });
    if (request == QLatin1String("check"))
        check.Check();
    else if (request == QLatin1String("format"))
        formatter.Format();
    else
        estimater.Estimate();
    // From here on a reader is known to be at the gate, so what follows happens while the reading
    // is still held.
    QTRY_VERIFY_WITH_TIMEOUT(readOn->load() != nullptr, kWaitMs);
    bool answered = false;
    // The timer can fire only if the GUI thread gets back to its event loop while the reply is
    // being read. Its answer proves that, and the release then lets the reading go on.
    QTimer::singleShot(0, this, [&answered, gate] {
        answered = true;
        gate->release();
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, kWaitMs);
    // Compared here and not in the hook, because a failed QtTest check has to end the test
    // function, which it could not do from another thread.
    QVERIFY(readOn->load() != gui);
    QCOMPARE(shown.first(), text);
}

// Creates the application object that the widgets need and runs the slots. The moc file below has
// to stay included, since the Q_OBJECT class is declared in a .cpp file and its meta-object code
// is compiled in here.
QTEST_MAIN(tst_CamEdgeTabSim)
#include "tst_CamEdgeTabSim.moc"
