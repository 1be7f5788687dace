/*
 * Digests one message through Init, AddMD5 for each piece and EndMD5, after which the text can be
 * read.
 */
#include "media/MD5.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

MD5::MD5()
{
    Init();
}

void MD5::Init()
{
    MD5Init(&m_ctx);
    memset(m_digest, 0, sizeof(m_digest));
}

void MD5::AddMD5(const unsigned char *data, unsigned int len)
{
    MD5Update(&m_ctx, data, len);
}

void MD5::EndMD5()
{
    MD5Final(&m_ctx, m_digest);
}

char *MD5::psz_md5_hash() const
{
    char *text = static_cast<char *>(malloc(33));
    if (!text)
        return nullptr;
    // Each terminator is overwritten by the next pair; the last lands in byte 32.
    for (int i = 0; i < 16; ++i)
        snprintf(text + i * 2, 3, "%02x", m_digest[i]);
    return text;
}
