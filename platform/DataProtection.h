#pragma once
// Protection of small secrets (stored passwords, session cookies) for the current user.
//
// Stand-in for the Windows data-protection API (CryptProtectData / CryptUnprotectData); a
// platform keyring service (libsecret or the like) would replace it. A blob is
// AES-256-GCM over the plain bytes with a per-user key, the optional entropy bytes bound in
// as additional authenticated data: version byte, 12-byte nonce, cipher text, 16-byte tag.
// The key is 32 random bytes in "Borvath/DataProtection.key" below the user's configuration
// folder, created on first protection with mode 0600 in a folder of mode 0700; a key file
// that is missing, of another size or readable by others is never used.
//
// Unprotect fails (false, no output) on any mismatch: another user's key, other entropy, a
// changed byte, a short or foreign blob. Stateless apart from the key file; any thread.

#include <QByteArray>
#include <QString>

class DataProtection
{
public:
    static bool Protect(const QByteArray &plain, const QByteArray &entropy, QByteArray &blob);
    static bool Unprotect(const QByteArray &blob, const QByteArray &entropy, QByteArray &plain);
    // Where the key of the current user lives ($XDG_CONFIG_HOME or ~/.config).
    static QString KeyFilePath();
};
