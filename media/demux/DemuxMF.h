#pragma once
// The multipart-frame demuxer: demuxes any stream that a DemuxMFDataReader delivers part by
// part (one encoded frame per part). Open connects the reader, sets up one video and one audio
// output from the first part's codec names (DemuxReaderBase) and delivers that part; each
// Demux call then hands one part as one block to the output of its kind. Video parts are
// dropped from a late-video drop until the next key frame, audio parts with them. A part whose
// bytes cannot be read (a body cut short) is lost, not the end of the play: the reader's next
// PrepareNextRead says whether the stream goes on.
//
// In live view that is not real time (buffered or synchronised play) a part whose time stamp
// jumps more than 100 s from the last delivered one ends the play: the queue behind the
// output could not hold such a gap.
//
// Threads: Open on the thread that starts the play, Demux on the demux thread, Abort and
// Close on the thread that stops the player. The frame-rate line is shared by all instances
// of the process.

#include <QString>

#include "media/demux/DemuxReaderBase.h"

class DemuxMF : public DemuxReaderBase
{
public:
    // Takes ownership of `reader` (may be null: Open and Demux then fail) and gives it `url`.
    DemuxMF(const QString &url, GlobalInfoBase *info, DemuxMFDataReader *reader);
    ~DemuxMF() override;

    int Demux() override;
    // The stream argument is not used (the reader is the source).
    int Open(ModuleBase *stream) override;
    long long GetTotalTimeMS() override;
    long long GetCurTimeMS() override;

    // Writes "Demux FPS = %d", the video parts delivered per second by all instances together,
    // once at least 10 s have passed since the last such line (the first call starts the count).
    static void PrintFPS();

protected:
    bool m_timeJumpCheck = false;
    long long m_lastSentTime = 0;
};
