#pragma once
// The part-by-part reader behind the demuxers of the server's framed streams (multipart HTTP,
// websocket, shared-memory queue): each part is one encoded frame with its own small
// description (media type, time stamp, codec text, codec configuration). A reader is owned by
// the demuxer it is given to.
//
// Contract: BeginRead connects and prepares the first part, PrepareNextRead every further
// one; between two of them the getters describe the current part and Read copies its bytes.
// A part of length 0 is an empty part (nothing to deliver, ask again).
//
// Threads: everything runs on the demux thread, except AbortDataRead (the thread that stops
// the player) and NotifySpeedChanged (the thread that changes the rate); both only set flags
// and wake a blocked read.

#include <QString>

#include "media/MediaDefs.h"

// Results of BeginRead and PrepareNextRead.
enum DATA_READER_RESULT : int
{
    DATA_READER_OK = 0,
    DATA_READER_FAILED = -1,
    // The rate changed while the reader waited for data (websocket reader).
    DATA_READER_SPEED_CHANGED = -2,
};

class DemuxMFDataReader
{
public:
    DemuxMFDataReader() = default;
    virtual ~DemuxMFDataReader();
    DemuxMFDataReader(const DemuxMFDataReader &) = delete;
    DemuxMFDataReader &operator=(const DemuxMFDataReader &) = delete;

    // The media URL to read.
    virtual void SetMediaURL(const QString &url) = 0;
    // Whether this reader serves the URL.
    virtual bool IsSupported() const = 0;
    // Connects and prepares the first part: 0, or negative on failure.
    virtual int BeginRead() = 0;
    // Prepares the next part: 0, -1 on failure, -2 when the rate changed while waiting.
    virtual int PrepareNextRead() = 0;
    // Copies up to `length` bytes of the current part: 0, or non-zero on failure.
    virtual int Read(unsigned char *buffer, int length) = 0;
    // Makes a blocked read return; callable from any thread.
    virtual void AbortDataRead() = 0;
    // Sends a changed request to the source; `newStamp` starts a new request number.
    virtual void WriteData(const QString &query, bool newStamp);
    // Passes rate (x 1000) and pause to the source.
    virtual void UpdateControl(int speed, bool pause);
    // Whether rate and pause are sent to the source at all.
    virtual void SetControlEnable(bool enable);
    // Bytes of the current part not yet read.
    virtual int GetDataLength() const = 0;
    // MediaES of the current part: 1 video, 2 audio.
    virtual int GetMediaType() const = 0;
    // Time stamp of the current part in microseconds, 0 when it has none.
    virtual long long GetTimestamp() const = 0;
    // The video codec name, or the video and audio names joined by ";" (the video name empty
    // for a stream of sound alone).
    virtual QString GetCodec() const = 0;
    // Codec configuration bytes of the video or the audio stream (null and 0 when none).
    virtual void GetExtraData(MediaES type, const unsigned char *&data, int &length) const = 0;
    // The source reached the end of a recording.
    virtual bool isEOF();
    // Sets or clears the condition that the rate changed, which ends a blocked read.
    virtual void NotifySpeedChanged(bool changed);
};
