#pragma once
// The count-down confirmation before a server is switched into failover-server mode, which
// wipes it: OK starts disabled and unlocks five timer ticks after the user ticks the
// acknowledgement (OK (5) ... OK (1), then "OK"); unticking locks it again. A press on the red
// acknowledgement text toggles the box as the box itself does. OK emits SigOkClicked() and
// closes; Cancel and the header's close button only close. The timer is the window's own
// (GetTimer), so tests drive the ticks. Deletes itself when closed. GUI thread only.

#include "widget/window/BorvWindow.h"

class BorvCheckBox;
class QLabel;
class QTimer;

class DoubleConfirmWin : public BorvWindow
{
    Q_OBJECT
public:
    static constexpr int kCountDown = 5;
    static constexpr int kTickMs = 1000;

    DoubleConfirmWin();

    QTimer *GetTimer() const { return m_timer; }
    BorvCheckBox *GetCheckBox() const { return m_check; }
    QLabel *GetAckLabel() const { return m_ack; }
    int GetCounter() const { return m_counter; }

signals:
    void SigOkClicked();

public slots:
    void SlotStartTimer(bool blStart);
    void SlotUpdateOkBtn();

private:
    void Init();
    void UpdateOkBtnCounter();

    int m_counter = kCountDown;
    QTimer *m_timer = nullptr;
    BorvCheckBox *m_check = nullptr;
    QLabel *m_ack = nullptr;
};
