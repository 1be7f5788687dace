#include "platform/SessionBusModule.h"

#include <QtGlobal>

#include "platform/PrivateModule.h"

#ifdef VANTORY_SESSIONBUS_BUILTIN
extern "C" const SessionBusModule::Calls *VantorySessionBusCalls();
#endif

namespace SessionBusModule_ {

// Where this library sits: the module is built beside it. A program that holds the platform
// layer itself (the client) finds the module through its run path.
void Anchor()
{
}

struct Loaded
{
    const SessionBusModule::Calls *calls = nullptr;
    QString error;
};

const Loaded &Load()
{
    static const Loaded loaded = [] {
        Loaded result;
#ifdef VANTORY_SESSIONBUS_BUILTIN
        result.calls = VantorySessionBusCalls();
#else
        using Entry = const SessionBusModule::Calls *(*)();
        const PrivateModule::Entry module =
            PrivateModule::Resolve(SessionBusModule::kModuleName, SessionBusModule::kEntryName,
                                   reinterpret_cast<const void *>(&Anchor));
        if (module.status == PrivateModule::LOADED) {
            result.calls = reinterpret_cast<Entry>(module.symbol)();
        } else {
            result.error = module.error;
        }
#endif
        if (!result.calls) {
            if (result.error.isEmpty()) {
                result.error = QStringLiteral("no calls");
            }
            qWarning(
                "The session bus module (%s) could not be loaded, so neither the keyring nor the file "
                "manager can be reached: %s",
                SessionBusModule::kModuleName, qPrintable(result.error));
        }
        return result;
    }();
    return loaded;
}

}  // namespace SessionBusModule_

const SessionBusModule::Calls *SessionBusModule::Get()
{
    return SessionBusModule_::Load().calls;
}

QString SessionBusModule::Error()
{
    return SessionBusModule_::Load().error;
}
