#pragma once
// STAND-IN: the message template editor of one notification event (Edit on the Rules tab),
// until the template editor is built; it loads itself in the real editor. GUI thread only.

#include "apps/notification/standin/NotifyStandInWindow.h"
#include "storeutil/NotifySettingsEvent.h"

class NotifySettingsEditMessage : public NotifyStandInWindow
{
    Q_OBJECT
public:
    explicit NotifySettingsEditMessage(const NotifySettingsEvent &event);

    const NotifySettingsEvent &GetEvent() const { return m_event; }

private:
    NotifySettingsEvent m_event;
};
