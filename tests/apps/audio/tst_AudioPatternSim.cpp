// The audio pattern app: its rules as tables (the list's consistency and the lookups by id, the
// Duration and Description texts, the buttons by selection, the upload part's headers, the
// "Set" parameters per mode and source, the save refusals and the unique names), then the
// window and its editor against the simulator: opened through the app registry, listing,
// playing one row at a time, deleting, adding by upload and by a recording the upload sink
// receives (the 10-minute limit on an injected clock), editing, and the temporary sounds
// discarded when an editor closes unsaved.

#include <QDir>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>
#include <json/json.h>

#include "RecordingAudioDevice.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/audio/AudioPatternController.h"
#include "apps/audio/AudioPatternDelegate.h"
#include "apps/audio/AudioPatternEditor.h"
#include "apps/audio/AudioPatternRules.h"
#include "apps/audio/AudioPatternThread.h"
#include "apps/audio/AudioPatternWidget.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "media/audio/AudioIn.h"
#include "media/audio/AudioMixerThread.h"
#include "player/audio/AudioPatternInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvFileButton.h"
#include "widget/button/BorvImgToggleButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvPlayBtnDelegateHelper.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace tst_AudioPatternSim_ {

// Turns a JSON literal into a value for the rule tables and the scripted requests. The parse
// result is not checked here, so a typing mistake in a literal shows up later, as a comparison
// that fails on missing members.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Three records matching their total of 3, one of each kind the lookups distinguish: a built-in
// (3), a user pattern with every member (101), and a user pattern lacking both "desc" and "length"
// (102). Changing the total or the number of records makes the list inconsistent and breaks each
// lookup built on it.
const char *const kList = R"({"total": 3, "audioPattern": [
    {"id": 3, "name": "Digital alarm clock beeping", "desc": "System default pattern 3", "fmt": ".mp3",
     "length": 28, "isDefault": true},
    {"id": 101, "name": "Door chime", "desc": "", "fmt": ".wav", "length": 1, "isDefault": false},
    {"id": 102, "name": "Gate", "fmt": ".wav", "isDefault": false}]})";

// Builds a playable file in memory: silence, 16-bit mono at 8000 Hz, so 16000 bytes a second after
// a 44-byte header. Wav(3) is 48044 bytes and reads back as 3 seconds, which is how the editor
// tests know what length to expect after an upload.
QByteArray Wav(int seconds)
{
    const int rate = 8000;
    QByteArray data(rate * 2 * seconds, '\0');
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // RIFF numbers are little-endian while QDataStream writes big-endian by default. Without this
    // the sizes and the rate would be read as quite different numbers.
    s.setByteOrder(QDataStream::LittleEndian);
    // writeRawData puts down just the bytes. Streaming the tags with << would put a length in
    // front of them and shift the header.
    s.writeRawData("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of remaining header plus the samples.
    // For one second that is 36 + 16000 = 16036.
    s << quint32(36 + data.size());
    s.writeRawData("WAVEfmt ", 8);
    // The format chunk in its fixed order: chunk size 16, format 1 (PCM), 1 channel, the sample
    // rate, bytes per second (8000 * 2 = 16000), 2 bytes per sample frame, 16 bits per sample. The
    // explicit integer types matter, as they decide how many bytes are written.
    s << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << quint32(data.size());
    s.writeRawData(data.constData(), data.size());
    return out;
}

}  // namespace tst_AudioPatternSim_

using namespace tst_AudioPatternSim_;

// Qt Test runs the private slots in the order declared and calls init() and cleanup() around every
// data row, not just around every function. A slot named like a test with _data added supplies its
// rows, so the two names have to change together.
class tst_AudioPatternSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Rules.
    void listConsistency_data();
    void listConsistency();
    void lookups_data();
    void lookups();
    void durationTexts_data();
    void durationTexts();
    void descriptionTexts_data();
    void descriptionTexts();
    void buttonRules_data();
    void buttonRules();
    void uploadHeaders_data();
    void uploadHeaders();
    void setParams_data();
    void setParams();
    void saveRefusals_data();
    void saveRefusals();
    void uniqueNames();

    // The window and its editor against the simulator.
    void openedFromRegistry();
    void tableCellsAndSort();
    void namesShownWhole();
    void buttonsBySelection_data();
    void buttonsBySelection();
    void inconsistentListKeepsRows();
    void playOneRowAtATime();
    void deleteSendsIdList();
    void editorSources_data();
    void editorSources();
    void editorCloseWithoutChange();
    void editorSaysSaveAndClose();
    void editorUploads();
    void editorUploadPartOfOddName();
    void editorRecording();
    void editorSaveRefusals();
    void editorEditSaves();
    void editorSaveFailureStaysOpen();
    void editorClosedUnsavedCancelsBoth();
    void editorOutlivesApp();

private:
    // Helpers that return a value cannot use QVERIFY, which leaves the function with a bare
    // return. They report failure as a null pointer, false or an empty string instead, and the
    // calling test does the verifying.
    AudioPatternWidget *OpenApp();
    AudioPatternEditor *OpenEditor(AudioPatternWidget *app, bool edit, int id);
    Json::Value Store();
    QList<int> RowIds(AudioPatternWidget *app);
    int RowOf(AudioPatternWidget *app, int id);
    void SelectIds(AudioPatternWidget *app, const QList<int> &ids);
    QString TakeMessage();
    QString WriteFile(const QString &name, const QByteArray &data);
    bool Upload(AudioPatternEditor *editor, const QString &path);

    // One simulator serves the whole run. Its data goes back to the start in init(), so a test may
    // count on 11 patterns and on empty lists of sets, deletes and cancels.
    SimServer m_sim;
    // Made by init() and deleted by cleanup(), so a pointer to it or to its children does not
    // outlast one data row.
    FakeMainDialog *m_dialog = nullptr;
    // Handed to AudioDeviceBase in initTestCase() and released through
    // AudioDeviceBase::FreeInstance(). The tests must not delete it themselves.
    RecordingAudioDevice *m_device = nullptr;
    // Shared by all tests and removed with the test object. Files stay between tests, and writing
    // the same name again replaces the content.
    QTemporaryDir m_files;
};

void tst_AudioPatternSim::initTestCase()
{
    // Signals that carry a Json::Value need the type registered before they can be queued or have
    // their arguments recorded by a signal spy.
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    m_device = new RecordingAudioDevice();
    // The recording device is installed before the mixer thread is created and started, so the
    // mixer finds this one in place and no real sound hardware is needed.
    AudioDeviceBase::SetInstance(m_device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
    AudioPatternThread::CreateInstance();
    QVERIFY(m_files.isValid());
}

void tst_AudioPatternSim::cleanupTestCase()
{
    // Takes things down from the user to the used: the pattern thread goes before the mixer it
    // plays through, the mixer is stopped and freed before the device, and the simulator stops
    // last, after the web API that talks to it.
    AudioPatternThread::FreeInstance();
    AudioMixerThread::GetInstance()->Stop();
    AudioMixerThread::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_sim.Stop();
}

// Gives each data row a fresh server state, a signed-in administrator and a new main dialog. The
// settings that single tests alter are put back here rather than in those tests, so a test that
// fails halfway does not affect the next one.
void tst_AudioPatternSim::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    // editorSaveRefusals takes the microphone away, and a failure before it gives the microphone
    // back would otherwise disable recording in later tests.
    m_device->SetAiReady(true);
    // Restores real time, 1000 ms to a second of sound. playOneRowAtATime shortens it to 100.
    AudioPatternThread::GetInstance()->SetMsPerSecond(1000);
    // The dialog comes before the mask manager and the app registration, since the windows are
    // opened on its screen and the message boxes are looked up among its children.
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Ends whatever the test left open, including after a failed check. Playback stops first, then
// boxes and editors close while the window manager, the controller and the server connection still
// exist, because closing an unsaved editor sends a request.
void tst_AudioPatternSim::cleanup()
{
    AudioPatternThread::GetInstance()->Stop(nullptr);
    for (BorvMsgWidget *box : m_dialog->findChildren<BorvMsgWidget *>()) {
        box->close();
    }
    for (AudioPatternEditor *editor : m_dialog->findChildren<AudioPatternEditor *>()) {
        editor->close();
    }
    // deleteLater() takes effect in an event loop, and none runs here. Sending the DeferredDelete
    // events by hand destroys the closed boxes and editors now, before the managers are freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // A second round for objects whose deletion was requested while the window manager and the
    // dialog were being taken down. Left pending, they would be destroyed in the middle of the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- helpers -------------------------------------------------------------------------------

AudioPatternWidget *tst_AudioPatternSim::OpenApp()
{
    // Goes through the window manager with the app's id, as a user's click would, so the
    // registration made in init() is exercised by every window test.
    BorvBaseWindow *window = WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_AUDIO_PATTERN, 0, nullptr);
    auto *app = qobject_cast<AudioPatternWidget *>(window);
    if (!app) {
        qWarning("no audio pattern window: %p", static_cast<void *>(window));
        return nullptr;
    }
    app->Show(nullptr);
    // A count of -1 means that no consistent list is known, and a pending flag means a reply is
    // still due. Both are awaited, so the caller sees a filled table and no late reply rebuilds
    // the rows under its selection. qWaitFor keeps the event loop running meanwhile.
    if (!QTest::qWaitFor([app] { return app->GetController()->GetRecordCount() >= 0 && !app->GetController()->IsListPending(); },
                         kWaitMs)) {
        qWarning("list not loaded: count %d", app->GetController()->GetRecordCount());
        return nullptr;
    }
    return app;
}

// Opens the editor through the window's own slots. In edit mode the row has to be selected first
// because the slot works on the selection; in add mode the id is ignored, and callers pass -1. The
// result is null when the window declined to open an editor.
AudioPatternEditor *tst_AudioPatternSim::OpenEditor(AudioPatternWidget *app, bool edit, int id)
{
    if (edit) {
        SelectIds(app, {id});
        app->SlotEditAudioPattern();
    } else {
        app->SlotAddAudioPattern();
    }
    return app->GetEditor();
}

// Fetches the simulator's record of the app's requests afresh on each call, so it can be polled
// inside the QTRY macros. A member that does not exist reads as null with size 0, so a check for 0
// entries passes for an absent list as well as for an empty one.
Json::Value tst_AudioPatternSim::Store()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/audio_pattern/store"))["data"];
}

// Reads the ids from the model the table shows, not from the source model, so the list is in
// display order and follows the current sorting.
QList<int> tst_AudioPatternSim::RowIds(AudioPatternWidget *app)
{
    QList<int> ids;
    QAbstractItemModel *shown = app->GetTable()->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        ids.append(shown->index(row, 0).data(AudioPatternWidget::kIdRole).toInt());
    }
    return ids;
}

// Gives the displayed row of an id, or -1 if it is not shown. The number holds until the next sort
// or list refresh, so look it up again after either.
int tst_AudioPatternSim::RowOf(AudioPatternWidget *app, int id)
{
    return RowIds(app).indexOf(id);
}

// Replaces the selection with whole rows. An id that is not shown is skipped without a word, which
// is why a test that depends on several ids also checks how many ended up selected.
void tst_AudioPatternSim::SelectIds(AudioPatternWidget *app, const QList<int> &ids)
{
    QItemSelectionModel *selection = app->GetTable()->selectionModel();
    selection->clearSelection();
    QAbstractItemModel *shown = app->GetTable()->model();
    for (int id : ids) {
        const int row = RowOf(app, id);
        if (row >= 0) {
            selection->select(shown->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
}

// Reads and dismisses the open message boxes. Closing a box here does not confirm its question, so
// a test that wants to go on after a question calls the confirming step itself. An empty result
// means that no box was showing, which some tests use as their check.
QString tst_AudioPatternSim::TakeMessage()
{
    QString text;
    for (BorvMsgWidget *box : m_dialog->findChildren<BorvMsgWidget *>()) {
        if (box->isVisible()) {
            // The label holds HTML, so the text is reduced to plain characters before it is
            // compared. With several boxes open, the last one found supplies the result.
            text = QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText();
            box->close();
        }
    }
    return text;
}

// Writes a file for an upload and returns its full path, or an empty string if it could not be
// opened. The name may contain a folder, as in "my.sounds/...", which is created on the way. The
// file is closed when the function returns, so the reader sees all the data.
QString tst_AudioPatternSim::WriteFile(const QString &name, const QByteArray &data)
{
    const QString path = m_files.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    file.write(data);
    return path;
}

// Runs one upload to its end. True means that the upload finished and the editor is usable again,
// not that the server took the file: a rejected text file gives true as well, and the outcome is
// in the source info's uploadState.
bool tst_AudioPatternSim::Upload(AudioPatternEditor *editor, const QString &path)
{
    // The spy is set up before the upload starts because a refusal can be signalled from within
    // SlotUploadFile.
    QSignalSpy done(editor->GetController(), &AudioPatternController::SigUploadDone);
    editor->SlotUploadFile(path);
    // The count is looked at before waiting, since wait() reacts to a new signal only and would
    // run into its timeout if the one expected had already come.
    return !path.isEmpty() && (done.count() > 0 || done.wait(kWaitMs)) && !editor->IsMasking();
}

// ---- Rules ---------------------------------------------------------------------------------

void tst_AudioPatternSim::listConsistency_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("count");        // the record count afterwards
    QTest::addColumn<int>("rows");         // the cached records afterwards
    QTest::addColumn<bool>("lookupFound"); // id 101 found afterwards

    QTest::newRow("consistent") << QString::fromLatin1(kList) << true << 3 << 3 << true;
    QTest::newRow("total 3, two records") << R"({"total": 3, "audioPattern": [{"id": 101}, {"id": 5}]})" << true
                                          << -1 << 1 << false;
    QTest::newRow("total 1, two records") << R"({"total": 1, "audioPattern": [{"id": 101}, {"id": 5}]})" << true
                                          << -1 << 1 << false;
    QTest::newRow("array missing") << R"({"total": 0})" << true << -1 << 1 << false;
    QTest::newRow("array an object") << R"({"total": 1, "audioPattern": {"id": 101}})" << true << -1 << 1 << false;
    QTest::newRow("total a text") << R"({"total": "2", "audioPattern": [{"id": 101}, {"id": 5}]})" << true << -1
                                  << 1 << false;
    QTest::newRow("total missing") << R"({"audioPattern": [{"id": 101}]})" << true << -1 << 1 << false;
    QTest::newRow("empty and consistent") << R"({"total": 0, "audioPattern": []})" << true << 0 << 0 << false;
    QTest::newRow("failed reply") << R"({"error": {"code": 105}})" << false << -1 << 1 << false;
    // Consistency is about the total and the array's size, not about the records. Two odd entries
    // with a total of 2 are accepted and cached, but the id "101" given as a text does not match
    // the number 101.
    QTest::newRow("records of other types") << R"({"total": 2, "audioPattern": [7, {"id": "101"}]})" << true << 2
                                            << 2 << false;
}

// Feeds replies straight into the callback, so no server is involved. The lookup for 101 must fail
// after a bad reply even though its old record is still cached: the count of -1 blocks lookups, so
// stale data is not taken for current.
void tst_AudioPatternSim::listConsistency()
{
    QFETCH(QString, reply);
    QFETCH(bool, success);
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(bool, lookupFound);
    AudioPatternController controller(0, nullptr);
    QSignalSpy refreshed(&controller, &AudioPatternController::SigDataRefreshed);
    QCOMPARE(controller.GetRecordCount(), -1);
    // The good list to start from. Its record has no length, so the length of 1 expected at the
    // end for the consistent case comes from the list in the second reply or from the default for
    // a missing one.
    controller.ListCallback(true, Parse(R"({"total": 1, "audioPattern": [{"id": 101, "name": "Old"}]})"),
                            Json::Value(), {});
    QCOMPARE(controller.GetRecordCount(), 1);
    controller.ListCallback(success, Parse(reply.toUtf8().constData()), Json::Value(), {});
    // One signal for each reply, the bad ones included. Views waiting for a refresh are told about
    // a failure too.
    QCOMPARE(refreshed.count(), 2);
    QCOMPARE(controller.GetRecordCount(), count);
    QCOMPARE(int(controller.GetAudioData().size()), rows);
    QCOMPARE(!controller.GetJsonParamById(101).isNull(), lookupFound);
    AudioPatternInfo info;
    info.id = 101;
    // A marker value: 77 is in no reply, so finding it afterwards shows that a failed lookup left
    // the caller's info alone.
    info.length = 77;
    controller.GetAdoPatternInfo(info);
    QCOMPARE(info.length, lookupFound ? 1 : 77);
}

void tst_AudioPatternSim::lookups_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("fileName");

    // The file name of a built-in is its name with its format appended, "Digital alarm clock
    // beeping" + ".mp3". A user pattern gets an empty one, which replaces whatever the info held
    // before.
    QTest::newRow("built-in: its stored file") << 3 << true << 28 << "Digital alarm clock beeping.mp3";
    QTest::newRow("user: no file name") << 101 << false << 1 << "";
    QTest::newRow("length missing counts 1") << 102 << false << 1 << "";
    QTest::newRow("unknown id keeps the info") << 55 << false << 9 << "kept";
}

// Starts from an info with a length of 9 and the file name "kept", so each row shows which fields
// the lookup overwrites. For the unknown id 55 both survive.
void tst_AudioPatternSim::lookups()
{
    QFETCH(int, id);
    QFETCH(bool, isDefault);
    QFETCH(int, length);
    QFETCH(QString, fileName);
    AudioPatternController controller(3, nullptr);
    controller.ListCallback(true, Parse(kList), Json::Value(), {});
    AudioPatternInfo info;
    info.id = id;
    info.length = 9;
    info.fileName = QStringLiteral("kept");
    controller.GetAdoPatternInfo(info);
    // The controller's server id, 3, is filled in whether or not the pattern was found.
    QCOMPARE(info.serverId, 3);
    QCOMPARE(info.isDefault, isDefault);
    QCOMPARE(info.length, length);
    QCOMPARE(info.fileName, fileName);
}

void tst_AudioPatternSim::durationTexts_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    // Zero seconds counts as one, in the text and in the sort key alike.
    QTest::newRow("0 shows a second") << 0 << "00:01" << 1;
    QTest::newRow("59") << 59 << "00:59" << 59;
    QTest::newRow("75") << 75 << "01:15" << 75;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The text shows the minutes and seconds as
    // "02:05", while the key keeps 3725, so such a sound still sorts after a shorter one whose
    // text looks larger.
    QTest::newRow("over an hour drops hours") << 3725 << "02:05" << 3725;
}

void tst_AudioPatternSim::durationTexts()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QFETCH(int, key);
    QCOMPARE(AudioPatternRules::DurationText(seconds), text);
    QCOMPARE(AudioPatternRules::DurationKey(seconds), key);
}

// For a built-in, the last word of the stored description goes into a fixed phrase: "Factory sound
// 3" gives "System default pattern 3". A user's text is shown unchanged, and an empty, missing or
// non-text description becomes "--". A name that is not a text comes out empty.
void tst_AudioPatternSim::descriptionTexts_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("desc");
    QTest::newRow("built-in, last word") << R"({"name": "Bell", "desc": "Factory sound 3", "isDefault": true})"
                                         << "Bell" << "System default pattern 3";
    QTest::newRow("built-in, translated name") << R"({"name": "Dog bark", "desc": "x", "isDefault": true})"
                                               << "Dog bark" << "System default pattern x";
    QTest::newRow("user, empty") << R"({"name": "Gate", "desc": "", "isDefault": false})" << "Gate" << "--";
    QTest::newRow("user, missing") << R"({"name": "Gate"})" << "Gate" << "--";
    QTest::newRow("user, of another type") << R"({"name": 5, "desc": 7})" << "" << "--";
    QTest::newRow("user, as written") << R"({"name": "Alarm Sound", "desc": "Front door"})" << "Alarm Sound"
                                      << "Front door";
}

void tst_AudioPatternSim::descriptionTexts()
{
    QFETCH(QString, record);
    QFETCH(QString, name);
    QFETCH(QString, desc);
    const Json::Value value = Parse(record.toUtf8().constData());
    QCOMPARE(AudioPatternRules::NameText(value), name);
    QCOMPARE(AudioPatternRules::DescriptionText(value), desc);
}

// The input is the isDefault flag of each selected row. Delete needs at least one row and no
// built-in among them; Edit needs exactly one row, a user's.
void tst_AudioPatternSim::buttonRules_data()
{
    QTest::addColumn<QList<bool>>("defaults");
    QTest::addColumn<bool>("deleteOn");
    QTest::addColumn<bool>("editOn");
    QTest::newRow("nothing") << QList<bool>{} << false << false;
    QTest::newRow("one built-in") << QList<bool>{true} << false << false;
    QTest::newRow("one user") << QList<bool>{false} << true << true;
    QTest::newRow("two users") << QList<bool>{false, false} << true << false;
    QTest::newRow("built-in and user") << QList<bool>{true, false} << false << false;
}

void tst_AudioPatternSim::buttonRules()
{
    QFETCH(QList<bool>, defaults);
    QFETCH(bool, deleteOn);
    QFETCH(bool, editOn);
    const AudioPatternRules::ButtonState state = AudioPatternRules::Buttons(defaults);
    QCOMPARE(state.deleteEnabled, deleteOn);
    QCOMPARE(state.editEnabled, editOn);
}

// The file name is what follows the last slash, and the type is what follows the last dot of that
// name. A dot in a folder therefore yields no extension, and the type ends in a bare "audio/".
void tst_AudioPatternSim::uploadHeaders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("disposition");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("dots in the name") << "/home/op/Door.Bell.WAV"
                                      << QByteArray(R"(form-data; name="audioPattern"; filename="Door.Bell.WAV")")
                                      << QByteArray("audio/WAV");
    QTest::newRow("dot in a folder only") << "/home/op/my.sounds/chime"
                                          << QByteArray(R"(form-data; name="audioPattern"; filename="chime")")
                                          << QByteArray("audio/");
    QTest::newRow("quote") << "/tmp/Gate \"B\".mp3"
                           << QByteArray(R"(form-data; name="audioPattern"; filename="Gate %22B%22.mp3")")
                           << QByteArray("audio/mp3");
    // A raw line break would end the header and let the rest of the file name pass for a header of
    // its own. It is sent as %0D%0A, which keeps the disposition on one line.
    QTest::newRow("CR and LF") << "/tmp/a\r\nX-Evil: 1.wav"
                               << QByteArray(R"(form-data; name="audioPattern"; filename="a%0D%0AX-Evil: 1.wav")")
                               << QByteArray("audio/wav");
    // The percent sign is escaped as well, so a file really named "100%22.wav" goes out as
    // "100%2522.wav" and cannot be confused with one that had a quote in its name.
    QTest::newRow("percent kept apart from escapes") << "/tmp/100%22.wav"
                                                     << QByteArray(R"(form-data; name="audioPattern"; filename="100%2522.wav")")
                                                     << QByteArray("audio/wav");
    // The two headers treat the break differently: it is escaped in the file name but dropped from
    // the type, so "wa\nv" gives audio/wav.
    QTest::newRow("line break in the extension") << "/tmp/x.wa\nv"
                                                 << QByteArray("form-data; name=\"audioPattern\"; filename=\"x.wa%0Av\"")
                                                 << QByteArray("audio/wav");
    // Letters outside ASCII are sent as their plain UTF-8 bytes, not percent-escaped.
    QTest::newRow("non-ASCII name") << QString::fromUtf8("/tmp/Glocke \xc3\xa4.wav")
                                    << QByteArray("form-data; name=\"audioPattern\"; filename=\"Glocke \xc3\xa4.wav\"")
                                    << QByteArray("audio/wav");
}

void tst_AudioPatternSim::uploadHeaders()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, disposition);
    QFETCH(QByteArray, type);
    QCOMPARE(AudioPatternRules::UploadDisposition(path), disposition);
    QCOMPARE(AudioPatternRules::UploadContentType(path), type);
}

// When adding, the id is -1 and the file name the text "null", even though the original's slot is
// filled. The length comes from the chosen source (1, 4 or 12), whereas startRecTime and
// tmpFileName are sent whichever source is chosen.
void tst_AudioPatternSim::setParams_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("expected");
    // The enum values are cast because a data row must supply exactly the type its column was
    // declared with.
    QTest::newRow("add, upload") << int(ADO_EDIT_ADD) << int(ADO_SRC_UPLOAD)
                                 << R"({"id": -1, "name": "N", "desc": "D", "fileName": "null", "length": 4,
                                        "fileSrc": 1, "startRecTime": 1700000000123, "tmpFileName": "tmp_1.wav"})";
    QTest::newRow("add, recording") << int(ADO_EDIT_ADD) << int(ADO_SRC_RECORD)
                                    << R"({"id": -1, "name": "N", "desc": "D", "fileName": "null", "length": 12,
                                           "fileSrc": 2, "startRecTime": 1700000000123, "tmpFileName": "tmp_1.wav"})";
    QTest::newRow("edit, original") << int(ADO_EDIT_EDIT) << int(ADO_SRC_ORIGINAL)
                                    << R"({"id": 101, "name": "N", "desc": "D", "fileName": "Door chime.wav",
                                           "length": 1, "fileSrc": 0, "startRecTime": 1700000000123,
                                           "tmpFileName": "tmp_1.wav"})";
    QTest::newRow("edit, upload") << int(ADO_EDIT_EDIT) << int(ADO_SRC_UPLOAD)
                                  << R"({"id": 101, "name": "N", "desc": "D", "fileName": "Door chime.wav",
                                         "length": 4, "fileSrc": 1, "startRecTime": 1700000000123,
                                         "tmpFileName": "tmp_1.wav"})";
}

void tst_AudioPatternSim::setParams()
{
    QFETCH(int, mode);
    QFETCH(int, source);
    QFETCH(QString, expected);
    // All three sources are filled with different values, so a parameter taken from the wrong slot
    // shows up in the comparison.
    AudioStreamingInfo sources[ADO_SRC_COUNT];
    sources[ADO_SRC_ORIGINAL].fileName = QStringLiteral("Door chime.wav");
    sources[ADO_SRC_ORIGINAL].patternId = 101;
    sources[ADO_SRC_ORIGINAL].length = 1;
    sources[ADO_SRC_UPLOAD].fileName = QStringLiteral("tmp_1.wav");
    sources[ADO_SRC_UPLOAD].length = 4;
    sources[ADO_SRC_RECORD].startTime = 1700000000123LL;
    sources[ADO_SRC_RECORD].length = 12;
    const Json::Value params =
        AudioPatternRules::SetParams(mode, source, sources, QStringLiteral("N"), QStringLiteral("D"));
    // Both sides go through the same writer, which makes the order of the members irrelevant and
    // lets a failure print the two JSON texts.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(params)),
             QString::fromStdString(VTRYJson::Write(Parse(expected.toUtf8().constData()))));
}

// The chosen source alone decides: an upload is judged by its state (0 nothing, 1 done, 2
// rejected), a recording by whether it has a start time. The row "nothing recorded" has a finished
// upload beside it and is refused all the same.
void tst_AudioPatternSim::saveRefusals_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("uploadState");
    QTest::addColumn<qint64>("startTime");
    QTest::addColumn<int>("refusal");
    QTest::newRow("original") << int(ADO_SRC_ORIGINAL) << 0 << qint64(0) << int(AudioPatternRules::SAVE_OK);
    QTest::newRow("nothing uploaded") << int(ADO_SRC_UPLOAD) << 0 << qint64(0) << int(AudioPatternRules::SAVE_NO_SOUND);
    QTest::newRow("uploaded") << int(ADO_SRC_UPLOAD) << 1 << qint64(0) << int(AudioPatternRules::SAVE_OK);
    QTest::newRow("upload rejected") << int(ADO_SRC_UPLOAD) << 2 << qint64(0) << int(AudioPatternRules::SAVE_BAD_FORMAT);
    QTest::newRow("nothing recorded") << int(ADO_SRC_RECORD) << 1 << qint64(0) << int(AudioPatternRules::SAVE_NO_SOUND);
    QTest::newRow("recorded") << int(ADO_SRC_RECORD) << 0 << qint64(5) << int(AudioPatternRules::SAVE_OK);
}

void tst_AudioPatternSim::saveRefusals()
{
    QFETCH(int, source);
    QFETCH(int, uploadState);
    QFETCH(qint64, startTime);
    QFETCH(int, refusal);
    AudioStreamingInfo sources[ADO_SRC_COUNT];
    sources[ADO_SRC_UPLOAD].uploadState = uploadState;
    sources[ADO_SRC_RECORD].startTime = startTime;
    QCOMPARE(int(AudioPatternRules::CheckSave(source, sources)), refusal);
}

// Collects the names a pattern may not take: those of user patterns other than the one being
// edited. Built-ins do not count, and neither does a record without the isDefault flag, so "No
// flag" appears in neither result.
void tst_AudioPatternSim::uniqueNames()
{
    const Json::Value records = Parse(R"([
        {"id": 3, "name": "Bell", "isDefault": true},
        {"id": 101, "name": "Door chime", "isDefault": false},
        {"id": 102, "name": "Gate", "isDefault": false},
        {"name": "No id", "isDefault": false},
        {"id": 104, "name": "No flag"}])");
    // A record without an id counts as -1, the id of a pattern being added.
    QCOMPARE(AudioPatternRules::UniqueNames(records, -1), (QStringList{"Door chime", "Gate"}));
    // Editing 101 leaves its own name out, so saving it under an unchanged name is no clash. "No
    // id" now counts, because its -1 differs from 101.
    QCOMPARE(AudioPatternRules::UniqueNames(records, 101), (QStringList{"Gate", "No id"}));
    // An object in place of the array yields an empty list, not an error.
    QCOMPARE(AudioPatternRules::UniqueNames(Parse("{}"), -1), QStringList());
}

// ---- The window ----------------------------------------------------------------------------

void tst_AudioPatternSim::openedFromRegistry()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    QCOMPARE(app->GetAppTitle(), QStringLiteral("Audio Pattern"));
    // The simulator starts each test with 11 patterns. Later tests build on that number: 12 after
    // one is added, 10 once two of those are deleted.
    QCOMPARE(app->GetModel()->rowCount(), 11);
    QVERIFY(!app->IsMasking());
    // One window: asking again opens no second one.
    WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_AUDIO_PATTERN, 0, nullptr);
    // Lets anything the second request may have queued take place before the windows are counted,
    // so a duplicate that opens late is not missed.
    QCoreApplication::processEvents();
    int windows = 0;
    for (QWidget *widget : QApplication::allWidgets()) {
        windows += qobject_cast<AudioPatternWidget *>(widget) ? 1 : 0;
    }
    QCOMPARE(windows, 1);
}

// Columns 1 to 3 are name, duration and description; column 0 is marked as the play button's and
// also carries the id. The two rows checked are one user pattern and one built-in, whose texts are
// put together by different rules.
void tst_AudioPatternSim::tableCellsAndSort()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    QAbstractItemModel *shown = app->GetTable()->model();
    const int chime = RowOf(app, 101);
    const int clock = RowOf(app, 3);
    QVERIFY(chime >= 0 && clock >= 0);
    QCOMPARE(shown->index(chime, 1).data().toString(), QStringLiteral("Door chime"));
    QCOMPARE(shown->index(chime, 2).data().toString(), QStringLiteral("00:01"));
    QCOMPARE(shown->index(chime, 3).data().toString(), QStringLiteral("Front door"));
    QCOMPARE(shown->index(clock, 1).data().toString(), QStringLiteral("Beep 2"));
    QCOMPARE(shown->index(clock, 2).data().toString(), QStringLiteral("00:28"));
    QCOMPARE(shown->index(clock, 3).data().toString(), QStringLiteral("System default pattern 3"));
    // The number behind "00:28". Sorting needs it because the text leaves out the hours.
    QCOMPARE(shown->index(clock, 2).data(Qt::UserRole).toInt(), 28);
    QCOMPARE(shown->index(clock, 1).data(Qt::TextAlignmentRole).toInt(), 132);
    QCOMPARE(shown->headerData(0, Qt::Horizontal, BORV_ROLE_PLAY_COLUMN).toInt(), int(BORV_MARKER_PLAY_COLUMN));
    QCOMPARE(shown->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Duration"));

    // Sorting moves the rows, so the row numbers found above no longer hold from here on and the
    // rows are read afresh.
    app->GetTable()->sortByColumn(2, Qt::DescendingOrder);
    QCOMPARE(RowIds(app).first(), 2);  // 40 seconds, the longest
    app->GetTable()->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(shown->index(0, 1).data().toString(), QStringLiteral("Alarm"));
}

// The window as it opens shows every pattern's name whole: the columns take their shares of the
// table (the name column kept its first width, the description took the rest, "Man saying ...").
void tst_AudioPatternSim::namesShownWhole()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    BorvTable *table = app->GetTable();
    QTRY_VERIFY(table->isVisible() && table->model()->rowCount() > 0);
    // Lets pending layout and resize events run, so that the widths measured are those the user
    // sees.
    QCoreApplication::processEvents();
    const QFontMetrics metrics(table->font());
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QString name = table->model()->index(row, 1).data().toString();
        // The text's width plus 8 pixels has to fit the name column. On failure the message gives
        // the name and all four column widths, since the column that took too much is usually
        // another one.
        QVERIFY2(metrics.horizontalAdvance(name) + 8 <= table->columnWidth(1),
                 qPrintable(QStringLiteral("\"%1\" in %2 (columns %3 %4 %5 %6)")
                                .arg(name)
                                .arg(table->columnWidth(1))
                                .arg(table->columnWidth(0))
                                .arg(table->columnWidth(1))
                                .arg(table->columnWidth(2))
                                .arg(table->columnWidth(3))));
    }
}

void tst_AudioPatternSim::buttonsBySelection_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("deleteOn");
    QTest::addColumn<bool>("editOn");
    QTest::newRow("nothing") << QList<int>{} << false << false;
    QTest::newRow("built-in and user") << QList<int>{4, 101} << false << false;
    QTest::newRow("one user") << QList<int>{101} << true << true;
    QTest::newRow("two users") << QList<int>{101, 1000} << true << false;
}

// The same rules as in buttonRules, this time from a real selection to the real buttons. The
// second user pattern is added for all rows, as init() resets the server before each of them.
void tst_AudioPatternSim::buttonsBySelection()
{
    QFETCH(QList<int>, ids);
    QFETCH(bool, deleteOn);
    QFETCH(bool, editOn);
    Json::Value set = Parse(R"({"id": -1, "name": "Second", "desc": "", "fileName": "null", "length": 1,
                                "fileSrc": 1, "startRecTime": 0, "tmpFileName": ""})");
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    // A second user pattern: an upload first, through the controller. An editor would not do:
    // one closed unsaved cancels its upload, and that request could reach the server before
    // the commit that uses it.
    QSignalSpy uploaded(app->GetController(), &AudioPatternController::SigUploadDone);
    app->GetController()->UploadAudio(WriteFile(QStringLiteral("second.wav"), Wav(1)));
    QVERIFY(uploaded.count() > 0 || uploaded.wait(kWaitMs));
    QVERIFY(uploaded.at(0).at(0).toBool());
    // The signal's second argument is the temporary name the server gave the upload. The commit
    // has to quote it, or the server would not know which sound the new pattern is made of.
    set["tmpFileName"] = uploaded.at(0).at(1).toString().toStdString();
    app->GetController()->CommitAudioPattern(set);
    QTRY_COMPARE_WITH_TIMEOUT(app->GetModel()->rowCount(), 12, kWaitMs);
    SelectIds(app, ids);
    // Makes sure that the new pattern did get the id 1000. SelectIds passes over an unknown id,
    // and the row "two users" would then be testing a single one.
    QCOMPARE(app->SelectedIds().size(), ids.size());
    QCOMPARE(app->GetDeleteBtn()->isEnabled(), deleteOn);
    QCOMPARE(app->GetEditBtn()->isEnabled(), editOn);
    QVERIFY(app->GetAddBtn()->isEnabled());
}

// After a contradictory reply the table keeps its 11 rows, so the user does not lose sight of
// them, but the count falls to -1 and the lookups stop answering. The buttons depend on those
// lookups, not on the rows being there.
void tst_AudioPatternSim::inconsistentListKeepsRows()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    SelectIds(app, {101});
    QVERIFY(app->GetEditBtn()->isEnabled());
    Json::Value body(Json::objectValue);
    // Tells the simulator to answer the next listing with a total that does not fit its records.
    body["list_mismatch"] = 1;
    m_sim.Control("POST", QStringLiteral("/__sim/audio_pattern/set"), body);
    app->GetController()->SlotRefreshData();
    QTRY_VERIFY_WITH_TIMEOUT(!app->GetController()->IsListPending(), kWaitMs);
    QCOMPARE(app->GetController()->GetRecordCount(), -1);
    QCOMPARE(app->GetModel()->rowCount(), 11);
    // A row no lookup confirms is neither edited nor deleted.
    SelectIds(app, {101});
    QVERIFY(!app->GetEditBtn()->isEnabled());
    QVERIFY(!app->GetDeleteBtn()->isEnabled());
    // Calls the slot directly, past the disabled button, to show that the slot itself refuses as
    // well.
    app->SlotEditAudioPattern();
    QVERIFY(!app->GetEditor());
}

// Follows one playback thread shared by all rows. Starting a row replaces the pattern the thread
// plays and clears the previous row's mark, so the model never shows two rows as playing.
void tst_AudioPatternSim::playOneRowAtATime()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    QAbstractItemModel *shown = app->GetTable()->model();
    BorvPlayBtnDelegateHelper *helper = app->GetDelegate()->GetPlayBtnHelper();
    // Plain model indexes, valid while the rows stay where they are. Nothing up to the end of this
    // test may sort or reload the table.
    const QModelIndex bell = shown->index(RowOf(app, 4), 0);
    const QModelIndex chime = shown->index(RowOf(app, 101), 0);

    helper->ToggleMessage(shown, bell);
    QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning(), kWaitMs);
    QCOMPARE(thread->GetPatternInfo().id, 4);
    QCOMPARE(thread->GetPatternInfo().fileName, QStringLiteral("Bell.mp3"));
    QVERIFY(thread->GetPatternInfo().isDefault);
    QVERIFY(bell.data(BORV_ROLE_PLAYING).toBool());

    // The second row stops the first and plays; one row shows playing.
    AudioPatternThread::GetInstance()->SetMsPerSecond(100);
    helper->ToggleMessage(shown, chime);
    QCOMPARE(thread->GetPatternInfo().id, 101);
    // A user pattern is played by its id and has no file name, unlike the built-in above with
    // "Bell.mp3".
    QCOMPARE(thread->GetPatternInfo().fileName, QString());
    QVERIFY(chime.data(BORV_ROLE_PLAYING).toBool());
    QVERIFY(!bell.data(BORV_ROLE_PLAYING).toBool());

    // It ends on the thread's timer; every play button resets.
    QTRY_VERIFY_WITH_TIMEOUT(!chime.data(BORV_ROLE_PLAYING).toBool(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), kWaitMs);
    const Json::Value plays = m_sim.Control("GET", QStringLiteral("/__sim/audio_pattern/plays"))["data"]["plays"];
    // Checked before indexing: with no plays at all, size() - 1 would wrap round to a huge
    // unsigned index. The last entry is the one compared, whatever was recorded for the bell
    // before it.
    QVERIFY(plays.size() >= 1u);
    QCOMPARE(plays[plays.size() - 1]["id"].asInt(), 101);

    // Any button stops a playback first.
    helper->ToggleMessage(shown, bell);
    QVERIFY(bell.data(BORV_ROLE_PLAYING).toBool());
    // Opening the editor stops the sound. The row's mark is cleared at once, whereas the thread is
    // given time to finish.
    app->SlotAddAudioPattern();
    QVERIFY(!bell.data(BORV_ROLE_PLAYING).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), kWaitMs);
}

void tst_AudioPatternSim::deleteSendsIdList()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    // Adds a second user pattern through the editor, start to finish: upload, name, save. It
    // receives the id 1000.
    AudioPatternEditor *editor = OpenEditor(app, false, -1);
    QVERIFY(Upload(editor, WriteFile(QStringLiteral("gate.wav"), Wav(2))));
    editor->GetNameEdit()->setText(QStringLiteral("Gate"));
    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!app->GetEditor(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(app->GetModel()->rowCount(), 12, kWaitMs);
    SelectIds(app, {101, 1000});
    // This slot only asks. TakeMessage closes the question without an answer, so the confirmed
    // step is called separately below.
    app->SlotDeleteAudioPattern();
    QCOMPARE(TakeMessage(), QStringLiteral("Are you sure you want to delete the selected pattern(s)?"));
    app->SlotDeleteConfirmed();
    QTRY_COMPARE_WITH_TIMEOUT(app->GetModel()->rowCount(), 10, kWaitMs);
    const Json::Value deletes = Store()["deletes"];
    // Both patterns go in a single request, their ids joined by a comma.
    QCOMPARE(deletes.size(), 1u);
    const QString sent = QString::fromStdString(deletes[0]["idList"].asString());
    QStringList parts = sent.split(QLatin1Char(','));
    // The order of the ids depends on the selection and is not promised, so both sides are sorted.
    // They sort as text, which puts "1000" before "101".
    parts.sort();
    QCOMPARE(parts, (QStringList{QStringLiteral("1000"), QStringLiteral("101")}));
    QVERIFY(!RowIds(app).contains(101));
}

// ---- The editor ----------------------------------------------------------------------------

void tst_AudioPatternSim::editorSources_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("playEnabled");
    QTest::newRow("add") << false << QStringList{"Upload audio file", "Record from microphone"} << 1 << false;
    QTest::newRow("edit") << true << QStringList{"Original pattern", "Upload audio file", "Record from microphone"}
                          << 0 << true;
}

// Checks the choices offered in each mode, then walks through the sources to see which controls
// each one brings up. Adding has no original to fall back on, so it starts with the upload and has
// nothing to play yet.
void tst_AudioPatternSim::editorSources()
{
    QFETCH(bool, edit);
    QFETCH(QStringList, choices);
    QFETCH(int, source);
    QFETCH(bool, playEnabled);
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    AudioPatternEditor *editor = OpenEditor(app, edit, 101);
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    QStringList shown;
    for (int i = 0; i < editor->GetSourceCmb()->count(); ++i) {
        shown.append(editor->GetSourceCmb()->itemText(i));
    }
    QCOMPARE(shown, choices);
    QCOMPARE(editor->GetCurrentSource(), source);
    // The window holds its whole content (a window smaller than its content cut the fields off).
    QVERIFY2(editor->width() >= editor->minimumSizeHint().width() && editor->height() >= editor->minimumSizeHint().height(),
             qPrintable(QStringLiteral("%1x%2").arg(editor->width()).arg(editor->height())));
    QCOMPARE(editor->GetPlayBtn()->isEnabled(), playEnabled);
    if (edit) {
        QCOMPARE(editor->GetNameEdit()->text(), QStringLiteral("Door chime"));
        QCOMPARE(editor->GetSourceInfo(ADO_SRC_ORIGINAL).fileName, QStringLiteral("Door chime.wav"));
    }
    // Per source: record, upload, separator, play, level bar, slider.
    const struct
    {
        int source;
        bool visible[6];
    } rows[] = {{0, {false, false, false, true, false, true}},
                {1, {false, true, true, true, false, true}},
                {2, {true, false, true, true, true, false}}};
    for (const auto &row : rows) {
        // Looks the source up by its value, as its position in the list differs between the modes.
        // Adding has no source 0, so that row is skipped.
        const int index = editor->GetSourceCmb()->findData(row.source);
        if (index < 0) {
            continue;
        }
        editor->GetSourceCmb()->setCurrentIndex(index);
        const QWidget *widgets[] = {editor->GetRecordBtn(), editor->GetUploadBtn(), editor->GetSeparator(),
                                    editor->GetPlayBtn(),   editor->GetLevelBar(),  editor->GetSlider()};
        for (int i = 0; i < 6; ++i) {
            // Asks whether the widget would show if the editor did, which depends on the editor's
            // own hiding and not on the state of the windows around it.
            QVERIFY2(widgets[i]->isVisibleTo(editor) == row.visible[i],
                     qPrintable(QStringLiteral("source %1 widget %2").arg(row.source).arg(i)));
        }
    }
    // In edit mode the source choice is part of what the editor tracks.
    QCOMPARE(editor->IsDirty(), edit);
}

// The editor's buttons say Save and Close, as every other editor's: Close asks about a change,
// Save of an unchanged pattern just closes.
void tst_AudioPatternSim::editorSaysSaveAndClose()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    // A QPointer turns null when the editor is destroyed, which is how the test sees it close. A
    // plain pointer would be left dangling.
    QPointer<AudioPatternEditor> editor = OpenEditor(app, true, 101);
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    // Keyed by horizontal position, so going through the map gives the buttons from left to right
    // as the user sees them, regardless of the order in which they were created.
    QMap<int, QAbstractButton *> byPlace;
    for (QAbstractButton *button : editor->GetBottomBar()->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(editor) && !button->text().isEmpty()) {
            byPlace.insert(button->mapTo(editor, QPoint(0, 0)).x(), button);
        }
    }
    QStringList texts;
    for (QAbstractButton *button : byPlace) {
        texts << button->text();
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Save"), QStringLiteral("Close")}));
    QAbstractButton *save = byPlace.first();
    QAbstractButton *close = byPlace.last();
    editor->GetNameEdit()->setText(QStringLiteral("Door bell"));
    close->click();
    QCOMPARE(TakeMessage(), QStringLiteral("Changes are not saved. Are you sure you want to leave?"));
    // Dismissing the question without confirming it leaves the editor open.
    QVERIFY(editor);
    // Typing the original name back makes the pattern unchanged again: the editor compares values
    // and does not remember that something was typed. Save then closes without sending a Set.
    editor->GetNameEdit()->setText(QStringLiteral("Door chime"));
    save->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    QCOMPARE(Store()["sets"].size(), 0u);
}

// Closes two unchanged editors, one by Save and one by Close. Neither asks anything or sends a
// Set.
void tst_AudioPatternSim::editorCloseWithoutChange()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    QPointer<AudioPatternEditor> editor = OpenEditor(app, true, 101);
    QVERIFY(editor);
    QVERIFY(!editor->IsDirty());
    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    QCOMPARE(Store()["sets"].size(), 0u);
    editor = OpenEditor(app, false, -1);
    editor->SlotClose();
    QCOMPARE(TakeMessage(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    // Every unsaved editor discards its temporary sounds, none here: one Cancel each.
    QTRY_COMPARE_WITH_TIMEOUT(Store()["cancels"].size(), 2u, kWaitMs);
    const Json::Value cancel = Store()["cancels"][1];
    QCOMPARE(cancel["uploadFileName"].asString(), std::string());
    QCOMPARE(cancel["startRecTime"].asInt64(), 0);
    QCOMPARE(cancel["dstCrvId"].asInt(), 0);
}

// Follows the upload slot through success, rejection and replacement, and then into the saved
// request. At each stage the name of the temporary file tells which sound the editor is holding.
void tst_AudioPatternSim::editorUploads()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    AudioPatternEditor *editor = OpenEditor(app, false, -1);
    QVERIFY(editor);
    QVERIFY(Upload(editor, WriteFile(QStringLiteral("first.wav"), Wav(3))));
    const QString first = editor->GetSourceInfo(ADO_SRC_UPLOAD).fileName;
    QVERIFY(!first.isEmpty());
    QCOMPARE(editor->GetSourceInfo(ADO_SRC_UPLOAD).length, 3);
    QVERIFY(editor->GetPlayBtn()->isEnabled());
    QVERIFY(editor->IsDirty());

    // A rejected second upload keeps the first, but saving is refused.
    QVERIFY(Upload(editor, WriteFile(QStringLiteral("notes.txt"), QByteArray("text"))));
    QCOMPARE(TakeMessage(),
             QStringLiteral("This audio file format is not supported. Please select another audio file and try again."));
    QCOMPARE(editor->GetSourceInfo(ADO_SRC_UPLOAD).fileName, first);
    // The state is what blocks saving. The first file's name is still there, so testing the name
    // alone would let the pattern be saved with a sound the user had meant to replace.
    QCOMPARE(editor->GetSourceInfo(ADO_SRC_UPLOAD).uploadState, int(AudioStreamingInfo::UPLOAD_REJECTED));
    editor->GetNameEdit()->setText(QStringLiteral("Chime"));
    editor->SlotSave();
    QCOMPARE(TakeMessage(),
             QStringLiteral("This audio file format is not supported. Please select another audio file and try again."));
    QCOMPARE(Store()["sets"].size(), 0u);

    // A successful second upload discards the first on the server.
    QVERIFY(Upload(editor, WriteFile(QStringLiteral("second.wav"), Wav(2))));
    const QString second = editor->GetSourceInfo(ADO_SRC_UPLOAD).fileName;
    QVERIFY(second != first);
    // The first file is cancelled once the second has arrived, so a failed replacement never costs
    // the user the sound already uploaded.
    QTRY_COMPARE_WITH_TIMEOUT(Store()["cancels"].size(), 1u, kWaitMs);
    QCOMPARE(QString::fromStdString(Store()["cancels"][0]["uploadFileName"].asString()), first);
    QVERIFY(Store()["cancels"][0]["discarded"]["upload"].asBool());

    // Played back before saving: the temporary file by its name.
    editor->GetPlayBtn()->setChecked(true);
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    QCOMPARE(thread->GetPatternInfo().fileName, second);
    QCOMPARE(thread->GetPatternInfo().length, 2);
    // The slider counts milliseconds: 2 seconds give 2000.
    QCOMPARE(editor->GetSlider()->maximum(), 2000);
    editor->GetPlayBtn()->setChecked(false);

    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!app->GetEditor(), kWaitMs);
    const Json::Value set = Store()["sets"][0];
    QCOMPARE(set["fileSrc"].asInt(), 1);
    QCOMPARE(QString::fromStdString(set["tmpFileName"].asString()), second);
    QCOMPARE(set["fileName"].asString(), std::string("null"));
    QCOMPARE(set["id"].asInt(), -1);
    QTRY_COMPARE_WITH_TIMEOUT(app->GetModel()->rowCount(), 12, kWaitMs);
    // A saved editor discards nothing.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Store()["cancels"].size(), 1u);
}

void tst_AudioPatternSim::editorUploadPartOfOddName()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    AudioPatternEditor *editor = OpenEditor(app, false, -1);
    QVERIFY(Upload(editor, WriteFile(QStringLiteral("my.sounds/Gate \"B\".WAV"), Wav(1))));
    QCOMPARE(editor->GetSourceInfo(ADO_SRC_UPLOAD).uploadState, int(AudioStreamingInfo::UPLOAD_DONE));
    const Json::Value uploads = Store()["uploads"];
    QCOMPARE(uploads.size(), 1u);
    // The uploads are an object keyed by name, not an array, so the single entry is reached
    // through its member name.
    const Json::Value upload = uploads[uploads.getMemberNames()[0]];
    // The simulator keeps the name as it was in the header, which makes the escaped quotes visible
    // here.
    QCOMPARE(QString::fromStdString(upload["filename"].asString()), QStringLiteral("Gate %22B%22.WAV"));
    QCOMPARE(upload["content_type"].asString(), std::string("audio/wav"));  // MIME types read in lower case
    QCOMPARE(upload["size"].asInt(), Wav(1).size());

    // A file past the limit is never read or sent.
    QFile big(m_files.filePath(QStringLiteral("big.wav")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // Grows the file to one byte over the limit without writing any data, so the test stays quick
    // however large the limit is.
    QVERIFY(big.resize(AudioPatternRules::kMaxUploadBytes + 1));
    big.close();
    QSignalSpy done(app->GetController(), &AudioPatternController::SigUploadDone);
    editor->SlotUploadFile(big.fileName());
    // The refusal is signalled before SlotUploadFile returns, so there is no waiting here, and no
    // request is pending afterwards.
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    QVERIFY(!app->GetController()->IsUploadPending());
    QCOMPARE(TakeMessage(),
             QStringLiteral("This audio file format is not supported. Please select another audio file and try again."));
}

// Records twice on a clock the test moves by hand. Start times and lengths come from that clock,
// so they are exact, and ten minutes pass at once. The start time is also the key that ties a
// recording to its upload, its Cancel and the final Set.
void tst_AudioPatternSim::editorRecording()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    AudioPatternEditor *editor = OpenEditor(app, false, -1);
    QVERIFY(editor);
    // The clock reads this variable by reference, so later additions to it are what the editor
    // sees as time passing. It has to live as long as the editor may ask for the time.
    qint64 now = 1700000000123LL;
    editor->SetClock([&now] { return now; });
    editor->GetSourceCmb()->setCurrentIndex(editor->GetSourceCmb()->findData(int(ADO_SRC_RECORD)));
    QVERIFY(editor->GetRecordBtn()->isEnabled());
    editor->GetRecordBtn()->setChecked(true);
    QVERIFY(editor->GetAudioIn()->IsStarted());
    QVERIFY(!editor->GetPlayBtn()->isEnabled());
    QVERIFY(editor->GetRecLimitTimer()->isActive());
    QCOMPARE(editor->GetRecLimitTimer()->interval(), 600000);
    QCOMPARE(editor->GetSourceInfo(ADO_SRC_RECORD).fileName, QStringLiteral("1700000000123vtry_audio_rec_file.pcm"));

    // The microphone's sound reaches the upload sink, keyed by the start time.
    const QByteArray pcm(m_device->GetAiPcmFormat().sampleRate / 50 * m_device->GetAiPcmFormat().channelCount * 2,
                         '\x40');
    // The bytes received so far, or -1 until there is exactly one upload. This tells an open but
    // empty upload (0) from one not yet opened.
    auto sunk = [this] {
        const Json::Value uploads = m_sim.Control("GET", QStringLiteral("/__sim/audio/uploads"))["data"]["uploads"];
        return uploads.size() == 1u ? uploads[0]["size"].asInt() : -1;
    };
    // Sound is fed in only after the upload is open, so that the bytes counted afterwards show the
    // microphone's data arriving.
    QTRY_VERIFY_WITH_TIMEOUT(sunk() >= 0, kWaitMs);
    for (int i = 0; i < 10; ++i) {
        m_device->SlotAiCallback(pcm);
    }
    QTRY_VERIFY_WITH_TIMEOUT(sunk() > 0, kWaitMs);
    const Json::Value upload = m_sim.Control("GET", QStringLiteral("/__sim/audio/uploads"))["data"]["uploads"][0];
    QCOMPARE(upload["method"].asString(), std::string("SetupRecChannel"));
    QCOMPARE(upload["params"]["time"].asInt64(), 1700000000123LL);

    // Ten minutes on the injected clock; the limit timer ends the recording.
    now += 600000;
    // Fires the limit at once rather than after ten real minutes. start(0) also makes 0 the
    // timer's interval, so the normal one is put back below, before the next recording begins.
    editor->GetRecLimitTimer()->start(0);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->GetRecordBtn()->isChecked(), kWaitMs);
    editor->GetRecLimitTimer()->setInterval(AudioPatternEditor::kRecLimitMs);
    QVERIFY(!editor->GetAudioIn()->IsStarted());
    // 600000 ms on the injected clock divided by 1000. By real time the recording lasted a moment.
    QCOMPARE(editor->GetSourceInfo(ADO_SRC_RECORD).length, 600);
    QVERIFY(editor->GetPlayBtn()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!m_sim.Control("GET", QStringLiteral("/__sim/audio/uploads"))["data"]["uploads"][0]["open"].asBool(),
                             kWaitMs);

    // A second recording discards the first on the server.
    now += 1000;
    editor->GetRecordBtn()->setChecked(true);
    QTRY_COMPARE_WITH_TIMEOUT(Store()["cancels"].size(), 1u, kWaitMs);
    QCOMPARE(Store()["cancels"][0]["startRecTime"].asInt64(), 1700000000123LL);
    // Its upload reaches the server before it stops: three seconds pass on the injected clock
    // only, and a recording stopped before its upload opened has nothing on the server to save.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/audio/uploads"))["data"]["uploads"].size(), 2u, kWaitMs);
    now += 3000;
    editor->GetRecordBtn()->setChecked(false);
    QCOMPARE(editor->GetSourceInfo(ADO_SRC_RECORD).length, 3);

    editor->GetNameEdit()->setText(QStringLiteral("Announcement"));
    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!app->GetEditor(), kWaitMs);
    const Json::Value set = Store()["sets"][0];
    QCOMPARE(set["fileSrc"].asInt(), 2);
    // The second recording's start: the first one's, plus the ten minutes, plus the second added
    // in between.
    QCOMPARE(set["startRecTime"].asInt64(), 1700000600123LL + 1000);
    QCOMPARE(set["length"].asInt(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(app->GetModel()->rowCount(), 12, kWaitMs);
}

// Runs through the refusals in one editor, so each step begins from what the previous one left.
// The fields are checked before the sound: a bad name gives the status text and no box, while a
// good name gets as far as the box about the missing sound.
void tst_AudioPatternSim::editorSaveRefusals()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    AudioPatternEditor *editor = OpenEditor(app, false, -1);
    QVERIFY(editor);
    // The recording source without a microphone.
    m_device->SetAiReady(false);
    editor->GetSourceCmb()->setCurrentIndex(editor->GetSourceCmb()->findData(int(ADO_SRC_RECORD)));
    QVERIFY(!editor->GetRecordBtn()->isEnabled());
    QCOMPARE(editor->GetStatusText(), QStringLiteral("Please check your audio source connection and settings."));
    editor->GetNameEdit()->setText(QStringLiteral("New"));
    editor->SlotSave();
    QCOMPARE(editor->GetStatusText(), QStringLiteral("Please check your audio source connection and settings."));
    m_device->SetAiReady(true);
    // Makes the editor look at the device again now, without depending on when it would next do so
    // by itself.
    editor->SlotCheckAiDevice();
    QVERIFY(editor->GetRecordBtn()->isEnabled());
    // Nothing recorded yet.
    editor->SlotSave();
    QCOMPARE(TakeMessage(), QStringLiteral("Please upload an audio pattern."));
    // Invalid fields: too long, blank, another user pattern's name (which says so); the name
    // field takes the focus.
    const QString invalid = QStringLiteral("Some of your settings are invalid. Please enter them again.");
    const QList<QPair<QString, QString>> refused = {
        {QString(33, QLatin1Char('x')), invalid},
        {QString(), invalid},
        {QStringLiteral("Door chime"), QStringLiteral("This name has been used. Please enter another one.")}};
    for (const auto &name : refused) {
        // Puts the focus elsewhere first. Otherwise the name field might hold it already, and the
        // check that a refusal moves it there would prove nothing.
        editor->GetDescEdit()->setFocus();
        editor->GetNameEdit()->setText(name.first);
        editor->SlotSave();
        QCOMPARE(editor->GetStatusText(), name.second);
        // Shown whole, not cut to the narrow window.
        QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->text(), name.second);
        QCOMPARE(editor->focusWidget(), editor->GetNameEdit());
        // Its reason beside it (the length, the blank, the name in use).
        QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(editor->GetNameEdit()));
        QCOMPARE(ShownReason(editor), BorvInvalidField::ReasonOf(editor->GetNameEdit()));
        QVERIFY(!ShownReason(editor).isEmpty());
        // The length of the name tells the pictures apart: 33, 0 and 10 characters.
        SaveRefusalShot(editor, QStringLiteral("audio-pattern-name-%1").arg(name.first.size()));
        QCOMPARE(TakeMessage(), QString());
    }
    // A built-in's name and another letter case are accepted.
    for (const QString &name : {QStringLiteral("Bell"), QStringLiteral("door chime")}) {
        editor->GetNameEdit()->setText(name);
        editor->SlotSave();
        QCOMPARE(TakeMessage(), QStringLiteral("Please upload an audio pattern."));
    }
    // The mirror of the loop above: the name is valid by now, so the focus has to move from it to
    // the description.
    editor->GetNameEdit()->setFocus();
    editor->GetDescEdit()->setText(QString(33, QLatin1Char('d')));
    editor->SlotSave();
    QCOMPARE(editor->GetStatusText(), invalid);
    QCOMPARE(editor->focusWidget(), editor->GetDescEdit());
    QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(editor->GetDescEdit()));
    QCOMPARE(Store()["sets"].size(), 0u);
    // Leaving a changed editor asks.
    QPointer<AudioPatternEditor> guard(editor);
    editor->SlotClose();
    QCOMPARE(TakeMessage(), QStringLiteral("Changes are not saved. Are you sure you want to leave?"));
    QVERIFY(guard);
}

// Changes the texts of a pattern and leaves its sound alone. The request then names the original
// file with source 0, and has a zero start time and an empty temporary name because nothing was
// recorded or uploaded.
void tst_AudioPatternSim::editorEditSaves()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    AudioPatternEditor *editor = OpenEditor(app, true, 101);
    QVERIFY(editor);
    editor->GetNameEdit()->setText(QStringLiteral("Door chime front"));
    editor->GetDescEdit()->setText(QStringLiteral("Main door"));
    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!app->GetEditor(), kWaitMs);
    const Json::Value set = Store()["sets"][0];
    // Compares the whole request, so an extra or missing member fails as well. It holds crvId in
    // addition to what SetParams produces.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(set)),
             QString::fromStdString(VTRYJson::Write(Parse(R"({"crvId": 0, "desc": "Main door", "fileName": "Door chime.wav",
                 "fileSrc": 0, "id": 101, "length": 1, "name": "Door chime front", "startRecTime": 0,
                 "tmpFileName": ""})"))));
    QTRY_COMPARE_WITH_TIMEOUT(app->GetModel()->index(RowOf(app, 101), 1).data().toString(),
                              QStringLiteral("Door chime front"), kWaitMs);
    QCOMPARE(Store()["cancels"].size(), 0u);
}

// A failed Set must not lose the user's input: the editor stays open, unmasked and with its text,
// and saving again works.
void tst_AudioPatternSim::editorSaveFailureStaysOpen()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    AudioPatternEditor *editor = OpenEditor(app, true, 101);
    // Makes the simulator answer one Set with an error. The second save below is answered
    // normally, which lets the test show the recovery.
    Json::Value script = Parse(R"({"match": {"api": "BORV.Vantory.AudioPattern", "method": "Set"},
                                   "reply": {"success": false, "error": {"code": 101}}})");
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/script"), script)["success"].asBool());
    editor->GetDescEdit()->setText(QStringLiteral("Changed"));
    QSignalSpy committed(app->GetController(), &AudioPatternController::SigCommitDone);
    editor->SlotSave();
    QVERIFY(committed.wait(kWaitMs));
    QCOMPARE(committed.at(0).at(0).toBool(), false);
    QCOMPARE(TakeMessage(), QStringLiteral("The operation failed."));
    QVERIFY(app->GetEditor());
    QVERIFY(!editor->IsMasking());
    QCOMPARE(editor->GetDescEdit()->text(), QStringLiteral("Changed"));
    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!app->GetEditor(), kWaitMs);
}

// Leaves an upload and a recording behind in one editor. Both are discarded by a single Cancel,
// which names the upload by its file and the recording by its start time.
void tst_AudioPatternSim::editorClosedUnsavedCancelsBoth()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    QPointer<AudioPatternEditor> editor = OpenEditor(app, false, -1);
    qint64 now = 1700000000777LL;
    editor->SetClock([&now] { return now; });
    QVERIFY(Upload(editor, WriteFile(QStringLiteral("temp.wav"), Wav(1))));
    const QString temp = editor->GetSourceInfo(ADO_SRC_UPLOAD).fileName;
    editor->GetSourceCmb()->setCurrentIndex(editor->GetSourceCmb()->findData(int(ADO_SRC_RECORD)));
    editor->GetRecordBtn()->setChecked(true);
    // Waits for the recording to exist on the server before stopping it. Otherwise the Cancel
    // might find no recording to discard.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.Control("GET", QStringLiteral("/__sim/audio/uploads"))["data"]["uploads"].size(), 1u,
                              kWaitMs);
    now += 2000;
    editor->GetRecordBtn()->setChecked(false);
    editor->SlotClose();
    QCOMPARE(TakeMessage(), QStringLiteral("Changes are not saved. Are you sure you want to leave?"));
    // Closes the window directly, which skips the question that SlotClose asks and stands for the
    // user having agreed to leave.
    editor->close();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Store()["cancels"].size(), 1u, kWaitMs);
    const Json::Value cancel = Store()["cancels"][0];
    QCOMPARE(QString::fromStdString(cancel["uploadFileName"].asString()), temp);
    QCOMPARE(cancel["startRecTime"].asInt64(), 1700000000777LL);
    QVERIFY(cancel["discarded"]["upload"].asBool());
    QVERIFY(cancel["discarded"]["recording"].asBool());
    QCOMPARE(Store()["uploads"].size(), 0u);
}

// The editor is not destroyed with the app window, while the controller is. The editor therefore
// has to cope with its controller being gone when it closes, a moment at which it would normally
// send a Cancel.
void tst_AudioPatternSim::editorOutlivesApp()
{
    AudioPatternWidget *app = OpenApp();
    QVERIFY(app);
    QPointer<AudioPatternEditor> editor = OpenEditor(app, false, -1);
    QVERIFY(editor);
    QPointer<AudioPatternController> controller = app->GetController();
    app->deleteLater();
    // Destroys the window here and now, as deleteLater() alone would wait for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!controller);
    // Its controller gone, the editor closes without a request (it used to reach the freed one).
    editor->close();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
}

QTEST_MAIN(tst_AudioPatternSim)
#include "tst_AudioPatternSim.moc"
