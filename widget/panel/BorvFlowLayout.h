#pragma once
// A layout that places its items one after another and wraps: rows from left to right
// (horizontal flow) or columns from top to bottom (vertical flow). Items can be moved to another
// place in the order (MoveItem), and with animations enabled a placed item slides to its new
// geometry in 300 ms. IsItemChanged tells whether items were added, taken or moved since the
// owner last cleared the flag (typically after saving the order). The layout never asks its
// widget for another size; the height a width needs comes from heightForWidth. GUI thread only.

#include <QHash>
#include <QLayout>
#include <QList>

class QPropertyAnimation;

class BorvFlowLayout : public QLayout
{
    Q_OBJECT
public:
    BorvFlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing, bool horizontalFlow);
    ~BorvFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize minimumSizeHint() const;
    void setGeometry(const QRect &rect) override;

    int horizontalSpacing() const;
    int verticalSpacing() const;
    // Items whose widget is not hidden; items without a widget are not counted.
    int VisibleCount() const;
    // Moves the item at from so that it ends at index to; false (nothing changed) when either
    // index is out of range or both are equal.
    bool MoveItem(int from, int to);
    void SetItemChanged(bool changed);
    bool IsItemChanged() const;
    void SetAnimationDisabled(bool disabled);

private:
    void StartMoveItemAnimation(QLayoutItem *item, const QRect &from, const QRect &to) const;
    int DoLayoutHorizontal(const QRect &rect, bool apply) const;
    int DoLayoutVertical(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    QHash<QLayoutItem *, QPropertyAnimation *> m_animations;
    int m_horizontalSpacing;
    int m_verticalSpacing;
    bool m_horizontalFlow;
    bool m_animationDisabled = true;
    bool m_itemChanged = false;
};
