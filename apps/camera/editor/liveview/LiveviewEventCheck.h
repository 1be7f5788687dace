#pragma once
// One check entry of the live view (and recording) event menu: a checkable menu entry with its
// string-table text followed by a sub-string (" - Doorbell Detection", " VMD", " - <app name>"),
// the event id it stands for and, for a camera application, the application's index.
// GUI thread only.

#include "widget/menu/BorvAction.h"

// The event ids; the position of an event in the 80-character event text is its id, camera
// applications take position 64 plus their application index.
enum LIVEVIEW_EVENT_ID : int
{
    LIVEVIEW_EVENT_SINGLE_VIEW = -1,  // carried by a flag of its own, no position
    LIVEVIEW_EVENT_MOTION = 0,
    LIVEVIEW_EVENT_AUDIO = 1,
    LIVEVIEW_EVENT_TAMPERING = 2,
    LIVEVIEW_EVENT_DIGITAL_INPUT = 3,
    LIVEVIEW_EVENT_PIR = 14,
    LIVEVIEW_EVENT_EXTERNAL_DI = 15,
    LIVEVIEW_EVENT_DOORBELL = 16,
    LIVEVIEW_EVENT_DOOR_ACCESS = 17,
    LIVEVIEW_EVENT_REX = 21,
    LIVEVIEW_EVENT_DOOR_LOCK = 22,
    LIVEVIEW_EVENT_DOOR_UNLOCK = 23,
    LIVEVIEW_EVENT_APPLICATION = 64,
};

class LiveviewEventCheck : public BorvAction
{
    Q_OBJECT
public:
    LiveviewEventCheck(QWidget *parent, StrTable::StringID id);

    void SetId(LIVEVIEW_EVENT_ID id) { m_id = id; }
    LIVEVIEW_EVENT_ID GetId() const { return m_id; }
    void SetAppIdx(int index) { m_appIdx = index; }
    int GetAppIdx() const { return m_appIdx; }
    void SetSubString(QString text);
    QString GetSubString() const { return m_subString; }
    void RetranslateUi() override;

private:
    LIVEVIEW_EVENT_ID m_id = LIVEVIEW_EVENT_MOTION;
    int m_appIdx = 0;
    QString m_subString;
};
