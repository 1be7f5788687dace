#pragma once
// libcrypto, loaded by its first user rather than with the client: mapping and binding it (its
// three thousand calls bound at load, a third of the dynamic loader's symbol look-ups before
// main, and a hundred-odd pages written) cost every start about 2 ms, while the first decryption
// comes well after main. Start-up loads it on a pool thread before the TLS library's set-up
// (TlsDefaults), so that the first caller on the GUI thread finds it loaded; the calls below wait
// for that one load.
//
// Each call mirrors the library's call of the same name. While the library cannot be loaded they
// answer as the library does when it fails (0, or null), the digests and ciphers null, and
// OPENSSL_cleanse still clears its bytes.
// Any thread.

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

// The library's calls the client makes.
#define VANTORY_CRYPTO_CALLS(X)     \
    X(BN_free)                      \
    X(BN_hex2bn)                    \
    X(BN_new)                       \
    X(BN_set_word)                  \
    X(ERR_clear_error)              \
    X(ERR_error_string_n)           \
    X(ERR_peek_last_error)          \
    X(EVP_BytesToKey)               \
    X(EVP_CIPHER_CTX_ctrl)          \
    X(EVP_CIPHER_CTX_free)          \
    X(EVP_CIPHER_CTX_new)           \
    X(EVP_DecryptFinal_ex)          \
    X(EVP_DecryptInit_ex)           \
    X(EVP_DecryptUpdate)            \
    X(EVP_Digest)                   \
    X(EVP_EncryptFinal_ex)          \
    X(EVP_EncryptInit_ex)           \
    X(EVP_EncryptUpdate)            \
    X(EVP_PKEY_CTX_free)            \
    X(EVP_PKEY_CTX_new_from_name)   \
    X(EVP_PKEY_CTX_new_from_pkey)   \
    X(EVP_PKEY_CTX_set_rsa_padding) \
    X(EVP_PKEY_encrypt)             \
    X(EVP_PKEY_encrypt_init)        \
    X(EVP_PKEY_free)                \
    X(EVP_PKEY_fromdata)            \
    X(EVP_PKEY_fromdata_init)       \
    X(EVP_PKEY_get_size)            \
    X(EVP_aes_128_cbc)              \
    X(EVP_aes_256_cbc)              \
    X(EVP_aes_256_gcm)              \
    X(EVP_md5)                      \
    X(OPENSSL_cleanse)              \
    X(OSSL_PARAM_BLD_free)          \
    X(OSSL_PARAM_BLD_new)           \
    X(OSSL_PARAM_BLD_push_BN)       \
    X(OSSL_PARAM_BLD_to_param)      \
    X(OSSL_PARAM_free)              \
    X(RAND_bytes)

class CryptoLib
{
public:
    struct Calls
    {
#define VANTORY_CRYPTO_MEMBER(name) decltype(&::name) name;
        VANTORY_CRYPTO_CALLS(VANTORY_CRYPTO_MEMBER)
#undef VANTORY_CRYPTO_MEMBER
    };

    CryptoLib() = delete;

    // The library's calls, loading it on the first call (the callers meanwhile wait); the
    // failing stand-ins above when it is missing or lacks a call.
    static const Calls &Get();
    // Whether the library was loaded with every call.
    static bool IsLoaded();
};
