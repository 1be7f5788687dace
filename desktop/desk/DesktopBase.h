#pragma once
// The desktop of one screen: the area below the taskbar where the user keeps shortcut icons (to
// apps, to single items, and groups of shortcuts), drags them around, merges them into groups,
// opens them and removes them; it also carries the banners along its bottom edge and the
// report-bug button. Only the primary screen's desktop (id 0) holds shortcuts and accepts drops;
// the others are empty apart from the banners.
//
// Contract: the shortcut list is the signed-in user's (UserSettingMgr): loaded at sign-in, saved
// after every change the user makes, dropped at sign-out. Icons sit column-first in a flow
// layout; a shortcut's position is its index there. Dragging: the desktop takes drags carrying
// "DragShortcutFromDesktop" or "DragShortcutFromMainMenu"; the dragged shortcut moves only after
// the cursor has rested 400 ms (before the picture band of another icon: into a group); a drop
// ends the drag, and a drag that left the desktop ends when the drag manager drops its item.
// Merged shortcuts leave the layout at the end of the drag and are deleted 10 s later. The order
// is saved at the end of every drag that changed the layout. GUI thread only.

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <json/json.h>

#include "desktop/tutorial/TutorialDesktopIf.h"
#include "desktop/BorvAppDefs.h"

class AppIconBase;
class BorvContextMenu;
class BorvFlowLayout;
class DesktopAlertWidget;
class ReportBugWidget;
class ScreenBase;
class ShortcutGroupIcon;
class ShortcutGroupWidget;
class ShortcutIcon;

class DesktopBase : public QWidget, public TutorialDesktopIf
{
    Q_OBJECT
public:
    DesktopBase(QWidget *parent, ScreenBase *screen);
    ~DesktopBase() override;

    // Appends an icon made from the shortcut JSON; null without shortcut layout, for an unknown
    // app, or for a group none of whose members is a valid app. Saves nothing.
    AppIconBase *CreateShortcut(const Json::Value &json);
    void SaveShortcutList();
    bool RemoveShortcut(AppIconBase *icon, bool save);
    void RemoveInvalidShortcut();
    QWidget *AsDesktopWidget() override { return this; }
    QRect GetShortcutIconRect(BORV_APP type) const override;
    void RaiseShortcut(BORV_APP type) override;
    void RaiseBanners() override;
    void ShowDesktopLayerMask(bool show);
    void NotifySignInDone();
    void NotifySignOut();
    void RetranslateUi();

    // The icons in layout order.
    QList<AppIconBase *> GetShortcutIcons() const;
    BorvFlowLayout *GetShortcutLayout() const { return m_shortcutLayout; }
    // Null until the first right click on a shortcut makes it.
    BorvContextMenu *GetContextMenu() const { return m_contextMenu; }
    DesktopAlertWidget *GetFailoverAlert() const { return m_failoverAlert; }
    DesktopAlertWidget *GetDualAuthAlert() const { return m_dualAuthAlert; }
    ReportBugWidget *GetReportBugWidget() const { return m_reportBugWidget; }
    ShortcutGroupWidget *GetGroupWidget() const { return m_groupWidget; }
    ScreenBase *GetScreen() const { return m_screen; }
    QTimer *GetDragMoveTimer() { return &m_dragMoveTimer; }
    QTimer *GetGroupShowTimer() { return &m_groupShowTimer; }
    QTimer *GetDeleteUnusedTimer() { return &m_deleteUnusedTimer; }
    int GetDragIndex() const { return m_dragIndex; }
    // Layout index under a point in desktop coordinates (may lie outside the layout).
    int GetAppIconIdx(const QPoint &pos) const;
    bool IsWithinAddGroupRegion(const QPoint &pos) const;

public slots:
    void SlotCreateAppShortcut(BORV_APP type);
    void SlotFailoverChanged();
    void SlotShortcutRightClicked(AppIconBase *icon, QPoint pos);
    void SlotChangeFontColor(QString color);
    void SlotEnableCustColor(bool enabled, QString fontColor, QString bgColor);
    void SlotToggleShortcutGroupIcon(const Json::Value &json, ShortcutGroupIcon *group = nullptr);
    void SlotRemoveAppShortcut();
    void SlotOpenCamPreview();
    void SlotOpenRecordingApp();
    void SlotOpenRecordingPlayer();
    void SlotOpenEmapViewer();
    void SlotOpenSnapshotEditor();
    void SlotOpenStandaloneApp();
    void SlotStartDragMove();
    void SlotClearDragInfo();
    void SlotDeleteUnusedShortcut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void InitUi();
    // The banners along the bottom edge: the report-bug button, the dual-authorisation and the
    // failover banners.
    QList<QWidget *> Banners() const;
    void UpdateWatermarkSpace();
    void InitContextMenu();
    void RegSignal();
    bool IsContextMenuActAllow(QWidget *action) const;
    bool IsGrpHasValidApp(const Json::Value &json) const;
    void ToggleGroup(const Json::Value &json, ShortcutGroupIcon *group, bool fromMerge);
    void DualAuthSessionCheck();
    void UpdateReportBugVisible();
    void CreateDesktopShortcuts();
    AppIconBase *IconAt(int index) const;
    void DragMoveShortcut(const QPoint &pos);
    void MergeShortcut(int from, int to);
    void RemoveShortcutSetFromLayout();
    void ConnectDragItemDelete(bool on);
    ShortcutIcon *RightClickedShortcut() const;
    void OpenItemApp(BORV_APP type, int serverId, const Json::Value &param);

    ScreenBase *m_screen;
    ReportBugWidget *m_reportBugWidget = nullptr;
    DesktopAlertWidget *m_failoverAlert = nullptr;
    DesktopAlertWidget *m_dualAuthAlert = nullptr;
    BorvContextMenu *m_contextMenu = nullptr;
    QPointer<AppIconBase> m_rightClickedIcon;
    BorvFlowLayout *m_shortcutLayout = nullptr;
    int m_dragIndex = -1;
    int m_savedDragIndex = -1;
    QPoint m_lastDragPos;
    AppIconBase *m_menuDragIcon = nullptr;
    ShortcutGroupWidget *m_groupWidget = nullptr;
    QTimer m_dragMoveTimer;
    QTimer m_groupShowTimer;
    QTimer m_deleteUnusedTimer;
    QList<QPointer<AppIconBase>> m_mergedIcons;
};
