/*
 * Narrows the multipart demuxer to sound alone: the stream is turned away before the reader is
 * touched unless the player plays a speaker's audio, and the output setup that follows goes
 * straight to the audio side.
 */
#include "media/demux/DemuxSpeaker.h"

#include "core/JournalSender.h"
#include "media/GlobalInfoBase.h"
#include "media/demux/DemuxMFDataReader.h"

DemuxSpeaker::DemuxSpeaker(const QString &url, GlobalInfoBase *info, DemuxMFDataReader *reader)
    : DemuxMF(url, info, reader)
{
}

int DemuxSpeaker::Open(ModuleBase *stream)
{
    // Without player info the kind of stream is unknown, which counts as a refusal.
    if (!m_info || !m_info->IsOnlySpeakerAdoStream()) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "Is not speaker stream");
        return DEMUX_FAILED;
    }
    return DemuxMF::Open(stream);
}

int DemuxSpeaker::CreateESOut(DemuxMFDataReader *reader)
{
    CreateAdoESOut(reader);
    if (!m_audioES)
        return DEMUX_NO_MODULE;
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "DemuxMF create es out end.");
    return DEMUX_SUCCESS;
}

QString DemuxSpeaker::GetAdoCodec(DemuxMFDataReader *reader)
{
    return reader ? reader->GetCodec().toUpper() : QString();
}
