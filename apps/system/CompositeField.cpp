/*
 * Works in two steps: the constructor installs the box layout, and SetItem casts the widget's
 * layout back to it and fills it.
 */
#include "apps/system/CompositeField.h"

#include <QHBoxLayout>

CompositeField::CompositeField(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
}

void CompositeField::SetItem(const QList<QWidget *> &items)
{
    m_items = items;
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    for (QWidget *item : items) {
        layout->addWidget(item);
    }
    layout->addStretch(1);
}
