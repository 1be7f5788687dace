#include "desktop/taskbar/OptionBtn.h"

#include "desktop/ScreenBase.h"
#include "desktop/standin/OptionMenu.h"
#include "strings/StrTable.h"
#include "widget/WindowLookups.h"

OptionBtn::OptionBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::taskbar_personal_settings, QStringLiteral("user"), BTN_TYPE_OPTION)
{
    m_popup = new OptionMenu(this, dynamic_cast<ScreenBase *>(FindScreen(parent)));
}
