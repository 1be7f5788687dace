#pragma once
// The media engine as the GUI players see it: one media agent behind the abstract player,
// with the GUI's conventions (booleans, integer rate steps, integer seek times) converted to
// the agent's, and the frame steps composed from the agent's primitives. Play and Stop block
// and belong on worker threads. The player widget's controls are virtual, so that its tests can
// drive it with a fake engine.

#include <QImage>
#include <QRect>

#include "media/CMediaPlayer.h"
#include "store/sMediaInfo.h"

class MediaAgent;

class BorvMpeg4Player : public CMediaPlayer
{
public:
    BorvMpeg4Player(MEDIA_PLAYER_MODE mode, const sMediaInfo &info);
    ~BorvMpeg4Player() override;
    BorvMpeg4Player(const BorvMpeg4Player &) = delete;
    BorvMpeg4Player &operator=(const BorvMpeg4Player &) = delete;

    bool Free() override;
    int GetBitRate() override;
    bool Play(int startMs) override;
    bool Stop() override;
    bool PauseResume() override;
    bool PreviousFrame(long long now) override;
    bool NextFrame(long long now) override;
    bool SeekTime(int ms) override;
    bool IsPlaying() override;
    bool IsStop() const override;
    void SetFocus(bool focus) override;
    bool SetVolume(int volume) override;
    int GetVolume() override;
    // Steps: 1, 2, 4, 8, 16 play that many times faster, -2, -4, -8 that many times slower.
    bool SetRate(int step) override;
    void UpdateSyncInfo(const SyncInfo &info) override;
    long long GetPlayerCurrentTime(long long now) const override;
    bool IsPlaySuccessful() override;

    virtual qint64 GetLastVideoOutPts();
    int GetPlayerStatus() const;
    virtual int GetFrameCnt();
    virtual bool IsSupported();
    bool IsVideoDisplayed();
    // Whether the play failed because its video never decoded (MediaAgent::IsUndecodable).
    virtual bool IsUndecodable();
    virtual void SetMaxRate(bool maxRate);
    virtual void SetReverse(bool reverse);
    virtual bool GetSnapshotImage(QImage &image);
    virtual void SetCropRect(const QRect &rect);
    virtual void SendMaskPic();
    void SetVdecChnGeometry(int id, const QRect &rect);
    void SetVdecChnVisible(bool visible);
    bool IsVdecChnDisplayable();

    // The agent, for the owner's signal connections and to cut a pending play short.
    MediaAgent *GetAgent() const { return m_agent; }

private:
    bool Step();

    MediaAgent *m_agent;
};
