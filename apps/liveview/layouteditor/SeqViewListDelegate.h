#pragma once
// The rows of the sequence display's entry list: the layout's type picture, then its name elided
// at the right, on the selected or hovered background, with the list's grid lines; the full
// name shows as tool tip only while the pointer is over the name. GUI thread only.

#include "widget/itemview/BorvAddDelListViewDelegate.h"

class SeqViewListDelegate : public BorvAddDelListViewDelegate
{
    Q_OBJECT
public:
    explicit SeqViewListDelegate(QObject *parent);

    QRect GetNameRect(const QRect &rect) const override;
    QRect GetIconRect(const QRect &rect) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    int m_IconWidth;
    int m_IconHeight;
};
