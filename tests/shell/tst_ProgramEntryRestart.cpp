// Restart of the client: which exit codes start a new process, and that the secrets of the
// sign-in reach the new process on its standard input, never on its command line.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/CmdLineArgUtils.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"

namespace {

// The tests let CmdLineArgUtils start small shell scripts in place of the client and check what
// reaches them: the command line read from /proc, the bytes on standard input and the scale factor
// in the environment. initTestCase first fills the process-wide global info, from which the
// arguments and the credentials are drawn. The scripts report back through files in one temporary
// folder. The last test needs no process: it checks how a line of two numbers is parsed.
const char kPassword[] = "pa ss\nw0rd-secret";
const char kSid[] = "SID-7f3a9c";
const char kCookie[] = "COOKIE-d41d8";

// The kernel gives the arguments with a NUL byte after each one. Empty when the process is already
// gone.
QByteArray CommandLineOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestProgramEntryRestart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A stand-in program: waits for a release through a fifo, then keeps what it read
        // on its standard input.
        m_script = m_dir.filePath(QStringLiteral("client.sh"));
        QFile script(m_script);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // cat ends only when the writer closes standard input, and the rename comes after it, so a
        // file named stdin is complete as soon as it exists.
        script.write(
            "#!/bin/sh\nread go < \"$(dirname \"$0\")/release\"\ncat > \"$(dirname \"$0\")/stdin.tmp\"\n"
            "mv \"$(dirname \"$0\")/stdin.tmp\" \"$(dirname \"$0\")/stdin\"\n");
        // Closing writes out the buffered text; Linux also refuses to execute a file that is still
        // open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {m_dir.filePath(QStringLiteral("release"))}), 0);

        // MakeProcessArgList gets no values from its caller, so host, port and user name have to
        // be here before any test runs.
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        BorvConnectionInfo connection;
        connection.connection.host = QStringLiteral("127.0.0.1");
        connection.connection.port = 5001;
        connection.connection.https = true;
        connection.session.sid = QString::fromLatin1(kSid);
        connection.session.dualAuthCookie = QString::fromLatin1(kCookie);
        info->SetConnectionInfo(connection);
        info->SetUserName(QStringLiteral("operator"));
        info->SetPassword(QString::fromLatin1(kPassword));
    }

    void codesWithoutRestart_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
        QTest::newRow("-1") << -1;
    }
    void codesWithoutRestart()
    {
        QFETCH(int, code);
        // A result of 0 stands in place of a process id: nothing was started.
        QCOMPARE(CmdLineArgUtils::RestartClient(code, m_script), qint64(0));
    }

    void argumentsCarryNoSecret()
    {
        QStringList args;
        CmdLineArgUtils::MakeProcessArgList(args);
        // Only the first six arguments are held to an order; --https may stand anywhere after
        // them.
        QCOMPARE(args.mid(0, 6),
                 (QStringList{"--host", "127.0.0.1", "--port", "5001", "--username", "operator"}));
        QVERIFY(args.contains(QStringLiteral("--https")));
        // Searching the joined text also finds a secret that is part of a longer argument.
        const QString joined = args.join(QLatin1Char(' '));
        for (const char *secret : {kPassword, kSid, kCookie}) {
            QVERIFY(!joined.contains(QString::fromLatin1(secret)));
        }
        QVERIFY(!args.contains(QStringLiteral("--password")));
    }

    void restartWithCodeTwo()
    {
        const qint64 pid = CmdLineArgUtils::RestartClient(2, m_script);
        QVERIFY(pid > 0);
        // Wait until the child runs the program (its command line then names the script).
        QTRY_VERIFY_WITH_TIMEOUT(CommandLineOf(pid).contains(m_script.toUtf8()), 30000);
        const QByteArray cmdline = CommandLineOf(pid);
        // The closing NUL shows that --auto-login is a whole argument and the last one.
        QVERIFY(cmdline.endsWith(QByteArray("--auto-login") + '\0'));
        for (const char *secret : {kPassword, kSid, kCookie}) {
            QVERIFY2(!cmdline.contains(secret), secret);
        }
        QFile release(m_dir.filePath(QStringLiteral("release")));
        // Opening a fifo for writing blocks until the script opens it for reading. Until then the
        // script waits, which keeps its command line readable for the checks above.
        QVERIFY(release.open(QIODevice::WriteOnly));
        release.write("go\n");
        release.close();
        const QString received = m_dir.filePath(QStringLiteral("stdin"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(received), 30000);
        QFile in(received);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QString password, sid, cookie;
        QVERIFY(CmdLineArgUtils::ReadCredentials(in.readAll(), password, sid, cookie));
        // The password contains a space and a line break, so it comes back whole only if the
        // format on standard input preserves both.
        QCOMPARE(password, QString::fromLatin1(kPassword));
        QCOMPARE(sid, QString::fromLatin1(kSid));
        QCOMPARE(cookie, QString::fromLatin1(kCookie));
    }

    // The first start sets QT_SCALE_FACTOR for itself from the user's zoom; the client it
    // starts again must measure anew (the zoom may have changed meanwhile), while a factor the
    // user set in the environment stays the user's.
    void restartMeasuresTheScaleAnew_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("seen");
        // In this order: a factor once applied stays this process's own.
        QTest::newRow("the user's factor") << false << "3";
        QTest::newRow("the factor of the first start") << true << "unset";
    }
    void restartMeasuresTheScaleAnew()
    {
        QFETCH(bool, own);
        QFETCH(QString, seen);
        const QString script = m_dir.filePath(QStringLiteral("scale.sh"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // ${QT_SCALE_FACTOR-unset} prints "unset" only when the variable is absent; an empty value
        // would print as empty.
        file.write(
            "#!/bin/sh\nd=\"$(dirname \"$0\")\"\nprintf '%s' \"${QT_SCALE_FACTOR-unset}\" > "
            "\"$d/scale.tmp\"\n"
            "mv \"$d/scale.tmp\" \"$d/scale\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString result = m_dir.filePath(QStringLiteral("scale"));
        // Both rows use this path, and a file left by the row before would end the wait below at
        // once.
        QFile::remove(result);
        if (own) {
            CmdLineArgUtils::ApplyOwnScaleFactor(2);
            QVERIFY(!CmdLineArgUtils::HasUserScaleFactor());
        } else {
            qputenv("QT_SCALE_FACTOR", "3");
            QVERIFY(CmdLineArgUtils::HasUserScaleFactor());
        }
        QVERIFY(CmdLineArgUtils::RestartClient(1, script) > 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(result), 30000);
        QFile in(result);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(in.readAll()), seen);
        // The next row must not inherit the factor 3.
        qunsetenv("QT_SCALE_FACTOR");
    }

    void dprLine_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("density");
        QTest::newRow("both") << "1.5,1\n" << 1.5 << 1.0;
        QTest::newRow("ratio only") << "2" << 2.0 << 1.0;
        // A number that is not above zero counts as 1, just like a missing or unreadable one:
        // "0,-3" gives 1 and 1.
        QTest::newRow("zero and negative") << "0,-3" << 1.0 << 1.0;
        QTest::newRow("nothing") << "" << 1.0 << 1.0;
        QTest::newRow("garbage") << "abc,def" << 1.0 << 1.0;
    }
    void dprLine()
    {
        QFETCH(QString, output);
        QFETCH(double, ratio);
        QFETCH(double, density);
        // No row expects 0, so a value the parser left unwritten would fail the comparison.
        double r = 0, d = 0;
        CmdLineArgUtils::ParseDprLine(output, r, d);
        QCOMPARE(r, ratio);
        QCOMPARE(d, density);
    }

private:
    QTemporaryDir m_dir;
    QString m_script;
};

QTEST_GUILESS_MAIN(TestProgramEntryRestart)
#include "tst_ProgramEntryRestart.moc"
