#pragma once
// The common part of the batch-edit wizards' tables (the attributes of a source to copy, the
// records to copy them to): a BorvGroupTable whose column 1 ("Apply") holds the ticks. Its
// column widths are 0.8 and 0.19 of the table's width on every resize (and, unless the subclass
// says otherwise, on the first show, which also clears the sort indicator). The tick icons are
// families of the skin's check-box images: a check box in edit mode and a check in preview mode;
// a tick box and a tick for a setting that applies only in part. GUI thread only.

#include <QIcon>

#include "widget/itemview/BorvGroupTable.h"

class BorvBatchTable : public BorvGroupTable
{
    Q_OBJECT
public:
    static constexpr int kApplyColumn = 1;

    static QIcon EditCheckIcon();
    static QIcon PreviewCheckIcon();
    static QIcon PartialEditCheckIcon();
    static QIcon PartialPreviewCheckIcon();

protected:
    BorvBatchTable(QWidget *parent, TABLE_MODE mode, bool widthsOnFirstShow = true);

    virtual void ApplyColumnWidths();
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_widthsOnFirstShow;
    bool m_firstShow = true;
};
