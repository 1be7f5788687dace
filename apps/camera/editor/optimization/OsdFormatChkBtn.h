#pragma once
// One check entry of the on-screen text format menu (OsdFormatMenu): the OSD_FORMAT_TYPE it stands
// for (-1 until set), its text the string of its id, the full text always as tooltip. A button
// takes "&" as a shortcut mark: the text holds it doubled ("Date && Time"), so that the entry and
// the menu's summary on its trigger button show "Date & Time". GUI thread only.

#include "player/camera/CamCapUtils.h"
#include "widget/menu/BorvAction.h"

class OsdFormatChkBtn : public BorvAction
{
    Q_OBJECT
public:
    OsdFormatChkBtn(QWidget *parent, StrTable::StringID id);

    void SetType(OSD_FORMAT_TYPE type) { m_type = type; }
    OSD_FORMAT_TYPE GetType() const { return m_type; }
    void RetranslateUi() override;

private:
    OSD_FORMAT_TYPE m_type = static_cast<OSD_FORMAT_TYPE>(-1);
};
