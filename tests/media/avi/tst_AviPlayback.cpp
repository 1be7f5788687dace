// AVI files made by ffmpeg (MJPEG with PCM, H.264 with MP3) played through the whole pipeline,
// from the disk and over HTTP, with the index ffmpeg writes and with the index cut away (the
// demuxer scans instead): every frame in order with the time stamps ffprobe reports, the end
// reported once the last frame was shown, seeks that restart at the key frame before the
// target, pause and single steps.
#include <QTemporaryDir>
#include <QtTest>

#include "ContainerFixtures.h"
#include "FilePlayback.h"
#include "FrameSink.h"
#include "HttpFiles.h"
#include "media/EngineInit.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "media/MediaUtils.h"
#include "media/ModuleBase.h"

using ContainerFixtures::Recipe;
using namespace FilePlayback;

// The directory and the HTTP server object are shared by all rows, while each row makes its own
// playback. Files made for a row stay in the directory until the test object goes away.
class tst_AviPlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsEveryFrame_data();
    void playsEveryFrame();
    void seekRestartsAtKeyFrame_data();
    void seekRestartsAtKeyFrame();
    void pauseAndSingleSteps();
    void playsOverHttp_data();
    void playsOverHttp();
    void seeksOverHttp_data();
    void seeksOverHttp();

private:
    // The file of `recipe`, without its 'idx1' when `indexed` is false.
    QString Make(const Recipe &recipe, bool indexed);
    // Deletes the directory and the files in it when destroyed, so paths from Make() are good for
    // the whole run but not beyond it.
    QTemporaryDir m_dir;
    // Start() is called at the top of each HTTP row, so this one object has to accept being
    // started repeatedly.
    HttpFiles m_files;
};

// An empty path means the file could not be made. It is handed on without trying to cut the index,
// and the callers check for it before they play.
QString tst_AviPlayback::Make(const Recipe &recipe, bool indexed)
{
    const QString path = ContainerFixtures::Make(m_dir.path(), recipe);
    return indexed || path.isEmpty() ? path : ContainerFixtures::CutAviIndex(path);
}

// Qt Test runs this once before the other slots. If it fails, they are not run, so none of them
// has to check the directory again.
void tst_AviPlayback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    UTIL_Init();
}

// The `h264` recipe names no video codec and so depends on the default of Recipe. The same holds
// for size, frame rate and length in both recipes.
void tst_AviPlayback::playsEveryFrame_data()
{
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<bool>("indexed");
    Recipe mjpeg;
    mjpeg.format = QStringLiteral("avi");
    mjpeg.video = QStringLiteral("mjpeg");
    mjpeg.audio = QStringLiteral("pcm_s16le");
    Recipe h264;
    h264.format = QStringLiteral("avi");
    h264.audio = QStringLiteral("mp3");
    QTest::newRow("mjpeg + PCM, indexed") << mjpeg << true;
    QTest::newRow("mjpeg + PCM, index cut away") << mjpeg << false;
    QTest::newRow("h264 + MP3, indexed") << h264 << true;
    QTest::newRow("h264 + MP3, index cut away") << h264 << false;
}

void tst_AviPlayback::playsEveryFrame()
{
    QFETCH(Recipe, recipe);
    QFETCH(bool, indexed);
    const QString path = Make(recipe, indexed);
    QVERIFY(!path.isEmpty());
    // Makes sure that the file really has its frames, so that a nearly empty one cannot pass. One
    // missing frame is allowed: 25 fps over 6 seconds would need at least 149 time stamps.
    QVERIFY(ProbeTimes(path).size() >= recipe.fps * recipe.seconds - 1);
    PlaysEveryFrame(path, QSize(recipe.width, recipe.height), QStringLiteral("DemuxAVI"));
}

void tst_AviPlayback::seekRestartsAtKeyFrame_data()
{
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<qint64>("target");
    Recipe s;
    s.format = QStringLiteral("avi");
    s.audio = QStringLiteral("mp3");
    s.seconds = 6;
    QTest::newRow("h264, between key frames") << s << true << qint64(2680);
    // Each row keeps its own copy of the recipe, so `s` can be changed for the next row without
    // touching those already added.
    s.gop = 100;
    QTest::newRow("h264, sparse key frames") << s << true << qint64(3500);
    // Starts again from the defaults; otherwise the key frame distance of 100 would carry over to
    // the MJPEG rows.
    s = Recipe();
    s.format = QStringLiteral("avi");
    s.video = QStringLiteral("mjpeg");
    s.audio = QStringLiteral("pcm_s16le");
    s.seconds = 6;
    // Without an index the chunks ahead are found by scanning.
    QTest::newRow("mjpeg, without index, ahead") << s << false << qint64(4100);
    // ffmpeg numbers the output streams in the order of the -map options, so the sound becomes
    // stream 0 and the video stream 1. The last target, 5990 ms, is 10 ms before the end of the 6
    // seconds.
    s.extra << QStringLiteral("-map") << QStringLiteral("1:a") << QStringLiteral("-map")
            << QStringLiteral("0:v");
    QTest::newRow("mjpeg, sound as the first track") << s << true << qint64(3020);
    QTest::newRow("mjpeg, sound first, near the end") << s << true << qint64(5990);
}

void tst_AviPlayback::seekRestartsAtKeyFrame()
{
    QFETCH(Recipe, recipe);
    QFETCH(bool, indexed);
    QFETCH(qint64, target);
    const QString path = Make(recipe, indexed);
    QVERIFY(!path.isEmpty());
    SeekPausedThenStep(path, target);
}

// Uses an indexed MJPEG file, in which every frame can be decoded by itself.
void tst_AviPlayback::pauseAndSingleSteps()
{
    Recipe s;
    s.format = QStringLiteral("avi");
    s.video = QStringLiteral("mjpeg");
    s.audio = QStringLiteral("pcm_s16le");
    s.seconds = 6;
    const QString path = Make(s, true);
    QVERIFY(!path.isEmpty());
    PauseAndSingleSteps(path);
}

namespace tst_AviPlayback_ {

// Leaves the length at its default; the seek rows raise it to 6 seconds to have room for their
// targets.
Recipe Mjpeg()
{
    Recipe s;
    s.format = QStringLiteral("avi");
    s.video = QStringLiteral("mjpeg");
    s.audio = QStringLiteral("pcm_s16le");
    return s;
}

// H.264 + MP3 whose index lies beyond what the cached stream reads ahead.
Recipe Large()
{
    Recipe s = ContainerFixtures::Bulky(false);
    s.format = QStringLiteral("avi");
    s.audio = QStringLiteral("mp3");
    // Without B-frames the pictures are stored in the order they are shown. AVI chunks carry no
    // time stamps of their own that could tell a different order.
    s.bframes = 0;
    return s;
}

}  // namespace tst_AviPlayback_

// `switches` is passed on into the URL to change how the server answers, and an empty string asks
// for nothing special. `plays` is false only for the 404 row, which has to be refused instead of
// played.
void tst_AviPlayback::playsOverHttp_data()
{
    using namespace tst_AviPlayback_;
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<bool>("plays");
    Recipe h264;
    h264.format = QStringLiteral("avi");
    h264.audio = QStringLiteral("mp3");
    QTest::newRow("mjpeg + PCM, indexed") << Mjpeg() << true << QString() << true;
    QTest::newRow("mjpeg + PCM, index cut away") << Mjpeg() << false << QString() << true;
    QTest::newRow("h264 + MP3, closed after each body") << h264 << true << "close=1" << true;
    QTest::newRow("h264 + MP3, 404") << h264 << true << "status=404" << false;
    QTest::newRow("large, indexed") << Large() << true << QString() << true;
    QTest::newRow("large, indexed, closed after each body") << Large() << true << "close=1" << true;
    // The index is looked for where the file ends.
    QTest::newRow("large, index cut away") << Large() << false << QString() << true;
}

void tst_AviPlayback::playsOverHttp()
{
    QFETCH(Recipe, recipe);
    QFETCH(bool, indexed);
    QFETCH(QString, switches);
    QFETCH(bool, plays);
    // The server is started before a URL is asked for. The file itself is made on disk as in the
    // local tests, so only the way it is read differs.
    QVERIFY(m_files.Start());
    const QString path = Make(recipe, indexed);
    QVERIFY(!path.isEmpty());
    const QString url = m_files.Url(path, switches);
    QVERIFY(!url.isEmpty());
    // The local path is given along with the URL, as both name the same file.
    if (plays)
        PlaysEveryFrame(path, QSize(recipe.width, recipe.height), QStringLiteral("DemuxAVI"), url);
    else
        IsRefused(url);
}

// Has indexed files and one without an index, whose target must be reached by scanning over the
// network. The target in the large file is 1400 ms.
void tst_AviPlayback::seeksOverHttp_data()
{
    using namespace tst_AviPlayback_;
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<qint64>("target");
    Recipe s = Mjpeg();
    s.seconds = 6;
    QTest::newRow("mjpeg, indexed") << s << true << qint64(3020);
    QTest::newRow("mjpeg, without index, ahead") << s << false << qint64(4100);
    QTest::newRow("large, indexed") << Large() << true << qint64(1400);
}

void tst_AviPlayback::seeksOverHttp()
{
    QFETCH(Recipe, recipe);
    QFETCH(bool, indexed);
    QFETCH(qint64, target);
    QVERIFY(m_files.Start());
    const QString path = Make(recipe, indexed);
    QVERIFY(!path.isEmpty());
    // The same check as for local files, with the URL as an extra argument and without switches.
    SeekPausedThenStep(path, target, m_files.Url(path));
}

QTEST_GUILESS_MAIN(tst_AviPlayback)
#include "tst_AviPlayback.moc"
