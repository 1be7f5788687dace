#pragma once
// STAND-IN until the archiving editor is built: opened from the task list (double click, or the
// "source server changed" link), it shows the General and Source tabs of one task over an
// ArchivingPageMgr of that task, so that the source page's test and the server search run
// against the host. A task whose source server changed
// (status 7) opens with the current address refused, as the editor will. It saves nothing.
// Deletes itself when closed. GUI thread only.

#include "widget/BorvWindow.h"

class ArchivingPageMgr;
class BorvTabWidget;

class ArchivingInterimEditWin : public BorvWindow
{
    Q_OBJECT
public:
    explicit ArchivingInterimEditWin(int taskId);

    ArchivingPageMgr *GetPageMgr() const { return m_mgr; }
    BorvTabWidget *GetTabs() const { return m_tabs; }

private:
    ArchivingPageMgr *m_mgr = nullptr;
    BorvTabWidget *m_tabs = nullptr;
};
