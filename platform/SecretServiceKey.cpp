#include "platform/SecretServiceKey.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include "platform/SessionBusModule.h"

namespace SecretServiceKeyFile {

bool OnApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// A bus address is known: from the environment, or the user's bus socket. Without one, asking
// for the session bus could start a bus of its own (autolaunch).
bool HasBusAddress()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace SecretServiceKeyFile

bool SecretServiceKey::IsAvailable()
{
    using namespace SecretServiceKeyFile;
    // Without a bus address the session bus module is not even loaded.
    if (!OnApplicationThread() || !HasBusAddress()) {
        return false;
    }
    const SessionBusModule::Calls *bus = SessionBusModule::Get();
    return bus && bus->secretIsAvailable();
}

SecretServiceKey::Result SecretServiceKey::Read(QByteArray &key)
{
    const SessionBusModule::Calls *bus =
        SecretServiceKeyFile::OnApplicationThread() ? SessionBusModule::Get() : nullptr;
    if (!bus) {
        return RESULT_UNAVAILABLE;
    }
    const int result = bus->secretRead(key);
    return result == RESULT_FOUND || result == RESULT_NOT_FOUND ? static_cast<Result>(result)
                                                                : RESULT_UNAVAILABLE;
}

bool SecretServiceKey::Write(const QByteArray &key)
{
    const SessionBusModule::Calls *bus =
        SecretServiceKeyFile::OnApplicationThread() ? SessionBusModule::Get() : nullptr;
    return bus && bus->secretWrite(key);
}

bool SecretServiceKey::Remove()
{
    const SessionBusModule::Calls *bus =
        SecretServiceKeyFile::OnApplicationThread() ? SessionBusModule::Get() : nullptr;
    return bus && bus->secretRemove();
}
