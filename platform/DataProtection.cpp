#include "platform/DataProtection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QRecursiveMutex>
#include <QThread>
#include <QThreadPool>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>

#include "platform/CpuAway.h"
#include "platform/CryptoLib.h"
#include "platform/KnownFolders.h"
#include "platform/SecretServiceKey.h"

namespace DataProtectionFile {

const unsigned char kVersion = 1;
const int kKeySize = 32;
const int kNonceSize = 12;
const int kTagSize = 16;

// Creation of the key by two threads at once must not leave two keys behind. Recursive: the
// keyring's answer is awaited in an event loop, in which this thread may ask again.
QRecursiveMutex g_keyMutex;

bool ReadAll(int fd, unsigned char *data, int size)
{
    int done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<int>(n);
    }
    return true;
}

bool ReadKey(const QString &path, unsigned char key[kKeySize])
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info = {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
              (info.st_mode & 077) == 0 && info.st_size == kKeySize;
    ok = ok && ReadAll(fd, key, kKeySize);
    ::close(fd);
    return ok;
}

bool CreateKey(const QString &path, unsigned char key[kKeySize])
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    if (CryptoLib::Get().RAND_bytes(key, kKeySize) != 1)
        return false;
    // Written under a temporary name and linked into place, so that a reader never meets a
    // half-written key and a key made by another process at the same time wins as a whole.
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".%1.tmp").arg(::getpid()));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, key, kKeySize) == kKeySize && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = written && ::link(temp.constData(), QFile::encodeName(path).constData()) == 0;
    ::unlink(temp.constData());
    if (linked)
        return true;
    return ReadKey(path, key);  // another process was first
}

// The key of this process, read once (the keyring is asked at most once per process).
struct KeyCache
{
    QByteArray key;
    DataProtection::KeyStore store = DataProtection::KEY_STORE_NONE;
    // A key file left beside a key kept in the keyring: what it protected stays readable.
    QByteArray olderFileKey;
    // The keyring is being asked (its answer awaited in an event loop on this thread).
    bool resolving = false;
};

KeyCache &Cache()
{
    static KeyCache cache;
    return cache;
}

// The key file's key: read (create false) or made when missing (create true); empty on failure.
QByteArray FileKeyBytes(bool create)
{
    unsigned char key[kKeySize];
    QByteArray bytes;
    const QString path = DataProtection::KeyFilePath();
    if (create ? CreateKey(path, key) : ReadKey(path, key)) {
        bytes = QByteArray(reinterpret_cast<const char *>(key), kKeySize);
    }
    // glibc's wipe: reading the key at start-up needs nothing of libcrypto (CryptoLib).
    explicit_bzero(key, kKeySize);
    return bytes;
}

QByteArray ReadFileKey()
{
    return FileKeyBytes(false);
}

QByteArray NewFileKey()
{
    return FileKeyBytes(true);
}

QByteArray RandomKey()
{
    QByteArray key(kKeySize, Qt::Uninitialized);
    if (CryptoLib::Get().RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), kKeySize) != 1) {
        return QByteArray();
    }
    return key;
}

// The key file alone: without a keyring, or before the application object exists (then the
// answer is not kept, so that the keyring is asked once it can be).
QByteArray FileKey(bool create, bool keep)
{
    KeyCache &cache = Cache();
    QByteArray key = ReadFileKey();
    if (key.isEmpty() && create && !QFileInfo::exists(DataProtection::KeyFilePath())) {
        // An unusable key file is never replaced: that would lose every secret.
        key = NewFileKey();
    }
    if (keep && !key.isEmpty()) {
        cache.key = key;
        cache.store = DataProtection::KEY_STORE_FILE;
    }
    return key;
}

// The keyring answers: its key, or the key file's moved into it, or a new one.
QByteArray KeyringKey(bool create, bool &keyringFailed)
{
    KeyCache &cache = Cache();
    keyringFailed = false;
    QByteArray key;
    const SecretServiceKey::Result found = SecretServiceKey::Read(key);
    const QByteArray fileKey = ReadFileKey();
    if (found == SecretServiceKey::RESULT_FOUND && key.size() == kKeySize) {
        cache.key = key;
        cache.store = DataProtection::KEY_STORE_SECRET_SERVICE;
        if (fileKey == key) {
            QFile::remove(DataProtection::KeyFilePath());  // a move that stopped half-way
        } else {
            cache.olderFileKey = fileKey;
        }
        return key;
    }
    if (found != SecretServiceKey::RESULT_NOT_FOUND) {
        keyringFailed = true;
        return QByteArray();
    }
    QByteArray moved = fileKey;
    if (moved.isEmpty()) {
        if (!create) {
            return QByteArray();
        }
        moved = RandomKey();
    }
    QByteArray stored;
    if (moved.isEmpty() || !SecretServiceKey::Write(moved) ||
        SecretServiceKey::Read(stored) != SecretServiceKey::RESULT_FOUND || stored != moved) {
        keyringFailed = true;
        return QByteArray();
    }
    // The same key now lives in the keyring: everything it protected stays readable, and the
    // key no longer sits beside the settings.
    if (!fileKey.isEmpty()) {
        QFile::remove(DataProtection::KeyFilePath());
    }
    cache.key = moved;
    cache.store = DataProtection::KEY_STORE_SECRET_SERVICE;
    return moved;
}

QByteArray LoadKey(bool create)
{
    QMutexLocker locker(&g_keyMutex);
    KeyCache &cache = Cache();
    if (!cache.key.isEmpty()) {
        return cache.key;
    }
    // Before the application object exists (or off its thread) the keyring cannot be asked.
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        return FileKey(create, false);
    }
    if (cache.resolving) {
        // Asked again from the event loop that awaits the keyring: no key yet.
        return QByteArray();
    }
    if (SecretServiceKey::IsAvailable()) {
        cache.resolving = true;
        bool keyringFailed = false;
        const QByteArray key = KeyringKey(create, keyringFailed);
        cache.resolving = false;
        if (!keyringFailed) {
            return key;
        }
    }
    return FileKey(create, true);
}

void Wipe(QByteArray &bytes)
{
    if (!bytes.isEmpty()) {
        explicit_bzero(bytes.data(), static_cast<size_t>(bytes.size()));
    }
    bytes.clear();
}

bool Decrypt(const QByteArray &blob, const QByteArray &entropy, const QByteArray &keyBytes, QByteArray &plain)
{
    const int cipherSize = blob.size() - 1 - kNonceSize - kTagSize;
    const auto *bytes = reinterpret_cast<const unsigned char *>(blob.constData());
    const auto *key = reinterpret_cast<const unsigned char *>(keyBytes.constData());
    QByteArray out(cipherSize, Qt::Uninitialized);
    auto *clear = reinterpret_cast<unsigned char *>(out.data());
    EVP_CIPHER_CTX *ctx = CryptoLib::Get().EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok = ctx &&
              CryptoLib::Get().EVP_DecryptInit_ex(ctx, CryptoLib::Get().EVP_aes_256_gcm(), nullptr, nullptr,
                                                  nullptr) == 1 &&
              CryptoLib::Get().EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              CryptoLib::Get().EVP_DecryptInit_ex(ctx, nullptr, nullptr, key, bytes + 1) == 1;
    ok = ok && (entropy.isEmpty() ||
                CryptoLib::Get().EVP_DecryptUpdate(
                    ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(entropy.constData()),
                    entropy.size()) == 1);
    ok = ok && (cipherSize == 0 || CryptoLib::Get().EVP_DecryptUpdate(
                                       ctx, clear, &len, bytes + 1 + kNonceSize, cipherSize) == 1);
    ok = ok && CryptoLib::Get().EVP_CIPHER_CTX_ctrl(
                   ctx, EVP_CTRL_GCM_SET_TAG, kTagSize,
                   const_cast<unsigned char *>(bytes + 1 + kNonceSize + cipherSize)) == 1;
    // The tag check: only after it may a single byte of the output be used.
    ok = ok && CryptoLib::Get().EVP_DecryptFinal_ex(ctx, clear + cipherSize, &len) == 1;
    CryptoLib::Get().EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        Wipe(out);
        return false;
    }
    plain = out;
    return true;
}

}  // namespace DataProtectionFile

void DataProtection::PrepareCipher()
{
    const CryptoLib::Calls &crypto = CryptoLib::Get();
    EVP_CIPHER_CTX *ctx = crypto.EVP_CIPHER_CTX_new();
    if (!ctx)
        return;
    crypto.EVP_DecryptInit_ex(ctx, crypto.EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
    crypto.EVP_CIPHER_CTX_free(ctx);
}

void DataProtection::PrepareCipherInBackground()
{
    const int starterCpu = CpuAway::Here();
    QThreadPool::globalInstance()->start([starterCpu] {
        CpuAway away(starterCpu);
        PrepareCipher();
    });
}

QString DataProtection::KeyFilePath()
{
    return KnownFolders::Config() + QStringLiteral("/Borvath/DataProtection.key");
}

bool DataProtection::Protect(const QByteArray &plain, const QByteArray &entropy, QByteArray &blob)
{
    using namespace DataProtectionFile;
    QByteArray keyBytes = LoadKey(true);
    if (keyBytes.size() != kKeySize)
        return false;
    const auto *key = reinterpret_cast<const unsigned char *>(keyBytes.constData());
    QByteArray out(1 + kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
    auto *bytes = reinterpret_cast<unsigned char *>(out.data());
    bytes[0] = kVersion;
    bool ok = CryptoLib::Get().RAND_bytes(bytes + 1, kNonceSize) == 1;
    EVP_CIPHER_CTX *ctx = CryptoLib::Get().EVP_CIPHER_CTX_new();
    int len = 0;
    ok = ok && ctx &&
         CryptoLib::Get().EVP_EncryptInit_ex(ctx, CryptoLib::Get().EVP_aes_256_gcm(), nullptr, nullptr,
                                             nullptr) == 1 &&
         CryptoLib::Get().EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
         CryptoLib::Get().EVP_EncryptInit_ex(ctx, nullptr, nullptr, key, bytes + 1) == 1;
    ok = ok && (entropy.isEmpty() ||
                CryptoLib::Get().EVP_EncryptUpdate(
                    ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(entropy.constData()),
                    entropy.size()) == 1);
    unsigned char *cipher = bytes + 1 + kNonceSize;
    ok = ok && (plain.isEmpty() ||
                CryptoLib::Get().EVP_EncryptUpdate(ctx, cipher, &len,
                                                   reinterpret_cast<const unsigned char *>(plain.constData()),
                                                   plain.size()) == 1);
    ok =
        ok && CryptoLib::Get().EVP_EncryptFinal_ex(ctx, cipher + plain.size(), &len) == 1 &&
        CryptoLib::Get().EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, cipher + plain.size()) == 1;
    CryptoLib::Get().EVP_CIPHER_CTX_free(ctx);
    if (ok)
        blob = out;
    return ok;
}

bool DataProtection::HasBlobForm(const QByteArray &blob)
{
    using namespace DataProtectionFile;
    return blob.size() >= 1 + kNonceSize + kTagSize && static_cast<unsigned char>(blob.at(0)) == kVersion;
}

int DataProtection::PlainSize(const QByteArray &blob)
{
    using namespace DataProtectionFile;
    return HasBlobForm(blob) ? blob.size() - 1 - kNonceSize - kTagSize : -1;
}

bool DataProtection::Unprotect(const QByteArray &blob, const QByteArray &entropy, QByteArray &plain)
{
    using namespace DataProtectionFile;
    if (!HasBlobForm(blob))
        return false;
    const QByteArray key = LoadKey(false);
    bool ok = key.size() == kKeySize && Decrypt(blob, entropy, key, plain);
    if (!ok) {
        QByteArray older;
        {
            QMutexLocker locker(&g_keyMutex);
            older = Cache().olderFileKey;
        }
        ok = older.size() == kKeySize && Decrypt(blob, entropy, older, plain);
    }
    return ok;
}

DataProtection::KeyStore DataProtection::GetKeyStore()
{
    QMutexLocker locker(&DataProtectionFile::g_keyMutex);
    return DataProtectionFile::Cache().store;
}

void DataProtection::ForgetKey()
{
    QMutexLocker locker(&DataProtectionFile::g_keyMutex);
    DataProtectionFile::KeyCache &cache = DataProtectionFile::Cache();
    DataProtectionFile::Wipe(cache.key);
    DataProtectionFile::Wipe(cache.olderFileKey);
    cache = DataProtectionFile::KeyCache();
}

bool DataProtection::PreloadKey()
{
    return !DataProtectionFile::LoadKey(false).isEmpty();
}
