#pragma once
// The common part of the batch-edit wizards' attribute tables (the settings of a camera, a
// cardholder or an archiving task that a batch edit copies): the source's attributes in groups,
// each row its name and, painted by CamAttributeTableDelegate, " - " and the source's value, with
// a tick in column 1 and the header's box ticking every enabled row. Preview mode shows only the
// ticked rows, with the preview tick images. The subclass fills the rows (MakeApplyCell gives a
// row's tick cell) and writes what is ticked. GUI thread only.

#include <QIcon>

#include "widget/batch/BorvBatchTable.h"

class QStandardItem;
class QStandardItemModel;

class BorvBatchAttributeTable : public BorvBatchTable
{
    Q_OBJECT
public:
    bool IsNothingChecked();
    QStandardItemModel *GetSourceModel() override { return m_model; }
    const QIcon &GetEditIcon() const { return m_editIcon; }
    const QIcon &GetPreviewIcon() const { return m_previewIcon; }

protected:
    BorvBatchAttributeTable(QWidget *parent, TABLE_MODE mode, bool widthsOnFirstShow = true);

    // The model: column 0 "Attributes", column 1 "Apply" with the edit mode's tick in its header.
    void MakeModel();
    // A row's tick cell: unticked, with the mode's icon and 0 under the sort role; a disabled
    // one cannot be ticked, not even by the header's box.
    QStandardItem *MakeApplyCell(bool enabled, int sortRole) const;
    // The source row (column 0) whose role holds the key; invalid when there is none.
    QModelIndex FindKeyRow(int role, const QString &key) const;
    void UpdateMode() override;

    QStandardItemModel *m_model = nullptr;
    QIcon m_editIcon;
    QIcon m_previewIcon;
};
