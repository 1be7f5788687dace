#pragma once
// The motion region text of a recording server: 1200 characters, one per cell of a 40 × 30 grid,
// row-major from the top-left cell, "1" for a cell in the region and "0" for the others.
//
// One reader for every owner of the text (the grid editor, the motion page's preview): only "1"
// selects a cell; any other character clears it (logged once per text), a short text leaves the
// cells past its end clear, and characters past the 1200th are ignored. GUI thread or any thread
// (no state).

#include <QString>

class MDRegionText
{
public:
    static constexpr int kColumns = 40;
    static constexpr int kRows = 30;
    static constexpr int kCells = kColumns * kRows;

    MDRegionText() = delete;

    // Fills all kCells cells.
    static void Read(const QString &text, bool *cells);
    // kCells characters, "1" or "0".
    static QString Write(const bool *cells);
};
