// The shared-memory stream reader against an in-process producer on the stream FIFO: URL
// parsing, the desktop client's missing FIFOs, the start at the newest key frame with codecs and
// configuration, video before audio, the latest-only mode, a too small buffer losing its frame,
// an abort, and the watch stamp (created, re-timed, links and FIFOs in its place left alone).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <thread>

#include "ReaderPart.h"
#include "core/ShmSegmentProvider.h"
#include "core/ShmStreamFifo.h"
#include "media/shm/LiveStreamUpdater.h"
#include "media/shm/StreamFifoReader.h"
#include "tests/common/JournalCapture.h"

namespace tst_StreamFifoReader_ {

// The lookup hooks are plain functions without an object, so they reach the FIFOs through these
// globals. init() sets them from the handlers and cleanup() clears them; nothing is deleted
// through them.
ShmStreamFifo *g_video = nullptr;
ShmStreamFifo *g_audio = nullptr;

// Camera 3, stream 1 is the one pair with FIFOs. Other ids get a null pointer, so the reading
// tests must use this pair in their URLs.
ShmStreamFifo *VideoLookup(int cam, int stm)
{
    return cam == 3 && stm == 1 ? g_video : nullptr;
}

ShmStreamFifo *AudioLookup(int cam, int stm)
{
    return cam == 3 && stm == 1 ? g_audio : nullptr;
}

const int kKey = 0x2;

// Plays the producer. WriteData takes a pointer to non-const bytes, so it gets a copy and the
// caller's payload stays as it is. Key entries carry the flag kKey, the others 0x4.
void Write(ShmStreamFifo *fifo, const QByteArray &payload, long long ts, bool key, ES_KIND kind)
{
    QByteArray copy = payload;
    fifo->WriteData(reinterpret_cast<unsigned char *>(copy.data()), copy.size(), ts, kind, key ? kKey : 0x4,
                    1);
}

typedef ReaderPart Part;

// `prepared` is the result of BeginRead or PrepareNextRead. As an argument it is evaluated before
// the body runs, so a call such as Take(reader, reader.BeginRead()) prepares first and reads
// afterwards.
Part Take(StreamFifoReader &reader, int prepared)
{
    return ReaderPart::Take(reader, prepared);
}

// lstat reports on a link itself and not on its target. A missing path gives -1, which no check
// here takes for a real time.
qint64 ModifiedSec(const QString &path)
{
    struct stat st;
    return lstat(path.toUtf8().constData(), &st) == 0 ? st.st_mtim.tv_sec : -1;
}

// Sets access and modification time alike, to a whole second, and on a link itself if the path is
// one.
void SetModified(const QString &path, qint64 sec)
{
    const timespec times[2] = {{sec, 0}, {sec, 0}};
    utimensat(AT_FDCWD, path.toUtf8().constData(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace tst_StreamFifoReader_

using namespace tst_StreamFifoReader_;

// init() and cleanup() run around each test and each data row, so the FIFOs start out empty. The
// runtime directory lasts for the whole run, and stamps left by one test are still there in the
// next.
class tst_StreamFifoReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void parsesUrls_data();
    void parsesUrls();
    void desktopClientHasNoFifo_data();
    void desktopClientHasNoFifo();
    void startsAtNewestKeyFrame();
    void latestOnly();
    void smallBufferLosesTheFrame();
    void abortEndsTheWait();
    void stampIsCreatedAndRetimed();
    void stampDoesNotFollowLinks();

private:
    QTemporaryDir m_runtime;
    // Declared before the handlers and so destroyed after them, the same order that cleanup()
    // uses.
    std::unique_ptr<LocalShmSegmentProvider> m_provider;
    std::unique_ptr<ShmFifoHandler> m_videoHandler;
    std::unique_ptr<ShmFifoHandler> m_audioHandler;
};

// Points XDG_RUNTIME_DIR at a private directory before a reader or updater exists, so that the
// stamps land there and not in the runtime directory of whoever runs the tests. That variable
// calls for a directory open to its owner alone, hence the permissions.
void tst_StreamFifoReader::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
}

void tst_StreamFifoReader::init()
{
    m_provider.reset(new LocalShmSegmentProvider);
    // The provider has to be current before the handlers are asked for FIFOs below.
    ShmSegmentProvider::SetCurrent(m_provider.get());
    m_videoHandler.reset(new ShmFifoHandler);
    m_audioHandler.reset(new ShmFifoHandler);
    g_video = m_videoHandler->GetStreamFifo(1000, 4096, 10);
    g_audio = m_audioHandler->GetStreamFifo(2000, 1024, 10);
    QVERIFY(g_video && g_audio);
    g_video->SetCodec("h264");
    g_audio->SetCodec("alaw");
    // The explicit length is needed because the data starts with a zero byte; without it
    // QByteArray would stop there and be empty.
    QByteArray sps("\x00\x00\x00\x01\x67\x42", 6);
    g_video->SetExtra(reinterpret_cast<unsigned char *>(sps.data()), sps.size());
    // The hook is static and serves all readers in the process, so cleanup() has to take it back.
    StreamFifoReader::SetFifoLookup(&VideoLookup, &AudioLookup);
}

// Takes things down in reverse: the lookups first, so that no reader can still get a FIFO, then
// the handlers while their provider exists. The provider is deleted last, after SetCurrent has
// dropped the pointer to it.
void tst_StreamFifoReader::cleanup()
{
    StreamFifoReader::SetFifoLookup(nullptr, nullptr);
    m_videoHandler.reset();
    m_audioHandler.reset();
    g_video = g_audio = nullptr;
    ShmSegmentProvider::SetCurrent(nullptr);
    m_provider.reset();
}

void tst_StreamFifoReader::parsesUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("cam");
    QTest::addColumn<int>("stm");
    QTest::addColumn<bool>("latest");
    QTest::addColumn<bool>("supported");
    QTest::newRow("video and audio") << "streamfifo://3,1,0" << 3 << 1 << false << true;
    QTest::newRow("latest only") << "streamfifo://3,1,1" << 3 << 1 << true << true;
    // The ids are parsed, but camera 0 is not a usable one, so the URL is unsupported although its
    // stream id reads 1.
    QTest::newRow("camera 0") << "streamfifo://0,1,0" << 0 << 1 << false << false;
    QTest::newRow("other scheme") << "http://cam/3,1,0" << 0 << 0 << false << false;
    // A bad mode rejects the URL as a whole: even the valid ids before it stay 0.
    QTest::newRow("mode out of range") << "streamfifo://3,1,2" << 0 << 0 << false << false;
}

void tst_StreamFifoReader::parsesUrls()
{
    QFETCH(QString, url);
    StreamFifoReader reader;
    // The getters are checked right after this call, without BeginRead, so parsing has to be
    // finished when it returns.
    reader.SetMediaURL(url);
    QTEST(reader.GetCameraId(), "cam");
    QTEST(reader.GetStreamId(), "stm");
    QTEST(reader.IsLatestOnly(), "latest");
    QTEST(reader.IsSupported(), "supported");
}

// The two modes log different lines: the latest-only one names the camera without the stream.
void tst_StreamFifoReader::desktopClientHasNoFifo_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("line");
    QTest::newRow("video and audio") << "streamfifo://3,1,0"
                                     << "Cam[3] Stm[1]: Failed to create stream fifo";
    QTest::newRow("latest only") << "streamfifo://3,1,1"
                                 << "Cam[3]: Failed to create stream fifo";
}

void tst_StreamFifoReader::desktopClientHasNoFifo()
{
    QFETCH(QString, url);
    QFETCH(QString, line);
    // Removes the hooks that init() has just set, which puts the reader in the position of a
    // client without FIFOs.
    StreamFifoReader::SetFifoLookup(nullptr, nullptr);
    JournalCapture journal;
    StreamFifoReader reader;
    reader.SetMediaURL(url);
    QCOMPARE(reader.BeginRead(), -1);
    QVERIFY(journal.Contains(line));
}

void tst_StreamFifoReader::startsAtNewestKeyFrame()
{
    Write(g_video, "P1", 1000, false, ES_KIND_VIDEO);
    Write(g_video, "I2", 2000, true, ES_KIND_VIDEO);
    Write(g_video, "P3", 3000, false, ES_KIND_VIDEO);
    Write(g_audio, "A1", 1500, false, ES_KIND_AUDIO);
    StreamFifoReader reader;
    reader.SetMediaURL(QStringLiteral("streamfifo://3,1,0"));
    // P1 lies before the newest key frame and is never delivered. What comes out is I2, then A1,
    // then P3, even though A1 carries an earlier time (1500) than I2 (2000).
    Part part = Take(reader, reader.BeginRead());
    QCOMPARE(part.result, 0);
    QCOMPARE(part.body, QByteArray("I2"));
    QCOMPARE(part.type, 1);
    QCOMPARE(part.timestamp, 2000LL);
    QCOMPARE(reader.GetCodec(), QStringLiteral("h264;alaw"));
    const unsigned char *extra = nullptr;
    int length = 0;
    // Hands back a pointer and a length through its arguments; the bytes expected are the ones
    // init() set on the video FIFO.
    reader.GetExtraData(MEDIA_ES_VIDEO, extra, length);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(extra), length),
             QByteArray("\x00\x00\x00\x01\x67\x42", 6));
    // The audio entry taken together with the key frame comes next, then video goes on.
    part = Take(reader, reader.PrepareNextRead());
    QCOMPARE(part.body, QByteArray("A1"));
    QCOMPARE(part.type, 2);
    part = Take(reader, reader.PrepareNextRead());
    QCOMPARE(part.body, QByteArray("P3"));
    // Entries written while reading follow in order; with both FIFOs holding one, video first.
    Write(g_video, "P4", 4000, false, ES_KIND_VIDEO);
    Write(g_audio, "A2", 4500, false, ES_KIND_AUDIO);
    Write(g_video, "P5", 5000, false, ES_KIND_VIDEO);
    QStringList order;
    for (int i = 0; i < 3; ++i)
        order << QString::fromLatin1(Take(reader, reader.PrepareNextRead()).body);
    // P5 is already waiting when A2 comes out, so video going first does not mean that all queued
    // video is read before the audio.
    QCOMPARE(order, (QStringList{"P4", "A2", "P5"}));
}

void tst_StreamFifoReader::latestOnly()
{
    // None of the entries is marked as a key frame: this mode takes the newest entry whatever its
    // flag.
    for (int i = 1; i <= 4; ++i)
        Write(g_video, "J" + QByteArray::number(i), i * 1000, false, ES_KIND_VIDEO);
    StreamFifoReader reader;
    reader.SetMediaURL(QStringLiteral("streamfifo://3,1,1"));
    QCOMPARE(Take(reader, reader.BeginRead()).body, QByteArray("J4"));
    // The codec is reported as JPEG although the FIFO was set to h264 in init().
    QCOMPARE(reader.GetCodec(), QStringLiteral("JPEG"));
    Write(g_video, "J5", 5000, false, ES_KIND_VIDEO);
    Write(g_video, "J6", 6000, false, ES_KIND_VIDEO);
    // J5 is passed over, since J6 is newer by the time the next read is prepared.
    QCOMPARE(Take(reader, reader.PrepareNextRead()).body, QByteArray("J6"));
}

void tst_StreamFifoReader::smallBufferLosesTheFrame()
{
    Write(g_video, "I1-frame", 1000, true, ES_KIND_VIDEO);
    StreamFifoReader reader;
    reader.SetMediaURL(QStringLiteral("streamfifo://3,1,0"));
    QCOMPARE(reader.BeginRead(), 0);
    // The length is known once BeginRead has prepared the entry; one byte less is the tightest
    // case that must fail.
    QByteArray small(reader.GetDataLength() - 1, '\0');
    QCOMPARE(reader.Read(reinterpret_cast<unsigned char *>(small.data()), small.size()), -1);
    Write(g_video, "P2", 2000, false, ES_KIND_VIDEO);
    // The failed Read has used up the frame: the next prepare goes on to P2 and does not offer
    // I1-frame again.
    QCOMPARE(Take(reader, reader.PrepareNextRead()).body, QByteArray("P2"));
}

void tst_StreamFifoReader::abortEndsTheWait()
{
    Write(g_video, "I1", 1000, true, ES_KIND_VIDEO);
    StreamFifoReader reader;
    reader.SetMediaURL(QStringLiteral("streamfifo://3,1,0"));
    // Uses up the one entry written, so that the PrepareNextRead below finds nothing and has to
    // wait.
    QCOMPARE(Take(reader, reader.BeginRead()).result, 0);
    std::thread stopper([&reader] {
        // Gives the main thread time to enter the wait, so that the abort has a wait to end.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        reader.AbortDataRead();
    });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(reader.PrepareNextRead(), -1);
    // The thread holds a reference to `reader`, so it must be finished before the reader goes out
    // of scope.
    stopper.join();
    QVERIFY(clock.elapsed() < 2000);
}

void tst_StreamFifoReader::stampIsCreatedAndRetimed()
{
    const QString stamp = m_runtime.filePath(QStringLiteral("vtry_liveview_watch.3.1"));
    // Earlier tests read the same camera and stream in this directory and may have left the stamp,
    // which would make the check for its creation meaningless.
    QFile::remove(stamp);
    Write(g_video, "I1", 1000, true, ES_KIND_VIDEO);
    {
        // The inner scope destroys the reader first: the stamp has to outlive it.
        StreamFifoReader reader;
        reader.SetMediaURL(QStringLiteral("streamfifo://3,1,0"));
        QCOMPARE(reader.BeginRead(), 0);
    }
    QVERIFY(QFile::exists(stamp));
    // Moves the stamp far into the past. Without this the time of its creation would pass the
    // check below even if the updater did nothing.
    SetModified(stamp, 1000000000);
    LiveStreamUpdater updater(3, 1);
    QCOMPARE(QString::fromStdString(updater.GetStampPath()), stamp);
    updater.UpdateStampAccessTm();
    // A minute of tolerance leaves room for a slow machine and is tiny next to the old time just
    // set.
    QVERIFY(qAbs(ModifiedSec(stamp) - QDateTime::currentSecsSinceEpoch()) < 60);
}

void tst_StreamFifoReader::stampDoesNotFollowLinks()
{
    JournalCapture journal;
    const QString stamp = m_runtime.filePath(QStringLiteral("vtry_liveview_watch.7.2"));
    const QString target = m_runtime.filePath(QStringLiteral("victim"));
    QFile::remove(stamp);
    QFile victim(target);
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.close();
    // A known old time on the link's target: had one of the calls below followed the link, the
    // target would show a newer one.
    SetModified(target, 1000000000);
    QVERIFY(QFile::link(target, stamp));
    LiveStreamUpdater updater(7, 2);
    updater.UpdateStampAccessTm();
    // Creating goes the same way as re-timing: a link that already holds the stamp's name must not
    // lead to its target.
    updater.CreateStamp();
    QCOMPARE(ModifiedSec(target), 1000000000LL);
    QVERIFY(journal.Contains("Failed to modify stamp time"));
    // A FIFO in the stamp's place neither blocks nor gets re-timed.
    QFile::remove(stamp);
    // Opening a FIFO for writing normally blocks until a reader comes, and none does here. The
    // time limit below fails if the updater waits for one.
    QCOMPARE(mkfifo(stamp.toUtf8().constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    updater.UpdateStampAccessTm();
    QVERIFY(clock.elapsed() < 1000);
}

QTEST_GUILESS_MAIN(tst_StreamFifoReader)
#include "tst_StreamFifoReader.moc"
