#include "platform/DataProtection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>

#include "platform/KnownFolders.h"

namespace DataProtectionFile {

const unsigned char kVersion = 1;
const int kKeySize = 32;
const int kNonceSize = 12;
const int kTagSize = 16;

// Creation of the key by two threads at once must not leave two keys behind.
QMutex g_keyMutex;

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
    if (RAND_bytes(key, kKeySize) != 1)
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

bool LoadKey(bool create, unsigned char key[kKeySize])
{
    QMutexLocker locker(&g_keyMutex);
    const QString path = DataProtection::KeyFilePath();
    if (ReadKey(path, key))
        return true;
    if (!create || QFileInfo::exists(path))
        return false;  // an unusable key file is never replaced: that would lose every secret
    return CreateKey(path, key);
}

void Wipe(unsigned char *data, int size)
{
    OPENSSL_cleanse(data, static_cast<size_t>(size));
}

}  // namespace DataProtectionFile

QString DataProtection::KeyFilePath()
{
    return KnownFolders::Config() + QStringLiteral("/Borvath/DataProtection.key");
}

bool DataProtection::Protect(const QByteArray &plain, const QByteArray &entropy, QByteArray &blob)
{
    using namespace DataProtectionFile;
    unsigned char key[kKeySize];
    if (!LoadKey(true, key))
        return false;
    QByteArray out(1 + kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
    auto *bytes = reinterpret_cast<unsigned char *>(out.data());
    bytes[0] = kVersion;
    bool ok = RAND_bytes(bytes + 1, kNonceSize) == 1;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    ok = ok && ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
         EVP_EncryptInit_ex(ctx, nullptr, nullptr, key, bytes + 1) == 1;
    ok = ok &&
         (entropy.isEmpty() ||
          EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(entropy.constData()),
                            entropy.size()) == 1);
    unsigned char *cipher = bytes + 1 + kNonceSize;
    ok = ok &&
         (plain.isEmpty() ||
          EVP_EncryptUpdate(ctx, cipher, &len, reinterpret_cast<const unsigned char *>(plain.constData()),
                            plain.size()) == 1);
    ok = ok && EVP_EncryptFinal_ex(ctx, cipher + plain.size(), &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, cipher + plain.size()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    Wipe(key, kKeySize);
    if (ok)
        blob = out;
    return ok;
}

bool DataProtection::Unprotect(const QByteArray &blob, const QByteArray &entropy, QByteArray &plain)
{
    using namespace DataProtectionFile;
    const int cipherSize = blob.size() - 1 - kNonceSize - kTagSize;
    const auto *bytes = reinterpret_cast<const unsigned char *>(blob.constData());
    if (cipherSize < 0 || bytes[0] != kVersion)
        return false;
    unsigned char key[kKeySize];
    if (!LoadKey(false, key))
        return false;
    QByteArray out(cipherSize, Qt::Uninitialized);
    auto *clear = reinterpret_cast<unsigned char *>(out.data());
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr, key, bytes + 1) == 1;
    ok = ok &&
         (entropy.isEmpty() ||
          EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(entropy.constData()),
                            entropy.size()) == 1);
    ok = ok &&
         (cipherSize == 0 || EVP_DecryptUpdate(ctx, clear, &len, bytes + 1 + kNonceSize, cipherSize) == 1);
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize,
                                   const_cast<unsigned char *>(bytes + 1 + kNonceSize + cipherSize)) == 1;
    // The tag check: only after it may a single byte of the output be used.
    ok = ok && EVP_DecryptFinal_ex(ctx, clear + cipherSize, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    Wipe(key, kKeySize);
    if (!ok) {
        Wipe(clear, cipherSize);
        return false;
    }
    plain = out;
    return true;
}
