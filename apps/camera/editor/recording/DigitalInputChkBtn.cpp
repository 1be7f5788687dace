/*
 * Rebuilds a check entry's whole text whenever its index or number visibility changes.
 */
#include "apps/camera/editor/recording/DigitalInputChkBtn.h"

DigitalInputChkBtn::DigitalInputChkBtn(QWidget *parent, StrTable::StringID id) : BorvAction(parent, id, true)
{
    setCheckable(true);
    // The index is still 0 here, so the text starts without a number.
    RetranslateUi();
}

void DigitalInputChkBtn::SetIdx(int index)
{
    m_idx = index;
    RetranslateUi();
}

void DigitalInputChkBtn::SetIdxVisible(bool visible)
{
    m_idxVisible = visible;
    RetranslateUi();
}

void DigitalInputChkBtn::RetranslateUi()
{
    QString text = StrTable::LoadStr(GetStrId());
    if (!IsExtDI() && m_idxVisible)
        text += QLatin1Char(' ') + QString::number(m_idx);
    setText(text);
}
