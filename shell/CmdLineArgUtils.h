#pragma once
// The client's command line: options, the probe of the screen's pixel ratio, and the
// arguments with which a second client process signs in as the current one. Secrets (the
// password, session id and dual-auth cookie) never travel on a command line, which every
// local user can read: they go through the child's standard input.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QCommandLineParser;

class CmdLineArgUtils
{
public:
    // Declares the options and processes the arguments; a rejected command line ends the
    // process with code 1. False when the process must end at once ("detect-dpi").
    static bool ParseCommand(int argc, char **argv, QCommandLineParser &parser);
    static void GetPlatformDpr(double &ratio, double &density, const QString &path);
    // After the application object's singletons exist: applies the sign-in options.
    static void SetCmdLineInput(const QCommandLineParser &parser);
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
    // The line "detect-dpi" prints: ratio, ",", density.
    static QString FormatDprLine(double ratio, double density);
    // Parses the probe's output; values missing, unreadable or not above 0 become 1.
    static void ParseDprLine(const QString &text, double &ratio, double &density);
};
