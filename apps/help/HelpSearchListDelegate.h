#pragma once
// Paints one help search hit: the owner app's 16 px icon, the title (elided at 172 px) and the
// app's name in the disabled text colour at the right (elided at 120 px); the hovered row
// highlighted. Rows are 28 px high (their size hint).

#include <QStyledItemDelegate>

class HelpSearchListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit HelpSearchListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
