#pragma once
// Paints the rows of a tree combo box's pop-up. In tree mode a choosable row is filled blue when
// selected or hovered and indented: 10 px on both sides without collapsible groups, with them
// 20 px for a row under a group header and none for the others. Headers, separators and every
// row outside tree mode are painted by the standard delegate. GUI thread only.

#include <QSize>
#include <QStyledItemDelegate>

class BorvTreePopupViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BorvTreePopupViewDelegate(QObject *parent = nullptr);

    void SetUsedTree(bool treeMode, bool collapsible);
    void SetIconSize(const QSize &size);
    QSize GetIconSize() const { return m_iconSize; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    bool m_treeMode = false;
    bool m_collapsible = false;
    QSize m_iconSize;
};
