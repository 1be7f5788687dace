#pragma once
// Test stand-in of the application shell's main dialog: a MainDialogBase with client screens
// whose rectangles and desktop areas (in main-dialog coordinates) the test chooses, and,
// optionally, the application-wide event hook that the shell's event dispatch provides (every
// event of the application passes HandleEvent before its receiver gets it).

#include <QList>
#include <QRect>

#include <memory>
#include <vector>

#include "widget/MainDialogBase.h"
#include "widget/ScreenBaseIf.h"

class HookedScreen : public ScreenBaseIf
{
public:
    HookedScreen(QWidget *dialog, int id, QRect area, QRect desktop);

    QWidget *AsWidget() override;
    int GetScreenId() const override;
    QRect GetDesktopRect() const override;
    TaskbarBaseIf *GetTaskBarIf() override;

    QRect Area() const { return m_area; }

private:
    QWidget *m_widget;
    int m_id;
    QRect m_area;
    QRect m_desktop;
};

class HookedMainDialog : public MainDialogBase
{
    Q_OBJECT
public:
    explicit HookedMainDialog(QSize size = QSize(1600, 900));
    ~HookedMainDialog() override;

    // A screen covering area of the dialog whose desktop (taskbar excluded) is desktop.
    HookedScreen *AddScreen(QRect area, QRect desktop);
    // Routes every event of the application through HandleEvent, as the shell does.
    void InstallEventHook();

    ScreenBaseIf *GetScreen(int id) override;
    ScreenBaseIf *GetScreenByGlbPos(const QPoint &globalPos) override;

    // How often HandleEvent saw a mouse press.
    int PressCount() const { return m_pressCount; }
    void HandleEvent(QObject *receiver, QEvent *event) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<std::unique_ptr<HookedScreen>> m_screens;
    bool m_hooked = false;
    int m_pressCount = 0;
};
