#pragma once
// The action-rule preview (app 12): the preview window that opens when an action rule of the
// server asks the client to show a camera (the push "popCamPreview"). It is a PreviewPlayerWidget
// kept in the action-rule registry and titled "Action Rule Preview - Camera"; a second request
// for the same camera brings its open preview to the front. At most ten are open: the window
// manager closes the oldest to make room for an eleventh. GUI thread only.

#include "player/preview/PreviewPlayerWidget.h"

class ActRulePreviewPlayerWidget : public PreviewPlayerWidget
{
    Q_OBJECT
public:
    ActRulePreviewPlayerWidget(int serverId, ScreenBaseIf *screen);

    static int GetMaxInstance() { return 10; }
    static bool CloseLastApp() { return true; }

    // Kind 11: camera camIdOnHost of the host, named as the source list names it.
    static void OpenPreviewerWin(QWidget *parent, int camIdOnHost);
};
