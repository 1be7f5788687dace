// The client program as a whole: the probe mode, a clean run under a virtual X server ended
// by a termination signal (with no toolkit warning in its journal), the apps mapped after the
// start-up, and a start-up failure reported as such.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

bool SignalBitSet(qint64 pid, int signal, bool blockedCounts);

QString ClientPath()
{
    return qEnvironmentVariable("VANTORY_BINARY_DIR") + QStringLiteral("/bin/vantory-client");
}

// The file's whole text; empty when it cannot be read.
QByteArray FileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True once the process has its termination signal held or handled (bit of SIGTERM in the
// blocked or caught mask of /proc/<pid>/status).
bool TermSignalRouted(qint64 pid)
{
    return SignalBitSet(pid, SIGTERM, true);
}

// True once the signal is blocked (when blockedCounts) or has a handler installed.
bool SignalBitSet(qint64 pid, int signal, bool blockedCounts)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    const quint64 bit = quint64(1) << (signal - 1);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if ((blockedCounts && line.startsWith("SigBlk:")) || line.startsWith("SigCgt:")) {
            if (line.mid(7).trimmed().toULongLong(nullptr, 16) & bit) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class TestProgramEntry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(ClientPath()));
        QVERIFY(m_home.isValid());
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_home.path());
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    }

    void detectDpiPrintsOneLine()
    {
        QProcess client;
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        client.setProcessEnvironment(env);
        client.start(ClientPath(), {QStringLiteral("--detect-dpi")});
        QVERIFY(client.waitForFinished(60000));
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);
        const QList<QByteArray> lines = client.readAllStandardOutput().split('\n');
        QCOMPARE(lines.size(), 2);  // one line and its line end
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)?,\\d+(\\.\\d+)?$"))
                     .match(lines.at(0))
                     .hasMatch(),
                 lines.at(0).constData());
    }

    void rejectedCommandLineEndsWithOne_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown option") << QStringList{"--no-such-option"}
                                        << "vantory-client: Unknown option 'no-such-option'.";
        QTest::newRow("missing value") << QStringList{"--host"} << "vantory-client: Missing value after '--host'.";
        QTest::newRow("stray argument") << QStringList{"stray"} << "vantory-client: Unexpected argument 'stray'.";
        // Asked for before anything else: the exit meets the program's first thread still reading
        // fontconfig's configuration.
        QTest::newRow("help") << QStringList{"--help"} << "vantory-client: Unknown option 'help'.";
        QTest::newRow("version") << QStringList{"--version"} << "vantory-client: Unknown option 'version'.";
        QTest::newRow("type that cannot run stand-alone")
            << QStringList{"--standalone", "2"} << "vantory-client: Type 2 of option 'standalone' cannot run stand-alone.";
    }
    void rejectedCommandLineEndsWithOne()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        QProcess client;
        client.setProcessEnvironment(m_env);
        client.start(ClientPath(), args);
        QVERIFY(client.waitForFinished(60000));
        QCOMPARE(client.exitCode(), 1);
        // One line on stderr that names the program.
        QCOMPARE(QString::fromLocal8Bit(client.readAllStandardError()).trimmed(), error);
    }

    void startsUnderXvfbAndEndsCleanly()
    {
        QProcess xvfb;
        const int display = 100 + int(QCoreApplication::applicationPid() % 400);
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral(":%1").arg(display), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x800x24")});
        QVERIFY(xvfb.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)), 30000);

        // The journal is written while its folder exists.
        const QString journalDir = m_home.filePath(QStringLiteral("Desktop/vntclient_debug"));
        QVERIFY(QDir().mkpath(journalDir));
        QProcess client;
        QProcessEnvironment env = m_env;
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
        client.setProcessEnvironment(env);
        client.start(ClientPath(), QStringList());
        QVERIFY(client.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(TermSignalRouted(client.processId()), 30000);
        ::kill(pid_t(client.processId()), SIGTERM);
        QVERIFY(client.waitForFinished(60000));
        const QByteArray errors = client.readAllStandardError();
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QVERIFY2(client.exitCode() == 0, errors.constData());
        QVERIFY2(!errors.contains("vantory-client:"), errors.constData());
        // Every cursor of the cursor manager found its image: no toolkit warning about cursors.
        QFile journal(journalDir + QStringLiteral("/localdisplay.log"));
        QVERIFY(journal.open(QIODevice::ReadOnly));
        const QByteArray lines = journal.readAll();
        QVERIFY2(lines.contains("[Start]"), lines.constData());
        QVERIFY2(!lines.contains("QCursor"), lines.constData());
        // No other toolkit warning either; the test machine has no sound server, which the audio
        // layer reports once and the client then runs silent.
        QByteArray others;
        for (const QByteArray &line : lines.split('\n')) {
            if (!line.contains("PulseAudioService"))
                others += line + '\n';
        }
        QVERIFY2(!others.contains("QT Warning"), others.constData());

        xvfb.terminate();
        xvfb.waitForFinished(30000);
    }

    void crashWritesReportInDataFolder()
    {
        QProcess client;
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        client.setProcessEnvironment(env);
        client.start(ClientPath(), QStringList());
        QVERIFY(client.waitForStarted());
        // The application object installs the crash handler first thing.
        QTRY_VERIFY_WITH_TIMEOUT(SignalBitSet(client.processId(), SIGSEGV, false), 30000);
        ::kill(pid_t(client.processId()), SIGSEGV);
        QVERIFY(client.waitForFinished(60000));
        QCOMPARE(client.exitStatus(), QProcess::CrashExit);

        QFile report(m_home.filePath(QStringLiteral("data/BorvathVantoryClient/BorvathVantoryClient.RPT")));
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QByteArray text = report.readAll();
        QVERIFY2(text.contains("signal 11"), text.constData());
        QVERIFY(text.contains("vantory-client 1.2.8-0981"));
    }

    // The program holds every layer but the media, player and apps layers, which it maps as one
    // module once its sign-in window is up: the journal says so after the window was shown, and
    // the module is then mapped.
    void appsMappedOnceTheSignInWindowIsUp()
    {
        const QString journalDir = m_home.filePath(QStringLiteral("Desktop/vntclient_debug"));
        QVERIFY(QDir().mkpath(journalDir));
        const QString journal = journalDir + QStringLiteral("/localdisplay.log");
        QFile::remove(journal);
        QProcess client;
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        client.setProcessEnvironment(env);
        client.start(ClientPath(), QStringList());
        QVERIFY(client.waitForStarted());
        const QString maps = QStringLiteral("/proc/%1/maps").arg(client.processId());
        QTRY_VERIFY_WITH_TIMEOUT(FileText(maps).contains("libvantory_apps_module.so"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(FileText(journal).contains("Apps loaded from"), 30000);
        const QByteArray lines = FileText(journal);
        const int shown = lines.indexOf("Sign-in window shown");
        QVERIFY2(shown >= 0, lines.constData());
        QVERIFY2(shown < lines.indexOf("Apps loaded from"), lines.constData());
        ::kill(pid_t(client.processId()), SIGTERM);
        QVERIFY(client.waitForFinished(60000));
        QCOMPARE(client.exitCode(), 0);
    }

    void startWithoutDisplayFails()
    {
        QProcess client;
        QProcessEnvironment env = m_env;
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":999"));
        client.setProcessEnvironment(env);
        client.start(ClientPath(), QStringList());
        QVERIFY(client.waitForFinished(60000));
        QVERIFY(client.exitCode() != 0);
        QVERIFY(client.readAllStandardError().contains("vantory-client:"));
    }

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
};

QTEST_GUILESS_MAIN(TestProgramEntry)
#include "tst_ProgramEntry.moc"
