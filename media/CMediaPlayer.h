/*
 * Declares what a media engine has to offer its players: the playback controls are pure virtual,
 * while the remaining hooks have defaults that an engine may keep.
 */
#pragma once
// The abstract media player the GUI players drive.

#include "media/MediaDefs.h"

class CMediaPlayer
{
public:
    // Virtual, so that deleting an engine through this base runs its own destructor.
    virtual ~CMediaPlayer() {}
    virtual void PreDestroy() {}
    // By default an engine can be destroyed at once; one with work to finish can answer false.
    virtual bool IsReadyDestroy() { return true; }
    virtual bool Free() = 0;
    virtual int GetBitRate() = 0;
    virtual bool Play(int startMs) = 0;
    virtual bool Stop() { return true; }
    virtual bool PauseResume() = 0;
    virtual bool PreviousFrame(long long now) = 0;
    virtual bool NextFrame(long long now) = 0;
    virtual bool SeekTime(int ms) = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsStop() const = 0;
    virtual void SetFocus(bool focus) = 0;
    virtual bool SetVolume(int volume) = 0;
    virtual int GetVolume() = 0;
    virtual bool SetRate(int step) = 0;
    virtual void UpdateSyncInfo(const SyncInfo &) {}
    // An engine that keeps this default reports position 0 throughout.
    virtual long long GetPlayerCurrentTime(long long) const { return 0; }
    virtual bool IsPlaySuccessful() { return true; }
};
