#include "player/NullAudioOut.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "store/sMediaInfo.h"

namespace NullAudioOutFile {

BorvBaseAudioOut::Factory &InstalledFactory()
{
    static BorvBaseAudioOut::Factory factory;
    return factory;
}

}  // namespace NullAudioOutFile

BorvBaseAudioOut *BorvBaseAudioOut::CreateInstance(QObject *parent, const bool &supported)
{
    if (const Factory &factory = NullAudioOutFile::InstalledFactory()) {
        if (BorvBaseAudioOut *control = factory(parent, supported)) {
            return control;
        }
    }
    return new NullAudioOut(parent);
}

void BorvBaseAudioOut::SetFactory(Factory factory)
{
    NullAudioOutFile::InstalledFactory() = std::move(factory);
}

void BorvBaseAudioOut::SetInfo(const sMediaInfo &info, LiveViewAudioUIInfo &ui)
{
    m_mediaInfo = info;
    m_ui = ui;
}

bool BorvBaseAudioOut::IsSameDevice(const sMediaInfo &info) const
{
    return m_mediaInfo.itemType == info.itemType && m_mediaInfo.serverId == info.serverId &&
           m_mediaInfo.cameraId == info.cameraId && m_mediaInfo.lvInfo.itemId == info.lvInfo.itemId;
}

void NullAudioOut::StopAndReset()
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "Null audio out: stop and reset");
}

void NullAudioOut::SetInfo(const sMediaInfo &info, BorvOsdPanel *osd)
{
    Q_UNUSED(osd)
    m_mediaInfo = info;
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "Null audio out: item %d of server %d", info.cameraId,
             info.serverId);
}

void NullAudioOut::QueryAudioPattern()
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG2, "Null audio out: no audio pattern");
}
