// A POS device's paired camera and display page against the simulator: the host's cameras listed
// by name, a camera's streams asked for and listed (the third stream only where the camera has
// one), the preview over the camera's snapshot; a device row loaded with its stream, with a camera
// that is gone ("Unknown", refused) and with pairing off; a stream reply for a camera no longer
// chosen dropped; the display options reaching the preview's overlay, whose sample text is plain.
#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "apps/transactions/Wizard/TransparentSlider.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvColorField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"

using TestSupport::kWaitMs;

namespace tst_TransGeneralPageSimFile {

// Gives the shown texts in row order, so a comparison with the result checks the order and the
// number of rows as well as the words.
QStringList Texts(const BorvComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
    }
    return texts;
}

}  // namespace tst_TransGeneralPageSimFile

using namespace tst_TransGeneralPageSimFile;

// One simulator and one sign-in serve the whole run: there is no init() between tests. Each test
// therefore builds its own page and leaves the server's state as it found it, or a later test
// would see the change.
class tst_TransGeneralPageSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void camerasStreamsAndSnapshot();
    void recordingServerCameras();
    void loadDeviceRow_data();
    void loadDeviceRow();
    void staleStreamReplyDropped();
    void displayOptionsReachThePreview();

private:
    SimServer m_sim;
};

// The order matters: the server has to be up before the sign-in talks to it, and the web API and
// the stores exist before the sign-in fills them. The tests read the camera box without waiting,
// so they count on the stores being loaded here.
void tst_TransGeneralPageSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
}

// The web API instance goes first, while the server it talks to is still running.
void tst_TransGeneralPageSim::cleanupTestCase()
{
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_TransGeneralPageSim::camerasStreamsAndSnapshot()
{
    TransWizardGeneralPage page;
    // Id 0 asks for the host's own cameras; recordingServerCameras() passes a server's id instead.
    page.InitPairedCamRelatedWidget(0);
    BorvComboBox *cameras = page.GetCameraCmb();
    QVERIFY(cameras->count() >= 3);
    // The expected order is a sorted copy of the same texts. QString's plain comparison goes by
    // character code, so capitals come before small letters: "Zoo" would stand before "apple".
    QStringList sorted = Texts(cameras);
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(Texts(cameras), sorted);
    QCOMPARE(cameras->currentIndex(), 0);
    QVERIFY(page.GetRefreshBtn()->isEnabled());
    // The camera list is there at once, but the streams come by a request. The first camera's are
    // asked for without anybody picking it.
    QTRY_VERIFY_WITH_TIMEOUT(page.GetStreamCmb()->count() > 0, kWaitMs);

    // "Lobby" has a third stream, "Parking Lot" two streams.
    cameras->setCurrentIndex(cameras->findData(1));
    QTRY_COMPARE_WITH_TIMEOUT(page.GetStreamCmb()->count(), 3, kWaitMs);
    // Each text is built from the stream record: the type gives the quality name, then resolution
    // and frame rate follow in brackets.
    QCOMPARE(Texts(page.GetStreamCmb()),
             QStringList({StrTable::LoadStr(StrTable::camera_profile_high_quality) + " (1920x1080, 25FPS)",
                          StrTable::LoadStr(StrTable::camera_profile_balanced) + " (1280x720, 25FPS)",
                          StrTable::LoadStr(StrTable::camera_profile_low_bandwidth) + " (640x360, 25FPS)"}));
    QCOMPARE(page.GetPairedStmId(), 0);
    cameras->setCurrentIndex(cameras->findData(2));
    // The box still holds three rows from camera 1, so waiting for two cannot succeed on the old
    // list.
    QTRY_COMPARE_WITH_TIMEOUT(page.GetStreamCmb()->count(), 2, kWaitMs);
    QCOMPARE(page.GetStreamCmb()->itemText(1), StrTable::LoadStr(StrTable::camera_profile_balanced) + " (640x360, 15FPS)");
    // The snapshot also arrives later. The pixmap is looked at only once the style has changed, as
    // before that there may be none.
    QTRY_COMPARE_WITH_TIMEOUT(page.GetPreviewStyle(), TransWizardGeneralPage::PREVIEW_SNAPSHOT, kWaitMs);
    QVERIFY(page.GetPreviewLabel()->pixmap() && !page.GetPreviewLabel()->pixmap()->isNull());
    QVERIFY(page.GetPreviewLabel()->width() <= page.GetPreview()->width());
    // A rect() starts at 0,0, so the overlay is placed in the label's own coordinates and covers
    // the picture exactly, not the wider preview area around it.
    QCOMPARE(page.GetOverlay()->geometry(), page.GetPreviewLabel()->rect());

    Json::Value object;
    page.FillParams(object);
    QVERIFY(object["pairedcam_enable"].asBool());
    QCOMPARE(object["pairedcam_id"].asInt(), 2);
    QCOMPARE(object["pairedcam_stream"].asInt(), 0);

    // Pairing off: nothing chosen, nothing to refresh, the placeholder; the keys say so.
    page.GetPairCheckBox()->setChecked(false);
    QCOMPARE(cameras->currentIndex(), -1);
    QCOMPARE(page.GetStreamCmb()->currentIndex(), -1);
    QVERIFY(!cameras->isEnabled());
    QVERIFY(!page.GetStreamCmb()->isEnabled());
    QVERIFY(!page.GetRefreshBtn()->isEnabled());
    QCOMPARE(page.GetPreviewStyle(), TransWizardGeneralPage::PREVIEW_PLACEHOLDER);
    QVERIFY(page.Validate());
    // The same object is filled again, still holding camera 2 and stream 0. The checks below prove
    // that the keys are overwritten and not just left out: the camera becomes 0 and the stream 1.
    page.FillParams(object);
    QVERIFY(!object["pairedcam_enable"].asBool());
    QCOMPARE(object["pairedcam_id"].asInt(), 0);
    QCOMPARE(object["pairedcam_stream"].asInt(), 1);
}

// A recording server's cameras, by their ids there; their streams asked of that server.
void tst_TransGeneralPageSim::recordingServerCameras()
{
    TransWizardGeneralPage page;
    page.InitPairedCamRelatedWidget(3);
    QCOMPARE(page.GetPairedCrvId(), 3);
    BorvComboBox *cameras = page.GetCameraCmb();
    // Without this check an empty list would let both loops pass with nothing tested.
    QVERIFY(cameras->count() > 0);
    for (int i = 0; i < cameras->count(); ++i) {
        // Ids from 1000 up tell the server's cameras from the host's, which have small ids such as
        // 1 and 2.
        QVERIFY(cameras->itemData(i).toInt() >= 1000);
    }
    for (int i = 0; i < qMin(2, cameras->count()); ++i) {
        cameras->setCurrentIndex(i);
        // In the simulator's data an even id means a third stream: camera 1000 is expected to list
        // 3 streams, camera 1001 only 2.
        const int third = cameras->itemData(i).toInt() % 2 == 0 ? 1 : 0;
        QTRY_COMPARE_WITH_TIMEOUT(page.GetStreamCmb()->count(), 2 + third, kWaitMs);
        QCOMPARE(page.GetStreamCmb()->currentIndex(), 0);
    }
}

// Qt Test runs loadDeviceRow() once for each row here. The cameraText column also picks the
// branch: empty expects a chosen camera, anything else expects no current row and that text on the
// box.
void tst_TransGeneralPageSim::loadDeviceRow_data()
{
    QTest::addColumn<bool>("paired");
    QTest::addColumn<int>("camera");
    QTest::addColumn<int>("stream");
    QTest::addColumn<QString>("cameraText");  // empty: the camera's name
    QTest::addColumn<bool>("valid");

    QTest::newRow("camera 1, balanced") << true << 1 << 1 << "" << true;
    QTest::newRow("camera 2, high quality") << true << 2 << 0 << "" << true;
    QTest::newRow("a camera that is gone") << true << 99 << 0 << StrTable::LoadStr(StrTable::vtry_common_status_unknown)
                                           << false;
    // The row still stores camera 1 and stream 1, both of which exist; with pairing off they must
    // not be selected, and the page is still valid.
    QTest::newRow("pairing off") << false << 1 << 1 << StrTable::LoadStr(StrTable::iomodule_pair_no_choice) << true;
}

void tst_TransGeneralPageSim::loadDeviceRow()
{
    QFETCH(bool, paired);
    QFETCH(int, camera);
    QFETCH(int, stream);
    QFETCH(QString, cameraText);
    QFETCH(bool, valid);

    const QString record =
        QStringLiteral(R"({"crv_id":0,"id":31,"name":"Till","pairedcam_enable":%1,"pairedcam_id":%2,)"
                       R"("pairedcam_stream":%3,"osd_position":1,"osd_fontsize":16,"osd_fontstyle":0,)"
                       R"("osd_textalign":2,"osd_fontcolor":"#FFFFFF","osd_bg_color":"#112233","osd_bg_trans":40})")
            .arg(paired ? "true" : "false")
            .arg(camera)
            .arg(stream);
    // The model owns the appended item. Being declared before the page, it is destroyed after it,
    // so the index stays good for the page's whole life.
    QStandardItemModel model;
    model.appendRow(TransListPage::CreateStandItem(TestSupport::ParseJson(record.toUtf8())));
    TransWizardGeneralPage page;
    page.InitItem(model.index(0, 0));
    if (cameraText.isEmpty()) {
        QCOMPARE(page.GetPairedCamIdOnRec(), camera);
        // The camera is known from the row at once, but the stored stream can be selected only
        // when the list has come. In the first row that is stream 1, so simply taking the first
        // entry would fail.
        QTRY_VERIFY_WITH_TIMEOUT(page.GetStreamCmb()->currentIndex() >= 0, kWaitMs);
        QCOMPARE(page.GetPairedStmId(), stream);
    } else {
        QCOMPARE(page.GetCameraCmb()->currentIndex(), -1);
        QCOMPARE(page.GetCameraCmb()->FaceText(), cameraText);
    }
    QCOMPARE(page.Validate(), valid);
    QCOMPARE(page.GetCameraCmb()->IsLegal(), valid);
    // The page is never shown. focusWidget() gives the child that last asked for focus inside it,
    // so this works without an active window.
    if (!valid) {
        // Refused, the camera box has the focus and the window's status line names it.
        QCOMPARE(page.focusWidget(), page.GetCameraCmb());
        QCOMPARE(BorvInvalidField::FirstField(&page), page.GetCameraCmb());
        QCOMPARE(BorvInvalidField::NameOf(page.GetCameraCmb()), StrTable::LoadStr(StrTable::vtry_common_common_camera));
    }
    // Loading is no edit, even where the stored camera could not be selected or the streams came
    // in later.
    QVERIFY(!page.IsDirty());

    const TransOsdMsgInfo info = page.GetOsdMsgInfo();
    QCOMPARE(info.position, 1);
    QCOMPARE(info.fontSize, 16);
    QCOMPARE(info.fontStyle, 0);
    QCOMPARE(info.textAlign, 2);
    QCOMPARE(info.fontColor, QStringLiteral("#FFFFFF"));
    QCOMPARE(info.bgColor, QStringLiteral("#112233"));
    QCOMPARE(info.bgTransparency, 40);
    QCOMPARE(page.GetOverlay()->GetOsdInfo().bgTransparency, 40);

    // Dirty is a comparison with the loaded values, not a flag that sticks: 40 to 70 is a change,
    // back to 40 is none.
    page.GetSlider()->SetValue(70);
    QVERIFY(page.IsDirty());
    page.GetSlider()->SetValue(40);
    QVERIFY(!page.IsDirty());
    page.GetFontColorField()->SelectColor(QStringLiteral("#FF0000"));
    QVERIFY(page.IsDirty());
    // The commit makes the current values the new basis, so the red font colour no longer counts
    // as a change.
    page.CommitChange();
    QVERIFY(!page.IsDirty());
}

// The user picks camera 2 while camera 1's stream list is on its way: camera 1's reply, coming
// last, is not camera 2's list.
void tst_TransGeneralPageSim::staleStreamReplyDropped()
{
    TransWizardGeneralPage page;
    page.InitPairedCamRelatedWidget(0);
    page.GetCameraCmb()->setCurrentIndex(page.GetCameraCmb()->findData(2));
    QTRY_COMPARE_WITH_TIMEOUT(page.GetStreamCmb()->count(), 2, kWaitMs);
    const Json::Value reply = TestSupport::ParseJson(
        R"({"cameras":[{"id":1,"blThirdStream":true,"stm_info":[{"type":0,"resolution":"1920x1080","fps":25},)"
        R"({"type":1,"resolution":"1280x720","fps":25},{"type":2,"resolution":"640x360","fps":25}]}]})");
    Json::Value params;
    params["cameraIds"] = "1";
    // The reply is handed in directly, which fixes the order without any timing. The cameraIds
    // parameter says whose reply it is; if it were taken, the box would show 3 streams instead of
    // 2.
    page.RequestStreamInfoDone(true, reply, params, QSharedPointer<Destructible>(new IdHolder(3)));
    QCOMPARE(page.GetStreamCmb()->count(), 2);

    // Camera 2's own reply without a third stream flag leaves its type-2 stream out; a stream
    // record of other types reads as its defaults.
    Json::Value own = TestSupport::ParseJson(
        R"({"cameras":[{"id":2,"stm_info":[{"type":1,"resolution":"640x360","fps":15},{"type":2},)"
        R"({"type":"0","resolution":7,"fps":"x"}]}]})");
    params["cameraIds"] = "2";
    page.RequestStreamInfoDone(true, own, params, QSharedPointer<Destructible>(new IdHolder(1)));
    // Three records leave two rows, in the reply's order and not sorted by type. The last one,
    // with a text for its type and fps and a number for its resolution, reads as type 0, 0x0 and 0
    // FPS.
    QCOMPARE(Texts(page.GetStreamCmb()),
             QStringList({StrTable::LoadStr(StrTable::camera_profile_balanced) + " (640x360, 15FPS)",
                          StrTable::LoadStr(StrTable::camera_profile_high_quality) + " (0x0, 0FPS)"}));
    // The id is the record's type, not the row: the balanced stream stands in row 0 but has id 1.
    QCOMPARE(page.GetPairedStmId(), 1);
}

void tst_TransGeneralPageSim::displayOptionsReachThePreview()
{
    TransWizardGeneralPage page;
    const TransOsdMsgInfo defaults = page.GetOsdMsgInfo();
    QCOMPARE(defaults, TransOsdMsgInfo());
    QCOMPARE(page.GetOverlay()->GetContentString(),
             QStringLiteral("Start\n2017/01/01\nPen $40\nBook $300\nTotal $340\nEnd"));
    QCOMPARE(page.GetPreviewStyle(), TransWizardGeneralPage::PREVIEW_PLACEHOLDER);
    QVERIFY(!page.GetOverlay()->IsKeepTimerActive());

    // Each control is changed and the overlay read straight after, with no commit between, so a
    // change has to reach the preview at once.
    page.GetPositionCmb()->SelectByData(1, -1);
    QCOMPARE(page.GetOverlay()->GetOsdInfo().position, 1);
    page.GetAlignCmb()->SelectByData(1, -1);
    QCOMPARE(page.GetOverlay()->GetOsdInfo().textAlign, 1);
    page.GetFontSizeCmb()->SelectByData(12, -1);
    QCOMPARE(page.GetOverlay()->GetOsdInfo().fontSize, 12);
    page.GetFontStyleCmb()->SelectByData(0, -1);
    QCOMPARE(page.GetOverlay()->GetOsdInfo().fontStyle, 0);
    page.GetBgColorField()->SelectColor(QStringLiteral("#FFFFFF"));
    QCOMPARE(page.GetOverlay()->GetOsdInfo().bgColor, QStringLiteral("#FFFFFF"));
    page.GetSlider()->SetValue(30);
    QCOMPARE(page.GetOverlay()->GetOsdInfo().bgTransparency, 30);
    Json::Value object;
    page.FillParams(object);
    QCOMPARE(object["osd_position"].asInt(), 1);
    QCOMPARE(object["osd_textalign"].asInt(), 1);
    QCOMPARE(object["osd_fontsize"].asInt(), 12);
    QCOMPARE(object["osd_fontstyle"].asInt(), 0);
    QCOMPARE(object["osd_bg_color"].asString(), std::string("#FFFFFF"));
    // Nothing in this test touches the font colour, so this is the default being written along
    // with the changed options.
    QCOMPARE(object["osd_fontcolor"].asString(), std::string("#00FF00"));
    QCOMPARE(object["osd_bg_trans"].asInt(), 30);
}

// Widgets need a QApplication, which this main function creates. The moc include has to follow
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_TransGeneralPageSim)

#include "tst_TransGeneralPageSim.moc"
