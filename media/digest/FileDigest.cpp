/*
 * Computes keyed MD5 digests over a buffer in memory or over chosen ranges of a file. The file
 * path has two stages: the ranges go through plain MD5 in pieces of up to 1024 bytes, and the HMAC
 * then covers just that 16-byte result. The functions per file format supply a start offset and a
 * tail length and leave the rest to the shared routine. The key is fetched from the settings anew
 * for each digest, and an empty one ends the call before any file is opened.
 */
#include "media/digest/FileDigest.h"

#include <QSettings>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/FileUtils.h"
#include "media/digest/MD5Digest.h"
#include "platform/ClientSettingsStore.h"

namespace FileDigest_ {

const int kBlock = 64;
const int kTrailer = 512;  // bytes before the end (and before the tail) that are never digested

// RFC 2104 with MD5; a key longer than a block is replaced by its MD5.
void HMAC(const unsigned char *data, int length, const unsigned char *key, int keyLength,
          unsigned char out[16])
{
    // Starts as zeros because a short key is padded with zeros to 64 bytes; a hashed key fills the
    // first 16 bytes and leaves the other 48 zero.
    unsigned char keyBlock[kBlock] = {};
    if (keyLength > kBlock) {
        __tag_MD5_CTX ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, key, static_cast<unsigned>(keyLength));
        MD5Final(&ctx, keyBlock);
    } else if (keyLength > 0) {
        memcpy(keyBlock, key, static_cast<size_t>(keyLength));
    }
    // Key pad and message are joined in one buffer, so memory grows with the message: a 16-byte
    // file digest needs 80 bytes.
    std::vector<unsigned char> inner(kBlock + static_cast<size_t>(length > 0 ? length : 0));
    for (int i = 0; i < kBlock; ++i)
        inner[i] = keyBlock[i] ^ 0x36;
    if (length > 0)
        memcpy(inner.data() + kBlock, data, static_cast<size_t>(length));
    unsigned char innerDigest[16];
    __tag_MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, inner.data(), static_cast<unsigned>(inner.size()));
    MD5Final(&ctx, innerDigest);

    unsigned char outer[kBlock + 16];
    for (int i = 0; i < kBlock; ++i)
        outer[i] = keyBlock[i] ^ 0x5C;
    memcpy(outer + kBlock, innerDigest, 16);
    MD5Init(&ctx);
    MD5Update(&ctx, outer, sizeof(outer));
    MD5Final(&ctx, out);
}

}  // namespace FileDigest_

QByteArray GetFileDigestKey()
{
    // An unset value becomes an empty string and so an empty key, which the callers test for.
    return ClientSettingsStore::Open()->value(QStringLiteral("ExportDigestKey")).toString().toUtf8();
}

int BorvHMAC(const unsigned char *data, int length, unsigned char out[16])
{
    const QByteArray key = GetFileDigestKey();
    if (key.isEmpty())
        return -1;
    FileDigest_::HMAC(data, length, reinterpret_cast<const unsigned char *>(key.constData()), key.size(),
                      out);
    return 0;
}

int GetHMAC(std::string path, int offset, int tailLength, unsigned char out[16])
{
    const QByteArray key = GetFileDigestKey();
    if (key.isEmpty())
        return -1;
    const long long size = GetFileSize(path);
    // With a 1000-byte file and a tail of 2, end is 1000 - 512 - 2 = 486: bytes 0 to 485 are
    // digested here, 486 to 997 are skipped, and 998 and 999 follow as the tail.
    const long long end = size < 0 ? offset : size - FileDigest_::kTrailer - tailLength;
    FILE *file = fopen(path.c_str(), "rb");
    if (!file)
        return -1;
    if (fseeko(file, offset, SEEK_SET) != 0) {
        fclose(file);
        return -1;
    }
    __tag_MD5_CTX ctx;
    MD5Init(&ctx);
    unsigned char block[1024];
    long long position = offset;
    while (position < end) {
        // The last piece is cut at end, so that no byte of the skipped range enters the digest.
        const size_t want = static_cast<size_t>(std::min<long long>(sizeof(block), end - position));
        const size_t got = fread(block, 1, want, file);
        MD5Update(&ctx, block, static_cast<unsigned>(got));
        position += static_cast<long long>(got);
        if (got < want)
            break;
    }
    if (tailLength > 0) {
        std::vector<unsigned char> tail(static_cast<size_t>(tailLength));
        if (fseeko(file, -static_cast<off_t>(tailLength), SEEK_END) != 0 ||
            fread(tail.data(), 1, tail.size(), file) != tail.size()) {
            fclose(file);
            return -1;
        }
        // The tail continues the same MD5 with no separator, as if it directly followed the first
        // range.
        MD5Update(&ctx, tail.data(), static_cast<unsigned>(tail.size()));
    }
    fclose(file);
    unsigned char fileDigest[16];
    MD5Final(&ctx, fileDigest);
    FileDigest_::HMAC(fileDigest, 16, reinterpret_cast<const unsigned char *>(key.constData()), key.size(),
                      out);
    return 0;
}

int GetMp4HMAC(std::string path, unsigned char out[16])
{
    return GetHMAC(std::move(path), 3145764, 0, out);
}

int GetAVIHMAC(std::string path, unsigned char out[16])
{
    return GetHMAC(std::move(path), 240, 0, out);
}

int GetJpegHMAC(std::string path, unsigned char out[16])
{
    return GetHMAC(std::move(path), 0, 2, out);
}

long long GetFileSize(std::string path)
{
    // The QString argument selects the other overload, so this does not call itself.
    return GetFileSize(QString::fromStdString(path));
}
