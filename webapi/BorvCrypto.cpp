/*
 * Encrypts data with RSA or AES, makes random keys and converts hexadecimal text, reaching OpenSSL
 * through the function table of CryptoLib::Get(). Both encryptors return raw bytes and signal
 * failure with an empty array; the RSA one also logs its failures through LogRsaFailure, while the
 * AES one returns without logging. OpenSSL objects are held by unique_ptr with LibFree deleters,
 * so an early return releases them. BorvHex2B64 reads its digit groups with ParseInt.
 */
#include "webapi/BorvCrypto.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <memory>

#include "core/JournalSender.h"
#include "platform/CryptoLib.h"

namespace BorvCryptoFile {

// A unique_ptr deleter through the library's free call `Free`.
template <auto CryptoLib::Calls::*Free>
struct LibFree
{
    // Free is a member pointer, so the function is looked up in CryptoLib when the object is
    // released, not when the deleter is made.
    template <typename T>
    void operator()(T *p) const
    {
        (CryptoLib::Get().*Free)(p);
    }
};
using BnFree = LibFree<&CryptoLib::Calls::BN_free>;
using PkeyFree = LibFree<&CryptoLib::Calls::EVP_PKEY_free>;
using PkeyCtxFree = LibFree<&CryptoLib::Calls::EVP_PKEY_CTX_free>;
using CipherCtxFree = LibFree<&CryptoLib::Calls::EVP_CIPHER_CTX_free>;
using ParamBldFree = LibFree<&CryptoLib::Calls::OSSL_PARAM_BLD_free>;
using ParamFree = LibFree<&CryptoLib::Calls::OSSL_PARAM_free>;

void LogRsaFailure()
{
    // Peeking takes the newest queued error. Code 0 means the library queued nothing, as when the
    // key text has no hexadecimal digits, and is logged as "invalid input".
    unsigned long code = CryptoLib::Get().ERR_peek_last_error();
    char text[300] = {0};
    if (code != 0) {
        CryptoLib::Get().ERR_error_string_n(code, text, sizeof(text) - 1);
    } else {
        qstrncpy(text, "invalid input", sizeof(text));
    }
    CryptoLib::Get().ERR_clear_error();
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_ERROR, "RSA encrpyt fail, error code = [%lx], message = [%s]", code,
             text);
}

const char kKeyAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ~!@#$%^&*()_+-/";
const int kKeyAlphabetSize = sizeof(kKeyAlphabet) - 1;  // 77

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace BorvCryptoFile

QByteArray BorvRsaPublicEncrypt(QString plain, QString hexKey)
{
    using namespace BorvCryptoFile;
    // OpenSSL's error queue belongs to the thread and outlives calls: a leftover from earlier work
    // could otherwise be logged as the reason for a failure here.
    CryptoLib::Get().ERR_clear_error();
    // The modulus: the leading hexadecimal digits of the key text.
    QByteArray hex = hexKey.toUtf8();
    int digits = 0;
    while (digits < hex.size() && isxdigit(static_cast<unsigned char>(hex.at(digits)))) {
        ++digits;
    }
    hex.truncate(digits);
    // Given a null pointer, BN_hex2bn allocates the number itself. On failure it is freed by hand,
    // because no unique_ptr owns it yet.
    BIGNUM *rawN = nullptr;
    if (hex.isEmpty() || CryptoLib::Get().BN_hex2bn(&rawN, hex.constData()) == 0) {
        CryptoLib::Get().BN_free(rawN);
        LogRsaFailure();
        return QByteArray();
    }
    std::unique_ptr<BIGNUM, BnFree> n(rawN);
    std::unique_ptr<BIGNUM, BnFree> e(CryptoLib::Get().BN_new());
    if (!e || !CryptoLib::Get().BN_set_word(e.get(), 65537)) {
        LogRsaFailure();
        return QByteArray();
    }

    std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> bld(CryptoLib::Get().OSSL_PARAM_BLD_new());
    // The builder keeps only pointers to the numbers until OSSL_PARAM_BLD_to_param runs, so n and
    // e must stay alive up to that call.
    if (!bld || !CryptoLib::Get().OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) ||
        !CryptoLib::Get().OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, e.get())) {
        LogRsaFailure();
        return QByteArray();
    }
    std::unique_ptr<OSSL_PARAM, ParamFree> params(CryptoLib::Get().OSSL_PARAM_BLD_to_param(bld.get()));
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> fromCtx(
        CryptoLib::Get().EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY *rawKey = nullptr;
    if (!params || !fromCtx || CryptoLib::Get().EVP_PKEY_fromdata_init(fromCtx.get()) <= 0 ||
        CryptoLib::Get().EVP_PKEY_fromdata(fromCtx.get(), &rawKey, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0) {
        CryptoLib::Get().EVP_PKEY_free(rawKey);
        LogRsaFailure();
        return QByteArray();
    }
    std::unique_ptr<EVP_PKEY, PkeyFree> key(rawKey);

    const QByteArray input = plain.toUtf8();
    // The modulus length in bytes, which is also the length of the cipher text: 256 for a 2048-bit
    // key.
    const int keySize = CryptoLib::Get().EVP_PKEY_get_size(key.get());
    if (keySize <= 0) {
        LogRsaFailure();
        return QByteArray();
    }
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(
        CryptoLib::Get().EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!ctx || CryptoLib::Get().EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        CryptoLib::Get().EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
        LogRsaFailure();
        return QByteArray();
    }
    size_t outLen = static_cast<size_t>(keySize);
    QByteArray out(keySize, '\0');
    // The padding takes at least 11 bytes, so a 256-byte modulus carries at most 245 bytes of
    // UTF-8; longer input fails here. outLen goes in as the room in out and comes back as the
    // bytes written.
    if (CryptoLib::Get().EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &outLen,
                                          reinterpret_cast<const unsigned char *>(input.constData()),
                                          static_cast<size_t>(input.size())) <= 0) {
        LogRsaFailure();
        return QByteArray();
    }
    if (static_cast<int>(outLen) < keySize) {
        // Keep the full modulus length: left-pad a short result with zero bytes.
        out = QByteArray(keySize - static_cast<int>(outLen), '\0') + out.left(static_cast<int>(outLen));
    }
    return out;
}

QByteArray BorvAesEncrypt(QByteArray data, QString passPhrase)
{
    using namespace BorvCryptoFile;
    // A fresh salt per call makes the same data and pass phrase encrypt differently each time; it
    // travels in the output because decryption needs it to derive the key again.
    unsigned char salt[8];
    if (CryptoLib::Get().RAND_bytes(salt, sizeof(salt)) != 1) {
        return QByteArray();
    }
    const QByteArray pass = passPhrase.toUtf8();
    unsigned char keyBytes[32];
    unsigned char iv[16];
    const EVP_CIPHER *cipher = CryptoLib::Get().EVP_aes_256_cbc();
    // One MD5 round per 16-byte block yields 48 bytes: the first 32 become the key, the last 16
    // the IV. The return value is the key length, hence the test against 32. Digest and count are
    // part of the format, so changing either makes the output unreadable to existing decryptors.
    if (CryptoLib::Get().EVP_BytesToKey(cipher, CryptoLib::Get().EVP_md5(), salt,
                                        reinterpret_cast<const unsigned char *>(pass.constData()),
                                        pass.size(), 1, keyBytes, iv) != 32) {
        return QByteArray();
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(CryptoLib::Get().EVP_CIPHER_CTX_new());
    if (!ctx || CryptoLib::Get().EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, keyBytes, iv) != 1) {
        CryptoLib::Get().OPENSSL_cleanse(keyBytes, sizeof(keyBytes));
        return QByteArray();
    }
    // The context holds its own copy of the key after the init call, so the local one is wiped
    // before any data is encrypted.
    CryptoLib::Get().OPENSSL_cleanse(keyBytes, sizeof(keyBytes));
    QByteArray out;
    out.reserve(16 + data.size() + 16);
    out.append("Salted__", 8);
    out.append(reinterpret_cast<const char *>(salt), sizeof(salt));
    // CBC padding adds 1 to 16 bytes, so this is always room enough. For 20 bytes of data, the
    // update writes 16 and the final call 16 more: a body of 32, and 48 with the header.
    QByteArray body(data.size() + 16, '\0');
    int len1 = 0;
    int len2 = 0;
    if (CryptoLib::Get().EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(body.data()), &len1,
                                           reinterpret_cast<const unsigned char *>(data.constData()),
                                           data.size()) != 1 ||
        CryptoLib::Get().EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(body.data()) + len1,
                                             &len2) != 1) {
        return QByteArray();
    }
    body.truncate(len1 + len2);
    out.append(body);
    return out;
}

QString GenerateRandomKey(int count)
{
    using namespace BorvCryptoFile;
    QString key;
    if (count <= 0) {
        return key;
    }
    key.reserve(count);
    // Rejection sampling keeps every character equally likely.
    const int limit = 256 - (256 % kKeyAlphabetSize);
    unsigned char buffer[64];
    while (key.size() < count) {
        // A failure part-way drops the characters gathered so far: callers get the full count or
        // an empty string.
        if (CryptoLib::Get().RAND_bytes(buffer, sizeof(buffer)) != 1) {
            return QString();
        }
        for (unsigned char b : buffer) {
            // With 77 characters the limit is 256 - 25 = 231, three whole rounds of the alphabet.
            // Byte 200 gives index 46, 'K'; bytes 231 to 255 are skipped, as they would favour the
            // first 25 characters.
            if (b >= limit) {
                continue;
            }
            key.append(QLatin1Char(kKeyAlphabet[b % kKeyAlphabetSize]));
            if (key.size() == count) {
                break;
            }
        }
    }
    return key;
}

int ParseInt(const QString &text, int base)
{
    // Stops at the first character that is no digit in base, so "12z" in base 10 gives 12. Letters
    // count from 10 in either case; a sign or a leading space gives 0.
    int value = 0;
    for (QChar ch : text) {
        const ushort c = ch.toLower().unicode();
        const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'z') ? c - 'a' + 10 : -1;
        if (digit < 0 || digit >= base) {
            break;
        }
        value = value * base + digit;
    }
    return value;
}

QByteArray BorvHex2B64(const QString &hex)
{
    using namespace BorvCryptoFile;
    QByteArray out;
    int i = 0;
    // Three hexadecimal digits are 12 bits, exactly two base64 characters: "4d6" is 1238, giving
    // 19 'T' and 22 'W'.
    for (; i + 3 <= hex.size(); i += 3) {
        const int v = ParseInt(hex.mid(i, 3), 16);
        out.append(kB64[v >> 6]);
        out.append(kB64[v & 63]);
    }
    const int rest = hex.size() - i;
    if (rest == 1) {
        const int v = ParseInt(hex.mid(i, 1), 16);
        out.append(kB64[v * 4]);
    } else if (rest == 2) {
        // Eight bits left: six go into the first character, the last two into the high end of the
        // second. "4d" is 77, giving 19 'T' and 16 'Q', then "TQ==" after padding.
        const int v = ParseInt(hex.mid(i, 2), 16);
        out.append(kB64[v >> 2]);
        out.append(kB64[(v & 3) * 16]);
    }
    while (out.size() % 4 != 0) {
        out.append('=');
    }
    return out;
}
