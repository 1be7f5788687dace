#pragma once
// The tab-like header button above a play list. Two of them sit side by side in an exclusive
// QButtonGroup and the checked one names the list shown below: unchecked it is plain centred text
// in the skin's text colour, checked it is bold in the accent colour over a 2 px underline of
// that colour. It is checkable and 36 px high, and an unchecked button becomes checked as soon
// as it is pressed, not on release (pressing the checked one changes nothing inside an exclusive
// group). The owner sets the text, groups the pair and follows toggled(bool). GUI thread only.

#include "widget/button/BorvBaseButton.h"

class PlayListTitleBtn : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit PlayListTitleBtn(QWidget *parent = nullptr);
    ~PlayListTitleBtn() override;
};
