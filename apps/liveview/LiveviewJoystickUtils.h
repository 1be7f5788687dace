#pragma once
// The rules by which the live view reads a joystick, without a window: which arrow keys a stick
// position sends to the cell grid (a value counts only beyond the dead zone; up or down before
// left or right) and which entry a preset button selects. Stateless.

#include <QList>

class LiveviewJoystickUtils
{
public:
    LiveviewJoystickUtils() = delete;

    // A stick value counts as deflected above this, either way.
    static constexpr int kDeadZone = 100;

    // The Qt arrow keys for the stick at (x, y), in the order they are sent; none when centred
    // or inside the dead zone.
    static QList<int> AxisKeys(int x, int y);
    // The preset position a button selects among count presets with the current one at current
    // (-1 none): sub-option 1 the next, 2 the previous (both wrap around), any other the
    // position subOption - 3; -1 when there is nothing to select.
    static int PresetPosition(int current, int count, int subOption);
};
