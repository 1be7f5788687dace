#pragma once
// Placing and painting the parts of the joystick test panels and level bars. Every helper does
// nothing for a null widget. GUI thread only.

#include <QPoint>
#include <QString>

class QWidget;

namespace JoystickPanelUtils {

// Keeps the size; moves the widget so that its middle (integer halves) is at centre.
void SetCenter(QWidget *widget, const QPoint &centre);
// Fixed width percent x the skin's level bar width / 100; hidden at 0, else shown and raised.
void ShowLevelBarWidthByPercent(QWidget *widget, int percent);
// The widget's style sheet becomes the image alone, not repeated.
void SetBackground(QWidget *widget, const QString &path);

}  // namespace JoystickPanelUtils
