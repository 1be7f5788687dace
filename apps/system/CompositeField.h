#pragma once
// One field of a form row made of several widgets side by side (a combo box and its button):
// a horizontal row without margins, spacing 4, the widgets followed by a stretch. GUI thread
// only.

#include <QList>
#include <QWidget>

class CompositeField : public QWidget
{
    Q_OBJECT
public:
    explicit CompositeField(QWidget *parent = nullptr);

    // Adds the widgets in order, then the stretch; call once.
    void SetItem(const QList<QWidget *> &items);
    QList<QWidget *> GetItems() const { return m_items; }

private:
    QList<QWidget *> m_items;
};
