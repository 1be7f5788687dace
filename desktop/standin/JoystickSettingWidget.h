#pragma once
// Stand-in: the joystick setting window (joystick control layer). Replaced by that layer's
// window; until then ShowSettingWidget opens an empty top-level widget named after the product
// that deletes itself when closed, and GetCurSettingWidget gives it while it is open. GUI thread
// only.

#include <QPointer>
#include <QWidget>

class JoystickSettingWidget
{
public:
    static QWidget *GetCurSettingWidget() { return Current().data(); }
    static QWidget *ShowSettingWidget(const QString &productName)
    {
        if (!Current()) {
            Current() = new QWidget();
            Current()->setAttribute(Qt::WA_DeleteOnClose);
            Current()->setObjectName(QStringLiteral("JoystickSettingWidget"));
        }
        Current()->setWindowTitle(productName);
        Current()->show();
        return Current().data();
    }

private:
    static QPointer<QWidget> &Current()
    {
        static QPointer<QWidget> s_window;
        return s_window;
    }
};
