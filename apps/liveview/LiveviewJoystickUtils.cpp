/*
 * Maps stick deflection to arrow keys and a button's sub-option to a preset position, working from
 * the arguments alone.
 */
#include "apps/liveview/LiveviewJoystickUtils.h"

#include <Qt>

#include <cstdlib>

QList<int> LiveviewJoystickUtils::AxisKeys(int x, int y)
{
    QList<int> keys;
    const bool xMoved = std::abs(x) > kDeadZone;
    const bool yMoved = std::abs(y) > kDeadZone;
    if (yMoved) {
        keys << (y <= 0 ? Qt::Key_Up : Qt::Key_Down);
        if (xMoved) {
            keys << (x <= 0 ? Qt::Key_Left : Qt::Key_Right);
        }
    } else if (xMoved) {
        keys << (x > 0 ? Qt::Key_Right : Qt::Key_Left);
    }
    return keys;
}

int LiveviewJoystickUtils::PresetPosition(int current, int count, int subOption)
{
    if (count <= 0) {
        return -1;
    }
    if (subOption == 1) {
        // No current entry (-1) and a position past the end both restart at 0; with count 3,
        // current 2 gives 0.
        return current < 0 || current >= count - 1 ? 0 : current + 1;
    }
    if (subOption == 2) {
        return current <= 0 || current >= count ? count - 1 : current - 1;
    }
    // Sub-option 3 selects position 0.
    const int position = subOption - 3;
    return position >= 0 && position < count ? position : -1;
}
