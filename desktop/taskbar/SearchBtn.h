#pragma once
// Taskbar button whose checked state shows the search box below it. Visible while signed in (the button
// panel decides). The box is made at the first check, not with the taskbar. GUI thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class ScreenBase;

class SearchBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit SearchBtn(QWidget *parent);

public slots:
    void SlotClicked(bool checked) override;

private:
    ScreenBase *m_screen = nullptr;
};
