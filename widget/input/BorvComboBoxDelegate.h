#pragma once
// The item painter of the combo box's pop-up list: ordinary items as the style draws them, a
// separator item (accessible description "separator") as one horizontal line, in a lower row.

#include <QStyledItemDelegate>

class BorvComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BorvComboBoxDelegate(QObject *parent = nullptr);

    static bool IsSeparator(const QModelIndex &index);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
