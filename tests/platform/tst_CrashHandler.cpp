/*
 * Checks crash reports by letting a second copy of this executable die and reading the file it
 * leaves. Each test starts the binary with --crash, a report path in its own temporary directory
 * and a signal number; main sees those arguments, installs the handler and brings the signal on
 * before any Qt application object exists. The parent waits for the child to end before it opens
 * the report, so the handler is never installed in the test process itself.
 */
#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/CrashHandler.h"

// The test binary doubles as the crashing child: "tst --crash <report> <signal>".
class TestCrashHandler : public QObject
{
    Q_OBJECT
private slots:
    void fatalSignalWritesReport_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("segv") << int(SIGSEGV) << QByteArray("Segmentation fault");
        QTest::newRow("abort") << int(SIGABRT) << QByteArray("Aborted");
        QTest::newRow("fpe") << int(SIGFPE) << QByteArray("Floating point exception");
        QTest::newRow("bus") << int(SIGBUS) << QByteArray("Bus error");
    }

    void fatalSignalWritesReport()
    {
        QFETCH(int, signal);
        QFETCH(QByteArray, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString report = dir.filePath(QStringLiteral("BorvathVantoryClient.RPT"));

        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--crash"), report, QString::number(signal)});
        QVERIFY(child.waitForFinished(20000));
        // The default action still runs after the report: the child dies of the same signal.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // On Linux the segv row, for example, looks for "signal 11 (Segmentation fault)".
        QVERIFY2(text.contains("signal " + QByteArray::number(signal) + " (" + name + ")"), text.constData());
        QVERIFY(text.contains("vantory test header"));
        QVERIFY(text.contains("backtrace:\n"));
        // At least a few frames resolved to the executable or its libraries.
        QVERIFY(text.count('\n') > 5);
    }

    void secondCrashAppends()
    {
        QTemporaryDir dir;
        const QString report = dir.filePath(QStringLiteral("r.RPT"));
        // Both children get the same path, one after the other; a second one that truncated the
        // file would leave a count of 1.
        for (int i = 0; i < 2; ++i) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--crash"), report, QString::number(SIGSEGV)});
            QVERIFY(child.waitForFinished(20000));
        }
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("==== crash report ===="), 2);
        // Only the read bits of group and others are masked: 0600 leaves an empty set, 0640 would
        // leave ReadGroup.
        QCOMPARE(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }
};

int main(int argc, char **argv)
{
    // Comes before QTest::qExec, which would take --crash for an option of its own.
    if (argc == 4 && qstrcmp(argv[1], "--crash") == 0) {
        CrashHandler::Init();
        CrashHandler::SetHeader(QStringLiteral("vantory test header"));
        CrashHandler::SetLogFileName(QString::fromUtf8(argv[2]));
        const int signal = atoi(argv[3]);
        if (signal == SIGSEGV) {
            // A real bad write rather than a raised signal; volatile keeps the compiler from
            // dropping the store.
            volatile int *nowhere = nullptr;
            *nowhere = 1;
        }
        raise(signal);
        // Reached only if the signal did not end the process; the parent then sees a normal exit
        // and fails its CrashExit check.
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestCrashHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CrashHandler.moc"
