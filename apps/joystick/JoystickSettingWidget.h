#pragma once
// The joystick settings window (app type 28): at most one exists, for one joystick model (its
// USB product name, set once when it opens). The long press of the controller, the taskbar's
// joystick button and the joystick menu open, find and close it through the statics below,
// which look for it among the main dialog's descendants.
//
// Least body: until the settings app's content lands, Init builds only a line naming the model
// (its server title); the window is never dirty, so closing it asks nothing.
//
// Threads: GUI thread only.

#include <QString>

#include "widget/BorvAppWindow.h"

class QLabel;
class ScreenBaseIf;

class JoystickSettingWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    JoystickSettingWidget(int serverId, ScreenBaseIf *screen);
    ~JoystickSettingWidget() override;

    // Null when a settings window is open already (it stays as it is) or the window manager
    // made none; else the new window for the product, built and shown.
    static JoystickSettingWidget *ShowSettingWidget(const QString &productName);
    static bool IsSettingWidgetOpen();
    static JoystickSettingWidget *GetCurSettingWidget();
    // Asks every settings window to close (SlotCheckClose: a dirty one asks first).
    static void CloseSettingWidget();

    void SetProductName(const QString &productName);
    QString GetProductName() const { return m_productName; }
    void Init();
    QLabel *GetModelLabel() const { return m_modelLabel; }

public slots:
    void RetranslateUi() override;

private:
    static QList<JoystickSettingWidget *> FindAll();

    QString m_productName;
    QLabel *m_modelLabel = nullptr;
};
