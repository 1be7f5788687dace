/*
 * Builds the editors' common base window and notes its wrapper window.
 */
#include "apps/camera/editor/CamBaseEditWindow.h"

CamBaseEditWindow::CamBaseEditWindow(BorvBaseWindow *wrapperWin)
    : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr), m_wrapperWin(wrapperWin)
{
}

CamBaseEditWindow::~CamBaseEditWindow() = default;
