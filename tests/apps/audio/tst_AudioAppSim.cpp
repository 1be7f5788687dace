// The two-way audio window against the simulator: opened through the camera list's launcher, one
// window per camera; the camera's gain settings in each form the server may report (a list, a
// range, neither, a malformed reply); keep, dirty and save; the status texts of the audio
// output's device states; and the talk it starts while it is open.

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <json/json.h>

#include "RecordingAudioDevice.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/audio/AudioApp.h"
#include "apps/audio/AudioGainSetting.h"
#include "apps/audio/MagnitudeIndicator.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "media/audio/AudioIn.h"
#include "player/BorvBaseAudioOut.h"
#include "player/audio/AudioOutCtrl.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"

using TestSupport::kWaitMs;

namespace tst_AudioAppSim_ {

// Lets the data rows give replies as plain text, including wrong types and missing keys that a
// typed builder would make awkward.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

}  // namespace tst_AudioAppSim_

using namespace tst_AudioAppSim_;

// The simulator and the audio device are shared by the whole run; the sign-in, the dialog and the
// windows are made anew for each test. The window tests each use camera ids of their own, from 21
// to 28, which are also the keys of the simulator's switches.
class tst_AudioAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void gainSettingReader_data();
    void gainSettingReader();
    void gainModes_data();
    void gainModes();
    void keepAndDirty();
    void save_data();
    void save();
    void saveFailureStaysOpen();
    void statusTexts_data();
    void statusTexts();
    void oneWindowPerCamera();

private:
    AudioApp *Open(int camIdOnHost, const QString &name = QStringLiteral("Lobby"));
    bool Idle(AudioApp *app);
    bool Switch(const Json::Value &body);
    Json::Value Calls(const char *method);
    QString Status(AudioApp *app) const;

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    // Handed to AudioDeviceBase as its instance and freed through it in cleanupTestCase, so the
    // tests only borrow this pointer.
    RecordingAudioDevice *m_device = nullptr;
};

void tst_AudioAppSim::initTestCase()
{
    // Qt must know the type by name before a signal can carry it through a queued connection.
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    m_device = new RecordingAudioDevice();
    // Put in place before any window opens, so that whether a microphone is there is decided by
    // the test and not by the machine it runs on.
    AudioDeviceBase::SetInstance(m_device);
}

void tst_AudioAppSim::cleanupTestCase()
{
    BorvBaseAudioOut::SetFactory(nullptr);
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_sim.Stop();
}

void tst_AudioAppSim::init()
{
    // The stores are emptied before the simulator is reset and the sign-in made, so that nothing
    // read in an earlier test is taken for the new session's data.
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    // The device outlives each test. A "no microphone" row that failed halfway would otherwise
    // leave the following tests without one.
    m_device->SetAiReady(true);
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    // The factory and the registrations must be in place before a test launches an audio window.
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_AudioAppSim::cleanup()
{
    // Some tests end with windows still open, as oneWindowPerCamera does with two. They are closed
    // while the web API, the notifier and the window manager they may use still exist.
    for (AudioApp *app : AudioApp::GetAudioAppList()) {
        app->SlotClose();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list of audio windows is static, so one left in it would be found by the next test's
    // Open and counted by its size checks.
    QTRY_VERIFY_WITH_TIMEOUT(AudioApp::GetAudioAppList().isEmpty(), kWaitMs);
}

// Goes through the static launcher and then looks the window up by camera. For a camera whose
// window is already open it therefore gives that same window.
AudioApp *tst_AudioAppSim::Open(int camIdOnHost, const QString &name)
{
    AudioApp::StartTwoWayAudio(m_dialog, 0, camIdOnHost, camIdOnHost, name);
    return AudioApp::GetAudioApp(camIdOnHost);
}

// True once the loading mask is gone and the content shows. The window may be destroyed during the
// wait, so the condition holds a guarded pointer; in that case it stays false until the time runs
// out.
bool tst_AudioAppSim::Idle(AudioApp *app)
{
    QPointer<AudioApp> guard(app);
    return QTest::qWaitFor([guard] { return guard && !guard->IsMasking() && guard->GetContentWidget()->isVisible(); },
                           kWaitMs);
}

// Sets how the simulator answers for given cameras: "modes" and "settings" are objects keyed by
// camera id, the faults are arrays of ids. Call it before Open, since the window asks for its
// settings as it opens.
bool tst_AudioAppSim::Switch(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/audio_out/switch"), body)["success"].asBool();
}

// Fetches the simulator's record anew and keeps the calls of one method in their order, so index 0
// is the first since the record began.
Json::Value tst_AudioAppSim::Calls(const char *method)
{
    Json::Value out(Json::arrayValue);
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/audio_out/calls"))["data"]["calls"];
    for (const Json::Value &call : calls) {
        if (call["method"].asString() == method) {
            out.append(call);
        }
    }
    return out;
}

// A hidden status gives an empty text, so a message left in a hidden label does not count as
// shown. The complete text is read because the label may elide what it paints.
QString tst_AudioAppSim::Status(AudioApp *app) const
{
    BorvStatusWidget *status = app->GetBottomBar()->GetStatusWidget();
    return status->isVisible() ? status->GetTextLabel()->GetCompleteText() : QString();
}

// ---- The reply reader ----------------------------------------------------------------------

void tst_AudioAppSim::gainSettingReader_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<bool>("rangeMode");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("gains");

    // The keys nearly every row shares. Only this part goes through arg, so reply("B", rest) gives
    // an object with "outputGain" as "B" followed by the row's own keys, and a percent sign in the
    // rest would stay untouched.
    const char *common = R"("keepSetting": false, "outputGain": "%1")";
    auto reply = [common](const QString &gain, const char *rest) {
        return (QStringLiteral("{") + QString::fromLatin1(common).arg(gain) + QStringLiteral(", ") +
                QString::fromLatin1(rest) + QStringLiteral("}"))
            .toUtf8();
    };
    // The reported gain is one of the entries, so it is the loaded one.
    QTest::newRow("list") << reply("B", R"("gainList": [{"gain": "A"}, {"gain": "B"}], "total": 2,
        "gainRangeMin": 0, "gainRangeMax": 0)") << true << true << false << "B" << 2;
    // "Z" is not among the entries, so the first entry, "A", is loaded in its place.
    QTest::newRow("list, unknown gain") << reply("Z", R"("gainList": [{"gain": "A"}], "total": 1,
        "gainRangeMin": 0, "gainRangeMax": 0)") << true << true << false << "A" << 1;
    // The number of gains comes from the entries present, 1, and not from the 99999 the reply
    // claims.
    QTest::newRow("list, total beyond entries") << reply("A", R"("gainList": [{"gain": "A"}], "total": 99999,
        "gainRangeMin": 0, "gainRangeMax": 0)") << true << true << false << "A" << 1;
    // An empty list with a real range selects range mode, and 120 is brought down to the maximum
    // of 100.
    QTest::newRow("range, clamped") << reply("120", R"("gainList": [], "total": 0, "gainRangeMin": 0,
        "gainRangeMax": 100)") << true << false << true << "100" << 0;
    // Clamping works at the lower end as well: -7 in a range of 5 to 10 loads as 5.
    QTest::newRow("range, below") << reply("-7", R"("gainList": [], "total": 0, "gainRangeMin": 5,
        "gainRangeMax": 10)") << true << false << true << "5" << 0;
    // Text that is no number falls back to the minimum, here 1.
    QTest::newRow("range, not a number") << reply("loud", R"("gainList": [], "total": 0, "gainRangeMin": 1,
        "gainRangeMax": 9)") << true << false << true << "1" << 0;
    // An empty list and a range from 0 to 0 is still a valid reply. It only offers no gain to
    // choose, so both modes stay off.
    QTest::newRow("neither") << reply("", R"("gainList": [], "total": 0, "gainRangeMin": 0,
        "gainRangeMax": 0)") << true << false << false << "" << 0;
    // Written out in full because the shared part always has a proper boolean. The number 1 is not
    // accepted as true, and a refused reply leaves both modes off, no gain loaded and the list
    // empty.
    QTest::newRow("keep not a bool") << QByteArray(R"({"keepSetting": 1, "gainList": [], "total": 0,
        "gainRangeMin": 0, "gainRangeMax": 0, "outputGain": ""})") << false << false << false << "" << 0;
    QTest::newRow("gain of a number") << reply("A", R"("gainList": [{"gain": 3}], "total": 1,
        "gainRangeMin": 0, "gainRangeMax": 0)") << false << false << false << "" << 0;
    // The total is required even when the list is empty.
    QTest::newRow("total missing") << reply("A", R"("gainList": [], "gainRangeMin": 0, "gainRangeMax": 0)")
                                   << false << false << false << "" << 0;
    // The unit may be absent, as in the valid rows above, but if present it must be a string.
    QTest::newRow("unit of a number") << reply("A", R"("gainList": [], "total": 0, "gainRangeMin": 0,
        "gainRangeMax": 0, "gainUnit": 5)") << false << false << false << "" << 0;
    QTest::newRow("an array") << QByteArray("[]") << false << false << false << "" << 0;
}

void tst_AudioAppSim::gainSettingReader()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, valid);
    QFETCH(bool, listMode);
    QFETCH(bool, rangeMode);
    QFETCH(QString, loaded);
    QFETCH(int, gains);
    AudioGainSetting setting;
    // Parse both fills the fields and reports whether the reply was well formed. The fields are
    // checked for refused replies too, so a half-read reply would show.
    QCOMPARE(setting.Parse(Parse(reply.constData())), valid);
    QCOMPARE(setting.listMode, listMode);
    QCOMPARE(setting.rangeMode, rangeMode);
    QCOMPARE(setting.loadedGain, loaded);
    QCOMPARE(setting.gains.size(), gains);
}

// ---- The window ----------------------------------------------------------------------------

void tst_AudioAppSim::gainModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("listRow");
    QTest::addColumn<bool>("rangeRow");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("talks");
    QTest::newRow("list") << QStringLiteral("list") << true << false << QStringLiteral("Medium")
                          << QStringLiteral("Gain:") << true;
    // In range mode the caption also names the unit.
    QTest::newRow("range") << QStringLiteral("range") << false << true << QStringLiteral("0")
                           << QStringLiteral("Gain(dB):") << true;
    QTest::newRow("neither") << QStringLiteral("none") << false << false << QString() << QStringLiteral("Gain:")
                             << true;
    // The window still opens and leaves its loading mask, but with no gain row and without
    // starting to talk.
    QTest::newRow("malformed") << QStringLiteral("malformed") << false << false << QString()
                               << QStringLiteral("Gain:") << false;
}

void tst_AudioAppSim::gainModes()
{
    QFETCH(QString, mode);
    QFETCH(bool, listRow);
    QFETCH(bool, rangeRow);
    QFETCH(QString, gain);
    QFETCH(QString, caption);
    QFETCH(bool, talks);
    Json::Value body(Json::objectValue);
    // JSON object keys are strings, so the camera id is written as "21" here, while the requests
    // checked below carry it as a number.
    body["modes"]["21"] = mode.toStdString();
    QVERIFY(Switch(body));
    AudioApp *app = Open(21);
    QVERIFY(app);
    QVERIFY(Idle(app));
    QCOMPARE(app->GetAppTitle(),
             QStringLiteral("Two Way Audio - Lobby"));
    QCOMPARE(app->GetGainListRow()->isVisible(), listRow);
    QCOMPARE(app->GetGainRangeRow()->isVisible(), rangeRow);
    QCOMPARE(app->GetCurrentGain(), gain);
    QCOMPARE(app->GetGainCaption(), caption);
    if (listRow) {
        // The simulator's list holds three gains, and "Medium" is the one set at the start.
        QCOMPARE(app->GetGainComboBox()->count(), 3);
    }
    if (rangeRow) {
        QCOMPARE(app->GetGainLineEdit()->GetIntRange(), std::make_pair(0, 100));
    }
    QCOMPARE(Calls("EnumSetting")[0]["params"]["camId"].asInt(), 21);
    if (talks) {
        // The talk starts through requests of its own, which may finish after the window is idle,
        // so the state is polled. The cast gives QCOMPARE the same type on both sides.
        QTRY_COMPARE_WITH_TIMEOUT(app->GetAudioOut()->GetAdoOutState(), int(AudioOutCtrl::OUT_TALKING), kWaitMs);
        QCOMPARE(Calls("CheckOccupied")[0]["params"]["devId"].asInt(), 21);
        QVERIFY(app->GetIndicator()->IsMicEnabled());
    } else {
        // A count of zero proves nothing while requests may still be on their way, so the test
        // first waits until the web API is idle.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(Calls("CheckOccupied").size(), 0u);
        QCOMPARE(app->GetAudioOut()->GetAdoOutState(), int(AudioOutCtrl::OUT_IDLE));
    }
    // Closing ends the talk and its upload.
    QPointer<AudioApp> guard(app);
    auto *control = qobject_cast<AudioOutCtrl *>(app->GetAudioOut());
    QVERIFY(control);
    // The spy must be attached before the close, since the stop is counted directly after
    // SlotClose returns. Where no talk had begun, no stop may be signalled.
    QSignalSpy stops(control->GetAudioIn(), &AudioIn::SigAudioInStop);
    app->SlotClose();
    QCOMPARE(stops.count(), talks ? 1 : 0);
    // The window is destroyed only after the slot has returned, so its end is polled through the
    // guarded pointer.
    QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitMs);
}

void tst_AudioAppSim::keepAndDirty()
{
    Json::Value body(Json::objectValue);
    body["modes"]["22"] = "range";
    body["settings"]["22"]["outputGain"] = "120";
    QVERIFY(Switch(body));
    AudioApp *app = Open(22);
    QVERIFY(Idle(app));
    // 120 of a range 0 to 100 shows as 100 and counts as the loaded value.
    QCOMPARE(app->GetGainLineEdit()->text(), QStringLiteral("100"));
    QVERIFY(!app->IsDirty());
    // Keeping the camera's own setting replaces the gain with a placeholder and locks the field,
    // and the change of the box alone makes the window dirty.
    app->GetKeepCheckBox()->setChecked(true);
    QCOMPARE(app->GetGainLineEdit()->text(), QStringLiteral("--"));
    QVERIFY(!app->GetGainLineEdit()->isEnabled());
    QVERIFY(app->IsDirty());
    // The value that returns is the clamped 100 and not the reported 120. Dirty is judged against
    // that loaded value, so the window counts as unchanged again.
    app->GetKeepCheckBox()->setChecked(false);
    QCOMPARE(app->GetGainLineEdit()->text(), QStringLiteral("100"));
    QVERIFY(!app->IsDirty());
    app->GetGainLineEdit()->setText(QStringLiteral("40"));
    QVERIFY(app->IsDirty());
    // An illegal gain keeps OK from sending.
    app->GetGainLineEdit()->setText(QStringLiteral("400"));
    // Setting the text from code does not end an edit as a user leaving the field does, so the
    // slot that checks the value is called directly.
    app->SlotGainRangeChanged();
    QCOMPARE(Status(app), QStringLiteral("Some of your settings are invalid. Please enter them again."));
    app->SlotSave();
    // OK refused: the gain is focused with its range beside it.
    QCOMPARE(Status(app), QStringLiteral("Some of your settings are invalid. Please enter them again."));
    // QCOMPARE needs both sides to be of one type, hence the cast to the base widget.
    QCOMPARE(ShownReasonField(app), static_cast<QWidget *>(app->GetGainLineEdit()));
    QVERIFY2(RefusalNamed(app, BorvInvalidField::NameOf(app->GetGainLineEdit())), qPrintable(RefusalShown(app)));
    // Asks the window for its own focus child, which does not depend on the window being the
    // active one on the desktop.
    QCOMPARE(app->focusWidget(), static_cast<QWidget *>(app->GetGainLineEdit()));
    // Waits out any request OK might have sent, so that the zero below means it was refused and
    // not merely late.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("SaveSetting").size(), 0u);
    QVERIFY(AudioApp::GetAudioApp(22));

    // In list mode keep on clears the selection; keep off brings the loaded gain back.
    body = Json::Value(Json::objectValue);
    // The body was started afresh, so this switch names camera 23 only.
    body["modes"]["23"] = "list";
    body["settings"]["23"]["outputGain"] = "High";
    QVERIFY(Switch(body));
    AudioApp *list = Open(23);
    QVERIFY(Idle(list));
    QCOMPARE(list->GetCurrentGain(), QStringLiteral("High"));
    list->GetKeepCheckBox()->setChecked(true);
    // An index of -1 means that no entry is selected.
    QCOMPARE(list->GetGainComboBox()->currentIndex(), -1);
    QVERIFY(!list->GetGainComboBox()->isEnabled());
    list->GetKeepCheckBox()->setChecked(false);
    QCOMPARE(list->GetCurrentGain(), QStringLiteral("High"));
}

void tst_AudioAppSim::save_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<bool>("sends");
    // Empty means that the request must leave the gain out. An empty "gain" column likewise means
    // that the test does not touch the gain.
    QTest::addColumn<QString>("sentGain");
    QTest::newRow("unchanged closes without a request") << QStringLiteral("list") << false << QString() << false
                                                       << QString();
    QTest::newRow("list, another gain") << QStringLiteral("list") << false << QStringLiteral("Low") << true
                                        << QStringLiteral("Low");
    // With keep on, the request carries the flag but no gain, as the camera's own value is to
    // stay.
    QTest::newRow("list, keep") << QStringLiteral("list") << true << QString() << true << QString();
    QTest::newRow("range, another gain") << QStringLiteral("range") << false << QStringLiteral("35") << true
                                         << QStringLiteral("35");
    QTest::newRow("neither, keep") << QStringLiteral("none") << true << QString() << true << QString();
}

void tst_AudioAppSim::save()
{
    QFETCH(QString, mode);
    QFETCH(bool, keep);
    QFETCH(QString, gain);
    QFETCH(bool, sends);
    QFETCH(QString, sentGain);
    Json::Value body(Json::objectValue);
    body["modes"]["24"] = mode.toStdString();
    QVERIFY(Switch(body));
    // A successful save closes and destroys the window, so the pointer must be one that turns
    // null.
    QPointer<AudioApp> app(Open(24));
    QVERIFY(Idle(app));
    if (keep) {
        app->GetKeepCheckBox()->setChecked(true);
    }
    if (!gain.isEmpty()) {
        if (mode == QLatin1String("list")) {
            // Picks the entry with this text, so the gain named by the row has to be in the
            // simulator's list.
            app->GetGainComboBox()->setCurrentText(gain);
        } else {
            app->GetGainLineEdit()->setText(gain);
        }
    }
    app->SlotSave();
    // The window goes away only when the save is through or was not needed, so the number of
    // requests can be read right after.
    QTRY_VERIFY_WITH_TIMEOUT(!app, kWaitMs);
    const Json::Value saves = Calls("SaveSetting");
    QCOMPARE(saves.size(), sends ? 1u : 0u);
    if (sends) {
        QCOMPARE(saves[0]["params"]["camId"].asInt(), 24);
        QCOMPARE(saves[0]["params"]["keepSetting"].asBool(), keep);
        QCOMPARE(saves[0]["params"].isMember("outputGain"), !sentGain.isEmpty());
        // A missing gain reads as a null value, whose string is empty. The comparison thus holds
        // for the keep rows too, and the check before it tells a missing gain from an empty one.
        QCOMPARE(QString::fromStdString(saves[0]["params"]["outputGain"].asString()), sentGain);
    }
}

void tst_AudioAppSim::saveFailureStaysOpen()
{
    Json::Value body(Json::objectValue);
    // Makes the simulator fail the save for this camera only; reading its settings still works.
    body["save_fail"].append(25);
    QVERIFY(Switch(body));
    AudioApp *app = Open(25);
    QVERIFY(Idle(app));
    // The window must be dirty, because an unchanged one would close without sending the request
    // that is to fail.
    app->GetKeepCheckBox()->setChecked(true);
    app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Status(app), QStringLiteral("Operation failed because the camera is disconnected."),
                              kWaitMs);
    // The mask must be lifted again after the failure, or the user could neither change the
    // settings nor retry.
    QVERIFY(!app->IsMasking());
    QCOMPARE(AudioApp::GetAudioApp(25), app);
}

void tst_AudioAppSim::statusTexts_data()
{
    // Empty for no fault, "nomic" for the local audio device, and otherwise the name of a
    // simulator switch that takes camera ids.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("micEnabled");
    QTest::newRow("usable") << QString() << QStringLiteral("Listening...") << true;
    QTest::newRow("in use") << QStringLiteral("occupied")
                            << QStringLiteral("The camera audio output function is in use, please try again later.")
                            << false;
    QTest::newRow("no microphone") << QStringLiteral("nomic")
                                   << QStringLiteral("Please check that your microphone is plugged in correctly.")
                                   << false;
    // A refusal with this error is not treated as the output being in use: the text and the
    // microphone stay as in the usable case.
    QTest::newRow("error 402") << QStringLiteral("refuse") << QStringLiteral("Listening...") << true;
}

void tst_AudioAppSim::statusTexts()
{
    QFETCH(QString, fault);
    QFETCH(QString, text);
    QFETCH(bool, micEnabled);
    if (fault == QLatin1String("nomic")) {
        m_device->SetAiReady(false);
    } else if (!fault.isEmpty()) {
        Json::Value body(Json::objectValue);
        // Appending to a key that does not exist yet creates the array, so the body becomes the
        // fault's name with a list holding 26.
        body[fault.toStdString()].append(26);
        QVERIFY(Switch(body));
    }
    AudioApp *app = Open(26);
    QVERIFY(Idle(app));
    // The device's state may be known only after the window is idle, so the text is awaited rather
    // than read once.
    QTRY_COMPARE_WITH_TIMEOUT(app->GetStatusText(), text, kWaitMs);
    QCOMPARE(app->GetIndicator()->IsMicEnabled(), micEnabled);
    if (fault == QLatin1String("nomic")) {
        // A microphone plugged in while the window is open: it talks by itself.
        m_device->SetAiReady(true);
        // The test raises the device's change signal itself. The window must then check the
        // microphone again and start the talk without being reopened.
        emit m_device->SigAiDeviceChanged();
        QTRY_COMPARE_WITH_TIMEOUT(app->GetAudioOut()->GetAdoOutState(), int(AudioOutCtrl::OUT_TALKING), kWaitMs);
        QCOMPARE(app->GetStatusText(), QStringLiteral("Listening..."));
    }
}

void tst_AudioAppSim::oneWindowPerCamera()
{
    AudioApp *first = Open(27, QStringLiteral("Gate"));
    QVERIFY(Idle(first));
    // A second launch for the same camera gives the same window, and the list still holds one
    // entry.
    QCOMPARE(Open(27, QStringLiteral("Gate")), first);
    QCOMPARE(AudioApp::GetAudioAppList().size(), 1);
    AudioApp *second = Open(28, QStringLiteral("Yard"));
    QVERIFY(second && second != first);
    QVERIFY(Idle(second));
    QCOMPARE(AudioApp::GetAudioAppList().size(), 2);
    // Three launches but only two reads of the settings: launching an open camera again asks the
    // server for nothing.
    QCOMPARE(Calls("EnumSetting").size(), 2u);
}

// The class is declared in this source and not in a header, so the generated meta-object code has
// to be included after it.
QTEST_MAIN(tst_AudioAppSim)
#include "tst_AudioAppSim.moc"
