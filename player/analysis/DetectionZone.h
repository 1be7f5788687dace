#pragma once
// The detection zone of a client-side analysis: a grid of 40 columns x 30 rows over the
// picture, stored column-major (cell (c, r) is cells[c * 30 + r]); a nonzero cell belongs to the
// zone. Default and Reset(): no cell.

#include <array>

class DetectionZone
{
public:
    static constexpr int kColumns = 40;
    static constexpr int kRows = 30;
    static constexpr int kCells = kColumns * kRows;

    DetectionZone() { Reset(); }
    void Reset() { cells.fill(0); }
    int &At(int column, int row) { return cells[column * kRows + row]; }
    int At(int column, int row) const { return cells[column * kRows + row]; }
    bool operator==(const DetectionZone &other) const { return cells == other.cells; }

    std::array<int, kCells> cells;
};
