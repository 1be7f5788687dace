/*
 * Keeps what a crash report needs in fixed static buffers, so that the signal handler need neither
 * allocate nor touch Qt. The setters fill the path and header buffers beforehand; Init points the
 * fatal signals at one handler, which reads those buffers, writes the report with plain write()
 * calls and then lets the signal end the process. With no path set, no report is written, but the
 * process still ends by the signal.
 */
#include "platform/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace CrashHandlerImpl {
constexpr int kPathCapacity = 4096;
constexpr int kHeaderCapacity = 512;
char g_path[kPathCapacity] = {0};
char g_header[kHeaderCapacity] = {0};
std::atomic<bool> g_installed{false};
std::atomic<int> g_inHandler{0};
const int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Async-signal-safe helpers: no allocation, no stdio.
void WriteText(int fd, const char *text)
{
    size_t length = strlen(text);
    while (length > 0) {
        ssize_t written = write(fd, text, length);
        // A failed write ends the text quietly; a short one goes on from the first unwritten byte.
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

// Digits come out lowest first and are copied in reverse: 26 in base 16 is stored as 'a', '1' and
// written as "0x1a". The do-while makes zero print as "0".
void WriteNumber(int fd, unsigned long long value, int base)
{
    char digits[32];
    int n = 0;
    do {
        const int d = static_cast<int>(value % static_cast<unsigned>(base));
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        value /= static_cast<unsigned>(base);
    } while (value && n < 31);
    // Room for "0x", up to 31 digits and the terminator.
    char out[34];
    int o = 0;
    if (base == 16) {
        out[o++] = '0';
        out[o++] = 'x';
    }
    while (n > 0)
        out[o++] = digits[--n];
    out[o] = '\0';
    WriteText(fd, out);
}

// The name of a handled signal. strsignal() is no choice here: it translates through gettext,
// which takes locks and may allocate, so a signal that lands while another thread holds them
// would hang the handler instead of ending the process.
const char *SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "Segmentation fault";
    case SIGABRT:
        return "Aborted";
    case SIGBUS:
        return "Bus error";
    case SIGFPE:
        return "Floating point exception";
    case SIGILL:
        return "Illegal instruction";
    default:
        return "?";
    }
}

void OnFatalSignal(int signal, siginfo_t *info, void *)
{
    // The count never goes down, so only the first signal to arrive writes a report; a later one
    // goes straight to the default action below.
    if (g_inHandler.fetch_add(1) == 0 && g_path[0] != '\0') {
        const int fd = open(g_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) {
            WriteText(fd, "==== crash report ====\n");
            if (g_header[0] != '\0') {
                WriteText(fd, g_header);
                WriteText(fd, "\n");
            }
            WriteText(fd, "signal ");
            WriteNumber(fd, static_cast<unsigned long long>(signal), 10);
            WriteText(fd, " (");
            WriteText(fd, SignalName(signal));
            WriteText(fd, "), address ");
            WriteNumber(fd, reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 16);
            WriteText(fd, ", pid ");
            WriteNumber(fd, static_cast<unsigned long long>(getpid()), 10);
            WriteText(fd, "\nbacktrace:\n");
            void *frames[64];
            const int count = backtrace(frames, 64);
            // Writes to the descriptor directly, where backtrace_symbols() would call malloc.
            backtrace_symbols_fd(frames, count, fd);
            WriteText(fd, "\n");
            close(fd);
        }
    }
    // Default action: terminate with the same signal.
    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // The signal is blocked while its handler runs, so this one stays pending and ends the process
    // once the handler returns.
    raise(signal);
}
}  // namespace CrashHandlerImpl

void CrashHandler::Init()
{
    using namespace CrashHandlerImpl;
    if (g_installed.exchange(true))
        return;
    // backtrace() loads libgcc lazily; do it now, not inside the handler.
    void *warmUp[1];
    backtrace(warmUp, 1);

    // Static, since the handler runs on it after Init has returned.
    static char alternateStack[64 * 1024];
    stack_t stack;
    memset(&stack, 0, sizeof(stack));
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    sigaltstack(&stack, nullptr);

    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

bool CrashHandler::SetLogFileName(const QString &path)
{
    const QByteArray bytes = path.toUtf8();
    // One byte is kept for the terminator: 4095 bytes of UTF-8 fit, 4096 are refused and the
    // earlier path stays.
    if (bytes.size() >= CrashHandlerImpl::kPathCapacity)
        return false;
    memcpy(CrashHandlerImpl::g_path, bytes.constData(), static_cast<size_t>(bytes.size()) + 1);
    return true;
}

QString CrashHandler::LogFileName()
{
    return QString::fromUtf8(CrashHandlerImpl::g_path);
}

void CrashHandler::SetHeader(const QString &header)
{
    // Unlike the path, an overlong header is cut, to 511 bytes, rather than refused.
    const QByteArray bytes = header.toUtf8().left(CrashHandlerImpl::kHeaderCapacity - 1);
    memcpy(CrashHandlerImpl::g_header, bytes.constData(), static_cast<size_t>(bytes.size()) + 1);
}
