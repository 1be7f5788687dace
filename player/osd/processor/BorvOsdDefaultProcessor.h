#pragma once
// The processor that holds the control right when no other one does: mouse movement over the
// video shows the button bar, and a click on the video closes an open child button panel. While
// a child button panel is open it holds the right, blocked, so the video's other processors wait
// until the panel closes and then get the right back. A panel that closed some other way than
// by a press on the video (the bar hid, the pointer left the cell) keeps the right for
// kPressGuardMs more: a press then was meant for a button of the panel that was just there, so
// it and its release reach no other processor (a PTZ camera would move and stop its auto-pan);
// a press after that time goes on to the processor that holds the right next. Always supported
// and focused, priority high. GUI thread.

#include <QTimer>

#include "player/osd/BorvOsdProcessorBase.h"

class BorvOsdDefaultProcessor : public BorvOsdProcessorBase
{
    Q_OBJECT
public:
    static constexpr int kPressGuardMs = 600;

    explicit BorvOsdDefaultProcessor(BorvOsdPanel *panel);

    void HandleEvent(QEvent *event) override;
    void Activate() override;
    void Deactivate() override;

    bool IsChildBtnPanelVisible() const { return m_childPanelVisible; }
    // The right is kept after a child panel closed, for a press meant for it.
    bool IsGuardingPress() const { return m_guardUntilMs > 0; }

    // Milliseconds, monotonic; the system's clock unless a test installs another (null: it).
    static void SetClock(qint64 (*clock)());

public slots:
    // The button bar opened (true) or closed (false) a child panel.
    void SlotSetChildBtnPanelVisible(bool visible);

signals:
    void SigHideChildBtnPanel();

private:
    static qint64 Now();
    // The guard ends: the right goes to the processor waiting for it.
    void EndGuard();

    bool m_childPanelVisible = false;
    // A press on the video is closing the child panel now (no guard for that).
    bool m_closingByPress = false;
    qint64 m_guardUntilMs = 0;
    // A guarded press was taken: its release is taken too.
    bool m_swallowRelease = false;
    QTimer m_guardTimer;
};
