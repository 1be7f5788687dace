#pragma once
// The audio output of one player: the decoder queues PCM blocks in the speaker's format, the
// output's thread times each against the player's clock and PlayBlock writes it into the
// player input of the process-wide mixer. Only one player at a time holds that input: the
// one with the audio focus, neither paused nor stepping, at normal rate. The others consume
// their blocks on time without being heard. When a player takes the input over, the rest of
// its last block that is not yet due is written again, so its sound resumes at once.
//
// Threads: the output's thread calls GetPlayBlock and PlayBlock; the player's agent and the
// decoder's thread call UpdateFocus (through SetFocus, pause, resume and rate changes),
// SetVolume and FlushBuffer; the stopping thread calls Close. Everything that touches the
// last played block runs under the module's recursive mutex; mixer calls take the mixer's
// mutex inside, always after the module's.

#include "media/AudioOutBase.h"
#include "media/audio/PcmFormat.h"

class AudioMixerThread;

class AudioOutMix : public AudioOutBase
{
public:
    explicit AudioOutMix(GlobalInfoBase *info);
    ~AudioOutMix() override;

    // 0x7000 with a clock (module ready), else 0x7007.
    int Open() override;
    int Close() override;
    int PlayBlock(Block *block, bool play) override;
    void UpdateFocus() override;
    // 0x7000 when `format` is the speaker's, else 0x7001; the output format never changes.
    int CheckAndSetAudioFormat(const PcmFormat &format) override;
    // Whole milliseconds, rounded up, of the block's bytes in the speaker's format.
    long long GetBlockDuration(Block *block) override;
    void FlushBuffer() override;
    // While a step is pending: none until the video's step is done, and none once the last
    // block reaches past the step position (the step is then complete).
    Block *GetPlayBlock() override;
    void SetVolume(int volume) override;

private:
    void ReplayPlayedBlock();
    void ReleaseLastBlock();
    // The clock's wait for the last played block (ms; -1000000 for another session).
    long long LastBlockWait();

    AudioMixerThread *m_mixer;
    Block *m_lastBlock = nullptr;
    PcmFormat m_format;
};
