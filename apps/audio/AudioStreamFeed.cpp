/*
 * Takes a copy of the signed-in server's address and session cookie for a worker thread, and feeds
 * decoded sound to the shared mixer at the pace the speaker plays it.
 */
#include "apps/audio/AudioStreamFeed.h"

#include "media/BaseThread.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioMixerThread.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"

AudioStreamTarget AudioStreamTarget::Capture()
{
    AudioStreamTarget target;
    // Without a server list the host stays empty and the port 0; the cookie is still read.
    if (BorvServerList *servers = GlobalStore::GetServerList()) {
        const BorvServerInfo &host = servers->GetLocalhost();
        target.host = host.GetIp().toUtf8();
        target.port = host.GetPort();
        target.https = host.IsHttps();
    }
    target.cookie = GetCookie(0).toUtf8();
    return target;
}

bool AudioStreamFeed::WriteToMixer(BaseThread *thread, const void *owner, AudioMixerInputType type,
                                   const unsigned char *data, unsigned length, const std::function<bool()> &goOn)
{
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    AudioDeviceBase *device = AudioDeviceBase::GetInstance();
    if (!mixer || !device) {
        return false;
    }
    const int perMs = qMax(1, device->GetAoBufferSizePerMs());
    unsigned offset = 0;
    while (offset < length) {
        if (thread->IsQuit() || !goOn()) {
            return false;
        }
        const int accepted = mixer->WriteData(owner, type, data + offset, static_cast<int>(length - offset));
        offset += static_cast<unsigned>(qMax(0, accepted));
        // At 32 bytes per ms, 3200 accepted bytes play for 100 ms, so the wait is 90 ms. Nothing
        // accepted gives -10 and thus the 5 ms wait.
        const int playMs = accepted / perMs - kLeadMs;
        const unsigned long wait = static_cast<unsigned long>(playMs > 0 ? playMs : kShortWaitMs);
        // The last bytes are waited for too, unless they play for 10 whole ms or less.
        if (offset >= length && playMs <= 0) {
            break;
        }
        if (thread->WaitEvent(wait) == BaseThread::WAIT_QUIT) {
            return false;
        }
    }
    return true;
}
