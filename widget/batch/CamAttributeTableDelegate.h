#pragma once
// The text painter of the batch edits' attribute tables (BorvBatchAttributeTable: the camera, the
// cardholder and the archiving batch edit): a cell shows its display text and, when the row
// holds a value (kValueRole, Qt::UserRole + 2), " - " and the value in the skin's current-value
// colour, on one line. Reads only model roles (display, font, foreground and the value), so any
// grouped table can install it. GUI thread only.

#include "widget/itemview/BorvGroupTableDelegate.h"

class CamAttributeTableDelegate : public BorvGroupTableDelegate
{
    Q_OBJECT
public:
    static constexpr int kValueRole = Qt::UserRole + 2;

    explicit CamAttributeTableDelegate(BorvGroupTable *table);

protected:
    void PaintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   QRect &rect) const override;
    QSize GetTextSize(const QModelIndex &index, const QStyleOptionViewItem &option, bool &hasText) const override;
};
