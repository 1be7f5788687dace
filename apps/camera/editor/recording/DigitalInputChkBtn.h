#pragma once
// One check entry of the schedule page's digital-input menu: index 0 is the external digital
// input ("External Digital Input"), 1 to 16 the camera's own inputs ("Digital Input", followed by
// a blank and the index while the index is visible). GUI thread only.

#include "widget/menu/BorvAction.h"

class DigitalInputChkBtn : public BorvAction
{
    Q_OBJECT
public:
    DigitalInputChkBtn(QWidget *parent, StrTable::StringID id);

    void SetIdx(int index);
    int GetIdx() const { return m_idx; }
    // Shows or drops the number after the text (rebuilt at once).
    void SetIdxVisible(bool visible);
    bool IsIdxVisible() const { return m_idxVisible; }
    bool IsExtDI() const { return m_idx == 0; }
    void RetranslateUi() override;

private:
    int m_idx = 0;
    bool m_idxVisible = false;
};
