#pragma once
// The pop-up of the taskbar's joystick button: a title and the two joystick models that have
// settings (a fixed list, whatever is plugged); picking one opens the joystick settings window
// for it and hides the panel. The panel keeps the taskbar button's checked state in step with
// the settings window: checked while it is active, unchecked when it is deactivated or closed,
// and, when the panel hides, checked exactly while a settings window is open. Unchecking the
// button hides the panel; checking it does not show it (the button decides: the menu only when
// several joysticks are plugged).
//
// Threads: GUI thread only.

#include <QString>
#include <QWidget>

#include "desktop/notify/TaskbarFloatPanel.h"

class BorvFlatButton;
class QLabel;
class ScreenBaseIf;

class JoystickMenuItem : public QWidget
{
    Q_OBJECT
public:
    JoystickMenuItem(QWidget *parent, const QString &productName);
    BorvFlatButton *GetButton() const { return m_button; }
    QString GetProductName() const { return m_productName; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_productName;
    BorvFlatButton *m_button = nullptr;
};

class JoystickMenu : public TaskbarFloatPanel
{
    Q_OBJECT
public:
    JoystickMenu(QWidget *taskbarButton, ScreenBaseIf *screen);

    void SetVisible(bool visible) override;
    QLabel *GetTitle() const { return m_title; }
    JoystickMenuItem *GetAxisItem() const { return m_axis; }
    JoystickMenuItem *GetChItem() const { return m_ch; }

public slots:
    void SlotItemChecked();
    void SlotBtnChecked(bool blToggled) override;
    void SlotOpenJoystickSetting(const QString &productName);
    void RetranslateUi() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetButtonChecked(bool checked);

    QWidget *m_taskbarButton = nullptr;
    QLabel *m_title = nullptr;
    JoystickMenuItem *m_axis = nullptr;
    JoystickMenuItem *m_ch = nullptr;
};
