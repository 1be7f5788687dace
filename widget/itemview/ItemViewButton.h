#pragma once
// A button painted inside item-view rows, one element shared by all rows. It remembers the row
// it is hovered on and the row it is pressed on (persistent indexes, so they follow moved rows
// and lapse with removed ones), shows normal, hover and pressed looks per row (pressed wins),
// switches the cursor to the pointing hand over its trigger rectangle, asks for a row repaint
// whenever a row's look changes, and reports a click (left press and left release inside the
// trigger rectangle of the same row). A predicate can hide it on some rows: there it paints
// nothing and ignores events. Mouse-leave tracking is on. Subclasses paint; GUI thread only.

#include <QPersistentModelIndex>
#include <QSize>
#include <QVariant>
#include <functional>

#include "widget/itemview/ItemViewElement.h"

class ItemViewButton : public ItemViewElement
{
    Q_OBJECT
public:
    enum BUTTON_STATUS
    {
        BUTTON_NORMAL = 0,
        BUTTON_HOVER = 1,
        BUTTON_PRESSED = 2,
    };

    ItemViewButton(ItemViewElement *parent, const QSize &size);

    void SetVisiblePredicate(const std::function<bool(const QModelIndex &)> &predicate)
    {
        m_visible = predicate;
    }
    bool IsVisible(const QModelIndex &index) const { return !m_visible || m_visible(index); }
    void SetButtonIdentity(const QVariant &identity) { m_identity = identity; }
    BUTTON_STATUS GetStatus(const QModelIndex &index) const;
    QSize GetButtonSize() const { return m_size; }

    // The button size's height.
    int HeightForWidth(const QModelIndex &index, int width) const override;
    void MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                    const QModelIndex &index) override;
    void LeaveEvent() override;

    // Emits SigClicked(index, identity); subclasses emit their own signals instead.
    virtual void ButtonClicked(const QModelIndex &index);
    // The clickable area in element coordinates: the whole element for a button size that is not
    // positive both ways, else the button size centred in it.
    virtual QRect GetTriggerRect(QSize size, const QModelIndex &index) const;

signals:
    void SigClicked(const QModelIndex &Index, const QVariant &Identity);

protected:
    void SetButtonSize(const QSize &size) { m_size = size; }

private:
    QSize m_size;
    QPersistentModelIndex m_hovered;
    QPersistentModelIndex m_pressed;
    std::function<bool(const QModelIndex &)> m_visible;
    QVariant m_identity;
};
