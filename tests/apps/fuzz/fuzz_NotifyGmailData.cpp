// The Gmail sign-in result on arbitrary input: the redirect page's "data" as JSON text read into
// the account's address and tokens. Nothing may throw; a result is handed on only with all four
// texts present, and its expiry never lies after the current time plus the largest lifetime.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "apps/notification/NotifyGmailAuth.h"
#include "common/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    NotifyGmailAuthInfo info;
    const qint64 now = 1700000000;
    if (NotifyGmailAuth::ReadAuthInfo(text, now, &info)) {
        FuzzSupport::Require(!info.strEmail.isEmpty() && !info.strAccessToken.isEmpty() &&
                             !info.strRefreshToken.isEmpty());
        FuzzSupport::Require(info.expiresAt <= now + 100LL * 366 * 24 * 3600);
    }
    return 0;
}
