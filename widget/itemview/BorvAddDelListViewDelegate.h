#pragma once
// Paints a row of the add-and-delete list: the name, elided to its room (the full name becomes
// the row's tooltip through the model, an empty tooltip when it fits), an optional square action
// icon at the right in normal, hover and pressed looks, and a line under the row. Subclasses set
// the margins, the icon size and images and connect SigIconClicked (a remove request and the
// like). The view hands it the pointer in viewport coordinates. A click on the icon needs the
// press and the release on the icon of the same row, so a drag released over an icon (the
// delete cross) does nothing. GUI thread only.

#include <QListView>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>

class BorvAddDelListViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BorvAddDelListViewDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    virtual void OnMouseMoveEvent(QPoint pos);
    virtual void OnMousePressEvent(QPoint pos);
    virtual void OnMouseReleaseEvent(QPoint pos);
    virtual void OnLeaveEvent();
    virtual QRect GetNameRect(const QRect &rect) const;
    virtual QRect GetIconRect(const QRect &rect) const;

    void SetListView(QListView *view) { m_pListView = view; }
    void SetUsePrimaryColor(bool use) { m_blUsePrimaryColor = use; }
    void DrawGridLine(QPainter *painter, const QRect &rect) const;
    bool IsWithinIcon(QPoint pos);

    int GetHoverRow() const { return m_HoverRow; }
    int GetIconState() const { return m_IconState; }

signals:
    void SigIconClicked(int Row);

protected:
    int m_NameLeftMargin = 8;
    int m_NameIconSpacing = 0;
    int m_IconRightMargin = 8;
    int m_IconSize = 0;
    bool m_blUsePrimaryColor = false;
    int m_HoverRow = -1;
    // 0 normal, 1 pointer over the icon, 2 icon pressed.
    int m_IconState = 0;
    QList<QPixmap> m_IconPixmaps;
    QPen m_GridPen;
    QPointer<QListView> m_pListView;

private:
    int RowAt(QPoint pos) const;
    void UpdateCell(QPoint pos) const;

    // The row whose icon the last left press hit; -1 when it hit no icon.
    int m_PressedIconRow = -1;
};
