#pragma once
// A grid of thumbnails over a one-column model: equal cells row by row, as many columns as fit
// (never fewer than the minimum, and at least one). At most one item is expanded (its data at
// Qt::UserRole + 3333): below its grid row a full-width strip opens, drawn by the delegate, and
// the later grid rows move down by the strip's height. Cells are painted by a
// BorvThumbnailDelegate, which tracks the buttons of a cell and asks the view to toggle the strip,
// repaint cells or open a preview. The view selects by clicks on a cell's picture and text block
// (the same rectangle the delegate paints), owns a context menu and a floating scroll bar, and
// saves and restores the expanded state across a model reset. horizontalOffset() and
// verticalOffset() answer the cell size. Hit tests and paints walk all rows: meant for pages of
// a paged list. GUI thread only.

#include <QAbstractItemView>
#include <QHash>

#include <functional>

#include "skin/CursorMgr.h"
#include "strings/StrTable.h"

class BorvContextMenu;
class BorvThumbnailDelegate;

class BorvThumbnailView : public QAbstractItemView
{
    Q_OBJECT
public:
    static constexpr int kExpandedRole = Qt::UserRole + 3333;

    explicit BorvThumbnailView(QWidget *parent = nullptr);
    ~BorvThumbnailView() override;

    void SetModel(QAbstractItemModel *model);
    void SetItemDelegate(BorvThumbnailDelegate *delegate);
    BorvThumbnailDelegate *GetItemDelegate() const { return m_pDelegate; }
    void SetSelectedBehavior(const char *slot, QObject *receiver = nullptr);
    void SetPlayBehavior(const char *slot, QObject *receiver = nullptr);
    void SetDblClickBehavior(const char *slot, QObject *receiver = nullptr);

    void ChangeContextMenuItemText(StrTable::StringID from, StrTable::StringID to);
    void AddContextMenuItem(StrTable::StringID id, const char *slot, QWidget *widget, QObject *receiver);
    void AddContextMenuItem(StrTable::StringID id, const char *slot, std::function<bool()> enabled,
                            QObject *receiver);
    void AddContextMenuSeparator();
    void RetranslateUi();
    BorvContextMenu *GetContextMenu() const { return m_pContextMenu; }

    void SetExpandStatusBackupRole(int role);
    void BackupExpandStatus();
    void RestoreExpandStatus();
    void SetExpListBaseHeight(int height);
    void SetExpListExtraHeight(int role, int height);
    int GetExpListHeight(const QModelIndex &index) const;
    void UpdateExplistHight() const;
    // Take effect at the next resize. The column count never drops below one.
    void SetMinColCnt(int count);
    void SetViewLrPadding(int padding);
    bool IsExpListExpanded() const { return m_ExpandedRow >= 0; }
    int GetExpandedRow() const { return m_ExpandedRow; }
    int GetColCnt() const { return m_ColCnt; }
    int GetThumbnailViewWidth() const;
    int GetCellHeight() const;
    // The strip below the expanded item's grid row; empty when nothing is expanded.
    QRect GetExpListRect() const;

    void CollapseExpList();
    void UpdateExpListIdx();
    void UpdateScrollBar();
    void ResizeColumns();
    bool IsOverLastRowRegion(const QPoint &point) const;
    // The item whose picture and text block, or whose strip, holds the point.
    QModelIndex GetSelectedIndex(const QPoint &point) const;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

signals:
    void SigSelected();

public slots:
    void SlotToggleExpList(QModelIndex index);

private slots:
    void SlotCursorStyle(CURSOR_TYPE CursorType);
    void SlotPreview(int CamId, QString strName, bool blInterCom);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;

private:
    QObject *Receiver(QObject *receiver) const;
    int CellWidth() const;
    QRect CellRect(int row) const;
    QRect HitRect(int row) const;
    QModelIndex Walk(const QPoint &point, bool pictureOnly) const;
    void ClearAndCollapse();

    int m_ColCnt = 3;
    int m_ExpandedRow = -1;
    int m_ExpListBaseHeight = 0;
    int m_ExpandBackupRole = 0;
    QHash<int, int> m_ExpListExtraHeights;
    QHash<int, bool> m_ExpandStatus;
    QAbstractItemModel *m_pModel = nullptr;
    BorvThumbnailDelegate *m_pDelegate = nullptr;
    BorvContextMenu *m_pContextMenu = nullptr;
    int m_MinColCnt = 3;
    int m_ViewLrPadding = 0;
};
