#pragma once
// The multipart-frame demuxer: demuxes any stream that a DemuxMFDataReader delivers part by
// part (one encoded frame per part). Open connects the reader, sets up one video and one audio
// output from the first part's codec names (CodecNameSetup) and delivers that part; each
// Demux call then hands one part as one block to the output of its kind. Video parts are
// dropped from a late-video drop until the next key frame, audio parts with them.
//
// In live view that is not real time (buffered or synchronised play) a part whose time stamp
// jumps more than 100 s from the last delivered one ends the play: the queue behind the
// output could not hold such a gap.
//
// Threads: Open on the thread that starts the play, Demux on the demux thread, Abort and
// Close on the thread that stops the player (Abort reaches a reader blocked in a read). The
// frame-rate line is shared by all instances of the process.

#include <QString>

#include "media/DemuxBase.h"
#include "media/ESFormat.h"

class DemuxMFDataReader;
class ESOut;

class DemuxMF : public DemuxBase
{
public:
    // Takes ownership of `reader` (may be null: Open and Demux then fail) and gives it `url`.
    DemuxMF(const QString &url, GlobalInfoBase *info, DemuxMFDataReader *reader);
    ~DemuxMF() override;

    int NotifyNextLevel2Destory() override;
    int Demux() override;
    // The stream argument is not used (the reader is the source).
    int Open(ModuleBase *stream) override;
    void Abort() override;
    int Close() override;
    long long GetTotalTimeMS() override;
    long long GetCurTimeMS() override;

    // Video, then audio setup; 0x3000 when a video output exists afterwards, else 0x3005.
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

    // Writes "Demux FPS = %d", the video parts delivered per second by all instances together,
    // once at least 10 s have passed since the last such line (the first call starts the count).
    static void PrintFPS();

protected:
    // Block of the current part, time-stamped (a part without time gets the wall clock), or
    // null when it cannot be read.
    Block *ReadPart(int length, long long &timestamp);

    DemuxMFDataReader *m_reader;
    ESOut *m_videoES = nullptr;
    ESOut *m_audioES = nullptr;
    ESFormat m_videoFormat;
    ESFormat m_audioFormat;
    bool m_timeJumpCheck = false;
    long long m_lastSentTime = 0;
};
