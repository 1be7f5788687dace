#pragma once
// The part of the picture a digitally zoomed player cell shows: a zoom level from kLevelMin (the
// whole picture) to kLevelMax, in quarters (level 8 shows half the width), and the crop rectangle
// in the picture's own 4096 x 4096 grid that it gives. A level change keeps the rectangle's
// centre; a move by widget pixels moves it by as many picture units as those pixels cover in a
// widget of that size; Fit shifts a rectangle that went past an edge back inside, keeping its
// size. Any thread (a value).

#include <QPoint>
#include <QRect>
#include <QSize>

class DigitalZoomRect
{
public:
    static constexpr int kLevelMin = 4;
    static constexpr int kLevelMax = 64;
    static constexpr int kCropMax = 4095;

    int Level() const { return m_level; }
    QRect Crop() const { return QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom)); }
    // Sets the level and sizes the rectangle for it about its centre: false when the level was
    // already that one (nothing changes).
    bool SetLevel(int level);
    // Moves the rectangle by `move` pixels of a widget of `widget` size (a side below 1 counts as
    // 1): false for no move.
    bool Move(QPoint move, QSize widget);
    // Shifts the rectangle back inside the grid where it went past an edge.
    void Fit();

private:
    int m_level = kLevelMin;
    int m_left = 0;
    int m_top = 0;
    int m_right = kCropMax;
    int m_bottom = kCropMax;
};
