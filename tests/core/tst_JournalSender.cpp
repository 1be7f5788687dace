// Journal lines: format, level rules, cutting of long messages, switching the journal on and
// off through the shared configuration.
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include "core/JournalConfigurer.h"
#include "core/JournalFolding.h"
#include "core/JournalSender.h"
#include "core/JournalWriter.h"
#include "tests/common/JournalCapture.h"

// Each test makes its own JournalCapture. The global sender exists while that capture lives and is
// gone once it is destroyed.
class TestJournalSender : public QObject
{
    Q_OBJECT
private slots:
    void lineFormat_data();
    void lineFormat();
    void secondStampHasNoFraction();
    void threadNameOfOtherThread();
    void threadNameFollowsRenames_data();
    void threadNameFollowsRenames();
    void levelRules_data();
    void levelRules();
    void checkLogLevelFollowsConfiguration();
    void longMessageIsCut();
    void startupLinesAreNotWritten();
    void enableOffAndOnRebuildsWriter();
    void levelChangeKeepsWriter();
    void folderChangeRetargetsWriter();
    void loggingWithoutSenderIsSilent();
    void releaseWaitsForALineInProgress();
    void repeatsWithinASecondAreFolded_data();
    void repeatsWithinASecondAreFolded();

private:
    // Gives the first line holding the text, or a null string, so a line that was never written
    // makes the caller's match fail instead of crashing.
    static QString LineWith(const JournalCapture &journal, const QString &text)
    {
        for (const QString &line : journal.Lines()) {
            if (line.contains(text))
                return line;
        }
        return QString();
    }
    // Delivers what a configuration change posted to this thread. Switching the journal on or off
    // and changing its folder reach the writer this way; level and time unit are seen by the next
    // line without it.
    static void ApplyPosted() { QCoreApplication::sendPostedEvents(); }
};

void TestJournalSender::lineFormat_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("printed");
    QTest::newRow("path") << QByteArray("a/b/c") << "c";
    QTest::newRow("absolute") << QByteArray("/src/webapi/Worker.cpp") << "Worker.cpp";
    // Only '/' separates folders here, so a path with backslashes is printed whole.
    QTest::newRow("backslashes") << QByteArray("a\\b\\c.cpp") << "a\\b\\c.cpp";
    QTest::newRow("bare") << QByteArray("plain.cpp") << "plain.cpp";
    // Nothing follows the last slash, so the place is printed as ":212:SendRequest()".
    QTest::newRow("trailing slash") << QByteArray("dir/") << "";
}

void TestJournalSender::lineFormat()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, printed);
    JournalCapture journal;
    QThread::currentThread()->setObjectName(QStringLiteral("MainThread"));
    // Called directly rather than through the macro, so that the row can choose the file, line and
    // function.
    JournalSender::GetInstance()->JournalPrintf(LOG_CATEG_WEBAPI, LOG_LEVEL_ERROR, file.constData(), 212,
                                                "SendRequest", "message %d [%s]", 42, "x");
    // Cleared before the checks, which return early on failure: secondStampHasNoFraction expects
    // empty brackets for this same thread.
    QThread::currentThread()->setObjectName(QString());
    const QStringList lines = journal.Lines();
    QCOMPARE(lines.size(), 1);
    // The file name is escaped because it becomes part of the expression: the dots and backslashes
    // in "a\b\c.cpp" would otherwise act as operators.
    const QRegularExpression pattern(
        QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] \\[MainThread\\] "
                       "\\[webapi/error\\] %1:212:SendRequest\\(\\): message 42 \\[x\\]$")
            .arg(QRegularExpression::escape(printed)));
    QVERIFY2(pattern.match(lines.first()).hasMatch(), qPrintable(lines.first()));
}

void TestJournalSender::secondStampHasNoFraction()
{
    JournalCapture journal;
    journal.Configurer()->SetTimeUnit(JOURNAL_TIME_UNIT_SECOND);
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "second stamp");
    const QString line = LineWith(journal, QStringLiteral("second stamp"));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] \\[\\] "
                                               "\\[general/notice\\] tst_JournalSender.cpp:\\d+:"))
                 .match(line)
                 .hasMatch(),
             qPrintable(line));
}

void TestJournalSender::threadNameOfOtherThread()
{
    JournalCapture journal;
    QThread *thread = QThread::create([] { VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_INFO, "from worker"); });
    thread->setObjectName(QStringLiteral("WebApiThread"));
    thread->start();
    // The thread must have ended before it is deleted, as destroying a running QThread aborts the
    // program. On a timeout the check returns first and the object is left alone.
    QVERIFY(thread->wait(10000));
    delete thread;
    QVERIFY2(LineWith(journal, QStringLiteral("from worker"))
                 .contains(QStringLiteral("] [WebApiThread] [webapi/info] ")),
             qPrintable(journal.Lines().join('\n')));
}

void TestJournalSender::threadNameFollowsRenames_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    const QString euro(QChar(0x20ac));
    QTest::newRow("renamed") << QStringLiteral("DecoderThread") << QStringLiteral("DemuxThread");
    // Old and new name have equal lengths, so noticing a rename by length alone would fail here.
    QTest::newRow("same length") << QStringLiteral("Worker-1") << QStringLiteral("Worker-2");
    // Both names have 7 UTF-16 units, but in UTF-8 they take 8 and 9 bytes.
    QTest::newRow("non-ASCII, same length")
        << QStringLiteral("Str\u00f6m-A") << QStringLiteral("Str\u00f6m-\u00c4");
    QTest::newRow("to empty") << QStringLiteral("WebApiThread") << QString();
    QTest::newRow("from empty") << QString() << QStringLiteral("WebApiThread");
    // 64 three-byte characters fill what a thread keeps.
    QTest::newRow("longest kept, same length") << euro.repeated(64) << euro.repeated(63) + 'x';
    // The check looks for the whole name between the brackets, so names longer than what a thread
    // keeps must still be printed uncut.
    QTest::newRow("one past the longest kept") << QString(65, 'a') << QString(65, 'b');
    // Nothing of the 300 characters may remain behind the short name: the closing bracket has to
    // follow "Short" directly.
    QTest::newRow("long, then short") << QString(300, QChar(0x00e9)) << "Short";
    QTest::newRow("short, then long") << "Short" << QString(300, 'x');
}

void TestJournalSender::threadNameFollowsRenames()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    JournalCapture journal;
    QThread *thread = QThread::create([second] {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE, "first line");
        // Renamed from inside the running thread, after it has already logged once under the first
        // name, so a name remembered from that line must be replaced.
        QThread::currentThread()->setObjectName(second);
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE, "second line");
    });
    thread->setObjectName(first);
    thread->start();
    QVERIFY(thread->wait(10000));
    delete thread;
    const QString all = journal.Lines().join('\n');
    QVERIFY2(LineWith(journal, QStringLiteral("first line")).contains("] [" + first + "] [webapi/notice] "),
             qPrintable(all));
    QVERIFY2(LineWith(journal, QStringLiteral("second line")).contains("] [" + second + "] [webapi/notice] "),
             qPrintable(all));
}

// Levels run from 0 (alarm) to 7 (debug3), larger being more verbose. A line is written when its
// level is not above its category's: with webapi at 5, level 5 is written and 6 is dropped.
void TestJournalSender::levelRules_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("configured");  // -1: the category keeps the level the rows start from
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("names");
    // Every category starts at "notice".
    QTest::newRow("default notice written") << 12 << -1 << 3 << true << "webapi/notice";
    QTest::newRow("default info dropped") << 12 << -1 << 4 << false << "";
    QTest::newRow("at configured level") << 12 << 5 << 5 << true << "webapi/debug";
    QTest::newRow("one more verbose") << 12 << 5 << 6 << false << "";
    QTest::newRow("alarm at level alarm") << 61 << 0 << 0 << true << "journal/alarm";
    QTest::newRow("error at level alarm") << 61 << 0 << 1 << false << "";
    QTest::newRow("debug3 at debug3") << 69 << 7 << 7 << true << "QT/debug3";
    // Lines logged to "all" itself pass at alarm only: 0 is written and 1 dropped, although every
    // category was just set to notice (3).
    QTest::newRow("all: alarm") << -1 << -1 << 0 << true << "all/alarm";
    QTest::newRow("all: error dropped") << -1 << -1 << 1 << false << "";
    // Setting "all" sets every category in the table but makes no entry for "all" itself.
    QTest::newRow("all after setting all") << -1 << 4 << 4 << false << "";
    // A category without a name is still written; its part of the prefix stays empty, giving
    // "[/warning]".
    QTest::newRow("unnamed category") << 16 << -1 << 2 << true << "/warning";
    // These numbers lie outside the table on either side, so even an alarm, which passes at any
    // configured level, is dropped.
    QTest::newRow("total category") << 70 << -1 << 0 << false << "";
    QTest::newRow("invalid category") << -2 << -1 << 0 << false << "";
    QTest::newRow("far out category") << 1000 << -1 << 0 << false << "";
}

void TestJournalSender::levelRules()
{
    QFETCH(int, category);
    QFETCH(int, configured);
    QFETCH(int, level);
    QFETCH(bool, written);
    QFETCH(QString, names);
    JournalCapture journal;
    JournalConfigurer *configurer = journal.Configurer();
    // Gives the rows with -1 a known starting level, whatever the capture configured.
    configurer->SetLevel(LOG_CATEG_ALL, LOG_LEVEL_NOTICE);
    if (configured >= 0)
        configurer->SetLevel(static_cast<LOG_CATEG>(category), static_cast<LOG_LEVEL>(configured));
    VTRY_LOG(static_cast<LOG_CATEG>(category), static_cast<LOG_LEVEL>(level), "probe line %d", 7);
    const QString line = LineWith(journal, QStringLiteral("probe line 7"));
    QCOMPARE(!line.isEmpty(), written);
    if (written)
        QVERIFY2(line.contains(QStringLiteral("] [%1] ").arg(names)), qPrintable(line));
}

// VTRY_LOG_ENABLED has to give the same answers as the level test for written lines, and to follow
// SetLevel at once, with no posted events delivered in between.
void TestJournalSender::checkLogLevelFollowsConfiguration()
{
    JournalCapture journal;
    journal.Configurer()->SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_INFO);
    QVERIFY(VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_INFO));
    QVERIFY(!VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG));
    QVERIFY(!VTRY_LOG_ENABLED(LOG_CATEG_TOTAL, LOG_LEVEL_ALARM));
}

void TestJournalSender::longMessageIsCut()
{
    JournalCapture journal;
    // Longer than a whole line may be, so the cut falls inside the run of x.
    const QByteArray message(300000, 'x');
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "%s", message.constData());
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "after the long one");
    QFile file(journal.JournalPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const int newline = data.indexOf('\n');
    // 262142 bytes of text and the newline make 262143, one less than 256 KiB. The prefix counts
    // towards this, so fewer than 262142 of the x are kept.
    QCOMPARE(newline, 262142);
    QVERIFY(data.left(newline).endsWith("xxxx"));
    // The line after the cut one starts with its own stamp: the newline survived the cut and the
    // rest of the message did not spill over.
    QVERIFY(data.mid(newline + 1).startsWith('['));
    QVERIFY(data.endsWith("after the long one\n"));
}

void TestJournalSender::startupLinesAreNotWritten()
{
    JournalCapture journal;
    QVERIFY(!journal.Contains(QStringLiteral("Initing journal sender")));
    // Shows that the file does receive lines, so the absence checked above is not just an empty
    // journal.
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_NOTICE, "after start-up");
    QVERIFY(journal.Contains(QStringLiteral("after start-up")));
}

void TestJournalSender::enableOffAndOnRebuildsWriter()
{
    JournalCapture journal;
    // The same sender serves the whole test: disabling takes away its writer and rotator, not the
    // sender, so the pointer stays valid.
    JournalSender *sender = JournalSender::GetInstance();
    QVERIFY(sender->Writer());
    journal.Configurer()->SetEnable(false);
    ApplyPosted();
    QVERIFY(!sender->Writer());
    QVERIFY(!sender->Rotator());
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "while disabled");
    journal.Configurer()->SetEnable(true);
    ApplyPosted();
    QVERIFY(sender->Writer());
    QVERIFY(sender->Rotator());
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "enabled again");
    // Looked for only after enabling again, which also shows that the line was not kept back and
    // written later.
    QVERIFY(!journal.Contains(QStringLiteral("while disabled")));
    QVERIFY(journal.Contains(QStringLiteral("enabled again")));
}

void TestJournalSender::levelChangeKeepsWriter()
{
    JournalCapture journal;
    JournalSender *sender = JournalSender::GetInstance();
    JournalWriter *writer = sender->Writer();
    journal.Configurer()->SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG2);
    journal.Configurer()->SetTimeUnit(JOURNAL_TIME_UNIT_SECOND);
    // Without this, the comparison would run before a posted change had a chance to replace the
    // writer.
    ApplyPosted();
    QCOMPARE(sender->Writer(), writer);
}

void TestJournalSender::folderChangeRetargetsWriter()
{
    JournalCapture journal;
    QTemporaryDir other;
    journal.Configurer()->SetLogPath(other.path());
    ApplyPosted();
    QCOMPARE(JournalSender::GetInstance()->Writer()->GetWriteDir(), other.path());
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "in the other folder");
    // The capture still looks at the first folder, so the line must be missing there and present
    // in the new one.
    QVERIFY(!journal.Contains(QStringLiteral("in the other folder")));
    QFile file(other.path() + QStringLiteral("/localdisplay.log"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("in the other folder"));
}

void TestJournalSender::loggingWithoutSenderIsSilent()
{
    QString path;
    {
        // The inner scope ends the capture, and the sender with it, before the checks.
        JournalCapture journal;
        path = journal.JournalPath();
    }
    QVERIFY(JournalSender::GetInstance() == nullptr);
    // Alarm is the least verbose level and passes any configured one, so only the missing sender
    // can drop this line.
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ALARM, "after release");
    QVERIFY(!VTRY_LOG_ENABLED(LOG_CATEG_GENERAL, LOG_LEVEL_ALARM));
}

void TestJournalSender::releaseWaitsForALineInProgress()
{
    // A worker finds the instance and is held there before it reads the configuration (as a
    // line is between finding the sender and testing its level) while another thread releases
    // the journal: the sender must outlive the worker's line.
    std::atomic<bool> made{false}, freeIt{false}, released{false}, held{false}, go{false};
    // The capture is deleted on a thread of its own because the delete is expected to block until
    // the worker lets go. On the test's thread it would wait forever, since that thread sets go.
    QThread *owner = QThread::create([&] {
        auto *journal = new JournalCapture;
        made = true;
        while (!freeIt)
            QThread::yieldCurrentThread();
        delete journal;
        released = true;
    });
    QThread *worker = QThread::create([&] {
        // Keeps the sender alive until the lambda ends, so it spans the wait and the line.
        const JournalSender::Hold sender;
        held = true;
        while (!go)
            QThread::yieldCurrentThread();
        if (sender)
            sender->JournalPrintf(LOG_CATEG_WEBAPI, LOG_LEVEL_ALARM, __FILE__, __LINE__, __func__,
                                  "late line");
    });
    owner->start();
    QTRY_VERIFY(made);
    // Started only once the journal exists; earlier, the hold could find no sender and the test
    // would prove nothing.
    worker->start();
    QTRY_VERIFY(held);
    freeIt = true;
    // The release first makes the sender unfindable for new lines and then waits for those that
    // hold it, so this turns true while the worker is still held.
    QTRY_VERIFY(JournalSender::GetInstance() == nullptr);
    // Sampled before go is set, but checked only after both threads have ended, so that a failure
    // does not return while they still use these local flags.
    const bool freedUnderTheLine = released;
    go = true;
    QVERIFY(worker->wait(10000));
    QVERIFY(owner->wait(10000));
    delete worker;
    delete owner;
    QVERIFY2(!freedUnderTheLine, "the sender was freed while a line held it");
    // The delete must also finish once the hold is gone, not merely wait.
    QVERIFY(released);
}

namespace {
// The time in milliseconds that the folding sees; the test moves it by hand, so no row depends on
// real delays.
long long g_nowMs = 0;
long long TestNow()
{
    return g_nowMs;
}
}  // namespace

void TestJournalSender::repeatsWithinASecondAreFolded_data()
{
    // Each step: "<ms> <text>"; the journal's lines after them, each cut to its text.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    // The lines at 0 and 250 are written in full, those at 500 and 750 are held back, and the
    // different line at 800 first brings out their count of 2.
    QTest::newRow("a burst ended by another line")
        << QStringList{"0 lost", "250 lost", "500 lost", "750 lost", "800 other"}
        << QStringList{"lost", "lost", "lost (repeated 2 times)", "other"};
    // 0 and 250 are written, 500, 750 and 1000 become the count of 3, and 1250, a full second
    // after 250, is written in full again, as is 2000. That accounts for all seven.
    QTest::newRow("a steady repeater writes a few lines a second")
        << QStringList{"0 lost", "250 lost", "500 lost", "750 lost", "1000 lost", "1250 lost", "2000 lost"}
        << QStringList{"lost", "lost", "lost (repeated 3 times)", "lost", "lost"};
    QTest::newRow("slower than once a second: nothing folded")
        << QStringList{"0 lost", "1000 lost", "2500 lost"} << QStringList{"lost", "lost", "lost"};
    // Only the line directly before counts as the one repeated: the second "a" comes 20 ms after
    // the first, but "b" stands between them.
    QTest::newRow("alternating lines are never folded")
        << QStringList{"0 a", "10 b", "20 a", "30 b"} << QStringList{"a", "b", "a", "b"};
    // A single repeat gets no "(repeated ...)" text.
    QTest::newRow("one repeat is written as it was")
        << QStringList{"0 lost", "300 lost", "400 other"} << QStringList{"lost", "lost", "other"};
    // The line at 400 is written in full although it comes only 100 ms after an equal one, because
    // the break forgot that one.
    QTest::newRow("a break writes the folded ones and starts afresh")
        << QStringList{"0 lost", "100 lost", "200 lost", "300 lost", "break", "400 lost"}
        << QStringList{"lost", "lost", "lost (repeated 2 times)", "lost"};
    QTest::newRow("the folded ones are written at the end")
        << QStringList{"0 lost", "100 lost", "200 lost", "300 lost", "end"}
        << QStringList{"lost", "lost", "lost (repeated 2 times)"};
}

void TestJournalSender::repeatsWithinASecondAreFolded()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    JournalFolding::SetClock(&TestNow);
    // Runs even when a check returns early, so the test's clock never stays installed.
    auto restore = qScopeGuard([] { JournalFolding::SetClock(nullptr); });
    QStringList texts;
    // Each row's times start well after the last row's: the clock never runs back.
    static long long base = 0;
    // Static, so it grows from row to row: the first row starts at 1000000, and its step "250
    // lost" sets the clock to 1000250 and logs "lost".
    base += 1000000;
    {
        JournalCapture journal;
        for (const QString &step : steps) {
            if (step == QLatin1String("break")) {
                JournalFolding::Break();
                continue;
            }
            if (step == QLatin1String("end")) {
                // The end of the journal writes what is still folded.
                journal.Configurer()->SetEnable(false);
                // The writer is taken down only when the posted change is delivered, and that is
                // what brings out the held count.
                ApplyPosted();
                break;
            }
            g_nowMs = base + step.section(' ', 0, 0).toLongLong();
            const QByteArray text = step.section(' ', 1).toUtf8();
            // One call site, so that the repeats match in every field.
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "%s", text.constData());
        }
        QFile file(journal.JournalPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QByteArray &line : file.readAll().split('\n')) {
            // Keeps only lines logged from this function, which also skips the empty piece after
            // the last newline.
            if (line.contains("repeatsWithinASecondAreFolded()")) {
                // Skips the four characters of "(): ", so that "...Folded(): lost (repeated 2
                // times)" leaves "lost (repeated 2 times)".
                texts << QString::fromUtf8(line.mid(line.indexOf("(): ") + 4));
            }
        }
    }
    QCOMPARE(texts, expected);
}

QTEST_GUILESS_MAIN(TestJournalSender)
#include "tst_JournalSender.moc"
