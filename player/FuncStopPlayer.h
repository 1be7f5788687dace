#pragma once
// The job that stops and deletes one engine player: the engine is told to abort at once, Stop
// blocks on a worker thread of the stop pool, and the player is deleted on the GUI thread, after
// which the heap is asked to give the freed memory back (ProcessMemory, off the GUI thread).

#include "player/FunctionBase.h"

class BorvMpeg4Player;

class FuncStopPlayer : public FunctionBase
{
    Q_OBJECT
public:
    explicit FuncStopPlayer(BorvMpeg4Player *player);
    ~FuncStopPlayer() override;

    void Execute() override;
    bool IsStopJob() const override { return true; }

public slots:
    void SlotCallback() override;

private:
    BorvMpeg4Player *m_player;
};
