#pragma once
// The glow over the taskbar's main-menu button during the desktop tutorial: the glow image with a
// copy of the button's face centred in it, so the button shows lit above the dimmed taskbar.
// GUI thread only.

#include <QWidget>

class TaskbarGlowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TaskbarGlowWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_buttonFace = nullptr;
};
