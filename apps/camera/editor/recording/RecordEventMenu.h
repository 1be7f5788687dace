#pragma once
// The pop-up check list below the record profile page's trigger button: the events on which
// continuous recording switches to another stream profile. The entries and their rules are the
// live view event menu's without "Maximized Channel Display": "All Detections", Motion Detection,
// the camera's own motion detection application ("ACAP VMD"), Tampering, Audio, Digital Input,
// External Digital Input, PIR, the five intercom detections and the camera's other event
// applications ("Advanced Event - name"). An application with an index of 16 or more has no
// position in the 80-character event text: it gets no entry (logged once), so it can never be
// offered, checked and then silently dropped.
//
// Export gives the event text (position = event id, 64 + index for an application; hidden
// entries never set), ImportString sets the entries from one (missing positions read '0'). The
// choice is never empty: unchecking the last checked shown entry checks every entry again.
// GUI thread only.

#include "apps/camera/editor/liveview/LiveviewEventMenu.h"

// The events of the menu: the same ids and positions as the live view's.
using RECORD_EVENT_ID = LIVEVIEW_EVENT_ID;
// One entry: its id, its application index (id 64) and the text after its string-table text.
using RecordEventCheck = LiveviewEventCheck;

class RecordEventMenu : public LiveviewEventMenu
{
    Q_OBJECT
public:
    RecordEventMenu(BorvTriggerButton *trigger, QList<AcapAppInfo> apps, const QString &vendor);

    // The menu has no single-view flag: the text alone.
    void ImportString(QString text) { LiveviewEventMenu::ImportString(std::move(text), false); }
};
