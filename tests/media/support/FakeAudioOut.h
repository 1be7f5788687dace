#pragma once
// An audio output for tests: plays nothing, records what it is given and what it is asked.

#include <QVector>
#include <atomic>
#include <mutex>

#include "media/AudioOutBase.h"

class FakeAudioOut : public AudioOutBase
{
public:
    struct Played
    {
        qint64 pts;
        bool play;
        bool stepPending;
    };

    explicit FakeAudioOut(GlobalInfoBase *info, long long blockDurationMs = 20);
    ~FakeAudioOut() override;

    int Open() override;
    int Close() override;
    int PlayBlock(Block *block, bool play) override;
    void UpdateFocus() override;
    int CheckAndSetAudioFormat(const PcmFormat &format) override;
    long long GetBlockDuration(Block *block) override;
    void SetVolume(int volume) override;

    QVector<Played> PlayedBlocks();
    std::atomic<int> focusUpdates{0};
    std::atomic<int> volumeCalls{0};
    std::atomic<int> lastVolumeArg{-1};
    std::atomic<bool> threadRunningAtVolume{false};

private:
    std::mutex m_recordLock;
    QVector<Played> m_played;
    long long m_duration;
};
