/*
 * Runs ShmStreamFifo, its handlers, the key functions and ShmHashTable inside one process, with a
 * LocalShmSegmentProvider as the source of segments and two settable clocks as the time. init()
 * installs the clocks and the provider before each test, makeFifo() builds a FIFO on them and
 * write() fills it. The reading tests then call StartRead() on an array of entry records, read a
 * frame, and hand it back with ReadFinish(), watching the hold count in the entry's state.
 * cleanup() takes the pieces down in the reverse order, so no FIFO or clock setting passes from
 * one test to the next.
 */
#include <QtTest>
#include <memory>

#include "core/ShmHashTable.h"
#include "core/ShmSegmentProvider.h"
#include "core/ShmStreamFifo.h"

namespace {
// Time as MonoClock reports it. writeRate moves it forward by hand, so a measuring period passes
// without any waiting.
int g_mono = 1000;
// Time as WallClock reports it, kept apart from g_mono because the read rates follow this clock
// and the write rate follows the other.
int g_wall = 5000;
int MonoClock()
{
    return g_mono;
}
int WallClock()
{
    return g_wall;
}

// A provider that refuses entry segments after a number of them were handed out.
class LimitedProvider : public LocalShmSegmentProvider
{
public:
    explicit LimitedProvider(int entries) : m_left(entries) {}
    // The first call is passed on without being counted, since a handler asks for the FIFO's own
    // segment before it asks for the entries. Later calls use up m_left.
    int Obtain(int key, int size, int &err) override
    {
        if (m_first) {
            m_first = false;
            return LocalShmSegmentProvider::Obtain(key, size, err);  // the FIFO itself
        }
        // The test comes before the decrement: with 7 entries allowed, calls see 7 down to 1 and
        // pass, the eighth sees 0 and is refused. Further calls see negative values and are
        // refused as well.
        if (m_left-- <= 0) {
            err = ENOMEM;
            return -1;
        }
        return LocalShmSegmentProvider::Obtain(key, size, err);
    }

private:
    int m_left;
    bool m_first = true;
};
}  // namespace

// Fixture for the FIFO tests. A slot named like another with _data added supplies that test's
// rows, and init() and cleanup() run around each row, so each row starts with a new provider and
// an empty FIFO.
class TestShmStreamFifo : public QObject
{
    Q_OBJECT
private:
    // Owned here, while ShmSegmentProvider is only given the raw pointer. It is declared before
    // m_handler so that the handler would also be destroyed first by the default member order.
    std::unique_ptr<LocalShmSegmentProvider> m_provider;
    std::unique_ptr<ShmFifoHandler> m_handler;

    // The FIFO is reached through m_handler, so the caller must not delete the pointer and should
    // not use it after another makeFifo() call, which replaces the handler.
    ShmStreamFifo *makeFifo(int count, int entrySize = 64)
    {
        m_handler.reset(new ShmFifoHandler);
        return m_handler->GetStreamFifo(100, entrySize, count);
    }
    // Writes one frame of len equal bytes and returns WriteData's result, 0 on success. The
    // timestamp is 1000 + byte, so byte 7 gives 1007, which lets a reader's output be traced to
    // its write. The tests pass flags 2 for an I-frame; the default 4 is not taken as one.
    static int write(ShmStreamFifo *fifo, unsigned char byte, int flags = 4, int len = 8)
    {
        std::vector<unsigned char> data(static_cast<size_t>(len), byte);
        return fifo->WriteData(data.data(), len, 1000 + byte, ES_KIND_VIDEO, flags, 1);
    }

private slots:
    void init()
    {
        g_mono = 1000;
        g_wall = 5000;
        ShmStreamFifo::SetClocks(&MonoClock, &WallClock);
        m_provider.reset(new LocalShmSegmentProvider);
        ShmSegmentProvider::SetCurrent(m_provider.get());
    }
    void cleanup()
    {
        // The handler goes first, while the provider its segments came from is still current and
        // alive. The current pointer is then cleared before the provider it refers to is deleted.
        m_handler.reset();
        ShmSegmentProvider::SetCurrent(nullptr);
        m_provider.reset();
        ShmStreamFifo::SetClocks(nullptr, nullptr);
    }

    void keys_data()
    {
        QTest::addColumn<int>("hash");
        QTest::addColumn<int>("stream");
        QTest::addColumn<int>("video");
        QTest::addColumn<int>("audio");
        QTest::newRow("0/0") << 0 << 0 << 0x181824A1 << 0x181824C0;
        // The offset is 2 * 409 + 47 = 865. Stream 9 adds 47 just once, not 9 * 47 = 423, which
        // shows that the stream number is reduced before it is used. In both rows with a valid
        // hash the audio key lies 31 above the video key.
        QTest::newRow("2/9 masks stream") << 2 << 9 << 2 * 409 + 47 + 0x181824A1 << 2 * 409 + 47 + 0x181824C0;
        // A hash of -1 has to come out as -1 for both keys, with no offset or base added to it.
        QTest::newRow("no hash key") << -1 << 0 << -1 << -1;
    }
    void keys()
    {
        QFETCH(int, hash);
        QFETCH(int, stream);
        QFETCH(int, video);
        QFETCH(int, audio);
        QCOMPARE(LiveIPCKeyFromHash(hash, stream), video);
        QCOMPARE(LiveAdoIPCKeyFromHash(hash, stream), audio);
    }

    // With no provider set, each lookup has to report failure by -1 or null, and the handler's
    // segId must still be -1 after the failed attempt.
    void desktopClientHasNoTable()
    {
        ShmSegmentProvider::SetCurrent(nullptr);
        QCOMPARE(LiveIPCKey(5, 0), -1);
        QVERIFY(!LiveStreamFifoAt(5, 0));
        QVERIFY(!VTRYShmCamHashTableAt());
        ShmFifoHandler handler;
        QVERIFY(!handler.GetStreamFifo(100, 64, 10));
        QCOMPARE(handler.segId, -1);
        ShmEntryHandler entry;
        entry.Reset();
        QVERIFY(!entry.GetDataEntry(5, 10, 0));
    }

    // Each row has one bad argument and two good ones, so a refusal can be put down to that
    // argument alone.
    void handlerRefusals_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");
        QTest::newRow("negative key") << -1 << 10 << 0;
        QTest::newRow("zero size") << 5 << 0 << 0;
        QTest::newRow("negative index") << 5 << 10 << -1;
    }
    void handlerRefusals()
    {
        QFETCH(int, key);
        QFETCH(int, size);
        QFETCH(int, index);
        ShmEntryHandler entry;
        entry.Reset();
        QVERIFY(!entry.GetDataEntry(key, size, index));
        // GetStreamFifo takes no index, so the negative index row, whose key and size are good,
        // has nothing to be refused for here.
        if (key < 0 || size <= 0) {
            ShmFifoHandler fifo;
            QVERIFY(!fifo.GetStreamFifo(key, size, 10));
        }
    }

    void keyById()
    {
        ShmHashTable table;
        // The table is a plain local here, so its ids are set to 0 before two of them are given a
        // value.
        std::fill(std::begin(table.ids), std::end(table.ids), 0);
        table.ids[5] = 77;
        table.ids[9] = 77;
        // Id 77 stands at both 5 and 9; the lower index is the one returned.
        QCOMPARE(table.GetKeyById(77), 5);
        QCOMPARE(table.GetKeyById(78), -1);
        // Inserting an id the table does not hold gives -1, and the lookup after it proves that
        // nothing was stored on the way.
        QCOMPARE(table.Insert(78), -1);
        QCOMPARE(table.GetKeyById(78), -1);
    }

    // The number of entries is kept within 10 to 30, whatever the caller asks for.
    void entryCount_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("count");
        QTest::newRow("3 raised to 10") << 3 << 10;
        QTest::newRow("40 cut to 30") << 40 << 30;
        QTest::newRow("25 kept") << 25 << 25;
    }
    void entryCount()
    {
        QFETCH(int, requested);
        QFETCH(int, count);
        ShmStreamFifo *fifo = makeFifo(requested);
        QVERIFY(fifo);
        QCOMPARE(fifo->GetFifoCnt(), count);
        // Before the first write there is no last position, and entry 0 carries kNoId, because 0
        // is a real write id.
        QCOMPARE(fifo->GetLastWrittenIdx(), -1);
        QCOMPARE(fifo->GetEntryInfo(0).id, ShmStreamFifo::kNoId);
    }

    void entryCountIsTheSuccesses()
    {
        LimitedProvider limited(7);
        ShmSegmentProvider::SetCurrent(&limited);
        ShmFifoHandler handler;
        ShmStreamFifo *fifo = handler.GetStreamFifo(100, 64, 10);
        QVERIFY(fifo);
        // Ten entries were asked for and the eighth was refused. The FIFO still works, with the 7
        // it got as its count.
        QCOMPARE(fifo->GetFifoCnt(), 7);
        // Memory is given back while the limited provider is still current, and only then is the
        // fixture's provider put back for cleanup().
        handler.FreeMem();
        ShmSegmentProvider::SetCurrent(m_provider.get());
    }

    void writeIdWraps()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        for (int i = 0; i < 10001; ++i) {
            QCOMPARE(write(fifo, 1), 0);
        }
        QCOMPARE(fifo->GetNextWriteId(), 0);  // ids 0 ... 10000 used, then 0 again
        QCOMPARE(fifo->GetEntryInfo(fifo->GetLastWrittenIdx()).id, 10000);
    }

    void writerSkipsLatestIframe()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        QCOMPARE(write(fifo, 1, 2), 0);  // I-frame at 0
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(write(fifo, 2), 0);  // entries 1 ... 9
        }
        QCOMPARE(fifo->GetLastWrittenIdx(), 9);
        QCOMPARE(write(fifo, 3), 0);  // next in ring order is 0, the I-frame: skipped
        // The writer passed over entry 0 and took entry 1, so after a full turn of the ring the
        // latest I-frame can still be read.
        QCOMPARE(fifo->GetLastWrittenIdx(), 1);
        QCOMPARE(fifo->GetLatestIframeIdx(), 0);
    }

    // A writer is turned away four times by an entry that readers hold, then takes it at the fifth
    // try, so a reader that never lets go cannot block the entry for good.
    void writerTakesHeldEntryAtFifthMark()
    {
        DATA_ENTRY_INFO rec{};
        rec.state = 2;  // two readers
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!ShmStreamFifo::MarkWrite(rec));
        }
        QVERIFY(ShmStreamFifo::MarkWrite(rec));
        // The state is exactly the writer mark: the two readers' holds are replaced, not added to.
        QCOMPARE(rec.state, ShmStreamFifo::kWriterMark);
        DATA_ENTRY_INFO free{};
        QVERIFY(ShmStreamFifo::MarkWrite(free));
        QVERIFY(!ShmStreamFifo::MarkRead(free));  // a writer mark keeps new readers out
    }

    void readLatestAndNext()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        DATA_ENTRY_INFO info[ShmStreamFifo::kMaxEntries];
        // The array holds this reader's own entry records. StartRead() comes before the first read
        // that uses them and StopRead() ends their use.
        fifo->StartRead(info);
        QVERIFY(!fifo->ReadLatest(ShmStreamFifo::kNoId, info));
        for (unsigned char b = 0; b < 4; ++b) {
            QCOMPARE(write(fifo, b), 0);  // ids 0 ... 3
        }
        DataEntry *e = fifo->ReadLatest(ShmStreamFifo::kNoId, info);
        QVERIFY(e);
        QCOMPARE(e->writeId, 3);
        // The state counts readers: one successful read leaves one hold, which lasts until
        // ReadFinish().
        QCOMPARE(fifo->GetEntryInfo(e->index).state, 1u);
        QVERIFY(!fifo->ReadLatest(3, info));  // nothing newer than the reader's frame
        fifo->ReadFinish(e, false, info);
        // A single ReadFinish() brings the state to 0, so the refused read just before it left no
        // hold of its own.
        QCOMPARE(fifo->GetEntryInfo(3).state, 0u);

        // ReadNext goes on in order: after id 1 it gives id 2, although id 3 is the newest.
        e = fifo->ReadNext(1, info);
        QVERIFY(e);
        QCOMPARE(e->writeId, 2);
        QCOMPARE(e->Payload()[0], static_cast<unsigned char>(2));
        fifo->ReadFinish(e, false, info);
        QVERIFY(!fifo->ReadNext(3, info));
        fifo->StopRead(info);
        // All kMaxEntries records are checked, not just the ten this FIFO uses.
        for (const DATA_ENTRY_INFO &r : info) {
            QVERIFY(!r.address);
        }
    }

    void nearIndexSearch_data()
    {
        QTest::addColumn<int>("writes");
        QTest::addColumn<int>("prevId");
        QTest::addColumn<QList<int>>("candidates");
        // Ring of 10: after 14 writes ids 4 ... 13 sit in entries 4 ... 9, 0 ... 3.
        QTest::newRow("new reader gets newest") << 14 << 10001 << QList<int>{3};
        // Id 10 follows 9 and sits in entry 0, so the list runs from there to the newest in entry
        // 3, oldest first.
        QTest::newRow("next after 9 then newer") << 14 << 9 << QList<int>{0, 1, 2, 3};
        QTest::newRow("next after 12") << 14 << 12 << QList<int>{3};
        QTest::newRow("up to date") << 14 << 13 << QList<int>{};
        // Id 2 would be next but id 12 has overwritten it, so the reader jumps to the newest frame
        // and the older ones still present are not offered.
        QTest::newRow("fallen behind moves to newest") << 14 << 1 << QList<int>{3};
        // Id 10000 is not in the ring, yet the list starts at id 0 and not at the newest: ids 0, 1
        // and 2 count as following 9999 across the wrap.
        QTest::newRow("id after 9999 is 10000 then 0") << 3 << 9999 << QList<int>{0, 1, 2};
    }
    void nearIndexSearch()
    {
        QFETCH(int, writes);
        QFETCH(int, prevId);
        QFETCH(QList<int>, candidates);
        // The writes below use the default flags, so there is no I-frame to skip and the entries
        // fill strictly in ring order.
        ShmStreamFifo *fifo = makeFifo(10);
        for (int i = 0; i < writes; ++i) {
            QCOMPARE(write(fifo, static_cast<unsigned char>(i)), 0);
        }
        const std::vector<int> list = fifo->SearchNearIdx(prevId);
        QCOMPARE(QList<int>(list.begin(), list.end()), candidates);
    }

    void readNextSkipsEntryUnderWriter()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(write(fifo, static_cast<unsigned char>(i)), 0);
        }
        DATA_ENTRY_INFO info[ShmStreamFifo::kMaxEntries];
        fifo->StartRead(info);
        // Puts a writer's mark on entry 2 by hand, as if a write were under way there. ReadNext(1)
        // would otherwise return id 2; it has to move on to id 3 and not fail.
        QVERIFY(ShmStreamFifo::MarkWrite(fifo->EntryInfoForTest(2)));
        DataEntry *e = fifo->ReadNext(1, info);
        QVERIFY(e);
        QCOMPARE(e->writeId, 3);
        fifo->ReadFinish(e, false, info);
    }

    void readWithoutEntryInfoReleasesHold()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        QCOMPARE(write(fifo, 1), 0);
        // A frame is there, but without entry records the read returns null. The state checked
        // next shows that no hold stays on the entry, which the caller would have no pointer to
        // release.
        QVERIFY(!fifo->ReadLatest());
        QCOMPARE(fifo->GetEntryInfo(0).state, 0u);
    }

    // The positions in the segment are written by another process: an index past the ring (or
    // a count larger than the ring) is refused, never used to reach past the entry records or
    // past the reader's own copy of them.
    void positionsPastTheRingRefused_data()
    {
        QTest::addColumn<int>("lastWritten");
        QTest::addColumn<int>("latestIframe");
        QTest::addColumn<int>("count");
        QTest::newRow("index just past the records")
            << ShmStreamFifo::kMaxEntries << ShmStreamFifo::kMaxEntries << 10;
        // The ring has 10 entries, so 9 is the highest good index and both positions are too high.
        QTest::newRow("index past the live entries") << 10 << 12 << 10;
        QTest::newRow("count past the records")
            << ShmStreamFifo::kMaxEntries << ShmStreamFifo::kMaxEntries << ShmStreamFifo::kMaxEntries + 1;
        QTest::newRow("far index") << 100000 << -100000 << 10;
        // Both positions are good here; the count alone must cause the refusal.
        QTest::newRow("negative count") << 3 << 3 << -5;
    }
    void positionsPastTheRingRefused()
    {
        QFETCH(int, lastWritten);
        QFETCH(int, latestIframe);
        QFETCH(int, count);
        ShmStreamFifo *fifo = makeFifo(10);
        for (int i = 0; i < 12; ++i) {
            // Flags 2 make each frame an I-frame, so ReadLatestIFrame has something to find until
            // the positions are overwritten.
            QCOMPARE(write(fifo, static_cast<unsigned char>(i), 2), 0);
        }
        // One record more than the reader is asked for, as a guard that must stay untouched.
        DATA_ENTRY_INFO info[ShmStreamFifo::kMaxEntries + 1];
        fifo->StartRead(info);
        DATA_ENTRY_INFO &guard = info[ShmStreamFifo::kMaxEntries];
        // Set after StartRead(), so a changed value can only come from the reads that follow.
        guard = DATA_ENTRY_INFO{7, 7, 7, 7, nullptr};
        fifo->SetPositionsForTest(lastWritten, latestIframe, count);
        QVERIFY(!fifo->ReadLatest(ShmStreamFifo::kNoId, info));
        QVERIFY(!fifo->ReadLatestIFrame(ShmStreamFifo::kNoId, info));
        QVERIFY(!fifo->ReadNext(3, info));
        QVERIFY(fifo->SearchNearIdx(ShmStreamFifo::kNoId).empty());
        QCOMPARE(guard.version, 7);
        QCOMPARE(guard.id, 7);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(fifo->GetEntryInfo(i).state, 0u);  // no hold left behind
        }
        fifo->StopRead(info);
    }

    void latestIframe()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        DATA_ENTRY_INFO info[ShmStreamFifo::kMaxEntries];
        fifo->StartRead(info);
        // A frame that is no I-frame must not satisfy the I-frame read, nor be left with a hold
        // after the refusal.
        QCOMPARE(write(fifo, 1, 4), 0);
        QVERIFY(!fifo->IsIFrameReady());
        QVERIFY(!fifo->ReadLatestIFrame(ShmStreamFifo::kNoId, info));
        QCOMPARE(fifo->GetEntryInfo(0).state, 0u);
        QCOMPARE(write(fifo, 2, 2), 0);
        QCOMPARE(write(fifo, 3, 4), 0);
        unsigned char *buf = nullptr;
        int size = 0;
        int prev = ShmStreamFifo::kNoId;
        // The I-frame has id 1 and a newer frame has id 2, so this read must not simply take the
        // last one written. This overload sets buf to an array the caller frees with delete[], and
        // stores the id read in prev.
        QCOMPARE(fifo->ReadLatestIFrame(prev, buf, size, info), 0);
        QCOMPARE(prev, 1);
        QCOMPARE(size, 8);
        QCOMPARE(buf[0], static_cast<unsigned char>(2));
        delete[] buf;
        // The frame was copied out, so the hold is already released without a ReadFinish() here.
        QCOMPARE(fifo->GetEntryInfo(1).state, 0u);
    }

    void copyOutWithBuffer()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        DATA_ENTRY_INFO info[ShmStreamFifo::kMaxEntries];
        fifo->StartRead(info);
        QCOMPARE(write(fifo, 7, 4, 20), 0);
        unsigned char buf[10];
        unsigned char *p = buf;
        // size goes in as the room in buf and comes back as the bytes delivered: the 20-byte frame
        // is cut to 10, not refused.
        int size = 10;
        int prev = ShmStreamFifo::kNoId;
        long long ts = 0;
        ES_KIND kind = ES_KIND_UNKNOWN;
        int flags = 0;
        QCOMPARE(fifo->ReadLatest(prev, p, size, ts, kind, flags, true, info), 0);
        QCOMPARE(size, 10);
        QCOMPARE(ts, 1007LL);
        QCOMPARE(kind, ES_KIND_VIDEO);
        QCOMPARE(flags, 4);
        // prev now holds the id just read, so nothing is newer: the result is -1 and size is set
        // to 0.
        QCOMPARE(fifo->ReadLatest(prev, p, size, ts, kind, flags, true, info), -1);
        QCOMPARE(size, 0);
    }

    void writeRefusals_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("nullData");
        QTest::newRow("negative length") << -1 << false;
        QTest::newRow("null data") << 8 << true;
        QTest::newRow("too large to resize") << 4194304 << false;
    }
    void writeRefusals()
    {
        QFETCH(int, length);
        QFETCH(bool, nullData);
        ShmStreamFifo *fifo = makeFifo(10);
        unsigned char byte = 1;
        // The source is a single byte, so a length of 4194304 has to be refused before any copying
        // starts.
        QCOMPARE(fifo->WriteData(nullData ? nullptr : &byte, length, 0, ES_KIND_VIDEO, 2, 1), -1);
        QCOMPARE(fifo->GetLastWrittenIdx(), -1);
        for (int i = 0; i < fifo->GetFifoCnt(); ++i) {
            QCOMPARE(fifo->GetEntryInfo(i).state, 0u);  // no writer mark left behind
        }
    }

    // A frame of 100 bytes goes into an entry made for 16. The entry grows to exactly 100, and its
    // version rises by one to mark the change.
    void growsEntry()
    {
        ShmStreamFifo *fifo = makeFifo(10, 16);
        const int before = fifo->GetEntryInfo(0).version;
        QCOMPARE(write(fifo, 5, 2, 100), 0);
        QCOMPARE(fifo->GetEntryInfo(0).capacity, 100);
        QCOMPARE(fifo->GetEntryInfo(0).version, before + 1);
        DATA_ENTRY_INFO info[ShmStreamFifo::kMaxEntries];
        fifo->StartRead(info);
        DataEntry *e = fifo->ReadLatest(ShmStreamFifo::kNoId, info);
        QVERIFY(e);
        QCOMPARE(e->length, 100);
        fifo->ReadFinish(e, false, info);
    }

    void extraData()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        unsigned char big[2000];
        std::fill(std::begin(big), std::end(big), 3);
        fifo->SetExtra(big, 2000);
        unsigned char out[2000];
        int size = 2000;
        fifo->GetExtra(out, size);
        // Of the 2000 bytes given, 1024 are kept, and size is lowered to that number.
        QCOMPARE(size, 1024);
        unsigned char twenty[20];
        for (int i = 0; i < 20; ++i) {
            twenty[i] = static_cast<unsigned char>(i);
        }
        fifo->SetExtra(twenty, 20);
        unsigned char ten[10] = {};
        // size must be set again: it still holds 1024 from the last call, far more than the room
        // in ten.
        size = 10;
        fifo->GetExtra(ten, size);
        QCOMPARE(size, 10);
        QCOMPARE(ten[9], static_cast<unsigned char>(9));
        // Null data clears what was stored, whatever length comes with it.
        fifo->SetExtra(nullptr, 5);
        size = 10;
        fifo->GetExtra(ten, size);
        QCOMPARE(size, 0);
    }

    void codecName()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        fifo->SetCodec("H264");
        QCOMPARE(fifo->GetCodec(), std::string("H264"));
        fifo->SetCodec(std::string(40, 'x'));
        // A longer name is cut to 19 characters and not refused.
        QCOMPARE(fifo->GetCodec().size(), size_t(19));
    }

    void writeRate()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        // -1 means not measured yet, as distinct from a measured rate of 0.
        QCOMPARE(fifo->GetWriteFPS(), -1);
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(write(fifo, 1), 0);
        }
        g_mono += 11;
        QCOMPARE(write(fifo, 1), 0);
        // Adding 5, half of 11 in whole numbers, rounds to the nearest: 51 / 11 is about 4.6 and
        // (51 + 5) / 11 gives 5, where plain division would give 4. The write after the clock
        // moved is counted too.
        QCOMPARE(fifo->GetWriteFPS(), (51 + 5) / 11);
        g_mono += 20;
        // With 20 more on the clock and no write, the old rate is dropped and 0 reported.
        QCOMPARE(fifo->GetWriteFPS(), 0);
    }

    void readRate()
    {
        ShmStreamFifo *fifo = makeFifo(10);
        DATA_ENTRY_INFO info[ShmStreamFifo::kMaxEntries];
        fifo->StartRead(info);
        QCOMPARE(write(fifo, 1, 4, 100), 0);
        DataEntry *e = fifo->ReadLatest(ShmStreamFifo::kNoId, info);
        QVERIFY(e);
        // Time moves before ReadFinish(), so that call closes the measuring period and counts this
        // read.
        g_wall += 12;
        fifo->ReadFinish(e, true, info);
        QCOMPARE(fifo->GetReadFPS(), (1 + 6) / 12);
        // Rounded as in writeRate, with 6 as half of 12: one frame gives 7 / 12 = 0 and 100 bytes
        // give 106 / 12 = 8.
        QCOMPARE(fifo->GetReadBPS(), (100 + 6) / 12);
        g_wall += 20;
        QCOMPARE(fifo->GetReadBPS(), 0);
    }
};

QTEST_GUILESS_MAIN(TestShmStreamFifo)
#include "tst_ShmStreamFifo.moc"
