#include "apps/joystick/JoystickPanelUtils.h"

#include <QWidget>

#include "skin/Skin.h"

namespace JoystickPanelUtils {

void SetCenter(QWidget *widget, const QPoint &centre)
{
    if (!widget) {
        return;
    }
    widget->move(centre.x() - widget->width() / 2, centre.y() - widget->height() / 2);
}

void ShowLevelBarWidthByPercent(QWidget *widget, int percent)
{
    if (!widget) {
        return;
    }
    const int full = GetSkinInstance()->GetSize(SKIN_MODULE::JOYSTICK_PANEL, SKIN_JOYSTICK_PANEL::LEVEL_BAR_SIZE_BAR).width();
    widget->setFixedWidth(percent * full / 100);
    if (percent == 0) {
        widget->hide();
        return;
    }
    widget->show();
    widget->raise();
}

void SetBackground(QWidget *widget, const QString &path)
{
    if (!widget) {
        return;
    }
    widget->setStyleSheet(QStringLiteral("QWidget {background-image: url(%1); background-repeat:no-repeat;}").arg(path));
}

}  // namespace JoystickPanelUtils
