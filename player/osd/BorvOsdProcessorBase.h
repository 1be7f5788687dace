#pragma once
// Base of the input processors of an on-screen display panel. Mouse input over the video goes to
// exactly one processor of the panel, the holder of the control right; a processor asks for the
// right with TakeControlRight and gives it up with LoseControlRight, and the panel tells it with
// SetHasControlRight when it got or lost the right through another processor's move. Activate
// runs whenever the right is gained, Deactivate whenever it is lost. A blocked holder of a
// priority at least as high as the asker's keeps the right; the asker then queues right behind
// the head of the panel's list. GUI thread.

#include <QObject>

#include "player/osd/BorvOsdFeatureBase.h"
#include "skin/CursorMgr.h"

class BorvOsdPanel;
class QEvent;
class QWidget;

enum OSD_CTRL_PRIO : int
{
    OSD_CTRL_PRIO_LOW = 0,
    OSD_CTRL_PRIO_NORMAL = 1,
    OSD_CTRL_PRIO_HIGH = 2,
};

class BorvOsdProcessorBase : public QObject, public BorvOsdFeatureBase
{
    Q_OBJECT
public:
    BorvOsdProcessorBase(BorvOsdPanel *panel, const QString &featureName);

    virtual void HandleEvent(QEvent *event) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

    // Stores the state, then Activate (true) or Deactivate (false).
    void SetHasControlRight(bool has);
    void SetPriority(OSD_CTRL_PRIO priority) { m_priority = priority; }
    OSD_CTRL_PRIO GetPriority() const { return m_priority; }
    bool HasControlRight() const { return m_controlRight; }
    bool IsBlockedProcessor() const { return m_blocked; }

    // False (and logged) when not enabled; else asks the panel and, when it agrees, holds the
    // right with the given blocked state and activates.
    bool TakeControlRight(bool blocked);
    // Deactivates, drops the blocked state and the right, then tells the panel, which may hand
    // the right to the new head of its list (this processor again when it stays the head).
    void LoseControlRight();

    void UpdateCursor(CURSOR_TYPE type);
    BorvOsdPanel *GetOsdPanel() const { return m_panel; }
    // The player's video-out widget, null without a player.
    QWidget *GetVoWidget() const;

signals:
    void SigShowOsdBtnPanel();
    void SigHideOsdBtnPanel();

private:
    BorvOsdPanel *m_panel;
    bool m_controlRight = false;
    bool m_blocked = false;
    OSD_CTRL_PRIO m_priority = OSD_CTRL_PRIO_NORMAL;
};
