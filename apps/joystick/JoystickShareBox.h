#pragma once
// The shared-folder box of the joystick configuration export and import windows.
// GUI thread only.

#include <QList>
#include <QVariantMap>

class BorvComboBox;

namespace JoystickShareBox {

// Fills the box with one item per share in the given order (text "display", the share as data),
// without signals, and selects the last share whose display is exactly "public", else none.
// Returns the selected index (-1 for none).
int Fill(BorvComboBox *box, const QList<QVariantMap> &shares);

}  // namespace JoystickShareBox
