#pragma once
// The 148-byte punch command exchanged with the relay service's punch servers, and the
// scrambling of its data field.

#include <cstdint>
#include <string>

namespace LibPunch {

enum COMMAND_CODE : uint32_t
{
    COMMAND_CODE_QUERY = 1,
    COMMAND_CODE_QUERY_OTHER = 2,
};

enum COMMAND_OPTION : uint8_t
{
    COMMAND_OPTION_NONE = 0,
    COMMAND_OPTION_CRYPTO = 1,
};

constexpr int COMMAND_DATA_SIZE = 128;
// Scrambling sends only the first 128 bytes of the padded cipher text, so the last block
// never decrypts: only this many data bytes survive a scrambled exchange.
constexpr int COMMAND_CRYPTO_USABLE = COMMAND_DATA_SIZE - 16;

#pragma pack(push, 1)
struct command_t
{
    uint8_t version;
    uint8_t reserved1[3];
    uint32_t code;
    uint16_t length;
    uint16_t checksum;
    uint8_t option;
    uint8_t reserved2;
    uint16_t random1;
    uint16_t random2;
    uint16_t random3;
    uint8_t data[COMMAND_DATA_SIZE];
};
#pragma pack(pop)
static_assert(sizeof(command_t) == 148, "punch command size");

class CommandHandler
{
public:
    // Builds a command ready for the wire (network byte order, data scrambled when the
    // option asks for it). False, building nothing, when the data is longer than 128 bytes,
    // or, scrambled, longer than the 112 bytes a scrambled field carries.
    static bool set(command_t &command, uint32_t code, const void *data, int length, uint8_t option);
    // Turns a received command into host order and checks it: false for a length above 128
    // or a checksum that does not match.
    static bool get(command_t &command);
    // To host byte order and, when scrambled, unscrambles the data field.
    static void parse(command_t &command);
    static bool compare(const command_t &a, const command_t &b);
    // Checksum of a command in host byte order with unscrambled data.
    static uint16_t compute_checksum(const command_t &command);
};

// The runtime's pseudo-random generator, seeded once with the current time.
int MyRand();
// Scrambles (encrypt true) or unscrambles the 128-byte data field in place; false on failure.
bool DataCrypto(uint8_t *data, uint16_t random1, uint16_t random2, uint16_t random3, bool encrypt);
// Lower-case hexadecimal MD5 of text.
std::string GetMd5String(const std::string &text);

}  // namespace LibPunch
