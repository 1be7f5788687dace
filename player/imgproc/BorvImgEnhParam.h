#pragma once
// The enhancement settings of one video cell: brightness, contrast, saturation and sharpness as
// levels -5..5 (0: no change), the up-to-date flag of the enhancement stage (true when the
// enhanced frame held beside these settings was made from the current source frame with them),
// and the vector of four floats that a GPU output applies instead of the CPU stage.
//
// Setters clamp the level to -5..5. Equality compares the four levels only (not the flag, not
// the vector). A value type: copied freely between the GUI thread and the pool's workers.

#include <array>

class BorvImgEnhParam
{
public:
    static constexpr int kMinLevel = -5;
    static constexpr int kMaxLevel = 5;

    BorvImgEnhParam();
    // Flag false, every level 0, the vector (0, 0, 0, 0).
    void Reset();

    void SetBrightness(int level);
    void SetContrast(int level);
    void SetSaturation(int level);
    void SetSharpness(int level);
    int GetBrightness() const { return m_brightness; }
    int GetContrast() const { return m_contrast; }
    int GetSaturation() const { return m_saturation; }
    int GetSharpness() const { return m_sharpness; }

    void SetEnhanced(bool upToDate) { m_enhanced = upToDate; }
    bool IsEnhanced() const { return m_enhanced; }

    bool operator==(const BorvImgEnhParam &other) const;
    bool operator!=(const BorvImgEnhParam &other) const { return !(*this == other); }

    // (brightness factor, contrast, saturation, sharpness) for a GPU output.
    std::array<float, 4> GetParamVector() const { return m_vector; }

    // The brightness factor of a level: 4.5, 3.4, 2.5, 1.8, 1.3 for -5..-1, 0 for 0, and the
    // reciprocals for 1..5; 0 for a level outside -5..5.
    static double BrightnessFactor(int level);

private:
    bool m_enhanced = false;
    int m_brightness = 0;
    int m_contrast = 0;
    int m_saturation = 0;
    int m_sharpness = 0;
    std::array<float, 4> m_vector{{0, 0, 0, 0}};
};
