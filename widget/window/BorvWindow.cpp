/*
 * Puts a bottom bar under a dialog's body and forwards button and status calls to it. The
 * constructor decides once whether the bar exists, and the other methods share that pointer.
 * Without a bar, adding buttons or hiding the shadow does nothing.
 */
#include "widget/window/BorvWindow.h"

#include <QVBoxLayout>

BorvWindow::BorvWindow() : BorvBaseWindow(WINDOW_MARGIN_NORMAL, nullptr)
{
    // Queued connections need the enum registered under this name to copy it as a signal argument.
    qRegisterMetaType<WIDGET_STATUS_ID>("WIDGET_STATUS_ID");
    // The cast gives null for a missing layout or one of another kind, and m_bottomBar then stays
    // null.
    if (qobject_cast<QVBoxLayout *>(GetBody()->layout())) {
        m_bottomBar = new BorvBottomBar(GetBody());
        AddBottom(m_bottomBar);
    }
}

void BorvWindow::AddLeftBtn(BOTTOM_BUTTON_ID id)
{
    if (m_bottomBar) {
        m_bottomBar->AddLeft(id);
    }
}

void BorvWindow::AddRightBtn(BOTTOM_BUTTON_ID id)
{
    if (m_bottomBar) {
        m_bottomBar->AddRight(id);
    }
}

BorvBaseButton *BorvWindow::GetButton(BOTTOM_BUTTON_ID id)
{
    // Null also when the window has no bar.
    return m_bottomBar ? m_bottomBar->GetButton(id) : nullptr;
}

void BorvWindow::HideBottomBarShadow(bool hide)
{
    if (m_bottomBar) {
        m_bottomBar->HideTopShadow(hide);
    }
}

BorvBottomBar *BorvWindow::GetBottomBar() const
{
    return m_bottomBar;
}

void BorvWindow::SlotShowWarning(const QString &strText, int DisplayMsec)
{
    m_bottomBar->SlotShowWarning(strText, DisplayMsec);
}

void BorvWindow::SlotShowWarning(WIDGET_STATUS_ID Id, int DisplayMsec)
{
    m_bottomBar->SlotShowWarning(Id, DisplayMsec);
}

void BorvWindow::SlotShowLoading(const QString &strText, int DisplayMsec)
{
    m_bottomBar->SlotShowLoading(strText, DisplayMsec);
}

void BorvWindow::SlotShowSuccess(const QString &strText, int DisplayMsec)
{
    m_bottomBar->SlotShowSuccess(strText, DisplayMsec);
}

void BorvWindow::SlotClearStatus(int WaitMsec)
{
    m_bottomBar->SlotClearStatus(WaitMsec);
}

void BorvWindow::SlotShowStatus(WIDGET_STATUS_ID Id)
{
    m_bottomBar->SlotShowStatus(Id);
}
