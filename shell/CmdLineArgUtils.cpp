/*
 * Turns the command line into application state, and turns the state of the running client back
 * into arguments and a standard-input block for another process. ParseCommand fills the global
 * info and the stored stdin credentials; SetCmdLineInput combines those with the parser for the
 * login controller, so it must run later. MakeProcessArgList and MakeProcessCredentials are the
 * writing side of the same contract and serve LaunchStandaloneApp and RestartClient. The
 * scale-factor functions share one flag that tells this process's own QT_SCALE_FACTOR from a
 * user's, and ChildEnvironment uses it to decide what a child inherits.
 */
#include "shell/CmdLineArgUtils.h"

#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cstdio>

#include "core/DpiInfo.h"
#include "core/JournalSender.h"
#include "desktop/AppUtils.h"
#include "login/LoginController.h"
#include "platform/ProcessEnvironment.h"
#include "platform/ScreenDensity.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"

namespace CmdLineArgUtilsLocal {

const char *const kStdinCredentials = "stdin-credentials";

// Carries what ParseCommand read from standard input to SetCmdLineInput. The flag read turns true
// only when all three lines arrived; the values then replace the matching options, empty ones
// included.
struct Credentials
{
    bool read = false;
    QString password;
    QString sid;
    QString cookie;
};

QString &ChildProgram()
{
    static QString program;
    return program;
}

// Standard input can be consumed only once, so the result is kept here for the life of the
// process.
Credentials &StdinCredentials()
{
    static Credentials credentials;
    return credentials;
}

// The port has a default, so its value is "5000" even when the option is missing: "--host nas"
// alone gives the address nas:5000. MakeProcessArgList and LaunchStandaloneApp spell these names
// out again, so a renamed option has to change there too.
QList<QCommandLineOption> Options()
{
    return {
        QCommandLineOption(QStringLiteral("usb-debug"), QStringLiteral("Set debug log path in USB")),
        QCommandLineOption(QStringLiteral("detect-dpi"),
                           QStringLiteral("Detect DPI of screen and terminate")),
        QCommandLineOption(QStringLiteral("auto-login"), QStringLiteral("Auto Login")),
        QCommandLineOption(QStringLiteral("https"), QStringLiteral("Login with Https")),
        QCommandLineOption(QStringLiteral("host"), QStringLiteral("Specify host address"),
                           QStringLiteral("host")),
        QCommandLineOption(QStringLiteral("port"), QStringLiteral("Specify host port"),
                           QStringLiteral("port"), QStringLiteral("5000")),
        QCommandLineOption(QStringLiteral("username"), QStringLiteral("Specify username"),
                           QStringLiteral("username")),
        QCommandLineOption(QStringLiteral("password"), QStringLiteral("Specify password"),
                           QStringLiteral("password")),
        QCommandLineOption(QStringLiteral("ssl-cert"), QStringLiteral("Specify ssl certificate"),
                           QStringLiteral("ssl-cert")),
        QCommandLineOption(QStringLiteral("offline"),
                           QStringLiteral("Launch standalone application in offline mode")),
        QCommandLineOption(QStringLiteral("standalone"),
                           QStringLiteral("Specify type of standalone application"),
                           QStringLiteral("standalone")),
        QCommandLineOption(QStringLiteral("launchParam"), QStringLiteral("Specify shortcut launch parameter"),
                           QStringLiteral("launchParam")),
        QCommandLineOption(QStringLiteral("sid"), QStringLiteral("Specify Sid"), QStringLiteral("sid")),
        QCommandLineOption(QStringLiteral("da-cookie"), QStringLiteral("Specify Dual Auth Cookie"),
                           QStringLiteral("da-cookie")),
        QCommandLineOption(QString::fromLatin1(kStdinCredentials),
                           QStringLiteral("Read password, Sid and Dual Auth Cookie from standard input")),
    };
}

// Reads until end of file, an error or more than 65536 bytes. The limit is tested after each
// append, so the result can reach 65536 + 4096 = 69632 bytes. The call blocks while the writer
// keeps its end open.
QByteArray ReadAllStdin()
{
    QByteArray data;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (n <= 0) {
            break;
        }
        data.append(buffer, int(n));
        if (data.size() > 65536) {
            break;
        }
    }
    return data;
}

// A line on stderr that names the program.
void PrintError(const QString &program, const QString &text)
{
    const QByteArray line = (program + QStringLiteral(": ") + text + QLatin1Char('\n')).toLocal8Bit();
    fwrite(line.constData(), 1, size_t(line.size()), stderr);
    fflush(stderr);
}

// Secrets on a command line can be read by every local user: they still work, with a warning.
void WarnAboutSecretOptions(const QCommandLineParser &parser)
{
    // Only the option's name goes into the log, not its value.
    for (const char *name : {"password", "sid", "da-cookie"}) {
        if (parser.isSet(QString::fromLatin1(name))) {
            VTRY_LOG(
                LOG_CATEG_CLIENT, LOG_LEVEL_WARNING,
                "Option --%s given on the command line, where other local users can read it; hand it over on "
                "standard input instead",
                name);
        }
    }
}

}  // namespace CmdLineArgUtilsLocal

bool CmdLineArgUtils::ParseCommand(int argc, char **argv, QCommandLineParser &parser, int *exitCode)
{
    if (exitCode) {
        *exitCode = 0;
    }
    QStringList arguments;
    // Decoded from argv by hand because no application object exists yet; the detect-dpi branch
    // below creates one of its own.
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const QString program =
        arguments.isEmpty() ? QStringLiteral("vantory-client") : QFileInfo(arguments.first()).fileName();
    parser.addOptions(CmdLineArgUtilsLocal::Options());
    // parse reports a bad option through its return value, where QCommandLineParser::process would
    // end the process itself. The caller thus gets the exit code and ends in its own way.
    if (!parser.parse(arguments)) {
        CmdLineArgUtilsLocal::PrintError(program, parser.errorText());
        if (exitCode) {
            *exitCode = 1;
        }
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        CmdLineArgUtilsLocal::PrintError(
            program, QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
        if (exitCode) {
            *exitCode = 1;
        }
        return false;
    }
    CmdLineArgUtilsLocal::WarnAboutSecretOptions(parser);

    bool result = true;
    // -1 stands for "no stand-alone type" and skips the type check below. A value that is not a
    // decimal number, such as "abc", becomes -2, so it goes to that check instead of passing for a
    // missing option.
    int appType = -1;
    if (parser.isSet(QStringLiteral("standalone"))) {
        bool ok = false;
        appType = parser.value(QStringLiteral("standalone")).toInt(&ok, 10);
        if (!ok) {
            appType = -2;
        }
    }
    if (appType != -1 && !AppUtils::IsAllowStandaloneType(static_cast<BORV_APP>(appType))) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_ERROR, "Try to open a non standalone app [%d]", appType);
        CmdLineArgUtilsLocal::PrintError(
            program, QStringLiteral("Type %1 of option 'standalone' cannot run stand-alone.")
                         .arg(parser.value(QStringLiteral("standalone"))));
        // Back to -1 so that the new-window step below is skipped. The global info has not been
        // given the rejected type.
        appType = -1;
        result = false;
        if (exitCode) {
            *exitCode = 1;
        }
    } else {
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        info->SetStandaloneAppType(BORV_APP(appType));
        if (parser.isSet(QStringLiteral("launchParam"))) {
            info->SetStandaloneAppLaunchParam(parser.value(QStringLiteral("launchParam")));
        }
    }
    // A port on its own does not count as login data here, since PrepareLoginFormFromCommand drops
    // it when there is no host.
    if (appType != -1 && !PrepareLoginFormFromCommand(parser).IsDefault()) {
        GlobalStore::GetGlobalInfo()->SetOpenInNewWinMode(true);
    }
    // A rejected type leaves here, before standard input is read or the screen is probed.
    if (!result) {
        return false;
    }

    // With fewer than three lines of input, read stays false and SetCmdLineInput goes on using the
    // password, sid and da-cookie options.
    if (parser.isSet(QString::fromLatin1(CmdLineArgUtilsLocal::kStdinCredentials))) {
        CmdLineArgUtilsLocal::Credentials &credentials = CmdLineArgUtilsLocal::StdinCredentials();
        credentials.read = ReadCredentials(CmdLineArgUtilsLocal::ReadAllStdin(), credentials.password,
                                           credentials.sid, credentials.cookie);
    }

    if (parser.isSet(QStringLiteral("detect-dpi"))) {
        double ratio = 1.0;
        double density = 1.0;
        {
            // QApplication takes argc by reference and may remove arguments it recognises, so it
            // gets a copy. The inner block destroys the probe application before the result is
            // printed.
            int appArgc = argc;
            QApplication probe(appArgc, argv);
            // The zero timer fires once exec runs the event loop, and quit then makes exec return.
            // If there is no DpiInfo instance, both values stay 1 and the printed line is "1,1".
            QTimer::singleShot(0, &probe, [&ratio, &density]() {
                DpiInfo::CreateInstance();
                if (DpiInfo *dpi = DpiInfo::GetInstance()) {
                    ratio = dpi->GetScreenDpr();
                    density = dpi->GetPixelDensity();
                }
                DpiInfo::FreeInstance();
                QCoreApplication::quit();
            });
            probe.exec();
        }
        const QByteArray line = FormatDprLine(ratio, density).toLatin1() + '\n';
        fwrite(line.constData(), 1, size_t(line.size()), stdout);
        fflush(stdout);
        return false;
    }
    return result;
}

// toInt gives 0 for a port that is not a number, and 0 means that no port is appended: host nas
// with port 5001 gives nas:5001, with port 0 or "abc" just nas.
LoginFormData PrepareLoginFormFromCommand(const QCommandLineParser &parser)
{
    LoginFormData form;
    const QString host = parser.value(QStringLiteral("host"));
    const int port = parser.value(QStringLiteral("port")).toInt(nullptr, 10);
    form.address = !host.isEmpty() && port != 0 ? QStringLiteral("%1:%2").arg(host).arg(port) : host;
    form.user = parser.value(QStringLiteral("username"));
    form.password = parser.value(QStringLiteral("password"));
    form.https = parser.isSet(QStringLiteral("https"));
    return form;
}

// QString::number writes a point as the decimal mark in every locale, so the comma occurs only as
// the separator ParseDprLine splits at: 1.25 and 2 give "1.25,2".
QString CmdLineArgUtils::FormatDprLine(double ratio, double density)
{
    // Default stream formatting: six significant digits, no trailing zeros.
    return QString::number(ratio, 'g', 6) + QLatin1Char(',') + QString::number(density, 'g', 6);
}

void CmdLineArgUtils::ParseDprLine(const QString &text, double &ratio, double &density)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(','), Qt::KeepEmptyParts);
    ratio = parts.size() > 0 ? parts.at(0).trimmed().toDouble() : 0.0;
    density = parts.size() > 1 ? parts.at(1).trimmed().toDouble() : 0.0;
    // Written as a negated comparison so that NaN also falls back to 1; a test for <= 0.0 would
    // let it through.
    if (!(ratio > 0.0)) {
        ratio = 1.0;
    }
    if (!(density > 0.0)) {
        density = 1.0;
    }
}

// For /opt/app/bin/client the installed candidate is /opt/app/lib/vantory/dpitest, once cleanPath
// has folded the "..". The probe beside the program wins when both exist.
QString CmdLineArgUtils::DpiProbePath(const QString &programPath)
{
    const QDir folder = QFileInfo(programPath).absoluteDir();
    const QString beside = folder.filePath(QStringLiteral("dpitest"));
    const QString installed = QDir::cleanPath(folder.filePath(QStringLiteral("../lib/vantory/dpitest")));
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed)) {
        return installed;
    }
    return beside;
}

void CmdLineArgUtils::GetPlatformDpr(double &ratio, double &density, const QString &path)
{
    ratio = 1.0;
    density = 1.0;
    // Read from the display itself where the platform allows: a probe process costs every
    // start some 40 ms.
    if (ScreenDensity::Measure(ratio, density)) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG2, "dpi measured = [%s]",
                 FormatDprLine(ratio, density).toUtf8().constData());
        return;
    }
    auto *probe = new QProcess();
    probe->start(DpiProbePath(path), QStringList(), QIODevice::ReadOnly);
    // A failed start is only logged. The steps below then see empty output, which ParseDprLine
    // turns into 1 and 1, so the start-up continues with the defaults.
    if (!probe->waitForStarted(30000)) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "DPI probe not started: %s",
                 probe->errorString().toUtf8().constData());
    }
    probe->waitForFinished(30000);
    const QString output = QString::fromLocal8Bit(probe->readAllStandardOutput());
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG2, "dpi test result = [%s]", output.toUtf8().constData());
    ParseDprLine(output, ratio, density);
    // Still running here means that the probe outlasted the 30 s wait; what it had printed by then
    // has already been parsed. It is killed and given up to 1 s to end, because a QProcess should
    // not be destroyed while its process runs.
    if (probe->state() != QProcess::NotRunning) {
        probe->kill();
        probe->waitForFinished(1000);
    }
    probe->deleteLater();
}

namespace CmdLineArgUtilsLocal {
// Set by ApplyOwnScaleFactor: the QT_SCALE_FACTOR of the environment is this process's own.
bool g_ownScaleFactor = false;
}  // namespace CmdLineArgUtilsLocal

// Qt reads QT_SCALE_FACTOR while the application object is being created, so a later call would
// not change the scaling. With a measured 2 and 1 and a displayZoom of 1.5, GetScaleFactor
// receives 2 and 1.5.
void CmdLineArgUtils::SetPlatformScaleFactor(double displayZoom, const QString &programPath)
{
    // A scale factor the user set in the environment wins over the one measured here.
    if (HasUserScaleFactor())
        return;
    double ratio = 1.0;
    double density = 1.0;
    GetPlatformDpr(ratio, density, programPath);
    if (displayZoom != 0.0)
        density = displayZoom;
    ApplyOwnScaleFactor(DpiInfo::GetScaleFactor(ratio, density));
}

// The flag is tested first because ApplyOwnScaleFactor writes the same variable; once that has
// run, the value says nothing about the user's wish and the answer is false.
bool CmdLineArgUtils::HasUserScaleFactor()
{
    return !CmdLineArgUtilsLocal::g_ownScaleFactor && DpiInfo::EnvironmentScaleFactor() > 0.0;
}

// The variable and the flag belong together. With the variable alone, HasUserScaleFactor would
// report the measured factor as the user's and ChildEnvironment would pass it on.
void CmdLineArgUtils::ApplyOwnScaleFactor(int factor)
{
    ProcessEnvironment::Set("QT_SCALE_FACTOR", QByteArray::number(factor));
    CmdLineArgUtilsLocal::g_ownScaleFactor = true;
}

QProcessEnvironment CmdLineArgUtils::ChildEnvironment()
{
    // This is a copy, so the removal below leaves this process's own environment as it is.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (CmdLineArgUtilsLocal::g_ownScaleFactor) {
        // Else the child would take this process's zoom for the user's and keep it.
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    }
    return env;
}

void CmdLineArgUtils::SetCmdLineInput(const QCommandLineParser &parser)
{
    const CmdLineArgUtilsLocal::Credentials &credentials = CmdLineArgUtilsLocal::StdinCredentials();
    LoginFormData form = PrepareLoginFormFromCommand(parser);
    QString sid = parser.value(QStringLiteral("sid"));
    QString cookie = parser.value(QStringLiteral("da-cookie"));
    // Replaced before forced is worked out, so that IsDefault judges the form that would really be
    // used.
    if (credentials.read) {
        form.password = credentials.password;
        sid = credentials.sid;
        cookie = credentials.cookie;
    }
    // "--standalone 3 --host nas" forces a sign-in, while "--auto-login" does so whatever the form
    // holds. In other cases the login controller is left untouched.
    const bool forced = (!form.IsDefault() && parser.isSet(QStringLiteral("standalone"))) ||
                        parser.isSet(QStringLiteral("auto-login"));
    LoginController *login = LoginController::GetInstance();
    if (!forced || !login) {
        return;
    }
    login->SetLoginData(form);
    login->SetForceLogin(true, sid, cookie);
}

int CmdLineArgUtils::LaunchStandaloneApp(int appType, bool offline, const QString &launchParam)
{
    if (!AppUtils::IsAllowStandaloneType(static_cast<BORV_APP>(appType))) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Try to open a non standalone app [%d]", appType);
        return -1;
    }
    const QString program = CmdLineArgUtilsLocal::ChildProgram().isEmpty() ? QCoreApplication::applicationFilePath()
                                                                          : CmdLineArgUtilsLocal::ChildProgram();
    QStringList args;
    MakeProcessArgList(args);
    args << QStringLiteral("--standalone") << QString::number(appType);
    if (offline) {
        args << QStringLiteral("--offline");
    }
    if (!launchParam.isEmpty()) {
        args << QStringLiteral("--launchParam") << launchParam;
    }
    // The arguments hold no secret: those go through the child's standard input.
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_DEBUG, "strProgramPath:%s, [%s]", program.toUtf8().constData(),
             args.join(QLatin1Char(' ')).toUtf8().constData());
    // Destroying a QProcess ends its process, so the object lives on the heap beyond this call and
    // deletes itself when the child finishes. The child's standard output is discarded, while its
    // error output appears on this process's stderr.
    auto *child = new QProcess();
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->setStandardOutputFile(QProcess::nullDevice());
    child->setProcessEnvironment(ChildEnvironment());
    child->start(program, args, QIODevice::ReadWrite);
    if (!child->waitForStarted(kLaunchWaitMs)) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_ERROR, "Failed to start the stand-alone app [%d]: %s", appType,
                 child->errorString().toUtf8().constData());
        delete child;
        return -1;
    }
    // The child reads its standard input to end of file inside ParseCommand and would wait there
    // if the channel stayed open. closeWriteChannel first lets the data still buffered by write go
    // out.
    child->write(MakeProcessCredentials());
    child->closeWriteChannel();
    QObject::connect(child, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), child,
                     &QObject::deleteLater);
    return int(child->processId());
}

void CmdLineArgUtils::MakeProcessArgList(QStringList &args)
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    const BorvConnectionInfo connection = info->GetConnectionInfo();
    const SslCertificatePack certificate = info->GetCertificate();
    QString host = connection.connection.host;
    QString port = QString::number(connection.connection.port);
    // The id takes the host's place, and port 0 makes the child's PrepareLoginFormFromCommand use
    // it without a port.
    if (!connection.connection.farlinkId.isEmpty()) {
        host = connection.connection.farlinkId;
        port = QStringLiteral("0");
    }
    // An invalid certificate still yields an empty value after "--ssl-cert"; without one, the
    // parser would take the next option for the certificate.
    args << QStringLiteral("--host") << host << QStringLiteral("--port") << port
         << QStringLiteral("--username") << info->GetUserName() << QStringLiteral("--ssl-cert")
         << (certificate.IsValid() ? BorvGlobalInfo::ConvertCertToBase64Str(certificate.Certificate())
                                   : QString());
    if (connection.connection.https) {
        args << QStringLiteral("--https");
    }
    args << QStringLiteral("--") + QString::fromLatin1(CmdLineArgUtilsLocal::kStdinCredentials);
}

// Base64 keeps a line break inside a value from upsetting the framing. Password "a" with an empty
// session id and cookie gives "YQ==" and two empty lines, which ReadCredentials turns back into
// "a" and two empty strings.
QByteArray CmdLineArgUtils::MakeProcessCredentials()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    const CrvSessionInfo session = info->GetConnectionInfo().session;
    return info->GetPassword().toUtf8().toBase64() + '\n' + session.sid.toUtf8().toBase64() + '\n' +
           session.dualAuthCookie.toUtf8().toBase64() + '\n';
}

// A block from MakeProcessCredentials splits into four parts, the last one empty because of the
// closing line break; parts after the third are ignored. With fewer than three parts the outputs
// stay untouched.
bool CmdLineArgUtils::ReadCredentials(const QByteArray &data, QString &password, QString &sid,
                                      QString &cookie)
{
    const QList<QByteArray> lines = data.split('\n');
    if (lines.size() < 3) {
        return false;
    }
    password = QString::fromUtf8(QByteArray::fromBase64(lines.at(0).trimmed()));
    sid = QString::fromUtf8(QByteArray::fromBase64(lines.at(1).trimmed()));
    cookie = QString::fromUtf8(QByteArray::fromBase64(lines.at(2).trimmed()));
    return true;
}

void CmdLineArgUtils::SetChildProgram(const QString &path)
{
    CmdLineArgUtilsLocal::ChildProgram() = path;
}

// Resolves the kernel's link to the running file, so it needs no application object, unlike
// QCoreApplication::applicationFilePath.
QString CmdLineArgUtils::ProgramPath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

qint64 CmdLineArgUtils::RestartClient(int exitCode, const QString &program)
{
    if (exitCode != 1 && exitCode != 2) {
        return 0;
    }
    QStringList args;
    // This object may go out of scope on return, since startDetached makes the new process
    // independent of it; LaunchStandaloneApp has to keep its own alive.
    QProcess child;
    int fds[2] = {-1, -1};
    if (exitCode == 2) {
        MakeProcessArgList(args);
        args << QStringLiteral("--auto-login");
        // The secrets wait in a pipe that becomes the child's standard input; the pipe holds
        // them after this process has gone.
        const QByteArray secrets = MakeProcessCredentials();
        // The child does not exist yet, so the secrets have to fit into the pipe's buffer. The
        // write end is closed before the start: a copy inherited by the child would keep its
        // ReadAllStdin from reaching end of file.
        if (::pipe(fds) == 0) {
            const ssize_t written = ::write(fds[1], secrets.constData(), size_t(secrets.size()));
            Q_UNUSED(written);
            ::close(fds[1]);
            fds[1] = -1;
            // The path names the read end by its number, so that descriptor stays open until
            // startDetached has returned and is closed only then.
            child.setStandardInputFile(QStringLiteral("/proc/self/fd/%1").arg(fds[0]));
        }
    }
    child.setProgram(program);
    child.setArguments(args);
    child.setProcessEnvironment(ChildEnvironment());
    qint64 pid = 0;
    if (!child.startDetached(&pid)) {
        pid = 0;
    }
    if (fds[0] >= 0) {
        ::close(fds[0]);
    }
    return pid;
}
