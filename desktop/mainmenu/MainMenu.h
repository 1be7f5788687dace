#pragma once
// The main menu: a translucent panel over one screen's desktop area with one icon for every app
// the signed-in user may open, in the user's order. A click opens the app and closes the panel;
// the taskbar's search field filters the icons by their translated names; on the primary screen
// icons are dragged to the desktop (a shortcut) or within the panel (the new order is saved
// once, when the drag ends) and right-clicked for "Add to desktop" and "Open in new window".
// The first showing for a user overlays a one-time tip (MainMenuTip).
//
// Layout indices: the flow layout holds the search-result label at 0 and the header spacer at
// 1; the icons follow from 2, and all cell and index arithmetic counts these two items. At most
// 8 columns of MAINMENU_APP_WIDTH, centred, with a side margin of max(80, 10 % of the width).
// GUI thread only.

#include <QPointer>
#include <QTimer>

#include "desktop/BorvAppDefs.h"
#include "desktop/mainmenu/MainMenuTip.h"
#include "desktop/notify/TaskbarFloatPanel.h"
#include "widget/mixin/BorvAbortable.h"

class AppIconBase;
class AppViewIcon;
class BorvContextMenu;
class BorvFlowLayout;
class MainMenuTip;
class QLabel;
class QScrollArea;
class ScreenBase;

class MainMenu : public TaskbarFloatPanel, public BorvAbortable
{
    Q_OBJECT
    friend class MainMenuTip;

public:
    static constexpr int kHeaderItems = 2;
    static constexpr int kMaxColumns = 8;

    MainMenu(QWidget *parent, ScreenBase *screen);

    void CreateAppWall();
    void ClearAppWall();
    void Filter(QString strFilterText);
    QString GetFilterText() const { return m_filterText; }

    void UpdateBadge();
    void RepeatAppBadge(int appType);

    BorvContextMenu *GetContextMenu();
    bool IsFocusStandaloneApp() const;

    int GetAppIconIdx(const QPoint &pos) const;
    int ConvertVisibleIconIndexToAllIndex(int visibleIndex) const;
    bool IsAddToDesktopRegion(const QPoint &pos) const;
    void DragMoveShortcut(const QPoint &pos);
    void DragEnterDesktop();
    void DragEnterAppWall();
    void SetAppOpacityEffectEnabled(bool enabled);
    void SaveMainMenuList();

    void AdjustScrollAreaWidth();
    QPoint GetTipPos() const;
    void ShowMainMenuTip();

    bool IsUnderMouse(const QPoint &globalPos) override;
    bool ShowUnderKbd() override;
    void Abort() override;

    // The icons in layout order (hidden ones included).
    QList<AppViewIcon *> GetAppIcons() const;
    BorvFlowLayout *GetFlowLayout() const { return m_flowLayout; }
    QWidget *GetAppWall() const { return m_appWall; }
    QScrollArea *GetScrollArea() const { return m_scrollArea; }
    QLabel *GetSearchResultLabel() const { return m_searchResult; }
    QWidget *GetHeaderSpacer() const { return m_headerSpacer; }
    MainMenuTip *GetTip() const { return m_tip.data(); }
    int GetDragIndex() const { return m_dragIndex; }
    bool IsHideTimerActive() const { return m_hideTimer.isActive(); }
    bool IsDragMoveTimerActive() const { return m_dragMoveTimer.isActive(); }
    // The number of columns a panel of the given width shows.
    static int ColumnsForWidth(int width, int appWidth);

public slots:
    void RetranslateUi() override;
    void SlotAppIconRightClicked(AppIconBase *pAppIcon, QPoint Pos);
    void SlotCreateAppShortCut();
    void SlotOpenStandaloneApp();
    void SlotStartDragMove();
    void SlotClearDragInfo();
    void SlotResize();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void CreateShortcutOnDesktop(AppIconBase *icon);
    // Follows the screen's desktop holder, which a screen makes after its taskbar.
    void ListenToDesktopHolder();
    int VisibleLayoutItems() const;

    int m_dragIndex = -1;
    int m_savedDragIndex = -1;
    QPoint m_dragPos;
    AppViewIcon *m_draggedIcon = nullptr;
    QTimer m_hideTimer;
    QTimer m_dragMoveTimer;
    QWidget *m_appWall = nullptr;
    QLabel *m_searchResult = nullptr;
    QWidget *m_headerSpacer = nullptr;
    BorvFlowLayout *m_flowLayout = nullptr;
    BorvContextMenu *m_contextMenu = nullptr;
    AppIconBase *m_rightClickedIcon = nullptr;
    QString m_filterText;
    QScrollArea *m_scrollArea = nullptr;
    QPointer<MainMenuTip> m_tip;
    ScreenBase *m_screen = nullptr;
    bool m_listening = false;
};
