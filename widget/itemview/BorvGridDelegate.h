#pragma once
// The abstract cell delegate of plain grids (GridTableUtils.h). It paints group header rows
// itself (the expand or collapse arrow at the view's left edge and the bold group title; the
// row's other cells in the background colour), fills selected cells and the hovered row, and
// leaves the content of ordinary cells to PaintItem. Every row ends with a line from the view's
// left edge (BottomLineHelper). A left press on a group row emits SigGroupClicked with the group
// key and the expanded state it should take (connect it, queued, to the group filter model's
// SlotSetGroupExpand); the pointer is a hand over group rows. Tooltips: a cell's own tooltip
// (only over its BORV_ROLE_TOOLTIP_RECT when it has one), else the full text of an elided cell,
// which PaintGroup and SetElideTip record (an equal value is not written again).
// GUI thread only.

#include <QStyledItemDelegate>

class QTableView;

class BorvGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    BorvGridDelegate(QTableView *tableView, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    virtual QSize PaintGroupIcon(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const;
    virtual int PaintGroup(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const;
    virtual int GroupPaintWidth(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const;
    virtual void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const = 0;

    void SetElideTip(QString fullText, QString shownText, const QModelIndex &index) const;

signals:
    void SigGroupClicked(QString strGroup, bool blExpanded);

public slots:
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    QTableView *m_pTableView = nullptr;
    int m_GroupIconWidth = -1;
};
