// The alert panel over the simulator's alerts and sources: the roles of a row per device type,
// the merge of a reloaded list (kept, rebuilt, inserted, dropped rows), the highlight once per
// alert and server, the reload pacing on an injected clock, row limits and loading more, the
// selection kept across a layout change, the context menu per selection and privilege, the
// width, the cards' geometry, tooltips and preview, play and download refusals, and end to end:
// a layout's alerts loaded, a raised alert merged by an urgent update, lock, unlock, deletion in
// both forms and a host whose servers repeat ids.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/alert/AlertController.h"
#include "apps/alert/AlertPanel.h"
#include "apps/alert/AlertThumbnailDelegate.h"
#include "core/VTRYJson.h"
#include "player/preview/PreviewPlayerParam.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// The outcome of the parse is not looked at, so a typo in a fixture shows up only later, in the
// comparison that uses the value.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// The picture is encoded as JPEG into memory and returned as bare base64 text without a data
// prefix, which is the form the tests put into snapshot_medium.
std::string Jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toBase64().toStdString();
}

// Builds the smallest record that the tests need; they override single fields afterwards. A row's
// key is made of server, device type and id, so Rec(0, 9, 900) becomes 0_1_9 and Rec(0, 6, 600,
// 16) becomes 0_16_6. The camera stays 1 whatever the server or device type.
Json::Value Rec(int crvId, int id, int start, int devType = 1)
{
    Json::Value rec(Json::objectValue);
    rec["crvId"] = crvId;
    rec["id"] = id;
    rec["devType"] = devType;
    rec["cameraId"] = 1;
    rec["camera_name"] = "Lobby";
    rec["startTime"] = start;
    rec["stopTime"] = start + 30;
    // Each position of this string stands for one event type. The first one is motion, and
    // rowRoles shows "0100" giving audio detection.
    rec["event_type"] = "1000";
    rec["recording"] = false;
    rec["archived"] = false;
    return rec;
}

// Wraps each value in a Record of its own and keeps the order. The tests pass the newest alert
// first, and the rows are expected in just that order.
RecordPtrList Records(const QList<Json::Value> &recs)
{
    RecordPtrList list;
    for (const Json::Value &rec : recs) {
        QSharedPointer<Record> r(new Record);
        r->data = rec;
        list << r;
    }
    return list;
}

// Joins the keys in row order, so a single comparison proves which rows exist and also where they
// stand.
QString Keys(const QStandardItemModel *model)
{
    QStringList keys;
    for (int r = 0; r < model->rowCount(); ++r) {
        keys << AlertPanel::GetAlertEventId(model->index(r, 0));
    }
    return keys.join(QLatin1Char(' '));
}

}  // namespace

// The tests share one simulator and one main dialog but build a fresh panel each. Qt Test runs the
// slots in the order of their declaration, so endToEnd, which raises, locks and deletes alerts on
// the server, comes last and cannot disturb the others.
class TestAlertPanelSim : public QObject
{
    Q_OBJECT
private:
    SimServer m_sim;
    FakeMainDialog *m_main = nullptr;
    // The panel of the running test, replaced by NewPanel(). RowOf() and Select() work on it, so
    // they need a NewPanel() call before them.
    AlertPanel *m_panel = nullptr;

    // Deletes the panel of the test before, or nothing on the first call, so pointers to an
    // earlier panel's controller, model or timers are dead afterwards. The width of 200 is the
    // base that expandDoublesTheWidth measures against.
    AlertPanel *NewPanel()
    {
        delete m_panel;
        m_panel = new AlertPanel(m_main);
        m_panel->resize(200, 700);
        m_panel->show();
        return m_panel;
    }
    Json::Value Layout(int id)
    {
        Json::Value layout(Json::objectValue);
        const Json::Value setup = m_sim.Control("GET", QStringLiteral("/__sim/alerts"));
        Q_UNUSED(setup);
        // Only 61 and 62 have channels. Layout 62 adds camera 7 of server 3 and the host's camera
        // 2; 61 leaves camera 7 out, and endToEnd relies on that when it expects no row for alert
        // 3_1_102.
        static const QMap<int, QString> channels{
            {61, R"([{"itemType":0,"idOnHost":1,"crvId":0,"enableInstPlay":true},
                     {"itemType":0,"idOnHost":4,"crvId":3,"enableInstPlay":true},
                     {"itemType":5,"itemId":31,"idOnHost":1,"crvId":0,"camName":"Lobby","enableInstPlay":true},
                     {"itemType":7,"itemId":71,"crvId":0},{"itemType":1,"id":9}])"},
            {62, R"([{"itemType":0,"idOnHost":1,"crvId":0,"enableInstPlay":true},
                     {"itemType":0,"idOnHost":4,"crvId":3,"enableInstPlay":true},
                     {"itemType":0,"idOnHost":7,"crvId":3,"enableInstPlay":true},
                     {"itemType":0,"idOnHost":2,"crvId":0,"enableInstPlay":true}])"}};
        layout["Channels"] = Parse(channels.value(id));
        return layout;
    }
    // Posts to a simulator path built from the name: Control("raise", ...) goes to
    // /__sim/alerts/raise. A reply without "success" counts as false, so callers wrap the call in
    // QVERIFY to stop at a fixture that was not set up.
    bool Control(const char *name, const QString &body)
    {
        return JsonIn(
            m_sim.Control("POST", QStringLiteral("/__sim/alerts/%1").arg(QLatin1String(name)), Parse(body)),
            "success", false);
    }
    // Each character is one privilege and a 1 takes it away, so ten zeros allow everything.
    // Counted from 0, the tests use position 2 for play, 3 for download, 4 for lock and 5 for
    // delete.
    static void SetOperations(const char *flags)
    {
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString::fromLatin1(flags));
    }
    // Searches by key because rows move whenever a list is merged. A missing key gives an invalid
    // index, whose data() is an empty QVariant and reads as false, so use isValid() where the
    // presence of the row is the point.
    QModelIndex RowOf(const QString &key) const
    {
        QStandardItemModel *model = m_panel->GetModel();
        for (int r = 0; r < model->rowCount(); ++r) {
            if (AlertPanel::GetAlertEventId(model->index(r, 0)) == key) {
                return model->index(r, 0);
            }
        }
        return QModelIndex();
    }
    void Select(const QStringList &keys)
    {
        QItemSelectionModel *selection = m_panel->GetView()->selectionModel();
        selection->clearSelection();
        for (const QString &key : keys) {
            // The plain Select flag adds to what is selected already, which is why the selection
            // is cleared before the loop.
            selection->select(RowOf(key), QItemSelectionModel::Select);
        }
        if (!keys.isEmpty()) {
            // NoUpdate moves the current index without touching the selection just made. The last
            // key becomes the current row, and selectionKeptAcrossLayoutChange checks that this
            // row is restored too.
            selection->setCurrentIndex(RowOf(keys.last()), QItemSelectionModel::NoUpdate);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 28);
        m_main->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        // The alert fixture is set up on a freshly reset simulator and before the sign-in, so the
        // session starts with the alerts in place.
        QVERIFY(m_sim.Reset());
        QVERIFY(Control("setup", "{}"));
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);
        TimeInfo *time = GlobalStore::GetTimeInfo();
        // The offset is given in minutes: 480 / 60 = 8 hours, which agrees with the GMT+08:00 of
        // the label.
        time->ParseTzOffsetMap({QVariantList{"Taipei", 480, "(GMT+08:00) Taipei"}});
        time->ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    }

    // Tears down from the users to what they use: the panel goes before the main dialog it was
    // built on and before the web API manager, and the simulator stops only after the manager is
    // gone.
    void cleanupTestCase()
    {
        delete m_panel;
        m_panel = nullptr;
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }

    // Qt Test calls this before each test function and before each data row. It gives back all
    // privileges and removes message boxes, so a box found by ShownMsgBox() belongs to the running
    // test.
    void init()
    {
        SetOperations("0000000000");
        DropMsgBoxes();
    }

    // The expected text lists the roles in the order given below, separated by blanks. For the
    // first row, role 257 is 1 (the device type), 258 is 0 (the server), 270 is "Parking Lot", 279
    // is 3 (the event size of 2.5 rounded), 288 is 1 (a picture is there) and 318 is "-" (not
    // set). An empty text leaves two blanks in a row.
    void rowRoles_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("roles");
        const QString jpeg = QString::fromStdString(Jpeg(320, 180));
        // roles: 257 258 259 260 261 262 263 270 279 288 298 318
        QTest::newRow("a camera of the host")
            << QStringLiteral(R"({"id":5,"devType":1,"crvId":0,"cameraId":2,"camera_name":"Parking Lot",)"
                              R"("eventSize":2.5,"event_type":"1000","snapshot_medium":"%1"})")
                   .arg(jpeg)
            << "1 0 2 2 0 2 2 Parking Lot 3 1 Motion Detection -";
        // Camera 1001 of server 3 is camera 4 on the host: roles 259 and 262 give 4, while 260 and
        // 263 keep 1001. The size 2.49 rounds down to 2, just under the 2.5 of the row above that
        // rounds up to 3.
        QTest::newRow("a camera of a recording server")
            << QStringLiteral(R"({"id":5,"devType":1,"crvId":3,"cameraId":1001,"camera_name":"Camera 4",)"
                              R"("eventSize":2.49,"event_type":"0100","snapshot_medium":"%1"})")
                   .arg(jpeg)
            << "1 3 4 1001 3 4 1001 Camera 4 2 1 Audio Detection -";
        // Roles 261 to 263 and the name come from the paired camera, so role 270 reads "Lobby" and
        // not "Lobby IO". Without a snapshot role 288 is 0, and without an event size role 279 is
        // 0.
        QTest::newRow("an I/O module without snapshot, its camera paired")
            << R"({"id":6,"devType":16,"crvId":0,"cameraId":21,"camera_name":"Lobby IO","pairedCamId":1,)"
               R"("pairedCamCrvId":0,"pairedCamIdOnRec":1,"event_type":"000000000000000100"})"
            << "16 0 21 21 0 1 1 Lobby 0 0 External Digital Input -";
        // The paired camera's id is the text "7" here, not a number, and the roles of the paired
        // camera are expected as zeros with an empty name. Role 288 is 0 as well, although the
        // record carries a picture.
        QTest::newRow("a point-of-sale device of a recording server")
            << QStringLiteral(
                   R"({"id":7,"devType":256,"crvId":3,"cameraId":32,"camera_name":"Till 2",)"
                   R"("pairedCamId":"7","snapshot_medium":"%1","event_type":"0000000000000000001"})")
                   .arg(jpeg)
            << "256 3 32 2 0 0 0  0 0 New transaction received -";
        // Only this kind of row sets role 318, to the task's id 71. The record names its paired
        // camera by pairedCamId alone, so role 262 is 1, role 263 stays 0 and the name "Lobby" has
        // to be found through that id.
        QTest::newRow("an analytics task")
            << QStringLiteral(R"({"id":8,"devType":1024,"crvId":0,"cameraId":71,"camera_name":"Door count",)"
                              R"("pairedCamId":1,"sub_type":8,"snapshot_medium":"%1",)"
                              R"("event_type":"000000000000000000001"})")
                   .arg(jpeg)
            << "1024 0 71 71 0 1 0 Lobby 0 1 People Counting 71";
        // Neither a name nor an event type is given, so roles 270 and 298 are empty texts. The
        // snapshot does not load as an image, so role 288 must be 0 and no decoration may be set.
        QTest::newRow("text that is no picture")
            << R"({"id":9,"devType":1,"crvId":0,"cameraId":1,"snapshot_medium":"bm8gcGljdHVyZQ=="})"
            << "1 0 1 1 0 1 1  0 0  -";
    }
    void rowRoles()
    {
        QFETCH(QString, record);
        QFETCH(QString, roles);
        QStandardItem item;
        AlertPanel::SetItemData(&item, Parse(record));
        QStringList got;
        for (int role : {257, 258, 259, 260, 261, 262, 263, 270, 279}) {
            got << item.data(role).toString();
        }
        // Read as a number because a bool in a QVariant would turn into the text "true" or "false"
        // instead of 1 or 0.
        got << QString::number(item.data(288).toInt());
        got << item.data(298).toString();
        // An unset role is written as "-", which keeps it apart from a role that is set to an
        // empty text.
        got << (item.data(318).isValid() ? item.data(318).toString() : QStringLiteral("-"));
        QCOMPARE(got.join(QLatin1Char(' ')), roles);
        QCOMPARE(item.data(302).toInt(), 1);
        QCOMPARE(item.data(303).toString(), item.data(270).toString());
        const QPixmap decoration = item.data(Qt::DecorationRole).value<QPixmap>();
        // Role 288 and the decoration must agree: the flag is true exactly when a pixmap is
        // stored.
        QCOMPARE(decoration.isNull(), !item.data(288).toBool());
        if (!decoration.isNull()) {
            // The snapshots are 320 x 180 and the pixmap is 160 x 120, so the size is that of the
            // card's picture area and not one derived from the snapshot's proportions.
            QCOMPARE(decoration.size(), QSize(160, 120));
        }
    }

    void merge()
    {
        AlertPanel *panel = NewPanel();
        QStandardItemModel *model = panel->GetModel();
        Json::Value named = Rec(0, 8, 800);
        named["name"] = "first.mp4";
        panel->SlotEventLoad(nullptr, Records({Rec(0, 9, 900), named, Rec(3, 8, 790), Rec(0, 7, 700)}));
        QCOMPARE(Keys(model), QStringLiteral("0_1_9 0_1_8 3_1_8 0_1_7"));
        QCOMPARE(panel->GetCurrentPage(), 1);
        // The item pointers are remembered because they tell a row that was kept from one that was
        // built anew under the same key.
        QStandardItem *kept = model->item(1);
        QStandardItem *rebuilt = model->item(2);

        Json::Value renamed = Rec(0, 8, 800);
        renamed["name"] = "second.mp4";
        Json::Value finished = Rec(3, 8, 790);
        finished["archived"] = true;
        // One load covers all four outcomes: 0_1_10 is inserted on top, 0_1_8 is kept, 3_1_8 is
        // rebuilt because its lock state changed, and 0_1_9 and 0_1_7 are dropped because the new
        // list lacks them.
        panel->SlotEventLoad(nullptr, Records({Rec(0, 10, 1000), renamed, finished}));
        QCOMPARE(Keys(model), QStringLiteral("0_1_10 0_1_8 3_1_8"));
        // Only event types, recording and lock state make a row dirty.
        QCOMPARE(model->item(1), kept);
        // The new name alone does not rebuild the row, so role 272 still holds the name of the
        // first load.
        QCOMPARE(model->item(1)->data(272).toString(), QStringLiteral("first.mp4"));
        QVERIFY(model->item(2) != rebuilt);
        QVERIFY(model->item(2)->data(283).toBool());

        // An empty list is a valid answer: it removes all rows and sets the current page back to
        // 0.
        panel->SlotEventLoad(nullptr, RecordPtrList());
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(panel->GetCurrentPage(), 0);
    }

    void highlightOncePerAlertAndServer()
    {
        AlertPanel *panel = NewPanel();
        QTimer *highlight = panel->GetHighlightTimer();
        Json::Value recording = Rec(0, 9, 900);
        recording["recording"] = true;
        panel->SlotEventLoad(nullptr, Records({recording, Rec(0, 8, 800)}));
        QVERIFY(highlight->isActive());
        // The timer is stopped by hand after each check, so isActive() after the next load tells
        // whether that load started it again.
        highlight->stop();
        panel->SlotEventLoad(nullptr, Records({recording, Rec(0, 8, 800)}));
        QVERIFY(!highlight->isActive());
        // The branch's alert 9 is another one, although the host highlighted its own 9.
        Json::Value branch = Rec(3, 9, 950);
        branch["recording"] = true;
        // The branch's key is 3_1_9 and the host's is 0_1_9. A record of highlighted alerts kept
        // by id alone would miss this one and leave the timer off.
        panel->SlotEventLoad(nullptr, Records({branch, recording, Rec(0, 8, 800)}));
        QVERIFY(highlight->isActive());
        highlight->stop();
        // A still-recording analytics alert is refreshed ten seconds later.
        QVERIFY(!panel->GetRecordingRefreshTimer()->isActive());
        Json::Value task = Rec(0, 12, 1200, 1024);
        task["recording"] = true;
        // The camera alerts loaded so far were recording too and did not start the refresh timer;
        // device type 1024 does. The task is also new to the panel, so the highlight starts along
        // with it.
        panel->SlotEventLoad(nullptr, Records({task, branch, recording}));
        QVERIFY(panel->GetRecordingRefreshTimer()->isActive());
        QCOMPARE(panel->GetRecordingRefreshTimer()->interval(), 10000);
        QVERIFY(highlight->isActive());
    }

    // Reloads that are not urgent are kept ten seconds apart, counted on the injected clock in
    // seconds, while the timer's intervals are in milliseconds. The first change and an urgent one
    // wait only 100 ms.
    void reloadPacing()
    {
        AlertPanel *panel = NewPanel();
        qint64 now = 1000;
        // The clock reads the local variable by reference, so assigning to it moves the time. The
        // panel lives on after this function, which is why updates are switched off at the end and
        // no alert change may be sent to it later.
        panel->SetClock([&now] { return now; });
        QTimer *reload = panel->GetReloadTimer();
        panel->SlotAlertChanged(true);
        QVERIFY(!reload->isActive());  // updates off: ignored
        panel->EnableUpdate(true);
        panel->SlotAlertChanged(false);
        QCOMPARE(reload->interval(), 100);
        // Stopping keeps the timer from firing, so no reload really runs. The interval of 9000
        // below therefore shows that the time is noted when the reload is scheduled.
        reload->stop();  // the reload ran
        for (int i = 0; i < 5; ++i) {
            // The clock runs 1001, 1001, 1002, 1002, 1003. The first pass gives 1000 + 10 - 1001 =
            // 9 seconds, and the later ones must leave the pending timer at 9000: restarting it
            // with each change would push the reload away.
            now = 1001 + i / 2;
            panel->SlotAlertChanged(false);
            QVERIFY(reload->isActive());
            QCOMPARE(reload->interval(), 9000);
        }
        now = 1003;
        // An urgent change overrides the pending wait and counts as the latest reload. At 1005 the
        // next ordinary change waits 1003 + 10 - 1005 = 8 seconds.
        panel->SlotAlertChanged(true);
        QCOMPARE(reload->interval(), 100);
        reload->stop();
        now = 1005;
        panel->SlotAlertChanged(false);
        QCOMPARE(reload->interval(), 8000);
        panel->EnableUpdate(false);
        QVERIFY(!reload->isActive());
        panel->GetController()->GetStore()->AbortWebapi();
    }

    void limitsAndLoadingMore()
    {
        AlertPanel *panel = NewPanel();
        AlertController *controller = panel->GetController();
        // The lambda captures the variable, not the object it points to. After the second
        // NewPanel() it reads the new controller as soon as the variable is assigned again.
        auto limit = [&controller] { return JsonIn(controller->GetLoadParams(), "limit", 0); };
        QList<Json::Value> thirty;
        for (int i = 0; i < 30; ++i) {
            // Ids and start times both fall, so the thirty keys are distinct and the newest alert
            // stands first.
            thirty << Rec(0, 100 - i, 1000 - i);
        }
        panel->SlotLoad(false, false);
        QCOMPARE(limit(), 50);
        panel->SlotEventLoad(nullptr, Records(thirty));
        panel->SlotLoad(false, false);
        // Thirty rows are fewer than the 50 asked for, so the next load asks for 30 + 50 = 80.
        QCOMPARE(limit(), 80);
        // Reaching the end changes nothing here: the last answer was shorter than its limit, so
        // there is nothing more to load and the waiting area stays hidden.
        panel->SlotScrollChanged(panel->GetView()->verticalScrollBar()->maximum());
        QCOMPARE(limit(), 80);
        QVERIFY(panel->GetLoadingMoreArea()->isHidden());

        // Requests still open are aborted before NewPanel() deletes the panel they belong to.
        controller->GetStore()->AbortWebapi();
        panel = NewPanel();
        controller = panel->GetController();
        QList<Json::Value> fifty;
        for (int i = 0; i < 50; ++i) {
            fifty << Rec(0, 100 - i, 1000 - i);
        }
        panel->SlotLoad(false, false);
        panel->SlotEventLoad(nullptr, Records(fifty));
        // A full list asks for just what it shows.
        panel->SlotLoad(false, false);
        QCOMPARE(limit(), 50);
        // The last answer filled its limit, so more alerts may exist. Scrolling to the end raises
        // the limit by one page, 50 + 50 = 100, and shows the waiting area until an answer comes.
        panel->SlotScrollChanged(panel->GetView()->verticalScrollBar()->maximum());
        QCOMPARE(limit(), 100);
        QVERIFY(!panel->GetLoadingMoreArea()->isHidden());
        // The answer brings no additional rows, yet the waiting area has to go: it is tied to the
        // request, not to growth.
        panel->SlotEventLoad(nullptr, Records(fifty));
        QVERIFY(panel->GetLoadingMoreArea()->isHidden());
        controller->GetStore()->AbortWebapi();
    }

    void selectionKeptAcrossLayoutChange()
    {
        AlertPanel *panel = NewPanel();
        panel->SlotEventLoad(nullptr, Records({Rec(0, 9, 900), Rec(3, 9, 890), Rec(0, 7, 700)}));
        // The branch's 3_1_9 is left unselected on purpose. It shares id 9 with a selected alert,
        // so restoring by id alone would select one row too many.
        Select({QStringLiteral("0_1_9"), QStringLiteral("0_1_7")});
        panel->SetLayoutData(Layout(62));
        QCOMPARE(panel->GetStoredSelection(), QStringList({"0_1_7", "0_1_9"}));
        // The new layout starts a load of its own. It is aborted so that the simulator's answer
        // cannot replace the records handed over next or use up the stored selection.
        panel->GetController()->GetStore()->AbortWebapi();
        // The new alert 11 pushes the other rows down by one, so a selection restored by row
        // number would land on the wrong alerts.
        panel->SlotEventLoad(nullptr,
                             Records({Rec(0, 11, 1100), Rec(0, 9, 900), Rec(3, 9, 890), Rec(0, 7, 700)}));
        QModelIndexList selected = panel->GetView()->selectionModel()->selectedIndexes();
        QStringList keys;
        for (const QModelIndex &index : selected) {
            keys << AlertPanel::GetAlertEventId(index);
        }
        // selectedIndexes() promises no order, so the keys are sorted before the comparison.
        keys.sort();
        QCOMPARE(keys, QStringList({"0_1_7", "0_1_9"}));
        QCOMPARE(AlertPanel::GetAlertEventId(panel->GetView()->currentIndex()), QStringLiteral("0_1_7"));
        // The stored selection is used up by the load, so a later list cannot bring back an old
        // selection.
        QVERIFY(panel->GetStoredSelection().isEmpty());
    }

    void menuStates_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QString>("enabled");       // download delete lock unlock
        const QStringList mixed{"0_1_9", "0_1_8"};  // 8 is locked
        // Lock and unlock are both offered when the selection holds a row for each of them.
        // Download is off because it takes a single alert.
        QTest::newRow("locked and unlocked") << mixed << "0000000000"
                                             << "0 1 1 1";
        QTest::newRow("one camera alert") << QStringList{"0_1_9"} << "0000000000"
                                          << "1 1 1 0";
        // A locked alert cannot be deleted. In the mixed selection above, delete stays on because
        // one of the two rows is unlocked.
        QTest::newRow("one locked alert") << QStringList{"0_1_8"} << "0000000000"
                                          << "1 0 0 1";
        // A single recording alert in the selection is enough to switch off both lock and unlock;
        // delete stays available.
        QTest::newRow("still recording") << QStringList{"0_1_7", "0_1_9"} << "0000000000"
                                         << "0 1 0 0";
        // Download is refused here for the device type, as the selection is a single row and the
        // privilege is there.
        QTest::newRow("an I/O-module alert") << QStringList{"0_16_6"} << "0000000000"
                                             << "0 1 1 0";
        QTest::newRow("no download privilege") << QStringList{"0_1_9"} << "0001000000"
                                               << "0 1 1 0";
        QTest::newRow("no lock privilege") << mixed << "0000100000"
                                           << "0 1 0 0";
        QTest::newRow("no delete privilege") << mixed << "0000010000"
                                             << "0 0 1 1";
        QTest::newRow("nothing selected") << QStringList() << "0000000000"
                                          << "0 0 0 0";
    }
    void menuStates()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, operations);
        QFETCH(QString, enabled);
        AlertPanel *panel = NewPanel();
        Json::Value locked = Rec(0, 8, 800);
        locked["archived"] = true;
        Json::Value recording = Rec(0, 7, 700);
        recording["recording"] = true;
        panel->SlotEventLoad(nullptr, Records({Rec(0, 9, 900), locked, recording, Rec(0, 6, 600, 16)}));
        // The privileges and the selection are both set before SlotSelected() works out the
        // buttons. The loop below reads the buttons in the order of the expected text: download,
        // delete, lock, unlock.
        SetOperations(operations.toLatin1().constData());
        Select(rows);
        panel->SlotSelected();
        QStringList states;
        for (QAbstractButton *button : {panel->GetDownloadStateButton(), panel->GetDeleteStateButton(),
                                        panel->GetLockStateButton(), panel->GetUnlockStateButton()}) {
            states << (button->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
        }
        QCOMPARE(states.join(QLatin1Char(' ')), enabled);
    }

    void expandDoublesTheWidth()
    {
        AlertPanel *panel = NewPanel();
        QSignalSpy toggled(panel, &AlertPanel::SigToggleExpand);
        QCOMPARE(panel->width(), 200);
        panel->SetPanelExpand(true);
        QVERIFY(panel->IsPanelExpand());
        QCOMPARE(panel->width(), 400);
        // The first change comes through the method and the second through the button. Each must
        // emit the signal once, which makes the count of 2 at the end.
        QTest::mouseClick(panel->GetExpandButton(), Qt::LeftButton);
        QVERIFY(!panel->IsPanelExpand());
        QCOMPARE(panel->width(), 200);
        QCOMPARE(toggled.count(), 2);
    }

    // The expand glyph stands at the height of the title's text, in the middle of its line.
    void expandGlyphCentredInTheTitle()
    {
        AlertPanel *panel = NewPanel();
        QWidget *title = panel->GetExpandButton()->parentWidget();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        // On a scaled screen the grabbed picture has more pixels than the widget has units.
        // Scaling it back to the widget's size lets geometry() coordinates address its pixels.
        const QImage shot = title->grab().toImage().scaled(title->size());
        const QRect button = panel->GetExpandButton()->geometry();
        int top = -1, bottom = -1;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = button.left(); x <= button.right(); ++x) {
                // Pixels darker than 150 count as glyph. Only the button's columns are scanned, so
                // the title's text cannot be taken for it; top keeps the first dark line and
                // bottom the last.
                if (qGray(shot.pixel(x, y)) < 150) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
        }
        QVERIFY(top >= 0);
        const QRect text = title->contentsRect();
        // The sums are twice the middles, which avoids halves, so a difference of 1 is half a
        // pixel. With a text area of 0..27, a glyph at 10..17 differs by 0, at 10..18 by 1 and
        // passes, at 10..19 by 2 and fails.
        QVERIFY2(qAbs((top + bottom) - (text.top() + text.bottom())) <= 1,
                 qPrintable(QStringLiteral("glyph %1..%2, text %3..%4")
                                .arg(top).arg(bottom).arg(text.top()).arg(text.bottom())));
    }

    void cardsAndPreview()
    {
        AlertPanel *panel = NewPanel();
        AlertThumbnailDelegate *delegate = panel->GetDelegate();
        QCOMPARE(delegate->GetThumbnailRect(QRect(0, 0, 200, 180)), QRect(19, 9, 160, 120));
        // Two event flags are set, so the subtitle's tooltip must list both texts, separated by a
        // comma. The paired camera id 0 stands for no paired camera.
        Json::Value io =
            Parse(R"({"id":6,"devType":16,"crvId":0,"cameraId":21,"camera_name":"A very long name of )"
                  R"(the I/O module in the hall","pairedCamId":0,"event_type":"1000000000000001"})");
        Json::Value pos = Parse(R"({"id":7,"devType":256,"crvId":0,"cameraId":31,"camera_name":"Till 1",)"
                                R"("pairedCamId":1,"pairedCamCrvId":0,"event_type":"0000000000000000001"})");
        Json::Value unknown = Rec(0, 8, 800);
        unknown["cameraId"] = 777;
        panel->SlotEventLoad(nullptr, Records({Rec(0, 9, 900), io, pos, unknown}));
        QStandardItemModel *model = panel->GetModel();
        QVERIFY(delegate->IsPreviewable(model->index(0, 0)));
        QVERIFY(!delegate->IsPreviewable(model->index(1, 0)));  // no paired camera
        QVERIFY(delegate->IsPreviewable(model->index(2, 0)));
        QVERIFY(!delegate->IsPreviewable(model->index(3, 0)));  // a camera nobody knows
        QCOMPARE(delegate->GetMouseOverTip(model->index(1, 0), MOUSEOVER_TITLE),
                 QStringLiteral("A very long name of the I/O module in the hall"));
        QCOMPARE(delegate->GetMouseOverTip(model->index(1, 0), MOUSEOVER_SUBTITLE),
                 QStringLiteral("Motion Detection, External Digital Input"));
        QCOMPARE(delegate->GetMouseOverTip(model->index(1, 0), MOUSEOVER_THUMBNAIL), QString());

        // A name names what its click previews: the POS device with its camera, the camera.
        const PreviewPlayerParam posPreview = AlertThumbnailDelegate::MakePreviewParam(model->index(2, 0));
        QCOMPARE(posPreview.type, PREVIEW_PLAYER_POS);
        QCOMPARE(posPreview.posIdOnHost, 31);
        QCOMPARE(posPreview.camIdOnHost, 1);
        const PreviewPlayerParam camera = AlertThumbnailDelegate::MakePreviewParam(model->index(0, 0));
        QCOMPARE(camera.type, PREVIEW_PLAYER_DEFAULT);
        QCOMPARE(camera.camIdOnHost, 1);
        QCOMPARE(camera.camServerId, 0u);
        QCOMPARE(camera.name, QStringLiteral("Lobby"));
        BorvThumbnailView *view = panel->GetView();
        // The cards paint (a frame of the grid with its texts and pictures).
        QVERIFY(!view->grab().isNull());
    }

    void playAndDownloadRefusals()
    {
        AlertPanel *panel = NewPanel();
        const std::string jpeg = Jpeg(64, 48);
        Json::Value gone = Rec(0, 9, 900);
        // The alert has a snapshot but its recording file is marked as deleted, so play and
        // download must refuse on blFileDel and not for want of a picture.
        gone["snapshot_medium"] = jpeg;
        gone["blFileDel"] = true;
        Json::Value io = Rec(0, 6, 600, 16);
        io["cameraId"] = 21;
        io["pairedCamId"] = 1;
        io["snapshot_medium"] = jpeg;
        panel->SlotEventLoad(nullptr, Records({gone, io}));
        Select({QStringLiteral("0_1_9")});
        // Taking the play privilege away on an alert whose file is also gone shows which check
        // comes first: the privilege message wins.
        SetOperations("0010000000");
        panel->SlotPlay();
        QVERIFY(ShownMsgBox());
        QVERIFY(ShownMsgBox()->GetMsgLabel()->text().contains(QStringLiteral(
            "You do not have the privilege to play recordings. Please contact the administrator.")));
        // The old box has to go, or ShownMsgBox() could return it again instead of the one for the
        // next refusal.
        DropMsgBoxes();
        SetOperations("0000000000");
        panel->SlotPlay();
        QVERIFY(ShownMsgBox()->GetMsgLabel()->text().contains(QStringLiteral("No event available")));
        DropMsgBoxes();
        panel->SlotDownload();
        QVERIFY(ShownMsgBox()->GetMsgLabel()->text().contains(QStringLiteral("No event available")));
        DropMsgBoxes();
        // An I/O-module alert plays its paired camera's recordings around the event.
        const Json::ArrayIndex before = m_sim.Log().size();
        Select({QStringLiteral("0_16_6")});
        panel->SlotPlay();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The log is fetched anew on each try and scanned only from the size noted before
                // the play, so earlier requests cannot satisfy the check. The camera must be 1,
                // the paired one, not the module's own id 21.
                const Json::Value log = m_sim.Log();
                for (Json::ArrayIndex i = before; i < log.size(); ++i) {
                    if (log[i]["api"].asString() == "BORV.Vantory.Recording" &&
                        log[i]["params"]["cameraIds"].asString() == "1") {
                        return true;
                    }
                }
                return false;
            }(),
            kWaitMs);
    }

    void endToEnd()
    {
        AlertPanel *panel = NewPanel();
        panel->hide();
        panel->SetLayoutData(Layout(61));
        QCOMPARE(panel->GetModel()->rowCount(), 0);  // hidden: nothing loaded yet
        panel->show();
        // The spy is attached before the event loop runs again, so the answer to a load started by
        // show() or EnableUpdate() cannot slip past it.
        QSignalSpy loaded(panel->GetController(), &AlertController::SigEventLoad);
        panel->EnableUpdate(true);
        QVERIFY(loaded.wait(kWaitMs));
        QStandardItemModel *model = panel->GetModel();
        const QString first = Keys(model);
        // The list has an alert for each device type, and id 101 both on the host and on server 3,
        // so a key without the server would make these two collide.
        for (const char *key : {"0_1_109", "3_1_101", "0_256_105", "0_1024_106", "0_16_104", "0_1_101"}) {
            QVERIFY2(first.contains(QLatin1String(key)), qPrintable(first));
        }
        QVERIFY(!first.contains(QStringLiteral("3_1_102")));  // camera 7 is not in the layout

        // A raised alert arrives with the urgent update and goes first, highlighted.
        panel->GetHighlightTimer()->stop();
        QVERIFY(Control("raise", R"({"record":{"crvId":0,"devType":1,"cameraId":1,"camera_name":"Lobby",)"
                                 R"("event":[0],"snap":3}})"));
        loaded.clear();
        // The urgent form waits 100 ms instead of up to ten seconds, which keeps the test well
        // inside its timeout.
        panel->SlotAlertChanged(true);
        QVERIFY(loaded.wait(kWaitMs));
        QCOMPARE(AlertPanel::GetAlertEventId(model->index(0, 0)), QStringLiteral("0_1_110"));
        // Role 284 is the recording state. The highlight timer was stopped before the alert was
        // raised, so finding it active proves that this alert started it.
        QVERIFY(model->index(0, 0).data(284).toBool());
        QVERIFY(panel->GetHighlightTimer()->isActive());

        // Its recording ends; the next update rebuilds the row.
        QVERIFY(Control("change", R"({"crvId":0,"id":110,"set":{"recording":false}})"));
        loaded.clear();
        // The update is called directly, so the test does not depend on the reload pacing.
        panel->SlotLoadUpdate();
        QVERIFY(loaded.wait(kWaitMs));
        QVERIFY(!model->index(0, 0).data(284).toBool());

        // Lock and unlock the branch's 101 from the menu.
        Select({QStringLiteral("3_1_101")});
        loaded.clear();
        panel->SlotLock();
        QVERIFY(loaded.wait(kWaitMs));
        QVERIFY(RowOf(QStringLiteral("3_1_101")).data(283).toBool());
        // Role 283 is the lock state. The host's alert with the same id has to stay unlocked,
        // which shows that the request named the server as well.
        QVERIFY(!RowOf(QStringLiteral("0_1_101")).data(283).toBool());
        Select({QStringLiteral("3_1_101")});
        loaded.clear();
        panel->SlotUnlock();
        QVERIFY(loaded.wait(kWaitMs));
        QVERIFY(!RowOf(QStringLiteral("3_1_101")).data(283).toBool());

        // Delete the host's 108 after the question.
        Select({QStringLiteral("0_1_108")});
        panel->SlotConfirmDelete();
        BorvMsgWidget *question = ShownMsgBox();
        QVERIFY(question);
        loaded.clear();
        // SlotConfirmDelete() only asks. The deletion starts when Yes is signalled, so the spy is
        // cleared just before that and waits for the load that follows.
        emit question->SigYesClicked();
        QVERIFY(loaded.wait(kWaitMs));
        QVERIFY(!RowOf(QStringLiteral("0_1_108")).isValid());
        DropMsgBoxes();

        // Deleted elsewhere: one alert (removed by the update), then an unknown extent (a reload).
        QVERIFY(Control("delete", R"({"crvId":0,"id":105,"devType":256})"));
        loaded.clear();
        panel->SlotLoadUpdate();
        QVERIFY(loaded.wait(kWaitMs));
        QVERIFY(!RowOf(QStringLiteral("0_256_105")).isValid());
        QVERIFY(Control("delete", R"({"crvId":0,"id":104,"devType":16})"));
        QVERIFY(Control("delete", R"({"crvId":0,"bulk":true})"));
        loaded.clear();
        panel->SlotLoadUpdate();
        // The bulk deletion does not say which alerts are gone, so the update is followed by a
        // full reload, giving two loads. The spy must be empty before the call for the count to be
        // exact.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, kWaitMs);
        QVERIFY(!RowOf(QStringLiteral("0_16_104")).isValid());
        QVERIFY(RowOf(QStringLiteral("0_1_101")).isValid() && RowOf(QStringLiteral("3_1_101")).isValid());
        panel->EnableUpdate(false);
    }
};

// QTEST_MAIN creates the application object that the widgets need. The moc output is included at
// the end because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestAlertPanelSim)
#include "tst_AlertPanelSim.moc"
