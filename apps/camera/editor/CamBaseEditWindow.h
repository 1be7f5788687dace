#pragma once
// The common base of the full and the quick camera editor: a base window (no margins, the main
// dialog's first screen) that is also the editors' AbstractCameraEdit. It keeps the wrapper
// window: the window that shows the editor's pages when the editor is used inside another
// window (a wizard); null when the editor is its own window or the wrapper is gone. The editor's pages show
// their dialogs over the wrapper window when there is one, else over the editor. The pure operations of
// AbstractCameraEdit stay pure: only the editors are made. GUI thread only.

#include <QPointer>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "widget/window/BorvBaseWindow.h"

class CamBaseEditWindow : public BorvBaseWindow, public AbstractCameraEdit
{
    Q_OBJECT
public:
    explicit CamBaseEditWindow(BorvBaseWindow *wrapperWin = nullptr);
    ~CamBaseEditWindow() override;

    BorvBaseWindow *GetWrapperWin() const { return m_wrapperWin; }

private:
    QPointer<BorvBaseWindow> m_wrapperWin;  // not owned
};
