// The camera search tabs: the sort keys of addresses and ports, the port text, and against the
// simulator a full search (polled until "searchStatus" is false) split into the supported and
// the ONVIF tab, the filter ignoring case, the duplicate filter hiding cameras already added
// without removing them, the picked camera read back (an invalid port as 80), the empty-table
// hint, and a search whose start fails. The searcher itself: reply forms of the start and the
// polls (scripted), the offset and process id each poll sends, abort and restart; the duplicate
// filter over the batch table's columns; the search dialog's buttons and the generic-model
// question.

#include <json/json.h>

#include <QHeaderView>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

#include "SimSignIn.h"
#include "apps/camera/cgi/CamSearcher.h"
#include "apps/camera/search/BorvCamSearchTab.h"
#include "apps/camera/search/CamSearchDialog.h"
#include "apps/camera/search/CamSearchProxyModel.h"
#include "apps/camera/search/CamSearchTable.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

QStringList Column(QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, column).data().toString();
    }
    return texts;
}

Json::Value Parsed(const std::string &text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// The parameters of every poll the simulator received from the log entry `from` on, in order.
QList<Json::Value> Polls(SimServer &sim, Json::ArrayIndex from)
{
    QList<Json::Value> polls;
    const Json::Value log = sim.Log();
    for (Json::ArrayIndex i = from; i < log.size(); ++i) {
        const Json::Value &entry = log[i];
        if (entry["api"].asString() == "BORV.Vantory.Camera.Search" &&
            entry["api_method"].asString() == "GetInfo") {
            polls << entry["params"];
        }
    }
    return polls;
}

QList<BorvMsgWidget *> VisibleBoxes()
{
    QList<BorvMsgWidget *> boxes;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget); box && box->isVisible()) {
            boxes << box;
        }
    }
    return boxes;
}

Json::Value ScriptOf(const char *method, const std::string &replyData, bool success = true)
{
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Camera.Search";
    script["match"]["method"] = method;
    script["reply"]["success"] = success;
    if (success) {
        script["reply"]["data"] = Parsed(replyData);
    } else {
        script["reply"]["error"]["code"] = 117;
    }
    return script;
}

}  // namespace

class TestCamSearchTabSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 28);
        m_main->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
    }
    void cleanupTestCase()
    {
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }

    void sortKeys_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("key");
        QTest::newRow("dotted address") << "192.168.1.9" << "0192168001009";
        QTest::newRow("host name") << "cam-lobby.local" << "1cam-lobbylocal";
    }
    void sortKeys()
    {
        QFETCH(QString, ip);
        QFETCH(QString, key);
        QCOMPARE(BorvCamSearchTab::IpSortKey(ip), key);
        QVERIFY(BorvCamSearchTab::IpSortKey(QStringLiteral("192.168.1.9")) <
                BorvCamSearchTab::IpSortKey(QStringLiteral("192.168.1.10")));
    }

    void portTexts_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("-1") << -1 << "N/A" << "-00001";
        QTest::newRow("0") << 0 << "N/A" << "000000";
        QTest::newRow("80") << 80 << "80" << "000080";
        QTest::newRow("65535") << 65535 << "65535" << "065535";
        QTest::newRow("65536") << 65536 << "N/A" << "065536";
    }
    void portTexts()
    {
        QFETCH(int, port);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(BorvCamSearchTab::PortText(port), text);
        QCOMPARE(BorvCamSearchTab::PortSortKey(port), key);
        QVERIFY(BorvCamSearchTab::PortSortKey(-1) < BorvCamSearchTab::PortSortKey(0));
    }

    void fullSearchFillsBothTabs()
    {
        BorvCamSearchTab tab(m_main);
        tab.GetCamSearcher()->SetPollInterval(20);
        QSignalSpy started(&tab, &BorvCamSearchTab::SigStartSearch);
        QSignalSpy finished(&tab, &BorvCamSearchTab::SigFinishSearch);
        tab.ResetTable();
        tab.SlotRefresh();
        QCOMPARE(started.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, TestSupport::kWaitMs);
        QSortFilterProxyModel *general = tab.GetGeneralTable()->GetProxyModel();
        QSortFilterProxyModel *onvif = tab.GetOnvifTable()->GetProxyModel();
        // Arrival order until the user sorts.
        QCOMPARE(Column(general, 0), (QStringList{"Korvix", "Korvix", "Ambrel", "onvif"}));
        QCOMPARE(Column(onvif, 0), (QStringList{"ONVIF", "ONVIF"}));
        QCOMPARE(Column(general, 1), (QStringList{"KX-210", "KX-900", "Unknown", "LowerCase"}));
        QCOMPARE(Column(onvif, 1), (QStringList{"N/A", "Generic_ONVIF"}));
        QCOMPARE(Column(general, 3), (QStringList{"8081", "80", "N/A", "554"}));
        QCOMPARE(Column(onvif, 3), (QStringList{"N/A", "8083"}));
        int polls = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            polls += entry["api"].asString() == "BORV.Vantory.Camera.Search" && entry["api_method"].asString() == "GetInfo";
        }
        QCOMPARE(polls, 3);

        // Sorting the address column orders by the numbers, names after every address.
        tab.GetGeneralTable()->sortByColumn(2, Qt::AscendingOrder);
        QCOMPARE(Column(general, 2),
                 (QStringList{"127.0.0.1", "192.168.1.9", "192.168.1.10", "cam-lobby.local"}));
        tab.GetGeneralTable()->sortByColumn(3, Qt::AscendingOrder);
        QCOMPARE(Column(general, 3), (QStringList{"N/A", "80", "554", "8081"}));

        // The filter ignores case; "n/a" keeps the rows that show "N/A".
        tab.SlotUpdateFilterText(QStringLiteral("n/a"));
        QCOMPARE(general->rowCount(), 1);
        QCOMPARE(onvif->rowCount(), 1);
        tab.SlotUpdateFilterText(QString());

        // Cameras already added vanish from both tabs and come back; the models keep them.
        tab.SlotUpdateFilterDev(true);
        QVERIFY(!Column(general, 1).contains(QStringLiteral("KX-210")));
        QVERIFY(!Column(onvif, 3).contains(QStringLiteral("8083")));
        QCOMPARE(tab.GetGeneralModel()->rowCount(), 4);
        tab.SlotUpdateFilterDev(false);
        QCOMPARE(general->rowCount(), 4);

        // The picked camera: the ONVIF tab's own selection, an invalid port read as 80.
        tab.setCurrentIndex(1);
        QVERIFY(!tab.HasSelCam());
        tab.GetOnvifTable()->selectRow(0);
        QVERIFY(tab.HasSelCam());
        CamSearchData picked;
        tab.GetSelCamInfo(picked);
        QCOMPARE(picked.vendor, QStringLiteral("ONVIF"));
        QCOMPARE(picked.ip, QStringLiteral("192.168.1.100"));
        QCOMPARE(picked.port, 80);
        QCOMPARE(picked.model, QStringLiteral("N/A"));

        // A filter that hides every row after the search shows the hint.
        tab.SlotUpdateFilterText(QStringLiteral("no such camera"));
        QVERIFY(tab.GetGeneralTable()->GetEmptyWidget()->isVisibleTo(tab.GetGeneralTable()));
    }

    void failedStartEndsTheSearch()
    {
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.Camera.Search";
        script["match"]["method"] = "Start";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(script));
        BorvCamSearchTab tab(m_main);
        QSignalSpy finished(&tab, &BorvCamSearchTab::SigFinishSearch);
        tab.SlotRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, TestSupport::kWaitMs);
        QVERIFY(!tab.GetCamSearcher()->IsSearching());
        QCOMPARE(tab.GetGeneralModel()->rowCount(), 0);
    }

    // One scripted start and one scripted poll; a poll that goes on reaches the simulator's own
    // handler, which has no search running and ends it.
    void searcherReplyForms_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("poll");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<int>("polls");
        QTest::addColumn<int>("nextOffset");
        QTest::addColumn<int>("sentPid");
        const QString cam = R"({"vendor":"Korvix","model":"%1","ip":"10.0.0.%2","port":80})";
        const QString two = QStringLiteral("[%1,%2]").arg(cam.arg("A").arg(1), cam.arg("B").arg(2));
        QTest::newRow("count 3, list of 2: both, next offset 3")
            << R"({"pid":4})" << QStringLiteral(R"({"searchStatus":true,"camCount":3,"camList":%1})").arg(two)
            << QStringList{"A", "B"} << 2 << 3 << 4;
        QTest::newRow("count 1, list of 2: one")
            << R"({"pid":4})"
            << QStringLiteral(R"({"searchStatus":false,"camCount":1,"camList":%1})").arg(two)
            << QStringList{"A"} << 1 << -1 << 4;
        QTest::newRow("absurd count: the list only")
            << R"({"pid":4})"
            << QStringLiteral(R"({"searchStatus":true,"camCount":2000000000,"camList":%1})").arg(two)
            << QStringList{"A", "B"} << 2 << 2000000000 << 4;
        QTest::newRow("negative count: none, offset 0")
            << R"({"pid":4})"
            << QStringLiteral(R"({"searchStatus":true,"camCount":-5,"camList":%1})").arg(two) << QStringList{}
            << 2 << 0 << 4;
        QTest::newRow("count as text: none")
            << R"({"pid":4})"
            << QStringLiteral(R"({"searchStatus":false,"camCount":"2","camList":%1})").arg(two)
            << QStringList{} << 1 << -1 << 4;
        QTest::newRow("list an object: none")
            << R"({"pid":4})"
            << R"({"searchStatus":false,"camCount":2,"camList":{"0":{"model":"A"}}})" << QStringList{} << 1
            << -1 << 4;
        QTest::newRow("elements of other kinds skipped")
            << R"({"pid":4})"
            << QStringLiteral(R"({"searchStatus":false,"camCount":3,"camList":[5,"x",%1]})")
                   .arg(cam.arg("C").arg(3))
            << QStringList{"C"} << 1 << -1 << 4;
        QTest::newRow("no searchStatus keeps searching")
            << R"({"pid":4})" << QStringLiteral(R"({"camCount":1,"camList":[%1]})").arg(cam.arg("A").arg(1))
            << QStringList{"A"} << 2 << 1 << 4;
        // A result of other types is no camera (it showed as a blank row); so is one with neither
        // vendor nor address.
        QTest::newRow("wrong-typed results skipped")
            << R"({"pid":4})"
            << QStringLiteral(R"({"searchStatus":false,"camCount":6,"camList":[{"vendor":5,"model":"W1","ip":"10.0.0.5"},)"
                              R"({"vendor":"Korvix","model":"W2","ip":["10.0.0.6"]},{"vendor":"Korvix","model":"W3","port":"80"},)"
                              R"({"vendor":"Korvix","model":"W4","blNativeIntegrated":"yes"},{"model":"W5"},%1]})")
                   .arg(cam.arg("C").arg(3))
            << QStringList{"C"} << 1 << -1 << 4;
        QTest::newRow("the same camera twice: once")
            << R"({"pid":4})"
            << QStringLiteral(R"({"searchStatus":false,"camCount":3,"camList":[%1,%1,%2]})")
                   .arg(cam.arg("A").arg(1), cam.arg("B").arg(2))
            << QStringList{"A", "B"} << 1 << -1 << 4;
        QTest::newRow("empty model is N/A")
            << R"({"pid":4})"
            << R"({"searchStatus":false,"camCount":1,"camList":[{"vendor":"ONVIF","model":""}]})"
            << QStringList{"N/A"} << 1 << -1 << 4;
        QTest::newRow("pid 0 polls") << R"({"pid":0})"
                                     << R"({"searchStatus":false,"camCount":0})" << QStringList{} << 1 << -1
                                     << 0;
        QTest::newRow("pid -1: no poll") << R"({"pid":-1})"
                                         << "" << QStringList{} << 0 << -1 << -1;
        QTest::newRow("no pid: no poll") << R"({})"
                                         << "" << QStringList{} << 0 << -1 << -1;
        QTest::newRow("pid as text: no poll") << R"({"pid":"4"})"
                                              << "" << QStringList{} << 0 << -1 << -1;
        QTest::newRow("refused start: no poll") << ""
                                                << "" << QStringList{} << 0 << -1 << -1;
        QTest::newRow("refused poll: ends") << R"({"pid":4})"
                                            << "refused" << QStringList{} << 1 << -1 << 4;
    }
    void searcherReplyForms()
    {
        QFETCH(QString, start);
        QFETCH(QString, poll);
        QFETCH(QStringList, found);
        QFETCH(int, polls);
        QFETCH(int, nextOffset);
        QFETCH(int, sentPid);
        const Json::ArrayIndex from = m_sim.Log().size();
        QVERIFY(m_sim.Script(ScriptOf("Start", start.toStdString(), !start.isEmpty())));
        if (!poll.isEmpty()) {
            QVERIFY(m_sim.Script(ScriptOf("GetInfo", poll.toStdString(), poll != QLatin1String("refused"))));
        }
        CamSearcher searcher(nullptr);
        searcher.SetPollInterval(10);
        QStringList models;
        connect(&searcher, &CamSearcher::SigCamFound, this, [&](const CamSearchData &data) {
            models << data.model;
            if (data.vendor == QLatin1String("ONVIF")) {
                QVERIFY(data.nativeIntegrated);  // missing flag: natively integrated
            }
        });
        QSignalSpy finished(&searcher, &CamSearcher::SigFinishSearch);
        QSignalSpy aborted(&searcher, &CamSearcher::SigAbortSearch);
        searcher.StartSearch();
        QVERIFY(searcher.IsSearching());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, TestSupport::kWaitMs);
        QVERIFY(!searcher.IsSearching());
        QCOMPARE(aborted.size(), 0);
        QCOMPARE(models, found);
        const QList<Json::Value> sent = Polls(m_sim, from);
        QCOMPARE(sent.size(), polls);
        if (polls > 0) {
            QCOMPARE(sent[0]["target"].asString(), std::string("all"));
            QCOMPARE(sent[0]["pid"].asInt(), sentPid);
            QCOMPARE(sent[0]["offset"].asInt(), 0);
        }
        if (polls > 1) {
            QCOMPARE(sent[1]["offset"].asInt(), nextOffset);
        }
    }

    // A poll's cameras are read on the parse thread: the reading is held until a GUI-thread timer
    // has run (a reading on the GUI thread is not held, and fails by its thread), and the cameras
    // come as a reading on the GUI thread would have brought them.
    void camerasReadOffTheGuiThread()
    {
        QVERIFY(m_sim.Script(ScriptOf("Start", R"({"pid":7})", true)));
        QVERIFY(m_sim.Script(ScriptOf("GetInfo", R"({"searchStatus":false,"camCount":2,"camList":[
            {"vendor":"Korvix","model":"KX-1","ip":"10.0.0.1","port":80},
            {"vendor":"Korvix","model":"KX-2","ip":"10.0.0.2","port":80}]})", true)));
        QThread *const gui = QThread::currentThread();
        auto gate = std::make_shared<QSemaphore>();
        auto readOn = std::make_shared<std::atomic<QThread *>>(nullptr);
        CamSearcher::SetReadHook([gate, readOn, gui] {
            readOn->store(QThread::currentThread());
            if (QThread::currentThread() != gui)
                gate->tryAcquire(1, 10000);
        });
        const auto unhook = qScopeGuard([] { CamSearcher::SetReadHook({}); });
        CamSearcher searcher(nullptr);
        searcher.SetPollInterval(10);
        QStringList models;
        connect(&searcher, &CamSearcher::SigCamFound, this, [&models](const CamSearchData &data) { models << data.model; });
        QSignalSpy finished(&searcher, &CamSearcher::SigFinishSearch);
        searcher.StartSearch();
        QTRY_VERIFY_WITH_TIMEOUT(readOn->load() != nullptr, TestSupport::kWaitMs);
        bool answered = false;
        QTimer::singleShot(0, &searcher, [&answered, gate] {
            answered = true;
            gate->release();
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, TestSupport::kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, TestSupport::kWaitMs);
        QVERIFY(readOn->load() != gui);
        QCOMPARE(models, (QStringList{"KX-1", "KX-2"}));
    }

    // A server that never stops finding: the search ends at its bound (cameras, time), as
    // finished and cut, and a server that finds the same cameras again adds none of them twice.
    void endlessSearchIsBounded_data()
    {
        QTest::addColumn<int>("perPoll");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<qint64>("msPerClockRead");  // what the searcher's clock moves per read
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("polls");
        QTest::addColumn<int>("lastModel");  // of the last camera reported ("EN-<n>")
        QTest::newRow("cameras") << 6000 << false << qint64(0) << CamSearcher::kMaxCameras << 4
                                 << CamSearcher::kMaxCameras - 1;
        // The clock is read at the start and once per reply: ten minutes pass at the 20th.
        QTest::newRow("time") << 3 << false << qint64(30000) << 60 << 20 << 59;
        QTest::newRow("the same cameras at every poll") << 50 << true << qint64(30000) << 50 << 20 << 49;
    }
    void endlessSearchIsBounded()
    {
        QFETCH(int, perPoll);
        QFETCH(bool, repeat);
        QFETCH(qint64, msPerClockRead);
        QFETCH(int, found);
        QFETCH(int, polls);
        QFETCH(int, lastModel);
        Json::Value endless;
        endless["endless"]["per_poll"] = perPoll;
        endless["endless"]["repeat"] = repeat;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camsearch"), endless)["success"].asBool());
        auto stop = qScopeGuard([this] {
            Json::Value off;
            off["endless"] = Json::Value();
            m_sim.Control("POST", QStringLiteral("/__sim/camsearch"), off);
        });
        const Json::ArrayIndex from = m_sim.Log().size();
        CamSearcher searcher(nullptr);
        searcher.SetPollInterval(0);
        qint64 now = 0;
        searcher.SetClock([&now, msPerClockRead] { return now += msPerClockRead; });
        int reported = 0;
        QString last;
        connect(&searcher, &CamSearcher::SigCamFound, this, [&](const CamSearchData &data) {
            ++reported;
            last = data.model;
        });
        QSignalSpy finished(&searcher, &CamSearcher::SigFinishSearch);
        searcher.StartSearch();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, TestSupport::kWaitMs);
        QVERIFY(!searcher.IsSearching());
        QVERIFY(searcher.IsCut());
        QCOMPARE(reported, found);
        QCOMPARE(searcher.GetFoundCount(), found);
        QCOMPARE(last, QStringLiteral("EN-%1").arg(lastModel));
        QCOMPARE(Polls(m_sim, from).size(), polls);
    }

    // A search that finds many cameras at once makes them rows in steps: the window answers
    // between them, and the search's end is told once every row is in.
    void rowsAddedInSteps()
    {
        Json::Value endless;
        endless["endless"]["per_poll"] = CamSearcher::kMaxCameras;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camsearch"), endless)["success"].asBool());
        auto stop = qScopeGuard([this] {
            Json::Value off;
            off["endless"] = Json::Value();
            m_sim.Control("POST", QStringLiteral("/__sim/camsearch"), off);
        });
        BorvCamSearchTab tab(m_main);
        tab.GetCamSearcher()->SetPollInterval(0);
        QSignalSpy finished(&tab, &BorvCamSearchTab::SigFinishSearch);
        tab.SlotRefresh();
        // One pass over the events at a time (a wait of Qt Test's would run many passes).
        QElapsedTimer waited;
        waited.start();
        int steps = 0;
        int largest = 0;
        while (tab.GetGeneralModel()->rowCount() < CamSearcher::kMaxCameras && waited.elapsed() < TestSupport::kWaitMs) {
            const int before = tab.GetGeneralModel()->rowCount();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const int added = tab.GetGeneralModel()->rowCount() - before;
            largest = qMax(largest, added);
            steps += added > 0;
            if (tab.GetPendingRowCount() > 0) {
                QVERIFY(finished.isEmpty());
            }
        }
        QCOMPARE(tab.GetGeneralModel()->rowCount(), CamSearcher::kMaxCameras);
        QVERIFY2(largest <= BorvCamSearchTab::kRowsPerStep, qPrintable(QString::number(largest)));
        QVERIFY(steps >= CamSearcher::kMaxCameras / BorvCamSearchTab::kRowsPerStep);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, TestSupport::kWaitMs);
        QCOMPARE(tab.GetGeneralModel()->rowCount(), CamSearcher::kMaxCameras);
    }

    // The simulator checks every poll's process id and offset: a full search across its polls
    // ends by itself; a restart aborts the old one, whose process id is never polled again.
    void searcherAbortAndRestart()
    {
        const Json::ArrayIndex from = m_sim.Log().size();
        CamSearcher searcher(nullptr);
        searcher.SetPollInterval(60000);  // waits between polls until the test moves on
        QStringList order;
        int found = 0;
        connect(&searcher, &CamSearcher::SigStartSearch, this, [&] { order << "start"; });
        connect(&searcher, &CamSearcher::SigAbortSearch, this, [&] { order << "abort"; });
        connect(&searcher, &CamSearcher::SigFinishSearch, this, [&] { order << "finish"; });
        connect(&searcher, &CamSearcher::SigCamFound, this, [&] { ++found; });
        searcher.StartSearch();
        QTRY_COMPARE_WITH_TIMEOUT(found, 2, TestSupport::kWaitMs);  // the first of three polls
        QCOMPARE(searcher.GetOffset(), 2);
        QVERIFY(searcher.IsSearching());  // still searching while the timer waits
        const int firstPid = searcher.GetProcessId();
        QVERIFY(firstPid >= 7);

        searcher.SetPollInterval(10);
        searcher.StartSearch();
        QCOMPARE(order, (QStringList{"start", "abort", "start"}));
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 4, TestSupport::kWaitMs);
        QCOMPARE(order.last(), QStringLiteral("finish"));
        QCOMPARE(found, 2 + 6);
        const QList<Json::Value> sent = Polls(m_sim, from);
        QCOMPARE(sent.size(), 1 + 3);
        QCOMPARE(sent[0]["pid"].asInt(), firstPid);
        QList<int> offsets;
        for (int i = 1; i < sent.size(); ++i) {
            QCOMPARE(sent[i]["pid"].asInt(), firstPid + 1);
            offsets << sent[i]["offset"].asInt();
        }
        QCOMPARE(offsets, (QList<int>{0, 2, 4}));

        // Aborting an idle searcher says nothing; aborting a running one says so once.
        searcher.AbortSearch();
        QCOMPARE(order.size(), 4);
        searcher.StartSearch();
        searcher.AbortSearch();
        QCOMPARE(order.mid(4), (QStringList{"start", "abort"}));
        QVERIFY(!searcher.IsSearching());
    }

    // The batch table's layout: column 0 holds a check box whose text is never compared.
    void duplicateFilter_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<bool>("shown");
        QTest::newRow("added camera") << QStringList{"x", "Korvix", "KX-210", "127.0.0.1", "8081"} << false;
        QTest::newRow("other port") << QStringList{"x", "Korvix", "KX-210", "127.0.0.1", "8082"} << true;
        QTest::newRow("other model") << QStringList{"x", "Korvix", "KX-900", "127.0.0.1", "8081"} << true;
        QTest::newRow("ONVIF by address and port")
            << QStringList{"x", "ONVIF", "Any", "127.0.0.1", "8083"} << false;
        QTest::newRow("onvif in lower case is a brand")
            << QStringList{"x", "onvif", "Any", "127.0.0.1", "8083"} << true;
        QTest::newRow("check column not compared")
            << QStringList{"Korvix", "", "KX-210", "127.0.0.1", "8081"} << true;
    }
    void duplicateFilter()
    {
        QFETCH(QStringList, row);
        QFETCH(bool, shown);
        QStandardItemModel model(0, 5);
        QList<QStandardItem *> items;
        for (const QString &text : row) {
            items << new QStandardItem(text);
        }
        model.appendRow(items);
        CamSearchProxyModel proxy(nullptr, 1, 2, 3, 4);
        proxy.setSourceModel(&model);
        QCOMPARE(proxy.rowCount(), 1);
        proxy.EnableDupDevFilter(true);
        proxy.invalidate();
        QCOMPARE(proxy.rowCount(), shown ? 1 : 0);
        proxy.EnableDupDevFilter(false);
        proxy.invalidate();
        QCOMPARE(proxy.rowCount(), 1);
    }

    // A search stopped at its bound says so in the dialog's status once it ends; a search that
    // ends by itself leaves no status shown.
    void cutSearchSaysSo_data()
    {
        QTest::addColumn<bool>("endless");
        QTest::addColumn<QString>("status");
        QTest::newRow("stopped at the camera bound") << true << StrTable::LoadStr(StrTable::camera_search_cut);
        QTest::newRow("ended by itself") << false << QString();
    }
    void cutSearchSaysSo()
    {
        QFETCH(bool, endless);
        QFETCH(QString, status);
        if (endless) {
            Json::Value control;
            control["endless"]["per_poll"] = 6000;
            QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camsearch"), control)["success"].asBool());
        }
        auto stop = qScopeGuard([this] {
            Json::Value off;
            off["endless"] = Json::Value();
            m_sim.Control("POST", QStringLiteral("/__sim/camsearch"), off);
        });
        auto *dialog = new CamSearchDialog();
        auto closeLater = qScopeGuard([dialog] { dialog->deleteLater(); });
        dialog->GetSearchTab()->GetCamSearcher()->SetPollInterval(0);
        BorvAppWindow owner(BORV_APP(0), 0, nullptr);
        owner.resize(1200, 850);
        owner.show();
        dialog->ShowAsModalWindow(&owner);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->GetButton(BOTTOM_BTN_SEARCH)->isEnabled(), TestSupport::kWaitMs);
        QCOMPARE(dialog->GetSearchTab()->IsSearchCut(), endless);
        BorvStatusWidget *shown = dialog->GetBottomBar()->GetStatusWidget();
        QCOMPARE(shown->isVisibleTo(dialog), !status.isEmpty());
        if (!status.isEmpty())
            QCOMPARE(shown->GetTextLabel()->GetCompleteText(), status);
        dialog->close();
    }

    void dialogButtons_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("asks");
        QTest::newRow("supported camera at once") << 0 << "KX-900" << false;
        QTest::newRow("unsupported camera asks first") << 0 << "Unknown" << true;
        QTest::newRow("ONVIF tab at once") << 1 << "Generic_ONVIF" << false;
    }
    void dialogButtons()
    {
        QFETCH(int, tab);
        QFETCH(QString, model);
        QFETCH(bool, asks);
        auto *dialog = new CamSearchDialog();
        QPointer<CamSearchDialog> alive(dialog);
        BorvCamSearchTab *tabs = dialog->GetSearchTab();
        tabs->GetCamSearcher()->SetPollInterval(60000);  // holds the search after its first poll
        QList<CamSearchData> selected;
        connect(dialog, &CamSearchDialog::SigCameraSelected, this, [&](const CamSearchData &data) {
            QVERIFY(!alive || !alive->isVisible());  // emitted after the dialog closed itself
            selected << data;
        });
        BorvAppWindow owner(BORV_APP(0), 0, nullptr);
        owner.resize(1200, 850);
        owner.show();
        dialog->ShowAsModalWindow(&owner);  // as the device page shows it over the editor
        // Showing starts a search: Search and OK are off until it ends and a row is chosen.
        QTRY_VERIFY_WITH_TIMEOUT(tabs->GetGeneralModel()->rowCount() > 0, TestSupport::kWaitMs);
        QVERIFY(tabs->GetCamSearcher()->IsSearching());
        QVERIFY(!dialog->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
        QVERIFY(!dialog->GetButton(BOTTOM_BTN_OK)->isEnabled());
        tabs->GetCamSearcher()->SetPollInterval(10);  // restarts the waiting timer
        QTRY_VERIFY_WITH_TIMEOUT(dialog->GetButton(BOTTOM_BTN_SEARCH)->isEnabled(), TestSupport::kWaitMs);
        QVERIFY(!dialog->GetButton(BOTTOM_BTN_OK)->isEnabled());

        tabs->setCurrentIndex(tab);
        CamSearchTable *table = tabs->GetCurrentTable();
        const QStringList models = Column(table->GetProxyModel(), 1);
        QVERIFY2(models.contains(model), qPrintable(models.join(',')));
        table->selectRow(models.indexOf(model));
        dialog->SlotUpdateOkButton();
        QVERIFY(dialog->GetButton(BOTTOM_BTN_OK)->isEnabled());
        dialog->GetButton(BOTTOM_BTN_OK)->click();
        QList<BorvMsgWidget *> boxes = VisibleBoxes();
        QCOMPARE(boxes.size(), asks ? 1 : 0);
        if (asks) {
            // No leaves the dialog open; Yes picks the camera.
            QCOMPARE(selected.size(), 0);
            boxes[0]->GetButton(MSG_BTN_NO)->click();
            QVERIFY(alive && dialog->isVisible());
            QCOMPARE(selected.size(), 0);
            dialog->GetButton(BOTTOM_BTN_OK)->click();
            boxes = VisibleBoxes();
            QCOMPARE(boxes.size(), 1);
            boxes[0]->GetButton(MSG_BTN_YES)->click();
        }
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected[0].model, model);
        QTRY_VERIFY_WITH_TIMEOUT(!alive, TestSupport::kWaitMs);  // closed and deleted
    }

private:
    SimServer m_sim;
    FakeMainDialog *m_main = nullptr;
};

QTEST_MAIN(TestCamSearchTabSim)
#include "tst_CamSearchTabSim.moc"
