#pragma once
// The archiving app's window (app type 48, one window): its whole content is the task list
// (ArchivingListWidget) of the signed-in server's archiving tasks. It masks itself while the
// list loads its rows and opens on the "Abnormal" entry when the archiving store counts an
// abnormal task (the same count is the badge of its taskbar icon, which the store sets). The
// title is the archiving app's name. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class ArchivingListWidget;

class ArchivingMain : public BorvAppWindow
{
    Q_OBJECT
public:
    ArchivingMain(int id, ScreenBaseIf *screen);

    ArchivingListWidget *GetListWidget() const { return m_list; }

    void RetranslateUi() override;
    // Wide and tall enough for ten rows of its list, as far as the desktop allows.

private:
    ArchivingListWidget *m_list = nullptr;
};
