/*
 * Makes a checkable menu entry of fixed height whose ampersands are doubled before the text
 * reaches the button.
 */
#include "apps/camera/editor/optimization/OsdFormatChkBtn.h"

OsdFormatChkBtn::OsdFormatChkBtn(QWidget *parent, StrTable::StringID id) : BorvAction(parent, id, true)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setCheckable(true);
    RetranslateUi();
}

void OsdFormatChkBtn::RetranslateUi()
{
    setText(GetText().replace(QLatin1Char('&'), QLatin1String("&&")));
}
