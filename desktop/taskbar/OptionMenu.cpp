/*
 * Builds a two-entry menu and carries out its choices through the window manager and the main
 * dialog. RetranslateUi fills in all texts, both at construction and on later calls, and uses
 * SlotUpdateUserText for the title, which the sign-in signal also refreshes on its own.
 */
#include "desktop/taskbar/OptionMenu.h"

#include <QPushButton>

#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/ScreenBase.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"

OptionMenu::OptionMenu(QWidget *parent, ScreenBase *screen) : TaskbarBaseMenu(parent, screen), m_screen(screen)
{
    m_options = AddButton(QStringLiteral("bt_user_options"));
    AddSeperator();
    m_signOut = AddButton(QStringLiteral("bt_user_signout"));
    // AddButton connected each entry to hiding the menu first; the action follows.
    connect(m_options, &QPushButton::clicked, this, &OptionMenu::SlotOptionClicked);
    connect(m_signOut, &QPushButton::clicked, this, &OptionMenu::SlotSignOut);
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigSignInDone, this, &OptionMenu::SlotUpdateUserText);
    }
    // Comes after both entries are made, because it sets their texts through the stored pointers.
    RetranslateUi();
}

void OptionMenu::RetranslateUi()
{
    m_options->setText(StrTable::LoadStr(StrTable::vtry_common_user_setting));
    m_signOut->setText(StrTable::LoadStr(StrTable::vtry_common_common_logout));
    SlotUpdateUserText();
    // The new texts may be wider or narrower, so the size is adjusted once all of them are in
    // place.
    adjustSize();
}

void OptionMenu::SlotUpdateUserText()
{
    BorvSessionData *session = GlobalStore::GetSession();
    // Without a session the title is emptied, so no earlier name stays behind.
    SetTitleText(session ? session->GetStrData(QStringLiteral("user"), QString()) : QString());
}

void OptionMenu::SlotOptionClicked()
{
    emit SigBtnOptionUncheck();
    WindowMgrIf *manager = WindowMgrIf::GetInstance();
    BorvBaseWindow *window = manager ? manager->CreateApp(m_screen, APP_PERSONAL_SETTINGS, 0, nullptr) : nullptr;
    auto *app = qobject_cast<BorvAppWindow *>(window);
    // One test covers three cases: no window manager, no window created, and a window that is not
    // a BorvAppWindow, for which the cast gives null.
    if (!app) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_WARNING, "No personal options window to show");
        return;
    }
    app->Show(nullptr);
}

void OptionMenu::SlotSignOut()
{
    if (MainDialogBase *dialog = GetMainDialog()) {
        dialog->RequestSignOut(true);
    }
}

void OptionMenu::Abort()
{
    SetVisible(false);
}
