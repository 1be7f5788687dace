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
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "NullAudioOut::StopAndReset()");
}

void NullAudioOut::SetInfo(const sMediaInfo &info, BorvOsdPanel *osd)
{
    Q_UNUSED(osd)
    Q_UNUSED(info)
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "NullAudioOut::SetInfo(const sMediaInfo&, BorvSlider*, QAbstractButton*)");
}

void NullAudioOut::QueryAudioPattern()
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "NullAudioOut::QueryAudioPattern()");
}

void NullAudioOut::SetInfo(const sMediaInfo &info, LiveViewAudioUIInfo &ui)
{
    Q_UNUSED(info)
    Q_UNUSED(ui)
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "NullAudioOut::SetInfo(sMediaInfo&, LiveViewAudioUIInfo&)");
}

void NullAudioOut::SetInfoAndStartTalk(sMediaInfo &info, QWidget *levelWidget)
{
    Q_UNUSED(info)
    Q_UNUSED(levelWidget)
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "NullAudioOut::SetInfoAndStartTalk(sMediaInfo&, QWidget*)");
}

void NullAudioOut::ChangeInfo(sMediaInfo &info)
{
    Q_UNUSED(info)
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "NullAudioOut::ChangeInfo(sMediaInfo&)");
}

void NullAudioOut::StopPlaying()
{
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "NullAudioOut::StopPlaying()");
}

void NullAudioOut::DoAudioPulse(int level)
{
    Q_UNUSED(level)
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "NullAudioOut::DoAudioPulse(int)");
}

void NullAudioOut::SetSrcMic(bool mic)
{
    Q_UNUSED(mic)
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "NullAudioOut::SetSrcMic(bool)");
}

bool NullAudioOut::IsSameDevice(const sMediaInfo &info) const
{
    Q_UNUSED(info)
    VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG, "NullAudioOut::IsSameCamera()");
    return true;
}
