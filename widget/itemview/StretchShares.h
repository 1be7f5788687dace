#pragma once
// How the row layouts share room among stretches: each stretch but the last gets
// qRound(weight x room / total weight), the last what is left, so the shares add up to the room
// exactly (negative room gives negative shares). Weights that sum to 0 count as equal weights,
// so the room is split equally instead of dividing by zero.

#include <QList>

namespace StretchShares {

QList<int> Split(int room, const QList<int> &weights);

}  // namespace StretchShares
