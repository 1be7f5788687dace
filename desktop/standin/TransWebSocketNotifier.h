#pragma once
// Stand-in: the push channel of the transaction devices (create and free only). Replaced by the transactions
// layer; until then it is created and freed and does nothing. GUI thread only.

#include "desktop/standin/StandInSingleton.h"

class TransWebSocketNotifier : public StandInSingleton<TransWebSocketNotifier>
{
    friend class StandInSingleton<TransWebSocketNotifier>;
};
