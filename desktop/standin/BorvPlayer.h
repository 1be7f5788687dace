#pragma once
// Stand-in: the count of live players, until the player and view cells arrive. No player exists
// yet, so the count stays 0 unless a test sets it; setting it announces the change through the
// app signaller as the players will.

#include "desktop/AppSignaler.h"

class BorvPlayer
{
public:
    static int GetPlayerCount() { return Count(); }
    static void SetPlayerCountForTest(int count)
    {
        Count() = count;
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            signaler->NotifyPlayerCountChanged(count);
        }
    }

private:
    static int &Count()
    {
        static int count = 0;
        return count;
    }
};
