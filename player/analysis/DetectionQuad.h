#pragma once
// The detection quadrangle of a client-side analysis: four corners (x1, y1, ..., x4, y4) in
// standard coordinates (0..10000 on both axes), in the order they are drawn. Default and
// Reset(): (2500, 2500), (7500, 2500), (7500, 7500), (2500, 7500).

#include <array>

class DetectionQuad
{
public:
    static constexpr int kValues = 8;

    DetectionQuad() { Reset(); }
    void Reset() { values = {{2500, 2500, 7500, 2500, 7500, 7500, 2500, 7500}}; }
    bool operator==(const DetectionQuad &other) const { return values == other.values; }

    std::array<int, kValues> values;
};

// The same eight ints read as four corner points.
typedef DetectionQuad Quadrangle;
