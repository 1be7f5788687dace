/*
 * Finds which map column a window column shows, by turning the direction of the view position into
 * a column offset within one full turn.
 */
#include "player/imgproc/FisheyeHemiPosMap.h"

#include <cmath>

namespace FisheyeHemiPosMapLocal {

const float kPi = 3.14159265358979323846f;

}  // namespace FisheyeHemiPosMapLocal

FisheyeHemiPosMap::FisheyeHemiPosMap(const FisheyeSubregionInfo &subregion)
    : m_map(subregion.posMap.data()), m_width(subregion.rect.width()), m_fullWidth(2 * (subregion.rect.width() - 1))
{
    SetOffsetX(QPoint(subregion.posX, subregion.posY));
}

void FisheyeHemiPosMap::SetOffsetX(const QPoint &position)
{
    using FisheyeHemiPosMapLocal::kPi;
    float beta = std::atan2(static_cast<float>(position.y()) - 500, static_cast<float>(position.x()) - 500) - kPi / 2;
    if (beta < -kPi) {
        beta += 2 * kPi;
    }
    m_offset = static_cast<int>(beta * m_fullWidth / (2 * kPi));
}

QPoint FisheyeHemiPosMap::GetHemiPos(int i) const
{
    if (m_width <= 0 || m_fullWidth <= 0) {
        return QPoint(0, 0);
    }
    const int g = m_fullWidth;
    // With width 181, g is 360: position (500, 1000) gives offset 0, and an offset of -90 sends i
    // = 0 to 270. Adding g keeps the result from going negative.
    return QPoint((g + ((i % m_width) + m_offset) % g) % g, i / m_width);
}
