#pragma once
// The pop-up menu of the taskbar's client-settings button ("Application"): the client's own
// commands, top to bottom with a separator between each two: Options (the client settings
// dialog), Download List, Check Updates (a new check-for-update dialog each time), About (the
// one About window) and Quit (closes the main window, whose close handling asks about unfinished
// downloads and ends the client). A click on an entry first hides the menu, then runs the
// entry's action. The update entry carries a dot while the latest daily check found a newer
// client (SetHasUpdateNotification); the menu keeps no other state. Created hidden by its
// button and lives as long as the button. GUI thread only.

#include "desktop/notify/TaskbarBaseMenu.h"
#include "widget/mixin/BorvAbortable.h"

class ScreenBase;

class VtrycSettingMenu : public TaskbarBaseMenu, public BorvAbortable
{
    Q_OBJECT
public:
    VtrycSettingMenu(QWidget *parent, ScreenBase *screen);

    void SetHasUpdateNotification(bool hasUpdate);
    // The image set of the update entry: with or without the dot.
    static QString UpdateIconName(bool hasUpdate);

    QPushButton *GetOptionsButton() const { return m_options; }
    QPushButton *GetDownloadListButton() const { return m_downloadList; }
    QPushButton *GetUpdateButton() const { return m_update; }
    QPushButton *GetAboutButton() const { return m_about; }
    QPushButton *GetQuitButton() const { return m_quit; }

    void Abort() override;

public slots:
    void RetranslateUi() override;
    void SlotOpenOptionsDialog();
    void SlotOpenDowloadHist();
    void SlotOpenCheckUpdateDialog();
    void SlotOpenAboutDialog();
    void SlotQuitApp();

private:
    void InitUi();
    void InitSignals();

    QPushButton *m_options = nullptr;
    QPushButton *m_downloadList = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_about = nullptr;
    QPushButton *m_quit = nullptr;
};
