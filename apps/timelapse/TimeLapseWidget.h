#pragma once
// The time-lapse app window (app type 58): two tabs on the window's server, the task list
// ("Task") and the list of the recordings the tasks made ("Recording"). It does no server work
// of its own: it titles the window "Smart Time Lapse" (another server's name in front), takes
// the help topic of the page on the current tab, and lets either page mask the whole window
// while a request of it is in flight. The recordings tab is built when first shown (or asked
// for). One window at most. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class BorvTabWidget;
class TimeLapseRecListWidget;
class TimeLapseTaskListWidget;

class TimeLapseWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    TimeLapseWidget(int serverId, ScreenBaseIf *screen);
    ~TimeLapseWidget() override;

    QString GetHelpIndex() override;
    void Activate() override;
    void Deactivate() override;
    void RetranslateUi() override;
    void Abort() override;

    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    TimeLapseTaskListWidget *GetTaskList() const { return m_taskList; }
    // The recordings tab, built now when it was not yet shown.
    TimeLapseRecListWidget *GetRecList();

private:
    QWidget *BuildRecList(QWidget *parent);

    BorvTabWidget *m_tabs = nullptr;
    TimeLapseTaskListWidget *m_taskList = nullptr;
    TimeLapseRecListWidget *m_recList = nullptr;
};
