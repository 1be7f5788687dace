#pragma once
// The data-protection key kept in the desktop's Secret Service (the user's keyring: GNOME
// Keyring, KWallet's Secret Service ...), reached through QtKeychain. One item: service
// "Borvath Vantory Client", key "DataProtection", the key's bytes as base64 text.
//
// A keyring "answers" when the session bus is reachable and a Secret Service is running on it;
// nothing here starts a bus or activates a keyring daemon (which could ask the user to create a
// keyring on a machine without one). Each call waits for its answer in a local event loop
// (user input excluded) for at most the time-out, so it must run on the thread of the
// application object, and only once one exists.

#include <QByteArray>

class SecretServiceKey
{
public:
    enum Result
    {
        RESULT_FOUND,
        RESULT_NOT_FOUND,
        // No keyring, no answer in time, access refused, or another error.
        RESULT_UNAVAILABLE,
    };

    static constexpr const char *kService = "Borvath Vantory Client";
    static constexpr const char *kKey = "DataProtection";
    static const int kTimeoutMs = 10000;

    // Whether a Secret Service runs on the session bus; false without an application object or
    // off its thread.
    static bool IsAvailable();
    static Result Read(QByteArray &key);
    static bool Write(const QByteArray &key);
    static bool Remove();
};
