#pragma once
// The session bus's users in the client (the keyring's data-protection key, showing a file in
// the file manager) reach it through a module of their own, libvantory_platform_sessionbus.so,
// which alone links Qt D-Bus and QtKeychain: start-up maps neither (nor the D-Bus, systemd and
// gcrypt libraries behind them) unless it asks the keyring, which it does only when a bus
// address is known. The module is mapped by the first call that needs it and stays mapped.
// Any thread; the first callers wait for one load.

#include <QByteArray>
#include <QString>

#include <functional>

class SessionBusModule
{
public:
    // What the module does; each entry behaves as the SecretServiceKey or FileManagerShow call of
    // the same name (the keyring's answers as SecretServiceKey::Result values).
    struct Calls
    {
        bool (*secretIsAvailable)();
        int (*secretRead)(QByteArray &key);
        bool (*secretWrite)(const QByteArray &key);
        bool (*secretRemove)();
        void (*showItem)(const QString &filePath, std::function<void()> fallback);
    };

    static constexpr const char *kModuleName = "libvantory_platform_sessionbus.so";
    static constexpr const char *kEntryName = "VantorySessionBusCalls";

    SessionBusModule() = delete;

    // The module's calls, loading it on the first call; null when it cannot be loaded (the
    // reason is written once to the log through qWarning, and in Error()).
    static const Calls *Get();
    static QString Error();
};
