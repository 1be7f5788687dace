#pragma once
// The strip a shortcut group opens beside its desktop icon: a framed panel with an arrow towards
// the icon, the group's name as an editable field and the member shortcuts in a scrolling flow.
// In it the user renames the group, opens a member (the strip closes), reorders members by
// dragging, drags a member out onto the desktop, drops further shortcuts in and removes members.
// Each desktop owns one strip and reuses it for whichever group opens.
//
// Contract: UpdateShortcutGroup shows a group: the members of valid apps become icons (others are
// skipped, and dropped from the group by the next write-back); with dragIn the last one is the
// shortcut being dropped in, hidden while the drag lasts. Every change of the name field renames
// the group and its icon at once. Reordering and members dragged in are written back into the
// group JSON and the icon, and the desktop's list is saved, when the strip closes; nothing is
// saved when neither the name nor the order changed. A member dragged out becomes a desktop
// shortcut with the same JSON at the end of the drag (the desktop's list is saved then); the last
// member leaving removes the group from the desktop. Members carried by a drag are only hidden
// and are deleted by a clean-up 10 s later, so that a running drag never loses its source. While
// shown, the desktop layer's mask keeps input from the desktop and taskbar, and a press outside
// or Escape closes the strip. GUI thread only.

#include <QList>
#include <QPointer>
#include <QTimer>

#include <json/json.h>

#include "widget/menu/BorvFloatMenu.h"

class AppIconBase;
class BorvFlowLayout;
class BorvLineEdit;
class BorvScrollArea;
class DesktopBase;
class QLabel;
class ShortcutGroupIcon;
class ShortcutIcon;

class ShortcutGroupWidget : public BorvFloatMenu
{
    Q_OBJECT
public:
    explicit ShortcutGroupWidget(DesktopBase *desktop);
    ~ShortcutGroupWidget() override;

    void UpdateShortcutGroup(ShortcutGroupIcon *icon, const Json::Value &group, bool dragIn);
    void MoveArrow(int offset);
    void RemoveShortcut(ShortcutIcon *icon, bool keep);
    void setVisible(bool visible) override;

    ShortcutGroupIcon *GetPairedIcon() const { return m_icon; }
    Json::Value GetGroupJson() const { return m_group; }
    QList<ShortcutIcon *> GetMemberIcons() const;
    // The app icons in flow order.
    QList<AppIconBase *> GetFlowIcons() const;
    bool HasMember(const AppIconBase *icon) const;
    BorvLineEdit *GetNameField() const { return m_nameEdit; }
    BorvScrollArea *GetScrollArea() const { return m_scrollArea; }
    BorvFlowLayout *GetFlowLayout() const { return m_flow; }
    QLabel *GetArrowLabel() const { return m_arrow; }
    QTimer *GetScrollTimer() { return &m_scrollTimer; }
    QTimer *GetCleanupTimer() { return &m_cleanupTimer; }
    int GetDragIndex() const { return m_dragIndex; }
    int GetSavedDragIndex() const { return m_savedDragIndex; }
    AppIconBase *GetPlaceholder() const { return m_placeholder; }
    AppIconBase *GetDraggedOut() const { return m_draggedOut; }
    int GetKeptCount() const { return m_kept.size(); }
    bool IsScrollingUp() const { return m_scrollUp; }

    // Point in strip coordinates; true when it lies in a scroll band (the timer then runs).
    bool DoScroll(const QPoint &point);
    // Flow position of the app icon under a point in scroll-area coordinates, -1 when none.
    int GetAppIconIdx(const QPoint &point) const;
    void DragMoveShortcut(const QPoint &point);
    void UpdateScrollBar();

public slots:
    void SlotUpdateGroupName(QString name);
    void SlotClearDragInfo();
    void SlotMoveScrollBar();
    void SlotDeleteUnusedShortcut();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitUi();
    void InitArrow();
    void ClearShortcutList();
    void UpdateToPariedGroupIcon();
    void UpdateToDesktop();
    void ConnectDragItemDelete(bool on);
    AppIconBase *FlowIconAt(int index) const;

    QPointer<DesktopBase> m_desktop;
    QPointer<ShortcutGroupIcon> m_icon;
    Json::Value m_group;
    QList<QPointer<ShortcutIcon>> m_members;
    QList<QPointer<ShortcutIcon>> m_kept;
    QPointer<AppIconBase> m_placeholder;
    QPointer<AppIconBase> m_draggedOut;
    int m_dragIndex = -1;
    int m_savedDragIndex = -1;
    bool m_scrollUp = false;
    bool m_nameChanged = false;
    int m_arrowOffset = 0;
    QTimer m_scrollTimer;
    QTimer m_cleanupTimer;
    QLabel *m_arrow = nullptr;
    QWidget *m_frame = nullptr;
    QWidget *m_header = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    QWidget *m_divider = nullptr;
    BorvScrollArea *m_scrollArea = nullptr;
    QWidget *m_content = nullptr;
    BorvFlowLayout *m_flow = nullptr;
    bool m_filtering = false;
};
