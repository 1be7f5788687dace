#pragma once
// Sine, cosine and tangent looked up in tables of 0.1 degree steps (3601 single-precision
// entries each, 0 to 360 degrees), for the fisheye position maps, which turn many angles into
// coefficients and positions. An angle is brought into 0..360 first (360 added or subtracted as
// often as needed), then its table index is the angle times 10, truncated.
//
// One process-wide instance, built on first use and read-only afterwards: any thread.

class Trigonometric
{
public:
    static constexpr int kEntries = 3601;

    static const Trigonometric &GetInstance();

    float Sin(float degrees) const { return m_sin[Index(degrees)]; }
    float Cos(float degrees) const { return m_cos[Index(degrees)]; }
    float Tan(float degrees) const { return m_tan[Index(degrees)]; }
    // The angle brought into 0..360, times 10 (not truncated). A value that is not a number
    // (or infinite) counts as 0.
    static float CorrectAngle(float degrees);

private:
    Trigonometric();
    static int Index(float degrees);

    float m_cos[kEntries];
    float m_sin[kEntries];
    float m_tan[kEntries];
};
