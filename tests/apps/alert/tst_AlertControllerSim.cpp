// The alert controller against the simulator's sources and alerts: the request parameters per
// layout (instant playback, speakers and their groups, point-of-sale and analytics channels,
// e-maps with their digital inputs as bit masks, missing e-maps, servers that do not exist,
// disabled services), the update merge with its truncation, deletions in both forms and ids
// repeated across servers, refused "auInfo" and failed loads, the update request, the wire forms
// of the actions, downloads, and a central-management host whose servers repeat alert ids.
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/alert/AlertController.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"

using TestSupport::kWaitMs;

namespace {

// A text that does not parse only warns here; the test shows it later by a comparison that does
// not hold.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    if (VTRYJson::Parse(text.toStdString(), value) != 0) {
        qWarning("fixture does not parse: %s", qPrintable(text));
    }
    return value;
}

// Json::Value keeps the members of an object sorted by name, so two values can be compared as text
// whatever order the fixture was written in. Arrays keep their order, which therefore counts.
QString Compact(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value, true));
}

// One alert record as the store keeps it.
Json::Value Rec(int crvId, int id, int start, int devType = 1, const char *name = "")
{
    // Every member the store requires, so that it keeps the record.
    Json::Value rec = Parse(QStringLiteral(
        R"({"archived":false,"camera_name":"","cameraId":1,"closing":false,"eventSize":1.0,"mountId":0,)"
        R"("sub_type":0,"reason":1,"event_type":"1","recording":false,"snapshot_medium":"","stopTime":0,)"
        R"("frameCount":1,"video_type":1,"blViewed":false,"blFileDel":false,"folder":"","audio_format":"",)"
        R"("resoW":1,"resoH":1})"));
    rec["crvId"] = crvId;
    rec["id"] = id;
    rec["devType"] = devType;
    rec["startTime"] = start;
    // The id doubles as the update time, so a record with a higher id also counts as updated
    // later.
    rec["update_time"] = id;
    rec["name"] = name;
    return rec;
}

// The total is separate from the number of records, so a test can claim more alerts on the server
// than the reply carries. The default timestamp of 1 is what later checks find when no newer reply
// was accepted.
Json::Value Reply(const Json::Value &records, int total,
                  const Json::Value &deleted = Json::Value(Json::arrayValue), qint64 timestamp = 1)
{
    Json::Value reply(Json::objectValue);
    reply["history"] = records;
    reply["total"] = total;
    // The cast names the overload: where Json::Int64 is a long, a qint64 matches none of the
    // constructors exactly and the call would be ambiguous.
    reply["auInfo"]["timestamp"] = Json::Int64(timestamp);
    // Present even without deletions, since a reply that lacks this member is refused, as
    // refusedAuInfo shows.
    reply["auInfo"]["deleteByRecordId"]["data"] = Json::Value(Json::arrayValue);
    for (const Json::Value &id : deleted) {
        Json::Value entry(Json::objectValue);
        entry["id"] = id;
        reply["auInfo"]["deleteByRecordId"]["data"].append(entry);
    }
    return reply;
}

// Writes each record as server/id in list order, such as "3/9 0/5", so one comparison covers
// membership, server and position.
QString Keys(const RecordPtrList &list)
{
    QStringList keys;
    for (const QSharedPointer<Record> &r : list) {
        keys << QStringLiteral("%1/%2").arg(JsonIn(r->data, "crvId", 0)).arg(JsonIn(r->data, "id", 0));
    }
    return keys.join(QLatin1Char(' '));
}

}  // namespace

// The tests share one simulator and one signed-in session. State that a test changes for all of
// them is put back by init, and the request log is not reset but read from a mark.
class TestAlertControllerSim : public QObject
{
    Q_OBJECT
private:
    // The calls of one method of the alert API that reached the simulator, directly or through the
    // host's redirect, as {"crvId": server, "params": what the server read}.
    QList<Json::Value> Calls(const char *method)
    {
        QList<Json::Value> calls;
        const Json::Value log = m_sim.Log();
        for (Json::ArrayIndex i = m_mark; i < log.size(); ++i) {
            const Json::Value &entry = log[i];
            const Json::Value &params = entry["params"];
            Json::Value call(Json::objectValue);
            // A request that names the alert API itself went straight to the host, which counts as
            // server 0.
            if (entry["api"].asString() == "BORV.Vantory.Alert" && entry["api_method"].asString() == method) {
                call["crvId"] = 0;
                call["params"] = params;
            } else if (entry["api"].asString() == "BORV.Vantory.CMS" && params["webAPI"].isObject() &&
                       params["webAPI"]["api"].asString() == "BORV.Vantory.Alert" &&
                       params["webAPI"]["method"].asString() == method) {
                // The host's redirect carries the real request in "webAPI" and the server it is
                // meant for beside it.
                call["crvId"] = params["crvId"];
                call["params"] = params["webAPI"];
            } else {
                continue;
            }
            // These members belong to the envelope of a request. Without them the tests can
            // compare the complete parameters with a short text.
            for (const char *name : {"api", "method", "version", "dateFmt"}) {
                call["params"].removeMember(name);
            }
            calls << call;
        }
        return calls;
    }
    // Later Calls see only the requests from now on (a reset would end the session).
    void Mark() { m_mark = m_sim.Log().size(); }
    // A controller whose last load parameters are params, with the given list loaded.
    void Prime(AlertController &controller, const Json::Value &params, const Json::Value &records)
    {
        // Load is called for its parameters, which later updates and reloads reuse. Its request is
        // then aborted, so that the simulator's answer cannot replace the records that are fed in
        // by hand.
        controller.Load(false, params);
        controller.GetStore()->AbortWebapi();
        controller.GetStore()->LoadData(Reply(records, records.size()), nullptr);
    }
    // Each pair is server, then alert id, while the roles are the other way round: the id is under
    // 256, which is Qt::UserRole, and the server under 258.
    QStandardItemModel *Rows(const QList<QPair<int, int>> &servedIds)
    {
        // Owned by the test object, so the indexes made from the model stay valid to the end of
        // the test, also while requests are under way.
        auto *model = new QStandardItemModel(this);
        for (const auto &row : servedIds) {
            auto *item = new QStandardItem;
            item->setData(row.second, 256);
            item->setData(1, 257);
            item->setData(row.first, 258);
            // The paired camera's server: never the one the alert is kept on.
            item->setData(99, 261);
            model->appendRow(item);
        }
        return model;
    }
    static QList<QModelIndex> All(QStandardItemModel *model)
    {
        QList<QModelIndex> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            rows << model->index(r, 0);
        }
        return rows;
    }

    SimServer m_sim;
    QTemporaryDir m_home;
    // Index in the simulator's log where Calls begins to read; Mark moves it to the current end.
    Json::ArrayIndex m_mark = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The configuration and settings paths are redirected before anything below reads them, so
        // the run neither depends on the user's own settings nor changes them.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("settings")));
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        ClientSettings settings;
        settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
        // Lets a download start without asking where to put the file, which nobody could answer in
        // a test run.
        settings.SetAlwaysAskDownloadLocation(false);
        settings.Save();
        FileDownloadMgr::CreateInstance();
        // The reset and the alert fixtures come before the sign-in, because a reset afterwards
        // would end the session.
        QVERIFY(m_sim.Reset());
        QVERIFY(JsonIn(
            m_sim.Control("POST", QStringLiteral("/__sim/alerts/setup"), Json::Value(Json::objectValue)),
            "success", false));
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);
    }

    // The simulator stops last, so the clients of its connections are shut down while it still
    // answers.
    void cleanupTestCase()
    {
        FileDownloadMgr::FreeInstance();
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }

    // Runs before every test function and every data row, and undoes the two switches that
    // requestParams changes.
    void init()
    {
        GlobalStore::GetGlobalInfo()->SetEmapTraverse(false);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
    }

    void requestParams_data()
    {
        QTest::addColumn<QString>("channels");
        QTest::addColumn<bool>("traverse");
        QTest::addColumn<bool>("ioService");
        QTest::addColumn<QString>("params");
        // Empty lists are sent as an empty text and empty arrays, not left out.
        const QString none = QStringLiteral(R"({"camIdList":"","deviceList":[],"emapDIList":[]})");
        QTest::newRow("no layout") << QString() << false << true << none;
        // Camera 2 has instant playback off and adds nothing; camera 1 is in the layout twice and
        // is listed once. The id text is sorted ("1,4"), while the device list keeps the layout's
        // order (4, then 1).
        QTest::newRow("cameras with instant playback only")
            << R"([{"itemType":0,"idOnHost":4,"crvId":3,"name":"Camera 4","enableInstPlay":true},
                  {"itemType":0,"idOnHost":2,"crvId":0,"enableInstPlay":false},
                  {"itemType":0,"idOnHost":1,"crvId":0,"enableInstPlay":true},
                  {"itemType":0,"idOnHost":1,"crvId":0,"enableInstPlay":true}])"
            << false << true
            << R"({"camIdList":"1,4","deviceList":[{"deviceType":1,"idOnHost":4},{"deviceType":1,"idOnHost":1}],)"
               R"("emapDIList":[]})";
        // The point-of-sale channel adds two devices, its camera 1 and itself under itemId 31. The
        // item of type 6 adds nothing.
        QTest::newRow("point of sale with its camera, an analytics task")
            << R"([{"itemType":5,"itemId":31,"idOnHost":1,"crvId":0,"camName":"Lobby","enableInstPlay":true},
                  {"itemType":7,"itemId":71,"crvId":0},{"itemType":6,"itemId":11}])"
            << false << true
            << R"({"camIdList":"1","deviceList":[{"deviceType":1,"idOnHost":1},{"deviceType":256,"idOnHost":31},)"
               R"({"deviceType":1024,"idOnHost":71}],"emapDIList":[]})";
        // One camera 3 comes from speaker 41 and the other from a group, and here the repeated id
        // stays. The camera of speaker 42, on server 5, does not appear.
        QTest::newRow("a speaker's paired camera, a group's, a group without")
            << R"([{"itemType":8,"itemId":41,"idOnHost":3,"crvId":0,"enableInstPlay":true},
                  {"itemType":8,"itemId":42,"idOnHost":2,"crvId":5,"enableInstPlay":true},
                  {"itemType":9,"itemId":52},{"itemType":9,"itemId":51}])"
            << false << true
            << R"({"camIdList":"3,3","deviceList":[{"deviceType":1,"idOnHost":3},{"deviceType":1,"idOnHost":3}],)"
               R"("emapDIList":[]})";
        // Digital inputs on one device are joined into one entry whose portIdx is a mask: 5.0 is 1
        // + 4, so bits 0 and 2 are set. The module known to the host as 22 has the id 7 on its own
        // server 3.
        QTest::newRow("an e-map: whole devices, ports as bit masks, unknown servers left out")
            << R"([{"itemType":1,"id":9}])" << false << true
            << R"({"camIdList":"2,2","deviceList":[{"deviceType":1,"idOnHost":2},{"deviceType":1,"idOnHost":2},)"
               R"({"deviceType":16,"idOnHost":21},{"deviceType":16,"idOnHost":22},{"deviceType":256,"idOnHost":32}],)"
               R"("emapDIList":[{"crvId":3,"devType":16,"deviceType":16,"idOnHost":22,"idOnRec":7,"portIdx":0.0},)"
               R"({"crvId":0,"devType":1,"deviceType":1,"idOnHost":2,"idOnRec":2,"portIdx":5.0}]})";
        // The same e-map as in the row above. The modules of type 16 vanish from both lists, while
        // the digital inputs of camera 2 stay, as they do not hang on that service.
        QTest::newRow("no I/O modules while their service is off")
            << R"([{"itemType":1,"id":9}])" << false << false
            << R"({"camIdList":"2,2","deviceList":[{"deviceType":1,"idOnHost":2},{"deviceType":1,"idOnHost":2},)"
               R"({"deviceType":256,"idOnHost":32}],"emapDIList":[{"crvId":0,"devType":1,"deviceType":1,)"
               R"("idOnHost":2,"idOnRec":2,"portIdx":5.0}]})";
        // Traversing is on here, so the lookup of the missing map is tried under both the map's
        // own id and the option; the result equals that of no layout.
        QTest::newRow("a missing e-map adds nothing")
            << R"([{"itemType":1,"id":77}])" << true << true << none;
        QTest::newRow("e-maps below are read when traversing")
            << R"([{"itemType":1,"id":1}])" << true << true
            << R"({"camIdList":"","deviceList":[{"deviceType":16,"idOnHost":21}],)"
               R"("emapDIList":[{"crvId":0,"devType":16,"deviceType":16,"idOnHost":21,"idOnRec":21,"portIdx":0.0}]})";
    }
    void requestParams()
    {
        QFETCH(QString, channels);
        QFETCH(bool, traverse);
        QFETCH(bool, ioService);
        QFETCH(QString, params);
        GlobalStore::GetGlobalInfo()->SetEmapTraverse(traverse);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, ioService);
        AlertController controller(nullptr, true);
        // The first row leaves the controller without any layout, which is a different state from
        // a layout with an empty channel list.
        if (!channels.isEmpty()) {
            Json::Value layout(Json::objectValue);
            layout["Channels"] = Parse(channels);
            controller.SetLayoutData(layout);
        }
        QCOMPARE(Compact(controller.GetRequestParams()), Compact(Parse(params)));
        // The history's controller names no camera and no I/O module.
        AlertController history(nullptr, false);
        // Takes over the same layout, so a difference in the parameters can only come from the
        // constructor's second argument.
        history.SetLayoutData(controller.GetLayoutData());
        const Json::Value base = history.GetRequestParams();
        QVERIFY(!base.isMember("camIdList") && !base.isMember("emapDIList"));
        for (const Json::Value &device : base["deviceList"]) {
            // Of all the device types only transaction devices (256) and analytics tasks (1024)
            // are left for the history.
            QVERIFY(device["deviceType"].asInt() == 256 || device["deviceType"].asInt() == 1024);
        }
    }

    void itemServers()
    {
        AlertController controller(nullptr, true);
        Json::Value layout(Json::objectValue);
        layout["Channels"] = Parse(R"([{"itemType":0,"idOnHost":4,"crvId":3,"enableInstPlay":true},
                                       {"itemType":0,"idOnHost":1,"crvId":0,"enableInstPlay":true},
                                       {"itemType":0,"idOnHost":6,"crvId":8,"enableInstPlay":true}])");
        controller.SetLayoutData(layout);
        QStringList ids;
        for (const BorvServerInfo &server : controller.GetItemServers()) {
            ids << QString::number(server.GetCrvId());
        }
        // The layout names the servers 3, 0 and 8. The result is in ascending order, and 8, which
        // the client does not know, is left out.
        QCOMPARE(ids.join(QLatin1Char(',')), QStringLiteral("0,3"));
    }

    // The device filter's rows of analytics tasks and transaction devices are named even when
    // the client's stores do not hold them (the analytics tasks load only from a server of an
    // analytics model): by the name the layout carries, of its own type only.
    void deviceNamesFromTheLayout_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("name");
        // With both members present, itemName wins over name; the next row falls back to name.
        QTest::newRow("analytics task, item name")
            << int(EMAP_ITEM_VA_TASK) << R"({"itemType":7,"itemId":71,"crvId":0,"name":"Door","itemName":"Door count"})"
            << "Door count";
        QTest::newRow("analytics task, name only")
            << int(EMAP_ITEM_VA_TASK) << R"({"itemType":7,"itemId":73,"crvId":0,"name":"Night watch"})" << "Night watch";
        // A number and an array are not turned into text. The device is still listed, with an
        // empty name.
        QTest::newRow("analytics task, names of another type")
            << int(EMAP_ITEM_VA_TASK) << R"({"itemType":7,"itemId":74,"crvId":0,"name":5,"itemName":["x"]})" << "";
    }
    void deviceNamesFromTheLayout()
    {
        QFETCH(int, kind);
        QFETCH(QString, channel);
        QFETCH(QString, name);
        AlertController controller(nullptr, true);
        Json::Value layout(Json::objectValue);
        layout["Channels"].append(Parse(channel));
        controller.SetLayoutData(layout);
        const QList<BorvDevInfo> devices = controller.GetItemInfos(EMAP_ITEM_TYPE(kind));
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first().name, name);
    }

    // A record is written as server, id, start time and, if it has one, a name. The total is what
    // the server reports after the update, and reload tells whether a full load has to follow the
    // merge.
    void merges_data()
    {
        QTest::addColumn<QString>("loadParams");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("updated");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("reload");
        const QString two = R"([[0,5,500],[0,4,400]])";
        QTest::newRow("the same alert keeps its place") << R"({"limit":50})" << two << R"([[0,4,400,"new"]])"
                                                        << "[]" << 2 << "0/5 0/4" << false;
        // Both records have id 5, so the merge has to match on server and id together; only 3/5 is
        // replaced.
        QTest::newRow("the same id of another server is another alert") << R"({"limit":50})"
                                                                        << R"([[0,5,500],[3,5,450]])"
                                                                        << R"([[3,5,450,"new"]])"
                                                                        << "[]" << 2 << "0/5 3/5" << false;
        // Start time 600 is later than the 500 at the head of the list, so the record goes in
        // front.
        QTest::newRow("a newer alert goes first") << R"({"limit":50})" << two << R"([[3,9,600]])"
                                                  << "[]" << 3 << "3/9 0/5 0/4" << false;
        // Start time 100 is older than both, so the record lands third and the limit of 2 cuts it
        // off again. The total of 3 causes no reload, because the list is already full.
        QTest::newRow("an older one is appended, then cut at the limit")
            << R"({"limit":2})" << two << R"([[0,1,100]])"
            << "[]" << 3 << "0/5 0/4" << false;
        // The list had two records and keeps two: 0/9 comes in at the front and 0/4 drops off the
        // end.
        QTest::newRow("without a limit the list keeps its length") << R"({})" << two << R"([[0,9,900]])"
                                                                   << "[]" << 3 << "0/9 0/5" << false;
        // The id is the part after the separator. The part before it is not the server: "1_4"
        // removes a record of server 0.
        QTest::newRow("a deletion removes the alert") << R"({"limit":50})" << two << "[]"
                                                      << R"(["1_4"])" << 1 << "0/5" << false;
        QTest::newRow("a text without a separator is ignored") << R"({"limit":50})" << two << "[]"
                                                               << R"(["4","x_y"])" << 2 << "0/5 0/4" << false;
        // The deletion does not say whose 5 is meant, and both 0/5 and 3/5 would match. Neither is
        // removed, and a full load settles it.
        QTest::newRow("an id rows of two servers carry reloads") << R"({"limit":50})"
                                                                 << R"([[0,5,500],[3,5,450]])"
                                                                 << "[]"
                                                                 << R"(["1_5"])" << 1 << "0/5 3/5" << true;
        // The id -1 names no single alert, so nothing is removed from the list and it is loaded
        // anew.
        QTest::newRow("a deletion of unknown extent reloads") << R"({"limit":50})" << two << "[]"
                                                              << R"(["0_-1"])" << 2 << "0/5 0/4" << true;
        // Two records are shown where three would fit, and the server has five, so the gap can
        // only be filled by a full load.
        QTest::newRow("a short list with more on the server reloads") << R"({"limit":3})" << two << "[]"
                                                                      << "[]" << 5 << "0/5 0/4" << true;
    }
    void merges()
    {
        QFETCH(QString, loadParams);
        QFETCH(QString, list);
        QFETCH(QString, updated);
        QFETCH(QString, deleted);
        QFETCH(int, total);
        QFETCH(QString, keys);
        QFETCH(bool, reload);
        auto records = [](const QString &text) {
            Json::Value out(Json::arrayValue);
            for (const Json::Value &r : Parse(text)) {
                out.append(
                    Rec(r[0].asInt(), r[1].asInt(), r[2].asInt(), 1, r.size() > 3 ? r[3].asCString() : ""));
            }
            return out;
        };
        AlertController controller(nullptr, true);
        Prime(controller, Parse(loadParams), records(list));
        // The spies are made after Prime, so its own load does not count.
        QSignalSpy loaded(&controller, &AlertController::SigEventLoad);
        QSignalSpy reloads(controller.GetStore(), &BorvWebApiStore::SigBeforeLoad);
        // Timestamp 7 differs from the 1 that Prime left, which shows that the accepted update
        // moved it.
        controller.GetUpdateStore()->LoadData(Reply(records(updated), total, Parse(deleted), 7), nullptr);
        // A reload that the merge started has been counted by now. It is aborted so that its
        // answer cannot replace the merged list before the checks.
        controller.GetStore()->AbortWebapi();
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(Keys(controller.GetStore()->GetList()), keys);
        QCOMPARE(controller.GetStore()->GetTotalCount(), total);
        QCOMPARE(reloads.count(), reload ? 1 : 0);
        QCOMPARE(controller.GetActionTimestamp(), qint64(7));
        // The keys would be the same had the merge kept the old record, so the name tells whether
        // its content was replaced. Without a "new" in the update the name has to stay empty.
        for (const QSharedPointer<Record> &r : controller.GetStore()->GetList()) {
            if (JsonIn(r->data, "id", 0) == 4 ||
                (JsonIn(r->data, "crvId", 0) == 3 && updated.contains("new"))) {
                QCOMPARE(QString::fromStdString(JsonIn(r->data, "name", "")),
                         updated.contains("new") ? QStringLiteral("new") : QString());
            }
        }
    }

    // Each row breaks one rule for "auInfo": it must be there, its timestamp must be a number, the
    // ids of its deletions must be texts, and the deletions member must not be missing.
    void refusedAuInfo_data()
    {
        QTest::addColumn<QString>("auInfo");
        QTest::newRow("missing") << QString();
        QTest::newRow("timestamp as text") << R"({"timestamp":"5","deleteByRecordId":{"data":[]}})";
        QTest::newRow("an id as a number") << R"({"timestamp":5,"deleteByRecordId":{"data":[{"id":4}]}})";
        QTest::newRow("no deletions member") << R"({"timestamp":5})";
    }
    void refusedAuInfo()
    {
        QFETCH(QString, auInfo);
        AlertController controller(nullptr, true);
        Json::Value list(Json::arrayValue);
        list.append(Rec(0, 5, 500));
        Prime(controller, Parse(R"({"limit":50})"), list);
        // Taken before the refused replies, so the later comparison shows that record 9 did not
        // advance the sequence from 5.
        const QMap<int, qint64> sequences = controller.GetUpdateSequences();
        QSignalSpy loaded(&controller, &AlertController::SigEventLoad);
        Json::Value reply = Reply(Json::Value(Json::arrayValue), 0);
        Json::Value fresh(Json::arrayValue);
        fresh.append(Rec(0, 9, 900));
        reply["history"] = fresh;
        reply.removeMember("auInfo");
        if (!auInfo.isEmpty()) {
            reply["auInfo"] = Parse(auInfo);
        }
        // The same reply goes through both ways in, the update and the full load, as each of them
        // has to check "auInfo" for itself.
        controller.GetUpdateStore()->LoadData(reply, nullptr);
        controller.GetStore()->LoadData(reply, nullptr);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(Keys(controller.GetStore()->GetList()), QStringLiteral("0/9"));  // the store's, not shown
        QCOMPARE(controller.GetUpdateSequences(), sequences);
        // Still the 1 from Prime, although two of the rows bring a valid timestamp of 5.
        QCOMPARE(controller.GetActionTimestamp(), qint64(1));
    }

    void failedUpdateChangesNothing()
    {
        AlertController controller(nullptr, true);
        Json::Value list(Json::arrayValue);
        list.append(Rec(0, 5, 500));
        Prime(controller, Parse(R"({"limit":50})"), list);
        // An accepted update first: its reply is what a failed one must not repeat.
        controller.GetUpdateStore()->LoadData(Reply(Json::Value(Json::arrayValue), 1), nullptr);
        // Created after the accepted update, so only an emission caused by the failed one would be
        // counted.
        QSignalSpy loaded(&controller, &AlertController::SigEventLoad);
        controller.GetUpdateStore()->LoadBack(false, Json::Value(), Json::Value(),
                                              QSharedPointer<Destructible>());
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(Keys(controller.GetStore()->GetList()), QStringLiteral("0/5"));
    }

    void updateRequest()
    {
        AlertController controller(nullptr, true);
        Json::Value list(Json::arrayValue);
        list.append(Rec(0, 9, 900));
        list.append(Rec(3, 4, 800));
        list.append(Rec(0, 7, 700));
        Prime(controller, Parse(R"({"limit":30,"from":12})"), list);
        // Each server's highest id: 9 for server 0, where 7 is on the list too, and 4 for server
        // 3.
        const QMap<int, qint64> expected{{0, 9}, {3, 4}};
        QCOMPARE(controller.GetUpdateSequences(), expected);
        // Leaves out the requests logged so far, so that the update is the one Enum call counted.
        Mark();
        controller.LoadUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Enum").size(), 1, kWaitMs);
        const Json::Value params = Calls("Enum").first()["params"];
        // The sequences travel as JSON text inside a string, not as an object, with the server ids
        // as keys.
        QCOMPARE(QString::fromStdString(params["update"].asString()), QStringLiteral(R"({"0":9,"3":4})"));
        QCOMPARE(params["auActionTimestamp"].asInt(), 1);
        // The limit and the offset come from the last full load, so the update asks for the same
        // page.
        QCOMPARE(params["limit"].asInt(), 30);
        QCOMPARE(params["from"].asInt(), 12);
        // Waits for the simulator's answer, which could otherwise arrive after the reply fed in
        // below and change the sequences again.
        QTRY_VERIFY_WITH_TIMEOUT(!controller.GetUpdateStore()->IsLoading(), kWaitMs);
        // A full load forgets a server whose records all went.
        Json::Value host(Json::arrayValue);
        host.append(Rec(0, 11, 950));
        controller.GetStore()->LoadData(Reply(host, 1), nullptr);
        const QMap<int, qint64> hostOnly{{0, 11}};
        QCOMPARE(controller.GetUpdateSequences(), hostOnly);
    }

    void actionWireForms()
    {
        AlertController controller(nullptr, true);
        // The two alerts of server 5 are not next to each other, so the grouping by server cannot
        // rely on neighbouring rows.
        QStandardItemModel *model = Rows({{5, 11}, {0, 3}, {5, 12}, {3, 7}});
        // Whether the owner's mask shows, as the signals tell it.
        QStringList order;
        connect(&controller, &AlertController::SigMask, this, [&order] { order << "mask"; });
        connect(&controller, &AlertController::SigUnmask, this, [&order] { order << "unmask"; });
        QSignalSpy unmasks(&controller, &AlertController::SigUnmask);
        Mark();
        controller.Lock(All(model), true, true);
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Lock").size(), 3, kWaitMs);
        QStringList wire;
        for (const Json::Value &call : Calls("Lock")) {
            wire << QStringLiteral("%1 %2").arg(call["crvId"].asInt()).arg(Compact(call["params"]));
        }
        // The requests leave in ascending server order but travel in parallel.
        wire.sort();
        // Four rows make three requests, one per server, with the ids of server 5 joined as
        // "11,12". The server id is also in the parameters, as text.
        QCOMPARE(wire, QStringList({R"(0 {"crvId":"0","idList":"3"})", R"(3 {"crvId":"3","idList":"7"})",
                                    R"(5 {"crvId":"5","idList":"11,12"})"}));
        // One mask for the action, one unmask per server; each success starts a masked reload, and
        // the last word is an unmask.
        QTRY_VERIFY_WITH_TIMEOUT(unmasks.count() >= 3 && !controller.GetStore()->IsLoading(), kWaitMs);
        QCOMPARE(order.first(), QStringLiteral("mask"));
        // The action masks once, and each of the three successes starts a reload that masks again.
        QCOMPARE(order.count(QStringLiteral("mask")), 1 + 3);
        QCOMPARE(order.last(), QStringLiteral("unmask"));
        QTRY_VERIFY_WITH_TIMEOUT(!controller.GetStore()->IsLoading(), kWaitMs);
        Mark();
        unmasks.clear();
        controller.Lock(All(model), false, false);
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Unlock").size(), 3, kWaitMs);
        // Unlike locking, deleting sends a single request to the host, with the ids grouped under
        // their servers.
        controller.Delete(All(model), true);
        QTRY_COMPARE_WITH_TIMEOUT(Calls("ClearSelected").size(), 1, kWaitMs);
        QCOMPARE(Compact(Calls("ClearSelected").first()["params"]),
                 QStringLiteral(R"({"idList":{"0":"3","3":"7","5":"11,12"}})"));
        QCOMPARE(Calls("ClearSelected").first()["crvId"].asInt(), 0);

        Json::Value filter(Json::objectValue);
        filter["limit"] = 50;
        filter["type"] = "0100";
        // The request is the given filter together with the controller's own parameters, whose
        // lists are empty here because no layout was set.
        controller.DeleteAll(filter);
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Clear").size(), 1, kWaitMs);
        QCOMPARE(
            Compact(Calls("Clear").first()["params"]),
            QStringLiteral(R"({"camIdList":"","deviceList":[],"emapDIList":[],"limit":50,"type":"0100"})"));
        // The filter is kept as the new load parameters without the device lists that were added
        // for the request.
        QCOMPARE(Compact(controller.GetLoadParams()), Compact(filter));
    }

    void failedActionOnlyUnmasks()
    {
        AlertController controller(nullptr, true);
        QStandardItemModel *model = Rows({{0, 3}});
        // Makes the simulator refuse Lock, so the action reaches its failure path through a real
        // answer.
        Json::Value script(Json::objectValue);
        script["match"]["api"] = "BORV.Vantory.Alert";
        script["match"]["method"] = "Lock";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(script));
        QSignalSpy unmasks(&controller, &AlertController::SigUnmask);
        QSignalSpy reloads(controller.GetStore(), &BorvWebApiStore::SigBeforeLoad);
        controller.Lock(All(model), true, true);
        QVERIFY(unmasks.wait(kWaitMs));
        // A reload would follow the unmask, so the requests have to come to rest before their
        // absence means anything.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(reloads.count(), 0);
    }

    void downloads()
    {
        // Empties the download history. It runs first so that the count of tasks is exact, and
        // again through the guard, which also covers a check that fails and returns early.
        auto clear = [] {
            QList<int> ids;
            for (const DownloadInfo &info : FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory()) {
                ids << info.m_TaskId;
            }
            FileDownloadMgr::GetHistoryMgr()->RemoveRecords(ids);
        };
        clear();
        auto guard = qScopeGuard(clear);
        AlertController controller(nullptr, true);
        Json::Value list(Json::arrayValue);
        Json::Value lobby = Rec(0, 9, 1700000000);
        lobby["camera_name"] = "Lobby";
        lobby["eventSize"] = 2.5;
        // Has the same id 9 as the host's record, so only the server tells the two apart; the file
        // names below show whether the right one was used.
        Json::Value branch = Rec(3, 9, 1699990000);
        branch["camera_name"] = "Camera 4";
        branch["eventSize"] = -3.0;
        list.append(lobby);
        list.append(branch);
        Prime(controller, Parse("{}"), list);
        // The rows are in another order than the list: the records are found by their key.
        QStandardItemModel *model = Rows({{3, 9}, {0, 9}, {5, 1}});
        controller.Download(All(model));
        const QList<DownloadInfo> tasks = FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory();
        QCOMPARE(tasks.size(), 2);
        QMap<int, DownloadInfo> byServer;
        // Sorted by server, so the checks do not depend on the order in which the history returns
        // the tasks.
        for (const DownloadInfo &info : tasks) {
            byServer.insert(info.m_CrvId, info);
        }
        QCOMPARE(byServer.value(0).m_FileType, 2);
        // The event size counts units of 1048576 bytes, so 2.5 becomes 2621440.
        QCOMPARE(byServer.value(0).m_FileSizeByte, qint64(2.5 * 1048576));
        QCOMPARE(Compact(byServer.value(0).m_JsonParams), QStringLiteral(R"({"eventId":9,"recEvtType":1})"));
        QVERIFY2(byServer.value(0).m_FileName.startsWith(QStringLiteral("Lobby - ")),
                 qPrintable(byServer.value(0).m_FileName));
        // The record's size is -3.0; a negative size is recorded as 0.
        QCOMPARE(byServer.value(3).m_FileSizeByte, qint64(0));
        QVERIFY(byServer.value(3).m_FileName.startsWith(QStringLiteral("Camera 4 - ")));
    }

    void hostWithRepeatedIds()
    {
        AlertController controller(nullptr, true);
        Json::Value layout(Json::objectValue);
        // Cameras of the host and of server 3, so that the load brings the alerts of both.
        layout["Channels"] = Parse(R"([{"itemType":0,"idOnHost":1,"crvId":0,"enableInstPlay":true},
            {"itemType":0,"idOnHost":4,"crvId":3,"enableInstPlay":true},
            {"itemType":0,"idOnHost":14,"crvId":3,"enableInstPlay":true},
            {"itemType":0,"idOnHost":2,"crvId":0,"enableInstPlay":true}])");
        controller.SetLayoutData(layout);
        QSignalSpy loaded(&controller, &AlertController::SigEventLoad);
        Json::Value limit(Json::objectValue);
        limit["limit"] = 50;
        // A real load this time, not records fed in by hand: the ids 101 and 102 then appear once
        // for each server.
        controller.Load(true, limit);
        QVERIFY(loaded.wait(kWaitMs));
        QString keys = Keys(controller.GetStore()->GetList());
        QVERIFY2(keys.contains(QStringLiteral("0/101")) && keys.contains(QStringLiteral("3/101")) &&
                     keys.contains(QStringLiteral("0/102")) && keys.contains(QStringLiteral("3/102")),
                 qPrintable(keys));

        // Locking the branch's 101 leaves the host's alone.
        QStandardItemModel *branch101 = Rows({{3, 101}});
        loaded.clear();
        controller.Lock(All(branch101), true, true);
        QVERIFY(loaded.wait(kWaitMs));
        // Returns 1 or 0 for a listed alert and -1 for one that is not on the list, so the same
        // helper can also prove a deletion.
        auto archived = [&](int crvId, int id) {
            for (const QSharedPointer<Record> &r : controller.GetStore()->GetList()) {
                if (JsonIn(r->data, "crvId", 0) == crvId && JsonIn(r->data, "id", 0) == id) {
                    return JsonIn(r->data, "archived", false) ? 1 : 0;
                }
            }
            return -1;
        };
        QCOMPARE(archived(3, 101), 1);
        QCOMPARE(archived(0, 101), 0);

        // The branch deletes its 102: the host's 102 is still listed after the reload it causes.
        Json::Value gone(Json::objectValue);
        // Deletes on the simulator behind the controller's back, so the controller can only learn
        // of it from the next update.
        gone["crvId"] = 3;
        gone["id"] = 102;
        QVERIFY(
            JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/alerts/delete"), gone), "success", false));
        loaded.clear();
        // The deletion names id 102 without its server, and both servers have one on the list.
        // This is the ambiguous case from merges, now seen through to the end of the reload.
        controller.LoadUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, kWaitMs);  // the merged list, then the reload
        keys = Keys(controller.GetStore()->GetList());
        QVERIFY2(keys.contains(QStringLiteral("0/102")) && !keys.contains(QStringLiteral("3/102")),
                 qPrintable(keys));

        // Deleting the host's 101 sends it keyed by its server only.
        QStandardItemModel *host101 = Rows({{0, 101}});
        loaded.clear();
        controller.Delete(All(host101), true);
        QVERIFY(loaded.wait(kWaitMs));
        // The host's alert is gone, while the branch's alert of the same id is still listed and
        // still locked.
        QCOMPARE(archived(0, 101), -1);
        QCOMPARE(archived(3, 101), 1);
    }
};

QTEST_MAIN(TestAlertControllerSim)
#include "tst_AlertControllerSim.moc"
