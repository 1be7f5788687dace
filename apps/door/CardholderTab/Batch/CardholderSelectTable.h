#pragma once
// The cardholder tree of the batch edit's selection page: one bold row per server (ascending
// server id), under it an "All cardholders" row (id -1) holding the server's cardholders in the
// order given. Column 1 ("Apply") ticks a row; the header's check box ticks every shown row.
//
// Ticking "All cardholders" ticks its shown cardholders (hidden ones keep their ticks) and
// collapses it; ticking a cardholder recomputes the row over the shown cardholders (all ticked:
// it is ticked and collapses). Preview mode shows only ticked rows; there, unless the first
// server's "All cardholders" row is ticked, and while a filter condition is in use, the
// cardholders move up to their server row (flattened) and go back under "All cardholders", in
// their order and with their ticks, when neither holds any more. ExportToJson writes the ticked
// cardholders' ids, in the table's order, as decimal texts joined with ","; the "All
// cardholders" row's -1 is never among them. GUI thread only.

#include <QIcon>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QVariant>

#include <json/forwards.h>

#include "widget/itemview/BorvGroupTable.h"

class CardholderBatchFilterParams;
class QStandardItem;
class QStandardItemModel;

// The row icon of a cardholder (0) or an "All cardholders" row (1); empty for another type.
QPixmap GetCardholderIcon(const int &type);

class CardholderSelectTable : public BorvGroupTable
{
    Q_OBJECT
public:
    enum ROW_TYPE
    {
        ROW_CARDHOLDER = 0,
        ROW_ALL_CARDHOLDERS = 1,
    };
    // Column 0 also holds every role of the cardholder's role map (257 to 284).
    static constexpr int kTypeRole = Qt::UserRole + 40;
    static constexpr int kSortKeyRole = Qt::UserRole + 29;
    static constexpr int kApplyColumn = 1;

    CardholderSelectTable(QWidget *parent, BorvGroupTable::TABLE_MODE mode, int srcCardholderId);

    // Replaces the tree: the cardholders of each server, by server id.
    void SetDsCardholderData(const QMap<int, QList<QMap<int, QVariant>>> &cardholders);
    void UpdateBatchFilterParams(const CardholderBatchFilterParams &params);
    // The cardholder rows shown.
    int GetCardholderCount() const;
    // No tick anywhere, rows hidden by the filter included.
    bool IsNothingChecked();
    void ExportToJson(Json::Value &value);
    // The ticked cardholders' ids in the table's order, hidden rows included.
    QList<int> GetCheckedCardholderIds() const;

    int GetSrcCardholderId() const { return m_srcCardholderId; }
    bool IsFlattened() const { return m_flattened; }
    const QIcon &GetCheckIcon(TABLE_MODE mode) const { return mode == MODE_PREVIEW ? m_previewIcon : m_editIcon; }
    QStandardItemModel *GetSourceModel() override { return m_model; }
    QSortFilterProxyModel *GetProxyModel() override;

public slots:
    void SlotExpandAll();
    void SlotCollapseAll();

protected:
    void UpdateMode() override;
    void ToggleCheck(QAbstractItemModel *model, QModelIndex index) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void InitIcon();
    void InitModel();
    void AddDsCardholder(QStandardItem *server, const QList<QMap<int, QVariant>> &cardholders);
    QStandardItem *AddCardholder(QStandardItem *parent, const QMap<int, QVariant> &map, int type);
    void CheckAllRecursive(int column, const QModelIndex &index, int state);
    int UpdateCheckRecursive(QAbstractItemModel *model, const QModelIndex &index);
    void UpdateModeIcons();
    void UpdateAllCardholderTree();
    void SetEntryAllFlatten(bool flatten);
    void SyncFlatAllRows();
    void ReparentCardholder(QStandardItem *from, QStandardItem *to, int position);
    void UpdateAllRowExpansion(QStandardItem *allRow);
    void ApplyColumnWidths();

    bool m_firstShow = true;
    bool m_flattened = false;
    int m_srcCardholderId;
    QStandardItemModel *m_model = nullptr;
    QIcon m_editIcon;
    QIcon m_previewIcon;
    QPixmap m_rowIcons[2];
};
