#pragma once
// The base of the client's dialog windows (editors, confirmations, details, settings dialogs): a
// base window with the normal body margins and a bottom bar under its content, whose status
// line the window's slots fill. It does not close itself on the header's close button: a
// subclass connects SigCloseClicked() to whatever closing means for it. GUI thread only.

#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvBottomBar.h"

class BorvWindow : public BorvBaseWindow
{
    Q_OBJECT
public:
    BorvWindow();

    void AddLeftBtn(BOTTOM_BUTTON_ID id);
    void AddRightBtn(BOTTOM_BUTTON_ID id);
    BorvBaseButton *GetButton(BOTTOM_BUTTON_ID id);
    void HideBottomBarShadow(bool hide);
    BorvBottomBar *GetBottomBar() const;

protected slots:
    void SlotShowWarning(const QString &strText, int DisplayMsec = 0);
    void SlotShowWarning(WIDGET_STATUS_ID Id, int DisplayMsec = 0);
    void SlotShowLoading(const QString &strText, int DisplayMsec = 0);
    void SlotShowSuccess(const QString &strText, int DisplayMsec = 0);
    void SlotClearStatus(int WaitMsec = 0);
    void SlotShowStatus(WIDGET_STATUS_ID Id);

private:
    BorvBottomBar *m_bottomBar = nullptr;
};
