// The status stream worker through a scripted fetcher: failures counted to every third one in a
// row and reset by a good part, parts emitted in order (alert times, cameras, I/O modules), an
// empty part, a rejected part, an over-long one and a buffer that grows; the request of the host
// and of a recording server, the item lists by type.
#include <QtTest>

#include <memory>

#include "player/camera/CrvMfWorker.h"
#include "tests/common/JournalCapture.h"

namespace tst_CrvMfWorker_ {

// What the scripted fetcher answers, step by step: a body, or a failed NextPartInfo.
struct Script
{
    // One fetch of the script. NextPartInfo takes it off the list and FetchContent then serves its
    // body, so a test queues one step for each SlotFetch it makes.
    struct Step
    {
        // Zero lets the fetch go on to the body; anything else is returned by NextPartInfo as a
        // failure.
        int result = 0;
        QByteArray body;
        // Zero stands for "use the body's size", so a step can claim a length its body doesn't
        // have.
        unsigned announced = 0;  // the length announced, when not the body's
    };
    QList<Step> steps;
    // One entry per fetcher made, so its size also tells how often the worker started a stream.
    QList<CrvMfRequest> requests;
    // Shared by every fetcher made from this script and never cleared: after one abort, later
    // fetchers report themselves aborted too.
    bool aborted = false;
    // The buffer size the worker offered at the last FetchContent, which shows from outside
    // whether its buffer grew or shrank.
    unsigned lastCapacity = 0;
};

// Holds nothing but the current step; the rest lives in the shared script, so a fetcher made by a
// restart goes on where the previous one left off.
class ScriptedFetcher : public CrvMfFetcher
{
public:
    explicit ScriptedFetcher(std::shared_ptr<Script> script) : m_script(std::move(script)) {}
    int NextPartInfo(unsigned &bodyLength, char *header, unsigned headerSize) override
    {
        // A script that has run out answers like a failed fetch, as takeFirst must not be called
        // on an empty list.
        if (m_script->steps.isEmpty())
            return 4;
        // Kept in the member because FetchContent is a separate call and needs the same step's
        // body.
        m_step = m_script->steps.takeFirst();
        qstrncpy(header, "text/plain", headerSize);
        bodyLength = m_step.announced ? m_step.announced : unsigned(m_step.body.size());
        return m_step.result;
    }
    int FetchContent(unsigned char *buffer, unsigned length) override
    {
        m_script->lastCapacity = length;
        // Refused before anything is copied, so a buffer that is too small is never overrun.
        if (unsigned(m_step.body.size()) > length)
            return 7;
        memcpy(buffer, m_step.body.constData(), size_t(m_step.body.size()));
        return 0;
    }
    void AbortConnection() override { m_script->aborted = true; }
    bool IsAbortCalled() const override { return m_script->aborted; }

private:
    std::shared_ptr<Script> m_script;
    Script::Step m_step;
};

CrvMfFetcherFactory Factory(std::shared_ptr<Script> script)
{
    // The lambda shares ownership of the script, so the factory stays usable however long the
    // worker keeps it. The request is recorded before the fetcher exists.
    return [script](const CrvMfRequest &request) {
        script->requests.append(request);
        return std::make_unique<ScriptedFetcher>(script);
    };
}

Script::Step Fail()
{
    Script::Step step;
    step.result = 4;
    return step;
}

Script::Step Body(const QByteArray &body)
{
    Script::Step step;
    step.body = body;
    return step;
}

// A complete part with the given status text spliced in. The I/O module id 4 matches Items(), and
// 10,20 are the two alert times that the order test expects back.
QByteArray Part(const QByteArray &cameras)
{
    return "alertdetecttype=&status=" + cameras +
           "&doorStatus=&iomoduleStatus=4 1 0&crvStatus=&timestamp=1&alertlasttime=10,20&camAlertDIs="
           "&posStatus=&speakerStatus=&ivaStatus=";
}

// Camera 12 and I/O module 4, both with server id 3; the ids match those in Part().
ItemIdSet Items()
{
    return {ItemIdentifier(LAYOUT_ITEM_CAMERA, 12, 3), ItemIdentifier(LAYOUT_ITEM_IOMODULE, 4, 3)};
}

}  // namespace tst_CrvMfWorker_

using namespace tst_CrvMfWorker_;

// The slots are called directly on the test's thread with no event loop running, so each fetch
// happens exactly when the test asks for it.
class TestCrvMfWorker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterCamStatusMetaTypes(); }
    void failuresCounted_data();
    void failuresCounted();
    void partsEmittedInOrder();
    void requests_data();
    void requests();
    void itemLists();
    void invalidServerStartsNothing();
    void shutdownStartsNoFetcher();
};

void TestCrvMfWorker::failuresCounted_data()
{
    QTest::addColumn<QString>("steps");  // f: a failed fetch, g: a good part, e: an empty one
    // Fetch numbers, counted from 1, right after which the failure signal must have come.
    QTest::addColumn<QList<int>>("signalAfter");
    QTest::newRow("third, sixth and ninth failure") << "fffffffff" << QList<int>{3, 6, 9};
    QTest::newRow("a good part resets the count") << "ffgffgff" << QList<int>{};
    QTest::newRow("an empty part is a good one") << "ffeff" << QList<int>{};
    // Fetch 3 is good and clears the two failures before it; fetches 4, 5 and 6 then make three in
    // a row, hence 6.
    QTest::newRow("counting starts again after a good part") << "ffgfff" << QList<int>{6};
    // The r step arrives intact but carries only the status field. It counts as the second
    // failure, so fetch 3 is the third.
    QTest::newRow("a rejected part is a failure") << "frf" << QList<int>{3};
}

void TestCrvMfWorker::failuresCounted()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, signalAfter);
    auto script = std::make_shared<Script>();
    for (QChar c : steps) {
        if (c == 'f')
            script->steps.append(Fail());
        else if (c == 'g')
            script->steps.append(Body(Part("[12 1 0 0 50 0 0 0 0]")));
        else if (c == 'e')
            script->steps.append(Body(QByteArray()));
        else
            script->steps.append(Body("status=[12 1 0 0 50 0 0 0 0]"));
    }
    JournalCapture journal;
    CrvMfWorker worker(Factory(script));
    QSignalSpy failed(&worker, &CrvMfWorker::SigCrvMfFetchFailed);
    // Id 3 is what the failure signal has to carry, checked in the loop below.
    worker.SlotSetCrvInfo(CrvInfo(3, QStringLiteral("10.0.0.3"), 5000, false));
    worker.SlotSetHost(CrvInfo(0, QStringLiteral("127.0.0.1"), 5000, false), QStringLiteral("id=s"));
    worker.SlotSetItems(Items());
    worker.SlotRestart();
    QList<int> seen;
    // One fetch per call; the retry timer does not run without an event loop.
    for (int i = 1; i <= steps.size(); ++i) {
        // Comparing the count before and after ties a signal to the fetch that caused it; a total
        // alone would not show when it came.
        const int before = failed.count();
        worker.SlotFetch();
        if (failed.count() > before) {
            seen.append(i);
            QCOMPARE(failed.last().at(0).toInt(), 3);
        }
    }
    QCOMPARE(seen, signalAfter);
    worker.SlotStop();
    QVERIFY(!worker.IsStreaming());
}

void TestCrvMfWorker::partsEmittedInOrder()
{
    auto script = std::make_shared<Script>();
    // The 5000 blanks only make the part long: it must still parse to the same camera values as
    // the short one.
    const QByteArray big = Part("[12 1 0 0 50 0 0 0 0]" + QByteArray(5000, ' '));
    Script::Step tooLong = Body(QByteArray());
    // The body is empty, so the announced length alone, one byte over the limit, gets this part
    // refused.
    tooLong.announced = CrvMfWorker::kMaxPartSize + 1;
    // Steps 1, 4 and 5 each yield three signals. The empty and the over-long part yield none, and
    // neither stops the parts after them.
    script->steps << Body(Part("[12 1 0 0 50 0 0 0 0]")) << Body(QByteArray()) << tooLong << Body(big)
                  << Body(Part("[12 3 0 0 50 0 0 0 0]"));
    JournalCapture journal;
    CrvMfWorker worker(Factory(script));
    QStringList order;
    // Worker and test share a thread, so these connections are direct and the list is filled
    // before SlotFetch returns.
    connect(&worker, &CrvMfWorker::SigAlertTimeFetched, this, [&](qint64 a, qint64 b) {
        order << QStringLiteral("alert %1,%2").arg(a).arg(b);
    });
    connect(&worker, &CrvMfWorker::SigCameraStatusFetched, this, [&](const CameraStatusInfoMap &map) {
        // The second number of the status text comes back as connStatus: "12 1" gives 1:1, and "12
        // 3" in the last part gives 1:3. An empty map is checked first because first() needs an
        // element.
        order << QStringLiteral("cameras %1:%2").arg(map.size()).arg(map.isEmpty() ? 0 : map.first().connStatus);
    });
    connect(&worker, &CrvMfWorker::SigIoModuleStatusFetched, this,
            [&](const IoModuleStatusInfoList &list) { order << QStringLiteral("io %1").arg(list.size()); });
    worker.SlotSetCrvInfo(CrvInfo(0, QStringLiteral("127.0.0.1"), 5000, false));
    worker.SlotSetItems(Items());
    worker.SlotRestart();
    for (int i = 0; i < 5; ++i)
        worker.SlotFetch();
    QCOMPARE(order, (QStringList{"alert 10,20", "cameras 1:1", "io 1", "alert 10,20", "cameras 1:1", "io 1",
                                 "alert 10,20", "cameras 1:3", "io 1"}));
    QVERIFY(journal.Contains(QStringLiteral("Part too long")));
    // The buffer grew for the long part and was reused for the short one after it.
    QCOMPARE(script->lastCapacity, unsigned(big.size() + 1));
}

void TestCrvMfWorker::requests_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("query");
    const QString prefix = QStringLiteral("/webapi/") + QString(55, '_') + QStringLiteral("entry.cgi?");
    // Server id 0 is asked directly, at its own address and port and over https. Lists without
    // items are still sent, as a pair of encoded quotes.
    QTest::newRow("host") << 0 << "10.0.0.1" << 5001 << true
                          << prefix + "api=BORV.Vantory.Camera.Status&version=3&method=Cycle&id_list=%2212%22"
                                      "&iomoduleIds=%224%22&posIds=%22%22&speakerIds=%22%22&ivaIds=%22%22"
                                      "&cycle_time=1.000000&includeDeleted=true";
    // Any other id goes to the host's address instead, with the same camera call packed as
    // percent-encoded JSON into webAPI and the target named by crvId.
    QTest::newRow("recording server through the host")
        << 3 << "127.0.0.1" << 5000 << false
        << prefix + "api=BORV.Vantory.CMS&version=1&method=Redirect&isMFStream=true&crvId=3&webAPI="
                    "%7B%22api%22%3A%22BORV.Vantory.Camera.Status%22%2C%22method%22%3A%22Cycle%22%2C"
                    "%22version%22%3A%223%22%2C%22id_list%22%3A%2212%22%2C%22iomoduleIds%22%3A%224%22%2C"
                    "%22posIds%22%3A%22%22%2C%22speakerIds%22%3A%22%22%2C%22ivaIds%22%3A%22%22%2C"
                    "%22cycle_time%22%3A%221.000000%22%2C%22includeDeleted%22%3A%22true%22%7D";
}

void TestCrvMfWorker::requests()
{
    QFETCH(int, crvId);
    auto script = std::make_shared<Script>();
    CrvMfWorker worker(Factory(script));
    // Address and port differ from the host's set below, so the expected columns reveal which of
    // the two the request was built from.
    worker.SlotSetCrvInfo(CrvInfo(crvId, QString::fromLatin1(crvId ? "192.168.10.31" : "10.0.0.1"), 5001, crvId == 0));
    worker.SlotSetHost(CrvInfo(0, QStringLiteral("127.0.0.1"), 5000, false), QStringLiteral("id=sid"));
    ItemIdSet items;
    // Items() is fixed to server 3, so the items are rebuilt with the id of the row under test.
    for (const ItemIdentifier &item : Items())
        items.insert(ItemIdentifier(item.GetType(), item.GetDevId(), crvId));
    worker.SlotSetItems(items);
    worker.SlotRestart();
    QCOMPARE(script->requests.size(), 1);
    const CrvMfRequest request = script->requests.first();
    QTEST(request.host, "host");
    QTEST(request.port, "port");
    QTEST(request.https, "https");
    QTEST(request.path, "query");
    // The user is the server id as text and the password stays empty; the session travels in the
    // cookie given to SlotSetHost.
    QCOMPARE(request.user, QString::number(crvId));
    QVERIFY(request.password.isEmpty());
    QCOMPARE(request.cookie, QStringLiteral("id=sid"));
    QVERIFY(worker.IsStreaming());
    // A restart makes a new request.
    worker.SlotRestart();
    QCOMPARE(script->requests.size(), 2);
}

void TestCrvMfWorker::itemLists()
{
    JournalCapture journal;
    // Door 12 repeats the camera's id, so a door slipping into the camera list would show. Door
    // and camera group belong to none of the five lists.
    const ItemIdSet items{ItemIdentifier(LAYOUT_ITEM_CAMERA, 12, 0), ItemIdentifier(LAYOUT_ITEM_DOOR, 12, 0),
                          ItemIdentifier(LAYOUT_ITEM_IOMODULE, 4, 0),  ItemIdentifier(LAYOUT_ITEM_POS, 7, 0),
                          ItemIdentifier(LAYOUT_ITEM_IPSPEAKER, 9, 0), ItemIdentifier(LAYOUT_ITEM_IVA_TASK, 2, 0),
                          ItemIdentifier(LAYOUT_ITEM_CAM_GROUP, 5, 0), ItemIdentifier(LAYOUT_ITEM_TYPE(6), 6, 0)};
    // The positions are fixed: cameras, I/O modules, POS, speakers, IVA tasks.
    QCOMPARE(CrvMfWorker::StringifyItemsByType(items), (QStringList{"12", "4", "7", "9", "2"}));
    QVERIFY(journal.Contains(QStringLiteral("Unhandled item type '6'")));
    QVERIFY(!journal.Contains(QStringLiteral("Unhandled item type '3'")));
    // No items still gives five entries, all empty, so the positions hold.
    QCOMPARE(CrvMfWorker::StringifyItemsByType({}), (QStringList{"", "", "", "", ""}));
}

void TestCrvMfWorker::invalidServerStartsNothing()
{
    JournalCapture journal;
    auto script = std::make_shared<Script>();
    CrvMfWorker worker(Factory(script));
    worker.SlotSetItems(Items());
    // No server was set, so the restart must end before the factory is called.
    worker.SlotRestart();
    QVERIFY(script->requests.isEmpty());
    QVERIFY(journal.Contains(QStringLiteral("Crv info is null or is not valid")));
}

void TestCrvMfWorker::shutdownStartsNoFetcher()
{
    auto script = std::make_shared<Script>();
    CrvMfWorker worker(Factory(script));
    worker.SlotSetCrvInfo(CrvInfo(0, QStringLiteral("127.0.0.1"), 5000, false));
    worker.SlotSetItems(Items());
    worker.SlotRestart();
    worker.Shutdown();
    // The script outlives the fetcher through shared ownership, so the flag can be read whatever
    // the worker did with it.
    QVERIFY(script->aborted);
    // Shutdown is final: unlike a restart during normal running, this one must leave the worker
    // idle.
    worker.SlotRestart();
    QVERIFY(!worker.IsStreaming());
}

// Runs on a core application without a GUI, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCrvMfWorker)
#include "tst_CrvMfWorker.moc"
