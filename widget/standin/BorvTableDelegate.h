#pragma once
// Stand-in: the kit's standard table cell delegate. Replaced by the item views' table delegate
// (item views, tables ...); until then Qt's styled delegate with the kit's row height.

#include <QStyledItemDelegate>

class BorvTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BorvTableDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, 28));
    }
};
