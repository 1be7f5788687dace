#pragma once
// The client's command line: options, the probe of the screen's pixel ratio, and the
// arguments with which a second client process signs in as the current one. Secrets (the
// password, session id and dual-auth cookie) never travel on a command line, which every
// local user can read: they go through the child's standard input.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "login/ui/LoginFormData.h"

class QCommandLineParser;

class CmdLineArgUtils
{
public:
    // Declares the options and processes the arguments. False when the process must end at
    // once: "detect-dpi" (exitCode 0), a rejected command line or a type of "standalone" that
    // may not run stand-alone (exitCode 1 and a line on stderr naming the program).
    // Credentials given with "--stdin-credentials" are read from the standard input here.
    static bool ParseCommand(int argc, char **argv, QCommandLineParser &parser, int *exitCode = nullptr);
    // The screen's device-pixel ratio and pixel density, both 1 when nothing better is known:
    // read from the display in this process (ScreenDensity), else from the probe program
    // "dpitest" beside the given program path.
    static void GetPlatformDpr(double &ratio, double &density, const QString &path);
    // The pixel-ratio probe ("dpitest") of the program at programPath: beside the program in the
    // build tree and a portable folder, in the installed layout's private folder
    // ("../lib/vantory/" from the program's folder). The path beside the program when neither
    // file exists.
    static QString DpiProbePath(const QString &programPath);
    // Before the application object: sets "QT_SCALE_FACTOR" from the measured ratio and density
    // (the density replaced by a display zoom that is not 0), unless the user set one.
    static void SetPlatformScaleFactor(double displayZoom, const QString &programPath);
    // Whether the environment already names a scale factor (QT_SCALE_FACTOR, a positive
    // number): the user's choice, which the start-up keeps.
    static bool HasUserScaleFactor();
    // Sets QT_SCALE_FACTOR for this process from the measured ratio and the user's zoom; a
    // client started again (RestartClient) measures anew instead of inheriting it.
    static void ApplyOwnScaleFactor(int factor);
    // The environment of a child process: this one's, less the scale factor this process set
    // for itself (a user's own QT_SCALE_FACTOR is kept).
    static QProcessEnvironment ChildEnvironment();
    // After the application object's singletons exist: hands the login form (and a session
    // id and dual-auth cookie) to the login controller when the command line forces a sign-in:
    // "auto-login", or a login form together with "standalone". Credentials read from the
    // standard input take the place of those options.
    static void SetCmdLineInput(const QCommandLineParser &parser);
    // Starts a second client process that runs one app stand-alone, signed in as this one
    // (credentials on its standard input). Its process id, or -1 when the type may not run
    // stand-alone or the process did not start.
    static int LaunchStandaloneApp(int appType, bool offline, const QString &launchParam);
    // Non-secret arguments of a child process that signs in as the current one; ends with
    // "--stdin-credentials" when secrets are to be handed over.
    static void MakeProcessArgList(QStringList &args);
    // The secrets of the current sign-in in the framing the child reads from its standard
    // input: password, session id, dual-auth cookie, one base64 line each.
    static QByteArray MakeProcessCredentials();
    // Reads the framing of MakeProcessCredentials from a device (the standard input).
    static bool ReadCredentials(const QByteArray &data, QString &password, QString &sid, QString &cookie);
    // Starts the program again, detached: with no arguments for code 1, signed in again for
    // code 2 (arguments followed by "--auto-login", secrets on the child's standard input).
    // Other codes start nothing. Returns the child's pid, 0 when nothing was started.
    static qint64 RestartClient(int exitCode, const QString &program);
    // The path of the running program file.
    static QString ProgramPath();
    // The program LaunchStandaloneApp starts: this program's file unless set otherwise (an
    // empty path goes back to it).
    static void SetChildProgram(const QString &path);
    // The line "detect-dpi" prints: ratio, ",", density.
    static QString FormatDprLine(double ratio, double density);
    // Parses the probe's output; values missing, unreadable or not above 0 become 1.
    static void ParseDprLine(const QString &text, double &ratio, double &density);
    // How long LaunchStandaloneApp waits for the child to start.
    static const int kLaunchWaitMs = 30000;
};

// The login form of the command line: "host" (with ":" and "port" when both are usable),
// "username", "password" and "https".
LoginFormData PrepareLoginFormFromCommand(const QCommandLineParser &parser);
