#pragma once
// The window that edits one existing time-lapse task: the general, settings and storage pages
// as tabs over a bottom bar with Close and Save.
//
// Contract: built with the task's values from the cache (clean). Save refuses invalid settings
// and an unchanged task with a status each, else masks ("Saving...") and sends the merged
// record; success commits (clean again, "Setting applied.", the window stays), a refusal shows
// the server's message and keeps the edits. A task the cache no longer holds is said so and
// cannot be saved (its defaults would overwrite the server's task). Close asks first while
// something is unsaved. A saved one-time task keeps its schedule and settings. The window
// deletes itself when closed; a reply after that is dropped. GUI thread only.

#include "widget/window/BorvWindow.h"

class BorvAppWindow;
class BorvTabWidget;
class QWidget;
class TimeLapsePageMgr;

class TimeLapseEditor : public BorvWindow
{
    Q_OBJECT
public:
    TimeLapseEditor(BorvAppWindow *app, int taskId);

    int GetTaskId() const { return m_taskId; }
    TimeLapsePageMgr *GetPageMgr() const { return m_mgr; }
    BorvTabWidget *GetTabWidget() const { return m_tabs; }

public slots:
    void SlotSave();
    void SlotClose();
    void SlotSaveBack(bool blSuccess, const QString &strMsg);

private:
    int m_taskId = 0;
    BorvTabWidget *m_tabs = nullptr;
    TimeLapsePageMgr *m_mgr = nullptr;
};
