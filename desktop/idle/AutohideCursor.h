#pragma once
// Hides the mouse cursor over a video window after the user's hide-mouse delay, and brings it
// back on the next mouse input. The cursor is hidden only while it lies in the window's hide
// region, and the task pops only the override cursor it pushed itself (also when it is removed or
// destroyed while the cursor is hidden). GUI thread only.

#include <QPointer>
#include <QWidget>

#include "desktop/idle/IdleTask.h"

class AutohideCursor : public IdleTask
{
    Q_OBJECT
public:
    AutohideCursor(IdleTaskScheduler *scheduler, QWidget *target);
    ~AutohideCursor() override;

    bool IsCursorHidden() const { return m_hidden; }
    // The user's hide-mouse delay (the advanced settings), also used by the focus task.
    static int HideDelayMs();

public slots:
    void SlotHideCursor();
    void SlotRestoreCursor();

protected:
    void SetupIdleSchedule() override;

private:
    QPointer<QWidget> m_target;
    bool m_hidden = false;
};
