#pragma once
// Stand-in until the camera batch edit wizard lands: the least attribute-table delegate, a group
// table delegate whose item cells in column 0 show the attribute's name and, when the row holds
// a current value (kValueRole), " - " with the value in the skin's current-value colour. GUI
// thread only.

#include "widget/itemview/BorvGroupTableDelegate.h"

class CamAttributeTableDelegate : public BorvGroupTableDelegate
{
    Q_OBJECT
public:
    // The current value text of an attribute row (column 0).
    static constexpr int kValueRole = Qt::UserRole + 2;

    explicit CamAttributeTableDelegate(BorvGroupTable *table);

protected:
    void PaintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   QRect &rect) const override;
    QSize GetTextSize(const QModelIndex &index, const QStyleOptionViewItem &option, bool &hasText) const override;

private:
    static QString ValueText(const QModelIndex &index);
};
