// The stream handler's thread under ThreadSanitizer: a worker blocked in a read returns when the
// GUI thread restarts, stops or destroys the handler; a worker streaming parts as fast as it can
// delivers them on the GUI thread while the items change, and is joined when the handler goes.
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "player/camera/CrvMfHandler.h"
#include "store/GlobalStore.h"

namespace tst_CrvMfHandlerConcurrency_ {

// Counts what the fetchers of one test did; shared by the stream thread and the test.
struct Counters
{
    std::atomic<int> created{0};
    std::atomic<int> aborted{0};
    std::atomic<int> reads{0};
};

// Blocks in NextPartInfo until aborted, like a read on a silent connection.
class BlockingFetcher : public CrvMfFetcher
{
public:
    explicit BlockingFetcher(std::shared_ptr<Counters> counters) : m_counters(std::move(counters)) {}
    int NextPartInfo(unsigned &, char *, unsigned) override
    {
        ++m_counters->reads;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_aborted; });
        return 1;
    }
    int FetchContent(unsigned char *, unsigned) override { return 4; }
    void AbortConnection() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_aborted = true;
        }
        ++m_counters->aborted;
        m_wake.notify_all();
    }
    bool IsAbortCalled() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_aborted;
    }

private:
    std::shared_ptr<Counters> m_counters;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_aborted = false;
};

// Answers one good part after another at once.
class StreamingFetcher : public CrvMfFetcher
{
public:
    explicit StreamingFetcher(std::shared_ptr<Counters> counters) : m_counters(std::move(counters)) {}
    int NextPartInfo(unsigned &bodyLength, char *, unsigned) override
    {
        if (m_aborted.load())
            return 1;
        ++m_counters->reads;
        bodyLength = unsigned(Part().size());
        return 0;
    }
    int FetchContent(unsigned char *buffer, unsigned length) override
    {
        const QByteArray part = Part();
        if (unsigned(part.size()) > length)
            return 7;
        memcpy(buffer, part.constData(), size_t(part.size()));
        return 0;
    }
    void AbortConnection() override
    {
        m_aborted = true;
        ++m_counters->aborted;
    }
    bool IsAbortCalled() const override { return m_aborted.load(); }

private:
    static QByteArray Part()
    {
        return "status=[12 1 0 0 50 0 0 0 0]&doorStatus=&iomoduleStatus=4 1 0&crvStatus=&timestamp=1"
               "&alertlasttime=1,2&camAlertDIs=&posStatus=&speakerStatus=&ivaStatus=";
    }
    std::shared_ptr<Counters> m_counters;
    std::atomic<bool> m_aborted{false};
};

template <class Fetcher>
CrvMfFetcherFactory Factory(std::shared_ptr<Counters> counters)
{
    return [counters](const CrvMfRequest &) {
        ++counters->created;
        return std::make_unique<Fetcher>(counters);
    };
}

ItemIdSet Items(int count)
{
    ItemIdSet items;
    for (int i = 1; i <= count; ++i)
        items.insert(ItemIdentifier(LAYOUT_ITEM_CAMERA, i, 0));
    return items;
}

}  // namespace tst_CrvMfHandlerConcurrency_

using namespace tst_CrvMfHandlerConcurrency_;

class TestCrvMfHandlerConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { GlobalStore::InitGlobalStore(); }
    void blockedReadEndsOnRestartStopAndDestruction();
    void partsArriveOnTheGuiThread();
};

void TestCrvMfHandlerConcurrency::blockedReadEndsOnRestartStopAndDestruction()
{
    auto counters = std::make_shared<Counters>();
    auto handler = std::make_unique<CrvMfHandler>(nullptr, Factory<BlockingFetcher>(counters));
    handler->SetCrvInfo(CrvInfo(0, QStringLiteral("127.0.0.1"), 5000, false));
    handler->Restart(Items(1));
    QTRY_COMPARE(counters->reads.load(), 1);
    // A restart with other items aborts the blocked read and starts a new request.
    handler->Restart(Items(2));
    QTRY_COMPARE(counters->created.load(), 2);
    QTRY_VERIFY(counters->reads.load() >= 2);
    handler->Stop();
    QTRY_VERIFY(counters->aborted.load() >= 2);
    handler->Restart(Items(3));
    QTRY_COMPARE(counters->created.load(), 3);
    QTRY_VERIFY(counters->reads.load() >= 3);
    // Destroyed while its worker blocks: aborted, stopped and joined.
    QElapsedTimer timer;
    timer.start();
    handler.reset();
    QVERIFY(timer.elapsed() < 5000);
}

void TestCrvMfHandlerConcurrency::partsArriveOnTheGuiThread()
{
    RegisterCamStatusMetaTypes();
    auto counters = std::make_shared<Counters>();
    auto handler = std::make_unique<CrvMfHandler>(nullptr, Factory<StreamingFetcher>(counters));
    handler->SetCrvInfo(CrvInfo(0, QStringLiteral("127.0.0.1"), 5000, false));
    int parts = 0;
    bool offThread = false;
    QStringList order;
    connect(handler.get(), &CrvMfHandler::SigAlertTimeFetched, this, [&](qint64, qint64) {
        offThread = offThread || QThread::currentThread() != thread();
        order << QStringLiteral("alert");
    });
    connect(handler.get(), &CrvMfHandler::SigCameraStatusFetched, this, [&](const CameraStatusInfoMap &map) {
        offThread = offThread || QThread::currentThread() != thread();
        order << QStringLiteral("cameras");
        parts += map.size();
    });
    connect(handler.get(), &CrvMfHandler::SigIoModuleStatusFetched, this, [&](const IoModuleStatusInfoList &) {
        order << QStringLiteral("io");
    });
    // Each restart lands while parts flow: the next comes once a part has reached this thread.
    for (int round = 1; round <= 20; ++round) {
        const int before = order.size();
        handler->Restart(Items(round));
        QTRY_VERIFY(order.size() > before);
    }
    QTRY_VERIFY(parts > 50);
    handler.reset();
    QVERIFY(!offThread);
    // Every part in its order: alert times, cameras, I/O modules.
    for (int i = 0; i + 2 < order.size(); i += 3)
        QCOMPARE(order.mid(i, 3), (QStringList{"alert", "cameras", "io"}));
    QVERIFY(counters->created.load() >= 2);
}

QTEST_GUILESS_MAIN(TestCrvMfHandlerConcurrency)
#include "tst_CrvMfHandlerConcurrency.moc"
