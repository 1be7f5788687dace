#pragma once
// The question whether a replaced source server takes over an archiving task: the text says
// whether archiving proceeds (range still valid) or starts again from the beginning. OK emits
// SigOk, Cancel and the header's close button emit SigCancel; either closes the window, which
// deletes itself. GUI thread only.

#include "widget/window/BorvWindow.h"

class QLabel;

class SerialChangedConfirmWin : public BorvWindow
{
    Q_OBJECT
public:
    SerialChangedConfirmWin(int taskId, bool rangeValid);

    static QString MessageText(bool rangeValid);
    QLabel *GetMessageLabel() const { return m_label; }

signals:
    void SigOk();
    void SigCancel();

private:
    int m_taskId = 0;
    bool m_rangeValid = false;
    QLabel *m_label = nullptr;
};
