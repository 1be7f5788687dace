#pragma once
// Stand-in: the notification centre pop-up of the task queue and notification layer, bound to
// the taskbar's notification button. Replaced by that layer's centre; until then an empty
// pop-up whose badge count is whatever SetBadgeCount reports. GUI thread only.

#include "widget/BorvFloatMenu.h"

class ScreenBase;

class NotificationCenter : public BorvFloatMenu
{
    Q_OBJECT
public:
    NotificationCenter(QWidget *button, ScreenBase *) : BorvFloatMenu(button) { setFixedSize(320, 240); }
    void SetBadgeCount(int count) { emit SigUpdateTaskQueueBadge(count); }

signals:
    void SigUpdateTaskQueueBadge(int count);
};
