#pragma once
// Walks a user through the desktop once: the taskbar and the desktop are dimmed by masks, the
// current target (the main-menu button at step 1, then the shortcuts of live view, timeline,
// camera list and video analytics) is lit by a glow above the masks and explained by a callout.
// Any left click released on the taskbar or the desktop moves on one step. At step 1 the lit
// main-menu button itself takes its click (the taskbar's mask leaves it free): the main menu opens,
// the tutorial steps aside while it shows, and step 2 follows once it closes (the click that
// closes it moves nothing on).
//
// Contract: the tutorial starts at step 1 on construction. It ends on the click after step 5,
// or after step 4 when the desktop has no video-analytics shortcut (steps 2 to 4 show even
// without theirs); it ends early on Escape, when a message box or dialog shows, and when an app
// window opens from a click (its lit shortcut, say): its dim layer never stays over the taskbar
// once the user works elsewhere. However it ends, it emits SigTutorialDone once and deletes its
// widgets, its listeners and itself (deferred). Resizing the taskbar or the desktop keeps the masks covering
// them and re-places the callout and glow. The targets must outlive the tutorial or its end. GUI thread only.

#include <QObject>
#include <QPointer>

#include "desktop/BorvAppDefs.h"

class BorvListener;
class QAbstractButton;
class DesktopTutorialLabel;
class TaskbarGlowWidget;
class TutorialDesktopIf;
class TutorialTaskbarIf;

class DesktopTutorialMgr : public QObject
{
    Q_OBJECT
public:
    DesktopTutorialMgr(TutorialTaskbarIf *taskbar, TutorialDesktopIf *desktop);
    ~DesktopTutorialMgr() override;

    void NextStep();
    int GetStep() const { return m_step; }
    // The app of the current step, APP_INVALID for step 1 and past the last step.
    BORV_APP GetCurStepAppType() const;
    void RaiseApp(BORV_APP type);
    // Hides and schedules the deletion of the widgets, the listeners and the manager.
    void Destory();
    // Ends the tutorial before its last step (SigTutorialDone, then Destory).
    void Finish();

    QWidget *GetTaskbarMask() const;
    QWidget *GetDesktopMask() const;
    TaskbarGlowWidget *GetMainMenuGlow() const;
    QWidget *GetAppGlow() const;
    DesktopTutorialLabel *GetCallout() const;

signals:
    void SigTutorialDone();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitWidget();
    void SetupEventTracking();
    void UpdateUi();
    // The main menu opened from step 1 (checked) or closed again.
    void OnMainMenuToggled(bool shown);
    bool IsMainMenuShown() const;
    void HideWidgets();

    int m_step = 0;
    TutorialTaskbarIf *m_taskbar = nullptr;
    // The taskbar's main-menu button (watched from the application's event filter, which may
    // outlive a taskbar that goes first).
    QPointer<QAbstractButton> m_menuButton;
    TutorialDesktopIf *m_desktop = nullptr;
    QPointer<BorvListener> m_taskbarListener;
    QPointer<BorvListener> m_desktopListener;
    QPointer<QWidget> m_taskbarMask;
    QPointer<TaskbarGlowWidget> m_mainMenuGlow;
    QPointer<QWidget> m_desktopMask;
    QPointer<QWidget> m_appGlow;
    QPointer<DesktopTutorialLabel> m_callout;
    bool m_done = false;
    // A left button was released somewhere since the tutorial began (windows that open after
    // that were asked for).
    bool m_clicked = false;
    // The left button went down while the main menu showed: its release closes the menu, it
    // moves nothing on.
    bool m_pressedOverMenu = false;
};
