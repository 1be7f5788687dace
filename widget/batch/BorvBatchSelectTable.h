#pragma once
// The common part of the batch-edit wizards' selection trees, the records a batch edit is copied
// to (the cameras, CamSelectTable; the cardholders, CardholderSelectTable): one bold row per
// server, under it the server's "all" row holding its member rows (the subclass may add rows of
// its own beside the "all" row), each row with a tick in column 1; the header's box ticks every
// shown row. The kinds of rows are told by a role of column 0 (and of column 1) of the
// subclass's.
//
// Ticking an "all" row ticks its shown members (hidden ones keep their ticks) and collapses it;
// ticking a member recomputes the rows over the shown members (all ticked: the row is ticked and
// collapses). Preview mode shows only ticked rows. The members move up to their server row
// (flattened) while a filter condition is in use, and in preview unless the first server's "all"
// row is ticked; they go back under the "all" row, in their order and with their ticks, when
// neither holds any more, and the "all" row is then ticked exactly when all of its members are.
// While flattened the "all" rows follow their server's members too. GUI thread only.

#include <functional>

#include "widget/batch/BorvBatchTable.h"

class QStandardItem;
class QStandardItemModel;

class BorvBatchSelectTable : public BorvBatchTable
{
    Q_OBJECT
public:
    struct Kinds
    {
        // The role of column 0 (and 1) that holds a row's kind.
        int typeRole;
        int memberType;
        int allType;
        // The role a row's tick cell holds 0 under, for the proxy's sort.
        int sortRole;
    };

    bool IsFlattened() const { return m_flattened; }
    QStandardItemModel *GetSourceModel() override { return m_model; }

public slots:
    // Collapses the server rows only; their children keep their own state.
    void SlotCollapseAll();

protected:
    BorvBatchSelectTable(QWidget *parent, TABLE_MODE mode, const Kinds &kinds);

    // The model: column 0 titled by headerId, column 1 "Apply" with the edit mode's tick in its
    // header (which the header shows in edit mode only).
    void MakeModel(int headerId, const QIcon &editIcon);
    // Rows are built with the proxy detached (one reset instead of an insertion through the proxy
    // and the view per row); a cleared tree starts unflattened. EndFill attaches the proxy,
    // expands the rows given and the first server.
    void BeginFill(bool clear);
    void EndFill(const QList<QStandardItem *> &expandLater);
    // The tick cell of a new row: unticked, with the icon.
    QStandardItem *MakeApplyCell(const QIcon &icon) const;
    // The number of shown rows of a kind other than "all".
    int CountShownRows() const;
    // Applies new filter parameters through give (which hands them to the proxy).
    void ApplyFilter(bool noFilter, const std::function<void()> &give);

    // The icon of a tick cell in the current mode.
    virtual QIcon ModeIcon(const QModelIndex &cell) const = 0;
    virtual bool IsFilterInUse() const = 0;

    void ToggleCheck(QAbstractItemModel *model, QModelIndex index) override;
    void UpdateMode() override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

    Kinds m_kinds;
    QStandardItemModel *m_model = nullptr;

private:
    void CheckAllRecursive(int column, const QModelIndex &index, int state);
    int UpdateCheckRecursive(QAbstractItemModel *model, const QModelIndex &index);
    void UpdateModeIcons();
    void UpdateAllTree();
    void SetFlatten(bool flatten);
    void SyncFlatAllRows();
    void ReparentMembers(QStandardItem *from, QStandardItem *to, int position);
    void UpdateAllRowExpansion(QStandardItem *allRow);

    QIcon m_headerIcon;
    bool m_flattened = false;
};
