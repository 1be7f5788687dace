#pragma once
// The cell delegate of the camera import table: check boxes at the user role, and the inline
// quota editor of the hovered row. It asks the table to open the Quota cell's editor when the
// pointer enters a row whose Enable quota is on, and to close the previous row's editor when the
// pointer leaves it; closing or committing the editor stores the typed quota when it is below the
// available size of the camera's share (any number when that size is unknown or 0), and otherwise
// says so and reverts the editor. GUI thread only.

#include <QModelIndex>
#include <QPersistentModelIndex>

#include "widget/itemview/BorvTableDelegate.h"

class CamImportTable;

class ImportTableDelegate : public BorvTableDelegate
{
    Q_OBJECT
public:
    explicit ImportTableDelegate(CamImportTable *table);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

signals:
    void SigOpenEditor(QModelIndex Index);
    void SigCloseEditor(QModelIndex Index);

public slots:
    void SlotHoverChanged(QModelIndex Index);
    void SlotQuotaCheckChanged();

private:
    bool IsQuotaEnabled(const QModelIndex &index) const;

    CamImportTable *m_table;
    QPersistentModelIndex m_hovered;
};
