#pragma once
// The turns of the event loop a long list's rows go in by, perTurn rows a turn: Start begins a
// load of count rows (a load still going in gives way: its next turn never comes); the list
// puts in the rows from Next() to TurnEnd() at once for the first turn, then calls NextTurn with
// the end it reached, which asks for the next turn (a zero-time single-shot timer, calling
// `turn` in a later pass of the event loop) while rows remain and says whether it did; false
// means the rows are all in. The list keeps its rows and what it does after the last; this
// keeps only where the load stands. GUI thread only (the owner's).

#include <functional>

class QObject;
class QTimer;

class RowsByTurns
{
public:
    RowsByTurns(QObject *owner, int perTurn, std::function<void()> turn);

    void Start(int count);
    // Ends the load where it stands: no next turn.
    void Stop();
    // More rows of the same load have come (a reply's first rows went in before the rest was read):
    // the load goes on to count from where it stands. A count below the present one is ignored.
    void Grow(int count);

    int Next() const { return m_next; }
    int TurnEnd() const;
    int Count() const { return m_count; }
    int PerTurn() const { return m_perTurn; }
    // The rows up to end are in: true with the next turn asked for while rows remain; false, with
    // no turn waiting, once they are all in. A list that wants the rest at once calls its turn
    // while IsWaiting.
    bool NextTurn(int end);
    // A next turn asked for and not come yet.
    bool IsWaiting() const;

private:
    QTimer *m_timer;
    int m_perTurn;
    int m_count = 0;
    int m_next = 0;
};
