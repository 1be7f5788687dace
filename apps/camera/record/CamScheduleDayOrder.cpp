#include "apps/camera/record/CamScheduleDayOrder.h"

namespace CamScheduleDayOrderFile {

constexpr int kDays = 7;

// Row i of the result is row (i + shift) mod 7 of the input.
QList<QList<int>> Rotate(const QList<QList<int>> &rows, int shift)
{
    if (rows.size() != kDays)
        return rows;
    QList<QList<int>> out;
    out.reserve(kDays);
    for (int i = 0; i < kDays; ++i)
        out.append(rows.at(((i + shift) % kDays + kDays) % kDays));
    return out;
}

}  // namespace CamScheduleDayOrderFile

QList<QList<int>> CamScheduleDayOrder::ToGrid(const QList<QList<int>> &serverRows)
{
    // Grid row d (weekday d) is server row (d - first).
    return CamScheduleDayOrderFile::Rotate(serverRows, -kServerFirstDay);
}

QList<QList<int>> CamScheduleDayOrder::FromGrid(const QList<QList<int>> &gridRows)
{
    return CamScheduleDayOrderFile::Rotate(gridRows, kServerFirstDay);
}
