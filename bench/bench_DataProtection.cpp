// Opening a stored password (DataProtection::Unprotect of a 32-byte secret) with the key read
// once per process, beside the same call reading the key file again each time (as every call
// did before) and bare OpenSSL AES-256-GCM with the key in memory (the reference). The ratios
// of the CPU times are printed at the end. Runs without a keyring (no session bus), so the key
// lives in the key file of a temporary configuration folder.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "platform/DataProtection.h"

namespace {

const QByteArray kEntropy = QByteArrayLiteral("Borvath Vantory Client");

QByteArray Secret()
{
    return QByteArray(32, 'p');
}

QByteArray Blob()
{
    QByteArray blob;
    DataProtection::Protect(Secret(), kEntropy, blob);
    return blob;
}

void BM_UnprotectKeyReadOnce(benchmark::State &state)
{
    const QByteArray blob = Blob();
    QByteArray plain;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataProtection::Unprotect(blob, kEntropy, plain));
    }
}
BENCHMARK(BM_UnprotectKeyReadOnce);

void BM_UnprotectKeyReadEachCall(benchmark::State &state)
{
    const QByteArray blob = Blob();
    QByteArray plain;
    for (auto _ : state) {
        DataProtection::ForgetKey();
        benchmark::DoNotOptimize(DataProtection::Unprotect(blob, kEntropy, plain));
    }
}
BENCHMARK(BM_UnprotectKeyReadEachCall);

// The same cipher, nonce, tag and authenticated entropy with OpenSSL alone.
void BM_BareAesGcmReference(benchmark::State &state)
{
    unsigned char key[32];
    unsigned char nonce[12];
    RAND_bytes(key, sizeof(key));
    RAND_bytes(nonce, sizeof(nonce));
    const QByteArray secret = Secret();
    unsigned char cipher[32];
    unsigned char tag[16];
    int len = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, nonce);
    EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char *>(kEntropy.constData()),
                      kEntropy.size());
    EVP_EncryptUpdate(ctx, cipher, &len, reinterpret_cast<const unsigned char *>(secret.constData()),
                      secret.size());
    EVP_EncryptFinal_ex(ctx, cipher + len, &len);
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, sizeof(tag), tag);
    EVP_CIPHER_CTX_free(ctx);
    unsigned char clear[32];
    for (auto _ : state) {
        EVP_CIPHER_CTX *dec = EVP_CIPHER_CTX_new();
        bool ok = EVP_DecryptInit_ex(dec, EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
                  EVP_DecryptUpdate(dec, nullptr, &len, reinterpret_cast<const unsigned char *>(kEntropy.constData()),
                                    kEntropy.size()) == 1 &&
                  EVP_DecryptUpdate(dec, clear, &len, cipher, sizeof(cipher)) == 1 &&
                  EVP_CIPHER_CTX_ctrl(dec, EVP_CTRL_GCM_SET_TAG, sizeof(tag), tag) == 1 &&
                  EVP_DecryptFinal_ex(dec, clear + len, &len) == 1;
        EVP_CIPHER_CTX_free(dec);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(clear);
    }
}
BENCHMARK(BM_BareAesGcmReference);

}  // namespace

int main(int argc, char **argv)
{
    // No keyring is reached: the key file of a private configuration folder serves.
    QTemporaryDir config;
    if (!config.isValid()) {
        std::fprintf(stderr, "No temporary folder\n");
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vantory-bench-bus");
    qunsetenv("XDG_RUNTIME_DIR");
    QCoreApplication app(argc, argv);
    if (Blob().isEmpty() || DataProtection::GetKeyStore() != DataProtection::KEY_STORE_FILE) {
        std::fprintf(stderr, "No key file to protect with\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_UnprotectKeyReadOnce", "BM_BareAesGcmReference"},
                                 {"BM_UnprotectKeyReadEachCall", "BM_BareAesGcmReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
