#pragma once
// The taskbar of one screen: the strip at the top of the screen holding, left to right, the
// show-desktop button, the main-menu button, a shadow, the row of app icons with its overflow
// button, and on the right the resource monitor (primary screen) and the panel of taskbar
// buttons. While the main menu is open the right part gives way to a filter field that filters
// the menu.
//
// It keeps the app icons: one per open app window, pinned icons that stay while no window of
// their type is open, and loading icons for launches the window manager queued. Icons without
// a window are kept under the null key (one icon may be under a window and the null key at
// once). At most one loading icon per type; at most one icon checked. Every pin and unpin saves
// the whole pinned list (row order) to the per-user desktop state. It owns the context menu
// that app icons and window headers show. GUI thread only.

#include <QMultiHash>
#include <QPointer>
#include <QWidget>

#include "desktop/tutorial/TutorialTaskbarIf.h"
#include "desktop/taskbar/TaskbarBaseBtn.h"
#include "desktop/taskbar/TaskbarIcon.h"
#include "widget/mixin/BorvAbortable.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/interface/TaskbarBaseIf.h"

class BorvFilterTextBar;
class IconPlaceHolder;
class MainMenuBtn;
class ResourceMonitor;
class ScreenBase;
class ScreenBaseIf;
class ShowDesktopBtn;
class TaskbarBtnPanel;

class TaskbarBase : public QWidget, public BorvAbortable, public TaskbarBaseIf, public TutorialTaskbarIf
{
    Q_OBJECT
public:
    static constexpr int kFilterWidth = 250;

    TaskbarBase(QWidget *parent, ScreenBase *screen);
    ~TaskbarBase() override;

    void Abort() override {}

    ScreenBase *GetScreen() const { return m_screen; }
    ScreenBaseIf *GetScreenIf() const;
    IconPlaceHolder *GetIconPlaceHolder() const { return m_iconPlaceHolder; }
    QWidget *GetFilterPart() const { return m_filterPart; }
    BorvFilterTextBar *GetFilterBar() const { return m_filterBar; }
    QWidget *AsTaskbarWidget() override { return this; }
    QRect GetMainMenuBtnRect() const override;
    QAbstractButton *GetMainMenuButton() const override;
    MainMenuBtn *GetMainMenuBtn() const { return m_mainMenuBtn; }
    ShowDesktopBtn *GetShowDesktopBtn() const { return m_showDesktopBtn; }
    TaskbarBtnPanel *GetButtonPanel() const { return m_buttonPanel; }
    ResourceMonitor *GetResourceMonitor() const { return m_resourceMonitor; }
    bool IsFullScreenChecked() const;
    TaskbarBaseBtn *GetTaskbarBtn(TaskbarBaseBtn::Type type) const;
    void RestoreMiniWidget();
    int GetCamNonRecCnt() const;

    void NotifySignInDone();
    void RefreshAppWall();
    void NotifySignOut();
    void RetranslateUi();

    TaskbarIcon *CreateAppIcon(BorvAppWindow *app, BORV_APP type) override;
    void RemoveAppIcon(BorvAppWindow *app, QAbstractButton *icon = nullptr) override;
    void CreatePinnedAppIcon(BORV_APP type);
    void CreateLoadingAppIcon(BORV_APP type);
    // Ends the loading state of the type's loading icon when its launch was dropped: a pinned
    // icon or one with a window stays, any other goes.
    void RemoveLoadingAppIcon(BORV_APP type);
    void RemoveInvalidPinnedApp();
    TaskbarIcon *GetAppIcon(BorvAppWindow *app) override;
    BorvContextMenu *GetContextMenu(TaskbarIcon *icon);
    BorvContextMenu *GetContextMenu(BorvAppWindow *app) override;

    // Every icon once, in row order.
    QList<TaskbarIcon *> GetIcons() const;
    QList<int> GetLoadingAppTypes() const;
    QList<int> GetPinnedAppTypes() const;
    // Number of map entries (an icon may be entered twice).
    int GetMapEntryCount() const { return m_iconMap.size(); }

public slots:
    void SlotUncheckOtherIcon(bool blChecked);
    void SlotPinApp();
    void SlotUnpinApp(TaskbarIcon *pIcon);
    void SlotUnpinApp();
    void SlotMaximizeApp();
    void SlotMinimizeApp();
    void SlotRestoreApp();
    void SlotAppClose();
    void SlotSetRightPartVisible(bool blToggled);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();
    void RegSig();
    QWidget *GenShadow();
    bool IsPrimary() const;
    TaskbarIcon *GetSameAppTypePinnedIcon(BORV_APP type) const;
    TaskbarIcon *GetSameAppTypeLoadingIcon(BORV_APP type) const;
    void UpdateContextMenu(TaskbarIcon *icon);
    BorvAppWindow *GetFocusApp() const;
    void SavePinnedList();

    QMultiHash<BorvAppWindow *, TaskbarIcon *> m_iconMap;
    ScreenBase *m_screen = nullptr;
    BorvContextMenu *m_contextMenu = nullptr;
    QPointer<TaskbarIcon> m_contextIcon;
    ShowDesktopBtn *m_showDesktopBtn = nullptr;
    MainMenuBtn *m_mainMenuBtn = nullptr;
    IconPlaceHolder *m_iconPlaceHolder = nullptr;
    ResourceMonitor *m_resourceMonitor = nullptr;
    TaskbarBtnPanel *m_buttonPanel = nullptr;
    QWidget *m_filterPart = nullptr;
    BorvFilterTextBar *m_filterBar = nullptr;
};
