#pragma once
// A delete icon centred in each cell of a column; pressing it and releasing over it emits
// SigDeleteClicked (pressing and releasing elsewhere does not). The icon is drawn hot while the
// pointer is on it; its rectangle is recorded relative to the cell (with centred alignment) so
// that the table shows the pointing hand over it, and hovering it shows the tooltip "Delete".
// GUI thread only.

#include <QList>
#include <QPixmap>

#include "widget/itemview/DelegateHandlerBase.h"

class DelegateHandlerDelete : public DelegateHandlerBase
{
    Q_OBJECT
public:
    explicit DelegateHandlerDelete(QObject *parent = nullptr);

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void AfterRender(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                     int hoverRow, BorvTable *table) const override;

    int GetHotRow() const { return m_hotRow; }
    // The icon's rectangle in a cell rectangle.
    QRect IconRect(const QRect &cell) const;

signals:
    void SigDeleteClicked(int Row, int Column);

private:
    int m_hotRow = -1;
    QList<QPixmap> m_images;
};
