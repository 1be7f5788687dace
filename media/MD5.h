#pragma once
// MD5 message digest of one message, fed in pieces.

#include <cstdint>

class MD5
{
public:
    MD5();
    void Init();
    void AddMD5(const unsigned char *data, unsigned int len);
    void EndMD5();
    // The digest as 32 lower-case hexadecimal characters in a malloc'ed string that the caller
    // frees; null when the allocation fails.
    char *psz_md5_hash() const;

private:
    void Transform(const unsigned char *block);

    uint32_t m_bits[2];  // message length in bits: low word, high word
    uint32_t m_state[4];
    unsigned char m_buffer[64];
};
