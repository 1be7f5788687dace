#include "platform/WebEngineSandbox.h"

#include <QByteArray>
#include <QList>

#include <unistd.h>

#include "platform/ProcessEnvironment.h"

namespace WebEngineSandboxFile {

const char kDisableName[] = "QTWEBENGINE_DISABLE_SANDBOX";
const char kFlagsName[] = "QTWEBENGINE_CHROMIUM_FLAGS";

bool HasNoSandboxFlag(const QByteArray &flags)
{
    for (const QByteArray &word : flags.simplified().split(' ')) {
        if (word == "--no-sandbox") {
            return true;
        }
    }
    return false;
}

}  // namespace WebEngineSandboxFile

WebEngineSandbox::Choice WebEngineSandbox::Decide(unsigned euid, const QByteArray &disable,
                                                  const QByteArray &flags)
{
    // Any value turns the engine's sandbox off; an empty one is taken as none (and set as root).
    if (!disable.isEmpty() || WebEngineSandboxFile::HasNoSandboxFlag(flags)) {
        return ALREADY_OFF;
    }
    return euid == 0 ? TURNED_OFF : KEPT;
}

WebEngineSandbox::Choice WebEngineSandbox::DecideForProcess()
{
    const Choice choice = Decide(unsigned(::geteuid()), qgetenv(WebEngineSandboxFile::kDisableName),
                                 qgetenv(WebEngineSandboxFile::kFlagsName));
    if (choice == TURNED_OFF) {
        ProcessEnvironment::Set(WebEngineSandboxFile::kDisableName, QByteArrayLiteral("1"));
    }
    return choice;
}

const char *WebEngineSandbox::JournalText(Choice choice)
{
    switch (choice) {
        case TURNED_OFF:
            return "Web views (Help, maps, web sign-ins) run without the web engine's sandbox: the client "
                   "runs as root, where the engine cannot start its sandbox";
        case ALREADY_OFF:
            return "Web views run without the web engine's sandbox, as the environment asks";
        case KEPT:
            break;
    }
    return "";
}
