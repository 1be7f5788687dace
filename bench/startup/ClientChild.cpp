// The client's side of the start-up benchmark (bench_StartUp starts it): the application object
// and its services up to the sign-in window's first frame, when it writes "ready" on its
// standard output and ends (with the monotonic clock's reading, in nanoseconds, from when its
// first static constructor ran, as the bare window's line has it); before it, the screen's
// scale factor is measured as the client's entry does. Built as the client program is, holding
// every layer itself and linked with nothing the client is not (no benchmark library), so that
// its start is the client's.
#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <ctime>

#include "core/JournalSender.h"
#include "core/VideoRoad.h"
#include "login/LoginController.h"
#include "platform/ProcessEnvironment.h"
#include "shell/CmdLineArgUtils.h"
#include "shell/Display.h"
#include "shell/FirstPaintWatcher.h"

namespace {

long long g_firstConstructorNs = 0;

// As in the client's entry: the heap's settings and fontconfig's reading started before main.
__attribute__((constructor(101))) void StartWithProcess()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    g_firstConstructorNs = now.tv_sec * 1000000000LL + now.tv_nsec;
    Display::PrepareProcess();
}

}  // namespace

int main()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        ProcessEnvironment::Set("QT_QPA_PLATFORM", "offscreen");
    // How video will be drawn, decided as the client's entry does (on a platform with OpenGL,
    // by the probe program or the answer an earlier start kept).
    VideoRoad::StartEarly();
    JournalSender::CreateInstance(QStringLiteral("bench-startup"));
    Display::StartWarmUps();
    CmdLineArgUtils::SetPlatformScaleFactor(0.0, CmdLineArgUtils::ProgramPath());
    VideoRoad::DecideBeforeApplication();
    char name[] = "./displayd";
    char option[] = "-nomouse";
    char *clientArgv[] = {name, option, nullptr};
    int clientArgc = 2;
    int status = 0;
    {
        Display app(clientArgc, clientArgv);
        // Init ends with the sign-in window shown; its first frame follows in the event loop.
        app.Init();
        LoginController *login = LoginController::GetInstance();
        QWidget *window = login ? login->GetLoginUiWidget() : nullptr;
        if (window) {
            // Watched after the client's own watcher, so this one is told first: the line goes
            // out once the first frame is painted and before the client's deferred work starts.
            bool painted = false;
            FirstPaintWatcher::Watch(window, 30000, [&painted] {
                printf("ready %lld\n", g_firstConstructorNs);
                fflush(stdout);
                painted = true;
            });
            while (!painted)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        } else {
            status = 1;
        }
        app.Release();
    }
    JournalSender::FreeInstance();
    return status;
}
