#pragma once
// The cardholder tree of the batch edit's selection page: one bold row per server (ascending
// server id), under it an "All cardholders" row (id -1) holding the server's cardholders in the
// order given. The ticks, the modes and the flattening are BorvBatchSelectTable's, "All
// cardholders" being the server's "all" row. ExportToJson writes the ticked cardholders' ids, in
// the table's order, as decimal texts joined with ","; the "All cardholders" row's -1 is never
// among them. GUI thread only.

#include <QIcon>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QVariant>

#include <json/forwards.h>

#include "widget/batch/BorvBatchSelectTable.h"

class CardholderBatchFilterParams;
class QStandardItem;

// The row icon of a cardholder (0) or an "All cardholders" row (1); empty for another type.
QPixmap GetCardholderIcon(const int &type);

class CardholderSelectTable : public BorvBatchSelectTable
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
    const QIcon &GetCheckIcon(TABLE_MODE mode) const { return mode == MODE_PREVIEW ? m_previewIcon : m_editIcon; }
    QSortFilterProxyModel *GetProxyModel() override;

protected:
    QIcon ModeIcon(const QModelIndex &cell) const override;
    bool IsFilterInUse() const override;

private:
    QStandardItem *AddDsCardholder(QStandardItem *server, const QList<QMap<int, QVariant>> &cardholders);
    QStandardItem *AddCardholder(QStandardItem *parent, const QMap<int, QVariant> &map, int type);

    int m_srcCardholderId;
    QIcon m_editIcon;
    QIcon m_previewIcon;
    QPixmap m_rowIcons[2];
};
