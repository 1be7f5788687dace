// The Edit Camera window's video, advanced device and live view pages end to end against the
// simulator: a saved camera's record goes through the landed video format, stream setup and
// stream profile commands queued by the window into the video page (three streams of camera 5 with
// their variable, constant and smart bit rates; six possible streams of camera 108 of which 6, 4
// and 1 are used), the pages' baselines are clean, the live view page's event menu holds the
// camera's applications, and the speaker commands list the camera's server's speakers from the source
// list, the paired one disabled and marked.
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/camera/DevAdvEdit.h"
#include "apps/camera/FullCameraEdit.h"
#include "apps/camera/LiveviewEdit.h"
#include "apps/camera/LiveviewEventMenu.h"
#include "apps/camera/StmProfileEdit.h"
#include "apps/camera/VideoEdit.h"
#include "common/KitTestEnv.h"
#include "common/SimServer.h"
#include "desktop/WindowMgr.h"
#include "player/camera/CamCapUtils.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvCheckBox.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvScreenMaskMgr.h"
#include "widget/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace tst_CamEditorPagesSim_ {

const int kWaitMs = 20000;

QVariantHash Profile(const QHash<QString, QVariant> &state, int stmNo)
{
    return state.value(QStringLiteral("stmProfileList")).toList().value(stmNo - 1).toHash();
}

}  // namespace tst_CamEditorPagesSim_

using namespace tst_CamEditorPagesSim_;

class tst_CamEditorPagesSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void videoPageFromTheRecord_data();
    void videoPageFromTheRecord();
    void liveviewPageMenuOfTheCamera();
    void disabledSpeakerMarked();

private:
    bool Open(int camId);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<FullCameraEdit> m_editor;
};

void tst_CamEditorPagesSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_CamEditorPagesSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_CamEditorPagesSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    WindowMgr::GetInstance();
}

void tst_CamEditorPagesSim::cleanup()
{
    delete m_editor;
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

bool tst_CamEditorPagesSim::Open(int camId)
{
    // As the camera list's Edit does.
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->InitUi();
    m_editor->SetCamId(camId);
    m_editor->SetCrvId(0);
    m_editor->Refresh();
    m_editor->resize(1000, 700);
    m_editor->show();
    if (refreshed.isEmpty() && !refreshed.wait(kWaitMs))
        return false;
    return true;
}

void tst_CamEditorPagesSim::videoPageFromTheRecord_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("videoType");
    QTest::addColumn<QStringList>("allocation");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QStringList>("resolutions");  // of the shown streams, in stream order
    QTest::addColumn<QStringList>("bitrateCtrls");
    QTest::newRow("three streams") << 5 << "H.264" << QStringList{"1", "2", "3"} << QList<int>{1, 2, 3}
                                   << QStringList{"1920x1080", "1280x720", "640x360"}
                                   << QStringList{StrTable::LoadStr(StrTable::camera_vbr),
                                                  StrTable::LoadStr(StrTable::camera_cbr),
                                                  StrTable::LoadStr(StrTable::camera_vbr)};
    QTest::newRow("six possible streams")
        << 108 << "H.265" << QStringList{"6", "4", "1"} << QList<int>{1, 4, 6}
        << QStringList{"800x450", "1920x1080", "3840x2160"}
        << QStringList{StrTable::LoadStr(StrTable::camera_vbr), StrTable::LoadStr(StrTable::camera_vbr),
                       StrTable::LoadStr(StrTable::camera_cbr)};
}

void tst_CamEditorPagesSim::videoPageFromTheRecord()
{
    QFETCH(int, camId);
    QFETCH(QString, videoType);
    QFETCH(QStringList, allocation);
    QFETCH(QList<int>, shown);
    QFETCH(QStringList, resolutions);
    QFETCH(QStringList, bitrateCtrls);
    QVERIFY(Open(camId));
    VideoEdit *page = m_editor->GetVideoEdit();
    QVERIFY(page->IsUIInited());
    const QHash<QString, QVariant> state = page->ExportState();
    QCOMPARE(state.value(QStringLiteral("videoType")).toString(), videoType);
    QCOMPARE(state.value(QStringLiteral("recStreamNo")).toString(), allocation[0]);
    QCOMPARE(state.value(QStringLiteral("liveStreamNo")).toString(), allocation[1]);
    QCOMPARE(state.value(QStringLiteral("mobileStreamNo")).toString(), allocation[2]);
    for (int i = 0; i < shown.size(); ++i) {
        const QVariantHash profile = Profile(state, shown[i]);
        QCOMPARE(profile.value(QStringLiteral("stmReso")).toString(), resolutions[i]);
        QCOMPARE(profile.value(QStringLiteral("stmBitCtrl")).toString(), bitrateCtrls[i]);
    }
    // The window shows the pages it fills; the video tab is reached from the device group.
    m_editor->GetDeviceTabWidget()->SetCurrentWidget(page);
    QTRY_VERIFY(page->isVisible());
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(page->GetStmProfile(n)->isVisibleTo(page), shown.contains(n));
    QVERIFY(!page->IsDirty());
    QVERIFY(!page->IsLocked());
}

void tst_CamEditorPagesSim::liveviewPageMenuOfTheCamera()
{
    QVERIFY(Open(108));
    LiveviewEdit *page = m_editor->GetLiveviewEdit();
    m_editor->GetLiveviewTabWidget()->SetCurrentWidget(page);
    page->InitUI();
    QStringList apps;
    for (LiveviewEventCheck *check : page->GetEventMenu()->GetEvents()) {
        if (check->GetId() == LIVEVIEW_EVENT_APPLICATION)
            apps << check->GetCompleteText();
    }
    // The built-in motion detection of an AXIS camera, the other application; index 21 has no
    // position in the event text and no entry.
    QCOMPARE(apps,
             (QStringList{StrTable::LoadStr(StrTable::event_detection_acap) + " VMD",
                          StrTable::LoadStr(StrTable::event_detection_advanced_event) + " - Loitering"}));
    QVERIFY(!page->IsDirty());
}

void tst_CamEditorPagesSim::disabledSpeakerMarked()
{
    QVERIFY(Open(5));
    DevAdvEdit *page = m_editor->GetDevAdvEdit();
    page->InitUI();
    auto *box = qobject_cast<BorvCheckBox *>(page->GetEditor(EDITOR_IDX_PAIRED_SPEAKER_ENABLE));
    auto *list = qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_PAIRED_SPEAKER));
    QWidget *icon = page->GetEditor(EDITOR_IDX_PAIRED_SPEAKER_STATUS);
    // The speaker commands fill the list from the source list: the camera's server's speakers
    // only (the host's "Hall speaker", not the recording server's "Yard speaker"), the paired one
    // selected; it is disabled (status 1), which the icon says while the box is checked.
    QTRY_COMPARE(list->count(), 1);
    QCOMPARE(list->itemText(0), QStringLiteral("Hall speaker"));
    QCOMPARE(list->currentData().toInt(), 41);
    QVERIFY(box->isChecked());
    QVERIFY(!icon->isHidden());
    QVERIFY(icon->toolTip().contains(StrTable::LoadStr(StrTable::camera_paired_speaker_disabled)));
    QVERIFY(!page->IsDirty());
    // The page's own interplay: unpaired, the list is off and the icon hidden.
    box->setChecked(false);
    QVERIFY(!list->isEnabled());
    QVERIFY(icon->isHidden());
}

QTEST_MAIN(tst_CamEditorPagesSim)
#include "tst_CamEditorPagesSim.moc"
