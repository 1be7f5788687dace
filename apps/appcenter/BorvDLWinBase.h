#pragma once
// The frame of the client-tool download windows: the heading "Download tools" above the content
// a subclass fills (GetDownloadContent), side margins of 20 px. Deleted on close; the header's
// close button closes it. GUI thread.

#include "widget/window/BorvBaseWindow.h"

class BorvDLWinBase : public BorvBaseWindow
{
    Q_OBJECT
public:
    BorvDLWinBase();

    QWidget *GetDownloadContent() const { return m_content; }

private:
    QWidget *m_content = nullptr;
};
