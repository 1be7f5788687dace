// The rule engine end to end: the rule-bearing three-stream model of the simulator's model
// database, fetched as a camera editor fetches it and loaded into the editor's selector, driven
// through a run of user actions with the editor's fields filled from each selection as the edit
// commands fill them. Its options follow the model's constraint rules: a 2592x1944 recording
// stream leaves the live stream only resolutions above 1280x720 by index (640x360) and, from 15
// frames per second, takes stream 3 out of the choice (the mobile profile moving onto the changed
// stream); a recording stream above 15 frames per second leaves the live stream only frame rates
// above 15.
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "SimSignIn.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace tst_CamRulesSim_ {

const int kWaitMs = 20000;

// Actions of the rule scripts, as the editors send them.
enum Action
{
    SEL_MODEL = 200,
    SEL_STREAM_NO = 800,
    SEL_RESOLUTION = 900,
    SEL_FPS = 1000,
};

QString CamStream(int n)
{
    return StrTable::LoadStr(StrTable::camera_stream_no).replace(QStringLiteral("{0}"), QString::number(n));
}

void Fill(BorvComboBox *box, const QStringList &items, const QString &current)
{
    box->clear();
    for (const QString &item : items)
        box->addItem(item, item);
    box->SelectByData(current, -1);
}

// The editor's video fields from the selector's current selection, as the edit commands fill
// them after a query.
void ApplySelection(FakeCameraEdit &editor, DpCameraSelector &selector)
{
    BorvComboBox *format = editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT);
    format->clear();
    format->addItems(selector.GetVideoFormatList());
    format->setCurrentText(selector.GetCurrentVideoFormat());
    const QList<QPair<CAMERA_EDITOR_IDX, int>> profiles{
        {CAMERA_EDITOR_HQ_STREAM, selector.GetRecordStm()},
        {CAMERA_EDITOR_BALANCED_STREAM, selector.GetLiveStm()},
        {CAMERA_EDITOR_LOW_BANDWIDTH_STREAM, selector.GetMobileStm()}};
    for (const auto &profile : profiles) {
        BorvComboBox *box = editor.Combo(profile.first);
        box->clear();
        for (int n : selector.GetStmList())
            box->addItem(CamStream(n));
        box->setCurrentText(CamStream(profile.second));
    }
    for (int n : selector.GetStmList()) {
        Fill(editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, n), selector.GetResoList(n),
             selector.GetCurrentReso(n));
        Fill(editor.Combo(CAMERA_EDITOR_STM_FPS, n), selector.GetFpsList(n), selector.GetCurrentFps(n));
        Fill(editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, n), selector.GetBitRateList(n),
             selector.GetCurrentBitRate(n));
        Fill(editor.Combo(CAMERA_EDITOR_STM_QUALITY, n), selector.GetQualityList(n),
             selector.GetCurrentQuality(n));
        Fill(editor.Combo(CAMERA_EDITOR_STM_BITRATE_LIST, n), selector.GetCbrList(n),
             selector.GetCurrentCbr(n));
        editor.Line(CAMERA_EDITOR_STM_BITRATE, n)->setText(selector.GetCurrentCbr(n));
        editor.Line(CAMERA_EDITOR_STM_AVG_BITRATE, n)->setText(selector.GetCurrentAvgBitrate(n));
    }
}

}  // namespace tst_CamRulesSim_

using namespace tst_CamRulesSim_;

class tst_CamRulesSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ruleBearingModelThroughActions();

private:
    QTranslator m_english;
    SimServer m_sim;
};

void tst_CamRulesSim::initTestCase()
{
    StrTable::InitStrTable();
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

void tst_CamRulesSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_CamRulesSim::ruleBearingModelThroughActions()
{
    FakeCameraEdit editor;
    editor.Combo(CAMERA_EDITOR_VENDOR)->addItem(QStringLiteral("Korvix"), QStringLiteral("Korvix"));
    editor.Combo(CAMERA_EDITOR_MODEL)->addItem(QStringLiteral("KX-210"), QStringLiteral("KX-210"));
    editor.Combo(CAMERA_EDITOR_FIRMWARE)->addItem(QStringLiteral("< FW 1.2"), QString());
    editor.Combo(CAMERA_EDITOR_CHANNEL)->addItem(QStringLiteral("1"));
    editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT)->addItem(QStringLiteral("H.264"));
    UpnpCapInfo info(&editor);
    QSignalSpy refetched(&info, &CameraCapInfo::SigRefetch);
    QVERIFY(info.Refetch());
    QVERIFY(refetched.wait(kWaitMs));
    QCOMPARE(refetched.at(0).at(0).value<CAMERA_CAP_REFETCH_STATE>(), CAMERA_CAP_REFETCH_SUCCESS);
    DpCameraSelector *selector = editor.GetDpCameraSelector();
    selector->SetCapType(CAM_CAP_TYPE(info.GetCapType()));

    // The model loaded: its defaults, the mobile profile on the live stream.
    QVERIFY(selector->GetRuledSelection(info.GetRawJson(), SEL_MODEL, -1));
    QCOMPARE(selector->GetVideoFormatList(), (QStringList{"H.264", "MJPEG"}));
    QCOMPARE((QList<int>{selector->GetRecordStm(), selector->GetLiveStm(), selector->GetMobileStm()}),
             (QList<int>{1, 2, 2}));
    QCOMPARE(selector->GetStmList(), (QList<int>{1, 2, 3}));
    QCOMPARE(selector->GetCurrentReso(1), QStringLiteral("1920x1080"));
    QCOMPARE(selector->GetCurrentFps(1), QStringLiteral("30"));
    QCOMPARE(selector->GetCurrentReso(2), QStringLiteral("1280x720"));
    QCOMPARE(selector->GetBitRateList(1), (QStringList{"Variable", "Constant"}));
    QCOMPARE(selector->GetCurrentBitRate(1), QStringLiteral("Variable"));
    // At 30 frames per second on stream 1 the live stream keeps its frame rates above 15 only.
    QCOMPARE(selector->GetFpsList(2), (QStringList{"20", "25", "30"}));
    QCOMPARE(selector->GetAudioFormatList(), (QStringList{"[Disable]", "G726", "G711", "PCM"}));
    ApplySelection(editor, *selector);

    // The mobile profile on stream 3: its defaults.
    editor.Combo(CAMERA_EDITOR_LOW_BANDWIDTH_STREAM)->setCurrentText(CamStream(3));
    QVERIFY(selector->GetRuledSelection(SEL_STREAM_NO, 3));
    QCOMPARE(selector->GetMobileStm(), 3);
    QCOMPARE(selector->GetCurrentReso(3), QStringLiteral("640x360"));
    QCOMPARE(selector->GetResoList(3), (QStringList{"1280x720", "640x360"}));
    ApplySelection(editor, *selector);

    // Stream 1 at 2592x1944: its default 15 frames per second; the live stream keeps 640x360
    // alone, stream 3 is taken out and its profile moves onto the changed stream 1.
    QVERIFY(editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 1)->SelectByData(QStringLiteral("2592x1944"), -1) >=
            0);
    QVERIFY(selector->GetRuledSelection(SEL_RESOLUTION, 1));
    QCOMPARE(selector->GetCurrentFps(1), QStringLiteral("15"));
    QCOMPARE(selector->GetResoList(2), QStringList{"640x360"});
    QCOMPARE(selector->GetCurrentReso(2), QStringLiteral("640x360"));
    QCOMPARE(selector->GetCurrentFps(2), QStringLiteral("15"));
    QCOMPARE((QList<int>{selector->GetRecordStm(), selector->GetLiveStm(), selector->GetMobileStm()}),
             (QList<int>{1, 2, 1}));
    QCOMPARE(selector->FindSelectionIdx(3), -1);
    QVERIFY(selector->IsNeedShowAlertMsg());
    QVERIFY(!selector->IsForceApply());
    // At 15 frames per second the live stream's frame rates are free.
    QCOMPARE(selector->GetFpsList(2), (QStringList{"1", "5", "10", "15"}));
    ApplySelection(editor, *selector);

    // Stream 1 down to 5 frames per second: the live stream stays restricted to 640x360.
    QVERIFY(editor.Combo(CAMERA_EDITOR_STM_FPS, 1)->SelectByData(QStringLiteral("5"), -1) >= 0);
    QVERIFY(selector->GetRuledSelection(SEL_FPS, 1));
    QCOMPARE(selector->GetCurrentFps(1), QStringLiteral("5"));
    QCOMPARE(selector->GetResoList(2), QStringList{"640x360"});
    QVERIFY(!selector->IsNeedShowAlertMsg());
    ApplySelection(editor, *selector);

    // Back to 1920x1080 at 30 frames per second: every live resolution again, and at 1280x720
    // only the live stream's frame rates above 15.
    QVERIFY(editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 1)->SelectByData(QStringLiteral("1920x1080"), -1) >=
            0);
    QVERIFY(selector->GetRuledSelection(SEL_RESOLUTION, 1));
    QCOMPARE(selector->GetCurrentFps(1), QStringLiteral("30"));
    QCOMPARE(selector->GetResoList(2), (QStringList{"1920x1080", "1280x720", "640x360"}));
    ApplySelection(editor, *selector);
    QVERIFY(editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 2)->SelectByData(QStringLiteral("1280x720"), -1) >= 0);
    QVERIFY(selector->GetRuledSelection(SEL_RESOLUTION, 2));
    QCOMPARE(selector->GetFpsList(2), (QStringList{"20", "25", "30"}));
    QCOMPARE(selector->GetCurrentFps(2), QStringLiteral("30"));
}

QTEST_MAIN(tst_CamRulesSim)
#include "tst_CamRulesSim.moc"
