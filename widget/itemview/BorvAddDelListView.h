#pragma once
// The one-column list of the add-and-delete panel (also used alone by item pickers). It owns a
// standard item model, a sorting proxy over it that keeps pinned rows on top, a row context menu
// (made at the first right press on a row or GetContextMenu, with the entries added before, in
// their order) and its row delegate. Every selection change made by a press, a release or a key is reported
// once with what was selected and deselected; a press on empty space keeps the selection. With
// dragging on, the selected rows can be dragged out onto another view; after a move that reached
// a target the view asks its owner to remove them, as source-model rows in descending order
// (so the owner can remove them one by one without renumbering). The drag carries the formats
// "DragFromSelectedList" (empty), "DragScopeId" (the scope set by the owner) and
// "ItemSelectedCount" (the count as decimal text). GUI thread only.

#include <QItemSelection>
#include <QList>
#include <QListView>
#include <QPointer>
#include <optional>

#include "strings/StrTable.h"

class BorvAddDelListViewDelegate;
class BorvContextMenu;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;

class BorvAddDelListView : public QListView
{
    Q_OBJECT
    Q_PROPERTY(bool ShowTopBorder READ IsShowTopBorder WRITE SetShowTopBorder)
public:
    BorvAddDelListView(QWidget *parent, bool dragEnabled);

    void SetItem(int row, QStandardItem *item);
    void InsertItem(int row, QStandardItem *item);
    // Appends the rows in one insertion: views and sorting proxies see one change, not one a row.
    void AppendItems(const QList<QStandardItem *> &items);
    void Clear();
    // The source item of a proxy index; null for an invalid one.
    QStandardItem *GetItem(const QModelIndex &index) const;
    QStandardItemModel *GetSourceModel() const { return m_pSourceModel; }
    QSortFilterProxyModel *GetProxyModel() const { return m_pProxyModel; }
    // Stores the pointer only; the owner installs the model on the view.
    void SetProxyModel(QSortFilterProxyModel *proxy) { m_pProxyModel = proxy; }

    void SortItems(int column, Qt::SortOrder order);
    void SetSortRole(int role);

    QModelIndexList GetSelectedIndexes() const { return selectedIndexes(); }
    const QItemSelection &GetSelected() const { return m_Selected; }
    const QItemSelection &GetDeselected() const { return m_Deselected; }

    // Installs the delegate, gives it the view and deletes the previous one.
    void SetItemDelegate(BorvAddDelListViewDelegate *delegate);
    BorvAddDelListViewDelegate *GetItemDelegate() const { return m_pDelegate; }
    void SetDragScopeId(const QByteArray &scopeId) { m_DragScopeId = scopeId; }
    void AddContextMenuItem(StrTable::StringID id, const char *slot, QWidget *reference, QObject *receiver);
    // The row context menu, made now when it does not exist yet.
    BorvContextMenu *GetContextMenu();
    bool HasContextMenu() const { return m_pContextMenu != nullptr; }
    void RetranslateUi();

    bool IsShowTopBorder() const { return m_blShowTopBorder; }
    void SetShowTopBorder(bool show);

    // The drag's payload for the selected proxy rows, in view order.
    QMimeData *CreateDragMimeData(int count) const;
    // The source rows of the selected proxy rows, highest first.
    QList<int> SelectedSourceRowsDescending() const;
    // Whether a finished drag moved the rows out: a move that a drop target accepted.
    static bool IsMovedOut(Qt::DropAction result, const QObject *target);

signals:
    void SigItemDrop();
    void SigRemoveItems(QList<int> Rows);
    void SigAfterSelectionEvent(const QItemSelection &Selected, const QItemSelection &Deselected);

public slots:
    void SlotSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // Drags the selected rows out (QDrag::exec); once per press, after the mouse has moved the
    // platform's drag distance from a press on a row.
    virtual void StartDrag();

private:
    template <typename Handling>
    void ReportSelectionChange(Handling handling);
    bool IsOnRow(const QPoint &pos) const;

    bool m_blDragEnabled;
    // Where a left press on a row was; null while no such press is held.
    std::optional<QPoint> m_dragFrom;
    bool m_blShowTopBorder = true;
    QByteArray m_DragScopeId;
    QStandardItemModel *m_pSourceModel;
    QSortFilterProxyModel *m_pProxyModel;
    BorvContextMenu *m_pContextMenu = nullptr;
    // Entries added before the menu exists: (string id, slot, reference, receiver).
    struct PendingEntry
    {
        StrTable::StringID id;
        const char *slot;
        QPointer<QWidget> reference;
        QPointer<QObject> receiver;
        bool hasReference;
    };
    QList<PendingEntry> m_pendingEntries;
    BorvAddDelListViewDelegate *m_pDelegate = nullptr;
    QItemSelection m_Selected;
    QItemSelection m_Deselected;
};
