/*
 * Holds what demuxers over a part reader share: opening the reader, creating the outputs, reading
 * and sending one part, and the shutdown. OpenReader has to succeed before a derived class calls
 * ReadPart and SendPart, since the reader's first part tells which codecs to set up. Blocks pass
 * from ReadPart through the derived class to SendPart, which gives them up. Close releases blocked
 * calls and stops the thread before it deletes the reader and the outputs.
 */
#include "media/demux/DemuxReaderBase.h"

#include "core/JournalSender.h"
#include "media/Block.h"
#include "media/BlockFifo.h"
#include "media/Clock.h"
#include "media/ESOut.h"
#include "media/GlobalInfoBase.h"
#include "media/demux/CodecNameSetup.h"
#include "media/demux/DemuxMFDataReader.h"

DemuxReaderBase::DemuxReaderBase(const char *name, GlobalInfoBase *info, DemuxMFDataReader *reader)
    : DemuxBase(name, info), m_reader(reader)
{
}

DemuxReaderBase::~DemuxReaderBase()
{
    const QByteArray name = m_name.toUtf8();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "~%s begin.", name.constData());
    // In a destructor this runs the Close of this class at most, because the derived part is
    // already gone.
    Close();
    UnregModule();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG, "~%s end.", name.constData());
}

// Returns a separate result for a missing reader, a URL the reader does not serve and a failed
// connection. The caller chooses the log level for the second case.
int DemuxReaderBase::OpenReader(LOG_LEVEL unsupportedLevel)
{
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "%s open begin.", m_name.toUtf8().constData());
    if (!m_reader) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_ERROR, "The DemuxMFDataReader is null.");
        return DEMUX_NO_READER;
    }
    if (!m_reader->IsSupported()) {
        VTRY_LOG(LOG_CATEG_DEMUXER, unsupportedLevel, "The media is not supported.");
        return DEMUX_NO_MODULE;
    }
    if (m_info)
        m_info->SetDemux(this);
    m_videoFormat.Init(ES_KIND_VIDEO);
    // A starting value only; CreateVdoESOut fills the format anew when the reader names a known
    // codec.
    m_videoFormat.codec = VTRY_FOURCC('M', 'J', 'P', 'G');
    // Must come before CreateESOut, because the codec text and the configuration bytes are known
    // only once the first part is prepared.
    if (m_reader->BeginRead() != DATA_READER_OK) {
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Failed to prepare data feed");
        return DEMUX_FAILED;
    }
    if (!m_videoES) {
        const int created = CreateESOut(m_reader);
        if (created != DEMUX_SUCCESS) {
            VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_INFO, "Failed to create elementary stream out.");
            return created;
        }
    }
    return DEMUX_SUCCESS;
}

// Returns a block the caller owns, or null when there is no buffer or the read failed; a half-read
// block is deleted here.
Block *DemuxReaderBase::ReadPart(int length)
{
    Block *block = new Block(length);
    if (!block->buffer || m_reader->Read(block->buffer, length) != 0) {
        delete block;
        return nullptr;
    }
    return block;
}

// Consumes the block whatever happens. It returns -1 when the media type has no output, and
// otherwise the result of SendData, which can also report a dropped block.
int DemuxReaderBase::SendPart(Block *block, int mediaType, bool fileTime)
{
    ESOut *out = mediaType == MEDIA_ES_VIDEO ? m_videoES : mediaType == MEDIA_ES_AUDIO ? m_audioES : nullptr;
    if (!out) {
        delete block;
        return -1;
    }
    // The clock adjusts the block before it is queued, since the block belongs to the output
    // afterwards.
    if (m_clock) {
        if (fileTime)
            m_clock->CorrectTimeFile(block, static_cast<MediaES>(mediaType));
        else
            m_clock->CorrectTime(block, static_cast<MediaES>(mediaType));
    }
    return out->SendData(block);
}

int DemuxReaderBase::CreateESOut(DemuxMFDataReader *reader)
{
    CreateVdoESOut(reader);
    CreateAdoESOut(reader);
    if (!m_videoES) {
        // Sound alone is accepted only if the stream names no video. The text ";PCMU" succeeds
        // with an audio output, while "H264;PCMU" without a video decoder fails instead of playing
        // without its picture.
        if (!m_audioES || !GetVdoCodec(reader).isEmpty())
            return DEMUX_NO_MODULE;
        VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "%s create es out end, sound only.",
                 m_name.toUtf8().constData());
        return DEMUX_SUCCESS;
    }
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "%s create es out end.", m_name.toUtf8().constData());
    return DEMUX_SUCCESS;
}

QString DemuxReaderBase::GetVdoCodec(DemuxMFDataReader *reader)
{
    return CodecNameSetup::VideoCodecName(reader->GetCodec());
}

QString DemuxReaderBase::GetAdoCodec(DemuxMFDataReader *reader)
{
    return CodecNameSetup::AudioCodecName(reader->GetCodec());
}

void DemuxReaderBase::CreateVdoESOut(DemuxMFDataReader *reader)
{
    // The temporary name bytes live until the call returns, so the pointer must not be kept beyond
    // it.
    CodecNameSetup::SetUpVideo(m_name.toUtf8().constData(), GetVdoCodec(reader), reader, m_info,
                               m_videoFormat, m_videoES, m_keyFrameTest);
}

void DemuxReaderBase::CreateAdoESOut(DemuxMFDataReader *reader)
{
    CodecNameSetup::SetUpAudio(m_name.toUtf8().constData(), GetAdoCodec(reader), reader, m_info,
                               m_audioFormat, m_audioES);
}

int DemuxReaderBase::NotifyNextLevel2Destory()
{
    CodecNameSetup::NotifyOutputsToFinish(m_videoES, m_audioES);
    return MODULE_THREAD_SUCCESS;
}

void DemuxReaderBase::Abort()
{
    // The reader is null after Close, so a late Abort does nothing.
    if (m_reader)
        m_reader->AbortDataRead();
}

int DemuxReaderBase::Close()
{
    const QByteArray name = m_name.toUtf8();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "%s close start.", name.constData());
    // A candidate the factory dropped must not forget the demuxer that replaced it.
    if (m_info && m_info->GetDemux() == this)
        m_info->SetDemux(nullptr);
    // The demux thread may be blocked in the reader or in SendData on a full queue. Both are
    // released before ThreadStop, so that the thread can leave those calls.
    Abort();
    CodecNameSetup::WakeOutputs(m_videoES, m_audioES, BLOCK_FIFO_CLOSING);
    if (m_thread)
        ThreadStop();
    // Deleted only after the thread has been stopped, as Demux uses these objects without a lock.
    // Setting them to null lets the destructor call Close a second time.
    delete m_reader;
    m_reader = nullptr;
    delete m_videoES;
    m_videoES = nullptr;
    delete m_audioES;
    m_audioES = nullptr;
    ClearModReady();
    VTRY_LOG(LOG_CATEG_DEMUXER, LOG_LEVEL_DEBUG2, "%s close end.", name.constData());
    return DEMUX_SUCCESS;
}
