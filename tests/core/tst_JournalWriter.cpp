// Journal files: the live journal, waiting for its folder, rotation of stored journals.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

#include "core/JournalRotateTask.h"
#include "core/JournalRotator.h"
#include "core/JournalWriter.h"
#include "tests/common/TestSupport.h"
#include "core/JournalRotationMark.h"

#include <sys/stat.h>
#include <cstdio>
#include <unistd.h>

class TestJournalWriter : public QObject
{
    Q_OBJECT
private slots:
    void folderMissingThenCreated();
    void folderAppearingStartsTheWriter_data();
    void folderAppearingStartsTheWriter();
    void restartAppendsToExistingJournal();
    void linesDuringStopAreKept();
    void sizeThreshold_data();
    void sizeThreshold();
    void rotation_data();
    void rotation();
    void rotationAlreadyDoneElsewhere();
    void writerFollowsJournalRotatedElsewhere();
    void writerFollowsJournalMovedUnannounced();
    void unannouncedMoveFoundByTheNextLine();
    void timersOnlyWhileThereIsWork();
    void refusedRotationMarkIsReported();

private:
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
    }
    static void Connect(JournalRotator *rotator, JournalWriter *writer)
    {
        connect(rotator, &JournalRotator::SigStopJournalWriter, writer, &JournalWriter::Stop);
        connect(rotator, &JournalRotator::SigRestartJournalWriter, writer, &JournalWriter::Restart);
        connect(writer, &JournalWriter::SigStopped, rotator, &JournalRotator::SigWriterStopped);
    }
};

void TestJournalWriter::folderMissingThenCreated()
{
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/later");
    JournalWriter writer(nullptr, folder);
    writer.WriteJournal("before the folder\n");
    QVERIFY(!QDir(folder).exists());  // the writer never creates the folder itself
    writer.SlotPollDirectory();
    QVERIFY(!writer.IsRunning());
    QVERIFY(QDir().mkpath(folder));
    writer.SlotPollDirectory();
    QVERIFY(writer.IsRunning());
    writer.WriteJournal("after the folder\n");
    QCOMPARE(Read(folder + QStringLiteral("/localdisplay.log")), QByteArray("after the folder\n"));
    QCOMPARE(QFile::permissions(folder + QStringLiteral("/localdisplay.log")) & 0x7777,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// With the journal off the client must not wake every second to look for its folder: the
// folder's coming starts the writer, also a whole path made at once.
void TestJournalWriter::folderAppearingStartsTheWriter_data()
{
    QTest::addColumn<QString>("path");  // below the root, which exists
    QTest::newRow("the folder") << QStringLiteral("log");
    QTest::newRow("a whole path at once") << QStringLiteral("a/b/log");
}

void TestJournalWriter::folderAppearingStartsTheWriter()
{
    QFETCH(QString, path);
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/") + path;
    JournalWriter writer(nullptr, folder);
    QCOMPARE(TestSupport::RunningTimers(&writer), QStringList());
    QVERIFY(!writer.IsRunning());
    QVERIFY(QDir().mkpath(folder));
    QTRY_VERIFY_WITH_TIMEOUT(writer.IsRunning(), TestSupport::kWaitMs);
    writer.WriteJournal("a line\n");
    QCOMPARE(Read(folder + QStringLiteral("/localdisplay.log")), QByteArray("a line\n"));
    QCOMPARE(TestSupport::RunningTimers(&writer), QStringList());
}

void TestJournalWriter::restartAppendsToExistingJournal()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/localdisplay.log");
    Write(path, "earlier run\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        JournalWriter writer(nullptr, dir.path());
        writer.WriteJournal("this run\n");
    }
    QCOMPARE(Read(path), QByteArray("earlier run\nthis run\n"));
    // It names servers, users and cameras: readable by this user only, also when an older run
    // left it open to others.
    QCOMPARE(QFile::permissions(path) & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                     QFile::WriteUser);
}

void TestJournalWriter::linesDuringStopAreKept()
{
    QTemporaryDir dir;
    JournalWriter writer(nullptr, dir.path());
    QSignalSpy stopped(&writer, &JournalWriter::SigStopped);
    QSignalSpy restarted(&writer, &JournalWriter::SigRestarted);
    writer.WriteJournal("one\n");
    writer.Stop();
    QCOMPARE(stopped.count(), 1);
    writer.WriteJournal("two\n");
    writer.Stop();  // stopping twice still answers, so a waiting rotation goes on
    QCOMPARE(stopped.count(), 2);
    writer.Restart();
    QCOMPARE(restarted.count(), 1);
    writer.WriteJournal("three\n");
    QCOMPARE(Read(dir.path() + QStringLiteral("/localdisplay.log")), QByteArray("one\ntwo\nthree\n"));
}

void TestJournalWriter::sizeThreshold_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("rotate");
    QTest::newRow("below") << 99 << false;
    QTest::newRow("exactly the threshold") << 100 << false;
    QTest::newRow("one byte more") << 101 << true;
}

void TestJournalWriter::sizeThreshold()
{
    QFETCH(int, size);
    QFETCH(bool, rotate);
    QTemporaryDir dir;
    JournalRotator rotator(nullptr);
    rotator.SetRotateSourceAndDestination(dir.path(), dir.path());
    rotator.SetRotateThreshold(100);
    QVERIFY(!rotator.CheckTempJournalRotate());  // no live journal yet
    Write(dir.path() + QStringLiteral("/localdisplay.log"), QByteArray(size, 'a'));
    QCOMPARE(rotator.CheckTempJournalRotate(), rotate);
}

void TestJournalWriter::rotation_data()
{
    QTest::addColumn<QList<int>>("storedBefore");
    QTest::addColumn<bool>("leftoverTmp1");
    QTest::addColumn<QList<int>>("storedAfter");
    QTest::newRow("none") << QList<int>{} << false << QList<int>{1};
    QTest::newRow("full set") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << false
                              << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("gap 1 and 3") << QList<int>{1, 3} << false << QList<int>{1, 2, 4};
    QTest::newRow("leftover tmp.1") << QList<int>{2} << true << QList<int>{1, 3};
}

void TestJournalWriter::rotation()
{
    QFETCH(QList<int>, storedBefore);
    QFETCH(bool, leftoverTmp1);
    QFETCH(QList<int>, storedAfter);
    QTemporaryDir temp;
    QTemporaryDir store;
    const QString live = temp.path() + QStringLiteral("/localdisplay.log");
    const QString stored = store.path() + QStringLiteral("/localdisplay.log.%1");
    for (int n : storedBefore)
        Write(stored.arg(n), "stored " + QByteArray::number(n) + "\n");
    if (leftoverTmp1)
        Write(live + QStringLiteral(".tmp.1"), "leftover\n");

    JournalWriter writer(nullptr, temp.path());
    JournalRotator rotator(nullptr);
    rotator.SetRotateSourceAndDestination(temp.path(), store.path());
    rotator.SetRotateThreshold(100);
    Connect(&rotator, &writer);
    QByteArray written;
    for (int i = 0; i < 10; ++i) {
        const QByteArray line = "line " + QByteArray::number(i) + " of the live journal\n";
        writer.WriteJournal(line.constData());
        written += line;
    }
    QSignalSpy finished(&rotator, &JournalRotator::SigRotateFinished);
    rotator.PollForRotate();
    QVERIFY(rotator.IsRotating());
    QVERIFY(finished.wait(10000));
    QVERIFY(!rotator.IsRotating());

    QCOMPARE(Read(stored.arg(1)), written);  // bytes unchanged, no compression
    QList<int> present;
    for (int n = 1; n <= 11; ++n) {
        if (QFile::exists(stored.arg(n)))
            present << n;
    }
    QCOMPARE(present, storedAfter);
    for (int n : storedBefore) {
        if (n < 10)
            QCOMPARE(Read(stored.arg(n + 1)), "stored " + QByteArray::number(n) + "\n");
    }
    QCOMPARE(QFile::exists(live + QStringLiteral(".tmp.1")), leftoverTmp1);
    QVERIFY(!QFile::exists(live + QStringLiteral(".tmp.2")));

    writer.WriteJournal("after rotation\n");
    QCOMPARE(Read(live), QByteArray("after rotation\n"));
}

void TestJournalWriter::rotationAlreadyDoneElsewhere()
{
    // Two client processes found the shared journal too large; the second one to get the
    // folder lock finds it already rotated and leaves the files alone.
    QTemporaryDir dir;
    const QString live = dir.path() + QStringLiteral("/localdisplay.log");
    Write(live, "fresh\n");
    Write(live + QStringLiteral(".1"), "stored\n");
    JournalRotateTask task(nullptr, dir.path(), dir.path());
    task.SetRotateThreshold(100);
    QSignalSpy restart(&task, &JournalRotateTask::SigRestartJournalWriter);
    QSignalSpy done(&task, &JournalRotateTask::SigDone);
    task.SlotWriterStopped();
    QCOMPARE(restart.count(), 1);
    QCOMPARE(done.count(), 1);
    QCOMPARE(Read(live), QByteArray("fresh\n"));
    QCOMPARE(Read(live + QStringLiteral(".1")), QByteArray("stored\n"));
    QVERIFY(!QFile::exists(live + QStringLiteral(".2")));
}

void TestJournalWriter::writerFollowsJournalRotatedElsewhere()
{
    // "other" stands for the writer of a second client process on the same journal file.
    QTemporaryDir dir;
    const QString live = dir.path() + QStringLiteral("/localdisplay.log");
    JournalWriter writer(nullptr, dir.path());
    JournalWriter other(nullptr, dir.path());
    JournalRotator rotator(nullptr);
    rotator.SetRotateSourceAndDestination(dir.path(), dir.path());
    rotator.SetRotateThreshold(20);
    Connect(&rotator, &writer);
    writer.WriteJournal("first process, line 1\n");
    other.WriteJournal("second process, line 1\n");
    QSignalSpy finished(&rotator, &JournalRotator::SigRotateFinished);
    rotator.PollForRotate();
    QVERIFY(finished.wait(10000));
    other.WriteJournal("second process, line 2\n");
    writer.WriteJournal("first process, line 2\n");
    QCOMPARE(Read(live + QStringLiteral(".1")),
             QByteArray("first process, line 1\nsecond process, line 1\n"));
    QCOMPARE(Read(live), QByteArray("second process, line 2\nfirst process, line 2\n"));
}

void TestJournalWriter::writerFollowsJournalMovedUnannounced()
{
    // Moved without a rotation (by hand, or by a client that does not announce it): lines go on
    // into the moved file until the writer's periodic check, then into a fresh live journal.
    QTemporaryDir dir;
    const QString live = dir.path() + QStringLiteral("/localdisplay.log");
    const QString moved = dir.path() + QStringLiteral("/moved.log");
    JournalWriter writer(nullptr, dir.path());
    writer.WriteJournal("line 1\n");
    QVERIFY(QFile::rename(live, moved));
    writer.WriteJournal("line 2\n");
    writer.SlotPollDirectory();  // the once-a-second check
    QVERIFY(writer.IsRunning());
    writer.WriteJournal("line 3\n");
    QCOMPARE(Read(moved), QByteArray("line 1\nline 2\n"));
    QCOMPARE(Read(live), QByteArray("line 3\n"));
}

// The look for an unannounced move is made when a line is written, not by a timer of its own.
void TestJournalWriter::unannouncedMoveFoundByTheNextLine()
{
    QTemporaryDir dir;
    const QString live = dir.path() + QStringLiteral("/localdisplay.log");
    const QString moved = dir.path() + QStringLiteral("/moved.log");
    JournalWriter writer(nullptr, dir.path());
    writer.SetFolderPollInterval(0);
    writer.WriteJournal("line 1\n");
    QVERIFY(QFile::rename(live, moved));
    writer.WriteJournal("line 2\n");
    QCOMPARE(Read(moved), QByteArray("line 1\n"));
    QCOMPARE(Read(live), QByteArray("line 2\n"));
}

// An idle journal wakes nobody: the writer polls only for a missing folder, and the rotator's
// size check is armed by a written line and fires once for it.
void TestJournalWriter::timersOnlyWhileThereIsWork()
{
    auto activeTimers = [](QObject *owner) {
        int active = 0;
        for (QTimer *timer : owner->findChildren<QTimer *>())
            active += timer->isActive() ? 1 : 0;
        return active;
    };
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/later");
    JournalWriter writer(nullptr, folder);
    QCOMPARE(activeTimers(&writer), 0);  // the folder is watched for, not polled
    QVERIFY(QDir().mkpath(folder));
    writer.SlotPollDirectory();
    QVERIFY(writer.IsRunning());
    QCOMPARE(activeTimers(&writer), 0);
    writer.WriteJournal("a line\n");
    writer.RestartTimers();
    QCOMPARE(activeTimers(&writer), 0);
    writer.Stop();
    writer.Restart();
    QCOMPARE(activeTimers(&writer), 0);

    JournalRotator rotator(nullptr);
    rotator.SetRotateSourceAndDestination(folder, folder);
    rotator.PollForRotate();
    QTimer *check = rotator.findChild<QTimer *>();
    QVERIFY(check);
    check->stop();
    QCoreApplication::processEvents();
    QVERIFY(!check->isActive());  // nothing written: nothing to check
    rotator.NoteWritten();
    rotator.NoteWritten();
    QTRY_VERIFY(check->isActive());
    QVERIFY(check->isSingleShot());
    rotator.PollForRotate();
    check->stop();
    rotator.NoteWritten();  // a line after the check arms the next one
    QTRY_VERIFY(check->isActive());
}

// The key folder of the shared rotation mark open to others: the mark is refused, and the
// writer says why on standard error (and in the journal) instead of going on silently.
void TestJournalWriter::refusedRotationMarkIsReported()
{
    QTemporaryDir tmp;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    auto restore = qScopeGuard([&] {
        if (!savedRuntime.isNull())
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
        if (savedTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
    });
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QByteArray keys = QFile::encodeName(tmp.path() + QStringLiteral("/vantory-") + QString::number(::geteuid()));
    QCOMPARE(::mkdir(keys.constData(), 0700), 0);
    QCOMPARE(::chmod(keys.constData(), 0777), 0);
    QTemporaryDir dir;
    QVERIFY(JournalRotationMark(dir.path()).RefusedReason().contains(QStringLiteral("is open to others")));

    QTemporaryFile said;
    QVERIFY(said.open());
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(said.handle(), 2);
    {
        JournalWriter writer(nullptr, dir.path());
        writer.WriteJournal("a line\n");
    }
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    said.seek(0);
    const QByteArray text = said.readAll();
    QVERIFY2(text.contains("journal rotation mark not shared: key folder") && text.contains("is open to others"),
             text.constData());
    QCOMPARE(Read(dir.path() + QStringLiteral("/localdisplay.log")), QByteArray("a line\n"));
}

QTEST_GUILESS_MAIN(TestJournalWriter)
#include "tst_JournalWriter.moc"
