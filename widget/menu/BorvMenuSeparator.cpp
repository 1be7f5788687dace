/*
 * Builds a fixed-height divider, disabled so it takes no clicks and free to shrink in width.
 */
#include "widget/menu/BorvMenuSeparator.h"

BorvMenuSeparator::BorvMenuSeparator(QWidget *parent) : BorvBaseButton(parent, false)
{
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::DefaultType));
    setMinimumWidth(0);
    setFixedHeight(5);
    setEnabled(false);
}
