#pragma once
// A close button in each cell marked BORV_ROLE_CANCEL_CELL, for a row delegate that owns this
// helper: the delegate paints the cell with PaintCancelBtn and hands every editorEvent to
// EditorEvent. A left-button release on the button emits SigCancelClicked; the button shows
// its hover image under the pointer (the cell under the pointer is repainted on every mouse
// event by inverting BORV_ROLE_REPAINT). GUI thread only.

#include <QObject>
#include <QRect>
#include <QSize>

class QAbstractItemModel;
class QEvent;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

class BorvCancelBtnDelegateHelper : public QObject
{
    Q_OBJECT
public:
    BorvCancelBtnDelegateHelper();

    virtual void EditorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                             const QModelIndex &index);
    virtual bool IsCancelColumn(const QModelIndex &index) const;
    void PaintCancelBtn(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const;
    void RepaintCell(QAbstractItemModel *model, const QModelIndex &index) const;

    QSize GetIconSize() const { return QSize(m_iconWidth, m_iconHeight); }

signals:
    void SigCancelClicked(QModelIndex Index);

private:
    QRect IconRect(const QRect &cell) const;

    int m_iconWidth = -1;
    int m_iconHeight = -1;
    int m_mouseX = 0;
    int m_mouseY = 0;
};
