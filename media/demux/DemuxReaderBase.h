#pragma once
// Base of the demuxers over a DemuxMFDataReader (DemuxMF and those built on it, DemuxWs): owns
// the reader and the two elementary-stream outputs, opens the reader and sets the outputs up
// from the first part's codec names (CodecNameSetup), hands blocks to the output of their
// kind, and tears down: abort the reader, wake the outputs' queues, stop the demux thread,
// free reader and outputs. Log lines carry the module name of the concrete demuxer.
//
// Threads: Open on the thread that starts the play, Demux on the demux thread, Abort and
// Close on the thread that stops the player (Abort reaches a reader blocked in a read).

#include <QString>

#include "core/JournalDefs.h"
#include "media/DemuxBase.h"
#include "media/ESFormat.h"

class Block;
class DemuxMFDataReader;
class ESOut;

class DemuxReaderBase : public DemuxBase
{
public:
    // Takes ownership of `reader` (may be null: Open and Demux then fail).
    DemuxReaderBase(const char *name, GlobalInfoBase *info, DemuxMFDataReader *reader);
    ~DemuxReaderBase() override;

    int NotifyNextLevel2Destory() override;
    void Abort() override;
    int Close() override;

    // Video, then audio setup; 0x3000 when a video output exists afterwards, or when the
    // stream names no video codec and its sound has an output (it plays its sound alone);
    // else 0x3005.
    virtual int CreateESOut(DemuxMFDataReader *reader);
    // The audio codec name: the codec text after its first ";", upper-cased.
    virtual QString GetAdoCodec(DemuxMFDataReader *reader);
    // The video codec name: the codec text up to its first ";", upper-cased.
    QString GetVdoCodec(DemuxMFDataReader *reader);
    void CreateVdoESOut(DemuxMFDataReader *reader);
    void CreateAdoESOut(DemuxMFDataReader *reader);

    ESOut *GetVideoES() const { return m_videoES; }
    ESOut *GetAudioES() const { return m_audioES; }
    const ESFormat &GetVideoFormat() const { return m_videoFormat; }
    const ESFormat &GetAudioFormat() const { return m_audioFormat; }

protected:
    // The opening both demuxers share: checks reader and URL, registers the demuxer with the
    // player (so that its abort reaches the reader), connects and prepares the first part, and
    // sets up the outputs when none exist. 0x3000, or the code Open returns; "The media is not
    // supported." is written at `unsupportedLevel`.
    int OpenReader(LOG_LEVEL unsupportedLevel);
    // A block holding the current part's `length` bytes, or null when they cannot be read.
    Block *ReadPart(int length);
    // Stamps the block with the clock's session (CorrectTimeFile when `fileTime`) and hands it
    // to the output of `mediaType`: the output's result, or -1 when there is no such output
    // (the block is deleted).
    int SendPart(Block *block, int mediaType, bool fileTime);

    DemuxMFDataReader *m_reader;
    ESOut *m_videoES = nullptr;
    ESOut *m_audioES = nullptr;
    ESFormat m_videoFormat;
    ESFormat m_audioFormat;
};
