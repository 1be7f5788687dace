#pragma once
// Shows that recording stopped for lack of recording storage: disabled and visible in
// non-recording mode (storage removed); enabled with the count in its tooltip while some
// cameras stopped recording; hidden otherwise. Not checkable; a click opens the camera list of
// the signed-in server on this screen. The main window sets the mode, the task-queue manager
// the count; sign-out resets both. GUI thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class ScreenBaseIf;

class NonRecBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit NonRecBtn(QWidget *parent);

    int GetCamNonRecCnt() const { return m_nonRecCnt; }
    bool IsNonRecMode() const { return m_nonRecMode; }
    void UpdateBtn();

public slots:
    void SlotClicked(bool checked) override;
    void SlotOpenFilteredCamApp();
    void SlotNonRecModeChanged(bool blNonRecMode);
    void SlotNonRecCamCntChanged(int NonRecCamCnt);
    void SlotReset();

private:
    ScreenBaseIf *m_screen = nullptr;
    bool m_nonRecMode = false;
    int m_nonRecCnt = 0;
};
