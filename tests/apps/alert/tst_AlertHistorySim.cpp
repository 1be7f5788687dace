// The alert history over the simulator: the filter's request parameters (conditions, event-type
// modes, digital-input ports, central-management sources), the merge of digital-input entries,
// the filter's sources and rebuilds, the row roles per device type, the button states per
// selection, the row limits, push reactions, and end to end: a layout's history loaded and
// filtered, the condition bar, a filtered delete-all with its question, lock, and a viewed mark.
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "SimSignIn.h"
#include "apps/alert/AlertController.h"
#include "apps/alert/LiveviewAlertHistoryFilter.h"
#include "apps/alert/LiveviewAlertHistoryWidget.h"
#include "apps/recording/RecUtils.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// Serves inputs and expected values alike. Expected JSON passes through the same parser and writer
// as the real result, so spacing in the literals below has no effect on a comparison.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// Encodes a real 32 by 18 picture as JPEG in memory and returns it as base64, the form a record's
// snapshot_medium has. It has to be decodable, because a row whose snapshot does not decode is
// expected to be not playable.
std::string Jpeg()
{
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toBase64().toStdString();
}

// A port of -1 stands for the whole camera. A port of 0 or more makes the entry one input port of
// the camera with the same id, which is how Sources() lists camera 1 three times.
BorvDevInfo Dev(int id, const QString &name, int crvId = 0, int port = -1)
{
    BorvDevInfo dev(name);
    dev.id = id;
    dev.crvId = crvId;
    dev.portIdx = port;
    return dev;
}

// Host 0: cameras 1 (with its input ports 0 and 2 placed apart) and 2, the I/O module 21, the
// till 31 and the task 71; server 3: camera 4.
QList<BorvSrcInfo> Sources()
{
    BorvSrcInfo all(QStringLiteral("All Servers"));
    // A subId of -1 marks the entry that spans the servers; the two entries below leave theirs at
    // the default.
    all.subId = -1;
    BorvSrcInfo host(QStringLiteral("Host"));
    host.kind = BorvSrcInfo::KIND_HOST;
    host.id = 0;
    host.cameras = {Dev(1, QStringLiteral("Lobby")), Dev(1, QStringLiteral("Lobby door"), 0, 0),
                    Dev(1, QStringLiteral("Lobby gate"), 0, 2), Dev(2, QStringLiteral("Parking Lot"))};
    host.ioModules = {Dev(21, QStringLiteral("Lobby IO"))};
    BorvPosInfo till;
    till.id = 31;
    till.name = QStringLiteral("Till 1");
    host.posDevices = {till};
    host.spareDevices = {Dev(71, QStringLiteral("Door count"))};
    BorvSrcInfo server(QStringLiteral("Branch"));
    server.kind = BorvSrcInfo::KIND_SERVER;
    server.id = 3;
    server.cameras = {Dev(4, QStringLiteral("Camera 4"), 3)};
    // Cameras only, so this entry gives 4 + 1 = 5 device rows, while the host entry gives 4
    // cameras + 1 module + 1 till + 1 task = 7. filterSources counts both.
    all.cameras = host.cameras + server.cameras;
    // The order is relied on: the tests choose a source by index, 0 for all servers, 1 for the
    // host and 2 for the recording server.
    return {all, host, server};
}

// The row of the device list with that name.
int DeviceRow(FilterCamList *list, const QString &name)
{
    // Column 0 holds the tick and column 1 the name. The first match wins and -1 means no such
    // row, which callers check before building an index from it.
    const QStandardItemModel *model = list->GetItemModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 1).data().toString() == name) {
            return row;
        }
    }
    return -1;
}

// Switches a condition of the filter on or off through the check box that belongs to its field.
// The function returns void because a failing QVERIFY does a bare return; that leaves this helper
// only, and the calling test runs on although it is already marked as failed.
void Tick(BorvFilterWidget *panel, QWidget *field, bool on)
{
    BorvCheckBox *box = panel->GetFilterCheckbox(field);
    QVERIFY(box);
    box->setChecked(on);
}

// Puts JSON on one line so that two values can be compared as text and a failure shows both in
// full. Json::Value keeps object members sorted by key, so member order in a literal is free, but
// the order of array elements counts.
QString Compact(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value, true));
}

// Wraps plain JSON in the record type that SlotEventLoadDone takes. With it a test can hand the
// widget an exact set of rows and need not depend on what the simulator holds.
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

}  // namespace

// Qt Test runs the private slots in the order they are declared, all against one simulator and one
// set of global stores. The end-to-end test deletes the simulator's alerts, so it stands last; a
// test that needs the starting alerts belongs before it.
class TestAlertHistorySim : public QObject
{
    Q_OBJECT
private:
    SimServer m_sim;
    // Created in initTestCase and deleted in cleanupTestCase. It is the parent window of the
    // history in the end-to-end test.
    FakeMainDialog *m_main = nullptr;

    // Posts a command to the simulator's own control paths, not to the product's web API. The
    // result is the reply's "success" member, with false as the fallback, so callers can wrap the
    // call in QVERIFY.
    bool Control(const QString &path, const QString &body)
    {
        return JsonIn(m_sim.Control("POST", path, Parse(body)), "success", false);
    }
    // Reads the simulator's request log and returns the parameters of the alert calls with this
    // method, oldest first. The log is not emptied between tests here, so pushReactions compares
    // with a count taken beforehand, and the end-to-end test's "exactly one Clear" holds because
    // no earlier test sends one.
    QList<Json::Value> Calls(const char *method)
    {
        QList<Json::Value> calls;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == "BORV.Vantory.Alert" && entry["api_method"].asString() == method) {
                calls << entry["params"];
            }
        }
        return calls;
    }
    // Three cameras, a till (itemType 5) and a task (itemType 7), with no I/O module and no names.
    // The camera with id 1001 is number 4 on server 3, so code that mixes up id and idOnHost shows
    // itself on this channel.
    Json::Value Layout61()
    {
        Json::Value layout(Json::objectValue);
        layout["name"] = "Alert desk";
        layout["Channels"] = Parse(R"([{"itemType":0,"idOnHost":1,"id":1,"crvId":0,"enableInstPlay":true},
                                      {"itemType":0,"idOnHost":4,"id":1001,"crvId":3,"enableInstPlay":true},
                                      {"itemType":0,"idOnHost":2,"id":2,"crvId":0,"enableInstPlay":true},
                                      {"itemType":5,"itemId":31,"idOnHost":1,"crvId":0},
                                      {"itemType":7,"itemId":71,"crvId":0}])");
        return layout;
    }
    static void SetOperations(const char *flags)
    {
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString::fromLatin1(flags));
    }
    // Joins the rows as "server/alert id" in display order. The server is needed because alert ids
    // repeat between servers: 3/101 and 0/101 are two different alerts.
    static QString Ids(const QStandardItemModel *model)
    {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            ids << QStringLiteral("%1/%2").arg(index.data(REC_ROLE_CRV_ID).toInt()).arg(index.data(REC_ROLE_ID).toInt());
        }
        return ids.join(QLatin1Char(' '));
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
        // The reset comes before the two setups so that they start from a known state, and sign-in
        // follows them so that the session begins with the test devices in place.
        QVERIFY(m_sim.Reset());
        QVERIFY(Control(QStringLiteral("/__sim/alerts/setup"), "{}"));
        QVERIFY(Control(QStringLiteral("/__sim/liveview_outputs/setup"), "{}"));
        // Privilege 1 is the level the tests run with. viewerAudio changes it for a moment and
        // puts it back.
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
        // historySources expects an "All Servers" entry, which is offered on a central-management
        // host, so a wrong host role is caught here and not as a puzzling count later.
        QVERIFY(CMSInfo::GetInstance()->IsCmsHost());
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);
        TimeInfo *time = GlobalStore::GetTimeInfo();
        // The offset is in minutes: 480 / 60 = 8 hours, matching GMT+08:00. A fixed zone keeps
        // displayed times independent of the machine that runs the test.
        time->ParseTzOffsetMap({QVariantList{"Taipei", 480, "(GMT+08:00) Taipei"}});
        time->ParseCrvTimeZone(QStringLiteral("Taipei"), false);
    }

    // Taken down from the client side first: the push socket, then the web API manager, then the
    // server they talk to. The main window goes last, and deleting it is harmless if setup stopped
    // before creating it, since the pointer starts as null.
    void cleanupTestCase()
    {
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }

    // Qt Test calls this before each test function and again before each data row. Dropping
    // leftover message boxes matters because the tests later take whichever box is shown as the
    // one they have just caused.
    void init()
    {
        SetOperations("0000000000");
        DropMsgBoxes();
    }

    // ---- Filter ----

    void filterParams_data()
    {
        // "source" is an index into Sources(). "set" is a list of steps split by semicolons, each
        // "what:value": type with mode numbers, status or lock with a combo box index, untick with
        // a device name. "expected" is the whole request, so an extra member fails as well as a
        // missing one.
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("expected");
        // The type parameter is a text of 80 flags in which the position is the event type.
        // flags({64, 68}) gives 80 characters with '1' at positions 64 and 68, counted from 0.
        const QString zeros = QString(80, QLatin1Char('0'));
        auto flags = [&zeros](const QList<int> &positions) {
            QString text = zeros;
            for (int p : positions) {
                text[p] = QLatin1Char('1');
            }
            return text;
        };
        // The devices come in name order, Door count, Lobby, Lobby door, Lobby gate, Parking Lot,
        // Till 1, with the I/O module last. Camera 1 appears three times because its two port rows
        // are also sent under the camera's id.
        const QString hostDevices = R"("deviceList":[{"deviceType":1024,"idOnHost":71},{"deviceType":1,"idOnHost":1},)"
                                    R"({"deviceType":1,"idOnHost":1},{"deviceType":1,"idOnHost":1},)"
                                    R"({"deviceType":1,"idOnHost":2},{"deviceType":256,"idOnHost":31},)"
                                    R"({"deviceType":16,"idOnHost":21}])";
        // Ports 0 and 2 are ticked along with camera 1 itself, so emapDIList stays empty: the
        // whole camera already includes them.
        QTest::newRow("nothing ticked: every device, the camera's ports covered by the camera")
            << 1 << "" << QStringLiteral(R"({%1,"emapDIList":[],"srcId":0})").arg(hostDevices);
        // Camera 4 is last in Sources() but first here, which shows the name order again. srcId is
        // left out altogether, not sent with a special value.
        QTest::newRow("all servers send no source")
            << 0 << "" << QStringLiteral(R"({"deviceList":[{"deviceType":1,"idOnHost":4},)"
                                         R"({"deviceType":1,"idOnHost":1},{"deviceType":1,"idOnHost":1},)"
                                         R"({"deviceType":1,"idOnHost":1},{"deviceType":1,"idOnHost":2}],)"
                                         R"("emapDIList":[]})");
        QTest::newRow("a recording server sends its id")
            << 2 << "" << R"({"deviceList":[{"deviceType":1,"idOnHost":4}],"emapDIList":[],"srcId":3})";
        // The type rows use the recording server because its single camera keeps the device part
        // short and leaves the flags as the part that varies.
        QTest::newRow("motion detection only")
            << 2 << "type:1" << QStringLiteral(R"({"deviceList":[{"deviceType":1,"idOnHost":4}],"emapDIList":[],)"
                                               R"("srcId":3,"type":"%1"})").arg(flags({0}));
        QTest::newRow("advanced event detection: the application positions")
            << 2 << "type:7" << QStringLiteral(R"({"deviceList":[{"deviceType":1,"idOnHost":4}],"emapDIList":[],)"
                                               R"("srcId":3,"type":"%1"})")
                                    .arg(flags({64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79}));
        QTest::newRow("the camera application's motion detection sets 64 and 68")
            << 2 << "type:2" << QStringLiteral(R"({"deviceList":[{"deviceType":1,"idOnHost":4}],"emapDIList":[],)"
                                               R"("srcId":3,"type":"%1"})").arg(flags({64, 68}));
        // Two modes chosen together are joined into one flag text, the union of the positions of
        // both.
        QTest::newRow("digital input and intercom")
            << 2 << "type:6,9" << QStringLiteral(R"({"deviceList":[{"deviceType":1,"idOnHost":4}],"emapDIList":[],)"
                                                 R"("srcId":3,"type":"%1"})").arg(flags({3, 15, 16, 17, 21, 22, 23}));
        // "type:" has no numbers after the colon, so the mode list is empty and the field falls
        // back to all types: positions 0 to 23 without 13, and 64 to 79. Positions 24 to 63 stay
        // '0'.
        QTest::newRow("the type ticked on its default: all types")
            << 2 << "type:" << QStringLiteral(R"({"deviceList":[{"deviceType":1,"idOnHost":4}],"emapDIList":[],)"
                                              R"("srcId":3,"type":"%1"})")
                                   .arg(flags({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16, 17, 18,
                                               19, 20, 21, 22, 23, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76,
                                               77, 78, 79}));
        // The value sent is the combo box index plus one, so index 1 becomes 2 and index 0 becomes
        // 1. With the condition unticked the member is absent, as in the rows above.
        QTest::newRow("viewed and locked")
            << 2 << "status:1;lock:1"
            << R"({"deviceList":[{"deviceType":1,"idOnHost":4}],"emapDIList":[],"lock":2,"srcId":3,"viewed":2})";
        QTest::newRow("unviewed and not locked")
            << 2 << "status:0;lock:0"
            << R"({"deviceList":[{"deviceType":1,"idOnHost":4}],"emapDIList":[],"lock":1,"srcId":3,"viewed":1})";
        // With the camera's own row unticked its ports count by themselves. Port 0 is 1 << 0 = 1
        // and port 2 is 1 << 2 = 4, added to 5 in a single entry, while deviceList still names
        // camera 1 once per ticked port row.
        QTest::newRow("two input ports of an unticked camera: one entry, masks added")
            << 1 << "untick:Lobby;untick:Parking Lot;untick:Lobby IO;untick:Till 1;untick:Door count"
            << R"({"deviceList":[{"deviceType":1,"idOnHost":1},{"deviceType":1,"idOnHost":1}],)"
               R"("emapDIList":[{"crvId":0,"devType":1,"idOnHost":1,"idOnRec":1,"portIdx":5}],"srcId":0})";
        // Only port 0 is left, so nothing is added up and its bit 1 << 0 stays the real number
        // 1.0. The integer 5 in the row above comes from the adding.
        QTest::newRow("one input port: its bit as a real number")
            << 1 << "untick:Lobby;untick:Lobby gate;untick:Parking Lot;untick:Lobby IO;untick:Till 1;untick:Door count"
            << R"({"deviceList":[{"deviceType":1,"idOnHost":1}],)"
               R"("emapDIList":[{"crvId":0,"devType":1,"idOnHost":1,"idOnRec":1,"portIdx":1.0}],"srcId":0})";
        // An empty selection is sent as an empty array. Leaving deviceList out would say something
        // else, namely that devices are not restricted.
        QTest::newRow("nothing ticked in the list")
            << 1 << "untick:Lobby;untick:Lobby door;untick:Lobby gate;untick:Parking Lot;untick:Lobby IO;"
                    "untick:Till 1;untick:Door count"
            << R"({"deviceList":[],"emapDIList":[],"srcId":0})";
    }

    // Builds a fresh filter for each data row, plays the steps of "set" on its fields as a user
    // would, and compares the complete request parameters.
    void filterParams()
    {
        QFETCH(int, source);
        QFETCH(QString, set);
        QFETCH(QString, expected);
        QWidget parent;
        LiveviewAlertHistoryFilter filter(&parent);
        filter.SetSourceData(Sources());
        filter.Reset();
        filter.GetSourceField()->SetCurrentIndex(source);
        // The device rows must be those of the chosen source before the steps run, because the
        // untick steps look rows up by name.
        filter.SlotUpdateCamTable(source);
        Tick(&filter, filter.GetDeviceList(), true);
        // Skipping empty parts makes an empty "set" mean no steps at all.
        for (const QString &step : set.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString what = step.section(QLatin1Char(':'), 0, 0);
            const QString value = step.section(QLatin1Char(':'), 1);
            if (what == QLatin1String("type")) {
                Tick(&filter, filter.GetTypeField(), true);
                QList<int> modes;
                // For "type:" this loop runs zero times and SetMode gets an empty list, which is
                // the "all types" case.
                for (const QString &mode : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    modes << mode.toInt();
                }
                filter.GetTypeField()->SetMode(modes);
            } else if (what == QLatin1String("status")) {
                Tick(&filter, filter.GetStatusField(), true);
                filter.GetStatusField()->setCurrentIndex(value.toInt());
            } else if (what == QLatin1String("lock")) {
                Tick(&filter, filter.GetLockField(), true);
                filter.GetLockField()->setCurrentIndex(value.toInt());
            } else if (what == QLatin1String("untick")) {
                const int row = DeviceRow(filter.GetDeviceList(), value);
                QVERIFY2(row >= 0, qPrintable(value));
                // The tick is a bool stored as the display value of column 0, so writing false
                // there has the effect of unticking the row.
                filter.GetDeviceList()->GetItemModel()->setData(filter.GetDeviceList()->GetItemModel()->index(row, 0),
                                                                false, Qt::DisplayRole);
            }
        }
        QCOMPARE(Compact(filter.GetFilterParams()), Compact(Parse(expected)));
    }

    // "cameras" lists the ids that are ticked as whole cameras, and "entries" the port entries
    // before merging. portIdx is a bit mask in which port n is 1 << n.
    void mergeCamDi_data()
    {
        QTest::addColumn<QString>("cameras");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "[]" << "[]";
        // Camera 1 is ticked as a whole, so its port entry goes. Camera 2 is not, so its entry
        // passes through with 4.0 still a real number.
        QTest::newRow("whole camera drops its ports")
            << "1" << R"([{"idOnHost":1,"portIdx":1.0},{"idOnHost":2,"portIdx":4.0}])" << R"([{"idOnHost":2,"portIdx":4.0}])";
        // Camera 1 has bits 1 and 8, merged to 9 at the place of its first entry. Camera 2 has one
        // entry and keeps 2.0, so a sum becomes an integer and a lone value keeps its type.
        QTest::newRow("ports of one camera add up as an integer")
            << "" << R"([{"idOnHost":1,"portIdx":1.0},{"idOnHost":2,"portIdx":2.0},{"idOnHost":1,"portIdx":8.0}])"
            << R"([{"idOnHost":1,"portIdx":9},{"idOnHost":2,"portIdx":2.0}])";
        // Input of the wrong kind gives an empty array, so the caller still gets something it can
        // send as a list.
        QTest::newRow("not an array") << "" << R"({"idOnHost":1})" << "[]";
    }

    // MergeCamDi is static, so these cases need neither a filter widget nor the simulator.
    void mergeCamDi()
    {
        QFETCH(QString, cameras);
        QFETCH(QString, entries);
        QFETCH(QString, expected);
        QSet<int> whole;
        for (const QString &id : cameras.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            whole.insert(id.toInt());
        }
        QCOMPARE(Compact(LiveviewAlertHistoryFilter::MergeCamDi(whole, Parse(entries))), Compact(Parse(expected)));
    }

    void filterSources()
    {
        QWidget parent;
        LiveviewAlertHistoryFilter filter(&parent);
        // Without any sources the field still offers one entry, "Local Host", with an empty device
        // list, so the combo box is not left blank.
        filter.SetSourceData({});
        QCOMPARE(filter.GetSourceField()->GetCount(), 1);
        QCOMPARE(filter.GetSourceField()->GetItemTextByIdx(0), QStringLiteral("Local Host"));
        QCOMPARE(filter.GetDeviceList()->GetItemModel()->rowCount(), 0);

        filter.SetSourceData(Sources());
        filter.Reset();
        QCOMPARE(filter.GetSourceField()->GetCount(), 3);
        // Reset chooses the first entry, all servers, hence its 5 camera rows and not the host's
        // 7.
        QCOMPARE(filter.GetDeviceList()->GetItemModel()->rowCount(), 5);
        // A camera change while the device condition is off rebuilds quietly; while it applies
        // the rows come back all ticked and the filter clears.
        QSignalSpy clears(&filter, &BorvFilterWidget::SigFilterClear);
        filter.GetSourceField()->SetCurrentIndex(1);
        filter.SlotCamChanged();
        QCOMPARE(clears.count(), 0);
        QCOMPARE(filter.GetDeviceList()->GetItemModel()->rowCount(), 7);
        Tick(&filter, filter.GetDeviceList(), true);
        // The pointer is used again after the rebuild below, which works because a rebuild refills
        // this model and does not replace it.
        QStandardItemModel *rows = filter.GetDeviceList()->GetItemModel();
        // One row is unticked on purpose, so that the check after the next change proves the ticks
        // were set anew.
        rows->setData(rows->index(0, 0), false, Qt::DisplayRole);
        filter.SlotCamChanged();
        QCOMPARE(clears.count(), 1);
        QVERIFY(rows->index(0, 0).data().toBool());
        // A server-list change clears while a single server is chosen, not on all servers.
        filter.SlotCrvChanged();
        QCOMPARE(clears.count(), 2);
        filter.GetSourceField()->SetCurrentIndex(0);
        filter.SlotCrvChanged();
        QCOMPARE(clears.count(), 2);
        // The modes stay when the menu is built again.
        filter.SlotUpdateTypeOptions();
        // Eleven modes are counted after a second build, so the options are replaced and not added
        // again. A transaction stands for positions 18 and 19 of the flag text.
        QCOMPARE(filter.GetTypeField()->GetModeCount(), 11);
        QCOMPARE(filter.GetInterpreter().GetValue(LiveviewAlertHistoryFilter::TYPE_TRANSACTION), QSet<int>({18, 19}));
    }

    // Checks how the widget turns a layout's channels into the filter's source entries and device
    // rows.
    void historySources()
    {
        // The layout's devices per server, after "All Servers" on a central-management host.
        LiveviewAlertHistoryWidget history(nullptr);
        history.SetLayoutData(Layout61());
        BorvEditableTreeComboBox *field = history.GetFilter()->GetSourceField();
        QCOMPARE(field->GetCount(), 3);
        QStringList shown;
        for (int index = 0; index < field->GetCount(); ++index) {
            const BorvSrcInfo source = field->GetItemKeyByIdx(index).value<BorvSrcInfo>();
            // Each entry reads kind:id:subId:cameras/tills/tasks. The last one, 2:3:0:1/0/0, is
            // server 3 with one camera and nothing else.
            shown << QStringLiteral("%1:%2:%3:%4/%5/%6")
                         .arg(source.kind)
                         .arg(source.id)
                         .arg(source.subId)
                         .arg(source.cameras.size())
                         .arg(source.posDevices.size())
                         .arg(source.spareDevices.size());
        }
        QCOMPARE(shown.join(QLatin1Char(' ')), QStringLiteral("0:-2:-1:3/1/1 1:0:0:2/1/1 2:3:0:1/0/0"));
        // The all-servers entry lists every device and sends no source.
        const Json::Value params = history.GetFilter()->GetFilterParams();
        // 3 cameras + 1 till + 1 task = 5. No condition has been ticked, so the device list goes
        // out even with an untouched filter and keeps the history to the layout's own devices.
        QCOMPARE(params["deviceList"].size(), 5u);
        QVERIFY(!params.isMember("srcId"));
        // Named rows, each device once: the layout's channels carry no names, and Lobby is in it
        // twice, once under a name of its own.
        Json::Value twice = Layout61();
        // Assigning a Json::Value copies it deeply, so renaming the copy leaves the first channel
        // alone. The index is written 0u because a plain 0 could also be taken for a null string
        // pointer.
        Json::Value again = twice["Channels"][0u];
        again["name"] = "Lobby";
        again["location"] = 9;
        twice["Channels"].append(again);
        history.SetLayoutData(twice);
        QStandardItemModel *rows = history.GetFilter()->GetDeviceList()->GetItemModel();
        QStringList names;
        for (int row = 0; row < rows->rowCount(); ++row) {
            // Qt::UserRole + 2 holds the device type in this list, and 1 is a camera, so the till
            // and the task are left out of the names.
            if (rows->index(row, 0).data(Qt::UserRole + 2).toInt() == 1) {
                names << rows->index(row, 1).data().toString();
            }
        }
        // Still 5 rows although the layout now has 6 channels: the second entry for Lobby is
        // recognised as the same device despite its other name and location.
        QCOMPARE(rows->rowCount(), 5);
        QCOMPARE(names.size(), 3);
        QVERIFY2(!names.contains(QString()), qPrintable(names.join(QLatin1Char('|'))));
        QCOMPARE(names.count(QStringLiteral("Lobby")), 1);
    }

    // ---- Rows ----

    void rowRoles_data()
    {
        // The expected text has eight parts split by '|': the seven integer roles 257 to 263,
        // camera name, displayed name, playable, right title format, event text, viewed, and task
        // id. The event text is read from REC_ROLE_SERVER_NAME, and a '-' at the end means no task
        // id was set.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("roles");
        const QString jpeg = QString::fromStdString(Jpeg());
        // 257 258 259 260 261 262 263 | 269 | 270 | 288 | 291 | 292 | 294 | 318
        QTest::newRow("a camera of the host")
            << QStringLiteral(R"({"id":5,"devType":1,"crvId":0,"cameraId":2,"camera_name":"Parking Lot",)"
                              R"("event_type":"1000","snapshot_medium":"%1","blViewed":true})").arg(jpeg)
            << "1 0 2 2 0 2 2|Parking Lot|Parking Lot|1|%1 (%2 MB)|Motion Detection|1|-";
        // cameraId 1001 is resolved to the camera's number on its server, so roles 258 to 260 read
        // 3, 4, 1001 and the playback target in 261 to 263 repeats them. The %1 and %2 in the
        // expected text are literal placeholders that the row keeps for later; the snapshot is
        // filled into the record only.
        QTest::newRow("a camera of a recording server")
            << QStringLiteral(R"({"id":5,"devType":1,"crvId":3,"cameraId":1001,"camera_name":"Camera 4",)"
                              R"("event_type":"0100","snapshot_medium":"%1"})").arg(jpeg)
            << "1 3 4 1001 3 4 1001|Camera 4|Camera 4|1|%1 (%2 MB)|Audio Detection|0|-";
        // The snapshot member is present, but it gives no picture, and it is the picture that
        // decides whether the row can play.
        QTest::newRow("a snapshot that does not decode")
            << R"({"id":5,"devType":1,"crvId":0,"cameraId":2,"camera_name":"Parking Lot","event_type":"1",)"
               R"("snapshot_medium":"bm90IGEgcGljdHVyZQ=="})"
            << "1 0 2 2 0 2 2|Parking Lot|Parking Lot|0|%1 (%2 MB)|Motion Detection|0|-";
        // The row keeps the module as its source, 16 0 21 21, while the playback target becomes
        // the paired camera, 0 1 1, whose name is also the displayed one. The title has no size
        // part for devices other than cameras.
        QTest::newRow("an I/O module with its paired camera, no snapshot")
            << R"({"id":6,"devType":16,"crvId":0,"cameraId":21,"camera_name":"Lobby IO","pairedCamId":1,)"
               R"("pairedCamCrvId":0,"pairedCamIdOnRec":1,"event_type":"000000000000000100"})"
            << "16 0 21 21 0 1 1|Lobby IO|Lobby|0|%1|External Digital Input|0|-";
        // The snapshot decodes, yet the row is not playable: without a paired camera there is
        // nothing to play, and the displayed name stays empty.
        QTest::newRow("a till whose paired camera is 0 is not playable")
            << QStringLiteral(R"({"id":7,"devType":256,"crvId":0,"cameraId":31,"camera_name":"Till 1",)"
                              R"("pairedCamId":0,"snapshot_medium":"%1","event_type":"0000000000000000001"})").arg(jpeg)
            << "256 0 31 31 0 0 0|Till 1||0|%1|New transaction received|0|-";
        // The final 71 is the task id, which the other device types leave unset.
        QTest::newRow("an analytics task")
            << QStringLiteral(R"({"id":8,"devType":1024,"crvId":0,"cameraId":71,"camera_name":"Door count",)"
                              R"("pairedCamId":1,"pairedCamIdOnRec":1,"snapshot_medium":"%1",)"
                              R"("event_type":"000000000000000000001"})").arg(jpeg)
            << "1024 0 71 71 0 1 1|Door count|Lobby|1|%1|Neuravue|0|71";
        // The same record with a sub_type of 4 shows the name of that type in place of the general
        // one.
        QTest::newRow("an analytics task's alert named by its type, as the alert panel names it")
            << QStringLiteral(R"({"id":8,"devType":1024,"crvId":0,"cameraId":71,"camera_name":"Door count",)"
                              R"("pairedCamId":1,"pairedCamIdOnRec":1,"snapshot_medium":"%1","sub_type":4,)"
                              R"("event_type":"000000000000000000001"})")
                   .arg(jpeg)
            << "1024 0 71 71 0 1 1|Door count|Lobby|1|%1|No-Idle Zone|0|71";
        // The first 64 flags are '0' and the one at position 64 is set. Both event names are kept,
        // each with its own prefix, joined by a comma.
        QTest::newRow("an application event keeps its names")
            << QStringLiteral(R"({"id":9,"devType":1,"crvId":0,"cameraId":1,"camera_name":"Lobby",)"
                              R"("event_type":"%1","event_name":["Loitering","Crowd"]})")
                   .arg(QString(64, QLatin1Char('0')) + QStringLiteral("1"))
            << "1 0 1 1 0 1 1|Lobby|Lobby|0|%1 (%2 MB)|ACAP - Loitering, ACAP - Crowd|0|-";
        QTest::newRow("a digital input names its input ports")
            << R"({"id":10,"devType":1,"crvId":0,"cameraId":1,"camera_name":"Lobby","event_type":"0001","port_idx":1})"
            << "1 0 1 1 0 1 1|Lobby door(Lobby)|Lobby|0|%1 (%2 MB)|Digital Input|0|-";
        // Port 2 matches no input port of this camera, so the name falls back to the plain camera
        // name without brackets.
        QTest::newRow("a digital input of a port that is no input")
            << R"({"id":11,"devType":1,"crvId":0,"cameraId":1,"camera_name":"Lobby","event_type":"0001","port_idx":2})"
            << "1 0 1 1 0 1 1|Lobby|Lobby|0|%1 (%2 MB)|Digital Input|0|-";
        // Values of the wrong type are not converted. The text "3" gives server 0, the number 7
        // gives an empty name, and "yes" gives not viewed.
        QTest::newRow("members of other types read as missing")
            << R"({"id":"12","devType":1,"crvId":"3","cameraId":2,"camera_name":7,"event_type":"1","blViewed":"yes"})"
            << "1 0 2 2 0 2 2|||0|%1 (%2 MB)|Motion Detection|0|-";
    }

    void rowRoles()
    {
        QFETCH(QString, record);
        QFETCH(QString, roles);
        // The item never enters a model, so nothing else owns it and the test must free it.
        std::unique_ptr<QStandardItem> item(LiveviewAlertHistoryWidget::CreateItem(Parse(record)));
        QStringList ids;
        for (int role = 257; role <= 263; ++role) {
            ids << QString::number(item->data(role).toInt());
        }
        const QStringList got{ids.join(QLatin1Char(' ')),
                              item->data(REC_ROLE_CAM_NAME).toString(),
                              item->data(REC_ROLE_DISP_CAM_NAME).toString(),
                              QString::number(item->data(REC_ROLE_PLAYABLE).toBool()),
                              item->data(REC_ROLE_TITLE_RIGHT_FORMAT).toString(),
                              item->data(REC_ROLE_SERVER_NAME).toString(),
                              QString::number(item->data(REC_ROLE_VIEWED).toBool()),
                              item->data(REC_ROLE_IVA_TASK_ID).isValid()
                                  ? QString::number(item->data(REC_ROLE_IVA_TASK_ID).toInt())
                                  : QStringLiteral("-")};
        QCOMPARE(got.join(QLatin1Char('|')), roles);
        // The picture and the playable flag have to agree in each case: a row has a decoration
        // exactly when it can be played.
        QCOMPARE(item->data(Qt::DecorationRole).isValid(), item->data(REC_ROLE_PLAYABLE).toBool());
        QCOMPARE(item->data(REC_ROLE_EVENT_TYPE).toInt(), 1);
    }

    // The same record is turned into a row under two privileges, because the audio flag depends on
    // the user as well as on the recording's audio format.
    void viewerAudio()
    {
        const Json::Value rec = Parse(R"({"id":5,"devType":1,"crvId":0,"cameraId":2,"audio_format":"AAC"})");
        std::unique_ptr<QStandardItem> admin(LiveviewAlertHistoryWidget::CreateItem(rec));
        QVERIFY(admin->data(REC_ROLE_HAS_AUDIO).toBool());
        GlobalStore::GetGlobalInfo()->SetUserPriv(4);
        std::unique_ptr<QStandardItem> viewer(LiveviewAlertHistoryWidget::CreateItem(rec));
        // The privilege goes back before the check, not after it. A failing QVERIFY returns at
        // once and would otherwise leave the later tests running as a viewer.
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        // The simulator's cameras give no audio privilege to viewers (privilege 3).
        QVERIFY(!viewer->data(REC_ROLE_HAS_AUDIO).toBool());
    }

    // ---- Buttons ----

    void buttonStates_data()
    {
        QTest::addColumn<QString>("rows");      // per row: p playable, l locked, r recording, d device
        QTest::addColumn<QString>("selected");  // row numbers
        QTest::addColumn<QString>("privileges");  // play download lock delete as 1/0
        QTest::addColumn<QString>("expected");  // play download deleteMenu deleteSelected lock unlock lockMenu
        QTest::newRow("no rows") << "" << "" << "1111" << "0000000";
        // With nothing selected the delete menu stays available, since deleting all needs rows but
        // no selection.
        QTest::newRow("rows, none selected") << "p p" << "" << "1111" << "0010000";
        QTest::newRow("one playable row") << "p p" << "0" << "1111" << "1111101";
        // Download takes a single row, so a second one switches it off while play, delete and lock
        // stay on.
        QTest::newRow("two rows: no download") << "p p" << "0 1" << "1111" << "1011101";
        // Locked rows cannot be deleted as a selection, so deleteSelected is off, but the menu
        // stays on for deleting all.
        QTest::newRow("only locked rows: unlock only") << "pl pl p" << "0 1" << "1111" << "1010011";
        // One unlocked row is enough for deleteSelected and lock, and one locked row is enough for
        // unlock, so all three are on together.
        QTest::newRow("a locked and an unlocked row") << "pl p" << "0 1" << "1111" << "1011111";
        // One recording row among the selected switches off lock, unlock and the lock menu for the
        // whole selection, although the other row is locked and could be unlocked by itself.
        QTest::newRow("a recording row: no lock, delete by privilege")
            << "pr pl" << "0 1" << "1111" << "1011000";
        // The delete menu is off when the list has nothing but recording rows, while
        // deleteSelected still follows the privilege.
        QTest::newRow("every row recording and selected") << "pr pr" << "0 1" << "1111" << "1001000";
        QTest::newRow("an I/O module row plays, no download") << "pd" << "0" << "1111" << "1011101";
        // The '-' stands for a row with no flags. It is needed because the rows are split at
        // spaces and an empty entry would be skipped.
        QTest::newRow("a row that cannot play") << "- p" << "0" << "1111" << "0011101";
        QTest::newRow("no privileges") << "p" << "0" << "0000" << "0000000";
        // The lock privilege opens the lock menu, and within it only unlock applies, because the
        // one selected row is locked already.
        QTest::newRow("lock privilege only") << "pl" << "0" << "0010" << "0000011";
    }

    void buttonStates()
    {
        QFETCH(QString, rows);
        QFETCH(QString, selected);
        QFETCH(QString, privileges);
        QFETCH(QString, expected);
        // A bare model with just the four roles the rules read is enough, so no view, request or
        // signed-in user takes part.
        QStandardItemModel model;
        for (const QString &row : rows.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto *item = new QStandardItem;
            item->setData(row.contains(QLatin1Char('p')), REC_ROLE_PLAYABLE);
            item->setData(row.contains(QLatin1Char('l')), REC_ROLE_LOCKED);
            item->setData(row.contains(QLatin1Char('r')), REC_ROLE_RECORDING);
            item->setData(row.contains(QLatin1Char('d')) ? 16 : 1, REC_ROLE_SRC_KIND);
            model.appendRow(item);
        }
        QList<QModelIndex> chosen;
        for (const QString &row : selected.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            chosen << model.index(row.toInt(), 0);
        }
        const auto s = LiveviewAlertHistoryWidget::ComputeButtonStates(
            chosen, model.rowCount(), privileges[0] == QLatin1Char('1'), privileges[1] == QLatin1Char('1'),
            privileges[2] == QLatin1Char('1'), privileges[3] == QLatin1Char('1'));
        QString got;
        // The order of this list must match the order of digits in the "expected" column.
        for (bool b : {s.play, s.download, s.deleteMenu, s.deleteSelected, s.lock, s.unlock, s.lockMenu}) {
            got += b ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(got, expected);
    }

    // ---- Limits and pushes ----

    void rowLimits()
    {
        // Follows the limit sent with each request as rows arrive. The steps up to the refresh run
        // straight through without waiting, so the rows are the ones handed in here and not the
        // simulator's replies.
        LiveviewAlertHistoryWidget history(nullptr);
        history.SetLayoutData(Layout61());
        QCOMPARE(history.GetRowLimit(), 50);
        history.Load(false, false);
        QCOMPARE(history.GetRowLimit(), 50);
        auto rowsOf = [](int count) {
            QList<Json::Value> recs;
            for (int i = 0; i < count; ++i) {
                Json::Value rec(Json::objectValue);
                rec["id"] = 1000 + i;
                rec["devType"] = 1;
                rec["cameraId"] = 1;
                recs << rec;
            }
            return Records(recs);
        };
        // 50 rows came for a limit of 50. A plain reload keeps asking for 50, and loading more
        // asks for 50 + 50 = 100.
        history.SlotEventLoadDone(nullptr, rowsOf(50));
        history.Load(false, false);
        QCOMPARE(history.GetRowLimit(), 50);
        history.Load(false, true);
        QCOMPARE(history.GetRowLimit(), 100);
        // 30 rows came for a limit of 100, so the list is shorter than asked for. The next plain
        // load asks for 30 + 50 = 80.
        history.SlotEventLoadDone(nullptr, rowsOf(30));
        history.Load(false, false);
        QCOMPARE(history.GetRowLimit(), 80);
        // The refresh button forgets the rows and the selection.
        history.GetView()->setCurrentIndex(history.GetModel()->index(2, 0));
        history.SlotSaveCurrentSelection();
        QCOMPARE(history.GetSavedSelection().size(), 1);
        // Asking for the next page leaves the present rows in place until the reply arrives, so
        // the count is still 30.
        history.SlotPageBtnClicked(PAGEBAR_BTN_NEXT);
        QCOMPARE(history.GetModel()->rowCount(), 30);
        history.SlotPageBtnClicked(PAGEBAR_BTN_REFRESH);
        QVERIFY(history.GetSavedSelection().isEmpty());
        QCOMPARE(history.GetRowLimit(), 50);
        // Waiting for the simulator's rows proves that the refresh really sent a request and did
        // not just empty the list.
        QTRY_VERIFY_WITH_TIMEOUT(history.GetModel()->rowCount() > 0, kWaitMs);
    }

    // A push should reload the history when it names a device that has a row, and cause no request
    // otherwise. The four rows set up here are a camera and an I/O module and a till of the host,
    // and a camera of server 3.
    void pushReactions()
    {
        LiveviewAlertHistoryWidget history(nullptr);
        history.SetLayoutData(Layout61());
        history.SlotEventLoadDone(
            nullptr, Records({Parse(R"({"id":1,"devType":1,"cameraId":2})"), Parse(R"({"id":2,"devType":16,"cameraId":21})"),
                              Parse(R"({"id":3,"devType":256,"cameraId":31})"),
                              Parse(R"({"id":4,"devType":1,"crvId":3,"cameraId":1001})")}));
        const int before = Calls("Enum").size();
        // None of these four matches: cameras 7 and 8, module 22 and till 32 have no row, and the
        // last push carries a text where a list of tills is expected. Waiting for idle first makes
        // sure that a wrongly sent request would have reached the log.
        history.SlotCameraChanged(QStringLiteral("7,8"));
        history.SlotIOModuleChanged(22);
        history.SlotPosChanged(Parse(R"([{"id":32}])"));
        history.SlotWebsocketUpdate(WS_CMD_POS_UPDATE, Parse(R"({"POSStatus":"31"})"));
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(Calls("Enum").size(), before);
        // The server's "POSUpdate" push over the socket reloads for a till with a row.
        QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
        Json::Value frames;
        // The frame for till 32 goes first and must do nothing. Exactly one more request after
        // both frames shows that till 31 alone caused the reload.
        frames["frames"].append(R"({"POSUpdate": {"POSStatus": [{"id": 32}]}})");
        frames["frames"].append(R"({"POSUpdate": {"POSStatus": [{"id": 31, "status": 1}]}})");
        m_sim.Control("POST", QStringLiteral("/__sim/push/send"), frames);
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Enum").size(), before + 1, kWaitMs);
        // The simulator holds more than four matching alerts, so a count above 4 means the reply
        // has replaced the handed-in rows. Putting them back earlier would let the late reply
        // overwrite them.
        QTRY_VERIFY_WITH_TIMEOUT(history.GetModel()->rowCount() > 4, kWaitMs);
        history.SlotEventLoadDone(
            nullptr, Records({Parse(R"({"id":1,"devType":1,"cameraId":2})"), Parse(R"({"id":2,"devType":16,"cameraId":21})"),
                              Parse(R"({"id":3,"devType":256,"cameraId":31})"),
                              Parse(R"({"id":4,"devType":1,"crvId":3,"cameraId":1001})")}));
        // The socket is closed so that no real push can add a request while the loop below counts
        // them one at a time.
        WebSocketNotifier::GetInstance()->DeActivate();
        for (int step = 0; step < 4; ++step) {
            const int count = Calls("Enum").size();
            switch (step) {
            // Camera 4 is the row with cameraId 1001, known by its number on server 3. The space
            // after the comma also checks that the id list is trimmed.
            case 0: history.SlotCameraChanged(QStringLiteral("9, 4")); break;
            case 1: history.SlotIOModuleChanged(21); break;
            case 2: history.SlotWebsocketUpdate(WS_CMD_POS_UPDATE, Parse(R"({"POSStatus":[{"id":31}]})")); break;
            default: history.SlotCameraChanged(QStringLiteral("2")); break;
            }
            QTRY_COMPARE_WITH_TIMEOUT(Calls("Enum").size(), count + 1, kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(history.GetModel()->rowCount() > 4, kWaitMs);
            // Each reload brings the simulator's rows, so the four known ones are restored before
            // the next step.
            history.SlotEventLoadDone(
                nullptr, Records({Parse(R"({"id":1,"devType":1,"cameraId":2})"), Parse(R"({"id":2,"devType":16,"cameraId":21})"),
                                  Parse(R"({"id":3,"devType":256,"cameraId":31})"),
                                  Parse(R"({"id":4,"devType":1,"crvId":3,"cameraId":1001})")}));
        }
        // A viewed recording marks its row only (server and id agree).
        history.SlotAlertRecViewed(0, 4);
        // Server 0 has no alert 4 in the list; the row with id 4 belongs to server 3 and must stay
        // unmarked.
        QVERIFY(!history.GetModel()->index(3, 0).data(REC_ROLE_VIEWED).toBool());
        history.SlotAlertRecViewed(3, 4);
        QVERIFY(history.GetModel()->index(3, 0).data(REC_ROLE_VIEWED).toBool());
    }

    // ---- End to end ----

    void historyEndToEnd()
    {
        auto *history = new LiveviewAlertHistoryWidget(m_main);
        history->resize(700, 600);
        history->SetLayoutData(Layout61());
        history->show();
        // The spies are set up before the load, because the mask signal is expected during the
        // call to Load itself.
        QSignalSpy masks(history, &LiveviewAlertHistoryWidget::SigMask);
        QSignalSpy unmasks(history, &LiveviewAlertHistoryWidget::SigUnmask);
        history->Load(true, false);
        QCOMPARE(masks.count(), 1);
        QVERIFY(masks.first().first().toBool());
        QTRY_COMPARE_WITH_TIMEOUT(unmasks.count(), 1, kWaitMs);
        // Nine of the simulator's eleven alerts belong to this layout's devices. 3/101 stands
        // between 0/109 and 0/108, so the order is not by id.
        QTRY_COMPARE_WITH_TIMEOUT(Ids(history->GetModel()),
                                  QStringLiteral("0/109 3/101 0/108 0/107 0/106 0/105 0/103 0/102 0/101"), kWaitMs);
        const Json::Value first = Calls("Enum").last();
        QCOMPARE(first["limit"].asInt(), 50);
        // With no condition ticked, neither a type nor a source restriction is sent.
        QVERIFY(!first.isMember("type") && !first.isMember("srcId") && !first.isMember("camIdList"));
        QCOMPARE(history->GetView()->currentIndex().row(), 0);
        QVERIFY(history->GetUpdateTimer()->isActive());
        QCOMPARE(history->GetButton("deleteAll")->text(), QStringLiteral("Delete all"));

        // The filter button drops the panel and takes it back.
        LiveviewAlertHistoryFilter *filter = history->GetFilter();
        history->GetButton("filter")->click();
        QVERIFY(filter->isVisible());
        history->GetButton("filter")->click();
        QVERIFY(!filter->isVisible());
        // Filter: locked alerts only; the condition bar shows its chip and the count.
        Tick(filter, filter->GetLockField(), true);
        // Index 1 is "locked" and goes out as lock 2. Alert 0/103 is the one locked alert, so a
        // single row remains.
        filter->GetLockField()->setCurrentIndex(1);
        filter->SlotProcFilter();
        QTRY_COMPARE_WITH_TIMEOUT(Ids(history->GetModel()), QStringLiteral("0/103"), kWaitMs);
        QCOMPARE(Calls("Enum").last()["lock"].asInt(), 2);
        QVERIFY(history->GetConditionBar()->isVisibleTo(history));
        QCOMPARE(history->GetConditionBar()->GetResultNumber(), 1);
        QCOMPARE(history->GetButton("deleteAll")->text(), QStringLiteral("Delete filtered items"));

        // The filter on unlocked alerts; delete them all: the question says so, "Clear" carries
        // the filter and no limit, and the locked alert stays.
        filter->GetLockField()->setCurrentIndex(0);
        filter->SlotProcFilter();
        // Unlocked alerts only: 9 - 1 = 8. Waiting for them matters, since the deletion that
        // follows is meant for this filter.
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 8, kWaitMs);
        history->SlotConfirmDeleteAll();
        BorvMsgWidget *box = ShownMsgBox();
        QVERIFY(box);
        QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("match the applied filter")));
        // The answer is given by emitting the box's signal, so the test does not depend on finding
        // or clicking its button.
        emit box->SigYesClicked();
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Clear").size(), 1, kWaitMs);
        const Json::Value clear = Calls("Clear").last();
        QCOMPARE(clear["lock"].asInt(), 1);
        QVERIFY(!clear.isMember("limit"));
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 0, kWaitMs);
        // Asks the simulator for its stored alerts, not the widget, because the widget would also
        // show an empty list if the rows had merely been filtered away. 11 - 8 leaves 3.
        const Json::Value left = m_sim.Control("GET", QStringLiteral("/__sim/alerts"))["data"]["records"];
        QStringList kept;
        for (const Json::Value &rec : left) {
            kept << QStringLiteral("%1/%2").arg(rec["crvId"].asInt()).arg(rec["id"].asInt());
        }
        // The I/O module and camera 7 are not in the layout; the locked alert does not match.
        QCOMPARE(kept.join(QLatin1Char(' ')), QStringLiteral("0/104 3/102 0/103"));

        // Closing the chip clears the filter: the locked alert shows again and can be unlocked.
        emit history->GetConditionBar()->SigConditionBarClosed();
        QTRY_COMPARE_WITH_TIMEOUT(Ids(history->GetModel()), QStringLiteral("0/103"), kWaitMs);
        QVERIFY(!history->GetConditionBar()->isVisibleTo(history));
        QCOMPARE(history->GetButton("deleteAll")->text(), QStringLiteral("Delete all"));
        // Selecting the row is what updates the buttons: a locked row enables unlock and disables
        // lock.
        history->GetView()->selectionModel()->select(history->GetModel()->index(0, 0), QItemSelectionModel::Select);
        QVERIFY(history->GetButton("unlock")->isEnabled());
        QVERIFY(!history->GetButton("lock")->isEnabled());
        history->SlotUnlock();
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Unlock").size(), 1, kWaitMs);
        // The row must show as unlocked before the next step, since a selection of locked rows
        // cannot be deleted.
        QTRY_VERIFY_WITH_TIMEOUT(!history->GetModel()->index(0, 0).data(REC_ROLE_LOCKED).toBool(), kWaitMs);

        // Delete the selected row: asked first, then "ClearSelected" names it by server.
        history->GetView()->selectionModel()->select(history->GetModel()->index(0, 0),
                                                     QItemSelectionModel::ClearAndSelect);
        // The box of the earlier delete-all question may still be around, and ShownMsgBox has to
        // return the new one.
        DropMsgBoxes();
        history->SlotConfirmDeleteSelected();
        box = ShownMsgBox();
        QVERIFY(box);
        QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("All selected history logs will be deleted")));
        emit box->SigYesClicked();
        QTRY_COMPARE_WITH_TIMEOUT(Calls("ClearSelected").size(), 1, kWaitMs);
        // idList maps the server id to the alert ids as text, so the pair "0" and "103" means
        // alert 103 of server 0.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(Calls("ClearSelected").last()["idList"], true)),
                 QStringLiteral(R"({"0":"103"})"));
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 0, kWaitMs);
        DropMsgBoxes();

        // A new alert arrives with the next update.
        QVERIFY(Control(QStringLiteral("/__sim/alerts/raise"),
                        R"({"record":{"crvId":0,"devType":1,"cameraId":2,"camera_name":"Parking Lot","event":[0]}})"));
        // Shortening the interval to 10 ms and restarting the timer brings the next update at
        // once, without waiting for the usual period.
        history->GetUpdateTimer()->setInterval(10);
        history->GetUpdateTimer()->start();
        // One row, although the simulator also still holds 0/104 and 3/102: those belong to
        // devices outside the layout.
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 1, kWaitMs);
        // Hidden, it stops polling.
        history->hide();
        QVERIFY(!history->GetUpdateTimer()->isActive());
        // Deleted here and not left to the parent window, so the widget is gone before
        // cleanupTestCase takes down the web API.
        delete history;
    }
};

// Supplies main() with an application object. The moc file is included below because the class
// with Q_OBJECT is defined in a source file, where its generated code has to see the full class.
QTEST_MAIN(TestAlertHistorySim)
#include "tst_AlertHistorySim.moc"
