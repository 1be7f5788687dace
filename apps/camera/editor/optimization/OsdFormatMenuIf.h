#pragma once
// What the on-screen text commands ask of the format menu of the general optimization page
// (editor 167): which OSD_FORMAT_TYPE entries it offers and checks, and the trigger button that
// opens it. The page's menu implements it (Q_INTERFACES); a command reaches it with
// qobject_cast<OsdFormatMenuIf *>(widget), and a widget that is not such a menu counts as a
// missing field. GUI thread only.

#include <QtPlugin>

#include "player/camera/CamCapUtils.h"

class QWidget;

class OsdFormatMenuIf
{
public:
    virtual ~OsdFormatMenuIf() = default;

    // Saved value 0: only the default checked. Else by the saved bits: text (4) by bit value 4,
    // date and time (3) by bit value 1 or 2, time (2) by bit value 2, date (1) by bit value 1.
    virtual void Import(int saved, OSD_FORMAT_TYPE defaultType) = 0;
    // Checks the entry of the type and unchecks every other.
    virtual void ResetTypes(OSD_FORMAT_TYPE type) = 0;
    virtual void HideAllType() = 0;
    // A type outside 1 to 4 changes nothing.
    virtual void ShowType(OSD_FORMAT_TYPE type) = 0;
    // The button that opens the menu (a BorvTriggerButton).
    virtual QWidget *GetTriggerButton() const = 0;
};

#define OsdFormatMenuIf_iid "com.borvath.vantory.OsdFormatMenuIf"
Q_DECLARE_INTERFACE(OsdFormatMenuIf, OsdFormatMenuIf_iid)
