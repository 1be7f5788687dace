#include "desktop/taskbar/MainMenuBtn.h"

#include "desktop/mainmenu/MainMenu.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

MainMenuBtn::MainMenuBtn(QWidget *parent, ScreenBase *screen)
    : TaskbarBaseBtn(parent, 90, StrTable::desktop_mainmenu, QString(), BTN_TYPE_MAIN_MENU), m_screen(screen)
{
    Skin *skin = GetSkinInstance();
    setStyleSheet(QStringLiteral("QPushButton{background: center no-repeat; border: 0px;}"
                                 "QPushButton:enabled{background-image: url(%1);}"
                                 "QPushButton:hover:!pressed:!checked{background-image: url(%2);}"
                                 "QPushButton:pressed{background-image: url(%3);}"
                                 "QPushButton:checked{background-image: url(%3);}"
                                 "QPushButton:disabled{background-image: none;}")
                      .arg(skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_MENU_NORMAL),
                           skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_MENU_HOVER),
                           skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_MENU_PRESSED)));
    // The first check makes the menu and shows it (a connection made while the signal is
    // delivered misses that delivery); from then on the menu follows the button itself.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!m_popup) {
            GetMainMenu()->SlotBtnChecked(checked);
        }
    });
}

MainMenu *MainMenuBtn::GetMainMenu() const
{
    if (!m_popup) {
        auto *self = const_cast<MainMenuBtn *>(this);
        self->m_popup = new MainMenu(self, m_screen);
    }
    return static_cast<MainMenu *>(m_popup);
}

void MainMenuBtn::CreateAppWall()
{
    GetMainMenu()->CreateAppWall();
}

void MainMenuBtn::RemoveAppWall()
{
    if (m_popup) {  // a menu not made yet has no wall
        GetMainMenu()->ClearAppWall();
    }
}

void MainMenuBtn::SlotSetFilterKeyword(const QString &strKeyword)
{
    GetMainMenu()->Filter(strKeyword);
}
