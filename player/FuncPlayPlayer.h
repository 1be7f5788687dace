#pragma once
// The job that starts one engine player: Execute blocks in the engine's Play on a worker thread.
// A job aborted meanwhile (the widget stopped, switched again or went) hands its engine player
// to a stop job instead of reporting; otherwise SigPlayFinished tells the widget.

#include "player/FunctionBase.h"

class BorvMpeg4Player;

class FuncPlayPlayer : public FunctionBase
{
    Q_OBJECT
public:
    FuncPlayPlayer(BorvMpeg4Player *player, int startTime, bool switchStream);

    void Execute() override;
    // GUI thread only: makes the engine's Play return early; the result is never reported.
    void Abort();
    BorvMpeg4Player *GetMediaPlayer() const { return m_player; }
    bool IsSwitchStmId() const { return m_switchStream; }
    bool GetRet() const { return m_ret; }
    bool IsAborted() const { return m_aborted; }

signals:
    void SigPlayFinished(FuncPlayPlayer *pFuncPlay);

public slots:
    void SlotCallback() override;

private:
    BorvMpeg4Player *m_player;
    int m_startTime;
    bool m_switchStream;
    bool m_ret = false;
    bool m_aborted = false;
};
