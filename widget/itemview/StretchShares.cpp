#include "widget/itemview/StretchShares.h"

#include <QtMath>

namespace StretchShares {

QList<int> Split(int room, const QList<int> &weights)
{
    int total = 0;
    for (int weight : weights) {
        total += weight;
    }
    const bool equal = total == 0;
    if (equal) {
        total = weights.size();
    }
    QList<int> shares;
    int given = 0;
    for (int i = 0; i < weights.size(); ++i) {
        if (i == weights.size() - 1) {
            shares.append(room - given);
        } else {
            const int weight = equal ? 1 : weights[i];
            const int share = qRound(double(weight) * room / total);
            shares.append(share);
            given += share;
        }
    }
    return shares;
}

}  // namespace StretchShares
