#pragma once
// MD5 message digest of one message, fed in pieces (a wrapper of the engine's MD5 functions).

#include "media/digest/MD5Digest.h"

class MD5
{
public:
    MD5();
    void Init();
    void AddMD5(const unsigned char *data, unsigned int len);
    void EndMD5();
    // The digest of the message ended by EndMD5 as 32 lower-case hexadecimal characters in a
    // malloc'ed string that the caller frees; null when the allocation fails.
    char *psz_md5_hash() const;

private:
    __tag_MD5_CTX m_ctx;
    unsigned char m_digest[16];
};
