#pragma once
// Stand-in: one client screen inside the main dialog, with a taskbar strip at its top and a plain
// desktop below it. Replaced by the window manager and desktop layer's screen (desktop, taskbar,
// login layer, shortcuts and mini widgets); until then it shows no icons, no widgets and no
// wallpaper, and has no kit-side taskbar. GUI thread only.

#include <QWidget>

#include "desktop/standin/ScreenInfo.h"
#include "widget/ScreenBaseIf.h"

class TaskbarBase;

class ScreenBase : public QWidget, public ScreenBaseIf
{
    Q_OBJECT
public:
    ScreenBase(const ScreenInfo &info, QWidget *parent);

    // Fits the screen to its record and builds the taskbar and desktop (hidden until sign-in).
    void Init();
    void UpdateGeometry(const QRect &rect);
    void NotifySignInDone();
    void NotifySignOut();
    void HighlightDesktop(bool on);
    bool IsDesktopHighlighted() const { return m_highlighted; }
    TaskbarBase *GetTaskBar() const { return m_taskbar; }
    QWidget *GetDesktop() const { return m_desktop; }
    ScreenInfo GetInfo() const { return m_info; }

    // ScreenBaseIf
    QWidget *AsWidget() override { return this; }
    int GetScreenId() const override { return m_info.GetId(); }
    int GetVoDevId() const override { return m_info.GetVoDevId(); }
    QRect GetDesktopRect() const override;
    TaskbarBaseIf *GetTaskBarIf() override { return nullptr; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ScreenInfo m_info;
    TaskbarBase *m_taskbar = nullptr;
    QWidget *m_desktop = nullptr;
    bool m_highlighted = false;
};
