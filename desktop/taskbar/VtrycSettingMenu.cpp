/*
 * Builds the entries, connects each to a slot and then fills in their texts. Most actions go
 * through the main dialog, looked up at each click rather than stored, so each slot copes with its
 * absence. The update entry's image is the one part changed from outside after construction.
 */
#include "desktop/taskbar/VtrycSettingMenu.h"

#include <QPushButton>

#include "core/JournalSender.h"
#include "desktop/ScreenBase.h"
#include "desktop/download/DownloadHistoryWidget.h"
#include "desktop/update/CheckUpdateDialog.h"
#include "strings/StrTable.h"
#include "widget/window/MainDialogBase.h"

VtrycSettingMenu::VtrycSettingMenu(QWidget *parent, ScreenBase *screen) : TaskbarBaseMenu(parent, screen)
{
    // The order matters: the other two steps use the button pointers that InitUi sets, which are
    // null before it.
    InitUi();
    InitSignals();
    RetranslateUi();
}

void VtrycSettingMenu::InitUi()
{
    m_options = AddButton(QStringLiteral("bt_user_options"));
    AddSeperator();
    m_downloadList = AddButton(QStringLiteral("bt_user_menu_download"));
    AddSeperator();
    // Starts without the dot; VtrycSettingBtn::GetMenu passes on the current mark right after
    // construction.
    m_update = AddButton(UpdateIconName(false));
    AddSeperator();
    m_about = AddButton(QStringLiteral("bt_info"));
    AddSeperator();
    m_quit = AddButton(QStringLiteral("bt_user_shutdown"));
}

void VtrycSettingMenu::InitSignals()
{
    // AddButton connected each entry to hiding the menu first; the action follows.
    connect(m_options, &QPushButton::clicked, this, &VtrycSettingMenu::SlotOpenOptionsDialog);
    connect(m_downloadList, &QPushButton::clicked, this, &VtrycSettingMenu::SlotOpenDowloadHist);
    connect(m_update, &QPushButton::clicked, this, &VtrycSettingMenu::SlotOpenCheckUpdateDialog);
    connect(m_about, &QPushButton::clicked, this, &VtrycSettingMenu::SlotOpenAboutDialog);
    connect(m_quit, &QPushButton::clicked, this, &VtrycSettingMenu::SlotQuitApp);
}

QString VtrycSettingMenu::UpdateIconName(bool hasUpdate)
{
    return hasUpdate ? QStringLiteral("bt_user_menu_update_dot") : QStringLiteral("bt_user_menu_update");
}

void VtrycSettingMenu::SetHasUpdateNotification(bool hasUpdate)
{
    // Replaces the entry's whole style sheet, so EntryStyle has to supply the complete rules and
    // not just the image.
    m_update->setStyleSheet(EntryStyle(UpdateIconName(hasUpdate)));
}

void VtrycSettingMenu::RetranslateUi()
{
    SetTitleText(StrTable::LoadStr(StrTable::vtry_common_application));
    m_options->setText(StrTable::LoadStr(StrTable::vtry_client_tray_menu_options));
    m_downloadList->setText(StrTable::LoadStr(StrTable::edge_storage_download_list));
    m_update->setText(StrTable::LoadStr(StrTable::vtry_client_check_updates));
    m_about->setText(StrTable::LoadStr(StrTable::vtry_common_about));
    m_quit->setText(StrTable::LoadStr(StrTable::vtry_client_tray_menu_exit));
    // Text widths differ between languages, so the menu is resized once all the labels are set.
    adjustSize();
}

void VtrycSettingMenu::Abort()
{
    // Aborting only hides the menu; its button keeps a pointer to it and can show it again.
    SlotHide();
}

void VtrycSettingMenu::SlotOpenOptionsDialog()
{
    MainDialogBase *main = GetMainDialog();
    // A missing main dialog and a missing settings window both end in the warning below.
    QWidget *dialog = main ? main->GetClientSettingsWindow() : nullptr;
    if (!dialog) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_WARNING, "No client settings dialog to show");
        return;
    }
    dialog->show();
    // show() does nothing for a dialog that is already visible, so raising and activating bring it
    // forward from behind other windows.
    dialog->raise();
    dialog->activateWindow();
}

void VtrycSettingMenu::SlotOpenDowloadHist()
{
    DownloadHistoryWidget::ShowAndRaise();
}

void VtrycSettingMenu::SlotOpenCheckUpdateDialog()
{
    // Over the main window rather than the menu: the menu's style rules would reach into the
    // dialog's plain widgets.
    MainDialogBase *main = GetMainDialog();
    // Without a main dialog the menu itself becomes the parent. The dialog is shown without
    // blocking, so this slot returns while it is open.
    auto *dialog = new CheckUpdateDialog(main ? static_cast<QWidget *>(main) : this);
    dialog->show();
    dialog->raise();
}

void VtrycSettingMenu::SlotOpenAboutDialog()
{
    if (MainDialogBase *main = GetMainDialog()) {
        main->ShowAboutWindow();
    }
}

void VtrycSettingMenu::SlotQuitApp()
{
    if (MainDialogBase *main = GetMainDialog()) {
        // close() goes through the window's close event, which may refuse, so the client can still
        // be running after this call.
        main->close();
    }
}
