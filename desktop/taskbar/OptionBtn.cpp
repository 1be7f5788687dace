#include "desktop/taskbar/OptionBtn.h"

#include "desktop/ScreenBase.h"
#include "desktop/taskbar/OptionMenu.h"
#include "strings/StrTable.h"
#include "widget/WindowLookups.h"

OptionBtn::OptionBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::taskbar_personal_settings, QStringLiteral("user"), BTN_TYPE_OPTION)
{
    auto *menu = new OptionMenu(this, dynamic_cast<ScreenBase *>(FindScreen(parent)));
    m_popup = menu;
    connect(menu, &OptionMenu::SigBtnOptionUncheck, this, [this] { setChecked(false); });
}
