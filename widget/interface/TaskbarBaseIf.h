#pragma once
// What the widget kit needs of the taskbar of one screen (desktop layer): the app windows' icons
// and their context menu. A screen hands out its taskbar through ScreenBaseIf::GetTaskBarIf();
// the screens of the desktop layer install theirs, and TaskbarStandIn stands in until then.
// GUI thread.

enum BORV_APP : int;

class BorvAppWindow;
class QAbstractButton;
class QWidget;

class TaskbarBaseIf
{
public:
    virtual ~TaskbarBaseIf() = default;

    // Makes (or takes over a pinned) icon for the app window and returns it: a checkable button.
    virtual QAbstractButton *CreateAppIcon(BorvAppWindow *app, BORV_APP type) = 0;
    // The app window's icon, or null.
    virtual QAbstractButton *GetAppIcon(BorvAppWindow *app) = 0;
    // The context menu of the app window's icon, prepared for that icon (the same menu the icon
    // shows). The caller places, raises and shows it.
    virtual QWidget *GetContextMenu(BorvAppWindow *app) = 0;
    // Removes the app window's icon (icon: the one to remove, null for the app's current one); an
    // unpinned icon is deleted, a pinned one stays for the app type.
    virtual void RemoveAppIcon(BorvAppWindow *app, QAbstractButton *icon = nullptr) = 0;
};
