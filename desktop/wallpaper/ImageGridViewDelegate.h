#pragma once
// Paints one cell of the image grid: nothing for an invalid index or an empty caption (the
// blank cells of the last row take no hover either); otherwise the hover or selection
// background inside the cell less its right and bottom gaps, the thumbnail scaled into the
// skin's thumbnail box and standing on the caption band, centred, and the caption elided at the
// right and centred in its band. GUI thread only.

#include <QStyledItemDelegate>

class ImageGridViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ImageGridViewDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // cell: the cell less its gaps; image: the thumbnail's size once scaled into the box.
    static QRect GetThumbnailRect(const QRect &cell, const QSize &image);
    static QRect GetTextRect(const QRect &cell);
    // The cell rectangle less the right and bottom gaps.
    static QRect InnerRect(const QRect &cell);
    // The size an image of this size is drawn at.
    static QSize ScaledImageSize(const QSize &image);
};
