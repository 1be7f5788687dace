// Box trees of MP4 and QuickTime files made by ffmpeg, read through the file access and the
// cached stream, against what ffprobe reports (tracks, codecs, sample counts; a fragmented
// file's tree ends after its first media box), the same files read over HTTP under each switch
// of the simulator's file server, and truncated and corrupt variants cut from them: they read
// without a crash and without large allocations.
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "BoxBytes.h"
#include "ContainerFixtures.h"
#include "HttpFiles.h"
#include "media/access/AccessFile.h"
#include "media/access/AccessHttp.h"
#include "media/access/StreamVlc.h"
#include "media/mp4/LibMp4.h"

using ContainerFixtures::Recipe;

namespace tst_Mp4Files_ {

// The process's peak virtual size in KiB (a large allocation raises it, touched or not).
qint64 VmPeakKb()
{
    // Opening fails where the kernel offers no such file, and the result is then -1, as it is when
    // the VmPeak line is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // For a line such as "VmPeak:   123456 kB", dropping the seven characters of the label,
        // trimming and splitting at the blank leaves "123456".
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The tree of a file or an http URL read as a player reads it; `readTimeoutMs` bounds each
// wait of an HTTP read (0: the socket's own bound).
class FileTree
{
public:
    // Opens the access first, then the stream on top of it, then parses. If either open fails,
    // `root` stays null and `opened` false, so a caller has to check them before using the tree.
    explicit FileTree(const QString &path, int readTimeoutMs = 0) : m_stream(nullptr)
    {
        if (path.startsWith(QLatin1String("http://"))) {
            auto *http = new AccessHttp(nullptr);
            // Set while the concrete type is still at hand, since `m_access` keeps the object only
            // as an AccessBase.
            http->SetReadTimeoutMs(readTimeoutMs);
            m_access.reset(http);
        } else {
            m_access.reset(new AccessFile(nullptr));
        }
        // The && keeps the stream from being opened on an access that failed.
        opened = m_access->Open(path) == ACCESS_SUCCESS && m_stream.Open(m_access.get()) == ACCESS_SUCCESS;
        if (opened)
            root = MP4_BoxGetRoot(&m_stream);
    }
    // The destructor body runs before the members go, so the stream and its access still exist
    // while the boxes are freed.
    ~FileTree() { MP4_BoxFree(root, nullptr); }
    bool opened = false;
    MP4_Box_s *root = nullptr;

private:
    // Declared before `m_stream` and so destroyed after it: the stream works on the raw pointer
    // taken from here.
    std::unique_ptr<AccessBase> m_access;
    StreamVlc m_stream;
};

// Joins the types of the root's direct children in file order, such as "ftyp free mdat moov". A
// null root gives an empty string.
QString TopLevel(const MP4_Box_s *root)
{
    QStringList types;
    for (const MP4_Box_s *b = root ? root->p_first : nullptr; b; b = b->p_next)
        types << BoxBytes::Fourcc(b->i_type);
    return types.join(QLatin1Char(' '));
}

// The tracks, codecs, sample counts and picture sizes of a tree as ffprobe reports them.
void CheckTree(MP4_Box_s *root, const Recipe &recipe, const QList<ContainerFixtures::Stream> &streams)
{
    // A failed check returns from this helper only, not from the test that called it, so callers
    // make it their last step. An empty probe result has to stop here, because the loop would then
    // check nothing and `streams.first()` below needs an element.
    QVERIFY(!streams.isEmpty());
    QCOMPARE(MP4_BoxCount(root, "/moov/trak"), streams.size());
    for (int i = 0; i < streams.size(); ++i) {
        // Tracks and probed streams are paired by position, so both lists must be in the same
        // order.
        MP4_Box_s *trak = MP4_BoxGet(root, "/moov/trak[%d]", i);
        // Paths without a leading slash are looked up from the box passed in, here the track.
        const auto *hdlr = MP4_BoxData<MP4_BoxData_hdlr>(MP4_BoxGet(trak, "mdia/hdlr"));
        QVERIFY(hdlr);
        QCOMPARE(BoxBytes::Fourcc(hdlr->i_handler_type),
                 streams[i].type == QLatin1String("video") ? QStringLiteral("vide") : QStringLiteral("soun"));
        // "[0]" takes the first sample entry whatever its type, since the type depends on the
        // codec and is itself compared below.
        MP4_Box_s *entry = MP4_BoxGet(trak, "mdia/minf/stbl/stsd/[0]");
        QVERIFY(entry && entry->data);
        QCOMPARE(BoxBytes::Fourcc(entry->i_type), streams[i].tag);
        const auto *stsz = MP4_BoxData<MP4_BoxData_stsz>(MP4_BoxGet(trak, "mdia/minf/stbl/stsz"));
        QVERIFY(stsz);
        QCOMPARE(int(stsz->i_sample_count), streams[i].frames);
        if (streams[i].type == QLatin1String("video")) {
            // Checked before the cast data are read: a mismatch returns here, so the picture
            // fields are taken only from a video entry.
            QCOMPARE(MP4_SampleEntryKind(entry), MP4_ENTRY_VIDEO);
            const auto *vide = MP4_BoxData<MP4_BoxData_sample_vide>(entry);
            // The size is compared with what the recipe asked for, not with the probe.
            QCOMPARE(int(vide->i_width), recipe.width);
            QCOMPARE(int(vide->i_height), recipe.height);
        } else {
            QCOMPARE(MP4_SampleEntryKind(entry), MP4_ENTRY_SOUND);
        }
    }
    // Only the first track's codec configuration is examined, through the first probed stream and
    // the first track.
    const QString codec = streams.first().codec;
    MP4_Box_s *entry = MP4_BoxGet(root, "/moov/trak[0]/mdia/minf/stbl/stsd/[0]");
    if (codec == QLatin1String("h264"))
        QVERIFY(MP4_BoxData<MP4_BoxData_avcC>(MP4_BoxGet(entry, "avcC"))->i_sps == 1);
    if (codec == QLatin1String("hevc"))
        QVERIFY(MP4_BoxData<MP4_BoxData_Binary>(MP4_BoxGet(entry, "hvcC"))->i_blob > 23);
    // The descriptor is looked up for MP4 only; the QuickTime recipe with the same codec skips
    // this check.
    if (codec == QLatin1String("mjpeg") && recipe.format == QLatin1String("mp4"))
        QCOMPARE(MP4_BoxData<MP4_BoxData_esds>(MP4_BoxGet(entry, "esds"))
                     ->p_decConfigDescr->i_objectTypeIndication,
                 uint8_t(0x6C));
}

}  // namespace tst_Mp4Files_

using namespace tst_Mp4Files_;

// Qt Test runs initTestCase first, then calls each test once per row of the function with the same
// name plus "_data". The temporary directory and the file server are shared by all rows, and the
// directory is removed with the object.
class tst_Mp4Files : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void treesAgreeWithFfprobe_data();
    void treesAgreeWithFfprobe();
    void treesOverHttp_data();
    void treesOverHttp();
    void fragmentedTreeEndsAfterFirstMediaBox();
    void damagedFilesReadWithinBounds_data();
    void damagedFilesReadWithinBounds();

private:
    QString Make(const Recipe &recipe);
    QTemporaryDir m_dir;
    HttpFiles m_files;
};

// Puts the recipe's file into the shared directory. Callers treat an empty path as failure.
QString tst_Mp4Files::Make(const Recipe &recipe)
{
    return ContainerFixtures::Make(m_dir.path(), recipe);
}

void tst_Mp4Files::initTestCase()
{
    // A failure here keeps the tests from running, as they all write into this directory.
    QVERIFY(m_dir.isValid());
}

void tst_Mp4Files::treesAgreeWithFfprobe_data()
{
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<QString>("topLevel");
    // One recipe is reused across the rows, so settings carry over until it is reset: the second
    // row still has the audio and B-frames of the first and adds only `faststart`.
    Recipe s;
    s.audio = QStringLiteral("aac");
    s.bframes = 2;
    QTest::newRow("h264+aac, movie box at the end") << s << "ftyp free mdat moov";
    s.faststart = true;
    QTest::newRow("h264+aac, movie box at the start") << s << "ftyp moov free mdat";
    s = Recipe();
    s.video = QStringLiteral("hevc");
    s.bframes = 2;
    QTest::newRow("hevc") << s << "ftyp free mdat moov";
    s = Recipe();
    s.video = QStringLiteral("mjpeg");
    QTest::newRow("mjpeg in mp4") << s << "ftyp free mdat moov";
    s = Recipe();
    s.format = QStringLiteral("mov");
    s.audio = QStringLiteral("pcm_alaw");
    QTest::newRow("mov h264+alaw") << s << "ftyp wide mdat moov";
    s = Recipe();
    s.format = QStringLiteral("mov");
    s.video = QStringLiteral("mjpeg");
    s.audio = QStringLiteral("pcm_s16be");
    QTest::newRow("mov mjpeg+pcm") << s << "ftyp wide mdat moov";
}

void tst_Mp4Files::treesAgreeWithFfprobe()
{
    QFETCH(Recipe, recipe);
    QFETCH(QString, topLevel);
    const QString path = Make(recipe);
    QVERIFY(!path.isEmpty());
    FileTree tree(path);
    QVERIFY(tree.opened && tree.root);
    // The order of the boxes is compared as well as their presence, which shows that parsing went
    // past the media data to a movie box behind it.
    QCOMPARE(TopLevel(tree.root), topLevel);
    CheckTree(tree.root, recipe, ContainerFixtures::Probe(path));
}

void tst_Mp4Files::treesOverHttp_data()
{
    // "tree": read as from the disk; "no moov": read, but without the movie box (the seek past
    // the media data was refused or the body stalled); "refused": the access does not open.
    // "stall" stops the body in the middle of the file.
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("outcome");
    Recipe small;
    small.audio = QStringLiteral("aac");
    small.bframes = 2;
    Recipe smallFirst = small;
    smallFirst.faststart = true;
    const Recipe last = ContainerFixtures::Bulky(false);
    const Recipe first = ContainerFixtures::Bulky(true);
    Recipe mov;
    mov.format = QStringLiteral("mov");
    mov.audio = QStringLiteral("pcm_alaw");
    // Converts the literals to QString, the type declared for both columns.
    auto row = [](const char *name, const Recipe &recipe, const char *switches, const char *outcome) {
        QTest::newRow(name) << recipe << QString::fromLatin1(switches) << QString::fromLatin1(outcome);
    };
    row("movie box last", small, "", "tree");
    row("movie box first", smallFirst, "", "tree");
    row("mov", mov, "", "tree");
    row("large, movie box last", last, "", "tree");
    row("large, movie box last, closed after each body", last, "close=1", "tree");
    // Passes without a seek: the movie box comes before the media data, and no box follows them.
    row("large, movie box first, Range ignored", first, "norange=1", "tree");
    row("large, movie box last, Range ignored", last, "norange=1", "no moov");
    // Within the read-ahead the media data are read through, no seek needed.
    row("movie box last, Range ignored", small, "norange=1", "tree");
    row("large, movie box first, error page", first, "repage=200", "tree");
    row("large, movie box last, error page 200", last, "repage=200", "no moov");
    row("large, movie box last, error page 500", last, "repage=500", "no moov");
    // The stall comes at half the file, after the movie box here but before it in the next row,
    // hence the different outcomes.
    row("large, movie box first, stalled", first, "stall", "tree");
    row("movie box last, stalled", small, "stall", "no moov");
    row("no Content-Length", small, "nolength=1", "refused");
    row("401", small, "status=401", "refused");
    row("404", small, "status=404", "refused");
}

void tst_Mp4Files::treesOverHttp()
{
    QFETCH(Recipe, recipe);
    QFETCH(QString, switches);
    QFETCH(QString, outcome);
    QVERIFY(m_files.Start());
    const QString path = Make(recipe);
    QVERIFY(!path.isEmpty());
    // The data function only names the stall, because the file's size is known only once it is
    // made. A file of 40000 bytes gives "stall=20000".
    if (switches == QLatin1String("stall"))
        switches = QStringLiteral("stall=%1").arg(QFileInfo(path).size() / 2);
    // The same file read from disk is the reference for the boxes found over HTTP.
    FileTree local(path);
    QVERIFY(local.root);
    // A stalled body ends at the first read that waits longer than this.
    FileTree tree(m_files.Url(path, switches), 500);
    QCOMPARE(tree.opened, outcome != QLatin1String("refused"));
    if (!tree.opened)
        return;
    QVERIFY(tree.root);
    if (outcome == QLatin1String("no moov")) {
        QVERIFY(!MP4_BoxGet(tree.root, "/moov"));
        // An interrupted read may lose boxes at the end but not reorder or invent any: "ftyp free
        // mdat" is a valid start of "ftyp free mdat moov".
        QVERIFY(TopLevel(local.root).startsWith(TopLevel(tree.root)));
        return;
    }
    QCOMPARE(TopLevel(tree.root), TopLevel(local.root));
    CheckTree(tree.root, recipe, ContainerFixtures::Probe(path));
}

void tst_Mp4Files::fragmentedTreeEndsAfterFirstMediaBox()
{
    Recipe s;
    s.fragmented = true;
    s.gop = 10;
    const QString path = Make(s);
    QVERIFY(!path.isEmpty());
    FileTree tree(path);
    QVERIFY(tree.root);
    QCOMPARE(TopLevel(tree.root), QStringLiteral("ftyp moov moof mdat"));
    const auto *stsz = MP4_BoxData<MP4_BoxData_stsz>(MP4_BoxGet(tree.root, "/moov/trak/mdia/minf/stbl/stsz"));
    QVERIFY(stsz);
    // The samples are described in the fragments, so the movie box has the size table but no
    // entries. CheckTree would not fit here, as it expects the probed frame count in this table.
    QCOMPARE(stsz->i_sample_count, 0u);
    QVERIFY(MP4_BoxGet(tree.root, "/moov/mvex"));
}

void tst_Mp4Files::damagedFilesReadWithinBounds_data()
{
    // The value selects the branch in the test and also names the damaged file. "random" is
    // handled by the final else.
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut in the movie box") << "cut-moov";
    QTest::newRow("cut in the media data") << "cut-mdat";
    QTest::newRow("cut after 7 bytes") << "cut-7";
    QTest::newRow("every table count 0xFFFFFFFF") << "counts";
    QTest::newRow("every box size 0xFFFFFFF0") << "sizes";
    QTest::newRow("random bytes in the movie box") << "random";
}

void tst_Mp4Files::damagedFilesReadWithinBounds()
{
    QFETCH(QString, damage);
    Recipe s;
    s.audio = QStringLiteral("aac");
    s.bframes = 2;
    s.seconds = 4;
    const QString source = Make(s);
    QVERIFY(!source.isEmpty());
    QFile in(source);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // The type follows the four-byte size, so this is the offset of the box itself. A missing type
    // gives -5 and fails the next check.
    const int moov = bytes.indexOf("moov") - 4;
    QVERIFY(moov > 0);
    if (damage == QLatin1String("cut-moov")) {
        // The movie box is last in this recipe, so half of the remaining bytes is half of the box:
        // with 10000 bytes and the box at 8000, 9000 are kept.
        bytes.truncate(moov + (bytes.size() - moov) / 2);
    } else if (damage == QLatin1String("cut-mdat")) {
        // Counted from the type field, so 996 bytes of media data remain and the movie box behind
        // them is gone.
        bytes.truncate(bytes.indexOf("mdat") + 1000);
    } else if (damage == QLatin1String("cut-7")) {
        // Shorter than the eight bytes of a box header, yet the file must still open and give a
        // root.
        bytes.truncate(7);
    } else if (damage == QLatin1String("counts")) {
        // The search starts at the movie box, which leaves the media data before it untouched.
        for (const char *type : {"stts", "ctts", "stsc", "stsz", "stco", "stss", "elst"}) {
            for (int at = bytes.indexOf(type, moov); at > 0; at = bytes.indexOf(type, at + 4)) {
                // Full-box header, then the count ('stsz': the sample size first).
                const int field = at + 4 + 4 + (qstrcmp(type, "stsz") == 0 ? 4 : 0);
                // Four bytes replace four, so the offsets of later boxes stay as they were.
                bytes.replace(field, 4, QByteArray(4, '\xff'));
            }
        }
    } else if (damage == QLatin1String("sizes")) {
        for (const char *type : {"trak", "stbl", "stsz", "stco", "avcC", "esds"}) {
            // The size lies just before the type. The new value is close to 4 GiB, far beyond the
            // enclosing box and the file.
            for (int at = bytes.indexOf(type, moov); at > 0; at = bytes.indexOf(type, at + 4))
                bytes.replace(at - 4, 4, QByteArray::fromHex("fffffff0"));
        }
    } else {
        // The fixed seed damages the same bytes on every run, so a failure can be repeated.
        // Positions start eight bytes into the movie box, keeping its own size and type: with
        // 10000 bytes and the box at 8000, they range from 8008 to 9999.
        QRandomGenerator random(7);
        for (int i = 0; i < 200; ++i)
            bytes[moov + 8 + int(random.bounded(bytes.size() - moov - 8))] = char(random.bounded(256));
    }
    const QString path = m_dir.filePath(damage + QStringLiteral(".mp4"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // Flushes the buffered bytes before the file is read through another handle.
    out.close();

    // Taken after the test's own buffers exist, so they are not counted. The peak never falls, so
    // it can be read again after the tree is freed; its growth must stay below 64 MiB.
    const qint64 before = VmPeakKb();
    {
        FileTree tree(path);
        QVERIFY(tree.opened);
        QVERIFY(tree.root);
        // Whatever survived is a well-formed tree.
        for (MP4_Box_s *trak = MP4_BoxGet(tree.root, "/moov/trak"); trak; trak = trak->p_next) {
            if (const auto *stsz = MP4_BoxData<MP4_BoxData_stsz>(MP4_BoxGet(trak, "mdia/minf/stbl/stsz"))) {
                // With a sample size of zero, each sample needs a four-byte entry in the file, so
                // 40000 bytes allow at most 10000 samples. A non-zero size applies to all samples
                // without a table, and the count then has no such limit. The 64-bit product keeps
                // a count of 0xFFFFFFFF from wrapping.
                if (!stsz->i_sample_size)
                    QVERIFY(qint64(stsz->i_sample_count) * 4 <= bytes.size());
            }
        }
    }
    // Reading allocates no more than a small multiple of the file.
    QVERIFY2(VmPeakKb() - before < 64 * 1024, qPrintable(QString::number(VmPeakKb() - before)));
}

// Runs the tests with a core application object, enough for Qt's event handling without a display.
QTEST_GUILESS_MAIN(tst_Mp4Files)
#include "tst_Mp4Files.moc"
