#pragma once
// Rows of dark drop-down lists of cameras: white text, in the painter's font, 4 px from the
// left, on slate that turns blue under the mouse; too wide texts end in an ellipsis. GUI thread
// only.

#include <QStyledItemDelegate>

class CameraDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CameraDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
