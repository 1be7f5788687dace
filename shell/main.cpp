// Program entry of the client: prepares what must exist before the application object,
// runs the event loop and, on a restart request, starts the client again.
#include <QByteArray>
#include <QCommandLineParser>
#include <QStringList>

#include <cstring>
#include <memory>
#include <vector>

#include "core/CommonUtils.h"
#include "core/JournalConfigurer.h"
#include "core/JournalSender.h"
#include "core/VideoRoad.h"
#include "desktop/ClientSettings.h"
#include "desktop/ClientSettingsUtils.h"
#include "platform/SocketCompat.h"
#include "platform/WebEngineSandbox.h"
#include "shell/CmdLineArgUtils.h"
#include "shell/Display.h"
#include "webapi/BorvNetworkMgr.h"

namespace {

// fontconfig's reading (a few milliseconds) is what the application object's first font waits
// for: it starts as soon as the libraries are set up, ahead of the program's other static
// objects, with the heap configured before that first thread.
__attribute__((constructor(101))) void StartWithProcess()
{
    Display::PrepareProcess();
}

}  // namespace

int main(int argc, char **argv)
{
    // The heap's settings were made before main, by StartWithProcess.
    // How video will be drawn is found out by a probe program running beside the start-up; its
    // answer is taken just before the application object is made (which it shapes).
    VideoRoad::StartEarly();
    // Termination signals wait until the application object routes them into its event loop.
    Display::HoldTerminationSignals();
    Display::InstallMessageHandler();
    // Before any network access manager: at rest nothing polls the network interfaces.
    BorvNetworkMgr::LeaveOutPollingBearer();

    ClientSettingsUtils::RunUpgrader();
    JournalConfigurer *firstConfig = ClientSettingsUtils::CreateFirstJournalConfig();
    JournalSender::CreateInstance(QStringLiteral("displayd"));
    // Deleted only now: the sender's own accessor has attached to the configuration above.
    delete firstConfig;
    // Before any web view: as root the web engine would abort the client at the first one.
    const WebEngineSandbox::Choice sandbox = WebEngineSandbox::DecideForProcess();
    if (sandbox != WebEngineSandbox::KEPT) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_NOTICE, "%s", WebEngineSandbox::JournalText(sandbox));
    }

    QCommandLineParser parser;
    int parseExit = 0;
    if (!CmdLineArgUtils::ParseCommand(argc, argv, parser, &parseExit)) {
        JournalSender::FreeInstance();
        return Display::EndBeforeApplication(parseExit);
    }
    PrepareSysParam();
    if (SocketCompat::Startup() != 0) {
        JournalSender::FreeInstance();
        return Display::EndBeforeApplication(0);
    }
    Display::StartWarmUps();
    ClientSettings settings;

    const QString programPath = CmdLineArgUtils::ProgramPath();
    CmdLineArgUtils::SetPlatformScaleFactor(settings.GetDisplayZoom(), programPath);

    VideoRoad::DecideBeforeApplication();

    // The application object sees only these arguments, and the window system's ones the road
    // asks for; options are read from the parser.
    std::vector<QByteArray> appWords{QByteArrayLiteral("./displayd"), QByteArrayLiteral("-nomouse")};
    for (const QString &word : VideoRoad::ApplicationArguments()) {
        appWords.push_back(word.toLocal8Bit());
    }
    std::vector<char *> appArgv;
    for (QByteArray &word : appWords) {
        appArgv.push_back(word.data());
    }
    appArgv.push_back(nullptr);
    int appArgc = int(appWords.size());
    int exitCode = 0;
    {
        Display app(appArgc, appArgv.data());
        app.Init();
        CmdLineArgUtils::SetCmdLineInput(parser);
        exitCode = app.exec();
        app.Release();
        CmdLineArgUtils::RestartClient(exitCode, programPath);
        JournalSender::FreeInstance();
    }
    return 0;
}
