// The camera editor window of a saved camera with its device page, end to end against the
// simulator: the page of each source kind filled from the camera's record (plain, RTSP and HTTP
// streams, MP4 file, cloud camera) with no secret in the journal, a deleted camera's name
// refused, the capability's footnote; the connection test with its snapshot, a failed test with
// its message, the add wizard's silent test, the two-stage test of a user-defined stream and the
// MP4 path; renewing the capability and updating it after the user agrees. A model or firmware
// change asks first and fetches the new capability only on Yes; the wait for a capability ends
// with its refresh, its failure, its time limit or a newer refresh, and is dropped with the window.
#include <QApplication>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "desktop/WindowMgr.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_DeviceEditSim_ {

const int kWaitMs = 20000;

QString BoxText(BorvMsgWidget *box)
{
    return QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText();
}

// The message boxes made and not closed yet (a box deletes itself when closed; under the test's
// window manager it waits for its turn to show).
QList<BorvMsgWidget *> Boxes()
{
    QList<BorvMsgWidget *> open;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            open << box;
    }
    return open;
}

}  // namespace tst_DeviceEditSim_

using namespace tst_DeviceEditSim_;

Q_DECLARE_METATYPE(Json::Value)

class tst_DeviceEditSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void filledFromTheRecord_data();
    void filledFromTheRecord();
    void deletedCameraNameRefused();
    void testWithSnapshot();
    void failedTest();
    void silentTest();
    void twoStageUserDefinedTest_data();
    void twoStageUserDefinedTest();
    void renewAndUpdate();
    void renewUnchanged();
    void modelOrFirmwareChangeAsked_data();
    void modelOrFirmwareChangeAsked();
    void waitForCap_data();
    void waitForCap();
    void replacedWait_data();
    void replacedWait();
    void waitDroppedWithTheWindow();
    void onvifParamsOnLeaving_data();
    void onvifParamsOnLeaving();

private:
    // The firmware of that item data chosen without the change handler (as a test sets it up).
    void PickFirmware(const QString &data);
    int CamCapCalls() { return static_cast<int>(Calls("CamCap").size()); }
    bool Open(int camId);
    QWidget *Field(CAMERA_EDITOR_IDX index) { return m_page->GetEditor(index); }
    QString Text(CAMERA_EDITOR_IDX index) { return qobject_cast<BorvLineEdit *>(Field(index))->text(); }
    Json::Value Calls(const char *method);
    bool Control(const Json::Value &body);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<FullCameraEdit> m_editor;
    DeviceEdit *m_page = nullptr;
};

void tst_DeviceEditSim::initTestCase()
{
    qRegisterMetaType<Json::Value>();
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_DeviceEditSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_DeviceEditSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    WindowMgr::GetInstance();  // message boxes show modal over their window through it
}

void tst_DeviceEditSim::cleanup()
{
    qDeleteAll(Boxes());
    delete m_editor;
    m_page = nullptr;
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

bool tst_DeviceEditSim::Open(int camId)
{
    // As the camera list's Edit does.
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->InitUi();
    m_editor->SetCamId(camId);
    m_editor->SetCrvId(0);
    m_editor->Refresh();
    m_editor->resize(900, 600);
    m_editor->show();
    m_page = m_editor->GetDeviceEdit();
    if (refreshed.isEmpty() && !refreshed.wait(kWaitMs))
        return false;
    return refreshed.first().first().toInt() == 0;
}

Json::Value tst_DeviceEditSim::Calls(const char *method)
{
    Json::Value out(Json::arrayValue);
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/cameracap/state"))["data"];
    for (const Json::Value &call : state["calls"]) {
        if (call["method"].asString() == method)
            out.append(call);
    }
    return out;
}

bool tst_DeviceEditSim::Control(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/cameracap"), body)["success"].asBool();
}

void tst_DeviceEditSim::filledFromTheRecord_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("hidden");
    const QList<int> account{EDITOR_IDX_IP, EDITOR_IDX_PORT, EDITOR_IDX_USER, EDITOR_IDX_PASSWORD};
    const QList<int> cloud{EDITOR_IDX_CLIENT_ID, EDITOR_IDX_CLIENT_SECRET};
    QTest::newRow("plain camera") << 19 << "Korvix"
                                  << "10.0.0.29"
                                  << ""
                                  << ""
                                  << ""
                                  << "reception-secret" << account
                                  << (cloud + QList<int>{EDITOR_IDX_SOURCE_TYPE, EDITOR_IDX_SOURCE_PATH});
    QTest::newRow("RTSP stream") << 10 << "User"
                                 << "10.0.0.20"
                                 << "operator:custom-stream-secret@10.0.0.20:554/live/main?profile=high"
                                 << ""
                                 << ""
                                 << "custom-stream-secret"
                                 << QList<int>{EDITOR_IDX_SOURCE_TYPE, EDITOR_IDX_SOURCE_PATH}
                                 << (account + cloud + QList<int>{EDITOR_IDX_SOURCE_FILE});
    QTest::newRow("HTTP stream") << 16 << "User"
                                 << "10.0.0.26"
                                 << "viewer:hall-stream-secret@10.0.0.26:80/mjpg/video.mjpg"
                                 << ""
                                 << ""
                                 << "hall-stream-secret"
                                 << QList<int>{EDITOR_IDX_SOURCE_TYPE, EDITOR_IDX_SOURCE_PATH} << account;
    QTest::newRow("MP4 file") << 17 << "User"
                              << ""
                              << ""
                              << "front.mp4"
                              << ""
                              << "front.mp4" << QList<int>{EDITOR_IDX_SOURCE_TYPE, EDITOR_IDX_SOURCE_FILE}
                              << (account + QList<int>{EDITOR_IDX_SOURCE_PATH});
    QTest::newRow("cloud camera") << 18 << "Netatmo"
                                  << ""
                                  << ""
                                  << ""
                                  << "70ee50c0ffee"
                                  << "Zp9CloudSecret" << cloud
                                  << QList<int>{EDITOR_IDX_SOURCE_TYPE, EDITOR_IDX_SOURCE_PATH};
}

void tst_DeviceEditSim::filledFromTheRecord()
{
    QFETCH(int, camId);
    QFETCH(QString, vendor);
    QFETCH(QString, ip);
    QFETCH(QString, path);
    QFETCH(QString, file);
    QFETCH(QString, clientId);
    QFETCH(QString, secret);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, hidden);
    JournalCapture journal;
    QVERIFY(Open(camId));
    QCOMPARE(qobject_cast<BorvComboBox *>(Field(EDITOR_IDX_BRAND))->currentData().toString(), vendor);
    QCOMPARE(Text(EDITOR_IDX_IP), ip);
    QCOMPARE(Text(EDITOR_IDX_SOURCE_PATH), path);
    if (!file.isEmpty())
        QCOMPARE(qobject_cast<BorvElideLabel *>(Field(EDITOR_IDX_SOURCE_FILE))->text(), file);
    QCOMPARE(Text(EDITOR_IDX_CLIENT_ID), clientId);
    for (int index : shown)
        QVERIFY2(Field(CAMERA_EDITOR_IDX(index))->isVisibleTo(m_editor), qPrintable(QString::number(index)));
    for (int index : hidden)
        QVERIFY2(!Field(CAMERA_EDITOR_IDX(index))->isVisibleTo(m_editor), qPrintable(QString::number(index)));
    // Loaded as the baseline: not dirty, legal, nothing locked.
    QVERIFY(!m_page->IsDirty());
    QVERIFY(!m_page->IsLocked());
    // Neither the password nor the client secret, nor the address that holds one, reaches the journal.
    QVERIFY(!secret.isEmpty());
    if (vendor != QLatin1String("User") || !path.isEmpty()) {
        for (const QString &line : journal.Lines())
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
}

void tst_DeviceEditSim::deletedCameraNameRefused()
{
    QVERIFY(Open(19));
    auto *name = qobject_cast<BorvLineEdit *>(Field(EDITOR_IDX_NAME));
    // The host's camera 6 "Old Lobby" is deleted; camera 1 "Lobby" is another camera of the host.
    for (const QString &taken : {QStringLiteral("old lobby"), QStringLiteral("LOBBY")}) {
        name->setText(taken);
        QVERIFY2(!m_page->IsLegal(), qPrintable(taken));
    }
    name->setText(QStringLiteral("Reception"));
    QVERIFY(m_page->IsLegal());
    // The model's capability hint: its web link as a footnote.
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->GetFootnoteLabel()->isHidden(), kWaitMs);
    QVERIFY(
        m_page->GetFootnoteLabel()->text().contains(QStringLiteral("http://kb.vantory.test/cameras/kx-100")));
}

void tst_DeviceEditSim::testWithSnapshot()
{
    QVERIFY(Open(19));
    Json::Value password;
    password["probePassword"] = "reception-secret";
    QVERIFY(Control(password));
    QSignalSpy tested(m_page, &DeviceEdit::SigConnectionTested);
    JournalCapture journal;
    m_page->GetTestPanel()->GetButton(0)->click();
    QCOMPARE(m_page->GetTestPanel()->GetSyncState(), BorvSyncPanel::SYNC_SYNCING);
    QVERIFY(tested.wait(kWaitMs));
    QCOMPARE(tested.first().first().toString(), QString());
    QCOMPARE(m_page->GetTestPanel()->GetSyncState(), BorvSyncPanel::SYNC_SUCCESS);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->GetSnapshotLabel()->isHidden(), kWaitMs);
    QVERIFY(!m_page->GetSnapshotLabel()->pixmap()->isNull());
    const Json::Value calls = Calls("CameraTest");
    QCOMPARE(calls.size(), 1u);
    QVERIFY(calls[0]["passwordMatched"].asBool());
    QCOMPARE(calls[0]["ip"].asString(), std::string("10.0.0.29"));
    QCOMPARE(calls[0]["port"].asString(), std::string("8080"));
    for (const QString &line : journal.Lines())
        QVERIFY2(!line.contains(QLatin1String("reception-secret")), qPrintable(line));
    QVERIFY(Boxes().isEmpty());
}

void tst_DeviceEditSim::failedTest()
{
    QVERIFY(Open(19));
    Json::Value failing;
    failing["testResult"] = 1;
    failing["count"] = 1;
    QVERIFY(Control(failing));
    QSignalSpy tested(m_page, &DeviceEdit::SigConnectionTested);
    m_page->SlotTestConnect();
    QVERIFY(tested.wait(kWaitMs));
    const QString error = tested.first().first().toString();
    QVERIFY(!error.isEmpty());
    QCOMPARE(m_page->GetTestPanel()->GetSyncState(), BorvSyncPanel::SYNC_IDLE);
    QVERIFY(m_page->GetSnapshotLabel()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), 1, kWaitMs);
    QCOMPARE(BoxText(Boxes().first()), error);
}

void tst_DeviceEditSim::silentTest()
{
    QVERIFY(Open(19));
    // Parameters that fail validation: nothing sent, nothing reported.
    qobject_cast<BorvLineEdit *>(Field(EDITOR_IDX_PORT))->setText(QString());
    QSignalSpy tested(m_page, &DeviceEdit::SigConnectionTested);
    m_page->TestConn();
    QCOMPARE(m_page->GetTestPanel()->GetSyncState(), BorvSyncPanel::SYNC_IDLE);
    QTest::qWait(0);
    QCOMPARE(tested.count(), 0);
    QCOMPARE(Calls("CameraTest").size(), 0u);
    // The flag stays set: the next test is silent too, and reports only through the signal.
    qobject_cast<BorvLineEdit *>(Field(EDITOR_IDX_PORT))->setText(QStringLiteral("8080"));
    Json::Value failing;
    failing["testResult"] = 1;
    failing["count"] = 1;
    QVERIFY(Control(failing));
    m_page->SlotTestConnect();
    QCOMPARE(m_page->GetTestPanel()->GetSyncState(), BorvSyncPanel::SYNC_IDLE);
    QVERIFY(tested.wait(kWaitMs));
    QVERIFY(!tested.first().first().toString().isEmpty());
    QCOMPARE(m_page->GetTestPanel()->GetSyncState(), BorvSyncPanel::SYNC_IDLE);
    QVERIFY(Boxes().isEmpty());
    QCOMPARE(Calls("CameraTest").size(), 1u);
}

void tst_DeviceEditSim::twoStageUserDefinedTest_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("streaming");
    QTest::newRow("RTSP stream") << 10 << "custom-stream-secret"
                                 << "10.0.0.20"
                                 << "554"
                                 << "/live/main?profile=high"
                                 << "RTSP";
    QTest::newRow("HTTP stream") << 16 << "hall-stream-secret"
                                 << "10.0.0.26"
                                 << "80"
                                 << "/mjpg/video.mjpg"
                                 << "HTTP";
    QTest::newRow("MP4 file") << 17 << ""
                              << "127.0.0.1"
                              << "0"
                              << "file:/video/cam1/front.mp4"
                              << "RTSP";
}

void tst_DeviceEditSim::twoStageUserDefinedTest()
{
    QFETCH(int, camId);
    QFETCH(QString, password);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, path);
    QFETCH(QString, streaming);
    QVERIFY(Open(camId));
    Json::Value probe;
    probe["probePassword"] = password.toStdString();
    QVERIFY(Control(probe));
    QSignalSpy probed(m_page, &DeviceEdit::SigUserDefinedCapTested);
    QSignalSpy tested(m_page, &DeviceEdit::SigConnectionTested);
    m_page->SlotTestConnect();
    QVERIFY(tested.wait(kWaitMs));
    QCOMPARE(tested.first().first().toString(), QString());
    // First the source, then the connection.
    QCOMPARE(probed.count(), 1);
    QVERIFY(probed.first().first().value<Json::Value>().isMember("videoType"));
    QCOMPARE(Calls("CamCapUserDefineReso").size(), 1u);
    const Json::Value calls = Calls("CameraTest");
    QCOMPARE(calls.size(), 1u);
    QCOMPARE(calls[0]["ip"].asString(), ip.toStdString());
    QCOMPARE(calls[0]["port"].asString(), port.toStdString());
    QCOMPARE(calls[0]["userDefinePath"].asString(), path.toStdString());
    QCOMPARE(calls[0]["streamingType"].asString(), streaming.toStdString());
    if (!password.isEmpty())
        QVERIFY(calls[0]["passwordMatched"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->GetSnapshotLabel()->isHidden(), kWaitMs);
}

void tst_DeviceEditSim::renewAndUpdate()
{
    QVERIFY(Open(5));  // an ONVIF camera: the "Load Capability" row shows
    QVERIFY(m_page->GetRenewPanel()->isVisibleTo(m_editor));
    QSignalSpy renewed(m_page, &DeviceEdit::SigCapRenewed);
    QSignalSpy updated(m_page, &DeviceEdit::SigCapUpdated);
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_page->GetRenewPanel()->GetButton(0)->click();
    QCOMPARE(m_page->GetRenewPanel()->GetSyncState(), BorvSyncPanel::SYNC_SYNCING);
    QVERIFY(renewed.wait(kWaitMs));
    QVERIFY(renewed.first().first().toBool());
    QCOMPARE(m_page->GetRenewPanel()->GetSyncState(), BorvSyncPanel::SYNC_SUCCESS);
    QCOMPARE(Calls("RenewCap").size(), 1u);
    // The editor asks whether to take the new values; yes updates the server and refetches.
    QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), 1, kWaitMs);
    Boxes().first()->GetButton(MSG_BTN_YES)->click();
    QVERIFY(updated.wait(kWaitMs));
    QCOMPARE(updated.first().first().toString(), QString());
    const Json::Value changes = Calls("ChangeCap");
    QCOMPARE(changes.size(), 1u);
    QCOMPARE(changes[0]["camVendor"].asString(), std::string("ONVIF"));
    QTRY_VERIFY_WITH_TIMEOUT(!refreshed.isEmpty(), kWaitMs);
    QCOMPARE(refreshed.last().first().toInt(), 0);
}

void tst_DeviceEditSim::renewUnchanged()
{
    QVERIFY(Open(5));
    Json::Value same;
    same["renewDiff"] = false;
    QVERIFY(Control(same));
    QSignalSpy renewed(m_page, &DeviceEdit::SigCapRenewed);
    m_page->SlotRenewCap();
    QVERIFY(renewed.wait(kWaitMs));
    QVERIFY(!renewed.first().first().toBool());
    QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), 1, kWaitMs);
    QCOMPARE(BoxText(Boxes().first()), QStringLiteral("Camera capability was not changed."));
    QCOMPARE(Calls("ChangeCap").size(), 0u);
}

void tst_DeviceEditSim::PickFirmware(const QString &data)
{
    auto *box = qobject_cast<BorvComboBox *>(Field(EDITOR_IDX_FIRMWARE));
    const bool blocked = box->blockSignals(true);
    box->SelectByData(data, -1);
    box->blockSignals(blocked);
}

void tst_DeviceEditSim::modelOrFirmwareChangeAsked_data()
{
    QTest::addColumn<bool>("model");
    QTest::addColumn<bool>("yes");
    QTest::newRow("model, yes") << true << true;
    QTest::newRow("model, no") << true << false;
    QTest::newRow("firmware, yes") << false << true;
    QTest::newRow("firmware, no") << false << false;
}

void tst_DeviceEditSim::modelOrFirmwareChangeAsked()
{
    QFETCH(bool, model);
    QFETCH(bool, yes);
    // The model list of the vendor comes from the model database.
    GlobalStore::GetCamVendorInfo()->SlotPreload();
    QTRY_VERIFY_WITH_TIMEOUT(GlobalStore::GetCamVendorInfo()->IsRefreshed(), kWaitMs);
    QVERIFY(Open(1));  // a KX-210: preloaded, its firmware 2.0 and the KX-100 are not
    // The video page, shown, offers the model's audio formats with the saved one chosen.
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing() && !m_editor->IsMasking(), kWaitMs);
    m_editor->GetDeviceTabWidget()->SetCurrentWidget(m_editor->GetVideoEdit());
    QVERIFY(m_editor->GetVideoEdit()->IsUIInited());
    auto *audio = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_AUDIO_FORMAT, {}));
    QVERIFY(audio);
    QVERIFY(audio->count() >= 4);
    QCOMPARE(audio->itemText(0), QStringLiteral("[Disable]"));
    QCOMPARE(audio->currentText(), m_editor->GetCamInfo()->GetCamVideoInfo().audioType);
    QVERIFY(!audio->isHidden());
    m_editor->GetDeviceTabWidget()->SetCurrentWidget(m_editor->GetDeviceEdit());
    auto *box = qobject_cast<BorvComboBox *>(Field(model ? EDITOR_IDX_MODEL : EDITOR_IDX_FIRMWARE));
    QVERIFY(box);
    const QString before = box->currentData().toString();
    const QString picked = model ? QStringLiteral("KX-100") : QStringLiteral("2.0");
    QVERIFY(before != picked);
    const int calls = CamCapCalls();
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    QVERIFY(box->SelectByData(picked, -1) >= 0);
    // Nothing is fetched before the answer.
    QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), 1, kWaitMs);
    QCOMPARE(
        BoxText(Boxes().first()),
        model
            ? QStringLiteral("Changing the camera model will reset all camera settings to default, and close "
                             "related services.")
            : QStringLiteral("Changing firmware version will reset all camera settings to default, and "
                             "close related services."));
    QCOMPARE(CamCapCalls(), calls);
    Boxes().first()->GetButton(yes ? MSG_BTN_YES : MSG_BTN_NO)->click();
    if (!yes) {
        QCOMPARE(box->currentData().toString(), before);
        QCOMPARE(CamCapCalls(), calls);
        QVERIFY(refreshed.isEmpty());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!refreshed.isEmpty(), kWaitMs);
    QCOMPARE(refreshed.last().first().toInt(), 0);
    const Json::Value asked = Calls("CamCap");
    QCOMPARE(static_cast<int>(asked.size()), calls + 1);
    QCOMPARE(QString::fromStdString(asked[calls][model ? "model" : "firmware"].asString()), picked);
    // The new model's defaults in the capability's own fields; the choice stays.
    QCOMPARE(m_editor->GetCapSource(), int(CMD_SOURCE_CAP_INFO));
    QCOMPARE(box->currentData().toString(), picked);
    QVERIFY(m_editor->IsCapReady());
    // The KX-100 has no audio: the field goes; the KX-210's newer firmware keeps it.
    QCOMPARE(audio->isHidden(), model);
}

void tst_DeviceEditSim::waitForCap_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<int>("state");  // the SigRefresh value, -1 for none
    QTest::newRow("answered") << QString() << kWaitMs << true << 0;
    QTest::newRow("failed") << R"({"fail": "CamCap"})" << kWaitMs << false << 1;
    // The reply takes longer than the editor waits: the wait ends as a failed refetch.
    QTest::newRow("time limit") << R"({"delay": "CamCap", "ms": 3000})" << 200 << false << -1;
}

void tst_DeviceEditSim::waitForCap()
{
    QFETCH(QString, control);
    QFETCH(int, limitMs);
    QFETCH(bool, ready);
    QFETCH(int, state);
    QVERIFY(Open(1));
    PickFirmware(QStringLiteral("2.0"));
    if (!control.isEmpty())
        QVERIFY(Control(TestSupport::ParseJsonOk(control.toUtf8())));
    const int calls = CamCapCalls();
    m_editor->SetCapWaitLimit(limitMs);
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    int ends = 0;
    bool result = !ready;
    m_editor->WaitForNewCap([&](bool isReady) {
        ++ends;
        result = isReady;
    });
    QVERIFY(m_editor->IsWaitingForCap());
    QTRY_COMPARE_WITH_TIMEOUT(ends, 1, kWaitMs);
    QCOMPARE(result, ready);
    QCOMPARE(m_editor->IsCapReady(), ready);
    QVERIFY(!m_editor->IsWaitingForCap());
    if (state >= 0) {
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(refreshed.first().first().toInt(), state);
    }
    QTRY_COMPARE_WITH_TIMEOUT(CamCapCalls(), calls + 1, kWaitMs);
}

void tst_DeviceEditSim::replacedWait_data()
{
    QTest::addColumn<bool>("byWait");  // replaced by another wait, else by a refresh of its own
    QTest::newRow("by a wait") << true;
    QTest::newRow("by a refresh") << false;
}

void tst_DeviceEditSim::replacedWait()
{
    QFETCH(bool, byWait);
    QVERIFY(Open(1));
    PickFirmware(QStringLiteral("2.0"));
    QVERIFY(Control(TestSupport::ParseJsonOk(R"({"delay": "CamCap", "ms": 500})")));
    QList<bool> first;
    QList<bool> second;
    m_editor->WaitForNewCap([&](bool ready) { first << ready; });
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    // A newer refresh replaces the one the first wait was bound to.
    if (byWait)
        m_editor->WaitForNewCap([&](bool ready) { second << ready; });
    else
        QVERIFY(m_editor->RefreshCapInfo());
    QCOMPARE(first, QList<bool>{false});
    QTRY_VERIFY_WITH_TIMEOUT(!refreshed.isEmpty(), kWaitMs);
    QCOMPARE(refreshed.first().first().toInt(), 0);
    QCOMPARE(second, byWait ? QList<bool>{true} : QList<bool>{});
    QCOMPARE(first.size(), 1);
}

void tst_DeviceEditSim::waitDroppedWithTheWindow()
{
    QVERIFY(Open(1));
    PickFirmware(QStringLiteral("2.0"));
    // Held long enough that the window has surely closed before the answer, also on a loaded
    // machine (300 ms were not: an answer before the close is rightly told to the wait).
    QVERIFY(Control(TestSupport::ParseJsonOk(R"({"delay": "CamCap", "ms": 5000})")));
    const int calls = CamCapCalls();
    int ends = 0;
    m_editor->WaitForNewCap([&ends](bool) { ++ends; });
    // The server holds the request while the window closes; its answer has nobody to tell.
    QTRY_COMPARE_WITH_TIMEOUT(CamCapCalls(), calls + 1, kWaitMs);
    m_editor->close();  // deletes itself
    QTRY_VERIFY_WITH_TIMEOUT(m_editor.isNull(), kWaitMs);
    QCOMPARE(ends, 0);
}

void tst_DeviceEditSim::onvifParamsOnLeaving_data()
{
    QTest::addColumn<QString>("port");  // typed into the port field; empty: left as loaded
    QTest::addColumn<bool>("fetched");
    QTest::newRow("port changed") << "8081" << true;
    QTest::newRow("nothing changed") << QString() << false;
}

void tst_DeviceEditSim::onvifParamsOnLeaving()
{
    QFETCH(QString, port);
    QFETCH(bool, fetched);
    QVERIFY(Open(5));  // an ONVIF camera
    if (!port.isEmpty())
        qobject_cast<BorvLineEdit *>(Field(EDITOR_IDX_PORT))->setText(port);
    QSignalSpy before(m_editor.data(), &FullCameraEdit::SigBeforeRefresh);
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    // The user clicks the "Video" tab.
    BorvTabWidget *tabs = m_editor->GetDeviceTabWidget();
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget *>(m_editor->GetVideoEdit()));
    if (!fetched) {
        QVERIFY(before.isEmpty());
        QVERIFY(!m_editor->IsWaitingForCap());
        return;
    }
    QCOMPARE(before.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!refreshed.isEmpty(), kWaitMs);
    QCOMPARE(refreshed.last().first().toInt(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsWaitingForCap(), kWaitMs);
    // The fetched parameters are the page's accepted ones now: leaving again fetches nothing.
    QCOMPARE(m_page->GetCurrentState().value(QStringLiteral("port")).toString(), port);
    QVERIFY(!m_editor->IsOnvifParamChanged());
}

QTEST_MAIN(tst_DeviceEditSim)
#include "tst_DeviceEditSim.moc"
