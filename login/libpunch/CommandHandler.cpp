#include "login/libpunch/CommandHandler.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/CryptoLib.h"

namespace LibPunch {

int MyRand()
{
    static std::once_flag seeded;
    static std::mutex guard;
    std::call_once(seeded, [] { std::srand(static_cast<unsigned>(std::time(nullptr))); });
    std::lock_guard<std::mutex> lock(guard);
    return std::rand();
}

std::string GetMd5String(const std::string &text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (CryptoLib::Get().EVP_Digest(text.data(), text.size(), digest, &size, CryptoLib::Get().EVP_md5(),
                                    nullptr) != 1)
        return std::string();
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < size; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xF]);
    }
    return out;
}

namespace CommandHandlerFile {
// Key material: the decimal text of a random word hashed 1 to 4 times (the count chosen by
// two bits of another word); the first 16 characters of the hexadecimal digest are used.
std::string Derive(uint16_t word, uint16_t chooser, int shift)
{
    std::string text = std::to_string(word);
    const int rounds = 1 + ((chooser >> shift) & 0x3);
    for (int i = 0; i < rounds; ++i)
        text = GetMd5String(text);
    return text.substr(0, 16);
}
}  // namespace CommandHandlerFile

bool DataCrypto(uint8_t *data, uint16_t random1, uint16_t random2, uint16_t random3, bool encrypt)
{
    const std::string key = CommandHandlerFile::Derive(random1, random3, 0);
    const std::string iv = CommandHandlerFile::Derive(random2, random3, 2);
    if (key.size() != 16 || iv.size() != 16)
        return false;
    EVP_CIPHER_CTX *ctx = CryptoLib::Get().EVP_CIPHER_CTX_new();
    if (!ctx)
        return false;
    uint8_t out[COMMAND_DATA_SIZE + 32];
    std::memset(out, 0, sizeof(out));
    int produced = 0;
    int tail = 0;
    bool ok;
    const auto *k = reinterpret_cast<const unsigned char *>(key.data());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.data());
    if (encrypt) {
        ok = CryptoLib::Get().EVP_EncryptInit_ex(ctx, CryptoLib::Get().EVP_aes_128_cbc(), nullptr, k, v) ==
                 1 &&
             CryptoLib::Get().EVP_EncryptUpdate(ctx, out, &produced, data, COMMAND_DATA_SIZE) == 1 &&
             CryptoLib::Get().EVP_EncryptFinal_ex(ctx, out + produced, &tail) == 1;
    } else {
        // The padding block was never sent: the final step fails and the last 16 bytes of the
        // field stay zero, as the far end expects.
        ok = CryptoLib::Get().EVP_DecryptInit_ex(ctx, CryptoLib::Get().EVP_aes_128_cbc(), nullptr, k, v) ==
                 1 &&
             CryptoLib::Get().EVP_DecryptUpdate(ctx, out, &produced, data, COMMAND_DATA_SIZE) == 1;
        if (ok)
            CryptoLib::Get().EVP_DecryptFinal_ex(ctx, out + produced, &tail);
        std::memset(out + COMMAND_CRYPTO_USABLE, 0, COMMAND_DATA_SIZE - COMMAND_CRYPTO_USABLE);
    }
    CryptoLib::Get().EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return false;
    std::memcpy(data, out, COMMAND_DATA_SIZE);
    return true;
}

uint16_t CommandHandler::compute_checksum(const command_t &c)
{
    uint32_t sum = uint32_t(c.version) + c.length + c.random1 + c.random2 + c.random3 + c.code + c.option;
    const int length = c.length > COMMAND_DATA_SIZE ? COMMAND_DATA_SIZE : c.length;
    for (int i = 0; i < length; ++i)
        sum += c.data[i];
    return static_cast<uint16_t>(sum & 0xFFFF);
}

bool CommandHandler::set(command_t &c, uint32_t code, const void *data, int length, uint8_t option)
{
    if (length < 0 || length > COMMAND_DATA_SIZE)
        return false;
    if ((option & COMMAND_OPTION_CRYPTO) && length > COMMAND_CRYPTO_USABLE)
        return false;
    std::memset(&c, 0, sizeof(c));
    c.version = 2;
    c.length = static_cast<uint16_t>(length);
    c.option = option;
    c.code = code;
    c.random1 = static_cast<uint16_t>(MyRand() & 0xFFFF);
    c.random2 = static_cast<uint16_t>(MyRand() & 0xFFFF);
    c.random3 = static_cast<uint16_t>(MyRand() & 0xFFFF);
    if (length > 0 && data)
        std::memcpy(c.data, data, static_cast<size_t>(length));
    c.checksum = compute_checksum(c);
    if ((option & COMMAND_OPTION_CRYPTO) && !DataCrypto(c.data, c.random1, c.random2, c.random3, true))
        return false;
    c.length = htons(c.length);
    c.checksum = htons(c.checksum);
    c.code = htonl(c.code);
    c.random1 = htons(c.random1);
    c.random2 = htons(c.random2);
    c.random3 = htons(c.random3);
    return true;
}

void CommandHandler::parse(command_t &c)
{
    c.length = ntohs(c.length);
    c.checksum = ntohs(c.checksum);
    c.code = ntohl(c.code);
    c.random1 = ntohs(c.random1);
    c.random2 = ntohs(c.random2);
    c.random3 = ntohs(c.random3);
    if (c.option & COMMAND_OPTION_CRYPTO)
        DataCrypto(c.data, c.random1, c.random2, c.random3, false);
}

bool CommandHandler::get(command_t &c)
{
    parse(c);
    if (c.length > COMMAND_DATA_SIZE)
        return false;
    return c.checksum == compute_checksum(c);
}

bool CommandHandler::compare(const command_t &a, const command_t &b)
{
    return a.version == b.version && a.code == b.code && a.length == b.length &&
           std::memcmp(a.data, b.data, COMMAND_DATA_SIZE) == 0;
}

}  // namespace LibPunch
