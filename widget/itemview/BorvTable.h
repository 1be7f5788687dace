#pragma once
// The client's standard table: a QTableView with the kit's header (BorvHeaderView), its cell
// delegate (BorvTableDelegate, installed with SetItemDelegate), an optional sort and filter
// proxy, a right-click context menu and an empty-state hint. Rows are selected whole, one at a
// time; nothing is edited by the view's own triggers; the grid is painted by the delegate.
//
// Column widths: a map of fixed widths and a map of positive stretch factors share the
// viewport's width (the table's before it first shows; the stretch columns share what the fixed
// ones leave, none narrower than the header's minimum section size unless the room is too small
// for all); the layout runs at every resize of the table or its viewport. After the user drags a boundary (SetMouseResizable), the columns become stretch
// factors equal to their widths, so a wider window keeps their proportions.
//
// Sorting (SetSortingEnabled) puts a proxy (CreateProxyModel, a BorvProxyModel unless a subclass
// makes its own) between the view and the app's model. The table owns the proxy, never the
// app's model, which the app keeps owning. Text typed into the filter bar (SetFilterTextBar)
// reaches SlotUpdateFilter, which by default sets it as the keyword of a BorvProxyModel proxy;
// a table without a proxy filters nothing unless it overrides the slot.
//
// Pointer: the delegate paints the hover row; over a cell's link rectangle (recorded relative to
// the cell at BORV_ROLE_HYPERLINK_RECT, placed in the cell by GetHyperlinkRect, which both the
// pointer and the click use) the cursor becomes the pointing hand and a press emits
// SigHyperTextClicked. A press on the centred icon of a cell in a column marked
// BORV_ROLE_ICON_CHECKABLE toggles its check state (ToggleCheck). SigSelected follows every
// press and release.
//
// The table logs its misuse through the journal and then does nothing further. GUI thread only.
// The vertical scroll bar is the native one until the kit's floating scroll bar exists.

#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <memory>

#include "strings/StrTable.h"

class BorvContextMenu;
class BorvPendingMenuEntries;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvListener;
class BorvTableDelegate;
class QFocusEvent;
class QSortFilterProxyModel;

class BorvTable : public QTableView
{
    Q_OBJECT
public:
    explicit BorvTable(QWidget *parent = nullptr);
    ~BorvTable() override;

    void SetItemDelegate(BorvTableDelegate *delegate);
    BorvTableDelegate *GetItemDelegate() const;
    void SetSelectedBehavior(const char *slot, QObject *receiver = nullptr);
    void SetDblClickBehavior(const char *slot, QObject *receiver = nullptr);
    void AddContextMenuItem(StrTable::StringID id, const char *slot, QWidget *reference = nullptr,
                            QObject *receiver = nullptr);
    void AddContextMenuItem(StrTable::StringID id, const char *slot, std::function<bool()> predicate,
                            QObject *receiver = nullptr);
    void AddContextMenuSeparator();
    BorvContextMenu *GetContextMenu() const;

    void SetUnsetCursorOnEmpty(bool unset);
    void SetCustomCursorControl(bool custom);
    void SetMultiToolTipEnabled(const bool &enabled);
    void SetSpanGroupRowEnabled(bool enabled);
    void EnableDefToolTip(bool enabled);

    void SetMouseResizable(bool resizable, QList<int> exceptions);
    void SetMouseResizable(bool resizable);
    void SetColumnWidth(int column, int width);
    void SetColumnStretch(int column, int stretch);
    // The least width of a stretch column (0 none): its share never goes below it while the
    // table has room for every column's least width.
    void SetColumnFloor(int column, int width);
    // A stretch column whose floor is its widest cell text (in the view's font, with the text
    // margin on either side) among the rows the model has held, for texts of bounded length
    // that a narrow window would cut (times). The floor only grows, so a new page keeps the column
    // where it was.
    void SetColumnFloorFromText(int column);
    void SetColumnVisible(int column, bool visible);
    bool IsValidToCustomizeColWidth() const;
    void ValidateColMap();
    void ResizeColumns();
    void SaveCurColWidthStatus();
    QMap<int, int> GetWidthMap() const { return m_widthMap; }
    QMap<int, int> GetStretchMap() const { return m_stretchMap; }

    void SetSortingEnabled(bool enable, int sortRole = Qt::DisplayRole,
                           const QList<int> &unsortableColumns = {});
    void Sort();
    QSortFilterProxyModel *GetProxyModel() const;

    void BackupSelection(int role, int column = 0);
    void RestoreSelection(bool selectFirst = false);

    virtual void ToggleCheck(const QModelIndex &index);
    QRect GetIconRect(const QModelIndex &index) const;
    // The link (or cell button) rectangle of a cell in viewport coordinates: the rectangle the
    // cell recorded, relative to its top-left corner, placed in the cell's visual rectangle and,
    // for a horizontally centred cell, centred in it. Null when the cell recorded none.
    QRect GetHyperlinkRect(const QModelIndex &index) const;

    void SetFilterTextBar(BorvFilterTextBar *bar);
    QWidget *GetEmptyWidget();
    void SetEmptyStyleVisible(bool visible);
    void UpdateEmptyStyle(const QString &text);

    int GetSelectedCount() const;
    int GetSelectedRow() const;
    bool HandleMultiToolTip(QEvent *event);

signals:
    void SigSelected();
    void SigHyperTextClicked(QModelIndex Index);

protected slots:
    void dataChanged(const QModelIndex &TopLeft, const QModelIndex &BottomRight,
                     const QVector<int> &Roles = QVector<int>()) override;
    virtual void SlotFilterFocusIn(QWidget *pFocusWidget, QFocusEvent *pFocusEvent);
    virtual void SlotFilterFocusOut(QWidget *pFocusWidget, QFocusEvent *pFocusEvent);
    virtual void SlotUpdateFilter(QString strFilterText);

private slots:
    void SlotSetHoverRow(QModelIndex Index);
    void SlotResizeSections(bool blRight);

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

protected:
    // The proxy that sorting installs; the table takes ownership.
    virtual QSortFilterProxyModel *CreateProxyModel();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

    void RepaintRow(int row);

private:
    // Raises the text floors to the widest texts of the rows first to last; whether one grew.
    bool RaiseTextFloors(int first, int last);
    QPointer<QObject> m_filterBar;
    QPointer<BorvListener> m_filterListener;
    bool m_unsetCursorOnEmpty = false;
    bool m_customCursorControl = false;
    BorvTableDelegate *m_delegate = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    // The row menu, made at the first right press on a cell or when asked for; entries added
    // before wait here (a hidden menu is polished with its window at every show).
    BorvContextMenu *m_contextMenu = nullptr;
    std::unique_ptr<BorvPendingMenuEntries> m_pendingMenu;
    bool m_multiToolTip = false;
    QList<QVariant> m_selectionBackup;
    int m_backupColumn = 0;
    int m_backupRole = 0;
    bool m_spanGroupRows = false;
    bool m_colMapDirty = false;
    QMap<int, int> m_widthMap;
    QMap<int, int> m_stretchMap;
    QMap<int, int> m_floorMap;
    QList<int> m_textFloorColumns;
    // The widths of the texts the text floors have measured, in the font and density they were
    // measured in: a list of thousands of rows repeats a few texts (a user, a client type), each
    // shaped once. Emptied when it holds kMeasuredTextsKept, so that distinct texts (times) do not
    // pile up.
    static constexpr int kMeasuredTextsKept = 4096;
    QHash<QString, int> m_textWidths;
    QFont m_measuredFont;
    int m_measuredDpi = 0;
    BorvHintPanel *m_emptyWidget = nullptr;
};
