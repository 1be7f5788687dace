// The camera list's stream path window end to end against the simulator: the address areas and
// window heights by video format and multicast (an empty address keeps its area), the camera
// sent as text and as a number, the validity chosen from the camera's details whichever load
// comes last, the page left empty when the addresses fail, the details' error, OK without a
// change sending nothing, a saved validity read back, failed saves with and without the
// server's error object keeping the window and the choice, the unsaved-change question of
// Cancel and the header's close button, the copy confirmation, and the access tokens of the
// addresses never reaching the journal.

#include <QClipboard>
#include <QPointer>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListStreamPathWin.h"
#include "apps/camera/list/StreamPathPage.h"
#include "common/WebApiIdle.h"
#include "player/camera/CameraUtils.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;

namespace {

// Shown both for error code 117 and for replies that carry no error object at all, so several
// failure rows share it.
const char kFailed[] = "The operation failed.";
const char kLeave[] = "Changes are not saved. Are you sure you want to leave?";

// Reads the shown titles in the order findChildren gives, which the tests compare index by index.
// An empty list means the page has not been filled, and Loaded() relies on that.
QStringList Titles(const ShareLinkPageBase *page)
{
    QStringList out;
    for (BorvWrapLabel *title : page->GetLinkArea()->findChildren<BorvWrapLabel *>(QStringLiteral("ShareLinkTitle")))
        out << ShownRichText(title->text());
    return out;
}

// An area without an address still contributes its empty string, so index i here belongs to the
// same area as title i and copy button i.
QStringList Texts(const ShareLinkPageBase *page)
{
    QStringList out;
    for (BorvTextEdit *edit : page->GetLinkArea()->findChildren<BorvTextEdit *>())
        out << edit->toPlainText();
    return out;
}

}  // namespace

// Each test prepares the simulator, opens the window through Open(), waits for Loaded() and then
// looks at the widgets and at the requests the simulator logged. The simulator, the dialog and the
// list window live for the whole run; sign-in, model rows and the window under test are renewed
// for each test and each data row.
class tst_CamListStreamPathWinSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void addressAreas_data();
    void addressAreas();
    void validityFromDetailsWhicheverLoadsLast_data();
    void validityFromDetailsWhicheverLoadsLast();
    void addressFailureLeavesThePageEmpty_data();
    void addressFailureLeavesThePageEmpty();
    void detailsFailureStillFillsThePage();
    void cameraOfTheListOpensWhole();
    void okWithoutChangeSendsNothing();
    void savedValidityIsReadBack();
    void failedSaveKeepsTheWindow_data();
    void failedSaveKeepsTheWindow();
    void unsavedChangeQuestion_data();
    void unsavedChangeQuestion();
    void copyConfirmed();
    void tokensNeverInTheJournal();
    void screenshots();

private:
    // Returns the new window so that a caller can wrap the call in QVERIFY; the same pointer stays
    // in m_window for the rest of the test.
    CamListStreamPathWin *Open(int camId, const QString &format, bool multicast, const QString &name = QString());
    // Stays false for good when the addresses fail, so the failure tests wait for the message box
    // instead.
    bool Loaded() const;
    QList<Json::Value> Requests(const char *method);
    // Looks the box up anew on each call and gives null when none is shown, so a test sees a box
    // appear or go by calling it again.
    BorvMsgWidget *Box() const { return ShownMsgBox(); }
    bool SetTimeout(int camId, int timeout);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    BorvAppWindow *m_list = nullptr;  // the camera list the window is modal over
    // Owns the items whose indexes the windows are opened with. Rows are only appended during a
    // test, so a second Open() leaves the first row in place.
    QStandardItemModel m_model;
    // Turns null by itself when the window is destroyed; the tests take that as the sign that it
    // closed.
    QPointer<CamListStreamPathWin> m_window;
};

void tst_CamListStreamPathWinSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    m_dialog = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 28);
    m_dialog->show();
    m_list = new BorvAppWindow(static_cast<BORV_APP>(2), 0, m_dialog->GetScreen(0));
    m_list->resize(1000, 700);
    m_list->show();
    // The simulator must be running before any test signs in to it. A failure here ends the setup
    // and no test is run.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_CamListStreamPathWinSim::cleanupTestCase()
{
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    // The list was built on a screen of the dialog, so it is deleted while the dialog still
    // exists.
    delete m_list;
    delete m_dialog;
}

// Runs before each test function and each data row. Without the simulator's reset, a script, a
// saved validity or a logged request of one row would show up in the next, and checks such as
// exactly one GetStmUrlPath request would fail.
void tst_CamListStreamPathWinSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    // A manager; the server list is the administrator's.
    QVERIFY(SimSignIn::SignIn(m_sim, QStringLiteral("operator"), false));
    GlobalStore::GetGlobalInfo()->SetUserPriv(2);
}

void tst_CamListStreamPathWinSim::cleanup()
{
    // A window that closed itself has already nulled the pointer, and deleting null does nothing.
    // One left open by a failed check is removed here, before the model row it was opened from is
    // cleared.
    delete m_window;
    DropMsgBoxes();
    m_model.clear();
}

// Builds a list row with the four roles set here and opens the window on its index. It returns
// while the requests are still running, so callers wait for the load. The previous window must be
// closed or deleted first, because m_window is overwritten and cleanup() would no longer reach the
// old one.
CamListStreamPathWin *tst_CamListStreamPathWinSim::Open(int camId, const QString &format, bool multicast,
                                                      const QString &name)
{
    auto *item = new QStandardItem;
    item->setData(camId, CAM_ROLE_ID);
    // Without a name the camera gets one from its id, for example "Camera 2".
    item->setData(name.isEmpty() ? QStringLiteral("Camera %1").arg(camId) : name, CAM_ROLE_NAME);
    item->setData(format, CAM_ROLE_VIDEO_CODEC);
    item->setData(multicast, CAM_ROLE_MULTICAST);
    // The item has to be in the model before index() is called, since an item without a model
    // gives an invalid index. The model takes ownership of it here.
    m_model.appendRow(item);
    m_window = new CamListStreamPathWin(item->index());
    m_window->ShowAsModalWindow(m_list);
    return m_window;
}

bool tst_CamListStreamPathWinSim::Loaded() const
{
    // The mask alone is not enough: it is also lifted after a failed address load, with the page
    // still empty. Hence the check for at least one title.
    return m_window && !m_window->IsMasking() && !Titles(m_window->GetPage()).isEmpty();
}

// Picks the camera API's entries for one method out of the simulator's log, in log order. The list
// is empty when nothing was sent; callers that poll use value(0), which then gives a null value
// whose outcome reads as an empty string.
QList<Json::Value> tst_CamListStreamPathWinSim::Requests(const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.Camera" && entry["api_method"].asString() == method)
            out << entry;
    }
    return out;
}

// Stores the validity in the simulator directly, without the window. The number is the same one
// the duration box keeps as item data: 0 for "1 hour", 1 for "forever".
bool tst_CamListStreamPathWinSim::SetTimeout(int camId, int timeout)
{
    Json::Value body(Json::objectValue);
    body["id"] = camId;
    body["rtspPathTimeout"] = timeout;
    return m_sim.Control("POST", QStringLiteral("/__sim/camera_info/set"), body)["success"].asBool();
}

void tst_CamListStreamPathWinSim::cameraOfTheListOpensWhole()
{
    // Camera 9 ("Front Intercom") as the camera list app serves it: its video format is the one
    // the list names, and its details load like any other camera's.
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camlist/state"));
    Json::Value intercom;
    for (const Json::Value &camera : state["data"]["cameras"]) {
        if (camera["id"].asInt() == 9)
            intercom = camera;
    }
    // The value is still null if the loop found no camera 9, so this stops the test before its
    // fields are read.
    QVERIFY(intercom.isObject());
    const QString format = VdoType2Str(intercom["type"].asInt());
    QCOMPARE(format, QStringLiteral("H.264"));
    QVERIFY(Open(9, format, intercom["enableMulticast"].asBool(),
                 QString::fromStdString(intercom["name"].asString())));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    QCOMPARE(Titles(m_window->GetPage()), (QStringList{"* RTSP", "* RTSP-over-HTTP"}));
    // The box is tested again inside the message argument because the macro may evaluate it even
    // when the check passes, and there is no label to read then.
    QVERIFY2(!Box(), Box() ? qPrintable(Box()->GetMsgLabel()->text()) : "");
}

// The height follows the number of areas, 140 plus 160 for each: one area gives 300, two give 460
// and three give 620.
void tst_CamListStreamPathWinSim::addressAreas_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("multicast");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("addresses");  // the address before its token; "" for an empty one
    QTest::addColumn<int>("height");
    const QString rtsp = QStringLiteral("rtsp://127.0.0.1:554/Sms=%1.unicast?token=");
    const QString overHttp = QStringLiteral("rtsp://127.0.0.1:5000/Sms=%1.unicast.http?token=");
    const QStringList two{"* RTSP", "* RTSP-over-HTTP"};
    // The two formats served over HTTP get a single area. The next row turns multicast on and
    // still expects one area and a height of 300.
    QTest::newRow("MJPEG: HTTP") << 3 << "MJPEG" << false << QStringList{"* HTTP"}
                                 << QStringList{"http://127.0.0.1:5000/stream/mjpeg?camera=3&token="} << 300;
    QTest::newRow("MXPEG: HTTP, multicast or not") << 3 << "MXPEG" << true << QStringList{"* HTTP"}
                                                   << QStringList{"http://127.0.0.1:5000/stream/mxpeg?camera=3&token="}
                                                   << 300;
    // Camera 3 has no RTSP-over-HTTP address: its area stays, empty.
    QTest::newRow("mjpeg in lower case: RTSP") << 3 << "mjpeg" << false << two << QStringList{rtsp.arg(3), ""} << 460;
    // Only here does the multicast flag add an area, the third one. Its address has the group
    // before the token, so the expected prefix runs through both.
    QTest::newRow("H.265 with multicast")
        << 2 << "H.265" << true << QStringList{"* RTSP", "* RTSP-over-HTTP", "* Multicast"}
        << QStringList{rtsp.arg(2), overHttp.arg(2), "rtsp://127.0.0.1:554/Sms=2.multicast?group=239.1.1.1&token="}
        << 620;
    QTest::newRow("H.264 without multicast") << 1 << "H.264" << false << two
                                             << QStringList{rtsp.arg(1), overHttp.arg(1)} << 460;
}

void tst_CamListStreamPathWinSim::addressAreas()
{
    QFETCH(int, camId);
    QFETCH(QString, format);
    QFETCH(bool, multicast);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, addresses);
    QFETCH(int, height);
    QVERIFY(Open(camId, format, multicast, QStringLiteral("Gate")));
    // Checked before any reply has been handled: the size comes from the format and the multicast
    // flag, not from the addresses that arrive later.
    QCOMPARE(m_window->size(), QSize(700, height));
    QCOMPARE(m_window->GetHeader()->GetTitle(), QStringLiteral("Stream Path - Gate"));
    QVERIFY(m_window->IsMasking());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(Titles(m_window->GetPage()), titles);
    const QStringList texts = Texts(m_window->GetPage());
    QCOMPARE(texts.size(), addresses.size());
    for (int i = 0; i < texts.size(); ++i) {
        // An empty prefix would match the start of any text, so an area without an address is
        // compared for equality instead.
        if (addresses.at(i).isEmpty()) {
            QCOMPARE(texts.at(i), QString());
            continue;
        }
        QVERIFY2(texts.at(i).startsWith(addresses.at(i)), qPrintable(texts.at(i)));
        // The exact length shows that nothing follows the token. For camera 3 as MJPEG the prefix
        // has 50 characters, so the whole address has 82.
        QCOMPARE(texts.at(i).size(), addresses.at(i).size() + 32);  // the token
    }
    // One copy button for each area, including the area whose address is empty.
    QCOMPARE(m_window->GetPage()->GetLinkArea()->findChildren<BorvIconButton *>(QStringLiteral("BtnCpyXs")).size(),
             addresses.size());
    QVERIFY(m_window->GetPage()->GetLinkArea()->findChildren<BorvIconButton *>(QStringLiteral("BtnPlyMn")).isEmpty());
    QVERIFY(!m_window->GetBottomBar()->GetStatusWidget()->isVisible());
    QVERIFY(!Box());
    const QList<Json::Value> requests = Requests("GetStmUrlPath");
    QCOMPARE(requests.size(), 1);
    // The address request carries the camera id as text, "3" and not 3, while the save request
    // sends it as a number.
    QVERIFY(requests.first()["params"]["cameraIds"].isString());
    QCOMPARE(requests.first()["params"]["cameraIds"].asString(), std::to_string(camId));
}

void tst_CamListStreamPathWinSim::validityFromDetailsWhicheverLoadsLast_data()
{
    QTest::addColumn<QString>("lastMethod");
    QTest::addColumn<QString>("firstMethod");
    QTest::newRow("addresses last") << "GetStmUrlPath" << "GetInfo";
    QTest::newRow("details last") << "GetInfo" << "GetStmUrlPath";
}

// Delays one of the two replies so that the other surely arrives first, then checks that the
// window waits for both and ends in the same state in either order.
void tst_CamListStreamPathWinSim::validityFromDetailsWhicheverLoadsLast()
{
    QFETCH(QString, lastMethod);
    QFETCH(QString, firstMethod);
    // The stored validity must differ from the box's first entry, or a box that was never set from
    // the details would pass as well.
    QVERIFY(SetTimeout(1, 1));
    Json::Value script(Json::objectValue);
    script["match"]["api"] = "BORV.Vantory.Camera";
    script["match"]["method"] = lastMethod.toStdString();
    // Long enough for the other reply to be answered and handled, and for the checks on the still
    // masked window to run, before this one comes.
    script["delay_ms"] = 1500;
    QVERIFY(m_sim.Script(script));
    QVERIFY(Open(1, QStringLiteral("H.264"), false));
    // The first reply alone fills nothing.
    QTRY_VERIFY_WITH_TIMEOUT(Requests(firstMethod.toLatin1().constData()).value(0)["outcome"].asString() == "answered",
                             kWaitMs);
    // The simulator logs "answered" on its side; this gives the window a chance to handle the
    // waiting events before it is checked for still being masked.
    QCoreApplication::processEvents();
    QVERIFY(m_window->IsMasking());
    QVERIFY(Titles(m_window->GetPage()).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    BorvComboBox *box = m_window->GetDurationBox();
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("1 hour"));
    QCOMPARE(box->itemData(0).toInt(), 0);
    QCOMPARE(box->itemText(1), QStringLiteral("forever"));
    QCOMPARE(box->itemData(1).toInt(), 1);
    QCOMPARE(box->currentIndex(), 1);
    // Setting the box from the details must not count as a change by the user, otherwise Cancel
    // would ask its question on an untouched window.
    QVERIFY(!box->IsDirty());
}

// Besides an error reply, a successful one without a non-empty pathInfos array counts as a failure
// too, and gives the same message.
void tst_CamListStreamPathWinSim::addressFailureLeavesThePageEmpty_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("failed") << R"({"success": false, "error": {"code": 117}})";
    QTest::newRow("no pathInfos") << R"({"success": true, "data": {}})";
    QTest::newRow("empty pathInfos") << R"({"success": true, "data": {"pathInfos": []}})";
    QTest::newRow("pathInfos an object") << R"({"success": true, "data": {"pathInfos": {"unicastPath": "rtsp://x"}}})";
}

void tst_CamListStreamPathWinSim::addressFailureLeavesThePageEmpty()
{
    QFETCH(QString, reply);
    QVERIFY(SetTimeout(1, 1));
    Json::Value script(Json::objectValue);
    script["match"]["api"] = "BORV.Vantory.Camera";
    script["match"]["method"] = "GetStmUrlPath";
    script["reply"] = TestSupport::ParseJsonOk(reply);
    QVERIFY(m_sim.Script(script));
    QVERIFY(Open(1, QStringLiteral("H.264"), false));
    QTRY_VERIFY_WITH_TIMEOUT(Box(), kWaitMs);
    QCOMPARE(ShownRichText(Box()->GetMsgLabel()->text()), QString::fromLatin1(kFailed));
    // The message box may come before the details are answered. Waiting for them makes sure that a
    // late reply neither fills the page nor moves the duration box.
    QTRY_VERIFY_WITH_TIMEOUT(Requests("GetInfo").value(0)["outcome"].asString() == "answered", kWaitMs);
    QVERIFY(WebApiIdle::Wait());  // its callback has run
    QVERIFY(!m_window->IsMasking());
    QVERIFY(Titles(m_window->GetPage()).isEmpty());
    // Never set from the details (which say "forever").
    QCOMPARE(m_window->GetDurationBox()->currentIndex(), 0);
}

// The two loads fail differently: without addresses the page stays empty, but without details it
// is still filled and only the validity stays on its first entry.
void tst_CamListStreamPathWinSim::detailsFailureStillFillsThePage()
{
    Json::Value body(Json::objectValue);
    body["variant"] = "fail";
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), body)["success"].asBool());
    QVERIFY(Open(1, QStringLiteral("H.264"), false));
    QTRY_VERIFY_WITH_TIMEOUT(Box(), kWaitMs);
    // Only the presence of a text is checked, since its wording comes from the simulator's failure
    // variant.
    QVERIFY(!ShownRichText(Box()->GetMsgLabel()->text()).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    QCOMPARE(Titles(m_window->GetPage()).size(), 2);
    QCOMPARE(m_window->GetDurationBox()->currentIndex(), 0);
}

// Proves that a request was not sent without waiting a fixed time: a second window makes a full
// load, and the log is read after it.
void tst_CamListStreamPathWinSim::okWithoutChangeSendsNothing()
{
    QVERIFY(Open(2, QStringLiteral("H.265"), true));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    m_window->GetButton(BOTTOM_BTN_OK)->click();
    // With nothing to save, OK closes the window by itself, and the pointer turns null.
    QTRY_VERIFY(m_window.isNull());
    // A later request has made the round trip: a save would have gone before it.
    QVERIFY(Open(2, QStringLiteral("H.265"), true));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    QVERIFY(Requests("Save").isEmpty());
    m_window->GetButton(BOTTOM_BTN_CANCEL)->click();  // unchanged: no question
    QTRY_VERIFY(m_window.isNull());
    QVERIFY(!Box());
}

void tst_CamListStreamPathWinSim::savedValidityIsReadBack()
{
    QVERIFY(Open(2, QStringLiteral("H.265"), true));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    const QString before = Texts(m_window->GetPage()).first();
    m_window->GetDurationBox()->setCurrentIndex(1);
    m_window->GetButton(BOTTOM_BTN_OK)->click();
    // Read straight after the click, so the mask and the status text must be set before the reply
    // can arrive.
    QVERIFY(m_window->IsMasking());
    QCOMPARE(m_window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), QStringLiteral("Saving..."));
    // The window closes only once the save has succeeded; a failed one leaves it open, as
    // failedSaveKeepsTheWindow() shows.
    QTRY_VERIFY_WITH_TIMEOUT(m_window.isNull(), kWaitMs);
    const QList<Json::Value> saves = Requests("Save");
    QCOMPARE(saves.size(), 1);
    const Json::Value params = saves.first()["params"];
    QVERIFY(params["id"].isInt());
    QCOMPARE(params["id"].asInt(), 2);
    QVERIFY(params["rtspPathTimeout"].isInt());
    QCOMPARE(params["rtspPathTimeout"].asInt(), 1);
    QVERIFY(!Box());
    // A new window has to load the validity from the server again, so index 1 below cannot be left
    // over from the box changed above.
    QVERIFY(Open(2, QStringLiteral("H.265"), true));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    QCOMPARE(m_window->GetDurationBox()->currentIndex(), 1);
    QVERIFY(Texts(m_window->GetPage()).first() != before);  // a new token for the new validity
}

// With status 200 the reply column is sent as JSON. With any other status the reply column is
// unused and a plain text body is sent.
void tst_CamListStreamPathWinSim::failedSaveKeepsTheWindow_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("error object") << R"({"success": false, "error": {"code": 105}})" << 200
                                  << "Sorry, this user account has not been assigned proper privileges to perform this action.";
    QTest::newRow("no error object") << R"({"success": false})" << 200 << kFailed;
    // A data object next to success false is no error object, so the general message is expected
    // here too.
    QTest::newRow("data without error") << R"({"success": false, "data": {"id": 2}})" << 200 << kFailed;
    QTest::newRow("server error") << "" << 500 << kFailed;
}

void tst_CamListStreamPathWinSim::failedSaveKeepsTheWindow()
{
    QFETCH(QString, reply);
    QFETCH(int, status);
    QFETCH(QString, message);
    QVERIFY(Open(2, QStringLiteral("H.265"), true));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    Json::Value script(Json::objectValue);
    script["match"]["api"] = "BORV.Vantory.Camera";
    script["match"]["method"] = "Save";
    // The server error row has an empty reply, which is not JSON, so this branch must not parse
    // it.
    if (status != 200) {
        script["status"] = status;
        script["body"] = "Internal Server Error";
    } else {
        script["reply"] = TestSupport::ParseJsonOk(reply);
    }
    QVERIFY(m_sim.Script(script));
    m_window->GetDurationBox()->setCurrentIndex(1);
    m_window->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(Box(), kWaitMs);
    QCOMPARE(ShownRichText(Box()->GetMsgLabel()->text()), message);
    QVERIFY(m_window);
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->IsMasking());
    // The choice survives the failure and still counts as unsaved, so the user does not have to
    // make it again.
    QCOMPARE(m_window->GetDurationBox()->currentIndex(), 1);
    QVERIFY(m_window->GetDurationBox()->IsDirty());
    BorvStatusWidget *bar = m_window->GetBottomBar()->GetStatusWidget();
    // The bar may be hidden or may show some other text; it just must not claim success after a
    // failed save.
    QVERIFY(!bar->isVisible() || bar->GetTextLabel()->GetCompleteText() != QLatin1String("Setting applied."));
}

void tst_CamListStreamPathWinSim::unsavedChangeQuestion_data()
{
    QTest::addColumn<bool>("headerClose");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Cancel, Yes") << false << true;
    QTest::newRow("Cancel, No") << false << false;
    QTest::newRow("header, Yes") << true << true;
    QTest::newRow("header, No") << true << false;
}

// Both ways of leaving must ask the same question after a change. Yes closes the window and drops
// the change, No returns to it with the change kept, and neither sends a save.
void tst_CamListStreamPathWinSim::unsavedChangeQuestion()
{
    QFETCH(bool, headerClose);
    QFETCH(bool, yes);
    QVERIFY(Open(1, QStringLiteral("H.264"), false));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    m_window->GetDurationBox()->setCurrentIndex(1);
    if (headerClose)
        emit m_window->SigCloseClicked();
    else
        m_window->GetButton(BOTTOM_BTN_CANCEL)->click();
    QTRY_VERIFY(Box());
    QCOMPARE(ShownRichText(Box()->GetMsgLabel()->text()), QString::fromLatin1(kLeave));
    QVERIFY(m_window->isVisible());
    // The question must be up before this line, because Box() is used without a check for null;
    // the wait above ensures that.
    Box()->GetButton(yes ? MSG_BTN_YES : MSG_BTN_NO)->click();
    if (yes) {
        QTRY_VERIFY(m_window.isNull());
    } else {
        QTRY_VERIFY(!Box());
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->GetDurationBox()->currentIndex(), 1);
    }
    QVERIFY(Requests("Save").isEmpty());
}

void tst_CamListStreamPathWinSim::copyConfirmed()
{
    QVERIFY(Open(1, QStringLiteral("H.264"), false));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    const QList<BorvIconButton *> copy =
        m_window->GetPage()->GetLinkArea()->findChildren<BorvIconButton *>(QStringLiteral("BtnCpyXs"));
    QCOMPARE(copy.size(), 2);
    // The second button is used so that a button copying the first area's address would be
    // noticed. At(1) is the RTSP-over-HTTP area, and camera 1 has an address there.
    copy.at(1)->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), Texts(m_window->GetPage()).at(1));
    BorvStatusWidget *status = m_window->GetBottomBar()->GetStatusWidget();
    QCOMPARE(status->GetTextLabel()->GetCompleteText(), QStringLiteral("Copied to clipboard."));
    QCOMPARE(status->GetStyle(), QStringLiteral("Success"));
    // The message is to go after 5000 ms. The timer's interval is read so that the test need not
    // wait for it.
    QCOMPARE(status->GetClearTimer()->interval(), 5000);
}

// Goes through loading, copying, saving and a failed load while the journal is captured, then
// searches the captured lines for each token.
void tst_CamListStreamPathWinSim::tokensNeverInTheJournal()
{
    // Must exist before the window is opened, so that the lines of the first load are captured as
    // well.
    JournalCapture journal;
    QVERIFY(Open(2, QStringLiteral("H.265"), true));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    m_window->GetPage()->GetLinkArea()->findChildren<BorvIconButton *>(QStringLiteral("BtnCpyXs")).first()->click();
    m_window->GetDurationBox()->setCurrentIndex(1);
    // Taken before OK, because the window and its text fields are gone after a successful save.
    const QStringList texts = Texts(m_window->GetPage());
    m_window->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_window.isNull(), kWaitMs);
    // And a failed load, which the window reports in the journal.
    Json::Value script(Json::objectValue);
    script["match"]["api"] = "BORV.Vantory.Camera";
    script["match"]["method"] = "GetStmUrlPath";
    // The reply fails but still carries an address, so a window that wrote the whole reply to its
    // journal would reveal this token.
    script["reply"] = TestSupport::ParseJsonOk(R"({"success": false, "error": {"code": 117}, "data": {"pathInfos": [
        {"unicastPath": "rtsp://127.0.0.1/Sms=2.unicast?token=failed0123456789abcdef"}]}})");
    QVERIFY(m_sim.Script(script));
    QVERIFY(Open(2, QStringLiteral("H.265"), true));
    QTRY_VERIFY_WITH_TIMEOUT(Box(), kWaitMs);
    // Shows that the capture does receive the window's lines; with an empty capture the searches
    // for the tokens below would pass without proving anything.
    QVERIFY(journal.Contains(QStringLiteral("No stream path of camera [2]")));
    QCOMPARE(texts.size(), 3);
    for (const QString &text : texts) {
        // Skips the six characters of "token=" and takes the rest. The length check that follows
        // makes sure a real token of 32 characters is searched for, since an empty or cut one
        // would make the search meaningless.
        const QString token = text.mid(text.indexOf(QLatin1String("token=")) + 6);
        QCOMPARE(token.size(), 32);
        QVERIFY2(!journal.Contains(token), qPrintable(journal.Lines().filter(token).join(QLatin1Char('\n'))));
    }
    QVERIFY(!journal.Contains(QStringLiteral("failed0123456789abcdef")));
}

// Makes pictures only on request: without the folder variable the test is skipped, and a picture
// that cannot be written fails it.
void tst_CamListStreamPathWinSim::screenshots()
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("VANTORY_SCREENSHOT_DIR is not set");
    // Used only in the file names, so that runs at different scales do not overwrite each other.
    // Without the variable the first picture is stream-path-x1.png.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QVERIFY(Open(2, QStringLiteral("H.265"), true, QStringLiteral("Parking Lot")));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    m_window->GetPage()->GetLinkArea()->findChildren<BorvIconButton *>(QStringLiteral("BtnCpyXs")).first()->click();
    QTest::qWait(100);
    QVERIFY(m_window->grab().save(folder + QStringLiteral("/stream-path-x%1.png").arg(scale)));
    // This window is still open, so it is deleted before Open() replaces the pointer.
    delete m_window;
    QVERIFY(Open(3, QStringLiteral("MJPEG"), false, QStringLiteral("Loading Dock")));
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(), kWaitMs);
    m_window->GetDurationBox()->setCurrentIndex(1);
    // The changed validity makes Cancel ask its question, which puts the message box into the
    // second picture.
    m_window->GetButton(BOTTOM_BTN_CANCEL)->click();
    QTRY_VERIFY(Box());
    QTest::qWait(100);
    // Grabs the dialog and not the window, so that the box over the window is in the picture; the
    // area is the dialog's top left 800 by 500.
    QVERIFY(m_dialog->grab(QRect(0, 0, 800, 500)).save(folder + QStringLiteral("/stream-path-mjpeg-x%1.png").arg(scale)));
}

// Provides main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_CamListStreamPathWinSim)
#include "tst_CamListStreamPathWinSim.moc"
