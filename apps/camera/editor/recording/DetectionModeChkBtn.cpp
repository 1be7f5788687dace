/*
 * Makes a checkable entry whose suffix must reach the base class before RetranslateUi rebuilds the
 * text.
 */
#include "apps/camera/editor/recording/DetectionModeChkBtn.h"

DetectionModeChkBtn::DetectionModeChkBtn(QWidget *parent, StrTable::StringID id) : BorvAction(parent, id, true)
{
    setCheckable(true);
    RetranslateUi();
}

void DetectionModeChkBtn::SetSubString(const QString &text)
{
    m_subString = text;
    AddSuffix(text);
    RetranslateUi();
}
