#pragma once
// Shows the central-management pairing: visible while this server is paired with a host, its
// icon closed or open with the host's lock, enabled only for an administrator. Checked opens
// the central-management app on this screen and stays checked until that window goes. GUI
// thread only.

#include "desktop/taskbar/TaskbarBaseBtn.h"

class ScreenBaseIf;

class CmsLockBtn : public TaskbarBaseBtn
{
    Q_OBJECT
public:
    explicit CmsLockBtn(QWidget *parent);

public slots:
    void SlotClicked(bool checked) override;
    void SlotChangeCmsLockStatus();
    void SlotCmsAppClosed();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ScreenBaseIf *m_screen = nullptr;
};
