#pragma once
// The client's local settings store: Qt settings of the organisation "Borvath" and the
// application "Vantory Client", per user, in the platform's native format. Every reader and
// writer of the client's own local settings (sign-in, proxy, layout of the keyboard, relay
// front ends, export digest key...) opens it here, so that they all meet in one store. The
// store holds protected passwords, the session cookie and the login history: its file is kept
// at mode 0600 in a folder of mode 0700 (made so when missing, narrowed when found wider).
// Any thread; each caller gets its own QSettings object.

#include <QSettings>
#include <memory>

class ClientSettingsStore
{
public:
    static constexpr const char *kOrganisation = "Borvath";
    static constexpr const char *kApplication = "Vantory Client";

    static std::unique_ptr<QSettings> Open();
};
