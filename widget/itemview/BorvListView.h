#pragma once
// The standard list of hand-painted card rows. It works with a row delegate derived from
// BorvListDelegate (which paints rows and tracks the buttons inside them) or with a row-tree
// delegate (ItemViewDelegate), which drives the view through update(), RelayoutItem(),
// SlotCursorStyle() and scrollTo(). The view owns a row context menu (opened by a right press
// on a row, made when first needed), turns a left click on a playable row's icon into SigPlay,
// keeps the pointer cursor in step with the delegate, hands every pointer move over a row to the
// row's delegate (Qt hands delegates presses and releases only), and can back up and restore the
// selection and the rows' expanded state across a model reset (back up before reloading,
// restore after).
// Behaviour setters take a slot signature and a receiver (the view's parent when null). Install
// the delegate with SetItemDelegate before the behaviours that name its signals. GUI thread only.

#include <QHash>
#include <QList>
#include <QListView>
#include <QPointer>
#include <QVariant>

#include <functional>

#include "skin/CursorMgr.h"
#include "strings/StrTable.h"

class BorvContextMenu;
class BorvListDelegate;
class QAbstractButton;

class BorvListView : public QListView
{
    Q_OBJECT
public:
    explicit BorvListView(QWidget *parent = nullptr);
    ~BorvListView() override;

    void setModel(QAbstractItemModel *model) override;

    // Installs the delegate, tells it its view and deletes the one installed before.
    void SetItemDelegate(BorvListDelegate *delegate);
    BorvListDelegate *GetItemDelegate() const { return m_pDelegate; }

    void SetPlayBehavior(const char *slot, QObject *receiver = nullptr);
    void SetSelectedBehavior(const char *slot, QObject *receiver = nullptr);
    void SetDblClickBehavior(const char *slot, QObject *receiver = nullptr);
    void SetExpListBehavior(const char *slot, QObject *receiver = nullptr);
    void SetDelItemBehavior(const char *slot, QObject *receiver = nullptr);

    // Re-lays out every row (a sub-list opened or closed, heights changed) and repaints.
    void UpdateExpList();
    void RelayoutItem();

    void ChangeContextMenuItemText(StrTable::StringID from, StrTable::StringID to);
    void AddContextMenuItem(StrTable::StringID id, const char *slot, QWidget *widget, QObject *receiver);
    // Choosing the entry clicks the button.
    void AddContextMenuItem(StrTable::StringID id, QAbstractButton *button);
    void AddContextMenuItem(StrTable::StringID id, const char *slot, std::function<bool()> enabled,
                            QObject *receiver);
    void AddContextMenuSeparator();
    void SetContextMenu(BorvContextMenu *menu);
    // The row context menu, made when first needed (a right press on a row, this getter, a change
    // of an entry's text) unless SetContextMenu chose one; entries added before wait for it.
    BorvContextMenu *GetContextMenu() const;
    void RetranslateUi();

    // Saves the given role's value of every selected row; RestoreSelection selects the rows whose
    // value was saved, or makes the first row current when none is left.
    void BackupSelection(int role);
    void RestoreSelection();
    // Saves each row's expanded flag under the int value of role; restoring collapses every row
    // that was not saved expanded.
    void SetExpandStatusBackupRole(int role);
    void BackupExpandStatus();
    void RestoreExpandStatus();

    bool IsWithinIconRect(QMouseEvent *event) const;

signals:
    void SigPlay(QModelIndex index);
    void SigSelected();

public slots:
    void SlotCursorStyle(CURSOR_TYPE CursorType);
    void SlotShowContextMenu(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

    // Whether a release after a left press on a playable icon keeps the selection.
    virtual bool KeepsSelectionOnPlay() const { return false; }

    BorvListDelegate *m_pDelegate = nullptr;
    Qt::MouseButton m_PressButton = Qt::NoButton;

private:
    QObject *Receiver(QObject *receiver) const;
    // Adds an entry to the menu, or keeps it for the menu when it is made.
    void AddMenuEntry(std::function<void(BorvContextMenu *)> entry);
    static void AddEntryOf(BorvContextMenu *menu, StrTable::StringID id, const char *slot, QWidget *widget,
                           const QPointer<QWidget> &reference, QObject *receiver);
    void UpdateHoverRow();

    BorvContextMenu *m_pContextMenu = nullptr;
    // Set once the menu was made or chosen: a menu set to none stays none.
    bool m_contextMenuChosen = false;
    QList<std::function<void(BorvContextMenu *)>> m_pendingEntries;
    QHash<int, bool> m_ExpandStatus;
    int m_ExpandBackupRole = Qt::UserRole;
    QList<QVariant> m_SelBackup;
    int m_SelBackupRole = Qt::UserRole;
};
