// Task-queue replies and central-management query answers on arbitrary text, judged by the
// re-sign-in guard against a session state taken from the first byte: members of any JSON type are read or
// skipped without an exception, and however often a differing reply comes, the guard asks for at most its
// bounded number of re-sign-ins before it gives up.
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/taskqueue/ReSignInGuard.h"
#include "store/CMSInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    if (size < 1) {
        return 0;
    }
    // The session: enabled, mode 0 to 3, masked, failover 0 to 7.
    const uint8_t state = data[0];
    Json::Value info;
    info["central_enable"] = (state & 1) != 0;
    info["central_mode"] = (state >> 1) & 3;
    info["central_rec_mask_mode"] = (state & 8) != 0;
    info["central_failover_status"] = (state >> 4) & 7;
    CMSInfo *cms = CMSInfo::GetInstance();
    cms->Reset();
    cms->UpdateCmsInfo(info);

    Json::Value reply;
    VTRYJson::Parse(FuzzSupport::Text(data + 1, size - 1), reply);
    ReSignInGuard guard;
    qint64 now = 0;
    guard.SetClock([&now] { return now; });
    guard.SetScheduler([](int, std::function<void()> run) { run(); });
    int reSignIns = 0;
    int giveUps = 0;
    QObject::connect(&guard, &ReSignInGuard::SigReSignIn, [&reSignIns] { ++reSignIns; });
    QObject::connect(&guard, &ReSignInGuard::SigGiveUp, [&giveUps](const QString &) { ++giveUps; });
    // Odd sessions hear the text as the periodic central-management query's answer instead.
    const bool asCmsInfo = (state & 0x80) != 0;
    for (int round = 0; round <= ReSignInGuard::kMaxAttempts; ++round) {
        if (asCmsInfo) {
            guard.CheckCmsInfo(reply);
        } else {
            guard.Check(reply);
        }
        now += 1000;
    }
    // The same reply every time: either it agrees (nothing), or the bounded streak then the stop.
    FuzzSupport::Require((reSignIns == 0 && giveUps == 0) ||
                         (reSignIns == ReSignInGuard::kMaxAttempts && giveUps == 1));
    FuzzSupport::Require(guard.GetAttempts() <= ReSignInGuard::kMaxAttempts);
    return 0;
}
