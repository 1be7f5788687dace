#pragma once
// Writes a crash report when the process dies of a fatal signal (segmentation fault, abort,
// bus error, floating-point exception, illegal instruction): the signal, the faulting
// address, the program's version line and a backtrace, appended to the report file. The
// handler then re-raises the signal with its default action, so the exit status and any core
// dump stay as they would be without it.
#include <QString>

class CrashHandler
{
public:
    // Installs the handlers (on an alternate signal stack, so a stack overflow is reported
    // too). Safe to call more than once.
    static void Init();
    // The report file. Must be set before a crash; the path is copied into static storage.
    static bool SetLogFileName(const QString &path);
    static QString LogFileName();
    // One line written at the top of every report (program and version).
    static void SetHeader(const QString &header);
};
