// The task-queue manager and its worker, against the simulator: every event-task type's typed
// signal (and the types that emit nothing), the baseline after a start, the tasks raised by the
// recorder itself, pushes while stopped, the periodic checks with their badges, the date check.

#include <QtTest>

#include "common/WebApiIdle.h"
#include "desktop/AppSignaler.h"
#include "desktop/taskqueue/ReSignInGuard.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

namespace {
// Drives the task-queue manager and its worker against a simulated server and compares the signals
// they emit. Tests reach the worker in three ways: they emit its event signal directly, hand it a
// web-socket push, or start the manager so that it asks the simulator for its list. Manager,
// worker and simulator live for the whole run, so init() resets the server and signs in afresh,
// and cleanup() stops the manager. A test that changes a probe, clock, interval or scheduler puts
// the usual one back itself. The timed QTRY waits share this limit, in milliseconds.
const int kWaitMs = 15000;

// Every signal of an object, recorded in emission order as "Name(arg, arg)".
class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(QObject *source)
    {
        const QMetaObject *meta = source->metaObject();
        // Starting after QObject's own methods leaves out destroyed() and objectNameChanged(),
        // while signals inherited from classes in between are still recorded.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal) {
                continue;
            }
            // The "2" is the prefix that the SIGNAL() macro puts before a signature. Building the
            // string by hand lets QSignalSpy attach to a signal that is known only at run time.
            auto *spy = new QSignalSpy(source, ("2" + method.methodSignature()).constData());
            m_spies.append({QString::fromLatin1(method.name()), spy});
        }
    }
    // The spies are QObjects and cannot be copied into the list, so it holds plain pointers and
    // this class owns them.
    ~SignalRecorder() override
    {
        for (auto &entry : m_spies) {
            delete entry.second;
        }
    }
    // Recorded emissions; QSignalSpy keeps no order between signals, so they come in
    // declaration order, which the manager's double emissions follow.
    QStringList Take()
    {
        QStringList out;
        for (auto &entry : m_spies) {
            for (const QList<QVariant> &args : *entry.second) {
                QStringList texts;
                for (const QVariant &arg : args) {
                    texts << Text(arg);
                }
                // Gives texts such as SigServiceComplete(3, true, 0), the form in which
                // dispatch_data() writes its expectations.
                out << entry.first + "(" + texts.join(", ") + ")";
            }
            // Emptying the spy makes the next Take() report only what was emitted after this one.
            entry.second->clear();
        }
        return out;
    }

private:
    // Enums become their number, so that expectations need no enum names. The custom types are
    // compared by run-time id because qMetaTypeId() is not a constant that a switch could use.
    static QString Text(const QVariant &arg)
    {
        if (arg.userType() == qMetaTypeId<BORV_APP>()) {
            return QString::number(int(arg.value<BORV_APP>()));
        }
        if (arg.userType() == qMetaTypeId<ADDON_SERVICE>()) {
            return QString::number(int(arg.value<ADDON_SERVICE>()));
        }
        // QVariant has no text of its own for a list of numbers, so one is built: 5 and 7 become
        // [5 7], and an empty list becomes [].
        if (arg.userType() == qMetaTypeId<QList<int>>()) {
            QStringList ids;
            for (int id : arg.value<QList<int>>()) {
                ids << QString::number(id);
            }
            return "[" + ids.join(' ') + "]";
        }
        if (arg.userType() == QMetaType::Bool) {
            return arg.toBool() ? "true" : "false";
        }
        // The quotes keep a text apart from a number: in SigLayoutUpdate("update", "3", 12) the 3
        // is passed on as text and the 12 as an integer.
        if (arg.userType() == QMetaType::QString) {
            return "\"" + arg.toString() + "\"";
        }
        return arg.toString();
    }

    QList<QPair<QString, QSignalSpy *>> m_spies;
};

// The defaults make a task without parameters that is not the recorder's own; a requestFrom of
// "NVR" marks one that is.
Json::Value Task(int id, int type, const char *p1 = "", const char *from = "")
{
    Json::Value task;
    task["id"] = id;
    task["type"] = type;
    task["param1"] = p1;
    task["param2"] = "";
    task["param3"] = "";
    task["requestFrom"] = from;
    return task;
}

// Wraps tasks as the body of a push, in the order given. The array is set first, so that even an
// empty push carries a list and not a null value.
Json::Value Push(std::initializer_list<Json::Value> tasks)
{
    Json::Value data;
    data["taskqueue"] = Json::Value(Json::arrayValue);
    for (const Json::Value &task : tasks) {
        data["taskqueue"].append(task);
    }
    return data;
}
}  // namespace

class TestTaskQueueMgr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv(false));
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        AppSignaler::CreateInstance();
        TaskQueueMgr::CreateInstance();
    }
    void cleanupTestCase()
    {
        // Freed in the reverse of their creation: the manager goes first, while the signaler and
        // the web API manager it works with still exist.
        TaskQueueMgr::FreeInstance();
        AppSignaler::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void init()
    {
        QVERIFY(m_sim.Reset());
        // A reset drops the simulator's sessions.
        Json::Value account;
        account["account"] = "admin";
        const QString sid = QString::fromStdString(
            m_sim.Control("POST", "/__sim/stores/signin", account)["data"]["sid"].asString());
        QVERIFY(!sid.isEmpty());
        // Points the client's requests at the simulator, under the session just made. This has to
        // come before a test starts the manager, whose first list request goes out with it.
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());
        // Signed in to a recording server, not to a decoder device's own interface.
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
        // dispatch() switches this flag on for some rows and it lives in the global session, so it
        // is cleared here for the tests that follow.
        GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_DUAL_AUTH"), false);
    }
    // Runs after a failed test too. A failing QCOMPARE returns from the test at once, so a
    // SlotStop() at its end may not be reached and the timers would run on into the next test.
    void cleanup() { Mgr()->SlotStop(); }

    void dispatch_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<bool>("dualAuth");
        QTest::addColumn<QStringList>("emitted");
        const QStringList none{"", "", ""};
        // Takes the dual-auth flag last so that most rows can leave it out, then streams it third,
        // where the column order wants it.
        auto row = [&](const char *name, int type, QStringList params, QStringList emitted,
                       bool dual = false) { QTest::newRow(name) << type << params << dual << emitted; };
        row("1 camera", 1, {"3,4", "", ""}, {"SigUpdateCamera(\"3,4\", 0)"});
        // The time comes from the third parameter; an empty one becomes 0, as the next row shows.
        row("2 e-map with time", 2, {"9", "", "1700"}, {"SigUpdateEmap(\"9\", 1700)"});
        row("2 e-map without time", 2, {"9", "", ""}, {"SigUpdateEmap(\"9\", 0)"});
        // The empty part between the commas must vanish: converted to a number it would put a 0
        // between 5 and 7.
        row("3 servers skip empty parts", 3, {"5,,7", "", ""}, {"SigUpdateCrv([5 7])"});
        row("4 privileges", 4, {"1,2", "", ""}, {"SigPrivUpdate(\"1,2\")"});
        // Types 4 and 30 complement each other: 4 updates privileges in a plain session only, 30
        // in a dual-auth session only. Each therefore has a row for both kinds of session.
        row("4 privileges, dual auth", 4, {"1,2", "", ""}, {}, true);
        row("5 layout", 5, {"update", "3", "12"}, {"SigLayoutUpdate(\"update\", \"3\", 12)"});
        row("6 joystick", 6, none, {"SigJoystickSetting()"});
        // The second parameter carries the warning state, "2" for on and "1" for off. The settings
        // signal is emitted in both cases.
        row("7 snapshot warning on", 7, {"", "2", ""},
            {"SigUpdateSnapShotSetting()", "SigSetBadgeWarning(6, true)"});
        row("7 snapshot warning off", 7, {"", "1", ""},
            {"SigUpdateSnapShotSetting()", "SigSetBadgeWarning(6, false)"});
        row("8 service", 8, {"3", "1", "0"}, {"SigServiceComplete(3, true, 0)"});
        // A parameter that is not a number becomes 0 and the signal is still emitted, so receivers
        // have to cope with service 0.
        row("8 service not a number", 8, {"x", "0", "y"}, {"SigServiceComplete(0, false, 0)"});
        row("9 audio", 9, {"1", "", ""}, {"SigEnableAudioOut(true)"});
        row("10 decoder devices", 10, none, {"SigUpdateLMX()"});
        row("11 detection source", 11, {"4", "5", "6"}, {"SigUpdateCamDetSrc(4, 5, 6)"});
        row("12 model", 12, {"17", "", ""}, {"SigCamModelChanged(\"CamModelChanged\", 17)"});
        row("13 snapshot list", 13, none, {"SigUpdateSnapshotList()"});
        row("14 recording settings", 14, none, {"SigRecSettingChanged()"});
        row("15 camera groups", 15, {"2", "", ""}, {"SigUpdateCamGrp(\"2\")"});
        row("18 I/O module", 18, {"8", "", ""}, {"SigUpdateIOModule(8)"});
        row("19 mounts", 19, none, {"SigRecMountChanged()"});
        row("20 recordings", 20, none, {"SigRecListChanged()"});
        row("21 timeline layout", 21, {"add", "1", "3"}, {"SigTimelineLayoutUpdate(\"add\", \"1\", 3)"});
        row("22 force query", 22, none, {"SigForceToQueryTaskQueueList()"});
        row("23 server list", 23, none, {"SigServerListRefresh()"});
        row("26 share info", 26, none, {"SigShareInfoUpdate()"});
        row("27 shared folder", 27, none, {"SigCheckSharedFolder()"});
        row("28 transactions warning", 28, {"", "2", ""}, {"SigSetBadgeWarning(44, true)"});
        row("30 privileges, plain session", 30, {"1", "", ""}, {});
        row("30 privileges, dual auth", 30, {"1", "", ""}, {"SigPrivUpdate(\"1\")"}, true);
        row("31 broadcast", 31, {"1", "", ""}, {"SigLiveBroadcastConn(true)"});
        row("32 system badge", 32, none, {"SigSetBadgeNum(10, 1)"});
        row("33 output state", 33, {"2", "1", "1"}, {"SigUpdateDOState(2, 1, true)"});
        row("34 download format", 34, {"mp4", "", ""}, {"SigUpdateRecDownloadFormat(\"mp4\")"});
        row("35 analytics", 35, {"", "2", ""},
            {"SigSetBadgeWarning(45, true)", "SigHandleQVASettingChanged()"});
        row("36 notify types", 36, none, {"SigTotalNotifyType()"});
        // With the rows above, these cover each type from 1 to 36, plus 0, -1 and 37 just outside
        // that range.
        for (int type : {0, 16, 17, 24, 25, 29, -1, 37}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 nothing").arg(type)))
                << type << none << false << QStringList();
        }
    }
    void dispatch()
    {
        QFETCH(int, type);
        QFETCH(QStringList, params);
        QFETCH(bool, dualAuth);
        QFETCH(QStringList, emitted);
        GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_DUAL_AUTH"), dualAuth);
        SignalRecorder recorder(Mgr());
        // Emitting the worker's signal by hand leaves out server, baseline and id checks, so only
        // the manager's mapping from type to signal is tested. The manager reacts within the emit,
        // which is why the result can be read on the next line.
        emit Mgr()->GetWorker()->SigEventTask(type, params[0], params[1], params[2]);
        // Compares the whole list, so an extra signal fails the row just as a missing one does.
        QCOMPARE(recorder.Take(), emitted);
    }

    void downloadFormatGoesToSession()
    {
        // Besides its signal, type 34 stores the first parameter in the session, where code that
        // was not listening at the time can still read it.
        emit Mgr()->GetWorker()->SigEventTask(34, "avi", "", "");
        QCOMPARE(GlobalStore::GetSession()
                     ->GetVarData(QStringLiteral("EVT_DOWNLOAD_FORMAT"), QString())
                     .toString(),
                 QStringLiteral("avi"));
    }

    // The first reply after a start only sets the baseline; pushes then pass on newer tasks,
    // oldest first, except the recorder's own.
    void pushedTasks_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QList<int>>("dispatchedIds");
        QTest::addColumn<int>("lastId");
        // Listed newest first, as the server does.
        QTest::newRow("newer ones") << QList<int>{44, 43, 41} << QStringList{"", "", ""} << QList<int>{43, 44}
                                    << 44;
        // Although 45 is not dispatched, it becomes the last id, so the next push is measured
        // against 45 and not against 43.
        QTest::newRow("recorder's own dropped, id kept")
            << QList<int>{45, 43} << QStringList{"NVR", ""} << QList<int>{43} << 45;
        // 42 equals the baseline and must not pass: only ids strictly above the last one are new.
        QTest::newRow("nothing new") << QList<int>{42, 40} << QStringList{"", ""} << QList<int>{} << 42;
    }
    void pushedTasks()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, from);
        QFETCH(QList<int>, dispatchedIds);
        QFETCH(int, lastId);
        TaskWorker *worker = Mgr()->GetWorker();
        // Attached before the start, so that a baseline task wrongly passed on would be counted.
        QSignalSpy events(worker, &TaskWorker::SigEventTask);
        QSignalSpy messages(Mgr(), &TaskQueueMgr::SigGetTaskQueueMsg);
        Mgr()->SlotStart();
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, kWaitMs);
        QCOMPARE(messages[0][1].toBool(), false);
        QCOMPARE(events.count(), 0);  // fixture tasks 40..42 are the baseline
        QCOMPARE(worker->GetLastTaskId(), 42);
        Json::Value data;
        data["taskqueue"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < ids.size(); ++i) {
            // The type carries the id, so the order of dispatch shows.
            data["taskqueue"].append(Task(ids[i], ids[i], "", from[i].toLatin1().constData()));
        }
        // In the first row, with the baseline at 42, 41 is dropped and the rest is taken from the
        // back of the list: 43, then 44. The worker handles the push within this call, so the spy
        // is complete when it returns.
        worker->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, data);
        QList<int> dispatched;
        for (const QList<QVariant> &args : events) {
            dispatched << args[0].toInt();
        }
        QCOMPARE(dispatched, dispatchedIds);
        QCOMPARE(worker->GetLastTaskId(), lastId);
    }

    // A member of another type than the server's is a missing value: no exception leaves the
    // worker, a task without a usable id is not dispatched, texts of another type are empty.
    void wrongTypedPushes_data()
    {
        QTest::addColumn<QString>("push");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QList<int>>("nonRecCounts");
        // None of the five entries is a task with a usable id; in the last one the id is the text
        // "50". The count is text as well, yet it is still reported, as 0.
        QTest::newRow("tasks of other types, count as text")
            << R"({"taskqueue": ["x", 7, null, [1], {"id": "50", "type": 1}], "camNonRecCnt": "3"})"
            << QStringList() << QList<int>{0};
        // The id is valid, so the task is dispatched with type 0 and empty texts. A requestFrom
        // that is an array does not make it the recorder's own, even with "NVR" inside.
        QTest::newRow("members of a task of other types")
            << R"({"taskqueue": [{"id": 50, "type": "1", "param1": {"a": 1}, "param2": 5, "requestFrom": ["NVR"]}]})"
            << QStringList{"0,,,"} << QList<int>();
        // The first id does not fit an int, so that task is dropped; its event would have read
        // "-1,,,". Task 51 passes with its oversized type as 0. The count lies one below the
        // smallest int and also becomes 0.
        QTest::newRow("huge and negative numbers")
            << R"({"taskqueue": [{"id": 9223372036854775807, "type": -1}, {"id": 51, "type": 1e300}],
                   "camNonRecCnt": -2147483649})"
            << QStringList{"0,,,"} << QList<int>{0};
        QTest::newRow("task list as an object") << R"({"taskqueue": {"id": 50, "type": 1}})" << QStringList()
                                                << QList<int>();
        // Wrong types in two members do not spoil the third: the count of 4 is still reported.
        QTest::newRow("non-recording mode and volume of other types")
            << R"({"nonRecMode": "true", "volSpace": "1", "camNonRecCnt": 4})" << QStringList() << QList<int>{4};
    }
    void wrongTypedPushes()
    {
        QFETCH(QString, push);
        QFETCH(QStringList, events);
        QFETCH(QList<int>, nonRecCounts);
        TaskWorker *worker = Mgr()->GetWorker();
        QSignalSpy messages(Mgr(), &TaskQueueMgr::SigGetTaskQueueMsg);
        Mgr()->SlotStart();
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, kWaitMs);
        // Attached only after the start's reply, because a start reports a non-recording count of
        // its own, which would be mixed up with the count from the push.
        QSignalSpy eventSpy(worker, &TaskWorker::SigEventTask);
        QSignalSpy nonRec(worker, &TaskWorker::SigNonRecCamCntChanged);
        Json::Value data;
        QVERIFY(Json::Reader().parse(push.toStdString(), data));
        worker->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, data);
        QStringList seen;
        for (const QList<QVariant> &args : eventSpy) {
            seen << QStringLiteral("%1,%2,%3,%4")
                        .arg(args[0].toInt())
                        .arg(args[1].toString(), args[2].toString(), args[3].toString());
        }
        QCOMPARE(seen, events);
        QList<int> counts;
        for (const QList<QVariant> &args : nonRec) {
            counts << args[0].toInt();
        }
        QCOMPARE(counts, nonRecCounts);
    }

    // Tasks pushed before the first list of a start has answered wait for it: the list sets the
    // baseline without them, whether or not it already holds them, and then they pass on in the
    // order they came. After a refused list the first of them is the baseline.
    void pushedBeforeTheFirstList_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QList<int>>("dispatchedIds");
        QTest::newRow("list without them") << false << false << QList<int>{43, 44};
        // The list reaches up to 44, but taking that as the baseline would make the two waiting
        // pushes look old and lose them. They are left out when the baseline is set.
        QTest::newRow("list already holding them") << true << false << QList<int>{43, 44};
        // Without a list there is no baseline, so 43 takes that part and is not dispatched; 44 is
        // the first task above it.
        QTest::newRow("list refused") << false << true << QList<int>{44};
    }
    void pushedBeforeTheFirstList()
    {
        QFETCH(bool, listed);
        QFETCH(bool, refused);
        QFETCH(QList<int>, dispatchedIds);
        if (listed) {
            Json::Value set;
            set["tasks"] = Json::Value(Json::arrayValue);
            for (int id : {44, 43, 42, 41, 40}) {
                set["tasks"].append(Task(id, id));
            }
            QVERIFY(m_sim.Control("POST", "/__sim/taskqueue/set", set)["success"].asBool());
        }
        if (refused) {
            QVERIFY(m_sim.Script(TestSupport::ParseJsonOk(
                R"({"match": {"api": "BORV.Vantory.TaskQueue", "method": "List"},
                    "reply": {"success": false, "error": {"code": 117}}})")));
        }
        TaskWorker *worker = Mgr()->GetWorker();
        QSignalSpy events(worker, &TaskWorker::SigEventTask);
        Mgr()->SlotStart();
        // The list request is not even sent yet: both pushes come before its reply.
        worker->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, Push({Task(43, 43)}));
        worker->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, Push({Task(44, 44)}));
        // Waits for the requests to finish instead of counting messages, so the same wait serves
        // the answered list and the refused one.
        QVERIFY(WebApiIdle::Wait());
        QList<int> dispatched;
        for (const QList<QVariant> &args : events) {
            dispatched << args[0].toInt();
        }
        QCOMPARE(dispatched, dispatchedIds);
        // The last id ends at 44 in each row, whichever way the baseline came about.
        QCOMPARE(worker->GetLastTaskId(), 44);
        // Later pushes pass on at once.
        worker->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, Push({Task(45, 45)}));
        // One more than the tasks that had waited: 2 + 1 = 3 after an answered list, 1 + 1 = 2
        // after a refused one.
        QCOMPARE(events.count(), dispatchedIds.size() + 1);
    }

    void pushesIgnoredWhileStoppedAndOtherCommands()
    {
        TaskWorker *worker = Mgr()->GetWorker();
        QSignalSpy messages(Mgr(), &TaskQueueMgr::SigGetTaskQueueMsg);
        Mgr()->SlotStart();
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, kWaitMs);
        QSignalSpy events(worker, &TaskWorker::SigEventTask);
        // Id 50 is above the fixture's baseline of 42, so it would pass if the worker listened;
        // only the other command or the stop holds it back.
        Json::Value data = Push({Task(50, 1)});
        // With a message queue in the push as well, the message count further down shows that a
        // stopped worker passes on neither tasks nor messages.
        data["msgqueue"] = Json::Value(Json::arrayValue);
        worker->SlotWebSocketUpdate(WS_CMD_CAM_UPDATE, data);
        QCOMPARE(events.count(), 0);
        Mgr()->SlotStop();
        worker->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, data);
        QCOMPARE(events.count(), 0);
        QCOMPARE(messages.count(), 1);
        // Tasks raised while signed out are part of the next sign-in's baseline.
        Json::Value set;
        set["tasks"] = Json::Value(Json::arrayValue);
        // The server's list now holds 51 alone, so the second start has to move the baseline from
        // 42 to 51 without dispatching anything.
        set["tasks"].append(Task(51, 1));
        QVERIFY(m_sim.Control("POST", "/__sim/taskqueue/set", set)["success"].asBool());
        Mgr()->SlotStart();
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 2, kWaitMs);
        QCOMPARE(events.count(), 0);
        QCOMPARE(worker->GetLastTaskId(), 51);
        worker->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, data);
        QCOMPARE(events.count(), 0);  // 50 is below the baseline
        // 52 is above the new baseline, which proves that the worker listens again after the
        // restart and that 50 was refused for its id alone.
        worker->SlotWebSocketUpdate(WS_CMD_TASKQUEUE_UPDATE, Push({Task(52, 6)}));
        QCOMPARE(events.count(), 1);
        QCOMPARE(m_sim.Log().size() > 0, true);
    }

    void listRequestParameters()
    {
        bool reading = true;
        // The probe tells the worker whether the user is reading messages. Its answer goes out as
        // "isReading", so it has to be set before the start sends the list request.
        TaskWorker::SetReadingProbe([&reading] { return reading; });
        QSignalSpy messages(Mgr(), &TaskQueueMgr::SigGetTaskQueueMsg);
        Mgr()->SlotStart();
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, kWaitMs);
        // Taken out once the reply is in, because the probe refers to a local variable of this
        // test while the worker lives on.
        TaskWorker::SetReadingProbe(nullptr);
        Json::Value list;
        // Keeps the last List call in the log, the one with the newest parameters.
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api_method"].asString() == "List") {
                list = entry;
            }
        }
        QCOMPARE(list["params"]["isReading"].asBool(), true);
        QCOMPARE(list["params"]["nonRecMode"].asBool(), false);
        // The reply hands the whole message queue on; "isReading" marked it read on the server.
        const JsonValuePtr reply = messages[0][0].value<JsonValuePtr>();
        QVERIFY(reply);
        // size() returns an unsigned number and QCOMPARE wants both sides of the same type, hence
        // 2u.
        QCOMPARE((*reply)["msgqueue"].size(), 2u);
        QCOMPARE((*reply)["msgqueue"][0]["hasRead"].asBool(), true);
    }

    // The checks of a start and their badges.
    void periodicChecks_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QStringList>("badges");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("fixture") << "{}" << QStringList{"2=2", "10=1", "15=3"} << QStringList{"44=false"};
        // Each check reports here: no upgrade gives 10=0, no add-on updates give 15=0, and a share
        // id of -1 counts as a lost folder, so 44 turns true. The rules are untouched, which
        // leaves 2=2.
        QTest::newRow("no firmware upgrade, shared folder lost")
            << R"({"firmware": {"basicInfo": {}, "upgradeInfo": {"blupgrade": false}},
                   "shares": [{"share_id": -1, "name": "@Transactions"}], "addon_updates": 0})"
            << QStringList{"2=2", "10=0", "15=0"} << QStringList{"44=true"};
        // Without basic info no badge for 10 is sent at all, even though an upgrade is announced.
        // A transactions folder missing from the list altogether gives no warning, unlike one
        // listed without a valid id.
        QTest::newRow("firmware without basic info, folder missing")
            << R"({"firmware": {"upgradeInfo": {"blupgrade": true}}, "shares": [{"share_id": 3, "name": "Public"}],
                   "rules": {"camNonRecCnt": 0}})"
            << QStringList{"2=0", "15=3"} << QStringList{"44=false"};
        QTest::newRow("folder listed without id")
            << R"({"shares": [{"name": "@Transactions"}]})" << QStringList{"2=2", "10=1", "15=3"}
            << QStringList{"44=true"};
        // Only the last entry has a usable name. Its id is the text "3" and not a number, so it
        // counts as listed without an id and the warning comes on.
        QTest::newRow("shares of other types")
            << R"({"shares": ["@Transactions", 3, {"name": ["@Transactions"]}, {"name": "@Transactions", "share_id": "3"}]})"
            << QStringList{"2=2", "10=1", "15=3"} << QStringList{"44=true"};
    }
    void periodicChecks()
    {
        QFETCH(QString, set);
        QFETCH(QStringList, badges);
        QFETCH(QStringList, warnings);
        Json::Value body;
        Json::Reader().parse(set.toStdString(), body);
        QVERIFY(m_sim.Control("POST", "/__sim/taskqueue/set", body)["success"].asBool());
        QSignalSpy badgeSpy(Mgr(), &TaskQueueMgr::SigSetBadgeNum);
        // The warning is watched on the application's signaler and not on the manager, since that
        // is where the check of a start sends it.
        QSignalSpy warningSpy(AppSignaler::GetInstance(), &AppSignaler::SigSetBadgeWarning);
        QSignalSpy nonRec(Mgr(), &TaskQueueMgr::SigNonRecCamCntChanged);
        Mgr()->SlotStart();
        QTRY_COMPARE_WITH_TIMEOUT(warningSpy.count(), warnings.size(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(badgeSpy.count(), badges.size(), kWaitMs);
        // The waits above end as soon as the expected count is reached. Letting the remaining
        // requests finish brings any surplus badge to light before the lists are compared.
        QVERIFY(WebApiIdle::Wait());  // nothing more comes
        QStringList seen;
        for (const QList<QVariant> &args : badgeSpy) {
            seen << QStringLiteral("%1=%2").arg(int(args[0].value<BORV_APP>())).arg(args[1].toInt());
        }
        seen.sort();
        // The checks are separate requests whose replies may come in any order, so both lists are
        // sorted. They sort as text, 10=1 before 2=2, which does no harm as long as both sides do
        // the same.
        badges.sort();
        QCOMPARE(seen, badges);
        QStringList seenWarnings;
        for (const QList<QVariant> &args : warningSpy) {
            seenWarnings << QStringLiteral("%1=%2")
                                .arg(int(args[0].value<BORV_APP>()))
                                .arg(args[1].toBool() ? "true" : "false");
        }
        QCOMPARE(seenWarnings, warnings);
        QCOMPARE(nonRec.count(), 1);
        const Json::Value log = m_sim.Log();
        QStringList calls;
        for (const Json::Value &entry : log) {
            calls << QString::fromStdString(entry["api"].asString() + "." + entry["api_method"].asString());
        }
        QVERIFY(calls.contains("BORV.Vantory.AddOns.GetUpdateInfo"));
        QVERIFY(calls.contains("BORV.Vantory.Share.ListShareUsage"));
        QVERIFY(calls.contains("BORV.Vantory.System.GetFirmwareInfo"));
    }

    void badgesThroughStoreLinks()
    {
        QSignalSpy badgeSpy(Mgr(), &TaskQueueMgr::SigSetBadgeNum);
        // The store link must end in the manager's signal even though the manager is not started
        // here.
        StoreLinks::SetBadgeNum(APP_APP_CENTER, 4);
        QCOMPARE(badgeSpy.count(), 1);
        QCOMPARE(int(badgeSpy[0][0].value<BORV_APP>()), int(APP_APP_CENTER));
        QCOMPARE(badgeSpy[0][1].toInt(), 4);
    }

    void timersRunOnlyWhileStarted()
    {
        QVERIFY(!Mgr()->GetDateTimer()->isActive());
        Mgr()->SlotStart();
        QCOMPARE(Mgr()->GetDateTimer()->interval(), 30000);
        QCOMPARE(Mgr()->GetCmsTimer()->interval(), 60000);
        // One day: 24 * 60 * 60 * 1000 ms. The date is checked every 30 seconds and the central
        // management every minute.
        QCOMPARE(Mgr()->GetUpdateTimer()->interval(), 86400000);
        QVERIFY(Mgr()->GetDateTimer()->isActive() && Mgr()->GetCmsTimer()->isActive() &&
                Mgr()->GetUpdateTimer()->isActive());
        Mgr()->SlotStop();
        QVERIFY(!Mgr()->GetDateTimer()->isActive() && !Mgr()->GetCmsTimer()->isActive() &&
                !Mgr()->GetUpdateTimer()->isActive());
    }

    void dateChange()
    {
        QDate today(2026, 12, 17);
        TaskWorker *worker = Mgr()->GetWorker();
        // The lambda holds the local date by reference, so changing the variable moves the
        // worker's clock without waiting for midnight.
        worker->SetToday([&today] { return today; });
        QSignalSpy changed(Mgr(), &TaskQueueMgr::SigDateChanged);
        Mgr()->SlotStart();
        QVERIFY(Mgr()->GetDateTimer()->isActive());
        // Ticks of the date timer, as it gives them while started.
        const auto tick = [] { QVERIFY(QMetaObject::invokeMethod(Mgr()->GetDateTimer(), "timeout")); };
        tick();
        tick();
        QCOMPARE(changed.count(), 0);
        today = today.addDays(1);
        tick();
        QCOMPARE(changed.count(), 1);
        // The new date has been remembered by the tick before, so further ticks on the same day
        // stay silent.
        tick();
        tick();
        QCOMPARE(changed.count(), 1);
        Mgr()->SlotStop();
        // The worker outlives this test, and the replaced clock refers to a local variable, so the
        // real date is put back.
        worker->SetToday([] { return QDate::currentDate(); });
    }

    void cmsCheckEveryTick()
    {
        // Shortened from a minute so that several ticks fit into the wait. Two calls are asked
        // for, because a single one would not show that the check repeats.
        Mgr()->GetCmsTimer()->setInterval(20);
        Mgr()->SlotStart();
        QTRY_VERIFY_WITH_TIMEOUT(CallCount("GetInfo") >= 2, kWaitMs);
        Mgr()->SlotStop();
        Mgr()->GetCmsTimer()->setInterval(60000);
    }

    // A server whose task queue names another central-management mode than its sign-in data,
    // after every sign-in: each sign-in's reply asks for a re-sign-in, later ones after longer
    // waits, and after the bounded attempts the manager reports it instead of asking again.
    void mismatchedTaskQueueStopsAskingForReSignIns()
    {
        Json::Value rules;
        // The task queue will name mode 2, while the sign-in data below says 0; this difference is
        // what makes the worker ask for a re-sign-in.
        rules["rules"]["CmsMode"] = 2;
        m_sim.Control("POST", "/__sim/taskqueue/set", rules);
        Json::Value info;
        info["central_enable"] = true;
        info["central_mode"] = 0;
        CMSInfo::GetInstance()->Reset();
        CMSInfo::GetInstance()->UpdateCmsInfo(info);
        ReSignInGuard *guard = Mgr()->GetWorker()->GetReSignInGuard();
        QList<int> delays;
        QList<std::function<void()>> runs;
        // Collects delays and callbacks instead of starting timers, so the growing waits can be
        // compared without sitting through them, and the test decides when each re-sign-in runs.
        guard->SetScheduler([&](int delayMs, std::function<void()> run) {
            delays << delayMs;
            runs << std::move(run);
        });
        QSignalSpy reSignIns(CMSInfo::GetInstance(), &CMSInfo::SigFakeReSignIn);
        QSignalSpy stopped(Mgr(), &TaskQueueMgr::SigReSignInStopped);
        // One sign-in more than the allowed attempts: the first three each schedule a re-sign-in,
        // the fourth has to report the stop instead.
        for (int signIn = 0; signIn <= ReSignInGuard::kMaxAttempts; ++signIn) {
            const int listsBefore = CallCount("List");
            Mgr()->SlotStart();
            // The log grows with each round, so the call count is compared with the one taken
            // before the start. The pending request must be gone too, or the reply might not have
            // been handled yet.
            QTRY_VERIFY_WITH_TIMEOUT(CallCount("List") > listsBefore && !Mgr()->GetWorker()->GetPendingTaskQueueReq(),
                                     kWaitMs);
            // Each round ends in one of two ways: a scheduled re-sign-in or, in the last one, the
            // report that no more will be asked for.
            QTRY_VERIFY_WITH_TIMEOUT(runs.size() == 1 || stopped.count() == 1, kWaitMs);
            for (const auto &run : runs) {
                run();
            }
            // Cleared so that a size of 1 in the next round can only mean a newly scheduled run.
            runs.clear();
            // Stopping here makes the next SlotStart() count as another sign-in, since nothing in
            // this test really signs in again.
            Mgr()->SlotStop();
        }
        QCOMPARE(reSignIns.count(), ReSignInGuard::kMaxAttempts);
        // The first attempt goes out at once, the second after 2 seconds and the third after 4.
        QCOMPARE(delays, (QList<int>{0, 2000, 4000}));
        QCOMPARE(stopped.count(), 1);
        QVERIFY(stopped[0][0].toString().contains(QStringLiteral("Recording server mode")));
        // Puts a real timer back. With the guard as its context, a pending run is dropped if the
        // guard is destroyed first.
        guard->SetScheduler([guard](int delayMs, std::function<void()> run) {
            QTimer::singleShot(delayMs, guard, std::move(run));
        });
        CMSInfo::GetInstance()->Reset();
    }

private:
    // Looked up on each call and not stored, because the instance exists only between
    // initTestCase() and cleanupTestCase().
    static TaskQueueMgr *Mgr() { return TaskQueueMgr::GetInstance(); }
    // Adds each comparison as 0 or 1. Only the method name is compared, so calls of the same name
    // in different APIs are counted together.
    int CallCount(const std::string &method)
    {
        int n = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            n += entry["api_method"].asString() == method;
        }
        return n;
    }

    SimServer m_sim;
};

QTEST_MAIN(TestTaskQueueMgr)
#include "tst_TaskQueueMgr.moc"
