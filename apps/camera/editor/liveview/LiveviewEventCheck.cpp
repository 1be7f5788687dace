/*
 * Builds a check entry's text from its string id and sub-string, again on each RetranslateUi, so a
 * reload keeps the suffix.
 */
#include "apps/camera/editor/liveview/LiveviewEventCheck.h"

LiveviewEventCheck::LiveviewEventCheck(QWidget *parent, StrTable::StringID id) : BorvAction(parent, id, true)
{
    setCheckable(true);
    SetCheckBoxVisible(true);
    RetranslateUi();
}

void LiveviewEventCheck::SetSubString(QString text)
{
    m_subString = text;
    RetranslateUi();
}

void LiveviewEventCheck::RetranslateUi()
{
    setText(StrTable::LoadStr(GetStrId()) + m_subString);
}
