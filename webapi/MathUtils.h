#pragma once
// Small arithmetic helpers of the client-side image analysis.

class MathUtils
{
public:
    // The larger of two bytes minus the smaller.
    static unsigned char AbsDiff(unsigned char a, unsigned char b)
    {
        return static_cast<unsigned char>(a > b ? a - b : b - a);
    }
};
