/*
 * Keeps each level in two forms, the clamped integer and a float slot of the vector. Every setter
 * writes both together and Reset rewrites all of them, so the two stay in step. The setters leave
 * the up-to-date flag as it was; here only Reset clears it.
 */
#include "player/imgproc/BorvImgEnhParam.h"

#include <QtGlobal>

namespace BorvImgEnhParamLocal {

// Factors of the levels -5..5; the positive levels are the reciprocals of the negative ones.
const double kBrightnessFactors[11] = {4.5,       3.4,       2.5,       1.8,       1.3,      0,
                                       1.0 / 1.3, 1.0 / 1.8, 1.0 / 2.5, 1.0 / 3.4, 1.0 / 4.5};

int Clamp(int level)
{
    return qBound(BorvImgEnhParam::kMinLevel, level, BorvImgEnhParam::kMaxLevel);
}

}  // namespace BorvImgEnhParamLocal

BorvImgEnhParam::BorvImgEnhParam()
{
    Reset();
}

void BorvImgEnhParam::Reset()
{
    m_enhanced = false;
    m_brightness = 0;
    m_contrast = 0;
    m_saturation = 0;
    m_sharpness = 0;
    m_vector = {{static_cast<float>(BrightnessFactor(0)), 0, 0, 0}};
}

double BorvImgEnhParam::BrightnessFactor(int level)
{
    if (level < kMinLevel || level > kMaxLevel) {
        return 0;
    }
    // Level -5 reads entry 0 and level 2 reads entry 7, 1 / 1.8.
    return BorvImgEnhParamLocal::kBrightnessFactors[level - kMinLevel];
}

void BorvImgEnhParam::SetBrightness(int level)
{
    m_brightness = BorvImgEnhParamLocal::Clamp(level);
    // Looks up the clamped member, not the argument: 9 is stored as 5 and gives 1 / 4.5, while a
    // raw 9 would give 0, the value of level 0.
    m_vector[0] = static_cast<float>(BrightnessFactor(m_brightness));
}

void BorvImgEnhParam::SetContrast(int level)
{
    m_contrast = BorvImgEnhParamLocal::Clamp(level);
    m_vector[1] = static_cast<float>(m_contrast);
}

void BorvImgEnhParam::SetSaturation(int level)
{
    m_saturation = BorvImgEnhParamLocal::Clamp(level);
    m_vector[2] = static_cast<float>(m_saturation);
}

void BorvImgEnhParam::SetSharpness(int level)
{
    m_sharpness = BorvImgEnhParamLocal::Clamp(level);
    m_vector[3] = static_cast<float>(m_sharpness);
}

bool BorvImgEnhParam::operator==(const BorvImgEnhParam &other) const
{
    // The vector follows from these levels, so equal levels also mean equal vectors.
    return m_brightness == other.m_brightness && m_contrast == other.m_contrast &&
           m_saturation == other.m_saturation && m_sharpness == other.m_sharpness;
}
