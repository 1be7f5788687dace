#include "desktop/taskbar/OptionBtn.h"

#include "desktop/ScreenBase.h"
#include "desktop/taskbar/OptionMenu.h"
#include "strings/StrTable.h"
#include "widget/window/WindowLookups.h"

OptionBtn::OptionBtn(QWidget *parent)
    : TaskbarBaseBtn(parent, 44, StrTable::taskbar_personal_settings, QStringLiteral("user"), BTN_TYPE_OPTION),
      m_screen(dynamic_cast<ScreenBase *>(FindScreen(parent)))
{
    // The first check makes the menu and shows it (a connection made while the signal is
    // delivered misses that delivery); from then on the menu follows the button itself.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!m_popup) {
            GetMenu()->SlotBtnChecked(checked);
        }
    });
}

OptionMenu *OptionBtn::GetMenu()
{
    if (!m_popup) {
        auto *menu = new OptionMenu(this, m_screen);
        m_popup = menu;
        connect(menu, &OptionMenu::SigBtnOptionUncheck, this, [this] { setChecked(false); });
    }
    return static_cast<OptionMenu *>(m_popup);
}
