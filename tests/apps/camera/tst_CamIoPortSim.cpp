// The camera editor's I/O pages. Without a server: the output and input field sets (counts,
// titles, keep rule, dirty, revert, name legality also of hidden sets), the port menu of the
// external digital input (masks, summaries, the 33rd port) and the I/O module cache. Against the
// simulator: outputs loaded, named, saved, triggered (after Yes only) and polled; inputs following
// the simulator's contacts, with the gap between polls on an injected clock, the pause while
// hidden and the retry; the Edit Camera window's external input saved and reloaded, and its I/O
// group saving only the page on display.

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <json/json.h>

#include "SimSignIn.h"
#include "apps/camera/capability/IOModuleCap.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/ioport/DIEdit.h"
#include "apps/camera/editor/ioport/DIFieldSet.h"
#include "apps/camera/editor/ioport/DOEdit.h"
#include "apps/camera/editor/ioport/DOFieldSet.h"
#include "apps/camera/editor/ioport/ExtDIPortChkBtn.h"
#include "apps/camera/editor/ioport/ExtDIPortMenu.h"
#include "apps/camera/editor/ioport/IoPortExtDiEdit.h"
#include "apps/camera/editor/ioport/IoPortGroup.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/WindowMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvAction.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;
using IdNames = QMap<int, QString>;

namespace {

// The literal is read as UTF-8, so non-ASCII names in a test row, such as "Tür 1", reach the JSON
// unchanged.
Json::Value J(const char *text)
{
    return TestSupport::ParseJsonOk(QString::fromUtf8(text));
}

// Bounded by the count asked for and by the list itself: a page with too few sets gives a shorter
// list, and the comparison fails instead of reading past the end.
QStringList Titles(const QList<DOFieldSet *> &sets, int count)
{
    QStringList titles;
    for (int i = 0; i < count && i < sets.size(); ++i)
        titles << sets.at(i)->GetTitle();
    return titles;
}

// isVisibleTo asks whether a set would show if the page did, so the count does not depend on the
// page or its window being on screen.
int Shown(const QList<QWidget *> &sets, QWidget *page)
{
    int shown = 0;
    for (QWidget *set : sets)
        shown += set->isVisibleTo(page) ? 1 : 0;
    return shown;
}

// QList<DOFieldSet *> does not convert to QList<QWidget *>, so the pointers are copied one by one.
// The sets stay owned by their page.
template <typename Set>
QList<QWidget *> Widgets(const QList<Set *> &sets)
{
    QList<QWidget *> widgets;
    for (Set *set : sets)
        widgets << set;
    return widgets;
}

// As typed: the text and the edit signal.
void Type(BorvLineEdit *edit, const QString &text)
{
    // QLineEdit sends textEdited only for changes made by the user, not for setText, so the signal
    // is emitted by hand. Without it, code that listens for typing would not run.
    edit->setText(text);
    emit edit->textEdited(text);
}

}  // namespace

// One simulator serves the whole class and is reset before each test. The tests without a server
// build a page for camera 9999 and hand replies straight to its callbacks; the others call
// InitData and wait for the simulator. Each test makes at most one page through NewOutputs or
// NewInputs, or opens the Edit Camera window, and cleanup destroys what is left.
class tst_CamIoPortSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Without a server.
    void outputFieldSets_data();
    void outputFieldSets();
    void outputKeepRule_data();
    void outputKeepRule();
    void loadedNormalState_data();
    void loadedNormalState();
    void outputDirtyRevertAndNames_data();
    void outputDirtyRevertAndNames();
    void inputFieldSets_data();
    void inputFieldSets();
    void inputPollReply();
    void portMenu_data();
    void portMenu();
    void portMenuImportKeepsTheMask();
    void moduleCache_data();
    void moduleCache();

    // Against the simulator.
    void outputsLoadedNamedSaved();
    void outputSavePayload_data();
    void outputSavePayload();
    void triggerAsksFirst();
    void failedTriggerPutsTheButtonBack();
    void unreadableOutputs();
    void hiddenWhileLoadingUnmasks_data();
    void hiddenWhileLoadingUnmasks();
    void inputsFollowTheContacts();
    void inputSaveAndPollParameters();
    void pollGapOnTheClock();
    void pollPausesWhileHidden();
    void failedPollRetries();
    void externalInputSavedAndReloaded();
    void groupSavesThePageOnDisplay();

private:
    DOEdit *NewOutputs(int camId, int count, bool setCap, int doorLock = 0);
    DIEdit *NewInputs(int camId, int count, bool multi, bool setCap, int doorButton = 0);
    Json::Value IoState();
    Json::Value Saves(const char *method);
    int Calls(const char *method);
    bool OpenWindow(int camId);
    void Hook(const Json::Value &body);

    // Started once in initTestCase. Its log and its recorded saves are read back through Calls and
    // Saves.
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    // The page under test, with no parent to delete it. The pointer clears itself when a test
    // deletes the page, so the delete in cleanup then does nothing. It holds one page: a second
    // NewOutputs or NewInputs in the same test would replace it without deleting the first.
    QPointer<QWidget> m_page;
    // Cleared in the same way, which lets a test delete the window and open another one for the
    // same camera.
    QPointer<FullCameraEdit> m_window;
};

void tst_CamIoPortSim::initTestCase()
{
    // Signal arguments of this type need it registered before they can be queued or recorded by
    // name.
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_CamIoPortSim::cleanupTestCase()
{
    // The client side goes down first, the notifier and then the web API manager, and the server
    // they talk to stops last.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_CamIoPortSim::init()
{
    // Both resets come before the sign-in, which fills the stores again for the test. The other
    // way round, the reset would throw away what the sign-in loaded.
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    WindowMgr::GetInstance();
}

void tst_CamIoPortSim::cleanup()
{
    // A test may end with a message box still open, such as the trigger question, so the boxes are
    // closed before the page that opened them is deleted.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            box->close();
    }
    // The page and the window go while the window and mask managers still exist, since their
    // destruction may still reach them. Only then are the managers and the dialog freed.
    delete m_page;
    delete m_window;
    // No event loop runs here, and deferred deletes are otherwise handled only by one, so they are
    // forced through now. It is done again at the end for what the managers and the dialog leave
    // behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns a page with its field sets made but hidden and nothing loaded. Nothing is requested
// until the test calls InitData or feeds DOEnumCallBack itself. A door lock id of 0 marks no
// output; other ids count from 1.
DOEdit *tst_CamIoPortSim::NewOutputs(int camId, int count, bool setCap, int doorLock)
{
    auto *page = new DOEdit;
    m_page = page;
    page->resize(600, 700);
    page->InitUI();
    page->SetCamId(camId);
    page->SetOwnerCrvId(0);
    page->SetCamIdOnRecServer(camId);
    // The count goes in first: CheckDOFieldNum takes no argument and makes the sets from the count
    // stored on the page.
    page->SetDONum(count);
    page->SetSetDOCap(setCap);
    page->CheckDOFieldNum();
    // Sets stay hidden until a reply with a proper list shows them, which outputFieldSets checks
    // by counting the visible ones.
    page->HideAllDOFieldSets();
    page->SetDoorLockId(doorLock);
    return page;
}

// The counterpart of NewOutputs for inputs. Without the multi flag the page folds all inputs into
// a single set, so GetDINum may be smaller than the count given here. A door button id of 0 marks
// no input; other ids count from 1.
DIEdit *tst_CamIoPortSim::NewInputs(int camId, int count, bool multi, bool setCap, int doorButton)
{
    auto *page = new DIEdit;
    m_page = page;
    page->resize(600, 700);
    page->InitUI();
    page->SetCamId(camId);
    page->SetOwnerCrvId(0);
    page->SetCamIdOnRecServer(camId);
    page->SetDINum(count, multi);
    page->SetSetDICap(setCap);
    page->CheckDIFieldNum();
    page->HideAllDIFieldSets();
    page->SetDoorButtonId(doorButton);
    return page;
}

Json::Value tst_CamIoPortSim::IoState()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/io_port"))["data"];
}

// The parameters of the saves the simulator recorded for one method, in the order recorded. The
// name must match in full. With nothing recorded the result is an empty array, so a test can
// compare its size with 0.
Json::Value tst_CamIoPortSim::Saves(const char *method)
{
    Json::Value out(Json::arrayValue);
    const Json::Value state = IoState();
    for (const Json::Value &save : state["saves"]) {
        if (JsonIn(save, "method", "") == std::string(method))
            out.append(save["params"]);
    }
    return out;
}

// Counts the requests in the simulator's log, refused ones included. Polls add up while a test
// runs, so tests that trigger something take the count first and then expect it to grow by one.
int tst_CamIoPortSim::Calls(const char *method)
{
    int calls = 0;
    const Json::Value log = m_sim.Log();
    for (const Json::Value &entry : log)
        calls += JsonIn(entry, "api_method", "") == std::string(method) ? 1 : 0;
    return calls;
}

// A failing QVERIFY leaves only this function. The test is marked as failed but its body runs on,
// usually into the time-out of the next wait.
void tst_CamIoPortSim::Hook(const Json::Value &body)
{
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/io_port"), body)["success"].asBool());
}

// Opens the window in edit mode and returns once its I/O tabs exist, or false on a time-out.
// Callers wrap it in QVERIFY, so a failure ends the test there.
bool tst_CamIoPortSim::OpenWindow(int camId)
{
    m_window = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    // The spy is attached before Refresh. The signal may come during that call, which is why the
    // wait below is skipped if one is already recorded; it would otherwise wait for a second one.
    QSignalSpy refreshed(m_window.data(), &FullCameraEdit::SigRefresh);
    m_window->InitUi();
    m_window->SetCamId(camId);
    m_window->SetCrvId(0);
    m_window->Refresh();
    m_window->resize(1000, 700);
    m_window->show();
    if (refreshed.isEmpty() && !refreshed.wait(kWaitMs))
        return false;
    // The refresh signal alone does not promise that the tabs are there, so they are waited for
    // separately. The window pointer is tested each time because events run during the wait.
    return QTest::qWaitFor([this] { return m_window && m_window->GetIoPortTabWidget()->count() > 0; }, kWaitMs);
}

// ---- Output field sets -------------------------------------------------------------------------

void tst_CamIoPortSim::outputFieldSets_data()
{
    // Relays are numbered from 0 and outputs from 1, both by position in the list, and doorLock
    // counts from 1. The suffix is added to whatever title the port has.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("doorLock");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("fieldSets");

    QTest::newRow("four outputs on a fresh page")
        << 4 << 0 << R"({"list": [{}, {}, {}, {}]})"
        << QStringList{"Digital Output 1", "Digital Output 2", "Digital Output 3", "Digital Output 4"} << 4;
    QTest::newRow("relay first, door lock on 2")
        << 2 << 2 << R"({"list": [{"relay_port": true}, {}]})"
        << QStringList{"Relay 0", "Digital Output 2 (Door lock)"} << 2;
    // The third element is at index 2, so the relay is called "Relay 2", while the door lock id
    // naming the same port is 3.
    QTest::newRow("a relay that is the door lock")
        << 3 << 3 << R"({"list": [{}, {}, {"relay_port": true}]})"
        << QStringList{"Digital Output 1", "Digital Output 2", "Relay 2 (Door lock)"} << 3;
    QTest::newRow("shorter list: the rest keep their titles, all shown")
        << 3 << 0 << R"({"list": [{"relay_port": true}]})"
        << QStringList{"Relay 0", "Digital Output 2", "Digital Output 3"} << 3;
    // An object in place of the array is ignored as a whole: no set is shown, and output 1 does
    // not even get its door lock suffix, although doorLock is 1.
    QTest::newRow("list of another kind changes nothing")
        << 2 << 1 << R"({"list": {"0": {"relay_port": true}}})" << QStringList{"Digital Output 1", "Digital Output 2"}
        << 2;
    QTest::newRow("elements of other kinds read as defaults")
        << 2 << 0 << R"({"list": [7, "x"]})" << QStringList{"Digital Output 1", "Digital Output 2"} << 2;
}

// Loaded twice (the door-lock suffix stands once); a later camera with one output keeps the sets.
void tst_CamIoPortSim::outputFieldSets()
{
    QFETCH(int, count);
    QFETCH(int, doorLock);
    QFETCH(QString, reply);
    QFETCH(QStringList, titles);
    QFETCH(int, fieldSets);
    DOEdit *page = NewOutputs(9999, count, true, doorLock);
    page->show();
    const Json::Value data = J(reply.toUtf8().constData());
    page->DOEnumCallBack(true, data, Json::Value(), {});
    page->DOEnumCallBack(true, data, Json::Value(), {});
    QCOMPARE(Titles(page->GetFieldSets(), count), titles);
    QCOMPARE(page->GetFieldSets().size(), fieldSets);
    // Given an array, the page shows as many sets as the camera has outputs, not as many as the
    // list has elements. One element for three outputs still shows three sets.
    const bool listed = data["list"].isArray();
    QCOMPARE(Shown(Widgets(page->GetFieldSets()), page), listed ? count : 0);
    // Never dirty from loading alone.
    QVERIFY(!page->IsDirty());
    // Going down to one output hides the surplus sets instead of deleting them: the list keeps its
    // size and only one set is visible. Code that walks GetFieldSets therefore has to allow for
    // hidden ones.
    page->SetDONum(1);
    page->CheckDOFieldNum();
    page->HideAllDOFieldSets();
    page->DOEnumCallBack(true, J(R"({"list": [{}]})"), Json::Value(), {});
    QCOMPARE(page->GetFieldSets().size(), fieldSets);
    QCOMPARE(Shown(Widgets(page->GetFieldSets()), page), 1);
}

void tst_CamIoPortSim::outputKeepRule_data()
{
    // normal is the state in the server's reply. choice is the index expected in the combo box
    // right after loading, where -1 means that no entry is selected.
    QTest::addColumn<bool>("setCap");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("normal");
    QTest::addColumn<bool>("choiceEnabled");
    QTest::addColumn<int>("choice");

    QTest::newRow("settable, own setting") << true << false << 1 << true << 1;
    QTest::newRow("settable, kept") << true << true << 1 << false << -1;
    QTest::newRow("not settable") << false << false << 1 << false << -1;
    QTest::newRow("not settable, kept") << false << true << 0 << false << -1;
}

// The normal-state choice by capability and keep, and what turning keep off brings back.
void tst_CamIoPortSim::outputKeepRule()
{
    QFETCH(bool, setCap);
    QFETCH(bool, keep);
    QFETCH(int, normal);
    QFETCH(bool, choiceEnabled);
    QFETCH(int, choice);
    DOEdit *page = NewOutputs(9999, 1, setCap);
    Json::Value data = J(R"({"list": [{"name": "Siren"}]})");
    // keep_setting and normal_state are put in here so that each row varies only these two values
    // of the same reply.
    data["list"][0]["keep_setting"] = keep;
    data["list"][0]["normal_state"] = normal;
    page->DOEnumCallBack(true, data, Json::Value(), {});
    DOFieldSet *set = page->GetFieldSet(0);
    QCOMPARE(set->GetNormalState()->isEnabled(), choiceEnabled);
    QCOMPARE(set->GetNormalState()->currentIndex(), choice);
    // Turning keep the other way counts as a change on every row, also where the camera does not
    // let the normal state be set.
    set->GetKeep()->setChecked(!keep);
    // Row "settable, kept" traced: the reply has state 1, but with keep on the choice is disabled
    // and shows -1. Keep goes off, the choice is enabled and shows 1 again, so the loaded state
    // has to be held somewhere other than in the combo box. Revert turns keep on and the choice
    // returns to -1.
    if (keep && setCap) {
        // Keep turned off: the saved normal state shows again, to be chosen.
        QVERIFY(set->GetNormalState()->isEnabled());
        QCOMPARE(set->GetNormalState()->currentIndex(), normal);
    } else {
        // Either keep has just been turned on, which clears the choice, or the camera does not
        // allow the setting, and then the choice stays disabled and empty whatever keep says.
        QVERIFY(!set->GetNormalState()->isEnabled());
        QCOMPARE(set->GetNormalState()->currentIndex(), -1);
    }
    QVERIFY(page->IsDirty());
    page->Revert();
    QVERIFY(!page->IsDirty());
    QCOMPARE(set->GetNormalState()->currentIndex(), choice);
}

void tst_CamIoPortSim::loadedNormalState_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("normal");  // as the server sends it
    QTest::addColumn<int>("choice");

    QTest::newRow("input, open circuit") << true << 0 << 0;
    QTest::newRow("output, open circuit") << false << 0 << 0;
    QTest::newRow("input, grounded circuit") << true << 1 << 1;
    QTest::newRow("output, grounded circuit") << false << 1 << 1;
    // A state the choice does not offer is not shown as one it does.
    QTest::newRow("input, a state of no entry") << true << 7 << -1;
    QTest::newRow("output, a state of no entry") << false << 7 << -1;
    QTest::newRow("input, a negative state") << true << -1 << -1;
    QTest::newRow("output, a negative state") << false << -1 << -1;
}

// A port loaded with its own setting (keep off) on a camera that may set it: the normal-state
// choice shows what the server sent, on inputs and outputs alike, and loading leaves no change.
void tst_CamIoPortSim::loadedNormalState()
{
    QFETCH(bool, input);
    QFETCH(int, normal);
    QFETCH(int, choice);
    // The two branches differ in page, reply keys and callback. The pointers to the shared base
    // classes let one set of checks serve both.
    CamIoPortEdit *page = nullptr;
    CamIoPortFieldSet *set = nullptr;
    if (input) {
        DIEdit *inputs = NewInputs(9999, 1, true, true);
        Json::Value data = J(R"({"DIParam": [{"keep": false, "name": "Gate"}]})");
        // An input reply uses DIParam, keep and normal where an output reply uses list,
        // keep_setting and normal_state.
        data["DIParam"][0]["normal"] = normal;
        inputs->DIEnumCallBack(true, data, Json::Value(), {});
        // A loaded input page goes on to poll its contacts. There is no such camera behind this
        // test, so the polling is cut off at once.
        inputs->AbortPollingWebApi();
        page = inputs;
        set = inputs->GetFieldSet(0);
    } else {
        DOEdit *outputs = NewOutputs(9999, 1, true);
        Json::Value data = J(R"({"list": [{"keep_setting": false, "name": "Gate"}]})");
        data["list"][0]["normal_state"] = normal;
        outputs->DOEnumCallBack(true, data, Json::Value(), {});
        page = outputs;
        set = outputs->GetFieldSet(0);
    }
    QVERIFY(set->GetNormalState()->isEnabled());
    QCOMPARE(set->GetNormalState()->currentIndex(), choice);
    QVERIFY(!page->IsDirty());
}

void tst_CamIoPortSim::outputDirtyRevertAndNames_data()
{
    // edited is an index from 0. With a count of 2, index 2 is the third set, which holds data but
    // is hidden.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("edited");  // the field set whose name is typed
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("legal");

    QTest::newRow("shown set, legal name") << 2 << 1 << "Gate 2" << true << true;
    QTest::newRow("shown set, a colon") << 2 << 0 << "Gate:2" << true << false;
    QTest::newRow("shown set, blank") << 2 << 0 << "" << true << false;
    QTest::newRow("shown set, leading blank") << 2 << 0 << " Gate" << true << false;
    // Field set 2 is hidden for a camera of two outputs: not dirty, yet its name counts.
    QTest::newRow("hidden set, illegal name") << 2 << 2 << "Gate?" << false << false;
    QTest::newRow("hidden set, legal name") << 2 << 2 << "Gate" << false << true;
}

void tst_CamIoPortSim::outputDirtyRevertAndNames()
{
    QFETCH(int, count);
    QFETCH(int, edited);
    QFETCH(QString, name);
    QFETCH(bool, dirty);
    QFETCH(bool, legal);
    // The page is made and loaded with three outputs and then lowered to the row's count. This
    // leaves a third set with a loaded name that is no longer shown.
    DOEdit *page = NewOutputs(9999, 3, true);
    page->DOEnumCallBack(true, J(R"({"list": [{"name": "Door.1"}, {"name": "Siren"}, {"name": "Lamp"}]})"),
                         Json::Value(), {});
    page->SetDONum(count);
    page->UpdateDOFieldSetsVisible();
    // A name from the server counts as legal, whatever it holds.
    QVERIFY(page->IsPortNameLegal());
    QVERIFY(!page->IsDirty());
    Type(page->GetFieldSet(edited)->GetPortNameEdit(), name);
    QCOMPARE(page->IsDirty(), dirty);
    QCOMPARE(page->IsPortNameLegal(), legal);
    QSignalSpy status(page, &DOEdit::SigSetStatusWidget);
    page->Save();
    QCOMPARE(status.size(), 1);
    // Save looks at changes before it looks at names. An illegal name in a hidden set therefore
    // reports that nothing was changed, not that a setting is invalid, because hidden sets do not
    // count as changed.
    const QString expected = !dirty ? QStringLiteral("No settings were changed.")
                             : !legal ? QStringLiteral("Some of your settings are invalid. Please enter them again.")
                                      : QStringLiteral("Saving...");
    QCOMPARE(status.at(0).at(1).toString(), expected);
    if (dirty && !legal) {
        // The refused name has its rule beside it.
        QCOMPARE(ShownReasonField(page), static_cast<QWidget *>(page->GetFieldSet(edited)->GetPortNameEdit()));
        QVERIFY(!ShownReason(page).isEmpty());
        // The text beside the field must tell the rule for names; the general text for a bad field
        // would not help the user.
        QVERIFY(ShownReason(page) != StrTable::LoadStr(StrTable::vtry_common_error_bad_field));
    }
    page->Revert();
    QVERIFY(!page->IsDirty());
    // Only sets in use are compared. Typing "Gate 2" into set 1, for example, gives back "Siren"
    // after Revert.
    if (edited < count)
        QCOMPARE(page->GetFieldSet(edited)->GetPortName(),
                 QStringList({"Door.1", "Siren", "Lamp"}).at(edited));
}

// ---- Input field sets --------------------------------------------------------------------------

void tst_CamIoPortSim::inputFieldSets_data()
{
    // titles also sets the expected number of inputs on the page. The footnote belongs to the
    // single set that stands for all inputs, so it is expected exactly where multi is false.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("doorButton");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("footnote");

    QTest::newRow("four without the multiple flag: one for all")
        << 4 << false << 0 << QStringList{"Digital Input"} << true;
    QTest::newRow("multiple, REX on 1") << 2 << true << 1 << QStringList{"Digital Input 1 (Rex button)", "Digital Input 2"}
                                        << false;
    QTest::newRow("single, REX on 1") << 2 << false << 1 << QStringList{"Digital Input (Rex button)"} << true;
    // Door button 5 on a camera with three inputs matches no set, so no title gets the suffix.
    QTest::newRow("multiple, REX beyond the inputs") << 3 << true << 5
                                                     << QStringList{"Digital Input 1", "Digital Input 2", "Digital Input 3"}
                                                     << false;
}

void tst_CamIoPortSim::inputFieldSets()
{
    QFETCH(int, count);
    QFETCH(bool, multi);
    QFETCH(int, doorButton);
    QFETCH(QStringList, titles);
    QFETCH(bool, footnote);
    DIEdit *page = NewInputs(9999, count, multi, true, doorButton);
    page->show();
    // This is the number after folding: four inputs without the multi flag give 1.
    QCOMPARE(page->GetDINum(), titles.size());
    // The reply has four records on every row, more than the page has sets. The surplus records
    // must neither add sets nor change titles.
    const Json::Value data = J(R"({"DIParam": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]})");
    page->DIEnumCallBack(true, data, Json::Value(), {});
    page->DIEnumCallBack(true, data, Json::Value(), {});
    // Each load leads on to polling the contacts, which this test does not use.
    page->AbortPollingWebApi();
    QStringList shown;
    for (int i = 0; i < page->GetDINum(); ++i)
        shown << page->GetFieldSet(i)->GetTitle();
    QCOMPARE(shown, titles);
    QCOMPARE(Shown(Widgets(page->GetFieldSets()), page), titles.size());
    QCOMPARE(page->GetFootnote()->isVisibleTo(page), footnote);
    QVERIFY(!page->IsDirty());
    // Reverting an input that never received data changes nothing.
    DIFieldSet *spare = page->GetFieldSets().last();
    // The last set may be one beyond the inputs in use that never received a record. It has no
    // original state to go back to, so Revert has to leave the typed text. If the last set was
    // loaded, there is nothing to check here.
    if (spare->GetOriginalStateList().isEmpty()) {
        Type(spare->GetPortNameEdit(), QStringLiteral("Spare"));
        spare->Revert();
        QCOMPARE(spare->GetPortName(), QStringLiteral("Spare"));
    }
}

// A poll reply names inputs by "idx": one beyond the page is skipped, the others apply.
void tst_CamIoPortSim::inputPollReply()
{
    // Capturing starts before the page exists so that the message about the bad index cannot be
    // missed.
    JournalCapture journal;
    DIEdit *page = NewInputs(9999, 2, true, true);
    page->DIEnumCallBack(true, J(R"({"DIParam": [{}, {}]})"), Json::Value(), {});
    page->AbortPollingWebApi();
    // Index 5 on a page of two inputs is logged and skipped, and the loop goes on to the next
    // element. Input 1 is not named in this reply and keeps "Unknown".
    page->ApplyTriggerStates(J(R"({"list": [{"idx": 5, "trigger": 1}, {"idx": 0, "trigger": 1}]})"));
    QVERIFY(journal.Contains(QStringLiteral("Index [5] is larger than DI list size [2]")));
    // Only positions below the input count are read: the second element (idx 0) is applied.
    QCOMPARE(page->GetFieldSet(0)->GetTriggerState()->text(), QStringLiteral("Active"));
    QCOMPARE(page->GetFieldSet(1)->GetTriggerState()->text(), QStringLiteral("Unknown"));
    // 0 reads as "Inactive" and 1 as "Active"; another value such as 7 reads as "Unknown" instead
    // of being taken for an active contact.
    page->ApplyTriggerStates(J(R"({"list": [{"idx": 0, "trigger": 0}, {"idx": 1, "trigger": 7}]})"));
    QCOMPARE(page->GetFieldSet(0)->GetTriggerState()->text(), QStringLiteral("Inactive"));
    QCOMPARE(page->GetFieldSet(1)->GetTriggerState()->text(), QStringLiteral("Unknown"));
    // A reply of another shape changes nothing.
    page->ApplyTriggerStates(J(R"({"list": {"idx": 0, "trigger": 1}})"));
    QCOMPARE(page->GetFieldSet(0)->GetTriggerState()->text(), QStringLiteral("Inactive"));
}

// ---- Port menu ---------------------------------------------------------------------------------

void tst_CamIoPortSim::portMenu_data()
{
    // Each port has one bit in the mask: DI1 is 1, DI2 is 2, DI3 is 4. Mask 5 is thus DI1 and DI3,
    // and 7 is all three.
    QTest::addColumn<int>("ports");
    QTest::addColumn<int>("imported");
    QTest::addColumn<QList<int>>("toggled");  // entries (from 0) clicked afterwards
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mask");

    QTest::newRow("mask 5 of three") << 3 << 5 << QList<int>{} << "DI1,DI3" << 5;
    // Mask 2 checks only DI2. The click on entry 1 unchecks it, which would leave nothing
    // selected, so every entry is checked and the mask becomes 7.
    QTest::newRow("unchecking the only one checks all") << 3 << 2 << QList<int>{1} << "All Ports" << 7;
    // Mask 3 is DI1 and DI2. Checking entry 2 adds 4, and with all entries checked the text
    // changes from a list of names to "All Ports".
    QTest::newRow("checking the last unchecked") << 3 << 3 << QList<int>{2} << "All Ports" << 7;
    QTest::newRow("empty mask checks all") << 3 << 0 << QList<int>{} << "All Ports" << 7;
    QTest::newRow("no ports") << 0 << 0 << QList<int>{} << "All Ports" << 0;
    // Port 33 shares the first port's flag.
    QTest::newRow("33rd port") << 33 << 1 << QList<int>{} << "DI1,DI33" << 1;
}

void tst_CamIoPortSim::portMenu()
{
    QFETCH(int, ports);
    QFETCH(int, imported);
    QFETCH(QList<int>, toggled);
    QFETCH(QString, text);
    QFETCH(int, mask);
    QWidget host;
    auto *button = new BorvTriggerButton(&host);
    button->resize(300, 30);
    auto *menu = new ExtDIPortMenu(button);
    QStringList names;
    for (int i = 1; i <= ports; ++i)
        names << QStringLiteral("DI%1").arg(i);
    menu->SetMenu(names);
    menu->Import(imported);
    // The clicks come after the import and go through the buttons, so they follow the rules for a
    // user's click and not those of Import.
    for (int entry : toggled)
        menu->GetPorts().at(entry)->click();
    QCOMPARE(button->GetCompleteText(), text);
    QCOMPARE(menu->Export(), mask);
    QCOMPARE(menu->GetPortNames(), names);
    // Committing makes the present selection the one that IsDirty and Revert compare with.
    menu->CommitChange();
    QVERIFY(!menu->IsDirty());
    // A rebuilt menu for another module keeps no entry of the first.
    menu->SetMenu({QStringLiteral("Gate")});
    // With a single entry, checking all gives mask 1, and the text is "All Ports" instead of the
    // name of the port.
    menu->SlotCheckAllExtDI();
    QCOMPARE(menu->GetPortNames(), QStringList{"Gate"});
    QCOMPARE(menu->Export(), 1);
    QCOMPARE(button->GetCompleteText(), QStringLiteral("All Ports"));
    // Ports count from 1 and the bits repeat after 32. Port 32 has the top bit, which makes the
    // mask negative when held in an int, so masks are to be compared for equality and not for
    // size. Port 0 has no bit.
    QCOMPARE(ExtDIPortChkBtn::IndexToFlag(33), ExtDIPortChkBtn::IndexToFlag(1));
    QCOMPARE(ExtDIPortChkBtn::IndexToFlag(32), int(0x80000000u));
    QCOMPARE(ExtDIPortChkBtn::IndexToFlag(0), 0);
}

// Import sets exactly the mask, whatever was checked before: unchecking the one checked entry
// first must not let the empty-selection rule check every entry on the way.
void tst_CamIoPortSim::portMenuImportKeepsTheMask()
{
    QWidget host;
    auto *button = new BorvTriggerButton(&host);
    auto *menu = new ExtDIPortMenu(button);
    menu->SetMenu({QStringLiteral("DI1"), QStringLiteral("DI2"), QStringLiteral("DI3")});
    menu->Import(1);
    QCOMPARE(menu->Export(), 1);
    // Going from DI1 to DI2: if DI1 were unchecked first under the rule for an empty selection,
    // all three entries would be checked on the way and the mask would end as 7 instead of 2.
    menu->Import(2);
    QCOMPARE(menu->Export(), 2);
    QCOMPARE(button->GetCompleteText(), QStringLiteral("DI2"));
    // Selection 2 is committed before 4 is imported, so Revert has to return to 2 and not to the
    // first import.
    menu->CommitChange();
    menu->Import(4);
    QVERIFY(menu->IsDirty());
    menu->Revert();
    QCOMPARE(menu->Export(), 2);
    QVERIFY(!menu->IsDirty());
}

// ---- I/O module cache --------------------------------------------------------------------------

void tst_CamIoPortSim::moduleCache_data()
{
    // Only entries with io_type 3 are expected in the port lists; those with 1 and 2 are left out.
    QTest::addColumn<QString>("modules");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<IdNames>("names");
    QTest::addColumn<QList<QStringList>>("ports");  // by ascending id

    QTest::newRow("no modules") << R"([])" << 0 << IdNames{} << QList<QStringList>{};
    // The ports of module 9 follow the order of io_list, neither by idx nor by name: "Zed" with
    // idx 2 stands before "Alpha" with idx 1. Module 4 has no input but is still a device, with an
    // empty port list.
    QTest::newRow("inputs only, in port order")
        << R"([{"id": 9, "name": "B", "io_list": [{"idx": 2, "name": "Zed", "io_type": 3},
                                                  {"idx": 0, "name": "Out", "io_type": 2},
                                                  {"idx": 1, "name": "Alpha", "io_type": 3}]},
               {"id": 4, "name": "A", "io_list": [{"idx": 0, "name": "Only output", "io_type": 1}]}])"
        << 0 << IdNames{{4, "A"}, {9, "B"}} << QList<QStringList>{{}, {"Zed", "Alpha"}};
    // For recording server 3 the host's own module 30 is left out, and the other one is listed
    // under 7, its id on that server, not under 31.
    QTest::newRow("a recording server's modules by their id there")
        << R"([{"id": 30, "name": "Host", "io_list": []},
               {"id": 31, "name": "Remote", "owner_crv_id": 3, "id_on_rec_server": 7,
                "io_list": [{"name": "Gate", "io_type": 3}]}])"
        << 3 << IdNames{{7, "Remote"}} << QList<QStringList>{{"Gate"}};
    // The later record replaces name and ports together. The ports of the two records are not
    // merged, so "X" is gone.
    QTest::newRow("a later record of the same id wins")
        << R"([{"id": 5, "name": "Old", "io_list": [{"name": "X", "io_type": 3}]},
               {"id": 5, "name": "New", "io_list": [{"name": "Y", "io_type": 3}]}])"
        << 0 << IdNames{{5, "New"}} << QList<QStringList>{{"Y"}};
}

void tst_CamIoPortSim::moduleCache()
{
    QFETCH(QString, modules);
    QFETCH(int, crvId);
    QFETCH(IdNames, names);
    QFETCH(QList<QStringList>, ports);
    GlobalStore::GetSrcList()->UpdateIOModule(
        TestSupport::ParseJsonOk(QStringLiteral("{\"modules\": %1}").arg(modules)), true);
    IOModuleCap cap;
    cap.SetCrvId(crvId);
    QSignalSpy refreshed(&cap, &IOModuleCap::SigRefresh);
    cap.Refresh();
    // The second refresh must rebuild the cache and not add to it; otherwise each port would be
    // listed twice. Both signals are counted without waiting, so they have to be sent within the
    // call.
    cap.Refresh();
    QCOMPARE(refreshed.size(), 2);
    QCOMPARE(cap.HasDevice(), !names.isEmpty());
    QCOMPARE(cap.GetIdNameMap(), names);
    QList<QStringList> got;
    // The keys of a QMap come in ascending order, which matches the order of the expected port
    // lists.
    for (int id : names.keys())
        got << cap.GetPortList(id);
    QCOMPARE(got, ports);
    QVERIFY(cap.GetPortList(404).isEmpty());
    // Asked again after the lookup of the unknown id 404: a lookup must not create an entry and so
    // make an empty cache report a device.
    QCOMPARE(cap.HasDevice(), !names.isEmpty());
}

// ---- Outputs against the simulator -------------------------------------------------------------

// Camera 1's outputs: the panel's ports named, their current states polled; a name saved goes
// out alone and comes back on the next load.
void tst_CamIoPortSim::outputsLoadedNamedSaved()
{
    DOEdit *page = NewOutputs(1, 2, true);
    page->show();
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsDataLoaded(), kWaitMs);
    // Each output has its own state poll, so both have to be finished before the states and the
    // number of polls are read.
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsPollPending(0) && !page->IsPollPending(1), kWaitMs);
    QCOMPARE(page->GetFieldSet(0)->GetPortName(), QStringLiteral("Lobby siren"));
    QCOMPARE(page->GetFieldSet(1)->GetPortName(), QStringLiteral("Lobby light"));
    QCOMPARE(page->GetFieldSet(0)->GetCurrentState()->text(), QStringLiteral("Open circuit"));
    QCOMPARE(page->GetFieldSet(1)->GetCurrentState()->text(), QStringLiteral("Grounded circuit"));
    // The trigger button follows the polled state: it is checked for the grounded circuit of the
    // second output.
    QVERIFY(page->GetFieldSet(1)->GetTrigger()->isChecked());
    QVERIFY(page->GetFieldSet(0)->GetTrigger()->isEnabled());
    QCOMPARE(Calls("PollState"), 2);
    Type(page->GetFieldSet(1)->GetPortNameEdit(), QStringLiteral("Hall light"));
    // The spy starts after loading, so the messages it holds come from the save.
    QSignalSpy status(page, &DOEdit::SigSetStatusWidget);
    page->Save();
    // The list is tested for being empty first, because last() must not be called on an empty
    // list. A first argument of 1 goes with the text for an applied setting.
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsEnumOrSavePending() && !status.isEmpty() &&
                                 status.last().at(0).toInt() == 1,
                             kWaitMs);
    QCOMPARE(status.last().at(1).toString(), QStringLiteral("Setting applied."));
    const Json::Value saves = Saves("SaveMulti");
    QCOMPARE(int(saves.size()), 1);
    QCOMPARE(int(saves[0]["DOData"].size()), 1);
    // idx counts from 0, so 1 is the second output. The default of -1 makes a missing field fail
    // the comparison.
    QCOMPARE(JsonIn(saves[0]["DOData"][0], "idx", -1), 1);
    QVERIFY(!page->IsDirty());
    // The saved output is polled again.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("PollState"), 3, kWaitMs);
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsDataLoaded(), kWaitMs);
    QCOMPARE(page->GetFieldSet(1)->GetPortName(), QStringLiteral("Hall light"));
}

void tst_CamIoPortSim::outputSavePayload_data()
{
    QTest::addColumn<bool>("setCap");
    QTest::addColumn<bool>("keepOff");  // keep turned off before saving
    QTest::addColumn<QString>("expected");

    QTest::newRow("settable, own normal state")
        << true << true
        << R"({"idx": 0, "keep_setting": false, "trigger_state": false, "name": "Tür 1", "normal_state": 1})";
    QTest::newRow("settable, kept: no normal state")
        << true << false << R"({"idx": 0, "keep_setting": true, "trigger_state": false, "name": "Tür 1"})";
    // Here keep is off, yet the normal state is still left out, as the camera does not allow it to
    // be set.
    QTest::newRow("not settable: never a normal state")
        << false << true << R"({"idx": 0, "keep_setting": false, "trigger_state": false, "name": "Tür 1"})";
}

// The whole edit state of a changed output, the name in UTF-8, "normal_state" only when it can
// be set and is not kept.
void tst_CamIoPortSim::outputSavePayload()
{
    QFETCH(bool, setCap);
    QFETCH(bool, keepOff);
    QFETCH(QString, expected);
    DOEdit *page = NewOutputs(19, 2, setCap);
    page->show();
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsDataLoaded(), kWaitMs);
    DOFieldSet *set = page->GetFieldSet(0);
    // Camera 19's first output keeps the camera's own setting (its panel record has none).
    QVERIFY(set->GetKeep()->isChecked());
    // Keep goes off before the state is chosen: while it is on, the choice is disabled and empty.
    if (keepOff) {
        set->GetKeep()->setChecked(false);
        if (setCap)
            set->GetNormalState()->setCurrentIndex(1);
    }
    Type(set->GetPortNameEdit(), QStringLiteral("Tür 1"));
    page->Save();
    QTRY_COMPARE_WITH_TIMEOUT(int(Saves("SaveMulti").size()), 1, kWaitMs);
    const Json::Value sent = Saves("SaveMulti")[0];
    QCOMPARE(JsonIn(sent, "camId", 0), 19);
    QCOMPARE(int(sent["DOData"].size()), 1);
    // Both sides are written by the same writer, and a JSON object keeps its members sorted by
    // name. The order of the fields in the expected text therefore does not matter, but one field
    // too many or too few does.
    QCOMPARE(VTRYJson::Write(sent["DOData"][0], true), VTRYJson::Write(J(expected.toUtf8().constData()), true));
}

// Activating asks first, naming the output; No sends nothing and puts the button back; Yes sends
// the trigger once, logs it, and the output's state is polled again.
void tst_CamIoPortSim::triggerAsksFirst()
{
    // Capturing starts early because the log entry for the trigger is looked for only at the end.
    JournalCapture journal;
    DOEdit *page = NewOutputs(9, 2, true, 2);
    page->show();
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsDataLoaded() && !page->IsPollPending(1), kWaitMs);
    DOFieldSet *lock = page->GetFieldSet(1);
    QCOMPARE(lock->GetTitle(), QStringLiteral("Digital Output 2 (Door lock)"));
    QCOMPARE(page->GetFieldSet(0)->GetTitle(), QStringLiteral("Relay 0"));
    QVERIFY(!lock->GetTrigger()->isChecked());
    lock->GetTrigger()->click();
    // The click has returned while the question is still open, so the page does not block on it.
    // The button is disabled meanwhile and cannot be clicked a second time.
    BorvMsgWidget *box = page->GetTriggerQuestion();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("Digital Output 2 (Door lock)")));
    QVERIFY(!lock->GetTrigger()->isEnabled());
    box->GetButton(MSG_BTN_NO)->click();
    QVERIFY(!lock->GetTrigger()->isChecked());
    QVERIFY(lock->GetTrigger()->isEnabled());
    // That nothing was sent can be claimed only once no request is under way; a count taken right
    // after the click could miss a late one.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("SaveMulti"), 0);
    // Taken after the refusal and before the second click, so that the one poll following the
    // trigger can be told from the polls of the load.
    const int polls = Calls("PollState");
    lock->GetTrigger()->click();
    box = page->GetTriggerQuestion();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(Saves("SaveMulti").size()), 1, kWaitMs);
    const Json::Value sent = Saves("SaveMulti")[0]["DOData"];
    QCOMPARE(int(sent.size()), 1);
    QCOMPARE(JsonIn(sent[0], "idx", -1), 1);
    QCOMPARE(JsonIn(sent[0], "trigger_state", false), true);
    // Only the triggered output is polled again. Its button is enabled again after the new state
    // has been read.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("PollState"), polls + 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(lock->GetCurrentState()->text(), QStringLiteral("Grounded circuit"), kWaitMs);
    QVERIFY(lock->GetTrigger()->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(lock->GetTrigger()->isEnabled(), kWaitMs);
    QVERIFY(journal.Contains(QStringLiteral("Output 'Digital Output 2 (Door lock)' of camera [9]")));
    QVERIFY(journal.Contains(QStringLiteral("activated by 'admin'")));
    // Releasing goes at once, without a question.
    lock->GetTrigger()->click();
    // A box from the earlier question may still exist, so either no box or a hidden one is
    // accepted.
    QVERIFY(!page->GetTriggerQuestion() || !page->GetTriggerQuestion()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(int(Saves("SaveMulti").size()), 2, kWaitMs);
}

// A refused trigger: the button shows its state from before the click, nothing more is sent, and
// another output's unsaved edit stays.
void tst_CamIoPortSim::failedTriggerPutsTheButtonBack()
{
    DOEdit *page = NewOutputs(9, 2, true, 2);
    page->show();
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsDataLoaded() && !page->IsPollPending(0) && !page->IsPollPending(1), kWaitMs);
    // An edit on output 0 that is not saved. It must survive both the refused and the accepted
    // trigger of output 1.
    Type(page->GetFieldSet(0)->GetPortNameEdit(), QStringLiteral("Relay A"));
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.DigitalOutput";
    script["match"]["method"] = "SaveMulti";
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = 117;
    // The scripted refusal answers one request. The second trigger further down meets the
    // simulator's normal reply.
    QVERIFY(m_sim.Script(script));
    DOFieldSet *lock = page->GetFieldSet(1);
    QSignalSpy status(page, &DOEdit::SigSetStatusWidget);
    lock->GetTrigger()->click();
    page->GetTriggerQuestion()->GetButton(MSG_BTN_YES)->click();
    // Both conditions are needed: the request is over, and the page has given the button back.
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsEnumOrSavePending() && lock->GetTrigger()->isEnabled(), kWaitMs);
    QVERIFY(!lock->GetTrigger()->isChecked());
    QCOMPARE(status.last().at(0).toInt(), 2);
    // The refused request is in the log too, so 1 means that the page did not try again by itself.
    QCOMPARE(Calls("SaveMulti"), 1);
    // This comes from the name typed into output 0. The failed trigger leaves that edit in place.
    QVERIFY(page->IsDirty());
    // Now the trigger succeeds: that output is clean, the other's edit keeps the hint.
    lock->GetTrigger()->click();
    page->GetTriggerQuestion()->GetButton(MSG_BTN_YES)->click();
    // After the accepted trigger the page sees that another output still has a change, and reminds
    // the user to save it instead of reporting that all is applied.
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(1).toString() ==
                                                      QStringLiteral("Click \"Save\" to apply settings."),
                             kWaitMs);
    QVERIFY(!lock->IsDirty());
    QVERIFY(page->GetFieldSet(0)->IsDirty());
}

// Outputs whose states cannot be read: "Unknown" and the footnote, which stays.
void tst_CamIoPortSim::unreadableOutputs()
{
    Json::Value body;
    body["camId"] = 1;
    body["unreadable"] = true;
    // The simulator is set before the page loads, so the very first polls already meet outputs
    // that cannot be read.
    Hook(body);
    DOEdit *page = NewOutputs(1, 2, true);
    page->show();
    QVERIFY(!page->GetFootnote()->isVisible());
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->GetFootnote()->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsPollPending(0) && !page->IsPollPending(1), kWaitMs);
    QCOMPARE(page->GetFieldSet(0)->GetCurrentState()->text(), QStringLiteral("Unknown"));
    body["unreadable"] = false;
    Hook(body);
    page->InitData();
    // Only the poll of output 0 is waited for, as only its state is compared afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(page->IsDataLoaded() && !page->IsPollPending(0), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->GetFieldSet(0)->GetCurrentState()->text(), QStringLiteral("Open circuit"), kWaitMs);
    QVERIFY(page->GetFootnote()->isVisible());
}

void tst_CamIoPortSim::hiddenWhileLoadingUnmasks_data()
{
    QTest::addColumn<bool>("inputs");
    QTest::newRow("outputs") << false;
    QTest::newRow("inputs") << true;
}

// A page shown a moment while loading (as a tab widget does when the page is added) masks its
// window: hidden before the reply, it unmasks it, and the later reply leaves the mask alone.
void tst_CamIoPortSim::hiddenWhileLoadingUnmasks()
{
    QFETCH(bool, inputs);
    QWidget *page = inputs ? static_cast<QWidget *>(NewInputs(1, 2, true, true))
                           : static_cast<QWidget *>(NewOutputs(1, 2, true));
    // The page is held as a plain QWidget, which has no such signal, so the spy finds it by name.
    // The text must match the signal of both page classes; with a signature that does not exist,
    // the spy would record nothing.
    QSignalSpy status(page, SIGNAL(SigSetStatusWidget(int, QString, int, int)));
    // The request goes out before the page is shown, so show meets a load that is still running.
    if (inputs)
        static_cast<DIEdit *>(page)->InitData();
    else
        static_cast<DOEdit *>(page)->InitData();
    page->show();
    // The third argument tells what happens to the mask: 1 puts it up and 2 takes it down.
    QCOMPARE(status.last().at(2).toInt(), 1);
    page->hide();
    QCOMPARE(status.last().at(0).toInt(), 3);
    QCOMPARE(status.last().at(2).toInt(), 2);
    // The number of messages is kept because the reply to the hidden page must not send another
    // one. A second unmasking could take away a mask that some other page has put up by then.
    const int count = status.size();
    QTRY_VERIFY_WITH_TIMEOUT(inputs ? static_cast<DIEdit *>(page)->IsDataLoaded()
                                    : static_cast<DOEdit *>(page)->IsDataLoaded(),
                             kWaitMs);
    QCOMPARE(status.size(), count);
    page->show();
    QCOMPARE(status.last().at(2).toInt(), 2);
}

// ---- Inputs against the simulator --------------------------------------------------------------

void tst_CamIoPortSim::inputsFollowTheContacts()
{
    DIEdit *page = NewInputs(1, 2, true, true);
    page->show();
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsDataLoaded(), kWaitMs);
    QCOMPARE(page->GetFieldSet(0)->GetPortName(), QStringLiteral("Lobby door"));
    QCOMPARE(page->GetFieldSet(1)->GetPortName(), QStringLiteral("Window"));
    QTRY_COMPARE_WITH_TIMEOUT(page->GetFieldSet(1)->GetTriggerState()->text(), QStringLiteral("Inactive"), kWaitMs);
    // Closes the contact of input 1 in the simulator. The page is not told directly; it learns of
    // the change from the reply to its poll.
    Json::Value body;
    body["camId"] = 1;
    body["di"]["idx"] = 1;
    body["di"]["trigger"] = 1;
    Hook(body);
    QTRY_COMPARE_WITH_TIMEOUT(page->GetFieldSet(1)->GetTriggerState()->text(), QStringLiteral("Active"), kWaitMs);
    QCOMPARE(page->GetFieldSet(0)->GetTriggerState()->text(), QStringLiteral("Inactive"));
    body["di"]["trigger"] = 0;
    Hook(body);
    QTRY_COMPARE_WITH_TIMEOUT(page->GetFieldSet(1)->GetTriggerState()->text(), QStringLiteral("Inactive"), kWaitMs);
}

// The poll carries the states shown and its time-out; a save carries only the changed inputs and
// leaves every input clean.
void tst_CamIoPortSim::inputSaveAndPollParameters()
{
    DIEdit *page = NewInputs(1, 2, true, true);
    page->show();
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsDataLoaded(), kWaitMs);
    // Two polls are needed: the first is sent before any state is known, the second with the
    // states from the first reply.
    QTRY_VERIFY_WITH_TIMEOUT(Calls("DIStsPolling") >= 2, kWaitMs);
    QList<Json::Value> polls;
    for (const Json::Value &entry : m_sim.Log()) {
        if (JsonIn(entry, "api_method", "") == std::string("DIStsPolling"))
            polls << entry["params"];
    }
    QVERIFY(polls.size() >= 2);
    const Json::Value first = polls.at(0);
    const Json::Value second = polls.at(1);
    // -1 stands for a state not known yet. It differs from the real states, so the simulator
    // answers at once, and the second poll then carries 0 for both inputs.
    QCOMPARE(VTRYJson::Write(first["list"], true), std::string(R"([{"idx":0,"trigger":-1},{"idx":1,"trigger":-1}])"));
    QCOMPARE(VTRYJson::Write(second["list"], true), std::string(R"([{"idx":0,"trigger":0},{"idx":1,"trigger":0}])"));
    QCOMPARE(JsonIn(first, "timeOut", 0), DIEdit::kPollTimeoutMs);
    QCOMPARE(JsonIn(first, "camId", 0), 1);
    DIFieldSet *door = page->GetFieldSet(0);
    // Keep goes off first, since the normal state can be chosen only then.
    door->GetKeep()->setChecked(false);
    door->GetNormalState()->setCurrentIndex(1);
    Type(door->GetPortNameEdit(), QStringLiteral("Front door"));
    QVERIFY(page->IsDirty());
    QSignalSpy status(page, &DIEdit::SigSetStatusWidget);
    page->Save();
    QTRY_COMPARE_WITH_TIMEOUT(int(Saves("DIParamSave").size()), 1, kWaitMs);
    // Input 1 is unchanged and left out. The record of input 0 carries all its settings, not only
    // the ones that differ.
    QCOMPARE(VTRYJson::Write(Saves("DIParamSave")[0]["DIData"], true),
             std::string(R"([{"idx":0,"keep":false,"name":"Front door","normal":1}])"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(status.last().at(1).toString(), QStringLiteral("Setting applied."), kWaitMs);
    // Turning keep on again hides the normal state; the reload shows the saved values.
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsDataLoaded(), kWaitMs);
    QCOMPARE(door->GetPortName(), QStringLiteral("Front door"));
    QCOMPARE(door->GetNormalState()->currentIndex(), 1);
}

// A server that answers at once: the next poll waits for the rest of the gap on the page's clock.
void tst_CamIoPortSim::pollGapOnTheClock()
{
    qint64 now = 1000;
    DIEdit *page = NewInputs(1, 2, true, true);
    // The clock is set before InitData, so the start of the first poll is already measured on it.
    page->SetClock([&now] { return now; });
    page->show();
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsPollPending(), kWaitMs);
    // 400 ms pass before the reply (the client's unknown states differ: it answers at once).
    now += 400;
    QTRY_VERIFY_WITH_TIMEOUT(page->GetGapTimer()->isActive(), kWaitMs);
    QCOMPARE(page->GetGapTimer()->interval(), DIEdit::kPollGapMs - 400);
    // Nothing was sent on the reply.
    QVERIFY(!page->IsPollPending());
    // The gap over (its time-out run here): the poll follows.
    page->GetGapTimer()->stop();
    const int polls = Calls("DIStsPolling");
    now += 600;
    page->SlotStartTrigStsPolling();
    QVERIFY(page->IsPollPending());
    QTRY_COMPARE_WITH_TIMEOUT(Calls("DIStsPolling"), polls + 1, kWaitMs);
    // This one is held (nothing differs): a reply after more than the gap lets the next go at once.
    Json::Value body;
    body["camId"] = 1;
    body["di"]["idx"] = 0;
    body["di"]["trigger"] = 1;
    // The clock moves on before the contact changes. The reply released by the change then arrives
    // with the gap long over, and the next poll goes out without the timer.
    now += 5000;
    Hook(body);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("DIStsPolling"), polls + 2, kWaitMs);
    QVERIFY(!page->GetGapTimer()->isActive());
}

// Hidden: no poll runs and a contact change is not asked for; shown again, a poll goes at once.
void tst_CamIoPortSim::pollPausesWhileHidden()
{
    DIEdit *page = NewInputs(1, 2, true, true);
    page->show();
    page->InitData();
    // The second poll already carries the right states, so the simulator holds it open. The page
    // is thus hidden while a poll is pending, which is the case to be tested.
    QTRY_VERIFY_WITH_TIMEOUT(page->IsPollPending() && Calls("DIStsPolling") >= 2, kWaitMs);
    page->hide();
    // Hiding gives up the open poll at once and remembers that one is due when the page is shown
    // again.
    QVERIFY(!page->IsPollPending());
    QVERIFY(page->IsPollWaitingForShow());
    const int polls = Calls("DIStsPolling");
    Json::Value body;
    body["camId"] = 1;
    body["di"]["idx"] = 0;
    body["di"]["trigger"] = 1;
    Hook(body);
    // A poll that must not happen cannot be waited for, so real time has to pass before the count
    // is compared.
    QTest::qWait(300);
    QCOMPARE(Calls("DIStsPolling"), polls);
    QCOMPARE(page->GetFieldSet(0)->GetTriggerState()->text(), QStringLiteral("Inactive"));
    page->show();
    QVERIFY(page->IsPollPending());
    // The poll sent on show carries the old state 0 while the contact is at 1, so it is answered
    // at once.
    QTRY_COMPARE_WITH_TIMEOUT(page->GetFieldSet(0)->GetTriggerState()->text(), QStringLiteral("Active"), kWaitMs);
    // Destroyed: what is pending goes with it.
    delete page;
    // Had a reply been left to the deleted page, its callback would have run by now.
    QVERIFY(WebApiIdle::Wait());
}

// A failed poll: every input reads "Unknown" and the retry waits 10 s.
void tst_CamIoPortSim::failedPollRetries()
{
    DIEdit *page = NewInputs(1, 2, true, true);
    page->show();
    // The failure is scripted before the load, so it hits the first poll.
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Camera.Event";
    script["match"]["method"] = "DIStsPolling";
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = 117;
    QVERIFY(m_sim.Script(script));
    page->InitData();
    QTRY_VERIFY_WITH_TIMEOUT(page->GetRetryTimer()->isActive(), kWaitMs);
    QCOMPARE(page->GetRetryTimer()->interval(), DIEdit::kRetryMs);
    QVERIFY(page->GetRetryTimer()->isSingleShot());
    QVERIFY(!page->IsPollPending());
    QCOMPARE(page->GetFieldSet(0)->GetTriggerState()->text(), QStringLiteral("Unknown"));
    QCOMPARE(page->GetFieldSet(1)->GetTriggerState()->text(), QStringLiteral("Unknown"));
    // The retry (its time-out run here) polls again and the states come back.
    page->GetRetryTimer()->stop();
    page->SlotStartTrigStsPolling();
    QTRY_COMPARE_WITH_TIMEOUT(page->GetFieldSet(0)->GetTriggerState()->text(), QStringLiteral("Inactive"), kWaitMs);
}

// ---- The Edit Camera window --------------------------------------------------------------------

// Camera 24 uses the first port of the host's module 21; switched off and saved, a new window
// shows it off, and the schedule's menus follow the switch.
void tst_CamIoPortSim::externalInputSavedAndReloaded()
{
    // Set before the window opens, because the tabs compared below include the page for the
    // external input.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
    QVERIFY(OpenWindow(24));
    BorvTabWidget *tabs = m_window->GetIoPortTabWidget();
    m_window->GetLeftTabWidget()->SwitchTab(tabs);
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    QCOMPARE(texts, (QStringList{"Digital Input", "Digital Output", "External Digital Input"}));
    IoPortExtDiEdit *page = m_window->GetIoPortExtDiEdit();
    // The page is built when it is first displayed, so the test switches to it and waits before
    // touching its widgets.
    tabs->setCurrentWidget(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->IsUiInited(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->GetModuleBox()->currentText(), QStringLiteral("Lobby IO"), kWaitMs);
    QVERIFY(page->GetEnableCheckBox()->isChecked());
    // "All Ports" together with mask 1 fits a module with a single input: its only entry is
    // checked, so all of them are.
    QCOMPARE(page->GetPortsButton()->GetCompleteText(), QStringLiteral("All Ports"));
    QCOMPARE(page->GetPortMenu()->Export(), 1);
    QVERIFY(!page->IsDirty());
    page->GetEnableCheckBox()->setChecked(false);
    QVERIFY(!page->GetModuleBox()->isEnabled());
    QVERIFY(page->IsDirty());
    QVERIFY(m_window->GetIoPortGroup()->IsDirty());
    m_window->GetIoPortGroup()->Save();
    QTRY_COMPARE_WITH_TIMEOUT(int(Saves("Camera.Save").size()), 1, kWaitMs);
    const Json::Value sent = Saves("Camera.Save")[0];
    QCOMPARE(JsonIn(sent, "id", 0), 24);
    // The default is true, so a missing field would fail as well. The module and its ports are
    // sent although the input is off, which keeps the choice for when it is switched on again.
    QCOMPARE(JsonIn(sent, "enableExtDI", true), false);
    QCOMPARE(JsonIn(sent, "extDIDev", 0), 21);
    QCOMPARE(JsonIn(sent, "extDIPorts", 0), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsSaving(), kWaitMs);
    QVERIFY(!page->IsDirty());
    delete m_window;
    QVERIFY(OpenWindow(24));
    // The page pointer has to be fetched anew: the old page was destroyed with the first window.
    page = m_window->GetIoPortExtDiEdit();
    m_window->GetLeftTabWidget()->SwitchTab(m_window->GetIoPortTabWidget());
    m_window->GetIoPortTabWidget()->setCurrentWidget(page);
    // The module list is filled after the page is built, so both are waited for before the current
    // text is read.
    QTRY_VERIFY_WITH_TIMEOUT(page->IsUiInited() && page->GetModuleBox()->count() > 0, kWaitMs);
    QVERIFY(!page->GetEnableCheckBox()->isChecked());
    QCOMPARE(page->GetModuleBox()->currentText(), QStringLiteral("Lobby IO"));
}

// Changes on the output page and the external page: a save with the external page on display
// sends only its request; the group stays dirty through the outputs; Revert reverts both.
void tst_CamIoPortSim::groupSavesThePageOnDisplay()
{
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
    QVERIFY(OpenWindow(24));
    BorvTabWidget *tabs = m_window->GetIoPortTabWidget();
    m_window->GetLeftTabWidget()->SwitchTab(tabs);
    DOEdit *outputs = m_window->GetDOEdit();
    tabs->setCurrentWidget(outputs);
    QTRY_VERIFY_WITH_TIMEOUT(outputs->IsDataLoaded(), kWaitMs);
    QCOMPARE(outputs->GetFieldSet(0)->GetPortName(), QStringLiteral("Floodlight"));
    // Set without the edit signal, and the page still counts as changed: it goes by the text in
    // the field, not by a mark left by typing.
    outputs->GetFieldSet(0)->GetPortNameEdit()->setText(QStringLiteral("Yard light"));
    IoPortExtDiEdit *external = m_window->GetIoPortExtDiEdit();
    tabs->setCurrentWidget(external);
    QTRY_VERIFY_WITH_TIMEOUT(external->IsUiInited() && external->GetModuleBox()->count() > 0, kWaitMs);
    // Mask 1 is the one already saved for this camera, so the change on this page comes from the
    // check box below.
    external->GetPortMenu()->Import(1);
    external->GetEnableCheckBox()->setChecked(false);
    QVERIFY(outputs->IsDirty() && external->IsDirty());
    m_window->GetIoPortGroup()->Save();
    QTRY_COMPARE_WITH_TIMEOUT(int(Saves("Camera.Save").size()), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!external->IsSaving(), kWaitMs);
    // The output page's change is not sent, as its tab is not on display.
    QCOMPARE(int(Saves("SaveMulti").size()), 0);
    QVERIFY(!external->IsDirty());
    QVERIFY(m_window->GetIoPortGroup()->IsDirty());
    // The saved value is now off, so switching it on again is a fresh change for Revert to undo.
    external->GetEnableCheckBox()->setChecked(true);
    m_window->GetIoPortGroup()->Revert();
    QVERIFY(!m_window->GetIoPortGroup()->IsDirty());
    QCOMPARE(outputs->GetFieldSet(0)->GetPortName(), QStringLiteral("Floodlight"));
    // Revert goes back to the last saved value, off, and not to the value the window opened with.
    QVERIFY(!external->GetEnableCheckBox()->isChecked());
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_CamIoPortSim)
#include "tst_CamIoPortSim.moc"
