// RSA (PKCS #1 v1.5 with a hexadecimal modulus), AES-256-CBC in the salted format, pass
// phrases and hexadecimal to base64, checked against OpenSSL's own decryption.

#include <QtTest>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "webapi/BorvCrypto.h"

namespace {

// Owns the generated key and frees it when a test leaves scope, also after a failed QVERIFY
// returns early. EVP_PKEY_free accepts null, so a pair whose generation failed is destroyed the
// same way. Pass it by reference: a copy would hold the same pointer and free it again.
struct KeyPair
{
    EVP_PKEY *key = nullptr;
    QString modulusHex;
    ~KeyPair() { EVP_PKEY_free(key); }
};

// Expects a fresh pair, because the key pointer is overwritten without freeing an earlier one.
// When false is returned after the key was made, the pair still owns it.
bool MakeKey(int bits, KeyPair &pair)
{
    pair.key = EVP_RSA_gen(static_cast<unsigned>(bits));
    if (!pair.key) {
        return false;
    }
    // Starting from null makes OpenSSL allocate the number, so it has to be freed here.
    BIGNUM *n = nullptr;
    if (EVP_PKEY_get_bn_param(pair.key, OSSL_PKEY_PARAM_RSA_N, &n) != 1) {
        return false;
    }
    char *hex = BN_bn2hex(n);
    // Copies the digits, so the OpenSSL buffer can be released right after.
    pair.modulusHex = QString::fromLatin1(hex);
    OPENSSL_free(hex);
    BN_free(n);
    return true;
}

// An empty result means either a failed call or an empty plain text, so the tests compare the
// cipher length before they compare the decrypted text.
QByteArray RsaDecrypt(EVP_PKEY *key, const QByteArray &cipher)
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(key, nullptr);
    QByteArray out;
    size_t len = 0;
    // With a null output buffer the first decrypt call only reports an upper bound for the length,
    // 128 for a 1024-bit key. The second call writes the text and sets len to its real size, such
    // as 117.
    if (ctx && EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 &&
        EVP_PKEY_decrypt(ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(cipher.constData()),
                         cipher.size()) > 0) {
        out.resize(static_cast<int>(len));
        if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                             reinterpret_cast<const unsigned char *>(cipher.constData()),
                             cipher.size()) > 0) {
            out.resize(static_cast<int>(len));
        } else {
            out.clear();
        }
    }
    EVP_PKEY_CTX_free(ctx);
    return out;
}

// Decryption of OpenSSL's salted format with MD5 key derivation, as any reader of it does.
QByteArray AesDecryptSalted(const QByteArray &data, const QByteArray &pass)
{
    // Layout: 8 bytes of marker, 8 bytes of salt, then the cipher text from offset 16. Failures
    // return readable text instead of an empty array, which would pass for a correct result in the
    // empty data row.
    if (data.size() < 16 || !data.startsWith("Salted__")) {
        return QByteArray("<bad header>");
    }
    unsigned char key[32];
    unsigned char iv[16];
    const auto *salt = reinterpret_cast<const unsigned char *>(data.constData() + 8);
    // One round of MD5 yields 16 bytes per digest, so three chained digests fill the 32-byte key
    // and then the 16-byte IV.
    EVP_BytesToKey(EVP_aes_256_cbc(), EVP_md5(), salt,
                   reinterpret_cast<const unsigned char *>(pass.constData()), pass.size(), 1, key, iv);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // EVP_DecryptUpdate may need room for its input plus one block: (size - 16) + 16 is exactly
    // the size of data.
    QByteArray out(data.size(), '\0');
    int l1 = 0;
    int l2 = 0;
    // The order matters: the final call writes behind the l1 bytes already produced, and it fails
    // when the padding is wrong.
    const bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv) == 1 &&
                    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &l1,
                                      reinterpret_cast<const unsigned char *>(data.constData() + 16),
                                      data.size() - 16) == 1 &&
                    EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + l1, &l2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        return QByteArray("<decrypt failed>");
    }
    // For 15 bytes of plain text the update holds back the only block (l1 = 0) and the final call
    // delivers it without padding (l2 = 15).
    out.truncate(l1 + l2);
    return out;
}

}  // namespace

class tst_WebApiCrypto : public QObject
{
    Q_OBJECT
private slots:
    void rsaLengthLimit_data();
    void rsaLengthLimit();
    void rsaKeepsFullLengthAndReadsLeadingHex();
    void rsaBadKey_data();
    void rsaBadKey();
    void aesRoundTrip_data();
    void aesRoundTrip();
    void aesFreshSalt();
    void hexToBase64_data();
    void hexToBase64();
    void randomKey_data();
    void randomKey();
};

// PKCS #1 v1.5 padding takes at least 11 bytes of the modulus length: 128 - 11 = 117 and 256 - 11
// = 245. Each key size is tried at its limit and one byte above.
void tst_WebApiCrypto::rsaLengthLimit_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("ok");
    QTest::newRow("1024 bits, 117 bytes") << 1024 << 117 << true;
    QTest::newRow("1024 bits, 118 bytes") << 1024 << 118 << false;
    QTest::newRow("2048 bits, 245 bytes") << 2048 << 245 << true;
    QTest::newRow("2048 bits, 246 bytes") << 2048 << 246 << false;
    QTest::newRow("2048 bits, empty") << 2048 << 0 << true;
}

void tst_WebApiCrypto::rsaLengthLimit()
{
    QFETCH(int, bits);
    QFETCH(int, length);
    QFETCH(bool, ok);
    KeyPair pair;
    QVERIFY(MakeKey(bits, pair));
    // An ASCII letter takes one byte in UTF-8, so length counts bytes as well as characters.
    const QString plain(length, QLatin1Char('p'));
    const QByteArray cipher = BorvRsaPublicEncrypt(plain, pair.modulusHex);
    // Text over the limit has to give an empty result, not a shortened or split one.
    if (!ok) {
        QVERIFY(cipher.isEmpty());
        return;
    }
    QCOMPARE(cipher.size(), bits / 8);
    QCOMPARE(RsaDecrypt(pair.key, cipher), plain.toUtf8());
}

void tst_WebApiCrypto::rsaKeepsFullLengthAndReadsLeadingHex()
{
    KeyPair pair;
    QVERIFY(MakeKey(1024, pair));
    const QString plain = QStringLiteral("passwd=%22\u00e4b%22&client_time=1700000000");
    // Trailing non-hexadecimal text ends the modulus; many encryptions: every one decrypts and
    // keeps the modulus length, also when its leading byte is zero (about 1 in 256).
    for (int i = 0; i < 300; ++i) {
        const QByteArray cipher = BorvRsaPublicEncrypt(plain, pair.modulusHex + QStringLiteral(" trailing"));
        QCOMPARE(cipher.size(), 128);
        QCOMPARE(RsaDecrypt(pair.key, cipher), plain.toUtf8());
    }
}

// "0F" parses as hexadecimal, but a one-byte modulus has no room for the padding; the other two
// rows contain no leading digits at all.
void tst_WebApiCrypto::rsaBadKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << QString();
    QTest::newRow("no hex digits") << QStringLiteral("zzzz");
    QTest::newRow("tiny modulus") << QStringLiteral("0F");
}

void tst_WebApiCrypto::rsaBadKey()
{
    QFETCH(QString, key);
    QVERIFY(BorvRsaPublicEncrypt(QStringLiteral("x"), key).isEmpty());
}

void tst_WebApiCrypto::aesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("pass");
    QTest::newRow("empty data") << QByteArray() << QStringLiteral("k");
    QTest::newRow("one block minus one") << QByteArray(15, 'a') << QStringLiteral("abc");
    QTest::newRow("exact block") << QByteArray(16, 'b') << GenerateRandomKey(501);
    QTest::newRow("utf-8 pass phrase") << QByteArray("{\"passwd\":\"x\"}") << QStringLiteral("p\u00e4ss");
}

void tst_WebApiCrypto::aesRoundTrip()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, pass);
    const QByteArray out = BorvAesEncrypt(data, pass);
    // Padding adds 1 to 16 bytes, a whole block when the data already fills its last one: with the
    // 16-byte header, 0 and 15 bytes give 32, and 16 bytes give 48.
    QCOMPARE(out.size(), 16 + 16 * (data.size() / 16 + 1));
    QVERIFY(out.startsWith("Salted__"));
    QCOMPARE(AesDecryptSalted(out, pass.toUtf8()), data);
}

// Equal input must give different output, so the salt has to change from call to call.
void tst_WebApiCrypto::aesFreshSalt()
{
    QVERIFY(BorvAesEncrypt("same", QStringLiteral("k")) != BorvAesEncrypt("same", QStringLiteral("k")));
}

void tst_WebApiCrypto::hexToBase64_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QByteArray>("b64");
    QTest::newRow("Hello") << QStringLiteral("48656c6c6f") << QByteArray("SGVsbG8=");
    QTest::newRow("empty") << QString() << QByteArray();
    // A lone digit is kept as four bits and filled up with zeros to six: 0100 becomes 010000,
    // which is 16 or Q. Three padding signs then complete the group of four.
    QTest::newRow("one digit") << QStringLiteral("4") << QByteArray("Q===");
    QTest::newRow("three bytes") << QStringLiteral("FFFEFD") << QByteArray::fromHex("FFFEFD").toBase64();
    QTest::newRow("upper case") << QStringLiteral("ABCDEF0123")
                                << QByteArray::fromHex("ABCDEF0123").toBase64();
}

void tst_WebApiCrypto::hexToBase64()
{
    QFETCH(QString, hex);
    QFETCH(QByteArray, b64);
    QCOMPARE(BorvHex2B64(hex), b64);
}

void tst_WebApiCrypto::randomKey_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("501") << 501;
    QTest::newRow("0") << 0;
    QTest::newRow("negative") << -3;
}

void tst_WebApiCrypto::randomKey()
{
    QFETCH(int, count);
    const QString alphabet =
        QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ~!@#$%^&*()_+-/");
    // Guards the test's own list against a typing slip: 10 digits, 52 letters and 15 symbols.
    QCOMPARE(alphabet.size(), 77);
    const QString key = GenerateRandomKey(count);
    // A negative count has to act like zero and give an empty key.
    QCOMPARE(key.size(), qMax(count, 0));
    for (QChar ch : key) {
        QVERIFY(alphabet.contains(ch));
    }
    // Two empty keys are equal, so only the long row can demand that a second key differs.
    if (count > 100) {
        QVERIFY(GenerateRandomKey(count) != key);
    }
}

QTEST_APPLESS_MAIN(tst_WebApiCrypto)
#include "tst_WebApiCrypto.moc"
