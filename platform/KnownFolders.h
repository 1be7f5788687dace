#pragma once
// The user's well-known folders, as the client names them, mapped to the XDG folders.
#include <QString>

class KnownFolders
{
public:
    // Local application data (the per-user, per-machine data folder): $XDG_DATA_HOME or ~/.local/share.
    static QString LocalAppData();
    // The user's desktop folder (may not exist on a server without a desktop).
    static QString Desktop();
    // Programs started at sign-in to the desktop session: $XDG_CONFIG_HOME/autostart.
    static QString Startup();
    // The user's configuration folder: $XDG_CONFIG_HOME or ~/.config.
    static QString Config();
    // The client's own data folder below LocalAppData ("BorvathVantoryClient"); created when
    // missing. Empty when it cannot be created.
    static QString ClientDataFolder();
};
