// The command line: the login form it makes, the stand-alone type it accepts, when it forces a
// sign-in, the warning for secrets given on it, and a launched stand-alone child whose command
// line and journal hold no secret while its credentials arrive on its standard input; where the
// pixel-ratio probe is found, in the build tree's and the installed layout.

#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include "login/LoginController.h"
#include "login/session/SessionKeyMgr.h"
#include "shell/CmdLineArgUtils.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"

namespace {

// Three different literals, so a search of a command line or a journal shows which of them leaked.
// The password holds a space, so it also has to survive as one argument.
const char kPassword[] = "pa ss-Secr3t!";
const char kSid[] = "sid-5f0c2e9a";
const char kCookie[] = "cookie-77b1d0";

// Runs ParseCommand on a made-up argc/argv. The program name goes first because argv[0] is not
// read as an option, and the caller keeps the filled parser for later steps such as
// SetCmdLineInput.
bool Parse(QStringList args, QCommandLineParser &parser, int *exitCode = nullptr)
{
    args.prepend(QStringLiteral("vantory-client"));
    QList<QByteArray> bytes;
    for (const QString &arg : args) {
        bytes << arg.toLocal8Bit();
    }
    // These pointers lead into the buffers held by bytes, so that list is complete before the
    // first pointer is taken and stays alive until ParseCommand returns.
    QVector<char *> argv;
    for (QByteArray &arg : bytes) {
        argv << arg.data();
    }
    return CmdLineArgUtils::ParseCommand(argv.size(), argv.data(), parser, exitCode);
}

// The kernel gives the arguments with a NUL after each. The result is empty when the process is
// gone, and also when it has ended but was not yet reaped, so callers take empty to mean "no
// longer running".
QByteArray CommandLineOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that cannot be opened reads as empty, so polling a journal the child has yet to create is
// just a failed match.
QByteArray FileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The tests work on process-wide state, the global store and the login controller, which init()
// puts back before each test function and each data row. The home folder and the child's process
// id last for the whole run.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        GlobalStore::InitGlobalStore();
        LoginController::CreateInstance();
    }
    void cleanupTestCase()
    {
        LoginController::FreeInstance();
        // A failed check leaves its test function at once, so a launched child may still be
        // running here. The id stays set after a normal end too, hence the look at the command
        // line before the signal.
        if (m_child > 0 && !CommandLineOf(m_child).isEmpty()) {
            ::kill(pid_t(m_child), SIGKILL);
        }
    }
    // The type -1 stands for "none given": rows that expect -1 later show that parsing left the
    // store alone.
    void init()
    {
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        info->SetStandaloneAppType(BORV_APP(-1));
        info->SetOpenInNewWinMode(false);
        LoginController::GetInstance()->SetForceLogin(false, QString(), QString());
        LoginController::GetInstance()->SetLoginData(LoginFormData());
    }

    void loginForm_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("https");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("nothing") << QStringList() << "" << "" << false << true;
        // A host without --port gets 5000 appended, while the two rows with a port of 0 or an
        // unreadable one (5o01 has a letter o) expect the bare host.
        QTest::newRow("host without port") << QStringList{"--host", "nvr.example"} << "nvr.example:5000" << "" << false
                                           << false;
        QTest::newRow("host and port") << QStringList{"--host", "10.0.0.5", "--port", "5001"} << "10.0.0.5:5001" << ""
                                       << false << false;
        QTest::newRow("port 0") << QStringList{"--host", "10.0.0.5", "--port", "0"} << "10.0.0.5" << "" << false
                                << false;
        QTest::newRow("unreadable port") << QStringList{"--host", "10.0.0.5", "--port", "5o01"} << "10.0.0.5" << ""
                                         << false << false;
        // A port has no meaning without a host, so the form stays the default one; in the next row
        // a user name and https make it non-default although the address is empty.
        QTest::newRow("port without host") << QStringList{"--port", "5001"} << "" << "" << false << true;
        QTest::newRow("account and https") << QStringList{"--username", "operator", "--https"} << "" << "operator"
                                           << true << false;
    }
    void loginForm()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, address);
        QFETCH(QString, user);
        QFETCH(bool, https);
        QFETCH(bool, isDefault);
        QCommandLineParser parser;
        QVERIFY(Parse(args, parser));
        const LoginFormData form = PrepareLoginFormFromCommand(parser);
        QCOMPARE(form.address, address);
        QCOMPARE(form.user, user);
        QCOMPARE(form.https, https);
        QCOMPARE(form.IsDefault(), isDefault);
    }

    void standaloneType_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("storedType");
        QTest::addColumn<bool>("newWindow");
        QTest::newRow("none") << QStringList() << true << -1 << false;
        QTest::newRow("live view alone") << QStringList{"--standalone", "0"} << true << 0 << false;
        // Compared with the row above, the host is what turns the new-window mode on.
        QTest::newRow("help with a host") << QStringList{"--standalone", "43", "--host", "h"} << true << 43 << true;
        QTest::newRow("camera app (not stand-alone)") << QStringList{"--standalone", "2"} << false << -1 << false;
        // A failed number conversion in Qt yields 0, which is the accepted live view type, so this
        // row catches a parser that ignores the failure.
        QTest::newRow("not a number") << QStringList{"--standalone", "help"} << false << -1 << false;
    }
    void standaloneType()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, accepted);
        QFETCH(int, storedType);
        QFETCH(bool, newWindow);
        QCommandLineParser parser;
        // Neither outcome is -1, so the comparison below also proves that ParseCommand wrote the
        // code: 0 when accepted, 1 when rejected.
        int exitCode = -1;
        QCOMPARE(Parse(args, parser, &exitCode), accepted);
        QCOMPARE(exitCode, accepted ? 0 : 1);
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        QCOMPARE(int(info->GetStandaloneAppType()), storedType);
        QCOMPARE(info->IsOpenInNewWinMode(), newWindow);
    }

    void rejectedCommandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{"--no-such-option"};
        QTest::newRow("stray argument") << QStringList{"stray"};
    }
    void rejectedCommandLine()
    {
        // Handed back to the caller, which releases the journal before it ends the process.
        QFETCH(QStringList, args);
        QCommandLineParser parser;
        int exitCode = -1;
        // QCommandLineParser::process() would end the whole test program on an unknown option, so
        // merely reaching the next line shows that control came back.
        QVERIFY(!Parse(args, parser, &exitCode));
        QCOMPARE(exitCode, 1);
    }

    // Two ways lead to a forced sign-in: --auto-login by itself, or form data together with
    // --standalone. Either half of the second pair alone is not enough.
    void forcedSignIn_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("forced");
        QTest::newRow("nothing") << QStringList() << false;
        QTest::newRow("auto-login alone") << QStringList{"--auto-login"} << true;
        QTest::newRow("form without standalone") << QStringList{"--host", "h", "--username", "u"} << false;
        QTest::newRow("form with standalone") << QStringList{"--host", "h", "--standalone", "1"} << true;
        QTest::newRow("standalone without form") << QStringList{"--standalone", "1"} << false;
    }
    void forcedSignIn()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, forced);
        QCommandLineParser parser;
        QVERIFY(Parse(args, parser));
        CmdLineArgUtils::SetCmdLineInput(parser);
        LoginController *login = LoginController::GetInstance();
        QCOMPARE(login->IsForceLogin(), forced);
        // No row passes --sid or --da-cookie, so both stay empty even where the sign-in is forced.
        QVERIFY(login->GetSessionKeyMgr()->GetSession().isEmpty());
        QVERIFY(login->GetSessionKeyMgr()->GetDualAuthCookie().isEmpty());
    }

    void secretsOnTheCommandLineWarn()
    {
        // The capture starts before parsing, so it covers both parsing and SetCmdLineInput.
        JournalCapture journal;
        QCommandLineParser parser;
        QVERIFY(Parse({"--auto-login", "--password", kPassword, "--sid", kSid, "--da-cookie", kCookie}, parser));
        CmdLineArgUtils::SetCmdLineInput(parser);
        LoginController *login = LoginController::GetInstance();
        // The warning does not refuse the values: all three still reach the controller, while the
        // journal names the options without their contents.
        QCOMPARE(login->GetLoginData().password, QString::fromLatin1(kPassword));
        QCOMPARE(login->GetSessionKeyMgr()->GetSession(), QString::fromLatin1(kSid));
        QCOMPARE(login->GetSessionKeyMgr()->GetDualAuthCookie(), QString::fromLatin1(kCookie));
        const QString lines = journal.Lines().join(QLatin1Char('\n'));
        for (const char *option : {"password", "sid", "da-cookie"}) {
            QVERIFY2(lines.contains(QStringLiteral("Option --%1 given on the command line").arg(option)),
                     qPrintable(lines));
        }
        for (const char *secret : {kPassword, kSid, kCookie}) {
            QVERIFY(!lines.contains(QString::fromLatin1(secret)));
        }
    }

    void rejectedLaunch()
    {
        JournalCapture journal;
        // The same type 2 that the parser rejects is refused here as well, with -1 in place of a
        // process id.
        QCOMPARE(CmdLineArgUtils::LaunchStandaloneApp(2, false, QString()), -1);
        QVERIFY(journal.Contains(QStringLiteral("Try to open a non standalone app [2]")));
    }

    void launchedChildHoldsNoSecret()
    {
        // The child is the client itself, in a home of its own, with its journal on.
        const QString journalDir = m_home.filePath(QStringLiteral("Desktop/vntclient_debug"));
        QVERIFY(QDir().mkpath(journalDir));
        // The child inherits this process's environment, so these variables have to be set before
        // the launch.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        // The shared journal configuration of the child's own, keyed in its own folder.
        qputenv("XDG_RUNTIME_DIR", m_home.path().toUtf8());
        CmdLineArgUtils::SetChildProgram(qEnvironmentVariable("VANTORY_BINARY_DIR") +
                                         QStringLiteral("/bin/vantory-client"));
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        // The session id, cookie, user name and password are put in the store and not passed to
        // the launch call, which receives just the type, the offline flag and the launch
        // parameter.
        info->SetConnectionInfo(QStringLiteral("127.0.0.1"), 5001, QString::fromLatin1(kSid), true, QString(),
                                QString());
        info->SetDualAuthCookie(QString::fromLatin1(kCookie));
        info->SetUserName(QStringLiteral("operator"));
        info->SetPassword(QString::fromLatin1(kPassword));

        qint64 pid = 0;
        {
            JournalCapture parentJournal;
            pid = CmdLineArgUtils::LaunchStandaloneApp(43, true, QStringLiteral("page=how_to"));
            QVERIFY(pid > 0);
            // Kept as soon as the id is known, so that cleanupTestCase can end the child if a
            // later check fails.
            m_child = pid;
            const QString lines = parentJournal.Lines().join(QLatin1Char('\n'));
            // Proves that the launch was captured; otherwise the search for secrets would pass on
            // an empty journal.
            QVERIFY(lines.contains(QStringLiteral("strProgramPath:")));
            for (const char *secret : {kPassword, kSid, kCookie}) {
                QVERIFY(!lines.contains(QString::fromLatin1(secret)));
            }
        }
        const QByteArray commandLine = CommandLineOf(pid);
        // The lengths are explicit because a plain C string would stop at the first NUL: 12
        // characters, a NUL, 2 digits and a NUL make 16. The literal is split since \043 would be
        // read as one octal escape.
        QVERIFY(commandLine.contains(QByteArray("--standalone\0" "43\0", 16)));
        QVERIFY(commandLine.contains(QByteArray("--offline\0", 10)));
        QVERIFY(commandLine.contains(QByteArray("--launchParam\0page=how_to\0", 26)));
        QVERIFY(commandLine.contains("--stdin-credentials"));
        const QString journalPath = journalDir + QStringLiteral("/localdisplay.log");
        // The credentials reach the child's login controller through its standard input.
        QTRY_VERIFY_WITH_TIMEOUT(
            FileText(journalPath).contains("Forced sign-in [1], session id given [1], cookie given [1]"), 60000);
        QVERIFY(FileText(journalPath).contains("user [operator], password given [1], https [1]"));
        for (const char *secret : {kPassword, kSid, kCookie}) {
            QVERIFY(!commandLine.contains(secret));
        }
        ::kill(pid_t(pid), SIGTERM);
        // Either the /proc entry has vanished or its command line is empty, as for an ended
        // process not yet reaped.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1/cmdline").arg(pid)) ||
                                     CommandLineOf(pid).isEmpty(),
                                 30000);
        // Read again after the child's end, so the search covers what it wrote while shutting
        // down; the [Stop] line shows that it got that far after SIGTERM.
        const QByteArray journal = FileText(journalPath);
        QVERIFY(journal.contains("[Stop]"));
        for (const char *secret : {kPassword, kSid, kCookie}) {
            QVERIFY(!journal.contains(secret));
        }
        CmdLineArgUtils::SetChildProgram(QString());
    }

    // Files present below a root (the client in bin/ or in a portable folder) and the probe found.
    void dpiProbePath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("probe");
        // Both places hold a probe here, and the one beside the client wins.
        QTest::newRow("build tree") << "bin/vantory-client"
                                    << QStringList{"bin/dpitest", "lib/vantory/dpitest"} << "bin/dpitest";
        QTest::newRow("installed") << "usr/bin/vantory-client" << QStringList{"usr/lib/vantory/dpitest"}
                                   << "usr/lib/vantory/dpitest";
        QTest::newRow("portable folder")
            << "client/vantory-client" << QStringList{"client/dpitest"} << "client/dpitest";
        // A probe directly in usr/lib is not found, and the answer falls back to the path beside
        // the client though no file is there.
        QTest::newRow("no probe") << "usr/bin/vantory-client" << QStringList{"usr/lib/dpitest"}
                                  << "usr/bin/dpitest";
    }
    void dpiProbePath()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, files);
        QFETCH(QString, probe);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        files << program;
        for (const QString &file : qAsConst(files)) {
            QVERIFY(QDir().mkpath(QFileInfo(root.filePath(file)).absolutePath()));
            QFile touch(root.filePath(file));
            // Opening for writing creates an empty file, so the lookup is decided by the file's
            // presence and not its contents.
            QVERIFY(touch.open(QIODevice::WriteOnly));
        }
        // The paths are compared as text, so a result still holding a "bin/.." step would fail.
        QCOMPARE(CmdLineArgUtils::DpiProbePath(root.filePath(program)), root.filePath(probe));
    }

private:
    QTemporaryDir m_home;
    // Zero until a child has been launched.
    qint64 m_child = 0;
};

QTEST_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
