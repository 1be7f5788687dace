// The Edit Camera window's saving: the save parameters of every page (tables of page states),
// the requests one Save sends per dirty page and their order, the refusals (invalid input on a
// tab not shown, nothing changed), the reload that makes the saved values the baseline, close
// with unsaved changes and the window's group answers, against the simulator's request log; the
// constant bit rate each use takes from the rule engine's answer, and the journal kept free of
// the camera password and a cloud camera's client secret; the model's options the saved video
// fields offer, the field-of-view, audio and stream-profile questions with what each answer
// sends, and a recording server's camera saved through a central-management host.

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/camera/batch/CamRecordEditPage.h"
#include "apps/camera/batch/CamScheduleEditPage.h"
#include "apps/camera/batch/CamVideoEditPage.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CamIntercomCap.h"
#include "apps/camera/capability/CamRuleAction.h"
#include "apps/camera/capability/OnvifCapInfo.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/capability/UserDefinedCapInfo.h"
#include "apps/camera/command/AbstractCamEditCmd.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/detection/EventDetectionMotion.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/editor/BasicTabGroup.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/QuickCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "apps/camera/loader/SaveParamLoader.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/CamEditorTabs.h"
#include "apps/testsupport/FakeCameraSelector.h"
#include "desktop/WindowMgr.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "player/camera/ShareFolderInfo.h"
#include "store/BorvSessionData.h"
#include "store/CMSInfo.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvGroupedLeftTabWidget.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/BorvWizard.h"
#include "widget/window/BorvWizardPage.h"

namespace tst_CamEditorSaveSim_ {

// The upper bound, in milliseconds, for the waits on the simulator. A wait ends as soon as its
// condition holds, so the 20 seconds are spent when something goes wrong and cost a passing run
// nothing.
const int kSaveWaitMs = 20000;
const int kIntercomCamId = 26;  // a Korvix KX-IC1

// With an empty indentation the writer puts the whole value on one line without spaces, so a test
// can compare JSON as plain text. The text keeps the JSON type: a string keeps its quotes, so "2"
// as text and 2 as a number compare as different. Object members come out sorted by name, which
// lets a test spell out a whole object such as {"camId":7,"crvId":3}.
QString Compact(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return QString::fromStdString(Json::writeString(builder, value));
}

// The member as compact JSON text; "absent" when the loader did not write it.
QString MemberText(const Json::Value &object, const char *name)
{
    // The membership test comes first because reading a missing member gives a null value, whose
    // text would be "null". A member written as null and a member not written would then look the
    // same to the tables that expect "absent".
    return object.isMember(name) ? Compact(object[name]) : QStringLiteral("absent");
}

QString StatusText(FullCameraEdit *editor)
{
    return editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

// The name of the pre-recording time field, beside which a refused save shows its reason.
QString PreRecordName()
{
    return StrTable::LoadStr(StrTable::recording_prerecording_time_before_event);
}

// Whether the left tabs show the page that holds `widget` (a tab's own sub-tabs are made in a page
// of their own when first needed).
bool ShowsPageOf(BorvLeftTabWidget *tabs, QWidget *widget)
{
    // The equality test stands beside isAncestorOf because Qt does not count a widget as its own
    // ancestor. A null page or a null widget gives false, so a caller can pass the result of a
    // getter straight in.
    QWidget *page = tabs->GetCurrentPage();
    return page && widget && (page == widget || page->isAncestorOf(widget));
}

// Builds one stream's profile as the video page records it. The four rates sit in four fields, and
// the callers give them different numbers (the list is fixed at 3072), so the number that arrives
// in the save parameters tells which field the loader read. With range 1000, maximum 2000 and
// average 500, a sent 3072 can have come from the list alone.
QVariantHash Profile(const QString &reso, const QString &ctrl, const QString &cbrRange, const QString &max,
                     const QString &avg)
{
    QVariantHash p;
    p["stmReso"] = reso;
    p["stmFps"] = "25";
    p["stmBitCtrl"] = ctrl;
    p["stmCbrRange"] = cbrRange;
    p["stmCbrList"] = "3072";
    p["stmMaxBitrate"] = max;
    p["stmVbr"] = "3";
    p["stmAvgBitrate"] = avg;
    return p;
}

}  // namespace tst_CamEditorSaveSim_

using namespace tst_CamEditorSaveSim_;

Q_DECLARE_METATYPE(QVariantHash)

class tst_CamEditorSaveSim : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots in the order they are declared, with initTestCase before and
    // cleanupTestCase after them. A slot whose name ends in _data fills the table for the test of
    // the same name, which then runs once per row. The members below live on between rows and
    // tests, so a test that counts requests begins with StartSim to get an empty log.
    void initTestCase();
    void cleanupTestCase();

    // ---- The save parameters ----
    void deviceMembers_data();
    void deviceMembers();
    void videoMembers_data();
    void videoMembers();
    void pageMembers_data();
    void pageMembers();
    void intercomTabSaved_data();
    void intercomTabSaved();
    void lvFromCamAfterSuccessOnly_data();
    void lvFromCamAfterSuccessOnly();
    void saveReplyAfterCloseDropped();
    void recordFolderAfterDevice_data();
    void recordFolderAfterDevice();
    void profileList();
    void choiceCodeOutlivesLanguage();
    void nullTargetWritesNothing();

    // ---- The window against the simulator ----
    void groupAnswers();
    void saveAllStoresAndReloads();
    void independentPagesInOrder_data();
    void independentPagesInOrder();
    void nothingChangedSendsNothing();
    void groupSaveWithNothingToSendEnds();
    void lockedPageOnHiddenTabRefuses();
    void pagesNotBuiltSaveAsBuilt();
    void pageNotBuiltValidatedWhenAsked();
    void failedSaveKeepsEdits();
    void closeAsksWhenDirty();
    void refusedSaveElsewhereThenCloseAsks();
    void hideReturnsToFirstPages();
    void shownTextsRetranslatedKeepCodes();

    void streamAllocNumber_data();
    void streamAllocNumber();
    void videoFormatChangeAsksAndReverts();

    // ---- The batch-add wizard's editor pages, driven by a test wizard ----
    void batchPagesChain_data();
    void batchPagesChain();
    void batchVideoPageRefillsOncePerSelection_data();
    void batchVideoPageRefillsOncePerSelection();
    void batchRecordPageRefusesInvalidInput();

    // ---- The add wizard's quick editor, driven by a test wizard ----
    void quickEditorIndexRouting_data();
    void quickEditorIndexRouting();
    void quickEditorVisibilityOnDevicePageOnly();
    void quickBatches_data();
    void quickBatches();
    void quickOnceFlags_data();
    void quickOnceFlags();
    void quickChoiceClearsRenewCap_data();
    void quickChoiceClearsRenewCap();
    void quickUserDefinedTestRunsItsOwnBatch();
    void quickAudioType_data();
    void quickAudioType();
    void quickCapRefresh_data();
    void quickCapRefresh();
    void quickLateAnswerOfAnotherSourceIgnored();
    void quickWizardLeavesOnSuccessOnly_data();
    void quickWizardLeavesOnSuccessOnly();
    void quickDevicePageGoesWithTheEditor();

    // ---- The save's bit-rate source and the journal ----
    void constantRateSourceFollowsEngine_data();
    void constantRateSourceFollowsEngine();
    void journalKeepsSecretsOut_data();
    void journalKeepsSecretsOut();

    // ---- The rule engine's options and questions; central management ----
    void savedVideoFieldsOfferModelOptions_data();
    void savedVideoFieldsOfferModelOptions();
    void fovQuestionAnswers_data();
    void fovQuestionAnswers();
    void audioChoiceSent_data();
    void audioChoiceSent();
    void streamProfileQuestionAnswers_data();
    void streamProfileQuestionAnswers();
    void recordingServerCameraSavedThroughHost();

private:
    // Starts the simulator and the client's singletons on the first call; on later calls it puts
    // both back to a freshly signed-in state. False means that the simulator did not start, did
    // not reset, or that the sign-in failed.
    bool StartSim();
    bool Open(int camId, int crvId = 0);
    Json::Value Requests();
    int GetInfoCount();
    // The intercom camera's window on its Intercom tab, its patterns listed (the page's baseline).
    BorvLineEdit *OpenIntercomTab();
    // Finds a field of the open window as a combo box, or null when the window has no such field
    // or it is of another kind. A field that exists once per stream needs the stream number as its
    // option, for instance {2} for stream 2's resolution.
    BorvComboBox *Box(CAMERA_EDITOR_IDX index, const QList<QVariant> &options = {});
    // Save pressed: true when the save succeeded and the reload after it ended.
    bool SaveAndReload();
    // A camera record read by the client itself, answered: what the client had sent before has
    // reached the simulator, and what its event loop had pending has run. Adds one "GetInfo".
    bool LaterRoundTrip();
    // The window opened on the camera, no tab shown but its first: the pages of the other tabs
    // are not built. True once loaded.
    bool OpenOnFirstPage(int camId);
    // The name changed on the device page and saved: the CamSaveAll parameters (null when the
    // save failed or sent another number of requests).
    Json::Value SaveRenamed();

    // One simulator process of requests, cameras and armed failures serves the whole run. What one
    // test stores or arms is undone by the Reset in StartSim, not by the end of the test.
    SimServer m_sim;
    // Set once the simulator and the first singletons exist. It keeps StartSim from creating them
    // twice, and cleanupTestCase from freeing what a failed start never made.
    bool m_simStarted = false;
    FakeMainDialog *m_dialog = nullptr;
    // The window deletes itself after a confirmed close, so the pointer has to turn null by
    // itself. Tests wait for exactly that to see that the window has gone, and the next "delete
    // m_editor" is then a harmless delete of null.
    QPointer<FullCameraEdit> m_editor;
};

// A failed check here makes QtTest skip the tests of the class, so a simulator that does not start
// is reported once with its own error text and not as a failure of each test.
void tst_CamEditorSaveSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
}

// Takes things down in the reverse order of StartSim: the editor window first, then the notifier,
// the window manager, the masks, the main dialog, the web API manager, and the simulator last. An
// object that may still send a request or reach a singleton while it is destroyed therefore finds
// it alive.
void tst_CamEditorSaveSim::cleanupTestCase()
{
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

bool tst_CamEditorSaveSim::StartSim()
{
    // The first call creates things in the order of their needs: a running simulator, the web API
    // manager, the stores, then the main dialog and the managers that work with it. Later calls
    // skip this block and share those objects, which is why no test may free them.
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
    // The window of the test before goes away before the stores are emptied, so it does not live
    // through a reset of the data it shows.
    delete m_editor;
    GlobalStore::Reset();
    // The sign-in runs after a successful reset, because && stops at the first failure. The reset
    // also brings back the cameras as they were: the intercom test finds access duration 12 again
    // in its second row, although the first row stored 30.
    return m_sim.Reset() && SimSignIn::SignInWithStores(m_sim);
}

// Opens a fresh window on a camera and brings it to the state most save tests start from: loaded,
// unmasked, each offered tab built, and nothing dirty. A crvId other than 0 names the recording
// server that owns the camera. False means that a step timed out or that the filled window already
// counts as changed, which would make a later "nothing sent" or "one request" check meaningless.
bool tst_CamEditorSaveSim::Open(int camId, int crvId)
{
    delete m_editor;
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    // The spy is attached before Refresh is called, since a signal sent during that call would
    // otherwise be missed. For the same reason the code below looks at the spy first and waits
    // second: QSignalSpy::wait sees only signals that arrive while it waits, and would run into
    // its timeout for one that came earlier.
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->InitUi();
    m_editor->SetCamId(camId);
    m_editor->SetCrvId(crvId);
    m_editor->Refresh();
    m_editor->resize(1040, 700);
    m_editor->show();
    if (refreshed.isEmpty() && !refreshed.wait(kSaveWaitMs))
        return false;
    if (!QTest::qWaitFor([this] { return !m_editor->IsRefreshing() && !m_editor->IsMasking(); }, kSaveWaitMs))
        return false;
    // Every offered tab shown once, as a user looks through them (each builds its pages); a save
    // reads every page.
    CamEditorTabs::ShowEveryTab(m_editor);
    // Showing the tabs builds pages that can start loads of their own, so the window has to come
    // to rest a second time before its dirty state says anything.
    if (!QTest::qWaitFor([this] { return !m_editor->IsRefreshing() && !m_editor->IsMasking(); }, kSaveWaitMs))
        return false;
    // The last check turns a page that changes itself while it is filled into a failed Open, close
    // to its cause, and not into an unexpected request later in the test.
    return !m_editor->GetBasicTabGroup()->IsDirty();
}

// Returns a copy of the simulator's list of camera save requests, oldest first. Callers keep it in
// a local variable before they take references to its entries, because such a reference is valid
// only as long as that copy lives.
Json::Value tst_CamEditorSaveSim::Requests()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/camsaveall/state"))["data"]["requests"];
}

// Counts how often a camera record was read since the simulator's reset. Tests note the number
// before a save: a larger number afterwards proves that the window reloaded, an equal one that it
// did not.
int tst_CamEditorSaveSim::GetInfoCount()
{
    return static_cast<int>(m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"))["data"]["getinfo"].size());
}

BorvComboBox *tst_CamEditorSaveSim::Box(CAMERA_EDITOR_IDX index, const QList<QVariant> &options)
{
    return qobject_cast<BorvComboBox *>(m_editor->GetEditor(index, options));
}

bool tst_CamEditorSaveSim::SaveAndReload()
{
    // The spy and the count of loads are both taken before the click. The reload follows the save
    // by itself, so a count taken after SigSaved could already include it, and the wait below
    // would then look for a second reload that never comes.
    QSignalSpy saved(m_editor->GetBasicTabGroup(), &BasicTabGroup::SigSaved);
    const int loadsBefore = GetInfoCount();
    m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    // The first argument of SigSaved is the outcome. A refused save returns false here at once,
    // without waiting for a reload that does not follow a failure.
    if (!QTest::qWaitFor([&saved] { return !saved.isEmpty(); }, kSaveWaitMs) || !saved.at(0).at(0).toBool())
        return false;
    return QTest::qWaitFor(
        [this, loadsBefore] {
            // The larger count is needed beside the two state checks. Right after SigSaved the
            // window may not have begun its reload yet, and "not refreshing, not masking" alone
            // would hold at that moment too.
            return GetInfoCount() > loadsBefore && !m_editor->IsRefreshing() && !m_editor->IsMasking();
        },
        kSaveWaitMs);
}

bool tst_CamEditorSaveSim::LaterRoundTrip()
{
    // Checks that something was not sent use this. An empty request log says little right after an
    // action, but once a later request has made its way to the simulator and back, an earlier one
    // would be in the log. Camera 22 stands for any stored camera here; its record is read and
    // nothing is changed.
    CamInfo probe;
    probe.SetCamId(22);
    QSignalSpy done(&probe, &CamInfo::SigCamInfoRefresh);
    probe.Refresh(true);
    return done.wait(kSaveWaitMs) && done.at(0).at(0).toBool();
}

// Does what Open does up to the first load, but leaves out CamEditorTabs::ShowEveryTab. Tests of
// pages that are built on demand have to use this one, as after Open there is no unbuilt page
// left.
bool tst_CamEditorSaveSim::OpenOnFirstPage(int camId)
{
    delete m_editor;
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    m_editor->InitUi();
    m_editor->SetCamId(camId);
    m_editor->SetCrvId(0);
    m_editor->Refresh();
    m_editor->resize(1040, 700);
    m_editor->show();
    return QTest::qWaitFor([this] { return !m_editor->IsRefreshing() && !m_editor->IsMasking(); }, kSaveWaitMs);
}

// Changes one field and returns what was sent, so that two windows can be compared by their
// requests. A missing field, a failed save and a number of requests other than one all give null,
// which callers tell from a real answer with isObject().
Json::Value tst_CamEditorSaveSim::SaveRenamed()
{
    auto *name = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_NAME, {}));
    if (!name)
        return Json::Value();
    name->setText(QStringLiteral("Dock gate north"));
    if (!SaveAndReload())
        return Json::Value();
    const Json::Value requests = Requests();
    return requests.size() == 1 ? requests[0u]["params"] : Json::Value();
}

// ---- The save parameters -----------------------------------------------------------------------

void tst_CamEditorSaveSim::deviceMembers_data()
{
    QTest::addColumn<QVariantHash>("state");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");
    QVariantHash cloud{{"vendor", "Netatmo"}, {"ip", "10.0.0.9"}, {"port", "80"},
                       {"camClientId", "client"}, {"camClientSecret", "secret"}};
    QTest::newRow("cloud camera host") << cloud << "ip" << "\"client,secret\"";
    QTest::newRow("cloud camera port") << cloud << "port" << "\"443\"";
    QVariantHash lower = cloud;
    lower["vendor"] = "netatmo";
    QTest::newRow("other spelling is a plain vendor") << lower << "ip" << "\"10.0.0.9\"";
    QTest::newRow("empty address") << QVariantHash{{"vendor", "AXIS"}} << "ip" << "\"127.0.0.1\"";
    // The port is sent as text whether the state holds it as text or as a number; the quotes in
    // the expected value check that.
    QTest::newRow("port held as a number") << QVariantHash{{"port", 554}} << "port" << "\"554\"";
    QVariantHash device{{"vendor", "AXIS"}, {"model", "M3045"}};
    QTest::newRow("device without firmware") << device << "device" << "\"AXIS M3045\"";
    device["firmware"] = "5.1";
    QTest::newRow("device with firmware") << device << "device" << "\"AXIS M3045|5.1\"";
    QVariantHash user{{"vendor", "User"}, {"streamingType", 1}, {"userDefinePath", "10.0.0.5:554/live/ch%201?u=a&b=2"}};
    QTest::newRow("user stream path: from the path on") << user << "userDefinePath" << "\"/live/ch 1?u=a&b=2\"";
    user["streamingType"] = 3;
    QTest::newRow("user file path unchanged") << user << "userDefinePath" << "\"10.0.0.5:554/live/ch%201?u=a&b=2\"";
    QTest::newRow("empty path is the default text")
        << QVariantHash{{"vendor", "AXIS"}} << "userDefinePath"
        << QStringLiteral("\"%1\"").arg(StrTable::LoadStr(StrTable::camera_camera_default_path));
    // MapMountType turns the code into the text of the current language, and the loader has to
    // find its way back to the code, sent as the text "2". The row after it gives a text that the
    // map does not know together with code 1: the code must win, or a page filled in another
    // language would lose the choice.
    QTest::newRow("mount type from its text")
        << QVariantHash{{"mountType", CamCapUtils::MapMountType(2)}} << "mountType" << "\"2\"";
    QTest::newRow("mount type code before the text")
        << QVariantHash{{"mountType", QStringLiteral("Deckenmontage")}, {"mountTypeCode", 1}} << "mountType" << "\"1\"";
    QTest::newRow("empty state: no TV standard") << QVariantHash() << "tvStandard" << "0";
    QTest::newRow("PAL") << QVariantHash{{"tvStandard", "PAL"}} << "tvStandard" << "2";
    QTest::newRow("name is the default folder") << QVariantHash{{"name", "Gate"}} << "recordFolder" << "\"Gate\"";
    QTest::newRow("no video format outside adding") << QVariantHash{{"videoType", "H.264"}} << "videoType" << "absent";
}

void tst_CamEditorSaveSim::deviceMembers()
{
    // The loader gets no editor window, so these rows depend on the page state alone and need
    // neither a window nor the simulator. Comparing the compact text checks value and JSON type
    // together.
    QFETCH(QVariantHash, state);
    QFETCH(QString, member);
    QFETCH(QString, expected);
    Json::Value out(Json::objectValue);
    SaveParamLoader loader(&out, nullptr);
    loader.LoadDeviceState(&out, state);
    QCOMPARE(MemberText(out, member.toLatin1().constData()), expected);
}

void tst_CamEditorSaveSim::videoMembers_data()
{
    QTest::addColumn<int>("streamCount");
    QTest::addColumn<QVariantHash>("state");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");
    // Each of the six streams gets numbers made from its own index: stream i has resolution i*100
    // by i*100, range i*1000, maximum i*2000 and average i*500. A result can so be traced to its
    // stream and field. Live view on "Stream 2" must give 200x200 and a constant rate of 2000,
    // while a mix-up with stream 3 would give 300x300 and 3000.
    QVariantList six;
    for (int i = 1; i <= 6; ++i)
        six << QVariant(Profile(QStringLiteral("%1x%1").arg(i * 100), CamCapUtils::MapBitrateCtrl(2),
                                QString::number(i * 1000), QString::number(i * 2000), QString::number(i * 500)));
    QVariantHash base{{"videoType", "H.264"},     {"audioType", "AAC"},           {"recStreamNo", "Stream 1"},
                      {"liveStreamNo", "Stream 2"}, {"mobileStreamNo", "Stream 3"}, {"stmProfileList", six}};
    QTest::newRow("stream numbers") << 3 << base << "uiStmNoList" << "\"1,2,3\"";
    // Without a stream count the stream numbers are sent as 0, but the list of chosen numbers and
    // the profile values are still written. The next two rows pin that down, because leaving them
    // out together with the numbers would look just as reasonable.
    QTest::newRow("no streams: numbers 0") << 0 << base << "liveStreamNo" << "0";
    QTest::newRow("no streams: list kept") << 0 << base << "uiStmNoList" << "\"1,2,3\"";
    QTest::newRow("no streams: profiles still written") << 0 << base << "liveResolution" << "\"200x200\"";
    QTest::newRow("constant rate from the range") << 3 << base << "liveCbrBitrate" << "2000";
    QTest::newRow("audio on") << 3 << base << "isEnableAudio" << "true";
    QVariantHash noAudio = base;
    // Audio counts as off when the format text is the "disabled" text in square brackets, as the
    // format field shows it. The text comes from the string table, so the row holds in any
    // language the test runs in.
    noAudio["audioType"] = QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::camera_audio_disable));
    QTest::newRow("audio off") << 3 << noAudio << "isEnableAudio" << "false";
    // Live view names stream 3 but the list ends after two profiles. The loader must leave the
    // live members out and not read past the end of the list, while recording on stream 1 still
    // gets its values.
    QVariantHash shortList = base;
    shortList["liveStreamNo"] = "Stream 3";
    shortList["stmProfileList"] = QVariantList{six.at(0), six.at(1)};
    QTest::newRow("short list: no live members") << 3 << shortList << "liveResolution" << "absent";
    QTest::newRow("short list: recording members") << 3 << shortList << "resolution" << "\"100x100\"";
    // A smart format changes the rules for stream 1 alone. There the bit-rate control is sent as
    // 4, the profile's own control (2) moves to recSmartBitrateCtrl, and the rate is the maximum
    // 2000 in place of the range 1000. Stream 2 of the same camera keeps control 2 and sends 0 as
    // its smart control.
    QVariantHash smart = base;
    smart["videoType"] = "H.265+";
    QTest::newRow("smart stream 1: control 4") << 3 << smart << "recBitrateCtrl" << "4";
    QTest::newRow("smart stream 1: its own control") << 3 << smart << "recSmartBitrateCtrl" << "2";
    QTest::newRow("smart stream 1: the maximum rate") << 3 << smart << "recCbrBitrate" << "2000";
    QTest::newRow("smart, stream 2: plain rules") << 3 << smart << "liveBitrateCtrl" << "2";
    QTest::newRow("smart, stream 2: no smart control") << 3 << smart << "liveSmartBitrateCtrl" << "0";
    QVariantHash bad = base;
    QVariantList broken = six;
    QVariantHash first = broken.at(0).toHash();
    // toHash returns a copy, so the changed profile has to be put back into the list. The base
    // rows keep their own list, since Qt's containers are copied as soon as one of them is written
    // to.
    first["stmAvgBitrate"] = "fast";
    broken[0] = first;
    bad["stmProfileList"] = broken;
    QTest::newRow("rate that is no number") << 3 << bad << "recAvgBitrate" << "0";
}

void tst_CamEditorSaveSim::videoMembers()
{
    QFETCH(int, streamCount);
    QFETCH(QVariantHash, state);
    QFETCH(QString, member);
    QFETCH(QString, expected);
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_EDIT);
    // The loader reads the stream count from the window's capability data and the bit-rate source
    // from its camera selector, so both are set before it runs. The window is neither filled nor
    // shown: the page state comes from the row.
    editor.GetCapInfo()->GetCamDeviceCap()->streamCnt = streamCount;
    auto *selector = new FakeCameraSelector(&editor);
    editor.SetDpCameraSelector(selector);
    Json::Value out(Json::objectValue);
    SaveParamLoader(&out, &editor).LoadVideoState(&out, state);
    QCOMPARE(MemberText(out, member.toLatin1().constData()), expected);
}

void tst_CamEditorSaveSim::pageMembers_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariantHash>("state");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");
    // Whether the codec members are written depends on the state holding them at all. The row
    // after the first has a transport protocol alone and expects dynamicGop to be absent, so a
    // page without the codec fields does not overwrite stored values with defaults.
    QVariantHash codec{{"applyCodecOptimization", false}, {"codecOptimization", "2"}, {"rtspProtocol", "TCP"}};
    QTest::newRow("codec members present") << "devAdv" << codec << "codecOptimization" << "\"2\"";
    QTest::newRow("codec members absent") << "devAdv" << QVariantHash{{"rtspProtocol", "TCP"}} << "dynamicGop"
                                          << "absent";
    QTest::newRow("transport") << "devAdv" << codec << "rtspProtocol" << "2";
    QTest::newRow("third stream always off") << "devAdv" << codec << "blThirdStreamProfile" << "false";
    // With multicast switched off the loader clears the stored values: the group is sent as empty
    // text and the port as the number 0. Switched on, the port goes out as the text typed on the
    // page, "5002". The two cases differ in JSON type as well as in value, and the rows fix both.
    QVariantHash multicast{{"multicastEnable", true}, {"enableMulticast", false}, {"multicastGrpAddr", "239.1.1.1"},
                           {"multicastVideoPort", "5000"}, {"multicastAudioPort", "5002"}};
    QTest::newRow("multicast off: no group") << "lvAdv" << multicast << "multicastGrpAddr" << "\"\"";
    QTest::newRow("multicast off: port 0") << "lvAdv" << multicast << "multicastVideoPort" << "0";
    multicast["enableMulticast"] = true;
    QTest::newRow("multicast on: port text") << "lvAdv" << multicast << "multicastAudioPort" << "\"5002\"";
    // The page records "disable" while the server is sent "enable", so the loader has to turn the
    // value round: true on the page is false in the request.
    QTest::newRow("dynamic live view negated") << "liveview" << QVariantHash{{"disableAdvLive", true}}
                                               << "enableAdvLive" << "false";
    QTest::newRow("retrieval code kept") << "retrieve" << QVariantHash{{"edgeStgRetrieve", 3}} << "edgeStgRetrieve"
                                         << "3";
    QTest::newRow("retrieval text mapped")
        << "retrieve" << QVariantHash{{"edgeStgRetrieve", StrTable::LoadStr(StrTable::edge_storage_retrieve_on_sch)}}
        << "edgeStgRetrieve" << "1";
    // The types differ from page to page. The sound id stays a number, the access duration 12 is
    // sent as the text "12", and the schedule's "5" goes the other way, from text to a number.
    // Each row states the type as well as the value.
    QTest::newRow("intercom sound id") << "intercom" << QVariantHash{{"callingNotifyAudioPatternId", 7}}
                                       << "CallingNotifyAdoSrcId" << "7";
    QTest::newRow("intercom access text") << "intercom" << QVariantHash{{"acsDuration", 12}} << "acsDuration"
                                          << "\"12\"";
    QTest::newRow("schedule detection") << "schedule" << QVariantHash{{"custom2Detect", "5"}} << "custom2Detect"
                                        << "5";
    QTest::newRow("external inputs") << "extDi" << QVariantHash{{"enableExtDI", true}} << "enableExtDI" << "true";
    QTest::newRow("record keep days as text") << "record" << QVariantHash{{"recordingKeepDays", 14}}
                                              << "recordingKeepDays" << "\"14\"";
}

void tst_CamEditorSaveSim::pageMembers()
{
    QFETCH(QString, page);
    QFETCH(QVariantHash, state);
    QFETCH(QString, member);
    QFETCH(QString, expected);
    Json::Value out(Json::objectValue);
    // The page name in the row picks the load function. A new page needs its own branch here: with
    // a name that no branch knows, nothing is written and any member reads as "absent".
    SaveParamLoader loader(&out, nullptr);
    if (page == "devAdv")
        SaveParamLoader::LoadDevAdvState(&out, state);
    else if (page == "lvAdv")
        SaveParamLoader::LoadLiveviewAdvanceState(&out, state);
    else if (page == "liveview")
        loader.LoadLiveviewState(&out, state);
    else if (page == "retrieve")
        SaveParamLoader::LoadEdgeRetrieveState(&out, state);
    else if (page == "intercom")
        SaveParamLoader::LoadIntercomState(&out, state);
    else if (page == "schedule")
        SaveParamLoader::LoadScheduleState(&out, state);
    else if (page == "extDi")
        SaveParamLoader::LoadIOPortExtDiState(&out, state);
    else if (page == "record")
        SaveParamLoader::LoadRecordState(&out, state);
    QCOMPARE(MemberText(out, member.toLatin1().constData()), expected);
}

// ---- The Intercom tab and the live view source against the simulator ------------------------

BorvLineEdit *tst_CamEditorSaveSim::OpenIntercomTab()
{
    // Returns the access duration field ready for typing, or null when a step failed. The wait for
    // the pattern list matters to the callers: a text typed before the list arrives would be taken
    // into the page's new baseline, the page would count as unchanged, and the following Save
    // would send nothing.
    if (!Open(kIntercomCamId))
        return nullptr;
    IntercomEdit *page = m_editor->GetIntercomEdit();
    m_editor->GetLeftTabWidget()->SwitchTab(page);
    if (m_editor->GetLeftTabWidget()->GetCurrentPage() != page)
        return nullptr;
    // The pattern list arrives after the fill and takes the page's baseline again.
    if (!QTest::qWaitFor([page] { return !page->GetPatterns().isEmpty(); }, kSaveWaitMs))
        return nullptr;
    return qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_ACCESS_DURATION, {}));
}

void tst_CamEditorSaveSim::intercomTabSaved_data()
{
    QTest::addColumn<int>("failCode");  // 0: the simulator stores the save
    QTest::newRow("stored, shown by the reload and a reopened window") << 0;
    QTest::newRow("refused: the tab stays dirty, the server's text shown") << 105;
}

void tst_CamEditorSaveSim::intercomTabSaved()
{
    QFETCH(int, failCode);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    // The failure is armed before the window opens, so that it is in place by the time the save is
    // sent. It names the method the intercom page's save is known by in the simulator, and leaves
    // loads alone.
    if (failCode) {
        Json::Value fail;
        fail["fail"] = "SaveIntercom";
        fail["code"] = failCode;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camsaveall"), fail)["success"].asBool());
    }
    BorvLineEdit *access = OpenIntercomTab();
    QVERIFY(access);
    QCOMPARE(access->text(), QStringLiteral("12"));
    access->setText(QStringLiteral("30"));
    BasicTabGroup *group = m_editor->GetBasicTabGroup();
    // Both halves matter. The intercom page is dirty and the basic pages are not, which is why a
    // single request with the intercom members is expected below and no CamSaveAll.
    QVERIFY(m_editor->GetIntercomEdit()->IsDirty());
    QVERIFY(!group->IsBasicPageDirty());
    QSignalSpy saved(group, &BasicTabGroup::SigSaved);
    QSignalSpy status(group, &BasicTabGroup::SigSetStatusWidget);
    QSignalSpy listReload(m_editor.data(), &FullCameraEdit::SigSave);
    DropMsgBoxes();
    // Taken after the window has settled and before the click, so a later difference belongs to
    // this save.
    const int loadsBefore = GetInfoCount();
    m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kSaveWaitMs);

    // One "Save" v9 with the intercom members alone, nothing encrypted.
    const Json::Value requests = Requests();
    // The unsigned literal is needed because Json::Value::size() returns an unsigned number and
    // QCOMPARE takes two values of one type.
    QCOMPARE(requests.size(), 1u);
    const Json::Value &call = requests[0];
    QCOMPARE(QString::fromStdString(call["method"].asString()), QStringLiteral("Save"));
    QCOMPARE(call["version"].asInt(), 9);
    QCOMPARE(Compact(call["encrypted"]), QStringLiteral("[]"));
    const Json::Value &params = call["params"];
    QCOMPARE(params["id"].asInt(), kIntercomCamId);
    QCOMPARE(QString::fromStdString(params["acsDuration"].asString()), QStringLiteral("30"));
    // The door lock and doorbell values were not touched, yet they travel with the changed
    // duration: the page sends its whole state. The missing "name" below shows that no member of
    // the device page came along.
    QCOMPARE(params["doorLock"].asInt(), 1);
    QCOMPARE(params["doorbell"].asInt(), 2);
    QVERIFY(!params.isMember("name"));

    if (failCode) {
        // The expected message is made by passing the same error code through the client's own
        // error function. The test so holds in any language and follows a change of the wording.
        Json::Value reply;
        reply["success"] = false;
        reply["error"]["code"] = failCode;
        const QString text = GetErrorMsg(reply);
        QVERIFY(!text.isEmpty());
        QCOMPARE(saved.at(0).at(0).toBool(), false);
        QCOMPARE(saved.at(0).at(1).toString(), text);
        const QList<BorvMsgWidget *> boxes = MsgBoxes();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first()->GetMsgLabel()->text().contains(text));
        // After a refusal the edit has to survive. The window sends no reload signal, takes off
        // its mask, keeps 30 in the field and stays dirty, and the count of loads is unchanged; a
        // reload would have replaced the typed value with the stored one.
        QCOMPARE(listReload.count(), 0);
        QVERIFY(!m_editor->IsMasking());
        QCOMPARE(access->text(), QStringLiteral("30"));
        QVERIFY(m_editor->GetIntercomEdit()->IsDirty());
        QVERIFY(group->IsDirty());
        QCOMPARE(GetInfoCount(), loadsBefore);
        DropMsgBoxes();
        return;
    }
    QVERIFY2(saved.at(0).at(0).toBool(), qPrintable(saved.at(0).at(1).toString()));
    QVERIFY(!status.isEmpty());
    QCOMPARE(status.last().at(0).toInt(), 1);
    QCOMPARE(status.last().at(1).toString(), StrTable::LoadStr(StrTable::vtry_common_setting_applied));
    QCOMPARE(listReload.count(), 1);
    QVERIFY(MsgBoxes().isEmpty());
    // The window's reload reads the stored record: the saved value is the page's baseline.
    QTRY_VERIFY_WITH_TIMEOUT(GetInfoCount() > loadsBefore && !m_editor->IsRefreshing(), kSaveWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsMasking(), kSaveWaitMs);
    QCOMPARE(StatusText(m_editor), StrTable::LoadStr(StrTable::vtry_common_setting_applied));
    // The field is asked for again after the reload, so the check reads what the window offers now
    // and does not rest on the pointer from before.
    access = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_ACCESS_DURATION, {}));
    QVERIFY(access);
    QCOMPARE(access->text(), QStringLiteral("30"));
    QVERIFY(!m_editor->GetIntercomEdit()->IsDirty());
    QVERIFY(!group->IsDirty());
    // A window opened afresh shows it too.
    access = OpenIntercomTab();
    QVERIFY(access);
    QCOMPARE(access->text(), QStringLiteral("30"));
    QVERIFY(!m_editor->GetIntercomEdit()->IsDirty());
}

// The session remembers that a live view source was handed to the recording server only once the
// server took the save: a refused save leaves it as it was.
void tst_CamEditorSaveSim::lvFromCamAfterSuccessOnly_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("saved: remembered") << false;
    QTest::newRow("refused: not remembered") << true;
}

void tst_CamEditorSaveSim::lvFromCamAfterSuccessOnly()
{
    QFETCH(bool, refused);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    if (refused) {
        // The armed failure serves one request. The second save further down is accepted although
        // nothing is sent to the simulator in between, and the test depends on that to show a
        // refusal followed by a success in the same window.
        Json::Value fail;
        fail["fail"] = "SaveLiveviewParam";
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camsaveall"), fail)["success"].asBool());
    }
    const QString key = QStringLiteral("blLvFromCam");
    // The session starts without the mark. This check also guards the second row against a mark
    // left by the first, which StartSim has to have cleared.
    QVERIFY(!GlobalStore::GetSession()->GetBoolData(key, false));
    // Camera 22's live view comes from the camera itself.
    QVERIFY(Open(22));
    auto *live = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_LIVE_SOURCE, {}));
    QVERIFY(live);
    // Entry 1 is the camera as the source and entry 0 the recording server. Changing from 1 to 0
    // is the one change that should leave a mark in the session, and it is sent as camLiveMode 0.
    QCOMPARE(live->currentIndex(), 1);
    live->setCurrentIndex(0);
    QVERIFY(m_editor->GetLiveviewAdvanceEdit()->IsTurnOffLvFromCam());
    BasicTabGroup *group = m_editor->GetBasicTabGroup();
    QSignalSpy saved(group, &BasicTabGroup::SigSaved);
    DropMsgBoxes();
    m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kSaveWaitMs);
    QCOMPARE(saved.at(0).at(0).toBool(), !refused);
    const Json::Value requests = Requests();
    QCOMPARE(requests.size(), 1u);
    QCOMPARE(QString::fromStdString(requests[0]["method"].asString()), QStringLiteral("SaveLiveviewParam"));
    QCOMPARE(requests[0]["params"]["camLiveMode"].asInt(), 0);
    // The mark has to follow the outcome exactly: set after a success, still unset after a
    // refusal.
    QCOMPARE(GlobalStore::GetSession()->GetBoolData(key, false), !refused);
    if (refused) {
        QVERIFY(group->IsDirty());
        // Saving again once the server takes it remembers it then.
        DropMsgBoxes();
        // The spy is emptied so that a count of 1 means the second save. Without this the wait
        // would be satisfied at once by the refused one.
        saved.clear();
        m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kSaveWaitMs);
        QVERIFY(saved.at(0).at(0).toBool());
        QVERIFY(GlobalStore::GetSession()->GetBoolData(key, false));
    }
    DropMsgBoxes();
}

// A save whose reply comes after the window closed: the reply is taken and dropped (no message,
// no reload, no list refresh), and nothing is left that reaches the deleted window.
void tst_CamEditorSaveSim::saveReplyAfterCloseDropped()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    // The rule holds back the answer to "Save" by one second. That gives the test time to see the
    // request arrive, close the window and watch the window go, all while the reply is still on
    // its way.
    Json::Value delay;
    delay["match"]["api"] = "BORV.Vantory.Camera";
    delay["match"]["method"] = "Save";
    delay["delay_ms"] = 1000;
    QVERIFY(m_sim.Script(delay));
    BorvLineEdit *access = OpenIntercomTab();
    QVERIFY(access);
    access->setText(QStringLiteral("45"));
    QSignalSpy listReload(m_editor.data(), &FullCameraEdit::SigSave);
    // These spies watch the web API manager, which outlives the window. They are how the test can
    // tell a request that was completed and dropped from one that was cut off.
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    DropMsgBoxes();
    const int loadsBefore = GetInfoCount();
    m_editor->SlotSave();
    // The save has begun by the time SlotSave returns, so the ids read next include its request.
    // They are kept to be found again among the finished requests after the window has gone.
    QVERIFY(m_editor->GetBasicTabGroup()->IsSaving());
    const QList<int> inFlight = BorvWebApiMgr::GetInstance()->GetReqIdList(false);
    QVERIFY(!inFlight.isEmpty());
    // The save has reached the simulator, which holds its answer.
    auto saveOutcome = [this] {
        // Looks for the first "Save" of the camera API in the simulator's log and returns its
        // outcome. An empty text means that it has not arrived, so the callers can poll for
        // "pending" and later for "answered".
        const Json::Value log = m_sim.Log();
        for (const Json::Value &entry : log) {
            if (entry["api_method"].asString() == "Save" && entry["api"].asString() == "BORV.Vantory.Camera")
                return QString::fromStdString(entry["outcome"].asString());
        }
        return QString();
    };
    // The close must not come before this point. With the request not yet at the simulator, the
    // test would not show what happens to a reply that arrives after the window is gone.
    QTRY_COMPARE_WITH_TIMEOUT(saveOutcome(), QStringLiteral("pending"), kSaveWaitMs);
    // Close with the changes unsaved: the window asks, the user leaves anyway.
    m_editor->SlotClose();
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    QCOMPARE(boxes.size(), 1);
    // Sending the box's signal takes the place of a click on Yes. The window is deleted some time
    // after it, hence the wait on the guarded pointer.
    emit boxes.first()->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor, kSaveWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(saveOutcome(), QStringLiteral("answered"), kSaveWaitMs);
    // Every request of the save arrived and ran its callback (none was cut off by the close).
    auto allRemoved = [&] {
        // True once each id that was in flight at the save has been reported as removed. Other
        // requests may be in the list too and do not matter.
        QList<int> ids;
        for (const QList<QVariant> &args : qAsConst(removed))
            ids << args.at(0).toInt();
        for (int id : inFlight) {
            if (!ids.contains(id))
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allRemoved(), kSaveWaitMs);
    // Being removed is not enough, since a cancelled request could leave the list as well. None of
    // the save's ids may therefore appear among the aborted ones.
    for (const QList<QVariant> &args : qAsConst(aborted))
        QVERIFY(!inFlight.contains(args.at(0).toInt()));
    QVERIFY(LaterRoundTrip());
    QCOMPARE(listReload.count(), 0);
    QVERIFY(MsgBoxes().isEmpty());
    // The one extra load is the round trip just made, so the closed window did not start a reload
    // when its reply came in.
    QCOMPARE(GetInfoCount(), loadsBefore + 1);
    // The server stored it: only the client dropped the answer.
    QCOMPARE(Requests().size(), 1u);
}

void tst_CamEditorSaveSim::recordFolderAfterDevice_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("folder");
    QTest::newRow("not customised: the camera name") << false << "\"Gate\"";
    QTest::newRow("customised: the page's folder") << true << "\"Archive\"";
}

void tst_CamEditorSaveSim::recordFolderAfterDevice()
{
    QFETCH(bool, custom);
    QFETCH(QString, folder);
    Json::Value out(Json::objectValue);
    SaveParamLoader loader(&out, nullptr);
    // The order is the point of the test. The device page first writes the camera's name as the
    // folder, and the record page then replaces it if the folder is customised. "Gate" is left
    // when it is not, "Archive" when it is; loading the record page first would send the name in
    // both cases.
    loader.LoadDeviceState(&out, {{"name", "Gate"}});
    SaveParamLoader::LoadRecordState(&out, {{"enableSetRecordFolder", custom}, {"recordFolder", "Archive"}});
    QCOMPARE(MemberText(out, "recordFolder"), folder);
}

void tst_CamEditorSaveSim::profileList()
{
    Json::Value out(Json::objectValue);
    SaveParamLoader loader(&out, nullptr);
    // Before any page is loaded the list has twelve entries of 1. A page that is loaded writes its
    // own entries, so a 1 in a request marks an entry whose page was not part of the save.
    QCOMPARE(loader.ProfileSettingText(), QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1"));
    // Seven entries are given: three of them 0 and four of them 2, one as text. The expected list
    // has four 2s and eight 0s, so the five entries that the loaded pages did not find in their
    // state became 0 and did not stay at 1.
    loader.LoadLiveviewState(&out, {{"camLiveProfile", 0}, {"camMobileProfile", "2"}, {"advanceLiveProfile", 2}});
    loader.LoadRecordProfileState(&out, {{"continuousProfile", 0}, {"switchProfile", 2}});
    loader.LoadRecAdvState(&out, {{"manualRecordProfile", 0}});
    loader.LoadEdgeStorageState(&out, {{"edgeRecordProfile", 2}});
    // An entry of a loaded page that its state lacks reads as 0.
    QCOMPARE(loader.ProfileSettingText(), QStringLiteral("0,2,0,0,0,0,0,0,0,2,2,2"));
}

// A page that records its choice's code sends that code whatever language the texts are in now.
void tst_CamEditorSaveSim::choiceCodeOutlivesLanguage()
{
    // The code is looked up under the choice's name with "Code" added. "Automatisch" stands for a
    // text that the map of the current language need not know; the result must be the recorded 4
    // whatever the map would say.
    const QHash<QString, QVariant> state{{"rtspProtocol", QStringLiteral("Automatisch")}, {"rtspProtocolCode", 4}};
    QCOMPARE(SaveParamLoader::ChoiceCode(state, "rtspProtocol", &CamCapUtils::MapRtspProtocol), 4);
    const QHash<QString, QVariant> ctrl{{"stmBitCtrl", QStringLiteral("Konstant")}, {"stmBitCtrlCode", 2}};
    QCOMPARE(SaveParamLoader::ChoiceCode(ctrl, "stmBitCtrl", &CamCapUtils::MapBitrateCtrl), 2);
    // Without a code the text is all there is.
    QCOMPARE(SaveParamLoader::ChoiceCode({{"rtspProtocol", "UDP"}}, "rtspProtocol", &CamCapUtils::MapRtspProtocol), 1);
}

void tst_CamEditorSaveSim::nullTargetWritesNothing()
{
    // Two ways of having nothing to work with. Without a target the call must return without
    // touching anything, and without an editor the target must stay an empty object, so that no
    // half-filled request can come out of it.
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_EDIT);
    SaveParamLoader(nullptr, &editor).LoadCamSaveAllParams();
    Json::Value out(Json::objectValue);
    SaveParamLoader(&out, nullptr).LoadLiveviewSaveParams();
    QVERIFY(out.empty());
}

// ---- The window -------------------------------------------------------------------------------

void tst_CamEditorSaveSim::groupAnswers()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    FullCameraEdit *e = m_editor;
    QVERIFY(e->IsSameGroup(e->GetDeviceTabWidget(), e->GetLiveviewTabWidget()));
    QVERIFY(e->IsSameGroup(e->GetRecordTabWidget(), e->GetOptimizationTabWidget()));
    QVERIFY(!e->IsSameGroup(e->GetDeviceTabWidget(), e->GetEventDetectionTab()));
    QVERIFY(!e->IsSameGroup(e->GetIoPortTabWidget(), e->GetEdgeTabWidget()));
    // A widget that belongs to no tab group counts as being in the same group as any page, and so
    // does null: moving to or from it is no change of group. It has no changes to give back
    // either, so the question for its revertable object is answered with null.
    QWidget outside;
    QVERIFY(e->IsSameGroup(&outside, e->GetDeviceTabWidget()));
    QVERIFY(e->IsSameGroup(e->GetDeviceTabWidget(), nullptr));
    QCOMPARE(e->GetGroupRevertable(e->GetDeviceTabWidget()), static_cast<BorvRevertable *>(e->GetBasicTabGroup()));
    QCOMPARE(e->GetGroupRevertable(&outside), nullptr);
}

void tst_CamEditorSaveSim::saveAllStoresAndReloads()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    QSignalSpy saved(m_editor->GetBasicTabGroup(), &BasicTabGroup::SigSaved);
    QSignalSpy listReload(m_editor.data(), &FullCameraEdit::SigSave);
    // The same field is checked again after the reload, which has to fill the existing field with
    // the stored name and make that the baseline.
    auto *name = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_NAME, {}));
    QVERIFY(name);
    name->setText(QStringLiteral("Dock gate north"));
    QVERIFY(m_editor->GetBasicTabGroup()->IsDirty());
    // Read before the click, because the reload starts by itself as soon as the save is answered.
    const int loadsBefore = GetInfoCount();
    m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kSaveWaitMs);
    QVERIFY2(saved.at(0).at(0).toBool(), qPrintable(saved.at(0).at(1).toString()));
    QCOMPARE(saved.at(0).at(1).toString(), QString());
    QCOMPARE(listReload.count(), 1);
    // The reload reads the stored record again and ends with the saved values as the baseline.
    QTRY_VERIFY_WITH_TIMEOUT(GetInfoCount() > loadsBefore && !m_editor->IsRefreshing(), kSaveWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsMasking(), kSaveWaitMs);
    QCOMPARE(name->text(), QStringLiteral("Dock gate north"));
    QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
    QVERIFY(m_editor->GetHeader()->GetTitle().endsWith(QStringLiteral("Dock gate north")));

    const Json::Value requests = Requests();
    QCOMPARE(requests.size(), 1u);
    const Json::Value &call = requests[0];
    QCOMPARE(QString::fromStdString(call["method"].asString()), QStringLiteral("CamSaveAll"));
    QCOMPARE(call["version"].asInt(), 2);
    // The block with the password travelled encrypted, and the password arrived.
    QCOMPARE(Compact(call["encrypted"]), QStringLiteral("[\"data\"]"));
    QVERIFY(call["passwordSent"].asBool());
    const Json::Value &data = call["params"]["data"];
    QCOMPARE(QString::fromStdString(data["name"].asString()), QStringLiteral("Dock gate north"));
    QCOMPARE(data["camId"].asInt(), 22);
    QCOMPARE(call["params"]["actFromHost"].asBool(), false);
    QCOMPARE(data["camServerId"].asInt(), 0);
    // Eleven commas make twelve entries, the full profile list. A missing entry would shift the
    // ones after it to the wrong use.
    QCOMPARE(QString::fromStdString(data["profileSettingList"].asString()).count(','), 11);
    // The simulator reports that a password arrived but does not repeat it in the logged
    // parameters.
    QVERIFY(!data.isMember("password"));
}

void tst_CamEditorSaveSim::independentPagesInOrder_data()
{
    QTest::addColumn<bool>("liveview");
    QTest::addColumn<bool>("optimization");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("methods");
    QTest::addColumn<bool>("success");
    QTest::newRow("live view alone") << true << false << "" << QStringList{"SaveLiveviewParam"} << true;
    QTest::newRow("optimization alone") << false << true << "" << QStringList{"Save"} << true;
    QTest::newRow("both, in order") << true << true << "" << QStringList{"SaveLiveviewParam", "Save"} << true;
    QTest::newRow("first fails: the second is not sent")
        << true << true << "SaveLiveviewParam" << QStringList{"SaveLiveviewParam"} << false;
    // The expected list holds one method although both pages were tried. The simulator's
    // optimization state lists stored saves, so a failed one does not appear there, whereas the
    // live view request is logged even when it is refused, as the row above shows.
    QTest::newRow("second fails: the first stays stored") << true << true << "Save" << QStringList{"SaveLiveviewParam"}
                                                          << false;
}

void tst_CamEditorSaveSim::independentPagesInOrder()
{
    QFETCH(bool, liveview);
    QFETCH(bool, optimization);
    QFETCH(QString, failing);
    QFETCH(QStringList, methods);
    QFETCH(bool, success);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    // The two requests are served by different parts of the simulator, and each has its own switch
    // for failures. The optimization page's "Save" is therefore armed through another path than
    // the live view request.
    if (failing == "Save") {
        Json::Value fail;
        fail["fail"] = "save";
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camoptimization"), fail)["success"].asBool());
    } else if (!failing.isEmpty()) {
        Json::Value fail;
        fail["fail"] = failing.toStdString();
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camsaveall"), fail)["success"].asBool());
    }
    QVERIFY(Open(24));
    BasicTabGroup *group = m_editor->GetBasicTabGroup();
    if (liveview) {
        auto *buffering = qobject_cast<BorvCheckBox *>(m_editor->GetEditor(EDITOR_IDX_BUFFER_ENABLE, {}));
        QVERIFY(buffering);
        // Turning the box to the opposite of whatever the camera has stored makes the page dirty
        // without the test having to know the stored value.
        buffering->setChecked(!buffering->isChecked());
    }
    if (optimization) {
        OptimizationGeneral *general = m_editor->GetOptimizationGeneral();
        general->GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_CTRL)->SelectByText(CamCapUtils::MapExpoCtrl(2), -1);
    }
    // With a basic page dirty the group would send CamSaveAll too, and the expected lists would no
    // longer match.
    QVERIFY(!group->IsBasicPageDirty());
    QSignalSpy saved(group, &BasicTabGroup::SigSaved);
    group->Save();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kSaveWaitMs);
    QCOMPARE(saved.at(0).at(0).toBool(), success);
    // The second argument carries the error text, so it has to be empty after a success and filled
    // after a failure.
    QCOMPARE(saved.at(0).at(1).toString().isEmpty(), success);
    QStringList sent;
    const Json::Value requests = Requests();
    for (const Json::Value &call : requests)
        sent << QString::fromStdString(call["method"].asString());
    // The optimization "Save" is not this log's: its presence shows in the record instead.
    const Json::Value opt = m_sim.Control("GET", QStringLiteral("/__sim/camoptimization/state"))["data"]["saves"];
    // The two logs are joined with live view first whatever the real timing was. What proves the
    // order is the row in which the first request fails: nothing may follow it.
    for (Json::ArrayIndex i = 0; i < opt.size(); ++i)
        sent << QStringLiteral("Save");
    QCOMPARE(sent, methods);
    if (liveview && success) {
        const Json::Value &params = requests[0]["params"];
        QCOMPARE(params["cameraIds"].asInt(), 24);
        const QStringList profiles = QString::fromStdString(params["profileSettingList"].asString()).split(',');
        QCOMPARE(profiles.size(), 12);
        // These four entries belong to pages that the live view save does not load, so they keep
        // the 1 that the list starts with.
        QCOMPARE(profiles.mid(6, 4), QStringList({"1", "1", "1", "1"}));
    }
    if (!success)
        QVERIFY(group->IsDirty());
    if (failing == "Save") {
        // What the first request stored no longer counts as changed; the failed page still does.
        QVERIFY(!m_editor->GetLiveviewAdvanceEdit()->IsDirty());
        QVERIFY(m_editor->GetOptimizationGeneral()->IsDirty());
    }
}

// A save with nothing to send (the connection parameters changed alone) still ends: unmasked,
// "No settings were changed.", no request and no outcome signal that would reload the camera.
void tst_CamEditorSaveSim::groupSaveWithNothingToSendEnds()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    BasicTabGroup *group = m_editor->GetBasicTabGroup();
    QSignalSpy status(group, &BasicTabGroup::SigSetStatusWidget);
    QSignalSpy saved(group, &BasicTabGroup::SigSaved);
    group->Save();
    // No event loop runs between Save and these checks. The save has to end inside the call, with
    // two status signals: one at its start and the "nothing changed" one, which is checked here as
    // the last.
    QCOMPARE(status.count(), 2);
    QCOMPARE(status.last().at(0).toInt(), 2);
    QCOMPARE(status.last().at(1).toString(), StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
    QCOMPARE(status.last().at(2).toInt(), 2);
    QVERIFY(!m_editor->IsMasking());
    QVERIFY(!group->IsSaving());
    QCOMPARE(saved.count(), 0);
    QCOMPARE(Requests().size(), 0u);
}

void tst_CamEditorSaveSim::nothingChangedSendsNothing()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(StatusText(m_editor),
                              StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kSaveWaitMs);
    QCOMPARE(Requests().size(), 0u);
    QVERIFY(!m_editor->IsMasking());
}

// Invalid input on a page of a tab that is not shown: Save takes the user there and sends nothing.
void tst_CamEditorSaveSim::lockedPageOnHiddenTabRefuses()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    // The valid new name gives the window something to save. The refusal below is therefore due to
    // the invalid pre-recording time and not to an unchanged window.
    auto *name = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_NAME, {}));
    name->setText(QStringLiteral("Dock gate 2"));
    auto *pre = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_PRERECORD_TIME, {}));
    QVERIFY(pre);
    pre->setText(QStringLiteral("x"));
    // Both fields were set from code while the device tab stayed in front, so the invalid one is
    // on a page the user does not see.
    QCOMPARE(m_editor->GetLeftTabWidget()->GetCurrentPage(), static_cast<QWidget *>(m_editor->GetDeviceTabWidget()));
    m_editor->SlotSave();
    QVERIFY(ShowsPageOf(m_editor->GetLeftTabWidget(), m_editor->GetRecordTabWidget()));
    QCOMPARE(m_editor->GetRecordTabWidget()->currentWidget(), static_cast<QWidget *>(m_editor->GetRecordEdit()));
    // The window's own focusWidget() names the child that was last given the focus, even when the
    // window is not the active one. The check works without a desktop that activates test windows.
    QCOMPARE(m_editor->focusWidget(), static_cast<QWidget *>(pre));
    QCOMPARE(StatusText(m_editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(m_editor, PreRecordName()), qPrintable(RefusalShown(m_editor)));
    QVERIFY(LaterRoundTrip());
    QCOMPARE(Requests().size(), 0u);
}

// Save pressed before the other tabs were shown: each page is built and filled from the saved
// camera when its state is asked for, so the request is the one of a window with every page built.
void tst_CamEditorSaveSim::pagesNotBuiltSaveAsBuilt()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    QVERIFY(m_editor->GetScheduleEdit()->IsUIInited());
    QVERIFY(m_editor->GetEventDetectionTab()->IsUiInited());
    const Json::Value built = SaveRenamed();
    QVERIFY(built.isObject());

    // The second run starts from a reset simulator, so both windows load the same stored camera
    // and make the same change. A difference between the requests can then only come from how the
    // pages were built.
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(OpenOnFirstPage(22));
    // These checks make sure that the pages really are unbuilt before the save. If one of them
    // were built with the window, the comparison below would prove less than it claims.
    QVERIFY(!m_editor->GetRecordEdit()->IsUIInited());
    QVERIFY(!m_editor->GetScheduleEdit()->IsUIInited());
    QVERIFY(!m_editor->GetRecordProfileEdit()->IsUIInited());
    QVERIFY(!m_editor->GetLiveviewEdit()->IsUIInited());
    QVERIFY(!m_editor->GetOptimizationGeneral()->IsUIInited());
    QVERIFY(!m_editor->GetEventDetectionTab()->IsUiInited());
    QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
    // The server's recording shares, listed with the camera's load.
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->GetShareFolderInfo()->GetSharePathList().isEmpty(), kSaveWaitMs);
    // Read when the save is answered, before the reload after it. The answer is held back: the
    // window is given the time to build every page, and must not use it (the pages the save reads
    // ask for the video page, which must build no other page behind the user's back).
    bool eventTabBuiltBySave = true;
    const QMetaObject::Connection onSaved =
        connect(m_editor->GetBasicTabGroup(), &BasicTabGroup::SigSaved, this,
                [this, &eventTabBuiltBySave] { eventTabBuiltBySave = m_editor->GetEventDetectionTab()->IsUiInited(); });
    Json::Value slowAnswer;
    slowAnswer["match"]["api"] = "BORV.Vantory.Camera.Wizard";
    slowAnswer["match"]["method"] = "CamSaveAll";
    slowAnswer["delay_ms"] = 400;
    QVERIFY(m_sim.Script(slowAnswer));
    const Json::Value late = SaveRenamed();
    // The handler holds a reference to a local variable and would run again for a later save, so
    // the connection ends as soon as its one use is over.
    disconnect(onSaved);
    QVERIFY(late.isObject());
    // The names are compared first. The loop below goes through the members of one request, and
    // would not notice a member that only the other one has.
    QCOMPARE(late.getMemberNames(), built.getMemberNames());
    QCOMPARE(late["data"].getMemberNames(), built["data"].getMemberNames());
    QCOMPARE(Compact(late["camId"]), Compact(built["camId"]));
    QCOMPARE(Compact(late["actFromHost"]), Compact(built["actFromHost"]));
    // Differences are collected and reported together, so one failing run shows each member that
    // is wrong with both of its values.
    QStringList differing;
    for (const std::string &member : built["data"].getMemberNames()) {
        if (Compact(late["data"][member]) != Compact(built["data"][member]))
            differing << QStringLiteral("%1: %2 instead of %3")
                             .arg(QString::fromStdString(member), Compact(late["data"][member]),
                                  Compact(built["data"][member]));
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
    // Among them the live view events: the saved motion event; the saved digital input event is
    // not sent, as the model has no input to offer it for.
    QCOMPARE(Compact(built["data"]["advLiveTrigEvt"]),
             QStringLiteral("\"1000%1\"").arg(QString(76, QLatin1Char('0'))));
    // The event detection tab was not asked for anything: the save left it to be built, and the
    // window built no page of its own accord, nor did the reload after the save.
    QVERIFY(!eventTabBuiltBySave);
    QVERIFY(!m_editor->GetEventDetectionTab()->IsUiInited());
    // Shown by the user, it is built and loads the saved camera.
    m_editor->GetLeftTabWidget()->SwitchTab(m_editor->GetEventDetectionTab());
    QVERIFY(m_editor->GetEventDetectionTab()->IsUiInited());
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->GetEventDetectionTab()->GetMediaInfo().cameraId, 22, kSaveWaitMs);
}

// A page not built yet, built when the user opened it: invalid input typed there
// still holds the save back from another tab and shows that page again.
void tst_CamEditorSaveSim::pageNotBuiltValidatedWhenAsked()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(OpenOnFirstPage(22));
    QVERIFY(!m_editor->GetRecordEdit()->IsUIInited());
    m_editor->show();
    BorvLeftTabWidget *tabs = m_editor->GetLeftTabWidget();
    tabs->SwitchTab(m_editor->GetRecordTabWidget());
    QVERIFY(m_editor->GetRecordEdit()->IsUIInited());
    auto *pre = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_PRERECORD_TIME, {}));
    QVERIFY(pre);
    pre->setText(QStringLiteral("x"));
    // Going back to the device tab hides the page with the invalid text again. Save must then find
    // the error on a page that is built but not in front.
    tabs->SwitchTab(m_editor->GetDeviceTabWidget());
    auto *name = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_NAME, {}));
    QVERIFY(name);
    name->setText(QStringLiteral("Dock gate 2"));
    QCOMPARE(tabs->GetCurrentPage(), static_cast<QWidget *>(m_editor->GetDeviceTabWidget()));
    m_editor->SlotSave();
    QVERIFY(ShowsPageOf(m_editor->GetLeftTabWidget(), m_editor->GetRecordTabWidget()));
    QCOMPARE(m_editor->GetRecordTabWidget()->currentWidget(),
             static_cast<QWidget *>(m_editor->GetRecordEdit()));
    QCOMPARE(m_editor->focusWidget(), static_cast<QWidget *>(pre));
    QCOMPARE(StatusText(m_editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(m_editor, PreRecordName()), qPrintable(RefusalShown(m_editor)));
    QVERIFY(LaterRoundTrip());
    QCOMPARE(Requests().size(), 0u);
}

void tst_CamEditorSaveSim::failedSaveKeepsEdits()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    Json::Value fail;
    fail["fail"] = "CamSaveAll";
    fail["code"] = 105;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camsaveall"), fail)["success"].asBool());
    QVERIFY(Open(22));
    auto *name = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_NAME, {}));
    name->setText(QStringLiteral("Dock gate east"));
    QSignalSpy saved(m_editor->GetBasicTabGroup(), &BasicTabGroup::SigSaved);
    QSignalSpy listReload(m_editor.data(), &FullCameraEdit::SigSave);
    const int loadsBefore = GetInfoCount();
    m_editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kSaveWaitMs);
    QCOMPARE(saved.at(0).at(0).toBool(), false);
    QVERIFY(!saved.at(0).at(1).toString().isEmpty());
    QCOMPARE(listReload.count(), 0);
    QVERIFY(!m_editor->IsMasking());
    QCOMPARE(name->text(), QStringLiteral("Dock gate east"));
    QVERIFY(m_editor->GetBasicTabGroup()->IsDirty());
    // No reload after the failure: the probe's read is the only one.
    QVERIFY(LaterRoundTrip());
    // The count is one higher than before the save, and that one is the probe's own read.
    QCOMPARE(GetInfoCount(), loadsBefore + 1);
}

void tst_CamEditorSaveSim::closeAsksWhenDirty()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    auto *name = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_NAME, {}));
    name->setText(QStringLiteral("Dock gate west"));
    auto *grouped = qobject_cast<BorvGroupedLeftTabWidget *>(m_editor->GetLeftTabWidget());
    QVERIFY(grouped);
    QVERIFY(grouped->IsCurrentGroupDirty());
    DropMsgBoxes();
    m_editor->SlotClose();
    // Close has asked but not closed: the window must still exist while the question is open.
    QVERIFY(m_editor);
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    QCOMPARE(boxes.size(), 1);
    BorvMsgWidget *box = boxes.first();
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange)));
    emit box->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor, kSaveWaitMs);
}

// Save on Event Detection with an invalid field on another tab: the save goes to that field,
// focuses and names it; Close then still asks about the event detection change it left behind.
void tst_CamEditorSaveSim::refusedSaveElsewhereThenCloseAsks()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    auto *pre = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_PRERECORD_TIME, {}));
    QVERIFY(pre);
    // An invalid value the camera came with: part of the baseline, not a change.
    pre->clear();
    // Makes the emptied field the baseline. The page is now invalid without being dirty, which is
    // what this test needs: a save has to be refused because of a field in which the user changed
    // nothing.
    m_editor->SaveAllEditOriginalState();
    QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
    BorvLeftTabWidget *tabs = m_editor->GetLeftTabWidget();
    EventDetectionTab *eventTab = m_editor->GetEventDetectionTab();
    tabs->SwitchTab(eventTab);
    QCOMPARE(tabs->GetCurrentPage(), static_cast<QWidget *>(eventTab));
    EventDetectionMotion *motion = eventTab->GetEventDetectionMotion();
    // The value is typed after the detection settings have arrived, so that it counts as a change
    // to them.
    QTRY_VERIFY_WITH_TIMEOUT(motion->IsLoaded(), kSaveWaitMs);
    motion->GetField(EventDetectionMotion::FIELD_SENSITIVITY)->setText(QStringLiteral("42"));
    QVERIFY(eventTab->IsDirty());

    m_editor->SlotSave();
    QVERIFY(ShowsPageOf(tabs, m_editor->GetRecordTabWidget()));
    QCOMPARE(m_editor->GetRecordTabWidget()->currentWidget(), static_cast<QWidget *>(m_editor->GetRecordEdit()));
    QCOMPARE(m_editor->focusWidget(), static_cast<QWidget *>(pre));
    QCOMPARE(StatusText(m_editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(m_editor, PreRecordName()), qPrintable(RefusalShown(m_editor)));

    DropMsgBoxes();
    m_editor->SlotClose();
    QVERIFY(m_editor);
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first()->GetMsgLabel()->text().contains(
        StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange)));
    emit boxes.first()->SigNoClicked();
    QVERIFY(m_editor);
    // After No the window and the typed value are both still there. The refused save and the
    // question have cost the user nothing.
    QCOMPARE(motion->GetField(EventDetectionMotion::FIELD_SENSITIVITY)->text(), QStringLiteral("42"));
}

void tst_CamEditorSaveSim::hideReturnsToFirstPages()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    m_editor->GetLeftTabWidget()->SwitchTab(m_editor->GetRecordTabWidget());
    m_editor->GetRecordTabWidget()->setCurrentWidget(m_editor->GetScheduleEdit());
    QVERIFY(ShowsPageOf(m_editor->GetLeftTabWidget(), m_editor->GetRecordTabWidget()));
    // Hiding the window sends the left tabs back to the device page, the recording tabs back to
    // their first page, and the title back to the plain text without a camera name.
    m_editor->hide();
    QCOMPARE(m_editor->GetLeftTabWidget()->GetCurrentPage(), static_cast<QWidget *>(m_editor->GetDeviceTabWidget()));
    QCOMPARE(m_editor->GetRecordTabWidget()->currentWidget(), static_cast<QWidget *>(m_editor->GetRecordEdit()));
    QCOMPARE(m_editor->GetHeader()->GetTitle(), StrTable::LoadStr(StrTable::camera_edit_camera));
}

// The fill kept each choice's code beside its text: texts shown in another language afterwards
// (as a language switch redraws them) still send the saved camera's codes.
void tst_CamEditorSaveSim::shownTextsRetranslatedKeepCodes()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(20));
    auto *mount = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_MOUNT_TYPE, {}));
    QVERIFY(mount);
    QCOMPARE(mount->currentText(), CamCapUtils::MapMountType(2));
    mount->setItemText(mount->currentIndex(), QStringLiteral("Bodenmontage"));
    auto *protocol = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_TRANSPORT_PROTOCOL, {}));
    QVERIFY(protocol);
    // The code is read from the shown text before that text is replaced, because "Protokoll"
    // cannot be mapped back afterwards.
    const int rtsp = CamCapUtils::MapRtspProtocol(protocol->currentText());
    QVERIFY(rtsp > 0);
    protocol->setItemText(protocol->currentIndex(), QStringLiteral("Protokoll"));
    // Builds the parameters without sending them, so no save or reload is involved. The mount type
    // goes out as the text "2" and the transport protocol as a number.
    const Json::Value params = m_editor->GetBasicTabGroup()->BuildSaveAllParams();
    QCOMPARE(QString::fromStdString(params["data"]["mountType"].asString()), QStringLiteral("2"));
    QCOMPARE(params["data"]["rtspProtocol"].asInt(), rtsp);
    QCOMPARE(params["camId"].asInt(), 20);
}

void tst_CamEditorSaveSim::streamAllocNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // The rule looks for the digits 1 to 6 in turn anywhere in the text and takes the first one it
    // finds. "3 and 1" gives 1, as 1 is tried before 3, and "Stream 9" gives -1, as 9 is no
    // stream.
    QTest::newRow("one digit") << "2" << 2;
    QTest::newRow("stream text") << "Stream 6" << 6;
    QTest::newRow("no digit 1 to 6") << "Stream 9" << -1;
    QTest::newRow("the lowest number wins") << "3 and 1" << 1;
    QTest::newRow("empty") << "" << -1;
}

void tst_CamEditorSaveSim::streamAllocNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(FullCameraEdit::StreamNumberOf(text), number);
}

// Another video format of a saved camera asks first; No puts the saved format (the one the
// fill committed) back without asking again.
void tst_CamEditorSaveSim::videoFormatChangeAsksAndReverts()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    auto *format = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
    QVERIFY(format);
    QVERIFY(format->count() >= 2);
    const QString before = format->currentText();
    QCOMPARE(before, QStringLiteral("H.264"));
    // Moves to the next format and from the last one back to the first. At least two formats are
    // needed, which is checked above: with one, the index would stay the same and no question
    // would be asked.
    format->setCurrentIndex((format->currentIndex() + 1) % format->count());
    BorvMsgWidget *box = m_editor->GetPendingBox();
    QVERIFY(box);
    emit box->SigNoClicked();
    QCOMPARE(format->currentText(), before);
    // Putting the old format back changes the field once more. The pending box must still be the
    // same one, which shows that this change did not raise a second question.
    QCOMPARE(m_editor->GetPendingBox(), box);
}

// The batch-add wizard stays a placeholder until its own work: this test wizard holds the three
// pages under the ids the real one gives them.
class TestBatchWizard : public BorvWizard
{
public:
    // Takes over the editor's own pages as the content of the wizard's pages. In the tests the
    // wizard is declared after the editor and is therefore destroyed before it.
    explicit TestBatchWizard(FullCameraEdit *editor, CAM_EDITOR_TYPE type)
        : video(new CamVideoEditPage(editor, type)),
          record(new CamRecordEditPage(editor, type)),
          schedule(new CamScheduleEditPage(editor))
    {
        SetPage(5, video);
        SetPage(6, record);
        SetPage(7, schedule);
        SetStartId(5);
    }
    CamVideoEditPage *video;
    CamRecordEditPage *record;
    CamScheduleEditPage *schedule;

protected:
    void DoFinish() override {}
};

void tst_CamEditorSaveSim::batchPagesChain_data()
{
    QTest::addColumn<bool>("intercom");
    QTest::addColumn<int>("afterSchedule");
    QTest::newRow("intercom model: the intercom step follows") << true << 8;
    QTest::newRow("other model: the schedule step is the last") << false << -1;
}

void tst_CamEditorSaveSim::batchPagesChain()
{
    QFETCH(bool, intercom);
    QFETCH(int, afterSchedule);
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_BATCH_ADD);
    // The capability is set before the next step is asked for, as the schedule page decides by it:
    // 8 for a model with intercom, -1 for the end of the wizard otherwise.
    editor.GetCapInfo()->GetCamIntercomCap()->intercomCap = intercom;
    TestBatchWizard wizard(&editor, CAM_EDITOR_BATCH_ADD);
    QCOMPARE(wizard.video->NextId(), 6);
    QCOMPARE(wizard.record->NextId(), 7);
    QCOMPARE(wizard.schedule->NextId(), afterSchedule);
    // The editor's own pages are the wizard pages' content.
    QCOMPARE(wizard.video->GetVideoEdit(), editor.GetVideoEdit());
    QVERIFY(wizard.video->isAncestorOf(editor.GetVideoEdit()));
    QVERIFY(wizard.schedule->isAncestorOf(editor.GetScheduleEdit()));
    QCOMPARE(wizard.schedule->ValidatePage(), VALIDATE_PASS);
}

void tst_CamEditorSaveSim::batchVideoPageRefillsOncePerSelection_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("handled");
    QTest::newRow("batch add") << static_cast<int>(CAM_EDITOR_BATCH_ADD) << true;
    QTest::newRow("add: the field is not its") << static_cast<int>(CAM_EDITOR_ADD) << false;
}

void tst_CamEditorSaveSim::batchVideoPageRefillsOncePerSelection()
{
    QFETCH(int, kind);
    QFETCH(bool, handled);
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_BATCH_ADD);
    TestBatchWizard wizard(&editor, static_cast<CAM_EDITOR_TYPE>(kind));
    // The signal of one page puts a value into the wizard's shared fields, where the other pages
    // find it. The video page of a batch reads "sel_changed" on entry and sets it back to false,
    // so it refills itself once per selection. Built for the plain add, the same page leaves the
    // field as it is, hence the comparison with !handled.
    emit wizard.schedule->SigFieldChanged(QStringLiteral("sel_changed"), QVariant(true));
    QCOMPARE(wizard.Field(QStringLiteral("sel_changed")).toBool(), true);
    wizard.video->InitializePage();
    // The batch kind took the selection change (and refilled the page); the next entry finds it
    // taken.
    QCOMPARE(wizard.Field(QStringLiteral("sel_changed")).toBool(), !handled);
    wizard.video->InitializePage();
    QCOMPARE(wizard.Field(QStringLiteral("sel_changed")).toBool(), !handled);
}

void tst_CamEditorSaveSim::batchRecordPageRefusesInvalidInput()
{
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_BATCH_ADD);
    TestBatchWizard wizard(&editor, CAM_EDITOR_BATCH_ADD);
    RecordEdit *record = editor.GetRecordEdit();
    // The page's fields exist after InitUI, so it is built here by hand, without showing the
    // wizard.
    record->InitUI();
    auto *pre = qobject_cast<BorvLineEdit *>(record->GetEditor(EDITOR_IDX_PRERECORD_TIME));
    QVERIFY(pre);
    pre->setText(QStringLiteral("x"));
    QCOMPARE(wizard.record->ValidatePage(), VALIDATE_INVALID);
}

// ---- The quick editor ---------------------------------------------------------------------------

namespace tst_CamEditorSaveSim_ {

// A quick editor that notes the class names of every command batch it runs.
class RecordingQuickEdit : public QuickCameraEdit
{
public:
    RecordingQuickEdit() { SetDpCameraSelector(new FakeCameraSelector(this)); }
    void ExecuteAll() override
    {
        // The names are noted before the base class runs the batch, while the commands are still
        // in the queue. The note is made even for a batch that changes nothing on the page, which
        // lets the tests check the choice of commands apart from their effect.
        QStringList names;
        for (AbstractCamEditCmd *cmd : GetCmdExecutor()->GetCommandList())
            names << QString::fromLatin1(cmd->metaObject()->className());
        batches << names;
        QuickCameraEdit::ExecuteAll();
    }
    QList<QStringList> batches;
};

// The first (0 on), or counted from the end (-1 the last), batch that queued a command of the
// class; empty when none did.
QStringList BatchWith(const QList<QStringList> &batches, const QString &name, int which = -1)
{
    QList<QStringList> found;
    for (const QStringList &batch : batches)
        if (batch.contains(name))
            found << batch;
    if (found.isEmpty())
        return {};
    // A negative position counts from the end: of three batches found, -1 picks number 2, the
    // last. A position outside the list gives an empty batch.
    const int at = which < 0 ? found.size() + which : which;
    return at >= 0 && at < found.size() ? found.at(at) : QStringList();
}

// The model database loaded, then the editor filled for a new camera (its first model's
// capability applied).
bool FillNewCamera(QuickCameraEdit &editor)
{
    // The preload needs a signed-in client, which the earlier StartSim provides even to tests that
    // do not call it themselves. IsRefreshed stays true once the database is there, so later tests
    // pass this wait at once.
    CameraVendorInfo *vendors = GlobalStore::GetCamVendorInfo();
    vendors->SlotPreload();
    if (!QTest::qWaitFor([vendors] { return vendors->IsRefreshed(); }, kSaveWaitMs))
        return false;
    editor.Refresh();
    // The first model's capability is applied at once, or once its fetch answered.
    return QTest::qWaitFor(
        [&editor] { return !editor.IsRefreshing() && editor.GetCapInfo()->PendingRequest() == 0; }, kSaveWaitMs);
}

// Picks the item of a device page box by its key (the item data); the box's signal runs the
// editor's change handler as the user's choice would.
bool ChooseByKey(QuickCameraEdit &editor, CAMERA_EDITOR_IDX index, const QString &key)
{
    auto *box = qobject_cast<BorvComboBox *>(editor.GetEditor(index, {}));
    const int at = box ? box->findData(key) : -1;
    // The key may be missing from the list, and false then tells the caller that nothing was
    // picked. True is returned also when the item was already the current one, but Qt sends no
    // change signal in that case and the editor's handler does not run.
    if (at < 0)
        return false;
    box->setCurrentIndex(at);
    return true;
}

QString CurrentKey(QuickCameraEdit &editor, CAMERA_EDITOR_IDX index)
{
    auto *box = qobject_cast<BorvComboBox *>(editor.GetEditor(index, {}));
    return box ? box->currentData().toString() : QString();
}

// The add wizard's camera information step, as small as the quick editor's tests need: it hosts
// the quick editor's device page and on Next runs the wizard's capability check (leave at once when
// the capability is fetched, else refetch and leave on success only, showing the error text).
class TestQuickInfoPage : public BorvWizardPage
{
public:
    explicit TestQuickInfoPage(QuickCameraEdit *editor) : m_editor(editor)
    {
        SetPageContent(editor->GetDeviceEdit());
        // The answer can come while ValidatePage is still running or after it has returned. In the
        // first case ValidatePage reads m_answered and returns the result itself; in the second,
        // m_pending is set and a success moves the wizard on from here. Moving on in both cases
        // would leave the step twice. Answers outside a check, such as that of the first fill, are
        // ignored.
        QObject::connect(editor, &QuickCameraEdit::SigRefresh, this, [this](int state) {
            if (!m_checking)
                return;
            m_checking = false;
            m_answered = true;
            m_passed = state == CAM_EDIT_REFRESH_SUCCESS;
            if (!m_passed)
                error = StrTable::LoadStr(StrTable::camera_cam_cap_error);
            if (m_pending && m_passed)
                GetWizard()->GoNext();
        });
    }
    int NextId() override { return 2; }
    void InitializePage() override
    {
        // Coming back to the step ends the "leaving" state of an earlier attempt. The editor is
        // filled on the first visit alone, so what the user typed is still there on a return.
        m_editor->SetLeavingPage(false);
        m_editor->SetCrvId(0);
        if (!m_refreshed) {
            m_refreshed = true;
            m_editor->Refresh();
        }
    }
    WIZARD_VALIDATE_RESULT ValidatePage() override
    {
        if (m_editor->GetDeviceEdit()->IsLocked())
            return VALIDATE_INVALID;
        // A capability already fetched for the current choice needs no second request, so the step
        // can be left at once.
        if (m_editor->GetRenewCap())
            return VALIDATE_PASS;
        error.clear();
        // The flags are reset before the request is made, because RefreshCapInfo may answer before
        // it returns. Leaving has to be set first as well: for an ONVIF or user-defined camera it
        // decides whether a request is sent at all.
        m_checking = true;
        m_answered = false;
        m_pending = false;
        m_editor->SetLeavingPage(true);
        m_editor->CheckSwitchCap();
        m_editor->RefreshCapInfo();
        if (m_answered)
            return m_passed ? VALIDATE_PASS : VALIDATE_ERROR_SHOWN;
        m_pending = true;
        return VALIDATE_PENDING;
    }
    QString error;

private:
    QuickCameraEdit *m_editor;
    bool m_refreshed = false;
    bool m_checking = false;
    bool m_answered = false;
    bool m_passed = false;
    bool m_pending = false;
};

class TestQuickWizard : public BorvWizard
{
public:
    explicit TestQuickWizard(QuickCameraEdit *editor) : info(new TestQuickInfoPage(editor)), next(new NextPage)
    {
        SetPage(1, info);
        SetPage(2, next);
        SetStartId(1);
    }
    class NextPage : public BorvWizardPage
    {
    public:
        int NextId() override { return -1; }
    };
    TestQuickInfoPage *info;
    NextPage *next;

protected:
    void DoFinish() override {}
};

}  // namespace tst_CamEditorSaveSim_

void tst_CamEditorSaveSim::quickEditorIndexRouting_data()
{
    // The numbers are the field indexes themselves, so that the table can hold ones that name no
    // field. Up to 20 a field belongs to the device page, and 23 to 36 lie in the range of the
    // video page. Fields of a page that is not built yet, and of pages the quick editor does not
    // have, must give null and must not build anything.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("buildDevice");
    QTest::addColumn<bool>("buildVideo");
    QTest::addColumn<QString>("widgetClass");  // empty: null expected
    QTest::newRow("name before the device page is built") << 0 << false << false << QString();
    QTest::newRow("name") << 0 << true << false << "BorvLineEdit";
    QTest::newRow("video format is the device page's") << 10 << true << false << "BorvComboBox";
    QTest::newRow("audio format is the device page's") << 11 << true << false << "BorvComboBox";
    QTest::newRow("password") << 20 << true << false << "BorvLineEdit";
    QTest::newRow("21 names no field") << 21 << true << true << QString();
    QTest::newRow("field of view before the video page is built") << 23 << true << false << QString();
    QTest::newRow("field of view") << 23 << true << true << "BorvComboBox";
    QTest::newRow("profile panel of stream 1") << 28 << true << true << "StmProfileEdit";
    QTest::newRow("resolution of stream 1") << 29 << true << true << "BorvComboBox";
    QTest::newRow("37 names no field") << 37 << true << true << QString();
    QTest::newRow("recording page is not the quick editor's") << 39 << true << true << QString();
    QTest::newRow("live view page is not the quick editor's") << 117 << true << true << QString();
    QTest::newRow("190 is invalid") << 190 << true << true << QString();
}

void tst_CamEditorSaveSim::quickEditorIndexRouting()
{
    QFETCH(int, index);
    QFETCH(bool, buildDevice);
    QFETCH(bool, buildVideo);
    QFETCH(QString, widgetClass);
    QuickCameraEdit editor;
    if (buildDevice)
        editor.GetDeviceEdit()->InitUi();
    if (buildVideo)
        editor.GetVideoEdit()->InitUI();
    // Stream 1 is passed as the option in each row. The fields that exist per stream need it, and
    // the others are found with it as well.
    QWidget *widget = editor.GetEditor(static_cast<CAMERA_EDITOR_IDX>(index), {1});
    if (widgetClass.isEmpty()) {
        QCOMPARE(widget, nullptr);
        return;
    }
    QVERIFY(widget);
    QVERIFY2(widget->inherits(widgetClass.toLatin1().constData()), widget->metaObject()->className());
    if (index <= EDITOR_IDX_PASSWORD)
        QVERIFY(editor.GetDeviceEdit()->isAncestorOf(widget));
    else
        QVERIFY(editor.GetVideoEdit()->isAncestorOf(widget));
}

void tst_CamEditorSaveSim::quickEditorVisibilityOnDevicePageOnly()
{
    QuickCameraEdit editor;
    editor.GetDeviceEdit()->InitUi();
    editor.GetVideoEdit()->InitUI();
    QWidget *user = editor.GetEditor(EDITOR_IDX_USER, {});
    QWidget *fov = editor.GetEditor(EDITOR_IDX_FOV, {});
    QVERIFY(user && fov);
    editor.ShowEditor(EDITOR_IDX_USER);
    editor.HideEditor(EDITOR_IDX_USER);
    // The editor is never shown here, so isVisible() would be false in any case. isHidden() tells
    // whether the field itself was hidden.
    QVERIFY(user->isHidden());
    editor.ShowEditor(EDITOR_IDX_USER);
    QVERIFY(!user->isHidden());
    // The video page's fields stay as its commands leave them.
    const bool fovHidden = fov->isHidden();
    // The current hidden state is passed as the wanted visibility: a hidden field is asked to show
    // and a shown one to hide. Either way the request is for a change, so an unchanged state
    // proves that it was ignored.
    editor.SetEditorVisible(EDITOR_IDX_FOV, fovHidden, {});
    QCOMPARE(fov->isHidden(), fovHidden);
}

void tst_CamEditorSaveSim::quickBatches_data()
{
    // The step names are read in parts by the test: "onvif" or "user" in the name picks the
    // camera, the beginning picks the call, and "leaving" at the end sets the leaving state. A new
    // row has to follow this pattern.
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("which");  // the batch of the step: 0 its first, -1 its last
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("vendor list")
        << "vendor" << 0
        << QStringList{"CmdIpEnable", "CmdPortClear", "CmdPortSelect", "CmdVendorLoad", "CmdVendorSelect",
                       "CmdModelLoad", "CmdModelSelect", "CmdUserShow", "CmdClientIdClear", "CmdClientSecretShow"}
        << QStringList{"CmdFirmwareLoad", "CmdVideoModeLoad", "CmdClientIdSelect", "CmdClientSecretSelect",
                       "CmdNameComplete", "CmdUserSelect"};
    QTest::newRow("vendor list ends with the model's capability")
        << "vendor" << -1 << QStringList{"CmdFirmwareLoad", "CmdVideoModeLoad", "CmdUserClear"}
        << QStringList{"CmdVendorLoad"};
    QTest::newRow("brand change")
        << "brand" << 0
        << QStringList{"CmdVideoShow", "CmdAudioShow", "CmdModelClear", "CmdModelLoad", "CmdModelSelect",
                       "CmdClientIdClear", "CmdClientSecretClear"}
        << QStringList{"CmdVendorLoad", "CmdPortClear", "CmdPortSelect", "CmdFirmwareLoad"};
    QTest::newRow("brand change completes the name")
        << "brand" << 1 << QStringList{"CmdNameComplete"} << QStringList{"CmdModelLoad"};
    QTest::newRow("capability")
        << "cap" << 0
        << QStringList{"CmdFirmwareLoad", "CmdPortClear", "CmdPortSelect", "CmdVideoModeSelect", "CmdTvSelect",
                       "CmdMountSelect", "CmdChannelSelect", "CmdSourceTypeClear", "CmdSourceTypeLoad",
                       "CmdSourceTypeSelect", "CmdSourcePathStmSelect", "CmdSourcePathFileClear", "CmdVideoSelect",
                       "CmdAudioSelect", "CmdUserClear", "CmdUserSelect", "CmdPasswordSelect", "CmdClientIdShow"}
        << QStringList{"CmdSourcePathFileSelect", "CmdFovLoad", "CmdStmProfileLoad", "CmdNameComplete",
                       "CmdLiveviewProfileSelect", "CmdRecordArchiveClear", "CmdEdgeStorageLoad"};
    // While the page is being left, the refreshed capability updates the lists but must not queue
    // the commands for port, user and password. The user has just filled those in, and clearing
    // them would lose the entries on the way to the next step.
    QTest::newRow("capability while leaving the page")
        << "cap leaving" << 0 << QStringList{"CmdFirmwareLoad", "CmdSourceTypeSelect", "CmdVideoSelect"}
        << QStringList{"CmdPortClear", "CmdPortSelect", "CmdUserClear", "CmdPasswordClear", "CmdUserSelect"};
    QTest::newRow("capability of an ONVIF camera: the account only emptied")
        << "cap onvif" << 0 << QStringList{"CmdUserClear", "CmdPasswordClear"}
        << QStringList{"CmdUserSelect", "CmdPasswordSelect"};
    QTest::newRow("capability of a user-defined source being left: its source kept")
        << "cap user leaving" << 0 << QStringList{"CmdSourceTypeShow", "CmdSourcePathStmShow", "CmdVideoLoad"}
        << QStringList{"CmdSourceTypeClear", "CmdSourceTypeLoad", "CmdSourceTypeSelect", "CmdSourcePathStmClear",
                       "CmdSourcePathStmSelect", "CmdUserClear"};
    QTest::newRow("rule selection")
        << "selection" << 0
        << QStringList{"CmdVideoReload", "CmdAudioClear", "CmdAudioLoad", "CmdAudioSelect", "CmdFovLoad",
                       "CmdFovSelect", "CmdStmSetupSelect", "CmdStmProfileSelect", "CmdStmProfileEnable"}
        << QStringList{"CmdFovShow", "CmdStmProfileShow", "CmdRtspProtocolEnable", "CmdPTZCapSettingsClear",
                       "CmdPreRecordTimeReload", "CmdPostRecordTimeReload"};
    QTest::newRow("mount type")
        << "mount" << 0 << QStringList{"CmdChannelClear", "CmdChannelLoad", "CmdChannelSelect", "CmdChannelShow"}
        << QStringList{"CmdTvLoad"};
    QTest::newRow("mount type asks the rule engine")
        << "mount" << -1 << QStringList{"CmdVideoReload"} << QStringList{"CmdChannelSelect"};
    QTest::newRow("video mode: the rule engine first")
        << "video mode" << 0 << QStringList{"CmdVideoReload"} << QStringList{"CmdTvLoad"};
    QTest::newRow("video mode: TV standard and channel without a choice")
        << "video mode" << -1
        << QStringList{"CmdTvClear", "CmdTvLoad", "CmdTvShow", "CmdChannelClear", "CmdChannelLoad", "CmdChannelShow"}
        << QStringList{"CmdTvSelect", "CmdChannelSelect"};
    // An empty list of expected commands means that the step may not run any batch, not merely
    // that nothing is expected of one.
    QTest::newRow("source type hidden for a model: nothing") << "source" << 0 << QStringList() << QStringList();
    QTest::newRow("source type of a user-defined source")
        << "source user" << 0
        << QStringList{"CmdVideoClear", "CmdVideoShow", "CmdAudioClear", "CmdAudioShow", "CmdSourcePathStmShow",
                       "CmdSourcePathStmProtocolLoad", "CmdSourcePathFileShow", "CmdTestBtnLoad"}
        << QStringList{"CmdVideoLoad"};
    QTest::newRow("video page built")
        << "video page" << 0 << QStringList{"CmdFovLoad", "CmdStmSetupLoad", "CmdStmProfileLoad", "CmdStmProfileEnable"}
        << QStringList{"CmdVideoReload", "CmdAudioLoad"};
    QTest::newRow("video page built: then the rule selection")
        << "video page" << -1 << QStringList{"CmdVideoReload", "CmdAudioLoad"} << QStringList{};
}

void tst_CamEditorSaveSim::quickBatches()
{
    QFETCH(QString, step);
    QFETCH(int, which);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    RecordingQuickEdit editor;
    QVERIFY(FillNewCamera(editor));
    if (step.contains("onvif")) {
        QVERIFY(ChooseByKey(editor, EDITOR_IDX_BRAND, "ONVIF"));
    } else if (step.contains("user")) {
        QVERIFY(ChooseByKey(editor, EDITOR_IDX_BRAND, "User"));
        QVERIFY(editor.CheckSwitchCap() || editor.GetCapInfo() == editor.GetUserDefinedCapInfo());
    } else {
        // A model of the database whose capability came with the preload.
        QVERIFY(ChooseByKey(editor, EDITOR_IDX_BRAND, "Korvix") || CurrentKey(editor, EDITOR_IDX_BRAND) == "Korvix");
        QVERIFY(ChooseByKey(editor, EDITOR_IDX_MODEL, "KX-210") || CurrentKey(editor, EDITOR_IDX_MODEL) == "KX-210");
        QTRY_VERIFY_WITH_TIMEOUT(editor.GetCapInfo()->PendingRequest() == 0, kSaveWaitMs);
    }
    // Batches from filling the editor and picking the camera are dropped here, so that position 0
    // is the first batch of the step itself.
    editor.batches.clear();
    if (step == "vendor") {
        editor.ApplyVendorInfo();
    } else if (step == "brand") {
        editor.SlotVendorChanged();
    } else if (step.startsWith("cap")) {
        editor.SetLeavingPage(step.endsWith("leaving"));
        editor.ApplyCapInfo();
    } else if (step == "selection") {
        editor.ApplySelectionInfo();
    } else if (step == "mount") {
        editor.SlotMntTypeChanged();
    } else if (step == "video mode") {
        editor.SlotVideoModeChanged();
    } else if (step.startsWith("source")) {
        editor.SlotSourceTypeChanged();
    } else if (step == "video page") {
        editor.SlotVideoEditInit();
    }
    QTRY_VERIFY_WITH_TIMEOUT(editor.GetCapInfo()->PendingRequest() == 0, kSaveWaitMs);
    if (present.isEmpty()) {
        QVERIFY2(editor.batches.isEmpty(), qPrintable(editor.batches.value(0).join(' ')));
        return;
    }
    // Same counting as in the table: with two batches, -1 becomes 1. The bounds are checked before
    // the access, so a step that ran fewer batches than expected fails with a clear message.
    const int at = which < 0 ? editor.batches.size() + which : which;
    QVERIFY(at >= 0 && at < editor.batches.size());
    const QStringList batch = editor.batches.at(at);
    for (const QString &name : present)
        QVERIFY2(batch.contains(name), qPrintable(name + " missing from " + batch.join(' ')));
    for (const QString &name : absent)
        QVERIFY2(!batch.contains(name), qPrintable(name + " queued in " + batch.join(' ')));
}

void tst_CamEditorSaveSim::quickOnceFlags_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("kept");  // not queued by the capability batch after the step
    QTest::newRow("firmware change keeps the firmware list") << "firmware" << QStringList{"CmdFirmwareClear", "CmdFirmwareLoad", "CmdFirmwareSelect"};
    QTest::newRow("camera search keeps the port") << "search" << QStringList{"CmdPortClear", "CmdPortSelect"};
    QTest::newRow("renew keeps the port and the account")
        << "renew" << QStringList{"CmdPortSelect", "CmdUserClear", "CmdUserSelect", "CmdPasswordClear"};
}

void tst_CamEditorSaveSim::quickOnceFlags()
{
    QFETCH(QString, step);
    QFETCH(QStringList, kept);
    RecordingQuickEdit editor;
    QSignalSpy refreshed(&editor, &QuickCameraEdit::SigRefresh);
    QVERIFY(FillNewCamera(editor));
    // A model whose capability came with the preload: its refetch answers at once.
    QVERIFY(ChooseByKey(editor, EDITOR_IDX_BRAND, "Korvix"));
    QVERIFY(ChooseByKey(editor, EDITOR_IDX_MODEL, "KX-210") || CurrentKey(editor, EDITOR_IDX_MODEL) == "KX-210");
    QTRY_VERIFY_WITH_TIMEOUT(!editor.IsRefreshing() && editor.GetCapInfo()->PendingRequest() == 0, kSaveWaitMs);
    // With the flag still set the renewal would be taken as already done and would run no batch,
    // as the end of this test shows.
    editor.SetRenewCap(false);
    editor.batches.clear();
    refreshed.clear();
    if (step == "firmware") {
        editor.SlotFirmwareChanged();
    } else if (step == "search") {
        editor.SlotCamSearchApplied();
    } else {
        editor.SlotCapRenewed(true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!refreshed.isEmpty(), kSaveWaitMs);
    QCOMPARE(refreshed.last().at(0).toInt(), static_cast<int>(CAM_EDIT_REFRESH_SUCCESS));
    // A step can run several batches. The one that loads the video modes is the one that applies
    // the capability, and the last such batch is the one after the step.
    const QStringList after = BatchWith(editor.batches, "CmdVideoModeLoad");
    QVERIFY(!after.isEmpty());
    for (const QString &name : kept)
        QVERIFY2(!after.contains(name), qPrintable(name + " queued in " + after.join(' ')));
    // Each skip holds once: the next application fills the fields again.
    QVERIFY(!editor.IsSkipFirmwareOnce());
    QVERIFY(!editor.IsSkipPortOnce());
    QVERIFY(!editor.IsRenewedRefresh());
    // The skips must not stick. A second application of the same capability has to queue each
    // command that the first one left out, or the fields would keep values of the previous model
    // from then on.
    editor.batches.clear();
    editor.ApplyCapInfo();
    for (const QString &name : kept)
        QVERIFY2(editor.batches.last().contains(name), qPrintable(name));
    if (step == "renew") {
        // The renewed model's capability is the current choice's: a second renew asks nothing.
        QVERIFY(editor.GetRenewCap());
        editor.batches.clear();
        editor.SlotCapRenewed(true);
        QVERIFY(editor.batches.isEmpty());
    }
}

void tst_CamEditorSaveSim::quickChoiceClearsRenewCap_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("vendor");
    QTest::newRow("brand") << "brand" << "ONVIF";
    QTest::newRow("model") << "model" << "ONVIF";
    QTest::newRow("source type") << "source" << "User";
}

void tst_CamEditorSaveSim::quickChoiceClearsRenewCap()
{
    QFETCH(QString, step);
    QFETCH(QString, vendor);
    RecordingQuickEdit editor;
    QVERIFY(FillNewCamera(editor));
    // An ONVIF or user-defined camera's capability comes only from the leave check: no choice
    // fetches it again.
    QVERIFY(ChooseByKey(editor, EDITOR_IDX_BRAND, vendor) || CurrentKey(editor, EDITOR_IDX_BRAND) == vendor);
    // Checks the ground the test stands on: for a model from the database a choice could fetch the
    // capability again and set the flag back to true before it is looked at.
    QVERIFY(editor.GetCapInfo() != editor.GetUpnpCapInfo());
    editor.SetRenewCap(true);
    if (step == "brand")
        editor.SlotVendorChanged();
    else if (step == "model")
        editor.SlotModelChanged();
    else
        editor.SlotSourceTypeChanged();
    QVERIFY(!editor.GetRenewCap());
    // Nothing was due while the page is shown: the leave check fetches.
    QVERIFY(!editor.IsTimeToRefreshCap());
    editor.SetLeavingPage(true);
    QVERIFY(editor.IsTimeToRefreshCap());
}

void tst_CamEditorSaveSim::quickUserDefinedTestRunsItsOwnBatch()
{
    RecordingQuickEdit editor;
    QVERIFY(FillNewCamera(editor));
    QVERIFY(ChooseByKey(editor, EDITOR_IDX_BRAND, "User"));
    Json::Value tested(Json::objectValue);
    // Not a capability: nothing happens.
    editor.batches.clear();
    editor.SlotUserDefinedCapTested(tested);
    QVERIFY(editor.batches.isEmpty());
    QVERIFY(!editor.GetRenewCap());
    // A video type turns the answer into a usable capability, where the empty object above was
    // none.
    tested["videoType"] = 3;
    tested["userDefineReso"] = "1920x1080";
    editor.SlotUserDefinedCapTested(tested);
    QVERIFY(!editor.batches.isEmpty());
    // The executor was emptied first: only the video format commands ran, not the previous batch.
    QStringList first = editor.batches.first();
    // Sorted, so the test fixes which commands ran but not their order.
    first.sort();
    QCOMPARE(first, QStringList({"CmdVideoClear", "CmdVideoEnable", "CmdVideoLoad", "CmdVideoSelect", "CmdVideoShow"}));
    QCOMPARE(editor.GetCapInfo(), static_cast<CameraCapInfo *>(editor.GetUserDefinedCapInfo()));
    QVERIFY(editor.GetRenewCap());
    // Fetched: a second test result changes nothing.
    editor.batches.clear();
    editor.SlotUserDefinedCapTested(tested);
    QVERIFY(editor.batches.isEmpty());
}

void tst_CamEditorSaveSim::quickAudioType_data()
{
    // The field's code is used if there is one, and otherwise the code is found from the text. A
    // text that the map does not know gives 0, the same as audio switched off.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<int>("expected");
    QTest::newRow("code beside the text") << CamCapUtils::MapAudioType(2) << QVariant(2) << 2;
    QTest::newRow("code wins over a translated text") << QStringLiteral("AAC (übersetzt)") << QVariant(2) << 2;
    QTest::newRow("no code: from the text") << CamCapUtils::MapAudioType(2) << QVariant() << 2;
    QTest::newRow("audio off") << CamCapUtils::MapAudioType(0) << QVariant() << 0;
    QTest::newRow("unknown text") << QStringLiteral("Opus?") << QVariant() << 0;
}

void tst_CamEditorSaveSim::quickAudioType()
{
    QFETCH(QString, text);
    QFETCH(QVariant, code);
    QFETCH(int, expected);
    QuickCameraEdit editor;
    // Without the device page there is no audio field.
    QCOMPARE(editor.GetCurrentAudioType(), 0);
    editor.GetDeviceEdit()->InitUi();
    auto *audio = qobject_cast<BorvComboBox *>(editor.GetEditor(EDITOR_IDX_AUDIO_FORMAT, {}));
    QVERIFY(audio);
    audio->clear();
    // The extra first entry makes sure that the row's own entry is at index 1 and has to be
    // chosen, and that 0 is not returned just because nothing was selected. A row without a code
    // passes an empty QVariant as the item's data.
    audio->addItem(QStringLiteral("-"), 0);
    audio->addItem(text, code);
    audio->setCurrentIndex(1);
    QCOMPARE(editor.GetCurrentAudioType(), expected);
}

void tst_CamEditorSaveSim::quickCapRefresh_data()
{
    // Two results are told apart here. "state" is what the refresh reports, 0 for success and 1
    // for failure; "renew" is whether a usable capability is now held. An ONVIF camera that
    // answers without video formats gives success and yet no capability, so a later leave has to
    // ask again.
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("control");  // "<control path> <JSON body>" sent after the choice
    QTest::addColumn<bool>("leaving");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("renew");
    QTest::addColumn<int>("requests");  // capability requests the refresh sent
    const QString formats = R"({"cap": {"videoCapList": [{"vt": "H.264", "stList": ["RTSP"]}]}})";
    QTest::newRow("model database, held capability: leaving needs nothing")
        << "Korvix" << "KX-210" << QString() << true << 0 << true << 0;
    QTest::newRow("ONVIF while the page is shown: success at once, nothing sent")
        << "ONVIF" << "Generic_ONVIF" << QString() << false << 0 << false << 0;
    QTest::newRow("ONVIF leaving: no video formats, not fetched")
        << "ONVIF" << "Generic_ONVIF" << R"(/__sim/camremotecap {"cap": {}})" << true << 0 << false << 1;
    QTest::newRow("ONVIF leaving: video formats, fetched")
        << "ONVIF" << "Generic_ONVIF" << "/__sim/camremotecap " + formats << true << 0 << true << 1;
    QTest::newRow("ONVIF leaving: probe fails")
        << "ONVIF" << "Generic_ONVIF" << R"(/__sim/camremotecap {"fail": 1})" << true << 1 << false << 1;
    QTest::newRow("generic leaving: the camera's own capability")
        << "AXIS" << "Generic_AXIS" << "/__sim/camremotecap " + formats << true << 0 << true << 1;
    QTest::newRow("user-defined leaving without a source: fails")
        << "User" << QString() << QString() << true << 1 << false << 1;
}

void tst_CamEditorSaveSim::quickCapRefresh()
{
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QFETCH(QString, control);
    QFETCH(bool, leaving);
    QFETCH(int, state);
    QFETCH(bool, renew);
    QFETCH(int, requests);
    QVERIFY(StartSim());
    RecordingQuickEdit editor;
    QSignalSpy refreshed(&editor, &QuickCameraEdit::SigRefresh);
    QSignalSpy capRefreshed(&editor, &QuickCameraEdit::SigCapRefreshed);
    QVERIFY(FillNewCamera(editor));
    QVERIFY(ChooseByKey(editor, EDITOR_IDX_BRAND, vendor) || CurrentKey(editor, EDITOR_IDX_BRAND) == vendor);
    if (!model.isEmpty())
        QVERIFY(ChooseByKey(editor, EDITOR_IDX_MODEL, model) || CurrentKey(editor, EDITOR_IDX_MODEL) == model);
    QTRY_VERIFY_WITH_TIMEOUT(editor.GetCapInfo()->PendingRequest() == 0, kSaveWaitMs);
    if (!control.isEmpty()) {
        // The row's text is a path, a space and a JSON body. It is cut at the first space, since
        // the path has none while the body may have several.
        const int space = control.indexOf(' ');
        Json::Value body;
        QVERIFY(Json::Reader().parse(control.mid(space + 1).toStdString(), body));
        QVERIFY(m_sim.Control("POST", control.left(space), body)["success"].asBool());
    }
    // Adds up the three kinds of capability request the simulator counts. The number before the
    // refresh is subtracted later, so the fetches made while the camera was picked do not matter.
    auto countRequests = [this] {
        const Json::Value detail = m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"))["data"];
        const Json::Value cap = m_sim.Control("GET", QStringLiteral("/__sim/cameracap/state"))["data"]["counts"];
        return static_cast<int>(detail["probes"].size()) + cap["CamCap"].asInt() + cap["CamCapUserDefineReso"].asInt();
    };
    const int before = countRequests();
    refreshed.clear();
    capRefreshed.clear();
    // The three calls are made in the order in which the wizard's step makes them on Next. The
    // leaving state comes first because it decides whether the refresh has anything to ask.
    editor.SetLeavingPage(leaving);
    editor.CheckSwitchCap();
    editor.RefreshCapInfo();
    // Nothing to ask: the answer comes before RefreshCapInfo returns.
    if (requests == 0)
        QCOMPARE(refreshed.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!refreshed.isEmpty(), kSaveWaitMs);
    QCOMPARE(refreshed.size(), 1);
    QCOMPARE(refreshed.first().at(0).toInt(), state);
    QCOMPARE(editor.GetRenewCap(), renew);
    QCOMPARE(countRequests() - before, requests);
    if (requests > 0) {
        // An answer ends the leave check and is reported to the device page's footnote.
        QVERIFY(!editor.IsLeavingPage());
        QCOMPARE(capRefreshed.size(), 1);
    }
}

void tst_CamEditorSaveSim::quickLateAnswerOfAnotherSourceIgnored()
{
    RecordingQuickEdit editor;
    QVERIFY(FillNewCamera(editor));
    QVERIFY(ChooseByKey(editor, EDITOR_IDX_BRAND, "Korvix") || CurrentKey(editor, EDITOR_IDX_BRAND) == "Korvix");
    QTRY_VERIFY_WITH_TIMEOUT(editor.GetCapInfo()->PendingRequest() == 0, kSaveWaitMs);
    QCOMPARE(editor.GetCapInfo(), static_cast<CameraCapInfo *>(editor.GetUpnpCapInfo()));
    // Both flags are set to the opposite of what an accepted answer leaves behind: capability not
    // held, page being left. The ignored answer must change neither of them, and the accepted one
    // further down must change both.
    editor.SetRenewCap(false);
    editor.SetLeavingPage(true);
    QSignalSpy refreshed(&editor, &QuickCameraEdit::SigRefresh);
    editor.batches.clear();
    // The answer of an ONVIF probe from before the user picked this model.
    emit editor.GetOnvifCapInfo()->SigRefetch(CAMERA_CAP_REFETCH_SUCCESS);
    QVERIFY(refreshed.isEmpty());
    QVERIFY(editor.batches.isEmpty());
    QVERIFY(!editor.GetRenewCap());
    QVERIFY(editor.IsLeavingPage());
    // The current source's answer is taken.
    emit editor.GetUpnpCapInfo()->SigRefetch(CAMERA_CAP_REFETCH_SUCCESS);
    QCOMPARE(refreshed.size(), 1);
    QVERIFY(editor.GetRenewCap());
    QVERIFY(!editor.IsLeavingPage());
}

void tst_CamEditorSaveSim::quickWizardLeavesOnSuccessOnly_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("capability read: the next step") << false;
    QTest::newRow("probe failed: the step stays, with the error") << true;
}

void tst_CamEditorSaveSim::quickWizardLeavesOnSuccessOnly()
{
    QFETCH(bool, fail);
    QVERIFY(StartSim());
    QuickCameraEdit editor;
    editor.SetDpCameraSelector(new FakeCameraSelector(&editor));
    auto *wizard = new TestQuickWizard(&editor);
    wizard->resize(900, 640);
    GlobalStore::GetCamVendorInfo()->SlotPreload();
    QTRY_VERIFY_WITH_TIMEOUT(GlobalStore::GetCamVendorInfo()->IsRefreshed(), kSaveWaitMs);
    // Showing the wizard enters its first step, which fills the editor. The test waits for that to
    // end before it picks a brand, as the fill makes choices of its own.
    wizard->show();
    QTRY_VERIFY_WITH_TIMEOUT(editor.GetDeviceEdit()->IsUiInited() && !editor.IsRefreshing(), kSaveWaitMs);
    QVERIFY(ChooseByKey(editor, EDITOR_IDX_BRAND, "ONVIF"));
    auto *ip = qobject_cast<BorvLineEdit *>(editor.GetEditor(EDITOR_IDX_IP, {}));
    QVERIFY(ip);
    ip->setText(QStringLiteral("10.0.0.77"));
    Json::Value control(Json::objectValue);
    if (fail)
        control["fail"] = 1;
    else
        QVERIFY(Json::Reader().parse(R"({"cap": {"videoCapList": [{"vt": "H.264", "stList": ["RTSP"]}]}})", control));
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camremotecap"), control)["success"].asBool());
    auto *name = qobject_cast<BorvLineEdit *>(editor.GetEditor(EDITOR_IDX_NAME, {}));
    QVERIFY(name);
    name->setText(QStringLiteral("Gate"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    if (fail) {
        QTRY_COMPARE_WITH_TIMEOUT(wizard->info->error, StrTable::LoadStr(StrTable::camera_cam_cap_error), kSaveWaitMs);
        QCOMPARE(wizard->CurrentPage(), wizard->info);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->next), kSaveWaitMs);
        QVERIFY(editor.GetRenewCap());
        // The probe went to the address typed on the page.
        const Json::Value probes = m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"))["data"]["probes"];
        QVERIFY(probes.size() > 0);
        QCOMPARE(QString::fromStdString(probes[probes.size() - 1]["camIP"].asString()), QStringLiteral("10.0.0.77"));
    }
    // The wizard goes first: the device page it holds with it.
    QPointer<DeviceEdit> page = editor.GetDeviceEdit();
    delete wizard;
    QVERIFY(!page);
    QVERIFY(!editor.GetEditor(EDITOR_IDX_NAME, {}));
}

void tst_CamEditorSaveSim::quickDevicePageGoesWithTheEditor()
{
    auto *editor = new QuickCameraEdit;
    QWidget host;
    // The page is moved to a widget outside the editor, as a wizard would do. Qt's parent rule
    // would now leave it to the host, so the editor has to delete it itself when it goes.
    editor->GetDeviceEdit()->setParent(&host);
    QPointer<DeviceEdit> page = editor->GetDeviceEdit();
    delete editor;
    // A page left behind would reach a deleted editor on its next field or test.
    QVERIFY(!page);
}

// ---- The save's bit-rate source and the journal -------------------------------------------------

// The constant bit rate a use sends comes from the field the rule engine shows for its stream:
// the list when the stream offers a fixed list of rates, else the range; the first stream of a
// smart format sends its maximum whatever the engine says.
void tst_CamEditorSaveSim::constantRateSourceFollowsEngine_data()
{
    // In each profile the list holds 3072, the range 1000 and the maximum 2000, so the expected
    // number names the source. H.264 with a list gives 3072 and without one 1000. Stream 1 of
    // H.265+ gives 2000 even though a list is offered, while stream 2 of the same camera goes by
    // the list again.
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("listCap");
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("expected");
    QTest::newRow("recording stream, list offered") << "H.264" << true << "recCbrBitrate" << 3072;
    QTest::newRow("recording stream, range") << "H.264" << false << "recCbrBitrate" << 1000;
    QTest::newRow("live stream, list offered") << "H.264" << true << "liveCbrBitrate" << 3072;
    QTest::newRow("smart stream 1, list offered: the maximum") << "H.265+" << true << "recCbrBitrate" << 2000;
    QTest::newRow("smart format, stream 2, list offered") << "H.265+" << true << "liveCbrBitrate" << 3072;
}

void tst_CamEditorSaveSim::constantRateSourceFollowsEngine()
{
    QFETCH(QString, format);
    QFETCH(bool, listCap);
    QFETCH(QString, member);
    QFETCH(int, expected);
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_EDIT);
    editor.GetCapInfo()->GetCamDeviceCap()->streamCnt = 2;
    auto *selector = new FakeCameraSelector(&editor);
    // The selector's streams are indexed by stream number, starting at 1. Both streams of the
    // camera are given the same answer, so a row does not depend on which use has which stream.
    selector->stream[1].cbrListCap = listCap;
    selector->stream[2].cbrListCap = listCap;
    editor.SetDpCameraSelector(selector);
    const QString constant = CamCapUtils::MapBitrateCtrl(2);
    QVariantHash state{{"videoType", format},
                       {"audioType", "AAC"},
                       {"recStreamNo", "Stream 1"},
                       {"liveStreamNo", "Stream 2"},
                       {"mobileStreamNo", "Stream 2"},
                       {"stmProfileList", QVariantList{Profile("1920x1080", constant, "1000", "2000", "500"),
                                                       Profile("1280x720", constant, "1000", "2000", "500")}}};
    Json::Value out(Json::objectValue);
    SaveParamLoader(&out, &editor).LoadVideoState(&out, state);
    QCOMPARE(out[member.toLatin1().constData()].asInt(), expected);
}

// A save of a camera with stored secrets and newly typed ones (the password; a cloud camera's
// client secret, which travels inside its address): the request carries them, the reload shows
// them, and no journal line of the load, the edit, the save or the reload holds any of them, at
// the most detailed level.
void tst_CamEditorSaveSim::journalKeepsSecretsOut_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QStringList>("secrets");  // already stored with the camera
    QTest::addColumn<QList<int>>("typed");     // the fields given new secrets
    QTest::newRow("camera with a password") << 22 << QStringList{"gate-secret"} << QList<int>{EDITOR_IDX_PASSWORD};
    QTest::newRow("cloud camera: client secret and password")
        << 18 << QStringList{"Zp9CloudSecret"} << QList<int>{EDITOR_IDX_CLIENT_SECRET, EDITOR_IDX_PASSWORD};
}

void tst_CamEditorSaveSim::journalKeepsSecretsOut()
{
    QFETCH(int, camId);
    QFETCH(QStringList, secrets);
    QFETCH(QList<int>, typed);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    // The capture starts before the window opens, so the lines written while the stored secrets
    // are loaded are checked as well.
    JournalCapture journal;
    QVERIFY(Open(camId));
    // What a cloud camera shows is what it had stored (its address holds "<id>,<secret>").
    if (typed.contains(EDITOR_IDX_CLIENT_SECRET)) {
        auto *stored = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_CLIENT_SECRET, {}));
        QVERIFY(stored);
        QCOMPARE(stored->text(), secrets.first());
    }
    QStringList newSecrets;
    for (int index : typed) {
        auto *field = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(static_cast<CAMERA_EDITOR_IDX>(index), {}));
        QVERIFY2(field, qPrintable(QString::number(index)));
        // Camera id and field index are part of the new secret, which makes it different for each
        // field. A line that holds one then shows which field it came from, and no ordinary text
        // can match by chance.
        newSecrets << QStringLiteral("Pw7-typed-%1-%2").arg(camId).arg(index);
        field->setText(newSecrets.last());
    }
    auto *name = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_NAME, {}));
    QVERIFY(name);
    name->setText(QStringLiteral("Renamed %1").arg(camId));
    QVERIFY2(SaveAndReload(), qPrintable(StatusText(m_editor)));
    const Json::Value requests = Requests();
    QCOMPARE(requests.size(), 1u);
    QVERIFY(requests[0]["passwordSent"].asBool());
    QCOMPARE(Compact(requests[0]["encrypted"]), QStringLiteral("[\"data\"]"));
    // The reload shows what arrived.
    for (int i = 0; i < typed.size(); ++i) {
        auto *field =
            qobject_cast<BorvLineEdit *>(m_editor->GetEditor(static_cast<CAMERA_EDITOR_IDX>(typed[i]), {}));
        QVERIFY(field);
        QCOMPARE(field->text(), newSecrets[i]);
    }
    const QStringList lines = journal.Lines();
    // The capture saw the save's own lines, parameters included.
    QVERIFY(journal.Contains(QStringLiteral("Camera save params")));
    for (const QString &secret : secrets + newSecrets) {
        for (const QString &line : lines)
            QVERIFY2(!line.contains(secret), qPrintable(line.left(300)));
    }
}

// ---- The rule engine's options and questions; central management -------------------------------

// The saved camera's video fields offer the model's options for the saved format, field of view
// and streams (the rule engine is asked once the page holds them), the saved value chosen, and
// kept when the model does not offer it.
void tst_CamEditorSaveSim::savedVideoFieldsOfferModelOptions_data()
{
    // Stream 0 in a row means that the field is not one per stream. The item lists are compared in
    // full and in order, so an option that the model does not allow fails the row just like a
    // missing one.
    QTest::addColumn<int>("camId");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("stream");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");
    QTest::newRow("stream 1 resolutions") << 22 << int(EDITOR_IDX_STREAM_RESOLUTION) << 1
                                          << QStringList{"2592x1944", "1920x1080", "1280x720", "640x360"}
                                          << "1920x1080";
    QTest::newRow("stream 2 resolutions, its own") << 22 << int(EDITOR_IDX_STREAM_RESOLUTION) << 2
                                                   << QStringList{"1920x1080", "1280x720", "640x360"} << "1920x1080";
    QTest::newRow("stream 3 resolutions, its own")
        << 22 << int(EDITOR_IDX_STREAM_RESOLUTION) << 3 << QStringList{"1280x720", "640x360"} << "640x360";
    QTest::newRow("stream 1 frame rates of the saved resolution")
        << 22 << int(EDITOR_IDX_STREAM_FPS) << 1 << QStringList{"1", "5", "10", "15", "20", "25", "30"} << "30";
    // Stream 2 offers fewer rates than stream 1 because the model's rule depends on the other
    // stream's settings. The options have to be worked out from the whole saved selection and not
    // for one field alone.
    QTest::newRow("stream 2 frame rates under the model's rule")
        << 22 << int(EDITOR_IDX_STREAM_FPS) << 2 << QStringList{"20", "25", "30"} << "25";
    QTest::newRow("fields of view") << 22 << int(EDITOR_IDX_FOV) << 0 << QStringList{"Narrow", "Wide"} << "Wide";
    QTest::newRow("field of view the mount type hides, the saved one kept")
        << 20 << int(EDITOR_IDX_FOV) << 0 << QStringList{"Wide", "Ultra"} << "Ultra";
}

void tst_CamEditorSaveSim::savedVideoFieldsOfferModelOptions()
{
    QFETCH(int, camId);
    QFETCH(int, index);
    QFETCH(int, stream);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(camId));
    // A field without streams is asked for with an empty option list, since 0 is no stream number.
    BorvComboBox *box = Box(static_cast<CAMERA_EDITOR_IDX>(index), stream > 0 ? QList<QVariant>{stream} : QList<QVariant>{});
    QVERIFY(box);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    QCOMPARE(shown, items);
    QCOMPARE(box->currentText(), current);
    // Filling in the options happens after the saved values are in place, and it must not make the
    // page count as changed.
    QVERIFY(!m_editor->GetVideoEdit()->IsDirty());
}

// Another field of view of a saved camera asks first. Yes sends the new one, which the reload
// shows; No puts the saved one back (also one the model does not offer), asks nothing more, and
// leaves nothing to save.
void tst_CamEditorSaveSim::fovQuestionAnswers_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("shown");  // after the answer (and the reload of a save)
    QTest::newRow("Yes: sent and shown after the reload") << true << "Wide";
    QTest::newRow("No: the saved one back") << false << "Ultra";
}

void tst_CamEditorSaveSim::fovQuestionAnswers()
{
    QFETCH(bool, yes);
    QFETCH(QString, shown);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(20));
    BorvComboBox *fov = Box(EDITOR_IDX_FOV);
    QVERIFY(fov);
    QCOMPARE(fov->currentText(), QStringLiteral("Ultra"));
    // Chosen by its text, as the position of "Wide" depends on which fields of view the mount type
    // leaves in the list.
    fov->setCurrentIndex(fov->findText(QStringLiteral("Wide")));
    QPointer<BorvMsgWidget> box = m_editor->GetPendingBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::camera_fov_change_reset)));
    if (!yes) {
        emit box->SigNoClicked();
        QCOMPARE(fov->currentText(), shown);
        // The saved field of view is not one the model offers for this mount type, so putting it
        // back could easily be taken for a new choice. The box is still the first one, and the
        // group is clean again.
        QCOMPARE(m_editor->GetPendingBox(), box.data());
        QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
        m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        QTRY_COMPARE_WITH_TIMEOUT(StatusText(m_editor), StrTable::LoadStr(StrTable::vtry_common_setting_nochange),
                                  kSaveWaitMs);
        QCOMPARE(Requests().size(), 0u);
        return;
    }
    emit box->SigYesClicked();
    QCOMPARE(fov->currentText(), shown);
    QVERIFY(m_editor->GetVideoEdit()->IsDirty());
    QVERIFY2(SaveAndReload(), qPrintable(StatusText(m_editor)));
    const Json::Value requests = Requests();
    QCOMPARE(requests.size(), 1u);
    QCOMPARE(QString::fromStdString(requests[0]["params"]["data"]["fov"].asString()), shown);
    // After the reload the field is looked up anew before the stored value is checked.
    fov = Box(EDITOR_IDX_FOV);
    QVERIFY(fov);
    QCOMPARE(fov->currentText(), shown);
    QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
}

// An audio format chosen is put to the rule engine, which asks nothing for it; the save sends the
// chosen format's code and whether audio is on, and the reload shows it.
void tst_CamEditorSaveSim::audioChoiceSent_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("code");
    QTest::newRow("G726") << "G726" << 3;
    QTest::newRow("PCM") << "PCM" << 1;
    QTest::newRow("audio off") << CamCapUtils::MapAudioType(0) << 0;
}

void tst_CamEditorSaveSim::audioChoiceSent()
{
    QFETCH(QString, choice);
    QFETCH(int, code);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    BorvComboBox *audio = Box(EDITOR_IDX_AUDIO_FORMAT);
    QVERIFY(audio);
    QCOMPARE(audio->currentText(), QStringLiteral("G711"));
    audio->setCurrentIndex(audio->findText(choice));
    // The choice goes to the rule engine, which may ask a question about other fields. For audio
    // there must be none, and the choice has to stand at once.
    QCOMPARE(m_editor->GetPendingBox(), nullptr);
    QCOMPARE(audio->currentText(), choice);
    QVERIFY2(SaveAndReload(), qPrintable(StatusText(m_editor)));
    const Json::Value requests = Requests();
    QCOMPARE(requests.size(), 1u);
    const Json::Value &data = requests[0]["params"]["data"];
    QCOMPARE(data["audioType"].asInt(), code);
    // Whether audio is on follows from the code: 3 for G726 and 1 for PCM give true, 0 gives
    // false.
    QCOMPARE(data["isEnableAudio"].asBool(), code > 0);
    audio = Box(EDITOR_IDX_AUDIO_FORMAT);
    QVERIFY(audio);
    QCOMPARE(audio->currentText(), choice);
}

// Stream 1 at the model's largest resolution leaves stream 2 only its smallest one (the model's
// rule): the rule engine asks first. Yes takes the engine's selection, stream 2 included, and
// the save sends it; No puts stream 1's resolution back and leaves stream 2 and the save alone.
void tst_CamEditorSaveSim::streamProfileQuestionAnswers_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("stream1");
    QTest::addColumn<QString>("stream2");
    QTest::addColumn<QStringList>("stream2Options");
    QTest::newRow("Yes: both streams sent as the engine chose")
        << true << "2592x1944" << "640x360" << QStringList{"640x360"};
    QTest::newRow("No: stream 1 back, nothing to send")
        << false << "1920x1080" << "1920x1080" << QStringList{"1920x1080", "1280x720", "640x360"};
}

void tst_CamEditorSaveSim::streamProfileQuestionAnswers()
{
    QFETCH(bool, yes);
    QFETCH(QString, stream1);
    QFETCH(QString, stream2);
    QFETCH(QStringList, stream2Options);
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    QVERIFY(Open(22));
    BorvComboBox *reso1 = Box(EDITOR_IDX_STREAM_RESOLUTION, {1});
    BorvComboBox *reso2 = Box(EDITOR_IDX_STREAM_RESOLUTION, {2});
    QVERIFY(reso1 && reso2);
    reso1->setCurrentIndex(reso1->findText(QStringLiteral("2592x1944")));
    QPointer<BorvMsgWidget> box = m_editor->GetPendingBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(GetAlertString(SEL_RESOLUTION)));
    if (yes)
        emit box->SigYesClicked();
    else
        emit box->SigNoClicked();
    QCOMPARE(reso1->currentText(), stream1);
    QCOMPARE(reso2->currentText(), stream2);
    // The options of stream 2 have to change together with its value. After Yes the smallest
    // resolution is the only one left; after No the three from before are offered again.
    QStringList offered;
    for (int i = 0; i < reso2->count(); ++i)
        offered << reso2->itemText(i);
    QCOMPARE(offered, stream2Options);
    if (!yes) {
        QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
        m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        QTRY_COMPARE_WITH_TIMEOUT(StatusText(m_editor), StrTable::LoadStr(StrTable::vtry_common_setting_nochange),
                                  kSaveWaitMs);
        QCOMPARE(Requests().size(), 0u);
        return;
    }
    QVERIFY2(SaveAndReload(), qPrintable(StatusText(m_editor)));
    const Json::Value requests = Requests();
    QCOMPARE(requests.size(), 1u);
    const Json::Value &data = requests[0]["params"]["data"];
    QCOMPARE(data["recStreamNo"].asInt(), 1);
    QCOMPARE(data["liveStreamNo"].asInt(), 2);
    QCOMPARE(QString::fromStdString(data["resolution"].asString()), stream1);
    QCOMPARE(QString::fromStdString(data["liveResolution"].asString()), stream2);
    // The engine's selection covers more than the resolution. Stream 2 was saved with 25 frames
    // per second, and the request carries 15, although nobody touched that field.
    QCOMPARE(QString::fromStdString(data["liveFps"].asString()), QStringLiteral("15"));
}

// On a central-management host the Edit Camera window of a recording server's camera saves
// through the host, which passes the save to that server (the simulator's log names it and the
// camera's id there); the reload shows the saved value.
void tst_CamEditorSaveSim::recordingServerCameraSavedThroughHost()
{
    QVERIFY2(StartSim(), qPrintable(m_sim.ErrorText()));
    Json::Value cms(Json::objectValue);
    cms["central_enable"] = true;
    cms["central_mode"] = 1;
    CMSInfo::GetInstance()->UpdateCmsInfo(cms, false);
    // A failed QVERIFY returns from the function at once, so the host mode is ended by a
    // destructor. It runs on each way out and keeps the client from staying a central-management
    // host after this test.
    struct CmsOff
    {
        ~CmsOff() { CMSInfo::GetInstance()->Reset(); }
    } cmsOff;
    QVERIFY(CMSInfo::GetInstance()->IsCmsHost());
    // The same camera has two ids: 27 on the host and 7 on recording server 3. The window works
    // with the host's id, and the simulator's log below shows both.
    QVERIFY(Open(27, 3));
    auto *name = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_NAME, {}));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Loading dock"));
    name->setText(QStringLiteral("Loading dock east"));
    QVERIFY2(SaveAndReload(), qPrintable(StatusText(m_editor)));
    const Json::Value requests = Requests();
    QCOMPARE(requests.size(), 1u);
    const Json::Value &call = requests[0];
    QCOMPARE(QString::fromStdString(call["method"].asString()), QStringLiteral("CamSaveAll"));
    // The request itself is addressed to the host, with server id 0. Passing it on to server 3 is
    // the host's work, which the "forwardedTo" entry records.
    QCOMPARE(call["crvId"].asInt(), 0);
    QCOMPARE(Compact(call["forwardedTo"]), QStringLiteral("{\"camId\":7,\"crvId\":3}"));
    QCOMPARE(call["params"]["camId"].asInt(), 27);
    QCOMPARE(call["params"]["actFromHost"].asBool(), false);
    QCOMPARE(call["params"]["data"]["camServerId"].asInt(), 0);
    QCOMPARE(name->text(), QStringLiteral("Loading dock east"));
    QVERIFY(m_editor->GetHeader()->GetTitle().endsWith(QStringLiteral("Loading dock east")));
    QVERIFY(!m_editor->GetBasicTabGroup()->IsDirty());
}

// Supplies main() with a QApplication, which the widgets need. The include after it is required
// because a class with Q_OBJECT is declared in this source file and not in a header, so its
// generated code has to be compiled here.
QTEST_MAIN(tst_CamEditorSaveSim)
#include "tst_CamEditorSaveSim.moc"
