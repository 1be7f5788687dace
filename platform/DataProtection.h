#pragma once
// Protection of small secrets (stored passwords, session cookies) for the current user.
//
// A blob is AES-256-GCM over the plain bytes with a per-user key, the optional entropy bytes
// bound in as additional authenticated data: version byte, 12-byte nonce, cipher text, 16-byte
// tag. Unprotect fails (false, no output) on any mismatch: another user's key, other entropy, a
// changed byte, a short or foreign blob.
//
// Where the key lives: in the desktop's Secret Service (SecretServiceKey) when one answers;
// otherwise (headless, no keyring) in the key file "Borvath/DataProtection.key" below the
// user's configuration folder, created with mode 0600 in a folder of mode 0700; a key file that
// is missing, of another size or readable by others is never used, and never replaced. A key
// file found while the keyring answers without a key is moved into the keyring (the same key,
// so everything it protected stays readable) and removed. A key file beside a different keyring
// key is still tried when the keyring key does not open a blob.
//
// The key is read once per process, on first use; before the application object exists (or off
// its thread) the keyring cannot be asked, and the key file serves that call alone. The
// application object calls PreloadKey at start-up, so the keyring is asked there.
// Any thread; the first keyring answer is awaited on the application's thread.

#include <QByteArray>
#include <QString>

class DataProtection
{
public:
    enum KeyStore
    {
        KEY_STORE_NONE,
        KEY_STORE_SECRET_SERVICE,
        KEY_STORE_FILE,
    };

    static bool Protect(const QByteArray &plain, const QByteArray &entropy, QByteArray &blob);
    static bool Unprotect(const QByteArray &blob, const QByteArray &entropy, QByteArray &plain);
    // Whether a blob has the form Protect makes (its version, room for the nonce and the tag),
    // which Unprotect checks before it needs the key or libcrypto; whether it unprotects is
    // not told.
    static bool HasBlobForm(const QByteArray &blob);
    // The number of plain bytes a blob of that form holds (what Unprotect gives when it opens
    // it), told by its size without the key or libcrypto; -1 for a blob of another form.
    static int PlainSize(const QByteArray &blob);
    // Where the key of the current user lives when it is a file ($XDG_CONFIG_HOME or ~/.config).
    static QString KeyFilePath();
    // Sets the cipher up in libcrypto (its configuration read, its providers loaded, the
    // cipher fetched), which the first Protect or Unprotect of the process otherwise does. On
    // another thread, before the TLS library's set-up, it spares the first caller that work and
    // the wait for that set-up, which holds the same locks for milliseconds.
    static void PrepareCipher();
    // PrepareCipher on a pool thread (libcrypto loaded there first): for a stored password that
    // is read soon, while the caller goes on.
    static void PrepareCipherInBackground();
    // Reads the key (no new key is made); false when there is none yet.
    static bool PreloadKey();
    // Where the key of this process came from; NONE before it was read.
    static KeyStore GetKeyStore();
    // Forgets the key read before, so that the next use reads it again (tests that change the
    // user's folders or keyring).
    static void ForgetKey();
};
