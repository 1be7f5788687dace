#pragma once
// One client screen of FakeMainDialog: a plain widget at its rectangle in the dialog, with a
// taskbar strip of a given height at its top (outside the desktop rectangle) and a stand-in
// taskbar. It paints a desktop colour, the strip and, while highlighted (a window is dragged
// towards it), a frame. GUI thread only.

#include <QWidget>

#include "widget/interface/ScreenBaseIf.h"

class TaskbarStandIn;

class FakeScreen : public QWidget, public ScreenBaseIf
{
    Q_OBJECT
public:
    FakeScreen(QWidget *dialog, int id, const QRect &rect, int taskbarHeight);
    ~FakeScreen() override;

    QWidget *AsWidget() override;
    int GetScreenId() const override;
    QRect GetDesktopRect() const override;
    TaskbarBaseIf *GetTaskBarIf() override;

    TaskbarStandIn *GetTaskbar() const;
    // Hands out another taskbar (a test's); null returns to the stand-in.
    void SetTaskBarIf(TaskbarBaseIf *taskbar);
    void HighlightDesktop(bool highlight);
    bool IsHighlighted() const;
    // Hides the taskbar strip: the desktop is then the whole screen.
    void SetTaskbarHidden(bool hidden);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_id;
    int m_taskbarHeight;
    bool m_taskbarHidden = false;
    bool m_highlighted = false;
    TaskbarStandIn *m_taskbar;
    TaskbarBaseIf *m_installedTaskbar = nullptr;
};
