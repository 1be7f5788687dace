// Recording share folders against the simulator: the lists of the host and of recording servers
// (through the redirect), the inclusion switches sent, the default share path, quota truncation,
// display names of local and remote folders, two refreshes aborting the first, a failure
// keeping the last lists, a hostile count; and the wide-recording test on the simulator's server
// records (memory sizes on both sides of the limit, a server in failover).
#include <QtTest>

#include "SimSignIn.h"
#include "player/camera/CameraUtils.h"
#include "player/camera/ShareFolderInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"

namespace {
// The limit of each wait, in milliseconds. The waits end as soon as the signal or condition comes,
// so only a failing test spends the full time.
const int kWaitMs = 20000;
}  // namespace

// Drives a ShareFolderInfo against the simulator. Each test function, and each data row, starts
// with init(), which resets the stores and the simulator and signs in. A test then steers the
// simulator through Control() or a script, refreshes the object, and checks both its lists and,
// through Entries(), the requests that reached the simulator. Counts of log entries and indexes
// such as [0] rely on that reset.
class TestShareFolderInfoSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void serverLists_data();
    void serverLists();
    void switchesSentAndServerKeptUntilRefresh();
    void secondRefreshAbortsTheFirst();
    void failureKeepsTheLastLists();
    void countBoundedByTheList();
    void destroyedWhileWaiting();
    void wideRecordingOnServerRecords();

private:
    // Refreshes and waits for the signal; false when it did not come.
    bool RefreshAndWait(ShareFolderInfo &info);
    bool Control(const char *path, const char *body);
    Json::Value Entries(const char *api, const char *method);

    QTranslator m_english;
    SimServer m_sim;
};

// The expected display names are English texts such as "Volume 1", so the string table and the
// translator come before the tests. installTranslator() takes no ownership, which is why m_english
// is a member that lives as long as the test object.
void TestShareFolderInfoSim::initTestCase()
{
    StrTable::InitStrTable();
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

// The clients go before the server: first the notifier and the request manager, then the simulator
// they talk to.
void TestShareFolderInfoSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void TestShareFolderInfoSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

// Expects the signal from the event loop after Refresh() has returned, because wait() looks for a
// new emission. The count of exactly 1 makes a refresh that signals twice fail as well.
bool TestShareFolderInfoSim::RefreshAndWait(ShareFolderInfo &info)
{
    QSignalSpy refreshed(&info, &ShareFolderInfo::SigRefresh);
    info.Refresh();
    return refreshed.wait(kWaitMs) && refreshed.count() == 1;
}

// True only when the call went through and was answered with status 200, so callers can put it
// straight into QVERIFY.
bool TestShareFolderInfoSim::Control(const char *path, const char *body)
{
    int status = 0;
    QByteArray reply;
    return m_sim.Call("POST", QString::fromLatin1(path), body, &status, &reply) && status == 200;
}

// Collects the matching log entries in log order, as they stand at the moment of the call.
// Starting from an array value makes "none yet" an ordinary size of 0, so the QTRY macros can call
// it again until an entry appears.
Json::Value TestShareFolderInfoSim::Entries(const char *api, const char *method)
{
    Json::Value out(Json::arrayValue);
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            out.append(entry);
        }
    }
    return out;
}

// The lists of a row run in parallel: name, path, display name and quota at one index belong to
// the same folder. The default path is the path of the folder named "wardex", or empty when the
// server lists none.
void TestShareFolderInfoSim::serverLists_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("displayNames");
    QTest::addColumn<QString>("defaultPath");
    QTest::addColumn<QList<int>>("quotas");
    const QString volume = QStringLiteral("Volume ");
    const QString remote = QStringLiteral("Remote folder");
    QTest::newRow("host: wardex, a fractional quota, a migrating folder, remote folders")
        << 0 << QStringList{"wardex", "archive", "moving", "cifs_rec", "odd_fs", "odd_mount"}
        << QStringList{"/volume1/wardex", "/volume2/archive", "/volume2/moving", "/volume1/cifs_rec",
                       "/volume2/odd_fs", "/volume1/odd_mount"}
        << QStringList{"wardex (" + volume + "1)", "archive (" + volume + "2)", "moving (" + volume + "2)",
                       "cifs_rec (" + remote + ")", "odd_fs (" + volume + "2)", "odd_mount (" + remote + ")"}
        << "/volume1/wardex" << QList<int>{500, 120, 10, 0, 75, 12};
    // The default path is empty here because "Wardex" is not "wardex": the name is matched with
    // its case.
    QTest::newRow("server 3: Wardex of another case, a remote folder, an encrypted one")
        << 3 << QStringList{"Wardex", "nas_rec", "locked"}
        << QStringList{"/volume1/Wardex", "/volume1/nas_rec", "/volume3/locked"}
        << QStringList{"Wardex (" + volume + "1)", "nas_rec (" + remote + ")", "locked (" + volume + "3)"} << ""
        << QList<int>{1024, 2, 64};
    // Server 5 is of the compact model, whose volume paths are shown as they are.
    QTest::newRow("server 5: an abnormal remote folder, a negative quota")
        << 5 << QStringList{"remote_bad", "wardex"} << QStringList{"/volume1/remote_bad", "/volume4/wardex"}
        << QStringList{"remote_bad (volume1)", "wardex (volume4)"} << "/volume4/wardex" << QList<int>{0, -3};
}

void TestShareFolderInfoSim::serverLists()
{
    QFETCH(int, crvId);
    QFETCH(QStringList, names);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, displayNames);
    QFETCH(QString, defaultPath);
    QFETCH(QList<int>, quotas);

    ShareFolderInfo info;
    // Before the first refresh the lists are empty, and asking for a size is allowed and gives 0.
    QVERIFY(info.GetShareFolderNameList().isEmpty());
    QCOMPARE(info.GetShareVolSize(0), 0);
    info.SetCrvId(crvId);
    QVERIFY(RefreshAndWait(info));
    QCOMPARE(QStringList(info.GetShareFolderNameList()), names);
    QCOMPARE(QStringList(info.GetSharePathList()), paths);
    QCOMPARE(QStringList(info.GetDisplayNameList()), displayNames);
    QCOMPARE(info.GetDefaultSharePath(), defaultPath);
    for (int i = 0; i < quotas.size(); ++i) {
        QCOMPARE(info.GetShareVolSize(i), quotas.at(i));
    }
    // An index just past the end and a negative one both give 0. A caller can't tell this from a
    // real quota of 0, such as the fourth folder of the host's row.
    QCOMPARE(info.GetShareVolSize(quotas.size()), 0);
    QCOMPARE(info.GetShareVolSize(-1), 0);
}

// Lists the host first and server 3 second with one object, then compares how the same switches
// travel in the direct and in the redirected request.
void TestShareFolderInfoSim::switchesSentAndServerKeptUntilRefresh()
{
    ShareFolderInfo info;
    QVERIFY(RefreshAndWait(info));
    info.SetCrvId(3);
    QVERIFY(RefreshAndWait(info));

    const Json::Value host = Entries("BORV.Vantory.Share", "ListRecShare");
    // Still one entry after two refreshes: the query for server 3 is logged as a Redirect, with
    // the real call inside its webAPI parameter.
    QCOMPARE(host.size(), 1u);
    QCOMPARE(host[0]["version"].asInt(), 1);
    const Json::Value redirected = Entries("BORV.Vantory.CMS", "Redirect");
    QCOMPARE(redirected.size(), 1u);
    QCOMPARE(redirected[0]["params"]["crvId"].asInt(), 3);
    const Json::Value call = redirected[0]["params"]["webAPI"];
    QCOMPARE(call["api"].asString(), std::string("BORV.Vantory.Share"));
    // The direct request has the switches in its params, the redirected one has them on the webAPI
    // object itself. Comparing with Json::Value(true) demands a boolean; a 1 or "true" would not
    // be equal.
    for (const char *name : {"blIncldMigrating", "blIncldEncUnmount", "blIncldRemoteAbnormal"}) {
        QVERIFY2(host[0]["params"][name] == Json::Value(true), name);
        QVERIFY2(call[name] == Json::Value(true), name);
    }

    // Another server is listed only from the next refresh on; until then the folders keep the
    // names of the server that listed them (server 5 shows its volume paths as they are).
    info.SetCrvId(5);
    QCOMPARE(info.GetShareFolderNameList().first(), QStringLiteral("Wardex"));
    QCOMPARE(info.GetDisplayNameList().first(), QStringLiteral("Wardex (Volume 1)"));
    QVERIFY(RefreshAndWait(info));
    QCOMPARE(info.GetShareFolderNameList().first(), QStringLiteral("remote_bad"));
    // The other way round: the id is already 3 while the lists are still those of server 5, so the
    // volume stays "volume4" and does not become "Volume 4".
    info.SetCrvId(3);
    QCOMPARE(info.GetDisplayNameList().last(), QStringLiteral("wardex (volume4)"));
}

void TestShareFolderInfoSim::secondRefreshAbortsTheFirst()
{
    // The host's answer is held back; the second refresh goes to server 3 at once.
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Share";
    script["delay_ms"] = 1500;
    QVERIFY(m_sim.Script(script));
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    ShareFolderInfo info;
    QSignalSpy refreshed(&info, &ShareFolderInfo::SigRefresh);
    info.Refresh();
    // Waits until the host's request is logged, so that the abort hits a request the simulator has
    // already received and not one still to be sent.
    QTRY_COMPARE_WITH_TIMEOUT(Entries("BORV.Vantory.Share", "ListRecShare").size(), 1u, kWaitMs);
    info.SetCrvId(3);
    info.Refresh();
    // Checked without running the event loop: the second Refresh() aborts the pending request
    // before it returns.
    QCOMPARE(aborted.count(), 1);
    QVERIFY(refreshed.wait(kWaitMs));
    QCOMPARE(info.GetShareFolderNameList().first(), QStringLiteral("Wardex"));

    // The held answer goes out after the client gave up on it, and changes nothing.
    QTRY_VERIFY_WITH_TIMEOUT(Entries("BORV.Vantory.Share", "ListRecShare")[0]["outcome"].asString() != "pending",
                             kWaitMs);
    // Gives a late answer the chance to be delivered before the checks; without this the count of
    // 1 would prove less.
    QCoreApplication::processEvents();
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(info.GetShareFolderNameList().first(), QStringLiteral("Wardex"));
}

void TestShareFolderInfoSim::failureKeepsTheLastLists()
{
    ShareFolderInfo info;
    info.SetCrvId(3);
    QVERIFY(RefreshAndWait(info));
    const QList<QString> names = info.GetShareFolderNameList();

    QVERIFY(Control("/__sim/share", R"({"fail": 3, "code": 117})"));
    JournalCapture journal;
    QSignalSpy refreshed(&info, &ShareFolderInfo::SigRefresh);
    // A failed refresh does not emit SigRefresh, so the end of the request is recognised by its
    // removal from the request manager.
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    info.Refresh();
    QVERIFY(removed.wait(kWaitMs));
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(info.GetShareFolderNameList(), names);
    QCOMPARE(info.GetDisplayNameList().size(), 3);
    // Index 1 still gives 2, the quota of nas_rec from the refresh before the failure.
    QCOMPARE(info.GetShareVolSize(1), 2);
    // The failure's journal lines may follow the request's removal by a moment.
    QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(QStringLiteral("[camera/error] ShareFolderInfo.cpp:")), kWaitMs);
    QVERIFY(journal.Contains(QStringLiteral("Request Recording Share Folder Failed.")));

    // The next good answer replaces the lists again.
    QVERIFY(RefreshAndWait(info));
    QCOMPARE(info.GetShareFolderNameList(), names);
}

void TestShareFolderInfoSim::countBoundedByTheList()
{
    ShareFolderInfo info;
    // The answer claims 2000000000 folders but lists 6. The number still fits a 32-bit int, so it
    // is the length of the list that must stop the reading.
    QVERIFY(Control("/__sim/share", R"({"total": 0, "value": 2000000000})"));
    QVERIFY(RefreshAndWait(info));
    QCOMPARE(info.GetShareFolderNameList().size(), 6);
    QCOMPARE(info.GetDisplayNameList().size(), 6);
    QCOMPARE(info.GetShareVolSize(6), 0);

    // The smaller of the two wins in the other direction too: a count of 1 keeps only the first
    // folder, and index 1 gives 0 although the host lists a second folder with a quota of 120.
    QVERIFY(Control("/__sim/share", R"({"total": 0, "value": 1})"));
    QVERIFY(RefreshAndWait(info));
    QCOMPARE(info.GetSharePathList(), QList<QString>{QStringLiteral("/volume1/wardex")});
    QCOMPARE(info.GetShareVolSize(1), 0);

    // A count of another kind reads as no folder.
    QVERIFY(Control("/__sim/share", R"({"total": 0, "value": "3"})"));
    // Unlike a failure, this answer still counts as a refresh: the signal comes and the earlier
    // lists are replaced by empty ones.
    QVERIFY(RefreshAndWait(info));
    QVERIFY(info.GetShareFolderNameList().isEmpty());
    QVERIFY(info.GetDefaultSharePath().isEmpty());
}

void TestShareFolderInfoSim::destroyedWhileWaiting()
{
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Share";
    script["hang"] = true;
    QVERIFY(m_sim.Script(script));
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    auto *info = new ShareFolderInfo;
    info->Refresh();
    QTRY_COMPARE_WITH_TIMEOUT(Entries("BORV.Vantory.Share", "ListRecShare").size(), 1u, kWaitMs);
    // Deleting the object must abort its pending request at once, which the next line checks
    // without waiting. The simulator then notices the closed connection and logs the outcome
    // client_gone.
    delete info;
    QCOMPARE(aborted.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Entries("BORV.Vantory.Share", "ListRecShare")[0]["outcome"].asString(),
                              std::string("client_gone"), kWaitMs);
}

void TestShareFolderInfoSim::wideRecordingOnServerRecords()
{
    JournalCapture journal;
    // Servers 3 and 5 differ by one unit: 4194304 is enough and 4194303 is not, so the limit
    // itself is included. Server 3 with MJPEG shows that the codec can refuse even when the memory
    // suffices.
    QVERIFY(IsSupportWideRecord(0, QStringLiteral("H.264")));
    QVERIFY(IsSupportWideRecord(3, QStringLiteral("H.265")));
    QVERIFY(!IsSupportWideRecord(3, QStringLiteral("MJPEG")));
    QVERIFY(!IsSupportWideRecord(5, QStringLiteral("H.264")));
    // The journal tells which memory size each decision used, so a right result from the wrong
    // server's record would be noticed.
    QVERIFY(journal.Contains(QStringLiteral("CrvId:0 RamSize:8388608")));
    QVERIFY(journal.Contains(QStringLiteral("CrvId:3 RamSize:4194304")));
    QVERIFY(journal.Contains(QStringLiteral("CrvId:5 RamSize:4194303")));

    // Server 5 runs under failover with server 3: it is judged by its record before the swap.
    QVERIFY(Control("/__sim/stores/crv", R"({"update": {"id": 5, "failoverStatus": 1, "failover_pair_id": 3}})"));
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
    // The changed record reaches the store only with a new load, which is asynchronous; the checks
    // below need its signal first.
    servers->LoadServerList();
    QVERIFY(serversDone.wait(kWaitMs));
    QCOMPARE(servers->GetServInfoBeforeFailover(5).GetName(), QStringLiteral("Lobby NVR"));
    // Server 3, the failover partner, has enough memory, so a true here would mean that its record
    // was used for server 5.
    QVERIFY(!IsSupportWideRecord(5, QStringLiteral("H.264")));
    QVERIFY(IsSupportWideRecord(3, QStringLiteral("H.264")));
}

QTEST_MAIN(TestShareFolderInfoSim)
#include "tst_ShareFolderInfoSim.moc"
