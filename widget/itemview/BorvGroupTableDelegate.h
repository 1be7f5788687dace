#pragma once
// Paints every cell of a group table: hover or selection background, a grid line under the row,
// in column 0 a 32-pixel indentation (with the expand or collapse image on group rows), then an
// icon and a one-line text placed as one block by the cell's alignment (centred when the cell
// has none). Painting remembers where the icon and the text went (in the delegate, never in the
// model: a write during painting would announce a change of the data, which re-filters the
// table's proxy and paints again), and a tooltip request over either asks the table for the
// matching tooltip. Subclasses replace PaintText and GetTextSize (and record the text rectangle
// with RecordTextRect if their text is to have a tooltip). GUI thread only.

#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class BorvGroupTable;

class BorvGroupTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BorvGroupTableDelegate(BorvGroupTable *table);

    // Where the last painting of a cell put its icon and its text (viewport coordinates); null
    // rectangles when nothing was painted there.
    QRect GetPaintedIconRect(const QModelIndex &index) const;
    QRect GetPaintedTextRect(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // The table toggles check cells itself on a press; the standard release over the check
    // indicator would toggle them back.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    // Each step paints into rect and shrinks it for the next one.
    virtual void PaintBackground(QPainter *painter, const QStyleOptionViewItem &option) const;
    virtual void PaintGrid(QPainter *painter, QRect &rect) const;
    virtual void PaintBranch(QPainter *painter, const QModelIndex &index, QRect &rect) const;
    virtual void PaintBranchPixmap(QPainter *painter, const QRect &rect, bool expanded) const;
    virtual void PaintContent(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                              QRect &rect) const;
    virtual void PaintIcon(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                           QRect &rect) const;
    virtual void PaintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                           QRect &rect) const;
    virtual QSize GetContentSize(const QModelIndex &index, const QStyleOptionViewItem &option, bool &hasIcon,
                                 bool &hasText) const;
    virtual QSize GetTextSize(const QModelIndex &index, const QStyleOptionViewItem &option,
                              bool &hasText) const;

    bool IsIconPaintable(const QModelIndex &index) const;
    QPixmap GetPixmap(const QModelIndex &index, const QStyleOptionViewItem &option) const;
    // rect becomes a box of exactly size placed inside rect by the index's alignment.
    void AdjustPaintRect(QRect &rect, const QSize &size, const QModelIndex &index) const;
    void AdjustHorizontal(QRect &rect, const QSize &size, const Qt::Alignment &alignment) const;
    void AdjustVertical(QRect &rect, const QSize &size, const Qt::Alignment &alignment) const;

    void RecordIconRect(const QModelIndex &index, const QRect &rect) const;
    void RecordTextRect(const QModelIndex &index, const QRect &rect) const;

    BorvGroupTable *m_pGroupTable;

private:
    void BindRectsModel(const QAbstractItemModel *model) const;

    // Persistent indexes follow moved rows; a reset of the model empties the maps.
    mutable QHash<QPersistentModelIndex, QRect> m_iconRects;
    mutable QHash<QPersistentModelIndex, QRect> m_textRects;
    mutable QPointer<const QAbstractItemModel> m_rectsModel;
};
