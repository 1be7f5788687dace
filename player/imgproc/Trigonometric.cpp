#include "player/imgproc/Trigonometric.h"

#include <cmath>

namespace TrigonometricLocal {

const float kPi = 3.14159265358979323846f;
// Beyond this the steps of 360 would take long (or, for huge floats, never change the value):
// such angles are reduced with one remainder first.
const float kLoopLimit = 36000.0f;

}  // namespace TrigonometricLocal

const Trigonometric &Trigonometric::GetInstance()
{
    static const Trigonometric instance;
    return instance;
}

Trigonometric::Trigonometric()
{
    for (int i = 0; i < kEntries; ++i) {
        const float angle = i * TrigonometricLocal::kPi / 1800.0f;
        m_cos[i] = std::cos(angle);
        m_sin[i] = std::sin(angle);
        m_tan[i] = std::tan(angle);
    }
}

float Trigonometric::CorrectAngle(float degrees)
{
    if (!std::isfinite(degrees)) {
        return 0;
    }
    if (std::fabs(degrees) > TrigonometricLocal::kLoopLimit) {
        degrees = std::fmod(degrees, 360.0f);
    }
    while (degrees < 0) {
        degrees += 360;
    }
    while (degrees > 360) {
        degrees -= 360;
    }
    return degrees * 10;
}

int Trigonometric::Index(float degrees)
{
    const int index = static_cast<int>(CorrectAngle(degrees));
    return index < 0 ? 0 : (index >= kEntries ? kEntries - 1 : index);
}
