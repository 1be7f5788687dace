// The header readers of the engine's raw HTTP path on arbitrary text: the WWW-Authenticate
// values of a 401 (the Digest challenge and the schemes named), the multipart content type with
// its boundary, boundary lines, part lengths and the lower-casing of header lines. The input is
// cut into header values at its line ends.
#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/FuzzSupport.h"
#include "media/net/MultipartUtils.h"
#include "media/net/VTRYHttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const QList<QByteArray> values = text.split('\n');
    DIGEST_ACCESS_AUTH digest;
    if (VTRYHttpClient::ParseDigestChallenge(values, digest))
        FuzzSupport::Require(VTRYHttpClient::HasChallenge(values, QByteArrayLiteral("digest")));
    VTRYHttpClient::HasChallenge(values, QByteArrayLiteral("Basic"));
    unsigned char hash[16];
    std::memcpy(hash, text.leftJustified(16, '\0').constData(), sizeof hash);
    FuzzSupport::Require(VTRYHttpClient::UnsignedHashToStr(hash).size() == 32);

    for (const QByteArray &value : values) {
        // The readers take NUL-terminated lines of at most their line buffer.
        const QByteArray line = value.left(VTRYHttpClient::kLineSize - 1);
        QByteArray delimiter;
        const int parsed = MultipartUtils::ParseContentType(line.constData(), delimiter);
        if (parsed == 0) {
            FuzzSupport::Require(delimiter.startsWith("--"));
            FuzzSupport::Require(delimiter.size() <= MultipartUtils::kMaxDelimiter + 2);
            const QByteArray key = MultipartUtils::SearchKey(delimiter);
            FuzzSupport::Require(!key.isEmpty());
            for (const QByteArray &other : values)
                MultipartUtils::LineHasBoundary(other.left(VTRYHttpClient::kLineSize - 1).constData(), delimiter);
        }
        int length = -1;
        if (MultipartUtils::ParseLength(line.constData(), length))
            FuzzSupport::Require(length >= 0);
        std::vector<char> lower(line.constData(), line.constData() + line.size() + 1);
        MultipartUtils::StringToLower(lower.data(), static_cast<int>(lower.size()));
    }
    return 0;
}
